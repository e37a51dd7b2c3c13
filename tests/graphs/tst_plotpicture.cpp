// Curves, an inequality and a system plotted on coordinate planes and drawn onto one image for a
// person to look at.

#include "mathclasses.h"
#include "mbinaryrelation.h"
#include "mexpression.h"
#include "mgeometrygraph.h"
#include "mpaintcontext.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <memory>
#include <vector>

namespace {

// Pixels that are neither white nor the grey of the grid, inside the area.
int plotColouredInkIn(const QImage& image, const QRect& area)
{
    // Clipping to the image keeps pixelColor on valid coordinates when a cell's rectangle reaches
    // past the border; an area wholly outside gives an empty rectangle and a count of 0.
    const QRect inside = area.intersected(image.rect());
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // White, grey and black have equal channels, so axes and grid add nothing. Both
            // differences are needed: the blue (50, 50, 255) has equal red and green and shows
            // only against the blue channel, by 205.
            if (std::abs(c.red() - c.green()) > 40 || std::abs(c.red() - c.blue()) > 40)
                ++count;
        }
    }
    return count;
}

std::unique_ptr<MGeometryGraph> plotPicturePlane(const char* name)
{
    return std::make_unique<MGeometryGraph>(-10, 10, -10, 10, 3000, 3000, 1, 1, 0, 1, CString(name), 1, 1, 1);
}

} // namespace

class TstPlotPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    void plottedPlanes()
    {
        constexpr int red = 0x0000C8;
        constexpr int blue = 0xFF3232;
        std::vector<std::unique_ptr<MGeometryGraph>> planes;
        // The three switches go straight to plotFunction. They follow each curve's shape:
        // (x^2-1)/(x-1) has a hole at x = 1, while (3x+1)/(x-2) has asymptotes at x = 2 and y = 3.
        const struct
        {
            const char* expression;
            int holes;
            int vertical;
            int horizontal;
        } curves[] = {
            {"1/x", 0, 1, 0},          {"(x^2-1)/(x-1)", 1, 0, 0}, {"sqrt(x-1/7)", 0, 0, 0},
            {"floor(x)", 1, 0, 0},     {"(3x+1)/(x-2)", 0, 1, 1},  {"tan(x)", 0, 1, 0},
        };
        for (const auto& curve : curves) {
            auto plane = plotPicturePlane(curve.expression);
            MExpression e(curve.expression);
            // In radians tan(x) has six vertical asymptotes between -10 and 10, at the odd
            // multiples of pi/2.
            e.setDisplayOption(AngleRadians);
            QVERIFY2(plane->plotFunction(e, red, blue, 1, curve.holes, curve.vertical,
                                         curve.horizontal, 0.01, nullptr),
                     curve.expression);
            planes.push_back(std::move(plane));
        }
        auto inequality = plotPicturePlane("Inequality");
        const MInequality single("y < 2x + 1");
        QVERIFY(inequality->plotInequality(&single, red, red, red, 50, 1, 1, 1, 0.01));
        planes.push_back(std::move(inequality));
        auto system = plotPicturePlane("System");
        // The boundaries y = x+1 and y = -2x meet at (-1/3, 2/3), so the common region opens to
        // the right from there until x = 6. The count passed below must match this array.
        const MInequality both[] = {MInequality("y < x+1"), MInequality("y >= -2x"), MInequality("x < 6")};
        QVERIFY(system->plotInequalitySystem(both, 3, blue, blue, blue, 60, 0, 0, 0, 0.01, 1));
        planes.push_back(std::move(system));

        // Cells of 4000 twips, four to a row; 15 twips to a pixel.
        constexpr int cell = 4000;
        QImage image = imageAt96Dpi(4 * cell / 15, 2 * cell / 15, Qt::white);
        {
            // The inner block ends the context's life before the pixels are counted and the image
            // is saved.
            MPaintContext ctx(&image);
            ctx.setupTwipMapping(0, 1.0);
            for (size_t i = 0; i < planes.size(); ++i) {
                const int column = int(i % 4);
                const int row = int(i / 4);
                // Downwards is negative here, hence the minus sign. Plane 5 goes to column 1, row
                // 1, with its origin at (4200, -4200), 200 twips inside its cell.
                planes[i]->drawAt(&ctx, MIntPoint(column * cell + 200, -(row * cell + 200)), 0);
            }
        }
        for (size_t i = 0; i < planes.size(); ++i) {
            const QRect area(int(i % 4) * cell / 15, int(i / 4) * cell / 15, cell / 15, cell / 15);
            QVERIFY2(plotColouredInkIn(image, area) > 100, planes[i]->name().data());
        }
        const QString file = veltoTestOutputDir() + QLatin1String("/plottedcurves.png");
        QVERIFY(image.save(file));
        qInfo("picture written to %s", qPrintable(file));
    }
};

VELTO_TEST_CLASS(TstPlotPicture)
#include "tst_plotpicture.moc"
