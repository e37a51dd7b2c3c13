/*
 * Draws or measures a term as its coefficient followed by its variables, joined side by side in
 * one layout box. paint() makes its own copy of the default math font and hands over to
 * paintTerm(), which passes the same origin first to the number or a bare minus sign and then to
 * the variable list. Measuring takes the same path as drawing, and the resulting box stays in the
 * term, so later measuring calls return at once.
 */
#include "mterm.h"

#include "mathfonts.h"
#include "mathglyphs.h"
#include "mpaintcontext.h"
#include "textruns.h"

#include <QFont>

namespace {

// Math glyph code of the minus sign.
constexpr int minusGlyph = 12;

} // namespace

MLayoutBox MTerm::paintTerm(MLayoutBox& out, MPaintContext* ctx, int* origin, QFont* font, bool omitSign,
                            bool omitOne, bool measureOnly)
{
    if (m_sizeCached && measureOnly) {
        out = m_sizeBox;
        return out;
    }

    const bool hasVariables = m_variables.count() > 0;
    // 1° keeps its digit whatever the flags say.
    const bool loneDegree = m_variables.isSingle(char(SpecialDegrees), 1);
    // A decimal written 1 counts as the integer.
    const bool isOne = m_coefficient.isWrittenOne() && !m_coefficient.isNegative();
    const bool isMinusOne = m_coefficient.isWrittenOne() && m_coefficient.isNegative();

    MLayoutBox box;
    // A coefficient written 1 before variables matches no branch while omitOne is off, so nothing
    // is drawn for it: x, not 1x.
    if (!isOne || (omitOne && !loneDegree)) {
        if (!isMinusOne || !hasVariables || loneDegree) {
            m_coefficient.paintNumber(box, ctx, origin, *font, omitSign, omitOne, measureOnly);
        } else if (!omitSign) {
            // -1 before variables shows only its sign.
            drawTextRun(box, ctx, symbolFontCopy(*font, QFont::StyleNormal), mathGlyph(minusGlyph), origin,
                        measureOnly);
        }
    } else if (!hasVariables || loneDegree) {
        m_coefficient.paintNumber(box, ctx, origin, *font, omitSign, false, measureOnly);
    }

    MLayoutBox variablesBox;
    m_variables.paintList(variablesBox, ctx, origin, *font, measureOnly);
    box.joinHorizontallyInPlace(variablesBox);

    if (!m_sizeCached) {
        m_sizeBox = box;
        m_sizeCached = 1;
    }
    out = m_sizeBox;
    return out;
}

MLayoutBox MTerm::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    MLayoutBox box;
    QFont font(*defaultMathFont());
    return paintTerm(box, ctx, origin, &font, false, false, measureOnly != 0);
}
