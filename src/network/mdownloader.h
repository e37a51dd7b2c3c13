#pragma once

#include "mfixedsizedialog.h"
#include "mnetworkreplyinfo.h"

#include <QList>
#include <QNetworkReply>
#include <QSslError>

#include <QAuthenticator>

namespace Ui {
class MDownloader;
}

// A modal dialog that follows one reply to its end: status, progress and speed, Cancel while it
// runs and OK afterwards. exec waits invisibly for showDelay first, so a quick transfer shows no
// window. GUI thread only.
class MDownloader : public MFixedSizeDialog
{
    Q_OBJECT
public:
    MDownloader(QNetworkReply* reply, QWidget* parent);
    ~MDownloader() override;

    bool transferFinished = false;
    // Close by itself when the transfer ends.
    bool autoClose = true;
    // Milliseconds exec waits before it shows the window; negative: never show it.
    int showDelay = 0;

    MNetworkReplyInfo& replyInfo() { return m_replyInfo; }

public slots:
    int exec() override;
    void authenticate(QNetworkReply* reply, QAuthenticator* authenticator);
    void replyEncrypted();
    void replyUploadProgress(qint64 bytesSent, qint64 bytesTotal);
    void replyMetaDataChanged();
    void replyReadyRead();
    void replyDownloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void replyError(QNetworkReply::NetworkError code);
    void replySslErrors(const QList<QSslError>& errors);
    void replyReadChannelFinished();
    void replyFinished();
    void on_cancelButton_clicked();
    void on_okButton_clicked();

signals:
    void transferEnded();

private:
    void showProgress(qint64 bytes, qint64 total, const QString& status);
    bool replyFailed() const;

    Ui::MDownloader* m_ui = nullptr;
    QNetworkReply* m_reply = nullptr;
    MNetworkReplyInfo m_replyInfo;
};
