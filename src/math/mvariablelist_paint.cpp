/*
 * Lays out and paints a product of factors, where a letter, symbol or shape may carry a subscript
 * and an exponent. Measuring and drawing share the code: both add up one layout box, and drawing
 * also moves origin[0] by the same widths. Vertical coordinates grow upward, so adding to
 * origin[1] raises and subtracting lowers. Fonts and sizes are worked out once per call; the loop
 * then takes base, subscript and exponent in that order, since the subscript's width helps decide
 * how far the exponent advances.
 */
#include "mvariablelist.h"

#include "mathfonts.h"
#include "mathglyphs.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "ovxpaintsink.h"
#include "textruns.h"

#include <QFont>
#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cstdlib>

namespace {

// The fonts and sizes a list is drawn with, all taken from the list's font.
struct ListFonts
{
    // Members are initialised in the order they are declared. script is made from uprightSymbol,
    // and the space widths are measured with script and letter, so those fonts must stay declared
    // ahead of what uses them.
    QFont letter;
    QFont uprightSymbol;
    QFont italicSymbol;
    QFont script;
    int exponentRise = 0;
    int scriptSpace = 0;
    int letterSpace = 0;
    int subscriptSize = 0;
    MLayoutBox plusBox;

    ListFonts(MPaintContext* ctx, const QFont& font)
        : letter(italicFont(font)),
          uprightSymbol(symbolFontCopy(font, QFont::StyleNormal)),
          italicSymbol(symbolFontCopy(font, QFont::StyleItalic)),
          script(scriptFont(uprightSymbol)),
          exponentRise(lineHeightSevenEighteenths(font)),
          scriptSpace(spaceWidth(ctx, script)),
          letterSpace(spaceWidth(ctx, letter)),
          subscriptSize(superscriptRise(font))
    {
        int origin[2] = {0, 0};
        drawTextRun(plusBox, ctx, uprightSymbol, QStringLiteral("+"), origin, true);
    }
};

// The empty rounded square of the BOX code, in a font of pixel size s: 14/20 s wide and 11/12 s
// high, set off by s/16 on either side and reaching s/12 below the baseline.
MLayoutBox drawBoxShape(MPaintContext* ctx, const QFont& font, int* origin, bool measureOnly)
{
    // The divisions drop fractions: s = 240 gives gap 15, drop 20, width 168 and height 220, and a
    // layout box 168 + 2 * 15 = 198 wide.
    const int s = std::abs(fontPixelSize(font));
    const int gap = s / 16;
    const int drop = s / 12;
    const int width = s * 14 / 20;
    const int height = s * 11 / 12;
    const MLayoutBox box(width + 2 * gap, height, drop);
    if (measureOnly)
        return box;

    const QRectF rect(origin[0] + gap, origin[1] - drop, width, height);
    const QPen previousPen = ctx->pen();
    const QBrush previousBrush = ctx->brush();
    QPen pen(previousPen.color());
    pen.setWidth(font.weight() > 500 ? s / 12 : s / 24);
    ctx->setPen(pen);
    ctx->setBrush(Qt::NoBrush);
    if (QPainter* painter = ctx->painter())
        painter->drawRoundedRect(rect, drop, drop);
    if (OvxPaintSink* sink = ctx->sink())
        sink->drawRoundedRect(ctx, rect, drop, drop);
    ctx->setPen(previousPen);
    ctx->setBrush(previousBrush);
    // Moves the origin past the shape, as drawTextRun does for text, because paintList counts on
    // the base having advanced it.
    origin[0] += box.width();
    return box;
}

// The base of one factor (letter, symbol or shape), measured or drawn at the origin.
MLayoutBox drawBase(MPaintContext* ctx, const ListFonts& fonts, const QFont& font, char code, int* origin,
                    bool measureOnly)
{
    MLayoutBox box;
    const MSpecialCodeInfo* info = specialCodeInfo(code);
    if (!info) {
        const unsigned char c = static_cast<unsigned char>(code);
        // Control codes show as a question mark; bytes above 127 become the Latin-1 character of
        // that value, which the unsigned cast keeps from turning negative.
        const QString letter = (c < 32 || c == 127) ? QStringLiteral("?") : QString(QChar(c));
        return drawTextRun(box, ctx, fonts.letter, letter, origin, measureOnly);
    }
    switch (code) {
    case SpecialBox:
        return drawBoxShape(ctx, font, origin, measureOnly);
    case SpecialRaisedEllipsis: {
        // The raise depends on the ascent, so the run is first measured on a copy of the origin
        // and then drawn on a second, raised copy: an ascent of 200 lifts it by 42. The real
        // origin moves sideways alone, which keeps the baseline for the next factor.
        int measureOrigin[2] = {origin[0], origin[1]};
        drawTextRun(box, ctx, fonts.uprightSymbol, mathGlyph(info->glyph), measureOrigin, true);
        if (!measureOnly) {
            int raised[2] = {origin[0], origin[1] + box.ascent() * 21 / 100};
            MLayoutBox drawn;
            drawTextRun(drawn, ctx, fonts.uprightSymbol, mathGlyph(info->glyph), raised, false);
            origin[0] += box.width();
        }
        return box;
    }
    default:
        break;
    }
    if (info->drawnText)
        return drawTextRun(box, ctx, fonts.uprightSymbol, QString::fromUtf8(info->drawnText), origin, measureOnly);
    return drawTextRun(box, ctx, info->italic ? fonts.italicSymbol : fonts.uprightSymbol, mathGlyph(info->glyph),
                       origin, measureOnly);
}

// A factor's subscript set at the given size, its box measured and, when drawing, painted with its
// top at scriptSpace above the anchor's baseline. The anchor is a copy: the list moves its origin.
MLayoutBox placeSubscript(MMathObject* subscript, MPaintContext* ctx, int size, int scriptSpace, int* anchor,
                          bool measureOnly)
{
    // The size is set before measuring so that the box belongs to it, and it stays set on the
    // subscript afterwards, even when just measuring.
    subscript->setSize(size);
    const MLayoutBox box = subscript->measure(ctx);
    anchor[1] += scriptSpace - box.ascent();
    if (!measureOnly)
        subscript->paint(ctx, anchor, 0);
    return box;
}

} // namespace

MLayoutBox MVariableList::paintList(MLayoutBox& out, MPaintContext* ctx, int* origin, const QFont& font,
                                    bool measureOnly)
{
    out = MLayoutBox();
    if (m_count == 0)
        return out;

    const ListFonts fonts(ctx, font);
    MLayoutBox box;
    for (int i = 0; i < m_count; ++i) {
        const MVariablePower& factor = m_factors[i];
        const int code = static_cast<unsigned char>(factor.code());

        if (i == 0) {
            const int gap = leadingLetterGap(fonts.letterSpace, code);
            box.grow(gap, 0, 0);
            if (!measureOnly)
                origin[0] += gap;
        }

        // Every base stands as high and as deep as a plus sign.
        const MLayoutBox base = drawBase(ctx, fonts, font, factor.code(), origin, measureOnly);
        box.joinHorizontallyInPlace(MLayoutBox(base.width(), fonts.plusBox.height(), fonts.plusBox.descent()));

        // An inner factor with exponent 1 gets no gap, so the letters of xyz stand close together.
        if (i == m_count - 1 || factor.exponent() != 1) {
            const int gap = trailingLetterGap(fonts.letterSpace, code);
            box.grow(gap, 0, 0);
            if (!measureOnly)
                origin[0] += gap;
        }

        // While measuring, the origin stays at the start of the list, so x comes from the width
        // gathered so far; while drawing, the origin has already passed the base.
        int anchor[2] = {measureOnly ? origin[0] + box.width() : origin[0], origin[1]};
        MLayoutBox subscriptBox;
        if (MMathObject* subscript = factor.subscript()) {
            subscriptBox =
                placeSubscript(subscript, ctx, fonts.subscriptSize, fonts.scriptSpace, anchor, measureOnly);
            // scriptSpace of the subscript lies above the baseline and the rest hangs below:
            // height 200 with scriptSpace 60 reaches 140 down. The width joined here is 0 because
            // it is added further on, shared with the exponent.
            const int depth = subscriptBox.height() - fonts.scriptSpace;
            box.joinHorizontallyInPlace(MLayoutBox(0, depth, depth));
        }

        if (factor.exponent() != 1) {
            const int gap = fonts.scriptSpace / 3;
            box.grow(gap, 0, 0);
            if (!measureOnly)
                origin[0] += gap;
            CString text;
            text.format("%d", factor.exponent());
            origin[1] += fonts.exponentRise;
            MLayoutBox exponentBox;
            drawTextRun(exponentBox, ctx, fonts.script, text.toQString(), origin, measureOnly);
            origin[1] -= fonts.exponentRise;
            // Subscript and exponent stand one above the other, so the wider counts: a subscript
            // 50 wide against gap 20 plus exponent 40 gives an advance of 60.
            const int advance = std::max(subscriptBox.width(), gap + exponentBox.width());
            box.grow(advance, 0, 0);
            // drawTextRun has already moved the origin by the exponent's width, so just the
            // remainder is added, and origin and box have then advanced equally.
            if (!measureOnly)
                origin[0] += advance - exponentBox.width();
        } else if (factor.subscript()) {
            box.grow(subscriptBox.width(), 0, 0);
            if (!measureOnly)
                origin[0] += subscriptBox.width();
        }
    }
    out = box;
    return out;
}

MLayoutBox MVariableList::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    MLayoutBox box;
    return paintList(box, ctx, origin, *defaultMathFont(), measureOnly != 0);
}
