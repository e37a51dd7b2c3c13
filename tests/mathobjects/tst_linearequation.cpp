// Linear equations and inequalities: construction from points, slopes and coefficients, the
// normalisation, the written forms, wrong lines, random lines and systems, the archive layout and
// the graph of a line.

#include "archivehelpers.h"
#include "mathclasses.h"
#include "mexception.h"
#include "mexpression.h"
#include "mgeometrygraph.h"
#include "mlinearequation.h"
#include "morderedpair.h"
#include "msimplepolyline.h"
#include "randomfunctions.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <cstdint>
#include <functional>
#include <memory>

namespace {

MOrderedPair linePoint(int x, int y)
{
    return MOrderedPair(MExpression(x), MExpression(y));
}

// Reads A, B and C through out-parameters that start at zero and returns them in that order, so
// one comparison checks the whole triple and a failure shows which number differs.
QList<int> lineNumbers(const MLinearEquation& line)
{
    int a = 0, b = 0, c = 0;
    line.coefficients(&a, &b, &c);
    return {a, b, c};
}

// Parses the text and compares by equivalence, not by written form, so rows can spell a side as
// "2(x - 1)" without fixing how the line arranges it.
bool lineEquivalent(const MExpression& e, const char* text)
{
    return MExpression::isEquivalent(e, MExpression(text));
}

// The exact value of e at (x, y).
MExpression lineValueAt(MExpression e, int x, int y)
{
    // The parameter is a copy, so substituting here leaves the caller's expression alone. Both
    // variables have to be replaced before the simplification, which then brings the sum down to a
    // number that equalsInteger can judge.
    e.substitute('x', MExpression(x), 0);
    e.substitute('y', MExpression(y), 0);
    e.simplify(SIMPLIFY_STANDARD);
    return e;
}

// A·x + B·y = C holds exactly at the point.
bool lineHolds(const MLinearEquation& line, std::int64_t x, std::int64_t y)
{
    // The 64-bit coordinates widen both products before they are formed, so a large coefficient
    // times a coordinate does not overflow int. No rounding is involved, which is why plain
    // equality is enough.
    return line.a() * x + line.b() * y == line.c();
}

} // namespace

// Most tests here are pairs: a slot ending in _data fills a table, and Qt Test runs the slot of
// the same name once for each row. The random tests reseed the generator at the top of each round,
// so a round can be repeated from its seed alone. Coefficients are always checked as the triple
// (A, B, C) of A·x + B·y = C.
class TstLinearEquation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test, so the classes are registered before any line
    // or expression is built.
    void initTestCase() { registerMathClasses(); }

    void fromTwoPoints_data()
    {
        QTest::addColumn<QList<int>>("points");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("slope");       // empty: not legal
        QTest::addColumn<QString>("slopeIntercept");
        QTest::addColumn<QString>("pointSlopeLeft");
        QTest::addColumn<QString>("pointSlopeRight");
        QTest::addColumn<QString>("standardLeft");
        QTest::addColumn<int>("standardRight");
        // The slope is (6 − 2)/(3 − 1) = 2, so the line is 2x − y = C, and the point (1, 2) gives
        // C = 2 − 2 = 0. The intercept is zero, hence no "+ 0" in the slope-intercept text.
        QTest::newRow("through the origin") << QList<int>{1, 2, 3, 6} << QList<int>{2, -1, 0} << "2"
                                            << "y = 2 * x" << "y - 2" << "2(x - 1)" << "2x - y" << 0;
        // Equal x values leave no slope. The slope-intercept form falls back to x = 4, and the
        // point-slope form to 0 = x − 4, with the zero on the left.
        QTest::newRow("vertical") << QList<int>{4, 1, 4, 7} << QList<int>{1, 0, 4} << ""
                                  << "x = 4" << "0" << "x - 4" << "x" << 4;
        // Here A is zero and B is 1, so the point-slope form becomes y − 3 = 0 with a bare zero on
        // the right.
        QTest::newRow("horizontal") << QList<int>{1, 3, 5, 3} << QList<int>{0, 1, 3} << "0"
                                    << "y = 3" << "y - 3" << "0" << "y" << 3;
    }

    void fromTwoPoints()
    {
        QFETCH(QList<int>, points);
        QFETCH(QList<int>, numbers);
        QFETCH(QString, slope);
        QFETCH(QString, slopeIntercept);
        QFETCH(QString, pointSlopeLeft);
        QFETCH(QString, pointSlopeRight);
        QFETCH(QString, standardLeft);
        QFETCH(int, standardRight);
        // The first point is kept because the point-slope form is built around it later: (1, 2)
        // gives y − 2 = 2(x − 1), while (3, 6) would give another spelling of the same line.
        const MOrderedPair first = linePoint(points[0], points[1]);
        const MLinearEquation line(first, linePoint(points[2], points[3]));
        QCOMPARE(lineNumbers(line), numbers);
        // An empty slope text marks a row whose slope must be illegal, so it is never parsed as an
        // expression.
        if (slope.isEmpty()) {
            QVERIFY(!line.slope().isLegal());
        } else {
            QVERIFY(lineEquivalent(line.slope(), slope.toLatin1().constData()));
        }
        MEquation form = line.slopeInterceptForm();
        // This form is compared as text and not by equivalence, so the row also pins the order of
        // the terms and the dropped zero.
        QCOMPARE(form.toPlainText().toQString(), slopeIntercept);
        const MEquation pointSlope = line.pointSlopeForm(first);
        QVERIFY(lineEquivalent(pointSlope.left(), pointSlopeLeft.toLatin1().constData()));
        QVERIFY(lineEquivalent(pointSlope.right(), pointSlopeRight.toLatin1().constData()));
        const MEquation standard = line.standardForm();
        QVERIFY(lineEquivalent(standard.left(), standardLeft.toLatin1().constData()));
        QVERIFY(standard.right().equalsInteger(standardRight));
    }

    // With a zero intercept the right side has to be the product 2x itself. A sum with a zero term
    // would be equivalent but of another kind, so the kind is checked as well.
    void throughOriginIsAProduct()
    {
        const MLinearEquation line(linePoint(1, 2), linePoint(3, 6));
        QVERIFY(lineEquivalent(line.yIntercept(), "0"));
        const MEquation form = line.slopeInterceptForm();
        QVERIFY(lineEquivalent(form.left(), "y"));
        QCOMPARE(form.right().kind(), int(KindProduct));
        QVERIFY(lineEquivalent(form.right(), "2x"));
    }

    void verticalFormWithFraction()
    {
        // 2x + 0y = 3 has no y to solve for, so the form solves for x and must keep the exact
        // fraction 3/2.
        const MLinearEquation line(2, 0, 3, 0);
        const MEquation form = line.slopeInterceptForm();
        QVERIFY(lineEquivalent(form.left(), "x"));
        QVERIFY(lineEquivalent(form.right(), "3/2"));
    }

    void fromSlopeAndIntercept_data()
    {
        QTest::addColumn<QString>("slope");
        QTest::addColumn<QString>("intercept");
        QTest::addColumn<QList<int>>("numbers");
        // Multiplying y = −2/3·x + 1/2 by 6 clears both denominators: 6y = −4x + 3, that is 4x +
        // 6y = 3.
        QTest::newRow("fractions") << "-2/3" << "1/2" << QList<int>{4, 6, 3};
        // y = 3x − 1 becomes 3x − y = 1, with A kept positive.
        QTest::newRow("whole") << "3" << "-1" << QList<int>{3, -1, 1};
        // An undefined slope yields the vertical line x = 0, and the intercept 5 leaves no trace
        // in the numbers.
        QTest::newRow("undefined slope") << "1/0" << "5" << QList<int>{1, 0, 0};
    }

    void fromSlopeAndIntercept()
    {
        QFETCH(QString, slope);
        QFETCH(QString, intercept);
        QFETCH(QList<int>, numbers);
        const MLinearEquation line(MExpression(slope.toLatin1().constData()),
                                   MExpression(intercept.toLatin1().constData()));
        QCOMPARE(lineNumbers(line), numbers);
    }

    void pointAndSlope()
    {
        // y − 1 = 1/2 (x − 2): x − 2y = 0.
        QCOMPARE(lineNumbers(MLinearEquation(linePoint(2, 1), MExpression("1/2"))), (QList<int>{1, -2, 0}));
        // With a point given, an undefined slope still determines the line: the vertical through x
        // = −3. The y value 1 plays no part.
        QCOMPARE(lineNumbers(MLinearEquation(linePoint(-3, 1), MExpression("1/0"))), (QList<int>{1, 0, -3}));
    }

    void normalize_data()
    {
        QTest::addColumn<QList<int>>("given");
        QTest::addColumn<QList<int>>("numbers");
        QTest::newRow("common factor") << QList<int>{6, -4, 2} << QList<int>{3, -2, 1};
        // Two steps meet here: dividing by the common factor 2 gives (−3, 2, −1), and the sign
        // change that makes A positive gives (3, −2, 1).
        QTest::newRow("negative A") << QList<int>{-6, 4, -2} << QList<int>{3, -2, 1};
        // A line with only B set is left exactly as given: neither the factor 3 nor the minus sign
        // is removed.
        QTest::newRow("lone negative B") << QList<int>{0, -3, 0} << QList<int>{0, -3, 0};
        // A lone A has its sign turned but is not divided, so −4 becomes 4 and not 1.
        QTest::newRow("lone negative A") << QList<int>{-4, 0, 0} << QList<int>{4, 0, 0};
        // The common factor is also removed when A is zero, provided B and C are both present: (0,
        // 4, −6) divided by 2.
        QTest::newRow("A zero") << QList<int>{0, 4, -6} << QList<int>{0, 2, -3};
        QTest::newRow("coprime") << QList<int>{2, 3, 5} << QList<int>{2, 3, 5};
    }

    void normalize()
    {
        QFETCH(QList<int>, given);
        QFETCH(QList<int>, numbers);
        QCOMPARE(lineNumbers(MLinearEquation(given[0], given[1], given[2], 1)), numbers);
        // The last constructor argument switches normalisation. With 0 the numbers stay as given,
        // which other tests rely on when they need exact coefficients.
        QCOMPARE(lineNumbers(MLinearEquation(given[0], given[1], given[2], 0)), given);
    }

    // A failed build leaves the numbers at zero (or as they were).
    void failedSetFromExpressions_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<QString>("c");
        // Each row spoils one coefficient in a different way: a variable, an irrational number and
        // a decimal. The decimal 0.5 is refused here, although the fraction 1/2 is accepted as an
        // intercept above.
        QTest::newRow("variable") << "x" << "1" << "2";
        QTest::newRow("root") << "1" << "sqrt(2)" << "2";
        QTest::newRow("decimal") << "0.5" << "1" << "2";
    }

    void failedSetFromExpressions()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(QString, c);
        const MExpression ea(a.toLatin1().constData());
        const MExpression eb(b.toLatin1().constData());
        const MExpression ec(c.toLatin1().constData());
        MLinearEquation line(ea, eb, ec);
        QCOMPARE(lineNumbers(line), (QList<int>{0, 0, 0}));
        // The constructor has no earlier state to fall back on and ends at zeros. The setter on an
        // existing line must report false and leave all three numbers untouched, even when only
        // one of the expressions is bad.
        MLinearEquation kept(1, 2, 3, 0);
        QVERIFY(!kept.setFromExpressions(ea, eb, ec));
        QCOMPARE(lineNumbers(kept), (QList<int>{1, 2, 3}));
    }

    void inequalityForms_data()
    {
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<int>("relation");
        QTest::addColumn<int>("slopeInterceptRelation");
        // Solving 2x − y ≤ 3 for y divides by −1 and turns the sign: y ≥ 2x − 3. So the code 60
        // for ≤ comes back as 70 for ≥.
        QTest::newRow("B < 0, ≤") << QList<int>{2, -1, 3} << 60 << 70;
        QTest::newRow("B < 0, <") << QList<int>{2, -1, 3} << 40 << 50;
        QTest::newRow("B < 0, ≥") << QList<int>{2, -1, 3} << 70 << 60;
        QTest::newRow("B < 0, ≠") << QList<int>{2, -1, 3} << 100 << 80;
        // With B positive the division keeps the direction: 2x + y ≤ 3 becomes y ≤ 3 − 2x, and the
        // code stays 60.
        QTest::newRow("B > 0, ≤") << QList<int>{2, 1, 3} << 60 << 60;
    }

    void inequalityForms()
    {
        QFETCH(QList<int>, numbers);
        QFETCH(int, relation);
        QFETCH(int, slopeInterceptRelation);
        const MLinearInequality inequality(MLinearEquation(numbers[0], numbers[1], numbers[2], 0), relation);
        QCOMPARE(inequality.relation(), relation);
        const MInequality form = inequality.slopeInterceptForm();
        QCOMPARE(form.relation(), slopeInterceptRelation);
        QVERIFY(lineEquivalent(form.left(), "y"));
        // The standard form divides by nothing, so the relation and the constant come back as they
        // were given, whatever the sign of B.
        const MInequality standard = inequality.standardForm();
        QCOMPARE(standard.relation(), relation);
        QVERIFY(MExpression::isEquivalent(standard.right(), MExpression(numbers[2])));
    }

    // Each arrangement holds exactly on the line's points and not off it.
    void scrambledFormIsEquivalent()
    {
        // The four lines cover the shapes that are arranged differently: sloped, horizontal,
        // vertical and through the origin.
        const MLinearEquation lines[] = {MLinearEquation(2, -1, 3, 0), MLinearEquation(0, 1, 3, 0),
                                         MLinearEquation(1, 0, 4, 0), MLinearEquation(3, 4, 0, 0)};
        // Two points on each line and one off it.
        const int points[][6] = {{0, -3, 2, 1, 0, 0}, {0, 3, 5, 3, 0, 0}, {4, 0, 4, 9, 0, 0}, {0, 0, 4, -3, 1, 1}};
        for (unsigned seed = 1; seed <= 60; ++seed) {
            threadSrand(seed);
            for (int i = 0; i < 4; ++i) {
                const MEquation form = lines[i].scrambledForm();
                // Left minus right is zero exactly where the equation holds, so one expression
                // serves for the points on the line and the one off it.
                const MExpression difference = form.left().makeDifference(form.right());
                const int* p = points[i];
                // p holds two points on the line, then one off it. For 2x − y = 3 these are (0,
                // −3) and (2, 1), both giving 3, and (0, 0), giving 0. Two points are needed
                // because many other lines pass through a single one; the third rejects a form
                // that holds everywhere.
                QVERIFY2(lineValueAt(difference, p[0], p[1]).equalsInteger(0), qPrintable(QString::number(seed)));
                QVERIFY(lineValueAt(difference, p[2], p[3]).equalsInteger(0));
                QVERIFY(!lineValueAt(difference, p[4], p[5]).equalsInteger(0));
            }
        }
    }

    void distractorIsAlwaysALine()
    {
        // The last entry is the degenerate 0 = 0. Even from that the distractor has to be a real
        // line.
        const MLinearEquation lines[] = {MLinearEquation(2, -1, 0, 0), MLinearEquation(0, 1, 3, 0),
                                         MLinearEquation(1, 0, 4, 0), MLinearEquation(0, 0, 0, 0)};
        for (unsigned seed = 1; seed <= 300; ++seed) {
            threadSrand(seed);
            for (const MLinearEquation& line : lines) {
                for (int restricted = 0; restricted <= 1; ++restricted) {
                    const MLinearEquation wrong = line.makeDistractor(restricted);
                    // With A and B both zero there is no line left, whatever C is. The seed is
                    // printed so that a failing draw can be repeated.
                    QVERIFY2(wrong.a() != 0 || wrong.b() != 0, qPrintable(QString::number(seed)));
                    QVERIFY(wrong.a() >= 0);
                }
            }
        }
    }

    void randomLines()
    {
        for (unsigned seed = 1; seed <= 200; ++seed) {
            threadSrand(seed);
            MOrderedPair first;
            MOrderedPair second;
            // The line and the two points come from the same draw, so the points can be used to
            // check the coefficients. Odd and even seeds switch the fourth argument between 1 and
            // 0 to exercise both settings.
            const MLinearEquation line = MLinearEquation::randomLine(&first, &second, 50, seed % 2, 6);
            int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
            QVERIFY(first.x().integerValue(&x1) && first.y().integerValue(&y1));
            QVERIFY(second.x().integerValue(&x2) && second.y().integerValue(&y2));
            // Two equal points would fit many lines, so they must differ in at least one
            // coordinate.
            QVERIFY(x1 != x2 || y1 != y2);
            QVERIFY(lineHolds(line, x1, y1));
            QVERIFY(lineHolds(line, x2, y2));
            // The zero line satisfies 0 = 0 at every point and would pass both checks above, so it
            // is ruled out separately.
            QVERIFY(line.a() != 0 || line.b() != 0);
        }
    }

    // With no second point to draw the zero line comes back instead of a loop without end.
    void randomLineExhausted_data()
    {
        QTest::addColumn<int>("percentSpecial");
        QTest::newRow("ordinary") << 0;
        QTest::newRow("special") << 100;
    }

    void randomLineExhausted()
    {
        QFETCH(int, percentSpecial);
        for (unsigned seed = 1; seed <= 20; ++seed) {
            threadSrand(seed);
            // The zero triple is the sign of failure. That the call returns at all is part of what
            // is tested.
            QCOMPARE(lineNumbers(MLinearEquation::randomLine(percentSpecial, 0, 0)), (QList<int>{0, 0, 0}));
        }
    }

    void randomSystems_data()
    {
        QTest::addColumn<int>("percentParallel");
        QTest::addColumn<int>("percentSame");
        QTest::addColumn<int>("pointsOnYAxis");
        QTest::addColumn<int>("outcome");
        // Percentages of 0 and 100 take chance out of the choice, so the outcome code is known in
        // advance: 35 for distinct parallel lines, 30 for the same line twice, 25 for a single
        // solution.
        QTest::newRow("parallel") << 100 << 0 << 0 << 35;
        QTest::newRow("parallel on the axis") << 100 << 0 << 1 << 35;
        QTest::newRow("same line") << 0 << 100 << 0 << 30;
        QTest::newRow("one solution") << 0 << 0 << 0 << 25;
        QTest::newRow("one solution on the axis") << 0 << 0 << 1 << 25;
    }

    void randomSystems()
    {
        QFETCH(int, percentParallel);
        QFETCH(int, percentSame);
        QFETCH(int, pointsOnYAxis);
        QFETCH(int, outcome);
        for (unsigned seed = 1; seed <= 200; ++seed) {
            threadSrand(seed);
            MLinearEquation first;
            MLinearEquation second;
            MOrderedPair solution;
            int reported = 0;
            QVERIFY(MLinearEquation::randomSystem(&first, &second, &reported, &solution, percentParallel, percentSame,
                                                  30, pointsOnYAxis, 6, 20));
            QCOMPARE(reported, outcome);
            int x0 = 0, y0 = 0;
            // The solution point has integer coordinates in every outcome, also where the system
            // has no solution. It always lies on the first line; what the second line does there
            // depends on the outcome.
            QVERIFY(solution.x().integerValue(&x0) && solution.y().integerValue(&y0));
            QVERIFY(lineHolds(first, x0, y0));
            // Equal slopes: A1·B2 = A2·B1.
            const bool parallel = std::int64_t(first.a()) * second.b() == std::int64_t(second.a()) * first.b();
            const bool same = lineNumbers(first) == lineNumbers(second);
            if (outcome == 35) {
                // Cross-multiplying avoids a division by B, so two verticals are recognised too: x
                // = 1 and x = 4 give 1·0 = 1·0.
                QVERIFY(parallel);
                QVERIFY2(!same, qPrintable(QString::number(seed)));
                // Differing triples alone do not prove differing lines, since (1, 1, 2) and (2, 2,
                // 4) describe the same one. A point of the first line that misses the second
                // settles it.
                QVERIFY(!lineHolds(second, x0, y0));
            } else if (outcome == 30) {
                QVERIFY(same);
            } else {
                QVERIFY(!parallel);
                QVERIFY(lineHolds(second, x0, y0));
            }
        }
    }

    void randomSystemExhausted_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<int>("minAngle");
        QTest::addColumn<int>("pointsOnYAxis");
        QTest::newRow("range 1") << 1 << 0 << 0;
        QTest::newRow("range 0") << 0 << 0 << 0;
        // Two lines never meet at more than 90 degrees, so a minimum of 91 rejects every pair
        // whatever the range.
        QTest::newRow("angle above 90") << 6 << 91 << 0;
        QTest::newRow("range 2 on the axis") << 2 << 0 << 1;
    }

    void randomSystemExhausted()
    {
        QFETCH(int, range);
        QFETCH(int, minAngle);
        QFETCH(int, pointsOnYAxis);
        threadSrand(7);
        // Both lines and the outcome start with values that differ from the expected ones, so the
        // zeros checked below must have been written by the failing call.
        MLinearEquation first(1, 2, 3, 0);
        MLinearEquation second(1, 2, 3, 0);
        MOrderedPair solution;
        int outcome = -1;
        QVERIFY(!MLinearEquation::randomSystem(&first, &second, &outcome, &solution, 0, 0, 0, pointsOnYAxis, range,
                                               minAngle));
        QCOMPARE(outcome, 0);
        QCOMPARE(lineNumbers(first), (QList<int>{0, 0, 0}));
        QCOMPARE(lineNumbers(second), (QList<int>{0, 0, 0}));
    }

    void randomSlopes()
    {
        threadSrand(3);
        for (int i = 0; i < 50; ++i) {
            const MExpression slope = randomSlope(100);
            // At 100 percent the slope is special: either undefined or zero. The order matters, as
            // the integer test runs only on a legal slope.
            QVERIFY(!slope.isLegal() || slope.equalsInteger(0));
        }
        for (int i = 0; i < 50; ++i) {
            const MExpression slope = randomSlope(0);
            QVERIFY(slope.isLegal());
            QVERIFY(!slope.equalsInteger(0));
        }
    }

    void archiveLayout()
    {
        MLinearEquation line(3, -2, 1, 0);
        // The layout is four 32-bit little-endian words: the version 1, then A, B and C. −2
        // appears as feffffff in two's complement.
        QCOMPARE(serializedBytes(line), hexBytes("01000000 03000000 feffffff 01000000"));
        MLinearInequality inequality(line, 60);
        // An inequality writes the complete line record first, then its own version word and the
        // relation: 0x3c is 60.
        QCOMPARE(serializedBytes(inequality), hexBytes("01000000 03000000 feffffff 01000000 01000000 3c000000"));

        MLinearInequality loaded;
        serializeFrom(loaded, serializedBytes(inequality));
        QCOMPARE(lineNumbers(loaded), (QList<int>{3, -2, 1}));
        QCOMPARE(loaded.relation(), 60);

        MLinearEquation refused;
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException,
                                 serializeFrom(refused, hexBytes("02000000 03000000 feffffff 01000000")));
        MLinearInequality refusedRelation;
        // The line part is readable at version 1, and it is the fifth word, the inequality's own
        // version, that is too new. Both levels therefore have to check their version.
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException,
                                 serializeFrom(refusedRelation,
                                               hexBytes("01000000 03000000 feffffff 01000000 02000000 3c000000")));
    }

    void graphOfLineIsRecoloured()
    {
        // The slope is (3 − 1)/(1 − 0) = 2 and the intercept 1, so the line is y = 2x + 1.
        const MLinearEquation line(linePoint(0, 1), linePoint(1, 3));
        // The caller owns the returned graph, and the shapes looked up below are pointers into it.
        // A window of 20 units over 3000 gives 150 per unit, the factor used in the point checks
        // at the end.
        std::unique_ptr<MGeometryGraph> graph(
            line.graphOfLine(3000, 3000, 0x00AA00, -10, 10, -10, 10, 1, 1, 0, 1, CString("Line")));
        QVERIFY(graph);
        QCOMPARE(graph->xmin(), -10);
        QCOMPARE(graph->ymax(), 10);
        MShape* curve = dynamic_cast<MShape*>(MShape::findByName(graph.get(), CString("Curve"), 0));
        QVERIFY(curve);
        // Collects polylines at any depth below the curve. The walk is held in a std::function
        // because a lambda has no name by which to call itself.
        const QList<MSimplePolyLine*> lines = [&] {
            QList<MSimplePolyLine*> found;
            std::function<void(MShape*)> walk = [&](MShape* shape) {
                for (MGeometryElement* child : shape->children()) {
                    if (auto* polyline = dynamic_cast<MSimplePolyLine*>(child))
                        found.append(polyline);
                    else if (auto* inner = dynamic_cast<MShape*>(child))
                        walk(inner);
                }
            };
            walk(curve);
            return found;
        }();
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines.first()->style().colorBgr(), 0x00AA00);
        MPoint first;
        // At the left edge x = −10 the line would be at y = −19, below the window, so the curve
        // has to start at the bottom edge. In drawing units that is (−825, −1500).
        QVERIFY(lines.first()->firstPoint(first));
        // y = 2x + 1 enters the window at y = −10, x = −5.5.
        QVERIFY(qAbs(first.x - (-5.5 * 150)) < 1);
        QVERIFY(qAbs(first.y - (-10 * 150)) < 1);
    }
};

// The class carries Q_OBJECT inside a .cpp file, so its generated moc code has to be included
// after the class definition.
VELTO_TEST_CLASS(TstLinearEquation)
#include "tst_linearequation.moc"
