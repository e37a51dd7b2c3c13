// The math-list widget: alignment bits and padding (checked by where the ink lands), the size
// hint, and the opaque background.

#include "imagemargins.h"
#include "mmathlist.h"
#include "mmathlistwidget.h"
#include "mmathobject.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

namespace {

MMathList textList(const char* text)
{
    return MMathList(MMathObject(CString(text)));
}

// The top-left corner of the drawn pixels of the widget on its white background.
QPoint inkCorner(MMathListWidget& widget)
{
    // render() covers the transparent image with the widget's background, so the margins are then
    // counted against opaque white. The four results come back in the order top, bottom, left,
    // right.
    QImage image = imageAt96Dpi(widget.width(), widget.height(), Qt::transparent);
    widget.render(&image);
    int top = 0, bottom = 0, left = 0, right = 0;
    findImageContentMargins(image, top, bottom, left, right, int(qRgb(255, 255, 255)));
    return QPoint(left, top);
}

} // namespace

class TstMathListWidget : public QObject
{
    Q_OBJECT

private slots:
    void alignmentPlacesTheBox_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QString>("horizontal");   // where the box's left edge goes
        QTest::addColumn<QString>("vertical");     // where its top edge goes
        // The bits in these rows are 0x01 left, 0x02 right, 0x04 centre across, 0x08 top, 0x20
        // bottom and 0x40 centre down. They are not Qt::Alignment values, where 0x20 means top. A
        // direction without a bit stays at the edge with no padding: 0x05 is left plus centre, so
        // only the horizontal place changes.
        QTest::newRow("none ignores the padding") << 0 << "edge" << "edge";
        QTest::newRow("left top") << 0x09 << "padding" << "padding";
        QTest::newRow("right bottom") << 0x22 << "far" << "far";
        QTest::newRow("left and centre: centre wins") << 0x05 << "centre" << "edge";
        QTest::newRow("top and bottom: bottom wins") << 0x28 << "edge" << "far";
        QTest::newRow("centred both ways") << 0x44 << "centre" << "centre";
        QTest::newRow("bottom and centre: centre wins") << 0x60 << "edge" << "centre";
    }

    void alignmentPlacesTheBox()
    {
        QFETCH(int, alignment);
        QFETCH(QString, horizontal);
        QFETCH(QString, vertical);
        constexpr int width = 300;
        constexpr int height = 120;
        constexpr int padding = 6;

        MMathListWidget widget;
        widget.setList(textList("x + 1 = 4"));
        widget.setPadding(padding);
        widget.resize(width, height);
        // The size hint holds the padding on both sides; without it the bare box is left.
        const QSize box = widget.sizeHint() - QSize(2 * padding, 2 * padding);

        // Alignment 0 puts the box at the widget's corner, so this ink position is only the gap
        // between box and glyphs. Subtracting it below leaves the distance the box itself moved.
        widget.setAlignment(0);
        const QPoint atCorner = inkCorner(widget);
        widget.setAlignment(alignment);
        const QPoint shift = inkCorner(widget) - atCorner;

        // For a box 60 wide in 300 with padding 6, far gives 300 - 6 - 60 = 234 and centre gives
        // 240 / 2 = 120.
        const auto expected = [&](const QString& where, int room, int size) {
            if (where == QLatin1String("padding"))
                return padding;
            if (where == QLatin1String("far"))
                return room - padding - size;
            if (where == QLatin1String("centre"))
                return (room - size) / 2;
            return 0;
        };
        QVERIFY2(qAbs(shift.x() - expected(horizontal, width, box.width())) <= 1, qPrintable(QString::number(shift.x())));
        QVERIFY2(qAbs(shift.y() - expected(vertical, height, box.height())) <= 1, qPrintable(QString::number(shift.y())));
    }

    void sizeHintIsTheZoomedListPlusPadding()
    {
        MMathListWidget widget;
        // An empty list measures nothing, so this is the default padding of 4 on each side.
        QCOMPARE(widget.sizeHint(), QSize(8, 8));
        MMathList list = textList("x + 1 = 4");
        widget.setList(list);
        const MLayoutBox box = list.measure();
        // A twip is 1/1440 inch, so at 96 dpi one pixel is 15 twips.
        const QSize atActualSize(qRound(box.width() / 15.0), qRound(box.height() / 15.0));
        QCOMPARE(widget.sizeHint(), atActualSize + QSize(8, 8));
        widget.setZoom(200);
        widget.setPadding(0);
        const QSize doubled = widget.sizeHint();
        // The hint is rounded after zooming: 1506 twips give 100 pixels at actual size but 201 at
        // 200, one more than double.
        QVERIFY(qAbs(doubled.width() - 2 * atActualSize.width()) <= 1);
        QVERIFY(qAbs(doubled.height() - 2 * atActualSize.height()) <= 1);
    }

    void backgroundIsOpaqueWhateverItsAlpha()
    {
        MMathListWidget widget;
        widget.setList(textList("y"));
        widget.setBackgroundColor(qRgba(255, 0, 0, 0));
        widget.resize(60, 40);
        // The image starts transparent, so a fill that honoured the colour's zero alpha would
        // leave these pixels transparent instead of red.
        QImage image = imageAt96Dpi(60, 40, Qt::transparent);
        widget.render(&image);
        QCOMPARE(image.pixelColor(1, 1), QColor(255, 0, 0));
        QCOMPARE(image.pixelColor(58, 38), QColor(255, 0, 0));
    }
};

VELTO_TEST_CLASS(TstMathListWidget)
#include "tst_mathlistwidget.moc"
