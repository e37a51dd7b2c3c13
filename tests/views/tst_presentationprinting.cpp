// Printing from the presentation window through a scripted print dialog: the printer's set-up, the
// remembered orientation, the resolution cap, the separators and white slots on the printed page
// (rendered from the PDF), and the footer that only files get.

#include "mpaintcontext.h"
#include "mpresentationview.h"
#include "mpresentationviewwidget.h"
#include "prompts.h"
#include "recordingsink.h"
#include "testpalettes.h"
#include "testregistry.h"
#include "viewfixture.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QPdfWriter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// Resolution the printed PDF pages are rendered at for inspection.
constexpr int renderDpi = 150;

// The window over six test questions in a setup, shown so that its slots have their sizes.
struct PrintFixture
{
    explicit PrintFixture(int setup, int pageSizeCode = 0) : f({6}, pageSizeCode)
    {
        QSettings settings;
        settings.setValue(QStringLiteral("Isolate/N-up"), setup);
        settings.setValue(QStringLiteral("Isolate/DrawLines"), 0);
        // 125 %: whole questions in the small slots of an offscreen screen.
        settings.setValue(QStringLiteral("Isolate/Size"), 1);
        window = new MPresentationView(nullptr, 1);
        window->show();
    }
    ~PrintFixture()
    {
        delete window.data();
        setPrintPrompt({});
    }

    // Prints through the print command; the dialog writes to path after configure has had its say.
    void print(const QString& path, const std::function<void(QPrinter*)>& configure = {})
    {
        setPrintPrompt([this, path, configure](QWidget*, QPrinter* printer, MPrintRange* range) {
            dialogRange = range ? range->offered : true;
            dialogLayout = printer->pageLayout();
            dialogResolution = printer->resolution();
            printer->setOutputFileName(path);
            if (configure)
                configure(printer);
            return accept;
        });
        window->findChild<QAction*>(QStringLiteral("actionPrint"))->trigger();
    }

    ViewFixture f;
    QPointer<MPresentationView> window;
    bool accept = true;
    bool dialogRange = true;
    QPageLayout dialogLayout;
    int dialogResolution = 0;
};

// Page 1 of the PDF as an image at renderDpi; null when poppler's tool is missing.
QImage renderFirstPage(const QString& pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (tool.isEmpty())
        return QImage();
    const QString base = pdf + QStringLiteral("-page");
    QProcess process;
    process.start(tool, {QStringLiteral("-r"), QString::number(renderDpi), QStringLiteral("-singlefile"),
                         QStringLiteral("-png"), pdf, base});
    if (!process.waitForFinished(60000))
        return QImage();
    return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The device pixels per inch the first page was drawn at, from the matrix its content starts
// with (72 / resolution points a pixel); 0 when there is none.
double pageResolution(const QString& pdf)
{
    const QByteArray bytes = fileBytes(pdf);
    static const QRegularExpression matrix(QStringLiteral("^([-\\d.]+) 0 0 ([-\\d.]+) [-\\d.]+ [-\\d.]+ cm"),
                                           QRegularExpression::MultilineOption);
    for (qsizetype at = bytes.indexOf("stream"); at >= 0; at = bytes.indexOf("stream", at + 1)) {
        qsizetype start = at + 6;
        if (bytes.mid(start, 2) == "\r\n")
            start += 2;
        else if (bytes.at(start) == '\n')
            start += 1;
        else
            continue; // "endstream"
        const qsizetype end = bytes.indexOf("endstream", start);
        if (end < 0)
            break;
        // A deflated stream goes through qUncompress behind a length prefix that it may exceed.
        QByteArray content = qUncompress(QByteArray("\0\0\0\1", 4) + bytes.mid(start, end - start));
        if (content.isEmpty())
            content = bytes.mid(start, end - start);
        const QRegularExpressionMatch match = matrix.match(QString::fromLatin1(content));
        if (match.hasMatch() && match.captured(1).toDouble() > 0)
            return 72.0 / match.captured(1).toDouble();
    }
    return 0;
}

QString pdfText(const QString& pdf)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    QProcess process;
    process.start(tool, {pdf, QStringLiteral("-")});
    if (!process.waitForFinished(60000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

bool isSeparatorInk(const QColor& colour)
{
    // Grey or black; the slots' work lines would be blue.
    return colour.red() < 235 && std::abs(colour.red() - colour.blue()) < 20;
}

// Where the separators of a landscape Letter page printed at 600 dpi land when rendered at
// renderDpi, from the slots' sizes on screen: the page's paint rectangle is fitted with the slots
// 100 screen pixels apart and the separators through the middle of the gaps.
struct PrintedPage
{
    PrintedPage(MPresentationView* window, const QImage& image) : image(image)
    {
        const auto at = [](double inches) { return int(inches * renderDpi + 0.5); };
        area = QRect(QPoint(at(0.675), at(0.4)), QPoint(at(11 - 0.5) - 1, at(8.5 - 0.3) - 1));
        const QSize tl = window->slotWidget(0)->size();
        const int setup = window->problemSetup();
        const double pageW = (11 - 0.675 - 0.5) * 600;
        const double pageH = (8.5 - 0.4 - 0.3) * 600;
        const double g = setup == 2 ? tl.width() : 2.0 * tl.width();
        const double h = setup == 1 ? tl.height() : 2.0 * tl.height();
        const double s = setup == 1   ? std::min(pageH / h, pageW / (g + 100))
                         : setup == 2 ? std::min(pageH / (h + 100), pageW / g)
                                      : std::min(pageH / (h + 100), pageW / (g + 100));
        const double toRender = double(renderDpi) / 600;
        verticalX = area.left() + int((tl.width() + 50) * s * toRender);
        horizontalY = area.top() + int((tl.height() + 50) * s * toRender);
        topSlotBottom = area.top() + int(tl.height() * s * toRender);
    }

    int inkInRow(int y, int from, int to) const
    {
        int count = 0;
        for (int x = from; x <= to; ++x)
            count += isSeparatorInk(image.pixelColor(x, y)) ? 1 : 0;
        return count;
    }
    int inkInColumn(int x, int from, int to) const
    {
        int count = 0;
        for (int y = from; y <= to; ++y)
            count += isSeparatorInk(image.pixelColor(x, y)) ? 1 : 0;
        return count;
    }
    // A line near the expected place, inked without a gap over the span.
    int rowInkedBetween(int from, int to) const
    {
        for (int y = horizontalY - 3; y <= horizontalY + 3; ++y) {
            if (inkInRow(y, from, to) == to - from + 1)
                return y;
        }
        return -1;
    }
    int columnInkedBetween(int from, int to) const
    {
        for (int x = verticalX - 3; x <= verticalX + 3; ++x) {
            if (inkInColumn(x, from, to) == to - from + 1)
                return x;
        }
        return -1;
    }

    QImage image;
    QRect area;
    int verticalX = 0;
    int horizontalY = 0;
    int topSlotBottom = 0;
};

} // namespace

class TstPresentationPrinting : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString pdfPath(const char* name) { return m_dir.filePath(QLatin1String(name)); }

private slots:
    void initTestCase()
    {
        registerDocumentClasses();
        TestGenerator::classRecord();
        QApplication::setPalette(lightPalette());
        QVERIFY(m_dir.isValid());
    }
    void init() { QSettings().remove(QStringLiteral("Isolate")); }
    void cleanup() { QApplication::setPalette(lightPalette()); }

    void printerSetUp_data()
    {
        QTest::addColumn<int>("pageSizeCode");
        QTest::addColumn<int>("pageSize");
        QTest::newRow("letter") << 0 << int(QPageSize::Letter);
        QTest::newRow("A4") << 7 << int(QPageSize::A4);
    }
    void printerSetUp()
    {
        QFETCH(int, pageSizeCode);
        QFETCH(int, pageSize);
        PrintFixture p(0, pageSizeCode);
        p.accept = false;
        const QString path = pdfPath("cancelled.pdf");
        p.print(path);
        QCOMPARE(int(p.dialogLayout.pageSize().id()), pageSize);
        QCOMPARE(p.dialogLayout.orientation(), QPageLayout::Landscape);
        const QMarginsF margins = p.dialogLayout.margins(QPageLayout::Inch);
        QCOMPARE(margins, QMarginsF(0.675, 0.4, 0.5, 0.3));
        QCOMPARE(p.dialogResolution, 1200);
        QVERIFY(!p.dialogRange);
        // A cancelled dialog prints nothing and remembers nothing.
        QVERIFY(!QFile::exists(path));
        QVERIFY(!QSettings().contains(QStringLiteral("Isolate/DefaultPrintOrientation")));
    }

    void theChosenOrientationIsKept()
    {
        {
            PrintFixture p(4);
            p.print(pdfPath("portrait.pdf"), [](QPrinter* printer) { printer->setPageOrientation(QPageLayout::Portrait); });
            QCOMPARE(p.window->defaultPrintOrientation(), 1);
            // Saved at once, before the window closes.
            QCOMPARE(QSettings().value(QStringLiteral("Isolate/DefaultPrintOrientation")).toInt(), 1);
            QVERIFY(QFile::exists(pdfPath("portrait.pdf")));
        }
        {
            PrintFixture p(4);
            QCOMPARE(p.window->defaultPrintOrientation(), 1);
            p.print(pdfPath("portrait-again.pdf"));
            QCOMPARE(p.dialogLayout.orientation(), QPageLayout::Portrait);
            p.print(pdfPath("landscape.pdf"), [](QPrinter* printer) { printer->setPageOrientation(QPageLayout::Landscape); });
        }
        QCOMPARE(QSettings().value(QStringLiteral("Isolate/DefaultPrintOrientation")).toInt(), 0);
    }

    void highResolutionsPrintAt600Dpi()
    {
        PrintFixture p(1);
        QMap<int, double> printedAt;
        for (int dpi : {2400, 1200, 600, 300}) {
            const QString path = pdfPath(qPrintable(QStringLiteral("dpi%1.pdf").arg(dpi)));
            p.print(path, [dpi](QPrinter* printer) { printer->setResolution(dpi); });
            printedAt[dpi] = pageResolution(path);
        }
        QCOMPARE(qRound(printedAt[2400]), 600);
        QCOMPARE(qRound(printedAt[1200]), 600);
        QCOMPARE(qRound(printedAt[600]), 600);
        QCOMPARE(qRound(printedAt[300]), 300);
    }

    void slotsPrintAsText()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        PrintFixture p(4);
        const QString path = pdfPath("text.pdf");
        p.print(path);
        // Each of the four slots: its set's directions and its question, as selectable text.
        const QString text = pdfText(path);
        QCOMPARE(text.count(QStringLiteral("Find each sum.")), 4);
        for (int slot = 0; slot < 4; ++slot) {
            const QString question = QStringLiteral("%1 + 1").arg(slot + 1);
            QVERIFY2(text.contains(question), qPrintable(question + QStringLiteral(" in: ") + text));
        }
        // Drawn, not pictured.
        QVERIFY(!fileBytes(path).contains("/Subtype /Image"));
    }

    void separators_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<bool>("vertical");      // through the whole page height
        QTest::addColumn<QString>("horizontal"); // none, "page" wide or to the "vertical" one
        QTest::newRow("two left/right") << 1 << true << "none";
        QTest::newRow("two top/bottom") << 2 << false << "page";
        QTest::newRow("three") << 3 << true << "vertical";
        QTest::newRow("four") << 4 << true << "page";
    }
    void separators()
    {
        QFETCH(int, setup);
        QFETCH(bool, vertical);
        QFETCH(QString, horizontal);
        PrintFixture p(setup);
        const QString path = pdfPath(qPrintable(QStringLiteral("setup%1.pdf").arg(setup)));
        p.print(path);
        const QImage image = renderFirstPage(path);
        if (image.isNull())
            QSKIP("pdftoppm is not installed");
        if (setup == 4)
            QVERIFY(image.save(QDir(veltoTestOutputDir()).filePath(QStringLiteral("presentation-four-up-page.png"))));

        const PrintedPage page(p.window, image);
        const QRect& area = page.area;
        const int column = page.columnInkedBetween(area.top() + 2, area.bottom() - 2);
        QCOMPARE(column >= 0, vertical);
        if (horizontal == QLatin1String("page")) {
            QVERIFY(page.rowInkedBetween(area.left() + 2, area.right() - 2) >= 0);
        } else if (horizontal == QLatin1String("vertical")) {
            const int row = page.rowInkedBetween(area.left() + 2, column - 2);
            QVERIFY(row >= 0);
            // Beyond the vertical separator at most the right slot's edge crosses that row.
            QVERIFY(page.inkInRow(row, column + 3, area.right()) < 4);
        } else {
            QCOMPARE(page.rowInkedBetween(area.left() + 2, area.right() - 2), -1);
        }
    }

    void darkModePrintsTheSlotsOnWhite()
    {
        PrintFixture p(2);
        QApplication::setPalette(darkPalette());
        QCoreApplication::processEvents();
        auto* frame = p.window->findChild<QFrame*>(QStringLiteral("frameTL"));
        QCOMPARE(frame->palette().color(QPalette::Window), QColor(240, 240, 240));
        const QString path = pdfPath("dark.pdf");
        p.print(path);
        QCOMPARE(frame->palette().color(QPalette::Window), QColor(240, 240, 240));

        const QImage page = renderFirstPage(path);
        if (page.isNull())
            QSKIP("pdftoppm is not installed");
        const PrintedPage printed(p.window, page);
        // The bottom of the top slot, without text.
        const QColor slot = page.pixelColor(printed.area.left() + 20, printed.topSlotBottom - 10);
        QVERIFY2(slot.red() >= 250 && slot.green() >= 250 && slot.blue() >= 250, qPrintable(slot.name()));
    }

    void filesGetTheFooter()
    {
        PrintFixture p(0);
        const QString path = pdfPath("footer.pdf");
        p.print(path);
        const QImage page = renderFirstPage(path);
        if (page.isNull())
            QSKIP("pdftoppm is not installed");
        // The notice lies under the paint rectangle at its left, in the bottom margin.
        const PrintedPage printed(p.window, page);
        int ink = 0;
        for (int y = printed.area.bottom() + 2; y < page.height(); ++y)
            ink += printed.inkInRow(y, printed.area.left(), printed.area.left() + 300);
        QVERIFY(ink > 20);
    }

    void theFooterFollowsTheFileOrPaperDecision()
    {
        // The paint rectangle of a landscape Letter page at 1200 dpi.
        const QRect paintRect(0, 0, 11790, 9360);
        // A PDF writer: a file.
        {
            QPdfWriter writer(pdfPath("footer-sink.pdf"));
            writer.setResolution(1200);
            MPaintContext ctx(&writer);
            QVERIFY(ctx.isPrintingToFile());
            RecordingSink sink;
            ctx.setSink(&sink);
            MPresentationView::drawPrintFooter(&ctx, paintRect);
            // One character at a time between filler letters: the notice in black from the left
            // edge, the near-white line ending at the right edge, both under the paint rectangle
            // (twips; the sink's y grows downward).
            QList<const RecordingSink::Text*> notice;
            QList<const RecordingSink::Text*> nearWhite;
            for (const RecordingSink::Text& text : sink.texts) {
                if (text.colour == QColor(Qt::black))
                    notice << &text;
                else if (text.colour == QColor(254, 254, 254))
                    nearWhite << &text;
                else
                    QCOMPARE(text.colour, QColor(Qt::white));
            }
            QVERIFY(notice.size() > 10 && nearWhite.size() > 10);
            QString noticeText;
            for (const RecordingSink::Text* text : notice)
                noticeText += text->text;
            QVERIFY(noticeText.startsWith(QStringLiteral("Copyright \u00a9 %1").arg(QDate::currentDate().year())));
            QCOMPARE(notice.first()->point.x(), 0.0);
            const double right = 11790.0 * 1440 / 1200;
            const double bottom = 9360.0 * 1440 / 1200;
            for (const RecordingSink::Text* text : nearWhite)
                QVERIFY(text->point.x() > notice.last()->point.x() && text->point.x() < right);
            QVERIFY(notice.first()->point.y() > bottom);
            QCOMPARE(nearWhite.first()->point.y(), notice.first()->point.y());
        }
        // A context that decides for paper.
        {
            QImage image = imageAt96Dpi(200, 200, Qt::white);
            MPaintContext ctx(&image);
            QVERIFY(!ctx.isPrintingToFile());
            RecordingSink sink;
            ctx.setSink(&sink);
            MPresentationView::drawPrintFooter(&ctx, paintRect);
            QVERIFY(sink.texts.isEmpty());
        }
    }

    void devicesWithoutPagesGetNothing()
    {
        PrintFixture p(4);
        QImage image = imageAt96Dpi(300, 200, Qt::white);
        const QImage before = image;
        p.window->printQuestions(&image);
        QCOMPARE(image, before);
    }
};

VELTO_TEST_CLASS(TstPresentationPrinting)
#include "tst_presentationprinting.moc"
