/*
 * Turns exact numbers into math list items, as fractions or as decimals with an overlined
 * repeating block, and rounds doubles to short texts. For decimals, writeRationalNumber gets the
 * digits before the block by long division, with their count from terminatingDigitCount, then
 * hands the reduced remainder to repeatingDigits.
 */
#include "rationalnumberwriters.h"

#include "mexpression.h"
#include "mfancytext.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"

#include <cmath>
#include <cstdint>

namespace {

// Removes every trailing '0', then every trailing '.', of a text holding a '.'.
CString trimmedDecimalText(const CString& text)
{
    QString s = text.toQString();
    // Without a point the zeros are significant: "100" would shrink to "1".
    if (!s.contains(QLatin1Char('.')))
        return text;
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    while (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return CString(s);
}

// The integer value of a term leaf (its approximation truncated).
bool truncatedOperand(const MExpression& e, std::int64_t* out)
{
    double v = 0.0;
    // The range check lets callers narrow the result to int.
    if (!e.approximate(&v, 'x', 0.0) || !std::isfinite(v) || std::fabs(v) > 2147483647.0)
        return false;
    *out = std::int64_t(v);
    return true;
}

} // namespace

int terminatingDigitCount(int n)
{
    // Zero must leave here, as it would divide by 2 forever below.
    if (n <= 0)
        return 0;
    int twos = 0;
    while (n % 2 == 0) {
        n /= 2;
        ++twos;
    }
    int fives = 0;
    while (n % 5 == 0) {
        n /= 5;
        ++fives;
    }
    return twos > fives ? twos : fives;
}

int terminatingPowerOfTen(int n)
{
    const int k = terminatingDigitCount(n);
    // 10^10 exceeds an int, so 1024 (2^10) gives 0.
    if (k > 9)
        return 0;
    int p = 1;
    for (int i = 0; i < k; ++i)
        p *= 10;
    return p;
}

// Finds the shortest row of nines that b divides, then scales it by a: for 2/7, 999999 / 7 =
// 142857, times 2 is "285714". Leading zeros are lost in the number and put back, so 1/11 gives
// "09".
bool repeatingDigits(int a, int b, CString* out)
{
    if (b == 0)
        return false;
    // Widened before negating, since the lowest int has no positive counterpart.
    const std::int64_t divisor = b < 0 ? -std::int64_t(b) : std::int64_t(b);
    std::int64_t nines = 9;
    for (int k = 1; k <= 9; ++k, nines = nines * 10 + 9) {
        if (nines % divisor != 0)
            continue;
        QString digits = QString::number(std::int64_t(a) * (nines / divisor));
        while (digits.size() < k)
            digits.prepend(QLatin1Char('0'));
        *out = CString(digits);
        return true;
    }
    return false;
}

// places must be 0 to 9, as the scale is an int. Rounding comes before formatting because "%.2f"
// alone would typically print 0.125 as "0.12".
CString roundedDecimalText(double x, int places)
{
    int scale = 1;
    for (int i = 0; i < places; ++i)
        scale *= 10;
    const double rounded = roundToSubdivision(x, scale);
    return trimmedDecimalText(formatCString("%.*f", places, rounded));
}

void writeRationalNumber(const MExpression& value, MMathList* out, bool fractionForm)
{
    // Emptied first, so an early return leaves an empty list.
    out->deleteAll();
    MExpression v(value);
    v.simplify(SIMPLIFY_STANDARD);
    if (v.kind() == KindTerm) {
        out->append(MMathObject(v));
        return;
    }
    if (v.kind() != KindQuotient || v.operands().count() != 2)
        return;
    if (fractionForm) {
        v.randomlyMixQuotients(100);
        out->append(MMathObject(v));
        return;
    }
    std::int64_t num = 0;
    std::int64_t den = 0;
    if (!truncatedOperand(*v.operands().at(0), &num) || !truncatedOperand(*v.operands().at(1), &den) || den == 0)
        return;
    out->append(MMathObject(MExpression(int(num / den))));
    out->append(MMathObject("."));
    std::int64_t r = num % den;
    const int k = terminatingDigitCount(int(den));
    // The k digits before the repeating block (all digits of a terminating decimal), by long
    // division, which stays exact for any k.
    QString digits;
    // r stays below den, so each step yields one digit. For 7/12, k is 2 and the steps give 5 and
    // 8, leaving r = 4.
    for (int i = 0; i < k; ++i) {
        r *= 10;
        digits += QLatin1Char(char('0' + r / den));
        r %= den;
    }
    if (r == 0) {
        // Terminating: the digits without trailing zeros.
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        if (!digits.isEmpty())
            out->append(MMathObject(CString(digits)));
        return;
    }
    if (k > 0)
        out->append(MMathObject(CString(digits)));
    int a = int(r);
    int b = int(den);
    // Reducing removes the remaining twos and fives from the denominator, since no row of nines is
    // a multiple of either: 4/12 becomes 1/3, with block "3".
    reduceFraction(a, b);
    CString block;
    if (repeatingDigits(a, b, &block))
        out->append(MMathObject(MFancyText(block, FancyTextOverline, 12, CString("Symbol"), 0)));
}
