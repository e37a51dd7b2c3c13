/*
 * Builds the four-sided polygons, stores them, marks them up and picks random measures for them.
 * The constructors with measures append vertices in a fixed order, and the side and vertex numbers
 * used by the MPolygon marking methods further down rest on that order: in a trapezoid sides 2 and
 * 4 are parallel, in a parallelogram also 1 and 3. Storing runs from the derived class to its
 * base, with a version number in front of each level. makeRandomRhombus ties the parts together:
 * it picks measures, builds the vertices and returns the first figure that passes the limits.
 */
#include "mquadrilaterals.h"

#include "carchive.h"
#include "mexception.h"
#include "mlinesegment.h"
#include "numberfunctions.h"
#include "randomfunctions.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Several of these default constructors are private, so the lambdas compile only because the
// macros give them access to the class. A loaded figure starts without vertices and gets them from
// serialize().
VELTO_IMPLEMENT_SERIAL_FACTORY(MRectangle, "MPolygon", 1, []() -> CObject* { return new MRectangle; })
VELTO_IMPLEMENT_SERIAL_FACTORY(MSquare, "MRectangle", 1, []() -> CObject* { return new MSquare; })
VELTO_IMPLEMENT_SERIAL_FACTORY(MTrapezoid, "MPolygon", 1, []() -> CObject* { return new MTrapezoid; })
VELTO_IMPLEMENT_SERIAL_FACTORY(MParallelogram, "MPolygon", 1, []() -> CObject* { return new MParallelogram; })
VELTO_IMPLEMENT_SERIAL_FACTORY(MRhombus, "MParallelogram", 1, []() -> CObject* { return new MRhombus; })
VELTO_IMPLEMENT_SERIAL_FACTORY(MQuadrilateral, "MPolygon", 1, []() -> CObject* { return new MQuadrilateral; })
VELTO_IMPLEMENT_SERIAL_FACTORY(MKite, "MPolygon", 1, []() -> CObject* { return new MKite; })

namespace {

// Shared by all seven classes, so raising it changes the number stored for each of them. A square
// or a rhombus stores it twice, once for itself and once for its direct base.
constexpr std::int32_t quadrilateralsArchiveVersion = 1;

// Tries of the random measures and of the random rhombus before giving up.
constexpr int measureTries = 10000;
constexpr int rhombusTries = 2000;

// The own version of a quadrilateral class, written before (or read and checked before) its base's
// part.
void serializeVersion(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(quadrilateralsArchiveVersion);
        return;
    }
    // Only a greater number is refused; an equal or lower one passes and the base's part is read
    // next.
    if (ar.readInt32() > quadrilateralsArchiveVersion)
        throwFutureVersionError();
}

bool isRightCorner(double degrees)
{
    // The angle comes out of floating-point work and may miss 90 by a tiny amount, so an exact
    // comparison would not do.
    return nearlyEqual(degrees, 90, 4);
}

// The four vertices of the parallelogram with base along the x axis and the side leaving (0, 0)
// at angle degrees.
void addParallelogramVertices(MPolygon& polygon, double base, double angle, double side)
{
    // With base 100, angle 60 and side 50, s is about (25, 43.3) and the vertices are (0, 0), (25,
    // 43.3), (125, 43.3), (100, 0). Side 1 is thus the slanting one and side 2 has the length of
    // the base.
    const MPoint s = MPoint() + MVector(angle) * side;
    polygon.addVertex(MPoint(0, 0));
    polygon.addVertex(s);
    polygon.addVertex(s + MVector(base, 0));
    polygon.addVertex(MPoint(base, 0));
}

} // namespace

// Rectangle

MRectangle::MRectangle(const CString& name) : MPolygon(name) {}

// With positive lengths the vertices run clockwise, which is the order MPyramid takes its base in.
// Side 1 is the left side here, whereas the form with four coordinates starts along y1.
MRectangle::MRectangle(double height, double width, const CString& name) : MPolygon(name)
{
    addVertex(MPoint(0, 0));
    addVertex(MPoint(0, height));
    addVertex(MPoint(width, height));
    addVertex(MPoint(width, 0));
}

MRectangle::MRectangle(double x1, double x2, double y1, double y2, const CString& name) : MPolygon(name)
{
    addVertex(MPoint(x1, y1));
    addVertex(MPoint(x2, y1));
    addVertex(MPoint(x2, y2));
    addVertex(MPoint(x1, y2));
}

// The class comes from the constructor and the content from the other shape, whose corners are not
// tested here.
MRectangle::MRectangle(const MShape& other) : MPolygon()
{
    assign(other);
}

MRectangle::MRectangle(const MRectangle& other) : MPolygon()
{
    assign(other);
}

MRectangle& MRectangle::operator=(const MShape& other)
{
    MPolygon::operator=(other);
    return *this;
}

MRectangle& MRectangle::operator=(const MRectangle& other)
{
    MPolygon::operator=(other);
    return *this;
}

MRectangle::~MRectangle() = default;

void MRectangle::serialize(CArchive& ar)
{
    serializeVersion(ar);
    MPolygon::serialize(ar);
}

// Square

MSquare::MSquare() = default;

MSquare::MSquare(double side, const CString& name) : MRectangle(side, side, name) {}

MSquare::MSquare(const MSquare& other) : MRectangle()
{
    assign(other);
}

MSquare& MSquare::operator=(const MSquare& other)
{
    MRectangle::operator=(other);
    return *this;
}

MSquare::~MSquare() = default;

void MSquare::serialize(CArchive& ar)
{
    serializeVersion(ar);
    MRectangle::serialize(ar);
}

// Trapezoid

MTrapezoid::MTrapezoid() = default;

// With height 3 and leg 5 the ratio is 0.6, the angle about 36.87 degrees and p = (4, 3). With
// height 6 and leg 5 the ratio is held at 1, so p = (0, 5) and the figure is only as high as its
// leg. A leg of 0 skips the division and puts p on the first vertex. Without the int, this form
// and the angle form would have the same parameter types.
MTrapezoid::MTrapezoid(double bottom, double height, double leg, double top, int /*tag*/, const CString& name)
    : MPolygon(name)
{
    // A height above the leg has no arcsine; the leg then stands upright.
    const double ratio = leg != 0 ? std::clamp(height / leg, -1.0, 1.0) : 1.0;
    const double angle = std::asin(ratio) * 180 / std::numbers::pi;
    const MPoint p = MPoint() + MVector(angle) * leg;
    addVertex(MPoint(0, 0));
    addVertex(p);
    addVertex(p + MVector(top, 0));
    addVertex(MPoint(bottom, 0));
}

MTrapezoid::MTrapezoid(double bottom, double angle, double leg, double top, const CString& name) : MPolygon(name)
{
    const MPoint p = MPoint() + MVector(angle) * leg;
    addVertex(MPoint(0, 0));
    addVertex(p);
    addVertex(p + MVector(top, 0));
    addVertex(MPoint(bottom, 0));
}

MTrapezoid::MTrapezoid(const MShape& other) : MPolygon()
{
    assign(other);
}

MTrapezoid::MTrapezoid(const MTrapezoid& other) : MPolygon()
{
    assign(other);
}

MTrapezoid& MTrapezoid::operator=(const MShape& other)
{
    MPolygon::operator=(other);
    return *this;
}

MTrapezoid& MTrapezoid::operator=(const MTrapezoid& other)
{
    MPolygon::operator=(other);
    return *this;
}

MTrapezoid::~MTrapezoid() = default;

void MTrapezoid::serialize(CArchive& ar)
{
    serializeVersion(ar);
    MPolygon::serialize(ar);
}

// Parallelogram

MParallelogram::MParallelogram(const CString& name) : MPolygon(name) {}

MParallelogram::MParallelogram(double base, double angle, double side, const CString& name) : MPolygon(name)
{
    addParallelogramVertices(*this, base, angle, side);
}

MParallelogram::MParallelogram(const MShape& other) : MPolygon()
{
    assign(other);
}

MParallelogram::MParallelogram(const MParallelogram& other) : MPolygon()
{
    assign(other);
}

MParallelogram& MParallelogram::operator=(const MShape& other)
{
    MPolygon::operator=(other);
    return *this;
}

MParallelogram& MParallelogram::operator=(const MParallelogram& other)
{
    MPolygon::operator=(other);
    return *this;
}

MParallelogram::~MParallelogram() = default;

void MParallelogram::serialize(CArchive& ar)
{
    serializeVersion(ar);
    MPolygon::serialize(ar);
}

// Rhombus

MRhombus::MRhombus() = default;

MRhombus::MRhombus(const MShape& other) : MParallelogram()
{
    assign(other);
}

MRhombus::MRhombus(const MRhombus& other) : MParallelogram()
{
    assign(other);
}

MRhombus& MRhombus::operator=(const MShape& other)
{
    MParallelogram::operator=(other);
    return *this;
}

MRhombus& MRhombus::operator=(const MRhombus& other)
{
    MParallelogram::operator=(other);
    return *this;
}

MRhombus::~MRhombus() = default;

void MRhombus::serialize(CArchive& ar)
{
    serializeVersion(ar);
    MParallelogram::serialize(ar);
}

// Quadrilateral

MQuadrilateral::MQuadrilateral() = default;

MQuadrilateral::MQuadrilateral(const MQuadrilateral& other) : MPolygon()
{
    assign(other);
}

MQuadrilateral& MQuadrilateral::operator=(const MQuadrilateral& other)
{
    MPolygon::operator=(other);
    return *this;
}

MQuadrilateral::~MQuadrilateral() = default;

void MQuadrilateral::serialize(CArchive& ar)
{
    serializeVersion(ar);
    MPolygon::serialize(ar);
}

// Kite

MKite::MKite() = default;

MKite::MKite(const MKite& other) : MPolygon()
{
    assign(other);
}

MKite& MKite::operator=(const MKite& other)
{
    MPolygon::operator=(other);
    return *this;
}

MKite::~MKite() = default;

void MKite::serialize(CArchive& ar)
{
    serializeVersion(ar);
    MPolygon::serialize(ar);
}

// Marks

void MPolygon::addAllRightAngleMarks(double size, int colour)
{
    // Vertices count from 1, and the loop is fixed at the four corners whatever the polygon holds.
    for (int i = 1; i <= 4; ++i)
        addRightAngleMark(i, size, colour);
}

// The fraction runs along the top, from vertex 2 at 0 to vertex 3 at 1. When the altitude would
// coincide with an upright leg, that leg is marked and returned instead of a new segment, and
// withBracket plays no part. With vertices (0, 0), (0, 4), (6, 4), (10, 0), fraction 0 returns
// side 1, while 0.5 drops a perpendicular from (3, 4). Callers must expect null when a needed side
// is missing.
MLineSegment* MPolygon::addTrapezoidAltitude(double fraction, int withBracket, double size)
{
    if (fraction == 0 && isRightCorner(angleAt(1))) {
        MLineSegment* leftLeg = side(1);
        if (leftLeg)
            addRightAngleMark(1, size, 255);
        return leftLeg;
    }
    // The angle is tested at the top of the right leg but the mark goes to its foot, vertex 4;
    // between parallel bases one is right exactly when the other is.
    if (fraction == 1 && isRightCorner(angleAt(3))) {
        MLineSegment* rightLeg = side(3);
        if (rightLeg)
            addRightAngleMark(4, size, 255);
        return rightLeg;
    }
    MLineSegment* top = side(2);
    MLineSegment* bottom = side(4);
    if (!top || !bottom)
        return nullptr;
    return bottom->dropPerpendicular(top->pointAt(fraction), withBracket, name() + " Altitude 2-4", size);
}

void MPolygon::markParallelBases(int colour)
{
    // One mark on each of the two sides shows them as parallel to each other; a missing side is
    // passed over.
    for (int i : {2, 4}) {
        if (MLineSegment* base = side(i))
            base->addMarks(1, 0.5, 1, MVector(), colour);
    }
}

// Either number of an opposite pair selects the same altitude: 1 and 3 start from side 1, 2 and 4
// from side 2. As t is at most 2, t + 2 stays within the four sides and needs no wrapping.
MLineSegment* MPolygon::addParallelogramAltitude(int pair, int withBracket)
{
    int t = 0;
    if (pair == 1 || pair == 3)
        t = 1;
    else if (pair == 2 || pair == 4)
        t = 2;
    else
        return nullptr;

    MLineSegment* from = side(t);
    MLineSegment* next = side(t + 1);
    MLineSegment* onto = side(t + 2);
    if (!from || !next || !onto)
        return nullptr;

    // A starting side longer than its neighbour may use either end. Otherwise, equal lengths
    // included, the angle at vertex t decides. With base 100, angle 60 and side 50, pair 2
    // compares 100 with 50 and leaves the end to chance; pair 1 compares 50 with 100, finds 60
    // degrees at vertex 1 and starts there.
    double fraction = 0;
    if (from->length() > next->length())
        fraction = chance(50) ? 0 : 1;
    else
        fraction = angleAt(t) < 90 ? 0 : 1;

    const CString altitudeName = name() + (t == 1 ? " Altitude 1-3" : " Altitude 2-4");
    return onto->dropPerpendicular(from->pointAt(fraction), withBracket, altitudeName, 1.0);
}

// Works in one of two modes: parallel marks alone, or angle arcs together with ticks for equal
// lengths. In both, opposite sides or angles get the same count, 1 for the odd numbers and 2 for
// the even ones.
void MPolygon::markParallelogram(int parallelMarks, int colour)
{
    // (side or vertex, count) in the order they are added.
    static constexpr int oddFirst[4][2] = {{1, 1}, {3, 1}, {2, 2}, {4, 2}};

    if (parallelMarks) {
        for (const auto& mark : oddFirst) {
            if (MLineSegment* marked = side(mark[0]))
                marked->addMarks(mark[1], 0.5, 1, MVector(), colour);
        }
        return;
    }

    for (const auto& arc : oddFirst)
        addAngleArcs(arc[0], arc[1], 1, colour);

    MLineSegment* side1 = side(1);
    MLineSegment* side2 = side(2);
    // Opposite sides of a parallelogram are equal, so comparing sides 1 and 2 settles all four. If
    // they match, as in a rhombus, each side gets one tick; a missing side counts as unequal.
    const bool equalSides = side1 && side2 && nearlyEqual(side2->length(), side1->length(), 4);
    static constexpr int everySide[4][2] = {{1, 1}, {2, 1}, {3, 1}, {4, 1}};
    const int(*ticks)[2] = equalSides ? everySide : oddFirst;
    for (int k = 0; k < 4; ++k) {
        if (MLineSegment* ticked = side(ticks[k][0]))
            ticked->addTicks(ticks[k][1], 0.5, 1, colour);
    }
}

// Random measures

int randomQuadrilateralMeasures(int angles[4], int sides[4], int minAngle, int maxAngle, int minSide, int maxSide)
{
    bool found = false;
    // The loop stops at the first fit, so the accepted angles are still in the array afterwards.
    for (int attempt = 0; attempt < measureTries && !found; ++attempt) {
        for (int i = 0; i < 3; ++i) {
            int angle = randomInt(minAngle, maxAngle);
            if (chance(80))
                angle = roundIntToMultiple(angle, chance(65) ? 5 : 2);
            angles[i] = angle;
        }
        // The fourth angle is not rounded, since the sum must stay 360. With limits 60 and 120,
        // the angles 70, 85 and 100 leave 105 and are accepted, while 60, 60 and 60 leave 180 and
        // are thrown away.
        angles[3] = 360 - angles[0] - angles[1] - angles[2];
        found = angles[3] >= minAngle && angles[3] <= maxAngle;
    }
    // The sides are filled in even when no angles fitted. Integer division sets the range: limits
    // 100 and 330 give factors 2 to 6, so lengths from 100 to 300.
    for (int i = 0; i < 4; ++i)
        sides[i] = 50 * randomInt(minSide / 50, maxSide / 50);
    return found ? 1 : 0;
}

MRhombus* makeRandomRhombus(int minAngle, int maxAngle, int minSide, int maxSide, int noOddAngle,
                            int noNearRightAngle)
{
    for (int attempt = 0; attempt < rhombusTries; ++attempt) {
        int angles[4];
        int sides[4];
        // A failure here has already used up measureTries draws, so it ends the search instead of
        // costing one attempt.
        if (!randomQuadrilateralMeasures(angles, sides, minAngle, maxAngle, minSide, maxSide))
            return nullptr;
        const int g = angles[0];
        const int s = sides[3];
        if (noOddAngle && g % 2 != 0)
            continue;
        // Whole degrees from 86 to 94 are rejected, an exact right angle among them.
        if (noNearRightAngle && g > 85 && g < 95)
            continue;

        auto* rhombus = new MRhombus;
        addParallelogramVertices(*rhombus, s, g, s);
        // The limits are tested on the finished figure, not just on the measures. A rejected
        // rhombus is still owned here and must be deleted before the next attempt.
        if (rhombus->isWithinLimits(minAngle, maxAngle, minSide, maxSide))
            return rhombus;
        delete rhombus;
    }
    return nullptr;
}
