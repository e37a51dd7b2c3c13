/*
 * Builds a cylinder as two equal tilted ellipses, one above the other, joined by two vertical
 * sides, and adds measurement lines and a height label to it. The constructor adds base, top, left
 * side and right side in that order, and the other methods look the parts up by these indexes. The
 * stored height, radius and tilt are copied and archived with the shape, but changing them would
 * not redraw the children.
 */
#include "mcylinder.h"

#include "carchive.h"
#include "mexception.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mpoint.h"
#include "msimpleellipse.h"
#include "numberfunctions.h"
#include "randomfunctions.h"
#include "solidfunctions.h"

VELTO_IMPLEMENT_SERIAL(MCylinder, "MShape", 1)

namespace {

constexpr std::int32_t cylinderArchiveVersion = 1;
constexpr int cylinderBaseChild = 0;
constexpr int cylinderTopChild = 1;
// The sides are tangents through a point far below, a little right of the base's left end.
constexpr double cylinderTangentShift = 200;
constexpr double cylinderTangentDepth = -2000;

} // namespace

MCylinder::MCylinder(const CString& name) : MShape(name) {}

MCylinder::MCylinder(double height, double radius, double tilt, const CString& name)
    : MShape(name), m_height(height), m_radius(radius), m_tilt(nearlyEqual(tilt, 0, 4) ? randomInt(50, 80) : tilt)
{
    auto* base = new MSimpleEllipse(MPoint(0, 0), 2 * radius, 2 * radius, this->name() + " Base");
    auto* top = new MSimpleEllipse(MPoint(0, 0), 2 * radius, 2 * radius, this->name() + " Top");
    // Both ellipses get the same turn, so they stay congruent and one contact point serves for the
    // base and the top.
    base->rotate3D(0, m_tilt, 0);
    top->rotate3D(0, m_tilt, 0);
    top->translate(0, height);

    int minX = 0, maxX = 0, minY = 0, maxY = 0;
    base->extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 0);
    // The search leaves the point alone when it compares no slope at all (a base of no size): the
    // side then starts at the base's left end.
    MPoint t = base->pointAt(0);
    double residual = 0;
    // The point lies so far down that the tangent is nearly vertical: a left end at -500 gives the
    // point (-300, -2000). The returned flag is not needed, as t holds a usable point either way.
    base->tangentPoint(3, MPoint(minX + cylinderTangentShift, cylinderTangentDepth), t, residual);

    addChild(base);
    addChild(top);
    addChild(new MLineSegment(t, MPoint(t.x, t.y + height), this->name() + " Left Side"));
    // The right side is the left one mirrored in x = 0 and drawn downwards. With opposite
    // directions, the same side argument in labelHeight puts the label outside the cylinder on
    // both sides.
    addChild(new MLineSegment(MPoint(-t.x, t.y + height), MPoint(-t.x, t.y), this->name() + " Right Side"));
}

MCylinder::MCylinder(const MCylinder& other)
    : MShape(other), m_height(other.m_height), m_radius(other.m_radius), m_tilt(other.m_tilt)
{
}

MCylinder& MCylinder::operator=(const MCylinder& other)
{
    if (&other != this) {
        MShape::operator=(other);
        m_height = other.m_height;
        m_radius = other.m_radius;
        m_tilt = other.m_tilt;
    }
    return *this;
}

MCylinder::~MCylinder() = default;

MLineSegment* MCylinder::addDiameter(const CString& name)
{
    return addMeasurementLine(this, solidEllipsePoint(*this, cylinderBaseChild, 0),
                              solidEllipsePoint(*this, cylinderBaseChild, 6), name, " Diameter");
}

MLineSegment* MCylinder::addRadius(const CString& name)
{
    return addMeasurementLine(this, solidEllipseCentre(*this, cylinderBaseChild),
                              solidEllipsePoint(*this, cylinderBaseChild, 6), name, " Radius");
}

int MCylinder::facesTooClose() const
{
    const MPoint baseTop = solidEllipsePoint(*this, cylinderBaseChild, 3);
    const MPoint topBottom = solidEllipsePoint(*this, cylinderTopChild, 9);
    // The gap runs from the top of the base to the bottom of the upper ellipse. With height 600
    // and ellipses 560 high these lie at 280 and 320, so the gap of 40 gives 1.
    return baseTop.distanceTo(topBottom) < 80 ? 1 : 0;
}

void MCylinder::labelHeight(const MLabel& label, int rightFlag, double distance, int placement)
{
    // Children 2 and 3 are the left and right sides; when that child is not a segment, no label is
    // added.
    if (auto* side = dynamic_cast<MLineSegment*>(childAt(rightFlag ? 3 : 2)))
        side->addLabel(label, 1, 0.5, distance, placement, name() + " Height Label", 0);
}

void MCylinder::serialize(CArchive& ar)
{
    MShape::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(cylinderArchiveVersion);
        ar.writeDouble(m_height);
        ar.writeDouble(m_radius);
        ar.writeDouble(m_tilt);
        return;
    }
    // The version follows the shape part, so a newer version is refused after the children have
    // been loaded but before the three numbers change.
    if (ar.readInt32() > cylinderArchiveVersion)
        throwFutureVersionError();
    m_height = readFigureCoordinate(ar);
    m_radius = readFigureCoordinate(ar);
    m_tilt = readFigureCoordinate(ar);
}
