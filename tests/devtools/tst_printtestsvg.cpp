// "Save as SVG" of graph and figure printables like those of the print-test pages: the optimised
// SVG the viewer saves draws as the unoptimised one does.

#include "mathclasses.h"
#include "mcone.h"
#include "mexpression.h"
#include "mgeometrygraph.h"
#include "minterval.h"
#include "mlabel.h"
#include "mlinegraph.h"
#include "mprintablewidget.h"
#include "mprintablewidgetgroup.h"
#include "prompts.h"
#include "svgprintables.h"
#include "testregistry.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

namespace {

// The value fills the test's "sample" column and ends up in the names of the saved pictures, so a
// new order renames them: SvgSampleNumberLine is 1 and gives print-test-svg-1-generated.png.
enum PrintTestSvgSample { SvgSamplePlane, SvgSampleNumberLine, SvgSampleSolid };

// The caller owns the result. The parameter is a plain int because the test's data column is one,
// and a value that matches no case gives the cone.
std::unique_ptr<MPrintable> printTestSvgSample(int sample)
{
    switch (sample) {
    case SvgSamplePlane: {
        auto plane = std::make_unique<MGeometryGraph>(-8, 8, -8, 8, 4320, 4320, 1, 1, 1, 1, CString(), 1, 1, 0);
        plane->plotFunction(MExpression("5e^-(xx/6)"), 0xF020A0, 0xF020A0, 1, 1, 1, 1, 0.01, nullptr);
        const MInequality below("y < x/20 - 4");
        plane->plotInequality(&below, 0x00AA00, 0x00AA00, 0x00AA00, 50, 1, 1, 1, 0.01);
        return plane;
    }
    case SvgSampleNumberLine: {
        auto line = std::make_unique<MLineGraph>(-10, 0, 3.0);
        line->addInterval(MInterval(1, -8.5, 9999999.9, 0));
        return line;
    }
    default: {
        auto cone = std::make_unique<MCone>(1600, 400, 65, CString());
        cone->labelSlantSide(MLabel("Slant Height", MPoint(0, 0), 68));
        cone->addRadiusLabel(MLabel("Radius", MPoint(0, 0), 68));
        cone->alignCorner(4);
        return cone;
    }
    }
}

// One view box unit becomes one pixel: a view of 300 by 200 gives a picture of 300 by 200.
QImage printTestSvgPicture(const QByteArray& svg, const QRect& view)
{
    QImage image(view.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so without the fill two equal drawings could differ
    // where nothing is drawn.
    image.fill(Qt::white);
    QSvgRenderer renderer(svg);
    // Replaces the view box of the SVG itself, so that both versions map the same region to the
    // same pixels.
    renderer.setViewBox(QRectF(view));
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(view.size())));
    painter.end();
    return image;
}

// The loops run over the size of a, so b must be at least as large; the test makes both from one
// view.
int printTestSvgDifferingPixels(const QImage& a, const QImage& b, int tolerance)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // A pixel is judged by its worst channel and alpha is left out: differences of 10, 30
            // and 5 give 30, which counts once at tolerance 24.
            const int difference = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                             std::abs(qBlue(p) - qBlue(q))});
            if (difference > tolerance)
                ++count;
        }
    }
    return count;
}

} // namespace

class TstPrintTestSvg : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }
    // Runs after each row, even a failed one, so the next test does not inherit a prompt that
    // returns a path in a deleted directory.
    void cleanup() { setSaveFileNamePrompt({}); }

    void savedSvgDrawsAsGenerated_data()
    {
        QTest::addColumn<int>("sample");
        QTest::newRow("coordinate plane") << int(SvgSamplePlane);
        QTest::newRow("number line") << int(SvgSampleNumberLine);
        QTest::newRow("labelled solid") << int(SvgSampleSolid);
    }
    void savedSvgDrawsAsGenerated()
    {
        QFETCH(int, sample);
        const std::unique_ptr<MPrintable> printable = printTestSvgSample(sample);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("saved.svg"));
        // Answers in place of a file dialog, so the click below can finish without a user.
        setSaveFileNamePrompt([path](QWidget*, const QString&, const QString&, const QString&) { return path; });
        // Declared after the printable and so destroyed before it, which keeps the raw pointer
        // given to setObject valid for as long as the viewer exists.
        MPrintableWidgetGroup viewer;
        viewer.printableWidget()->setObject(printable.get());
        viewer.findChild<QToolButton*>(QStringLiteral("saveSVG"))->click();

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray optimised = file.readAll();
        const QByteArray generated = generatedPrintableSvg(printable.get());
        const QSvgRenderer reader(optimised);
        QVERIFY(reader.isValid());
        const QRect view = reader.viewBox();
        // An empty view would make empty pictures with no differing pixels, and the comparison at
        // the end would pass without having compared anything.
        QVERIFY(!view.isEmpty());
        const QImage before = printTestSvgPicture(generated, view);
        const QImage after = printTestSvgPicture(optimised, view);
        // Both pictures are written before they are compared, so they are there to look at when
        // the comparison fails.
        const QString base = veltoTestOutputDir() + QStringLiteral("/print-test-svg-%1").arg(sample);
        QVERIFY(before.save(base + QStringLiteral("-generated.png")));
        QVERIFY(after.save(base + QStringLiteral("-optimised.png")));

        // Anti-aliased edges may shift a shade where coordinates are rounded.
        const int differing = printTestSvgDifferingPixels(before, after, 24);
        // One pixel in 500 may differ: a picture of 600 by 400 has 240000 pixels and allows 480.
        QVERIFY2(differing <= before.width() * before.height() / 500,
                 qPrintable(QStringLiteral("%1 pixels differ; pictures in %2-*.png").arg(differing).arg(base)));
    }
};

VELTO_TEST_CLASS(TstPrintTestSvg)
#include "tst_printtestsvg.moc"
