/*
 * Pins down how MExpression trees are rewritten in place, both by simplify in its numbered modes
 * and by single steps such as flattening, merging and dropping operands. A typical test builds a
 * tree, runs one operation on it and compares the describe text of the result, often along with
 * the returned flag or the node's state. Table-driven slots get their rows from the _data slot of
 * the same name. Trees that differ only in structure, such as the leaf abc and the product (* a b
 * c), give different text, so shape is tested and not just value.
 */
#include "mexpression.h"
#include "mnumber.h"
#include "mterm.h"
#include "mvariablelist.h"
#include "expressionbuilders.h"
#include "testregistry.h"

#include <QTest>

#include <functional>

namespace {

using testtrees::var;
using testtrees::num;
using testtrees::node;
using testtrees::sum;
using testtrees::product;

// A term leaf n/d·letter (no letter for 0).
MExpression fractionTerm(int n, int d, char letter, bool mixed = false, bool imaginary = false)
{
    const MNumber c(n, d, mixed, imaginary);
    return letter ? MExpression(MTerm(c, MVariablePower(letter, 1))) : MExpression(MTerm(c));
}

// Prefix form of a tree: "(* 3x (+ y 1))"; term leaves as coefficient and factors.
QString describe(const MExpression& e)
{
    switch (e.kind()) {
    case KindIllegal:
        return "ILLEGAL";
    case KindTerm: {
        const MTerm& t = e.term();
        QString text;
        const MNumber& c = t.coefficient();
        // A coefficient of 1 or -1 is shortened only before variables, so x prints as "x" and -x
        // as "-x", while the constants print in full. An imaginary coefficient is never shortened.
        const bool bare = t.variables().count() > 0 && c.isReal();
        if (bare && c.isInteger(1))
            text = "";
        else if (bare && c.isInteger(-1))
            text = "-";
        else
            text = QString::fromUtf8(c.plainText().data());
        for (int i = 0; i < t.variables().count(); ++i) {
            const MVariablePower f = t.variables().factorAt(i);
            // Pi is one factor with a special code, not a letter, so its name has to be spelled
            // out. Factors follow each other without a sign, in the order the list holds them.
            text += f.code() == SpecialPi ? QString("pi") : QString(QChar(f.code()));
            if (f.exponent() != 1)
                text += "^" + QString::number(f.exponent());
        }
        return text;
    }
    default:
        break;
    }
    QString op;
    switch (e.kind()) {
    case KindSum:
        op = "+";
        break;
    case KindProduct:
        op = "*";
        break;
    case KindQuotient:
        op = "/";
        break;
    case KindPower:
        op = "^";
        break;
    case KindAbsoluteValue:
        op = "abs";
        break;
    default:
        // Kinds without a symbol print as their number, so an expected text such as "(k30 f g h)"
        // depends on the value of KindComposition.
        op = "k" + QString::number(e.kind());
        break;
    }
    QStringList parts{op};
    for (const MExpression* operand : e.operands())
        parts << describe(*operand);
    return "(" + parts.join(' ') + ")";
}

// Every node of the tree passes the test.
bool allNodes(const MExpression& e, const std::function<bool(const MExpression&)>& test)
{
    if (!test(e))
        return false;
    for (const MExpression* operand : e.operands()) {
        if (!allNodes(*operand, test))
            return false;
    }
    return true;
}

} // namespace

class TstSimplify : public QObject
{
    Q_OBJECT

private slots:
    void modes_data();
    void modes();
    void angleUnitReachesEveryNode_data();
    void angleUnitReachesEveryNode();
    void unknownModeChangesNothing();
    void recursionBudget_data();
    void recursionBudget();
    void shortestKeepsStandardOnTie();
    void sizeMeasure_data();
    void sizeMeasure();
    void coefficientFractions_data();
    void coefficientFractions();
    void displayOptions();
    void unitAndZeroOperands_data();
    void unitAndZeroOperands();
    void flattening();
    void mergeTwoQuotientFactors();
    void mergePowersOfSameBase();
    void mergeNestedLeibniz();
    void absoluteValues();
    void knownSignsAndIntegers();
    void resolveAbsoluteValuesAt();
};

void TstSimplify::modes_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("expected");

    // The same tree runs under four modes; of these only 605 leaves the fraction in the
    // coefficient.
    const MExpression threeQuartersX = fractionTerm(3, 4, 'x');
    QTest::newRow("605 keeps a fraction coefficient") << threeQuartersX << 605 << "3/4x";
    QTest::newRow("610 makes it a quotient") << threeQuartersX << 610 << "(/ 3x 4)";
    QTest::newRow("600 makes it a quotient") << threeQuartersX << 600 << "(/ 3x 4)";
    QTest::newRow("606 makes it a quotient") << threeQuartersX << 606 << "(/ 3x 4)";

    // 605: flattened, single operands unwrapped, term leaves normalised; nothing rewritten.
    MExpression unreduced(MTerm(MNumber(6, 4, false, false), MVariablePower('x', 1)));
    // The inner sum is spliced in and 6/4 is reduced to 3/2, but the 0 stays, since this mode
    // doesn't drop zero terms as 610 does.
    QTest::newRow("605 normalises leaves") << sum({unreduced, sum({num(0), var('y')})}) << 605 << "(+ 3/2x 0 y)";
    QTest::newRow("605 leaves x*1") << product({var('x'), num(1)}) << 605 << "(* x 1)";
    // 610: structural tidying drops factors 1, zero terms and denominators 1.
    QTest::newRow("610 drops a factor 1") << product({var('x'), num(1)}) << 610 << "x";
    QTest::newRow("610 drops a zero term") << sum({var('x'), num(0)}) << 610 << "x";
    QTest::newRow("610 x/1") << MExpression::makeQuotient(var('x'), num(1)) << 610 << "x";
    QTest::newRow("610 zero product") << product({var('x'), num(0), var('y')}) << 610 << "0";
    // An undefined part makes the whole result illegal, in this mode too.
    QTest::newRow("610 zero denominator")
        << sum({var('x'), MExpression::makeQuotient(num(1), num(0))}) << 610 << "ILLEGAL";

    // 600: the standard pass.
    QTest::newRow("600 factor 0") << product({var('x'), num(0), var('y')}) << 600 << "0";
    QTest::newRow("600 factor 1") << product({num(1), var('x')}) << 600 << "x";
    // The result is one term leaf: the nested products are joined and the three letters multiplied
    // into a single term, where mere flattening would give (* a b c).
    QTest::newRow("600 nested product")
        << product({var('a'), product({var('b'), var('c')})}) << 600 << "abc";
    QTest::newRow("600 2^3") << MExpression::makePower(num(2), num(3)) << 600 << "8";
    QTest::newRow("600 0^0 spreads up")
        << product({var('x'), MExpression::makePower(num(0), num(0))}) << 600 << "ILLEGAL";
    QTest::newRow("600 greatest integer")
        << node(KindGreatestInteger, {MExpression(MTerm(MNumber(2.7)))}) << 600 << "2";
    QTest::newRow("600 illegal stays") << node(KindIllegal, {}) << 600 << "ILLEGAL";
    // A coefficient that overflowed equals nothing, not even itself: the whole result is illegal.
    const MExpression overflowed(MTerm(MNumber(1, 0, false, false), MVariablePower('x', 1)));
    QTest::newRow("600 overflowed coefficient spreads up") << sum({overflowed, var('y')}) << 600 << "ILLEGAL";
    QTest::newRow("603 factor 1") << product({var('x'), num(1)}) << 603 << "x";
    QTest::newRow("604 factor 1") << product({var('x'), num(1)}) << 604 << "x";
}

void TstSimplify::modes()
{
    QFETCH(MExpression, tree);
    QFETCH(int, mode);
    QFETCH(QString, expected);
    tree.simplify(mode);
    QCOMPARE(describe(tree), expected);
}

void TstSimplify::angleUnitReachesEveryNode_data()
{
    QTest::addColumn<int>("mode");
    // 602 is left out because it's no known mode; unknownModeChangesNothing covers it.
    for (int mode : {600, 601, 603, 604, 605, 606, 610})
        QTest::newRow(qPrintable(QString::number(mode))) << mode;
}

void TstSimplify::angleUnitReachesEveryNode()
{
    QFETCH(int, mode);
    for (const int unit : {int(AngleDegrees), int(AngleRadians)}) {
        const int other = unit == AngleDegrees ? AngleRadians : AngleDegrees;
        // sin(x)·(y + z), the inner nodes set to the other unit.
        MExpression inner = sum({var('y'), var('z')});
        // Without a second argument the option goes to every node below as well. The call on the
        // finished tree passes true and so changes the root alone, which leaves root and inner
        // nodes with different units until simplify runs.
        inner.setDisplayOption(other);
        MExpression sine;
        makeUnaryNode(sine, KindSin, var('x'));
        sine.setDisplayOption(other);
        MExpression tree = product({sine, inner});
        tree.setDisplayOption(unit, true);

        tree.simplify(mode);
        QVERIFY(allNodes(tree, [unit](const MExpression& e) { return e.angleUnit() == unit; }));
    }
}

void TstSimplify::unknownModeChangesNothing()
{
    MExpression tree = product({fractionTerm(3, 4, 'x'), num(1)});
    tree.simplify(602);
    QCOMPARE(describe(tree), QString("(* 3/4x 1)"));
    // Only the shape is left alone; the state still ends as StateChanged.
    QCOMPARE(tree.state(), int(StateChanged));
}

void TstSimplify::recursionBudget_data()
{
    QTest::addColumn<int>("budget");
    QTest::addColumn<bool>("legal");
    // x·(y·z): three levels of the standard pass.
    QTest::newRow("unlimited") << -1 << true;
    QTest::newRow("0") << 0 << false;
    // The pair 2 and 3 marks the exact limit: the outer product, the inner product and its leaves
    // make three levels.
    QTest::newRow("2 is too few") << 2 << false;
    QTest::newRow("3 is enough") << 3 << true;
}

void TstSimplify::recursionBudget()
{
    QFETCH(int, budget);
    QFETCH(bool, legal);
    MSimplifyOptions options;
    options.recursionBudget = budget;
    MExpression tree = product({var('x'), product({var('y'), var('z')})});
    tree.simplify(SIMPLIFY_STANDARD, &options);
    // A budget that runs out makes the root illegal instead of leaving a half-simplified tree.
    QCOMPARE(tree.kind() != KindIllegal, legal);

    // The budget ends with the call: a simplification without options is unlimited again.
    MExpression again = product({var('x'), product({var('y'), var('z')})});
    // This runs after each row, also after those whose budget ran out; a limit carried over from
    // the first call would turn this result illegal.
    again.simplify(SIMPLIFY_STANDARD);
    QCOMPARE(describe(again), QString("xyz"));
}

void TstSimplify::shortestKeepsStandardOnTie()
{
    MExpression tree = product({var('x'), product({var('y'), num(1)})});
    MExpression standard(tree);
    standard.simplify(SIMPLIFY_STANDARD);
    tree.simplify(SIMPLIFY_SHORTEST);
    QCOMPARE(describe(tree), describe(standard));
    // Both modes arrive at the same tree, so only the state can show which result was kept: the
    // standard one.
    QCOMPARE(tree.state(), int(StateStandard));
}

// In these rows an operator node counts 1 plus its operands. A term counts 1 for each letter and 1
// for a coefficient other than 1, and a constant counts 1: 3x + 2 is 1 + 2 + 1 = 4, and (x + 1)(x
// - 1) is 1 + 3 + 3 = 7. An illegal tree gives -1, which can't be mistaken for a size.
void TstSimplify::sizeMeasure_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<int>("size");
    const MExpression threeX(MTerm(MNumber(3), MVariablePower('x', 1)));
    MTerm threeXY(MNumber(3), MVariablePower('x', 1));
    threeXY.multiplyBy(MTerm('y', 1));
    QTest::newRow("5") << num(5) << 1;
    QTest::newRow("x") << var('x') << 1;
    QTest::newRow("3x") << threeX << 2;
    QTest::newRow("3xy") << MExpression(threeXY) << 3;
    QTest::newRow("x + 1") << sum({var('x'), num(1)}) << 3;
    QTest::newRow("3x + 2") << sum({threeX, num(2)}) << 4;
    QTest::newRow("(x + 1)(x - 1)") << product({sum({var('x'), num(1)}), sum({var('x'), num(-1)})}) << 7;
    QTest::newRow("illegal") << node(KindIllegal, {}) << -1;
}

void TstSimplify::sizeMeasure()
{
    QFETCH(MExpression, tree);
    QFETCH(int, size);
    QCOMPARE(tree.sizeMeasure(), size);
}

void TstSimplify::coefficientFractions_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("expected");

    MTerm piRSquared(MNumber(3, 4, false, false), MVariablePower(char(SpecialPi), 1));
    piRSquared.multiplyBy(MTerm('r', 2));
    MTerm xy(MNumber(-7, 3, false, false), MVariablePower('x', 1));
    xy.multiplyBy(MTerm('y', 1));
    QTest::newRow("(3/4)x") << fractionTerm(3, 4, 'x') << true << "(/ 3x 4)";
    QTest::newRow("(3/4)pi r^2") << MExpression(piRSquared) << true << "(/ 3pir^2 4)";
    QTest::newRow("(-7/3)xy") << MExpression(xy) << true << "(/ -7xy 3)";
    // An imaginary fraction leaves 2 and i as separate factors of the numerator, so the expected
    // text has a product there and not one leaf.
    QTest::newRow("(2/3)i") << fractionTerm(2, 3, 0, false, true) << true << "(/ (* 2 i) 3)";
    QTest::newRow("mixed 2 1/3 x") << fractionTerm(7, 3, 'x', true) << true << "(/ 7x 3)";
    QTest::newRow("5x") << MExpression(MTerm(MNumber(5), MVariablePower('x', 1))) << false << "5x";
    QTest::newRow("inside a sum") << sum({var('y'), fractionTerm(1, 2, 'x')}) << true << "(+ y (/ x 2))";
}

void TstSimplify::coefficientFractions()
{
    QFETCH(MExpression, tree);
    QFETCH(bool, changed);
    QFETCH(QString, expected);
    QCOMPARE(tree.coefficientFractionsToQuotients(), changed);
    QCOMPARE(describe(tree), expected);
    // For a fraction inside a sum the root stays a sum, so the state is checked only where the
    // root itself was turned into a quotient.
    if (changed && tree.kind() == KindQuotient)
        QCOMPARE(tree.state(), int(StateChanged));
}

void TstSimplify::displayOptions()
{
    MExpression tree = sum({var('x'), product({num(2), var('y')})});
    auto everywhere = [&](auto getter, int code) {
        return allNodes(tree, [&](const MExpression& e) { return (e.*getter)() == code; });
    };

    // 999 belongs to no option, so the values read next are those a freshly built tree starts
    // with.
    tree.setDisplayOption(999);
    QVERIFY(everywhere(&MExpression::angleUnit, AngleDegrees));
    QVERIFY(everywhere(&MExpression::quotientStyle, QuotientBuiltUp));

    tree.setDisplayOption(AngleRadians);
    QVERIFY(everywhere(&MExpression::angleUnit, AngleRadians));

    // With true the option stops at the root: the operand keeps the built-up style. The angle unit
    // set before survives, because setting one kind of option leaves the other alone.
    tree.setDisplayOption(QuotientDivisionSign, true);
    QCOMPARE(tree.quotientStyle(), int(QuotientDivisionSign));
    QCOMPARE(tree.operands().at(1)->quotientStyle(), int(QuotientBuiltUp));
    QCOMPARE(tree.angleUnit(), int(AngleRadians));

    tree.setDisplayOption(ProductSignNone);
    QVERIFY(everywhere(&MExpression::productSignStyle, ProductSignNone));
    tree.setDisplayOption(NegativeConstantsInParentheses);
    QVERIFY(everywhere(&MExpression::negativeConstantStyle, NegativeConstantsInParentheses));
    tree.setDisplayOption(ImaginaryInParentheses);
    QVERIFY(everywhere(&MExpression::imaginaryStyle, ImaginaryInParentheses));
}

void TstSimplify::unitAndZeroOperands_data()
{
    QTest::addColumn<MExpression>("tree");
    QTest::addColumn<bool>("zeroRule");   // otherwise the unit rule
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QString>("expected");

    QTest::newRow("1*x*1 drops the last 1") << product({num(1), var('x'), num(1)}) << false << true << "(* 1 x)";
    QTest::newRow("x/1") << MExpression::makeQuotient(var('x'), num(1)) << false << true << "x";
    // A 1 can be dropped only from the denominator; in the numerator removing it would change the
    // value.
    QTest::newRow("1/x") << MExpression::makeQuotient(num(1), var('x')) << false << false << "(/ 1 x)";
    // The last remaining factor stays, since removing it would leave a product without operands.
    QTest::newRow("single factor 1") << product({num(1)}) << false << false << "(* 1)";
    QTest::newRow("sum keeps 1") << sum({var('x'), num(1)}) << false << false << "(+ x 1)";

    // One operand goes per call, and it's the last match, so the leading 0 is still there.
    QTest::newRow("0+x+0 drops the last 0") << sum({num(0), var('x'), num(0)}) << true << true << "(+ 0 x)";
    QTest::newRow("single operand 0") << sum({num(0)}) << true << false << "(+ 0)";
    // A zero denominator outweighs the rule for a zero numerator, which would otherwise give 0 as
    // in the next row.
    QTest::newRow("0/0") << MExpression::makeQuotient(num(0), num(0)) << true << true << "ILLEGAL";
    QTest::newRow("0/x") << MExpression::makeQuotient(num(0), var('x')) << true << true << "0";
    QTest::newRow("x*0*y") << product({var('x'), num(0), var('y')}) << true << true << "0";
    // Powers are outside the rule, so 0^2 isn't evaluated here.
    QTest::newRow("power 0^2") << MExpression::makePower(num(0), num(2)) << true << false << "(^ 0 2)";
}

void TstSimplify::unitAndZeroOperands()
{
    QFETCH(MExpression, tree);
    QFETCH(bool, zeroRule);
    QFETCH(bool, changed);
    QFETCH(QString, expected);
    const bool result = zeroRule ? tree.eliminateZeroOperand() : tree.eliminateUnitOperand();
    QCOMPARE(result, changed);
    QCOMPARE(describe(tree), expected);
}

void TstSimplify::flattening()
{
    // One level per call.
    MExpression nested = product({var('a'), product({var('b'), product({var('c'), var('d')})})});
    // The inner product's operands b and (c·d) are lifted into the outer one; c and d sit one
    // level deeper and would need another call.
    nested.flattenSameKind();
    QCOMPARE(describe(nested), QString("(* a b (* c d))"));
    QCOMPARE(nested.state(), int(StateChanged));

    MExpression sums = sum({var('a'), sum({var('b'), var('c')}), var('d')});
    // The lifted operands take the place of the sum they came from, so b and c stay between a and
    // d.
    sums.flattenSameKind();
    QCOMPARE(describe(sums), QString("(+ a b c d)"));

    MExpression composition = node(KindComposition, {var('f'), node(KindComposition, {var('g'), var('h')})});
    composition.flattenSameKind();
    QCOMPARE(describe(composition), QString("(k30 f g h)"));

    // Other kinds and products without nesting are left alone, state included.
    MExpression quotient = MExpression::makeQuotient(MExpression::makeQuotient(var('a'), var('b')), var('c'));
    // The state is set by hand so that a needless change would show: the final check wants
    // StateStandard, where a real flattening sets StateChanged. Regrouping would also be wrong
    // here, since (a/b)/c isn't a/(b/c).
    quotient.setState(StateStandard);
    quotient.flattenSameKind();
    QCOMPARE(describe(quotient), QString("(/ (/ a b) c)"));
    QCOMPARE(quotient.state(), int(StateStandard));

    // ((a + b)) · ((c · d)): no single-operand nodes left.
    MExpression tree = product({sum({sum({var('a'), var('b')})}), product({product({var('c'), var('d')})})});
    // Works through all levels in one call and unwraps nodes with a single operand, but doesn't
    // multiply c and d into one term.
    tree.flattenTree();
    QCOMPARE(describe(tree), QString("(* (+ a b) c d)"));

    MExpression single = product({product({var('x')})});
    single.flattenTree();
    QCOMPARE(describe(single), QString("x"));

    MExpression illegal = node(KindIllegal, {});
    illegal.flattenTree();
    illegal.tidyTree();
    QCOMPARE(describe(illegal), QString("ILLEGAL"));

    MExpression one = product({var('y')});
    one.unwrapSingleOperand();
    QCOMPARE(describe(one), QString("y"));

    MExpression replaced = MExpression::makePower(var('x'), num(2));
    // The node takes over the content of its operand 1, the exponent. It's then a leaf without
    // operands, so the next call, for operand 0, has to leave it unchanged.
    replaced.replaceByOperand(1);
    QCOMPARE(describe(replaced), QString("2"));
    replaced.replaceByOperand(0);
    QCOMPARE(describe(replaced), QString("2"));
}

void TstSimplify::mergeTwoQuotientFactors()
{
    MExpression tree = product({MExpression::makeQuotient(var('a'), var('b')), var('c'),
                                MExpression::makeQuotient(var('d'), var('e'))});
    // The merged quotient takes the place of the first: a/b · c · d/e becomes ad/be followed by c.
    QVERIFY(tree.mergeTwoQuotientFactors());
    QCOMPARE(describe(tree), QString("(* (/ ad be) c)"));
    QCOMPARE(tree.state(), int(StateChanged));

    MExpression two = product({MExpression::makeQuotient(var('a'), var('b')),
                               MExpression::makeQuotient(var('c'), num(1))});
    // Two factors merge into one, so the product itself disappears; the denominator b·1 comes out
    // as b.
    QVERIFY(two.mergeTwoQuotientFactors());
    QCOMPARE(describe(two), QString("(/ ac b)"));

    MExpression single = product({MExpression::makeQuotient(var('a'), var('b')), var('c')});
    QVERIFY(!single.mergeTwoQuotientFactors());
    QCOMPARE(describe(single), QString("(* (/ a b) c)"));
}

void TstSimplify::mergePowersOfSameBase()
{
    // |x|: a base whose odd powers the standard pass leaves as powers (others expand to products).
    const MExpression base = node(KindAbsoluteValue, {var('x')});
    MExpression tree = product({MExpression::makePower(base, num(2)), var('y'), MExpression::makePower(base, num(3)),
                                MExpression::makePower(var('z'), num(2))});
    // The two powers of |x| join in the place of the first with exponent 2 + 3 = 5, which takes
    // the product from four operands to three. y and z^2 have other bases and stay.
    QCOMPARE(tree.mergePowersOfSameBase(), 1);
    QCOMPARE(tree.operands().count(), 3);
    const MExpression* merged = tree.operands().at(0);
    QCOMPARE(merged->kind(), int(KindPower));
    double exponent = 0.0;
    // The exponent is read as a number, so the check doesn't depend on whether it's stored as 5 or
    // as a sum.
    QVERIFY(merged->operands().at(1)->approximate(&exponent, 0, 0.0));
    QCOMPARE(exponent, 5.0);
    QCOMPARE(describe(*tree.operands().at(1)), QString("y"));

    // A bare factor is not a power: the term rules merge those.
    MExpression bare = product({MExpression::makePower(base, num(2)), base});
    QCOMPARE(bare.mergePowersOfSameBase(), 0);
    QCOMPARE(bare.operands().count(), 2);
}

void TstSimplify::mergeNestedLeibniz()
{
    MExpression inner;
    makeLeibnizDerivativeOfOrder(inner, var('f'), var('x'), 2);
    MExpression outer;
    makeLeibnizDerivativeOfOrder(outer, inner, var('x'), 1);
    // The outer order 1 and the inner order 2 add up to 3. Operand 0 holds the order and operand 1
    // the function, which after the merge is f itself and no longer the inner derivative.
    outer.mergeNestedLeibniz();
    QCOMPARE(outer.kind(), int(KindLeibnizDerivative));
    double order = 0.0;
    QVERIFY(outer.operands().at(0)->approximate(&order, 0, 0.0));
    QCOMPARE(order, 3.0);
    QCOMPARE(describe(*outer.operands().at(1)), QString("f"));

    // Another variable of differentiation keeps the nesting.
    MExpression other;
    makeLeibnizDerivativeOfOrder(other, inner, var('y'), 1);
    other.mergeNestedLeibniz();
    QCOMPARE(other.operands().at(1)->kind(), int(KindLeibnizDerivative));
}

void TstSimplify::knownSignsAndIntegers()
{
    // |x²| loses its bars: the operand can't be negative.
    MExpression square;
    MExpression::absoluteValueOf(square, var('x', 2));
    square.simplify(SIMPLIFY_STANDARD);
    QCOMPARE(describe(square), QString("x^2"));

    // |x| keeps them.
    MExpression bare;
    MExpression::absoluteValueOf(bare, var('x'));
    bare.simplify(SIMPLIFY_STANDARD);
    QCOMPARE(bare.kind(), int(KindAbsoluteValue));

    // The greatest integer of an integer-valued operand is the operand.
    MExpression floorOfFactorial;
    MExpression factorialOfN;
    // makeUnaryNode fills its first argument and also returns a value that serves as the operand
    // of the outer call. The factorial counts as integer-valued although n has no known value, so
    // the outer node goes.
    makeUnaryNode(floorOfFactorial, KindGreatestInteger, makeUnaryNode(factorialOfN, KindFactorial, var('n')));
    floorOfFactorial.simplify(SIMPLIFY_STANDARD);
    QCOMPARE(floorOfFactorial.kind(), int(KindFactorial));

    MExpression floorOfX;
    makeUnaryNode(floorOfX, KindGreatestInteger, var('x'));
    floorOfX.simplify(SIMPLIFY_STANDARD);
    QCOMPARE(floorOfX.kind(), int(KindGreatestInteger));
}

void TstSimplify::absoluteValues()
{
    MExpression negative;
    MExpression::absoluteValueOf(negative, num(-3));
    negative.simplify(SIMPLIFY_STANDARD);
    // The result is tested by value, so it doesn't matter in which form the 3 is stored, only that
    // the bars are gone.
    QVERIFY(negative.kind() != KindAbsoluteValue);
    double value = 0.0;
    QVERIFY(negative.approximate(&value, 0, 0.0));
    QCOMPARE(value, 3.0);

    MExpression positive;
    MExpression::absoluteValueOf(positive, num(4));
    positive.simplify(SIMPLIFY_STANDARD);
    QCOMPARE(describe(positive), QString("4"));

    MExpression letter;
    MExpression::absoluteValueOf(letter, var('x'));
    letter.simplify(SIMPLIFY_STANDARD);
    QCOMPARE(describe(letter), QString("(abs x)"));

    MExpression undefined;
    MExpression::absoluteValueOf(undefined, MExpression::makePower(num(0), num(0)));
    undefined.simplify(SIMPLIFY_STANDARD);
    QCOMPARE(describe(undefined), QString("ILLEGAL"));
}

void TstSimplify::resolveAbsoluteValuesAt()
{
    MExpression abs;
    MExpression::absoluteValueOf(abs, var('x'));
    MExpression right = MExpression::makeQuotient(abs, var('x'));
    // The point only decides the sign inside the bars and isn't put into the tree. Just right of
    // 0, x is positive and |x| becomes x; the quotient isn't reduced to 1.
    QVERIFY(right.resolveAbsoluteValuesAt('x', 0.000001));
    QCOMPARE(describe(right), QString("(/ x x)"));

    MExpression left = MExpression::makeQuotient(abs, var('x'));
    // Just left of 0, x is negative, so |x| becomes x times -1, left as a product.
    QVERIFY(left.resolveAbsoluteValuesAt('x', -0.000001));
    QCOMPARE(describe(left), QString("(/ (* x -1) x)"));

    // No value at the point: the bars stay.
    MExpression kept;
    MExpression::absoluteValueOf(kept, var('y'));
    QVERIFY(!kept.resolveAbsoluteValuesAt('x', 1.0));
    QCOMPARE(describe(kept), QString("(abs y)"));
}

VELTO_TEST_CLASS(TstSimplify)
#include "tst_simplify.moc"
