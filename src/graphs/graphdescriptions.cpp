#include "graphdescriptions.h"

#include <cmath>
#include <cstdint>
#include <limits>

CString formatNumber(double value)
{
    CString text;
    // The range is tested before truncating: a value outside it has no int of its own.
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (value >= lowest && value <= highest && value == std::trunc(value))
        text.format("%li", long(std::int32_t(value)));
    else
        text.format("%g", value);
    return text;
}

CString formatPoint(double x, double y)
{
    return CString("(") + formatNumber(x) + ", " + formatNumber(y) + ")";
}
