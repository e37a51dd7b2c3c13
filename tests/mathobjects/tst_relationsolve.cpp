/*
 * Checks solving: finding the solution set of an equation, isolating a letter in equations and
 * inequalities, and limiting solutions to a range. Results are compared with expected sets, and
 * many are also substituted back into the relation numerically. Solutions may be finite lists,
 * periodic families with an integer letter, all reals, or all reals except some points. Much of
 * the attention goes to the boolean result, which separates "solved, but no solutions" from
 * "cannot be solved", and to what the output object holds afterwards.
 */
#include "mbinaryrelation.h"
#include "mexpression.h"
#include "msolutionset.h"
#include "randomfunctions.h"
#include "solutionsethelpers.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

using testsets::finiteSet;
using testsets::valuesText;
// Gives solveForVariable() a readable form of a side for its failure messages.
QString text(const MExpression& e)
{
    return testsets::linearText(e);
}

// Both sides of the relation agree at every listed value of its only variable.
bool allSatisfy(MSolutionSet set, const MBinaryRelation& relation)
{
    // The letter is looked up in the sum of both sides, so it is found even when it occurs on only
    // one of them.
    const char letter = MExpression::makeSum(relation.left(), relation.right()).onlyVariable();
    for (int i = 0; i < set.count(); ++i) {
        MExpression value;
        double x = 0.0;
        double l = 0.0;
        double r = 0.0;
        // The value is evaluated without a variable letter, so this check is meant for plain
        // numbers and not for families such as 30+360n.
        if (!set.valueAt(i, &value) || !value.approximate(&x, 0, 0.0))
            return false;
        // A side without a value at x counts as a failure, so a solution at which a denominator
        // becomes zero does not pass.
        if (!relation.left().approximate(&l, letter, x) || !relation.right().approximate(&r, letter, x))
            return false;
        // The tolerance grows with the left side: 1e-9 up to magnitude 1, and 1e-6 when the left
        // side is 1000.
        if (std::fabs(l - r) > 1e-9 * std::max(1.0, std::fabs(l)))
            return false;
    }
    // An empty set also ends up here, so this check cannot notice missing solutions. Callers
    // compare with an expected set as well.
    return true;
}

// "+3x", "-3x", "+x", "" for 0: a signed term for building equation texts.
QString signedTerm(int coefficient, const char* variable)
{
    if (coefficient == 0)
        return QString();
    const QString sign = coefficient < 0 ? "-" : "+";
    const int magnitude = std::abs(coefficient);
    // The digit 1 is dropped only in front of a variable. A constant term must keep it: -1 with
    // "x" gives "-x", but without a variable it gives "-1".
    if (*variable && magnitude == 1)
        return sign + variable;
    return sign + QString::number(magnitude) + variable;
}

// A polynomial side from coefficients of x², x and 1; "0" when all are zero.
QString side(int a2, int a1, int a0)
{
    QString s = signedTerm(a2, "x^2") + signedTerm(a1, "x") + signedTerm(a0, "");
    if (s.isEmpty())
        return "0";
    // Every term carries its sign, so only a leading plus has to go: coefficients 2, -3 and 0 give
    // "+2x^2-3x" and then "2x^2-3x".
    return s.startsWith('+') ? s.mid(1) : s;
}


} // namespace

class TstRelationSolve : public QObject
{
    Q_OBJECT

private slots:
    void solve_data()
    {
        QTest::addColumn<QString>("equation");
        QTest::addColumn<bool>("tracked");
        QTest::addColumn<QStringList>("values");   // value, or value*multiplicity
        QTest::newRow("x^2 = 4") << "x^2=4" << false << QStringList{"2", "-2"};
        // With tracking on, "1*2" stands for the value 1 with multiplicity 2, from the squared
        // factor. Rows without tracking list plain values.
        QTest::newRow("repeated factor") << "x(x-1)^2=0" << true << QStringList{"0", "1*2"};
        QTest::newRow("monomial") << "2x^3=0" << true << QStringList{"0*3"};
        // An empty list still requires solve() to return true: the equation was handled and has no
        // solution.
        QTest::newRow("1/x = 0") << "1/x=0" << false << QStringList{};
        QTest::newRow("3 - 2x = 0") << "3-2x=0" << false << QStringList{"3/2"};
        QTest::newRow("x^2 - 2x + 1") << "x^2-2x+1=0" << true << QStringList{"1*2"};
        QTest::newRow("2x^3 = 16") << "2x^3=16" << false << QStringList{"2"};
        QTest::newRow("x^4 = 16") << "x^4=16" << false << QStringList{"2", "-2"};
        QTest::newRow("x^4 + 16 = 0") << "x^4+16=0" << false << QStringList{};
        QTest::newRow("2^(x+1) = 8") << "2^(x+1)=8" << false << QStringList{"2"};
        QTest::newRow("log3(x - 1) = 2") << "log(3,x-1)=2" << false << QStringList{"10"};
        QTest::newRow("sqrt(x + 3) = 5") << "sqrt(x+3)=5" << false << QStringList{"22"};
        // Squaring leads to x^2-5x+4=0 with the roots 1 and 4. At 1 the original reads 1 = -1, so
        // only 4 may remain.
        QTest::newRow("extraneous root") << "sqrt(x)=x-2" << false << QStringList{"4"};
        QTest::newRow("|2x - 1| = 3") << "abs(2x-1)=3" << false << QStringList{"2", "-1"};
        QTest::newRow("|x| = -1") << "abs(x)=-1" << false << QStringList{};
        // Clearing the denominators leaves x = 1, the very point where both sides are undefined.
        QTest::newRow("undefined value left out") << "x/(x-1)=1/(x-1)" << false << QStringList{};
        QTest::newRow("x^2 + 1 = 0") << "x^2+1=0" << false << QStringList{};
    }
    void solve()
    {
        QFETCH(QString, equation);
        QFETCH(bool, tracked);
        QFETCH(QStringList, values);
        MEquation relation(equation.toUtf8().constData());
        MSolutionSet out;
        // Tracking is switched on before solving, and the expected set gets the same setting so
        // that the two are comparable.
        out.setTracksMultiplicities(tracked);
        QVERIFY(relation.solve(&out, nullptr, true));

        MSolutionSet expected;
        expected.setTracksMultiplicities(tracked);
        for (const QString& value : values) {
            // "1*2" splits into the value 1 and the multiplicity 2; "3/2" has one part and gets
            // multiplicity 1. A value in the table must therefore not contain a product sign of
            // its own.
            const QStringList parts = value.split('*');
            expected.appendValue(MExpression(parts.at(0).toUtf8().constData()),
                                 parts.size() > 1 ? parts.at(1).toInt() : 1);
        }
        QVERIFY2(out.isEqual(expected), qPrintable(valuesText(out)));
        QVERIFY(allSatisfy(out, relation));
    }

    // For the kind "all except", the values stored in the set are the excluded points, not
    // solutions. That is why 1/x=1/x yields a set holding just 0.
    void solveAllOrNothing()
    {
        MSolutionSet out;
        QVERIFY(MEquation("x+1=x+1").solve(&out, nullptr, true));
        QCOMPARE(out.kind(), int(SOLUTION_ALL_REALS));

        // 1/x = 1/x holds everywhere but at 0.
        QVERIFY(MEquation("1/x=1/x").solve(&out, nullptr, true));
        QCOMPARE(out.kind(), int(SOLUTION_ALL_EXCEPT));
        QVERIFY2(out.count() == 1 && out.find(MExpression(0)), qPrintable(valuesText(out)));

        // Two variables, or no solver for the shape: false, and out keeps what it had.
        MSolutionSet kept = finiteSet({{"7", 1}}, false);
        QVERIFY(!MEquation("x+y=1").solve(&kept, nullptr, true));
        QVERIFY(kept.isEqual(finiteSet({{"7", 1}}, false)));
        QVERIFY(!MEquation("x^3+x+1=0").solve(&out, nullptr, true));
    }

    // Angles are in degrees, and a periodic solution is written as a family with an integer
    // letter. Sine reaches 1/2 at 30 and 150 in every turn of 360, which gives two families.
    void solveTrigonometric()
    {
        MSolutionSet out;
        QVERIFY(MEquation("sin(x)=1/2").solve(&out, nullptr, true));
        QCOMPARE(valuesText(out), QString("30 + 360n; 150 + 360n"));

        // The letter n is taken: m follows.
        QVERIFY(MEquation("cos(n)=1").solve(&out, nullptr, true));
        QCOMPARE(valuesText(out), QString("360m"));
    }

    // A domain turns the periodic families into a finite list. The first two rows differ only in
    // whether the upper end belongs to the range, which decides about 360. Tangent repeats every
    // 180 degrees, hence 45 and 225.
    void solveInDomain_data()
    {
        QTest::addColumn<QString>("equation");
        QTest::addColumn<bool>("highIncluded");
        QTest::addColumn<QStringList>("values");
        QTest::newRow("sin x = 0, [0, 360]") << "sin(x)=0" << true << QStringList{"0", "180", "360"};
        QTest::newRow("sin x = 0, [0, 360)") << "sin(x)=0" << false << QStringList{"0", "180"};
        QTest::newRow("cos x = 1/2") << "2cos(x)=1" << true << QStringList{"60", "300"};
        QTest::newRow("tan x = 1") << "tan(x)=1" << true << QStringList{"45", "225"};
    }
    void solveInDomain()
    {
        QFETCH(QString, equation);
        QFETCH(bool, highIncluded);
        QFETCH(QStringList, values);
        MEquation relation(equation.toUtf8().constData());
        MSolveDomain domain(0.0, true, 360.0, highIncluded);
        MSolutionSet out;
        QVERIFY(relation.solve(&out, &domain, true));
        MSolutionSet expected;
        for (const QString& value : values)
            expected.appendValue(MExpression(value.toUtf8().constData()), 1);
        QVERIFY2(out.isEqual(expected), qPrintable(valuesText(out)));
        QVERIFY(allSatisfy(out, relation));
    }

    void findExtraneousSolutions()
    {
        MEquation relation("sqrt(x)=x-2");
        // The 99 is there to show that earlier contents are replaced. Of the candidates, 4 gives 2
        // = 2 and is genuine, while 1 gives 1 = -1 and is reported as extraneous.
        MSolutionSet out = finiteSet({{"99", 1}}, false);
        QVERIFY(relation.findExtraneousSolutions(finiteSet({{"1", 1}, {"4", 1}}, false), &out));
        QVERIFY2(out.isEqual(finiteSet({{"1", 1}}, false)), qPrintable(valuesText(out)));

        MSolutionSet all;
        all.setKind(SOLUTION_ALL_REALS);
        // All reals cannot be tried value by value, so the call is refused. Here the output is
        // emptied, whereas a failed solve() leaves it as it was.
        QVERIFY(!relation.findExtraneousSolutions(all, &out));
        QVERIFY(out.isEmpty());
        QVERIFY(!MEquation("x=y").findExtraneousSolutions(finiteSet({{"1", 1}}, false), &out));
    }

    // The aim is to have the letter alone on the left, though a power of it may remain: y^2=x is
    // accepted as it stands. Two different powers, a letter inside a sine, or no such letter at
    // all make the call fail.
    void solveForVariable_data()
    {
        QTest::addColumn<QString>("equation");
        QTest::addColumn<QString>("letter");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::newRow("3y = 6x + 9") << "3y=6x+9" << "y" << true << "y" << "2x+3";
        QTest::newRow("y^2 = x") << "y^2=x" << "y" << true << "y^2" << "x";
        QTest::newRow("y/2 = x") << "y/2=x" << "y" << true << "y" << "2x";
        QTest::newRow("y^2 + y = x") << "y^2+y=x" << "y" << false << "" << "";
        QTest::newRow("no y") << "x=3" << "y" << false << "" << "";
        QTest::newRow("sin y") << "sin(y)=x" << "y" << false << "" << "";
    }
    void solveForVariable()
    {
        QFETCH(QString, equation);
        QFETCH(QString, letter);
        QFETCH(bool, result);
        QFETCH(QString, left);
        QFETCH(QString, right);
        MEquation relation(equation.toUtf8().constData());
        // z=9 is a marker: after a failed call it must still be there, which shows that the output
        // was not touched.
        MEquation out("z=9");
        QCOMPARE(relation.solveForVariable(letter.at(0).toLatin1(), &out, SIMPLIFY_STANDARD), result);
        if (!result) {
            QVERIFY(out.isEqual(MEquation("z=9")));
            return;
        }
        // Sides are compared by equivalence and not by text, so the order of terms in a result
        // such as 2x+3 does not matter.
        QVERIFY2(MExpression::isEquivalent(out.left(), MExpression(left.toUtf8().constData())),
                 qPrintable(text(out.left())));
        QVERIFY2(MExpression::isEquivalent(out.right(), MExpression(right.toUtf8().constData())),
                 qPrintable(text(out.right())));
    }

    // In 3-2x<7, dividing -2x<4 by -2 turns the sign round and gives x>-2. In 5>=x+2 the letter
    // ends up on the right, so the sides are swapped to x<=3. With x+1 as denominator the sign of
    // the factor depends on x, and the call is refused.
    void isolateVariable_data()
    {
        QTest::addColumn<QString>("inequality");
        QTest::addColumn<bool>("result");
        QTest::addColumn<QString>("expected");
        QTest::newRow("3 - 2x < 7") << "3-2x<7" << true << "x>-2";
        QTest::newRow("5 >= x + 2") << "5>=x+2" << true << "x<=3";
        QTest::newRow("2x + 1 >= 5") << "2x+1>=5" << true << "x>=2";
        QTest::newRow("x/3 > 1") << "x/3>1" << true << "x>3";
        QTest::newRow("2x <> 4") << "2x<>4" << true << "x<>2";
        QTest::newRow("variable denominator") << "x/(x+1)<2" << false << "";
        QTest::newRow("quadratic") << "x^2<4" << false << "";
        QTest::newRow("two variables") << "x<y" << false << "";
    }
    void isolateVariable()
    {
        QFETCH(QString, inequality);
        QFETCH(bool, result);
        QFETCH(QString, expected);
        MInequality relation(inequality.toUtf8().constData());
        MInequality out("z>9");
        QCOMPARE(relation.isolateVariable(&out), result);
        // On failure the output must still be the marker z>9, so a single comparison covers both
        // outcomes.
        const MInequality wanted(result ? expected.toUtf8().constData() : "z>9");
        QVERIFY2(out.isEqual(wanted), out.toPlainText().data());
    }

    void domainTests()
    {
        const MSolveDomain unit(0.0, true, 1.0, true);
        QVERIFY(unit.contains(0.0));
        QVERIFY(unit.contains(1.0));
        QVERIFY(!unit.contains(-1e-20));
        // contains() compares exactly and rejects -1e-20 just below 0, whereas inDomainRange()
        // tolerates such a tiny deviation. It does so only at an end that is included: with the
        // lower end excluded, the same value is refused.
        QVERIFY(inDomainRange(-1e-20, 0.0, true, 1.0, true));
        QVERIFY(!inDomainRange(-1e-20, 0.0, false, 1.0, true));

        MSolveDomain open(0.0, false, 1.0, false);
        QVERIFY(!open.contains(0.0));
        QVERIFY(!open.contains(1.0));
        QVERIFY(open.contains(0.5));
        // set() takes both bounds first and then both flags, while the constructor puts each flag
        // right after its bound. Mixing up the two orders can compile unnoticed, since bool and
        // double convert into each other.
        open.set(-2.0, 2.0, true, false);
        QCOMPARE(open.low, -2.0);
        QCOMPARE(open.high, 2.0);
        QCOMPARE(open.lowIncluded, 1);
        QCOMPARE(open.highIncluded, 0);
    }

    // Lists the members of a family that fall into a range by running through the integer letter.
    // For 30+360k between 0 and 720, k = 0 and 1 give 30 and 390, while k = 2 already gives 750.
    // k/1000000 up to 1000 would need about a billion values and is refused.
    void instancesInRange()
    {
        MSolutionSet out;
        QVERIFY(valueInstancesInRange(MExpression("30+360k"), 0.0, true, 720.0, true, &out));
        QVERIFY2(out.isEqual(finiteSet({{"30", 1}, {"390", 1}}, false)), qPrintable(valuesText(out)));
        // A family with a negative step.
        QVERIFY(valueInstancesInRange(MExpression("90-180k"), -200.0, true, 200.0, true, &out));
        // k = 0 gives 90 and k = 1 gives -90; the neighbours 270 and -270 lie outside. The values
        // of the previous call are gone, so the output is replaced and not extended.
        QVERIFY2(out.isEqual(finiteSet({{"90", 1}, {"-90", 1}}, false)), qPrintable(valuesText(out)));
        // A constant outside the range, two letters, and no step are refused.
        QVERIFY(!valueInstancesInRange(MExpression(5), 0.0, true, 1.0, true, &out));
        QVERIFY(!valueInstancesInRange(MExpression("k+m"), 0.0, true, 1.0, true, &out));
        QVERIFY(!valueInstancesInRange(MExpression("3+0k"), 0.0, true, 1.0, true, &out));
        // Far too many instances to list.
        QVERIFY(!valueInstancesInRange(MExpression("k/1000000"), 0.0, true, 1000.0, true, &out));
    }

    void restricting()
    {
        MSolutionSet all;
        all.setKind(SOLUTION_ALL_REALS);
        MSolutionSet out = finiteSet({{"1", 1}}, false);
        QVERIFY(all.restrictedTo(0.0, true, 1.0, true, &out));
        // Restricting all reals keeps that kind; the bounds are not recorded in the result.
        QCOMPARE(out.kind(), int(SOLUTION_ALL_REALS));

        MSolutionSet except;
        except.setKind(SOLUTION_ALL_EXCEPT);
        QVERIFY(!except.restrictedTo(0.0, true, 1.0, true, &out));
        MSolutionSet families = finiteSet({{"180k", 1}, {"45", 1}}, false);
        // Neither 45 nor a multiple of 180 equals 1, so nothing remains and the call returns
        // false. The source set is unchanged, as the next call still finds the family in it.
        QVERIFY(!families.restrictedTo(1.0, true, 1.0, true, &out));
        // This variant works on the set itself: 180k expands to 0, 180 and 360 with both ends
        // included, and 45 is kept.
        QVERIFY(families.restrictToDomain(0.0, true, 360.0, true));
        QVERIFY2(families.isEqual(finiteSet({{"0", 1}, {"180", 1}, {"360", 1}, {"45", 1}}, false)),
                 qPrintable(valuesText(families)));
        QCOMPARE(QString::fromUtf8(families.label().data()), QString("No solution."));
    }

    // Random linear and quadratic equations with integer roots: the solver finds the roots, and
    // each value it returns makes the equation true.
    void randomEquations()
    {
        // The fixed seed repeats the same equations in every run, so a failure can be reproduced.
        threadSrand(7);
        for (int i = 0; i < 300; ++i) {
            const bool quadratic = i % 2 == 1;
            const int r1 = randomInt(-12, 12);
            const int r2 = randomInt(-12, 12);
            // The factor k must not be 0: both sides would then be identical and every x would be
            // a solution.
            const int k = randomInt(-4, 4, true);
            // Extra terms added to both sides.
            const int e2 = randomInt(-3, 3);
            const int e1 = randomInt(-9, 9);
            const int e0 = randomInt(-20, 20);
            // The left side is k(x-r1)(x-r2), or k(x-r1) in the linear case, expanded and with the
            // extra terms added. For k=1, r1=2, r2=-3 and extras 1, 2, 5 this gives 2x^2+3x-1 =
            // x^2+2x+5, which reduces to x^2+x-6=0. Linear equations can thus contain x^2 on both
            // sides, and the solver has to cancel it.
            QString left;
            if (quadratic)
                left = side(k + e2, -k * (r1 + r2) + e1, k * r1 * r2 + e0);
            else
                left = side(e2, k + e1, -k * r1 + e0);
            const QString equation = left + "=" + side(e2, e1, e0);
            MEquation relation(equation.toUtf8().constData());
            MSolutionSet out;
            QVERIFY2(relation.solve(&out, nullptr, true), qPrintable(equation));
            MSolutionSet expected;
            expected.appendValue(MExpression(r1), 1);
            // r2 can be the same number as r1, so it may already be in the set; it goes in through
            // addValue() and not appendValue().
            if (quadratic)
                expected.addValue(MExpression(r2), 1);
            QVERIFY2(out.isEqual(expected), qPrintable(equation + " gave " + valuesText(out)));
            QVERIFY2(allSatisfy(out, relation), qPrintable(equation));
        }
    }
};

VELTO_TEST_CLASS(TstRelationSolve)
#include "tst_relationsolve.moc"
