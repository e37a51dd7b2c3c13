/*
 * Checks that a printable becomes a tightly cropped image, a clipboard picture with a declared
 * resolution, or an SVG whose view box follows the ink. The printable used here draws one dot of
 * known size and place, so expected values can be worked out by hand: 15 twips make one pixel at
 * 96 dpi. Results are read back as pixels, decoded PNG data or a rendered SVG. The clipboard tests
 * replace the application's clipboard contents and read them back straight away.
 */
#include "compression.h"
#include "mpaintcontext.h"
#include "mprintable.h"
#include "printablerender.h"
#include "testregistry.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

namespace {

// A box of width x height twips (descent below the baseline) that draws one 96-dpi pixel at
// (dotX, dotY) pixels from the box's top-left corner, nothing, or ink over everything.
class DotPrintable : public MPrintable
{
public:
    enum Ink { Dot, Nothing, Everywhere };

    DotPrintable(Ink ink, int dotX = 0, int dotY = 0, int width = 300, int height = 300, int descent = 0)
        : ink(ink), dotX(dotX), dotY(dotY), box(width, height, descent)
    {
    }

    // Measuring returns before the counter, so draws counts only drawing calls; cropsToInk
    // compares it with the expected number of passes.
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override
    {
        if (measureOnly)
            return box;
        ++draws;
        QPainter* painter = ctx->painter();
        if (ink == Dot) {
            // y grows upwards from the baseline, so the box's top is the origin plus the ascent,
            // and a larger dotY moves the dot down. With ascent 300 and dotY 7, top is 195 above
            // the origin and the dot covers 180 to 195.
            const double left = origin[0] + dotX * 15.0;
            const double top = origin[1] + box.ascent() - dotY * 15.0;
            painter->fillRect(QRectF(left, top - 15, 15, 15), Qt::black);
        } else if (ink == Everywhere) {
            // One million twips is over 66000 pixels each way, so the ink still crosses the canvas
            // edges after the margins have grown.
            painter->fillRect(QRectF(-1e6, -1e6, 2e6, 2e6), Qt::black);
        }
        origin[0] += box.width();
        return box;
    }

    Ink ink;
    int dotX;
    int dotY;
    MLayoutBox box;
    int draws = 0;
};

// The rectangle of pixels that are not transparent black; empty when there are none.
QRect inkRect(const QImage& image)
{
    // A default QRect is null, and uniting it with a pixel gives just that pixel, so the first hit
    // needs no special case.
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Opaque white also counts as ink, so this suits only images with a transparent
            // background.
            if (image.pixel(x, y) != 0)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

QImage pngImage(const QByteArray& png)
{
    QBuffer buffer;
    buffer.setData(png);
    buffer.open(QIODevice::ReadOnly);
    // Data that cannot be decoded gives a null image, which then fails the caller's size
    // comparison.
    return QImageReader(&buffer, "png").read();
}

} // namespace

// Readable failure messages for margin rectangles.
char* toString(const MIntRect& rect)
{
    // Qt Test releases this text with delete[], which matches the allocation made by qstrdup.
    return qstrdup(QByteArray::number(rect.left) + ", " + QByteArray::number(rect.top) + ", "
                   + QByteArray::number(rect.right) + ", " + QByteArray::number(rect.bottom));
}

class TstPrintableRender : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // At scale 100 the box is 20 pixels square with margins of 20, so the first canvas is 60 by
    // 60. Ink must keep 18 pixels from each edge; where it does not, that side's margin doubles
    // and the printable is drawn again. The result is the ink plus the border: 1 + 2 x 10 = 21.
    void cropsToInk_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("dotX");
        QTest::addColumn<int>("dotY");
        QTest::addColumn<double>("scalePercent");
        QTest::addColumn<int>("border");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("ink");
        QTest::addColumn<MIntRect>("marginsAfter");
        QTest::addColumn<int>("passes");

        const MIntRect standard(20, 20, 20, 20);
        QTest::newRow("dot inside the box") << int(DotPrintable::Dot) << 5 << 7 << 100.0 << 10 << QSize(21, 21)
                                            << QRect(10, 10, 1, 1) << standard << 1;
        QTest::newRow("dot at the box's corner, 20 px from the edge")
            << int(DotPrintable::Dot) << 0 << 0 << 100.0 << 10 << QSize(21, 21) << QRect(10, 10, 1, 1) << standard
            << 1;
        // The dot is in column 20 + 21 = 41 of 0 to 59, which leaves exactly 18 columns to its
        // right: just enough.
        QTest::newRow("dot 18 px from the right edge") << int(DotPrintable::Dot) << 21 << 5 << 100.0 << 10
                                                       << QSize(21, 21) << QRect(10, 10, 1, 1) << standard << 1;
        // Only 20 - 3 = 17 rows lie above the dot, one too few, so the top margin becomes 40 and a
        // second pass follows.
        QTest::newRow("dot 17 px from the top edge") << int(DotPrintable::Dot) << 4 << -3 << 100.0 << 10
                                                     << QSize(21, 21) << QRect(10, 10, 1, 1)
                                                     << MIntRect(20, 40, 20, 20) << 2;
        QTest::newRow("dot 5 px from the left edge") << int(DotPrintable::Dot) << -15 << 3 << 100.0 << 10
                                                     << QSize(21, 21) << QRect(10, 10, 1, 1)
                                                     << MIntRect(40, 20, 20, 20) << 2;
        // The dot is in row 20 + 30 = 50, with 9 rows below it.
        QTest::newRow("dot near the bottom edge") << int(DotPrintable::Dot) << 3 << 30 << 100.0 << 10
                                                  << QSize(21, 21) << QRect(10, 10, 1, 1)
                                                  << MIntRect(20, 20, 20, 40) << 2;
        QTest::newRow("no border") << int(DotPrintable::Dot) << 5 << 7 << 100.0 << 0 << QSize(1, 1)
                                   << QRect(0, 0, 1, 1) << standard << 1;
        // The dot grows to 2 pixels but the border stays 10 image pixels: 2 + 20 = 22.
        QTest::newRow("scale 200") << int(DotPrintable::Dot) << 5 << 7 << 200.0 << 10 << QSize(22, 22)
                                   << QRect(10, 10, 2, 2) << standard << 1;
        // Without ink the image is sized as if one pixel had been drawn, but stays fully
        // transparent.
        QTest::newRow("nothing drawn") << int(DotPrintable::Nothing) << 0 << 0 << 100.0 << 10 << QSize(21, 21)
                                       << QRect() << standard << 1;
        QTest::newRow("nothing drawn, no border") << int(DotPrintable::Nothing) << 0 << 0 << 100.0 << 0
                                                  << QSize(1, 1) << QRect() << standard << 1;
        // Ink everywhere never leaves enough room: the passes stop at their bound.
        QTest::newRow("ink always at the edge") << int(DotPrintable::Everywhere) << 0 << 0 << 100.0 << 10
                                                << QSize(1300 + 20, 1300 + 20) << QRect(10, 10, 1300, 1300)
                                                << MIntRect(640, 640, 640, 640) << maxPrintableRenderPasses;
    }

    void cropsToInk()
    {
        QFETCH(int, kind);
        QFETCH(int, dotX);
        QFETCH(int, dotY);
        QFETCH(double, scalePercent);
        QFETCH(int, border);
        QFETCH(QSize, size);
        QFETCH(QRect, ink);
        QFETCH(MIntRect, marginsAfter);
        QFETCH(int, passes);

        DotPrintable printable(DotPrintable::Ink(kind), dotX, dotY);
        MIntRect margins(20, 20, 20, 20);
        QImage image;
        renderPrintableToImage(&printable, &image, scalePercent, &margins, 18, border);
        QCOMPARE(image.size(), size);
        QCOMPARE(image.format(), QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(inkRect(image), ink);
        if (!ink.isEmpty()) {
            // Solid black at both corners shows that the crop did not catch a half-covered edge.
            QCOMPARE(image.pixel(ink.topLeft()), qRgba(0, 0, 0, 255));
            QCOMPARE(image.pixel(ink.bottomRight()), qRgba(0, 0, 0, 255));
        }
        // The margins are passed in and out. For ink always at the edge, 20 doubled five times is
        // 640, and the uncropped width is 20 + 2 x 640 = 1300.
        QCOMPARE(margins, marginsAfter);
        QCOMPARE(printable.draws, passes);
    }

    void placesBoxBelowTopMargin()
    {
        // The baseline sits ascent below the top margin, whatever the descent.
        DotPrintable printable(DotPrintable::Dot, 2, 0, 300, 450, 150);
        MIntRect margins(20, 20, 20, 20);
        QImage image;
        renderPrintableToImage(&printable, &image, 100, &margins, 18, 10);
        // Cropping hides where the dot was drawn, so the unchanged margins below matter as well: a
        // shift upwards of more than 2 pixels would leave under 18 and enlarge the top one.
        QCOMPARE(inkRect(image), QRect(10, 10, 1, 1));
        QCOMPARE(margins, MIntRect(20, 20, 20, 20));
    }

    void nullArguments()
    {
        QImage image(3, 3, QImage::Format_ARGB32);
        MIntRect margins(20, 20, 20, 20);
        // The image starts at 3 by 3, so a null image afterwards shows that the call cleared it.
        renderPrintableToImage(nullptr, &image, 100, &margins, 18, 10);
        QVERIFY(image.isNull());
        QVERIFY(printableToSvg(nullptr).isEmpty());
        QVERIFY(!copyPrintableToClipboard(nullptr, 100, 0.05));
    }

    void copyPrintableDeclaresZoom_data()
    {
        QTest::addColumn<int>("zoom");
        QTest::addColumn<double>("marginInches");
        QTest::addColumn<int>("pixelsPerMetre");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("ink");
        // The box is 300 twips square and its dot 75 twips in from its top-left corner.
        QTest::newRow("zoom 100") << 100 << 0.25 << 3780 << QSize(68, 68) << QRect(29, 29, 1, 1);
        // Pixels and resolution double together, so the physical size stays the same. Rounding
        // comes after the doubling: 7559, not 2 x 3780.
        QTest::newRow("zoom 200") << 200 << 0.25 << 7559 << QSize(136, 136) << QRect(58, 58, 2, 2);
        // 0.05 inch is 72 twips: 444 twips in all, 59.2 pixels at zoom 200.
        QTest::newRow("zoom 200, margin 0.05 inch") << 200 << 0.05 << 7559 << QSize(59, 59) << QRect(19, 19, 3, 3);
    }

    void copyPrintableDeclaresZoom()
    {
        QFETCH(int, zoom);
        QFETCH(double, marginInches);
        QFETCH(int, pixelsPerMetre);
        QFETCH(QSize, size);
        QFETCH(QRect, ink);
        DotPrintable printable(DotPrintable::Dot, 5, 5);
        QVERIFY(copyPrintableToClipboard(&printable, zoom, marginInches));

        // The clipboard owns this object, so the test must not delete it.
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        QVERIFY(mime);
        const QImage pasted = qvariant_cast<QImage>(mime->imageData());
        QCOMPARE(pasted.size(), size);
        QCOMPARE(pasted.dotsPerMeterX(), pixelsPerMetre);
        // The image form has a white background, while the PNG must stay transparent for inkRect
        // to find only the dot.
        QCOMPARE(pasted.pixel(0, 0), qRgba(255, 255, 255, 255));
        const QImage png = pngImage(mime->data(QStringLiteral("image/png")));
        QCOMPARE(png.size(), size);
        QCOMPARE(png.dotsPerMeterX(), pixelsPerMetre);
        // With the 0.05 inch margin the dot runs from (72 + 75) / 7.5 = 19.6 to 21.6, so it
        // touches pixels 19 to 21, and partly covered ones count.
        QCOMPARE(inkRect(png), ink);
    }

    void copyImageAtScale()
    {
        QImage image(2, 2, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // The scale is a factor, not a percentage: 4 x 96 / 0.0254 rounds to 15118.
        QVERIFY(copyImageToClipboardAtScale(image, 4));
        const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
        QCOMPARE(qvariant_cast<QImage>(mime->imageData()).dotsPerMeterX(), 15118);
        QCOMPARE(pngImage(mime->data(QStringLiteral("image/png"))).dotsPerMeterY(), 15118);
    }

    void svgViewBoxIsTheInk()
    {
        DotPrintable printable(DotPrintable::Dot, 5, 7);
        const QByteArray svg = printableToSvg(&printable);
        QVERIFY(svg.startsWith("<?xml version='1.0' encoding='UTF-8'?>"));
        QVERIFY(!svg.contains('\n'));
        // Twice the same drawing gives the same bytes.
        QCOMPARE(printableToSvg(&printable), svg);
        QSvgRenderer renderer(svg);
        QVERIFY(renderer.isValid());
        // Dot at x 5, y -13 from the origin; view widened by 2, 2, 4, 2.
        QCOMPARE(renderer.viewBox(), QRect(3, -15, 7, 5));

        // The image matches the view box, one unit a pixel, so the dot lands at 5 - 3 = 2 and -13
        // + 15 = 2.
        QImage image(7, 5, QImage::Format_ARGB32_Premultiplied);
        image.fill(0);
        QPainter painter(&image);
        renderer.render(&painter);
        painter.end();
        QCOMPARE(inkRect(image), QRect(2, 2, 1, 1));
    }

    void svgOfBlankPrintableKeepsItsBox()
    {
        DotPrintable printable(DotPrintable::Nothing, 0, 0, 300, 450, 150);
        QSvgRenderer renderer(printableToSvg(&printable));
        QVERIFY(renderer.isValid());
        // With no ink the box is used: 20 pixels wide, 20 above the baseline and 10 below, widened
        // by the same 2, 2, 4, 2.
        QCOMPARE(renderer.viewBox(), QRect(-2, -22, 26, 34));
    }
};

VELTO_TEST_CLASS(TstPrintableRender)
#include "tst_printablerender.moc"
