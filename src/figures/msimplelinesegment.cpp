/*
 * Implements a straight segment held as two end points, together with the line geometry built on
 * them. Direction supplies the unit vector for lengthening, the side test and reflection, while
 * distance and intersection work from the raw coordinates. Some methods treat the segment as an
 * endless line and others respect its ends, so callers must pick the one they mean. The transforms
 * change both end points in place, and reflect calls reflectPoint on a mirror segment.
 */
#include "msimplelinesegment.h"

#include "carchive.h"
#include "exacttrig.h"
#include "geometryhelpers.h"
#include "mexception.h"
#include "mpaintcontext.h"
#include "numberfunctions.h"
#include "ovxpaintsink.h"
#include "pointlist.h"
#include "roundingfunctions.h"

#include <QLineF>
#include <QPainter>

#include <algorithm>
#include <cmath>

VELTO_IMPLEMENT_SERIAL(MSimpleLineSegment, "CObject", 1)

namespace {

// Guards the slope divisions in intersect, where nearly equal x values would make the divisor
// vanish. A zero-length segment also counts as vertical.
bool isVertical(const MPoint& s, const MPoint& e)
{
    return withinTolerance(s.x, e.x, 1e-11);
}

// Accepts the bounds in either order, since a segment may run right to left or downwards.
bool between(double v, double a, double b)
{
    return v >= std::min(a, b) && v <= std::max(a, b);
}

} // namespace

MSimpleLineSegment::MSimpleLineSegment(const CString& name) : MGeometryElement(name) {}

MSimpleLineSegment::MSimpleLineSegment(const MPoint& start, const MPoint& end, const CString& name)
    : MGeometryElement(name), m_start(start), m_end(end)
{
}

MSimpleLineSegment::MSimpleLineSegment(double x1, double y1, double x2, double y2, const CString& name)
    : MGeometryElement(name), m_start(x1, y1), m_end(x2, y2)
{
}

MSimpleLineSegment::MSimpleLineSegment(const MSimpleLineSegment& other)
    : MGeometryElement(other), m_start(other.m_start), m_end(other.m_end)
{
}

MSimpleLineSegment& MSimpleLineSegment::operator=(const MSimpleLineSegment& other)
{
    MGeometryElement::operator=(other);
    m_start = other.m_start;
    m_end = other.m_end;
    return *this;
}

// Direction is ignored here, although direction, isOnLeft and pointAt give different results once
// the ends are swapped.
int MSimpleLineSegment::equals(const MSimpleLineSegment& other) const
{
    if (m_start == other.m_start && m_end == other.m_end)
        return 1;
    return m_start == other.m_end && m_end == other.m_start ? 1 : 0;
}

// Geometry -----------------------------------------------------------------------------------------

MVector MSimpleLineSegment::direction() const
{
    return MVector(m_start, m_end).unit();
}

double MSimpleLineSegment::length() const
{
    return m_start.distanceTo(m_end);
}

MPoint MSimpleLineSegment::midpoint() const
{
    return MPoint((m_start.x + m_end.x) * 0.5, (m_start.y + m_end.y) * 0.5);
}

MPoint MSimpleLineSegment::pointAt(double t) const
{
    // t is not clamped: 0 gives the start, 1 the end, and 2 a point one full length past the end.
    return MPoint(m_start.x + (m_end.x - m_start.x) * t, m_start.y + (m_end.y - m_start.y) * t);
}

void MSimpleLineSegment::extendStart(double d)
{
    // The direction points towards the end, so subtracting moves the start away from it: (0, 0) to
    // (4, 0) with d = 1 starts at (-1, 0). With d = -5 the start passes the end and the segment
    // reverses.
    m_start -= direction() * d;
}

void MSimpleLineSegment::extendEnd(double d)
{
    m_end += direction() * d;
}

void MSimpleLineSegment::swapEnds()
{
    m_start.swap(m_end);
}

double MSimpleLineSegment::distanceToLine(const MPoint& p) const
{
    const double x1 = m_start.x, y1 = m_start.y, x2 = m_end.x, y2 = m_end.y;
    const double denominator = std::sqrt((x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2));
    if (denominator == 0.0)
        return p.distanceTo(m_start);
    // The numerator is the cross product of the segment with the vector to p, and dividing by the
    // length leaves the height above the line. For (0, 0) to (4, 0) and p = (1, 3) this is 12 / 4
    // = 3.
    return std::fabs((x1 - x2) * p.y - (y1 - y2) * p.x + (y1 - y2) * x1 - (x1 - x2) * y1) / denominator;
}

bool MSimpleLineSegment::isOnLeft(const MPoint& p) const
{
    double along = direction().angle();
    double toPoint = MVector(m_start, p).angle();
    // The comparison below needs both angles within one turn, so they are normalized together
    // first. For a segment along +x, a point straight above gives 0 < 90 < 180 and is on the left;
    // points on the line itself fail the strict bounds.
    normalizeAngleRange(&along, &toPoint);
    return along < toPoint && toPoint < along + 180;
}

bool MSimpleLineSegment::intersect(const MSimpleLineSegment& other, MPoint& out) const
{
    const MPoint& s1 = m_start;
    const MPoint& e1 = m_end;
    const MPoint& s2 = other.m_start;
    const MPoint& e2 = other.m_end;
    const bool vertical1 = isVertical(s1, e1);
    const bool vertical2 = isVertical(s2, e2);
    if (vertical1 && vertical2)
        return false;

    if (vertical1 || vertical2) {
        // The vertical segment supplies x and the other one's slope supplies y. The vertical from
        // (2, 0) to (2, 4) and the segment (0, 1) to (4, 3) give slope 0.5 and the crossing (2,
        // 2).
        const MPoint& vs = vertical1 ? s1 : s2;
        const MPoint& os = vertical1 ? s2 : s1;
        const MPoint& oe = vertical1 ? e2 : e1;
        const double x = vs.x;
        const double y = (x - os.x) * ((os.y - oe.y) / (os.x - oe.x)) + os.y;
        out.set(x, y);
        return between(y, s1.y, e1.y) && between(y, s2.y, e2.y) && between(x, s1.x, e1.x) && between(x, s2.x, e2.x);
    }

    const double m1 = (s1.y - e1.y) / (s1.x - e1.x);
    const double m2 = (s2.y - e2.y) / (s2.x - e2.x);
    // Must come before the division by m1 - m2, which nears zero for parallel lines.
    if (nearlyEqual(m1, m2, 4))
        return false;
    // Equates the two line equations. (0, 0) to (4, 4) and (0, 4) to (4, 0) have slopes 1 and -1,
    // so x = 4 / 2 = 2 and y = 2.
    const double x = (m1 * s1.x - m2 * s2.x + s2.y - s1.y) / (m1 - m2);
    const double y = (x - s1.x) * m1 + s1.y;
    out.set(x, y);
    // Checking x is enough because neither segment is vertical, so x fixes y on both. out is
    // already set, even when the result is false.
    return between(x, s1.x, e1.x) && between(x, s2.x, e2.x);
}

MPoint MSimpleLineSegment::reflectPoint(const MPoint& p) const
{
    const MVector v(m_start, p);
    const double theta = direction().angle();
    const double phi = v.angle();
    // Mirroring turns the angle phi into 2 * theta - phi and keeps the distance from the start.
    // Across a horizontal line through (0, 0), the point (1, 1) at 45 degrees goes to -45 degrees,
    // which is (1, -1).
    return m_start + MVector(2 * theta - phi) * v.length();
}

// Transforms ---------------------------------------------------------------------------------------

void MSimpleLineSegment::scale(double factor)
{
    m_start.scaleBy(factor);
    m_end.scaleBy(factor);
}

void MSimpleLineSegment::rotate(MPoint centre, double degrees)
{
    // centre is passed by value, so a caller may give this segment's own start as the pivot:
    // reassigning m_start does not move the pivot before the end is rotated.
    m_start = rotatePointAbout(m_start, centre, degrees);
    m_end = rotatePointAbout(m_end, centre, degrees);
}

void MSimpleLineSegment::translate(double dx, double dy)
{
    m_start += MVector(dx, dy);
    m_end += MVector(dx, dy);
}

void MSimpleLineSegment::reflect(const MSimpleLineSegment& mirror)
{
    // The mirror may be this segment itself: reflect across a copy of its end points.
    const MSimpleLineSegment line(mirror.m_start, mirror.m_end);
    m_start = line.reflectPoint(m_start);
    m_end = line.reflectPoint(m_end);
}

void MSimpleLineSegment::rotate3D(double z, double angleX, double angleY)
{
    m_start = projectPoint3D(m_start, z, angleX, angleY);
    m_end = projectPoint3D(m_end, z, angleX, angleY);
}

void MSimpleLineSegment::mapToBasis(const MVector& a, const MVector& b)
{
    // The ends are separate members, not an array, so each is passed as its own one-element range.
    PointList::mapToBasis({&m_start, 1}, a, b);
    PointList::mapToBasis({&m_end, 1}, a, b);
}

// Drawing and measuring ----------------------------------------------------------------------------

MIntSize MSimpleLineSegment::draw(MPaintContext* ctx, MIntPoint origin, int measureOnly)
{
    if (!measureOnly && ctx) {
        const QPen kept = ctx->pen();
        ctx->setPen(style().makePen());
        // Truncating before the integer origin is added keeps the drawn shape the same at every
        // origin.
        const QLineF line(truncateToInt(m_start.x) + origin.x, truncateToInt(m_start.y) + origin.y,
                          truncateToInt(m_end.x) + origin.x, truncateToInt(m_end.y) + origin.y);
        if (QPainter* p = ctx->painter())
            p->drawLines(&line, 1);
        if (OvxPaintSink* s = ctx->sink())
            s->drawLines(ctx, line);
        // Only the pen was changed, so putting back the kept pen restores the context without save
        // and restore.
        ctx->setPen(kept);
    }
    // The difference is truncated, not the ends: x from 1 to 4.6 gives 3 + 1 = 4. The result is
    // the same whether or not anything was drawn.
    return MIntSize(truncateToInt(std::fabs(m_start.x - m_end.x)) + 1, truncateToInt(std::fabs(m_start.y - m_end.y)) + 1);
}

bool MSimpleLineSegment::extents(MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY, int ink) const
{
    minX = truncateToInt(origin.x + std::min(m_start.x, m_end.x));
    maxX = truncateToInt(origin.x + std::max(m_start.x, m_end.x));
    minY = truncateToInt(origin.y + std::min(m_start.y, m_end.y));
    maxY = truncateToInt(origin.y + std::max(m_start.y, m_end.y));
    return true;
}

int MSimpleLineSegment::positionKey() const
{
    const MPoint s = snapToGrid(m_start, 1, 1);
    const MPoint e = snapToGrid(m_end, 1, 1);
    // Both ends carry the same weights, so swapping them keeps the key, in line with equals: (1,
    // 2) to (3, 4) gives 400006 either way. Different segments can share a key, as (0, 0) to (4,
    // 6) does with this one.
    return roundToInt(100000 * s.x + s.y + 100000 * e.x + e.y);
}

// Archive ------------------------------------------------------------------------------------------

void MSimpleLineSegment::serialize(CArchive& ar)
{
    MGeometryElement::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(1);
    } else if (ar.readInt32() > 1) {
        throwFutureVersionError();
    }
    // Start and end are stored by position alone, so their order must match between storing and
    // loading.
    m_start.serialize(ar);
    m_end.serialize(ar);
}
