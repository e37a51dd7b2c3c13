// Percent problems: the part, the whole or the percent recomputed from the sentence with exact
// arithmetic, the limits of each setting, units and money texts, large values in full, storage,
// copies, hostile stored settings and the options dialog.

#include "mpercentgenerator.h"
#include "percentchecks.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

#include <climits>
#include <memory>

using namespace percentchecks;

namespace {

// The answer rule: hundredths for dollars and for values up to 2, else tenths.
ExactFraction percentKeyRounded(const ExactFraction& v, bool dollars)
{
    // The limit is tested before rounding, and exactly 2 still gets hundredths. So 1.25 stays
    // 1.25, 2.25 becomes 2.3, and 2.25 in dollars stays 2.25.
    const bool tenths = v.toDouble() > 2.0 && !dollars;
    return roundedHalfUp(v, tenths ? 10 : 100);
}

// Finds out from the wording which of the three quantities is asked, then recomputes it from the
// other two. Questions for the part or the whole finish inside the kind != 0 block; questions for
// the percent go on below it. The result is an empty string on success, otherwise the first
// mismatch, so a later test can rely on the earlier ones having passed.
QString percentProblem(const MExpQuestion& q, const MPercentSettings& s)
{
    // Each kind has two wordings. The kind numbers are those of m_nProblemKind: 0 asks for the
    // percent, 1 for the part, 2 for the whole. A wording added to the topic needs a pattern and a
    // branch here, or its questions are reported as no sentence of the topic.
    static const SentencePattern findPart1(QStringLiteral("What is %g%% of %s?"));
    static const SentencePattern findPart2(QStringLiteral("%g%% of %s is what?"));
    static const SentencePattern findWhole1(QStringLiteral("%g%% of what is %s?"));
    static const SentencePattern findWhole2(QStringLiteral("%s is %g%% of what?"));
    static const SentencePattern findPercent1(QStringLiteral("%s is what percent of %s?"));
    static const SentencePattern findPercent2(QStringLiteral("What percent of %s is %s?"));
    const QString sentence = topickit::listPlainText(q.questionMath());
    const QString key = choiceText(q, q.correctChoice());
    int kind = -1;
    ExactFraction percent;
    QString partText;
    QString wholeText;
    if (auto r = findPart1.read(sentence); r.matched) {
        kind = 1;
        percent = r.numbers.at(0);
        wholeText = r.fields.at(1);
    } else if (auto r = findPart2.read(sentence); r.matched) {
        kind = 1;
        percent = r.numbers.at(0);
        wholeText = r.fields.at(1);
    } else if (auto r = findWhole1.read(sentence); r.matched) {
        kind = 2;
        percent = r.numbers.at(0);
        partText = r.fields.at(1);
    } else if (auto r = findWhole2.read(sentence); r.matched) {
        kind = 2;
        partText = r.fields.at(0);
        // The index counts placeholders of both sorts, and here the percent is the second one,
        // after the quantity.
        percent = r.numbers.at(1);
    } else if (auto r = findPercent1.read(sentence); r.matched) {
        kind = 0;
        partText = r.fields.at(0);
        wholeText = r.fields.at(1);
    } else if (auto r = findPercent2.read(sentence); r.matched) {
        kind = 0;
        // This wording names the whole first, the reverse of findPercent1.
        wholeText = r.fields.at(0);
        partText = r.fields.at(1);
    } else {
        return QStringLiteral("no sentence of the topic");
    }
    // 3 stands for any kind, so whichever kind was read is accepted.
    if (s.m_nProblemKind != 3 && kind != s.m_nProblemKind)
        return QStringLiteral("kind %1 asked, %2 made").arg(s.m_nProblemKind).arg(kind);
    if (q.identityConstant(1) != kind)
        return QStringLiteral("identity kind %1").arg(q.identityConstant(1));
    // The extra 0.9 admits a quantity with a tenth at the top of the range.
    const double largest = s.maxQuantityOf() + 0.9;
    // The limits on size apply to one stated quantity: the whole when the part is asked, otherwise
    // the part. In a question for the percent, the whole is not held to them here.
    const QString given = kind == 1 ? wholeText : partText;
    const StatedQuantity first = statedQuantity(given);
    if (!first.ok)
        return first.problem;
    if (first.value.toDouble() > largest || first.value.toDouble() < 1.0)
        return QStringLiteral("quantity %1 outside 1 to %2").arg(given).arg(largest);
    // Works only with m_bUseUnits at 0 or 1, since it is compared directly with the result of
    // isEmpty().
    if (s.m_bUseUnits == first.unit.isEmpty())
        return QStringLiteral("units %1 with use units %2").arg(given).arg(s.m_bUseUnits);
    if (kind != 0) {
        // Requiring a percent above 0 also protects the division by it when the whole is computed.
        if (!percent.ok || percent.toDouble() <= 0.0)
            return QStringLiteral("no percent");
        const double p = percent.toDouble();
        // The ends are included: exactly 100% passes with m_bAbove100 off and exactly 1% with
        // m_bBelow1 off. The cap of 400% holds for every setting.
        if ((!s.m_bAbove100 && p > 100.0) || (!s.m_bBelow1 && p < 1.0) || p > 400.0)
            return QStringLiteral("percent %1 outside the settings").arg(percent.text());
        if (hasFraction(first.value) && first.unit == QLatin1String("$"))
            return QStringLiteral("a first quantity with a tenth in dollars");
        const bool dollars = first.unit == QLatin1String("$");
        // Both directions stay exact until the final rounding: 25% of 80 gives 25 * 80 / 100 = 20,
        // and 20 as 25% of the whole gives 20 * 100 / 25 = 80.
        const ExactFraction expected = kind == 1
                                           ? percentKeyRounded(percent * first.value / ExactFraction::of(100), dollars)
                                           : percentKeyRounded(first.value * ExactFraction::of(100) / percent, dollars);
        const StatedQuantity answer = statedQuantity(key);
        if (!answer.ok)
            return answer.problem;
        // The key must repeat the unit of the given quantity, or have none when that has none.
        if (!(answer.value == expected) || answer.unit != first.unit)
            return QStringLiteral("key %1, expected %2 %3").arg(key, expected.text(), first.unit);
        // This looks at the rounded key and not at the exact part. A part equal to its whole is
        // fine, as for 100%.
        if (!s.m_bAbove100 && kind == 1 && answer.value.toDouble() > first.value.toDouble())
            return QStringLiteral("a part above its whole");
        return QString();
    }
    const StatedQuantity whole = statedQuantity(wholeText);
    if (!whole.ok)
        return whole.problem;
    // The ratio below divides bare numbers, so it means something only when both quantities share
    // a unit.
    if (whole.unit != first.unit)
        return QStringLiteral("the part and the whole in different units");
    const ExactFraction ratio = first.value / whole.value;
    if (!s.m_bAbove100 && ratio.toDouble() > 1.0)
        return QStringLiteral("a part above its whole");
    // The ceiling is 800% when the percent is the answer, twice the one for a percent given in the
    // sentence.
    if (ratio.toDouble() > 8.0)
        return QStringLiteral("a percent above 800");
    // Stricter than the test for given percents: exactly 1%, such as 1 out of 100, is refused here
    // when m_bBelow1 is off.
    if (!s.m_bBelow1 && !(ratio.toDouble() > 0.01))
        return QStringLiteral("a percent of 1 or less");
    const ExactFraction exact = ratio * ExactFraction::of(100);
    // A percent is rounded like a quantity that is not in dollars: 1 of 80 gives 1.25 and keeps
    // its hundredths, 1 of 3 gives 33.33... and becomes 33.3.
    const ExactFraction expected = roundedHalfUp(exact, exact.toDouble() > 2.0 ? 10 : 100);
    if (!key.endsWith(QLatin1Char('%')) || !(statedNumber(key) == expected))
        return QStringLiteral("key %1, expected %2%").arg(key, expected.text());
    // The sign is cut off so that the number can go through the same reader as the quantities,
    // which also reports a badly written one.
    const StatedQuantity percentShown = statedQuantity(key.chopped(1));
    return percentShown.ok ? QString() : percentShown.problem;
}

// No choice states 0 ("0 hours", "$0", "0%"): no student gives it, and a key of 0 is a part
// rounded away.
QString percentZeroChoice(const MExpQuestion& q)
{
    for (int i = 0; i < 5; ++i) {
        // A question may have fewer than five choices, so empty slots are skipped.
        if (!q.choice(i))
            continue;
        QString text = choiceText(q, i);
        if (text.endsWith(QLatin1Char('%')))
            text.chop(1);
        const StatedQuantity v = statedQuantity(text);
        // A text that cannot be read as a quantity is passed over here; percentProblem judges the
        // form of the key.
        if (v.ok && v.value == ExactFraction::of(0))
            return QStringLiteral("choice %1 is %2").arg(i).arg(choiceText(q, i));
    }
    return QString();
}

AnswerCheck percentChecks(const MPercentSettings& s)
{
    // The zero test runs first, so a key rounded away to 0 is reported as such even where it
    // equals the expected value. The settings are copied into the check and stay as they were at
    // this call.
    return [s](const MExpQuestion& q) {
        const QString zero = percentZeroChoice(q);
        return zero.isEmpty() ? percentProblem(q, s) : zero;
    };
}

// Listed in archive order, each with its largest valid value. m_nProblemKind is third of six,
// which is the position storedKinds() writes to.
const QList<StoredSetting> percentStoredFields = {
    {"m_bMultipleChoice", 1}, {"m_nSizeIndex", 8}, {"m_nProblemKind", 3},
    {"m_bAbove100", 1},       {"m_bBelow1", 1},    {"m_bUseUnits", 1},
};

} // namespace

class TstPercents : public QObject
{
    Q_OBJECT

private slots:
    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MPercentGenerator"}); }
    void keysAtEveryPreset()
    {
        // The check is built inside the callback, from the settings the set has when the callback
        // runs.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return kindRun(134, 0, 0, percentChecks(dynamic_cast<MPercentGenerator&>(set))); }));
    }

    void answersAtPresets_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<int>("useUnits");
        for (const char* preset : {"easy", "medium", "hard"}) {
            for (int units = 0; units <= 1; ++units)
                QTest::addRow("%s, units %d", preset, units) << QString::fromLatin1(preset) << units;
        }
    }
    void answersAtPresets()
    {
        QFETCH(QString, preset);
        QFETCH(int, useUnits);
        MPercentGenerator generator;
        generator.m_bUseUnits = useUnits;
        applyMultipleChoicePreset(generator, preset);
        // Words of equal length give equal seeds: "easy" and "hard" use 312 and 313, "medium" 318
        // and 319.
        const unsigned seed = 300 + unsigned(preset.size() * 3 + useUnits);
        QVERIFY_KIT(generateTopicQuestions(generator, kindRun(134, 300, seed, percentChecks(generator))));
    }

    void answersOverTheTable_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("above100");
        QTest::addColumn<int>("below1");
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("row");
        // The running number is passed along as a column, because the format, the size and the
        // seed of a row are derived from it.
        int row = 0;
        for (int kind = 0; kind <= 3; ++kind) {
            // Four kinds with eight flag combinations make 32 rows. Kind 2 with flags 5 is row 21:
            // above 100% allowed, below 1% not, units on.
            for (int flags = 0; flags < 8; ++flags) {
                QTest::addRow("kind %d, above %d, below %d, units %d", kind, flags & 1, (flags >> 1) & 1, flags >> 2)
                    << kind << (flags & 1) << ((flags >> 1) & 1) << (flags >> 2) << row;
                ++row;
            }
        }
    }
    // Every kind with every combination of the flags, the sizes cycled through 0..8.
    void answersOverTheTable()
    {
        QFETCH(int, kind);
        QFETCH(int, above100);
        QFETCH(int, below1);
        QFETCH(int, units);
        QFETCH(int, row);
        MPercentSettings s;
        s.m_bMultipleChoice = row % 2;
        s.m_nProblemKind = kind;
        s.m_bAbove100 = above100;
        s.m_bBelow1 = below1;
        s.m_bUseUnits = units;
        // Steps of 5 modulo 9 reach all nine sizes within nine rows; row 21 gets 105 % 9 = 6.
        s.m_nSizeIndex = (row * 5) % 9;
        auto generator = generatorWithSettings<MPercentGenerator>(s);
        QVERIFY_KIT(generateTopicQuestions(*generator, kindRun(134, 120, 700 + unsigned(row), percentChecks(s))));
    }

    void unitTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("unit");
        QTest::addColumn<QString>("text");
        // Only a value of exactly 1 takes the singular; 0.5 and 1.5 take the plural.
        QTest::newRow("one hour") << 1.0 << 10 << "1 hour";
        QTest::newRow("half an hour") << 0.5 << 10 << "0.5 hours";
        QTest::newRow("one and a half tons") << 1.5 << 4 << "1.5 tons";
        QTest::newRow("one ton") << 1.0 << 4 << "1 ton";
        QTest::newRow("two miles") << 2.0 << 8 << "2 miles";
        QTest::newRow("one minute") << 1.0 << 1 << "1 minute";
        QTest::newRow("one gram") << 1.0 << 5 << "1 gram";
        QTest::newRow("one inch") << 1.0 << 6 << "1 inch";
        // The abbreviated units are the same for one and for many, so they need no singular.
        QTest::newRow("one foot") << 1.0 << 2 << "1 ft";
        QTest::newRow("one metre") << 1.0 << 3 << "1 m";
        QTest::newRow("one centimetre") << 1.0 << 7 << "1 cm";
        QTest::newRow("one kilometre") << 1.0 << 9 << "1 km";
        QTest::newRow("whole dollars") << 12.0 << 0 << "$12";
        // Dollars show either no decimals or two: 12 is "$12" and 12.5 is "$12.50".
        QTest::newRow("dollars and cents") << 12.5 << 0 << "$12.50";
        // Large values are written with all their digits, without separators or an exponent. A
        // default number format with six significant digits would turn 1000000 into 1e+06.
        QTest::newRow("a million") << 1000000.0 << 0 << "$1000000";
        QTest::newRow("a hundred million") << 100000000.0 << 0 << "$100000000";
        QTest::newRow("a million hours") << 1000000.0 << 10 << "1000000 hours";
        QTest::newRow("tenths in full") << 1234567.8 << 9 << "1234567.8 km";
    }
    void unitTexts()
    {
        QFETCH(double, value);
        QFETCH(int, unit);
        QFETCH(QString, text);
        // The unit is passed by reference and can be written back, so the test needs a variable; a
        // valid index must come back unchanged.
        int index = unit;
        QCOMPARE(MPercentGenerator::formatQuantityWithUnit(value, index).toQString(), text);
        QCOMPARE(index, unit);
    }

    // A value with a fractional part never chooses dollars, a whole beyond the int range in
    // hundredths may; a chosen unit is written back.
    void chosenUnits()
    {
        // A fixed seed makes the 400 draws repeatable, which the two "saw" conditions at the end
        // depend on.
        threadSrand(41);
        bool sawDollars = false;
        bool sawLargeDollars = false;
        for (int i = 0; i < 400; ++i) {
            // A negative index asks the function to choose a unit; the choice is returned as 0 to
            // 10, where 0 is dollars.
            int whole = -1;
            MPercentGenerator::formatQuantityWithUnit(12.0, whole);
            QVERIFY(whole >= 0 && whole <= 10);
            sawDollars = sawDollars || whole == 0;
            // 100000000 dollars are 10000000000 hundredths, far above INT_MAX at 2147483647, so a
            // test for whole cents done in int would go wrong here.
            int large = -1;
            const QString largeText = MPercentGenerator::formatQuantityWithUnit(100000000.0, large).toQString();
            if (large == 0) {
                QCOMPARE(largeText, QStringLiteral("$100000000"));
                sawLargeDollars = true;
            }
            // An index above the last unit also asks for a choice. Since 12.3 has a fraction, 0
            // must not come back.
            int tenth = 42;
            const QString text = MPercentGenerator::formatQuantityWithUnit(12.3, tenth).toQString();
            QVERIFY(tenth >= 1 && tenth <= 10);
            QVERIFY2(!text.startsWith(QLatin1Char('$')), qPrintable(text));
        }
        QVERIFY(sawDollars);
        QVERIFY(sawLargeDollars);
    }

    // A whole of $100,000,000 found from $10000 at 0.01%: the key in full, the identity kept in
    // the int range.
    void largeWholes()
    {
        MPercentSettings s;
        s.m_nSizeIndex = 8;
        // Finding the whole divides by the percent, so a small percent of a large part gives the
        // largest answers: 10000 * 100 / 0.01 = 100000000.
        s.m_nProblemKind = 2;
        s.m_bUseUnits = 1;
        s.m_bAbove100 = 0;
        auto generator = generatorWithSettings<MPercentGenerator>(s);
        TopicQuestions questions;
        // The last argument collects the questions that passed the check, for the closer look at
        // their identities below.
        QVERIFY_KIT(generateTopicQuestions(*generator, kindRun(134, 3000, 91, percentChecks(s)), &questions));
        int millions = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            const StatedQuantity key = statedQuantity(choiceText(*q, q->correctChoice()));
            QVERIFY(key.ok);
            if (key.value.toDouble() >= 1000000.0) {
                ++millions;
                const double thousandths = key.value.toDouble() * 1000.0;
                // The third identity constant is the answer in thousandths, held at INT_MAX.
                // 1000000 gives 1000000000 and fits; from about 2147484 upwards it is clamped. The
                // comparison is made in double, because casting a value beyond the range to int is
                // undefined.
                QCOMPARE(q->identityConstant(3), thousandths > INT_MAX ? INT_MAX : int(thousandths));
            }
        }
        // Without this the test would pass even if no large answer had been drawn.
        QVERIFY(millions > 0);
    }

    // Parts of percents below 1 of small wholes: a part that rounds to 0 ("What is 0.45% of 1?")
    // is drawn again, in both formats.
    void partsBelowAHundredthDrawnAgain_data()
    {
        QTest::addColumn<int>("multipleChoice");
        QTest::addColumn<int>("units");
        QTest::newRow("free, plain") << 0 << 0;
        QTest::newRow("multiple choice, units") << 1 << 1;
    }
    void partsBelowAHundredthDrawnAgain()
    {
        QFETCH(int, multipleChoice);
        QFETCH(int, units);
        // With small wholes and percents below 1, many parts come close to 0. 0.45% of 1 is 0.0045
        // and rounds to 0.00, while 0.5% of 1 is 0.005 and rounds up to 0.01, which is a valid
        // key.
        MPercentSettings s;
        s.m_bMultipleChoice = multipleChoice;
        s.m_nSizeIndex = 0;
        s.m_nProblemKind = 1;
        s.m_bAbove100 = 0;
        s.m_bBelow1 = 1;
        s.m_bUseUnits = units;
        auto generator = generatorWithSettings<MPercentGenerator>(s);
        // percentZeroChoice, which is part of the check, reports any such 0 that was not drawn
        // again.
        QVERIFY_KIT(generateTopicQuestions(*generator, kindRun(134, 600, 17 + unsigned(units), percentChecks(s))));
    }

    void descriptions_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("description");
        QTest::newRow("percent") << 0 << "Percent Problems, Finding The Percent";
        QTest::newRow("part") << 1 << "Percent Problems, Finding The Part";
        QTest::newRow("whole") << 2 << "Percent Problems, Finding The Whole";
        QTest::newRow("any") << 3 << "Percent Problems, Any Kind";
    }
    void descriptions()
    {
        QFETCH(int, kind);
        QFETCH(QString, description);
        MPercentGenerator generator;
        // The general text has to be compared first: the description names the kind only once a
        // question has been generated.
        QCOMPARE(generator.description().toQString(), QStringLiteral("Percents"));
        QCOMPARE(generator.directions().toQString(), QStringLiteral("Solve each problem."));
        // The kind is set on the dialog's settings, which generateQuestion() follows here.
        generator.dialog()->m_nProblemKind = kind;
        threadSrand(5);
        // The caller owns the generated question, so it goes straight into a unique_ptr.
        std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
        QVERIFY(q);
        QCOMPARE(generator.description().toQString(), description);
    }

    void storage()
    {
        MPercentGenerator generator;
        // This block belongs to a new generator and the second one to the values set below.
        // Changing a default, the order or the width of a field breaks one of them, and sets saved
        // earlier would then load differently.
        QVERIFY_KIT(settingsBlockProblem(generator, "01000000 00000000 03000000 03000000 01000000 01000000 00000000"));
        generator.m_bMultipleChoice = 1;
        generator.m_nSizeIndex = 8;
        generator.m_nProblemKind = 2;
        generator.m_bAbove100 = 0;
        generator.m_bBelow1 = 0;
        generator.m_bUseUnits = 1;
        QVERIFY_KIT(settingsBlockProblem(generator, "01000000 01000000 08000000 02000000 00000000 00000000 01000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 6));
        // The check is built after the fields were changed, so the reloaded set is measured
        // against the new values.
        QVERIFY_KIT(savedAndReloadedProblem(generator, kindRun(134, 10, 3, percentChecks(generator))));
    }

    void storedKinds_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("loaded");
        // Kinds from 0 to 3 are kept as stored; a number on either side of that range loads as 3,
        // any kind.
        QTest::newRow("2 stays") << 2 << 2;
        QTest::newRow("4 is any") << 4 << 3;
        QTest::newRow("-1 is any") << -1 << 3;
        QTest::newRow("INT_MIN is any") << INT_MIN << 3;
    }
    void storedKinds()
    {
        QFETCH(int, stored);
        QFETCH(int, loaded);
        MPercentGenerator source;
        QByteArray bytes = serializedBytes(source);
        // Six values of four bytes end the data, and the kind is the third: 24 - 8 = 16 bytes from
        // the end.
        topickit::putInt32(bytes, int(bytes.size()) - 16, stored);
        MPercentGenerator generator;
        serializeFrom(generator, bytes);
        QCOMPARE(generator.m_nProblemKind, loaded);
        // The dialog holds its own copy of the settings, so the corrected kind has to arrive there
        // as well.
        QCOMPARE(generator.dialog()->m_nProblemKind, loaded);
        QVERIFY_KIT(generateFromStoredSet(generator, kindRun(134, 30, 7, percentChecks(generator))));
    }

    void hostileStoredSettings()
    {
        MPercentGenerator generator;
        // No answer check is given, since percentChecks would compare with the settings captured
        // at this line.
        QVERIFY_KIT(hostileSettingsProblem(generator, percentStoredFields, kindRun(134, 5, 51, AnswerCheck())));
    }

    void copies()
    {
        MPercentSettings s;
        s.m_bMultipleChoice = 1;
        s.m_bUseUnits = 1;
        s.m_nSizeIndex = 8;
        auto generator = generatorWithSettings<MPercentGenerator>(s);
        // Units are on in s, so a copy that dropped the setting would produce bare numbers and
        // fail the units test in percentProblem.
        QVERIFY_KIT(cloneEquivalenceProblem(*generator, kindRun(134, 30, 71, percentChecks(s))));
        QVERIFY_KIT(commaDecimalProblem(*generator, kindRun(134, 30, 72, percentChecks(s))));
        QVERIFY_KIT(classRecordProblem("MPercentGenerator"));
    }

    void dialogIsBoundToItsForm()
    {
        MPercentGenerator generator;
        MPercentOptions* dialog = generator.dialog();
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard", "freeResponse",
                     "multipleChoice", "groupBox_Options", "label_11", "rangeLabel", "numRange", "IDC_ABOVE100",
                     "IDC_BELOW1", "IDC_USEUNITS", "groupBox_Complexity", "IDC_PERCENT", "IDC_PART", "IDC_WHOLE",
                     "IDC_ANY", "directions", "preview"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Percent Problems"));
        // The slider ends at 8, the same limit as for the stored size index.
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 8);
    }

    void rangeLabel_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("label");
        // The steps belong to this topic: size 3 reaches 160 here but 100 for percent change.
        QTest::newRow("0") << 0 << "0 to 20";
        QTest::newRow("3") << 3 << "0 to 160";
        QTest::newRow("6") << 6 << "0 to 800";
        QTest::newRow("8") << 8 << "0 to 10000";
    }
    void rangeLabel()
    {
        QFETCH(int, size);
        QFETCH(QString, label);
        MPercentGenerator generator;
        MPercentOptions* dialog = generator.dialog();
        // One step of the slider onto the size.
        dialog->m_nSizeIndex = size == 0 ? 1 : size - 1;
        // Places the slider one step beside the target. A step that did not move it would cause no
        // change, and so no new label or preview.
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        child<QSlider>(dialog, "numRange")->triggerAction(size == 0 ? QAbstractSlider::SliderSingleStepSub
                                                                    : QAbstractSlider::SliderSingleStepAdd);
        QCoreApplication::processEvents();
        QCOMPARE(rangeLabelText(dialog), label);
        // The step must reach the dialog's setting too, not just the label.
        QCOMPARE(dialog->m_nSizeIndex, size);
        QVERIFY(preview.refreshed());
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");   // size, kind, above, below
        QTest::addColumn<QString>("label");
        QTest::newRow("easy") << "easy" << QList<int>{2, 3, 0, 0} << "0 to 80";
        QTest::newRow("medium") << "medium" << QList<int>{4, 3, 1, 1} << "0 to 200";
        QTest::newRow("hard") << "hard" << QList<int>{5, 3, 1, 1} << "0 to 500";
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        QFETCH(QString, label);
        // The first two fields are left alone by the presets; expected fills the rest from index
        // 2, so their order here must match size, kind, above, below.
        const SettingsFields<MPercentSettings> fields = {
            {"m_bMultipleChoice", &MPercentSettings::m_bMultipleChoice},
            {"m_bUseUnits", &MPercentSettings::m_bUseUnits},
            {"m_nSizeIndex", &MPercentSettings::m_nSizeIndex},
            {"m_nProblemKind", &MPercentSettings::m_nProblemKind},
            {"m_bAbove100", &MPercentSettings::m_bAbove100},
            {"m_bBelow1", &MPercentSettings::m_bBelow1},
        };
        MPercentSettings before;
        before.m_bMultipleChoice = 1;
        before.m_bUseUnits = 1;
        // Kind 1 and size 8 occur in no preset, so a button that left either of them unchanged
        // would be noticed.
        before.m_nProblemKind = 1;
        before.m_nSizeIndex = 8;
        MPercentSettings after = settingsWith(before, fields, 2, expected);
        MPercentGenerator generator;
        MPercentOptions* dialog = generator.dialog();
        // The byte array is a named variable because constData() points into it and must stay
        // valid during the call.
        const QByteArray name = button.toLatin1();
        QVERIFY_KIT(presetProblem<MPercentSettings>(dialog, *dialog, fields, name.constData(), before, after));
        QCOMPARE(rangeLabelText(dialog), label);
        QVERIFY(child<QRadioButton>(dialog, "IDC_ANY")->isChecked());
        QVERIFY(child<QRadioButton>(dialog, "multipleChoice")->isChecked());
        // Reads as: after "easy" the box must be clear. The other two buttons pass whatever its
        // state, which the comparison with after already covers.
        QVERIFY(!child<QCheckBox>(dialog, "IDC_ABOVE100")->isChecked() || button != QLatin1String("easy"));
    }
};

VELTO_TEST_CLASS(TstPercents)
#include "tst_percents.moc"
