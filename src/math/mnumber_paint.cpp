/*
 * Typesets a number from left to right, either drawing it or only measuring it. Each piece is laid
 * out at the shared origin and its box is joined to the right of the running box, so the order of
 * the calls is the order on screen. Minus signs are separate glyphs, except in fractions, where
 * the expression layout handles them. The imaginary i comes last, once the switch has dealt with
 * the kind.
 */
#include "mnumber.h"

#include "mathfonts.h"
#include "mathglyphs.h"
#include "mexpression.h"
#include "mpaintcontext.h"
#include "textruns.h"

#include <QFont>
#include <QString>

#include <cstdlib>

namespace {

// Math glyph code of the minus sign.
constexpr int numberMinusGlyph = 12;

// Measures or draws text at the origin and joins its box to the right of box.
void appendText(MLayoutBox& box, MPaintContext* ctx, const QFont& font, const QString& text, int* origin,
                bool measureOnly)
{
    MLayoutBox piece;
    drawTextRun(piece, ctx, font, text, origin, measureOnly);
    box.joinHorizontallyInPlace(piece);
}

// The quotient numerator / denominator of integer leaves, typeset as a built-up fraction.
void appendQuotient(MLayoutBox& box, MPaintContext* ctx, const QFont& font, int numerator, int denominator,
                    int* origin, bool omitSign, bool omitOne, bool measureOnly)
{
    MExpression quotient = MExpression::makeQuotient(MExpression(numerator), MExpression(denominator));
    // The layout takes a non-const font pointer, so it gets a copy and the caller's font stays as
    // it was.
    QFont layoutFont(font);
    MLayoutBox piece;
    quotient.layout(&piece, ctx, origin, &layoutFont, false, omitSign, omitOne, measureOnly, false);
    box.joinHorizontallyInPlace(piece);
}

} // namespace

MLayoutBox MNumber::paintNumber(MLayoutBox& out, MPaintContext* ctx, int* origin, const QFont& font, bool omitSign,
                                bool omitOne, bool measureOnly) const
{
    const QFont digitFont = symbolFontCopy(font, QFont::StyleNormal);
    const QString minus = mathGlyph(numberMinusGlyph);
    MLayoutBox box;

    switch (m_kind) {
    case Decimal:
        // decimalText gives the magnitude only, so the sign has to be drawn separately. With
        // omitOne, -1 leaves just this minus.
        if (m_value < 0.0 && !omitSign)
            appendText(box, ctx, digitFont, minus, origin, measureOnly);
        if (!(omitOne && isWrittenOne()))
            appendText(box, ctx, digitFont, decimalText().toQString(), origin, measureOnly);
        break;
    case Mixed: {
        // In 64 bits: the smallest int divided by -1 would trap.
        qint64 whole = qint64(m_numerator) / m_denominator;
        if (omitSign && whole < 0)
            whole = -whole;
        MLayoutBox wholeBox;
        // The temporary is real, so no i appears between the whole part and the fraction. Passing
        // false for omitOne keeps the 1 of 1 1/2.
        MNumber(int(whole)).paintNumber(wholeBox, ctx, origin, font, omitSign, false, measureOnly);
        box.joinHorizontallyInPlace(wholeBox);

        const int gap = spaceWidth(ctx, font) / 2;
        box.grow(gap, 0, 0);
        // The gap has no text run of its own: the box widens in both modes, but the origin moves
        // only when drawing.
        if (!measureOnly)
            origin[0] += gap;

        // Widened so that the magnitude of the smallest int is not taken.
        const int remainder = int(std::llabs(m_numerator) % std::llabs(m_denominator));
        // The sign is already on the whole part, so the remainder comes from magnitudes: -7/2
        // gives whole -3 and remainder 1, shown as -3 1/2.
        appendQuotient(box, ctx, font, remainder, m_denominator, origin, false, false, measureOnly);
        break;
    }
    case Fraction:
        appendQuotient(box, ctx, font, m_numerator, m_denominator, origin, omitSign, omitOne, measureOnly);
        break;
    case Integer:
        // The imaginary units show no digit whatever omitOne says: 1 becomes i and -1 becomes -i.
        if (isImaginary() && m_integer == 1)
            break;
        if (isImaginary() && m_integer == -1) {
            if (!omitSign)
                appendText(box, ctx, digitFont, minus, origin, measureOnly);
            break;
        }
        if (m_integer < 0) {
            if (!omitSign)
                appendText(box, ctx, digitFont, minus, origin, measureOnly);
            // Widened before negating, because the magnitude of the smallest int does not fit an
            // int.
            if (!(m_integer == -1 && omitOne))
                appendText(box, ctx, digitFont, QString::number(-qint64(m_integer)), origin, measureOnly);
        } else if (!(m_integer == 1 && omitOne)) {
            appendText(box, ctx, digitFont, QString::number(m_integer), origin, measureOnly);
        }
        break;
    default:
        appendText(box, ctx, font, QStringLiteral("ERROR 011.4"), origin, measureOnly);
        break;
    }

    if (isImaginary())
        appendText(box, ctx, italicFont(font), QStringLiteral("i"), origin, measureOnly);

    // The result is built in a local box, so whatever out held before is replaced, not extended.
    out = box;
    return out;
}

MLayoutBox MNumber::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    MLayoutBox box;
    return paintNumber(box, ctx, origin, *defaultMathFont(), false, false, measureOnly != 0);
}
