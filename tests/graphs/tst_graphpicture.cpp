// Number lines, their figures and printable graphs drawn onto images for a person to look at,
// with a check that each drawing put ink where it stands.

#include "mathclasses.h"
#include "mexpression.h"
#include "mgraph.h"
#include "mlinegraph.h"
#include "mpaintcontext.h"
#include "mshape.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <memory>

namespace {

// Paints number lines, number line shapes and graphs onto white images, counts dark pixels where
// each drawing should stand, and saves the image. Positions are in twips with y upward, so
// drawings lower on the page have more negative y, and the helpers turn the same areas into pixels
// for the count. Each test paints inside an inner block, so that the paint context is gone before
// the pixels are read. The counts only show that something was drawn; whether it looks right is
// left to the person viewing the picture.
constexpr double pictureRayEnd = 9999999.9;

// Pixels darker than light grey inside the area (pixels, y downward).
int inkIn(const QImage& image, const QRect& area)
{
    // Clipping to the image keeps the pixel reads in range. An area wholly outside gives an empty
    // rectangle, so the loops do not run and the count is 0.
    const QRect inside = area.intersected(image.rect());
    int count = 0;
    // QRect's bottom and right are the last pixels inside, hence <= in both loops.
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 200)
                ++count;
        }
    }
    return count;
}

// An area of twips (top-left corner, y upward) as pixels at the scale.
QRect pixelArea(int left, int top, int width, int height, double scale)
{
    // At 96 dpi a pixel is 1440 / 96 = 15 twips, and scaling by 2 makes it 7.5. The area (300,
    // -200, 3380, 450) then becomes x 40, y 26, 450 wide and 60 high, with fractions cut off.
    const double perPixel = 15.0 / scale;
    return QRect(int(left / perPixel), int(-top / perPixel), int(width / perPixel), int(height / perPixel));
}

void save(const QImage& image, const char* name)
{
    const QString file = veltoTestOutputDir() + QLatin1Char('/') + QLatin1String(name);
    // A failed QVERIFY returns only from this helper. The test is marked as failed, but the
    // calling function carries on.
    QVERIFY(image.save(file));
    qInfo("picture written to %s", qPrintable(file));
}

// Rays, segments, single points, open and closed ends.
MLineGraph sampleLine()
{
    MLineGraph line;
    // The two rays use 9999999.9, negative or positive, as their outer end, the marker that
    // MInterval recognises as unbounded.
    line.addInterval(MInterval(0, -pictureRayEnd, -7, 0));
    line.addInterval(MInterval(1, -5, -2, 0));
    line.addInterval(MInterval(1, 0, 0, 1));
    line.addInterval(MInterval(0, 3, 3, 0));
    line.addInterval(MInterval(1, 6, pictureRayEnd, 0));
    return line;
}

} // namespace

class TstGraphPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    void numberLinesInTheThreeModes()
    {
        constexpr double scale = 2.0;
        QImage image = imageAt96Dpi(int(4000 * scale / 15), int(3800 * scale / 15), Qt::white);
        MLineGraph line = sampleLine();
        {
            MPaintContext ctx(&image);
            ctx.setupTwipMapping(0, scale);
            for (int mode = 0; mode < 3; ++mode) {
                line.setColorMode(mode);
                // The same line is painted once per colour mode, each 1200 twips lower: y is -200,
                // -1400 and -2600.
                int origin[2] = {300, -200 - 1200 * mode};
                line.paint(&ctx, origin, 0);
            }
        }
        // Each strip is counted separately, so a mode that paints nothing fails even if the other
        // two left plenty of ink.
        for (int mode = 0; mode < 3; ++mode)
            QVERIFY(inkIn(image, pixelArea(300, -200 - 1200 * mode, 3380, 450, scale)) > 100);
        save(image, "numberlines.png");
    }

    void numberLineFigures()
    {
        constexpr double scale = 2.0;
        QImage image = imageAt96Dpi(int(4200 * scale / 15), int(2600 * scale / 15), Qt::white);
        const MLineGraph line = sampleLine();
        MLineGraph short_(0, 10, 2.0);
        short_.addInterval(MInterval(0, 2.5, 7, 1));
        {
            MPaintContext ctx(&image);
            ctx.setupTwipMapping(0, scale);
            std::unique_ptr<MShape> first(line.toShape(0, 255, 7.0, 0));
            // The intervals come as a separate shape and are added before drawing, so the single
            // draw call on the parent covers both.
            first->addChild(line.intervalsShape(0xFF0000, 255));
            first->draw(&ctx, MIntPoint(300, -500), 0);
            std::unique_ptr<MShape> second(short_.toShape(0x404040, 255, 9.0, 200));
            second->addChild(short_.intervalsShape(0x0000FF, 160));
            second->draw(&ctx, MIntPoint(500, -1800), 0);
        }
        // The counted area starts 200 twips above the y where the shape was drawn, -300 against
        // -500, and is 500 high, so it takes in ink on both sides of that level.
        QVERIFY(inkIn(image, pixelArea(300, -300, 3400, 500, scale)) > 100);
        QVERIFY(inkIn(image, pixelArea(300, -1600, 3400, 500, scale)) > 100);
        save(image, "numberlinefigures.png");
    }

    void printableGraphs()
    {
        QImage image = imageAt96Dpi(3 * 5000 / 15, 5200 / 15, Qt::white);
        MGraph region;
        region.addFunction(MGraphFunction(MExpression("x"), 0xFF0000, 18, 10, 70));
        region.addVerticalLine(MVerticalLine(1, 0x00A000, 18, 10, 40));
        region.addPoint(MGraphPoint(MOrderedPair(MExpression(-2), MExpression(3)), 0x000000, 18, 10));

        MGraph answer;
        answer.addFunction(MGraphFunction(MExpression("x^2-3"), 0xFF0000, 18, 10, 40));
        answer.addFunction(MGraphFunction(MExpression("2"), 0xFF0000, 18, 10, 60));
        // The point lies on the first curve, since 1^2 - 3 = -2.
        answer.addPoint(MGraphPoint(MOrderedPair(MExpression(1), MExpression(-2)), 0xFF0000, 18, 10));
        answer.setAnswerColors(1);

        MGraph wide(-20, 20, -50, 50, 3.0, 3.0);
        wide.addFunction(MGraphFunction(MExpression("0.1x^3-4x"), 0xC00000, 18, 10, 90));
        // 10/x has no value at x = 0, so this graph includes a curve with a break.
        wide.addFunction(MGraphFunction(MExpression("10/x"), 0x00A000, 18, 20, 90));
        wide.addVerticalLine(MVerticalLine(-12, 0xFF, 18, 10, 50));
        {
            MPaintContext ctx(&image);
            ctx.setupTwipMapping(0, 1.0);
            MGraph* graphs[] = {&region, &answer, &wide};
            for (int i = 0; i < 3; ++i) {
                // Graphs start 5000 twips apart and the counted squares are 4820 wide, which
                // leaves a gap of 180 so that one square does not overlap the next.
                int origin[2] = {100 + 5000 * i, -100};
                graphs[i]->paint(&ctx, origin, 0);
            }
        }
        for (int i = 0; i < 3; ++i)
            QVERIFY(inkIn(image, pixelArea(100 + 5000 * i, -100, 4820, 4820, 1.0)) > 1000);
        save(image, "graphs.png");
    }
};

VELTO_TEST_CLASS(TstGraphPicture)
#include "tst_graphpicture.moc"
