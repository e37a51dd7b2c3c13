// One-step word problems: every kind's story read back gives the answer by the test's own
// arithmetic (the inverse operation) with the kind's typical mistakes among the choices, the kind
// selection of the operations and number types, the kinds' number rules, storage, copies, hostile
// stored settings, the options dialog and a worksheet for a person to look at.

#include "mexpquestion.h"
#include "mexpression.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "monestepwordproblemsgenerator.h"
#include "ovxformhost.h"
#include "ovxwidget.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

using OneStepWordSettings = MOneStepWordProblemsSettings;

// The Units preference for the life of the object.
class OneStepWordScopedUnits
{
public:
    // The old preference is saved before the new one is stored. The initialiser must come first,
    // or the destructor would put back the test's own value.
    explicit OneStepWordScopedUnits(int units) : m_saved(currentUnits.load()) { currentUnits.store(units); }
    // Runs on any way out of the scope. A failed QVERIFY returns early from the test, and without
    // this the changed units would leak into the tests that follow.
    ~OneStepWordScopedUnits() { currentUnits.store(m_saved); }

private:
    int m_saved;
};

// Makes texts comparable however they were wrapped or spaced: "a  b\n c" becomes "a b c". Stories
// and patterns both go through it, so the double spaces between sentences do not matter.
QString oneStepWordCollapsed(QString text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.replace(blanks, QStringLiteral(" ")).trimmed();
}

// The story with its wrapped lines joined and every math item written "#"; the math items' exact
// values go to maths.
QString oneStepWordStory(const MExpQuestion& q, QList<ExactFraction>* maths = nullptr)
{
    MMathList list(q.questionMath());
    QString text;
    for (int i = 0; i < list.lineCount(); ++i) {
        MMathList* line = list.lineAt(i);
        // A null line counts as empty and adds no items.
        for (int j = 0; line && j < line->count(); ++j) {
            const MMathObject* item = line->at(j);
            if (const MExpression* e = item->expression()) {
                // One "#" stands for a whole expression, so a pattern can say "calls for # cups"
                // whatever the number looks like. The values are appended in reading order, so the
                // first "#" belongs to maths.at(0).
                text += QStringLiteral("#");
                if (maths)
                    *maths << exactValueOf(*e);
            } else {
                text += item->plainText().toQString();
            }
        }
        // A line break in the story stands between words, so a space is put there. Any surplus
        // space is removed by the collapsing at the end.
        text += QLatin1Char(' ');
    }
    return oneStepWordCollapsed(text);
}

// The choice is used without a null check, so the caller must know that it exists.
QString oneStepWordChoiceText(const MExpQuestion& q, int index)
{
    return oneStepWordCollapsed(topickit::listPlainText(*q.choice(index)));
}

// A choice's value: the exact value of its one expression, else the number its text states.
ExactFraction oneStepWordChoiceValue(const MExpQuestion& q, int index)
{
    const MMathList* list = q.choice(index);
    // A choice typeset as mathematics holds one expression, whose value is exact. Anything else,
    // such as "$12.50" or a number with a unit, is read from its text below.
    if (list && list->count() == 1 && list->at(0)->expression())
        return exactValueOf(*list->at(0)->expression());
    return statedNumber(oneStepWordChoiceText(q, index));
}

ExactFraction oneStepWordMinus(const ExactFraction& a, const ExactFraction& b)
{
    return a + (-b);
}

ExactFraction oneStepWordAbs(const ExactFraction& a)
{
    // A failed value is returned as it is, so that the failure is still visible to the caller.
    return a.ok && a.n < 0 ? -a : a;
}

bool oneStepWordBelow(const ExactFraction& a, const ExactFraction& b)
{
    // Compares by cross-multiplying: 3/4 is below 5/6 because 3 * 6 = 18 is less than 5 * 4 = 20.
    // The products are formed in 128 bits to avoid overflow, and the rule needs both denominators
    // to be positive.
    return __int128(a.n) * b.d < __int128(b.n) * a.d;
}

// A count as the stories write it: digits or "one" to "twenty" (any case); -1 otherwise.
int oneStepWordCount(const QString& word)
{
    static const QStringList words = {
        QStringLiteral("one"),     QStringLiteral("two"),      QStringLiteral("three"),    QStringLiteral("four"),
        QStringLiteral("five"),    QStringLiteral("six"),      QStringLiteral("seven"),    QStringLiteral("eight"),
        QStringLiteral("nine"),    QStringLiteral("ten"),      QStringLiteral("eleven"),   QStringLiteral("twelve"),
        QStringLiteral("thirteen"), QStringLiteral("fourteen"), QStringLiteral("fifteen"), QStringLiteral("sixteen"),
        QStringLiteral("seventeen"), QStringLiteral("eighteen"), QStringLiteral("nineteen"), QStringLiteral("twenty")};
    const int at = int(words.indexOf(word.toLower()));
    // The list starts with "one" at index 0, so the count is the index plus one: "Twelve" is found
    // at 11 and gives 12. The order of the list must therefore not change.
    if (at >= 0)
        return at + 1;
    bool ok = false;
    const int n = word.toInt(&ok);
    return ok ? n : -1;
}

// The first of the patterns that reads the story; its index in which (-1 when none does).
SentencePattern::Reading oneStepWordRead(const QString& story, const QStringList& patterns, int* which)
{
    // The patterns are tried in order and the first match wins, so a wording that could also match
    // a later pattern is read by the earlier one.
    for (int i = 0; i < patterns.size(); ++i) {
        SentencePattern::Reading reading = SentencePattern(oneStepWordCollapsed(patterns.at(i))).read(story);
        if (reading.matched) {
            *which = i;
            return reading;
        }
    }
    *which = -1;
    // An empty reading goes with the index -1. Callers must test the index before they use any
    // field or number.
    return SentencePattern::Reading();
}

ExactFraction oneStepWordDollars(const QString& text)
{
    // An amount of money has to be written with its "$". A bare number counts as a failure here,
    // which then makes the answer comparison fail too.
    if (!text.startsWith(QLatin1Char('$')))
        return ExactFraction::failed();
    return statedNumber(text);
}

// What a kind's story gives: the answer, the typical mistakes (values), the amounts it states, and
// whether the answer is money.
struct OneStepWordKey
{
    // Empty when the story was read. Otherwise it says what was wrong, and oneStepWordChecks stops
    // there without looking at the other members.
    QString problem;
    ExactFraction answer;
    // Kept as doubles because the choices may show them rounded, for example to cents. The answer
    // itself is exact and is compared exactly.
    QList<double> mistakes;
    // With integers as the only number type, each of these must be whole. Their order matters for
    // the age stories, where kindRules reads the years at 0 and the stated age at 1.
    QList<ExactFraction> amounts;
    bool money = false;
    // The answer counts things (muffins, prizes, packages): every choice is a whole number.
    bool counted = false;
};

using OneStepWordReader = std::function<OneStepWordKey(const MExpQuestion&)>;

// The result for a story that cannot be read or breaks a rule of its kind. Its answer is left at
// its default, so the problem text has to be checked first.
OneStepWordKey oneStepWordFault(const QString& problem)
{
    OneStepWordKey key;
    key.problem = problem;
    return key;
}

// Three amounts are linked by s + g = t: the money at the start, the gift and the total. The story
// states two of them, and which pattern matched tells which one is asked for.
OneStepWordKey oneStepWordMoneyReceived(const MExpQuestion& q)
{
    static const QStringList patterns = {
        QStringLiteral("%s was given %s for %s.  %s now has %s.  How much money did %s start with?"),
        QStringLiteral("For %s %s was given %s.  Now %s has %s.  How much money did %s have before?"),
        QStringLiteral("Last Friday %s had %s.  Over the weekend %s received some money for %s.  %s now has %s.  How "
                       "much money did %s receive?")};
    int which = -1;
    const SentencePattern::Reading r = oneStepWordRead(oneStepWordStory(q), patterns, &which);
    if (which < 0)
        return oneStepWordFault(QStringLiteral("not a money-received story"));
    OneStepWordKey key;
    key.money = true;
    // The total is the fifth field in the first two wordings, at index 4, and the sixth in the
    // third wording, at index 5.
    const ExactFraction t = oneStepWordDollars(r.fields.at(4 + (which == 2 ? 1 : 0)));
    ExactFraction s;
    ExactFraction g;
    if (which == 2) {
        s = oneStepWordDollars(r.fields.at(1));
        // The third wording states the start and the total and asks for the gift: $20 before and
        // $50 now give $30.
        g = oneStepWordMinus(t, s);
        key.answer = g;
    } else {
        g = oneStepWordDollars(r.fields.at(which == 0 ? 1 : 2));
        // The first two wordings state the gift and the total and ask for the start: a $30 gift
        // and $50 now give $20.
        s = oneStepWordMinus(t, g);
        key.answer = s;
    }
    // The identity record must say which question was asked: 2 for the gift, 1 for the money at
    // the start. Otherwise two different questions could pass for the same one.
    if (q.identityConstant(4) != (which == 2 ? 2 : 1))
        return oneStepWordFault(QStringLiteral("the third identity value does not name the question"));
    key.amounts = {s, g, t};
    // With s = 20, g = 30 and t = 50 the mistakes are 10, 80, about 0.67 and about 1.67:
    // subtracting once too often, adding instead of subtracting, and dividing.
    key.mistakes = {oneStepWordAbs(oneStepWordMinus(s, g)).toDouble(), (t + g).toDouble(), s.toDouble() / g.toDouble(),
                    t.toDouble() / g.toDouble()};
    return key;
}

OneStepWordKey oneStepWordChange(const MExpQuestion& q)
{
    static const QStringList patterns = {
        QStringLiteral(
            "%s wants to buy %s that cost%s %s.  How much change does %s receive if %s gives the cashier %s?"),
        QStringLiteral("%s wants to buy %s for %s.  %s gives the cashier %s.  What is %s change?"),
        QStringLiteral("%s wants to buy %s for %s.  %s gives the cashier %s.  How much change does %s receive?")};
    int which = -1;
    const SentencePattern::Reading r = oneStepWordRead(oneStepWordStory(q), patterns, &which);
    if (which < 0)
        return oneStepWordFault(QStringLiteral("not a change story"));
    OneStepWordKey key;
    key.money = true;
    const QString item = r.fields.at(1);
    // The first wording has an extra field for the ending of "cost", which moves the price to
    // index 3 and the cash to index 6.
    const ExactFraction p = oneStepWordDollars(r.fields.at(which == 0 ? 3 : 2));
    const ExactFraction c = oneStepWordDollars(r.fields.at(which == 0 ? 6 : 4));
    // The verb must agree with the item: a plural such as "boots" takes "cost" with an empty
    // ending, while "a hat" takes "costs". The plural is recognised by its final s.
    if (which == 0 && (r.fields.at(2).isEmpty() != item.endsWith(QLatin1Char('s'))))
        return oneStepWordFault(QStringLiteral("\"cost%1\" for %2").arg(r.fields.at(2), item));
    // Cash below the price would make the change negative, so such a story is refused before the
    // subtraction.
    if (oneStepWordBelow(c, p))
        return oneStepWordFault(QStringLiteral("the cash is below the price"));
    // A whole multiple of $100 is handed over as it is.
    if (p.isWhole() && p.n % 100 == 0 && oneStepWordChoiceText(q, q.correctChoice()) != QLatin1String("$0"))
        return oneStepWordFault(QStringLiteral("a price of $%1 does not give $0").arg(qint64(p.n)));
    key.answer = oneStepWordMinus(c, p);
    key.amounts = {p, c};
    // For a price of $12 paid with $20 the answer is $8, and the mistakes are the sum, $32, and
    // the price doubled, $24.
    key.mistakes = {(c + p).toDouble(), (p + p).toDouble()};
    return key;
}

// Reads both kinds that compare two runners: "more" for kind 3 and "less" for kind 7. The stories
// are alike except for that word, but it reverses the arithmetic.
OneStepWordKey oneStepWordDistance(const MExpQuestion& q, bool more)
{
    const QString relation = more ? QStringLiteral("more") : QStringLiteral("less");
    // Fields and numbers share one numbering by position in the pattern: the difference is
    // placeholder 1, its unit 2 and the runner's own distance 5. Inserting a placeholder shifts
    // all indices after it.
    const QStringList patterns = {QStringLiteral("%s ran %g %s ") + relation
                                      + QStringLiteral(" than %s last week.  %s ran %g %s.  How many %s did %s run?"),
                                  QStringLiteral("Last week %s ran %g %s ") + relation
                                      + QStringLiteral(" than %s.  %s ran %g %s.  How many %s did %s run?")};
    int which = -1;
    const SentencePattern::Reading r = oneStepWordRead(oneStepWordStory(q), patterns, &which);
    if (which < 0)
        return oneStepWordFault(QStringLiteral("not a distance story"));
    const QString unit = r.fields.at(6);
    if (r.fields.at(7) != unit)
        return oneStepWordFault(QStringLiteral("two units"));
    // The difference takes the singular after exactly 1: "1 mile more".
    const bool one = r.numbers.at(1) == ExactFraction::of(1);
    // chopped(1) drops the final s, so "miles" is expected as "mile" when the difference is
    // exactly 1.
    if (r.fields.at(2) != (one ? unit.chopped(1) : unit))
        return oneStepWordFault(QStringLiteral("%1 %2").arg(r.numbers.at(1).text(), r.fields.at(2)));
    const int units = currentUnits.load();
    // Units 1 demands kilometers and 2 demands miles. With any other preference either unit is
    // accepted, but nothing else is.
    if ((units == 1 && unit != QLatin1String("kilometers")) || (units == 2 && unit != QLatin1String("miles"))
        || (unit != QLatin1String("kilometers") && unit != QLatin1String("miles")))
        return oneStepWordFault(QStringLiteral("the unit %1 under Units %2").arg(unit).arg(units));
    // The one asked about must be the one compared with, and the runner whose distance is given
    // must be the subject of the first sentence. The two must also differ, or the story would
    // compare someone with themselves.
    if (r.fields.at(3) != r.fields.at(8) || r.fields.at(0) != r.fields.at(4) || r.fields.at(0) == r.fields.at(3))
        return oneStepWordFault(QStringLiteral("the two runners"));
    const ExactFraction m = r.numbers.at(1);
    const ExactFraction own = r.numbers.at(5);
    OneStepWordKey key;
    // More: the other ran own - m (d), the longer run t is own. Less: the other ran own + m (t).
    const ExactFraction t = more ? own : own + m;
    // With a difference of 3 and an own distance of 8, "more" gives d = 5 and t = 8 and asks for
    // 5, while "less" gives d = 8 and t = 11 and asks for 11.
    const ExactFraction d = more ? oneStepWordMinus(own, m) : own;
    key.answer = more ? d : t;
    key.amounts = {m, own};
    // In the same example "more" expects the mistakes |5 - 3| = 2 and 8 + 3 = 11, and "less"
    // expects 5 and 14. The second one applies the difference to the longer run once more.
    key.mistakes = {oneStepWordAbs(oneStepWordMinus(d, m)).toDouble(), (t + m).toDouble()};
    return key;
}

// Serves kind 4, where a future age is given, and kind 8, where a past age is given. Each has
// three wordings with the years and the age in different places.
OneStepWordKey oneStepWordAge(const MExpQuestion& q, bool future)
{
    const QStringList patterns = future
        ? QStringList{QStringLiteral("In %s years %s will be %i years old.  How old is %s now?"),
                      QStringLiteral("%s will be %i years old in %s years.  How old is %s now?"),
                      QStringLiteral("How old is %s if %s will be %i years old in %s years?")}
        : QStringList{QStringLiteral("%s was %i years old %s years ago.  How old is %s now?"),
                      QStringLiteral("%s years ago, %s was %i years old.  How old is %s now?"),
                      QStringLiteral("How old is %s if %s was %i years old %s years ago?")};
    int which = -1;
    const SentencePattern::Reading r = oneStepWordRead(oneStepWordStory(q), patterns, &which);
    if (which < 0)
        return oneStepWordFault(QStringLiteral("not an age story"));
    int years = 0;
    int age = 0;
    if (future) {
        // The years are read as a field, since they may be written in words, while the age is a
        // number in digits. The index follows the matched wording: 0, 2 or 3 here.
        years = oneStepWordCount(r.fields.at(which == 0 ? 0 : which == 1 ? 2 : 3));
        age = int(r.numbers.at(which == 0 ? 2 : which == 1 ? 1 : 2).n);
    } else {
        years = oneStepWordCount(r.fields.at(which == 0 ? 2 : which == 1 ? 0 : 3));
        age = int(r.numbers.at(which == 0 ? 1 : 2).n);
    }
    // oneStepWordCount gives -1 for text that is neither digits nor a word from "one" to "twenty".
    if (years < 0)
        return oneStepWordFault(QStringLiteral("no years"));
    // The larger age a of the story: the future age, or the age now.
    const int a = future ? age : age + years;
    // The years run from 4 up to a - 3, but never beyond 20, so the smaller age is at least 3. At
    // a = 12 the most is 9, and from a = 23 on the limit of 20 takes over.
    if (years < 4 || years > std::min(a - 3, 20))
        return oneStepWordFault(QStringLiteral("%1 years at age %2").arg(years).arg(a));
    const int other = a - years;
    OneStepWordKey key;
    // A future age asks for the smaller age now, a past age for the larger one: 12 in 5 years
    // gives 7, and 7 five years ago gives 12.
    key.answer = ExactFraction::of(future ? other : a);
    key.amounts = {ExactFraction::of(years), ExactFraction::of(age)};
    // In that example the mistakes are |7 - 5| = 2 and 5 + 12 = 17. When the smaller age equals
    // the years the first is 0, and the caller then does not ask for it.
    key.mistakes = {double(std::abs(other - years)), double(years + a)};
    return key;
}

// Serves kind 5, where some cups are still missing, and kind 10, where too many were put in. The
// wording decides which amount has to be the larger.
OneStepWordKey oneStepWordCups(const MExpQuestion& q, bool extra)
{
    const QString put = extra ? QStringLiteral("accidentally put in") : QStringLiteral("has already put in");
    const QString ask = extra ? QStringLiteral("How many extra cups did %s put in?")
                              : QStringLiteral("How many more cups does %s need to put in?");
    const QStringList patterns = {QStringLiteral("%s is cooking %s. The recipe calls for # cups of %s.  %s ") + put
                                      + QStringLiteral(" # cups.  ") + ask,
                                  QStringLiteral("A recipe for %s calls for # cups of %s.  %s ") + put
                                      + QStringLiteral(" # cups.  ") + ask};
    QList<ExactFraction> maths;
    int which = -1;
    const SentencePattern::Reading r = oneStepWordRead(oneStepWordStory(q, &maths), patterns, &which);
    // Both amounts must be typeset as mathematics. Any other number of expressions means that the
    // story was not read as expected.
    if (which < 0 || maths.size() != 2)
        return oneStepWordFault(QStringLiteral("not a cups story"));
    const ExactFraction recipe = maths.at(0);
    const ExactFraction in = maths.at(1);
    if (recipe == in)
        return oneStepWordFault(QStringLiteral("two equal amounts"));
    OneStepWordKey key;
    key.answer = extra ? oneStepWordMinus(in, recipe) : oneStepWordMinus(recipe, in);
    // Since the difference is taken in the direction of the wording, this also catches a story
    // that says "extra" while less than the recipe was put in.
    if (!oneStepWordBelow(ExactFraction::of(0), key.answer))
        return oneStepWordFault(QStringLiteral("an answer not above 0"));
    key.amounts = {recipe, in};
    // A recipe of 3 cups with 2 put in gives a ratio of 1.5. The mistakes are then 3 + 2 = 5, 3 +
    // 1 = 4, the ratio 1.5 and its distance from 1, which is 0.5.
    const ExactFraction ratio = recipe / in;
    // In the mixed-number form the typical mistakes come first; in the integer form every wrong
    // answer is random.
    if (q.choice(q.correctChoice())->at(0)->expression())
        key.mistakes = {(recipe + in).toDouble(), (recipe + key.answer).toDouble(), ratio.toDouble(),
                        oneStepWordAbs(oneStepWordMinus(ExactFraction::of(1), ratio)).toDouble()};
    return key;
}

OneStepWordKey oneStepWordMoneyBefore(const MExpQuestion& q)
{
    static const QStringList patterns = {
        QStringLiteral("%s paid %s for a %s.  %s now has %s.  With how much money did %s start?"),
        QStringLiteral("%s paid %s for a %s.  %s now has %s.  How much money did %s have before buying the %s?"),
        QStringLiteral("After paying %s for a %s, %s has %s.  How much money did %s have before buying the %s?"),
        QStringLiteral("After paying %s for a %s, %s has %s.  With how much money did %s start?")};
    int which = -1;
    const SentencePattern::Reading r = oneStepWordRead(oneStepWordStory(q), patterns, &which);
    if (which < 0)
        return oneStepWordFault(QStringLiteral("not a money-before story"));
    // In the first two wordings the buyer's name comes before the price, which moves both amounts
    // one place to the right compared with the "After paying" wordings.
    const bool paidFirst = which <= 1;
    const ExactFraction k = oneStepWordDollars(r.fields.at(paidFirst ? 1 : 0));
    const ExactFraction l = oneStepWordDollars(r.fields.at(paidFirst ? 4 : 3));
    OneStepWordKey key;
    key.money = true;
    // What was left plus what was paid gives the start: $20 left after paying $12 means $32. The
    // mistakes are the difference, $8, and the price added twice, $44.
    key.answer = l + k;
    key.amounts = {k, l};
    key.mistakes = {oneStepWordAbs(oneStepWordMinus(l, k)).toDouble(), (l + k + k).toDouble()};
    return key;
}

OneStepWordKey oneStepWordPrizes(const MExpQuestion& q)
{
    static const QStringList patterns = {
        QStringLiteral("%s won %i %s playing %s at the county fair.  At school %s gave one to every student in %s math "
                       "class.  %s only has %i remaining.  How many did %s give away?"),
        QStringLiteral("%s won %i %s playing %s at %s school's game night.  Later, %s gave one to each of %s friends.  "
                       "%s only has %i remaining.  How many did %s give away?"),
        QStringLiteral(
            "%s won %i %s playing %s.  After giving some away %s only has %i remaining.  How many did %s give "
            "away?")};
    int which = -1;
    const SentencePattern::Reading r = oneStepWordRead(oneStepWordStory(q), patterns, &which);
    if (which < 0)
        return oneStepWordFault(QStringLiteral("not a prizes story"));
    const qint64 w = qint64(r.numbers.at(1).n);
    // Each wording has a different number of names and pronouns before the remainder, so its
    // position is 7, 8 or 5.
    const qint64 remaining = qint64(r.numbers.at(which == 0 ? 7 : which == 1 ? 8 : 5).n);
    if (remaining < 4 || remaining > 68)
        return oneStepWordFault(QStringLiteral("%1 remaining").arg(remaining));
    OneStepWordKey key;
    key.answer = ExactFraction::of(w - remaining);
    key.amounts = {ExactFraction::of(w), ExactFraction::of(remaining)};
    // With 30 won and 12 remaining, 18 were given away. The mistakes are 18 + 30 = 48 and |12 -
    // 18| = 6.
    key.mistakes = {double(w - remaining + w), double(std::abs(remaining - (w - remaining)))};
    key.counted = true;
    return key;
}

OneStepWordKey oneStepWordPriceOfOne(const MExpQuestion& q)
{
    static const QStringList patterns = {
        QStringLiteral("%s bought %s %s for a total of %s.  How much did each %s cost?"),
        QStringLiteral("%s spent %s on %s %s.  How much did each %s cost?"),
        QStringLiteral("Find the price of one %s if %s %ss cost %s.")};
    int which = -1;
    const SentencePattern::Reading r = oneStepWordRead(oneStepWordStory(q), patterns, &which);
    if (which < 0)
        return oneStepWordFault(QStringLiteral("not a price-of-one story"));
    // Two neighbouring %s fields do not settle where the first one ends, so just the first word of
    // the field is taken as the count.
    const int count = oneStepWordCount(r.fields.at(which == 0   ? 1
                                                   : which == 1 ? 2
                                                                : 1)
                                           .section(QLatin1Char(' '), 0, 0));
    const ExactFraction t = oneStepWordDollars(r.fields.at(which == 0 ? 3 : which == 1 ? 1 : 3));
    if (count < 3 || count > 10)
        return oneStepWordFault(QStringLiteral("the count %1").arg(count));
    OneStepWordKey key;
    key.money = true;
    key.answer = t / ExactFraction::of(count);
    key.amounts = {t};
    // With $12 for 4 items the answer is $3, and the mistake is multiplying instead of dividing,
    // which gives $48.
    key.mistakes = {(t * ExactFraction::of(count)).toDouble()};
    return key;
}

OneStepWordKey oneStepWordPackages(const MExpQuestion& q)
{
    static const QStringList patterns = {
        QStringLiteral("%s spent %s on %s. If they cost %s / %s, how many %s did %s buy?"),
        QStringLiteral("%s cost %s / %s.  How many %s did %s buy if %s spent %s?"),
        QStringLiteral("How many %s of %s can you buy with %s if one %s costs %s?")};
    int which = -1;
    const SentencePattern::Reading r = oneStepWordRead(oneStepWordStory(q), patterns, &which);
    if (which < 0)
        return oneStepWordFault(QStringLiteral("not a packages story"));
    ExactFraction t;
    ExactFraction p;
    // The order of the two amounts depends on the wording: the total comes first in the first and
    // third, the price of one package in the second. Swapping them would turn the quotient upside
    // down.
    if (which == 0) {
        t = oneStepWordDollars(r.fields.at(1));
        p = oneStepWordDollars(r.fields.at(3));
    } else if (which == 1) {
        p = oneStepWordDollars(r.fields.at(1));
        t = oneStepWordDollars(r.fields.at(6));
    } else {
        t = oneStepWordDollars(r.fields.at(2));
        p = oneStepWordDollars(r.fields.at(4));
    }
    OneStepWordKey key;
    key.answer = t / p;
    // Packages are bought whole, so the total has to be a multiple of the price: $18 at $4.50
    // gives 4. No typical mistakes are listed, so none are demanded of this kind.
    if (!key.answer.isWhole())
        return oneStepWordFault(QStringLiteral("a count that is not whole"));
    key.amounts = {t, p};
    key.counted = true;
    return key;
}

// The fraction stories' shared checks: the fraction n/d in lowest terms with 3 <= d <= 10 and
// 2 <= n, its identity value 100n + d.
QString oneStepWordFractionProblem(const MExpQuestion& q, const ExactFraction& f)
{
    // Allows proper fractions with a numerator of at least 2, so 3/8 passes while 1/4 and 5/4 do
    // not.
    if (!f.ok || f.d < 3 || f.d > 10 || f.n < 2 || f.n >= f.d)
        return QStringLiteral("the fraction %1").arg(f.text());
    // The fraction is packed into one number: 3/8 becomes 100 * 3 + 8 = 308. As d is at most 10,
    // the two parts cannot run into each other.
    if (q.identityConstant(2) != int(100 * f.n + f.d))
        return QStringLiteral("the fraction's identity value");
    return QString();
}

OneStepWordKey oneStepWordPresent(const MExpQuestion& q, const OneStepWordSettings& s)
{
    QList<ExactFraction> maths;
    int which = -1;
    const SentencePattern::Reading r = oneStepWordRead(
        oneStepWordStory(q, &maths),
        {QStringLiteral("Your %s gave you %s with which to buy a present.  This covered # of the cost.  How much did "
                        "the present cost?")},
        &which);
    if (which < 0 || maths.size() != 1)
        return oneStepWordFault(QStringLiteral("not a present story"));
    const ExactFraction f = maths.at(0);
    if (const QString p = oneStepWordFractionProblem(q, f); !p.isEmpty())
        return oneStepWordFault(p);
    OneStepWordKey key;
    key.money = true;
    // The gift is the fraction's share of the cost, so dividing undoes the multiplication: $12
    // covering 3/4 means a cost of $16.
    key.answer = oneStepWordDollars(r.fields.at(1)) / f;
    // Multiples of d dollars (integers) or of d cents, up to $30.
    if (oneStepWordBelow(ExactFraction::of(30), key.answer))
        return oneStepWordFault(QStringLiteral("a present above $30"));
    // Counts the cost in steps of d cents: $4.20 with sevenths is 420 / 7 = 60 steps. A whole
    // number of steps makes the gift a whole number of cents as well.
    const ExactFraction steps = key.answer * ExactFraction::of(100) / ExactFraction::of(f.d);
    if (!steps.isWhole())
        return oneStepWordFault(QStringLiteral("a cost that is no whole multiple of d cents"));
    // With integers and no decimals the step is d dollars instead of d cents, which keeps both the
    // cost and the gift in whole dollars.
    if (s.useIntegers && !s.useDecimals && !(key.answer / ExactFraction::of(f.d)).isWhole())
        return oneStepWordFault(QStringLiteral("an integer cost that is no multiple of d"));
    // For tenths the multiples of 10 up to $30 would be 10, 20 and 30, but $10 is not accepted.
    // kindRules checks that both of the others occur.
    if (s.useIntegers && !s.useDecimals && f.d == 10 && !(key.answer == ExactFraction::of(20))
        && !(key.answer == ExactFraction::of(30)))
        return oneStepWordFault(QStringLiteral("a cost of %1 for tenths").arg(key.answer.text()));
    key.amounts = {oneStepWordDollars(r.fields.at(1))};
    return key;
}

OneStepWordKey oneStepWordWeight(const MExpQuestion& q, const OneStepWordSettings& s)
{
    QList<ExactFraction> maths;
    int which = -1;
    // The two wordings differ in "pound" and "pounds" alone. Keeping them apart lets the index say
    // which one was printed.
    const SentencePattern::Reading r = oneStepWordRead(
        oneStepWordStory(q, &maths),
        {QStringLiteral(
             "If the weight of a package is multiplied by # the result is %g pounds.  Find the weight of the "
             "package."),
         QStringLiteral(
             "If the weight of a package is multiplied by # the result is %g pound.  Find the weight of the "
             "package.")},
        &which);
    if (which < 0 || maths.size() != 1)
        return oneStepWordFault(QStringLiteral("not a weight story"));
    // "pound" after exactly 1, "pounds" after any other weight.
    if ((which == 1) != (r.numbers.at(0) == ExactFraction::of(1)))
        return oneStepWordFault(QStringLiteral("\"%1\" after %2")
                                    .arg(QLatin1String(which == 1 ? "pound" : "pounds"), r.numbers.at(0).text()));
    const ExactFraction f = maths.at(0);
    if (const QString p = oneStepWordFractionProblem(q, f); !p.isEmpty())
        return oneStepWordFault(p);
    OneStepWordKey key;
    // Undoes the multiplication of the story: a result of 6 after multiplying by 3/4 means a
    // weight of 8 pounds.
    key.answer = r.numbers.at(0) / f;
    // A weight may be at most 100 pounds and may have at most one decimal place, so ten times it
    // must be whole.
    if (oneStepWordBelow(ExactFraction::of(100), key.answer) || !(key.answer * ExactFraction::of(10)).isWhole())
        return oneStepWordFault(QStringLiteral("the weight %1").arg(key.answer.text()));
    if (s.useIntegers && !s.useDecimals && !(key.answer / ExactFraction::of(f.d)).isWhole())
        return oneStepWordFault(QStringLiteral("an integer weight that is no multiple of d"));
    key.amounts = {r.numbers.at(0)};
    return key;
}

// Serves kind 55, which asks for the number at the start, and kind 56, which asks how many are
// left. Both tell the same story and differ in the closing question.
OneStepWordKey oneStepWordMuffins(const MExpQuestion& q, bool left)
{
    const QString ask = left ? QStringLiteral("How many are left?") : QStringLiteral("With how many did you start?");
    QList<ExactFraction> maths;
    int which = -1;
    const SentencePattern::Reading r = oneStepWordRead(
        oneStepWordStory(q, &maths), {QStringLiteral("%s %g of your muffins.  That was # of all of them!  ") + ask},
        &which);
    if (which < 0 || maths.size() != 1)
        return oneStepWordFault(QStringLiteral("not a muffins story"));
    static const QStringList actors = {QStringLiteral("A hungry elf ate"), QStringLiteral("A mean ogre stole"),
                                       QStringLiteral("The wind blew away"), QStringLiteral("A stray dog ate"),
                                       QStringLiteral("A colony of ants carried away")};
    // The pattern takes any text before the number, so the actor, together with its verb, is
    // checked against the known list here.
    if (!actors.contains(r.fields.at(0)))
        return oneStepWordFault(QStringLiteral("the actor %1").arg(r.fields.at(0)));
    const ExactFraction f = maths.at(0);
    if (const QString p = oneStepWordFractionProblem(q, f); !p.isEmpty())
        return oneStepWordFault(p);
    const ExactFraction k = r.numbers.at(1);
    const ExactFraction all = k / f;
    // The number at the start must be a multiple of d, at least 2d and at most 50, which makes the
    // part taken whole too. For quarters that allows 8, 12 and so on up to 48.
    if (!all.isWhole() || all.n < 2 * f.d || all.n > 50 || all.n % f.d != 0)
        return oneStepWordFault(QStringLiteral("%1 muffins for d = %2").arg(all.text()).arg(qint64(f.d)));
    OneStepWordKey key;
    key.answer = left ? oneStepWordMinus(all, k) : all;
    key.amounts = {k};
    // With 12 muffins as 3/4 of all, the start was 16 and 4 are left. Multiplying instead of
    // dividing gives 12 * 3/4 = 9.
    key.mistakes = {(k * f).toDouble()};
    // When the question is how many are left, stopping one step early at the 16 of the start is a
    // typical mistake as well.
    if (left)
        key.mistakes << all.toDouble();
    key.counted = true;
    return key;
}

OneStepWordKey oneStepWordBill(const MExpQuestion& q)
{
    static const QStringList patterns = {
        QStringLiteral("%s and %s of %s friends went out to eat.  They decided to split the bill evenly.  Each person "
                       "paid %s.  What was the total bill?"),
        QStringLiteral("At a restaurant, %s and %s %s friends decided to divide the bill evenly.  If each person paid "
                       "%s, then what was the total bill?")};
    int which = -1;
    const SentencePattern::Reading r = oneStepWordRead(oneStepWordStory(q), patterns, &which);
    if (which < 0)
        return oneStepWordFault(QStringLiteral("not a bill story"));
    // The number of friends and the pronoun change places between the two wordings, so the count
    // is at index 1 or 2, while the share stays at index 3.
    const int n = oneStepWordCount(r.fields.at(which == 0 ? 1 : 2));
    const ExactFraction s = oneStepWordDollars(r.fields.at(3));
    if (n < 3 || n > 10)
        return oneStepWordFault(QStringLiteral("%1 friends").arg(n));
    OneStepWordKey key;
    key.money = true;
    // The person named in the story pays as well, so there are n + 1 shares: 4 friends at $9 each
    // make a bill of $45.
    key.answer = s * ExactFraction::of(n + 1);
    key.amounts = {s};
    // Forgetting that person gives 4 * $9 = $36, and dividing gives $2.25. Both have to be among
    // the choices.
    key.mistakes = {(s * ExactFraction::of(n)).toDouble(), (s / ExactFraction::of(n)).toDouble()};
    return key;
}

OneStepWordKey oneStepWordFound(const MExpQuestion& q)
{
    int which = -1;
    const SentencePattern::Reading r = oneStepWordRead(
        oneStepWordStory(q),
        {QStringLiteral(
            "%s and %s best friend found some money %s.  They split the money evenly, each getting %s.  How "
            "much money did they find?")},
        &which);
    if (which < 0)
        return oneStepWordFault(QStringLiteral("not a found-money story"));
    const ExactFraction s = oneStepWordDollars(r.fields.at(3));
    OneStepWordKey key;
    key.money = true;
    // Two people share the money, so the total is twice one share: $14 each means $28. The mistake
    // is halving again, which gives $7.
    key.answer = s + s;
    key.amounts = {s};
    key.mistakes = {(s / ExactFraction::of(2)).toDouble()};
    return key;
}

OneStepWordKey oneStepWordField(const MExpQuestion& q)
{
    int which = -1;
    const SentencePattern::Reading r = oneStepWordRead(
        oneStepWordStory(q),
        {QString::fromUtf8(
            "%s workers are hired %s.  Each is given a plot which is %i\u00D7%i %s in size.  What is the "
            "total area of the field?")},
        &which);
    if (which < 0)
        return oneStepWordFault(QStringLiteral("not a field story"));
    const int w = oneStepWordCount(r.fields.at(0));
    const qint64 a = qint64(r.numbers.at(2).n);
    const qint64 b = qint64(r.numbers.at(3).n);
    const QString unit = r.fields.at(4);
    const int units = currentUnits.load();
    // The same rule as for the distances: 1 demands meters, 2 demands feet, and any other
    // preference accepts either of the two.
    if ((units == 1 && unit != QLatin1String("meters")) || (units == 2 && unit != QLatin1String("feet"))
        || (unit != QLatin1String("meters") && unit != QLatin1String("feet")))
        return oneStepWordFault(QStringLiteral("the unit %1 under Units %2").arg(unit).arg(units));
    // The count opens the sentence, so it has to begin with a capital letter. As digits are not
    // upper case, this also requires it to be written as a word.
    if (w < 4 || w > 10 || !r.fields.at(0).at(0).isUpper())
        return oneStepWordFault(QStringLiteral("the workers %1").arg(r.fields.at(0)));
    // 12 by 7 and 7 by 12 are one problem.
    if (q.identityConstant(2) != w || q.identityConstant(3) != std::min(a, b)
        || q.identityConstant(4) != std::max(a, b))
        return oneStepWordFault(QStringLiteral("the identity of a %1 by %2 field").arg(a).arg(b));
    OneStepWordKey key;
    // Each worker has one plot: 5 workers on plots of 12 by 7 give 12 * 7 * 5 = 420. The mistake
    // counts the workers twice, which gives 2100.
    key.answer = ExactFraction::of(a * b * w);
    key.amounts = {ExactFraction::of(a), ExactFraction::of(b)};
    key.mistakes = {double(a * b * w * w)};
    return key;
}

// Chooses the reader by the kind in identity slot 1: 1 to 10 are solved by adding or subtracting,
// 51 to 59 by multiplying or dividing. Kinds 3 and 7, 4 and 8, 5 and 10, and 55 and 56 share a
// reader and pass a flag.
OneStepWordKey oneStepWordKeyOf(const MExpQuestion& q, const OneStepWordSettings& s)
{
    switch (q.identityConstant(1)) {
    case 1:
        return oneStepWordMoneyReceived(q);
    case 2:
        return oneStepWordChange(q);
    case 3:
        return oneStepWordDistance(q, true);
    case 4:
        return oneStepWordAge(q, true);
    case 5:
        return oneStepWordCups(q, false);
    case 6:
        return oneStepWordMoneyBefore(q);
    case 7:
        return oneStepWordDistance(q, false);
    case 8:
        return oneStepWordAge(q, false);
    case 9:
        return oneStepWordPrizes(q);
    case 10:
        return oneStepWordCups(q, true);
    case 51:
        return oneStepWordPriceOfOne(q);
    case 52:
        return oneStepWordPackages(q);
    case 53:
        return oneStepWordPresent(q, s);
    case 54:
        return oneStepWordWeight(q, s);
    case 55:
        return oneStepWordMuffins(q, false);
    case 56:
        return oneStepWordMuffins(q, true);
    case 57:
        return oneStepWordBill(q);
    case 58:
        return oneStepWordFound(q);
    case 59:
        return oneStepWordField(q);
    default:
        return oneStepWordFault(QStringLiteral("the kind %1").arg(q.identityConstant(1)));
    }
}

// The kinds the settings allow.
QSet<int> oneStepWordAllowedKinds(const OneStepWordSettings& s)
{
    // This is the test's own statement of the selection rules. The generator is compared with it,
    // so a new kind has to be added here and in oneStepWordKeyOf.
    QSet<int> kinds;
    QList<int> range;
    // Complexity 0 keeps the adding kinds, 1 the multiplying kinds and 2 both, as each test leaves
    // out just the opposite group.
    if (s.complexity != 1)
        range << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    if (s.complexity != 0)
        range << QList<int>{51, 52, 53, 54, 55, 56, 57, 58, 59};
    for (int k : range) {
        // Ages, prizes and fields are told in whole numbers, so these kinds need integers to be
        // switched on.
        const bool integersOnly = k == 4 || k == 8 || k == 9 || k == 59;
        const bool fraction = k == 53 || k == 54 || k == 55 || k == 56;
        // The cups can be written as integers or as mixed numbers, so either of those two types is
        // enough for them.
        const bool mixed = k == 5 || k == 10;
        if ((integersOnly && !s.useIntegers) || (fraction && !s.useFractions))
            continue;
        // The remaining kinds deal in money or distances and need integers or decimals. With
        // decimals alone and complexity 2 this leaves 1, 2, 3, 6, 7, 51, 52, 57 and 58.
        if (!s.useIntegers && !fraction && !mixed && !s.useDecimals)
            continue;
        if (!s.useIntegers && mixed && !s.useFractions)
            continue;
        kinds << k;
    }
    // Empty when all three number types are off. exhaustedKindDrawGivesNull covers what the
    // generator does then.
    return kinds;
}

// The answer check of a question made with these settings: an allowed kind, the story's numbers
// giving the answer, the typical mistakes among the choices, money written as dollars and, with
// integers only, whole amounts.
AnswerCheck oneStepWordChecks(const OneStepWordSettings& s)
{
    // The settings are captured by value, so the check stays valid after the caller's settings
    // object has changed or gone.
    return [s](const MExpQuestion& q) -> QString {
        const int kind = q.identityConstant(1);
        if (!oneStepWordAllowedKinds(s).contains(kind))
            return QStringLiteral("kind %1 is not allowed").arg(kind);
        if (q.identityConstant(5) != 0 || q.identityConstant(6) != 0)
            return QStringLiteral("the last two identity ints are not 0");
        const OneStepWordKey key = oneStepWordKeyOf(q, s);
        if (!key.problem.isEmpty())
            return QStringLiteral("kind %1: %2").arg(kind).arg(key.problem);
        // The keyed choice must equal the answer worked out from the story exactly. No tolerance
        // is given here, unlike for the mistakes below.
        const ExactFraction stated = oneStepWordChoiceValue(q, q.correctChoice());
        if (!key.answer.ok || !(stated == key.answer))
            return QStringLiteral("kind %1: the answer %2 is not %3")
                .arg(kind)
                .arg(stated.ok ? stated.text() : QStringLiteral("(none)"), key.answer.text());
        // Works in both directions: a money answer must begin with "$", and a count, an age or a
        // distance must not.
        if (key.money != oneStepWordChoiceText(q, q.correctChoice()).startsWith(QLatin1Char('$')))
            return QStringLiteral("kind %1: money written without \"$\" or a count with it").arg(kind);
        // No choice states 0, and a count is whole in every choice: no student gives another.
        for (int i = 0; i < 5; ++i) {
            if (!q.choice(i))
                continue;
            const ExactFraction v = oneStepWordChoiceValue(q, i);
            if (v.isZero() || (key.counted && !v.isWhole()))
                return QStringLiteral("kind %1: the choice %2").arg(kind).arg(oneStepWordChoiceText(q, i));
        }
        for (const double mistake : key.mistakes) {
            // Such a mistake is not offered.
            if (mistake == 0.0 || (key.counted && mistake != std::floor(mistake)))
                continue;
            bool offered = false;
            for (int i = 0; i < 5 && !offered; ++i) {
                const ExactFraction v = oneStepWordChoiceValue(q, i);
                // The fixed part allows for rounding to cents: 2/3 shown as 0.67 is off by about
                // 0.0033. The part that grows with the value allows for floating-point error in
                // large amounts.
                offered = v.ok && std::abs(v.toDouble() - mistake) < 0.0051 + std::abs(mistake) * 1e-5;
            }
            if (!offered)
                return QStringLiteral("kind %1: the typical mistake %2 is not offered").arg(kind).arg(mistake);
        }
        // Applies only when integers are the sole number type. Once decimals or fractions are
        // allowed, a story may have amounts that are not whole.
        if (s.useIntegers && !s.useDecimals && !s.useFractions) {
            for (const ExactFraction& amount : key.amounts) {
                if (!amount.isWhole())
                    return QStringLiteral("kind %1: the amount %2 with integers only").arg(kind).arg(amount.text());
            }
            if (!key.answer.isWhole())
                return QStringLiteral("kind %1: a fractional answer with integers only").arg(kind);
        }
        // An empty text means that the question passed, as with the other problem strings here.
        return QString();
    };
}

// The check is taken by value and moved into the run. An empty one may be passed too, as
// hostileStoredSettings does.
TopicRun oneStepWordRun(int count, unsigned seed, AnswerCheck check)
{
    TopicRun run;
    run.identityKind = MOneStepWordProblemsGenerator::IdentityKind;
    run.count = count;
    run.seed = seed;
    run.answerCheck = std::move(check);
    return run;
}

OneStepWordSettings oneStepWordSettings(int complexity, int integers, int decimals, int fractions)
{
    OneStepWordSettings s;
    // Multiple choice is set for all callers. A test that wants free response changes the field
    // afterwards, as worksheetToLookAt does.
    s.multipleChoice = 1;
    s.complexity = complexity;
    s.useIntegers = integers;
    s.useDecimals = decimals;
    s.useFractions = fractions;
    return s;
}

std::unique_ptr<MOneStepWordProblemsGenerator> makeOneStepWordGenerator(const OneStepWordSettings& s)
{
    auto generator = std::make_unique<MOneStepWordProblemsGenerator>();
    // The cast assigns the settings base alone and leaves the rest of the generator untouched.
    static_cast<OneStepWordSettings&>(*generator) = s;
    // Needed because questions are made from the dialog's values: texts and
    // exhaustedKindDrawGivesNull change just the dialog, and generateQuestion follows it. Without
    // this call the factory settings would be used.
    generator->settingsToDialog();
    return generator;
}

// The order matters: presets writes its expected values into these fields by index, starting at 1
// with complexity.
const SettingsFields<OneStepWordSettings> oneStepWordFields = {
    {"multipleChoice", &OneStepWordSettings::multipleChoice},
    {"complexity", &OneStepWordSettings::complexity},
    {"useIntegers", &OneStepWordSettings::useIntegers},
    {"useDecimals", &OneStepWordSettings::useDecimals},
    {"useFractions", &OneStepWordSettings::useFractions},
};

} // namespace

class TstOneStepWordProblems : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MOneStepWordProblemsGenerator"}); }
    void keysAtEveryPreset()
    {
        // Unlike the check for inequalities, this one depends on the settings, so it is built anew
        // from each generator handed in. The cast to a reference throws if that generator is of
        // another class.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return oneStepWordRun(0, 0, oneStepWordChecks(dynamic_cast<MOneStepWordProblemsGenerator&>(set))); }));
    }

    void answersAtPresets_data()
    {
        QTest::addColumn<QString>("preset");
        for (const char* preset : {"easy", "medium", "hard"})
            QTest::addRow("%s", preset) << QString::fromLatin1(preset);
    }
    void answersAtPresets()
    {
        QFETCH(QString, preset);
        MOneStepWordProblemsGenerator generator;
        MOneStepWordProblemsOptions* dialog = generator.dialog();
        if (preset == QLatin1String("easy"))
            dialog->setEasyOptions();
        else if (preset == QLatin1String("medium"))
            dialog->setMediumOptions();
        else
            dialog->setHardOptions();
        // Set after the preset and before the transfer, so the run checks multiple-choice
        // questions whatever the preset does with the format.
        dialog->multipleChoice = 1;
        // The check below is built from the generator's own fields. Without this transfer it would
        // judge the questions by the factory settings.
        generator.settingsFromDialog();
        QVERIFY_KIT(generateTopicQuestions(generator, oneStepWordRun(300, 610 + unsigned(preset.size()),
                                                                     oneStepWordChecks(generator))));
    }

    // A price handed over exactly (a whole multiple of $100) left "How much change?" keyed $0:
    // such a price is drawn again. The runs that met one.
    void changeIsNeverZero_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("multipleChoice");
        QTest::addColumn<int>("count");
        QTest::addColumn<unsigned>("seed");
        // The seed and the count belong together, since these runs were chosen for meeting such a
        // price. Changing either may leave the case untested.
        QTest::newRow("factory, free") << QString() << 0 << 100 << 101647u;
        QTest::newRow("easy, multiple choice") << QStringLiteral("easy") << 1 << 250 << 106346u;
    }
    void changeIsNeverZero()
    {
        QFETCH(QString, preset);
        QFETCH(int, multipleChoice);
        QFETCH(int, count);
        QFETCH(unsigned, seed);
        MOneStepWordProblemsGenerator generator;
        MOneStepWordProblemsOptions* dialog = generator.dialog();
        // The empty preset name in the first row falls through here, so that row keeps the factory
        // settings.
        if (preset == QLatin1String("easy"))
            dialog->setEasyOptions();
        dialog->multipleChoice = multipleChoice;
        generator.settingsFromDialog();
        // No extra test is needed for a change of $0: the answer check already refuses any choice
        // whose value is zero.
        QVERIFY_KIT(generateTopicQuestions(generator, oneStepWordRun(count, seed, oneStepWordChecks(generator))));
    }

    // Every kind the settings allow is reached and answered right, under each Units preference.
    void kindSelection_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<int>("integers");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("fractions");
        QTest::addColumn<int>("units");
        for (int complexity = 0; complexity <= 2; ++complexity) {
            // The three low bits stand for integers, decimals and fractions, so 5 means integers
            // and fractions. Counting starts at 1 because with no type at all no kind is allowed.
            // In all there are 3 * 7 * 3 = 63 rows.
            for (int types = 1; types <= 7; ++types) {
                for (int units = 0; units <= 2; ++units)
                    QTest::addRow("complexity %d, types %d, units %d", complexity, types, units)
                        << complexity << (types & 1) << ((types >> 1) & 1) << ((types >> 2) & 1) << units;
            }
        }
    }
    void kindSelection()
    {
        QFETCH(int, complexity);
        QFETCH(int, integers);
        QFETCH(int, decimals);
        QFETCH(int, fractions);
        QFETCH(int, units);
        // Must be a named object that lives to the end of the test, since both the generator and
        // the unit checks depend on the preference.
        OneStepWordScopedUnits preference(units);
        const OneStepWordSettings s = oneStepWordSettings(complexity, integers, decimals, fractions);
        auto generator = makeOneStepWordGenerator(s);
        TopicQuestions questions;
        // The number types add at most 7 and the units count in tens, so no two rows share a seed.
        // The last row gives 7000 + 200 + 7 + 20 = 7227.
        QVERIFY_KIT(generateTopicQuestions(
            *generator, oneStepWordRun(160, 7000 + unsigned(complexity * 100 + integers + decimals * 2 + fractions * 4
                                                            + units * 10),
                                       oneStepWordChecks(s)),
            &questions));
        QSet<int> reached;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            reached << q->identityConstant(1);
            const int kind = q->identityConstant(1);
            // Without integers the cups are mixed numbers, with mixed-number wrong answers.
            if ((kind == 5 || kind == 10) && !integers) {
                for (int i = 0; i < 5; ++i) {
                    const MMathList* choice = q->choice(i);
                    QVERIFY2(choice->count() == 1 && choice->at(0)->expression(), qPrintable(topickit::describe(*q)));
                }
            }
            // With integers alone the cups are integers and every choice a text.
            if ((kind == 5 || kind == 10) && integers && !decimals && !fractions)
                QVERIFY2(!q->choice(q->correctChoice())->at(0)->expression(), qPrintable(topickit::describe(*q)));
        }
        // Comparing the sets works both ways: a kind that is never drawn within 160 questions
        // fails just like one that should not be drawn.
        QCOMPARE(reached, oneStepWordAllowedKinds(s));
    }

    // A number of exactly 1 before a unit takes the singular: a package weight times the fraction
    // giving 1 ("the result is 1 pound"), runs 1 mile apart ("ran 1 mile more"). The runs that
    // met one.
    void unitAfterOne_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("count");
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<QString>("phrase");
        // In this row decimals is 1, which turns integers off, as the test passes 1 - decimals for
        // them. The distance row does the opposite.
        QTest::newRow("weight") << 1 << 1 << 4000 << 7301u << QStringLiteral(" the result is 1 pound\\.  ");
        QTest::newRow("distance") << 0 << 0 << 6000 << 7302u << QStringLiteral(" ran 1 (mile|kilometer) (more|less) ");
    }
    void unitAfterOne()
    {
        QFETCH(int, complexity);
        QFETCH(int, decimals);
        QFETCH(int, count);
        QFETCH(unsigned, seed);
        QFETCH(QString, phrase);
        const OneStepWordSettings s = oneStepWordSettings(complexity, 1 - decimals, decimals, 1);
        auto generator = makeOneStepWordGenerator(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, oneStepWordRun(count, seed, oneStepWordChecks(s)), &questions));
        const QRegularExpression singular(phrase);
        int met = 0;
        // Searches the plain text as printed, without collapsing it, which is why the phrases
        // contain the spaces exactly.
        for (const std::unique_ptr<MExpQuestion>& q : questions)
            met += singular.match(topickit::listPlainText(q->questionMath())).hasMatch() ? 1 : 0;
        // The readers check the singular whenever it applies, but that proves nothing if no
        // question has a number of 1. This makes sure the case was met.
        QVERIFY(met > 0);
    }

    // The defaults reach all nineteen kinds; a free-response question still has five choices.
    void defaultsReachEveryKind()
    {
        MOneStepWordProblemsGenerator generator;
        QCOMPARE(generator.multipleChoice, 0);
        TopicQuestions questions;
        QVERIFY_KIT(
            generateTopicQuestions(generator, oneStepWordRun(400, 5, oneStepWordChecks(generator)), &questions));
        QSet<int> reached;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            reached << q->identityConstant(1);
            QCOMPARE(q->format(), int(QuestionFreeResponse));
            for (int i = 0; i < 5; ++i)
                QVERIFY(q->choice(i) && q->choice(i)->count() > 0);
        }
        // Ten adding kinds and nine multiplying kinds make 19. The answer check has already
        // refused any kind outside the allowed set, so the number alone is enough.
        QCOMPARE(reached.size(), 19);
    }

    // The kinds' own number rules over many questions of one kind's settings.
    void kindRules_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<int>("integers");
        QTest::addColumn<int>("decimals");
        QTest::newRow("adding, integers") << 0 << 1 << 0;
        QTest::newRow("multiplying, integers") << 1 << 1 << 0;
        QTest::newRow("multiplying, decimals") << 1 << 0 << 1;
    }
    void kindRules()
    {
        QFETCH(int, complexity);
        QFETCH(int, integers);
        QFETCH(int, decimals);
        const OneStepWordSettings s = oneStepWordSettings(complexity, integers, decimals, 1);
        auto generator = makeOneStepWordGenerator(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, oneStepWordRun(900, 77 + unsigned(complexity + decimals * 2),
                                                                      oneStepWordChecks(s)),
                                           &questions));
        int bills = 0;
        int billsInWords = 0;
        QSet<int> tenthsPresents;
        QSet<int> yearsFrom23;
        int moneyReceivedDecimals = 0;
        int moneyReceived = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const int kind = q->identityConstant(1);
            const QString story = oneStepWordStory(*q);
            if (kind == 57) {
                ++bills;
                // Matches both orders of the bill stories, "four of his friends" and "his four
                // friends". A count in digits does not match and so counts as not written in
                // words.
                billsInWords += story.contains(QRegularExpression(QStringLiteral("\\b(three|four|five|six|seven|eight|"
                                                                                 "nine|ten) (of \\w+ )?friends")))
                                    ? 1
                                    : 0;
            }
            // The identity value is 100n + d, so a remainder of 10 picks out the tenths: 7/10 is
            // stored as 710. Slot 3 then gives the cost in cents.
            if (kind == 53 && q->identityConstant(2) % 100 == 10)
                tenthsPresents << q->identityConstant(3);
            // The years an age story may span: 4 to 20 from age 23 on.
            if (kind == 4 || kind == 8) {
                const OneStepWordKey key = oneStepWordKeyOf(*q, s);
                // Takes the larger age of the story: for kind 4 it is the stated future age, the
                // second amount, and for kind 8 it is the answer, the age now.
                const ExactFraction age = kind == 4 ? key.amounts.at(1) : key.answer;
                if (age.n >= 23)
                    yearsFrom23 << int(key.amounts.at(0).n);
            }
            // Kind 1 in integers: whole dollars in the story and the answer; s / g mostly in cents.
            if (kind == 1 && integers) {
                QVERIFY2(!story.contains(QRegularExpression(QStringLiteral("\\$\\d+\\.\\d"))), qPrintable(story));
                QVERIFY(!oneStepWordChoiceText(*q, q->correctChoice()).contains(QLatin1Char('.')));
                ++moneyReceived;
                // Counts the choices written with cents, such as $0.67. They come from the typical
                // mistakes that divide one amount by the other.
                for (int i = 0; i < 5; ++i)
                    moneyReceivedDecimals += oneStepWordChoiceText(*q, i).contains(QRegularExpression(
                                                 QStringLiteral("^\\$\\d+\\.\\d\\d$")))
                                                 ? 1
                                                 : 0;
            }
        }
        if (complexity == 1) {
            QVERIFY(bills > 20);
            // Between 60 and 95 percent must be in words, so both spellings have to occur. With 40
            // bills that means 25 to 37. The check for more than 20 bills comes first, as the
            // share means little for a few.
            QVERIFY2(billsInWords > bills * 6 / 10 && billsInWords < bills * 95 / 100,
                     qPrintable(QStringLiteral("%1 of %2 in words").arg(billsInWords).arg(bills)));
        }
        // Integer presents for tenths cost $20 or $30 (2000 or 3000 cents); decimal ones any
        // multiple of 10 cents up to $30.
        if (complexity == 1 && integers)
            QCOMPARE(tenthsPresents, (QSet<int>{2000, 3000}));
        // Finding more than two different costs shows that decimal presents are not held to the
        // $20 and $30 of the integer ones.
        if (complexity == 1 && !integers)
            QVERIFY(tenthsPresents.size() > 2);
        if (complexity == 0) {
            QSet<int> allYears;
            for (int y = 4; y <= 20; ++y)
                allYears << y;
            // Equality of the sets asks for all 17 values from 4 to 20, so it fails on a missing
            // end of the range as well as on a value outside it.
            QCOMPARE(yearsFrom23, allYears);
        }
        // On average at least one choice per question must be in cents, although the story and the
        // answer are in whole dollars.
        if (complexity == 0)
            QVERIFY(moneyReceived > 20 && moneyReceivedDecimals >= moneyReceived);
    }

    void texts_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<QString>("description");
        QTest::newRow("adding") << 0 << "One-Step Equation Word Problems By Adding/Subtracting";
        QTest::newRow("multiplying") << 1 << "One-Step Equation Word Problems By Multiplying/Dividing";
        QTest::newRow("any") << 2 << "One-Step Equation Word Problems";
        // 7 is not a valid complexity. The generator is then expected to keep the general wording
        // that it has before any question is made.
        QTest::newRow("unknown") << 7 << "One-Step Equations Word Problems";
    }
    void texts()
    {
        QFETCH(int, complexity);
        QFETCH(QString, description);
        MOneStepWordProblemsGenerator generator;
        QCOMPARE(generator.description().toQString(), QStringLiteral("One-Step Equations Word Problems"));
        QVERIFY(generator.directions().isEmpty());
        // Just the dialog's copy is changed. generateQuestion is what brings the description into
        // line, so it has to run before the text is compared.
        generator.dialog()->complexity = complexity;
        threadSrand(11);
        std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
        QVERIFY(q);
        QCOMPARE(generator.description().toQString(), description);
        QVERIFY(generator.directions().isEmpty());
        QVERIFY(q->labelText().isEmpty());
    }

    void storage()
    {
        MOneStepWordProblemsGenerator generator;
        generator.multipleChoice = 1;
        generator.complexity = 1;
        generator.useDecimals = 0;
        // Six 32-bit integers with the low byte first: version 1, then multipleChoice 1,
        // complexity 1, integers 1, decimals 0 and fractions 1.
        QVERIFY_KIT(settingsBlockProblem(generator, "01000000 01000000 01000000 01000000 00000000 01000000"));
        // 5 is the number of stored fields that follow the version number.
        QVERIFY_KIT(futureVersionProblem(generator, 5));
        QVERIFY_KIT(savedAndReloadedProblem(generator, oneStepWordRun(20, 3, oneStepWordChecks(generator))));
    }

    // A stored set with every number type off loads with integers on and makes questions.
    void noNumberTypeStoredTurnsIntegersOn()
    {
        MOneStepWordProblemsGenerator generator;
        QByteArray bytes = serializedBytes(generator);
        // Fields 2 to 4 are the three number types. The settings are the last thing in the data,
        // so positions are counted from the end: field 2 lies 4 * 3 = 12 bytes before it and field
        // 4 lies 4 bytes before it.
        for (int field = 2; field <= 4; ++field)
            topickit::putInt32(bytes, int(bytes.size()) - 4 * (5 - field), 0);
        MOneStepWordProblemsGenerator loaded;
        serializeFrom(loaded, bytes);
        QCOMPARE(loaded.useIntegers, 1);
        QCOMPARE(loaded.useDecimals, 0);
        QCOMPARE(loaded.useFractions, 0);
        // The dialog must get the repaired value as well, because the questions are made from it.
        QCOMPARE(loaded.dialog()->useIntegers, 1);
        QVERIFY_KIT(generateTopicQuestions(loaded, oneStepWordRun(40, 4, oneStepWordChecks(loaded))));
    }

    // Settings a dialog never stores end the kind draw with no question and one warning.
    void exhaustedKindDrawGivesNull()
    {
        MOneStepWordProblemsGenerator generator;
        MOneStepWordProblemsOptions* dialog = generator.dialog();
        // Writing the fields directly goes round both places that would turn integers on again:
        // the click on the last checkbox and the loading of stored settings.
        dialog->useIntegers = 0;
        dialog->useDecimals = 0;
        dialog->useFractions = 0;
        // Created before the question is asked for, so that the warning falls within its lifetime.
        ScopedLog log;
        threadSrand(3);
        QCOMPARE(generator.generateQuestion(), nullptr);
        // Exactly one such warning is expected: none would hide the cause of the missing question,
        // and several would flood the log.
        QCOMPARE(log.messages("(W) ").filter(QStringLiteral("cannot make a question")).size(), 1);
    }

    void hostileStoredSettings()
    {
        MOneStepWordProblemsGenerator generator;
        const QList<StoredSetting> fields = {
            {"multipleChoice", 1}, {"complexity", 2}, {"useIntegers", 1}, {"useDecimals", 1}, {"useFractions", 1}};
        // Passes an empty answer check. Stored values may be changed on loading, so a check built
        // from settings fixed beforehand might judge by the wrong ones.
        QVERIFY_KIT(hostileSettingsProblem(generator, fields, oneStepWordRun(4, 51, AnswerCheck())));
    }

    void copiesMakeTheSameQuestions_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<int>("integers");
        QTest::newRow("any, every type") << 2 << 1;
        // Without integers the cups stories use mixed numbers, so this row also compares copies of
        // questions with typeset amounts.
        QTest::newRow("any, no integers") << 2 << 0;
    }
    void copiesMakeTheSameQuestions()
    {
        QFETCH(int, complexity);
        QFETCH(int, integers);
        const OneStepWordSettings s = oneStepWordSettings(complexity, integers, 1, 1);
        auto generator = makeOneStepWordGenerator(s);
        QVERIFY_KIT(cloneEquivalenceProblem(*generator, oneStepWordRun(20, 91, oneStepWordChecks(s))));
        QVERIFY_KIT(commaDecimalProblem(*generator, oneStepWordRun(20, 92, oneStepWordChecks(s))));
    }

    void formatAndClassRecord()
    {
        QVERIFY_KIT(classRecordProblem("MOneStepWordProblemsGenerator"));
        MOneStepWordProblemsGenerator generator;
        const QByteArray before = generator.settingsData();
        generator.setQuestionFormat(QuestionFormatUnset);
        // An unset format must leave the stored bytes exactly as they were, so comparing the whole
        // block also catches a change to some other field.
        QCOMPARE(generator.settingsData(), before);
        generator.setQuestionFormat(QuestionMultipleChoice);
        QCOMPARE(generator.multipleChoice, 1);
        // The format has to reach both copies of the setting, the generator's and the dialog's, or
        // the next question would still have the old format.
        QCOMPARE(generator.dialog()->multipleChoice, 1);
        generator.setQuestionFormat(QuestionFreeResponse);
        QCOMPARE(generator.dialog()->multipleChoice, 0);
    }

    void dialogIsBoundToItsForm()
    {
        MOneStepWordProblemsGenerator generator;
        MOneStepWordProblemsOptions* dialog = generator.dialog();
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"numQuestionsLabel", "quantity", "ok", "addContinue", "cancel", "presetsGroup", "easy", "medium",
                     "hard", "typeGroup", "freeResponse", "multipleChoice", "groupBox_Options", "IDC_INTEGERS",
                     "IDC_DECIMALS", "IDC_FRACTIONS", "groupBox_Complexity", "IDC_ADDORSUB", "IDC_MULTDIV", "IDC_ANY",
                     "directions", "moreExamples", "preview"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("One-Step Equation Word Problems"));
        QCOMPARE(child<QCheckBox>(dialog, "IDC_FRACTIONS")->text(), QStringLiteral("Use fractions"));
        QCOMPARE(child<QRadioButton>(dialog, "IDC_MULTDIV")->text(),
                 QStringLiteral("Solve by multiplying or dividing"));
        // A new set opens with any operation, every number type and free response.
        dialog->show();
        QVERIFY(child<QRadioButton>(dialog, "IDC_ANY")->isChecked());
        QVERIFY(child<QRadioButton>(dialog, "freeResponse")->isChecked());
        for (const char* box : {"IDC_INTEGERS", "IDC_DECIMALS", "IDC_FRACTIONS"})
            QVERIFY2(child<QCheckBox>(dialog, box)->isChecked(), box);
        dialog->hide();
    }

    // Unchecking the last number type checks "Use integers" again; the preview follows every
    // change.
    void dialogRules()
    {
        MOneStepWordProblemsGenerator generator;
        MOneStepWordProblemsOptions* dialog = generator.dialog();
        // With these two off and fractions still on, a single click below reaches the state with
        // no number type.
        dialog->useIntegers = 0;
        dialog->useDecimals = 0;
        // Writes the fields into the checkboxes. Without it the boxes would still show the old
        // settings and the click would not uncheck the last one.
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        child<QCheckBox>(dialog, "IDC_FRACTIONS")->click();
        QCOMPARE(dialog->useFractions, 0);
        QCOMPARE(dialog->useIntegers, 1);
        QVERIFY(child<QCheckBox>(dialog, "IDC_INTEGERS")->isChecked());
        QVERIFY(preview.refreshed());
        // Both boxes are off at this point, so these clicks turn them on and the rule about the
        // last number type does not come into play.
        for (const char* box : {"IDC_DECIMALS", "IDC_FRACTIONS"}) {
            child<QCheckBox>(dialog, box)->click();
            QVERIFY2(preview.refreshed(), box);
        }
        // Pairs each button with the value it must store, since the refreshed preview alone would
        // not show a wrong complexity.
        const struct
        {
            const char* button;
            int complexity;
        } radios[] = {{"IDC_ADDORSUB", 0}, {"IDC_MULTDIV", 1}, {"IDC_ANY", 2}};
        for (const auto& radio : radios) {
            child<QRadioButton>(dialog, radio.button)->click();
            QCOMPARE(dialog->complexity, radio.complexity);
            QVERIFY2(preview.refreshed(), radio.button);
        }
        child<QRadioButton>(dialog, "multipleChoice")->click();
        QCOMPARE(dialog->multipleChoice, 1);
        QVERIFY(preview.refreshed());
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected"); // complexity, integers, decimals, fractions
        QTest::newRow("easy") << "easy" << QList<int>{0, 1, 0, 0};
        QTest::newRow("medium") << "medium" << QList<int>{2, 1, 1, 1};
        // Fractions alone leave six kinds: 5, 10, 53, 54, 55 and 56. The examples are checked
        // against that set below.
        QTest::newRow("hard") << "hard" << QList<int>{2, 0, 0, 1};
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        // Run for both formats, because a preset must leave the question format as it was. The
        // expected settings keep it.
        for (int multipleChoice = 0; multipleChoice <= 1; ++multipleChoice) {
            // A starting point that matches none of the presets, so each of them has to change
            // something.
            OneStepWordSettings before = oneStepWordSettings(1, 0, 1, 0);
            before.multipleChoice = multipleChoice;
            OneStepWordSettings after = before;
            // The offset of 1 skips multipleChoice, the first entry of oneStepWordFields:
            // expected.at(0) goes to complexity and expected.at(3) to useFractions.
            for (int i = 0; i < expected.size(); ++i)
                after.*(oneStepWordFields.at(1 + i).second) = expected.at(i);
            MOneStepWordProblemsGenerator generator;
            const QByteArray name = button.toLatin1();
            PreviewWatch preview(generator.dialog());
            QVERIFY_KIT(presetProblem<OneStepWordSettings>(generator.dialog(), *generator.dialog(), oneStepWordFields,
                                                           name.constData(), before, after));
            QVERIFY(preview.refreshed());
            const QSet<int> allowed = oneStepWordAllowedKinds(after);
            for (int i = 0; i < MQueryOptions::MaxExamples; ++i) {
                // An example may be null and is then passed over. Those that exist must be of a
                // kind the preset allows, which shows that they were made from the new settings.
                if (MExpQuestion* example = generator.dialog()->example(i))
                    QVERIFY(allowed.contains(example->identityConstant(1)));
            }
        }
    }

    // Without the Qt form the dialog keeps and exchanges its fields through the unbound nodes.
    void dialogWithoutForm()
    {
        const bool saved = formWidgetsSuppressed();
        // Set before the generator is created, because its dialog would otherwise be built with Qt
        // controls. The earlier value is put back at the end.
        setFormWidgetsSuppressed(true);
        {
            // The generator lives in an inner block, so it and its dialog are gone before the form
            // widgets are allowed again.
            MOneStepWordProblemsGenerator generator;
            MOneStepWordProblemsOptions* dialog = generator.dialog();
            QVERIFY(!dialog->findChild<QCheckBox*>());
            // Differs from the factory settings in all fields but useDecimals, so values that were
            // lost on the way would be noticed.
            const OneStepWordSettings chosen = oneStepWordSettings(1, 0, 1, 0);
            static_cast<OneStepWordSettings&>(*dialog) = chosen;
            dialog->transferData(false);
            // Resets the fields between writing and reading. The chosen values can then come back
            // from the nodes alone, which is the point of this test.
            static_cast<OneStepWordSettings&>(*dialog) = OneStepWordSettings();
            dialog->transferData(true);
            for (const auto& field : oneStepWordFields)
                QCOMPARE(dialog->*(field.second), chosen.*(field.second));
            OvxWidget* integers = dialog->findFormNode(QStringLiteral("IDC_INTEGERS"));
            // The node must exist though no Qt control stands behind it. Its state follows the
            // chosen settings, in which integers are off.
            QVERIFY(integers && !integers->isBound());
            QVERIFY(!integers->isChecked());
        }
        setFormWidgetsSuppressed(saved);
    }

    // For a person: word problems of every kind in two columns with their answer key, as pictures
    // and a PDF in the test output folder.
    void worksheetToLookAt()
    {
        auto choices = makeOneStepWordGenerator(oneStepWordSettings(2, 1, 1, 1));
        fillSet(*choices, 12, 17);
        // Fractions alone, so the second set shows the mixed-number cups and the fraction stories.
        auto mixed = makeOneStepWordGenerator(oneStepWordSettings(2, 0, 0, 1));
        mixed->multipleChoice = 0;
        // The helper has already sent multiple choice to the dialog, so the change to free
        // response has to be transferred again before the set is filled.
        mixed->settingsToDialog();
        fillSet(*mixed, 8, 18);
        QCOMPARE(choices->questionCount(), 12);
        QCOMPARE(mixed->questionCount(), 8);
        WorksheetFiles files;
        // Both pointers are null after release(), so the question counts are compared before this
        // line.
        QVERIFY_KIT(writeWorksheet(QStringLiteral("one-step-word-problems"), {choices.release(), mixed.release()},
                                   QStringLiteral("One-Step Equation Word Problems"), &files));
        QVERIFY(files.pages >= 1);
        // One picture is expected for each page of the PDF, so a page that was not drawn is
        // noticed.
        QCOMPARE(files.pictures.size(), files.pages);
        qInfo("worksheet written to %s", qPrintable(files.pdf));
    }
};

VELTO_TEST_CLASS(TstOneStepWordProblems)
#include "tst_onestepwordproblems.moc"
