/*
 * Holds an integral as up to four owned parts (integrand, variable, lower and upper bound), reads
 * it from text, compares it, writes it as text or markup, draws it and archives it. Each part may
 * be null; an integral counts as complete once integrand and variable are set, and the writing and
 * drawing methods test that before they dereference either. The text constructor searches for the
 * words that toPlainText writes, so those two belong together. Markup and layout share the rules
 * for parenthesizing a sum and for joining d with the variable. Layout measures the parts first,
 * sizes the sign from them, and then places or draws everything from left to right.
 */
#include "mintegral.h"

#include "boundlists.h"
#include "carchive.h"
#include "geometryhelpers.h"
#include "markuphelpers.h"
#include "mathfonts.h"
#include "mathglyphs.h"
#include "mexception.h"
#include "mexpression.h"
#include "mfancytext.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "mterm.h"
#include "mvariablelist.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"
#include "textfunctions.h"
#include "textruns.h"

#include <QFont>

#include <algorithm>
#include <memory>

VELTO_IMPLEMENT_SERIAL_FACTORY(MIntegral, "CObject", 1, &MIntegral::createObject)

namespace {

constexpr std::int32_t integralArchiveVersion = 1;
// Width of the content box the sign is first measured against.
constexpr int signContentWidth = 1977;
// The integral sign's glyph code.
constexpr int integralSignGlyph = 79;
// Used both to compute the slanted sign's box and to draw the sign; the two must agree or the
// bounds drift away from the glyph.
constexpr double signSlantDegrees = 12.0;

// The caller owns the result.
MExpression* principalVariableOf(const MExpression& f)
{
    auto* variable = new MExpression;
    f.principalVariable(variable, MVariablePower('x', 1));
    return variable;
}

MExpression* tidyExpression(const CString& text)
{
    auto* e = new MExpression(text.data());
    e->simplify(SIMPLIFY_TIDY);
    return e;
}

// Markup of a bound written with font size 0; empty for an absent bound.
CString boundMarkup(const MMathList* list, int notation)
{
    return list ? markupWithoutFontSize(*list, notation) : CString();
}

// Both absent, or both present and equal by the test.
template <class T, class Equal>
bool partsMatch(const T* a, const T* b, Equal equal)
{
    if (!a || !b)
        return !a && !b;
    return equal(*a, *b);
}

// Where onlyExpressionOf gives null for either list, the bounds count as different, even if the
// lists are identical. isEqual compares the whole lists instead.
bool sameSingleExpression(const MMathList& a, const MMathList& b)
{
    const MExpression* ea = onlyExpressionOf(&a);
    const MExpression* eb = onlyExpressionOf(&b);
    return ea && eb && ea->isSameTree(*eb);
}

// A sum needs parentheses in front of the differential: without them, dx would seem to belong to
// the last term alone.
bool isSumNode(const MExpression* e)
{
    return e->kind() == KindSum;
}

} // namespace

MIntegral::MIntegral() = default;

// The variable is found from the parameter f, not from m_integrand, so the result does not depend
// on the order in which the members are initialized.
MIntegral::MIntegral(const MExpression& f) : m_integrand(new MExpression(f)), m_variable(principalVariableOf(f)) {}

MIntegral::MIntegral(const MExpression& f, const MExpression& a, const MExpression& b)
    : m_integrand(new MExpression(f)), m_variable(principalVariableOf(f)), m_lowerBound(newListHolding(a)),
      m_upperBound(newListHolding(b))
{
}

MIntegral::MIntegral(const MExpression& f, const MExpression& x, const MExpression& a, const MExpression& b)
    : m_integrand(new MExpression(f)), m_variable(new MExpression(x)), m_lowerBound(newListHolding(a)),
      m_upperBound(newListHolding(b))
{
}

MIntegral::MIntegral(const char* text)
{
    // A null text is read as an empty one and leaves all four parts null.
    CString s(text ? text : "");
    s.trim(' ');
    // Undoes the outer brackets that toLinearText puts around its prose form. Both ends are
    // tested, so a text that starts with the keyword and ends in a bracketed bound keeps that last
    // bracket.
    if (s.startsWith("[") && s.endsWith("]")) {
        s = s.middle(1, s.length() - 2);
        s.trim(' ');
    }
    // One pass may leave double blanks behind (four become two), so it repeats until nothing is
    // replaced. The search for "respect to" below needs a single blank.
    while (s.replaceAll("  ", " ") > 0) {
    }
    if (!s.startsWith("integrate", false) && !s.startsWith("integral", false))
        return;

    CString integrand;
    CString variable;
    CString lower;
    CString upper;
    const bool hasIntegrand = bracketGroupTextAfter(s, "of", integrand);
    const bool hasVariable = bracketGroupTextAfter(s, "respect to", variable);
    const bool hasLower = bracketGroupTextAfter(s, "from", lower);
    // The "to" of "respect to" must not be taken for the upper bound's.
    CString masked(s);
    // Without the mask, "with respect to [x]" and no upper bound would give x as the upper bound.
    // The replacement has the same ten characters, so the rest of the text keeps its position.
    masked.replaceAllIgnoringCase("respect to", "####### ##");
    const bool hasUpper = bracketGroupTextAfter(masked, "to", upper);

    // Without an integrand nothing is kept, even if a variable or bounds were found.
    if (!hasIntegrand)
        return;
    m_integrand = tidyExpression(integrand);
    // The integrand must be set first, because a missing variable is taken from it. This is what
    // lets the text writers leave an obvious variable out.
    m_variable = hasVariable ? tidyExpression(variable) : principalVariableOf(*m_integrand);
    // The bounds are independent of each other; an integral may have just one.
    if (hasLower)
        m_lowerBound = newListFromMarkedText(lower);
    if (hasUpper)
        m_upperBound = newListFromMarkedText(upper);
}

MIntegral::MIntegral(const MIntegral& other)
    : CObject(), MPrintable(), m_integrand(copyOrNull(other.m_integrand)), m_variable(copyOrNull(other.m_variable)),
      m_lowerBound(copyOrNull(other.m_lowerBound)), m_upperBound(copyOrNull(other.m_upperBound))
{
}

MIntegral::~MIntegral()
{
    clear();
}

MIntegral& MIntegral::operator=(const MIntegral& other)
{
    // Without this test, clear() would delete the very parts about to be copied.
    if (this == &other)
        return *this;
    // clear() also nulls the pointers, so if a copy below throws, the destructor does not delete
    // the old parts a second time.
    clear();
    m_integrand = copyOrNull(other.m_integrand);
    m_variable = copyOrNull(other.m_variable);
    m_lowerBound = copyOrNull(other.m_lowerBound);
    m_upperBound = copyOrNull(other.m_upperBound);
    return *this;
}

CObject* MIntegral::createObject()
{
    return new MIntegral;
}

// Takes ownership of both pointers; the bounds stay as they are. Passing the current integrand or
// variable again in its own place keeps it alive. Do not swap the two roles or pass one object for
// both, since each old part is deleted on its own and clear() deletes both members. A null leaves
// the integral incomplete.
void MIntegral::setIntegrandAndVariable(MExpression* f, MExpression* x)
{
    if (f != m_integrand)
        delete m_integrand;
    if (x != m_variable)
        delete m_variable;
    m_integrand = f;
    m_variable = x;
}

// The destructor, assignment and loading all rely on this. The pointers are nulled because the
// object lives on in the last two cases, with some parts possibly staying absent.
void MIntegral::clear()
{
    delete m_integrand;
    delete m_variable;
    delete m_lowerBound;
    delete m_upperBound;
    m_integrand = nullptr;
    m_variable = nullptr;
    m_lowerBound = nullptr;
    m_upperBound = nullptr;
}

// Queries ------------------------------------------------------------------------------------------

bool MIntegral::isComplete() const
{
    return m_integrand && m_variable;
}

bool MIntegral::isWellFormed() const
{
    // isComplete must come first, as the tests after it dereference both parts. Absent bounds are
    // fine; a present one must have no ill-formed item.
    if (!isComplete() || !m_integrand->isWellFormed() || !m_variable->isWellFormed())
        return false;
    if (m_lowerBound && m_lowerBound->hasIllFormedItem())
        return false;
    return !(m_upperBound && m_upperBound->hasIllFormedItem());
}

bool MIntegral::isEqual(const MIntegral& other) const
{
    // Every part, complete or not, must be absent on both sides or present and equal on both, so
    // that an integral equals itself whether or not it is complete.
    if (isComplete() != other.isComplete())
        return false;
    const auto equivalent = [](const MExpression& a, const MExpression& b) { return MExpression::isEquivalent(a, b); };
    const auto equalLists = [](const MMathList& a, const MMathList& b) { return a.isEqual(b); };
    return partsMatch(m_integrand, other.m_integrand, equivalent) && partsMatch(m_variable, other.m_variable, equivalent)
           && partsMatch(m_lowerBound, other.m_lowerBound, equalLists)
           && partsMatch(m_upperBound, other.m_upperBound, equalLists);
}

bool MIntegral::isSameTree(const MIntegral& other) const
{
    if (isComplete() != other.isComplete())
        return false;
    const auto sameTree = [](const MExpression& a, const MExpression& b) { return a.isSameTree(b); };
    return partsMatch(m_integrand, other.m_integrand, sameTree) && partsMatch(m_variable, other.m_variable, sameTree)
           && partsMatch(m_lowerBound, other.m_lowerBound, sameSingleExpression)
           && partsMatch(m_upperBound, other.m_upperBound, sameSingleExpression);
}

bool MIntegral::containsKindOrVariable(int code) const
{
    return (m_integrand && m_integrand->containsKindOrVariable(code))
           || (m_variable && m_variable->containsKindOrVariable(code))
           || (m_lowerBound && m_lowerBound->containsKindOrVariable(code))
           || (m_upperBound && m_upperBound->containsKindOrVariable(code));
}

bool MIntegral::largestMagnitude(double* out) const
{
    bool found = false;
    double largest = 0.0;
    const auto take = [&](bool ok, double value) {
        if (!ok)
            return false;
        largest = found ? std::max(largest, value) : value;
        found = true;
        return true;
    };
    double value = 0.0;
    if (m_integrand && !take(m_integrand->largestMagnitude(&value), value))
        return false;
    if (m_lowerBound && !take(m_lowerBound->largestMagnitude(&value), value))
        return false;
    if (m_upperBound && !take(m_upperBound->largestMagnitude(&value), value))
        return false;
    // Having no part to measure also counts as failure. The caller may pass null for out, and a
    // failed call leaves it unwritten.
    if (found && out)
        *out = largest;
    return found;
}

std::uint32_t MIntegral::hashCode() const
{
    const std::uint32_t integrand = m_integrand ? m_integrand->hashCode() : 0u;
    const std::uint32_t variable = m_variable ? m_variable->hashCode() : 0u;
    const std::uint32_t lower = m_lowerBound ? std::uint32_t(m_lowerBound->hash()) : 0u;
    const std::uint32_t upper = m_upperBound ? std::uint32_t(m_upperBound->hash()) : 0u;
    // Part hashes of 2, 3, 4 and 5 give 20000 + 300 + 40 + 5 = 20345. Absent parts count as 0, and
    // larger sums wrap around, which is well defined for unsigned values.
    return integrand * 10000u + variable * 100u + lower * 10u + upper;
}

void MIntegral::clearCachedSizes()
{
    if (m_integrand)
        m_integrand->clearCachedSizes();
    if (m_variable)
        m_variable->clearCachedSizes();
    if (m_lowerBound)
        m_lowerBound->clearCachedSizes(1);
    if (m_upperBound)
        m_upperBound->clearCachedSizes(1);
}

// Tells the text writers whether the variable can be left out, to be found again from the
// integrand. If onlyVariableFactor finds no sole variable, or it is not the one integrated over,
// the variable has to be written.
bool MIntegral::hasImplicitVariable() const
{
    if (!isComplete())
        return false;
    MVariablePower sole;
    if (!m_integrand->onlyVariableFactor(sole, true, true, false))
        return false;
    MTerm term(sole);
    term.normalize();
    return MExpression::isEquivalent(*m_variable, MExpression(term));
}

namespace {

// d times the variable as one expression when the variable is a plain letter; false otherwise.
bool singleDifferential(const MExpression& variable, MExpression& out)
{
    // On false, out is left untouched and the callers write d and the variable as two separate
    // pieces.
    if (!variable.isSingleVariable(false, true))
        return false;
    // Simplifying merges the product into one expression, so dx is laid out and written as a unit.
    out = MExpression::makeProduct(MExpression(MTerm('d', 1)), variable);
    out.simplify(SIMPLIFY_STANDARD);
    return true;
}

} // namespace

// Texts --------------------------------------------------------------------------------------------

CString MIntegral::toPlainText() const
{
    if (!isComplete())
        return CString("Invalid integral (AM77)");
    CString text("Integral of ");
    // The wording from here on is what the text constructor looks for: "of", "respect to", "from"
    // and "to", with the bounds in square brackets. Changing a word on one side breaks reading
    // back.
    text += m_integrand->toLinearText(true);
    if (!hasImplicitVariable()) {
        text += " with respect to ";
        text += m_variable->toLinearText(true);
    }
    if (m_lowerBound) {
        text += " from [";
        text += m_lowerBound->toMarkedText();
        text += "]";
    }
    if (m_upperBound) {
        text += " to [";
        text += m_upperBound->toMarkedText();
        text += "]";
    }
    return text;
}

CString MIntegral::toLinearText() const
{
    if (isComplete()) {
        const MExpression* lower = onlyExpressionOf(m_lowerBound);
        const MExpression* upper = onlyExpressionOf(m_upperBound);
        const bool noBounds = !m_lowerBound && !m_upperBound;
        // The short form has no way to show a single bound or one that is not a single expression;
        // those cases fall through to the prose form. Passing this test with bounds present also
        // guarantees that lower and upper are not null below.
        if (noBounds || (lower && upper)) {
            CString text("integral(");
            text += m_integrand->toLinearText(false);
            if (!hasImplicitVariable()) {
                text += ", ";
                text += m_variable->toLinearText(false);
            }
            // The result is integral(f), integral(f, x), integral(f, a, b) or integral(f, x, a,
            // b), depending on which parts had to be written.
            if (!noBounds) {
                text += ", ";
                text += lower->toLinearText(false);
                text += ", ";
                text += upper->toLinearText(false);
            }
            text += ")";
            return text;
        }
    }
    // The outer brackets set the prose off from surrounding text. An incomplete integral ends up
    // here too and shows its error message in brackets.
    CString text("[");
    text += toPlainText();
    text += "]";
    return text;
}

CString MIntegral::markup(int notation)
{
    if (!isComplete())
        return CString();
    const CString integrand = m_integrand->toMarkup(notation, isSumNode(m_integrand));
    CString lower = boundMarkup(m_lowerBound, notation);
    CString upper = boundMarkup(m_upperBound, notation);
    CString text;
    if (notation == NotationTeX) {
        // TeX attaches only the next token to _ or ^, so a bound of 10 needs braces: \int_10 would
        // lower the 1 alone. An empty bound gets no mark at all.
        if (!lower.isEmpty())
            lower = CString("_") + (isSingleTeXOperand(lower) ? lower : CString("{") + lower + "}");
        if (!upper.isEmpty())
            upper = CString("^") + (isSingleTeXOperand(upper) ? upper : CString("{") + upper + "}");
        // The \, is a thin space that separates the integrand from the differential.
        text = joinNotationText(notation, CString("\\int") + lower + upper, integrand + "\\,");
    } else {
        // AsciiMath groups with parentheses and does not show them around a subscript or
        // superscript.
        if (!lower.isEmpty())
            lower = CString("_") + (isSingleAsciiMathOperand(lower, false, false) ? lower : CString("(") + lower + ")");
        if (!upper.isEmpty())
            upper = CString("^") + (isSingleAsciiMathOperand(upper, false, false) ? upper : CString("(") + upper + ")");
        text = joinNotationText(notation, CString("int"), lower, upper, integrand, CString("\\ "));
    }
    MExpression differential;
    if (singleDifferential(*m_variable, differential))
        return joinNotationText(notation, text, differential.toMarkup(notation));
    return joinNotationText(notation, text, CString("d"), m_variable->toMarkup(notation));
}

bool MIntegral::supportsNotation(int notation)
{
    if (!isWellFormed() || !m_integrand->supportsNotation(notation) || !m_variable->supportsNotation(notation))
        return false;
    // Bounds are tried in TeX when the shorter notation is asked for. A bound with empty markup
    // makes the notation unsupported, because markup() would drop it silently and change the
    // meaning of the integral.
    const int code = notation == NotationShorter ? NotationTeX : notation;
    for (const MMathList* bound : {m_lowerBound, m_upperBound}) {
        if (bound && boundMarkup(bound, code).isEmpty())
            return false;
    }
    return true;
}

QList<MPrintable*> MIntegral::childPrintables()
{
    // The pointers still belong to the integral and its lists, and die with clear() or an
    // assignment. A bound list contributes its children, not itself.
    QList<MPrintable*> children;
    if (!isComplete())
        return children;
    children << m_integrand << m_variable;
    if (m_lowerBound)
        children += m_lowerBound->childPrintables();
    if (m_upperBound)
        children += m_upperBound->childPrintables();
    return children;
}

// Measuring and drawing ------------------------------------------------------------------------

MLayoutBox* MIntegral::layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly)
{
    if (!isComplete())
        return drawInvalidObjectText(out, ctx, origin, *font, CString("Invalid Integral (XN2)"), measureOnly);

    // Needed at the end for the total width, and to put the origin back after measuring.
    const int saved[2] = {origin[0], origin[1]};
    const bool hasBound = m_lowerBound || m_upperBound;
    const QFont boundFont = hasBound ? scaledFont(*font, 25, 36) : QFont();
    if (hasBound) {
        // Multiplying first matters in integers: 240 * 25 / 36 is 166, while 25 / 36 alone would
        // be 0. The size is stored in the lists themselves, so it must be set before they are
        // measured below.
        const int boundSize = fontPixelSize(*font) * 25 / 36;
        if (m_lowerBound)
            m_lowerBound->setFontSize(boundSize);
        if (m_upperBound)
            m_upperBound->setFontSize(boundSize);
    }

    // Parts
    const bool parenthesize = isSumNode(m_integrand);
    // The parts are measured first even when drawing, since the sign comes before the integrand
    // but takes its height from it. These calls pass the real origin and count on measuring to
    // leave it in place.
    MLayoutBox integrandBox;
    m_integrand->layout(&integrandBox, ctx, origin, font, parenthesize, false, false, true, false);
    const int space = spaceWidth(ctx, *font);

    MExpression differential;
    const bool oneDifferential = singleDifferential(*m_variable, differential);
    MExpression letterD(MTerm('d', 1));
    MLayoutBox differentialBox;
    if (oneDifferential) {
        differential.layout(&differentialBox, ctx, origin, font, false, false, false, true, false);
    } else {
        MLayoutBox dBox;
        MLayoutBox variableBox;
        letterD.layout(&dBox, ctx, origin, font, false, false, false, true, false);
        m_variable->layout(&variableBox, ctx, origin, font, false, false, false, true, false);
        differentialBox = dBox.joinHorizontally(variableBox);
    }

    MLayoutBox lowerBox;
    MLayoutBox upperBox;
    MLayoutBox xBox;
    if (m_lowerBound)
        lowerBox = m_lowerBound->paint(ctx, origin, 1);
    if (m_upperBound)
        upperBox = m_upperBound->paint(ctx, origin, 1);
    // A plain x in the bounds' font serves as the yardstick for how far the bounds overlap the
    // sign's foot and head.
    if (hasBound) {
        QFont xFont(boundFont);
        MExpression("x").layout(&xBox, ctx, origin, &xFont, false, false, false, true, false);
    }
    // The height of 1/x, enlarged by a tenth, is the least the sign is measured against, so a low
    // integrand such as x does not get a stunted sign.
    MLayoutBox quotientBox;
    MExpression quotient = MExpression::makeQuotient(MExpression(1), MExpression("x"));
    quotient.layout(&quotientBox, ctx, origin, font, false, false, false, true, false);
    quotientBox.grow(0, quotientBox.height() / 10, quotientBox.descent() / 10);

    // The upright sign, measured against the taller of 1/x and the integrand
    const int below = std::max(quotientBox.descent(), integrandBox.descent());
    // Ascent and descent are chosen separately and may come from different boxes: ascents 200 and
    // 150 with descents 80 and 100 give below = 100 and height = 300.
    const int height = std::max(quotientBox.ascent(), integrandBox.ascent()) + below;
    const MLayoutBox content(signContentWidth, height, below);
    const QFont signFont = scaledFont(symbolFontCopy(*font, QFont::StyleNormal), 29, 12);
    const QString sign = mathGlyph(integralSignGlyph);
    MLayoutBox upright;
    // Measured only, without slant, even when drawing; the real sign is drawn further down once
    // its slanted box is known.
    drawStretchedGlyph(upright, ctx, signFont, sign, origin, content, false, true, 5, 0.0);

    // The slanted sign's box
    const int w = upright.width();
    const int h = upright.height();
    // Three corners of the upright box are turned about the fourth, which stays at (0, 0). Their
    // extremes give the box around the slanted sign; an upright sign of 100 by 400 needs about 181
    // by 412.
    const MPoint centre(0, 0);
    const MPoint p1 = rotatePointAbout(MPoint(w, 0), centre, -signSlantDegrees);
    const MPoint p2 = rotatePointAbout(MPoint(0, -h), centre, -signSlantDegrees);
    const MPoint p3 = rotatePointAbout(MPoint(w, -h), centre, -signSlantDegrees);
    const int slantedWidth = roundToInt(p1.x - p2.x);
    const int slantedHeight = roundToInt(-p3.y);
    // Shares the extra height equally above and below the content. With height 300, below 100 and
    // a slanted height of 412, the descent is 56 + 100 = 156, which leaves 256 above the baseline
    // instead of 200.
    const int slantedDescent = (slantedHeight - height) / 2 + below;
    const MLayoutBox drawingBox(slantedWidth, multiplyDivideRounded(slantedHeight, 104, 100), slantedDescent);

    // Sign
    const int inset = (slantedWidth - w) / 2;
    // The sign gets its own origin, moved right by the inset and down by a fortieth of its height,
    // so that drawing it does not disturb the shared origin.
    int signOrigin[2] = {origin[0] + inset, origin[1] - slantedHeight / 40};
    MLayoutBox signBox;
    drawStretchedGlyph(signBox, ctx, signFont, sign, signOrigin, drawingBox, false, measureOnly, 5, signSlantDegrees);
    origin[0] += signBox.width() + inset;
    // Both are absolute heights that grow upwards. The bounds below push them outwards, and the
    // final box is made from them.
    int top = origin[1] + slantedHeight - slantedDescent;
    int bottom = origin[1] - slantedDescent;
    origin[0] += space / 4;
    const int x1 = origin[0];
    int end = x1;

    // Bounds at the sign's foot and head
    if (m_lowerBound) {
        // The lower bound starts further left because the slanted sign's foot recedes: by 72 for a
        // slanted width of 181. Its top lies one x ascent above the foot whatever its own height,
        // so a tall bound grows downwards, away from the integrand.
        int at[2] = {x1 - 4 * slantedWidth / 10, origin[1] - slantedDescent + xBox.ascent() - lowerBox.ascent()};
        bottom = std::min(bottom, at[1] - lowerBox.descent());
        end = std::max(end, at[0] + lowerBox.width());
        if (!measureOnly)
            m_lowerBound->paint(ctx, at, 0);
    }
    if (m_upperBound) {
        // The mirror case: the bound's lower edge lies one x ascent below the sign's head, so a
        // tall bound grows upwards.
        int at[2] = {x1, origin[1] + (slantedHeight - slantedDescent) - xBox.ascent() + upperBox.descent()};
        top = std::max(top, at[1] + upperBox.ascent());
        end = std::max(end, x1 + upperBox.width());
        if (!measureOnly)
            m_upperBound->paint(ctx, at, 0);
    }

    // Integrand and differential
    origin[0] = end;
    m_integrand->layout(&integrandBox, ctx, origin, font, parenthesize, false, false, measureOnly, false);
    // Drawing moves the origin past what was drawn, measuring does not, so the width is added by
    // hand here and after each piece below. Both passes then arrive at the same total width.
    if (measureOnly)
        origin[0] += integrandBox.width();
    origin[0] += space;
    if (oneDifferential) {
        differential.layout(&differentialBox, ctx, origin, font, false, false, false, measureOnly, false);
        if (measureOnly)
            origin[0] += differentialBox.width();
    } else {
        MLayoutBox part;
        letterD.layout(&part, ctx, origin, font, false, false, false, measureOnly, false);
        if (measureOnly)
            origin[0] += part.width();
        m_variable->layout(&part, ctx, origin, font, false, false, false, measureOnly, false);
        if (measureOnly)
            origin[0] += part.width();
    }

    *out = MLayoutBox(origin[0] - saved[0], top - bottom, origin[1] - bottom);
    // Measuring leaves no trace on the origin; after drawing it stays at the right end, where the
    // caller continues.
    if (measureOnly) {
        origin[0] = saved[0];
        origin[1] = saved[1];
    }
    return out;
}

MLayoutBox MIntegral::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    MLayoutBox box;
    // Works on a copy, because layout takes a pointer to a modifiable font and the default font is
    // shared.
    QFont font(*defaultMathFont());
    layout(&box, ctx, origin, &font, measureOnly != 0);
    return box;
}

// Archive ------------------------------------------------------------------------------------------

void MIntegral::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(integralArchiveVersion);
        // A 1 or 0 in front of each part tells the reader whether it follows, so an incomplete
        // integral survives storing and loading. Parts and flags must keep this order.
        ar.writeInt32(m_integrand ? 1 : 0);
        if (m_integrand)
            MExpression::store(ar, *m_integrand);
        ar.writeInt32(m_variable ? 1 : 0);
        if (m_variable)
            MExpression::store(ar, *m_variable);
        ar.writeInt32(m_lowerBound ? 1 : 0);
        if (m_lowerBound)
            m_lowerBound->serialize(ar);
        ar.writeInt32(m_upperBound ? 1 : 0);
        if (m_upperBound)
            m_upperBound->serialize(ar);
        return;
    }
    // Checked before clear(), so a record from a newer version is refused while the current parts
    // are still in place.
    if (ar.readInt32() > integralArchiveVersion)
        throwFutureVersionError();
    clear();
    if (ar.readInt32() != 0) {
        // The new part is stored in the member before it is filled, so if loading throws, the
        // destructor still frees it. The other parts below follow the same pattern.
        m_integrand = new MExpression;
        MExpression::load(ar, *m_integrand);
    }
    if (ar.readInt32() != 0) {
        m_variable = new MExpression;
        MExpression::load(ar, *m_variable);
    }
    if (ar.readInt32() != 0) {
        m_lowerBound = new MMathList;
        m_lowerBound->serialize(ar);
    }
    if (ar.readInt32() != 0) {
        m_upperBound = new MMathList;
        m_upperBound->serialize(ar);
    }
}
