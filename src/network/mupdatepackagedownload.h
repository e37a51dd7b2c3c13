#pragma once

#include <QByteArray>
#include <QCryptographicHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QNetworkReply;
class QSaveFile;

// Streams an installer package from a reply into a fresh private folder (mode 0700) under a fixed
// name, hashing it as it arrives. The file is kept only when the reply succeeded, it is not empty,
// it stayed within the size cap and its SHA-256 matches the expected one. Starting a download
// removes the packages of earlier ones. GUI thread only.
class MUpdatePackageDownload : public QObject
{
    Q_OBJECT
public:
    MUpdatePackageDownload(QNetworkReply* reply, const QByteArray& expectedSha256, qint64 maxBytes,
                           QObject* parent = nullptr);
    ~MUpdatePackageDownload() override;

    // Makes the folder and opens the file; false (and the reply aborted) when it cannot.
    bool begin();
    // Once the reply finished: true when the package was verified and stored at path().
    bool finish();

    QString path() const { return m_path; }
    qint64 bytesReceived() const { return m_bytes; }
    bool failed() const { return m_failed; }

    // What the reply may hold unread: the transfer waits while it is full, so the package never
    // piles up in memory however fast it comes. Give it to the request as it is sent
    // (getWithReadBuffer); begin() sets it too.
    static constexpr qint64 readBufferBytes = 1024 * 1024;
    // The fixed name of a stored package.
    static QString packageFileName();
    // The per-user folder that holds the download folders.
    static QString downloadsFolder();
    // Removes every earlier download folder; false when one could not be removed.
    static bool removeEarlierDownloads();

private slots:
    void readAvailable();
    void checkDeclaredSize();

private:
    void fail();

    QPointer<QNetworkReply> m_reply;
    QByteArray m_expected;
    qint64 m_maxBytes = 0;
    qint64 m_bytes = 0;
    bool m_failed = false;
    bool m_done = false;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    QString m_folder;
    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
};
