#pragma once

#include <QByteArray>

// Golden bytes written as hex pairs, blanks allowed: "ff ff 01 00".
inline QByteArray hexBytes(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

inline QByteArray spacedHex(const QByteArray& bytes)
{
    return bytes.toHex(' ');
}
