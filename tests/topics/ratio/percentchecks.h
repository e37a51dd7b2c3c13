#pragma once

// What the percent topics' tests share: quantities read back from their texts, rounding of exact
// values, and the settings a preset button gives.

#include "topictestkit.h"

#include <QRegularExpression>

namespace percentchecks {

// A quantity as the percent topics print it: "12", "0.5 hours", "1 ton", "$12.50", "2 miles".
struct StatedQuantity
{
    bool ok = false;
    ExactFraction value;
    // "" without a unit, "$" for dollars, else the unit's plural ("minutes", "ft", ...).
    QString unit;
    QString problem;
};

inline StatedQuantity statedQuantity(const QString& text)
{
    struct UnitForms
    {
        const char* plural;
        const char* singular;   // null when the unit has one form
    };
    static const UnitForms units[] = {
        {"minutes", "minute"}, {"ft", nullptr},     {"m", nullptr},        {"tons", "ton"},   {"grams", "gram"},
        {"inches", "inch"},    {"cm", nullptr},     {"miles", "mile"},     {"km", nullptr},   {"hours", "hour"},
    };
    StatedQuantity q;
    if (text.contains(QLatin1Char('e'), Qt::CaseInsensitive) && !text.contains(QLatin1Char(' '))) {
        q.problem = QStringLiteral("exponent form in %1").arg(text);
        return q;
    }
    static const QRegularExpression number(QStringLiteral("^\\d+(\\.\\d+)?$"));
    if (text.startsWith(QLatin1Char('$'))) {
        static const QRegularExpression money(QStringLiteral("^\\$\\d+(\\.\\d\\d)?$"));
        if (!money.match(text).hasMatch()) {
            q.problem = QStringLiteral("money text %1").arg(text);
            return q;
        }
        q.value = exactFromNumberText(text.mid(1));
        q.unit = QStringLiteral("$");
        if (text.contains(QLatin1Char('.')) == q.value.isWhole()) {
            q.problem = QStringLiteral("%1: whole dollars print without cents, others with two decimals").arg(text);
            return q;
        }
        q.ok = q.value.ok;
        return q;
    }
    const int space = int(text.indexOf(QLatin1Char(' ')));
    const QString digits = space < 0 ? text : text.left(space);
    if (!number.match(digits).hasMatch()) {
        q.problem = QStringLiteral("no number in %1").arg(text);
        return q;
    }
    q.value = exactFromNumberText(digits);
    if (digits.contains(QLatin1Char('.')) && (digits.endsWith(QLatin1Char('0')) || q.value.isWhole())) {
        q.problem = QStringLiteral("%1 has trailing zeros").arg(text);
        return q;
    }
    if (space >= 0) {
        const QString word = text.mid(space + 1);
        const bool one = q.value == ExactFraction::of(1);
        for (const UnitForms& unit : units) {
            if (word == QLatin1String(unit.plural) && (!unit.singular || !one)) {
                q.unit = QLatin1String(unit.plural);
                break;
            }
            if (unit.singular && word == QLatin1String(unit.singular) && one) {
                q.unit = QLatin1String(unit.plural);
                break;
            }
        }
        if (q.unit.isEmpty()) {
            q.problem = QStringLiteral("unit of %1").arg(text);
            return q;
        }
    }
    q.ok = q.value.ok;
    return q;
}

// v >= 0 rounded to the nearest 1/n, halves up, exactly.
inline ExactFraction roundedHalfUp(const ExactFraction& v, int n)
{
    if (!v.ok)
        return v;
    const __int128 num = __int128(v.n) * n * 2 + v.d;
    const __int128 den = __int128(v.d) * 2;
    return ExactFraction::of(num / den, n);
}

inline bool hasFraction(const ExactFraction& v)
{
    return v.ok && !v.isWhole();
}

// The text of a choice.
inline QString choiceText(const MExpQuestion& q, int index)
{
    const MMathList* list = q.choice(index);
    return list ? topickit::listPlainText(*list) : QString();
}

// No wrong choice lies a cent or less from the key: the key's own computation rounded the other
// way ($16.57 beside $16.58) is a choice a student could defend. Every choice an amount of money.
inline QString wrongChoiceWithinACent(const MExpQuestion& q)
{
    const ExactFraction key = statedNumber(choiceText(q, q.correctChoice())) * ExactFraction::of(100);
    if (!key.isWhole())
        return QStringLiteral("the key %1 is no amount to the cent").arg(choiceText(q, q.correctChoice()));
    for (int i = 0; i < 5; ++i) {
        if (i == q.correctChoice() || !q.choice(i))
            continue;
        const ExactFraction cents = statedNumber(choiceText(q, i)) * ExactFraction::of(100);
        if (cents.isWhole() && std::llabs(cents.n - key.n) <= 1)
            return QStringLiteral("choice %1 is %2 beside the key %3")
                .arg(i).arg(choiceText(q, i), choiceText(q, q.correctChoice()));
    }
    return QString();
}

} // namespace percentchecks
