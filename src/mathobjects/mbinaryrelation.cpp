/*
 * Holds two expressions joined by a sign and gives the pair parsing, hashing, testing, archiving,
 * drawing and markup. The shared base passes simplifying and checking on to its two sides, while
 * equations, approximations and inequalities add their sign on top. The text constructors find the
 * sign, cut the text there, parse each half and tidy the result; a constant default stands when no
 * sign is found. Drawing runs from paint through layout to layoutWithSign, and the kinds differ
 * there only in the sign they pass. Inequalities alone carry state beyond the two sides, namely
 * the relation code.
 */
#include "mbinaryrelation.h"

#include "mathfonts.h"
#include "mathglyphs.h"
#include "textruns.h"

#include "carchive.h"
#include "markuphelpers.h"
#include "mexception.h"
#include "numberfunctions.h"
#include "textfunctions.h"

#include <algorithm>

namespace {

// RELATION_INVALID is deliberately absent from the list, so an inequality holding it fails isValid
// and prints an error text.
bool isRelationSignChar(int code)
{
    return code == RELATION_LESS || code == RELATION_GREATER || code == RELATION_LESS_EQUAL
           || code == RELATION_GREATER_EQUAL || code == RELATION_NOT_EQUAL;
}

// The expression of one side of a relation text; the empty text is the constant 0.
MExpression parseSide(const CString& text)
{
    return MExpression(text.data());
}

} // namespace

// The results are string literals: never null, and not to be freed by the caller.
const char* relationPlainText(int code)
{
    switch (code) {
    case RELATION_LESS:
        return "<";
    case RELATION_GREATER:
        return ">";
    case RELATION_LESS_EQUAL:
        return "<=";
    case RELATION_GREATER_EQUAL:
        return ">=";
    case RELATION_NOT_EQUAL:
        return "<>";
    default:
        return "?";
    }
}

// MBinaryRelation

MBinaryRelation::MBinaryRelation() = default;

// The printable base starts fresh instead of being copied; only the two sides carry over.
MBinaryRelation::MBinaryRelation(const MBinaryRelation& other)
    : MPrintable(), m_left(other.m_left), m_right(other.m_right)
{
}

MBinaryRelation::MBinaryRelation(const MExpression& left, const MExpression& right) : m_left(left), m_right(right) {}

// The right side goes first: members are destroyed in reverse order.
MBinaryRelation::~MBinaryRelation() = default;

MBinaryRelation& MBinaryRelation::operator=(const MBinaryRelation& other)
{
    if (this == &other)
        return *this;
    MExpression::assign(m_left, other.m_left);
    MExpression::assign(m_right, other.m_right);
    return *this;
}

void MBinaryRelation::simplify(int mode, const MSimplifyOptions* options)
{
    m_left.simplify(mode, options);
    m_right.simplify(mode, options);
}

// Works on a temporary sum so that both sides are looked at as one expression. Adding two separate
// counts would count a letter that stands on both sides twice.
int MBinaryRelation::variableCount(bool excludeE, bool excludePi) const
{
    return MExpression::makeSum(m_left, m_right).variableCount(excludeE, excludePi);
}

void MBinaryRelation::collectVariableLetters(int* count, char* letters, bool excludeE, bool excludePi) const
{
    MExpression::makeSum(m_left, m_right).collectVariableLetters(count, letters, excludeE, excludePi);
}

// Both sides must yield a value before out is written, so a failure leaves the caller's number as
// it was. Sides giving 3 and 7 yield 7. A null out only asks whether the values exist.
bool MBinaryRelation::largestMagnitude(double* out) const
{
    double a = 0.0;
    double b = 0.0;
    if (!m_left.largestMagnitude(&a) || !m_right.largestMagnitude(&b))
        return false;
    if (out)
        *out = std::max(a, b);
    return true;
}

bool MBinaryRelation::containsKindOrVariable(int code) const
{
    return m_left.containsKindOrVariable(code) || m_right.containsKindOrVariable(code);
}

bool MBinaryRelation::isMalformed() const
{
    return !m_left.isWellFormed() || !m_right.isWellFormed();
}

bool MBinaryRelation::isFlat() const
{
    return m_left.isFlat() && m_right.isFlat();
}

void MBinaryRelation::clearCachedSizes()
{
    m_left.clearCachedSizes();
    m_right.clearCachedSizes();
}

bool MBinaryRelation::supportsNotation(int notation)
{
    return m_left.supportsNotation(notation) && m_right.supportsNotation(notation);
}

// The pointers lead into this object: they are valid only while it lives, and the caller must not
// delete them.
QList<MPrintable*> MBinaryRelation::childPrintables()
{
    return {&m_left, &m_right};
}

int MBinaryRelation::maxDecimalPlaces()
{
    return std::max(m_left.maxDecimalPlaces(), m_right.maxDecimalPlaces());
}

// MEquation

MEquation::MEquation()
{
    makeZero();
}

MEquation::MEquation(const MEquation& other) = default;

MEquation::MEquation(const MExpression& left, const MExpression& right) : MBinaryRelation(left, right) {}

MEquation::MEquation(const char* text)
{
    // The zero sides are set first because they are the result whenever the text does not hold
    // exactly one usable "=".
    makeZero();
    const CString source(text ? text : "");
    TopLevelScan scan;
    int equalsCount = 0;
    int equalsAt = -1;
    for (int i = 0; i < source.length(); ++i) {
        const char c = source.data()[i];
        // The scan has to see every character to keep track of brackets and quotes, so forward
        // stands before the comparison. With the operands exchanged, && would skip the call for
        // each character other than "=".
        if (scan.forward(c) && c == '=') {
            ++equalsCount;
            equalsAt = i;
        }
    }
    // For "x = 2" the sign is at index 2, giving "x " and " 2". With "a = b = c" the count is 2,
    // so neither half is parsed and 0 = 0 remains.
    if (equalsCount == 1) {
        m_left = parseSide(source.leftPart(equalsAt));
        m_right = parseSide(source.middle(equalsAt + 1));
    }
    simplify(SIMPLIFY_TIDY);
}

MEquation::~MEquation() = default;

void MEquation::makeZero()
{
    m_left = MExpression(0);
    m_right = MExpression(0);
}

// Sides are compared in place, left with left and right with right, so x = 2 and 2 = x are not
// equal here.
bool MEquation::isEqual(const MEquation& other) const
{
    return MExpression::isEquivalent(m_left, other.m_left) && MExpression::isEquivalent(m_right, other.m_right);
}

std::uint32_t MEquation::hashCode() const
{
    const std::uint32_t hl = m_left.hashCode();
    const std::uint32_t hr = m_right.hashCode();
    // Taking the smaller hash first makes the result independent of the side order: side hashes 3
    // and 5 give 3 * 97 + 5 = 296 either way. That is coarser than isEqual, which a hash may be.
    // The unsigned arithmetic wraps on overflow.
    return std::min(hl, hr) * 97u + std::max(hl, hr);
}

CString MEquation::toLinearText() const
{
    return "[" + m_left.toLinearText(false, 0) + " = " + m_right.toLinearText(false, 0) + "]";
}

CString MEquation::toPlainText()
{
    return m_left.toPlainText() + " = " + m_right.toPlainText();
}

void MEquation::store(CArchive& ar) const
{
    // The format version leads the record, followed by left and then right; load must read in the
    // same order.
    ar.writeInt32(1);
    MExpression::store(ar, m_left);
    MExpression::store(ar, m_right);
}

void MEquation::load(CArchive& ar)
{
    // The version is checked before either side is read, so a record from a newer format is
    // refused while the equation still has its old sides.
    if (ar.readInt32() > 1)
        throwFutureVersionError();
    MExpression::load(ar, m_left);
    MExpression::load(ar, m_right);
}

// Left side, sign and right side are laid out in reading order because they share one origin
// pointer, and their boxes are joined in that same order. The finished box is both returned and,
// when out is not null, stored there. With measureOnly set, the same steps run and the flag is
// handed to each of them.
MLayoutBox MBinaryRelation::layoutWithSign(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font,
                                           bool measureOnly, const QString& sign)
{
    MLayoutBox box;
    m_left.layout(&box, ctx, origin, font, false, false, false, measureOnly, false);
    MLayoutBox signBox;
    drawTextRun(signBox, ctx, symbolFontCopy(*font, QFont::StyleNormal), QStringLiteral(" ") + sign + QStringLiteral(" "),
                origin, measureOnly);
    box.joinHorizontallyInPlace(signBox);
    MLayoutBox rightBox;
    m_right.layout(&rightBox, ctx, origin, font, false, false, false, measureOnly, false);
    box.joinHorizontallyInPlace(rightBox);
    if (out)
        *out = box;
    return box;
}

MLayoutBox MEquation::layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly)
{
    return layoutWithSign(out, ctx, origin, font, measureOnly, mathGlyph(13));
}

MLayoutBox MEquation::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    // layout is virtual: an approximation draws its own sign.
    QFont font(*defaultMathFont());
    return layout(nullptr, ctx, origin, &font, measureOnly != 0);
}

CString MEquation::markup(int notation)
{
    return joinNotationText(notation, m_left.markup(notation), CString("="), m_right.markup(notation));
}

// MApproximation

MApproximation::MApproximation() = default;

MApproximation::MApproximation(const MApproximation& other) = default;

MApproximation::MApproximation(const MExpression& left, const MExpression& right) : MEquation(left, right) {}

// Turns the two-character sign into a plain "=" and lets MEquation do the parsing. The base
// constructor has already set 0 = 0, which is what the early return leaves behind.
MApproximation::MApproximation(const char* text)
{
    CString source(text ? text : "");
    int at = source.indexOf("~=");
    // An index of 0 is refused like a missing sign, since there would be no left side.
    if (at <= 0) {
        at = source.indexOf("=~");
        if (at <= 0)
            return;
        // In "=~" the tilde is the second character, so the index moves on by one. Both "x ~= 2"
        // (tilde at 2) and "x =~ 2" (tilde at 3) become "x = 2" once that character is removed.
        at += 1;
    }
    source.removeRange(at, 1);
    const MEquation parsed(source.data());
    // The base assignment is named because the parsed value is an MEquation, which this class's
    // own operator does not accept. It copies the two sides, the whole state of an approximation.
    MBinaryRelation::operator=(parsed);
}

MApproximation::~MApproximation() = default;

std::uint32_t MApproximation::hashCode() const
{
    const std::uint32_t hl = m_left.hashCode();
    const std::uint32_t hr = m_right.hashCode();
    // Symmetric in the sides like the equation's hash, but with another factor, so the same sides
    // usually hash differently as an approximation: 3 and 5 give 278 instead of 296.
    return std::min(hl, hr) * 91u + std::max(hl, hr);
}

CString MApproximation::toLinearText() const
{
    return "[" + m_left.toLinearText(false, 0) + " ~= " + m_right.toLinearText(false, 0) + "]";
}

CString MApproximation::toPlainText()
{
    return m_left.toPlainText() + " ~= " + m_right.toPlainText();
}

void MApproximation::store(CArchive& ar) const
{
    // This version number precedes the one MEquation::store writes, so a record holds two versions
    // before its sides. load reads both, in that order.
    ar.writeInt32(1);
    MEquation::store(ar);
}

void MApproximation::load(CArchive& ar)
{
    if (ar.readInt32() >= 2)
        throwFutureVersionError();
    MEquation::load(ar);
}

MLayoutBox MApproximation::layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly)
{
    return layoutWithSign(out, ctx, origin, font, measureOnly, mathGlyph(49));
}

MLayoutBox MApproximation::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    QFont font(*defaultMathFont());
    return layout(nullptr, ctx, origin, &font, measureOnly != 0);
}

CString MApproximation::markup(int notation)
{
    // The AsciiMath sign is used for that notation alone; every other notation gets the TeX
    // command.
    const CString sign(notation == NotationAsciiMath ? "~~" : "\\approx");
    return joinNotationText(notation, m_left.markup(notation), sign, m_right.markup(notation));
}

// MInequality

MInequality::MInequality()
{
    makeDefault();
}

MInequality::MInequality(const MInequality& other) = default;

MInequality::MInequality(const MExpression& left, int relation, const MExpression& right)
    : MBinaryRelation(left, right), m_relation(isRelationSignChar(relation) ? relation : RELATION_INVALID)
{
}

MInequality::MInequality(const char* text)
{
    makeDefault();
    CString source(text ? text : "");
    // Spaces go first, so that a sign written "< =" still has its two characters side by side when
    // the loop looks at the next one.
    source.removeChar(' ');
    if (source.length() >= 2) {
        // Starting at 1 guarantees at least one character for the left side. If no sign turns up,
        // the default 0 ≤ 0 stays.
        for (int j = 1; j < source.length(); ++j) {
            const char c = source.data()[j];
            if (c != '<' && c != '>')
                continue;
            // The zero character stands in for a next one when the sign ends the text. "x<" then
            // has an empty right side and reads as x < 0.
            const char next = j + 1 < source.length() ? source.data()[j + 1] : '\0';
            int relation = c == '<' ? RELATION_LESS : RELATION_GREATER;
            if (c == '<' && next == '>') {
                source.removeRange(j + 1, 1);
                relation = RELATION_NOT_EQUAL;
            } else if (next == '=') {
                // Dropping the second character of the sign lets both halves be cut around the
                // single index j. "x<=3" becomes "x<3" with j = 1, giving "x", "3" and ≤.
                source.removeRange(j + 1, 1);
                relation = c == '<' ? RELATION_LESS_EQUAL : RELATION_GREATER_EQUAL;
            }
            m_left = parseSide(source.leftPart(j));
            m_right = parseSide(source.middle(j + 1));
            m_relation = relation;
            break;
        }
    }
    simplify(SIMPLIFY_TIDY);
}

MInequality::~MInequality() = default;

MInequality& MInequality::operator=(const MInequality& other)
{
    if (this == &other)
        return *this;
    MBinaryRelation::operator=(other);
    m_relation = other.m_relation;
    return *this;
}

void MInequality::makeDefault()
{
    m_left = MExpression(0);
    m_right = MExpression(0);
    m_relation = RELATION_LESS_EQUAL;
}

// Unlike the constructors, this refuses ≠ as well. A refused code leaves the current relation in
// place without telling the caller.
void MInequality::setRelation(int code)
{
    if (code == RELATION_LESS || code == RELATION_GREATER || code == RELATION_LESS_EQUAL
        || code == RELATION_GREATER_EQUAL)
        m_relation = code;
}

bool MInequality::isValid() const
{
    return m_left.isLegal() && m_right.isLegal() && isRelationSignChar(m_relation);
}

bool MInequality::isLess() const
{
    return m_relation == RELATION_LESS || m_relation == RELATION_LESS_EQUAL;
}

bool MInequality::isGreater() const
{
    return m_relation == RELATION_GREATER || m_relation == RELATION_GREATER_EQUAL;
}

bool MInequality::includesEquality() const
{
    return m_relation == RELATION_LESS_EQUAL || m_relation == RELATION_GREATER_EQUAL;
}

// out must not be null, as it is written without a check. ≠ has no direction and so returns false.
bool MInequality::direction(int* out) const
{
    if (isLess())
        *out = 1;
    else if (isGreater())
        *out = 0;
    else
        return false;
    return true;
}

// Strictness does not matter: < agrees with ≤. Two ≠ relations never agree, since neither is of
// the less or the greater kind.
bool MInequality::sameDirection(const MInequality& other) const
{
    return (isLess() && other.isLess()) || (isGreater() && other.isGreater());
}

void MInequality::reverseRelation()
{
    switch (m_relation) {
    case RELATION_LESS:
        m_relation = RELATION_GREATER;
        break;
    case RELATION_GREATER:
        m_relation = RELATION_LESS;
        break;
    case RELATION_LESS_EQUAL:
        m_relation = RELATION_GREATER_EQUAL;
        break;
    case RELATION_GREATER_EQUAL:
        m_relation = RELATION_LESS_EQUAL;
        break;
    // ≠ reads the same from both sides, so it needs no change.
    default:
        break;
    }
}

void MInequality::swapSides()
{
    MExpression left(std::move(m_left));
    m_left = std::move(m_right);
    m_right = std::move(left);
    // The relation must turn together with the sides to keep the statement's meaning: 2 < x
    // becomes x > 2.
    reverseRelation();
}

void MInequality::sidesToMixedNumbers()
{
    // One scratch expression serves both sides; it is copied into a side only when the conversion
    // reports success, so other sides stay as they are.
    MExpression mixed;
    if (m_left.quotientToMixedNumber(mixed))
        m_left = mixed;
    if (m_right.quotientToMixedNumber(mixed))
        m_right = mixed;
}

// Reduces the question to the sign of left minus right: the value replaces the variable in the
// simplified difference, and the resulting number is compared with 0. For x ≤ 3 and the value 5
// the difference is 2, so the answer is false; for 3 it is 0 and the answer is true.
bool MInequality::isSatisfiedBy(const MExpression& value, const MExpression& variable) const
{
    MExpression d = m_left.makeDifference(m_right);
    d.simplify(SIMPLIFY_STANDARD);
    d.replaceSubexpression(variable, value);
    d.simplify(SIMPLIFY_STANDARD);
    double x = 0.0;
    // A difference without a value there (a division by zero, say) satisfies nothing.
    if (!d.approximate(&x, 0, 0.0))
        return false;
    switch (m_relation) {
    case RELATION_LESS:
        return x < 0.0;
    case RELATION_GREATER:
        return x > 0.0;
    case RELATION_LESS_EQUAL:
        // The tolerance lets a boundary value pass even when rounding leaves a tiny positive
        // remainder instead of an exact 0.
        return x < 0.0 || nearlyEqual(x, 0.0, 4);
    case RELATION_GREATER_EQUAL:
        return x > 0.0 || nearlyEqual(x, 0.0, 4);
    default:
        return !nearlyEqual(x, 0.0, 4);
    }
}

bool MInequality::isEqual(const MInequality& other) const
{
    return m_relation == other.m_relation && MExpression::isEquivalent(m_left, other.m_left)
           && MExpression::isEquivalent(m_right, other.m_right);
}

// Mirrored forms share a hash: with side hashes 3 for x and 50 for 2, both x < 2 and 2 > x give 50
// - 7 * 3 = 29. The non-strict signs add 59, here 88, and ≠ uses a plain sum because its sides may
// be exchanged. Negative differences wrap, as the type is unsigned.
std::uint32_t MInequality::hashCode() const
{
    const std::uint32_t hl = m_left.hashCode();
    const std::uint32_t hr = m_right.hashCode();
    switch (m_relation) {
    case RELATION_LESS:
        return hr - 7u * hl;
    case RELATION_GREATER:
        return hl - 7u * hr;
    case RELATION_LESS_EQUAL:
        return hr - 7u * hl + 59u;
    case RELATION_GREATER_EQUAL:
        return hl - 7u * hr + 59u;
    case RELATION_INVALID:
        return 0xFFFFFFFFu;
    case RELATION_NOT_EQUAL:
        return (hl + hr) * 11u;
    default:
        return 99u;
    }
}

CString MInequality::toLinearText() const
{
    return "[" + m_left.toLinearText(false, 0) + " " + relationPlainText(m_relation) + " "
           + m_right.toLinearText(false, 0) + "]";
}

CString MInequality::toPlainText()
{
    if (!isRelationSignChar(m_relation))
        return CString("Error with type.");
    return m_left.toPlainText() + " " + relationPlainText(m_relation) + " " + m_right.toPlainText();
}

void MInequality::store(CArchive& ar) const
{
    ar.writeInt32(1);
    MExpression::store(ar, m_left);
    MExpression::store(ar, m_right);
    // The relation code is written as its number, so the values of MRelationCode are part of the
    // archive format and must not be renumbered.
    ar.writeInt32(m_relation);
}

void MInequality::load(CArchive& ar)
{
    if (ar.readInt32() > 1)
        throwFutureVersionError();
    MExpression::load(ar, m_left);
    MExpression::load(ar, m_right);
    m_relation = ar.readInt32();
}

MLayoutBox MInequality::layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly)
{
    // Zero means that no glyph was chosen, in which case "?" is drawn.
    int glyph = 0;
    switch (m_relation) {
    case RELATION_LESS:
        glyph = 15;
        break;
    case RELATION_GREATER:
        glyph = 14;
        break;
    case RELATION_LESS_EQUAL:
        glyph = 3;
        break;
    case RELATION_GREATER_EQUAL:
        glyph = 4;
        break;
    case RELATION_NOT_EQUAL:
        glyph = 78;
        break;
    default:
        break;
    }
    return layoutWithSign(out, ctx, origin, font, measureOnly, glyph ? mathGlyph(glyph) : QStringLiteral("?"));
}

MLayoutBox MInequality::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    QFont font(*defaultMathFont());
    return layout(nullptr, ctx, origin, &font, measureOnly != 0);
}

bool MInequality::supportsNotation(int notation)
{
    // The extra validity test keeps an inequality with an illegal side or without a proper sign
    // from being offered for markup.
    return MBinaryRelation::supportsNotation(notation) && isValid();
}

CString MInequality::markup(int notation)
{
    return joinNotationText(notation, m_left.markup(notation), relationMarkup(notation == NotationAsciiMath, m_relation),
                            m_right.markup(notation));
}
