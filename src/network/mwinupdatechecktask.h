#pragma once

#include "mprograminfo.h"
#include "mversion.h"

#include <QByteArray>
#include <QDate>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

class QNetworkReply;

// The running program's identity: its build version and edition.
MProgramInfo runningProgramInfo();

// Whether a manifest's package path may be joined to a configured address: it begins with "/",
// holds no "//" or "\" and no "." or ".." segment (also once percent-decoded).
bool isSafePackagePath(const QString& path);

// Asks the maker's web service whether a newer version of this edition exists: fetches the
// edition's manifest, reads the newest version, the package paths and their SHA-256 digests, and
// records the day of the last usable answer. GUI thread only; started once.
//
// Manifest lines: 1 version, 2 package path on the web host, 3 package path on the download host,
// 4 ARM64 package path on the download host, 5 SHA-256 (hex) of the package of lines 2 and 3,
// 6 SHA-256 of the ARM64 package. A path shorter than 5 characters counts as absent.
class MWinUpdateCheckTask : public QObject
{
    Q_OBJECT
public:
    enum Outcome { NotFinished = 0, NewerVersion = 1, UpToDate = 2, Cancelled = 3, Failed = 4 };
    Q_ENUM(Outcome)

    // A longer manifest is unusable; its transfer is ended once it passes this.
    static constexpr qint64 manifestByteCap = 16 * 1024;

    explicit MWinUpdateCheckTask(QObject* parent);
    ~MWinUpdateCheckTask() override;

    void start();

    Outcome outcome() const { return m_outcome; }
    // After outcome Failed: why, in plain words (no network, no answer, no secure connection, an
    // answer that could not be used).
    QString failureReason() const;
    // The plain words for a failed transfer's error code, as they are on this computer now.
    static QString failureReasonFor(int networkError);
    // The same, for a computer that has (or has not) a network connection.
    static QString failureReasonFor(int networkError, bool hasNetwork);
    // Whether the system reports a network: an interface other than loopback is up, running and
    // has an address.
    static bool systemHasNetwork();
    const MVersion& newestVersion() const { return m_newestVersion; }
    QString webDownloadPath() const { return m_webDownloadPath; }
    QString downloadPath() const { return m_downloadPath; }
    QString arm64DownloadPath() const { return m_arm64DownloadPath; }

    // The package for this processor (MProgramInfo::currentArchitecture), built on the configured
    // download or web address; empty when the chosen path is unsafe. Meaningful after outcome 1.
    QUrl downloadUrl() const;
    QUrl downloadUrl(const QString& architecture) const;
    // The SHA-256 of that package (32 bytes); empty when the manifest gives none or a malformed one.
    QByteArray expectedSha256() const;
    QByteArray expectedSha256(const QString& architecture) const;

    // Name and version the check compares against; the running program's unless replaced.
    MProgramInfo& programInfo() { return m_programInfo; }

    // The day the check calls today; the real date unless a test set another (an invalid date
    // brings the real one back).
    static QDate today();
    static void setToday(const QDate& date);

signals:
    void finished(MWinUpdateCheckTask::Outcome outcome);
    void updateAvailable();

public slots:
    void cancel();
    void requestFinished();

private:
    void finish(Outcome outcome);
    void readManifest(const QStringList& lines);
    bool manifestUsable() const;
    bool usesArm64Package(const QString& architecture) const;

    bool m_cancelled = false;
    QPointer<QNetworkReply> m_reply;
    Outcome m_outcome = NotFinished;
    MVersion m_newestVersion;
    QString m_webDownloadPath;
    QString m_downloadPath;
    QString m_arm64DownloadPath;
    QString m_sha256;
    QString m_arm64Sha256;
    bool m_tooLarge = false;
    // The error of the failed transfer; NoError when the transfer worked but its answer did not.
    int m_networkError = 0;
    MProgramInfo m_programInfo;
};
