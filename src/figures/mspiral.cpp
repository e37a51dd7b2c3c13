/*
 * Turns a spiral given by two angles and two radii into cubic Bezier pieces of at most a quarter
 * turn. For each piece build() computes the end points, a middle point and the tangents at both
 * ends, then fits a curve to them or falls back on simple control points. Only the resulting
 * curves remain, held by the base figure; angles and radii are not stored, so a spiral can't be
 * rebuilt from its own data.
 */
#include "mspiral.h"

#include "carchive.h"
#include "mexception.h"
#include "msimplebezierfigure.h"
#include "numberfunctions.h"

#include <cmath>
#include <limits>
#include <numbers>

VELTO_IMPLEMENT_SERIAL(MSpiral, "MBezierFigure", 1)

namespace {

constexpr std::int32_t spiralArchiveVersion = 1;

double spiralRadians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

MPoint polarPoint(double angle, double radius)
{
    return MPoint(radius * std::cos(spiralRadians(angle)), radius * std::sin(spiralRadians(angle)));
}

} // namespace

// This is the derivative of radius * (cos, sin) along the direction of travel. Since g counts the
// radius change per radian travelled, a falling angle flips only the terms with radius. At angle 0
// with radius 10 and g 0, the result is (0, 10) when rising and (0, -10) when falling.
MVector spiralTangent(double g, double radius, double angle, bool decreasing)
{
    const double c = std::cos(spiralRadians(angle));
    const double s = std::sin(spiralRadians(angle));
    if (decreasing)
        return MVector(g * c + radius * s, g * s - radius * c);
    return MVector(g * c - radius * s, g * s + radius * c);
}

MSpiral::MSpiral(const CString& name) : MBezierFigure(name) {}

MSpiral::MSpiral(double startAngle, double endAngle, double startRadius, double endRadius, const CString& name)
    : MBezierFigure(name)
{
    build(startAngle, endAngle, startRadius, endRadius);
}

MSpiral::MSpiral(const MShape& other) : MBezierFigure(other) {}

MSpiral::MSpiral(const MSpiral& other) : MBezierFigure(other) {}

MSpiral& MSpiral::operator=(const MShape& other)
{
    MBezierFigure::operator=(other);
    return *this;
}

MSpiral& MSpiral::operator=(const MSpiral& other)
{
    MBezierFigure::operator=(other);
    return *this;
}

MSpiral::~MSpiral() = default;

void MSpiral::build(double startAngle, double endAngle, double startRadius, double endRadius)
{
    // Nearly equal angles are refused because the sweep is a divisor below.
    if (startRadius < 0 || endRadius < 0 || nearlyEqual(startAngle, endAngle))
        return;
    // Numbers that give no countable number of quarter turns build nothing either.
    const double sweep = std::abs(startAngle - endAngle);
    // A radius that is not a number gets past the "less than 0" tests above, so it has to be
    // caught here.
    if (!std::isfinite(sweep) || !std::isfinite(startRadius) || !std::isfinite(endRadius)
        || sweep / 90 >= std::numeric_limits<int>::max())
        return;
    // Clearing waits until the arguments have passed, so a refused call keeps the old curves.
    clear();

    const bool decreasing = startAngle > endAngle;
    const double step = decreasing ? -90 : 90;
    const int quarters = static_cast<int>(sweep) / 90;
    // For 0 to 200 degrees with radii 0 to 100 there are 2 quarters, a rest of 20 and 0.5 per
    // degree. The pieces end at (90, 45), (180, 90) and (200, 100), written as angle and radius.
    const double rest = sweep - 90.0 * quarters;
    // The sweep is positive in both directions, so the sign tells only whether the radius grows or
    // shrinks along the way.
    const double perDegree = (endRadius - startRadius) / sweep;
    const double perRadian = perDegree * 180 / std::numbers::pi;

    // One cubic from (a0, r0) to (a1, r1) through the point at (am, rm), leaving and arriving
    // along the spiral.
    const auto addPiece = [&](double a0, double r0, double am, double rm, double a1, double r1) {
        const MPoint from = polarPoint(a0, r0);
        const MPoint to = polarPoint(a1, r1);
        const MVector leaving = spiralTangent(perRadian, r0, a0, decreasing);
        const MVector arriving = spiralTangent(perRadian, r1, a1, decreasing);
        MPoint start, control1, control2, end;
        if (!fitCubicWithTangents(from, leaving, polarPoint(am, rm), arriving, to, start, control1, control2,
                                  end, 0.5)) {
            // No fit with the controls ahead of their ends: a third of the chord along each tangent.
            const double reach = from.distanceTo(to) / 3;
            start = from;
            control1 = from + leaving.unit() * reach;
            // The negative reach steps back from the end point, against the direction of arrival.
            control2 = to + arriving.unit() * -reach;
            end = to;
        }
        addCurve(start, control1, control2, end);
    };

    // Angle and radius carry over from piece to piece, so each one starts where the previous one
    // ended.
    double angle = startAngle;
    double radius = startRadius;
    for (int i = 0; i < quarters; ++i) {
        const double nextAngle = angle + step;
        const double nextRadius = radius + 90 * perDegree;
        addPiece(angle, radius, angle + step / 2, radius + 45 * perDegree, nextAngle, nextRadius);
        angle = nextAngle;
        radius = nextRadius;
    }
    // The last piece aims at the given end values themselves, so rounding from the added steps
    // doesn't shift the spiral's end.
    if (rest > 0)
        addPiece(angle, radius, (angle + endAngle) / 2, (radius + endRadius) / 2, endAngle, endRadius);
}

void MSpiral::serialize(CArchive& ar)
{
    MBezierFigure::serialize(ar);
    if (ar.isStoring()) {
        // The curves are in the base part; the version is all this class adds.
        ar.writeInt32(spiralArchiveVersion);
        return;
    }
    const std::int32_t version = ar.readInt32();
    if (version > spiralArchiveVersion)
        throwFutureVersionError();
}
