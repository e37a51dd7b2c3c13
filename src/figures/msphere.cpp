/*
 * Builds a sphere from two ellipses, a circular outline and a flattened dashed ring, and hangs
 * measurement lines on the ring. The constructor with a radius fixes the tilt first, derives the
 * ring from it and adds both ellipses as children; the measuring methods later find the ring by
 * its child index. Radius and tilt are kept and saved beside the shape.
 */
#include "msphere.h"

#include "carchive.h"
#include "mexception.h"
#include "mlinesegment.h"
#include "mpoint.h"
#include "msimpleellipse.h"
#include "numberfunctions.h"
#include "randomfunctions.h"
#include "solidfunctions.h"

#include <cmath>
#include <numbers>

VELTO_IMPLEMENT_SERIAL(MSphere, "MShape", 1)

namespace {

constexpr std::int32_t sphereArchiveVersion = 1;
constexpr int sphereRingChild = 1;

} // namespace

MSphere::MSphere(const CString& name) : MShape(name) {}

MSphere::MSphere(double radius, double tilt, const CString& name)
    : MShape(name), m_radius(radius), m_tilt(nearlyEqual(tilt, 0, 4) ? randomInt(50, 80) : tilt)
{
    auto* outline = new MSimpleEllipse(MPoint(0, 0), 2 * radius, 2 * radius, this->name() + " Outline");
    // Uses m_tilt, not the parameter, because a tilt of 0 has been replaced by a random one by
    // now. Radius 100 at 60 degrees gives a ring 200 wide and 2 * 100 * 0.5 = 100 high.
    const double ringHeight = 2 * radius * std::cos(m_tilt * std::numbers::pi / 180);
    auto* ring = new MSimpleEllipse(MPoint(0, 0), ringHeight, 2 * radius, this->name() + " Ring");
    ring->style().setPenCode(PenStyleDash);
    ring->style().setColor(solidHiddenLineColour, 255);
    // The order matters: the ring has to be the second child, as sphereRingChild is 1.
    addChild(outline);
    addChild(ring);
}

MSphere::MSphere(const MSphere& other) : MShape(other), m_radius(other.m_radius), m_tilt(other.m_tilt) {}

MSphere& MSphere::operator=(const MSphere& other)
{
    if (&other != this) {
        MShape::operator=(other);
        m_radius = other.m_radius;
        m_tilt = other.m_tilt;
    }
    return *this;
}

MSphere::~MSphere() = default;

MLineSegment* MSphere::addDiameter(const CString& name)
{
    return addMeasurementLine(this, solidEllipsePoint(*this, sphereRingChild, 0),
                              solidEllipsePoint(*this, sphereRingChild, 6), name, " Diameter");
}

MLineSegment* MSphere::addRadius(const CString& name)
{
    // Ends at the same ring point, 6, as the diameter, so the two lines overlap on the right half.
    return addMeasurementLine(this, solidEllipseCentre(*this, sphereRingChild),
                              solidEllipsePoint(*this, sphereRingChild, 6), name, " Radius");
}

void MSphere::serialize(CArchive& ar)
{
    MShape::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(sphereArchiveVersion);
        ar.writeDouble(m_radius);
        ar.writeDouble(m_tilt);
        return;
    }
    if (ar.readInt32() > sphereArchiveVersion)
        throwFutureVersionError();
    // Loading sets the two numbers without building ellipses from them.
    m_radius = readFigureCoordinate(ar);
    m_tilt = readFigureCoordinate(ar);
}
