/*
 * Parses pairs of expressions from text and checks haveSameSign on them. Two zeros count as the
 * same sign; an undefined value gives false, and so does a variable even when compared with
 * itself.
 */
#include "expressionsigns.h"
#include "mexpression.h"
#include "testregistry.h"

#include <QTest>

class TstSignPredicates : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void haveSameSign_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<bool>("same");
        QTest::newRow("both below 0") << "-3" << "-1/2" << true;
        QTest::newRow("both above 0") << "2" << "sqrt(2)" << true;
        QTest::newRow("opposite") << "-1" << "1" << false;
        QTest::newRow("one zero") << "0" << "1" << false;
        QTest::newRow("both zero") << "0" << "1-1" << true;
        QTest::newRow("no value") << "1/0" << "1" << false;
        QTest::newRow("a variable") << "x" << "x" << false;
    }
    void haveSameSign()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(bool, same);
        // The leading :: reaches the global function; the plain name would find this slot, which
        // takes no arguments.
        QCOMPARE(::haveSameSign(MExpression(a.toUtf8().constData()), MExpression(b.toUtf8().constData())), same);
    }

    void nearlyZeroCountsAsSame()
    {
        const MExpression tiny(1e-15);
        QVERIFY(::haveSameSign(tiny, MExpression(0)));
        QVERIFY(::haveSameSign(MExpression(-1e-15), tiny));
    }
};

VELTO_TEST_CLASS(TstSignPredicates)
#include "tst_signpredicates.moc"
