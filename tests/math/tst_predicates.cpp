/*
 * Checks the questions that can be put to an expression tree without changing it: whether two
 * trees are equivalent, what sort of constant a tree is, whether its value is an integer or cannot
 * be negative, and what shape or node kinds it has. Data slots build the trees with the helpers at
 * the top, and the matching test slots put one or more related predicates to each tree, so a row
 * also shows where those predicates part ways. Many rows are near misses, such as a constant whose
 * value would fit but whose form does not. The last test confirms that asking leaves the tree as
 * it was.
 */
#include "mexpression.h"
#include "mnumber.h"
#include "mterm.h"
#include "mvariablelist.h"
#include "expressionbuilders.h"
#include "testregistry.h"

#include <QTest>

namespace {

using testtrees::var;
using testtrees::num;
using testtrees::node;
using testtrees::sum;
using testtrees::product;

// Goes through the constructor for doubles. A whole value does not stay a decimal: the integer
// tests below expect dec(2.0) to count as the integer 2.
MExpression dec(double x)
{
    return MExpression(MTerm(MNumber(x)));
}

// c·letter, or the constant c without a letter.
MExpression predicateTerm(const MNumber& c, char letter = 0, int exponent = 1)
{
    // Letter 0 stands for no letter, and the exponent is then ignored.
    return letter ? MExpression(MTerm(c, MVariablePower(letter, exponent))) : MExpression(MTerm(c));
}

// The second argument of MNumber marks the number as imaginary, so imaginary(3) is 3i.
MExpression imaginary(int n)
{
    return predicateTerm(MNumber(n, true));
}

// Keeps the fraction inside a single term leaf, while quotient() below builds a node with two
// operands. The predicates treat the two forms differently. With mixed set, 5/2 stands for 2 1/2.
MExpression fractionLeaf(int n, int d, bool mixed = false)
{
    return predicateTerm(MNumber(n, d, mixed, false));
}

// The arguments of MTerm are the variable code, the exponent and the coefficient in that order, so
// pi(2) is 2π and not π^2.
MExpression pi(int coefficient = 1)
{
    return MExpression(MTerm(int(SpecialPi), 1, coefficient));
}

MExpression quotient(const MExpression& a, const MExpression& b)
{
    return MExpression::makeQuotient(a, b);
}

MExpression power(const MExpression& a, const MExpression& b)
{
    return MExpression::makePower(a, b);
}

MExpression unary(int kind, const MExpression& operand)
{
    MExpression result;
    return makeUnaryNode(result, kind, operand);
}

// The index comes before the radicand: root(num(3), x) is the cube root of x.
MExpression root(const MExpression& index, const MExpression& radicand)
{
    return node(KindRoot, {index, radicand});
}

MExpression illegalExpression()
{
    MExpression e;
    e.makeIllegal();
    return e;
}

// The limit of x + 1 as x approaches 0; direction 0 leaves the fourth operand out.
MExpression limit(int direction)
{
    // 1/x has no value at 0, so the limit is not evaluated away and the directions are compared.
    MExpression e = node(KindLimit, {var('x'), num(0), MExpression::makeQuotient(num(1), var('x'))});
    // By the rows below, -1 means an approach from the left and 1 from the right. A two-sided
    // limit is recognised by having just three operands.
    if (direction != 0)
        e.operands().append(new MExpression(direction));
    return e;
}

} // namespace

class TstPredicates : public QObject
{
    Q_OBJECT

private slots:
    void equivalence_data();
    void equivalence();
    void combinationsComplement();
    void integerConstants_data();
    void integerConstants();
    void constantKinds_data();
    void constantKinds();
    void singleVariable_data();
    void singleVariable();
    void numericFractions_data();
    void numericFractions();
    void imaginaryAndReal_data();
    void imaginaryAndReal();
    void integerValued_data();
    void integerValued();
    void nonNegative_data();
    void nonNegative();
    void trigPower_data();
    void trigPower();
    void polynomialShape_data();
    void polynomialShape();
    void freeOfRadicals_data();
    void freeOfRadicals();
    void legalAndWellFormed_data();
    void legalAndWellFormed();
    void nodeKinds_data();
    void nodeKinds();
    void bigOperatorsInSubscripts_data();
    void bigOperatorsInSubscripts();
    void onlyVariableFactor_data();
    void onlyVariableFactor();
    void predicatesLeaveTreeAlone();
};

// Equivalence ----------------------------------------------------------------------------------------

void TstPredicates::equivalence_data()
{
    QTest::addColumn<MExpression>("a");
    QTest::addColumn<MExpression>("b");
    QTest::addColumn<bool>("equivalent");

    const MExpression x = var('x');
    const MExpression y = var('y');

    // In sums and products the order of the operands does not count, so partners have to be
    // searched for rather than compared position by position.
    QTest::newRow("x + 2 ~ 2 + x") << sum({x, num(2)}) << sum({num(2), x}) << true;
    QTest::newRow("2xy ~ yx2") << product({num(2), x, y}) << product({y, x, num(2)}) << true;
    QTest::newRow("x + 2 !~ x + 3") << sum({x, num(2)}) << sum({x, num(3)}) << false;
    QTest::newRow("x + y !~ x + y + x") << sum({x, y}) << sum({x, y, x}) << false;
    // An operand of the other sum may serve as partner once. Both x on the left would find the
    // single x on the right if used partners were not set aside.
    QTest::newRow("x + x !~ x + y: one partner each") << sum({x, x}) << sum({x, y}) << false;
    QTest::newRow("sum !~ product") << sum({x, y}) << product({x, y}) << false;
    QTest::newRow("-1 ~ -1") << num(-1) << MExpression(MTerm(-1)) << true;
    QTest::newRow("x !~ 2x") << x << predicateTerm(MNumber(2), 'x') << false;
    // Numbers are compared by value across their forms, here a decimal and a fraction leaf.
    QTest::newRow("0.5 ~ 1/2 as a predicateTerm") << dec(0.5) << fractionLeaf(1, 2) << true;
    QTest::newRow("2^3 ~ 8") << power(num(2), num(3)) << num(8) << true;
    // 4^(1/4) = (2^2)^(1/4) = 2^(1/2), about 1.41421, so constant powers with different bases can
    // be equivalent.
    QTest::newRow("2^(1/2) ~ 4^(1/4)") << power(num(2), quotient(num(1), num(2)))
                                       << power(num(4), quotient(num(1), num(4))) << true;
    QTest::newRow("2^(1/2) !~ 3^(1/2)") << power(num(2), quotient(num(1), num(2)))
                                        << power(num(3), quotient(num(1), num(2))) << false;
    // These powers have no real value. Two of them still match when base and exponent agree, and
    // the next row keeps two different ones from being taken as equal.
    QTest::newRow("(-1)^(1/2) twice") << power(num(-1), quotient(num(1), num(2)))
                                      << power(num(-1), quotient(num(1), num(2))) << true;
    QTest::newRow("(-1)^(1/2) !~ (-1)^(1/4)") << power(num(-1), quotient(num(1), num(2)))
                                               << power(num(-1), quotient(num(1), num(4))) << false;
    // The operands of powers and quotients have fixed roles, so the free order allowed for sums
    // must not apply to them.
    QTest::newRow("x^2 !~ 2^x") << power(x, num(2)) << power(num(2), x) << false;
    QTest::newRow("x/2 !~ 2/x") << quotient(x, num(2)) << quotient(num(2), x) << false;
    // The operand of a bar or function node is compared by equivalence too, so reordering inside
    // it does no harm.
    QTest::newRow("|x + 1| ~ |1 + x|") << unary(KindAbsoluteValue, sum({x, num(1)}))
                                       << unary(KindAbsoluteValue, sum({num(1), x})) << true;
    QTest::newRow("sin(x + 1) ~ sin(1 + x)") << unary(KindSin, sum({x, num(1)}))
                                             << unary(KindSin, sum({num(1), x})) << true;
    QTest::newRow("sin x !~ cos x") << unary(KindSin, x) << unary(KindCos, x) << false;
    QTest::newRow("sqrt(x) !~ cbrt(x)") << root(num(2), x) << root(num(3), x) << false;

    QTest::newRow("C(x, y) !~ C(y, x)") << node(KindCombinations, {x, y}) << node(KindCombinations, {y, x})
                                        << false;
    // 5 - 2 = 3, and P(5, 3) = 60 while P(5, 2) = 20. The complement rule for combinations must
    // not reach permutations.
    QTest::newRow("P(5, 5 - 2) !~ P(5, 2)") << node(KindPermutations, {num(5), num(5).makeDifference(num(2))})
                                          << node(KindPermutations, {num(5), num(2)}) << false;

    QTest::newRow("limit left ~ left") << limit(-1) << limit(-1) << true;
    QTest::newRow("limit right ~ right") << limit(1) << limit(1) << true;
    // One tree has four operands and the other three; the missing direction must be read as
    // two-sided and not skipped.
    QTest::newRow("limit left !~ two-sided") << limit(-1) << limit(0) << false;
    QTest::newRow("limit left !~ right") << limit(-1) << limit(1) << false;
    QTest::newRow("limit two-sided ~ two-sided") << limit(0) << limit(0) << true;

    const MExpression f = var('f');
    // The operands are the order of the derivative, the function and an optional argument. A
    // derivative without the argument matches one that has it, whereas a different order does not
    // match.
    QTest::newRow("f'(x) ~ f'") << node(KindPrimeDerivative, {num(1), f, x}) << node(KindPrimeDerivative, {num(1), f})
                                << true;
    QTest::newRow("f'(x) !~ f''(x)") << node(KindPrimeDerivative, {num(1), f, x})
                                     << node(KindPrimeDerivative, {num(2), f, x}) << false;
    QTest::newRow("f'(x + 1) ~ f'(1 + x)") << node(KindPrimeDerivative, {num(1), f, sum({x, num(1)})})
                                           << node(KindPrimeDerivative, {num(1), f, sum({num(1), x})}) << true;

    // An illegal expression is equivalent to nothing, not even to another illegal one, and it
    // spoils a sum that contains it. This resembles NaN, so equivalence cannot be relied on to be
    // reflexive.
    QTest::newRow("illegalExpression !~ illegalExpression") << illegalExpression() << illegalExpression() << false;
    QTest::newRow("illegalExpression !~ 0") << illegalExpression() << num(0) << false;
    QTest::newRow("x + illegalExpression !~ itself") << sum({x, illegalExpression()}) << sum({x, illegalExpression()}) << false;
    // These nodes have the matrix kind but no matrix behind them, so there is nothing that could
    // be found equal.
    QTest::newRow("matrix nodes without matrices") << node(KindMatrix, {}) << node(KindMatrix, {}) << false;
}

void TstPredicates::equivalence()
{
    QFETCH(MExpression, a);
    QFETCH(MExpression, b);
    QFETCH(bool, equivalent);

    // Asked both ways round, because a partner search that starts from one side could give a
    // different answer from the other. The negated form must be the exact opposite, for illegal
    // trees as well.
    QCOMPARE(MExpression::isEquivalent(a, b), equivalent);
    QCOMPARE(MExpression::isEquivalent(b, a), equivalent);
    QCOMPARE(MExpression::isNotEquivalent(a, b), !equivalent);
}

// C(n, r) = C(n, n − r): r is compared with n′ − r′. (The other direction needs n − (n − r) folded
// by the sum rules.) Integer counts are evaluated first: C(5,2) and C(5,3) are both 10, while
// P(5,2) = 20 and P(5,3) = 60 differ.
void TstPredicates::combinationsComplement()
{
    const MExpression x = var('x');
    const MExpression y = var('y');
    QVERIFY(MExpression::isEquivalent(node(KindCombinations, {num(5), num(3)}),
                                      node(KindCombinations, {num(5), num(2)})));
    QVERIFY(!MExpression::isEquivalent(node(KindPermutations, {num(5), num(3)}),
                                       node(KindPermutations, {num(5), num(2)})));
    // Here r is x - y, and n′ - r′ is also x - y, so the two match as they are built.
    QVERIFY(MExpression::isEquivalent(node(KindCombinations, {x, x.makeDifference(y)}),
                                      node(KindCombinations, {x, y})));
    // The upper counts x and y differ, so a fitting complement would not be enough.
    QVERIFY(!MExpression::isEquivalent(node(KindCombinations, {x, x.makeDifference(y)}),
                                       node(KindCombinations, {y, y})));
}

// Constants -----------------------------------------------------------------------------------------

void TstPredicates::integerConstants_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<bool>("isInteger");
    QTest::addColumn<int>("value");

    QTest::newRow("-7") << num(-7) << true << -7;
    QTest::newRow("2.0 demoted") << dec(2.0) << true << 2;
    // An integer coefficient is not sufficient: π, e and the imaginary unit each keep the term
    // from being an integer constant.
    QTest::newRow("2pi") << pi(2) << false << 0;
    QTest::newRow("2e") << predicateTerm(MNumber(2), 'e') << false << 0;
    QTest::newRow("3i") << imaginary(3) << false << 0;
    // The value is 3, but a leaf that stores a fraction is refused without being reduced. In the
    // same way 3 + 4 below is not added up.
    QTest::newRow("6/2 as a fractionLeaf") << fractionLeaf(6, 2) << false << 0;
    QTest::newRow("2.5") << dec(2.5) << false << 0;
    QTest::newRow("3x") << predicateTerm(MNumber(3), 'x') << false << 0;
    QTest::newRow("3 + 4") << sum({num(3), num(4)}) << false << 0;
}

void TstPredicates::integerConstants()
{
    QFETCH(MExpression, tree);
    QFETCH(bool, isInteger);
    QFETCH(int, value);

    QCOMPARE(tree.isIntegerConstant(), isInteger);
    // The odd starting value shows whether a refused call leaves the output alone. It must still
    // be 12345 afterwards, for both integerValue and getInteger.
    int out = 12345;
    QCOMPARE(tree.integerValue(&out), isInteger);
    QCOMPARE(out, isInteger ? value : 12345);
    out = 12345;
    QCOMPARE(tree.getInteger(&out), isInteger);
    QCOMPARE(out, isInteger ? value : 12345);
    if (isInteger) {
        QVERIFY(tree.equalsInteger(value));
        // Guards against a comparison that would say yes to any integer constant.
        QVERIFY(!tree.equalsInteger(value + 1));
    }
}

void TstPredicates::constantKinds_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<bool>("mixed");
    QTest::addColumn<bool>("decimal");

    QTest::newRow("2 1/2") << fractionLeaf(5, 2, true) << true << false;
    // The number is a mixed one, but a letter beside it means that the term is no constant.
    QTest::newRow("2 1/2 x") << predicateTerm(MNumber(5, 2, true, false), 'x') << false << false;
    QTest::newRow("5/2") << fractionLeaf(5, 2) << false << false;
    QTest::newRow("2.5") << dec(2.5) << false << true;
    // π counts as part of a constant, so 2.5π is still a decimal constant; x and the imaginary
    // unit in the next rows rule it out.
    QTest::newRow("2.5 pi") << predicateTerm(MNumber(2.5), char(SpecialPi)) << false << true;
    QTest::newRow("2.5 x") << predicateTerm(MNumber(2.5), 'x') << false << false;
    QTest::newRow("2.5 i") << predicateTerm(MNumber(2.5, true)) << false << false;
    QTest::newRow("3") << num(3) << false << false;
}

void TstPredicates::constantKinds()
{
    QFETCH(MExpression, tree);
    QFETCH(bool, mixed);
    QFETCH(bool, decimal);

    QCOMPARE(tree.isMixedNumberConstant(), mixed);
    QCOMPARE(tree.isDecimalConstant(), decimal);
}

void TstPredicates::singleVariable_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<bool>("plain");       // both flags clear
    QTest::addColumn<bool>("withI");       // only the imaginary unit accepted
    QTest::addColumn<bool>("withE");       // only e accepted

    QTest::newRow("x") << var('x') << true << true << true;
    QTest::newRow("theta") << MExpression(MTerm(int(SpecialTheta), 1, 1)) << true << true << true;
    // The coefficient and the exponent must both be 1: 2x, -x and x^2 are refused whatever the
    // flags say.
    QTest::newRow("2x") << predicateTerm(MNumber(2), 'x') << false << false << false;
    QTest::newRow("-x") << predicateTerm(MNumber(-1), 'x') << false << false << false;
    QTest::newRow("x^2") << var('x', 2) << false << false << false;
    QTest::newRow("xy") << MExpression(MTerm::product(MTerm('x', 1), MTerm('y', 1))) << false << false << false;
    // No flag admits π, whereas e and the imaginary unit each have one of their own.
    QTest::newRow("pi") << pi() << false << false << false;
    QTest::newRow("e") << var('e') << false << false << true;
    QTest::newRow("i") << imaginary(1) << false << true << false;
    // The flag for the imaginary unit admits it standing alone, not as a coefficient of a letter.
    QTest::newRow("ix") << predicateTerm(MNumber(1, true), 'x') << false << false << false;
    QTest::newRow("1") << num(1) << false << false << false;
    // Equal to x in value, but the node is a sum and the predicate does not simplify it.
    QTest::newRow("x + 0") << sum({var('x'), num(0)}) << false << false << false;
}

void TstPredicates::singleVariable()
{
    QFETCH(MExpression, tree);
    QFETCH(bool, plain);
    QFETCH(bool, withI);
    QFETCH(bool, withE);

    QCOMPARE(tree.isSingleVariable(false, false), plain);
    QCOMPARE(tree.isSingleVariable(true, false), withI);
    QCOMPARE(tree.isSingleVariable(false, true), withE);
}

void TstPredicates::numericFractions_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<bool>("constantQuotient");
    QTest::addColumn<bool>("numericFraction");

    const MExpression threeQuarters = quotient(num(3), num(4));
    QTest::newRow("3/4") << threeQuarters << true << true;
    QTest::newRow("pi/2") << quotient(pi(), num(2)) << true << true;
    QTest::newRow("3i/4") << quotient(imaginary(3), num(4)) << true << true;
    // This is where the two predicates part: isNumericFraction also accepts a constant quotient
    // multiplied by 1 or -1, while isConstantQuotient wants the quotient node itself.
    QTest::newRow("-1 * 3/4") << product({num(-1), threeQuarters}) << false << true;
    QTest::newRow("1 * 3/4") << product({num(1), threeQuarters}) << false << true;
    // A factor other than 1 or -1 is refused, and so is a third factor in the next row.
    QTest::newRow("2 * 3/4") << product({num(2), threeQuarters}) << false << false;
    QTest::newRow("-1 * 3/4 * 2") << product({num(-1), threeQuarters, num(2)}) << false << false;
    QTest::newRow("-1 * x/2") << product({num(-1), quotient(var('x'), num(2))}) << false << false;
    QTest::newRow("x/2") << quotient(var('x'), num(2)) << false << false;
    // The numerator is worth 3 but is a sum node, and it is not evaluated first.
    QTest::newRow("(1 + 2)/4") << quotient(sum({num(1), num(2)}), num(4)) << false << false;
    QTest::newRow("3") << num(3) << false << false;
}

void TstPredicates::numericFractions()
{
    QFETCH(MExpression, tree);
    QFETCH(bool, constantQuotient);
    QFETCH(bool, numericFraction);

    QCOMPARE(tree.isConstantQuotient(), constantQuotient);
    QCOMPARE(tree.isNumericFraction(), numericFraction);
}

void TstPredicates::imaginaryAndReal_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<bool>("imaginary");
    QTest::addColumn<bool>("realConstant");

    // π and e count as real constants here, even as factors of a product inside a sum.
    QTest::newRow("2 + pi e") << sum({num(2), product({pi(), var('e')})}) << false << true;
    QTest::newRow("2 + 3i") << sum({num(2), imaginary(3)}) << true << false;
    // The search goes into function arguments, so the imaginary unit is found under the sine.
    QTest::newRow("sin(i)") << unary(KindSin, imaginary(1)) << true << false;
    // The two answers are not opposites: a variable makes both of them false.
    QTest::newRow("x + 1") << sum({var('x'), num(1)}) << false << false;
    // A zero coefficient cancels the letter, so 0y passes as a constant.
    QTest::newRow("0y") << predicateTerm(MNumber(0), 'y') << false << true;
}

void TstPredicates::imaginaryAndReal()
{
    QFETCH(MExpression, tree);
    QFETCH(bool, imaginary);
    QFETCH(bool, realConstant);

    QCOMPARE(tree.containsImaginary(), imaginary);
    QCOMPARE(tree.isRealConstant(), realConstant);
}

// Values --------------------------------------------------------------------------------------------

void TstPredicates::integerValued_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<bool>("expected");

    const MExpression n = var('n');
    // The letter n is not known to be an integer, but a factorial is accepted by its kind, and so
    // are the greatest integer and the combinations below. Sums and products pass when their parts
    // do.
    QTest::newRow("3 n!") << product({num(3), unary(KindFactorial, n)}) << true;
    QTest::newRow("floor(x) + 2") << sum({unary(KindGreatestInteger, var('x')), num(2)}) << true;
    QTest::newRow("C(n, 2)") << node(KindCombinations, {n, num(2)}) << true;
    QTest::newRow("|2 - 5|") << unary(KindAbsoluteValue, sum({num(2), num(-5)})) << true;
    // The root and the quotient 6/3 have to be evaluated; both come to 2. By contrast 1/3 fails
    // and x/2 has no value to test.
    QTest::newRow("sqrt 4 by value") << root(num(2), num(4)) << true;
    QTest::newRow("6/3 by value") << quotient(num(6), num(3)) << true;
    QTest::newRow("2^3") << power(num(2), num(3)) << true;
    QTest::newRow("1/3") << quotient(num(1), num(3)) << false;
    QTest::newRow("x/2") << quotient(var('x'), num(2)) << false;
    QTest::newRow("2.5") << dec(2.5) << false;
    // A plain letter is not assumed to stand for an integer.
    QTest::newRow("3 + x") << sum({num(3), var('x')}) << false;
    QTest::newRow("2^(-1)") << power(num(2), num(-1)) << false;
    // The exponent is a sum worth -2, so the power is 1/4. Its sign can be seen only after the sum
    // has been worked out.
    QTest::newRow("2^(1 - 3)") << power(num(2), sum({num(1), num(-3)})) << false;
    // A negative exponent alone is no reason to refuse, since 1^(-3) = 1.
    QTest::newRow("1^(-3)") << power(num(1), num(-3)) << true;
}

void TstPredicates::integerValued()
{
    QFETCH(MExpression, tree);
    QFETCH(bool, expected);

    QCOMPARE(tree.isIntegerValued(), expected);
}

void TstPredicates::nonNegative_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<bool>("expected");

    const MExpression x = var('x');
    // An even power of a letter cannot be negative, and adding a positive constant keeps it so.
    QTest::newRow("x^2 + 1") << sum({var('x', 2), num(1)}) << true;
    // A root with an even index counts as non-negative with nothing known about x. With an odd
    // index the radicand decides: x may be negative, 8 is not.
    QTest::newRow("sqrt x") << root(num(2), x) << true;
    QTest::newRow("cbrt x") << root(num(3), x) << false;
    QTest::newRow("cbrt 8") << root(num(3), num(8)) << true;
    QTest::newRow("x^3") << var('x', 3) << false;
    // The even power does not help when the coefficient is negative.
    QTest::newRow("-x^2") << predicateTerm(MNumber(-1), 'x', 2) << false;
    QTest::newRow("(x + 1)^2") << power(sum({x, num(1)}), num(2)) << true;
    QTest::newRow("(x + 1)^3") << power(sum({x, num(1)}), num(3)) << false;
    QTest::newRow("x^2 / 4") << quotient(var('x', 2), num(4)) << true;
    // The argument decides the sign: log10 of 0.5 is about -0.301 and log10 of 2 about 0.301. With
    // a letter the sign is unknown and the answer is no.
    QTest::newRow("log10 0.5") << node(KindLog, {num(10), dec(0.5)}) << false;
    QTest::newRow("log10 2") << node(KindLog, {num(10), num(2)}) << true;
    QTest::newRow("log10 x") << node(KindLog, {num(10), x}) << false;
    QTest::newRow("|x - 3|") << unary(KindAbsoluteValue, sum({x, num(-3)})) << true;
    QTest::newRow("x!") << unary(KindFactorial, x) << true;
    // Rounding down cannot take a non-negative value below 0, so the answer depends on the
    // operand: x^2 passes and x does not.
    QTest::newRow("floor(x^2)") << unary(KindGreatestInteger, var('x', 2)) << true;
    QTest::newRow("floor(x)") << unary(KindGreatestInteger, x) << false;
    QTest::newRow("sin x") << unary(KindSin, x) << false;
    // An imaginary number is neither positive nor negative, so its positive coefficient must not
    // be taken for a sign.
    QTest::newRow("2i") << imaginary(2) << false;
}

void TstPredicates::nonNegative()
{
    QFETCH(MExpression, tree);
    QFETCH(bool, expected);

    QCOMPARE(tree.isNonNegative(), expected);
}

void TstPredicates::trigPower_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<bool>("expected");

    const MExpression sinX = unary(KindSin, var('x'));
    QTest::newRow("sin^2 x") << power(sinX, num(2)) << true;
    QTest::newRow("cot^3 x") << power(unary(KindCot, var('x')), num(3)) << true;
    // The exponent has to be a positive integer constant. Zero, negative, decimal, imaginary,
    // letter and π exponents are refused in turn.
    QTest::newRow("sin^0 x") << power(sinX, num(0)) << false;
    QTest::newRow("sin^-1 x") << power(sinX, num(-1)) << false;
    QTest::newRow("sin^x x") << power(sinX, var('x')) << false;
    QTest::newRow("sin^2.5 x") << power(sinX, predicateTerm(MNumber(2.5))) << false;
    QTest::newRow("sin^(2i) x") << power(sinX, imaginary(2)) << false;
    QTest::newRow("sin^pi x") << power(sinX, pi()) << false;
    // The inverse functions do not count, although the exponent would be acceptable.
    QTest::newRow("arcsin^2 x") << power(unary(KindArcsin, var('x')), num(2)) << false;
    QTest::newRow("x^2") << var('x', 2) << false;
    QTest::newRow("sin x") << sinX << false;
}

void TstPredicates::trigPower()
{
    QFETCH(MExpression, tree);
    QFETCH(bool, expected);

    QCOMPARE(tree.isTrigPower(), expected);
}

// Polynomials ---------------------------------------------------------------------------------------

void TstPredicates::polynomialShape_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<bool>("constantDenominators");
    QTest::addColumn<bool>("polynomial");
    QTest::addColumn<bool>("descendingInteger");
    QTest::addColumn<bool>("productWithSum");

    const MExpression x = var('x');
    QTest::newRow("(x + 1)/2") << quotient(sum({x, num(1)}), num(2)) << true << true << false << false;
    QTest::newRow("(x/3)^2") << power(quotient(x, num(3)), num(2)) << true << true << false << false;
    QTest::newRow("(x + 1)^2") << power(sum({x, num(1)}), num(2)) << true << true << false << false;
    // The outer denominator is constant, but the numerator hides 1/x, so the check has to go down
    // the whole tree.
    QTest::newRow("(1/x + 1)/2") << quotient(sum({quotient(num(1), x), num(1)}), num(2)) << false << false << false
                                 << false;
    QTest::newRow("2^x") << power(num(2), x) << false << false << false << false;
    // The first predicate asks about denominators and exponents alone. That is why a root or a
    // sine of x passes it and still is no polynomial.
    QTest::newRow("sqrt x") << root(num(2), x) << true << false << false << false;
    // A radical over a plain number acts as a coefficient, so √2 · x remains a polynomial.
    QTest::newRow("sqrt 2 x") << product({root(num(2), num(2)), x}) << true << true << false << false;
    QTest::newRow("sin x") << unary(KindSin, x) << true << false << false << false;
    QTest::newRow("3x^2 - x + 5") << sum({predicateTerm(MNumber(3), 'x', 2), predicateTerm(MNumber(-1), 'x'), num(5)}) << true << true
                                  << true << false;
    // The degrees run 2, 2, 0: equal neighbours are allowed, so like terms need not be collected
    // first. Rising degrees, a second letter and a decimal coefficient are refused in the rows
    // that follow.
    QTest::newRow("x^2 + x^2 - 1") << sum({var('x', 2), var('x', 2), num(-1)}) << true << true << true << false;
    QTest::newRow("x + x^2") << sum({x, var('x', 2)}) << true << true << false << false;
    QTest::newRow("x^2 + y") << sum({var('x', 2), var('y')}) << true << true << false << false;
    QTest::newRow("x^2 + 0.5") << sum({var('x', 2), dec(0.5)}) << true << true << false << false;
    // The product has to stand inside a sum and have a sum as a factor. The last two rows each
    // lack one of these: 2x has no such factor, and 2(x + 1) stands alone.
    QTest::newRow("x^2 + 2(x + 1)") << sum({var('x', 2), product({num(2), sum({x, num(1)})})}) << true << true
                                    << false << true;
    QTest::newRow("x^2 + 2x") << sum({var('x', 2), product({num(2), x})}) << true << true << false << false;
    QTest::newRow("2(x + 1)") << product({num(2), sum({x, num(1)})}) << true << true << false << false;
}

void TstPredicates::polynomialShape()
{
    QFETCH(MExpression, tree);
    QFETCH(bool, constantDenominators);
    QFETCH(bool, polynomial);
    QFETCH(bool, descendingInteger);
    QFETCH(bool, productWithSum);

    QCOMPARE(tree.hasConstantDenominatorsAndExponents(), constantDenominators);
    QCOMPARE(tree.isPolynomial(), polynomial);
    QCOMPARE(tree.isDescendingIntegerPolynomial(), descendingInteger);
    QCOMPARE(tree.hasProductWithSumFactor(), productWithSum);
}

void TstPredicates::freeOfRadicals_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<bool>("strict");        // π and e not allowed
    QTest::addColumn<bool>("allowPiAndE");

    const MExpression x = var('x');
    QTest::newRow("2x + 1") << sum({predicateTerm(MNumber(2), 'x'), num(1)}) << true << true;
    // π and x share one term leaf, so the check has to look at every variable of a leaf and not
    // just at the nodes.
    QTest::newRow("pi x") << MExpression(MTerm::product(MTerm(int(SpecialPi), 1, 1), MTerm('x', 1))) << false
                          << true;
    QTest::newRow("e^2 + x") << sum({var('e', 2), x}) << false << true;
    // The flag opens the way for π and e only; the imaginary unit is refused under both settings.
    QTest::newRow("3i") << imaginary(3) << false << false;
    QTest::newRow("sqrt x") << root(num(2), x) << false << false;
    QTest::newRow("1 + sqrt x") << sum({num(1), root(num(2), x)}) << false << false;
    QTest::newRow("(x + 1)^2") << power(sum({x, num(1)}), num(2)) << true << true;
    // The base of a power is searched as well, so an integer exponent does not hide the root.
    QTest::newRow("(sqrt x)^3") << power(root(num(2), x), num(3)) << false << false;
}

void TstPredicates::freeOfRadicals()
{
    QFETCH(MExpression, tree);
    QFETCH(bool, strict);
    QFETCH(bool, allowPiAndE);

    QCOMPARE(tree.isFreeOfRadicals(false), strict);
    QCOMPARE(tree.isFreeOfRadicals(true), allowPiAndE);
}

// Structure -----------------------------------------------------------------------------------------

void TstPredicates::legalAndWellFormed_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<bool>("legal");
    QTest::addColumn<bool>("wellFormed");

    QTest::newRow("x + 1") << sum({var('x'), num(1)}) << true << true;
    QTest::newRow("illegalExpression") << illegalExpression() << false << false;
    // This row separates the two questions: isLegal judges the top node alone, while isWellFormed
    // goes down through the sum, the product and the sine to the illegal part. A caller that needs
    // a fully usable tree has to ask the second.
    QTest::newRow("illegalExpression deep inside") << sum({num(1), product({var('x'), unary(KindSin, illegalExpression())})}) << true
                                         << false;
    // The node has a legal kind but lacks the object that the kind calls for, so it is legal
    // without being well formed. The summation below shows the same one level down.
    QTest::newRow("matrix without a matrix") << node(KindMatrix, {}) << true << false;
    QTest::newRow("summation without a summation") << product({num(2), node(KindSummation, {})}) << true << false;
}

void TstPredicates::legalAndWellFormed()
{
    QFETCH(MExpression, tree);
    QFETCH(bool, legal);
    QFETCH(bool, wellFormed);

    QCOMPARE(tree.isLegal(), legal);
    QCOMPARE(tree.isWellFormed(), wellFormed);
}

void TstPredicates::nodeKinds_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("contains");
    QTest::addColumn<bool>("containsWithVariable");
    QTest::addColumn<bool>("bigOperator");

    const MExpression x = var('x');
    // With the second argument set, one node of the kind that holds a variable is enough: √2 does
    // not qualify, but √x does.
    QTest::newRow("sqrt 2 + sqrt x") << sum({root(num(2), num(2)), root(num(2), x)}) << int(KindRoot) << true
                                     << true << false;
    // The variable must stand inside the node of that kind; the x beside the root does not count.
    QTest::newRow("sqrt 2 + x") << sum({root(num(2), num(2)), x}) << int(KindRoot) << true << false << false;
    // π under the root is a constant here, not a variable.
    QTest::newRow("sqrt(pi) x") << product({root(num(2), pi()), x}) << int(KindRoot) << true << false << false;
    // The search includes the top node, not only its descendants.
    QTest::newRow("the node itself") << unary(KindSin, x) << int(KindSin) << true << true << false;
    QTest::newRow("x + 1") << sum({x, num(1)}) << int(KindRoot) << false << false << false;
    QTest::newRow("limit inside a product") << product({num(2), limit(0)}) << int(KindLimit) << true << true << true;
    // The summation node is empty, and the x next to it must not be credited to it, yet it still
    // counts as a big operator.
    QTest::newRow("summation node") << sum({x, node(KindSummation, {})}) << int(KindSummation) << true << false
                                    << true;
    QTest::newRow("integral node") << node(KindIntegral, {}) << int(KindIntegral) << true << false << true;
}

void TstPredicates::nodeKinds()
{
    QFETCH(MExpression, tree);
    QFETCH(int, kind);
    QFETCH(bool, contains);
    QFETCH(bool, containsWithVariable);
    QFETCH(bool, bigOperator);

    QCOMPARE(tree.containsKind(kind), contains);
    QCOMPARE(tree.containsKind(kind, true), containsWithVariable);
    QCOMPARE(tree.containsBigOperator(), bigOperator);
}

// A summation, limit or integral inside a subscript counts as a big operator, and a fraction part
// holding one is set in display style.
void TstPredicates::bigOperatorsInSubscripts_data()
{
    QTest::addColumn<QByteArray>("subscript");
    QTest::addColumn<bool>("bigOperator");

    QTest::newRow("n+1") << QByteArray("n+1") << false;
    QTest::newRow("summation") << QByteArray("[sum from [i = 1] to [n] of [i]]") << true;
    QTest::newRow("summation inside a sum") << QByteArray("1+[sum from [i = 1] to [n] of [i]]") << true;
    QTest::newRow("limit") << QByteArray("lim(t, 0, 1/t)") << true;
    QTest::newRow("integral") << QByteArray("integral(t^2, t, 0, 1)") << true;
}

void TstPredicates::bigOperatorsInSubscripts()
{
    QFETCH(QByteArray, subscript);
    QFETCH(bool, bigOperator);

    MMathObject* holder = makeExpressionSubscript(subscript.constData());
    // Stops here if no subscript was produced, before the pointer goes into a variable.
    QVERIFY(holder);
    const MTerm x(MNumber(1), MVariablePower('x', 1, holder));
    // The same question is put to the term, its variable list, the leaf around it and a product
    // around that, because the answer has to be passed up through all these levels.
    QCOMPARE(x.subscriptsHaveBigOperators(), bigOperator);
    QCOMPARE(x.variables().subscriptsHaveBigOperators(), bigOperator);
    const MExpression leaf(x);
    QCOMPARE(leaf.containsBigOperator(), bigOperator);
    QCOMPARE(product({num(2), leaf}).containsBigOperator(), bigOperator);

    const QByteArray tex = MExpression::makeQuotient(leaf, num(2)).toMarkup(NotationTeX).toByteArray();
    // The numerator is the leaf itself, so the command for display style must follow the opening
    // brace directly when the subscript holds a big operator, and must be absent there otherwise.
    QVERIFY2(tex.startsWith("\\frac{\\displaystyle") == bigOperator, tex.constData());
}

void TstPredicates::onlyVariableFactor_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<bool>("excludeE");
    QTest::addColumn<bool>("excludePi");
    QTest::addColumn<int>("expected");   // the code found, 0 for none

    const MExpression x = var('x');
    // π is excluded, so x is the one variable left. In the next row it counts, which makes two
    // variables and therefore no answer.
    QTest::newRow("2x + pi") << sum({predicateTerm(MNumber(2), 'x'), pi()}) << false << true << int('x');
    QTest::newRow("2x + pi, pi counted") << sum({predicateTerm(MNumber(2), 'x'), pi()}) << false << false << 0;
    // Different powers of the same letter are still one variable.
    QTest::newRow("x^3 + 2x") << sum({var('x', 3), predicateTerm(MNumber(2), 'x')}) << true << true << int('x');
    QTest::newRow("e x") << MExpression(MTerm::product(MTerm::constantE, MTerm('x', 1))) << true << false << int('x');
    QTest::newRow("e x, e counted") << MExpression(MTerm::product(MTerm::constantE, MTerm('x', 1))) << false << false
                                    << 0;
    // With e not excluded it is a variable like others, and being alone it is the one found.
    QTest::newRow("e alone") << var('e') << false << false << int('e');
    QTest::newRow("sin(y^2)") << unary(KindSin, var('y', 2)) << true << true << int('y');
    // The zero coefficient removes y, leaving x as the single variable.
    QTest::newRow("x + 0y") << sum({x, predicateTerm(MNumber(0), 'y')}) << true << true << int('x');
    QTest::newRow("x + y") << sum({x, var('y')}) << true << true << 0;
    QTest::newRow("7") << num(7) << true << true << 0;
}

void TstPredicates::onlyVariableFactor()
{
    QFETCH(MExpression, tree);
    QFETCH(bool, excludeE);
    QFETCH(bool, excludePi);
    QFETCH(int, expected);

    // Starts as q^5 so that a refused call can be seen to leave it alone. On success the exponent
    // comes out as 1 whatever the tree holds: both x^3 + 2x and sin(y^2) give a first power.
    MVariablePower out('q', 5);
    QCOMPARE(tree.onlyVariableFactor(out, excludeE, excludePi, true), expected != 0);
    QCOMPARE(int(out.code()), expected ? expected : int('q'));
    QCOMPARE(out.exponent(), expected ? 1 : 5);
}

// The predicates that simplify do so on copies.
void TstPredicates::predicatesLeaveTreeAlone()
{
    // Chosen because simplifying would visibly alter it: √(2^2) is worth 2 and C(5, 2) is worth
    // 10. A predicate that worked on the tree itself would be noticed.
    const MExpression original = sum({quotient(num(1), var('x')), root(num(2), power(num(2), num(2))),
                                      node(KindCombinations, {num(5), num(2)})});
    const MExpression other = sum({node(KindCombinations, {num(5), num(2)}), quotient(num(1), var('x')),
                                   root(num(2), power(num(2), num(2)))});
    MExpression tree(original);
    // The answers are dropped on purpose; only the effect of the calls on the tree matters here.
    tree.isPolynomial();
    tree.isFreeOfRadicals(false);
    tree.isIntegerValued();
    QVERIFY(MExpression::isEquivalent(tree, other));
    QVERIFY(tree.isSameTree(original));
    // The state has to be kept too. A tree wrongly marked as simplified could be passed over by a
    // later simplification.
    QCOMPARE(tree.state(), int(StateChanged));
}

VELTO_TEST_CLASS(TstPredicates)
#include "tst_predicates.moc"
