/*
 * Draws random numbers, variables and expressions from a fixed seed, many times over, and checks
 * ranges, excluded values and, for small sets, that each permitted result really comes up. The
 * generators fill an expression and often report coefficients as integers in thousandths, so 1000
 * stands for 1; the tests rebuild the expected value from these and compare it with the expression
 * evaluated at a sample x. An impossible request yields the RandomFailure marker and a reported
 * value of -99000. Since the seed is set again before each run, thresholds on how often a branch
 * occurs give the same outcome every time.
 */
#include "mexpression.h"
#include "mnumber.h"
#include "numberfunctions.h"
#include "randomexpressionpickers.h"
#include "randomexpressions.h"
#include "randomfunctions.h"
#include "testregistry.h"

#include <QSet>
#include <QTest>

#include <cmath>
#include <numeric>

namespace {

// Must stay large enough for the checks that want each permitted value seen. The frequency limits
// below are mostly written as shares of it, so they move along when it changes.
constexpr int Draws = 3000;

double randomValueAt(const MExpression& e, double x = 0.0)
{
    double v = 0.0;
    // NAN makes range checks fail, as well as equality checks against an ordinary number, so an
    // expression without a value does not pass those as 0.
    if (!e.approximate(&v, 'x', x))
        return NAN;
    return v;
}

QString randomText(const MExpression& e)
{
    return QString::fromUtf8(e.toLinearText(false).data());
}

bool isFailure(const MExpression& e)
{
    // Failure is reported in band, as an ordinary integer expression with a reserved value, so the
    // check is a plain comparison.
    return e.equalsInteger(RandomFailure);
}

// The numerator and denominator of a drawn number: an integer or mixed-number leaf, or a quotient of two
// integer leaves. False for anything else.
bool constantParts(const MExpression& e, int& numerator, int& denominator)
{
    // A quotient is read as it stands, without reducing it: a drawn 2/4 would give 2 and 4, which
    // lets callers test with gcd that the draw is in lowest terms.
    if (e.kind() == KindQuotient && e.operands().count() == 2) {
        return e.operandAt(0)->integerValue(&numerator) && e.operandAt(1)->integerValue(&denominator);
    }
    if (e.kind() != KindTerm || !e.term().isConstant(false, false))
        return false;
    const MNumber& n = e.term().coefficient();
    if (n.kind() != MNumber::Integer && n.kind() != MNumber::Mixed && n.kind() != MNumber::Fraction)
        return false;
    numerator = n.numerator().intValue();
    denominator = n.denominator().intValue();
    return true;
}

// Restores the variable preference when a test ends.
struct PreferenceGuard
{
    // The preference is shared state, so the guard has to be constructed before a test assigns to
    // it. The destructor also runs when a failing QVERIFY returns early from the test.
    int saved = currentVariablePreference.load();
    ~PreferenceGuard() { currentVariablePreference = saved; }
};

} // namespace

class TstRandomExpressions : public QObject
{
    Q_OBJECT

private slots:
    // QTest calls this before each test function and again before each data row, so a row draws
    // the same sequence whichever tests ran earlier.
    void init() { threadSrand(7); }

    void integers_data();
    void integers();
    void decimalsNeverZero_data();
    void decimalsNeverZero();
    void decimalValuesExact();
    void fixedDenominatorCoprime_data();
    void fixedDenominatorCoprime();
    void fractionSignsAndAvoid();
    void mixedNumberWholeParts();
    void mixedNumbersStayInRange_data();
    void mixedNumbersStayInRange();
    void mixedNumberWithoutRoom_data();
    void mixedNumberWithoutRoom();
    void fractionOrMixedKind();
    void unknownKind_data();
    void unknownKind();
    void impossibleRequestsFail_data();
    void impossibleRequestsFail();
    void impossibleCoefficientsFail();
    void sameSeedSameDraws();

    void variableLetter_data();
    void variableLetter();
    void variablePairsAndTriples_data();
    void variablePairsAndTriples();

    void binomialValues();
    void scaledBinomialValues();

    void linearCombination();
    void linearExpressionWithValue_data();
    void linearExpressionWithValue();
    void linearExpressionWithValueExample();
    void linearFormsStayLinear();
    void monomial();
    void quadraticForm();
    void squareRoots();
};

void TstRandomExpressions::integers_data()
{
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<bool>("notZero");
    // An avoid of 0 means that nothing is avoided: the first row passes 0 and still permits 0 as a
    // result.
    QTest::addColumn<int>("avoid");
    QTest::addColumn<QList<int>>("allowed");

    QTest::newRow("zero allowed") << -2 << 2 << false << 0 << QList<int>{-2, -1, 0, 1, 2};
    QTest::newRow("not zero") << -2 << 2 << true << 0 << QList<int>{-2, -1, 1, 2};
    QTest::newRow("not zero, avoid 1") << -2 << 2 << true << 1 << QList<int>{-2, -1, 2};
    // With lo equal to hi there is no choice left, and the single value takes precedence over
    // notZero.
    QTest::newRow("one value is kept even if zero") << 0 << 0 << true << 0 << QList<int>{0};
    QTest::newRow("lo above hi gives lo") << 7 << 3 << false << 0 << QList<int>{7};
}

void TstRandomExpressions::integers()
{
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(bool, notZero);
    QFETCH(int, avoid);
    QFETCH(QList<int>, allowed);

    QSet<int> seen;
    // The same expression is passed to each draw, so the generator has to replace the previous
    // content completely.
    MExpression e;
    for (int i = 0; i < Draws; ++i) {
        randomNumberExpression(e, lo, hi, RandomInteger, notZero, avoid);
        int n = 0;
        QVERIFY(e.integerValue(&n));
        QVERIFY2(allowed.contains(n), qPrintable(QString::number(n)));
        seen.insert(n);
    }
    // The seen values all lie in the allowed list, so equal sizes mean equal sets: a permitted
    // value that never comes up fails here.
    QCOMPARE(seen.size(), allowed.size());
}

void TstRandomExpressions::decimalsNeverZero_data()
{
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<int>("places");
    QTest::addColumn<int>("avoid");

    QTest::newRow("free places") << -1 << 1 << 0 << 0;
    QTest::newRow("one place") << 0 << 1 << 1 << 0;
    QTest::newRow("two places, avoid 1") << -1 << 1 << 2 << 1;
    QTest::newRow("three places") << -2 << 0 << 3 << 0;
}

void TstRandomExpressions::decimalsNeverZero()
{
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(int, places);
    QFETCH(int, avoid);

    // With places 0 the generator chooses the number of places itself; the scale of 1000 accepts
    // up to three of them.
    const double scale = places > 0 ? std::pow(10.0, places) : 1000.0;
    MExpression e;
    for (int i = 0; i < Draws; ++i) {
        // notZero is ignored for decimals: zero is never drawn from a true range.
        randomNumberExpression(e, lo, hi, RandomDecimal, false, avoid, 0, places);
        const double v = randomValueAt(e);
        QVERIFY2(v != 0.0, qPrintable(randomText(e)));
        QVERIFY(v >= lo && v <= hi);
        QVERIFY(avoid == 0 || v != avoid);
        // With two places, 1.25 scales to 125, a whole number, while a third decimal would leave a
        // remainder. The comparison is tolerant because decimal fractions are not exact in binary.
        QVERIFY2(nearlyEqual(v * scale, std::round(v * scale)), qPrintable(randomText(e)));
    }
    // A one-value range gives that value.
    randomNumberExpression(e, 3, 3, RandomDecimal, true, 0, 0, 2);
    QVERIFY(e.equalsInteger(3));
}

void TstRandomExpressions::decimalValuesExact()
{
    // Every hundredth from 1 to 3 comes up; its reported value is exact (2.01 is 2010, not 2009).
    QSet<int> seen;
    MExpression e;
    for (int i = 0; i < Draws; ++i) {
        int value = 0;
        randomNumberExpressionWithValue(e, 1, 3, RandomDecimal, value, false, 0, 0, 2);
        // Rounding is needed: 2.01 * 100 comes out just below 201 in binary, and cutting it off
        // would give 200.
        const int hundredths = int(std::lround(randomValueAt(e) * 100));
        // A hundredth is ten thousandths, so 201 hundredths must be reported as 2010.
        QCOMPARE(value, hundredths * 10);
        seen.insert(hundredths);
    }
    QVERIFY(seen.contains(201));
    QVERIFY(seen.contains(257));
}

void TstRandomExpressions::fixedDenominatorCoprime_data()
{
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<bool>("notZero");

    // The integer branch draws from lo ... hi, far from the fractions' values, so a whole fraction shows.
    QTest::newRow("non-negative") << 10 << 12 << false;
    QTest::newRow("negative, zero allowed") << -12 << -10 << false;
    QTest::newRow("negative, not zero") << -12 << -10 << true;
}

void TstRandomExpressions::fixedDenominatorCoprime()
{
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(bool, notZero);

    int wholes = 0;
    QSet<int> numerators;
    MExpression e;
    for (int i = 0; i < Draws; ++i) {
        // The 6 is the requested denominator, which the fraction branch has to use unchanged.
        randomNumberExpression(e, lo, hi, RandomFraction, notZero, 0, 6);
        int numerator = 0;
        int denominator = 0;
        QVERIFY2(constantParts(e, numerator, denominator), qPrintable(randomText(e)));
        // Denominator 1 must come from the integer branch. With lo = 10 and hi = 12, a fraction
        // such as 6/6 that collapsed to 1 would fall outside the range and fail here.
        if (denominator == 1) {
            QVERIFY2(numerator >= lo && numerator <= hi, qPrintable(randomText(e)));
            ++wholes;
            continue;
        }
        QCOMPARE(denominator, 6);
        // std::gcd works on absolute values, so the check also holds for negative numerators.
        QCOMPARE(std::gcd(numerator, 6), 1);
        QVERIFY(lo < 0 || numerator > 0);
        numerators.insert(numerator);
    }
    // The integer branch is a rare but real case: more than 60 and fewer than 450 of the 3000
    // draws.
    QVERIFY(wholes > Draws * 2 / 100 && wholes < Draws * 15 / 100);
    // These are the numbers below 12 that share no factor with 6. A negative lo brings in both
    // signs, and each numerator has to turn up.
    const QSet<int> expected = lo < 0 ? QSet<int>{-11, -7, -5, -1, 1, 5, 7, 11} : QSet<int>{1, 5, 7, 11};
    QCOMPARE(numerators, expected);
}

void TstRandomExpressions::fractionSignsAndAvoid()
{
    MExpression e;
    for (int i = 0; i < Draws; ++i) {
        // Without notZero a fraction draw may be 0, but a lo of 0 rules out negative values.
        randomNumberExpression(e, 0, 5, RandomFraction);
        QVERIFY2(randomValueAt(e) >= 0, qPrintable(randomText(e)));

        randomNumberExpression(e, -5, 5, RandomFraction, true);
        QVERIFY2(randomValueAt(e) != 0, qPrintable(randomText(e)));

        // A chosen denominator may reduce g / d to 1; avoid 1 keeps it out.
        randomNumberExpression(e, 0, 4, RandomFraction, true, 1);
        QVERIFY2(!e.equalsInteger(1), qPrintable(randomText(e)));
    }
}

void TstRandomExpressions::mixedNumberWholeParts()
{
    // hi < 6, lo <= -3: whole parts -3 ... 2 mostly, lo ... hi in the rare branches.
    int outside = 0;
    MExpression e;
    for (int i = 0; i < Draws; ++i) {
        randomNumberExpression(e, -8, 4, RandomMixedNumber);
        const double v = randomValueAt(e);
        // One unit is granted beyond each end, because a fraction can be added to an outermost
        // whole part: -8 with 1/2 attached is -8.5.
        QVERIFY(v >= -9 && v <= 5);
        // Whole parts -3 ... 2 with a fraction stay above -4 and below 3, so a value beyond these
        // limits must come from a rare branch. Fewer than 360 of the 3000 draws may do so.
        if (v < -4 || v >= 3)
            ++outside;
        int numerator = 0;
        int denominator = 0;
        QVERIFY2(constantParts(e, numerator, denominator), qPrintable(randomText(e)));
        if (denominator != 1) {
            // No denominator was requested, so the generator picks one itself, from 2 to 4.
            QVERIFY(denominator >= 2 && denominator <= 4);
            QCOMPARE(std::gcd(numerator, denominator), 1);
        }
    }
    QVERIFY(outside < Draws * 12 / 100);

    // hi = 40, lo = 1: the main branch stays within 1 ... 20.
    int above = 0;
    for (int i = 0; i < Draws; ++i) {
        randomNumberExpression(e, 1, 40, RandomMixedNumber, false, 0, 3);
        const double v = randomValueAt(e);
        QVERIFY(v >= 1 && v <= 41);
        // A whole part of at most 20 plus a fraction stays below 21. Larger values show that the
        // rare branch still uses the full range, and they have to occur at least once.
        if (v > 21)
            ++above;
        QVERIFY(e.isIntegerConstant() || e.isMixedNumberConstant());
    }
    QVERIFY(above > 0 && above < Draws * 12 / 100);
}

void TstRandomExpressions::mixedNumbersStayInRange_data()
{
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<int>("avoid");

    QTest::newRow("-10 ... 10") << -10 << 10 << 0;
    QTest::newRow("-3 ... 3") << -3 << 3 << 0;
    QTest::newRow("-2 ... 2, avoid 1") << -2 << 2 << 1;
    QTest::newRow("-30 ... 30") << -30 << 30 << 0;
    QTest::newRow("1 ... 2") << 1 << 2 << 0;
    QTest::newRow("1 ... 4, avoid 2") << 1 << 4 << 2;
    QTest::newRow("1 ... 6") << 1 << 6 << 0;
    QTest::newRow("-12 ... -5") << -12 << -5 << 0;
}

void TstRandomExpressions::mixedNumbersStayInRange()
{
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(int, avoid);

    // Both kinds; the fraction half of kind 2 is drawn by size, so there only mixed numbers are held
    // to the range.
    double lowest = hi;
    double highest = lo;
    MExpression e;
    for (int kind : {int(RandomMixedNumber), int(RandomFractionOrMixed)}) {
        // The outermost units of a wide range such as -30 ... 30 come up seldom, and the check
        // after the loops needs a mixed number in both of them.
        for (int i = 0; i < 10000; ++i) {
            randomNumberExpression(e, lo, hi, kind, true, avoid);
            // Unlike in mixedNumberWholeParts, notZero is set here and mixed numbers get no extra
            // unit: 10 with a fraction attached would be outside -10 ... 10.
            const double v = randomValueAt(e);
            QVERIFY2(v != 0.0, qPrintable(randomText(e)));
            QVERIFY2(avoid == 0 || v != avoid, qPrintable(randomText(e)));
            if (kind == RandomMixedNumber || e.isMixedNumberConstant())
                QVERIFY2(v >= lo && v <= hi, qPrintable(QStringLiteral("%1 in kind %2").arg(randomText(e)).arg(kind)));
            if (e.isMixedNumberConstant()) {
                lowest = std::min(lowest, v);
                highest = std::max(highest, v);
            }
        }
    }
    // The whole parts still reach both ends of the range.
    QVERIFY2(lowest < lo + 1 && highest > hi - 1, qPrintable(QStringLiteral("%1 ... %2").arg(lowest).arg(highest)));
}

void TstRandomExpressions::mixedNumberWithoutRoom_data()
{
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<int>("expected");

    QTest::newRow("one value") << 1 << 1 << 1;
    // Between -1 and 0 there are only proper fractions, which are not mixed numbers. With 0
    // excluded, -1 is the one integer left.
    QTest::newRow("-1 ... 0, not zero") << -1 << 0 << -1;
    QTest::newRow("lo above hi gives lo") << 5 << 2 << 5;
}

void TstRandomExpressions::mixedNumberWithoutRoom()
{
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(int, expected);

    // No mixed number fits the range: the integer is drawn instead.
    MExpression e;
    // Each row has a single possible result, so the repetition is there to visit the different
    // random branches, not to collect values.
    for (int i = 0; i < 200; ++i) {
        randomNumberExpression(e, lo, hi, RandomMixedNumber, true);
        QVERIFY2(e.equalsInteger(expected), qPrintable(randomText(e)));
    }
}

void TstRandomExpressions::fractionOrMixedKind()
{
    int mixed = 0;
    int fractions = 0;
    MExpression e;
    for (int i = 0; i < Draws; ++i) {
        randomNumberExpression(e, 1, 9, RandomFractionOrMixed, true);
        int numerator = 0;
        int denominator = 0;
        QVERIFY2(constantParts(e, numerator, denominator), qPrintable(randomText(e)));
        // The two bool results count as 0 or 1. Each of the two forms must make up more than a
        // quarter of the draws, that is over 750 of 3000; whole numbers may take some of the rest.
        mixed += e.isMixedNumberConstant();
        fractions += e.kind() == KindQuotient;
    }
    QVERIFY(mixed > Draws / 4);
    QVERIFY(fractions > Draws / 4);
}

void TstRandomExpressions::unknownKind_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("0") << 0;
    QTest::newRow("5") << 5;
    QTest::newRow("504") << 504;
    QTest::newRow("-1") << -1;
}

void TstRandomExpressions::unknownKind()
{
    QFETCH(int, kind);
    MExpression e;
    // Starting at 0 makes a value that the generator left untouched visible as a failure.
    int value = 0;
    randomNumberExpressionWithValue(e, 1, 9, kind, value);
    QVERIFY(isFailure(e));
    // Failure shows in both outputs: the expression holds the marker and the reported value is
    // -99000, so a caller can test either one.
    QCOMPARE(value, -99000);
}

void TstRandomExpressions::impossibleRequestsFail_data()
{
    QTest::addColumn<int>("lo");
    QTest::addColumn<int>("hi");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("notZero");
    QTest::addColumn<int>("avoid");

    QTest::newRow("integer, one value avoided") << 4 << 4 << int(RandomInteger) << false << 4;
    // An empty range normally falls back to lo, here 7, but 7 is also the avoided value, so
    // nothing remains.
    QTest::newRow("integer, empty range") << 7 << 3 << int(RandomInteger) << false << 7;
    // notZero removes 0 and avoid removes 1, which empties the range 0 ... 1.
    QTest::newRow("integer, zero and avoid fill the range") << 0 << 1 << int(RandomInteger) << true << 1;
    QTest::newRow("decimal, one value avoided") << 2 << 2 << int(RandomDecimal) << false << 2;
    QTest::newRow("decimal, empty range") << 5 << -5 << int(RandomDecimal) << true << 5;
}

void TstRandomExpressions::impossibleRequestsFail()
{
    QFETCH(int, lo);
    QFETCH(int, hi);
    QFETCH(int, kind);
    QFETCH(bool, notZero);
    QFETCH(int, avoid);

    MExpression e;
    randomNumberExpression(e, lo, hi, kind, notZero, avoid);
    QVERIFY2(isFailure(e), qPrintable(randomText(e)));

    // A fraction whose integer branch is impossible fails there and only there.
    int failures = 0;
    for (int i = 0; i < 1000; ++i) {
        // With 5 ... 5 and 5 avoided, the integer branch has no candidate while the fraction
        // branch still works. Some draws must therefore fail, but fewer than 200 of 1000, and a
        // successful draw must not be 5.
        randomNumberExpression(e, 5, 5, RandomFraction, false, 5);
        if (isFailure(e))
            ++failures;
        else
            QVERIFY2(!e.equalsInteger(5), qPrintable(randomText(e)));
    }
    QVERIFY(failures > 0 && failures < 200);
}

void TstRandomExpressions::impossibleCoefficientsFail()
{
    // Coefficients that must avoid 1 in the range 1 ... 1 become the marker; the result is still built.
    MExpression e;
    MExpression coefficient;
    int value = 0;
    // The marker sits in the coefficient, not in the whole expression, so a caller has to look at
    // the coefficient or at its reported value to notice the failure.
    randomMonomial(e, MExpression("x"), MExpression::one, value, coefficient, 1, 1, RandomInteger, false, false, 2);
    QVERIFY(isFailure(coefficient));
    QCOMPARE(value, -99000);

    // A factor range of -1 leaves only the avoided 1.
    int value1 = 0;
    int value2 = 0;
    int factorValue = 0;
    randomScaledBinomial(e, MExpression("x"), -1, RandomInteger, false, false, true, value1, value2, factorValue);
    QCOMPARE(factorValue, -99000);

    // No coefficient other than 0 and 1 lies in 0 ... 0.
    int code = 0;
    randomSquareRoot(e, code, value, 0, true, 0, 0, 4, 3, false);
    QCOMPARE(value, -99000);
    // The radicand is still drawn from the given factors: 4·3 = 12 is encoded as 12 · 100000,
    // whatever happened to the coefficient.
    QCOMPARE(code, 1200000);
}

void TstRandomExpressions::sameSeedSameDraws()
{
    auto run = [] {
        // Reseeding inside the lambda is what makes the two runs comparable; without it the second
        // run would continue the sequence where the first one stopped.
        threadSrand(1234);
        QStringList out;
        MExpression e;
        int values[6] = {};
        for (int kind : {1, 2, 3, 4, 505}) {
            out << randomText(randomNumberExpression(e, -9, 9, kind, true));
            out << randomText(randomLinearExpressionOfForm(e, MExpression("x"), 2, 6, values, kind, true, false, false));
        }
        return out;
    };
    QCOMPARE(run(), run());
}

void TstRandomExpressions::variableLetter_data()
{
    QTest::addColumn<QByteArray>("pool");
    // A separate flag is needed because constData() of a null QByteArray still returns a valid
    // pointer to an empty string, never nullptr.
    QTest::addColumn<bool>("nullPool");
    QTest::addColumn<int>("preference");
    QTest::addColumn<QByteArray>("allowed");

    // A preference of 1 picks x if the pool contains it or if there is no pool to choose from. A
    // pool without x overrides the preference, so abc gives a, b or c.
    QTest::newRow("x preferred, pool without x") << QByteArray("abc") << false << 1 << QByteArray("abc");
    QTest::newRow("x preferred, pool with x") << QByteArray("abx") << false << 1 << QByteArray("x");
    QTest::newRow("x preferred, null pool") << QByteArray() << true << 1 << QByteArray("x");
    QTest::newRow("x preferred, empty pool") << QByteArray("") << false << 1 << QByteArray("x");
    QTest::newRow("no preference") << QByteArray("abx") << false << 0 << QByteArray("abx");
    QTest::newRow("default pool") << QByteArray() << true << 0 << QByteArray("xnabmkvrp");
    QTest::newRow("one letter") << QByteArray("q") << false << 0 << QByteArray("q");
}

void TstRandomExpressions::variableLetter()
{
    QFETCH(QByteArray, pool);
    QFETCH(bool, nullPool);
    QFETCH(int, preference);
    QFETCH(QByteArray, allowed);

    // Constructed before the assignment below, so that it saves the old preference.
    PreferenceGuard guard;
    currentVariablePreference = preference;
    QSet<char> seen;
    for (int i = 0; i < 500; ++i) {
        const char letter = randomVariableLetter(nullPool ? nullptr : pool.constData());
        QVERIFY2(allowed.contains(letter), qPrintable(QString(QChar(letter))));
        seen.insert(letter);
    }
    // Each letter seen is allowed, so equal counts mean that every distinct allowed letter was
    // drawn within the 500 rounds.
    QCOMPARE(seen.size(), int(QSet<char>(allowed.begin(), allowed.end()).size()));

    MExpression e;
    randomVariableExpression(e, nullPool ? nullptr : pool.constData());
    // The expression must be the bare letter, with no coefficient or exponent around it.
    QVERIFY(e.isSingleVariable(false, false));
    QVERIFY(allowed.contains(e.onlyVariable()));
}

void TstRandomExpressions::variablePairsAndTriples_data()
{
    QTest::addColumn<QByteArray>("pool");
    QTest::addColumn<int>("size");
    QTest::addColumn<QStringList>("allowed");

    const QStringList defaultPairs{"xy", "mn", "ab", "uv"};
    const QStringList defaultTriples{"xyz", "abc", "mnp", "pqr", "hjk", "mpq"};
    QTest::newRow("one pair") << QByteArray("ab") << 2 << QStringList{"ab"};
    // A pool is read as consecutive groups, so abxy offers ab and xy. A length that does not
    // divide evenly, such as three letters for pairs or four for triples, makes the generator use
    // its default groups.
    QTest::newRow("odd pool") << QByteArray("abc") << 2 << defaultPairs;
    QTest::newRow("null pair pool") << QByteArray() << 2 << defaultPairs;
    QTest::newRow("preference ignored by pairs") << QByteArray("abxy") << 2 << QStringList{"ab", "xy"};
    QTest::newRow("one triple") << QByteArray("abc") << 3 << QStringList{"abc"};
    QTest::newRow("pool not in triples") << QByteArray("abcd") << 3 << defaultTriples;
    QTest::newRow("preference ignored by triples") << QByteArray("abcxyz") << 3 << QStringList{"abc", "xyz"};
}

void TstRandomExpressions::variablePairsAndTriples()
{
    QFETCH(QByteArray, pool);
    QFETCH(int, size);
    QFETCH(QStringList, allowed);

    PreferenceGuard guard;
    // The preference for x is switched on deliberately: the pool abxy must still give ab as well
    // as xy.
    currentVariablePreference = 1;
    const char* letters = pool.isNull() ? nullptr : pool.constData();
    QSet<QString> seen;
    MExpression first;
    MExpression second;
    MExpression third;
    for (int i = 0; i < 500; ++i) {
        QString drawn;
        if (size == 2) {
            randomVariablePair(first, second, letters);
            // The letters are joined in the order of the output arguments, so a pair that came
            // back swapped, ba instead of ab, would not be in the list.
            drawn = QString(QChar(first.onlyVariable())) + QChar(second.onlyVariable());
        } else {
            randomVariableTriple(first, second, third, letters);
            drawn = QString(QChar(first.onlyVariable())) + QChar(second.onlyVariable()) + QChar(third.onlyVariable());
        }
        QVERIFY2(allowed.contains(drawn), qPrintable(drawn));
        seen.insert(drawn);
    }
    QCOMPARE(seen.size(), int(allowed.size()));
}

void TstRandomExpressions::binomialValues()
{
    const MExpression x("x");
    MExpression e;
    for (int i = 0; i < 500; ++i) {
        int value1 = 0;
        int value2 = 0;
        // With 100 as the last argument the first coefficient is 1 in each draw; the second loop
        // passes 0 and allows others.
        randomBinomial(e, x, 6, RandomInteger, value1, value2, 100);
        // The first coefficient is 1; the terms are 1·x + c or 1 + c·x.
        QCOMPARE(value1, 1000);
        QVERIFY(value2 != 0 && std::abs(value2) <= 6000);
        const double c = value2 / 1000.0;
        const double at2 = randomValueAt(e, 2);
        // The terms may come in either role: with c = 3 at x = 2, x + 3 gives 5 and 1 + 3x gives
        // 7. Integers this small are exact in a double, so == is enough.
        QVERIFY2(at2 == 2 + c || at2 == 1 + 2 * c, qPrintable(randomText(e)));
    }
    for (int i = 0; i < 500; ++i) {
        int value1 = 0;
        int value2 = 0;
        randomBinomial(e, x, 6, RandomFraction, value1, value2, 0);
        const double c1 = value1 / 1000.0;
        const double c2 = value2 / 1000.0;
        const double at3 = randomValueAt(e, 3);
        // Thousandths cannot hold a fraction such as 1/3 exactly. An error below 0.001 in each
        // coefficient grows to less than 0.004 at x = 3, which the tolerance of 0.01 covers.
        QVERIFY2(std::fabs(at3 - (3 * c1 + c2)) < 0.01 || std::fabs(at3 - (c1 + 3 * c2)) < 0.01, qPrintable(randomText(e)));
    }
}

void TstRandomExpressions::scaledBinomialValues()
{
    const MExpression x("x");
    MExpression e;
    for (int i = 0; i < 500; ++i) {
        int value1 = 0;
        int value2 = 0;
        int factor = 0;
        randomScaledBinomial(e, x, 5, RandomInteger, true, true, false, value1, value2, factor);
        // A negative factor replaces any variable factor.
        QVERIFY(factor <= -1000 && factor >= -5000);
        const double n = factor / 1000.0;
        const double c1 = value1 / 1000.0;
        const double c2 = value2 / 1000.0;
        const double at2 = randomValueAt(e, 2);
        // The factor multiplies both terms: n = -2 with coefficients 3 and 1 gives -2 · (2·3 + 1)
        // = -14 at x = 2, or -10 if x stands with the other coefficient.
        QVERIFY2(at2 == n * (2 * c1 + c2) || at2 == n * (c1 + 2 * c2), qPrintable(randomText(e)));

        randomScaledBinomial(e, x, 5, RandomInteger, false, false, false, value1, value2, factor);
        // A factor of 0 would remove the binomial and a factor of 1 would not show, so neither may
        // be drawn. Degree 1 also proves that no variable factor slipped in.
        QVERIFY(factor != 0 && factor != 1000);
        QCOMPARE(e.polynomialDegree(true, true), 1);
    }
}

void TstRandomExpressions::linearCombination()
{
    const MExpression x("x");
    MExpression e;
    MExpression c1;
    MExpression c2;
    for (int i = 0; i < 500; ++i) {
        int value1 = 0;
        int value2 = 0;
        randomLinearCombination(e, x, MExpression::one, value1, value2, c1, c2, -5, 5, RandomInteger, false, true,
                                false);
        QVERIFY(c1.equalsInteger(1));
        QCOMPARE(value1, 1000);
        // At x = 10 the two coefficients separate clearly: x - 4 gives 6, matching 10 + (-4000) /
        // 1000.
        QCOMPARE(randomValueAt(e, 10), 10 + value2 / 1000.0);

        randomLinearCombination(e, x, MExpression::one, value1, value2, c1, c2, -5, 30, RandomInteger, true, false,
                                true);
        int prime = 0;
        QVERIFY(c1.integerValue(&prime));
        // 29 is the largest prime up to hi = 30. A number with a square factor, such as 4 or 12,
        // is refused by the second condition.
        QVERIFY(prime >= 2 && prime <= 29 && largestSquareDivisor(prime) == 1);
        QCOMPARE(value1, prime * 1000);

        // Fractions or mixed numbers: never both whole.
        randomLinearCombination(e, x, MExpression::one, value1, value2, c1, c2, -5, 5, RandomFractionOrMixed, false,
                                false, false);
        QVERIFY(!c1.isIntegerConstant() || !c2.isIntegerConstant());
        // The coefficients themselves are evaluated here, not their thousandths, so fractions lose
        // nothing and the tolerance can be tight.
        QVERIFY(std::fabs(randomValueAt(e, 10) - (10 * randomValueAt(c1) + randomValueAt(c2))) < 1e-9);
    }
}

void TstRandomExpressions::linearExpressionWithValue_data()
{
    QTest::addColumn<int>("xValue");
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("spread");
    QTest::addColumn<bool>("positiveOnly");
    QTest::addColumn<int>("low");
    QTest::addColumn<int>("high");

    // The bounds for l follow the whole quotient target / xValue with spread / 8 on either side:
    // 41 / 12 gives 3 and 16 / 8 gives 2, hence 1 ... 5.
    QTest::newRow("angle") << 12 << 41 << 16 << false << 1 << 5;
    // With xValue 0 there is no quotient, and the range is centred on 1: 24 / 8 = 3 gives -2 ...
    // 4. The next row, whose quotient is 0, is centred on 1 as well.
    QTest::newRow("x is 0") << 0 << 30 << 24 << false << -2 << 4;
    QTest::newRow("quotient 0") << 50 << 7 << 16 << false << -1 << 3;
    QTest::newRow("negative quotient") << 4 << -20 << 16 << false << -7 << -3;
    // -20 / 4 = -5 with a spread of 2 lies wholly below zero, so positiveOnly leaves just 1.
    QTest::newRow("negative, positive only") << 4 << -20 << 16 << true << 1 << 1;
    // 20 / 10 = 2 with 40 / 8 = 5 would reach from -3 to 7; positiveOnly lifts the lower end to 1.
    QTest::newRow("low end pushed up") << 10 << 20 << 40 << true << 1 << 7;
    // 7 / 8 is 0 in whole numbers, so l is fixed at 17 / 5 = 3.
    QTest::newRow("no spread") << 5 << 17 << 7 << false << 3 << 3;
}

void TstRandomExpressions::linearExpressionWithValue()
{
    QFETCH(int, xValue);
    QFETCH(int, target);
    QFETCH(int, spread);
    QFETCH(bool, positiveOnly);
    QFETCH(int, low);
    QFETCH(int, high);

    const MExpression x("x");
    MExpression e;
    for (int i = 0; i < 500; ++i) {
        int l = 0;
        int k = 0;
        randomLinearExpressionWithValue(e, x, xValue, target, spread, l, k, positiveOnly);
        QCOMPARE(randomValueAt(e, xValue), double(target));
        // l must not be 0 even where the range spans it, as the variable would vanish and the
        // degree check below would fail.
        QVERIFY(l != 0 && l >= low && l <= high);
        // k makes up whatever l·xValue leaves of the target, so the requested value is met exactly
        // for any l.
        QCOMPARE(k, target - xValue * l);
        QCOMPARE(e.polynomialDegree(true, true), 1);
    }
    // The overload without l and k has to reach the same target.
    randomLinearExpressionWithValue(e, x, xValue, target, spread, positiveOnly);
    QCOMPARE(randomValueAt(e, xValue), double(target));
}

void TstRandomExpressions::linearExpressionWithValueExample()
{
    const MExpression x("x");
    QSet<QString> texts;
    MExpression e;
    for (int i = 0; i < 2000; ++i) {
        int l = 0;
        int k = 0;
        randomLinearExpressionWithValue(e, x, 12, 41, 16, l, k, false);
        // For l = 3 the constant is 41 - 12·3 = 5. The terms may come in either order, and both
        // orders must appear among the draws.
        if (l == 3)
            texts.insert(randomText(e));
    }
    QCOMPARE(texts, (QSet<QString>{"3x + 5", "5 + 3x"}));
}

void TstRandomExpressions::linearFormsStayLinear()
{
    const MExpression x("x");
    MExpression e;
    for (int form = 0; form <= 3; ++form) {
        for (int i = 0; i < 200; ++i) {
            int values[6] = {};
            // The alternating flag makes both settings run for each form, while the variable
            // factor stays off throughout.
            randomLinearExpressionOfForm(e, x, form, 6, values, RandomInteger, false, i % 2 == 0, false);
            QVERIFY2(e.isWellFormed(), qPrintable(randomText(e)));
            // Without a variable factor the extra term of form 2 is never x·x.
            QVERIFY2(e.polynomialDegree(true, true) <= 1, qPrintable(randomText(e)));
        }
    }
    // With a variable factor the degree rises to 2 at most.
    bool quadratic = false;
    for (int i = 0; i < 300; ++i) {
        int values[6] = {};
        randomLinearExpressionOfForm(e, x, 2, 6, values, RandomInteger, true, false, false);
        const int degree = e.polynomialDegree(true, true);
        QVERIFY2(degree <= 2, qPrintable(randomText(e)));
        // Remembers whether any draw reached degree 2; otherwise a generator that ignored the
        // variable factor would pass the upper limit unnoticed.
        quadratic = quadratic || degree == 2;
    }
    QVERIFY(quadratic);
}

void TstRandomExpressions::monomial()
{
    const MExpression x("x");
    const MExpression y("y");
    MExpression e;
    MExpression coefficient;
    for (int i = 0; i < 500; ++i) {
        int value = 0;
        // A maximum degree of 0 leaves no room for x or y, so the whole monomial is its
        // coefficient, and -4 is reported as -4000.
        randomMonomial(e, x, y, value, coefficient, -6, 6, RandomInteger, false, false, 0);
        QVERIFY(e.isIntegerConstant());
        QVERIFY(!e.equalsInteger(0) && !e.equalsInteger(1));
        QCOMPARE(value, int(randomValueAt(e)) * 1000);

        randomMonomial(e, x, MExpression::one, value, coefficient, 0, 6, RandomInteger, true, false, 3);
        QVERIFY(e.polynomialDegree(true, true) <= 3);
        // The range starts at 0, but 0 and 1 are never used as coefficients, so 2 is the smallest
        // one left.
        QVERIFY(randomValueAt(coefficient) >= 2);
        // The second base is the constant 1, so the whole degree belongs to x: 3x^2 gives 3 · 2^2
        // = 12 at x = 2.
        QCOMPARE(randomValueAt(e, 2), randomValueAt(coefficient) * std::pow(2.0, e.polynomialDegree(true, true)));

        randomMonomial(e, x, y, value, coefficient, -6, 6, RandomFractionOrMixed, false, false, 2);
        // When fractions or mixed numbers are asked for, a whole coefficient is not accepted.
        QVERIFY(!coefficient.isIntegerConstant());
    }
}

void TstRandomExpressions::quadraticForm()
{
    const MExpression x("x");
    MExpression e;
    MExpression c0;
    MExpression c1;
    MExpression c2;
    for (int i = 0; i < 300; ++i) {
        int v0 = 0;
        int v1 = 0;
        int v2 = 0;
        randomQuadraticForm(e, x, MExpression::one, v0, v1, v2, c0, c1, c2, -5, 5, RandomInteger, false, i % 2 == 0);
        // Even rounds ask for a leading coefficient of 1; odd rounds leave it free.
        QVERIFY(i % 2 != 0 || v0 == 1000);
        // At x = 2 the coefficients weigh 4, 2 and 1, so x^2 - 3x + 5 gives 4 - 6 + 5 = 3.
        QCOMPARE(randomValueAt(e, 2), (4.0 * v0 + 2.0 * v1 + v2) / 1000.0);

        randomQuadraticForm(e, x, MExpression::one, v0, v1, v2, c0, c1, c2, 1, 5, RandomFractionOrMixed, true, false);
        // One coefficient that is not whole is enough; the other two may be integers.
        QVERIFY(!c0.isIntegerConstant() || !c1.isIntegerConstant() || !c2.isIntegerConstant());
        QVERIFY(std::fabs(randomValueAt(e, 2) - (4 * randomValueAt(c0) + 2 * randomValueAt(c1) + randomValueAt(c2))) < 1e-9);
    }
}

void TstRandomExpressions::squareRoots()
{
    MExpression e;
    for (int i = 0; i < 500; ++i) {
        int code = 0;
        int value = 0;
        randomSquareRoot(e, code, value, 0, false, 9, 0, 0, 0);
        QCOMPARE(e.kind(), int(KindRoot));
        // Without a coefficient the reported value is a plain 1, not 1000 as it would be in
        // thousandths. Callers have to tell the two cases apart.
        QCOMPARE(value, 1);
        // The radicand is stored in the code from the hundred thousands upwards. The digits below
        // it are for variable factors and stay 0 here, so 1200000 means n = 12.
        const int n = code / 100000;
        QCOMPARE(code % 100000, 0);
        // A freely drawn radicand has a square divisor to take out: 12 contains 4, so the root can
        // be simplified to 2√3.
        QVERIFY2(largestSquareDivisor(n) >= 4, qPrintable(randomText(e)));
        QCOMPARE(randomValueAt(e), std::sqrt(double(n)));

        randomSquareRoot(e, code, value, 100, true, 9, 0, 0, 0, true);
        QCOMPARE(e.kind(), int(KindProduct));
        // With true as the last argument the coefficient is positive, 2 ... 9 in thousandths. The
        // call with false below also permits negative ones, but still neither 0 nor 1.
        QVERIFY(value >= 2000 && value <= 9000);
        // With the simplified form requested, the radicand has no square left in it: 3 is
        // possible, 12 is not.
        QCOMPARE(largestSquareDivisor(code / 100000), 1);
        QVERIFY(std::fabs(randomValueAt(e) - value / 1000.0 * std::sqrt(double(code / 100000))) < 1e-9);

        randomSquareRoot(e, code, value, 100, true, 9, 0, 0, 0, false);
        QVERIFY(value != 0 && value != 1000 && std::abs(value) <= 9000);
    }

    // Given factors: n = 5·1; factors with exponents show in the code.
    int code = 0;
    int value = 0;
    // Given factors are used as they are, so a radicand without a square divisor is possible here,
    // unlike in the free draw above.
    randomSquareRoot(e, code, value, 100, false, 9, 0, 5, 1);
    QCOMPARE(code, 500000);
    QCOMPARE(randomValueAt(e), std::sqrt(5.0));
    randomSquareRootWithFactors(e, MExpression("x"), MExpression::one, MExpression::one, code, value, 0, false, 9, 1,
                                4, 3, false);
    // 4·3 = 12 supplies 1200000 and the variable part adds 101000 in the lower digits. At x = 3
    // the root is √(12·3) = 6, so x stands under it to the first power.
    QCOMPARE(code, 1200000 + 101 * 1000);
    QCOMPARE(randomValueAt(e, 3), std::sqrt(36.0));
}

VELTO_TEST_CLASS(TstRandomExpressions)
#include "tst_randomexpressions.moc"
