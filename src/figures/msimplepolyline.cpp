/*
 * Keeps an open line as a list of points that can be collected one by one, thinned of nearly
 * straight vertices and finally poured into a polygon. Geometry and comparison go through the
 * PointList helpers, while drawing converts the points into a buffer that the object keeps between
 * calls. That buffer is no part of the line's value: it is neither compared nor saved.
 */
#include "msimplepolyline.h"

#include "carchive.h"
#include "figurearchive.h"
#include "geometryhelpers.h"
#include "mexception.h"
#include "mpaintcontext.h"
#include "msimplepolygon.h"
#include "pointlist.h"
#include "ovxpaintsink.h"

#include <memory>

VELTO_IMPLEMENT_SERIAL(MSimplePolyLine, "CObject", 1)

MSimplePolyLine::MSimplePolyLine(const CString& name) : MGeometryElement(name) {}

MSimplePolyLine::MSimplePolyLine(const MSimplePolyLine& other) : MGeometryElement(other), m_points(other.m_points) {}

MSimplePolyLine& MSimplePolyLine::operator=(const MSimplePolyLine& other)
{
    if (this != &other) {
        MGeometryElement::operator=(other);
        m_points = other.m_points;
    }
    return *this;
}

MSimplePolyLine::~MSimplePolyLine() = default;

void MSimplePolyLine::appendPoint(MPoint* point)
{
    // Ownership is taken before anything else, so the point is freed even if the append throws.
    // The list stores a copy of it.
    const std::unique_ptr<MPoint> owned(point);
    if (owned)
        m_points.append(*owned);
}

void MSimplePolyLine::addPoint(const MPoint& point)
{
    m_points.append(point);
}

bool MSimplePolyLine::pointAt(int index, MPoint& out) const
{
    return PointList::pointAt(m_points, index, out);
}

bool MSimplePolyLine::firstPoint(MPoint& out) const
{
    if (m_points.isEmpty())
        return false;
    out = m_points.first();
    return true;
}

bool MSimplePolyLine::lastPoint(MPoint& out) const
{
    if (m_points.isEmpty())
        return false;
    out = m_points.last();
    return true;
}

void MSimplePolyLine::moveIntoPolygon(MSimplePolygon* polygon, int reversed)
{
    // Without a polygon the points stay here, so nothing is lost.
    if (!polygon)
        return;
    // This is the polygon's own list, not a copy. Points it already holds stay in front, so
    // several polylines can be joined into one outline by successive calls, each with its own
    // direction.
    QList<MPoint>& target = polygon->points();
    target.reserve(target.count() + m_points.count());
    if (reversed) {
        for (auto it = m_points.crbegin(); it != m_points.crend(); ++it)
            target.append(*it);
    } else {
        target.append(m_points);
    }
    m_points.clear();
}

void MSimplePolyLine::removeStraightVertices(double threshold)
{
    // Each vertex is judged against the last one kept and its original successor.
    const qsizetype n = m_points.count();
    // With fewer than three points there is no inner vertex to judge.
    if (n < 3)
        return;
    MPoint* points = m_points.data();
    // The list is compacted in place, and kept counts the finished points at its front. It never
    // exceeds i, so points[i + 1] is still an original point when it is read. With (0, 0), (1, 0),
    // (2, 0), (3, 0) and a threshold of 179, both inner angles are 180 and only the two ends
    // remain.
    qsizetype kept = 1;
    for (qsizetype i = 1; i < n - 1; ++i) {
        // Written as a negated "greater than", the test keeps a vertex whose angle is not a
        // number.
        if (!(angleAtVertex(points[kept - 1], points[i], points[i + 1]) > threshold))
            points[kept++] = points[i];
    }
    points[kept++] = points[n - 1];
    m_points.resize(kept);
}

int MSimplePolyLine::equals(const MSimplePolyLine& other) const
{
    // One n serves for both lists in the call below, so the counts have to agree first.
    const int n = m_points.count();
    if (n != other.m_points.count())
        return 0;
    return PointList::sameOrReversed(m_points, other.m_points, n) ? 1 : 0;
}

void MSimplePolyLine::scale(double factor)
{
    PointList::scale(m_points, factor);
}

void MSimplePolyLine::rotate(MPoint centre, double degrees)
{
    PointList::rotate(m_points, centre, degrees);
}

void MSimplePolyLine::translate(double dx, double dy)
{
    PointList::translate(m_points, dx, dy);
}

void MSimplePolyLine::reflect(const MSimpleLineSegment& mirror)
{
    PointList::reflect(m_points, mirror);
}

void MSimplePolyLine::rotate3D(double z, double angleX, double angleY)
{
    PointList::rotate3D(m_points, z, angleX, angleY);
}

void MSimplePolyLine::mapToBasis(const MVector& a, const MVector& b)
{
    PointList::mapToBasis(m_points, a, b);
}

MIntSize MSimplePolyLine::draw(MPaintContext* ctx, MIntPoint origin, int measureOnly)
{
    const int n = m_points.count();
    // A line needs two points; with fewer, only the size is returned. After this branch the buffer
    // holds exactly n points, so none from an earlier, longer draw is painted.
    if (!measureOnly && ctx && n >= 2) {
        // Shrinking keeps the allocation, so redrawing reallocates only when the list outgrew it.
        if (m_drawBuffer.capacity() < n)
            m_drawBuffer = QPolygonF(n);
        else
            m_drawBuffer.resize(n);
        for (int i = 0; i < n; ++i)
            m_drawBuffer[i] = QPointF(origin.x + m_points.at(i).x, origin.y + m_points.at(i).y);

        // The pen and brush set here are confined between save and restore, so they don't leak
        // into the next figure drawn on this context.
        ctx->save();
        ctx->setPen(style().makePen());
        ctx->setBrush(QBrush(Qt::NoBrush));
        if (QPainter* painter = ctx->painter())
            painter->drawPolyline(m_drawBuffer);
        if (OvxPaintSink* sink = ctx->sink())
            sink->drawPolyline(ctx, m_drawBuffer);
        ctx->restore();
    }
    return size();
}

bool MSimplePolyLine::extents(MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY, int) const
{
    return PointList::extents(m_points, origin, minX, maxX, minY, maxY);
}

void MSimplePolyLine::serialize(CArchive& ar)
{
    MGeometryElement::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(1);
        writePointList(ar, m_points);
        return;
    }
    // A version above 1 is refused before the points held here are touched.
    if (ar.readInt32() > 1)
        throwFutureVersionError();
    readPointList(ar, m_points);
}
