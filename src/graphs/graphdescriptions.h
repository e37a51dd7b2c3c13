#pragma once

#include "cstring.h"

// Number texts of the spoken descriptions of graphs and number lines. Both write "." whatever
// the locale.

// A value equal to a 32-bit integer as that integer ("%li"); anything else (fractions, values
// beyond the int range, NaN and infinities) as "%g".
CString formatNumber(double value);
// "(" + formatNumber(x) + ", " + formatNumber(y) + ")".
CString formatPoint(double x, double y);
