#include "signedrequest.h"

#include "checksums.h"
#include "networksettings.h"
#include "servicehelpers.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QUuid>

bool buildRequestSigningKey(QByteArray& key)
{
    QByteArray encoded = QSettings().value(QStringLiteral("WebService/FeedbackSigningKey")).toByteArray();
    key = QByteArray::fromBase64(encoded);
    wipeByteArray(encoded);
    if (key.size() == 64)
        return true;
    wipeByteArray(key);
    return false;
}

bool requestSigningKeyAvailable()
{
    QByteArray key;
    const bool available = buildRequestSigningKey(key);
    wipeByteArray(key);
    return available;
}

QByteArray requestSignature(const QByteArray& data)
{
    QByteArray key;
    if (!buildRequestSigningKey(key))
        return QByteArray();
    const QByteArray signature = hmacSha256(key, data);
    wipeByteArray(key);
    return signature;
}

bool signRequestBody(QJsonObject& object, MSignedRequestBody& signedBody)
{
    object.insert(QStringLiteral("requestId"), QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    object.insert(QStringLiteral("timestamp"), QDateTime::currentSecsSinceEpoch());
    signedBody.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    const QByteArray signature = requestSignature(signedBody.body);
    if (signature.isEmpty()) {
        signedBody.authorization.clear();
        return false;
    }
    signedBody.authorization =
        QStringLiteral("HMAC-SHA256 id=%1;Signature=%2")
            .arg(QStringLiteral("ZPV"), QString::fromLatin1(signature.toBase64()))
            .toLatin1();
    return true;
}

QNetworkReply* postSignedRequest(QJsonObject& object, const QString& userAgent)
{
    QNetworkAccessManager* manager = applicationNetworkManager();
    if (!manager)
        return nullptr;
    MSignedRequestBody signedBody;
    if (!signRequestBody(object, signedBody))
        return nullptr;
    QString base = webServiceUrl();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    QNetworkRequest request(QUrl(base + QStringLiteral("desktop"), QUrl::TolerantMode));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    request.setRawHeader("Authorization", signedBody.authorization);
    prepareNetworkRequest(request);
    QNetworkReply* reply = manager->post(request, signedBody.body);
    watchTransferTimeout(reply);
    return reply;
}
