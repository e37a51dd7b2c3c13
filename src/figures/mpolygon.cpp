/*
 * Keeps a polygon as a closed ring of directed segments at the front of its child list and derives
 * vertices, angles, measures and tests from them. The count alone separates sides from
 * decorations, so code that adds or removes a side must keep the count and the child order in
 * step. A vertex is the start of one side and the end of the one before, and an edit has to change
 * both. The reflex and containment tests ask what lies to the left of a side and so depend on the
 * clockwise run, which reflect() restores after mirroring.
 */
#include "mpolygon.h"

#include <algorithm>

#include "carchive.h"
#include "geometryhelpers.h"
#include "mexception.h"
#include "mlinesegment.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "roundingfunctions.h"

#include <cmath>

VELTO_IMPLEMENT_SERIAL_FACTORY(MPolygon, "MShape", 1, []() -> CObject* { return new MPolygon; })

namespace {

constexpr std::int32_t polygonArchiveVersion = 1;

// Half the base (vertex 3 to vertex 1) times the height of vertex 2 above its line.
double triangleArea(const MPoint& a, const MPoint& b, const MPoint& c)
{
    const MVector ab(a, b);
    const MVector ac(a, c);
    // This is half the cross product, and the absolute value makes the turning direction
    // irrelevant. For (0, 0), (4, 0), (0, 3) it is |4·3 − 0·0| / 2 = 6.
    return std::fabs(ab.x * ac.y - ab.y * ac.x) / 2;
}

} // namespace

// Construction

MPolygon::MPolygon(const CString& name) : MShape(name) {}

MPolygon::MPolygon(int n, double side, const CString& name) : MShape(name)
{
    const MSimplePolygon regular(n, side, 0, "Assisting MPolygon::MPolygon");
    setFromSimplePolygon(regular);
}

MPolygon::MPolygon(const MShape& other) : MShape()
{
    assign(other);
}

MPolygon::MPolygon(const MPolygon& other) : MShape()
{
    // A virtual call made in a constructor stays at this class, so a derived override of assign()
    // does not run here.
    assign(other);
}

MPolygon& MPolygon::operator=(const MShape& other)
{
    if (&other != this)
        assign(other);
    return *this;
}

MPolygon& MPolygon::operator=(const MPolygon& other)
{
    // Without this overload the compiler would generate its own copy assignment; forwarding keeps
    // both forms on the same path through the virtual assign().
    return operator=(static_cast<const MShape&>(other));
}

MPolygon::~MPolygon() = default;

void MPolygon::assign(const MShape& other)
{
    // The test is repeated here because assign() is public and can be called without the operator.
    if (&other == this)
        return;
    MShape::operator=(other);
    // A shape that is no polygon brings no sides: all its children count as decorations.
    const auto* polygon = dynamic_cast<const MPolygon*>(&other);
    m_count = polygon ? polygon->m_count : 0;
}

CString MPolygon::sideName(int i) const
{
    CString text;
    text.format("%s Side %i", name().data(), i);
    return text;
}

// Building and editing

void MPolygon::addVertex(const MPoint& p)
{
    if (m_count <= 0) {
        // The first vertex becomes a side of zero length from p to p, which gives the next call a
        // closing side to split.
        m_count = 1;
        insertChild(0, new MLineSegment(p, p, sideName(1)));
        return;
    }
    // The last side closes to vertex 1: it now ends at p and the new side closes instead.
    MLineSegment* last = side(m_count);
    // The closing end must be read before setEndPoint() overwrites it. With vertices A and B the
    // sides are A→B and B→A; adding C turns them into A→B, B→C and C→A.
    const MPoint first = last ? last->endPoint() : vertex(1);
    if (last)
        last->setEndPoint(p);
    ++m_count;
    // The position right after the old sides keeps the new one ahead of the decorations.
    insertChild(m_count - 1, new MLineSegment(p, first, sideName(m_count)));
}

void MPolygon::setVertex(int i, const MPoint& p)
{
    if (!validIndex(i))
        return;
    // Both sides are fetched before either is changed, so a missing one leaves the vertex where it
    // was instead of tearing the ring open. With a single vertex both are the same side, and both
    // its ends move.
    MLineSegment* from = side(i);
    MLineSegment* before = side(previousIndex(i));
    if (!from || !before)
        return;
    from->setStartPoint(p);
    before->setEndPoint(p);
}

void MPolygon::setFromSimplePolygon(const MSimplePolygon& polygon)
{
    // Only the sides go; decorations stay and end up behind the new ones. The count is also back
    // at 0, which the loop below relies on when it counts up.
    removeAllSides();
    const QList<MPoint>& points = polygon.points();
    const int n = int(points.count());
    if (n == 0)
        return;
    if (n == 1) {
        insertChild(0, new MLineSegment(points[0], points[0], sideName(1)));
        m_count = 1;
        return;
    }
    for (int i = 1; i <= n; ++i) {
        // The last side returns to the first point: A, B, C give A→B, B→C and C→A.
        const MPoint& end = i < n ? points[i] : points[0];
        insertChild(i - 1, new MLineSegment(points[i - 1], end, sideName(i)));
        ++m_count;
    }
}

void MPolygon::removeAllSides()
{
    for (int k = 0; k < m_count; ++k) {
        // Detaching moves the next child to the front, so the index stays 0. The detached child
        // belongs to this function and is deleted here; a list shorter than the count ends the
        // loop early.
        MGeometryElement* child = detachChildAt(0);
        if (!child)
            break;
        delete child;
    }
    m_count = 0;
}

// Access

MLineSegment* MPolygon::side(int i) const
{
    if (!validIndex(i))
        return nullptr;
    return dynamic_cast<MLineSegment*>(childAt(i - 1));
}

MPoint MPolygon::vertex(int i) const
{
    MPoint p;
    getVertex(i, p);
    return p;
}

int MPolygon::getVertex(int i, MPoint& out) const
{
    const MLineSegment* s = side(i);
    if (!s)
        return 0;
    out = s->startPoint();
    return 1;
}

// Angles

double MPolygon::angleAt(int i) const
{
    if (m_count < 3)
        return angleAtVertex(MPoint(), MPoint(), MPoint());
    return angleAtVertex(vertex(previousIndex(i)), vertex(i), vertex(nextIndex(i)));
}

int MPolygon::isReflexAt(int i) const
{
    // A triangle cannot have a reflex angle, and leaving it out keeps the answer independent of
    // which way its vertices run.
    if (!validIndex(i) || m_count == 3)
        return 0;
    // In a clockwise ring the midpoint between the neighbours lies to the right of both sides at a
    // convex corner and to the left at a reflex one. For (0, 0), (0, 4), (1, 1), (4, 0), vertex 3
    // has the midpoint (2, 2), which is left of the side from (1, 1) to (4, 0), so the corner is
    // reflex.
    const MPoint m = midpoint(vertex(previousIndex(i)), vertex(nextIndex(i)));
    const MLineSegment* from = side(i);
    const MLineSegment* before = side(previousIndex(i));
    return (from && from->isPointOnLeft(m)) || (before && before->isPointOnLeft(m)) ? 1 : 0;
}

int MPolygon::angleVertices(int i, MPoint& prev, MPoint& at, MPoint& next) const
{
    if (!validIndex(i) || m_count < 3)
        return 0;
    prev = vertex(previousIndex(i));
    at = vertex(i);
    next = vertex(nextIndex(i));
    return 1;
}

int MPolygon::angleSpec(int i, MAngleSpec& out) const
{
    MPoint prev, at, next;
    if (!angleVertices(i, prev, at, next))
        return 0;
    out.set(prev, at, next, isReflexAt(i));
    return 1;
}

// Measures and queries

double MPolygon::perimeter() const
{
    double sum = 0;
    for (int i = 1; i <= m_count; ++i) {
        // Missing sides add nothing. Two vertices give twice their distance, because the closing
        // side counts as well.
        if (const MLineSegment* s = side(i))
            sum += s->length();
    }
    return sum;
}

double MPolygon::area() const
{
    if (m_count < 3)
        return 0;
    // The fan runs over the vertices, not the side ends: after reflect() side i ends at vertex i − 1.
    const MPoint first = vertex(1);
    double sum = 0;
    // Four vertices give the triangles 1-2-3 and 1-3-4. Each area is taken as positive, so nothing
    // is subtracted where the outline turns inward.
    for (int i = 2; i <= m_count - 1; ++i)
        sum += triangleArea(first, vertex(i), vertex(i + 1));
    return sum;
}

MPoint MPolygon::centroid() const
{
    if (m_count <= 0)
        return MPoint();
    double x = 0;
    double y = 0;
    for (int i = 1; i <= m_count; ++i) {
        const MPoint p = vertex(i);
        x += p.x;
        y += p.y;
    }
    return MPoint(x / m_count, y / m_count);
}

int MPolygon::highestVertex() const
{
    int best = 1;
    for (int i = 2; i <= m_count; ++i) {
        if (vertex(i).y > vertex(best).y)
            best = i;
    }
    return best;
}

int MPolygon::lowestVertex() const
{
    int best = 1;
    for (int i = 2; i <= m_count; ++i) {
        if (vertex(i).y < vertex(best).y)
            best = i;
    }
    return best;
}

int MPolygon::leftmostVertex() const
{
    int best = 1;
    for (int i = 2; i <= m_count; ++i) {
        if (vertex(i).x < vertex(best).x)
            best = i;
    }
    return best;
}

int MPolygon::rightmostVertex() const
{
    int best = 1;
    for (int i = 2; i <= m_count; ++i) {
        if (vertex(i).x > vertex(best).x)
            best = i;
    }
    return best;
}

int MPolygon::largestAngleVertex() const
{
    int best = 1;
    double largest = angleAt(1);
    for (int i = 2; i <= m_count; ++i) {
        const double a = angleAt(i);
        if (a > largest) {
            largest = a;
            best = i;
        }
    }
    return best;
}

int MPolygon::longestSide() const
{
    int best = 1;
    double longest = -1;
    for (int i = 1; i <= m_count; ++i) {
        const MLineSegment* s = side(i);
        // A missing side counts as length 0, so it cannot displace a real side that came earlier.
        const double length = s ? s->length() : 0;
        if (length > longest) {
            longest = length;
            best = i;
        }
    }
    return best;
}

double MPolygon::shortestSideLength() const
{
    bool found = false;
    double shortest = 0;
    for (int i = 1; i <= m_count; ++i) {
        const MLineSegment* s = side(i);
        // A missing side is skipped, not taken as 0, since 0 would beat every real length.
        if (!s)
            continue;
        if (!found || s->length() < shortest) {
            shortest = s->length();
            found = true;
        }
    }
    return shortest;
}

void MPolygon::vertexKeys(int& k1, int& k2, int& k3) const
{
    int* keys[3] = {&k1, &k2, &k3};
    for (int i = 1; i <= 3; ++i) {
        MPoint p;
        if (!getVertex(i, p))
            continue;
        // Keys wrap around like every position key.
        const std::uint32_t key = std::uint32_t(roundToInt(p.x)) * 100u + std::uint32_t(roundToInt(p.y));
        *keys[i - 1] = int(key);
    }
}

// Shape tests

int MPolygon::hasExtremeAngle(double minAngle, double margin) const
{
    for (int i = 1; i <= m_count; ++i) {
        // Reflex corners are not caught by this test: an interior angle of 200 degrees reads as
        // 160 and passes a margin of 10. hasReflexAngle() finds those.
        const double a = angleAt(i);
        if (a < minAngle || a > 180 - margin)
            return 1;
    }
    return 0;
}

int MPolygon::hasReflexAngle() const
{
    for (int i = 1; i <= m_count; ++i) {
        if (isReflexAt(i))
            return 1;
    }
    return 0;
}

int MPolygon::isWithinLimits(double minAngle, double maxAngle, double minSide, double maxSide) const
{
    for (int i = 1; i <= m_count; ++i) {
        const double a = angleAt(i);
        if (a < minAngle || a > maxAngle)
            return 0;
    }
    for (int i = 1; i <= m_count; ++i) {
        const MLineSegment* s = side(i);
        // A missing side has length 0 here and so fails any positive minSide.
        const double length = s ? s->length() : 0;
        if (length < minSide || length > maxSide)
            return 0;
    }
    return 1;
}

int MPolygon::containsPoint(const MPoint& p) const
{
    for (int i = 1; i <= m_count; ++i) {
        const MLineSegment* s = side(i);
        // One side with p on its left settles the answer. Points on a side's line are not on its
        // left and pass; a polygon without sides answers 1 for every point.
        if (s && s->isPointOnLeft(p))
            return 0;
    }
    return 1;
}

int MPolygon::isSelfIntersecting() const
{
    if (m_count <= 3)
        return 0;
    for (int i = 1; i < m_count; ++i) {
        const MLineSegment* a = side(i);
        if (!a)
            continue;
        // Sides i and i + 1 share a vertex, so the partner starts two further on. With four sides
        // only the pairs 1-3 and 2-4 are tested.
        for (int j = i + 2; j <= m_count; ++j) {
            // Side 1 and the last side meet at vertex 1.
            if (i == 1 && j == m_count)
                continue;
            const MLineSegment* b = side(j);
            MPoint crossing;
            if (b && a->intersection(*b, crossing))
                return 1;
        }
    }
    return 0;
}

// Transforms

void MPolygon::reflect(const MSimpleLineSegment& mirror)
{
    MShape::reflect(mirror);
    // The mirror image runs counter-clockwise; reversed sides have the interior on their right again.
    for (int i = 1; i <= m_count; ++i) {
        if (MLineSegment* s = side(i))
            s->reverse();
    }
    // Reversed sides run the ring backwards (side i would end where side i - 1 starts); put them in
    // the order 1, n, n - 1, ..., 2 so that each side again ends where the next begins. Vertex 1 is
    // then the image of the former vertex 2.
    if (m_count < 3 || childCount() < m_count)
        return;
    QList<MGeometryElement*> sides;
    // The list holds the detached sides until the loop below puts them back in front of the
    // decorations.
    for (int i = 0; i < m_count; ++i)
        sides.append(detachChildAt(0));
    // With sides A→B, B→C, C→D, D→A the reversal has left B→A, C→B, D→C, A→D. Keeping the first
    // and reversing the rest gives B→A, A→D, D→C, C→B, a closed ring again.
    std::reverse(sides.begin() + 1, sides.end());
    for (int i = 0; i < m_count; ++i)
        insertChild(i, sides[i]);
}

void MPolygon::centerAtOrigin()
{
    const MPoint c = centroid();
    translate(-c.x, -c.y);
}

void MPolygon::makeSideBase(int i)
{
    const MLineSegment* s = side(i);
    if (!s)
        return;
    // A side pointing straight up (90 degrees) is turned by 90 more, to 180. In a clockwise
    // polygon a side pointing left has the interior above it, which makes it the base.
    rotate(s->startPoint(), 180 - s->direction().angle());
}

int MPolygon::snapVerticesToGrid(double xStep, double yStep)
{
    // Every vertex moves before any are compared, since a later move could still create or remove
    // a coincidence. setVertex() moves both adjoining sides, so the ring stays closed.
    for (int i = 1; i <= m_count; ++i)
        setVertex(i, snapToGrid(vertex(i), xStep, yStep));
    for (int i = 1; i <= m_count; ++i) {
        for (int j = i + 1; j <= m_count; ++j) {
            // All pairs are compared, not just neighbours. A result of 0 does not undo the moves.
            if (vertex(i) == vertex(j))
                return 0;
        }
    }
    return 1;
}

// Archive

void MPolygon::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        MShape::serialize(ar);
        ar.writeInt32(polygonArchiveVersion);
        ar.writeInt32(m_count);
        return;
    }
    // The shape part replaces the children; until the count is read none of them is a side.
    m_count = 0;
    MShape::serialize(ar);
    // Version and count follow the children in the archive. The count is set only once the version
    // is accepted, so after a refusal it is still 0 and no loaded child passes for a side.
    const std::int32_t version = ar.readInt32();
    if (version > polygonArchiveVersion)
        throwFutureVersionError();
    m_count = ar.readInt32();
}
