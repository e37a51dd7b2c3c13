// Program printables written as optimised SVG: the optimised and the generated document draw the
// same picture (both written as PNGs for a person to compare), and a control character in the text
// loses only itself.

#include "mathclasses.h"
#include "printablerender.h"
#include "svgprintables.h"
#include "testregistry.h"

#include <QDomDocument>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>

namespace {

// Draws a document on a white image with one pixel per unit of the view. Passing the same view for
// two documents makes their pixels line up, whatever view box each one declares.
QImage svgPicture(const QByteArray& svg, const QRect& view)
{
    QImage image(view.size(), QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so it is filled before anything is drawn.
    image.fill(Qt::white);
    QSvgRenderer renderer(svg);
    renderer.setViewBox(QRectF(view));
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(view.size())));
    painter.end();
    return image;
}

// Pixels whose channels differ by more than tolerance.
int pixelsDifferingBeyond(const QImage& a, const QImage& b, int tolerance)
{
    // The loops follow the size of a, so b must be at least as large; the caller here renders both
    // with one view.
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            // The largest single channel difference decides: greens of 10 and 19 with the rest
            // equal give 9, which counts at a tolerance of 8.
            const int difference = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                             std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            if (difference > tolerance)
                ++count;
        }
    }
    return count;
}

int darkPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                ++count;
        }
    }
    return count;
}

} // namespace

class TstSvgPrintables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the first test, so the classes are registered before a
    // printable is built.
    void initTestCase() { registerMathClasses(); }

    void optimisedDrawsTheSame_data()
    {
        QTest::addColumn<int>("fixture");
        for (int fixture : {SvgFixtureSymbolText, SvgFixtureExpression, SvgFixtureTriangle})
            QTest::newRow(svgFixtureNames[fixture]) << fixture;
    }
    void optimisedDrawsTheSame()
    {
        QFETCH(int, fixture);
        const std::unique_ptr<MMathList> printable = svgFixturePrintable(fixture);
        const QByteArray optimised = printableToSvg(printable.get());
        const QByteArray generated = generatedPrintableSvg(printable.get());
        QVERIFY(!optimised.isEmpty());
        QVERIFY2(optimised.size() < generated.size(),
                 qPrintable(QStringLiteral("%1 of %2 bytes").arg(optimised.size()).arg(generated.size())));

        const QSvgRenderer reader(optimised);
        QVERIFY(reader.isValid());
        // The view comes from the optimised document and is used for both pictures.
        const QRect view = reader.viewBox();
        QVERIFY(!view.isEmpty());
        const QImage before = svgPicture(generated, view);
        const QImage after = svgPicture(optimised, view);
        const QString base = veltoTestOutputDir() + QStringLiteral("/svg-printable-%1").arg(fixture);
        QVERIFY(before.save(base + QStringLiteral("-generated.png")));
        QVERIFY(after.save(base + QStringLiteral("-optimised.png")));
        // Written before the pixels are compared, so the files exist when that comparison fails.
        for (const auto& [document, suffix] : {std::pair(generated, "-generated.svg"), std::pair(optimised, "-optimised.svg")}) {
            QFile file(base + QLatin1String(suffix));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(document) == document.size());
        }

        // Two blank pictures would also be equal; this makes sure that something was drawn.
        QVERIFY(darkPixels(before) > 50);
        // Anti-aliased edges may shift a shade where coordinates are rounded.
        const int differing = pixelsDifferingBeyond(before, after, 8);
        QVERIFY2(differing == 0,
                 qPrintable(QStringLiteral("%1 pixels differ; pictures in %2-*.png").arg(differing).arg(base)));
    }

    // A character XML forbids is left out and the rest of the drawing survives.
    void controlCharacterLeavesTheRest()
    {
        MMathList list;
        // The literal is split after \x01 because a hex escape takes in all hex digits that
        // follow, and A, B and C are hex digits.
        list.setText(CString("Angle \x01" "ABC [x + 1]"), 7200, nullptr);
        // Shows that the character does reach the generated document, without which its absence
        // from the optimised one would prove nothing.
        QVERIFY(generatedPrintableSvg(&list).contains('\x01'));
        const QByteArray svg = printableToSvg(&list);
        QVERIFY(!svg.isEmpty());
        QVERIFY(!svg.contains('\x01'));
        QDomDocument reread;
        // Parsing the result again shows that it is well-formed XML after the character is gone.
        QVERIFY(reread.setContent(svg));
        QVERIFY(reread.documentElement().text().contains(QStringLiteral("Angle")));
        QVERIFY(darkPixels(svgPicture(svg, QSvgRenderer(svg).viewBox())) > 20);
    }
};

VELTO_TEST_CLASS(TstSvgPrintables)
#include "tst_svgprintables.moc"
