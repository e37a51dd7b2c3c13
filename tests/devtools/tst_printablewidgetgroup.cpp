// The printable viewer: its controls in step with the printable widget, its icons in both colour
// schemes, and printing the current view and the test pages into a PDF.

#include "colorscheme.h"
#include "mathclasses.h"
#include "mathfonts.h"
#include "mpaintcontext.h"
#include "mexpression.h"
#include "mprintablewidget.h"
#include "mprintablewidgetgroup.h"
#include "printtestrecorder.h"
#include "prompts.h"
#include "testpalettes.h"
#include "testregistry.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

// Returns what the program wrote to standard output. A program that cannot start, runs longer than
// two minutes or exits with an error gives an empty string, the same as one that printed nothing.
QString viewerToolOutput(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(120000) || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Returns -1 when pdfinfo fails or reports no page count, so a broken PDF cannot pass for an empty
// one.
int viewerPdfPageCount(const QString& pdf)
{
    const QString info = viewerToolOutput(QStringLiteral("pdfinfo"), {pdf});
    for (const QString& line : info.split(QLatin1Char('\n'))) {
        // A line such as "Pages:   24" loses its first six characters and the blanks, leaving 24.
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

// mode "-layout" keeps the lines of the page, "-raw" the order of drawing.
QString viewerPdfPageText(const QString& pdf, int page, const char* mode)
{
    // The same number serves as first and last page, which limits the output to that page; the
    // final "-" sends it to standard output.
    const QString number = QString::number(page);
    return viewerToolOutput(QStringLiteral("pdftotext"),
                            {QLatin1String(mode), QStringLiteral("-f"), number, QStringLiteral("-l"), number, pdf,
                             QStringLiteral("-")});
}

// The line of a page's text that holds its title, and what stands beside it.
QString viewerPdfTitleLine(const QString& pdf, int page)
{
    for (const QString& line : viewerPdfPageText(pdf, page, "-layout").split(QLatin1Char('\n'))) {
        // Simplifying shrinks the gaps that the layout mode puts between columns to single blanks,
        // so the result can be compared with plain strings.
        if (line.contains(QLatin1String(" Print Test")))
            return line.simplified();
    }
    return QString();
}

// The first text drawn on a page. Pages whose figures reach over the title line (test 24's
// graphs) mix into the title's line in a layout.
QString viewerPdfFirstDrawnLine(const QString& pdf, int page)
{
    for (const QString& line : viewerPdfPageText(pdf, page, "-raw").split(QLatin1Char('\n'))) {
        // Trimming also removes the form feed that ends a page, so a page without text gives an
        // empty result.
        if (!line.trimmed().isEmpty())
            return line.simplified();
    }
    return QString();
}

// Prints the viewer's entry into a PDF at path through the scripted print dialog.
void printViewerEntryToPdf(MPrintableWidgetGroup& viewer, int entry, const QString& path)
{
    // The prompt stands in for the dialog: it points the printer at the PDF and returns true, as
    // if the user had accepted.
    setPrintPrompt([path](QWidget*, QPrinter* printer, MPrintRange*) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        return true;
    });
    // The entry must be selected before the button's slot runs, since the slot takes no argument.
    // The combo box index doubles as the entry number.
    viewer.findChild<QComboBox*>(QStringLiteral("printTestCombo"))->setCurrentIndex(entry);
    viewer.on_printButton_clicked();
    // Clears the prompt again so that a later print job cannot write to this path.
    setPrintPrompt({});
}

// Icons are compared as 24 by 24 pictures, because two icons loaded separately from one file
// differ in their cache keys.
QImage viewerIconImage(const QIcon& icon)
{
    return icon.pixmap(QSize(24, 24)).toImage();
}

} // namespace

class TstPrintableWidgetGroup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registerMathClasses();
        // A skip in initTestCase skips the whole class, including the tests that never read a PDF.
        if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("poppler-utils are not installed");
    }
    // Runs after each test, a failed one too, so a prompt or a dark palette left behind does not
    // reach the next.
    void cleanup()
    {
        setPrintPrompt({});
        setMessagePrompt({});
        QApplication::setPalette(lightPalette());
    }

    void formHasItsControls()
    {
        MPrintableWidgetGroup viewer;
        QCOMPARE(viewer.windowTitle(), QStringLiteral("MPrintable Viewer"));
        QCOMPARE(viewer.objectName(), QStringLiteral("MPrintableWidgetGroup"));
        auto* zoom = viewer.findChild<QSpinBox*>(QStringLiteral("zoom"));
        QVERIFY(zoom);
        QCOMPARE(zoom->minimum(), 25);
        QCOMPARE(zoom->maximum(), 1000);
        QCOMPARE(zoom->singleStep(), 25);
        QCOMPARE(zoom->value(), 100);
        auto* combo = viewer.findChild<QComboBox*>(QStringLiteral("printTestCombo"));
        QVERIFY(combo);
        // The positions matter as much as the number: 0 is the current view, 20 the line graph
        // test, 25 the math list and 27 the sampler. An entry inserted in the middle would shift
        // the numbers that other tests pass for printing.
        QCOMPARE(combo->count(), 28);
        QCOMPARE(combo->currentText(), QStringLiteral("Current view"));
        QCOMPARE(combo->itemText(20), QStringLiteral("Line graph & compound ineq"));
        QCOMPARE(combo->itemText(25), QStringLiteral("MMathList size check"));
        QCOMPARE(combo->itemText(27), QStringLiteral("StyleStrategy sampler"));
        QCOMPARE(viewer.printableWidget(), viewer.findChild<MPrintableWidget*>(QStringLiteral("printableWidget")));
    }

    // Wheel and spin box, check boxes and widget flags follow each other both ways.
    void controlsFollowTheWidget()
    {
        MPrintableWidgetGroup viewer;
        viewer.show();
        MPrintableWidget* widget = viewer.printableWidget();
        widget->setObject(&widget->expressionHolder());
        widget->enableUserZoom();
        auto* zoom = viewer.findChild<QSpinBox*>(QStringLiteral("zoom"));
        auto* boundingBox = viewer.findChild<QCheckBox*>(QStringLiteral("boundingBox"));
        auto* grid = viewer.findChild<QCheckBox*>(QStringLiteral("grid"));

        const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
        // An angle of 240 is two wheel notches of 120, and each notch moves the zoom by 25, so 100
        // becomes 150.
        QWheelEvent wheel(centre, widget->mapToGlobal(centre), QPoint(), QPoint(0, 240), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(widget, &wheel);
        QCOMPARE(widget->zoom(), 150);
        QCOMPARE(zoom->value(), 150);

        zoom->setValue(400);
        QCOMPARE(widget->zoom(), 400);

        // A click goes through the signals a user would cause. Setting the flag on the widget then
        // tests the opposite direction, where the box has to follow.
        boundingBox->click();
        QVERIFY(widget->drawsBoundingBox());
        widget->setDrawBoundingBox(false);
        QVERIFY(!boundingBox->isChecked());
        widget->setDrawGrid(true);
        QVERIFY(grid->isChecked());
        grid->click();
        QVERIFY(!widget->drawsGrid());
    }

    void iconsFollowTheColourScheme()
    {
        // Fixes the starting palette before the viewer picks its icons.
        QApplication::setPalette(lightPalette());
        MPrintableWidgetGroup viewer;
        const struct
        {
            const char* button;
            const char* picture;
        } buttons[] = {{"printButton", "Print"}, {"copyToClipboard", "Copy"}, {"saveSVG", "Save SVG"}};
        // Tells whether all three buttons show the picture with the given suffix, which is empty
        // for the light scheme and " Dark" for the dark one.
        auto iconsAre = [&viewer, &buttons](const QString& suffix) {
            for (const auto& entry : buttons) {
                const QIcon expected(QStringLiteral(":/res/Toolbar/%1%2.svg").arg(QLatin1String(entry.picture), suffix));
                const QImage shown = viewerIconImage(viewer.findChild<QToolButton*>(QLatin1String(entry.button))->icon());
                // Two missing pictures would compare equal, so an empty one counts as a failure.
                if (shown.isNull() || shown != viewerIconImage(expected))
                    return false;
            }
            return true;
        };
        // A QIcon made from a missing file reports no error, so the resources are checked by name
        // first.
        for (const auto& entry : buttons) {
            QVERIFY(QFile::exists(QStringLiteral(":/res/Toolbar/%1.svg").arg(QLatin1String(entry.picture))));
            QVERIFY(QFile::exists(QStringLiteral(":/res/Toolbar/%1 Dark.svg").arg(QLatin1String(entry.picture))));
        }
        QVERIFY(iconsAre(QString()));
        QApplication::setPalette(darkPalette());
        QVERIFY(iconsAre(QStringLiteral(" Dark")));
        // Going back to light shows that the swap works in both directions and not just once.
        QApplication::setPalette(lightPalette());
        QVERIFY(iconsAre(QString()));
    }

    // "All tests above" prints the 24 pages in the order of the list and none for the math list.
    void allTestsPrintTwentyFourPages()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("all.pdf"));
        MPrintableWidgetGroup viewer;
        printViewerEntryToPdf(viewer, MPrintableWidgetGroup::AllTests, pdf);
        QCOMPARE(viewerPdfPageCount(pdf), printTestCount);
        // A picture of every page for a person to look at.
        if (!QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) {
            // The pictures go to the test output folder, as the temporary directory is deleted at
            // the end of the test.
            const QString prefix = veltoTestOutputDir() + QStringLiteral("/print-test");
            QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"),
                                                            QStringLiteral("-png"), pdf, prefix});
            // pdftoppm pads page numbers to the width of the last one, so with 24 pages the first
            // is "-01".
            QVERIFY(QFile::exists(prefix + QStringLiteral("-01.png")));
            QVERIFY(QFile::exists(prefix + QStringLiteral("-24.png")));
        }
        QCOMPARE(viewerPdfTitleLine(pdf, 1),
                 QStringLiteral("Qt " QT_VERSION_STR " (Win32) - Base Font (Times New Roman) Print Test"));
        // Comparing every page with its own title checks the order as well as the number. The
        // expected title is simplified too, because the helper simplifies what it reads.
        for (int page = 1; page <= printTestCount; ++page)
            QCOMPARE(viewerPdfFirstDrawnLine(pdf, page), printTestTitle(page).simplified());
    }

    void styleStrategySamplerPrintsTwelvePages()
    {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("sampler.pdf"));
        MPrintableWidgetGroup viewer;
        printViewerEntryToPdf(viewer, MPrintableWidgetGroup::StyleStrategySampler, pdf);
        // Listed in the order of the printed pages: page 1 has to name the first strategy and page
        // 12 the last.
        const char* names[] = {"PreferDefault", "PreferBitmap",        "PreferDevice",    "PreferOutline",
                               "ForceOutline",  "NoAntialias",         "NoSubpixelAntialias", "PreferAntialias",
                               "NoFontMerging", "PreferNoShaping",     "PreferMatch",     "PreferQuality"};
        QCOMPARE(viewerPdfPageCount(pdf), 12);
        for (int page = 1; page <= 12; ++page) {
            const QString title = viewerPdfTitleLine(pdf, page);
            // Each sampler page is headed by the title of test 6, with the name of its strategy at
            // the end of the same line.
            QVERIFY2(title.startsWith(printTestTitle(6)), qPrintable(title));
            QVERIFY2(title.endsWith(QStringLiteral("Font Style Strategy: ") + QLatin1String(names[page - 1])),
                     qPrintable(title));
        }
        // The default math font must be on PreferQuality after the job, or whatever is drawn with
        // it next would use another strategy.
        QCOMPARE(int(defaultMathFont()->styleStrategy()), int(QFont::PreferQuality));
    }

    // A single page, and the math-list entry, which has none: a job with nothing drawn.
    void singleEntries_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("title");
        QTest::newRow("test 9") << 9 << printTestTitle(9);
        QTest::newRow("test 23") << 23 << printTestTitle(23);
        // The empty title stands for a page without any text.
        QTest::newRow("math list") << int(MPrintableWidgetGroup::MathListCheck) << QString();
    }
    void singleEntries()
    {
        QFETCH(int, entry);
        QFETCH(QString, title);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("single.pdf"));
        MPrintableWidgetGroup viewer;
        printViewerEntryToPdf(viewer, entry, pdf);
        QVERIFY(QFile::exists(pdf));
        // The math list also yields one page, a blank one. This check comes first because an
        // unreadable PDF would give an empty first line as well.
        QCOMPARE(viewerPdfPageCount(pdf), 1);
        QCOMPARE(viewerPdfFirstDrawnLine(pdf, 1), title);
    }

    // The test pages ignore the window's zoom, bounding box and grid; the current view follows them.
    void onlyTheCurrentViewFollowsTheWindow()
    {
        // Records one entry as the given viewer prints it, on a new image and with a new recorder,
        // so that no call sees the output of another.
        auto record = [](MPrintableWidgetGroup& viewer, int entry) {
            PrintTestRecorder recorder;
            QImage image = imageAt96Dpi(816, 1056, Qt::white);
            MPaintContext ctx(&image);
            ctx.setSink(&recorder);
            viewer.printEntry(&ctx, entry);
            return recorder;
        };
        MPrintableWidgetGroup plain;
        // The expression is stored in the widget's own holder, and the widget is then pointed at
        // it, so the object shown lives as long as the widget.
        plain.printableWidget()->expressionHolder() = MExpression("x^2 + 1");
        plain.printableWidget()->setObject(&plain.printableWidget()->expressionHolder());
        MPrintableWidgetGroup dressed;
        dressed.printableWidget()->expressionHolder() = MExpression("x^2 + 1");
        dressed.printableWidget()->setObject(&dressed.printableWidget()->expressionHolder());
        // The settings are made through the window's controls, which also covers their way to the
        // widget.
        dressed.findChild<QSpinBox*>(QStringLiteral("zoom"))->setValue(300);
        dressed.findChild<QCheckBox*>(QStringLiteral("boundingBox"))->setChecked(true);
        dressed.findChild<QCheckBox*>(QStringLiteral("grid"))->setChecked(true);

        // Test page 4 must come out the same from both viewers, whatever zoom, box and grid are
        // set.
        QCOMPARE(record(dressed, 4).summary(), record(plain, 4).summary());

        const PrintTestRecorder plainView = record(plain, MPrintableWidgetGroup::CurrentView);
        const PrintTestRecorder dressedView = record(dressed, MPrintableWidgetGroup::CurrentView);
        QVERIFY(!plainView.texts.isEmpty());
        // The plain view draws no rectangle, so those in the dressed view come from its settings.
        // The grid shows up as more than ten additional lines.
        QVERIFY(plainView.otherRects.isEmpty());
        QVERIFY(!dressedView.otherRects.isEmpty());
        QVERIFY(dressedView.lines.size() > plainView.lines.size() + 10);

        // The view's ink is three times as wide at 300 %.
        auto inkWidth = [](MPrintableWidgetGroup& viewer) {
            QImage image = imageAt96Dpi(816, 1056, Qt::white);
            {
                // The context lives in a scope of its own so that painting has ended before the
                // pixels are read.
                MPaintContext ctx(&image);
                viewer.printEntry(&ctx, MPrintableWidgetGroup::CurrentView);
            }
            // With no dark pixel these start values give -1 - 816 + 1 = -816, which the check for
            // more than 10 pixels rejects.
            int left = image.width();
            int right = -1;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    // The limit of 160 leaves out the pale edge pixels of smoothed glyphs, which
                    // would blur the width.
                    if (qGray(image.pixel(x, y)) < 160) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                    }
                }
            }
            return right - left + 1;
        };
        // A third viewer with nothing but the zoom changed is needed, because the grid and box of
        // the dressed one would count as ink.
        MPrintableWidgetGroup zoomed;
        zoomed.printableWidget()->expressionHolder() = MExpression("x^2 + 1");
        zoomed.printableWidget()->setObject(&zoomed.printableWidget()->expressionHolder());
        zoomed.findChild<QSpinBox*>(QStringLiteral("zoom"))->setValue(300);
        const int plainWidth = inkWidth(plain);
        const int zoomedWidth = inkWidth(zoomed);
        // Rounding and smoothing at the edges may cost a few pixels: a plain width of 60 allows
        // 174 to 186.
        QVERIFY2(plainWidth > 10 && std::abs(zoomedWidth - 3 * plainWidth) <= 6,
                 qPrintable(QStringLiteral("%1 against %2").arg(zoomedWidth).arg(plainWidth)));
    }

    // A printer that cannot be opened is reported, not passed over; a cancelled dialog prints
    // nothing and says nothing.
    void printerFailures()
    {
        QTemporaryDir dir;
        QStringList messages;
        // Collects the message texts and answers OK, so no real message box can block the test.
        setMessagePrompt([&messages](QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                     QMessageBox::StandardButtons) {
            messages << text;
            return QMessageBox::Ok;
        });
        MPrintableWidgetGroup viewer;
        const QString unwritable = dir.filePath(QStringLiteral("missing/folder/page.pdf"));
        // This has to be announced before printing. QTest swallows the expected warning, and fails
        // the test if it never comes.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        // The folders in the path do not exist, so the printer cannot create its file. The message
        // has to name that path.
        printViewerEntryToPdf(viewer, 1, unwritable);
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(unwritable), qPrintable(messages.first()));
        QVERIFY(!QFile::exists(unwritable));

        messages.clear();
        const QString cancelled = dir.filePath(QStringLiteral("cancelled.pdf"));
        // Sets up the printer completely and then returns false, as a cancelled dialog would. The
        // file must not appear even though the printer already knows its name.
        setPrintPrompt([cancelled](QWidget*, QPrinter* printer, MPrintRange*) {
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(cancelled);
            return false;
        });
        // Calls the slot directly, because the helper would install its own accepting prompt over
        // this one.
        viewer.on_printButton_clicked();
        QVERIFY(messages.isEmpty());
        QVERIFY(!QFile::exists(cancelled));
    }
};

VELTO_TEST_CLASS(TstPrintableWidgetGroup)
#include "tst_printablewidgetgroup.moc"
