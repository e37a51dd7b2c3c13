// Converting between fractions, decimals and percents: the writers of exact numbers, the answers
// read back exactly over every direction, accuracy and magnitude setting, the fixed distractors,
// the texts, storage, the thin subclasses and the options dialog with its rules.

#include "choiceform.h"
#include "conversionchecks.h"
#include "fractionchecks.h"
#include "mfractionsdecimalspercentsgenerator.h"
#include "mpaintcontext.h"
#include "randomfunctions.h"
#include "rationalnumberwriters.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>

using namespace conversionchecks;

namespace {

using ConversionSettings = MFractionsDecimalsPercentsSettings;

// The items of a list: an expression as its plain text, a text as itself, an overlined block as
// "~" and its digits.
QString conversionItems(const MMathList& list)
{
    // The items are joined with bars so that their boundaries can be tested too: 1/6 as a decimal
    // is "0|.|1|~6", which is the whole part, the point, the fixed digits and the overlined block.
    QStringList items;
    for (int i = 0; i < list.count(); ++i) {
        const MMathObject* item = list.at(i);
        if (const MExpression* e = item->expression())
            items << MExpression(*e).toPlainText().toQString();
        else if (const MFancyText* block = item->fancyText())
            items << (block->style() == FancyTextOverline ? QStringLiteral("~") : QStringLiteral("?"))
                         + block->text().toQString();
        else if (const CString* text = item->text())
            items << text->toQString();
        else
            items << QStringLiteral("(other)");
    }
    return items.join(QLatin1Char('|'));
}

// Forms are 0 percents, 1 decimals and 2 fractions. Accuracy is 0 repeating decimals, 1 fractional
// parts, 2 tenths of a percent or thousandths, and 3 whole percents or hundredths. The flags are
// bits: 1 for big percents, 2 for small ones and 4 for special values, so 5 means big and special.
ConversionSettings conversionSettings(int from, int to, int accuracy, int flags, int multipleChoice = 1)
{
    ConversionSettings s;
    s.m_bMultipleChoice = multipleChoice;
    s.m_nConvertFrom = from;
    s.m_nConvertTo = to;
    s.m_nAccuracy = accuracy;
    s.m_bBigPercents = flags & 1 ? 1 : 0;
    s.m_bSmallPercents = flags & 2 ? 1 : 0;
    s.m_bSpecialValues = flags & 4 ? 1 : 0;
    return s;
}

std::unique_ptr<MFractionsDecimalsPercentsGenerator> conversionGenerator(const ConversionSettings& s)
{
    return generatorWithSettings<MFractionsDecimalsPercentsGenerator>(s);
}

// A fraction-form number: one expression in lowest terms, improper ones as mixed numbers.
QString fractionFormProblem(const MMathList& list)
{
    // Just the first item is judged, so a percent sign that follows the expression does not
    // disturb the test. An empty list is reported and not read.
    const MExpression* e = list.count() > 0 ? list.at(0)->expression() : nullptr;
    return e ? fractionchecks::answerFormProblem(*e, 2) : QStringLiteral("no expression");
}

// The question's number, read exactly.
QString givenNumberProblem(const MExpQuestion& q, const ConversionSettings& s, ExactFraction* value)
{
    // A percent is read as the number it stands for, so 37.5 % is 0.375. With accuracy 2 that
    // times 1000 is 375, a whole number, and it passes the rounding test below; with accuracy 3 it
    // would be multiplied by 100, give 37.5 and be refused.
    const WrittenNumber given = readWritten(q.questionMath());
    if (!given.problem.isEmpty())
        return QStringLiteral("question: ") + given.problem;
    // A bare point is what the writer leaves when the repeating block is too long, as with 1/17,
    // which comes out as "0." with no digits after it.
    if (given.barePoint)
        return QStringLiteral("the question ends in a bare point");
    // The sign has to be there exactly when percents are converted, so both a missing and a
    // surplus sign fail.
    if (given.percent != (s.m_nConvertFrom == ConversionPercents))
        return QStringLiteral("the question's percent sign");
    if (s.m_nConvertFrom == ConversionFractions && given.form != QLatin1String("expression"))
        return QStringLiteral("the given fraction is written as a %1").arg(given.form);
    // Percents with accuracy 1 carry a fractional part, such as 33 1/3 %, and so have to meet the
    // same form rules as a given fraction.
    if (s.m_nConvertFrom == ConversionFractions || (s.m_nConvertFrom == ConversionPercents && s.m_nAccuracy == 1)) {
        const QString problem = fractionFormProblem(q.questionMath());
        if (!problem.isEmpty())
            return QStringLiteral("question: ") + problem;
    }
    if (given.value.isZero() || given.value.n < 0)
        return QStringLiteral("the given value %1").arg(given.value.text());
    // Given percents and decimals are rounded to what the answer keeps.
    if ((s.m_nAccuracy == 2 || s.m_nAccuracy == 3) && s.m_nConvertFrom != ConversionFractions
        && !(given.value * ExactFraction::of(s.m_nAccuracy == 3 ? 100 : 1000)).isWhole())
        return QStringLiteral("the given value %1 keeps more places than the answer").arg(given.value.text());
    *value = given.value;
    return QString();
}

// Returns the first fault found, or an empty string. The given number is read first because the
// answer is judged against its exact value, and the choices are compared last. Five choices are
// required whichever format the settings name.
QString conversionProblem(const MExpQuestion& q, const ConversionSettings& s)
{
    ExactFraction x;
    QString problem = givenNumberProblem(q, s, &x);
    if (!problem.isEmpty())
        return problem;
    // Constant 2 packs the direction as two digits, from and then to: fractions to percents is 20
    // and percents to decimals is 1. Constant 3 is the accuracy.
    if (q.identityConstant(2) != s.m_nConvertFrom * 10 + s.m_nConvertTo || q.identityConstant(3) != s.m_nAccuracy)
        return QStringLiteral("identity %1, %2").arg(q.identityConstant(2)).arg(q.identityConstant(3));
    const MMathList* key = q.choice(q.correctChoice());
    // The key is checked against the value read from the question, not against anything the
    // generator reports about itself.
    problem = targetFormProblem(readWritten(*key), x, s.m_nConvertTo, s.m_nAccuracy);
    // The form of the expression is examined after the value has passed, and just for keys written
    // with a fraction: the fraction target, or percents with fractional parts.
    if (problem.isEmpty() && (s.m_nConvertTo == ConversionFractions || (s.m_nConvertTo == ConversionPercents && s.m_nAccuracy == 1)))
        problem = fractionFormProblem(*key);
    if (!problem.isEmpty())
        return QStringLiteral("answer: ") + problem;
    // Five different values in the asked form, none a bare point.
    QList<ExactFraction> values;
    for (int i = 0; i < 5; ++i) {
        const MMathList* choice = q.choice(i);
        if (!choice || choice->count() == 0)
            return QStringLiteral("choice %1 is empty").arg(i);
        // Wrong answers have to be readable and carry a percent sign exactly when percents are
        // asked, or their form alone would rule them out.
        const WrittenNumber w = readWritten(*choice);
        if (!w.problem.isEmpty() || w.barePoint || w.percent != (s.m_nConvertTo == ConversionPercents))
            return QStringLiteral("choice %1 (%2) %3").arg(i).arg(topickit::listPlainText(*choice), w.problem);
        // Choices are compared by value and not by appearance, so 0.5 and 1/2 would count as a
        // repeat.
        for (const ExactFraction& earlier : values) {
            if (earlier == w.value)
                return QStringLiteral("choice %1 repeats the value %2").arg(i).arg(w.value.text());
        }
        values << w.value;
    }
    return QString();
}

AnswerCheck conversionCheck(const ConversionSettings& s)
{
    // The settings are captured by value, so the check stays valid after the object passed in has
    // changed or gone. A generator passed here is copied down to its settings part.
    return [s](const MExpQuestion& q) { return conversionProblem(q, s); };
}

TopicRun conversionRun(int count, unsigned seed, const ConversionSettings& s)
{
    return kindRun(MFractionsDecimalsPercentsGenerator::IdentityKind, count, seed,
                                       conversionCheck(s));
}

// The question's number exactly (its checks passed).
ExactFraction givenValue(const MExpQuestion& q)
{
    return readWritten(q.questionMath()).value;
}

// The fields are in stored order, each with its highest valid value: three forms give 0 to 2 and
// four accuracies give 0 to 3.
const QList<StoredSetting> conversionStoredFields = {
    {"m_bMultipleChoice", 1}, {"m_nAccuracy", 3},      {"m_nConvertFrom", 2},  {"m_nConvertTo", 2},
    {"m_bBigPercents", 1},    {"m_bSmallPercents", 1}, {"m_bSpecialValues", 1}};

// presets() finds a field by its position here: multiple choice comes first and the six fields
// that a preset sets follow in the order of its "expected" column. Moving an entry would assign
// values to the wrong fields.
const SettingsFields<ConversionSettings> conversionFields = {
    {"m_bMultipleChoice", &ConversionSettings::m_bMultipleChoice},
    {"m_nAccuracy", &ConversionSettings::m_nAccuracy},
    {"m_nConvertFrom", &ConversionSettings::m_nConvertFrom},
    {"m_nConvertTo", &ConversionSettings::m_nConvertTo},
    {"m_bBigPercents", &ConversionSettings::m_bBigPercents},
    {"m_bSmallPercents", &ConversionSettings::m_bSmallPercents},
    {"m_bSpecialValues", &ConversionSettings::m_bSpecialValues},
};

const char* const conversionFormNames[] = {"percents", "decimals", "fractions"};

} // namespace

// Most slots make questions with conversionRun() and leave the judging to conversionProblem(). The
// slots under Writers test the number writers and digit helpers directly, so a wrong digit can be
// told apart from a wrong question. The dialog slots work on the controls themselves.
class TstFractionsDecimalsPercents : public QObject
{
    Q_OBJECT

private slots:
    void keyIsNeverAloneInItsForm_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("flags");
        // The casts turn the enumerators into int, the type of the columns, because a row may not
        // stream another type into them.
        QTest::newRow("percents to fractions") << int(ConversionPercents) << int(ConversionFractions) << 0;
        QTest::newRow("percents above 100 to fractions") << int(ConversionPercents) << int(ConversionFractions) << 1;
        QTest::newRow("fractions to percents above 100") << int(ConversionFractions) << int(ConversionPercents) << 1;
        QTest::newRow("decimals to percents") << int(ConversionDecimals) << int(ConversionPercents) << 0;
    }
    // The mistakes change the printed form of the number, but the key never stands alone in its
    // form (a fraction among whole numbers, a mixed number among fractions).
    void keyIsNeverAloneInItsForm()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, flags);
        const ConversionSettings s = conversionSettings(from, to, 0, flags);
        auto generator = conversionGenerator(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, conversionRun(200, 71 + from + to, s), &questions));
        // A wrong choice may stand alone in its form; the test fails just when the one standing
        // out is the key, which could then be picked without any work.
        for (const std::unique_ptr<MExpQuestion>& q : questions)
            QVERIFY2(choiceform::choiceStandingOut(*q) != q->correctChoice(), qPrintable(q->plainText().toQString()));
    }

    // Every class at its factory settings and each preset, in both formats: the answer keys pass.
    void keysAtEveryPreset_data() { addPresetKeyRows({"MFractionsDecimalsPercentsGenerator", "MFractionToDecimalGenerator", "MDecimalToFractionGenerator", "MDecimalToPercentGenerator", "MPercentToDecimalGenerator", "MPercentToFractionGenerator"}); }
    void keysAtEveryPreset()
    {
        // The run is built from the set handed in, so each class is judged by its own direction
        // and accuracy. A row naming an unrelated class would make the cast throw.
        QVERIFY_KIT(presetKeyRowProblem([](MGenerator& set) { return conversionRun(0, 0, dynamic_cast<MFractionsDecimalsPercentsGenerator&>(set)); }));
    }

    // Writers ------------------------------------------------------------------------------------

    void writers_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("mode");   // decimal, fraction, or "to accuracy" of the generator
        QTest::addColumn<QString>("items");
        // Whole part, point and repeating block are separate items, because the block is drawn
        // with an overline and the rest is plain text.
        QTest::newRow("1/3") << "1/3" << "decimal" << "0|.|~3";
        QTest::newRow("1/6") << "1/6" << "decimal" << "0|.|1|~6";
        // The zero of 0.08333... must survive in the fixed part: "08" comes before the repeating
        // 3.
        QTest::newRow("1/12") << "1/12" << "decimal" << "0|.|08|~3";
        QTest::newRow("1/37") << "1/37" << "decimal" << "0|.|~027";
        QTest::newRow("13/4") << "13/4" << "decimal" << "3|.|25";
        QTest::newRow("5/8") << "5/8" << "decimal" << "0|.|625";
        QTest::newRow("1/20") << "1/20" << "decimal" << "0|.|05";
        QTest::newRow("22/7") << "22/7" << "decimal" << "3|.|~142857";
        // The block of 1/17 has sixteen digits, more than the writer accepts, so the output stops
        // after the point.
        QTest::newRow("1/17 has too long a block") << "1/17" << "decimal" << "0|.";
        QTest::newRow("6/3 as a decimal") << "6/3" << "decimal" << "2";
        QTest::newRow("5/2") << "5/2" << "fraction" << "2 1/2";
        QTest::newRow("3/4") << "3/4" << "fraction" << "3 / 4";
        QTest::newRow("6/3 as a fraction") << "6/3" << "fraction" << "2";
        // A mode of two numbers gives the target form and the accuracy: "0 1" is a percent with
        // fractional parts. The four rows for 1/3 differ in accuracy alone.
        QTest::newRow("percent of 1/3, fractional parts") << "1/3" << "0 1" << "33 1/3|%";
        QTest::newRow("percent of 1/3, repeating") << "1/3" << "0 0" << "33|.|~3|%";
        QTest::newRow("percent of 1/3, tenth") << "1/3" << "0 2" << "33.3|%";
        QTest::newRow("percent of 1/3, whole") << "1/3" << "0 3" << "33|%";
        // Rounding does not pad with zeros: 5/2 to hundredths is 2.5, and the next row writes 3
        // without a point.
        QTest::newRow("2.5 to hundredths") << "5/2" << "1 3" << "2.5";
        QTest::newRow("3 to thousandths") << "3" << "1 2" << "3";
        QTest::newRow("2/3 to thousandths") << "2/3" << "1 2" << "0.667";
        // Ties round half away from zero, whatever the C library does with them.
        QTest::newRow("1/8 to hundredths") << "1/8" << "1 3" << "0.13";
        QTest::newRow("12.5 % to a whole percent") << "1/8" << "0 3" << "13|%";
        QTest::newRow("0.05 % to a tenth") << "1/2000" << "0 2" << "0.1|%";
        QTest::newRow("1/8 as a fraction") << "1/8" << "2 0" << "1 / 8";
    }
    void writers()
    {
        QFETCH(QString, value);
        QFETCH(QString, mode);
        QFETCH(QString, items);
        const QByteArray text = value.toLatin1();
        const MExpression e(text.constData());
        MFractionsDecimalsPercentsGenerator generator;
        // Each row runs twice, the second time under a German locale, where the C library writes a
        // decimal comma. The expected items are the same, so the point must not follow the locale.
        for (int comma = 0; comma <= 1; ++comma) {
            // The locale lasts for one pass: the pointer is null in the first, and in the second
            // it goes out of scope at the end of the loop body.
            std::unique_ptr<GermanLocale> locale(comma ? new GermanLocale : nullptr);
            MMathList list;
            // An item left in the list beforehand shows that the writer empties it first, since
            // "stale" appears in none of the expected results.
            list.append(MMathObject("stale"));
            if (mode == QLatin1String("decimal") || mode == QLatin1String("fraction")) {
                writeRationalNumber(e, &list, mode == QLatin1String("fraction"));
            } else {
                const QStringList parts = mode.split(QLatin1Char(' '));
                // writeInTargetForm() takes form and accuracy from the dialog's settings, so they
                // are set there and not in the generator's own fields.
                generator.dialog()->m_nConvertTo = parts.at(0).toInt();
                generator.dialog()->m_nAccuracy = parts.at(1).toInt();
                generator.writeInTargetForm(e, &list);
            }
            QCOMPARE(conversionItems(list), items);
            // What the test reads back is the value itself (or rounded, for the rounded forms).
            if (!items.endsWith(QLatin1String("|.")) && !mode.endsWith(QLatin1String(" 2"))
                && !mode.endsWith(QLatin1String(" 3")))
                QCOMPARE(readWritten(list).value.text(), exactValueOf(e).text());
        }
    }

    void repeatingDigits_data()
    {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("digits");
        QTest::newRow("1/3") << 1 << 3 << true << "3";
        QTest::newRow("2/3") << 2 << 3 << true << "6";
        QTest::newRow("1/37") << 1 << 37 << true << "027";
        // The period of 1/11 is "09"; without its leading zero it would read as 0.999...
        QTest::newRow("1/11") << 1 << 11 << true << "09";
        QTest::newRow("5/37") << 5 << 37 << true << "135";
        QTest::newRow("1/7") << 1 << 7 << true << "142857";
        // A period that is too long and a zero denominator both return false, the second without a
        // division by zero.
        QTest::newRow("1/17: sixteen digits") << 1 << 17 << false << "";
        QTest::newRow("b = 0") << 1 << 0 << false << "";
    }
    void repeatingDigits()
    {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(bool, found);
        QFETCH(QString, digits);
        // The text is compared when a period is found and is left unexamined otherwise, so callers
        // should not rely on the output after a false result.
        CString out("unchanged");
        // The scope operator is needed: this slot has the same name as the function under test and
        // would hide it.
        QCOMPARE(::repeatingDigits(a, b, &out), found);
        if (found)
            QCOMPARE(out.toQString(), digits);
    }

    void terminatingPowerOfTen_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("power");
        QTest::newRow("8") << 8 << 1000;
        // 60 is 2 x 2 x 3 x 5. The 3 plays no part, and the two 2s outnumber the single 5, so the
        // power is 10 x 10 = 100. For 3 alone the result is 1.
        QTest::newRow("60") << 60 << 100;
        QTest::newRow("3") << 3 << 1;
        QTest::newRow("125") << 125 << 1000;
        // 2000 has four 2s and three 5s, and the larger count gives 10000.
        QTest::newRow("2000") << 2000 << 10000;
    }
    void terminatingPowerOfTen()
    {
        QFETCH(int, n);
        QFETCH(int, power);
        // As above, the scope operator reaches the free function behind the slot of the same name.
        QCOMPARE(::terminatingPowerOfTen(n), power);
    }

    // The repeating block is drawn in "Symbol": every digit leaves ink, and the overline adds some.
    void overlinedDigitsDraw()
    {
        // Paints the text on a white image and counts the pixels darker than mid grey. Two runs
        // that differ in one attribute can then be compared by their ink.
        auto ink = [](const MFancyText& text) {
            QImage image = imageAt96Dpi(200, 100, Qt::white);
            {
                // The inner block ends the paint context before the pixels are read, so that the
                // drawing is finished by then.
                MPaintContext ctx(&image);
                ctx.setupTwipMapping(0, 1.0);
                // In twips, 1440 to the inch, 300 and 600 are 20 and 40 pixels at 96 dpi, which
                // puts the text well inside the 200 x 100 image.
                int origin[2] = {300, -600};
                MFancyText run(text);
                run.paint(&ctx, origin, 0);
            }
            int dark = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
            }
            return dark;
        };
        for (char digit = '0'; digit <= '9'; ++digit) {
            const CString text(digit);
            // The two runs differ in the overline style alone, so any extra ink in the second
            // comes from the line.
            const int plain = ink(MFancyText(text, 0, 12, CString("Symbol"), 0));
            const int overlined = ink(MFancyText(text, FancyTextOverline, 12, CString("Symbol"), 0));
            // Tested first, because a digit that draws nothing would let the overline comparison
            // pass on the line alone.
            QVERIFY2(plain > 0, qPrintable(QStringLiteral("the digit %1 draws nothing").arg(QChar(digit))));
            QVERIFY2(overlined > plain, qPrintable(QStringLiteral("no overline over %1").arg(QChar(digit))));
        }
    }

    // Answers --------------------------------------------------------------------------------------

    void answersAtPresets_data()
    {
        addPresetRows();
    }
    void answersAtPresets()
    {
        QFETCH(QString, preset);
        MFractionsDecimalsPercentsGenerator generator;
        applyMultipleChoicePreset(generator, preset);
        // The generator is passed as the settings after the preset has been applied, so the check
        // knows the preset's direction and accuracy. The seed is 504 for "easy" and "hard" and 506
        // for "medium".
        QVERIFY_KIT(generateTopicQuestions(generator, conversionRun(300, 500 + unsigned(preset.size()), generator)));
    }

    void answersOverTheTable_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("accuracy");
        QTest::addColumn<int>("flags");
        for (int from = 0; from <= 2; ++from) {
            for (int to = 0; to <= 2; ++to) {
                // Converting a form into itself is not a question, which leaves six directions.
                // With four accuracies and four flag sets that makes 96 rows.
                if (from == to)
                    continue;
                for (int accuracy = 0; accuracy <= 3; ++accuracy) {
                    // The flag sets are none, big with small percents, special values alone, and
                    // all three.
                    for (int flags : {0, 3, 4, 7})
                        QTest::addRow("%s to %s, accuracy %d, flags %d", conversionFormNames[from],
                                      conversionFormNames[to], accuracy, flags)
                            << from << to << accuracy << flags;
                }
            }
        }
    }
    void answersOverTheTable()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, accuracy);
        QFETCH(int, flags);
        // The format alternates with from and accuracy, so both formats are covered without more
        // rows.
        const ConversionSettings s = conversionSettings(from, to, accuracy, flags, (from + accuracy) % 2);
        auto generator = conversionGenerator(s);
        // Fractions to decimals with accuracy 3 and flags 7 gives 900 + 200 + 30 + 24 + 7 = 1161.
        const unsigned seed = 900 + unsigned(from * 100 + to * 30 + accuracy * 8 + flags);
        QVERIFY_KIT(generateTopicQuestions(*generator, conversionRun(40, seed, s)));
    }

    void texts_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("accuracy");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("directions");
        QTest::addColumn<QString>("lead");
        QTest::newRow("fractions to percents, repeating")
            << 2 << 0 << 0 << "Changing Fractions to Percents"
            << "Write each as a percent.  Use repeating decimals when necessary." << "Write as a percent: ";
        QTest::newRow("fractions to percents, fractional parts")
            << 2 << 0 << 1 << "Changing Fractions to Percents" << "Write each as a percent.  Write remainders as a fraction."
            << "Write as a percent: ";
        QTest::newRow("decimals to percents, tenth")
            << 1 << 0 << 2 << "Changing Decimals to Percents"
            << "Write each as a percent.  Round to the nearest tenth of a percent." << "Write as a percent: ";
        QTest::newRow("fractions to percents, whole")
            << 2 << 0 << 3 << "Changing Fractions to Percents" << "Write each as a percent.  Round to the nearest percent."
            << "Write as a percent: ";
        QTest::newRow("fractions to decimals, repeating")
            << 2 << 1 << 0 << "Changing Fractions to Decimals"
            << "Write each as a decimal.  Use repeating decimals when necessary." << "Write as a decimal: ";
        // Accuracy 1 adds no second sentence when decimals are asked, unlike percents, where it
        // tells how to write the remainder.
        QTest::newRow("fractions to decimals, fractional parts")
            << 2 << 1 << 1 << "Changing Fractions to Decimals" << "Write each as a decimal." << "Write as a decimal: ";
        QTest::newRow("percents to decimals, thousandths")
            << 0 << 1 << 2 << "Changing Percents to Decimals" << "Write each as a decimal.  Round to the thousandths place."
            << "Write as a decimal: ";
        QTest::newRow("percents to decimals, hundredths")
            << 0 << 1 << 3 << "Changing Percents to Decimals" << "Write each as a decimal.  Round to the hundredths place."
            << "Write as a decimal: ";
        // The accuracy is 3 here, yet the directions for fractions say nothing about rounding.
        QTest::newRow("decimals to fractions")
            << 1 << 2 << 3 << "Changing Decimals to Fractions" << "Write each as a fraction." << "Write as a fraction: ";
    }
    void texts()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, accuracy);
        QFETCH(QString, description);
        QFETCH(QString, directions);
        QFETCH(QString, lead);
        MFractionsDecimalsPercentsGenerator generator;
        // These texts stand until the first question is made, so they have to be read before
        // generateQuestion() replaces them.
        QCOMPARE(generator.directions().toQString(), QStringLiteral("DIRECTIONS NOT SET"));
        QCOMPARE(generator.description().toQString(), QStringLiteral("DESCRIPTION NOT SET"));
        // The direction is set in the dialog's settings, from which the question and then both
        // texts follow.
        generator.dialog()->m_nConvertFrom = from;
        generator.dialog()->m_nConvertTo = to;
        generator.dialog()->m_nAccuracy = accuracy;
        threadSrand(7);
        std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
        QVERIFY(q);
        QCOMPARE(generator.description().toQString(), description);
        QCOMPARE(generator.directions().toQString(), directions);
        QCOMPARE(q->labelText().toQString(), lead);
    }

    // Given percents asked as decimals: the percent's number is offered (37.5 % offers 37.5)
    // unless it is the answer.
    void percentNumberOffered()
    {
        const ConversionSettings s = conversionSettings(0, 1, 2, 7);
        auto generator = conversionGenerator(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, conversionRun(200, 31, s), &questions));
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            // The given value is a plain number, so it is multiplied by 100 to get back the number
            // in front of the percent sign: 0.375 becomes 37.5.
            const ExactFraction number = roundedHalfUp(givenValue(*q) * ExactFraction::of(100), 3);
            bool offered = false;
            // All five choices are searched, the key included, which covers the case where the
            // percent's number is itself the answer.
            for (int i = 0; i < 5; ++i)
                offered = offered || readWritten(*q->choice(i)).value == number;
            QVERIFY2(offered, qPrintable(topickit::describe(*q)));
        }
    }

    // Asked percents to a whole percent: for a value below 1 the value's own digits with a percent
    // sign fall below 1 % and are offered as 1 %, unless that is the answer.
    void smallDistractorBecomesOnePercent()
    {
        // Fractions to whole percents, with special values as the one flag set.
        const ConversionSettings s = conversionSettings(2, 0, 3, 4);
        auto generator = conversionGenerator(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, conversionRun(200, 41, s), &questions));
        const ExactFraction onePercent = ExactFraction::of(1, 100);
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            // For 3/4 the mistake is 0.75 %, which lies below 1 % and has to appear as 1 %. Values
            // from 1 upward do not produce such a small percent and are skipped.
            if (!(givenValue(*q).toDouble() < 1.0))
                continue;
            bool offered = false;
            // The items are compared as text, so the choice has to be printed as a plain 1 with a
            // percent sign and not merely be equal to it.
            for (int i = 0; i < 5; ++i)
                offered = offered || conversionItems(*q->choice(i)) == QLatin1String("1|%");
            QVERIFY2(offered || readWritten(*q->choice(q->correctChoice())).value == onePercent,
                     qPrintable(topickit::describe(*q)));
        }
    }

    // Percents below 1 % asked as hundredths: a value rounding to 0 is drawn again, the others
    // read 1 % with the answer 0.01.
    void smallPercentsToHundredths()
    {
        // Percents to hundredths, with small percents as the one flag set. 0.4 % is 0.004 and
        // would round to 0, so it cannot be asked.
        const ConversionSettings s = conversionSettings(0, 1, 3, 2);
        auto generator = conversionGenerator(s);
        TopicQuestions questions;
        QVERIFY_KIT(generateTopicQuestions(*generator, conversionRun(300, 43, s), &questions));
        int onePercent = 0;
        for (const std::unique_ptr<MExpQuestion>& q : questions) {
            // Other percents may come up in the same run. Just those that read exactly 1 % have a
            // fixed answer to compare.
            if (conversionItems(q->questionMath()) != QLatin1String("1|%"))
                continue;
            ++onePercent;
            QCOMPARE(conversionItems(*q->choice(q->correctChoice())), QStringLiteral("0.01"));
        }
        // Without this count the loop would also pass if no question read 1 %.
        QVERIFY(onePercent > 0);
    }

    // Storage ----------------------------------------------------------------------------------------

    void storage()
    {
        MFractionsDecimalsPercentsGenerator generator;
        // Flags 5 switch on big percents and special values and leave small percents off, so
        // neighbouring flags differ and a swap in the stored order would be noticed.
        static_cast<ConversionSettings&>(generator) = conversionSettings(1, 0, 3, 5);
        // Eight 32-bit integers with the low byte first: a leading 1, then multiple choice 1,
        // accuracy 3, from 1, to 0, big 1, small 0 and special 1. Accuracy is stored before the
        // two forms, unlike the argument order of conversionSettings().
        QVERIFY_KIT(settingsBlockProblem(
            generator, "01000000 01000000 03000000 01000000 00000000 01000000 00000000 01000000"));
        QVERIFY_KIT(futureVersionProblem(generator, 7));
    }

    void hostileStoredSettings()
    {
        MFractionsDecimalsPercentsGenerator generator;
        // The run goes with an empty check, since conversionCheck() would judge by one set of
        // valid settings and the values stored here are meant to be out of range.
        QVERIFY_KIT(hostileSettingsProblem(generator, conversionStoredFields,
                                           kindRun(162, 3, 51, AnswerCheck())));
    }

    // Stored values no dialog makes are brought back into range as the dialog would.
    void clampedOnLoad_data()
    {
        QTest::addColumn<QList<int>>("stored");     // accuracy, from, to
        QTest::addColumn<QList<int>>("expected");
        // An accuracy out of range becomes 0 from either side, but a form is moved to the nearest
        // end: from 5 becomes 2 and to -3 becomes 0.
        QTest::newRow("accuracy 7") << QList<int>{7, 2, 0} << QList<int>{0, 2, 0};
        QTest::newRow("accuracy -1") << QList<int>{-1, 1, 2} << QList<int>{0, 1, 2};
        QTest::newRow("from 5") << QList<int>{2, 5, 0} << QList<int>{2, 2, 0};
        QTest::newRow("to -3") << QList<int>{1, 1, -3} << QList<int>{1, 1, 0};
        // When both forms are equal, From stays and Into moves to the form before it, wrapping
        // round: 0 becomes 2, 1 becomes 0 and 2 becomes 1. sameFormMovesInto() expects the same of
        // the dialog.
        QTest::newRow("percents both sides") << QList<int>{0, 0, 0} << QList<int>{0, 0, 2};
        QTest::newRow("decimals both sides") << QList<int>{0, 1, 1} << QList<int>{0, 1, 0};
        QTest::newRow("fractions both sides") << QList<int>{0, 2, 2} << QList<int>{0, 2, 1};
    }
    void clampedOnLoad()
    {
        QFETCH(QList<int>, stored);
        QFETCH(QList<int>, expected);
        MFractionsDecimalsPercentsGenerator source;
        // The values go straight into the fields, since the dialog would correct them before they
        // could be stored.
        source.m_nAccuracy = stored.at(0);
        source.m_nConvertFrom = stored.at(1);
        source.m_nConvertTo = stored.at(2);
        MFractionsDecimalsPercentsGenerator loaded;
        serializeFrom(loaded, serializedBytes(source));
        // The extra parentheses keep the commas inside the braces from being taken as separators
        // between macro arguments.
        QCOMPARE((QList<int>{loaded.m_nAccuracy, loaded.m_nConvertFrom, loaded.m_nConvertTo}), expected);
        // Loading has to correct the dialog's copy as well, because questions are made from the
        // dialog's settings.
        QCOMPARE((QList<int>{loaded.dialog()->m_nAccuracy, loaded.dialog()->m_nConvertFrom,
                             loaded.dialog()->m_nConvertTo}),
                 expected);
        QVERIFY_KIT(generateTopicQuestions(loaded, conversionRun(20, 61, loaded)));
    }

    void copiesMakeTheSameQuestions_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("accuracy");
        QTest::newRow("fractions to percents") << 2 << 0 << 0;
        QTest::newRow("percents to decimals") << 0 << 1 << 2;
        QTest::newRow("decimals to percents") << 1 << 0 << 3;
    }
    void copiesMakeTheSameQuestions()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, accuracy);
        const ConversionSettings s = conversionSettings(from, to, accuracy, 7);
        auto generator = conversionGenerator(s);
        QVERIFY_KIT(cloneEquivalenceProblem(*generator, conversionRun(15, 71, s)));
        QVERIFY_KIT(commaDecimalProblem(*generator, conversionRun(15, 72, s)));
    }

    void subclasses_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QList<int>>("preset");   // accuracy, from, to, big, small, special
        // This row holds the factory values of the base class: fractions to percents with
        // repeating decimals, without big percents but with small ones and special values.
        QTest::newRow("base") << "MFractionsDecimalsPercentsGenerator" << QList<int>{0, 2, 0, 0, 1, 1};
        QTest::newRow("decimal to fraction") << "MDecimalToFractionGenerator" << QList<int>{0, 1, 2, 0, 1, 0};
        QTest::newRow("decimal to percent") << "MDecimalToPercentGenerator" << QList<int>{2, 1, 0, 1, 1, 0};
        QTest::newRow("fraction to decimal") << "MFractionToDecimalGenerator" << QList<int>{0, 2, 1, 1, 1, 1};
        QTest::newRow("percent to decimal") << "MPercentToDecimalGenerator" << QList<int>{2, 0, 1, 1, 1, 0};
        QTest::newRow("percent to fraction") << "MPercentToFractionGenerator" << QList<int>{0, 0, 2, 0, 0, 1};
    }
    void subclasses()
    {
        QFETCH(QString, className);
        QFETCH(QList<int>, preset);
        const QByteArray name = className.toLatin1();
        QVERIFY_KIT(classRecordProblem(name.constData()));
        std::unique_ptr<CObject> object(findRuntimeClass(name.constData())->createObject());
        auto* generator = dynamic_cast<MFractionsDecimalsPercentsGenerator*>(object.get());
        QVERIFY(generator);
        QCOMPARE((QList<int>{generator->m_nAccuracy, generator->m_nConvertFrom, generator->m_nConvertTo,
                             generator->m_bBigPercents, generator->m_bSmallPercents, generator->m_bSpecialValues}),
                 preset);
        QCOMPARE(generator->m_bMultipleChoice, 0);
        // Stored with other settings, it reloads as itself and makes questions from them.
        static_cast<ConversionSettings&>(*generator) = conversionSettings(1, 0, 3, 3, 1);
        // By now the settings differ from what the constructor gives, so a reload that fell back
        // on the class's own starting values would be noticed. The run is built from the changed
        // settings.
        QVERIFY_KIT(savedAndReloadedProblem(*generator, conversionRun(10, 81, *generator)));
    }

    // Dialog -------------------------------------------------------------------------------------------

    void dialogIsBoundToItsForm()
    {
        MFractionsDecimalsPercentsGenerator generator;
        MFractionsDecimalsPercentsOptions* dialog = generator.dialog();
        QVERIFY_KIT(dialogBindingProblem(
            dialog, {"quantity", "ok", "addContinue", "cancel", "easy", "medium", "hard", "freeResponse",
                     "multipleChoice", "directions", "preview", "moreExamples", "IDC_REPEATINGDECIMALS",
                     "IDC_FRACTIONS", "IDC_TENTHS", "IDC_WHOLE", "IDC_BIGPERCENTS", "IDC_SMALLPERCENTS", "IDC_SPECIAL",
                     "IDC_FROMPERCENTS", "IDC_FROMDECIMALS", "IDC_FROMFRACTIONS", "IDC_TOPERCENTS", "IDC_TODECIMALS",
                     "IDC_TOFRACTIONS", "groupBox_Accuracy", "groupBox_Change___", "groupBox_Into___"}));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Fractions, Decimals, and Percents"));
    }

    // The same form on both sides moves Into.
    void sameFormMovesInto_data()
    {
        QTest::addColumn<int>("form");
        QTest::addColumn<int>("into");
        QTest::newRow("percents") << 0 << 2;
        QTest::newRow("decimals") << 1 << 0;
        QTest::newRow("fractions") << 2 << 1;
    }
    void sameFormMovesInto()
    {
        QFETCH(int, form);
        QFETCH(int, into);
        MFractionsDecimalsPercentsGenerator generator;
        MFractionsDecimalsPercentsOptions* dialog = generator.dialog();
        dialog->m_nConvertFrom = form;
        dialog->m_nConvertTo = form;
        // The fields are first copied into the controls, and optionsChanged() then applies the
        // rule. Called the other way round, the rule would work on controls that still show the
        // old direction.
        dialog->transferData(false);
        dialog->optionsChanged();
        QCOMPARE(dialog->m_nConvertFrom, form);
        QCOMPARE(dialog->m_nConvertTo, into);
        static const char* const toRadios[] = {"IDC_TOPERCENTS", "IDC_TODECIMALS", "IDC_TOFRACTIONS"};
        static const char* const fromRadios[] = {"IDC_FROMPERCENTS", "IDC_FROMDECIMALS", "IDC_FROMFRACTIONS"};
        QVERIFY(child<QRadioButton>(dialog, toRadios[into])->isChecked());
        // Each side disables the form chosen on the other, so a click cannot make them equal. With
        // percents into fractions, the percents button under Into and the fractions button under
        // From are disabled.
        for (int f = 0; f < 3; ++f) {
            QCOMPARE(child<QRadioButton>(dialog, toRadios[f])->isEnabled(), f != form);
            QCOMPARE(child<QRadioButton>(dialog, fromRadios[f])->isEnabled(), f != into);
        }
    }

    // Clicking a direction relabels the controls and corrects an accuracy it does not offer.
    void directionRules_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("startTo");
        QTest::addColumn<QString>("click");
        QTest::addColumn<int>("accuracy");
        QTest::addColumn<int>("expectedAccuracy");
        QTest::addColumn<QStringList>("labels");     // tenths, whole, big, small
        QTest::addColumn<QStringList>("disabled");
        const QStringList percents = {"Round to tenth of a %", "Round to whole %", "Use percents above 100%",
                                      "Use percents below 1%"};
        // Percents into decimals offer no repeating decimals, so accuracy 0 moves to 2. The
        // rounding labels speak of places here, while the range labels still speak of percents.
        QTest::newRow("percents into decimals")
            << 0 << 2 << "IDC_TODECIMALS" << 0 << 2
            << QStringList{"Round to thousandths", "Round to hundredths", "Use percents above 100%", "Use percents below 1%"}
            << QStringList{"IDC_REPEATINGDECIMALS", "IDC_SPECIAL"};
        // Accuracy 1 is not offered for fractions into decimals and falls back to 0. No percents
        // are involved, so the range labels speak of numbers above 1 and below 0.01.
        QTest::newRow("fractions into decimals")
            << 2 << 0 << "IDC_TODECIMALS" << 1 << 0
            << QStringList{"Round to thousandths", "Round to hundredths", "Use numbers above 1", "Use numbers below 0.01"}
            << QStringList{"IDC_FRACTIONS"};
        // Accuracy 1 changes to 0 here although no control is disabled, so the enabled state alone
        // does not tell which accuracy is kept.
        QTest::newRow("decimals into fractions")
            << 1 << 0 << "IDC_TOFRACTIONS" << 1 << 0
            << QStringList{"Round to thousandths", "Round to hundredths", "Use numbers above 1", "Use numbers below 0.01"}
            << QStringList{};
        // Fractional parts remain available when percents are asked, so accuracy 1 is kept.
        QTest::newRow("decimals into percents") << 1 << 2 << "IDC_TOPERCENTS" << 1 << 1 << percents
                                                << QStringList{"IDC_SPECIAL"};
        QTest::newRow("percents into fractions") << 0 << 1 << "IDC_TOFRACTIONS" << 1 << 1 << percents << QStringList{};
    }
    void directionRules()
    {
        QFETCH(int, from);
        QFETCH(int, startTo);
        QFETCH(QString, click);
        QFETCH(int, accuracy);
        QFETCH(int, expectedAccuracy);
        QFETCH(QStringList, labels);
        QFETCH(QStringList, disabled);
        MFractionsDecimalsPercentsGenerator generator;
        MFractionsDecimalsPercentsOptions* dialog = generator.dialog();
        // Flags 7 tick the special values box before the click, which the last two checks of this
        // slot depend on.
        static_cast<ConversionSettings&>(*dialog) = conversionSettings(from, startTo, accuracy, 7);
        dialog->transferData(false);
        // The watch has to exist before the click, or it would miss the refresh that the click
        // causes.
        PreviewWatch preview(dialog);
        child<QRadioButton>(dialog, click.toLatin1().constData())->click();
        QVERIFY(preview.refreshed());
        QCOMPARE(dialog->m_nAccuracy, expectedAccuracy);
        static const char* const accuracyRadios[] = {"IDC_REPEATINGDECIMALS", "IDC_FRACTIONS", "IDC_TENTHS", "IDC_WHOLE"};
        QVERIFY(child<QRadioButton>(dialog, accuracyRadios[expectedAccuracy])->isChecked());
        QCOMPARE((QStringList{child<QRadioButton>(dialog, "IDC_TENTHS")->text(),
                              child<QRadioButton>(dialog, "IDC_WHOLE")->text(),
                              child<QCheckBox>(dialog, "IDC_BIGPERCENTS")->text(),
                              child<QCheckBox>(dialog, "IDC_SMALLPERCENTS")->text()}),
                 labels);
        // Both directions are tested: a control in the row's list has to be disabled, and one that
        // is not listed has to be enabled.
        for (const char* name : {"IDC_REPEATINGDECIMALS", "IDC_FRACTIONS", "IDC_TENTHS", "IDC_WHOLE", "IDC_SPECIAL"})
            QCOMPARE(child<QWidget>(dialog, name)->isEnabled(), !disabled.contains(QLatin1String(name)));
        // A disabled special-values box keeps its tick and its field.
        QVERIFY(child<QCheckBox>(dialog, "IDC_SPECIAL")->isChecked());
        QCOMPARE(dialog->m_bSpecialValues, 1);
    }

    void presets_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("expected");   // accuracy, from, to, big, small, special
        QTest::newRow("easy") << "easy" << QList<int>{2, 1, 0, 0, 0, 0};
        QTest::newRow("medium") << "medium" << QList<int>{1, 2, 0, 1, 0, 1};
        QTest::newRow("hard") << "hard" << QList<int>{0, 0, 2, 1, 1, 1};
    }
    void presets()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, expected);
        // Fractions to hundredths with small percents on. Each preset changes at least the
        // accuracy and the target form, so a button that does nothing cannot pass.
        const ConversionSettings before = conversionSettings(2, 1, 3, 2, 1);
        ConversionSettings after = before;
        // The offset 1 skips multiple choice, which a preset leaves alone. For "medium" the loop
        // writes accuracy 1, from 2, to 0, big 1, small 0 and special 1.
        for (int i = 0; i < expected.size(); ++i)
            after.*(conversionFields.at(1 + i).second) = expected.at(i);
        MFractionsDecimalsPercentsGenerator generator;
        const QByteArray name = button.toLatin1();
        QVERIFY_KIT(presetProblem<ConversionSettings>(generator.dialog(), *generator.dialog(), conversionFields,
                                                      name.constData(), before, after));
    }

    // For a person to look at: overlined repeating decimals, percents and fractions.
    void worksheet()
    {
        QList<MGenerator*> sets;
        // Four kinds, each with its own look: fractions to percents and to decimals with repeating
        // blocks, percents to fractions with fractional parts, and decimals to percents rounded to
        // a tenth. The format alternates between multiple choice and free response.
        const ConversionSettings kinds[] = {conversionSettings(2, 0, 0, 7, 1), conversionSettings(2, 1, 0, 7, 0),
                                            conversionSettings(0, 2, 1, 7, 1), conversionSettings(1, 0, 2, 3, 0)};
        unsigned seed = 3;
        for (const ConversionSettings& s : kinds) {
            // Each set takes the next seed, from 3 to 6, so the sheet comes out the same whenever
            // it is written.
            sets << worksheetSet<MFractionsDecimalsPercentsGenerator>(
                8, seed++, [&s](ConversionSettings& settings) { settings = s; });
        }
        QVERIFY_KIT(worksheetWrittenProblem(QStringLiteral("fractions-decimals-percents"), sets,
                                            QStringLiteral("Fractions, Decimals, and Percents"), 6));
    }
};

// The class is declared in a source file and uses Q_OBJECT, so the moc output has to be included
// at the end, where the class is already known.
VELTO_TEST_CLASS(TstFractionsDecimalsPercents)
#include "tst_fractionsdecimalspercents.moc"
