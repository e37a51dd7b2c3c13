// Ink measurement: the box of the pixels a printable actually paints.

#include "inkmeasure.h"
#include "mpaintcontext.h"
#include "mprintable.h"
#include "testregistry.h"

#include <QPaintDevice>
#include <QTest>

#include <algorithm>

namespace {

// Reports a fixed box and fills a black rectangle given around its origin (x right, y up).
class InkBlock : public MPrintable
{
public:
    InkBlock(const MLayoutBox& box, const MIntRect& ink, bool paints = true) : m_box(box), m_ink(ink), m_paints(paints) {}

    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override
    {
        // A measuring pass returns before the painter and the origin are touched, so it neither
        // draws nor moves the caller's position.
        if (measureOnly)
            return m_box;
        if (QPainter* painter = ctx->painter()) {
            QPaintDevice* device = painter->device();
            // Widening to qint64 before the multiplication keeps the product from overflowing an
            // int. The size is noted even for a block that paints nothing, and the maximum is kept
            // across repeated measurements.
            largestDevicePixels = std::max(largestDevicePixels, qint64(device->width()) * device->height());
            if (m_paints) {
                const QRectF rect(QPointF(origin[0] + m_ink.left, origin[1] + m_ink.top),
                                  QPointF(origin[0] + m_ink.right, origin[1] + m_ink.bottom));
                // With y up, top is the larger value, so the rectangle starts with a negative
                // height: 400 to -200 gives -600. normalized() swaps the edges to make it
                // positive.
                painter->fillRect(rect.normalized(), Qt::black);
            }
        }
        // The origin advances by the reported width, not by the ink's right edge, so the two may
        // differ.
        origin[0] += m_box.width();
        return m_box;
    }

    // Stays 0 until paint() runs with a painter, which lets a test tell that an image was really
    // drawn.
    qint64 largestDevicePixels = 0;

private:
    MLayoutBox m_box;
    MIntRect m_ink;
    bool m_paints;
};

// Measures another printable's ink while it paints, as a figure measures its labels' ink.
class MeasuringBlock : public InkBlock
{
public:
    MeasuringBlock(const MLayoutBox& box, const MIntRect& ink, InkBlock& inner) : InkBlock(box, ink), m_inner(inner) {}

    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override
    {
        // The inner measurement runs only in a painting pass and ends before this block fills its
        // own rectangle, so it falls in the middle of the outer one.
        if (!measureOnly)
            innerMargins = measureInkMargins(m_inner, 1.0);
        return InkBlock::paint(ctx, origin, measureOnly);
    }

    MIntRect innerMargins;

private:
    // Held by reference: the inner block must outlive this one.
    InkBlock& m_inner;
};

} // namespace

// QTest::addColumn and QFETCH need both types known to Qt's meta-type system. The macro must stand
// outside any namespace and before the first use.
Q_DECLARE_METATYPE(MLayoutBox)
Q_DECLARE_METATYPE(MIntRect)

class TstInkMeasure : public QObject
{
    Q_OBJECT

private slots:
    void inkAroundBox_data();
    void inkAroundBox();
    void largePrintableIsMeasuredSmall();
    void measuringWhileMeasured();
};

void TstInkMeasure::inkAroundBox_data()
{
    QTest::addColumn<MLayoutBox>("box");
    QTest::addColumn<MIntRect>("ink");
    QTest::addColumn<bool>("paints");
    QTest::addColumn<MLayoutBox>("inkBox");
    QTest::addColumn<MIntRect>("margins");

    // The arguments are width, total height and descent, so the ascent is 600 - 200 = 400 and ink
    // that just fills the box has the edges 0, 400, 1000, -200.
    const MLayoutBox box(1000, 600, 200);
    QTest::newRow("ink fills the box") << box << MIntRect(0, 400, 1000, -200) << true << box
                                       << MIntRect(0, 400, 1000, -200);
    QTest::newRow("ink 10 below the box") << box << MIntRect(0, 400, 1000, -210) << true
                                          << MLayoutBox(1000, 610, 210) << MIntRect(0, 400, 1000, -210);
    // The width runs from the origin to the right ink edge, so ink starting at -30 leaves the box
    // as it was and shows only in the left margin.
    QTest::newRow("ink left of the origin") << box << MIntRect(-30, 400, 1000, -200) << true << box
                                            << MIntRect(-30, 400, 1000, -200);
    QTest::newRow("ink past the right edge and above") << box << MIntRect(0, 425, 1040, -200) << true
                                                       << MLayoutBox(1040, 625, 200) << MIntRect(0, 425, 1040, -200);
    QTest::newRow("ink inside the box") << box << MIntRect(100, 300, 900, -100) << true << MLayoutBox(900, 400, 100)
                                        << MIntRect(100, 300, 900, -100);
    // Ink ending 20 above the baseline has a descent of -20. The height is 380 - 20 = 360, while
    // the width of 990 still counts from the origin.
    QTest::newRow("ink above the baseline only") << box << MIntRect(10, 380, 990, 20) << true
                                                 << MLayoutBox(990, 360, -20) << MIntRect(10, 380, 990, 20);
    // Without a painted pixel, both results fall back on the reported box.
    QTest::newRow("no ink") << box << MIntRect() << false << box << MIntRect(0, 400, 1000, -200);
}

void TstInkMeasure::inkAroundBox()
{
    QFETCH(MLayoutBox, box);
    QFETCH(MIntRect, ink);
    QFETCH(bool, paints);
    QFETCH(MLayoutBox, inkBox);
    QFETCH(MIntRect, margins);

    InkBlock block(box, ink, paints);
    QCOMPARE(measureInk(block), inkBox);
    QCOMPARE(measureInkMargins(block, 1.0), margins);
    // The scale sets up the mapping but one logical unit stays one pixel.
    QCOMPARE(measureInkMargins(block, 2.5), margins);
}

void TstInkMeasure::largePrintableIsMeasuredSmall()
{
    // Drawn at one pixel per twip this would need an image of 20100 x 30100 pixels.
    const MLayoutBox box(20000, 30000, 10000);
    InkBlock block(box, MIntRect(0, 20000, 20000, -10050));

    const MLayoutBox found = measureInk(block);
    QVERIFY(block.largestDevicePixels > 0);
    QVERIFY(block.largestDevicePixels <= maxInkImagePixels);
    // Must stay below 50: the ink goes 50 deeper than the box, so a result that merely repeated
    // the box would be off by |10000 - 10050| = 50 and still fail.
    const int tolerance = 40;
    QVERIFY2(std::abs(found.width() - 20000) <= tolerance, qPrintable(found.debugText().toQString()));
    QVERIFY2(std::abs(found.height() - 30050) <= tolerance, qPrintable(found.debugText().toQString()));
    QVERIFY2(std::abs(found.descent() - 10050) <= tolerance, qPrintable(found.debugText().toQString()));

    const MIntRect margins = measureInkMargins(block, 1.0);
    QVERIFY(std::abs(margins.left) <= tolerance);
    QVERIFY(std::abs(margins.top - 20000) <= tolerance);
    QVERIFY(std::abs(margins.right - 20000) <= tolerance);
    QVERIFY(std::abs(margins.bottom + 10050) <= tolerance);
}

void TstInkMeasure::measuringWhileMeasured()
{
    // The inner measurement paints its own image while the outer one is being painted: neither
    // may see the other's ink, whatever buffers the thread lends.
    InkBlock inner(MLayoutBox(600, 300, 100), MIntRect(-40, 240, 620, -120));
    // The inner ink reaches further left and down, the outer ink further up and right, so a leak
    // in either direction shifts an edge; the outer left would become -40 instead of 100.
    MeasuringBlock outer(MLayoutBox(1000, 600, 200), MIntRect(100, 300, 900, -100), inner);
    for (int round = 0; round < 2; ++round) {
        QCOMPARE(measureInkMargins(outer, 1.0), MIntRect(100, 300, 900, -100));
        QCOMPARE(outer.innerMargins, MIntRect(-40, 240, 620, -120));
    }
}

VELTO_TEST_CLASS(TstInkMeasure)
#include "tst_inkmeasure.moc"
