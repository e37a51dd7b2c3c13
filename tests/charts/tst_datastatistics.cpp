/*
 * Pins the list statistics to results worked out by hand, from averages, quartiles and outliers to
 * granularity, fingerprints and the removal of values. The checks call free functions on short
 * lists and compare what comes back. Several are table-driven in the Qt Test way: a slot ending in
 * _data fills rows, and the slot of the same name runs once per row. The number -99 marks a result
 * that a list can't give, so it appears as an expected value in many places. No slot hands state
 * to another.
 */
#include "datastatistics.h"
#include "mexpression.h"
#include "testregistry.h"

#include <QTest>

#include <climits>
#include <cmath>
#include <cstdint>

using DataList = QList<double>;

class TstDataStatistics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The deviation divides by n, not by n - 1. A quartile is the median of one half of the sorted
    // list, and an odd count leaves the middle value out of both halves. One value therefore has a
    // median but no quartiles.
    void statistics_data()
    {
        QTest::addColumn<DataList>("values");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<double>("mean");
        QTest::addColumn<double>("median");
        QTest::addColumn<double>("range");
        QTest::addColumn<double>("deviation");
        QTest::addColumn<double>("meanAbsoluteDeviation");
        QTest::addColumn<double>("q1");
        QTest::addColumn<double>("q3");
        QTest::addColumn<double>("iqr");
        QTest::addColumn<DataList>("modes");

        QTest::newRow("one value") << DataList{5} << 5.0 << 5.0 << 5.0 << 5.0 << 0.0 << 0.0 << 0.0 << -99.0
                                   << -99.0 << 0.0 << DataList{5};
        // Both quartiles are -99, so the interquartile range is their difference 0.
        QTest::newRow("empty") << DataList{} << -99.0 << -99.0 << -99.0 << -99.0 << -99.0 << -99.0 << -99.0
                               << -99.0 << -99.0 << 0.0 << DataList{-99};
        // Sorted: 1, 2, 2, 3, 3. The mean is 11 / 5 = 2.2 and the mean square 27 / 5 = 5.4, so the
        // variance is 5.4 - 4.84 = 0.56. Q1 is the median of {1, 2}, Q3 that of {3, 3}. Modes are
        // expected in ascending order, not in list order.
        QTest::newRow("two modes") << DataList{3, 1, 2, 3, 2} << 1.0 << 3.0 << 2.2 << 2.0 << 2.0 << std::sqrt(0.56)
                                   << 0.64 << 1.5 << 3.0 << 1.5 << DataList{2, 3};
        // Every value differs: every value is a mode.
        QTest::newRow("even halves, odd n") << DataList{100, 4, 3, 2, 1} << 1.0 << 100.0 << 22.0 << 3.0 << 99.0
                                            << std::sqrt(1522.0) << 31.2 << 1.5 << 52.0 << 50.5
                                            << DataList{1, 2, 3, 4, 100};
        QTest::newRow("1 to 7") << DataList{7, 6, 5, 4, 3, 2, 1} << 1.0 << 7.0 << 4.0 << 4.0 << 6.0 << 2.0
                                << 12.0 / 7.0 << 2.0 << 6.0 << 4.0 << DataList{1, 2, 3, 4, 5, 6, 7};
        // An even count leaves nothing out: the halves 1 ... 4 and 5 ... 8 have the medians 2.5
        // and 6.5.
        QTest::newRow("1 to 8") << DataList{1, 2, 3, 4, 5, 6, 7, 8} << 1.0 << 8.0 << 4.5 << 4.5 << 7.0
                                << std::sqrt(5.25) << 2.0 << 2.5 << 6.5 << 4.0 << DataList{1, 2, 3, 4, 5, 6, 7, 8};
        // The squared distances from 5 add up to 32, and 32 / 8 = 4 gives the deviation 2.
        // Dividing by 7 instead would give about 2.14.
        QTest::newRow("population deviation 2") << DataList{2, 4, 4, 4, 5, 5, 7, 9} << 2.0 << 9.0 << 5.0 << 4.5
                                                << 7.0 << 2.0 << 1.5 << 4.0 << 6.0 << 2.0 << DataList{4};
    }

    void statistics()
    {
        QFETCH(DataList, values);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(double, mean);
        QFETCH(double, median);
        QFETCH(double, range);
        QFETCH(double, deviation);
        QFETCH(double, meanAbsoluteDeviation);
        QFETCH(double, q1);
        QFETCH(double, q3);
        QFETCH(double, iqr);
        QFETCH(DataList, modes);
        const DataList before = values;
        QCOMPARE(dataMinimum(values), minimum);
        QCOMPARE(dataMaximum(values), maximum);
        QCOMPARE(dataMean(values), mean);
        QCOMPARE(dataMedian(values), median);
        // Quartile 2 has to agree with the median even for one value and for an empty list.
        QCOMPARE(dataQuartile(values, 2), median);
        QCOMPARE(dataRange(values), range);
        QCOMPARE(dataStandardDeviation(values), deviation);
        QCOMPARE(dataMeanAbsoluteDeviation(values), meanAbsoluteDeviation);
        QCOMPARE(dataQuartile(values, 1), q1);
        QCOMPARE(dataQuartile(values, 3), q3);
        QCOMPARE(dataInterquartileRange(values), iqr);
        QCOMPARE(dataModes(values), modes);
        QCOMPARE(dataQuartile(values, 4), -99.0);
        QCOMPARE(dataQuartile(values, 0), -99.0);
        if (values.size() >= 2) {
            QCOMPARE(quartileOfSorted(1, sortedValues(values)), q1);
            QCOMPARE(quartileOfSorted(3, sortedValues(values)), q3);
        }
        // The statistics work on copies.
        QCOMPARE(values, before);
    }

    void quartileOfTooFewSortedValues()
    {
        // No halves to take a median of: the marker, not a read before the list.
        QCOMPARE(quartileOfSorted(1, {4}), -99.0);
        QCOMPARE(quartileOfSorted(3, {}), -99.0);
        // This list is long enough, so it is the quartile number 5 that leads to the marker.
        QCOMPARE(quartileOfSorted(5, {1, 2, 3}), -99.0);
    }

    void outliers_data()
    {
        QTest::addColumn<DataList>("values");
        QTest::addColumn<int>("enabled");
        QTest::addColumn<DataList>("expected");

        // Q1 1.5 and Q3 52 put the high fence at 52 + 1.5 * 50.5 = 127.75: in so short a list the
        // large value widens the fence past itself.
        QTest::newRow("100 inside the fence") << DataList{1, 2, 3, 4, 100} << 1 << DataList{};
        // Q1 2 and Q3 6 put the high fence at 6 + 1.5 * 4 = 12.
        QTest::newRow("100 beyond the fence") << DataList{1, 2, 3, 4, 5, 6, 100} << 1 << DataList{100};
        // The fences are 1.5 - 1.5 * 4 = -4.5 and 5.5 + 1.5 * 4 = 11.5. The result keeps the order
        // of the list, so 100 comes before -100.
        QTest::newRow("both sides, in set order") << DataList{100, 1, 2, 3, 4, 5, 6, -100} << 1
                                                  << DataList{100, -100};
        QTest::newRow("switched off") << DataList{1, 2, 3, 4, 5, 6, 100} << 0 << DataList{};
        // Two values are their own quartiles, so neither can lie beyond a fence.
        QTest::newRow("too few values") << DataList{1, 100} << 1 << DataList{};
        // Values in tenths on a fence stay in, though the fence in doubles lands a hair past them.
        // Q1 29, Q3 34.8: the high fence is 34.8 + 1.5 * 5.8 = 43.5.
        QTest::newRow("on the high fence, tenths")
            << DataList{28, 34.8, 30, 29, 28.6, 35.8, 34.7, 34.4, 29.2, 32.3, 33, 44.1, 28.2, 31.4, 43.5} << 1
            << DataList{44.1};
        // Q1 63.7, Q3 72.5: the low fence is 63.7 - 1.5 * 8.8 = 50.5.
        QTest::newRow("on the low fence, tenths")
            << DataList{66.2, 50.8, 79.3, 72.5, 82.7, 66.3, 68.7, 82.9, 63.9, 69.9, 65.2, 50.5,
                        66.7, 67.9, 72.3, 66.6, 84.2, 47.5, 71.7, 81.6, 63.7, 59,   62.8}
            << 1 << DataList{47.5};
    }

    void outliers()
    {
        QFETCH(DataList, values);
        QFETCH(int, enabled);
        QFETCH(DataList, expected);
        // Below two values there is no quartile, and 0 is passed rather than the marker -99, which
        // would act as a real fence position.
        const double q1 = values.size() >= 2 ? dataQuartile(values, 1) : 0;
        const double q3 = values.size() >= 2 ? dataQuartile(values, 3) : 0;
        QCOMPARE(dataOutliers(values, enabled, q1, q3), expected);
    }

    void frequenciesCountsAndRatios()
    {
        const QList<MValueFrequency> expected{{1, 1}, {2, 2}, {3, 2}};
        QVERIFY(dataFrequencies({3, 2, 1, 3, 2}) == expected);
        QVERIFY(dataFrequencies({}).isEmpty());

        QCOMPARE(dataCountOf({1, 2, 2, 3}, 2), 2);
        QCOMPARE(dataCountOf({1, 2, 2, 3}, 2.5), 0);
        // An empty list gives the marker, which keeps it apart from a count of 0 in a list that
        // lacks the value.
        QCOMPARE(dataCountOf({}, 2), -99);
        // In doubles 0.1 + 0.2 is slightly more than 0.3, so the lookup has to compare with a
        // tolerance.
        QVERIFY(dataContains({1, 0.1 + 0.2}, 0.3));
        QVERIFY(!dataContains({}, 0));

        QVERIFY(dataAllIntegers({}));
        QVERIFY(dataAllIntegers({1, -2, 3.0000000000001}));
        QVERIFY(!dataAllIntegers({1, 2.5}));

        // Two of the four neighbouring pairs differ: 2 / 4 = 0.5. A single value has no pairs and
        // must give 0, not a division by zero.
        QCOMPARE(dataChangeRatio({1, 1, 2, 2, 3}), 0.5);
        QCOMPARE(dataChangeRatio({7}), 0.0);
    }

    void granularity_data()
    {
        QTest::addColumn<DataList>("values");
        QTest::addColumn<double>("expected");
        QTest::newRow("20 30 45") << DataList{20, 30, 45} << 5.0;
        QTest::newRow("halves") << DataList{0.5, 1.5} << 0.5;
        // The result need not divide each value: 0.25 is no multiple of 0.1.
        QTest::newRow("the smaller wins") << DataList{0.3, 0.25} << 0.1;
        QTest::newRow("no step") << DataList{1.37} << -1.0;
        // One value without a step spoils the whole list, though 10 and 20 have one.
        QTest::newRow("one without a step") << DataList{10, 1.37, 20} << -1.0;
        QTest::newRow("empty") << DataList{} << -1.0;
    }

    void granularity()
    {
        QFETCH(DataList, values);
        QFETCH(double, expected);
        QCOMPARE(dataGranularity(values), expected);
    }

    void mappedThroughExpression_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<DataList>("expected");
        QTest::newRow("linear") << "2x+1" << DataList{3, 5, 9};
        QTest::newRow("other letter") << "t^2" << DataList{1, 4, 16};
        // The inputs are 1, 2 and 4. The result holds two values, not three, so its positions no
        // longer match those of the input.
        QTest::newRow("undefined at 2 skipped") << "1/(x-2)" << DataList{-1, 0.5};
        QTest::newRow("constant") << "7" << DataList{7, 7, 7};
        QTest::newRow("two variables") << "x+y" << DataList{};
    }

    void mappedThroughExpression()
    {
        QFETCH(QString, expression);
        QFETCH(DataList, expected);
        const MExpression e(expression.toUtf8().constData());
        QCOMPARE(dataMappedThrough({1, 2, 4}, e), expected);
    }

    void identities()
    {
        int count = 0, minimum = 0, maximum = 0, median = 0, mean = 0, deviation = 0;
        // The marker is scaled like a real value: -99 becomes -9900 hundredths.
        dataSummaryHundredths({}, &count, &minimum, &maximum, &median, &mean, &deviation);
        QCOMPARE(count, 0);
        for (int v : {minimum, maximum, median, mean, deviation})
            QCOMPARE(v, -9900);

        // sd of {1, 2, 3} is √(2/3) = 0.8165 -> 82 hundredths.
        QCOMPARE(dataFingerprint({3, 1, 2}), 3 * 100000 + 100 * 10000 + 300 * 1000 + 200 * 100 + 200 * 10 + 82);
        // The count and the minimum share the first number, 3 * 10000 + 100 = 30100; the deviation
        // comes back both in the last one and as the return value.
        int a = 0, b = 0, c = 0, d = 0, e = 0;
        QCOMPARE(dataIdentity({3, 1, 2}, &a, &b, &c, &d, &e), 82);
        QCOMPARE(a, 3 * 10000 + 100);
        QCOMPARE(b, 300);
        QCOMPARE(c, 200);
        QCOMPARE(d, 200);
        QCOMPARE(e, 82);
    }

    void identitiesOfValuesBeyondTheIntRange()
    {
        // 24,150,000 has 2,415,000,000 hundredths: clamped to the int range, and the sums wrap.
        const DataList values{24150000, 24150000};
        int count = 0, minimum = 0, maximum = 0, median = 0, mean = 0, deviation = 0;
        dataSummaryHundredths(values, &count, &minimum, &maximum, &median, &mean, &deviation);
        QCOMPARE(count, 2);
        QCOMPARE(minimum, INT_MAX);
        QCOMPARE(maximum, INT_MAX);
        QCOMPARE(median, INT_MAX);
        QCOMPARE(mean, INT_MAX);
        QCOMPARE(deviation, 0);

        // Signed overflow is undefined in C++, so the expected sum is built in unsigned
        // arithmetic, which wraps modulo 2^32, and converted at the end.
        const std::uint32_t top = std::uint32_t(INT_MAX);
        const std::uint32_t fingerprint = 2u * 100000u + top * 10000u + top * 1000u + top * 100u + top * 10u;
        QCOMPARE(dataFingerprint(values), std::int32_t(fingerprint));
        int a = 0;
        // Outputs that aren't wanted may be null. The first one wraps as well: 20000 + 2147483647
        // becomes -2147463649.
        dataIdentity(values, &a, nullptr, nullptr, nullptr, nullptr);
        QCOMPARE(a, std::int32_t(2u * 10000u + top));
    }

    void removingValues()
    {
        // The last value differs from 1 by one rounding step and still counts as its duplicate.
        // The first of equal values stays, in its place.
        DataList values{3, 1, 3, 2, 1.0000000000000002};
        QCOMPARE(removeDuplicateValues(values), 2);
        QCOMPARE(values, (DataList{3, 1, 2}));

        values = {1, 2, 3, 2, 4};
        // Both 2s and the 4 go, which makes 3; the 5 isn't in the list and adds nothing to the
        // count.
        QCOMPARE(removeValuesOf(values, {2, 4, 5}), 3);
        QCOMPARE(values, (DataList{1, 3}));
    }
};

VELTO_TEST_CLASS(TstDataStatistics)

#include "tst_datastatistics.moc"
