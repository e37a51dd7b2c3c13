/*
 * Represents a line as integers A, B and C in A·x + B·y = C, builds it from slopes, points or
 * fractions, and turns it into equations, graphs, random systems and archive records. Constructors
 * that take expressions go through setFromExpressions, which clears denominators and then calls
 * normalize. A vertical line has no legal slope, so the code tests isLegal on a slope before using
 * it and otherwise works with x = constant. The random generators retry a bounded number of times
 * and hand back an empty line or false when no draw fits. An inequality adds a relation that
 * refers to the stored coefficients.
 */
#include "mlinearequation.h"

#include "carchive.h"
#include "mexception.h"
#include "mgeometrygraph.h"
#include "morderedpair.h"
#include "numberfunctions.h"
#include "randomexpressions.h"
#include "randomfunctions.h"

#include <cmath>
#include <cstdlib>
#include <utility>

VELTO_IMPLEMENT_SERIAL(MLinearEquation, "CObject", 1)
VELTO_IMPLEMENT_SERIAL(MLinearInequality, "MLinearEquation", 1)

namespace {

// Written ahead of the fields; serialize refuses a larger number when reading. The inequality has
// its own number because its record follows a complete line record.
constexpr std::int32_t linearEquationArchiveVersion = 1;
constexpr std::int32_t linearInequalityArchiveVersion = 1;

// Bounds of the random retries; each is far beyond what a draw that can succeed needs.
constexpr int maxLinePointDraws = 1000;
constexpr int maxSystemPasses = 10000;
constexpr int maxDistractorPasses = 10000;

// Takes its argument by value because simplify works in place; the caller's expression stays as it
// was.
MExpression linearSimplified(MExpression e, int mode = SIMPLIFY_STANDARD)
{
    e.simplify(mode);
    return e;
}

MExpression linearRandomInteger(int range, bool notZero = false)
{
    MExpression out;
    randomNumberExpression(out, -range, range, RandomInteger, notZero);
    return out;
}

MOrderedPair linearPair(int x, int y)
{
    return MOrderedPair(MExpression(x), MExpression(y));
}

// The line's angle with the x axis in whole degrees, truncated toward zero.
int linearAngleDegrees(const MLinearEquation& line)
{
    // Tested before the division below, which needs a nonzero B.
    if (line.b() == 0)
        return 90;
    if (line.a() == 0)
        return 0;
    // The slope is −A/B, so the result lies between −89 and 89: slope 2 gives 63 and slope −2
    // gives −63.
    return int(std::atan(-double(line.a()) / double(line.b())) * 180.0 / 3.141592653589793);
}

// (x, y) satisfies A·x + B·y = C exactly.
bool linearPointOnLine(const MLinearEquation& line, const MOrderedPair& point)
{
    int x = 0;
    int y = 0;
    // A point with a coordinate that is not an integer counts as off the line; randomSystem passes
    // integer points only.
    if (!point.x().integerValue(&x) || !point.y().integerValue(&y))
        return false;
    // Computed in 64 bits because the product of two int values can overflow an int.
    return std::int64_t(line.a()) * x + std::int64_t(line.b()) * y == std::int64_t(line.c());
}

} // namespace

// Construction

MLinearEquation::MLinearEquation(int a, int b, int c, int normalizeFlag) : m_a(a), m_b(b), m_c(c)
{
    // Without the flag the coefficients stay exactly as given, common factors and negative A
    // included.
    if (normalizeFlag)
        normalize();
}

MLinearEquation::MLinearEquation(const MExpression& a, const MExpression& b, const MExpression& c)
{
    setFromExpressions(a, b, c);
}

// Rewrites y = m·x + b as −m·x + y = b. Slope 2/3 with intercept 1 gives −2/3, 1, 1, then −2, 3, 3
// and finally 2x − 3y = −3. An illegal slope gives the y axis, x = 0, and the intercept is
// ignored.
MLinearEquation::MLinearEquation(const MExpression& slope, const MExpression& intercept)
{
    const MExpression m = linearSimplified(slope);
    if (m.isLegal())
        setFromExpressions(MExpression::makeNegative(m), MExpression(1), intercept);
    else
        setFromExpressions(MExpression(1), MExpression(0), MExpression(0));
}

// Takes the slope from the two points and the constant from y1 − m·x1: (1, 2) and (3, 6) give m =
// 2 and constant 0, stored as 2x − y = 0. Equal x coordinates make the quotient illegal, which
// leads to x = x1.
MLinearEquation::MLinearEquation(const MOrderedPair& p1, const MOrderedPair& p2)
{
    const MExpression m =
        linearSimplified(MExpression::makeQuotient(p2.y().makeDifference(p1.y()), p2.x().makeDifference(p1.x())));
    if (m.isLegal())
        setFromExpressions(MExpression::makeNegative(m), MExpression(1),
                           p1.y().makeDifference(MExpression::makeProduct(m, p1.x())));
    else
        setFromExpressions(MExpression(1), MExpression(0), p1.x());
}

// The same arithmetic with a given slope. An illegal slope means the vertical line through the
// point, so the slope of an existing vertical line can be passed in to get its parallel.
MLinearEquation::MLinearEquation(const MOrderedPair& point, const MExpression& slope)
{
    const MExpression m = linearSimplified(slope);
    if (m.isLegal())
        setFromExpressions(MExpression::makeNegative(m), MExpression(1),
                           point.y().makeDifference(MExpression::makeProduct(m, point.x())));
    else
        setFromExpressions(MExpression(1), MExpression(0), point.x());
}

// Scales three rational values to integers and stores them normalized. Returns false, with the old
// coefficients untouched, when a value contains a variable or a radical or does not become an
// integer.
bool MLinearEquation::setFromExpressions(const MExpression& a, const MExpression& b, const MExpression& c)
{
    MExpression parts[3] = {a, b, c};
    for (const MExpression& part : parts) {
        if (part.variableCount(false, true) > 0 || !part.isFreeOfRadicals(true))
            return false;
    }
    // The product of all denominators is a common multiple, though not always the least one. For
    // 1/2, 1/4 and 1 it is 8, which gives 4, 2, 8; normalize then reduces these to 2, 1, 4.
    MExpression d(1);
    for (MExpression& part : parts) {
        part.simplify(SIMPLIFY_STANDARD);
        MExpression denominator;
        if (part.kind() == KindQuotient && part.denominatorInto(&denominator))
            d.multiplyBy(denominator);
    }
    d.simplify(SIMPLIFY_STANDARD);
    int values[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        parts[i].multiplyBy(d);
        parts[i].simplify(SIMPLIFY_STANDARD);
        if (!parts[i].integerValue(&values[i]))
            return false;
    }
    // Assigned only after all three conversions succeeded, so a failure cannot leave a mix of old
    // and new coefficients.
    m_a = values[0];
    m_b = values[1];
    m_c = values[2];
    normalize();
    return true;
}

// Divides out the common factor and makes A nonnegative, so that 4x + 6y = 10 becomes 2x + 3y = 5.
// B may stay negative, which MLinearInequality::slopeInterceptForm has to allow for.
void MLinearEquation::normalize()
{
    int g = 0;
    if (m_a == 0 && m_c == 0)
        g = m_b;
    else if (m_b == 0 && m_c == 0)
        g = m_a;
    else if (m_a == 0)
        g = greatestCommonDivisor(m_b, m_c);
    else if (m_b == 0)
        g = greatestCommonDivisor(m_a, m_c);
    else if (m_c == 0)
        g = greatestCommonDivisor(m_a, m_b);
    else
        g = greatestCommonDivisor(m_a, greatestCommonDivisor(m_b, m_c));
    // Also skips the division when all three coefficients are zero, since g is then 0.
    if (g > 1) {
        m_a /= g;
        m_b /= g;
        m_c /= g;
    }
    // Negating all three keeps the same line: −1, 2, 3 becomes 1, −2, −3.
    if (m_a < 0) {
        m_a = -m_a;
        m_b = -m_b;
        m_c = -m_c;
    }
}

// Leaves 0 = 0, which describes no line; randomSystem uses it to clear its results before drawing.
void MLinearEquation::setZero()
{
    m_a = m_b = m_c = 0;
}

// Each pointer may be null when that coefficient is not wanted.
void MLinearEquation::coefficients(int* a, int* b, int* c) const
{
    if (a)
        *a = m_a;
    if (b)
        *b = m_b;
    if (c)
        *c = m_c;
}

// For B = 0 this is a quotient over zero, so callers must test isLegal before using it.
MExpression MLinearEquation::slope() const
{
    return linearSimplified(MExpression::makeQuotient(MExpression(-m_a), MExpression(m_b)));
}

MExpression MLinearEquation::yIntercept() const
{
    return linearSimplified(MExpression::makeQuotient(MExpression(m_c), MExpression(m_b)));
}

// Forms

MEquation MLinearEquation::slopeInterceptForm(const MExpression* xReplacement) const
{
    // The replacement stands in for x in every form returned below, the vertical one included; y
    // is fixed.
    const MExpression x = xReplacement ? *xReplacement : MExpression("x");
    const MExpression y("y");
    const MExpression m = slope();
    const MExpression b = yIntercept();
    if (m.isLegal()) {
        if (MExpression::isEquivalent(m, MExpression::zero))
            return MEquation(y, b);
        if (MExpression::isEquivalent(b, MExpression::zero))
            return MEquation(y, MExpression::makeProduct(m, x));
        return MEquation(y, MExpression::makeSum(MExpression::makeProduct(m, x), b));
    }
    // Vertical line, B = 0: 2x = 6 gives x = 3.
    return MEquation(x, linearSimplified(MExpression::makeQuotient(MExpression(m_c), MExpression(m_a))));
}

// Writes y − y1 = m·(x − x1) for the given point without checking that the point is on the line.
// For 2x − y = 0 and (1, 2) the result is y − 2 = 2·(x − 1).
MEquation MLinearEquation::pointSlopeForm(const MOrderedPair& point) const
{
    const MExpression x("x");
    const MExpression y("y");
    const MExpression m = slope();
    if (m.isLegal() && MExpression::isEquivalent(m, MExpression::zero))
        return MEquation(linearSimplified(y.makeDifference(point.y()), SIMPLIFY_DIVIDED_OUT), MExpression(0));
    if (m.isLegal()) {
        const MExpression left = linearSimplified(y.makeDifference(point.y()), SIMPLIFY_DIVIDED_OUT);
        MExpression right = linearSimplified(x.makeDifference(point.x()), SIMPLIFY_DIVIDED_OUT);
        // The slope is multiplied in after the difference was simplified, and nothing simplifies
        // the product again, so the right side stays factored. A slope of 1 is left out.
        if (!MExpression::isEquivalent(m, MExpression::one))
            right = MExpression::makeProduct(m, right);
        return MEquation(left, right);
    }
    return MEquation(MExpression(0), linearSimplified(x.makeDifference(point.x()), SIMPLIFY_DIVIDED_OUT));
}

MEquation MLinearEquation::standardForm() const
{
    const MExpression ax = MExpression::makeProduct(MExpression(m_a), MExpression("x"));
    const MExpression by = MExpression::makeProduct(MExpression(m_b), MExpression("y"));
    const MExpression left = linearSimplified(MExpression::makeSum(ax, by));
    return MEquation(left, MExpression(m_c));
}

// Builds an equivalent equation in a random arrangement. The terms of A·x + B·y − C = 0 are scaled
// together, shuffled and dealt to the two sides. From 2x + 3y = 6, dividing by 2 and moving all
// but the x term gives x = −3/2·y + 3.
MEquation MLinearEquation::scrambledForm() const
{
    MExpression t[3] = {MExpression::makeProduct(MExpression(m_a), MExpression("x")),
                        MExpression::makeProduct(MExpression(m_b), MExpression("y")), MExpression(-m_c)};
    if (chance(40)) {
        for (MExpression& term : t)
            term = MExpression::makeNegative(term);
    }
    // The coefficients are tried in the order A, B, C, each with its own 7 percent chance; a zero
    // coefficient is passed over, and 0 means no division.
    const int divisor = chance(7) && m_a != 0 ? m_a : chance(7) && m_b != 0 ? m_b : chance(7) && m_c != 0 ? m_c : 0;
    if (divisor != 0) {
        for (MExpression& term : t)
            term.divideBy(MExpression(divisor));
    }
    if (chance(20)) {
        MExpression factor;
        randomNumberExpression(factor, 2, 3, RandomInteger);
        for (MExpression& term : t)
            term.multiplyBy(factor);
    }
    for (MExpression& term : t)
        term.simplify(SIMPLIFY_STANDARD);
    // Must run before the shuffle, while the x and y terms are still at indexes 0 and 1.
    t[0].pullCoefficientsOutOfQuotients(0);
    t[1].pullCoefficientsOutOfQuotients(0);

    // Two swaps, the first over all three places and the second over the last two, can reach all
    // six orders.
    int k = randomInt(0, 2);
    if (k != 0)
        std::swap(t[0], t[k]);
    k = randomInt(1, 2);
    if (k == 2)
        std::swap(t[1], t[2]);

    MExpression left(0);
    MExpression right(0);
    // A term keeps its sign on the left and changes it on the right, which preserves equality. If
    // all terms land on one side, the other stays 0.
    if (chance(50))
        right = MExpression::makeNegative(t[0]);
    else
        left = t[0];
    for (int i = 1; i < 3; ++i) {
        if (chance(50))
            right.subtract(t[i]);
        else
            left.add(t[i]);
    }
    left.simplify(SIMPLIFY_DIVIDED_OUT);
    right.simplify(SIMPLIFY_DIVIDED_OUT);
    left.pullCoefficientsOutOfQuotients(0);
    right.pullCoefficientsOutOfQuotients(0);
    return MEquation(left, right);
}

// Alters the coefficients by sign changes, swaps or random values and returns a normalized line.
// Unrestricted mode draws every change independently; restricted mode picks from a few set
// combinations. An empty line comes back if no pass gives a usable result.
MLinearEquation MLinearEquation::makeDistractor(int restricted) const
{
    bool swapAB = false, negA = false, negB = false, negC = false, swapAC = false, swapBC = false, randomC = false,
         randomA = false;
    for (int pass = 0; pass < maxDistractorPasses; ++pass) {
        if (!restricted) {
            swapAB = chance(20);
            negA = chance(50);
            negB = chance(50);
            negC = chance(50);
            swapAC = chance(10);
            swapBC = chance(10);
            randomC = chance(30);
            randomA = chance(30);
        } else {
            // In this mode flags are only set, so those from a pass that failed below carry over
            // to the next.
            if ((m_a == 0 || m_b == 0) && chance(50))
                swapAB = true;
            if (chance(30)) {
                randomA = true;
            } else if (chance(47)) {
                // Reverses the slope and keeps the y intercept: 2x + 3y = 6, with slope −2/3 and
                // intercept 2, becomes 2x − 3y = −6, with slope 2/3 and intercept 2.
                negB = true;
                negC = true;
            } else if (chance(80)) {
                // Exchanges slope and y intercept: 2x + 3y = 6 becomes −6x + 3y = −2, with slope 2
                // and intercept −2/3.
                negA = true;
                swapAC = true;
                negC = true;
            }
        }
        if (!(swapAB || negA || negB || negC || swapAC || swapBC || randomC || randomA))
            continue;
        int a = negA ? -m_a : m_a;
        const int b = negB ? -m_b : m_b;
        int c = negC ? -m_c : m_c;
        // A multiple of B keeps the y intercept C/B whole, provided no swap follows.
        if (randomC)
            c = randomInt(-5, 5) * b;
        if (randomA)
            a = randomInt(-5, 5, true);
        const int p = swapAB ? b : a;
        const int q = swapAB ? a : b;
        int newA = swapAC ? c : p;
        int newC = swapAC ? p : c;
        int newB = q;
        if (swapBC)
            std::swap(newB, newC);
        // With both variable coefficients zero there is no line, so another pass is made.
        if (newA == 0 && newB == 0)
            continue;
        return MLinearEquation(newA, newB, newC, 1);
    }
    return MLinearEquation();
}

// Random lines and systems

MLinearEquation MLinearEquation::randomLine(MOrderedPair* first, MOrderedPair* second, int percentSpecial,
                                            int firstOnYAxis, int range)
{
    // Special lines are vertical or horizontal, with even odds; ordinary lines are neither. Both
    // points are handed back along with the line.
    const bool special = chance(percentSpecial);
    MExpression y1 = linearRandomInteger(range);
    *first = firstOnYAxis ? MOrderedPair(MExpression(0), y1) : MOrderedPair(linearRandomInteger(range), y1);
    bool drawn = false;
    if (special && chance(50)) {
        // Vertical.
        if (firstOnYAxis)
            *first = MOrderedPair(linearRandomInteger(range), linearRandomInteger(range));
        // The first point was redrawn if it was on the y axis, since a vertical line through it
        // would be the axis itself. Now only y must differ.
        for (int i = 0; i < maxLinePointDraws && !drawn; ++i) {
            *second = MOrderedPair(first->x(), linearRandomInteger(range));
            drawn = !MExpression::isEquivalent(second->y(), first->y());
        }
    } else if (special) {
        // Horizontal.
        for (int i = 0; i < maxLinePointDraws && !drawn; ++i) {
            *second = MOrderedPair(linearRandomInteger(range), first->y());
            drawn = !MExpression::isEquivalent(second->x(), first->x());
        }
    } else {
        for (int i = 0; i < maxLinePointDraws && !drawn; ++i) {
            *second = MOrderedPair(linearRandomInteger(range), linearRandomInteger(range));
            // Requiring both coordinates to differ rules out vertical and horizontal lines.
            drawn = !MExpression::isEquivalent(second->x(), first->x())
                    && !MExpression::isEquivalent(second->y(), first->y());
        }
    }
    // Reached when the range offers no different value, as with a range of 0.
    if (!drawn)
        return MLinearEquation();
    return MLinearEquation(*first, *second);
}

MLinearEquation MLinearEquation::randomLine(int percentSpecial, int firstOnYAxis, int range)
{
    MOrderedPair first;
    MOrderedPair second;
    return randomLine(&first, &second, percentSpecial, firstOnYAxis, range);
}

bool MLinearEquation::randomSystem(MLinearEquation* first, MLinearEquation* second, int* outcome,
                                   MOrderedPair* solution, int percentParallel, int percentSameLine,
                                   int percentSpecial, int pointsOnYAxis, int range, int minAngle)
{
    first->setZero();
    second->setZero();
    *outcome = LinearSystemFailed;
    // Nonzero values from −n to n: none for n < 1.
    const int n = range - 1;
    // The points stay one short of range so that the special points x0 + 1 and y0 + 1 below still
    // lie within it.
    if (n < 1)
        return false;
    const int y0 = randomInt(-n, n, true);
    MExpression x0Expression;
    // With the other points on the y axis, x0 must not be 0, or both lines would coincide with
    // that axis.
    randomNumberExpression(x0Expression, -n, n, RandomInteger, pointsOnYAxis != 0);
    int x0 = 0;
    x0Expression.integerValue(&x0);
    *solution = linearPair(x0, y0);
    // Both choices are made once, before the retries, so rejected passes do not shift their odds.
    // Parallel wins if both are drawn.
    const bool parallel = chance(percentParallel);
    const bool same = chance(percentSameLine);

    for (int pass = 0; pass < maxSystemPasses; ++pass) {
        const int w = randomInt(-n, n, true);
        MOrderedPair p;
        MOrderedPair q;
        if (pointsOnYAxis) {
            p = linearPair(0, w);
            q = linearPair(0, randomInt(-n, n, true));
        } else {
            const int u = randomInt(-n, n, true);
            const int u2 = randomInt(-n, n, true);
            const int v = randomInt(-n, n, true);
            p = linearPair(u, w);
            q = linearPair(u2, v);
        }
        // Different y values keep both points apart from the solution and the lines from being
        // horizontal. With range 2 and points on the y axis, both would have to be −y0, so no pass
        // succeeds.
        if (p.isEqual(q) || MExpression::isEquivalent(p.y(), solution->y())
            || MExpression::isEquivalent(q.y(), solution->y()))
            continue;
        // Replaces one point so that its line through the solution is vertical, via (x0, y0 + 1),
        // or horizontal, via (x0 + 1, y0).
        if (chance(percentSpecial) && !parallel && !same) {
            MOrderedPair& changed = chance(50) ? p : q;
            changed = chance(50) ? linearPair(x0, y0 + 1) : linearPair(x0 + 1, y0);
        }
        const MLinearEquation line1(p, *solution);
        if (parallel) {
            // Q on the first line would make both lines the same.
            if (linearPointOnLine(line1, q))
                continue;
            *first = line1;
            *second = MLinearEquation(q, line1.slope());
            *outcome = LinearSystemParallel;
            return true;
        }
        if (same) {
            *first = line1;
            *second = line1;
            *outcome = LinearSystemSameLine;
            return true;
        }
        const MLinearEquation line2(q, *solution);
        // Folds the difference into 0 to 90 degrees: slopes 2 and −2 give 63 and −63, a difference
        // of 126, hence 54.
        int d = std::abs(linearAngleDegrees(line1) - linearAngleDegrees(line2));
        if (d > 90)
            d = 180 - d;
        // Coinciding lines have d = 0, so a minAngle of at least 1 is what keeps them from being
        // reported as having one solution.
        if (d >= minAngle) {
            *first = line1;
            *second = line2;
            *outcome = LinearSystemOneSolution;
            return true;
        }
    }
    // Both lines are still zero and the outcome still says failed, but *solution keeps the point
    // that was drawn.
    return false;
}

// Special slopes are 1/0, for a vertical line, or 0. Callers must therefore expect an illegal
// value, as the slope constructors above do.
MExpression randomSlope(int percentSpecial)
{
    MExpression slope;
    if (chance(percentSpecial)) {
        slope = chance(50) ? MExpression::makeQuotient(MExpression(1), MExpression(0)) : MExpression(0);
    } else {
        MExpression n;
        MExpression d;
        randomNumberExpression(n, -5, 5, RandomInteger, true);
        randomNumberExpression(d, -5, 5, RandomInteger, true);
        slope = MExpression::makeQuotient(n, d);
    }
    slope.simplify(SIMPLIFY_STANDARD);
    return slope;
}

MGeometryGraph* MLinearEquation::graphOfLine(double pixelHeight, double pixelWidth, int colour, int xmin, int xmax,
                                             int ymin, int ymax, int flag1, int flag2, int flag3, int flag4,
                                             const CString& name) const
{
    // Returned as a raw pointer, so the caller takes over the graph.
    auto* graph = new MGeometryGraph(xmin, xmax, ymin, ymax, pixelHeight, pixelWidth, flag1, flag2, flag3, flag4, name,
                                     GraphUnitsPlain, GraphUnitsPlain, 0);
    // No line shape may come back; the graph is then returned without it. Tick labels can be moved
    // only once the line is plotted.
    if (MShape* line = graph->plotLinearEquation(this, 0xAA0000, 0.01, nullptr)) {
        line->setColorDeep(colour, nullptr, 1);
        graph->moveTickLabelsOffLineArt(*line);
    }
    return graph;
}

void MLinearEquation::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(linearEquationArchiveVersion);
        ar.writeInt32(m_a);
        ar.writeInt32(m_b);
        ar.writeInt32(m_c);
        return;
    }
    // Checked before any coefficient is read, so a record from a newer layout is not misread.
    // Values are taken as stored, without normalizing.
    if (ar.readInt32() > linearEquationArchiveVersion)
        throwFutureVersionError();
    m_a = ar.readInt32();
    m_b = ar.readInt32();
    m_c = ar.readInt32();
}

// Inequalities

MLinearInequality::MLinearInequality(const MLinearEquation& line, int relation)
    : MLinearEquation(line), m_relation(relation)
{
}

MLinearInequality::MLinearInequality(int percentSpecial, int firstOnYAxis, int range)
    : MLinearEquation(randomLine(percentSpecial, firstOnYAxis, range)), m_relation(randomInequalityRelation())
{
}

MInequality MLinearInequality::slopeInterceptForm() const
{
    const MEquation form = MLinearEquation::slopeInterceptForm(nullptr);
    int relation = m_relation;
    // Solving for y divides by B, and a negative divisor reverses the relation: x − 2y < 4 becomes
    // y > 1/2·x − 2. With B = 0 the division is by A, which normalize keeps nonnegative, so
    // nothing is reversed.
    if (m_b < 0) {
        switch (m_relation) {
        case RELATION_LESS:
            relation = RELATION_GREATER;
            break;
        case RELATION_GREATER:
            relation = RELATION_LESS;
            break;
        case RELATION_LESS_EQUAL:
            relation = RELATION_GREATER_EQUAL;
            break;
        case RELATION_GREATER_EQUAL:
            relation = RELATION_LESS_EQUAL;
            break;
        default:
            relation = RELATION_INVALID;
            break;
        }
    }
    return MInequality(form.left(), relation, form.right());
}

// The sides match the stored coefficients, so the relation is used unchanged. Normalizing an
// inequality whose A is negative would flip the signs without reversing m_relation.
MInequality MLinearInequality::standardForm() const
{
    const MEquation form = MLinearEquation::standardForm();
    return MInequality(form.left(), m_relation, form.right());
}

void MLinearInequality::serialize(CArchive& ar)
{
    // The line's record comes first in both directions; changing this order would make existing
    // archives unreadable.
    MLinearEquation::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(linearInequalityArchiveVersion);
        ar.writeInt32(m_relation);
        return;
    }
    if (ar.readInt32() > linearInequalityArchiveVersion)
        throwFutureVersionError();
    m_relation = ar.readInt32();
}
