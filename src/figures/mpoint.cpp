/*
 * Does the arithmetic, tolerant comparison and archiving of the two coordinate pairs that figures
 * are built on, a position and a displacement. Both go through serializePair() and so share one
 * record, but only positions pass the range check on reading. Directions are handled in degrees: a
 * vector can be built from an angle, and angleTo() compares two vectors through angle(). Turning a
 * vector reuses the rotation of points.
 */
#include "mpoint.h"

#include "carchive.h"
#include "exacttrig.h"
#include "geometryhelpers.h"
#include "mexception.h"
#include "mintgeometry.h"
#include "numberfunctions.h"

#include <cmath>
#include <numbers>

VELTO_IMPLEMENT_SERIAL(MPoint, "CObject", 1)
VELTO_IMPLEMENT_SERIAL(MVector, "CObject", 1)

double checkedFigureCoordinate(double value)
{
    constexpr double limit = 1.0e6;
    // The test is negated on purpose: NaN fails every comparison, so it is refused along with
    // values that are too large. Exactly ±1,000,000 still passes.
    if (!(std::fabs(value) <= limit))
        MArchiveInvalidSchema().throwSelf();
    return value;
}

double readFigureCoordinate(CArchive& ar)
{
    return checkedFigureCoordinate(ar.readDouble());
}

namespace {

// One archive form for points and vectors: version 1, x, y. A point read must lie within a page's
// reach; a vector is a direction and keeps whatever it holds.
void serializePair(CArchive& ar, double& x, double& y, bool position)
{
    if (ar.isStoring()) {
        ar.writeInt32(1);
        ar.writeDouble(x);
        ar.writeDouble(y);
        return;
    }
    // The version comes first, so a newer record is refused before x or y is touched.
    if (ar.readInt32() > 1)
        throwFutureVersionError();
    x = position ? readFigureCoordinate(ar) : ar.readDouble();
    y = position ? readFigureCoordinate(ar) : ar.readDouble();
}

} // namespace

// MPoint

MPoint::MPoint(const MPoint& p, const MVector& v) : x(p.x + v.x), y(p.y + v.y) {}

int MPoint::operator==(const MPoint& other) const
{
    // A comparison with tolerance is not transitive: a may equal b and b equal c while a differs
    // from c.
    return nearlyEqual(x, other.x, 4) && nearlyEqual(y, other.y, 4) ? 1 : 0;
}

int operator!=(const MPoint& a, const MPoint& b)
{
    return a == b ? 0 : 1;
}

MPoint MPoint::operator+(const MVector& v) const
{
    return MPoint(x + v.x, y + v.y);
}

MPoint& MPoint::operator+=(const MVector& v)
{
    x += v.x;
    y += v.y;
    return *this;
}

MPoint& MPoint::operator-=(const MVector& v)
{
    x -= v.x;
    y -= v.y;
    return *this;
}

double MPoint::distanceTo(const MPoint& other) const
{
    const double dx = x - other.x;
    const double dy = y - other.y;
    return std::sqrt(dx * dx + dy * dy);
}

MIntPoint MPoint::toIntPoint() const
{
    return MIntPoint(int(x), int(y));
}

void MPoint::swap(MPoint& other)
{
    std::swap(x, other.x);
    std::swap(y, other.y);
}

void MPoint::swapCoordinates()
{
    std::swap(x, y);
}

void MPoint::serialize(CArchive& ar)
{
    serializePair(ar, x, y, true);
}

// MVector

MVector::MVector(double degrees)
{
    double a = normalizeDegrees(degrees);
    // Larger angles drop by a full turn, so 270 becomes −90 and meets the vertical case below.
    if (a > 180)
        a -= 360;
    // The tangent grows without bound near the verticals, so both are settled before it is used.
    if (nearlyEqual(a, 90, 4)) {
        x = 0;
        y = 1;
        return;
    }
    if (nearlyEqual(a, -90, 4)) {
        x = 0;
        y = -1;
        return;
    }
    x = 1;
    y = std::tan(a * std::numbers::pi / 180);
    // The pair (1, tan a) points into the right half-plane, so directions in the left half are
    // flipped. For 135 degrees, (1, −1) becomes (−1, 1), and dividing by its length gives about
    // (−0.707, 0.707).
    if (a > 90 || a < -90) {
        x = -x;
        y = -y;
    }
    const double l = std::sqrt(x * x + y * y);
    if (nearlyEqual(l, 0, 4)) {
        x = 0;
        y = 0;
        return;
    }
    x /= l;
    y /= l;
}

MVector MVector::operator/(double d) const
{
    if (nearlyEqual(d, 0, 4))
        return *this;
    return MVector(x / d, y / d);
}

double MVector::length() const
{
    return std::sqrt(x * x + y * y);
}

MVector MVector::unit() const
{
    const double l = length();
    if (nearlyEqual(l, 0, 4))
        return MVector(0, 0);
    return MVector(x / l, y / l);
}

double MVector::angle() const
{
    // atan2 uses the signs of both parts, so (−1, 1) gives 135, where a plain quotient would give
    // −45.
    return std::atan2(y, x) * 180 / std::numbers::pi;
}

double MVector::angleTo(const MVector& other) const
{
    return angleBetweenDirections(angle(), other.angle());
}

MVector MVector::rotated(double degrees) const
{
    // The vector is treated as the point it reaches from (0, 0); turning that point about the
    // origin keeps its length.
    const MPoint turned = rotatePointAbout(MPoint(x, y), MPoint(0, 0), degrees);
    return MVector(turned.x, turned.y);
}

void MVector::serialize(CArchive& ar)
{
    serializePair(ar, x, y, false);
}
