/*
 * Builds the TeX or AsciiMath text of a number by its kind, then adds the i of an imaginary one.
 * Notation 1 selects AsciiMath and any other value gives TeX. Values are widened to long long
 * before they are negated, so the smallest int can lose its sign without overflow.
 */
#include "mnumber.h"

#include <cstdlib>

namespace {

// A number as one TeX argument: a single digit stands bare, anything else goes in braces.
CString texArgument(long long n)
{
    CString text;
    // An unbraced TeX argument is a single token, so 12 needs braces or only its 1 would be taken.
    // A negative number needs them for its minus.
    if (n >= 0 && n < 10)
        text.format("%lld", n);
    else
        text.format("{%lld}", n);
    return text;
}

} // namespace

CString MNumber::markupText(int notation, bool omitSign, bool omitOne) const
{
    const bool asciiMath = notation == 1;
    CString text;
    switch (m_kind) {
    case Decimal:
        if (m_value < 0.0 && !omitSign)
            text = "-";
        if (!(omitOne && isWrittenOne()))
            text += decimalText();
        break;
    case Mixed: {
        // Checked before the integer division below, which must not see a zero.
        if (m_denominator == 0)
            return CString();
        long long whole = (long long)m_numerator / m_denominator;
        if (omitSign)
            whole = std::llabs(whole);
        // Taken from magnitudes so that the minus shows once: -7/2 becomes "-3 1/2" in AsciiMath
        // and "-3\frac12" in TeX.
        const long long remainder = std::llabs((long long)m_numerator) % std::llabs((long long)m_denominator);
        if (asciiMath) {
            text.format("%lld %lld/%ld", whole, remainder, long(m_denominator));
        } else {
            text.format("%lld\\frac", whole);
            text += texArgument(remainder);
            text += texArgument(m_denominator);
        }
        break;
    }
    // omitOne plays no part for fractions.
    case Fraction: {
        long long a = m_numerator;
        if (omitSign && a < 0)
            a = -a;
        const long long b = m_denominator;
        if (asciiMath) {
            if (a < 0 && b < 0)
                text.format("(%lld)/%lld", a, b);
            else
                text.format("%lld/%lld", a, b);
        } else if (a < 0 && b > 0) {
            // The minus moves in front of the fraction: -3/4 becomes "-\frac34", not "\frac{-3}4".
            text = "-\\frac";
            text += texArgument(-a);
            text += texArgument(b);
        } else {
            text = "\\frac";
            text += texArgument(a);
            text += texArgument(b);
        }
        break;
    }
    case Integer: {
        const long long n = m_integer;
        // Handled before omitOne is looked at, so the imaginary units are written i and -i, never
        // 1i.
        if (isImaginary() && n == 1)
            break;
        if (isImaginary() && n == -1) {
            if (!omitSign)
                text = "-";
            break;
        }
        if (n < 0) {
            if (!omitSign)
                text = "-";
            if (!(n == -1 && omitOne)) {
                CString digits;
                digits.format("%lld", -n);
                text += digits;
            }
        } else if (!(n == 1 && omitOne)) {
            text.format("%lld", n);
        }
        break;
    }
    default:
        // An illegal number writes nothing.
        return CString();
    }
    // Illegal numbers have already returned, so they never get an i.
    if (isImaginary())
        text += "i";
    return text;
}

CString MNumber::markup(int notation)
{
    return markupText(notation, false, false);
}
