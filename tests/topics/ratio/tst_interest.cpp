// Simple and compound interest: the final amount recomputed from the stated principal, rate,
// period and time, the times and rates each setting allows, the money texts, the two-line compound
// problem, storage, copies, hostile stored settings and the options dialog.

#include "minterestgenerator.h"
#include "mverticallist.h"
#include "percentchecks.h"
#include "percenttext.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <cmath>
#include <memory>

using namespace percentchecks;

namespace {

// Tells whether a text is a dollar amount with commas between groups of three digits. With cents
// set, exactly two decimals are required; without it, a decimal part is refused. The principal is
// read with cents off and the five choices with cents on.
bool interestMoneyText(const QString& text, bool cents)
{
    // After one to three leading digits, more digits may come only as a comma and three digits, so
    // "$1,157.63" passes while "$1157.63" and "$1,157.6" fail.
    static const QRegularExpression withCents(QStringLiteral("^\\$\\d{1,3}(,\\d{3})*\\.\\d\\d$"));
    static const QRegularExpression whole(QStringLiteral("^\\$\\d{1,3}(,\\d{3})*$"));
    return (cents ? withCents : whole).match(text).hasMatch();
}

// The cents of an amount given to the cent.
qint64 interestCents(const QString& text)
{
    // Exact fractions keep the scaling free of floating-point error. An amount finer than a cent,
    // such as 5.125 (512.5 cents), gives -1, which matches no real amount, so the caller reports a
    // mismatch.
    const ExactFraction v = statedNumber(text) * ExactFraction::of(100);
    return v.isWhole() ? v.n : -1;
}

// Checks one question against the settings it was made with and returns a message for the first
// rule it breaks, or an empty string when it passes. Principal, rate, period and time are read
// back from the displayed math, not from the generator, so the key is checked against what the
// student sees.
QString interestProblem(const MExpQuestion& q, const MInterestSettings& s)
{
    static const SentencePattern simpleHead(QStringLiteral("%s at %g%% for "));
    static const SentencePattern compoundHead(QStringLiteral("%s at %g%% compounded"));
    static const SentencePattern periodHead(QStringLiteral("%s for "));
    const MMathList& math = q.questionMath();
    // Points to the list that holds the time as item 1 and the year word as item 2. That is the
    // question itself for simple interest and the second line for compound interest, so the checks
    // after the branch serve both.
    const MMathList* timeLine = &math;
    QString head;
    // Compounding periods per year. It stays 1 for simple interest, and the one-year rule and the
    // identity check below rely on that.
    double n = 1.0;
    if (s.m_bCompound) {
        // A compound question is a single vertical list: principal and rate on the first line,
        // then period, time and year word on the second. The null test must come first, since the
        // other two conditions use the pointer.
        const MVerticalList* lines = math.count() == 1 ? math.at(0)->verticalList() : nullptr;
        if (!lines || lines->lineCount() != 2 || lines->line(1)->count() != 3)
            return QStringLiteral("a compound problem is not two lines");
        head = topickit::listPlainText(*lines->line(0));
        timeLine = lines->line(1);
        const SentencePattern::Reading period = periodHead.read(timeLine->at(0)->plainText().toQString());
        // The names, the yearly counts and the settings in allowed share one index, so a new or
        // moved period must change in all three places.
        static const QStringList names{"annually", "semiannually", "quarterly", "monthly", "daily"};
        static const double perYear[] = {1, 2, 4, 12, 365};
        // An unmatched sentence and an unknown word both end as -1 and are refused before k is
        // used as an index.
        const int k = period.matched ? int(names.indexOf(period.fields.at(0))) : -1;
        if (k < 0)
            return QStringLiteral("no compounding period");
        const int allowed[] = {s.m_bAnnually, s.m_bSemiannually, s.m_bQuarterly, s.m_bMonthly, s.m_bDaily};
        // The period shown must be one the settings switch on; a question that says "daily" with
        // only "monthly" set fails here.
        if (!allowed[k])
            return QStringLiteral("period %1 not allowed").arg(names.at(k));
        n = perYear[k];
    } else {
        if (math.count() != 3)
            return QStringLiteral("a simple problem is not three items");
        head = math.at(0)->plainText().toQString();
    }
    // Both patterns yield the money text as field 0 and the rate as field 1. The principal must be
    // in whole dollars, hence the false.
    const SentencePattern::Reading r = (s.m_bCompound ? compoundHead : simpleHead).read(head);
    if (!r.matched || !interestMoneyText(r.fields.at(0), false))
        return QStringLiteral("head %1").arg(head);
    const ExactFraction principal = statedNumber(r.fields.at(0));
    const ExactFraction percent = r.numbers.at(1);
    if (!statedQuantity(r.fields.at(1)).ok)
        return QStringLiteral("rate %1").arg(r.fields.at(1));
    // Rates run from 1% to 16% in steps of a tenth. 12.7% gives 127 tenths and passes; 12.75%
    // gives 127.5 and fails; 0.9% gives 9 and is too low. With whole percents set, 12.7% fails as
    // well.
    const ExactFraction tenths = percent * ExactFraction::of(10);
    if (!tenths.isWhole() || tenths.n < 10 || tenths.n > 160 || (s.m_bWholePercents && !percent.isWhole()))
        return QStringLiteral("rate %1%").arg(percent.text());
    const MExpression* time = timeLine->at(1)->expression();
    if (!time)
        return QStringLiteral("no time");
    // The time is kept as an exact fraction, so the tests below for exactly one year and for whole
    // periods need no tolerance.
    const ExactFraction t = exactValueOf(*time);
    const QString yearWord = timeLine->at(2)->plainText().toQString();
    if (!t.ok || t.toDouble() <= 0.0)
        return QStringLiteral("time %1").arg(t.text());
    // The singular is for exactly one year; 5/12 and 2 both take " years". The leading space
    // belongs to the expected text.
    if (yearWord != (t == ExactFraction::of(1) ? QLatin1String(" year") : QLatin1String(" years")))
        return QStringLiteral("%1 for %2").arg(yearWord, t.text());
    // With one year and one period a year, both formulas give principal * (1 + rate), so the
    // question would not tell simple from compound interest.
    if (t == ExactFraction::of(1) && n == 1.0)
        return QStringLiteral("one year with simple interest or annual compounding");
    // Zero and negative times were refused above, so a whole time that passes lies between 1 and
    // 10.
    if (t.isWhole()) {
        if (t.n > 10)
            return QStringLiteral("%1 years").arg(t.n);
    } else {
        if (s.m_bWholeYears)
            return QStringLiteral("a fractional time with whole years");
        // A fractional time must end on a period boundary: 5/12 of a year times 12 is 5 months,
        // while 5/12 times 4 is no whole number of quarters. Simple interest counts in quarters.
        // With annual compounding n is 1, so a fractional time can never pass.
        const ExactFraction periods = t * ExactFraction::of(s.m_bCompound ? qint64(n) : 4);
        if (!periods.isWhole())
            return QStringLiteral("time %1 is no whole number of periods").arg(t.text());
        // Above one year the time must be written as a mixed number, so 5/4 of a year has to
        // appear as 1 1/4.
        if (t.toDouble() > 1.0 && !time->isMixedNumberConstant())
            return QStringLiteral("time %1 not as a mixed number").arg(t.text());
    }
    const ExactFraction rate = percent / ExactFraction::of(100);
    qint64 expected = 0;
    if (s.m_bCompound) {
        // The power is taken in long double to leave little error before rounding. $35,000 at 15%
        // a year for 3 years gives 53,230.625, or 5,323,062.5 cents, and adding a half before the
        // floor gives 5,323,063.
        const long double amount =
            (long double)principal.toDouble() * std::pow(1.0L + (long double)rate.toDouble() / n, n * t.toDouble());
        const long double scaled = amount * 100.0L;
        expected = qint64(std::floor(scaled + 0.5L));
        const QString key = choiceText(q, q.correctChoice());
        const qint64 stated = interestCents(key);
        // A value within a hair of a half cent may round either way in double precision.
        if (stated != expected && std::fabs(double(scaled - std::floor(scaled) - 0.5L)) > 1e-6)
            return QStringLiteral("key %1, expected %2 cents").arg(key).arg(expected);
    } else {
        // Simple interest needs no power, so it stays exact and has no rounding tolerance. $495 at
        // 3.5% for 3 years is 495 + 51.975 = 546.975, which rounds up to 54,698 cents.
        const ExactFraction amount = principal + principal * rate * t;
        const ExactFraction cents = roundedHalfUp(amount, 100) * ExactFraction::of(100);
        expected = cents.n;
        const QString key = choiceText(q, q.correctChoice());
        if (interestCents(key) != expected)
            return QStringLiteral("key %1, expected %2 cents").arg(key).arg(expected);
    }
    // The five choices are read whether or not multiple choice is set, so a badly formatted wrong
    // answer also shows up in free-response runs.
    for (int i = 0; i < 5; ++i) {
        if (!interestMoneyText(choiceText(q, i), true))
            return QStringLiteral("choice %1 reads %2").arg(i).arg(choiceText(q, i));
    }
    // The variable lives only in this if: an empty text means that no wrong choice is too close to
    // the key, and the check goes on.
    if (const QString near = wrongChoiceWithinACent(q); !near.isEmpty())
        return near;
    // Constant 1 is the kind of interest, 2 the principal in dollars and 5 the periods per year
    // times 1000, so monthly compounding gives 12000 and simple interest 1000.
    if (q.identityConstant(1) != (s.m_bCompound ? 1 : 0) || q.identityConstant(2) != int(principal.n)
        || q.identityConstant(5) != int(n * 1000))
        return QStringLiteral("identity");
    return QString();
}

AnswerCheck interestChecks(const MInterestSettings& s)
{
    // The settings are copied into the check, so it keeps the values they had when it was made.
    // Build it after the last change to a generator, or it will judge the questions by old
    // settings.
    return [s](const MExpQuestion& q) { return interestProblem(q, s); };
}

const QList<StoredSetting> interestStoredFields = {
    {"m_bMultipleChoice", 1}, {"m_bCompound", 1},  {"m_bWholeYears", 1}, {"m_bWholePercents", 1}, {"m_bAnnually", 1},
    {"m_bSemiannually", 1},   {"m_bQuarterly", 1}, {"m_bMonthly", 1},    {"m_bDaily", 1},
};

// Lets dialogRules test the five period boxes in a loop, using each name for the lookup and as the
// failure message.
const char* const InterestPeriodNames[] = {"IDC_ANNUALLY", "IDC_SEMIANNUALLY", "IDC_QUARTERLY", "IDC_MONTHLY",
                                           "IDC_DAILY"};

} // namespace

// Qt Test runs a slot once for each row its matching _data slot adds. Most slots here run a
// generator through kindRun with kind 167 and interestChecks, so a change to the wording or layout
// of the questions has to be matched in interestProblem.
class TstInterest : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MInterestGenerator", "MCompoundInterestGenerator"}); }
    void keysAtEveryPreset()
    {
        // The check is built inside the lambda from the set it receives, so it carries that set's
        // own settings. The cast also accepts the compound class, which derives from
        // MInterestGenerator; any other class would throw.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return kindRun(167, 0, 0, interestChecks(dynamic_cast<MInterestGenerator&>(set))); }));
    }

    void answersAtPresets_data()
    {
        addPresetRows();
    }
    void answersAtPresets()
    {
        QFETCH(QString, preset);
        MInterestGenerator generator;
        // The preset must be applied before interestChecks is called below, because the check
        // copies the settings at that moment.
        applyMultipleChoicePreset(generator, preset);
        // The seed depends only on the length of the preset's name, so it is the same on each run,
        // and names of equal length share one.
        const unsigned seed = 500 + unsigned(preset.size());
        QVERIFY_KIT(generateTopicQuestions(generator, kindRun(167, 300, seed, interestChecks(generator))));
    }

    void answersOverTheTable_data()
    {
        // Gives 2 * 4 * 5 = 40 rows. Bit 0 of flags is whole years and bit 1 is whole percents, so
        // flags 2 means fractional years with whole percents.
        QTest::addColumn<int>("compound");
        QTest::addColumn<int>("wholeYears");
        QTest::addColumn<int>("wholePercents");
        QTest::addColumn<int>("period");
        for (int compound = 0; compound <= 1; ++compound) {
            for (int flags = 0; flags < 4; ++flags) {
                for (int period = 0; period < 5; ++period)
                    QTest::addRow("compound %d, whole years %d, whole percents %d, period %d", compound, flags & 1,
                                  flags >> 1, period)
                        << compound << (flags & 1) << (flags >> 1) << period;
            }
        }
    }
    // Each period alone, with every restriction, for both kinds of interest.
    void answersOverTheTable()
    {
        QFETCH(int, compound);
        QFETCH(int, wholeYears);
        QFETCH(int, wholePercents);
        QFETCH(int, period);
        MInterestSettings s;
        // The format follows the period number instead of having a column of its own: semiannually
        // (1) and monthly (3) run as multiple choice, the others as free response.
        s.m_bMultipleChoice = period % 2;
        s.m_bCompound = compound;
        s.m_bWholeYears = wholeYears;
        s.m_bWholePercents = wholePercents;
        // The pointers stand in the order of the period column, so the loop leaves exactly one
        // period switched on.
        int* periods[] = {&s.m_bAnnually, &s.m_bSemiannually, &s.m_bQuarterly, &s.m_bMonthly, &s.m_bDaily};
        for (int k = 0; k < 5; ++k)
            *periods[k] = k == period ? 1 : 0;
        auto generator = generatorWithSettings<MInterestGenerator>(s);
        // The weights give each row its own seed: compound, both restrictions and monthly make 900
        // + 40 + 20 + 10 + 3 = 973.
        const unsigned seed = 900 + unsigned(compound * 40 + wholeYears * 20 + wholePercents * 10 + period);
        QVERIFY_KIT(generateTopicQuestions(*generator, kindRun(167, 80, seed, interestChecks(s))));
    }

    // An amount that ends in half a cent ($35,000 at 15% compounded annually for 3 years is
    // $53,230.625) gives the key rounded up beside the same computation printed a cent lower:
    // no wrong choice lies a cent or less from the key.
    void halfCentTwinsDrawnAgain_data()
    {
        QTest::addColumn<int>("compound");
        QTest::addColumn<uint>("seed");
        QTest::addColumn<int>("count");
        // Half-cent amounts are rare, hence the 3000 questions. Annual compounding allows whole
        // years only, so the power stays small and the amount can end exactly on half a cent.
        QTest::newRow("compound, annually") << 1 << 41u << 3000;
        QTest::newRow("simple") << 0 << 42u << 3000;
    }
    void halfCentTwinsDrawnAgain()
    {
        QFETCH(int, compound);
        QFETCH(uint, seed);
        QFETCH(int, count);
        MInterestSettings s;
        s.m_bMultipleChoice = 1;
        s.m_bCompound = compound;
        s.m_bAnnually = 1;
        s.m_bSemiannually = s.m_bQuarterly = s.m_bMonthly = s.m_bDaily = 0;
        auto generator = generatorWithSettings<MInterestGenerator>(s);
        // The close pairs are caught by wrongChoiceWithinACent inside the checks, so this slot
        // needs no assertion of its own.
        QVERIFY_KIT(generateTopicQuestions(*generator, kindRun(167, count, seed, interestChecks(s))));
    }

    // Whole years run 1 to 10 with 2 the most frequent; fractional times appear as the settings
    // allow (5/12 monthly, 139/365 daily, quarters with simple interest).
    void times()
    {
        MInterestSettings s;
        auto generator = generatorWithSettings<MInterestGenerator>(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, kindRun(167, 600, 61, interestChecks(s)), &questions));
        int counts[11] = {};
        // Identity constant 4 holds the time in thousandths of a year, so 3 years is stored as
        // 3000 and counted in slot 3.
        for (const std::unique_ptr<MExpQuestion>& q : questions)
            ++counts[q->identityConstant(4) / 1000];
        // These settings ask for simple interest, where one year is not allowed.
        QCOMPARE(counts[1], 0);
        QVERIFY(counts[10] > 0 && counts[3] > 0);
        // Slot 2 is compared with itself too, which holds trivially; ties with other years are
        // accepted.
        for (int years = 1; years <= 10; ++years)
            QVERIFY(counts[2] >= counts[years]);

        s.m_bCompound = 1;
        s.m_bWholeYears = 0;
        s.m_bAnnually = 0;
        s.m_bSemiannually = 0;
        // The first pass allows monthly and the second daily compounding, with fractional years on
        // in both.
        for (int daily = 0; daily <= 1; ++daily) {
            s.m_bMonthly = 1 - daily;
            s.m_bDaily = daily;
            auto compound = generatorWithSettings<MInterestGenerator>(s);
            QVERIFY_KIT(generateTopicQuestions(*compound, kindRun(167, 300, 62 + unsigned(daily), interestChecks(s)),
                                               &questions));
            int fractional = 0;
            bool oneYear = false;
            for (const std::unique_ptr<MExpQuestion>& q : questions) {
                // A remainder after whole thousands marks a fractional time: 5/12 of a year is
                // about 417 thousandths. Exactly 1000 is one year, which must turn up here because
                // these periods compound more than once a year.
                fractional += q->identityConstant(4) % 1000 != 0 ? 1 : 0;
                oneYear = oneYear || q->identityConstant(4) == 1000;
            }
            QVERIFY(fractional > 100);
            QVERIFY(oneYear);
        }
    }

    void moneyAndRateTexts_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("principal") << "whole money" << 60000.0 << "$60,000";
        QTest::newRow("small principal") << "whole money" << 495.0 << "$495";
        QTest::newRow("amount") << "money" << 1157.63 << "$1,157.63";
        QTest::newRow("amount in millions") << "money" << 123456789.5 << "$123,456,789.50";
        // The rates are written as products to pass on the error of double arithmetic: 0.035 *
        // 100.0 is slightly more than 3.5 and must still print as "3.5".
        QTest::newRow("5%") << "rate" << 0.05 * 100.0 << "5";
        QTest::newRow("3.5%") << "rate" << 0.035 * 100.0 << "3.5";
        QTest::newRow("12.7%") << "rate" << 0.127 * 100.0 << "12.7";
    }
    // The same under a comma-decimal locale.
    void moneyAndRateTexts()
    {
        QFETCH(QString, kind);
        QFETCH(double, value);
        QFETCH(QString, text);
        for (int german = 0; german <= 1; ++german) {
            // The locale object lives for one pass of the loop, and the expected text is the same
            // in both passes: a point for decimals and commas between thousands.
            std::unique_ptr<GermanLocale> locale(german ? new GermanLocale : nullptr);
            CString made;
            if (kind == QLatin1String("whole money"))
                made = percenttext::groupedWholeMoney(value);
            else if (kind == QLatin1String("money"))
                made = percenttext::groupedMoney(value);
            else
                made = percenttext::plainNumber(value);
            QCOMPARE(made.toQString(), text);
        }
    }

    void texts_data()
    {
        QTest::addColumn<int>("compound");
        QTest::addColumn<QString>("lead");
        QTest::addColumn<QString>("directions");
        QTest::addColumn<QString>("description");
        QTest::newRow("simple") << 0 << "Find the final amount using simple interest: "
                                << "Use simple interest to find the ending balance." << "Simple Interest";
        QTest::newRow("compound") << 1 << "Find the final amount using compound interest: "
                                  << "Find the total value of the investment after the time given."
                                  << "Compound Interest";
    }
    void texts()
    {
        QFETCH(int, compound);
        QFETCH(QString, lead);
        QFETCH(QString, directions);
        QFETCH(QString, description);
        MInterestGenerator generator;
        // Directions and description hold these placeholders until a question is made, so they
        // must be read before generateQuestion here and again after it.
        QCOMPARE(generator.directions().toQString(), QStringLiteral("DIRECTIONS NOT SET"));
        QCOMPARE(generator.description().toQString(), QStringLiteral("DESCRIPTION NOT SET"));
        // The field is set on the dialog, not on the generator, and the texts are expected to
        // follow it.
        generator.dialog()->m_bCompound = compound;
        threadSrand(8);
        std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
        QVERIFY(q);
        QCOMPARE(q->labelText().toQString(), lead);
        QCOMPARE(generator.directions().toQString(), directions);
        QCOMPARE(generator.description().toQString(), description);
    }

    void storage()
    {
        MInterestGenerator generator;
        QVERIFY_KIT(settingsBlockProblem(
            generator, "01000000 00000000 00000000 01000000 01000000 01000000 01000000 00000000 00000000 00000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 9));
        // The subclass is stored with compound on, so its block is checked apart from that of the
        // base class.
        MCompoundInterestGenerator compound;
        compound.m_bCompound = 1;
        QVERIFY_KIT(settingsBlockProblem(
            compound, "01000000 00000000 01000000 01000000 01000000 01000000 01000000 00000000 00000000 00000000"));
        QVERIFY_KIT(futureVersionProblem(compound, 9));
    }

    // Every period cleared in a stored set: "annually" is allowed again, and questions come.
    void storedSetWithoutPeriods()
    {
        MInterestGenerator source;
        source.m_bCompound = 1;
        source.m_bAnnually = 0;
        source.m_bSemiannually = 0;
        QByteArray bytes = serializedBytes(source);
        MInterestGenerator generator;
        serializeFrom(generator, bytes);
        // Both the generator and its dialog must show the repaired value, since a set with
        // compound interest and no period could make no valid question.
        QCOMPARE(generator.m_bAnnually, 1);
        QCOMPARE(generator.dialog()->m_bAnnually, 1);
        // The check is taken from the loaded generator, not from source. Source has "annually"
        // cleared, so a check built from it would refuse the questions.
        QVERIFY_KIT(generateFromStoredSet(generator, kindRun(167, 30, 19, interestChecks(generator))));
    }

    void hostileStoredSettings()
    {
        MInterestGenerator generator;
        // The periods matter only for compound interest, so compound is switched on to bring them
        // into play. The check passed below is empty, so interestProblem does not run on these
        // questions.
        generator.m_bCompound = 1;
        QVERIFY_KIT(hostileSettingsProblem(generator, interestStoredFields, kindRun(167, 3, 53, AnswerCheck())));
    }

    void subclassAndCopies()
    {
        QVERIFY_KIT(classRecordProblem("MInterestGenerator"));
        QVERIFY_KIT(classRecordProblem("MCompoundInterestGenerator"));
        // The object is made through its runtime class name rather than its constructor, which
        // also tests that the class can be found and created that way.
        std::unique_ptr<CObject> object(findRuntimeClass("MCompoundInterestGenerator")->createObject());
        auto* generator = dynamic_cast<MInterestGenerator*>(object.get());
        QVERIFY(generator);
        QCOMPARE(generator->m_bCompound, 1);
        // A base generator with compound switched on must hold the same settings data, so the
        // subclass adds nothing but a different starting value.
        MInterestGenerator base;
        base.m_bCompound = 1;
        QCOMPARE(generator->settingsData(), base.settingsData());
        generator->m_bMultipleChoice = 1;
        generator->m_bWholeYears = 0;
        generator->m_bWholePercents = 0;
        generator->m_bDaily = 1;
        // Copies the changed fields to the dialog so that both hold the same settings before the
        // set is saved, cloned and run under another locale.
        generator->settingsToDialog();
        QVERIFY_KIT(savedAndReloadedProblem(*generator, kindRun(167, 10, 5, interestChecks(*generator))));
        QVERIFY_KIT(cloneEquivalenceProblem(*generator, kindRun(167, 30, 75, interestChecks(*generator))));
        QVERIFY_KIT(commaDecimalProblem(*generator, kindRun(167, 30, 76, interestChecks(*generator))));
    }

    void dialogIsBoundToItsForm()
    {
        MInterestGenerator generator;
        MInterestOptions* dialog = generator.dialog();
        // The other dialog tests look up their boxes by these names, so renaming one in the form
        // means changing it here and there.
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard", "freeResponse",
                     "multipleChoice", "groupBox_Options", "IDC_PARTIAL", "IDC_DECIMALRATES",
                     "groupBox_Compounding_rates", "IDC_ANNUALLY", "IDC_SEMIANNUALLY", "IDC_QUARTERLY",
                     "IDC_MONTHLY", "IDC_DAILY", "groupBox_Complexity", "IDC_SIMPLE", "IDC_COMPOUND", "directions",
                     "preview"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Simple and Compound Interest"));
    }

    // Clearing the last period checks "Annually" again; simple interest greys the periods and
    // keeps their checks.
    void dialogRules()
    {
        MInterestGenerator generator;
        MInterestOptions* dialog = generator.dialog();
        dialog->m_bCompound = 1;
        dialog->m_bAnnually = 0;
        dialog->m_bSemiannually = 0;
        dialog->m_bQuarterly = 1;
        // Pushes the fields out to the widgets. Without it the boxes would not show this starting
        // state, and a click would toggle from the wrong one.
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        // Quarterly is the only period left on, so this click would leave none.
        child<QCheckBox>(dialog, "IDC_QUARTERLY")->click();
        QCOMPARE(dialog->m_bQuarterly, 0);
        QCOMPARE(dialog->m_bAnnually, 1);
        QVERIFY(child<QCheckBox>(dialog, "IDC_ANNUALLY")->isChecked());
        QVERIFY(preview.refreshed());

        // Adds a second checked period, so that the switch to simple interest and back has more
        // than the default to preserve.
        child<QCheckBox>(dialog, "IDC_MONTHLY")->click();
        child<QRadioButton>(dialog, "IDC_SIMPLE")->click();
        QCOMPARE(dialog->m_bCompound, 0);
        for (const char* name : InterestPeriodNames)
            QVERIFY2(!child<QCheckBox>(dialog, name)->isEnabled(), name);
        QVERIFY(child<QCheckBox>(dialog, "IDC_PARTIAL")->isEnabled());
        // Only the boxes are greyed. In Qt a disabled group box would disable its children too, so
        // its own state is tested separately.
        QVERIFY(child<QWidget>(dialog, "groupBox_Compounding_rates")->isEnabled());
        QCOMPARE(dialog->m_bMonthly, 1);
        QCOMPARE(dialog->m_bAnnually, 1);
        child<QRadioButton>(dialog, "IDC_COMPOUND")->click();
        for (const char* name : InterestPeriodNames)
            QVERIFY2(child<QCheckBox>(dialog, name)->isEnabled(), name);
        QVERIFY(child<QCheckBox>(dialog, "IDC_MONTHLY")->isChecked());
        QVERIFY(child<QCheckBox>(dialog, "IDC_ANNUALLY")->isChecked());
        QVERIFY(!child<QCheckBox>(dialog, "IDC_DAILY")->isChecked());
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");
        // The eight values are compound, whole years, whole percents, then the five periods from
        // annually to daily. Multiple choice is left out because a preset must not change it.
        QTest::newRow("easy") << "easy" << QList<int>{0, 1, 1, 1, 1, 0, 0, 0};
        QTest::newRow("medium") << "medium" << QList<int>{1, 1, 1, 1, 1, 0, 0, 0};
        QTest::newRow("hard") << "hard" << QList<int>{1, 0, 0, 0, 1, 1, 1, 0};
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        const SettingsFields<MInterestSettings> fields = {
            {"m_bMultipleChoice", &MInterestSettings::m_bMultipleChoice},
            {"m_bCompound", &MInterestSettings::m_bCompound},
            {"m_bWholeYears", &MInterestSettings::m_bWholeYears},
            {"m_bWholePercents", &MInterestSettings::m_bWholePercents},
            {"m_bAnnually", &MInterestSettings::m_bAnnually},
            {"m_bSemiannually", &MInterestSettings::m_bSemiannually},
            {"m_bQuarterly", &MInterestSettings::m_bQuarterly},
            {"m_bMonthly", &MInterestSettings::m_bMonthly},
            {"m_bDaily", &MInterestSettings::m_bDaily},
        };
        MInterestSettings before;
        // Multiple choice must survive the preset, while daily must be cleared, since each row
        // expects 0 for it.
        before.m_bMultipleChoice = 1;
        before.m_bDaily = 1;
        // The 1 skips the multiple-choice entry, so the first expected value goes to m_bCompound.
        MInterestSettings after = settingsWith(before, fields, 1, expected);
        MInterestGenerator generator;
        MInterestOptions* dialog = generator.dialog();
        const QByteArray name = button.toLatin1();
        QVERIFY_KIT(presetProblem<MInterestSettings>(dialog, *dialog, fields, name.constData(), before, after));
        // Whether the box is enabled depends on compound interest, not on its own check: "hard"
        // leaves "annually" unchecked but enabled.
        QCOMPARE(child<QCheckBox>(dialog, "IDC_ANNUALLY")->isEnabled(), expected.at(0) != 0);
    }
};

// The moc file is included below because a class with Q_OBJECT is defined in this source file
// rather than in a header.
VELTO_TEST_CLASS(TstInterest)
#include "tst_interest.moc"
