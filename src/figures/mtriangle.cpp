#include "mtriangle.h"

#include "carchive.h"
#include "mexception.h"
#include "mlinesegment.h"
#include "numberfunctions.h"

#include <algorithm>
#include <cmath>

VELTO_IMPLEMENT_SERIAL_FACTORY(MTriangle, "MPolygon", 1, []() -> CObject* { return new MTriangle; })

namespace {

constexpr std::int32_t triangleArchiveVersion = 1;

// Right-angle mark colour: red as 0x00BBGGRR.
constexpr int markColour = 255;

// The stand-in for arguments that make no triangle.
const MPoint placeholder1(0, 0);
const MPoint placeholder2(0, 100);
const MPoint placeholder3(100, 0);

bool isRightAngle(double degrees)
{
    return nearlyEqual(degrees, 90, 4);
}

bool finite(const MPoint& p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

} // namespace

// Construction

MTriangle::MTriangle() : MPolygon(CString()) {}

MTriangle::MTriangle(double a, double b, double c, int, const CString& name) : MPolygon(name)
{
    // Written so that NaN lengths fail as well.
    if (!(a < b + c && b < a + c && c < a + b)) {
        addVertices(placeholder1, placeholder2, placeholder3);
        return;
    }
    const double x = (a * a + b * b - c * c) / (2 * a);
    // Rounding can leave a hair below zero for nearly flat triangles.
    const double y = std::sqrt(std::max(0.0, b * b - x * x));
    const MPoint apex(x, y);
    if (!finite(apex)) {
        addVertices(placeholder1, placeholder2, placeholder3);
        return;
    }
    addVertices(MPoint(0, 0), apex, MPoint(a, 0));
}

MTriangle::MTriangle(double a, double angle, double b, const CString& name) : MPolygon(name)
{
    addVertices(MPoint(0, 0), MPoint(0, 0) + MVector(angle) * b, MPoint(a, 0));
}

MTriangle::MTriangle(double a, double b, double c, double, const CString& name) : MPolygon(name)
{
    // A triangle needs a positive base and three positive angles; NaN fails as well.
    if (!(a > 0 && b > 0 && c > 0 && b + c < 180)) {
        addVertices(placeholder1, placeholder2, placeholder3);
        return;
    }
    const double length = a * std::sin(degreesToRadians(180 - b - c)) / std::sin(degreesToRadians(c));
    const MPoint apex = MPoint(0, 0) + MVector(b) * length;
    if (!finite(apex) || !std::isfinite(a)) {
        addVertices(placeholder1, placeholder2, placeholder3);
        return;
    }
    addVertices(MPoint(0, 0), apex, MPoint(a, 0));
}

MTriangle::MTriangle(const MShape& other) : MPolygon(other) {}

MTriangle::MTriangle(const MTriangle& other) : MPolygon(static_cast<const MShape&>(other)) {}

MTriangle& MTriangle::operator=(const MShape& other)
{
    MPolygon::operator=(other);
    return *this;
}

MTriangle& MTriangle::operator=(const MTriangle& other)
{
    MPolygon::operator=(static_cast<const MShape&>(other));
    return *this;
}

MTriangle::~MTriangle() = default;

void MTriangle::addVertices(const MPoint& p1, const MPoint& p2, const MPoint& p3)
{
    addVertex(p1);
    addVertex(p2);
    addVertex(p3);
}

// Measures

double MTriangle::area() const
{
    if (count() != 3)
        return 0;
    const MLineSegment* base = side(3);
    if (!base)
        return 0;
    return base->length() * base->distanceToLine(vertex(2)) / 2;
}

// Altitudes

MLineSegment* MTriangle::addAltitude(int vertexIndex, int withBracket)
{
    if (count() != 3 || vertexIndex < 1 || vertexIndex > 3)
        return nullptr;

    // For each vertex: the angles at the ends of the opposite side, and the side through each of
    // them and the vertex, which is the altitude when that angle is right.
    struct Case
    {
        int firstAngle, firstSide, secondAngle, secondSide, opposite;
        bool markAlways;
    };
    static constexpr Case cases[3] = {
        {3, 3, 2, 1, 2, true},
        {1, 1, 3, 2, 3, true},
        {2, 2, 1, 3, 1, false},
    };
    const Case& c = cases[vertexIndex - 1];
    const bool mark = c.markAlways || withBracket;

    if (isRightAngle(angleAt(c.firstAngle))) {
        if (mark)
            addRightAngleMark(c.firstAngle, 1, markColour);
        return side(c.firstSide);
    }
    if (isRightAngle(angleAt(c.secondAngle))) {
        if (mark)
            addRightAngleMark(c.secondAngle, 1, markColour);
        return side(c.secondSide);
    }

    MLineSegment* base = side(c.opposite);
    if (!base)
        return nullptr;
    CString altitudeName;
    altitudeName.format("%s Point %i Altitude", name().data(), vertexIndex);
    return base->dropPerpendicular(vertex(vertexIndex), withBracket, altitudeName, 1.0);
}

MLineSegment* MTriangle::addAltitude2(int withBracket)
{
    return addAltitude(2, withBracket);
}

double MTriangle::altitudeFootFraction(int vertexIndex) const
{
    if (count() != 3 || vertexIndex < 1 || vertexIndex > 3)
        return 0;
    const MLineSegment* base = side(vertexIndex % 3 + 1);
    if (!base)
        return 0;
    const MPoint from = vertex(vertexIndex);
    // The foot for a vertex on the right of the side, as in a clockwise triangle.
    const MPoint foot = from + base->direction().rotated(90) * base->distanceToLine(from);
    const double f = base->length();
    const double g = foot.distanceTo(base->startPoint());
    const double h = foot.distanceTo(base->endPoint());
    if (g + h == 0)
        return 0;
    if (h >= f && h > g)
        return -g / (g + h);
    return g / (g + h);
}

// Archive

void MTriangle::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(triangleArchiveVersion);
        MPolygon::serialize(ar);
        return;
    }
    const std::int32_t version = ar.readInt32();
    if (version > triangleArchiveVersion)
        throwFutureVersionError();
    MPolygon::serialize(ar);
}
