/*
 * Tracks the phase of a network reply and estimates its speed, and supplies helpers that turn
 * sizes, error codes and reply bodies into text. The reply's signals drive the state from
 * Connecting through Uploading and Waiting to Downloading and Finished, though a phase can be
 * skipped. Progress reports add samples of byte count and time, which speedOfSamples turns into
 * bytes per second. The samples are cleared when uploading or downloading begins, because each
 * direction counts its bytes from zero.
 */
#include "mnetworkreplyinfo.h"

#include <QBuffer>
#include <QFile>
#include <QNetworkReply>

MNetworkReplyInfo::MNetworkReplyInfo(QNetworkReply* reply, QObject* parent)
    : QObject(parent)
    , m_reply(reply)
{
    // Started before the null check, because now reads this timer even when there is no reply.
    m_timer.start();
    if (!reply)
        return;
    connect(reply, &QNetworkReply::uploadProgress, this, &MNetworkReplyInfo::replyUploadProgress);
    connect(reply, &QNetworkReply::metaDataChanged, this, &MNetworkReplyInfo::replyMetaDataChanged);
    connect(reply, &QNetworkReply::downloadProgress, this, &MNetworkReplyInfo::replyDownloadProgress);
    connect(reply, &QNetworkReply::finished, this, &MNetworkReplyInfo::replyFinished);
}

qint64 MNetworkReplyInfo::now() const
{
    // A clock that has been set replaces the timer. It must count in milliseconds, as the speed
    // calculation assumes.
    return m_clock ? m_clock() : m_timer.elapsed();
}

void MNetworkReplyInfo::setState(State state)
{
    if (m_state == state)
        return;
    // The new state is stored before the signal, so a receiver that asks for stateText gets the
    // new one.
    m_state = state;
    emit stateChanged(state);
}

QString MNetworkReplyInfo::stateText() const
{
    return stateText(m_state);
}

QString MNetworkReplyInfo::stateText(int state)
{
    switch (state) {
    case Connecting:
        return tr("Connecting");
    case Uploading:
        return tr("Uploading");
    case Waiting:
        return tr("Waiting");
    case Downloading:
        return tr("Downloading");
    case Finished:
        return tr("Finished");
    }
    return tr("Unknown");
}

qint64 MNetworkReplyInfo::currentSpeed() const
{
    return speedOfSamples(m_samples, now());
}

// Measures from the newest sample, other than the last, that is at least 1500 ms old, or from the
// first sample if none is. With (0, 0), (1000, 500), (3000, 1000), (6000, 2000) as bytes and time
// and now 2100, the reference is (1000, 500), and 5000 * 1000 / 1600 gives 3125 bytes per second.
// Because the span runs to now and not to the last sample, the figure sinks while a transfer
// stalls.
qint64 MNetworkReplyInfo::speedOfSamples(const QList<Sample>& samples, qint64 now)
{
    if (samples.size() < 2)
        return -1;
    const qint64 last = samples.last().first;
    qsizetype reference = 0;
    for (qsizetype i = samples.size() - 2; i >= 0; --i) {
        if (now - samples.at(i).second > 1499) {
            reference = i;
            break;
        }
    }
    const qint64 span = now - samples.at(reference).second;
    // Samples taken within the same millisecond would otherwise divide by zero; -1 means no speed
    // is known.
    if (span <= 0)
        return -1;
    return (last - samples.at(reference).first) * 1000 / span;
}

QString MNetworkReplyInfo::speedText() const
{
    if (m_state != Uploading && m_state != Downloading)
        return QString();
    const qint64 speed = currentSpeed();
    // Only the unknown speed gives no text; a stalled transfer still shows "0 B/s".
    if (speed < 0)
        return QString();
    return byteSizeText(speed) + tr("/s", "Per second; for download speed like 4.1 MB/s");
}

bool MNetworkReplyInfo::writeToFile(const QString& path)
{
    if (!m_reply || m_reply->bytesAvailable() <= 0)
        return false;
    // readAll takes the body out of the reply, so a second call finds nothing and returns false.
    // An empty body returns above, before any file is created or truncated.
    const QByteArray data = m_reply->readAll();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const bool written = file.write(data) == data.size();
    file.close();
    return written;
}

void MNetworkReplyInfo::replyUploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    if (m_state == Connecting) {
        m_samples.clear();
        setState(Uploading);
    }
    if (m_state != Uploading)
        return;
    m_samples.append(Sample(bytesSent, now()));
    // The report that completes the upload moves on to Waiting, and the check above then ignores
    // later upload reports. With an unknown total the state stays Uploading until the headers
    // arrive.
    if (bytesTotal > 0 && bytesSent >= bytesTotal)
        setState(Waiting);
}

void MNetworkReplyInfo::replyMetaDataChanged()
{
    // Headers can be announced more than once; a repeat must not discard download samples. The
    // comparison relies on Finished ranking above Downloading in State.
    if (m_state >= Downloading)
        return;
    m_samples.clear();
    setState(Downloading);
}

void MNetworkReplyInfo::replyDownloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    Q_UNUSED(bytesTotal);
    m_samples.append(Sample(bytesReceived, now()));
}

void MNetworkReplyInfo::replyFinished()
{
    setState(Finished);
}

// Free functions -------------------------------------------------------------------------------

QString byteSizeText(qint64 bytes)
{
    struct Unit
    {
        qint64 size;
        const char* name;
    };
    // Ordered from largest to smallest, so the first unit that fits wins: 5000000 bytes give "4.8
    // MB". Below them 1023 gives "1023 B" and 1024 gives "1.0 KB".
    static const Unit units[] = {{qint64(1) << 60, "EB"}, {qint64(1) << 50, "PB"}, {qint64(1) << 40, "TB"},
                                 {qint64(1) << 30, "GB"}, {qint64(1) << 20, "MB"}};
    for (const Unit& unit : units) {
        if (bytes >= unit.size)
            return QStringLiteral("%1 %2").arg(QString::number(double(bytes) / double(unit.size), 'f', 1),
                                                 QLatin1String(unit.name));
    }
    if (bytes < 1024)
        return QStringLiteral("%1 B").arg(bytes);
    return QStringLiteral("%1 KB").arg(QString::number(double(bytes) / 1024.0, 'f', 1));
}

// The codes are the values of QNetworkReply::NetworkError: below 100 for the connection, then 1xx
// proxy, 2xx content, 3xx protocol and 4xx server. An int parameter lets unlisted codes reach the
// last line, which shows the number.
QString networkErrorName(int code)
{
    switch (code) {
    case 0: return QStringLiteral("No error");
    case 1: return QStringLiteral("Connection refused");
    case 2: return QStringLiteral("Remove host closed");
    case 3: return QStringLiteral("Host not found");
    case 4: return QStringLiteral("Timeout");
    case 5: return QStringLiteral("Operation canceled");
    case 6: return QStringLiteral("SSL handshake failed");
    case 7: return QStringLiteral("Temporary network failure");
    case 8: return QStringLiteral("Network session failed");
    case 9: return QStringLiteral("Background request not allowed");
    case 10: return QStringLiteral("Too many redirects");
    case 11: return QStringLiteral("Insecure redirect (from https to http)");
    case 99: return QStringLiteral("Unknown network error");
    case 101: return QStringLiteral("Proxy connection refused");
    case 102: return QStringLiteral("Proxy connection closed");
    case 103: return QStringLiteral("Proxy not found");
    case 104: return QStringLiteral("Proxy timeout");
    case 105: return QStringLiteral("Proxy authentication required");
    case 199: return QStringLiteral("Unknown proxy error");
    case 201: return QStringLiteral("Content access denied");
    case 202: return QStringLiteral("Content operation not permitted");
    case 203: return QStringLiteral("Content not found");
    case 204: return QStringLiteral("Authentication required");
    case 205: return QStringLiteral("Content resend error");
    case 206: return QStringLiteral("Content conflict error");
    case 207: return QStringLiteral("Content gone error");
    case 299: return QStringLiteral("Unknown content error");
    case 301: return QStringLiteral("Protocol unknown");
    case 302: return QStringLiteral("Protocol invalid operation");
    case 399: return QStringLiteral("Protocol failure");
    case 401: return QStringLiteral("Internal server error");
    case 402: return QStringLiteral("Operation not implemented error");
    case 403: return QStringLiteral("Service unavailable");
    case 499: return QStringLiteral("Unknown server error");
    }
    return QStringLiteral("Unknown error code (%1)").arg(code);
}

bool replySucceeded(QNetworkReply* reply)
{
    if (!reply || reply->error() != QNetworkReply::NoError)
        return false;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Only status 200 counts, so a 204 is no success, nor is a reply that carries no HTTP status.
    return status.isValid() && status.toInt() == 200;
}

namespace {

QStringList readDeviceLines(QIODevice* device)
{
    QStringList lines;
    char buffer[2048];
    while (!device->atEnd()) {
        // Reads up to 2047 bytes and adds a terminating zero.
        const qint64 length = device->readLine(buffer, sizeof(buffer));
        // A read error ends the loop, which might otherwise never reach the end of the device.
        if (length < 0)
            break;
        QString line = QString::fromUtf8(buffer, qstrnlen(buffer, size_t(length)));
        // Strips both kinds of line ending, so "a\r\n" becomes "a"; a blank line stays in the list
        // as an empty string.
        while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        lines.append(line);
    }
    return lines;
}

} // namespace

QStringList readReplyLines(QNetworkReply* reply)
{
    // On a running reply atEnd only means that nothing more has arrived yet, so an unfinished one
    // is refused. Reading consumes the body, and a second call returns an empty list.
    if (!reply || !reply->isFinished() || reply->atEnd())
        return QStringList();
    return readDeviceLines(reply);
}

QStringList readLines(const QByteArray& body)
{
    // QBuffer needs a modifiable array that outlives it, hence the local copy declared first.
    QByteArray bytes = body;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return QStringList();
    return readDeviceLines(&buffer);
}
