/*
 * Keeps a shape whose first child is a polyline primitive and passes point access and
 * simplification on to it. m_line is a cached pointer to that child, so refreshLine must run after
 * anything that replaces the children: copying, assigning, loading. Without such a child the count
 * is 0, added points are dropped and the arrow methods return null.
 */
#include "mpolyline.h"

#include "carchive.h"
#include "mexception.h"
#include "msimplepolygon.h"
#include "msimplepolyline.h"

#include <memory>

VELTO_IMPLEMENT_SERIAL(MPolyLine, "MShape", 1)

namespace {

constexpr std::int32_t polylineArchiveVersion = 1;

// Arrow tips sit this many line widths beyond the ends.
constexpr double tipOffset = 1.75;

} // namespace

MPolyLine::MPolyLine(const CString& name) : MShape(name + " Group")
{
    m_line = new MSimplePolyLine(name);
    addChild(m_line);
}

MPolyLine::MPolyLine(const MShape& other) : MShape(other)
{
    refreshLine();
}

MPolyLine::MPolyLine(const MPolyLine& other) : MShape(other)
{
    // The pointer is looked up among this object's own children; copying other.m_line would point
    // into the other shape.
    refreshLine();
}

MPolyLine& MPolyLine::operator=(const MShape& other)
{
    MShape::operator=(other);
    refreshLine();
    return *this;
}

MPolyLine& MPolyLine::operator=(const MPolyLine& other)
{
    // The cast selects the overload for MShape; without it this operator would call itself without
    // end.
    return operator=(static_cast<const MShape&>(other));
}

MPolyLine::~MPolyLine() = default;

void MPolyLine::refreshLine()
{
    // The cast gives null when child 0 is some other kind of shape, which the methods treat like
    // an empty polyline.
    m_line = childCount() > 0 ? dynamic_cast<MSimplePolyLine*>(childAt(0)) : nullptr;
}

void MPolyLine::addPoint(const MPoint& p)
{
    if (m_line)
        m_line->addPoint(p);
}

void MPolyLine::appendPoint(MPoint* p)
{
    if (m_line)
        m_line->appendPoint(p);
    else
        delete p;
}

int MPolyLine::pointCount() const
{
    return m_line ? m_line->count() : 0;
}

int MPolyLine::firstPoint(MPoint& out) const
{
    return m_line && m_line->firstPoint(out) ? 1 : 0;
}

int MPolyLine::lastPoint(MPoint& out) const
{
    return m_line && m_line->lastPoint(out) ? 1 : 0;
}

MSimplePolygon* MPolyLine::addStartArrow(double size)
{
    if (pointCount() < 2)
        return nullptr;
    MPoint p0, p1;
    m_line->pointAt(0, p0);
    m_line->pointAt(1, p1);
    // Runs from the second point to the first, so it points out of the line at its start.
    const MVector direction(p1, p0);
    // With a line width of 4 the tip lies 7 units beyond p0.
    const MPoint tip = p0 + direction.unit() * (tipOffset * m_line->style().width());
    return addArrowhead(tip, direction, size, CString());
}

MSimplePolygon* MPolyLine::addEndArrow(double size)
{
    const int count = pointCount();
    if (count < 2)
        return nullptr;
    MPoint p, q;
    m_line->pointAt(count - 2, p);
    m_line->pointAt(count - 1, q);
    const MVector direction(p, q);
    const MPoint tip = q + direction.unit() * (tipOffset * m_line->style().width());
    return addArrowhead(tip, direction, size, CString());
}

void MPolyLine::simplify(double maxAngle)
{
    if (m_line)
        m_line->removeStraightVertices(maxAngle);
}

void MPolyLine::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        MShape::serialize(ar);
        ar.writeInt32(polylineArchiveVersion);
        return;
    }
    if (m_line) {
        // The old primitive goes before the read, and m_line is cleared at once so that it does
        // not dangle meanwhile.
        deleteChild(m_line);
        m_line = nullptr;
    }
    // However the read ends, the field points at what child 0 then is.
    struct Refresh
    {
        MPolyLine* polyLine;
        // A destructor does this because the reads below can leave by an exception.
        ~Refresh() { polyLine->refreshLine(); }
    } refresh{this};
    MShape::serialize(ar);
    const std::int32_t version = ar.readInt32();
    if (version > polylineArchiveVersion)
        throwFutureVersionError();
}
