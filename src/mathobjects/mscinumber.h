#pragma once

#include "cobject.h"

#include <cstdint>

class CArchive;
class MExpression;
class MMathObject;

// A number in scientific notation, mantissa x 10^exponent. Normalised means 1 <= |mantissa| <= 10
// (a mantissa of exactly 10 counts as normalised). Not printable: it is shown through the
// expression or the decimal text it makes.
class MSciNumber : public CObject
{
    VELTO_DECLARE_SERIAL(MSciNumber)

public:
    // 0.0 x 10^0.
    MSciNumber() = default;
    MSciNumber(double mantissa, int exponent) : m_mantissa(mantissa), m_exponent(exponent) {}
    MSciNumber(const MSciNumber& other) = default;
    MSciNumber& operator=(const MSciNumber& other) = default;
    ~MSciNumber() override = default;

    double mantissa() const { return m_mantissa; }
    int exponent() const { return m_exponent; }
    void setMantissa(double mantissa) { m_mantissa = mantissa; }
    void setExponent(int exponent) { m_exponent = exponent; }

    // Brings the mantissa into 1 ... 10 by moving powers of ten into the exponent and returns
    // |mantissa|. A mantissa of 0, infinity or NaN cannot be normalised and is left as it is.
    double normalize();

    // New numbers, normalised with the mantissa rounded to three decimals; this one is unchanged.
    MSciNumber multiply(const MSciNumber& other) const;
    MSciNumber divide(const MSciNumber& other) const;
    MSciNumber power(int n) const;

    // A random number with a mantissa of one to three significant digits and an exponent in
    // -maxExponent ... maxExponent. With chance percentNotNormalised % the mantissa is moved out of
    // the normal range; returns whether it was.
    static bool random(MSciNumber* out, int percentNotNormalised, int maxExponent);

    // Turns a right answer into a typical wrong one, in place: usually a wrong exponent, otherwise
    // a mantissa ten times too big or too small.
    void perturb();

    // A key that two numbers share when they show the same four-decimal mantissa and exponent.
    std::int32_t identityKey() const;

    // mantissa x 10^exponent as an unsimplified product drawn with the times cross.
    MExpression toExpression() const;
    // The value in decimal notation as a plain-text math object ("0.0000345", "70000"): at least
    // 3 - exponent places, more where the mantissa has more digits ("4.56" of 0.0456 x 10^2), then
    // trailing zeros and a trailing point dropped.
    MMathObject toDecimalText() const;

    // CObject
    void serialize(CArchive& ar) override;

private:
    double m_mantissa = 0.0;
    std::int32_t m_exponent = 0;
};
