/*
 * Qt Test cases for MPoint and MVector: comparison with a tolerance, arithmetic, angles in
 * degrees, conversion to integer points, the archive layout and the run-time class records. Rows
 * with edge values reach a slot through QFETCH, and the slot computes and compares. The archive
 * cases go through bytes in both directions, with loadValue building a value and reading it back.
 * The slots share no state, so none relies on another having run.
 */
#include "carchive.h"
#include "mexception.h"
#include "mintgeometry.h"
#include "mpoint.h"
#include "archivehelpers.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>

namespace {

// Works for a type with a constructor from two numbers and a serialize method. The archive reads
// from a private copy of the bytes, so the caller's array stays as it is. Starting at (-7, -7)
// makes a coordinate that was never read stand out.
template <class T>
T loadValue(QByteArray bytes)
{
    T value(-7, -7);
    CArchive ar(&bytes, CArchive::Load);
    value.serialize(ar);
    return value;
}

} // namespace

class TstPoints : public QObject
{
    Q_OBJECT

private slots:
    void pointEquality_data()
    {
        QTest::addColumn<double>("x1");
        QTest::addColumn<double>("y1");
        QTest::addColumn<double>("x2");
        QTest::addColumn<double>("y2");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same") << 1.0 << 2.0 << 1.0 << 2.0 << true;
        QTest::newRow("absolute band near 1") << 1.0 << 2.0 << 1.0 + 1e-14 << 2.0 << true;
        // The difference is 1e-6, a billionth of the value, and already too much for the relative
        // tolerance.
        QTest::newRow("relative band at 1000") << 1000.0 << 0.0 << 1000.000001 << 0.0 << false;
        QTest::newRow("y differs") << 1.0 << 2.0 << 1.0 << 2.001 << false;
        // Near zero a relative tolerance shrinks to nothing, so an absolute one has to accept the
        // 5e-14.
        QTest::newRow("zero and tiny") << 0.0 << 0.0 << 5e-14 << -5e-14 << true;
        // Neighbouring doubles near 1e20 are 16384 apart, so only a relative tolerance can call
        // these two equal.
        QTest::newRow("large relative") << 1e20 << 0.0 << 1e20 * (1 + 2e-16) << 0.0 << true;
    }

    void pointEquality()
    {
        QFETCH(double, x1);
        QFETCH(double, y1);
        QFETCH(double, x2);
        QFETCH(double, y2);
        QFETCH(bool, equal);
        const MPoint a(x1, y1);
        const MPoint b(x2, y2);
        QCOMPARE(a == b, int(equal));
        // Swapping the sides must not change the answer, and != must be the exact opposite of ==.
        QCOMPARE(b == a, int(equal));
        QCOMPARE(a != b, int(!equal));
    }

    void pointArithmetic()
    {
        MPoint p(1, 2);
        const MVector v(3, -4);
        const MPoint moved(p, v);
        QCOMPARE(moved.x, 4.0);
        QCOMPARE(moved.y, -2.0);
        QCOMPARE((p + v).y, -2.0);
        QCOMPARE((p + MPoint(10, 20)).x, 11.0);
        QCOMPARE((p - MPoint(10, 20)).y, -18.0);

        // The compound operators must return the object itself and not a copy, hence the
        // comparison of addresses.
        MPoint& self = (p += v);
        QCOMPARE(&self, &p);
        QCOMPARE(p.x, 4.0);
        QCOMPARE(&(p -= v), &p);
        QCOMPARE(p.x, 1.0);
        QCOMPARE(p.y, 2.0);

        QCOMPARE(MPoint(1, 1).distanceTo(MPoint(4, 5)), 5.0);

        p.scaleBy(-2);
        QCOMPARE(p.x, -2.0);
        QCOMPARE(p.y, -4.0);

        MPoint q(7, 8);
        // p is (-2, -4) at this point and takes over (7, 8), while q receives the old p.
        p.swap(q);
        QCOMPARE(p.x, 7.0);
        QCOMPARE(q.y, -4.0);
        p.swapCoordinates();
        QCOMPARE(p.x, 8.0);
        QCOMPARE(p.y, 7.0);

        const MPoint fromQt(QPointF(0.5, -1.5));
        QCOMPARE(fromQt.toQPointF(), QPointF(0.5, -1.5));

        // Built from two points, the vector runs from the first to the second: (4 - 1, -2 - 2) =
        // (3, -4).
        QCOMPARE(MVector(MPoint(1, 2), MPoint(4, -2)).x, 3.0);
        QCOMPARE(MVector(MPoint(1, 2), MPoint(4, -2)).y, -4.0);
    }

    void toIntPointTruncates_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("ix");
        QTest::addColumn<int>("iy");
        // The cut goes towards zero: -2.9 gives -2, where rounding down would give -3.
        QTest::newRow("2.9, -2.9") << 2.9 << -2.9 << 2 << -2;
        QTest::newRow("-0.5, 0.999") << -0.5 << 0.999 << 0 << 0;
        QTest::newRow("whole") << -3.0 << 4.0 << -3 << 4;
    }

    void toIntPointTruncates()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, ix);
        QFETCH(int, iy);
        QCOMPARE(MPoint(x, y).toIntPoint(), MIntPoint(ix, iy));
    }

    // Right angles come out exact; others within rounding.
    void unitVectorFromDegrees_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<bool>("exact");
        QTest::newRow("90") << 90.0 << 0.0 << 1.0 << true;
        // -270 and 450 describe the same direction as 90 and have to be recognised as that right
        // angle.
        QTest::newRow("-270") << -270.0 << 0.0 << 1.0 << true;
        QTest::newRow("450") << 450.0 << 0.0 << 1.0 << true;
        QTest::newRow("-90") << -90.0 << 0.0 << -1.0 << true;
        QTest::newRow("270") << 270.0 << 0.0 << -1.0 << true;
        QTest::newRow("0") << 0.0 << 1.0 << 0.0 << true;
        // The sine of pi as a double is about 1.2e-16 and not 0, so this row allows for rounding.
        QTest::newRow("180") << 180.0 << -1.0 << 0.0 << false;
        QTest::newRow("-180") << -180.0 << -1.0 << 0.0 << false;
        QTest::newRow("45") << 45.0 << M_SQRT1_2 << M_SQRT1_2 << false;
        QTest::newRow("135") << 135.0 << -M_SQRT1_2 << M_SQRT1_2 << false;
        QTest::newRow("-120") << -120.0 << -0.5 << -std::sqrt(3.0) / 2 << false;
        QTest::newRow("300") << 300.0 << 0.5 << -std::sqrt(3.0) / 2 << false;
    }

    void unitVectorFromDegrees()
    {
        QFETCH(double, degrees);
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(bool, exact);
        const MVector v(degrees);
        if (exact) {
            // QCOMPARE on doubles uses a relative tolerance, which leaves no room when one side is
            // 0. A cosine of 6e-17 at 90 degrees would therefore fail here.
            QCOMPARE(v.x, x);
            QCOMPARE(v.y, y);
        } else {
            QVERIFY2(std::abs(v.x - x) < 1e-12, qPrintable(QString::number(v.x, 'g', 17)));
            QVERIFY2(std::abs(v.y - y) < 1e-12, qPrintable(QString::number(v.y, 'g', 17)));
        }
        QVERIFY(std::abs(v.length() - 1) < 1e-15);
    }

    void unitAndDivision()
    {
        const MVector zero = MVector(0, 0).unit();
        QCOMPARE(zero.x, 0.0);
        QCOMPARE(zero.y, 0.0);
        // A length of 1e-14 counts as zero, so the result is the zero vector and not (1, 0).
        const MVector tiny = MVector(1e-14, 0).unit();
        QCOMPARE(tiny.x, 0.0);
        QCOMPARE(tiny.y, 0.0);
        const MVector u = MVector(3, 4).unit();
        QVERIFY(std::abs(u.x - 0.6) < 1e-15);
        QVERIFY(std::abs(u.y - 0.8) < 1e-15);
        QCOMPARE(MVector(3, 4).length(), 5.0);

        // Dividing by zero, or by something this close to it, leaves the vector as it is instead
        // of producing infinities.
        for (double d : {0.0, 1e-20, -1e-20}) {
            const MVector q = MVector(5, 5) / d;
            QCOMPARE(q.x, 5.0);
            QCOMPARE(q.y, 5.0);
        }
        const MVector half = MVector(5, -5) / 2;
        QCOMPARE(half.x, 2.5);
        QCOMPARE(half.y, -2.5);
    }

    void vectorArithmetic()
    {
        const MVector v(2, -3);
        QCOMPARE((v * 2).y, -6.0);
        QCOMPARE((v + MVector(1, 1)).x, 3.0);
        // Negation flips the sign bit of a zero as well, giving -0.0, where 0 - x would give +0.0.
        // The two compare equal, so signbit is needed to see the difference.
        const MVector n = -MVector(0, 1);
        QVERIFY(std::signbit(n.x));
        QCOMPARE(n.y, -1.0);
        MVector s(1, 2);
        s.scaleBy(3);
        QCOMPARE(s.x, 3.0);
        QCOMPARE(s.y, 6.0);

        const MVector r = MVector(1, 0).rotated(90);
        QVERIFY(std::abs(r.x) < 1e-15);
        QVERIFY(std::abs(r.y - 1) < 1e-15);
        // A quarter turn clockwise takes (x, y) to (y, -x), so (2, 1) becomes (1, -2).
        const MVector r2 = MVector(2, 1).rotated(-90);
        QVERIFY(std::abs(r2.x - 1) < 1e-12);
        QVERIFY(std::abs(r2.y + 2) < 1e-12);
    }

    void angles_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("angle");
        QTest::newRow("east") << 1.0 << 0.0 << 0.0;
        // Straight west comes out as +180, not -180; directions below the x axis give negative
        // angles.
        QTest::newRow("west") << -1.0 << 0.0 << 180.0;
        QTest::newRow("north") << 0.0 << 2.0 << 90.0;
        QTest::newRow("south-west") << -1.0 << -1.0 << -135.0;
    }

    void angles()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, angle);
        QVERIFY(std::abs(MVector(x, y).angle() - angle) < 1e-12);
    }

    void angleTo()
    {
        // The angle is about 179.994 degrees and must not be snapped to 180.
        const double nearlyStraight = MVector(1, 0).angleTo(MVector(-1, -0.0001));
        QVERIFY2(nearlyStraight < 180 && nearlyStraight > 179.99, qPrintable(QString::number(nearlyStraight, 'g', 17)));
        // The result carries no sign: a quarter turn clockwise gives 90, not -90.
        QVERIFY(std::abs(MVector(1, 0).angleTo(MVector(0, -1)) - 90) < 1e-12);
        // Across the ±180 seam the smaller angle is taken.
        QVERIFY(std::abs(MVector(-1, 0.1).angleTo(MVector(-1, -0.1)) - 2 * std::atan(0.1) * 180 / M_PI) < 1e-9);
        QCOMPARE(MVector(3, 3).angleTo(MVector(1, 1)), 0.0);
    }

    void pointArchiveBytes()
    {
        const QByteArray bytes = serializedBytes(MPoint(1.5, -2));
        // Four bytes of version, then x and y as eight-byte doubles, 20 bytes in all, lowest byte
        // first.
        QCOMPARE(spacedHex(bytes), spacedHex(hexBytes("01000000 000000000000f83f 00000000000000c0")));
        const MPoint back = loadValue<MPoint>(bytes);
        QCOMPARE(back.x, 1.5);
        QCOMPARE(back.y, -2.0);

        // A vector shares the layout.
        QCOMPARE(serializedBytes(MVector(1.5, -2)), bytes);
        const MVector v = loadValue<MVector>(serializedBytes(MVector(-0.25, 1e300)));
        QCOMPARE(v.x, -0.25);
        QCOMPARE(v.y, 1e300);
    }

    void archiveVersions_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("refused");
        // These are x = 1.5 and y = -2, the same in the three rows, so only the version decides
        // the outcome.
        const QByteArray coordinates = hexBytes("000000000000f83f 00000000000000c0");
        QTest::newRow("version 0") << hexBytes("00000000") + coordinates << false;
        QTest::newRow("version 2") << hexBytes("02000000") + coordinates << true;
        // The version is compared as a signed number: ff ff ff ff is -1, which is not above the
        // current 1, so the data loads.
        QTest::newRow("version -1 reads") << hexBytes("ffffffff") + coordinates << false;
    }

    void archiveVersions()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, refused);
        // Kind 0 is a point and kind 1 a vector; both have to follow the same version rule.
        for (int kind = 0; kind < 2; ++kind) {
            bool threw = false;
            double x = 0;
            try {
                x = kind == 0 ? loadValue<MPoint>(bytes).x : loadValue<MVector>(bytes).x;
            } catch (const MLoadingFutureVersionException&) {
                threw = true;
            }
            QCOMPARE(threw, refused);
            if (!refused)
                QCOMPARE(x, 1.5);
        }
    }

    void classRecords()
    {
        QCOMPARE(MPoint().runtimeClass()->name().toQString(), QStringLiteral("MPoint"));
        QCOMPARE(MVector().runtimeClass()->name().toQString(), QStringLiteral("MVector"));
        // The record creates the object without knowing its type at the call, so the cast checks
        // that it is an MPoint. The caller owns it and deletes it through the base class.
        CObject* made = MPoint::classRecord()->createObject();
        auto* point = dynamic_cast<MPoint*>(made);
        QVERIFY(point);
        QCOMPARE(point->x, 0.0);
        QCOMPARE(point->y, 0.0);
        delete made;
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file.
VELTO_TEST_CLASS(TstPoints)
#include "tst_points.moc"
