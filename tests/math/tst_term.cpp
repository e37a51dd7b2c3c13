/*
 * Checks terms, each a numeric coefficient times a list of variable powers, through their
 * construction, arithmetic, comparison, queries, hashing and archive form. Most tests turn a term
 * into text with describe() and compare that, often together with the state, where 40 means
 * normalised and 45 means that normalize() still has work to do. Inputs that must stay untidy are
 * built by raw(), which writes an archive by hand and loads it back, so the tests depend on
 * loading as well as on the method they name. Slots with a _data partner run once per row of its
 * table.
 */
#include "carchive.h"
#include "mexception.h"
#include "mterm.h"
#include "testhelpers.h"
#include "archivehelpers.h"
#include "testregistry.h"

#include <QTest>

#include <climits>
#include <cmath>
#include <numbers>

namespace {

// Not reduced: fraction(6, 4) stays 6/4 until a term holding it is normalised.
MNumber fraction(int numerator, int denominator, bool imaginary = false)
{
    return MNumber(numerator, denominator, false, imaginary);
}

// Variables written as factors joined by "*": a letter or "PI", then "^" and the exponent when it
// is not 1 ("x^3*y*PI^-2"). Appended as they stand, so the list is not normalised.
MVariableList makeList(const QString& text)
{
    MVariableList list;
    // Splitting an empty string still yields one empty piece, whose first character could not be
    // read below.
    if (text.isEmpty())
        return list;
    for (const QString& piece : text.split('*')) {
        const QStringList parts = piece.split('^');
        // Apart from "PI" just the first character of a piece counts as its code.
        const char code = parts.at(0) == QLatin1String("PI") ? char(SpecialPi) : parts.at(0).at(0).toLatin1();
        list.append(MVariablePower(code, parts.size() > 1 ? parts.at(1).toInt() : 1));
    }
    return list;
}

QByteArray stored(const MTerm& value)
{
    return storedBytes(value);
}

// Works on its own copy of the bytes, so a caller can load the same array again.
MTerm loaded(QByteArray bytes)
{
    return loadedFrom<MTerm>(bytes);
}

// A term exactly as given: coefficient and factors, not normalised (state 45).
MTerm raw(const MNumber& coefficient, const QString& variables = QString())
{
    // The order must be the one in which a term is loaded: coefficient, factor list, state.
    // Writing the state as NeedsNormalizing keeps repeated factors, zero coefficients and powers
    // of i as they were given.
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    coefficient.store(ar);
    makeList(variables).store(ar);
    ar.writeInt32(MTerm::NeedsNormalizing);
    ar.detach();
    return loaded(bytes);
}

// A decimal as stored, not demoted to an integer.
MNumber decimal(double value)
{
    QByteArray bytes;
    CArchive out(&bytes, CArchive::Store);
    // Follows the stored layout of a number: the kind plus 1000, then version 2, a 0 and the
    // value. The whole decimal 2.0 thus stays a decimal until normalize() turns it into 2.
    out.writeInt32(MNumber::Decimal + 1000);
    out.writeInt32(2);
    out.writeInt32(0);
    out.writeDouble(value);
    out.detach();
    MNumber number;
    CArchive in(&bytes, CArchive::Load);
    number.load(in);
    return number;
}

MTerm raw(int coefficient, const QString& variables = QString())
{
    return raw(MNumber(coefficient), variables);
}

// The coefficient's plain text, then the factors as they stand: "-2i", "3/2 x^3*y".
QString describe(const MTerm& term)
{
    QString text = QString::fromUtf8(term.coefficient().plainText().toByteArray());
    QStringList factors;
    // Coefficient and factors stay apart in the text, which makes the two forms of i visible: "3i"
    // is an imaginary coefficient without factors, "3 i" the real coefficient 3 with a factor i. A
    // coefficient of 1 is written out too, as in "1 x^2".
    for (int i = 0; i < term.variables().count(); ++i) {
        const MVariablePower factor = term.variables().factorAt(i);
        QString piece = factor.code() == char(SpecialPi) ? QStringLiteral("PI") : QString(QLatin1Char(factor.code()));
        if (factor.exponent() != 1)
            piece += QStringLiteral("^%1").arg(factor.exponent());
        factors << piece;
    }
    if (!factors.isEmpty())
        text += QLatin1Char(' ') + factors.join(QLatin1Char('*'));
    return text;
}

} // namespace

// Data tables hold whole MTerm values, so each row gets fresh copies and a test may change what it
// fetches.
class TstTerm : public QObject
{
    Q_OBJECT

private slots:
    void constructors_data()
    {
        QTest::addColumn<MTerm>("term");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("state");

        const MVariablePower x2('x', 2);
        QTest::newRow("default") << MTerm() << "0" << 40;
        QTest::newRow("int") << MTerm(-7) << "-7" << 40;
        QTest::newRow("integer number") << MTerm(MNumber(4)) << "4" << 40;
        // An integer is already in normal form, but a fraction may still need reducing, so this
        // term is marked 45 and keeps 6/4.
        QTest::newRow("fraction number") << MTerm(fraction(6, 4)) << "6/4" << 45;
        QTest::newRow("number and factor") << MTerm(MNumber(3), x2) << "3 x^2" << 40;
        // A factor i belongs in the coefficient, so the term is left for normalize() to turn into
        // 3i.
        QTest::newRow("number and i") << MTerm(MNumber(3), MVariablePower('i', 1)) << "3 i" << 45;
        QTest::newRow("number and negative power") << MTerm(MNumber(3), MVariablePower('x', -1)) << "3 x^-1" << 45;
        // Zero times a variable must still be tidied into the constant 0.
        QTest::newRow("zero and factor") << MTerm(MNumber(0), x2) << "0 x^2" << 45;
        // Built from a bare factor the term is marked 45, although the letter constructor below
        // yields 40 for the same kind of term.
        QTest::newRow("factor") << MTerm(x2) << "1 x^2" << 45;
        QTest::newRow("letter") << MTerm('y', 3) << "1 y^3" << 40;
        QTest::newRow("letter e") << MTerm('e', 1) << "1 e" << 40;
        // The letter constructor refuses i, digits and special codes alike and gives the constant
        // 0 instead of a term with an odd factor.
        QTest::newRow("letter i") << MTerm('i', 2) << "0" << 40;
        QTest::newRow("not a letter") << MTerm('3', 1) << "0" << 40;
        QTest::newRow("special code as letter") << MTerm(char(SpecialPi), 1) << "0" << 40;
        QTest::newRow("letter to the 0") << MTerm('x', 0) << "1" << 40;
        // An int as first argument selects the constructor for special codes, with exponent and
        // coefficient after it. A char selects the one for letters.
        QTest::newRow("special") << MTerm(int(SpecialPi), 2, 3) << "3 PI^2" << 40;
        QTest::newRow("special, zero coefficient") << MTerm(int(SpecialTheta), 1, 0) << "0" << 40;
        // PI or theta to the power 0 is 1, so just the coefficient 5 is left.
        QTest::newRow("special to the 0") << MTerm(int(SpecialTheta), 0, 5) << "5" << 40;
        // Each of the two constructors accepts its own codes: a letter passed as an int gives 0,
        // as a special code passed as a char does above.
        QTest::newRow("letter as special") << MTerm(int('x'), 1, 2) << "0" << 40;
        QTest::newRow("code 32") << MTerm(32, 1, 2) << "0" << 40;
    }

    void constructors()
    {
        QFETCH(MTerm, term);
        QTEST(describe(term), "expected");
        QTEST(term.state(), "state");
        QVERIFY(!term.hasCachedSize());
    }

    void zeroCoefficientWithFactorNormalisesToZero()
    {
        MTerm term(MNumber(0), MVariablePower('x', 2));
        // Equality sees 0 x^2 as 0 even before the term is tidied.
        QVERIFY(term.equals(MTerm::zero));
        term.normalize();
        QCOMPARE(describe(term), QStringLiteral("0"));
    }

    void constants()
    {
        QCOMPARE(describe(MTerm::zero), QStringLiteral("0"));
        QCOMPARE(describe(MTerm::one), QStringLiteral("1"));
        QCOMPARE(describe(MTerm::minusOne), QStringLiteral("-1"));
        // The unit is held as an imaginary coefficient with no factor, hence "i" and not "1 i".
        QCOMPARE(describe(MTerm::imaginaryUnit), QStringLiteral("i"));
        QCOMPARE(describe(MTerm::constantE), QStringLiteral("1 e"));
        for (const MTerm* constant : {&MTerm::zero, &MTerm::one, &MTerm::minusOne, &MTerm::imaginaryUnit, &MTerm::constantE})
            QCOMPARE(constant->state(), 40);
        QVERIFY(MTerm::imaginaryUnit.isImaginary());
        // The first flag allows PI in a constant and the second allows e.
        QVERIFY(MTerm::constantE.isConstant(false, true));
        QVERIFY(!MTerm::constantE.isConstant(false, false));
        // The imaginary coefficient i and the real 1 with a factor i are the same value to
        // equals().
        QVERIFY(MTerm::imaginaryUnit.equals(raw(1, "i")));
    }

    void normalize_data()
    {
        QTest::addColumn<MTerm>("term");
        QTest::addColumn<QString>("expected");

        // i^3 is -i, so the factor disappears into the coefficient and 2 becomes -2i.
        QTest::newRow("2 i^3") << raw(2, "i^3") << "-2i";
        QTest::newRow("5 i^4") << raw(5, "i^4") << "5";
        // Negative powers of i are not folded; the factor stays in the list even in normal form.
        QTest::newRow("i^-1 stays") << raw(1, "i^-1") << "1 i^-1";
        QTest::newRow("3 i") << raw(3, "i") << "3i";
        QTest::newRow("3i i") << raw(MNumber(3, true), "i") << "-3";
        // The exponents of i add up to 5 and i^5 is i, leaving x as the one factor.
        QTest::newRow("i^2 i^3 merge first") << raw(1, "i^2*x*i^3") << "i x";
        QTest::newRow("0 x^2") << raw(0, "x^2") << "0";
        QTest::newRow("0.0 x") << raw(decimal(0.0), "x") << "0";
        // Like variables merge at the place of the first: x and x^2 give x^3, still ahead of y.
        QTest::newRow("x y x^2") << raw(1, "x*y*x^2") << "1 x^3*y";
        // Exponents 1 and -1 add up to 0, and a factor to the power 0 is dropped.
        QTest::newRow("x x^-1") << raw(4, "x*x^-1") << "4";
        // 6/-4 is reduced by 2 and the sign moves to the numerator, giving -3/2.
        QTest::newRow("fraction reduced") << raw(fraction(6, -4), "x") << "-3/2 x";
        QTest::newRow("whole decimal demoted") << raw(decimal(2.0), "y") << "2 y";
        // Zero loses its imaginary mark, so there is one normal form of 0.
        QTest::newRow("imaginary zero") << MTerm(MNumber(0, true)) << "0";
    }

    void normalize()
    {
        QFETCH(MTerm, term);
        term.normalize();
        QTEST(describe(term), "expected");
        QCOMPARE(term.state(), 40);
        // Normal form is stable.
        const QString once = describe(term);
        // Puts the state back to 45, so that the second call does not meet a term already marked
        // as done.
        term.markNormalized(false);
        term.normalize();
        QCOMPARE(describe(term), once);
    }

    void normalizeOverflowGivesIllegal()
    {
        // −INT_MIN does not fit: the coefficient becomes illegal instead of wrapping.
        MTerm term = raw(INT_MIN, "i^2");
        term.normalize();
        QCOMPARE(term.coefficient().kind(), int(MNumber::Illegal));
        // The factor i^2 is gone although the coefficient could not take its sign.
        QCOMPARE(term.variables().count(), 0);
    }

    void multiply_data()
    {
        QTest::addColumn<MTerm>("a");
        QTest::addColumn<MTerm>("b");
        QTest::addColumn<QString>("expected");

        QTest::newRow("x^3 y") << MTerm::product(MTerm('x', 1), MTerm('y', 1)) << MTerm('x', 2) << "1 x^3*y";
        QTest::newRow("by zero") << MTerm(MNumber(3), MVariablePower('x', 1)) << MTerm() << "0";
        QTest::newRow("zero by") << MTerm() << MTerm('x', 1) << "0";
        QTest::newRow("i by i") << MTerm(MNumber(2, true)) << MTerm(MNumber(3, true)) << "-6";
        // x and x^-1 cancel and i^3 is -i, so 2x times i^3 x^-1 is -2i.
        QTest::newRow("factor i folded") << MTerm(MNumber(2), MVariablePower('x', 1)) << raw(1, "i^3*x^-1") << "-2i";
        QTest::newRow("fractions") << MTerm(fraction(2, 3)) << MTerm(fraction(3, 4)) << "1/2";
        // 65536 times 65536 is 2^32, more than an int holds; the coefficient turns illegal and its
        // text is the error.
        QTest::newRow("overflow") << MTerm(65536) << MTerm(65536) << "ERROR 011.4";
    }

    void multiply()
    {
        QFETCH(MTerm, a);
        QFETCH(MTerm, b);
        QFETCH(QString, expected);
        // Computed before multiplyBy() changes a, so that both ways start from the same operands.
        const MTerm product = MTerm::product(a, b);
        a.multiplyBy(b);
        QCOMPARE(describe(a), expected);
        QCOMPARE(a.state(), 40);
        QCOMPARE(describe(product), expected);
    }

    void multiplyBySelf()
    {
        MTerm term(MNumber(3), MVariablePower('x', 2));
        // The argument is the object being changed, so its factors must not be lost or doubled
        // halfway: 3x^2 times itself is 9x^4.
        term.multiplyBy(term);
        QCOMPARE(describe(term), QStringLiteral("9 x^4"));
    }

    void equality_data()
    {
        QTest::addColumn<MTerm>("a");
        QTest::addColumn<MTerm>("b");
        QTest::addColumn<bool>("equal");
        QTest::addColumn<bool>("like");

        // The same product with its letters multiplied in either order; neither equality nor
        // likeness may depend on that order.
        const MTerm twoXY = MTerm::product(MTerm(2), MTerm::product(MTerm('x', 1), MTerm('y', 1)));
        const MTerm twoYX = MTerm::product(MTerm(2), MTerm::product(MTerm('y', 1), MTerm('x', 1)));
        QTest::newRow("2xy 2yx") << twoXY << twoYX << true << true;
        QTest::newRow("2x 2.0x") << MTerm(MNumber(2), MVariablePower('x', 1)) << raw(decimal(2.0), "x") << true << true;
        // A real and an imaginary coefficient are not like terms, since 2x + 2ix cannot become one
        // coefficient.
        QTest::newRow("2x 2ix") << MTerm(MNumber(2), MVariablePower('x', 1)) << MTerm(MNumber(2, true), MVariablePower('x', 1))
                                << false << false;
        // Repeated factors count by their summed exponent, although the left term is not
        // normalised.
        QTest::newRow("x x, x^2") << raw(1, "x*x") << MTerm('x', 2) << true << true;
        QTest::newRow("0.5x, 1/2x") << raw(MNumber(0.5), "x") << raw(fraction(1, 2), "x") << true << true;
        // Like terms need the same variables but not the same coefficient.
        QTest::newRow("3x -5x") << MTerm('x', 1) << raw(-5, "x") << false << true;
        QTest::newRow("x x^2") << MTerm('x', 1) << MTerm('x', 2) << false << false;
        QTest::newRow("2i, 2 i") << MTerm(MNumber(2, true)) << raw(2, "i") << true << true;
        // A zero coefficient makes the factor x irrelevant.
        QTest::newRow("0, 0x") << MTerm() << raw(0, "x") << true << true;
        QTest::newRow("3, 3x") << MTerm(3) << MTerm(MNumber(3), MVariablePower('x', 1)) << false << false;
    }

    void equality()
    {
        QFETCH(MTerm, a);
        QFETCH(MTerm, b);
        QFETCH(bool, equal);
        QFETCH(bool, like);
        QCOMPARE(a.equals(b), equal);
        // Both directions are checked, because one side may be normalised and the other not.
        QCOMPARE(b.equals(a), equal);
        QCOMPARE(a.notEquals(b), !equal);
        QCOMPARE(a.isLikeTerm(b), like);
    }

    void addLikeTerm_data()
    {
        QTest::addColumn<MTerm>("a");
        QTest::addColumn<MTerm>("b");
        QTest::addColumn<bool>("added");
        QTest::addColumn<QString>("expected");

        // A refused addition returns false and leaves the left term as it was.
        QTest::newRow("3 + 2i refused") << MTerm(3) << MTerm(MNumber(2, true)) << false << "3";
        QTest::newRow("3x - 3x") << raw(3, "x") << raw(-3, "x") << true << "0";
        // 1/2 + 1/3 is 3/6 + 2/6, so the coefficient is 5/6.
        QTest::newRow("halves and thirds") << raw(fraction(1, 2), "x") << raw(fraction(1, 3), "x") << true << "5/6 x";
        // i^2 counts as -1 before likeness is judged, so it can be added to 1 and gives 0.
        QTest::newRow("i^2 + 1") << raw(1, "i^2") << MTerm(1) << true << "0";
        QTest::newRow("2i + 3 i") << MTerm(MNumber(2, true)) << raw(3, "i") << true << "5i";
        // Zero takes on the other term even when that one is imaginary.
        QTest::newRow("0 + 2i") << MTerm() << MTerm(MNumber(2, true)) << true << "2i";
    }

    void addLikeTerm()
    {
        QFETCH(MTerm, a);
        QFETCH(MTerm, b);
        QTEST(a.addLikeTerm(b), "added");
        QTEST(describe(a), "expected");
        QCOMPARE(a.state(), 40);
    }

    void commonFactor_data()
    {
        QTest::addColumn<MTerm>("a");
        QTest::addColumn<MTerm>("b");
        QTest::addColumn<QString>("expected");

        // The number is the greatest common divisor of 6 and 4, each letter has its smaller
        // exponent: x^1 from x^2 and x, y^1 from y and y^3.
        QTest::newRow("6x^2y 4xy^3") << raw(6, "x^2*y") << raw(4, "x*y^3") << "2 x*y";
        // The common factor is positive even when both terms are negative.
        QTest::newRow("-6x -4x") << raw(-6, "x") << raw(-4, "x") << "2 x";
        QTest::newRow("5 7") << MTerm(5) << MTerm(7) << "1";
        QTest::newRow("6x 3x^2") << raw(6, "x") << raw(3, "x^2") << "3 x";
        QTest::newRow("-4x 6") << raw(-4, "x") << MTerm(6) << "2";
        // i is common to both coefficients, so it goes into the factor: 4ix is 2i times 2x, and 6i
        // is 2i times 3.
        QTest::newRow("4ix 6i") << raw(MNumber(4, true), "x") << MTerm(MNumber(6, true)) << "2i";
        // With 0 on one side the factor is 1, not the other term.
        QTest::newRow("0 5x") << MTerm() << raw(5, "x") << "1";
    }

    void commonFactor()
    {
        QFETCH(MTerm, a);
        QFETCH(MTerm, b);
        QFETCH(QString, expected);
        QCOMPARE(describe(MTerm(a, b)), expected);
        // The order of the two terms must not matter to the factor.
        QCOMPARE(describe(MTerm(b, a)), expected);
        QCOMPARE(MTerm(a, b).state(), 40);
    }

    void commonFactorOverflow()
    {
        // The factor −INT_MIN is not an int: illegal rather than a wrapped negative number.
        const MTerm factor(MTerm(INT_MIN), MTerm(INT_MIN));
        QCOMPARE(factor.coefficient().kind(), int(MNumber::Illegal));
    }

    void cancelCommon()
    {
        MTerm numerator = raw(6, "x^2*y");
        MTerm denominator = raw(4, "x*y^3");
        // Changes both terms, dividing each by 2xy: 6x^2y becomes 3x and 4xy^3 becomes 2y^2, so
        // their quotient keeps its value.
        numerator.cancelCommon(denominator);
        QCOMPARE(describe(numerator), QStringLiteral("3 x"));
        QCOMPARE(describe(denominator), QStringLiteral("2 y^2"));
        QCOMPARE(numerator.state(), 40);
        QCOMPARE(denominator.state(), 40);

        MTerm a(MNumber(-6));
        MTerm b(MNumber(-9));
        // Besides the divisor 3 the common minus sign goes too, which leaves 2 and 3 rather than
        // -2 and -3.
        a.cancelCommon(b);
        QCOMPARE(describe(a), QStringLiteral("2"));
        QCOMPARE(describe(b), QStringLiteral("3"));
    }

    void division_data()
    {
        QTest::addColumn<MTerm>("dividend");
        QTest::addColumn<MTerm>("divisor");
        QTest::addColumn<bool>("divisible");
        QTest::addColumn<QString>("quotient");
        QTest::addColumn<bool>("variablesCancel");
        QTest::addColumn<QString>("looseQuotient");

        // Two kinds of division share this table. The first asks for an exact quotient, the second
        // just for variables that cancel and a divisor other than zero.
        QTest::newRow("6x^2y / 3x") << raw(6, "x^2*y") << raw(3, "x") << true << "2 x*y" << true << "2 x*y";
        QTest::newRow("6x / -6x") << raw(6, "x") << raw(-6, "x") << true << "-1" << true << "-1";
        // x cancels but 6 is not a multiple of 4: the exact division refuses, and the loose one
        // gives 3/2.
        QTest::newRow("6x / 4x") << raw(6, "x") << raw(4, "x") << false << "" << true << "3/2";
        // Both kinds refuse a quotient that would leave x with a negative exponent.
        QTest::newRow("x / x^2") << MTerm('x', 1) << MTerm('x', 2) << false << "" << false << "";
        QTest::newRow("3 / x") << MTerm(3) << MTerm('x', 1) << false << "" << false << "";
        // With a decimal coefficient the quotient need not be whole: 2.5 / 2 gives 1.25.
        QTest::newRow("2.5x / 2") << raw(MNumber(2.5), "x") << MTerm(2) << true << "1.25 x" << true << "1.25 x";
        QTest::newRow("2.5 / 0") << MTerm(MNumber(2.5)) << MTerm() << false << "" << false << "";
        QTest::newRow("3x / 0x") << raw(3, "x") << raw(0, "x") << false << "" << false << "";
        QTest::newRow("1 / 0.0") << MTerm(1) << raw(decimal(0.0)) << false << "" << false << "";
        // The divisor i^2 is -1, so -2 divided by it is 2.
        QTest::newRow("-2 / i i") << MTerm(-2) << raw(1, "i^2") << true << "2" << true << "2";
        QTest::newRow("2ix / i") << raw(MNumber(2, true), "x") << MTerm::imaginaryUnit << true << "2 x" << true << "2 x";
        QTest::newRow("5 / 1") << MTerm(5) << MTerm::one << true << "5" << true << "5";
        // Dividing by x^-1 raises the exponent: 1 - (-1) is 2.
        QTest::newRow("x / x^-1") << MTerm('x', 1) << raw(1, "x^-1") << true << "1 x^2" << true << "1 x^2";
    }

    void division()
    {
        QFETCH(MTerm, dividend);
        QFETCH(MTerm, divisor);
        QFETCH(bool, divisible);
        QFETCH(QString, quotient);
        QFETCH(bool, variablesCancel);
        QFETCH(QString, looseQuotient);

        // A value that no row produces; finding it again in out shows that a refused division
        // wrote nothing.
        const MTerm sentinel(MNumber(77), MVariablePower('q', 1));
        QCOMPARE(dividend.isDivisibleBy(divisor), divisible);
        MTerm out = sentinel;
        QCOMPARE(dividend.divideIfExact(divisor, &out), divisible);
        QCOMPARE(describe(out), divisible ? quotient : describe(sentinel));
        if (divisible)
            QCOMPARE(out.state(), 40);

        // This query ignores whether the divisor is zero, so for a zero divisor it answers true
        // where divideIfVariablesCancel() refuses. It cannot replace the check made by the
        // division.
        QCOMPARE(dividend.containsVariablesOf(divisor), variablesCancel || divisor.coefficient().isZero());
        out = sentinel;
        QCOMPARE(dividend.divideIfVariablesCancel(divisor, &out), variablesCancel);
        QCOMPARE(describe(out), variablesCancel ? looseQuotient : describe(sentinel));
    }

    void divisionIntoItself()
    {
        MTerm term = raw(6, "x^2*y");
        // The result goes into the dividend itself, which must therefore be read before it is
        // overwritten: 6x^2y / 2x is 3xy.
        QVERIFY(term.divideIfExact(raw(2, "x"), &term));
        QCOMPARE(describe(term), QStringLiteral("3 x*y"));
    }

    void queries()
    {
        const MTerm twoI = raw(2, "i");   // not normalised: still a variable factor
        QVERIFY(twoI.isImaginary());
        QVERIFY(twoI.hasVariables(false));
        // With false an imaginary coefficient does not count as a variable, with true it does; a
        // factor i counts even with false.
        QVERIFY(!MTerm(MNumber(2, true)).hasVariables(false));
        QVERIFY(MTerm(MNumber(2, true)).hasVariables(true));
        QVERIFY(!MTerm(3).hasVariables(true));

        QVERIFY(MTerm(-4).equalsInteger(-4));
        QVERIFY(!MTerm(MNumber(-4, true)).equalsInteger(-4));
        QVERIFY(!raw(-4, "x").equalsInteger(-4));
        QVERIFY(MTerm(9).isRealInteger());
        QVERIFY(!MTerm(fraction(1, 2)).isRealInteger());
        QVERIFY(!MTerm(MNumber(9, true)).isRealInteger());
        int value = 0;
        QVERIFY(MTerm(-12).integerValue(&value));
        QCOMPARE(value, -12);
        // Set to another number so that a write by the failing call would show.
        value = 5;
        QVERIFY(!MTerm(MNumber(2.5)).integerValue(&value));
        QCOMPARE(value, 5);

        // A positive coefficient and even exponents guarantee this, and y^-4 is even as well. An
        // odd power, as in 4x below, could be negative.
        QVERIFY(raw(4, "x^2*y^-4").isNonNegative());
        QVERIFY(MTerm().isNonNegative());
        QVERIFY(!raw(-4, "x^2").isNonNegative());
        QVERIFY(!raw(4, "x").isNonNegative());
        QVERIFY(!raw(4, "i^2").isNonNegative());   // -4
        QVERIFY(!raw(4, "i^4*i").isNonNegative());   // 4i

        QVERIFY(raw(3, "PI*e").hasNoPiOrE(true));
        QVERIFY(!raw(3, "PI").hasNoPiOrE(false));
        QVERIFY(!raw(3, "e^2").hasNoPiOrE(false));
        QVERIFY(raw(3, "e^-1*x").hasNoPiOrE(false));
        QVERIFY(!raw(3, "i").hasNoPiOrE(true));

        const MTerm term = raw(5, "x*y^3*x*e^4");
        // The two factors x are added up, 1 + 1, because this term is not normalised.
        QCOMPARE(term.exponentOfVariable('x'), 2);
        QCOMPARE(term.exponentOfVariable('z'), 0);
        // 1 + 3 + 1 + 4 is 9; with true the factor e^4 is left out and 5 remains.
        QCOMPARE(term.exponentSum(false), 9);
        QCOMPARE(term.exponentSum(true), 5);
        // e^4 is the highest power, but with true e is passed over and y^3 comes first.
        QCOMPARE(term.highestPowerCode(false), 'e');
        QCOMPARE(term.highestPowerCode(true), 'y');
        MVariablePower factor('q', 9);
        QVERIFY(term.highestPowerFactor(&factor, true));
        QCOMPARE(factor.code(), 'y');
        QCOMPARE(factor.exponent(), 3);
        // x^-1 has no positive power to report, so the call returns false and factor keeps the y^3
        // found before.
        QVERIFY(!raw(5, "x^-1").highestPowerFactor(&factor, false));
        QCOMPARE(factor.code(), 'y');
        QCOMPARE(raw(5, "x^-1").highestPowerCode(false), char(0));
        QVERIFY(term.hasPlainVariable('y'));
        QVERIFY(!term.hasPlainVariable('z'));
        // Counts entries of the list, so x is counted twice here.
        QCOMPARE(term.variableCount(false, false), 4);   // as stored
        QVERIFY(raw(2, "PI*e").isConstant(true, true));
        QVERIFY(!raw(2, "PI*e").isConstant(true, false));
        QVERIFY(!raw(2, "PI*e").isConstant(false, true));

        double magnitude = 0;
        // The larger of the coefficient's size, 2, and the exponent 7.
        raw(-2, "x^7").largestMagnitude(&magnitude);
        QCOMPARE(magnitude, 7.0);
        // 25/2 is 12.5 and beats the exponent 7, while the negative exponent -20 is not counted by
        // its size.
        raw(fraction(-25, 2), "x^7*y^-20").largestMagnitude(&magnitude);
        QCOMPARE(magnitude, 12.5);

        MTerm lettered = raw(2, "y*x*y");
        int count = -1;
        // Filled with zeros so that the text read from it below ends after the last code written.
        char codes[8] = {};
        lettered.letters(&count, codes);
        // y occurs twice but is listed once, and the codes come in order of first appearance.
        QCOMPARE(count, 2);
        QCOMPARE(QByteArray(codes), QByteArray("yx"));
    }

    void displayFactorCount_data()
    {
        QTest::addColumn<MTerm>("term");
        QTest::addColumn<int>("count");
        QTest::newRow("5") << MTerm(5) << 1;
        QTest::newRow("1") << MTerm(1) << 1;
        // A coefficient of 1 is not displayed before a variable and does not count, whereas the -1
        // of -x does.
        QTest::newRow("x") << MTerm('x', 1) << 1;
        QTest::newRow("3x") << raw(3, "x") << 2;
        QTest::newRow("3xy") << raw(3, "x*y") << 3;
        QTest::newRow("-x") << raw(-1, "x") << 2;
    }

    void displayFactorCount()
    {
        QFETCH(MTerm, term);
        QTEST(term.displayFactorCount(), "count");
    }

    void parts()
    {
        const MTerm term = raw(-3, "PI*x^2*e*i*PI^-2*e");   // -3i x^2 PI^-1 e^2
        // With false, false PI and e stay in the variable part; with true, true they are left out
        // and x^2 remains.
        QCOMPARE(describe(term.variablePart(false, false)), QStringLiteral("1 PI^-1*x^2*e^2"));
        QCOMPARE(describe(term.variablePart(true, true)), QStringLiteral("1 x^2"));
        // The constant part carries the coefficient and e^2, but not PI^-1, whose exponent is
        // negative.
        QCOMPARE(describe(term.constantPart(false, false)), QStringLiteral("-3i e^2"));
        QCOMPARE(describe(raw(4, "PI^2*e*x").constantPart(false, false)), QStringLiteral("4 PI^2*e"));
        // Here the first flag leaves out PI and the second leaves out e.
        QCOMPARE(describe(raw(4, "PI^2*e*x").constantPart(true, false)), QStringLiteral("4 e"));
        QCOMPARE(describe(raw(4, "PI^2*e*x").constantPart(false, true)), QStringLiteral("4 PI^2"));

        int count = -1;
        // The array belongs to the caller, who frees it with delete[]. With false each variable is
        // listed once with exponent 1, and i is not among them.
        MVariablePower* factors = raw(2, "y^3*i*x*y").variableFactors(&count, false);
        QCOMPARE(count, 2);
        QCOMPARE(factors[0].code(), 'y');
        QCOMPARE(factors[0].exponent(), 1);
        QCOMPARE(factors[1].code(), 'x');
        delete[] factors;
        factors = raw(2, "y^3*x*y").variableFactors(&count, true);
        // With true the exponents are summed: y^3 times y gives 4.
        QCOMPARE(factors[0].exponent(), 4);
        delete[] factors;
        // Without variables the result is null and the count is set to 0, so there is nothing to
        // free.
        QVERIFY(!MTerm(7).variableFactors(&count, true));
        QCOMPARE(count, 0);
    }

    void setters()
    {
        MTerm term = MTerm(MNumber(3), MVariablePower('x', 2));
        // The setter stores 4/2 as given and just marks the term; reducing it to 2 waits for
        // normalize().
        term.setCoefficient(fraction(4, 2));
        QCOMPARE(term.state(), 45);
        term.normalize();
        QCOMPARE(describe(term), QStringLiteral("2 x^2"));

        term = MTerm(MNumber(-5, true), MVariablePower('x', 1));
        // Sign and size go, but the coefficient stays imaginary: -5i x becomes i x.
        term.makeCoefficientUnit();
        QCOMPARE(describe(term), QStringLiteral("i x"));

        term.keepRealCoefficient();
        QCOMPARE(term.state(), 45);
        QCOMPARE(describe(term), QStringLiteral("1"));

        term = MTerm('x', 2);
        QVERIFY(term.setExponent('y', 3));
        // Exponent 0 removes the factor x from the list.
        QVERIFY(term.setExponent(MVariablePower('x', 0)));
        // There is no z to remove, so nothing changes and the result is false.
        QVERIFY(!term.setExponent('z', 0));
        QCOMPARE(describe(term), QStringLiteral("1 y^3"));
        QCOMPARE(term.state(), 40);

        // Returns false here and in the next call although the state changes both times, so the
        // result says nothing about success; state() does.
        QVERIFY(!term.markNormalized(false));
        QCOMPARE(term.state(), 45);
        QVERIFY(!term.markNormalized(true));
        QCOMPARE(term.state(), 40);

        term = MTerm(-6);
        QVERIFY(term.negate());
        QCOMPARE(describe(term), QStringLiteral("6"));
        term = MTerm(INT_MIN);
        // An int cannot hold the negative of INT_MIN, so the call reports failure and leaves an
        // illegal coefficient.
        QVERIFY(!term.negate());
        QCOMPARE(term.coefficient().kind(), int(MNumber::Illegal));
    }

    void copyAndMove()
    {
        MTerm source = raw(3, "x*y^2");
        MTerm copy(source);
        QCOMPARE(describe(copy), describe(source));
        QCOMPARE(copy.state(), 45);
        copy.normalize();
        // Normalising the copy must not reach the factors of the source.
        QCOMPARE(source.variables().count(), 2);

        MTerm target(9);
        // Unlike a copy, assign() takes the factors out of its argument, even though it is passed
        // like a plain value.
        target.assign(source);
        QCOMPARE(describe(target), QStringLiteral("3 x*y^2"));
        QCOMPARE(target.state(), 45);
        QCOMPARE(source.variables().count(), 0);   // taken over
        // Taking over from itself must not empty the term.
        target.assign(target);
        QCOMPARE(describe(target), QStringLiteral("3 x*y^2"));

        MTerm moved(std::move(target));
        QCOMPARE(describe(moved), QStringLiteral("3 x*y^2"));
        QCOMPARE(target.variables().count(), 0);

        MTerm assigned;
        assigned = moved;
        const MTerm& alias = assigned;
        // Assigns the object to itself through a reference; the factors must survive.
        assigned = alias;
        QCOMPARE(describe(assigned), QStringLiteral("3 x*y^2"));
        assigned.copyFrom(assigned);
        QCOMPARE(describe(assigned), QStringLiteral("3 x*y^2"));
    }

    void hashValue_data()
    {
        QTest::addColumn<MTerm>("term");
        QTest::addColumn<uint>("hash");
        // Worked out independently from the number hash and the list product (2·exponent + 51).
        QTest::newRow("3x^2") << MTerm(MNumber(3), MVariablePower('x', 2)) << 0x8b5f7faeu;
        QTest::newRow("-2xy") << raw(-2, "x*y") << 0xe0a8d853u;
        // The same hash as -2xy: terms that are equal apart from the order of their factors must
        // hash alike.
        QTest::newRow("-2yx") << raw(-2, "y*x") << 0xe0a8d853u;
        QTest::newRow("i") << MTerm::imaginaryUnit << 0x864afdfeu;
        QTest::newRow("5") << MTerm(5) << 0x0c7c1d34u;
    }

    void hashValue()
    {
        QFETCH(MTerm, term);
        QTEST(uint(term.hashValue()), "hash");
    }

    void approximate_data()
    {
        QTest::addColumn<MTerm>("term");
        QTest::addColumn<char>("variable");
        QTest::addColumn<double>("value");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<double>("expected");

        const double pi = std::numbers::pi;
        const double e = std::numbers::e;
        QTest::newRow("3x^2 at 2") << raw(3, "x^2") << 'x' << 2.0 << true << 12.0;
        // A constant does not need the variable, so its value is simply ignored.
        QTest::newRow("constant with variable") << MTerm(fraction(5, 2)) << 'x' << 9.0 << true << 2.5;
        // A variable code of 0 means that no letter is given a value; PI and e still have theirs.
        QTest::newRow("2 PI e^2") << raw(2, "PI*e^2") << char(0) << 0.0 << true << 2 * pi * e * e;
        QTest::newRow("PI^-1 x^-1 at 4") << raw(1, "PI^-1*x^-1") << 'x' << 4.0 << true << 0.25 / pi;
        QTest::newRow("i i") << raw(3, "i^2") << char(0) << 0.0 << true << -3.0;
        QTest::newRow("imaginary") << MTerm(MNumber(3, true)) << char(0) << 0.0 << false << 0.0;
        QTest::newRow("free variable") << raw(3, "y") << char(0) << 0.0 << false << 0.0;
        QTest::newRow("other variable") << raw(3, "y") << 'x' << 2.0 << false << 0.0;
        // Just one letter can be given a value, so the y that remains makes the call fail.
        QTest::newRow("two variables") << raw(3, "x*y") << 'x' << 2.0 << false << 0.0;
        // A negative power at 0 would divide by zero and is refused.
        QTest::newRow("x^-1 at 0") << raw(1, "x^-1") << 'x' << 0.0 << false << 0.0;
        QTest::newRow("illegal") << MTerm(fraction(1, 0)) << char(0) << 0.0 << false << 0.0;
    }

    void approximate()
    {
        QFETCH(MTerm, term);
        QFETCH(char, variable);
        QFETCH(double, value);
        QFETCH(bool, ok);
        QFETCH(double, expected);
        // A failing call must leave this value in place.
        double out = -123.0;
        // The tolerance below is relative to the expected value: 12.0 may be off by at most
        // 1.2e-11.
        QCOMPARE(term.approximate(&out, variable, value), ok);
        if (ok)
            QVERIFY2(std::fabs(out - expected) <= 1e-12 * std::fabs(expected), qPrintable(QString::number(out, 'g', 17)));
        else
            QCOMPARE(out, -123.0);
    }

    void archive()
    {
        const MTerm term(MNumber(3), MVariablePower('x', 2));
        const QByteArray bytes = stored(term);
        // Pins the stored form byte for byte, in the order coefficient, factor list, state. The
        // same order is used by raw(), which has to follow a change here.
        QCOMPARE(spacedHex(bytes), spacedHex(hexBytes("eb 03 00 00 02 00 00 00 00 00 00 00 03 00 00 00"   // integer 3
                                                      "9c ff ff ff 02 00 00 00 01 00 00 00"               // one factor
                                                      "01 00 00 00 78 02 00 00 00 00 00 00 00"            // x^2
                                                      "28 00 00 00")));                                 // state 40
        const MTerm back = loaded(bytes);
        QVERIFY(back.equals(term));
        QCOMPARE(back.state(), 40);
        // Storing the loaded term again must give the same bytes, so a round trip loses nothing.
        QCOMPARE(stored(back), bytes);

        // A state that is not "normalised" only asks for normalisation.
        QByteArray odd = bytes;
        // The state fills the last four bytes. An unknown 7 there becomes 45, which costs at most
        // one more normalisation.
        odd.replace(odd.size() - 4, 4, hexBytes("07 00 00 00"));
        QCOMPARE(loaded(odd).state(), 45);
    }

    void archiveUntrustedData()
    {
        // Cut short: the missing values read as zeros.
        const MTerm cut = loaded(hexBytes("eb 03 00 00 02 00 00 00 00 00 00 00 03 00 00 00 9c ff"));
        // The cut falls inside the factor list, so the complete coefficient 3 survives, without
        // factors and marked 45.
        QCOMPARE(describe(cut), QStringLiteral("3"));
        QCOMPARE(cut.state(), 45);

        // A factor count far beyond the data is cut to what can follow.
        const MTerm capped = loaded(hexBytes("eb 03 00 00 02 00 00 00 00 00 00 00 03 00 00 00"
                                             "9c ff ff ff 02 00 00 00 ff ff ff 7f"
                                             "01 00 00 00 78 02 00 00 00 00 00 00 00 2d 00 00 00"));
        // The stored count is the largest int, but data for a single factor follows.
        QCOMPARE(capped.variables().count(), 1);

        // A zero denominator never reaches a division.
        MTerm zeroDenominator = loaded(hexBytes("ea 03 00 00 02 00 00 00 00 00 00 00 05 00 00 00 00 00 00 00"
                                                "9c ff ff ff 02 00 00 00 00 00 00 00 2d 00 00 00"));
        // Reducing the fraction is where the denominator 0 would matter; the coefficient becomes
        // illegal instead.
        zeroDenominator.normalize();
        QCOMPARE(zeroDenominator.coefficient().kind(), int(MNumber::Illegal));

        QByteArray newerNumber = hexBytes("eb 03 00 00 03 00 00 00 00 00 00 00 03 00 00 00");
        MTerm term;
        CArchive ar(&newerNumber, CArchive::Load);
        // The version field holds 3 where store() writes 2. Loading throws instead of reading a
        // layout it does not know.
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, term.load(ar));

        // The number is readable this time and the newer version is in the factor list, so the
        // exception must come from there.
        QByteArray newerList = hexBytes("eb 03 00 00 02 00 00 00 00 00 00 00 03 00 00 00 9c ff ff ff 03 00 00 00");
        CArchive ar2(&newerList, CArchive::Load);
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, term.load(ar2));
    }

    void printableSlots()
    {
        MTerm term(MNumber(3), MVariablePower('x', 2));
        QVERIFY(term.childPrintables().isEmpty());
        QVERIFY(!term.isFlat());
        QVERIFY(MTerm('x', 1).isFlat());
        QVERIFY(!term.subscriptsContain('n'));
    }
};

VELTO_TEST_CLASS(TstTerm)
#include "tst_term.moc"
