#pragma once

// The tests' own exact arithmetic for the square-root and scientific-notation topics: unsigned big
// integers, positive values num / den x 10^pow read from what a question prints, and comparisons
// made by cross-multiplying, so no value is ever rounded.

#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mnumber.h"
#include "printedvalue.h"

#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// A non-negative integer of any size: limbs of nine decimal digits, least significant first.
struct SciBig
{
    std::vector<std::uint32_t> limbs;

    static constexpr std::uint32_t Base = 1000000000u;

    static SciBig of(std::uint64_t v)
    {
        SciBig b;
        while (v != 0) {
            b.limbs.push_back(std::uint32_t(v % Base));
            v /= Base;
        }
        return b;
    }
    // Decimal digits only; false for anything else.
    static bool fromDigits(const QString& digits, SciBig* out)
    {
        if (digits.isEmpty())
            return false;
        SciBig b;
        for (const QChar c : digits) {
            if (!c.isDigit())
                return false;
            b = b.timesSmall(10).plus(SciBig::of(std::uint64_t(c.digitValue())));
        }
        *out = b;
        return true;
    }
    bool isZero() const { return limbs.empty(); }
    void trim()
    {
        while (!limbs.empty() && limbs.back() == 0)
            limbs.pop_back();
    }
    SciBig timesSmall(std::uint32_t k) const
    {
        SciBig r;
        std::uint64_t carry = 0;
        for (const std::uint32_t limb : limbs) {
            const std::uint64_t v = std::uint64_t(limb) * k + carry;
            r.limbs.push_back(std::uint32_t(v % Base));
            carry = v / Base;
        }
        while (carry != 0) {
            r.limbs.push_back(std::uint32_t(carry % Base));
            carry /= Base;
        }
        r.trim();
        return r;
    }
    SciBig times(const SciBig& o) const
    {
        SciBig r;
        r.limbs.assign(limbs.size() + o.limbs.size() + 1, 0);
        for (size_t i = 0; i < limbs.size(); ++i) {
            std::uint64_t carry = 0;
            for (size_t j = 0; j < o.limbs.size() || carry != 0; ++j) {
                const std::uint64_t v = r.limbs[i + j] + carry
                    + (j < o.limbs.size() ? std::uint64_t(limbs[i]) * o.limbs[j] : 0);
                r.limbs[i + j] = std::uint32_t(v % Base);
                carry = v / Base;
            }
        }
        r.trim();
        return r;
    }
    // Times 10^k, k >= 0.
    SciBig timesTenTo(int k) const
    {
        SciBig r = *this;
        for (int i = 0; i < k; ++i)
            r = r.timesSmall(10);
        return r;
    }
    SciBig plus(const SciBig& o) const
    {
        SciBig r;
        std::uint64_t carry = 0;
        for (size_t i = 0; i < std::max(limbs.size(), o.limbs.size()) || carry != 0; ++i) {
            const std::uint64_t v = carry + (i < limbs.size() ? limbs[i] : 0) + (i < o.limbs.size() ? o.limbs[i] : 0);
            r.limbs.push_back(std::uint32_t(v % Base));
            carry = v / Base;
        }
        r.trim();
        return r;
    }
    // |this - o|.
    SciBig distance(const SciBig& o) const
    {
        const bool larger = compare(o) >= 0;
        const SciBig& a = larger ? *this : o;
        const SciBig& b = larger ? o : *this;
        SciBig r;
        std::int64_t borrow = 0;
        for (size_t i = 0; i < a.limbs.size(); ++i) {
            std::int64_t v = std::int64_t(a.limbs[i]) - borrow - (i < b.limbs.size() ? b.limbs[i] : 0);
            borrow = v < 0 ? 1 : 0;
            if (v < 0)
                v += Base;
            r.limbs.push_back(std::uint32_t(v));
        }
        r.trim();
        return r;
    }
    int compare(const SciBig& o) const
    {
        if (limbs.size() != o.limbs.size())
            return limbs.size() < o.limbs.size() ? -1 : 1;
        for (size_t i = limbs.size(); i-- > 0;) {
            if (limbs[i] != o.limbs[i])
                return limbs[i] < o.limbs[i] ? -1 : 1;
        }
        return 0;
    }
    int digitCount() const
    {
        if (limbs.empty())
            return 0;
        int n = 9 * int(limbs.size() - 1);
        for (std::uint32_t top = limbs.back(); top != 0; top /= 10)
            ++n;
        return n;
    }
    QString text() const
    {
        if (limbs.empty())
            return QStringLiteral("0");
        QString t = QString::number(limbs.back());
        for (size_t i = limbs.size() - 1; i-- > 0;)
            t += QStringLiteral("%1").arg(limbs[i], 9, 10, QLatin1Char('0'));
        return t;
    }
};

// A value num / den x 10^pow with a sign; failed when it could not be read.
struct SciExact
{
    SciBig num;
    SciBig den = SciBig::of(1);
    int pow = 0;
    bool negative = false;
    bool ok = true;

    static SciExact failed()
    {
        SciExact e;
        e.ok = false;
        return e;
    }
    bool isZero() const { return ok && num.isZero(); }
    static SciExact zero()
    {
        SciExact e;
        e.num = SciBig();
        return e;
    }
    static SciExact of(std::uint64_t n, int pow = 0)
    {
        SciExact e;
        e.num = SciBig::of(n);
        e.pow = pow;
        return e;
    }

    SciExact times(const SciExact& o) const
    {
        if (!ok || !o.ok)
            return failed();
        SciExact r;
        r.num = num.times(o.num);
        r.den = den.times(o.den);
        r.pow = pow + o.pow;
        r.negative = negative != o.negative;
        return r;
    }
    SciExact reciprocal() const
    {
        if (!ok || num.isZero())
            return failed();
        SciExact r;
        r.num = den;
        r.den = num;
        r.pow = -pow;
        r.negative = negative;
        return r;
    }
    SciExact dividedBy(const SciExact& o) const { return times(o.reciprocal()); }
    SciExact toPower(int p) const
    {
        SciExact r = of(1);
        for (int i = 0; i < std::abs(p); ++i)
            r = r.times(*this);
        return p < 0 ? r.reciprocal() : r;
    }
    // floor(log10 |value|) of a non-zero value.
    int decade() const
    {
        const int k = num.digitCount() - den.digitCount();
        // 10^k <= num / den exactly when num >= den x 10^k.
        const bool atLeast = k >= 0 ? num.compare(den.timesTenTo(k)) >= 0 : num.timesTenTo(-k).compare(den) >= 0;
        return pow + (atLeast ? k : k - 1);
    }
    QString text() const
    {
        if (!ok)
            return QStringLiteral("(no value)");
        return QStringLiteral("%1%2/%3 x 10^%4")
            .arg(negative ? QStringLiteral("-") : QString(), num.text(), den.text())
            .arg(pow);
    }
};

// |a - b| compared with c (c >= 0): -1, 0 or 1.
inline int sciDistanceCompare(const SciExact& a, const SciExact& b, const SciExact& c)
{
    // All three times the product of the denominators and 10^-low: whole numbers.
    const int low = std::min({a.pow, b.pow, c.pow});
    const SciBig an = a.num.times(b.den).times(c.den).timesTenTo(a.pow - low);
    const SciBig bn = b.num.times(a.den).times(c.den).timesTenTo(b.pow - low);
    const SciBig cn = c.num.times(a.den).times(b.den).timesTenTo(c.pow - low);
    const SciBig gap = a.negative == b.negative ? an.distance(bn) : an.plus(bn);
    return gap.compare(cn);
}

inline bool sciSameValue(const SciExact& a, const SciExact& b)
{
    return a.ok && b.ok && sciDistanceCompare(a, b, SciExact::zero()) == 0;
}

// A plain decimal numeral as printed: "34500", "0.00345", "-2.5"; no grouping, no exponent.
inline SciExact sciExactFromNumeral(QString text)
{
    text = text.trimmed();
    SciExact e;
    if (text.startsWith(QLatin1Char('-'))) {
        e.negative = true;
        text = text.mid(1);
    }
    static const QRegularExpression numeral(QStringLiteral("^(\\d+)(?:\\.(\\d+))?$"));
    const QRegularExpressionMatch m = numeral.match(text);
    if (!m.hasMatch() || !SciBig::fromDigits(m.captured(1) + m.captured(2), &e.num))
        return SciExact::failed();
    e.pow = -int(m.captured(2).size());
    return e;
}

// A number leaf: an integer or a decimal as it prints.
inline SciExact sciExactFromLeaf(const MExpression& e)
{
    if (e.kind() != KindTerm || e.term().variables().count() != 0)
        return SciExact::failed();
    return sciExactFromNumeral(e.term().coefficient().plainText().toQString());
}

// A numeral as a question prints it: a whole part of five or more digits grouped by thousands with
// commas, a shorter one without; failed for any other grouping.
inline SciExact sciExactFromPrintedNumeral(QString text)
{
    text = text.trimmed();
    static const QRegularExpression grouped(QStringLiteral("^-?\\d{1,3}(?:,\\d{3})+(?:\\.\\d+)?$"));
    static const QRegularExpression plain(QStringLiteral("^-?\\d{1,4}(?:\\.\\d+)?$"));
    if (!grouped.match(text).hasMatch() && !plain.match(text).hasMatch())
        return SciExact::failed();
    const QString whole = text.section(QLatin1Char('.'), 0, 0).remove(QLatin1Char(',')).remove(QLatin1Char('-'));
    if (text.contains(QLatin1Char(',')) && whole.size() < 5)
        return SciExact::failed();
    return sciExactFromNumeral(text.remove(QLatin1Char(',')));
}

// An integer leaf, possibly negative.
inline bool sciIntegerLeaf(const MExpression& e, int* out)
{
    const SciExact v = sciExactFromLeaf(e);
    if (!v.ok || v.pow != 0 || v.num.digitCount() > 6)
        return false;
    const int magnitude = v.num.text().toInt();
    *out = v.negative ? -magnitude : magnitude;
    return true;
}

// mantissa x 10^exponent as MSciNumber writes it: a product of a number leaf and the power 10^e.
// mantissaText gets the mantissa as printed.
inline SciExact sciExactFromScientific(const MExpression& e, QString* mantissaText = nullptr)
{
    if (e.kind() != KindProduct || e.operands().count() != 2)
        return SciExact::failed();
    const MExpression& mantissa = *e.operands().at(0);
    const MExpression& power = *e.operands().at(1);
    if (power.kind() != KindPower || power.operands().count() != 2)
        return SciExact::failed();
    int base = 0;
    int exponent = 0;
    if (!sciIntegerLeaf(*power.operands().at(0), &base) || base != 10
        || !sciIntegerLeaf(*power.operands().at(1), &exponent))
        return SciExact::failed();
    SciExact value = sciExactFromLeaf(mantissa);
    if (mantissaText && mantissa.kind() == KindTerm)
        *mantissaText = mantissa.term().coefficient().plainText().toQString();
    value.pow += exponent;
    return value;
}

// The mantissa as printed lies in [1, 10): one digit 1 to 9 before the point.
inline bool sciMantissaIsNormal(const QString& mantissaText)
{
    static const QRegularExpression normal(QStringLiteral("^[1-9](\\.\\d+)?$"));
    return normal.match(mantissaText).hasMatch();
}

// The one math object of a choice or of the question.
inline const MMathObject* sciOnlyItem(const MMathList* list)
{
    return list && list->count() == 1 ? list->at(0) : nullptr;
}

// The value of a choice: a numeral text or a number in scientific notation.
inline SciExact sciChoiceValue(const MMathList* list)
{
    const MMathObject* item = sciOnlyItem(list);
    if (!item)
        return SciExact::failed();
    if (item->expression())
        return sciExactFromScientific(*item->expression());
    if (item->text())
        return sciExactFromPrintedNumeral(item->text()->toQString());
    return SciExact::failed();
}

// Integer square root of a non-negative 128-bit integer.
inline __int128 rootIntegerSqrt(__int128 n)
{
    if (n <= 0)
        return 0;
    __int128 x = __int128(std::sqrt(double(n)));
    while (x * x > n)
        --x;
    while ((x + 1) * (x + 1) <= n)
        ++x;
    return x;
}

// a/b compared with sqrt(c/d) for a, c >= 0 and b, d > 0: -1, 0 or 1 (a² d against c b²).
inline int rootCompare(__int128 a, __int128 b, __int128 c, __int128 d)
{
    const __int128 left = a * a * d;
    const __int128 right = c * b * b;
    return left < right ? -1 : (left > right ? 1 : 0);
}
