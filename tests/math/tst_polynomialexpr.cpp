/*
 * Turns small hand-built expression trees into integer polynomials and compares the result as
 * text. The main test is driven by a table whose rows carry a function that builds the tree, the
 * minTerms argument and the expected coefficients, with "invalid" for a refusal. The other tests
 * cover a null expression, the round trip from polynomial to expression and back, and factoring
 * after a conversion. Results are read through describe, so its format and the expected strings
 * have to change together.
 */
#include "coblist.h"
#include "mexpression.h"
#include "mintpolynomial.h"
#include "mnumber.h"
#include "mterm.h"
#include "mvariablelist.h"
#include "testregistry.h"

#include <QTest>

#include <initializer_list>
#include <memory>

namespace {

// coefficient · letter^exponent as a term leaf.
MExpression leaf(const MNumber& coefficient, char letter, int exponent)
{
    return MExpression(MTerm(coefficient, MVariablePower(letter, exponent)));
}

MExpression leaf(int coefficient, char letter, int exponent)
{
    return leaf(MNumber(coefficient), letter, exponent);
}

MExpression constant(int n)
{
    return MExpression(MTerm(MNumber(n)));
}

// A polynomialSum node holding copies of the operands.
MExpression polynomialSum(std::initializer_list<MExpression> operands)
{
    // At least two operands are required, because the first two are read without looking at the
    // size of the list.
    auto it = operands.begin();
    MExpression e = MExpression::makeSum(*it, *(it + 1));
    // makeSum has taken the first two operands, so the loop starts at the third. The elements of
    // an initializer_list are const, hence a heap copy for each.
    for (it += 2; it != operands.end(); ++it)
        e.operands().append(new MExpression(*it));
    return e;
}

// "6 5 1": the coefficients up to the degree, highest first; "invalid" for an invalid polynomial.
QString describe(const MIntPolynomial& p)
{
    // The tests expect degree -1 for an invalid polynomial. Without this check the loop below
    // would not run and the result would be an empty string.
    if (!p.isValid())
        return QStringLiteral("invalid");
    QStringList parts;
    // Zero coefficients are written too, so the position tells the exponent: -x^4 + 4 gives "-1 0
    // 0 0 4".
    for (int k = p.degree(); k >= 0; --k)
        parts << QString::number(p.coefficient(k));
    return parts.join(' ');
}

using PolynomialBuilder = MExpression (*)();

} // namespace

// Lets the function pointer travel in a QVariant, which addColumn and QFETCH need. The macro
// specialises a template and so has to stand outside the anonymous namespace.
Q_DECLARE_METATYPE(PolynomialBuilder)

class TstPolynomialExpr : public QObject
{
    Q_OBJECT

private slots:
    void fromExpression_data()
    {
        // The rows wrap their lambdas in PolynomialBuilder(...) because the streaming operator is
        // a template and would otherwise deduce the closure type. The conversion works only while
        // the lambdas capture nothing.
        QTest::addColumn<PolynomialBuilder>("build");
        QTest::addColumn<int>("minTerms");
        QTest::addColumn<QString>("expected");

        // Accepted
        QTest::newRow("6x^2+5x+1") << PolynomialBuilder([] {
            return polynomialSum({leaf(6, 'x', 2), leaf(5, 'x', 1), constant(1)});
        }) << 2 << "6 5 1";
        // 3x and 2x stand apart and meet in one coefficient, 3 + 2 = 5.
        QTest::newRow("like terms accumulate, any order") << PolynomialBuilder([] {
            return polynomialSum({leaf(3, 'x', 1), leaf(1, 'x', 2), leaf(2, 'x', 1), constant(-4)});
        }) << 2 << "1 5 -4";
        QTest::newRow("gaps are zero") << PolynomialBuilder([] {
            return polynomialSum({leaf(-1, 'x', 4), constant(4)});
        }) << 2 << "-1 0 0 0 4";
        QTest::newRow("term leaf with minTerms 1") << PolynomialBuilder([] { return leaf(7, 'y', 3); }) << 1 << "7 0 0 0";
        // minTerms is held against the operands, not the resulting terms: two constants satisfy 2
        // although they collapse into the single coefficient 5.
        QTest::newRow("constants only") << PolynomialBuilder([] { return polynomialSum({constant(2), constant(3)}); }) << 2 << "5";
        QTest::newRow("pi is the one variable") << PolynomialBuilder([] {
            return polynomialSum({leaf(1, char(SpecialPi), 2), constant(1)});
        }) << 2 << "1 0 1";
        // 2147483645 is the largest magnitude accepted for either sign; the refused rows below use
        // 2147483646.
        QTest::newRow("coefficients at the guard") << PolynomialBuilder([] {
            return polynomialSum({leaf(2147483645, 'x', 1), constant(-2147483645)});
        }) << 2 << "2147483645 -2147483645";
        // The running sum is 2147483645, then 2147483640, then 2147483645. The order matters:
        // adding 5 first would pass through 2147483650, which no longer fits in 32 bits.
        QTest::newRow("accumulated back inside the guard") << PolynomialBuilder([] {
            return polynomialSum({leaf(2147483645, 'x', 1), leaf(-5, 'x', 1), leaf(5, 'x', 1)});
        }) << 2 << "2147483645 0";

        // Refused
        QTest::newRow("term leaf with minTerms 2") << PolynomialBuilder([] { return leaf(7, 'y', 3); }) << 2 << "invalid";
        QTest::newRow("fewer operands than minTerms") << PolynomialBuilder([] {
            return polynomialSum({leaf(1, 'x', 1), constant(1)});
        }) << 3 << "invalid";
        QTest::newRow("two variables") << PolynomialBuilder([] { return polynomialSum({leaf(1, 'x', 1), leaf(1, 'y', 1)}); }) << 2
                                       << "invalid";
        QTest::newRow("e counts as a variable") << PolynomialBuilder([] {
            return polynomialSum({leaf(1, 'x', 1), leaf(1, 'e', 1)});
        }) << 2 << "invalid";
        QTest::newRow("coefficient 3/2") << PolynomialBuilder([] {
            return polynomialSum({leaf(MNumber(3, 2, false, false), 'x', 1), constant(1)});
        }) << 2 << "invalid";
        // The value is 2, but the number is still stored as a fraction, and that form is what gets
        // refused.
        QTest::newRow("fraction 4/2 is not an integer coefficient") << PolynomialBuilder([] {
            return polynomialSum({leaf(MNumber(4, 2, false, false), 'x', 1), constant(1)});
        }) << 2 << "invalid";
        QTest::newRow("decimal coefficient") << PolynomialBuilder([] {
            return polynomialSum({leaf(MNumber(1.5, false), 'x', 1), constant(1)});
        }) << 2 << "invalid";
        QTest::newRow("imaginary coefficient") << PolynomialBuilder([] {
            return polynomialSum({leaf(MNumber(2, true), 'x', 1), constant(1)});
        }) << 2 << "invalid";
        QTest::newRow("operand that is not a term leaf") << PolynomialBuilder([] {
            return leaf(1, 'x', 2).makeDifference(leaf(1, 'x', 1));
        }) << 2 << "invalid";
        // minTerms is 1 here, so the refusal comes from the product itself and not from the
        // operand count. The factors are not multiplied out to 6x^2.
        QTest::newRow("product node") << PolynomialBuilder([] {
            return MExpression::makeProduct(leaf(2, 'x', 1), leaf(3, 'x', 1));
        }) << 1 << "invalid";
        QTest::newRow("negative power") << PolynomialBuilder([] { return polynomialSum({leaf(1, 'x', -1), constant(1)}); }) << 2
                                        << "invalid";
        QTest::newRow("coefficient above the guard") << PolynomialBuilder([] {
            return polynomialSum({leaf(2147483646, 'x', 1), constant(1)});
        }) << 2 << "invalid";
        QTest::newRow("coefficient below the guard") << PolynomialBuilder([] {
            return polynomialSum({leaf(1, 'x', 1), constant(-2147483646)});
        }) << 2 << "invalid";
        // Each coefficient passes alone, but 2147483645 + 1 = 2147483646 does not, so the sum has
        // to be checked as well.
        QTest::newRow("like terms accumulate beyond the guard") << PolynomialBuilder([] {
            return polynomialSum({leaf(2147483645, 'x', 1), leaf(1, 'x', 1), constant(1)});
        }) << 2 << "invalid";
    }

    void fromExpression()
    {
        QFETCH(PolynomialBuilder, build);
        QFETCH(int, minTerms);
        QFETCH(QString, expected);

        const MExpression e = build();
        MIntPolynomial p;
        QCOMPARE(p.fromExpression(&e, minTerms), expected != QLatin1String("invalid"));
        QCOMPARE(describe(p), expected);
        if (!p.isValid())
            QCOMPARE(p.degree(), -1);

        // A polynomial that held coefficients before is rebuilt from scratch.
        MIntPolynomial reused(9, 9, 9, 9);
        reused.fromExpression(&e, minTerms);
        QCOMPARE(describe(reused), expected);
    }

    void nullExpressionIsInvalid()
    {
        // Starts with coefficients in place, so the checks also show that a failed conversion
        // clears them.
        MIntPolynomial p(1, 2);
        QVERIFY(!p.fromExpression(nullptr, 1));
        QCOMPARE(p.degree(), -1);
        QVERIFY(!p.isValid());
    }

    // Polynomial → expression → polynomial keeps the coefficients, in either order of the terms.
    void roundTripThroughExpression_data()
    {
        QTest::addColumn<bool>("ascending");
        QTest::newRow("descending") << false;
        QTest::newRow("ascending") << true;
    }

    void roundTripThroughExpression()
    {
        QFETCH(bool, ascending);
        MIntPolynomial original(5);
        // The index is the exponent, so this is x^4 - 5x^2 + 4, which describe writes in the
        // opposite direction.
        const int coefficients[] = {4, 0, -5, 0, 1};
        for (int k = 0; k < 5; ++k)
            original.setCoefficient(k, coefficients[k]);

        const MExpression e(original, 'x', ascending);
        MIntPolynomial back;
        QVERIFY(back.fromExpression(&e, 2));
        QCOMPARE(describe(back), QStringLiteral("1 0 -5 0 4"));
    }

    // The expression algebra's path: a polynomialSum of term leaves, built and then factored.
    void factorsAfterBuilding()
    {
        const MExpression e = polynomialSum({leaf(6, 'x', 2), leaf(5, 'x', 1), constant(1)});
        MIntPolynomial p;
        QVERIFY(p.fromExpression(&e, 2));
        CPtrList factors;
        // Factoring changes p: 6x^2 + 5x + 1 = (2x + 1)(3x + 1), where 2x + 1 goes into the list
        // and p keeps the remaining 3x + 1.
        p.factor(factors, 10000, true);
        QStringList found;
        while (!factors.isEmpty()) {
            // The list hands out untyped pointers, so the cast must name the type factor put in.
            // The unique_ptr frees each factor after it has been described.
            std::unique_ptr<MIntPolynomial> factor(static_cast<MIntPolynomial*>(factors.takeHead()));
            found << describe(*factor);
        }
        QCOMPARE(found, QStringList{QStringLiteral("2 1")});
        QCOMPARE(describe(p), QStringLiteral("3 1"));
    }
};

VELTO_TEST_CLASS(TstPolynomialExpr)
#include "tst_polynomialexpr.moc"
