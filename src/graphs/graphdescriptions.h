#pragma once

#include "cstring.h"

// Number texts of the spoken descriptions of graphs and number lines. Both write "." whatever
// the locale.

// A value equal to a 32-bit integer as that integer ("%li"); any other finite value with every
// digit of its 12 significant ones, never in exponent form (2383030.5, 0.00005, 5000000000);
// NaN and infinities as "%g".
CString formatNumber(double value);
// "(" + formatNumber(x) + ", " + formatNumber(y) + ")".
CString formatPoint(double x, double y);
