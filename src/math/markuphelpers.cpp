/*
 * Builds and inspects pieces of AsciiMath and TeX markup held as plain strings. Joining two pieces
 * puts a blank between them where their touching ends could be read as one number, keyword or
 * control word. The operand tests decide from the text alone whether a piece can stand as one
 * operand, and the bracing, text and label builders wrap pieces for use in larger markup. Free
 * text is escaped for HTML before it is wrapped. The shared state is the keyword list sorted by
 * length, which must be filled before a seam is searched; the AsciiMath join sees to that itself.
 */
#include "markuphelpers.h"

#include "mprintable.h"
#include "roundingfunctions.h"
#include "textfunctions.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace {

// AsciiMath symbol names, in the order of the table they come from.
const char* const asciiMathKeywordTable[] = {
    "alpha", "beta", "chi", "delta", "Delta", "epsi", "varepsilon", "eta", "gamma", "Gamma", "iota", "kappa",
    "lambda", "Lambda", "lamda", "Lamda", "mu", "nu", "omega", "Omega", "phi", "varphi", "Phi", "pi", "Pi",
    "psi", "Psi", "rho", "sigma", "Sigma", "tau", "theta", "vartheta", "Theta", "upsilon", "xi", "Xi", "zeta",
    "epsilon", "**", "***", "//", "\\\\", "setminus", "xx", "|><", "><|", "|><|", "-:", "divide", "o+", "ox",
    "o.", "sum", "prod", "^^", "^^^", "vv", "vvv", "nn", "nnn", "uu", "uuu", "cdot", "ast", "star",
    "backslash", "times", "ltimes", "rtimes", "bowtie", "div", "circ", "oplus", "otimes", "odot", "wedge",
    "bigwedge", "vee", "bigvee", "cap", "bigcap", "cup", "bigcup", "!=", ":=", "lt", "<=", "lt=", "gt", ">=",
    "gt=", "-<", "-lt", ">-", "-<=", ">-=", "in", "!in", "sub", "sup", "sube", "supe", "-=", "~=", "~~",
    "prop", "ne", "le", "leq", "ge", "geq", "prec", "succ", "preceq", "succeq", "notin", "subset", "supset",
    "subseteq", "supseteq", "equiv", "cong", "approx", "sim", "propto", "and", "or", "not", "=>", "if", "<=>",
    "AA", "EE", "_|_", "TT", "|--", "|==", "neg", "implies", "iff", "forall", "exists", "bot", "top", "vdash",
    "models", "left(", "right)", "left[", "right]", ":|:", "|:", ":|", "(:", ":)", "<<", ">>", "{:", ":}",
    "langle", "rangle", "int", "dx", "dy", "dz", "dt", "oint", "del", "grad", "+-", "-+", "O/", "oo", "aleph",
    "...", ":.", ":'", "/_", "/_\\", "tilde", "\\ ", "frown", "quad", "qquad", "cdots", "vdots", "ddots",
    "diamond", "square", "|__", "__|", "|~", "~|", "CC", "NN", "QQ", "RR", "ZZ", "partial", "nabla", "pm",
    "mp", "emptyset", "infty", "ldots", "therefore", "because", "angle", "triangleprime", "lfloor", "rfloor",
    "lceiling", "rceiling", "lim", "Lim", "sin", "cos", "tan", "sinh", "cosh", "tanh", "cot", "sec", "csc",
    "arcsin", "arccos", "arctan", "coth", "sech", "csch", "exp", "abs", "norm", "floor", "ceil", "log", "ln",
    "det", "dim", "mod", "gcd", "lcm", "lub", "glb", "min", "max", "Sin", "Cos", "Tan", "Sinh", "Cosh", "Tanh",
    "Cot", "Sec", "Csc", "Arcsin", "Arccos", "Arctan", "Coth", "Sech", "Csch", "Abs", "Log", "Ln", "uarr",
    "darr", "rarr", "->", ">->", "->>", ">->>", "|->", "larr", "harr", "rArr", "lArr", "hArr", "uparrow",
    "downarrow", "rightarrow", "to", "rightarrowtail", "twoheadrightarrow", "twoheadrightarrowtail", "mapsto",
    "leftarrow", "leftrightarrow", "Rightarrow", "Leftarrow", "Leftrightarrow", "sqrt", "root", "frac",
    "stackrel", "overset", "underset", "hat", "bar", "vec", "dot", "ddot", "ul", "ubrace", "obrace", "text",
    "mbox", "color", "cancel", "bb", "mathbf", "sf", "mathsf", "bbb", "mathbb", "cc", "mathcal", "tt",
    "mathtt", "fr", "mathfrak", "overline", "underline", "underbrace", "overbrace", "overarc", "overparen",
};

// Filled once, then only read: the keywords by ascending length.
std::vector<std::string_view> keywordsByLength;
// Length of the last entry of the sorted list, 21 for "twoheadrightarrowtail". It bounds the seam
// window to 20 characters on either side, however long the joined texts are.
size_t longestKeyword = 0;
// Guards the fill, so that threads joining text at the same time neither sort the list twice nor
// read it half built.
std::once_flag keywordsFilled;

// AsciiMath texts that stand alone as one operand.
const char* const asciiMathSingleSymbols[] = {
    "int", "dx", "dy", "dz", "dt", "oint", "del", "grad",
    "alpha", "beta", "chi", "delta", "Delta", "epsi", "varepsilon", "eta", "gamma", "Gamma", "iota", "kappa",
    "lambda", "Lambda", "lamda", "Lamda", "mu", "nu", "omega", "Omega", "phi", "varphi", "Phi", "pi", "Pi",
    "psi", "Psi", "rho", "sigma", "Sigma", "tau", "theta", "vartheta", "Theta", "upsilon", "xi", "Xi", "zeta",
    "epsilon",
};

// AsciiMath functions of two parenthesized operands.
const char* const asciiMathBinaryFunctions[] = {"root", "frac", "color", "stackrel", "overset", "underset"};

// TeX commands that stand for one symbol and take no argument.
const char* const texSymbolCommands[] = {
    "alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta", "iota", "kappa", "lambda", "mu",
    "nu", "xi", "omicron", "pi", "rho", "sigma", "tau", "upsilon", "phi", "chi", "psi", "omega", "varepsilon",
    "vartheta", "varpi", "varrho", "varsigma", "varphi", "Gamma", "Delta", "Theta", "Lambda", "Xi", "Pi",
    "Sigma", "Upsilon", "Phi", "Psi", "Omega",
    "div", "infty", "cdots", "times", "neq", "triangle", "angle", "llbracket", "rrbracket", "llbracketstr",
    "rrbracketstr", "circledot",
};

// Accepted by isSingleTeXOperand when exactly one argument follows the name.
const char* const texUnaryCommands[] = {
    "text", "sqrt", "hat", "acute", "bar", "dot", "breve", "check", "grave", "vec", "ddot", "tilde",
    "widetilde", "widehat", "overleftarrow", "overrightarrow", "overleftrightarrow", "overline", "underline",
    "overbrace", "underbrace", "overparen", "overarc", "textit",
};

// Accepted by isSingleTeXOperand when exactly two arguments follow the name.
const char* const texBinaryCommands[] = {"frac", "dfrac", "tfrac"};

// Taking the array by reference keeps its size, so the tables need no end marker. Whole names are
// compared: "pi" does not match "pix", and name need not end in a zero character.
template <size_t N>
bool isListed(const char* const (&list)[N], std::string_view name)
{
    return std::any_of(std::begin(list), std::end(list), [name](const char* entry) { return name == entry; });
}

bool isDigitOrLetter(char c)
{
    return isAsciiDigit(c) || isAsciiLetter(c);
}

// Length of the run of ASCII letters starting at text.
int letterRunLength(const char* text)
{
    int n = 0;
    // There is no length check: the text must be zero-terminated, and the terminator ends the run.
    while (isAsciiLetter(text[n]))
        ++n;
    return n;
}

// Whether joining would form a keyword with at least one character from each side. Keywords lying
// wholly in left or wholly in right do not count. The keyword list must have been filled, or
// nothing is found.
bool keywordCrossesSeam(const CString& left, const CString& right)
{
    // A keyword across the seam lies within the longest keyword's length less one on either side,
    // so only that window of the joined text is searched.
    const size_t reach = longestKeyword > 0 ? longestKeyword - 1 : 0;
    const size_t leftTail = std::min(static_cast<size_t>(left.length()), reach);
    const size_t rightHead = std::min(static_cast<size_t>(right.length()), reach);
    std::string window(left.data() + left.length() - leftTail, leftTail);
    window.append(right.data(), rightHead);
    const std::string_view joined(window);
    const size_t seam = leftTail;

    for (const std::string_view keyword : keywordsByLength) {
        const size_t length = keyword.size();
        // The list ascends by length, so every later keyword is too long for the window as well.
        if (length > joined.size())
            break;
        // The earliest start at which the keyword still takes in one character of right. With seam
        // 5 and a keyword of length 3 that is 3, covering positions 3 to 5.
        const size_t from = seam + 1 > length ? seam + 1 - length : 0;
        const size_t at = joined.find(keyword, from);
        // The match must also start before the seam. If the first match from there starts at the
        // seam or later, no other one can cross it.
        if (at != std::string_view::npos && at + 1 <= seam)
            return true;
    }
    return false;
}

// A control word (an odd run of backslashes followed by letters) ends the text.
bool endsWithControlWord(const CString& text)
{
    int i = text.length() - 1;
    while (i >= 0 && isAsciiLetter(text.data()[i]))
        --i;
    // The parity tells a command from a line break: in "\\alpha" the two backslashes pair up and
    // the letters are ordinary text. A text ending in a single backslash without letters counts as
    // a control word too.
    int backslashes = 0;
    while (i >= 0 && text.data()[i] == '\\') {
        ++backslashes;
        --i;
    }
    return backslashes % 2 == 1;
}

// "name(first)(second)" for a function of two operands.
bool isBinaryFunctionForm(const CString& text)
{
    const char* data = text.data();
    const int length = text.length();
    for (const char* name : asciiMathBinaryFunctions) {
        // No name in the list is a prefix of another, so the first that fits settles the answer
        // and the failures below return at once.
        if (!text.startsWith(name))
            continue;
        const int first = static_cast<int>(std::strlen(name));
        if (length - first <= 4 || data[first] != '(')
            return false;
        // An index of 0 is taken as no match, which cannot be confused with a real one because a
        // closing bracket lies after its opening one.
        const int firstClose = matchingBracketIndex(data, first);
        if (firstClose == 0)
            return false;
        const int second = firstClose + 1;
        if (second >= length - 2 || data[second] != '(')
            return false;
        // The second group must close the text. For "frac(a)(b)" the groups open at 4 and 7, and
        // the second closes at 9, the last index; "frac(a)(b)c" fails here.
        return matchingBracketIndex(data, second) == length - 1;
    }
    return false;
}

} // namespace

// Fills the keyword list on the first call and does nothing on later ones, so it may be called
// before every use.
void initAsciiMathKeywords()
{
    std::call_once(keywordsFilled, [] {
        keywordsByLength.assign(std::begin(asciiMathKeywordTable), std::end(asciiMathKeywordTable));
        // The ascending order is what lets the seam search stop early and lets the last entry give
        // the longest length.
        std::stable_sort(keywordsByLength.begin(), keywordsByLength.end(),
                         [](std::string_view a, std::string_view b) { return a.size() < b.size(); });
        longestKeyword = keywordsByLength.empty() ? 0 : keywordsByLength.back().size();
    });
}

// Joins two pieces, with a blank where the seam would change the reading: AsciiMath "p" and "i"
// give "p i", TeX "\alpha" and "x" give "\alpha x". An empty piece adds neither text nor blank.
CString joinNotationText(int notation, const CString& left, const CString& right)
{
    if (left.isEmpty())
        return right;
    if (right.isEmpty())
        return left;

    bool blank = false;
    const char last = left.data()[left.length() - 1];
    const char first = right.data()[0];
    if (notation == NotationAsciiMath) {
        // Two numbers would run into one: "2" and ".5" would read as 2.5. This test needs no
        // keyword list, so it comes first.
        if (isAsciiDigit(last) && (isAsciiDigit(first) || first == '.')) {
            blank = true;
        } else {
            initAsciiMathKeywords();
            blank = keywordCrossesSeam(left, right);
        }
    } else {
        // Only a letter can lengthen a control word, so "\alpha" and "2" are joined without a
        // blank.
        blank = isAsciiLetter(first) && endsWithControlWord(left);
    }
    return blank ? left + " " + right : left + right;
}

// The longer forms fold from the left, so each seam is tested against all the text joined so far.
// That catches a keyword spread over several pieces: "a", "n", "d" give "an d".
CString joinNotationText(int notation, const CString& a, const CString& b, const CString& c)
{
    return joinNotationText(notation, joinNotationText(notation, a, b), c);
}

CString joinNotationText(int notation, const CString& a, const CString& b, const CString& c, const CString& d)
{
    return joinNotationText(notation, joinNotationText(notation, a, b, c), d);
}

CString joinNotationText(int notation, const CString& a, const CString& b, const CString& c, const CString& d,
                         const CString& e)
{
    return joinNotationText(notation, joinNotationText(notation, a, b, c, d), e);
}

CString joinNotationText(int notation, const CString& a, const CString& b, const CString& c, const CString& d,
                         const CString& e, const CString& f)
{
    return joinNotationText(notation, joinNotationText(notation, a, b, c, d, e), f);
}

// Whether the text can be used as one AsciiMath operand without parentheses around it. The flags
// say whether a subscript or a power is acceptable at its top level; a script that is not allowed
// makes the answer false.
bool isSingleAsciiMathOperand(const CString& text, bool allowSubscript, bool allowSuperscript)
{
    const char* data = text.data();
    const int length = text.length();
    if (length == 1 && isDigitOrLetter(data[0]))
        return true;
    if (length == 2 && data[0] == '-' && isDigitOrLetter(data[1]))
        return true;
    if (text.isDecimalNumberText(true))
        return true;

    // The power is split off before the subscript, so "x_1^2" is tested as base "x_1" and exponent
    // "2". The exponent may carry no script of its own. Each recursive call gets a shorter text,
    // so the recursion ends.
    const int power = text.indexOfTopLevel('^');
    if (power >= 0) {
        return allowSuperscript && isSingleAsciiMathOperand(text.leftPart(power), allowSubscript, true)
               && isSingleAsciiMathOperand(text.middle(power + 1), false, false);
    }
    const int subscript = text.indexOfTopLevel('_');
    if (subscript >= 0) {
        return allowSubscript && isSingleAsciiMathOperand(text.leftPart(subscript), true, true)
               && isSingleAsciiMathOperand(text.middle(subscript + 1), false, true);
    }

    // The first closing parenthesis after "text(" must be the last character: "text(a)" passes,
    // "text(a)(b)" does not.
    if (text.startsWith("text(") && text.indexOfChar(')', 5) == length - 1)
        return true;
    if (isWrappedInParenthesesStrict(data))
        return true;
    if (isListed(asciiMathSingleSymbols, std::string_view(data, length)))
        return true;
    if (text.isAsciiMathFunctionForm())
        return true;
    return isBinaryFunctionForm(text);
}

// Whether the text is one TeX operand: a single character, a braced group, a symbol command, or a
// command followed by exactly the number of arguments its table stands for.
bool isSingleTeXOperand(const CString& text)
{
    const char* data = text.data();
    const int length = text.length();
    if (length == 1 && (isDigitOrLetter(data[0]) || data[0] == '-' || data[0] == '+'))
        return true;
    if (isWrappedInBraces(data))
        return true;
    if (length < 2 || data[0] != '\\')
        return false;

    const int nameLength = letterRunLength(data + 1);
    const std::string_view name(data + 1, nameLength);

    // The root is handled apart because of its optional index in square brackets, which the
    // argument count below would take for further arguments.
    if (name == "sqrt") {
        if (length < 6)
            return false;
        int at = 5;
        // Nine characters is the shortest indexed root, as in "\sqrt[3]x".
        if (length >= 9 && data[5] == '[') {
            const int close = matchingBracketIndex(data, 5);
            if (close == 0)
                return false;
            at = close + 1;
        }
        const char* rest = data + at;
        const int restLength = length - at;
        if (restLength == 1 && isAsciiDigit(rest[0]))
            return true;
        const char* trimmed = rest;
        while (*trimmed == ' ')
            ++trimmed;
        // A single letter or digit may follow after blanks, as in "\sqrt x". The scan relies on
        // the terminating zero character.
        if (trimmed[0] != '\0' && trimmed[1] == '\0' && isDigitOrLetter(trimmed[0]))
            return true;
        // The group must reach the end of the text, so "\sqrt{a}{b}" is refused.
        return rest[0] == '{' && matchingBracketIndex(data, at) == length - 1;
    }

    // Count the arguments after the command: braced groups, symbol commands and single characters.
    int arguments = 0;
    int depth = 0;
    for (int i = 1 + nameLength; i < length; ++i) {
        const char c = data[i];
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            // A closing brace without an opening one means the text is not a unit of its own.
            if (--depth < 0)
                return false;
            // Only the return to the outer level completes an argument, so the inner group of
            // "\frac{a_{1}}{b}" is not counted and the total is 2.
            if (depth == 0)
                ++arguments;
        } else if (depth == 0) {
            if (c == '\\') {
                const int run = letterRunLength(data + i + 1);
                // A listed symbol counts once as a whole, so "\hat\alpha" has one argument. For
                // other commands the backslash and each letter count singly, which normally takes
                // the total past 2.
                if (isListed(texSymbolCommands, std::string_view(data + i + 1, run))) {
                    ++arguments;
                    i += run;
                    continue;
                }
            }
            if (c != ' ')
                ++arguments;
        }
    }
    switch (arguments) {
    case 0:
        return isListed(texSymbolCommands, name);
    case 1:
        return isListed(texUnaryCommands, name);
    case 2:
        return isListed(texBinaryCommands, name);
    default:
        return false;
    }
}

// Adds braces unless the text is already one unit: at most one character, a braced group, or a
// lone symbol command. "\alpha" stays as it is, while "12" becomes "{12}".
CString texBraced(const CString& text)
{
    if (text.length() < 2 || isWrappedInBraces(text.data()))
        return text;
    if (text.data()[0] == '\\' && isListed(texSymbolCommands, std::string_view(text.data() + 1, text.length() - 1)))
        return text;
    return "{" + text + "}";
}

// TeX takes just one digit as an unbraced argument or script, so 7 gives "7" but 12 gives "{12}".
CString texDigits(unsigned int n)
{
    CString result;
    if (n < 10)
        result.format("%u", n);
    else
        result.format("{%u}", n);
    return result;
}

CString textMarkup(bool asciiMath, const CString& text)
{
    const CString escaped = escapeHtml(text);
    if (asciiMath)
        return "text(" + escaped + ")";
    // The length is that of the escaped text, so a single "<", now "&lt;", gets braces. Empty text
    // gives "\text{}".
    if (escaped.length() != 1)
        return "\\text{" + escaped + "}";
    // Without the blank the letter would become part of the command name, as in "\texta".
    if (isAsciiLetter(escaped.data()[0]))
        return "\\text " + escaped;
    return "\\text" + escaped;
}

// Markup for a name used as a label. Text that is not empty but yields an empty result has no
// label form here: in AsciiMath anything but letters, in TeX non-letter text that
// isPlainMarkupText refuses.
CString labelMarkup(int notation, const CString& text)
{
    if (text.isEmpty())
        return text;
    const bool asciiMath = notation == NotationAsciiMath;
    if (text.isAllAsciiLetters()) {
        if (!asciiMath)
            return text;
        // One letter at a time, so that a name such as "pi" is not read as a symbol.
        CString result;
        for (int i = 0; i < text.length(); ++i)
            result = joinNotationText(notation, result, CString(text.data()[i]));
        return result;
    }
    if (!asciiMath && isPlainMarkupText(notation, text))
        return "\\textit{" + escapeHtml(text) + "}";
    return CString();
}

// The less-than forms are spelled out, so no bare "<" reaches the HTML. A code not listed gives an
// empty text.
CString relationMarkup(bool asciiMath, int code)
{
    switch (code) {
    case 40:
        return asciiMath ? "lt" : "\\lt";
    case 50:
        return ">";
    case 60:
        return asciiMath ? "lt=" : "\\le";
    case 70:
        return asciiMath ? ">=" : "\\ge";
    case 100:
        return asciiMath ? "!=" : "\\ne";
    default:
        return CString();
    }
}

// The order matters: "&" goes first, or the "&" of "&lt;" would be escaped again, and the comments
// that split TeX delimiters go in after "<" and ">" are replaced. Apply it once only, since a
// second pass would escape the entities.
CString escapeHtml(const CString& text)
{
    CString result(text);
    result.replaceAll("&", "&amp;");
    result.replaceAll("<", "&lt;");
    result.replaceAll(">", "&gt;");
    // The backquote delimits AsciiMath in the page.
    result.replaceChar('`', '\'');
    // An empty comment keeps a TeX delimiter from being recognised.
    result.replaceAll("\\(", "\\<!---->(");
    result.replaceAll("\\)", "\\<!---->)");
    // HTML collapses runs of blanks, so every second one becomes a non-breaking space. Each
    // replacement removes one plain blank, so the loop ends.
    while (result.indexOf("  ") >= 0)
        result.replaceAll("  ", " &nbsp;");
    return result;
}

// Whether the text can be put inside a text wrapper without closing it early: parentheses matter
// for AsciiMath's "text(...)", braces for TeX's "\text{...}". So "f(x)" is plain for TeX but not
// for AsciiMath.
bool isPlainMarkupText(int notation, const CString& text)
{
    if (notation == NotationAsciiMath)
        return text.indexOfChar('(') < 0 && text.indexOfChar(')') < 0;
    return text.indexOfChar('{') < 0 && text.indexOfChar('}') < 0 && text.indexOf("\\(") < 0
           && text.indexOf("\\)") < 0;
}
