// A sheet of figure primitives drawn onto an image for a person to look at, with a check that ink
// lands inside each element's measured box.

#include "mathclasses.h"
#include "mlabel.h"
#include "mpaintcontext.h"
#include "mparallelandtransversal.h"
#include "mpointelement.h"
#include "mshape.h"
#include "msimplearc.h"
#include "msimplebezierfigure.h"
#include "msimplecircle.h"
#include "msimpleellipse.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "msimplepolyline.h"
#include "msimpleroundedrect.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <memory>

namespace {

// Twips per pixel at scale 1 and 96 dpi.
constexpr int twipsPerPixel = 15;

// Counts a pixel as ink when its grey value is below 200 on a scale where white is 255, so a
// 0x969696 stroke, grey 150, counts and a faint edge at 220 does not.
bool hasInk(const QImage& image, const QRect& area)
{
    // Clipping to the image keeps pixel from being called outside it. An area wholly outside
    // becomes empty, the loops do not run and the answer is false. QRect's right and bottom are
    // the last pixels inside, hence the <= in both loops.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 200)
                return true;
        }
    }
    return false;
}

// Returns the pointer it was given and takes no ownership, so it can be nested inside at and
// addChild.
MGeometryElement* styled(MGeometryElement* element, int colour, int width, int penCode)
{
    element->setStyle(MElementStyle(colour, width, penCode));
    return element;
}

// Rows of primitives, each cell 1500 twips wide, laid out from the top left of the sheet.
std::unique_ptr<MShape> sheet()
{
    auto figure = std::make_unique<MShape>(CString("Sheet"));
    auto at = [](MGeometryElement* element, int column, int row) {
        // Coordinates are in twips with y growing upward, so lower rows have more negative
        // offsets. Column 2, row 1 moves an element by (3300, -2700), and a local height of 0 to
        // 900 then covers -2700 to -1800, which is pixel rows 180 down to 120.
        element->translate(300 + column * 1500, -(row + 1) * 1500 + 300);
        return element;
    };
    // Row 0: the pen styles.
    const int codes[] = {0, 1, 2, 3, 4, 7};
    for (int i = 0; i < 6; ++i)
        figure->addChild(at(styled(new MSimpleLineSegment(0, 0, 1000, 900), 0x000000, 20, codes[i]), i, 0));
    // Row 1: dots, circles, ellipses, arcs.
    figure->addChild(at(new MPointElement(500, 450), 0, 1));
    figure->addChild(at(styled(new MSimpleCircle(500, 450, 400), 0xFF0000, 15, 0), 1, 1));
    figure->addChild(at(new MSimpleEllipse(MPoint(500, 450), 600, 1000), 2, 1));
    auto* turned = new MSimpleEllipse(MPoint(500, 450), 400, 1000);
    // The turn comes before at moves the ellipse, because the centre (500, 450) is given in the
    // cell's own coordinates.
    turned->rotate(MPoint(500, 450), 30);
    figure->addChild(at(turned, 3, 1));
    figure->addChild(at(styled(new MSimpleArc(MPoint(500, 450), 400, 30, 250), 0x00AA00, 20, 0), 4, 1));
    figure->addChild(at(styled(new MSimpleArc(MPoint(500, 450), 400, 0, 270, CString(), 1), 0xFF3232, 10, 1), 5, 1));
    // Row 2: point lists.
    auto* curve = new MSimpleBezierFigure;
    curve->addCurve(MPoint(0, 0), MPoint(200, 900), MPoint(800, 900), MPoint(1000, 0));
    curve->continueCurve(MPoint(800, 400), MPoint(200, 400), MPoint(0, 0));
    // Copied before the original is placed, so both curves start from the same cell coordinates. A
    // copy made after that would carry the first cell's offset into the second.
    auto* filledCurve = new MSimpleBezierFigure(*curve);
    filledCurve->setFilled(1);
    figure->addChild(at(curve, 0, 2));
    figure->addChild(at(styled(filledCurve, 0x2AB5FD, 10, 0), 1, 2));
    figure->addChild(at(new MSimplePolygon(5, 450, 0), 2, 2));
    figure->addChild(at(styled(new MSimplePolygon(3, 900, 1), 0x969696, 10, 0), 3, 2));
    auto* path = new MSimplePolyLine;
    // Eleven points alternate between heights 0 and 900, a zigzag that starts and ends at height
    // 0.
    for (int i = 0; i <= 10; ++i)
        path->addPoint(MPoint(i * 100, (i % 2) * 900));
    figure->addChild(at(path, 4, 2));
    figure->addChild(at(new MSimpleRoundedRect(0, 1000, 900, 0, 200), 5, 2));
    return figure;
}

} // namespace

class TstFigurePicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    void sheetOfPrimitives()
    {
        std::unique_ptr<MShape> figure = sheet();
        // 9300 by 4800 twips is 620 by 320 pixels. The last column starts at 300 + 5 * 1500 =
        // 7800, which leaves 1500 twips for its cell.
        QImage image = imageAt96Dpi(9300 / twipsPerPixel, 4800 / twipsPerPixel, Qt::white);
        {
            MPaintContext ctx(&image);
            // The mapping must be set before drawing, with a scale of 1, as twipsPerPixel holds
            // only then: 1440 twips per inch over 96 pixels is 15.
            ctx.setupTwipMapping(0, 1.0);
            figure->draw(&ctx, MIntPoint(0, 0), 0);
        }
        for (MGeometryElement* element : figure->children()) {
            // top is greater than bottom in this rectangle. With left 300, right 1300, top -300
            // and bottom -1200, the pixel area starts at (19, 19) and measures 69 by 63.
            const MIntRect r = element->boundingRect(MIntPoint(0, 0));
            // The box in pixels, y growing downward, one pixel of slack for the pen.
            const QRect pixels(r.left / twipsPerPixel - 1, -r.top / twipsPerPixel - 1,
                               (r.right - r.left) / twipsPerPixel + 3, (r.top - r.bottom) / twipsPerPixel + 3);
            QVERIFY2(hasInk(image, pixels), element->debugText(0).data());
        }
        // Nothing is drawn below the last row.
        QVERIFY(!hasInk(image, QRect(0, 4600 / twipsPerPixel, image.width(), 10)));

        const QString file = veltoTestOutputDir() + QStringLiteral("/figures.png");
        QVERIFY(image.save(file));
        qInfo("picture written to %s", qPrintable(file));
    }

    // Three parallel lines with their marks and two numbered angles marked and labelled.
    void parallelLines()
    {
        MParallelAndTransversal figure(3, 700, 500, 3000, 60, CString("P"));
        figure.addParallelMarks(1, -1, 1, 0);
        const char* const texts[] = {"1", "x"};
        const int angles[] = {2, 11};
        for (int k = 0; k < 2; ++k) {
            MAngleSpec spec;
            // The spec is filled here and then used for both the arc and the label, so this call
            // has to come first in each pass.
            figure.angleSpec(spec, angles[k]);
            CString name;
            name.format("P Angle %i", angles[k]);
            figure.addAngleArcs(1, spec, 0, 1, name + " Arc", 0x0000C8);
            figure.placeLabelInAngle(MLabel(texts[k], MPoint(), MLabel::AlignCentred), spec, 30, 'A',
                                     name + " Label", 1);
        }
        // The ink check further down looks only at children that exist, so a missing arc or label
        // is caught by this count.
        QCOMPARE(figure.childCount(), 8);
        figure.alignCorner(4);
        // Moves the figure 20 pixels right and down. The 600 twips added to each side of the image
        // below cover this margin and an equal one opposite.
        figure.translate(300, -300);
        const MIntSize size = figure.size();
        QImage image = imageAt96Dpi((size.width + 600) / twipsPerPixel, (size.height + 600) / twipsPerPixel, Qt::white);
        {
            MPaintContext ctx(&image);
            ctx.setupTwipMapping(0, 1.0);
            figure.draw(&ctx, MIntPoint(0, 0), 0);
        }
        for (MGeometryElement* element : figure.children()) {
            const MIntRect r = element->boundingRect(MIntPoint(0, 0));
            const QRect pixels(r.left / twipsPerPixel - 1, -r.top / twipsPerPixel - 1,
                               (r.right - r.left) / twipsPerPixel + 3, (r.top - r.bottom) / twipsPerPixel + 3);
            QVERIFY2(hasInk(image, pixels), element->debugText(0).data());
        }

        // The picture is saved after the ink checks, and a failed QVERIFY2 leaves the function, so
        // a failing run writes no new image.
        const QString file = veltoTestOutputDir() + QStringLiteral("/parallel-lines.png");
        QVERIFY(image.save(file));
        qInfo("picture written to %s", qPrintable(file));
    }
};

VELTO_TEST_CLASS(TstFigurePicture)
#include "tst_figurepicture.moc"
