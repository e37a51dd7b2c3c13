#include "roundingfunctions.h"

int roundToInt(double x)
{
    return x >= 0.0 ? int(x + 0.5) : int(x - 0.5);
}
