// The step before an expression text is split: outer parentheses go, and a minus sign in front of
// a bracket or a function call becomes an explicit factor -1.
#include "expressionparser.h"
#include "mexpression.h"
#include "textfunctions.h"

#include <cstring>
#include <string>

void rewriteUnaryMinus(std::string& text)
{
    while (isWrappedInParentheses(text.c_str())) {
        if (text.size() <= 2) {
            text.clear();
            break;
        }
        text.erase(text.size() - 1, 1);
        text.erase(0, 1);
    }

    // The last character is never looked at.
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '-' || (i > 0 && text[i - 1] == '^'))
            continue;
        bool insert = text[i + 1] == '(' || text[i + 1] == '[';
        if (!insert) {
            const size_t open = text.find('(', i + 1);
            insert = open != std::string::npos
                     && isKnownFunctionName(CString(text.data() + i + 1, int(open - i - 1)));
        }
        if (insert) {
            text.insert(i + 1, "1*");
            i += 2;
        }
    }
}

void rewriteUnaryMinus(char* text)
{
    // The caller's buffer has room for the insertions (two characters per minus sign at most).
    if (text == nullptr)
        return;
    std::string rewritten(text);
    rewriteUnaryMinus(rewritten);
    std::memcpy(text, rewritten.c_str(), rewritten.size() + 1);
}
