/*
 * Exercises the rewriting rules for powers and roots, mostly by calling a single rule on a small
 * hand-built tree. The rules work in place, and several also return whether they rewrote anything,
 * so tests look at both the answer and the tree left behind. Most expectations are trees compared
 * with isSameTree, which makes the shape of the result count and not just its value. The test of
 * constant powers differs: it parses text and runs the whole simplification.
 */
#include "mexpression.h"
#include "mnumber.h"
#include "mterm.h"
#include "mvariablelist.h"
#include "expressionbuilders.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>

namespace {

using testtrees::node;
using testtrees::num;
using testtrees::sum;
using testtrees::var;

// The base is operand 0 and the exponent operand 1; the checks below index the operands in that
// order.
MExpression pw(const MExpression& base, const MExpression& exponent)
{
    return node(KindPower, {base, exponent});
}

MExpression quot(const MExpression& a, const MExpression& b)
{
    return node(KindQuotient, {a, b});
}

// The index comes first, so rt(num(3), var('x')) is the cube root of x and the radicand is operand
// 1.
MExpression rt(const MExpression& index, const MExpression& radicand)
{
    return node(KindRoot, {index, radicand});
}

MExpression bars(const MExpression& e)
{
    return node(KindAbsoluteValue, {e});
}

MExpression xPlusOne()
{
    return sum({var('x'), num(1)});
}

// Used for the messages of failing checks; an illegal node gets a fixed word instead of its linear
// text.
QString text(const MExpression& e)
{
    if (e.kind() == KindIllegal)
        return "ILLEGAL";
    return QString::fromUtf8(e.toLinearText(false).data());
}

// A failed evaluation becomes NaN, which cannot match an expected number such as 6.0, so the
// comparison at the caller fails.
double valueOf(const MExpression& e)
{
    double v = NAN;
    if (!e.approximate(&v, 0, 0.0))
        return NAN;
    return v;
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data, and once if
// there is no such partner.
class TstPowers : public QObject
{
    Q_OBJECT

private slots:
    void trivialPower_data();
    void trivialPower();
    void mergeNestedPower();
    void dropAbsAndLogarithm();
    void fractionalExponentToRoot();
    void quotientPowers();
    void expandIntegerPower();
    void factorCount_data();
    void factorCount();
    void constantPowersStayFinite_data();
    void constantPowersStayFinite();
    void rootPass_data();
    void rootPass();
    void rootOfQuotient();
    void rootWithIndexZeroIsIllegal();
    void splitRootFactorOfPower();
    void powerOfRoot();
    void angleUnitSurvives();
};

void TstPowers::trivialPower_data()
{
    MExpression illegal;
    illegal.makeIllegal();
    QTest::addColumn<MExpression>("power");
    QTest::addColumn<MExpression>("expected");
    QTest::addColumn<bool>("rewritten");
    QTest::newRow("x^0") << pw(var('x'), num(0)) << num(1) << true;
    // A zero base is told apart from other bases: x^0 becomes 1, but 0^0 is illegal.
    QTest::newRow("0^0") << pw(num(0), num(0)) << illegal << true;
    QTest::newRow("0^5") << pw(num(0), num(5)) << num(0) << true;
    QTest::newRow("0^-1 divides by zero") << pw(num(0), num(-1)) << illegal << true;
    // Nothing is known about the sign of x, yet 0^x is expected to become 0, just as 1^x becomes
    // 1.
    QTest::newRow("0^x") << pw(num(0), var('x')) << num(0) << true;
    QTest::newRow("1^x") << pw(num(1), var('x')) << num(1) << true;
    QTest::newRow("(x+1)^1") << pw(xPlusOne(), num(1)) << xPlusOne() << true;
    QTest::newRow("y^2 unchanged") << pw(var('y'), num(2)) << pw(var('y'), num(2)) << false;
}

void TstPowers::trivialPower()
{
    QFETCH(MExpression, power);
    QFETCH(MExpression, expected);
    QFETCH(bool, rewritten);
    // The call inside the comparison is the one that rewrites power; the checks below look at its
    // result.
    QCOMPARE(power.trivialPower(), rewritten);
    // An illegal outcome is judged by its kind alone, since there is no tree worth comparing.
    if (expected.kind() == KindIllegal)
        QCOMPARE(power.kind(), int(KindIllegal));
    else
        QVERIFY2(power.isSameTree(expected), qPrintable(text(power)));
}

void TstPowers::mergeNestedPower()
{
    // ((x+1)^2)^3 = (x+1)^(2·3), the new exponent simplified on its own.
    MExpression e = pw(pw(xPlusOne(), num(2)), num(3));
    e.mergeNestedPower();
    QCOMPARE(e.kind(), int(KindPower));
    QCOMPARE(e.operands().count(), 2);
    QVERIFY(e.operands().at(0)->isSameTree(xPlusOne()));
    QCOMPARE(valueOf(*e.operands().at(1)), 6.0);
    // The exponent is already marked as simplified, while the value check above shows that it is
    // worth 6.
    QCOMPARE(e.operands().at(1)->state(), int(StateStandard));

    // The base is no power here, so nothing may change. The copy has to be taken before the call
    // because the rule works in place.
    MExpression flat = pw(xPlusOne(), num(3));
    const MExpression before(flat);
    flat.mergeNestedPower();
    QVERIFY(flat.isSameTree(before));
}

void TstPowers::dropAbsAndLogarithm()
{
    MExpression even = pw(bars(var('x')), num(4));
    QVERIFY(even.dropAbsUnderEvenPower());
    QVERIFY(even.isSameTree(pw(var('x'), num(4))));
    // |x|^3 and x^3 differ for negative x, so 3 is refused. The exponent -2 is even but negative,
    // and the rule leaves it alone too.
    for (int n : {3, -2}) {
        MExpression e = pw(bars(var('x')), num(n));
        QVERIFY2(!e.dropAbsUnderEvenPower(), qPrintable(QString::number(n)));
        QCOMPARE(e.operands().at(0)->kind(), int(KindAbsoluteValue));
    }

    // 2^(log base 2 of x) = x holds because both bases are 2. With base 3 the power has to stay.
    const MExpression log2x = node(KindLog, {num(2), var('x')});
    MExpression same = pw(num(2), log2x);
    QVERIFY(same.powerOfLogarithm());
    QVERIFY(same.isSameTree(var('x')));
    MExpression other = pw(num(3), log2x);
    QVERIFY(!other.powerOfLogarithm());
    QCOMPARE(other.kind(), int(KindPower));
}

void TstPowers::fractionalExponentToRoot()
{
    // The fraction coefficient 2/3 becomes a quotient first.
    MExpression e = pw(var('x'), MExpression(MTerm(MNumber(2, 3, false, false))));
    QVERIFY(e.fractionalExponentToRoot(0));
    QVERIFY(e.isSameTree(rt(num(3), pw(var('x'), num(2)))));

    // An integer exponent offers no root index, and in a/2 the numerator is a letter; both are
    // refused.
    MExpression integer = pw(var('x'), num(2));
    QVERIFY(!integer.fractionalExponentToRoot(0));
    MExpression letters = pw(var('x'), quot(var('a'), num(2)));
    QVERIFY(!letters.fractionalExponentToRoot(0));
}

void TstPowers::quotientPowers()
{
    // (2/3)^(−2) = (3/2)^2 = 3^2 / 2^2
    MExpression e = pw(quot(num(2), num(3)), num(-2));
    e.invertNegativePowerOfQuotient(0);
    QVERIFY(e.isSameTree(quot(pw(num(3), num(2)), pw(num(2), num(2)))));

    // A positive exponent swaps nothing, but the same method still distributes the power over
    // numerator and denominator.
    MExpression ab = pw(quot(var('a'), var('b')), num(2));
    ab.invertNegativePowerOfQuotient(0);
    QVERIFY(ab.isSameTree(quot(pw(var('a'), num(2)), pw(var('b'), num(2)))));

    MExpression negative = pw(var('x'), num(-2));
    QVERIFY(negative.negativeExponentToQuotient(0));
    QVERIFY(negative.isSameTree(quot(num(1), pw(var('x'), num(2)))));

    // A quotient as base is turned over instead of being put under 1, and -1 becomes 1. That
    // exponent 1 stays in the tree; removing it is the work of trivialPower.
    MExpression swapped = pw(quot(var('x'), var('y')), num(-1));
    QVERIFY(swapped.negativeExponentToQuotient(0));
    QVERIFY(swapped.isSameTree(pw(quot(var('y'), var('x')), num(1))));

    MExpression positive = pw(var('x'), num(2));
    QVERIFY(!positive.negativeExponentToQuotient(0));
}

void TstPowers::expandIntegerPower()
{
    MExpression cube = pw(xPlusOne(), num(3));
    QVERIFY(cube.expandIntegerPower(PassFactored));
    QCOMPARE(cube.kind(), int(KindProduct));
    QCOMPARE(cube.operands().count(), 3);
    for (const MExpression* factor : cube.operands())
        QVERIFY(factor->isSameTree(xPlusOne()));

    // A base in absolute value bars is not multiplied out, even for the small exponent 2.
    MExpression absolute = pw(bars(var('x')), num(2));
    QVERIFY(!absolute.expandIntegerPower(PassFactored));
    MExpression negative = pw(xPlusOne(), num(-2));
    QVERIFY(!negative.expandIntegerPower(PassFactored));

    // Huge powers stay powers instead of building enormous products.
    MExpression huge = pw(node(KindSin, {var('x')}), num(100000));
    QVERIFY(!huge.expandIntegerPower(PassStandard));
    MExpression hugeSum = pw(xPlusOne(), num(5000));
    QVERIFY(!hugeSum.expandIntegerPower(PassStandard));
    // A refusal must also leave the node a power, not a partly built product.
    QCOMPARE(hugeSum.kind(), int(KindPower));
    // Hundreds of copies would be merged again pair by pair: (x+1)^100 stays a power too.
    MExpression hundredCopies = pw(xPlusOne(), num(100));
    QVERIFY(!hundredCopies.expandIntegerPower(PassStandard));
}

void TstPowers::factorCount_data()
{
    QTest::addColumn<MExpression>("e");
    QTest::addColumn<int>("count");
    QTest::newRow("(x+1)^3") << pw(xPlusOne(), num(3)) << 3;
    // The exponent of a sum counts as multiplicity: 2 + 1 = 3.
    QTest::newRow("(x+1)^2(x-3)") << testtrees::product({pw(xPlusOne(), num(2)), sum({var('x'), num(-3)})}) << 3;
    // A power held inside a term leaf is one factor whatever its exponent, and likewise 2x counts
    // once in the last row.
    QTest::newRow("x^3 leaf") << var('x', 3) << 1;
    QTest::newRow("x+1") << xPlusOne() << 1;
    QTest::newRow("2x(x-1)") << testtrees::product({MExpression(MTerm(MNumber(2), MVariablePower('x', 1))), sum({var('x'), num(-1)})}) << 2;
}

void TstPowers::factorCount()
{
    QFETCH(MExpression, e);
    QFETCH(int, count);
    const MExpression before(e);
    QCOMPARE(e.factorCount(), count);
    QVERIFY(e.isSameTree(before));
}

void TstPowers::constantPowersStayFinite_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<double>("value");   // NaN: the node must be illegal
    // 2^40 = 1099511627776 does not fit in 32 bits and has to come out as an exact finite value.
    QTest::newRow("2^40 beyond 32 bits") << "2^40" << std::ldexp(1.0, 40);
    QTest::newRow("(-4)^0.5") << "(-4)^0.5" << double(NAN);
    QTest::newRow("2^10") << "2^10" << 1024.0;
}

void TstPowers::constantPowersStayFinite()
{
    QFETCH(QString, input);
    QFETCH(double, value);
    MExpression e(input.toUtf8().constData());
    e.simplify(SIMPLIFY_STANDARD);
    // NaN is unequal to itself, so the marker has to be found with isnan. The early return skips
    // the evaluation of an illegal node.
    if (std::isnan(value)) {
        QCOMPARE(e.kind(), int(KindIllegal));
        return;
    }
    double v = 0.0;
    QVERIFY(e.approximate(&v, 0, 0.0));
    QVERIFY(std::isfinite(v));
    QCOMPARE(v, value);
}

void TstPowers::rootPass_data()
{
    QTest::addColumn<MExpression>("root");
    QTest::addColumn<MExpression>("expected");
    // 12 = 2^2 · 3, so 2 comes out and 3 stays under the root.
    QTest::newRow("sqrt 12") << rt(num(2), num(12)) << testtrees::product({num(2), rt(num(2), num(3))});
    QTest::newRow("sqrt x^2") << rt(num(2), var('x', 2)) << bars(var('x'));
    // No bars are needed, as x^2 cannot be negative; the square root of x^2 above does need them
    // because x can be.
    QTest::newRow("sqrt x^4") << rt(num(2), var('x', 4)) << var('x', 2);
    // The exponent is divided by the index: 3 = 1·2 + 1, so x^1 comes out, in bars because the
    // index is even, and x^1 stays inside.
    QTest::newRow("sqrt x^3") << rt(num(2), var('x', 3)) << testtrees::product({bars(var('x')), rt(num(2), var('x'))});
    // 4 = 1·3 + 1, and an odd index keeps the sign, so x comes out without bars.
    QTest::newRow("cbrt x^4") << rt(num(3), var('x', 4)) << testtrees::product({var('x'), rt(num(3), var('x'))});
    QTest::newRow("sqrt of (x+1)^3")
        << rt(num(2), pw(xPlusOne(), num(3))) << testtrees::product({bars(xPlusOne()), rt(num(2), xPlusOne())});
    QTest::newRow("letter index") << rt(var('n'), var('x', 4)) << rt(var('n'), var('x', 4));
    QTest::newRow("sqrt 3") << rt(num(2), num(3)) << rt(num(2), num(3));
    // An index of 1/2 means the exponent 1/(1/2) = 2, hence 5^2 = 25.
    QTest::newRow("root(1/2, 5) = 5^2") << rt(quot(num(1), num(2)), num(5)) << num(25);
}

void TstPowers::rootPass()
{
    QFETCH(MExpression, root);
    QFETCH(MExpression, expected);
    root.rootPass();
    QVERIFY2(root.isSameTree(expected), qPrintable(text(root) + " vs " + text(expected)));
}

void TstPowers::rootOfQuotient()
{
    // √(3/4) = √3 / √4
    MExpression e = rt(num(2), quot(num(3), num(4)));
    e.rootPass();
    QCOMPARE(e.kind(), int(KindQuotient));
    QVERIFY(e.operands().at(0)->isSameTree(rt(num(2), num(3))));
    // Compared by value, so the denominator may be either the root of 4 or the finished 2.
    QCOMPARE(valueOf(*e.operands().at(1)), 2.0);
}

void TstPowers::rootWithIndexZeroIsIllegal()
{
    MExpression e = rt(num(0), var('x'));
    // An index of 0 would stand for the exponent 1/0.
    e.rootPass();
    QCOMPARE(e.kind(), int(KindIllegal));
}

void TstPowers::splitRootFactorOfPower()
{
    MExpression outside;
    MExpression inside;
    // (x+1)^5 under a square root: (x+1)^2 out, x+1 in; an even power needs no bars.
    MExpression fifth = pw(xPlusOne(), num(5));
    fifth.splitRootFactor(2, &outside, &inside);
    QVERIFY(outside.isSameTree(pw(xPlusOne(), num(2))));
    QVERIFY(inside.isSameTree(xPlusOne()));

    // Odd index: no bars.
    MExpression seventh = pw(xPlusOne(), num(7));
    // 7 = 2·3 + 1 gives the square outside and the first power inside. Both outputs still hold the
    // previous result and are overwritten.
    seventh.splitRootFactor(3, &outside, &inside);
    QVERIFY(outside.isSameTree(pw(xPlusOne(), num(2))));
    QVERIFY(inside.isSameTree(xPlusOne()));

    // A negative power stays inside whole rather than vanishing.
    MExpression negative = pw(xPlusOne(), num(-3));
    negative.splitRootFactor(2, &outside, &inside);
    // With 1 outside and the whole power inside, the product of the two parts still equals the
    // original root.
    QVERIFY(outside.isSameTree(MExpression::one));
    QVERIFY(inside.isSameTree(negative));
}

void TstPowers::powerOfRoot()
{
    // (⁶√x)⁴ = (³√x)²
    MExpression e = pw(rt(num(6), var('x')), num(4));
    // The common divisor of 6 and 4 is 2, which leaves the index 3 and the exponent 2.
    e.powerOfRoot(0);
    QVERIFY(e.isSameTree(pw(rt(num(3), var('x')), num(2))));

    // The index 2 and the exponent 3 share no divisor, so the tree must stay as it was.
    MExpression coprime = pw(rt(num(2), var('x')), num(3));
    const MExpression before(coprime);
    coprime.powerOfRoot(0);
    QVERIFY(coprime.isSameTree(before));
}

void TstPowers::angleUnitSurvives()
{
    // sin(x)^(2/3) becomes the cube root of sin(x)^2. The unit is checked on the new root, on the
    // power under it and on the sine, since a sine that lost its unit would read its argument
    // differently.
    MExpression e = pw(node(KindSin, {var('x')}), quot(num(2), num(3)));
    e.setDisplayOption(AngleRadians);
    QVERIFY(e.fractionalExponentToRoot(0));
    QCOMPARE(e.kind(), int(KindRoot));
    QCOMPARE(e.angleUnit(), int(AngleRadians));
    QCOMPARE(e.operands().at(1)->angleUnit(), int(AngleRadians));
    QCOMPARE(e.operands().at(1)->operands().at(0)->angleUnit(), int(AngleRadians));
}

VELTO_TEST_CLASS(TstPowers)
#include "tst_powers.moc"
