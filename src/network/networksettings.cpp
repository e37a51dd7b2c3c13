#include "networksettings.h"

#include "checksums.h"
#include "mlogfile.h"
#include "mnetworkreplyinfo.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSettings>
#include <QSslConfiguration>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

constexpr char timedOutProperty[] = "veltoTransferTimedOut";
constexpr char deadlineProperty[] = "veltoTransferDeadlineMs";
constexpr char tooLargeProperty[] = "veltoReplyMaxBytes";

QString networkSetting(const char* key, const char* fallback)
{
    const QString value = QSettings().value(QLatin1String(key)).toString();
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

QPointer<QNetworkAccessManager>& networkManagerPointer()
{
    static QPointer<QNetworkAccessManager> manager;
    return manager;
}

} // namespace

QString serviceApiUrl()
{
    return networkSetting("Network/ServiceApiUrl", "https://lumo.velto.invalid/");
}

QString webServiceUrl()
{
    return networkSetting("Network/WebServiceUrl", "https://www.velto.invalid/");
}

QString downloadUrl()
{
    return networkSetting("Network/DownloadUrl", "https://download.velto.invalid/");
}

int transferTimeoutMs()
{
    bool ok = false;
    const int value = QSettings().value(QStringLiteral("Network/TransferTimeoutMs")).toInt(&ok);
    return ok && value > 0 ? value : 30000;
}

int transferDeadlineMs(int defaultMs)
{
    bool ok = false;
    const int value = QSettings().value(QStringLiteral("Network/TransferDeadlineMs")).toInt(&ok);
    return ok && value > 0 ? value : defaultMs;
}

qint64 serviceReplyMaxBytes()
{
    bool ok = false;
    const qint64 value = QSettings().value(QStringLiteral("Network/ServiceReplyMaxBytes")).toLongLong(&ok);
    return ok && value > 0 ? value : qint64(4) * 1024 * 1024;
}

QList<QSslCertificate> extraCaCertificates()
{
    const QString path = QSettings().value(QStringLiteral("Network/ExtraCaCertificates")).toString();
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QSslCertificate::fromData(file.read(1 << 20), QSsl::Pem);
}

QNetworkAccessManager* applicationNetworkManager()
{
    return networkManagerPointer();
}

void setApplicationNetworkManager(QNetworkAccessManager* manager)
{
    networkManagerPointer() = manager;
}

void prepareNetworkRequest(QNetworkRequest& request)
{
    const QList<QSslCertificate> extra = extraCaCertificates();
    if (extra.isEmpty())
        return;
    QSslConfiguration configuration = request.sslConfiguration();
    configuration.addCaCertificates(extra);
    request.setSslConfiguration(configuration);
}

namespace {

void logTransferEnd(const QNetworkReply* reply, const QString& why)
{
    if (MLogFile* log = MLogFile::application())
        log->add(2, CString(QStringLiteral("Transfer from %1 ended: %2").arg(reply->url().host(), why)));
}

QString deadlineText(qint64 ms)
{
    return QStringLiteral("Timeout (not done within %1 s)").arg(QString::number(double(ms) / 1000.0));
}

} // namespace

void watchTransfer(QNetworkReply* reply, int deadlineMs, qint64 maxBytes)
{
    if (!reply)
        return;
    auto* idle = new QTimer(reply);
    idle->setSingleShot(true);
    idle->setInterval(transferTimeoutMs());
    QObject::connect(idle, &QTimer::timeout, reply, [reply] {
        if (reply->isFinished())
            return;
        reply->setProperty(timedOutProperty, true);
        reply->abort();
    });
    auto restart = [idle](qint64, qint64) { idle->start(); };
    QObject::connect(reply, &QNetworkReply::uploadProgress, idle, restart);
    QObject::connect(reply, &QNetworkReply::downloadProgress, idle, restart);
    QObject::connect(reply, &QNetworkReply::finished, idle, &QTimer::stop);
    idle->start();

    // Progress never moves the deadline.
    const int deadline = transferDeadlineMs(deadlineMs);
    auto* overall = new QTimer(reply);
    overall->setSingleShot(true);
    QObject::connect(overall, &QTimer::timeout, reply, [reply, deadline] {
        if (reply->isFinished())
            return;
        reply->setProperty(timedOutProperty, true);
        reply->setProperty(deadlineProperty, deadline);
        logTransferEnd(reply, deadlineText(deadline));
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, overall, &QTimer::stop);
    overall->start(deadline);

    if (maxBytes < 0)
        return;
    auto cap = [reply, maxBytes](qint64 received, qint64 total) {
        if ((received <= maxBytes && total <= maxBytes) || reply->isFinished() ||
            reply->property(tooLargeProperty).isValid())
            return;
        reply->setProperty(tooLargeProperty, maxBytes);
        logTransferEnd(reply, replyTooLargeText(maxBytes));
        reply->abort();
    };
    // An announced length over the cap ends the transfer before its body comes.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, cap] {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            cap(0, length.toLongLong());
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, cap);
    collectReplyBody(reply, maxBytes, [cap, maxBytes] { cap(maxBytes + 1, -1); });
}

namespace {

// Read from a capped reply this much at a time; it holds no more unread.
constexpr qint64 replyChunkBytes = 64 * 1024;
constexpr char replyBodyName[] = "veltoReplyBody";

// The body of a capped reply as collected so far, a child of the reply. It keeps the chunks as
// they came and joins them only when taken: a body that outgrows the cap is never copied.
class ReplyBody : public QObject
{
public:
    ReplyBody(QNetworkReply* reply, qint64 maxBytes, std::function<void()> tooLarge)
        : QObject(reply)
        , m_reply(reply)
        , m_maxBytes(maxBytes)
        , m_tooLarge(std::move(tooLarge))
    {
        setObjectName(QLatin1String(replyBodyName));
    }
    ~ReplyBody() override { drop(); }

    // Moves what waits unread into the body, chunk by chunk.
    void readAvailable()
    {
        while (!m_over && m_reply->bytesAvailable() > 0) {
            QByteArray chunk = m_reply->read(std::min(m_reply->bytesAvailable(), replyChunkBytes));
            if (chunk.isEmpty())
                break;
            if (chunk.size() > m_maxBytes - m_size) {
                wipeByteArray(chunk);
                drop();
                m_over = true;
                if (m_tooLarge)
                    m_tooLarge();
                return;
            }
            m_size += chunk.size();
            m_chunks.append(std::move(chunk));
        }
    }

    QByteArray take()
    {
        readAvailable();
        QByteArray body;
        body.reserve(m_size);
        for (QByteArray& chunk : m_chunks)
            body.append(chunk);
        drop();
        return body;
    }

private:
    // Replies may carry secrets: nothing of them is left behind in freed memory.
    void drop()
    {
        for (QByteArray& chunk : m_chunks)
            wipeByteArray(chunk);
        m_chunks.clear();
        m_size = 0;
    }

    QNetworkReply* m_reply;
    qint64 m_maxBytes;
    std::function<void()> m_tooLarge;
    QList<QByteArray> m_chunks;
    qint64 m_size = 0;
    bool m_over = false;
};

ReplyBody* replyBodyOf(const QNetworkReply* reply)
{
    return dynamic_cast<ReplyBody*>(
        reply->findChild<QObject*>(QLatin1String(replyBodyName), Qt::FindDirectChildrenOnly));
}

} // namespace

void setReplyReadBuffer(QNetworkReply* reply, qint64 bytes)
{
    if (!reply || bytes <= 0)
        return;
    reply->setReadBufferSize(bytes);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, bytes] { reply->setReadBufferSize(bytes); });
}

void collectReplyBody(QNetworkReply* reply, qint64 maxBytes, std::function<void()> tooLarge)
{
    if (!reply || maxBytes < 0 || replyBodyOf(reply))
        return;
    setReplyReadBuffer(reply, replyChunkBytes);
    auto* body = new ReplyBody(reply, maxBytes, std::move(tooLarge));
    QObject::connect(reply, &QIODevice::readyRead, body, &ReplyBody::readAvailable);
    body->readAvailable();
}

QByteArray takeReplyBody(QNetworkReply* reply, qint64 maxBytes)
{
    if (!reply)
        return QByteArray();
    if (ReplyBody* body = replyBodyOf(reply))
        return body->take();
    return reply->isReadable() ? reply->read(maxBytes + 1) : QByteArray();
}

int replyErrorCode(const QNetworkReply* reply)
{
    if (!reply)
        return QNetworkReply::UnknownNetworkError;
    if (reply->property(timedOutProperty).toBool())
        return QNetworkReply::TimeoutError;
    return reply->error();
}

QString replyTooLargeText(qint64 maxBytes)
{
    return QStringLiteral("The reply is larger than %1 bytes").arg(maxBytes);
}

QString replyErrorText(const QNetworkReply* reply)
{
    if (reply && reply->property(tooLargeProperty).isValid())
        return replyTooLargeText(reply->property(tooLargeProperty).toLongLong());
    if (reply && reply->property(deadlineProperty).isValid())
        return deadlineText(reply->property(deadlineProperty).toLongLong());
    return networkErrorName(replyErrorCode(reply));
}

qint64 updatePackageMaxBytes()
{
    bool ok = false;
    const qint64 value = QSettings().value(QStringLiteral("Network/UpdatePackageMaxBytes")).toLongLong(&ok);
    return ok && value > 0 ? value : qint64(512) * 1024 * 1024;
}
