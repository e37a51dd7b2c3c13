/*
 * Reads which form a number is printed in (whole, decimal with its places, fraction or mixed) and
 * writes other values in that same form, so that answer choices can look alike. Text is stripped
 * of signs, parentheses and digit grouping, then matched against anchored patterns; printedForm
 * and printedValue both start from that. writeInForm goes the other way and accepts its result
 * only if printedForm reads the wanted form back, and rewriteInForm and nearbyValueInForm are
 * built on it. Separately, printedNumberForms lists the distinct forms found anywhere in a longer
 * text. Failure is reported by a false return or a default NumberForm, with the output left unset
 * by the public functions.
 */
#include "choiceforms.h"

#include "mexactvalue.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mnumber.h"
#include "msolutionset.h"

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace choiceforms {

namespace {

constexpr qint64 IntLimit = 2147483647LL;

// Places of n / d (d > 0) written as a decimal; -1 when it does not end.
int placesOf(qint64 d)
{
    // A fraction in lowest terms ends as a decimal only if its denominator has no prime factors
    // but 2 and 5, and the larger count gives the places: 8 = 2·2·2 gives 3 (3/8 = 0.375), 20 =
    // 2·2·5 gives 2, and 6 leaves 3, so -1. Zero must be kept out, since it stays divisible by 2
    // and the loop would not end.
    int twos = 0;
    int fives = 0;
    while (d % 2 == 0) {
        d /= 2;
        ++twos;
    }
    while (d % 5 == 0) {
        d /= 5;
        ++fives;
    }
    return d == 1 ? std::max(twos, fives) : -1;
}

// Holds both parts to the int range, because writeInForm later casts them to int; a zero
// denominator or an inexact result also fails.
bool makeValue(qint64 n, qint64 d, MExactValue* out)
{
    if (d == 0 || std::llabs(n) > IntLimit || std::llabs(d) > IntLimit)
        return false;
    return makeExactRational(n, d, out) == 1 && out->exact;
}

// Compares the parts, not the quotients, so 1/2 and 2/4 would count as different if they were
// stored that way.
bool sameValue(const MExactValue& a, const MExactValue& b)
{
    return a.numerator == b.numerator && a.denominator == b.denominator;
}

// The printed text of e without its sign and the parentheses a negative number may get (no part
// of the form); negative is set when it had an odd number of minus signs.
QString unsignedText(const MExpression& e, bool* negative)
{
    MExpression copy(e);
    QString text = copy.toPlainText().toQString();
    // Both the ASCII hyphen and the typographic minus U+2212 count. An even number of signs
    // cancels, so -3/-4 is read as positive.
    const qsizetype minus = text.count(QLatin1Char('-')) + text.count(QChar(0x2212));
    *negative = minus % 2 == 1;
    text.remove(QLatin1Char('(')).remove(QLatin1Char(')')).remove(QLatin1Char('-')).remove(QChar(0x2212));
    // Digits grouped by commas or thin spaces are one number.
    text.remove(QLatin1Char(',')).remove(QChar(0x2009));
    return text.trimmed();
}

// This and the three patterns below expect text already cleaned by the caller. They are anchored
// at both ends, so "3x" or "2 + 5" matches none of them, and no text can match two of them.
const QRegularExpression& wholePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)$"));
    return pattern;
}

const QRegularExpression& decimalPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d*)\\.(\\d+)$"));
    return pattern;
}

const QRegularExpression& mixedPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+) (\\d+)/(\\d+)$"));
    return pattern;
}

const QRegularExpression& fractionPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+) ?/ ?(\\d+)$"));
    return pattern;
}

// Only decimals carry a count of places, so 0.5 and 0.25 are different forms while 1/2 and 3/4 are
// the same. Text that matches no pattern gives the default form, which writeInForm refuses.
NumberForm formOfText(const QString& text)
{
    NumberForm form;
    if (wholePattern().match(text).hasMatch()) {
        form.kind = NumberForm::Whole;
    } else if (const QRegularExpressionMatch m = decimalPattern().match(text); m.hasMatch()) {
        form.kind = NumberForm::Decimal;
        form.places = int(m.capturedLength(2));
    } else if (mixedPattern().match(text).hasMatch()) {
        form.kind = NumberForm::Mixed;
    } else if (fractionPattern().match(text).hasMatch()) {
        form.kind = NumberForm::Fraction;
    }
    return form;
}

} // namespace

int decimalPlaces(const MExactValue& value)
{
    return placesOf(std::llabs(value.denominator));
}

NumberForm printedForm(const MExpression& e)
{
    bool negative = false;
    return formOfText(unsignedText(e, &negative));
}

// Joins the items' text before matching, so a number split over several items is still read as
// one. A null item or a shape means the choice is not a plain number. One trailing percent sign is
// dropped: "12.5%" has the form of a decimal with 1 place.
NumberForm printedForm(const MMathList& choice)
{
    QString text;
    for (int i = 0; i < choice.count(); ++i) {
        const MMathObject* item = choice.at(i);
        if (!item || item->shape())
            return NumberForm();
        text += item->plainText().toQString();
    }
    text = text.trimmed();
    if (text.endsWith(QLatin1Char('%')))
        text.chop(1);
    text.remove(QLatin1Char('(')).remove(QLatin1Char(')')).remove(QLatin1Char('-')).remove(QChar(0x2212));
    text.remove(QLatin1Char(',')).remove(QChar(0x2009));
    return formOfText(text.trimmed());
}

bool printedValue(const MExpression& e, MExactValue* out)
{
    bool negative = false;
    const QString text = unsignedText(e, &negative);
    bool ok = true;
    // Empty digits count as 0, which lets ".5" through the decimal pattern. A number that does not
    // parse or exceeds the int range clears ok, and ok stays cleared for the rest of the call.
    auto number = [&](const QString& digits) {
        bool good = false;
        const qint64 n = digits.isEmpty() ? 0 : digits.toLongLong(&good);
        ok = ok && (digits.isEmpty() || good) && n <= IntLimit;
        return n;
    };
    qint64 n = 0;
    qint64 d = 1;
    if (const QRegularExpressionMatch m = wholePattern().match(text); m.hasMatch()) {
        n = number(m.captured(1));
    } else if (const QRegularExpressionMatch m = decimalPattern().match(text); m.hasMatch()) {
        // Nine places is the most for which the power of ten still fits the int range that
        // makeValue demands.
        if (m.capturedLength(2) > 9)
            return false;
        for (int i = 0; i < m.capturedLength(2); ++i)
            d *= 10;
        // 12.05 has two places, so d = 100 and n = 12 · 100 + 5 = 1205.
        n = number(m.captured(1)) * d + number(m.captured(2));
    } else if (const QRegularExpressionMatch m = mixedPattern().match(text); m.hasMatch()) {
        d = number(m.captured(3));
        // 2 3/4 gives d = 4 and n = 2 · 4 + 3 = 11. The sign is applied to the whole of n further
        // down, so -2 3/4 becomes -11/4.
        n = number(m.captured(1)) * d + number(m.captured(2));
    } else if (const QRegularExpressionMatch m = fractionPattern().match(text); m.hasMatch()) {
        n = number(m.captured(1));
        d = number(m.captured(2));
    } else {
        return false;
    }
    MExactValue value;
    if (!ok || !makeValue(negative ? -n : n, d, &value))
        return false;
    *out = value;
    return true;
}

bool writeInForm(const MExactValue& value, const NumberForm& form, MExpression* out)
{
    if (!value.exact || value.denominator == 0 || std::llabs(value.numerator) > IntLimit
        || std::llabs(value.denominator) > IntLimit)
        return false;
    // Moves any sign into the numerator, so that the tests below can rely on a positive
    // denominator.
    const qint64 n = value.denominator < 0 ? -value.numerator : value.numerator;
    const qint64 d = std::llabs(value.denominator);
    MExpression written;
    switch (form.kind) {
    case NumberForm::Whole:
        if (d != 1)
            return false;
        written = MExpression(int(n));
        break;
    case NumberForm::Decimal:
        // The places must match exactly: 5/2 can be written with 1 place but not with 2, and a
        // whole value is never written as a decimal.
        if (d == 1 || placesOf(d) != form.places)
            return false;
        written = MExpression(MNumber(double(n) / double(d)));
        break;
    case NumberForm::Fraction:
    case NumberForm::Mixed: {
        // A whole value has no fraction to show, and a mixed number needs a size of at least 1:
        // 11/4 can become 2 3/4, but 3/4 is refused.
        if (d == 1 || (form.kind == NumberForm::Mixed && std::llabs(n) < d))
            return false;
        written = MExpression::makeQuotient(MExpression(int(n)), MExpression(int(d)));
        written.simplify(SIMPLIFY_STANDARD);
        if (form.kind == NumberForm::Mixed) {
            MExpression asMixed;
            if (!written.quotientToMixedNumber(asMixed))
                return false;
            written = asMixed;
        }
        break;
    }
    default:
        return false;
    }
    // Written as the form reads it, or not at all.
    if (!(printedForm(written) == form))
        return false;
    *out = written;
    return true;
}

// Prefers the value as printed and falls back on exact evaluation when the text is not a single
// plain number. On failure e keeps its old contents.
bool rewriteInForm(MExpression& e, const NumberForm& form)
{
    MExactValue value;
    if (!printedValue(e, &value) && (evaluateExact(e, false, &value) != 1 || !value.exact))
        return false;
    MExpression written;
    if (!writeInForm(value, form, &written))
        return false;
    e = written;
    return true;
}

// Gives the n-th acceptable neighbour, counting from 1, so calls with n = 1, 2, 3 yield distinct
// wrong values. Neighbours are never 0 and keep the sign of a nonzero value. For 2.5 with 1 place
// the first three are 3.5, 1.5 and 3.6. Returns false when the steps run out before n are found.
bool nearbyValueInForm(const MExactValue& value, const NumberForm& form, int n, MExactValue* out)
{
    if (n < 1 || !value.exact || value.denominator == 0)
        return false;
    const qint64 num = value.denominator < 0 ? -value.numerator : value.numerator;
    const qint64 den = std::llabs(value.denominator);
    const int sign = num > 0 ? 1 : (num < 0 ? -1 : 0);
    const bool proper = std::llabs(num) < den;
    // The steps tried, in order: whole steps taken in turn with steps of the denominator or, for a
    // decimal, of a whole and a last place together (so that the digits all move); then steps of
    // the last place alone or of small denominators.
    std::vector<std::pair<qint64, qint64>> steps;
    // One last place is 1/unit: 2 places give unit = 100, so the combined step for j = 1 is
    // 101/100 = 1.01.
    qint64 unit = 1;
    for (int i = 0; form.kind == NumberForm::Decimal && i < form.places && i < 9; ++i)
        unit *= 10;
    for (int j = 1; j <= 12; ++j) {
        steps.push_back({j, 1});
        steps.push_back({-j, 1});
        if (form.kind == NumberForm::Decimal) {
            steps.push_back({j * (unit + 1), unit});
            steps.push_back({-j * (unit + 1), unit});
        } else if (form.kind == NumberForm::Fraction || form.kind == NumberForm::Mixed) {
            steps.push_back({j, den});
            steps.push_back({-j, den});
        }
    }
    for (int j = 1; j <= 12; ++j) {
        if (form.kind == NumberForm::Decimal) {
            steps.push_back({j, unit});
            steps.push_back({-j, unit});
        } else if (form.kind == NumberForm::Fraction || form.kind == NumberForm::Mixed) {
            for (qint64 d = 2; d <= 12; ++d) {
                steps.push_back({j, d});
                steps.push_back({-j, d});
            }
        }
    }
    std::vector<std::pair<qint64, qint64>> found;
    for (const auto& [sn, sd] : steps) {
        const qint64 lcm = std::lcm(den, sd);
        if (lcm > IntLimit)
            continue;
        MExactValue candidate;
        // Adds the step over the common denominator: 5/2 + 11/10 has lcm 10, giving (5 · 5 + 11 ·
        // 1)/10 = 36/10.
        if (!makeValue(num * (lcm / den) + sn * (lcm / sd), lcm, &candidate) || sameValue(candidate, value))
            continue;
        const int candidateSign = candidate.numerator > 0 ? 1 : (candidate.numerator < 0 ? -1 : 0);
        if (candidateSign == 0 || (sign != 0 && candidateSign != sign))
            continue;
        // A proper fraction stays below 1 and an improper one does not, so size alone cannot give
        // a choice away: from 3/4 the step +1 to 7/4 is skipped, while -1/4 to 1/2 is kept.
        if ((form.kind == NumberForm::Fraction || form.kind == NumberForm::Mixed)
            && (std::llabs(candidate.numerator) < candidate.denominator) != proper)
            continue;
        MExpression written;
        const std::pair<qint64, qint64> parts(candidate.numerator, candidate.denominator);
        // Different steps can reach the same value, and a repeat must not use up a place in the
        // count to n.
        if (std::find(found.begin(), found.end(), parts) != found.end() || !writeInForm(candidate, form, &written))
            continue;
        found.push_back(parts);
        if (int(found.size()) == n) {
            *out = candidate;
            return true;
        }
    }
    return false;
}

// The result has each form once, in sorted order, so two texts can be compared whatever the order
// or number of their numbers: "3.25 + 1/2 + 4" gives "2 places, fraction, whole".
QString printedNumberForms(const QString& text)
{
    // A mixed number, a fraction (a quotient of whole numbers too), or digits (grouped by commas or
    // thin spaces) with their places (grouped by spaces).
    static const QRegularExpression number(QStringLiteral(
        "(?<![\\d.])(?:(\\d+) (\\d+)/(\\d+)|(\\d+) ?/ ?(\\d+)|(\\d{1,3}(?:[,\\x{2009}]\\d{3})+|\\d+)"
        "(?:\\.(\\d+(?: \\d{1,3}(?![\\d/.]))*))?|\\.(\\d+))(?![\\d/])"));
    // Markup of words, and the factor 1 the plain text writes and the page does not ("-1 * x").
    static const QRegularExpression markup(QStringLiteral("<[^>]*>|(?<![\\d./])1 \\* "));
    QString plain = text;
    plain.remove(markup);
    QStringList forms;
    auto it = number.globalMatch(plain);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        QString form;
        if (m.capturedLength(1) > 0) {
            form = QStringLiteral("mixed");
        } else if (m.capturedLength(4) > 0) {
            form = QStringLiteral("fraction");
        } else {
            // Group 7 holds the places after leading digits and group 8 those of a number such as
            // ".5". Grouping spaces are not places, so "0.123 45" counts 5, and with both groups
            // empty the number is whole.
            const int places = int((m.capturedLength(7) > 0 ? m.captured(7) : m.captured(8)).remove(QLatin1Char(' ')).size());
            form = places == 0 ? QStringLiteral("whole") : QStringLiteral("%1 places").arg(places);
        }
        if (!forms.contains(form))
            forms << form;
    }
    forms.sort();
    return forms.join(QStringLiteral(", "));
}

QString printedNumberForms(const MMathObject& object)
{
    return printedNumberForms(object.plainText().toQString());
}

QString printedNumberForms(const MExpression& expression)
{
    return printedNumberForms(MMathObject(expression));
}

QString printedNumberForms(const MSolutionSet& set)
{
    return printedNumberForms(MMathObject(set));
}

// Shapes are passed over here, where printedForm gives up on them. The space before each item
// keeps the digits of neighbouring items from running together into one number.
QString printedNumberForms(const MMathList& list)
{
    QString text;
    for (int i = 0; i < list.count(); ++i) {
        const MMathObject* item = list.at(i);
        if (item->shape())
            continue;
        text += QLatin1Char(' ') + item->plainText().toQString();
    }
    return printedNumberForms(text);
}

} // namespace choiceforms
