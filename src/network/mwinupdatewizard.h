#pragma once

#include "mdarkablewizard.h"
#include "mnetworkreplyinfo.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWizardPage>

class MUpdatePackageDownload;
class MWinUpdateCheckTask;
class MWinUpdateWizard;
class QLabel;
class QNetworkReply;
class QProgressBar;
class QVBoxLayout;

// Leads from the question whether an update exists to a verified installer package on disk. Opened
// without a task it checks first; opened with a task that found an update it starts downloading.
// Accepted on any final page; only the Success page leaves an installer path.
class MWinUpdateWizard : public MDarkableWizard
{
    Q_OBJECT
public:
    enum PageId { CheckPage = 0, UpdateAvailablePage = 1, UpToDatePage = 2, DownloadPage = 3, CannotConnectPage = 4,
                  SuccessPage = 5 };

    // The task is not owned; it may be null.
    MWinUpdateWizard(QWidget* parent, MWinUpdateCheckTask* task);

    MWinUpdateCheckTask* task() const { return m_task; }
    void setTask(MWinUpdateCheckTask* task) { m_task = task; }
    // The stored package and its SHA-256; empty until the Download page has stored it.
    QString installerPath() const { return m_installerPath; }
    QByteArray installerSha256() const { return m_installerSha256; }
    void setInstaller(const QString& path, const QByteArray& sha256);
    // Why the package download failed, in plain words; empty while none failed.
    QString downloadFailureReason() const { return m_downloadFailureReason; }
    void setDownloadFailureReason(const QString& reason) { m_downloadFailureReason = reason; }

public slots:
    void disableBackButton();

private:
    QPointer<MWinUpdateCheckTask> m_task;
    QString m_installerPath;
    QByteArray m_installerSha256;
    QString m_downloadFailureReason;
};

// The base of the wizard's pages.
class MWinUpdateWizardPage : public QWizardPage
{
    Q_OBJECT
public:
    explicit MWinUpdateWizardPage(QWidget* parent = nullptr);
    virtual MWinUpdateWizard* updateWizard() const;

protected:
    // The page's vertical layout, margins 24 on the left, top and right.
    QVBoxLayout* makeLayout(int spacing = -1);
    QLabel* addLabel(QLayout* layout, const char* name, const QString& text);
    // The wizard's Back button disabled once the wizard has updated its buttons.
    void queueDisableBackButton();
    void openUpdatePage();
};

class MWinUpdateWizardPageCheck : public MWinUpdateWizardPage
{
    Q_OBJECT
public:
    explicit MWinUpdateWizardPageCheck(QWidget* parent = nullptr);
    void initializePage() override;
    bool isComplete() const override;
    int nextId() const override { return m_nextId; }
    MWinUpdateCheckTask* task() const { return m_task; }

public slots:
    void beginTask();
    void taskFinished();

private:
    QProgressBar* m_progressBar = nullptr;
    MWinUpdateCheckTask* m_task = nullptr;
    bool m_started = false;
    int m_nextId = 4;
};

class MWinUpdateWizardPageUpdateAvailable : public MWinUpdateWizardPage
{
    Q_OBJECT
public:
    explicit MWinUpdateWizardPageUpdateAvailable(QWidget* parent = nullptr);
    void initializePage() override;
    int nextId() const override { return MWinUpdateWizard::DownloadPage; }

public slots:
    void on_details_linkActivated(const QString& link);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_newVersion = nullptr;
    QLabel* m_currentVersion = nullptr;
};

class MWinUpdateWizardPageDownload : public MWinUpdateWizardPage
{
    Q_OBJECT
public:
    explicit MWinUpdateWizardPageDownload(QWidget* parent = nullptr);
    ~MWinUpdateWizardPageDownload() override;
    void initializePage() override;
    bool isComplete() const override;
    int nextId() const override { return m_nextId; }

public slots:
    void beginDownload();
    void stateChanged(MNetworkReplyInfo::State state);
    void downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void downloadFinished();

private:
    void endDownload();

    QProgressBar* m_progressBar = nullptr;
    QLabel* m_state = nullptr;
    QLabel* m_speed = nullptr;
    QPointer<QNetworkReply> m_reply;
    MNetworkReplyInfo* m_info = nullptr;
    MUpdatePackageDownload* m_download = nullptr;
    QUrl m_url;
    QByteArray m_sha256;
    bool m_ended = false;
    int m_nextId = 4;
};

class MWinUpdateWizardPageSuccess : public MWinUpdateWizardPage
{
    Q_OBJECT
public:
    explicit MWinUpdateWizardPageSuccess(QWidget* parent = nullptr);
    void initializePage() override;
    int nextId() const override { return -1; }

protected:
    void showEvent(QShowEvent* event) override;
};

class MWinUpdateWizardPageUpToDate : public MWinUpdateWizardPage
{
    Q_OBJECT
public:
    explicit MWinUpdateWizardPageUpToDate(QWidget* parent = nullptr);
    int nextId() const override { return -1; }

protected:
    void showEvent(QShowEvent* event) override;
};

class MWinUpdateWizardPageCannotConnect : public MWinUpdateWizardPage
{
    Q_OBJECT
public:
    explicit MWinUpdateWizardPageCannotConnect(QWidget* parent = nullptr);
    void initializePage() override;
    int nextId() const override { return -1; }

public slots:
    void on_updateAvailable_linkActivated(const QString& link);
    void on_knowNothing_linkActivated(const QString& link);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_reason = nullptr;
    QLabel* m_knowNothing = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_updateAvailable = nullptr;
};
