/*
 * Implements an ellipse as a closed chain of four cubic Bezier quarters in one array of 13 points.
 * The constructor lays out an upright ellipse, and each transform then passes the whole array to
 * PointList, so orientation is never stored but read back from the points. Centre, width and
 * height come from the four on-curve points 0, 3, 6 and 9. Drawing uses a plain ellipse call where
 * the points allow it and otherwise strokes the four quarters as a path.
 */
#include "msimpleellipse.h"

#include "carchive.h"
#include "geometryhelpers.h"
#include "mathglyphs.h"
#include "mexception.h"
#include "msimplelinesegment.h"
#include "mpaintcontext.h"
#include "numberfunctions.h"
#include "ovxpaintsink.h"
#include "pointlist.h"
#include "roundingfunctions.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

// The class has no default constructor, so the factory builds an ellipse of no size at (0, 0),
// whose points serialize then overwrites.
VELTO_IMPLEMENT_SERIAL_FACTORY(MSimpleEllipse, "CObject", 1,
                               []() -> CObject* { return new MSimpleEllipse(MPoint(0, 0), 0, 0); })

namespace {

// Control distance of a quarter as a fraction of the full diameter.
constexpr double controlFraction = 0.2761423749153967;

} // namespace

// Height comes before width in the parameters; swapping two doubles at a call compiles without
// complaint and turns the ellipse by a quarter.
MSimpleEllipse::MSimpleEllipse(const MPoint& centre, double height, double width, const CString& name)
    : MGeometryElement(name)
{
    const double cx = centre.x;
    const double cy = centre.y;
    const double rx = width * 0.5;
    const double ry = height * 0.5;
    const double kx = controlFraction * width;
    const double ky = controlFraction * height;
    // Height 10 and width 20 at (0, 0) give rx = 10, ry = 5, kx ≈ 5.523 and ky ≈ 2.761, so the
    // first quarter is (-10, 0), (-10, 2.761), (-5.523, 5), (0, 5). The last point repeats the
    // first to close the curve.
    m_points = {
        MPoint(cx - rx, cy),      MPoint(cx - rx, cy + ky), MPoint(cx - kx, cy + ry), MPoint(cx, cy + ry),
        MPoint(cx + kx, cy + ry), MPoint(cx + rx, cy + ky), MPoint(cx + rx, cy),      MPoint(cx + rx, cy - ky),
        MPoint(cx + kx, cy - ry), MPoint(cx, cy - ry),      MPoint(cx - kx, cy - ry), MPoint(cx - rx, cy - ky),
        MPoint(cx - rx, cy),
    };
}

MSimpleEllipse::MSimpleEllipse(const MSimpleEllipse& other) : MGeometryElement(other), m_points(other.m_points) {}

MSimpleEllipse& MSimpleEllipse::operator=(const MSimpleEllipse& other)
{
    MGeometryElement::operator=(other);
    m_points = other.m_points;
    return *this;
}

// Order matters: a circular shape turned by 90 degrees covers the same curve but starts at another
// point, so it compares unequal.
int MSimpleEllipse::equals(const MSimpleEllipse& other) const
{
    for (int i = 0; i < PointCount; ++i) {
        if (m_points[i] != other.m_points[i])
            return 0;
    }
    return 1;
}

MPoint MSimpleEllipse::centre() const
{
    // Point 12 is left out because it repeats point 0 and would pull the average towards the left
    // end.
    const MPoint sum = m_points[0] + m_points[3] + m_points[6] + m_points[9];
    return MPoint(sum.x / 4, sum.y / 4);
}

double MSimpleEllipse::width() const
{
    // Measured along the ellipse's own axis, not horizontally, so a rotation leaves the value
    // unchanged apart from rounding.
    return m_points[0].distanceTo(m_points[6]);
}

double MSimpleEllipse::height() const
{
    return m_points[3].distanceTo(m_points[9]);
}

bool MSimpleEllipse::tangentPoint(int quarter, const MPoint& external, MPoint& found, double& residual) const
{
    // First point index of each quarter, numbered like the quadrants of the plane.
    int first;
    // The stored curve runs left, top, right, bottom, while the quarters count from the upper
    // right, hence the order 3, 0, 9, 6. The numbers stick to the points, so on a rotated ellipse
    // the quarters turn with it.
    switch (quarter) {
    case 1: first = 3; break;
    case 2: first = 0; break;
    case 3: first = 9; break;
    case 4: first = 6; break;
    default: return false;
    }
    return cubicBezierTangentPoint(m_points[first], m_points[first + 1], m_points[first + 2], m_points[first + 3],
                                   external, found, residual);
}

// Transforms ---------------------------------------------------------------------------------------

void MSimpleEllipse::scale(double factor)
{
    PointList::scale(m_points, factor);
}

void MSimpleEllipse::rotate(MPoint centre, double degrees)
{
    PointList::rotate(m_points, centre, degrees);
}

void MSimpleEllipse::translate(double dx, double dy)
{
    PointList::translate(m_points, dx, dy);
}

void MSimpleEllipse::reflect(const MSimpleLineSegment& mirror)
{
    PointList::reflect(m_points, mirror);
}

void MSimpleEllipse::rotate3D(double z, double angleX, double angleY)
{
    PointList::rotate3D(m_points, z, angleX, angleY);
}

void MSimpleEllipse::mapToBasis(const MVector& a, const MVector& b)
{
    PointList::mapToBasis(m_points, a, b);
}

// Drawing and measuring ----------------------------------------------------------------------------

void MSimpleEllipse::drawUpright(MPaintContext* ctx, MIntPoint origin, double rx, double ry)
{
    const MPoint c = midpoint(m_points[0], m_points[6]);
    ctx->save();
    ctx->setPen(style().makePen());
    ctx->setBrush(Qt::NoBrush);
    ctx->drawEllipseAt(c.x + origin.x, c.y + origin.y, rx, ry);
    ctx->restore();
}

MIntSize MSimpleEllipse::draw(MPaintContext* ctx, MIntPoint origin, int measureOnly)
{
    if (measureOnly || !ctx)
        return size();

    if (useUnicodeGlyphs()) {
        const double w = width();
        const double h = height();
        if (nearlyEqual(w, h, 4)) {
            drawUpright(ctx, origin, w / 2, w / 2);
            return size();
        }
        const double a1 = MVector(m_points[0], m_points[6]).angle();
        const double a2 = MVector(m_points[3], m_points[9]).angle();
        // A sheared ellipse has axes that are not perpendicular and cannot be drawn from two
        // radii, so it goes on to the path below, as does one that is tilted.
        if (nearlyEqual(angleBetweenDirections(a1, a2), 90, 4)) {
            const bool level = nearlyEqual(a1, 0, 4) || nearlyEqual(a1, 180, 4);
            if (level || nearlyEqual(a1, 90, 4) || nearlyEqual(a1, -90, 4)) {
                // With the p0 to p6 axis vertical the radii change places: width 20 and height 10
                // turned by 90 degrees draw with rx = 5 and ry = 10.
                if (level)
                    drawUpright(ctx, origin, w / 2, h / 2);
                else
                    drawUpright(ctx, origin, h / 2, w / 2);
                return size();
            }
        }
    }

    const QPointF offset(origin.x, origin.y);
    auto at = [&](int i) { return m_points[i].toQPointF() + offset; };
    QPainterPath path(at(0));
    // i takes the values 1, 4, 7 and 10, one per quarter; each piece starts where the previous one
    // ended, and the last ends on point 12.
    for (int i = 1; i + 2 < PointCount; i += 3)
        path.cubicTo(at(i), at(i + 1), at(i + 2));
    const QPen pen = style().makePen();
    if (QPainter* p = ctx->painter())
        p->strokePath(path, pen);
    if (OvxPaintSink* s = ctx->sink())
        s->strokePath(ctx, path, pen);
    return size();
}

bool MSimpleEllipse::extents(MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY, int ink) const
{
    PointList::cubicPieceExtents(m_points, 4, origin, minX, maxX, minY, maxY);
    if (ink)
        PointList::growByHalfWidth(style().width(), minX, maxX, minY, maxY);
    return true;
}

int MSimpleEllipse::positionKey() const
{
    const MPoint c = snapToGrid(centre(), 1, 1);
    // Centre (1, 2), height 10 and width 20 give 177000310 + 183400 + 3370 + 20 = 177187100.
    return roundToInt(177000310 * c.x + 91700 * c.y + 337 * roundToMultiple(height(), 1) +
                      roundToMultiple(width(), 1));
}

// Archive ------------------------------------------------------------------------------------------

void MSimpleEllipse::serialize(CArchive& ar)
{
    MGeometryElement::serialize(ar);
    if (ar.isStoring()) {
        // The condition itself reads the version, so loading always consumes that number before
        // the points.
        ar.writeInt32(1);
    } else if (ar.readInt32() > 1) {
        throwFutureVersionError();
    }
    for (MPoint& p : m_points)
        p.serialize(ar);
}
