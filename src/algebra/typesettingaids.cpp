/*
 * Derives pens and fonts from a font that must be sized in pixels, since QFont::pixelSize() is -1
 * for one sized in points.
 */
#include "typesettingaids.h"

#include "mathglyphs.h"

QPen makeMathPen(const QFont& font, const QColor& colour)
{
    QPen pen(colour);
    pen.setWidth(font.pixelSize() / 24);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

QFont halfSizeFont(const QFont& font)
{
    QFont half = symbolFontCopy(font, QFont::StyleNormal);
    half.setPixelSize(font.pixelSize() / 2);
    return half;
}

QFont threeFifthsSizeFont(const QFont& font)
{
    QFont smaller(font);
    // Multiplying first keeps the fraction: 16 gives 192 / 20 = 9, while 12 / 20 alone would be 0.
    smaller.setPixelSize(font.pixelSize() * 12 / 20);
    return smaller;
}
