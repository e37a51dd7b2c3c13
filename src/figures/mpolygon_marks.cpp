// Marks and labels at the vertices, angles and sides of a polygon.

#include "mpolygon.h"

#include "mfancytext.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mmathobject.h"
#include "morderedpair.h"
#include "roundingfunctions.h"
#include "mpointelement.h"

#include <algorithm>

namespace {

constexpr int markPlacementAlong = '(';
// Labels at a reflex vertex sit this much further out, clear of the notch.
constexpr double reflexLabelExtra = 60;
// Added to the caller's distance only for a polygon of one vertex, which has no corner to place a
// label by.
constexpr double singleLabelGap = 10;

// Letter i − 1 of letters followed by suffix, as italic "Times New Roman".
MMathObject vertexLetter(const CString& letters, int i, const CString& suffix, int fontSize)
{
    // i counts from 1 and must not exceed the length of letters. With "ABC", i = 2 and the suffix
    // "1" the text is B1.
    CString text;
    text.format("%c%s", letters.charAt(i - 1), suffix.data());
    return MMathObject(MFancyText(text, FancyTextItalic, fontSize, "Times New Roman", 0));
}

} // namespace

// Returns null and adds nothing when angleVertices finds no angle at i, so the caller must check
// the result before using it.
MShape* MPolygon::addRightAngleMark(int i, double size, int colour)
{
    MPoint prev, at, next;
    if (!angleVertices(i, prev, at, next))
        return nullptr;
    CString markName;
    markName.format("%s Angle %i Right Angle Bracket", name().data(), i);
    return addRightAngleBracket(prev, at, next, size, colour, markName);
}

void MPolygon::addAngleArcs(int i, int count, double radiusFactor, int colour)
{
    MPoint prev, at, next;
    if (!angleVertices(i, prev, at, next))
        return;
    CString arcName;
    arcName.format("%s Angle %i Arc", name().data(), i);
    // The qualified name reaches the base class's version, which takes the three points. The
    // reflex flag goes along because three points alone fit both an angle and its complement to
    // 360 degrees.
    MShape::addAngleArcs(count, prev, at, next, 0, isReflexAt(i), radiusFactor, arcName, colour);
}

void MPolygon::addVertexPoints(int dotSize)
{
    for (int i = 1; i <= m_count; ++i) {
        CString dotName;
        dotName.format("%s Point %i", name().data(), i);
        auto* dot = new MPointElement(vertex(i), dotName);
        // A dotSize of 0 leaves the width that the new point element already has.
        if (dotSize != 0)
            dot->style().setWidth(dotSize);
        addChild(dot);
    }
}

void MPolygon::labelVertices(const CString& letters, const CString& suffix, int fontSize, int distance)
{
    if (m_count <= 0 || letters.length() < 1)
        return;
    // One vertex has no neighbours, so the label goes straight outwards from the default point
    // instead. With that point at the origin, a vertex at (3, 4) and distance 5, the unit vector
    // (0.6, 0.8) times 15 puts the label at (12, 16).
    if (m_count == 1) {
        const MPoint p = vertex(1);
        const MVector away = MVector(MPoint(), p).unit();
        addChild(new MLabel(vertexLetter(letters, 1, suffix, fontSize), p + away * (distance + singleLabelGap), away,
                            name() + " Single Point Label"));
        return;
    }
    // Vertices beyond the end of the letters stay unlabelled.
    const int labelled = std::min<int>(m_count, letters.length());
    for (int i = 1; i <= labelled; ++i) {
        // The position is left at the default here, since addVertexLabel works it out from the
        // corner.
        const MLabel label(vertexLetter(letters, i, suffix, fontSize), MPoint(), MLabel::AlignCentred);
        addVertexLabel(i, label, distance, markPlacementAlong, 0);
    }
}

// Places a label by the corner at i and returns the placed label, not the argument, or null when
// there is no angle at i.
MLabel* MPolygon::addVertexLabel(int i, const MLabel& label, double distance, int placement, int attach)
{
    MPoint prev, at, next;
    if (!angleVertices(i, prev, at, next))
        return nullptr;
    // Outside the polygon: across the reflex side of a convex corner, across the smaller angle of
    // a reflex one.
    const int reflex = isReflexAt(i);
    CString labelName;
    labelName.format("%s Point %i Label", name().data(), i);
    // At a reflex corner a distance of 20 becomes 80; at a convex one it stays 20.
    MLabel* placed = placeLabelAtVertex(label, prev, at, next, distance + (reflex ? reflexLabelExtra : 0), placement,
                                        labelName, reflex);
    // A nonzero attach ties the label to the vertex itself, not to the spot where the label was
    // placed.
    if (attach)
        placed->setAttachPoint(at);
    return placed;
}

// Works like addVertexLabel but inside the angle, so a reflex corner adds no extra distance. The
// result is null when there is no angle at i.
MLabel* MPolygon::addAngleLabel(int i, const MLabel& label, int besideArcs, double distance, int placement,
                                int attach)
{
    MPoint prev, at, next;
    if (!angleVertices(i, prev, at, next))
        return nullptr;
    CString labelName;
    labelName.format("%s Angle %i Label", name().data(), i);
    MLabel* placed =
        placeLabelInAngle(label, prev, at, next, distance, placement, labelName, isReflexAt(i), besideArcs);
    if (attach)
        placed->setAttachPoint(at);
    return placed;
}

MLabel* MPolygon::addSideLabel(int i, const MLabel& label, double distance, int placement, int attach)
{
    // The side's own segment does the placing. The 1 selects its left and 0.5 the halfway point,
    // which is why the attach point below is the midpoint.
    MLineSegment* s = side(i);
    if (!s)
        return nullptr;
    // The left of a clockwise side is the outside.
    MLabel* placed = s->addLabel(label, 1, 0.5, distance, placement, CString(), 0);
    if (attach)
        placed->setAttachPoint(s->midpoint());
    return placed;
}

void MPolygon::labelAllAngles(double roundingStep, int bracketForRightAngles)
{
    for (int i = 1; i <= m_count; ++i) {
        MAngleSpec angle;
        // A vertex for which angleSpec gives no angle is passed over, and the loop goes on with
        // the next.
        if (angleSpec(i, angle))
            addAngleMeasureLabel(angle, 0, roundingStep, bracketForRightAngles);
    }
}

void MPolygon::labelSideLengths(double step, double scale)
{
    for (int i = 1; i <= m_count; ++i) {
        // A missing side gets no label and does not stop the others.
        if (MLineSegment* s = side(i))
            s->addLengthLabel(1, 0, step, scale);
    }
}

// Builds a flat list of separator, name and pair for each vertex in turn. With letters "AB",
// integers wanted and vertices (1.2, 2.7) and (3, 4), it holds A, (1, 3), a comma, B, (3, 4).
MMathList MPolygon::vertexCoordinateList(const CString& letters, const CString& suffix, int asIntegers) const
{
    MMathList list;
    for (int i = 1; i <= count(); ++i) {
        // Writing the separator before every pair but the first leaves none at the end.
        if (i > 1)
            list.append(MMathObject(CString(", ")));
        CString name;
        if (i - 1 < letters.length())
            name.format("%c%s", letters.charAt(i - 1), suffix.data());
        // The name is empty for vertices beyond the letters; they contribute their coordinates
        // alone.
        if (!name.isEmpty())
            list.append(MMathObject(MFancyText(name, FancyTextItalic, 12, CString("Times New Roman"), 0)));
        const MPoint p = vertex(i);
        const MOrderedPair pair = asIntegers ? MOrderedPair(MExpression(roundToInt(p.x)), MExpression(roundToInt(p.y)))
                                             : MOrderedPair(MExpression(p.x), MExpression(p.y));
        list.append(MMathObject(pair));
    }
    return list;
}
