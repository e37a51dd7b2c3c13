/*
 * Computes directions, angles, label places, circle meetings, perspective views, axis ranges and
 * Bezier samples purely from the values passed in, with no state kept between calls. Directions
 * are wrapped to one turn before they are compared, and the larger one is often raised by 360 so
 * that a plain subtraction gives the counter-clockwise sweep. Label placement builds on the
 * bisector and vertex-angle routines, while the tangent search builds on the Bezier point and
 * derivative. Several routines report failure by their return value, and callers must check it
 * before using the output parameters.
 */
#include "geometryhelpers.h"

#include "exacttrig.h"
#include "numberfunctions.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double pi = 3.141592653589793;

double toRadians(double degrees)
{
    return degrees * pi / 180;
}

// The direction of vertex → p in (−180, 180].
double signedDirection(const MPoint& vertex, const MPoint& p)
{
    return signedDegrees(MVector(vertex, p).angle());
}

} // namespace

// Both directions are brought into (−180, 180], then b is raised above a if needed. For 10 and
// 350, b becomes −10, then 350 again; the difference of 340 exceeds 180, so the result is 20.
double angleBetweenDirections(double a, double b)
{
    a = normalizeDegrees(a);
    b = normalizeDegrees(b);
    if (a > 180)
        a -= 360;
    if (b > 180)
        b -= 360;
    if (a > b)
        b += 360;
    const double d = b - a;
    return d > 180 ? 360 - d : d;
}

double angleAtVertex(const MPoint& a, const MPoint& vertex, const MPoint& b)
{
    const MVector first(vertex, a);
    const MVector second(vertex, b);
    if (nearlyEqual(first.length(), 0, 4) || nearlyEqual(second.length(), 0, 4))
        return 0;
    return angleBetweenDirections(first.angle(), second.angle());
}

MVector bisectorDirection(const MPoint& a, const MPoint& vertex, const MPoint& b, bool otherSide)
{
    double d = signedDirection(vertex, a);
    double e = signedDirection(vertex, b);
    // From here e − d is the counter-clockwise sweep from a to b, from 0 up to 360.
    if (d > e)
        e += 360;
    // The sweep is on the wrong side, so the ends trade places and the rest of the turn is halved
    // instead. With a at 0, b at 90 and otherSide, d becomes 90 and e becomes 360, giving
    // direction 225. At exactly 180 neither test holds, and both settings of otherSide give the
    // same direction.
    if ((e - d > 180 && !otherSide) || (e - d < 180 && otherSide)) {
        const double f = signedDegrees(e);
        e = signedDegrees(d);
        if (f > e)
            e += 360;
        d = f;
    }
    return MVector((d + e) / 2);
}

double angleMarkRadius(double degrees)
{
    // 30 degrees gives about 382, used as it is; 90 degrees gives about 127, which is raised to
    // 170.
    const double r = 36000 / (pi * degrees);
    // A zero angle (infinite radius) and NaN both take the largest mark.
    if (!(r <= 600))
        return 600;
    return std::max(r, 170.0);
}

MPoint angleLabelPosition(const MPoint& aIn, const MPoint& vertex, const MPoint& bIn, int width, int height,
                          bool otherSide)
{
    MPoint a = aIn;
    MPoint b = bIn;
    // A corner of more than 180 degrees cannot hold the label between two arms, so it is replaced
    // by one of 178 degrees about the same bisector. Staying below 180 keeps the sine used as a
    // divisor further down away from zero.
    if (otherSide) {
        const MVector far = bisectorDirection(a, vertex, b, true) * 100;
        a = vertex + far.rotated(-89);
        b = vertex + far.rotated(89);
    }
    double l = signedDirection(vertex, a);
    double m = signedDirection(vertex, b);
    if (l > m)
        m += 360;
    // After the swap the sweep from a to b is at most 180. Here m may be smaller than l, which
    // does no harm because only their directions are used from now on.
    if (m - l > 180) {
        std::swap(a, b);
        std::swap(l, m);
    }

    // p is the corner of the label box that touches arm a when the label lies counter-clockwise of
    // it. An arm pointing up and right, for example, meets the lower right corner. Box coordinates
    // start at the lower left.
    const double o = normalizeDegrees(l);
    MPoint p;
    if (o <= 90)
        p = MPoint(width, 0);
    else if (o <= 180)
        p = MPoint(width, height);
    else if (o <= 270)
        p = MPoint(0, height);
    else
        p = MPoint(0, 0);
    // q is the corner touching arm b, with the label lying clockwise of that arm, so each quadrant
    // picks the corner opposite to the one p would get.
    const double n = normalizeDegrees(m);
    MPoint q;
    if (n <= 90)
        q = MPoint(0, height);
    else if (n <= 180)
        q = MPoint(0, 0);
    else if (n <= 270)
        q = MPoint(width, 0);
    else
        q = MPoint(width, height);

    // The vertex, p and q form a triangle with p on arm a and q on arm b. The sine rule gives the
    // distance from the vertex to q: the side from q to p, times the sine of the angle at p, over
    // the sine at the vertex. For arms at 0 and 90 and a 40 × 20 label, p is (40, 0), q is (0, 20)
    // and the distance is 20, so the label centre lies at (20, 10) from the vertex.
    const MVector d(q, p);
    const double angleA = angleAtVertex(a, vertex, b);
    const double angleB = angleAtVertex(vertex, b, b + d);
    const double sinA = std::sin(toRadians(angleA));
    // Arms in one direction (or a zero-width angle) leave no room: the corner rests on the vertex.
    const double length = nearlyEqual(sinA, 0, 4) ? 0 : d.length() * std::sin(toRadians(180 - angleA - angleB)) / sinA;
    const MPoint corner = vertex + MVector(m) * length;
    // Going back by q gives the lower left corner of the box, and half the size then leads to the
    // centre. The halves are integer divisions, so an odd size loses half a unit.
    return MPoint(corner.x - q.x + width / 2, corner.y - q.y + height / 2);
}

double halfDiagonal(int width, int height)
{
    // Converting before multiplying keeps large sizes from overflowing int.
    return std::sqrt(double(width) * width + double(height) * height) / 2;
}

MPoint midpoint(const MPoint& p, const MPoint& q)
{
    return MPoint((p.x + q.x) / 2, (p.y + q.y) / 2);
}

MPoint rotatePointAbout(const MPoint& p, const MPoint& centre, double degrees)
{
    const double c = std::cos(toRadians(degrees));
    const double s = std::sin(toRadians(degrees));
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    return MPoint(dx * c - dy * s + centre.x, dx * s + dy * c + centre.y);
}

namespace {

double snapCoordinate(double x, double step)
{
    // A zero step has no grid.
    if (step == 0 || !std::isfinite(x / step))
        return x;
    // trunc rounds towards zero, so for x at or below 0 the second grid line lies below k · step,
    // otherwise above it. With step 5, −7 lies between −10 and −5 and goes to −5; 7.5 is a tie and
    // goes to 10.
    const double k = std::trunc(x / step);
    const double lower = x <= 0 ? k * step - step : k * step;
    const double upper = x <= 0 ? k * step : k * step + step;
    return std::fabs(upper - x) > std::fabs(x - lower) ? lower : upper;
}

} // namespace

MPoint snapToGrid(const MPoint& p, double stepX, double stepY)
{
    return MPoint(snapCoordinate(p.x, stepX), snapCoordinate(p.y, stepY));
}

MPoint weightedPointSum(const MPoint& p, const MPoint& q, double A, double B)
{
    return MPoint(p.x * A + q.x * B, p.y * A + q.y * B);
}

int circleIntersections(double x1, double y1, double r1, double x2, double y2, double r2, MPoint& first,
                        MPoint& second)
{
    const MPoint c1(x1, y1);
    const MPoint c2(x2, y2);
    const double l = c1.distanceTo(c2);
    // The circles lie too far apart, or one lies inside the other without touching. Every return
    // of 0 leaves first and second untouched.
    if (l < std::fabs(r1 - r2) || l > r1 + r2)
        return 0;
    if (c1 == c2 && nearlyEqual(std::fabs(r1 - r2), 0, 4))
        return 0;
    // Concentric circles of different radii were caught above; a zero radius with l = 0 is too.
    if (nearlyEqual(l, 0, 4) || nearlyEqual(r1, 0, 4))
        return 0;
    const double t = MVector(c1, c2).angle();
    // The law of cosines gives the angle at c1 between the line of centres and a meeting point.
    // For two radii of 5 and centres 6 apart the cosine is 36 / 60 = 0.6, which puts the points 3
    // along that line and 4 to either side. The clamp matters for touching circles, where rounding
    // could push the value past 1 and make acos return NaN.
    const double cosine = std::clamp((l * l + r1 * r1 - r2 * r2) / (2 * r1 * l), -1.0, 1.0);
    const double alpha = std::acos(cosine) * 180 / pi;
    const MVector offset = MVector(t + alpha) * r1;
    first = c1 + offset;
    second = c1 + offset.rotated(-2 * alpha);
    return first == second ? 1 : 2;
}

MPoint projectPoint3D(const MPoint& point, double z, double angleAboutX, double angleAboutY)
{
    return projectPoint3DCoordinates(point.x, point.y, z, 0, angleAboutX, angleAboutY);
}

MPoint projectPoint3DCoordinates(double x, double y, double z, double zOffset, double angleAboutX, double angleAboutY)
{
    z += zOffset;
    if (!nearlyEqual(angleAboutX, 0, 4)) {
        const double t = toRadians(angleAboutX);
        // Both new coordinates need the old y and z, so neither may be stored before both are
        // computed.
        const double y1 = y * std::cos(t) + z * std::sin(t);
        const double z1 = z * std::cos(t) - y * std::sin(t);
        y = y1;
        z = z1;
    }
    if (!nearlyEqual(angleAboutY, 0, 4)) {
        const double f = toRadians(angleAboutY);
        const double x1 = x * std::cos(f) + z * std::sin(f);
        const double z1 = z * std::cos(f) - x * std::sin(f);
        x = x1;
        z = z1;
    }
    // A point at the eye itself stays where it is rather than going to infinity.
    const double depth = 9000 - z;
    if (nearlyEqual(depth, 0, 4))
        return MPoint(x, y);
    // Points at z = 0 keep their size; at z = 4500 the depth is halved and the point lands twice
    // as far from the origin.
    return MPoint(x * 9000 / depth, y * 9000 / depth);
}

void equalizeAxisRanges(int& xMin, int& xMax, int& yMin, int& yMax)
{
    if (xMin >= 0)
        xMin = -1;
    if (xMax <= 0)
        xMax = 1;
    if (yMin >= 0)
        yMin = -1;
    if (yMax <= 0)
        yMax = 1;
    // In 64 bits: ranges near the int limits must not overflow while they are compared.
    const long long xLength = (long long)xMax - xMin;
    const long long yLength = (long long)yMax - yMin;
    // Half the difference goes to each end, so the middle of the shorter range stays put unless an
    // int limit stops an end. For x −10 … 10 and y −2 … 4 the lengths are 20 and 6, so y grows by
    // 7 each way to −9 … 11. An odd difference leaves the lengths 1 apart.
    const long long grow = std::llabs(xLength - yLength) / 2;
    if (grow == 0)
        return;
    // Each step widens the shorter range by 2, so the loop ends after |difference| / 2 steps.
    int& lowEnd = xLength < yLength ? xMin : yMin;
    int& highEnd = xLength < yLength ? xMax : yMax;
    lowEnd = int(std::max<long long>(lowEnd - grow, INT_MIN));
    highEnd = int(std::min<long long>(highEnd + grow, INT_MAX));
}

MPoint cubicBezierPoint(const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3, double t)
{
    // The four weights add up to 1; t = 0 gives p0 and t = 1 gives p3.
    const double u = 1 - t;
    const double a = u * u * u;
    const double b = 3 * t * u * u;
    const double c = 3 * t * t * u;
    const double d = t * t * t;
    return MPoint(a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y);
}

void cubicBezierDerivative(const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3, double t,
                           double& dx, double& dy)
{
    // At t = 0 this is 3 · (p1 − p0), and at t = 1 it is 3 · (p3 − p2). It therefore vanishes at
    // an end whose control point coincides with it, and callers needing a direction there must
    // sample inside the piece.
    const double u = 1 - t;
    const double a = 3 * u * u;
    const double b = 6 * t * u;
    const double c = 3 * t * t;
    dx = a * (p1.x - p0.x) + b * (p2.x - p1.x) + c * (p3.x - p2.x);
    dy = a * (p1.y - p0.y) + b * (p2.y - p1.y) + c * (p3.y - p2.y);
}

void cubicBezierBounds(const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3, double& minX,
                       double& maxX, double& minY, double& maxY, double steps)
{
    minX = maxX = p0.x;
    minY = maxY = p0.y;
    auto widen = [&](const MPoint& p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    };
    // Fewer than one step samples only the two ends.
    if (steps >= 1) {
        // A fractional count works too: 2.5 steps sample t = 0.4 and 0.8, and p3 is added
        // afterwards. The box covers only the samples, so a peak between two of them can stick out
        // slightly.
        for (int i = 1; i / steps <= 1; ++i)
            widen(cubicBezierPoint(p0, p1, p2, p3, i / steps));
    }
    widen(p3);
}

bool cubicBezierTangentPoint(const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3,
                             const MPoint& target, MPoint& found, double& residual)
{
    residual = 100000;
    // Counted in whole steps so that rounding cannot add or drop a sample.
    for (int i = 0; i <= 500; ++i) {
        const double t = i * 0.002;
        const MPoint b = cubicBezierPoint(p0, p1, p2, p3, t);
        double hx = 0;
        double hy = 0;
        cubicBezierDerivative(p0, p1, p2, p3, t, hx, hy);
        const double dx = target.x - b.x;
        const double dy = target.y - b.y;
        bool match = false;
        // Slopes are compared as quotients, so near-vertical directions are handled apart: a
        // vertical line to the target matches only a vertical tangent, and a vertical tangent with
        // any other line is passed over.
        if (std::fabs(dx) < 0.01) {
            match = std::fabs(hx) < 0.01;
        } else if (std::fabs(hx) >= 0.01) {
            const double r = hy / hx - dy / dx;
            if (std::fabs(r) < 0.01) {
                match = true;
            } else if (std::fabs(r) < residual) {
                residual = std::fabs(r);
                found = b;
            }
        }
        // The first sample within the tolerance ends the search, even if a later one would fit
        // better.
        if (match) {
            residual = 0;
            found = b;
            return true;
        }
    }
    return false;
}

void radicalSignPoints(int height, int width, MIntPoint points[5])
{
    // Multiplying before dividing keeps the integer rounding small. Height 100 and width 80 give
    // (0, 30), (16, 40), (50, 0), (80, 100) and (60, 80).
    points[0] = MIntPoint(0, 3 * height / 10);
    points[1] = MIntPoint(width / 5, 2 * height / 5);
    points[2] = MIntPoint(5 * width / 8, 0);
    points[3] = MIntPoint(width, height);
    points[4] = MIntPoint(3 * width / 4, 4 * height / 5);
}

int solveQuadratic(double a, double b, double c, double& root1, double& root2)
{
    // An equation without a square term is not solved as a linear one; it reports no roots.
    if (nearlyEqual(a, 0, 4))
        return 0;
    const double d = b * b - 4 * a * c;
    if (d < 0)
        return 0;
    // For x² − 3x + 2, d is 1 and the roots are 2 and 1. Both outputs are also written when the
    // result is 1.
    root1 = (std::sqrt(d) - b) / (2 * a);
    root2 = (-b - std::sqrt(d)) / (2 * a);
    return nearlyEqual(d, 0, 4) ? 1 : 2;
}

bool solveLinear2x2(const MVector& u, const MVector& v, const MVector& w, double& x, double& y)
{
    // Cramer's rule: u = (2, 0), v = (0, 4) and w = (6, 8) give det 8, x = 3 and y = 2.
    const double det = u.x * v.y - v.x * u.y;
    if (nearlyEqual(det, 0, 4))
        return false;
    x = (v.y * w.x - v.x * w.y) / det;
    y = (u.x * w.y - u.y * w.x) / det;
    return true;
}
