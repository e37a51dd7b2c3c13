// The coordinate plane: conversions between graph and logical units, the window tests, planes
// without a window, copies, the plot-nesting depth, the archive, and moving children by name.

#include "archivehelpers.h"
#include "carchive.h"
#include "figuretesthelpers.h"
#include "mathclasses.h"
#include "mexception.h"
#include "mexpression.h"
#include "mgeometrygraph.h"
#include "mlabel.h"
#include "msimplelinesegment.h"
#include "testregistry.h"

#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

// The test window: −10..10 × −5..5 drawn 2000 wide and 1000 high.
std::unique_ptr<MGeometryGraph> planeOfTestWindow(const char* name = "P")
{
    // The name constructor makes no children and setWindow adds none, so this plane has a mapping
    // but no axes, gridlines or labels. The archive test relies on such a childless plane as well.
    auto plane = std::make_unique<MGeometryGraph>(CString(name));
    // Height comes before width in this call. 2000 across 20 units and 1000 across 10 units both
    // give 100 logical units per graph unit, the factor behind the expected numbers below.
    plane->setWindow(-10, 10, -5, 5, 1000, 2000);
    return plane;
}

// A plane with gridlines and tick labels on both axes.
std::unique_ptr<MGeometryGraph> labelledPlane(const char* name = "P")
{
    // 3000 across 20 units gives 150 logical units per graph unit. The child moving tests need
    // this constructor because it fills the plane with named labels and segments.
    return std::make_unique<MGeometryGraph>(-10, 10, -10, 10, 3000, 3000, 1, 1, 0, 1, CString(name), 1, 1, 1);
}

// Names come back in the order of the label list. Callers compare whole lists, so a change in that
// order fails a test just as a lost label does.
QStringList labelNamesIn(const MShape& shape)
{
    QStringList names;
    for (MLabel* label : MShape::labelList(&shape))
        names << label->name().toQString();
    return names;
}

// The element, version 1 shape and plane parts of a stored plane, written field by field.
QByteArray planeBytesOfVersion(qint32 version, bool withNames)
{
    // The version is written as given, so a caller can produce an old layout or one from the
    // future. Leaving out the names ends the data after the four window integers, which is the
    // version 1 layout.
    QByteArray fields;
    CArchive ar(&fields, CArchive::Store);
    ar.writeInt32(version);
    ar.writeDouble(2000);
    ar.writeDouble(1000);
    ar.writeInt32(-10);
    ar.writeInt32(10);
    ar.writeInt32(-5);
    ar.writeInt32(5);
    if (withNames) {
        ar.writeString(CString("t"));
        ar.writeString(CString("d"));
    }
    // The archive is detached before its buffer is read in the return statement.
    ar.detach();
    // A plane stores its plain shape part first. The fixed name "Old" means the result equals a
    // stored plane only if that plane is also called "Old" and has no children or description.
    return serializedBytes(MShape(CString("Old"))) + fields;
}

} // namespace

// Each test builds its own planes, so no state passes from one to the next. Functions ending in
// _data supply the rows for the test of the same name without that ending.
class TstGeometryGraph : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the first test function, so the classes are registered before
    // any test loads an object from an archive.
    void initTestCase() { registerMathClasses(); }

    void conversionsUseTheWindowAndSize()
    {
        auto plane = planeOfTestWindow();
        // The graph origin maps to logical (0, 0) and y keeps its sign: 3 × 100 = 300 and −2 × 100
        // = −200. The mapping adds no offset for the window's lower left corner.
        COMPARE_POINT(plane->pointToPixels(MPoint(3, -2)), MPoint(300, -200));
        COMPARE_POINT(plane->pointToUnits(MPoint(300, -200)), MPoint(3, -2));
        MPoint inPlace(3, -2);
        // The pointer overloads overwrite the point they are given, while the value overloads
        // above return a new one. Both must agree.
        plane->pointToPixels(&inPlace);
        COMPARE_POINT(inPlace, MPoint(300, -200));
        plane->pointToUnits(&inPlace);
        COMPARE_POINT(inPlace, MPoint(3, -2));
        QCOMPARE(plane->xToPixels(1), 100.0);
        QCOMPARE(plane->yToPixels(1), 100.0);
        QCOMPARE(plane->xPixelsPerUnit(), 100.0);

        // Elements map every point; back again gives the graph units.
        MSimpleLineSegment segment(1, 1, 2, -1);
        // Scaling changes the segment itself, so the calls must come in pairs. Here (2, −1)
        // becomes (200, −100) and the second call brings it back.
        plane->scaleElementToPixels(&segment);
        COMPARE_POINT(segment.start(), MPoint(100, 100));
        COMPARE_POINT(segment.end(), MPoint(200, -100));
        plane->scaleElementToUnits(&segment);
        COMPARE_POINT(segment.start(), MPoint(1, 1));
        COMPARE_POINT(segment.end(), MPoint(2, -1));
    }

    void containsIsInclusiveOnEveryEdge_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<int>("inside");
        QTest::newRow("top right corner") << 10.0 << 5.0 << 1;
        QTest::newRow("bottom left corner") << -10.0 << -5.0 << 1;
        // An overshoot of 1e-9 must already count as outside, so the window test cannot carry a
        // rounding tolerance.
        QTest::newRow("just right of the window") << 10.0 + 1e-9 << 0.0 << 0;
        QTest::newRow("just above the window") << 0.0 << 5.0 + 1e-9 << 0;
        QTest::newRow("just below the window") << 0.0 << -5.0 - 1e-9 << 0;
    }

    void containsIsInclusiveOnEveryEdge()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(int, inside);
        auto plane = planeOfTestWindow();
        // Both overloads answer with an int, 1 or 0, which is why the column is an int and not a
        // bool.
        QCOMPARE(plane->contains(x, y), inside);
        QCOMPARE(plane->contains(MPoint(x, y)), inside);
    }

    // Planes whose mapping does not exist: nothing divides by zero, nothing is built.
    void planeWithoutAWindowBuildsNothing_data()
    {
        QTest::addColumn<int>("xmin");
        QTest::addColumn<int>("xmax");
        QTest::addColumn<double>("width");
        QTest::newRow("as the name constructor leaves it") << 0 << 0 << 0.0;
        // The range of 20 units is valid here, but a width of 0 would give a scale of 0 and a
        // division by zero on the way back to units.
        QTest::newRow("window without a size") << -10 << 10 << 0.0;
        // The span is −10 − 10 = −20 with a real width, so a check for zero alone would let this
        // row through with a negative scale.
        QTest::newRow("reversed window") << 10 << -10 << 2000.0;
    }

    void planeWithoutAWindowBuildsNothing()
    {
        QFETCH(int, xmin);
        QFETCH(int, xmax);
        QFETCH(double, width);
        MGeometryGraph plane(CString("P"));
        // The first row skips setWindow to test the plane exactly as constructed. The other rows
        // pass a valid y range and height, so the x direction alone makes the window unusable.
        if (xmin != 0 || xmax != 0)
            plane.setWindow(xmin, xmax, -5, 5, 1000, width);
        QVERIFY(!plane.hasUsableWindow());
        // Without a mapping the point conversions answer (0, 0) and the single value conversions
        // answer 0, in both directions.
        COMPARE_POINT(plane.pointToPixels(MPoint(3, -2)), MPoint(0, 0));
        COMPARE_POINT(plane.pointToUnits(MPoint(300, -200)), MPoint(0, 0));
        QCOMPARE(plane.xToPixels(1), 0.0);
        QCOMPARE(plane.yToPixels(1), 0.0);
        QCOMPARE(plane.xPixelsPerUnit(), 0.0);
        MSimpleLineSegment segment(1, 1, 2, -1);
        plane.scaleElementToPixels(&segment);
        plane.scaleElementToUnits(&segment);
        // Unlike points, elements are left as they were: the segment keeps its coordinates instead
        // of collapsing to the origin.
        COMPARE_POINT(segment.start(), MPoint(1, 1));
        COMPARE_POINT(segment.end(), MPoint(2, -1));

        plane.buildAxes(1, 1, 1, 1, 1, 1, 0);
        QCOMPARE(plane.childCount(), 0);
        // A grid step of −1 means that no grid was built. The refused buildAxes call must not
        // store the steps it was asked for.
        QCOMPARE(plane.xGridStep(), -1.0);
        QVERIFY(!plane.shadeBesideCurve(MExpression("x"), 0, -10, 10, 1, 0xFF, 100));
        QVERIFY(!plane.shadeBetweenCurves(MExpression("x"), MExpression("1"), -10, 10, 1, 0xFF, 100));
        // Null can be passed for the curves because the call has to give up for want of a window
        // before it needs them.
        QVERIFY(!plane.shadeBoundedRegion(nullptr, nullptr, 0, -10, 10, 1, 0xFF, 100));
        // Counted again after the shading calls, since a refused call must not leave a partly
        // built shape behind.
        QCOMPARE(plane.childCount(), 0);
    }

    void nameConstructorMakesAnEmptyPlane()
    {
        MGeometryGraph plane(CString("Empty"));
        // The array starts with ones so that the zeros below prove getWindow wrote all four
        // values.
        int window[4] = {1, 1, 1, 1};
        plane.getWindow(&window[0], &window[1], &window[2], &window[3]);
        QCOMPARE(QList<int>(window, window + 4), QList<int>({0, 0, 0, 0}));
        QCOMPARE(plane.width(), 0.0);
        QCOMPARE(plane.childCount(), 0);
        QVERIFY(plane.description().isEmpty());
        QCOMPARE(plane.xAxisName(), CString("x"));
        QCOMPARE(plane.yAxisName(), CString("y"));
        QCOMPARE(plane.kindNoun(), CString("a coordinate plane"));
        // The class record makes an object knowing only the class. The caller owns it, and the
        // cast confirms that it is a plane and not a base shape.
        std::unique_ptr<CObject> made(MGeometryGraph::classRecord()->createObject());
        QVERIFY(dynamic_cast<MGeometryGraph*>(made.get()));
    }

    void setSizeKeepsTheDescription()
    {
        // The description depends on the ranges and not on the drawn size. A new size changes only
        // the scale, 500 / 20 = 25, while new ranges change the scale to 500 / 10 = 50 and the
        // description too.
        auto plane = planeOfTestWindow();
        const CString before = plane->description();
        QVERIFY(!before.isEmpty());
        plane->setSize(500, 500);
        QCOMPARE(plane->description(), before);
        QCOMPARE(plane->xPixelsPerUnit(), 25.0);
        plane->setRanges(-5, 5, -5, 5);
        QCOMPARE(plane->xPixelsPerUnit(), 50.0);
        QVERIFY(plane->description() != before);
    }

    void copiesKeepEverythingButThePlotInProgress()
    {
        auto plane = labelledPlane();
        plane->setXAxisName(CString("t"));
        plane->addShowing(CString("a point"), 1);
        // The guard keeps the depth at 1 until the test ends, so every copy below is taken while a
        // plot is in progress.
        MGeometryGraph::PlotNesting nesting(plane.get());
        QCOMPARE(plane->plotDepth(), 1);

        const MGeometryGraph copy(*plane);
        // A copy starts at 0 because the guard lowers only the plane it was given. A copied depth
        // of 1 would never come down again.
        QCOMPARE(copy.plotDepth(), 0);
        QCOMPARE(copy.name(), CString("P"));
        QCOMPARE(copy.xAxisName(), CString("t"));
        QCOMPARE(copy.xGridStep(), plane->xGridStep());
        QCOMPARE(copy.showingText(), CString("Showing a point"));
        QCOMPARE(copy.hasContent(), 1);
        QCOMPARE(copy.description(), plane->description());
        QCOMPARE(childNames(copy), childNames(*plane));
        // Equality holds although the plot depths are 1 and 0, so isEqual must not look at the
        // depth.
        QVERIFY(copy.isEqual(plane.get()));

        // A plane inside another shape is copied as a plane, with its grid steps.
        MShape holder(CString("Holder"));
        MGeometryGraph* added = holder.addGraphCopy(*plane);
        QCOMPARE(added->plotDepth(), 0);
        const MShape holderCopy(holder);
        // The cast fails if copying the holder turns the plane into a plain shape, which would
        // lose the window and the grid steps.
        auto* inner = dynamic_cast<MGeometryGraph*>(holderCopy.childAt(0));
        QVERIFY(inner);
        QCOMPARE(inner->xGridStep(), plane->xGridStep());
        QCOMPARE(inner->childCount(), plane->childCount());
    }

    void plotDepthIsLoweredWhenAnExceptionLeaves()
    {
        // Two guards raise the depth to 2. Stack unwinding destroys both before the handler runs,
        // so the depth is back at 0 without any cleanup in the catch block.
        MGeometryGraph plane(CString("P"));
        try {
            MGeometryGraph::PlotNesting outer(&plane);
            MGeometryGraph::PlotNesting inner(&plane);
            QCOMPARE(plane.plotDepth(), 2);
            throw std::runtime_error("plot failed");
        } catch (const std::runtime_error&) {
        }
        QCOMPARE(plane.plotDepth(), 0);
    }

    void archiveWritesVersionTwo()
    {
        // The name and the window must match what planeBytesOfVersion writes, since the whole byte
        // arrays are compared at the end.
        MGeometryGraph plane(CString("Old"));
        plane.setWindow(-10, 10, -5, 5, 1000, 2000);
        plane.setXAxisName(CString("t"));
        plane.setYAxisName(CString("d"));
        // Without a description the element part is the plain shape's.
        plane.setDescription(CString());
        const QByteArray shapePart = serializedBytes(MShape(CString("Old")));
        const QByteArray bytes = serializedBytes(plane);
        QVERIFY(bytes.startsWith(shapePart));
        // Version 2, width 2000.0, height 1000.0, −10, 10, −5, 5, then the names.
        const QByteArray fields = QByteArray::fromHex("02000000"
                                                      "0000000000409f40"
                                                      "0000000000408f40"
                                                      "f6ffffff0a000000fbffffff05000000");
        // The literal bytes pin the format itself, for example −10 as f6ffffff with the low byte
        // first. The helper writes through CArchive too, so it would follow a change in byte order
        // unnoticed.
        QCOMPARE(bytes.mid(shapePart.size(), fields.size()).toHex(), fields.toHex());
        // Comparing everything also covers the two axis names and proves that nothing follows
        // them.
        QCOMPARE(bytes, planeBytesOfVersion(2, true));
    }

    void archiveRoundTripKeepsWindowNamesAndChildren()
    {
        auto plane = labelledPlane();
        plane->setXAxisName(CString("t"));
        plane->setYAxisName(CString("d"));
        plane->addShowing(CString("a point"), 1);
        // The bytes carry the object's class, so loading creates the plane itself, and the
        // unique_ptr owns it.
        std::unique_ptr<CObject> object(loadedObject(objectBytes(plane.get())));
        auto* loaded = dynamic_cast<MGeometryGraph*>(object.get());
        QVERIFY(loaded);
        int window[4] = {};
        loaded->getWindow(&window[0], &window[1], &window[2], &window[3]);
        QCOMPARE(QList<int>(window, window + 4), QList<int>({-10, 10, -10, 10}));
        QCOMPARE(loaded->width(), 3000.0);
        QCOMPARE(loaded->height(), 3000.0);
        QCOMPARE(loaded->name(), CString("P"));
        QCOMPARE(loaded->xAxisName(), CString("t"));
        QCOMPARE(loaded->yAxisName(), CString("d"));
        QCOMPARE(childNames(*loaded), childNames(*plane));
        // Equality holds although the showing text is not restored, so isEqual must ignore such
        // unsaved state.
        QVERIFY(loaded->isEqual(plane.get()));
        // Not stored: grid steps, showing list and content flag; the description is kept as it was.
        QCOMPARE(loaded->xGridStep(), -1.0);
        QCOMPARE(loaded->yFineGridStep(), -1.0);
        QVERIFY(loaded->showingText().isEmpty());
        QCOMPARE(loaded->hasContent(), 0);
        // Checked first because two empty descriptions would also compare equal and prove nothing.
        QVERIFY(!plane->description().isEmpty());
        QCOMPARE(loaded->description(), plane->description());
    }

    void versionOneHasNoNames()
    {
        MGeometryGraph plane(CString("P"));
        // Names other than the defaults are set first, so finding "x" and "y" afterwards proves
        // that loading resets them and does not just leave them alone.
        plane.setXAxisName(CString("a"));
        plane.setYAxisName(CString("b"));
        serializeFrom(plane, planeBytesOfVersion(1, false));
        QCOMPARE(plane.xAxisName(), CString("x"));
        QCOMPARE(plane.yAxisName(), CString("y"));
        QCOMPARE(plane.xmax(), 10);
        QCOMPARE(plane.height(), 1000.0);
    }

    void newerVersionThrows()
    {
        MGeometryGraph plane(CString("P"));
        // Version 3 is one above the version the plane writes. Loading must refuse it instead of
        // guessing at the layout.
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException,
                                 serializeFrom(plane, planeBytesOfVersion(3, true)));
    }

    void takeLabelsNamedMovesMatchingLabelsFromTheWholeTree_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caseSensitive");
        QTest::addColumn<bool>("moves");
        QTest::newRow("exact case") << "x = " << 1 << true;
        QTest::newRow("letters folded") << "X = " << 0 << true;
        QTest::newRow("case differs") << "X = " << 1 << false;
    }

    void takeLabelsNamedMovesMatchingLabelsFromTheWholeTree()
    {
        QFETCH(QString, text);
        QFETCH(int, caseSensitive);
        QFETCH(bool, moves);
        auto plane = labelledPlane();
        auto* sub = new MShape(CString("Sub"));
        // The label and the segment sit one level down and both names contain "x = ". The label
        // must be found there, and the segment must stay because only labels are taken.
        sub->addChild(new MLabel("7", MPoint(0, 0), MLabel::AlignCentred, CString("Sub x = 7 Label")));
        sub->addChild(new MSimpleLineSegment(0, 0, 1, 1, CString("Sub x = 7")));
        plane->addChild(sub);
        const QStringList before = labelNamesIn(*plane);
        QStringList xLabels;
        for (const QString& name : before) {
            if (name.contains(QLatin1String("x = ")))
                xLabels << name;
        }
        // Without a minimum, an empty selection would let the comparisons below pass with nothing
        // moved.
        QVERIFY(xLabels.size() >= 6);
        const int segments = MShape::lineSegmentList(plane.get()).size();

        MShape target(CString("Target"));
        plane->takeLabelsNamed(CString(text.toLatin1().constData()), caseSensitive, &target);
        // The labels must arrive in the order in which the tree listed them. When only the case
        // differs, the target stays empty.
        QCOMPARE(labelNamesIn(target), moves ? xLabels : QStringList());
        // One entry is removed for each moved name, so if several labels share a name, each of
        // them is accounted for.
        QStringList rest = before;
        if (moves) {
            for (const QString& name : xLabels)
                rest.removeOne(name);
        }
        QCOMPARE(labelNamesIn(*plane), rest);
        QCOMPARE(MShape::lineSegmentList(plane.get()).size(), segments);
    }

    void takeLabelsNamedWithoutATargetDeletes()
    {
        auto plane = labelledPlane();
        const int segments = MShape::lineSegmentList(plane.get()).size();
        plane->takeLabelsNamed(CString("y = "), 1, nullptr);
        for (const QString& name : labelNamesIn(*plane))
            QVERIFY2(!name.contains(QLatin1String("y = ")), qPrintable(name));
        // Some labels must survive, which shows that the deletion followed the name and did not
        // clear them all.
        QVERIFY(!labelNamesIn(*plane).isEmpty());
        plane->takeSegmentsNamed(CString(" x = "), 1, nullptr);
        const int left = MShape::lineSegmentList(plane.get()).size();
        // At least one segment must have matched, otherwise the loop below would hold without any
        // deletion.
        QVERIFY(left < segments);
        for (MSimpleLineSegment* segment : MShape::lineSegmentList(plane.get()))
            QVERIFY(segment->name().indexOf(" x = ") < 0);
    }

    // A target inside the searched tree receives the labels once; the walk ends.
    void takeLabelsNamedIntoAShapeOfTheSameTree()
    {
        auto plane = labelledPlane();
        const int labels = labelNamesIn(*plane).size();
        auto* inside = new MShape(CString("Inside"));
        plane->addChild(inside);
        // All labels match, and the target is itself a child of the searched plane. The walk could
        // meet labels it has just moved, so the count catches both losses and repeats.
        plane->takeLabelsNamed(CString("Label"), 1, inside);
        QCOMPARE(labelNamesIn(*inside).size(), labels);
        // Now the target is the root of the search, and the labels move up out of the nested
        // shape.
        plane->takeLabelsNamed(CString("Label"), 1, plane.get());
        QCOMPARE(labelNamesIn(*plane).size(), labels);
        QCOMPARE(labelNamesIn(*inside).size(), 0);
    }
};

// The moc include after this line is needed because the Q_OBJECT class is defined in a source file
// and not in a header.
VELTO_TEST_CLASS(TstGeometryGraph)
#include "tst_geometrygraph.moc"
