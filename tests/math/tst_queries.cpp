/*
 * Checks the questions an MExpression tree can answer, such as its degree, variables, magnitudes,
 * jumps and hash, and the operations that take parts out of it, divide it or factor it. Many
 * results come back through an out argument next to a bool. Several tests therefore fill that
 * argument with a marker first and show that a refused call leaves the marker alone. Text goes
 * through the parser, while the node builders are used where a row depends on the exact shape of
 * the tree, since a leaf 2x and a product node 2·x can give different answers.
 */
#include "mexpression.h"
#include "mnumber.h"
#include "mterm.h"
#include "coblist.h"
#include "expressionbuilders.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>

namespace {

using testtrees::node;
using testtrees::num;
using testtrees::product;
using testtrees::var;

MExpression parsed(const char* text)
{
    return MExpression(text);
}

// Serves only the failure messages of QVERIFY2, so no check depends on this format.
QString plain(MExpression e)
{
    return e.toPlainText().toQString();
}

// coefficient · x^ex · y^ey as one term leaf.
MExpression mono(int coefficient, int ex, int ey = 0)
{
    // An exponent of 0 leaves its letter out altogether: mono(3, 2, 1) is 3x²y, mono(1, 1) is x,
    // and with both exponents 0 only the constant remains.
    MTerm t(coefficient);
    if (ex)
        t.multiplyBy(MTerm('x', ex));
    if (ey)
        t.multiplyBy(MTerm('y', ey));
    return MExpression(t);
}

double valueAt(const MExpression& e, char variable, double x)
{
    double out = std::nan("");
    // NaN is returned explicitly on failure, so the result does not depend on whether a failed
    // call has written to out.
    if (!e.approximate(&out, variable, x))
        return std::nan("");
    return out;
}

} // namespace

// The slots share no fields, so each one can run by itself. Some slots have the name of a free
// function they test, which affects how that function must be called inside the class.
class TstQueries : public QObject
{
    Q_OBJECT

private slots:
    void polynomialDegree_data();
    void polynomialDegree();
    void termCount_data();
    void termCount();
    void evaluateAndSubstitute();
    void extraction();
    void operandQueries();
    void divideByTerm();
    void hashCode();
    void termsOfDegree_data();
    void termsOfDegree();
    void onlyVariable();
    void magnitudes();
    void hasJumpAt_data();
    void hasJumpAt();
    void functionNodes();
    void factorQuadratic_data();
    void factorQuadratic();
    void polynomialDivide();
    void cancelMinusOneFactors();
    void raiseVariableFromDenominator();
    void commonFactorAndMultiple();
};

// The degree counts all letters together, so 3x²y has degree 2 + 1 = 3, and the factors of a
// product add theirs. A result of -1 means that the tree is no polynomial, as with a variable in
// the exponent.
void TstQueries::polynomialDegree_data()
{
    QTest::addColumn<MExpression>("e");
    QTest::addColumn<bool>("constants");
    QTest::addColumn<int>("degree");
    QTest::newRow("constant") << parsed("7") << false << 0;
    QTest::newRow("two variables") << testtrees::sum({mono(3, 2, 1), mono(1, 1)}) << false << 3;
    QTest::newRow("product of sums") << parsed("(x+1)(x-1)") << false << 2;
    QTest::newRow("constant denominator") << node(KindQuotient, {testtrees::sum({mono(1, 3), num(1)}), num(2)})
                                          << false << 3;
    QTest::newRow("variable exponent") << parsed("2^x") << false << -1;
    // π and e taken as constants, wherever they stand; without them nothing is replaced.
    const MExpression pi(MTerm(SpecialPi, 1, 1));
    QTest::newRow("pi factor") << MExpression::makeProduct(pi, parsed("x^2")) << true << 2;
    QTest::newRow("pi in a sum") << MExpression::makeSum(parsed("(x+1)(x-1)"), pi) << true << 2;
    QTest::newRow("e factor") << parsed("e x+3") << true << 1;
    QTest::newRow("e squared alone") << parsed("e^2") << true << 0;
    QTest::newRow("plain letters") << parsed("(x+1)(y+2)") << true << 2;
}

void TstQueries::polynomialDegree()
{
    QFETCH(MExpression, e);
    QFETCH(bool, constants);
    QFETCH(int, degree);
    // One column drives both switches, so a row treats π and e alike, either both as constants or
    // neither.
    QCOMPARE(e.polynomialDegree(constants, constants), degree);
}

// A sum counts its operands, a product is one term, and a quotient counts the terms of its
// numerator. A function is outside this scheme and gives -1.
void TstQueries::termCount_data()
{
    QTest::addColumn<MExpression>("e");
    QTest::addColumn<int>("count");
    QTest::newRow("trinomial") << testtrees::sum({mono(1, 2), mono(2, 1), num(1)}) << 3;
    QTest::newRow("product") << parsed("x*y") << 1;
    QTest::newRow("quotient") << parsed("(x+1)/2") << 2;
    QTest::newRow("function") << parsed("sin(x)") << -1;
}

void TstQueries::termCount()
{
    QFETCH(MExpression, e);
    QFETCH(int, count);
    QCOMPARE(e.termCount(), count);
}

void TstQueries::evaluateAndSubstitute()
{
    double x = 3.0;
    double out = 0.0;
    // One number cannot supply two variables, so x+y is refused, while a constant needs no
    // variable and succeeds. For x²+1 the value at 3 is 9 + 1 = 10.
    QVERIFY(!parsed("x+y").evaluateAt(&x, &out, 0));
    QVERIFY(parsed("5").evaluateAt(&x, &out, 0));
    QCOMPARE(out, 5.0);
    QVERIFY(parsed("x^2+1").evaluateAt(&x, &out, 0));
    QCOMPARE(out, 10.0);

    const MExpression value(4);
    // The result starts as x+1, so the zero below must have been written by the call. Zero is the
    // answer when there is no single variable to replace; with one variable, t²+1 at t = 4 gives
    // 17.
    MExpression result(parsed("x+1"));
    parsed("x*y").substituteOnlyVariable(&result, &value);
    QVERIFY(result.isSameTree(MExpression::zero));
    parsed("t^2+1").substituteOnlyVariable(&result, &value);
    QCOMPARE(valueAt(result, 0, 0.0), 17.0);
}

void TstQueries::extraction()
{
    const MExpression roots = parsed("sqrt(2)+sqrt(x)");
    MExpression out;
    // With true the search accepts only a root that contains a variable, so it passes over sqrt(2)
    // and finds sqrt(x). With false it takes the first root, sqrt(2).
    QVERIFY(roots.extractFirstOfKind(KindRoot, &out, true));
    QVERIFY(out.usesVariable('x'));
    QVERIFY(roots.extractFirstOfKind(KindRoot, &out, false));
    QVERIFY(!out.usesVariable('x'));
    QVERIFY(!parsed("sqrt(2)+1").containsKind(KindRoot, true));
    QVERIFY(parsed("sqrt(2)+1").containsKind(KindRoot));

    // When the function is the base of a power, the whole power is handed out, here sin(x)^2 and
    // not sin(x).
    QVERIFY(parsed("3*sin(x)^2").extractFirstOfKindOrBase(KindSin, &out));
    QCOMPARE(out.kind(), int(KindPower));
    QVERIFY(!parsed("3x").extractFirstOfKindOrBase(KindSin, &out));
    QCOMPARE(out.kind(), int(KindPower));   // untouched

    // The kind passed in decides the answer and the mapping works in both directions, with 0 for a
    // kind that has no inverse. Called without an argument, the method uses the kind of the node
    // itself.
    QCOMPARE(out.inverseTrigKind(KindArctan), int(KindTan));
    QCOMPARE(out.inverseTrigKind(KindSec), int(KindArcsec));
    QCOMPARE(out.inverseTrigKind(KindLimit), 0);
    QCOMPARE(parsed("acot(x)").inverseTrigKind(), int(KindCot));
}

void TstQueries::operandQueries()
{
    const MExpression e = parsed("x+sin(x)+(x+1)*2");
    // The sum has three operands at positions 0 to 2, so both 3 and -1 lie outside and give a null
    // pointer.
    QVERIFY(e.operandAt(3) == nullptr);
    QVERIFY(e.operandAt(-1) == nullptr);
    QCOMPARE(e.operandAt(1)->kind(), int(KindSin));
    QCOMPARE(e.firstNonTermOperandKind(), int(KindSin));
    // The first operand that is not a term is sin(x), and it holds only the term x, hence
    // KindTerm. The 0 checked below belongs to a sum with no such operand.
    QCOMPARE(e.firstNonTermKindInFirstComplexOperand(), int(KindTerm));
    QCOMPARE(num(4).firstNonTermOperandKind(), 0);
    QCOMPARE(parsed("x+1").firstNonTermKindInFirstComplexOperand(), 0);

    int n = 0;
    QVERIFY(num(-12).termIntegerValue(&n));
    QCOMPARE(n, -12);
    QVERIFY(!e.termIntegerValue(&n));

    MExpression out(5);
    QVERIFY(!parsed("x*y").denominatorInto(&out));
    QVERIFY(out.isSameTree(MExpression(5)));
    QVERIFY(parsed("x/(y+1)").denominatorInto(&out));
    QCOMPARE(out.kind(), int(KindSum));

    MExpression factored(product({var('x'), parsed("x+1")}));
    // The array has one slot for each factor of the product, and the factors arrive in their order
    // within it.
    MExpression factors[2];
    factored.factorsInto(factors);
    QVERIFY(factors[0].isSameTree(var('x')));
    QCOMPARE(factors[1].kind(), int(KindSum));

    MExpression quotient = node(KindQuotient, {product({num(2), var('x')}), parsed("y+1")});
    CPtrList numerator;
    CPtrList denominator;
    // The factors are moved out and not copied: the quotient has no operands left, and the lists
    // hold 2 and x above and the single factor y+1 below. From here on the caller owns these
    // nodes.
    quotient.splitQuotientFactors(&numerator, &denominator);
    QCOMPARE(numerator.count(), 2);
    QCOMPARE(denominator.count(), 1);
    QVERIFY(quotient.operands().isEmpty());
    // The lists do not free the nodes taken from the quotient, so they are deleted here. The call
    // to next returns the entry and moves p on before the delete, which keeps the loop running.
    for (CPosition p = numerator.headPosition(); p;)
        delete static_cast<MExpression*>(numerator.next(p));
    for (CPosition p = denominator.headPosition(); p;)
        delete static_cast<MExpression*>(denominator.next(p));
}

void TstQueries::divideByTerm()
{
    MExpression out(9);
    QVERIFY(testtrees::sum({mono(4, 2), mono(2, 1)}).divideByTerm(MTerm('x', 1), &out));
    QVERIFY(MExpression::isEquivalent(out, parsed("4x+2")));
    MExpression untouched(9);
    // Every term must be divisible: 4x² is, but 2 has no factor x, so the whole division is
    // refused and nothing is written, not even a partial result.
    QVERIFY(!testtrees::sum({mono(4, 2), num(2)}).divideByTerm(MTerm('x', 1), &untouched));
    QVERIFY(!parsed("sin(x)").divideByTerm(MTerm('x', 1), &untouched));
    QVERIFY(untouched.isSameTree(MExpression(9)));
}

void TstQueries::hashCode()
{
    // Operand order must not matter for sums and products, since trees differing only in that
    // order have to hash alike. For a quotient it must matter, because x/2 and 2/x are different
    // values.
    QCOMPARE(parsed("x+y").hashCode(), parsed("y+x").hashCode());
    QCOMPARE(parsed("2*x*sin(y)").hashCode(), parsed("sin(y)*x*2").hashCode());
    QVERIFY(parsed("x+y").hashCode() != parsed("x*y").hashCode());
    QVERIFY(parsed("x/2").hashCode() != parsed("2/x").hashCode());
    MExpression illegal;
    illegal.makeIllegal();
    QCOMPARE(illegal.hashCode(), 0xF0F0F0F0u);
}

// The result is the coefficient without its power of the variable: 2x+3 gives 2 for degree 1 and 3
// for degree 0. A degree that does not occur, or a negative one, gives 0.
void TstQueries::termsOfDegree_data()
{
    QTest::addColumn<MExpression>("e");
    QTest::addColumn<int>("degree");
    QTest::addColumn<MExpression>("coefficient");
    const MExpression linear = parsed("2x+3");
    QTest::newRow("linear part") << linear << 1 << num(2);
    QTest::newRow("constant part") << linear << 0 << num(3);
    QTest::newRow("absent degree") << linear << 2 << num(0);
    QTest::newRow("negative degree") << linear << -1 << num(0);
    MTerm threePi(SpecialPi, 1, 3);
    MTerm threePiX2(threePi);
    threePiX2.multiplyBy(MTerm('x', 2));
    QTest::newRow("pi kept") << testtrees::sum({MExpression(threePiX2), mono(1, 1)}) << 2 << MExpression(threePi);
    // The leaf 2x gives 2, but a product node of 2 and x comes back whole, x included.
    QTest::newRow("product node") << product({num(2), var('x')}) << 1 << product({num(2), var('x')});
}

void TstQueries::termsOfDegree()
{
    QFETCH(MExpression, e);
    QFETCH(int, degree);
    QFETCH(MExpression, coefficient);
    MExpression out;
    e.termsOfDegree(out, degree, true, false);
    QVERIFY2(MExpression::isEquivalent(out, coefficient), qPrintable(plain(out)));
}

void TstQueries::onlyVariable()
{
    // π does not count as a variable. The result 0 covers both no variable and more than one;
    // onlyVariableOr puts its fallback in the first case only, so x+y still gives 0.
    QCOMPARE(parsed("2x+pi").onlyVariable(), 'x');
    QCOMPARE(parsed("x+y").onlyVariable(), char(0));
    QCOMPARE(parsed("7").onlyVariable(), char(0));
    QCOMPARE(parsed("7").onlyVariableOr('t'), 't');
    QCOMPARE(parsed("x+y").onlyVariableOr('t'), char(0));
    QCOMPARE(parsed("e^x").variableLetters(true).toQString(), QString("x"));
    QVERIFY(parsed("1/(y+1)").usesVariable('y'));
    QVERIFY(!parsed("pi+1").usesVariable('x'));
    QVERIFY(parsed("2^(x+1)*3").hasVariableExponent());
    QVERIFY(!parsed("x^2").hasVariableExponent());
    QVERIFY(parsed("x^(-2)").hasNegativeExponent());
    QVERIFY(!parsed("x^2").hasNegativeExponent());
}

void TstQueries::magnitudes()
{
    double out = 0.0;
    // Exponents count as well as coefficients, so the 5 in x^5+2 wins over the constant 2. Signs
    // are dropped, which makes -250 count as 250.
    QVERIFY(parsed("x^5+2").largestMagnitude(&out));
    QCOMPARE(out, 5.0);
    QVERIFY(parsed("3x-250").largestMagnitude(&out));
    QCOMPARE(out, 250.0);
    QVERIFY(parsed("3x-250").exceedsMagnitude(100));
    // The comparison is strict: a magnitude equal to the limit does not exceed it.
    QVERIFY(!parsed("3x-250").exceedsMagnitude(250));
}

// Side 0 looks from the left, 1 from the right and 2 from both, and another code gives false.
// |x|/x is −1 left of 0 and 1 right of it. The pole of 1/x is not a jump because its one-sided
// limits are not finite.
void TstQueries::hasJumpAt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("side");
    QTest::addColumn<bool>("jump");
    QTest::newRow("sign, left") << "abs(x)/x" << 0 << true;
    QTest::newRow("sign, right") << "abs(x)/x" << 1 << true;
    QTest::newRow("sign, both") << "abs(x)/x" << 2 << true;
    QTest::newRow("sign, unknown side") << "abs(x)/x" << 3 << false;
    QTest::newRow("pole") << "1/x" << 2 << false;
    QTest::newRow("continuous") << "x+1" << 2 << false;
}

void TstQueries::hasJumpAt()
{
    QFETCH(QString, text);
    QFETCH(int, side);
    QFETCH(bool, jump);
    QCOMPARE(parsed(text.toUtf8().constData()).hasJumpAt(0.0, 'x', side), jump);
}

void TstQueries::functionNodes()
{
    const MExpression e = parsed("sin(x)+2*abs(x)+x^2");
    CPtrList nodes;
    e.collectFunctionNodes(&nodes);
    // Only sin(x) and abs(x) are collected; the power x² and the coefficient 2 do not count. That
    // is why the sum also matches abs(x)+sin(x), whatever the order, while a missing or different
    // function makes the two differ.
    QCOMPARE(nodes.count(), 2);
    QVERIFY(!e.functionNodesDiffer(parsed("abs(x)+sin(x)")));
    QVERIFY(e.functionNodesDiffer(parsed("sin(x)+cos(x)")));
    QVERIFY(e.functionNodesDiffer(parsed("sin(x)")));
}

// The four numbers are the coefficients in (px+q)(rx+s). For 6, 7, 2 this is (2x+1)(3x+2), with
// 2·2 + 1·3 = 7 in the middle. A common factor stays within the first bracket: 2x²+4x+2 =
// (2x+2)(x+1).
void TstQueries::factorQuadratic_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<bool>("factors");
    QTest::addColumn<QList<int>>("pqrs");
    QTest::newRow("two linear factors") << 6 << 7 << 2 << true << QList<int>{2, 1, 3, 2};
    QTest::newRow("with content") << 2 << 4 << 2 << true << QList<int>{2, 2, 1, 1};
    QTest::newRow("no real roots") << 1 << 0 << 1 << false << QList<int>{};
}

void TstQueries::factorQuadratic()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(bool, factors);
    QFETCH(QList<int>, pqrs);
    MNumber p, q, r, s;
    // The leading :: is needed because the slot of the same name hides the free function inside
    // the class.
    QCOMPARE(::factorQuadratic(MNumber(a), MNumber(b), MNumber(c), p, q, r, s), factors);
    if (factors)
        QCOMPARE((QList<int>{p.intValue(), q.intValue(), r.intValue(), s.intValue()}), pqrs);
}

void TstQueries::polynomialDivide()
{
    MExpression quotient;
    MExpression remainder(7);
    // Division is refused when the dividend has the lower degree, here 1 against 2, and also when
    // the divisor is a constant. The marker 7 shows that the remainder is not written in either
    // case.
    QVERIFY(!::polynomialDivide(parsed("x+1"), parsed("x^2+1"), quotient, remainder));
    QVERIFY(!::polynomialDivide(parsed("x^2+1"), parsed("2"), quotient, remainder));
    QVERIFY(remainder.isSameTree(MExpression(7)));
}

void TstQueries::cancelMinusOneFactors()
{
    MExpression twoAndX = product({num(-1), num(-1), var('x')});
    QVERIFY(twoAndX.cancelMinusOneFactors(nullptr));
    QCOMPARE(twoAndX.kind(), int(KindProduct));
    // The pair of -1 is gone, but the product node stays with x as its only factor. Code that
    // follows such a call must cope with a product of one operand.
    QCOMPARE(twoAndX.operands().count(), 1);

    MExpression both = product({num(-1), num(-1)});
    QVERIFY(both.cancelMinusOneFactors(nullptr));
    QVERIFY(both.isSameTree(MExpression::one));

    MExpression last = product({var('x'), num(-1)});
    // A single -1 cannot cancel and is moved to the front instead, which counts as a change. The
    // second call finds it already there and answers false, so repeating the call comes to an end.
    QVERIFY(last.cancelMinusOneFactors(nullptr));
    QVERIFY(last.operands().at(0)->isSameTree(MExpression::minusOne));
    QVERIFY(!last.cancelMinusOneFactors(nullptr));
    QVERIFY(!var('x').cancelMinusOneFactors(nullptr) && !num(-1).cancelMinusOneFactors(nullptr));
}

void TstQueries::raiseVariableFromDenominator()
{
    MExpression e = node(KindQuotient, {num(3), parsed("2x^2")});
    QVERIFY(e.raiseVariableFromDenominator('x'));
    // The value must survive the rewriting: 3/(2·2²) = 3/8 = 0.375.
    QCOMPARE(valueAt(e, 'x', 2.0), 0.375);

    MExpression power = node(KindQuotient, {num(1), node(KindPower, {var('x'), var('n')})});
    QVERIFY(power.raiseVariableFromDenominator('x'));
    QCOMPARE(power.kind(), int(KindProduct));

    // Here x stands in the numerator too, and the quotient is left alone.
    MExpression held = node(KindQuotient, {var('x'), var('x')});
    QVERIFY(!held.raiseVariableFromDenominator('x'));
    QVERIFY(!parsed("x+1").raiseVariableFromDenominator('x'));
}

void TstQueries::commonFactorAndMultiple()
{
    // Numbers contribute their greatest common divisor and letters their lower exponent: 6x²y and
    // 4xy³ share 2xy.
    const MExpression gcfTerms = MExpression::greatestCommonFactor(mono(6, 2, 1), mono(4, 1, 3));
    QVERIFY2(gcfTerms.isSameTree(mono(2, 1, 1)), qPrintable(plain(gcfTerms)));
    const MExpression same = MExpression::greatestCommonFactor(parsed("x+1"), parsed("x+1"));
    QVERIFY(same.isSameTree(parsed("x+1")));
    const MExpression coprime = MExpression::greatestCommonFactor(parsed("x+1"), parsed("x+2"));
    QVERIFY(coprime.isSameTree(MExpression::one));
    const MExpression shared = MExpression::greatestCommonFactor(product({num(3), parsed("x+1")}),
                                                                 product({num(6), parsed("x+1"), var('y')}));
    QCOMPARE(shared.kind(), int(KindProduct));
    // The common part is 3(x+1), which is 9 at x = 2. Comparing the value leaves the order of the
    // factors open.
    QCOMPARE(valueAt(shared, 'x', 2.0), 9.0);

    const MExpression lcm = MExpression::leastCommonMultiple(mono(4, 1), mono(6, 2));
    // The least common multiple of 4x and 6x² is 12x², so 12·4 = 48 at x = 2.
    QCOMPARE(valueAt(lcm, 'x', 2.0), 48.0);
}

VELTO_TEST_CLASS(TstQueries)
#include "tst_queries.moc"
