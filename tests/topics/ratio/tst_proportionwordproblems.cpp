// Proportion word problems: the numbers each sentence states give the answer by the test's own
// arithmetic, the rules of the three kinds, titles and texts, storage, copies, hostile stored
// settings and the options dialog.

#include "mproportionwordproblemsgenerator.h"
#include "ratiowordproblemchecks.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <memory>

using namespace ratiowordchecks;

namespace {

using ProportionWordSettings = MProportionWordProblemsSettings;

// Reads proportion word problems back from their sentences and works out the answers with exact
// fractions. A question is matched to one of the patterns below; the index of the pattern tells
// which placeholder holds which value, and the result is compared with the answer key.
// proportionChecks picks the check for the question's kind and ties it to a copy of the settings,
// and the tests pass that check to runs over presets, dialog combinations, saved sets and copies.
// Other tests cover titles, stored bytes and the dialog. A check returns an empty text for a pass,
// otherwise the reason for the failure.
const QStringList proportionCostSentences = {
    QStringLiteral("%s costs %s.  How many %s can you buy for %s?"),
    QStringLiteral("%s cost %s.  How many %s can you buy for %s?"),
    QStringLiteral("%s bought %s for %s.  How many %s can %s buy if %s has %s?"),
    QStringLiteral("If you can buy %s for %s, then how many can you buy with %s?"),
};

// The order of the placeholders matters, as proportionExchangeProblem reads them by position,
// counting %s and %g together from 0. The rate is placeholder 2 in the first and third sentence
// and 9 in the second; the amount is the %g at 3 or 7. A reworded sentence needs those numbers
// changed too.
const QStringList proportionIntoDollarSentences = {
    QStringLiteral("The currency in %s is the %s.  The exchange rate is approximately %s.  At this rate, how many "
                   "dollars would you get if you exchanged %g %s?"),
    QStringLiteral(
        "%s took a trip to %s.  Upon leaving %s decided to convert all of %s %s back into dollars.  How many "
        "dollars did %s receive if %s exchanged %g %s at a rate of %s?"),
    QStringLiteral("The money used in %s is called the %s.  The exchange rate is %s.  Find how many dollars you would "
                   "receive if you exchanged %g %s."),
};

// The amount of dollars is the last placeholder in these three sentences, so the check can take
// the last field without asking which sentence matched. The rate is placeholder 3 in the second
// sentence and 2 in the others.
const QStringList proportionIntoCurrencySentences = {
    QStringLiteral("The currency in %s is the %s.  The exchange rate is approximately %s.  At this rate, how many %s "
                   "would you get if you exchanged %s?"),
    QStringLiteral("%s was planning a trip to %s.  Before going, %s did some research and learned that the exchange "
                   "rate is %s.  How many %s would %s get if %s exchanged %s?"),
    QStringLiteral("The money used in %s is called the %s.  The exchange rate is %s.  Find how many %s you would "
                   "receive if you exchanged %s."),
};

// The rate texts ("for every" before "for", which would read "every $2" as the dollar side); a
// text starting with %s has the dollar side first.
const QStringList proportionRateTexts = {
    QStringLiteral("%s for every %g %s"), QStringLiteral("%g %s for every %s"),
    QStringLiteral("%s for %g %s"), QStringLiteral("%s = %g %s"),  QStringLiteral("%g %s = %s"),
    QStringLiteral("%g %s for %s"), QStringLiteral("%s to %g %s"), QStringLiteral("%g %s to %s"),
};

// The pattern "%sd" leaves the final d outside the field, so "enlarged" is read as "enlarge" and
// "reduced" as "reduce", the two words the check compares with.
const QStringList proportionEnlargementSentences = {
    QStringLiteral("A %s is %g %s %s and %g %s %s.  If it is %sd to a %s of %g %s, then how %s will it be?"),
    QStringLiteral("%s %sd the size of a %s to a %s of %g %s.  What is the new %s if it was originally %g %s %s and "
                   "%g %s %s?"),
};

// Reads a dollar amount such as "$2.50" and returns whether it could be read. Without the leading
// "$" the value is left untouched, and after a failed reading it holds a fraction that is not ok,
// so a caller must not calculate with it when this returns false.
bool proportionMoney(const QString& text, ExactFraction* value)
{
    if (!text.startsWith(QLatin1Char('$')))
        return false;
    *value = statedNumber(text);
    return value->ok;
}

// Solves c1 : q1 = c2 : items, where q1 things cost c1 and c2 is the money to spend. Before the
// answer is compared, the wording, the whole result, the unit-rate and decimal rules and the
// upside-down choice are tested, so the first broken rule is the one reported.
QString proportionCostProblem(const MExpQuestion& q, const ProportionWordSettings& s)
{
    int which = -1;
    const SentencePattern::Reading r = ratioReadSentence(ratioSentenceOf(q), proportionCostSentences, &which);
    if (which < 0)
        return QStringLiteral("not a cost sentence");
    QString purchase;
    ExactFraction c1;
    ExactFraction c2;
    bool money = false;
    // The first two sentences have the purchase and its price at 0 and 1 and the money to spend at
    // 3. The third starts with a person, which moves the purchase to 1 and the amounts to 2 and 6.
    // The last does not name the items again, so its money is at 2.
    if (which <= 1) {
        purchase = r.fields.at(0);
        money = proportionMoney(r.fields.at(1), &c1) && proportionMoney(r.fields.at(3), &c2);
    } else if (which == 2) {
        purchase = r.fields.at(1);
        money = proportionMoney(r.fields.at(2), &c1) && proportionMoney(r.fields.at(6), &c2);
    } else {
        purchase = r.fields.at(0);
        money = proportionMoney(r.fields.at(1), &c1) && proportionMoney(r.fields.at(2), &c2);
    }
    if (!money)
        return QStringLiteral("the amounts are not dollars");
    // The count is the first word of the purchase. A result below 1 is refused here, which also
    // keeps the division by q1 further down from dividing by zero.
    const qint64 q1 = ratioCountWord(purchase.section(QLatin1Char(' '), 0, 0));
    if (q1 < 1)
        return QStringLiteral("no count in \"%1\"").arg(purchase);
    // Counts from one to ten must be written as words, so "3 pens" is reported while "three pens"
    // and "12 pens" pass.
    if (q1 <= 10 && purchase.at(0).isDigit())
        return QStringLiteral("a count up to ten in digits");
    // The first sentence says "costs" and needs a count of exactly one; the second says "cost" and
    // needs another count. The other two sentences have no such verb and are left out by the last
    // condition.
    if ((which == 0) != (q1 == 1) && which <= 1)
        return QStringLiteral("\"costs\" with a count other than one");
    // If three things cost $6 and there is $10 to spend, this gives 10 * 3 / 6 = 5 items. A
    // fraction here means the stated numbers do not fit together, since part of an item cannot be
    // bought.
    const ExactFraction items = c2 * ExactFraction::of(q1) / c1;
    if (!items.isWhole())
        return QStringLiteral("%1 items is not whole").arg(items.text());
    // A unit rate states the price of a single item, so q1 must be 1 and the answer is then simply
    // c2 / c1.
    if (s.m_bUnitRatesOnly && (q1 != 1 || !(items == c2 / c1)))
        return QStringLiteral("a unit rate problem that does not state the price of one");
    const ExactFraction smaller = ratioLessThan(c1, c2) ? c1 : c2;
    // Either amount may be the smaller one, as the money to spend can be less than the stated
    // price. In decimal mode $2.50 with $10 passes, while $2 with $7.50 is reported.
    if (s.m_bUseDecimals && smaller.isWhole())
        return QStringLiteral("the smaller purchase costs whole dollars in decimal mode");
    // The proportion set up upside down is offered.
    const ExactFraction upsideDown = ratioRoundedTo(c2 * c1 / ExactFraction::of(q1), 1);
    // With three things for $6 and $10 to spend, the inverted proportion gives 10 * 6 / 3 = 20,
    // and that value must be among the choices beside the right answer 5.
    if (!ratioOffersValue(q, upsideDown))
        return QStringLiteral("the upside-down answer %1 is not offered").arg(upsideDown.text());
    return ratioAnswerIs(q, items, QStringLiteral("number of items"));
}

// Converts through the stated rate in either direction. The direction comes from the question's
// identity and selects the sentence list, so a sentence written for the other direction is
// reported as no exchange sentence. The rate is a text inside the sentence and needs a second
// reading of its own.
QString proportionExchangeProblem(const MExpQuestion& q, const ProportionWordSettings& s)
{
    const bool intoDollars = q.identityConstant(4) == 1;
    int which = -1;
    const SentencePattern::Reading r = ratioReadSentence(
        ratioSentenceOf(q), intoDollars ? proportionIntoDollarSentences : proportionIntoCurrencySentences, &which);
    if (which < 0)
        return QStringLiteral("not an exchange sentence");
    QString rate;
    ExactFraction amount;
    if (intoDollars) {
        rate = which == 1 ? r.fields.at(9) : r.fields.at(2);
        amount = r.numbers.at(which == 1 ? 7 : 3);
    } else {
        rate = which == 1 ? r.fields.at(3) : r.fields.at(2);
        if (!proportionMoney(r.fields.last(), &amount))
            return QStringLiteral("the amount is not in dollars");
    }
    // The second reading splits the rate into its dollar side and its currency side. The order of
    // the patterns decides how a text that fits more than one of them is read.
    int form = -1;
    const SentencePattern::Reading t = ratioReadSentence(rate, proportionRateTexts, &form);
    if (form < 0)
        return QStringLiteral("no rate in \"%1\"").arg(rate);
    // With the dollars first, the fields are dollars, units, name; otherwise they are units, name,
    // dollars. This is why the dollar side is at 0 or 2 and the units at 1 or 0.
    const bool dollarFirst = proportionRateTexts.at(form).startsWith(QLatin1String("%s"));
    ExactFraction dollars;
    if (!proportionMoney(t.fields.at(dollarFirst ? 0 : 2), &dollars))
        return QStringLiteral("the rate has no dollar side");
    const ExactFraction units = t.numbers.at(dollarFirst ? 1 : 0);
    // With equal sides, multiplying and dividing by the rate give the same amount, so a question
    // could not tell the right proportion from the inverted one.
    if (units == dollars)
        return QStringLiteral("the rate shows the same number on both sides");
    // After 1 the currency's name ("1 Pound"), after any other amount its plural; sentence 1 does
    // not name the currency alone.
    if (which != 1) {
        const QString singular = r.fields.at(1);
        // Returns an empty text when the word fits the number. Singular is right for exactly 1, so
        // 0.5 and 0 take the plural just as 2 does.
        auto wordProblem = [&singular](const ExactFraction& n, const QString& word, const QString& plural) {
            const bool one = n == ExactFraction::of(1);
            if ((one && word != singular) || (!one && word != plural))
                return QStringLiteral("\"%1\" after %2 (the %3, plural %4)").arg(word, n.text(), singular, plural);
            return QString();
        };
        // When the answer is in dollars, the currency's name stands after the stated amount, and
        // this tests the singular for an amount of 1. In the other direction the name stands in
        // the choices, which the loop goes through.
        if (intoDollars) {
            if (amount == ExactFraction::of(1) && r.fields.at(4) != singular)
                return QStringLiteral("\"exchanged 1 %1\" (the %2)").arg(r.fields.at(4), singular);
        } else {
            const QString plural = r.fields.at(3);
            // Absent choices and choices without a blank are passed over. The rest are split at
            // the first blank into number and name, so a currency name of several words stays in
            // one piece.
            for (int i = 0; i < 5; ++i) {
                const QString text = q.choice(i) ? ratioChoiceText(q, i) : QString();
                const int blank = int(text.indexOf(QLatin1Char(' ')));
                if (blank < 0)
                    continue;
                if (const QString problem = wordProblem(statedNumber(text.left(blank)), text.mid(blank + 1), plural);
                    !problem.isEmpty())
                    return QStringLiteral("choice %1: ").arg(i) + problem;
            }
        }
    }
    // The step is the number of parts a whole is rounded to: 1 for whole numbers and 10 for
    // tenths. Dollar answers use 100 in decimal mode, because they are rounded to the cent as the
    // directions say.
    const int step = s.m_bUseDecimals ? 10 : 1;
    if (intoDollars) {
        if (!ratioChoiceText(q, q.correctChoice()).startsWith(QLatin1Char('$')))
            return QStringLiteral("a dollar answer without \"$\"");
        // At a rate of $2 for 3 units, 12 units give 12 * 2 / 3 = 8 dollars. The return at the end
        // of the function goes the other way, where $8 gives 8 * 3 / 2 = 12 units.
        return ratioAnswerIs(
            q, ratioRoundedTo(amount * dollars / units, s.m_bUseDecimals ? 100 : 1), QStringLiteral("dollars"));
    }
    return ratioAnswerIs(q, ratioRoundedTo(amount * units / dollars, step), QStringLiteral("currency amount"));
}

// Finds the side that is asked for from the two old sides and the one new side, then tests the
// smaller of the two shapes against the settings. The size and decimal rules are about that
// smaller shape, which is the old one when enlarging and the new one when reducing.
QString proportionEnlargementProblem(const MExpQuestion& q, const ProportionWordSettings& s)
{
    int which = -1;
    const SentencePattern::Reading r = ratioReadSentence(ratioSentenceOf(q), proportionEnlargementSentences, &which);
    if (which < 0)
        return QStringLiteral("not an enlargement sentence");
    // The two stated sides with their adjectives, the action, the named side and its new value.
    const ExactFraction first = r.numbers.at(which == 0 ? 1 : 7);
    const QString firstAdjective = r.fields.at(which == 0 ? 3 : 9);
    const ExactFraction second = r.numbers.at(which == 0 ? 4 : 10);
    const QString action = r.fields.at(which == 0 ? 7 : 1);
    const QString noun = r.fields.at(which == 0 ? 8 : 3);
    const ExactFraction newSide = r.numbers.at(which == 0 ? 9 : 4);
    // The sentence names the changed side by a noun and the old sides by adjectives. They have to
    // be paired first, because the two sides can be stated in either order.
    const QString nounAdjective = noun == QLatin1String("height") ? QStringLiteral("tall") : QStringLiteral("wide");
    const ExactFraction named = firstAdjective == nounAdjective ? first : second;
    const ExactFraction other = firstAdjective == nounAdjective ? second : first;
    // For a shape 2 wide and 3 tall enlarged to a height of 6, named is 3, other is 2, and the new
    // width is 6 * 2 / 3 = 4.
    const ExactFraction answer = newSide * other / named;
    // The sides of the smaller shape.
    const bool enlarge = action == QLatin1String("enlarge");
    if (!enlarge && action != QLatin1String("reduce"))
        return QStringLiteral("the action %1").arg(action);
    // When 4 wide and 6 tall is reduced to a height of 3, the answer is 2, so the small sides are
    // 3 and 2 and the factor is 6 / 3 = 2. Dividing the larger by the smaller keeps the factor
    // above 1 for both actions.
    const ExactFraction small1 = enlarge ? named : newSide;
    const ExactFraction small2 = enlarge ? other : answer;
    const ExactFraction factor = enlarge ? newSide / named : named / newSide;
    if (!factor.isWhole() || factor.n < 2)
        return QStringLiteral("the factor %1").arg(factor.text());
    if (!s.m_bUseDecimals && small1 == small2)
        return QStringLiteral("two equal sides");
    // One side with a fraction is enough in decimal mode: 1.5 by 2 passes and 3 by 2 does not.
    if (s.m_bUseDecimals && small1.isWhole() && small2.isWhole())
        return QStringLiteral("two whole sides in decimal mode");
    // The smallest size in integer mode has tighter limits than the rest: small sides from 1 to 3
    // and a factor of exactly 2.
    if (!s.m_bUseDecimals && s.m_nSizeIndex == 0) {
        for (const ExactFraction& side : {small1, small2}) {
            if (!side.isWhole() || side.n < 1 || side.n > 3)
                return QStringLiteral("a side %1 outside 1 to 3 at size 0").arg(side.text());
        }
        if (factor.n != 2)
            return QStringLiteral("the factor %1 at size 0").arg(factor.text());
    }
    QString unit;
    ratioAnswerNumber(q, &unit);
    // The preference is read while the question is checked, so it must still be the one the
    // question was made under. Value 1 requires cm and 2 requires in; for other values no unit is
    // demanded.
    const int units = currentUnits.load();
    if ((units == 1 && unit != QLatin1String("cm")) || (units == 2 && unit != QLatin1String("in")))
        return QStringLiteral("the unit %1").arg(unit);
    return ratioAnswerIs(q, answer, QStringLiteral("new side"));
}

// The check of one question of a set with these settings: the kind is switched on, and the
// kind's sentence gives the answer.
AnswerCheck proportionChecks(const ProportionWordSettings& s)
{
    // The settings are captured by value. The check can therefore outlive the object it was made
    // from, and it keeps judging by the old settings if a generator is changed afterwards; make a
    // new check after such a change.
    return [s](const MExpQuestion& q) -> QString {
        const int kind = q.identityConstant(1);
        if (q.identityConstant(6) != 0)
            return QStringLiteral("the last identity int is not 0");
        if (const QString problem = ratioArticleAndZeroProblem(q); !problem.isEmpty())
            return problem;
        // A kind must match and also be switched on. A question of a kind that is off falls
        // through these conditions to the message at the end instead of being solved.
        if (kind == MProportionWordProblemsGenerator::CostKind && s.m_bCostProblems)
            return proportionCostProblem(q, s);
        if (kind == MProportionWordProblemsGenerator::ExchangeRateKind && s.m_bExchangeRateProblems)
            return proportionExchangeProblem(q, s);
        if (kind == MProportionWordProblemsGenerator::EnlargementKind && s.m_bEnlargementProblems)
            return proportionEnlargementProblem(q, s);
        return QStringLiteral("kind %1 is not switched on").arg(kind);
    };
}

// The stored settings in the order they are written, each with the highest value the dialog can
// give it. The order is the same as in the byte block that storage() expects, and
// noKindStoredMakesExchangeRateProblems() counts its fields by it.
const QList<StoredSetting> proportionWordStoredFields = {
    {"m_bMultipleChoice", 1},       {"m_bUseDecimals", 1}, {"m_bExchangeRateProblems", 1}, {"m_bCostProblems", 1},
    {"m_bEnlargementProblems", 1}, {"m_nSizeIndex", 9},   {"m_bUnitRatesOnly", 1},
};

} // namespace

// Qt Test runs each slot once per row of the _data slot of the same name, and a slot without one
// runs once. The tests make their own generator, so no settings pass from one row to the next.
class TstProportionWordProblems : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MProportionWordProblemsGenerator"}); }
    void keysAtEveryPreset()
    {
        // The check is made from the set that is handed in, so it judges by the settings of that
        // row's preset. The reference cast throws if the set is of another class, so the row list
        // must name this class alone.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return kindRun(183, 0, 0, proportionChecks(dynamic_cast<MProportionWordProblemsGenerator&>(set))); }));
    }

    void answersAtPresets_data()
    {
        addPresetRows();
    }
    void answersAtPresets()
    {
        QFETCH(QString, preset);
        MProportionWordProblemsGenerator generator;
        applyMultipleChoicePreset(generator, preset);
        TopicQuestions questions;
        // The check is built after the preset has been applied, because it copies the settings at
        // that moment.
        QVERIFY_KIT(generateTopicQuestions(generator,
            kindRun(183, 300, 300 + unsigned(preset.size()), proportionChecks(generator)), &questions));
        // Easy makes unit-rate cost problems only.
        if (preset == QLatin1String("easy")) {
            for (const std::unique_ptr<MExpQuestion>& q : questions)
                QCOMPARE(q->identityConstant(1), int(MProportionWordProblemsGenerator::CostKind));
        }
    }

    // Every combination the dialog can set, each kind alone and together, under each Units
    // preference.
    void answersOverTheTable_data()
    {
        QTest::addColumn<int>("kinds");
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<int>("unitRates");
        QTest::addColumn<int>("units");
        // The kinds are a bit mask: 1 for exchange rates, 2 for costs, 4 for enlargements. It
        // starts at 1, as 0 would switch every kind off. In all there are 7 * 10 * 2 * 2 * 3 = 840
        // rows.
        for (int kinds = 1; kinds <= 7; ++kinds) {
            for (int size = 0; size <= 9; ++size) {
                for (int decimals = 0; decimals <= 1; ++decimals) {
                    for (int unitRates = 0; unitRates <= 1; ++unitRates) {
                        for (int units = 0; units <= 2; ++units)
                            QTest::addRow("kinds %d, size %d, decimals %d, unit rates %d, units %d", kinds, size,
                                          decimals, unitRates, units)
                                << kinds << size << decimals << unitRates << units;
                    }
                }
            }
        }
    }
    void answersOverTheTable()
    {
        QFETCH(int, kinds);
        QFETCH(int, sizeIndex);
        QFETCH(int, decimals);
        QFETCH(int, unitRates);
        QFETCH(int, units);
        // This has to be a named variable: it then lasts until the end of the row, while an
        // unnamed temporary would be gone before the first question is made.
        RatioScopedUnits preference(units);
        ProportionWordSettings s;
        s.m_bMultipleChoice = 1;
        s.m_bExchangeRateProblems = kinds & 1;
        s.m_bCostProblems = (kinds >> 1) & 1;
        s.m_bEnlargementProblems = (kinds >> 2) & 1;
        s.m_nSizeIndex = sizeIndex;
        s.m_bUseDecimals = decimals;
        s.m_bUnitRatesOnly = unitRates;
        auto generator = generatorWithSettings<MProportionWordProblemsGenerator>(s);
        // Single kinds get a longer run.
        const int count = kinds == 1 || kinds == 2 || kinds == 4 ? 25 : 8;
        // Gives each row its own seed, as the last three parts add up to 15 at most and stay below
        // the step of 100. Kinds 2, size 3, decimals 1, unit rates 1 and units 2 give 1000 + 2000
        // + 300 + 10 + 3 + 2 = 3315.
        const unsigned seed = 1000 + unsigned(kinds * 1000 + sizeIndex * 100 + decimals * 10 + unitRates * 3 + units);
        QVERIFY_KIT(generateTopicQuestions(*generator, kindRun(183, count, seed, proportionChecks(s))));
    }

    void texts_data()
    {
        QTest::addColumn<int>("kinds");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("directions");
        QTest::addColumn<QString>("lead");
        const QString whole = QStringLiteral("Answer each question and round your answer to the nearest whole number.");
        const QString tenth = QStringLiteral("Answer each question.  Round your answer to the nearest tenth.  Round "
                                             "dollar amounts to the nearest cent.");
        // The first number is the same bit mask as in the table above, the second the decimal
        // mode. One kind alone gives its own title, while two or three kinds share the general
        // one.
        QTest::newRow("cost, integers") << 2 << 0 << "Cost Word Problems with Integers" << whole
                                        << "Round to the nearest whole: ";
        QTest::newRow("exchange, decimals") << 1 << 1 << "Exchange Rate Problems with Decimals" << tenth
                                            << "Round to the nearest tenth: ";
        QTest::newRow("enlargement, integers") << 4 << 0 << "Enlargement/Reduction Word Problems with Integers" << whole
                                               << "Round to the nearest whole: ";
        QTest::newRow("two kinds, decimals") << 3 << 1 << "Proportion Word Problems with Decimals" << tenth
                                             << "Round to the nearest tenth: ";
        QTest::newRow("all kinds, integers") << 7 << 0 << "Proportion Word Problems with Integers" << whole
                                             << "Round to the nearest whole: ";
    }
    void texts()
    {
        QFETCH(int, kinds);
        QFETCH(int, decimals);
        QFETCH(QString, description);
        QFETCH(QString, directions);
        QFETCH(QString, lead);
        MProportionWordProblemsGenerator generator;
        // These two come before the first question on purpose: a new generator has the general
        // title and no directions, and the texts for the chosen settings are looked at after a
        // question has been made.
        QCOMPARE(generator.description().toQString(), QStringLiteral("Proportion Word Problems"));
        QVERIFY(generator.directions().isEmpty());
        MProportionWordProblemsOptions* dialog = generator.dialog();
        dialog->m_bExchangeRateProblems = kinds & 1;
        dialog->m_bCostProblems = (kinds >> 1) & 1;
        dialog->m_bEnlargementProblems = (kinds >> 2) & 1;
        dialog->m_bUseDecimals = decimals;
        threadSrand(7);
        std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
        QVERIFY(q);
        QCOMPARE(generator.description().toQString(), description);
        QCOMPARE(generator.directions().toQString(), directions);
        QCOMPARE(q->labelText().toQString(), lead);
        QCOMPARE(q->format(), int(QuestionFreeResponse));
    }

    void limits_data()
    {
        // Size index 0 stands for 5 and index 9 for 500. The presets further down use index 1,
        // which is 10, and index 6, which is 50.
        addSizeLimitRows("sizeIndex", {5, 10, 15, 20, 25, 30, 50, 100, 200, 500});
    }
    void limits()
    {
        QFETCH(int, sizeIndex);
        QFETCH(int, limit);
        MProportionWordProblemsGenerator generator;
        generator.dialog()->m_nSizeIndex = sizeIndex;
        QCOMPARE(generator.maxWordProblemValue(), limit);
    }

    void storage()
    {
        MProportionWordProblemsGenerator generator;
        generator.m_bMultipleChoice = 1;
        generator.m_bUseDecimals = 1;
        generator.m_bExchangeRateProblems = 0;
        generator.m_nSizeIndex = 7;
        generator.m_bUnitRatesOnly = 0;
        // Version 1, then the size index sixth.
        QVERIFY_KIT(settingsBlockProblem(
            generator, "01000000 01000000 01000000 00000000 01000000 01000000 07000000 00000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 7));
        QVERIFY_KIT(savedAndReloadedProblem(generator, kindRun(183, 5, 3, proportionChecks(generator))));

        // A stored version 0 reads like version 1.
        QByteArray bytes = serializedBytes(generator);
        // The block is 8 * 4 = 32 bytes at the end of the data, so its version is the integer that
        // starts 32 bytes before the end.
        topickit::putInt32(bytes, int(bytes.size()) - 32, 0);
        MProportionWordProblemsGenerator older;
        serializeFrom(older, bytes);
        QCOMPARE(older.settingsData(), generator.settingsData());
        QCOMPARE(older.dialog()->m_nSizeIndex, 7);
    }

    // A stored set with every kind off loads with exchange-rate problems on and makes them.
    void noKindStoredMakesExchangeRateProblems()
    {
        MProportionWordProblemsGenerator generator;
        QByteArray bytes = serializedBytes(generator);
        // Fields 2 to 4 are the three kinds. Counted from the end, field 2 starts 4 * (7 - 2) = 20
        // bytes back and field 4 starts 12 bytes back, so the settings around them keep their
        // values.
        for (int field = 2; field <= 4; ++field)
            topickit::putInt32(bytes, int(bytes.size()) - 4 * (7 - field), 0);
        MProportionWordProblemsGenerator loaded;
        serializeFrom(loaded, bytes);
        QCOMPARE(loaded.m_bExchangeRateProblems, 1);
        QCOMPARE(loaded.m_bCostProblems, 0);
        QCOMPARE(loaded.m_bEnlargementProblems, 0);
        QCOMPARE(loaded.dialog()->m_bExchangeRateProblems, 1);
        QVERIFY_KIT(generateTopicQuestions(loaded, kindRun(183, 20, 4, proportionChecks(loaded))));
    }

    // Settings a dialog never stores end the kind draw with no question and one warning each.
    void exhaustedKindDrawGivesNull()
    {
        MProportionWordProblemsGenerator generator;
        MProportionWordProblemsOptions* dialog = generator.dialog();
        // Writing the fields directly goes round the rule that dialogRules() tests, by which a
        // click on the last checked kind switches exchange rates on again.
        dialog->m_bExchangeRateProblems = 0;
        dialog->m_bCostProblems = 0;
        dialog->m_bEnlargementProblems = 0;
        QVERIFY_KIT(noQuestionWithOneWarningProblem(generator, 3));
    }

    void hostileStoredSettings()
    {
        MProportionWordProblemsGenerator generator;
        // The run gets an empty check, because one from proportionChecks would judge by fixed
        // settings that the altered stored values need not match.
        QVERIFY_KIT(
            hostileSettingsProblem(generator, proportionWordStoredFields, kindRun(183, 3, 51, AnswerCheck())));
    }

    void copiesMakeTheSameQuestions_data()
    {
        QTest::addColumn<int>("sizeIndex");
        QTest::addColumn<int>("decimals");
        QTest::newRow("size 0, integers") << 0 << 0;
        QTest::newRow("size 9, decimals") << 9 << 1;
    }
    void copiesMakeTheSameQuestions()
    {
        QFETCH(int, sizeIndex);
        QFETCH(int, decimals);
        ProportionWordSettings s;
        s.m_bMultipleChoice = 1;
        s.m_nSizeIndex = sizeIndex;
        s.m_bUseDecimals = decimals;
        s.m_bUnitRatesOnly = 0;
        auto generator = generatorWithSettings<MProportionWordProblemsGenerator>(s);
        // The two runs use different seeds, so the second goes over other questions than the
        // first.
        QVERIFY_KIT(cloneEquivalenceProblem(*generator, kindRun(183, 12, 91, proportionChecks(s))));
        QVERIFY_KIT(commaDecimalProblem(*generator, kindRun(183, 12, 92, proportionChecks(s))));
    }

    void formatAndClassRecord()
    {
        QVERIFY_KIT(classRecordProblem("MProportionWordProblemsGenerator"));
        MProportionWordProblemsGenerator generator;
        QVERIFY_KIT(multipleChoiceFormatProblem(generator));
        // Changing the format on the generator must reach the dialog as well, or the dialog would
        // show multiple choice for a free-response set.
        generator.setQuestionFormat(QuestionFreeResponse);
        QCOMPARE(generator.dialog()->m_bMultipleChoice, 0);
    }

    void dialogIsBoundToItsForm()
    {
        MProportionWordProblemsGenerator generator;
        MProportionWordProblemsOptions* dialog = generator.dialog();
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard", "freeResponse",
                     "multipleChoice", "rangeLabel", "directions", "preview", "moreExamples", "numRange", "label_8",
                     "IDC_INTEGERS", "IDC_DECIMALS", "IDC_UNITRATIOS", "IDC_TYPE1", "IDC_TYPE2", "IDC_TYPE3"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Proportion Word Problems"));
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 9);
        QCOMPARE(
            child<QCheckBox>(dialog, "IDC_TYPE3")->text(), QStringLiteral("Include enlargement/reduction problems"));
    }

    // Unchecking the last kind checks exchange-rate problems again; the label follows the slider's
    // ends; the preview follows every change.
    void dialogRules()
    {
        MProportionWordProblemsGenerator generator;
        MProportionWordProblemsOptions* dialog = generator.dialog();
        dialog->m_bExchangeRateProblems = 0;
        dialog->m_bEnlargementProblems = 0;
        // Brings the controls in line with the fields set above. Without it the check boxes would
        // still show the old kinds, and the click below would not be on the last checked one.
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        child<QCheckBox>(dialog, "IDC_TYPE2")->click();
        QCOMPARE(dialog->m_bCostProblems, 0);
        QCOMPARE(dialog->m_bExchangeRateProblems, 1);
        QVERIFY(child<QCheckBox>(dialog, "IDC_TYPE1")->isChecked());
        QVERIFY(preview.refreshed());
        // Enlargements and unit rates have no rule that changes another box here, so a refreshed
        // preview is all that is asked. The box name is the message of a failure.
        for (const char* box : {"IDC_TYPE3", "IDC_UNITRATIOS"}) {
            child<QCheckBox>(dialog, box)->click();
            QVERIFY2(preview.refreshed(), box);
        }
        child<QRadioButton>(dialog, "IDC_DECIMALS")->click();
        QCOMPARE(dialog->m_bUseDecimals, 1);
        QVERIFY(preview.refreshed());
        child<QRadioButton>(dialog, "multipleChoice")->click();
        QCOMPARE(dialog->m_bMultipleChoice, 1);
        QVERIFY(preview.refreshed());
        auto* slider = child<QSlider>(dialog, "numRange");
        slider->triggerAction(QAbstractSlider::SliderToMaximum);
        // Lets waiting events run before the label and the preview are looked at.
        QCoreApplication::processEvents();
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("1 to 500"));
        QVERIFY(preview.refreshed());
        slider->triggerAction(QAbstractSlider::SliderToMinimum);
        QCoreApplication::processEvents();
        QCOMPARE(dialog->m_nSizeIndex, 0);
        QCOMPARE(rangeLabelText(dialog), QStringLiteral("1 to 5"));
        QVERIFY(preview.refreshed());
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected"); // decimals, size, exchange, cost, enlargement, unit rates
        QTest::newRow("easy") << "easy" << QList<int>{0, 1, 0, 1, 0, 1};
        QTest::newRow("medium") << "medium" << QList<int>{0, 6, 1, 1, 1, 0};
        QTest::newRow("hard") << "hard" << QList<int>{1, 6, 1, 1, 1, 0};
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        // After the format, the fields stand in the order of the expected lists. Both have to be
        // changed together, since the values are matched to the fields by position alone.
        const SettingsFields<ProportionWordSettings> fields = {
            {"m_bMultipleChoice", &ProportionWordSettings::m_bMultipleChoice},
            {"m_bUseDecimals", &ProportionWordSettings::m_bUseDecimals},
            {"m_nSizeIndex", &ProportionWordSettings::m_nSizeIndex},
            {"m_bExchangeRateProblems", &ProportionWordSettings::m_bExchangeRateProblems},
            {"m_bCostProblems", &ProportionWordSettings::m_bCostProblems},
            {"m_bEnlargementProblems", &ProportionWordSettings::m_bEnlargementProblems},
            {"m_bUnitRatesOnly", &ProportionWordSettings::m_bUnitRatesOnly},
        };
        for (int multipleChoice = 0; multipleChoice <= 1; ++multipleChoice) {
            // Size 9 and cost problems off differ from all three presets, so a button that left
            // them alone would be noticed. The format is tried with both values because a preset
            // must keep it.
            ProportionWordSettings before;
            before.m_bMultipleChoice = multipleChoice;
            before.m_bUseDecimals = 1;
            before.m_nSizeIndex = 9;
            before.m_bCostProblems = 0;
            // The 1 skips the format field, so the six expected values start at the decimal
            // setting and the format stays as it was before.
            ProportionWordSettings after = settingsWith(before, fields, 1, expected);
            MProportionWordProblemsGenerator generator;
            // Kept in a variable because constData() points into it and must stay valid during the
            // call.
            const QByteArray name = button.toLatin1();
            PreviewWatch preview(generator.dialog());
            QVERIFY_KIT(presetProblem<ProportionWordSettings>(generator.dialog(), *generator.dialog(), fields,
                                                          name.constData(), before, after));
            QVERIFY(preview.refreshed());
            QCOMPARE(rangeLabelText(generator.dialog()),
                     QStringLiteral("1 to %1").arg(generator.maxWordProblemValue()));
            // Easy's examples are cost problems.
            if (button == QLatin1String("easy")) {
                // An example can be null and is then passed over; those present must be of the
                // cost kind.
                for (int i = 0; i < 4; ++i) {
                    if (MExpQuestion* example = generator.dialog()->example(i))
                        QCOMPARE(example->identityConstant(1), int(MProportionWordProblemsGenerator::CostKind));
                }
            }
        }
    }
};

// The moc file is included below because a class with Q_OBJECT is declared in this .cpp and not in
// a header.
VELTO_TEST_CLASS(TstProportionWordProblems)
#include "tst_proportionwordproblems.moc"
