/*
 * Turns a URL, a user agent and limits into one sent GET. Callers that want TLS call
 * upgradeToHttps() before get(), since a failed upgrade is remembered in m_blocked and makes get()
 * return null.
 */
#include "mnetworkrequesthelper.h"

#include "mpreferences.h"
#include "networksettings.h"

#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslSocket>

MNetworkRequestHelper::MNetworkRequestHelper(QNetworkAccessManager* manager)
    : m_manager(manager)
{
}

QNetworkReply* MNetworkRequestHelper::get()
{
    if (m_blocked || !m_manager || url.isEmpty() || !url.isValid())
        return nullptr;
    QNetworkRequest request(url);
    if (!userAgent.isEmpty())
        request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    prepareNetworkRequest(request);
    QNetworkReply* reply = readBufferBytes > 0 ? getWithReadBuffer(m_manager, request, readBufferBytes)
                                               : m_manager->get(request);
    watchTransfer(reply, deadlineMs);
    return reply;
}

bool MNetworkRequestHelper::upgradeToHttps()
{
    if (MPreferences::global().useHttps == 2 && isLoopbackHost(url.host()))
        return false;
    if (!QSslSocket::supportsSsl()) {
        // Never fall back to plain HTTP: the caller takes its "no reply" path.
        m_blocked = true;
        return false;
    }
    url.setScheme(QStringLiteral("https"));
    return true;
}

bool isLoopbackHost(const QString& host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}
