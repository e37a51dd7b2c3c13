#pragma once

// How the numbers of a choice are printed: as a whole number, a decimal of so many places, a
// fraction or a mixed number. A student who cannot work a question out still picks well when the
// key is the one choice printed unlike the others, so a run of questions tallies how often the one
// choice that stands out in its form is the key; and a choice that prints another's value in
// another form (-6.8 beside -34/5) shows which of the two is worked out.

#include "mexpquestion.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "printedvalue.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace choiceform {

// A number as printed in a choice: its text, its form and its value without the sign.
struct PrintedNumber
{
    QString text;
    QString form;
    ExactFraction size;
    // False for a fraction not in lowest terms ("12 / 12"), a division the text shows.
    bool lowestTerms = true;
};

// The numbers of a text in order, digits grouped by commas or thin spaces, and decimal places by
// spaces ("8.404 7"), read as one number; a quotient of two whole numbers ("11 / 12") prints as a
// fraction.
inline QList<PrintedNumber> printedNumbers(const QString& text)
{
    static const QRegularExpression number(QStringLiteral(
        "(?<![\\d.])(?:(\\d+) (\\d+)/(\\d+)|(\\d+) ?/ ?(\\d+)|(\\d{1,3}(?:[,\\x{2009}]\\d{3})+|\\d+)(?:\\.(\\d+(?: \\d{1,3}(?![\\d/.]))*))?|\\.(\\d+))"
        "(?![\\d/])"));
    QList<PrintedNumber> numbers;
    auto it = number.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        PrintedNumber n;
        n.text = m.captured();
        const auto lowest = [](const QString& numerator, const QString& denominator) {
            return ExactFraction::gcd(numerator.toLongLong(), denominator.toLongLong()) == 1;
        };
        if (m.capturedLength(1) > 0) {
            n.form = QStringLiteral("mixed");
            n.size = exactFromNumberText(n.text);
            n.lowestTerms = lowest(m.captured(2), m.captured(3));
        } else if (m.capturedLength(4) > 0) {
            n.form = QStringLiteral("fraction");
            n.size = exactFromNumberText(m.captured(4) + QLatin1Char('/') + m.captured(5));
            n.lowestTerms = lowest(m.captured(4), m.captured(5));
        } else {
            QString digits = m.captured(6);
            digits.remove(QLatin1Char(',')).remove(QChar(0x2009));
            const QString places = (m.capturedLength(7) > 0 ? m.captured(7) : m.captured(8)).remove(QLatin1Char(' '));
            n.form = places.isEmpty() ? QStringLiteral("whole") : QStringLiteral("%1 places").arg(places.size());
            n.size = exactFromNumberText(places.isEmpty() ? digits : digits + QLatin1Char('.') + places);
        }
        numbers.append(n);
    }
    return numbers;
}

// The printed text of a choice's math and words, its figures left out (their descriptions say
// what a drawing shows, not how a number is printed).
inline QString choiceMathText(const MMathList& choice)
{
    QString text;
    for (int i = 0; i < choice.count(); ++i) {
        const MMathObject* item = choice.at(i);
        if (item->shape())
            continue;
        if (!text.isEmpty())
            text += QLatin1Char(' ');
        text += item->plainText().toQString();
    }
    // Markup of the words, and the factor 1 the plain text writes and the page does not ("-1 * x"
    // prints as -x, "-1 * 12" as -12).
    static const QRegularExpression markup(QStringLiteral("<[^>]*>|(?<![\\d./])1 \\* "));
    return text.remove(markup);
}

// The form of a choice: the forms its numbers are printed in, each once (how many numbers it
// prints and where is what a mistake changes, not how they are printed). Empty when the choice
// prints no number.
inline QString choiceForm(const MMathList& choice)
{
    QStringList forms;
    for (const PrintedNumber& n : printedNumbers(choiceMathText(choice))) {
        if (!forms.contains(n.form))
            forms << n.form;
    }
    forms.sort();
    return forms.join(QStringLiteral(", "));
}

// The shown choices of a multiple-choice question (at most five).
inline int shownChoices(const MExpQuestion& q)
{
    return std::min({5, q.numChoices(), q.availableChoices()});
}

// The choice that alone has its form while every other shown choice has one form they share; -1
// when there is none (fewer than three shown, a choice without numbers, no form shared by all the
// others).
inline int choiceStandingOut(const MExpQuestion& q)
{
    const int shown = shownChoices(q);
    if (q.format() != QuestionMultipleChoice || shown < 3)
        return -1;
    QStringList forms;
    for (int i = 0; i < shown; ++i) {
        const MMathList* choice = q.choice(i);
        const QString form = choice ? choiceForm(*choice) : QString();
        if (form.isEmpty())
            return -1;
        forms << form;
    }
    for (int i = 0; i < shown; ++i) {
        QStringList others = forms;
        others.removeAt(i);
        if (others.count(others.first()) == others.size() && others.first() != forms.at(i))
            return i;
    }
    return -1;
}

// A number printed in one shown choice whose value (without the sign) another shown choice prints
// in another form; empty when every value keeps one form. A fraction not in lowest terms is a
// division, not a value.
inline QString valueInTwoFormsFault(const MExpQuestion& q)
{
    if (q.format() != QuestionMultipleChoice)
        return QString();
    QList<PrintedNumber> seen;
    QList<int> seenIn;
    for (int i = 0; i < shownChoices(q); ++i) {
        const MMathList* choice = q.choice(i);
        if (!choice)
            continue;
        for (const PrintedNumber& n : printedNumbers(choiceMathText(*choice))) {
            // A fraction not in lowest terms ("12 / 12") is a division the choice shows, not a value.
            if (!n.size.ok || !n.lowestTerms)
                continue;
            for (int k = 0; k < seen.size(); ++k) {
                if (seenIn.at(k) != i && seen.at(k).size == n.size && seen.at(k).form != n.form)
                    return QStringLiteral("choices %1 and %2 print one value as %3 and %4")
                        .arg(seenIn.at(k))
                        .arg(i)
                        .arg(seen.at(k).text, n.text);
            }
            seen.append(n);
            seenIn.append(i);
        }
    }
    return QString();
}

// How often, in a run of questions, the choice standing out in its form is the key.
struct KeyFormTally
{
    int questions = 0;
    // Questions with a choice standing out, and those of them where it is the key.
    int standingOut = 0;
    int keyStandingOut = 0;
    // The key's expected count by chance (one in the shown choices) and its variance.
    double expected = 0.0;
    double variance = 0.0;
    // The first question where the key stood out, for messages.
    QString example;

    void add(const MExpQuestion& q, const QString& text)
    {
        ++questions;
        const int standing = choiceStandingOut(q);
        if (standing < 0)
            return;
        const double p = 1.0 / shownChoices(q);
        ++standingOut;
        expected += p;
        variance += p * (1.0 - p);
        if (standing == q.correctChoice()) {
            ++keyStandingOut;
            if (example.isEmpty())
                example = text;
        }
    }

    // The key stands out more than 1.4 times as often as chance gives it, by a margin no fair
    // draw of the choices reaches (four standard deviations).
    bool givesKeyAway() const
    {
        return keyStandingOut > 1.4 * expected && keyStandingOut - expected > 4.0 * std::sqrt(variance);
    }

    QString summary() const
    {
        return QStringLiteral("the key stands out in its form in %1 of %2 questions with a choice standing out (%3 %, "
                              "chance %4 %), of %5 questions")
            .arg(keyStandingOut)
            .arg(standingOut)
            .arg(standingOut > 0 ? 100 * keyStandingOut / standingOut : 0)
            .arg(standingOut > 0 ? qRound(100.0 * expected / standingOut) : 0)
            .arg(questions);
    }
};

} // namespace choiceform
