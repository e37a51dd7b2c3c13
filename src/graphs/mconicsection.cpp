/*
 * Holds what the kinds of conic share: storage of the coefficients, exact building blocks for
 * their features, and the making of planes to draw them in. The features are built as expressions
 * from the coefficients, and valueOf turns them into doubles where a size or a comparison is
 * needed. The graph makers all end in makeGraph, which creates the plane and calls the addCurveTo
 * of the concrete kind. A kind that caches features must clear them after serialize has loaded new
 * coefficients.
 */
#include "mconicsection.h"

#include "carchive.h"
#include "geometryhelpers.h"
#include "mbinaryrelation.h"
#include "mexception.h"
#include "mgeometrygraph.h"
#include "mshape.h"
#include "roundingfunctions.h"

#include <cmath>

namespace {
constexpr std::int32_t conicArchiveVersion = 2;
constexpr int conicCurveColour = 0xFF0000;
constexpr int conicCurveWidth = 20;
} // namespace

MConicSection::MConicSection()
{
    resetCoefficients();
}

MConicSection::~MConicSection() = default;

void MConicSection::resetCoefficients()
{
    xSquaredCoefficient = MExpression(0);
    xCoefficient = MExpression(0);
    ySquaredCoefficient = MExpression(0);
    yCoefficient = MExpression(0);
    constantTerm = MExpression(0);
    sixthCoefficient = MExpression(0);
}

void MConicSection::serialize(CArchive& ar)
{
    // The loads below must keep the order of these stores, since nothing in the stream tells one
    // coefficient from another. A further coefficient needs a higher version and a version test on
    // loading.
    if (ar.isStoring()) {
        ar.writeInt32(conicArchiveVersion);
        MExpression::store(ar, xSquaredCoefficient);
        MExpression::store(ar, xCoefficient);
        MExpression::store(ar, ySquaredCoefficient);
        MExpression::store(ar, yCoefficient);
        MExpression::store(ar, constantTerm);
        MExpression::store(ar, sixthCoefficient);
        return;
    }
    const std::int32_t version = ar.readInt32();
    // The version is checked before a coefficient is read, so a newer layout is not taken for this
    // one.
    if (version > conicArchiveVersion)
        throwFutureVersionError();
    MExpression::load(ar, xSquaredCoefficient);
    MExpression::load(ar, xCoefficient);
    MExpression::load(ar, ySquaredCoefficient);
    MExpression::load(ar, yCoefficient);
    MExpression::load(ar, constantTerm);
    if (version >= 2)
        MExpression::load(ar, sixthCoefficient);
    else
        sixthCoefficient = MExpression(0);
}

// The output is written on failure too, so callers that ignore the result, such as keyTriple
// through coefficientValues, still read a defined number.
bool MConicSection::valueOf(const MExpression& e, double* value)
{
    double v = 0;
    if (!e.approximate(&v, 0, 0.0) || !std::isfinite(v)) {
        *value = 0;
        return false;
    }
    *value = v;
    return true;
}

bool MConicSection::coefficientValues(double* a, double* b, double* c, double* d, double* e) const
{
    bool ok = valueOf(xSquaredCoefficient, a);
    // The call stands before && so that it runs even after an earlier failure; the other way
    // round, the remaining outputs would stay unset.
    ok = valueOf(xCoefficient, b) && ok;
    ok = valueOf(ySquaredCoefficient, c) && ok;
    ok = valueOf(yCoefficient, d) && ok;
    ok = valueOf(constantTerm, e) && ok;
    return ok;
}

// Packs the coefficients into three rounded integers; one without a value counts as 0. For x² + y²
// − 4x + 6y − 3 = 0 the keys are −400 + 100000 = 99600, 600 + 100000 = 100600 and −3000. Different
// conics can share keys: a = 1, b = 0 and a = 0, b = 1000 both give key1 = 100000.
void MConicSection::keyTriple(int& key1, int& key2, int& key3)
{
    double a, b, c, d, e;
    coefficientValues(&a, &b, &c, &d, &e);
    key1 = roundToInt(b * 100 + a * 100000);
    key2 = roundToInt(d * 100 + c * 100000);
    key3 = roundToInt(e * 1000);
}

MGeometryGraph* MConicSection::makeSquareGraph(int n, double size)
{
    return makeGraph(-n, n, -n, n, size, size, 1, 1, 1, 1);
}

MGeometryGraph* MConicSection::makeGraph(int xmin, int xmax, int ymin, int ymax, double height, double width,
                                         int labelAxes, int drawGrid, int squareAspect, int labelScale)
{
    auto* graph = new MGeometryGraph(xmin, xmax, ymin, ymax, height, width, labelAxes, drawGrid, squareAspect,
                                     labelScale, CString(""), GraphUnitsPlain, GraphUnitsPlain, 0);
    // The plane is of no use without its curve, so it is deleted here and the caller gets null
    // with nothing to free.
    if (!addCurveTo(graph)) {
        delete graph;
        return nullptr;
    }
    return graph;
}

MGeometryGraph* MConicSection::makeWindowGraph(double xLow, double xHigh, double yLow, double yHigh, double size)
{
    // Infinities and NaN have no int, so they are turned away before the rounding.
    if (!std::isfinite(xLow) || !std::isfinite(xHigh) || !std::isfinite(yLow) || !std::isfinite(yHigh))
        return nullptr;
    // Low bounds round down and high bounds up, so the window never cuts into the requested range:
    // −3.5 to 3.5 becomes −4 to 4.
    int xmin = floorToInt(xLow);
    int xmax = ceilToInt(xHigh);
    int ymin = floorToInt(yLow);
    int ymax = ceilToInt(yHigh);
    equalizeAxisRanges(xmin, xmax, ymin, ymax);
    return makeGraph(xmin, xmax, ymin, ymax, size, size, 1, 1, 1, 1);
}

// The sign is moved into the sum: centre 3 gives (x + (−3))² and centre −2 gives (x + 2)². The
// negated centre is simplified first, so that the zero test and the sum use the short form.
MExpression MConicSection::shiftedSquare(const char* variable, const MExpression& centre)
{
    const MExpression v(variable);
    const MExpression s = simplified(MExpression::makeNegative(centre));
    if (MExpression::isEquivalent(s, MExpression(0)))
        return MExpression::makePower(v, MExpression(2));
    return MExpression::makePower(MExpression::makeSum(v, s), MExpression(2));
}

void MConicSection::applyCurveStyle(MGeometryElement* element)
{
    element->style().setColor(conicCurveColour, 255);
    element->style().setWidth(conicCurveWidth);
    if (auto* shape = dynamic_cast<MShape*>(element))
        shape->propagateStyle();
}

// The expression is taken by value because simplify changes it in place; the caller's coefficient
// or cache keeps its form.
MExpression MConicSection::simplified(MExpression e, int mode)
{
    e.simplify(mode);
    return e;
}

bool MConicSection::isZero(const MExpression& e)
{
    return MExpression::isEquivalent(e, MExpression(0));
}

bool MConicSection::isOne(const MExpression& e)
{
    return MExpression::isEquivalent(e, MExpression(1));
}

MEquation MConicSection::zeroEquation()
{
    return MEquation(MExpression(0), MExpression(0));
}

// The common numerator of both denominators. For 4x² + 9y² − 16x + 18y − 11 = 0 it is 2304 + 1296
// + 1584 = 5184.
MExpression MConicSection::discriminantN() const
{
    const MExpression& a = xSquaredCoefficient;
    const MExpression& b = xCoefficient;
    const MExpression& c = ySquaredCoefficient;
    const MExpression& d = yCoefficient;
    const MExpression& e = constantTerm;
    const MExpression first = MExpression::makeProduct(MExpression::makeProduct(b, b), c);
    const MExpression second = MExpression::makeProduct(MExpression::makeProduct(a, d), d);
    const MExpression third = MExpression::makeProduct(
        MExpression::makeProduct(MExpression::makeProduct(MExpression(4), a), c), e);
    return MExpression::makeSum(first, second).makeDifference(third);
}

// Dividing the completed squares by the right-hand side N/(4·A·C) leaves this under (x − h)². With
// N = 5184, A = 4 and C = 9 it is 5184/576 = 9. Neither A nor C may be 0.
MExpression MConicSection::rawXDenominator() const
{
    const MExpression& a = xSquaredCoefficient;
    const MExpression& c = ySquaredCoefficient;
    return MExpression::makeQuotient(
        discriminantN(),
        MExpression::makeProduct(MExpression::makeProduct(MExpression::makeProduct(MExpression(4), a), a), c));
}

// The same numbers give 5184/1296 = 4 under (y − k)².
MExpression MConicSection::rawYDenominator() const
{
    const MExpression& a = xSquaredCoefficient;
    const MExpression& c = ySquaredCoefficient;
    return MExpression::makeQuotient(
        discriminantN(),
        MExpression::makeProduct(MExpression::makeProduct(MExpression::makeProduct(MExpression(4), a), c), c));
}

// Both arguments must be nonzero. B = −16 with 4 and D = 18 with 9 give the centre (16/8, −18/18)
// = (2, −1).
MOrderedPair MConicSection::centreFrom(const MExpression& xSquare, const MExpression& ySquare) const
{
    const MExpression h = MExpression::makeQuotient(MExpression::makeNegative(xCoefficient),
                                                    MExpression::makeProduct(MExpression(2), xSquare));
    const MExpression k = MExpression::makeQuotient(MExpression::makeNegative(yCoefficient),
                                                    MExpression::makeProduct(MExpression(2), ySquare));
    return MOrderedPair(simplified(h), simplified(k));
}

MExpression MConicSection::squareRoot(const MExpression& e)
{
    MExpression root;
    MExpression::makeRoot(&root, MExpression(2), e);
    return simplified(root);
}
