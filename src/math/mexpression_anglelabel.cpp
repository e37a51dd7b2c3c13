// Angle labels: an expression written as the label a figure puts in an angle.

#include "cstring.h"
#include "mexpression.h"
#include "mlabel.h"
#include "notationfigures.h"
#include "textfunctions.h"

MLabel& MExpression::angleLabel(MLabel& out, bool degrees, int size)
{
    CString text = toPlainText();
    while (text.length() >= 2 && isWrappedInParenthesesStrict(text.data()))
        text = text.middle(1, text.length() - 2);
    // The plain text writes minus as a hyphen; the label prints a true minus sign.
    text.replaceAll("-", "\xe2\x88\x92");
    if (degrees) {
        if (kind() != KindTerm)
            text = CString("(") + text + CString(")");
        text += CString("\xc2\xb0");
    }
    makeFancyTextLabel(out, text, size, CString("Arial"));
    return out;
}
