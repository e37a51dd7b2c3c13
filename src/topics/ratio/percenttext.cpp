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

} // namespace percenttext
