// Coordinate planes drawn onto one image for a person to look at: plain, fractional grid,
// degrees, radians, square aspect, a window starting at the origin, and shaded regions.

#include "mathclasses.h"
#include "mexpression.h"
#include "mgeometrygraph.h"
#include "mpaintcontext.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <memory>
#include <vector>

namespace {

// Dark pixels inside the area (pixels, y downward).
int planeInkIn(const QImage& image, const QRect& area)
{
    // Keeps the loops on pixels the image has. An area wholly outside gives an empty rectangle,
    // whose bottom lies above its top, and so a count of 0.
    const QRect inside = area.intersected(image.rect());
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 230)
                ++count;
        }
    }
    return count;
}

} // namespace

// Draws seven planes in a grid of cells on one image, checks that none of those cells is almost
// blank, and saves the picture for a person to judge. The planes are collected first and then
// painted in order, so a plane's index settles both where it is drawn and which cell is measured.
class TstPlanePicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    void planes()
    {
        std::vector<std::unique_ptr<MGeometryGraph>> planes;
        planes.push_back(std::make_unique<MGeometryGraph>(-10, 10, -10, 10, 3000, 3000, 1, 1, 0, 1, CString("Plain"),
                                                          1, 1, 1));
        planes.push_back(std::make_unique<MGeometryGraph>(-1, 1, -1, 1, 3000, 3000, 1, 1, 0, 1, CString("Fine"), 1,
                                                          1, 0));
        planes.push_back(std::make_unique<MGeometryGraph>(-360, 360, -5, 5, 3000, 3000, 1, 1, 0, 1,
                                                          CString("Degrees"), 2, 1, 1));
        planes.push_back(std::make_unique<MGeometryGraph>(-7, 7, -5, 5, 3000, 3000, 1, 1, 0, 1, CString("Radians"), 3,
                                                          1, 1));
        planes.push_back(std::make_unique<MGeometryGraph>(-10, 10, -5, 5, 3000, 3000, 1, 1, 1, 1, CString("Square"), 1,
                                                          1, 1));
        planes.push_back(std::make_unique<MGeometryGraph>(0, 10, 0, 10, 3000, 3000, 1, 1, 0, 1, CString("Quadrant"),
                                                          1, 1, 1));
        auto shaded =
            std::make_unique<MGeometryGraph>(-10, 10, -10, 10, 3000, 3000, 1, 1, 0, 1, CString("Shaded"), 1, 1, 1);
        QVERIFY(shaded->shadeBesideCurve(MExpression("0.5x+2"), 1, -10, 10, 1, 0xFF0000, 90));
        // The curves cross within this range, near x = 5.75, so the call meets both orders: at x =
        // 0 the parabola is below the line, -8 against 6, and at x = 8 above it, 8 against -2.
        QVERIFY(shaded->shadeBetweenCurves(MExpression("x^2/4-8"), MExpression("6-x"), -6, 8, 1, 0x0000FF, 90));
        // The 0 makes this a function of y, so -10 to 10 runs along the vertical axis.
        QVERIFY(shaded->shadeBesideCurve(MExpression("y^2/5"), 0, -10, 10, 0, 0x00A000, 60));
        planes.push_back(std::move(shaded));

        // Cells of 4000 twips, four to a row; 15 twips to a pixel.
        constexpr int cell = 4000;
        QImage image = imageAt96Dpi(4 * cell / 15, 2 * cell / 15, Qt::white);
        {
            // The enclosing block ends the context before the pixels are counted and the image is
            // saved.
            MPaintContext ctx(&image);
            ctx.setupTwipMapping(0, 1.0);
            for (size_t i = 0; i < planes.size(); ++i) {
                const int column = int(i % 4);
                const int row = int(i / 4);
                // Logical y runs upward, so lower rows need negative values: index 5 is drawn at
                // (4200, -4200).
                planes[i]->drawAt(&ctx, MIntPoint(column * cell + 200, -(row * cell + 200)), 0);
            }
        }
        for (size_t i = 0; i < planes.size(); ++i) {
            // Integer division gives cells of 266 pixels; index 6 is measured from (533, 266).
            const QRect area(int(i % 4) * cell / 15, int(i / 4) * cell / 15, cell / 15, cell / 15);
            QVERIFY2(planeInkIn(image, area) > 1500, planes[i]->name().data());
        }
        const QString file = veltoTestOutputDir() + QLatin1String("/coordinateplanes.png");
        QVERIFY(image.save(file));
        qInfo("picture written to %s", qPrintable(file));
    }
};

VELTO_TEST_CLASS(TstPlanePicture)
#include "tst_planepicture.moc"
