/*
 * Paints small scenes into generated SVG text, optimises that text and checks that both versions
 * rasterise to the same picture within a small channel tolerance. The scene table pairs a paint
 * function with its view rectangle, and a row passes the table index so that the test can find its
 * scene again. Rasterising and pixel counting are shared with the hand-written nested-group test.
 * The thread test feeds the same scenes to several optimisers at once and compares bytes with a
 * run on one thread.
 */
#include "msvgoptimizer.h"
#include "svgfixtures.h"
#include "testregistry.h"

#include <QPainterPath>
#include <QSvgRenderer>
#include <QTest>

#include <thread>
#include <vector>

namespace {

// The view is both the SVG's view box and the raster size, so one scene unit becomes one pixel. It
// may start below zero, as the twips scene does with -2.
struct Scene
{
    const char* name;
    QRect view;
    void (*paint)(QPainter&);
};

void paintLines(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(10, 10, 190, 10);
    p.drawLine(10, 20, 190, 20);
    p.drawPolyline(QPolygonF({{10, 30}, {60, 30}, {60, 80}, {20, 70}}));
    p.drawPolyline(QPolygonF({{70.5, 30.25}, {120.75, 90.125}, {130, 31}}));
    p.setPen(QPen(Qt::darkGreen, 3, Qt::DashLine));
    p.drawLine(10, 100, 190, 100);
    p.drawLine(10, 108, 190, 108);
    // Width 0 is Qt's cosmetic pen, one pixel wide under any transform.
    p.setPen(QPen(Qt::blue, 0));
    p.drawLine(140, 30, 190, 90);
    p.drawLine(140, 90, 190, 30);
}

void paintShapes(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::red);
    p.drawRect(10, 10, 40, 30);
    p.drawEllipse(QRectF(30, 20, 40, 40));
    p.drawPolygon(QPolygonF({{80, 10}, {120, 10}, {100, 50}}));
    // Overlaps the triangle before it with the same pen and brush. Drawn as one path, the first
    // outline would show through the second's fill, so the two must stay separate.
    p.drawPolygon(QPolygonF({{90, 20}, {130, 20}, {110, 60}}));
    // Two overlapping filled outlines of two subpaths each, with the even-odd rule.
    QPainterPath ring;
    ring.addEllipse(QRectF(140, 10, 40, 40));
    ring.addEllipse(QRectF(150, 20, 20, 20));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 255));
    p.drawPath(ring);
    // The shifted ring overlaps the first; in one path the even-odd rule would cut the overlap
    // out.
    p.drawPath(ring.translated(15, 15));
    // Alpha 120 of 255 covers 47%, and the shared area from (50, 80) to (80, 100) is blended twice
    // to about 72%, which a merged fill would lose.
    p.setBrush(QColor(0, 128, 0, 120));
    p.drawRect(20, 70, 60, 30);
    p.drawRect(50, 80, 60, 30);
}

void paintCurves(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath wave;
    wave.moveTo(10, 60);
    wave.cubicTo(40, 10, 70, 110, 100, 60);
    wave.cubicTo(130, 10, 160, 110, 190, 60);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawPath(wave);
    p.drawPath(wave.translated(0, 30));
    QPainterPath blob;
    blob.moveTo(20, 20);
    blob.cubicTo(60, 0, 80, 40, 40, 50);
    blob.lineTo(20, 20);
    p.setBrush(Qt::yellow);
    p.drawPath(blob);
}

void paintText(QPainter& p)
{
    p.setFont(QFont(QStringLiteral("Arial"), 14));
    p.setPen(Qt::black);
    // A leading blank and a double blank: default XML white-space handling in SVG strips the one
    // and collapses the other, which would move the letters.
    p.drawText(QPointF(10, 30), QStringLiteral(" a  b"));
    p.drawText(QPointF(10, 60), QStringLiteral("x = 1"));
    p.setPen(Qt::red);
    p.drawText(QPointF(100, 30), QStringLiteral("y < 2 & \"z\""));
    p.setFont(QFont(QStringLiteral("Times New Roman"), 18, QFont::Bold, true));
    p.drawText(QPointF(100, 70), QStringLiteral("f(x)"));
    p.setPen(QPen(Qt::black, 1));
    p.drawLine(10, 80, 190, 80);
}

// Twips with y upward, as the program's paint contexts draw.
void paintTwips(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(0, 120);
    // One unit becomes 1/15 pixel and y points up from the line y = 120, so (2850, 150) lands on
    // (190, 110).
    p.scale(96.0 / 1440, -96.0 / 1440);
    p.setPen(QPen(Qt::black, 15));
    p.drawLine(150, 150, 2850, 150);
    p.drawLine(150, 150, 150, 1650);
    p.setPen(QPen(Qt::blue, 30));
    QPainterPath curve;
    curve.moveTo(150, 150);
    curve.cubicTo(900, 1650, 1800, 1650, 2700, 300);
    p.drawPath(curve);
    p.setFont(QFont(QStringLiteral("Arial"), 12));
    p.setPen(Qt::black);
    p.save();
    // A second flip keeps the letter upright. Its y of -600 then means 600 units up, which puts
    // the baseline start at pixel (100, 80).
    p.scale(1, -1);
    p.drawText(QPointF(1500, -600), QStringLiteral("x"));
    p.restore();
}

// Opacity on the groups takes the conservative road.
void paintOpacity(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(0.5);
    p.setPen(QPen(Qt::black, 4));
    p.drawLine(10, 10, 190, 110);
    p.drawLine(10, 110, 190, 10);
    p.setOpacity(1);
    p.setPen(QPen(Qt::red, 2));
    p.drawLine(10, 60, 190, 60);
    // Under the doubled scale the next line runs from (10, 10) to (190, 10) and its pen of 2
    // covers 4 pixels.
    p.scale(2, 2);
    p.drawLine(5, 5, 95, 5);
}

void paintImage(QPainter& p)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::magenta);
    p.drawImage(QRectF(20, 20, 80, 80), image);
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(10, 110, 190, 110);
}

const Scene scenes[] = {
    {"lines and polylines", QRect(0, 0, 200, 120), paintLines},
    {"filled shapes", QRect(0, 0, 200, 120), paintShapes},
    {"curves", QRect(0, 0, 200, 120), paintCurves},
    {"text", QRect(0, 0, 200, 90), paintText},
    {"twips upward", QRect(-2, -2, 206, 124), paintTwips},
    {"opacity", QRect(0, 0, 200, 120), paintOpacity},
    {"image", QRect(0, 0, 200, 120), paintImage},
};

QImage rendered(const QByteArray& svg, const QRect& view)
{
    QImage image(view.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QSvgRenderer renderer(svg);
    // Both versions get the same view box whatever their own text declares, so their pixels
    // correspond one to one.
    renderer.setViewBox(QRectF(view));
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(view.size())));
    painter.end();
    return image;
}

// Pixels whose channels differ by more than tolerance.
int differingPixels(const QImage& a, const QImage& b, int tolerance)
{
    // Walks a's size and reads b at the same places, so both images must have equal dimensions;
    // rendered() ensures that when given one view.
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int difference = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            // With a tolerance of 4, a channel difference of 4 passes and 5 counts.
            if (difference > tolerance)
                ++count;
        }
    }
    return count;
}

} // namespace

class TstSvgRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void samePicture_data()
    {
        QTest::addColumn<int>("scene");
        for (int i = 0; i < int(std::size(scenes)); ++i)
            QTest::newRow(scenes[i].name) << i;
    }
    void samePicture()
    {
        QFETCH(int, scene);
        const Scene& s = scenes[scene];
        const QByteArray original = generatedSvg(s.paint);
        const QByteArray optimized = optimizedSvg(original, s.view);
        QVERIFY(optimized.startsWith(svgDeclaration.toUtf8()));
        QVERIFY2(optimized.size() < original.size(),
                 qPrintable(QStringLiteral("%1 of %2 bytes").arg(optimized.size()).arg(original.size())));
        // An SVG that does not load leaves the raster white, so validity is settled before pixels
        // are compared.
        QVERIFY(QSvgRenderer(optimized).isValid());

        const QImage before = rendered(original, s.view);
        const QImage after = rendered(optimized, s.view);
        const int differing = differingPixels(before, after, 4);
        // Saved before the verdict, because a failing QVERIFY2 returns from the function at once.
        if (differing > 0) {
            const QString base = veltoTestOutputDir() + QStringLiteral("/svg-%1").arg(scene);
            before.save(base + QStringLiteral("-generated.png"));
            after.save(base + QStringLiteral("-optimized.png"));
        }
        QVERIFY2(differing == 0, qPrintable(QStringLiteral("%1 pixels differ\n%2").arg(differing).arg(QString::fromUtf8(optimized))));
    }

    // Single-child groups dissolve onto children with transforms of their own.
    void nestedTransformsKeepPicture()
    {
        // Transforms apply from the inside out: the first path's corner (40, 20) moves to (50, 30)
        // and doubles to (100, 60).
        const QByteArray original =
            "<svg xmlns=\"http://www.w3.org/2000/svg\"><g fill=\"none\" stroke=\"black\" stroke-width=\"2\">"
            "<g transform=\"matrix(2,0,0,2,0,0)\"><path transform=\"translate(10,10)\" d=\"M0,0 L40,0 L40,20\"/></g>"
            "<g transform=\"translate(5,0)\"><g transform=\"none\"><path transform=\"rotate(10)\" d=\"M20,60 L150,60\"/></g></g>"
            "</g></svg>";
        const QRect view(0, 0, 200, 120);
        const QByteArray optimized = optimizedSvg(original, view);
        QCOMPARE(differingPixels(rendered(original, view), rendered(optimized, view), 4), 0);
    }

    // Optimisers on several threads at once share only the property index.
    void concurrentOptimisers()
    {
        std::vector<QByteArray> inputs;
        for (const Scene& s : scenes)
            inputs.push_back(generatedSvg(s.paint));
        std::vector<QByteArray> expected;
        for (const QByteArray& input : inputs)
            expected.push_back(optimizedSvg(input, QRect(0, 0, 200, 120)));

        // Sized before the threads start, since each thread keeps a reference to its element and
        // growing the vector would invalidate it.
        std::vector<std::vector<QByteArray>> results(4);
        std::vector<std::thread> threads;
        for (auto& result : results) {
            threads.emplace_back([&inputs, &result] {
                for (int round = 0; round < 3; ++round) {
                    for (const QByteArray& input : inputs)
                        result.push_back(optimizedSvg(input, QRect(0, 0, 200, 120)));
                }
            });
        }
        // Joined before any comparison: a failing QCOMPARE returns, and destroying a thread that
        // is still joinable ends the program.
        for (std::thread& thread : threads)
            thread.join();
        for (const auto& result : results) {
            // Each thread appends whole rounds in input order, so result i belongs to input i
            // modulo the input count; with seven scenes result 9 is input 2.
            QCOMPARE(result.size(), inputs.size() * 3);
            for (size_t i = 0; i < result.size(); ++i)
                QCOMPARE(result[i], expected[i % inputs.size()]);
        }
    }
};

VELTO_TEST_CLASS(TstSvgRoundTrip)
#include "tst_svgroundtrip.moc"
