/*
 * Reads a term from plain text, writes it as linear text or markup, and counts its digits.
 * readText() takes an optional minus, a number, and then either one special name or a run of
 * letters, with readSubscript() moving the position over whatever belongs to each factor.
 * linearText() runs readSpecialName() over its own factors to see where the reader would find a
 * name, and inserts * to keep the two readings apart. markupText() builds its text separately from
 * the number and the variable list.
 */
#include "mterm.h"

#include "markuphelpers.h"
#include "roundingfunctions.h"
#include "textfunctions.h"

#include <algorithm>
#include <cstring>

namespace {

// The text begins with the name, ASCII letters compared without case.
bool startsWithIgnoringCase(const char* text, const char* name)
{
    // If the text ends first, its closing zero differs from the name's next character, so the loop
    // stops there and reads no further.
    for (; *name; ++text, ++name) {
        char a = *text;
        char b = *name;
        if (a >= 'A' && a <= 'Z')
            a = char(a - 'A' + 'a');
        if (b >= 'A' && b <= 'Z')
            b = char(b - 'A' + 'a');
        if (a != b)
            return false;
    }
    return true;
}

} // namespace

// Reading ------------------------------------------------------------------------------------------

MTerm::MTerm(const char* text) : m_coefficient(0, false)
{
    // A failed read may already have stored a coefficient and some factors, so everything is reset
    // and the term becomes a plain 0.
    if (!readText(text)) {
        m_coefficient.setInteger(0);
        m_variables.clear();
        setState(Normalized);
    }
}

// For -2.5xy the digits give 2, the fraction adds 5/10, the sign makes −2.5, and x and y follow
// with power 1. Exponents are not part of this format: x^2 stops at the ^ and returns false.
bool MTerm::readText(const char* text)
{
    if (!text || !*text)
        return false;
    const int n = int(std::strlen(text));
    setState(NeedsNormalizing);

    int pos = 0;
    const bool negative = text[0] == '-';
    if (negative)
        ++pos;

    // The coefficient: digits, then optionally a point and more digits.
    double value = 0.0;
    bool anyDigit = false;
    for (; pos < n && isAsciiDigit(text[pos]); ++pos) {
        value = value * 10.0 + (text[pos] - '0');
        anyDigit = true;
    }
    if (pos < n && text[pos] == '.') {
        ++pos;
        double scale = 10.0;
        for (; pos < n && isAsciiDigit(text[pos]); ++pos) {
            value += (text[pos] - '0') / scale;
            scale *= 10.0;
            anyDigit = true;
        }
    }
    // Without digits the coefficient is 1, so x and -x read as 1 and −1 times x.
    m_coefficient = anyDigit ? MNumber(value, false) : MNumber(1, false);
    m_coefficient.reduce();
    if (negative)
        m_coefficient.negate();

    m_variables.reserve(m_variables.count() + n - pos + 1);
    if (pos >= n)
        return true;

    const CString whole(text);

    // A special name stands only at the start of the variable part, and not as the start of a word.
    MVariablePower special;
    int nameLength = 0;
    if (readSpecialName(text + pos, &special, &nameLength)
        && !(pos + nameLength < n && isAsciiLetter(text[pos + nameLength]))) {
        // readSubscript() looks at the character after last, so last must sit on the final letter
        // of the name and not beyond it.
        int last = pos + nameLength - 1;
        if (!readSubscript(whole, last, special))
            return false;
        m_variables.append(special);
        return true;
    }

    // Otherwise one letter per factor, each with its subscript.
    while (pos < n) {
        if (!isAsciiLetter(text[pos]))
            return false;
        MVariablePower factor(text[pos], 1);
        int last = pos;
        if (!readSubscript(whole, last, factor))
            return false;
        m_variables.append(factor);
        pos = last + 1;
    }
    return true;
}

// Codes are tried in rising order and the first name that begins the text wins, so where one name
// begins another the lower code decides. Either output may be null when the caller needs only the
// answer.
bool MTerm::readSpecialName(const char* text, MVariablePower* factor, int* length)
{
    if (!text)
        return false;
    for (int code = 1; code <= 31; ++code) {
        const char* name = specialCodeName(code);
        if (startsWithIgnoringCase(text, name)) {
            if (factor)
                *factor = MVariablePower(char(code), 1);
            if (length)
                *length = int(std::strlen(name));
            return true;
        }
    }
    return false;
}

// On entry position is the last character of the factor; on success it is the last character of
// its subscript. Having no subscript also counts as success and leaves position alone. False means
// an unclosed bracket or quote, or a subscript that could not be built.
bool MTerm::readSubscript(const CString& text, int& position, MVariablePower& factor)
{
    factor.setSubscript(nullptr);
    const int n = text.length();
    const int p = position;
    if (p < 0 || p >= n - 1)
        return true;
    const char next = text.charAt(p + 1);
    if (isAsciiLetter(next))
        return true;

    MMathObject* subscript = nullptr;
    int last = p;
    if (isAsciiDigit(next)) {
        // x12: the digits are the subscript.
        last = p + 1;
        while (last + 1 < n && isAsciiDigit(text.charAt(last + 1)))
            ++last;
        // For x12, p is 0 and last ends at 2, so two characters from index 1 are taken.
        subscript = makeExpressionSubscript(text.middle(p + 1, last - p).data());
    } else if (next == '_' && p + 2 < n) {
        const int open = p + 2;
        const char kind = text.charAt(open);
        if (kind == '[') {
            // x_[n+1]
            if (open + 1 >= n)
                return false;
            const int close = matchingBracketIndex(text.data(), open);
            if (close <= open)
                return false;
            subscript = makeExpressionSubscript(text.middle(open + 1, close - open - 1).data());
            last = close;
        } else if (kind == '"') {
            // x_"max"
            const int close = text.indexOfChar('"', open + 1);
            if (close < 0)
                return false;
            subscript = makeTextSubscript(text.middle(open + 1, close - open - 1).data());
            last = close;
        } else {
            // x_n+1: the whole rest.
            subscript = makeExpressionSubscript(text.middle(open).data());
            // Nothing remains after this form, so the caller's loop ends with this factor.
            last = n - 1;
        }
    } else {
        // A lone _ at the end of the text also arrives here. It is left in place, and readText()
        // then rejects it as a non-letter.
        return true;
    }

    if (!subscript)
        return false;
    factor.setSubscript(subscript);
    position = last;
    return true;
}

// Writing ------------------------------------------------------------------------------------------

CString MTerm::linearText() const
{
    const bool hasFactors = m_variables.count() > 0;
    CString text;
    if (m_coefficient.equals(MNumber::one)) {
        if (!hasFactors)
            text = "1";
    } else if (m_coefficient.equals(MNumber::minusOne)) {
        text = hasFactors ? "-" : "-1";
    } else {
        text = m_coefficient.plainText();
    }
    // The reader takes a special name only at the start of the letters and only when no letter
    // follows it.
    CString factors = m_variables.linearText();
    int nameLength = 0;
    if (!factors.isEmpty() && readSpecialName(factors.data(), nullptr, &nameLength)) {
        // The match may come from a real special factor or from ordinary letters that happen to
        // spell a name. The first factor with a positive exponent tells which, and each case puts
        // its * in a different place.
        bool firstSpecial = false;
        for (int i = 0; i < m_variables.count(); ++i) {
            const MVariablePower factor = m_variables.factorAt(i);
            if (factor.exponent() > 0) {
                firstSpecial = factor.isSpecial();
                break;
            }
        }
        if (firstSpecial) {
            // 2i*PI, not 2iPI.
            if (!text.isEmpty() && isAsciiLetter(text.charAt(text.length() - 1)))
                text += '*';
        } else if (nameLength >= factors.length() || !isAsciiLetter(factors.charAt(nameLength))) {
            // Letters that spell a name on their own are set apart: m*u, not mu (read as μ).
            factors = factors.leftPart(1) + "*" + factors.middle(1);
        }
    }
    text += factors;
    return text;
}

CString MTerm::toPlainText() const
{
    return linearText();
}

CString MTerm::markupText(int notation, bool omitSign, bool omitOne) const
{
    const bool loneDegrees = m_variables.isSingle(char(SpecialDegrees), 1);
    // A 1 is hidden before variables, so 1x shows as x, while a lone degree sign hides it only
    // when omitOne asks for that.
    const bool hideOne = omitOne || (m_variables.count() > 0 && !loneDegrees);
    const CString number = m_coefficient.markupText(notation, omitSign, hideOne);
    const CString factors = m_variables.markupText(notation);
    // An empty part is returned around the join, so joinNotationText() gets two non-empty texts.
    if (number.isEmpty())
        return factors;
    if (factors.isEmpty())
        return number;
    return joinNotationText(notation, number, factors);
}

CString MTerm::markup(int notation)
{
    return markupText(notation, false, false);
}

// Counts -------------------------------------------------------------------------------------------

int MTerm::maxDigitCount() const
{
    int digits = m_variables.subscriptDigitCount();
    const bool unit = m_coefficient.equals(MNumber::one) || m_coefficient.equals(MNumber::minusOne)
        || m_coefficient.isImaginaryUnit() || m_coefficient.isMinusImaginaryUnit();
    // A coefficient that shows no digit, as in x, -x or i, must not count as one digit; a plain 1
    // still does.
    const bool hidden = unit && (m_variables.count() > 0 || m_coefficient.isImaginary());
    if (!hidden)
        digits = std::max(digits, m_coefficient.digitCount());
    return digits;
}

int MTerm::maxDecimalPlaces() const
{
    // The larger value counts, not the sum, so a subscript can decide the result.
    return std::max(m_coefficient.decimalPlaces(), m_variables.subscriptDecimalPlaces());
}
