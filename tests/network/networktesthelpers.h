#pragma once

// Shared pieces of the network tests: a reply driven by hand, a network manager and an in-memory
// secret store installed for one test, and waiting for a reply.

#include "loopbackserver.h"
#include "msecretstore.h"
#include "networksettings.h"

#include <QDeadlineTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

// A reply whose signals, status and body the test sets.
class HandDrivenReply : public QNetworkReply
{
    Q_OBJECT
public:
    explicit HandDrivenReply(const QByteArray& body = QByteArray(), QObject* parent = nullptr)
        : QNetworkReply(parent)
        , m_body(body)
    {
        open(QIODevice::ReadOnly);
    }
    void abort() override { finishWith(OperationCanceledError); }
    qint64 bytesAvailable() const override { return m_body.size() - m_offset + QIODevice::bytesAvailable(); }
    bool isSequential() const override { return true; }

    void setStatus(int status) { setAttribute(QNetworkRequest::HttpStatusCodeAttribute, status); }
    void finishWith(NetworkError code = NoError)
    {
        if (isFinished())
            return;
        if (code != NoError) {
            setError(code, QStringLiteral("hand-driven failure"));
            emit errorOccurred(code);
        }
        setFinished(true);
        emit finished();
    }

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        const qint64 n = qMin(maxSize, qint64(m_body.size()) - m_offset);
        if (n <= 0)
            return -1;
        memcpy(data, m_body.constData() + m_offset, size_t(n));
        m_offset += n;
        return n;
    }

private:
    QByteArray m_body;
    qint64 m_offset = 0;
};

// The program's network manager and an in-memory secret store while this lives.
struct NetworkTestScope
{
    NetworkTestScope()
    {
        setApplicationNetworkManager(&manager);
        MSecretStore::setInstance(&secrets);
    }
    ~NetworkTestScope()
    {
        setApplicationNetworkManager(nullptr);
        MSecretStore::setInstance(nullptr);
        QSettings settings;
        for (const char* key : {"Network/WebServiceUrl", "Network/TransferTimeoutMs", "Network/TransferDeadlineMs",
                                "Network/ExtraCaCertificates", "WebService/FeedbackSigningKey"})
            settings.remove(QLatin1String(key));
        settings.setValue(QStringLiteral("Network/WebServiceUrl"), QStringLiteral("http://127.0.0.1:1/"));
    }
    QNetworkAccessManager manager;
    MMemorySecretStore secrets;
};

// Starts server (a TLS one) as the web service, trusting the test CA; false when it cannot listen.
inline bool startWebService(LoopbackServer& server)
{
    if (!server.start())
        return false;
    QSettings settings;
    settings.setValue(QStringLiteral("Network/WebServiceUrl"), server.baseUrl());
    settings.setValue(QStringLiteral("Network/ExtraCaCertificates"), LoopbackServer::caCertificatePath());
    return true;
}

// Waits for the reply to finish; false after timeoutMs.
inline bool waitForReply(QNetworkReply* reply, int timeoutMs = 10000)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!reply->isFinished() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return reply->isFinished();
}

// The 64 bytes of the test signing key, and the setting that holds it.
inline QByteArray testSigningKey()
{
    QByteArray key;
    for (int i = 0; i < 64; ++i)
        key.append(char(0x40 + (i * 7) % 61));
    return key;
}

inline void installTestSigningKey()
{
    QSettings().setValue(QStringLiteral("WebService/FeedbackSigningKey"), testSigningKey().toBase64());
}
