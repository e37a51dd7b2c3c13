/*
 * Keeps a circular arc as a centre, a radius and two angles in degrees, and moves, draws, measures
 * and archives it. Rotation, reflection and projection work through the end points: these are
 * computed from the old angles, transformed, and turned back into angles as directions from the
 * centre. Each such change ends in setAngles(), which restores the normalised range. Drawing and
 * measuring depend on that range, because both take end minus start as the counter-clockwise
 * sweep.
 */
#include "msimplearc.h"

#include "carchive.h"
#include "exacttrig.h"
#include "geometryhelpers.h"
#include "mexception.h"
#include "msimplelinesegment.h"
#include "mpaintcontext.h"
#include "ovxpaintsink.h"
#include "roundingfunctions.h"

#include <QPainter>
#include <QRectF>

#include <algorithm>
#include <cstdint>

VELTO_IMPLEMENT_SERIAL(MSimpleArc, "CObject", 1)

MSimpleArc::MSimpleArc(const CString& name) : MGeometryElement(name) {}

MSimpleArc::MSimpleArc(const MPoint& centre, double radius, double startAngle, double endAngle, const CString& name,
                       int minor)
    : MGeometryElement(name), m_centre(centre), m_radius(radius), m_startAngle(startAngle), m_endAngle(endAngle)
{
    // Normalising comes first, since only then is end minus start the real sweep. With minor set,
    // 30 to 300 sweeps 270 degrees, so reverse() makes it −60 to 30, a sweep of 90; exactly 180 is
    // left alone.
    normalizeAngleRange(&m_startAngle, &m_endAngle);
    if (minor && m_endAngle - m_startAngle > 180)
        reverse();
}

// Fields are copied by hand here and in operator=, so a new field must be added to both.
MSimpleArc::MSimpleArc(const MSimpleArc& other)
    : MGeometryElement(other), m_centre(other.m_centre), m_radius(other.m_radius), m_startAngle(other.m_startAngle),
      m_endAngle(other.m_endAngle)
{
}

MSimpleArc& MSimpleArc::operator=(const MSimpleArc& other)
{
    MGeometryElement::operator=(other);
    m_centre = other.m_centre;
    m_radius = other.m_radius;
    m_startAngle = other.m_startAngle;
    m_endAngle = other.m_endAngle;
    return *this;
}

void MSimpleArc::setAngles(double startAngle, double endAngle)
{
    m_startAngle = startAngle;
    m_endAngle = endAngle;
    normalizeAngleRange(&m_startAngle, &m_endAngle);
}

int MSimpleArc::equals(const MSimpleArc& other) const
{
    return m_startAngle == other.m_startAngle && m_endAngle == other.m_endAngle && m_centre == other.m_centre ? 1 : 0;
}

void MSimpleArc::endPoints(MPoint& start, MPoint& end) const
{
    start = m_centre + MVector(m_startAngle) * m_radius;
    end = m_centre + MVector(m_endAngle) * m_radius;
}

void MSimpleArc::reverse()
{
    setAngles(m_endAngle, m_startAngle);
}

void MSimpleArc::setAnglesTowards(const MPoint& startPoint, const MPoint& endPoint)
{
    setAngles(MVector(m_centre, startPoint).angle(), MVector(m_centre, endPoint).angle());
}

// Transforms ---------------------------------------------------------------------------------------

void MSimpleArc::scale(double factor)
{
    m_centre.scaleBy(factor);
    m_radius *= factor;
}

void MSimpleArc::rotate(MPoint centre, double degrees)
{
    MPoint s, e;
    // The end points depend on m_centre, so they are taken before it moves; the new angles are
    // then measured from the moved centre.
    endPoints(s, e);
    m_centre = rotatePointAbout(m_centre, centre, degrees);
    setAnglesTowards(rotatePointAbout(s, centre, degrees), rotatePointAbout(e, centre, degrees));
}

void MSimpleArc::translate(double dx, double dy)
{
    m_centre += MVector(dx, dy);
}

// An arc from 0 to 90 about the origin, mirrored in the y axis, has its end point stay at 90 and
// its start point land at 180, so the result runs from 90 to 180. Without the swap it would be the
// complementary arc of 270 degrees.
void MSimpleArc::reflect(const MSimpleLineSegment& mirror)
{
    MPoint s, e;
    endPoints(s, e);
    m_centre = mirror.reflectPoint(m_centre);
    // A reflection reverses the turning sense.
    setAnglesTowards(mirror.reflectPoint(e), mirror.reflectPoint(s));
}

void MSimpleArc::rotate3D(double z, double angleX, double angleY)
{
    MPoint s, e;
    endPoints(s, e);
    // Only the directions of the projected points are used; their distances from the centre are
    // dropped.
    setAnglesTowards(projectPoint3D(e, z, angleX, angleY), projectPoint3D(s, z, angleX, angleY));
}

void MSimpleArc::mapToBasis(const MVector& a, const MVector& b) {}

// Drawing and measuring ----------------------------------------------------------------------------

MIntSize MSimpleArc::draw(MPaintContext* ctx, MIntPoint origin, int measureOnly)
{
    if (!measureOnly && ctx) {
        // Sixteenths of a degree.
        const int start = roundToInt(m_startAngle * 16);
        const int span = roundToInt((m_endAngle - m_startAngle) * 16);
        ctx->save();
        ctx->setPen(style().makePen());
        ctx->setBrush(Qt::NoBrush);
        // The flip matches the negated y of the rectangle: with origin 0, centre y 10 and radius 5
        // it spans −15 to −5, which maps back to 5 to 15.
        ctx->scale(1, -1);
        const double r = m_radius;
        const QRectF rect(origin.x + m_centre.x - r, -(origin.y + m_centre.y + r), 2 * r, 2 * r);
        if (QPainter* p = ctx->painter())
            p->drawArc(rect, start, span);
        if (OvxPaintSink* s = ctx->sink())
            s->drawArc(ctx, rect, start, span);
        ctx->restore();
    }
    return size();
}

bool MSimpleArc::extents(MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY, int ink) const
{
    MPoint s, e;
    endPoints(s, e);
    minX = maxX = roundToInt(s.x) + origin.x;
    minY = maxY = roundToInt(s.y) + origin.y;
    // The start point seeds the bounds, then the radius vector turns by whole degrees: a sweep of
    // 90.5 adds 90 samples.
    MVector radial(m_centre, s);
    // The sweep stays below 360 degrees; the count bound also covers angles that are not numbers.
    for (int k = 1; k < 360 && m_startAngle + k <= m_endAngle; ++k) {
        radial = radial.rotated(1);
        const MPoint p = m_centre + radial;
        const int x = roundToInt(p.x) + origin.x;
        const int y = roundToInt(p.y) + origin.y;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    return true;
}

int MSimpleArc::positionKey() const
{
    // Unsigned arithmetic lets negative angles and large radii wrap without signed overflow.
    // Angles 0 and 90 with radius 10 give 270 − 190 = 80; the centre takes no part.
    const std::uint32_t key = 17u * std::uint32_t(roundToInt(m_startAngle)) + 3u * std::uint32_t(roundToInt(m_endAngle)) -
                              19u * std::uint32_t(roundToInt(m_radius));
    return int(key);
}

// Archive ------------------------------------------------------------------------------------------

void MSimpleArc::serialize(CArchive& ar)
{
    MGeometryElement::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(1);
        ar.writeDouble(m_radius);
        ar.writeDouble(m_startAngle);
        ar.writeDouble(m_endAngle);
    } else {
        if (ar.readInt32() > 1)
            throwFutureVersionError();
        m_radius = readFigureCoordinate(ar);
        m_startAngle = ar.readDouble();
        m_endAngle = ar.readDouble();
    }
    // Shared by both directions, so the centre must stay last in the stored layout.
    m_centre.serialize(ar);
}
