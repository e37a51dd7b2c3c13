// The heading preview: its size from the document's page width, the backdrop, page strip and
// shadow rings (also at device pixel ratio 2), and the heading drawn on the strip.

#include "mdocument.h"
#include "mheading.h"
#include "mheadingwidget.h"
#include "mpaintcontext.h"
#include "recordingsink.h"
#include "roundingfunctions.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPalette>
#include <QTest>

namespace {

// Keeps the fills in call order, so the tests can tell the backdrop, fill 0, from the page strip,
// fill 1. The full brush is stored because the backdrop's gradient is examined later.
struct PreviewSink : RecordingSink
{
    struct Fill
    {
        QRectF rect;
        QBrush brush;
    };
    void fillRect(MPaintContext*, const QRectF& rect, const QBrush& brush) override { fills.append({rect, brush}); }
    QList<Fill> fills;
};

// Changes the palette of the whole application, not of one widget. Only the two roles set here
// differ between the schemes; the other roles keep their current values.
void useScheme(bool dark)
{
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, dark ? QColor(30, 30, 30) : QColor(240, 240, 240));
    palette.setColor(QPalette::WindowText, dark ? QColor(230, 230, 230) : QColor(10, 10, 10));
    QApplication::setPalette(palette);
}

} // namespace

class TstHeadingWidget : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and data row, so each starts in the light scheme unless it
    // calls useScheme() itself.
    void init() { useScheme(false); }
    void cleanup() { QApplication::setPalette(QPalette()); }

    void sizeFollowsThePageWidth_data()
    {
        QTest::addColumn<int>("pageSize");   // -1: no document
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QSize>("size");
        // Page width in pixels at 96 dpi plus 48; 3600 twips high.
        QTest::newRow("no document: Letter") << -1 << 0 << QSize(816 + 48, 240);
        QTest::newRow("Letter") << 0 << 0 << QSize(816 + 48, 240);
        // A4 is 210 mm wide: 210 / 25.4 * 96 gives 793.7, rounded to 794.
        QTest::newRow("A4") << 7 << 0 << QSize(794 + 48, 240);
        // Landscape takes the 11 inch side as the width, 11 * 96 = 1056, while the height stays at
        // 240: 3600 twips are 2.5 inches.
        QTest::newRow("Letter landscape") << 0 << 1 << QSize(1056 + 48, 240);
    }

    void sizeFollowsThePageWidth()
    {
        QFETCH(int, pageSize);
        QFETCH(int, orientation);
        QFETCH(QSize, size);
        MDocument document;
        MHeadingWidget widget;
        // The row with -1 never calls setDocument(), which shows that a widget without a document
        // falls back to Letter width.
        if (pageSize >= 0) {
            document.setPageSizeCode(pageSize);
            document.setOrientation(orientation);
            widget.setDocument(&document);
        }
        QCOMPARE(widget.sizeHint(), size);
        // The minimum equals the hint, so a layout that respects it cannot shrink the preview
        // below the full page width.
        QCOMPARE(widget.minimumSizeHint(), size);
    }

    void drawsBackdropStripAndShadow_data()
    {
        QTest::addColumn<bool>("dark");
        QTest::addColumn<QColor>("left");
        QTest::addColumn<QColor>("right");
        QTest::addColumn<QColor>("strip");
        QTest::addColumn<QColor>("ring");
        QTest::newRow("light") << false << QColor(200, 200, 200) << QColor(160, 160, 160) << QColor(Qt::white)
                               << QColor(150, 150, 150);
        // The strip stays light in the dark scheme as well, at 240 per channel, and the rings at
        // 10 are darker than the darkest backdrop colour, 30.
        QTest::newRow("dark") << true << QColor(50, 50, 50) << QColor(30, 30, 30) << QColor(240, 240, 240)
                              << QColor(10, 10, 10);
    }

    void drawsBackdropStripAndShadow()
    {
        QFETCH(bool, dark);
        QFETCH(QColor, left);
        QFETCH(QColor, right);
        QFETCH(QColor, strip);
        QFETCH(QColor, ring);
        useScheme(dark);
        constexpr int width = 1000;
        constexpr int height = 300;
        MHeadingWidget widget;
        QImage image = imageAt96Dpi(width, height, Qt::white);
        PreviewSink sink;
        {
            // The context lives only inside this block, so painting has ended before the recorded
            // calls are read.
            MPaintContext ctx(&image);
            ctx.setSink(&sink);
            // The size is passed in directly, so the widget needs neither resizing nor showing. It
            // has no document, hence the Letter width checked below.
            widget.paintPreview(&ctx, width, height);
        }

        // The order matters as well as the count: the strip is painted over the backdrop.
        QCOMPARE(sink.fills.size(), 2);
        QCOMPARE(sink.fills.at(0).rect, QRectF(0, 0, width, height));
        const QGradient* gradient = sink.fills.at(0).brush.gradient();
        QVERIFY(gradient != nullptr && gradient->type() == QGradient::LinearGradient);
        // The cast is valid only because the line before has checked the gradient's type.
        const auto* linear = static_cast<const QLinearGradient*>(gradient);
        QCOMPARE(linear->start(), QPointF(100, 0));
        QCOMPARE(linear->finalStop(), QPointF(899, 0));
        QCOMPARE(gradient->stops().first().second, left);
        QCOMPARE(gradient->stops().last().second, right);

        // The page strip: 816 pixels of Letter width, centred, 24 below the top, 240 high.
        const QRectF page = sink.fills.at(1).rect;
        QCOMPARE(sink.fills.at(1).brush.color(), strip);
        QCOMPARE(page.width(), 816.0);
        QCOMPARE(page.height(), 240.0);
        QCOMPARE(page.top(), 24.0);
        // Of 1000 pixels, 816 belong to the strip, leaving 92 on either side; the tolerance of one
        // pixel allows for rounding when centring.
        QVERIFY(qAbs(page.left() - (width - page.right())) <= 1);

        // Rings one pixel apart around the strip, fading outward.
        const double ratio = widget.devicePixelRatioF();
        // The number of rings grows with the device pixel ratio: 12 at ratio 1 and 24 at ratio 2.
        const int rings = roundToInt(ratio * 12);
        QCOMPARE(sink.rects.size(), rings);
        for (int i = 0; i < rings; ++i) {
            const RecordingSink::RoundedRect& r = sink.rects.at(i);
            // Ring 0 lies half a pixel outside the strip on each side, ring 1 one and a half, and
            // so on.
            QCOMPARE(r.rect, page.adjusted(0.5 - (i + 1), 0.5 - (i + 1), i + 0.5, i + 0.5));
            // At ratio 1 the radius rises from 0 for the innermost ring to 20 * 11 / 12, about
            // 18.3, for the outermost.
            QCOMPARE(r.xRadius, ratio * 20 * i / rings);
            QCOMPARE(r.brush, Qt::NoBrush);
            QCOMPARE(r.colour.rgb(), ring.rgb());
            // Integer arithmetic, so the multiplication has to come before the division. With 12
            // rings the alpha is 150 for ring 0, 36 * 150 / 144 = 37 for ring 6 and 1 for ring 11.
            QCOMPARE(r.colour.alpha(), (i - rings) * (i - rings) * 150 / (rings * rings));
        }
        QCOMPARE(sink.rects.first().colour.alpha(), 150);
        // No heading was set, so nothing may be written on the strip.
        QVERIFY(sink.texts.isEmpty());
        // These checks take effect only when the run is started with this scale factor. The last
        // radius is then 40 * 23 / 24, about 38.3.
        if (qEnvironmentVariable("QT_SCALE_FACTOR") == QLatin1String("2")) {
            QCOMPARE(rings, 24);
            QVERIFY(sink.rects.last().xRadius > 38 && sink.rects.last().xRadius < 40);
        }
    }

    void headingIsDrawnOnTheStrip()
    {
        MHeading heading;
        heading.title = CString("Fractions Quiz");
        MHeadingWidget widget;
        // The widget keeps the pointer it is given, so the heading is declared first and outlives
        // it.
        widget.setHeading(&heading);
        QCOMPARE(widget.heading(), &heading);
        // Without a document the hint is 864 wide, which puts the strip's left edge at (864 - 816)
        // / 2 = 24, the corner the limits below start from.
        widget.resize(widget.sizeHint());
        QImage image = imageAt96Dpi(widget.width(), widget.height(), Qt::white);
        widget.render(&image);

        // The dark pixels: the title's ink.
        QRect ink;
        // Collects the bounding box of all pixels darker than 100. In the light scheme the
        // backdrop, rings and strip have greys of 150 or more, so only text falls below the
        // threshold.
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) < 100)
                    ink |= QRect(x, y, 1, 1);
            }
        }
        QVERIFY(!ink.isEmpty());
        // Left and top page margins (972 and 576 twips) measured from the strip's corner (24, 24).
        QVERIFY2(ink.left() >= 24 + 64 - 2 && ink.left() <= 24 + 64 + 8, qPrintable(QString::number(ink.left())));
        // 576 twips are 38.4 pixels, so the text area starts near y 62. The range of 60 to 82
        // leaves room for the gap between the top of the line and the glyphs.
        QVERIFY2(ink.top() >= 24 + 38 - 2 && ink.top() <= 24 + 38 + 20, qPrintable(QString::number(ink.top())));
        QVERIFY(ink.bottom() < 24 + 240);
    }
};

VELTO_TEST_CLASS(TstHeadingWidget)
#include "tst_headingwidget.moc"
