/*
 * Serves canned HTTP/1.1 answers on the event loop of the thread the server lives on. Bytes of
 * each connection gather in a buffer until a whole request is there; it is then recorded,
 * announced by a signal, matched to a route and answered. Routes are looked up per request, so
 * they may also be set after start(). The threaded wrapper builds and destroys the same server on
 * a thread of its own and blocks its caller meanwhile.
 */
#include "loopbackserver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

QByteArray LoopbackRequest::header(const QByteArray& name) const
{
    for (const auto& pair : headers) {
        if (pair.first.compare(name, Qt::CaseInsensitive) == 0)
            return pair.second;
    }
    return QByteArray();
}

LoopbackResponse LoopbackResponse::endlessBody()
{
    LoopbackResponse endless;
    endless.contentType = "application/octet-stream";
    // The body's size also sets how much endless sending queues: refilling stops once at least 2 *
    // 65536 = 131072 bytes wait.
    endless.body = QByteArray(64 * 1024, 'e');
    endless.endless = true;
    return endless;
}

LoopbackServer::LoopbackServer(bool tls, QObject* parent)
    : QObject(parent)
    , m_tls(tls)
{
}

LoopbackServer::~LoopbackServer() = default;

QString LoopbackServer::certificateDir()
{
    return QStringLiteral(VELTO_TEST_CERT_DIR);
}

QString LoopbackServer::caCertificatePath()
{
    return certificateDir() + QStringLiteral("/ca.pem");
}

// Tests only that the files exist, not that they can be parsed. A TLS start() reads server.pem and
// server.key; ca.pem is for the client's side.
bool LoopbackServer::certificatesExist()
{
    return QFile::exists(caCertificatePath()) && QFile::exists(certificateDir() + QStringLiteral("/server.pem")) &&
           QFile::exists(certificateDir() + QStringLiteral("/server.key"));
}

bool LoopbackServer::start()
{
    if (m_tls) {
        QFile certFile(certificateDir() + QStringLiteral("/server.pem"));
        QFile keyFile(certificateDir() + QStringLiteral("/server.key"));
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly)) {
            qWarning("the test certificates are missing; the test set-up makes them");
            return false;
        }
        auto server = std::make_unique<QSslServer>();
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setLocalCertificate(QSslCertificate(certFile.readAll(), QSsl::Pem));
        configuration.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem));
        // Clients are not asked for a certificate of their own.
        configuration.setPeerVerifyMode(QSslSocket::VerifyNone);
        server->setSslConfiguration(configuration);
        m_server = std::move(server);
    } else {
        m_server = std::make_unique<QTcpServer>();
    }
    // Connected before listen(), so no connection is missed. For TLS this signal comes after the
    // handshake, when nextPendingConnection() really has a socket to give; newConnection could
    // come too early.
    connect(m_server.get(), &QTcpServer::pendingConnectionAvailable, this, &LoopbackServer::acceptConnections);
    // Port 0 lets the system choose a free port, so port() and baseUrl() are of use only after
    // this succeeds.
    if (!m_server->listen(QHostAddress::LocalHost, 0)) {
        qWarning("the loopback server cannot listen: %s", qPrintable(m_server->errorString()));
        return false;
    }
    return true;
}

quint16 LoopbackServer::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

QString LoopbackServer::baseUrl() const
{
    return QStringLiteral("%1://127.0.0.1:%2/").arg(m_tls ? QStringLiteral("https") : QStringLiteral("http")).arg(port());
}

void LoopbackServer::route(const QByteArray& path, const LoopbackResponse& response)
{
    // The response is copied into the handler, so later changes to the caller's object have no
    // effect. A second route for the same path replaces the first.
    m_routes.insert(path, [response](const LoopbackRequest&) { return response; });
}

void LoopbackServer::route(const QByteArray& path, LoopbackHandler handler)
{
    m_routes.insert(path, std::move(handler));
}

// Counts all requests since the server was made, not those since the call, and returns at once
// when there are enough. It must run on the server's thread, whose events it processes.
bool LoopbackServer::waitForRequests(int count, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (m_requests.size() < count && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return m_requests.size() >= count;
}

void LoopbackServer::acceptConnections()
{
    // Drains the queue, as several connections may be waiting by the time this runs.
    while (QTcpSocket* socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { readFrom(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
        // Data that came before the connect above gives no new readyRead, so it is read here.
        if (socket->bytesAvailable() > 0)
            readFrom(socket);
    }
}

void LoopbackServer::readFrom(QTcpSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    // On an incomplete request the bytes stay in the buffer, and parsing starts afresh when more
    // arrive.
    if (headerEnd < 0)
        return;
    LoopbackRequest request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.target = requestLine.value(1);
    qint64 length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        request.headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    }
    // A missing or unreadable length counts as 0. With headerEnd 60 and a length of 10, the
    // request is complete at 60 + 4 + 10 = 74 bytes.
    length = request.header("Content-Length").toLongLong();
    if (buffer.size() - (headerEnd + 4) < length)
        return;
    request.body = buffer.mid(headerEnd + 4, length);
    // Cleared before the signal and the handler run, since either may change m_buffers and leave
    // the reference dangling.
    buffer.clear();
    request.path = request.target.startsWith('/') ? request.target : QUrl(QString::fromLatin1(request.target)).path().toLatin1();
    m_requests.append(request);
    emit requestReceived();
    answer(socket, request);
}

void LoopbackServer::answer(QTcpSocket* socket, const LoopbackRequest& request)
{
    LoopbackResponse response;
    const auto it = m_routes.constFind(request.path);
    if (it != m_routes.constEnd()) {
        response = (*it)(request);
    } else {
        response.status = 404;
        response.reason = "Not Found";
        response.body = "{}";
    }
    if (response.noAnswer)
        return;
    // The socket may disconnect and be deleted during the delay; the guarded pointer is then null
    // and nothing is sent.
    QPointer<QTcpSocket> guarded(socket);
    if (response.delayMs > 0) {
        QTimer::singleShot(response.delayMs, this, [this, guarded, response] {
            if (guarded)
                sendResponse(guarded, response);
        });
        return;
    }
    sendResponse(socket, response);
}

void LoopbackServer::sendResponse(QTcpSocket* socket, const LoopbackResponse& response)
{
    QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + response.reason + "\r\n";
    head += "Content-Type: " + response.contentType + "\r\n";
    // Without a length the client reads the body until the connection closes.
    if (!response.endless)
        head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
    for (const auto& pair : response.extraHeaders)
        head += pair.first + ": " + pair.second + "\r\n";
    head += "Connection: close\r\n\r\n";

    if (response.endless && !response.body.isEmpty()) {
        // Two copies at most stay queued: as many as the client takes, no more.
        const QByteArray body = response.body;
        // Null for a plain socket, which then counts only its own queue.
        auto* tls = qobject_cast<QSslSocket*>(socket);
        // A TLS socket holds what waits to be sent encrypted.
        auto queued = [socket, tls] { return socket->bytesToWrite() + (tls ? tls->encryptedBytesToWrite() : 0); };
        auto refill = [socket, body, queued] {
            while (socket->state() == QAbstractSocket::ConnectedState && queued() < 2 * body.size())
                socket->write(body);
        };
        socket->write(head);
        connect(socket, &QTcpSocket::bytesWritten, socket, refill);
        if (tls)
            connect(tls, &QSslSocket::encryptedBytesWritten, socket, refill);
        refill();
        return;
    }
    QByteArray all = head + response.body;
    // The count includes the head, while Content-Length still names the full body, so the client
    // can tell that it was cut short. This takes precedence over trickling.
    if (response.closeAfterBytes >= 0) {
        socket->write(all.left(response.closeAfterBytes));
        socket->disconnectFromHost();
        return;
    }
    if (response.trickleBytes <= 0 || response.trickleIntervalMs <= 0) {
        socket->write(all);
        socket->disconnectFromHost();
        return;
    }
    socket->write(head);
    auto* timer = new QTimer(socket);
    // Shared so that the position lasts from one tick to the next. A body of 10 bytes in pieces of
    // 4 goes out as 4, 4 and 2; the offset is then 12 and the connection closes.
    auto offset = std::make_shared<qsizetype>(0);
    const QByteArray body = response.body;
    const int piece = response.trickleBytes;
    connect(timer, &QTimer::timeout, socket, [socket, timer, offset, body, piece] {
        socket->write(body.mid(*offset, piece));
        *offset += piece;
        if (*offset >= body.size()) {
            timer->stop();
            socket->disconnectFromHost();
        }
    });
    timer->start(response.trickleIntervalMs);
}

LoopbackServerThread::LoopbackServerThread(const std::function<void(LoopbackServer&)>& setUp, bool tls)
{
    // The thread must run before the blocking call below, which waits for its event loop.
    m_thread.start();
    m_anchor = new QObject;
    m_anchor->moveToThread(&m_thread);
    QMetaObject::invokeMethod(
        m_anchor,
        [this, &setUp, tls] {
            // Created here so that the server, its sockets and timers belong to this thread. The
            // caller waits, so setUp may be captured by reference and the results read afterwards
            // without a lock.
            m_server = new LoopbackServer(tls);
            setUp(*m_server);
            m_started = m_server->start();
            m_baseUrl = m_server->baseUrl();
        },
        Qt::BlockingQueuedConnection);
}

LoopbackServerThread::~LoopbackServerThread()
{
    // The server must be deleted on its own thread, and before quit(), while the event loop can
    // still take the call. wait() then ensures that the QThread is not destroyed while running.
    QMetaObject::invokeMethod(
        m_anchor,
        [this] {
            delete m_server;
            delete m_anchor;
        },
        Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}
