/*
 * Pins the arithmetic and edge rules of small value types: layout boxes, integer rectangles and
 * points, page placements and version numbers. Coordinates here run upwards, so the top of a
 * rectangle is the larger y. Each slot builds its own objects and shares nothing with the others,
 * so they can run in any order.
 */
#include "mintgeometry.h"
#include "mlayoutbox.h"
#include "mversion.h"
#include "roundingfunctions.h"
#include "testregistry.h"

#include <QTest>

class TstRecords : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layoutBox()
    {
        // The arguments are width, height and descent. Joining adds the widths and takes the
        // larger part on each side of the baseline: ascents 240 and 110, descents 60 and 90, so
        // the height is 240 + 90 = 330, more than either box.
        const MLayoutBox joined = MLayoutBox(100, 300, 60).joinHorizontally(MLayoutBox(50, 200, 90));
        QCOMPARE(joined.width(), 150);
        QCOMPARE(joined.descent(), 90);
        QCOMPARE(joined.height(), 330);

        MLayoutBox box(10, 30, 5);
        QCOMPARE(QByteArray(box.debugText().data()), QByteArray("H:30 (25/5)  W:10"));
        // Setting the descent keeps the height and shrinks the ascent, 30 - 10 = 20, whereas
        // setting the ascent keeps the descent and changes the height, 40 + 10 = 50.
        box.setDescent(10);
        QCOMPARE(box.ascent(), 20);
        box.setAscent(40);
        QCOMPARE(box.height(), 50);
        box.grow(1, 2, 3);
        QVERIFY(box == MLayoutBox(11, 52, 13));
    }

    void rectContains_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("inside");
        // The left and bottom edges belong to the rectangle, the right and top edges do not.
        QTest::newRow("bottom-left corner") << 0 << 0 << true;
        QTest::newRow("last inside") << 199 << 99 << true;
        QTest::newRow("right edge") << 200 << 50 << false;
        QTest::newRow("top edge") << 50 << 100 << false;
    }

    void rectContains()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, inside);
        QCOMPARE(MIntRect(0, 100, 200, 0).contains(MIntPoint(x, y)), inside);
    }

    void rectCentresAndConversion()
    {
        // Half positions round away from zero: -1.5 gives -2, 1.5 gives 2 and 3.5 gives 4.
        QCOMPARE(MIntRect(-3, 0, 0, 0).centerX(), -2);
        QCOMPARE(MIntRect(1, 0, 2, 0).centerX(), 2);
        QCOMPARE(MIntRect(0, 5, 0, 2).centerY(), 4);
        // The height is bottom minus top, 5 - 20 = -15, so the QRect is not normalized.
        QCOMPARE(MIntRect(10, 20, 30, 5).toQRect(), QRect(10, 20, 20, -15));
        QVERIFY(MIntRect(1, 2, 3, 4) != MIntRect(1, 2, 3, 5));
        QVERIFY(!(MIntRect(1, 2, 3, 4) != MIntRect(1, 2, 3, 4)));
        QCOMPARE(roundToInt(2.5), 3);
        QCOMPARE(roundToInt(-2.5), -3);
        QCOMPARE(roundToInt(-2.4), -2);
    }

    void placement()
    {
        MPlacement p(2, MIntPoint(100, 500));
        p.setSize(MLayoutBox(50, 100, 20));
        // The far corner is 100 + 50 across and 500 - 100 down. It counts as inside, unlike the
        // right edge in MIntRect::contains, and the page must match too.
        QVERIFY(p.contains(2, MIntPoint(150, 400)));
        QVERIFY(!p.contains(1, MIntPoint(150, 400)));
        QVERIFY(!p.contains(2, MIntPoint(151, 400)));
        QVERIFY(p.rect() == MIntRect(100, 500, 150, 400));
        QVERIFY(p.bottomRight() == MIntPoint(150, 400));
        p.clear();
        QCOMPARE(p.page, 0);
        QCOMPARE(p.size.width, 0);
    }

    void versionParse_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QList<int>>("parts");
        // Empty parts at the start or between dots do not all count alike: a leading dot leaves
        // the major part 0, while two dots in a row act as one. Letters are skipped and a fifth
        // part is dropped.
        QTest::newRow("leading dot") << QByteArray(".5") << true << QList<int>{0, 5, 0, 0};
        QTest::newRow("double dot") << QByteArray("1..2") << true << QList<int>{1, 2, 0, 0};
        QTest::newRow("five parts") << QByteArray("2.1.3.4.5") << true << QList<int>{2, 1, 3, 4};
        QTest::newRow("letters") << QByteArray("abc") << true << QList<int>{0, 0, 0, 0};
        QTest::newRow("digit then letters") << QByteArray("3b.07") << true << QList<int>{3, 7, 0, 0};
        QTest::newRow("empty") << QByteArray("") << false << QList<int>{9, 9, 9, 9};
        QTest::newRow("dots only") << QByteArray("...") << true << QList<int>{0, 0, 0, 0};
    }

    void versionParse()
    {
        QFETCH(QByteArray, text);
        QFETCH(bool, ok);
        QFETCH(QList<int>, parts);
        // Starting from nines shows that empty text leaves the object untouched, while text
        // without digits sets the parts to 0.
        MVersion v(9, 9, 9, 9);
        QCOMPARE(v.parse(CString(text.constData())), ok);
        QCOMPARE((QList<int>{v.major, v.minor, v.third, v.fourth}), parts);
    }

    void versionPrint_data()
    {
        QTest::addColumn<QList<int>>("parts");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<QByteArray>("text");
        // Trailing zero parts are left out unless the minimum asks for them, and parts after the
        // first get two digits. A minimum above four yields an error text instead.
        QTest::newRow("major only") << QList<int>{3, 0, 0, 0} << 1 << QByteArray("3");
        QTest::newRow("two parts") << QList<int>{2, 5, 0, 0} << 1 << QByteArray("2.05");
        QTest::newRow("minimum three") << QList<int>{2, 5, 0, 0} << 3 << QByteArray("2.05.00");
        QTest::newRow("third needed") << QList<int>{3, 0, 1, 0} << 1 << QByteArray("3.00.01");
        QTest::newRow("program version") << QList<int>{3, 7, 0, 0} << 2 << QByteArray("3.07");
        QTest::newRow("all four") << QList<int>{1, 2, 3, 4} << 1 << QByteArray("1.02.03.04");
        QTest::newRow("minimum above four") << QList<int>{3, 0, 1, 0} << 5
                                            << QByteArray("Error MVersion::print(5) (3, 0, 1, 0)");
    }

    void versionPrint()
    {
        QFETCH(QList<int>, parts);
        QFETCH(int, minimum);
        QFETCH(QByteArray, text);
        const MVersion v(parts[0], parts[1], parts[2], parts[3]);
        QCOMPARE(QByteArray(v.print(minimum).data()), text);
    }

    void versionCompare()
    {
        QVERIFY(MVersion(1, 2, 0, 0).isOlderThan(MVersion(1, 2, 0, 1)));
        // Parts compare as numbers from the major one down, so 10 beats 9 whatever follows.
        QVERIFY(MVersion(1, 10, 0, 0).isNewerThan(MVersion(1, 9, 99, 99)));
        const MVersion v(4, 1, 2, 3);
        QVERIFY(v.isNewerOrEqual(v));
        QVERIFY(!v.isOlderThan(v));
        QVERIFY(!v.isNewerThan(v));
        QVERIFY(MVersion(-1, 0, 0, 0).isOlderThan(MVersion()));
        // The fourth part does not enter the packed number: 2, 5, 3, 9 gives 20503.
        QCOMPARE(MVersion(2, 5, 3, 9).packed(), 2 * 10000 + 5 * 100 + 3);
        QVERIFY(MVersion().isZero());
        QVERIFY(!MVersion(0, 0, 0, 1).isZero());
    }
};

VELTO_TEST_CLASS(TstRecords)
#include "tst_records.moc"
