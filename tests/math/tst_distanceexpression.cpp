// The distance of two ordered pairs as an unsimplified root, checked against the test's own
// distance for whole, fractional, decimal and root coordinates.

#include "exactvalues.h"
#include "mexpression.h"
#include "morderedpair.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>

namespace {

// A failed approximation becomes NaN, and since comparisons with NaN are false, the tolerance
// checks below then fail. The coordinates contain no x, so the value given for it does not matter.
double distanceTestValue(const MExpression& e)
{
    double v = 0.0;
    return e.approximate(&v, 'x', 0.0) ? v : std::nan("");
}

} // namespace

class TstDistanceExpression : public QObject
{
    Q_OBJECT

private slots:
    void distance_data()
    {
        // Both lists hold x1, y1, x2, y2 in that order; the numbers are worked out apart from the
        // parser so that a misread text shows up.
        QTest::addColumn<QStringList>("coordinates");
        QTest::addColumn<QList<double>>("values");
        const double r2 = std::sqrt(2.0);
        const double r3 = std::sqrt(3.0);
        QTest::newRow("whole") << QStringList{"0", "0", "3", "4"} << QList<double>{0, 0, 3, 4};
        QTest::newRow("negative") << QStringList{"-2", "5", "4", "-3"} << QList<double>{-2, 5, 4, -3};
        QTest::newRow("fractions") << QStringList{"1/2", "-2/3", "7/4", "5/6"} << QList<double>{0.5, -2.0 / 3, 1.75, 5.0 / 6};
        QTest::newRow("decimals") << QStringList{"0.25", "-1.5", "2.75", "3.125"} << QList<double>{0.25, -1.5, 2.75, 3.125};
        // Here dx = -2√3 - √2, about -4.878, and dy = √2 - 3, about -1.586, so the distance is
        // about 5.13.
        QTest::newRow("roots") << QStringList{"sqrt(2)", "3", "-2*sqrt(3)", "sqrt(2)"}
                               << QList<double>{r2, 3, -2 * r3, r2};
        // Even a distance of 0 has to come back as a root node.
        QTest::newRow("equal points") << QStringList{"-4", "7", "-4", "7"} << QList<double>{-4, 7, -4, 7};
    }
    // A root of index 2, left unsimplified (a perfect square stays under the root), whose value is
    // the points' distance.
    void distance()
    {
        QFETCH(QStringList, coordinates);
        QFETCH(QList<double>, values);
        const MOrderedPair p1(MExpression(coordinates[0].toLatin1().constData()),
                              MExpression(coordinates[1].toLatin1().constData()));
        const MOrderedPair p2(MExpression(coordinates[2].toLatin1().constData()),
                              MExpression(coordinates[3].toLatin1().constData()));
        // Starts as 17 so that a result that was not written is noticed.
        MExpression out(17);
        QCOMPARE(distanceExpression(&out, p1, p2), &out);
        QCOMPARE(out.kind(), int(KindRoot));
        const double dx = values[2] - values[0];
        const double dy = values[3] - values[1];
        const double expected = std::sqrt(dx * dx + dy * dy);
        QVERIFY2(std::fabs(distanceTestValue(out) - expected) < 1e-9, qPrintable(QString::number(distanceTestValue(out))));
        // The caller simplifies: (0, 0) to (3, 4) becomes 5 only then.
        MExpression simplified(out);
        // Simplifying works in place, so it is done on a copy; the unsimplified root is still
        // needed below.
        simplified.simplify(SIMPLIFY_STANDARD);
        QVERIFY(std::fabs(distanceTestValue(simplified) - expected) < 1e-9);
        if (QByteArray(QTest::currentDataTag()) == "whole") {
            QVERIFY(simplified.equalsInteger(5));
            // Both expressions have the value 5, but equalsInteger goes by the form, and the root
            // is not yet an integer.
            QVERIFY(!out.equalsInteger(5));
        }
    }
};

VELTO_TEST_CLASS(TstDistanceExpression)
#include "tst_distanceexpression.moc"
