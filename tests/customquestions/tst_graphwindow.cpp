/*
 * Drives the stand-alone graphing window the way a user would and checks what comes back. Controls
 * are found by object name and changed, and the results are read from the rows, the preview, the
 * settings or a recording print sink. The pure page calculations are tested through static
 * functions of MGraphDialog, with no window at all. Three things outlive a single window: the
 * stored unit, the print prompt and the number of the last example shown. The first two are reset
 * around each test, but the example number is not, so the order of the tests matters.
 */
#include "maddgraphtochoicedlg.h"
#include "maddgraphtoquestiondlg.h"
#include "mcolorpickerwidget.h"
#include "mgraphdialog.h"
#include "mlayoutbox.h"
#include "mmathlist.h"
#include "mprintablewidget.h"
#include "musergraphelementwidget.h"
#include "prompts.h"
#include "recordingsink.h"
#include "scopedlog.h"
#include "testregistry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPrinter>
#include <QSettings>
#include <QSpinBox>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The window reads this setting when it is built and writes it when it goes away. Index 0 stands
// for inches and 1 for centimetres.
const QString graphWindowUnitsKey = QStringLiteral("Defaults/MarginUnits");

// Finds a control by object name and type anywhere below the window. A wrong name or type ends the
// whole test process through qFatal(), so callers can use the result without a null check.
template <typename T>
T* graphWindowChild(QWidget* window, const char* name)
{
    T* child = window->findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no control %s", name);
    return child;
}

// Lists the colours in row order, so one comparison checks the number of rows as well as their
// colours.
QList<int> graphWindowRowColours(const MGraphDialog& window)
{
    QList<int> colours;
    for (MUserGraphElementWidget* row : window.graphElements()->rows())
        colours << row->element().color;
    return colours;
}

} // namespace

class TstGraphWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again before each data row. Without it, a
    // unit stored earlier would decide the sizes that a new window shows.
    void init() { QSettings().remove(graphWindowUnitsKey); }
    void cleanup()
    {
        // Windows on a test's stack are destroyed before cleanup() runs, so the unit they store on
        // the way out is removed here too.
        QSettings().remove(graphWindowUnitsKey);
        // The prompts set in printing() capture that function's locals by reference. They must be
        // dropped once it has returned, or a later print would call into dead variables.
        setPrintPrompt({});
    }

    // Runs first: no advanced example has been shown in this process yet.
    void firstAdvancedExampleIsNeverSix()
    {
        // The number is kept per process and not per window, and 0 means that nothing was shown.
        // Qt Test runs slots in the order of their declaration, so a test that triggers an
        // advanced example must not be moved ahead of this one.
        QCOMPARE(MGraphDialog::lastExample(true), 0);
        MGraphDialog window;
        window.findChild<QAction*>(QStringLiteral("actionAdvanced_example"))->trigger();
        QVERIFY(MGraphDialog::lastExample(true) != 0);
        QVERIFY(MGraphDialog::lastExample(true) != 6);
    }

    // Both rows describe the same physical graph: 4 inches are 4 * 2.54 = 10.16 cm.
    void newWindow_data()
    {
        QTest::addColumn<int>("units");
        QTest::addColumn<double>("side");
        QTest::newRow("inches") << 0 << 4.0;
        QTest::newRow("cm") << 1 << 10.16;
    }
    void newWindow()
    {
        QFETCH(int, units);
        QFETCH(double, side);
        // The unit has to be stored before the window is built, because a new window takes its
        // starting unit from there.
        QSettings().setValue(graphWindowUnitsKey, units);
        MGraphDialog window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Graphing and Graph Paper Utility"));
        QCOMPARE(graphWindowRowColours(window), (QList<int>{0xAA0000, 0x00AA00, 0xBF197F}));
        for (MUserGraphElementWidget* row : window.graphElements()->rows())
            QVERIFY(row->textEdit()->text().isEmpty());
        QCOMPARE(graphWindowChild<QComboBox>(&window, "physicalUnits")->currentIndex(), units);
        // QCOMPARE compares doubles with a small tolerance, so the converted 10.16 need not match
        // to the last bit.
        QCOMPARE(graphWindowChild<QDoubleSpinBox>(&window, "physicalWidth")->value(), side);
        QCOMPARE(graphWindowChild<QDoubleSpinBox>(&window, "physicalHeight")->value(), side);
        for (const char* name : {"xMin", "yMin"})
            QCOMPARE(graphWindowChild<QSpinBox>(&window, name)->value(), -10);
        for (const char* name : {"xMax", "yMax"})
            QCOMPARE(graphWindowChild<QSpinBox>(&window, name)->value(), 10);
        for (const char* name : {"xUnits", "yUnits"})
            QCOMPARE(graphWindowChild<QComboBox>(&window, name)->currentIndex(), 0);
        for (const char* name : {"labelAxes", "labelScale", "drawGrid", "fractionalGridlines"})
            QVERIFY(graphWindowChild<QCheckBox>(&window, name)->isChecked());
        QVERIFY(!graphWindowChild<QCheckBox>(&window, "squareAspectRatio")->isChecked());
        QCOMPARE(window.graphPreview()->mathListHolder().count(), 1);
        // The rows are still empty here, yet the preview must already hold a shape.
        QVERIFY(window.graphPreview()->mathListHolder().at(0)->shape());
        // Sizes are kept at 1440 to the inch whatever unit is displayed: 4 * 1440 = 5760 in the
        // centimetre row as well.
        QCOMPARE(window.settings().physicalWidth, 5760.0);
        QVERIFY(!window.printManyAction()->icon().pixmap(QSize(24, 24)).isNull());
        // A different cache key shows that the icon was replaced by the mode change. An empty icon
        // would have a different key too, which is why the pixmap is checked again afterwards.
        const qint64 light = window.printManyAction()->icon().cacheKey();
        window.updateForDarkLightMode(MColorScheme::Dark);
        QVERIFY(window.printManyAction()->icon().cacheKey() != light);
        QVERIFY(!window.printManyAction()->icon().pixmap(QSize(24, 24)).isNull());
    }

    void addedRowsAndExamples()
    {
        MGraphDialog window;
        // A new window has three rows, so these calls create rows 3 and 4, and both start with the
        // same colour.
        window.graphElements()->addElementWidget();
        window.graphElements()->addElementWidget();
        QCOMPARE(graphWindowRowColours(window), (QList<int>{0xAA0000, 0x00AA00, 0xBF197F, 0x0505F0, 0x0505F0}));
        // Text in the last row makes the later check meaningful: the example has to clear a row
        // that it does not fill.
        window.graphElements()->rows().at(4)->textEdit()->setText(QStringLiteral("x"));
        window.findChild<QAction*>(QStringLiteral("actionSimple_example"))->trigger();
        // mid(3) leaves out the first three rows. Comparing the rest with a two-item list also
        // proves that the example kept the row count at five.
        QCOMPARE(graphWindowRowColours(window).mid(3), (QList<int>{0x0505F0, 0x323232}));
        // The picker is checked apart from the element, since the row has to show the new colour
        // as well as hold it.
        QCOMPARE(window.graphElements()->rows().at(4)->colorPicker()->color(), QColor(0x32, 0x32, 0x32));
        QVERIFY(window.graphElements()->rows().at(4)->textEdit()->text().isEmpty());
        QVERIFY(!window.graphElements()->rows().at(0)->textEdit()->text().isEmpty());
    }

    void consecutiveExamplesDiffer_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::newRow("simple") << false;
        QTest::newRow("advanced") << true;
    }
    void consecutiveExamplesDiffer()
    {
        QFETCH(bool, advanced);
        MGraphDialog window;
        // The flag selects the menu action here and the matching record in lastExample() below, so
        // the two must agree.
        QAction* action = window.findChild<QAction*>(advanced ? QStringLiteral("actionAdvanced_example")
                                                              : QStringLiteral("actionSimple_example"));
        QList<int> shown;
        for (int i = 0; i < 30; ++i) {
            action->trigger();
            shown << MGraphDialog::lastExample(advanced);
            QVERIFY(window.graphElements()->rows().size() >= 3);
        }
        // Slides a window of three over the 30 picks, starting at index 2 so that both
        // predecessors exist. A sequence such as 1 2 1 fails although no two neighbours are equal.
        for (int i = 2; i < shown.size(); ++i) {
            QVERIFY2(shown[i] != shown[i - 1] && shown[i] != shown[i - 2] && shown[i - 1] != shown[i - 2],
                     qPrintable(QStringLiteral("%1 %2 %3").arg(shown[i - 2]).arg(shown[i - 1]).arg(shown[i])));
        }
    }

    void closingInCentimetres()
    {
        {
            // The inner scope ends the window's life before the setting is read. The window is
            // never shown, so the unit has to be stored even without a visible window being
            // closed.
            MGraphDialog window;
            graphWindowChild<QComboBox>(&window, "physicalUnits")->setCurrentIndex(1);
        }
        QCOMPARE(QSettings().value(graphWindowUnitsKey).toInt(), 1);
        MGraphDialog next;
        QCOMPARE(graphWindowChild<QComboBox>(&next, "physicalUnits")->currentIndex(), 1);
        QCOMPARE(graphWindowChild<QDoubleSpinBox>(&next, "physicalWidth")->value(), 10.16);
    }

    void escapeCloses()
    {
        // The window must be on the heap, because Qt::WA_DeleteOnClose makes it delete itself. The
        // QPointer turns null when that happens.
        QPointer<MGraphDialog> window = new MGraphDialog;
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        // An ordinary key must leave the window open, so the Escape check below cannot pass for
        // just any key press.
        QTest::keyClick(window, Qt::Key_A);
        QVERIFY(window->isVisible());
        QTest::keyClick(window, Qt::Key_Escape);
        // Deletion on close is deferred to the event loop, so the test has to keep processing
        // events until the pointer is null.
        QTRY_VERIFY(window.isNull());
    }

    // Rows outlive the plane of the redraw: copying them afterwards is safe, and their last shapes
    // are never read.
    void rowsOutliveTheRedraw()
    {
        MGraphDialog window;
        window.graphElements()->rows().at(0)->textEdit()->setText(QStringLiteral("circle(1, 2)"));
        window.graphElements()->rows().at(1)->textEdit()->setText(QStringLiteral("circle(1, 2, 3)"));
        window.redrawPreview();
        // The redraw has written its error text into the elements, and the copy carries it along.
        // The circle with two arguments has an error and the one with three has none. The second
        // widget then shows the warning icon from the copied text alone.
        const MUserGraphElementList copy = window.graphElements()->elements;
        MUserGraphElementListWidget other;
        other.setElements(copy);
        QVERIFY(!other.rows().at(0)->element().errorText.isEmpty());
        QVERIFY(!other.rows().at(0)->warningLabel()->pixmap().isNull());
        QVERIFY(other.rows().at(1)->element().errorText.isEmpty());
    }

    // Lines the expression reader cannot take as typed say why in their row.
    void rowsSayWhyNothingDrew()
    {
        MGraphDialog window;
        const QList<MUserGraphElementWidget*> rows = window.graphElements()->rows();
        // Typing goes through the line edit's own signals. There is no call to redrawPreview()
        // here, so the warnings have to follow the edits by themselves.
        QTest::keyClicks(rows.at(0)->textEdit(), QStringLiteral("y = |x|"));
        QTest::keyClicks(rows.at(1)->textEdit(), QStringLiteral("y = 2x +"));
        QCOMPARE(rows.at(0)->warningLabel()->toolTip(), QStringLiteral("Write absolute values as abs(x)"));
        QCOMPARE(rows.at(1)->warningLabel()->toolTip(), QStringLiteral("The equation is incomplete"));
        QVERIFY(!rows.at(1)->warningLabel()->pixmap().isNull());
        // The line now reads "y = 2x + 1", which is complete, so the old message must disappear
        // again.
        QTest::keyClicks(rows.at(1)->textEdit(), QStringLiteral(" 1"));
        QVERIFY(rows.at(1)->warningLabel()->toolTip().isEmpty());
    }

    void graphPaperLayout_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("ascent");
        QTest::addColumn<bool>("many");
        QTest::addColumn<QList<QPoint>>("origins");
        // 8 x 10 inches: cells of 5760 x 7200, each graph 380 in and 1100 down.
        QTest::newRow("as many as possible")
            << 5000 << 5000 << 5000 << true
            << QList<QPoint>{{380, -1100 - 5000}, {380, -7200 - 1100 - 5000}, {5760 + 380, -1100 - 5000},
                             {5760 + 380, -7200 - 1100 - 5000}};
        // Across, (11520 - 5000) / 2 = 3260. Down, the top edge is at (14400 - 5000) / 2 = 4700
        // and the baseline 4000 below it, so y is -8700. An ascent smaller than the height shows
        // that the two are not mixed up.
        QTest::newRow("one graph centred") << 5000 << 5000 << 4000 << false << QList<QPoint>{{3260, 2500 - 7200 - 4000}};
        // Too large for the page: one copy, centred.
        QTest::newRow("larger than the page") << 12000 << 15000 << 15000 << true
                                              << QList<QPoint>{{(11520 - 12000) / 2, -((14400 - 15000) / 2) - 15000}};
    }
    void graphPaperLayout()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, ascent);
        QFETCH(bool, many);
        QFETCH(QList<QPoint>, origins);
        // The box takes the part below the baseline as its third value, so an ascent of 4000 in a
        // height of 5000 is passed as 1000.
        QCOMPARE(MGraphDialog::graphOrigins(MLayoutBox(width, height, height - ascent), 11520, 14400, many), origins);
    }

    void landscape_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("landscape");
        // The rows sit right on the limits. A width of 11520, 8 inches at 1440 to the inch, stays
        // upright. One unit more turns the page, but not when the height has reached 11520 as
        // well.
        QTest::newRow("11520 wide") << 11520 << 5000 << false;
        QTest::newRow("11521 x 11519") << 11521 << 11519 << true;
        QTest::newRow("11521 x 11520") << 11521 << 11520 << false;
    }
    void landscape()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, landscape);
        QCOMPARE(MGraphDialog::wantsLandscape(width, height), landscape);
    }

    void paintRectChoice_data()
    {
        QTest::addColumn<QRectF>("before");
        QTest::addColumn<QRectF>("after");
        QTest::addColumn<QRectF>("chosen");
        QTest::addColumn<QString>("warning");
        // The rectangles are x, y, width and height in inches. A side of 2.99 is too small whether
        // it is the width or the height.
        const QRectF good(0.5, 0.5, 7.5, 10.0);
        const QRectF narrow(0.5, 0.5, 2.99, 10.0);
        const QRectF low(0.5, 0.5, 7.5, 2.99);
        // The rectangle from after the dialog wins whenever it is usable, even if the earlier one
        // was bad.
        QTest::newRow("after is good") << narrow << good << good << QString();
        QTest::newRow("after too narrow")
            << good << narrow << good
            << QStringLiteral("MGraphDialog::printGraphs() - Printer returned a bad paint rect.  Using original value.");
        // With both rectangles unusable, a fixed 8 x 10 area is taken, and only this one message
        // is logged, not the one from the row above in addition.
        QTest::newRow("both bad")
            << low << narrow << QRectF(0.25, 0.25, 8, 10)
            << QStringLiteral("MGraphDialog::printGraphs() - Printer returned two bad paint rects.  Using generic value.");
    }
    void paintRectChoice()
    {
        QFETCH(QRectF, before);
        QFETCH(QRectF, after);
        QFETCH(QRectF, chosen);
        QFETCH(QString, warning);
        ScopedLog log;
        QCOMPARE(MGraphDialog::choosePaintRect(before, after), chosen);
        // The whole list is compared, so a surplus warning fails the row just as a missing one
        // does.
        QCOMPARE(log.messages("(W) "), warning.isEmpty() ? QStringList() : QStringList{warning});
    }

    // Printing through a scripted print dialog: a wide, low graph turns the page before the dialog,
    // a cancelled dialog prints nothing, and graph paper repeats the graph that one copy prints.
    void printing()
    {
        QTemporaryDir dir;
        MGraphDialog window;
        QPageLayout::Orientation seen = QPageLayout::Portrait;
        // The prompt captures these variables by reference: the test changes accept between prints
        // and reads back what the prompt saw.
        bool accept = false;
        // Starts as true so that the check below fails if the prompt is never called. The window
        // passes no page range, which sets it to false.
        bool offered = true;
        setPrintPrompt([&](QWidget*, QPrinter* printer, MPrintRange* range) {
            seen = printer->pageLayout().orientation();
            offered = range != nullptr;
            printer->setOutputFileName(dir.filePath(QStringLiteral("graph.pdf")));
            return accept;
        });
        RecordingSink cancelled;
        window.printGraphs(false, &cancelled);
        QVERIFY(cancelled.texts.isEmpty());
        QCOMPARE(seen, QPageLayout::Portrait);
        QVERIFY(!offered);

        accept = true;
        // A low graph leaves room for several copies on one page, which the comparison of one and
        // many needs.
        graphWindowChild<QDoubleSpinBox>(&window, "physicalHeight")->setValue(2);
        RecordingSink one;
        window.printGraphs(false, &one);
        QVERIFY(!one.texts.isEmpty());
        RecordingSink many;
        window.printGraphs(true, &many);
        QVERIFY(many.texts.size() > one.texts.size());
        // Each copy sends the same texts to the sink, so the total must be a whole multiple of
        // what one copy sends.
        QCOMPARE(many.texts.size() % one.texts.size(), 0);

        // 9 inches are 9 * 1440 = 12960, beyond the 11520 limit from landscape(), while the height
        // is still small, so the page turns.
        graphWindowChild<QDoubleSpinBox>(&window, "physicalWidth")->setValue(9);
        RecordingSink wide;
        window.printGraphs(false, &wide);
        QCOMPARE(seen, QPageLayout::Landscape);
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("graph.pdf"))).size() > 0);

        // A paint rectangle 2.99 inches wide after the dialog is not used.
        setPrintPrompt([&](QWidget*, QPrinter* printer, MPrintRange*) {
            printer->setOutputFileName(dir.filePath(QStringLiteral("narrow.pdf")));
            // 3.49 - 2 * 0.25 leaves a paint width of 2.99 inches. The page is changed inside the
            // prompt, so the rectangle taken before the dialog is still good and becomes the
            // fallback.
            printer->setPageSize(QPageSize(QSizeF(3.49, 11), QPageSize::Inch));
            printer->setPageMargins(QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch);
            return true;
        });
        // Created after the earlier prints, so that the list compared below holds the warnings of
        // this print alone.
        ScopedLog log;
        RecordingSink narrow;
        window.printGraphs(false, &narrow);
        QCOMPARE(log.messages("(W) "),
                 QStringList{QStringLiteral(
                     "MGraphDialog::printGraphs() - Printer returned a bad paint rect.  Using original value.")});
        QVERIFY(!narrow.texts.isEmpty());
    }

    // Pictures of a few advanced examples and of both insert-graph dialogs for a person to look at.
    void examplePictures()
    {
        // The test itself checks only that each picture could be saved, not what it shows.
        const QString folder = veltoTestOutputDir() + QLatin1Char('/');
        MAddGraphToQuestionDlg question;
        QVERIFY(question.grab().save(folder + QStringLiteral("insertgraph_question.png")));
        MUserChoiceGraph choiceGraph;
        choiceGraph.resetForExample();
        // The reset leaves empty elements in the list, so there is a first one to receive the
        // command.
        choiceGraph.elements.elementAt(0)->command = "circle(1, 1, 4)";
        MAddGraphToChoiceDlg choice;
        choice.setGraph(choiceGraph);
        QVERIFY(choice.grab().save(folder + QStringLiteral("insertgraph_choice.png")));

        MGraphDialog window;
        window.resize(900, 700);
        QAction* advanced = window.findChild<QAction*>(QStringLiteral("actionAdvanced_example"));
        for (int i = 0; i < 3; ++i) {
            advanced->trigger();
            // The example number goes into the file name. Three examples in a row differ, so the
            // pictures of one run do not overwrite each other.
            const QString name = QStringLiteral("graphwindow_advanced_%1.png").arg(MGraphDialog::lastExample(true));
            QVERIFY(window.grab().save(folder + name));
        }
    }
};

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a source
// file and not in a header.
VELTO_TEST_CLASS(TstGraphWindow)
#include "tst_graphwindow.moc"
