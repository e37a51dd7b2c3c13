#include "networksettings.h"

#include "checksums.h"
#include "mlogfile.h"
#include "mnetworkreplyinfo.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QSettings>
#include <QSslConfiguration>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

constexpr char timedOutProperty[] = "veltoTransferTimedOut";
constexpr char deadlineProperty[] = "veltoTransferDeadlineMs";
constexpr char tooLargeProperty[] = "veltoReplyMaxBytes";
constexpr char readBufferWatchedProperty[] = "veltoReadBufferWatched";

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
            QByteArray chunk = m_reply->read(std::min(m_reply->bytesAvailable(), replyReadBufferBytes));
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

// Qt's network thread (6.4) limits what a reply holds only from the moment the reply's read buffer
// size reaches it, and it counts against the limit only what it sent after that moment. A size set
// right after get() races the thread: when the calling thread is held up between the two, the
// body is read and sent on without a limit, and whatever came meanwhile is later counted as freed
// although it was never counted as sent, so the limit is off by that much for the rest of the
// transfer. A request that starts later (a POST, each hop of a redirect) gets a new object to run
// it, which never hears of a size set before. So the size is handed over in the network thread
// itself: the object that runs the request there is caught as it moves to that thread, and right
// after it has started the request, before it reads a byte, it is told the size.

// Lives with that object, in the network thread.
class ReadBufferAtStart : public QObject
{
public:
    ReadBufferAtStart(QObject* runner, qint64 bytes)
        : QObject(runner)
        , m_bytes(bytes)
    {
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The first call it gets starts the request.
        if (event->type() != QEvent::MetaCall)
            return false;
        watched->removeEventFilter(this);
        watched->event(event);
        QMetaObject::invokeMethod(watched, "readBufferSizeChanged", Qt::DirectConnection, Q_ARG(qint64, m_bytes));
        deleteLater();
        return true;
    }

private:
    qint64 m_bytes;
};

constexpr char handOverName[] = "veltoReadBufferHandOver";

bool inMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

// Whether runner runs the request of reply: it listens to the reply's read buffer size.
bool runsRequestOf(QObject* runner, QNetworkReply* reply)
{
    if (!QObject::disconnect(reply, SIGNAL(readBufferSizeChanged(qint64)), runner, SLOT(readBufferSizeChanged(qint64))))
        return false;
    QObject::connect(reply, SIGNAL(readBufferSizeChanged(qint64)), runner, SLOT(readBufferSizeChanged(qint64)));
    return true;
}

// Watches the main thread's events for the object that will run the next request: the one sent
// while it lives (no reply), or the next one of reply (a child of it, gone once it has caught it).
class ReadBufferHandOver : public QObject
{
public:
    ReadBufferHandOver(qint64 bytes, QNetworkReply* reply = nullptr)
        : QObject(reply)
        , m_reply(reply)
        , m_bytes(bytes)
    {
        setObjectName(QLatin1String(handOverName));
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~ReadBufferHandOver() override
    {
        if (QCoreApplication* app = QCoreApplication::instance())
            app->removeEventFilter(this);
    }

    void setBytes(qint64 bytes) { m_bytes = bytes; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ThreadChange || m_caught || !watched->inherits("QHttpThreadDelegate"))
            return false;
        if (m_reply && !runsRequestOf(watched, m_reply))
            return false;
        m_caught = true;
        // A child moves along with its parent.
        watched->installEventFilter(new ReadBufferAtStart(watched, m_bytes));
        if (m_reply)
            deleteLater();
        return false;
    }

private:
    QNetworkReply* m_reply;
    qint64 m_bytes;
    bool m_caught = false;
};

// Hands the size to the next request of reply that starts (if any does).
void handOverToNextRequest(QNetworkReply* reply, qint64 bytes)
{
    if (!inMainThread() || reply->thread() != QThread::currentThread() || reply->isFinished() ||
        reply->metaObject()->indexOfSignal("readBufferSizeChanged(qint64)") < 0)
        return;
    auto* handOver = reply->findChild<ReadBufferHandOver*>(QLatin1String(handOverName), Qt::FindDirectChildrenOnly);
    if (handOver)
        handOver->setBytes(bytes);
    else
        handOver = new ReadBufferHandOver(bytes, reply);
    QObject::connect(reply, &QNetworkReply::finished, handOver, &QObject::deleteLater, Qt::UniqueConnection);
}

} // namespace

QNetworkReply* getWithReadBuffer(QNetworkAccessManager* manager, const QNetworkRequest& request, qint64 bytes)
{
    if (!manager)
        return nullptr;
    QNetworkReply* reply = nullptr;
    if (bytes > 0 && inMainThread()) {
        ReadBufferHandOver handOver(bytes);
        reply = manager->get(request);
    } else {
        reply = manager->get(request);
    }
    setReplyReadBuffer(reply, bytes);
    return reply;
}

void setReplyReadBuffer(QNetworkReply* reply, qint64 bytes)
{
    if (!reply || bytes <= 0)
        return;
    reply->setReadBufferSize(bytes);
    // A request that has not started yet, and every redirect, start in the network thread later.
    handOverToNextRequest(reply, bytes);
    // Set again, the size only changes: the reply follows it from its first setting on.
    if (reply->property(readBufferWatchedProperty).toBool())
        return;
    reply->setProperty(readBufferWatchedProperty, true);
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply,
                     [reply] { reply->setReadBufferSize(reply->readBufferSize()); });
    QObject::connect(reply, &QNetworkReply::redirected, reply,
                     [reply] { handOverToNextRequest(reply, reply->readBufferSize()); });
}

void collectReplyBody(QNetworkReply* reply, qint64 maxBytes, std::function<void()> tooLarge)
{
    if (!reply || maxBytes < 0 || replyBodyOf(reply))
        return;
    setReplyReadBuffer(reply, replyReadBufferBytes);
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
