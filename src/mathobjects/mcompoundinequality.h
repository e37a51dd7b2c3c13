#pragma once

#include "cobject.h"
#include "cstring.h"
#include "mbinaryrelation.h"
#include "mlayoutbox.h"
#include "mprintable.h"

#include <QFont>
#include <QList>

#include <cstdint>

class CArchive;
class MExpression;
class MPaintContext;

// How the two conditions of a compound inequality are joined; 0 marks an invalid object.
enum MCompoundConnective : int {
    CONNECTIVE_NONE = 0,
    CONNECTIVE_AND = 55,
    CONNECTIVE_OR = 56,
};

// Two inequalities joined by "and" or "or". A conjunction of two inequalities pointing the same
// way and sharing the middle expression is shown chained (a < x < b).
class MCompoundInequality : public CObject, public MPrintable
{
    VELTO_DECLARE_SERIAL(MCompoundInequality)

public:
    // 1 < 1 and 1 > 1: what the factory makes before loading.
    MCompoundInequality();
    MCompoundInequality(const MCompoundInequality& other);
    // a relation1 b and b relation2 c; codes outside the five signs become RELATION_INVALID.
    MCompoundInequality(const MExpression& a, int relation1, const MExpression& b, int relation2,
                        const MExpression& c);
    // A connective other than "and" or "or" is stored as CONNECTIVE_NONE.
    MCompoundInequality(const MInequality& first, int connective, const MInequality& second);
    // "x < 1 or x > 3", "x > 0 and x < 5" or the chained "1 < x <= 5". Blanks are expected around
    // the connective word, written in lower case, upper case or capitalised. Text that cannot be
    // read leaves the connective CONNECTIVE_NONE.
    explicit MCompoundInequality(const CString& text);
    ~MCompoundInequality() override;
    MCompoundInequality& operator=(const MCompoundInequality& other);

    static CObject* createObject();

    MInequality& first() { return m_first; }
    const MInequality& first() const { return m_first; }
    MInequality& second() { return m_second; }
    const MInequality& second() const { return m_second; }
    int connective() const { return m_connective; }

    // Connective "and" or "or" and all four sides legal; the relation codes are not checked.
    bool isValid() const;
    // "and", both the same direction, and the first's right side equivalent to the second's left.
    bool isChained() const;

    // The same two conditions in either order; the connectives are not compared.
    bool isEqual(const MCompoundInequality& other) const;
    // Consistent with isEqual: the same whatever the order of the conditions and the connective.
    std::uint32_t hashCode() const;
    // "and": both conditions hold; "or": either does; false without a connective.
    bool isSatisfiedBy(const MExpression& value, const MExpression& variable) const;

    bool isFlat() const;
    bool containsKindOrVariable(int code) const;
    bool isMalformed() const;
    // The larger of the two conditions' values; false when either fails.
    bool largestMagnitude(double* out) const;
    void clearCachedSizes();

    // Texts
    CString toPlainText();
    // The plain text in square brackets.
    CString toLinearText();

    // Drawing in the font; an object without a connective draws nothing.
    MLayoutBox layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly);

    // CObject
    void serialize(CArchive& ar) override;
    void selfTest() override {}

    // Printable slots
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override;
    bool supportsNotation(int notation) override;
    CString markup(int notation) override;
    QList<MPrintable*> childPrintables() override;

private:
    MInequality m_first;
    MInequality m_second;
    std::int32_t m_connective = CONNECTIVE_AND;
};
