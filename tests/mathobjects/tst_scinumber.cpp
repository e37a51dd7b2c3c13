// Numbers in scientific notation: normalising, the rounded operations, random numbers and wrong
// answers, the identity key, the expression and decimal text they make, and the archive form.

#include "archivehelpers.h"
#include "carchive.h"
#include "mexception.h"
#include "mexpression.h"
#include "mmathobject.h"
#include "mnumber.h"
#include "mscinumber.h"
#include "randomfunctions.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <climits>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// Gives a marker string when the conversion returns another kind of object, so that the comparison
// with the row's text fails readably instead of going through a null text pointer.
QString decimalText(const MSciNumber& n)
{
    const MMathObject text = n.toDecimalText();
    if (text.kind() != MathObjectText || !text.text())
        return QStringLiteral("<not plain text>");
    return text.text()->toQString();
}

// NaN is unequal to itself, so a pair of NaNs is settled first. The plain a == b is needed for
// infinities, because infinity minus infinity is NaN and would fail the tolerance test. The
// tolerance is 1e-12, scaled by b once b is larger than 1 in size. Zeros of either sign compare
// equal.
bool sameDouble(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return a == b || std::fabs(a - b) < 1e-12 * std::max(1.0, std::fabs(b));
}

} // namespace

// Qt Test runs the private slots, and a slot named like another plus _data supplies the rows for
// that other one. Because the class is declared in a .cpp file, the generated moc file has to be
// included after it.
class TstSciNumber : public QObject
{
    Q_OBJECT

private slots:
    void defaultNumber();
    void normalize_data();
    void normalize();
    void operations_data();
    void operations();
    void operationsOnZeroAndInfinity();
    void identityKey_data();
    void identityKey();
    void toExpression();
    void toDecimalText_data();
    void toDecimalText();
    void randomNumbers();
    void randomIsDeterministic();
    void perturb();
    void archive();
    void archiveAsObject();
};

void TstSciNumber::defaultNumber()
{
    const MSciNumber n;
    QCOMPARE(n.mantissa(), 0.0);
    QCOMPARE(n.exponent(), 0);
    // Going through a copy and then an assignment checks that both fields travel together.
    MSciNumber copy(MSciNumber(2.5, 3));
    MSciNumber assigned;
    assigned = copy;
    QCOMPARE(assigned.mantissa(), 2.5);
    QCOMPARE(assigned.exponent(), 3);
}

void TstSciNumber::normalize_data()
{
    QTest::addColumn<double>("mantissa");
    QTest::addColumn<int>("exponent");
    QTest::addColumn<double>("normalMantissa");
    QTest::addColumn<int>("normalExponent");
    // Two divisions by ten bring 345 to 3.45 and raise the exponent from 0 to 2. In the next row
    // three multiplications bring 0.00345 to 3.45 and lower the exponent from 1 to -2.
    QTest::newRow("too big") << 345.0 << 0 << 3.45 << 2;
    QTest::newRow("too small") << 0.00345 << 1 << 3.45 << -2;
    QTest::newRow("negative, too big") << -25.0 << 1 << -2.5 << 2;
    QTest::newRow("negative, too small") << -0.5 << 0 << -5.0 << -1;
    // Both ends of the range 1 to 10 count as normal, so 10 x 10^3 is not rewritten as 1 x 10^4.
    // The keys and the rounded operations rely on the same rule.
    QTest::newRow("exactly 10 stays") << 10.0 << 3 << 10.0 << 3;
    QTest::newRow("exactly 1 stays") << 1.0 << -4 << 1.0 << -4;
    QTest::newRow("just above 10") << 10.5 << 0 << 1.05 << 1;
    // Numbers that cannot be normalised are left as they are.
    QTest::newRow("zero") << 0.0 << 4 << 0.0 << 4;
    // No number of steps by ten brings zero or an infinity into the range, so the exponent must
    // come back untouched as well.
    QTest::newRow("negative zero") << -0.0 << 4 << -0.0 << 4;
    QTest::newRow("infinity") << infinity << 2 << infinity << 2;
    QTest::newRow("minus infinity") << -infinity << 2 << -infinity << 2;
    QTest::newRow("NaN") << notANumber << 2 << notANumber << 2;
}

void TstSciNumber::normalize()
{
    QFETCH(double, mantissa);
    QFETCH(int, exponent);
    QFETCH(double, normalMantissa);
    QFETCH(int, normalExponent);
    MSciNumber n(mantissa, exponent);
    // normalize() changes the number in place and returns the size of the new mantissa without its
    // sign: -25 x 10^1 becomes -2.5 x 10^2 and the call returns 2.5.
    const double magnitude = n.normalize();
    QVERIFY2(sameDouble(n.mantissa(), normalMantissa), qPrintable(QString::number(n.mantissa(), 'g', 17)));
    QCOMPARE(n.exponent(), normalExponent);
    QVERIFY(sameDouble(magnitude, std::fabs(normalMantissa)));
}

void TstSciNumber::operations_data()
{
    // The three operations share one set of columns. For '^' the second mantissa is the power and
    // e2 is a filler that does not reach the call.
    QTest::addColumn<char>("op");
    QTest::addColumn<double>("m1");
    QTest::addColumn<int>("e1");
    QTest::addColumn<double>("m2");   // the power for '^'
    QTest::addColumn<int>("e2");
    QTest::addColumn<double>("mantissa");
    QTest::addColumn<int>("exponent");
    QTest::newRow("product of exactly 10 stays") << '*' << 2.5 << 3 << 4.0 << 2 << 10.0 << 5;
    QTest::newRow("product normalised") << '*' << 5.0 << 3 << 3.0 << 2 << 1.5 << 6;
    // The operands need not be normalised: 25 times 0.2 is 5, and the exponents add up to -4 + 1 =
    // -3.
    QTest::newRow("product of non-normalised") << '*' << 25.0 << -4 << 0.2 << 1 << 5.0 << -3;
    // Rounding to three decimals turns 9.9996 into 10, which is still in the normal range, so no
    // step to 1 x 10^1 follows.
    QTest::newRow("rounded up to 10 stays 10") << '*' << 9.9996 << 0 << 1.0 << 0 << 10.0 << 0;
    QTest::newRow("quotient") << '/' << 6.0 << 5 << 3.0 << 2 << 2.0 << 3;
    // The quotient 0.33333... is first brought to 3.3333... x 10^-1 and then rounded. Rounding to
    // three decimals before normalising would leave 3.33 and lose a digit.
    QTest::newRow("one third") << '/' << 1.0 << 0 << 3.0 << 0 << 3.333 << -1;
    QTest::newRow("two thirds rounds up") << '/' << 2.0 << 0 << 3.0 << 0 << 6.667 << -1;
    QTest::newRow("square") << '^' << 2.0 << 3 << 2.0 << 0 << 4.0 << 6;
    // The mantissa is raised to the power and the exponent multiplied by it: 5^3 is 125 and 1
    // times 3 is 3, which normalises to 1.25 x 10^5.
    QTest::newRow("cube") << '^' << 5.0 << 1 << 3.0 << 0 << 1.25 << 5;
    // 4^-1 is 0.25 and 2 times -1 is -2. One step of normalising gives 2.5 x 10^-3.
    QTest::newRow("negative power") << '^' << 4.0 << 2 << -1.0 << 0 << 2.5 << -3;
    // Negative mantissas round half away from zero, like positive ones.
    QTest::newRow("negative third") << '/' << -1.0 << 0 << 3.0 << 0 << -3.333 << -1;
    QTest::newRow("negative two thirds") << '/' << 2.0 << 0 << -3.0 << 0 << -6.667 << -1;
    // 1.0625 is exact in binary, so this is a true tie at the third decimal. Adding one half and
    // taking the floor would turn -1062.5 thousandths into -1062, not the expected -1063.
    QTest::newRow("negative half rounds away") << '*' << -1.0625 << 0 << 1.0 << 0 << -1.063 << 0;
    QTest::newRow("positive half rounds away") << '*' << 1.0625 << 0 << 1.0 << 0 << 1.063 << 0;
    QTest::newRow("negative rounded to -10") << '*' << -9.9996 << 0 << 1.0 << 0 << -10.0 << 0;
    QTest::newRow("odd power of a negative") << '^' << -2.0 << 1 << 3.0 << 0 << -8.0 << 3;
}

void TstSciNumber::operations()
{
    QFETCH(char, op);
    QFETCH(double, m1);
    QFETCH(int, e1);
    QFETCH(double, m2);
    QFETCH(int, e2);
    QFETCH(double, mantissa);
    QFETCH(int, exponent);
    const MSciNumber a(m1, e1);
    const MSciNumber b(m2, e2);
    MSciNumber result;
    if (op == '*')
        result = a.multiply(b);
    else if (op == '/')
        result = a.divide(b);
    else
        result = a.power(int(m2));
    // Steps by ten leave small binary errors in the mantissa, hence the tolerance, while the
    // exponent has to match exactly. The 17 digits shown on failure are enough to tell any two
    // doubles apart.
    QVERIFY2(sameDouble(result.mantissa(), mantissa), qPrintable(QString::number(result.mantissa(), 'g', 17)));
    QCOMPARE(result.exponent(), exponent);
    // The operands are unchanged.
    QCOMPARE(a.mantissa(), m1);
    QCOMPARE(a.exponent(), e1);
}

void TstSciNumber::operationsOnZeroAndInfinity()
{
    // These return instead of looping for ever.
    const MSciNumber zeroProduct = MSciNumber(3.0, 2).multiply(MSciNumber(0.0, 5));
    QCOMPARE(zeroProduct.mantissa(), 0.0);
    // The exponents are still added, 2 + 5, although the mantissa is zero and cannot be
    // normalised.
    QCOMPARE(zeroProduct.exponent(), 7);

    // A default number is 0 x 10^0, so this divides 3 by 0 and keeps the exponent 2 - 0. Zero
    // divided by zero, below, gives NaN.
    const MSciNumber byZero = MSciNumber(3.0, 2).divide(MSciNumber());
    QVERIFY(std::isinf(byZero.mantissa()));
    QCOMPARE(byZero.exponent(), 2);

    const MSciNumber undefined = MSciNumber().divide(MSciNumber());
    QVERIFY(std::isnan(undefined.mantissa()));

    // 5^1000 is about 10^699, beyond the largest double at about 1.8 x 10^308. The power is taken
    // on the mantissa, so it becomes infinite, and its reciprocal below falls to zero.
    const MSciNumber overflow = MSciNumber(5.0, 0).power(1000);
    QVERIFY(std::isinf(overflow.mantissa()));
    const MSciNumber underflow = MSciNumber(5.0, 0).power(-1000);
    QCOMPARE(underflow.mantissa(), 0.0);

    // Keys of such numbers are still defined.
    QCOMPARE(MSciNumber(0.0, 3).identityKey(), 1003);
    // With a zero, infinite or NaN mantissa the mantissa part of the key is 0, leaving 1000 plus
    // the exponent: 1003 for 3 and 997 for -3.
    QCOMPARE(MSciNumber(infinity, 3).identityKey(), 1003);
    QCOMPARE(MSciNumber(notANumber, -3).identityKey(), 997);
}

void TstSciNumber::identityKey_data()
{
    QTest::addColumn<double>("mantissa");
    QTest::addColumn<int>("exponent");
    QTest::addColumn<int>("key");
    // The key is the normalised mantissa in ten-thousandths, times 10000, plus 1000 and the
    // exponent. For 3.45 x 10^2 that is 34500 * 10000 + 1000 + 2 = 345001002.
    QTest::newRow("normalised") << 3.45 << 2 << 345001002;
    QTest::newRow("not normalised, same number") << 34.5 << 1 << 345001002;
    // The sign of the mantissa does not enter the key, so equal keys do not prove equal numbers.
    QTest::newRow("negative mantissa") << -3.45 << 2 << 345001002;
    QTest::newRow("other exponent") << 3.45 << -2 << 345000998;
    // Further decimals are cut off, not rounded: 1.23459 contributes 12345, not 12346.
    QTest::newRow("fifth decimal ignored") << 1.23459 << 0 << 123451000;
    QTest::newRow("one") << 1.0 << 0 << 100001000;
    // A mantissa of 10 stays as it is, so 10 x 10^7 does not share the key of 1 x 10^8. The
    // mantissa part is at its largest here, and the result still fits in a 32-bit int.
    QTest::newRow("ten") << 10.0 << 7 << 1000001007;
}

void TstSciNumber::identityKey()
{
    QFETCH(double, mantissa);
    QFETCH(int, exponent);
    QFETCH(int, key);
    const MSciNumber n(mantissa, exponent);
    QCOMPARE(n.identityKey(), key);
    // The number itself is not normalised by asking.
    QCOMPARE(n.mantissa(), mantissa);
}

void TstSciNumber::toExpression()
{
    // The result is a product of two operands: the mantissa as a term, and a power whose base is
    // 10 and whose exponent is -5.
    MExpression e = MSciNumber(3.45, -5).toExpression();
    QCOMPARE(e.kind(), int(KindProduct));
    QCOMPARE(e.operands().count(), 2);
    const MExpression* mantissa = e.operandAt(0);
    const MExpression* power = e.operandAt(1);
    QCOMPARE(mantissa->kind(), int(KindTerm));
    QCOMPARE(power->kind(), int(KindPower));
    QCOMPARE(power->operandAt(0)->term().coefficient().toDouble(), 10.0);
    QCOMPARE(power->operandAt(1)->term().coefficient().toDouble(), -5.0);
    QCOMPARE(mantissa->term().coefficient().kind(), int(MNumber::Decimal));
    QCOMPARE(mantissa->term().coefficient().toDouble(), 3.45);
    // The cross style is checked on the inner nodes as well as on the product, because each node
    // carries its own setting.
    const QList<const MExpression*> nodes{&e, mantissa, power, power->operandAt(1)};
    for (const MExpression* node : nodes)
        QCOMPARE(node->productSignStyle(), int(ProductSignCross));

    QCOMPARE(e.markup(NotationTeX).toQString(), QStringLiteral("3.45\\times10^{-5}"));
    QCOMPARE(e.markup(NotationAsciiMath).toQString(), QStringLiteral("3.45xx10^-5"));

    // A whole mantissa is an integer, and nothing is simplified away.
    MExpression whole = MSciNumber(1.0, 0).toExpression();
    QCOMPARE(whole.operandAt(0)->term().coefficient().kind(), int(MNumber::Integer));
    // Even 1 x 10^0 keeps both factors and the zero exponent, so the scientific form stays
    // visible.
    QCOMPARE(whole.operands().count(), 2);
    QCOMPARE(whole.operandAt(1)->operandAt(1)->term().coefficient().toDouble(), 0.0);
}

void TstSciNumber::toDecimalText_data()
{
    QTest::addColumn<double>("mantissa");
    QTest::addColumn<int>("exponent");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("german");
    // The rows run once in the default locale and once in one with a decimal comma. The expected
    // text is the same both times, so the conversion must not take its separators from the C
    // locale.
    for (const bool german : {false, true}) {
        const char* locale = german ? ", comma locale" : "";
        auto row = [&](const char* name, double m, int e, const char* text) {
            QTest::addRow("%s%s", name, locale) << m << e << QString::fromLatin1(text) << german;
        };
        row("whole", 3.45, 2, "345");
        row("small", 3.45, -5, "0.0000345");
        row("unchanged", 1.2, 0, "1.2");
        row("tenths", 4.0, -1, "0.4");
        // Grouping starts at five digits before the point: 70,000 has a comma, while 4500 in the
        // next row has none.
        row("large, grouped by thousands", 7.0, 4, "70,000");
        row("four digits, not grouped", 4.5, 3, "4500");
        row("nine digits", 9.26, 8, "926,000,000");
        row("negative", -2.5, -2, "-0.025");
        row("mantissa 10", 10.0, 5, "1,000,000");
        // The decimals of the mantissa all survive the shift, so 3.333 x 10^-1 becomes 0.3333 with
        // no further rounding.
        row("three decimals kept", 3.333, -1, "0.3333");
        row("not normalised", 45.6, -3, "0.0456");
        row("mantissa with more places", 0.0456, 2, "4.56");
        row("zero", 0.0, 3, "0");
        // INT_MIN has no positive counterpart in int, so this row covers the very end of the
        // exponent's range. The text falls to 0 instead of spelling out the leading zeros.
        row("far below any double", 1.5, INT_MIN, "0");
    }
}

void TstSciNumber::toDecimalText()
{
    QFETCH(double, mantissa);
    QFETCH(int, exponent);
    QFETCH(QString, text);
    QFETCH(bool, german);
    // Declared outside the if block so that the locale object is still alive when the conversion
    // runs at the end.
    std::optional<GermanLocale> locale;
    if (german) {
        locale.emplace();
        if (!locale->active())
            QSKIP("the de_DE.UTF-8 locale is not installed");
    }
    QCOMPARE(decimalText(MSciNumber(mantissa, exponent)), text);
}

void TstSciNumber::randomNumbers()
{
    // A fixed seed makes the draws repeatable, so the counts and the cases seen below do not vary
    // from run to run.
    threadSrand(7);
    int moved = 0;
    bool sawWhole = false;
    bool sawTenths = false;
    bool sawHundredths = false;
    bool sawExponentEnds = false;
    for (int draw = 0; draw < 3000; ++draw) {
        // The exponent 99 lies outside the permitted -4 to 4, so the check below fails if random()
        // does not overwrite the number.
        MSciNumber n(99.0, 99);
        // A thousand draws each at 0, 100 and 50 percent: the first two fix the result of
        // random(), the last measures how often it moves the mantissa.
        const int percent = draw < 1000 ? 0 : (draw < 2000 ? 100 : 50);
        const bool wasMoved = MSciNumber::random(&n, percent, 4);
        const double m = n.mantissa();
        QVERIFY(n.exponent() >= -4 && n.exponent() <= 4);
        sawExponentEnds = sawExponentEnds || n.exponent() == -4 || n.exponent() == 4;
        const bool normal = std::fabs(m) >= 1.0 && std::fabs(m) <= 10.0;
        // random() returns true exactly when it left the mantissa outside 1 to 10, the range in
        // which normalize() has nothing to do.
        QCOMPARE(normal, !wasMoved);
        if (percent == 0)
            QVERIFY(!wasMoved);
        if (percent == 100)
            QVERIFY(wasMoved);
        if (percent == 50)
            moved += wasMoved ? 1 : 0;
        if (wasMoved)
            continue;
        // Mantissas: 2 ... 9, 1.1 ... 9.9 or 1.01 ... 9.99, never 1 or 10.
        QVERIFY(m > 1.0 && m < 10.0);
        // A value such as 9.99 is not exact in binary, so being a whole number of hundredths is
        // tested with a small tolerance.
        const double hundredths = m * 100.0;
        QVERIFY(std::fabs(hundredths - std::round(hundredths)) < 1e-9);
        // The order of the tests matters: whole numbers would also pass as tenths, and tenths as
        // hundredths.
        if (m == std::round(m)) {
            sawWhole = true;
            QVERIFY(m >= 2.0 && m <= 9.0);
        } else if (std::fabs(m * 10.0 - std::round(m * 10.0)) < 1e-9) {
            sawTenths = true;
        } else {
            sawHundredths = true;
        }
    }
    QVERIFY(sawWhole && sawTenths && sawHundredths && sawExponentEnds);
    // About 500 of the 1000 draws at 50 percent should be moved. The bounds lie more than nine
    // standard deviations away from that.
    QVERIFY2(moved > 350 && moved < 650, qPrintable(QString::number(moved)));

    // Moved mantissas: 10 or 100 times too big or too small.
    for (int draw = 0; draw < 300; ++draw) {
        // A maximum exponent of 0 pins the exponent, which shows that the move does not adjust it.
        // A mantissa of 2.5 could become 25, 250, 0.25 or 0.025.
        MSciNumber n;
        MSciNumber::random(&n, 100, 0);
        QCOMPARE(n.exponent(), 0);
        const double m = n.mantissa();
        QVERIFY((m > 10.0 && m < 1000.0) || (m > 0.01 && m < 1.0));
    }
}

void TstSciNumber::randomIsDeterministic()
{
    QList<MSciNumber> first;
    QList<MSciNumber> second;
    for (QList<MSciNumber>* list : {&first, &second}) {
        // Seeding again before each list restarts the sequence, so the lists agree only if
        // random() draws all its values from this generator.
        threadSrand(11);
        for (int i = 0; i < 20; ++i) {
            MSciNumber n;
            MSciNumber::random(&n, 30, 6);
            list->append(n);
        }
    }
    for (int i = 0; i < first.size(); ++i) {
        QCOMPARE(first[i].mantissa(), second[i].mantissa());
        QCOMPARE(first[i].exponent(), second[i].exponent());
    }
}

void TstSciNumber::perturb()
{
    threadSrand(7);
    bool sawNegated = false;
    bool sawUp = false;
    bool sawDown = false;
    bool sawBigger = false;
    bool sawSmaller = false;
    for (int draw = 0; draw < 2000; ++draw) {
        MSciNumber n(3.45, 4);
        n.perturb();
        // An unchanged mantissa tells which kind of error was made. Exact comparison is fine,
        // since an untouched double keeps its bits.
        if (n.mantissa() == 3.45) {
            // A wrong exponent: negated, one up, one down or any within -4 ... 4.
            QVERIFY(n.exponent() >= -4 && n.exponent() <= 5);
            sawNegated = sawNegated || n.exponent() == -4;
            // Of the three exponents watched for, 5 alone lies outside -4 to 4 and so must come
            // from the step up. Both -4 and 3 may also come from the free choice.
            sawUp = sawUp || n.exponent() == 5;
            sawDown = sawDown || n.exponent() == 3;
        } else {
            // A mantissa moved out of the normal range, the exponent kept.
            QCOMPARE(n.exponent(), 4);
            // The mantissa moves by one factor of ten, up or down, and the exponent does not make
            // up for it, so the value itself is wrong.
            QVERIFY(sameDouble(n.mantissa(), 34.5) || sameDouble(n.mantissa(), 0.345));
            sawBigger = sawBigger || n.mantissa() > 10.0;
            sawSmaller = sawSmaller || n.mantissa() < 1.0;
        }
    }
    QVERIFY(sawNegated && sawUp && sawDown && sawBigger && sawSmaller);
}

void TstSciNumber::archive()
{
    MSciNumber n(2.5, -3);
    const QByteArray bytes = serializedBytes(n);
    // The layout is little-endian: a four-byte version 1, the eight bytes of the double 2.5, then
    // the exponent -3 in two's complement.
    QCOMPARE(spacedHex(bytes), spacedHex(hexBytes("01000000 0000000000000440 fdffffff")));

    // Starts from values unlike the stored ones, so a field that loading skips would show.
    MSciNumber loaded(9.0, 9);
    serializeFrom(loaded, bytes);
    QCOMPARE(loaded.mantissa(), 2.5);
    QCOMPARE(loaded.exponent(), -3);

    // The same bytes with version 2 in front must be refused, not read with the layout of version
    // 1.
    MSciNumber future;
    QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException,
                             serializeFrom(future, hexBytes("02000000 0000000000000440 fdffffff")));
}

void TstSciNumber::archiveAsObject()
{
    MSciNumber::classRecord();
    MSciNumber n(-6.02, 23);
    QByteArray bytes = objectBytes(&n);
    CArchive ar(&bytes, CArchive::Load);
    // The caller owns the object that is read back and has to delete it.
    MSciNumber* loaded = ar.readOwnedObjectAs<MSciNumber>();
    QVERIFY(loaded);
    QCOMPARE(loaded->mantissa(), -6.02);
    QCOMPARE(loaded->exponent(), 23);
    delete loaded;

    // The class record creates a default number, whose mantissa is 0. The dynamic_cast confirms
    // the type before the static_cast relies on it.
    CObject* made = MSciNumber::classRecord()->createObject();
    QVERIFY(dynamic_cast<MSciNumber*>(made));
    QCOMPARE(static_cast<MSciNumber*>(made)->mantissa(), 0.0);
    delete made;
}

VELTO_TEST_CLASS(TstSciNumber)
#include "tst_scinumber.moc"
