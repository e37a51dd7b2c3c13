// Prisms and pyramids: the views and their random choice, the hidden lines, labels and marks, the
// rectangular solids and their stored forms.

#include "archivehelpers.h"
#include "figuretesthelpers.h"
#include "mathclasses.h"
#include "mexception.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mprism.h"
#include "mpyramid.h"
#include "mquadrilaterals.h"
#include "mrectangularprism.h"
#include "mrectangularpyramid.h"
#include "msimplelinesegment.h"
#include "randomfunctions.h"
#include "solidfunctions.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <memory>

namespace {

// The square of side 1000 centred at the origin, vertices clockwise from the lower left.
MPolygon centredSquare(double turn = 0)
{
    // Rotation is counter-clockwise about the origin. Unturned, the vertices are 1 lower left, 2
    // upper left, 3 upper right and 4 lower right, so side 1 is the left one, 2 the far one, 3 the
    // right one and 4 the near one. The side and edge numbers expected throughout the tests rest
    // on this order. With a turn of 45, vertex 1 becomes the bottom corner and vertex 3 the top
    // one.
    MSquare square(1000, CString("Q"));
    square.centerAtOrigin();
    square.rotate(MPoint(0, 0), turn);
    return MPolygon(square);
}

// A null line or a line without a segment counts as not dashed, so callers can pass the result of
// a failed cast. Both the dash style and the hidden-line colour must match; a dashed line in
// another colour is not taken for a hidden one.
bool isDashedGrey(const MLineSegment* line)
{
    const MSimpleLineSegment* segment = line ? line->segment() : nullptr;
    return segment && (segment->style().penCode() & PenStyleMask) == PenStyleDash &&
           segment->style().colorBgr() == solidHiddenLineColour;
}

// The dashed sides of a polygon and the dashed edges (children from index first on).
QList<int> dashedSides(const MPolygon& polygon)
{
    // The numbers returned are 1-based, like the sides and vertices, and ascending, so they can be
    // compared directly with a literal list.
    QList<int> list;
    for (int j = 1; j <= polygon.count(); ++j) {
        if (isDashedGrey(polygon.side(j)))
            list << j;
    }
    return list;
}

QList<int> dashedEdges(const MShape& solid, int first, int count)
{
    QList<int> list;
    for (int i = 1; i <= count; ++i) {
        // Child indices count from 0 but edges from 1, hence the - 1. A prism passes first = 2,
        // because its base and top come before the edges; a pyramid passes 1, having only a base
        // there. For a prism, edge 3 is thus child 2 + 3 - 1 = 4.
        if (isDashedGrey(dynamic_cast<MLineSegment*>(solid.childAt(first + i - 1))))
            list << i;
    }
    return list;
}

const MPolygon* polygonChild(const MShape& shape, int index)
{
    // Gives null when the child is not a polygon, so a test that is not sure of the structure has
    // to check the result before using it.
    return dynamic_cast<const MPolygon*>(shape.childAt(index));
}

// An unnamed polygon without vertices as stored: element part (version, empty name, black style of
// width 10), shape part (version 2, no children, layout 1), polygon version 1 and count 0.
const char* const emptyPolygonHex = "01 00 00 00 00 02 00 00 00 00 00 00 00 0a 00 00 00 00 20 00 00 ff 00 00 00"
                                    "02 00 00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00";

// The count takes in labels deeper in the tree: the tests below expect a label placed on a side or
// an edge to be counted for the whole prism as well.
int labelCount(const MShape& shape)
{
    return int(MShape::labelList(&shape).size());
}

// The next draw of the generator after a seed, to tell whether something drew in between.
int drawAfterSeed(unsigned seed)
{
    // Callers keep this value, seed again with the same number, build a solid and then draw once.
    // If the two draws agree, the constructor left the generator's sequence untouched. The second
    // seeding is needed because this function has already used up the first draw.
    threadSrand(seed);
    return threadRand();
}

} // namespace

// Tests prisms built over the square from centredSquare or over a rectangle. Most expectations are
// side and edge numbers in the base's vertex order, read back from the drawn children (base, top,
// then one edge for each base vertex) and compared with the prism's own queries. Row-driven tests
// take their arguments from the _data function of the same name, which Qt Test runs first.
class TstPrisms : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    // An edge is dashed when both base sides meeting at its vertex are dashed. From above, sides
    // 1, 2 and 3 are hidden, so vertices 2 and 3 lie inside the chain and give edges 2 and 3. From
    // the side, the chain is 4, 1, 2, with vertices 1 and 2 inside it.
    void views_data()
    {
        QTest::addColumn<double>("tiltX");
        QTest::addColumn<double>("tiltY");
        QTest::addColumn<double>("storedX");
        QTest::addColumn<double>("storedY");
        QTest::addColumn<QList<int>>("sides");
        QTest::addColumn<QList<int>>("edges");

        QTest::newRow("from above") << 35.0 << 0.0 << 35.0 << 0.0 << QList<int>{1, 2, 3} << QList<int>{2, 3};
        QTest::newRow("from the side") << 0.0 << -30.0 << 0.0 << -30.0 << QList<int>{1, 2, 4} << QList<int>{1, 2};
        // When both tilts are nonzero the side view wins and tiltX is stored as 0, so the expected
        // lists are the same as in the row before.
        QTest::newRow("both given: the side") << 35.0 << -30.0 << 0.0 << -30.0 << QList<int>{1, 2, 4}
                                              << QList<int>{1, 2};
    }

    // Given angles draw nothing at random; the far chain of the base and the edges inside it are
    // dashed, the top never; the queries agree with the drawing after the side view's turn.
    void views()
    {
        QFETCH(double, tiltX);
        QFETCH(double, tiltY);
        QFETCH(double, storedX);
        QFETCH(double, storedY);
        QFETCH(QList<int>, sides);
        QFETCH(QList<int>, edges);

        // The reference draw comes first, then the seed is set again so that the constructor
        // starts from the same state. Anything else that draws between the seeding and the
        // comparison would make the check fail.
        const int next = drawAfterSeed(5);
        threadSrand(5);
        MPrism prism(centredSquare(), 500, tiltX, tiltY, CString("P"), 0);
        QCOMPARE(threadRand(), next);
        QCOMPARE(prism.tiltX(), storedX);
        QCOMPARE(prism.tiltY(), storedY);
        QCOMPARE(prism.height(), 500.0);
        QCOMPARE(prism.storedBase().count(), 4);
        QCOMPARE(childNames(prism), QStringList({"P Base", "P Top", "P Edge 1 Group", "P Edge 2 Group",
                                                 "P Edge 3 Group", "P Edge 4 Group"}));

        const MPolygon* base = polygonChild(prism, 0);
        const MPolygon* top = polygonChild(prism, 1);
        QVERIFY(base && top);
        QCOMPARE(dashedSides(*base), sides);
        QCOMPARE(dashedSides(*top), QList<int>());
        QCOMPARE(dashedEdges(prism, 2, 4), edges);
        // The queries return int, not bool, so the expected value is spelt out as 1 or 0 to give
        // QCOMPARE two operands of the same type.
        for (int j = 1; j <= 4; ++j)
            QCOMPARE(prism.isBaseSideHidden(j), sides.contains(j) ? 1 : 0);
        for (int i = 1; i <= 4; ++i)
            QCOMPARE(prism.isEdgeHidden(i), edges.contains(i) ? 1 : 0);
        // Every edge runs from its base vertex to the same vertex of the top.
        for (int i = 1; i <= 4; ++i) {
            // Edge i is child i + 1, as the base is child 0 and the top child 1.
            const auto* edge = dynamic_cast<const MLineSegment*>(prism.childAt(i + 1));
            COMPARE_POINT(edge->startPoint(), base->vertex(i));
            COMPARE_POINT(edge->endPoint(), top->vertex(i));
        }
    }

    // From above: perspective widens the near side and the top stands straight above the base.
    void viewFromAbove()
    {
        MPrism prism(centredSquare(), 500, 35, 0, CString("P"), 0);
        const MPolygon* base = polygonChild(prism, 0);
        // Vertices 1 and 4 end the near side. Without perspective they would share their x with
        // vertices 2 and 3; widening the near side makes them the single leftmost and rightmost
        // ones.
        QCOMPARE(base->leftmostVertex(), 1);
        QCOMPARE(base->rightmostVertex(), 4);
        // The vector from a base vertex to the same vertex of the top. Its x must be exactly 0,
        // while its length is compared with a rounded figure and may differ by less than 1.
        const MVector rise(base->vertex(1), polygonChild(prism, 1)->vertex(1));
        QCOMPARE(rise.x, 0.0);
        QVERIFY2(std::fabs(rise.y - 300) < 1, QByteArray::number(rise.y));
    }

    // From the side: the top lies to the left, then the whole figure turns by 8 degrees.
    void viewFromTheSide()
    {
        MPrism prism(centredSquare(), 500, 0, -30, CString("P"), 0);
        // Works on a copy, so the prism stays as drawn while the copy is turned back by 8 degrees
        // into the position in which the view was laid out. There vertex 4 is lowest and vertex 3
        // highest, and the hidden chain runs between them through 1 and 2.
        MPolygon unturned(*polygonChild(prism, 0));
        unturned.rotate(MPoint(0, 0), -8);
        QCOMPARE(unturned.lowestVertex(), 4);
        QCOMPARE(unturned.highestVertex(), 3);
        const auto* edge = dynamic_cast<const MLineSegment*>(prism.childAt(2));
        // An edge that points straight left has the angle 180. The turn makes it 188, which is the
        // same direction as -172, the form that angle() is expected to return here.
        QVERIFY2(std::fabs(edge->direction().angle() - (180 + 8 - 360)) < 1e-9,
                 QByteArray::number(edge->direction().angle()));
        // Drawn after the turn, the base's lowest vertex is another one; the hidden chain still
        // follows the view the dashes were drawn in.
        QCOMPARE(polygonChild(prism, 0)->lowestVertex(), 1);
        // Choosing the chain again from the turned drawing would start at vertex 1, now the
        // lowest, and leave out side 4. The expected 1 pins the answer to the position before the
        // turn.
        QCOMPARE(prism.isBaseSideHidden(4), 1);
    }

    // Both angles 0: one of the two views at random, stored as used.
    void randomView()
    {
        // The two flags make sure that the 40 seeds reach both branches; without them the test
        // would pass even if one view were never chosen.
        bool sawAbove = false;
        bool sawSide = false;
        for (unsigned seed = 1; seed <= 40; ++seed) {
            threadSrand(seed);
            MPrism prism(centredSquare(20), 400, 0, 0, CString("R"), 0);
            // A tiltY of 0 marks the view from above, since the side view stores a nonzero tiltY
            // and a tiltX of 0.
            if (prism.tiltY() == 0) {
                sawAbove = true;
                QVERIFY(prism.tiltX() >= 20 && prism.tiltX() <= 65);
                QCOMPARE(prism.tiltX(), std::round(prism.tiltX()));
            } else {
                sawSide = true;
                QCOMPARE(prism.tiltX(), 0.0);
                QVERIFY(prism.tiltY() >= -50 && prism.tiltY() <= -20);
            }
            // Building again from the stored tilts must give an equal figure. This holds only if
            // the angles are stored as they were used, including any rounding. At least one of
            // them is nonzero, so the second prism makes no random choice.
            const MPrism again(centredSquare(20), 400, prism.tiltX(), prism.tiltY(), CString("R"), 0);
            QVERIFY(prism.isEqual(&again));
        }
        QVERIFY(sawAbove && sawSide);
    }

    void emptyBase()
    {
        // Covers both views, because each lays out the base in its own way. With no name given,
        // the children are called plain "Base" and "Top" without a leading space. The queries
        // answer 0 even for number 1, which does not exist here, and labelling or reversing edges
        // leaves the two children as they are.
        for (double tiltY : {0.0, -30.0}) {
            MPrism prism(MPolygon(), 500, 35, tiltY, CString(), 0);
            QCOMPARE(childNames(prism), QStringList({"Base", "Top"}));
            QCOMPARE(prism.isBaseSideHidden(1), 0);
            QCOMPARE(prism.isEdgeHidden(1), 0);
            QCOMPARE(prism.hasSideAlongEdges(8), 0);
            prism.labelHeightEdge(MLabel("h", MPoint(), MLabel::AlignCentred), 0.5, 0, 1);
            prism.reverseEdges();
            QCOMPARE(prism.childCount(), 2);
        }
    }

    // In these rows, placement 2005 puts the label of a hidden side on the matching side of the
    // top and that of a visible side on the base. Placement 2007 keeps it on the base even for a
    // hidden side. The target column is the child index: 0 for the base, 1 for the top.
    void labelBaseSide_data()
    {
        QTest::addColumn<double>("tiltX");
        QTest::addColumn<double>("tiltY");
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("placement");
        QTest::addColumn<int>("target");

        QTest::newRow("hidden side: the top") << 35.0 << 0.0 << 2 << 2005 << 1;
        QTest::newRow("visible side: the base") << 35.0 << 0.0 << 4 << 2005 << 0;
        QTest::newRow("hidden side, base asked") << 35.0 << 0.0 << 2 << 2007 << 0;
        QTest::newRow("side view, hidden side 4: the top") << 0.0 << -30.0 << 4 << 2005 << 1;
        QTest::newRow("side view, visible side 3: the base") << 0.0 << -30.0 << 3 << 2005 << 0;
    }

    void labelBaseSide()
    {
        QFETCH(double, tiltX);
        QFETCH(double, tiltY);
        QFETCH(int, side);
        QFETCH(int, placement);
        QFETCH(int, target);

        MPrism prism(centredSquare(), 500, tiltX, tiltY, CString("P"), 0);
        prism.labelBaseSide(side, MLabel("5 cm", MPoint(), MLabel::AlignCentred), 0, placement);
        const MPolygon* labelled = polygonChild(prism, target);
        // The second count covers the whole prism, so a further label on the other polygon or on
        // an edge would be noticed too.
        QCOMPARE(labelCount(*labelled->side(side)), 1);
        QCOMPARE(labelCount(prism), 1);
        // Outside the polygon: on the left of the clockwise side.
        const MLabel* label = MShape::labelList(labelled->side(side)).first();
        // Going round a clockwise polygon keeps its inside on the right, so a point on the left of
        // a side lies outside.
        QCOMPARE(labelled->side(side)->isPointOnLeft(label->anchor()), 1);
    }

    // The height goes beside a silhouette edge, outside the figure, never on a dashed edge.
    void labelHeightEdge_data()
    {
        QTest::addColumn<double>("tiltX");
        QTest::addColumn<double>("tiltY");
        QTest::addColumn<int>("rightFlag");
        QTest::addColumn<int>("edge");

        // The solid edges are the only candidates. From above, edges 2 and 3 are dashed, which
        // leaves 1 on the left and 4 on the right. From the side, edges 1 and 2 are dashed, which
        // leaves 3 above and 4 below; there the flag 1 selects the upper one.
        QTest::newRow("above, right") << 35.0 << 0.0 << 1 << 4;
        QTest::newRow("above, left") << 35.0 << 0.0 << 0 << 1;
        QTest::newRow("side, upper") << 0.0 << -30.0 << 1 << 3;
        QTest::newRow("side, lower") << 0.0 << -30.0 << 0 << 4;
    }

    void labelHeightEdge()
    {
        QFETCH(double, tiltX);
        QFETCH(double, tiltY);
        QFETCH(int, rightFlag);
        QFETCH(int, edge);

        MPrism prism(centredSquare(), 500, tiltX, tiltY, CString("P"), 0);
        prism.labelHeightEdge(MLabel("h", MPoint(), MLabel::AlignCentred), 0.5, 0, rightFlag);
        const auto* labelled = dynamic_cast<const MLineSegment*>(prism.childAt(edge + 1));
        QCOMPARE(labelCount(*labelled), 1);
        QCOMPARE(labelCount(prism), 1);
        QVERIFY(!isDashedGrey(labelled));
        const MLabel* label = MShape::labelList(labelled).first();
        const MPoint centre = prism.center();
        // Outside is tested by distance: the label must be farther from the prism's centre than
        // the middle of the edge it belongs to.
        QVERIFY(label->anchor().distanceTo(centre) > labelled->midpoint().distanceTo(centre));
    }

    void hasSideAlongEdges_data()
    {
        QTest::addColumn<double>("tiltX");
        QTest::addColumn<double>("tiltY");
        QTest::addColumn<double>("turn");
        QTest::addColumn<int>("along");

        // Seen from above the edges stand upright, as do the left and right sides of the unturned
        // square apart from the perspective. Seen from the side the edges run level, like the near
        // and far sides. Turned by 45 degrees, the square has only slanting sides, so neither view
        // finds one along the edges.
        QTest::newRow("above, upright sides") << 35.0 << 0.0 << 0.0 << 1;
        QTest::newRow("above, diamond") << 35.0 << 0.0 << 45.0 << 0;
        QTest::newRow("side, level sides") << 0.0 << -30.0 << 0.0 << 1;
        QTest::newRow("side, diamond") << 0.0 << -30.0 << 45.0 << 0;
    }

    void hasSideAlongEdges()
    {
        QFETCH(double, tiltX);
        QFETCH(double, tiltY);
        QFETCH(double, turn);
        QFETCH(int, along);
        const MPrism prism(centredSquare(turn), 500, tiltX, tiltY, CString("P"), 0);
        QCOMPARE(prism.hasSideAlongEdges(8), along);
    }

    void reverseEdges()
    {
        MPrism prism(centredSquare(), 500, 35, 0, CString("P"), 0);
        // reverseEdges changes the prism in place, so the old end points have to be kept in a
        // copy. The comparison also relies on the copy having edges of its own.
        const MPrism before(prism);
        prism.reverseEdges();
        for (int i = 1; i <= 4; ++i) {
            const auto* edge = dynamic_cast<const MLineSegment*>(prism.childAt(i + 1));
            const auto* old = dynamic_cast<const MLineSegment*>(before.childAt(i + 1));
            COMPARE_POINT(edge->startPoint(), old->endPoint());
            COMPARE_POINT(edge->endPoint(), old->startPoint());
        }
    }

    void copy()
    {
        // A side view is used so that the stored tilt, the turn and the dashes all have to survive
        // the copying.
        MPrism prism(centredSquare(), 500, 0, -30, CString("P"), 0);
        MPrism copy(prism);
        QCOMPARE(copy.tiltY(), -30.0);
        QCOMPARE(copy.height(), 500.0);
        QCOMPARE(copy.storedBase().count(), 4);
        QCOMPARE(childNames(copy), childNames(prism));
        QVERIFY(copy.isEqual(&prism));
        QCOMPARE(dashedSides(*polygonChild(copy, 0)), QList<int>({1, 2, 4}));
        MPrism assigned;
        assigned = prism;
        // Assigning to a default-constructed prism must bring over everything that is stored;
        // comparing the serialized bytes covers this without listing the fields.
        QCOMPARE(serializedBytes(assigned), serializedBytes(prism));
    }

    void rectangularPrism()
    {
        const int next = drawAfterSeed(3);
        threadSrand(3);
        // The arguments are the two sides of the base, the height, the turn of the base, the two
        // tilts, the name and a flag. The height of 800 shapes the drawing but is not kept:
        // height() gives 0 and the stored base is empty, which the stored form below relies on.
        MRectangularPrism prism(600, 1000, 800, 30, 40, 0, CString("R"), 0);
        QCOMPARE(threadRand(), next);
        QCOMPARE(prism.tiltX(), 40.0);
        QCOMPARE(prism.height(), 0.0);
        QCOMPARE(prism.storedBase().count(), 0);
        QCOMPARE(childNames(prism), QStringList({"R Base", "R Top", "R Edge 1 Group", "R Edge 2 Group",
                                                 "R Edge 3 Group", "R Edge 4 Group"}));
        const MPolygon* base = polygonChild(prism, 0);
        QCOMPARE(base->count(), 4);
        // The base itself is called "R Base", but its sides keep the names they got from the
        // rectangle it was built from, and so do those of the top. The expected text must
        // therefore match the rectangle's name used below letter for letter.
        QCOMPARE(base->side(1)->name().toQString(), QString("R Intial Base Side 1 Group"));
        QCOMPARE(polygonChild(prism, 1)->side(4)->name().toQString(), QString("R Intial Base Side 4 Group"));
        // The same drawing as a prism over the centred, turned rectangle.
        MRectangle rect(600, 1000, CString("R Intial Base"));
        rect.centerAtOrigin();
        rect.rotate(MPoint(0, 0), 30);
        const MPrism plain(rect, 800, 40, 0, CString("R"), 0);
        QVERIFY(prism.isEqual(&plain));

        // With the last argument 1 the view is from above even though a side tilt of -30 is given.
        // The tilt is then drawn from 30 to 80, not from the 20 to 65 that a plain prism uses when
        // both tilts are 0.
        for (unsigned seed = 1; seed <= 10; ++seed) {
            threadSrand(seed);
            MRectangularPrism random(600, 1000, 800, 0, 0, -30, CString("R"), 1);
            QCOMPARE(random.tiltY(), 0.0);
            QVERIFY(random.tiltX() >= 30 && random.tiltX() <= 80);
        }
    }

    // Own version, then the prism's form: the shape part, height 0, the tilts and an empty base.
    void rectangularPrismStoredForm()
    {
        MRectangularPrism prism(600, 1000, 800, 0, 35, 0, CString("R"), 0);
        const QByteArray bytes = serializedBytes(prism);
        // Numbers are stored with the low byte first. The first four bytes are the rectangular
        // prism's own version 1, and the next four, also 1, begin the shape part.
        QCOMPARE(spacedHex(bytes.left(8)), spacedHex(hexBytes("01 00 00 00 01 00 00 00")));
        const QByteArray tail = hexBytes("01 00 00 00"                // prism version
                                         "00 00 00 00 00 00 00 00"    // height 0
                                         "00 00 00 00 00 80 41 40"    // tiltX 35
                                         "00 00 00 00 00 00 00 00"    // tiltY 0
                                         ) +
                                hexBytes(emptyPolygonHex);
        // Comparing from the end avoids spelling out the children, whose bytes lie between the
        // versions at the front and these fields. The tilt of 35 is the double 0x4041800000000000,
        // hence the bytes 80 41 40 at its end.
        QCOMPARE(spacedHex(bytes.right(tail.size())), spacedHex(tail));

        // The object is rebuilt from its bytes as a CObject, and the cast then checks that the
        // class came back as well as the data. The unique_ptr owns the object; loaded only points
        // into it.
        std::unique_ptr<CObject> back(loadedObject(objectBytes(&prism)));
        auto* loaded = dynamic_cast<MRectangularPrism*>(back.get());
        QVERIFY(loaded);
        QCOMPARE(loaded->tiltX(), 35.0);
        QCOMPARE(childNames(*loaded), childNames(prism));
        QCOMPARE(loaded->isBaseSideHidden(2), prism.isBaseSideHidden(2));
    }

    // A newer prism version is refused after the shape part (its children) has been read.
    void futureVersionAfterShapePart()
    {
        MShape shape(CString("S"));
        shape.addChild(new MSimpleLineSegment(0, 0, 10, 0, CString("L")));
        // Puts together a stream in the prism's order: a real shape part with one child, then
        // prism version 2. The zeros after it give a reader that ignored the version something to
        // read, so the exception expected here comes from the version and not from the end of the
        // data.
        QByteArray bytes = serializedBytes(shape) + hexBytes("02 00 00 00") + QByteArray(64, '\0');
        std::unique_ptr<CObject> made(MPrism::classRecord()->createObject());
        auto* prism = static_cast<MPrism*>(made.get());
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, serializeFrom(*prism, bytes));
        // The exception does not undo what was read before it: the child and the name from the
        // shape part stay in the object.
        QCOMPARE(prism->childCount(), 1);
        QCOMPARE(prism->name().toQString(), QString("S"));
    }

    void baseMarks()
    {
        MRectangularPrism prism(600, 1000, 800, 20, 35, 0, CString("R"), 0);
        // Each corner of the base gets a bracket, which is looked up by name through the whole
        // prism and not at a fixed child index.
        markBaseRightAngles(&prism, 0.75, 255);
        const MPolygon* base = polygonChild(prism, 0);
        for (int i = 1; i <= 4; ++i) {
            CString name;
            name.format("R Base Angle %i Right Angle Bracket", i);
            QVERIFY2(MShape::findByName(&prism, name, 0), name.data());
        }
        markBaseOppositeSides(&prism, 1, 2, 1, 255);
        // Sides 1 and 3 form one pair with one tick each, sides 2 and 4 the other with two ticks
        // each, as passed to markBaseOppositeSides.
        const int ticks[] = {1, 2, 1, 2};
        for (int j = 1; j <= 4; ++j) {
            const MLineSegment* side = base->side(j);
            QList<MSimpleLineSegment*> marks = MShape::lineSegmentList(side);
            // The list for a side starts with the side's own segment, so it has to go before the
            // ticks are counted.
            marks.removeFirst();   // the side itself
            QCOMPARE(int(marks.size()), ticks[j - 1]);
            // Ticks on sides 1 and 3 lie along side 2, those on sides 2 and 4 along side 1, as if
            // drawn on the base plane.
            const MVector along = base->side(j % 2 ? 2 : 1)->direction();
            // A tick may be drawn from either end, so its direction may match the neighbouring
            // side or the opposite of it. For j = 3 the side compared is 2, for j = 4 it is 1.
            QVERIFY(marks.first()->direction().angleTo(along) < 1e-6 ||
                    marks.first()->direction().angleTo(-along) < 1e-6);
        }
        // Nothing for a solid without a polygon base.
        MShape plain;
        // Both functions accept a shape that has no children, and markBaseRightAngles also a null
        // pointer; they return without adding anything.
        markBaseRightAngles(&plain, 1, 0);
        markBaseOppositeSides(&plain, 1, 1, 1, 0);
        markBaseRightAngles(nullptr, 1, 0);
        QCOMPARE(plain.childCount(), 0);
    }
};

// Tests pyramids over the same square and over a rectangle. A pyramid's children are the base and
// then one edge for each base vertex, running to a common apex, so edge i is child i and there is
// no top. The apex's place relative to the drawn base decides which lines are hidden, and the
// tests pick heights and tilts that give the different cases.
class TstPyramids : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    void build_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("tilt");
        QTest::addColumn<double>("apexY");
        QTest::addColumn<QList<int>>("sides");
        QTest::addColumn<int>("inside");

        // At height 800 the apex is drawn beyond the far side, so the face on side 2 turns away
        // and that side is dashed. At height 300 the apex falls within the drawn base, every face
        // is seen and nothing is dashed.
        QTest::newRow("tall") << 800.0 << 40.0 << 551.8 << QList<int>{2} << 0;
        QTest::newRow("low, apex inside the base") << 300.0 << 30.0 << 154.5 << QList<int>{} << 1;
    }

    void build()
    {
        QFETCH(double, height);
        QFETCH(double, tilt);
        QFETCH(double, apexY);
        QFETCH(QList<int>, sides);
        QFETCH(int, inside);

        const int next = drawAfterSeed(9);
        threadSrand(9);
        MPyramid pyramid(centredSquare(), height, tilt, CString("Y"));
        QCOMPARE(threadRand(), next);
        QCOMPARE(pyramid.tilt(), tilt);
        QCOMPARE(pyramid.height(), height);
        QCOMPARE(childNames(pyramid), QStringList({"Y Base", "Y Edge 1 Group", "Y Edge 2 Group", "Y Edge 3 Group",
                                                   "Y Edge 4 Group"}));
        // The apex must stand over the middle of the base, with x at 0 but for rounding. The
        // expected y values are given to one decimal, hence the wider limit of 0.1.
        QVERIFY2(std::fabs(pyramid.apex().x) < 1e-9 && std::fabs(pyramid.apex().y - apexY) < 0.1,
                 pointText(pyramid.apex()));
        QCOMPARE(dashedSides(*polygonChild(pyramid, 0)), sides);
        // No edge is dashed in either row. Even in the tall one only side 2 is hidden, so edges 2
        // and 3 each still border a visible face.
        QCOMPARE(dashedEdges(pyramid, 1, 4), QList<int>());
        QCOMPARE(pyramid.apexInsideBase(), inside);
        for (int i = 1; i <= 4; ++i) {
            const auto* edge = dynamic_cast<const MLineSegment*>(pyramid.part(i));
            COMPARE_POINT(edge->startPoint(), polygonChild(pyramid, 0)->vertex(i));
            COMPARE_POINT(edge->endPoint(), pyramid.apex());
        }
        // Asking for a part past the last edge gives null; it does not wrap round to the first.
        QVERIFY(!pyramid.part(5));
    }

    // Over a diamond the apex rises beyond the far corner: both faces there turn away, and only
    // the edge where they meet is dashed.
    void hiddenEdges()
    {
        const MPyramid pyramid(centredSquare(45), 800, 40, CString("Y"));
        // The far corner is vertex 3, where sides 2 and 3 meet. Edges 2 and 4 each touch just one
        // hidden side, so they belong to the outline and stay solid.
        QCOMPARE(dashedSides(*polygonChild(pyramid, 0)), QList<int>({2, 3}));
        QCOMPARE(dashedEdges(pyramid, 1, 4), QList<int>({3}));
    }

    void randomTilt()
    {
        for (unsigned seed = 1; seed <= 20; ++seed) {
            threadSrand(seed);
            MPyramid pyramid(centredSquare(), 800, 0, CString("Y"));
            // A tilt of 0 asks for a random one; the tilt used is stored, so building again with
            // it gives an equal pyramid.
            QVERIFY(pyramid.tilt() >= 20 && pyramid.tilt() <= 65);
            const MPyramid again(centredSquare(), 800, pyramid.tilt(), CString("Y"));
            QVERIFY(pyramid.isEqual(&again));
        }
    }

    void emptyBase()
    {
        const MPyramid pyramid(MPolygon(), 800, 40, CString());
        // Without vertices there are no edges, the apex falls back to the origin, no angle counts
        // as narrow, and the first edge part is already null.
        QCOMPARE(childNames(pyramid), QStringList({"Base"}));
        COMPARE_POINT(pyramid.apex(), MPoint(0, 0));
        QCOMPARE(pyramid.hasNarrowBaseAngle(12), 0);
        QVERIFY(!pyramid.part(1));
    }

    void hasNarrowBaseAngle()
    {
        const MPyramid pyramid(centredSquare(), 800, 40, CString("Y"));
        QCOMPARE(pyramid.hasNarrowBaseAngle(12), 0);
        // The narrowest angle between an edge and a base side, found independently.
        const MPolygon* base = polygonChild(pyramid, 0);
        // Starts at 180, the largest angle two directions can form, so the first one measured
        // replaces it.
        double narrowest = 180;
        for (int i = 1; i <= 4; ++i) {
            const MVector toApex(base->vertex(i), pyramid.apex());
            // The two neighbours of vertex i, wrapping round: i = 1 gives 2 and 4, i = 4 gives 1
            // and 3. The vertices are read from the drawn base, as the angles meant are those seen
            // in the figure and not the right angles of the real square.
            for (int other : {i % 4 + 1, (i + 2) % 4 + 1})
                narrowest = std::min(narrowest, toApex.angleTo(MVector(base->vertex(i), base->vertex(other))));
        }
        // The limit is placed just below and just above the measured angle, so the answer must
        // change from 0 to 1 within 0.02 degrees.
        QCOMPARE(pyramid.hasNarrowBaseAngle(narrowest - 0.01), 0);
        QCOMPARE(pyramid.hasNarrowBaseAngle(narrowest + 0.01), 1);
    }

    void copy()
    {
        MPyramid pyramid(centredSquare(), 800, 40, CString("Y"));
        MPyramid copy(pyramid);
        QCOMPARE(copy.tilt(), 40.0);
        QCOMPARE(copy.height(), 800.0);
        QCOMPARE(copy.storedBase().count(), 4);
        COMPARE_POINT(copy.apex(), pyramid.apex());
        QCOMPARE(serializedBytes(copy), serializedBytes(pyramid));
    }

    void rectangularPyramid()
    {
        // As with the rectangular prism, the height and the base shape the drawing but are not
        // kept as fields, while the tilt is. The plain pyramid built below over the same centred
        // and turned rectangle must come out equal.
        const MRectangularPyramid pyramid(600, 1000, 800, -30, 40, CString("R"));
        QCOMPARE(pyramid.tilt(), 40.0);
        QCOMPARE(pyramid.height(), 0.0);
        QCOMPARE(pyramid.storedBase().count(), 0);
        QCOMPARE(polygonChild(pyramid, 0)->side(2)->name().toQString(), QString("R Intial Base Side 2 Group"));
        MRectangle rect(600, 1000, CString("R Intial Base"));
        rect.centerAtOrigin();
        rect.rotate(MPoint(0, 0), -30);
        const MPyramid plain(rect, 800, 40, CString("R"));
        QVERIFY(pyramid.isEqual(&plain));
        // The base marks work on pyramids too.
        MRectangularPyramid marked(pyramid);
        markBaseRightAngles(&marked, 0.75, 255);
        QCOMPARE(polygonChild(marked, 0)->childCount(), 8);
    }

    // Own version first; the pyramid's form ends with height 0, the tilt and an empty base.
    void rectangularPyramidStoredForm()
    {
        MRectangularPyramid pyramid(600, 1000, 800, 0, 40, CString("R"));
        const QByteArray bytes = serializedBytes(pyramid);
        QCOMPARE(spacedHex(bytes.left(8)), spacedHex(hexBytes("01 00 00 00 01 00 00 00")));
        // Unlike a prism, a pyramid stores a single tilt, so one double follows the height. The
        // value 40 is the double 0x4044000000000000, hence the final bytes 44 40.
        const QByteArray tail = hexBytes("01 00 00 00"               // pyramid version
                                         "00 00 00 00 00 00 00 00"   // height 0
                                         "00 00 00 00 00 00 44 40"   // tilt 40
                                         ) +
                                hexBytes(emptyPolygonHex);
        QCOMPARE(spacedHex(bytes.right(tail.size())), spacedHex(tail));
        // A newer own version is refused before anything else is read.
        QByteArray newer = bytes;
        // Only the leading version is replaced; the rest stays a valid stream. The object must
        // still have no children afterwards, in contrast to a newer prism version, which is met
        // only after the shape part has filled in the children.
        newer.replace(0, 4, hexBytes("02 00 00 00"));
        std::unique_ptr<CObject> made(MRectangularPyramid::classRecord()->createObject());
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException,
                                 serializeFrom(*static_cast<MRectangularPyramid*>(made.get()), newer));
        QCOMPARE(static_cast<MShape*>(made.get())->childCount(), 0);
    }
};

// Both classes use Q_OBJECT and are defined in a .cpp file, so the moc output has to be included
// here, after their definitions; without it their meta-object code would be missing at link time.
VELTO_TEST_CLASS(TstPrisms)
VELTO_TEST_CLASS(TstPyramids)
#include "tst_prisms.moc"
