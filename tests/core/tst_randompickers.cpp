/*
 * Draws many values from the random price, round-number, near-value and normal pickers and checks
 * their limits, grids, frequencies and failure result. The seed is fixed before each check, so a
 * run repeats exactly and the statistical limits do not fail by chance. Slots ending in _data feed
 * rows to the slot named before that ending, which typically collects the draws in a set or
 * counter and compares them with the listed outcomes.
 */
#include "numberfunctions.h"
#include "randomfunctions.h"
#include "randompickers.h"
#include "testregistry.h"

#include <QMap>
#include <QSet>
#include <QTest>

#include <cmath>

namespace {

// The quotient is compared with its nearest whole number under a tolerance, because decimal steps
// are not exact in binary: 0.3 / 0.1 comes out just below 3. The step must not be 0.
bool isMultipleOf(double v, double step)
{
    return nearlyEqual(v / step, std::round(v / step), 400);
}

} // namespace

class TstRandomPickers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row, so a row draws the same
    // values whether it runs alone or after others.
    void init() { threadSrand(7); }

    void sameSeedSameValues()
    {
        // The lambda reseeds itself, so both calls start from one state and gather 250 values
        // each.
        auto run = [] {
            threadSrand(2024);
            QList<double> values;
            for (int i = 0; i < 50; ++i) {
                values << randomPrice(1, 500) << randomRoundNumberAbove(37.5)
                       << randomValueNear(50, 1, 0.2, 0, 1000, true, 0, 4)
                       << randomSpacedValueNear(50, 5, 1, 0.5, 0, 1000, 0, 3) << randomNormalRounded(10, 100, 5);
            }
            return values;
        };
        QCOMPARE(run(), run());
    }

    void roundNumberAbove_data()
    {
        // Choices that coincide are listed once: above 7.2 the next multiples of 5 and of 10 are
        // both 10. A whole 7 does not offer 8, and 300 comes back as itself rather than as
        // something larger.
        QTest::addColumn<double>("x");
        QTest::addColumn<QList<int>>("choices");
        QTest::newRow("7.2") << 7.2 << QList<int>{8, 10};
        QTest::newRow("5") << 5.0 << QList<int>{10};
        QTest::newRow("7") << 7.0 << QList<int>{10};
        QTest::newRow("0.4") << 0.4 << QList<int>{1, 5, 10};
        QTest::newRow("12") << 12.0 << QList<int>{15, 20, 100};
        QTest::newRow("45.5") << 45.5 << QList<int>{50, 60, 100};
        QTest::newRow("60") << 60.0 << QList<int>{100};
        QTest::newRow("130") << 130.0 << QList<int>{140, 150, 200};
        QTest::newRow("250") << 250.0 << QList<int>{260, 300};
        QTest::newRow("300") << 300.0 << QList<int>{300};
        QTest::newRow("1234.5") << 1234.5 << QList<int>{1240, 1250, 1300};
    }

    void roundNumberAbove()
    {
        QFETCH(double, x);
        QFETCH(QList<int>, choices);
        // Comparing whole sets fails both for a value that is not listed and for a listed one that
        // no draw produced.
        QSet<int> seen;
        for (int i = 0; i < 2000; ++i)
            seen.insert(randomRoundNumberAbove(x));
        QCOMPARE(seen, QSet<int>(choices.begin(), choices.end()));
    }

    void roundNumberAboveRate()
    {
        // The limits centre on 3000, a third of the draws, which fits three equally likely
        // candidates of which one is 8 and two fall on 10.
        int eights = 0;
        for (int i = 0; i < 9000; ++i)
            eights += randomRoundNumberAbove(7.2) == 8 ? 1 : 0;
        QVERIFY(eights > 2500 && eights < 3500);
    }

    // Money handed over for a price in each of the three bands: never below the price, a whole
    // multiple of $100 handed over as itself.
    void amountTendered_data()
    {
        QTest::addColumn<double>("price");
        QTest::addColumn<QList<double>>("amounts");
        QTest::newRow("7.25") << 7.25 << QList<double>{8, 10};
        QTest::newRow("3") << 3.0 << QList<double>{5, 10};
        QTest::newRow("9.99") << 9.99 << QList<double>{10};
        QTest::newRow("12.99") << 12.99 << QList<double>{15, 20, 100};
        QTest::newRow("40") << 40.0 << QList<double>{100};
        QTest::newRow("99.5") << 99.5 << QList<double>{100};
        QTest::newRow("135.5") << 135.5 << QList<double>{140, 150, 200};
        QTest::newRow("250") << 250.0 << QList<double>{260, 300};
        QTest::newRow("800") << 800.0 << QList<double>{800};
    }
    void amountTendered()
    {
        QFETCH(double, price);
        QFETCH(QList<double>, amounts);
        QSet<double> seen;
        for (int i = 0; i < 2000; ++i)
            seen.insert(::amountTendered(price));
        QCOMPARE(seen, QSet<double>(amounts.begin(), amounts.end()));
    }

    void priceSmallRange()
    {
        QSet<QString> endings;
        for (int i = 0; i < 5000; ++i) {
            const double price = randomPrice(1, 5);
            // The lower limit is 0.5 because the lowest whole amount, 1, can itself be lowered by
            // 0.5.
            QVERIFY2(price >= 0.5 - 1e-9 && price <= 5 + 1e-9, qPrintable(QString::number(price)));
            // A price lowered by 0.01, such as 2.99, is off the 0.05 grid, so adding the cent back
            // must give a whole number.
            const bool lowered = isMultipleOf(price + 0.01, 1);
            QVERIFY2(lowered || isMultipleOf(price, 0.05), qPrintable(QString::number(price)));
            endings.insert(QString::number(price - std::floor(price), 'f', 2));
        }
        // Whole, lowered by 0.01 and 0.05, halves and twentieths all occur.
        for (const char* ending : {"0.00", "0.99", "0.95", "0.50", "0.05"})
            QVERIFY2(endings.contains(QString::fromLatin1(ending)), ending);
    }

    void priceWholeAmountsLowered()
    {
        // Every amount drawn over this range is whole; 80 % are then lowered, by 0.01, 0.05 or 0.5 in equal parts.
        QMap<QString, int> endings;
        // Of 12000 draws, 2400 should stay whole and the other 9600 split into three times 3200.
        // The limits below allow 400 either way.
        const int n = 12000;
        for (int i = 0; i < n; ++i) {
            const double price = randomPrice(100, 300);
            ++endings[QString::number(price - std::floor(price), 'f', 2)];
        }
        // QMap returns its keys in ascending order, so the expected list has to be sorted too. A
        // fifth ending would fail here.
        QCOMPARE(endings.keys(), (QStringList{"0.00", "0.50", "0.95", "0.99"}));
        QVERIFY(endings["0.00"] > 2000 && endings["0.00"] < 2800);
        for (const char* ending : {"0.50", "0.95", "0.99"})
            QVERIFY2(endings[ending] > 2800 && endings[ending] < 3600, ending);
    }

    void priceGrid_data()
    {
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        // Starting at 0 matters because lowering a whole amount could reach 0 or less, which the
        // check for a price above 0 would catch.
        QTest::newRow("0..4") << 0 << 4;
        QTest::newRow("10..50") << 10 << 50;
        QTest::newRow("100..900") << 100 << 900;
        QTest::newRow("1000..5000") << 1000 << 5000;
        QTest::newRow("2000..30000") << 2000 << 30000;
    }

    void priceGrid()
    {
        QFETCH(int, lo);
        QFETCH(int, hi);
        for (int i = 0; i < 3000; ++i) {
            const double price = randomPrice(lo, hi);
            const QByteArray text = QByteArray::number(price);
            QVERIFY2(price > 0, text);
            // A lowered price may fall below lo by up to 0.5, as when 100 becomes 99.5, but hi is
            // not exceeded.
            QVERIFY2(price >= lo - 0.5 - 1e-9 && price <= hi + 1e-9, text);
            QVERIFY2(isMultipleOf(price, 0.05) || isMultipleOf(price + 0.01, 1), text);
            // No lowering may show in this range: 1999.99 passes the check above but is no
            // multiple of 50.
            if (lo >= 1000)
                QVERIFY2(isMultipleOf(price, 50), text);
        }
    }

    void valueNear_data()
    {
        // The last two columns are extremes that must actually be reached. A fraction of 0.2
        // around 50 gives 40 to 60. Around 95 it gives 76 to 114, which hi cuts at 100; as the
        // largest value is then 99, hi itself is excluded.
        QTest::addColumn<double>("target");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("lo");
        QTest::addColumn<double>("hi");
        QTest::addColumn<bool>("roundToFiveOrTen");
        QTest::addColumn<double>("bias");
        QTest::addColumn<int>("minSteps");
        QTest::addColumn<double>("smallest");
        QTest::addColumn<double>("largest");
        QTest::newRow("plain window") << 50.0 << 1.0 << 0.2 << 0.0 << 1000.0 << false << 0.0 << 4 << 40.0 << 60.0;
        QTest::newRow("five or ten") << 50.0 << 1.0 << 0.2 << 0.0 << 1000.0 << true << 0.0 << 4 << 40.0 << 60.0;
        QTest::newRow("cut by hi") << 95.0 << 1.0 << 0.2 << 0.0 << 100.0 << false << 0.0 << 4 << 76.0 << 99.0;
        // A tenth of 10 leaves just 9 and 11, fewer than the 6 steps asked for, so the window
        // grows to 7 to 13, which holds six values besides the target.
        QTest::newRow("widened both ways") << 10.0 << 1.0 << 0.1 << 0.0 << 1000.0 << false << 0.0 << 6 << 7.0
                                           << 13.0;
        // A bias of 100 puts the values above the target and -100 puts them below. To offer four
        // values on one side, widening runs past hi up to 9, or past lo down to 1.
        QTest::newRow("widened upward") << 5.0 << 1.0 << 0.2 << 4.0 << 6.0 << false << 100.0 << 4 << 6.0 << 9.0;
        QTest::newRow("widened downward") << 5.0 << 1.0 << 0.2 << 4.0 << 6.0 << false << -100.0 << 4 << 1.0 << 4.0;
        QTest::newRow("tenths") << 2.5 << 0.1 << 0.2 << 0.0 << 100.0 << false << 0.0 << 4 << 2.0 << 3.0;
    }

    void valueNear()
    {
        QFETCH(double, target);
        QFETCH(double, step);
        QFETCH(double, fraction);
        QFETCH(double, lo);
        QFETCH(double, hi);
        QFETCH(bool, roundToFiveOrTen);
        QFETCH(double, bias);
        QFETCH(int, minSteps);
        QFETCH(double, smallest);
        QFETCH(double, largest);
        // Each extreme starts at the opposite end, so the checks after the loop fail unless the
        // draws spread across the whole window.
        double low = largest;
        double high = smallest;
        for (int i = 0; i < 3000; ++i) {
            const double v = randomValueNear(target, step, fraction, lo, hi, roundToFiveOrTen, bias, minSteps);
            const QByteArray text = QByteArray::number(v);
            QVERIFY2(v >= smallest - 1e-9 && v <= largest + 1e-9, text);
            QVERIFY2(!nearlyEqual(v, target), text);
            QVERIFY2(isMultipleOf(v, step), text);
            low = std::min(low, v);
            high = std::max(high, v);
        }
        QVERIFY(nearlyEqual(low, smallest));
        QVERIFY(nearlyEqual(high, largest));
    }

    void valueNearRoundsToFiveOrTen()
    {
        // The target 50 is itself a multiple of 5, so rounding could land on it; the last check
        // makes sure it still does not come out.
        QSet<int> seen;
        for (int i = 0; i < 3000; ++i)
            seen.insert(int(randomValueNear(50, 1, 0.2, 0, 1000, true, 0, 4)));
        // Rounding makes multiples of 5 much more common than other integers.
        for (int v : {40, 45, 55, 60})
            QVERIFY(seen.contains(v));
        QVERIFY(!seen.contains(50));
    }

    void spacedValueNear()
    {
        // Half of 50 gives the window 25 to 75, and the gap keeps values at 45 or below and 55 or
        // above. The loop does not reseed, so at most four distinct results in 3000 draws means
        // the candidates stay put between calls.
        QMap<double, int> seen;
        for (int i = 0; i < 3000; ++i) {
            const double v = randomSpacedValueNear(50, 5, 1, 0.5, 0, 1000, 0, 3);
            const QByteArray text = QByteArray::number(v);
            QVERIFY2(v >= 25 && v <= 75, text);
            QVERIFY2(std::fabs(v - 50) >= 5, text);
            QVERIFY2(isMultipleOf(v, 1), text);
            ++seen[v];
        }
        // One fixed candidate per slot: two slots on each side.
        QVERIFY(seen.size() >= 3 && seen.size() <= 4);
    }

    void spacedValueNearWidens()
    {
        // A tenth of 50 leaves 45 to 55, where a gap of 5 admits just the two end values. Asking
        // for 4 forces a wider window, so no outer limit is checked.
        QSet<double> seen;
        for (int i = 0; i < 3000; ++i) {
            const double v = randomSpacedValueNear(50, 5, 1, 0.1, 0, 1000, 0, 4);
            QVERIFY2(std::fabs(v - 50) >= 5, QByteArray::number(v));
            seen.insert(v);
        }
        QVERIFY(seen.size() >= 4);
    }

    // A picker set up once draws what as many separate calls would, seed for seed: the wrong-value
    // pools rely on it to keep their questions.
    void spacedValuePickerMatchesCalls_data()
    {
        QTest::addColumn<double>("centre");
        QTest::addColumn<double>("gap");
        QTest::addColumn<double>("step");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<int>("minCount");
        // No results are listed because the two ways only have to agree. A quarter of 2000000 at a
        // gap of 5 spans about 100000 gaps on each side, and the last row asks for a million
        // candidates from a fraction of 0.
        QTest::newRow("few slots") << 50.0 << 5.0 << 1.0 << 0.5 << 3;
        QTest::newRow("widened") << 50.0 << 5.0 << 1.0 << 0.1 << 4;
        QTest::newRow("decimal step") << 37.4 << 0.5 << 0.1 << 0.25 << 4;
        QTest::newRow("too wide to keep") << 2.0e6 << 5.0 << 1.0 << 0.25 << 4;
        QTest::newRow("unreachable count") << 10.0 << 1.0 << 1.0 << 0.0 << 1000000;
    }

    void spacedValuePickerMatchesCalls()
    {
        QFETCH(double, centre);
        QFETCH(double, gap);
        QFETCH(double, step);
        QFETCH(double, fraction);
        QFETCH(int, minCount);
        threadSrand(11);
        QList<double> called;
        for (int i = 0; i < 20; ++i)
            called << randomSpacedValueNear(centre, gap, step, fraction, 0, 1e10, 0, minCount);
        // The seed is set again before the picker is built, so random numbers used by its
        // constructor count as well.
        threadSrand(11);
        const MSpacedValuePicker picker(centre, gap, step, fraction, 0, 1e10, 0, minCount);
        QList<double> drawn;
        for (int i = 0; i < 20; ++i)
            drawn << picker.draw();
        QCOMPARE(drawn, called);
    }

    void impossibleRequestsFail_data()
    {
        QTest::addColumn<int>("which");
        QTest::newRow("near: only the target in the window") << 0;
        QTest::newRow("near: empty window") << 1;
        QTest::newRow("near: zero step") << 2;
        QTest::newRow("spaced: only the centre slot") << 3;
        QTest::newRow("spaced: zero gap") << 4;
        QTest::newRow("normal: zero step") << 5;
    }

    void impossibleRequestsFail()
    {
        QFETCH(int, which);
        // A result of 0 would not pass, so a row number without a case fails instead of going
        // unnoticed.
        double v = 0;
        switch (which) {
        // A fraction and a minimum of 0 leave only the target in the window and ask for no
        // widening, so nothing remains to draw.
        case 0: v = randomValueNear(5, 1, 0, 0, 100, false, 0, 0); break;
        case 1: v = randomValueNear(5, 1, 0, 5, 5, false, 0, -5); break;
        case 2: v = randomValueNear(5, 0, 0.2, 0, 100, false, 0, 4); break;
        case 3: v = randomSpacedValueNear(10, 1, 1, 0, 5, 15, 0, 0); break;
        case 4: v = randomSpacedValueNear(10, 0, 1, 0.5, 0, 100, 0, 2); break;
        case 5: v = randomNormalRounded(10, 100, 0); break;
        }
        QCOMPARE(v, -99.0);
    }

    void normalRounded()
    {
        double sum = 0;
        double squares = 0;
        const int n = 6000;
        for (int i = 0; i < n; ++i) {
            // The arguments are deviation 10, mean 100 and step 5, so 40 to 160 is six deviations
            // either way.
            const double v = randomNormalRounded(10, 100, 5);
            QVERIFY2(isMultipleOf(v, 5), QByteArray::number(v));
            QVERIFY2(v >= 40 && v <= 160, QByteArray::number(v));
            sum += v;
            squares += v * v;
        }
        // The deviation is the root of the mean square less the squared mean. Rounding to 5 adds
        // about 25 / 12 to the variance of 100, giving roughly 10.1, well inside the limits.
        const double mean = sum / n;
        const double deviation = std::sqrt(squares / n - mean * mean);
        QVERIFY2(mean > 99 && mean < 101, qPrintable(QString::number(mean)));
        QVERIFY2(deviation > 8.5 && deviation < 11.5, qPrintable(QString::number(deviation)));
    }
};

// The moc output needs the full class definition, so its include must stay below the class.
VELTO_TEST_CLASS(TstRandomPickers)
#include "tst_randompickers.moc"
