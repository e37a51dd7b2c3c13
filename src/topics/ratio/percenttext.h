#pragma once

// Number and money texts of the percent topics: every digit of a value, never an exponent form.

#include "cstring.h"

namespace percenttext {

// A whole value as an integer ("1000000"), any other with the decimals it has, up to six
// ("12.5", "0.03"); always with ".".
CString plainNumber(double value);

// "$" and the value with two decimals, thousands grouped by commas ("$1,157.63").
CString groupedMoney(double value);

// "$" and a whole value with thousands commas ("$60,000").
CString groupedWholeMoney(double value);

// Whether two amounts print at most a cent apart: a wrong choice that close to the key is the key
// rounded the other way, not a mistake.
bool withinACent(double a, double b);

} // namespace percenttext
