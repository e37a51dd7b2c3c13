/*
 * Exercises the quotient rewrites of MExpression: an expression is built, usually from text, one
 * pass rewrites it in place, and the kind, operands or linear text that result are checked. Where
 * the layout of a result may vary, values at a sample point or isEquivalent are compared instead
 * of text. Slots ending in _data supply the rows for the slot with the same base name, which QTest
 * runs once for each row.
 */
#include "mexpression.h"
#include "mterm.h"
#include "testregistry.h"

#include <QTest>

namespace {

QString linear(const MExpression& e)
{
    return QString::fromUtf8(e.toLinearText(false).data());
}

// Both defined at x and nearly equal there.
bool sameValueAt(const MExpression& a, const MExpression& b, double x)
{
    // The && stops at the first side that has no value at x, so an undefined point gives false and
    // the 0.0 starting values are never compared.
    double va = 0.0;
    double vb = 0.0;
    return a.approximate(&va, 'x', x) && b.approximate(&vb, 'x', x) && qAbs(va - vb) < 1e-9;
}

MExpression parsedQuotient(const char* text)
{
    MExpression e(text);
    return e;
}

} // namespace

class TstQuotients : public QObject
{
    Q_OBJECT

private slots:
    void zeroDenominatorIsIllegal();
    void decimalConstants_data();
    void decimalConstants();
    void nestedQuotients();
    void reduceQuotientCancels_data();
    void reduceQuotientCancels();
    void reduceQuotientCoefficients();
    void divideSumByTerm();
    void divideOutNeedsSumNumerator();
    void cancelCommonFactors_data();
    void cancelCommonFactors();
    void factorOneCancelsNothing();
    void powersOfMinusOneStayLegal_data();
    void powersOfMinusOneStayLegal();
    void angleUnitSurvivesRebuild();
};

void TstQuotients::zeroDenominatorIsIllegal()
{
    // 0/0 is in the list because its zero numerator must not turn the result into 0: the zero
    // denominator decides.
    for (const char* text : {"5/0", "x/0", "(x+1)/0", "0/0"}) {
        MExpression e(text);
        e.quotientPass();
        QVERIFY2(e.kind() == KindIllegal, text);
    }
}

void TstQuotients::decimalConstants_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("decimals") << "7.5/2.5" << int(KindTerm) << "3";
    QTest::newRow("zero divisor") << "1.5/0" << int(KindIllegal) << "";
    // Two integers stay a fraction: 3/4 must not become 0.75.
    QTest::newRow("two integers") << "3/4" << int(KindQuotient) << "3 / 4";
    QTest::newRow("letter") << "x/2.5" << int(KindQuotient) << "";
}

void TstQuotients::decimalConstants()
{
    QFETCH(QString, input);
    QFETCH(int, kind);
    QFETCH(QString, expected);
    MExpression e(input.toUtf8().constData());
    e.divideDecimalConstants();
    QCOMPARE(e.kind(), kind);
    // A row without expected text is judged by its kind alone.
    if (!expected.isEmpty())
        QCOMPARE(linear(e), expected);
}

void TstQuotients::nestedQuotients()
{
    // a/(b/c) turns into the product a · (c/b), so operand 1 is the inverted denominator.
    MExpression inverted = parsedQuotient("a/(b/c)");
    inverted.invertQuotientDenominator(0);
    QCOMPARE(inverted.kind(), int(KindProduct));
    QVERIFY(MExpression::isEquivalent(*inverted.operands().at(1), MExpression("c/b")));

    // (a/b)/c keeps a as the numerator and collects both divisors into the product b·c.
    MExpression merged = parsedQuotient("(a/b)/c");
    merged.mergeQuotientNumerator(0);
    QCOMPARE(merged.kind(), int(KindQuotient));
    QVERIFY(MExpression::isEquivalent(*merged.operands().at(0), MExpression("a")));
    QCOMPARE(merged.operands().at(1)->kind(), int(KindProduct));
    QVERIFY(MExpression::isEquivalent(*merged.operands().at(1), MExpression("b*c")));
}

void TstQuotients::reduceQuotientCancels_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("same factor") << "(sin(x)*cos(x))/sin(x)" << "cos(x)";
    QTest::newRow("equal factors") << "((x+1)*(x+2))/((x+2)*x)" << "(x+1)/x";
    // x^2-1 is a single factor as it stands, so x-1 finds no partner and the quotient is left
    // alone.
    QTest::newRow("nothing without factoring") << "(x^2-1)/(x-1)" << "(x^2-1)/(x-1)";
}

void TstQuotients::reduceQuotientCancels()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    MExpression e(input.toUtf8().constData());
    e.reduceQuotient();
    // Compared after tidyTree, so the shape that reduceQuotient leaves by itself is not pinned
    // down here.
    e.tidyTree();
    QVERIFY2(MExpression::isEquivalent(e, MExpression(expected.toUtf8().constData())), qPrintable(linear(e)));
}

void TstQuotients::reduceQuotientCoefficients()
{
    // 6 and 4 share the factor 2 and x cancels, which leaves 3(x+1) over 2. At x = 5 both sides
    // are 9.
    MExpression e("(6x*(x+1))/(4x)");
    QVERIFY(e.reduceQuotientCoefficients());
    QCOMPARE(linear(*e.operands().at(1)), QString("2"));
    QVERIFY2(sameValueAt(e, MExpression("3*(x+1)/2"), 5.0), qPrintable(linear(e)));

    MExpression sums("(x+1)/(x+2)");
    QVERIFY(!sums.reduceQuotientCoefficients());
}

void TstQuotients::divideSumByTerm()
{
    // Each summand is divided separately: x^2/x gives x and 1/x remains, so at x = 2 the value is
    // 2.5.
    MExpression e("(x^2+1)/x");
    QVERIFY(e.divideOut());
    QCOMPARE(e.kind(), int(KindSum));
    QCOMPARE(e.operands().count(), 2);
    QVERIFY2(sameValueAt(e, MExpression("x+1/x"), 2.0), qPrintable(linear(e)));
}

void TstQuotients::divideOutNeedsSumNumerator()
{
    MExpression e("x/(x+1)");
    const QString before = linear(e);
    QVERIFY(!e.divideOut());
    QCOMPARE(linear(e), before);
}

void TstQuotients::cancelCommonFactors_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("equal factors") << "((x+1)*(x+2))/((x+1)*(x+3))" << "(x+2)/(x+3)";
    QTest::newRow("powers of one base") << "(x+1)^5/(x+1)^2" << "(x+1)^3";
    QTest::newRow("power over its base") << "(x+2)/(x+2)^3" << "1/(x+2)^2";
    QTest::newRow("all cancel") << "(x+1)/(x+1)" << "1";
}

void TstQuotients::cancelCommonFactors()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    MExpression e(input.toUtf8().constData());
    // Cancelling keeps the value, so the value check would also pass for an untouched quotient.
    // The copy lets the text comparison prove that something changed.
    const MExpression before(e);
    QVERIFY(e.cancelCommonFactors(SIMPLIFY_STANDARD));
    QVERIFY2(before.toLinearText(false) != e.toLinearText(false), qPrintable(linear(e)));
    // At x = 3 the power rows compare 4^5/4^2 with 4^3 = 64, and 5/5^3 with 1/25.
    QVERIFY2(sameValueAt(e, MExpression(expected.toUtf8().constData()), 3.0), qPrintable(linear(e)));
}

// 1 is the opposite of the base −1, but dividing by it cancels nothing.
void TstQuotients::factorOneCancelsNothing()
{
    MExpression e = MExpression::makeQuotient(MExpression("(-1)^x"), MExpression(1));
    const QString before = linear(e);
    QVERIFY(!e.cancelCommonFactors(SIMPLIFY_STANDARD));
    QCOMPARE(linear(e), before);
}

void TstQuotients::powersOfMinusOneStayLegal_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("mode");
    // Both modes get a row for each text, and the row name carries the mode so that a failure can
    // be told apart.
    for (const char* text : {"(2x(-1)^x + 2 - 2x)/x", "((-1)^x + 1/x)3 - 3", "x(-1)^x - x"}) {
        QTest::addRow("%s standard", text) << text << int(SIMPLIFY_STANDARD);
        QTest::addRow("%s factored", text) << text << int(SIMPLIFY_FACTORED);
    }
}

// Quotients with a power of −1 and a sign to take out once went round the factored pass until the
// work bound made them illegal.
void TstQuotients::powersOfMinusOneStayLegal()
{
    QFETCH(QString, input);
    QFETCH(int, mode);
    const MExpression original(input.toUtf8().constData());
    MExpression e(original);
    e.simplify(mode);
    QVERIFY2(e.kind() != KindIllegal, qPrintable(linear(e)));
    // For whole x, (-1)^(1 - x) equals -(-1)^x, so a sign hidden in the exponent would pass the
    // value check below; only the text reveals it.
    QVERIFY2(!linear(e).contains(QLatin1String("^ (1 - x)")), qPrintable(linear(e)));
    // An odd and an even whole number: (-1)^x is real at both and takes the values -1 and 1.
    for (double x : {3.0, 4.0})
        QVERIFY2(sameValueAt(e, original, x), qPrintable(linear(e)));
}

void TstQuotients::angleUnitSurvivesRebuild()
{
    // Merging gives sin(x)/(2·3). The denominator is a newly formed product, so the unit set on
    // the whole expression has to reach it as well as the quotient.
    MExpression e("(sin(x)/2)/3");
    e.setDisplayOption(AngleRadians);
    e.mergeQuotientNumerator(PassFactored);
    QCOMPARE(e.angleUnit(), int(AngleRadians));
    QCOMPARE(e.operands().at(1)->angleUnit(), int(AngleRadians));
}

VELTO_TEST_CLASS(TstQuotients)
#include "tst_quotients.moc"
