#pragma once

#include <QByteArray>

// Length of the credential key: a 5 x 5 matrix, row by row.
constexpr int CredentialKeyLength = 25;

// Enciphers plain bytes for the sign-in request: a marker byte (12 + filler count) and the plain
// bytes are cut into groups of four, each group gets one random byte more, and each five-byte row
// vector is multiplied by the key matrix modulo 256. The result has 5 * (plain.size() / 4 + 1)
// bytes and differs between calls (random bytes come from threadRand()).
// The key is shared with the service and comes from the caller; a key that is not 25 bytes long
// gives an empty result.
QByteArray encipherCredential(const QByteArray& plain, const QByteArray& key);
