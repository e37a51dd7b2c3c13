#pragma once

// Reading what the conversion topic writes: a number as a list of items (a fraction or mixed
// number, a decimal with its overlined repeating block, a rounded decimal text, each optionally
// followed by "%"), read back exactly with the test's own arithmetic.

#include "mfancytext.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "topictestkit.h"

namespace conversionchecks {

struct WrittenNumber
{
    // The value the items state ("%" divides by 100); failed when they state none.
    ExactFraction value = ExactFraction::failed();
    // "expression" (an integer, fraction or mixed number alone), "decimal" (whole part, ".",
    // digits), "rounded" (one decimal text) or empty.
    QString form;
    bool percent = false;
    // A "." with no digits after it.
    bool barePoint = false;
    QString problem;
};

inline ExactFraction powerOfTen(int k)
{
    __int128 p = 1;
    for (int i = 0; i < k; ++i)
        p *= 10;
    return ExactFraction::of(p);
}

inline bool allDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!c.isDigit())
            return false;
    }
    return true;
}

inline WrittenNumber readWritten(const MMathList& list)
{
    WrittenNumber w;
    int i = 0;
    auto textAt = [&list](int index) -> QString {
        const CString* text = index < list.count() ? list.at(index)->text() : nullptr;
        return text ? text->toQString() : QString();
    };
    if (list.count() == 0) {
        w.problem = QStringLiteral("nothing written");
        return w;
    }
    if (const MExpression* e = list.at(0)->expression()) {
        w.value = exactValueOf(*e);
        w.form = QStringLiteral("expression");
        i = 1;
        if (textAt(1) == QLatin1String(".")) {
            w.form = QStringLiteral("decimal");
            i = 2;
            int places = 0;
            if (allDigits(textAt(i))) {
                const QString digits = textAt(i);
                places = int(digits.size());
                w.value = w.value + ExactFraction::of(digits.toLongLong()) / powerOfTen(places);
                ++i;
            }
            const MFancyText* block = i < list.count() ? list.at(i)->fancyText() : nullptr;
            if (block) {
                const QString digits = block->text().toQString();
                if (!allDigits(digits) || block->style() != FancyTextOverline || block->size() != 12
                    || block->family() != CString("Symbol") || block->colour() != 0) {
                    w.problem = QStringLiteral("the repeating block is not overlined 12-point black Symbol digits");
                    return w;
                }
                const ExactFraction nines = powerOfTen(int(digits.size())) + ExactFraction::of(-1);
                w.value = w.value + ExactFraction::of(digits.toLongLong()) / nines / powerOfTen(places);
                ++i;
            }
            w.barePoint = i == 2;
        }
    } else if (list.at(0)->text() && textAt(0) != QLatin1String("%")) {
        const QString text = textAt(0);
        w.value = exactFromNumberText(text);
        w.form = QStringLiteral("rounded");
        i = 1;
        if (text.contains(QLatin1Char('.')) && (text.endsWith(QLatin1Char('0')) || text.endsWith(QLatin1Char('.')))) {
            w.problem = QStringLiteral("the rounded text %1 keeps trailing zeros").arg(text);
            return w;
        }
    }
    if (textAt(i) == QLatin1String("%")) {
        w.percent = true;
        w.value = w.value / ExactFraction::of(100);
        ++i;
    }
    if (i != list.count() || w.form.isEmpty() || !w.value.ok)
        w.problem = QStringLiteral("unreadable: %1").arg(topickit::listPlainText(list));
    return w;
}

// x >= 0 rounded half up to the given decimal places.
inline ExactFraction roundedHalfUp(const ExactFraction& x, int places)
{
    const ExactFraction scaled = x * powerOfTen(places);
    const __int128 whole = (__int128(scaled.n) * 2 + scaled.d) / (__int128(scaled.d) * 2);
    return ExactFraction::of(whole) / powerOfTen(places);
}

// The value x written in the asked form (0 percents, 1 decimals, 2 fractions) at the accuracy:
// the exact value or x rounded, and the forms that may carry it.
inline QString targetFormProblem(const WrittenNumber& w, const ExactFraction& x, int to, int accuracy)
{
    if (!w.problem.isEmpty())
        return w.problem;
    if (w.barePoint)
        return QStringLiteral("a bare decimal point");
    if (w.percent != (to == 0))
        return QStringLiteral("the percent sign is %1").arg(w.percent ? "there" : "missing");
    ExactFraction expected = x;
    QStringList forms;
    if (to == 2) {
        forms << QStringLiteral("expression");
    } else if (accuracy == 2 || accuracy == 3) {
        expected = to == 1 ? roundedHalfUp(x, accuracy == 2 ? 3 : 2)
                           : roundedHalfUp(x * ExactFraction::of(100), accuracy == 2 ? 1 : 0) / ExactFraction::of(100);
        forms << QStringLiteral("rounded");
    } else if (to == 0 && accuracy == 1) {
        forms << QStringLiteral("expression");
    } else {
        forms << QStringLiteral("decimal");
        if ((to == 1 ? x : x * ExactFraction::of(100)).isWhole())
            forms << QStringLiteral("expression");
    }
    if (!forms.contains(w.form))
        return QStringLiteral("written as %1").arg(w.form);
    if (!(w.value == expected))
        return QStringLiteral("%1, not %2").arg(w.value.text(), expected.text());
    return QString();
}

} // namespace conversionchecks
