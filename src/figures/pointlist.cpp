/*
 * Transforms and measures arrays of points that the caller owns and passes in as spans. The
 * transforms overwrite the points in place. The two extents functions turn points or curve pieces
 * into boxes and feed them to one helper, which keeps the running minimum and maximum. When they
 * return false the four outputs were not written, so check the result before reading them or
 * growing them by the pen width.
 */
#include "pointlist.h"

#include "geometryhelpers.h"
#include "msimplelinesegment.h"
#include "roundingfunctions.h"

#include <algorithm>

namespace PointList {

void scale(std::span<MPoint> points, double factor)
{
    for (MPoint& p : points)
        p.scaleBy(factor);
}

void rotate(std::span<MPoint> points, const MPoint& centre, double degrees)
{
    for (MPoint& p : points)
        p = rotatePointAbout(p, centre, degrees);
}

void translate(std::span<MPoint> points, double dx, double dy)
{
    for (MPoint& p : points) {
        p.x += dx;
        p.y += dy;
    }
}

void reflect(std::span<MPoint> points, const MSimpleLineSegment& mirror)
{
    for (MPoint& p : points)
        p = mirror.reflectPoint(p);
}

void rotate3D(std::span<MPoint> points, double z, double angleX, double angleY)
{
    for (MPoint& p : points)
        p = projectPoint3D(p, z, angleX, angleY);
}

void mapToBasis(std::span<MPoint> points, const MVector& a, const MVector& b)
{
    // Both new coordinates are computed from the old x and y before set runs; assigning x first
    // would spoil the y formula.
    for (MPoint& p : points)
        p.set(p.x * a.x + p.y * b.x, p.x * a.y + p.y * b.y);
}

namespace {

// Widens the extents by a box; the first box sets them.
void include(bool& first, int left, int right, int bottom, int top, int& minX, int& maxX, int& minY, int& maxY)
{
    // The outputs may be uninitialised on entry, so the first box must overwrite them rather than
    // be compared with them.
    if (first) {
        minX = left;
        maxX = right;
        minY = bottom;
        maxY = top;
        first = false;
        return;
    }
    minX = std::min(minX, left);
    maxX = std::max(maxX, right);
    minY = std::min(minY, bottom);
    maxY = std::max(maxY, top);
}

} // namespace

bool extents(std::span<const MPoint> points, MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY)
{
    bool first = true;
    for (const MPoint& p : points) {
        // The origin is added before truncation: with origin 10 and x -0.5 the sum 9.5 gives 9.
        const int x = truncateToInt(origin.x + p.x);
        const int y = truncateToInt(origin.y + p.y);
        include(first, x, x, y, y, minX, maxX, minY, maxY);
    }
    return !first;
}

bool cubicPieceExtents(std::span<const MPoint> points, int pieces, MIntPoint origin, int& minX, int& maxX, int& minY,
                       int& maxY)
{
    bool first = true;
    // Neighbouring pieces share an end point, so k pieces need 3k + 1 points. With 7 points, k = 0
    // ends at index 3 and k = 1 at index 6; a third piece would need index 9 and is not measured.
    for (int k = 0; k < pieces && 3 * k + 3 < int(points.size()); ++k) {
        double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        cubicBezierBounds(points[3 * k], points[3 * k + 1], points[3 * k + 2], points[3 * k + 3], x0, x1, y0, y1, 100);
        include(first, roundToInt(x0) + origin.x, roundToInt(x1) + origin.x, roundToInt(y0) + origin.y,
                roundToInt(y1) + origin.y, minX, maxX, minY, maxY);
    }
    return !first;
}

void growByHalfWidth(int width, int& minX, int& maxX, int& minY, int& maxY)
{
    // Integer division: width 5 grows each side by 2, width 1 by nothing.
    const int grow = width / 2;
    minX -= grow;
    maxX += grow;
    minY -= grow;
    maxY += grow;
}

bool pointAt(std::span<const MPoint> points, int index, MPoint& out)
{
    if (index < 0 || index >= int(points.size()))
        return false;
    out = points[index];
    return true;
}

} // namespace PointList

bool PointList::sameOrReversed(std::span<const MPoint> a, std::span<const MPoint> b, int n)
{
    bool forward = true;
    for (int i = 0; i < n && forward; ++i)
        forward = a[i] == b[i];
    if (forward)
        return true;
    // Reached only when the forward comparison failed. For n = 3 it pairs a[0] with b[2], a[1]
    // with b[1] and a[2] with b[0].
    for (int i = 0; i < n; ++i) {
        if (a[i] != b[n - 1 - i])
            return false;
    }
    return true;
}
