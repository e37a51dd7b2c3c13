/*
 * Holds a chain of cubic Bézier curves as one flat point list, in which neighbouring curves share
 * a knot: a start point, then two control points and an end point per curve. Editing methods
 * append to that list, transforms change it in place, and drawing and measuring read it through
 * curveCount(), so an unfinished curve at the end is not drawn. Two free functions at the end
 * compute the control points of a single cubic from points, or from points and tangents, and
 * report failure by returning false.
 */
#include "msimplebezierfigure.h"

#include "carchive.h"
#include "figurearchive.h"
#include "geometryhelpers.h"
#include "mexception.h"
#include "mpaintcontext.h"
#include "msimplepolygon.h"
#include "pointlist.h"
#include "ovxpaintsink.h"
#include "roundingfunctions.h"

#include <QPainterPath>

#include <algorithm>
#include <cstdint>

VELTO_IMPLEMENT_SERIAL(MSimpleBezierFigure, "CObject", 1)

MSimpleBezierFigure::MSimpleBezierFigure(const CString& name) : MGeometryElement(name) {}

MSimpleBezierFigure::MSimpleBezierFigure(const MSimpleBezierFigure& other)
    : MGeometryElement(other), m_points(other.m_points), m_filled(other.m_filled)
{
}

MSimpleBezierFigure::~MSimpleBezierFigure() = default;

// The start point is stored only for the first curve. Later calls ignore it and join the new curve
// to the last stored point.
void MSimpleBezierFigure::addCurve(MPoint start, MPoint c1, MPoint c2, MPoint end)
{
    if (m_points.isEmpty())
        m_points.append(start);
    m_points.append(c1);
    m_points.append(c2);
    m_points.append(end);
}

void MSimpleBezierFigure::continueCurve(MPoint c1, MPoint c2, MPoint end)
{
    // Without a stored point there is nothing to continue from, so the call leaves the list empty.
    if (m_points.isEmpty())
        return;
    m_points.append(c1);
    m_points.append(c2);
    m_points.append(end);
}

void MSimpleBezierFigure::addPoint(const MPoint& point)
{
    m_points.append(point);
}

// Drops one leftover point when the count is two above a multiple of three: 5 points count as 4,
// which is one whole curve. Counts of 6 and 7 stay as they are.
int MSimpleBezierFigure::usablePointCount() const
{
    const int n = m_points.count();
    return n % 3 == 2 ? n - 1 : n;
}

int MSimpleBezierFigure::knotCount() const
{
    return (usablePointCount() + 2) / 3;
}

int MSimpleBezierFigure::curveCount() const
{
    // Integer division discards an unfinished curve: 7 points give 2 curves, 6 points give 1, and
    // a single point gives none.
    const int usable = usablePointCount();
    return usable > 0 ? (usable - 1) / 3 : 0;
}

MPoint MSimpleBezierFigure::pointAt(int index) const
{
    // An index outside the list yields the origin instead of failing, so firstPoint() can be
    // called on an empty figure.
    if (index < 0 || index > usablePointCount() || index >= m_points.count())
        return MPoint(0, 0);
    return m_points.at(index);
}

MPoint MSimpleBezierFigure::firstPoint() const
{
    return pointAt(0);
}

QList<MPoint> MSimpleBezierFigure::pointArray() const
{
    return m_points.mid(0, usablePointCount());
}

void MSimpleBezierFigure::clearPoints()
{
    m_points.clear();
}

void MSimpleBezierFigure::setRoundedRect(double left, double right, double top, double bottom, double r)
{
    // The factor comes to about 0.5523 r, the usual handle length for approximating a quarter
    // circle with a cubic; a radius of 10 gives about 5.52.
    const double g = 2 * r * 0.2761423749153967;
    // Clearing must come first, because addCurve() takes its start point only when the list is
    // empty. The outline then has 8 curves in 25 points and ends where it began. Straight edges
    // are cubics whose control points sit on their ends. Top is the larger y here.
    clearPoints();
    // bottom-left corner
    addCurve(MPoint(left + r, bottom), MPoint(left + r - g, bottom), MPoint(left, bottom + r - g),
             MPoint(left, bottom + r));
    // left edge, top-left corner, top edge, top-right corner, right edge, bottom-right corner, bottom edge
    continueCurve(MPoint(left, bottom + r), MPoint(left, top - r), MPoint(left, top - r));
    continueCurve(MPoint(left, top - r + g), MPoint(left + r - g, top), MPoint(left + r, top));
    continueCurve(MPoint(left + r, top), MPoint(right - r, top), MPoint(right - r, top));
    continueCurve(MPoint(right - r + g, top), MPoint(right, top - r + g), MPoint(right, top - r));
    continueCurve(MPoint(right, top - r), MPoint(right, bottom + r), MPoint(right, bottom + r));
    continueCurve(MPoint(right, bottom + r - g), MPoint(right - r + g, bottom), MPoint(right - r, bottom));
    continueCurve(MPoint(right - r, bottom), MPoint(left + r, bottom), MPoint(left + r, bottom));
}

int MSimpleBezierFigure::equals(const MSimpleBezierFigure& other) const
{
    // Only usable points are compared, so a leftover point makes no difference; nor does the fill.
    const int n = usablePointCount();
    if (n != other.usablePointCount())
        return 0;
    return PointList::sameOrReversed(m_points, other.m_points, n) ? 1 : 0;
}

void MSimpleBezierFigure::scale(double factor)
{
    // Like the other transforms, this changes the whole list, including points of an unfinished
    // curve, so that the curve can still be completed consistently afterwards.
    PointList::scale(m_points, factor);
}

void MSimpleBezierFigure::rotate(MPoint centre, double degrees)
{
    PointList::rotate(m_points, centre, degrees);
}

void MSimpleBezierFigure::translate(double dx, double dy)
{
    PointList::translate(m_points, dx, dy);
}

void MSimpleBezierFigure::reflect(const MSimpleLineSegment& mirror)
{
    PointList::reflect(m_points, mirror);
}

void MSimpleBezierFigure::rotate3D(double z, double angleX, double angleY)
{
    PointList::rotate3D(m_points, z, angleX, angleY);
}

void MSimpleBezierFigure::mapToBasis(const MVector& a, const MVector& b)
{
    PointList::mapToBasis(m_points, a, b);
}

MIntSize MSimpleBezierFigure::draw(MPaintContext* ctx, MIntPoint origin, int measureOnly)
{
    const int pieces = curveCount();
    if (pieces == 0)
        return MIntSize(0, 0);
    if (!measureOnly && ctx) {
        // Curve k uses points 3k to 3k + 3, so with 7 points the second curve runs from point 3 to
        // point 6. curveCount() guarantees that these indices exist.
        auto at = [&](int i) { return QPointF(origin.x + m_points.at(i).x, origin.y + m_points.at(i).y); };
        QPainterPath path(at(0));
        for (int k = 0; k < pieces; ++k)
            path.cubicTo(at(3 * k + 1), at(3 * k + 2), at(3 * k + 3));

        // A filled figure gets no outline. Painter and sink are independent, and whichever is
        // present receives the same path.
        if (m_filled) {
            const QBrush brush = style().makeBrush();
            if (QPainter* painter = ctx->painter())
                painter->fillPath(path, brush);
            if (OvxPaintSink* sink = ctx->sink())
                sink->fillPath(ctx, path, brush);
        } else {
            const QPen pen = style().makePen();
            if (QPainter* painter = ctx->painter())
                painter->strokePath(path, pen);
            if (OvxPaintSink* sink = ctx->sink())
                sink->strokePath(ctx, path, pen);
        }
    }
    return size();
}

bool MSimpleBezierFigure::extents(MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY, int) const
{
    const int pieces = curveCount();
    // The bounds are left untouched when there is no whole curve, so the caller must check the
    // result before using them.
    if (pieces == 0)
        return false;
    return PointList::cubicPieceExtents(m_points, pieces, origin, minX, maxX, minY, maxY);
}

int MSimpleBezierFigure::positionKey() const
{
    const std::uint32_t base = static_cast<std::uint32_t>(MGeometryElement::positionKey());
    return static_cast<int>(2u * base + static_cast<std::uint32_t>(usablePointCount()));
}

void MSimpleBezierFigure::serialize(CArchive& ar)
{
    MGeometryElement::serialize(ar);
    if (ar.isStoring()) {
        // The version depends on the content: an unfilled figure is written as version 1 without a
        // fill value, a filled one as version 2 with the value after the points.
        ar.writeInt32(m_filled ? 2 : 1);
        writePointList(ar, m_points);
        if (m_filled)
            ar.writeInt32(m_filled);
        return;
    }
    const qint32 version = ar.readInt32();
    if (version > 2)
        throwFutureVersionError();
    readPointList(ar, m_points);
    if (version < 1)
        throw MArchiveInvalidSchema();
    // Version 1 holds no fill value, so the field is reset in case the object was filled before
    // loading.
    m_filled = version >= 2 ? ar.readInt32() : 0;
}

// Curve fitting

bool fitCubicThroughPoints(const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3, MPoint& start,
                           MPoint& c1, MPoint& c2, MPoint& end, double t1, double t2)
{
    // A parameter outside the open interval 0 to 1 asks for an estimate from chord lengths.
    // Distances of 1, 1 and 2 give t1 = 0.25 and t2 = 0.5. Either one can be estimated while the
    // other is kept.
    const bool chordT1 = t1 <= 0 || t1 >= 1;
    const bool chordT2 = t2 <= 0 || t2 >= 1;
    if (chordT1 || chordT2) {
        const double d01 = p0.distanceTo(p1);
        const double d12 = p1.distanceTo(p2);
        const double d23 = p2.distanceTo(p3);
        const double total = d01 + d12 + d23;
        if (total == 0)
            return false;
        if (chordT1)
            t1 = d01 / total;
        if (chordT2)
            t2 = (d01 + d12) / total;
    }

    // B(t) = (1 − t)³·p0 + 3t(1 − t)²·c1 + 3t²(1 − t)·c2 + t³·p3, at t1 and t2.
    const double s1 = 1 - t1;
    const double s2 = 1 - t2;
    const MVector columnC1(3 * t1 * s1 * s1, 3 * t2 * s2 * s2);
    const MVector columnC2(3 * t1 * t1 * s1, 3 * t2 * t2 * s2);
    const double e1 = s1 * s1 * s1, f1 = t1 * t1 * t1;
    const double e2 = s2 * s2 * s2, f2 = t2 * t2 * t2;
    // What c1 and c2 together must supply at t1 and t2 once the fixed shares of p0 and p3 are
    // taken away. Both coordinates use the same matrix, whose determinant is zero when t1 equals
    // t2.
    const MVector rightX(p1.x - e1 * p0.x - f1 * p3.x, p2.x - e2 * p0.x - f2 * p3.x);
    const MVector rightY(p1.y - e1 * p0.y - f1 * p3.y, p2.y - e2 * p0.y - f2 * p3.y);

    double c1x, c2x, c1y, c2y;
    if (!solveLinear2x2(columnC1, columnC2, rightX, c1x, c2x))
        return false;
    if (!solveLinear2x2(columnC1, columnC2, rightY, c1y, c2y))
        return false;
    // Results are written only after both solves succeed, so a failed fit leaves the outputs
    // unchanged.
    start = p0;
    c1 = MPoint(c1x, c1y);
    c2 = MPoint(c2x, c2y);
    end = p3;
    return true;
}

bool fitCubicWithTangents(const MPoint& p0, const MVector& t0, const MPoint& m, const MVector& t1, const MPoint& p1,
                          MPoint& start, MPoint& c1, MPoint& c2, MPoint& end, double t)
{
    const MVector u0 = t0.unit();
    // Negated so that c2 lies behind p1 and the curve arrives there in the direction of t1.
    const MVector u1 = -t1.unit();
    if (t <= 0 || t >= 1) {
        const double d0 = p0.distanceTo(m);
        const double d1 = m.distanceTo(p1);
        if (d0 + d1 == 0)
            return false;
        t = d0 / (d0 + d1);
    }

    const double s = 1 - t;
    const double e = s * s * s;                  // weight of p0 on the curve
    const double f = t * t * t;                  // weight of p1
    const double g = 3 * s * s * t;              // weight of c1 = p0 + a·u0
    const double h = 3 * s * t * t;              // weight of c2 = p1 + b·u1
    const MVector columnA = u0 * g;
    const MVector columnB = u1 * h;
    // Since c1 and c2 start from p0 and p1, those points also carry the weights g and h. For p0 =
    // (0, 0), p1 = (1, 1), m = (0.7, 0.3) and t = 0.5 this is (0.2, −0.2); with tangents (1, 0)
    // and (0, 1), a and b are both about 0.533.
    const MVector right(m.x - e * p0.x - f * p1.x - g * p0.x - h * p1.x, m.y - e * p0.y - f * p1.y - g * p0.y - h * p1.y);

    double a, b;
    // A negative length would put a control point on the wrong side of its end and reverse the
    // tangent there. The solve is tested first, so a and b are not read after it fails.
    if (!solveLinear2x2(columnA, columnB, right, a, b) || a < 0 || b < 0)
        return false;
    start = p0;
    c1 = p0 + u0 * a;
    c2 = p1 + u1 * b;
    end = p1;
    return true;
}
