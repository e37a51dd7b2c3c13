/*
 * Styles the auxiliary lines of solids, marks their bases and looks up points on their ellipses.
 * The functions find parts by child position: the base is child 0, and the caller gives the index
 * of an ellipse. A dynamic_cast checks the type found there, so a different kind of child leads to
 * no marks or to a default point.
 */
#include "solidfunctions.h"

#include "mlinesegment.h"
#include "mpolygon.h"
#include "msimpleellipse.h"

namespace {

// In 0x00BBGGRR order the lowest byte is red, so this is pure red.
constexpr int measurementLineColour = 0x0000FF;

MPolygon* solidBase(MShape* solid)
{
    return solid ? dynamic_cast<MPolygon*>(solid->childAt(0)) : nullptr;
}

} // namespace

void setHiddenLineStyle(MShape* element)
{
    if (!element)
        return;
    element->style().setPenCode(PenStyleDash);
    element->style().setColor(solidHiddenLineColour, 255);
    // Must come last: it copies the element's style to its descendants, so the pen and colour have
    // to be set by then.
    element->propagateStyle();
}

void setMeasurementLineStyle(MShape* element)
{
    if (!element)
        return;
    element->style().setPenCode(PenStyleDash);
    element->style().setColor(measurementLineColour, 255);
    element->propagateStyle();
}

void markBaseRightAngles(MShape* solid, double size, int colour)
{
    MPolygon* base = solidBase(solid);
    if (!base)
        return;
    for (int i = 1; i <= 4; ++i)
        base->addRightAngleMark(i, size, colour);
}

void markBaseOppositeSides(MShape* solid, int countA, int countB, double size, int colour)
{
    MPolygon* base = solidBase(solid);
    if (!base)
        return;
    auto tick = [&](int side, int count, const MVector& across) {
        if (MLineSegment* s = base->side(side))
            s->addTicks(count, 0.5, size, colour, across);
    };
    // Sides 1 and 3 take their tick direction from side 2, and sides 2 and 4 take theirs from side
    // 1, each turned by 90 degrees. A missing side leaves a default vector.
    const MLineSegment* second = base->side(2);
    const MLineSegment* first = base->side(1);
    const MVector acrossA = second ? second->direction().rotated(90) : MVector();
    tick(1, countA, acrossA);
    tick(3, countA, acrossA);
    const MVector acrossB = first ? first->direction().rotated(90) : MVector();
    tick(2, countB, acrossB);
    tick(4, countB, acrossB);
}

MLineSegment* addMeasurementLine(MShape* solid, const MPoint& from, const MPoint& to, const CString& name,
                                 const char* suffix)
{
    if (!solid)
        return nullptr;
    // With an empty name, a solid called "Cone" and the suffix " Height" give "Cone Height".
    auto* line = new MLineSegment(from, to, name.isEmpty() ? solid->name() + suffix : name);
    setMeasurementLineStyle(line);
    solid->addChild(line);
    return line;
}

MPoint solidEllipsePoint(const MShape& solid, int child, int i)
{
    const auto* ellipse = dynamic_cast<const MSimpleEllipse*>(solid.childAt(child));
    // An index i outside 0 to PointCount - 1 also gives the default point, so the result alone
    // does not tell a failed lookup from a real point at the origin.
    return ellipse && i >= 0 && i < MSimpleEllipse::PointCount ? ellipse->pointAt(i) : MPoint();
}

MPoint solidEllipseCentre(const MShape& solid, int child)
{
    const auto* ellipse = dynamic_cast<const MSimpleEllipse*>(solid.childAt(child));
    return ellipse ? ellipse->centre() : MPoint();
}
