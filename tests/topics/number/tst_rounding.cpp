// Rounding and naming places: the digit-text routines, how numbers are shaped for each place,
// the distractors, and the options dialog.

#include "mexpquestion.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mroundinggenerator.h"
#include "placevaluechecks.h"
#include "randomfunctions.h"
#include "topictestkit.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include <memory>

namespace tstrounding {

using namespace placevaluecheck;

// Sets the question being made by hand and asks for its distractors.
class RoundingDistractorProbe : public MRoundingGenerator
{
public:
    // The distractors of numberText marked at position (exponent) with that answer, as shown.
    QStringList distractors(const char* numberText, int position, int exponent, const char* answer, bool naming)
    {
        // The distractor methods read these fields, so together they must describe one number: for
        // 47 rounded to tens the position is 0, the exponent 1 and the answer 50.
        m_numberText = numberText;
        // Position counts characters in the text, including the point, while the exponent is the
        // power of ten. The tenths digit of 9.96 has position 2 and exponent -1.
        m_placeIndex = position;
        m_placeExponent = exponent;
        m_answerText = answer;
        // One probe is asked hundreds of times, so the attempts are restarted for each request and
        // do not add up over the seeds.
        m_attempts.restart();
        MExpQuestion q;
        // The answer has to be in slot 0 before the distractors are made. They are then read from
        // slots 1 to 4.
        q.setChoice(0, MMathObject(answer), 1);
        const bool filled = naming ? addNamingDistractors(&q) : addRoundingDistractors(&q);
        QStringList out;
        // When the generator reports that it could not fill the choices, the list stays empty and
        // the callers' test for four entries fails.
        for (int i = 1; filled && i <= 4; ++i)
            out << listText(q.choice(i));
        return out;
    }
};

// Both ends are included and all places outside are switched off. A last index below the first, as
// in (0, -1), clears the whole table.
void setPlaces(MRoundingSettings& s, int first, int last)
{
    for (int i = 0; i < MRoundingSettings::PlaceCount; ++i)
        s.usePlace[i] = i >= first && i <= last ? 1 : 0;
}

// Whole and decimal digit counts by place index (0 billions ... 15 millionths) as shaped for one
// kind of enabled places: {whole low, whole high, decimals low, decimals high}; whole low 0 where
// the kind has no such place.
struct DigitSpan
{
    // Both bounds are included, and shapedLengths requires them to be reached, so a span that is
    // too wide fails just as one that is too narrow does.
    int wholeLow, wholeHigh, decimalLow, decimalHigh;
};

// The lowest whole count is 10 minus the index, just enough digits to contain the place:
// thousands, index 6, needs at least 4.
const DigitSpan onlyWholeSpans[10] = {{10, 10, 0, 0}, {9, 10, 0, 0}, {8, 10, 0, 0}, {7, 9, 0, 0}, {6, 9, 0, 0},
                                      {5, 9, 0, 0},   {4, 8, 0, 0},  {3, 8, 0, 0},  {2, 8, 0, 0}, {1, 7, 0, 0}};
// Indexed by place minus 10. The lowest decimal count is one more than the place needs, so a digit
// always follows the marked one: tenths have at least 2 decimals, millionths 7.
const DigitSpan onlyDecimalSpans[6] = {{1, 1, 2, 4}, {1, 1, 3, 5}, {1, 1, 4, 6}, {1, 1, 5, 6}, {1, 1, 6, 7}, {1, 1, 7, 7}};
// The lower bounds for whole digits are the same as with whole places alone. From ten thousands,
// index 5, downwards a number may also carry decimals, and decimal places may have two whole
// digits instead of one.
const DigitSpan bothKindsSpans[16] = {{10, 10, 0, 0}, {9, 10, 0, 0}, {8, 9, 0, 0}, {7, 9, 0, 0}, {6, 8, 0, 0},
                                      {5, 8, 0, 1},   {4, 7, 0, 1},  {3, 7, 0, 2}, {2, 6, 0, 3}, {1, 6, 0, 3},
                                      {1, 2, 2, 4},   {1, 2, 3, 5},  {1, 2, 4, 6}, {1, 2, 5, 6}, {1, 2, 6, 7},
                                      {1, 2, 7, 7}};

} // namespace tstrounding

using namespace tstrounding;

// The slots go from the plain text routines to whole questions and then to the form. Random parts
// are seeded with threadSrand first, so a failure can be repeated.
class TstRounding : public QObject
{
    Q_OBJECT

private slots:
    // The position is a character index with the point counted: in 9.96, position 2 is the 9 of
    // the tenths. The 6 after it rounds up, and the carry runs through both nines to give 10.0.
    void roundDigitText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("commas");
        QTest::addColumn<QString>("expected");
        QTest::newRow("9.96 to tenths") << "9.96" << 2 << true << "10.0";
        QTest::newRow("0.96 to tenths") << "0.96" << 2 << true << "1.0";
        // There is no spare zero in front to take the carry, so the result has to grow by a digit,
        // from three whole digits to four.
        QTest::newRow("999.7 to ones") << "999.7" << 2 << true << "1,000";
        QTest::newRow("999.7 to ones without commas") << "999.7" << 2 << false << "1000";
        QTest::newRow("0.0349 to hundredths") << "0.0349" << 3 << true << "0.03";
        QTest::newRow("0.04 to tenths keeps its zero") << "0.04" << 2 << true << "0.0";
        QTest::newRow("47 to tens") << "47" << 0 << true << "50";
        // Nothing stands after the marked digit, so the routine must leave the number as it is and
        // not read past the end.
        QTest::newRow("47 to ones has no digit after it") << "47" << 1 << true << "47";
        QTest::newRow("a following 5 rounds up") << "0.2500" << 2 << true << "0.3";
        // Only the digit directly after the place decides. Rounding from the right, one digit
        // after another, would turn 12.4999 into 13.
        QTest::newRow("4 followed by 9s rounds down") << "12.4999" << 1 << true << "12";
        // Position 3 is the 2, since two leading zeros are counted. The 3 after it rounds down and
        // becomes 0, and the decimals go together with their point.
        QTest::newRow("tens of a decimal drop the point") << "00123.45" << 3 << true << "120";
        // Position 5 is the 9 after the point. The carry passes three nines and ends in the zero
        // before them, and the zero left in front disappears in the grouping.
        QTest::newRow("a carry stops at a zero") << "0099.96" << 5 << true << "100.0";
    }
    // roundDigitText, then the grouping the topics show (leading zeros go, commas come in).
    void roundDigitText()
    {
        QFETCH(QString, text);
        QFETCH(int, position);
        QFETCH(bool, commas);
        QFETCH(QString, expected);
        // A copy is needed because grouping moves the caret it is given. Where it ends up is
        // tested in grouping and not here.
        int caret = position;
        // The leading colons are required: inside this slot the plain name would mean the slot
        // itself, which hides the free function.
        const CString rounded = ::roundDigitText(CString(text), position, 1);
        QCOMPARE(groupPlaceValueDigits(rounded, caret, commas, false).toQString(), expected);
    }

    void grouping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caret");
        QTest::addColumn<bool>("commas");
        QTest::addColumn<bool>("spaces");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("expectedCaret");
        // Index 14 is the final 5. Two commas and two spaces come in before it, so the caret ends
        // at 18. Decimals are split as two digits first and then threes.
        QTest::newRow("both separators") << "1234567.8912345" << 14 << true << true << "1,234,567.89 123 45" << 18;
        QTest::newRow("three decimals") << "0.125" << 4 << false << true << "0.12 5" << 5;
        QTest::newRow("two decimals get no space") << "0.12" << 3 << false << true << "0.12" << 3;
        // Three leading zeros go, and the caret moves from 3 to 0, still on the 1.
        QTest::newRow("leading zeros and commas") << "0001234.5" << 3 << true << false << "1,234.5" << 0;
        // Index 6 is the 4. Removing three zeros takes it to 3, and the comma after the 1 brings
        // it to 4.
        QTest::newRow("caret on a digit after a comma") << "0001234.5" << 6 << true << false << "1,234.5" << 4;
    }
    // The caret stays on its digit while leading zeros go and separators come in.
    void grouping()
    {
        QFETCH(QString, text);
        QFETCH(int, caret);
        QFETCH(bool, commas);
        QFETCH(bool, spaces);
        QFETCH(QString, expected);
        QFETCH(int, expectedCaret);
        const CString source(text);
        // Read before the call, because caret is changed by it and the old index would be lost.
        const QChar marked = text.at(caret);
        const QString result = groupPlaceValueDigits(source, caret, commas, spaces).toQString();
        QCOMPARE(result, expected);
        QCOMPARE(caret, expectedCaret);
        // Checks the rule itself apart from the table: whatever was removed or inserted, the caret
        // must point at the same character as before.
        QCOMPARE(result.at(caret), marked);
    }

    void randomDigitTexts()
    {
        threadSrand(7);
        for (int i = 0; i < 300; ++i) {
            // Three whole and two decimal digits make six characters with the point at index 3.
            // Neither the first nor the last digit may be zero, or the number would be shorter in
            // value than it looks.
            const QString a = randomDigitsText(3, 2, 0).toQString();
            QVERIFY2(a.size() == 6 && a.at(3) == QLatin1Char('.') && a.at(0) != QLatin1Char('0')
                         && a.at(5) != QLatin1Char('0'),
                     qPrintable(a));
            // With no whole digits asked for, a zero is still put before the point, so three
            // decimals make five characters.
            const QString b = randomDigitsText(0, 3, 0).toQString();
            QVERIFY2(b.size() == 5 && b.startsWith(QLatin1String("0.")) && b.at(4) != QLatin1Char('0'), qPrintable(b));
        }
        // Asking for no digits on either side gives an empty text, not a zero or a lone point.
        QCOMPARE(randomDigitsText(0, 0, 0).toQString(), QString());
        QCOMPARE(randomDigitsText(4, 0, 1).length(), 4);
    }

    void underlinedDigit()
    {
        // Index 2 counts the comma, so it is the 2 of 1,234.5. The text is cut into what comes
        // before the digit, the digit itself and what comes after.
        const MMathList list = underlinedDigitList(CString("1,234.5"), 2);
        QCOMPARE(list.count(), 3);
        QCOMPARE(itemText(list.at(0)), QStringLiteral("1,"));
        const MFancyText* digit = list.at(1)->fancyText();
        // fancyText may be null for an item of another type, so it is tested before the style is
        // read through it.
        QVERIFY(digit);
        QCOMPARE(digit->text().toQString(), QStringLiteral("2"));
        QCOMPARE(digit->style(), 4);
        QCOMPARE(digit->size(), 12);
        QCOMPARE(digit->family().toQString(), QStringLiteral("Times New Roman"));
        QCOMPARE(digit->colour(), 0);
        QCOMPARE(itemText(list.at(2)), QStringLiteral("34.5"));
        // A lone digit has nothing on either side, and no empty items may be added for the missing
        // parts.
        QCOMPARE(underlinedDigitList(CString("7"), 0).count(), 1);
    }

    // Kind 0 enables whole places, 1 decimal places and 2 both. Crossed with naming and rounding
    // that makes six rows.
    void shapedLengths_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("complexity");
        for (int complexity = 0; complexity <= 1; ++complexity) {
            const char* what = complexity ? "rounding" : "naming";
            QTest::addRow("only whole places, %s", what) << 0 << complexity;
            QTest::addRow("only decimal places, %s", what) << 1 << complexity;
            QTest::addRow("both kinds, %s", what) << 2 << complexity;
        }
    }
    // Every place of the kind, seeded: the digit counts before leading zeros go lie in the span of
    // the place and reach both ends of it; rounding to ones adds decimals.
    void shapedLengths()
    {
        QFETCH(int, kind);
        QFETCH(int, complexity);
        MRoundingGenerator generator;
        // The dialog's settings are changed and not the set's own, because generateQuestion works
        // from what the dialog holds.
        MRoundingSettings& s = *generator.dialog();
        // Kind 1 starts at index 10, tenths, and kind 0 ends at index 9, ones. Kind 2 takes the
        // full range.
        setPlaces(s, kind == 1 ? 10 : 0, kind == 0 ? 9 : 15);
        s.complexity = complexity;
        QHash<int, QSet<int>> wholeSeen;
        QHash<int, QSet<int>> decimalSeen;
        // Gives the six rows separate seeds from 100 to 107, for example 100 + 6 + 1 = 107 for
        // rounding with both kinds.
        threadSrand(100 + 3 * kind + complexity);
        for (int i = 0; i < 2500; ++i) {
            std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
            QVERIFY(q);
            // Taken from the generator and not from the question, since the shown text has lost
            // its leading zeros and the digit counts would come out too low.
            const QString text = generator.numberText().toQString();
            const int exponent = q->identityConstant(1);
            // Exponents fall as indices rise, with ones at index 9: thousands, exponent 3, are at
            // index 6 and tenths, exponent -1, at index 10.
            const int index = 9 - exponent;
            const int point = int(text.indexOf(QLatin1Char('.')));
            // Without a point the whole text counts as whole digits. With one, the point itself is
            // counted on neither side.
            const int whole = point < 0 ? int(text.size()) : point;
            const int decimals = point < 0 ? 0 : int(text.size()) - point - 1;
            DigitSpan span = kind == 0 ? onlyWholeSpans[index] : kind == 1 ? onlyDecimalSpans[index - 10] : bothKindsSpans[index];
            // Rounding to ones is the exception to the tables, as it needs at least one decimal to
            // round by. With whole places alone that is exactly one, with both kinds one to three.
            if (complexity == 1 && exponent == 0)
                span = kind == 0 ? DigitSpan{1, 7, 1, 1} : DigitSpan{1, 6, 1, 3};
            QVERIFY2(whole >= span.wholeLow && whole <= span.wholeHigh && decimals >= span.decimalLow
                         && decimals <= span.decimalHigh,
                     qPrintable(QStringLiteral("place %1: %2").arg(index).arg(text)));
            wholeSeen[index].insert(whole);
            decimalSeen[index].insert(decimals);
        }
        // The second pass checks that the ends of the spans were reached. 2500 questions over at
        // most sixteen places average more than 150 a place, enough for the rarer lengths to turn
        // up.
        for (int index = kind == 1 ? 10 : 0; index <= (kind == 0 ? 9 : 15); ++index) {
            DigitSpan span = kind == 0 ? onlyWholeSpans[index] : kind == 1 ? onlyDecimalSpans[index - 10] : bothKindsSpans[index];
            if (complexity == 1 && index == 9)
                span = kind == 0 ? DigitSpan{1, 7, 1, 1} : DigitSpan{1, 6, 1, 3};
            const QString where = QStringLiteral("place %1").arg(index);
            // A place that was never drawn has an empty set here, so the test also fails when an
            // enabled place does not occur at all.
            QVERIFY2(wholeSeen[index].contains(span.wholeLow) && wholeSeen[index].contains(span.wholeHigh), qPrintable(where));
            QVERIFY2(decimalSeen[index].contains(span.decimalLow) && decimalSeen[index].contains(span.decimalHigh),
                     qPrintable(where));
        }
    }

    void thousandsPlaceNeverLeadsWithZeros_data()
    {
        QTest::addColumn<int>("complexity");
        QTest::newRow("naming") << 0;
        QTest::newRow("rounding") << 1;
    }
    // Only thousands marked: the number has digits before the place that are not all zero, and the
    // underline is on the thousands digit after leading zeros went and commas came in.
    void thousandsPlaceNeverLeadsWithZeros()
    {
        QFETCH(int, complexity);
        MRoundingGenerator generator;
        MRoundingSettings& s = *generator.dialog();
        // Index 6 is thousands, so the marked digit must be read back with exponent 3. No other
        // place is enabled that could be drawn instead.
        setPlaces(s, 6, 6);
        s.complexity = complexity;
        s.useCommas = 1;
        threadSrand(33 + complexity);
        for (int i = 0; i < 800; ++i) {
            std::unique_ptr<MExpQuestion> q(generator.generateQuestion());
            QVERIFY(q);
            const MarkedNumber m = readMarkedNumber(*q);
            QVERIFY2(m.ok && m.exponent == 3, qPrintable(m.shown));
            QVERIFY2(!m.digits.startsWith(QLatin1Char('0')), qPrintable(m.shown));
            // Only the part before the point is counted. With thousands marked it needs four
            // digits, or the underlined digit would be one of the zeros that were removed.
            QVERIFY2(m.digits.section(QLatin1Char('.'), 0, 0).size() >= 4, qPrintable(m.shown));
        }
    }

    // An empty allowed list means that any distractor will do as long as it is not refused and
    // differs in value from the answer.
    void roundingDistractors_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("exponent");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("allowed");
        QTest::addColumn<QStringList>("refused");
        // The wrong answers are the neighbouring tens, 40 and 60, and the number itself with its
        // neighbours, 46 to 48. All five must turn up over the seeds.
        QTest::newRow("47 to tens") << "47" << 0 << 1 << "50" << QStringList{"40", "60", "46", "47", "48"} << QStringList{"50"};
        // The answer is zero, which can be written with any number of decimals. These spellings
        // are refused because a student choosing one of them would be right.
        QTest::newRow("0.04 to tenths") << "0.04" << 2 << -1 << "0.0" << QStringList() << QStringList{"0", "0.0", "0.00"};
        QTest::newRow("9.96 to tenths") << "9.96" << 2 << -1 << "10.0" << QStringList() << QStringList{"10", "10.0", "10.00"};
    }
    // Over many seeds: every distractor is one of the allowed (when listed) and never one that
    // equals the answer once trailing zeros are left out.
    void roundingDistractors()
    {
        QFETCH(QString, number);
        QFETCH(int, position);
        QFETCH(int, exponent);
        QFETCH(QString, answer);
        QFETCH(QStringList, allowed);
        QFETCH(QStringList, refused);
        RoundingDistractorProbe probe;
        probe.settingsToDialog();
        QSet<QString> seen;
        const QByteArray text = number.toLatin1();
        const QByteArray key = answer.toLatin1();
        for (unsigned seed = 1; seed <= 200; ++seed) {
            // Seeding inside the loop makes a failing seed repeatable by itself, without running
            // those before it.
            threadSrand(seed);
            const QStringList got = probe.distractors(text.constData(), position, exponent, key.constData(), false);
            // Four entries also show that the probe was told the choices could be filled, since it
            // returns an empty list otherwise.
            QCOMPARE(got.size(), 4);
            for (const QString& d : got) {
                QVERIFY2(!refused.contains(d), qPrintable(d));
                // Commas are removed first so that only values are compared. This catches
                // spellings of the answer that the refused list does not mention.
                QVERIFY2(canonicalNumber(QString(d).remove(QLatin1Char(','))) != canonicalNumber(answer), qPrintable(d));
                seen.insert(d);
            }
        }
        // Set equality works both ways: nothing outside the list was offered, and nothing on it is
        // missing after 200 seeds.
        if (!allowed.isEmpty())
            QCOMPARE(seen, QSet<QString>(allowed.begin(), allowed.end()));
    }

    // Negating 7, 8 or 9 names places beyond the sixteen: ten-millionths, hundred-millionths,
    // billionths.
    void namingDistractorsReachBeyondTheTable()
    {
        RoundingDistractorProbe probe;
        probe.settingsToDialog();
        for (int exponent = 7; exponent <= 9; ++exponent) {
            QSet<QString> seen;
            for (unsigned seed = 1; seed <= 100; ++seed) {
                threadSrand(seed);
                // The number has ten digits, so the position is 9 minus the exponent: exponent 7
                // marks index 2, the ten millions digit 3.
                const QStringList got = probe.distractors("1234567890", 9 - exponent, exponent,
                                                          qPrintable(placeNameOf(exponent)), true);
                QCOMPARE(got.size(), 4);
                for (const QString& d : got) {
                    // A result of 99 means that the text is no known place name, so the names
                    // beyond the table must be real ones too, and none may be the answer.
                    QVERIFY2(exponentOfName(d) != 99 && d != placeNameOf(exponent), qPrintable(d));
                    seen.insert(d);
                }
            }
            // The opposite place is the typical mistake, such as ten-millionths for ten millions.
            // It need not occur in each question, but must occur within the 100 seeds.
            QVERIFY2(seen.contains(placeNameOf(-exponent)), qPrintable(placeNameOf(-exponent)));
        }
    }

    // Naming asks the same for a whole-number place; every question rewrites the set's texts.
    void textsFollowTheComplexity()
    {
        // Made through the class record, because the naming topic is a rounding generator with
        // other starting settings. The cast pointer only borrows the object, which stays owned by
        // the unique_ptr.
        std::unique_ptr<CObject> object(MNamingPlacesGenerator::classRecord()->createObject());
        auto* generator = static_cast<MRoundingGenerator*>(object.get());
        generator->settingsToDialog();
        // With index 0 as the only place, the key can be nothing but billions, whatever number is
        // drawn.
        setPlaces(*generator->dialog(), 0, 0);
        threadSrand(4);
        std::unique_ptr<MExpQuestion> q(generator->generateQuestion());
        QVERIFY(q);
        QCOMPARE(q->labelText().toQString(), QStringLiteral("Name the decimal place: "));
        QCOMPARE(listText(q->choice(q->correctChoice())), QStringLiteral("billions"));
        QCOMPARE(generator->directions().toQString(), QStringLiteral("Write the name of each decimal place indicated."));
        QCOMPARE(generator->description().toQString(), QStringLiteral("Naming Decimal Places"));
        // Only the dialog changes between the two questions. The prompt, directions and
        // description must follow with the next question, with no separate call to refresh them.
        generator->dialog()->complexity = 1;
        generator->dialog()->indicateBy = 0;
        q.reset(generator->generateQuestion());
        QCOMPARE(q->labelText().toQString(), QStringLiteral("Round: "));
        // With indicateBy at 0 no digit is underlined, and the place is given in words as the
        // third item.
        QCOMPARE(q->questionMath().count(), 3);
        QCOMPARE(itemText(q->questionMath().at(2)), QStringLiteral("billions"));
        QCOMPARE(generator->directions().toQString(), QStringLiteral("Round each to the place indicated."));
        QCOMPARE(generator->description().toQString(), QStringLiteral("Rounding"));
    }

    // Unchecking the last place checks "Ones" again at once.
    void lastPlaceComesBackAsOnes()
    {
        MRoundingGenerator generator;
        MRoundingOptions* dialog = generator.dialog();
        // Tenths are the only place enabled, so one click is enough to leave the form without any.
        setPlaces(*dialog, 10, 10);
        dialog->transferData(false);
        auto* tenths = child<QCheckBox>(dialog, "IDC_TENTHS");
        tenths->click();
        QVERIFY(!tenths->isChecked());
        // Both the check box and the field behind it are tested, since a repair made in only one
        // of them would be undone or missed at the next transfer.
        QVERIFY(child<QCheckBox>(dialog, "IDC_ONES")->isChecked());
        QCOMPARE(dialog->usePlace[9], 1);
        QCOMPARE(dialog->usePlace[10], 0);
    }

    // Naming greys out the indication and selects the underline; rounding enables both again with
    // the underline kept. A naming set without places keeps the underline when "Ones" comes back.
    void namingForcesTheUnderline()
    {
        MRoundingGenerator generator;
        MRoundingOptions* dialog = generator.dialog();
        // Starts from rounding by name, the one combination in which both the forced underline and
        // the greyed buttons are visible as changes.
        dialog->indicateBy = 0;
        dialog->complexity = 1;
        dialog->transferData(false);
        auto* byName = child<QRadioButton>(dialog, "IDC_BYNAME");
        auto* byUnderline = child<QRadioButton>(dialog, "IDC_BYUNDERLINE");
        QVERIFY(byName->isChecked());

        child<QRadioButton>(dialog, "IDC_NAME")->click();
        // The click must reach the fields as well as the buttons, because questions are made from
        // the fields.
        QCOMPARE(dialog->complexity, 0);
        QCOMPARE(dialog->indicateBy, 1);
        QVERIFY(!byName->isEnabled() && !byUnderline->isEnabled());
        QVERIFY(byUnderline->isChecked() && !byName->isChecked());

        child<QRadioButton>(dialog, "IDC_ROUND")->click();
        QCOMPARE(dialog->complexity, 1);
        QVERIFY(byName->isEnabled() && byUnderline->isEnabled());
        // The earlier choice by name is not remembered: going back to rounding frees the buttons
        // but leaves the underline selected.
        QVERIFY(byUnderline->isChecked());
        QCOMPARE(dialog->indicateBy, 1);

        // A stored naming set by name with no place: any click brings back "Ones" and the underline.
        dialog->complexity = 0;
        dialog->indicateBy = 0;
        setPlaces(*dialog, 0, -1);
        dialog->transferData(false);
        // The commas have nothing to do with places or indication. The click only serves to make
        // the form read its controls and put the settings in order.
        child<QCheckBox>(dialog, "IDC_COMMAS")->click();
        QCOMPARE(dialog->usePlace[9], 1);
        QCOMPARE(dialog->indicateBy, 1);
        QVERIFY(byUnderline->isChecked());
    }

    // Easy previews naming over all places, Medium rounds whole numbers only.
    void presetsShowInThePreview()
    {
        MRoundingGenerator generator;
        generator.settingsToDialog();
        MRoundingOptions* dialog = generator.dialog();
        dialog->transferData(false);
        // Created before the first click, so that the refresh the click sets off is not missed.
        PreviewWatch preview(dialog);
        threadSrand(12);
        child<QPushButton>(dialog, "easy")->click();
        // The preview is renewed after the click, so the examples may be read only once this has
        // reported success. Earlier they could still be those of the old settings.
        QVERIFY(preview.refreshed());
        for (int i = 0; i < MRoundingSettings::PlaceCount; ++i)
            QCOMPARE(dialog->usePlace[i], 1);
        QVERIFY(child<QRadioButton>(dialog, "IDC_NAME")->isChecked());
        for (int i = 0; i < dialog->exampleCount(); ++i) {
            QVERIFY(dialog->example(i));
            QCOMPARE(dialog->example(i)->labelText().toQString(), QStringLiteral("Name the decimal place: "));
        }
        child<QPushButton>(dialog, "medium")->click();
        QVERIFY(preview.refreshed());
        QVERIFY(!child<QCheckBox>(dialog, "IDC_ONES")->isChecked());
        for (int i = 0; i < dialog->exampleCount(); ++i) {
            const MarkedNumber m = readMarkedNumber(*dialog->example(i));
            // Medium leaves out ones, so the exponent is at least 1, and with whole places alone
            // no number may show a point.
            QVERIFY2(m.ok && !m.shown.contains(QLatin1Char('.')) && m.exponent >= 1, qPrintable(m.shown));
            QCOMPARE(dialog->example(i)->labelText().toQString(), QStringLiteral("Round: "));
        }
        // The set's own settings wait for acceptance.
        QCOMPARE(generator.complexity, 1);
    }

    // A new set's dialog starts with spaces on; a set reopened for changes shows its own settings.
    void reopenedSetShowsItsSettings()
    {
        MRoundingGenerator generator;
        // The set and its new dialog disagree at first, with spaces on in the dialog and off in
        // the set. Copying the settings over settles it in favour of the set.
        QCOMPARE(generator.dialog()->useSpaces, 1);
        QCOMPARE(generator.useSpaces, 0);
        generator.settingsToDialog();
        generator.dialog()->transferData(false);
        QVERIFY(!child<QCheckBox>(generator.dialog(), "IDC_SPACES")->isChecked());
        // Changed in the set and not in the dialog, so the values can only reach the reopened form
        // by way of the stored bytes.
        generator.usePlace[2] = 1;
        generator.indicateBy = 0;
        std::unique_ptr<CObject> copy(loadedObject(objectBytes(&generator)));
        auto* reopened = static_cast<MRoundingGenerator*>(copy.get());
        // settingsToDialog is not called for the copy. Loading must already have filled its
        // dialog, or the form would show the starting values with spaces on.
        reopened->dialog()->transferData(false);
        QVERIFY(!child<QCheckBox>(reopened->dialog(), "IDC_SPACES")->isChecked());
        QVERIFY(child<QCheckBox>(reopened->dialog(), "IDC_10MILLIONS")->isChecked());
        QVERIFY(child<QRadioButton>(reopened->dialog(), "IDC_BYNAME")->isChecked());
    }
};

VELTO_TEST_CLASS(TstRounding)
#include "tst_rounding.moc"
