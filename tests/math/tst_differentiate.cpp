/*
 * Checks symbolic differentiation in three ways: the exact unsimplified tree, agreement with a
 * numeric slope, and the form after simplifying. differentiate rewrites the expression in place
 * and reports 1 or 0, so tests that need the original keep a copy or its text. The report alone
 * does not settle success, since a result of 1 can still leave an illegal node; the numeric test
 * therefore asks for well-formedness too. The other tests cover roots, the choice of variable,
 * refusals, the work bound and derivative nodes.
 */
#include "mexpression.h"
#include "mterm.h"
#include "simplifywork.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>

namespace {

QString derivativeLinear(const MExpression& e)
{
    return QString::fromUtf8(e.toLinearText(false).data());
}

// Writes the tree with its grouping and its factors of 1 visible, which is what lets the tests pin
// the exact form a rule builds.
QString raw(const MExpression& e)
{
    return QString::fromUtf8(e.rawPlainText().data());
}

// The derivative of the text in x, angles in radians.
MExpression derivativeInRadians(const char* text, int* result = nullptr)
{
    MExpression e(text);
    e.setDisplayOption(AngleRadians);
    const int r = e.differentiate('x');
    if (result)
        *result = r;
    // Set again because the tree is no longer the one that received the option above. The rules
    // give cos as the slope of sin, which holds in radians; in degrees a factor π/180 would be
    // missing.
    e.setDisplayOption(AngleRadians);
    return e;
}

} // namespace

class TstDifferentiate : public QObject
{
    Q_OBJECT

private slots:
    void unsimplifiedForms_data();
    void unsimplifiedForms();
    void matchesDifferenceQuotient_data();
    void matchesDifferenceQuotient();
    void simplifiedDerivatives_data();
    void simplifiedDerivatives();
    void squareRootBecomesPower();
    void onlyVariable();
    void failures();
    void leibnizNodes();
};

void TstDifferentiate::unsimplifiedForms_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // Term leaves are written with repeated letters: xxx is x³.
    QTest::newRow("term leaf x^3") << "xxx" << "3xx";
    // Same function as the row above but stored as a power node, so the power rule answers with a
    // product instead of a term leaf.
    QTest::newRow("power x^3") << "x^3" << "(3 * ((x) ^ 2))";
    QTest::newRow("constant") << "5" << "0";
    QTest::newRow("other letter") << "y" << "0";
    // The operands give 1, 0 and 0; the final zero is left out while the middle one stays.
    QTest::newRow("last zero of a sum dropped") << "x+3+5" << "(1 + 0)";
    // The summand that differentiates x has the factor 1, which is omitted, leaving sin(x); the 1
    // inside cos(x) * 1 comes from the chain rule and stays.
    QTest::newRow("product: trivial factor skipped") << "x*sin(x)" << "((x * (cos(x) * 1)) + sin(x))";
    // With N = x+1 and D = x-1 the rule is (D·N' - N·D') / D². N' = 1 is left out of the first
    // product, D' = 1 is kept in the second. At x = 3 this is (2 - 4) / 4 = -0.5.
    QTest::newRow("quotient: N' = 1 row") << "(x+1)/(x-1)"
                                         << "(((x + -1) + (-1 * ((x + 1) * 1))) / ((x + -1) ^ 2))";
    QTest::newRow("quotient: constant numerator") << "5/(x^2+1)"
                                                 << "(((-1 * 5) * (2 * x)) / ((((x) ^ 2) + 1) ^ 2))";
    QTest::newRow("quotient: constant denominator") << "(x^2+3)/4" << "((2 * x) / 4)";
    QTest::newRow("e^x") << "e^x" << "((e ^ x) * 1)";
    // log(e, 2) is the natural logarithm of 2, with the base written first; the final 1 is the
    // derivative of the exponent.
    QTest::newRow("2^x") << "2^x" << "(((2 ^ x) * log(e, 2)) * 1)";
    // For a base A and an exponent B that both vary, the second factor is B'·ln A + B·A'/A. Here
    // A' = 1 is left out, so the last part is x / x.
    QTest::newRow("x^x: B' = 1") << "x^x" << "(((x) ^ x) * ((1 * log(e, x)) + (x / x)))";
    QTest::newRow("sin(2x)") << "sin(2x)" << "(cos(2x) * 2)";
    QTest::newRow("ln(x)") << "ln(x)" << "((1 / x) * 1)";
    QTest::newRow("1/x: negative power") << "1/x" << "(-1 * ((x) ^ -2))";
    // The numerator -1 cancels the minus sign of the quotient rule, and D' = 1 is left out as
    // well.
    QTest::newRow("-1/(x+2): N = -1 row") << "-1/(x+2)" << "(1 / ((x + 2) ^ 2))";
}

void TstDifferentiate::unsimplifiedForms()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    MExpression e(input.toUtf8().constData());
    QCOMPARE(e.differentiate('x'), 1);
    QCOMPARE(raw(e), expected);
}

void TstDifferentiate::matchesDifferenceQuotient_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<double>("x");
    // The points lie inside each function's domain. Negative ones catch lost signs: sqrt(x^2) has
    // slope -1 at -2, but cancelling root and power to x would give 1. arcsec(x) rises at both 2
    // and -2.
    const struct {
        const char* text;
        double x;
    } rows[] = {
        {"x^3 - 4x + 7", 1.3},
        {"x*sin(x)", 0.7},
        {"x*y*sin(x)", 0.7},
        {"(x+1)/(x-1)", 3.0},
        {"1/x", 2.0},
        {"5/(x^2+1)", 0.5},
        {"-1/(x+2)", 0.5},
        {"(x^2+3)/4", 1.5},
        {"x^x", 1.7},
        {"e^(2x)", 0.3},
        {"3^(x^2)", 0.4},
        {"(x^2+1)^(x)", 0.8},
        {"(2x+1)^5", 0.2},
        {"sqrt(x)", 2.0},
        {"root(3, x^2)", 2.0},
        {"sqrt(x^2+1)", 1.2},
        {"sqrt(x^2)", -2.0},
        {"sqrt(xx)", -2.0},
        {"root(4, x^4)", -1.5},
        {"sqrt(x^4)", -1.5},
        {"root(3, x^3)", -1.5},
        {"ln(x^2+1)", 0.9},
        {"log(2, x)", 3.0},
        {"log(x, 5)", 3.0},
        {"log(x, x^2+1)", 3.0},
        {"sin(2x)", 0.4},
        {"cos(x^2)", 0.6},
        {"tan(x)", 0.5},
        {"sec(x)", 0.5},
        {"csc(x)", 0.5},
        {"cot(x)", 0.5},
        {"arcsin(x/2)", 0.5},
        {"arccos(x)", 0.3},
        {"arctan(3x)", 0.5},
        {"arcsec(x)", 2.0},
        {"arcsec(x)", -2.0},
        {"arccsc(x)", 1.5},
        {"arccot(x)", 0.5},
        {"x^2*sin(x)*cos(x)", 0.9},
    };
    // The point is part of the row name because some functions, such as arcsec(x), occur with two
    // points.
    for (const auto& row : rows)
        QTest::newRow(qPrintable(QStringLiteral("%1 at %2").arg(row.text).arg(row.x))) << row.text << row.x;
}

// The derivative agrees with the central difference quotient of the function.
void TstDifferentiate::matchesDifferenceQuotient()
{
    QFETCH(QString, input);
    QFETCH(double, x);
    // Kept in a named variable so that the character pointer stays valid for both parses below.
    const QByteArray text = input.toUtf8();
    MExpression f(text.constData());
    f.setDisplayOption(AngleRadians);
    int result = 0;
    const MExpression derivative = derivativeInRadians(text.constData(), &result);
    QCOMPARE(result, 1);
    // A result of 1 can come with an illegal operand deeper in the tree, so the tree is checked as
    // well.
    QVERIFY2(derivative.isWellFormed(), qPrintable(derivativeLinear(derivative)));

    // y stands for 1.5 where it occurs.
    MExpression fAtY(f);
    // approximate supplies a value for one variable, so y needs a number first. The derivative was
    // taken earlier, while y was still a letter, and the substitution is made on copies.
    fAtY.substitute('y', MExpression(1.5), 0);
    MExpression dAtY(derivative);
    dAtY.substitute('y', MExpression(1.5), 0);

    // The error of a central difference shrinks with h², about 1e-10 here, and rounding adds
    // roughly 1e-16 / h = 1e-11, both far below the tolerance of 1e-5.
    const double h = 1e-5;
    double above = 0.0;
    double below = 0.0;
    double exact = 0.0;
    QVERIFY(fAtY.approximate(&above, 'x', x + h));
    QVERIFY(fAtY.approximate(&below, 'x', x - h));
    QVERIFY2(dAtY.approximate(&exact, 'x', x), qPrintable(derivativeLinear(derivative)));
    const double numeric = (above - below) / (2 * h);
    // The tolerance is absolute for slopes up to 1 in size and relative above that, so steep
    // functions are not held to a tighter relative limit.
    QVERIFY2(std::fabs(numeric - exact) < 1e-5 * std::max(1.0, std::fabs(exact)),
             qPrintable(QStringLiteral("%1: %2 against %3").arg(derivativeLinear(derivative)).arg(exact).arg(numeric)));
}

void TstDifferentiate::simplifiedDerivatives_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("x^3") << "x^3" << "3xx";
    QTest::newRow("polynomial") << "4x^3 - 2x + 9" << "(12xx + -2)";
    QTest::newRow("5x") << "5x" << "5";
}

void TstDifferentiate::simplifiedDerivatives()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    MExpression e(input.toUtf8().constData());
    QCOMPARE(e.differentiate('x'), 1);
    e.simplify(SIMPLIFY_STANDARD);
    QCOMPARE(raw(e), expected);
}

void TstDifferentiate::squareRootBecomesPower()
{
    MExpression e("sqrt(x)");
    QCOMPARE(e.differentiate('x'), 1);
    // (1/2)·x^(1/2 − 1): the factor B' = 1 is dropped.
    QCOMPARE(e.kind(), int(KindProduct));
    QCOMPARE(e.operands().count(), 2);
    QCOMPARE(e.operands().at(1)->kind(), int(KindPower));
    // Factor and exponent are compared by equivalence, so the exponent may stand as an
    // unsimplified difference such as 1/2 - 1.
    QVERIFY(MExpression::isEquivalent(*e.operands().at(0), MExpression("1/2")));
    QVERIFY(MExpression::isEquivalent(*e.operands().at(1)->operands().at(1), MExpression("-1/2")));

    // A constant root is the constant 0.
    MExpression constant("sqrt(2)");
    QCOMPARE(constant.differentiate('x'), 1);
    QCOMPARE(derivativeLinear(constant), QStringLiteral("0"));
}

void TstDifferentiate::onlyVariable()
{
    // Variable 0 stands for the only variable; e and π do not count.
    MExpression t("t^2*e + pi");
    QCOMPARE(t.differentiate(0), 1);
    t.simplify(SIMPLIFY_STANDARD);
    double value = 0.0;
    QVERIFY(t.approximate(&value, 't', 3.0));
    // The derivative is 2·e·t, which is 6e or about 16.31 at t = 3.
    QVERIFY(std::fabs(value - 6 * std::exp(1.0)) < 1e-9);

    // Two variables, or none: nothing happens.
    for (const char* text : {"x^2*y", "5", "pi*e"}) {
        MExpression e(text);
        const QString before = derivativeLinear(e);
        // Here 0 means the request was declined and the expression is intact, unlike a kind
        // without a rule, where 0 comes with an illegal expression.
        QCOMPARE(e.differentiate(0), 0);
        QCOMPARE(derivativeLinear(e), before);
    }
    // e and i are no variables of differentiation.
    for (char letter : {'e', 'i'}) {
        MExpression e("x^2 + e^x");
        const QString before = derivativeLinear(e);
        QCOMPARE(e.differentiate(letter), 0);
        QCOMPARE(derivativeLinear(e), before);
    }
}

void TstDifferentiate::failures()
{
    // A kind without a rule becomes illegal.
    for (const char* text : {"abs(x)", "floor(x)", "factorial(x)"}) {
        MExpression e(text);
        QCOMPARE(e.differentiate('x'), 0);
        QCOMPARE(e.kind(), int(KindIllegal));
    }
    // Inside a larger tree the outer call still succeeds and leaves an illegal operand.
    MExpression sum("x^2 + abs(x)");
    QCOMPARE(sum.differentiate('x'), 1);
    QVERIFY(!sum.isWellFormed());

    // A constant quotient with a zero denominator.
    MExpression zeroDenominator(KindQuotient, new MExpression(5), new MExpression(0));
    // The call reports 1 although the whole expression has become illegal, so callers have to look
    // at the kind as well.
    QCOMPARE(zeroDenominator.differentiate('x'), 1);
    QCOMPARE(zeroDenominator.kind(), int(KindIllegal));
    MExpression constantQuotient("5/7");
    constantQuotient.differentiate('x');
    QCOMPARE(derivativeLinear(constantQuotient), QStringLiteral("0"));

    // Inside a simplification past its work bound a derivative is not worked out (nested
    // derivatives in a subscript grew without end); outside one it is.
    {
        // This scope must stay open through the loop and the bounded call. The loop opens one step
        // more than maxSteps, and the count outlasts each step; once the block ends, the same x^2
        // can be differentiated again.
        const SimplifyWorkScope outer;
        for (long i = 0; i <= SimplifyWorkScope::maxSteps; ++i) {
            const SimplifyWorkScope step;
        }
        QVERIFY(SimplifyWorkScope::exhausted());
        MExpression bounded("x^2");
        QCOMPARE(bounded.differentiate('x'), 0);
        QCOMPARE(bounded.kind(), int(KindIllegal));
    }
    MExpression unbounded("x^2");
    QCOMPARE(unbounded.differentiate('x'), 1);
    unbounded.simplify(SIMPLIFY_STANDARD);
    QCOMPARE(derivativeLinear(unbounded), QStringLiteral("2x"));
}

void TstDifferentiate::leibnizNodes()
{
    MExpression function("x^3");
    MExpression node;
    makeLeibnizDerivativeOfOrder(node, function, MExpression("x"), 2);

    // In its own variable the order grows by one.
    MExpression inX(node);
    QCOMPARE(inX.differentiate('x'), 1);
    QCOMPARE(inX.kind(), int(KindLeibnizDerivative));
    // Operand 0 holds the order. It is left as an unsimplified sum, so it has to be simplified
    // before it equals 2 + 1 = 3.
    QCOMPARE(inX.operands().at(0)->kind(), int(KindSum));
    inX.operands().at(0)->simplify(SIMPLIFY_STANDARD);
    QVERIFY(inX.operands().at(0)->equalsInteger(3));

    // In another variable it is unchanged.
    MExpression inY(node);
    QCOMPARE(inY.differentiate('y'), 1);
    QVERIFY(inY.isSameTree(node));

    // Without a variable operand nothing says what it differentiates by.
    MExpression twoOperands("leibniz(2, x^3)");
    QCOMPARE(twoOperands.operands().count(), 2);
    QCOMPARE(twoOperands.differentiate('x'), 0);
    QCOMPARE(twoOperands.kind(), int(KindIllegal));

    // Differentiating x³ twice gives 6x.
    MExpression twice("x^3");
    twice.differentiate('x');
    // The second pass works on the unsimplified result of the first, so the rules must accept
    // their own output.
    twice.differentiate('x');
    twice.simplify(SIMPLIFY_STANDARD);
    QCOMPARE(derivativeLinear(twice), QStringLiteral("6x"));
}

VELTO_TEST_CLASS(TstDifferentiate)
#include "tst_differentiate.moc"
