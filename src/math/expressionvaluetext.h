#pragma once

#include "cstring.h"

class MExpression;

// Texts of the numeric value of an expression without variables, written with "." whatever the
// locale.

// formatDollars of the value ("$12", "$4.50"); empty when the expression has no value.
CString formatExpressionDollars(const MExpression& expression);
// The value as "%g"; "Value could not be approximated [e16]." when the expression has none.
CString approximationText(const MExpression& expression);
