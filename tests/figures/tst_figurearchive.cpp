/*
 * Checks that figure objects written to a CArchive read back as they were, and that data too new
 * or damaged is refused. The data-driven tests carry a class name, which findRuntimeClass turns
 * into a record whose createObject gives the object to read into. For the round trip, sample
 * supplies filled objects and falls back to solidSample, which makes several kinds by loading
 * bytes through loadedFrom. The refusal tests mostly write their bytes field by field, so the
 * order of those writes must match what each class's serialize reads.
 */
#include "carchive.h"
#include "m3dgraph.h"
#include "mcone.h"
#include "mcylinder.h"
#include "mfixedcharactergrid.h"
#include "mpolygonprismex.h"
#include "mpolygonpyramidex.h"
#include "mrectangularprism.h"
#include "mrectangularprismex.h"
#include "mrectangularpyramid.h"
#include "mrectangularpyramidex.h"
#include "mroundedrect.h"
#include "msphere.h"
#include "mtriangle.h"
#include "mtriangularprismex.h"
#include "mtriangularpyramidex.h"
#include "mathclasses.h"
#include "melementstyle.h"
#include "mexception.h"
#include "mparallelandtransversal.h"
#include "mpoint.h"
#include "mpointelement.h"
#include "mquadrilaterals.h"
#include "mshape.h"
#include "msimplearc.h"
#include "msimplebezierfigure.h"
#include "msimplecircle.h"
#include "msimpleellipse.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "msimplepolyline.h"
#include "msimpleroundedrect.h"
#include "msvgelement.h"
#include "archivehelpers.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

// A stored-only object of the class read from its base's stored form and its own trailing part.
std::unique_ptr<CObject> loadedFrom(const char* className, const QByteArray& baseBytes,
                                    const std::function<void(CArchive&)>& ownPart)
{
    // The base's form goes first because the classes made this way read their base before their
    // own part. The copy is needed since the own part is appended and the loading archive takes a
    // pointer to bytes that can be changed.
    QByteArray bytes = baseBytes;
    {
        // The own part is written to a buffer of its own, and the archive is detached before that
        // buffer is appended, so the bytes are joined only once the archive is done with them.
        QByteArray own;
        CArchive ar(&own, CArchive::Store);
        ownPart(ar);
        ar.detach();
        bytes += own;
    }
    // The name must belong to a registered class, as the record is used at once to create the
    // object. The bytes hold no class name: serialize is called directly on the object, so the
    // caller's choice of class decides how they are read.
    std::unique_ptr<CObject> object(findRuntimeClass(CString(className))->createObject());
    CArchive ar(&bytes, CArchive::Load);
    object->serialize(ar);
    return object;
}

// The solids, their variants and the stored-only figure kinds, with their fields away from 0.
std::unique_ptr<CObject> solidSample(const QByteArray& className)
{
    // This triangle is the base of both the plain prism and pyramid samples and of the prism and
    // pyramid whose bytes feed the Ex kinds further down.
    const MPolygon triangle(MTriangle(1200, 500, 1000, 1, CString("T")));
    MShape content(CString("Content"));
    content.addChild(new MSimpleLineSegment(0, 0, 100, 50, CString("a")));
    content.addChild(new MSimpleCircle(5, 5, 20));
    // The own part: version 1, then the doubles.
    auto numbers = [](std::vector<double> doubles) {
        // The list is captured by value because the returned function runs after the parameter is
        // gone. An empty list writes the version alone, which is how MFixedCharacterGrid and
        // MRoundedRect get an own part without fields.
        return [doubles](CArchive& ar) {
            ar.writeInt32(1);
            for (double d : doubles)
                ar.writeDouble(d);
        };
    };
    // Names are compared whole, so "MPrism" does not also catch "MPolygonPrismEx" and the order of
    // these tests does not matter.
    if (className == "MPrism")
        return std::make_unique<MPrism>(triangle, 800, 0, -35, CString("P"), 0);
    if (className == "MRectangularPrism")
        return std::make_unique<MRectangularPrism>(600, 900, 700, 20, 40, 0, CString("R"), 0);
    if (className == "MPyramid")
        return std::make_unique<MPyramid>(triangle, 800, 35, CString("Y"));
    if (className == "MRectangularPyramid")
        return std::make_unique<MRectangularPyramid>(600, 900, 700, -30, 40, CString("R"));
    if (className == "MSphere") {
        // Held by its own type until the return, since addRadius is called on the MSphere and the
        // function's result is only a CObject pointer. The cone below is handled the same way for
        // addAltitude.
        auto sphere = std::make_unique<MSphere>(500, 60, CString("S"));
        sphere->addRadius(CString());
        return sphere;
    }
    if (className == "MCylinder")
        return std::make_unique<MCylinder>(1000, 400, 55, CString("C"));
    if (className == "MCone") {
        auto cone = std::make_unique<MCone>(1500, 400, 65, CString("K"));
        cone->addAltitude(1, 0.7, CString());
        return cone;
    }
    // The one Ex kind made here through a constructor. The other five are read from bytes put
    // together by hand.
    if (className == "MTriangularPrismEx")
        return std::make_unique<MTriangularPrismEx>(700, 1680, 1820, 1400, CString("N"));
    // These two supply the base bytes for the Ex kinds. The prism has its tilt in the other
    // argument from the MPrism sample above: 40, 0 here against 0, -35 there.
    MPrism prism(triangle, 800, 40, 0, CString("P"), 0);
    MPyramid pyramid(triangle, 800, 35, CString("Y"));
    if (className == "MPolygonPrismEx")
        return loadedFrom("MPolygonPrismEx", serializedBytes(prism), [](CArchive& ar) {
            // Version 1, one more int32, then two doubles. storedLengthsPastAnyPage_data spells
            // the same layout as "iidd", so a change to the stored form has to be made in both
            // places.
            ar.writeInt32(1);
            ar.writeInt32(6);
            ar.writeDouble(1.5);
            ar.writeDouble(-2.5);
        });
    if (className == "MRectangularPrismEx")
        return loadedFrom("MRectangularPrismEx", serializedBytes(prism), numbers({3, 4, 5}));
    if (className == "MPolygonPyramidEx")
        return loadedFrom("MPolygonPyramidEx", serializedBytes(pyramid), [](CArchive& ar) {
            // The same start as for the polygon prism, followed by a closing int32. Its negative
            // value shows that the sign survives the round trip as well.
            ar.writeInt32(1);
            ar.writeInt32(5);
            ar.writeDouble(0.5);
            ar.writeDouble(7.25);
            ar.writeInt32(-3);
        });
    if (className == "MRectangularPyramidEx")
        return loadedFrom("MRectangularPyramidEx", serializedBytes(pyramid), [](CArchive& ar) {
            // Three doubles stand between the version and the closing int32, so numbers, which
            // writes only doubles after the version, cannot make this part.
            ar.writeInt32(1);
            ar.writeDouble(1);
            ar.writeDouble(2);
            ar.writeDouble(3);
            ar.writeInt32(4);
        });
    if (className == "MTriangularPyramidEx")
        return loadedFrom("MTriangularPyramidEx", serializedBytes(pyramid), numbers({10, 20, 30, 40}));
    if (className == "M3DGraph")
        return loadedFrom("M3DGraph", serializedBytes(content), [](CArchive& ar) {
            // After the version come a double and an int32, then three vectors: (1, -1), (2, -2)
            // and (3, -3). Each vector goes through MVector::serialize and so brings its own
            // version with it, rather than being two bare doubles.
            ar.writeInt32(1);
            ar.writeDouble(2.5);
            ar.writeInt32(9);
            for (double v : {1.0, 2.0, 3.0})
                MVector(v, -v).serialize(ar);
        });
    if (className == "MFixedCharacterGrid")
        return loadedFrom("MFixedCharacterGrid", serializedBytes(content), numbers({}));
    if (className == "MRoundedRect") {
        // The base form for this class is that of an MBezierFigure, not of a plain shape, so a
        // curve is stored first and only the version follows it.
        MBezierFigure curve(CString("Box"));
        curve.addCurve(MPoint(0, 0), MPoint(0, 50), MPoint(10, 60), MPoint(60, 60));
        return loadedFrom("MRoundedRect", serializedBytes(curve), numbers({}));
    }
    // An unknown name gives null, which sample passes on and roundTrip reports as a failure.
    return nullptr;
}

// A figure object of each class with every field away from its default.
std::unique_ptr<CObject> sample(const QByteArray& className)
{
    // One style serves all the styled samples. It is set up before any of them is made, and the
    // MElementStyle sample is a copy of it.
    MElementStyle style(0x0000C8, 20, 1);
    style.setColor(0x123456, 128);
    // Sets the style, then takes ownership of the raw pointer it is given. Samples that need
    // further calls are therefore built through a plain pointer of their own type and handed over
    // here last.
    auto styled = [&](MGeometryElement* element) {
        element->setStyle(style);
        return std::unique_ptr<CObject>(element);
    };
    if (className == "MPoint")
        return std::make_unique<MPoint>(1.5, -2);
    if (className == "MVector")
        return std::make_unique<MVector>(3, -4.25);
    if (className == "MElementStyle")
        return std::make_unique<MElementStyle>(style);
    if (className == "MSimpleLineSegment")
        return styled(new MSimpleLineSegment(0.5, 1, 10, -5, CString("Segment")));
    if (className == "MPointElement")
        return styled(new MPointElement(3, 4, CString("Dot")));
    if (className == "MSimpleCircle")
        return styled(new MSimpleCircle(1, 2, 30.5, CString("Circle")));
    if (className == "MSimpleEllipse")
        return styled(new MSimpleEllipse(MPoint(5, 5), 100, 200, CString("Ellipse")));
    if (className == "MSimpleArc")
        return styled(new MSimpleArc(MPoint(-3, 7), 50, 10, 100, CString("Arc")));
    if (className == "MSimpleBezierFigure") {
        auto* curve = new MSimpleBezierFigure(CString("Curve"));
        curve->addCurve(MPoint(0, 0), MPoint(10, 20), MPoint(30, 20), MPoint(40, 0));
        curve->setFilled(1);
        return styled(curve);
    }
    if (className == "MSimplePolygon")
        return styled(new MSimplePolygon(5, 100, 1, CString("Pentagon")));
    if (className == "MSimplePolyLine") {
        auto* line = new MSimplePolyLine(CString("Path"));
        line->addPoint(MPoint(0, 0));
        line->addPoint(MPoint(5, 10));
        line->addPoint(MPoint(10, -3));
        return styled(line);
    }
    if (className == "MSimpleRoundedRect")
        return styled(new MSimpleRoundedRect(0, 100, 50, 0, 10, CString("Box")));
    // The stored form of a picture holds a scale, a point and a transform, as
    // storedLengthsPastAnyPage_data writes them out. Scaling and turning about a point away from
    // the origin keeps the sample from being a picture in its plain position.
    if (className == "MSvgElement") {
        auto* picture = new MSvgElement;
        picture->setName(CString("Picture"));
        picture->setPicture(27);
        picture->scale(2.5);
        picture->rotate(MPoint(10, 20), 30);
        return styled(picture);
    }
    if (className == "MShape") {
        auto* shape = new MShape(CString("Figure"));
        shape->addChild(new MSimpleLineSegment(0, 0, 10, 0, CString("Base")));
        // A shape inside a shape makes the round trip read a list of children from within another
        // such list. The layout mode is set on the outer shape only.
        auto* inner = new MShape(CString("Group"));
        inner->addChild(new MSimpleCircle(0, 0, 5));
        inner->addChild(new MSimpleRoundedRect(0, 10, 5, 0, 1));
        shape->addChild(inner);
        shape->setLayoutMode(MShape::StandOnBaseline);
        return styled(shape);
    }
    if (className == "MParallelAndTransversal") {
        auto* figure = new MParallelAndTransversal(3, 500, 300, 2000, 65, CString("Lines"));
        figure->addParallelMarks(2, -1, 1, 0x0000FF);
        return styled(figure);
    }
    if (className == "MKite") {
        MPolygon outline(CString("Kite"));
        // The sides from (0, 300) run to (-300, 0) and (300, 0), and the product of those
        // directions is -90000 + 90000 = 0, so that corner is a right angle. It is the only one of
        // the four, which gives the call for right angle marks below one corner that fits.
        for (const MPoint& p : {MPoint(0, -500), MPoint(-300, 0), MPoint(0, 300), MPoint(300, 0)})
            outline.addVertex(p);
        outline.addAllRightAngleMarks(1, 0);
        // The kite is created empty through its class record and takes over the finished outline
        // by assign, so the vertices and marks have to be in the polygon before that call. The
        // cast holds because the record is MKite's own.
        auto* kite = static_cast<MKite*>(MKite::classRecord()->createObject());
        kite->assign(outline);
        return styled(kite);
    }
    // Names not handled above are tried among the solids, and the result is returned without the
    // shared style.
    if (std::unique_ptr<CObject> solid = solidSample(className))
        return solid;
    return nullptr;
}

// Each name becomes a row of roundTrip. A new entry also needs a branch in sample or solidSample,
// and since names are looked up at run time, a misspelt one shows up as a failing row and not as a
// compile error.
const char* const figureClasses[] = {
    "MPoint", "MVector", "MElementStyle", "MSimpleLineSegment", "MPointElement", "MSimpleCircle", "MSimpleEllipse",
    "MSimpleArc", "MSimpleBezierFigure", "MSimplePolygon", "MSimplePolyLine", "MSimpleRoundedRect", "MShape",
    "MSvgElement", "MParallelAndTransversal", "MKite",
    // Solids and the kinds that only stored documents make
    "MPrism", "MRectangularPrism", "MPyramid", "MRectangularPyramid", "MSphere", "MCylinder", "MCone",
    "MPolygonPrismEx", "MRectangularPrismEx", "MTriangularPrismEx", "MPolygonPyramidEx", "MRectangularPyramidEx",
    "MTriangularPyramidEx", "M3DGraph", "MFixedCharacterGrid", "MRoundedRect",
};

// The element part of an unnamed default element: version 1, name, style.
void writeElementPart(CArchive& ar)
{
    // The qualified call bypasses the virtual serialize, so only the element part is written and
    // MShape's own version and children are left out. The archive must be a storing one. Callers
    // go on to write the own part of whatever class they are imitating.
    MShape plain;
    plain.MGeometryElement::serialize(ar);
}

} // namespace

// Qt Test runs initTestCase once before the other slots, and calls a slot ending in _data to fill
// the rows for the test with the same name. QFETCH finds a value by its column name, so the names
// and types in the two slots must agree.
class TstFigureArchive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    // The class name serves as the row's tag too, so a failure says which class broke and that row
    // can be run alone.
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("className");
        for (const char* name : figureClasses)
            QTest::newRow(name) << QByteArray(name);
    }

    // Every figure class is found by name, and reads back exactly what it wrote.
    void roundTrip()
    {
        QFETCH(QByteArray, className);
        // Registration is checked by itself first: the name must give a record, and an object
        // created from it must report that same record. A failure further down then points to the
        // stored form and not to the lookup.
        CRuntimeClass* record = findRuntimeClass(CString(className.constData()));
        QVERIFY(record);
        std::unique_ptr<CObject> made(record->createObject());
        QVERIFY(made && made->runtimeClass() == record);

        std::unique_ptr<CObject> original = sample(className);
        QVERIFY(original);
        // objectBytes gives what readObject needs to pick the class by itself, unlike
        // serializedBytes, whose output is read by calling serialize on an existing object. The
        // archive reads from a copy, so the original bytes stay available for the last comparison.
        const QByteArray bytes = objectBytes(original.get());
        QByteArray input = bytes;
        CArchive ar(&input, CArchive::Load);
        std::unique_ptr<CObject> back(ar.readObject(nullptr));
        QVERIFY(back);
        QCOMPARE(back->runtimeClass(), record);
        // Nothing may be left over, which catches a reader that stops before the end. Writing the
        // object again then catches a field that was read but not kept.
        QCOMPARE(ar.bytesRemaining(), 0);
        QCOMPARE(objectBytes(back.get()), bytes);
        // isEqual and accessibleText compare the objects in memory, beyond what their bytes show.
        // Casting the original statically is sound because the object read back has the same class
        // and has just passed the dynamic cast.
        if (auto* shape = dynamic_cast<MShape*>(back.get()))
            QVERIFY(shape->isEqual(static_cast<MGeometryElement*>(original.get())));
        if (auto* element = dynamic_cast<MGeometryElement*>(back.get())) {
            const auto* before = static_cast<MGeometryElement*>(original.get());
            QCOMPARE(element->accessibleText(1).toQString(), before->accessibleText(1).toQString());
        }
    }

    // A figure and an unchanged copy of it share their point lists' storage: both must still be
    // written whole, and read back as two figures (the second came out as references to the first's
    // points, which no reader accepts).
    void copiesSharingPointsCopyThroughTheArchive()
    {
        MShape shape(CString("Pair"));
        // The pointer is kept after the shape receives the triangle, because the copy two lines
        // below is made from it. The same is done with the pentagon.
        auto* triangle = new MTriangle(1200, 500, 1000, 1, CString("T"));
        shape.addChild(triangle);
        shape.addChild(new MTriangle(*triangle));
        auto* outline = new MSimplePolygon(5, 300.0, 1, CString("Pentagon"));
        shape.addChild(outline);
        shape.addChild(new MSimplePolygon(*outline));

        std::unique_ptr<MShape> copy;
        // The exception is caught so that its text reaches the test report. QFAIL leaves the
        // function, so the comparisons below run only with a finished copy.
        try {
            copy.reset(cloneByArchiveAs(&shape));
        } catch (const MArchiveException& error) {
            QFAIL(error.what());
        }
        QVERIFY(copy->isEqual(&shape));
        QCOMPARE(objectBytes(copy.get()), objectBytes(&shape));
    }

    // A shape's copy takes its kind noun as its description, which reads and copies as none: it is
    // not stored, so a copy writes what the original writes.
    void copiesStoreNoImpliedDescription()
    {
        MTriangle triangle(1200, 500, 1000, 1, CString("T"));
        MTriangle copy(triangle);
        // These two checks establish that the original and its copy do differ in what description
        // returns. Without that difference, equal bytes would say nothing about the description
        // being left out.
        QVERIFY(triangle.description().isEmpty());
        QCOMPARE(copy.description(), copy.kindNoun());
        QCOMPARE(serializedBytes(copy), serializedBytes(triangle));
    }

    // Each row holds data that is acceptable up to one version number, which is too high, and ends
    // there. For kinds that read a base first, that base has to be complete, or the reader would
    // fail before it reached the number under test.
    void futureVersion_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QByteArray>("data");

        // Runs the given writer on a storing archive and returns the bytes. Local objects are
        // destroyed only after the return value is made, so the archive is detached from the
        // buffer before the return.
        auto bytes = [](const std::function<void(CArchive&)>& write) {
            QByteArray data;
            CArchive ar(&data, CArchive::Store);
            write(ar);
            ar.detach();
            return data;
        };
        QTest::newRow("point") << QByteArray("MPoint") << bytes([](CArchive& ar) { ar.writeInt32(2); });
        QTest::newRow("vector") << QByteArray("MVector") << bytes([](CArchive& ar) { ar.writeInt32(2); });
        QTest::newRow("style") << QByteArray("MElementStyle") << bytes([](CArchive& ar) { ar.writeInt32(3); });
        // A circle's data starts with its element part, so the 3 is met as that part's version,
        // long before the circle's own.
        QTest::newRow("element part") << QByteArray("MSimpleCircle") << bytes([](CArchive& ar) { ar.writeInt32(3); });
        struct Newest
        {
            const char* name;
            int version;
        };
        // The numbers are the newest versions the classes accept, and each row writes one more:
        // MShape at 2 gets a 3. When a class gains a newer stored form its number must be raised
        // here, or the row would write an accepted version and fail.
        for (const Newest& row : {Newest{"MSimpleLineSegment", 1}, Newest{"MPointElement", 1}, Newest{"MSimpleCircle", 1},
                                  Newest{"MSimpleEllipse", 1}, Newest{"MSimpleArc", 1}, Newest{"MSimpleBezierFigure", 2},
                                  Newest{"MSimplePolygon", 1}, Newest{"MSimplePolyLine", 1}, Newest{"MShape", 2},
                                  Newest{"MSvgElement", 1}, Newest{"MParallelAndTransversal", 2}}) {
            const int next = row.version + 1;
            QTest::newRow(row.name) << QByteArray(row.name) << bytes([next](CArchive& ar) {
                writeElementPart(ar);
                ar.writeInt32(next);
            });
        }
        // The rounded rectangle's own version follows its Bezier part.
        QTest::newRow("rounded rectangle") << QByteArray("MSimpleRoundedRect") << bytes([](CArchive& ar) {
            // The Bezier part is version 1 with a count of 0, a complete but empty curve. The
            // reader therefore gets past it and meets the 2 as the rounded rectangle's own
            // version.
            writeElementPart(ar);
            ar.writeInt32(1);
            ar.writeCount(0);
            ar.writeInt32(2);
        });
        // The kite's own version comes before its polygon part.
        QTest::newRow("kite") << QByteArray("MKite") << bytes([](CArchive& ar) { ar.writeInt32(2); });

        // Solids and stored-only kinds: the own version after the base's form, or first.
        auto after = [&](const QByteArray& base) {
            return base + bytes([](CArchive& ar) { ar.writeInt32(2); });
        };
        const QByteArray shapePart = serializedBytes(MShape());
        for (const char* name : {"MPrism", "MPyramid", "MSphere", "MCylinder", "MCone", "M3DGraph",
                                 "MFixedCharacterGrid"})
            QTest::newRow(name) << QByteArray(name) << after(shapePart);
        // These two read their own version before the prism or pyramid form, so a lone 2 is enough
        // and no base is written.
        for (const char* name : {"MRectangularPrism", "MRectangularPyramid"})
            QTest::newRow(name) << QByteArray(name) << bytes([](CArchive& ar) { ar.writeInt32(2); });
        const QByteArray prismForm = serializedBytes(MPrism());
        for (const char* name : {"MPolygonPrismEx", "MRectangularPrismEx", "MTriangularPrismEx"})
            QTest::newRow(name) << QByteArray(name) << after(prismForm);
        const QByteArray pyramidForm = serializedBytes(MPyramid());
        for (const char* name : {"MPolygonPyramidEx", "MRectangularPyramidEx", "MTriangularPyramidEx"})
            QTest::newRow(name) << QByteArray(name) << after(pyramidForm);
        QTest::newRow("MRoundedRect") << QByteArray("MRoundedRect")
                                      << after(serializedBytes(MBezierFigure(CString("B"))));
    }

    void coordinatesPastAnyPage_data()
    {
        // In the MPoint rows x is the value under test and the radius is ignored. In the circle
        // and arc rows the radius is under test and x is the centre's, kept at 0.
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("radius");
        QTest::addColumn<bool>("refused");
        QTest::newRow("point at -1.7e22") << QByteArray("MPoint") << -1.72662e22 << 0.0 << true;
        // 2^31 is one more than the largest 32-bit int, 2147483647, so this value could not be
        // converted to one.
        QTest::newRow("point at 2^31") << QByteArray("MPoint") << 2147483648.0 << 0.0 << true;
        // Every ordered comparison with nan is false, so a check that only asks whether the value
        // exceeds a limit would let it through. This row requires it to be refused.
        QTest::newRow("point at nan") << QByteArray("MPoint") << std::nan("") << 0.0 << true;
        // This row and the next sit on either side of the limit: 1000001 is refused while a
        // magnitude of exactly 1000000 is still read.
        QTest::newRow("point at 1e6 + 1") << QByteArray("MPoint") << 1000001.0 << 0.0 << true;
        QTest::newRow("point at -1e6") << QByteArray("MPoint") << -1000000.0 << 0.0 << false;
        QTest::newRow("point at 9318") << QByteArray("MPoint") << 9318.0 << 0.0 << false;
        QTest::newRow("circle of radius 1e22") << QByteArray("MSimpleCircle") << 0.0 << 1e22 << true;
        QTest::newRow("circle of radius 700") << QByteArray("MSimpleCircle") << 0.0 << 700.0 << false;
        QTest::newRow("arc of radius inf") << QByteArray("MSimpleArc") << 0.0 << HUGE_VAL << true;
        QTest::newRow("arc of radius 700") << QByteArray("MSimpleArc") << 0.0 << 700.0 << false;
    }

    // A coordinate or radius no page can hold comes only from a damaged file, and laying it out would
    // overflow the figure's extents: reading it fails as a damaged datum does.
    void coordinatesPastAnyPage()
    {
        QFETCH(QByteArray, className);
        QFETCH(double, x);
        QFETCH(double, radius);
        QFETCH(bool, refused);
        QByteArray data;
        {
            // Only reading refuses such values. The writer must accept them, since the bytes are
            // made with MPoint's own serialize.
            CArchive ar(&data, CArchive::Store);
            if (className == "MPoint") {
                MPoint(x, 702.0).serialize(ar);
            } else {
                writeElementPart(ar);
                // The own version, the radius and, for an arc, two more doubles come before the
                // centre point. With this order the 1e22 lands in the radius and all other fields
                // stay within range.
                ar.writeInt32(1);
                ar.writeDouble(radius);
                if (className == "MSimpleArc") {
                    ar.writeDouble(0.0);
                    ar.writeDouble(90.0);
                }
                MPoint(x, 702.0).serialize(ar);
            }
            ar.detach();
        }
        std::unique_ptr<CObject> object(findRuntimeClass(CString(className.constData()))->createObject());
        CArchive ar(&data, CArchive::Load);
        if (refused) {
            // The read has to end in an MArchiveException. The test returns at once, because the
            // remaining byte count means something only after a complete read.
            QVERIFY_THROWS_EXCEPTION(MArchiveException, object->serialize(ar));
            return;
        }
        object->serialize(ar);
        QCOMPARE(ar.bytesRemaining(), 0);
    }

    void storedLengthsPastAnyPage_data()
    {
        QTest::addColumn<QByteArray>("className");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("refused");

        // The own part after the base's form: 'i' an int32 (the version first), 'd' a double; the
        // doubles are the lengths, tilts and measures, all within reach but the one under test. A
        // prism's or pyramid's stored base follows. One archive holds it all, as one file does.
        using Part = std::function<void(CArchive&)>;
        // measures must name the doubles of fields in their order, one name for each 'd'. The
        // index of a name is also the index of the double that crafted replaces, so a missing or
        // swapped name would label the wrong row.
        struct Kind
        {
            const char* name;
            Part base;
            const char* fields;
            QList<const char*> measures;
            Part after;
        };
        // The objects are held by shared pointers because each lambda is stored in a
        // std::function, which must be copyable. Every copy then keeps its object alive for as
        // long as it can be called.
        const auto triangle = std::make_shared<MPolygon>(MTriangle(1200, 500, 1000, 1, CString("T")));
        const auto drawing = std::make_shared<MShape>(CString("Drawing"));
        drawing->addChild(new MSimpleLineSegment(0, 0, 900, 400, CString("Edge")));
        const auto prism = std::make_shared<MPrism>(*triangle, 800, 40, 0, CString("P"), 0);
        const auto pyramid = std::make_shared<MPyramid>(*triangle, 800, 35, CString("Y"));
        const Part shapePart = [drawing](CArchive& ar) { drawing->serialize(ar); };
        const Part prismForm = [prism](CArchive& ar) { prism->serialize(ar); };
        const Part pyramidForm = [pyramid](CArchive& ar) { pyramid->serialize(ar); };
        const Part basePolygon = [triangle](CArchive& ar) { triangle->serialize(ar); };
        // Calling an empty std::function throws, so kinds without a trailing part get a function
        // that does nothing. crafted can then call base and after without testing them.
        const Part nothing = [](CArchive&) {};
        // The MCone and MPrism entries are used again below by position, as kinds[0] and kinds[3],
        // so reordering this list means changing those indexes too.
        const QList<Kind> kinds = {
            {"MCone", shapePart, "iddd", {"height", "radius", "tilt"}, nothing},
            {"MCylinder", shapePart, "iddd", {"height", "radius", "tilt"}, nothing},
            {"MSphere", shapePart, "idd", {"radius", "tilt"}, nothing},
            {"MPrism", shapePart, "iddd", {"height", "x tilt", "y tilt"}, basePolygon},
            {"MPyramid", shapePart, "idd", {"height", "tilt"}, basePolygon},
            {"MPolygonPrismEx", prismForm, "iidd", {"second measure", "third measure"}, nothing},
            {"MRectangularPrismEx", prismForm, "iddd", {"first measure", "second measure", "third measure"}, nothing},
            {"MTriangularPrismEx", prismForm, "idddd", {"first side", "second side", "third side", "height"}, nothing},
            {"MPolygonPyramidEx", pyramidForm, "iiddi", {"second measure", "third measure"}, nothing},
            {"MRectangularPyramidEx", pyramidForm, "idddi", {"first measure", "second measure", "third measure"},
             nothing},
            {"MTriangularPyramidEx", pyramidForm, "idddd",
             {"first measure", "second measure", "third measure", "fourth measure"}, nothing},
        };
        const auto crafted = [](const Kind& kind, int damaged, double value, const Part& before = {}) {
            QByteArray data;
            CArchive ar(&data, CArchive::Store);
            if (before)
                before(ar);
            kind.base(ar);
            int measure = 0;
            // Only the doubles are counted by measure, and each int32 is written as 1. With
            // "iddd", damaged 1 and value 1e22, the output is 1, 1000000, 1e22, 1000000. A damaged
            // of -1 matches no double, so every length stays at 1000000.
            for (const char* f = kind.fields; *f; ++f) {
                if (*f == 'i')
                    ar.writeInt32(1);
                else
                    ar.writeDouble(measure++ == damaged ? value : 1000000.0);
            }
            kind.after(ar);
            ar.detach();
            return data;
        };
        for (const Kind& kind : kinds) {
            // All lengths are at 1000000 here, so this row also shows that the limit itself is
            // accepted. The rows after it change one double each, so a refusal can come only from
            // that field.
            QTest::addRow("%s within reach", kind.name) << QByteArray(kind.name) << crafted(kind, -1, 0) << false;
            for (int i = 0; i < kind.measures.size(); ++i)
                QTest::addRow("%s, %s 1e22", kind.name, kind.measures[i])
                    << QByteArray(kind.name) << crafted(kind, i, 1e22) << true;
        }
        QTest::newRow("MCone, height nan") << QByteArray("MCone") << crafted(kinds[0], 0, std::nan("")) << true;
        // The rectangular prism's own version comes before its prism form.
        QTest::newRow("MRectangularPrism, height -1e22")
            << QByteArray("MRectangularPrism")
            << crafted(kinds[3], 0, -1e22, [](CArchive& ar) { ar.writeInt32(1); }) << true;

        // A picture's scale and transform, and a line's width: the layout measures with each.
        const auto picture = [](double pictureScale, const QTransform& user) {
            QByteArray data;
            CArchive ar(&data, CArchive::Store);
            // The order is that of a stored picture: element part, version, picture number, scale,
            // point, transform. Only the scale and the transform vary between the rows.
            writeElementPart(ar);
            ar.writeInt32(1);
            ar.writeInt32(27);
            ar.writeDouble(pictureScale);
            MPoint(500, 400).serialize(ar);
            ar.writeTransform(user);
            ar.detach();
            return data;
        };
        QTest::newRow("picture at scale 2.5, turned") << QByteArray("MSvgElement")
                                                      << picture(2.5, QTransform().rotate(30)) << false;
        QTest::newRow("picture at scale 1e22") << QByteArray("MSvgElement") << picture(1e22, QTransform()) << true;
        QTest::newRow("picture at scale nan") << QByteArray("MSvgElement") << picture(std::nan(""), QTransform()) << true;
        // The stored scale is 1 in this row and the next, so the refusal has to come from the
        // transform: first from its scaling, then from its offset alone.
        QTest::newRow("picture scaled 1e12 by its transform")
            << QByteArray("MSvgElement") << picture(1, QTransform::fromScale(1e12, 1e12)) << true;
        QTest::newRow("picture moved 1e22 by its transform")
            << QByteArray("MSvgElement") << picture(1, QTransform::fromTranslate(1e22, 0)) << true;
        // The width travels inside the element's style, so this goes through the ordinary setStyle
        // and serialize and needs no bytes written by hand.
        const auto dot = [](int width) {
            MPointElement point(300, 200, CString("Dot"));
            point.setStyle(MElementStyle(0, width, 0x2000));
            return serializedBytes(point);
        };
        QTest::newRow("line width 40") << QByteArray("MPointElement") << dot(40) << false;
        QTest::newRow("line width 2^31 - 1") << QByteArray("MPointElement") << dot(2147483647) << true;
        // 2147483648 does not fit in an int, so the smallest int is written as a subtraction
        // instead of a negated literal.
        QTest::newRow("line width -2^31") << QByteArray("MPointElement") << dot(-2147483647 - 1) << true;
    }

    // A length no page can hold comes only from a damaged file: reading it fails as a damaged datum
    // does. What is read is laid out as a page does, without overflowing.
    void storedLengthsPastAnyPage()
    {
        QFETCH(QByteArray, className);
        QFETCH(QByteArray, data);
        QFETCH(bool, refused);
        std::unique_ptr<CObject> object(findRuntimeClass(CString(className.constData()))->createObject());
        CArchive ar(&data, CArchive::Load);
        // The outcome is recorded and compared at the end, since a row that loads must also go
        // through the layout below, which an expected-exception macro would not allow for.
        bool threw = false;
        try {
            object->serialize(ar);
        } catch (const MArchiveException&) {
            threw = true;
        }
        if (!threw) {
            // The object gives up its ownership here because the element is handed to a figure as
            // a child.
            auto* element = dynamic_cast<MGeometryElement*>(object.release());
            QVERIFY(element);
            QCOMPARE(ar.bytesRemaining(), 0);
            MShape figure(CString("Figure"));
            figure.addChild(element);
            int position[2] = {0, 0};
            const MLayoutBox box = figure.paintInline(nullptr, position, 1);
            // Extents that overflowed could come out as zero or negative, so positive sizes are
            // required of the figure's box and of the element's own size.
            QVERIFY(box.width() > 0 && box.height() > 0);
            QVERIFY(element->size().width > 0);
        }
        QCOMPARE(threw, refused);
    }

    // A version newer than the program knows is refused before anything else is read.
    void futureVersion()
    {
        QFETCH(QByteArray, className);
        QFETCH(QByteArray, data);
        std::unique_ptr<CObject> object(findRuntimeClass(CString(className.constData()))->createObject());
        data.append(QByteArray(64, '\0'));   // room that a misread would consume silently
        CArchive ar(&data, CArchive::Load);
        // The exception must be the one for a future version, so a row refused merely as damaged
        // data does not pass. The appended zeros keep a reader that ignores the version from
        // failing just because the data ran out.
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, object->serialize(ar));
    }
};

// The .moc file is included after this because a class with Q_OBJECT is defined in this source
// file, and the code moc generates needs to see that definition.
VELTO_TEST_CLASS(TstFigureArchive)
#include "tst_figurearchive.moc"
