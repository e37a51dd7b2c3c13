#pragma once

#include "cstring.h"

class MShape;

// out becomes an angle of about that many degrees: two rays of the length from the origin, the
// first along the positive x axis, the second turned counter-clockwise.
void angleFigure(MShape& out, double degrees, double rayLength, const CString& name);
