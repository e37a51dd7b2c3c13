#include "textfunctions.h"

#include "coblist.h"
#include "roundingfunctions.h"

#include <QSysInfo>

#include <cstdint>
#include <cstring>

namespace {

// Bytes outside a to z come back unchanged, so the parts of a multi-byte UTF-8 character survive
// the folding.
inline char upperAscii(char c)
{
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - ('a' - 'A')) : c;
}

char closingPartner(char open)
{
    switch (open) {
    case '(':
        return ')';
    case '[':
        return ']';
    case '{':
        return '}';
    default:
        return '\0';
    }
}

// True when the text opens with `open` and its depth first returns to 0 at the last
// character; an unclosed group passes when allowUnclosed is set.
bool isWrappedIn(const char* text, char open, char close, bool allowUnclosed)
{
    if (text == nullptr || text[0] != open)
        return false;
    int depth = 0;
    for (int i = 0; text[i] != '\0'; ++i) {
        if (text[i] == open)
            ++depth;
        else if (text[i] == close)
            --depth;
        // The opening character has already raised the depth to 1, so 0 means that the first group
        // has just closed. In "(a)(b)" that happens at index 2 with "(" following, so the text is
        // not one group.
        if (depth == 0)
            return text[i + 1] == '\0';
    }
    // Reached only when the text ends with the group still open, as in "((a)".
    return allowUnclosed;
}

inline bool isLocalPartChar(char c)
{
    return isAsciiLetter(c) || isAsciiDigit(c) || c == '-' || c == '.' || c == '_';
}

inline bool isDomainChar(char c)
{
    return isAsciiLetter(c) || isAsciiDigit(c) || c == '-' || c == '.';
}

const char* const kCopyrightMarkers[] = {
    "COPYRIGHT", "\xC2\xA9", "(C)", "[C]", "{C}", "{C)", "{C]", "(C]", "(C}", "[C)", "[C}",
    "C2007", "C2008", "C2009", "C2010", "C2011", "C2012", "C2013", "C2014",
    "C2015", "C2016", "C2017", "C2018", "C2019", "C2020",
    "2007C", "2008C", "2009C", "2010C", "2011C", "2012C", "2013C", "2014C",
    "2015C", "2016C", "2017C", "2018C", "2019C", "2020C",
    "CPYRGHT", "CPYRHT", "COPYRITE", "COPYWRITE", "COPYWRIT", "CPYWRITE", "COPYWRTE", "COPYWRT",
    "CPYWRIT", "CPYWRT", "CPYRTE",
};

} // namespace

CString capitalizeFirstLetter(const CString& text)
{
    CString result(text);
    if (!result.isEmpty())
        result.setCharAt(0, upperAscii(result.charAt(0)));
    return result;
}

// Index 0 can stand for failure because a partner lies at least one place after its opening
// bracket. Only brackets of the same kind are counted: in "(a[b)" the partner of index 0 is 4,
// whatever the "[" does.
int matchingBracketIndex(const char* text, int index)
{
    if (text == nullptr || index < 0 || index >= static_cast<int>(std::strlen(text)))
        return 0;
    const char open = text[index];
    const char close = closingPartner(open);
    if (close == '\0')
        return 0;
    int depth = 1;
    for (int i = index + 1; text[i] != '\0'; ++i) {
        if (text[i] == open)
            ++depth;
        else if (text[i] == close && --depth == 0)
            return i;
    }
    return 0;
}

// Looks for the keyword, ignoring ASCII case, where no square bracket is open, then takes the next
// bracket group. With "KEY" in "x[KEY]KEY[1]" the occurrence at 2 is skipped because the depth is
// 1; the one at 6 matches, giving open 9 and close 11.
int CString::findBracketGroupAfter(const char* keyword, int& open, int& close, int start) const
{
    if (keyword == nullptr)
        keyword = "";
    const int keywordLength = static_cast<int>(std::strlen(keyword));
    // Keeps i + keywordLength below the last index, so the comparison stays inside the text and at
    // least one character follows the keyword. A keyword longer than the text makes the limit
    // negative, and the range test then returns 0.
    const int limit = m_length - keywordLength - 1;
    if (start < 0 || start >= limit)
        return 0;

    int depth = 0;
    for (int i = start; i < limit; ++i) {
        if (m_data[i] == '[')
            ++depth;
        else if (m_data[i] == ']')
            --depth;
        if (depth != 0)
            continue;
        bool matches = true;
        for (int k = 0; k < keywordLength && matches; ++k)
            matches = upperAscii(m_data[i + k]) == upperAscii(keyword[k]);
        if (!matches)
            continue;

        // Searching from i + 1, not from behind the keyword, lets a "[" within the keyword open
        // the group: "F[" finds 1 and 3 in "F[1]". The first match decides; if no complete group
        // follows it, later matches are not tried.
        const int o = indexOfChar('[', i + 1);
        if (o < 1)
            return 0;
        const int partner = matchingBracketIndex(m_data, o);
        if (partner == 0)
            return 0;
        // The outputs are written only here, so the caller's values stay as they were on failure.
        open = o;
        close = partner;
        return 1;
    }
    return 0;
}

int findBracketGroup(const CString& text, int& open, int& close, int start)
{
    return text.findBracketGroupAfter("", open, close, start);
}

bool bracketGroupTextAfter(const CString& text, const char* keyword, CString& group)
{
    int open = 0;
    int close = 0;
    if (text.findBracketGroupAfter(keyword, open, close, 0) == 0)
        return false;
    // Leaves out both brackets: open 9 and close 11 give one character, and an empty pair gives
    // length 0.
    group = text.middle(open + 1, close - open - 1);
    return true;
}

bool containsCopyrightNotice(const CString& text)
{
    CString folded(text);
    folded.toUpperAscii();
    for (const char c : {' ', '-', '_', '.', '+'})
        folded.removeChar(c);
    for (const char* marker : kCopyrightMarkers) {
        if (folded.indexOf(marker) >= 0)
            return true;
    }
    return false;
}

// Works on a shrinking copy: each turn takes the first "@", widens it to both sides over the
// permitted characters and then removes at least that "@", so the loop ends.
void findEmailAddresses(const CString& text, CStringArray& list)
{
    list.removeAll();
    CString rest(text);
    for (int at = rest.indexOfChar('@'); at >= 0; at = rest.indexOfChar('@')) {
        int start = at;
        while (start > 0 && isLocalPartChar(rest.charAt(start - 1)))
            --start;
        int end = at + 1;
        while (end < rest.length() && isDomainChar(rest.charAt(end)))
            ++end;

        CString local = rest.middle(start, at - start);
        CString domain = rest.middle(at + 1, end - at - 1);
        bool accepted = false;
        if (!local.isEmpty() && !domain.isEmpty()) {
            local.trimLeading('.');
            domain.trimTrailing('.');
            accepted = !local.isEmpty() && local.indexOf("..") < 0 && !local.endsWith(".")
                && domain.length() > 2 && domain.indexOf("..") < 0 && domain.indexOfChar('.') > 0;
        }
        if (accepted) {
            list.add(local + "@" + domain);
            // start and end still span the untrimmed text, so the dots trimmed from the address
            // are removed with it.
            rest.removeRange(start, end - start);
        } else {
            rest.removeRange(at, 1);
        }
    }
}

QByteArray* copyByteArray(const QByteArray* source)
{
    return source != nullptr ? new QByteArray(*source) : nullptr;
}

// Checks run from the outside in, and the first failure sets the message and returns an empty
// name. On success message is not touched, so judge the result by the name or clear message
// beforehand.
CString functionCallName(CString text, CString& message)
{
    text.trim(' ');
    const int open = text.indexOfChar('(');
    if (open < 0) {
        message = "No open paren";
        return CString();
    }
    if (open == 0) {
        message = "No function name";
        return CString();
    }
    const int last = text.length() - 1;
    if (text.charAt(last) != ')') {
        message = "Function call must end with ')'";
        return CString();
    }
    int depth = 0;
    // Stops before the last character, so depth 0 here means that the first parenthesis closed too
    // early: in "f(a)+(b)" this happens at index 3.
    for (int i = open; i < last; ++i) {
        const char c = text.charAt(i);
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        if (depth == 0) {
            message = "Last character does not close function call";
            return CString();
        }
    }
    if (!isAsciiLetter(text.charAt(0))) {
        message = "First character in function name must be a letter";
        return CString();
    }
    // Everything before the parenthesis counts as name, blanks included, so "f (x)" is refused for
    // its blank.
    const CString name = text.leftPart(open);
    for (int i = 0; i < name.length(); ++i) {
        const char c = name.charAt(i);
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '_') {
            message.format("Function name '%s' cannot contain the character '%c'", name.data(), c);
            return CString();
        }
    }
    return name;
}

// Cuts at commas outside brackets, inner parentheses and quotes. For "f(a,[b,c])" the comma at 3
// yields "a", the one at 6 is skipped, and the end yields "[b,c]". Without any "(" both list and
// message stay empty.
void CString::splitArguments(CStringArray& list, CString& message) const
{
    message = CString();
    list.removeAll();
    CString text(*this);
    text.trim(' ');
    const int open = text.indexOfChar('(');
    if (open < 0)
        return;

    const int last = text.length() - 1; // the closing parenthesis, not part of any argument
    int brackets = 0;
    int parens = 0;
    bool quoted = false;
    int argumentStart = open + 1;
    // Runs one step past the text so that the end acts as a final comma and the last argument goes
    // through the same code. The closing parenthesis takes parens to -1, which no longer matters
    // at the end.
    for (int i = open + 1;; ++i) {
        const bool atEnd = i >= text.length();
        if (!atEnd) {
            const char c = text.charAt(i);
            if (c == '[')
                ++brackets;
            else if (c == ']')
                --brackets;
            else if (c == '(')
                ++parens;
            else if (c == ')')
                --parens;
            else if (c == '"')
                quoted = !quoted;
            if (c != ',' || brackets != 0 || parens != 0 || quoted)
                continue;
        }
        const int argumentEnd = atEnd ? last : i;
        // One empty argument voids the whole list: in "f(a,,b)" the "a" already added is dropped
        // again.
        if (argumentEnd <= argumentStart) {
            message = "Two commas with nothing between them";
            list.removeAll();
            return;
        }
        list.add(text.middle(argumentStart, argumentEnd - argumentStart));
        if (atEnd)
            return;
        argumentStart = i + 1;
    }
}

// A null or empty text is valid. A closing bracket without an earlier opening one fails at once,
// not only at the final count.
bool isValidExpressionText(const char* text)
{
    if (text == nullptr)
        return true;
    static const char kAllowed[] = " \"()*+,-./<=>[]^_";
    int parens = 0;
    int brackets = 0;
    for (const char* p = text; *p != '\0'; ++p) {
        const char c = *p;
        if (c == '(')
            ++parens;
        else if (c == ')' && --parens < 0)
            return false;
        else if (c == '[')
            ++brackets;
        else if (c == ']' && --brackets < 0)
            return false;
        // c cannot be NUL inside the loop; strchr would otherwise find the terminator of kAllowed
        // and accept it.
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && std::strchr(kAllowed, c) == nullptr)
            return false;
    }
    return parens == 0 && brackets == 0;
}

bool isWrappedInBraces(const char* text)
{
    return isWrappedIn(text, '{', '}', false);
}

bool isWrappedInBrackets(const char* text)
{
    return isWrappedIn(text, '[', ']', false);
}

bool isWrappedInParenthesesStrict(const char* text)
{
    return isWrappedIn(text, '(', ')', false);
}

bool isWrappedInParentheses(const char* text)
{
    return isWrappedIn(text, '(', ')', true);
}

void CString::capitalizeWords()
{
    for (int i = 0; i < m_length; ++i) {
        if (i == 0 || m_data[i - 1] == ' ' || m_data[i - 1] == '-')
            m_data[i] = upperAscii(m_data[i]);
    }
}

// An empty text passes, since no character fails the test.
bool CString::isAllAsciiLetters() const
{
    for (int i = 0; i < m_length; ++i) {
        if (!isAsciiLetter(m_data[i]))
            return false;
    }
    return true;
}

bool hasRepeatedCharacter(const CString& text)
{
    bool seen[256] = {};
    for (int i = 0; i < text.length(); ++i) {
        // Through a signed char, bytes from 0x80 up would become negative indexes into seen.
        const auto c = static_cast<unsigned char>(text.charAt(i));
        if (seen[c])
            return true;
        seen[c] = true;
    }
    return false;
}

// Puts the word behind the last comma: "a, b, c" with "and" becomes "a, b, and c".
void CString::joinLastWith(const CString& word)
{
    const int lastComma = lastIndexOfChar(',');
    if (lastComma > 0)
        insertText(lastComma + 1, (" " + word).data());
    // With just one comma there are two items, which need none: "a, and b" becomes "a and b".
    const int firstComma = indexOfChar(',');
    if (firstComma > 0 && firstComma == lastIndexOfChar(','))
        removeRange(firstComma, 1);
}

int CString::findText(const CString& other, int start, bool caseSensitive) const
{
    return caseSensitive ? indexOf(other.data(), start) : indexOfIgnoringCase(other.data(), start);
}

// The scan starts with nothing open, so from must itself be at top level, as a comma returned
// earlier is. A negative from begins at the first character.
int nextTopLevelComma(const CString& text, int from)
{
    TopLevelScan scan;
    for (int i = from < 0 ? 0 : from + 1; i < text.length(); ++i) {
        const char c = text.charAt(i);
        if (scan.forward(c) && c == ',')
            return i;
    }
    return -1;
}

void eraseCharAt(char* text, int index)
{
    if (text == nullptr || index < 0)
        return;
    const size_t length = std::strlen(text);
    if (static_cast<size_t>(index) >= length)
        return;
    // The count includes the terminator: erasing index 1 of "abc" moves two bytes, "c" and NUL.
    // memmove is needed because the ranges overlap.
    std::memmove(text + index, text + index + 1, length - static_cast<size_t>(index));
}

void insertCharAt(char* text, char c, int index)
{
    if (text == nullptr || index < 0)
        return;
    const size_t length = std::strlen(text);
    // An index equal to the length is allowed and appends.
    if (static_cast<size_t>(index) > length)
        return;
    std::memmove(text + index + 1, text + index, length - static_cast<size_t>(index) + 1);
    text[index] = c;
}

// The lowest byte is red, the reverse of CSS order, so 0x123456 gives "#563412".
CString colorToCssText(int rgb)
{
    if (rgb == 0x0000FF)
        return CString("red");
    const auto value = static_cast<uint32_t>(rgb);
    const int red = static_cast<int>(value & 0xFF);
    const int green = static_cast<int>((value >> 8) & 0xFF);
    const int blue = static_cast<int>((value >> 16) & 0xFF);
    CString text;
    // A byte divisible by 17 (0x11) has two equal hex digits, and the quotient is that digit: 0xAA
    // is 170, and 170 / 17 is 10, or "A". So 0xAA0000 gives "#00A".
    if (red % 17 == 0 && green % 17 == 0 && blue % 17 == 0)
        text.format("#%X%X%X", red / 17, green / 17, blue / 17);
    else
        text.format("#%02X%02X%02X", red, green, blue);
    return text;
}

QString rectDescription(const QRect& rect)
{
    return QStringLiteral("(%1, %2) and %3 x %4").arg(rect.top()).arg(rect.left()).arg(rect.width()).arg(rect.height());
}

QString operatingSystemDescription()
{
    return QSysInfo::prettyProductName() + QStringLiteral(" (") + QSysInfo::kernelVersion() + QStringLiteral(")");
}
