// Tests on markup texts that the TeX and AsciiMath writers use to decide on parentheses.

#include "cstring.h"

#include "roundingfunctions.h"
#include "textfunctions.h"

#include <cstring>

namespace {

// AsciiMath functions of one operand, in the order they are tried: a longer name comes before
// a shorter one it begins with ("sinh" before "sin").
const char* const asciiMathUnaryFunctions[] = {
    "sqrt", "sinh", "sin", "cosh", "cos", "tanh", "tan", "coth", "cot", "sech", "sec",
    "csch", "csc", "arcsin", "arccos", "arctan", "exp", "abs", "norm", "floor", "ceil", "log",
    "ln", "det", "gcd", "lcm", "hat", "bar", "vec", "dot", "ddot", "ul", "ubrace", "obrace",
    "mathfrak", "cancel", "overline", "underline", "underbrace", "overbrace", "overarc", "overparen",
};

// Length of the first one-operand function name the text begins with, 0 for none.
int unaryFunctionPrefix(const char* text)
{
    for (const char* name : asciiMathUnaryFunctions) {
        const size_t length = std::strlen(name);
        if (std::strncmp(text, name, length) == 0)
            return static_cast<int>(length);
    }
    return 0;
}

} // namespace

int CString::indexOfTopLevel(char c) const
{
    int depth = 0;
    for (int i = 0; i < m_length; ++i) {
        const char ch = m_data[i];
        if (ch == c && depth == 0)
            return i;
        if (ch == '(') {
            ++depth;
        } else if (ch == ')') {
            if (--depth < 0)
                return -1;
        }
    }
    return -1;
}

bool CString::isAsciiMathFunctionForm() const
{
    // A rest that is neither a simple operand nor a group must itself be a function form, so
    // "abs sin x" is read name by name.
    const char* text = m_data;
    for (;;) {
        const int nameLength = unaryFunctionPrefix(text);
        if (nameLength == 0)
            return false;
        const char* rest = text + nameLength;
        while (*rest == ' ')
            ++rest;
        if (rest[0] != '\0' && rest[1] == '\0' && rest[0] != '(' && rest[0] != ')')
            return true;
        if (isWrappedInParenthesesStrict(rest))
            return true;
        if (CString(rest).isDecimalNumberText(false))
            return true;
        text = rest;
    }
}

bool CString::isDecimalNumberText(bool allowMinus) const
{
    if (m_length == 0 || m_data[m_length - 1] == '.')
        return false;
    int i = 0;
    if (allowMinus && m_data[0] == '-')
        i = 1;
    bool pointSeen = false;
    for (; i < m_length; ++i) {
        const char ch = m_data[i];
        if (ch == '.' && !pointSeen)
            pointSeen = true;
        else if (!isAsciiDigit(ch))
            return false;
    }
    return true;
}
