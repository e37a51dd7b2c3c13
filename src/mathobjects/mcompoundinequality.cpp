/*
 * Joins two inequalities with "and" or "or" and parses, tests, writes, draws and archives the
 * pair. Text, markup and drawing choose between the same three forms: a chain such as 1 < x < 5, a
 * single condition when both halves are equal, or two conditions with a word between them.
 * isChained makes the first choice, so the writers must test it before the others. A connective of
 * CONNECTIVE_NONE marks a pair that could not be formed; isValid, isSatisfiedBy, markup and layout
 * all depend on it.
 */
#include "mcompoundinequality.h"

#include "mathfonts.h"
#include "mathglyphs.h"
#include "textruns.h"

#include "carchive.h"
#include "markuphelpers.h"
#include "mexception.h"
#include "mexpression.h"

namespace {

// Written at the head of each record and used by serialize as the highest version it accepts, so a
// change of format has to raise it.
constexpr std::int32_t compoundinequalityArchiveVersion = 1;

bool isConnective(int code)
{
    return code == CONNECTIVE_AND || code == CONNECTIVE_OR;
}

// The index of the first of the words found, tried in order; -1 when none is there.
int indexOfFirstFound(const CString& text, const char* const (&words)[3])
{
    for (const char* word : words) {
        const int index = text.indexOf(word);
        if (index >= 0)
            return index;
    }
    return -1;
}

// The drawn glyph of a relation sign; "?" for codes that are not a sign.
QString relationGlyph(int relation)
{
    // These glyph numbers repeat those in MInequality::layout; change both together, or the two
    // signs of a chain will no longer match.
    switch (relation) {
    case RELATION_LESS:
        return mathGlyph(15);
    case RELATION_GREATER:
        return mathGlyph(14);
    case RELATION_LESS_EQUAL:
        return mathGlyph(3);
    case RELATION_GREATER_EQUAL:
        return mathGlyph(4);
    case RELATION_NOT_EQUAL:
        return mathGlyph(78);
    default:
        return QStringLiteral("?");
    }
}

} // namespace

VELTO_IMPLEMENT_SERIAL_FACTORY(MCompoundInequality, "CObject", 1, &MCompoundInequality::createObject)

CObject* MCompoundInequality::createObject()
{
    return new MCompoundInequality;
}

// The default is well formed but holds for no value, as neither 1 < 1 nor 1 > 1 is true.
MCompoundInequality::MCompoundInequality() : m_first("1 < 1"), m_second("1 > 1"), m_connective(CONNECTIVE_AND) {}

MCompoundInequality::MCompoundInequality(const MCompoundInequality& other)
    : CObject(), MPrintable(), m_first(other.m_first), m_second(other.m_second), m_connective(other.m_connective)
{
}

// The middle expression is copied into both halves, which is what isChained looks for. The pair
// still counts as a chain only if the two relations point the same way.
MCompoundInequality::MCompoundInequality(const MExpression& a, int relation1, const MExpression& b, int relation2,
                                         const MExpression& c)
    : m_first(a, relation1, b), m_second(b, relation2, c), m_connective(CONNECTIVE_AND)
{
}

MCompoundInequality::MCompoundInequality(const MInequality& first, int connective, const MInequality& second)
    : m_first(first), m_second(second), m_connective(isConnective(connective) ? connective : CONNECTIVE_NONE)
{
}

MCompoundInequality::MCompoundInequality(const CString& text) : m_connective(CONNECTIVE_NONE)
{
    static const char* const orWords[3] = {" or ", " OR ", " Or "};
    static const char* const andWords[3] = {" and ", " AND ", " And "};

    // "or" is looked for before "and", so a text containing both is split at the "or". The words
    // must have spaces around them, and an index of 0 is refused because nothing would be left for
    // the first condition.
    int p = indexOfFirstFound(text, orWords);
    if (p > 0) {
        m_first = MInequality(text.leftPart(p).data());
        // The offset is the length of " or ", 4 characters; " and " below needs 5. In "x < 1 or x
        // > 5" the word starts at 5, so the second condition begins at 9.
        m_second = MInequality(text.middle(p + 4).data());
        m_connective = CONNECTIVE_OR;
    } else if ((p = indexOfFirstFound(text, andWords)) > 0) {
        m_first = MInequality(text.leftPart(p).data());
        m_second = MInequality(text.middle(p + 5).data());
        m_connective = CONNECTIVE_AND;
    } else {
        // Chained: "a < b <= c". The first sign after the first character opens it; the second
        // sign is the first ">" after it, else the first "<".
        const int s = text.indexOfAnyOf("<>");
        if (s <= 0)
            return;
        int t = text.indexOfChar('>', s + 1);
        if (t <= 0)
            t = text.indexOfChar('<', s + 1);
        // Without a second sign there is no chain; the connective is still CONNECTIVE_NONE, so the
        // result is invalid.
        if (s >= t)
            return;
        // A second sign written "=<" or "=>" loses its "=" in the first condition.
        const int firstLength = text.charAt(t - 1) == '=' ? t - 1 : t;
        // The "=" of a first sign such as "<=" must not open the second condition. In "1<=x<5" the
        // signs are at 1 and 4: the first condition is "1<=x", and the second starts at 3 as
        // "x<5".
        const int secondStart = text.charAt(s + 1) == '=' ? s + 2 : s + 1;
        m_first = MInequality(text.leftPart(firstLength).data());
        m_second = MInequality(text.middle(secondStart).data());
        m_connective = CONNECTIVE_AND;
    }
    // A side that did not parse to a legal expression invalidates the whole pair through the
    // connective.
    if (!isValid())
        m_connective = CONNECTIVE_NONE;
}

MCompoundInequality::~MCompoundInequality() = default;

MCompoundInequality& MCompoundInequality::operator=(const MCompoundInequality& other)
{
    if (this == &other)
        return *this;
    m_first = other.m_first;
    m_second = other.m_second;
    m_connective = other.m_connective;
    return *this;
}

bool MCompoundInequality::isValid() const
{
    return isConnective(m_connective) && m_first.left().isLegal() && m_first.right().isLegal()
           && m_second.left().isLegal() && m_second.right().isLegal();
}

// True for 1 < x and x ≤ 5, which can be shown as 1 < x ≤ 5. The order of the halves matters: x ≤
// 5 and 1 < x does not qualify, because 5 and 1 are not equivalent. "or" never forms a chain.
bool MCompoundInequality::isChained() const
{
    return m_connective == CONNECTIVE_AND && m_first.sameDirection(m_second)
           && MExpression::isEquivalent(m_first.right(), m_second.left());
}

// The halves may match crosswise, so "x < 1 or x > 5" equals "x > 5 or x < 1".
bool MCompoundInequality::isEqual(const MCompoundInequality& other) const
{
    return (m_first.isEqual(other.m_first) && m_second.isEqual(other.m_second))
           || (m_first.isEqual(other.m_second) && m_second.isEqual(other.m_first));
}

std::uint32_t MCompoundInequality::hashCode() const
{
    // isEqual ignores the order and the connective, so the hash must too.
    return m_first.hashCode() + m_second.hashCode();
}

// The value is tried in each half separately and the connective combines the answers; without a
// connective nothing satisfies the pair.
bool MCompoundInequality::isSatisfiedBy(const MExpression& value, const MExpression& variable) const
{
    switch (m_connective) {
    case CONNECTIVE_AND:
        return m_first.isSatisfiedBy(value, variable) && m_second.isSatisfiedBy(value, variable);
    case CONNECTIVE_OR:
        return m_first.isSatisfiedBy(value, variable) || m_second.isSatisfiedBy(value, variable);
    default:
        return false;
    }
}

bool MCompoundInequality::isFlat() const
{
    return m_first.isFlat() && m_second.isFlat();
}

bool MCompoundInequality::containsKindOrVariable(int code) const
{
    return m_first.containsKindOrVariable(code) || m_second.containsKindOrVariable(code);
}

bool MCompoundInequality::isMalformed() const
{
    return m_first.isMalformed() || m_second.isMalformed();
}

bool MCompoundInequality::largestMagnitude(double* out) const
{
    double a = 0.0;
    double b = 0.0;
    // Each half already reports the larger of its two sides, so the result covers all four
    // expressions. out is written only if both halves succeed, and may be null.
    if (!m_first.largestMagnitude(&a) || !m_second.largestMagnitude(&b))
        return false;
    if (out)
        *out = a > b ? a : b;
    return true;
}

void MCompoundInequality::clearCachedSizes()
{
    m_first.clearCachedSizes();
    m_second.clearCachedSizes();
}

// Texts

CString MCompoundInequality::toPlainText()
{
    // The first half already ends with the shared middle expression, so only the second sign and
    // the last side are added.
    if (isChained())
        return m_first.toPlainText() + " " + relationPlainText(m_second.relation()) + " "
               + m_second.right().toPlainText();
    // Equal halves say the same thing under either word, so the condition is written once.
    if (m_first.isEqual(m_second))
        return m_first.toPlainText();
    if (m_connective == CONNECTIVE_AND)
        return m_first.toPlainText() + " and " + m_second.toPlainText();
    if (m_connective == CONNECTIVE_OR)
        return m_first.toPlainText() + " or " + m_second.toPlainText();
    return CString("ERROR 197.7");
}

CString MCompoundInequality::toLinearText()
{
    return "[" + toPlainText() + "]";
}

CString MCompoundInequality::markup(int notation)
{
    if (!isConnective(m_connective))
        return CString();
    const bool asciiMath = notation == NotationAsciiMath;
    if (isChained())
        return joinNotationText(notation, m_first.markup(notation), relationMarkup(asciiMath, m_second.relation()),
                                m_second.right().markup(notation));
    if (m_first.isEqual(m_second))
        return m_first.markup(notation);
    const bool isAnd = m_connective == CONNECTIVE_AND;
    // AsciiMath takes the bare word. Other notations get it wrapped as text, with the spaces
    // inside the wrapped string.
    const CString word = asciiMath ? CString(isAnd ? "and" : "or") : textMarkup(false, isAnd ? " and " : " or ");
    return joinNotationText(notation, m_first.markup(notation), word, m_second.markup(notation));
}

// Drawing

MLayoutBox MCompoundInequality::layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font,
                                       bool measureOnly)
{
    MLayoutBox box;
    // Without a connective nothing is drawn, and the box stays as its constructor made it.
    if (isConnective(m_connective)) {
        if (isChained()) {
            m_first.layout(&box, ctx, origin, font, measureOnly);
            // Only the sign and right side of the second half are drawn, since its left side
            // repeats the middle already on screen. The pieces follow in reading order because
            // they share one origin.
            MLayoutBox signBox;
            drawTextRun(signBox, ctx, symbolFontCopy(*font, QFont::StyleNormal),
                        QStringLiteral(" ") + relationGlyph(m_second.relation()) + QStringLiteral(" "), origin,
                        measureOnly);
            box.joinHorizontallyInPlace(signBox);
            MLayoutBox rightBox;
            m_second.right().layout(&rightBox, ctx, origin, font, false, false, false, measureOnly, false);
            box.joinHorizontallyInPlace(rightBox);
        } else if (m_first.isEqual(m_second)) {
            m_first.layout(&box, ctx, origin, font, measureOnly);
        } else {
            m_first.layout(&box, ctx, origin, font, measureOnly);
            MLayoutBox wordBox;
            // The word is drawn in the caller's font, whereas the relation signs use the symbol
            // font derived from it.
            drawTextRun(wordBox, ctx, *font,
                        m_connective == CONNECTIVE_AND ? QStringLiteral(" and ") : QStringLiteral(" or "), origin,
                        measureOnly);
            box.joinHorizontallyInPlace(wordBox);
            MLayoutBox secondBox;
            m_second.layout(&secondBox, ctx, origin, font, measureOnly);
            box.joinHorizontallyInPlace(secondBox);
        }
    }
    if (out)
        *out = box;
    return box;
}

MLayoutBox MCompoundInequality::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    QFont font(*defaultMathFont());
    return layout(nullptr, ctx, origin, &font, measureOnly != 0);
}

// Printable slots

bool MCompoundInequality::supportsNotation(int notation)
{
    // isValid looks at the connective and the sides; the calls on the halves also check that each
    // relation is a proper sign.
    return isValid() && m_first.supportsNotation(notation) && m_second.supportsNotation(notation);
}

QList<MPrintable*> MCompoundInequality::childPrintables()
{
    // The middle of a chain appears twice, because each half holds its own copy, and a change to
    // one copy must be made to the other or the chain breaks up.
    return {&m_first.left(), &m_first.right(), &m_second.left(), &m_second.right()};
}

// Archive

void MCompoundInequality::serialize(CArchive& ar)
{
    // Storing and loading must keep the same order: version, first half, second half, connective.
    // Each half also writes its own version number.
    if (ar.isStoring()) {
        ar.writeInt32(compoundinequalityArchiveVersion);
        m_first.store(ar);
        m_second.store(ar);
        ar.writeInt32(m_connective);
        return;
    }
    // A newer format is refused before either half is touched.
    if (ar.readInt32() > compoundinequalityArchiveVersion)
        throwFutureVersionError();
    m_first.load(ar);
    m_second.load(ar);
    m_connective = ar.readInt32();
}
