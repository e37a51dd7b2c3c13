#pragma once

#include "networksettings.h"

#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Builds and sends one GET request. Create on the stack, fill, send; the reply outlives it.
class MNetworkRequestHelper : public QObject
{
public:
    explicit MNetworkRequestHelper(QNetworkAccessManager* manager);

    // Null when the URL is empty or invalid, or when the upgrade to HTTPS was impossible; nothing
    // is sent then. Otherwise the sent reply, with the transfer timeout and deadline watching it.
    QNetworkReply* get();
    // Sets the URL's scheme to "https"; true when it did. Without TLS no request is made after it;
    // "UseHttps" 2 keeps a loopback host's URL as it is.
    bool upgradeToHttps();

    QUrl url;
    QString userAgent;
    // The transfer's deadline (see transferDeadlineMs).
    int deadlineMs = shortTransferDeadlineMs;
    // When positive, what the reply may hold unread from its first byte on (see getWithReadBuffer).
    qint64 readBufferBytes = 0;

private:
    QNetworkAccessManager* m_manager = nullptr;
    bool m_blocked = false;
};

// Whether host is 127.0.0.1, ::1 or "localhost".
bool isLoopbackHost(const QString& host);
