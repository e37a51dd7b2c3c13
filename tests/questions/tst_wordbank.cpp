// Number words, place names and the small text helpers beside them, and the word bank's tables and
// random pickers (seeded, checked against the subset each may return).

#include "expressionbuilders.h"
#include "mexpression.h"
#include "numberwords.h"
#include "randomfunctions.h"
#include "testhelpers.h"
#include "testregistry.h"
#include "wordbank.h"

#include <QHash>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>

namespace {

// Number of seeds for the two tests that need many draws. With 86 names it gives about 35 draws
// per name if they are equally likely, enough for a test to insist that each name turns up.
constexpr int Seeds = 3000;

// Turns the result into a QString, so that QCOMPARE compares it with the expected QString and
// prints both when they differ.
QString q(const CString& text)
{
    return text.toQString();
}

// Sets the Units preference mirror while it lives.
class UnitsPreference
{
public:
    // The old value is read in the initializer list, before the body overwrites the global.
    explicit UnitsPreference(int units) : m_saved(currentUnits.load()) { currentUnits = units; }
    // Runs on an early return too: a failing QCOMPARE or QVERIFY leaves the test function at once,
    // and the next test must still find the old preference.
    ~UnitsPreference() { currentUnits = m_saved; }

private:
    int m_saved;
};

// A slow, independent check for nextPrime. The bound d * d <= n must include equality: for 49 the
// divisor 7 is reached only because 7 * 7 <= 49 holds.
bool isPrimeByTrial(int n)
{
    if (n < 2)
        return false;
    for (int d = 2; d * d <= n; ++d) {
        if (n % d == 0)
            return false;
    }
    return true;
}

} // namespace

// Qt Test runs the private slots, calling a slot with the suffix _data first and then its partner
// once per row. The columns are fetched by name and type, so both must match in the pair. Tests of
// random pickers reseed for each round and collect what was drawn in a set, then compare that set
// with the expected one: a missing value fails as much as a forbidden one. These checks depend on
// the seeds, so a change in how many random numbers a picker consumes can alter them.
class TstWordBank : public QObject
{
    Q_OBJECT

private slots:
    // Digits are read in groups of three, joined by commas in the words. "and" stands only for the
    // decimal point: 105 is "one hundred five", while 3.5 is "three and five tenths".
    void numberToWords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("words");
        QTest::newRow("zero") << "0" << "zero";
        QTest::newRow("zeros only") << "000" << "zero";
        QTest::newRow("empty") << "" << "zero";
        QTest::newRow("leading zeros") << "007" << "seven";
        QTest::newRow("ten") << "10" << "ten";
        QTest::newRow("teen") << "19" << "nineteen";
        QTest::newRow("round tens") << "40" << "forty";
        QTest::newRow("hyphenated") << "25" << "twenty-five";
        QTest::newRow("hundred") << "100" << "one hundred";
        QTest::newRow("hundred and ones") << "105" << "one hundred five";
        QTest::newRow("hundred and teen") << "913" << "nine hundred thirteen";
        QTest::newRow("thousand") << "1000" << "one thousand";
        QTest::newRow("thousand and ones") << "1001" << "one thousand, one";
        // Commas and blanks between digits are skipped, and groups of zeros add nothing: 1,000,005
        // has an empty thousands group and gives "one million, five".
        QTest::newRow("commas") << "1,000,005" << "one million, five";
        QTest::newRow("blanks") << "20 000 050" << "twenty million, fifty";
        QTest::newRow("every group") << "1234567"
                                     << "one million, two hundred thirty-four thousand, five hundred sixty-seven";
        QTest::newRow("million") << "1000000" << "one million";
        QTest::newRow("trillion") << "3,000,000,000,012" << "three trillion, twelve";
        // Sixteen digits put the leading 1 in the sixth group, the last one with a name of its
        // own. The next row has nineteen digits and so reaches the seventh group.
        QTest::newRow("zillion") << "1000000000000000" << "one zillion";
        QTest::newRow("seventh group") << "2000000000000000000" << "two TOO BIG";
        // The number of decimal digits picks the denominator, and their value picks singular or
        // plural: 0.01 has two digits with value 1, hence "one hundredth", while .25 gives
        // "twenty-five hundredths".
        QTest::newRow("one hundredth") << "0.01" << "one hundredth";
        QTest::newRow("one tenth") << "0.1" << "one tenth";
        QTest::newRow("point first") << ".25" << "twenty-five hundredths";
        QTest::newRow("whole and tenths") << "3.5" << "three and five tenths";
        QTest::newRow("whole and one hundredth") << "2.01" << "two and one hundredth";
        QTest::newRow("ten-thousandths") << "0.0003" << "three ten-thousandths";
        QTest::newRow("grouped whole part") << "1,200.75" << "one thousand, two hundred and seventy-five hundredths";
        // A whole part of zero is left out together with its "and", however many zeros it is
        // written with.
        QTest::newRow("leading zero whole part") << "00.5" << "five tenths";
        QTest::newRow("no decimal digits") << "3." << "three";
        // Text that is not a plain unsigned number comes back unchanged. digitsOrWords relies on
        // this for -5.
        QTest::newRow("sign kept as given") << "-5" << "-5";
        QTest::newRow("exponent kept as given") << "1e+06" << "1e+06";
        QTest::newRow("two points kept as given") << "1.2.3" << "1.2.3";
    }

    void numberToWords()
    {
        // The leading :: in the call below is needed: inside the class the plain name finds this
        // slot, which takes no arguments, instead of the function under test. The other tests
        // named after their function do the same.
        QFETCH(QString, text);
        QFETCH(QString, words);
        QCOMPARE(q(::numberToWords(CString(text))), words);
    }

    // The exponent is a power of ten: 4 is ten thousands, -2 is hundredths. Names exist from -14
    // to 14, and beyond that an error text is expected.
    void placeValueName_data()
    {
        QTest::addColumn<int>("exponent");
        QTest::addColumn<int>("plural");
        QTest::addColumn<QString>("name");
        QTest::newRow("ones") << 0 << 1 << "ones";
        QTest::newRow("thousand") << 3 << 0 << "thousand";
        QTest::newRow("ten thousands") << 4 << 1 << "ten thousands";
        QTest::newRow("largest") << 14 << 0 << "hundred trillion";
        QTest::newRow("too large") << 15 << 0 << "Error 644p";
        // The plural flag changes nothing above the range, while below it the error text still
        // ends in "ths" or "th".
        QTest::newRow("too large, plural") << 15 << 1 << "Error 644p";
        QTest::newRow("tenth") << -1 << 0 << "tenth";
        QTest::newRow("hundredths") << -2 << 1 << "hundredths";
        QTest::newRow("thousandths") << -3 << 1 << "thousandths";
        QTest::newRow("ten-thousandth") << -4 << 0 << "ten-thousandth";
        QTest::newRow("hundred-trillionths") << -14 << 1 << "hundred-trillionths";
        QTest::newRow("too small") << -15 << 1 << "Error-644pths";
        // INT_MIN has no positive counterpart in int, so the range has to be decided without
        // relying on its negation.
        QTest::newRow("smallest int") << INT_MIN << 0 << "Error-644pth";
    }

    void placeValueName()
    {
        QFETCH(int, exponent);
        QFETCH(int, plural);
        QFETCH(QString, name);
        QCOMPARE(q(::placeValueName(exponent, plural)), name);
    }

    // The last two digits are decisive before the last one: 101 ends in 01 and takes "st", but 111
    // and 1012 end in 11 and 12 and take "th". Negative numbers follow their magnitude, so -3
    // takes "rd".
    void ordinalSuffix_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("suffix");
        QTest::newRow("1") << 1 << "st";
        QTest::newRow("2") << 2 << "nd";
        QTest::newRow("3") << 3 << "rd";
        QTest::newRow("4") << 4 << "th";
        QTest::newRow("0") << 0 << "th";
        QTest::newRow("11") << 11 << "th";
        QTest::newRow("12") << 12 << "th";
        QTest::newRow("13") << 13 << "th";
        QTest::newRow("22") << 22 << "nd";
        QTest::newRow("19") << 19 << "th";
        QTest::newRow("21") << 21 << "st";
        QTest::newRow("101") << 101 << "st";
        QTest::newRow("111") << 111 << "th";
        QTest::newRow("112") << 112 << "th";
        QTest::newRow("113") << 113 << "th";
        QTest::newRow("1012") << 1012 << "th";
        QTest::newRow("-113") << -113 << "th";
        QTest::newRow("-3") << -3 << "rd";
        QTest::newRow("-12") << -12 << "th";
        // INT_MIN ends in 48, hence "th". Its magnitude does not fit in an int, so taking the
        // absolute value first would overflow.
        QTest::newRow("smallest int") << INT_MIN << "th";
    }

    void ordinalSuffix()
    {
        QFETCH(int, n);
        QFETCH(QString, suffix);
        QCOMPARE(q(::ordinalSuffix(n)), suffix);
    }

    // "a" becomes "an" before a number read with a vowel first, and only there.
    void numberArticles_data()
    {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("expected");
        QTest::newRow("eight") << "A 8 ft tall stump" << "An 8 ft tall stump";
        QTest::newRow("eight point five") << "casts a 8.5 ft shadow" << "casts an 8.5 ft shadow";
        QTest::newRow("eleven, eighteen") << "a 11 m tree and a 18 m tower" << "an 11 m tree and an 18 m tower";
        QTest::newRow("eighty-") << "a 86 ft tower" << "an 86 ft tower";
        QTest::newRow("eight hundred") << "a 850-km flight" << "an 850-km flight";
        // Digits after the leading 8 do not matter, nor does a comma among them, since each
        // reading starts with "eight" or "eighty".
        QTest::newRow("eight thousand") << "a 8000-km flight, a 8,250-mile one" << "an 8000-km flight, an 8,250-mile one";
        QTest::newRow("eleven thousand") << "a 11000-km flight" << "an 11000-km flight";
        QTest::newRow("eighty percent") << "with a 81% chance" << "with an 81% chance";
        QTest::newRow("money") << "a $8 fee" << "an $8 fee";
        // A leading 11 or 18 counts only when it is spoken as a unit, that is when the digits
        // after it fill whole groups of three. 11000 is "eleven thousand" and takes "an"; 118 and
        // 1800 start with "one" and keep "a".
        QTest::newRow("one hundred eighteen") << "a 118 ft tower" << "a 118 ft tower";
        QTest::newRow("one thousand eight hundred") << "a 1800-km flight" << "a 1800-km flight";
        QTest::newRow("zero point eight") << "a 0.8 m stick" << "a 0.8 m stick";
        QTest::newRow("other numbers") << "a 12 ft tree casts a 5 ft shadow" << "a 12 ft tree casts a 5 ft shadow";
        // The "a" must be a word by itself. Here it is the last letter of a name in front of a
        // number.
        QTest::newRow("inside a word") << "Santa 8 and Kumba 11" << "Santa 8 and Kumba 11";
        QTest::newRow("already an") << "an 8 ft pole" << "an 8 ft pole";
        // Articles before words are left alone, even where a vowel follows.
        QTest::newRow("a word") << "a tree and a eagle" << "a tree and a eagle";
    }
    void numberArticles()
    {
        QFETCH(QString, sentence);
        QFETCH(QString, expected);
        QCOMPARE(q(::withNumberArticles(CString(sentence))), expected);
    }

    // Both the three-letter and the full name are accepted in any case. Other text gives 0,
    // including longer or shorter pieces such as "sept" and "Janu".
    void monthNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("month");
        QTest::newRow("short, lower case") << "jan" << 1;
        QTest::newRow("May") << "May" << 5;
        QTest::newRow("long") << "September" << 9;
        QTest::newRow("long, upper case") << "DECEMBER" << 12;
        QTest::newRow("sept") << "sept" << 0;
        QTest::newRow("partial") << "Janu" << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void monthNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, month);
        QCOMPARE(::monthNumber(CString(text)), month);
    }

    // The search includes the position it starts from, and a negative start counts as 0. With
    // nothing found the result is the length of the text, not -1: "ab cd" from 3 gives 5.
    void nextSpaceOrNewline_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("index");
        QTest::newRow("blank") << "ab cd" << 0 << 2;
        QTest::newRow("at from") << "ab cd" << 2 << 2;
        QTest::newRow("none left") << "ab cd" << 3 << 5;
        QTest::newRow("line feed") << "a\nb c" << 0 << 1;
        QTest::newRow("negative from") << " a" << -4 << 0;
        QTest::newRow("empty") << "" << 0 << 0;
    }

    void nextSpaceOrNewline()
    {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, index);
        QCOMPARE(::nextSpaceOrNewline(CString(text), from), index);
    }

    // The result is strictly greater than n, so a prime yields the next one and not itself;
    // anything below 2 yields 2.
    void nextPrime_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("prime");
        QTest::newRow("negative") << -7 << 2;
        QTest::newRow("1") << 1 << 2;
        QTest::newRow("2") << 2 << 3;
        QTest::newRow("3") << 3 << 5;
        QTest::newRow("4") << 4 << 5;
        QTest::newRow("5") << 5 << 7;
        QTest::newRow("7") << 7 << 11;
        QTest::newRow("8") << 8 << 11;
        QTest::newRow("gap after 113") << 113 << 127;
        // INT_MAX is itself prime, so the search has to reach the very last int without stepping
        // past it. From INT_MAX there is no larger prime that fits, and 0 reports that.
        QTest::newRow("largest int prime") << INT_MAX - 1 << INT_MAX;
        QTest::newRow("none above") << INT_MAX << 0;
    }

    void nextPrime()
    {
        QFETCH(int, n);
        QFETCH(int, prime);
        QCOMPARE(::nextPrime(n), prime);
    }

    // p holds the smallest prime not yet passed by n. A skipped prime leaves p above n at the next
    // comparison, and a composite result leaves p below it, so either error fails at the first
    // prime affected.
    void nextPrimeWalksEveryPrime()
    {
        int p = ::nextPrime(0);
        for (int n = 2; n < 5000; ++n) {
            if (isPrimeByTrial(n)) {
                QCOMPARE(p, n);
                p = ::nextPrime(p);
            }
        }
    }

    // The second argument is the chance in percent of getting words: 0 gives digits and 100 gives
    // words, whatever the seed.
    void digitsOrWords()
    {
        threadSrand(1);
        // 3000000000 is above INT_MAX but fits in an unsigned int, so a detour through int would
        // change the value.
        QCOMPARE(q(numberAsDigitsOrWords(3000000000u, 0)), QString("3000000000"));
        QCOMPARE(q(numberAsDigitsOrWords(3000000000u, 100)), QString("three billion"));
        QCOMPARE(q(numberAsDigitsOrWords(21, 100)), QString("twenty-one"));
        // Even at 100 percent a negative number stays in digits, because numberToWords returns
        // text with a sign unchanged.
        QCOMPARE(q(numberAsDigitsOrWords(-5L, 100)), QString("-5"));
        // All seven digits must survive the conversion to text. Rounded to six significant digits
        // the number would turn into exponent form, which numberToWords does not spell out.
        QCOMPARE(q(numberAsDigitsOrWords(1234567L, 100)),
                 QString("one million, two hundred thirty-four thousand, five hundred sixty-seven"));
        {
            // German writes the decimal separator as a comma, which numberToWords takes for a
            // group separator. The text must therefore use a point whatever the locale. The block
            // ends the variable's life before the checks that follow.
            const GermanLocale german;
            QCOMPARE(q(numberAsDigitsOrWords(0.5, 0)), QString("0.5"));
            QCOMPARE(q(numberAsDigitsOrWords(12.25, 100)), QString("twelve and twenty-five hundredths"));
        }
        QCOMPARE(q(valueAsDigitsOrWords(MExpression(2.5), 100)), QString("two and five tenths"));
        QCOMPARE(q(valueAsDigitsOrWords(MExpression(7), 0)), QString("7"));
        // A free variable has no value to write, so the expected result is the error text itself
        // and not an empty string or a number.
        QCOMPARE(q(valueAsDigitsOrWords(testtrees::var('x'), 100)),
                 QString("Can't approximate value [e2]."));

        // At 50 percent both forms have to appear over the 200 seeds, and nothing else may.
        QSet<QString> seen;
        for (int seed = 1; seed <= 200; ++seed) {
            threadSrand(seed);
            seen.insert(q(numberAsDigitsOrWords(8u, 50)));
        }
        QCOMPARE(seen, QSet<QString>({"8", "eight"}));
    }

    // The totals pin the table: 45 of the 86 names use "she", which leaves 41 for "he". Adding a
    // name means changing these numbers and the count in personNamesCarryTheirPronouns.
    void firstNameTable()
    {
        const auto names = ::firstNameTable();
        QCOMPARE(int(names.size()), 86);
        QSet<QString> distinct;
        int she = 0;
        for (const WordBankName& row : names) {
            distinct.insert(QString::fromUtf8(row.name));
            she += row.usesShe ? 1 : 0;
        }
        // Names must be distinct because the next test uses them as hash keys, where a repeated
        // name would overwrite the pronoun of the first.
        QCOMPARE(distinct.size(), 86);
        QCOMPARE(she, 45);
    }

    void personNamesCarryTheirPronouns()
    {
        QHash<QString, bool> usesShe;
        for (const WordBankName& row : ::firstNameTable())
            usesShe.insert(QString::fromUtf8(row.name), row.usesShe);

        QSet<QString> drawn;
        for (int seed = 1; seed <= Seeds; ++seed) {
            threadSrand(seed);
            CString name, subject, possessive;
            randomPersonName(name, subject, possessive);
            // This has to come before the lookup: value() returns false for an unknown name, which
            // would then pass as a "he" name.
            QVERIFY(usesShe.contains(q(name)));
            const bool she = usesShe.value(q(name));
            QCOMPARE(q(subject), QString(she ? "she" : "he"));
            QCOMPARE(q(possessive), QString(she ? "her" : "his"));
            drawn.insert(q(name));

            QVERIFY(randomPersonNameOtherThan(name) != name);
        }
        // Together with the membership check above, 86 distinct draws mean that no row of the
        // table is out of reach.
        QCOMPARE(drawn.size(), 86);
    }

    void relativesAndWeekdays()
    {
        // Pronoun pairs allowed for each relative. Only the cousin may have either pair, and the
        // test later requires that both were drawn.
        const QHash<QString, QSet<QString>> pronouns = {
            {"father", {"he his"}},       {"mother", {"she her"}},     {"cousin", {"he his", "she her"}},
            {"aunt", {"she her"}},        {"uncle", {"he his"}},       {"grandmother", {"she her"}},
            {"grandfather", {"he his"}},
        };
        const QSet<QString> weekdays = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday"};
        QSet<QString> relativesSeen, cousinPronouns, weekdaysSeen;
        for (int seed = 1; seed <= 500; ++seed) {
            threadSrand(seed);
            CString relative, subject, possessive;
            randomRelative(relative, subject, possessive);
            const QString pair = q(subject) + " " + q(possessive);
            // A relative that is not in the table gets an empty set from value(), so it fails here
            // too.
            QVERIFY2(pronouns.value(q(relative)).contains(pair), qPrintable(q(relative) + ": " + pair));
            relativesSeen.insert(q(relative));
            if (relative == "cousin")
                cousinPronouns.insert(pair);
            weekdaysSeen.insert(q(randomWeekday()));
        }
        // Since unknown relatives have already failed, equal sizes mean that each relative in the
        // table was drawn.
        QCOMPARE(relativesSeen.size(), pronouns.size());
        QCOMPARE(cousinPronouns.size(), 2);
        QCOMPARE(weekdaysSeen, weekdays);
    }

    // The preference is 0 for either system, 1 for metric and 2 for imperial. A pair is written as
    // larger unit, smaller unit and factor, so "ft in 12" means 12 inches to the foot. The lists
    // for 0 are the other two joined.
    void unitsFollowThePreference_data()
    {
        QTest::addColumn<int>("units");
        QTest::addColumn<QStringList>("lengthUnits");
        QTest::addColumn<QStringList>("pairs");
        QTest::newRow("either") << 0 << QStringList{"cm", "m", "km", "in", "ft", "yd", "mi"}
                                << QStringList{"ft in 12", "yd ft 3", "cm mm 10", "m cm 100"};
        QTest::newRow("metric") << 1 << QStringList{"cm", "m", "km"} << QStringList{"cm mm 10", "m cm 100"};
        QTest::newRow("imperial") << 2 << QStringList{"in", "ft", "yd", "mi"} << QStringList{"ft in 12", "yd ft 3"};
    }

    void unitsFollowThePreference()
    {
        QFETCH(int, units);
        QFETCH(QStringList, lengthUnits);
        QFETCH(QStringList, pairs);
        // Has to stay alive through the whole loop, as the preference goes back to its old value
        // when this object is destroyed.
        const UnitsPreference preference(units);
        QSet<QString> unitsSeen, pairsSeen;
        for (int seed = 1; seed <= 500; ++seed) {
            threadSrand(seed);
            unitsSeen.insert(q(randomLengthUnit()));
            CString larger, smaller;
            double factor = 0;
            randomUnitPair(larger, smaller, factor);
            // The factor is a double, but the default format drops trailing zeros, so 12.0 reads
            // "12" and matches the expected text.
            pairsSeen.insert(QString("%1 %2 %3").arg(q(larger), q(smaller)).arg(factor));
        }
        // Set equality works both ways: a unit of the wrong system fails, and so does a permitted
        // unit that was not drawn in 500 rounds.
        QCOMPARE(unitsSeen, QSet<QString>(lengthUnits.begin(), lengthUnits.end()));
        QCOMPARE(pairsSeen, QSet<QString>(pairs.begin(), pairs.end()));
    }

    void tableColumnsStayTogether()
    {
        // Rows reached by drawing keep their own columns.
        bool sawJapan = false, sawKiwi = false, sawGrapes = false;
        for (int seed = 1; seed <= 1000; ++seed) {
            threadSrand(seed);
            CString place, currency, plural;
            double rate = 0;
            randomCurrency(place, currency, plural, rate);
            if (place == "Japan") {
                sawJapan = true;
                QCOMPARE(q(currency), QString("Yen"));
                QCOMPARE(q(plural), QString("Yen"));
                QCOMPARE(rate, 117.423);
            }
            QVERIFY(rate > 0);

            // Seeding again keeps the grocery draw independent of how many random numbers the
            // currency draw used.
            threadSrand(seed);
            CString item, items, unit, units;
            double price = 0;
            randomGroceryItem(item, items, unit, units, price);
            if (item == "kiwi fruit") {
                sawKiwi = true;
                // This row has the same text for singular and plural but a different unit name, so
                // columns swapped or shifted would show.
                QCOMPARE(q(items), QString("kiwi fruit"));
                QCOMPARE(q(unit), QString("kiwi"));
                QCOMPARE(price, 0.50);
            }
            if (item == "bunch of seedless red grapes") {
                sawGrapes = true;
                QCOMPARE(q(items), QString("bunches of seedless red grapes"));
                QCOMPARE(q(units), QString("bunches"));
            }
            QVERIFY(price >= 0.29 && price <= 29.99);
        }
        // The detailed checks above run only when their row is drawn. Without the flags the test
        // could pass without having made them.
        QVERIFY(sawJapan && sawKiwi && sawGrapes);
    }

    void saleItemsRespectTheirLimit()
    {
        // A limit of 3 leaves a single candidate, so the result is the same for each seed: a pen
        // from 1 to 3 dollars. A limit of 100 leaves the choice open, so only the range is
        // checked.
        for (int seed = 1; seed <= 300; ++seed) {
            threadSrand(seed);
            CString name;
            int lowest = 0, highest = 0;
            randomSaleItem(name, lowest, highest, 3);
            QCOMPARE(q(name), QString("a pen"));
            QCOMPARE(lowest, 1);
            QCOMPARE(highest, 3);

            randomSaleItem(name, lowest, highest, 100);
            QVERIFY(highest <= 100 && lowest < highest);
        }

        // Nothing costs at most 2: the outputs are left alone instead of drawing forever.
        CString name("unchanged");
        int lowest = -1, highest = -1;
        randomSaleItem(name, lowest, highest, 2);
        QCOMPARE(q(name), QString("unchanged"));
        QCOMPARE(lowest, -1);
        QCOMPARE(highest, -1);

        // With the same limit of 2, randomSalePrice reports failure through the price -99 and
        // leaves the name as it was.
        double price = 0;
        randomSalePrice(name, price, 0, 2, 1);
        QCOMPARE(price, -99.0);
        QCOMPARE(q(name), QString("unchanged"));
    }

    // Kind 3 asks for whole dollars, 1 for prices that are not whole, and 0 for either. A maxPrice
    // of 0 means no limit, which is why the test compares against it only when it is positive.
    void salePrices_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("maxPrice");
        QTest::addColumn<int>("cents");
        QTest::newRow("whole dollars up to 800") << 3 << 800 << 1;
        QTest::newRow("whole dollars, round prices") << 3 << 60 << 0;
        QTest::newRow("whole dollars, no limit") << 3 << 0 << 1;
        QTest::newRow("not whole, cents") << 1 << 800 << 1;
        QTest::newRow("not whole, round prices") << 1 << 300 << 0;
        QTest::newRow("any price") << 0 << 0 << 1;
    }

    void salePrices()
    {
        QFETCH(int, kind);
        QFETCH(int, maxPrice);
        QFETCH(int, cents);
        for (int seed = 1; seed <= 500; ++seed) {
            threadSrand(seed);
            CString name;
            double price = 0;
            randomSalePrice(name, price, kind, maxPrice, cents);
            // The message carries the seed, which is enough to repeat the failing draw.
            QVERIFY2(!name.isEmpty() && price > 0, qPrintable(QString("seed %1: %2").arg(seed).arg(price)));
            if (maxPrice > 0)
                QVERIFY(price <= maxPrice);
            if (kind == 3)
                QCOMPARE(price, std::trunc(price));
            if (kind == 1)
                QVERIFY(price != std::trunc(price));
            // The comparison of doubles has to be tolerant, as QCOMPARE is: 0.29 * 100 comes out
            // slightly below 29 in binary arithmetic though the price is an exact number of cents.
            if (cents)
                QCOMPARE(price * 100, std::round(price * 100));
        }
    }

    void pricesInCentsSpanWideRanges()
    {
        // "a jacket" costs 30 to 600 dollars: 57001 possible prices, more than one draw can reach.
        double highestJacket = 0;
        for (int seed = 1; seed <= Seeds; ++seed) {
            threadSrand(seed);
            CString name;
            double price = 0;
            randomSalePrice(name, price, 0, 800, 1);
            if (name == "a jacket") {
                QVERIFY(price >= 30 && price <= 600);
                highestJacket = std::max(highestJacket, price);
            }
        }
        // A draw limited to 32768 different values would end at 30 + 327.67 = 357.67 dollars. A
        // jacket above 450 shows that the upper part of the range is reached.
        QVERIFY2(highestJacket > 450, qPrintable(QString::number(highestJacket)));
    }

    void pythagoreanTripleTable()
    {
        const auto triples = ::pythagoreanTripleTable();
        QCOMPARE(int(triples.size()), 48);
        for (size_t i = 0; i < triples.size(); ++i) {
            const PythagoreanTriple& t = triples[i];
            const QString row = QString("%1 %2 %3").arg(t.shorterLeg).arg(t.longerLeg).arg(t.hypotenuse);
            // With the hypotenuse at most 1000 the squares stay within 1000000, far inside the
            // range of int.
            QVERIFY2(t.shorterLeg * t.shorterLeg + t.longerLeg * t.longerLeg == t.hypotenuse * t.hypotenuse,
                     qPrintable(row));
            // Legs without a common factor exclude multiples of smaller triples: 6 8 10 would
            // fail, since it is 3 4 5 doubled.
            QVERIFY2(std::gcd(t.shorterLeg, t.longerLeg) == 1, qPrintable(row));
            QVERIFY2(t.shorterLeg < t.longerLeg && t.shorterLeg <= 65 && t.hypotenuse <= 1000, qPrintable(row));
            if (i > 0) {
                const PythagoreanTriple& p = triples[i - 1];
                // Rows are sorted by shorter leg, then by hypotenuse. Both comparisons are strict,
                // so a repeated row fails as well.
                QVERIFY2(p.shorterLeg < t.shorterLeg || (p.shorterLeg == t.shorterLeg && p.hypotenuse < t.hypotenuse),
                         qPrintable(row));
            }
        }
        QCOMPARE(triples.front().hypotenuse, 5);
        QCOMPARE(triples.back().longerLeg, 72);
    }

    // The limit applies to the hypotenuse and is inclusive: 5 admits 3 4 5, and 17 admits 8 15 17.
    // At 24 the triple 7 24 25 stays out although both of its legs are within the limit.
    void randomPythagoreanTriple_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("reachable");
        QTest::newRow("none") << 4 << QStringList{};
        QTest::newRow("one") << 5 << QStringList{"3 4 5"};
        QTest::newRow("three") << 17 << QStringList{"3 4 5", "5 12 13", "8 15 17"};
        QTest::newRow("legs below the limit, hypotenuse above") << 24 << QStringList{"3 4 5", "5 12 13", "8 15 17"};
    }

    void randomPythagoreanTriple()
    {
        QFETCH(int, limit);
        QFETCH(QStringList, reachable);
        QSet<QString> seen;
        for (int seed = 1; seed <= 200; ++seed) {
            threadSrand(seed);
            // No triple has negative sides, so these values show whether the outputs were written
            // at all.
            int a = -1, b = -1, c = -1;
            ::randomPythagoreanTriple(a, b, c, limit);
            seen.insert(QString("%1 %2 %3").arg(a).arg(b).arg(c));
        }
        // When no triple fits, the outputs must keep their starting values. The fetched list is a
        // local copy, so adding to it leaves the row data unchanged.
        if (reachable.isEmpty())
            reachable << "-1 -1 -1";
        QCOMPARE(seen, QSet<QString>(reachable.begin(), reachable.end()));
    }

    // A run is a stretch of neighbouring letters, read forwards or backwards, that avoids O and
    // the excluded letters. Without O there remain A to N with 14 letters and P to Z with 11.
    void letterRuns_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("excluded");
        QTest::newRow("three, no O X Y") << 3 << "OXY";
        QTest::newRow("lower-case exclusion") << 3 << "oxy";
        QTest::newRow("four, nothing excluded") << 4 << "";
        QTest::newRow("fourteen fills A to N") << 14 << "";
        // Excluding P and Q leaves R to Z with only 9 letters, so a run of ten must come from A to
        // N.
        QTest::newRow("ten next to P Q") << 10 << "PQ";
    }

    void letterRuns()
    {
        QFETCH(int, count);
        QFETCH(QString, excluded);
        // O is forbidden whatever the row excludes, and upper case is used because a lower-case
        // exclusion must work just the same.
        const QString forbidden = "O" + excluded.toUpper();
        bool forward = false, reversed = false;
        for (int seed = 1; seed <= 300; ++seed) {
            threadSrand(seed);
            const QString run = q(randomLetterRun(count, CString(excluded)));
            // The length is checked first because the code below reads run[0] and run[1].
            QCOMPARE(run.size(), count);
            for (const QChar c : run)
                QVERIFY2(!forbidden.contains(c), qPrintable(run));
            // The first two letters fix the direction, and each later pair must keep it. A single
            // letter has no direction and counts as forward.
            int step = count > 1 ? run[1].unicode() - run[0].unicode() : 1;
            QVERIFY2(step == 1 || step == -1, qPrintable(run));
            for (int i = 1; i < run.size(); ++i)
                QVERIFY2(run[i].unicode() - run[i - 1].unicode() == step, qPrintable(run));
            (step == 1 ? forward : reversed) = true;
        }
        QVERIFY(forward && reversed);
    }

    // Each of these requests must give an empty result instead of a shorter run or an endless
    // search.
    void letterRunsThatCannotBeMade_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("excluded");
        QTest::newRow("26 letters") << 26 << "";
        QTest::newRow("every run of 15 holds O") << 15 << "";
        QTest::newRow("zero") << 0 << "";
        QTest::newRow("negative") << -3 << "";
        // Without E, O and U the pieces are A to D, F to N, P to T and V to Z. The longest, F to
        // N, has 9 letters, one too few.
        QTest::newRow("exclusion covers both sides of O") << 10 << "EU";
        // Two letters would fit easily elsewhere, so it is the repeated X alone that makes this
        // request invalid.
        QTest::newRow("exclusion repeats a letter") << 2 << "XX";
    }

    void letterRunsThatCannotBeMade()
    {
        QFETCH(int, count);
        QFETCH(QString, excluded);
        threadSrand(5);
        QCOMPARE(q(randomLetterRun(count, CString(excluded))), QString());
    }

    // Items are separated by commas, and the first and last are kept. With two items or fewer
    // there is nothing to drop, while 1,2,3,4 may lose either the 2 or the 3.
    void dropRandomInnerItem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("results");
        QTest::newRow("one comma") << "1,234" << QStringList{"1,234"};
        QTest::newRow("no comma") << "1234" << QStringList{"1234"};
        QTest::newRow("empty") << "" << QStringList{""};
        QTest::newRow("two commas") << "12,345,678" << QStringList{"12,678"};
        QTest::newRow("three commas") << "1,2,3,4" << QStringList{"1,3,4", "1,2,4"};
        // Empty items count too: there are two between a and b, and dropping either one gives the
        // same text.
        QTest::newRow("empty inner items") << "a,,,b" << QStringList{"a,,b"};
    }

    void dropRandomInnerItem()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, results);
        QSet<QString> seen;
        for (int seed = 1; seed <= 100; ++seed) {
            threadSrand(seed);
            seen.insert(q(::dropRandomInnerItem(CString(text))));
        }
        QCOMPARE(seen, QSet<QString>(results.begin(), results.end()));
    }
};

// The .moc include after this is needed because the class with Q_OBJECT is defined in a source
// file, so its generated code has to be compiled here, where the class is visible.
VELTO_TEST_CLASS(TstWordBank)
#include "tst_wordbank.moc"
