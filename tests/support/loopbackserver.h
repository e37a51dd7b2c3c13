#pragma once

// An HTTP/1.1 server on 127.0.0.1 for network tests: plain or TLS, routes by path, a record of
// every request, and faults on demand. Every response closes its connection.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;

struct LoopbackRequest
{
    QByteArray method;
    // The request target as sent: a path, or an absolute URL when the server acts as a proxy.
    QByteArray target;
    QByteArray path;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The first header of that name (any case), empty when absent.
    QByteArray header(const QByteArray& name) const;
};

struct LoopbackResponse
{
    int status = 200;
    QByteArray reason = "OK";
    QByteArray contentType = "application/json";
    QByteArray body = "{}";
    QList<QPair<QByteArray, QByteArray>> extraHeaders;
    // Wait this long before answering.
    int delayMs = 0;
    // Read the request and never answer.
    bool noAnswer = false;
    // Close the connection after this many bytes of the response (negative: send all).
    qint64 closeAfterBytes = -1;
    // Send the body in pieces of trickleBytes every trickleIntervalMs (0: at once).
    int trickleBytes = 0;
    int trickleIntervalMs = 0;
    // Send the body over and over, without a length, until the client closes the connection.
    bool endless = false;

    // A binary body of 64 KiB sent without end.
    static LoopbackResponse endlessBody();
};

using LoopbackHandler = std::function<LoopbackResponse(const LoopbackRequest&)>;

class LoopbackServer : public QObject
{
    Q_OBJECT
public:
    // tls: serve HTTPS with the test certificate for 127.0.0.1, signed by the test CA.
    explicit LoopbackServer(bool tls = false, QObject* parent = nullptr);
    ~LoopbackServer() override;

    // Listens on 127.0.0.1 on a free port; false (with a warning) when it cannot.
    bool start();
    quint16 port() const;
    // "http://127.0.0.1:<port>/" or "https://...".
    QString baseUrl() const;

    // A fixed response, or a handler, for a path; other paths get 404.
    void route(const QByteArray& path, const LoopbackResponse& response);
    void route(const QByteArray& path, LoopbackHandler handler);

    const QList<LoopbackRequest>& requests() const { return m_requests; }
    // Spins the event loop until count requests arrived or timeoutMs passed.
    bool waitForRequests(int count, int timeoutMs = 5000);

    // The folder of the throw-away CA ("ca.pem") and server certificate; made by the test set-up.
    static QString certificateDir();
    static QString caCertificatePath();
    static bool certificatesExist();

signals:
    void requestReceived();

private:
    void acceptConnections();
    void readFrom(QTcpSocket* socket);
    void answer(QTcpSocket* socket, const LoopbackRequest& request);
    void sendResponse(QTcpSocket* socket, const LoopbackResponse& response);

    bool m_tls = false;
    std::unique_ptr<QTcpServer> m_server;
    QHash<QByteArray, LoopbackHandler> m_routes;
    QList<LoopbackRequest> m_requests;
    QHash<QTcpSocket*, QByteArray> m_buffers;
};

// A loopback server that runs on a thread of its own, so that it sends as fast as a client takes
// however busy the test's thread is. setUp routes it (on that thread) before it starts.
class LoopbackServerThread
{
public:
    explicit LoopbackServerThread(const std::function<void(LoopbackServer&)>& setUp, bool tls = false);
    ~LoopbackServerThread();
    LoopbackServerThread(const LoopbackServerThread&) = delete;
    LoopbackServerThread& operator=(const LoopbackServerThread&) = delete;

    bool started() const { return m_started; }
    QString baseUrl() const { return m_baseUrl; }

private:
    QThread m_thread;
    QObject* m_anchor = nullptr;
    LoopbackServer* m_server = nullptr;
    bool m_started = false;
    QString m_baseUrl;
};
