/*
 * Fetches a small text manifest, decides whether it offers a newer version and works out the
 * package address and digest for a processor. start() sends the request, requestFinished() checks
 * the transfer, then the manifest, then the version, and the outcome is set before finished is
 * emitted. The path fields filled by readManifest() feed downloadUrl() and expectedSha256(), which
 * pick the package by the same test. An early failure emits finished inside start(), so receivers
 * must connect before calling it.
 */
#include "mwinupdatechecktask.h"

#include "mlogfile.h"
#include "mnetworkreplyinfo.h"
#include "mnetworkrequesthelper.h"
#include "mpreferences.h"
#include "networksettings.h"

#include <QNetworkInterface>
#include <QNetworkReply>

#include <cctype>

namespace {

// A default QDate is invalid, which today() takes as no override.
QDate& updateCheckTodayOverride()
{
    static QDate date;
    return date;
}

// A path of fewer than 5 characters counts as absent.
bool isPresentPath(const QString& path)
{
    return path.size() >= 5;
}

// Splitting at "/" compares whole segments: "/a/../b" is refused, while "/a..b/c" passes. An empty
// path is refused for lack of the leading slash.
bool hasUnsafeSegments(const QString& path)
{
    if (!path.startsWith(QLatin1Char('/')) || path.contains(QLatin1String("//")) || path.contains(QLatin1Char('\\')))
        return true;
    const QStringList segments = path.split(QLatin1Char('/'));
    for (const QString& segment : segments) {
        if (segment == QLatin1String(".") || segment == QLatin1String(".."))
            return true;
    }
    return false;
}

// 32 bytes from 64 hex digits; empty for anything else.
QByteArray updateDigestFromHex(const QString& text)
{
    const QString hex = text.trimmed();
    if (hex.size() != 64)
        return QByteArray();
    for (QChar c : hex) {
        if (!isxdigit(c.toLatin1()) || c.unicode() > 0x7f)
            return QByteArray();
    }
    // fromHex() skips characters that are not hex digits instead of failing, so length and digits
    // have to be checked first.
    return QByteArray::fromHex(hex.toLatin1());
}

void logUpdateCheck(const CString& text)
{
    if (MLogFile* log = MLogFile::application())
        log->add(1, text);
}

} // namespace

MProgramInfo runningProgramInfo()
{
    MProgramInfo info;
    info.version = MProgramInfo::buildVersion();
    info.editionId = MProgramInfo::buildEditionId;
    info.loadEdition(info.editionId);
    return info;
}

// The path is tested as written and once decoded, because "/a/%2e%2e/b" shows no ".." segment
// until it becomes "/a/../b".
bool isSafePackagePath(const QString& path)
{
    if (hasUnsafeSegments(path))
        return false;
    const QString decoded = QUrl::fromPercentEncoding(path.toUtf8());
    return !hasUnsafeSegments(decoded);
}

MWinUpdateCheckTask::MWinUpdateCheckTask(QObject* parent)
    : QObject(parent)
    , m_programInfo(runningProgramInfo())
{
}

MWinUpdateCheckTask::~MWinUpdateCheckTask()
{
    // The callbacks attached to the reply hold a pointer to this task, so the reply must not
    // outlive it. The QPointer is null if the reply is already gone.
    delete m_reply.data();
}

QDate MWinUpdateCheckTask::today()
{
    const QDate date = updateCheckTodayOverride();
    return date.isValid() ? date : QDate::currentDate();
}

void MWinUpdateCheckTask::setToday(const QDate& date)
{
    updateCheckTodayOverride() = date;
}

void MWinUpdateCheckTask::start()
{
    logUpdateCheck(CString("Checking for software updates"));
    MNetworkRequestHelper helper(applicationNetworkManager());
    helper.url = QUrl(webServiceUrl(), QUrl::TolerantMode);
    const QString manifestPath = m_programInfo.updateManifestPath;
    if (isSafePackagePath(manifestPath) && helper.url.isValid() && !helper.url.host().isEmpty()) {
        helper.url.setPath(manifestPath);
        helper.url.setQuery(QString());
        helper.url.setFragment(QString());
    } else {
        finish(Failed);
        return;
    }
    helper.upgradeToHttps();
    helper.userAgent = m_programInfo.userAgent(QStringLiteral("Updater"));
    helper.readBufferBytes = replyReadBufferBytes;
    QNetworkReply* reply = helper.get();
    if (!reply) {
        finish(Failed);
        return;
    }
    m_reply = reply;
    // Never hold more than a small manifest: a longer body ends the transfer.
    auto cap = [this, reply](qint64 received, qint64 total) {
        // An unknown total arrives as -1 and never trips the test, so then only the received count
        // matters.
        if ((received > manifestByteCap || total > manifestByteCap) && !reply->isFinished()) {
            // Set before abort(), which can emit finished and run requestFinished() before it
            // returns.
            m_tooLarge = true;
            reply->abort();
        }
    };
    connect(reply, &QNetworkReply::downloadProgress, this, cap);
    // The callback passes 16385, one above the cap of 16384, so it takes the same abort branch
    // while the reply is unfinished.
    collectReplyBody(reply, manifestByteCap, [cap] { cap(manifestByteCap + 1, -1); });
    connect(reply, &QNetworkReply::finished, this, &MWinUpdateCheckTask::requestFinished);
}

void MWinUpdateCheckTask::cancel()
{
    if (!m_reply || m_reply->isFinished())
        return;
    // Set before abort() for the same reason: requestFinished() reads it to report Cancelled
    // instead of Failed.
    m_cancelled = true;
    m_reply->abort();
}

void MWinUpdateCheckTask::requestFinished()
{
    // This is a public slot; once an outcome exists, a further call must not report a second one.
    if (m_outcome != NotFinished)
        return;
    QNetworkReply* reply = m_reply;
    const QByteArray body = reply ? takeReplyBody(reply, manifestByteCap) : QByteArray();
    if (!replySucceeded(reply) || m_tooLarge || body.size() > manifestByteCap) {
        // For an overlong body the error would only be that of our own abort. Leaving
        // m_networkError at 0 makes failureReasonFor() say that the answer could not be used.
        if (reply && !m_tooLarge)
            m_networkError = reply->error();
        finish(m_cancelled ? Cancelled : Failed);
        return;
    }
    readManifest(readLines(body));
    // Tested before the date is stored, so an unusable answer does not count as a check.
    if (!manifestUsable()) {
        finish(Failed);
        return;
    }
    MPreferences::global().setLastUpdateCheck(today());
    if (m_newestVersion.isNewerThan(m_programInfo.version)) {
        logUpdateCheck(CString("New version available: ") + m_newestVersion.print(2));
        // Set before the signals so that slots of updateAvailable already see the outcome.
        // finish() is not used here because updateAvailable has to go out before finished.
        m_outcome = NewerVersion;
        emit updateAvailable();
        emit finished(m_outcome);
        return;
    }
    logUpdateCheck(CString("Software up to date"));
    finish(UpToDate);
}

QString MWinUpdateCheckTask::failureReason() const
{
    return m_outcome == Failed ? failureReasonFor(m_networkError) : QString();
}

QString MWinUpdateCheckTask::failureReasonFor(int networkError)
{
    return failureReasonFor(networkError, systemHasNetwork());
}

QString MWinUpdateCheckTask::failureReasonFor(int networkError, bool hasNetwork)
{
    // hasNetwork matters only for the two name lookup errors; the other codes give the same words
    // either way.
    switch (networkError) {
    case QNetworkReply::HostNotFoundError:
    case QNetworkReply::ProxyNotFoundError:
        // A name that does not resolve says nothing about the connection while the system has one.
        if (hasNetwork)
            return tr("The update server could not be reached.");
        return tr("This computer does not seem to be connected to the internet.");
    case QNetworkReply::TemporaryNetworkFailureError:
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::BackgroundRequestNotAllowedError:
        return tr("This computer does not seem to be connected to the internet.");
    case QNetworkReply::ConnectionRefusedError:
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::TimeoutError:
    // A check stopped through cancel() does not get this text from failureReason(), as its outcome
    // is Cancelled.
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::ProxyConnectionRefusedError:
    case QNetworkReply::ProxyConnectionClosedError:
    case QNetworkReply::ProxyTimeoutError:
        return tr("The update server did not answer.");
    case QNetworkReply::SslHandshakeFailedError:
        return tr("A secure connection to the update server could not be made.");
    default:
        return tr("The update server's answer could not be used.");
    }
}

bool MWinUpdateCheckTask::systemHasNetwork()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& network : interfaces) {
        const QNetworkInterface::InterfaceFlags flags = network.flags();
        // An adapter that is up but has no address does not count. A true result speaks only of
        // the interface, not of whether the internet can be reached.
        if ((flags & QNetworkInterface::IsUp) && (flags & QNetworkInterface::IsRunning)
            && !(flags & QNetworkInterface::IsLoopBack) && !network.addressEntries().isEmpty())
            return true;
    }
    return false;
}

void MWinUpdateCheckTask::finish(Outcome outcome)
{
    // Stored before the signal so that receivers can call outcome() and failureReason().
    m_outcome = outcome;
    emit finished(outcome);
}

void MWinUpdateCheckTask::readManifest(const QStringList& lines)
{
    // Each line is optional, and a short manifest leaves the later fields empty. The version is
    // parsed into a local, so a failed parse does not touch m_newestVersion.
    if (lines.size() > 0) {
        MVersion version;
        if (version.parse(CString(lines.at(0))))
            m_newestVersion = version;
    }
    if (lines.size() > 1)
        m_webDownloadPath = lines.at(1);
    if (lines.size() > 2)
        m_downloadPath = lines.at(2);
    if (lines.size() > 3)
        m_arm64DownloadPath = lines.at(3);
    if (lines.size() > 4)
        m_sha256 = lines.at(4);
    if (lines.size() > 5)
        m_arm64Sha256 = lines.at(5);
}

bool MWinUpdateCheckTask::manifestUsable() const
{
    if (m_newestVersion.isZero())
        return false;
    // An ARM64 path alone is not enough, since other processors would have no package.
    if (!isPresentPath(m_webDownloadPath) && !isPresentPath(m_downloadPath))
        return false;
    // Any path that would be used has to stay on the configured host.
    for (const QString* path : {&m_webDownloadPath, &m_downloadPath, &m_arm64DownloadPath}) {
        if (isPresentPath(*path) && !isSafePackagePath(*path))
            return false;
    }
    return true;
}

// Both downloadUrl() and expectedSha256() decide by this test, so address and digest belong to the
// same package. "ARM64" with an empty ARM64 path falls back to the general package.
bool MWinUpdateCheckTask::usesArm64Package(const QString& architecture) const
{
    return architecture == QLatin1String("ARM64") && isPresentPath(m_arm64DownloadPath);
}

QUrl MWinUpdateCheckTask::downloadUrl() const
{
    return downloadUrl(MProgramInfo::currentArchitecture());
}

// The order of preference is the ARM64 package, then the download host's path, then the web host's
// path, each joined to its own base address.
QUrl MWinUpdateCheckTask::downloadUrl(const QString& architecture) const
{
    QString base;
    QString path;
    if (usesArm64Package(architecture)) {
        // The leading "::" is needed because the member functions of the same name hide the free
        // function.
        base = ::downloadUrl();
        path = m_arm64DownloadPath;
    } else if (isPresentPath(m_downloadPath)) {
        base = ::downloadUrl();
        path = m_downloadPath;
    } else {
        base = webServiceUrl();
        path = m_webDownloadPath;
    }
    // Checked again because this can be called before a manifest was accepted; an empty path ends
    // here.
    if (!isSafePackagePath(path))
        return QUrl();
    QUrl url(base, QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty())
        return QUrl();
    url.setPath(path, QUrl::TolerantMode);
    // A query or fragment in the configured address must not carry over to the package address.
    url.setQuery(QString());
    url.setFragment(QString());
    return url.isValid() ? url : QUrl();
}

QByteArray MWinUpdateCheckTask::expectedSha256() const
{
    return expectedSha256(MProgramInfo::currentArchitecture());
}

QByteArray MWinUpdateCheckTask::expectedSha256(const QString& architecture) const
{
    // An ARM64 package without a valid digest gives an empty result, not the general package's
    // digest. MUpdatePackageDownload::begin() refuses a digest that is not 32 bytes long.
    return updateDigestFromHex(usesArm64Package(architecture) ? m_arm64Sha256 : m_sha256);
}
