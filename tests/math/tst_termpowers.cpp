/*
 * Checks how MTerm handles powers: raising a term, pulling out powers and roots, prime factors,
 * substitution and the power rule. The helpers build normalised terms from a coefficient and
 * exponents of x and y, and powerText turns results into the strings that the rows hold. Qt Test
 * runs a _data function first, then the slot of the same name once per row. Where layout is not
 * the point, results are compared by value at x = 2 or by equivalence.
 */
#include "mexpression.h"
#include "mnumber.h"
#include "mterm.h"
#include "mvariablelist.h"
#include "randomfunctions.h"
#include "testregistry.h"

#include <QTest>

namespace {

// coefficient · x^a · y^b (exponent 0 leaves the letter out).
MTerm term(const MNumber& coefficient, int x = 0, int y = 0)
{
    MTerm t(coefficient);
    if (x != 0)
        t.multiplyBy(MTerm(MVariablePower('x', x)));
    if (y != 0)
        t.multiplyBy(MTerm(MVariablePower('y', y)));
    t.normalize();
    return t;
}

MTerm term(int coefficient, int x = 0, int y = 0)
{
    // Wrapping the int picks the overload above; passing it on bare would call this function again
    // without end.
    return term(MNumber(coefficient), x, y);
}

QString powerText(const MExpression& e)
{
    // Positive integer powers of a letter come out as repeated letters, so x^6 reads xxxxxx in the
    // rows.
    return QString::fromUtf8(e.toLinearText(false).data());
}

QString powerText(const MTerm& t)
{
    return powerText(MExpression(t));
}

// coefficient · x with the expression subscript read from the text, to the exponent.
MTerm subscriptedX(int coefficient, const char* subscript, int exponent = 1)
{
    return MTerm(MNumber(coefficient), MVariablePower('x', exponent, makeExpressionSubscript(subscript)));
}

// n times the term.
MTerm nTimes(const MTerm& t)
{
    MTerm product(MVariablePower('n', 1));
    product.multiplyBy(t);
    return product;
}

} // namespace

// A slot ending in _data supplies the rows for the slot without that ending. Renaming only one of
// the two cuts the rows off, and each QFETCH must match its column in name and type.
class TstTermPowers : public QObject
{
    Q_OBJECT

private slots:
    // The rest column is what remains once the power of base is divided out: 12x^2 is (2x)^2 with
    // 3 left. The scarcest factor sets the power, so x^2y holds xy only once and keeps an x.
    void extractPower_data()
    {
        QTest::addColumn<MTerm>("value");
        QTest::addColumn<MTerm>("base");
        QTest::addColumn<int>("power");
        QTest::addColumn<QString>("rest");
        QTest::newRow("8x^6 by 2x^2") << term(8, 6) << term(2, 2) << 3 << "1";
        QTest::newRow("12x^2 by 2x") << term(12, 2) << term(2, 1) << 2 << "3";
        QTest::newRow("x by 2x") << term(1, 1) << term(2, 1) << 0 << "x";
        QTest::newRow("48 by 2") << term(48) << term(2) << 4 << "3";
        // 0 can be divided by 2 without end, so it needs an answer of its own: power 0, term
        // unchanged.
        QTest::newRow("0 by 2") << term(0) << term(2) << 0 << "0";
        QTest::newRow("x^2y by xy") << term(1, 2, 1) << term(1, 1, 1) << 1 << "x";
        QTest::newRow("3/4x^3 by x keeps the fraction") << term(MNumber(3, 4, false, false), 3) << term(1, 1) << 3
                                                        << "3 / 4";
        QTest::newRow("decimals 0.125 by 0.5") << term(MNumber(0.125)) << term(MNumber(0.5)) << 3 << "1";
    }
    void extractPower()
    {
        QFETCH(MTerm, value);
        QFETCH(MTerm, base);
        QFETCH(int, power);
        QFETCH(QString, rest);
        // extractPower also reduces value in place, so the rest can be read from value only after
        // this call.
        QCOMPARE(value.extractPower(base), power);
        QCOMPARE(powerText(value), rest);
    }

    void power_data()
    {
        QTest::addColumn<MTerm>("value");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("result");
        QTest::newRow("(2x^3)^2") << term(-2, 3) << 2 << "4xxxxxx";
        QTest::newRow("i^2") << term(MNumber(1, true)) << 2 << "-1";
        QTest::newRow("power 0") << term(5, 2) << 0 << "1";
        QTest::newRow("(1/2)^3") << term(MNumber(1, 2, false, false)) << 3 << "1 / 8";
        // The base is -1 and the exponent odd, so the sign must survive. The size of the exponent
        // alone is no ground for an illegal result.
        QTest::newRow("1 to a huge power") << term(-1) << 1000001 << "-1";
    }
    void power()
    {
        QFETCH(MTerm, value);
        QFETCH(int, n);
        QFETCH(QString, result);
        MTerm out;
        QCOMPARE(value.power(&out, n), &out);
        QCOMPARE(powerText(out), result);
    }

    // 0^-1 and results beyond the number range are illegal, never 0 or a wrapped value.
    void powerIllegal_data()
    {
        QTest::addColumn<MTerm>("value");
        QTest::addColumn<int>("n");
        QTest::newRow("0^-1") << term(0) << -1;
        // 2^40 is 1099511627776, beyond a 32-bit int; 1.5^5000 in the next row is about 10^880,
        // beyond the largest double of about 1.8 · 10^308.
        QTest::newRow("2^40") << term(2) << 40;
        QTest::newRow("1.5^5000") << term(MNumber(1.5)) << 5000;
        // The exponent would be 2^20 · 2^12 = 2^32, which wraps to 0 in 32 bits and would make the
        // result look like the plain number 1.
        QTest::newRow("exponent overflow") << term(1, 1 << 20) << (1 << 12);
    }
    void powerIllegal()
    {
        QFETCH(MTerm, value);
        QFETCH(int, n);
        MTerm out;
        value.power(&out, n);
        QCOMPARE(out.coefficient().kind(), int(MNumber::Illegal));
    }

    void splitRoot_data()
    {
        // The root of value is outside times the root of inside. From -12x^3 the square 4x^2
        // leaves as 2 · abs(x), with bars because the square root of x^2 is not x when x is
        // negative; 12x^4 needs none, since x^2 cannot be negative for real x.
        QTest::addColumn<MTerm>("value");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("bars");
        QTest::addColumn<QString>("outside");
        QTest::addColumn<QString>("inside");
        // x left inside: the minus stays with it (real for x <= 0); i comes out only without one.
        QTest::newRow("sqrt -12x^3") << term(-12, 3) << 2 << true << "2 * abs(x)" << "-3x";
        QTest::newRow("sqrt -12x^2") << term(-12, 2) << 2 << true << "2 * i * abs(x)" << "3";
        QTest::newRow("sqrt 12x^4") << term(12, 4) << 2 << true << "2xx" << "3";
        QTest::newRow("sqrt x^3 without bars") << term(1, 3) << 2 << false << "x" << "x";
        // An odd root takes the minus out as it is: (-2x)^3 · 2x = -16x^4. The fourth root of -1
        // is not i, so the next row keeps its minus inside.
        QTest::newRow("cube root -16x^4") << term(-16, 4) << 3 << true << "-2x" << "2x";
        QTest::newRow("fourth root -32") << term(-32) << 4 << true << "2" << "-2";
    }
    void splitRoot()
    {
        QFETCH(MTerm, value);
        QFETCH(int, n);
        QFETCH(bool, bars);
        QFETCH(QString, outside);
        QFETCH(QString, inside);
        MSimplifyOptions options;
        options.absoluteValueBars = 0;
        MExpression out, in;
        // Null stands for the default options, which keep the bars; the local options are passed
        // only to turn them off.
        value.splitRoot(n, &out, &in, bars ? nullptr : &options);
        QCOMPARE(powerText(out), outside);
        QCOMPARE(powerText(in), inside);
    }

    void rootsAndPowerFactors()
    {
        // The complement makes a perfect square: 12x times it is 144x^2.
        MExpression complement;
        term(12, 1).rootComplement(&complement, 2);
        QCOMPARE(powerText(complement), "12x");
        // 8x^5 · 8x is 64x^6, the cube of 4x^2; the complement need not be the smallest factor
        // that works.
        term(8, 5).rootComplement(&complement, 3);
        QCOMPARE(powerText(complement), "8x");
        // 0 has no prime factors: the walk ends.
        term(0).rootComplement(&complement, 2);
        QCOMPARE(powerText(complement), "1");
        term(MNumber(1, 2, false, false), 1).rootComplement(&complement, 2);
        QCOMPARE(complement.kind(), int(KindRoot));

        MTerm root;
        // Only the letters count: 7 is no square, yet x^4y^6 has the root x^2y^3. An exponent the
        // index does not divide, or an index of 0, gives false.
        QVERIFY(term(7, 4, 6).variablesRootOf(2, &root));
        QCOMPARE(powerText(root), "xxyyy");
        QVERIFY(!term(1, 3).variablesRootOf(2, &root));
        QVERIFY(!term(1, 2).variablesRootOf(0, &root));

        QVERIFY(term(12).hasPowerFactor(2));
        QVERIFY(term(3, 2).hasPowerFactor(2));
        QVERIFY(!term(6, 1).hasPowerFactor(2));
    }

    // One exponent has to fit the coefficient and all letters at once: 8x^3 is (2x)^3, but x^2y^4
    // against xy would need both 2 and 4. Plain numbers are refused, although 2^3 is 8.
    void exponentRelativeTo_data()
    {
        QTest::addColumn<MTerm>("value");
        QTest::addColumn<MTerm>("base");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("exponent");
        QTest::newRow("x^6 to x^2") << term(1, 6) << term(1, 2) << true << "3";
        QTest::newRow("x^3 to x^2") << term(1, 3) << term(1, 2) << true << "3 / 2";
        QTest::newRow("8x^3 to 2x") << term(8, 3) << term(2, 1) << true << "3";
        QTest::newRow("8 to 2") << term(8) << term(2) << false << "";
        QTest::newRow("x^2y^4 to xy") << term(1, 2, 4) << term(1, 1, 1) << false << "";
        QTest::newRow("2x to x") << term(2, 1) << term(1, 1) << false << "";
    }
    void exponentRelativeTo()
    {
        QFETCH(MTerm, value);
        QFETCH(MTerm, base);
        QFETCH(bool, found);
        QFETCH(QString, exponent);
        MExpression out;
        QCOMPARE(value.exponentRelativeTo(base, &out), found);
        if (found)
            QCOMPARE(powerText(out), exponent);
    }

    void primeFactorization_data()
    {
        QTest::addColumn<MTerm>("value");
        QTest::addColumn<bool>("exponentForm");
        QTest::addColumn<QString>("result");
        QTest::newRow("12x^2") << term(12, 2) << false << "(2 * 2 * 3) (x * x)";
        QTest::newRow("12x^2 powers") << term(12, 2) << true << "((2 ^ 2) * 3) * xx";
        QTest::newRow("-18") << term(-18) << false << "-1 (2 * 3 * 3)";
        // 2147483647 is 2^31 - 1, a prime and the largest 32-bit int, so the search for divisors
        // must end without finding one or overflowing.
        QTest::newRow("large prime") << term(2147483647) << false << "2147483647";
        QTest::newRow("1") << term(1) << false << "1";
        QTest::newRow("fraction stays") << term(MNumber(1, 2, false, false), 1) << false << "x / 2";
    }
    void primeFactorization()
    {
        QFETCH(MTerm, value);
        QFETCH(bool, exponentForm);
        QFETCH(QString, result);
        MExpression out;
        value.primeFactorization(&out, exponentForm);
        QCOMPARE(powerText(out), result);
    }

    void substitute_data()
    {
        // omitUnit decides whether a coefficient of 1 stays as a factor: x becomes 1 (y + 1) with
        // false, while x^2 becomes (y + 1) ^ 2 with true.
        QTest::addColumn<MTerm>("value");
        QTest::addColumn<char>("letter");
        QTest::addColumn<bool>("omitUnit");
        QTest::addColumn<QString>("result");
        QTest::newRow("3x^2") << term(3, 2) << 'x' << false << "3 ((y + 1) ^ 2)";
        QTest::newRow("x^2 alone") << term(1, 2) << 'x' << true << "(y + 1) ^ 2";
        QTest::newRow("x^-1") << term(1, -1) << 'x' << true << "(y + 1) ^ -1";
        QTest::newRow("x kept with unit factor") << term(1, 1) << 'x' << false << "1 (y + 1)";
        QTest::newRow("letter absent") << term(5, 0, 2) << 'x' << false << "5yy";
        // i is held in the coefficient and not among the letters, yet it can be replaced; the real
        // 2 remains.
        QTest::newRow("i in 2i") << term(MNumber(2, true)) << 'i' << false << "2 (y + 1)";
    }
    void substitute()
    {
        QFETCH(MTerm, value);
        QFETCH(char, letter);
        QFETCH(bool, omitUnit);
        QFETCH(QString, result);
        MExpression out;
        value.substitute(&out, letter, MExpression("y+1"), omitUnit);
        QCOMPARE(powerText(out), result);
    }

    // The letter is substituted inside expression subscripts before the term itself.
    void substituteInSubscripts_data()
    {
        QTest::addColumn<MTerm>("value");
        QTest::addColumn<char>("letter");
        QTest::addColumn<QByteArray>("replacement");
        QTest::addColumn<MExpression>("expected");
        const MTerm xn1 = subscriptedX(3, "n+1");
        QTest::newRow("x_(n+1), n = 2") << xn1 << 'n' << QByteArray("2") << MExpression(subscriptedX(3, "3"));
        QTest::newRow("x_(n+1), n = k") << xn1 << 'n' << QByteArray("k") << MExpression(subscriptedX(3, "k+1"));
        QTest::newRow("x_(n+1), x = 5: the subscripted x stays")
            << xn1 << 'x' << QByteArray("5") << MExpression(xn1);
        // Both places change: the subscript n and the factor n. The expected value is a product
        // node, so the comparison is by equivalence and not by text.
        QTest::newRow("n x_n squared, n = 2")
            << nTimes(subscriptedX(1, "n", 2)) << 'n' << QByteArray("2")
            << MExpression::makeProduct(MExpression(subscriptedX(1, "2", 2)), MExpression(2));
        const char* summation = "n+[sum from [i = 1] to [3] of [i]]";
        QTest::newRow("summation in the subscript, n = 2")
            << subscriptedX(1, summation) << 'n' << QByteArray("2")
            << MExpression(subscriptedX(1, "2+[sum from [i = 1] to [3] of [i]]"));
    }
    void substituteInSubscripts()
    {
        QFETCH(MTerm, value);
        QFETCH(char, letter);
        QFETCH(QByteArray, replacement);
        QFETCH(MExpression, expected);
        const MTerm before(value);
        MExpression out;
        value.substitute(&out, letter, MExpression(replacement.constData()), false);
        QVERIFY2(MExpression::isEquivalent(out, expected), qPrintable(powerText(out) + " / " + powerText(expected)));
        // The source term keeps its own subscripts.
        QVERIFY(MExpression::isEquivalent(MExpression(value), MExpression(before)));

        // Through the expression node, too.
        MExpression leaf(value);
        leaf.substitute(letter, MExpression(replacement.constData()), 0);
        QVERIFY2(MExpression::isEquivalent(leaf, expected), qPrintable(powerText(leaf)));
    }

    // A subscript that products have already simplified is simplified again after a substitution.
    void substitutionIntoASimplifiedSubscript()
    {
        const auto timesYCubed = [](MTerm t) {
            t.multiplyBy(MTerm('y', 3));
            return t;
        };
        MTerm value = subscriptedX(1, "n+n");
        for (int i = 0; i < 3; ++i)
            value.multiplyBy(MTerm('y', 1));
        // Shows that the products have already turned n+n into 2n, so the substitution below has
        // to start from 2n and still reach 6.
        QCOMPARE(powerText(value), powerText(timesYCubed(subscriptedX(1, "2n"))));
        MExpression out;
        value.substitute(&out, 'n', MExpression("3"), false);
        QCOMPARE(powerText(out), powerText(timesYCubed(subscriptedX(1, "6"))));
    }

    void derivativeByPowerRule_data()
    {
        // The mode picks the right derivative or one set mistake. For 3x^4, 0 and 600 give 4 ·
        // 3x^3 = 12x^3, 301 leaves the exponent at 4, 302 sets it to 1, 303 omits the factor 4,
        // and 304 multiplies by 3 as well as lowering the exponent to 3, giving 9x^3.
        QTest::addColumn<MTerm>("value");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("result");
        QTest::newRow("derivative") << term(3, 4) << 0 << "12xxx";
        QTest::newRow("600") << term(3, 4) << 600 << "12xxx";
        QTest::newRow("301 exponent kept") << term(3, 4) << 301 << "12xxxx";
        QTest::newRow("302 exponent 1") << term(3, 4) << 302 << "12x";
        QTest::newRow("303 coefficient kept") << term(3, 4) << 303 << "3xxx";
        QTest::newRow("304 k-1 twice") << term(3, 4) << 304 << "9xxx";
        QTest::newRow("constant") << term(5, 0, 1) << 600 << "0";
        QTest::newRow("x to 1") << term(7, 1) << 600 << "7";
    }
    void derivativeByPowerRule()
    {
        QFETCH(MTerm, value);
        QFETCH(int, mode);
        QFETCH(QString, result);
        value.derivativeByPowerRule('x', mode);
        value.normalize();
        QCOMPARE(powerText(value), result);
    }

    // The wrong-answer modes draw a non-zero integer from -10 to 10.
    void derivativeRandomModes()
    {
        // The fixed seed makes the draws repeatable, so a failure can be reproduced.
        threadSrand(7);
        for (int i = 0; i < 200; ++i) {
            MTerm kept = term(3, 4);
            kept.derivativeByPowerRule('x', 350);
            kept.normalize();
            const int c = kept.coefficient().intValue();
            QVERIFY(c != 0 && c >= -10 && c <= 10);
            QCOMPARE(kept.exponentOfVariable('x'), 4);

            MTerm constant = term(5, 0, 1);
            constant.derivativeByPowerRule('x', 399);
            int value = 0;
            QVERIFY(constant.integerValue(&value));
            QVERIFY(value != 0 && value >= -10 && value <= 10);
        }
    }

    void splitOffExponent()
    {
        // Only a single letter with coefficient 1 can be split: x^5 becomes x, with 5 in out. The
        // x left over has exponent 1 and is refused, as are 2x^3 for its coefficient and x^2y^2
        // for its second letter.
        MTerm t = term(1, 5);
        MExpression out;
        QVERIFY(t.splitOffExponent(&out));
        QCOMPARE(powerText(out), "5");
        QCOMPARE(powerText(t), "x");
        QVERIFY(!t.splitOffExponent(&out));
        MTerm withCoefficient = term(2, 3);
        QVERIFY(!withCoefficient.splitOffExponent(&out));
        MTerm two = term(1, 2, 2);
        QVERIFY(!two.splitOffExponent(&out));
    }

    // Negative powers: checked by value, at x = 2.
    void negativePowers()
    {
        double value = 0;
        MTerm out;
        term(2, 1).power(&out, -1);
        QVERIFY(MExpression(out).approximate(&value, 'x', 2.0));
        QCOMPARE(value, 0.25);
        MExpression outside, inside;
        // 4x^-3 splits into 2 and x^-3; at x = 2 that is 2 · sqrt(1/8), equal to sqrt(4/8).
        term(4, -3).splitRoot(2, &outside, &inside, nullptr);
        QVERIFY(outside.approximate(&value, 'x', 2.0));
        QCOMPARE(value, 2.0);
        QVERIFY(inside.approximate(&value, 'x', 2.0));
        QCOMPARE(value, 0.125);
    }

    void toPowerExpression()
    {
        MExpression out;
        // The exponent goes to each base: (3x^2)^n is 3^n · x^(2n). With n = 2 and x = 2 that is 9
        // · 16 = 144, the value checked below.
        term(3, 2).toPowerExpression(&out, MExpression("n"));
        QCOMPARE(powerText(out), "(3 ^ n) ((x) ^ ((2 * n)))");
        term(MNumber(2, true)).toPowerExpression(&out, MExpression("n"));
        QCOMPARE(powerText(out), "(2 ^ n) ((i) ^ n)");
        double value = 0;
        term(3, 2).toPowerExpression(&out, MExpression(2));
        QVERIFY(out.approximate(&value, 'x', 2.0));
        QCOMPARE(value, 144.0);
    }
};

VELTO_TEST_CLASS(TstTermPowers)
#include "tst_termpowers.moc"
