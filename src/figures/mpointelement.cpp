/*
 * Keeps a dot as a single position and moves, paints, measures and archives it. The transforms
 * other than scaling pass that position to the PointList routines as a list of one point, so dots
 * follow the same rules as longer point lists. The diameter is not a member here but the style's
 * width, which both draw() and extents() read afresh on each call.
 */
#include "mpointelement.h"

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

// There is no default constructor, so loading needs this factory; the (0, 0) it starts from is
// replaced when serialize() reads the point.
VELTO_IMPLEMENT_SERIAL_FACTORY(MPointElement, "CObject", 1, []() -> CObject* { return new MPointElement(0.0, 0.0); })

MPointElement::MPointElement(const MPoint& point, const CString& name) : MGeometryElement(name), m_point(point)
{
    style().setWidth(DefaultWidth);
}

MPointElement::MPointElement(double x, double y, const CString& name) : MGeometryElement(name), m_point(x, y)
{
    style().setWidth(DefaultWidth);
    style().setPenCode(0x2000);
}

MPointElement::MPointElement(const MPointElement& other) : MGeometryElement(other), m_point(other.m_point) {}

MPointElement& MPointElement::operator=(const MPointElement& other)
{
    MGeometryElement::operator=(other);
    m_point = other.m_point;
    return *this;
}

int MPointElement::equals(const MPointElement& other) const
{
    // Only the positions count, within MPoint's tolerance; names and styles may differ.
    return m_point == other.m_point ? 1 : 0;
}

void MPointElement::scale(double factor)
{
    m_point.scaleBy(factor);
}

void MPointElement::rotate(MPoint centre, double degrees)
{
    PointList::rotate({&m_point, 1}, centre, degrees);
}

void MPointElement::translate(double dx, double dy)
{
    PointList::translate({&m_point, 1}, dx, dy);
}

void MPointElement::reflect(const MSimpleLineSegment& mirror)
{
    PointList::reflect({&m_point, 1}, mirror);
}

void MPointElement::rotate3D(double z, double angleX, double angleY)
{
    PointList::rotate3D({&m_point, 1}, z, angleX, angleY);
}

void MPointElement::mapToBasis(const MVector& a, const MVector& b)
{
    PointList::mapToBasis({&m_point, 1}, a, b);
}

MIntSize MPointElement::draw(MPaintContext* ctx, MIntPoint origin, int measureOnly)
{
    const int w = style().width();
    // With measureOnly set or no context, nothing is painted, but the size below is still
    // returned.
    if (!measureOnly && ctx) {
        ctx->save();
        ctx->setBrush(style().makeBrush());
        ctx->setPen(Qt::NoPen);
        // The position is truncated before the origin is added, exactly as in extents(), so the
        // disc and its reported box share one centre.
        const double cx = truncateToInt(m_point.x) + origin.x;
        const double cy = truncateToInt(m_point.y) + origin.y;
        const QRectF disc(cx - w / 2.0, cy - w / 2.0, w, w);
        // The painter and the sink are independent outputs: either may be absent, and each one
        // present gets the same disc.
        if (QPainter* p = ctx->painter())
            p->drawEllipse(disc);
        if (OvxPaintSink* s = ctx->sink())
            s->drawEllipse(ctx, disc);
        ctx->restore();
    }
    // Integer division makes the size odd: a width of 72 gives h = 35 and a size of 71, as does a
    // width of 71.
    const int h = (w - 1) / 2;
    return MIntSize(2 * h + 1, 2 * h + 1);
}

bool MPointElement::extents(MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY, int ink) const
{
    const int h = (style().width() - 1) / 2;
    const int cx = truncateToInt(m_point.x) + origin.x;
    const int cy = truncateToInt(m_point.y) + origin.y;
    minX = cx - h;
    maxX = cx + h;
    minY = cy - h;
    maxY = cy + h;
    return true;
}

int MPointElement::positionKey() const
{
    // Snapping to whole units first gives points with slight rounding differences the same key:
    // (1.9, 5.1) becomes (2, 5) and yields 380015.
    const MPoint p = snapToGrid(m_point, 1, 1);
    return roundToInt(190000 * p.x + 3 * p.y);
}

void MPointElement::serialize(CArchive& ar)
{
    // The order is fixed: base part, this class's own version, then the point, which carries a
    // version of its own and refuses coordinates out of range.
    MGeometryElement::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(1);
    } else if (ar.readInt32() > 1) {
        throwFutureVersionError();
    }
    m_point.serialize(ar);
}
