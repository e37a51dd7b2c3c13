// The numbers of a command call and one text approximated as a number, as the graph commands read
// their arguments.

#include "cstring.h"
#include "expressionparser.h"
#include "testhelpers.h"
#include "testregistry.h"
#include "textfunctions.h"

#include <QTest>

#include <cmath>
#include <memory>

// Each test slot has a partner ending in _data, and Qt Test runs the slot once for every row that
// partner adds, so a new case needs a row and no new code.
class TstCallNumbers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void functionCallNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QString>("message");

        QTest::newRow("circle") << "circle(0, 0, 2)" << 3 << QList<double>{0, 0, 2} << QString();
        QTest::newRow("blanks around") << "  line(1/2, -3, 2^3, sqrt(16))  " << 4 << QList<double>{0.5, -3, 8, 4}
                                       << QString();
        QTest::newRow("no call name") << "(1, 2)" << 0 << QList<double>{} << "No function name";
        // The text does end in a parenthesis, but that one closes the second group; the group
        // opened right after f closes earlier, so the call is refused.
        QTest::newRow("not closed at the end") << "f(1)(2)" << 0 << QList<double>{}
                                               << "Last character does not close function call";
        QTest::newRow("no parenthesis") << "circle" << 0 << QList<double>{} << "No open paren";
        // The three arguments are counted even though r has no value, so a positive count does not
        // mean that an array came back.
        QTest::newRow("variable keeps the count") << "circle(0, 0, r)" << 3 << QList<double>{}
                                                  << "Could not approximate r";
        QTest::newRow("empty argument") << "line(1,,2)" << 0 << QList<double>{} << "Function parameter required";
    }
    void functionCallNumbers()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QList<double>, values);
        QFETCH(QString, message);
        // Count and message start with values that no row expects, so the parser has to write
        // both, and a success has to clear the old message.
        int n = -1;
        CString error("stale");
        // The returned array belongs to the caller, who releases it with delete[]; it is null when
        // the row lists no values.
        std::unique_ptr<double[]> numbers(parseFunctionCallNumbers(CString(text), n, error, 90));
        QCOMPARE(error.toQString(), message);
        QCOMPARE(n, count);
        QCOMPARE(numbers != nullptr, !values.isEmpty());
        for (int i = 0; i < values.size(); ++i)
            QCOMPARE(numbers[i], values.at(i));
    }

    void approximateAsNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("option");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("message");

        QTest::newRow("fraction") << "3/4" << 90 << true << 0.75 << QString();
        QTest::newRow("degrees") << "sin(90)" << 90 << true << 1.0 << QString();
        // Option 91 takes the angle in radians, so sin(90) is about 0.894 where option 90 gives 1.
        QTest::newRow("radians") << "sin(90)" << 91 << true << std::sin(90.0) << QString();
        QTest::newRow("illegal") << "(x+1" << 90 << false << 0.0 << "Invalid expression '(x+1'";
        QTest::newRow("variable") << "2q" << 90 << false << 0.0 << "Could not approximate '2q'";
    }
    void approximateAsNumber()
    {
        QFETCH(QString, text);
        QFETCH(int, option);
        QFETCH(bool, ok);
        QFETCH(double, value);
        QFETCH(QString, message);
        GermanLocale german;
        double v = -1;
        CString error;
        // The leading :: is needed because this slot has the same name and would hide the free
        // function.
        QCOMPARE(::approximateAsNumber(CString(text), v, error, option), ok);
        QCOMPARE(error.toQString(), message);
        if (ok)
            QVERIFY(std::fabs(v - value) < 1e-12);
    }
};

VELTO_TEST_CLASS(TstCallNumbers)
#include "tst_callnumbers.moc"
