// Writing and reading numbers in words: the numbers each place range gives, numerals and words,
// the wrong answers, stored settings that the dialog never makes, and the options dialog.

#include "mexpquestion.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mroundinggenerator.h"
#include "mwritingwholenumbersgenerator.h"
#include "numberwords.h"
#include "placevaluechecks.h"
#include "randomfunctions.h"
#include "scopedlog.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRegularExpression>
#include <QSet>
#include <QSlider>
#include <QTest>

#include <memory>

namespace tstwritingnumbers {

using namespace placevaluecheck;

// Sets the number of the question being made by hand and asks for wrong answers.
class WrongNumberProbe : public MWritingWholeNumbersGenerator
{
public:
    // Gives the distinct wrong answers that seeds 1 to `seeds` lead to for one fixed number.
    // Seeding before each call makes the result the same on every run, and the set folds repeats
    // together, so callers test for membership and not for counts.
    QSet<QString> wrongNumbers(const char* numberText, int reading, int seeds)
    {
        m_numberText = numberText;
        const QString text = QString::fromLatin1(numberText);
        const int point = int(text.indexOf(QLatin1Char('.')));
        // The digit counts have to match the text set above. "3200005.25" has its point at 7 and
        // gives 7 whole digits and 10 - 7 - 1 = 2 decimals; "3200005" has no point and gives 7 and
        // 0. The 0 of a number such as "0.45" is only written before the point, so it counts as no
        // whole digit.
        m_wholeDigits = point < 0 ? int(text.size()) : (point == 1 && text.startsWith(QLatin1Char('0')) ? 0 : point);
        m_decimalDigits = point < 0 ? 0 : int(text.size()) - point - 1;
        // The reading goes straight into the dialog's copy of the settings, as no
        // settingsToDialog() call comes before the wrong answers are made.
        dialog()->reading = reading;
        QSet<QString> out;
        for (int seed = 1; seed <= seeds; ++seed) {
            threadSrand(unsigned(seed));
            // Restarted for every seed, so that the attempts of one call do not count against the
            // next.
            m_attempts.restart();
            QString value;
            out.insert(makeWrongNumber(&value).toQString());
        }
        return out;
    }
};

// highPlace counts down from 0 for trillions to 5 for tenths, while lowPlace is the number of
// decimals, 0 for ones. With reading 0 the question shows a numeral and the choices are words;
// with 1 it is the other way round.
std::unique_ptr<MWritingWholeNumbersGenerator> wordsGenerator(int highPlace, int lowPlace, int reading,
                                                               int complexity = 5)
{
    auto generator = std::make_unique<MWritingWholeNumbersGenerator>();
    generator->highPlace = highPlace;
    generator->lowPlace = lowPlace;
    generator->reading = reading;
    generator->complexity = complexity;
    // Has to come after the fields are set: questions are made from the dialog's copy, so a field
    // changed later would not reach them without another call.
    generator->settingsToDialog();
    return generator;
}

} // namespace tstwritingnumbers

using namespace tstwritingnumbers;

// Qt Test runs each private slot as a test, once for each row that the slot of the same name with
// _data adds. The names and types in QFETCH must match the columns of that slot. Random tests seed
// the generator themselves, so a failure can be repeated.
class TstWritingNumbers : public QObject
{
    Q_OBJECT

private slots:
    void numeralsAndWords_data()
    {
        QTest::addColumn<QString>("digits");
        QTest::addColumn<bool>("commas");
        QTest::addColumn<bool>("spaces");
        QTest::addColumn<QString>("numeral");
        QTest::addColumn<QString>("words");
        QTest::newRow("a decimal with a whole part") << "305.01" << true << false << "305.01"
                                                     << "three hundred five and one hundredth";
        // The decimals are read as one whole number, 4507, followed by the name of the last place,
        // and the 0 before the point is not spoken.
        QTest::newRow("below one") << "0.4507" << true << false << "0.4507"
                                   << "four thousand, five hundred seven ten-thousandths";
        QTest::newRow("with commas") << "7020" << true << false << "7,020" << "seven thousand, twenty";
        QTest::newRow("without commas") << "7020" << false << false << "7020" << "seven thousand, twenty";
        QTest::newRow("spaces and three decimals") << "0.125" << true << true << "0.12 5" << "one hundred twenty-five thousandths";
        QTest::newRow("one tenth digit") << "0.7" << true << true << "0.7" << "seven tenths";
        QTest::newRow("scales") << "3200005" << true << false << "3,200,005" << "three million, two hundred thousand, five";
    }
    // What a question shows for a digit text: the numeral and the words (also by the test's own
    // reading).
    void numeralsAndWords()
    {
        QFETCH(QString, digits);
        QFETCH(bool, commas);
        QFETCH(bool, spaces);
        QFETCH(QString, numeral);
        QFETCH(QString, words);
        int caret = 0;
        QCOMPARE(groupPlaceValueDigits(CString(digits), caret, commas, spaces).toQString(), numeral);
        QCOMPARE(numberToWords(CString(digits)).toQString(), words);
        // The product's words are compared with the expected text, then the test's own helpers are
        // held to the same row in both directions. Later tests judge questions by numberWords()
        // and digitsFromWords(), so an error in those would otherwise pass unseen there.
        QCOMPARE(numberWords(digits), words);
        QCOMPARE(digitsFromWords(words), digits);
    }

    // No two choices have one value, numerals ("0.2031" and "0.20310") or words: the seeds that gave
    // such a pair, then runs of the decimal classes.
    void wrongChoicesDifferInValue_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QString>("preset");
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("count");
        // The u suffix and the explicit QByteArray matter: Qt Test wants each value to have
        // exactly the type of its column.
        QTest::newRow("0.2031 and 0.20310") << QByteArray("MReadingDecimalsGenerator") << "factory" << 38092765u << 16;
        QTest::newRow("0.0000 and 0.00000") << QByteArray("MReadingDecimalsGenerator") << "factory" << 37092762u << 4;
        // Two classes with four presets each give eight more rows of 200 questions, all from one
        // seed.
        for (const char* name : {"MReadingDecimalsGenerator", "MWritingDecimalsGenerator"}) {
            for (const char* preset : {"factory", "easy", "medium", "hard"})
                QTest::addRow("%s, %s", name, preset) << QByteArray(name) << QString::fromLatin1(preset) << 58u << 200;
        }
    }
    void wrongChoicesDifferInValue()
    {
        QFETCH(QByteArray, className);
        QFETCH(QString, preset);
        QFETCH(unsigned, seed);
        QFETCH(int, count);
        QString problem;
        std::unique_ptr<MGenerator> set = presetTopicSettings(className, preset, QuestionMultipleChoice, &problem);
        QVERIFY2(set, qPrintable(problem));
        TopicQuestions questions;
        generateTopicQuestions(*set, kindRun(0, count, seed, AnswerCheck()), &questions);
        QCOMPARE(int(questions.size()), count);
        for (const auto& q : questions) {
            QVERIFY(q);
            // Begun anew for each question: a value may come back in another question, but not
            // among the five choices of one.
            QStringList values;
            for (int i = 0; i < 5; ++i) {
                const QString text = itemText(q->choice(i)->at(0));
                // Choices in words are laid out as a vertical list and must be turned back into
                // digits first; a numeral is taken as it stands.
                const QString digits = q->choice(i)->at(0)->verticalList() ? digitsFromWords(text) : text;
                // Comparing the texts would let "0.2031" and "0.20310" pass as different choices,
                // so each is brought down to its value.
                const QString value = topickit::numeralTextValue(digits);
                // Checked before the comparison, since a single choice that cannot be read would
                // give an empty value and otherwise go unnoticed.
                QVERIFY2(!value.isEmpty(), qPrintable(text));
                QVERIFY2(!values.contains(value), qPrintable(topickit::describe(*q)));
                values << value;
            }
        }
    }

    void digitCounts_data()
    {
        QTest::addColumn<int>("highPlace");
        QTest::addColumn<int>("lowPlace");
        QTest::addColumn<int>("wholeLow");
        QTest::addColumn<int>("wholeHigh");
        QTest::addColumn<QString>("scale");
        // From trillions to thousands a place covers a group of up to three digits, so its range
        // runs from one digit in the group to three: trillions have 12 digits below them and give
        // 13 to 15. Hundreds give exactly 3 and tenths none.
        QTest::newRow("trillions") << 0 << 0 << 13 << 15 << "trillion";
        QTest::newRow("billions") << 1 << 0 << 10 << 12 << "billion";
        QTest::newRow("millions") << 2 << 3 << 7 << 9 << "million";
        QTest::newRow("thousands") << 3 << 0 << 4 << 6 << "thousand";
        QTest::newRow("hundreds") << 4 << 0 << 3 << 3 << "hundred";
        // The scale is given in the singular because it is looked for inside the words, where
        // "ten-thousandth" is found in "ten-thousandths" as well.
        QTest::newRow("tenths with ten-thousandths") << 5 << 4 << 0 << 0 << "ten-thousandth";
        QTest::newRow("tenths with tenths") << 5 << 1 << 0 << 0 << "tenth";
    }
    // The whole digits by the highest place (both ends reached), the decimals by the lowest, and
    // the words reach the scale of the highest place; a decimal never ends in 0.
    void digitCounts()
    {
        QFETCH(int, highPlace);
        QFETCH(int, lowPlace);
        QFETCH(int, wholeLow);
        QFETCH(int, wholeHigh);
        QFETCH(QString, scale);
        // Reading 0 puts the words in the choices, which is where the scale is looked for below.
        auto generator = wordsGenerator(highPlace, lowPlace, 0);
        QSet<int> wholeSeen;
        threadSrand(20 + highPlace);
        for (int i = 0; i < 200; ++i) {
            std::unique_ptr<MExpQuestion> q(generator->generateQuestion());
            QVERIFY(q);
            // The generator holds the number of the question made last, so it is read before the
            // next one is generated.
            const QString text = generator->numberText().toQString();
            const int point = int(text.indexOf(QLatin1Char('.')));
            // For tenths the text starts with "0.", and counting up to the point would give one
            // whole digit instead of none. The written 0 gets its own check below.
            const int whole = highPlace == 5 ? 0 : (point < 0 ? int(text.size()) : point);
            const int decimals = point < 0 ? 0 : int(text.size()) - point - 1;
            QVERIFY2(whole >= wholeLow && whole <= wholeHigh && decimals == lowPlace, qPrintable(text));
            if (highPlace == 5)
                QVERIFY2(text.startsWith(QLatin1String("0.")), qPrintable(text));
            // Only for decimals: a whole number such as 7020 may well end in 0.
            if (lowPlace > 0)
                QVERIFY2(!text.endsWith(QLatin1Char('0')), qPrintable(text));
            wholeSeen.insert(whole);
            const QString words = listText(q->choice(q->correctChoice()));
            QVERIFY2(words.contains(scale), qPrintable(words));
        }
        // The range check alone would accept a generator that gives 14 digits every time for
        // trillions. Here both 13 and 15 must have turned up within the 200 questions.
        QVERIFY(wholeSeen.contains(wholeLow) && wholeSeen.contains(wholeHigh));
    }

    void zeroChance_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::addColumn<int>("lowPercent");
        QTest::addColumn<int>("highPercent");
        // The three chances fall by 9 points for each step of complexity: 90 at 0, 45 at 5 and 0
        // at 10. The first two rows allow 5 points either way for chance.
        QTest::newRow("simple: 90 %") << 0 << 85 << 95;
        QTest::newRow("average: 45 %") << 5 << 40 << 50;
        QTest::newRow("complex: none") << 10 << 0 << 0;
    }
    // Digits after the first are 0 by the chance of the complexity; the first never is.
    void zeroChance()
    {
        QFETCH(int, complexity);
        QFETCH(int, lowPercent);
        QFETCH(int, highPercent);
        // Billions with two decimals give long numbers, 12 to 14 digits each. Leaving out the
        // first and the last, 300 questions yield at least 3000 digits, enough for the share to
        // stay well within the 5 points allowed.
        auto generator = wordsGenerator(1, 2, 0, complexity);
        int zeros = 0;
        int digits = 0;
        threadSrand(8);
        for (int i = 0; i < 300; ++i) {
            std::unique_ptr<MExpQuestion> q(generator->generateQuestion());
            QVERIFY(q);
            QString text = generator->numberText().toQString();
            QVERIFY(text.at(0) != QLatin1Char('0'));
            // The point goes first, or it would be counted as a digit that is not 0.
            // "4000300200.05" becomes twelve digits, then eleven without the last, and the loop
            // counts the ten after the first.
            text.remove(QLatin1Char('.'));
            text.chop(1);   // the last digit is never 0
            for (int k = 1; k < text.size(); ++k) {
                zeros += text.at(k) == QLatin1Char('0') ? 1 : 0;
                ++digits;
            }
        }
        // Integer division drops the fraction, so a share of 45.8 is compared as 45.
        const int percent = 100 * zeros / digits;
        QVERIFY2(percent >= lowPercent && percent <= highPercent, qPrintable(QString::number(percent)));
    }

    // Every question has 700 twips after it, and so has the set.
    void spaceAfterEveryQuestion()
    {
        auto generator = wordsGenerator(2, 0, 0);
        QCOMPARE(generator->spaceTrailing(), 700);
        fillSet(*generator, 6, 3);
        QCOMPARE(generator->questionCount(), 6);
        for (int i = 0; i < generator->questionCount(); ++i)
            QCOMPARE(generator->questionAt(i)->spaceAfter(), 700);
        // Asked again after the filling, because making questions must leave the set's own spacing
        // as it was.
        QCOMPARE(generator->spaceTrailing(), 700);
    }

    void texts_data()
    {
        QTest::addColumn<int>("reading");
        QTest::addColumn<QString>("prompt");
        QTest::addColumn<QString>("directions");
        QTest::addColumn<QString>("description");
        QTest::newRow("writing") << 0 << "Write with word: " << "Write each numeral in words."
                                 << "Writing Numerals in Word Form";
        QTest::newRow("reading") << 1 << "Write as a numeral: " << "Write each as a numeral."
                                 << "Changing A Number From Words To Symbols";
    }
    // Words lie in lines at most three inches wide; numerals are plain text.
    void texts()
    {
        QFETCH(int, reading);
        QFETCH(QString, prompt);
        QFETCH(QString, directions);
        QFETCH(QString, description);
        auto generator = wordsGenerator(0, 0, reading);
        threadSrand(2);
        std::unique_ptr<MExpQuestion> q(generator->generateQuestion());
        QVERIFY(q);
        QCOMPARE(q->labelText().toQString(), prompt);
        QCOMPARE(generator->directions().toQString(), directions);
        QCOMPARE(generator->description().toQString(), description);
        // The two readings swap the places of words and numeral, so both objects are picked by the
        // reading and the checks below hold for either row.
        const MMathObject* words = reading ? q->questionMath().at(0) : q->choice(q->correctChoice())->at(0);
        const MMathObject* numeral = reading ? q->choice(q->correctChoice())->at(0) : q->questionMath().at(0);
        QVERIFY(words->verticalList());
        // The highest place is trillions, so the number has at least 13 digits and its words are
        // too long for a single line of that width.
        QVERIFY(words->verticalList()->lineCount() >= 2);
        QVERIFY(numeral->text());
        MPaintContext ctx;
        // Measuring is not a const operation, while the question hands out its objects as const;
        // hence the cast.
        const int width = const_cast<MMathObject*>(words)->measure(&ctx).width();
        // There are 1440 twips in an inch, so three inches are 4320.
        QVERIFY2(width <= 4320, qPrintable(QString::number(width)));
    }

    // The scale words move down a step or go, only for whole numbers written in words.
    void scaleWordDistractors()
    {
        WrongNumberProbe probe;
        // The right words are "three million, two hundred thousand, five". Moving each scale a
        // step down turns million into thousand and drops thousand, which gives the first text
        // looked for; dropping both gives the second. The 400 seeds give each kind of wrong answer
        // many chances to appear.
        const QSet<QString> words = probe.wrongNumbers("3200005", 0, 400);
        QVERIFY(words.contains(QStringLiteral("three thousand, two hundred, five")));
        QVERIFY(words.contains(QStringLiteral("three, two hundred, five")));
        // Decimals and numerals: every wrong answer is an ordinary reading of some digits.
        for (const QString& w : probe.wrongNumbers("3200005.25", 0, 400)) {
            const QString digits = digitsFromWords(w);
            // Going to digits and back must give the same words. "three, two hundred, five" could
            // not pass, as no number is read that way, so a scale word distractor would show up
            // here.
            QVERIFY2(!digits.isEmpty() && numberWords(digits) == w, qPrintable(w));
        }
        for (const QString& w : probe.wrongNumbers("3200005", 1, 400))
            QVERIFY2(QRegularExpression(QStringLiteral("^[0-9,]+$")).match(w).hasMatch(), qPrintable(w));
    }

    void clampedStoredPlaces_data()
    {
        QTest::addColumn<int>("storedHigh");
        QTest::addColumn<int>("storedLow");
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("low");
        // Tenths with ones would leave no digits, so the lowest place moves to 2, the hundredths.
        // Tenths with tenths is possible and stays as it is.
        QTest::newRow("tenths with ones") << 5 << 0 << 5 << 2;
        QTest::newRow("tenths with tenths stays") << 5 << 1 << 5 << 1;
        // Two corrections follow one another here: 9 comes down to 5, and only then does the
        // lowest place 0 clash with it and become 2.
        QTest::newRow("highest beyond tenths") << 9 << 0 << 5 << 2;
        QTest::newRow("negative places") << -3 << -1 << 0 << 0;
        QTest::newRow("lowest beyond billionths") << 2 << 40 << 2 << 9;
    }
    // A stored set with places the dialog never gives loads with places it does, and generates.
    void clampedStoredPlaces()
    {
        QFETCH(int, storedHigh);
        QFETCH(int, storedLow);
        QFETCH(int, high);
        QFETCH(int, low);
        MWritingWholeNumbersGenerator source;
        QByteArray bytes = objectBytes(&source);
        const int end = int(bytes.size());
        // The two places are written over in the stored bytes, counted back from the end: 20 bytes
        // for the highest and 16 for the lowest, four bytes each. Anything newly stored behind
        // them would shift both offsets.
        topickit::putInt32(bytes, end - 20, storedHigh);
        topickit::putInt32(bytes, end - 16, storedLow);
        std::unique_ptr<CObject> object(loadedObject(bytes));
        // The static cast relies on the bytes having come from an object of this same class; the
        // smart pointer above keeps ownership.
        auto* loaded = static_cast<MWritingWholeNumbersGenerator*>(object.get());
        QCOMPARE(loaded->highPlace, high);
        QCOMPARE(loaded->lowPlace, low);
        // The dialog's copy must have the corrected place too, since that is what the question
        // below is made from.
        QCOMPARE(loaded->dialog()->lowPlace, low);
        threadSrand(5);
        std::unique_ptr<MExpQuestion> q(loaded->generateQuestion());
        QVERIFY(q);
    }

    // Places that give no digits at all, set straight into the dialog's copy: no question and one
    // warning, instead of looking for wrong answers for ever.
    void noDigitsGiveNoQuestion()
    {
        auto generator = wordsGenerator(2, 0, 0);
        generator->dialog()->highPlace = 5;
        generator->dialog()->lowPlace = 0;
        for (int reading = 0; reading <= 1; ++reading) {
            generator->dialog()->reading = reading;
            // A new log for each reading, so that the one warning expected is counted separately
            // for both.
            ScopedLog log;
            threadSrand(9);
            QVERIFY(!generator->generateQuestion());
            QCOMPARE(log.messages("(W) ").filter(QStringLiteral("cannot make a question")).size(), 1);
        }
    }

    void placeCombos_data()
    {
        QTest::addColumn<int>("high");
        QTest::addColumn<int>("low");
        QTest::addColumn<QString>("combo");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("expectedHigh");
        QTest::addColumn<int>("expectedLow");
        QTest::newRow("tenths highest moves ones") << 2 << 0 << "IDC_HIGH" << 5 << 5 << 2;
        // Choosing tenths as the highest place moves a lowest place of tenths on to hundredths,
        // although the pair is possible. It can still be reached by choosing the lowest place
        // afterwards, as the row with IDC_LOW and index 1 shows; thousandths are left alone.
        QTest::newRow("tenths highest moves tenths") << 2 << 1 << "IDC_HIGH" << 5 << 5 << 2;
        QTest::newRow("tenths highest keeps thousandths") << 2 << 3 << "IDC_HIGH" << 5 << 5 << 3;
        // Here the highest place gives way: ones as the lowest need whole digits, so tenths go
        // back to 4, the hundreds.
        QTest::newRow("ones lowest moves tenths highest") << 5 << 3 << "IDC_LOW" << 0 << 4 << 0;
        QTest::newRow("tenths lowest after tenths highest stays") << 5 << 2 << "IDC_LOW" << 1 << 5 << 1;
        QTest::newRow("ones lowest with millions") << 2 << 3 << "IDC_LOW" << 0 << 2 << 0;
    }
    // The combo boxes keep each other possible, and a change regenerates the preview once.
    void placeCombos()
    {
        QFETCH(int, high);
        QFETCH(int, low);
        QFETCH(QString, combo);
        QFETCH(int, index);
        QFETCH(int, expectedHigh);
        QFETCH(int, expectedLow);
        MWritingWholeNumbersGenerator generator;
        MWritingWholeNumbersOptions* dialog = generator.dialog();
        dialog->highPlace = high;
        dialog->lowPlace = low;
        // Puts the row's places into the combo boxes before the watch begins. Each row then
        // chooses an index other than the one shown, which it must, because a combo box reports no
        // change when its index stays the same.
        dialog->transferData(false);
        PreviewWatch preview(dialog);
        const QByteArray name = combo.toLatin1();
        child<QComboBox>(dialog, name.constData())->setCurrentIndex(index);
        QCOMPARE(dialog->highPlace, expectedHigh);
        QCOMPARE(dialog->lowPlace, expectedLow);
        // The fields and the boxes are checked separately: a correction that reached only one of
        // them would leave the dialog showing other places than it uses.
        QCOMPARE(child<QComboBox>(dialog, "IDC_HIGH")->currentIndex(), expectedHigh);
        QCOMPARE(child<QComboBox>(dialog, "IDC_LOW")->currentIndex(), expectedLow);
        // The examples are made anew, on a copy of the set, every slot filled.
        QVERIFY(preview.refreshed());
        // Counts the slots that hold a question, over the whole array, so an empty slot below the
        // example count makes the two numbers differ.
        int shown = 0;
        for (int i = 0; i < MQueryOptions::MaxExamples; ++i)
            shown += dialog->example(i) ? 1 : 0;
        QCOMPARE(shown, dialog->exampleCount());
        // Only the row that ends at tenths with tenths gets here. Its numbers run from 0.1 to 0.9,
        // few enough to state the exact form of both numeral and words.
        if (expectedHigh == 5 && expectedLow == 1) {
            for (int i = 0; i < dialog->exampleCount(); ++i) {
                const MExpQuestion* q = dialog->example(i);
                const QString numeral = listText(&q->questionMath());
                QVERIFY2(QRegularExpression(QStringLiteral("^0\\.[1-9]$")).match(numeral).hasMatch(), qPrintable(numeral));
                QCOMPARE(listText(q->choice(q->correctChoice())), numberWords(numeral));
                // "one tenth" for 0.1.
                QVERIFY(numberWords(numeral).endsWith(numeral == QLatin1String("0.1") ? QLatin1String(" tenth")
                                                                                      : QLatin1String(" tenths")));
            }
        }
    }

    // The dialog's own starting values and controls; the set's settings replace them.
    void dialogStartsWithItsOwnValues()
    {
        MWritingWholeNumbersGenerator generator;
        MWritingWholeNumbersOptions* dialog = generator.dialog();
        QCOMPARE(dialog->complexity, 5);
        QCOMPARE(dialog->highPlace, 0);
        QCOMPARE(dialog->useCommas, 0);
        auto* high = child<QComboBox>(dialog, "IDC_HIGH");
        auto* low = child<QComboBox>(dialog, "IDC_LOW");
        // The entries match the limits for stored places: 0 to 5 for the highest and 0 to 9 for
        // the lowest.
        QCOMPARE(high->count(), 6);
        QCOMPARE(high->itemText(5), QStringLiteral("Tenths"));
        QCOMPARE(low->count(), 10);
        QCOMPARE(low->itemText(9), QStringLiteral("Billionths"));
        QCOMPARE(child<QSlider>(dialog, "numRange")->maximum(), 10);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Reading & Writing Numbers"));
        // Two steps in this order: the set's settings go into the dialog's fields, then
        // transferData(false) shows them in the controls. The highest place thereby changes from
        // the dialog's own 0 to the set's 2, and the commas from off to on.
        generator.settingsToDialog();
        dialog->transferData(false);
        QCOMPARE(high->currentIndex(), 2);
        QVERIFY(child<QCheckBox>(dialog, "IDC_COMMAS")->isChecked());
    }
};

// The class is defined in a source file and uses Q_OBJECT, so the generated moc code has to be
// included after it.
VELTO_TEST_CLASS(TstWritingNumbers)
#include "tst_writingnumbers.moc"
