/*
 * Keeps a closed polygon as a plain list of vertices and lets the PointList helpers do the
 * geometry on that list. Drawing, measuring, comparing and saving read the same list, so a change
 * made through points() or a transformation shows in the next call. Nothing derived from the
 * vertices is cached here.
 */
#include "msimplepolygon.h"

#include "carchive.h"
#include "figurearchive.h"
#include "geometryhelpers.h"
#include "mexception.h"
#include "mpaintcontext.h"
#include "msimplelinesegment.h"
#include "ovxpaintsink.h"
#include "pointlist.h"
#include "roundingfunctions.h"

#include <QPolygonF>

#include <algorithm>
#include <cstdint>

VELTO_IMPLEMENT_SERIAL(MSimplePolygon, "CObject", 1)

// MSimplePolygon

MSimplePolygon::MSimplePolygon(int filled, const CString& name) : MGeometryElement(name), m_filled(filled) {}

MSimplePolygon::MSimplePolygon(int count, double side, int filled, const CString& name)
    : MGeometryElement(name), m_filled(filled)
{
    if (count <= 0)
        return;
    // The vector starts as the direction of the closing edge and is turned before each step, so
    // the loop never adds that edge itself. With count 4 and side 10 the steps are (0, 10), (10,
    // 0) and (0, -10), giving the vertices (0, 0), (0, 10), (10, 10) and (10, 0).
    MVector v(-side, 0);
    MPoint p(0, 0);
    for (int i = 0; i < count; ++i) {
        m_points.append(p);
        v = v.rotated(-360.0 / count);
        p = p + v;
    }
}

MSimplePolygon::MSimplePolygon(const MSimplePolygon& other)
    : MGeometryElement(other), m_points(other.m_points), m_filled(other.m_filled)
{
}

MSimplePolygon::~MSimplePolygon() = default;

void MSimplePolygon::addPoint(const MPoint& point)
{
    m_points.append(point);
}

void MSimplePolygon::addPoint(double x, double y)
{
    m_points.append(MPoint(x, y));
}

bool MSimplePolygon::pointAt(int index, MPoint& out) const
{
    return PointList::pointAt(m_points, index, out);
}

int MSimplePolygon::equals(const MSimplePolygon& other) const
{
    if (m_points.count() != other.m_points.count())
        return 0;
    for (const MPoint& p : m_points) {
        if (std::find(other.m_points.cbegin(), other.m_points.cend(), p) == other.m_points.cend())
            return 0;
    }
    return 1;
}

void MSimplePolygon::scale(double factor)
{
    PointList::scale(m_points, factor);
}

void MSimplePolygon::rotate(MPoint centre, double degrees)
{
    PointList::rotate(m_points, centre, degrees);
}

void MSimplePolygon::translate(double dx, double dy)
{
    PointList::translate(m_points, dx, dy);
}

void MSimplePolygon::reflect(const MSimpleLineSegment& mirror)
{
    PointList::reflect(m_points, mirror);
}

void MSimplePolygon::rotate3D(double z, double angleX, double angleY)
{
    PointList::rotate3D(m_points, z, angleX, angleY);
}

void MSimplePolygon::mapToBasis(const MVector& a, const MVector& b)
{
    PointList::mapToBasis(m_points, a, b);
}

MIntSize MSimplePolygon::draw(MPaintContext* ctx, MIntPoint origin, int measureOnly)
{
    // Fewer than three vertices paint nothing, but the size is still returned.
    if (!measureOnly && ctx && m_points.count() >= 3) {
        QPolygonF polygon;
        polygon.reserve(m_points.count());
        for (const MPoint& p : m_points)
            polygon.append(QPointF(origin.x + p.x, origin.y + p.y));

        ctx->save();
        ctx->setPen(style().makePen());
        ctx->setBrush(m_filled ? style().makeBrush() : QBrush(Qt::NoBrush));
        // Painter and sink are tested separately, so a context with both gets the same polygon
        // twice, once in each.
        if (QPainter* painter = ctx->painter())
            painter->drawPolygon(polygon, Qt::OddEvenFill);
        if (OvxPaintSink* sink = ctx->sink())
            sink->drawPolygon(ctx, polygon, 0);
        ctx->restore();
    }
    return size();
}

bool MSimplePolygon::extents(MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY, int) const
{
    return PointList::extents(m_points, origin, minX, maxX, minY, maxY);
}

int MSimplePolygon::positionKey() const
{
    // Unsigned arithmetic lets the product wrap without undefined behaviour. A triangle starts
    // from 330351, and a snapped vertex (1, 2) then mixes in 214702. Because the vertices are
    // joined by exclusive or, their order doesn't affect the key, just as it doesn't affect
    // equals().
    std::uint32_t key = static_cast<std::uint32_t>(m_points.count()) * 110117u;
    for (const MPoint& p : m_points) {
        const MPoint s = snapToGrid(p, 1, 1);
        key ^= static_cast<std::uint32_t>(roundToInt(214700 * s.x + s.y));
    }
    // Unlike equals(), the key tells a filled polygon from an outlined one.
    if (m_filled)
        key = ~key;
    return static_cast<int>(key);
}

void MSimplePolygon::serialize(CArchive& ar)
{
    MGeometryElement::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(1);
        writePointList(ar, m_points);
        ar.writeInt32(m_filled);
        return;
    }
    // The version is checked before the vertex list is touched; the reads below must keep the
    // order of the writes above.
    if (ar.readInt32() > 1)
        throwFutureVersionError();
    readPointList(ar, m_points);
    m_filled = ar.readInt32();
}
