#pragma once

#include <QByteArray>
#include <QString>

// Base64url (RFC 4648, section 5) without the trailing "=" padding, as Latin-1 text: 32 bytes
// give 43 characters, one byte gives 2, no bytes give "".
QString toBase64Url(const QByteArray& data);
