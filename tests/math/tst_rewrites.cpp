/*
 * Checks the algebraic rewrites of MExpression: moving coefficients out of quotients, exact
 * logarithms, isolating a target, making denominators positive, checked substitution and finding
 * jumps. Rows are parsed from text, rewritten, and then compared as raw tree text, as numbers, or
 * both. Raw text pins the shape of the result, while evaluation at sample points shows that the
 * value survived. Rewrites that work in place are compared with a copy taken beforehand, so that
 * copy has to be made before the call.
 */
#include "mexpression.h"
#include "mterm.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>

namespace {

QString rewriteLinear(const MExpression& e)
{
    // Used just for failure messages; the expected strings in the rows are compared with raw()
    // instead.
    return QString::fromUtf8(e.toLinearText(false).data());
}

// Writes out the tree with brackets around each operation, while a term leaf such as xy stays one
// word. Comparing this text therefore checks structure: ((3 / 4) * x) and ((3x) / 4) differ
// although their values agree.
QString raw(const MExpression& e)
{
    return QString::fromUtf8(e.rawPlainText().data());
}

// Both defined and nearly equal at x, with y standing for 2.5.
bool sameRewriteValueAt(const MExpression& a, const MExpression& b, double x)
{
    // Works on copies, since substitute changes the expression it is called on and both arguments
    // are still needed by the caller.
    MExpression left(a);
    left.substitute('y', MExpression(2.5), 0);
    MExpression right(b);
    right.substitute('y', MExpression(2.5), 0);
    double va = 0.0;
    double vb = 0.0;
    // A side without a value at x makes the result false, even if the other side has none either.
    // Sample points must therefore lie where both expressions are defined.
    return left.approximate(&va, 'x', x) && right.approximate(&vb, 'x', x) && std::fabs(va - vb) < 1e-9;
}

} // namespace

class TstRewrites : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once per row, so
    // both must be renamed together.
    void pullCoefficients_data();
    void pullCoefficients();
    void pullCoefficientsKeepsPiWithTheNumber();
    void exactLogarithm_data();
    void exactLogarithm();
    void isolateForms();
    void isolateSolves_data();
    void isolateSolves();
    void isolateFails();
    void positiveDenominator_data();
    void positiveDenominator();
    void substituteAndCheck_data();
    void substituteAndCheck();
    void jumpEndpoints_data();
    void jumpEndpoints();
};

void TstRewrites::pullCoefficients_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("flag");
    QTest::addColumn<QString>("expected");
    QTest::newRow("3x/4") << "(3x)/4" << 0 << "((3 / 4) * x)";
    QTest::newRow("-5xy/2") << "(-5xy)/2" << 0 << "((-5 / 2) * xy)";
    // Only the number leaves the term: e is treated like a letter here and stays beside x.
    QTest::newRow("e stays with x") << "(3ex)/4" << 0 << "((3 / 4) * ex)";
    QTest::newRow("inside a sum") << "y+(3x)/4" << 0 << "(y + ((3 / 4) * x))";
    QTest::newRow("constant") << "3/4" << 0 << "(3 / 4)";
    QTest::newRow("variable denominator") << "x/y" << 0 << "(x / y)";
    QTest::newRow("sum numerator") << "(3x+1)/4" << 0 << "((3x + 1) / 4)";
    // The flag matters when the numerator is a product node: with 1 its leading 3 moves out, with
    // 0 (next row) the quotient stays whole.
    QTest::newRow("product numerator, flag") << "(3*sqrt(x)*y)/4" << 1 << "((3 / 4) * root(2, x) * y)";
    QTest::newRow("product numerator, no flag") << "(3*sqrt(x)*y)/4" << 0 << "((3 * root(2, x) * y) / 4)";
    // Even with the flag set nothing moves, because the product starts with y and not with a
    // number.
    QTest::newRow("product with leading letter") << "(y*sqrt(x))/4" << 1 << "((y * root(2, x)) / 4)";
}

void TstRewrites::pullCoefficients()
{
    QFETCH(QString, input);
    QFETCH(int, flag);
    QFETCH(QString, expected);
    MExpression e(input.toUtf8().constData());
    const MExpression before(e);
    // The result is 1 for rows that stay unchanged too, such as 3/4, so it can't be read as
    // "something was rewritten".
    QCOMPARE(e.pullCoefficientsOutOfQuotients(flag), 1);
    QCOMPARE(raw(e), expected);
    // Both points are positive, which keeps sqrt(x) real in the product rows.
    for (double x : {0.5, 2.0})
        QVERIFY(sameRewriteValueAt(before, e, x));
}

void TstRewrites::pullCoefficientsKeepsPiWithTheNumber()
{
    // (3πx)/4 becomes (3π/4)·x, so that the value stays.
    MTerm numerator(int(SpecialPi), 1, 3);
    numerator.multiplyBy(MTerm('x', 1));
    MExpression e(KindQuotient, new MExpression(numerator), new MExpression(4));
    const MExpression before(e);
    e.pullCoefficientsOutOfQuotients(0);
    QCOMPARE(e.kind(), int(KindProduct));
    QCOMPARE(e.operands().count(), 2);
    const MExpression* number = e.operands().at(0);
    QCOMPARE(number->kind(), int(KindQuotient));
    QVERIFY(number->operands().at(0)->term().equals(MTerm(int(SpecialPi), 1, 3)));
    QVERIFY(e.operands().at(1)->term().equals(MTerm('x', 1)));
    // At x = 1.5 both sides are 3π·1.5/4, about 3.534; a π dropped or duplicated by the rewrite
    // would show here.
    QVERIFY(sameRewriteValueAt(before, e, 1.5));
}

void TstRewrites::exactLogarithm_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("base");
    QTest::addColumn<bool>("found");
    // Row values must have exactly the column's type, hence 6.0 and not 6.
    QTest::addColumn<double>("value");
    // Term leaves are written with repeated letters: xxx is x³.
    QTest::newRow("x^6 base x") << "xxxxxx" << "x" << true << 6.0;
    QTest::newRow("power x^6 base x") << "x^6" << "x" << true << 6.0;
    // The coefficient and the letter must agree on one exponent: 8 = 2³ and xxx = x³ both give 3.
    QTest::newRow("8x^3 base 2x") << "8xxx" << "2x" << true << 3.0;
    QTest::newRow("1 base y") << "1" << "y" << true << 0.0;
    QTest::newRow("equal") << "x+1" << "x+1" << true << 1.0;
    QTest::newRow("x base x^2") << "x" << "xx" << true << 0.5;
    QTest::newRow("power of a sum") << "(x+1)^3" << "x+1" << true << 3.0;
    QTest::newRow("root") << "root(3, x^2)" << "x" << true << 2.0 / 3.0;
    QTest::newRow("product x^2 sqrt x") << "x^2*sqrt(x)" << "x" << true << 2.5;
    // Exponents subtract across a quotient: 5 − 1/2 = 4.5. In the product row above they add: 2 +
    // 1/2 = 2.5.
    QTest::newRow("quotient") << "(x^5)/(sqrt(x))" << "x" << true << 4.5;
    QTest::newRow("xy base x") << "x*y" << "x" << false << 0.0;
    QTest::newRow("3x base x") << "3x" << "x" << false << 0.0;
    // Not found although 2³ = 8: a purely numeric pair is expected to be refused.
    QTest::newRow("8 base 2") << "8" << "2" << false << 0.0;
    QTest::newRow("sum") << "x+2" << "x" << false << 0.0;
    // x² alone would give 2, but x+1 is no power of x, and one failing factor fails the whole
    // product.
    QTest::newRow("failing factor") << "x^2*(x+1)" << "x" << false << 0.0;
}

void TstRewrites::exactLogarithm()
{
    QFETCH(QString, expression);
    QFETCH(QString, base);
    QFETCH(bool, found);
    QFETCH(double, value);
    const MExpression e(expression.toUtf8().constData());
    const MExpression b(base.toUtf8().constData());
    // Starts at 77, a value that no row expects, so a call that reports success without writing
    // out is caught.
    MExpression out(77);
    QCOMPARE(e.exactLogarithm(&b, &out), found);
    if (!found)
        return;
    double v = 0.0;
    QVERIFY2(out.approximate(&v, 0, 0.0), qPrintable(rewriteLinear(out)));
    // A tolerance is needed because 2/3 has no exact double.
    QVERIFY2(std::fabs(v - value) < 1e-12, qPrintable(rewriteLinear(out)));
}

void TstRewrites::isolateForms()
{
    const MExpression x("x");

    // 3x + 5 = 11: the right-hand side is left unsimplified for the caller.
    MExpression sum("3x+5");
    MExpression rhs(11);
    QVERIFY(sum.isolate(&x, &rhs));
    // The right-hand side is changed in place. Its value is 6 / 3 = 2, and 3·2 + 5 = 11 confirms
    // it.
    QCOMPARE(raw(rhs), QStringLiteral("((11 + (-1 * 5)) / (0 + 3))"));

    // 2x = 10: a term leaf, 2x / x is 2.
    MExpression term("2x");
    MExpression ten(10);
    QVERIFY(term.isolate(&x, &ten));
    QCOMPARE(raw(ten), QStringLiteral("(10 / 2)"));

    // 4/x = 2: the right-hand side becomes 4 / 2, then x is isolated against it.
    MExpression quotient("4/x");
    MExpression two(2);
    QVERIFY(quotient.isolate(&x, &two));
    QCOMPARE(raw(two), QStringLiteral("((4 / 2) / 1)"));

    // The target itself.
    MExpression self("x");
    MExpression seven(7);
    QVERIFY(self.isolate(&x, &seven));
    // The division by the coefficient is written even when that coefficient is 1.
    QCOMPARE(raw(seven), QStringLiteral("(7 / 1)"));
}

void TstRewrites::isolateSolves_data()
{
    QTest::addColumn<QString>("side");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("rhs");
    QTest::newRow("3x + 5 = 11") << "3x+5" << "x" << "11";
    QTest::newRow("(x + 1)/3 = 2") << "(x+1)/3" << "x" << "2";
    // The target sits in the denominator: 2x − 1 = 6/4 = 1.5, so x = 1.25, and 6/(2·1.25 − 1)
    // gives 4 again.
    QTest::newRow("6/(2x - 1) = 4") << "6/(2x-1)" << "x" << "4";
    QTest::newRow("2x + 3x - 4 = 1") << "2x+3x-4" << "x" << "1";
    QTest::newRow("5 - x = y") << "5-x" << "x" << "y";
    // The target may be a whole subexpression: sin(x) = −1/2, and 2·(−1/2) + 1 = 0.
    QTest::newRow("2 sin x + 1 = 0") << "2*sin(x)+1" << "sin(x)" << "0";
    QTest::newRow("3 ln x = 6") << "3*ln(x)" << "ln(x)" << "6";
}

// isolate, then substitute the result for the target: both sides agree.
void TstRewrites::isolateSolves()
{
    QFETCH(QString, side);
    QFETCH(QString, target);
    QFETCH(QString, rhs);
    MExpression e(side.toUtf8().constData());
    const MExpression t(target.toUtf8().constData());
    const MExpression original(rhs.toUtf8().constData());
    MExpression r(original);
    QVERIFY(e.isolate(&t, &r));
    r.simplify(SIMPLIFY_STANDARD);

    // Copied after isolate has run, so the check relies on e still holding the left side with the
    // target in it.
    MExpression back(e);
    QVERIFY(back.replaceSubexpression(t, r));
    QVERIFY2(sameRewriteValueAt(back, original, 0.7), qPrintable(rewriteLinear(r)));
}

void TstRewrites::isolateFails()
{
    const MExpression x("x");
    MExpression sum("y+2");
    MExpression rhs(5);
    QVERIFY(!sum.isolate(&x, &rhs));
    // A failed call must leave the right-hand side as it was; the same rhs serves the two calls
    // below and is checked again after them.
    QCOMPARE(raw(rhs), QStringLiteral("5"));

    // A quotient with the target on both sides, or a root holding it: only an equivalent node
    // counts.
    MExpression both("x/(x+1)");
    QVERIFY(!both.isolate(&x, &rhs));
    MExpression root("sqrt(x)");
    QVERIFY(!root.isolate(&x, &rhs));
    QCOMPARE(raw(rhs), QStringLiteral("5"));
}

void TstRewrites::positiveDenominator_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("3/(-2)") << "3/(-2)" << "(-3 / 2)";
    QTest::newRow("x/(-2y)") << "x/(-2y)" << "(-x / 2y)";
    QTest::newRow("positive") << "3/2" << "(3 / 2)";
    // A sum counts as it stands, although 1 − x is negative for x > 1; only a denominator with a
    // leading minus, as in the first two rows, is changed.
    QTest::newRow("sum denominator") << "3/(1-x)" << "(3 / (1 + -x))";
}

void TstRewrites::positiveDenominator()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    MExpression e(input.toUtf8().constData());
    const MExpression before(e);
    e.makeDenominatorPositive();
    QCOMPARE(raw(e), expected);
    QVERIFY(sameRewriteValueAt(before, e, 0.5));
}

void TstRewrites::substituteAndCheck_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<bool>("wellFormed");
    QTest::addColumn<QString>("substituted");
    QTest::newRow("defined") << "(x^2-1)/(x-1)" << "x" << "2" << true << "(((2 ^ 2) + -1) / (2 + -1))";
    // At x = 1 the denominator is 1 − 1 = 0, so the result is false, yet out must still receive
    // the substituted tree.
    QTest::newRow("zero denominator") << "(x^2-1)/(x-1)" << "x" << "1" << false << "(((1 ^ 2) + -1) / (1 + -1))";
    // The pattern matches x+1 as a whole; the separate x outside the sine is left alone.
    QTest::newRow("subexpression") << "sin(x+1)+x" << "x+1" << "0" << true << "(sin(0) + x)";
}

void TstRewrites::substituteAndCheck()
{
    QFETCH(QString, input);
    QFETCH(QString, pattern);
    QFETCH(QString, replacement);
    QFETCH(bool, wellFormed);
    QFETCH(QString, substituted);
    const MExpression e(input.toUtf8().constData());
    const MExpression p(pattern.toUtf8().constData());
    const MExpression r(replacement.toUtf8().constData());
    MExpression out("y");
    QCOMPARE(e.substituteAndCheck(&p, &r, &out), wellFormed);
    // out keeps the substituted, unsimplified expression; the input is untouched.
    QCOMPARE(raw(out), substituted);
    // Parsing the input text afresh gives the reference for an unchanged e.
    QCOMPARE(raw(e), raw(MExpression(input.toUtf8().constData())));
}

void TstRewrites::jumpEndpoints_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<double>("a");
    QTest::addColumn<double>("b");
    QTest::addColumn<bool>("found");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::newRow("|x|/x, gap at the larger end") << "abs(x)/x" << -0.01 << 0.0 << true << 0 << 2;
    // Swapped bounds give the same codes as the row above: the first code belongs to the smaller
    // end, whatever the argument order.
    QTest::newRow("bounds in either order") << "abs(x)/x" << 0.0 << -0.01 << true << 0 << 2;
    QTest::newRow("|x|/x, gap at the smaller end") << "abs(x)/x" << 0.0 << 0.01 << true << 2 << 0;
    // Undefined at 1, but the values approach 2 (1.99 at x = 0.99), so a hole alone is no jump.
    QTest::newRow("removable hole") << "(x^2-1)/(x-1)" << 0.99 << 1.0 << false << -1 << -1;
    QTest::newRow("defined at both ends") << "x^2" << 0.0 << 0.5 << false << -1 << -1;
    // Both ends have values here, 0 at 0.9 and 1 at 1.0, and the upper end gets code 1, not the 2
    // of an undefined end.
    QTest::newRow("greatest integer step") << "floor(x)" << 0.9 << 1.0 << true << 0 << 1;
}

void TstRewrites::jumpEndpoints()
{
    QFETCH(QString, input);
    QFETCH(double, a);
    QFETCH(double, b);
    QFETCH(bool, found);
    QFETCH(int, first);
    QFETCH(int, second);
    const MExpression e(input.toUtf8().constData());
    // Rows without a jump expect −1 for both codes, the same as these start values.
    int codeFirst = -1;
    int codeSecond = -1;
    QCOMPARE(e.findJumpEndpoints(a, b, 'x', &codeFirst, &codeSecond), found);
    QCOMPARE(codeFirst, first);
    QCOMPARE(codeSecond, second);
}

// The moc include that follows is needed because a Q_OBJECT class is defined in this .cpp and not
// in a header.
VELTO_TEST_CLASS(TstRewrites)
#include "tst_rewrites.moc"
