#include "percenttext.h"

#include "numberfunctions.h"

#include <cmath>

namespace percenttext {

CString plainNumber(double value)
{
    CString text;
    if (value == std::trunc(value)) {
        text.format("%.0f", value);
        // "-0" is no number a sentence states.
        return text == "-0" ? CString("0") : text;
    }
    text.format("%.6f", value);
    text.trimTrailing('0');
    if (text.endsWith("."))
        text.dropLast(1);
    return text;
}

CString groupedMoney(double value)
{
    CString text;
    text.format("%.2f", value);
    int caret = 0;
    return CString("$") + groupDigits(text, caret, true, false);
}

CString groupedWholeMoney(double value)
{
    CString text;
    text.format("%.0f", value);
    int caret = 0;
    return CString("$") + groupDigits(text, caret, true, false);
}

bool withinACent(double a, double b)
{
    // Amounts a cent and a half apart may print one cent apart ($0.875 prints $0.88 beside $0.89):
    // a little more is kept clear.
    return std::fabs(a - b) < 0.016;
}

} // namespace percenttext
