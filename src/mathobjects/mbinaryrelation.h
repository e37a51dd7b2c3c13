#pragma once

#include "cstring.h"
#include "mexpression.h"
#include "mlayoutbox.h"

#include <QFont>
#include <QString>
#include "mprintable.h"
#include "msolutionset.h"

#include <QList>

#include <cstdint>

class CArchive;
class MPaintContext;

// Relation signs of inequalities (also used by graphs, number-line intervals and generators).
enum MRelationCode : int {
    RELATION_LESS = 40,
    RELATION_GREATER = 50,
    RELATION_LESS_EQUAL = 60,
    RELATION_GREATER_EQUAL = 70,
    RELATION_INVALID = 80,
    RELATION_NOT_EQUAL = 100,
};

// Plain text of a relation sign: "<", ">", "<=", ">=", "<>"; "?" for any other code.
const char* relationPlainText(int code);

// Two expressions joined by a relation. Plain values: copied by value, archived by their owner.
class MBinaryRelation : public MPrintable
{
public:
    MBinaryRelation();
    MBinaryRelation(const MBinaryRelation& other);
    MBinaryRelation(const MExpression& left, const MExpression& right);
    ~MBinaryRelation() override;
    MBinaryRelation& operator=(const MBinaryRelation& other);

    MExpression& left() { return m_left; }
    const MExpression& left() const { return m_left; }
    MExpression& right() { return m_right; }
    const MExpression& right() const { return m_right; }

    // Simplifies the left side, then the right one.
    void simplify(int mode, const MSimplifyOptions* options = nullptr);
    // Of the sum left + right.
    int variableCount(bool excludeE, bool excludePi) const;
    void collectVariableLetters(int* count, char* letters, bool excludeE, bool excludePi) const;
    // The larger of the two sides' values; false when either side fails.
    bool largestMagnitude(double* out) const;
    bool containsKindOrVariable(int code) const;
    bool isMalformed() const;
    bool isFlat() const;
    void clearCachedSizes();

    // Solving (the relation solvers)
    bool solve(MSolutionSet* out, MSolveDomain* domain, bool excludeUndefined);
    bool findExtraneousSolutions(const MSolutionSet& candidates, MSolutionSet* out);

    // Printable slots
    bool supportsNotation(int notation) override;
    QList<MPrintable*> childPrintables() override;
    int maxDecimalPlaces() override;

protected:
    // Left side, " sign ", right side: the sign in the symbol font made from font. Nothing is
    // cached here; the sides keep their own boxes.
    MLayoutBox layoutWithSign(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly,
                              const QString& sign);

    MExpression m_left;
    MExpression m_right;
};

// left = right.
class MEquation : public MBinaryRelation
{
public:
    // 0 = 0.
    MEquation();
    MEquation(const MEquation& other);
    MEquation(const MExpression& left, const MExpression& right);
    // Splits at the single top-level "=" (outside brackets and quotes); anything else gives 0 = 0.
    explicit MEquation(const char* text);
    ~MEquation() override;
    MEquation& operator=(const MEquation& other) = default;

    // Both sides the constant 0.
    void makeZero();

    bool isEqual(const MEquation& other) const;
    virtual std::uint32_t hashCode() const;

    virtual CString toLinearText() const;
    virtual CString toPlainText();

    virtual void store(CArchive& ar) const;
    virtual void load(CArchive& ar);

    // Solving (the relation solvers)
    bool solve(MSolutionSet* out, MSolveDomain* domain, bool excludeUndefined);
    // Rewrites the equation as variable^k = expression.
    bool solveForVariable(char variable, MEquation* out, int simplifyMode);

    // Drawing: left = right in the font; paint uses the thread's default math font.
    virtual MLayoutBox layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly);

    // Printable slots
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override;
    CString markup(int notation) override;
};

// An equation shown as left ≈ right.
class MApproximation : public MEquation
{
public:
    MApproximation();
    MApproximation(const MApproximation& other);
    MApproximation(const MExpression& left, const MExpression& right);
    // Parses "left ~= right" (or "=~"); without such a sign after the first character, 0 = 0.
    explicit MApproximation(const char* text);
    ~MApproximation() override;
    MApproximation& operator=(const MApproximation& other) = default;

    std::uint32_t hashCode() const override;

    CString toLinearText() const override;
    CString toPlainText() override;

    void store(CArchive& ar) const override;
    void load(CArchive& ar) override;

    MLayoutBox layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly) override;

    // Printable slots
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override;
    CString markup(int notation) override;
};

// left, a relation sign, right.
class MInequality : public MBinaryRelation
{
public:
    // 0 ≤ 0.
    MInequality();
    MInequality(const MInequality& other);
    // A relation other than the five signs is stored as RELATION_INVALID.
    MInequality(const MExpression& left, int relation, const MExpression& right);
    // Splits at the first "<" or ">" after the first character ("<=", ">=", "<>" recognised).
    explicit MInequality(const char* text);
    ~MInequality() override;
    MInequality& operator=(const MInequality& other);

    // Both sides the constant 0, relation ≤.
    void makeDefault();

    int relation() const { return m_relation; }
    // Accepts only <, >, ≤ and ≥.
    void setRelation(int code);
    bool isValid() const;
    bool isLess() const;
    bool isGreater() const;
    bool includesEquality() const;
    // 1 for the less kind, 0 for the greater kind; false (out untouched) for other codes.
    bool direction(int* out) const;
    bool sameDirection(const MInequality& other) const;
    // < ↔ >, ≤ ↔ ≥; the sides stay.
    void reverseRelation();
    // Exchanges the sides and reverses the relation.
    void swapSides();
    void sidesToMixedNumbers();
    bool isSatisfiedBy(const MExpression& value, const MExpression& variable) const;
    // Rewrites a linear one-variable inequality as variable, sign, value (the relation solvers).
    bool isolateVariable(MInequality* out);

    bool isEqual(const MInequality& other) const;
    std::uint32_t hashCode() const;

    CString toLinearText() const;
    CString toPlainText();

    void store(CArchive& ar) const;
    void load(CArchive& ar);

    // Drawing: left, the relation sign ("?" for other codes), right in the font.
    MLayoutBox layout(MLayoutBox* out, MPaintContext* ctx, int* origin, QFont* font, bool measureOnly);

    // Printable slots
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override;
    bool supportsNotation(int notation) override;
    CString markup(int notation) override;

private:
    std::int32_t m_relation = RELATION_LESS_EQUAL;
};
