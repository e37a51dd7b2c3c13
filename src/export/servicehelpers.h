#pragma once

#include <QByteArray>
#include <QString>

// Base64url (RFC 4648, section 5) without the trailing "=" padding, as Latin-1 text: 32 bytes
// give 43 characters, one byte gives 2, no bytes give "".
QString toBase64Url(const QByteArray& data);

// HMAC (RFC 2104) with SHA-256 and 64-byte blocks: 32 bytes.
QByteArray hmacSha256(QByteArray key, const QByteArray& message);

// The keys shared with the online service are settings, read once per run (the user's file
// first, then the installation's system-wide one):
//   "OnlineService/DigestKey"      base64 of 37 bytes
//   "OnlineService/DigestTrailer"  base64 of 44 bytes
//   "OnlineService/CredentialKey"  50 hex digits: a 5 x 5 byte matrix, row by row, with an odd
//                                  determinant so that the service can invert it modulo 256

// The digest the online service checks: HMAC-SHA256 under the digest key of data followed by the
// digest trailer. Without usable keys the digest is still computed (over what the settings hold)
// and the service will refuse what is signed with it. Safe on any thread.
QByteArray serviceDigest(const QByteArray& data);

// The setting name of the first service key (digest key, digest trailer, credential key) that is
// missing or malformed; empty when all three are usable. Asked before anything is sent.
QString unusableServiceKey();

// Sign-in text for the service: the UTF-8 bytes of text enciphered under the credential key, as
// lower-case hex (10 digits per started group of four bytes, counting one marker byte). The UTF-8
// copy is wiped. Empty when the credential key is missing or unusable.
QString encipherCredential(const QString& text);

// Reads the keys from the settings again, wiping the ones held so far. For tests, which change the
// settings; call it while no other thread signs anything.
void reloadServiceKeys();
