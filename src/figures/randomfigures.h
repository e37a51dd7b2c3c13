#pragma once

#include "cstring.h"

class MPolygon;
class MRectangle;
class MShape;

// A rectangle whose height and width are multiples of step between minSide and maxSide.
MRectangle* randomRectangle(int minSide, int maxSide, int step, const CString& name);
// A triangle whose sides are multiples of step between minSide and maxSide and whose angles stay
// within minAngle and 180 - minAngle; null when none was found within a bounded number of attempts.
MPolygon* randomTriangle(int minSide, int maxSide, int step, const CString& name, double minAngle);

// A random clockwise polygon with n vertices, vertex 1 at (0, 0), side lengths multiples of step
// between minSide and maxSide, no crossing sides and every angle within 15 to 165 degrees. The caller
// owns it; null when no such polygon was found within a bounded number of attempts.
MPolygon* randomPolygon(int n, int minSide, int maxSide, int step, const CString& name);

// out becomes an angle of about that many degrees: two rays of the length from the origin, the
// first along the positive x axis, the second turned counter-clockwise.
void angleFigure(MShape& out, double degrees, double rayLength, const CString& name);
