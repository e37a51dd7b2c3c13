#pragma once

// Rounding with halves away from zero: the one rounding rule of the program.
int roundToInt(double x);
