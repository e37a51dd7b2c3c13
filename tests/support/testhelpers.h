#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>

// Golden bytes written as hex pairs, blanks allowed: "ff ff 01 00".
inline QByteArray hexBytes(const char* text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

inline QByteArray spacedHex(const QByteArray& bytes)
{
    return bytes.toHex(' ');
}

// A 32-bit image at 96 dpi (the resolution every measuring context uses), filled with one colour.
inline QImage imageAt96Dpi(int width, int height, const QColor& fill = Qt::transparent)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(fill);
    return image;
}
