/*
 * Checks how MNumber builds, combines, reduces, compares, hashes and saves its values. Many tests
 * come as a pair of slots: the one ending in _data fills a table, and its partner runs once per
 * row and fetches the columns by name, so column names and types must match on both sides. Results
 * are judged mainly by kind code and plain text, because the text also shows whether a fraction
 * was reduced. Archive tests go through stored and loaded, which turn a number into bytes and back
 * over a chosen earlier value.
 */
#include "carchive.h"
#include "mnumber.h"
#include "testhelpers.h"
#include "archivehelpers.h"
#include "testregistry.h"

#include <QTest>

#include <climits>
#include <clocale>
#include <cmath>
#include <limits>
#include <type_traits>

namespace {

// Keeps numerator and denominator as given: fraction(6, 4) prints 6/4 until something reduces it.
MNumber fraction(int numerator, int denominator, bool imaginary = false)
{
    return MNumber(numerator, denominator, false, imaginary);
}

// Takes the improper form, so 3 1/2 is mixed(7, 2). Below 1 the flag has no effect and the result
// is a plain fraction.
MNumber mixed(int numerator, int denominator)
{
    return MNumber(numerator, denominator, true, false);
}

// Text tells apart what equals does not: 0.5 and 2/4 are equal numbers but print differently.
QByteArray text(const MNumber& number)
{
    return number.plainText().toByteArray();
}

QByteArray stored(const MNumber& value)
{
    return storedBytes(value);
}

// The second argument is what the target holds before loading, so a test can show whether an old
// kind or flag survives. The bytes are taken by value, which leaves the caller's array unchanged.
MNumber loaded(QByteArray bytes, const MNumber& before = MNumber())
{
    return loadedFrom(bytes, before);
}

} // namespace

// Qt Test runs the private slots. Since a class with Q_OBJECT is declared in a .cpp file here, the
// moc output has to be included at the end.
class TstNumber : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void construction_data()
    {
        QTest::addColumn<MNumber>("number");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("plain");
        QTest::newRow("6/4 stays unreduced") << fraction(6, 4) << 2 << QByteArray("6/4");
        QTest::newRow("7/2 mixed") << mixed(7, 2) << 4 << QByteArray("3 1/2");
        // The sign stands once in front of the whole part: -7/2 is -(3 + 1/2), not -4 + 1/2.
        QTest::newRow("-7/2 mixed") << mixed(-7, 2) << 4 << QByteArray("-3 1/2");
        QTest::newRow("1/2 with mixed flag is a fraction") << mixed(1, 2) << 2 << QByteArray("1/2");
        QTest::newRow("zero denominator") << fraction(1, 0) << -99 << QByteArray("ERROR 011.4");
        // A double with a whole value inside the int range becomes an Integer; 1e20 below is whole
        // too, but does not fit and stays a Decimal.
        QTest::newRow("double 2.0 is an integer") << MNumber(2.0) << 3 << QByteArray("2");
        // The sum is really 0.30000000000000004 in binary floating point; the text must round that
        // away.
        QTest::newRow("0.1 + 0.2") << MNumber(0.1 + 0.2) << 1 << QByteArray("0.3");
        QTest::newRow("negative decimal") << MNumber(-2.5) << 1 << QByteArray("-2.5");
        QTest::newRow("whole double beyond int stays decimal") << MNumber(1e20) << 1 << QByteArray("1e+20");
        // Dropping trailing zeros must stop at the exponent, or 1.5e+20 would turn into 1.5e+2.
        QTest::newRow("exponent keeps its zeros") << MNumber(1.5e20) << 1 << QByteArray("1.5e+20");
        // C's %g would switch to an exponent below 0.0001, so this value needs its digits written
        // out; the next row sits exactly on that border.
        QTest::newRow("tiny decimal written out") << MNumber(-5.4478e-05) << 1 << QByteArray("-0.000054478");
        QTest::newRow("ten-thousandth") << MNumber(0.0001) << 1 << QByteArray("0.0001");
        // A coefficient of 1 or -1 is left out before i.
        QTest::newRow("imaginary unit") << MNumber::imaginaryUnit << 3 << QByteArray("i");
        QTest::newRow("minus imaginary unit") << MNumber(-1, true) << 3 << QByteArray("-i");
        QTest::newRow("imaginary fraction") << fraction(3, 4, true) << 2 << QByteArray("3/4i");
        // A default number is 1, not 0, so a running sum has to start from MNumber::zero.
        QTest::newRow("default is 1") << MNumber() << 3 << QByteArray("1");
    }

    void construction()
    {
        QFETCH(MNumber, number);
        QFETCH(int, kind);
        QFETCH(QByteArray, plain);
        QCOMPARE(number.kind(), kind);
        QCOMPARE(text(number), plain);
    }

    void constants()
    {
        // Checked while compiling: the shared constants must stay const, or one caller could
        // change them for all the others.
        static_assert(std::is_const_v<decltype(MNumber::zero)>);
        QVERIFY(MNumber::zero.isInteger(0));
        QVERIFY(MNumber::one.isInteger(1));
        QVERIFY(MNumber::minusOne.isInteger(-1));
        QVERIFY(MNumber::imaginaryUnit.isImaginaryUnit());
        QCOMPARE(MNumber::imaginaryUnit.kind(), int(MNumber::Integer));
        QVERIFY(!MNumber::one.isImaginary());
    }

    void arithmetic_data()
    {
        QTest::addColumn<MNumber>("a");
        QTest::addColumn<char>("op");
        QTest::addColumn<MNumber>("b");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("plain");
        const MNumber two(2, false);
        // Multiplying by one is not a no-op: the product is reduced, so 6/4 comes back as 3/2.
        QTest::newRow("6/4 * 1 reduces") << fraction(6, 4) << '*' << MNumber::one << 2 << QByteArray("3/2");
        QTest::newRow("1/3 + 2/3") << fraction(1, 3) << '+' << fraction(2, 3) << 3 << QByteArray("1");
        QTest::newRow("2 / 4") << two << '/' << MNumber(4, false) << 2 << QByteArray("1/2");
        QTest::newRow("4 / 2") << MNumber(4, false) << '/' << two << 3 << QByteArray("2");
        QTest::newRow("1 / 0") << MNumber::one << '/' << MNumber::zero << -99 << QByteArray("ERROR 011.4");
        QTest::newRow("i * i") << MNumber::imaginaryUnit << '*' << MNumber::imaginaryUnit << 3 << QByteArray("-1");
        // 2/(3i) = 2i/(3i²) = -2i/3, so dividing a real by an imaginary number flips the sign and
        // sets the flag. In the next row both numbers carry i, and it cancels.
        QTest::newRow("2 / 3i") << two << '/' << MNumber(3, true) << 2 << QByteArray("-2/3i");
        QTest::newRow("2i / 3i") << MNumber(2, true) << '/' << MNumber(3, true) << 2 << QByteArray("2/3");
        // Real and imaginary numbers do not add, but zero is let through and the sum takes the
        // flag of the other operand.
        QTest::newRow("0 + 2i") << MNumber::zero << '+' << MNumber(2, true) << 3 << QByteArray("2i");
        // A zero result loses the imaginary flag, otherwise it would print as 0i.
        QTest::newRow("2i - 2i is real 0") << MNumber(2, true) << '-' << MNumber(2, true) << 3 << QByteArray("0");
        QTest::newRow("0.1 + 0.2") << MNumber(0.1) << '+' << MNumber(0.2) << 1 << QByteArray("0.3");
        // Decimal results are checked for whole values too: 0.5 * 4 gives 2.0, which becomes an
        // Integer.
        QTest::newRow("0.5 * 4 demotes") << MNumber(0.5) << '*' << MNumber(4, false) << 3 << QByteArray("2");
        // One decimal operand makes the result a decimal, so this is 0.75 and not 3/4.
        QTest::newRow("1/2 + 0.25") << fraction(1, 2) << '+' << MNumber(0.25) << 1 << QByteArray("0.75");
        QTest::newRow("1.5 / 3/4") << MNumber(1.5) << '/' << fraction(3, 4) << 3 << QByteArray("2");
        QTest::newRow("mixed + fraction") << mixed(7, 2) << '+' << fraction(1, 2) << 3 << QByteArray("4");
        // The mixed form is not carried over: 7/2 - 1 gives 5/2, not 2 1/2.
        QTest::newRow("mixed - integer is a fraction") << mixed(7, 2) << '-' << MNumber::one << 2 << QByteArray("5/2");
        QTest::newRow("illegal passes on") << fraction(1, 0) << '*' << two << -99 << QByteArray("ERROR 011.4");
        // A divisor this close to zero counts as zero, in line with isZero accepting 1e-14 in
        // predicates.
        QTest::newRow("nearly zero divisor") << MNumber(2.5) << '/' << MNumber(1e-15) << -99 << QByteArray("ERROR 011.4");
        // Results beyond 32 bits are illegal; exact ones within range survive wide intermediates.
        QTest::newRow("INT_MAX * 2") << MNumber(INT_MAX, false) << '*' << two << -99 << QByteArray("ERROR 011.4");
        QTest::newRow("INT_MIN / -1") << MNumber(INT_MIN, false) << '/' << MNumber::minusOne << -99 << QByteArray("ERROR 011.4");
        QTest::newRow("INT_MIN * -1") << MNumber(INT_MIN, false) << '*' << MNumber::minusOne << -99 << QByteArray("ERROR 011.4");
        QTest::newRow("INT_MAX + 1") << MNumber(INT_MAX, false) << '+' << MNumber::one << -99 << QByteArray("ERROR 011.4");
        QTest::newRow("INT_MIN - 1") << MNumber(INT_MIN, false) << '-' << MNumber::one << -99 << QByteArray("ERROR 011.4");
        // 46341² = 2147488281 is just above INT_MAX (2147483647), while 46340² = 2147395600 would
        // still fit. The fraction cannot be reduced, so it is illegal.
        QTest::newRow("denominator beyond int") << fraction(1, 46341) << '*' << fraction(1, 46341) << -99 << QByteArray("ERROR 011.4");
        // The raw product is 2147483647/4294967294. Its denominator does not fit an int, so the
        // range may be checked only after reducing to 1/2.
        QTest::newRow("wide product reduces") << fraction(1, INT_MAX) << '*' << fraction(INT_MAX, 2) << 2 << QByteArray("1/2");
        QTest::newRow("wide sum reduces") << fraction(INT_MAX - 1, INT_MAX) << '+' << fraction(1, INT_MAX) << 3 << QByteArray("1");
        // Cross-multiplying these as given makes 2^62 + 2^62 = 2^63, one more than a signed 64-bit
        // integer can hold, yet the answer must be 2.
        QTest::newRow("unreduced INT_MIN/INT_MIN twice") << fraction(INT_MIN, INT_MIN) << '+' << fraction(INT_MIN, INT_MIN) << 3 << QByteArray("2");
    }

    void arithmetic()
    {
        QFETCH(MNumber, a);
        QFETCH(char, op);
        QFETCH(MNumber, b);
        QFETCH(int, kind);
        QFETCH(QByteArray, plain);
        MNumber result;
        switch (op) {
        case '+':
            // True means that the two operands may be added, not that the sum is usable: INT_MAX +
            // 1 passes here as well and then has kind -99.
            QVERIFY(a.add(b, result));
            break;
        case '-':
            QVERIFY(a.subtract(b, result));
            break;
        case '*':
            result = a.multiply(b);
            break;
        // The rows use '/' for this case, but any sign not listed above would also divide.
        default:
            result = a.divide(b);
            break;
        }
        QCOMPARE(result.kind(), kind);
        QCOMPARE(text(result), plain);
    }

    void addingRealAndImaginaryIsRefused()
    {
        // The 7 is a marker: a refused add must leave the output as it was. In the same way a
        // refused addTo leaves three at 3, ready for the valid addition that follows.
        MNumber result(7, false);
        QVERIFY(!MNumber(3, false).add(MNumber(2, true), result));
        QVERIFY(result.isInteger(7));
        MNumber three(3, false);
        QVERIFY(!three.addTo(MNumber::imaginaryUnit));
        QVERIFY(three.isInteger(3));
        QVERIFY(three.addTo(fraction(1, 2)));
        QCOMPARE(text(three), QByteArray("7/2"));
    }

    void negation()
    {
        // negated returns a reduced copy: 6/-4 is -3/2, so its negative is 3/2. A mixed number
        // keeps its form.
        QCOMPARE(text(fraction(6, -4).negated()), QByteArray("3/2"));
        QCOMPARE(text(mixed(7, 2).negated()), QByteArray("-3 1/2"));
        QVERIFY(std::signbit(MNumber(0.5).negated().toDouble()));

        // Unlike negated, negate works in place and does not reduce, so 6/4 becomes -6/4.
        MNumber inPlace = fraction(6, 4);
        QVERIFY(inPlace.negate());
        QCOMPARE(text(inPlace), QByteArray("-6/4"));

        MNumber illegal = fraction(1, 0);
        QVERIFY(!illegal.negate());
        QCOMPARE(illegal.kind(), -99);

        // -INT_MIN does not fit.
        MNumber lowest(INT_MIN, false);
        // Here a false return comes with a changed value: 2147483648 is one above INT_MAX, so the
        // number itself turns illegal.
        QVERIFY(!lowest.negate());
        QCOMPARE(lowest.kind(), -99);
        QCOMPARE(MNumber(INT_MIN, false).negated().kind(), -99);
    }

    void reduce_data()
    {
        QTest::addColumn<MNumber>("number");
        QTest::addColumn<QByteArray>("plain");
        // The sign ends up in the numerator and the denominator becomes positive.
        QTest::newRow("negative denominator") << fraction(6, -4) << QByteArray("-3/2");
        QTest::newRow("divides evenly") << fraction(-9, 3) << QByteArray("-3");
        // Any zero becomes the plain integer 0, and the imaginary flag goes with it.
        QTest::newRow("zero numerator") << fraction(0, 5, true) << QByteArray("0");
        QTest::newRow("mixed stays mixed") << mixed(14, 4) << QByteArray("3 1/2");
        // The constructor turns a mixed number below 1 into a fraction, so this state is made by
        // loading it from bytes instead.
        QTest::newRow("mixed below 1 becomes a fraction")
            << loaded(hexBytes("04 00 00 00 fd ff ff ff 05 00 00 00")) << QByteArray("-3/5");
        // The quotient 2^31 does not fit an int, and on x86 that division raises a processor trap
        // instead of returning a value.
        QTest::newRow("INT_MIN / -1 does not trap") << fraction(INT_MIN, -1) << QByteArray("ERROR 011.4");
        // Moving the sign up needs 2^31 as denominator, which no int holds. In the next row
        // dividing by 2 first leaves 2^30, so the order of the two steps decides the result.
        QTest::newRow("1 / INT_MIN cannot flip its sign") << fraction(1, INT_MIN) << QByteArray("ERROR 011.4");
        QTest::newRow("2 / INT_MIN reduces first") << fraction(2, INT_MIN) << QByteArray("-1/1073741824");
    }

    void reduce()
    {
        QFETCH(MNumber, number);
        QFETCH(QByteArray, plain);
        number.reduce();
        QCOMPARE(text(number), plain);
    }

    // getInteger reduces the number it is called on, whether or not it succeeds: 12/2 becomes the
    // Integer 6, and 2/4 is left as 1/2. On failure the output keeps its old value, here 99.
    void getInteger()
    {
        int out = 0;
        MNumber six = fraction(12, 2);
        QVERIFY(six.getInteger(&out));
        QCOMPARE(out, 6);
        QCOMPARE(six.kind(), int(MNumber::Integer));

        out = 99;
        MNumber half = fraction(2, 4);
        QVERIFY(!half.getInteger(&out));
        QCOMPARE(out, 99);
        QCOMPARE(text(half), QByteArray("1/2"));
        // 4i is a whole number but not a real one, so it is refused.
        MNumber imaginary(4, true);
        QVERIFY(!imaginary.getInteger(&out));
    }

    void conversions_data()
    {
        QTest::addColumn<MNumber>("number");
        QTest::addColumn<double>("asDouble");
        QTest::addColumn<int>("asInt");
        // Conversion to int cuts toward zero: -2.75 gives -2, and -3.5 below gives -3, not -4.
        QTest::newRow("decimal") << MNumber(-2.75) << -2.75 << -2;
        QTest::newRow("fraction") << fraction(7, 2) << 3.5 << 3;
        QTest::newRow("negative mixed") << mixed(-7, 2) << -3.5 << -3;
        // Both conversions ignore the imaginary flag; a caller that cares must ask isImaginary
        // first.
        QTest::newRow("imaginary integer") << MNumber(5, true) << 5.0 << 5;
        // An illegal number reads as 1, so the value alone does not reveal the error; the kind
        // does.
        QTest::newRow("illegal") << fraction(1, 0) << 1.0 << 1;
        // Values outside the int range are clamped to its nearest end, since casting such a double
        // to int is undefined in C++.
        QTest::newRow("decimal above int") << MNumber(1e20) << 1e20 << INT_MAX;
        QTest::newRow("decimal below int") << MNumber(-1e20) << -1e20 << INT_MIN;
        QTest::newRow("unreduced INT_MIN / -1") << fraction(INT_MIN, -1) << 2147483648.0 << INT_MAX;
    }

    void conversions()
    {
        QFETCH(MNumber, number);
        QFETCH(double, asDouble);
        QFETCH(int, asInt);
        QCOMPARE(number.toDouble(), asDouble);
        QCOMPARE(number.intValue(), asInt);
    }

    void notANumberConvertsSafely()
    {
        // NaN stays a Decimal instead of becoming illegal. It compares false with everything, so
        // range checks alone do not catch it before the cast to int; the agreed answer is 0.
        const MNumber nan(std::numeric_limits<double>::quiet_NaN());
        QCOMPARE(nan.kind(), int(MNumber::Decimal));
        QCOMPARE(nan.intValue(), 0);
    }

    void numeratorAndDenominator()
    {
        // The parts come back as stored, so -3/6 gives -3 and 6, not -1 and 2.
        const MNumber half = fraction(-3, 6);
        QVERIFY(half.numerator().isInteger(-3));
        QVERIFY(half.denominator().isInteger(6));
        // isInteger accepts real numbers only, so this also shows that the numerator of 5i is
        // handed out without the flag.
        const MNumber whole(5, true);
        QVERIFY(whole.numerator().isInteger(5));
        QVERIFY(whole.denominator().isInteger(1));
    }

    void predicates()
    {
        QVERIFY(MNumber(1e-14).isZero());
        QVERIFY(fraction(0, 7).isZero());
        // An illegal number is neither zero nor negative, although it is built here from a zero
        // denominator.
        QVERIFY(!fraction(1, 0).isZero());
        QVERIFY(fraction(-1, 2).isNegative());
        // Only real numbers can be negative; for -2i the question is answered with no.
        QVERIFY(!MNumber(-2, true).isNegative());
        QVERIFY(!fraction(1, 0).isNegative());
        QVERIFY(MNumber(-1, true).isMinusImaginaryUnit());
        QVERIFY(!MNumber(1, false).isImaginaryUnit());
        QVERIFY(!MNumber(2, true).isInteger(2));
        // sameImaginary looks at the flag alone: kind and value may differ.
        QVERIFY(MNumber(2, true).sameImaginary(fraction(1, 2, true)));
        QVERIFY(!MNumber(2, true).sameImaginary(MNumber::one));
    }

    void comparison()
    {
        // Equality goes by value across kinds, but the imaginary flags must agree.
        QVERIFY(MNumber(0.5).equals(fraction(2, 4)));
        QVERIFY(MNumber(2, true).equals(MNumber(2, true)));
        QVERIFY(!MNumber(2, true).equals(MNumber(2, false)));
        QVERIFY(!MNumber(0.5, true).equals(fraction(1, 2)));
        QVERIFY(MNumber(1.0 / 3.0).equals(fraction(1, 3)));
        // An illegal number reads as 1.0 but equals nothing, not even another illegal number.
        QVERIFY(!fraction(1, 0).equals(MNumber::one));
        QVERIFY(!fraction(1, 0).equals(fraction(2, 0)));
        QVERIFY(fraction(1, 0).notEquals(MNumber::one));

        QVERIFY(fraction(1, 3).lessThan(MNumber(0.34)));
        QVERIFY(!fraction(1, 3).lessThan(fraction(2, 6)));
        QVERIFY(mixed(7, 2).greaterThan(MNumber(3, false)));
        // 1/3 and the double 1.0/3.0 have to count as equal in orderings too, or this would depend
        // on rounding.
        QVERIFY(fraction(1, 3).greaterOrEqual(MNumber(1.0 / 3.0)));
        QVERIFY(!fraction(1, 3).greaterOrEqual(MNumber(0.34)));
        // Orderings ignore the imaginary flag.
        QVERIFY(MNumber(1, true).lessThan(MNumber(2, false)));
    }

    // The expected hashes are fixed numbers, so any change to the hash function shows up here.
    // Numbers that are equal must share a hash, as 1/2 and 0.5 do; the imaginary flag takes part,
    // so 1 and i differ.
    void hash_data()
    {
        QTest::addColumn<MNumber>("number");
        QTest::addColumn<uint>("hash");
        QTest::newRow("one") << MNumber::one << 890554240u;
        QTest::newRow("i") << MNumber::imaginaryUnit << 2055313762u;
        QTest::newRow("half as fraction") << fraction(1, 2) << 1898158838u;
        QTest::newRow("half as decimal") << MNumber(0.5) << 1898158838u;
        QTest::newRow("minus two") << MNumber(-2, false) << 3805382272u;
    }

    void hash()
    {
        QFETCH(MNumber, number);
        QFETCH(uint, hash);
        QCOMPARE(uint(number.hashValue()), hash);
    }

    // Asks whether an n-th power above 1 divides the number, so that something can be taken out of
    // an n-th root: 12 = 2² · 3 has a square factor, 15 = 3 · 5 has none.
    void hasPowerFactor_data()
    {
        QTest::addColumn<MNumber>("number");
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("expected");
        QTest::newRow("12") << MNumber(12, false) << 2 << true;
        QTest::newRow("15") << MNumber(15, false) << 2 << false;
        QTest::newRow("-4 real") << MNumber(-4, false) << 2 << true;
        QTest::newRow("-4 imaginary") << MNumber(-4, true) << 2 << false;
        // With an odd index a minus sign can itself leave the root, because -1 = (-1)³. With index
        // 4 it cannot, and 5 offers nothing else.
        QTest::newRow("-5 real, cube") << MNumber(-5, false) << 3 << true;
        QTest::newRow("-5 real, fourth") << MNumber(-5, false) << 4 << false;
        QTest::newRow("16 cube") << MNumber(16, false) << 3 << true;
        // The denominator counts as well: 9 = 3², though the numerator 2 has no square factor.
        QTest::newRow("denominator 9") << fraction(2, 9) << 2 << true;
        QTest::newRow("3/5") << fraction(3, 5) << 2 << false;
        QTest::newRow("decimal") << MNumber(2.5) << 2 << true;
        // Even 2^40 is larger than any int, so no base can fit and the power must not be allowed
        // to overflow.
        QTest::newRow("INT_MAX, huge index") << MNumber(INT_MAX, false) << 40 << false;
        QTest::newRow("INT_MAX (a prime), square") << MNumber(INT_MAX, false) << 2 << false;
        // 46337² = 2147117569 lies just below INT_MAX, so the search for a base has to reach
        // nearly to the square root of the largest int.
        QTest::newRow("46337 squared") << MNumber(46337 * 46337, false) << 2 << true;
        QTest::newRow("46337 squared, cube") << MNumber(46337 * 46337, false) << 3 << false;
        QTest::newRow("2^4 · 3^3 · 46337, fourth") << MNumber(16 * 27 * 46337, false) << 4 << true;
        // 2³ and 3³ each fall one short of a fourth power; many repeated factors together do not
        // make one.
        QTest::newRow("2^3 · 3^3 · 46337, fourth") << MNumber(8 * 27 * 46337, false) << 4 << false;
    }

    void hasPowerFactor()
    {
        QFETCH(MNumber, number);
        QFETCH(int, n);
        QFETCH(bool, expected);
        QCOMPARE(number.hasPowerFactor(n), expected);
    }

    // Splits a number so that outside^n · inside gives it back: 72 = 6² · 2, 8/9 = (2/3)² · 2 and
    // 54 = 3³ · 2.
    void splitRoot_data()
    {
        QTest::addColumn<MNumber>("number");
        QTest::addColumn<int>("n");
        QTest::addColumn<QByteArray>("outside");
        QTest::addColumn<QByteArray>("inside");
        QTest::newRow("72") << MNumber(72, false) << 2 << QByteArray("6") << QByteArray("2");
        QTest::newRow("7") << MNumber(7, false) << 2 << QByteArray("1") << QByteArray("7");
        QTest::newRow("8/9") << fraction(8, 9) << 2 << QByteArray("2/3") << QByteArray("2");
        // An even root of a negative number is not real, so nothing is taken out, not even the 6
        // that 72 would give.
        QTest::newRow("-72 stays inside") << MNumber(-72, false) << 2 << QByteArray("1") << QByteArray("-72");
        QTest::newRow("cube of 54") << MNumber(54, false) << 3 << QByteArray("3") << QByteArray("2");
        // When the root of a decimal comes out evenly, it moves outside and leaves 1: 1.5² = 2.25.
        QTest::newRow("decimal") << MNumber(2.25) << 2 << QByteArray("1.5") << QByteArray("1");
        QTest::newRow("6.25") << MNumber(6.25) << 2 << QByteArray("2.5") << QByteArray("1");
        QTest::newRow("illegal") << fraction(1, 0) << 2 << QByteArray("ERROR 011.4") << QByteArray("ERROR 011.4");
        // Index 0 would divide by b^0 = 1 forever.
        QTest::newRow("index 0 leaves the number whole") << MNumber(12, false) << 0 << QByteArray("1") << QByteArray("12");
        // 3^21 wraps to 1870418611 in 32 bits; the power must not be taken for a divisor.
        QTest::newRow("powers beyond int are not divisors") << MNumber(1870418611, false) << 21 << QByteArray("1")
                                                            << QByteArray("1870418611");
        // With index 1 each number is its own power, so all of it moves outside.
        QTest::newRow("2^30, index 1") << MNumber(1 << 30, false) << 1 << QByteArray("1073741824") << QByteArray("1");
    }

    void splitRoot()
    {
        QFETCH(MNumber, number);
        QFETCH(int, n);
        QFETCH(QByteArray, outside);
        QFETCH(QByteArray, inside);
        MNumber out, in;
        number.splitRoot(n, out, in);
        QCOMPARE(text(out), outside);
        QCOMPARE(text(in), inside);
    }

    // reduceRatio changes both numbers together so that their ratio stays the same. Each row
    // therefore expects two texts.
    void reduceRatio_data()
    {
        QTest::addColumn<MNumber>("a");
        QTest::addColumn<MNumber>("b");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second");
        QTest::newRow("0.5 : 0.25") << MNumber(0.5) << MNumber(0.25) << QByteArray("2") << QByteArray("1");
        // 0.25 / 0.5 is not whole, but the inverse is 2, so the pair becomes 1 : 2.
        QTest::newRow("0.25 : 0.5") << MNumber(0.25) << MNumber(0.5) << QByteArray("1") << QByteArray("2");
        QTest::newRow("1/2 : 1/3") << fraction(1, 2) << fraction(1, 3) << QByteArray("3") << QByteArray("2");
        // The common factor 2 is taken out and the sign moves to the first number, leaving the
        // second positive.
        QTest::newRow("4 : -6") << MNumber(4, false) << MNumber(-6, false) << QByteArray("-2") << QByteArray("3");
        QTest::newRow("3 : 1.5") << MNumber(3, false) << MNumber(1.5) << QByteArray("2") << QByteArray("1");
        // Neither 0.3 / 0.7 nor its inverse is a whole number, so both decimals stay as they are.
        QTest::newRow("0.3 : 0.7 stays") << MNumber(0.3) << MNumber(0.7) << QByteArray("0.3") << QByteArray("0.7");
        // A flag on both sides cancels like a common factor; a flag on one side stays where it is,
        // as the next row shows.
        QTest::newRow("both imaginary") << MNumber(2, true) << MNumber(4, true) << QByteArray("1") << QByteArray("2");
        QTest::newRow("one imaginary") << MNumber(2, true) << MNumber(4, false) << QByteArray("i") << QByteArray("2");
        QTest::newRow("illegal stays") << fraction(1, 0) << MNumber(4, false) << QByteArray("ERROR 011.4")
                                       << QByteArray("4");
        // 2^31 cannot be written as an int: the pair is left alone.
        QTest::newRow("out of range stays") << MNumber(INT_MIN, false) << MNumber::minusOne
                                            << QByteArray("-2147483648") << QByteArray("-1");
        // 4.5e9 / 1.5 = 3e9 is whole but above INT_MAX, so the pair is not rewritten.
        QTest::newRow("decimal ratio beyond int stays") << MNumber(4.5e9) << MNumber(1.5) << QByteArray("4500000000")
                                                        << QByteArray("1.5");
    }

    void reduceRatio()
    {
        QFETCH(MNumber, a);
        QFETCH(MNumber, b);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        a.reduceRatio(b);
        QCOMPARE(text(a), first);
        QCOMPARE(text(b), second);
    }

    void digitCounts_data()
    {
        QTest::addColumn<MNumber>("number");
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("places");
        // The zero before the point is not counted: 0.25 has two digits, while 12.5 has three.
        QTest::newRow("0.25") << MNumber(0.25) << 2 << 2;
        QTest::newRow("12.5") << MNumber(12.5) << 3 << 1;
        QTest::newRow("-0.125") << MNumber(-0.125) << 3 << 3;
        // For a mixed number only the whole part counts: 3 has one digit, and -37/3 = -12 1/3 has
        // two.
        QTest::newRow("mixed 3 1/2") << mixed(7, 2) << 1 << 0;
        QTest::newRow("mixed 12 1/3") << mixed(-37, 3) << 2 << 0;
        // A fraction counts its longer part, here the denominator 120. Minus signs are not counted
        // in any kind.
        QTest::newRow("fraction 7/120") << fraction(7, 120) << 3 << 0;
        QTest::newRow("integer -4500") << MNumber(-4500, false) << 4 << 0;
        QTest::newRow("illegal") << fraction(1, 0) << 1 << 0;
    }

    void digitCounts()
    {
        QFETCH(MNumber, number);
        QFETCH(int, digits);
        QFETCH(int, places);
        QCOMPARE(number.digitCount(), digits);
        QCOMPARE(number.decimalPlaces(), places);
    }

    void intDigitCount()
    {
        // The leading :: is needed because this slot has the same name and would hide the free
        // function. Zero still takes one digit.
        QCOMPARE(::intDigitCount(0), 1);
        QCOMPARE(::intDigitCount(-45), 2);
        QCOMPARE(::intDigitCount(INT_MIN), 10);
    }

    void textUsesPointWhateverTheLocale()
    {
        // The copy into a QByteArray matters: the string returned by setlocale may be overwritten
        // by the next setlocale call.
        const QByteArray saved = std::setlocale(LC_NUMERIC, nullptr);
        // German number format writes a decimal comma. A failed setlocale changes nothing, so
        // skipping needs no restore.
        if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
            QSKIP("the de_DE.UTF-8 locale is not installed");
        const QByteArray decimal = text(MNumber(-0.1 - 0.2));
        const QByteArray digits = QByteArray::number(MNumber(12.5).digitCount());
        // The locale belongs to the whole process, and a failing QCOMPARE returns at once.
        // Restoring it before the checks keeps it from leaking into later tests.
        std::setlocale(LC_NUMERIC, saved.constData());
        QCOMPARE(decimal, QByteArray("-0.3"));
        QCOMPARE(digits, QByteArray("3"));
    }

    void archiveRoundTrip_data()
    {
        QTest::addColumn<MNumber>("number");
        QTest::newRow("decimal") << MNumber(-2.125);
        QTest::newRow("imaginary decimal") << MNumber(0.1, true);
        // Saving must not reduce: 6/-4 has to come back with the same text.
        QTest::newRow("fraction, unreduced") << fraction(6, -4);
        QTest::newRow("mixed") << mixed(-7, 2);
        QTest::newRow("integer") << MNumber(INT_MIN, false);
        QTest::newRow("imaginary unit") << MNumber::imaginaryUnit;
        QTest::newRow("illegal") << fraction(1, 0);
    }

    void archiveRoundTrip()
    {
        QFETCH(MNumber, number);
        // Loaded over a number of another kind and flag.
        const MNumber copy = loaded(stored(number), MNumber(0.75, !number.isImaginary()));
        QCOMPARE(copy.kind(), number.kind());
        QCOMPARE(copy.isImaginary(), number.isImaginary());
        QCOMPARE(text(copy), text(number));
        QCOMPARE(copy.toDouble(), number.toDouble());
    }

    // Fixes the exact bytes that are written. A round trip alone would still pass if save and load
    // changed together, yet files saved earlier could no longer be read.
    void archiveBytes_data()
    {
        QTest::addColumn<MNumber>("number");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("imaginary integer 3") << MNumber(3, true) << hexBytes("eb 03 00 00 02 00 00 00 01 00 00 00 03 00 00 00");
        QTest::newRow("mixed -7/2") << mixed(-7, 2)
                                    << hexBytes("ec 03 00 00 02 00 00 00 00 00 00 00 f9 ff ff ff 02 00 00 00");
        QTest::newRow("decimal 0.5") << MNumber(0.5)
                                     << hexBytes("e9 03 00 00 02 00 00 00 00 00 00 00 00 00 00 00 00 00 e0 3f");
        // An illegal number ends after the leading fields; it has no numerator or denominator to
        // store.
        QTest::newRow("illegal") << fraction(1, 0) << hexBytes("85 03 00 00 02 00 00 00 00 00 00 00");
    }

    void archiveBytes()
    {
        QFETCH(MNumber, number);
        QFETCH(QByteArray, bytes);
        QCOMPARE(spacedHex(stored(number)), spacedHex(bytes));
    }

    void archiveOlderAndUntrustedForms_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("plain");
        // Loaded over the imaginary decimal 0.75.
        QTest::newRow("old form: code 3, no version or flag") << hexBytes("03 00 00 00 05 00 00 00") << 3 << QByteArray("5");
        QTest::newRow("old form fraction") << hexBytes("02 00 00 00 01 00 00 00 03 00 00 00") << 2 << QByteArray("1/3");
        // In this version the flag is not part of the data, so the target keeps its own: loaded
        // over an imaginary number, 4 becomes 4i. The old form above clears it instead and gives
        // 5.
        QTest::newRow("version 1 keeps the flag") << hexBytes("eb 03 00 00 01 00 00 00 04 00 00 00") << 3
                                                  << QByteArray("4i");
        QTest::newRow("zero denominator") << hexBytes("ea 03 00 00 02 00 00 00 00 00 00 00 05 00 00 00 00 00 00 00")
                                          << -99 << QByteArray("ERROR 011.4");
        QTest::newRow("mixed with zero denominator")
            << hexBytes("ec 03 00 00 02 00 00 00 00 00 00 00 00 00 00 80 00 00 00 00") << -99 << QByteArray("ERROR 011.4");
        // Loading does not tidy up: the number keeps kind 4 although it is below 1, and only
        // reduce turns it into a fraction.
        QTest::newRow("old form mixed below 1")
            << hexBytes("04 00 00 00 fd ff ff ff 05 00 00 00") << 4 << QByteArray("0 3/5");
        QTest::newRow("unknown kind") << hexBytes("ef 03 00 00 02 00 00 00 00 00 00 00") << -99 << QByteArray("ERROR 011.4");
        // The data ends in the middle of a number. The result is illegal, neither a half-read
        // value nor the 0.75 held before.
        QTest::newRow("cut short") << hexBytes("ea 03 00 00 02 00 00 00 00 00 00 00 05 00") << -99
                                   << QByteArray("ERROR 011.4");
    }

    void archiveOlderAndUntrustedForms()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, kind);
        QFETCH(QByteArray, plain);
        MNumber number = loaded(bytes, MNumber(0.75, true));
        QCOMPARE(number.kind(), kind);
        QCOMPARE(text(number), plain);
        // Nothing that was loaded may trap later.
        number.reduce();
        // The results of these calls are not checked; returning is enough, since an integer
        // division trap would end the whole test program. Here the loaded value serves as the
        // divisor.
        MNumber::one.divide(number);
        number.multiply(MNumber(3, false));
        number.intValue();
        number.digitCount();
    }

    // Damaged data gives an illegal number, but a version above the one written today raises an
    // exception, because its layout cannot be known.
    void archiveNewerVersionThrows()
    {
        MNumber number;
        QByteArray bytes = hexBytes("eb 03 00 00 03 00 00 00 00 00 00 00 05 00 00 00");
        // The archive is opened outside the checked expression, so the expected exception has to
        // come from load itself.
        CArchive ar(&bytes, CArchive::Load);
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, number.load(ar));
    }
};

VELTO_TEST_CLASS(TstNumber)
#include "tst_number.moc"
