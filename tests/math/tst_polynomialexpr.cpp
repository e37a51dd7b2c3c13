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

// A sum node holding copies of the operands.
MExpression sum(std::initializer_list<MExpression> operands)
{
    auto it = operands.begin();
    MExpression e = MExpression::makeSum(*it, *(it + 1));
    for (it += 2; it != operands.end(); ++it)
        e.operands().append(new MExpression(*it));
    return e;
}

// "6 5 1": the coefficients up to the degree, highest first; "invalid" for an invalid polynomial.
QString describe(const MIntPolynomial& p)
{
    if (!p.isValid())
        return QStringLiteral("invalid");
    QStringList parts;
    for (int k = p.degree(); k >= 0; --k)
        parts << QString::number(p.coefficient(k));
    return parts.join(' ');
}

using Builder = MExpression (*)();

} // namespace

Q_DECLARE_METATYPE(Builder)

class TstPolynomialExpr : public QObject
{
    Q_OBJECT

private slots:
    void fromExpression_data()
    {
        QTest::addColumn<Builder>("build");
        QTest::addColumn<int>("minTerms");
        QTest::addColumn<QString>("expected");

        // Accepted
        QTest::newRow("6x^2+5x+1") << Builder([] {
            return sum({leaf(6, 'x', 2), leaf(5, 'x', 1), constant(1)});
        }) << 2 << "6 5 1";
        QTest::newRow("like terms accumulate, any order") << Builder([] {
            return sum({leaf(3, 'x', 1), leaf(1, 'x', 2), leaf(2, 'x', 1), constant(-4)});
        }) << 2 << "1 5 -4";
        QTest::newRow("gaps are zero") << Builder([] {
            return sum({leaf(-1, 'x', 4), constant(4)});
        }) << 2 << "-1 0 0 0 4";
        QTest::newRow("term leaf with minTerms 1") << Builder([] { return leaf(7, 'y', 3); }) << 1 << "7 0 0 0";
        QTest::newRow("constants only") << Builder([] { return sum({constant(2), constant(3)}); }) << 2 << "5";
        QTest::newRow("pi is the one variable") << Builder([] {
            return sum({leaf(1, char(SpecialPi), 2), constant(1)});
        }) << 2 << "1 0 1";
        QTest::newRow("coefficients at the guard") << Builder([] {
            return sum({leaf(2147483645, 'x', 1), constant(-2147483645)});
        }) << 2 << "2147483645 -2147483645";
        QTest::newRow("accumulated back inside the guard") << Builder([] {
            return sum({leaf(2147483645, 'x', 1), leaf(-5, 'x', 1), leaf(5, 'x', 1)});
        }) << 2 << "2147483645 0";

        // Refused
        QTest::newRow("term leaf with minTerms 2") << Builder([] { return leaf(7, 'y', 3); }) << 2 << "invalid";
        QTest::newRow("fewer operands than minTerms") << Builder([] {
            return sum({leaf(1, 'x', 1), constant(1)});
        }) << 3 << "invalid";
        QTest::newRow("two variables") << Builder([] { return sum({leaf(1, 'x', 1), leaf(1, 'y', 1)}); }) << 2
                                       << "invalid";
        QTest::newRow("e counts as a variable") << Builder([] {
            return sum({leaf(1, 'x', 1), leaf(1, 'e', 1)});
        }) << 2 << "invalid";
        QTest::newRow("coefficient 3/2") << Builder([] {
            return sum({leaf(MNumber(3, 2, false, false), 'x', 1), constant(1)});
        }) << 2 << "invalid";
        QTest::newRow("fraction 4/2 is not an integer coefficient") << Builder([] {
            return sum({leaf(MNumber(4, 2, false, false), 'x', 1), constant(1)});
        }) << 2 << "invalid";
        QTest::newRow("decimal coefficient") << Builder([] {
            return sum({leaf(MNumber(1.5, false), 'x', 1), constant(1)});
        }) << 2 << "invalid";
        QTest::newRow("imaginary coefficient") << Builder([] {
            return sum({leaf(MNumber(2, true), 'x', 1), constant(1)});
        }) << 2 << "invalid";
        QTest::newRow("operand that is not a term leaf") << Builder([] {
            return leaf(1, 'x', 2).makeDifference(leaf(1, 'x', 1));
        }) << 2 << "invalid";
        QTest::newRow("product node") << Builder([] {
            return MExpression::makeProduct(leaf(2, 'x', 1), leaf(3, 'x', 1));
        }) << 1 << "invalid";
        QTest::newRow("negative power") << Builder([] { return sum({leaf(1, 'x', -1), constant(1)}); }) << 2
                                        << "invalid";
        QTest::newRow("coefficient above the guard") << Builder([] {
            return sum({leaf(2147483646, 'x', 1), constant(1)});
        }) << 2 << "invalid";
        QTest::newRow("coefficient below the guard") << Builder([] {
            return sum({leaf(1, 'x', 1), constant(-2147483646)});
        }) << 2 << "invalid";
        QTest::newRow("like terms accumulate beyond the guard") << Builder([] {
            return sum({leaf(2147483645, 'x', 1), leaf(1, 'x', 1), constant(1)});
        }) << 2 << "invalid";
    }

    void fromExpression()
    {
        QFETCH(Builder, build);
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
        const int coefficients[] = {4, 0, -5, 0, 1};
        for (int k = 0; k < 5; ++k)
            original.setCoefficient(k, coefficients[k]);

        const MExpression e(original, 'x', ascending);
        MIntPolynomial back;
        QVERIFY(back.fromExpression(&e, 2));
        QCOMPARE(describe(back), QStringLiteral("1 0 -5 0 4"));
    }

    // The expression algebra's path: a sum of term leaves, built and then factored.
    void factorsAfterBuilding()
    {
        const MExpression e = sum({leaf(6, 'x', 2), leaf(5, 'x', 1), constant(1)});
        MIntPolynomial p;
        QVERIFY(p.fromExpression(&e, 2));
        CPtrList factors;
        p.factor(factors, 10000, true);
        QStringList found;
        while (!factors.isEmpty()) {
            std::unique_ptr<MIntPolynomial> factor(static_cast<MIntPolynomial*>(factors.takeHead()));
            found << describe(*factor);
        }
        QCOMPARE(found, QStringList{QStringLiteral("2 1")});
        QCOMPARE(describe(p), QStringLiteral("3 1"));
    }
};

VELTO_TEST_CLASS(TstPolynomialExpr)
#include "tst_polynomialexpr.moc"
