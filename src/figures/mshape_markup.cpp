// Markup of notation figures: the typed text kept in a shape's manual-edit name, rebuilt as TeX or
// AsciiMath.

#include "mshape.h"

#include "markuphelpers.h"
#include "mpiecewisefunction.h"
#include "mprintable.h"

#include <cstring>

namespace {

// How the argument follows the command: in TeX braces, in parentheses unless it is one character,
// as it stands, or alone with the command left out.
enum class NotationArgument { Braced, Grouped, Plain, Alone };

struct NotationKeyword
{
    // Lower case, as it is matched against lower-cased text. The closing space keeps "lines" from
    // matching "line ", and the whole length is cut off to reach the argument.
    const char* keyword;
    const char* tex;
    NotationArgument texForm;
    const char* ascii; // null: no AsciiMath form
    NotationArgument asciiForm;
};

// The first keyword the lower-cased text begins with decides.
const NotationKeyword kNotationKeywords[] = {
    {"line ", "\\overleftrightarrow", NotationArgument::Braced, "oversetharr", NotationArgument::Grouped},
    {"ray ", "\\overrightarrow", NotationArgument::Braced, "vec", NotationArgument::Grouped},
    {"segment ", "\\overline", NotationArgument::Braced, "bar", NotationArgument::Grouped},
    {"arc ", "\\overarc", NotationArgument::Braced, nullptr, NotationArgument::Plain},
    {"triangle ", "\\triangle", NotationArgument::Plain, nullptr, NotationArgument::Plain},
    {"angle ", "\\angle", NotationArgument::Plain, "/_", NotationArgument::Plain},
    {"circle ", "\\circledot", NotationArgument::Plain, nullptr, NotationArgument::Plain},
    {"measure of segment ", "", NotationArgument::Alone, "", NotationArgument::Alone},
    {"measure of arc ", "m\\overarc", NotationArgument::Braced, nullptr, NotationArgument::Plain},
    {"length of arc ", "l\\overarc", NotationArgument::Braced, nullptr, NotationArgument::Plain},
    {"measure of angle ", "m\\angle", NotationArgument::Plain, "m/_", NotationArgument::Plain},
};

// The first character opens a bracket that closes exactly at the last one.
bool isWholeBracketGroup(const CString& text)
{
    if (text.length() < 2 || text.charAt(0) != '[')
        return false;
    int depth = 1;
    for (int i = 1; i < text.length(); ++i) {
        const char c = text.charAt(i);
        if (c == '[')
            ++depth;
        else if (c == ']')
            --depth;
        // The opening bracket has just been closed. "[a[b]c]" gets here at its last character and
        // passes; "[a][b]" gets here at index 2 of 5 and fails.
        if (depth == 0)
            return i == text.length() - 1;
    }
    // The text ended with a bracket still open.
    return false;
}

} // namespace

// Gives an empty string whenever the text has no form in the notation asked for. Any notation
// other than AsciiMath takes the TeX columns.
CString MShape::markup(int notation)
{
    const CString typed = manualEditText();
    if (!isWholeBracketGroup(typed))
        return CString();
    // inner keeps the typed case for the argument; key is only for matching. "[Segment AB]" is
    // found as "segment ab" but yields "AB".
    const CString inner = typed.middle(1, typed.length() - 2);
    CString key(inner);
    key.toLowerAscii();

    if (key.startsWith("piecewise")) {
        MPiecewiseFunction function;
        // A piecewise text that fails here ends with an empty result and is not tried against the
        // keywords.
        if (function.parse(inner) == 0 || !function.supportsNotation(notation))
            return CString();
        return function.markup(notation);
    }

    const bool ascii = notation == NotationAsciiMath;
    for (const NotationKeyword& entry : kNotationKeywords) {
        if (!key.startsWith(entry.keyword))
            continue;
        if (ascii && entry.ascii == nullptr)
            return CString();
        const CString command(ascii ? entry.ascii : entry.tex);
        // Lower-casing ASCII letters keeps the length, so the keyword's length also fits inner:
        // "segment " cuts 8 characters and leaves "AB".
        const CString arg = labelMarkup(notation, inner.middle(int(std::strlen(entry.keyword))));
        if (arg.isEmpty())
            return CString();
        switch (ascii ? entry.asciiForm : entry.texForm) {
        case NotationArgument::Braced:
            return joinNotationText(notation, command, texBraced(arg));
        case NotationArgument::Grouped:
            // In AsciiMath "segment AB" wraps its argument as (AB), while a lone character goes
            // without parentheses.
            return joinNotationText(notation, command, arg.length() == 1 ? arg : "(" + arg + ")");
        case NotationArgument::Plain:
            return joinNotationText(notation, command, arg);
        case NotationArgument::Alone:
            return arg;
        }
    }
    return CString();
}
