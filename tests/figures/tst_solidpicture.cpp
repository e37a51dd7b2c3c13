// The solids drawn onto images for a person to look at: prisms and pyramids in both views, the
// round solids with their measurement lines and the radius leader, and the triangular prism with
// its labelled net. Each figure must put ink inside its measured box.

#include "mathclasses.h"
#include "mcone.h"
#include "mcylinder.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mpaintcontext.h"
#include "mprism.h"
#include "mpyramid.h"
#include "mquadrilaterals.h"
#include "mrectangularprism.h"
#include "mrectangularpyramid.h"
#include "msphere.h"
#include "mtriangularprismex.h"
#include "randomfunctions.h"
#include "solidfunctions.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <memory>
#include <vector>

namespace {

// At 96 dpi a pixel is 1440 / 96 = 15 twips. The image size and the pixel boxes in drawSheet both
// depend on this, so it has to agree with the scale of 1.0 given to setupTwipMapping there.
constexpr int solidTwipsPerPixel = 15;

bool solidHasInk(const QImage& image, const QRect& area)
{
    // A box may reach past the image, where pixel() must not be asked. If nothing of the box lies
    // on the image, the loops do not run and the answer is false.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 200)
                return true;
        }
    }
    return false;
}

MLabel solidLabel(const char* text)
{
    return MLabel(text, MPoint(), MLabel::AlignCentred);
}

// Lays the figures out in rows of cells from the top left, draws them and checks each one's ink.
QString drawSheet(std::vector<std::unique_ptr<MShape>>& figures, int columns, int cell, const QString& fileName)
{
    // Rounds up so that a part-filled row still counts: nine figures in five columns give (9 + 4)
    // / 5 = 2 rows.
    const int rows = (int(figures.size()) + columns - 1) / columns;
    for (size_t i = 0; i < figures.size(); ++i) {
        // Alignment comes first so that the shift below starts from the same corner for each
        // figure, wherever it was built.
        figures[i]->alignCorner(4);
        // Y points upward here, so lower rows have more negative y. Index 6 with five columns and
        // cell 3400 goes to column 1, row 1: x = 300 + 3400, y = -300 - 3400.
        figures[i]->translate(300 + int(i) % columns * cell, -300 - int(i) / columns * cell);
    }
    QImage image = imageAt96Dpi((columns * cell + 600) / solidTwipsPerPixel, (rows * cell + 600) / solidTwipsPerPixel,
                                Qt::white);
    {
        MPaintContext ctx(&image);
        ctx.setupTwipMapping(0, 1.0);
        for (auto& figure : figures)
            figure->draw(&ctx, MIntPoint(0, 0), 0);
    }
    for (auto& figure : figures) {
        const MIntRect r = figure->boundingRect(MIntPoint(0, 0));
        // Turns y into the image's downward direction and adds a small margin for rounding and
        // line width: a left edge at 300 starts at pixel 300 / 15 - 1 = 19.
        const QRect pixels(r.left / solidTwipsPerPixel - 1, -r.top / solidTwipsPerPixel - 1,
                           (r.right - r.left) / solidTwipsPerPixel + 3, (r.top - r.bottom) / solidTwipsPerPixel + 3);
        // A figure wider than cell - 200 would crowd its neighbour; for cells of 3400 the limit is
        // 3200 twips. Either failure returns an empty name before the picture is saved, and the
        // callers' QVERIFY reports it.
        if (!solidHasInk(image, pixels) || r.right - r.left > cell - 200)
            return QString();
    }
    const QString file = veltoTestOutputDir() + "/" + fileName;
    if (!image.save(file))
        return QString();
    return file;
}

} // namespace

// Both tests hand their figures to drawSheet, which returns the path of the written file or an
// empty string. Q_OBJECT in a .cpp file makes the .moc include at the end necessary.
class TstSolidPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    void solids()
    {
        // A fixed seed makes whatever is taken from the random generator repeat from run to run.
        threadSrand(12);
        std::vector<std::unique_ptr<MShape>> figures;
        MPolygon pentagon(5, 800, CString("Q"));
        pentagon.centerAtOrigin();
        auto above = std::make_unique<MPrism>(pentagon, 1200, 35, 0, CString("P"), 0);
        above->labelHeightEdge(solidLabel("h"), 0.5, 0, 1);
        above->labelBaseSide(2, solidLabel("a"), 0, MPrism::VisibleBaseOrTop);
        figures.push_back(std::move(above));
        auto side = std::make_unique<MRectangularPrism>(1000, 1400, 1500, 0, 0, -30, CString("R"), 0);
        side->labelBaseSide(4, solidLabel("4 cm"), 0, MPrism::VisibleBaseOrTop);
        side->labelHeightEdge(solidLabel("h"), 0.5, 0, 0);
        // The marking call borrows the solid through get(), so it has to come before the move,
        // which leaves side null.
        markBaseRightAngles(side.get(), 0.75, 255);
        figures.push_back(std::move(side));
        auto box = std::make_unique<MRectangularPrism>(900, 1600, 900, 25, 40, 0, CString("B"), 0);
        markBaseOppositeSides(box.get(), 1, 2, 1, 255);
        figures.push_back(std::move(box));
        auto pyramid = std::make_unique<MRectangularPyramid>(1200, 1600, 1800, -30, 40, CString("Y"));
        markBaseRightAngles(pyramid.get(), 0.75, 255);
        figures.push_back(std::move(pyramid));
        MSquare square(1400, CString("S"));
        square.centerAtOrigin();
        // The square was centred first, so this turn about the origin leaves it in place.
        square.rotate(MPoint(0, 0), 45);
        figures.push_back(std::make_unique<MPyramid>(MPolygon(square), 1200, 40, CString("D")));

        auto sphere = std::make_unique<MSphere>(900, 65, CString("S"));
        sphere->addDiameter(CString());
        sphere->addRadius(CString());
        figures.push_back(std::move(sphere));
        auto cylinder = std::make_unique<MCylinder>(1600, 700, 60, CString("C"));
        cylinder->addRadius(CString());
        cylinder->labelHeight(solidLabel("Height"), 1, 0, '(');
        figures.push_back(std::move(cylinder));
        auto cone = std::make_unique<MCone>(1600, 400, 65, CString("K"));
        cone->addAltitude(1, 0.7, CString());
        cone->labelSlantSide(solidLabel("Slant Height"));
        cone->addRadiusLabel(solidLabel("Radius"));
        figures.push_back(std::move(cone));
        auto roomy = std::make_unique<MCone>(1400, 1000, 55, CString("W"));
        roomy->addDiameter(CString());
        roomy->addRadiusLabel(solidLabel("r"));
        figures.push_back(std::move(roomy));

        const QString file = drawSheet(figures, 5, 3400, "solids.png");
        QVERIFY(!file.isEmpty());
        qInfo("picture written to %s", qPrintable(file));
    }

    // The developer viewer's prism and its net with the five labels.
    void net()
    {
        threadSrand(3);
        auto prism = std::make_unique<MTriangularPrismEx>(700, 1680, 1820, 1400, CString("N"));
        // makeNet returns a new shape that this unique_ptr owns. It is called while prism still
        // holds the solid, before the move into figures.
        std::unique_ptr<MShape> net(prism->makeNet(solidLabel("Side 1"), solidLabel("Side 2"), solidLabel("Side 3"),
                                                   solidLabel("Height"), solidLabel("Base"), 0, nullptr));
        QVERIFY(net);
        std::vector<std::unique_ptr<MShape>> figures;
        figures.push_back(std::move(prism));
        figures.push_back(std::move(net));
        const QString file = drawSheet(figures, 2, 6000, "net.png");
        QVERIFY(!file.isEmpty());
        qInfo("picture written to %s", qPrintable(file));
    }
};

VELTO_TEST_CLASS(TstSolidPicture)
#include "tst_solidpicture.moc"
