// A sheet of typical expressions drawn onto an image for a person to look at, with a check that
// ink lands inside each expression's measured box.

#include "mathfonts.h"
#include "mexpression.h"
#include "mpaintcontext.h"
#include "mterm.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

namespace {

// Each entry takes one row of the picture, in this order, and its text doubles as the failure
// message, so a failing check names its expression.
const char* const sheet[] = {
    "1/2+3/4",
    "(x^2+3x+5)/(x+1)",
    "sqrt(12)+root(3,x^4)",
    "x^(2/3)*2^(x+1)",
    "abs(2x-1)+abs(abs(x))",
    "sin(x)^2+cos(30)",
    "log(2,8)+ln(x)",
    "lim(x,0,sin(x)/x)",
    "1/(1+sqrt(3))",
    "factorial(5)+comb(5,2)",
};

// Twips per pixel at scale 1 and 96 dpi.
constexpr int twipsPerPixel = 15;

// Looks for one pixel darker than mid grey, so faint antialiasing on white paper does not count as
// ink.
bool hasInk(const QImage& image, const QRect& area)
{
    // Clipping keeps pixel() within the image. An area wholly outside gives an empty rectangle, so
    // the loops do not run and the answer is false.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                return true;
        }
    }
    return false;
}

// Black text fails the test on red and white paper fails those on green and blue, so neither is
// taken for red.
bool hasRedInk(const QImage& image, const QRect& area)
{
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qRed(pixel) > 200 && qGreen(pixel) < 100 && qBlue(pixel) < 100)
                return true;
        }
    }
    return false;
}

} // namespace

class TstExpressionPicture : public QObject
{
    Q_OBJECT

private slots:
    void sheetOfExpressions();
    void incompleteLimit();
};

void TstExpressionPicture::sheetOfExpressions()
{
    const int rows = int(sizeof(sheet) / sizeof(sheet[0]));
    const int rowHeight = 900;   // twips
    // One row more than there are expressions: 11 * 900 / 15 = 660 pixels, which leaves space
    // below the last baseline at pixel 600.
    QImage image = imageAt96Dpi(700, (rows + 1) * rowHeight / twipsPerPixel, Qt::white);
    QList<QRect> boxes;
    {
        // The context lives in its own block so that it is gone before the image is read and
        // saved.
        MPaintContext ctx(&image);
        ctx.setupTwipMapping(0, 1.0);
        QFont font(*defaultMathFont());
        for (int i = 0; i < rows; ++i) {
            MExpression e(sheet[i]);
            // Logical y grows upward, so the rows run down through negative values: row 0 has its
            // baseline at -900 twips, which is pixel 60.
            const int baseline = -(i + 1) * rowHeight;
            int origin[2] = {300, baseline};
            MLayoutBox box;
            e.layout(&box, &ctx, origin, &font, false, false, false, false, false);
            QVERIFY2(box.width() > 0, sheet[i]);
            // The box in pixels, y growing downward.
            boxes.append(QRect(300 / twipsPerPixel, (-baseline - box.ascent()) / twipsPerPixel,
                               box.width() / twipsPerPixel + 1, box.height() / twipsPerPixel + 1));
        }
    }
    for (int i = 0; i < rows; ++i)
        QVERIFY2(hasInk(image, boxes.at(i)), sheet[i]);

    const QString path = veltoTestOutputDir() + QStringLiteral("/expressions.png");
    // QVERIFY leaves the function on failure, so the picture is written only once the ink checks
    // have passed.
    QVERIFY(image.save(path));
    qInfo("picture written to %s", qPrintable(path));
}

VELTO_TEST_CLASS(TstExpressionPicture)
#include "tst_expressionpicture.moc"

// A limit without its function shows red words where the limit would be.
void TstExpressionPicture::incompleteLimit()
{
    QImage image = imageAt96Dpi(300, 60, Qt::white);
    MExpression limit(KindLimit, new MExpression(MTerm('x', 1)), new MExpression(0));
    MLayoutBox box;
    {
        MPaintContext ctx(&image);
        ctx.setupTwipMapping(0, 1.0);
        QFont font(*defaultMathFont());
        // This is pixel (10, 40) of the 300 by 60 image.
        int origin[2] = {150, -600};
        limit.layout(&box, &ctx, origin, &font, false, false, false, false, false);
    }
    QVERIFY(box.width() > 0);
    const QRect area(150 / twipsPerPixel, (600 - box.ascent()) / twipsPerPixel, box.width() / twipsPerPixel + 1,
                     box.height() / twipsPerPixel + 1);
    QVERIFY(hasRedInk(image, area));
    // The strip left of the box, 10 pixels wide, must stay free of red: the words may not start
    // before the measured box.
    QVERIFY(!hasRedInk(image, QRect(0, 0, area.left(), image.height())));

    const QString path = veltoTestOutputDir() + QStringLiteral("/invalidlimit.png");
    QVERIFY(image.save(path));
}
