// Typesetting of expression trees: the dispatch and its size cache, term leaves, sums, products,
// quotients and powers. The function and notation kinds live in layoutfunctions.cpp.

#include "mexpression.h"

#include "mathfonts.h"
#include "mathglyphs.h"
#include "mevaluation.h"
#include "mexpvector.h"
#include "mintegral.h"
#include "mmatrix.h"
#include "mnumber.h"
#include "mpaintcontext.h"
#include "msummation.h"
#include "mvectorvar.h"
#include "numberfunctions.h"
#include "textruns.h"

#include <QFont>
#include <QPen>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

// Shared with layoutfunctions.cpp.
namespace layoutdetail {

// Measures and draws expression trees with the same routines: a measuring call returns a box, and
// a drawing call also paints and moves origin to the right end of the result. MExpression::layout
// is both entry and recursion point: it consults the size cache, stops on deep trees, adds
// parentheses and picks a routine by kind, which lays out its operands through layout again.
// Stacked or bracketed operands are measured first, because positions and stretched glyphs depend
// on their sizes. In origin, y grows upward; a box holds width, total height and the part below
// the baseline. What cannot be handled becomes the illegal expression text.
int scaledSize(const QFont& font, int n)
{
    return multiplyDivideRounded(n, std::abs(fontPixelSize(font)), 240);
}

// Sums, products and quotients ask this one question both when they write a minus themselves and
// when they tell an operand to omit its own, so a sign is neither doubled nor lost.
bool isNegativeLeading(const MExpression& e)
{
    return e.writtenWithMinus();
}

// A drawing run moves origin[0] past the text, and callers rely on that when they place the next
// piece. Returning the box by value lets them measure or join a run in one expression.
MLayoutBox textRun(MPaintContext* ctx, const QFont& font, const QString& text, int* origin, bool measureOnly)
{
    MLayoutBox box;
    drawTextRun(box, ctx, font, text, origin, measureOnly);
    return box;
}

// MExpression::layout takes a mutable font pointer, so it gets a private copy here and the
// caller's const font stays as it was.
MLayoutBox layoutOperand(MExpression& e, MPaintContext* ctx, int* origin, const QFont& font, bool parenthesize,
                         bool measureOnly)
{
    QFont copy(font);
    MLayoutBox box;
    e.layout(&box, ctx, origin, &copy, parenthesize, false, false, measureOnly, false);
    return box;
}

MLayoutBox illegalExpression(MPaintContext* ctx, const QFont& font, int* origin, bool measureOnly)
{
    return textRun(ctx, font, QStringLiteral("Illegal Expression"), origin, measureOnly);
}

// Defined in layoutfunctions.cpp.
MLayoutBox layoutFunctionNode(MExpression& e, MPaintContext* ctx, int* origin, const QFont& font, bool measureOnly,
                              bool* handled);
// layoutPower calls this directly to put an exponent between the function name and its argument;
// the route through layoutFunctionNode passes a null exponent.
MLayoutBox layoutTrigFunction(MExpression& e, MExpression* exponent, MPaintContext* ctx, int* origin,
                              const QFont& font, bool measureOnly, bool* handled);

} // namespace layoutdetail

using namespace layoutdetail;

namespace {

// Trees deeper than this are shown as an illegal expression rather than laid out recursively.
constexpr int kMaxLayoutDepth = 200;
// Nested layout calls of one thread beyond this (trees laid out from inside other trees) give up too.
constexpr int kMaxNestedLayouts = 2 * kMaxLayoutDepth + 16;

// Counts the layout calls now active on this thread; 1 means the outermost call. A parenthesized
// node that is not a term enters layout twice, so a tree of 200 levels can need 400 nested calls,
// which still fits the limit of 2 * 200 + 16 = 416.
thread_local int t_layoutNesting = 0;

// Raises the count for the lifetime of one layout call and lowers it on whichever return is taken.
// Copying is disabled because a copy would lower the count a second time.
struct NestingGuard
{
    NestingGuard() { ++t_layoutNesting; }
    ~NestingGuard() { --t_layoutNesting; }
    NestingGuard(const NestingGuard&) = delete;
    NestingGuard& operator=(const NestingGuard&) = delete;
};

// Walks the tree with an explicit stack instead of recursion, so that checking a very deep tree
// cannot itself exhaust the call stack. The root has depth 1: with a limit of 200, a chain of 200
// nodes passes and one of 201 does not.
bool isDeeperThan(const MExpression& root, int limit)
{
    std::vector<std::pair<const MExpression*, int>> pending{{&root, 1}};
    while (!pending.empty()) {
        const auto [node, depth] = pending.back();
        pending.pop_back();
        if (depth > limit)
            return true;
        // Only operands are followed. A tree that a payload object lays out from inside layout is
        // bounded by the nesting count instead.
        const MOperandList& operands = node->operands();
        for (int i = 0; i < operands.count(); ++i) {
            if (operands.at(i))
                pending.push_back({operands.at(i), depth + 1});
        }
    }
    return false;
}

// Pieces joined on one baseline; gaps before the first piece are kept for it.
struct Row
{
    MLayoutBox box;
    bool empty = true;
    int pendingWidth = 0;

    void add(const MLayoutBox& piece)
    {
        if (empty) {
            box = piece;
            // When drawing, origin has already moved over the pending gaps, so the first piece
            // takes their width and the box still covers the whole distance.
            box.setWidth(box.width() + pendingWidth);
            empty = false;
        } else {
            box.joinHorizontallyInPlace(piece);
        }
    }
    // Changes the box in both modes but origin only when drawing, which keeps the measured width
    // equal to the distance actually moved.
    void addGap(int dx, int* origin, bool measureOnly)
    {
        if (empty)
            pendingWidth += dx;
        else
            box.setWidth(box.width() + dx);
        if (!measureOnly)
            origin[0] += dx;
    }
    MLayoutBox result() const
    {
        if (empty)
            return MLayoutBox(pendingWidth, 0, 0);
        return box;
    }
};

// Null operands are dropped, so positions in this list can differ from those in operands(). Sums
// and products use it and therefore need no operand check beforehand.
QList<MExpression*> presentLayoutOperands(const MExpression& e)
{
    QList<MExpression*> list;
    const MOperandList& operands = e.operands();
    for (int i = 0; i < operands.count(); ++i) {
        if (operands.at(i))
            list.append(operands.at(i));
    }
    return list;
}

// One pair of parentheses is drawn whether the caller, the negative constant style or the
// imaginary style asks for it, even when several do. The term is measured first so that both
// parentheses stretch to the same inner box.
MLayoutBox layoutTermLeaf(MExpression& e, MPaintContext* ctx, int* origin, QFont* font, bool parenthesize,
                          bool omitSign, bool omitOne, bool measureOnly, bool keepNegativeBare)
{
    MTerm& term = e.term();
    // With omitSign the parent has already written the minus, so what remains is not negative on
    // paper and needs no parentheses.
    const bool negativeConstant = !keepNegativeBare && e.negativeConstantStyle() == NegativeConstantsInParentheses
        && term.isConstant(true, true) && term.normalizedCoefficient().isNegative() && !omitSign;
    const bool imaginary = e.imaginaryStyle() == ImaginaryInParentheses && term.isImaginary();
    MLayoutBox box;
    if (!parenthesize && !negativeConstant && !imaginary) {
        term.paintTerm(box, ctx, origin, font, omitSign, omitOne, measureOnly);
        return box;
    }
    MLayoutBox inner;
    term.paintTerm(inner, ctx, origin, font, omitSign, omitOne, true);
    MLayoutBox open, body, close;
    drawStretchedParenthesis(open, ctx, origin, *font, inner, true, measureOnly);
    term.paintTerm(body, ctx, origin, font, omitSign, omitOne, measureOnly);
    drawStretchedParenthesis(close, ctx, origin, *font, inner, false, measureOnly);
    return open.joinHorizontally(body).joinHorizontally(close);
}

// A fraction of two constant term leaves, possibly with a sign factor ±1 in front.
bool isFractionOfConstantLeaves(const MExpression& e)
{
    if (!e.isNumericFraction())
        return false;
    const MExpression* quotient = &e;
    // With two factors the fraction has to be the second one. The first factor is not examined
    // here; isNumericFraction has already accepted the product as a whole.
    if (e.kind() == KindProduct && e.operands().count() == 2)
        quotient = e.operands().at(1);
    if (!quotient || quotient->kind() != KindQuotient || quotient->operands().count() != 2)
        return false;
    const MExpression* n = quotient->operands().at(0);
    const MExpression* d = quotient->operands().at(1);
    return n && d && n->kind() == KindTerm && d->kind() == KindTerm && n->term().isConstant(false, false)
        && d->term().isConstant(false, false);
}

// Writes the sign of each term after the first as an operator and lays that term out without its
// sign. For the operands x and -3, x is followed by a space, the minus glyph and a space, and then
// 3 is laid out with omitSign, giving "x − 3".
MLayoutBox layoutSum(MExpression& e, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly)
{
    const QFont symbols = symbolFontCopy(*font, QFont::StyleNormal);
    const int sp = spaceWidth(ctx, symbols);
    const QList<MExpression*> terms = presentLayoutOperands(e);
    Row row;
    for (int i = 0; i < terms.count(); ++i) {
        MExpression& t = *terms.at(i);
        const bool negative = isNegativeLeading(t);
        const bool parenthesize = e.negativeConstantStyle() == NegativeConstantsInParentheses && i == 0 && negative
            && isFractionOfConstantLeaves(t);
        MLayoutBox box;
        // The first term keeps its own minus because no operator stands in front of it.
        t.layout(&box, ctx, origin, font, parenthesize, i > 0 && negative, false, measureOnly, false);
        row.add(box);
        if (i + 1 == terms.count())
            break;
        row.add(textRun(ctx, symbols, QStringLiteral(" "), origin, measureOnly));
        if (t.kind() == KindQuotient)
            row.addGap(sp / 2, origin, measureOnly);
        // Looks ahead with the same test that sets omitSign on the next pass; if the two differed,
        // the minus would appear twice or not at all.
        const int glyph = isNegativeLeading(*terms.at(i + 1)) ? 12 : 11;
        row.add(textRun(ctx, symbols, mathGlyph(glyph) + QLatin1Char(' '), origin, measureOnly));
    }
    return row.result();
}

// Lays the factors side by side, leaving out a leading 1 and placing product signs where
// needsProductSign asks for them. An unknown sign style yields an empty box, not the illegal
// expression text.
MLayoutBox layoutProduct(MExpression& e, MPaintContext* ctx, int* origin, QFont* font, bool omitSign,
                         bool measureOnly)
{
    const int style = e.productSignStyle();
    if (style != ProductSignDot && style != ProductSignCross && style != ProductSignNone)
        return MLayoutBox();
    const QString sign = mathGlyph(style == ProductSignDot ? 16 : 17);
    const QFont symbols = symbolFontCopy(*font, QFont::StyleNormal);
    const int sp = spaceWidth(ctx, *font);
    const QList<MExpression*> factors = presentLayoutOperands(e);
    const int count = factors.count();
    bool firstOmitOne = false;
    bool afterSign = false;
    Row row;
    for (int i = 0; i < count; ++i) {
        MExpression& f = *factors.at(i);
        const int kind = f.kind();
        // Only the first factor can carry the sign the parent has written, and only these three
        // kinds can be written with a minus, as in writtenWithMinus.
        const bool factorOmitSign =
            i == 0 && omitSign && (kind == KindTerm || kind == KindProduct || kind == KindQuotient);
        bool factorOmitOne = false;
        if (i == 0 && kind == KindTerm && (f.term().equalsInteger(1) || f.term().equalsInteger(-1))) {
            const bool minusOne = f.term().equalsInteger(-1);
            factorOmitOne = true;
            // Without product signs a factor marked omitOne is skipped entirely below, which would
            // take the minus of -1 with it. The factor is therefore kept unless the parent has
            // already written that minus: for -1 and x with omitSign set, only x is laid out.
            if (style == ProductSignNone && minusOne && !omitSign)
                factorOmitOne = false;
            else if (!factorOmitSign && e.negativeConstantStyle() == NegativeConstantsInParentheses && minusOne)
                factorOmitOne = false;
            firstOmitOne = factorOmitOne;
        }

        bool parenthesize;
        // The skipped 1 leaves the second factor standing alone, so it needs parentheses in fewer
        // cases than a factor with a visible neighbour.
        if (count == 2 && i == 1 && firstOmitOne && style == ProductSignNone) {
            parenthesize = kind == KindSum || kind == KindComposition
                || (f.negativeConstantStyle() == NegativeConstantsInParentheses && f.isNumericFraction()
                    && isNegativeLeading(f))
                || (kind == KindProduct && f.containsKind(KindMatrix));
        } else {
            parenthesize = f.needsParenthesesAsFactor(i == 0, omitSign, style);
        }
        // After a product sign a factor that starts with a minus sign would read as a subtraction.
        if (afterSign && isNegativeLeading(f))
            parenthesize = true;
        afterSign = false;

        if (!(style == ProductSignNone && factorOmitOne)) {
            MLayoutBox box;
            f.layout(&box, ctx, origin, font, parenthesize, factorOmitSign, factorOmitOne, measureOnly, false);
            row.add(box);
        }
        if (style == ProductSignNone)
            continue;

        // Only the minus of the leading -1 has been written at this point, so three quarters of a
        // space keep it clear of a fraction bar or of a second minus. With sp = 8 the gap is 6.
        if (i == 0 && factorOmitOne && count >= 2 && f.term().equalsInteger(-1)) {
            const MExpression& second = *factors.at(1);
            if (second.kind() == KindQuotient || second.kind() == KindLeibnizDerivative
                || (!omitSign && isNegativeLeading(second)))
                row.addGap(3 * sp / 4, origin, measureOnly);
        }
        if (i + 1 < count) {
            const MExpression& next = *factors.at(i + 1);
            // The flag lasts for one factor: the next pass uses it to decide on parentheses and
            // then clears it.
            if (e.needsProductSign(f, next, i, factorOmitOne, nullptr)) {
                row.add(textRun(ctx, symbols, QLatin1Char(' ') + sign + QLatin1Char(' '), origin, measureOnly));
                afterSign = true;
            } else if (kind != KindLog && next.kind() == KindLog) {
                row.addGap(sp / 2, origin, measureOnly);
            }
        }
    }
    return row.result();
}

// Reads the term without checking the kind, so callers must test for KindTerm first;
// layoutQuotient relies on the order of its && chain for this.
bool isMixedNumberLeaf(const MExpression& e)
{
    return e.term().coefficient().kind() == MNumber::Mixed;
}

// Sets the quotient either inline with a division sign or stacked around a bar. Both operands are
// dereferenced unchecked, which hasRequiredOperands makes possible.
MLayoutBox layoutQuotient(MExpression& e, MPaintContext* ctx, int* origin, QFont* font, bool omitSign,
                          bool measureOnly)
{
    MExpression& n = *e.operands().at(0);
    MExpression& d = *e.operands().at(1);
    const QFont symbols = symbolFontCopy(*font, QFont::StyleNormal);
    const int sp = spaceWidth(ctx, *font);
    const int style = e.quotientStyle();
    // The numerator's minus moves in front of the bar, so -3 over 4 becomes a minus followed by 3
    // over 4. This is limited to the fully built-up style; in the other styles the numerator keeps
    // its sign unless the caller omits it.
    const bool negativeFraction = isNegativeLeading(n) && !isNegativeLeading(d) && n.kind() != KindQuotient
        && style == QuotientBuiltUp && !e.keepsNumeratorSign();
    const bool numeratorOmitSign = omitSign || negativeFraction;
    const bool builtUp = style == QuotientBuiltUp
        || (style == QuotientBuiltUpForTerms && n.kind() == KindTerm && d.kind() == KindTerm && !isMixedNumberLeaf(n)
            && !isMixedNumberLeaf(d));
    const bool parentheses301 = e.negativeConstantStyle() == NegativeConstantsInParentheses;
    const bool numeratorRule =
        !numeratorOmitSign && parentheses301 && n.isNumericFraction() && isNegativeLeading(n);
    const bool denominatorRule = parentheses301 && d.isNumericFraction() && isNegativeLeading(d);

    if (!builtUp) {
        const bool parenN = e.needsParenthesesInInlineQuotient(n, false, numeratorOmitSign);
        const bool parenD = e.needsParenthesesInInlineQuotient(d, true, false);
        Row row;
        MLayoutBox box;
        n.layout(&box, ctx, origin, font, parenN, numeratorOmitSign, false, measureOnly, false);
        row.add(box);
        row.addGap(sp, origin, measureOnly);
        row.add(textRun(ctx, symbols, mathGlyph(18), origin, measureOnly));
        row.addGap(sp, origin, measureOnly);
        d.layout(&box, ctx, origin, font, parenD, false, false, measureOnly, false);
        row.add(box);
        return row.result();
    }

    int minusWidth = 0;
    // With omitSign the caller has written the minus already, so it is left out here while the
    // numerator still drops its own.
    if (negativeFraction && !omitSign) {
        const MLayoutBox minus = textRun(ctx, symbols, mathGlyph(12), origin, measureOnly);
        const int gap = 3 * sp / 4;
        minusWidth = minus.width() + gap;
        if (!measureOnly)
            origin[0] += gap;
    }

    // scaledSize gives 20 * 48 / 240 = 4 for a font pixel size of 48, so the bar then reaches 4
    // past the wider operand on each side.
    const int pad = scaledSize(*font, 20);
    MLayoutBox boxN, boxD;
    n.layout(&boxN, ctx, origin, font, numeratorRule, numeratorOmitSign, false, true, false);
    d.layout(&boxD, ctx, origin, font, denominatorRule, false, false, true, false);
    const int w = std::max(boxN.width(), boxD.width());
    const int threeFifths = lineHeightThreeFifths(*font);
    const int gapAbove = threeFifths - textRun(ctx, *font, QStringLiteral(" "), origin, true).descent();
    const int gapBelow = mathAxisOffset(ctx, *font);
    const int x = origin[0];
    const int y = origin[1];
    // The numerator's lowest point lies gapAbove over y and the denominator's highest point
    // gapBelow under it. With y = 0, gaps of 4 and 2, a numerator of ascent 10 and descent 3 and a
    // denominator of ascent 9 and descent 3, the baselines are 7 and -11, the height is 18 + 10 +
    // 3 = 31 and the descent 2 + 12 = 14.
    const int baselineN = y + boxN.descent() + gapAbove;
    const int baselineD = y - gapBelow - boxD.ascent();

    if (!measureOnly) {
        MLayoutBox drawn;
        // The operands are drawn from a position of their own, since each moves the position it is
        // given and both must be centred from the same x.
        int at[2] = {(w - boxN.width()) / 2 + x + pad, baselineN};
        n.layout(&drawn, ctx, at, font, numeratorRule, numeratorOmitSign, false, false, false);
        at[0] = (w - boxD.width()) / 2 + x + pad;
        at[1] = baselineD;
        d.layout(&drawn, ctx, at, font, denominatorRule, false, false, false, false);
        const QPen previous = ctx->pen();
        ctx->setPen(ruleLinePen(ctx, *font));
        const int barY = y + 9 * threeFifths / 20;
        ctx->drawLine(x, barY, x + w + 2 * pad, barY);
        ctx->setPen(previous);
        // x was read after the minus had been drawn, so minusWidth is not added here although it
        // is part of the returned width.
        origin[0] = x + w + 2 * pad;
    }
    const int height = (baselineN - baselineD) + boxN.ascent() + boxD.descent();
    return MLayoutBox(minusWidth + w + 2 * pad, height, gapBelow + boxD.height());
}

MLayoutBox layoutPower(MExpression& e, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly,
                       bool* handled)
{
    MExpression& base = *e.operands().at(0);
    MExpression& exponent = *e.operands().at(1);
    int value = 0;
    // A trigonometric function raised to a positive integer gets the exponent after its name, as
    // in sin² x. Zero and negative exponents take the general path; a raised -1 after the name is
    // how layoutTrigFunction writes an inverse function.
    if (isDirectTrigKind(base.kind()) && exponent.kind() == KindTerm && exponent.integerValue(&value) && value > 0)
        return layoutTrigFunction(base, &exponent, ctx, origin, *font, measureOnly, handled);
    MLayoutBox box;
    base.layout(&box, ctx, origin, font, base.needsParenthesesAsBase(), false, false, measureOnly, false);
    MExpression::appendSuperscript(exponent, ctx, origin, font, box, false, measureOnly);
    return box;
}

// Payload nodes are laid out by their own objects; false when the node lacks its object.
bool layoutPayload(const MExpression& e, MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font,
                   bool measureOnly)
{
    switch (e.kind()) {
    case KindMatrix:
        return e.matrix() && e.matrix()->layout(out, ctx, origin, font, measureOnly);
    case KindSummation:
        return e.summation() && e.summation()->layout(out, ctx, origin, font, measureOnly);
    case KindEvaluation:
        return e.evaluation() && e.evaluation()->layout(out, ctx, origin, font, measureOnly);
    case KindIntegral:
        return e.integral() && e.integral()->layout(out, ctx, origin, font, measureOnly);
    case KindVectorVariable:
        return e.vectorVariable() && e.vectorVariable()->layout(out, ctx, origin, font, measureOnly);
    case KindVector2D:
        return e.vector2D() && e.vector2D()->layout(out, ctx, origin, font, measureOnly);
    case KindVector3D:
        return e.vector3D() && e.vector3D()->layout(out, ctx, origin, font, measureOnly);
    default:
        return false;
    }
}

// Operands each operator kind needs before it can be laid out.
int requiredOperands(int kind)
{
    switch (kind) {
    case KindQuotient:
    case KindPower:
        return 2;
    default:
        // Sums and products skip null operands, payload kinds check their object, and the function
        // kinds have their own table in layoutfunctions.cpp.
        return 0;
    }
}

bool hasRequiredOperands(const MExpression& e)
{
    const int needed = requiredOperands(e.kind());
    // The count is tested before any operand is read, so a node with too short a list is rejected
    // without indexing past its end.
    if (e.operands().count() < needed)
        return false;
    for (int i = 0; i < needed; ++i) {
        if (!e.operands().at(i))
            return false;
    }
    return true;
}

} // namespace

// A sum is not included even if its first term is negative: that minus belongs to the term, and a
// parent cannot take it over through omitSign.
bool MExpression::writtenWithMinus() const
{
    return (m_kind == KindTerm || m_kind == KindProduct || m_kind == KindQuotient) && leadingCoefficientIsNegative();
}

MLayoutBox* MExpression::layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool parenthesize,
                                bool omitSign, bool omitOne, bool measureOnly, bool keepNegativeBare)
{
    // Parenthesized calls pass the cache by, because the box stored below has no room for the
    // caller's parentheses.
    if (m_sizeCached && measureOnly && !parenthesize) {
        *out = m_sizeBox;
        return out;
    }

    NestingGuard guard;
    const bool topLevel = t_layoutNesting == 1;
    // The full depth walk is done once, by the outermost call; nested calls compare only the
    // counter, which avoids walking every subtree again.
    if ((topLevel && isDeeperThan(*this, kMaxLayoutDepth)) || t_layoutNesting > kMaxNestedLayouts) {
        const MLayoutBox box = illegalExpression(ctx, *font, origin, measureOnly);
        // A nested call may give up merely because of what surrounds it, so its result is not
        // stored: the same node could be laid out normally on its own.
        if (topLevel && !m_sizeCached)
            setSizeBox(box);
        *out = box;
        return out;
    }

    // Re-enters layout without the flag, first to measure and then for the body, with the two
    // parentheses drawn around that. Terms are excluded because layoutTermLeaf combines this
    // request with its own reasons for parentheses.
    if (parenthesize && m_kind != KindTerm) {
        MLayoutBox inner;
        layout(&inner, ctx, origin, font, false, omitSign, omitOne, true, keepNegativeBare);
        MLayoutBox open, body, close;
        drawStretchedParenthesis(open, ctx, origin, *font, inner, true, measureOnly);
        layout(&body, ctx, origin, font, false, omitSign, omitOne, measureOnly, keepNegativeBare);
        drawStretchedParenthesis(close, ctx, origin, *font, inner, false, measureOnly);
        *out = open.joinHorizontally(body).joinHorizontally(close);
        return out;
    }

    MLayoutBox box;
    // Must start as true: layoutTrigFunction, reached through layoutPower, only ever clears it.
    bool handled = true;
    if (!hasRequiredOperands(*this)) {
        handled = false;
    } else if (m_kind == KindTerm) {
        box = layoutTermLeaf(*this, ctx, origin, font, parenthesize, omitSign, omitOne, measureOnly,
                             keepNegativeBare);
    } else if (m_kind == KindSum) {
        box = layoutSum(*this, ctx, origin, font, measureOnly);
    } else if (m_kind == KindProduct) {
        box = layoutProduct(*this, ctx, origin, font, omitSign, measureOnly);
    } else if (m_kind == KindQuotient) {
        box = layoutQuotient(*this, ctx, origin, font, omitSign, measureOnly);
    } else if (m_kind == KindPower) {
        box = layoutPower(*this, ctx, origin, font, measureOnly, &handled);
    } else if (isPayloadKind(m_kind)) {
        handled = layoutPayload(*this, &box, ctx, origin, font, measureOnly);
    } else {
        box = layoutFunctionNode(*this, ctx, origin, *font, measureOnly, &handled);
    }
    if (!handled)
        box = illegalExpression(ctx, *font, origin, measureOnly);

    // Parentheses asked for by the caller belong to this call only, as for the other kinds.
    if (parenthesize) {
        *out = box;
        return out;
    }
    // Drawing calls fill the cache as well, and an illegal expression is stored like any other
    // result.
    if (!m_sizeCached)
        setSizeBox(box);
    *out = m_sizeBox;
    return out;
}

// Expects origin at the right end of the base, and widens the box passed in as base. The script's
// lowest point ends up drop below the top of the base.
void MExpression::appendSuperscript(MExpression& script, MPaintContext* ctx, int* origin, QFont* font,
                                    MLayoutBox& base, bool parenthesize, bool measureOnly)
{
    QFont small = scriptFont(*font);
    // Measuring runs on a throwaway position, so the caller's origin stays put until the script is
    // drawn.
    int zero[2] = {0, 0};
    MLayoutBox scriptBox;
    script.layout(&scriptBox, ctx, zero, &small, parenthesize, false, false, true, false);
    const int gap = spaceWidth(ctx, small) / 3;
    const int drop = scriptBaselineOffset(ctx, *font);
    if (!measureOnly) {
        int at[2] = {origin[0] + gap, origin[1] + scriptBox.descent() + base.ascent() - drop};
        MLayoutBox drawn;
        script.layout(&drawn, ctx, at, &small, parenthesize, false, false, false, false);
        origin[0] += gap + scriptBox.width();
    }
    // The script adds height only where it rises above the base. With a base ascent of 40, a
    // script height of 30 and a drop of 12, the new ascent is 40 + 18 = 58; a script of height 10
    // leaves it at 40.
    const int ascent = base.ascent() + std::max(0, scriptBox.height() - drop);
    base.setWidth(base.width() + gap + scriptBox.width());
    base.setHeight(ascent + base.descent());
}
