// The solid variants: the triangular prism and its flattened net, the scaling and reflection of the
// variants, and the figure kinds that only stored documents make (character grid, rounded
// rectangle, three-dimensional graph).

#include "archivehelpers.h"
#include "figuretesthelpers.h"
#include "m3dgraph.h"
#include "mathclasses.h"
#include "mbezierfigure.h"
#include "mexception.h"
#include "mfixedcharactergrid.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mpaintcontext.h"
#include "mpolygonprismex.h"
#include "mpolygonpyramidex.h"
#include "mquadrilaterals.h"
#include "mroundedrect.h"
#include "msimplebezierfigure.h"
#include "msimplecircle.h"
#include "msimplelinesegment.h"
#include "mtriangle.h"
#include "mtriangularprismex.h"
#include "mtriangularpyramidex.h"
#include "randomfunctions.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// 700² + 1680² = 490000 + 2822400 = 3312400 = 1820², so the triangle has a right angle between
// sides 1 and 2. The three lengths also differ, which lets the tests tell from a length alone
// which side of the net they are looking at.
constexpr double netSides[3] = {700, 1680, 1820};
// The strip of rectangles lies between y = 0 and y = netHeight, so this is also the level on which
// the upper triangle's attached side is looked for.
constexpr double netHeight = 1400;

MLabel netLabel(const char* text)
{
    return MLabel(text, MPoint(), MLabel::AlignCentred);
}

// Makes the dev viewer's prism and its net with the labels that are given (the others empty).
struct NetFixture
{
    // The fixture owns all three objects. makeNet returns the net and hands over the outline
    // through a pointer argument, and both are wrapped here so that a check that returns early
    // still frees them.
    std::unique_ptr<MTriangularPrismEx> prism;
    std::unique_ptr<MShape> net;
    std::unique_ptr<MShape> outline;

    // A text missing from present becomes a default MLabel, which makeNet treats as no label. The
    // seed fixes the random turn of the prism and, in the modes that choose at random, the sides
    // by which the triangles attach.
    NetFixture(int attachMode, const QStringList& present, unsigned seed = 1)
    {
        // Seeding has to come before the prism is made, because its constructor already draws
        // random numbers. Seeding later would make the result depend on the tests that ran before.
        threadSrand(seed);
        prism = std::make_unique<MTriangularPrismEx>(700, 1680, 1820, 1400, CString("N"));
        auto label = [&](const char* text) { return present.contains(text) ? netLabel(text) : MLabel(); };
        MShape* bare = nullptr;
        net.reset(prism->makeNet(label("Side 1"), label("Side 2"), label("Side 3"), label("Height"), label("Base"),
                                 attachMode, &bare));
        outline.reset(bare);
    }

    // Children 0 to 2 are the rectangles of sides 1 to 3, child 3 is the triangle at y = 0 and
    // child 4 the one at y = netHeight. The result is null if the child is not a polygon.
    const MPolygon* part(int index) const { return dynamic_cast<const MPolygon*>(net->childAt(index)); }
};

// The order matters: descriptions() walks this list to build the expected sentence, so it must
// stay the order in which the net's description names its measurements.
const QStringList allNetLabels = {"Side 1", "Side 2", "Side 3", "Height", "Base"};

// The texts of the labels that are direct children of the side.
QStringList sideLabelTexts(const MLineSegment* side)
{
    QStringList texts;
    // The loop does not go down into grandchildren, so a label that hangs on something attached to
    // the side is not counted as the side's own.
    for (MGeometryElement* child : side->children()) {
        if (auto* label = dynamic_cast<MLabel*>(child))
            texts << label->content().toPlainText().toQString();
    }
    return texts;
}

// The side of the polygon lying on the line y = level, or 0.
int sideOnLevel(const MPolygon& polygon, double level)
{
    // Sides are numbered from 1, which leaves 0 free to mean that no side was found.
    for (int j = 1; j <= polygon.count(); ++j) {
        const MLineSegment* side = polygon.side(j);
        // Both ends must be on the level. Testing one end would also accept the two sides that
        // merely touch the line at a corner.
        if (std::fabs(side->startPoint().y - level) < 0.01 && std::fabs(side->endPoint().y - level) < 0.01)
            return j;
    }
    return 0;
}

// A loaded object of the class from the base's stored form followed by the variant's own part.
template <class T>
std::unique_ptr<T> loadedVariant(const QByteArray& baseBytes, const std::function<void(CArchive&)>& ownPart)
{
    // The variant's own part is written to a separate buffer, because its bytes must follow the
    // complete base part, just as the variant reads them.
    QByteArray own;
    {
        CArchive ar(&own, CArchive::Store);
        ownPart(ar);
        ar.detach();
    }
    // The object comes from the class's own factory, so the cast to T holds as long as
    // T::classRecord() is the record of T itself and not one inherited from a base.
    std::unique_ptr<T> object(static_cast<T*>(T::classRecord()->createObject()));
    // Base and own part are read in one pass. If ownPart writes fields in another order or size
    // than T reads, the values shift without any check here noticing.
    serializeFrom(*object, baseBytes + own);
    return object;
}

// The same three lengths as the net's triangle but with the longest first, so the right angle is
// opposite side 1. The MTriangle is turned into a plain MPolygon, the form the pyramid and prism
// constructors are given in these tests.
MPolygon netTriangle()
{
    return MPolygon(MTriangle(1820, 700, 1680, 1, CString("T")));
}

} // namespace

// The expected coordinates are worked out by hand from the 700, 1680, 1820 triangle and the height
// 1400. Changing any of these numbers means recalculating the spans, the altitude's foot and the
// outline's extents as well.
class TstSolidNets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot once before the others, so the classes are registered by the time
    // copiesAndFactories() looks them up by name.
    void initTestCase() { registerMathClasses(); }

    // The right angle at vertex 2, the bisector at vertex 1 turned up give or take a third of the
    // angle (a whole number of degrees from 34 to 78), seen from above at 45 to 75 degrees.
    void construction()
    {
        // Both start values lie outside the angles expected, so the first seed replaces them and
        // the final pair is the true range over the 60 prisms.
        int lowest = 360;
        int highest = -360;
        for (unsigned seed = 1; seed <= 60; ++seed) {
            threadSrand(seed);
            const MTriangularPrismEx prism(700, 1680, 1820, 1400, CString("N"));
            QCOMPARE(prism.runtimeClass(), MTriangularPrismEx::classRecord());
            QCOMPARE(prism.side1(), 700.0);
            QCOMPARE(prism.prismHeight(), 1400.0);
            QCOMPARE(prism.height(), 1400.0);
            QCOMPARE(childNames(prism), QStringList({"Base", "Top", "N Edge 1 Group", "N Edge 2 Group",
                                                     "N Edge 3 Group"}));
            QCOMPARE(prism.tiltY(), 0.0);
            QVERIFY(prism.tiltX() >= 45 && prism.tiltX() <= 75);
            const MPolygon& base = prism.storedBase();
            // The right angle follows from the side lengths. The angle at vertex 1 is atan(1680 /
            // 700) = 67.38 degrees, which gives the turn its range.
            QVERIFY(std::fabs(base.angleAt(2) - 90) < 1e-9);
            QVERIFY(std::fabs(base.angleAt(1) - 67.38) < 0.01);
            COMPARE_POINT(base.vertex(1), MPoint(0, 0));
            // The direction from vertex 1 to vertex 3 is half the angle, 33.69, away from the
            // bisector. With the bisector straight up it is 90 - 33.69 = 56.31 degrees, and a
            // third of the angle, 22.46, either way gives 33.85 to 78.77, hence the whole degrees
            // 34 to 78.
            const double turn = MVector(base.vertex(1), base.vertex(3)).angle();
            QVERIFY2(std::fabs(turn - std::round(turn)) < 1e-9, QByteArray::number(turn));
            lowest = std::min(lowest, int(std::round(turn)));
            highest = std::max(highest, int(std::round(turn)));
        }
        // The two bounds check the range, and the spread of more than 20 degrees shows that the
        // turn really varies with the seed. A constant turn would pass the bounds but give a
        // spread of 0.
        QVERIFY2(lowest >= 34 && highest <= 78 && highest - lowest > 20,
                 QByteArray::number(lowest) + " " + QByteArray::number(highest));
    }

    // attachMode 0: both triangles by the longest side; the net lies along the negative x axis.
    void netByLongestSide()
    {
        const NetFixture fixture(0, allNetLabels);
        QVERIFY(fixture.net && fixture.outline);
        QCOMPARE(fixture.net->childCount(), 5);
        // The triangle hangs below the strip with its longest side on y = 0. The altitude onto
        // that side is 700 * 1680 / 1820 = 646.2, and its foot is 700² / 1820 = 269.2 from vertex
        // 1, which gives vertex 2 its coordinates.
        const MPolygon* lower = fixture.part(3);
        COMPARE_POINT(lower->vertex(1), MPoint(0, 0));
        QVERIFY(near(lower->vertex(2), MPoint(-269.2, -646.2), 0.1));
        QVERIFY(near(lower->vertex(3), MPoint(-1820, 0), 1e-6));
        for (int i = 0; i < 3; ++i) {
            // Each rectangle carries its side's label on its own side 2, the one whose length is
            // that of the prism's side.
            const MPolygon* rect = fixture.part(i);
            QCOMPARE(sideLabelTexts(rect->side(2)), QStringList({QString("Side %1").arg(i + 1)}));
        }
        // The height is the same for all three rectangles, so it is labelled once, on the first;
        // the second shows that it is not repeated.
        QCOMPARE(sideLabelTexts(fixture.part(0)->side(1)), QStringList({"Height"}));
        QCOMPARE(sideLabelTexts(fixture.part(1)->side(1)), QStringList());

        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        // The width is 700 + 1680 + 1820 = 4200. Vertically the triangles add 646.15 to each end
        // of the strip, from -646.15 to 1400 + 646.15 = 2046.15, and the tolerance of 1 allows for
        // rounding to whole numbers.
        QVERIFY(fixture.outline->extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 0));
        QCOMPARE(minX, -4200);
        QCOMPARE(maxX, 0);
        QVERIFY2(std::abs(minY + 646) <= 1 && std::abs(maxY - 2046) <= 1,
                 QByteArray::number(minY) + " " + QByteArray::number(maxY));

        // The altitude from vertex 2 onto side 3, its bracket's second arm towards vertex 1, its
        // label on the far side (towards vertex 3).
        QCOMPARE(lower->childCount(), 4);
        const auto* altitude = dynamic_cast<const MLineSegment*>(lower->childAt(3));
        QVERIFY(altitude);
        QVERIFY(near(altitude->startPoint(), MPoint(-269.2, -646.2), 0.1));
        QVERIFY(near(altitude->endPoint(), MPoint(-269.2, 0), 0.1));
        // The mask removes the other bits of the pen code, so the comparison concerns the line
        // style alone.
        QCOMPARE(altitude->segment()->style().penCode() & PenStyleMask, int(PenStyleDash));
        // The colour is held in blue, green, red order with red in the lowest byte, so this value
        // is pure red.
        QCOMPARE(altitude->segment()->style().colorBgr(), 0x0000FF);
        // The list holds the altitude's own segment first and then the two arms of the right-angle
        // bracket, so the arms are at 1 and 2.
        QList<MSimpleLineSegment*> arms = MShape::lineSegmentList(altitude);
        QCOMPARE(int(arms.size()), 3);
        // The bracket's outer corner is 98 from the foot in both directions. Its x grows towards
        // 0, where vertex 1 is, and its y is negative because the triangle lies below the base
        // line.
        QVERIFY2(near(arms[1]->end(), MPoint(-269.2 + 98, -98), 0.1), pointText(arms[1]->end()));
        const QList<MLabel*> labels = MShape::labelList(altitude);
        QCOMPARE(int(labels.size()), 1);
        QCOMPARE(labels.first()->content().toPlainText().toQString(), QString("Base"));
        QVERIFY(labels.first()->anchor().x < -269.2);

        // The outline: the same polygons without labels or altitude.
        QCOMPARE(fixture.outline->childCount(), 5);
        QVERIFY(MShape::labelList(fixture.outline.get()).isEmpty());
        // Three rectangles with four sides and two triangles with three make 18 segments. An
        // altitude left in the outline would add three more.
        QCOMPARE(int(MShape::lineSegmentList(fixture.outline.get()).size()), 3 * 4 + 2 * 3);
        QCOMPARE(fixture.outline->description(), CString());
    }

    // Every free side of each triangle carries the label of its own length; the attached side
    // carries none (its rectangle has it).
    void triangleSideLabels_data()
    {
        QTest::addColumn<int>("attachMode");
        QTest::addColumn<unsigned>("seed");
        QTest::newRow("longest") << 0 << 1u;
        QTest::newRow("side 2") << 2 << 1u;
        // Mode 1 picks the attached sides at random, so several seeds are run to reach different
        // choices. In the two rows above, the mode itself fixes the side.
        for (unsigned seed = 1; seed <= 6; ++seed)
            QTest::addRow("random %u", seed) << 1 << seed;
    }

    void triangleSideLabels()
    {
        QFETCH(int, attachMode);
        QFETCH(unsigned, seed);
        const NetFixture fixture(attachMode, allNetLabels, seed);
        for (int index : {3, 4}) {
            const MPolygon* triangle = fixture.part(index);
            // The attached side is found by its position, not by its number, because the number
            // differs between modes and the second triangle is reflected.
            const int attached = sideOnLevel(*triangle, index == 3 ? 0 : netHeight);
            // Without this check a result of 0 would match no side in the loop below, and the
            // failure would show up as a wrong label instead of a misplaced triangle.
            QVERIFY2(attached, "a side lies on the strip");
            int labelled = 0;
            for (int j = 1; j <= 3; ++j) {
                const QStringList texts = sideLabelTexts(triangle->side(j));
                const double length = triangle->side(j)->length();
                if (j == attached) {
                    QCOMPARE(texts, QStringList());
                    continue;
                }
                QCOMPARE(int(texts.size()), 1);
                // The number follows the five characters of "Side ", so "Side 2" gives 2 and the
                // side must be 1680 long.
                const int k = texts.first().mid(5).toInt();
                QVERIFY2(std::fabs(length - netSides[k - 1]) < 1e-6, qPrintable(texts.first()));
                // The label must be to the left of the side as it runs from start to end. The same
                // value is expected for the plain and the reflected triangle, so a reflection must
                // not leave labels on the wrong side.
                QCOMPARE(triangle->side(j)->isPointOnLeft(MShape::labelList(triangle->side(j)).first()->anchor()), 1);
                ++labelled;
            }
            QCOMPARE(labelled, 2);
        }
    }

    // Whatever the mode, each triangle's attached side lies on the strip's edge along the
    // rectangle of its own length, and the triangle lies outside the strip.
    void attachment_data()
    {
        QTest::addColumn<int>("attachMode");
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("side");   // the side both triangles attach by; 0 for a random pair

        QTest::newRow("longest") << 0 << 1u << 3;
        QTest::newRow("side 2") << 2 << 1u << 2;
        for (unsigned seed = 1; seed <= 8; ++seed) {
            QTest::addRow("mode 1, seed %u", seed) << 1 << seed << 0;
            QTest::addRow("mode -1, seed %u", seed) << -1 << seed << 0;
        }
    }

    void attachment()
    {
        QFETCH(int, attachMode);
        QFETCH(unsigned, seed);
        QFETCH(int, side);
        // No labels are passed, as this test looks at geometry alone.
        const NetFixture fixture(attachMode, {}, seed);
        // The rectangles' spans along x after the final turn: side 1's leftmost.
        const double spans[3][2] = {{-4200, -3500}, {-3500, -1820}, {-1820, 0}};
        for (int index : {3, 4}) {
            const MPolygon* triangle = fixture.part(index);
            const double level = index == 3 ? 0 : netHeight;
            const int attached = sideOnLevel(*triangle, level);
            QVERIFY(attached);
            const MLineSegment* edge = triangle->side(attached);
            // k stays 0 when the edge has none of the three lengths, and the check after the loop
            // then fails before k - 1 is used as an index.
            int k = 0;
            for (int i = 0; i < 3; ++i) {
                if (std::fabs(edge->length() - netSides[i]) < 1e-6)
                    k = i + 1;
            }
            QVERIFY(k);
            // Rows with a random pair pass 0 and skip this comparison; they still have to satisfy
            // the span and level checks below.
            if (side)
                QCOMPARE(k, side);
            // The attached side may run either way along the strip, so its ends are put in order
            // first. For k = 2 it must cover -3500 to -1820, which is the 1680 of the second
            // rectangle.
            const double a = std::min(edge->startPoint().x, edge->endPoint().x);
            const double b = std::max(edge->startPoint().x, edge->endPoint().x);
            QVERIFY2(std::fabs(a - spans[k - 1][0]) < 1e-6 && std::fabs(b - spans[k - 1][1]) < 1e-6,
                     QByteArray::number(a) + " " + QByteArray::number(b));
            for (int v = 1; v <= 3; ++v) {
                const double y = triangle->vertex(v).y;
                // Two of the three vertices lie on the strip's edge itself, so the margin of 0.01
                // keeps rounding there from counting as an overlap.
                QVERIFY(index == 3 ? y < 0.01 : y > netHeight - 0.01);
            }
        }
        // Triangle 1 (unreflected) attaches by its own side of that number in mode 2.
        if (attachMode == 2)
            QCOMPARE(sideOnLevel(*fixture.part(3), 0), 2);
    }

    // attachMode 2: the altitude starts at vertex 1. The foot falls on the right-angled corner, so
    // the bracket's second arm runs to the other end of the base and both arms have their length.
    void netBySide2()
    {
        const NetFixture fixture(2, allNetLabels);
        const MPolygon* lower = fixture.part(3);
        const auto* altitude = dynamic_cast<const MLineSegment*>(lower->childAt(3));
        QVERIFY(altitude);
        // Side 2 joins vertices 2 and 3, so the altitude comes from vertex 1. As the right angle
        // is at vertex 2, it coincides with side 1 and is 700 long.
        COMPARE_POINT(altitude->startPoint(), lower->vertex(1));
        QVERIFY(near(altitude->endPoint(), lower->vertex(2), 1e-6));
        const QList<MSimpleLineSegment*> arms = MShape::lineSegmentList(altitude);
        QCOMPARE(int(arms.size()), 3);
        // If the bracket were turned towards the foot's own corner, the base direction would have
        // no length and an arm could collapse. The lower limit of 90 rules that out for both.
        QVERIFY(arms[1]->length() > 90 && arms[2]->length() > 90);
        // The second arm runs along side 2, towards vertex 3.
        const MVector towards3 = MVector(altitude->endPoint(), lower->vertex(3)).unit();
        // An angle near 0 means the same direction and not merely a parallel one; an arm pointing
        // away from vertex 3 would give 180 degrees.
        QVERIFY(MVector(arms[1]->start(), arms[1]->end()).angleTo(towards3) < 1e-6);
    }

    void descriptions_data()
    {
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<int>("altitude");
        QTest::addColumn<int>("labels");

        // Side labels 1 and 2 go on their rectangle and both triangles, side 3 only on its
        // rectangle (the triangles attach by it).
        QTest::newRow("no labels") << QStringList() << 0 << 0;
        // Side 1 gives three labels, one on its rectangle and one on each triangle, and the height
        // gives one, 4 in total.
        QTest::newRow("side 1 and height") << QStringList({"Side 1", "Height"}) << 0 << 4;
        // Sides 1 and 2 give three labels each, side 3 one, the height one and the altitude one: 3
        // + 3 + 1 + 1 + 1 = 9.
        QTest::newRow("all five") << allNetLabels << 1 << 9;
    }

    void descriptions()
    {
        QFETCH(QStringList, present);
        QFETCH(int, altitude);
        QFETCH(int, labels);
        const NetFixture fixture(0, present);
        // The labels' spoken texts, in the order side 1, 2, 3, height, altitude.
        QStringList spoken;
        // Walking the full list instead of present keeps the expected order fixed, however a row
        // lists its labels.
        for (const QString& text : allNetLabels) {
            if (present.contains(text))
                spoken << netLabel(text.toUtf8().constData()).accessibleText(1).toQString();
        }
        // With no labels the whole sentence about measurements disappears, including the two
        // spaces before it.
        const QString tail = spoken.isEmpty() ? QString() : "  Labeled measurements: " + spoken.join(", ") + ".";
        // An empty spoken text would give the same gap in both the expected and the actual
        // sentence, so the comparison below could not reveal it.
        QVERIFY(!spoken.contains(QString()));
        QCOMPARE(fixture.net->description().toQString(),
                 QString("A flattened net: three rectangles side by side, with a triangle attached above and a "
                         "triangle attached below.") + tail);
        // The three sides are always children; the altitude is added when there is a label for it.
        QCOMPARE(fixture.part(3)->childCount(), 3 + altitude);
        QCOMPARE(int(MShape::labelList(fixture.net.get()).size()), labels);
    }

    void noNetAboveMode2()
    {
        MTriangularPrismEx prism(700, 1680, 1820, 1400, CString("N"));
        // The address of a real shape serves as a marker: it shows that a refused mode leaves the
        // caller's pointer as it was and does not set it to null.
        MShape sentinel;
        MShape* outline = &sentinel;
        QVERIFY(!prism.makeNet(netLabel("a"), MLabel(), MLabel(), MLabel(), MLabel(), 3, &outline));
        QCOMPARE(outline, &sentinel);
        // A null outline argument is allowed both when the mode is refused and, in the next call,
        // when a net is made; the caller then simply gets no outline.
        QVERIFY(!prism.makeNet(MLabel(), MLabel(), MLabel(), MLabel(), MLabel(), 3, nullptr));
        std::unique_ptr<MShape> net(prism.makeNet(MLabel(), MLabel(), MLabel(), MLabel(), MLabel(), 0, nullptr));
        QVERIFY(net);
    }

    // Pyramid variants scale their height with the drawing; the stored base and tilt stay. The
    // triangular one scales its four numbers too; the prism variant keeps its own.
    void scaling()
    {
        MPyramid pyramid(netTriangle(), 800, 40, CString("Y"));
        const QByteArray pyramidBytes = serializedBytes(pyramid);
        // The own part is the version number 1 followed by the four parameters as doubles, which
        // scaling by 2 turns into 20, 40, 60 and 80.
        auto triangular = loadedVariant<MTriangularPyramidEx>(pyramidBytes, [](CArchive& ar) {
            ar.writeInt32(1);
            for (double v : {10.0, 20.0, 30.0, 40.0})
                ar.writeDouble(v);
        });
        triangular->scale(2);
        QCOMPARE(triangular->height(), 1600.0);
        QCOMPARE(triangular->tilt(), 40.0);
        QCOMPARE(triangular->parameter1(), 20.0);
        QCOMPARE(triangular->parameter4(), 80.0);
        // The apex is a drawn point and doubles with the picture, while the tilt is an angle and
        // stays at 40.
        COMPARE_POINT(triangular->apex(), MPoint(pyramid.apex().x * 2, pyramid.apex().y * 2));
        // Comparing the serialized bytes covers everything the stored base writes, not just its
        // vertices. Both are converted to MPolygon so that the same class does the writing.
        QCOMPARE(serializedBytes(MPolygon(triangular->storedBase())), serializedBytes(MPolygon(pyramid.storedBase())));

        // This variant stores its parameters as integer, double, double, integer. Unlike those of
        // the triangular pyramid, they are unchanged by scaling, although the height still
        // doubles.
        auto polygonal = loadedVariant<MPolygonPyramidEx>(pyramidBytes, [](CArchive& ar) {
            ar.writeInt32(1);
            ar.writeInt32(5);
            ar.writeDouble(2.5);
            ar.writeDouble(3.5);
            ar.writeInt32(7);
        });
        polygonal->scale(2);
        QCOMPARE(polygonal->height(), 1600.0);
        QCOMPARE(polygonal->parameter1(), 5);
        QCOMPARE(polygonal->parameter2(), 2.5);
        QCOMPARE(polygonal->parameter4(), 7);

        MTriangularPrismEx prism(700, 1680, 1820, 1400, CString("N"));
        // The point is copied before scaling. A reference into the child polygon could already
        // show the new position. The prism's random turn does not matter, as old and new position
        // come from the same object.
        const MPoint before = dynamic_cast<const MPolygon*>(prism.childAt(0))->vertex(2);
        prism.scale(2);
        // The numbers given to the constructor stay at their original values although the drawn
        // base has doubled, so they do not describe the drawing after a scale.
        QCOMPARE(prism.side1(), 700.0);
        QCOMPARE(prism.side3(), 1820.0);
        QCOMPARE(prism.prismHeight(), 1400.0);
        COMPARE_POINT(dynamic_cast<const MPolygon*>(prism.childAt(0))->vertex(2), MPoint(before.x * 2, before.y * 2));
    }

    // After a reflection every lateral edge of a prism variant runs from the top to the base.
    void reflection()
    {
        MTriangularPrismEx built(700, 1680, 1820, 1400, CString("N"));
        auto loaded = loadedVariant<MPolygonPrismEx>(
            serializedBytes(MPrism(netTriangle(), 900, 0, -35, CString("P"), 0)), [](CArchive& ar) {
                ar.writeInt32(1);
                ar.writeInt32(3);
                ar.writeDouble(1);
                ar.writeDouble(2);
            });
        // The casts give both entries the type MPrism*, which the braced list needs. One prism is
        // made by its constructor and the other by loading, so both ways of setting up the edges
        // are tried.
        for (MPrism* prism : {static_cast<MPrism*>(&built), static_cast<MPrism*>(loaded.get())}) {
            // The mirror is the y axis, so the drawing is reversed from left to right.
            prism->reflect(MSimpleLineSegment(MPoint(0, 0), MPoint(0, 1000)));
            const auto* base = dynamic_cast<const MPolygon*>(prism->childAt(0));
            const auto* top = dynamic_cast<const MPolygon*>(prism->childAt(1));
            for (int i = 1; i <= 3; ++i) {
                // Children 0 and 1 are the base and the top, so the lateral edges 1 to 3 are
                // children 2 to 4.
                const auto* edge = dynamic_cast<const MLineSegment*>(prism->childAt(i + 1));
                bool fromTop = false;
                bool toBase = false;
                // Each end is compared with all the vertices of its polygon, so the test does not
                // depend on how a reflection renumbers them. What it fixes is that an edge starts
                // at the top and ends at the base.
                for (int v = 1; v <= 3; ++v) {
                    fromTop = fromTop || near(edge->startPoint(), top->vertex(v), 1e-6);
                    toBase = toBase || near(edge->endPoint(), base->vertex(v), 1e-6);
                }
                QVERIFY(fromTop && toBase);
            }
        }
    }

    // The variants copy as their bases; their factories make "Ex" with every number 0.
    void copiesAndFactories()
    {
        MShape holder;
        holder.addChild(new MTriangularPrismEx(700, 1680, 1820, 1400, CString("N")));
        // release() hands the object to the holder, which owns its children from then on.
        holder.addChild(loadedVariant<MTriangularPyramidEx>(serializedBytes(MPyramid(netTriangle(), 800, 40,
                                                                                   CString("Y"))),
                                                            [](CArchive& ar) {
                                                                ar.writeInt32(1);
                                                                for (int i = 0; i < 4; ++i)
                                                                    ar.writeDouble(i);
                                                            })
                            .release());
        // Copying the holder copies each child as its base class, so the variants' own numbers are
        // not carried over. The comparison below still finds both shapes equal, which shows that
        // it does not look at the class or those numbers.
        const MShape copy(holder);
        QCOMPARE(copy.childAt(0)->runtimeClass(), MPrism::classRecord());
        QCOMPARE(copy.childAt(1)->runtimeClass(), MPyramid::classRecord());
        QVERIFY(copy.isEqual(&holder));
        QCOMPARE(dynamic_cast<const MPrism*>(copy.childAt(0))->storedBase().count(), 3);

        for (const char* name : {"MPolygonPrismEx", "MRectangularPrismEx", "MTriangularPrismEx", "MPolygonPyramidEx",
                                 "MRectangularPyramidEx", "MTriangularPyramidEx"}) {
            CRuntimeClass* record = findRuntimeClass(CString(name));
            // The lookup by name can return null, so this is checked before the record is used.
            QVERIFY2(record, name);
            const bool prismKind = QByteArray(name).contains("Prism");
            QCOMPARE(record->baseClassName().toQString(), QString(prismKind ? "MPrism" : "MPyramid"));
            std::unique_ptr<CObject> made(record->createObject());
            auto* shape = dynamic_cast<MShape*>(made.get());
            QVERIFY(shape);
            QCOMPARE(shape->name().toQString(), QString("Ex"));
            // A factory object has no children until it is loaded, so code that handles one must
            // not expect a base or a top yet.
            QCOMPARE(shape->childCount(), 0);
            QCOMPARE(shape->kindNoun().toQString(), QString());
        }
    }
};

// These classes are created through their class records and filled by loading, the way a document
// would do it. Each stored form is a plain shape or curve followed by the class's own version
// number and fields.
class TstStoredOnlyFigures : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    // A stored grid with children loads, draws them as a shape, and stores them back unchanged.
    void characterGrid()
    {
        MShape content(CString("Cells"));
        content.addChild(new MSimpleLineSegment(0, 0, 1500, -900, CString("a")));
        content.addChild(new MSimpleCircle(750, -450, 300, CString("b")));
        // The four added bytes are the version number 1 as a 32-bit integer with the lowest byte
        // first. The grid stores nothing else of its own.
        const QByteArray bytes = serializedBytes(content) + hexBytes("01 00 00 00");

        std::unique_ptr<CObject> made(MFixedCharacterGrid::classRecord()->createObject());
        auto* grid = static_cast<MFixedCharacterGrid*>(made.get());
        QCOMPARE(grid->cellWidth(), 121);
        QCOMPARE(grid->cellHeight(), 178);
        QCOMPARE(grid->cellMargins(), MIntRect(15, 40, 15, 40));
        // The row pitch is the cell height plus the upper and lower margins, 178 + 40 + 40 = 258;
        // the column pitch is 121 + 15 + 15 = 151.
        QCOMPARE(grid->rowPitch(), 258);
        QCOMPARE(grid->columnPitch(), 151);
        QCOMPARE(grid->fontFamily().toQString(), QString("Times New Roman"));
        serializeFrom(*grid, bytes);
        QCOMPARE(childNames(*grid), QStringList({"a", "b"}));
        QCOMPARE(grid->kindNoun(), CString());
        // The cell sizes and the font are not part of the stored form, so a loaded grid keeps the
        // values its factory gave it.
        QCOMPARE(serializedBytes(*grid), bytes);
        QVERIFY(grid->isEqual(&content));

        // At 96 dpi a pixel is 15 twips. The content of 1500 by 900 twips is 100 by 60 pixels, and
        // with the offset of 150 twips, or 10 pixels, it fits inside the 120 by 80 image.
        QImage image = imageAt96Dpi(120, 80, Qt::white);
        {
            // The inner block ends the context's life before the pixels are read, so that drawing
            // is finished by then.
            MPaintContext ctx(&image);
            ctx.setupTwipMapping(0, 1.0);
            grid->draw(&ctx, MIntPoint(150, -150), 0);
        }
        int inked = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                inked += qGray(image.pixel(x, y)) < 200;
        }
        // The count just shows that the children are drawn at all; it leaves room for differences
        // in line width and smoothing.
        QVERIFY(inked > 100);

        // A copy is a plain shape with copies of the children.
        std::unique_ptr<MGeometryElement> copy(copyAsListedClass(grid));
        QCOMPARE(copy->runtimeClass(), MShape::classRecord());
        QCOMPARE(childNames(*static_cast<MShape*>(copy.get())), QStringList({"a", "b"}));
    }

    // A newer trailing version is refused once the base part (with its children) has been read.
    void trailingVersion_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QByteArray>("base");
        QTest::addColumn<int>("children");

        MShape shape(CString("S"));
        shape.addChild(new MSimpleLineSegment(0, 0, 10, 0));
        QTest::newRow("character grid") << QByteArray("MFixedCharacterGrid") << serializedBytes(shape) << 1;
        MBezierFigure curve(CString("C"));
        curve.addCurve(MPoint(0, 0), MPoint(1, 2), MPoint(3, 2), MPoint(4, 0));
        // The arrow becomes a second child beside the curve, which is why this row expects 2.
        curve.addEndArrow(1);
        QTest::newRow("rounded rectangle") << QByteArray("MRoundedRect") << serializedBytes(curve) << 2;
    }

    void trailingVersion()
    {
        QFETCH(QByteArray, className);
        QFETCH(QByteArray, base);
        QFETCH(int, children);
        std::unique_ptr<CObject> made(findRuntimeClass(CString(className.constData()))->createObject());
        auto* shape = static_cast<MShape*>(made.get());
        serializeFrom(*shape, base + hexBytes("01 00 00 00"));
        // The factory's rounded rectangle already has one child, yet the count after loading is 2
        // and not 3, so loading replaces that child instead of adding to it.
        QCOMPARE(shape->childCount(), children);
        // The failing load needs an object of its own, since the first one already holds the
        // children from the successful load.
        std::unique_ptr<CObject> fresh(findRuntimeClass(CString(className.constData()))->createObject());
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException,
                                 serializeFrom(*static_cast<MShape*>(fresh.get()), base + hexBytes("02 00 00 00")));
        // The version comes after the base part, so the children are already in place when the
        // exception is thrown. A caller that catches it holds a partly loaded object.
        QCOMPARE(static_cast<MShape*>(fresh.get())->childCount(), children);
    }

    void roundedRect()
    {
        std::unique_ptr<CObject> made(MRoundedRect::classRecord()->createObject());
        auto* figure = static_cast<MRoundedRect*>(made.get());
        // The factory gives the figure one unnamed child, unlike the solid variants, which start
        // with none.
        QCOMPARE(childNames(*figure), QStringList({""}));
        QCOMPARE(figure->name().toQString(), QString("Group"));
        MBezierFigure curve(CString("C"));
        curve.addCurve(MPoint(0, 0), MPoint(1, 2), MPoint(3, 2), MPoint(4, 0));
        serializeFrom(*figure, serializedBytes(curve) + hexBytes("01 00 00 00"));
        QVERIFY(figure->curve());
        QCOMPARE(figure->curveCount(), 1);
        QCOMPARE(figure->kindNoun().toQString(), QString());
        // The copy falls back to the base class MBezierFigure but keeps the curve.
        std::unique_ptr<MGeometryElement> copy(copyAsListedClass(figure));
        QCOMPARE(copy->runtimeClass(), MBezierFigure::classRecord());
        QCOMPARE(static_cast<MBezierFigure*>(copy.get())->curveCount(), 1);
    }

    void graph3D()
    {
        std::unique_ptr<CObject> made(M3DGraph::classRecord()->createObject());
        auto* graph = static_cast<M3DGraph*>(made.get());
        QCOMPARE(graph->kindNoun().toQString(), QString("a three-dimensional graph"));
        // This round trip stores the class along with the object, so the loader has to find the
        // class and create the graph itself; the result is checked with a cast.
        std::unique_ptr<CObject> back(loadedObject(objectBytes(graph)));
        auto* empty = dynamic_cast<M3DGraph*>(back.get());
        QVERIFY(empty);
        QCOMPARE(empty->childCount(), 0);
        QCOMPARE(empty->doubleValue(), 0.0);
        QCOMPARE(empty->intValue(), 0);
        QCOMPARE(empty->vectorC().x, 0.0);
        int minX = 0, maxX = 0, minY = 0, maxY = 0;
        // With no children there is nothing to measure, so extents returns false, and the caller
        // must not use the four numbers as a result.
        QVERIFY(!empty->extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 0));
        QCOMPARE(empty->size().width, 0);

        // A stored graph with children and fields of its own: copies keep all five and deep copies.
        MShape content(CString("G"));
        content.addChild(new MSimpleLineSegment(0, 0, 100, 50, CString("axis")));
        QByteArray own;
        {
            CArchive ar(&own, CArchive::Store);
            // The own part is the version, a double, an integer and three vectors. All the values
            // differ, so fields read in the wrong order would show up in the checks below.
            ar.writeInt32(1);
            ar.writeDouble(2.5);
            ar.writeInt32(-7);
            MVector(1, 2).serialize(ar);
            MVector(3, 4).serialize(ar);
            MVector(5, 6).serialize(ar);
            ar.detach();
        }
        serializeFrom(*graph, serializedBytes(content) + own);
        // The list tries the copy constructor and the copy by listed class with the same checks.
        // Unlike the grid and the rounded rectangle, the graph keeps its own class when copied.
        for (const M3DGraph* copy : {new M3DGraph(*graph), static_cast<M3DGraph*>(copyAsListedClass(graph))}) {
            // Each pass takes ownership of its copy first, so a check that returns early still
            // frees that one.
            const std::unique_ptr<const M3DGraph> owned(copy);
            QCOMPARE(copy->runtimeClass(), M3DGraph::classRecord());
            QCOMPARE(copy->doubleValue(), 2.5);
            QCOMPARE(copy->intValue(), -7);
            QCOMPARE(copy->vectorA().y, 2.0);
            QCOMPARE(copy->vectorB().x, 3.0);
            QCOMPARE(copy->vectorC().y, 6.0);
            QCOMPARE(copy->childCount(), 1);
            // Different addresses show that the child was copied and is not shared; sharing would
            // leave two graphs owning the same object.
            QVERIFY(copy->childAt(0) != graph->childAt(0));
            QVERIFY(copy->isEqual(graph));
            // Copying the copy once more and comparing the bytes also covers the vector components
            // that the checks above leave out.
            QCOMPARE(serializedBytes(M3DGraph(*copy)), serializedBytes(*graph));
        }
    }
};

VELTO_TEST_CLASS(TstSolidNets)
VELTO_TEST_CLASS(TstStoredOnlyFigures)
#include "tst_solidnets.moc"
