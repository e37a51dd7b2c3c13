/*
 * Tests how a text label turns an anchor point, an alignment code or direction, and a content box
 * into a place on the page. Helpers build content with a known box, so expected positions can be
 * worked out by hand; the tests then move, draw, compare or store the label and check the numbers.
 * An alignment code and a direction are two ways to state one thing: setting a direction picks a
 * code from the label's size, and setting a code drops the direction. Along mode, code 128, is the
 * exception: it keeps its code and moves the centre instead. The last tests fix the stored byte
 * layout and the handling of older and newer versions.
 */
#include "archivehelpers.h"
#include "carchive.h"
#include "mathclasses.h"
#include "mexception.h"
#include "mexpression.h"
#include "mfancytext.h"
#include "mlabel.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "mshape.h"
#include "msimplelinesegment.h"
#include "mverticallist.h"
#include "recordingsink.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Content whose box is exactly w wide and h high with descent d: a figure kept on its own
// coordinates, one segment from (0, −d) to (w − 1, h − d − 1).
MMathList boxContent(int w, int h, int d)
{
    MShape shape;
    shape.addChild(new MSimpleLineSegment(0, -d, w - 1, h - d - 1));
    // The part of the segment below y = 0 becomes the descent only because the figure keeps its
    // coordinates. If it were laid out afresh, y = 0 would no longer be the baseline and the
    // expected positions below would shift.
    shape.setLayoutMode(MShape::KeepOwnCoordinates);
    return MMathList(MMathObject(shape));
}

// A label whose size (extent + 1) is 200 × 100.
MLabel sizedLabel(const MPoint& anchor = MPoint(0, 0))
{
    // Size counts one more than the extent, so content of 199 × 99 gives 200 × 100. Code 68
    // centres the box on the anchor in both directions.
    return MLabel(boxContent(199, 99, 20), anchor, 68);
}

struct Extents
{
    int minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// Measures the layout box: the final 0 passed to extents asks for the box, whereas 1 asks for the
// painted ink.
Extents extentsOf(const MGeometryElement& e, MIntPoint origin = MIntPoint(0, 0))
{
    Extents x;
    // QVERIFY leaves the enclosing function with a plain return, which does not compile in a
    // function that returns a value, so it sits in a void lambda. On failure the test is marked
    // failed, but the caller still goes on with the struct it gets back.
    [&] { QVERIFY(e.extents(origin, x.minX, x.maxX, x.minY, x.maxY, 0)); }();
    return x;
}

} // namespace

class TstLabel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this once before the other slots. The archive round trip creates objects
    // through the class registry, so the classes must be registered by then.
    void initTestCase() { registerMathClasses(); }

    void textOrigin_data()
    {
        // dx and dy lead from the anchor to the start of the baseline. For code 68, dx = −200 / 2
        // = −100 and dy = −(80 − 50) = −30. Top codes drop the baseline by the ascent 80, and
        // bottom codes lift it by the descent 20.
        QTest::addColumn<int>("code");
        QTest::addColumn<double>("dx");
        QTest::addColumn<double>("dy");
        // Box 200 wide, 100 high, descent 20: ascent 80, integer half height 50.
        QTest::newRow("centre middle") << 68 << -100.0 << -30.0;
        QTest::newRow("top right") << (8 | 2) << -200.0 << -80.0;
        QTest::newRow("bottom left") << (0x20 | 1) << 0.0 << 20.0;
        QTest::newRow("baseline left") << 0 << 0.0 << 0.0;
        QTest::newRow("right middle") << 66 << -200.0 << -30.0;
        QTest::newRow("centre top") << 12 << -100.0 << -80.0;
        QTest::newRow("centre bottom") << 36 << -100.0 << 20.0;
    }
    void textOrigin()
    {
        QFETCH(int, code);
        QFETCH(double, dx);
        QFETCH(double, dy);
        // The label has no content; the box is passed to textOrigin, so the result rests on the
        // anchor, the code and that box alone. Code 68 gives (900, 470).
        const MLabel label(MPoint(1000, 500), code);
        const MPoint p = label.textOrigin(MLayoutBox(200, 100, 20));
        QCOMPARE(p.x, 1000 + dx);
        QCOMPARE(p.y, 500 + dy);
    }

    void textOriginAlongModeCentresOnAlongCentre()
    {
        MLabel label(MPoint(0, 0), 128);
        label.setDirection(MVector(0, 0));   // along centre = anchor for a label of no size
        // The odd height shows that the half is an integer: 101 / 2 counts as 50, where 50.5 would
        // give −29.5.
        const MPoint p = label.textOrigin(MLayoutBox(200, 101, 21));
        QCOMPARE(p.x, -100.0);
        QCOMPARE(p.y, -30.0);   // −(80 − 101 / 2)
    }

    void directionChoosesAlignment_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<int>("code");
        // The codes combine a horizontal and a vertical part. A label to the right of its anchor
        // has its left edge there, at middle height: 65 = 64 | 1. One below left has its top right
        // corner there: 10 = 8 | 2.
        QTest::newRow("right") << 0.0 << 65;
        QTest::newRow("left") << 180.0 << 66;
        QTest::newRow("below") << -90.0 << 12;
        QTest::newRow("above") << 90.0 << 36;
        // a = 45: e ≈ 2.86, f ≈ 78.69.
        QTest::newRow("below left") << 225.0 << 10;
        QTest::newRow("below right") << -45.0 << 9;
        QTest::newRow("above right") << 45.0 << 33;
        QTest::newRow("above left") << 135.0 << 34;
        // An angle of 2 degrees lies under e ≈ 2.86, so the label still counts as right, code 65,
        // and not as above right, code 33.
        QTest::newRow("just above the right") << 2.0 << 65;
    }
    void directionChoosesAlignment()
    {
        QFETCH(double, degrees);
        QFETCH(int, code);
        MLabel label = sizedLabel();
        // The choice of code depends on the size, and a label of no size keeps its old code, so
        // the size is checked before the direction is set.
        QCOMPARE(label.size(), MIntSize(200, 100));
        label.setDirection(MVector(degrees));
        QCOMPARE(label.alignment(), code);

        // The direction constructor lands on the same code.
        const MLabel made(*boxContent(199, 99, 20).at(0), MPoint(0, 0), MVector(degrees));
        QCOMPARE(made.alignment(), code);
        QVERIFY(made.hasDirection());
    }

    void setAlignmentDropsDirection()
    {
        MLabel label = sizedLabel();
        label.setDirection(MVector(1, 0));
        label.setAlignment(12);
        QVERIFY(!label.hasDirection());
        // With the direction (1, 0) still in place, this turn would choose code 36. Since
        // setAlignment dropped it, the turn leaves code 12 alone.
        label.rotate(MPoint(0, 0), 90);
        QCOMPARE(label.alignment(), 12);
    }

    void alongModeMovesCentreByHalfDiagonal_data()
    {
        QTest::addColumn<double>("degrees");
        QTest::addColumn<double>("cx");
        QTest::addColumn<double>("cy");
        // Along an axis the shift is half the box side on that axis: 200 / 2 = 100 sideways and
        // 100 / 2 = 50 up or down.
        QTest::newRow("0") << 0.0 << 100.0 << 0.0;
        QTest::newRow("90") << 90.0 << 0.0 << 50.0;
        QTest::newRow("180") << 180.0 << -100.0 << 0.0;
        QTest::newRow("270") << 270.0 << 0.0 << -50.0;
    }
    void alongModeMovesCentreByHalfDiagonal()
    {
        QFETCH(double, degrees);
        QFETCH(double, cx);
        QFETCH(double, cy);
        MLabel label = sizedLabel(MPoint(1000, 2000));
        // The mode must be set before the direction. In the other order setAlignment would drop
        // the direction again, and until then setDirection would have chosen a side code.
        label.setAlignment(128);
        label.setDirection(MVector(degrees));
        QCOMPARE(label.alignment(), 128);
        // The sine and cosine of a right angle are not exact in floating point, so the centre is
        // compared within a small tolerance.
        QVERIFY(std::abs(label.alongCentre().x - (1000 + cx)) < 1e-9);
        QVERIFY(std::abs(label.alongCentre().y - (2000 + cy)) < 1e-9);
    }

    void emptyLabel()
    {
        MLabel label(MPoint(40, 50), 33);
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        QCOMPARE(label.draw(&ctx, MIntPoint(0, 0), 0), MIntSize(0, 0));
        QVERIFY(sink.lines.isEmpty());
        int a = 0, b = 0, c = 0, d = 0;
        // With nothing to measure, extents reports false instead of returning a box of size zero
        // at the anchor.
        QVERIFY(!label.extents(MIntPoint(0, 0), a, b, c, d, 0));
        // Without a size there is nothing to choose a side by, so the code given to the
        // constructor, 33, stays.
        label.setDirection(MVector(-1, 0));
        QCOMPARE(label.alignment(), 33);
        // Along mode: a label of no size stays centred on its anchor.
        label.setAlignment(128);
        label.setDirection(MVector(1, 1));
        QCOMPARE(label.alongCentre(), MPoint(40, 50));
        QCOMPARE(label.accessibleText(1), CString());
    }

    void extentsAndDrawing()
    {
        // Box 200 × 100, descent 20, centred on (1000, 500): baseline from (900, 470).
        MLabel label(boxContent(200, 100, 20), MPoint(1000, 500), 68);
        // The origin is added to each coordinate: minX = 900 + 10 = 910 and minY = 470 − 20 − 5 =
        // 445. The maxima follow from the box, 910 + 200 and 445 + 100.
        const Extents e = extentsOf(label, MIntPoint(10, -5));
        QCOMPARE(e.minX, 910);
        QCOMPARE(e.maxX, 1110);
        QCOMPARE(e.minY, 445);
        QCOMPARE(e.maxY, 545);

        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        // A last argument of 1 measures without painting, so the size comes back while the sink
        // stays empty. With 0 the same size is returned and the segment is drawn.
        QCOMPARE(label.draw(&ctx, MIntPoint(10, -5), 1), MIntSize(200, 100));
        QVERIFY(sink.lines.isEmpty());
        QCOMPARE(label.draw(&ctx, MIntPoint(10, -5), 0), MIntSize(200, 100));
        QCOMPARE(sink.lines.size(), 1);
        // The content's own segment, from (0, −20) to (199, 79), placed at the baseline start.
        QCOMPARE(sink.lines[0].points[0], QPointF(910, 445));
        QCOMPARE(sink.lines[0].points[1], QPointF(1109, 544));
    }

    void inkExtentsFollowThePaintedLetters()
    {
        // The letter's ink stands on the baseline and stays below the top of its line box.
        const MLabel label("A", MPoint(0, 0), 0);
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        QVERIFY(label.extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 0));
        // The second call overwrites maxY, so the top of the line box is saved first.
        const int boxTop = maxY;
        QVERIFY(label.extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 1));
        QVERIFY(maxY < boxTop);
        QVERIFY(maxY > boxTop / 2);
        QVERIFY2(std::abs(minY) <= 3, qPrintable(QString::number(minY)));
        QCOMPARE(minX, 0);
    }

    void inkExtentsFollowChangedContent()
    {
        // Ink boxes are kept between measurements: a label whose content is edited in place, or
        // a copy with other text, must be measured anew.
        MLabel label("1", MPoint(0, 0), 0);
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        QVERIFY(label.extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 1));
        const int narrow = maxX - minX, shortTop = maxY;
        // The content is replaced through the reference that content() returns, with no setter to
        // tell the label about it. An ink box kept from the first measurement would still have the
        // width of a single digit.
        label.content() = MLabel("1000", MPoint(0, 0), 0).content();
        QVERIFY(label.extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 1));
        QVERIFY2(maxX - minX > 3 * narrow, qPrintable(QStringLiteral("%1 vs %2").arg(maxX - minX).arg(narrow)));
        const MLabel letters("ag", MPoint(0, 0), 0);
        QVERIFY(letters.extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 1));
        QVERIFY2(minY < -10, qPrintable(QString::number(minY)));   // the descender of "g"
        // The small letters "ag" do not reach as high as the digit "1", so a top left over from
        // the earlier text would show up here.
        QVERIFY(maxY < shortTop);
    }

    // The ink box is painted once per content: a moved copy measures the same letters at its new
    // place, and text added through content() is measured afresh.
    void inkExtentsFollowContentChanges()
    {
        MLabel label("A", MPoint(0, 0), 0);
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        QVERIFY(label.extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 1));
        const int narrow = maxX - minX;
        MLabel moved(label);
        // Moving the anchor must shift the ink box by exactly (100, 50). Kept ink therefore has to
        // be independent of the anchor.
        moved.setAnchor(MPoint(100, 50));
        int movedMinX = 0, movedMaxX = 0, movedMinY = 0, movedMaxY = 0;
        QVERIFY(moved.extents(MIntPoint(0, 0), movedMinX, movedMaxX, movedMinY, movedMaxY, 1));
        QCOMPARE(movedMinX - minX, 100);
        QCOMPARE(movedMaxX - maxX, 100);
        QCOMPARE(movedMinY - minY, 50);
        QCOMPARE(movedMaxY - maxY, 50);
        label.content().append(MMathObject(MFancyText(CString("WWW"), 0, 8, CString("Arial"), 0)));
        QVERIFY(label.extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 1));
        QVERIFY2(maxX - minX > 2 * narrow, qPrintable(QStringLiteral("%1 then %2").arg(narrow).arg(maxX - minX)));
    }

    void turnedLabelMeasuresTurnedBox()
    {
        MLabel label(boxContent(200, 100, 20), MPoint(0, 0), 68);
        label.setRotation(90);
        const Extents e = extentsOf(label);
        // A quarter turn swaps the sides, so 200 × 100 becomes 100 × 200. One unit of slack allows
        // for rounding the turned corners.
        QVERIFY(std::abs((e.maxX - e.minX) - 100) <= 1);
        QVERIFY(std::abs((e.maxY - e.minY) - 200) <= 1);
        MPaintContext ctx;
        const MIntSize s = label.draw(&ctx, MIntPoint(0, 0), 1);
        QCOMPARE(s, MIntSize(e.maxX - e.minX, e.maxY - e.minY));

        // Drawn about the anchor: the context is turned and put back afterwards.
        RecordingSink sink;
        ctx.setSink(&sink);
        const QTransform before = ctx.transform();
        label.draw(&ctx, MIntPoint(0, 0), 0);
        QCOMPARE(sink.lines.size(), 1);
        // If the turn stayed in the context, whatever is drawn next would be turned as well.
        QCOMPARE(ctx.transform(), before);
    }

    void scaleKeepsGapToAttachPoint()
    {
        MLabel label = sizedLabel(MPoint(110, 0));
        // The label does not grow with the figure, so its gap to the attach point must stay the
        // same. The point goes from 100 to 200, the gap of 10 is added again, and the anchor lands
        // on 210 instead of 220.
        label.setAttachPoint(MPoint(100, 0));
        label.scale(2);
        QCOMPARE(label.attachPoint(), MPoint(200, 0));
        QCOMPARE(label.anchor(), MPoint(210, 0));

        MLabel loose = sizedLabel(MPoint(110, 0));
        loose.scale(2);
        QCOMPARE(loose.anchor(), MPoint(220, 0));
    }

    void reflectMirrorsAttachPointAndDirection()
    {
        MLabel label = sizedLabel(MPoint(110, 10));
        label.setAttachPoint(MPoint(100, 10));
        label.setDirection(MVector(1, 0));
        QCOMPARE(label.alignment(), 65);
        label.reflect(MSimpleLineSegment(0, 0, 0, 100));   // the y axis
        QCOMPARE(label.anchor(), MPoint(-110, 10));
        QCOMPARE(label.attachPoint(), MPoint(-100, 10));
        QVERIFY(std::abs(label.direction().x + 1) < 1e-9 && std::abs(label.direction().y) < 1e-9);
        QCOMPARE(label.alignment(), 66);
        // The gap is now (−10, 0), mirrored with the label. Scaling takes the attach point to
        // (−300, 30), and adding the unscaled gap gives (−310, 30).
        label.scale(3);
        QCOMPARE(label.attachPoint(), MPoint(-300, 30));
        QCOMPARE(label.anchor(), MPoint(-310, 30));
    }

    void rotateTurnsDirection()
    {
        MLabel label = sizedLabel(MPoint(100, 0));
        label.setDirection(MVector(1, 0));
        // The anchor goes from (100, 0) to (0, 100) and the direction from (1, 0) to (0, 1). The
        // label now lies above its anchor, so code 65 becomes 36.
        label.rotate(MPoint(0, 0), 90);
        QVERIFY(std::abs(label.anchor().x) < 1e-9);
        QVERIFY(std::abs(label.anchor().y - 100) < 1e-9);
        QCOMPARE(label.alignment(), 36);

        // A projection moves the direction with its anchor.
        label.mapToBasis(MVector(0, 1), MVector(1, 0));   // swaps x and y
        QCOMPARE(label.alignment(), 65);
        QVERIFY(std::abs(label.anchor().x - 100) < 1e-9);
    }

    void equalityIgnoresAlignment()
    {
        const MLabel a(boxContent(50, 40, 10), MPoint(5, 6), 68);
        const MLabel b(boxContent(50, 40, 10), MPoint(5, 6), 12);
        const MLabel elsewhere(boxContent(50, 40, 10), MPoint(5, 7), 68);
        const MLabel text("A", MPoint(5, 6), 68);
        // Codes 68 and 12 place the box differently, yet the labels count as equal; the anchor and
        // the content decide. Tests that care about the code must compare it separately.
        QVERIFY(a.equals(b));
        QVERIFY(!a.equals(elsewhere));
        QVERIFY(!a.equals(text));

        // Shapes compare and copy their labels.
        MShape first;
        first.addChild(new MLabel(a));
        MShape second;
        second.addChild(new MLabel(b));
        QVERIFY(first.isEqual(&second));
        const MShape copy(first);
        QCOMPARE(copy.childCount(), 1);
        // The copied child must still be a label, not just some element of the base type.
        QVERIFY(dynamic_cast<MLabel*>(copy.childAt(0)));
        QVERIFY(copy.isEqual(&first));
    }

    void plainTextLabelHoldsArialRichText()
    {
        const MLabel label(CString("AB"), MPoint(0, 0), 68, CString(" Vertex "));
        QCOMPARE(label.content().count(), 1);
        const MFancyText* text = label.content().at(0)->fancyText();
        QVERIFY(text);
        QCOMPARE(text->text(), CString("AB"));
        QCOMPARE(text->family(), CString("Arial"));
        QCOMPARE(text->size(), 8);
        QCOMPARE(text->style(), 0);
        QCOMPARE(label.name(), CString("Vertex"));
    }

    void textColourGoesToEveryItem()
    {
        MMathList content;
        content.append(MMathObject(MFancyText(CString("A"), 0, 8, CString("Arial"), 0)));
        content.append(MMathObject(MExpression(12)));
        MVerticalList lines;
        lines.appendLine(MMathObject(MExpression(3)));
        content.append(MMathObject(lines));
        MLabel label(content, MPoint(0, 0), 68);
        // The three items keep their colour in different places: rich text in its own object, an
        // expression on the math object, and a vertical list in the items of its lines, which have
        // to be reached one level down.
        label.setTextColor(0x0000F0);
        QCOMPARE(label.content().at(0)->fancyText()->colour(), 0x0000F0);
        QCOMPARE(label.content().at(1)->color(), 0x0000F0);
        QCOMPARE(label.content().at(2)->verticalList()->lineAt(0, 0)->at(0)->color(), 0x0000F0);
    }

    void positionKey()
    {
        // Anchor snapped to (1, 3); an empty content hashes to 0.
        const MLabel label(MPoint(1.4, 2.6), 68);
        QCOMPARE(label.positionKey(), 321013);
        MLabel withContent(MMathObject(MExpression(7)), MPoint(1.4, 2.6), 68);
        // The content hash is combined by exclusive or, so an empty content with hash 0 leaves the
        // position part, 321013, unchanged.
        QCOMPARE(withContent.positionKey(), 321013 ^ withContent.content().hash());
    }

    void accessibleText()
    {
        MLabel label(boxContent(10, 10, 0), MPoint(0, 0), 68);
        // A figure item has no notation: its plain text.
        QCOMPARE(label.accessibleText(1), CString("(Shape)"));
        label.setDescription(CString("side AB"));
        // A description takes precedence over the text derived from the content.
        QCOMPARE(label.accessibleText(1), CString("side AB"));
        label.style().setColor(0x0000C8, 100);
        // After the style change the call with 0 answers an empty text, while the call with 1
        // still gives the description.
        QCOMPARE(label.accessibleText(0), CString());
        QCOMPARE(label.accessibleText(1), CString("side AB"));
    }

    void childPrintablesExposeContent()
    {
        MLabel label(MMathObject(MExpression(12345)), MPoint(0, 0), 68);
        QCOMPARE(label.childPrintables().size(), 1);
        QCOMPARE(label.maxDigitCount(), 5);
    }

    void archiveBytes()
    {
        // Empty label at (0, 0): every point, the empty list and the attach flag.
        MLabel label(MPoint(0, 0), 68);
        // Numbers are stored with the low byte first, so 68 appears as 44000000. A point takes 20
        // bytes: a version of 4 and two doubles of 8. The attach point is written even when its
        // flag is 0, so the layout has a fixed tail.
        QCOMPARE(serializedBytes(label),
                 hexBytes("01000000 00"                                  // element part, no name
                          "02000000 00000000 0a000000 00200000 ff000000" // style
                          "02000000"                                     // label version
                          "44000000"                                     // alignment 68
                          "01000000 0000000000000000 0000000000000000"   // along centre
                          "01000000 0000000000000000 0000000000000000"   // anchor
                          "01000000 0000"                                // empty list
                          "01000000 0000000000000000 0000000000000000"   // direction
                          "00000000"                                     // no attach point
                          "01000000 0000000000000000 0000000000000000")); // attach point
    }

    void archiveRoundTrip()
    {
        MLabel label(MMathObject(MExpression(42)), MPoint(12.5, -3), 33, CString("Tick 1"));
        label.setDirection(MVector(0, 1));
        label.setAttachPoint(MPoint(7, 8));
        label.setRotation(90);
        const QByteArray bytes = serializedBytes(label);
        MLabel loaded;
        serializeFrom(loaded, bytes);
        QVERIFY(loaded.equals(label));
        // Since equals ignores the alignment, the code and the other placement fields are compared
        // one by one.
        QCOMPARE(loaded.alignment(), label.alignment());
        QCOMPARE(loaded.rotation(), 90);
        QCOMPARE(loaded.attachPoint(), MPoint(7, 8));
        QCOMPARE(loaded.hasAttachPoint(), 1);
        QCOMPARE(loaded.direction().y, 1.0);
        QCOMPARE(loaded.name(), CString("Tick 1"));

        // Through the class registry, inside a shape.
        MShape shape;
        shape.addChild(new MLabel(label));
        QByteArray stored = objectBytes(&shape);
        CArchive ar(&stored, CArchive::Load);
        std::unique_ptr<CObject> object(ar.readObject(nullptr));
        auto* back = dynamic_cast<MShape*>(object.get());
        QVERIFY(back);
        QVERIFY(back->isEqual(&shape));
    }

    void archiveVersions()
    {
        // The element part starts with 5 bytes, version and empty name, followed by 20 bytes of
        // style, so the label version begins at offset 25. A name would move it.
        const int versionAt = 4 + 1 + 20;   // after the element part
        MLabel label(MPoint(3, 4), 68);
        label.setRotation(45);
        QByteArray bytes = serializedBytes(label);
        // A turned label is written as version 3, while one without rotation stays at version 2,
        // as the byte test above shows.
        QCOMPARE(bytes[versionAt], char(3));

        // Version 1: no attach point and no rotation are read.
        MLabel plain(MPoint(3, 4), 68);
        QByteArray old = serializedBytes(plain);
        old[versionAt] = 1;
        // Cuts the attach flag, 4 bytes, and the attach point, 20 bytes, from the end, which
        // leaves what a version 1 label holds.
        old.chop(4 + 20);
        MLabel loaded;
        // Values are set beforehand to show what loading does to them: the flag and the rotation
        // are reset to 0, whereas the old attach point stays but no longer counts.
        loaded.setAttachPoint(MPoint(9, 9));
        loaded.setRotation(30);
        serializeFrom(loaded, old);
        QCOMPARE(loaded.hasAttachPoint(), 0);
        QCOMPARE(loaded.attachPoint(), MPoint(9, 9));
        QCOMPARE(loaded.rotation(), 0);
        QCOMPARE(loaded.anchor(), MPoint(3, 4));

        // Version 4 is one above the highest version written here, so loading must throw instead
        // of reading fields it does not know.
        bytes[versionAt] = 4;
        bool refused = false;
        try {
            MLabel future;
            serializeFrom(future, bytes);
        } catch (const MLoadingFutureVersionException&) {
            refused = true;
        }
        QVERIFY(refused);
    }
};

// The moc output is included after the class because a Q_OBJECT class defined in a source file has
// no header for moc to work from.
VELTO_TEST_CLASS(TstLabel)
#include "tst_label.moc"
