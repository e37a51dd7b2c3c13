/*
 * Draws a prism as a base, a top and lateral edges, and works out which lines the solid hides. The
 * children have fixed places that the other methods rely on: 0 is the base, 1 the top and i + 1
 * the edge at vertex i. build chooses one of two views and leaves exactly one tilt nonzero; later
 * methods read the view back from m_tiltX. The hidden lines form a chain between two extreme
 * vertices of the drawn base, which hiddenChainEnds finds afresh from the drawing on each call.
 */
#include "mprism.h"

#include "carchive.h"
#include "exacttrig.h"
#include "geometryhelpers.h"
#include "mexception.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mpoint.h"
#include "numberfunctions.h"
#include "randomfunctions.h"
#include "solidfunctions.h"

#include <cmath>
#include <numbers>

VELTO_IMPLEMENT_SERIAL(MPrism, "MShape", 1)

namespace {

constexpr std::int32_t prismArchiveVersion = 1;
// The side view is turned by this much after it is drawn, so that the edges do not run level.
constexpr double sideViewTurn = 8.0;
constexpr int labelAlong = '(';
constexpr double tieTolerance = 1e-6;

// The same test picks the view in build and recognises it later, so both must agree on what counts
// as zero.
bool isZeroAngle(double degrees)
{
    return nearlyEqual(degrees, 0, 4);
}

} // namespace

MPrism::MPrism(const CString& name) : MShape(name) {}

MPrism::MPrism(const MPolygon& base, double height, double tiltX, double tiltY, const CString& name, int)
    : MShape(name)
{
    build(base, height, tiltX, tiltY, name);
}

MPrism::MPrism(const MPrism& other)
    : MShape(other), m_height(other.m_height), m_tiltX(other.m_tiltX), m_tiltY(other.m_tiltY)
{
    m_storedBase.assign(other.m_storedBase);
}

MPrism& MPrism::operator=(const MPrism& other)
{
    if (&other == this)
        return *this;
    MShape::operator=(other);
    m_height = other.m_height;
    m_tiltX = other.m_tiltX;
    m_tiltY = other.m_tiltY;
    m_storedBase.assign(other.m_storedBase);
    return *this;
}

MPrism::~MPrism() = default;

void MPrism::build(const MPolygon& base, double height, double tiltX, double tiltY, const CString& name)
{
    m_height = height;
    const bool aboutX = !isZeroAngle(tiltX);
    const bool aboutY = !isZeroAngle(tiltY);
    // The random view is drawn only when neither angle is given.
    if ((!aboutX && !aboutY && chance(50)) || (aboutX && !aboutY)) {
        // Tilts of (30, 0) come here and keep 30. Tilts of (30, -40) go to the other branch, where
        // the 30 is dropped.
        m_tiltX = aboutX ? tiltX : randomInt(20, 65);
        m_tiltY = 0;
    } else {
        m_tiltX = 0;
        m_tiltY = aboutY ? tiltY : randomInt(-50, -20);
    }
    m_storedBase.assign(base);

    auto* drawn = new MPolygon(base);
    drawn->setName(name + " Base");
    drawn->rotate3D(0, m_tiltX, m_tiltY);
    // Only the projected height is used to move the top, so the top keeps the size and shape of
    // the drawn base.
    const MPoint offset = projectPoint3DCoordinates(0, 0, height, 0, m_tiltX, m_tiltY);
    // Copied after the rotation, so that the top is already turned like the base.
    auto* top = new MPolygon(*drawn);
    top->setName(name + " Top");
    top->translate(offset.x, offset.y);
    addChild(drawn);
    addChild(top);

    const int n = drawn->count();
    QList<MLineSegment*> edges;
    for (int i = 1; i <= n; ++i) {
        CString edgeName;
        edgeName.format("%s Edge %i", this->name().data(), i);
        auto* edge = new MLineSegment(drawn->vertex(i), top->vertex(i), edgeName);
        addChild(edge);
        edges.append(edge);
    }
    // Done once all the children are in place, so that base, top and edges turn together.
    if (!isZeroAngle(m_tiltY))
        rotate(MPoint(0, 0), sideViewTurn);

    // Styles change nothing of the geometry, so the hidden lines are found on the finished drawing.
    for (int i = 1; i <= n; ++i) {
        if (isEdgeHidden(i))
            setHiddenLineStyle(edges[i - 1]);
    }
    for (int j = 1; j <= n; ++j) {
        if (isBaseSideHidden(j))
            setHiddenLineStyle(drawn->side(j));
    }
}

const MPolygon* MPrism::drawnBase() const
{
    return dynamic_cast<const MPolygon*>(childAt(0));
}

void MPrism::sideViewExtremes(const MPolygon& base, int& lowest, int& highest) const
{
    // Heights in the frame the side view had before its turn; ties go to the lower index.
    const double turn = isZeroAngle(m_tiltY) ? 0.0 : sideViewTurn * std::numbers::pi / 180;
    const double s = std::sin(-turn);
    const double c = std::cos(-turn);
    lowest = 1;
    highest = 1;
    double low = 0;
    double high = 0;
    for (int i = 1; i <= base.count(); ++i) {
        const MPoint p = base.vertex(i);
        // Turns the point back by 8 degrees and keeps its height. A point drawn at (100, 0) stands
        // at about (99.03, 13.92) after the turn, and this gives 0 again.
        const double y = p.x * s + p.y * c;
        // Turning back leaves rounding noise; a tie stays a tie.
        if (i == 1 || y < low - tieTolerance) {
            low = y;
            lowest = i;
        }
        if (i == 1 || y > high + tieTolerance) {
            high = y;
            highest = i;
        }
    }
}

bool MPrism::hiddenChainEnds(int& b, int& c) const
{
    const MPolygon* base = drawnBase();
    if (!base)
        return false;
    // Seen from above, the chain runs between the leftmost and rightmost vertices; seen from the
    // side, between the lowest and highest.
    if (!isZeroAngle(m_tiltX)) {
        b = base->leftmostVertex();
        c = base->rightmostVertex();
    } else {
        sideViewExtremes(*base, b, c);
    }
    return true;
}

int MPrism::isBaseSideHidden(int j) const
{
    int b = 0;
    int c = 0;
    if (!hiddenChainEnds(b, c))
        return 0;
    // Side j joins vertices j and j + 1, so the chain from b to c covers sides b to c - 1. With b
    // = 2 and c = 4, sides 2 and 3 are hidden.
    if (b < c)
        return b <= j && j < c ? 1 : 0;
    // Here the chain wraps past the last vertex. With five vertices, b = 4 and c = 2, sides 4, 5
    // and 1 are hidden.
    if (c < b)
        return j < c || j >= b ? 1 : 0;
    return 0;
}

int MPrism::isEdgeHidden(int i) const
{
    int b = 0;
    int c = 0;
    if (!hiddenChainEnds(b, c))
        return 0;
    // Both ends are left out, because the edges at b and c lie on the outline. With b = 2 and c =
    // 4 only edge 3 is hidden.
    if (b < c)
        return b < i && i < c ? 1 : 0;
    if (c < b)
        return i < c || i > b ? 1 : 0;
    return 0;
}

int MPrism::hasSideAlongEdges(double tolerance) const
{
    const MPolygon* base = drawnBase();
    if (!base)
        return 0;
    for (int j = 1; j <= base->count(); ++j) {
        const MLineSegment* side = base->side(j);
        if (!side)
            continue;
        double a = side->direction().angle();
        if (!isZeroAngle(m_tiltX)) {
            // The edges stand upright.
            a = signedDegrees(a);
            // A side has no sense of direction here, so opposite angles are folded together: -88
            // becomes 92, which is 2 degrees from upright.
            if (a < 0)
                a += 180;
            if (std::fabs(a - 90) < tolerance)
                return 1;
        } else {
            // The edges run at the side view's turn.
            a = normalizeDegrees(a);
            if (a > 180)
                a -= 180;
            // Keeps angles just below 180 near 0. A side at 179 becomes -1, which is 9 degrees
            // from the edges and not 171.
            if (a > 90)
                a -= 180;
            if (std::fabs(a - sideViewTurn) < tolerance)
                return 1;
        }
    }
    return 0;
}

void MPrism::labelHeightEdge(const MLabel& label, double fraction, double distance, int rightFlag)
{
    const MPolygon* base = drawnBase();
    if (!base)
        return;
    int k = 1;
    if (!isZeroAngle(m_tiltX)) {
        // The edges at the ends of the hidden chain are the outline edges, so the label goes
        // beside a line that is not dashed.
        k = rightFlag ? base->rightmostVertex() : base->leftmostVertex();
    } else {
        int lowest = 1;
        int highest = 1;
        sideViewExtremes(*base, lowest, highest);
        k = rightFlag ? highest : lowest;
    }
    if (auto* edge = dynamic_cast<MLineSegment*>(childAt(k + 1)))
        edge->addLabel(label, rightFlag ? 0 : 1, fraction, distance, labelAlong, name() + " Height Label", 0);
}

void MPrism::labelBaseSide(int j, const MLabel& label, double distance, int placement)
{
    // A placement other than the two named values puts the label on the top.
    const bool onBase = placement == AlwaysBase || (placement == VisibleBaseOrTop && !isBaseSideHidden(j));
    if (auto* target = dynamic_cast<MPolygon*>(childAt(onBase ? 0 : 1)))
        target->addSideLabel(j, label, distance, labelAlong, 0);
}

void MPrism::reverseEdges()
{
    // The stored base has as many vertices as there are edges, so the loop stops before any
    // children added later.
    for (int i = 1; i <= m_storedBase.count(); ++i) {
        if (auto* edge = dynamic_cast<MLineSegment*>(childAt(i + 1)))
            edge->reverse();
    }
}

void MPrism::serialize(CArchive& ar)
{
    MShape::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(prismArchiveVersion);
        ar.writeDouble(m_height);
        ar.writeDouble(m_tiltX);
        ar.writeDouble(m_tiltY);
    } else {
        // A newer version stops the load before the height and tilts change, but the shape part
        // has already been read.
        if (ar.readInt32() > prismArchiveVersion)
            throwFutureVersionError();
        m_height = readFigureCoordinate(ar);
        m_tiltX = readFigureCoordinate(ar);
        m_tiltY = readFigureCoordinate(ar);
    }
    // One call serves both directions, and the base must stay last in the record.
    m_storedBase.serialize(ar);
}
