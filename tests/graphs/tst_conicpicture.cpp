// Conic sections on their fitted planes and a recentred plane with a curve, drawn onto one image
// for a person to look at.

#include "mathclasses.h"
#include "mconiccircle.h"
#include "mellipse.h"
#include "mexpression.h"
#include "mgeometrygraph.h"
#include "mhyperbola.h"
#include "mpaintcontext.h"
#include "mparabola.h"
#include "mrecenterablegeometrygraph.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <memory>
#include <vector>

namespace {

// Builds the conic a·x² + b·x + c·y² + d·y + e = 0 and returns it on its fitted plane. The caller
// owns the plane, which has to stand alone because the conic itself is destroyed on return.
template <class Conic>
std::unique_ptr<MGeometryGraph> conicPicturePlane(int a, int b, int c, int d, int e)
{
    Conic conic;
    conic.xSquaredCoefficient = MExpression(a);
    conic.xCoefficient = MExpression(b);
    conic.ySquaredCoefficient = MExpression(c);
    conic.yCoefficient = MExpression(d);
    conic.constantTerm = MExpression(e);
    return std::unique_ptr<MGeometryGraph>(conic.makeFittedGraph(3000));
}

// Blue-ish pixels (the curve colour) inside the area.
int conicPictureBlue(const QImage& image, const QRect& area)
{
    // Clipping keeps pixel() within the image; an area wholly outside it becomes an empty
    // rectangle, so the loops do not run and the count is 0.
    const QRect inside = area.intersected(image.rect());
    int count = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qBlue(p) > 150 && qRed(p) < 100 && qGreen(p) < 100)
                ++count;
        }
    }
    return count;
}

} // namespace

class TstConicPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    void conics()
    {
        std::vector<std::unique_ptr<MGeometryGraph>> planes;
        // In order: y = x², x² − y² = 1, x²/4 + y² = 1 and (x − 1)² + y² = 4.
        planes.push_back(conicPicturePlane<MParabola>(1, 0, 0, -1, 0));
        planes.push_back(conicPicturePlane<MHyperbola>(1, 0, -1, 0, -1));
        planes.push_back(conicPicturePlane<MEllipse>(1, 0, 4, 0, -4));
        planes.push_back(conicPicturePlane<MConicCircle>(1, -2, 1, 0, -3));
        for (const auto& plane : planes)
            QVERIFY(plane);
        auto years = std::make_unique<MRecenterableGeometryGraph>(1990, 2010, 140, 160, 3000, 3000, 1, 1, 0, 1,
                                                                  CString("Years"), 1, 1, 1);
        // The line climbs from 145 at 1990 to 155 at 2010, inside the window's 140 to 160. Colours
        // are in BGR order, so 0xFF0000 is the blue that the pixel count looks for.
        QVERIFY(years->plotFunction(MExpression("x/2-850"), 0xFF0000, 0xFF0000, 1, 0, 0, 0, 0.01, nullptr));
        planes.push_back(std::move(years));

        constexpr int cell = 4000;
        // 15 twips make a pixel at 96 dpi, so five cells of 4000 twips need 1333 by 266 pixels.
        QImage image = imageAt96Dpi(5 * cell / 15, cell / 15, Qt::white);
        {
            // The context lives in this block so that drawing has ended before the pixels are
            // read.
            MPaintContext ctx(&image);
            ctx.setupTwipMapping(0, 1.0);
            for (size_t i = 0; i < planes.size(); ++i)
                planes[i]->drawAt(&ctx, MIntPoint(int(i) * cell + 200, -200), 0);
        }
        for (size_t i = 0; i < planes.size(); ++i) {
            // Multiplying before dividing keeps rounding from adding up: cell 4 starts at 16000 /
            // 15 = 1066, not at 4 · 266 = 1064.
            const QRect area(int(i) * cell / 15, 0, cell / 15, cell / 15);
            QVERIFY2(conicPictureBlue(image, area) > 100, qPrintable(QString::number(i)));
        }
        const QString file = veltoTestOutputDir() + QLatin1String("/conicsections.png");
        QVERIFY(image.save(file));
        qInfo("picture written to %s", qPrintable(file));
    }
};

VELTO_TEST_CLASS(TstConicPicture)
#include "tst_conicpicture.moc"
