// The function names of the expression text language.
#include "mexpression.h"

#include <string_view>

namespace {

// In the order they are tested.
constexpr std::string_view kFunctionNames[] = {
    "abs", "root", "log", "det",
    "sin", "cos", "tan", "sec", "csc", "cot",
    "asin", "acos", "atan", "asec", "acsc", "acot",
    "arcsin", "arccos", "arctan", "arcsec", "arccsc", "arccot",
    "lim", "compose", "ln", "sqrt", "lagrange", "leibniz", "eval", "integral",
    "int", "floor", "factorial", "perm", "comb", "vector", "norm",
};

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

} // namespace

bool isKnownFunctionName(CString word)
{
    word.toLowerAscii();
    const std::string_view text(word.data(), size_t(word.length()));
    for (const std::string_view name : kFunctionNames) {
        if (text == name)
            return true;
    }
    return false;
}

bool startsWithFunctionName(const char* text)
{
    if (text == nullptr)
        return false;
    const char first = lowerAscii(text[0]);
    if (first < 'a' || first > 'z')
        return false;
    for (const std::string_view name : kFunctionNames) {
        // The name with its opening parenthesis; the text may end before it does.
        if (name[0] != first)
            continue;
        size_t k = 1;
        while (k < name.size() && text[k] != '\0' && lowerAscii(text[k]) == name[k])
            ++k;
        if (k == name.size() && text[k] == '(')
            return true;
    }
    return false;
}
