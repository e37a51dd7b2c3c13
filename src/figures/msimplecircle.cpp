/*
 * Implements a circle as a centre and a radius, with no list of curve points. Every transform
 * moves the centre, mostly by handing it to PointList as a one-element range that is changed in
 * place, and scale alone also changes the radius. Drawing, bounds, sort key and archive are all
 * worked out from these two fields when they are called.
 */
#include "msimplecircle.h"

#include "carchive.h"
#include "geometryhelpers.h"
#include "mexception.h"
#include "msimplelinesegment.h"
#include "mpaintcontext.h"
#include "ovxpaintsink.h"
#include "pointlist.h"
#include "roundingfunctions.h"

#include <QPainter>
#include <QRectF>

#include <cmath>

VELTO_IMPLEMENT_SERIAL(MSimpleCircle, "CObject", 1)

MSimpleCircle::MSimpleCircle(const CString& name) : MGeometryElement(name) {}

MSimpleCircle::MSimpleCircle(const MPoint& centre, double radius, const CString& name)
    : MGeometryElement(name), m_centre(centre), m_radius(radius)
{
}

MSimpleCircle::MSimpleCircle(double x, double y, double radius, const CString& name)
    : MGeometryElement(name), m_centre(x, y), m_radius(radius)
{
}

MSimpleCircle::MSimpleCircle(const MSimpleCircle& other)
    : MGeometryElement(other), m_centre(other.m_centre), m_radius(other.m_radius)
{
}

MSimpleCircle& MSimpleCircle::operator=(const MSimpleCircle& other)
{
    MGeometryElement::operator=(other);
    m_centre = other.m_centre;
    m_radius = other.m_radius;
    return *this;
}

// The radius is compared bit for bit, so two radii that differ only by rounding make the circles
// unequal. Name and style play no part.
int MSimpleCircle::equals(const MSimpleCircle& other) const
{
    return m_radius == other.m_radius && m_centre == other.m_centre ? 1 : 0;
}

void MSimpleCircle::scale(double factor)
{
    m_centre.scaleBy(factor);
    m_radius *= factor;
}

void MSimpleCircle::rotate(MPoint centre, double degrees)
{
    PointList::rotate({&m_centre, 1}, centre, degrees);
}

void MSimpleCircle::translate(double dx, double dy)
{
    PointList::translate({&m_centre, 1}, dx, dy);
}

void MSimpleCircle::reflect(const MSimpleLineSegment& mirror)
{
    PointList::reflect({&m_centre, 1}, mirror);
}

void MSimpleCircle::rotate3D(double z, double angleX, double angleY)
{
    PointList::rotate3D({&m_centre, 1}, z, angleX, angleY);
}

void MSimpleCircle::mapToBasis(const MVector& a, const MVector& b)
{
    PointList::mapToBasis({&m_centre, 1}, a, b);
}

MIntSize MSimpleCircle::draw(MPaintContext* ctx, MIntPoint origin, int measureOnly)
{
    if (!measureOnly && ctx) {
        const QPen pen = style().makePen();
        double r = m_radius;
        // A pen wider than the diameter would cover the whole ring, so the radius is raised:
        // radius 1 with a pen of width 4 gives r = 2 and a 4 by 4 rectangle. m_radius itself stays
        // as it was.
        if (pen.width() > 2 * m_radius)
            r = pen.width() / 2;
        ctx->save();
        ctx->setPen(pen);
        ctx->setBrush(Qt::NoBrush);
        const QRectF rect(origin.x + m_centre.x - r, origin.y + m_centre.y - r, 2 * r, 2 * r);
        if (QPainter* p = ctx->painter())
            p->drawEllipse(rect);
        if (OvxPaintSink* s = ctx->sink())
            s->drawEllipse(ctx, rect);
        ctx->restore();
    }
    return size();
}

bool MSimpleCircle::extents(MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY, int ink) const
{
    // The origin is added before truncation: origin 10, centre 5 and radius 2.5 give 12.5 and
    // 17.5, stored as 12 and 17.
    minX = truncateToInt(origin.x + m_centre.x - m_radius);
    maxX = truncateToInt(origin.x + m_centre.x + m_radius);
    minY = truncateToInt(origin.y + m_centre.y - m_radius);
    maxY = truncateToInt(origin.y + m_centre.y + m_radius);
    if (ink)
        PointList::growByHalfWidth(style().width(), minX, maxX, minY, maxY);
    return true;
}

int MSimpleCircle::positionKey() const
{
    // The key is a weighted sum and not unique. Centre (2, 3) with radius 5 gives 2739 + 3420006 +
    // 5 = 3422750, but radius 913 at (0, 0) and radius 0 at (0, 1) both give 913.
    const MPoint c = snapToGrid(m_centre, 1, 1);
    return roundToInt(913 * c.y + 1710003 * c.x + roundToMultiple(m_radius, 1));
}

void MSimpleCircle::serialize(CArchive& ar)
{
    MGeometryElement::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(1);
        ar.writeDouble(m_radius);
    } else {
        if (ar.readInt32() > 1)
            throwFutureVersionError();
        m_radius = readFigureCoordinate(ar);
    }
    // The centre follows the radius in both directions, so this order must stay the same for
    // storing and loading.
    m_centre.serialize(ar);
}
