/*
 * Draws a pyramid as a tilted base and one edge from each base vertex to a common apex, and dashes
 * the lines the solid hides. Child 0 is the base and child i the edge at vertex i. The apex is not
 * stored; it is read back from the end of the first edge, so the measuring methods work on the
 * projected drawing.
 */
#include "mpyramid.h"

#include "carchive.h"
#include "geometryhelpers.h"
#include "mexception.h"
#include "mlinesegment.h"
#include "mpoint.h"
#include "numberfunctions.h"
#include "randomfunctions.h"
#include "solidfunctions.h"

VELTO_IMPLEMENT_SERIAL(MPyramid, "MShape", 1)

namespace {

constexpr std::int32_t pyramidArchiveVersion = 1;

} // namespace

MPyramid::MPyramid(const CString& name) : MShape(name) {}

MPyramid::MPyramid(const MPolygon& base, double height, double tilt, const CString& name) : MShape(name)
{
    build(base, height, tilt, name);
}

MPyramid::MPyramid(const MPyramid& other) : MShape(other), m_height(other.m_height), m_tilt(other.m_tilt)
{
    m_storedBase.assign(other.m_storedBase);
}

MPyramid& MPyramid::operator=(const MPyramid& other)
{
    if (&other == this)
        return *this;
    MShape::operator=(other);
    m_height = other.m_height;
    m_tilt = other.m_tilt;
    m_storedBase.assign(other.m_storedBase);
    return *this;
}

MPyramid::~MPyramid() = default;

void MPyramid::build(const MPolygon& base, double height, double tilt, const CString& name)
{
    m_height = height;
    // A tilt of 0 asks for a random one, so a view from straight above cannot be requested.
    m_tilt = nearlyEqual(tilt, 0, 4) ? randomInt(20, 65) : tilt;
    m_storedBase.assign(base);

    auto* drawn = new MPolygon(base);
    drawn->setName(name + " Base");
    // The centroid is taken before the base is rotated, because the projection below needs the
    // point in the untilted plane and tilts it itself.
    const MPoint c = drawn->centroid();
    const MPoint a = projectPoint3DCoordinates(c.x, c.y, height, 0, m_tilt, 0);
    drawn->rotate3D(0, m_tilt, 0);
    addChild(drawn);

    // A side hides when the apex lies on its left: the face over it turns away from the eye. An
    // edge hides only where two such faces meet.
    const int n = drawn->count();
    auto facesAway = [&](int j) {
        const MLineSegment* side = drawn->side(j);
        // A missing side counts as facing the eye, so it never dashes an edge.
        return side && side->isPointOnLeft(a);
    };
    for (int i = 1; i <= n; ++i) {
        CString edgeName;
        edgeName.format("%s Edge %i", this->name().data(), i);
        auto* edge = new MLineSegment(drawn->vertex(i), a, edgeName);
        addChild(edge);
        // Edge i lies between sides i - 1 and i; for edge 1 of a square these are sides 4 and 1.
        // With only one face turned away, the edge is on the outline.
        if (facesAway(i) && facesAway(i > 1 ? i - 1 : n))
            setHiddenLineStyle(edge);
    }
    for (int j = 1; j <= n; ++j) {
        if (facesAway(j))
            setHiddenLineStyle(drawn->side(j));
    }
}

MPoint MPyramid::apex() const
{
    // Every edge ends at the apex, so the first will do. Without it the default point is returned.
    const auto* edge = dynamic_cast<const MLineSegment*>(childAt(1));
    return edge ? edge->endPoint() : MPoint();
}

int MPyramid::hasNarrowBaseAngle(double limit) const
{
    const auto* base = dynamic_cast<const MPolygon*>(childAt(0));
    if (!base)
        return 0;
    const MPoint a = apex();
    const int n = base->count();
    for (int i = 1; i <= n; ++i) {
        const MPoint v = base->vertex(i);
        // Compares the angle between the lateral edge and the next base side, then the one with
        // the previous side. An angle equal to the limit counts as narrow.
        if (angleAtVertex(a, v, base->vertex(i < n ? i + 1 : 1)) <= limit)
            return 1;
        if (angleAtVertex(a, v, base->vertex(i > 1 ? i - 1 : n)) <= limit)
            return 1;
    }
    return 0;
}

int MPyramid::apexInsideBase() const
{
    const auto* base = dynamic_cast<const MPolygon*>(childAt(0));
    // Tests the projected apex against the drawn base, so the answer depends on the tilt as well
    // as on the solid.
    return base ? base->containsPoint(apex()) : 0;
}

void MPyramid::serialize(CArchive& ar)
{
    MShape::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(pyramidArchiveVersion);
        ar.writeDouble(m_height);
        ar.writeDouble(m_tilt);
    } else {
        if (ar.readInt32() > pyramidArchiveVersion)
            throwFutureVersionError();
        m_height = readFigureCoordinate(ar);
        m_tilt = readFigureCoordinate(ar);
    }
    // The stored base follows the numbers in both directions; moving it would break the reading of
    // existing records.
    m_storedBase.serialize(ar);
}
