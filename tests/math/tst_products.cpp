/*
 * Exercises how MExpression rewrites products in place: equal factors become powers, factors,
 * terms and letters are put in order, signs cancel, and roots and absolute values merge. A test
 * parses text or builds the tree node by node, calls one rewriting method, and then compares the
 * linear text, the node kinds or a numeric value at a point. The slots ending in _data fill a
 * table, and the slot of the same name without that ending runs once for each row. Numeric checks
 * stand beside the text checks because a merged root can look right and still have the wrong sign.
 */
#include "mexpression.h"
#include "mnumber.h"
#include "mterm.h"
#include "expressionbuilders.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

using testtrees::num;
using testtrees::product;
using testtrees::sum;
using testtrees::var;

// The linear productText without blanks.
QString productText(const MExpression& e)
{
    // The text object returned by toLinearText lives until the end of this full expression, so
    // data() stays valid while fromUtf8 reads it. Splitting the line with a stored pointer would
    // leave that pointer dangling.
    return QString::fromUtf8(e.toLinearText(false).data()).remove(' ');
}

// The term leaf c·x^k (the constant c for k = 0).
MExpression xTerm(int c, int k)
{
    // A constant gets no variable factor at all, rather than x to the power 0. So xTerm(3, 0) is
    // the leaf 3 and xTerm(2, 1) is the leaf 2x.
    if (k == 0)
        return MExpression(MTerm(MNumber(c, false)));
    return MExpression(MTerm(MNumber(c, false), MVariablePower('x', k)));
}

MExpression parsed(const QString& source)
{
    // The byte array from toUtf8() is a temporary that lasts until the constructor has returned,
    // which is why the pointer is not kept in a variable.
    return MExpression(source.toUtf8().constData());
}

// The value at x (NaN when there is none).
double valueAt(const MExpression& e, double x)
{
    double value = 0.0;
    // NaN fails every "less than a tolerance" check, so an expression without a value cannot pass
    // a numeric comparison by accident.
    return e.approximate(&value, 'x', x) ? value : std::nan("");
}

MExpression imaginaryUnit()
{
    return MExpression(MTerm(MNumber::imaginaryUnit));
}

// The term leaf c times the factors in the order given (codes 1 to 31 are symbols).
MExpression letterTerm(int c, std::initializer_list<std::pair<char, int>> factors)
{
    // The factors are multiplied in one by one and keep the given order, which lets a row start
    // from a leaf such as 12y^6x^3 whose letters are out of order.
    MTerm term{MNumber(c, false)};
    for (const auto& [code, exponent] : factors)
        term.multiplyBy(MTerm(MVariablePower(code, exponent)));
    return MExpression(term);
}

// The term leaf c·letter.
MExpression scaled(int c, char letter)
{
    return MExpression(MTerm(MNumber(c, false), MVariablePower(letter, 1)));
}

} // namespace

// The class has no fields and each slot builds its own trees, so a slot can run alone or be added
// without regard to the others. A new table needs both slots, the one with _data and its partner,
// declared here.
class TstProducts : public QObject
{
    Q_OBJECT

private slots:
    void mergeLikeFactors_data();
    void mergeLikeFactors();
    void mergeLikeFactorsDividesTermFactors();
    void mergeLikeFactorsEndsForUnitBases_data();
    void mergeLikeFactorsEndsForUnitBases();
    void productOrder_data();
    void productOrder();
    void orderSumByDegree();
    void orderTermsByExponent_data();
    void orderTermsByExponent();
    void alphabetizeLetters_data();
    void alphabetizeLetters();
    void cancelDoubleNegatives_data();
    void cancelDoubleNegatives();
    void simplifyRoot_data();
    void simplifyRoot();
    void nestedRootsAndAbs();
    void mergeAbsoluteFactors_data();
    void mergeAbsoluteFactors();
    void mergeRootFactors_data();
    void mergeRootFactors();
    void negativeRadicandsUnderEvenIndex();
    void hasOnlySquareRoots_data();
    void hasOnlySquareRoots();
};

// Each input collapses into a single power whose exponent is the sum of the single ones, a bare
// base counting as 1. The third row gives 2 + 1 + 3 = 6 and has the power in front, so bare bases
// must join an existing power as well.
void TstProducts::mergeLikeFactors_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("base");
    QTest::addColumn<double>("exponent");

    QTest::newRow("(x+1)(x+1)^2") << "(x+1)*(x+1)^2" << "x+1" << 3.0;
    QTest::newRow("(x+1)(x+1)") << "(x+1)*(x+1)" << "x+1" << 2.0;
    QTest::newRow("power first, bare base later") << "(x+1)^2*(x+1)*(x+1)^3" << "x+1" << 6.0;
    QTest::newRow("x*x") << "x*x" << "x" << 2.0;
}

void TstProducts::mergeLikeFactors()
{
    QFETCH(QString, input);
    QFETCH(QString, base);
    QFETCH(double, exponent);
    MExpression e = parsed(input);
    QVERIFY(e.mergeLikeFactors());
    QCOMPARE(e.kind(), int(KindPower));
    QCOMPARE(productText(*e.operands().at(0)), base);
    double value = 0.0;
    // The exponent is compared as a number, so it does not matter how the sum of exponents is
    // written. It holds no variable, hence the variable code 0 and the dummy point 0.0.
    QVERIFY(e.operands().at(1)->approximate(&value, 0, 0.0));
    QCOMPARE(value, exponent);
    QCOMPARE(e.state(), int(StateChanged));
}

void TstProducts::mergeLikeFactorsDividesTermFactors()
{
    // x^n · 3x: the term factor gives up one x and stays as 3.
    MExpression e = product({MExpression::makePower(var('x'), var('n')), scaled(3, 'x')});
    QVERIFY(e.mergeLikeFactors());
    QCOMPARE(e.kind(), int(KindProduct));
    QCOMPARE(e.operands().count(), 2);
    const MExpression& power = *e.operands().at(0);
    QCOMPARE(power.kind(), int(KindPower));
    QCOMPARE(productText(*power.operands().at(0)), QString("x"));
    // Equivalence is asked for and not equal text, so n+1 and 1+n both pass.
    QVERIFY(MExpression::isEquivalent(*power.operands().at(1), parsed("n+1")));
    QVERIFY(e.operands().at(1)->term().equalsInteger(3));

    // Inside other nodes too, and a node that is no product answers false.
    MExpression sum = parsed("y+x*x");
    // The answer concerns the node itself: the sum reports false although its operand x*x does
    // become a power. The local name sum also hides the builder function of that name for the rest
    // of this method.
    QVERIFY(!sum.mergeLikeFactors());
    QCOMPARE(sum.operands().at(1)->kind(), int(KindPower));
}

// 1 divides 5 and i divides 2 as often as one likes, so a loop that takes a base out of the other
// factors needs a stop for such bases. Without one these rows would hang instead of failing a
// comparison.
void TstProducts::mergeLikeFactorsEndsForUnitBases_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<QString>("expected");

    QTest::newRow("1 * 5") << product({num(1), num(5)}) << "5";
    QTest::newRow("5 * 1") << product({num(5), num(1)}) << "5";
    QTest::newRow("i * 2") << product({imaginaryUnit(), num(2)}) << "i*2";
    QTest::newRow("i * 2x") << product({imaginaryUnit(), scaled(2, 'x')}) << "i*2x";
    // The expected text comes from the same writer as the result, so this row only asks that the
    // factor 1 disappears and not how a square is written.
    QTest::newRow("1 * x^2") << product({num(1), var('x', 2)}) << productText(var('x', 2));
}

void TstProducts::mergeLikeFactorsEndsForUnitBases()
{
    QFETCH(MExpression, tree);
    QFETCH(QString, expected);
    // The return value is left unchecked because the rows differ: the products with i keep both
    // factors, while those with 1 lose one.
    tree.mergeLikeFactors();
    QCOMPARE(productText(tree), expected);
}

// The expected texts fix the order within a product: number and letters in one leaf, then roots,
// then sums, then logarithms. Square roots are written with their index first, so sqrt(2) reads
// root(2,2). In the third row 2·3 gives the coefficient 6, and x and y join the same leaf.
void TstProducts::productOrder_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("3 sqrt2 x") << "3*sqrt(2)*x" << "3x*root(2,2)";
    QTest::newRow("roots, sums, logs last") << "(x+1)*2*log(10,x)*sqrt(x)" << "2*root(2,x)(x+1)*log(10,x)";
    QTest::newRow("term factors merge") << "2*x*(y+1)*3*y" << "6xy(y+1)";
    QTest::newRow("unit factor goes") << "1*(x+1)" << "x+1";
    QTest::newRow("nested products flatten") << "(x+1)*(3*sqrt(2)*y)" << "3y*root(2,2)(x+1)";
}

void TstProducts::productOrder()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    MExpression e = parsed(input);
    e.tidyProducts();
    QCOMPARE(productText(e), expected);
}

void TstProducts::orderSumByDegree()
{
    MExpression e = sum({xTerm(3, 0), xTerm(1, 2), xTerm(2, 1)});
    QVERIFY(e.orderSumByDegree());
    QCOMPARE(productText(e), productText(sum({xTerm(1, 2), xTerm(2, 1), xTerm(3, 0)})));
    MExpression mixed = sum({xTerm(5, 0), xTerm(1, 1), xTerm(1, 3)});
    // The root is put in front and has to end up last, behind even the constant: x^3, x, 5,
    // sqrt(x). That is why the checks below look at positions 0 and 3.
    mixed.operands().insertAt(0, new MExpression(parsed("sqrt(x)")));
    QVERIFY(mixed.orderSumByDegree());
    QCOMPARE(mixed.operands().at(0)->term().exponentOfVariable('x'), 3);
    QCOMPARE(mixed.operands().at(3)->kind(), int(KindRoot));
    // A single power is no sum, so there is nothing to order and the answer is false.
    QVERIFY(!parsed("x^2").orderSumByDegree());
}

void TstProducts::alphabetizeLetters_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QString>("expected");

    QTest::newRow("12y^6x^3") << letterTerm(12, {{'y', 6}, {'x', 3}}) << true << "12x^3y^6";
    QTest::newRow("three letters") << letterTerm(-2, {{'z', 1}, {'b', 2}, {'a', 1}}) << true << "-2ab^2z";
    // Every leaf is sorted by itself, in the numerator, in the denominator and beside the
    // quotient, while the places of the leaves in the tree stay the same.
    QTest::newRow("in a quotient and a sum")
        << sum({MExpression::makeQuotient(letterTerm(2, {{'y', 5}, {'x', 4}}), letterTerm(3, {{'v', 1}, {'u', 2}})),
                letterTerm(1, {{'y', 1}, {'x', 1}})})
        << true << "(2x^4y^5)/(3u^2v)+xy";
    QTest::newRow("in order") << letterTerm(5, {{'m', 1}, {'n', 3}}) << false << "5mn^3";
    // Only letters trade places. With r, π, h the letters h and r swap around π, which stays in
    // the middle.
    QTest::newRow("a symbol keeps its place") << letterTerm(2, {{'r', 1}, {SpecialPi, 1}, {'h', 1}}) << true
                                              << "2hpir";
}

// Letters written as a teacher writes them; the value stays.
void TstProducts::alphabetizeLetters()
{
    QFETCH(MExpression, tree);
    QFETCH(bool, moved);
    QFETCH(QString, expected);
    // The call rewrites the tree in place, so a copy has to be taken first to show afterwards that
    // the value is the same.
    const MExpression before(tree);
    QCOMPARE(tree.alphabetizeLetters(), moved);
    QCOMPARE(tree.toMarkup(1).toQString().remove(QLatin1Char(' ')), expected);
    QVERIFY(MExpression::isEquivalent(tree, before));
}

// Order 500 sorts by rising exponent of the chosen variable and 501 by falling exponent. A term
// without that variable counts as exponent 0, so y ends behind x^3 and x in the falling order.
void TstProducts::orderTermsByExponent_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<int>("order");
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<MExpression>("expected");

    QTest::newRow("ascending") << sum({xTerm(5, 2), xTerm(1, 4), xTerm(1, 0)})
        << 500 << true << sum({xTerm(1, 0), xTerm(5, 2), xTerm(1, 4)});
    QTest::newRow("descending") << sum({xTerm(5, 2), xTerm(1, 0), xTerm(1, 4)})
        << 501 << true << sum({xTerm(1, 4), xTerm(5, 2), xTerm(1, 0)});
    QTest::newRow("other letters count 0") << sum({var('y'), xTerm(1, 3), xTerm(1, 1)})
        << 501 << true << sum({xTerm(1, 3), xTerm(1, 1), var('y')});
    // A refused tree must come back unchanged, so the same expression serves as input and as
    // expected result.
    const MExpression notOnlyTerms = parsed("x+sqrt(x)");
    QTest::newRow("not only terms") << notOnlyTerms << 500 << false << notOnlyTerms;
    QTest::newRow("unknown order") << sum({xTerm(1, 2), xTerm(1, 1)})
        << 502 << false << sum({xTerm(1, 2), xTerm(1, 1)});
    QTest::newRow("no sum") << var('x', 2) << 500 << false << var('x', 2);
}

void TstProducts::orderTermsByExponent()
{
    QFETCH(MExpression, tree);
    QFETCH(int, order);
    QFETCH(bool, sorted);
    QFETCH(MExpression, expected);
    QCOMPARE(tree.orderTermsByExponent('x', order), sorted);
    QCOMPARE(productText(tree), productText(expected));
    // The variable code 0 names no letter and is refused too, even for a valid order and a sum of
    // plain terms.
    QVERIFY(!sum({xTerm(1, 2), xTerm(1, 1)}).orderTermsByExponent(0, 500));
}

// The signs cancel only if -1 is the first factor and the next one has a negative coefficient,
// which may sit at the start of a nested product. The nested product keeps its own node:
// -1·(-2x·y)·z becomes (2x·y)·z.
void TstProducts::cancelDoubleNegatives_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("expected");

    const MExpression minusTwoX = scaled(-2, 'x');
    QTest::newRow("-1 * -2x") << product({num(-1), minusTwoX}) << true << "2x";
    QTest::newRow("-1 * (-2x * y) * z") << product({num(-1), product({minusTwoX, var('y')}), var('z')}) << true
                                        << "(2x*y)*z";
    QTest::newRow("inside a sum") << sum({var('y'), product({num(-1), num(-3)})}) << true << "y+3";
    QTest::newRow("positive second factor") << product({num(-1), var('x')}) << false << "-1*x";
    // Both factors are negative here, yet the product stays as it is because -1 stands second.
    QTest::newRow("-1 not first") << product({minusTwoX, num(-1)}) << false << "-2x*-1";
}

void TstProducts::cancelDoubleNegatives()
{
    QFETCH(MExpression, tree);
    QFETCH(bool, changed);
    QFETCH(QString, expected);
    QCOMPARE(tree.cancelDoubleNegatives(), changed);
    QCOMPARE(productText(tree), expected);
}

void TstProducts::simplifyRoot_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("rewritten");
    QTest::addColumn<QString>("expected");

    QTest::newRow("index 0") << "root(0, 5)" << true << "";
    QTest::newRow("index 1") << "root(1, x+1)" << true << "x+1";
    QTest::newRow("radicand 0") << "root(3, 0)" << true << "0";
    QTest::newRow("radicand 1") << "root(5, 1)" << true << "1";
    QTest::newRow("nothing to do") << "root(3, x)" << false << "root(3,x)";
}

void TstProducts::simplifyRoot()
{
    QFETCH(QString, input);
    QFETCH(bool, rewritten);
    QFETCH(QString, expected);
    MExpression e = parsed(input);
    QCOMPARE(e.simplifyRoot(), rewritten);
    // An illegal node is recognised by its kind and not by its text, so a row for that outcome
    // carries no expected text.
    if (expected.isEmpty())
        QCOMPARE(e.kind(), int(KindIllegal));
    else
        QCOMPARE(productText(e), expected);
}

void TstProducts::nestedRootsAndAbs()
{
    MExpression roots = parsed("root(2, root(2, root(2, x)))");
    roots.mergeNestedRoots();
    QCOMPARE(roots.kind(), int(KindRoot));
    QCOMPARE(productText(*roots.operands().at(1)), QString("x"));
    // Operand 0 of a root is the index and operand 1 the radicand. Nested indexes multiply, 2·2·2
    // = 8, and since 2^8 = 256 the merged root has the value 2 at x = 256.
    QCOMPARE(valueAt(*roots.operands().at(0), 0.0), 8.0);
    QCOMPARE(valueAt(roots, 256.0), 2.0);

    MExpression single = parsed("root(3, x)");
    single.mergeNestedRoots();
    QCOMPARE(productText(single), QString("root(3,x)"));

    MExpression abs = parsed("abs(abs(abs(x)))");
    abs.unwrapNestedAbs();
    QCOMPARE(abs.kind(), int(KindAbsoluteValue));
    // The operand of the remaining bars is the term x itself, so both inner pairs are gone and not
    // just one of them.
    QCOMPARE(abs.operands().at(0)->kind(), int(KindTerm));
}

void TstProducts::mergeAbsoluteFactors_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("merged");
    QTest::addColumn<QString>("expected");

    // The merged product is simplified again: |x|² is x², which the linear productText writes xx.
    QTest::newRow("|x||x|") << "abs(x)*abs(x)" << true << "xx";
    // Only a pair loses its bars. |x|³ is x²·|x|, and dropping the bars of the third factor too
    // would give x³, which is negative for x < 0.
    QTest::newRow("|x||x||x|") << "abs(x)*abs(x)*abs(x)" << true << "xx*abs(x)";
    QTest::newRow("|x|y|x||x|") << "abs(x)*y*abs(x)*abs(x)" << true << "xxy*abs(x)";
    QTest::newRow("two groups") << "abs(x)*abs(x)*abs(y)*abs(y)" << true << "xxyy";
    QTest::newRow("|x||y|") << "abs(x)*abs(y)" << false << "abs(x)*abs(y)";
    // |2i|² is 4: the bars stay on a non-real base (and then give 2), (2i)² would be −4.
    QTest::newRow("|2i||2i|") << "abs(2i)*abs(2i)" << true << "4";
}

void TstProducts::mergeAbsoluteFactors()
{
    QFETCH(QString, input);
    QFETCH(bool, merged);
    QFETCH(QString, expected);
    MExpression e = parsed(input);
    QCOMPARE(e.mergeAbsoluteFactors(PassStandard), merged);
    QCOMPARE(productText(e), expected);
}

// The column x is the point at which the values before and after the merge are compared. Rows
// without a variable hold 0, which has no influence on them.
void TstProducts::mergeRootFactors_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<double>("x");

    QTest::newRow("sqrt2 sqrt3") << "sqrt(2)*sqrt(3)" << 0.0;
    QTest::newRow("sqrt2 sqrt8") << "sqrt(2)*sqrt(8)" << 0.0;
    QTest::newRow("cbrt x sqrt x") << "root(3, x)*sqrt(x)" << 5.0;
    // One radicand at least 0; √x·√(x + 1) stays apart (it is −√2 at x = −2, √(x(x + 1)) is √2).
    QTest::newRow("sqrt x sqrt(x^2+1)") << "sqrt(x)*sqrt(x^2+1)" << 3.0;
    QTest::newRow("cube roots of negatives") << "root(3, -2)*root(3, -3)" << 0.0;
    QTest::newRow("one negative radicand") << "sqrt(-2)*sqrt(3)*x" << 2.0;
}

void TstProducts::mergeRootFactors()
{
    QFETCH(QString, input);
    QFETCH(double, x);
    MExpression e = parsed(input);
    const MExpression before(e);
    QVERIFY(e.mergeRootFactors(PassStandard));
    // At most one root or power is left (√2·√8 is 4), of the same value.
    int rootsAndPowers = 0;
    // A merge can end in something other than a product, so a lone root or power at the top has to
    // be counted as well. In the loop each comparison adds 0 or 1.
    if (e.kind() == KindProduct) {
        for (const MExpression* f : e.operands())
            rootsAndPowers += f->kind() == KindRoot || f->kind() == KindPower;
    } else {
        rootsAndPowers = e.kind() == KindRoot || e.kind() == KindPower;
    }
    QVERIFY(rootsAndPowers <= 1);
    const double expected = valueAt(before, x);
    // If the original has no value at this point there is nothing to compare with, and the row
    // rests on the count of roots alone.
    if (!std::isnan(expected))
        QVERIFY(std::fabs(valueAt(e, x) - expected) < 1e-9);
    QVERIFY(!parsed("sqrt(2)+sqrt(3)").mergeRootFactors(PassStandard));
}

void TstProducts::negativeRadicandsUnderEvenIndex()
{
    // √(−2)·√(−3) = i√2·i√3 = −√6, not √6.
    MExpression e = parsed("sqrt(-2)*sqrt(-3)");
    QVERIFY(e.mergeRootFactors(PassStandard));
    // The sum is near 0 only for the value −√6. Adding instead of subtracting the root is what
    // tells it from +√6.
    QVERIFY(std::fabs(valueAt(e, 0.0) + std::sqrt(6.0)) < 1e-9);

    MExpression square = parsed("sqrt(-2)*sqrt(-2)");
    square.mergeRootFactors(PassStandard);
    // Here i√2·i√2 = −2, whereas joining the radicands first would give √4 = 2.
    QVERIFY(std::fabs(valueAt(square, 0.0) + 2.0) < 1e-9);

    // Three of them: i√2 · i√3 · i√5 = −i√30.
    MExpression three = parsed("sqrt(-2)*sqrt(-3)*sqrt(-5)");
    three.mergeRootFactors(PassStandard);
    QCOMPARE(productText(three), QString("-i*root(2,30)"));

    // Unequal indexes over a negative radicand: (−2)^(1/2 + 1/3) is not i√2·(−∛2), so the roots
    // stay apart (the standard pass simplifies each first and gives −i·⁶√32); odd indexes merge.
    MExpression mixed = parsed("sqrt(-2)*root(3,-2)");
    mixed.mergeRootFactors(PassStandard);
    QCOMPARE(productText(mixed), QString("root(2,-2)*root(3,-2)"));
    MExpression odd = parsed("root(3,-2)*root(5,-2)");
    odd.mergeRootFactors(PassStandard);
    // The fifth root of −2 is written as −(2^0.2), because std::pow gives NaN for a negative base
    // with a fractional exponent. Two negative odd roots give a positive product, 2^(1/3 + 1/5),
    // about 1.447.
    QVERIFY(std::fabs(valueAt(odd, 0.0) - std::cbrt(-2.0) * std::pow(2.0, 0.2) * -1.0) < 1e-9);

    // Fourth roots of two negatives do not multiply into one root: left alone.
    MExpression fourth = parsed("root(4, -2)*root(4, -3)");
    fourth.mergeRootFactors(PassStandard);
    // The principal fourth root of a negative number has an angle of 45°, so the product of the
    // two has 90° and is i·⁴√6, not the real ⁴√6.
    QCOMPARE(productText(fourth), QString("root(4,-2)*root(4,-3)"));
}

// The answer is also true for an expression that has no root at all. Only the index of a root
// counts, so a cube root within the radicand of a square root does not change it.
void TstProducts::hasOnlySquareRoots_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("expected");

    QTest::newRow("1+sqrt2") << "1+sqrt(2)" << true;
    QTest::newRow("1+cbrt2") << "1+root(3, 2)" << false;
    QTest::newRow("radicand not examined") << "sqrt(1+root(3, 2))" << true;
    QTest::newRow("no roots") << "x^2/(x+1)" << true;
}

void TstProducts::hasOnlySquareRoots()
{
    QFETCH(QString, input);
    QFETCH(bool, expected);
    QCOMPARE(parsed(input).hasOnlySquareRoots(), expected);
    // An illegal expression answers false, so the true given for expressions without roots does
    // not extend to it.
    MExpression illegal;
    illegal.makeIllegal();
    QVERIFY(!illegal.hasOnlySquareRoots());
}

// The Q_OBJECT class is defined in this source file and not in a header, so the moc output for it
// has to be included after the class definition.
VELTO_TEST_CLASS(TstProducts)
#include "tst_products.moc"
