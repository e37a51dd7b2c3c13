/*
 * Represents a point by two expressions, compares, hashes, prints, draws and archives it, and
 * derives nearby or altered points from it. Equality and shifts work on the expressions
 * themselves, while placing the point in a quadrant and sizing the random lattice use approximate
 * doubles. The random methods repeat their draws until the point differs, but within fixed bounds,
 * so they end even when no different point turns up. Storing and loading both take x before y, and
 * that order has to stay the same on both sides.
 */
#include "morderedpair.h"

#include "carchive.h"
#include "markuphelpers.h"
#include "mathfonts.h"
#include "mexception.h"
#include "mnumber.h"
#include "mpoint.h"
#include "numberfunctions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"
#include "textruns.h"

#include <QFont>
#include <QString>

#include <algorithm>
#include <cmath>

VELTO_IMPLEMENT_SERIAL_FACTORY(MOrderedPair, "CObject", 1, MOrderedPair::createObject)

namespace {

// serialize() writes this number first and refuses to load a larger one.
constexpr std::int32_t orderedpairArchiveVersion = 1;

// Retry bounds of the random operations; either is far beyond what a normal draw needs.
constexpr int maxNearbyDraws = 1000;
constexpr int maxPerturbPasses = 1000;

// The coordinate with offset added, simplified.
MExpression offsetCoordinate(const MExpression& coordinate, const MExpression& step, int multiple)
{
    // The sum is built from expressions, not doubles, so an exact step stays exact: coordinate 2,
    // step 1/2 and multiple -3 give 1/2.
    MExpression result = MExpression::makeSum(coordinate, MExpression::makeProduct(step, MExpression(multiple)));
    result.simplify(SIMPLIFY_STANDARD);
    return result;
}

} // namespace

MOrderedPair::MOrderedPair() = default;

// Only the coordinates are copied; both bases are constructed afresh.
MOrderedPair::MOrderedPair(const MOrderedPair& other) : CObject(), MPrintable(), m_x(other.m_x), m_y(other.m_y) {}

MOrderedPair::MOrderedPair(const MExpression& x, const MExpression& y) : m_x(x), m_y(y) {}

MOrderedPair::MOrderedPair(const MPoint& point) : m_x(MNumber(point.x)), m_y(MNumber(point.y)) {}

// Members go in reverse order: y, then x.
MOrderedPair::~MOrderedPair() = default;

MOrderedPair& MOrderedPair::operator=(const MOrderedPair& other)
{
    if (this == &other)
        return *this;
    MExpression::assign(m_x, other.m_x);
    MExpression::assign(m_y, other.m_y);
    return *this;
}

CObject* MOrderedPair::createObject()
{
    return new MOrderedPair;
}

bool MOrderedPair::isEqual(const MOrderedPair& other) const
{
    return MExpression::isEquivalent(m_x, other.m_x) && MExpression::isEquivalent(m_y, other.m_y);
}

std::uint32_t MOrderedPair::hash() const
{
    // The factor makes the order count: coordinate hashes 3 and 4 give 19, but 4 and 3 give 23.
    return m_x.hashCode() * 5u + m_y.hashCode();
}

bool MOrderedPair::containsKindOrVariable(int code) const
{
    return m_x.containsKindOrVariable(code) || m_y.containsKindOrVariable(code);
}

bool MOrderedPair::isMalformed() const
{
    return !m_x.isWellFormed() || !m_y.isWellFormed();
}

bool MOrderedPair::largestMagnitude(double* out) const
{
    double a = 0.0;
    double b = 0.0;
    // Both coordinates must succeed before out is written, so a failure leaves it unchanged. A
    // null out just asks whether the magnitudes exist.
    if (!m_x.largestMagnitude(&a) || !m_y.largestMagnitude(&b))
        return false;
    if (out)
        *out = std::max(a, b);
    return true;
}

void MOrderedPair::clearCachedSizes()
{
    m_x.clearCachedSizes();
    m_y.clearCachedSizes();
}

// Texts

CString MOrderedPair::toPlainText() const
{
    // As in the tuple, the text comes from copies, which keeps the stored coordinates unaltered.
    MExpression x(m_x);
    MExpression y(m_y);
    return "(" + x.toPlainText() + ", " + y.toPlainText() + ")";
}

CString MOrderedPair::toLinearText() const
{
    return "[(" + m_x.toLinearText(false, 0) + ", " + m_y.toLinearText(false, 0) + ")]";
}

CString MOrderedPair::markup(int notation)
{
    const CString inner = joinNotationText(notation, m_x.markup(notation), CString(","), m_y.markup(notation));
    // One coordinate that is not flat is enough for stretching parentheses; AsciiMath gets the
    // plain ones regardless.
    if (notation == NotationAsciiMath || (m_x.isFlat() && m_y.isFlat()))
        return joinNotationText(notation, CString("("), inner, CString(")"));
    return joinNotationText(notation, CString("\\left("), inner, CString("\\right)"));
}

bool MOrderedPair::supportsNotation(int notation)
{
    return m_x.supportsNotation(notation) && m_y.supportsNotation(notation);
}

QList<MPrintable*> MOrderedPair::childPrintables()
{
    // These point at the pair's own members, so they are valid only while the pair lives and must
    // not be deleted.
    return {&m_x, &m_y};
}

// Wrong answers

CString MOrderedPair::locationWord() const
{
    double x = 0.0;
    double y = 0.0;
    if (!m_x.approximate(&x, 0, 0.0) || !m_y.approximate(&y, 0, 0.0))
        return CString();
    // Closeness to 0 is settled before the signs, so a value that nearlyEqual() takes for 0 puts
    // the point on an axis and not in a quadrant. A zero x means the y-axis: (0, 5) gives
    // "y-axis".
    const bool xZero = nearlyEqual(x, 0.0, 4);
    const bool yZero = nearlyEqual(y, 0.0, 4);
    if (xZero && yZero)
        return "origin";
    if (xZero)
        return "y-axis";
    if (yZero)
        return "x-axis";
    if (x > 0 && y > 0)
        return "I";
    if (x < 0 && y > 0)
        return "II";
    if (x < 0 && y < 0)
        return "III";
    if (x > 0 && y < 0)
        return "IV";
    // Reached when a coordinate is neither above nor below 0 in comparison, as with NaN.
    return CString();
}

MOrderedPair MOrderedPair::randomNearbyPoint(double maxDistance, MExpression step) const
{
    double s = 1.0;
    // A step without a numeric value counts as 1 for the distance only; the offsets below still
    // use the step itself.
    if (!step.approximate(&s, 0, 0.0))
        s = 1.0;
    // Replacing a zero step by 1 avoids dividing by 0 in the next line.
    s = nearlyEqual(s, 0.0, 4) ? 1.0 : std::fabs(s);
    // The number of steps allowed each way, at least 1 so that the point can move at all. Distance
    // 6 with step 2 gives 3. The limit holds for each coordinate separately, so a diagonal move of
    // 3 steps in both goes farther than 6.
    const int d = std::max(1, roundToInt(std::fabs(maxDistance) / s));

    int i = 0;
    int j = 0;
    // The draw is repeated only while both offsets are 0; a move along one coordinate alone is
    // accepted.
    for (int tries = 0; tries < maxNearbyDraws && i == 0 && j == 0; ++tries) {
        i = randomInt(-d, d);
        j = randomInt(-d, d);
    }
    // Only an exhausted bound leaves both 0: the result is then this point.
    return MOrderedPair(offsetCoordinate(m_x, step, i), offsetCoordinate(m_y, step, j));
}

bool MOrderedPair::perturb(int range)
{
    // All changes are made on copies, so the members stay as they were unless a pass succeeds. The
    // copies are not reset between passes, so changes can add up.
    MExpression x(m_x);
    MExpression y(m_y);
    const MExpression zero(0);
    // A pass may undo itself (a negated coordinate shifted back to its value), so the passes go on
    // until the point really differs.
    for (int pass = 0; pass < maxPerturbPasses; ++pass) {
        // Swapping equivalent coordinates would change nothing and is left out. chance() stands
        // first, so it is drawn in every pass whatever the coordinates are.
        if (chance(25) && !MExpression::isEquivalent(x, y)) {
            const MExpression saved(x);
            x = y;
            y = saved;
        }
        // Zero is left out because its negative is zero again.
        if (chance(20) && !MExpression::isEquivalent(x, zero)) {
            x = MExpression::makeNegative(x);
            x.simplify(SIMPLIFY_STANDARD);
        }
        if (chance(20) && !MExpression::isEquivalent(y, zero)) {
            y = MExpression::makeNegative(y);
            y.simplify(SIMPLIFY_STANDARD);
        }
        if (chance(15)) {
            x.add(MExpression(randomInt(-range, range, true)));
            x.simplify(SIMPLIFY_STANDARD);
        }
        if (chance(15)) {
            y.add(MExpression(randomInt(-range, range, true)));
            y.simplify(SIMPLIFY_STANDARD);
        }
        // The comparison is with the stored point, not with the previous pass. If 3 is negated to
        // -3 and then shifted by 6, it is 3 again, and with y unchanged another pass follows.
        if (!MExpression::isEquivalent(x, m_x) || !MExpression::isEquivalent(y, m_y)) {
            m_x = x;
            m_y = y;
            return true;
        }
    }
    return false;
}

// Drawing

MLayoutBox MOrderedPair::layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly)
{
    // Unlike in the tuple, the coordinates and the comma follow the given font, not just the
    // parentheses. The parts are joined from left to right, and the captures by reference tie the
    // lambda to this call.
    auto row = [&](bool measuring) {
        MLayoutBox box;
        m_x.layout(&box, ctx, origin, font, false, false, false, measuring, false);
        MLayoutBox part;
        drawTextRun(part, ctx, *font, QStringLiteral(", "), origin, measuring);
        box.joinHorizontallyInPlace(part);
        m_y.layout(&part, ctx, origin, font, false, false, false, measuring, false);
        box.joinHorizontallyInPlace(part);
        return box;
    };

    const MLayoutBox box = drawParenthesizedRow(ctx, origin, *font, measureOnly, row);
    if (out)
        *out = box;
    return box;
}

MLayoutBox MOrderedPair::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    // layout() takes a modifiable font, so a local copy is passed and not the shared default.
    QFont font(*defaultMathFont());
    return layout(nullptr, ctx, origin, &font, measureOnly != 0);
}

// Archive

void MOrderedPair::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(orderedpairArchiveVersion);
        MExpression::store(ar, m_x);
        MExpression::store(ar, m_y);
        return;
    }
    // A version that is too new is refused before either coordinate is overwritten.
    if (ar.readInt32() > orderedpairArchiveVersion)
        throwFutureVersionError();
    MExpression::load(ar, m_x);
    MExpression::load(ar, m_y);
}

bool containsDuplicatePairs(const MOrderedPair* pairs, int count)
{
    // A null array counts as having no duplicates; otherwise it must hold at least count entries.
    if (!pairs)
        return false;
    for (int i = 0; i < count; ++i) {
        // Starting at i + 1 compares each pair of entries once and no entry with itself: 4 points
        // need at most 6 comparisons. A count of 0 or 1 gives false.
        for (int j = i + 1; j < count; ++j) {
            if (pairs[i].isEqual(pairs[j]))
                return true;
        }
    }
    return false;
}
