/*
 * Wraps an arc primitive in a shape and can add the two straight sides of its sector. The
 * primitive is an ordinary child at position 0, and m_arc is a second pointer to it that must be
 * looked up again whenever the children are replaced. Copying, assigning and loading therefore all
 * end in attachArc.
 */
#include "marc.h"

#include "carchive.h"
#include "mexception.h"
#include "mlinesegment.h"
#include "msimplearc.h"

VELTO_IMPLEMENT_SERIAL_FACTORY(MArc, "MShape", 1, []() -> CObject* { return new MArc; })

namespace {

constexpr std::int32_t arcArchiveVersion = 1;

} // namespace

MArc::MArc() : MShape(CString(" Group"))
{
    m_arc = new MSimpleArc(CString());
    addChild(m_arc);
}

MArc::MArc(const MPoint& centre, double radius, double startAngle, double endAngle, int minorArc,
           const CString& name)
    : MShape(name + " Group")
{
    m_arc = new MSimpleArc(centre, radius, startAngle, endAngle, name, minorArc);
    addChild(m_arc);
}

MArc::MArc(const MShape& other) : MShape()
{
    MShape::operator=(other);
    attachArc();
}

MArc::MArc(const MArc& other) : MShape()
{
    // MShape does not know m_arc, so the pointer is set afterwards from this object's own
    // children.
    MShape::operator=(other);
    attachArc();
}

MArc& MArc::operator=(const MShape& other)
{
    if (&other != this) {
        MShape::operator=(other);
        attachArc();
    }
    return *this;
}

MArc& MArc::operator=(const MArc& other)
{
    return operator=(static_cast<const MShape&>(other));
}

MArc::~MArc() = default;

void MArc::attachArc()
{
    // A first child of another type also gives null, which the side functions check for.
    m_arc = dynamic_cast<MSimpleArc*>(childAt(0));
}

MLineSegment* MArc::addSide(double angle, const char* suffix)
{
    if (!m_arc)
        return nullptr;
    const MPoint centre = m_arc->centre();
    auto* side = new MLineSegment(centre, centre + MVector(angle) * m_arc->radius(), name() + suffix);
    addChild(side);
    return side;
}

MLineSegment* MArc::addStartSide()
{
    // The test comes first because the angle is read from m_arc before addSide can check it.
    return m_arc ? addSide(m_arc->startAngle(), " Start Side") : nullptr;
}

MLineSegment* MArc::addEndSide()
{
    return m_arc ? addSide(m_arc->endAngle(), " End Side") : nullptr;
}

void MArc::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        MShape::serialize(ar);
        ar.writeInt32(arcArchiveVersion);
        return;
    }
    // The shape part replaces the children (the factory's arc included).
    m_arc = nullptr;
    try {
        MShape::serialize(ar);
    } catch (...) {
        // A failed read may leave other children behind, so the pointer is renewed before the
        // exception goes on.
        attachArc();
        throw;
    }
    attachArc();
    const std::int32_t version = ar.readInt32();
    if (version > arcArchiveVersion)
        throwFutureVersionError();
}
