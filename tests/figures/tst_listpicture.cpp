// Wrapped math lists and figure labels drawn onto an image for a person to look at, with a check
// that ink lands inside each measured box.

#include "mathclasses.h"
#include "mexpression.h"
#include "mlabel.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "mshape.h"
#include "msimplecircle.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

namespace {

constexpr int listTwipsPerPixel = 15;

bool listHasInk(const QImage& image, const QRect& area)
{
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 200)
                return true;
        }
    }
    return false;
}

// A box in twips (baseline at y, y upward) as pixels, y downward, with a pixel of slack.
QRect pixelBox(int x, int y, const MLayoutBox& box)
{
    return QRect(x / listTwipsPerPixel - 1, (-y - box.ascent()) / listTwipsPerPixel - 1, box.width() / listTwipsPerPixel + 3,
                 box.height() / listTwipsPerPixel + 3);
}

} // namespace

class TstListPicture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    void wrappedListsAndLabels()
    {
        QImage image = imageAt96Dpi(8000 / listTwipsPerPixel, 4000 / listTwipsPerPixel, Qt::white);
        QList<QRect> boxes;
        {
            MPaintContext ctx(&image);
            ctx.setupTwipMapping(0, 1.0);

            // Marked text wrapped to two and a half inches, an answer in red, a line feed.
            const char* const texts[] = {
                "Solve [x + 1 = 2] for x, then check the answer by substituting it back.",
                "A single overlongwordthatcannotbreak stands alone.\nA new line follows [2x^2 - 3x].",
            };
            int y = -300;
            for (const char* text : texts) {
                MMathList list;
                list.setText(CString(text), 3600, nullptr);
                int origin[2] = {300, y};
                const MLayoutBox box = list.paint(&ctx, origin, 0);
                QVERIFY2(list.lineCount() >= 2, text);
                boxes.append(pixelBox(300, y, box));
                y -= box.height() + 400;
            }
            MMathObject answer("The answer is shown in red and stays red when it is wrapped.");
            answer.setColor(255);
            MMathList red(answer);
            red.wordWrap(3600, nullptr);
            int origin[2] = {300, y};
            const MLayoutBox redBox = red.paint(&ctx, origin, 0);
            boxes.append(pixelBox(300, y, redBox));

            // Labels around a circle: text, an expression and a long word, each at its anchor.
            MShape figure(CString("Labels"));
            figure.addChild(new MSimpleCircle(6000, -2500, 600));
            figure.addChild(new MLabel("Centre P", MPoint(6000, -2500), MLabel::AlignCentred));
            figure.addChild(new MLabel(MMathObject(MExpression("3sqrt(2)+1")), MPoint(6000, -1700),
                                       MLabel::AlignCentred));
            figure.addChild(new MLabel("circumference", MPoint(6000, -3300), MLabel::AlignCentred));
            figure.draw(&ctx, MIntPoint(0, 0), 0);
            for (MGeometryElement* element : figure.children()) {
                const MIntRect r = element->boundingRect(MIntPoint(0, 0));
                boxes.append(QRect(r.left / listTwipsPerPixel - 1, -r.top / listTwipsPerPixel - 1,
                                   (r.right - r.left) / listTwipsPerPixel + 3, (r.top - r.bottom) / listTwipsPerPixel + 3));
            }
        }
        for (int i = 0; i < boxes.size(); ++i)
            QVERIFY2(listHasInk(image, boxes.at(i)), qPrintable(QString::number(i)));

        const QString file = veltoTestOutputDir() + QStringLiteral("/lists-and-labels.png");
        QVERIFY(image.save(file));
        qInfo("picture written to %s", qPrintable(file));
    }
};

VELTO_TEST_CLASS(TstListPicture)
#include "tst_listpicture.moc"
