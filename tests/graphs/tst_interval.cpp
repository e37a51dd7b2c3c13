// Intervals: built from inequalities and from ends, compared, and stored.

#include "carchive.h"
#include "mathclasses.h"
#include "mbinaryrelation.h"
#include "mexception.h"
#include "minterval.h"
#include "archivehelpers.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Checks how MInterval settles its two ends and their closed flags, whether they come from an
// inequality, from plain numbers or from stored bytes. Input that cannot form an interval gives
// the placeholder, 20 to 20 with both flags 0, which is also the default interval. The value
// 9999999.9, negative for the low end, marks a side without a bound. Loading bypasses the
// constructor's replacement of NaN, which is why the tests treat loaded intervals separately.
constexpr double unbounded = 9999999.9;
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

class TstInterval : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    void fromInequality_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("lowClosed");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<int>("highClosed");
        QTest::newRow("x >= 3") << "x>=3" << 1 << 3.0 << unbounded << 0;
        QTest::newRow("x > 3") << "x>3" << 0 << 3.0 << unbounded << 0;
        QTest::newRow("x < -2.5") << "x<-2.5" << 0 << -unbounded << -2.5 << 0;
        QTest::newRow("x <= 7") << "x<=7" << 0 << -unbounded << 7.0 << 1;
        // Dividing by -2 reverses the relation: -2x <= 6 becomes x >= -3, so the closed end moves
        // to the low side and the high side is unbounded.
        QTest::newRow("-2x <= 6 flips") << "-2x<=6" << 1 << -3.0 << unbounded << 0;
        // An inequality in two variables, like the squared one below, does not describe a single
        // interval and gives the placeholder.
        QTest::newRow("two variables") << "x+y<3" << 0 << 20.0 << 20.0 << 0;
        QTest::newRow("not linear") << "x^2<4" << 0 << 20.0 << 20.0 << 0;
    }

    void fromInequality()
    {
        QFETCH(QString, typed);
        QFETCH(int, lowClosed);
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(int, highClosed);
        const MInequality inequality(typed.toLatin1().constData());
        const MInterval interval(inequality);
        // No row expects a flag of -1 or an end of 0, so an output that getEnds failed to write
        // would be noticed.
        int lc = -1;
        int hc = -1;
        double l = 0;
        double h = 0;
        interval.getEnds(lc, l, h, hc);
        QCOMPARE(lc, lowClosed);
        QCOMPARE(l, low);
        QCOMPARE(h, high);
        QCOMPARE(hc, highClosed);
        QCOMPARE(interval.isLowUnbounded(), low == -unbounded);
        QCOMPARE(interval.isHighUnbounded(), high == unbounded);
    }

    void fromEnds_data()
    {
        QTest::addColumn<int>("lowClosed");
        QTest::addColumn<double>("low");
        QTest::addColumn<double>("high");
        QTest::addColumn<int>("highClosed");
        QTest::addColumn<bool>("placeholder");
        QTest::newRow("ends in the wrong order") << 1 << 5.0 << 2.0 << 1 << true;
        // Equal ends are accepted, even with one flag closed and the other open. Only a low end
        // above the high one is out of order.
        QTest::newRow("single point") << 1 << 4.0 << 4.0 << 0 << false;
        // Comparisons with NaN are false, so a plain test for low > high would let it through. It
        // has to be caught on either side.
        QTest::newRow("NaN low") << 1 << notANumber << 2.0 << 1 << true;
        QTest::newRow("NaN high") << 1 << 0.0 << notANumber << 1 << true;
        QTest::newRow("flag 2 kept") << 2 << -1.0 << 1.0 << 0 << false;
    }

    void fromEnds()
    {
        QFETCH(int, lowClosed);
        QFETCH(double, low);
        QFETCH(double, high);
        QFETCH(int, highClosed);
        QFETCH(bool, placeholder);
        const MInterval interval(lowClosed, low, high, highClosed);
        if (placeholder) {
            // The flags are replaced together with the ends: these rows pass 1 for both and must
            // read back 0.
            QCOMPARE(interval.low(), 20.0);
            QCOMPARE(interval.high(), 20.0);
            QCOMPARE(interval.lowClosed(), 0);
            QCOMPARE(interval.highClosed(), 0);
        } else {
            QCOMPARE(interval.low(), low);
            QCOMPARE(interval.high(), high);
            QCOMPARE(interval.lowClosed(), lowClosed);
            QCOMPARE(interval.highClosed(), highClosed);
        }
    }

    void equality()
    {
        // Flags compare only as zero or not zero, so 1 equals 2 and 1 equals 7, although the
        // stored numbers are kept as given.
        QVERIFY(MInterval(1, 0, 2, 1) == MInterval(2, 0, 2, 7));
        QVERIFY(MInterval(1, 0, 2, 1) != MInterval(0, 0, 2, 1));
        // Ends are compared exactly, and one representable step is enough to make them unequal.
        QVERIFY(MInterval(1, 0, 2, 1) != MInterval(1, 0, std::nextafter(2.0, 3.0), 1));
        QVERIFY(MInterval() == MInterval(0, 20, 20, 0));
        // A loaded NaN end never equals anything, itself included.
        MInterval loaded;
        const QByteArray nanLow = QByteArray::fromHex("000000000000f87f");
        // Bytes 0 to 3 hold the version and bytes 4 to 11 the low end, which is overwritten with a
        // little-endian quiet NaN. The constructor would have turned a NaN into the placeholder,
        // so it can get in only through loading.
        serializeFrom(loaded, serializedBytes(MInterval(0, 1, 2, 0)).replace(4, 8, nanLow));
        QVERIFY(std::isnan(loaded.low()));
        QVERIFY(!(loaded == loaded));
    }

    // The markers are recognised within a few units in the last place.
    void unboundedTolerance()
    {
        double nearLow = -unbounded;
        // Near ten million neighbouring doubles are about 1.9e-9 apart, so three steps towards
        // zero move the end by less than 1e-8. The next check is off by 0.1 and must count as an
        // ordinary end.
        for (int i = 0; i < 3; ++i)
            nearLow = std::nextafter(nearLow, 0.0);
        QVERIFY(MInterval(0, nearLow, 1, 0).isLowUnbounded());
        QVERIFY(!MInterval(0, -9999999.8, 1, 0).isLowUnbounded());
        QVERIFY(MInterval(0, 1, unbounded, 0).isHighUnbounded());
        QVERIFY(!MInterval(0, 1, unbounded, 0).isLowUnbounded());
    }

    // Low before high, the low flag before the high flag.
    void storedForm()
    {
        const MInterval interval(1, -1.5, 2, 0);
        const QByteArray bytes = serializedBytes(MInterval(interval));
        // After version 1 come -1.5 and 2 as little-endian doubles, then the flags 1 and 0 as
        // 32-bit integers: 4 + 8 + 8 + 4 + 4 = 28 bytes.
        QCOMPARE(spacedHex(bytes), spacedHex(hexBytes("01 00 00 00  00 00 00 00 00 00 f8 bf  00 00 00 00 00 00 00 40"
                                                      "  01 00 00 00  00 00 00 00")));
        MInterval back;
        serializeFrom(back, bytes);
        QVERIFY(back == interval);
        // Equality would accept any nonzero flag, so the exact value is checked as well.
        QCOMPARE(back.lowClosed(), 1);

        MInterval future;
        // The 24 zero bytes fill the space of both ends and flags, leaving version 2 as the only
        // reason to refuse the data.
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException,
                                 serializeFrom(future, hexBytes("02 00 00 00") + QByteArray(24, '\0')));
    }
};

VELTO_TEST_CLASS(TstInterval)
#include "tst_interval.moc"
