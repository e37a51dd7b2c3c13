// Typesetting of the function and notation kinds: absolute value and norm, roots, logs,
// trigonometric functions, limits, compositions, derivatives, the greatest integer, factorials,
// permutations and combinations.

#include "mexpression.h"

#include "mathfonts.h"
#include "mathglyphs.h"
#include "mfancytext.h"
#include "mpaintcontext.h"
#include "mpreferences.h"
#include "mvariablelist.h"
#include "ovxpaintsink.h"
#include "textruns.h"
#include "typesettingaids.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <algorithm>
#include <memory>

namespace layoutdetail {

// Defined in layout.cpp.
int scaledSize(const QFont& font, int n);
bool isNegativeLeading(const MExpression& e);
MLayoutBox textRun(MPaintContext* ctx, const QFont& font, const QString& text, int* origin, bool measureOnly);
MLayoutBox layoutOperand(MExpression& e, MPaintContext* ctx, int* origin, const QFont& font, bool parenthesize,
                         bool measureOnly);

// These declarations are repeated by hand in layout.cpp. A parameter list changed in one place
// only still compiles there and fails at link time.
MLayoutBox layoutTrigFunction(MExpression& e, MExpression* exponent, MPaintContext* ctx, int* origin,
                              const QFont& font, bool measureOnly, bool* handled);
MLayoutBox layoutFunctionNode(MExpression& e, MPaintContext* ctx, int* origin, const QFont& font, bool measureOnly,
                              bool* handled);

} // namespace layoutdetail

using namespace layoutdetail;

namespace {

// The pen of bars and strokes: the current colour at the given width.
QPen strokePen(MPaintContext* ctx, int width, Qt::PenCapStyle cap)
{
    // Only the colour is taken over from the current pen, so an argument drawn while this pen is
    // set keeps the surrounding colour.
    QPen pen(ctx->pen().color());
    pen.setWidth(width);
    pen.setCapStyle(cap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// The painter and the sink are served independently: either may be null, and if both are present
// both receive the shape.
void drawPolyline(MPaintContext* ctx, const QPolygonF& points)
{
    if (ctx->painter())
        ctx->painter()->drawPolyline(points);
    if (ctx->sink())
        ctx->sink()->drawPolyline(ctx, points);
}

void drawEllipse(MPaintContext* ctx, const QRectF& rect)
{
    if (ctx->painter())
        ctx->painter()->drawEllipse(rect);
    if (ctx->sink())
        ctx->sink()->drawEllipse(ctx, rect);
}

// Gives null both for an index past the end and for an empty slot, so one test covers either case.
// The index must not be negative.
MExpression* operand(const MExpression& e, int index)
{
    return index < e.operands().count() ? e.operands().at(index) : nullptr;
}

// A single variable to the first power with coefficient 1; with acceptOne also the constant 1.
bool isVariableOrOne(const MExpression& e, bool acceptOne)
{
    if (e.isSingleVariable(false, false))
        return true;
    return acceptOne && e.kind() == KindTerm && e.term().equalsInteger(1);
}

bool isSumOrProduct(const MExpression& e)
{
    return e.kind() == KindSum || e.kind() == KindProduct;
}

// A term leaf holding a positive integer, its value in *value.
bool positiveIntegerLeaf(const MExpression& e, int* value)
{
    // The order matters: *value is read only after integerValue has reported success. Zero and
    // negative integers are refused.
    return e.kind() == KindTerm && e.integerValue(value) && *value > 0;
}

// Draws a vertical bar on either side of the argument, for absolute value and norm alike. Each bar
// takes a gap a, the stroke c and another gap a, and reaches b beyond the argument at both ends.
MLayoutBox layoutBars(MExpression& e, MPaintContext* ctx, int* origin, const QFont& font, bool measureOnly)
{
    MExpression& argument = *operand(e, 0);
    const int a = scaledSize(font, 50);
    const int b = scaledSize(font, 10);
    const int c = scaledSize(font, 12);
    const MLayoutBox inner = layoutOperand(argument, ctx, origin, font, false, true);
    MLayoutBox box = inner;
    // At a font pixel size of 48, a = 10, b = 2 and c = 2. An argument 30 wide then gives 30 + 40
    // + 4 = 74: the bars stand at 11 and 63, and the argument runs from 22 to 52.
    box.grow(4 * a + 2 * c, 2 * b, b);
    if (measureOnly)
        return box;

    const QPen previous = ctx->pen();
    ctx->setPen(strokePen(ctx, c, Qt::SquareCap));
    const int start = origin[0];
    const int y = origin[1];
    int x = start + c / 2 + a;
    ctx->drawLine(x, y - b - inner.descent(), x, y + inner.ascent() + b);
    origin[0] = x + c / 2 + a;
    layoutOperand(argument, ctx, origin, font, false, false);
    x = origin[0] + c / 2 + a;
    ctx->drawLine(x, y - b - inner.descent(), x, y + inner.ascent() + b);
    ctx->setPen(previous);
    // Set from the box instead of the last bar, because for an odd c the two halves c / 2 add up
    // to one less than c and the position would fall short.
    origin[0] = start + box.width();
    return box;
}

// Draws the radical sign around the radicand, with the index over its left part unless the index
// is 2. Everything is measured first, since a wide or tall index shifts the sign or raises the
// box.
MLayoutBox layoutRoot(MExpression& e, MPaintContext* ctx, int* origin, const QFont& font, bool measureOnly)
{
    MExpression& index = *operand(e, 0);
    MExpression& radicand = *operand(e, 1);
    const QFont small = scriptFont(font);
    const bool square = index.equalsInteger(2);
    MLayoutBox indexBox;
    if (!square)
        indexBox = layoutOperand(index, ctx, origin, small, false, true);
    const MLayoutBox radicandBox = layoutOperand(radicand, ctx, origin, font, false, true);

    const int m = letterMWidth(ctx, font);
    const int t = m / 10;
    const int u = m / 6;
    const int h = 2 * t + radicandBox.height();
    const int anchorX = 15 * m / 20;
    const int anchorY = 8 * h / 10;
    // An index wider than the room left of the anchor pushes the sign to the right, and one that
    // rises above the sign adds height. With m = 20, anchorX is 15, so an index 18 wide shifts by
    // 3. With a radicand 30 high, h is 34 and anchorY 27, so an index 12 high adds 27 + 12 - 34 =
    // 5.
    const int shift = std::max(0, indexBox.width() - anchorX);
    const int growth = square ? 0 : std::max(0, anchorY + indexBox.height() - h);
    const MLayoutBox box(shift + u + m + radicandBox.width() + 2 * t, h + growth, radicandBox.descent());
    if (measureOnly)
        return box;

    const int x = origin[0];
    const int y = origin[1];
    const int corner[2] = {x + shift + u, y - radicandBox.descent()};
    if (!square) {
        // The right edge of the index falls on corner[0] + anchorX in both cases: a narrow index
        // is moved right to meet it, and a wide one starts at x + u while shift moves the corner.
        int at[2] = {x + u + std::max(0, anchorX - indexBox.width()),
                     corner[1] + anchorY + letterXDescent(ctx, font) + indexBox.descent()};
        layoutOperand(index, ctx, at, small, false, false);
    }
    // The radicand starts past the sign's width m and a margin t; the second t of the 2 * t in the
    // width remains to its right.
    int at[2] = {x + shift + u + t + m, y};
    layoutOperand(radicand, ctx, at, font, false, false);
    drawRadicalSign(ctx, font, corner, m, MLayoutBox(radicandBox.width() + 2 * t, h, radicandBox.descent()));
    origin[0] = x + box.width();
    return box;
}

// Base e is written "ln" and base 10 plain "log"; any other base becomes a small subscript. Sums
// and products as arguments get parentheses, while other arguments follow the name directly.
MLayoutBox layoutLog(MExpression& e, MPaintContext* ctx, int* origin, const QFont& font, bool measureOnly)
{
    MExpression& base = *operand(e, 0);
    MExpression& argument = *operand(e, 1);
    const QFont upright = uprightFont(font);
    const QFont small = scriptFont(font);
    const bool natural = MExpression::isEquivalent(base, MExpression::constantE);
    const QString name = natural ? QStringLiteral("ln") : QStringLiteral("log");
    const bool showBase = !natural && !base.equalsInteger(10);
    const bool parenthesize = isSumOrProduct(argument);
    const int ex = halfLetterXWidth(ctx, small);
    const int hh = halfLetterHHeight(ctx, upright);

    const MLayoutBox nameBox = textRun(ctx, upright, name, origin, true);
    const MLayoutBox baseBox = showBase ? layoutOperand(base, ctx, origin, small, false, true) : MLayoutBox();
    const MLayoutBox argumentBox = layoutOperand(argument, ctx, origin, font, parenthesize, true);
    const int baseRoom = showBase ? baseBox.width() + ex : 0;
    const int width = nameBox.width() + 2 * ex + argumentBox.width() + baseRoom;
    const int ascent = std::max(argumentBox.ascent(), nameBox.ascent());
    // The top of the subscript lies hh above the lowest point of the name, so only what exceeds hh
    // deepens the box. With hh = 10, a name descent of 4 and a base 14 high, the descent is 4 + 4
    // = 8.
    const int descent = std::max(argumentBox.descent(),
                                 nameBox.descent() + (showBase ? std::max(0, baseBox.height() - hh) : 0));
    if (!measureOnly) {
        // Saved before the name is drawn, because that run moves origin; the base and the argument
        // are both placed from these values.
        const int x = origin[0];
        const int y = origin[1];
        textRun(ctx, upright, name, origin, false);
        if (showBase) {
            int at[2] = {x + nameBox.width() + ex, y + hh - nameBox.descent() - baseBox.ascent()};
            layoutOperand(base, ctx, at, small, false, false);
        }
        int at[2] = {x + nameBox.width() + baseRoom + 2 * ex, y};
        layoutOperand(argument, ctx, at, font, parenthesize, false);
        origin[0] = x + width;
    }
    return MLayoutBox(width, ascent + descent, descent);
}

// Sets "lim" over a small line made of variable, arrow, value and an optional side sign, with the
// function to the right. It checks its own operands so that a missing one shows "Invalid Limit"
// instead of the general illegal expression text.
MLayoutBox layoutLimit(MExpression& e, MPaintContext* ctx, int* origin, const QFont& font, bool measureOnly)
{
    MExpression* variable = operand(e, 0);
    MExpression* value = operand(e, 1);
    MExpression* function = operand(e, 2);
    if (!variable || !value || !function) {
        MLayoutBox box;
        return *drawInvalidObjectText(&box, ctx, origin, font, "Invalid Limit", measureOnly);
    }
    // The fourth operand is optional: -1 adds a minus and 1 a plus after the value, and anything
    // else, or no operand, leaves the limit without a side sign.
    const MExpression* direction = operand(e, 3);
    QString sign;
    if (direction && direction->equalsInteger(-1))
        sign = mathGlyph(12);
    else if (direction && direction->equalsInteger(1))
        sign = mathGlyph(11);

    const QFont limFont(font);
    const QFont small = threeFifthsSizeFont(font);
    const QFont arrowFont = halfSizeFont(font);
    const QFont signFont = scaledFont(symbolFontCopy(small, QFont::StyleNormal), 9, 12);
    const bool parenthesize = function->kind() == KindSum
        || (function->kind() == KindQuotient && function->quotientStyle() == QuotientDivisionSign);
    const int s = spaceWidth(ctx, font);

    const MLayoutBox limBox = textRun(ctx, limFont, QStringLiteral("lim"), origin, true);
    const MLayoutBox variableBox = layoutOperand(*variable, ctx, origin, small, false, true);
    const MLayoutBox valueBox = layoutOperand(*value, ctx, origin, small, false, true);
    const MLayoutBox arrowBox = textRun(ctx, arrowFont, mathGlyph(77), origin, true);
    const MLayoutBox signBox = sign.isEmpty() ? MLayoutBox() : textRun(ctx, signFont, sign, origin, true);
    const MLayoutBox functionBox = layoutOperand(*function, ctx, origin, font, parenthesize, true);

    // Three gaps of s / 4: before the arrow, after it and before the side sign. The division comes
    // first to match the steps taken when drawing, so s = 10 gives 3 * 2 = 6, not 7.
    const int m = 3 * (s / 4) + signBox.width() + arrowBox.width() + valueBox.width() + variableBox.width();
    const int widest = std::max(limBox.width(), m);
    const int width = s + functionBox.width() + signBox.width() + widest;
    const int ascent = std::max(functionBox.ascent(), limBox.ascent());
    const int descent = std::max(functionBox.descent(),
                                 limBox.descent() + std::max(variableBox.height(), valueBox.height()) - s);
    if (!measureOnly) {
        const int x = origin[0];
        const int y = origin[1];
        // The narrower of the two lines is centred under or over the wider one, so at most one of
        // these shifts is nonzero. With "lim" 30 wide and m = 50, "lim" moves right by 10 and the
        // lower line stays at x.
        const int limShift = limBox.width() < m ? (m - limBox.width()) / 2 : 0;
        const int lineShift = m < limBox.width() ? (limBox.width() - m) / 2 : 0;
        const int lineY = y + s - std::max(variableBox.ascent(), valueBox.ascent()) - limBox.descent();

        int at[2] = {x + limShift, y};
        textRun(ctx, limFont, QStringLiteral("lim"), at, false);
        at[0] = x + lineShift;
        at[1] = lineY;
        layoutOperand(*variable, ctx, at, small, false, false);
        at[0] += s / 4;
        // Only the arrow is lifted by s / 8; the height is set back to lineY before the value is
        // drawn.
        at[1] = lineY + s / 8;
        textRun(ctx, arrowFont, mathGlyph(77), at, false);
        at[0] += s / 4;
        at[1] = lineY;
        layoutOperand(*value, ctx, at, small, false, false);
        if (!sign.isEmpty()) {
            // Placed from the right end of the line instead of after the value, which leaves the
            // third quarter space between the two.
            int signAt[2] = {x + lineShift + m - signBox.width(), lineY + valueBox.ascent() - 17 * s / 10};
            textRun(ctx, signFont, sign, signAt, false);
        }
        int functionAt[2] = {x + signBox.width() + widest + s, y};
        layoutOperand(*function, ctx, functionAt, font, parenthesize, false);
        origin[0] = x + width;
    }
    return MLayoutBox(width, ascent + descent, descent);
}

// Joins the members with a small circle that has a space on each side. The circle is drawn as an
// ellipse of diameter sp, not as text, so its width has to be added to the box and to origin by
// hand.
MLayoutBox layoutComposition(MExpression& e, MPaintContext* ctx, int* origin, const QFont& font, bool measureOnly)
{
    const int sp = spaceWidth(ctx, symbolFontCopy(font, QFont::StyleNormal));
    MLayoutBox box;
    // A flag is used instead of i == 0 because leading operands may be null, and no circle may
    // come before the first member actually drawn.
    bool first = true;
    for (int i = 0; i < e.operands().count(); ++i) {
        MExpression* member = e.operands().at(i);
        if (!member)
            continue;
        if (!first) {
            box.joinHorizontallyInPlace(textRun(ctx, font, QStringLiteral(" "), origin, measureOnly));
            if (!measureOnly) {
                const QPen previous = ctx->pen();
                ctx->setPen(makeMathPen(font, previous.color()));
                drawEllipse(ctx, QRectF(origin[0], origin[1] + 7 * sp / 10, sp, sp));
                ctx->setPen(previous);
                origin[0] += sp;
            }
            box.setWidth(box.width() + sp);
            box.joinHorizontallyInPlace(textRun(ctx, font, QStringLiteral(" "), origin, measureOnly));
        }
        // Both are fetched whatever the member's kind is, but each is used only after the kind
        // test that gives the slot its meaning: a power holds its base at 0, a prime derivative
        // its function at 1.
        const MExpression* base = operand(*member, 0);
        const MExpression* derived = operand(*member, 1);
        const bool bare = member->kind() == KindTerm
            || (member->kind() == KindPower && base && isVariableOrOne(*base, true))
            || (member->kind() == KindPrimeDerivative && derived && isVariableOrOne(*derived, true));
        const MLayoutBox piece = layoutOperand(*member, ctx, origin, font, !bare, measureOnly);
        if (first)
            box = piece;
        else
            box.joinHorizontallyInPlace(piece);
        first = false;
    }
    return box;
}

// Writes orders 1 to 3 as prime marks and every other order as a raised order in parentheses, so
// order 2 gives f'' and order 4 gives f with a raised (4).
MLayoutBox layoutPrimeDerivative(MExpression& e, MPaintContext* ctx, int* origin, const QFont& font,
                                 bool measureOnly)
{
    MExpression& order = *operand(e, 0);
    MExpression& function = *operand(e, 1);
    MLayoutBox box = layoutOperand(function, ctx, origin, font, !isVariableOrOne(function, true), measureOnly);
    int primes = 0;
    for (int k = 1; k <= 3; ++k) {
        // The kind is tested first, so term() is read only on a term leaf. An order that matches
        // none of the three values leaves primes at 0.
        if (order.kind() == KindTerm && order.term().equalsInteger(k))
            primes = k;
    }
    if (primes == 0) {
        QFont copy(font);
        MExpression::appendSuperscript(order, ctx, origin, &copy, box, true, measureOnly);
        return box;
    }
    const QFont italic = italicFont(font);
    const QString marks(primes, QLatin1Char('\''));
    const MLayoutBox marksBox = textRun(ctx, italic, marks, origin, true);
    // Lifts the marks towards the top of the function. With a box ascent of 40, a marks ascent of
    // 30 and a baseline offset of 10, raise is 40 - 12 - 10 = 18, and the final ascent becomes
    // max(40, 18 + 30) = 48.
    const int raise = box.ascent() - 8 * marksBox.ascent() / 20 - scriptBaselineOffset(ctx, font);
    const int gap = spaceWidth(ctx, scriptFont(font)) / 2;
    if (!measureOnly) {
        int at[2] = {origin[0], origin[1] + raise};
        textRun(ctx, italic, marks, at, false);
        origin[0] += marksBox.width() + gap;
    }
    const int ascent = std::max(box.ascent(), raise + marksBox.ascent());
    box.setWidth(box.width() + marksBox.width() + gap);
    box.setAscent(ascent);
    return box;
}

// The pieces of one line of a derivative fraction, laid out side by side.
struct PieceLine
{
    // Owns just the nodes built for this line. The list below may also point at operands of the
    // derivative itself, which belong to the tree and must not be deleted here.
    std::vector<std::unique_ptr<MExpression>> owned;
    std::vector<MExpression*> pieces;

    // Takes ownership, so the node must come from new and must not belong to a tree.
    void addOwned(MExpression* piece)
    {
        owned.emplace_back(piece);
        pieces.push_back(piece);
    }
    MLayoutBox layout(MPaintContext* ctx, int* origin, const QFont& font, bool measureOnly)
    {
        MLayoutBox box;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const MLayoutBox piece = layoutOperand(*pieces[i], ctx, origin, font, false, measureOnly);
            if (i == 0)
                box = piece;
            else
                box.joinHorizontallyInPlace(piece);
        }
        return box;
    }
};

// The caller must hand the new node on to an owner; here that is PieceLine::addOwned.
MExpression* newTermLeaf(const MTerm& term)
{
    return new MExpression(term);
}

MExpression* newPowerNode(const MExpression& base, const MExpression& exponent)
{
    return new MExpression(MExpression::makePower(base, exponent));
}

// Builds both lines of the fraction from temporary nodes and stacks them around a bar as
// layoutQuotient does. A function that is a plain variable or 1 goes into the numerator; any other
// function follows the fraction.
MLayoutBox layoutLeibnizDerivative(MExpression& e, MPaintContext* ctx, int* origin, const QFont& font,
                                   bool measureOnly)
{
    MExpression& order = *operand(e, 0);
    MExpression& function = *operand(e, 1);
    MExpression& variable = *operand(e, 2);
    const bool inNumerator = isVariableOrOne(function, true);
    int n = 0;
    const bool integerOrder = positiveIntegerLeaf(order, &n);
    const bool firstOrder = order.equalsInteger(1);
    const MExpression letterD{MTerm('d', 1)};

    PieceLine numerator;
    // With an integer order the whole line becomes one term. For order 2 and function y, d to the
    // power 2 is multiplied by y, giving the term d²y.
    if (integerOrder && inNumerator) {
        MTerm term('d', n);
        term.multiplyBy(function.term());
        numerator.addOwned(newTermLeaf(term));
    } else {
        // A first order needs no visible exponent, so a plain d is used; other orders raise d to a
        // power node, which also works for a symbolic order such as n.
        numerator.addOwned(firstOrder ? new MExpression(letterD) : newPowerNode(letterD, order));
        if (inNumerator)
            numerator.pieces.push_back(&function);
    }

    PieceLine denominator;
    // The exponent applies to the variable and not to d: for order 2 and variable x, x is squared
    // first and then multiplied by d. The constant 1 is not accepted as a variable here, unlike
    // for the function.
    if (integerOrder && isVariableOrOne(variable, false)) {
        MTerm power;
        variable.term().power(&power, n);
        MTerm term('d', 1);
        term.multiplyBy(power);
        denominator.addOwned(newTermLeaf(term));
    } else {
        // A variable that is more than a single letter term is set as its own piece after d,
        // raised to the order unless the order is 1.
        denominator.addOwned(new MExpression(letterD));
        if (firstOrder)
            denominator.pieces.push_back(&variable);
        else
            denominator.addOwned(newPowerNode(variable, order));
    }

    // Both lines keep their nodes between this measuring pass and the drawing pass, so what is
    // drawn is what was measured.
    const MLayoutBox top = numerator.layout(ctx, origin, font, true);
    const MLayoutBox bottom = denominator.layout(ctx, origin, font, true);
    const int w = std::max(top.width(), bottom.width());
    const int threeFifths = lineHeightThreeFifths(font);
    const int gapAbove = threeFifths - textRun(ctx, font, QStringLiteral(" "), origin, true).descent();
    const int gapBelow = mathAxisOffset(ctx, font);
    const int x = origin[0];
    const int y = origin[1];
    const int baselineTop = y + top.descent() + gapAbove;
    const int baselineBottom = y - gapBelow - bottom.ascent();
    // The lines are inset by 20 and the bar is w + 40 long, so the width of w + 48 leaves 8 free
    // after the bar. These amounts are fixed and do not scale with the font.
    MLayoutBox box(w + 48, (baselineTop - baselineBottom) + top.ascent() + bottom.descent(),
                   gapBelow + bottom.height());
    if (!measureOnly) {
        int at[2] = {(w - top.width()) / 2 + x + 20, baselineTop};
        numerator.layout(ctx, at, font, false);
        at[0] = (w - bottom.width()) / 2 + x + 20;
        at[1] = baselineBottom;
        denominator.layout(ctx, at, font, false);
        const QPen previous = ctx->pen();
        ctx->setPen(ruleLinePen(ctx, font));
        const int barY = y + 9 * threeFifths / 20;
        ctx->drawLine(x, barY, x + w + 40, barY);
        ctx->setPen(previous);
        origin[0] = x + box.width();
    }
    // This runs exactly when the numerator left the function out, so the function appears once. It
    // follows one space after the bar and gets parentheses unless it is a logarithm or a direct
    // trigonometric function, which begin with a name.
    if (!inNumerator) {
        const int space = spaceWidth(ctx, font);
        if (!measureOnly)
            origin[0] += space;
        box.setWidth(box.width() + space);
        const bool bare = function.kind() == KindLog || isDirectTrigKind(function.kind());
        box.joinHorizontallyInPlace(layoutOperand(function, ctx, origin, font, !bare, measureOnly));
    }
    return box;
}

// Has three forms chosen by preference: style 1 uses single square brackets, style 2 doubled ones,
// and any other value draws bars with feet at the bottom.
MLayoutBox layoutGreatestInteger(MExpression& e, MPaintContext* ctx, int* origin, const QFont& font,
                                 bool measureOnly)
{
    MExpression& argument = *operand(e, 0);
    const int k = 2 * spaceWidth(ctx, font) / 3;
    const MLayoutBox inner = layoutOperand(argument, ctx, origin, font, false, true);
    // The argument's box with k added above and below. It sets the height of the brackets or bars,
    // while the argument itself is drawn at its own size.
    MLayoutBox content = inner;
    content.grow(0, 2 * k, k);
    const int style = MPreferences::global().greatIntStyle;

    if (style == 1 || style == 2) {
        const int widen = style == 1 ? 15 : 0;
        MLayoutBox box;
        bool first = true;
        // Appends one bracket to box and moves origin when drawing, so the calls must come in
        // reading order: left bracket, argument, right bracket.
        auto bracket = [&](const QString& glyph) {
            MLayoutBox piece;
            drawStretchedGlyph(piece, ctx, font, glyph, origin, content, true, measureOnly, widen, 0.0);
            if (style == 2) {
                // The second copy is drawn overlapping the first by three fifths of its width. For
                // a glyph 20 wide, origin steps back 12 and the pair measures 20 + 20 - 12 = 28.
                const int back = 3 * piece.width() / 5;
                if (!measureOnly)
                    origin[0] -= back;
                MLayoutBox again;
                drawStretchedGlyph(again, ctx, font, glyph, origin, content, true, measureOnly, widen, 0.0);
                piece.setWidth(piece.width() + again.width() - back);
            }
            box = first ? piece : box.joinHorizontally(piece);
            first = false;
        };
        bracket(QStringLiteral("["));
        box.joinHorizontallyInPlace(layoutOperand(argument, ctx, origin, font, false, measureOnly));
        bracket(QStringLiteral("]"));
        return box;
    }

    const int a = scaledSize(font, 50);
    const int b = scaledSize(font, 10);
    const int c = scaledSize(font, 12);
    const int d = scaledSize(font, 20);
    MLayoutBox box = content;
    // Each side takes a gap d, the stroke c, the foot a and another gap d. At a font pixel size of
    // 48 these are 4, 2, 10 and 4, so an argument 30 wide gives 30 + 2 * 20 = 70.
    box.grow(2 * (c + a + 2 * d), 2 * b, b);
    if (measureOnly)
        return box;

    const QPen previous = ctx->pen();
    ctx->setPen(strokePen(ctx, c, Qt::SquareCap));
    const int start = origin[0];
    const int y = origin[1];
    const int top = y + content.ascent() + b;
    const int bottom = y - b - content.descent();
    int x = start + c / 2 + d;
    // Goes down the bar and then along the foot towards the argument; the right side mirrors it
    // with x - a. No stroke is drawn at the top, which is what marks the floor form.
    drawPolyline(ctx, QPolygonF({QPointF(x, top), QPointF(x, bottom), QPointF(x + a, bottom)}));
    origin[0] = x + a + c / 2 + d;
    layoutOperand(argument, ctx, origin, font, false, false);
    x = origin[0] + a + c / 2 + d;
    drawPolyline(ctx, QPolygonF({QPointF(x, top), QPointF(x, bottom), QPointF(x - a, bottom)}));
    ctx->setPen(previous);
    origin[0] = start + box.width();
    return box;
}

// Uses the same parentheses rule as the base of a power, and draws the mark a tenth larger than
// the font.
MLayoutBox layoutFactorial(MExpression& e, MPaintContext* ctx, int* origin, const QFont& font, bool measureOnly)
{
    MExpression& argument = *operand(e, 0);
    MLayoutBox box = layoutOperand(argument, ctx, origin, font, argument.needsParenthesesAsBase(), measureOnly);
    box.joinHorizontallyInPlace(textRun(ctx, scaledFont(font, 11, 10), QStringLiteral("!"), origin, measureOnly));
    return box;
}

// Permutations and combinations differ only in the letter and a little spacing. Style 1 writes
// them like a function, C(n, r); otherwise small n and r stand lowered on either side of the
// letter.
MLayoutBox layoutSelections(MExpression& e, MPaintContext* ctx, int* origin, const QFont& font, bool measureOnly)
{
    MExpression& n = *operand(e, 0);
    MExpression& r = *operand(e, 1);
    const bool combinations = e.kind() == KindCombinations;
    const QString letter = combinations ? QStringLiteral("C") : QStringLiteral("P");
    const QFont italic = italicFont(font);

    if (MPreferences::global().combinatoricsStyle == 1) {
        MLayoutBox box = textRun(ctx, italic, letter, origin, measureOnly);
        const QString comma = QStringLiteral(", ");
        // The whole list "n, r" is measured before anything inside the parentheses is drawn, so
        // that both of them stretch to the taller operand.
        MLayoutBox inner = layoutOperand(n, ctx, origin, font, false, true);
        inner.joinHorizontallyInPlace(textRun(ctx, font, comma, origin, true));
        inner.joinHorizontallyInPlace(layoutOperand(r, ctx, origin, font, false, true));
        MLayoutBox piece;
        drawStretchedParenthesis(piece, ctx, origin, font, inner, true, measureOnly);
        box.joinHorizontallyInPlace(piece);
        box.joinHorizontallyInPlace(layoutOperand(n, ctx, origin, font, false, measureOnly));
        box.joinHorizontallyInPlace(textRun(ctx, font, comma, origin, measureOnly));
        box.joinHorizontallyInPlace(layoutOperand(r, ctx, origin, font, false, measureOnly));
        drawStretchedParenthesis(piece, ctx, origin, font, inner, false, measureOnly);
        box.joinHorizontallyInPlace(piece);
        return box;
    }

    const QFont small = scriptFont(font);
    const MLayoutBox nBox = layoutOperand(n, ctx, origin, small, false, true);
    const MLayoutBox rBox = layoutOperand(r, ctx, origin, small, false, true);
    const MLayoutBox letterBox = textRun(ctx, font, letter, origin, true);
    const int b = 3 * letterBox.descent() / 2;
    const int q = letterBox.descent() / 4;
    // A letter descent of 8 gives q = 2. With n 10, the letter 20 and r 9 wide, combinations
    // measure 10 + 20 + 9 + 2 + 2 = 43: the letter starts at 12 and r at 34. Permutations lack the
    // second q and measure 41.
    const int width = nBox.width() + letterBox.width() + rBox.width() + q + (combinations ? q : 0);
    // The tops of n and r lie b above the baseline, so only the rest of their height hangs below.
    // With b = 12, an operand 20 high gives a descent of 8.
    const int descent = std::max(nBox.height(), rBox.height()) - b;
    if (!measureOnly) {
        const int x = origin[0];
        const int y = origin[1];
        int at[2] = {x, y + b - nBox.ascent()};
        layoutOperand(n, ctx, at, small, false, false);
        // Drawing n has moved at[0] to its right end, so the letter and then r are placed from
        // there.
        int letterAt[2] = {at[0] + q, y};
        textRun(ctx, italic, letter, letterAt, false);
        at[0] = at[0] + q + letterBox.width() + (combinations ? q : 0);
        at[1] = y + b - rBox.ascent();
        layoutOperand(r, ctx, at, small, false, false);
        origin[0] = x + width;
    }
    return MLayoutBox(width, letterBox.ascent() + descent, descent);
}

// Operands each kind needs before it can be laid out.
int functionRequiredOperands(int kind)
{
    switch (kind) {
    case KindAbsoluteValue:
    case KindNorm:
    case KindGreatestInteger:
    case KindFactorial:
        return 1;
    case KindRoot:
    case KindLog:
    case KindPrimeDerivative:
    case KindPermutations:
    case KindCombinations:
        return 2;
    case KindLeibnizDerivative:
        return 3;
    default:
        // Limits and compositions fall through to 0 on purpose: the first reports missing operands
        // itself and the second skips them.
        return isDirectTrigKind(kind) || isInverseTrigKind(kind) ? 1 : 0;
    }
}

// The layout routines above dereference their operands without a test and rely on this check. A
// new kind that does the same needs its count in the table.
bool functionHasRequiredOperands(const MExpression& e)
{
    const int needed = functionRequiredOperands(e.kind());
    for (int i = 0; i < needed; ++i) {
        if (!operand(e, i))
            return false;
    }
    return true;
}

} // namespace

namespace layoutdetail {

// Writes the name, an optional raised exponent, a space and the argument. An inverse function is
// drawn as the direct name with a raised -1, and in that case a passed exponent is ignored.
MLayoutBox layoutTrigFunction(MExpression& e, MExpression* exponent, MPaintContext* ctx, int* origin,
                              const QFont& font, bool measureOnly, bool* handled)
{
    // Indexed by distance from KindSin, so the order has to match the six direct kinds.
    static const char* const names[] = {"sin", "cos", "tan", "sec", "csc", "cot"};
    const bool inverse = isInverseTrigKind(e.kind());
    const int nameKind = inverse ? e.inverseTrigKind() : e.kind();
    MExpression* argument = operand(e, 0);
    // The argument is tested here as well because layoutPower calls this without the operand check
    // of layoutFunctionNode. handled is only cleared, so the caller must have set it to true.
    if (!isDirectTrigKind(nameKind) || !argument) {
        *handled = false;
        return MLayoutBox();
    }
    QFont copy(font);
    MLayoutBox box = textRun(ctx, font, QLatin1String(names[nameKind - KindSin]), origin, measureOnly);
    if (inverse) {
        MExpression minusOne(-1);
        MExpression::appendSuperscript(minusOne, ctx, origin, &copy, box, false, measureOnly);
    } else if (exponent) {
        MExpression::appendSuperscript(*exponent, ctx, origin, &copy, box, false, measureOnly);
    }
    const int space = spaceWidth(ctx, font);
    if (!measureOnly)
        origin[0] += space;
    box.setWidth(box.width() + space);
    // Sums and products need parentheses to show how far the argument reaches, and a nested direct
    // function gets them too, as in sin (cos x).
    const bool parenthesize = isSumOrProduct(*argument) || isDirectTrigKind(argument->kind());
    box.joinHorizontallyInPlace(layoutOperand(*argument, ctx, origin, font, parenthesize, measureOnly));
    return box;
}

MLayoutBox layoutFunctionNode(MExpression& e, MPaintContext* ctx, int* origin, const QFont& font, bool measureOnly,
                              bool* handled)
{
    *handled = true;
    // Checked before dispatch, so nothing has been drawn when the caller replaces the node with
    // the illegal expression text.
    if (!functionHasRequiredOperands(e)) {
        *handled = false;
        return MLayoutBox();
    }
    const int kind = e.kind();
    if (isDirectTrigKind(kind) || isInverseTrigKind(kind))
        return layoutTrigFunction(e, nullptr, ctx, origin, font, measureOnly, handled);
    switch (kind) {
    case KindAbsoluteValue:
    case KindNorm:
        return layoutBars(e, ctx, origin, font, measureOnly);
    case KindRoot:
        return layoutRoot(e, ctx, origin, font, measureOnly);
    case KindLog:
        return layoutLog(e, ctx, origin, font, measureOnly);
    case KindLimit:
        return layoutLimit(e, ctx, origin, font, measureOnly);
    case KindComposition:
        return layoutComposition(e, ctx, origin, font, measureOnly);
    case KindPrimeDerivative:
        return layoutPrimeDerivative(e, ctx, origin, font, measureOnly);
    case KindLeibnizDerivative:
        return layoutLeibnizDerivative(e, ctx, origin, font, measureOnly);
    case KindGreatestInteger:
        return layoutGreatestInteger(e, ctx, origin, font, measureOnly);
    case KindFactorial:
        return layoutFactorial(e, ctx, origin, font, measureOnly);
    case KindPermutations:
    case KindCombinations:
        return layoutSelections(e, ctx, origin, font, measureOnly);
    default:
        *handled = false;
        return MLayoutBox();
    }
}

} // namespace layoutdetail
