// Whole simplifications: parsed text in, simplified standardLinear text out.

#include "mexpression.h"
#include "testregistry.h"

#include <QTest>

namespace {

// The temporary returned by toLinearText lives until the end of this statement, so its data
// pointer stays valid while fromUtf8 copies the bytes into the QString.
QString standardLinear(const MExpression& e)
{
    return QString::fromUtf8(e.toLinearText(false).data());
}

// Runs one row from input text to output text. The angle unit is set before simplify because
// trigonometric values are worked out there: sin(150) gives 1 / 2 only in degrees. Callers that
// need the expression itself, such as its kind or unit, must build their own.
QString simplified(const QString& input, int mode, int angleUnit = AngleDegrees)
{
    MExpression e(input.toUtf8().constData());
    e.setDisplayOption(angleUnit);
    e.simplify(mode);
    return standardLinear(e);
}

// Marks rows whose result must be an illegal node. It is never compared with output text;
// standardMode checks the node kind instead.
const QString illegal = QStringLiteral("ILLEGAL");

} // namespace

class TstStandardForm : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs each slot with the one named the same plus _data, and runs the test once per
    // row added there. Renaming one of a pair breaks the link.
    void standardMode_data();
    void standardMode();
    void dividedOutMode_data();
    void dividedOutMode();
    void radians_data();
    void radians();
    void likeFactorsAndOrder();
    void oversizedExpansionsStayUnexpanded_data();
    void oversizedExpansionsStayUnexpanded();
    void limits_data();
    void limits();
    void comparison_data();
    void comparison();
    void hashIgnoresOrder();
    void leastCommonMultiple();
};

void TstStandardForm::standardMode_data()
{
    // Column names and types must match the QFETCH lines in the test slot, as they are looked up
    // at run time.
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    // Sums and products (the standardLinear text writes x² as xx).
    QTest::newRow("like terms") << "3x+2y+5x" << "8x + 2y";
    // Like terms gather at the place of the first one, so the i term stays ahead of the 3.
    QTest::newRow("imaginary terms") << "2i+3+4i" << "6i + 3";
    QTest::newRow("x - x") << "x-x" << "0";
    QTest::newRow("term first, root last") << "3*sqrt(2)*x" << "3x * root(2, 2)";
    QTest::newRow("sum order kept") << "3+x^2+2x" << "3 + xx + 2x";
    QTest::newRow("like factors merged and expanded") << "(x+1)*(x+1)^2" << "xxx + 3xx + 3x + 1";

    // Quotients.
    QTest::newRow("1/sqrt2") << "1/sqrt(2)" << "root(2, 2) / 2";
    // Multiplying above and below by sqrt(3) - 1 leaves 3 - 1 = 2 in the denominator.
    QTest::newRow("conjugate") << "1/(1+sqrt(3))" << "(-1 + root(2, 3)) / 2";
    QTest::newRow("imaginary denominator") << "3/(2i)" << "-3i / 2";
    QTest::newRow("negative denominator") << "x/(-2)" << "-x / 2";
    QTest::newRow("nested quotient") << "(x/2)/3" << "x / 6";
    QTest::newRow("reciprocal of reciprocal") << "1/(1/x)" << "x";
    QTest::newRow("division by zero") << "5/0" << illegal;
    QTest::newRow("common denominator") << "1/x+1/x^2" << "(x + 1) / xx";
    QTest::newRow("fractions") << "1/2+1/3" << "5 / 6";
    QTest::newRow("opposites") << "(x-1)/(1-x)" << "-1";
    // The same input under SIMPLIFY_DIVIDED_OUT is split into x + 2 and a remainder, so this row
    // and that one together pin the difference between the modes.
    QTest::newRow("600 keeps the quotient") << "(x^2+3x+5)/(x+1)" << "(xx + 3x + 5) / (x + 1)";

    // Roots and powers.
    QTest::newRow("sqrt12") << "sqrt(12)" << "2 * root(2, 3)";
    // An even root is never negative for real x, hence abs. The next row needs none, since xx is
    // already non-negative.
    QTest::newRow("sqrt x^2") << "sqrt(x^2)" << "abs(x)";
    QTest::newRow("sqrt x^4") << "sqrt(x^4)" << "xx";
    QTest::newRow("cbrt x^4") << "root(3,x^4)" << "x * root(3, x)";
    QTest::newRow("sqrt2 sqrt8") << "sqrt(2)*sqrt(8)" << "4";
    // The indexes 3 and 2 meet at 6: x^(2/6) times x^(3/6) is x^(5/6).
    QTest::newRow("cbrt x sqrt x") << "root(3,x)*sqrt(x)" << "root(6, xxxxx)";
    QTest::newRow("x^0") << "x^0" << "1";
    QTest::newRow("0^0") << "0^0" << illegal;
    QTest::newRow("power of power") << "(x^2)^3" << "xxxxxx";
    QTest::newRow("negative power of fraction") << "(2/3)^(-2)" << "9 / 4";
    QTest::newRow("fractional exponent") << "x^(2/3)" << "root(3, xx)";
    // The signs must leave the roots before the indexes are merged: sqrt(-2) is i * sqrt(2) and
    // root(3,-2) is -root(3,2). The rest is 2^(3/6 + 2/6) = 2^(5/6), the sixth root of 32.
    QTest::newRow("unequal indexes of negatives") << "sqrt(-2)*root(3,-2)" << "-i * root(6, 32)";
    // Real for x <= 0: the minus stays under the root with the x left there.
    QTest::newRow("sqrt -12x^3") << "sqrt(-12x^3)" << "2 * abs(x) * root(2, -3x)";
    QTest::newRow("sqrt 12x^3") << "sqrt(12x^3)" << "2 * abs(x) * root(2, 3x)";

    // Expansion and evaluation.
    QTest::newRow("distribute") << "3x(x+2)" << "3xx + 6x";
    QTest::newRow("square of sum") << "(a+b)^2" << "aa + 2ab + bb";
    QTest::newRow("cube of sum") << "(x+1)^3" << "xxx + 3xx + 3x + 1";
    QTest::newRow("5!") << "factorial(5)" << "120";
    QTest::newRow("second derivative") << "leibniz(2,x^3,x)" << "6x";
    // One simplification adds up the argument but leaves the factorial of the new 3 unevaluated.
    QTest::newRow("(2+1)! waits a pass") << "factorial(2+1)" << "factorial(3)";
    // 13! is 6227020800, beyond 32 bits, so the factorial is kept rather than given a wrong value.
    QTest::newRow("13! does not fit") << "factorial(13)" << "factorial(13)";
    QTest::newRow("C(5,2)") << "comb(5,2)" << "10";
    QTest::newRow("P(5,2)") << "perm(5,2)" << "20";

    // Logarithms and trigonometry in degrees.
    QTest::newRow("log2 1") << "log(2,1)" << "0";
    QTest::newRow("log0.5 4") << "log(0.5,4)" << "-2";
    QTest::newRow("log5 5") << "log(5,5)" << "1";
    QTest::newRow("log10 1000") << "log(10,1000)" << "3";
    QTest::newRow("sin 150") << "sin(150)" << "1 / 2";
    QTest::newRow("tan 90") << "tan(90)" << illegal;
    QTest::newRow("arctan sqrt3") << "arctan(sqrt(3))" << "60";

    // Results that would be wrong, undefined or rounded.
    QTest::newRow("0^-1") << "0^(-1)" << illegal;
    // An index of 1/2 means the power 1 / (1/2) = 2, so 5 becomes 25.
    QTest::newRow("root of index 1/2") << "root(1/2,5)" << "25";
    // Each root yields an i, and i * i = -1. Multiplying the radicands first would give +sqrt(6).
    QTest::newRow("sqrt-2 sqrt-3") << "sqrt(-2)*sqrt(-3)" << "-1 * root(2, 6)";
    QTest::newRow("|2i|^2 is 4, not (2i)^2") << "abs(2i)^2" << "4";
    // A decimal exponent on a negative base is illegal here, while sqrt of a negative number gives
    // an imaginary result, as in the row above with sqrt(-2).
    QTest::newRow("(-4)^0.5") << "(-4)^0.5" << illegal;
    // One more than the largest signed 32-bit integer, so it catches a result that wraps or is
    // rounded.
    QTest::newRow("2^31 exact") << "2^31" << "2147483648";
    QTest::newRow("2^40 stays a power") << "2^40" << "2 ^ 40";
}

void TstStandardForm::standardMode()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    const QString result = simplified(input, SIMPLIFY_STANDARD);
    if (expected == illegal) {
        MExpression e(input.toUtf8().constData());
        e.simplify(SIMPLIFY_STANDARD);
        // The cast gives both sides the same type, which QCOMPARE requires.
        QCOMPARE(e.kind(), int(KindIllegal));
    } else {
        QCOMPARE(result, expected);
    }
}

void TstStandardForm::dividedOutMode_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // (x + 1)(x + 2) is x^2 + 3x + 2, which leaves a remainder of 3 over the divisor.
    QTest::newRow("polynomial division") << "(x^2+3x+5)/(x+1)" << "x + 2 + (3 / (x + 1))";
    QTest::newRow("term by term") << "(2x+4)/x" << "2 + (4 / x)";
    QTest::newRow("nothing to divide") << "3x+1" << "3x + 1";
}

void TstStandardForm::dividedOutMode()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(simplified(input, SIMPLIFY_DIVIDED_OUT), expected);
}

void TstStandardForm::radians_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("sin pi/6") << "sin(pi/6)" << "1 / 2";
    // Here the sum pi/2 and its sine are both resolved in one simplification, unlike
    // factorial(2+1).
    QTest::newRow("sin(pi/4 + pi/4)") << "sin(pi/4+pi/4)" << "1";
    QTest::newRow("arcsin 1/2") << "arcsin(1/2)" << "PI / 6";
}

void TstStandardForm::radians()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(simplified(input, SIMPLIFY_STANDARD, AngleRadians), expected);

    // The unit survives the rebuilt nodes: simplifying again changes nothing.
    MExpression e(input.toUtf8().constData());
    e.setDisplayOption(AngleRadians);
    e.simplify(SIMPLIFY_STANDARD);
    QCOMPARE(e.angleUnit(), int(AngleRadians));
}

void TstStandardForm::likeFactorsAndOrder()
{
    MExpression cube("(x+1)*(x+1)^2");
    // Called directly, without simplify, so the exponents 1 and 2 add to 3 and the power is not
    // expanded as it is in standard mode.
    QVERIFY(cube.mergeLikeFactors());
    QCOMPARE(standardLinear(cube), QString("(x + 1) ^ 3"));

    // Bases 1 and i: the merge ends.
    MExpression ones("1*1*1^2");
    // The result is not compared; the check is that the call returns at all.
    ones.mergeLikeFactors();
    MExpression units("i*i*i^2");
    units.mergeLikeFactors();
    units.simplify(SIMPLIFY_STANDARD);
    QCOMPARE(standardLinear(units), QString("1"));

    // Mode 600 keeps the terms in their order; ordering by degree is a step of its own.
    MExpression byDegree("3+x^2+2x");
    byDegree.simplify(SIMPLIFY_STANDARD);
    QCOMPARE(standardLinear(byDegree), QString("3 + xx + 2x"));
    QVERIFY(byDegree.orderSumByDegree());
    QCOMPARE(standardLinear(byDegree), QString("xx + 2x + 3"));
}

void TstStandardForm::oversizedExpansionsStayUnexpanded_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("(x+1)^5000") << "(x+1)^5000" << "(x + 1) ^ 5000";
    QTest::newRow("sin(x)^100000") << "sin(x)^100000" << "(sin(x)) ^ 100000";
    // Twenty letters, with i left out because it reads as the imaginary unit. Full expansion would
    // give C(31,12), over 141 million distinct terms, so the power must come back untouched.
    QTest::newRow("(a+...+t)^12") << "(a+b+c+d+e+f+g+h+j+k+l+m+n+o+p+q+r+s+t+u)^12"
                                  << "(a + b + c + d + e + f + g + h + j + k + l + m + n + o + p + q + r + s + t + u) ^ 12";
}

void TstStandardForm::oversizedExpansionsStayUnexpanded()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(simplified(input, SIMPLIFY_STANDARD), expected);
}

void TstStandardForm::limits_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    // The fourth argument picks the side: 1 approaches from above, where abs(x)/x is x/x, and -1
    // from below, where it is -x/x.
    QTest::newRow("from the right") << "lim(x,0,abs(x)/x,1)" << "1";
    QTest::newRow("from the left") << "lim(x,0,abs(x)/x,-1)" << "-1";
    // Near 3 the inside of abs is negative, so the expression is 5 - x + x = 5.
    QTest::newRow("at 3") << "lim(x,3,abs(x-5)+x)" << "5";
    QTest::newRow("substitution") << "lim(x,2,x^2+1)" << "5";
    // Substituting 0 gives 0/0, so the limit is returned unevaluated instead of as illegal.
    QTest::newRow("no value at 0 stays") << "lim(x,0,sin(x)/x)" << "lim(as [ x ] approaches [ 0 ] of [ sin(x) / x ])";
}

void TstStandardForm::limits()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(simplified(input, SIMPLIFY_STANDARD), expected);
}

void TstStandardForm::comparison_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equivalent");
    QTest::newRow("x+2, 2+x") << "x+2" << "2+x" << true;
    QTest::newRow("2^(1/2), 4^(1/4)") << "2^(1/2)" << "4^(1/4)" << true;
    // Both are 10, by the symmetry of combinations. Permutations lack it: P(5,2) is 20 and P(5,3)
    // is 60.
    QTest::newRow("C(5,2), C(5,3)") << "comb(5,2)" << "comb(5,3)" << true;
    QTest::newRow("P(5,2), P(5,3)") << "perm(5,2)" << "perm(5,3)" << false;
    QTest::newRow("expanded square") << "(x+1)^2" << "x^2+2x+1" << true;
}

void TstStandardForm::comparison()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equivalent);
    const MExpression left(a.toUtf8().constData());
    const MExpression right(b.toUtf8().constData());
    // The operands go in as parsed, with no simplify call beforehand, and both orders are tried
    // because equivalence must be symmetric.
    QCOMPARE(MExpression::isEquivalent(left, right), equivalent);
    QCOMPARE(MExpression::isEquivalent(right, left), equivalent);

    // An illegal node matches nothing, not even itself.
    MExpression broken("1/0");
    broken.simplify(SIMPLIFY_STANDARD);
    QVERIFY(!MExpression::isEquivalent(broken, broken));
    QVERIFY(!MExpression::isEquivalent(broken, MExpression::one));
}

void TstStandardForm::hashIgnoresOrder()
{
    // Reordered sums and products must hash alike, also when nested, as in the second check where
    // both the factors and the inner sum are swapped.
    QCOMPARE(MExpression("x+y").hashCode(), MExpression("y+x").hashCode());
    QCOMPARE(MExpression("x*(y+1)").hashCode(), MExpression("(1+y)*x").hashCode());
}

void TstStandardForm::leastCommonMultiple()
{
    // Coefficients and variables each take their own least multiple: 12 for 4 and 6, and x^2 for x
    // and x^2.
    const MExpression lcm = MExpression::leastCommonMultiple(MExpression("4x"), MExpression("6x^2"));
    QCOMPARE(standardLinear(lcm), QString("12xx"));
}

VELTO_TEST_CLASS(TstStandardForm)
#include "tst_standardform.moc"
