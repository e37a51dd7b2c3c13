/*
 * Checks that the margin unit setting passes through QSettings as 0 for inches or 1 for
 * centimetres. The reading test stores a raw value and asks readMarginUnits(), the writing test
 * goes the other way, and both expect invalid values to end as 0.
 */
#include "marginunits.h"
#include "testregistry.h"

#include <QSettings>
#include <QTest>

namespace {

const QString storedUnitsKey = QStringLiteral("Defaults/MarginUnits");

} // namespace

class TstMarginUnits : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this after each data row, so a value stored by one row cannot reach the next.
    void cleanup() { QSettings().remove(storedUnitsKey); }

    void reading_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("units");
        QTest::newRow("missing") << QVariant() << 0;
        QTest::newRow("inches") << QVariant(0) << 0;
        QTest::newRow("centimetres") << QVariant(1) << 1;
        QTest::newRow("two") << QVariant(2) << 0;
        QTest::newRow("negative") << QVariant(-1) << 0;
        QTest::newRow("text") << QVariant(QStringLiteral("cm")) << 0;
    }
    void reading()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, units);
        // An invalid QVariant means that no key is written, which leaves readMarginUnits() to its
        // default.
        if (stored.isValid())
            QSettings().setValue(storedUnitsKey, stored);
        QCOMPARE(readMarginUnits(), units);
    }

    // An index that is no unit (a combo box without a current item gives -1) is stored as inches.
    void writing_data()
    {
        QTest::addColumn<int>("units");
        QTest::addColumn<int>("stored");
        QTest::newRow("inches") << 0 << 0;
        QTest::newRow("centimetres") << 1 << 1;
        QTest::newRow("no item") << -1 << 0;
        QTest::newRow("two") << 2 << 0;
    }
    void writing()
    {
        QFETCH(int, units);
        QFETCH(int, stored);
        writeMarginUnits(units);
        QCOMPARE(QSettings().value(storedUnitsKey).toInt(), stored);
    }
};

VELTO_TEST_CLASS(TstMarginUnits)
#include "tst_marginunits.moc"
