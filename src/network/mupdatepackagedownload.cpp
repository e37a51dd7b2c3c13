/*
 * Moves a package from a network reply to disk in chunks, checking size and digest on the way.
 * begin() prepares the folder and file and connects the reply, readAvailable() passes each chunk
 * through the cap, the hash and the file, and finish() drains the rest, compares the digest and
 * commits. Nothing here listens for the end of the reply, so the owner has to call finish().
 * Failures go through fail(), which removes the partial result.
 */
#include "mupdatepackagedownload.h"

#include "mnetworkreplyinfo.h"
#include "networksettings.h"

#include <QDir>
#include <QFile>
#include <QNetworkReply>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

constexpr qint64 packageChunkBytes = 64 * 1024;

// mkpath() also succeeds for an existing folder, so the owner-only permissions are applied again
// on each call.
bool makePrivateFolder(const QString& path)
{
    if (!QDir().mkpath(path))
        return false;
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

MUpdatePackageDownload::MUpdatePackageDownload(QNetworkReply* reply, const QByteArray& expectedSha256,
                                               qint64 maxBytes, QObject* parent)
    : QObject(parent)
    , m_reply(reply)
    , m_expected(expectedSha256)
    , m_maxBytes(maxBytes)
{
}

MUpdatePackageDownload::~MUpdatePackageDownload()
{
    // An unfinished download leaves nothing behind; its reply belongs to someone else.
    if (!m_done) {
        // With the pointer cleared, fail() removes the file and folder but does not abort the
        // reply.
        m_reply = nullptr;
        fail();
    }
}

QString MUpdatePackageDownload::packageFileName()
{
    return QStringLiteral("update-package.msi");
}

QString MUpdatePackageDownload::downloadsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/updates");
}

bool MUpdatePackageDownload::removeEarlierDownloads()
{
    QDir folder(downloadsFolder());
    if (!folder.exists())
        return true;
    bool removed = true;
    const QFileInfoList entries = folder.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden
                                                       | QDir::System);
    for (const QFileInfo& entry : entries) {
        // A link to a folder is removed as a link, so its target is left alone. The removal stands
        // before "&& removed" so that one failure does not stop the later ones.
        if (entry.isDir() && !entry.isSymLink())
            removed = QDir(entry.absoluteFilePath()).removeRecursively() && removed;
        else
            removed = QFile::remove(entry.absoluteFilePath()) && removed;
    }
    return removed;
}

bool MUpdatePackageDownload::begin()
{
    if (!m_reply || m_expected.size() != 32 || m_maxBytes <= 0) {
        fail();
        return false;
    }
    removeEarlierDownloads();
    const QString parent = downloadsFolder();
    if (!makePrivateFolder(parent)) {
        fail();
        return false;
    }
    QTemporaryDir folder(parent + QStringLiteral("/package-XXXXXX"));
    if (!folder.isValid()) {
        fail();
        return false;
    }
    // The QTemporaryDir is a local object and would delete the folder on return; from here fail()
    // does the cleaning up.
    folder.setAutoRemove(false);
    m_folder = folder.path();
    m_file = std::make_unique<QSaveFile>(m_folder + QLatin1Char('/') + packageFileName());
    if (!m_file->open(QIODevice::WriteOnly)) {
        fail();
        return false;
    }
    setReplyReadBuffer(m_reply, readBufferBytes);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &MUpdatePackageDownload::checkDeclaredSize);
    connect(m_reply, &QIODevice::readyRead, this, &MUpdatePackageDownload::readAvailable);
    // Headers and data may have arrived before the connections were made, and their signals will
    // not come again.
    checkDeclaredSize();
    readAvailable();
    return !m_failed;
}

void MUpdatePackageDownload::checkDeclaredSize()
{
    if (m_failed || !m_reply)
        return;
    const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > m_maxBytes)
        fail();
}

void MUpdatePackageDownload::readAvailable()
{
    if (m_failed || !m_reply || !m_file)
        return;
    while (m_reply->bytesAvailable() > 0) {
        const QByteArray chunk = m_reply->read(qMin(m_reply->bytesAvailable(), packageChunkBytes));
        if (chunk.isEmpty())
            break;
        // Comparing with the room left avoids overflow in a sum. With a cap of 100000 and 65536
        // bytes stored, 34464 remain, so a chunk of 40000 fails before it is hashed or written.
        if (chunk.size() > m_maxBytes - m_bytes) {
            fail();
            return;
        }
        m_hash.addData(chunk);
        if (m_file->write(chunk) != chunk.size()) {
            fail();
            return;
        }
        m_bytes += chunk.size();
    }
}

bool MUpdatePackageDownload::finish()
{
    if (m_done)
        return !m_failed && !m_path.isEmpty();
    readAvailable();
    const bool verified = !m_failed && m_file && replySucceeded(m_reply) && m_bytes > 0 && m_hash.result() == m_expected;
    if (!verified || !m_file->commit()) {
        fail();
        m_done = true;
        return false;
    }
    m_path = m_file->fileName();
    m_file.reset();
    // Marks the result as final: the destructor then keeps the folder, and a repeated finish()
    // returns the same answer.
    m_done = true;
    return true;
}

void MUpdatePackageDownload::fail()
{
    // abort() can emit signals that lead back here, so m_failed is set first and only the first
    // failure aborts. The file is closed before its folder is removed.
    const bool first = !m_failed;
    m_failed = true;
    m_path.clear();
    if (m_file) {
        m_file->cancelWriting();
        m_file.reset();
    }
    if (!m_folder.isEmpty()) {
        QDir(m_folder).removeRecursively();
        m_folder.clear();
    }
    if (first && m_reply && !m_reply->isFinished())
        m_reply->abort();
}
