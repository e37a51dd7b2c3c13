#pragma once

#include "cstring.h"
#include "mpoint.h"

class MLineSegment;
class MShape;

// Helpers shared by the solids: the styles of hidden edges and of measurement lines, and the marks
// on a rectangular base.

// The grey of hidden lines, 0x00BBGGRR.
inline constexpr int solidHiddenLineColour = 0x646464;

// Dashed grey on the element's own style, copied down to its descendants.
void setHiddenLineStyle(MShape* element);
// Dashed red on the element's own style, copied down to its descendants.
void setMeasurementLineStyle(MShape* element);

// Right-angle marks in the four corners of child 0 of the solid, which must be its four-sided base.
void markBaseRightAngles(MShape* solid, double size, int colour);
// countA ticks on sides 1 and 3 and countB ticks on sides 2 and 4 of the solid's base (child 0),
// each tick lying along the neighbouring side so that it looks drawn on the base plane.
void markBaseOppositeSides(MShape* solid, int countA, int countB, double size, int colour);

// The measurement lines of the round solids -----------------------------------------------------

// A dashed red segment from `from` to `to`, named name or, when name is empty, the solid's own name
// followed by suffix; added to the solid and returned.
MLineSegment* addMeasurementLine(MShape* solid, const MPoint& from, const MPoint& to, const CString& name,
                                 const char* suffix);
// Point i (0 … 12) of the ellipse that is the solid's child at index; (0, 0) when that child is no
// ellipse.
MPoint solidEllipsePoint(const MShape& solid, int child, int i);
// The centre of that ellipse; (0, 0) when the child is no ellipse.
MPoint solidEllipseCentre(const MShape& solid, int child);
