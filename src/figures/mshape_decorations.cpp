// Marks that figures carry (arrowheads, ticks, right-angle brackets, angle arcs) and labels placed
// beside a vertex, inside an angle or next to a point.

#include "mshape.h"

#include "geometryhelpers.h"
#include "inkmeasure.h"
#include "mlabel.h"
#include "mmathlist.h"
#include "msimplearc.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "notationfigures.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"

namespace {

// Black, width 10, solid with square cap and miter join: the filled marks.
MElementStyle filledMarkStyle()
{
    return MElementStyle(0, 10, PenCapSquare | PenJoinMiter);
}

// c moved away from vertex by distance along the line through both (c itself when they coincide).
MPoint pushedOutward(const MPoint& vertex, const MPoint& c, double distance)
{
    // Works along the ray from vertex to c. With vertex (0, 0), c (30, 40) and distance 10, the
    // length is 50 and the unit vector (0.6, 0.8), so the result is (36, 48). A negative distance
    // pulls c towards the vertex.
    const MVector v(vertex, c);
    return vertex + v.unit() * (v.length() + distance);
}

// The caller's label stays untouched; alignment, anchor and direction are set on this heap copy.
// Each placing method must hand the raw pointer to addChild, as nothing else holds it.
MLabel* namedCopy(const MLabel& label, const CString& name)
{
    auto* copy = new MLabel(label);
    copy->setName(name);
    return copy;
}

} // namespace

// MAngleSpec ---------------------------------------------------------------------------------------------

void MAngleSpec::set(const MPoint& newFirst, const MPoint& newVertex, const MPoint& newSecond, int newReflex)
{
    first = newFirst;
    vertex = newVertex;
    second = newSecond;
    reflex = newReflex;
}

// In degrees. Rays 70 apart give 70, or 290 when reflex is set.
double MAngleSpec::measure() const
{
    const double a = angleAtVertex(first, vertex, second);
    return reflex ? 360 - a : a;
}

// Marks ----------------------------------------------------------------------------------------------------

MSimplePolygon* MShape::addArrowhead(MPoint tip, MVector direction, double s, CString name)
{
    // Only the heading of direction counts; the size comes from s alone. For s = 1 the shoulders
    // p1 and p2 lie about 53 behind the tip and 15 off the axis.
    const MVector d = direction.unit();
    const MPoint p1 = tip + d.rotated(-164) * (55 * s);
    const MPoint p2 = tip + d.rotated(164) * (55 * s);
    auto* polygon = new MSimplePolygon(1);
    polygon->setName(name);
    polygon->setStyle(filledMarkStyle());
    polygon->addPoint(tip);
    polygon->addPoint(p1);
    // The barb ends, about 88 behind the tip and 31 off the axis for s = 1. The points run round
    // the outline from the tip, so their order must stay or the edges would cross.
    polygon->addPoint(p1 + d.rotated(-156) * (38 * s));
    // The notch on the axis, 64 behind the tip and so ahead of the barb ends, which gives the head
    // its concave back.
    polygon->addPoint(tip + d * (-64 * s));
    polygon->addPoint(p2 + d.rotated(156) * (38 * s));
    polygon->addPoint(p2);
    addChild(polygon);
    return polygon;
}

MSimplePolygon* MShape::addMarkTriangle(MPoint tip, MVector direction, double s, CString name)
{
    // 215 and 145 are 35 to either side of straight back, so the tip angle is 70. For s = 1 the
    // base lies about 57 behind the tip and reaches 40 to each side.
    const MVector d = direction.unit();
    auto* polygon = new MSimplePolygon(1);
    polygon->setName(name);
    polygon->setStyle(filledMarkStyle());
    polygon->addPoint(tip);
    polygon->addPoint(tip + d.rotated(215) * (70 * s));
    polygon->addPoint(tip + d.rotated(145) * (70 * s));
    addChild(polygon);
    return polygon;
}

MSimpleLineSegment* MShape::addTickSegment(MPoint centre, MVector direction, double s, CString name)
{
    // direction is that of the line being marked; the tick stands across it, 65 * s to each side
    // of centre, 130 * s in all.
    const MVector v = direction.unit().rotated(90) * (65 * s);
    auto* tick = new MSimpleLineSegment(centre + v, centre + (-v));
    tick->setName(name);
    addChild(tick);
    return tick;
}

MShape* MShape::addRightAngleBracket(MPoint first, MPoint vertex, MPoint second, double s, int colour,
                                     CString name)
{
    const MVector u1 = MVector(vertex, first).unit() * (140 * s);
    const MVector u2 = MVector(vertex, second).unit() * (140 * s);
    // The corner closes a parallelogram on the two rays, which is a square only when they are
    // perpendicular. With the vertex at the origin, rays along the axes and s = 1, the parts run
    // from (140, 0) and (0, 140) to (140, 140).
    const MPoint corner = vertex + u1 + u2;
    auto* bracket = new MShape(name);
    bracket->addChild(new MSimpleLineSegment(vertex + u1, corner, name + " Part 1"));
    bracket->addChild(new MSimpleLineSegment(vertex + u2, corner, name + " Part 2"));
    bracket->style().setColor(colour, 255);
    // Copies the bracket's style to its children, so it has to follow both the adding of the two
    // parts and the colour change.
    bracket->propagateStyle();
    addChild(bracket);
    return bracket;
}

// Returns the radius of the outermost arc, or 0 with nothing added when count is not positive. A
// positive radius is used as given; otherwise it is worked out from the sweep and radiusFactor.
double MShape::addAngleArcs(int count, MPoint first, MPoint vertex, MPoint second, double radius, int reflex,
                            double radiusFactor, CString name, int colour)
{
    if (count <= 0)
        return 0;
    // A pattern for the copies below; its radius of 20 never shows, since each copy gets its own.
    MSimpleArc arc(vertex, 20, MVector(vertex, first).angle(), MVector(vertex, second).angle());
    arc.style().setColor(colour, 255);
    const double sweep = arc.endAngle() - arc.startAngle();
    // Picks the side of the angle that reflex asks for. A sweep of exactly 180 is left alone
    // either way.
    if ((sweep > 180 && !reflex) || (sweep < 180 && reflex))
        arc.reverse();
    // The sweep is taken afresh from the arc because reverse may have changed it since the
    // constant above was computed.
    const double outer = radius > 0 ? radius : angleMarkRadius(arc.endAngle() - arc.startAngle()) * radiusFactor;
    // Spaces the arcs evenly between vertex and outer, at most 90 apart. For two arcs, outer 240
    // gives step 80 and radii 160 and 240; outer 400 would give 133, is capped at 90, and yields
    // 310 and 400.
    double step = outer / (count + 1);
    if (step > 90)
        step = 90;
    for (int k = 1; k <= count; ++k) {
        auto* copy = new MSimpleArc(arc);
        copy->setRadius(outer - (count - k) * step);
        CString arcName = name;
        // A single arc keeps the plain name; several are numbered from the innermost, starting at
        // 1.
        if (count != 1)
            arcName.format("%s %i", name.data(), k);
        copy->setName(arcName);
        addChild(copy);
    }
    return outer;
}

double MShape::addAngleArcs(int count, const MAngleSpec& angle, double radius, double radiusFactor, CString name,
                            int colour)
{
    return addAngleArcs(count, angle.first, angle.vertex, angle.second, radius, angle.reflex, radiusFactor, name,
                        colour);
}

// Placed labels --------------------------------------------------------------------------------------------

MLabel* MShape::placeLabelAtVertex(const MLabel& label, MPoint first, MPoint vertex, MPoint second,
                                   double distance, int mode, CString name, int inside)
{
    // The last argument is the flag that placeLabelInAngle fills from reflex, so a label outside
    // the angle goes along the bisector of its reflex side.
    const MVector d = bisectorDirection(first, vertex, second, inside == 0);
    MLabel* placed = namedCopy(label, name);
    if (mode == '-') {
        placed->setAlignment(MLabel::AlignCentred);
        // A centred label is anchored by its middle, so half its diagonal is added to keep the gap
        // whatever the direction. Half diagonal 50 and distance 20 put the centre 80 from the
        // vertex.
        placed->setAnchor(vertex + d * (labelHalfDiagonal(*placed) + distance + 10));
    } else {
        // Mode '2' keeps the alignment the label came with; both it and the remaining modes get
        // the direction d.
        if (mode != '2')
            placed->setAlignment(MLabel::AlignAlong);
        placed->setAnchor(vertex + d * (distance + 10));
        placed->setDirection(d);
    }
    addChild(placed);
    return placed;
}

// Modes 'A' and '<' fit the label between the rays by its size; the others put it on the bisector
// at a set distance. useArcRadius matters only to the latter.
MLabel* MShape::placeLabelInAngle(const MLabel& label, MPoint first, MPoint vertex, MPoint second, double distance,
                                  int mode, CString name, int reflex, int useArcRadius)
{
    MLabel* placed = namedCopy(label, name);
    if (mode == 'A') {
        placed->setAlignment(MLabel::AlignCentred);
        MMathList& content = placed->content();
        const MLayoutBox box = content.measure();
        const MIntRect ink = measureInkMargins(content, 1.0);
        // Held as whole numbers, so the halvings below drop the half unit of an odd size.
        const int inkWidth = ink.right - ink.left;
        const int inkHeight = ink.top - ink.bottom;
        // The extra 20 leaves 10 clear on each side of the ink.
        MPoint c = angleLabelPosition(first, vertex, second, inkWidth + 20, inkHeight + 20, reflex != 0);
        // Pushed while c is still the centre of the ink; after the shift below it is the centre of
        // the box, which may lie off the line from the vertex.
        c = pushedOutward(vertex, c, distance);
        // The ink, not the layout box, goes to the fitted place.
        c.x += box.width() / 2 - inkWidth / 2 - ink.left;
        // Both shifts are box centre minus ink centre, here measured from the baseline. With
        // height 60, descent 20, ink bottom -5 and ink height 40, the box centre is at 10 and the
        // ink centre at 15, so c.y moves by -5.
        c.y += box.height() / 2 - inkHeight / 2 - ink.bottom - box.descent();
        placed->setAnchor(c);
    } else if (mode == '<') {
        placed->setAlignment(MLabel::AlignCentred);
        // Fits the label's full size with no margin added, unlike mode 'A'.
        const MIntSize s = placed->size();
        const MPoint c = angleLabelPosition(first, vertex, second, s.width, s.height, reflex != 0);
        placed->setAnchor(pushedOutward(vertex, c, distance));
    } else {
        // Starts from the default radius of an angle mark, or from 40 when useArcRadius is 0;
        // distance 50 then gives f = 100.
        const double r = useArcRadius ? angleMarkRadius(angleAtVertex(first, vertex, second)) : 40;
        const double f = r + 10 + distance;
        const MVector d = bisectorDirection(first, vertex, second, reflex != 0);
        if (mode == '-') {
            placed->setAlignment(MLabel::AlignCentred);
            placed->setAnchor(vertex + d * (labelHalfDiagonal(*placed) + f));
        } else {
            if (mode != '2')
                placed->setAlignment(MLabel::AlignAlong);
            placed->setAnchor(vertex + d * f);
            placed->setDirection(d);
        }
    }
    addChild(placed);
    return placed;
}

MLabel* MShape::placeLabelInAngle(const MLabel& label, const MAngleSpec& angle, double distance, int mode,
                                  CString name, int useArcRadius)
{
    return placeLabelInAngle(label, angle.first, angle.vertex, angle.second, distance, mode, name, angle.reflex,
                             useArcRadius);
}

MLabel* MShape::placeLabelAtPoint(const MLabel& label, MPoint point, MVector direction, double distance, int mode,
                                  CString name)
{
    const MVector d = direction.unit();
    MLabel* placed = namedCopy(label, name);
    if (mode == '-') {
        placed->setAlignment(MLabel::AlignCentred);
        placed->setAnchor(point + d * (labelHalfDiagonal(*placed) + 10 + distance));
    } else if (mode == '2') {
        // Unlike mode '2' at a vertex, half the diagonal is added here as well; the alignment
        // again stays the label's own.
        placed->setAnchor(point + d * (labelHalfDiagonal(*placed) + 10 + distance));
        placed->setDirection(d);
    } else {
        placed->setAlignment(MLabel::AlignAlong);
        placed->setAnchor(point + d * (distance + 10));
        placed->setDirection(d);
    }
    addChild(placed);
    return placed;
}

// Returns null when a right-angle bracket was drawn instead of a number, so callers must test the
// result. A value of 0 or less means the angle is measured.
MLabel* MShape::addAngleMeasureLabel(const MAngleSpec& angle, double value, double roundingStep,
                                     int bracketForRight)
{
    double v = value > 0 ? value : angle.measure();
    // Rounding comes before the right-angle test: 88 with a step of 5 becomes 90 and can get the
    // bracket.
    if (roundingStep > 0)
        v = roundToMultiple(v, roundingStep);
    if (bracketForRight && nearlyEqual(v, 90, 4)) {
        addRightAngleBracket(angle.first, angle.vertex, angle.second, 1.0, 0x0000FF, CString());
        return nullptr;
    }
    // A local is enough, as placeLabelInAngle places a copy of it.
    MLabel number;
    // The two bytes are the degree sign in UTF-8.
    numberWithUnitLabel(number, v, "\xc2\xb0", 9, 0);
    return placeLabelInAngle(number, angle, 50, '<', CString(), 0);
}
