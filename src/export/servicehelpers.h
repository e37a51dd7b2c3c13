#pragma once

#include <QByteArray>
#include <QString>

// Base64url (RFC 4648, section 5) without the trailing "=" padding, as Latin-1 text: 32 bytes
// give 43 characters, one byte gives 2, no bytes give "".
QString toBase64Url(const QByteArray& data);

// HMAC (RFC 2104) with SHA-256 and 64-byte blocks: 32 bytes.
QByteArray hmacSha256(QByteArray key, const QByteArray& message);

// The digest the online service checks: HMAC-SHA256 under the service's digest key of data
// followed by the digest trailer. The key and trailer are shared with the service and are read
// once from the settings ("OnlineService/DigestKey", "OnlineService/DigestTrailer", base64);
// without them the digest is still computed, over empty ones, and the service will refuse what
// is signed with it. Safe on any thread.
QByteArray serviceDigest(const QByteArray& data);
