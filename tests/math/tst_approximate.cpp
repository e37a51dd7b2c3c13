/*
 * Checks the numeric side of MExpression: approximate() must give a value or refuse, and the
 * in-place rewrites must give an exact tree. Small builders make the input trees, data slots feed
 * them to the test slots row by row, and describe() turns a result into text for comparison. Value
 * rows are compared within a tolerance, tree rows by their text, which holds raw kind numbers.
 * Several tests also check that a refused operation leaves its tree or output as it was.
 */
#include "mexpression.h"
#include "mnumber.h"
#include "mterm.h"
#include "mvariablelist.h"
#include "randomfunctions.h"
#include "testhelpers.h"
#include "expressionbuilders.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <numbers>

namespace {

using testtrees::var;
using testtrees::num;

// Gives a coefficient built from a double. The tests keep it apart from the integers of num(),
// because some rewrites act on 2^0.5 but leave 2^-3 alone.
MExpression dec(double x)
{
    return MExpression(MTerm(MNumber(x)));
}

// Builds a quotient node with two integer operands, printed as (12 1 4). A fraction held in a
// single coefficient prints as 1/2 and follows other rules in the rows below.
MExpression ratio(int n, int d)
{
    return MExpression::makeQuotient(num(n), num(d));
}

// The unit is set on the finished node, so a row without a unit works in degrees. For inverse
// functions it governs the result, not the operand.
MExpression unary(int kind, const MExpression& operand, int unit = AngleDegrees)
{
    MExpression e;
    makeUnaryNode(e, kind, operand);
    e.setDisplayOption(unit);
    return e;
}

// The constructor takes pointers, so both operands are copied to the heap; a and b may therefore
// be temporaries.
MExpression binary(int kind, const MExpression& a, const MExpression& b)
{
    return MExpression(kind, new MExpression(a), new MExpression(b));
}

// Writes a tree as nested text: a term as coefficient plus variable letters, any other node as its
// kind number and its operands in order. 7/3 + 1 becomes (10 (12 7 3) 1), so renumbering the kinds
// breaks the expected strings. Exponents inside a term and display options are not printed: the
// terms x and x^2 both read 1x.
QString describe(const MExpression& e)
{
    // Tested before the operands are visited, so an illegal node reads the same whatever it holds.
    if (e.kind() == KindIllegal)
        return "ILLEGAL";
    if (e.kind() == KindTerm) {
        QString text = QString::fromUtf8(e.term().coefficient().plainText().data());
        for (int i = 0; i < e.term().variables().count(); ++i)
            text += QChar(e.term().variables().factorAt(i).code());
        return text;
    }
    QStringList parts{QString::number(e.kind())};
    for (const MExpression* operand : e.operands())
        parts << describe(*operand);
    return "(" + parts.join(' ') + ")";
}

} // namespace

// Qt Test calls a slot once for each row of the slot with the same name and the suffix _data;
// those data slots are not run as tests themselves.
class TstApproximate : public QObject
{
    Q_OBJECT

private slots:
    void values_data();
    void values();
    void leavesTheTreeAlone();
    void numericRewrites_data();
    void numericRewrites();
    void toExactNumber_data();
    void toExactNumber();
    void mixedNumbers_data();
    void mixedNumbers();
    void randomlyMixQuotients();
    void mixedNumberForm_data();
    void mixedNumberForm();
    void stepEndpoints();
};

// Each row gives a tree, an optional variable with its value, and whether a value must exist.
// Where ok is false, expected is ignored.
void TstApproximate::values_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<char>("variable");
    QTest::addColumn<double>("at");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("expected");

    const double pi = std::numbers::pi;
    // The parameters are in a different order from the columns, so that common rows can stop after
    // the expected value. A variable of 0 means that no letter is given a value. Rows that refuse
    // but need a variable must pass 0.0 for expected first.
    auto row = [](const char* name, const MExpression& tree, bool ok, double expected = 0.0, char variable = 0,
                  double at = 0.0) { QTest::newRow(name) << tree << variable << at << ok << expected; };

    row("0^0", MExpression::makePower(num(0), num(0)), false);
    row("0^-1", MExpression::makePower(num(0), num(-1)), false);
    row("4^0.5", MExpression::makePower(num(4), dec(0.5)), true, 2.0);
    row("2^-2", MExpression::makePower(num(2), num(-2)), true, 0.25);
    // A quotient of integers with an odd denominator takes the real root of a negative base: the
    // cube root of -8 is -2, its square 4 and the reciprocal of -2 is -0.5. The rows with exponent
    // 1/2 further down have no real value.
    row("(-8)^(1/3)", MExpression::makePower(num(-8), ratio(1, 3)), true, -2.0);
    row("(-8)^(2/3)", MExpression::makePower(num(-8), ratio(2, 3)), true, 4.0);
    row("(-8)^(-1/3)", MExpression::makePower(num(-8), ratio(-1, 3)), true, -0.5);
    row("(-2)^3", MExpression::makePower(num(-2), num(3)), true, -8.0);
    row("x^1 keeps x", MExpression::makePower(var('x'), num(1)), true, -5.0, 'x', -5.0);

    // The index comes first, the radicand second. Odd indices accept a negative radicand, while an
    // index of 0 or below is refused. An index of 2.5 is allowed and means 4^(1/2.5) = 4^0.4.
    row("root(3, -27)", binary(KindRoot, num(3), num(-27)), true, -3.0);
    row("root(2, -4)", binary(KindRoot, num(2), num(-4)), false);
    row("root(0, 5)", binary(KindRoot, num(0), num(5)), false);
    row("root(-2, 5)", binary(KindRoot, num(-2), num(5)), false);
    row("root(2.5, 4)", binary(KindRoot, dec(2.5), num(4)), true, std::pow(4.0, 1.0 / 2.5));
    row("root(2, 9)", binary(KindRoot, num(2), num(9)), true, 3.0);

    // The base is the first operand, so log_2 8 is binary(KindLog, 2, 8). Base 1 is refused
    // because its logarithm is 0 and would be a divisor.
    row("log base 1", binary(KindLog, num(1), num(5)), false);
    row("log base 0", binary(KindLog, num(0), num(5)), false);
    row("log base -2", binary(KindLog, num(-2), num(4)), false);
    row("log of 0", binary(KindLog, num(2), num(0)), false);
    row("log_2 8", binary(KindLog, num(2), num(8)), true, 3.0);

    row("sin 30 degrees", unary(KindSin, num(30)), true, 0.5);
    row("cos pi radians", unary(KindCos, MExpression(MTerm(SpecialPi, 1, 1)), AngleRadians), true, -1.0);
    // A pole has to be recognised as such: 90 degrees converted to radians is not exactly pi/2 in
    // a double, so plain std::tan would return a huge finite number instead of failing.
    row("tan 90 degrees", unary(KindTan, num(90)), false);
    row("tan 45 degrees", unary(KindTan, num(45)), true, 1.0);
    row("sec 90 degrees", unary(KindSec, num(90)), false);
    row("sec 60 degrees", unary(KindSec, num(60)), true, 2.0);
    row("csc 0", unary(KindCsc, num(0)), false);
    row("csc 30 degrees", unary(KindCsc, num(30)), true, 2.0);
    row("cot 0", unary(KindCot, num(0)), false);
    row("cot 45 degrees", unary(KindCot, num(45)), true, 1.0);
    row("arcsin 0.5 degrees", unary(KindArcsin, dec(0.5)), true, 30.0);
    row("arcsin 0.5 radians", unary(KindArcsin, dec(0.5), AngleRadians), true, pi / 6.0);
    row("arcsin 1.5", unary(KindArcsin, dec(1.5)), false);
    row("arccos -1.5", unary(KindArccos, dec(-1.5)), false);
    row("arccos 0 degrees", unary(KindArccos, num(0)), true, 90.0);
    row("arctan 1 degrees", unary(KindArctan, num(1)), true, 45.0);
    // The secant never lies between -1 and 1, so 0.5 has no arcsecant; by reciprocal it would need
    // the arccosine of 2.
    row("arcsec 0.5", unary(KindArcsec, dec(0.5)), false);
    row("arcsec 2 radians", unary(KindArcsec, num(2), AngleRadians), true, std::acos(0.5));
    row("arccsc 2 degrees", unary(KindArccsc, num(2)), true, 30.0);
    // The reciprocal of 0 does not exist, so arccot 0 cannot go through arctan(1/x); the answer is
    // still a right angle in either unit.
    row("arccot 0 degrees", unary(KindArccot, num(0)), true, 90.0);
    row("arccot 0 radians", unary(KindArccot, num(0), AngleRadians), true, pi / 2.0);
    row("sin of x at 90", unary(KindSin, var('x')), true, 1.0, 'x', 90.0);

    // 12! = 479001600 is the last factorial that fits a 32-bit int; 13! = 6227020800 does not and
    // is refused rather than wrapped.
    row("12!", unary(KindFactorial, num(12)), true, 479001600.0);
    row("13!", unary(KindFactorial, num(13)), false);
    row("0!", unary(KindFactorial, num(0)), true, 1.0);
    row("2.5!", unary(KindFactorial, dec(2.5)), false);
    row("(-1)!", unary(KindFactorial, num(-1)), false);
    row("P(5, 0)", binary(KindPermutations, num(5), num(0)), true, 1.0);
    row("P(5, 2)", binary(KindPermutations, num(5), num(2)), true, 20.0);
    row("P(5, 6)", binary(KindPermutations, num(5), num(6)), false);
    // The product 20 * 19 * ... * 11 is 670442572800, far beyond the int range.
    row("P(20, 10) too large", binary(KindPermutations, num(20), num(10)), false);
    row("C(5, 2)", binary(KindCombinations, num(5), num(2)), true, 10.0);
    row("C(5, 5)", binary(KindCombinations, num(5), num(5)), true, 1.0);
    // The last step multiplies C(30, 13) = 119759850 by 17, giving 2035917450, which still fits an
    // int, and then divides by 14.
    row("C(30, 14)", binary(KindCombinations, num(30), num(14)), true, 145422675.0);
    // C(30, 14) · 16 passes the int range before the division by 15.
    row("C(30, 15) overflows on the way", binary(KindCombinations, num(30), num(15)), false);
    row("C(0, 0)", binary(KindCombinations, num(0), num(0)), true, 1.0);
    row("P(0, 0)", binary(KindPermutations, num(0), num(0)), true, 1.0);
    row("P(0, 1)", binary(KindPermutations, num(0), num(1)), false);
    row("C(-1, 0)", binary(KindCombinations, num(-1), num(0)), false);
    row("C(5, -1)", binary(KindCombinations, num(5), num(-1)), false);

    row("greatest integer 2.7", unary(KindGreatestInteger, dec(2.7)), true, 2.0);
    // Rounds toward minus infinity, not toward zero, so -2.5 gives -3.
    row("greatest integer -2.5", unary(KindGreatestInteger, dec(-2.5)), true, -3.0);
    // An argument within rounding error of 3 must not drop to 2. The comparison in values() is too
    // coarse to tell 3 from 2.9999999999999996, so either result passes.
    row("greatest integer near 3", unary(KindGreatestInteger, dec(2.9999999999999996)), true, 2.9999999999999996);

    // A value that is not a number or is infinite is no value.
    row("(-4)^0.5", MExpression::makePower(num(-4), dec(0.5)), false);
    row("(-2)^(1/2)", MExpression::makePower(num(-2), ratio(1, 2)), false);
    row("x^(1/2) at -2.7", MExpression::makePower(var('x'), ratio(1, 2)), false, 0.0, 'x', -2.7);
    row("x^(1/2) at 2.25", MExpression::makePower(var('x'), ratio(1, 2)), true, 1.5, 'x', 2.25);
    // One part without a value leaves the whole sum without one.
    row("sum with a NaN part", binary(KindSum, num(1), MExpression::makePower(num(-3), dec(0.25))), false);
    row("10^400 overflows", MExpression::makePower(num(10), num(400)), false);
    row("x^-1 at 0", MExpression(MTerm('x', -1)), false, 0.0, 'x', 0.0);

    row("x without a variable", var('x'), false);
    // Only one letter can be given a value per call, so y stays unknown and the product has no
    // value.
    MTerm xy('x', 1);
    xy.multiplyBy(MTerm('y', 1));
    row("term xy at x", MExpression(xy), false, 0.0, 'x', 2.0);
    row("x^2 + 1 at 2", binary(KindSum, var('x', 2), num(1)), true, 5.0, 'x', 2.0);
    // The letter e counts as Euler's number even though no variable is assigned.
    row("2pi e", binary(KindProduct, MExpression(MTerm(SpecialPi, 1, 2)), MExpression(MTerm('e', 1))), true,
        2.0 * pi * std::exp(1.0));
    row("x / 0", ratio(1, 0), false);
    row("|3 - 5|", unary(KindAbsoluteValue, binary(KindSum, num(3), num(-5))), true, 2.0);
    row("imaginary i", MExpression(MTerm(MNumber(1, true))), false);
    // The operands are valid numbers, so the refusal comes from the node's own kind.
    row("illegal node", MExpression(KindIllegal, new MExpression(1), new MExpression(2)), false);
}

// The return value is compared before the number, and the number is looked at only when one is
// promised. A failure prints 17 significant digits, enough to identify a double exactly.
void TstApproximate::values()
{
    QFETCH(MExpression, tree);
    QFETCH(char, variable);
    QFETCH(double, at);
    QFETCH(bool, ok);
    QFETCH(double, expected);
    double value = 0.0;
    QCOMPARE(tree.approximate(&value, variable, at), ok);
    if (ok)
        QVERIFY2(std::fabs(value - expected) < 1e-9, qPrintable(QString::number(value, 'g', 17)));
}

// approximate() must work without folding the power or the quotient into a number. The text is
// taken before and after the call, and 8 + 0.25 is exact in binary.
void TstApproximate::leavesTheTreeAlone()
{
    const MExpression tree = binary(KindSum, MExpression::makePower(num(2), num(3)), ratio(1, 4));
    const QString before = describe(tree);
    double value = 0.0;
    QVERIFY(tree.approximate(&value, 0, 0.0));
    QCOMPARE(value, 8.25);
    QCOMPARE(describe(tree), before);
}

// Expected text in brackets means that the node was kept; a bare number means that it was folded
// into a term.
void TstApproximate::numericRewrites_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<QString>("expected");

    QTest::newRow("2.5^2") << MExpression::makePower(dec(2.5), num(2)) << "6.25";
    QTest::newRow("2^3") << MExpression::makePower(num(2), num(3)) << "8";
    QTest::newRow("2^0.5") << MExpression::makePower(num(2), dec(0.5)) << QString::number(std::sqrt(2.0), 'g', 12);
    // Integers with a negative exponent stay a power, whereas the decimal 0.5^-1 below is computed
    // to 2.
    QTest::newRow("2^-3 stays") << MExpression::makePower(num(2), num(-3)) << "(13 2 -3)";
    QTest::newRow("2^(1/2) stays") << MExpression::makePower(num(2), MExpression(MTerm(MNumber(1, 2, false, false))))
                                   << "(13 2 1/2)";
    QTest::newRow("x^2 stays") << MExpression::makePower(var('x'), num(2)) << "(13 1x 2)";
    // A constant power without a value turns into an illegal node instead of staying a power; the
    // same holds for (-2.5)^0.5 and log_0.5 of -1.
    QTest::newRow("0^0") << MExpression::makePower(num(0), num(0)) << "ILLEGAL";
    QTest::newRow("0.5^-1") << MExpression::makePower(dec(0.5), dec(-1.0)) << "2";
    QTest::newRow("(-2.5)^0.5") << MExpression::makePower(dec(-2.5), dec(0.5)) << "ILLEGAL";
    QTest::newRow("(2.5i)^2 stays") << MExpression::makePower(MExpression(MTerm(MNumber(2.5, true))), num(2))
                                    << "(13 2.5i 2)";
    QTest::newRow("log_2 8 stays") << binary(KindLog, num(2), num(8)) << "(17 2 8)";
    QTest::newRow("log_0.5 -1") << binary(KindLog, dec(0.5), num(-1)) << "ILLEGAL";
    // A decimal base triggers the evaluation that log_2 8 does not get: 0.5^-2 = 4, hence -2.
    QTest::newRow("log_0.5 4") << binary(KindLog, dec(0.5), num(4)) << "-2";
    QTest::newRow("[2.9999999999999996]") << unary(KindGreatestInteger, dec(2.9999999999999996)) << "3";
    QTest::newRow("[2.7]") << unary(KindGreatestInteger, dec(2.7)) << "2";
    QTest::newRow("[-2.5]") << unary(KindGreatestInteger, dec(-2.5)) << "-3";
    QTest::newRow("[x] stays") << unary(KindGreatestInteger, var('x')) << "(38 1x)";
}

// Both rewrites run on every tree, so each must also leave alone what the other handles or has
// already folded. Radians are set first because unary() sets degrees, which shows whether a fold
// keeps the node's options.
void TstApproximate::numericRewrites()
{
    QFETCH(MExpression, tree);
    QFETCH(QString, expected);
    tree.setDisplayOption(AngleRadians);
    tree.evaluateConstantPowerOrLog();
    tree.evaluateGreatestInteger();
    QCOMPARE(describe(tree), expected);
    if (tree.kind() == KindTerm) {
        QCOMPARE(tree.state(), int(StateChanged));
        // The node keeps its own display options.
        QCOMPARE(tree.angleUnit(), int(AngleRadians));
    }
}

// A decimal becomes an integer or a reduced quotient with the sign in the numerator: -0.125 gives
// -1 over 8. Trees that are already exact also report true, while a sum, a variable or a fraction
// coefficient reports false and keeps its form.
void TstApproximate::toExactNumber_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0.75") << dec(0.75) << true << "(12 3 4)";
    QTest::newRow("-0.125") << dec(-0.125) << true << "(12 -1 8)";
    QTest::newRow("2.0") << dec(2.0) << true << "2";
    QTest::newRow("integer") << num(7) << true << "7";
    QTest::newRow("quotient of integers") << ratio(1, 3) << true << "(12 1 3)";
    QTest::newRow("sum") << binary(KindSum, num(1), dec(0.5)) << false << "(10 1 0.5)";
    QTest::newRow("variable") << MExpression(MTerm(MNumber(0.5), MVariablePower('x', 1))) << false << "0.5x";
    QTest::newRow("fraction term") << MExpression(MTerm(MNumber(1, 2, false, false))) << false << "1/2";
}

void TstApproximate::toExactNumber()
{
    QFETCH(MExpression, tree);
    QFETCH(bool, exact);
    QFETCH(QString, expected);
    QCOMPARE(tree.toExactNumber(), exact);
    QCOMPARE(describe(tree), expected);
}

// 7 = 2 * 3 + 1 gives 2 1/3. For -7/3 the sign covers the whole number, so -2 1/3 means -(2 +
// 1/3). With no whole part (3/7) or no remainder (3/3) there is nothing to mix.
void TstApproximate::mixedNumbers_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<bool>("mixed");
    QTest::addColumn<QString>("expected");
    QTest::newRow("7/3") << ratio(7, 3) << true << "2 1/3";
    QTest::newRow("-7/3") << ratio(-7, 3) << true << "-2 1/3";
    QTest::newRow("3/7") << ratio(3, 7) << false << "";
    QTest::newRow("3/3") << ratio(3, 3) << false << "";
    QTest::newRow("x/3") << MExpression::makeQuotient(var('x'), num(3)) << false << "";
    QTest::newRow("term") << num(7) << false << "";
}

void TstApproximate::mixedNumbers()
{
    QFETCH(MExpression, tree);
    QFETCH(bool, mixed);
    QFETCH(QString, expected);
    // The 5 is a marker: a refused conversion must leave the output untouched, and a successful
    // one must replace it.
    MExpression result(5);
    QCOMPARE(tree.quotientToMixedNumber(result), mixed);
    if (mixed) {
        QCOMPARE(result.kind(), int(KindTerm));
        QCOMPARE(result.term().coefficient().kind(), int(MNumber::Mixed));
        QCOMPARE(describe(result), expected);
    } else {
        QCOMPARE(describe(result), QString("5"));
    }
}

void TstApproximate::randomlyMixQuotients()
{
    // A quotient of quotients is not one of integers: only its operands are.
    const MExpression tree = binary(KindSum, ratio(7, 3), binary(KindProduct, ratio(5, 2), ratio(1, 4)));

    // At 100 percent each improper quotient is converted at any depth, but 1/4 is proper and
    // stays.
    MExpression always(tree);
    always.randomlyMixQuotients(100);
    QCOMPARE(describe(always), QString("(10 2 1/3 (11 2 1/2 (12 1 4)))"));

    MExpression never(tree);
    never.randomlyMixQuotients(0);
    QCOMPARE(describe(never), describe(tree));

    MExpression nested = MExpression::makeQuotient(ratio(7, 3), num(2));
    nested.randomlyMixQuotients(100);
    QCOMPARE(describe(nested), QString("(12 2 1/3 2)"));

    // The same seed gives the same choices.
    threadSrand(7);
    MExpression first(tree);
    first.randomlyMixQuotients(50);
    // The first run has already drawn from the generator, so it is seeded again to replay the same
    // sequence.
    threadSrand(7);
    MExpression second(tree);
    second.randomlyMixQuotients(50);
    QCOMPARE(describe(first), describe(second));
}

void TstApproximate::mixedNumberForm_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    // Kinds 2 (fraction or mixed number) and 4 (mixed number) rewrite an improper quotient of two
    // integer constants; every other kind and every other expression stays as it is.
    const int kinds[] = {1, 2, 3, 4, 505};
    for (int kind : kinds) {
        const bool mixes = kind == 2 || kind == 4;
        QTest::addRow("7/3, kind %d", kind) << ratio(7, 3) << kind << (mixes ? "2 1/3" : "(12 7 3)");
        QTest::addRow("-7/3, kind %d", kind) << ratio(-7, 3) << kind << (mixes ? "-2 1/3" : "(12 -7 3)");
        // The sign is taken from both operands; kinds that do not mix must keep the -3 in the
        // denominator.
        QTest::addRow("7/-3, kind %d", kind) << ratio(7, -3) << kind << (mixes ? "-2 1/3" : "(12 7 -3)");
        QTest::addRow("3/7, kind %d", kind) << ratio(3, 7) << kind << "(12 3 7)";
        QTest::addRow("3/3, kind %d", kind) << ratio(3, 3) << kind << "(12 3 3)";
        QTest::addRow("integer, kind %d", kind) << num(7) << kind << "7";
        QTest::addRow("decimal over integer, kind %d", kind)
            << MExpression::makeQuotient(dec(7.5), num(2)) << kind << "(12 7.5 2)";
        QTest::addRow("quotient of quotients, kind %d", kind)
            << MExpression::makeQuotient(ratio(7, 3), num(2)) << kind << "(12 (12 7 3) 2)";
        // Only the top node is considered, so the 7/3 inside the sum stays, unlike in
        // randomlyMixQuotients(), which descends.
        QTest::addRow("sum, kind %d", kind) << binary(KindSum, ratio(7, 3), num(1)) << kind << "(10 (12 7 3) 1)";
        QTest::addRow("x/3, kind %d", kind) << MExpression::makeQuotient(var('x'), num(3)) << kind << "(12 1x 3)";
    }
}

// Works on a copy so that the untouched tree can supply the value before the rewrite. The value
// must not change; x/3 has none and skips that check.
void TstApproximate::mixedNumberForm()
{
    QFETCH(MExpression, tree);
    QFETCH(int, kind);
    QFETCH(QString, expected);
    MExpression e(tree);
    applyMixedNumberForm(e, kind);
    QCOMPARE(describe(e), expected);
    double before = 0.0;
    double after = 0.0;
    if (tree.approximate(&before, 0, 0.0)) {
        QVERIFY(e.approximate(&after, 0, 0.0));
        QCOMPARE(after, before);
    }
}

void TstApproximate::stepEndpoints()
{
    const MExpression floorX = unary(KindGreatestInteger, var('x'));
    // Starts at -1, which is neither of the expected codes, so the first comparison also shows
    // that both were written.
    int codeA = -1;
    int codeB = -1;
    // The step at 1 lies nearer to b = 1.1: the dot belongs to b.
    QVERIFY(floorX.findStepEndpoints(0.9, 1.1, 'x', &codeA, &codeB));
    QCOMPARE(codeA, 0);
    QCOMPARE(codeB, 1);
    QVERIFY(floorX.findStepEndpoints(1.9, 1.95, 'x', &codeA, &codeB) == false);
    // The step at 2 is 0.5 from a and 0.7 from b, so this time the dot belongs to a. The interval
    // before it, 1.9 to 1.95, contains no integer and so no step.
    QVERIFY(floorX.findStepEndpoints(1.5, 2.7, 'x', &codeA, &codeB));
    QCOMPARE(codeA, 1);
    QCOMPARE(codeB, 0);
    // No value at an end: no step.
    const MExpression floorY = unary(KindGreatestInteger, var('y'));
    QVERIFY(!floorY.findStepEndpoints(0.9, 1.1, 'x', &codeA, &codeB));
}

// The Q_OBJECT class is defined in a source file, so its moc output has to be included after the
// class.
VELTO_TEST_CLASS(TstApproximate)
#include "tst_approximate.moc"
