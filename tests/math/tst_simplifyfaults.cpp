// Simplification results that must come out finished: an undefined part makes the whole result
// illegal, like logarithms combine, exact logarithms of constants are found, and numbers left
// beside each other by the fraction step are added.
#include "mexpression.h"
#include "testregistry.h"

#include <QTest>

class TstSimplifyFaults : public QObject
{
    Q_OBJECT

private slots:
    void undefinedPartMakesAllIllegal_data();
    void undefinedPartMakesAllIllegal();
    void finishedResults_data();
    void finishedResults();
};

void TstSimplifyFaults::undefinedPartMakesAllIllegal_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("mode");
    const char* const rootOfLog = "sqrt(8*(-1)*4x^3/((-x^2))-ln((-9))/(2+(-3)))";
    for (const int mode : {SIMPLIFY_STANDARD, SIMPLIFY_FACTORED, SIMPLIFY_DIVIDED_OUT, SIMPLIFY_SHORTEST})
        QTest::addRow("ln(-9) under a root, %d", mode) << rootOfLog << mode;
    // A factor 0 beside an undefined part takes nothing away from it.
    for (const int mode : {SIMPLIFY_STANDARD, SIMPLIFY_FACTORED, SIMPLIFY_DIVIDED_OUT, SIMPLIFY_SHORTEST})
        QTest::addRow("0(1/0) in a sum under a root, %d", mode) << "sqrt(2+0*(1/0))" << mode;
    for (const int mode : {SIMPLIFY_FACTORED, SIMPLIFY_SHORTEST}) {
        QTest::addRow("0(7/0), %d", mode) << "0*(7/0)" << mode;
        QTest::addRow("0 over |5x^2/0|, %d", mode) << "0/abs(5x^2/0)" << mode;
    }
    // Factors without a value that no rule has marked yet when the factor 0 is found.
    const char* const zeroBesideUndefined[] = {"0*ln(0)", "0*log(1,5)", "0*tan(pi/2)", "0*cot(0)", "0*csc(pi)",
                                               "0/ln(0)", "(x-x)*ln(0)", "sqrt(2+0*ln(0))", "0*factorial(-1)",
                                               "0*factorial(1-3)", "0*arcsec(0)", "0*x*arccsc(0)",
                                               // Parts holding a letter that have no value for any value of it.
                                               "0*log(1,x)", "0*log(1,x+1)", "0*(x+log(1,x))", "0*log(x,0)",
                                               "0*ln(abs(x)-abs(x))"};
    for (const char* input : zeroBesideUndefined) {
        for (const int mode : {SIMPLIFY_STANDARD, SIMPLIFY_FACTORED, SIMPLIFY_DIVIDED_OUT, SIMPLIFY_SHORTEST})
            QTest::addRow("%s, %d", input, mode) << input << mode;
    }
    QTest::newRow("log base 1 in a product, 601") << "x*log(1,5)+2" << int(SIMPLIFY_FACTORED);
    QTest::newRow("tan(pi/2) in a sum, 604") << "x+tan(pi/2)" << int(SIMPLIFY_SHORTEST);
}

void TstSimplifyFaults::undefinedPartMakesAllIllegal()
{
    QFETCH(QString, input);
    QFETCH(int, mode);
    MExpression e(input.toUtf8().constData());
    e.setDisplayOption(AngleRadians);
    e.simplify(mode);
    QCOMPARE(e.kind(), int(KindIllegal));
}

void TstSimplifyFaults::finishedResults_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");
    const int standard = SIMPLIFY_STANDARD;
    const int factored = SIMPLIFY_FACTORED;
    // Like logarithms over a common argument that is at least 0: log₃(a⁴) = 2·log₃(a²).
    QTest::newRow("3log3(a^2) - log3(a^4)") << "3*log(3,a^2)-log(3,a^4)" << standard << "log(3, aa)";
    QTest::newRow("3log3(a^2) - log3(a^4), 601") << "3*log(3,a^2)-log(3,a^4)" << factored << "log(3, aa)";
    QTest::newRow("log3(a^4) - 2log3(a^2) vanishes") << "log(3,a^4)-2*log(3,a^2)" << standard << "0";
    QTest::newRow("log2(x^2) over the smaller argument") << "log(2,x^6)-2*log(2,x^2)" << standard << "log(2, xx)";
    // A common argument that may be negative: log₃(a²) − 2·log₃(a) is −2πi/ln 3 at a < 0.
    QTest::newRow("log3(a^2) - 2log3(a) stays") << "log(3,a^2)-2*log(3,a)" << standard
                                                << "log(3, aa) + (-2 * log(3, a))";
    QTest::newRow("log2(x^3) - 2log2(x) stays, 601") << "log(2,x^3)-2*log(2,x)" << factored
                                                     << "log(2, xxx) + (-2 * log(2, x))";
    QTest::newRow("different arguments stay") << "log(3,a)+log(3,b)" << standard << "log(3, a) + log(3, b)";
    QTest::newRow("log8(2)") << "log(8,2)" << standard << "1 / 3";
    QTest::newRow("log8(2), 601") << "log(8,2)" << factored << "1 / 3";
    QTest::newRow("log4(8)") << "log(4,8)" << standard << "3 / 2";
    QTest::newRow("log4(1/2)") << "log(4,1/2)" << standard << "-1 / 2";
    QTest::newRow("log2(3) stays") << "log(2,3)" << standard << "log(2, 3)";
    QTest::newRow("log2(8) whole") << "log(2,8)" << standard << "3";
    QTest::newRow("trig squares add up") << "cos(-pi)^2-4*csc(-pi/3)^2-2*tan(10*pi/12)^2" << standard << "-5";
    QTest::newRow("trig squares add up, 601") << "cos(-pi)^2-4*csc(-pi/3)^2-2*tan(10*pi/12)^2" << factored << "-5";
    QTest::newRow("fractions add to a whole") << "2+1/3+2/3" << standard << "3";
    QTest::newRow("|-u| and |u| are like terms") << "abs(-x-3)-abs(x+3)" << standard << "0";
    // A factor 0 beside parts that have a value still makes the product 0.
    QTest::newRow("0 beside a function without variables, 601") << "0*ln(2)*tan(pi/4)+x" << factored << "x";
    QTest::newRow("0 beside arcsec 2 and 3!") << "0*arcsec(2)*factorial(3)+1" << standard << "1";
    QTest::newRow("0 beside log5(1)") << "0*log(5,1)+x" << standard << "x";
    QTest::newRow("|-u| and |u| are like terms, 601") << "2*abs(3-x)-abs(x-3)" << factored << "abs((3 - x))";
}

void TstSimplifyFaults::finishedResults()
{
    QFETCH(QString, input);
    QFETCH(int, mode);
    QFETCH(QString, expected);
    MExpression e(input.toUtf8().constData());
    e.setDisplayOption(AngleRadians);
    e.simplify(mode);
    QCOMPARE(QString::fromUtf8(e.toLinearText(false).data()), expected);
}

VELTO_TEST_CLASS(TstSimplifyFaults)
#include "tst_simplifyfaults.moc"
