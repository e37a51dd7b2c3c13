#include "mscinumber.h"

#include "carchive.h"
#include "cstring.h"
#include "mexception.h"
#include "mexpression.h"
#include "mmathobject.h"
#include "mnumber.h"
#include "numberfunctions.h"
#include "randomfunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

VELTO_IMPLEMENT_SERIAL(MSciNumber, "CObject", 1)

namespace {

constexpr std::int32_t scinumberArchiveVersion = 1;

// 10^e is 0 below 10^-323, so no decimal text needs more places than this.
constexpr std::int64_t maxDecimalPlaces = 340;

// Half away from zero to three decimals, on the magnitude so that negative mantissas round like
// positive ones.
double roundedToThreeDecimals(double m)
{
    const double magnitude = std::trunc(std::fabs(m) * 1000.0 + 0.5) / 1000.0;
    return m < 0 ? -magnitude : magnitude;
}

// Places after the point that the mantissa needs, as its 12 significant digits show it: 3.45 needs
// 2, 45.6 needs 1 and 0.0456 needs 4; 0, infinity and NaN need none.
std::int64_t mantissaPlaces(double m)
{
    if (m == 0.0 || !std::isfinite(m))
        return 0;
    CString text;
    text.format("%.11e", std::fabs(m));
    const char* digits = text.data();
    const char* e = std::strchr(digits, 'e');
    if (!e)
        return 0;
    // d.ddddddddddd: the first digit, the point, eleven digits; trailing zeros say nothing.
    std::int64_t significant = e - digits - 1;
    while (significant > 1 && digits[significant] == '0')
        --significant;
    const std::int64_t exponent = std::strtol(e + 1, nullptr, 10);
    return std::max<std::int64_t>(significant - 1 - exponent, 0);
}

// Normalised, rounded to three decimals, normalised again (10.000 stays 10).
MSciNumber finished(MSciNumber n)
{
    n.normalize();
    n.setMantissa(roundedToThreeDecimals(n.mantissa()));
    n.normalize();
    return n;
}

} // namespace

double MSciNumber::normalize()
{
    // The loops below end only for a finite, non-zero mantissa.
    if (m_mantissa == 0.0 || !std::isfinite(m_mantissa))
        return std::fabs(m_mantissa);
    while (std::fabs(m_mantissa) > 10.0) {
        m_mantissa /= 10.0;
        ++m_exponent;
    }
    while (std::fabs(m_mantissa) < 1.0) {
        m_mantissa *= 10.0;
        --m_exponent;
    }
    return std::fabs(m_mantissa);
}

MSciNumber MSciNumber::multiply(const MSciNumber& other) const
{
    return finished(MSciNumber(m_mantissa * other.m_mantissa, m_exponent + other.m_exponent));
}

MSciNumber MSciNumber::divide(const MSciNumber& other) const
{
    return finished(MSciNumber(m_mantissa / other.m_mantissa, m_exponent - other.m_exponent));
}

MSciNumber MSciNumber::power(int n) const
{
    return finished(MSciNumber(std::pow(m_mantissa, n), n * m_exponent));
}

bool MSciNumber::random(MSciNumber* out, int percentNotNormalised, int maxExponent)
{
    double mantissa;
    if (chance(20))
        mantissa = randomInt(2, 9);
    else if (chance(60))
        mantissa = randomInt(11, 99) / 10.0;
    else
        mantissa = randomInt(101, 999) / 100.0;

    bool moved = false;
    if (chance(percentNotNormalised)) {
        const bool big = chance(75);
        const double factor = big ? 10.0 : 100.0;
        if (chance(50))
            mantissa *= factor;
        else
            mantissa /= factor;
        moved = true;
    }

    const int exponent = randomInt(-maxExponent, maxExponent);
    if (out) {
        out->m_mantissa = mantissa;
        out->m_exponent = exponent;
    }
    return moved;
}

void MSciNumber::perturb()
{
    if (chance(70)) {
        if (chance(30))
            m_exponent = -m_exponent;
        else if (chance(40))
            ++m_exponent;
        else if (chance(50))
            --m_exponent;
        else
            m_exponent = randomInt(-std::abs(m_exponent), std::abs(m_exponent));
    } else if (chance(50)) {
        m_mantissa *= 10.0;
    } else {
        m_mantissa /= 10.0;
    }
}

std::int32_t MSciNumber::identityKey() const
{
    MSciNumber copy(*this);
    copy.normalize();
    const double scaled = std::fabs(copy.m_mantissa) * 10000.0;
    // A normalised mantissa keeps this within 100000; one that cannot be normalised counts as 0.
    const std::int64_t t = std::isfinite(scaled) ? std::int64_t(scaled) : 0;
    return static_cast<std::int32_t>(std::int64_t(copy.m_exponent) + 10000 * t + 1000);
}

MExpression MSciNumber::toExpression() const
{
    MExpression product = MExpression::makeProduct(MExpression(MNumber(m_mantissa)),
                                                   MExpression::makePower(MExpression(10), MExpression(m_exponent)));
    product.setDisplayOption(ProductSignCross);
    return product;
}

MMathObject MSciNumber::toDecimalText() const
{
    const double value = std::pow(10.0, m_exponent) * m_mantissa;
    // At least three places below the exponent, and as many as the mantissa's own digits need, so
    // that 0.0456 x 10^2 reads 4.56. The value carries at most 12 significant digits this way,
    // well within a double's precision: no binary noise reaches the text.
    const std::int64_t needed = std::max<std::int64_t>(3, mantissaPlaces(m_mantissa)) - std::int64_t(m_exponent);
    const std::int64_t places = std::clamp<std::int64_t>(needed, 0, maxDecimalPlaces);
    CString text;
    text.format("%.*f", int(places), value);
    if (text.indexOfChar('.') >= 0) {
        text.trimTrailing('0');
        if (text.endsWith("."))
            text.dropLast(1);
    }
    return MMathObject(groupLongNumber(text));
}

void MSciNumber::serialize(CArchive& ar)
{
    if (ar.isStoring()) {
        ar.writeInt32(scinumberArchiveVersion);
        ar.writeDouble(m_mantissa);
        ar.writeInt32(m_exponent);
        return;
    }

    if (ar.readInt32() > scinumberArchiveVersion)
        throwFutureVersionError();
    m_mantissa = ar.readDouble();
    m_exponent = ar.readInt32();
}
