// Exact decimal arithmetic for checking shown numbers: data given as decimals, least-squares lines
// as fractions of 128-bit integers, and rounding to significant digits with halves away from zero,
// as a teacher rounds by hand.
#pragma once

#include <QList>
#include <QString>

#include <cmath>

// A decimal number as digits × 10^exponent, without trailing zeros in the digits.
struct ExactDecimal
{
    __int128 digits = 0;
    int exponent = 0;

    void normalise()
    {
        if (digits == 0) {
            exponent = 0;
            return;
        }
        while (digits % 10 == 0) {
            digits /= 10;
            ++exponent;
        }
    }
    bool operator==(const ExactDecimal&) const = default;

    double toDouble() const { return double(digits) * std::pow(10.0, exponent); }
    QString toString() const { return QStringLiteral("%1e%2").arg(double(digits), 0, 'g', 20).arg(exponent); }
};

inline __int128 exactPowerOfTen(int e)
{
    __int128 p = 1;
    while (e-- > 0)
        p *= 10;
    return p;
}

// numerator/denominator rounded to `significant` digits, halves away from zero.
inline ExactDecimal exactRoundedQuotient(__int128 numerator, __int128 denominator, int significant)
{
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    ExactDecimal r;
    if (numerator == 0 || denominator == 0)
        return r;
    const bool negative = numerator < 0;
    const __int128 a = negative ? -numerator : numerator;
    // The exponent e with 10^(significant-1) <= a / (denominator·10^e) < 10^significant.
    int e = 0;
    __int128 num = 0, den = 0;
    for (;;) {
        num = e < 0 ? a * exactPowerOfTen(-e) : a;
        den = e > 0 ? denominator * exactPowerOfTen(e) : denominator;
        if (num / den >= exactPowerOfTen(significant))
            ++e;
        else if (num / den < exactPowerOfTen(significant - 1))
            --e;
        else
            break;
    }
    __int128 m = num / den;
    if (2 * (num % den) >= den)
        ++m;
    r.digits = negative ? -m : m;
    r.exponent = e;
    r.normalise();
    return r;
}

// A shown number ("-0.0028992", "+15.677", "1.5e-07") as a decimal.
inline ExactDecimal exactDecimal(const QString& text)
{
    ExactDecimal r;
    QString mantissa = text.section(QLatin1Char('e'), 0, 0);
    if (text.contains(QLatin1Char('e')))
        r.exponent = text.section(QLatin1Char('e'), 1).toInt();
    const bool negative = mantissa.startsWith(QLatin1Char('-'));
    mantissa.remove(QLatin1Char('-'));
    mantissa.remove(QLatin1Char('+'));
    const qsizetype point = mantissa.indexOf(QLatin1Char('.'));
    if (point >= 0) {
        r.exponent -= int(mantissa.size() - point - 1);
        mantissa.remove(point, 1);
    }
    for (QChar c : mantissa)
        r.digits = r.digits * 10 + c.digitValue();
    if (negative)
        r.digits = -r.digits;
    r.normalise();
    return r;
}

// The least-squares line of points given as decimals (each value times 10^k a whole number for
// some k up to 4), its coefficients rounded to `significant` digits. False when a value is not
// such a decimal or all x are equal.
inline bool exactLeastSquaresLine(const QList<double>& xs, const QList<double>& ys, int significant,
                                  ExactDecimal* slope, ExactDecimal* intercept)
{
    const int n = int(std::min(xs.size(), ys.size()));
    for (int scale = 0; scale <= 4; ++scale) {
        const double factor = std::pow(10.0, scale);
        QList<__int128> x, y;
        bool whole = true;
        for (int i = 0; i < n && whole; ++i) {
            const double wx = std::round(xs[i] * factor);
            const double wy = std::round(ys[i] * factor);
            whole = std::fabs(xs[i] * factor - wx) <= 1e-6 * std::max(1.0, std::fabs(wx))
                    && std::fabs(ys[i] * factor - wy) <= 1e-6 * std::max(1.0, std::fabs(wy));
            x.append(__int128(wx));
            y.append(__int128(wy));
        }
        if (!whole)
            continue;
        __int128 sx = 0, sy = 0, sxx = 0, sxy = 0;
        for (int i = 0; i < n; ++i) {
            sx += x[i];
            sy += y[i];
            sxx += x[i] * x[i];
            sxy += x[i] * y[i];
        }
        // slope = (nΣxy − ΣxΣy) / (nΣx² − (Σx)²); intercept = (Σy − slope·Σx) / n, back in units.
        const __int128 numerator = n * sxy - sx * sy;
        const __int128 denominator = n * sxx - sx * sx;
        if (denominator == 0)
            return false;
        *slope = exactRoundedQuotient(numerator, denominator, significant);
        *intercept = exactRoundedQuotient(sy * denominator - numerator * sx,
                                          n * denominator * exactPowerOfTen(scale), significant);
        return true;
    }
    return false;
}
