#pragma once

#include "cstring.h"
#include "mexpression.h"
#include "mlayoutbox.h"

#include <QFont>
#include "mprintable.h"

#include <QList>

#include <cstdint>

class CArchive;
class MPaintContext;
class QFont;

// Kinds of solution set.
enum MSolutionSetKind : int {
    SOLUTION_FINITE = -3,        // the listed values are the members
    SOLUTION_ALL_EXCEPT = -2,    // all real numbers except the listed values
    SOLUTION_ALL_REALS = -1,     // all real numbers; nothing is listed
};

// A numeric range that bounds the solutions of periodic equations; graphs and charts use it as a
// plain range too.
class MSolveDomain
{
public:
    MSolveDomain(double low = 0.0, bool lowIncluded = false, double high = 0.0, bool highIncluded = false);

    // Note the argument order, which differs from the constructor's.
    void set(double low, double high, bool lowIncluded, bool highIncluded);
    // Strict at the ends: a value a hair below low is outside even when nearly equal to it.
    bool contains(double x) const;

    double low = 0.0;
    std::int32_t lowIncluded = 0;
    double high = 0.0;
    std::int32_t highIncluded = 0;
};

// The tolerant range test: an end that is included also accepts values nearly equal to it.
bool inDomainRange(double x, double low, bool lowIncluded, double high, bool highIncluded);

// The answer of a solver: a finite set of real values (each with an optional multiplicity), all
// real numbers, or all real numbers except the listed values.
class MSolutionSet : public MPrintable
{
public:
    MSolutionSet();
    MSolutionSet(const MSolutionSet& other);
    ~MSolutionSet() override;
    MSolutionSet& operator=(const MSolutionSet& other);

    // Values
    int count() const;
    int kind() const { return m_kind; }
    // Finite and without values.
    bool isEmpty() const;
    bool tracksMultiplicities() const { return m_tracksMultiplicities != 0; }
    // The text shown for an empty finite set; written directly by its users.
    CString& label() { return m_label; }
    const CString& label() const { return m_label; }

    // Copies the index-th value and leaves the cursor on it.
    bool valueAt(int index, MExpression* out);
    // The cursor stops at the first equivalent value; false (no cursor) when there is none.
    bool find(const MExpression& value);
    // Deletes the value at the cursor; the cursor moves on to the next value.
    bool removeCurrent();
    // Appends a copy without looking for equal values: 2 when it became the first value, else 1.
    int appendValue(const MExpression& value, int multiplicity);
    // Set-aware insertion; see the body for the results.
    int addValue(const MExpression& value, int multiplicity);
    // No values, finite kind; label and flag stay.
    void clear();
    void freeValues();
    // −3, −2 or −1 (−1 also frees the values); other codes are refused.
    bool setKind(int kind);
    // Only an empty finite set accepts it.
    bool setTracksMultiplicities(bool track);

    void valuesToMixedNumbers();
    bool approximateValues();
    void removeImaginaryValues();

    bool containsKindOrVariable(int code) const;
    bool isMalformed() const;
    bool largestMagnitude(double* out) const;
    // Drops the values' cached layouts; the set's own cached box stays valid.
    void clearCachedSizes();

    // Set operations; the operands stay unchanged.
    MSolutionSet setUnion(const MSolutionSet& other) const;
    MSolutionSet setDifference(const MSolutionSet& other) const;
    static MSolutionSet setIntersection(const MSolutionSet& a, const MSolutionSet& b);
    void unite(const MSolutionSet& other);
    void subtract(const MSolutionSet& other);

    // Restriction to a range (used by the periodic solvers).
    bool restrictToDomain(double low, bool lowIncluded, double high, bool highIncluded);
    bool restrictedTo(double low, bool lowIncluded, double high, bool highIncluded, MSolutionSet* out) const;

    // Equality ignores order and labels; hashing wraps around at 32 bits.
    bool isEqual(const MSolutionSet& other) const;
    std::uint32_t hashCode() const;

    // Text
    CString toLinearText() const;
    CString toPlainText() const;
    // Mode 0 TeX, 1 AsciiMath, 2 the shorter of the two.
    CString valuesMarkup(int mode, bool delimited);

    // Archive form
    void store(CArchive& ar) const;
    void load(CArchive& ar);

    // Printable slots
    // Drawing in the font: braces around the values (with multiplicities), or the texts of the
    // other kinds; the box is cached. paint uses the thread's default math font.
    MLayoutBox layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly);
    // The values separated by ", ", each with its shown multiplicity.
    MLayoutBox layoutValues(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly);
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override;
    bool supportsNotation(int notation) override;
    CString delimitedMarkup(int mode) override;
    CString markup(int notation) override;
    QList<MPrintable*> childPrintables() override;
    int maxDecimalPlaces() override;

private:
    struct Entry
    {
        MExpression value;
        std::int32_t multiplicity = -1;
    };

    // Deep copy of the other set's list (appended to this one's).
    void copyValues(const MSolutionSet& other);
    // Index of the first value equivalent to v, −1 when none.
    int indexOf(const MExpression& v) const;
    // Whether v is a member of the set (not merely listed).
    bool containsValue(const MExpression& v) const;
    // The braced list of values (with "All reals except" for that kind), in plain or linear text.
    CString valueListText(bool plain) const;

    QList<Entry> m_values;
    int m_cursor = -1;   // index of the node last visited, −1 for none
    std::int32_t m_sizeCached = 0;
    MLayoutBox m_cachedBox;
    std::int32_t m_kind = SOLUTION_FINITE;
    std::int32_t m_tracksMultiplicities = 0;
    CString m_label;
};

// The instances of value (a constant, or a family c + p·k in one integer letter k) that lie in the
// range, into out.
bool valueInstancesInRange(MExpression value, double low, bool lowIncluded, double high, bool highIncluded,
                           MSolutionSet* out);
