/*
 * Checks the factoring of expressions, from single steps up to the full simplification. Input text
 * is parsed, brought into the shape that the step under test expects (tidied or in standard form),
 * run through the step and compared as linear text. Where the exact form is not the point, the
 * result is compared by value with the input or multiplied back. Most tests of single steps also
 * look at the return value, where 0 goes with an expression that the step did not take.
 */
#include "coblist.h"
#include "mexpression.h"
#include "mnumber.h"
#include "mterm.h"
#include "testregistry.h"

#include <QTest>

namespace {

// Linear text writes small powers of a letter as repeated letters, so x^2 reads "xx" and x^3 reads
// "xxx" in the expected strings.
QString factorLinear(const MExpression& e)
{
    return QString::fromUtf8(e.toLinearText(false).data());
}

// The tidied expression through the factored pass.
MExpression factored(const char* text)
{
    MExpression e(text);
    // The tree is tidied before the pass, as in the other tests that call single steps on parsed
    // text.
    e.tidyTree();
    e.factoredPass();
    return e;
}

// Empties the list in order and deletes each factor once its text is taken, so the caller is left
// with an empty list and nothing to free.
QStringList takeFactors(CObList& list)
{
    QStringList texts;
    while (!list.isEmpty()) {
        // The list hands back an untyped pointer, so the cast holds only for lists filled with
        // MExpression objects, as factorList() does.
        auto* factor = static_cast<MExpression*>(list.CPtrList::takeHead());
        texts << factorLinear(*factor);
        delete factor;
    }
    return texts;
}

// The expression in standard form: powers of letters become terms.
MExpression standard(const char* text)
{
    MExpression e(text);
    e.simplify(SIMPLIFY_STANDARD);
    return e;
}

// An exact fraction, so that fraction(1, 2) enters the cubic test as 1/2 and not as a decimal.
MNumber fraction(int numerator, int denominator)
{
    return MNumber(numerator, denominator, false, false);
}

} // namespace

// The data-driven tests pair a function with its _data twin, which Qt Test finds by name; renaming
// one means renaming the other.
class TstFactor : public QObject
{
    Q_OBJECT

private slots:
    void factoredPass_data();
    void factoredPass();
    void factoredFormIsKept();
    void illegalOperandSpreads();
    void operandsOfOtherKindsAreNotVisited();
    void roots_data();
    void roots();
    void rootWithNonIntegerIndexKeepsRadicand();
    void integerPolynomial_data();
    void integerPolynomial();
    void commonFactor();
    void shapeStepsLeaveOtherShapesAlone();
    void rationalRootsNeedDegreeFour();
    void combineFractions();
    void cubicCoefficients_data();
    void cubicCoefficients();
    void factorList_data();
    void factorList();
    void afterWiring_data();
    void afterWiring();
    void commonFactorOfCoprimeSums();
    void shortestSkipsIllegalCandidates();
};

// The expected strings fix the order of factors and terms as well as the factors themselves, so a
// change in search order shows up here even when the value is still right.
void TstFactor::factoredPass_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected");

    // Factor order is the integer factorizer's: larger constant divisors are tried first.
    QTest::newRow("quadratic") << QByteArray("x^2-5x+6") << "(x - 3) (x - 2)";
    // The content is the common divisor of the coefficients, here 2; in the next row a letter
    // comes out with it, 3x from 6x^2 + 9x.
    QTest::newRow("content") << QByteArray("2x+2") << "2 (x + 1)";
    QTest::newRow("monomial content") << QByteArray("6x^2+9x") << "3x (2x + 3)";
    QTest::newRow("x^2+x") << QByteArray("x^2+x") << "x (x + 1)";
    QTest::newRow("2x^2+4x") << QByteArray("2x^2+4x") << "2x (x + 2)";
    QTest::newRow("difference of squares") << QByteArray("x^2-4") << "(x - 2) (x + 2)";
    QTest::newRow("no real split") << QByteArray("x^2+4") << "xx + 4";
    QTest::newRow("x^4+1 stays") << QByteArray("x^4+1") << "xxxx + 1";
    QTest::newRow("cube, one variable") << QByteArray("2x^3-16") << "2 (x - 2) (xx + 2x + 4)";
    QTest::newRow("ascending stays ascending") << QByteArray("4-x^2") << "(2 - x) (2 + x)";
    // The minus sign stays inside one factor instead of becoming a factor -1: (x - 3)(-x + 2) =
    // -x^2 + 5x - 6.
    QTest::newRow("negative leading") << QByteArray("-x^2+5x-6") << "(x - 3) (-x + 2)";
    QTest::newRow("two-variable squares") << QByteArray("4x^2-9y^2") << "(2x - 3y) (2x + 3y)";
    QTest::newRow("x^2-4y^2") << QByteArray("x^2-4y^2") << "(x - 2y) (x + 2y)";
    QTest::newRow("quadratic form") << QByteArray("x^2+5xy+6y^2") << "(x + 3y) (x + 2y)";
    QTest::newRow("sum of cubes") << QByteArray("27a^3+b^3") << "(3a + b) (9aa - 3ab + bb)";
    QTest::newRow("difference of cubes") << QByteArray("8a^3-b^3") << "(2a - b) (4aa + 2ab + bb)";
    QTest::newRow("common factor, two variables") << QByteArray("2x+4y") << "2 (x + 2y)";
    QTest::newRow("nothing to factor") << QByteArray("x+1") << "x + 1";
    QTest::newRow("collapses to a term") << QByteArray("x+x") << "2x";
    // The roots 1 and -1 of 0.5(x^4 - 1) give two linear factors, and x^2 + 1 is left because it
    // has no real root.
    QTest::newRow("rational roots of decimals") << QByteArray("0.5x^4-0.5") << "0.5 (x - 1) (x + 1) (xx + 1)";
    QTest::newRow("fractions become one") << QByteArray("1/x+1/y") << "(y + x) / xy";
    QTest::newRow("quotient reduced") << QByteArray("(x-1)/((x-1)(x+2))") << "1 / (x + 2)";
    QTest::newRow("abs of a constant") << QByteArray("abs(-3)") << "3";
    QTest::newRow("abs stays") << QByteArray("abs(x-1)") << "abs((x - 1))";
}

void TstFactor::factoredPass()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);
    const MExpression e = factored(input.constData());
    QCOMPARE(factorLinear(e), expected);
    // The state is set even for rows whose text comes out unfactored, such as x^2+4: it records
    // that the pass ran, not that it split something.
    QCOMPARE(e.state(), int(StateFactored));
    // Factoring never changes the value.
    QVERIFY(MExpression::isEquivalent(e, MExpression(input.constData())));
}

// A second pass over a factored expression must neither multiply it out nor reorder its factors.
void TstFactor::factoredFormIsKept()
{
    MExpression e = factored("x^2-5x+6");
    const QString first = factorLinear(e);
    e.factoredPass();
    QCOMPARE(factorLinear(e), first);

    // A large coefficient stops the searches; the common factor still comes out.
    const MExpression large = factored("20000x^2+20000x");
    QCOMPARE(factorLinear(large), QString("20000x (x + 1)"));
}

// 0^0 is illegal, and one illegal operand makes the whole sum or product illegal instead of
// staying hidden inside it.
void TstFactor::illegalOperandSpreads()
{
    QCOMPARE(factored("x+0^0").kind(), int(KindIllegal));
    QCOMPARE(factored("(x+1)*0^0").kind(), int(KindIllegal));
}

// The pass marks a composition as factored without going into its operands. The first operand x+x
// shows this: it is still a sum, whereas a visit would have collapsed it to 2x.
void TstFactor::operandsOfOtherKindsAreNotVisited()
{
    MExpression f("x+x");
    MExpression g("y");
    MExpression composition;
    makeComposition(composition, f, g);
    composition.factoredPass();
    QCOMPARE(composition.state(), int(StateFactored));
    QCOMPARE(composition.operands().at(0)->kind(), int(KindSum));
    QVERIFY(composition.operands().at(0)->state() != StateFactored);
}

void TstFactor::roots_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected");

    // Nested roots multiply their indices, 2 * 2 = 4.
    QTest::newRow("root of a root") << QByteArray("sqrt(sqrt(x))") << "root(4, x)";
    // 12 = 4 * 3, so the square 4 leaves the root as 2 and 3 stays behind.
    QTest::newRow("perfect square leaves") << QByteArray("sqrt(12)") << "2 * root(2, 3)";
    // An odd power under an even root keeps its sign in bars: 2|x|·√(3x) holds for every x where
    // the root is defined, with no assumption on the sign of x.
    QTest::newRow("sqrt 12x^3") << QByteArray("sqrt(12x^3)") << "2 * abs(x) * root(2, 3x)";
}

void TstFactor::roots()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);
    QCOMPARE(factorLinear(factored(input.constData())), expected);
    // This check does not depend on the row: a root with index 0 is illegal whatever its radicand.
    QCOMPARE(factored("root(0,x)").kind(), int(KindIllegal));
}

void TstFactor::rootWithNonIntegerIndexKeepsRadicand()
{
    // The (-x)-th root of 8 is 8^(-1/x), not 8 times a root of 1.
    const MExpression e = factored("root(-x,8)");
    QCOMPARE(e.kind(), int(KindRoot));
    QCOMPARE(factorLinear(e), QString("root(-x, 8)"));
}

// The result says whether the expression was accepted as a polynomial with integer coefficients in
// one variable, not whether it split. So x^2+4 gives 1 and keeps its text, while two variables, an
// absolute value or the coefficient 0.5 give 0.
void TstFactor::integerPolynomial_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("expected");

    QTest::newRow("splits") << QByteArray("x^2-4") << 1 << "(x - 2) (x + 2)";
    QTest::newRow("taken, no split") << QByteArray("x^2+4") << 1 << "xx + 4";
    QTest::newRow("two variables") << QByteArray("x^2-y^2") << 0 << "xx - yy";
    QTest::newRow("absolute value") << QByteArray("abs(x)+1") << 0 << "abs(x) + 1";
    QTest::newRow("fraction coefficient") << QByteArray("0.5x^2-2") << 0 << "0.5xx - 2";
    QTest::newRow("coefficient over the bound") << QByteArray("10007x^2-1") << 1 << "10007xx - 1";
}

void TstFactor::integerPolynomial()
{
    QFETCH(QByteArray, input);
    QFETCH(int, result);
    QFETCH(QString, expected);
    MExpression e = standard(input.constData());
    // The argument is the coefficient bound. 10007 lies above 10000, so that row still returns 1
    // but comes back unsplit.
    QCOMPARE(e.factorIntegerPolynomial(10000), result);
    QCOMPARE(factorLinear(e), expected);
}

// With nothing in common the sum must keep its text, with no factor 1 put in front. In the last
// case 3 divides both 6 and 9 and both terms hold an x, which gives 3x(2x + 3).
void TstFactor::commonFactor()
{
    MExpression one("1+x");
    one.tidyTree();
    one.factorOutCommonFactor();
    QCOMPARE(factorLinear(one), QString("1 + x"));

    MExpression coprime("2x+3y");
    coprime.tidyTree();
    coprime.factorOutCommonFactor();
    QCOMPARE(factorLinear(coprime), QString("2x + 3y"));

    MExpression e("6xx+9x");
    e.tidyTree();
    e.factorOutCommonFactor();
    QCOMPARE(factorLinear(e), QString("3x (2x + 3)"));
}

// Each step handles one shape. It returns 0 for anything else, and where the text is compared too,
// the expression is unchanged.
void TstFactor::shapeStepsLeaveOtherShapesAlone()
{
    MExpression sumOfSquares = standard("4x^2+9y^2");
    QCOMPARE(sumOfSquares.factorBinomialSquares(), 0);
    QCOMPARE(factorLinear(sumOfSquares), QString("4xx + 9yy"));

    // The y^3 spoils the form: a quadratic form needs degree 2 in each term.
    MExpression notAForm = standard("x^2+5xy+6y^3");
    QCOMPARE(notAForm.factorQuadraticForm(), 0);

    MExpression notCubes = standard("a^3+b^2");
    QCOMPARE(notCubes.factorCubicForm(), 0);
    QCOMPARE(factorLinear(notCubes), QString("aaa + bb"));

    // All four terms of a cubic form are present here: (a + b)(a^2 + ab + b^2) = a^3 + 2a^2b +
    // 2ab^2 + b^3.
    MExpression fourTerms = standard("a^3+2a^2*b+2a*b^2+b^3");
    QCOMPARE(fourTerms.factorCubicForm(), 1);
    QCOMPARE(factorLinear(fourTerms), QString("(a + b) (aa + ab + bb)"));

    // Four terms, but in a single letter, so grouping turns it down.
    MExpression oneVariable = standard("x^2+2x+1+x^3");
    QCOMPARE(oneVariable.factorByGrouping(), 0);
}

// The cubic has the rational root 1 and is still refused, which shows that the degree decides. The
// quartic with the same coefficients is split into a product.
void TstFactor::rationalRootsNeedDegreeFour()
{
    MExpression e = standard("0.5x^3-0.5");
    QCOMPARE(e.factorByRationalRoots(3), 0);
    QCOMPARE(factorLinear(e), QString("0.5xxx - 0.5"));

    MExpression quartic = standard("0.5x^4-0.5");
    QCOMPARE(quartic.factorByRationalRoots(4), 1);
    QVERIFY(MExpression::isEquivalent(quartic, MExpression("0.5x^4-0.5")));
    QCOMPARE(quartic.kind(), int(KindProduct));
}

// A sum without fractions returns 0. Three fractions must end up over one denominator after a
// single call, not just the first two.
void TstFactor::combineFractions()
{
    MExpression plain("x+y");
    QCOMPARE(plain.combineFractionsInSum(PassFactored), 0);

    MExpression three("1/x+1/y+1/z");
    three.tidyTree();
    QCOMPARE(three.combineFractionsInSum(PassFactored), 1);
    QCOMPARE(three.kind(), int(KindQuotient));
    QVERIFY(MExpression::isEquivalent(three, MExpression("1/x+1/y+1/z")));
}

// The columns are the coefficients A to D of A·x³ + B·x²y + C·xy² + D·y³. The row with 1/2 has the
// root -2: (x + 2)(x²/2 + 2x + 1) = x³/2 + 3x² + 5x + 2. A leading 0 means there is no cubic, so
// nothing is found.
void TstFactor::cubicCoefficients_data()
{
    QTest::addColumn<MNumber>("a");
    QTest::addColumn<MNumber>("b");
    QTest::addColumn<MNumber>("c");
    QTest::addColumn<MNumber>("d");
    QTest::addColumn<bool>("found");

    QTest::newRow("27x^3 + y^3") << MNumber(27) << MNumber(0) << MNumber(0) << MNumber(1) << true;
    QTest::newRow("8x^3 - y^3") << MNumber(8) << MNumber(0) << MNumber(0) << MNumber(-1) << true;
    QTest::newRow("with content") << MNumber(2) << MNumber(0) << MNumber(0) << MNumber(-16) << true;
    QTest::newRow("no rational root") << MNumber(1) << MNumber(0) << MNumber(0) << MNumber(2) << false;
    QTest::newRow("fractions") << fraction(1, 2) << MNumber(3) << MNumber(5) << MNumber(2) << true;
    QTest::newRow("leading 0") << MNumber(0.0) << MNumber(0.5) << MNumber(1) << MNumber(2) << false;
}

void TstFactor::cubicCoefficients()
{
    QFETCH(MNumber, a);
    QFETCH(MNumber, b);
    QFETCH(MNumber, c);
    QFETCH(MNumber, d);
    QFETCH(bool, found);
    // The five outputs are not compared with fixed numbers, because a constant can move between
    // the two factors. Multiplying back accepts any correct split.
    MNumber p, q, r, s, t;
    QCOMPARE(factorCubicCoefficients(a, b, c, d, &p, &q, &r, &s, &t), found);
    // When no split is found the outputs are not looked at.
    if (!found)
        return;
    // (p·x + q·y)(r·x² + s·xy + t·y²) = A·x³ + B·x²y + C·xy² + D·y³
    MNumber sum;
    QVERIFY(p.multiply(r).equals(a));
    QVERIFY(p.multiply(s).add(q.multiply(r), sum) && sum.equals(b));
    QVERIFY(p.multiply(t).add(q.multiply(s), sum) && sum.equals(c));
    QVERIFY(q.multiply(t).equals(d));
}

// The lists hold the factors of the numerator, with a whole-number power written out as copies. A
// power with a symbolic or huge exponent is a single entry.
void TstFactor::factorList_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("expected");

    QTest::newRow("powers give copies") << QByteArray("(x-2)^2*(x+1)")
                                        << QStringList{"x - 2", "x - 2", "x + 1"};
    QTest::newRow("sum is factored first") << QByteArray("x^2-4") << QStringList{"x - 2", "x + 2"};
    QTest::newRow("numerator only") << QByteArray("(2x+2)/y") << QStringList{"2", "x + 1"};
    // The pass writes the negative power as 1 / (x + 1)², whose numerator is 1.
    QTest::newRow("negative power") << QByteArray("(x+1)^(-2)") << QStringList{"1"};
    QTest::newRow("symbolic power") << QByteArray("(x+1)^y") << QStringList{"(x + 1) ^ y"};
    // A huge exponent is not written out as copies (typed text like e^8888888 ran out of memory).
    QTest::newRow("huge power lists itself") << QByteArray("(x+1)^8888888") << QStringList{"(x + 1) ^ 8888888"};
    QTest::newRow("one factor") << QByteArray("x+1") << QStringList{"x + 1"};
    // An illegal expression yields an empty list, not a list with an illegal entry.
    QTest::newRow("illegal") << QByteArray("0^0") << QStringList{};
}

void TstFactor::factorList()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, expected);
    MExpression e(input.constData());
    e.tidyTree();
    CObList list;
    // The call returns the list it was given, so the address is compared here and the contents
    // below.
    QCOMPARE(e.factorList(&list), &list);
    QCOMPARE(takeFactors(list), expected);
}

// These rows go through simplify() instead of the bare pass. In the last one (x - 1)(x + 1) stands
// over (x + 1)^2, and one x + 1 cancels.
void TstFactor::afterWiring_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("expected");

    // Grouping takes x(y + 2) + 3(y + 2) and pulls out the shared y + 2.
    QTest::newRow("grouping") << QByteArray("xy+2x+3y+6") << "(y + 2) (x + 3)";
    QTest::newRow("grouping, four letters") << QByteArray("ab+ac+bd+cd") << "(b + c) (a + d)";
    // A square is never negative for real x, so the bars can go.
    QTest::newRow("abs of a square") << QByteArray("abs(x^2)") << "xx";
    QTest::newRow("repeated factor") << QByteArray("x^2-2x+1") << "(x - 1) ^ 2";
    QTest::newRow("rational expression") << QByteArray("(x^2-1)/(x^2+2x+1)") << "(x - 1) / (x + 1)";
}

void TstFactor::afterWiring()
{
    QFETCH(QByteArray, input);
    QFETCH(QString, expected);
    MExpression e(input.constData());
    e.simplify(SIMPLIFY_FACTORED);
    QCOMPARE(factorLinear(e), expected);
    // Simplifying the result again must give the same text, or an expression would change with
    // each repeated command.
    const QString once = factorLinear(e);
    e.simplify(SIMPLIFY_FACTORED);
    QCOMPARE(factorLinear(e), once);
}

// Coprime sums give 1, not 0 or an empty expression. In the second pair (x - 1)(x + 1) and (x +
// 1)^2 share x + 1 once, and it is found although the inputs arrive unfactored.
void TstFactor::commonFactorOfCoprimeSums()
{
    const MExpression g = MExpression::greatestCommonFactor(MExpression("x+1"), MExpression("x+2"));
    QCOMPARE(factorLinear(g), QString("1"));
    const MExpression h = MExpression::greatestCommonFactor(MExpression("x^2-1"), MExpression("x^2+2x+1"));
    QCOMPARE(factorLinear(h), QString("x + 1"));
}

// An illegal input must stay illegal, while a legal one must not be replaced by an illegal
// candidate form.
void TstFactor::shortestSkipsIllegalCandidates()
{
    MExpression bad("x+0^0");
    bad.simplify(SIMPLIFY_SHORTEST);
    QCOMPARE(bad.kind(), int(KindIllegal));
    MExpression good("x^2-5x+6");
    good.simplify(SIMPLIFY_SHORTEST);
    QVERIFY(good.isLegal());
}

VELTO_TEST_CLASS(TstFactor)
#include "tst_factor.moc"
