/*
 * Draws a circle as a group of children around one primitive, with radii, diameters and a centre
 * dot added beside it. m_circle points at child 0, so copying, assignment and loading, which
 * replace the children, each end with attachCircle. The adding methods take their points from the
 * primitive at the time of the call and do not follow a later change of it.
 */
#include "mcircle.h"

#include "carchive.h"
#include "mexception.h"
#include "mlinesegment.h"
#include "mpointelement.h"
#include "msimplecircle.h"

VELTO_IMPLEMENT_SERIAL_FACTORY(MCircle, "MShape", 1, []() -> CObject* { return new MCircle; })

namespace {

constexpr std::int32_t circleArchiveVersion = 1;

} // namespace

MCircle::MCircle() : MShape(CString(" Group"))
{
    m_circle = new MSimpleCircle(CString());
    addChild(m_circle);
}

MCircle::MCircle(double x, double y, double radius, const CString& name) : MShape(name + " Group")
{
    m_circle = new MSimpleCircle(x, y, radius, name);
    addChild(m_circle);
}

MCircle::MCircle(const MShape& other) : MShape()
{
    MShape::operator=(other);
    attachCircle();
}

MCircle::MCircle(const MCircle& other) : MShape()
{
    MShape::operator=(other);
    attachCircle();
}

MCircle& MCircle::operator=(const MShape& other)
{
    if (&other != this) {
        MShape::operator=(other);
        attachCircle();
    }
    return *this;
}

MCircle& MCircle::operator=(const MCircle& other)
{
    return operator=(static_cast<const MShape&>(other));
}

MCircle::~MCircle() = default;

void MCircle::attachCircle()
{
    // The cast gives null when child 0 is of another type, and the other methods test for that.
    m_circle = dynamic_cast<MSimpleCircle*>(childAt(0));
}

MPoint MCircle::pointOnCircle(double angle) const
{
    if (!m_circle)
        return MPoint();
    return m_circle->centre() + MVector(angle) * m_circle->radius();
}

MLineSegment* MCircle::addRadius(double angle, const CString& name)
{
    if (!m_circle)
        return nullptr;
    auto* radius = new MLineSegment(m_circle->centre(), pointOnCircle(angle), name);
    addChild(radius);
    return radius;
}

MLineSegment* MCircle::addDiameter(double angle, const CString& name)
{
    if (!m_circle)
        return nullptr;
    // The two ends lie half a turn apart: for centre (0, 0), radius 5 and angle 0 the line runs
    // from (-5, 0) to (5, 0).
    auto* diameter = new MLineSegment(pointOnCircle(angle + 180.0), pointOnCircle(angle), name);
    addChild(diameter);
    return diameter;
}

MPointElement* MCircle::addCenter(const CString& name)
{
    if (!m_circle)
        return nullptr;
    auto* dot = new MPointElement(m_circle->centre(), name.isEmpty() ? this->name() + " Center" : name);
    addChild(dot);
    return dot;
}

void MCircle::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        MShape::serialize(ar);
        ar.writeInt32(circleArchiveVersion);
        return;
    }
    // The shape part replaces the children (the factory's circle included).
    m_circle = nullptr;
    // A load that throws may already have changed the children, so the field is matched to the
    // present child 0 before the error goes on.
    try {
        MShape::serialize(ar);
    } catch (...) {
        attachCircle();
        throw;
    }
    attachCircle();
    const std::int32_t version = ar.readInt32();
    if (version > circleArchiveVersion)
        throwFutureVersionError();
}
