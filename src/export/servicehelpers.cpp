#include "servicehelpers.h"

#include "checksums.h"

#include <QSettings>

namespace {

struct DigestSecrets
{
    QByteArray key;
    QByteArray trailer;
};

const DigestSecrets& digestSecrets()
{
    static const DigestSecrets secrets = [] {
        QSettings settings;
        return DigestSecrets{QByteArray::fromBase64(settings.value("OnlineService/DigestKey").toByteArray()),
                             QByteArray::fromBase64(settings.value("OnlineService/DigestTrailer").toByteArray())};
    }();
    return secrets;
}

} // namespace

QString toBase64Url(const QByteArray& data)
{
    return QString::fromLatin1(data.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QByteArray hmacSha256(QByteArray key, const QByteArray& message)
{
    constexpr int blockSize = 64;
    if (key.size() > blockSize)
        key = sha256Digest(key);
    key.append(QByteArray(blockSize - key.size(), '\0'));
    QByteArray inner(blockSize, '\0'), outer(blockSize, '\0');
    for (int i = 0; i < blockSize; ++i) {
        inner[i] = char(key[i] ^ 0x36);
        outer[i] = char(key[i] ^ 0x5c);
    }
    return sha256Digest(outer + sha256Digest(inner + message));
}

QByteArray serviceDigest(const QByteArray& data)
{
    const DigestSecrets& secrets = digestSecrets();
    return hmacSha256(secrets.key, data + secrets.trailer);
}
