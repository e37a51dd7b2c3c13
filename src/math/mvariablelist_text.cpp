/*
 * Writes factors and their lists as text: AsciiMath for notation 1 and TeX otherwise, a glyph
 * string, a descriptive form, and a linear form that spells a power as repeated factors. The list
 * methods join what the factor methods give and decide where separators go. Subscripts pass to
 * helpers that tell expressions from texts and may come back here for the subscripts inside. A
 * counter per thread follows that nesting in the linear form, and writingSubscriptText tells
 * whether such writing is under way.
 */
#include "mvariablelist.h"

#include "markuphelpers.h"
#include "mathglyphs.h"
#include "roundingfunctions.h"

namespace {

// Writing an expression subscript reads its plain text first and, when that holds operators,
// writes it again in linear form; both read the subscripts inside it, so each level of subscripts
// within subscripts doubles the work. Past a few levels the subscript goes to the linear form at
// once.
constexpr int maxPlainSubscriptNesting = 3;
// Raised and lowered by subscriptLinearText alone. Being thread_local it needs no lock, and
// writing on one thread does not use up the limit of another.
thread_local int t_subscriptTextNesting = 0;

bool isPlainLetter(const MVariablePower& factor, char code)
{
    return factor.code() == code && factor.exponent() == 1 && !factor.subscript();
}

} // namespace

bool writingSubscriptText()
{
    return t_subscriptTextNesting > 0;
}

// Factor texts -------------------------------------------------------------------------------------

CString MVariablePower::nameMarkup(int notation) const
{
    if (const MSpecialCodeInfo* info = specialCodeInfo(m_code))
        return notation == 1 ? info->asciiMath : info->tex;
    // A code that is neither special nor an ASCII letter is written as "o".
    if (!isAsciiLetter(m_code))
        return "o";
    return CString(m_code);
}

// Brackets go around anything but a single operand: n+1 becomes _(n+1) in AsciiMath and _{n+1} in
// TeX, since the bare form would take just the n as subscript. A subscript the notation cannot
// express leaves the word ERROR in the markup; supportsNotation asks the same helpers without
// writing anything.
CString MVariablePower::subscriptMarkup(int notation) const
{
    if (!m_subscript)
        return CString();
    const bool asciiMath = notation == 1;
    if (isExpressionSubscript(m_subscript) && expressionSubscriptSupports(m_subscript, notation)) {
        const CString s = expressionSubscriptMarkup(m_subscript, notation);
        if (asciiMath)
            return isSingleAsciiMathOperand(s, false, false) ? "_" + s : "_(" + s + ")";
        return isSingleTeXOperand(s) ? "_" + s : "_{" + s + "}";
    }
    CString text;
    if (isTextSubscript(m_subscript, &text) && !text.isEmpty() && isPlainMarkupText(notation, text))
        return "_" + textMarkup(asciiMath, text);
    return "ERROR";
}

CString MVariablePower::markup(int notation) const
{
    CString text = nameMarkup(notation) + subscriptMarkup(notation);
    if (m_exponent != 1) {
        CString power;
        // TeX takes a single character after ^, so 12 needs ^{12}, and zero and negative powers
        // are braced too; AsciiMath gets ^12 as it is.
        if (notation != 1 && (m_exponent < 1 || m_exponent > 9))
            power.format("^{%ld}", long(m_exponent));
        else
            power.format("^%ld", long(m_exponent));
        text += power;
    }
    return text;
}

QString MVariablePower::glyphText() const
{
    // These three codes are settled ahead of the symbol table, so its glyphs are not used for
    // them.
    switch (m_code) {
    case SpecialBlank:
        return QStringLiteral("__");
    case SpecialDegrees:
        return QString(QChar(0x00B0));
    case SpecialBox:
        return QStringLiteral("?");
    default:
        break;
    }
    if (const MSpecialCodeInfo* info = specialCodeInfo(m_code))
        return mathGlyph(info->glyph);
    const unsigned char c = static_cast<unsigned char>(m_code);
    if (c < 32 || c == 127)
        return QStringLiteral("?");
    return QString(QChar(c));
}

CString MVariablePower::descriptiveText() const
{
    CString text;
    const unsigned char c = static_cast<unsigned char>(m_code);
    if (isSpecial() || c < 32 || c == 127)
        text = specialCodeName(m_code);
    else
        text = CString(m_code);
    if (m_subscript)
        text += "_" + subscriptPlainText(m_subscript);
    if (m_exponent != 1) {
        CString power;
        power.format("^%i", m_exponent);
        text += power;
    }
    return text;
}

CString MVariablePower::subscriptLinearText() const
{
    if (!m_subscript)
        return CString();
    CString text;
    struct NestingLevel
    {
        // The guard lowers the counter on whichever return is taken. This subscript is counted
        // too, so the outermost one runs at level 1, plain text is tried on levels 1 to 3, and
        // level 4 goes straight to the linear form.
        NestingLevel() { ++t_subscriptTextNesting; }
        ~NestingLevel() { --t_subscriptTextNesting; }
    } level;
    if (isExpressionSubscript(m_subscript)) {
        int value = 0;
        // An integer follows the letter without an underscore: x with subscript 1 reads x1.
        if (expressionSubscriptInteger(m_subscript, &value)) {
            text.format("%i", value);
            return text;
        }
        if (t_subscriptTextNesting <= maxPlainSubscriptNesting) {
            const CString plain = expressionSubscriptPlainText(m_subscript);
            // Operators, spaces and brackets would run into the text around them: a plain n gives
            // _n, while n+1 is left to the linear form below.
            if (plain.indexOfAnyOf(" +-/^*()[]") < 0)
                return "_" + plain;
        }
    }
    CString content;
    if (isTextSubscript(m_subscript, &content)) {
        // A text with quotation marks of its own is quoted as it stands all the same.
        if (content.indexOfAnyOf("\"'") < 0)
            text.format("_\"%s\"", content.data());
        else
            text.format("_\"%s\"", subscriptPlainText(m_subscript).data());
        return text;
    }
    CString linear;
    if (subscriptLinearForm(m_subscript, &linear))
        text.format("_%s", linear.data());
    return text;
}

// The letter and the exponent do not matter here; the subscript alone decides, and one that is
// neither expression nor text is refused.
bool MVariablePower::supportsNotation(int notation) const
{
    if (!m_subscript)
        return true;
    if (isExpressionSubscript(m_subscript))
        return expressionSubscriptSupports(m_subscript, notation);
    CString text;
    if (isTextSubscript(m_subscript, &text))
        return isPlainMarkupText(notation, text);
    return false;
}

// List texts ---------------------------------------------------------------------------------------

CString MVariableList::markupText(int notation) const
{
    CString text;
    for (int i = 0; i < m_count; ++i) {
        const MVariablePower& factor = m_factors[i];
        const CString piece = factor.markup(notation);
        if (i == 0) {
            text = piece;
            continue;
        }
        // A differential reads dx in AsciiMath.
        const char code = factor.code();
        // The d must be bare, without power or subscript, but the variable may carry them: d
        // followed by x^2 gives dx^2.
        if (notation == 1 && isPlainLetter(m_factors[i - 1], 'd')
            && (code == 'x' || code == 'y' || code == 'z' || code == 't'))
            text += piece;
        else
            text = joinNotationText(notation, text, piece);
    }
    return text;
}

CString MVariableList::linearText() const
{
    CString text;
    for (int i = 0; i < m_count; ++i) {
        const MVariablePower& factor = m_factors[i];
        const int repeats = factor.exponent();
        if (repeats <= 0)
            continue;
        // Looks past factors that will be skipped for an exponent of zero or less, so that no star
        // is left dangling when nothing but those follow.
        bool laterFactor = false;
        for (int j = i + 1; j < m_count && !laterFactor; ++j)
            laterFactor = m_factors[j].exponent() > 0;
        const CString subscript = factor.subscriptLinearText();
        const bool special = factor.isSpecial();
        // A power is written out in full: x^2 y gives xxy, and with subscript 1 on the x it gives
        // x1*x1*y.
        for (int r = 0; r < repeats; ++r) {
            if (special) {
                // The previous factor may already have left a star, and a second one must not
                // follow it.
                if (!text.isEmpty() && !text.endsWith("*"))
                    text += "*";
                text += specialCodeName(factor.code());
            } else {
                text += factor.code();
            }
            text += subscript;
            // A name or a subscript is set off from whatever follows, so that x1*x1 does not
            // read as x11.
            const bool more = r + 1 < repeats || laterFactor;
            if (more && (special || !subscript.isEmpty()) && !text.endsWith("*"))
                text += "*";
        }
    }
    return text;
}

bool MVariableList::supportsNotation(int notation)
{
    for (int i = 0; i < m_count; ++i) {
        if (m_factors[i].subscript() && !m_factors[i].supportsNotation(notation))
            return false;
    }
    return true;
}
