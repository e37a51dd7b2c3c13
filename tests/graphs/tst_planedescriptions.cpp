// The spoken description of the coordinate plane, its showing list, and the words for one curve.

#include "mathclasses.h"
#include "mexpression.h"
#include "mgeometrygraph.h"
#include "msolutionset.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <numbers>

// Builds MGeometryGraph planes and compares the sentences they give about themselves, word for
// word, with expected ones. A full description has up to three parts in a fixed order: the window
// with its gridline steps, the axes, and the showing list that addShowing fills. Later tests take
// the pieces alone: the list while a plot is nested, the phrase for one gridline step, and the
// words for a curve, which describeCurve hands back to its caller. Planes are made afresh in each
// test, so the tests share only the registration done in initTestCase.
class TstPlaneDescriptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    // Qt Test runs the function of the same name without _data once per row. Values must be
    // streamed in column order and with the columns' exact types, hence 6000.0 and not 6000 for a
    // double.
    void descriptionOfAnEmptyPlane_data()
    {
        QTest::addColumn<int>("xmin");
        QTest::addColumn<int>("xmax");
        QTest::addColumn<int>("ymin");
        QTest::addColumn<int>("ymax");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("xKind");
        QTest::addColumn<int>("yKind");
        QTest::addColumn<QString>("text");
        // Equal ranges on the two axes are told in one phrase, and so are equal steps. The step
        // depends on the size too: 20 units over 6000 give 300 a unit and steps of 1, while the
        // last row's 20 units over 3000 give 150 a unit and steps of 2.
        QTest::newRow("plain, equal ranges")
            << -10 << 10 << -10 << 10 << 6000.0 << 6000.0 << 1 << 1
            << "An empty coordinate plane with both axes from -10 to 10, gridlines every 1 unit.";
        QTest::newRow("degrees across")
            << -360 << 360 << -5 << 5 << 3000.0 << 3000.0 << 2 << 1
            << "An empty coordinate plane with x from -360 to 360 and y from -5 to 5, x gridlines every 45 "
               "degrees and y gridlines every 1 unit.  The horizontal axis is in degrees.";
        QTest::newRow("radians across")
            << -7 << 7 << -5 << 5 << 3000.0 << 3000.0 << 3 << 1
            << "An empty coordinate plane with x from -7 to 7 and y from -5 to 5, x gridlines every π/2 and y "
               "gridlines every 1 unit.  The horizontal axis is in radians, labeled in multiples of π.";
        QTest::newRow("degrees up")
            << -5 << 5 << -360 << 360 << 3000.0 << 3000.0 << 1 << 2
            << "An empty coordinate plane with x from -5 to 5 and y from -360 to 360, x gridlines every 1 unit "
               "and y gridlines every 45 degrees.  The vertical axis is in degrees.";
        QTest::newRow("radians up, steps of 2")
            << -10 << 10 << -7 << 7 << 3000.0 << 3000.0 << 1 << 3
            << "An empty coordinate plane with x from -10 to 10 and y from -7 to 7, x gridlines every 2 units "
               "and y gridlines every π/2.  The vertical axis is in radians, labeled in multiples of π.";
    }

    void descriptionOfAnEmptyPlane()
    {
        QFETCH(int, xmin);
        QFETCH(int, xmax);
        QFETCH(int, ymin);
        QFETCH(int, ymax);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, xKind);
        QFETCH(int, yKind);
        QFETCH(QString, text);
        const GermanLocale german;
        // Height goes in before width, the reverse of the column order; each row has the two
        // equal. The eighth argument, 1 here, brings in the gridline steps, which the next test
        // leaves out with 0.
        const MGeometryGraph plane(xmin, xmax, ymin, ymax, height, width, 0, 1, 0, 0, CString("G"), xKind, yKind, 1);
        QCOMPARE(plane.description().toQString(), text);
        QCOMPARE(plane.accessibleText(1).toQString(), text);
    }

    void withoutAGridTheStepsAreLeftOut()
    {
        MGeometryGraph plane(-10, 10, -5, 5, 1000, 2000, 0, 0, 0, 0, CString("G"), 1, 1, 1);
        QCOMPARE(plane.description(), CString("An empty coordinate plane with x from -10 to 10 and y from -5 to 5."));
        plane.setXAxisName(CString("t"));
        plane.setYAxisName(CString("d"));
        QCOMPARE(plane.description(), CString("An empty coordinate plane with x from -10 to 10 and y from -5 to 5.  "
                                              "The horizontal axis is labeled t.  The vertical axis is labeled d."));
        // The first entry turns "An empty coordinate plane" into "A coordinate plane". Further
        // entries are joined with semicolons, and the closing full stop belongs to the
        // description, not to the showing text itself.
        plane.addShowing(CString("a point at (1, 2)"), 0);
        plane.addShowing(CString("a line"), 0);
        QCOMPARE(plane.description(), CString("A coordinate plane with x from -10 to 10 and y from -5 to 5.  "
                                              "The horizontal axis is labeled t.  The vertical axis is labeled d.  "
                                              "Showing a point at (1, 2); a line."));
    }

    void degenerateWindowHasOnlyTheShowingList()
    {
        // A name is given here but no window, so there is no range to tell and the description
        // stays empty until something is shown.
        MGeometryGraph plane(CString("E"));
        plane.updateDescription();
        QVERIFY(plane.description().isEmpty());
        plane.addShowing(CString("a point"), 0);
        QCOMPARE(plane.description(), CString("Showing a point."));
        QCOMPARE(plane.hasContent(), 1);
    }

    void addShowingDuringAPlotNeedsForce()
    {
        MGeometryGraph plane(-10, 10, -10, 10, 3000, 3000, 0, 0, 0, 0, CString("G"), 1, 1, 1);
        {
            // Marks a plot in progress for as long as it lives. Meanwhile addShowing drops an
            // entry whose second argument is 0, so the parts of a larger plot need not announce
            // themselves, and takes one whose second argument is 1.
            MGeometryGraph::PlotNesting nesting(&plane);
            plane.addShowing(CString("a dot"), 0);
            QVERIFY(plane.showingText().isEmpty());
            QCOMPARE(plane.hasContent(), 0);
            plane.addShowing(CString("a curve"), 1);
        }
        QCOMPARE(plane.showingText(), CString("Showing a curve"));
        // A forced but empty entry must not leave a dangling semicolon.
        plane.addShowing(CString(), 1);
        QCOMPARE(plane.showingText(), CString("Showing a curve"));
    }

    void unitPhrases_data()
    {
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("phrase");
        // Division and multiplication bind tighter than the stream operator, so the step is worked
        // out before it is streamed. Kind 3 expects fractions and multiples of π to be recognized
        // from the double alone.
        QTest::newRow("pi/2") << std::numbers::pi / 2 << 3 << "π/2";
        QTest::newRow("pi") << std::numbers::pi << 3 << "π";
        QTest::newRow("2 pi") << 2 * std::numbers::pi << 3 << "2π";
        QTest::newRow("pi/12") << std::numbers::pi / 12 << 3 << "π/12";
        QTest::newRow("1 radian") << 1.0 << 3 << "1 radians";
        QTest::newRow("1 degree") << 1.0 << 2 << "1 degree";
        QTest::newRow("45 degrees") << 45.0 << 2 << "45 degrees";
        QTest::newRow("1 unit") << 1.0 << 1 << "1 unit";
        QTest::newRow("half units") << 0.5 << 1 << "0.5 units";
    }

    void unitPhrases()
    {
        QFETCH(double, step);
        QFETCH(int, kind);
        QFETCH(QString, phrase);
        // Stays alive to the end of the function, so the phrase is built under it. The row with
        // 0.5 expects a decimal point, where German notation has a comma.
        const GermanLocale german;
        QCOMPARE(MGeometryGraph::unitPhrase(step, kind).toQString(), phrase);
    }

    // The window runs from -bound to bound on both axes. In the last row the sample x = 0 has no
    // value and x = 5 gives 200, beyond 100, so the expected list jumps from x = -10 to x = 10.
    void describeCurve_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<int>("bound");
        QTest::addColumn<int>("functionOfX");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("text");
        // Whole x values are kept when y is inside the window: x = -5 gives -9, but x = -6 gives
        // -11 and x = 5 gives 11, both beyond 10.
        QTest::newRow("2x + 1") << "2x+1" << 10 << 1 << ""
                                << "a line passing through x = -5, y = -9; x = -4, y = -7; x = -3, y = -5; "
                                   "x = -2, y = -3; x = -1, y = -1; x = 0, y = 1; x = 1, y = 3; x = 2, y = 5; "
                                   "x = 3, y = 7; and x = 4, y = 9";
        QTest::newRow("x squared") << "x^2" << 10 << 1 << ""
                                   << "a curve passing through x = -3, y = 9; x = -2, y = 4; x = -1, y = 1; "
                                      "x = 0, y = 0; x = 1, y = 1; x = 2, y = 4; and x = 3, y = 9";
        // Odd x give halves, such as 0.5 at x = 1, and are left out, so x = -2, 0 and 2 remain.
        QTest::newRow("half x") << "0.5x" << 3 << 1 << ""
                                << "a line passing through x = -2, y = -1; x = 0, y = 0; and x = 2, y = 1";
        QTest::newRow("constant") << "3" << 10 << 1 << "" << "a horizontal line at y = 3";
        QTest::newRow("dashed constant") << "3" << 10 << 1 << "dashed" << "a dashed horizontal line at y = 3";
        // With functionOfX at 0 the expression gives x for each y, so a constant is a vertical
        // line.
        QTest::newRow("vertical") << "-2.5" << 10 << 0 << "" << "a vertical line at x = -2.5";
        // The least value is 100, far above the window's 10, so there is no point to name and just
        // the noun remains.
        QTest::newRow("all outside") << "x^2+100" << 10 << 1 << "" << "a curve";
        QTest::newRow("two variables") << "x+y" << 10 << 1 << "" << "";
        // x/2 + 1/4 on −3..3: −1.25, −0.75, −0.25, 0.25, 0.75, 1.25, 1.75, none whole.
        QTest::newRow("approximate") << "x/2+0.25" << 3 << 1 << ""
                                     << "a line passing approximately through x = -3, y = -1.25; x = 2, y = 1.25; "
                                        "and x = 3, y = 1.75";
        // x = y/2 as a function of y: whole at even y, all inside.
        QTest::newRow("function of y") << "y/2" << 3 << 0 << ""
                                       << "a line passing through x = -1, y = -2; x = 0, y = 0; and x = 1, y = 2";
        // Over −100..100 every fifth whole number is sampled (41 samples); 1000/x is whole at the
        // divisors of 1000 that are multiples of 5 and inside at |x| ≥ 10.
        QTest::newRow("sampled every 5") << "1000/x" << 100 << 1 << ""
                                         << "a curve passing through x = -100, y = -10; x = -50, y = -20; "
                                            "x = -40, y = -25; x = -25, y = -40; x = -20, y = -50; x = -10, "
                                            "y = -100; x = 10, y = 100; x = 20, y = 50; x = 25, y = 40; x = 40, "
                                            "y = 25; x = 50, y = 20; and x = 100, y = 10";
    }

    void describeCurve()
    {
        QFETCH(QString, expression);
        QFETCH(int, bound);
        QFETCH(int, functionOfX);
        QFETCH(QString, word);
        QFETCH(QString, text);
        const GermanLocale german;
        const MGeometryGraph plane(-bound, bound, -bound, bound, 3000, 3000, 0, 0, 0, 0, CString("G"), 1, 1, 1);
        // Kept in a variable so that the pointer passed below stays valid during the call.
        const QByteArray wordBytes = word.toLatin1();
        // An empty word is passed as null; a given one goes between the article and the noun, as
        // in "a dashed horizontal line". The null range sets no limit beyond the window.
        const CString described = plane.describeCurve(MExpression(expression.toLatin1().constData()), functionOfX,
                                                      nullptr, word.isEmpty() ? nullptr : wordBytes.constData());
        QCOMPARE(described.toQString(), text);
    }

    void describeCurveWithinARange()
    {
        const MGeometryGraph plane(-10, 10, -10, 10, 3000, 3000, 0, 0, 0, 0, CString("G"), 1, 1, 1);
        // Both ends belong to the range, as the points at x = 0 and x = 2 show. Without it the
        // line would be named at whole x from -5 to 4.
        const MSolveDomain range(0, true, 2, true);
        QCOMPARE(plane.describeCurve(MExpression("2x+1"), 1, &range, nullptr),
                 CString("a line passing through x = 0, y = 1; x = 1, y = 3; and x = 2, y = 5"));
        // This range starts beyond the window's right edge at 10, so no point is left, and even a
        // straight line is called a curve.
        const MSolveDomain outside(10.5, true, 20, true);
        QCOMPARE(plane.describeCurve(MExpression("x"), 1, &outside, nullptr), CString("a curve"));
    }
};

// Q_OBJECT in a .cpp file needs the moc output included after the class, which the next line does.
VELTO_TEST_CLASS(TstPlaneDescriptions)
#include "tst_planedescriptions.moc"
