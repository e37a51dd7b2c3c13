#include "tenthstext.h"

#include "numberfunctions.h"
#include "roundingfunctions.h"

CString tenthsText(double x)
{
    const double tenths = roundToSubdivision(x, 10);
    // A rounded value that is zero prints without a minus.
    return formatCString("%.1f", tenths == 0 ? 0.0 : tenths);
}
