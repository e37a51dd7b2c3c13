#include "graphdescriptions.h"

#include "numberfunctions.h"

#include <cmath>
#include <cstdint>
#include <limits>

CString formatNumber(double value)
{
    // The range is tested before truncating: a value outside it has no int of its own.
    constexpr double lowest = std::numeric_limits<std::int32_t>::min();
    constexpr double highest = std::numeric_limits<std::int32_t>::max();
    if (value >= lowest && value <= highest && value == std::trunc(value))
        return longToCString(long(std::int32_t(value)));
    return formatNumberPlain(value);
}

CString formatPoint(double x, double y)
{
    return CString("(") + formatNumber(x) + ", " + formatNumber(y) + ")";
}
