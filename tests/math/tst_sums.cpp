/*
 * Parses short formulas into expression trees, runs one rule for sums on each tree, and compares
 * the resulting linear text, node kind or state. The rules change the expression in place, so a
 * test reads its result from the same object it started with. Slots whose name has a partner
 * ending in _data run once per table row, with Qt Test calling the partner first to fill the
 * table. Two helpers flatten a tree to text and count its quotient operands, which lets a test
 * check the shape of a sum without building the expected tree.
 */
#include "mexpression.h"
#include "mterm.h"
#include "expressionbuilders.h"
#include "testregistry.h"

#include <QTest>

namespace {

using testtrees::num;
using testtrees::sum;
using testtrees::var;

QString sumLinear(const MExpression& e)
{
    // The temporary text lives until the end of this statement, and fromUtf8 copies its bytes, so
    // the returned string does not depend on it.
    return QString::fromUtf8(e.toLinearText(false).data());
}

int quotientOperands(const MExpression& e)
{
    int count = 0;
    // Looks at direct operands alone; a quotient deeper in the tree is not counted.
    for (const MExpression* operand : e.operands())
        count += operand->kind() == KindQuotient ? 1 : 0;
    return count;
}

} // namespace

class TstSums : public QObject
{
    Q_OBJECT

private slots:
    void sumPass_data();
    void sumPass();
    void illegalOperandSpreads();
    void addLikeOperandsKeepsOrder();
    void equivalentUpToCoefficients_data();
    void equivalentUpToCoefficients();
    void quotientsAreNoFunctionCandidates();
    void addTwoQuotients();
    void singleQuotientOverCommonDenominator();
    void rebuiltNodesKeepTheAngleUnit();
};

void TstSums::sumPass_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("like terms") << "3x+2y+5x" << "8x + 2y";
    QTest::newRow("imaginary and real apart") << "2i+3+4i" << "6i + 3";
    QTest::newRow("cancel to 0") << "x-x" << "0";
    QTest::newRow("two cancellations") << "x+y-x-y" << "0";
    QTest::newRow("constants cancel") << "3-3+x" << "x";
    // The sum of like terms takes the place of the first: 2x + 5x gives 7x in front, 3 + 1 gives 4
    // behind it.
    QTest::newRow("first place kept") << "2x+3+5x+1" << "7x + 4";
    QTest::newRow("nothing alike") << "x+y" << "x + y";
    QTest::newRow("nested sums") << "x+(y+x)" << "2x + y";
}

void TstSums::sumPass()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    MExpression e(input.toUtf8().constData());
    // Checks that parsing left a sum, so that the text below is the work of the pass.
    QCOMPARE(e.kind(), int(KindSum));
    e.sumPass();
    QCOMPARE(sumLinear(e), expected);
}

void TstSums::illegalOperandSpreads()
{
    // 0^0 is illegal, and one such operand makes the whole sum illegal, whatever the x beside it.
    MExpression e = sum({var('x'), MExpression::makePower(num(0), num(0))});
    e.sumPass();
    QCOMPARE(e.kind(), int(KindIllegal));
}

void TstSums::addLikeOperandsKeepsOrder()
{
    MExpression e("y+2x+3+x+5+z");
    e.addLikeOperands();
    // 2x + x lands where 2x stood and 3 + 5 where 3 stood; y and z keep their places.
    QCOMPARE(sumLinear(e), QString("y + 3x + 8 + z"));
    // Nothing to add: the node stays as it was.
    MExpression unchanged("x+y");
    // Set by hand so that a state changed by the rule would show below.
    unchanged.setState(StateStandard);
    unchanged.addLikeOperands();
    QCOMPARE(unchanged.state(), int(StateStandard));
    QCOMPARE(sumLinear(unchanged), QString("x + y"));
}

void TstSums::equivalentUpToCoefficients_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("expected");

    QTest::newRow("other coefficients") << "3x*sin(x)" << "-5x*sin(x)" << true;
    // The 2 stands inside the argument of sin, where a different coefficient does count as a
    // difference.
    QTest::newRow("other argument") << "3sin(x)" << "3sin(2x)" << false;
    QTest::newRow("other variable") << "2x*sin(x)" << "2y*sin(x)" << false;
}

void TstSums::equivalentUpToCoefficients()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, expected);
    const MExpression first(a.toUtf8().constData());
    const MExpression second(b.toUtf8().constData());
    QCOMPARE(MExpression::equivalentUpToCoefficients(first, second), expected);
    // The operands are the caller's and stay as they were.
    QCOMPARE(sumLinear(first), sumLinear(MExpression(a.toUtf8().constData())));
}

void TstSums::quotientsAreNoFunctionCandidates()
{
    MExpression e("sin(x)/2+sin(x)");
    const QString before = sumLinear(e);
    e.combineLikeFunctionTerms();
    QCOMPARE(sumLinear(e), before);
    // Without a function node the rule does nothing at all.
    MExpression plain("x+x");
    // The like terms x and x stay apart here; adding them is left to other rules.
    plain.combineLikeFunctionTerms();
    QCOMPARE(sumLinear(plain), QString("x + x"));
}

void TstSums::addTwoQuotients()
{
    MExpression single("1/x+y");
    QVERIFY(!single.addTwoQuotients());
    QCOMPARE(sumLinear(single), QString("(1 / x) + y"));

    // Three quotients: one call merges the first two, the third stays.
    MExpression three("1/x+y+1/z+1/w");
    QVERIFY(three.addTwoQuotients());
    // Four operands become three: the merged quotient in first place, then y, then 1 / w.
    QCOMPARE(three.operands().count(), 3);
    QCOMPARE(quotientOperands(three), 2);
    QCOMPARE(sumLinear(*three.operands().at(2)), QString("1 / w"));
    QCOMPARE(sumLinear(*three.operands().at(1)), QString("y"));
}

void TstSums::singleQuotientOverCommonDenominator()
{
    // x + 1/y becomes (x·y + 1)/y.
    MExpression e("x+1/y");
    e.sumPass();
    QCOMPARE(sumLinear(e), QString("(xy + 1) / y"));
}

void TstSums::rebuiltNodesKeepTheAngleUnit()
{
    MExpression e("sin(x)+1/y");
    // Set before the pass, because the result is a new quotient with a new numerator, and both
    // must take over the unit of the sum they replace.
    e.setDisplayOption(AngleRadians);
    e.sumPass();
    QCOMPARE(e.kind(), int(KindQuotient));
    QCOMPARE(e.angleUnit(), int(AngleRadians));
    QCOMPARE(e.operands().at(0)->angleUnit(), int(AngleRadians));
}

VELTO_TEST_CLASS(TstSums)
#include "tst_sums.moc"
