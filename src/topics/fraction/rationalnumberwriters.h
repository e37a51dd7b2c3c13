#pragma once

// Exact numbers (an integer or a quotient of two integers) written into a math list as a fraction
// or mixed number, or as a decimal whose repeating block is overlined; rounded decimal texts.

#include "cstring.h"

class MExpression;
class MMathList;

// Empties out and writes value (simplified on a copy): an integer as itself; a quotient in fraction
// form as a fraction in lowest terms, improper ones as mixed numbers; in decimal form the whole
// part, ".", the digits before the repeating block and the block as overlined rich text. A block
// longer than nine digits is left out (1/17 gives only 0 and "."). Anything else writes nothing.
void writeRationalNumber(const MExpression& value, MMathList* out, bool fractionForm);

// 10 to the larger of the exponents of 2 and 5 in n (n > 0): 8 -> 1000, 60 -> 100, 3 -> 1; 0 when
// the power does not fit an int.
int terminatingPowerOfTen(int n);

// The larger of the exponents of 2 and 5 in n (n > 0): the digits of 1/n before its repeating block.
int terminatingDigitCount(int n);

// The repeating block of a / b (0 <= a < b), zero-padded to its length: (1, 3) -> "3",
// (1, 37) -> "027"; false when b is 0 or no 10^k - 1 with k <= 9 is a multiple of b.
bool repeatingDigits(int a, int b, CString* out);

// x rounded half away from zero to the given number of decimal places and written with "." and
// without trailing zeros or a trailing point: (2.5, 2) -> "2.5", (0.125, 2) -> "0.13", (3, 3) -> "3".
CString roundedDecimalText(double x, int places);
