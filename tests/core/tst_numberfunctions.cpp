/*
 * Checks the integer, fraction and text helpers for numbers, mostly through tables of inputs and
 * expected results. QTest runs a test once for each row of its table, and the test fetches the
 * columns by name and type. Rows for zero, negative and oversized input fix what the helpers
 * return when there is no proper answer, which differs from helper to helper. Texts are compared
 * as bytes, and the last test repeats some of them under a locale with a decimal comma.
 */
#include "numberfunctions.h"
#include "testregistry.h"

#include <QTest>

#include <climits>
#include <clocale>
#include <cmath>
#include <limits>

namespace {

// QCOMPARE can compare a QByteArray byte for byte and print both texts when they differ.
QByteArray numberBytes(const CString& s)
{
    return s.toByteArray();
}

} // namespace

class TstNumberFunctions : public QObject
{
    Q_OBJECT

private slots:
    // QTest finds a table by its name, the test's name with _data added, so the two have to be
    // renamed together.
    void greatestCommonDivisor_data();
    void greatestCommonDivisor();
    void reduceFraction();
    void largestSquareDivisor_data();
    void largestSquareDivisor();
    void multiplyDivideRounded_data();
    void multiplyDivideRounded();
    void factorial_data();
    void factorial();
    void findSortedInt();
    void nearlyEqual_data();
    void nearlyEqual();
    void withinTolerance();
    void approximateAsFraction_data();
    void approximateAsFraction();
    void approximateAsFractionFailureKeepsOutputs_data();
    void approximateAsFractionFailureKeepsOutputs();
    void numberKindOptions();
    void simpleTexts();
    void formatNumberGrouped_data();
    void formatNumberGrouped();
    void formatNumberPlain_data();
    void formatNumberPlain();
    void groupDigits_data();
    void groupDigits();
    void groupLongNumber_data();
    void groupLongNumber();
    void formatDollars_data();
    void formatDollars();
    void textsUsePointWhateverTheLocale();
};

void TstNumberFunctions::greatestCommonDivisor_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("expected");
    // With a zero on either side the result is 1 and not the other number, as the mathematical
    // definition would have it. Dividing by the result therefore leaves such a pair unchanged.
    QTest::newRow("zero first") << 0 << 5 << 1;
    QTest::newRow("zero second") << 5 << 0 << 1;
    QTest::newRow("negative") << -12 << 18 << 6;
    QTest::newRow("smaller first") << 18 << -12 << 6;
    QTest::newRow("coprime") << 7 << 13 << 1;
    QTest::newRow("divides") << 48 << 144 << 48;
}

void TstNumberFunctions::greatestCommonDivisor()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, expected);
    // The leading :: reaches the function under test; without it the name would mean this slot,
    // which takes no arguments.
    QCOMPARE(::greatestCommonDivisor(a, b), expected);
}

void TstNumberFunctions::reduceFraction()
{
    // Both numbers are changed in place and the divisor is returned: -12 and 18 share 6, which
    // leaves -2 and 3.
    int n = -12;
    int d = 18;
    QCOMPARE(::reduceFraction(n, d), 6);
    QCOMPARE(n, -2);
    QCOMPARE(d, 3);

    // Signs stay where they are: 6 over -4 becomes 3 over -2, and the minus does not move to the
    // numerator.
    n = 6;
    d = -4;
    QCOMPARE(::reduceFraction(n, d), 2);
    QCOMPARE(n, 3);
    QCOMPARE(d, -2);

    // A zero numerator gives the divisor 1, so 0 over 5 stays as it is and does not become 0 over
    // 1.
    n = 0;
    d = 5;
    QCOMPARE(::reduceFraction(n, d), 1);
    QCOMPARE(n, 0);
    QCOMPARE(d, 5);
}

void TstNumberFunctions::largestSquareDivisor_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("expected");
    // The result is the square itself and not its root: 72 is 36 * 2, so 36 and not 6.
    QTest::newRow("72") << 72 << 36;
    QTest::newRow("50") << 50 << 25;
    QTest::newRow("12") << 12 << 4;
    QTest::newRow("7") << 7 << 1;
    // Every square divides 0, so there is no largest one, and 1 is returned.
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("negative") << -72 << 36;
    QTest::newRow("square") << 144 << 144;
    QTest::newRow("square-free") << 2 * 3 * 5 * 7 * 11 << 1;
    QTest::newRow("cube") << 27 << 9;
    // The product is 2147117569, just under the int limit of 2147483647. 46341 squared no longer
    // fits, so a search that squares its candidates in int would overflow soon after this one.
    QTest::newRow("large prime squared") << 46337 * 46337 << 46337 * 46337;
    // The magnitude of INT_MIN, 2 to the 31st, does not fit in an int, so the sign cannot simply
    // be dropped in that type. The largest square in it is 2 to the 30th.
    QTest::newRow("int minimum") << INT_MIN << (1 << 30);
}

void TstNumberFunctions::largestSquareDivisor()
{
    QFETCH(int, n);
    QFETCH(int, expected);
    QCOMPARE(::largestSquareDivisor(n), expected);
}

void TstNumberFunctions::multiplyDivideRounded_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("expected");
    // The value is a * b / c, rounded to the nearest integer with halves away from zero: 15 / 2 is
    // 7.5 and gives 8, while -7.5 gives -8 whichever operand carries the minus.
    QTest::newRow("half rounds up") << 5 << 3 << 2 << 8;
    QTest::newRow("negative half rounds down") << -5 << 3 << 2 << -8;
    QTest::newRow("negative divisor") << 5 << 3 << -2 << -8;
    QTest::newRow("both negative") << -5 << 3 << -2 << 8;
    QTest::newRow("below half") << 1 << 1 << 3 << 0;
    QTest::newRow("above half") << 2 << 1 << 3 << 1;
    QTest::newRow("font scaling") << 20 << 180 << 240 << 15;
    // A zero divisor and a quotient outside the int range both give -1.
    QTest::newRow("zero divisor") << 1 << 1 << 0 << -1;
    // The product 8589934588 needs more than 32 bits, but only the quotient has to fit:
    // 1073741823.5 rounds up to 1073741824.
    QTest::newRow("product beyond 32 bits") << INT_MAX << 4 << 8 << 1073741824;
    QTest::newRow("quotient too large") << INT_MAX << 2 << 1 << -1;
    QTest::newRow("quotient too small") << INT_MIN << 2 << 1 << -1;
    // The lower limit itself is a valid quotient and must not be taken for an overflow.
    QTest::newRow("int minimum fits") << INT_MIN << 1 << 1 << INT_MIN;
}

void TstNumberFunctions::multiplyDivideRounded()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, expected);
    QCOMPARE(::multiplyDivideRounded(a, b, c), expected);
}

void TstNumberFunctions::factorial_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("0") << 0 << qint64(1);
    QTest::newRow("1") << 1 << qint64(1);
    QTest::newRow("5") << 5 << qint64(120);
    QTest::newRow("12") << 12 << qint64(479001600);
    // 12! is the last factorial that fits in 32 bits; 13! is 6227020800 and gives 0. So does 20!,
    // although 64 bits would hold it. No factorial is 0, so the value is unmistakable.
    QTest::newRow("13 overflows") << 13 << qint64(0);
    QTest::newRow("20 overflows") << 20 << qint64(0);
    QTest::newRow("negative") << -1 << qint64(0);
}

void TstNumberFunctions::factorial()
{
    QFETCH(int, n);
    QFETCH(qint64, expected);
    // QCOMPARE wants the same type on both sides, so the result is widened to the type of the
    // column.
    QCOMPARE(qint64(::factorial(n)), expected);
}

void TstNumberFunctions::findSortedInt()
{
    const int values[] = {-5, 0, 3, 8, 13, 21, 34};
    const int count = int(std::size(values));
    // The values ascend and each is looked up, so the first, the middle and the last position are
    // all tested.
    for (int i = 0; i < count; ++i)
        QCOMPARE(::findSortedInt(values, count, values[i]), i);
    // One value lies below the range, two fall into gaps and one lies above it.
    for (int missing : {-6, 1, 20, 35})
        QCOMPARE(::findSortedInt(values, count, missing), -1);
    // With a count of 0 nothing may be found, although 0 does stand in the array at index 1.
    QCOMPARE(::findSortedInt(values, 0, 0), -1);

    // QCOMPARE allows doubles a small relative difference, so the last bit need not match.
    QCOMPARE(degreesToRadians(180), M_PI);
    QCOMPARE(degreesToRadians(-90), -M_PI / 2);
}

void TstNumberFunctions::nearlyEqual_data()
{
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<double>("ulps");
    QTest::addColumn<bool>("expected");
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << 0.3 << 4.0 << true;
    // Near zero a relative tolerance shrinks to nothing, so an absolute one takes over. It lies
    // between this row's 1e-14 and the 2e-13 of the next.
    QTest::newRow("absolute floor") << 1e-14 << 0.0 << 4.0 << true;
    QTest::newRow("just beyond the floor") << 2e-13 << 0.0 << 4.0 << false;
    QTest::newRow("1 and 1.000001") << 1.0 << 1.000001 << 4.0 << false;
    // The gap of about 1e5 is large in itself but only 1e-15 of the value, so the tolerance has to
    // grow with the numbers.
    QTest::newRow("relative for large values") << 1e20 << 1e20 + 1e5 << 4.0 << true;
    QTest::newRow("large values apart") << 1e20 << 1.00001e20 << 4.0 << false;
    // Doubles near 1e9 lie about 1.2e-7 apart, so 1e-5 is some 84 steps: inside a tolerance of 400
    // and outside one of 4.
    QTest::newRow("ulps widen the tolerance") << 1e9 << 1e9 + 1e-5 << 400.0 << true;
    QTest::newRow("ulps narrow it") << 1e9 << 1e9 + 1e-5 << 4.0 << false;
    QTest::newRow("opposite signs") << 1.0 << -1.0 << 4.0 << false;
}

void TstNumberFunctions::nearlyEqual()
{
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(double, ulps);
    QFETCH(bool, expected);
    QCOMPARE(::nearlyEqual(a, b, ulps), expected);
    // Swapping the arguments must not change the answer.
    QCOMPARE(::nearlyEqual(b, a, ulps), expected);
}

void TstNumberFunctions::withinTolerance()
{
    QVERIFY(::withinTolerance(1.0, 1.05, 0.1));
    QVERIFY(::withinTolerance(1.05, 1.0, 0.1));
    QVERIFY(!::withinTolerance(1.0, 2.0, 1.0)); // strict on both sides
    QVERIFY(!::withinTolerance(2.0, 1.0, 1.0));
    // With a tolerance of 0 even equal values fail, because a difference of 0 is not less than 0.
    QVERIFY(!::withinTolerance(1.0, 1.0, 0.0));
}

void TstNumberFunctions::approximateAsFraction_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::newRow("-0.75") << -0.75 << -3 << 4;
    QTest::newRow("whole") << 2.0 << 2 << 1;
    QTest::newRow("negative whole") << -7.0 << -7 << 1;
    // A value this close to a whole number counts as that number with denominator 1.
    QTest::newRow("nearly whole") << 3.0000000000000004 << 3 << 1;
    QTest::newRow("zero") << 0.0 << 0 << 1;
    QTest::newRow("nearly zero") << 1e-14 << 0 << 1;
    QTest::newRow("a third") << 1.0 / 3.0 << 1 << 3;
    QTest::newRow("0.1") << 0.1 << 1 << 10;
    QTest::newRow("-2.5") << -2.5 << -5 << 2;
    QTest::newRow("355/113") << 355.0 / 113.0 << 355 << 113;
    // The search stops at the first fraction that is close enough; it does not go on to the
    // largest one that fits in an int.
    QTest::newRow("pi") << M_PI << 5419351 << 1725033;
    // The denominator is 1 / 4.7e-10, about 2127659574, which still fits in an int. For 4.6e-10 it
    // would be about 2173913043, which does not.
    QTest::newRow("smallest allowed") << 4.7e-10 << 1 << 2127659574;
    // 19 terms are allowed, the 20th is not
    QTest::newRow("19th convergent") << 10946.0 / 6765.0 << 10946 << 6765;
}

void TstNumberFunctions::approximateAsFraction()
{
    QFETCH(double, x);
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    // No row expects 77 or 88, so an output that was not written would show.
    int n = 77;
    int d = 88;
    QCOMPARE(::approximateAsFraction(x, n, d), 1);
    QCOMPARE(n, numerator);
    QCOMPARE(d, denominator);
}

void TstNumberFunctions::approximateAsFractionFailureKeepsOutputs_data()
{
    QTest::addColumn<double>("x");
    QTest::newRow("too small") << 1e-11;
    // The numerator alone would pass the int limit of 2147483647.
    QTest::newRow("too large") << 3e9;
    QTest::newRow("20th convergent") << 17711.0 / 10946.0;
    // The distance of 1e-10 from 1 is too large to be rounded away, and expressing it takes a
    // denominator near 10000000000, beyond int.
    QTest::newRow("denominator beyond int") << 1.0000000001;
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
}

void TstNumberFunctions::approximateAsFractionFailureKeepsOutputs()
{
    QFETCH(double, x);
    int n = 77;
    int d = 88;
    QCOMPARE(::approximateAsFraction(x, n, d), 0);
    // Failure is reported by the return value alone, so a caller's earlier numbers must survive
    // it.
    QCOMPARE(n, 77);
    QCOMPARE(d, 88);
}

void TstNumberFunctions::numberKindOptions()
{
    // The array index is the option: 0 gives 3, 1 gives 2, and the rest, including 3 and -1, fall
    // back to 1.
    const int threeWay[] = {3, 2, 1, 1};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(numberKindFromThreeWayOption(i), threeWay[i]);
    QCOMPARE(numberKindFromThreeWayOption(-1), 1);

    // Options 0 to 3 have their own kinds, while 4 and -1 lie outside and give 505.
    const int fourWay[] = {3, 1, 2, 4, 505};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(numberKindFromFourWayOption(i), fourWay[i]);
    QCOMPARE(numberKindFromFourWayOption(-1), 505);

    const int before[] = {0, 1, 2, 3, 4};
    // Only 1 and 2 change, to 4 and 1. The step must not be applied twice to one value: 2 would
    // become 1 and then 4.
    const int after[] = {0, 4, 1, 3, 4};
    for (int i = 0; i < 5; ++i) {
        int value = before[i];
        upgradeNumberTypeOption(value);
        QCOMPARE(value, after[i]);
    }
}

void TstNumberFunctions::simpleTexts()
{
    QCOMPARE(numberBytes(intToCString(-42)), QByteArray("-42"));
    QCOMPARE(numberBytes(longToCString(1234567890123L)), QByteArray("1234567890123"));
    QCOMPARE(numberBytes(doubleToCString(0.1)), QByteArray("0.1"));
    QCOMPARE(numberBytes(doubleToCString(2.0)), QByteArray("2"));
    // These texts keep six significant digits and change to an exponent at a million;
    // formatNumberPlain() below is tested for not doing so.
    QCOMPARE(numberBytes(doubleToCString(1e6)), QByteArray("1e+06"));
    // 2.25 is exact in binary and so a true tie, which goes to the even digit: 2.2 and not 2.3.
    QCOMPARE(numberBytes(formatCString("%d-%s-%.1f", 3, "x", 2.25)), QByteArray("3-x-2.2"));
}

void TstNumberFunctions::formatNumberGrouped_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("spaces");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("millions") << 1234567.5 << false << QByteArray("1,234,567.5");
    QTest::newRow("trailing zero") << 2.50 << false << QByteArray("2.5");
    // Trailing zeros may be cut only behind a decimal point, otherwise 100 would shrink to 1.
    QTest::newRow("hundred keeps its zeros") << 100.0 << false << QByteArray("100");
    QTest::newRow("thousand") << 1000.0 << false << QByteArray("1,000");
    QTest::newRow("three digits") << 999.0 << false << QByteArray("999");
    QTest::newRow("zero") << 0.0 << false << QByteArray("0");
    // The sum is slightly more than 0.3 in binary; twelve significant digits round that away.
    QTest::newRow("twelve digits") << 0.1 + 0.2 << false << QByteArray("0.3");
    QTest::newRow("decimal spaces") << 0.000123 << true << QByteArray("0.000 123");
    // Decimals are grouped from the point to the right, so the short group comes last: 141, 592,
    // 65.
    QTest::newRow("two decimal spaces") << 3.14159265 << true << QByteArray("3.141 592 65");
    // A space goes between groups and not after one, so exactly three decimals get none.
    QTest::newRow("three decimals get no space") << 1234567.125 << true << QByteArray("1,234,567.125");
    QTest::newRow("whole with spaces") << 12.0 << true << QByteArray("12");
    QTest::newRow("negative") << -1234.5 << false << QByteArray("-1,234.5");
    // The minus is no digit: counted as one, it would put a comma right behind itself.
    QTest::newRow("negative six digits") << -123456.0 << false << QByteArray("-123,456");
    QTest::newRow("negative three digits") << -123.0 << false << QByteArray("-123");
}

void TstNumberFunctions::formatNumberGrouped()
{
    QFETCH(double, x);
    QFETCH(bool, spaces);
    QFETCH(QByteArray, expected);
    QCOMPARE(numberBytes(::formatNumberGrouped(x, spaces)), expected);
}

// Twelve significant digits, never in exponent form; what "%g" prints exactly keeps its text.
void TstNumberFunctions::formatNumberPlain_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QByteArray>("expected");
    // The product needs eight digits; with six it would read 999700 and lose the .02.
    QTest::newRow("area beyond six digits") << 999.9 * 999.8 << QByteArray("999700.02");
    QTest::newRow("one million") << 1000.0 * 1000.0 << QByteArray("1000000");
    // Places beyond the twelfth digit are filled with zeros in place of an exponent.
    QTest::newRow("beyond twelve digits") << 3e15 << QByteArray("3000000000000000");
    // "%g" would print 5e-05 here.
    QTest::newRow("small") << 0.00005 << QByteArray("0.00005");
    QTest::newRow("as %g") << 34.5 << QByteArray("34.5");
    QTest::newRow("whole") << 12.0 << QByteArray("12");
    QTest::newRow("float noise") << 7.3 * 2.9 << QByteArray("21.17");
    QTest::newRow("zero") << 0.0 << QByteArray("0");
    QTest::newRow("negative") << -2.5e6 << QByteArray("-2500000");
}

void TstNumberFunctions::formatNumberPlain()
{
    QFETCH(double, x);
    QFETCH(QByteArray, expected);
    QCOMPARE(numberBytes(::formatNumberPlain(x)), expected);
}

void TstNumberFunctions::groupDigits_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("commas");
    QTest::addColumn<bool>("spaces");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<int>("expectedCaret");
    // The caret is the index of the character it stands before and has to stay with that
    // character. Index 4 is the digit 5, which the comma pushes to index 5.
    QTest::newRow("caret follows its digit") << QByteArray("12345") << 4 << true << false << QByteArray("12,345") << 5;
    QTest::newRow("caret before the comma") << QByteArray("12345") << 1 << true << false << QByteArray("12,345") << 1;
    QTest::newRow("caret at the end") << QByteArray("1234567") << 7 << true << false << QByteArray("1,234,567") << 9;
    QTest::newRow("caret at the start") << QByteArray("1234567") << 0 << true << false << QByteArray("1,234,567") << 0;
    // The two zeros removed lie before the caret, so it moves from 3 to 1.
    QTest::newRow("leading zeros") << QByteArray("007") << 3 << false << false << QByteArray("7") << 1;
    QTest::newRow("caret stays at 0") << QByteArray("007") << 0 << false << false << QByteArray("7") << 0;
    // The last zero has to stay, or the text would be empty. One zero before the caret goes, which
    // takes it from 1 to 0.
    QTest::newRow("zero alone") << QByteArray("00") << 1 << true << false << QByteArray("0") << 0;
    QTest::newRow("zero point") << QByteArray("0.5") << 2 << true << true << QByteArray("0.5") << 2;
    QTest::newRow("commas only before the point") << QByteArray("1234.5678") << 0 << true << false
                                                  << QByteArray("1,234.5678") << 0;
    QTest::newRow("decimal spaces") << QByteArray("3.14159265") << 10 << false << true << QByteArray("3.141 592 65")
                                    << 12;
    // Index 5 is the first digit of the second group. The caret moves to 6, behind the space, and
    // so stays before that digit.
    QTest::newRow("caret on a spaced digit") << QByteArray("3.14159265") << 5 << false << true
                                             << QByteArray("3.141 592 65") << 6;
    // One comma and one space are added before the caret at the end, so 9 becomes 11.
    QTest::newRow("both") << QByteArray("1234.5678") << 9 << true << true << QByteArray("1,234.567 8") << 11;
    QTest::newRow("minus sign") << QByteArray("-123456") << 7 << true << false << QByteArray("-123,456") << 8;
}

void TstNumberFunctions::groupDigits()
{
    QFETCH(QByteArray, text);
    QFETCH(int, caret);
    QFETCH(bool, commas);
    QFETCH(bool, spaces);
    QFETCH(QByteArray, expected);
    QFETCH(int, expectedCaret);
    const CString source(text.constData());
    // caret is passed in and comes back changed, which is why it is compared afterwards. The
    // source text must stay as it was.
    QCOMPARE(numberBytes(::groupDigits(source, caret, commas, spaces)), expected);
    QCOMPARE(caret, expectedCaret);
    QCOMPARE(numberBytes(source), text);
}

void TstNumberFunctions::groupLongNumber_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    // Grouping starts at five digits, so 2010 stays as it is, while formatNumberGrouped() writes
    // 1,000.
    QTest::newRow("four digits stay") << QByteArray("2010") << QByteArray("2010");
    QTest::newRow("five digits") << QByteArray("44220") << QByteArray("44,220");
    QTest::newRow("six digits") << QByteArray("442200") << QByteArray("442,200");
    QTest::newRow("nine digits, negative") << QByteArray("-926000000") << QByteArray("-926,000,000");
    QTest::newRow("decimals not grouped") << QByteArray("12345.6789") << QByteArray("12,345.6789");
    QTest::newRow("small decimal") << QByteArray("0.00345") << QByteArray("0.00345");
    // Only the digits before the point count towards the five: there are four here, though the
    // text has five in all.
    QTest::newRow("four digits with decimals") << QByteArray("1234.5") << QByteArray("1234.5");
}

void TstNumberFunctions::groupLongNumber()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(numberBytes(::groupLongNumber(CString(text.constData()))), expected);
}

void TstNumberFunctions::formatDollars_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<QByteArray>("expected");
    // A whole amount gets no cents; any other gets exactly two places.
    QTest::newRow("whole") << 12.0 << QByteArray("$12");
    QTest::newRow("half") << 12.5 << QByteArray("$12.50");
    QTest::newRow("dime") << 0.1 << QByteArray("$0.10");
    QTest::newRow("zero") << 0.0 << QByteArray("$0");
    // The minus comes after the dollar sign.
    QTest::newRow("negative whole") << -5.0 << QByteArray("$-5");
    QTest::newRow("negative") << -2.5 << QByteArray("$-2.50");
    // Whether cents appear depends on the amount before rounding: 12.001 is not whole, so it gives
    // $12.00 where 12 gives $12.
    QTest::newRow("tiny fraction") << 12.001 << QByteArray("$12.00");
    QTest::newRow("million") << 1234567.0 << QByteArray("$1234567");
    // Large amounts get neither commas nor an exponent.
    QTest::newRow("hundred million") << 100000000.0 << QByteArray("$100000000");
}

void TstNumberFunctions::formatDollars()
{
    QFETCH(double, x);
    QFETCH(QByteArray, expected);
    QCOMPARE(numberBytes(::formatDollars(x)), expected);
}

void TstNumberFunctions::textsUsePointWhateverTheLocale()
{
    // A null argument only asks for the current locale. The string returned may be overwritten by
    // the next call, so it is copied into a QByteArray.
    const QByteArray saved = std::setlocale(LC_NUMERIC, nullptr);
    // A failed setlocale() changes nothing, so the test can be skipped without restoring anything.
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        QSKIP("the de_DE.UTF-8 locale is not installed");

    // The German locale makes the C formatting functions write a decimal comma. All texts are made
    // under it first and compared once the old locale is back, since a failing QCOMPARE returns at
    // once and would leave the locale set for later tests.
    const QByteArray grouped = numberBytes(::formatNumberGrouped(1234567.5, false));
    const QByteArray spaced = numberBytes(::formatNumberGrouped(3.14159265, true));
    const QByteArray dollars = numberBytes(::formatDollars(12.5));
    const QByteArray plain = numberBytes(doubleToCString(0.25));
    const QByteArray exact = numberBytes(::formatNumberPlain(999700.02));
    std::setlocale(LC_NUMERIC, saved.constData());

    QCOMPARE(exact, QByteArray("999700.02"));

    QCOMPARE(grouped, QByteArray("1,234,567.5"));
    QCOMPARE(spaced, QByteArray("3.141 592 65"));
    QCOMPARE(dollars, QByteArray("$12.50"));
    QCOMPARE(plain, QByteArray("0.25"));
}

VELTO_TEST_CLASS(TstNumberFunctions)
#include "tst_numberfunctions.moc"
