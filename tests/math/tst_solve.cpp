/*
 * Checks the equation solvers of MExpression and MEquation against fixed tables of answers and
 * against random equations whose roots are known beforehand. Most tests run a solver into an
 * MSolutionSet and compare the set by equivalent expressions, by printed text or by numeric value.
 * The single-method tests look at return codes, multiplicities and what happens to a set that
 * already holds values, while the MEquation tests also expect extraneous roots to be gone. The
 * random part seeds the generator, builds an equation around chosen roots, solves it, and requires
 * each reported value to satisfy the equation and each known root to be reported.
 */
#include "exacttrig.h"
#include "mbinaryrelation.h"
#include "mexpression.h"
#include "msolutionset.h"
#include "randomfunctions.h"
#include "solutionsethelpers.h"
#include "testregistry.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

using testsets::valuesText;
QString text(const MExpression& e)
{
    return testsets::linearText(e);
}

// A set that tracks multiplicities, holding the values with the given multiplicities.
MSolutionSet trackedSet(std::initializer_list<std::pair<const char*, int>> values)
{
    return testsets::finiteSet(values, true);
}

// Every listed value is equivalent to one of the expected texts and each expected text is listed.
bool sameValues(MSolutionSet set, const QStringList& expected)
{
    // Equal counts plus a hit for each expected text leave no room for extra values, as long as
    // the expected texts differ in value: the same text listed twice would be found twice in one
    // entry. An empty list matches only a finite set with no values.
    if (set.kind() != SOLUTION_FINITE || set.count() != expected.size())
        return false;
    for (const QString& wanted : expected) {
        if (!set.find(MExpression(wanted.toUtf8().constData())))
            return false;
    }
    return true;
}

// h vanishes at every listed value.
bool allSatisfy(MSolutionSet set, const MExpression& h)
{
    // The values are put in for the one letter of h. With an empty set the loop never runs, so the
    // answer is true whatever h is, even for a constant such as 5.
    const char letter = h.onlyVariable();
    for (int i = 0; i < set.count(); ++i) {
        MExpression value;
        double x = 0.0;
        double y = 0.0;
        // Values are read without a letter, so a root that still holds a variable, or one that has
        // no real approximation, counts as a failure and is not skipped.
        if (!set.valueAt(i, &value) || !value.approximate(&x, 0, 0.0) || !h.approximate(&y, letter, x))
            return false;
        if (std::fabs(y) > 1e-9)
            return false;
    }
    return true;
}

bool nearly(double a, double b)
{
    // The tolerance is absolute for small numbers and relative for large ones: 1e-9 near 0.5, but
    // 1e-6 near 1000, where rounding errors grow with the values.
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// The numeric values of a finite set; false when one has no real value.
bool numericValues(MSolutionSet set, std::vector<double>* out)
{
    // The old content goes first. After a false return, out holds just the values read before the
    // one that failed, so callers should use it only on true.
    out->clear();
    for (int i = 0; i < set.count(); ++i) {
        MExpression value;
        double x = 0.0;
        if (!set.valueAt(i, &value) || !value.approximate(&x, 0, 0.0) || !std::isfinite(x))
            return false;
        out->push_back(x);
    }
    return true;
}

// A finite set whose values are, numerically and one for one, the given ones.
bool sameNumbers(MSolutionSet set, std::vector<double> expected)
{
    // Sizes are compared before matching, so once each computed value has found a partner below,
    // no expected value can be left over.
    std::vector<double> got;
    if (set.kind() != SOLUTION_FINITE || !numericValues(set, &got) || got.size() != expected.size())
        return false;
    for (double x : got) {
        const auto match = std::find_if(expected.begin(), expected.end(), [x](double y) { return nearly(x, y); });
        if (match == expected.end())
            return false;
        // A matched number is taken out of the local copy, so it can't serve twice: 2 and 2 would
        // not match 2 and 3, even though both values are near 2.
        expected.erase(match);
    }
    return true;
}

// Both sides of the equation in x agree at x (and are real there).
bool satisfies(const QString& equation, double x)
{
    // Exactly one equals sign is needed, since any other text does not split into two sides and
    // gives false. Comparing the sides themselves rejects roots gained by squaring: sqrt(x)=x-2 at
    // x = 1 gives 1 on the left and -1 on the right.
    const QStringList sides = equation.split('=');
    double l = 0.0;
    double r = 0.0;
    return sides.size() == 2 && MExpression(sides.at(0).toUtf8().constData()).approximate(&l, 'x', x)
           && MExpression(sides.at(1).toUtf8().constData()).approximate(&r, 'x', x) && std::isfinite(l)
           && std::isfinite(r) && nearly(l, r);
}

// The integer with its sign, for writing it after another term.
QString signedNumber(int n)
{
    // Zero is written as +0, so a built text keeps its constant term, as in 3x+0, and the parser
    // gets to see that form too.
    return n < 0 ? QString::number(n) : "+" + QString::number(n);
}

QString fraction(long long numerator, long long denominator)
{
    // The sign moves to the numerator, so 3 and -4 become (-3)/(4). The brackets keep each part
    // whole wherever the text is inserted. The denominator must not be 0.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    return QString("(%1)/(%2)").arg(numerator).arg(denominator);
}

// An equation in x built around roots known in advance.
struct BuiltEquation
{
    // The text handed to the parser and printed when a check fails, so that a failing random
    // equation can be read and tried again.
    QString text;
    // Distinct real roots as numbers. The list may be empty, when the equation was built so that
    // its only candidate makes a radicand negative.
    std::vector<double> roots;
};

BuiltEquation linearEquation()
{
    // a·x + b = c with x = p/q.
    const int a = randomInt(-9, 9, true);
    // The root is chosen first and the right side follows from it as (ap + bq)/q, which keeps all
    // coefficients integers. With a = 2, p = 3, q = 4 and b = 1 the text is 2x+1=(10)/(4), solved
    // by 3/4.
    const int p = randomInt(-20, 20);
    const int q = randomInt(1, 5);
    const int b = randomInt(-10, 10);
    return {QString("%1x%2=%3").arg(a).arg(signedNumber(b)).arg(fraction(a * p + b * q, q)), {double(p) / q}};
}

BuiltEquation quadraticEquation()
{
    // a(x − r)(x − s) = 0 multiplied out, the constant moved to the right.
    const int a = randomInt(-4, 4, true);
    // For a = 2, r = 3 and s = -1 the middle coefficient is -2·(3 - 1) = -4 and the right side is
    // -2·3·(-1) = 6, which gives 2x^2-4x=6. A middle coefficient of 0 is written out as +0x.
    const int r = randomInt(-9, 9);
    const int s = randomInt(-9, 9);
    const QString text = QString("%1x^2%2x=%3").arg(a).arg(signedNumber(-a * (r + s))).arg(-a * r * s);
    if (r == s)
        return {text, {double(r)}};
    return {text, {double(r), double(s)}};
}

BuiltEquation radicalEquation()
{
    if (chance(50)) {
        // √(ax + b) = x + k has the roots of ax + b = (x + k)² where x + k ≥ 0: r, and s = a − 2k − r.
        const int r = randomInt(-5, 8);
        // This range keeps r + k between 0 and 6, so the right side is not negative at r and r is
        // a true root in each draw.
        const int k = randomInt(-r, 6 - r);
        const int a = randomInt(1, 6);
        // Chosen so that the radicand at r equals (r + k)². Expanding gives x² + (2k - a)x + k² -
        // b = 0, whose roots add up to a - 2k, hence s. With r = 3, k = -1 and a = 2: b = -2 and s
        // = 1, and sqrt(2x-2)=x-1 holds at both.
        const int b = (r + k) * (r + k) - a * r;
        const int s = a - 2 * k - r;
        BuiltEquation built{QString("sqrt(%1x%2)=x%3").arg(a).arg(signedNumber(b)).arg(signedNumber(k)), {double(r)}};
        if (s != r && s + k >= 0)
            built.roots.push_back(s);
        // The second root is left out when it equals r or makes the right side negative. With r =
        // 4, k = -2 and a = 1 the equation is sqrt(1x+0)=x-2 and s = 1, but s + k = -1, so only 4
        // is a root.
        return built;
    }
    // √(ax + b) = √(cx + d) meets at r, a root only where both radicands are not negative.
    const int r = randomInt(-9, 9);
    // The coefficients a and c must differ, or x would cancel and the radicands would meet
    // everywhere or nowhere. Changing c to -a below is enough because a is not meant to be 0.
    const int a = randomInt(-5, 5, true);
    int c = randomInt(-5, 5, true);
    if (c == a)
        c = -a;
    const int b = randomInt(-12, 12);
    // Makes both radicands equal at r, since ar + b = cr + d. With a = 2, c = 1, r = -3 and b = 1,
    // d is -2 and both radicands are -5 there, so sqrt(2x+1)=sqrt(1x-2) has no real root and the
    // list stays empty.
    const int d = (a - c) * r + b;
    BuiltEquation built{QString("sqrt(%1x%2)=sqrt(%3x%4)").arg(a).arg(signedNumber(b)).arg(c).arg(signedNumber(d)), {}};
    if (a * r + b >= 0)
        built.roots.push_back(r);
    return built;
}

BuiltEquation logEquation()
{
    // a divides in the root formulas, so it must not be 0. At the root the argument equals a power
    // of a positive base, so it is positive and no root has to be dropped for the domain.
    const int a = randomInt(-6, 6, true);
    const int b = randomInt(-9, 9);
    if (chance(50)) {
        // ln(ax + b) = c at x = (e^c − b)/a.
        const int c = randomInt(-2, 3);
        return {QString("ln(%1x%2)=%3").arg(a).arg(signedNumber(b)).arg(c), {(std::exp(double(c)) - b) / a}};
    }
    // log_B(ax + b) = c at x = (B^c − b)/a.
    static const int bases[] = {2, 3, 10};
    // With base 2, a = 3, b = 2 and c = 3 the text is log(2,3x+2)=3 and the root is (8 - 2)/3 = 2.
    const int base = bases[randomInt(0, 2)];
    const int c = randomInt(0, 3);
    return {QString("log(%1,%2x%3)=%4").arg(base).arg(a).arg(signedNumber(b)).arg(c), {(std::pow(base, c) - b) / a}};
}

BuiltEquation exponentialEquation()
{
    const int a = randomInt(-5, 5, true);
    const int b = randomInt(-6, 6);
    // k starts at 1, so its logarithm exists and each equation has one real root. At k = 1 the
    // exponent itself has to be 0.
    const int k = randomInt(1, 30);
    if (chance(50)) {
        // e^(ax + b) = k at x = (ln k − b)/a.
        return {QString("e^(%1x%2)=%3").arg(a).arg(signedNumber(b)).arg(k), {(std::log(double(k)) - b) / a}};
    }
    // m·B^(ax + b) = m·k at x = (log_B k − b)/a.
    const int base = randomInt(2, 7);
    // m multiplies both sides, so it changes the text but not the root: m = 3, base 2, a = 1, b =
    // 0 and k = 8 give 3*2^(1x+0)=24 with x = 3.
    const int m = randomInt(1, 5);
    return {QString("%1*%2^(%3x%4)=%5").arg(m).arg(base).arg(a).arg(signedNumber(b)).arg(m * k),
            {(std::log(double(k)) / std::log(double(base)) - b) / a}};
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name and _data at the end.
// QFETCH looks columns up by name and type, so a renamed or retyped column has to change in both
// places.
class TstSolve : public QObject
{
    Q_OBJECT

private slots:
    // Result 0 stands for input that is not linear in the variable, a constant or a square here,
    // and goes with an empty set. Solved rows expect 1 or 2, so a caller can't compare the result
    // with 1 alone.
    void linear_data()
    {
        QTest::addColumn<QString>("h");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("roots");
        QTest::newRow("3 - 2x") << "3-2x" << 2 << QStringList{"3/2"};
        QTest::newRow("2x") << "2x" << 1 << QStringList{"0"};
        QTest::newRow("4x + 6") << "4x+6" << 1 << QStringList{"-3/2"};
        QTest::newRow("constant") << "5" << 0 << QStringList{};
        QTest::newRow("quadratic") << "x^2+1" << 0 << QStringList{};
    }
    void linear()
    {
        QFETCH(QString, h);
        QFETCH(int, result);
        QFETCH(QStringList, roots);
        MExpression e(h.toUtf8().constData());
        MSolutionSet out;
        QCOMPARE(e.solveLinear(&out), result);
        QVERIFY2(sameValues(out, roots), qPrintable(valuesText(out)));
        // The equation is parsed again from its text, so the check does not depend on what the
        // solver left in e.
        QVERIFY(allSatisfy(out, MExpression(h.toUtf8().constData())));
    }

    // Result 1 with no roots and result 0 mean different things: x^2+1 is a quadratic without real
    // roots, while x+1 is no quadratic at all. For the binomial solver, x^3+x and x^4 are the
    // wrong form because they lack a constant term.
    void quadraticAndBinomial_data()
    {
        QTest::addColumn<QString>("h");
        QTest::addColumn<bool>("binomial");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("roots");
        QTest::newRow("x^2 - 5x + 6") << "x^2-5x+6" << false << 1 << QStringList{"2", "3"};
        QTest::newRow("2x^2 + x - 1") << "2x^2+x-1" << false << 1 << QStringList{"1/2", "-1"};
        QTest::newRow("x^2 - 2") << "x^2-2" << false << 1 << QStringList{"sqrt(2)", "-sqrt(2)"};
        // Non-real roots are left out of a real solution set.
        QTest::newRow("x^2 + 1") << "x^2+1" << false << 1 << QStringList{};
        QTest::newRow("x^2 + x + 1") << "x^2+x+1" << false << 1 << QStringList{};
        QTest::newRow("linear to quadratic") << "x+1" << false << 0 << QStringList{};
        QTest::newRow("2x^3 - 16") << "2x^3-16" << true << 1 << QStringList{"2"};
        // An even power gives a pair of real roots and an odd one a single root: x^4 = 16 has 2
        // and -2, whereas x^3 = -27 in the next row has just -3.
        QTest::newRow("x^4 - 16") << "x^4-16" << true << 1 << QStringList{"2", "-2"};
        QTest::newRow("x^3 + 27") << "x^3+27" << true << 1 << QStringList{"-3"};
        QTest::newRow("x^4 + 16") << "x^4+16" << true << 1 << QStringList{};
        QTest::newRow("x^3 + x") << "x^3+x" << true << 0 << QStringList{};
        QTest::newRow("x^4 alone") << "x^4" << true << 0 << QStringList{};
    }
    void quadraticAndBinomial()
    {
        QFETCH(QString, h);
        QFETCH(bool, binomial);
        QFETCH(int, result);
        QFETCH(QStringList, roots);
        MExpression e(h.toUtf8().constData());
        MSolutionSet out;
        // The binomial column picks the method under test. Both fill the set through the same kind
        // of pointer and share the meaning of their result.
        QCOMPARE(binomial ? e.solveBinomial(&out) : e.solveQuadratic(&out), result);
        QVERIFY2(sameValues(out, roots), qPrintable(valuesText(out)));
        QVERIFY(allSatisfy(out, MExpression(h.toUtf8().constData())));
    }

    void doubleRootCountsTwice()
    {
        MExpression e("x^2-2x+1");
        MSolutionSet out;
        // Tracking is switched on before solving, and the expected set is built with tracking too.
        // x^2-2x+1 is (x - 1)², so the one value 1 has to carry multiplicity 2.
        out.setTracksMultiplicities(true);
        QCOMPARE(e.solveQuadratic(&out), 1);
        QVERIFY(out.isEqual(trackedSet({{"1", 2}})));
    }

    // Each delegating solver hands back a simpler equation; the values satisfy the input.
    void delegatingSolvers_data()
    {
        QTest::addColumn<QString>("h");
        QTest::addColumn<int>("solver");
        QTest::addColumn<int>("result");
        QTest::addColumn<QStringList>("roots");
        // The enumerators are stored as int in the solver column, and the switch in the test
        // repeats them as bare numbers. A new solver or a new order has to be entered in both
        // functions.
        enum { Power, Log, Radical, Absolute };
        QTest::newRow("2^(x+1) = 8") << "2^(x+1)-8" << int(Power) << 1 << QStringList{"2"};
        QTest::newRow("3*2^x = 24") << "3*2^x-24" << int(Power) << 1 << QStringList{"3"};
        QTest::newRow("variable left in the right side") << "x*2^x-3" << int(Power) << 0 << QStringList{};
        QTest::newRow("no power") << "x+1" << int(Power) << 0 << QStringList{};
        QTest::newRow("x^sqrt(2) = 3 ends") << "x^sqrt(2)-3" << int(Power) << 0 << QStringList{};
        QTest::newRow("log3(x - 1) = 2") << "log(3,x-1)-2" << int(Log) << 1 << QStringList{"10"};
        // Joining the logarithms gives x(x - 2) = 8, with roots 4 and -2. Called directly, the
        // solver is expected to list both, although log2(-2) is not real; removing -2 is left to
        // the relation solver, as throughTheEquation checks.
        QTest::newRow("log2(x) + log2(x - 2) = 3") << "log(2,x)+log(2,x-2)-3" << int(Log) << 1
                                                   << QStringList{"4", "-2"};
        QTest::newRow("sqrt(x + 3) = 5") << "sqrt(x+3)-5" << int(Radical) << 1 << QStringList{"22"};
        QTest::newRow("cube root") << "root(3,x-1)-2" << int(Radical) << 1 << QStringList{"9"};
        // The bars split into 2x - 1 = 3 and 2x - 1 = -3, which give 2 and -1.
        QTest::newRow("|2x - 1| = 3") << "abs(2x-1)-3" << int(Absolute) << 1 << QStringList{"2", "-1"};
        QTest::newRow("no bars") << "x-3" << int(Absolute) << 0 << QStringList{};
    }
    void delegatingSolvers()
    {
        QFETCH(QString, h);
        QFETCH(int, solver);
        QFETCH(int, result);
        QFETCH(QStringList, roots);
        MExpression e(h.toUtf8().constData());
        MSolutionSet out;
        int got = 0;
        switch (solver) {
        case 0:
            got = e.solvePowerEquation(&out);
            break;
        case 1:
            got = e.solveLogEquation(&out);
            break;
        case 2:
            got = e.solveRadical(&out);
            break;
        default:
            got = e.solveAbsoluteValue(&out);
            break;
        }
        QCOMPARE(got, result);
        // A solver that does not recognise the form has promised nothing about the set, so its
        // content is compared only after result 1.
        if (result == 0)
            return;
        QVERIFY2(sameValues(out, roots), qPrintable(valuesText(out)));
    }

    // Through the relation solver the extraneous value of the log equation is removed, and a power
    // with a constant exponent no longer sends the power and log solvers round in a circle.
    void throughTheEquation()
    {
        MSolutionSet out;
        QVERIFY(MEquation("log(2,x)+log(2,x-2)=3").solve(&out, nullptr, true));
        QVERIFY2(sameValues(out, {"4"}), qPrintable(valuesText(out)));

        // Emptied because the two failing solves below share this set with the solved equation
        // above.
        out.clear();
        QVERIFY(!MEquation("x^sqrt(2)=3").solve(&out, nullptr, true));
        QVERIFY(!MEquation("2^x=x^sqrt(2)").solve(&out, nullptr, true));

        // Squaring would give x = 4, but sqrt(4) is 2 and not -2. The equation counts as solved
        // with no solutions, which is why solve returns true together with an empty set.
        QVERIFY(MEquation("sqrt(x)=-2").solve(&out, nullptr, true));
        QVERIFY2(out.isEmpty(), qPrintable(valuesText(out)));
    }

    // The rows use index 0 for sin, 1 for cos, 2 for tan, 3 for csc and 5 for cot. Values that lie
    // half a turn apart are expected as one family: sin = 0 gives 180k rather than 360k and 180 +
    // 360k.
    void basicTrigEquation_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("degrees");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sin = 1/2") << 0 << "1/2" << true << 0 << "30 + 360k; 150 + 360k";
        QTest::newRow("cos = 1") << 1 << "1" << true << 0 << "360k";
        QTest::newRow("sin = 0") << 0 << "0" << true << 0 << "180k";
        QTest::newRow("tan = 1") << 2 << "1" << true << 0 << "45 + 180k";
        // A value without an exact angle is rounded to the given decimals: arccos 0.3 is about
        // 72.54 degrees, and its mirror angle is 360 - 72.54 = 287.46.
        QTest::newRow("cos = 0.3") << 1 << "0.3" << true << 2 << "72.54 + 360k; 287.46 + 360k";
        QTest::newRow("sin = -1/2") << 0 << "-1/2" << true << 0 << "210 + 360k; 330 + 360k";
        QTest::newRow("cos = 0") << 1 << "0" << true << 0 << "90 + 180k";
        QTest::newRow("csc = 2") << 3 << "2" << true << 0 << "30 + 360k; 150 + 360k";
        QTest::newRow("cot = 0") << 5 << "0" << true << 0 << "90 + 180k";
    }
    void basicTrigEquation()
    {
        QFETCH(int, index);
        QFETCH(QString, value);
        QFETCH(bool, degrees);
        QFETCH(int, decimals);
        QFETCH(QString, expected);
        MSolutionSet out;
        // Starts out true, so the check after the call passes only if the solver itself cleared
        // the flag.
        bool failed = true;
        QVERIFY(solveBasicTrigEquation(index, MExpression(value.toUtf8().constData()), &out, degrees, decimals, 'k',
                                       &failed));
        QVERIFY(!failed);
        QCOMPARE(valuesText(out), expected);
    }

    void basicTrigEquationRadians()
    {
        MSolutionSet out;
        bool failed = true;
        QVERIFY(solveBasicTrigEquation(0, MExpression("1/2"), &out, false, 0, 'k', &failed));
        QCOMPARE(out.count(), 2);
        // π/6 + 2πk and 5π/6 + 2πk: the values at k = 0 and k = 1.
        const double expected[][2] = {{M_PI / 6, M_PI / 6 + 2 * M_PI}, {5 * M_PI / 6, 5 * M_PI / 6 + 2 * M_PI}};
        // Two values of k test both the offset and the period: π/6 must give about 0.5236 at k = 0
        // and 6.8068 at k = 1. Comparing numbers leaves the solver free in how it writes the
        // multiple of π, but the order of the two families is fixed.
        for (int i = 0; i < 2; ++i) {
            MExpression v;
            out.valueAt(i, &v);
            for (int k = 0; k < 2; ++k) {
                double y = 0.0;
                QVERIFY2(v.approximate(&y, 'k', k), qPrintable(text(v)));
                QVERIFY2(std::fabs(y - expected[i][k]) < 1e-12, qPrintable(text(v)));
            }
        }
    }

    void basicTrigEquationFailures()
    {
        MSolutionSet out;
        // This value must survive all the calls below: the count of 1 at the end shows that a call
        // without a result neither clears the set nor adds to it.
        out.appendValue(MExpression(7), 1);
        bool failed = true;
        // Outside the range of sine: no solution, failure not reported.
        QVERIFY(!solveBasicTrigEquation(0, MExpression(2), &out, true, 0, 'k', &failed));
        QVERIFY(!failed);
        // An unreadable value or another index reports failure.
        QVERIFY(!solveBasicTrigEquation(0, MExpression("x"), &out, true, 0, 'k', &failed));
        QVERIFY(failed);
        QVERIFY(!solveBasicTrigEquation(6, MExpression(1), &out, true, 0, 'k', &failed));
        QVERIFY(failed);
        QCOMPARE(out.count(), 1);
    }

    void trigonometric_data()
    {
        QTest::addColumn<QString>("h");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("expected");
        QTest::newRow("sin x = 1/2") << "sin(x)-1/2" << 1 << "30 + 360n; 150 + 360n";
        QTest::newRow("2cos x = 1") << "2cos(x)-1" << 1 << "60 + 360n; 300 + 360n";
        // The family of 2x is divided as a whole, period included: 30 + 360n becomes 15 + 180n,
        // and 150 + 360n becomes 75 + 180n.
        QTest::newRow("sin 2x = 1/2") << "sin(2x)-1/2" << 1 << "15 + 180n; 75 + 180n";
        // The square root has two signs, so sin x = 1/2 and sin x = -1/2 contribute two families
        // each.
        QTest::newRow("sin^2 x = 1/4") << "sin(x)^2-1/4" << 1 << "30 + 360n; 150 + 360n; 210 + 360n; 330 + 360n";
        QTest::newRow("sin^2 x = -1") << "sin(x)^2+1" << 1 << "";
        // Outside the range of sine: solved, without values.
        QTest::newRow("sin x = 2") << "sin(x)-2" << 1 << "";
        QTest::newRow("sin(x^2)") << "sin(x^2)-1/2" << 0 << "";
        QTest::newRow("sin^4") << "sin(x)^4-1" << 0 << "";
        // n, m and a cancel out, leaving sin x = 1, but they occur in the input, so the free
        // integer is expected under another letter, b.
        QTest::newRow("letter b") << "sin(x)-1+n+m+a-n-m-a" << 1 << "90 + 360b";
        QTest::newRow("no trig") << "x-1" << 0 << "";
    }
    void trigonometric()
    {
        QFETCH(QString, h);
        QFETCH(int, result);
        QFETCH(QString, expected);
        MExpression e(h.toUtf8().constData());
        MSolutionSet out;
        // With true as the second argument the expected families are in degrees. Result 1 can come
        // with an empty text, as for sin x = 2, and differs from 0, where the equation was not
        // handled.
        QCOMPARE(e.solveTrigonometric(&out, true), result);
        if (result == 1)
            QCOMPARE(valuesText(out), expected);
    }

    void undefinedValues_data()
    {
        QTest::addColumn<QString>("e");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("polynomial") << "x^2+1" << QStringList{};
        QTest::newRow("1/(x - 2)") << "1/(x-2)" << QStringList{"2"};
        // Each denominator adds its own zeros: x + 1 gives -1, and x^2 - 4 gives 2 and -2.
        QTest::newRow("nested quotients") << "x/(x+1)+1/(x^2-4)" << QStringList{"-1", "2", "-2"};
        // x^x is 0^0 at 0.
        QTest::newRow("0^0") << "x^x" << QStringList{"0"};
        QTest::newRow("constant exponent") << "(x-1)^2" << QStringList{};
    }
    void undefinedValues()
    {
        QFETCH(QString, e);
        QFETCH(QStringList, values);
        MExpression expression(e.toUtf8().constData());
        MSolutionSet out;
        // A leftover value that must disappear: sameValues compares counts, so the test fails
        // unless undefinedValues replaces the old content.
        out.appendValue(MExpression(9), 1);
        QCOMPARE(expression.undefinedValues(&out, nullptr), &out);
        QVERIFY2(sameValues(out, values), qPrintable(valuesText(out)));
        // The label is the same for each row, including those where values were found, so it can't
        // be used to tell whether the set is empty.
        QCOMPARE(QString::fromUtf8(out.label().data()), QString("No solution."));
    }

    void discontinuities_data()
    {
        QTest::addColumn<QString>("e");
        QTest::addColumn<QStringList>("removable");
        QTest::addColumn<QStringList>("nonRemovable");
        // The factor x - 1 cancels and leaves 1/(x + 2), so 1 is a removable gap, while -2 still
        // makes the denominator 0 and belongs in the second set.
        QTest::newRow("(x-1)/((x-1)(x+2))") << "(x-1)/((x-1)(x+2))" << QStringList{"1"} << QStringList{"-2"};
        QTest::newRow("x/x") << "x/x" << QStringList{"0"} << QStringList{};
        QTest::newRow("1/x") << "1/x" << QStringList{} << QStringList{"0"};
        QTest::newRow("(x^2-1)/(x-1)") << "(x^2-1)/(x-1)" << QStringList{"1"} << QStringList{};
        QTest::newRow("polynomial") << "x^2+1" << QStringList{} << QStringList{};
    }
    void discontinuities()
    {
        QFETCH(QString, e);
        QFETCH(QStringList, removable);
        QFETCH(QStringList, nonRemovable);
        MExpression expression(e.toUtf8().constData());
        MSolutionSet holes;
        MSolutionSet asymptotes;
        QVERIFY(expression.discontinuities(&holes, &asymptotes, nullptr));
        QVERIFY2(sameValues(holes, removable), qPrintable(valuesText(holes)));
        QVERIFY2(sameValues(asymptotes, nonRemovable), qPrintable(valuesText(asymptotes)));
        // The label is checked on the set of removable values whenever either set has content. For
        // 1/x that means the label of an empty set.
        if (!removable.isEmpty() || !nonRemovable.isEmpty())
            QCOMPARE(QString::fromUtf8(holes.label().data()), QString("None"));
    }

    void discontinuitiesOfAConstant()
    {
        MSolutionSet holes;
        MSolutionSet asymptotes;
        // For a constant the method succeeds and leaves the given set alone, so the 5 stays. A
        // caller that reuses a set has to clear it itself.
        holes.appendValue(MExpression(5), 1);
        QVERIFY(MExpression("3/4").discontinuities(&holes, &asymptotes, nullptr));
        QCOMPARE(holes.count(), 1);
    }

    // Three results are kept apart: 1 with the asymptote's value, -1 for a constant or a numerator
    // of higher degree, and 0 for an expression that is not rational.
    void horizontalAsymptote_data()
    {
        QTest::addColumn<QString>("e");
        QTest::addColumn<int>("result");
        QTest::addColumn<QString>("asymptote");
        QTest::newRow("equal degrees") << "(2x^2+1)/(x^2-3)" << 1 << "2";
        QTest::newRow("lower numerator") << "(x+1)/(x^2+1)" << 0 + 1 << "0";
        QTest::newRow("higher numerator") << "x^2/(x+1)" << -1 << "";
        QTest::newRow("constant") << "5" << -1 << "";
        QTest::newRow("leading ratio") << "(3x-1)/(2x+5)" << 1 << "3/2";
        QTest::newRow("not rational") << "sin(x)/x" << 0 << "";
    }
    void horizontalAsymptote()
    {
        QFETCH(QString, e);
        QFETCH(int, result);
        QFETCH(QString, asymptote);
        MExpression expression(e.toUtf8().constData());
        // The start value 7 is none of the expected asymptotes, so a method that returned 1
        // without writing its result would be caught.
        MExpression out(7);
        QCOMPARE(expression.horizontalAsymptote(&out), result);
        if (result == 1)
            QVERIFY2(MExpression::isEquivalent(out, MExpression(asymptote.toUtf8().constData())), qPrintable(text(out)));
    }

    void solveEqualsZero()
    {
        MSolutionSet out;
        QCOMPARE(MExpression("x^2-4").solveEqualsZero(out, nullptr), 1);
        QVERIFY2(sameValues(out, {"2", "-2"}), qPrintable(valuesText(out)));
        // Two letters leave no single unknown to solve for, so the result is 0.
        QCOMPARE(MExpression("x+y").solveEqualsZero(out, nullptr), 0);
    }

    // Whole equations through the relation solver; "solved" false where the honest answer is an
    // interval no solution set can express.
    void equations_data()
    {
        QTest::addColumn<QString>("equation");
        QTest::addColumn<bool>("solved");
        QTest::addColumn<QStringList>("roots");
        // Powers of e and π are numbers, not powers of the variable.
        QTest::newRow("x = e^2") << "x=e^2" << true << QStringList{"e^2"};
        QTest::newRow("2x = e^2") << "2x=e^2" << true << QStringList{"e^2/2"};
        QTest::newRow("x = e^3") << "x=e^3" << true << QStringList{"e^3"};
        QTest::newRow("x = pi^2") << "x=pi^2" << true << QStringList{"pi^2"};
        QTest::newRow("x^2 = e^2") << "x^2=e^2" << true << QStringList{"e", "-e"};
        QTest::newRow("e x^3 = e") << "e*x^3=e" << true << QStringList{"1"};
        QTest::newRow("ln x = 2") << "ln(x)=2" << true << QStringList{"e^2"};
        QTest::newRow("ln(3x - 3) = 2") << "ln(3x-3)=2" << true << QStringList{"(e^2+3)/3"};
        QTest::newRow("ln(3x - 3) = 1") << "ln(3x-3)=1" << true << QStringList{"(e+3)/3"};
        QTest::newRow("ln(2x + 1) = -1") << "ln(2x+1)=-1" << true << QStringList{"(1/e-1)/2"};
        QTest::newRow("e^x = 5") << "e^x=5" << true << QStringList{"ln(5)"};
        QTest::newRow("2^x = 5") << "2^x=5" << true << QStringList{"log(2,5)"};
        // |u| = v holds for all x on one side of a point only.
        QTest::newRow("|x| = x") << "abs(x)=x" << false << QStringList{};
        QTest::newRow("|3 - x| = x - 3") << "abs(-x+3)=x-3" << false << QStringList{};
        QTest::newRow("|x| = -x") << "abs(x)=-x" << false << QStringList{};
        // The case x = 2x + 1 gives -1, where the right side is -1 and can't equal an absolute
        // value. The case -x = 2x + 1 gives -1/3, where both sides are 1/3.
        QTest::newRow("|x| = 2x + 1") << "abs(x)=2x+1" << true << QStringList{"-1/3"};
        QTest::newRow("|x| = x + 2") << "abs(x)=x+2" << true << QStringList{"-1"};
        QTest::newRow("sqrt x = sqrt x") << "sqrt(x)=sqrt(x)" << false << QStringList{};
        QTest::newRow("ln x = ln x") << "ln(x)=ln(x)" << false << QStringList{};
        // A value that makes an even root's radicand negative is extraneous.
        QTest::newRow("sqrt(x - 6) = sqrt(3x - 5)") << "sqrt(x-6)=sqrt(3x-5)" << true << QStringList{};
        QTest::newRow("sqrt(x + 6) = sqrt(3x + 5)") << "sqrt(x+6)=sqrt(3x+5)" << true << QStringList{"1/2"};
        // Squaring gives x^2 - 5x + 4 = 0 with roots 1 and 4. At 1 the sides are 1 and -1, so only
        // 4 stays.
        QTest::newRow("sqrt x = x - 2") << "sqrt(x)=x-2" << true << QStringList{"4"};
        // An odd root accepts a negative radicand: at -1/2 both are -6.5, so the value that was
        // extraneous for square roots is a solution here.
        QTest::newRow("cube root of a negative") << "root(3,x-6)=root(3,3x-5)" << true << QStringList{"-1/2"};
    }
    void equations()
    {
        QFETCH(QString, equation);
        QFETCH(bool, solved);
        QFETCH(QStringList, roots);
        MSolutionSet out;
        QCOMPARE(MEquation(equation.toUtf8().constData()).solve(&out, nullptr, true), solved);
        if (!solved)
            return;
        // The expected texts are turned into numbers, so a root may come back in any equivalent
        // form, for example e^2/3 + 1 for (e^2+3)/3.
        std::vector<double> expected;
        for (const QString& root : roots) {
            double x = 0.0;
            QVERIFY(MExpression(root.toUtf8().constData()).approximate(&x, 0, 0.0));
            expected.push_back(x);
        }
        QVERIFY2(sameNumbers(out, expected), qPrintable(valuesText(out)));
    }

    // Equations whose solutions are no finite list: all reals where a set can say so; otherwise the
    // solve fails and the set reads as infinitely many solutions, never as none. Any other failure
    // reads as not solved.
    void intervalSolutions_data()
    {
        QTest::addColumn<QString>("equation");
        QTest::addColumn<QString>("expected");
        const QString infinite = "Infinite number of solutions.";
        // Both sides are equal for each real x, so a solution set can express the answer. The text
        // "all reals" is only a marker for the test and is not compared with a label.
        QTest::newRow("|-x - 3| = |x + 3|") << "abs(-x-3)=abs(x+3)" << "all reals";
        QTest::newRow("|3 - x| = x - 3") << "abs(-x+3)=x-3" << infinite;
        QTest::newRow("|6x - 3| = 6x - 3") << "abs(6x-3)=6x-3" << infinite;
        QTest::newRow("|-6x - 5| = 6x + 5") << "abs(-6x-5)=6x+5" << infinite;
        QTest::newRow("|x - 100| = x - 100") << "abs(x-100)=x-100" << infinite;
        QTest::newRow("|-4x + 2| = 4x - 2") << "abs(-4x+2)=4x-2" << infinite;
        QTest::newRow("sqrt x = sqrt x") << "sqrt(x)=sqrt(x)" << infinite;
        QTest::newRow("ln x = ln x") << "ln(x)=ln(x)" << infinite;
        // A real root the solver cannot reach: unsolved, which is not the same as no solution.
        QTest::newRow("x^3 + x + 1 = 0 stays unsolved") << "x^3+x+1=0" << "Not solved.";
        QTest::newRow("x^5 - 3x + 1 = 0 stays unsolved") << "x^5-3x+1=0" << "Not solved.";
        // Roots that happen to lie where the equation is tried hold there alone, not on an interval.
        QTest::newRow("roots 1.3 and 2.6 beside an unsolved cubic")
            << "(x-13/10)*(x-26/10)*(x^3+x+1)=0" << "Not solved.";
        QTest::newRow("roots -0.6 and 11.2 beside an unsolved quintic")
            << "(5x+3)*(5x-56)*(x^5-3x+1)=0" << "Not solved.";
    }
    void intervalSolutions()
    {
        QFETCH(QString, equation);
        QFETCH(QString, expected);
        MSolutionSet out;
        // The set starts with an old value, so the rows that expect an empty set also show that
        // solve removes what was there before.
        out.appendValue(MExpression(7), 1);
        const bool solved = MEquation(equation.toUtf8().constData()).solve(&out, nullptr, true);
        if (expected == "all reals") {
            QVERIFY(solved);
            QCOMPARE(out.kind(), int(SOLUTION_ALL_REALS));
            return;
        }
        // A false return covers two outcomes, infinitely many solutions and an equation that could
        // not be solved. Only the label tells them apart.
        QVERIFY(!solved);
        // An unsolved equation keeps the roots found before the factor that failed.
        if (expected != "Not solved.")
            QVERIFY2(out.isEmpty(), qPrintable(valuesText(out)));
        QCOMPARE(QString::fromUtf8(out.label().data()), expected);
        // As plain text too: infinitely many or unsolved is not none.
        if (out.isEmpty())
            QCOMPARE(QString::fromUtf8(out.toPlainText().data()), expected);
        // The same set used again for an equation without solutions reads as none.
        QVERIFY(MEquation("x^2=-1").solve(&out, nullptr, true));
        // The set carried a special label from the solve above. An equation without real solutions
        // has to reset it, or the set would go on reading as infinite or unsolved.
        QVERIFY(out.isEmpty());
        QCOMPARE(QString::fromUtf8(out.label().data()), QString("No solution."));
        QCOMPARE(QString::fromUtf8(out.toPlainText().data()), QString("NO SOLUTIONS"));
    }

    // The identity of the whole relation stays all reals where every part is defined for all x.
    void identities()
    {
        MSolutionSet out;
        QVERIFY(MEquation("2(x+1)=2x+2").solve(&out, nullptr, true));
        QCOMPARE(out.kind(), int(SOLUTION_ALL_REALS));
        QVERIFY(MEquation("x/x=1").solve(&out, nullptr, true));
        // In a set of this kind the listed values are the exceptions, not the solutions: x/x is 1
        // everywhere but at 0, so the single entry must be 0.
        QCOMPARE(out.kind(), int(SOLUTION_ALL_EXCEPT));
        QVERIFY2(out.find(MExpression(0)) && out.count() == 1, qPrintable(valuesText(out)));
    }

    // Equations built around known roots: every reported value satisfies the equation and every
    // known root is reported.
    void knownRoots_data()
    {
        // The number selects the builder in the switch of the test, so both lists have to stay in
        // step.
        QTest::addColumn<int>("family");
        QTest::newRow("linear") << 0;
        QTest::newRow("quadratic") << 1;
        QTest::newRow("radical") << 2;
        QTest::newRow("logarithm") << 3;
        QTest::newRow("exponential") << 4;
    }
    void knownRoots()
    {
        QFETCH(int, family);
        // Each family has its own fixed seed, 1009 to 1013, so its equations repeat from run to
        // run and do not depend on which rows ran before.
        threadSrand(1009u + unsigned(family));
        for (int i = 0; i < 80; ++i) {
            BuiltEquation built;
            switch (family) {
            case 0:
                built = linearEquation();
                break;
            case 1:
                built = quadraticEquation();
                break;
            case 2:
                built = radicalEquation();
                break;
            case 3:
                built = logEquation();
                break;
            default:
                built = exponentialEquation();
                break;
            }
            // Kept in a variable because the parser and the failure message both use pointers into
            // its bytes.
            const QByteArray text = built.text.toUtf8();
            MSolutionSet out;
            QVERIFY2(MEquation(text.constData()).solve(&out, nullptr, true), text.constData());
            std::vector<double> values;
            QVERIFY2(out.kind() == SOLUTION_FINITE && numericValues(out, &values),
                     qPrintable(built.text + " -> " + valuesText(out)));
            // Catches extraneous values, while the loop after it catches lost roots. Both are
            // needed: an empty result would pass this one, and a set with wrong extra values would
            // pass the other.
            for (double x : values)
                QVERIFY2(satisfies(built.text, x), qPrintable(built.text + " -> " + valuesText(out)));
            for (double root : built.roots) {
                QVERIFY2(std::any_of(values.begin(), values.end(), [root](double x) { return nearly(x, root); }),
                         qPrintable(built.text + " -> " + valuesText(out)));
            }
        }
    }
};

VELTO_TEST_CLASS(TstSolve)
#include "tst_solve.moc"
