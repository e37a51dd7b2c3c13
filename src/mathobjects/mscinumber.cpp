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

using Wide = unsigned __int128;

// Bound on the integers below, so that ten times one still fits.
constexpr Wide wideLimit = Wide(1) << 120;

// An exact value: num / den x 10^scale, negative when the sign says so.
struct ExactValue
{
    Wide num = 0;
    Wide den = 1;
    int scale = 0;
    bool negative = false;
};

// A mantissa as its 12 significant digits show it: digits x 10^scale. False for 0, infinity and
// NaN.
bool decimalDigits(double m, std::uint64_t* digits, int* scale)
{
    if (m == 0.0 || !std::isfinite(m))
        return false;
    CString text;
    text.format("%.11e", std::fabs(m));
    const char* s = text.data();
    const char* e = std::strchr(s, 'e');
    if (!e)
        return false;
    std::uint64_t d = 0;
    int count = 0;
    for (const char* c = s; c < e; ++c) {
        if (*c >= '0' && *c <= '9') {
            d = d * 10 + std::uint64_t(*c - '0');
            ++count;
        }
    }
    int trailing = 0;
    while (d % 10 == 0) {
        d /= 10;
        ++trailing;
    }
    *digits = d;
    *scale = int(std::strtol(e + 1, nullptr, 10)) - (count - 1) + trailing;
    return true;
}

// v's magnitude over 10^exponent, rounded half up to three decimals, into *mantissa; false when
// the integers would not fit.
bool roundedExactly(const ExactValue& v, int exponent, double* mantissa)
{
    const long long shift = static_cast<long long>(v.scale) - exponent + 3;
    if (v.den == 0 || shift < -40 || shift > 40)
        return false;
    // r = round(num x 10^shift / den), taking digits off or adding them one at a time.
    Wide q = v.num / v.den;
    Wide rest = v.num % v.den;
    bool up = 2 * rest >= v.den;
    if (shift >= 0) {
        for (long long i = 0; i < shift; ++i) {
            if (q >= wideLimit)
                return false;
            rest *= 10;
            q = q * 10 + rest / v.den;
            rest %= v.den;
        }
        up = 2 * rest >= v.den;
    } else {
        // The first digit taken off decides: the rest of them and the remainder add less than one.
        for (long long i = 0; i < -shift; ++i) {
            up = q % 10 >= 5;
            q /= 10;
        }
    }
    const Wide r = q + (up ? 1 : 0);
    if (r > Wide(std::uint64_t(1) << 53))
        return false;
    const double magnitude = double(std::uint64_t(r)) / 1000.0;
    *mantissa = v.negative ? -magnitude : magnitude;
    return true;
}

// Normalised, rounded to three decimals, normalised again (10.000 stays 10). With the exact value
// at hand the rounding is done on its decimal digits, half away from zero, so that 3.7665 becomes
// 3.767 whatever the binary mantissa holds.
MSciNumber finished(MSciNumber n, const ExactValue* exact = nullptr)
{
    n.normalize();
    double rounded = 0.0;
    const double m = n.mantissa();
    if (!(m != 0.0 && std::isfinite(m) && exact && roundedExactly(*exact, n.exponent(), &rounded)))
        rounded = roundedToThreeDecimals(m);
    n.setMantissa(rounded);
    n.normalize();
    return n;
}

// m^n as an exact value when it fits.
bool exactPower(std::uint64_t digits, int n, Wide* out)
{
    Wide p = 1;
    for (int i = 0; i < n; ++i) {
        if (p > wideLimit / digits)
            return false;
        p *= digits;
    }
    *out = p;
    return true;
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
    const MSciNumber raw(m_mantissa * other.m_mantissa, m_exponent + other.m_exponent);
    std::uint64_t a = 0, b = 0;
    int as = 0, bs = 0;
    if (!decimalDigits(m_mantissa, &a, &as) || !decimalDigits(other.m_mantissa, &b, &bs))
        return finished(raw);
    ExactValue v;
    v.num = Wide(a) * b;
    v.scale = as + bs + raw.m_exponent;
    v.negative = (m_mantissa < 0) != (other.m_mantissa < 0);
    return finished(raw, &v);
}

MSciNumber MSciNumber::divide(const MSciNumber& other) const
{
    const MSciNumber raw(m_mantissa / other.m_mantissa, m_exponent - other.m_exponent);
    std::uint64_t a = 0, b = 0;
    int as = 0, bs = 0;
    if (!decimalDigits(m_mantissa, &a, &as) || !decimalDigits(other.m_mantissa, &b, &bs))
        return finished(raw);
    ExactValue v;
    v.num = a;
    v.den = b;
    v.scale = as - bs + raw.m_exponent;
    v.negative = (m_mantissa < 0) != (other.m_mantissa < 0);
    return finished(raw, &v);
}

MSciNumber MSciNumber::power(int n) const
{
    const MSciNumber raw(std::pow(m_mantissa, n), n * m_exponent);
    std::uint64_t a = 0;
    int as = 0;
    Wide p = 0;
    if (n < -64 || n > 64 || !decimalDigits(m_mantissa, &a, &as) || !exactPower(a, std::abs(n), &p))
        return finished(raw);
    ExactValue v;
    if (n >= 0) {
        v.num = p;
    } else {
        v.num = 1;
        v.den = p;
    }
    v.scale = n * as + raw.m_exponent;
    v.negative = m_mantissa < 0 && n % 2 != 0;
    return finished(raw, &v);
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
