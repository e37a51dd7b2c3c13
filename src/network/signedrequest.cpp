/*
 * Posts a JSON object to the web service with an HMAC-SHA256 signature in its Authorization
 * header. postSignedRequest settles the address first, then signRequestBody stamps and serialises
 * the object, and requestSignature signs the resulting bytes. The key is read from the settings
 * anew for each signature and wiped after use, so a changed setting takes effect with the next
 * request.
 */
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
#include <QSslSocket>
#include <QUuid>

bool buildRequestSigningKey(QByteArray& key)
{
    QByteArray encoded = QSettings().value(QStringLiteral("WebService/FeedbackSigningKey")).toByteArray();
    key = QByteArray::fromBase64(encoded);
    wipeByteArray(encoded);
    // The decoded length decides, as fromBase64 by default skips characters outside its alphabet.
    // A 64-byte key takes 88 base64 characters with padding.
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
    // insert replaces a value already there, so an object sent a second time gets a new id and
    // time.
    object.insert(QStringLiteral("requestId"), QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
    object.insert(QStringLiteral("timestamp"), QDateTime::currentSecsSinceEpoch());
    // The signature covers these exact bytes, so they must be posted as they are; a later change
    // to object no longer reaches them.
    signedBody.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    const QByteArray signature = requestSignature(signedBody.body);
    // On failure the body stays filled in, so callers go by the return value.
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
    QString base = webServiceUrl();
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    QUrl url(base + QStringLiteral("desktop"), QUrl::TolerantMode);
    // The signature and the message travel over TLS only: an http address is upgraded, as for every
    // other request to the web service, and anything else is not sent to.
    if (url.scheme() == QLatin1String("http"))
        url.setScheme(QStringLiteral("https"));
    // Checked before signing, so a refused address leaves the caller's object without the two
    // added fields.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty() || !QSslSocket::supportsSsl())
        return nullptr;
    MSignedRequestBody signedBody;
    if (!signRequestBody(object, signedBody))
        return nullptr;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    request.setRawHeader("Authorization", signedBody.authorization);
    // A redirect elsewhere would take the signed message with it.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // Must come before post, which takes the request as it stands at that moment.
    prepareNetworkRequest(request);
    QNetworkReply* reply = manager->post(request, signedBody.body);
    watchTransfer(reply, shortTransferDeadlineMs, feedbackReplyMaxBytes);
    return reply;
}
