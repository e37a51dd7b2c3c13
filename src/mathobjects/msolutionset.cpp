/*
 * Keeps a solver's answer as a kind code plus a list of values, with set arithmetic, comparison,
 * text, markup, drawing and an archive form. The same list holds the members of a finite set and
 * the exceptions of an all-except set, so its meaning depends on m_kind. A cursor index links find
 * and valueAt with removeCurrent, while m_sizeCached tells whether the cached layout box may be
 * reused. The set operations build new sets with the insertion and removal methods; unite,
 * subtract and setIntersection rest on setUnion and setDifference.
 */
#include "msolutionset.h"

#include "mathfonts.h"
#include "mathglyphs.h"
#include "textruns.h"

#include "carchive.h"
#include "markuphelpers.h"
#include "mexception.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Also compared against in toPlainText, where a label equal to this text is reported as "NO
// SOLUTIONS", and given to sets loaded from version 1 archives.
const char* const kDefaultLabel = "No solution.";
const char* const kAllReals = "{ All real numbers. }";
// The trailing space matters, because the braced list is put straight after this text.
const char* const kAllExcept = "All reals except ";

// fmt must hold exactly one integer conversion for m; callers add a leading space where the text
// follows a value directly.
CString multiplicityText(const char* fmt, int m)
{
    CString text;
    text.format(fmt, m);
    return text;
}

} // namespace

MSolutionSet::MSolutionSet() : m_label(kDefaultLabel) {}

// The cursor is not copied, so a copy starts without a current value. The cached box is taken over
// because the copied values lay out the same.
MSolutionSet::MSolutionSet(const MSolutionSet& other)
    : MPrintable(),
      m_sizeCached(other.m_sizeCached),
      m_cachedBox(other.m_cachedBox),
      m_kind(other.m_kind),
      m_tracksMultiplicities(other.m_tracksMultiplicities),
      m_label(other.m_label)
{
    copyValues(other);
}

MSolutionSet::~MSolutionSet() = default;

MSolutionSet& MSolutionSet::operator=(const MSolutionSet& other)
{
    // Without this test freeValues would empty the source before it is copied.
    if (this == &other)
        return *this;
    // Must come before copyValues, which appends to whatever the list already holds. It also
    // zeroes m_sizeCached, so the cached box can be taken over only after this point.
    freeValues();
    copyValues(other);
    m_kind = other.m_kind;
    m_tracksMultiplicities = other.m_tracksMultiplicities;
    m_label = other.m_label;
    // For a source without values the cache flag stays 0, and the next layout measures the label
    // or fixed text afresh.
    if (!other.m_values.isEmpty()) {
        m_sizeCached = other.m_sizeCached;
        m_cachedBox = other.m_cachedBox;
    }
    return *this;
}

void MSolutionSet::copyValues(const MSolutionSet& other)
{
    for (const Entry& entry : other.m_values)
        m_values.append(entry);
}

int MSolutionSet::count() const
{
    return int(m_values.count());
}

bool MSolutionSet::isEmpty() const
{
    // An all-except set with no exceptions is not empty: it stands for all real numbers, so the
    // kind has to be tested too.
    return m_kind == SOLUTION_FINITE && m_values.isEmpty();
}

bool MSolutionSet::valueAt(int index, MExpression* out)
{
    // A bad index leaves both the cursor and out as they were.
    if (index < 0 || index >= m_values.count())
        return false;
    m_cursor = index;
    // out may be null when the caller only wants to place the cursor, for example before
    // removeCurrent.
    if (out)
        MExpression::assign(*out, m_values.at(index).value);
    return true;
}

int MSolutionSet::indexOf(const MExpression& v) const
{
    for (int i = 0; i < m_values.count(); ++i) {
        // Values match by equivalence rather than by identity, and the scan is linear, so loops
        // that call this for each value take quadratic time.
        if (MExpression::isEquivalent(m_values.at(i).value, v))
            return i;
    }
    return -1;
}

bool MSolutionSet::containsValue(const MExpression& v) const
{
    switch (m_kind) {
    case SOLUTION_ALL_REALS:
        return true;
    case SOLUTION_ALL_EXCEPT:
        // Here the list holds the exceptions, so a value that is not found is a member.
        return indexOf(v) < 0;
    case SOLUTION_FINITE:
        return indexOf(v) >= 0;
    default:
        return false;
    }
}

bool MSolutionSet::find(const MExpression& value)
{
    m_cursor = indexOf(value);
    return m_cursor >= 0;
}

bool MSolutionSet::removeCurrent()
{
    // The cursor can be out of range when no value was found or the list has changed since; it is
    // then reset and nothing is deleted.
    if (m_cursor < 0 || m_cursor >= m_values.count()) {
        m_cursor = -1;
        return false;
    }
    m_values.removeAt(m_cursor);
    // After a removal the same index already points at the following value. With three values and
    // the cursor on 1, the old third value is now at 1; with the cursor on 2, nothing follows and
    // the cursor is cleared.
    if (m_cursor >= m_values.count())
        m_cursor = -1;
    m_sizeCached = 0;
    return true;
}

int MSolutionSet::appendValue(const MExpression& value, int multiplicity)
{
    Entry entry;
    entry.value = value;
    // An untracked set stores -1 whatever the caller passes, which keeps isEqual from telling two
    // untracked sets apart by multiplicities.
    entry.multiplicity = m_tracksMultiplicities ? multiplicity : -1;
    m_values.append(std::move(entry));
    m_sizeCached = 0;
    return m_values.count() == 1 ? 2 : 1;
}

// Returns 0 when the value was already listed in a finite set, 1 when the set is all reals and
// nothing changes, 2 for an all-except set, and 3 when a finite set gained a value. An unknown
// kind also gives 0.
int MSolutionSet::addValue(const MExpression& value, int multiplicity)
{
    switch (m_kind) {
    case SOLUTION_ALL_REALS:
        return 1;
    case SOLUTION_ALL_EXCEPT:
        // Adding a member to an all-except set means striking it from the exceptions. Adding 2 to
        // all reals except {2, 5} leaves the exception 5; the result is 2 even if the value was
        // not an exception.
        if (find(value))
            removeCurrent();
        // With the last exception gone nothing is excluded any more, so the kind changes to match.
        if (m_values.isEmpty())
            m_kind = SOLUTION_ALL_REALS;
        m_sizeCached = 0;
        return 2;
    case SOLUTION_FINITE: {
        const int at = indexOf(value);
        if (at >= 0) {
            m_cursor = at;
            if (m_tracksMultiplicities) {
                // Adding a known value raises its multiplicity: a value held with 2 and added with
                // 3 ends at 5. The cached box has to go because the shown " mult." text changes
                // with it.
                m_values[at].multiplicity += multiplicity;
                m_sizeCached = 0;
            }
            return 0;
        }
        appendValue(value, multiplicity);
        return 3;
    }
    default:
        return 0;
    }
}

void MSolutionSet::clear()
{
    freeValues();
    m_kind = SOLUTION_FINITE;
}

void MSolutionSet::freeValues()
{
    // Kind, label and tracking flag stay, so callers that want an empty finite set use clear
    // instead.
    m_values.clear();
    m_cursor = -1;
    m_sizeCached = 0;
}

bool MSolutionSet::setKind(int kind)
{
    if (kind != SOLUTION_FINITE && kind != SOLUTION_ALL_EXCEPT && kind != SOLUTION_ALL_REALS)
        return false;
    // The all-reals kind must not carry values. Switching between the other two kinds keeps the
    // list but turns its meaning round: {1, 2} becomes all reals except {1, 2}.
    if (kind == SOLUTION_ALL_REALS)
        freeValues();
    m_kind = kind;
    m_sizeCached = 0;
    return true;
}

bool MSolutionSet::setTracksMultiplicities(bool track)
{
    // Entries of an untracked set hold -1. If tracking could be switched on with values present,
    // addValue would add to that -1 and give wrong sums.
    if (!isEmpty())
        return false;
    m_tracksMultiplicities = track ? 1 : 0;
    return true;
}

void MSolutionSet::valuesToMixedNumbers()
{
    for (Entry& entry : m_values) {
        MExpression mixed;
        // Values for which the conversion reports failure keep their form, and the cached box is
        // dropped only when something was replaced.
        if (entry.value.quotientToMixedNumber(mixed)) {
            entry.value = std::move(mixed);
            m_sizeCached = 0;
        }
    }
}

// Replaces each value that has a numeric approximation and keeps the others as they are. A false
// result therefore means a partly converted set, not an unchanged one; a set without values gives
// true.
bool MSolutionSet::approximateValues()
{
    bool all = true;
    for (Entry& entry : m_values) {
        double x = 0.0;
        if (entry.value.approximate(&x, 0, 0.0)) {
            entry.value = MExpression(x);
            m_sizeCached = 0;
        } else {
            all = false;
        }
    }
    return all;
}

void MSolutionSet::removeImaginaryValues()
{
    // In an all-except set the list holds exceptions, not solutions, so it is left alone.
    if (m_kind != SOLUTION_FINITE)
        return;
    // Runs backwards so that a removal shifts only entries that were already checked.
    for (int i = int(m_values.count()) - 1; i >= 0; --i) {
        if (m_values.at(i).value.containsImaginary()) {
            m_values.removeAt(i);
            m_sizeCached = 0;
        }
    }
    // The removals may have shifted the entry the cursor stood on.
    m_cursor = -1;
}

bool MSolutionSet::containsKindOrVariable(int code) const
{
    for (const Entry& entry : m_values) {
        if (entry.value.containsKindOrVariable(code))
            return true;
    }
    return false;
}

bool MSolutionSet::isMalformed() const
{
    for (const Entry& entry : m_values) {
        if (!entry.value.isWellFormed())
            return true;
    }
    return false;
}

// Succeeds only if there is at least one value and each one yields a magnitude; on failure out is
// not written.
bool MSolutionSet::largestMagnitude(double* out) const
{
    if (m_values.isEmpty())
        return false;
    double largest = 0.0;
    bool first = true;
    for (const Entry& entry : m_values) {
        double x = 0.0;
        if (!entry.value.largestMagnitude(&x))
            return false;
        // The first value is taken whatever it is, so the starting 0.0 never takes part in the
        // comparison.
        if (first || x > largest)
            largest = x;
        first = false;
    }
    if (out)
        *out = largest;
    return true;
}

void MSolutionSet::clearCachedSizes()
{
    for (Entry& entry : m_values)
        entry.value.clearCachedSizes();
}

// Set operations

MSolutionSet MSolutionSet::setUnion(const MSolutionSet& other) const
{
    MSolutionSet result;
    result.m_tracksMultiplicities = (m_tracksMultiplicities && other.m_tracksMultiplicities) ? 1 : 0;
    if (m_kind == SOLUTION_ALL_REALS || other.m_kind == SOLUTION_ALL_REALS) {
        // The result keeps the default label, as nothing is copied from either operand on this
        // path.
        result.setKind(SOLUTION_ALL_REALS);
        return result;
    }
    const MSolutionSet* a = this;
    const MSolutionSet* b = &other;
    // After the swap a mixed pair has its all-except set in a, so the branch below need not handle
    // the opposite order.
    if (a->m_kind == SOLUTION_FINITE && b->m_kind == SOLUTION_ALL_EXCEPT)
        std::swap(a, b);

    if (a->m_kind == SOLUTION_FINITE && b->m_kind == SOLUTION_FINITE) {
        result = *a;
        for (const Entry& entry : b->m_values) {
            // The search runs over the growing result, so a value repeated within b is merged as
            // well. With tracking, {1 mult. 2} united with {1 mult. 3} gives multiplicity 5.
            const int at = result.indexOf(entry.value);
            if (at >= 0) {
                // A value from an untracked set counts once.
                if (result.m_tracksMultiplicities)
                    result.m_values[at].multiplicity += std::max(1, int(entry.multiplicity));
            } else {
                // Lifts the -1 of an untracked entry to 1, so that a tracking result does not
                // store it as a count.
                result.appendValue(entry.value, entry.multiplicity < 1 ? 1 : entry.multiplicity);
            }
        }
        result.m_sizeCached = 0;
        return result;
    }
    if (a->m_kind == SOLUTION_ALL_EXCEPT && (b->m_kind == SOLUTION_FINITE || b->m_kind == SOLUTION_ALL_EXCEPT)) {
        result = *a;
        // A number stays excluded only if both sets lack it. All reals except {1, 2} united with
        // {2, 3} leaves only 1 as an exception. The walk goes over a's list while the removals hit
        // result's own copy, so the iteration is not disturbed.
        for (const Entry& entry : a->m_values) {
            if (b->containsValue(entry.value) && result.find(entry.value))
                result.removeCurrent();
        }
        if (result.m_values.isEmpty())
            result.m_kind = SOLUTION_ALL_REALS;
        result.m_sizeCached = 0;
        return result;
    }
    return result;
}

MSolutionSet MSolutionSet::setDifference(const MSolutionSet& other) const
{
    MSolutionSet result;
    result.m_tracksMultiplicities = (m_tracksMultiplicities && other.m_tracksMultiplicities) ? 1 : 0;
    switch (other.m_kind) {
    case SOLUTION_ALL_REALS:
        // Taking away all reals leaves the empty finite set that result started as.
        return result;
    case SOLUTION_ALL_EXCEPT:
        // Subtracting "all except E" leaves the members of this set that lie in E. {1, 2, 3} minus
        // all reals except {2, 7} gives {2}. The result is finite whatever the kind of this set.
        for (const Entry& entry : other.m_values) {
            if (!containsValue(entry.value))
                continue;
            int b = 1;
            const int at = indexOf(entry.value);
            // Only a finite left operand has multiplicities of members to pass on; for the other
            // kinds each surviving value counts once.
            if (result.m_tracksMultiplicities && m_kind == SOLUTION_FINITE && at >= 0)
                b = m_values.at(at).multiplicity;
            result.addValue(entry.value, b);
        }
        return result;
    case SOLUTION_FINITE:
        result = *this;
        for (const Entry& entry : other.m_values) {
            // Skipping values that are already outside keeps an all-except result from listing the
            // same exception twice.
            if (!result.containsValue(entry.value))
                continue;
            // The first value taken from all reals turns the set into an all-except set; later
            // ones go through the next branch. All reals minus {1, 2} becomes except {1}, then
            // except {1, 2}.
            if (result.m_kind == SOLUTION_ALL_REALS) {
                result.m_kind = SOLUTION_ALL_EXCEPT;
                result.appendValue(entry.value, 1);
            } else if (result.m_kind == SOLUTION_ALL_EXCEPT) {
                result.appendValue(entry.value, 1);
            } else if (result.find(entry.value)) {
                result.removeCurrent();
            }
        }
        result.m_cursor = -1;
        result.m_sizeCached = 0;
        return result;
    default:
        return result;
    }
}

MSolutionSet MSolutionSet::setIntersection(const MSolutionSet& a, const MSolutionSet& b)
{
    // Uses a minus (a minus b). For {1, 2, 3} and {2, 3, 4} the inner difference is {1}, and
    // taking it from a leaves {2, 3}. Multiplicities in the result come from a, not from b.
    const MSolutionSet outside = a.setDifference(b);
    return a.setDifference(outside);
}

void MSolutionSet::unite(const MSolutionSet& other)
{
    // The result is complete before it is assigned, so other may be this very set; a tracked
    // finite set united with itself doubles its multiplicities.
    const MSolutionSet copy(*this);
    *this = copy.setUnion(other);
    m_sizeCached = 0;
}

void MSolutionSet::subtract(const MSolutionSet& other)
{
    const MSolutionSet copy(*this);
    *this = copy.setDifference(other);
    m_sizeCached = 0;
}

// Equality and hashing

bool MSolutionSet::isEqual(const MSolutionSet& other) const
{
    if (m_kind != other.m_kind || m_values.count() != other.m_values.count())
        return false;
    // Marks the entries of other that already have a partner, so each is matched at most once. {1,
    // 1, 2} and {1, 2, 2} have equal counts, but the second 1 finds no free partner and the sets
    // differ.
    std::vector<bool> used(size_t(other.m_values.count()), false);
    for (const Entry& entry : m_values) {
        bool matched = false;
        for (int j = 0; j < other.m_values.count(); ++j) {
            const Entry& candidate = other.m_values.at(j);
            if (used[size_t(j)] || candidate.multiplicity != entry.multiplicity)
                continue;
            if (MExpression::isEquivalent(entry.value, candidate.value)) {
                used[size_t(j)] = true;
                matched = true;
                break;
            }
        }
        if (!matched)
            return false;
    }
    return true;
}

std::uint32_t MSolutionSet::hashCode() const
{
    if (m_kind == SOLUTION_ALL_REALS)
        return 314159u;
    std::uint32_t h = 99u;
    if (!m_values.isEmpty()) {
        std::vector<std::int32_t> items;
        items.reserve(size_t(m_values.count()));
        for (const Entry& entry : m_values) {
            std::uint32_t item = entry.value.hashCode();
            // Multiplicities count in isEqual, so they are mixed in here too.
            if (m_tracksMultiplicities)
                item += std::uint32_t(entry.multiplicity);
            items.push_back(std::int32_t(item));
        }
        // Sorting makes the hash independent of list order, as isEqual is. Items 5 and 2 give 5 *
        // 3 + 2 = 17 whichever came first.
        std::sort(items.begin(), items.end(), [](std::int32_t x, std::int32_t y) { return x > y; });
        h = 0u;
        for (std::int32_t item : items)
            h = h * 3u + std::uint32_t(item);
    }
    if (m_kind == SOLUTION_FINITE)
        return h;
    if (m_kind == SOLUTION_ALL_EXCEPT)
        return h * std::uint32_t(-3);
    return 0u;
}

// Text

// "{a, b mult. 2}" or "All reals except {a, b}", each value in linear or plain text.
CString MSolutionSet::valueListText(bool plain) const
{
    const bool finite = m_kind == SOLUTION_FINITE;
    CString text = finite ? CString("{") : CString(kAllExcept) + "{";
    for (int i = 0; i < m_values.count(); ++i) {
        if (i > 0)
            text += ", ";
        const Entry& entry = m_values.at(i);
        if (plain) {
            // The conversion works on a modifiable copy, so the set's own value stays untouched in
            // this const method.
            MExpression value(entry.value);
            text += value.toPlainText();
        } else {
            text += entry.value.toLinearText(true, 0);
        }
        // A multiplicity of 1 is left unsaid, and exceptions never show one.
        if (finite && m_tracksMultiplicities && entry.multiplicity > 1)
            text += multiplicityText(" mult. %i", entry.multiplicity);
    }
    text += "}";
    return text;
}

CString MSolutionSet::toLinearText() const
{
    switch (m_kind) {
    case SOLUTION_ALL_REALS:
        return CString(kAllReals);
    case SOLUTION_FINITE:
        // The label replaces the list only for an empty finite set; an all-except set without
        // values still prints its empty braces.
        if (m_values.isEmpty())
            return m_label;
        return valueListText(false);
    case SOLUTION_ALL_EXCEPT:
        return valueListText(false);
    default:
        return CString("# Illegal meaning-Error 87 #");
    }
}

CString MSolutionSet::toPlainText() const
{
    switch (m_kind) {
    case SOLUTION_ALL_REALS:
        return CString(kAllReals);
    case SOLUTION_FINITE:
        // A solver's "Infinite number of solutions." or "Not solved." is no "none": it reads as itself.
        if (m_values.isEmpty())
            return m_label == kDefaultLabel || m_label == "None" ? CString("NO SOLUTIONS") : m_label;
        return valueListText(true);
    case SOLUTION_ALL_EXCEPT:
        return valueListText(true);
    default:
        return CString("ERROR 33.112");
    }
}

CString MSolutionSet::valuesMarkup(int mode, bool delimited)
{
    if (mode == NotationShorter) {
        // Each form is built by a recursive call, and an unsupported one counts as empty so that
        // the other wins. At equal length TeX is chosen.
        const CString tex = supportsNotation(NotationTeX) ? valuesMarkup(NotationTeX, delimited) : CString();
        const CString ascii =
            supportsNotation(NotationAsciiMath) ? valuesMarkup(NotationAsciiMath, delimited) : CString();
        if (tex.isEmpty())
            return ascii;
        if (ascii.isEmpty())
            return tex;
        return ascii.length() < tex.length() ? ascii : tex;
    }
    if (mode != NotationTeX && mode != NotationAsciiMath)
        return CString();

    const bool ascii = mode == NotationAsciiMath;
    const bool showMultiplicities = m_kind == SOLUTION_FINITE && m_tracksMultiplicities;
    CString text;
    bool allFlat = true;
    for (int i = 0; i < m_values.count(); ++i) {
        Entry& entry = m_values[i];
        // Pieces are put together through joinNotationText rather than plain concatenation, as two
        // pieces of markup may not simply be run together.
        if (i > 0)
            text = joinNotationText(mode, text, CString(","));
        text = joinNotationText(mode, text, entry.value.markup(mode));
        if (showMultiplicities && entry.multiplicity > 1) {
            if (ascii) {
                const CString words = textMarkup(true, multiplicityText("mult. %i", entry.multiplicity));
                text = joinNotationText(mode, text, joinNotationText(mode, CString("\\ "), words));
            } else {
                text = joinNotationText(mode, text, textMarkup(false, multiplicityText(" mult. %i", entry.multiplicity)));
            }
        }
        if (!entry.value.isFlat())
            allFlat = false;
    }
    if (ascii) {
        CString braced = "{" + text + "}";
        return delimited ? "`" + braced + "`" : braced;
    }
    // Fixed braces do while each value is flat; a single value that is not flat calls for \left
    // and \right, which stretch to the content.
    CString braced = allFlat ? "\\{" + text + "\\}" : "\\left\\{" + text + "\\right\\}";
    return delimited ? "\\(" + braced + "\\)" : braced;
}

// Archive form

void MSolutionSet::store(CArchive& ar) const
{
    // Format version, then kind, tracking flag, label, count and the entries, each a value
    // followed by its multiplicity. load reads in this same order, so a change here needs a new
    // version number there.
    ar.writeInt32(2);
    ar.writeInt32(m_kind);
    ar.writeInt32(m_tracksMultiplicities);
    ar.writeString(m_label);
    ar.writeInt32(std::int32_t(m_values.count()));
    for (const Entry& entry : m_values) {
        MExpression::store(ar, entry.value);
        ar.writeInt32(m_tracksMultiplicities ? entry.multiplicity : -1);
    }
}

void MSolutionSet::load(CArchive& ar)
{
    const std::int32_t version = ar.readInt32();
    // Thrown before anything is changed, so the set survives an archive that is too new.
    if (version > 2)
        throwFutureVersionError();
    freeValues();
    m_kind = ar.readInt32();
    if (version >= 2) {
        // The flag must be set before the values are read, because appendValue looks at it to
        // decide whether to keep each multiplicity.
        m_tracksMultiplicities = ar.readInt32() != 0 ? 1 : 0;
        ar.readString(m_label);
    } else {
        m_tracksMultiplicities = 0;
        m_label = kDefaultLabel;
    }
    // Every value takes at least one byte, so a damaged count cannot run past the data.
    const qint64 stored = ar.readInt32();
    // A negative count becomes 0.
    const qint64 values = std::clamp<qint64>(stored, 0, ar.bytesRemaining());
    for (qint64 i = 0; i < values; ++i) {
        MExpression value;
        MExpression::load(ar, value);
        // Version 1 stored no multiplicities. The 1 passed here ends up as -1 anyway, since
        // tracking is off for that version.
        const int multiplicity = version >= 2 ? int(ar.readInt32()) : 1;
        appendValue(value, multiplicity);
    }
}

// Printable slots

MLayoutBox MSolutionSet::layoutValues(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font,
                                      bool measureOnly)
{
    MLayoutBox box;
    for (int i = 0; i < m_values.count(); ++i) {
        Entry& entry = m_values[i];
        MLayoutBox part;
        entry.value.layout(&part, ctx, origin, font, false, false, false, measureOnly, false);
        // part is reused for value, multiplicity and comma, so it has to be joined to box before
        // the next piece overwrites it.
        box.joinHorizontallyInPlace(part);
        if (m_kind == SOLUTION_FINITE && m_tracksMultiplicities && entry.multiplicity > 1) {
            drawTextRun(part, ctx, *font, multiplicityText(" mult. %i", entry.multiplicity).toQString(), origin,
                        measureOnly);
            box.joinHorizontallyInPlace(part);
        }
        if (i + 1 < m_values.count()) {
            drawTextRun(part, ctx, *font, QStringLiteral(", "), origin, measureOnly);
            box.joinHorizontallyInPlace(part);
        }
    }
    if (out)
        *out = box;
    return box;
}

MLayoutBox MSolutionSet::layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly)
{
    // Only measuring can use the cached box; a drawing call has to go through the code below to
    // put anything on the page.
    if (measureOnly && m_sizeCached) {
        if (out)
            *out = m_cachedBox;
        return m_cachedBox;
    }
    MLayoutBox box;
    MLayoutBox part;
    const bool braces = m_kind == SOLUTION_ALL_EXCEPT || (m_kind == SOLUTION_FINITE && !m_values.isEmpty());
    if (m_kind == SOLUTION_ALL_REALS) {
        drawTextRun(box, ctx, *font, QString::fromUtf8(kAllReals), origin, measureOnly);
    } else if (m_kind == SOLUTION_FINITE && m_values.isEmpty()) {
        drawTextRun(box, ctx, *font, m_label.toQString(), origin, measureOnly);
    } else if (braces) {
        if (m_kind == SOLUTION_ALL_EXCEPT) {
            drawTextRun(part, ctx, *font, QString::fromUtf8(kAllExcept), origin, measureOnly);
            box.joinHorizontallyInPlace(part);
        }
        MLayoutBox values;
        // The braces stretch to the height of the values, so these are measured before the opening
        // brace is drawn. The pass must leave origin in place, since the brace starts from there.
        layoutValues(&values, ctx, origin, font, true);
        const QFont symbol = symbolFontCopy(*font, QFont::StyleNormal);
        drawStretchedGlyph(part, ctx, symbol, QStringLiteral("{"), origin, values, false, measureOnly, 18, 0.0);
        box.joinHorizontallyInPlace(part);
        layoutValues(&part, ctx, origin, font, measureOnly);
        box.joinHorizontallyInPlace(part);
        drawStretchedGlyph(part, ctx, symbol, QStringLiteral("}"), origin, values, false, measureOnly, 18, 0.0);
        box.joinHorizontallyInPlace(part);
    }
    // Code that changes the values or kind must zero m_sizeCached; otherwise the old box is kept
    // here and returned.
    if (!m_sizeCached) {
        m_cachedBox = box;
        m_sizeCached = 1;
    }
    if (out)
        *out = m_cachedBox;
    return m_cachedBox;
}

MLayoutBox MSolutionSet::paint(MPaintContext* ctx, int* origin, int measureOnly)
{
    QFont font(*defaultMathFont());
    return layout(nullptr, ctx, origin, &font, measureOnly != 0);
}

bool MSolutionSet::supportsNotation(int notation)
{
    // Without values no value's markup is needed, so no value can rule the notation out.
    if (m_kind == SOLUTION_ALL_REALS || m_values.isEmpty())
        return true;
    if (m_kind != SOLUTION_FINITE && m_kind != SOLUTION_ALL_EXCEPT)
        return false;
    for (Entry& entry : m_values) {
        if (!entry.value.supportsNotation(notation))
            return false;
    }
    return true;
}

CString MSolutionSet::delimitedMarkup(int mode)
{
    switch (m_kind) {
    case SOLUTION_ALL_REALS:
        return escapeHtml(CString(kAllReals));
    case SOLUTION_FINITE:
        if (m_values.isEmpty())
            return escapeHtml(m_label);
        return valuesMarkup(mode, true);
    case SOLUTION_ALL_EXCEPT:
        // The words stay outside the math delimiters as ordinary text; in TeX the exception 2
        // gives: All reals except \(\{2\}\).
        return CString(kAllExcept) + valuesMarkup(mode, true);
    default:
        return CString();
    }
}

CString MSolutionSet::markup(int notation)
{
    // Only a finite set with values has bare markup. The other cases are sentences, which
    // delimitedMarkup supplies, and give an empty string here.
    if (m_kind == SOLUTION_FINITE && !m_values.isEmpty())
        return valuesMarkup(notation, false);
    return CString();
}

QList<MPrintable*> MSolutionSet::childPrintables()
{
    QList<MPrintable*> children;
    for (Entry& entry : m_values)
        children.append(&entry.value);
    return children;
}

int MSolutionSet::maxDecimalPlaces()
{
    int most = 0;
    for (Entry& entry : m_values)
        most = std::max(most, entry.value.maxDecimalPlaces());
    return most;
}
