#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

class QNetworkReply;

// A signed request's body and its "Authorization" header value.
struct MSignedRequestBody
{
    QByteArray authorization;
    QByteArray body;
};

// The 64-byte signing key from the setting "WebService/FeedbackSigningKey" (base64); false and an
// empty key when it is missing or not 64 bytes long. The caller wipes the key after use.
bool buildRequestSigningKey(QByteArray& key);
bool requestSigningKeyAvailable();

// HMAC-SHA256 of data under the signing key: 32 bytes, or empty without a valid key.
QByteArray requestSignature(const QByteArray& data);
// Adds a fresh "requestId" and "timestamp" to object, serialises it compactly and signs exactly
// those bytes; false without a valid key.
bool signRequestBody(QJsonObject& object, MSignedRequestBody& signedBody);
// POSTs the signed object to the web service's "desktop" address over https (an http address is
// upgraded), following redirects on that origin only. Null without a valid key, TLS or a usable
// address (nothing is sent); otherwise the reply, with the transfer's limits watching it.
QNetworkReply* postSignedRequest(QJsonObject& object, const QString& userAgent);
