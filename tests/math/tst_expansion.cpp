/*
 * Runs single rewriting steps of MExpression on trees parsed from short texts and checks what they
 * leave behind. Where the exact form matters the linear text is compared; where it is free, the
 * node kind, the operand count and numeric values at sample points are. Many tests take their rows
 * from the method of the same name ending in _data and fetch them by column name, so names and
 * types must agree in both. A step that has to refuse its input is tested against the text taken
 * before the call. The rows also mark limits, such as the largest exponent expanded and the
 * largest factorial computed.
 */
#include "mexpression.h"
#include "mnumber.h"
#include "mterm.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>

namespace {

// The text is copied into an array of its own, so a "before" text stays valid and unchanged while
// the tree it came from is rewritten.
QByteArray expansionLinear(const MExpression& e)
{
    return QByteArray(e.toLinearText(false).data());
}

// Both expressions have the same value at several points of the variable.
bool sameValues(const MExpression& a, const MExpression& b, char variable)
{
    // The points have both signs and include fractions. They avoid 0 and 4, where the quotients
    // used in gatherQuotientFactors have a zero denominator.
    for (const double x : {-2.5, -1.0, 0.5, 1.75, 3.0}) {
        double va = 0.0;
        double vb = 0.0;
        // A failed evaluation of either tree counts as a difference, so a step that turns a tree
        // into something without a value cannot pass.
        if (!a.approximate(&va, variable, x) || !b.approximate(&vb, variable, x))
            return false;
        // The tolerance grows with the value and stays absolute near zero. For (2x+3)^12 at x = 3
        // the value is 9^12, about 2.8e11, so a difference of about 282 is accepted; for a value
        // of 0 the limit is 1e-9.
        if (std::fabs(va - vb) > 1e-9 * (1.0 + std::fabs(va)))
            return false;
    }
    return true;
}

// The unit is kept on the nodes separately, so the root alone proves nothing about nodes that a
// step has built below it. The walk stops at the first node with another unit.
bool allNodesInUnit(const MExpression& e, int unit)
{
    if (e.angleUnit() != unit)
        return false;
    for (const MExpression* operand : e.operands()) {
        if (!allNodesInUnit(*operand, unit))
            return false;
    }
    return true;
}

// (a + b + … ) with the first count letters from a.
QByteArray letterSum(int count)
{
    // A count of 3 gives a+b+c. The text has no parentheses of its own, so a caller that raises
    // the sum to a power has to add them. A count above 26 would run past z.
    QByteArray text;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            text += '+';
        text += char('a' + i);
    }
    return text;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and uses a slot ending in _data
// as the row source of its namesake. Because the class has Q_OBJECT and lives in a .cpp file, the
// generated .moc file has to be included after it.
class TstExpansion : public QObject
{
    Q_OBJECT

private slots:
    void distributeOverSum_data()
    {
        QTest::addColumn<QByteArray>("input");
        // Number of operands the resulting sum must have after one call, which is not the number
        // of terms in the full expansion.
        QTest::addColumn<int>("terms");
        QTest::newRow("3x(x+2)") << QByteArray("3x(x+2)") << 2;
        QTest::newRow("sum first") << QByteArray("(x-1)*x^2") << 2;
        // One sum is opened per call: the result has two operands, each still holding the other
        // sum as a factor, and not the four products of a full expansion.
        QTest::newRow("two sums") << QByteArray("(x+1)(x-3)*2") << 2;
        QTest::newRow("three terms") << QByteArray("x(x^2-x+4)") << 3;
    }
    void distributeOverSum()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, terms);
        const MExpression original(input.constData());
        MExpression e(original);
        // With these arguments the products stay as built. For 3x(x+2) the operands must be two
        // product nodes and not finished term leaves such as 3x^2, which the kind check in the
        // loop relies on.
        e.distributeOverSum(0, false);
        QCOMPARE(e.kind(), int(KindSum));
        QCOMPARE(e.operands().count(), terms);
        for (const MExpression* operand : e.operands())
            QCOMPARE(operand->kind(), int(KindProduct));
        // Kind and count would also accept a lost sign or a dropped factor; comparing values with
        // the untouched copy does not.
        QVERIFY(sameValues(original, e, 'x'));
    }

    // Products of sums expanded in the standard mode: the terms in the order the products are made
    // (each sum's terms times the expanded rest, left to right), like terms merged into the first,
    // terms that cancel dropped where the standard pass drops them.
    void productsOfSumsKeepTermOrder_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        // The factors x-1 and x^2+1 give x^3 + x - x^2 - 1. Multiplied by x and by 1, the x^3, x^2
        // and x terms cancel in pairs, which leaves x^4 and -1. The linear text writes powers as
        // repeated letters.
        QTest::newRow("cancelling to two terms") << QByteArray("(x+1)*(x-1)*(x^2+1)") << QByteArray("xxxx - 1");
        QTest::newRow("one cancellation") << QByteArray("(x-1)*(x+1)*(x+2)") << QByteArray("xxx + 2xx - x - 2");
        QTest::newRow("two variables") << QByteArray("(x+y)*(x-y)*(x+2*y)") << QByteArray("xxx + 2xxy - xyy - 2yyy");
        QTest::newRow("coefficients") << QByteArray("(2*x+3)*(x-4)*(3*x+1)") << QByteArray("6xxx - 13xx - 41x - 12");
        QTest::newRow("cancelled terms leave constant and x last") << QByteArray("(x^2-x+1)*(x+1)*(x-3)") << QByteArray("xxxx - 3xxx - 3 + x");
        // The last two factors give 3x - 2 - 3x^2 + x^3. Times 1 these terms come first, and times
        // x adds 3x^2 - 2x - 3x^3 + x^4. Merging into the first occurrence gives x, -2, nothing
        // for x^2, -2x^3, and then x^4 as the new last term.
        QTest::newRow("constant first") << QByteArray("(1+x)*(1-x+x^2)*(x-2)") << QByteArray("x - 2 - 2xxx + xxxx");
        // Here i times -i is 1, so the first two factors give x^2 + 1, and 2i must survive as a
        // coefficient of x^2 and as a constant.
        QTest::newRow("imaginary coefficients") << QByteArray("(x+i)*(x-i)*(x+2*i)") << QByteArray("xxx + 2ixx + x + 2i");
        QTest::newRow("decimals") << QByteArray("(0.5*x+1.25)*(x-0.3)*(2*x+1)") << QByteArray("xxx + 2.7xx + 0.35x - 0.375");
        // Over a common denominator the factors are (3x+2)/6, (3x-2)/3 and 3x+1, so the product is
        // (9x^2-4)(3x+1)/18. The result must be one quotient with integer coefficients and not a
        // sum of fractions.
        QTest::newRow("fractions") << QByteArray("(1/2*x+1/3)*(x-2/3)*(3*x+1)") << QByteArray("(27xxx + 9xx - 12x - 4) / 18");
        QTest::newRow("three letters") << QByteArray("(a+b+c)*(a-b-c)*(a+1)") << QByteArray("aaa + aa - bba - bb - 2bca - 2bc - cca - cc");
        QTest::newRow("two cancellations") << QByteArray("(x+1)*(x+1)*(x-1)*(x-1)") << QByteArray("xxxx + 1 - 2xx");
        QTest::newRow("subscripts") << QByteArray("(x_1+x_2)*(x_1-x_2)*(x+1)") << QByteArray("x1*x1*x + x1*x1 - x2*x2*x - x2*x2");
        QTest::newRow("two products summed") << QByteArray("(x+1)*(x-1)+(x+2)*(x-2)") << QByteArray("2xx - 5");
        // The last two factors give 3x + x^2 + 2. Times x this starts with 3x^2 and x^3, and -2x^2
        // then merges into the first, so xx stands before xxx in the result.
        QTest::newRow("unit term") << QByteArray("(x-2)*(x+2)*(1+x)") << QByteArray("xx + xxx - 4x - 4");
    }
    void productsOfSumsKeepTermOrder()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        MExpression e(input.constData());
        // The full standard simplification runs here, so the exact text depends on the order of
        // its inner steps as well as on the distribution. A change that keeps the value but moves
        // a term fails.
        e.simplify(SIMPLIFY_STANDARD);
        QCOMPARE(expansionLinear(e), expected);
    }

    void distributeLeavesOtherShapes()
    {
        // A product without a sum, a sum that is not inside a product, and a power of a sum: none
        // is a product with a sum among its factors, so the step must not touch them.
        for (const char* text : {"3x*y", "x+1", "(x+1)^2"}) {
            MExpression e(text);
            const QByteArray before = expansionLinear(e);
            e.distributeOverSum(PassStandard, true);
            QCOMPARE(expansionLinear(e), before);
        }
    }

    void expandPowerOfSum_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("terms");
        QTest::newRow("(x+1)^3") << QByteArray("(x+1)^3") << 4;
        QTest::newRow("(x-2)^2") << QByteArray("(x-2)^2") << 3;
        // Like powers are merged: x^2 times 1 (twice) and x times x form the single term 3x^2. The
        // result is x^4 + 2x^3 + 3x^2 + 2x + 1, five terms instead of the six products of the
        // multinomial formula.
        QTest::newRow("(x^2+x+1)^2") << QByteArray("(x^2+x+1)^2") << 5;
        // The largest exponent expected to expand; expansionRefused has 13 as a row that stays
        // unchanged. Twelve gives 12 + 1 terms.
        QTest::newRow("(2x+3)^12") << QByteArray("(2x+3)^12") << 13;
    }
    void expandPowerOfSum()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, terms);
        const MExpression original(input.constData());
        MExpression e(original);
        e.expandPowerOfSum();
        QCOMPARE(e.kind(), int(KindSum));
        QCOMPARE(e.operands().count(), terms);
        QVERIFY(sameValues(original, e, 'x'));
    }

    void multinomialOrderAndCoefficients()
    {
        // a², 2ab, 2ac, b², 2bc, c²: index sequences in lexicographic order.
        MExpression e("(a+b+c)^2");
        e.expandPowerOfSum();
        QCOMPARE(e.kind(), int(KindSum));
        QCOMPARE(e.operands().count(), 6);
        // Squares appear once and mixed products twice. The sum is 9, which is (1+1+1)^2, a quick
        // check when the base or the exponent is changed.
        const int coefficients[6] = {1, 2, 2, 1, 2, 1};
        for (int i = 0; i < 6; ++i) {
            const MExpression* t = e.operands().at(i);
            double value = 0.0;
            // With a = b = c = 1 each term is its coefficient.
            MExpression atOne(*t);
            // The letters are replaced in a copy because the operand belongs to e and is const
            // here. Afterwards no letter is left, so approximate gets 0 in place of a variable.
            for (const char letter : {'a', 'b', 'c'})
                atOne.substitute(letter, MExpression(1), 0);
            QVERIFY(atOne.approximate(&value, 0, 0.0));
            QCOMPARE(value, double(coefficients[i]));
        }
    }

    void expansionRefused_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("exponent 13") << QByteArray("(x+y)^13");
        QTest::newRow("exponent 1") << QByteArray("(x+y)^1");
        // The number 2 in front of pi must not be taken for an exponent of 2.
        QTest::newRow("exponent pi") << QByteArray("(x+y)^(2pi)");
        QTest::newRow("fraction exponent") << QByteArray("(x+y)^(1/2)");
        QTest::newRow("base not a sum") << QByteArray("(2x)^3");
        // The exponent 12 is accepted for a small base, but twenty terms would give C(31,12) =
        // 141,120,525 terms, so the size of the base has to be taken into account too.
        QTest::newRow("twenty terms to the 12th") << QByteArray("(" + letterSum(20) + ")^12");
        QTest::newRow("(x+1)^5000") << QByteArray("(x+1)^5000");
    }
    void expansionRefused()
    {
        QFETCH(QByteArray, input);
        MExpression e(input.constData());
        const QByteArray before = expansionLinear(e);
        e.expandPowerOfSum();
        QCOMPARE(expansionLinear(e), before);
    }

    void distributionRefusedBeyondSaneSize()
    {
        // Eleven binomial factors would give 2048 terms.
        QByteArray text;
        // Builds (a+1)(b+1) and so on up to (k+1). Each factor doubles the number of terms.
        for (int i = 0; i < 11; ++i)
            text += "(" + QByteArray(1, char('a' + i)) + "+1)";
        MExpression e(text.constData());
        const QByteArray before = expansionLinear(e);
        e.distributeOverSum(PassStandard, true);
        QCOMPARE(e.kind(), int(KindProduct));
        QCOMPARE(expansionLinear(e), before);
    }

    // Both steps build new sum and product nodes around the old ones. If these did not take over
    // the unit set on the original, sin(x) and the nodes above it would disagree about how an
    // angle is read.
    void rebuiltNodesKeepAngleUnit()
    {
        MExpression product("sin(x)(x+1)");
        product.setDisplayOption(AngleRadians);
        product.distributeOverSum(0, false);
        QCOMPARE(product.kind(), int(KindSum));
        QVERIFY(allNodesInUnit(product, AngleRadians));

        MExpression power("(sin(x)+1)^2");
        power.setDisplayOption(AngleRadians);
        power.expandPowerOfSum();
        QCOMPARE(power.kind(), int(KindSum));
        QVERIFY(allNodesInUnit(power, AngleRadians));
    }

    void gatherQuotientFactors()
    {
        const MExpression original("3x*(x+1)/(x-4)");
        MExpression e(original);
        // The return value 1 says that the node is a product the step could handle. The 2x*y case
        // below also returns 1 although its text stays the same, so a caller cannot read 1 as
        // "changed".
        QCOMPARE(e.gatherQuotientFactors(0), 1);
        QCOMPARE(e.kind(), int(KindQuotient));
        QVERIFY(sameValues(original, e, 'x'));

        // Two quotients and a loose factor must end in a single quotient, here 3x^2/(2x^2), whose
        // value is 1.5 at the sample points.
        MExpression twoQuotients("(x/2)*(3/x^2)*x");
        const MExpression copy(twoQuotients);
        QCOMPARE(twoQuotients.gatherQuotientFactors(0), 1);
        QCOMPARE(twoQuotients.kind(), int(KindQuotient));
        QVERIFY(sameValues(copy, twoQuotients, 'x'));

        MExpression noQuotient("2x*y");
        const QByteArray before = expansionLinear(noQuotient);
        QCOMPARE(noQuotient.gatherQuotientFactors(PassStandard), 1);
        QCOMPARE(expansionLinear(noQuotient), before);

        // A quotient on its own is not a product, so the answer is 0 even though there is a
        // denominator.
        MExpression notProduct("x/2");
        QCOMPARE(notProduct.gatherQuotientFactors(PassStandard), 0);
    }

    void stripCoefficients()
    {
        MExpression e("6x^2/(4y)");
        // Both numbers have to go, not just their common factor: reducing 6 and 4 by 2 would leave
        // 3x^2/(2y). The tree is tidied before its text is compared with the freshly parsed x^2/y.
        e.stripCoefficients();
        e.tidyTree();
        MExpression expected("x^2/y");
        QCOMPARE(expansionLinear(e), expansionLinear(expected));
    }

    void countsOfConstants_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");   // empty: left as it is
        QTest::newRow("5!") << QByteArray("factorial(5)") << QByteArray("120");
        QTest::newRow("0!") << QByteArray("factorial(0)") << QByteArray("1");
        // 12! is the last factorial below the 32-bit limit of 2,147,483,647; 13! is 6,227,020,800
        // and must stay unevaluated instead of wrapping round.
        QTest::newRow("12!") << QByteArray("factorial(12)") << QByteArray("479001600");
        QTest::newRow("13! too large") << QByteArray("factorial(13)") << QByteArray();
        QTest::newRow("(-1)!") << QByteArray("factorial(-1)") << QByteArray();
        QTest::newRow("x!") << QByteArray("factorial(x)") << QByteArray();
        QTest::newRow("2.5!") << QByteArray("factorial(2.5)") << QByteArray();
        QTest::newRow("5P2") << QByteArray("perm(5,2)") << QByteArray("20");
        // Choosing more than there are is left as written and not turned into 0; comb(3,4) and
        // comb(0,1) follow the same rule.
        QTest::newRow("5P7") << QByteArray("perm(5,7)") << QByteArray();
        // 20!/5! is about 2.03e16. Both arguments are small, so the overflow shows up in the
        // product and not in the input.
        QTest::newRow("20P15 overflows") << QByteArray("perm(20,15)") << QByteArray();
        QTest::newRow("5C2") << QByteArray("comb(5,2)") << QByteArray("10");
        QTest::newRow("5C0") << QByteArray("comb(5,0)") << QByteArray("1");
        QTest::newRow("5C5") << QByteArray("comb(5,5)") << QByteArray("1");
        QTest::newRow("0C0") << QByteArray("comb(0,0)") << QByteArray("1");
        QTest::newRow("0P0") << QByteArray("perm(0,0)") << QByteArray("1");
        QTest::newRow("0C1") << QByteArray("comb(0,1)") << QByteArray();
        QTest::newRow("3C4") << QByteArray("comb(3,4)") << QByteArray();
        QTest::newRow("nC2") << QByteArray("comb(n,2)") << QByteArray();
    }
    void countsOfConstants()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        MExpression e(input.constData());
        const QByteArray before = expansionLinear(e);
        // C++ does not fix the order of these three calls. That is harmless because a row holds
        // one kind of function, so at most one call may replace it, and a total of 1 also shows
        // that the other two left the result alone.
        const int replaced = e.evaluateFactorial() + e.evaluatePermutations() + e.evaluateCombinations();
        QCOMPARE(replaced, expected.isEmpty() ? 0 : 1);
        QCOMPARE(expansionLinear(e), expected.isEmpty() ? before : expected);
        if (replaced)
            QCOMPARE(e.state(), int(StateStandard));
    }

    void logarithmRules_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");   // empty: left as it is
        QTest::newRow("log5 5") << QByteArray("log(5,5)") << QByteArray("1");
        QTest::newRow("log_x x") << QByteArray("log(x,x)") << QByteArray("1");
        // The base is the first argument: log(2,8) is 3 because 2^3 = 8.
        QTest::newRow("log2 8") << QByteArray("log(2,8)") << QByteArray("3");
        // Just below 3 in floating point: the nearest integer counts, not the truncation.
        QTest::newRow("log10 1000") << QByteArray("log(10,1000)") << QByteArray("3");
        // The argument is a fraction, and 2^-3 = 1/8, so negative results have to be found as
        // well.
        QTest::newRow("log2 1/8") << QByteArray("log(2,1/8)") << QByteArray("-3");
        QTest::newRow("log2 3") << QByteArray("log(2,3)") << QByteArray();
        QTest::newRow("log2 x") << QByteArray("log(2,x)") << QByteArray();
    }
    void logarithmRules()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        MExpression e(input.constData());
        const QByteArray before = expansionLinear(e);
        QCOMPARE(e.logarithmRules(), expected.isEmpty() ? 0 : 1);
        QCOMPARE(expansionLinear(e), expected.isEmpty() ? before : expected);
    }

    void evaluateLogarithm_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");   // "illegal", or empty: left as it is
        QTest::newRow("log2 1") << QByteArray("log(2,1)") << QByteArray("0");
        // The logarithm of 1 is 0 whatever the base, so an unknown base does not prevent the
        // evaluation.
        QTest::newRow("log_x 1") << QByteArray("log(x,1)") << QByteArray("0");
        QTest::newRow("base 1") << QByteArray("log(1,5)") << QByteArray("illegal");
        QTest::newRow("base 0") << QByteArray("log(0,5)") << QByteArray("illegal");
        QTest::newRow("negative base") << QByteArray("log(-2,4)") << QByteArray("illegal");
        QTest::newRow("negative argument") << QByteArray("log(2,-3)") << QByteArray("illegal");
        // Zero has no logarithm in any base, so the node becomes illegal even though the base is a
        // variable.
        QTest::newRow("zero argument") << QByteArray("log(x,0)") << QByteArray("illegal");
        QTest::newRow("log_x y") << QByteArray("log(x,y)") << QByteArray();
    }
    void evaluateLogarithm()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        MExpression e(input.constData());
        const QByteArray before = expansionLinear(e);
        const bool changed = e.evaluateLogarithm();
        if (expected == "illegal") {
            // An illegal logarithm changes the node and still returns false. A caller has to look
            // at the kind as well, since false alone does not mean that the tree is as it was.
            QVERIFY(!changed);
            QCOMPARE(e.kind(), int(KindIllegal));
        } else {
            QCOMPARE(changed, !expected.isEmpty());
            QCOMPARE(expansionLinear(e), expected.isEmpty() ? before : expected);
        }
    }

    void combineLogarithms()
    {
        MExpression product("2log(3,x)");
        QVERIFY(product.combineLogarithms());
        QCOMPARE(product.kind(), int(KindLog));
        // Operand 0 of a logarithm is the base and operand 1 the argument. The factor 2 has moved
        // into the argument as an exponent; equivalence is tested so that the form of x^2 stays
        // free.
        QVERIFY(MExpression::isEquivalent(*product.operands().at(1), MExpression("x^2")));

        MExpression sum("log(2,x)+3log(2,y)");
        QVERIFY(sum.combineLogarithms());
        QCOMPARE(sum.kind(), int(KindSum));   // one operand left for the pass to unwrap
        QCOMPARE(sum.operands().count(), 1);
        QCOMPARE(sum.operands().at(0)->kind(), int(KindLog));
        QVERIFY(MExpression::isEquivalent(*sum.operands().at(0)->operands().at(1), MExpression("x*y^3")));

        // Logarithms merge only with others of the same base: the two of base 10 become one,
        // placed first, and ln(z) stays as the second operand.
        MExpression mixedBases("log(10,x)+log(10,y)+ln(z)");
        QVERIFY(mixedBases.combineLogarithms());
        QCOMPARE(mixedBases.kind(), int(KindSum));
        QCOMPARE(mixedBases.operands().count(), 2);
        QVERIFY(MExpression::isEquivalent(*mixedBases.operands().at(0)->operands().at(1), MExpression("x*y")));

        // One logarithm beside a number has no partner and no factor to take in, so the answer is
        // false.
        MExpression nothingToMerge("log(2,x)+1");
        QVERIFY(!nothingToMerge.combineLogarithms());
        MExpression notLogarithm("x^2");
        QVERIFY(!notLogarithm.combineLogarithms());
    }

    void containsTrigFunction()
    {
        QVERIFY(MExpression("x+2sin(x)^2").containsTrigFunction());
        QVERIFY(MExpression("log(2,cot(x))").containsTrigFunction());
        // Inverse functions do not count as trigonometric here, while functions nested in a power,
        // a product or a logarithm do.
        QVERIFY(!MExpression("arcsin(x)+x").containsTrigFunction());
        QVERIFY(!MExpression("x^2").containsTrigFunction());
    }

    void simplifyTrig_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("expected");   // NaN: illegal; infinity: left as it is
        // NaN and infinity serve as markers in a column of doubles. NaN is unequal even to itself,
        // so the test has to recognise both with isnan and isinf before it compares numbers.
        const double illegal = std::nan("");
        const double unchanged = INFINITY;
        QTest::newRow("sin 150") << QByteArray("sin(150)") << int(AngleDegrees) << 0.5;
        QTest::newRow("cos 180") << QByteArray("cos(180)") << int(AngleDegrees) << -1.0;
        QTest::newRow("tan 45") << QByteArray("tan(45)") << int(AngleDegrees) << 1.0;
        QTest::newRow("sec 60") << QByteArray("sec(60)") << int(AngleDegrees) << 2.0;
        QTest::newRow("cos 210") << QByteArray("cos(210)") << int(AngleDegrees) << -std::sqrt(3.0) / 2;
        QTest::newRow("tan 90") << QByteArray("tan(90)") << int(AngleDegrees) << illegal;
        QTest::newRow("sin 20") << QByteArray("sin(20)") << int(AngleDegrees) << unchanged;
        // In degrees pi is just a number near 3.14 and not a half turn; in the radian rows the
        // roles of pi and 30 are swapped.
        QTest::newRow("sin pi in degrees") << QByteArray("sin(pi)") << int(AngleDegrees) << unchanged;
        QTest::newRow("sin x") << QByteArray("sin(x)") << int(AngleDegrees) << unchanged;
        QTest::newRow("sin pi/6") << QByteArray("sin(pi/6)") << int(AngleRadians) << 0.5;
        QTest::newRow("cos pi/3") << QByteArray("cos(pi/3)") << int(AngleRadians) << 0.5;
        QTest::newRow("sin 30 in radians") << QByteArray("sin(30)") << int(AngleRadians) << unchanged;
        QTest::newRow("sin e in radians") << QByteArray("sin(e)") << int(AngleRadians) << unchanged;
    }
    void simplifyTrig()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, unit);
        QFETCH(double, expected);
        MExpression e(input.constData());
        e.setDisplayOption(unit);
        const QByteArray before = expansionLinear(e);
        e.simplifyTrig();
        if (std::isnan(expected)) {
            QCOMPARE(e.kind(), int(KindIllegal));
        } else if (std::isinf(expected)) {
            QCOMPARE(expansionLinear(e), before);
        } else {
            // Without this check an untouched sin(150) would pass too, because approximate would
            // work out 0.5 by itself.
            QVERIFY(!e.containsTrigFunction());
            double value = 0.0;
            QVERIFY(e.approximate(&value, 0, 0.0));
            QVERIFY2(std::fabs(value - expected) < 1e-12, expansionLinear(e).constData());
            QVERIFY(allNodesInUnit(e, unit));
        }
    }

    void simplifyInverseTrig_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("expected");   // infinity: left as it is
        const double unchanged = INFINITY;
        const double pi = 3.14159265358979323846;
        QTest::newRow("arccos 0") << QByteArray("arccos(0)") << int(AngleDegrees) << 90.0;
        QTest::newRow("arctan sqrt3") << QByteArray("arctan(sqrt(3))") << int(AngleDegrees) << 60.0;
        QTest::newRow("arcsin 1/2") << QByteArray("arcsin(1/2)") << int(AngleDegrees) << 30.0;
        QTest::newRow("arcsin 1/2 radians") << QByteArray("arcsin(1/2)") << int(AngleRadians) << pi / 6;
        QTest::newRow("arccos 0 radians") << QByteArray("arccos(0)") << int(AngleRadians) << pi / 2;
        // No angle has the sine 2, yet the node is left as it is and does not become illegal.
        QTest::newRow("arcsin 2") << QByteArray("arcsin(2)") << int(AngleDegrees) << unchanged;
        QTest::newRow("arcsin x") << QByteArray("arcsin(x)") << int(AngleDegrees) << unchanged;
    }
    void simplifyInverseTrig()
    {
        QFETCH(QByteArray, input);
        QFETCH(int, unit);
        QFETCH(double, expected);
        MExpression e(input.constData());
        e.setDisplayOption(unit);
        const QByteArray before = expansionLinear(e);
        e.simplifyInverseTrig();
        if (std::isinf(expected)) {
            QCOMPARE(expansionLinear(e), before);
            return;
        }
        double value = 0.0;
        QVERIFY(e.approximate(&value, 0, 0.0));
        QVERIFY2(std::fabs(value - expected) < 1e-12, expansionLinear(e).constData());
        QVERIFY(allNodesInUnit(e, unit));
        // A result in degrees must be a plain integer such as 30. This also shows that the
        // function was really replaced, which the numeric comparison alone cannot tell.
        if (unit == AngleDegrees)
            QVERIFY(e.isIntegerConstant());
    }

    void rationalizingFactor_data()
    {
        QTest::addColumn<QByteArray>("denominator");
        QTest::addColumn<QByteArray>("expected");   // a value-equal factor, or empty: none
        // The factor is the conjugate: (1+sqrt(2))(1-sqrt(2)) = 1 - 2 = -1.
        QTest::newRow("1+sqrt2") << QByteArray("1+sqrt(2)") << QByteArray("1-sqrt(2)");
        QTest::newRow("sqrt3") << QByteArray("sqrt(3)") << QByteArray("sqrt(3)");
        // The index comes first. The cube root of 5 times the cube root of 25 is the cube root of
        // 125, which is 5.
        QTest::newRow("cube root") << QByteArray("root(3,5)") << QByteArray("root(3,25)");
        QTest::newRow("2*sqrt(5)") << QByteArray("2sqrt(5)") << QByteArray("sqrt(5)");
        QTest::newRow("2x") << QByteArray("2x") << QByteArray();
        QTest::newRow("x+1") << QByteArray("x+1") << QByteArray();
    }
    void rationalizingFactor()
    {
        QFETCH(QByteArray, denominator);
        QFETCH(QByteArray, expected);
        MExpression out;
        // The leading :: is needed because this slot has the same name as the free function and
        // would hide it.
        const bool found = ::rationalizingFactor(MExpression(denominator.constData()), &out);
        QCOMPARE(found, !expected.isEmpty());
        if (!found)
            return;
        double value = 0.0;
        double expectedValue = 0.0;
        QVERIFY(out.approximate(&value, 0, 0.0));
        QVERIFY(MExpression(expected.constData()).approximate(&expectedValue, 0, 0.0));
        QVERIFY2(std::fabs(value - expectedValue) < 1e-9, expansionLinear(out).constData());
    }

    void rationalizingFactorOfImaginary()
    {
        MExpression out;
        // The factor has the opposite sign of the imaginary number, so the product is positive: 3i
        // times -i is 3, and -3i times i is 3 as well.
        QVERIFY(::rationalizingFactor(MExpression("3i"), &out));
        QCOMPARE(expansionLinear(out), expansionLinear(MExpression("-i")));
        QVERIFY(::rationalizingFactor(MExpression("-3i"), &out));
        QCOMPARE(expansionLinear(out), expansionLinear(MExpression("i")));
    }
};

VELTO_TEST_CLASS(TstExpansion)
#include "tst_expansion.moc"
