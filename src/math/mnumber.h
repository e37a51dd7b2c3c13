#pragma once

#include "cstring.h"
#include "mlayoutbox.h"
#include "mprintable.h"

#include <cstdint>
#include <QMetaType>

class CArchive;
class MPaintContext;
class QFont;

// An exact number as a teacher writes it: a decimal, a fraction, an integer or a mixed number,
// optionally a multiple of the imaginary unit. Fractions and integers calculate exactly; a decimal
// operand makes the result a decimal. Division by zero and a zero denominator give the illegal kind,
// which every operation passes on.
//
// Numerators, denominators and integers are 32-bit. Exact results are worked out in wider integers
// and reduced first; a result that still does not fit becomes illegal.
class MNumber : public MPrintable
{
public:
    enum Kind : int {
        Decimal = 1,
        Fraction = 2,
        Integer = 3,
        Mixed = 4,   // stored as an improper fraction, shown with a whole part
        Illegal = -99,
    };

    // The integer 1, real.
    constexpr MNumber() = default;
    // The integer n.
    constexpr MNumber(int n, bool imaginary) : m_integer(n), m_imaginary(imaginary ? 1 : 0) {}
    explicit constexpr MNumber(int n) : m_integer(n) {}
    // The fraction as given (neither reduced nor demoted): a mixed number when mixed is set and
    // |denominator| < |numerator|; illegal for a zero denominator.
    MNumber(int numerator, int denominator, bool mixed, bool imaginary);
    // The decimal x, demoted to an integer when it is whole (and fits an int).
    MNumber(double x, bool imaginary);
    explicit MNumber(double x) : MNumber(x, false) {}
    // A fraction takes all four arguments and the imaginary flag is a bool: MNumber(6, 4) would
    // otherwise quietly build the imaginary integer 6.
    MNumber(int, int) = delete;

    MNumber(const MNumber& other) = default;
    MNumber& operator=(const MNumber& other) = default;
    ~MNumber() override = default;

    // Decimals are written with 12 significant digits: a larger whole number would print rounded.
    static constexpr double maxExactlyWrittenInteger = 999999999999.0;

    static const MNumber zero;
    static const MNumber one;
    static const MNumber minusOne;
    static const MNumber imaginaryUnit;

    // Setters
    void assign(const MNumber& other) { *this = other; }
    // The real integer n.
    void setInteger(int n);
    void setImaginary() { m_imaginary = 1; }
    void clearImaginary() { m_imaginary = 0; }

    // Inspection
    int kind() const { return m_kind; }
    bool isImaginary() const { return m_imaginary != 0; }
    bool isReal() const { return m_imaginary == 0; }
    bool isZero() const;
    // Never for an imaginary or illegal number.
    bool isNegative() const;
    // A real integer equal to n.
    bool isInteger(int n) const;
    // A real integer or decimal that is written 1 or -1, the digit a coefficient leaves out.
    bool isWrittenOne() const;
    bool isImaginaryUnit() const;
    bool isMinusImaginaryUnit() const;
    // Both imaginary or both real.
    bool sameImaginary(const MNumber& other) const;

    // Conversions (the imaginary flag plays no part)
    // 1.0 for an illegal number.
    double toDouble() const;
    // Truncated toward zero and clamped to the int range; 1 for an illegal number.
    int intValue() const;
    // Reduces the number; true and the integer in out when it is then a real integer.
    bool getInteger(int* out);
    // As real numbers: a fraction's or mixed number's parts; an integer or a decimal is its own
    // numerator over 1; an illegal number gives illegal parts.
    MNumber numerator() const;
    MNumber denominator() const;

    // Comparison
    // Integers compare exactly (with their imaginary flags); other numbers with different flags
    // differ, else their values are compared within 4 ulps. An illegal number equals nothing.
    bool equals(const MNumber& other) const;
    bool notEquals(const MNumber& other) const { return !equals(other); }
    // Orderings compare the values only.
    bool lessThan(const MNumber& other) const;
    bool greaterThan(const MNumber& other) const;
    bool greaterOrEqual(const MNumber& other) const;
    std::uint32_t hashValue() const;

    // Arithmetic; every result is demoted and reduced.
    MNumber multiply(const MNumber& other) const;
    void multiplyBy(const MNumber& other) { *this = multiply(other); }
    MNumber divide(const MNumber& other) const;
    // Adding a real and an imaginary number, neither of them zero, is refused: false and the
    // result (or this) untouched.
    bool add(const MNumber& other, MNumber& result) const;
    bool addTo(const MNumber& other);
    bool subtract(const MNumber& other, MNumber& result) const;
    MNumber negated() const;
    // In place, without reducing. False for an illegal number, which stays unchanged, and for a
    // number whose negation leaves the int range, which becomes illegal.
    bool negate();
    // A whole decimal becomes an integer, a mixed number below 1 a fraction, a fraction that
    // divides evenly an integer; the integer 0 becomes real.
    void demote();
    // Demotes; then a fraction or mixed number gets a positive denominator and lowest terms.
    void reduce();

    // Roots
    // Whether the n-th root of the number can be simplified.
    bool hasPowerFactor(int n) const;
    // The n-th root as outside times the n-th root of inside.
    void splitRoot(int n, MNumber& outside, MNumber& inside) const;
    // Turns this and other into the smallest whole numbers with the same ratio where it can.
    void reduceRatio(MNumber& other);
    // The next pair of integers (this, b) with the same product: real positive values of this
    // first, then negative, then imaginary ones; false when the pairs are exhausted.
    bool nextFactorPair(MNumber& b);

    // Text
    // |value| with "%.12g", without trailing zeros or point; no sign. Below 10^-4 the digits are
    // written out in full (0.000054478), never in exponent form.
    CString decimalText() const;
    // The one-line form of the plain and linear writers: "3/4", "3 1/2", "-2.5", "2i", "-i".
    CString plainText() const;
    // TeX (notation 0) or AsciiMath (1). omitSign drops the minus of a negative number; omitOne
    // drops the digit of 1 and -1, so that a coefficient ±1 shows no digit.
    CString markupText(int notation, bool omitSign, bool omitOne) const;
    // Digits shown, for rejecting questions with too-long numbers.
    int digitCount() const;
    int decimalPlaces() const;

    // Archive form: code (kind + 1000), version, imaginary flag, payload by kind.
    void store(CArchive& ar) const;
    void load(CArchive& ar);

    // Printable
    // Measures or draws the number in font; omitSign and omitOne as for markupText.
    MLayoutBox paintNumber(MLayoutBox& out, MPaintContext* ctx, int* origin, const QFont& font, bool omitSign,
                           bool omitOne, bool measureOnly) const;
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override;
    bool supportsNotation(int notation) override;
    CString markup(int notation) override;

private:
    void makeIllegal() { m_kind = Illegal; }
    void setExactFraction(__int128 numerator, __int128 denominator, int kind);
    void setExactInteger(__int128 n);
    bool isFractionKind() const { return m_kind == Fraction || m_kind == Mixed; }
    // This number as an exact ratio; false for a decimal or an illegal number.
    bool exactParts(__int128& numerator, __int128& denominator) const;

    std::int32_t m_kind = Integer;
    double m_value = 1.0;
    std::int32_t m_numerator = 1;
    std::int32_t m_denominator = 1;
    std::int32_t m_integer = 1;
    std::int32_t m_imaginary = 0;
};

// Digits in the decimal text of n, not counting a minus sign.
int intDigitCount(int n);

Q_DECLARE_METATYPE(MNumber)
