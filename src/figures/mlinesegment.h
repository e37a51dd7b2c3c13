#pragma once

#include "mpoint.h"
#include "mshape.h"

class MLabel;
class MSimpleLineSegment;
class MSimplePolygon;

// A straight segment as a figure: a shape named base name + " Group" whose first child is the
// segment primitive (named with the base name), followed by the decorations added to it in order
// (arrowheads, ticks, parallel marks, perpendiculars, altitudes, brackets, dots and labels). Parts
// are named from the group name so that other code can find them by name.
//
// Without a primitive (an object made by the class factory, or a loaded shape with no children) the
// queries answer 0 or (0, 0), editing does nothing, the arrow, tick, mark and perpendicular
// operations add nothing and return null, and labels are placed as if the segment were (0, 0).
class MLineSegment : public MShape
{
    VELTO_DECLARE_SERIAL(MLineSegment)

public:
    MLineSegment(const MPoint& start, const MPoint& end, const CString& name);
    MLineSegment(double x1, double y1, double x2, double y2, const CString& name);
    // Takes the source's style, names, children (deep copies) and layout mode.
    explicit MLineSegment(const MShape& other);
    MLineSegment(const MLineSegment& other);
    MLineSegment& operator=(const MShape& other);
    MLineSegment& operator=(const MLineSegment& other);
    ~MLineSegment() override;

    // Queries ----------------------------------------------------------------------------------
    // The primitive (child 0); null when there is none.
    MSimpleLineSegment* segment() const { return m_segment; }
    MPoint startPoint() const;
    MPoint endPoint() const;
    // Unit vector from start to end; (0, 0) for a segment of length 0.
    MVector direction() const;
    double length() const;
    MPoint midpoint() const;
    // start + (end − start)·t; t outside 0…1 extrapolates.
    MPoint pointAt(double t) const;
    // Distance from p to the whole line through the segment.
    double distanceToLine(const MPoint& p) const;
    // 1 when p lies strictly to the left of the directed segment.
    int isPointOnLeft(const MPoint& p) const;
    // 1 when the two segments cross at a point within both (written to out); 0 otherwise or when
    // either has no primitive.
    int intersection(const MLineSegment& other, MPoint& out) const;

    // Editing the segment ----------------------------------------------------------------------
    void setStartPoint(const MPoint& p);
    void setEndPoint(const MPoint& p);
    // Exchanges the start and end points.
    void reverse();
    // Grows the segment by d beyond its start (end).
    void extendStart(double d);
    void extendEnd(double d);

    // Decorations (each appends to this shape's children) ---------------------------------------
    // Arrowhead whose tip lies 1.75·width beyond the end point; with pullIn the end first moves
    // inward so that the tip lies 18 inside where the end was.
    MSimplePolygon* addArrowAtStart(double size, int pullIn);
    MSimplePolygon* addArrowAtEnd(double size, int pullIn);
    // Start arrow, then end arrow; returns the end arrow.
    MSimplePolygon* addArrows(double size, int pullIn);
    // count ticks across the segment, centred on pointAt(fraction), 70·size apart; direction
    // (0, 0) means the segment's own direction. Colours are 0x00BBGGRR.
    void addTicks(int count, double fraction, double size, int colour, const MVector& direction = MVector());
    // count chevrons (parallel marks) centred near pointAt(fraction); direction (0, 0) means the
    // segment's direction turned into the upper half-plane. A given direction also scales the spacing.
    void addMarks(int count, double fraction, double size, const MVector& direction = MVector(), int colour = 0);
    // A segment across this one at pointAt(fraction), reaching leftLength to the left and
    // rightLength to the right; with withBracket a right-angle bracket on an arm longer than 210.
    MLineSegment* addPerpendicular(double leftLength, double rightLength, double fraction, int withBracket,
                                   const CString& name);
    // The dashed red altitude from a point on the right of the segment onto its line, the base
    // extended when the foot falls outside; returns the altitude.
    MLineSegment* dropPerpendicular(const MPoint& from, int withBracket, const CString& name, double size);
    // A copy of label beside pointAt(fraction), on the left side unless leftSide is 0. Placement
    // 45 centres it beyond half its diagonal, 50 lets it align by the direction, anything else (40)
    // places it along the direction. An empty name gives G + " Label"; withDot adds a dot first.
    MLabel* addLabel(const MLabel& label, int leftSide, double fraction, double distance, int placement,
                     const CString& name, int withDot);
    // A copy of label beyond the start point, away from the end.
    MLabel* addStartLabel(const MLabel& label, int placement, const CString& name);
    // The length (measured and divided by scale when length ≤ 0), rounded to a multiple of step,
    // as a 9-point black number 50 beside the middle of the segment.
    MLabel* addLengthLabel(int leftSide, double length, double step, double scale);

    void serialize(CArchive& ar) override;

private:
    // The factory's object: no children, no primitive.
    MLineSegment();
    // Points the primitive field at child 0 (null when it is missing or not a segment).
    void attachSegment();
    // The group name G from which the parts are named.
    CString groupName() const { return name(); }

    MSimpleLineSegment* m_segment = nullptr;
};
