/*
 * Runs single steps of MSvgOptimizer on small SVG fragments and compares the whole written result
 * with an exact string. Each check passes a fragment and a lambda that calls the step to
 * afterStep, and the expected text has the fragment inside an svg root. Attributes appear there in
 * alphabetical order, whatever their order in the input. The merge cases are table rows, so Qt
 * Test calls mergePaths() once for each row of mergePaths_data().
 */
#include "msvgoptimizer.h"
#include "svgfixtures.h"
#include "testregistry.h"

#include <QTest>

class TstSvgPathSteps : public QObject
{
    Q_OBJECT

private slots:
    void pathsAndPolylines()
    {
        // The line back to 0,0 turns into z, and a path without data gets an empty d attribute.
        QCOMPARE(afterStep("<path d=\"M0,0 L10,0 L10,10 L0,0\"/><path/>", [](MSvgOptimizer& o) { o.optimizePaths(); }),
                 QStringLiteral("<svg><path d=\"M0,0H10V10z\"/><path d=\"\"/></svg>"));
        // A polyline ending where it started is not closed.
        QCOMPARE(afterStep("<g><polyline fill=\"none\" points=\"100,200 110,200 110,210 \"/><polyline points=\"0,0 5,5 0,0\"/>"
                           "<polyline/></g>",
                           [](MSvgOptimizer& o) { o.convertPolylines(); }),
                 QStringLiteral("<svg><g><path d=\"M100,200h10v10\" fill=\"none\"/><path d=\"M0,0L5,5L0,0\"/><path d=\"M\"/></g></svg>"));
    }

    void transformsAndColors()
    {
        // Of the colour attributes only fill and stroke change, so color keeps #ff0000. The inner
        // matrix also moves by 10,20, which a scale cannot express, so it stays as written.
        QCOMPARE(afterStep("<g transform=\"matrix(0.5, 0, 0, 0.5, 0, 0)\" fill=\"#ff0000\" stroke=\"BLACK\">"
                           "<path fill=\"#FFAA00\" stroke=\"#123456\" color=\"#ff0000\" transform=\"matrix(1, 0, 0, 1, 10, 20)\"/></g>",
                           [](MSvgOptimizer& o) {
                               o.shortenTransforms();
                               o.shortenColors();
                           }),
                 QStringLiteral("<svg><g fill=\"red\" stroke=\"#000\" transform=\"scale(.5)\">"
                                "<path color=\"#ff0000\" fill=\"#FA0\" stroke=\"#123456\" transform=\"matrix(1, 0, 0, 1, 10, 20)\"/></g></svg>"));
    }

    void mergePaths_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");
        const QString outline = QStringLiteral("<path d=\"%1\" fill=\"none\" stroke=\"red\"/>");
        QTest::newRow("equal attributes join") << outline.arg("M0,0L1,1") + outline.arg("M2,2L3,3") + outline.arg("m4,4l1,1")
                                               << outline.arg("M0,0L1,1M2,2L3,3m4,4l1,1");
        // The paths on both sides match, but joining them across the middle one would change the
        // drawing order.
        QTest::newRow("different stroke width between stops the join")
            << outline.arg("M0,0L1,1") + "<path d=\"M5,5L6,6\" fill=\"none\" stroke=\"red\" stroke-width=\"2\"/>" + outline.arg("M2,2L3,3")
            << outline.arg("M0,0L1,1") + "<path d=\"M5,5L6,6\" fill=\"none\" stroke=\"red\" stroke-width=\"2\"/>" + outline.arg("M2,2L3,3");
        QTest::newRow("closed paths stay") << outline.arg("M0,0L1,1z") + outline.arg("M2,2L3,3")
                                           << outline.arg("M0,0L1,1z") + outline.arg("M2,2L3,3");
        // Appended to the first path, L3,3 would draw on from 1,1, so such data must not be
        // joined.
        QTest::newRow("data not starting with a move") << outline.arg("M0,0L1,1") + outline.arg("L3,3")
                                                       << outline.arg("M0,0L1,1") + outline.arg("L3,3");
        // The rect ends the first run, and the two paths behind it form a run of their own.
        QTest::newRow("another element restarts after it")
            << outline.arg("M0,0L1,1") + "<rect/>" + outline.arg("M2,2L3,3") + outline.arg("M4,4L5,5")
            << outline.arg("M0,0L1,1") + "<rect/>" + outline.arg("M2,2L3,3M4,4L5,5");
        // The text node ends up behind the joined path.
        QTest::newRow("text between does not stop the join") << outline.arg("M0,0L1,1") + "x" + outline.arg("M2,2L3,3")
                                                             << outline.arg("M0,0L1,1M2,2L3,3") + "x";
        QTest::newRow("inside groups") << "<g>" + outline.arg("M0,0L1,1") + outline.arg("M2,2L3,3") + "<g>" + outline.arg("M7,7L8,8")
                                              + outline.arg("M9,9L8,8") + "</g></g>"
                                       << "<g>" + outline.arg("M0,0L1,1M2,2L3,3") + "<g>" + outline.arg("M7,7L8,8M9,9L8,8") + "</g></g>";
        // Filled or see-through outlines draw differently as one path where they overlap.
        QTest::newRow("filled paths stay apart") << "<path d=\"M0,0L9,9L0,9\" fill=\"red\"/><path d=\"M1,1L9,9L0,9\" fill=\"red\"/>"
                                                 << "<path d=\"M0,0L9,9L0,9\" fill=\"red\"/><path d=\"M1,1L9,9L0,9\" fill=\"red\"/>";
        // With no fill set here or on an ancestor, SVG fills with black, so these count as filled
        // although they have no attribute.
        QTest::newRow("inherited fill stays apart") << "<path d=\"M0,0L9,9\"/><path d=\"M1,1L9,9\"/>"
                                                    << "<path d=\"M0,0L9,9\"/><path d=\"M1,1L9,9\"/>";
        // The opacity sits on the parent, so looking at the paths' own attributes would not be
        // enough to reject this join.
        QTest::newRow("see-through stroke stays apart")
            << "<g stroke-opacity=\".5\">" + outline.arg("M0,0L9,9") + outline.arg("M9,0L0,9") + "</g>"
            << "<g stroke-opacity=\".5\">" + outline.arg("M0,0L9,9") + outline.arg("M9,0L0,9") + "</g>";
    }
    void mergePaths()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        QCOMPARE(afterStep(body, [](MSvgOptimizer& o) { o.mergePaths(); }), "<svg>" + expected + "</svg>");
    }
};

VELTO_TEST_CLASS(TstSvgPathSteps)
#include "tst_svgpathsteps.moc"
