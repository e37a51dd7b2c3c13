// Exact evaluation of numeric expressions as 32-bit fractions, with the double fallback.

#include "mexactvalue.h"
#include "mexpression.h"
#include "mnumber.h"
#include "mterm.h"
#include "expressionbuilders.h"
#include "testregistry.h"

#include <QTest>

namespace {

using testtrees::node;
using testtrees::num;

// The value sits in a single number leaf, so rows built with it test how a leaf is read. over()
// makes the same value as a quotient of two leaves, which the evaluator has to divide itself.
MExpression frac(int n, int d)
{
    return MExpression(MTerm(MNumber(n, d, false, false)));
}

// Both operands are integer leaves, so a denominator such as 65536 gets past the limit of 1000 for
// fraction leaves, and the overflow rows reach the arithmetic instead of being refused at the
// leaf.
MExpression over(int n, int d)
{
    return node(KindQuotient, {num(n), num(d)});
}

// A leaf made from a double. With the decimals flag off it is still read as a fraction where one
// fits, so 0.25 becomes 1/4; with the flag on it stays a double.
MExpression dec(double x)
{
    return MExpression(x);
}

// A sum or product of count copies of the operand, all at the top level.
MExpression flat(int kind, const MExpression& operand, int count)
{
    MExpression e;
    e.setKind(kind);
    for (int i = 0; i < count; ++i)
        e.operands().append(new MExpression(operand));
    // The operands went straight into the list, so the expression has to be told that it changed.
    e.markChanged();
    return e;
}

} // namespace

class TstExactValue : public QObject
{
    Q_OBJECT

private slots:
    void evaluate_data();
    void evaluate();
    void flatteningCountsNestedOperands();
    void rationalIsReducedWithSignOnTop();
    void doubleRoute_data();
    void doubleRoute();
};

// Status 1 stands for a value, 0 for a division by zero or a number that leaves the range, and -1
// for a form the evaluator does not take, such as a variable or a root. In rows with status 0 or
// -1 the last four columns are fillers: evaluate() stops before comparing them.
void TstExactValue::evaluate_data()
{
    QTest::addColumn<MExpression>("expression");
    QTest::addColumn<bool>("decimals");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<double>("value");

    const MExpression half = node(KindQuotient, {num(1), num(2)});
    const MExpression third = node(KindQuotient, {num(1), num(3)});
    QTest::newRow("1/2 + 1/3") << node(KindSum, {half, third}) << false << 1 << true << qint64(5) << qint64(6)
                               << 5.0 / 6.0;
    QTest::newRow("parsed 1/2+1/3") << MExpression("1/2+1/3") << false << 1 << true << qint64(5) << qint64(6)
                                    << 5.0 / 6.0;
    // Checks precedence through the parser: 4-10 is -6, times 3 is -18, divided by abs(-2)^2 = 4
    // is -4.5, and 2 minus that is 6.5, or 13/2.
    QTest::newRow("parsed 2-3*(4-10)/abs(-2)^2")
        << MExpression("2-3*(4-10)/abs(-2)^2") << false << 1 << true << qint64(13) << qint64(2) << 6.5;
    QTest::newRow("fraction leaves") << node(KindSum, {frac(1, 2), frac(-1, 3)}) << false << 1 << true << qint64(1)
                                     << qint64(6) << 1.0 / 6.0;
    QTest::newRow("2 / 0") << node(KindQuotient, {num(2), num(0)}) << false << 0 << false << qint64(0) << qint64(1)
                           << 0.0;
    QTest::newRow("0 / 5") << node(KindQuotient, {num(0), num(5)}) << false << 1 << true << qint64(0) << qint64(1)
                           << 0.0;
    QTest::newRow("2 / -4") << node(KindQuotient, {num(2), num(-4)}) << false << 1 << true << qint64(-1) << qint64(2)
                            << -0.5;
    QTest::newRow("2.5 / 0 decimals") << node(KindQuotient, {dec(2.5), num(0)}) << true << 0 << false << qint64(0)
                                      << qint64(1) << 0.0;
    // 2^30 is the last power of two inside the range; 2^31 = 2147483648 in the next row is one
    // above the limit of 2147483647.
    QTest::newRow("2^30") << node(KindPower, {num(2), num(30)}) << false << 1 << true << qint64(1073741824)
                          << qint64(1) << 1073741824.0;
    QTest::newRow("2^31") << node(KindPower, {num(2), num(31)}) << false << 0 << false << qint64(0) << qint64(1)
                          << 0.0;
    QTest::newRow("(-2/3)^3") << node(KindPower, {frac(-2, 3), num(3)}) << false << 1 << true << qint64(-8)
                              << qint64(27) << -8.0 / 27.0;
    QTest::newRow("5^0") << node(KindPower, {num(5), num(0)}) << false << 1 << true << qint64(1) << qint64(1) << 1.0;
    QTest::newRow("negative exponent") << node(KindPower, {num(2), num(-1)}) << false << -1 << false << qint64(0)
                                       << qint64(1) << 0.0;
    QTest::newRow("fractional exponent") << node(KindPower, {num(4), half}) << false << -1 << false << qint64(0)
                                         << qint64(1) << 0.0;
    // 1^101 is just 1, so this refusal shows a limit on the exponent itself and not on the size of
    // the result.
    QTest::newRow("exponent 101") << node(KindPower, {num(1), num(101)}) << false << -1 << false << qint64(0)
                                  << qint64(1) << 0.0;
    QTest::newRow("decimal base, decimals") << node(KindPower, {dec(0.5), num(2)}) << true << 1 << false << qint64(0)
                                            << qint64(1) << 0.25;
    QTest::newRow("|-3/4|") << node(KindAbsoluteValue, {frac(-3, 4)}) << false << 1 << true << qint64(3) << qint64(4)
                            << 0.75;
    QTest::newRow("|-0.25| decimals") << node(KindAbsoluteValue, {dec(-0.25)}) << true << 1 << false << qint64(0)
                                      << qint64(1) << 0.25;
    QTest::newRow("0.25") << dec(0.25) << false << 1 << true << qint64(1) << qint64(4) << 0.25;
    QTest::newRow("0.25 decimals") << dec(0.25) << true << 1 << false << qint64(0) << qint64(1) << 0.25;
    // The doubles add up to a whole number, which turns back into an exact 1/1 although both
    // operands were inexact.
    QTest::newRow("0.25 + 0.75 decimals") << node(KindSum, {dec(0.25), dec(0.75)}) << true << 1 << true << qint64(1)
                                          << qint64(1) << 1.0;
    // One inexact operand is enough to move the sum to doubles, even though the other is the exact
    // quotient 1/2.
    QTest::newRow("0.25 + 1/2 decimals") << node(KindSum, {dec(0.25), half}) << true << 1 << false << qint64(0)
                                         << qint64(1) << 0.75;
    // A leaf is read as a fraction only up to denominator 1000.
    QTest::newRow("fraction leaf 1/1024") << frac(1, 1024) << false << -1 << false << qint64(0) << qint64(1) << 0.0;
    QTest::newRow("0.0001") << dec(0.0001) << false << -1 << false << qint64(0) << qint64(1) << 0.0;
    QTest::newRow("3000000000.5") << dec(3000000000.5) << false << 0 << false << qint64(0) << qint64(1) << 0.0;
    // The value fits an int but its negation does not; the accepted range is symmetric, from
    // -2147483647 to 2147483647.
    QTest::newRow("-2147483648") << num(std::numeric_limits<int>::min()) << false << 0 << false << qint64(0)
                                 << qint64(1) << 0.0;
    QTest::newRow("2147483647") << num(2147483647) << false << 1 << true << qint64(2147483647) << qint64(1)
                                << 2147483647.0;
    QTest::newRow("variable") << testtrees::var('x') << false << -1 << false << qint64(0) << qint64(1) << 0.0;
    QTest::newRow("root") << node(KindRoot, {num(2), num(4)}) << false << -1 << false << qint64(0) << qint64(1)
                          << 0.0;
    // With the zero in front the running product stays 0, so 65536 * 65536 = 4294967296 is never
    // formed.
    QTest::newRow("zero factor wins") << node(KindProduct, {num(0), num(65536), num(65536)}) << false << 1 << true
                                      << qint64(0) << qint64(1) << 0.0;
    QTest::newRow("product 3/4 * 2/3") << node(KindProduct, {frac(3, 4), frac(2, 3)}) << false << 1 << true
                                       << qint64(1) << qint64(2) << 0.5;
    // Each running product must stay in range, even when the end result would.
    QTest::newRow("product overflow") << node(KindProduct, {num(65536), num(65536), frac(1, 4)}) << false << 0
                                      << false << qint64(0) << qint64(1) << 0.0;
    QTest::newRow("denominator overflow")
        << node(KindProduct, {over(1, 65536), over(1, 65536)}) << false << 0 << false << qint64(0) << qint64(1) << 0.0;
    // The end result 2147483643 would fit, but the running sum is 2147483648 after the second
    // operand.
    QTest::newRow("partial sum overflow") << node(KindSum, {num(2147483647), num(1), num(-5)}) << false << 0 << false
                                          << qint64(0) << qint64(1) << 0.0;
    // Over the denominator 2 the sum is (4000000000 + 1)/2, whose numerator is too large although
    // the value is about two billion.
    QTest::newRow("scaled numerator overflow")
        << node(KindSum, {num(2000000000), frac(1, 2)}) << false << 0 << false << qint64(0) << qint64(1) << 0.0;
    // 65537 and 65539 share no factor, so the common denominator would be their product,
    // 4295229443.
    QTest::newRow("common denominator overflow")
        << node(KindSum, {over(1, 65537), over(1, 65539)}) << false << 0 << false << qint64(0) << qint64(1) << 0.0;
    // Dividing multiplies crosswise: 65536 * 65536 over 3 * 3. The value is about 477 million, but
    // the numerator 4294967296 does not fit and has no factor in common with 9.
    QTest::newRow("quotient of products overflow")
        << node(KindQuotient, {over(65536, 3), over(3, 65536)}) << false << 0 << false << qint64(0) << qint64(1)
        << 0.0;
    // The variable alone would give -1. The expected 0 shows that the status of the first refused
    // operand is passed up.
    QTest::newRow("refused operand stops sum")
        << node(KindSum, {node(KindQuotient, {num(1), num(0)}), testtrees::var('x')}) << false << 0 << false
        << qint64(0) << qint64(1) << 0.0;
    QTest::newRow("quotient of three") << node(KindQuotient, {num(1), num(2), num(3)}) << false << -1 << false
                                       << qint64(0) << qint64(1) << 0.0;
}

void TstExactValue::evaluate()
{
    QFETCH(MExpression, expression);
    QFETCH(bool, decimals);
    QFETCH(int, status);
    QFETCH(bool, exact);
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(double, value);

    MExactValue result;
    // Filled with wrong values beforehand, so that a row expecting an inexact result with
    // numerator 0 passes only if the evaluator really writes these fields.
    result.exact = true;
    result.numerator = 99;
    QCOMPARE(evaluateExact(expression, decimals, &result), status);
    if (status != 1)
        return;
    QCOMPARE(result.exact, exact);
    QCOMPARE(result.numerator, numerator);
    QCOMPARE(result.denominator, denominator);
    QCOMPARE(result.value, value);
}

// Operands of nested nodes of the same kind are counted together, and 40 is the largest count
// accepted. The small values keep the 32-bit range out of play, so a refusal with -1 comes from
// the count.
void TstExactValue::flatteningCountsNestedOperands()
{
    MExactValue result;
    QCOMPARE(evaluateExact(flat(KindSum, num(1), 40), false, &result), 1);
    QCOMPARE(result.numerator, qint64(40));
    QCOMPARE(evaluateExact(flat(KindSum, num(1), 41), false, &result), -1);
    QCOMPARE(evaluateExact(flat(KindProduct, num(1), 41), false, &result), -1);

    // Nested sums count operand by operand: 20 + 21 leaves make 41.
    const MExpression nested = node(KindSum, {flat(KindSum, num(1), 20), flat(KindSum, num(1), 21)});
    QCOMPARE(evaluateExact(nested, false, &result), -1);
    // A product inside a sum is one operand of the sum.
    const MExpression mixed = node(KindSum, {flat(KindSum, num(1), 39), flat(KindProduct, num(2), 10)});
    // 39 ones and the product make exactly 40 operands. Were the ten factors counted too, there
    // would be 49 and the sum would be refused.
    QCOMPARE(evaluateExact(mixed, false, &result), 1);
    QCOMPARE(result.numerator, qint64(39 + 1024));

    MExpression empty;
    empty.setKind(KindSum);
    // A sum without operands is refused; it does not count as 0.
    QCOMPARE(evaluateExact(empty, false, &result), -1);
}

void TstExactValue::rationalIsReducedWithSignOnTop()
{
    MExactValue result;
    // The common factor 2 is divided out and the sign moves to the numerator, giving -3/2 from
    // 6/-4.
    QCOMPARE(makeExactRational(6, -4, &result), 1);
    QCOMPARE(result.numerator, qint64(-3));
    QCOMPARE(result.denominator, qint64(2));
    QCOMPARE(result.value, -1.5);
    QCOMPARE(makeExactRational(-2147483647, -1, &result), 1);
    QCOMPARE(result.numerator, qint64(2147483647));
    // A numerator or denominator outside the 32-bit range is refused before reduction.
    QCOMPARE(makeExactRational(2147483648LL, 2, &result), 0);
    // Reduced, this would be -1/1073741824 and fit, yet the check looks at the arguments as given.
    QCOMPARE(makeExactRational(2, -2147483648LL, &result), 0);
    QCOMPARE(makeExactRational(1, 0, &result), 0);
    // A refusal leaves no stale fraction behind, although the same result object held values from
    // earlier successes: it ends up inexact, with denominator 1.
    QVERIFY(!result.exact);
    QCOMPARE(result.denominator, qint64(1));
}

void TstExactValue::doubleRoute_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<double>("value");

    // A difference of 1e-10 from a whole number is taken as rounding noise and the value snaps to
    // 3; the row with a difference of 1e-6 keeps its double.
    QTest::newRow("near whole") << 3.0000000001 << 1 << true << qint64(3) << 3.0;
    QTest::newRow("near negative whole") << -7.0000000001 << 1 << true << qint64(-7) << -7.0;
    QTest::newRow("not near whole") << 3.000001 << 1 << false << qint64(0) << 3.000001;
    QTest::newRow("whole beyond 32 bits") << 4294967296.0 << 1 << false << qint64(0) << 4294967296.0;
    // Still a finite double, but refused like infinity and NaN, so the bound lies below the
    // largest double.
    QTest::newRow("huge") << 1e301 << 0 << false << qint64(0) << 0.0;
    QTest::newRow("-infinity") << -std::numeric_limits<double>::infinity() << 0 << false << qint64(0) << 0.0;
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << 0 << false << qint64(0) << 0.0;
}

void TstExactValue::doubleRoute()
{
    QFETCH(double, x);
    QFETCH(int, status);
    QFETCH(bool, exact);
    QFETCH(qint64, numerator);
    QFETCH(double, value);

    MExactValue result;
    QCOMPARE(exactFromDouble(x, &result), status);
    // Unlike evaluate(), this goes on after a refusal: the rows with status 0 also pin that the
    // result is reset to an inexact 0 over 1.
    QCOMPARE(result.exact, exact);
    QCOMPARE(result.numerator, numerator);
    QCOMPARE(result.denominator, qint64(1));
    QCOMPARE(result.value, value);
}

VELTO_TEST_CLASS(TstExactValue)
#include "tst_exactvalue.moc"
