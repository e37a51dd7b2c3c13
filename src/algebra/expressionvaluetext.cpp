/*
 * Turns an expression into display text through its numeric approximation; when that fails, the
 * dollar form gives an empty string and the plain form a fixed message.
 */
#include "expressionvaluetext.h"

#include "mexpression.h"
#include "numberfunctions.h"

CString formatExpressionDollars(const MExpression& expression)
{
    double value = 0.0;
    if (!expression.approximate(&value, 0, 0.0))
        return CString();
    return formatDollars(value);
}

CString approximationText(const MExpression& expression)
{
    double value = 0.0;
    if (!expression.approximate(&value, 0, 0.0))
        return CString("Value could not be approximated [e16].");
    return doubleToCString(value);
}
