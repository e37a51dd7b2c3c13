/*
 * Checks the numeric helpers for rounding, counting, primes, tolerant comparison, sorting and
 * scattering against worked values, with the weight on the edges: halves, negative numbers, the
 * limits of int, NaN and infinity. A data slot fills a table and the slot it is named after runs
 * once per row. Two slots check by comparison instead, one against plain trial division and one
 * against the same calls made on a second thread. No state is kept between slots.
 */
#include "roundingfunctions.h"
#include "testregistry.h"

#include <QTest>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <thread>
#include <vector>

#include "numberfunctions.h"

// Many slots bear the name of the function they test. Inside the class the plain name finds the
// slot, so those calls need a leading ::, while functions such as floorToInt can be called without
// it.
class TstRounding : public QObject
{
    Q_OBJECT

private slots:
    void roundToInt_data();
    void roundToInt();
    void floorAndCeil_data();
    void floorAndCeil();
    void roundToMultiples();
    void roundToSubdivision_data();
    void roundToSubdivision();
    void roundToSignificant_data();
    void roundToSignificant();
    void twips();
    void combinationCount_data();
    void combinationCount();
    void permutationCount_data();
    void permutationCount();
    void factorListText_data();
    void factorListText();
    void isPrime_data();
    void isPrime();
    void isPrimeAgreesWithTrialDivision();
    void isPerfectSquare();
    void isFiniteAndCharacters();
    void isNearlyInteger_data();
    void isNearlyInteger();
    void orderAndSortSmallSets();
    void sortDescending();
    void valueGranularity_data();
    void valueGranularity();
    void scatterFraction_data();
    void scatterFraction();
    void scatterFractionIsDeterministicAndInRange();
};

void TstRounding::roundToInt_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("expected");
    QTest::newRow("2.5") << 2.5 << 3;
    // Halves go away from zero on both sides, so negative input mirrors positive input.
    QTest::newRow("-2.5") << -2.5 << -3;
    QTest::newRow("0.5") << 0.5 << 1;
    QTest::newRow("-0.5") << -0.5 << -1;
    QTest::newRow("below half") << 2.4999 << 2;
    QTest::newRow("negative below half") << -0.4 << 0;
    QTest::newRow("zero") << 0.0 << 0;
    // The rule adds one half and truncates, so the double just below 0.5 sums to 1.
    QTest::newRow("adds a half first") << 0.49999999999999994 << 1;
    // Adding one half gives 2147483647.9, which still truncates to the largest int. Larger values
    // must be clamped first, because converting a double outside the range of int is undefined in
    // C++; NaN has no nearest int and gives 0.
    QTest::newRow("largest int") << 2147483647.4 << INT_MAX;
    QTest::newRow("beyond int") << 1e10 << INT_MAX;
    QTest::newRow("below int") << -1e10 << INT_MIN;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << 0;
}

void TstRounding::roundToInt()
{
    QFETCH(double, x);
    QFETCH(int, expected);
    QCOMPARE(::roundToInt(x), expected);
}

void TstRounding::floorAndCeil_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("floor");
    QTest::addColumn<int>("ceil");
    QTest::newRow("-2.5") << -2.5 << -3 << -2;
    QTest::newRow("2.5") << 2.5 << 2 << 3;
    QTest::newRow("whole") << 2.0 << 2 << 2;
    QTest::newRow("negative whole") << -2.0 << -2 << -2;
    // Plain truncation would give 0 here, so this row tells a true floor from a cast.
    QTest::newRow("small negative") << -0.1 << -1 << 0;
    QTest::newRow("zero") << 0.0 << 0 << 0;
    QTest::newRow("int minimum") << -2147483648.0 << INT_MIN << INT_MIN;
    // The floor would be one below the smallest int and is clamped, while the ceiling is exactly
    // that int.
    QTest::newRow("below int") << -2147483648.5 << INT_MIN << INT_MIN;
}

void TstRounding::floorAndCeil()
{
    QFETCH(double, x);
    QFETCH(int, floor);
    QFETCH(int, ceil);
    QCOMPARE(floorToInt(x), floor);
    QCOMPARE(ceilToInt(x), ceil);
}

void TstRounding::roundToMultiples()
{
    QCOMPARE(roundToMultiple(7.3, 0.5), 7.5);
    // -7.25 / 0.5 is -14.5, which rounds away from zero to -15 and so gives -7.5.
    QCOMPARE(roundToMultiple(-7.25, 0.5), -7.5);
    QCOMPARE(roundToMultiple(12.0, 5.0), 10.0);
    QCOMPARE(roundToMultiple(12.5, 5.0), 15.0);

    QCOMPARE(roundIntToMultiple(12, 5), 10);
    QCOMPARE(roundIntToMultiple(13, 5), 15);
    QCOMPARE(roundIntToMultiple(-13, 5), -15);
    // The int version follows the same rule for halves: 25 lies midway between 20 and 30 and goes
    // to 30, and -25 goes to -30.
    QCOMPARE(roundIntToMultiple(25, 10), 30);
    QCOMPARE(roundIntToMultiple(-25, 10), -30);
}

void TstRounding::roundToSubdivision_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("expected");
    // The second column is the number of parts in one unit. 2.125 * 100 is 212.5, which rounds to
    // 213 and gives 2.13; in quarters, 1.3 * 4 is 5.2, which rounds to 5 and gives 1.25.
    QTest::newRow("2.125 to hundredths") << 2.125 << 100 << 2.13;
    QTest::newRow("-1.125 to hundredths") << -1.125 << 100 << -1.13;
    QTest::newRow("0.3333 to thousandths") << 0.3333 << 1000 << 0.333;
    // A value a hair under a half is treated as the half, so that small errors in a computed
    // number do not change its rounding. With one part per unit, 0.0000005 below still rounds out
    // and 0.0000015 below does not.
    QTest::newRow("just below a half rounds out") << 2.4999995 << 1 << 3.0;
    QTest::newRow("negative just below a half") << -2.4999995 << 1 << -3.0;
    QTest::newRow("clearly below a half") << 2.4999985 << 1 << 2.0;
    QTest::newRow("whole") << 7.0 << 10 << 7.0;
    QTest::newRow("quarters") << 1.3 << 4 << 1.25;
}

void TstRounding::roundToSubdivision()
{
    QFETCH(double, x);
    QFETCH(int, n);
    QFETCH(double, expected);
    QCOMPARE(::roundToSubdivision(x, n), expected);
}

void TstRounding::roundToSignificant_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("digits");
    QTest::addColumn<double>("expected");
    // Two digits of 12345 leave a unit of 1000, so 12.345 rounds to 12 and gives 12000. Rounding
    // can also lengthen the number, as 999.5 becomes 1000, and zero, which has no leading digit,
    // has to stay zero.
    QTest::newRow("12345 to 2") << 12345.0 << 2 << 12000.0;
    QTest::newRow("0.004567 to 2") << 0.004567 << 2 << 0.0046;
    QTest::newRow("negative") << -12345.0 << 3 << -12300.0;
    QTest::newRow("carries into a new digit") << 999.5 << 3 << 1000.0;
    QTest::newRow("power of ten") << 1000.0 << 1 << 1000.0;
    QTest::newRow("zero") << 0.0 << 2 << 0.0;
}

void TstRounding::roundToSignificant()
{
    QFETCH(double, x);
    QFETCH(int, digits);
    QFETCH(double, expected);
    // QCOMPARE allows doubles a small relative difference, so results such as 0.0046 need not
    // match to the last bit.
    QCOMPARE(::roundToSignificant(x, digits), expected);
}

void TstRounding::twips()
{
    QCOMPARE(inchesToTwips(1.0), 1440);
    QCOMPARE(inchesToTwips(8.5), 12240);
    QCOMPARE(inchesToTwips(-0.25), -360);
    QCOMPARE(millimetresToTwips(25.4), 1440);
    // A twip is 1/1440 inch, so 10 mm is 10 / 25.4 * 1440 = 566.93, rounded to 567 rather than cut
    // to 566.
    QCOMPARE(millimetresToTwips(10.0), 567);
    QCOMPARE(millimetresToTwips(210.0), 11906);
}

void TstRounding::combinationCount_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("r");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("5 choose 2") << 5 << 2 << qint64(10);
    QTest::newRow("5 choose 3") << 5 << 3 << qint64(10);
    QTest::newRow("5 choose 1") << 5 << 1 << qint64(5);
    QTest::newRow("r = 0") << 5 << 0 << qint64(1);
    QTest::newRow("r = n") << 5 << 5 << qint64(1);
    // The result 0 stands for an r outside 0 to n, for an n below 1 and for a tripped guard alike,
    // so a caller cannot tell these apart from the number alone.
    QTest::newRow("r > n") << 5 << 6 << qint64(0);
    QTest::newRow("r < 0") << 5 << -1 << qint64(0);
    QTest::newRow("n = 0") << 0 << 0 << qint64(0);
    QTest::newRow("n < 0") << -3 << 1 << qint64(0);
    QTest::newRow("30 choose 10") << 30 << 10 << qint64(30045015);
    QTest::newRow("29 choose 14") << 29 << 14 << qint64(77558760);
    QTest::newRow("1000 choose 2") << 1000 << 2 << qint64(499500);
    QTest::newRow("40 choose 20: guard trips") << 40 << 20 << qint64(0);
    // The guard looks at the intermediate product, so it trips even where the count itself fits.
    QTest::newRow("30 choose 15: guard trips") << 30 << 15 << qint64(0);
    // The count 2147450880 would fit an int, but 65536 * 65535 before halving is 4294901760, which
    // does not.
    QTest::newRow("65536 choose 2: guard trips") << 65536 << 2 << qint64(0);
}

void TstRounding::combinationCount()
{
    QFETCH(int, n);
    QFETCH(int, r);
    QFETCH(qint64, expected);
    QCOMPARE(qint64(::combinationCount(n, r)), expected);
}

void TstRounding::permutationCount_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("r");
    QTest::addColumn<quint64>("expected");
    QTest::newRow("5 P 2") << 5 << 2 << quint64(20);
    QTest::newRow("5 P 0") << 5 << 0 << quint64(1);
    QTest::newRow("5 P 5") << 5 << 5 << quint64(120);
    // 12! is the last factorial that fits an int; 13! is 6227020800 and gives 0.
    QTest::newRow("12 P 12") << 12 << 12 << quint64(479001600);
    QTest::newRow("13 P 13") << 13 << 13 << quint64(0);
    QTest::newRow("20 P 10") << 20 << 10 << quint64(0);
    // 46341 * 46340 is 2147441940, just under the largest int 2147483647. The next row would be
    // 2147534622 and gives 0, so the limit is that of int although the column is 64 bits wide.
    QTest::newRow("largest that fits") << 46341 << 2 << quint64(2147441940);
    QTest::newRow("just beyond") << 46342 << 2 << quint64(0);
    QTest::newRow("r > n") << 5 << 6 << quint64(0);
    QTest::newRow("r < 0") << 5 << -1 << quint64(0);
    QTest::newRow("n = 0") << 0 << 0 << quint64(0);
}

void TstRounding::permutationCount()
{
    QFETCH(int, n);
    QFETCH(int, r);
    QFETCH(quint64, expected);
    QCOMPARE(quint64(::permutationCount(n, r)), expected);
}

void TstRounding::factorListText_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("12") << 12 << QByteArray("1, 2, 3, 4, 6, 12");
    // The sign is dropped, so only positive factors are listed.
    QTest::newRow("negative") << -12 << QByteArray("1, 2, 3, 4, 6, 12");
    QTest::newRow("prime") << 7 << QByteArray("1, 7");
    QTest::newRow("2") << 2 << QByteArray("1, 2");
    // The root 6 pairs with itself and must appear once, with the list still in ascending order.
    QTest::newRow("square") << 36 << QByteArray("1, 2, 3, 4, 6, 9, 12, 18, 36");
}

void TstRounding::factorListText()
{
    QFETCH(int, n);
    QFETCH(QByteArray, expected);
    QCOMPARE(::factorListText(n).toByteArray(), expected);
}

void TstRounding::isPrime_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("expected");
    QTest::newRow("0") << 0 << false;
    QTest::newRow("1") << 1 << false;
    QTest::newRow("2") << 2 << true;
    QTest::newRow("29") << 29 << true;
    QTest::newRow("31") << 31 << true;
    QTest::newRow("23 x 29") << 23 * 29 << false;
    QTest::newRow("839") << 839 << true;
    // Squares of primes have no divisor below their root, so they catch a search that stops one
    // step short of it.
    QTest::newRow("841 = 29 squared") << 841 << false;
    QTest::newRow("29 x 31") << 29 * 31 << false;
    QTest::newRow("961 = 31 squared") << 961 << false;
    QTest::newRow("1009") << 1009 << true;
    // Dividing up to the root of this prime reaches 46340, the largest number whose square still
    // fits an int, so a loop testing d * d in int would overflow one step later.
    QTest::newRow("largest int") << INT_MAX << true;
    QTest::newRow("46337 squared") << 46337 * 46337 << false;
    QTest::newRow("negative") << -7 << false;
}

void TstRounding::isPrime()
{
    QFETCH(int, n);
    QFETCH(bool, expected);
    QCOMPARE(::isPrime(n), expected);
}

void TstRounding::isPrimeAgreesWithTrialDivision()
{
    for (int n = 0; n < 20000; ++n) {
        bool prime = n >= 2;
        // The slow method is kept simple enough to trust as a reference. Below 20000 the divisor
        // stays at 141 or less, so d * d cannot overflow, and the loop ends at the first divisor
        // found.
        for (int d = 2; prime && d * d <= n; ++d)
            prime = n % d != 0;
        if (::isPrime(n) != prime)
            QFAIL(qPrintable(QString("isPrime(%1) should be %2").arg(n).arg(prime)));
    }
}

void TstRounding::isPerfectSquare()
{
    // 46340 squared is 2147395600, the largest square an int can hold. The list below holds its
    // direct successor and the largest int, where a root taken in floating point and rounded could
    // mislead.
    for (int n : {0, 1, 16, 144, 46340 * 46340})
        QVERIFY2(::isPerfectSquare(n), qPrintable(QString::number(n)));
    for (int n : {2, 15, 17, -4, 46340 * 46340 + 1, INT_MAX})
        QVERIFY2(!::isPerfectSquare(n), qPrintable(QString::number(n)));
}

void TstRounding::isFiniteAndCharacters()
{
    QVERIFY(isFinite(1.0));
    QVERIFY(isFinite(std::numeric_limits<double>::max()));
    QVERIFY(!isFinite(std::numeric_limits<double>::infinity()));
    QVERIFY(!isFinite(-std::numeric_limits<double>::infinity()));
    QVERIFY(!isFinite(std::numeric_limits<double>::quiet_NaN()));

    for (char c : {'a', 'z', 'A', 'Z', 'm'})
        QVERIFY(isAsciiLetter(c));
    // The first four are the direct neighbours of the two letter ranges, so a limit that is off by
    // one shows. Bytes above 127 are negative where char is signed and must be rejected as well.
    for (char c : {'@', '[', '`', '{', '0', ' ', '\xe9'})
        QVERIFY(!isAsciiLetter(c));
    for (char c : {'0', '5', '9'})
        QVERIFY(isAsciiDigit(c));
    for (char c : {'/', ':', 'a', '\xb2'})
        QVERIFY(!isAsciiDigit(c));
}

void TstRounding::isNearlyInteger_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("ulps");
    QTest::addColumn<bool>("expected");
    QTest::newRow("whole") << 3.0 << 4.0 << true;
    // The value is about 1e-14 off, more than 4 steps between neighbouring doubles near 3, so it
    // passes only through a fixed least tolerance. The next row, 2e-13 off, lies beyond that.
    QTest::newRow("within the floor") << 2.99999999999999 << 4.0 << true;
    QTest::newRow("beyond the floor") << 3.0000000000002 << 4.0 << false;
    QTest::newRow("negative") << -7.00000000000001 << 400.0 << true;
    QTest::newRow("half") << 0.5 << 400.0 << false;
    // Doubles near 1e9 are about 1.2e-7 apart, so an error of 1e-5 is some 84 steps: inside 400,
    // outside 4.
    QTest::newRow("large within 400 ulps") << 1e9 + 1e-5 << 400.0 << true;
    QTest::newRow("large beyond 4 ulps") << 1e9 + 1e-5 << 4.0 << false;
    // The number is whole, yet the answer is false because it does not fit an int.
    QTest::newRow("beyond int") << 1e20 << 400.0 << false;
}

void TstRounding::isNearlyInteger()
{
    QFETCH(double, x);
    QFETCH(double, ulps);
    QFETCH(bool, expected);
    QCOMPARE(::isNearlyInteger(x, ulps), expected);
}

void TstRounding::orderAndSortSmallSets()
{
    int a = 5;
    int b = 3;
    orderAscending(a, b);
    QCOMPARE(a, 3);
    QCOMPARE(b, 5);
    // A pair already in order must be left alone.
    orderAscending(a, b);
    QCOMPARE(a, 3);
    QCOMPARE(b, 5);

    double x = 5.0;
    double y = 3.0;
    // The double version also returns a value, in both calls y as it was before the call: 3 when
    // the two are swapped, then 5 when they already stand in order.
    QCOMPARE(orderAscending(x, y), 3.0);
    QCOMPARE(x, 3.0);
    QCOMPARE(y, 5.0);
    QCOMPARE(orderAscending(x, y), 5.0);

    // next_permutation visits each order only when it starts from the sorted one. The repeated 2
    // leaves three distinct orders, and the four values below give 24.
    std::vector<int> three = {-1, 2, 2};
    do {
        // The sort works in place, so it gets copies; changing the vector itself would upset the
        // sequence of permutations.
        int p = three[0], q = three[1], r = three[2];
        sortThreeInts(p, q, r);
        QVERIFY(p == -1 && q == 2 && r == 2);
        double u = three[0], v = three[1], w = three[2];
        sortThreeDoubles(u, v, w);
        QVERIFY(u == -1 && v == 2 && w == 2);
    } while (std::next_permutation(three.begin(), three.end()));

    std::vector<int> four = {-4, 1, 2, 3};
    do {
        int p = four[0], q = four[1], r = four[2], s = four[3];
        sortFourInts(p, q, r, s);
        QVERIFY2(p == -4 && q == 1 && r == 2 && s == 3,
                 qPrintable(QString("%1 %2 %3 %4").arg(four[0]).arg(four[1]).arg(four[2]).arg(four[3])));
    } while (std::next_permutation(four.begin(), four.end()));
}

void TstRounding::sortDescending()
{
    int values[] = {3, -1, 10, 0, 10, -7};
    sortIntsDescending(values, 6);
    const int expected[] = {10, 10, 3, 0, -1, -7};
    QVERIFY(std::equal(std::begin(values), std::end(values), std::begin(expected)));
    // A count of 0 must be accepted.
    sortIntsDescending(values, 0);

    unsigned counts[] = {1, 5, 3, 5};
    // The comparator is written for qsort and unsigned elements. The two fives make sure that
    // equal elements are handled.
    std::qsort(counts, 4, sizeof(unsigned), compareDescending);
    const unsigned sortedCounts[] = {5, 5, 3, 1};
    QVERIFY(std::equal(std::begin(counts), std::end(counts), std::begin(sortedCounts)));
}

void TstRounding::valueGranularity_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    // Any step divides 0, so it gets the fixed value 10000000, and so does a number that differs
    // from 0 only by rounding error.
    QTest::newRow("0") << 0.0 << 10000000.0;
    QTest::newRow("nearly 0") << 1e-14 << 10000000.0;
    // The result is a round step that goes into x a whole number of times. 150 is no multiple of
    // 100 and gives 50, 125 is a multiple of neither and gives 25, while 250 is itself such a
    // step.
    QTest::newRow("300") << 300.0 << 100.0;
    QTest::newRow("20") << 20.0 << 20.0;
    QTest::newRow("30") << 30.0 << 10.0;
    QTest::newRow("250") << 250.0 << 250.0;
    QTest::newRow("150") << 150.0 << 50.0;
    QTest::newRow("125") << 125.0 << 25.0;
    QTest::newRow("45") << 45.0 << 5.0;
    QTest::newRow("15") << 15.0 << 5.0;
    QTest::newRow("12") << 12.0 << 2.0;
    QTest::newRow("7") << 7.0 << 1.0;
    QTest::newRow("negative") << -300.0 << 100.0;
    QTest::newRow("computed whole") << 0.1 * 30 << 1.0;
    QTest::newRow("2.5") << 2.5 << 0.5;
    QTest::newRow("0.75") << 0.75 << 0.25;
    QTest::newRow("3.25") << 3.25 << 0.25;
    QTest::newRow("1.2") << 1.2 << 0.1;
    // The sum is slightly above 0.3 in binary, so the division test needs a tolerance to find 0.1.
    QTest::newRow("0.1 + 0.2") << 0.1 + 0.2 << 0.1;
    // No step in use divides 0.33, which is reported as -1.
    QTest::newRow("0.33") << 0.33 << -1.0;
}

void TstRounding::valueGranularity()
{
    QFETCH(double, x);
    QFETCH(double, expected);
    QCOMPARE(::valueGranularity(x), expected);
}

void TstRounding::scatterFraction_data()
{
    // Values worked out from the formula by a separate calculation.
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("expected");
    QTest::newRow("0") << 0.0 << 0.0;
    QTest::newRow("1") << 1.0 << 319.0 / 7000;
    QTest::newRow("2.25") << 2.25 << 135.0 / 7000;
    QTest::newRow("3.7") << 3.7 << 5232.0 / 7000;
    QTest::newRow("-45.5") << -45.5 << 3113.0 / 7000;
    QTest::newRow("120") << 120.0 << 4056.0 / 7000;
    QTest::newRow("1000") << 1000.0 << 3539.0 / 7000;
}

void TstRounding::scatterFraction()
{
    QFETCH(double, x);
    QFETCH(double, expected);
    QCOMPARE(::scatterFraction(x), expected);
}

void TstRounding::scatterFractionIsDeterministicAndInRange()
{
    // The inputs run from -740 to 740 in steps of 0.37, then far beyond the range of int, where a
    // conversion inside the formula could go wrong.
    std::vector<double> inputs;
    for (int i = -2000; i <= 2000; ++i)
        inputs.push_back(i * 0.37);
    for (double big : {1e6, -1e6, 123456789.5, 3e9, -3e9, 1e15, 1e200})
        inputs.push_back(big);

    std::vector<double> here;
    for (double x : inputs)
        here.push_back(::scatterFraction(x));
    std::vector<double> there;
    // The second thread computes the same list to show that results do not depend on per-thread
    // state. Only the worker writes to its vector, and join must come before the comparison, or
    // both threads would use it at once.
    std::thread worker([&] {
        for (double x : inputs)
            there.push_back(::scatterFraction(x));
    });
    worker.join();
    // This comparison is exact, with no tolerance for doubles.
    QVERIFY(here == there);

    // Both ends of the range are allowed, so callers must be ready for 1.0 itself.
    for (size_t i = 0; i < inputs.size(); ++i)
        QVERIFY2(here[i] >= 0.0 && here[i] <= 1.0, qPrintable(QString::number(inputs[i])));

    // Values that would leave the range fall back to 0.
    QCOMPARE(::scatterFraction(std::numeric_limits<double>::infinity()), 0.0);
    QCOMPARE(::scatterFraction(std::numeric_limits<double>::quiet_NaN()), 0.0);
}

VELTO_TEST_CLASS(TstRounding)
#include "tst_rounding.moc"
