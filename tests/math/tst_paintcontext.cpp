/*
 * Drives MPaintContext over images, pixmaps, SVG, PDF, printers and a widget, and again with its
 * painter taken away, when the context has to keep pen, transform, window and viewport by itself.
 * A sink attached with setSink records what the context forwards, so geometry and pens can be
 * compared exactly instead of being read back from pixels. Logical units are twips, 1440 to the
 * inch with y pointing up, so at 96 dpi a pixel is 15 twips and window heights are negative. For
 * the print-to-file checks, captured log keys show which branch was taken. The image margin finder
 * has its own table here and also measures the drawn box outline.
 */
#include "imagemargins.h"
#include "mlogfile.h"
#include "mpaintcontext.h"
#include "ovxpaintsink.h"
#include "testhelpers.h"
#include "scopedlog.h"
#include "testregistry.h"

#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrintEngine>
#include <QPrinter>
#include <QSvgGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <functional>
#include <thread>

namespace {

// Records what the context forwards, with the pen in force at the moment of each call.
class RecordingSink : public OvxPaintSink
{
public:
    // The pen is stored with the line because drawDebugGrid changes pens between lines and puts
    // the old one back at the end; asking the context afterwards would show just the restored pen.
    struct Line
    {
        QLineF line;
        QPen pen;
    };

    // deviceKinds flips this after the sink is attached, so the context must ask the sink again
    // and not remember an earlier answer.
    bool pdf = false;
    int pages = 0;
    QList<Line> lines;
    // The three rect lists grow together in drawRect, so one index describes one call; the two
    // image lists below pair up the same way.
    QList<QRectF> rects;
    QList<QPen> rectPens;
    QList<QBrush> rectBrushes;
    QList<QRectF> imageTargets;
    QList<QRectF> imageSources;
    // The svg fields hold the latest drawSvg call; a second call overwrites them.
    QByteArray svg;
    QRectF svgTarget;
    CString svgKey;

    bool isPdfEmitter() const override { return pdf; }
    void newPage(MPaintContext*) override { ++pages; }
    // The pen is read while the call is running, so the context must have put its pen in force
    // before it forwards the line.
    void drawLines(MPaintContext* ctx, const QLineF& line) override { lines.append({line, ctx->pen()}); }
    void drawRect(MPaintContext* ctx, const QRectF& rect) override
    {
        rects.append(rect);
        rectPens.append(ctx->pen());
        rectBrushes.append(ctx->brush());
    }
    // The image itself is dropped; primitivesReachPainterAndSink checks the pixels on the
    // painter's own image.
    void drawImage(MPaintContext*, const QRectF& target, const QImage&, const QRectF& source) override
    {
        imageTargets.append(target);
        imageSources.append(source);
    }
    void drawSvg(MPaintContext*, const QByteArray& bytes, const QRectF& target, const CString& key) override
    {
        svg = bytes;
        svgTarget = target;
        svgKey = key;
    }
};



// A print engine that only answers the printer name and page layout.
class StubPrintEngine : public QPrintEngine
{
public:
    QString name;
    QPageLayout layout;

    void setProperty(PrintEnginePropertyKey, const QVariant&) override {}
    // Keys without a case give an invalid QVariant, which converts to zero, false or empty text,
    // so a caller sees defaults and not an error.
    QVariant property(PrintEnginePropertyKey key) const override
    {
        switch (key) {
        case PPK_PrinterName:
            return name;
        case PPK_OutputFileName:
            return QString();
        case PPK_QPageLayout:
            return QVariant::fromValue(layout);
        default:
            return QVariant();
        }
    }
    bool newPage() override { return false; }
    bool abort() override { return false; }
    // Resolution and size are zero here as well, so the stub suits questions about name and layout
    // but not painting or scaling.
    int metric(QPaintDevice::PaintDeviceMetric) const override { return 0; }
    QPrinter::PrinterState printerState() const override { return QPrinter::Idle; }
};

// A printer with a chosen name and page layout (this machine has no real printers to name).
class StubPrinter : public QPrinter
{
public:
    // The same value serves as margins and as minimum margins, so the layout never holds margins
    // below its own minimum and either reading gives the chosen number.
    StubPrinter(const QString& name, const QMarginsF& minimumInches)
    {
        engine.name = name;
        engine.layout = QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, minimumInches,
                                    QPageLayout::Inch, minimumInches);
        // setEngines is protected in QPrinter, which is why the stub is a subclass. With a null
        // paint engine no QPainter can be started on it, so tests pass it straight to
        // isPrinterToFile.
        setEngines(&engine, nullptr);
    }

    // Kept as a member because the printer holds just a pointer to it.
    StubPrintEngine engine;
};

// Reports the kind of a context made on the widget while it paints.
class KindWidget : public QWidget
{
public:
    int kind = -1;
    // Starts as true because the test expects false: if no paint event ran, the check fails
    // instead of passing by accident.
    bool printingToFile = true;

protected:
    // Qt lets a painter work on a widget only during its paint event, so the answers are stored in
    // fields and read after repaint() returns.
    void paintEvent(QPaintEvent*) override
    {
        MPaintContext ctx(this);
        kind = ctx.deviceKind();
        printingToFile = ctx.isPrintingToFile();
    }
};

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class TstPaintContext : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A default context must come with a working painter of its own, so that text can be measured
    // before there is a real device.
    void scratchContext()
    {
        MPaintContext ctx;
        QVERIFY(ctx.painter());
        QVERIFY(ctx.painter()->isActive());
        QVERIFY(!ctx.sink());
        QCOMPARE(ctx.logicalDpiX(), 96);
        QCOMPARE(ctx.logicalDpiY(), 96);
        QCOMPARE(ctx.deviceKind(), PaintDeviceImage);

        // An ended painter has no device any more.
        ctx.painter()->end();
        // The painter object is still there but inactive, so the context must fall back to 96 dpi
        // and no device kind instead of asking a device that is gone.
        QCOMPARE(ctx.logicalDpiX(), 96);
        QCOMPARE(ctx.deviceKind(), PaintDeviceNone);
    }

    void scratchContextOnAnotherThread()
    {
        // Measuring runs on generation threads: no pixmap may be involved.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
        int dpi = 0;
        qreal width = 0;
        // The worker only stores its results and the checks follow after join(): a failing QTest
        // macro returns from the function it stands in, which inside the lambda would leave the
        // worker and not the test. The join also makes the captured values readable without a
        // lock.
        std::thread worker([&] {
            MPaintContext ctx;
            ctx.setupTwipMapping(0, 1.0);
            dpi = ctx.logicalDpiX();
            width = ctx.painter()->fontMetrics().horizontalAdvance(QStringLiteral("x+1"));
        });
        worker.join();
        QCOMPARE(dpi, 96);
        QVERIFY(width > 0);
    }

    // Walks through the device kinds one by one, then through the cases without a device, where
    // first the null device and then the sink settle the answer.
    void deviceKinds()
    {
        QTemporaryDir dir;
        QImage image = imageAt96Dpi(4, 4);
        // The context is a temporary, so its painter ends with the statement and has let go of the
        // device before the next context is made.
        QCOMPARE(MPaintContext(&image).deviceKind(), PaintDeviceImage);

        QPixmap pixmap(4, 4);
        QCOMPARE(MPaintContext(&pixmap).deviceKind(), PaintDeviceImage);

        // Declared before the generator so that it outlives it; the generator writes its output
        // into this buffer.
        QBuffer buffer;
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(QSize(10, 10));
        QCOMPARE(MPaintContext(&svg).deviceKind(), PaintDeviceSvg);

        QPdfWriter writer(dir.filePath(QStringLiteral("writer.pdf")));
        QCOMPARE(MPaintContext(&writer).deviceKind(), PaintDevicePdf);

        // A printer that writes PDF is still a printer.
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printer.pdf")));
        QCOMPARE(MPaintContext(&printer).deviceKind(), PaintDevicePrinter);

        KindWidget widget;
        widget.resize(20, 20);
        widget.show();
        // The window must be exposed first, since Qt does not deliver paint events to a hidden
        // widget. repaint() then paints at once, so kind is set before it is compared.
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        widget.repaint();
        QCOMPARE(widget.kind, int(PaintDeviceWidget));

        // The cast names the device constructor; it must accept null and act like a context
        // without a device, still reporting 96 dpi.
        MPaintContext noDevice(static_cast<QPaintDevice*>(nullptr));
        QCOMPARE(noDevice.deviceKind(), PaintDeviceNone);
        QCOMPARE(noDevice.logicalDpiX(), 96);

        // Without a painter the sink decides.
        MPaintContext sinkOnly;
        RecordingSink sink;
        // As long as the context has a painter, its device determines the kind, so the painter is
        // removed before the sink is tried.
        sinkOnly.setPainter(nullptr);
        sinkOnly.setSink(&sink);
        QCOMPARE(sinkOnly.deviceKind(), PaintDeviceSvg);
        // The same sink now answers differently, and the kind has to follow without a new setSink
        // call.
        sink.pdf = true;
        QCOMPARE(sinkOnly.deviceKind(), PaintDevicePdf);
        QCOMPARE(sinkOnly.logicalDpiX(), 96);
    }

    void twipMapping_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<int>("pixelsPerInch");
        QTest::newRow("scale 1") << 1.0 << 96;
        QTest::newRow("scale 2") << 2.0 << 192;
    }

    // The window spans 100 inches of 1440 twips and the viewport 100 inches of pixels, so one inch
    // maps to 96 * scale pixels. At scale 2 that is 1440 * 19200 / 144000 = 192.
    void twipMapping()
    {
        QFETCH(double, scale);
        QFETCH(int, pixelsPerInch);
        QImage image = imageAt96Dpi(10, 10);
        MPaintContext ctx(&image);
        // Red sits in the low byte of this colour: 0x00FF8000 splits into red 0x00, green 0x80 and
        // blue 0xFF. drawBoxOutline reads its colour in the opposite order.
        ctx.setupTwipMapping(0x00FF8000, scale);

        QCOMPARE(ctx.window(), QRect(0, 0, 144000, -144000));
        QCOMPARE(ctx.viewport(), QRect(0, 0, pixelsPerInch * 100, pixelsPerInch * 100));
        QCOMPARE(ctx.pen().color(), QColor(0x00, 0x80, 0xFF));
        QCOMPARE(ctx.backgroundMode(), int(Qt::TransparentMode));
        QVERIFY(ctx.painter()->testRenderHint(QPainter::Antialiasing));
        QVERIFY(ctx.painter()->testRenderHint(QPainter::TextAntialiasing));

        // The painter itself maps one inch right and down onto the expected pixel.
        QCOMPARE(ctx.painter()->combinedTransform().map(QPointF(1440, -1440)),
                 QPointF(pixelsPerInch, pixelsPerInch));

        // A whole inch lands on a whole pixel at both scales, so the trip to device units and back
        // must be exact despite integer coordinates.
        MIntPoint point(1440, -1440);
        ctx.logicalToDevicePoint(point);
        QCOMPARE(point, MIntPoint(pixelsPerInch, pixelsPerInch));
        ctx.deviceToLogicalPoint(point);
        QCOMPARE(point, MIntPoint(1440, -1440));

        MIntPoint corner(0, 0);
        ctx.deviceToLogicalPoint(corner);
        QCOMPARE(corner, MIntPoint(0, 0));
        MIntPoint below(0, 3);
        ctx.deviceToLogicalPoint(below);
        // Only the sign is checked because three pixels are -45 twips at scale 1 but -22.5 at
        // scale 2, which an integer point cannot hold.
        QVERIFY(below.y < 0);

        // Sizes stay positive although the window height is negative.
        MIntSize size(1440, 1440);
        ctx.logicalToDeviceSize(size);
        QCOMPARE(size, MIntSize(pixelsPerInch, pixelsPerInch));
        ctx.deviceToLogicalSize(size);
        QCOMPARE(size, MIntSize(1440, 1440));

        QCOMPARE(ctx.deviceToLogicalX(pixelsPerInch), 1440);

        // Rectangles keep their corners as converted: logical top is above bottom numerically.
        MIntRect rect(0, 0, pixelsPerInch, pixelsPerInch);
        // The bottom comes out as -1440, below the top of 0 in value. Code that expects top <=
        // bottom has to normalise the rectangle itself.
        ctx.deviceToLogicalRect(rect);
        QCOMPARE(rect, MIntRect(0, 0, 1440, -1440));
        ctx.logicalToDeviceRect(rect);
        QCOMPARE(rect, MIntRect(0, 0, pixelsPerInch, pixelsPerInch));

        // Real rectangles are not rounded.
        QRectF real(720, -360, 1440, -720);
        // At scale 1 the result is x 48, y 24, width 96 and height 48. The height turns positive
        // because window and viewport run in opposite vertical directions.
        ctx.logicalToDeviceRectF(real);
        QCOMPARE(real, QRectF(pixelsPerInch / 2.0, pixelsPerInch / 4.0, pixelsPerInch, pixelsPerInch / 2.0));
        ctx.deviceToLogicalRectF(real);
        QCOMPARE(real, QRectF(720, -360, 1440, -720));
    }

    // Without a painter the context has to store the mapping, pen and background mode itself and
    // report the same values a painter would.
    void twipMappingWithoutPainter()
    {
        MPaintContext ctx;
        ctx.setPainter(nullptr);
        // Set to opaque first so that the last check proves setupTwipMapping switches it back to
        // transparent.
        ctx.setBackgroundMode(Qt::OpaqueMode);
        ctx.setupTwipMapping(0x000000FF, 1.5);
        QCOMPARE(ctx.window(), QRect(0, 0, 144000, -144000));
        // Scale 1.5 gives 144 pixels per inch, so 100 inches take 14400 pixels.
        QCOMPARE(ctx.viewport(), QRect(0, 0, 14400, 14400));
        QCOMPARE(ctx.pen().color(), QColor(Qt::red));
        QCOMPARE(ctx.backgroundMode(), int(Qt::TransparentMode));
    }

    void conversionRounding_data()
    {
        QTest::addColumn<int>("device");
        QTest::addColumn<int>("logical");
        // 5 logical units for every 2 device pixels: odd pixels land on halves.
        QTest::newRow("2.5 rounds up") << 1 << 3;
        QTest::newRow("-2.5 rounds down") << -1 << -3;
        QTest::newRow("whole") << 2 << 5;
        QTest::newRow("7.5") << 3 << 8;
        QTest::newRow("-7.5") << -3 << -8;
    }

    // Halves must round away from zero on both sides. Device -1 is -2.5 logical units and has to
    // become -3; truncation or adding 0.5 and flooring would give -2 and shift negative
    // coordinates against positive ones.
    void conversionRounding()
    {
        QFETCH(int, device);
        QFETCH(int, logical);
        MPaintContext ctx;
        ctx.setPainter(nullptr);
        // Set directly instead of through the twip mapping, because the ratio 5:2 puts odd pixels
        // exactly on a half.
        ctx.setWindow(QRect(0, 0, 5, 5));
        ctx.setViewport(QRect(0, 0, 2, 2));
        QCOMPARE(ctx.deviceToLogicalX(device), logical);
        MIntPoint point(device, device);
        ctx.deviceToLogicalPoint(point);
        QCOMPARE(point, MIntPoint(logical, logical));
    }

    void snapAndPad()
    {
        QImage image = imageAt96Dpi(10, 10);
        MPaintContext ctx(&image);
        ctx.setupTwipMapping(0, 1.0);   // 15 twips a pixel

        // Logical (10, -20) size (30, -40) covers device x 0.67 ... 2.67, y 1.33 ... 4.
        QRectF rect(10, -20, 30, -40);
        // Edges move outward to whole pixels: x 0.67 ... 2.67 becomes 0 ... 3, or 0 ... 45 twips,
        // and y 1.33 ... 4 becomes 1 ... 4, or -15 ... -60. The edge already at 4 must not move on
        // to 5.
        ctx.snapRectToDevicePixels(rect);
        QCOMPARE(rect, QRectF(0, -15, 45, -45));

        // A 30-twip pen is two pixels wide: one more pixel on every side.
        QRectF padded(10, -20, 30, -40);
        // The snapped area of pixels 0 ... 3 by 1 ... 4 grows to -1 ... 4 by 0 ... 5, which gives
        // x from -15 to 60 and y from 0 to -75 twips.
        ctx.padRectByHalfWidth(padded, 30);
        QCOMPARE(padded, QRectF(-15, 0, 75, -75));

        // The other orientation grows outward too.
        QRectF upward(10, -20, 30, 40);
        // Here y runs from -20 to 20, that is pixels 1.33 and -1.33, which widen to 2 and -2.
        // normalized() leaves open which corner the result starts from.
        ctx.snapRectToDevicePixels(upward);
        QVERIFY(upward.normalized().contains(QRectF(10, -20, 30, 40)));
        QCOMPARE(upward.normalized(), QRectF(0, -30, 45, 60));
    }

    // Sets each stored property, saves, changes them one after another and restores, so a property
    // left out of the saved state shows up as a mismatch.
    void saveRestoreWithoutPainter()
    {
        MPaintContext ctx;
        ctx.setPainter(nullptr);

        const QPen pen(QColor(Qt::green), 7);
        const QBrush brush(Qt::Dense3Pattern);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(300);
        const QRect window(1, 2, 30, 40);
        const QRect viewport(5, 6, 70, 80);

        // An empty stack changes nothing.
        ctx.setPen(pen);
        ctx.restore();
        QCOMPARE(ctx.pen(), pen);

        ctx.setBrush(brush);
        ctx.setFont(font);
        ctx.setBackgroundMode(Qt::OpaqueMode);
        ctx.translate(10, 20);
        ctx.setWindow(window);
        ctx.setViewport(viewport);
        const QTransform transform = ctx.transform();

        ctx.save();
        ctx.setPen(QPen(Qt::red));
        ctx.setBrush(Qt::NoBrush);
        ctx.setFont(QFont(QStringLiteral("Times New Roman")));
        ctx.setBackgroundMode(Qt::TransparentMode);
        ctx.scale(2, -1);
        ctx.setWindow(QRect());
        ctx.setViewport(QRect());
        ctx.restore();

        QCOMPARE(ctx.pen(), pen);
        QCOMPARE(ctx.brush(), brush);
        QCOMPARE(ctx.font(), font);
        QCOMPARE(ctx.backgroundMode(), int(Qt::OpaqueMode));
        QCOMPARE(ctx.transform(), transform);
        QCOMPARE(ctx.window(), window);
        QCOMPARE(ctx.viewport(), viewport);

        // The one saved state has been used up, so this second restore must leave everything
        // alone, just like the restore on a fresh context above.
        ctx.restore();
        QCOMPARE(ctx.pen(), pen);
        QCOMPARE(ctx.window(), window);
    }

    // The context with an image is the reference: the same calls without a painter must build the
    // same matrix, including the order in which the steps combine.
    void transformsWithoutPainterFollowQt()
    {
        QImage image = imageAt96Dpi(4, 4);
        MPaintContext withPainter(&image);
        MPaintContext without;
        without.setPainter(nullptr);
        const QTransform rotation = QTransform().rotate(30);
        for (MPaintContext* ctx : {&withPainter, &without}) {
            ctx->translate(100, -50);
            ctx->scale(1, -1);
            ctx->setTransform(rotation, true);
        }
        QCOMPARE(without.transform(), withPainter.transform());
        // The latest step applies to a point first: it is rotated, then flipped, then moved. With
        // combine set to false, as below, the new matrix replaces the old one instead.
        QCOMPARE(without.transform(), rotation * QTransform().translate(100, -50).scale(1, -1));

        without.setTransform(rotation, false);
        QCOMPARE(without.transform(), rotation);
    }

    // With no device to ask for its size, the far corner of the viewport stands in for it: 10 +
    // 100 = 110 wide and 20 + 50 = 70 high. Window and viewport become equal, so units map one to
    // one again.
    void resetTransformWithoutPainter()
    {
        MPaintContext ctx;
        ctx.setPainter(nullptr);
        ctx.setWindow(QRect(0, 0, 144000, -144000));
        ctx.setViewport(QRect(10, 20, 100, 50));
        ctx.scale(3, 3);
        ctx.resetTransform();
        QCOMPARE(ctx.transform(), QTransform());
        QCOMPARE(ctx.window(), QRect(0, 0, 110, 70));
        QCOMPARE(ctx.viewport(), QRect(0, 0, 110, 70));
    }

    void primitivesReachPainterAndSink()
    {
        QImage image = imageAt96Dpi(20, 20);
        MPaintContext ctx(&image);
        RecordingSink sink;
        ctx.setSink(&sink);

        ctx.setPen(QPen(QColor(Qt::black), 1));
        ctx.drawLine(1, 2, 3, 4);
        ctx.drawLine(QPointF(0.5, 1.5), QPointF(2.5, 3.5));
        QCOMPARE(sink.lines.size(), 2);
        QCOMPARE(sink.lines[0].line, QLineF(1, 2, 3, 4));
        QCOMPARE(sink.lines[1].line, QLineF(0.5, 1.5, 2.5, 3.5));

        // Negative source sizes reach the image's edges.
        QImage red(10, 8, QImage::Format_ARGB32_Premultiplied);
        red.fill(Qt::red);
        // From source corner (2, 3) in a 10 by 8 image, 8 columns and 5 rows are left. The target
        // takes the same size, so nothing is scaled.
        ctx.drawImage(5, 6, red, 2, 3, -1, -1);
        QCOMPARE(sink.imageTargets.value(0), QRectF(5, 6, 8, 5));
        QCOMPARE(sink.imageSources.value(0), QRectF(2, 3, 8, 5));
        ctx.drawImage(0, 0, red, 1, 1, 2, 2);
        QCOMPARE(sink.imageTargets.value(1), QRectF(0, 0, 2, 2));
        QCOMPARE(sink.imageSources.value(1), QRectF(1, 1, 2, 2));

        const QByteArray svg = "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'>"
                               "<rect width='10' height='10' fill='#0000ff'/></svg>";
        ctx.renderSvg(QRectF(15, 15, 4, 4), svg, CString("owl"));
        QCOMPARE(sink.svg, svg);
        QCOMPARE(sink.svgTarget, QRectF(15, 15, 4, 4));
        QCOMPARE(sink.svgKey, CString("owl"));

        // Ending the painter finishes all drawing before the pixels are read.
        ctx.painter()->end();
        // The first image covers x 5 ... 12 and y 6 ... 10, so this is its far corner pixel; a
        // size one too small would miss it. The next pixel lies inside the blue square.
        QCOMPARE(image.pixelColor(12, 10), QColor(Qt::red));
        QCOMPARE(image.pixelColor(16, 16), QColor(Qt::blue));
    }

    // newPage returns true only when something started a page: a paged device or, without a
    // painter, the sink.
    void newPage()
    {
        // An image has no pages: nothing happens.
        QImage image = imageAt96Dpi(6, 6);
        // A QImage copy shares its pixels until one side is written to, so this keeps the state
        // from before the context.
        const QImage before = image;
        {
            MPaintContext ctx(&image);
            RecordingSink sink;
            ctx.setSink(&sink);
            // The painter's device is asked first, so its refusal must also keep the page from
            // reaching the sink.
            QVERIFY(!ctx.newPage());
            QCOMPARE(sink.pages, 0);
        }
        QCOMPARE(image, before);

        // Declared before the writer so that the file is closed before the directory is removed.
        QTemporaryDir dir;
        QPdfWriter writer(dir.filePath(QStringLiteral("pages.pdf")));
        {
            MPaintContext ctx(&writer);
            QVERIFY(ctx.newPage());
        }

        MPaintContext sinkOnly;
        sinkOnly.setPainter(nullptr);
        // With neither painter nor sink there is nothing to start a page on, so the call fails
        // quietly.
        QVERIFY(!sinkOnly.newPage());
        RecordingSink sink;
        sinkOnly.setSink(&sink);
        QVERIFY(sinkOnly.newPage());
        QCOMPARE(sink.pages, 1);
    }

    // Each block has its own ScopedLog, so its key list reflects just the devices in that block.
    // Comparing keys as well as results tells apart branches that return the same value.
    void printingToFile()
    {
        QTemporaryDir dir;
        {
            ScopedLog log;
            QImage image = imageAt96Dpi(4, 4);
            MPaintContext ctx(&image);
            QVERIFY(!ctx.isPrintingToFile());
            QVERIFY(!isPrinterToFile(&image));
            QVERIFY(log.messages().isEmpty());
        }
        {
            ScopedLog log;
            QPdfWriter writer(dir.filePath(QStringLiteral("w.pdf")));
            MPaintContext ctx(&writer);
            QVERIFY(ctx.isPrintingToFile());
            QCOMPARE(log.messages(), QStringList{QStringLiteral("iptf1")});
        }
        {
            ScopedLog log;
            QPrinter printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(dir.filePath(QStringLiteral("p.pdf")));
            MPaintContext ctx(&printer);
            QVERIFY(ctx.isPrintingToFile());
            QCOMPARE(log.messages(), (QStringList{QStringLiteral("iptf3"), QStringLiteral("iptf4"),
                                                  QStringLiteral("iptf5")}));
        }
        {
            // A printer named for PDF counts before any file name is chosen.
            ScopedLog log;
            // The quarter-inch margins keep the margin branch out of play, so the name alone has
            // to produce the answer.
            StubPrinter printer(QStringLiteral("Office pdf"), QMarginsF(0.25, 0.25, 0.25, 0.25));
            QVERIFY(isPrinterToFile(&printer));
            const QStringList keys = log.messages();
            QVERIFY(keys.contains(QStringLiteral("iptf2")));
            QVERIFY(!keys.contains(QStringLiteral("iptf3")));
            QVERIFY(!keys.contains(QStringLiteral("iptf5")));
        }
        {
            // One margin at 0.05 inch is enough to fail the margin test.
            ScopedLog log;
            // The return value is ignored; what counts is that neither the name key nor the margin
            // key is logged.
            StubPrinter printer(QStringLiteral("Laser"), QMarginsF(0, 0, 0, 0.05));
            isPrinterToFile(&printer);
            QVERIFY(!log.messages().contains(QStringLiteral("iptf2")));
            QVERIFY(!log.messages().contains(QStringLiteral("iptf3")));
            StubPrinter tight(QStringLiteral("Laser"), QMarginsF(0.04, 0.04, 0.04, 0.04));
            isPrinterToFile(&tight);
            // The log still holds the keys of the first printer, so the checks that iptf3 is
            // absent have to come before this one is queried. Margins of 0.04 pass where a single
            // 0.05 failed.
            QVERIFY(log.messages().contains(QStringLiteral("iptf3")));
        }
        {
            ScopedLog log;
            KindWidget widget;
            widget.resize(20, 20);
            widget.show();
            QVERIFY(QTest::qWaitForWindowExposed(&widget));
            widget.repaint();
            QVERIFY(!widget.printingToFile);
            QVERIFY(log.messages().isEmpty());
        }
    }

    void boxOutline()
    {
        QImage image = imageAt96Dpi(200, 200);
        MPaintContext ctx(&image);
        ctx.setupTwipMapping(0, 1.0);
        RecordingSink sink;
        ctx.setSink(&sink);
        const QPen before(QColor(Qt::green), 4);
        ctx.setPen(before);
        ctx.setBrush(QBrush(Qt::yellow));

        // The origin is the left end of the baseline. The box height of 960 splits into 480 above
        // it and 480 below, which gives two rectangles sharing the baseline as an edge.
        const int origin[2] = {720, -1440};
        // This colour has red above green above blue, so 0x123456 gives 0x12, 0x34, 0x56. The top
        // byte 0x7F is dropped and the pen is opaque.
        ctx.drawBoxOutline(origin, MLayoutBox(1440, 960, 480), 0x7F123456);

        QCOMPARE(sink.rects.size(), 2);
        QCOMPARE(sink.rects[0], QRectF(720, -1440, 1440, 480));    // y ... y + ascent
        QCOMPARE(sink.rects[1], QRectF(720, -1920, 1440, 480));    // y - descent ... y
        const QPen pen = sink.rectPens[0];
        QCOMPARE(pen.color(), QColor(0x12, 0x34, 0x56));
        QCOMPARE(pen.widthF(), 10.0);
        QCOMPARE(pen.style(), Qt::SolidLine);
        QCOMPARE(pen.joinStyle(), Qt::MiterJoin);
        QCOMPARE(sink.rectBrushes[0].style(), Qt::NoBrush);
        // The outline uses its own pen and an empty brush, so the caller's pen and brush must be
        // back afterwards.
        QCOMPARE(ctx.pen(), before);
        QCOMPARE(ctx.brush(), QBrush(Qt::yellow));

        // On the image: x 48 ... 144, y 64 ... 128 pixels.
        ctx.painter()->end();
        int top, bottom, left, right;
        // Bottom and right come back as distances from the far edges, hence the 200 - bottom
        // below. The edges follow from 15 twips a pixel, for instance 720 / 15 = 48. One pixel of
        // slack allows for the pen's width and antialiasing.
        findImageContentMargins(image, top, bottom, left, right, 0);
        QVERIFY2(qAbs(top - 64) <= 1 && qAbs(left - 48) <= 1, qPrintable(QStringLiteral("%1 %2").arg(top).arg(left)));
        QVERIFY2(qAbs(200 - bottom - 128) <= 1 && qAbs(200 - right - 144) <= 1,
                 qPrintable(QStringLiteral("%1 %2").arg(bottom).arg(right)));
    }

    void debugGrid()
    {
        MPaintContext ctx;
        ctx.setupTwipMapping(0, 1.0);
        RecordingSink sink;
        ctx.setSink(&sink);
        const QPen before(QColor(Qt::magenta), 12);
        ctx.setPen(before);
        ctx.drawDebugGrid();

        // 112 lines each way from 0 in both directions, vertical then horizontal, then four axes.
        QCOMPARE(sink.lines.size(), 4 * 112 + 4);
        QCOMPARE(sink.lines.first().line, QLineF(0, -40000, 0, 40000));
        QCOMPARE(sink.lines.first().pen, QPen(QColor(Qt::black), 3));
        // Lines are 360 twips apart, so the last of 112 stands at 111 * 360 = 39960; the next, at
        // 40320, would pass the 40000 limit.
        QCOMPARE(sink.lines[111].line, QLineF(39960, -40000, 39960, 40000));
        // Each direction takes 112 entries, so index 223 ends the vertical lines and 224 begins
        // the horizontal ones.
        QCOMPARE(sink.lines[223].line, QLineF(-39960, -40000, -39960, 40000));
        QCOMPARE(sink.lines[224].line, QLineF(-40000, 0, 40000, 0));
        QCOMPARE(sink.lines[447].line, QLineF(-40000, -39960, 40000, -39960));
        // The axes come after the grid so that they are painted over it, with their negative
        // halves first.
        const QList<RecordingSink::Line> axes = sink.lines.mid(448);
        QCOMPARE(axes[0].line, QLineF(0, -40000, 0, 0));
        QCOMPARE(axes[1].line, QLineF(-40000, 0, 0, 0));
        QCOMPARE(axes[2].line, QLineF(0, 0, 0, 40000));
        QCOMPARE(axes[3].line, QLineF(0, 0, 40000, 0));
        QCOMPARE(axes[0].pen, QPen(QColor(Qt::blue), 30));
        QCOMPARE(axes[3].pen, QPen(QColor(Qt::red), 30));
        QCOMPARE(ctx.pen(), before);
    }

    // Expected values count the empty rows or columns on each side. For the pixel (3, 1) in the 7
    // by 5 image they are 1 above, 5 - 1 - 1 = 3 below, 3 to the left and 7 - 3 - 1 = 3 to the
    // right.
    void contentMargins_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<int>("background");
        QTest::addColumn<QList<int>>("expected");   // top, bottom, left, right

        QImage blank(7, 5, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        // Without ink each margin is the full height or width, so top and bottom together exceed
        // the height; a caller that crops must look for this case first.
        QTest::newRow("blank") << blank << 0 << QList<int>{5, 5, 7, 7};

        QImage one = blank;
        one.setPixel(3, 1, 0xff000000);
        QTest::newRow("one pixel") << one << 0 << QList<int>{1, 3, 3, 3};

        QImage corner = blank;
        corner.setPixel(0, 0, 0x80000000);
        QTest::newRow("top-left corner") << corner << 0 << QList<int>{0, 4, 0, 6};

        QImage lastPixel = blank;
        // The faintest possible ink in the very last pixel: any value other than the background
        // counts, and the scan must include the last row and column.
        lastPixel.setPixel(6, 4, 0x01010101);
        QTest::newRow("bottom-right corner") << lastPixel << 0 << QList<int>{4, 0, 6, 0};

        QImage two = blank;
        two.setPixel(1, 1, 0xff0000ff);
        two.setPixel(5, 3, 0xff0000ff);
        QTest::newRow("two pixels") << two << 0 << QList<int>{1, 1, 1, 1};

        // The leftmost and rightmost ink come from a later row than the first ink.
        QImage spread = blank;
        spread.setPixel(4, 0, 0xff000000);
        spread.setPixel(1, 2, 0xff000000);
        spread.setPixel(5, 2, 0xff000000);
        spread.setPixel(3, 4, 0xff000000);
        // Row 0 alone would give a left margin of 4 and a right margin of 2; row 2 brings both
        // down to 1, so the scan cannot stop at the first inked row.
        QTest::newRow("ink spread over rows") << spread << 0 << QList<int>{0, 0, 1, 1};

        QImage white(6, 4, QImage::Format_ARGB32);
        white.fill(Qt::white);
        white.setPixel(2, 2, 0xff000000);
        QTest::newRow("white background") << white << int(0xffffffff) << QList<int>{2, 1, 2, 3};
        // No pixel equals the background 0, so the whole image counts as ink and no margin is
        // left.
        QTest::newRow("wrong background") << white << 0 << QList<int>{0, 0, 0, 0};

        QTest::newRow("empty image") << QImage() << 0 << QList<int>{0, 0, 0, 0};

        QImage rgb(5, 5, QImage::Format_RGB888);
        rgb.fill(Qt::black);
        rgb.setPixelColor(4, 2, Qt::white);
        // Three-byte pixels cannot be read as 32-bit values directly. Compared as opaque colours,
        // black matches a background of 0xff000000, alpha included.
        QTest::newRow("24-bit image") << rgb << int(0xff000000) << QList<int>{2, 2, 4, 0};
    }

    void contentMargins()
    {
        QFETCH(QImage, image);
        QFETCH(int, background);
        QFETCH(QList<int>, expected);
        // Starting from -1 shows that all four results are written, even for the null image.
        int top = -1, bottom = -1, left = -1, right = -1;
        findImageContentMargins(image, top, bottom, left, right, background);
        QCOMPARE((QList<int>{top, bottom, left, right}), expected);
    }
};

// The moc output is included at the end because the Q_OBJECT class is defined in a .cpp file;
// without it the class would have no meta-object to link with.
VELTO_TEST_CLASS(TstPaintContext)
#include "tst_paintcontext.moc"
