#pragma once

#include "cstring.h"
#include "mlayoutbox.h"
#include "mnumber.h"
#include "mprintable.h"
#include "mvariablelist.h"

#include <QList>

#include <cstdint>
#include <QMetaType>

class CArchive;
class MExpression;
class MPaintContext;
class QFont;
struct MSimplifyOptions;

// A monomial: an exact coefficient times a product of variable powers, such as 3, -2x²y or ½πr².
// Every leaf of an expression tree is a term.
//
// The state records whether the term is in normal form: the coefficient demoted and reduced, no
// factor i (without subscript) with a positive exponent (those are folded into the coefficient),
// and the variable list normalised. Operations that may break normal form set NeedsNormalizing;
// operations that rely on it normalise first. The letter e (without subscript) is Euler's number
// and the special code π is pi.
class MTerm : public MPrintable
{
public:
    enum State : std::int32_t {
        Normalized = 40,
        NeedsNormalizing = 45,
    };
    // The mode in which terms are usually normalised (subscripts simplified to their shortest form).
    static constexpr int standardMode = 604;

    // The constant 0.
    constexpr MTerm() : m_coefficient(0, false) {}
    // The integer constant n.
    explicit constexpr MTerm(int n) : m_coefficient(n, false) {}
    // The constant number; normalised only when it is an integer.
    explicit MTerm(const MNumber& coefficient);
    // The number times one factor.
    MTerm(const MNumber& coefficient, const MVariablePower& factor);
    // 1 times the factor, to be normalised.
    explicit MTerm(const MVariablePower& factor);
    // 1 times letter^exponent. A code that is not an ASCII letter, or 'i', gives the constant 0.
    MTerm(char letter, int exponent);
    // coefficient times specialCode^exponent for a special code 1 to 31; any other code gives the
    // constant 0.
    MTerm(int specialCode, int exponent, int coefficient);
    // The greatest common factor of a and b, never negative: 6x²y and 4xy³ give 2xy.
    MTerm(const MTerm& a, const MTerm& b);

    MTerm(const MTerm& other);
    // The other's variable list is taken over and left empty.
    MTerm(MTerm&& other) noexcept;
    ~MTerm() override;

    MTerm& operator=(const MTerm& other)
    {
        if (&other != this)
            copyFrom(other);
        return *this;
    }
    MTerm& operator=(MTerm&& other) noexcept
    {
        assign(other);
        return *this;
    }

    static const MTerm zero;
    static const MTerm one;
    static const MTerm minusOne;
    // The letter e.
    static const MTerm constantE;
    static const MTerm imaginaryUnit;

    // Deep copy of every field, cached box included.
    void copyFrom(const MTerm& other);
    // Copies the coefficient, state and cached box and takes over the other's variable list,
    // leaving it empty. Nothing happens when other is this term.
    void assign(MTerm& other);

    // Archive form: the coefficient, the variable list, then the state as int32. The cached box is
    // not stored.
    void store(CArchive& ar) const;
    void load(CArchive& ar);

    // Fields
    const MNumber& coefficient() const { return m_coefficient; }
    void coefficient(MNumber* out) const { *out = m_coefficient; }
    const MVariableList& variables() const { return m_variables; }
    int state() const { return m_state; }
    bool isNormalized() const { return m_state == Normalized; }
    // This term, or a normalised copy in scratch when it is not normalised.
    const MTerm& normalizedView(MTerm& scratch) const;
    bool hasCachedSize() const { return m_sizeCached != 0; }
    const MLayoutBox& cachedSize() const { return m_sizeBox; }

    // Comparison (terms that are not normalised are compared through normalised copies)
    // Equal coefficients (integers exactly, other numbers within 4 ulps) and equal variable lists
    // in any order.
    bool equals(const MTerm& other) const;
    bool notEquals(const MTerm& other) const { return !equals(other); }
    // Equal variable lists, and both coefficients real or both imaginary.
    bool isLikeTerm(const MTerm& other) const;
    // This term divided by the divisor is again a term: the divisor's variables cancel and its
    // coefficient divides out (any non-zero decimal divides). Never for a zero divisor.
    bool isDivisibleBy(const MTerm& divisor) const;
    // Every variable of the other term cancels against this term's variables.
    bool containsVariablesOf(const MTerm& other) const;

    // Calculation
    // Brings the term into normal form; nothing when it is already normalised.
    void normalize(int mode = standardMode);
    // this *= other, normalised; a zero factor gives the constant 0.
    void multiplyBy(const MTerm& other);
    static MTerm product(const MTerm& a, const MTerm& b);
    // Adds the other's coefficient into this term, both normalised first; callers add only like
    // terms. False, and the value unchanged, when a real and an imaginary number (neither zero)
    // would have to be added.
    bool addLikeTerm(const MTerm& other);
    // Negates the coefficient; false when it is illegal or its negation leaves the int range (the
    // coefficient then becomes illegal).
    bool negate();
    // Divides this term and the other (a numerator and a denominator) by their common factor: the
    // coefficients become the smallest integers of the same ratio, shared variable powers go.
    void cancelCommon(MTerm& other);
    // out = this / divisor when isDivisibleBy holds; otherwise false and out untouched.
    bool divideIfExact(const MTerm& divisor, MTerm* out) const;
    // out = this / divisor when the divisor's variables all cancel (the coefficient may then be a
    // fraction); otherwise, or for a zero divisor, false and out untouched.
    bool divideIfVariablesCancel(const MTerm& divisor, MTerm* out) const;

    // Setters
    void setCoefficient(const MNumber& number);
    // The coefficient becomes 1, keeping its imaginary flag.
    void makeCoefficientUnit();
    // Drops the imaginary flag and every variable.
    void keepRealCoefficient();
    // The variable list's setExponent (0 removes the factor); the state is not touched.
    bool setExponent(const MVariablePower& factor);
    bool setExponent(char code, int exponent);
    // Writes the state alone (Normalized when flag is set); true when some factor has a subscript.
    bool markNormalized(bool flag);
    void clearCachedSize() { m_sizeCached = 0; }

    // Queries
    int variableCount(bool excludeE, bool excludePi) const;
    // No variables besides π and e when those are excluded.
    bool isConstant(bool excludePi, bool excludeE) const;
    bool hasVariables(bool countImaginary) const;
    // The imaginary flag of the normalised coefficient.
    bool isImaginary() const;
    // The coefficient after normalisation (a factor i folded in), the term left as it is.
    MNumber normalizedCoefficient() const;
    // No variables and the coefficient is the real integer n.
    bool equalsInteger(int n) const;
    // No variables, real, integer kind.
    bool isRealInteger() const;
    // As isRealInteger, with the value stored into out.
    bool integerValue(int* out) const;
    // After normalisation: a real coefficient ≥ 0 and every exponent even.
    bool isNonNegative() const;
    // Real (after normalisation); unless realOnly, also no positive power of π or e.
    bool hasNoPiOrE(bool realOnly) const;
    // The exponent of the letter or special code without subscript; 0 when absent.
    int exponentOfVariable(char code) const;
    int exponentSum(bool excludeE) const;
    // The code of the first factor with the largest positive exponent; 0 when there is none.
    char highestPowerCode(bool excludeE) const;
    // A copy of that factor into out; false (out untouched) when there is none.
    bool highestPowerFactor(MVariablePower* out, bool excludeE) const;
    // The larger of |coefficient| and the largest positive exponent.
    void largestMagnitude(double* out) const;
    // A factor with the code and no subscript.
    bool hasPlainVariable(char code) const;
    // Normalises the list and writes its codes, NUL-terminated, into out (room for
    // variableCount(false, false) + 1 characters).
    void letters(int* count, char* out);
    // A new array of the normalised factors, exponents set to 1 unless kept; the caller deletes it
    // with delete[]. Null and count 0 without variables.
    MVariablePower* variableFactors(int* count, bool keepExponents) const;
    // The term with coefficient 1, optionally without e and π.
    MTerm variablePart(bool dropE, bool dropPi) const;
    // The coefficient with the positive powers of π and e (each unless dropped); nothing else.
    MTerm constantPart(bool dropPi, bool dropE) const;
    // Every exponent 1 and every subscript on the line.
    bool isFlat() const;
    // Some subscript holds a node of kind k or the variable letter k.
    bool subscriptsContain(int k) const;
    // Number of variables, plus 1 when the coefficient is not 1; at least 1.
    int displayFactorCount() const;
    std::uint32_t hashValue() const;
    // coefficient · e^(exponent of e) · π^(exponent of π) · value^(exponent of the variable).
    // False for an imaginary term, an illegal coefficient, a result that is not finite, or a
    // variable other than the named one (any variable when variable is 0) besides e and π.
    bool approximate(double* out, char variable, double value) const;

    // Subscript queries built on the expression queries (filled in by the expression code)
    // Some expression subscript holds a summation, limit or integral.
    bool subscriptsHaveBigOperators() const;

    // Text and drawing (filled in by the term text and typesetting code)
    // Reads a term, such as 3x or theta_2, into the term; the text constructor makes a rejected
    // text the constant 0.
    explicit MTerm(const char* text);
    bool readText(const char* text);
    static bool readSpecialName(const char* text, MVariablePower* factor, int* length);
    static bool readSubscript(const CString& text, int& position, MVariablePower& factor);
    // One-line text: "-x", "-1", "2.5x", "PI*rr".
    CString linearText() const;
    // Plain text for messages: the coefficient (nothing for 1 and "-" for -1 before variables),
    // then the variables.
    CString toPlainText() const;
    // TeX (0) or AsciiMath (1); omitSign drops a leading minus, omitOne the digit of ±1.
    CString markupText(int notation, bool omitSign, bool omitOne) const;
    MLayoutBox paintTerm(MLayoutBox& out, MPaintContext* ctx, int* origin, QFont* font, bool omitSign,
                         bool omitOne, bool measureOnly);
    int maxDigitCount() const;
    int maxDecimalPlaces() const;

    // Powers, roots and rewrites (filled in with the term rewrites)
    int extractPower(MTerm base);
    void toPowerExpression(MExpression* out, const MExpression& exponent) const;
    // The term under an n-th root as outside · root(n, inside). A non-real coefficient, or a
    // non-real factor beside the term in the radicand, keeps the sign inside, and under an odd
    // root the odd powers of letters as well.
    void splitRoot(int n, MExpression* outside, MExpression* inside, const MSimplifyOptions* options,
                   bool besideNonReal = false) const;
    void rootComplement(MExpression* out, int n) const;
    bool variablesRootOf(int n, MTerm* out) const;
    bool hasPowerFactor(int n) const;
    bool exponentRelativeTo(const MTerm& base, MExpression* out) const;
    void primeFactorization(MExpression* out, bool exponentForm) const;
    void substitute(MExpression* out, char letter, const MExpression& replacement, bool omitUnitFactor) const;
    void derivativeByPowerRule(char code, int mode);
    bool splitOffExponent(MExpression* out);
    // out = this term to the integer power n; returns out. 0 to a negative power is illegal, as is
    // a coefficient or exponent that leaves its range.
    MTerm* power(MTerm* out, int n) const;

    // Printable slots
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override;
    bool supportsNotation(int notation) override;
    CString markup(int notation) override;
    QList<MPrintable*> childPrintables() override;

private:
    struct ConstantTag {};
    constexpr MTerm(ConstantTag, int n, bool imaginary) : m_coefficient(n, imaginary) {}

    // Writes the state and drops the cached box.
    void setState(std::int32_t state)
    {
        m_state = state;
        m_sizeCached = 0;
    }
    // Common ratio and common variables cancelled in copies of this term and the divisor.
    void cancelledCopies(const MTerm& divisor, MTerm& dividend, MTerm& rest) const;
    // out = this / divisor with the divisor's variables cancelled from this term's.
    void divideInto(const MTerm& divisor, MTerm* out) const;

    MNumber m_coefficient;
    MVariableList m_variables;
    std::int32_t m_state = Normalized;
    std::int32_t m_sizeCached = 0;
    MLayoutBox m_sizeBox;
};

Q_DECLARE_METATYPE(MTerm)
