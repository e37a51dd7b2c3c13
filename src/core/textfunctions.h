#pragma once

#include "cstring.h"

#include <QByteArray>
#include <QRect>
#include <QString>

class CStringArray;

// Small text routines on CString and plain C strings. Characters are bytes; case folding
// touches the ASCII letters only.

// A copy whose first character is upper-cased.
CString capitalizeFirstLetter(const CString& text);

// Index of the partner of the "(", "[" or "{" at index (nesting of the same kind counted);
// 0 when there is no opening bracket at index or the text ends first.
int matchingBracketIndex(const char* text, int index);

// CString::findBracketGroupAfter with an empty keyword.
int findBracketGroup(const CString& text, int& open, int& close, int start);
// The text between the brackets of the first group after the keyword (searched from the start as
// findBracketGroupAfter does); false, group untouched, when there is none.
bool bracketGroupTextAfter(const CString& text, const char* keyword, CString& group);

// True when the text carries a copyright marker such as "(c)", "©" or "Copyright 2012".
bool containsCopyrightNotice(const CString& text);

// Empties list and fills it with the well-formed e-mail addresses found in text.
void findEmailAddresses(const CString& text, CStringArray& list);

// A new heap copy owned by the caller, or null for a null source.
QByteArray* copyByteArray(const QByteArray* source);

// Command texts "name(arguments)": the name, or "" with the reason in message.
CString functionCallName(CString text, CString& message);

// Balanced parentheses and square brackets and only the characters of expression text.
bool isValidExpressionText(const char* text);

// The text is one group: it opens at its first character and closes at its last.
bool isWrappedInBraces(const char* text);
bool isWrappedInBrackets(const char* text);
bool isWrappedInParenthesesStrict(const char* text);
// As the strict form, but an unclosed group counts as wrapped too.
bool isWrappedInParentheses(const char* text);

// Some character occurs again later in the text.
bool hasRepeatedCharacter(const CString& text);

// Bracket and quote state of a scan; a character is at top level when, after the state has been
// updated for it, no parenthesis or square bracket is open and no quote. backward scans from the end.
struct TopLevelScan
{
    int parens = 0;
    int brackets = 0;
    bool quoted = false;

    bool forward(char c)
    {
        if (c == '(')
            ++parens;
        else if (c == ')')
            --parens;
        else if (c == '[')
            ++brackets;
        else if (c == ']')
            --brackets;
        else if (c == '"')
            quoted = !quoted;
        return parens == 0 && brackets == 0 && !quoted;
    }

    bool backward(char c)
    {
        if (c == ')')
            ++parens;
        else if (c == '(')
            --parens;
        else if (c == ']')
            ++brackets;
        else if (c == '[')
            --brackets;
        else if (c == '"')
            quoted = !quoted;
        return parens == 0 && brackets == 0 && !quoted;
    }
};

// Index of the first "," after from that lies outside parentheses, square brackets and double
// quotes (counted from from + 1); -1 when there is none.
int nextTopLevelComma(const CString& text, int from);

// In-place edits of a NUL-terminated buffer; insertCharAt needs room for one more character.
void eraseCharAt(char* text, int index);
void insertCharAt(char* text, char c, int index);

// CSS colour of a 0x00BBGGRR value: "red", "#RGB" or "#RRGGBB".
CString colorToCssText(int rgb);

// "(top, left) and width x height".
QString rectDescription(const QRect& rect);

// Product name of the operating system with its kernel version in parentheses.
QString operatingSystemDescription();
