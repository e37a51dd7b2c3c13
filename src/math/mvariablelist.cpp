/*
 * Holds a product of variables as an array of factors, each with a code, an exponent and an owned
 * subscript, and does the arithmetic, comparison, queries and archiving on it. Much of the control
 * flow turns on the flag m_normalized: normalize simplifies the subscripts, adds up the exponents
 * of equal bases and drops zeros, but returns at once while the flag is set. Code that adds
 * factors or alters subscripts must therefore clear the flag or do the merging itself. Subscripts
 * go through small free functions, some of which also serve the text code, and are simplified
 * under a work budget that can leave them as written.
 */
#include "mvariablelist.h"

#include "carchive.h"
#include "mexpression.h"
#include "mmathobject.h"
#include "mnumber.h"
#include "simplifywork.h"

#include <QtGlobal>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

// Stands where the old form has its factor count. Being negative, it cannot be mistaken for a real
// count, so load can tell the two forms apart by the first integer.
constexpr qint32 listMarker = -100;
constexpr qint32 listVersion = 2;
constexpr qint32 factorVersion = 1;
// Smallest stored factor: code and exponent (old form); version, code, exponent and flag (current form).
constexpr int oldFactorBytes = 1 + 4;
// Comes to 13 bytes. A subscript only adds to that, so dividing the remaining bytes by it can
// overestimate the number of factors but not cut off a complete one.
constexpr int factorBytes = 4 + 1 + 4 + 4;

// The row of a code is code - 1, so the order must follow MSpecialCode exactly: "PI" is row 0 for
// code 1, "BOX" row 30 for code 31.
const MSpecialCodeInfo specialCodes[31] = {
    {"PI", 48, false, nullptr, "\\pi", "pi"},
    {"THETA", 50, true, nullptr, "\\theta", "theta"},
    {"INFINITY", 51, false, nullptr, "\\infty", "oo"},
    {"ALPHA", 52, false, nullptr, "\\alpha", "alpha"},
    {"BETA", 53, false, nullptr, "\\beta", "beta"},
    {"GAMMA", 54, false, nullptr, "\\gamma", "gamma"},
    {"DELTA", 55, false, nullptr, "\\delta", "delta"},
    {"EPSILON", 56, false, nullptr, "\\epsilon", "epsilon"},
    {"ZETA", 57, false, nullptr, "\\zeta", "zeta"},
    {"ETA", 58, false, nullptr, "\\eta", "eta"},
    {"IOTA", 59, false, nullptr, "\\iota", "iota"},
    {"KAPPA", 60, false, nullptr, "\\kappa", "kappa"},
    {"LAMBDA", 61, false, nullptr, "\\lambda", "lambda"},
    {"MU", 62, false, nullptr, "\\mu", "mu"},
    {"NU", 63, false, nullptr, "\\nu", "nu"},
    {"XI", 64, false, nullptr, "\\xi", "xi"},
    {"OMICRON", 65, false, nullptr, "o", "o"},
    {"RHO", 66, false, nullptr, "\\rho", "rho"},
    {"SIGMA", 67, false, nullptr, "\\sigma", "sigma"},
    {"TAU", 68, false, nullptr, "\\tau", "tau"},
    {"UPSILON", 69, false, nullptr, "\\upsilon", "upsilon"},
    {"PHI", 70, true, nullptr, "\\phi", "phi"},
    {"CHI", 71, false, nullptr, "\\chi", "chi"},
    {"PSI", 72, false, nullptr, "\\psi", "psi"},
    {"OMEGA", 73, false, nullptr, "\\omega", "omega"},
    {"BLANK", 0, false, "__", "\\text{__}", "text(__)"},
    {"DEGREES", 0, false, "\xc2\xb0", "\xc2\xb0", "\xc2\xb0"},
    {"ELLIPSIS", 75, false, nullptr, "\\ldots", "..."},
    {"RAISEDELLIPSIS", 75, false, nullptr, "\\cdots", "cdots"},
    {"CAPDELTA", 80, false, nullptr, "\\Delta", "Delta"},
    {"BOX", 0, false, nullptr, "\\square", "square"},
};

// The exponent plays no part, but a subscript does: e_1 is an ordinary variable and not the
// constant e, so the exclusion flags leave it in.
bool isPlain(const MVariablePower& factor, char code)
{
    return factor.code() == code && !factor.subscript();
}

// Exponent sums wrap around instead of overflowing.
int wrappingAdd(int a, int b)
{
    // Unsigned addition is defined on overflow where signed addition is not: 2147483647 + 1 gives
    // -2147483648.
    return int(unsigned(a) + unsigned(b));
}

// ---------------------------------------------------------------------------------------------
// Subscript services. A subscript is a math object (MMathObject), owned by its factor.
// ---------------------------------------------------------------------------------------------

MMathObject* cloneSubscript(const MMathObject* subscript)
{
    return subscript ? new MMathObject(*subscript) : nullptr;
}

void deleteSubscript(MMathObject* subscript)
{
    delete subscript;
}

bool equivalentSubscripts(const MMathObject* a, const MMathObject* b)
{
    // Two absent subscripts match, and an absent one differs from a present one. Past this test
    // both pointers can be dereferenced.
    if (!a || !b)
        return !a && !b;
    return a->isEquivalent(*b);
}

// An expression that fits on one line, or a text without letters or signs that reach below the
// line or above it; any other kind counts as flat.
bool subscriptIsFlat(const MMathObject* subscript)
{
    if (const MExpression* e = subscript->expression())
        return e->isFlat();
    if (const CString* text = subscript->text())
        return text->indexOfAnyOf("gjpqyQ()/\\|#") < 0;
    return true;
}

bool subscriptHasKindOrVariable(const MMathObject* subscript, int k)
{
    return subscript->containsKindOrVariable(k);
}

// Work a subscript's simplification may take per node of the subscript (nested subscripts and the
// parts of its math objects counted), besides a fixed part.
constexpr long subscriptStepsPerNode = 50;
constexpr long subscriptCopiesPerNode = 200;
// With the two rates above, a subscript of 3 nodes gets 1000 + 3·50 = 1150 steps and 1000 + 3·200
// = 1600 copies.
constexpr long subscriptFixedWork = 1000;

void simplifySubscript(MMathObject* subscript, int mode)
{
    // The text of a subscript is written from the term normalised to write it, which simplified the
    // subscripts nested in it already (or kept their written form): simplifying them again at every
    // level of the writing would multiply the work by the depth of nesting.
    if (!subscript || SimplifyWorkScope::exhausted() || writingSubscriptText())
        return;
    MExpression* e = subscript->expression();
    if (!e)
        return;
    // Taking the copy counts the subscript's nodes.
    const SimplifyWorkScope work;
    // The counter is read on both sides of the copy, so nothing else that copies nodes may be
    // placed between the two readings, or the allowance grows.
    const long before = SimplifyWorkScope::copies();
    MExpression simplified(*e);
    const long nodes = SimplifyWorkScope::copies() - before;
    // A subscript is a label: one that simplifies to nothing legal (q/0), or not within work in
    // proportion to its size, keeps its written form, so that it still equals itself. Terms holding
    // it simplify it each time they are normalised (written, approximated, compared), so a costly
    // subscript would otherwise take the whole budget each time, and subscripts nested in it once
    // per comparison at every level.
    const SimplifyWorkScope allowance(subscriptFixedWork + subscriptStepsPerNode * nodes,
                                      subscriptFixedWork + subscriptCopiesPerNode * nodes);
    // Works on the copy, so that the written form in *e is still intact if the result is illegal
    // or the work runs out halfway.
    simplified.simplify(mode);
    // The exhaustion test has to stay inside the scope of allowance, since it asks whether that
    // allowance was used up.
    if (simplified.kind() != KindIllegal && !SimplifyWorkScope::exhausted())
        *e = simplified;
}

QList<MPrintable*> subscriptChildPrintables(MMathObject* subscript)
{
    return subscript ? subscript->childPrintables() : QList<MPrintable*>();
}

void storeSubscript(CArchive& ar, const MMathObject* subscript)
{
    // One serialize method serves both directions, as loadSubscript shows, so it cannot be const;
    // the cast lets a const factor be stored.
    const_cast<MMathObject*>(subscript)->serialize(ar);
}

MMathObject* loadSubscript(CArchive& ar)
{
    // The unique_ptr frees the new object if serialize throws on bad data; ownership passes to the
    // caller only after a complete read.
    std::unique_ptr<MMathObject> subscript(new MMathObject);
    subscript->serialize(ar);
    return subscript.release();
}

} // namespace

// Subscript services of the text code (declared in mvariablelist.h).

MMathObject* makeExpressionSubscript(const char* text)
{
    // Text that does not read as an expression gives no subscript: an illegal one would not even
    // equal itself.
    const MExpression e(text);
    if (e.kind() == KindIllegal || !e.isWellFormed())
        return nullptr;
    return new MMathObject(e);
}

MMathObject* makeTextSubscript(const char* text)
{
    return new MMathObject(text);
}

bool isExpressionSubscript(const MMathObject* subscript)
{
    return subscript && subscript->expression();
}

bool isTextSubscript(const MMathObject* subscript, CString* text)
{
    const CString* own = subscript ? subscript->text() : nullptr;
    if (!own)
        return false;
    // The text is copied out only on request, so a caller that just wants the kind passes null.
    if (text)
        *text = *own;
    return true;
}

bool expressionSubscriptSupports(const MMathObject* subscript, int notation)
{
    const MExpression* e = subscript ? subscript->expression() : nullptr;
    if (!e)
        return false;
    if (notation == 1 && (e->containsKind(KindSummation) || e->containsKind(KindIntegral)))
        return false;
    return const_cast<MExpression*>(e)->supportsNotation(notation);
}

CString expressionSubscriptMarkup(const MMathObject* subscript, int notation)
{
    const MExpression* e = subscript ? subscript->expression() : nullptr;
    return e ? const_cast<MExpression*>(e)->markup(notation) : CString();
}

bool expressionSubscriptInteger(const MMathObject* subscript, int* out)
{
    const MExpression* e = subscript ? subscript->expression() : nullptr;
    int value = 0;
    // A negative constant is refused like a non-constant, and out keeps its old value whenever the
    // result is false.
    if (!e || !e->integerValue(&value) || value < 0)
        return false;
    *out = value;
    return true;
}

CString expressionSubscriptPlainText(const MMathObject* subscript)
{
    const MExpression* e = subscript ? subscript->expression() : nullptr;
    return e ? const_cast<MExpression*>(e)->toPlainText() : CString();
}

CString subscriptPlainText(const MMathObject* subscript)
{
    return subscript ? subscript->plainText() : CString();
}

// Leaves out untouched when it returns false, so the caller must test the result before using the
// text.
bool subscriptLinearForm(const MMathObject* subscript, CString* out)
{
    if (!subscript || !subscript->hasLinearText())
        return false;
    *out = subscript->linearText();
    return true;
}

bool isSpecialCode(int code)
{
    // Where char is signed, a code above 127 arrives as a negative int; the lower bound keeps it,
    // and code 0, from indexing the table.
    return code >= 1 && code <= 31;
}

const MSpecialCodeInfo* specialCodeInfo(int code)
{
    return isSpecialCode(code) ? &specialCodes[code - 1] : nullptr;
}

const char* specialCodeName(int code)
{
    const MSpecialCodeInfo* info = specialCodeInfo(code);
    return info ? info->name : "?";
}

// MVariablePower

MVariablePower::MVariablePower(char code, int exponent, MMathObject* subscript)
    : m_code(code), m_exponent(exponent), m_subscript(subscript)
{
}

// The subscript must be cloned: each factor deletes its own in the destructor, so a shared pointer
// would be freed twice.
MVariablePower::MVariablePower(const MVariablePower& other)
    : m_code(other.m_code), m_exponent(other.m_exponent), m_subscript(cloneSubscript(other.m_subscript))
{
}

MVariablePower::~MVariablePower()
{
    deleteSubscript(m_subscript);
}

void MVariablePower::assign(const MVariablePower& other)
{
    // Deleting the own subscript first would free the other's when both are the same factor.
    if (&other == this)
        return;
    deleteSubscript(m_subscript);
    m_code = other.m_code;
    m_exponent = other.m_exponent;
    m_subscript = cloneSubscript(other.m_subscript);
}

void MVariablePower::setSubscript(MMathObject* subscript)
{
    // Without this test, setting the subscript the factor already holds would delete it and then
    // keep the dangling pointer.
    if (subscript == m_subscript)
        return;
    deleteSubscript(m_subscript);
    m_subscript = subscript;
}

// Decides which factors merge: x² and x⁵ share a base, x and x_1 do not.
bool MVariablePower::sameBase(const MVariablePower& other) const
{
    if (m_code != other.m_code)
        return false;
    if (!m_subscript || !other.m_subscript)
        return !m_subscript && !other.m_subscript;
    return equivalentSubscripts(m_subscript, other.m_subscript);
}

bool MVariablePower::isFlat() const
{
    return m_exponent == 1 && (!m_subscript || subscriptIsFlat(m_subscript));
}

bool MVariablePower::subscriptContains(int k) const
{
    return m_subscript && subscriptHasKindOrVariable(m_subscript, k);
}

bool MVariablePower::cancelDoubleNegatives()
{
    // A text subscript has no expression either, so both it and a missing subscript report no
    // change.
    if (!m_subscript)
        return false;
    MExpression* e = m_subscript->expression();
    return e && e->cancelDoubleNegatives();
}

void MVariablePower::store(CArchive& ar) const
{
    // The order of fields is the file format and must match load. The flag after the exponent
    // tells the reader whether a subscript follows.
    ar.writeInt32(factorVersion);
    ar.writeInt8(qint8(m_code));
    ar.writeInt32(m_exponent);
    ar.writeInt32(m_subscript ? 1 : 0);
    if (m_subscript)
        storeSubscript(ar, m_subscript);
}

void MVariablePower::load(CArchive& ar)
{
    if (ar.readInt32() > factorVersion)
        throwFutureVersionError();
    m_code = char(ar.readInt8());
    m_exponent = ar.readInt32();
    const qint32 hasSubscript = ar.readInt32();
    // A factor being reloaded drops its old subscript here, which also lets the new pointer be
    // assigned below without a leak.
    setSubscript(nullptr);
    if (hasSubscript != 0) {
        // A subscript can hold an expression with subscripted factors of its own, so loading
        // recurses; the guard covers one level for the length of this block.
        CArchive::NestingGuard nesting(ar);
        m_subscript = loadSubscript(ar);
    }
}

// MVariableList

MVariableList::MVariableList(const MVariableList& other)
{
    assign(other);
}

// Takes the array over without copying factors. The source becomes an empty, normalised list, so
// its destructor has nothing to delete and it can be filled again.
MVariableList::MVariableList(MVariableList&& other) noexcept
    : m_capacity(other.m_capacity), m_count(other.m_count), m_factors(other.m_factors),
      m_normalized(other.m_normalized)
{
    other.m_capacity = 0;
    other.m_count = 0;
    other.m_factors = nullptr;
    other.m_normalized = 1;
}

MVariableList::~MVariableList()
{
    releaseFactors();
}

// Resets the array, capacity and count together, but not m_normalized, which moveAssign sets
// afterwards from its source.
void MVariableList::releaseFactors()
{
    delete[] m_factors;
    m_factors = nullptr;
    m_capacity = 0;
    m_count = 0;
}

void MVariableList::assign(const MVariableList& other)
{
    if (&other == this)
        return;
    // An array that is already large enough is reused. Slots past the new count then keep their
    // old factors, subscripts included, until they are overwritten or the array is freed.
    reserve(other.m_count);
    for (int i = 0; i < other.m_count; ++i)
        m_factors[i] = other.m_factors[i];
    m_count = other.m_count;
    m_normalized = other.m_normalized;
}

void MVariableList::moveAssign(MVariableList& other)
{
    if (&other == this)
        return;
    // The own array must go before the pointer is overwritten, or it would leak; the test for
    // self-assignment above keeps this from freeing the source.
    releaseFactors();
    m_capacity = other.m_capacity;
    m_count = other.m_count;
    m_factors = other.m_factors;
    m_normalized = other.m_normalized;
    other.m_capacity = 0;
    other.m_count = 0;
    other.m_factors = nullptr;
    other.m_normalized = 1;
}

void MVariableList::grow(int n)
{
    if (n <= 0)
        return;
    auto* factors = new MVariablePower[size_t(m_capacity) + size_t(n)];
    // Assigning a factor clones its subscript, and the originals die with the old array. Pointers
    // to factors or subscripts obtained before growing are therefore invalid afterwards.
    for (int i = 0; i < m_count; ++i)
        factors[i] = m_factors[i];
    delete[] m_factors;
    m_factors = factors;
    m_capacity += n;
}

void MVariableList::reserve(int n)
{
    if (n > m_capacity)
        grow(n - m_capacity);
}

void MVariableList::clear()
{
    // Keeps the array and its capacity for reuse. An empty list counts as normalised because there
    // is nothing to merge.
    m_count = 0;
    m_normalized = 1;
}

void MVariableList::appendSlot(const MVariablePower& factor)
{
    if (m_count == m_capacity) {
        // The factor may live in the array that growing replaces.
        const MVariablePower copy(factor);
        // Capacity rises by a single slot, so a series of appends copies the whole array each
        // time; call reserve first when the number of factors is known.
        grow(1);
        m_factors[m_count++] = copy;
        return;
    }
    m_factors[m_count++] = factor;
}

void MVariableList::append(const MVariablePower& factor)
{
    // appendSlot leaves the flag alone, because multiplyBy merges by itself and load clears the
    // flag on its own; other additions should go through append.
    appendSlot(factor);
    m_normalized = 0;
}

MVariablePower MVariableList::factorAt(int index) const
{
    if (index < 0 || index >= m_count)
        return MVariablePower();
    return m_factors[index];
}

void MVariableList::removeAt(int index)
{
    // The index must be valid, as it is not checked here. The order of the rest is kept, and
    // taking a factor out cannot create equal bases, so the flag may stay as it is.
    for (int i = index + 1; i < m_count; ++i)
        m_factors[i - 1] = m_factors[i];
    --m_count;
}

int MVariableList::indexOfBase(const MVariablePower& factor) const
{
    // Finds the first match only. The result speaks for the base as a whole just when equal bases
    // have been merged.
    for (int i = 0; i < m_count; ++i) {
        if (m_factors[i].sameBase(factor))
            return i;
    }
    return -1;
}

MVariableList MVariableList::normalizedCopy() const
{
    MVariableList copy(*this);
    copy.normalize(shortestMode);
    return copy;
}

// Adds later exponents into the first factor of each base, then closes the gaps. For x²·y·x³ the
// exponents 2, 1, 3 become 5, 1, 0, and the list ends as x⁵·y. Subscripts are compared as they
// stand, so they must be simplified beforehand.
void MVariableList::mergeAndCompact()
{
    for (int j = 0; j < m_count; ++j) {
        MVariablePower& first = m_factors[j];
        if (first.exponent() == 0)
            continue;
        // The first factor may pass through 0 and go on collecting: x²·x⁻²·x³ gives 0, then 3.
        // Zeros are therefore removed after the merging and not during it.
        for (int k = j + 1; k < m_count; ++k) {
            MVariablePower& later = m_factors[k];
            if (later.exponent() != 0 && later.sameBase(first)) {
                first.setExponent(wrappingAdd(first.exponent(), later.exponent()));
                later.setExponent(0);
            }
        }
    }
    int kept = 0;
    for (int i = 0; i < m_count; ++i) {
        if (m_factors[i].exponent() == 0)
            continue;
        if (kept != i)
            m_factors[kept] = m_factors[i];
        ++kept;
    }
    m_count = kept;
    m_normalized = 1;
}

void MVariableList::normalize(int mode)
{
    if (m_normalized)
        return;
    // Must come before the merging, since simplifying can make two subscripts equal, as with
    // x_(1+1) and x_2.
    for (int i = 0; i < m_count; ++i)
        simplifySubscript(m_factors[i].subscript(), mode);
    mergeAndCompact();
}

void MVariableList::multiplyBy(const MVariableList& other)
{
    // Shortcut for two single factors of the same base, without copying or simplifying: x²·x³ sets
    // the exponent to 5, and x²·x⁻² empties the list. The sum is taken before it is stored, so
    // this also holds when both lists are the same object.
    if (m_count == 1 && other.m_count == 1 && m_factors[0].sameBase(other.m_factors[0])) {
        const int sum = wrappingAdd(m_factors[0].exponent(), other.m_factors[0].exponent());
        m_factors[0].setExponent(sum);
        if (sum == 0)
            m_count = 0;
        m_normalized = 1;
        return;
    }
    // When a list is multiplied by itself, each appended factor would also raise other.m_count,
    // and the loop below would not end. The copy fixes the count.
    if (&other == this) {
        const MVariableList copy(other);
        multiplyBy(copy);
        return;
    }
    reserve(m_count + other.m_count);
    for (int i = 0; i < other.m_count; ++i)
        appendSlot(other.m_factors[i]);
    // Done here and not through normalize, because appendSlot has not cleared the flag and
    // normalize could return without merging.
    for (int i = 0; i < m_count; ++i)
        simplifySubscript(m_factors[i].subscript(), shortestMode);
    mergeAndCompact();
}

bool MVariableList::equals(const MVariableList& other) const
{
    MVariableList ownCopy;
    MVariableList otherCopy;
    const MVariableList* a = this;
    const MVariableList* b = &other;
    // Both lists are const, so one that is not normalised is compared through a copy; a normalised
    // one is used directly and costs no copying.
    if (!a->isNormalized()) {
        ownCopy = normalizedCopy();
        a = &ownCopy;
    }
    if (!b->isNormalized()) {
        otherCopy = other.normalizedCopy();
        b = &otherCopy;
    }
    // With merged bases and equal counts, finding each factor of one list in the other is enough;
    // no search in the opposite direction is needed.
    if (a->m_count != b->m_count)
        return false;
    for (int i = 0; i < a->m_count; ++i) {
        const int j = b->indexOfBase(a->m_factors[i]);
        if (j < 0 || b->m_factors[j].exponent() != a->m_factors[i].exponent())
            return false;
    }
    return true;
}

// Stricter than equals and sensitive to order: x·y and y·x are equal but not written alike, and
// neither are x·x and x².
bool MVariableList::isWrittenAlike(const MVariableList& other) const
{
    if (m_count != other.m_count)
        return false;
    for (int i = 0; i < m_count; ++i) {
        const MVariablePower& mine = m_factors[i];
        const MVariablePower& theirs = other.m_factors[i];
        if (mine.code() != theirs.code() || mine.exponent() != theirs.exponent())
            return false;
        const MMathObject* a = mine.subscript();
        const MMathObject* b = theirs.subscript();
        if ((a || b) && !(a && b && a->isWrittenAlike(*b)))
            return false;
    }
    return true;
}

// Takes the smaller exponent from both sides, so the quotient of the lists is kept. For x³y and
// x²z, 3 against 2 leaves x with 1 here and 0 there. Negative exponents work too: x⁻¹ against x²
// leaves 0 here and 2 - (-1) = 3 there.
void MVariableList::cancelCommon(MVariableList& other)
{
    // Merging first gives a factor at most one partner in the other list. With duplicates, an
    // exponent just set to 0 could be matched and changed again.
    normalize(shortestMode);
    other.normalize(shortestMode);
    bool ownZero = false;
    bool otherZero = false;
    for (int i = 0; i < m_count; ++i) {
        for (int j = 0; j < other.m_count; ++j) {
            MVariablePower& mine = m_factors[i];
            MVariablePower& theirs = other.m_factors[j];
            if (!mine.sameBase(theirs))
                continue;
            const int a = mine.exponent();
            const int b = theirs.exponent();
            if (a < b) {
                theirs.setExponent(b - a);
                mine.setExponent(0);
                ownZero = true;
            } else if (b < a) {
                mine.setExponent(a - b);
                theirs.setExponent(0);
                otherZero = true;
            } else {
                mine.setExponent(0);
                theirs.setExponent(0);
                ownZero = otherZero = true;
            }
        }
    }
    if (ownZero) {
        // The flag is set after the normalising above, so it must be cleared or normalize would
        // return at once and leave the zero exponents in the list.
        m_normalized = 0;
        normalize(shortestMode);
    }
    if (otherZero) {
        other.m_normalized = 0;
        other.normalize(shortestMode);
    }
}

void MVariableList::mergeMaxExponents(const MVariableList& other)
{
    if (&other == this)
        return;
    for (int i = 0; i < other.m_count; ++i) {
        const MVariablePower& factor = other.m_factors[i];
        const int j = indexOfBase(factor);
        // For x²y and x³z the list becomes x³yz. A base found only in the other list is appended
        // with its exponent as it stands, even a negative one.
        if (j >= 0)
            m_factors[j].setExponent(std::max(m_factors[j].exponent(), factor.exponent()));
        else
            append(factor);
    }
}

bool MVariableList::setExponent(const MVariablePower& factor)
{
    // After merging, the base occurs once, so replacing that one exponent sets the power of the
    // whole list: x·x set to 5 gives x⁵ and not x⁵·x.
    normalize(shortestMode);
    const int j = indexOfBase(factor);
    if (j >= 0) {
        if (factor.exponent() != 0)
            m_factors[j].setExponent(factor.exponent());
        else
            removeAt(j);
        return true;
    }
    if (factor.exponent() == 0)
        return false;
    // Clears the flag although the base is new, since the subscript that came with the factor has
    // not been simplified.
    append(factor);
    return true;
}

bool MVariableList::setExponent(char code, int exponent)
{
    return setExponent(MVariablePower(code, exponent));
}

// The exponent passed in is ignored and overwritten with the result. The list itself may change,
// as it is normalised first.
int MVariableList::exponentOf(MVariablePower& factor)
{
    normalize(shortestMode);
    const int j = indexOfBase(factor);
    const int exponent = j >= 0 ? m_factors[j].exponent() : 0;
    factor.setExponent(exponent);
    return exponent;
}

MVariablePower MVariableList::highestPower(bool excludeE) const
{
    int best = -1;
    for (int i = 0; i < m_count; ++i) {
        const MVariablePower& factor = m_factors[i];
        if (excludeE && isPlain(factor, 'e'))
            continue;
        // The strict comparison keeps the earlier factor on a tie, so x²y² yields x². Negative
        // exponents do not take part, so x⁻³ alone yields the empty factor.
        if (factor.exponent() > 0 && (best < 0 || factor.exponent() > m_factors[best].exponent()))
            best = i;
    }
    return best >= 0 ? m_factors[best] : MVariablePower();
}

bool MVariableList::divideExponents(int n, MVariableList& out) const
{
    // The copy is taken before out is cleared, so out may be this same list. For n = 2, x⁶y⁻⁴
    // gives x³y⁻²; for x²y³ the result is false and out is left holding just x.
    const MVariableList copy = normalizedCopy();
    out.clear();
    for (int i = 0; i < copy.m_count; ++i) {
        // Wide arithmetic: no division by zero, no trap on the most negative int divided by −1.
        const long long exponent = copy.m_factors[i].exponent();
        if (n == 0 || exponent % n != 0)
            return false;
        MVariablePower root(copy.m_factors[i]);
        root.setExponent(int(exponent / n));
        out.append(root);
    }
    return true;
}

MVariableList MVariableList::rootComplement(int n) const
{
    // Nothing completes an exponent to a multiple of 0.
    if (n == 0)
        return MVariableList();
    MVariableList copy = normalizedCopy();
    for (int i = 0; i < copy.m_count; ++i) {
        const long long exponent = copy.m_factors[i].exponent();
        // For n = 3, x⁴ becomes 3 - 1 = 2, completing x⁶, and x⁻¹ becomes 3 - (-1) = 4, completing
        // x³. An exponent that is already a multiple gives n and not 0, so x³ becomes x³.
        copy.m_factors[i].setExponent(int(n - exponent % n));
    }
    copy.m_normalized = 0;
    copy.normalize(shortestMode);
    return copy;
}

// Normalises first so that repeated factors count together: x·x has a power factor for n = 2.
bool MVariableList::hasPowerFactor(int n)
{
    normalize(shortestMode);
    for (int i = 0; i < m_count; ++i) {
        if (m_factors[i].exponent() >= n)
            return true;
    }
    return false;
}

// Counts factors as they stand, without normalising: an unmerged x·x counts as 2.
int MVariableList::countVariables(bool excludeE, bool excludePi) const
{
    int count = 0;
    for (int i = 0; i < m_count; ++i) {
        const MVariablePower& factor = m_factors[i];
        if ((excludeE && isPlain(factor, 'e')) || (excludePi && isPlain(factor, char(SpecialPi))))
            continue;
        ++count;
    }
    return count;
}

int MVariableList::exponentSum(bool excludeE) const
{
    int sum = 0;
    for (int i = 0; i < m_count; ++i) {
        if (!(excludeE && isPlain(m_factors[i], 'e')))
            sum = wrappingAdd(sum, m_factors[i].exponent());
    }
    return sum;
}

// With out null, it just counts, so a caller can size the buffer first; as the list is normalised
// by then, a second call with the same flags writes that many codes. Special codes go out as their
// raw values 1 to 31, and subscripts are left out.
void MVariableList::letters(int* count, char* out, bool excludeE, bool excludePi)
{
    normalize(shortestMode);
    int written = 0;
    for (int i = 0; i < m_count; ++i) {
        const MVariablePower& factor = m_factors[i];
        if ((excludeE && isPlain(factor, 'e')) || (excludePi && isPlain(factor, char(SpecialPi))))
            continue;
        if (out)
            out[written] = factor.code();
        ++written;
    }
    if (out)
        out[written] = '\0';
    if (count)
        *count = written;
}

// Both passes use the same test, so the array has exactly the slots that are filled. Subscripts
// are cloned, so the result stays valid when the list changes. Unlike in letters, count must not
// be null.
MVariablePower* MVariableList::factorArray(int* count, bool excludeE, bool excludePi, bool skipZero) const
{
    auto kept = [&](const MVariablePower& factor) {
        return !(excludeE && isPlain(factor, 'e')) && !(excludePi && isPlain(factor, char(SpecialPi)))
            && !(skipZero && factor.exponent() == 0);
    };
    int n = 0;
    for (int i = 0; i < m_count; ++i) {
        if (kept(m_factors[i]))
            ++n;
    }
    *count = n;
    if (n == 0)
        return nullptr;
    auto* array = new MVariablePower[size_t(n)];
    int j = 0;
    for (int i = 0; i < m_count; ++i) {
        if (kept(m_factors[i]))
            array[j++] = m_factors[i];
    }
    return array;
}

bool MVariableList::containsPlain(char code) const
{
    for (int i = 0; i < m_count; ++i) {
        if (isPlain(m_factors[i], code))
            return true;
    }
    return false;
}

bool MVariableList::hasSubscripts() const
{
    for (int i = 0; i < m_count; ++i) {
        if (m_factors[i].subscript())
            return true;
    }
    return false;
}

bool MVariableList::allExponentsEven() const
{
    for (int i = 0; i < m_count; ++i) {
        // Compared with 0 and not with 1, because a negative odd exponent leaves -1: -3 % 2 is -1.
        // An empty list counts as even.
        if (m_factors[i].exponent() % 2 != 0)
            return false;
    }
    return true;
}

// Unlike containsPlain, this does not look at the subscript: x_1 passes for code x and exponent 1.
bool MVariableList::isSingle(char code, int exponent) const
{
    return m_count == 1 && m_factors[0].code() == code && m_factors[0].exponent() == exponent;
}

bool MVariableList::subscriptsContain(int k) const
{
    for (int i = 0; i < m_count; ++i) {
        if (m_factors[i].subscriptContains(k))
            return true;
    }
    return false;
}

bool MVariableList::subscriptsHaveBigOperators() const
{
    for (int i = 0; i < m_count; ++i) {
        const MMathObject* subscript = m_factors[i].subscript();
        const MExpression* e = subscript ? subscript->expression() : nullptr;
        if (e && e->containsBigOperator())
            return true;
    }
    return false;
}

void MVariableList::substituteInSubscripts(char variable, const MExpression& expression, int flag)
{
    for (int i = 0; i < m_count; ++i) {
        MMathObject* subscript = m_factors[i].subscript();
        if (MExpression* e = subscript ? subscript->expression() : nullptr)
            e->substitute(variable, expression, flag);
    }
    // Substitution can make bases equal, as when n becomes 2 in x_n·x_2, so the list must be
    // merged again. The factors' own codes are not substituted.
    m_normalized = 0;
}

bool MVariableList::isFlat() const
{
    for (int i = 0; i < m_count; ++i) {
        if (!m_factors[i].isFlat())
            return false;
    }
    return true;
}

// For x²y this is (4 + 51)·(2 + 51) = 55·53 = 2915. Multiplication makes the order irrelevant, but
// codes and subscripts do not enter, so equal hashes do not mean equal lists. Unmerged factors
// change the value: x·x gives 53·53, x² gives 55, so compare hashes of normalised lists.
uint32_t MVariableList::hashValue() const
{
    uint32_t hash = 1;
    for (int i = 0; i < m_count; ++i)
        hash *= 2u * uint32_t(m_factors[i].exponent()) + 51u;
    return hash;
}

int MVariableList::subscriptDigitCount() const
{
    int digits = 0;
    // childPrintables is not const in the base interface, but this override only reads the list,
    // so the cast changes nothing.
    for (MPrintable* child : const_cast<MVariableList*>(this)->childPrintables())
        digits = std::max(digits, child->maxDigitCount());
    for (int i = 0; i < m_count; ++i) {
        if (m_factors[i].exponent() != 1)
            digits = std::max(digits, intDigitCount(m_factors[i].exponent()));
    }
    return digits;
}

int MVariableList::subscriptDecimalPlaces() const
{
    int places = 0;
    for (MPrintable* child : const_cast<MVariableList*>(this)->childPrintables())
        places = std::max(places, child->maxDecimalPlaces());
    return places;
}

// The normalised flag is not written; load clears it for a list with factors, so that the merging
// is done again on first use.
void MVariableList::store(CArchive& ar) const
{
    ar.writeInt32(listMarker);
    ar.writeInt32(listVersion);
    ar.writeInt32(m_count);
    for (int i = 0; i < m_count; ++i)
        m_factors[i].store(ar);
}

void MVariableList::load(CArchive& ar)
{
    clear();
    // Assumed until the marker is seen: in the old form the first integer is already the count,
    // and each factor is just a code and an exponent.
    qint32 version = 1;
    qint32 count = ar.readInt32();
    if (count == listMarker) {
        version = ar.readInt32();
        if (version > listVersion)
            throwFutureVersionError();
        count = ar.readInt32();
    }
    const bool currentForm = version >= 2;
    // A count from the data is cut to the factors that can still follow.
    const qint64 fits = ar.bytesRemaining() / (currentForm ? factorBytes : oldFactorBytes);
    // The lower bound turns a negative count into an empty list. With 26 bytes left in the current
    // form, a count of 1000 is cut to 26 / 13 = 2.
    const qint64 wanted = std::clamp<qint64>(count, 0, fits);
    for (qint64 i = 0; i < wanted; ++i) {
        MVariablePower factor;
        if (currentForm) {
            factor.load(ar);
        } else {
            factor.setCode(char(ar.readInt8()));
            factor.setExponent(ar.readInt32());
        }
        appendSlot(factor);
        // Set inside the loop, so that a list read without factors keeps the normalised state that
        // clear gave it.
        m_normalized = 0;
    }
}

// Printable slots. Drawing is in mvariablelist_paint.cpp, markup and notation support in
// mvariablelist_text.cpp.

QList<MPrintable*> MVariableList::childPrintables()
{
    // Slots follow the order of the factors. The pointers belong to the subscripts, so they are
    // good only until the list grows, merges or is assigned to.
    QList<MPrintable*> children;
    for (int i = 0; i < m_count; ++i) {
        if (m_factors[i].subscript())
            children += subscriptChildPrintables(m_factors[i].subscript());
    }
    return children;
}
