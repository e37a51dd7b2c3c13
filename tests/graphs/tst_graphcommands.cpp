// The graph command language on a coordinate plane, the user graph elements that store and run
// command lines, and a picture of the example lines for a person to look at.

#include "archivehelpers.h"
#include "carchive.h"
#include "mathclasses.h"
#include "mexception.h"
#include "mgeometrygraph.h"
#include "mpaintcontext.h"
#include "msimpleellipse.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "mspiral.h"
#include "musergraphelement.h"
#include "plottesthelpers.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QBuffer>
#include <QTest>

#include <memory>

namespace {

// The program's own example lines; each draws on a −10..10 plane.
const char* const kCommandExamples[] = {
    "xx - 2",
    "x = (y+2)(y-1)(y-3)/2",
    "y < -x/2 + 1",
    "circle(2, 1, 3)",
    "triangle(4, 4, 5, -5, -3, 3)",
    "(1, 1)",
    "line(-5, -4, 7, 3)",
    "rectangle(-1, -1, 3, 5)",
    "ellipse(2, 2, 4, 2)",
    "system(y < x+1, y >= -2x)",
    "arc(2, 2, 5, 180, 270)",
    "shadebetween(e^-xx, 0, -3, 0)",
    "circle(11/4, -5/4, 10^(3/2)/8)",
    "line(0, 0, 4sqrt(2), 4sqrt(2))",
};

// Each call gives a fresh plane with the same axes and grid, so its child count also serves as the
// baseline for a plane on which nothing was drawn. 3000 across 20 units gives 150 logical units
// per graph unit.
std::unique_ptr<MGeometryGraph> commandPlane()
{
    return std::make_unique<MGeometryGraph>(-10, 10, -10, 10, 3000, 3000, 1, 1, 0, 1, CString("Plane"), 1, 1, 1);
}

// The list is taken by non-const reference because the same serialize method both stores and
// loads.
QByteArray storeUserElements(MUserGraphElementList& list)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    list.serialize(ar);
    ar.detach();
    return bytes;
}

// The bytes are taken by value because the archive needs a pointer to a modifiable array. The
// caller's copy can be loaded again or altered afterwards.
void loadUserElements(QByteArray bytes, MUserGraphElementList& list)
{
    CArchive ar(&bytes, CArchive::Load);
    list.serialize(ar);
}

} // namespace

// Each test starts from fresh planes and lists. Shapes returned by a command belong to the plane
// that drew them, so a plane has to outlive any use of its shapes.
class TstGraphCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first test function.
    void initTestCase() { registerMathClasses(); }

    // Under a comma-decimal locale: numbers in lines and messages keep their ".".
    void commands_data()
    {
        QTest::addColumn<QString>("line");
        // This column tells whether a shape is returned, not whether something is drawn. False
        // with an empty error covers both function commands, which draw without returning a shape,
        // and lines that are no command at all.
        QTest::addColumn<bool>("shape");
        QTest::addColumn<QString>("error");

        // The example text doubles as the row name, so a failure names the line that caused it.
        for (const char* example : kCommandExamples)
            QTest::newRow(example) << example << true << QString();
        QTest::newRow("keyword case ignored") << "CIRCLE(0, 0, 2)" << true << QString();
        // Messages are compared in full, including the line break between the usage and the
        // reason.
        QTest::newRow("circle count") << "circle(0, 0)" << false
                                      << "circle(xCenter, yCenter, radius)\nExactly three values required.";
        QTest::newRow("circle variable") << "circle(0, 0, r)" << false << "Could not approximate r";
        QTest::newRow("circle expression") << "circle(0, 0, 2r - 1)" << false << "Could not approximate 2r - 1";
        QTest::newRow("decimal in the message") << "circle(0, 0, 0.5r)" << false << "Could not approximate 0.5r";
        // A circle that touches the border is still on the graph: 0 + 10 = 10 equals xmax. The
        // next row reaches 10.5 and is refused.
        QTest::newRow("circle on the border") << "circle(0, 0, 10)" << true << QString();
        QTest::newRow("circle off graph") << "circle(0, 0, 10.5)" << false << "Circle goes off graph";
        QTest::newRow("centre off graph") << "circle(20, 0, 1)" << false << "Center is not on graph";
        // Both the centre and the radius are wrong here. The expected message fixes the order of
        // the checks, with the centre first.
        QTest::newRow("centre before radius") << "circle(20, 0, -1)" << false << "Center is not on graph";
        QTest::newRow("radius") << "circle(0, 0, -1)" << false << "Radius must be positive";
        // The centre (50, 50) is off the graph too, but an arc reports the arc as a whole and not
        // its centre.
        QTest::newRow("arc off graph") << "arc(50, 50, 5, 0, 90)" << false << "Arc goes off graph";
        // The line begins with "arc", so it is answered with the usage of the arc command and not
        // read as a function of x.
        QTest::newRow("arcsine alone") << "arcsin(x)" << false
                                       << "arc(xCenter, yCenter, radius, startAngle, endAngle)\nExactly five "
                                          "values required.";
        QTest::newRow("line second point") << "line(0, 0, 11, 0)" << false << "Second point is not on graph";
        // The short keyword rect works like rectangle, and each corner is checked by itself so
        // that the message can name it.
        QTest::newRow("rect first corner") << "rect(-11, 0, 1, 1)" << false << "First point is not on graph";
        QTest::newRow("triangle third") << "triangle(0, 0, 1, 1, 2, 12)" << false << "Third point is not on graph";
        QTest::newRow("ellipse radii") << "ellipse(0, 0, 0, 2)" << false << "Radii must be positive";
        // The horizontal radius 9 fits in the window and the vertical radius 11 does not, so both
        // directions have to be checked.
        QTest::newRow("ellipse off") << "ellipse(0, 0, 9, 11)" << false << "Ellipse goes off graph";
        QTest::newRow("system one") << "system(y < x)" << false
                                    << "system(inequality1, inequality2, ...)\nTwo or more inequalities required.";
        QTest::newRow("system not a call") << "system y < x" << false << "system(inequality1, inequality2, ...)";
        QTest::newRow("system undrawable") << "system(y < x, y <> 2)" << false
                                           << "Unable to draw that system.\nBoundaries must be functions of x or "
                                              "vertical lines like x < 4.";
        // The quoted part keeps the blank after the comma, because the message shows the piece as
        // it was split off.
        QTest::newRow("system bad part") << "system(y < x, y < x$1)" << false << "' y < x$1' contains an error";
        QTest::newRow("shade mixed") << "shadebetween(x, y)" << false
                                     << "Both parts must be a function of x, or both a function of y";
        QTest::newRow("shade variables") << "shadebetween(x + z, x)" << false << "Too many variables";
        // Three arguments give a start without a stop, which fits neither the form with two nor
        // the form with four. The usage text spells the keyword with capitals.
        QTest::newRow("shade count") << "ShadeBetween(x, 1, 2)" << false
                                     << "ShadeBetween(func1, func2, [start, stop])\nExactly two "
                                        "expressions/equations required.  Start and stop are optional.";
        QTest::newRow("shade kind") << "shadebetween(y < 2, x)" << false
                                    << "First parameter must be an expression or equation";
        QTest::newRow("shade isolate") << "shadebetween(x, x + y = 2)" << false << "Isolate x or y on one side";
        // Here the unreadable value stands in quotes, unlike in the circle messages above.
        QTest::newRow("shade stop") << "shadebetween(x, 0, 1, q)" << false << "Could not approximate 'q'";
        // Success without a shape: the command draws through a copy of the plane and returns null,
        // so an empty message is the only sign that it worked.
        QTest::newRow("function draws") << "function(x^2, x > 0)" << false << QString();
        QTest::newRow("function without domain") << "function(x^2)" << false << "function(expression, domain)";
        QTest::newRow("piecewise draws") << "piecewise [x^2] if [x<0], [x] if [x>=0]" << false << QString();
        QTest::newRow("piecewise unreadable") << "piecewise [x^2]" << false
                                              << "piecewise [func1] if [cond1], [func2] if [cond2], ...";
        // The expression reader knows no bars or superscripts, and reads a missing operand as 0:
        // such lines say why instead of drawing nothing or another graph.
        QTest::newRow("abs bars") << "y = |x|" << false << "Write absolute values as abs(x)";
        QTest::newRow("abs bars shifted") << "y = |x - 2|" << false << "Write absolute values as abs(x)";
        QTest::newRow("abs bars scaled") << "y = 2|x|" << false << "Write absolute values as abs(x)";
        QTest::newRow("abs bars inequality") << "y < |x|" << false << "Write absolute values as abs(x)";
        QTest::newRow("abs bars in a system") << "system(y < |x|, y > 0)" << false
                                              << "Write absolute values as abs(x)";
        QTest::newRow("superscript square") << "y = x\u00B2" << false << "Write powers with ^, as in x^2";
        // U+2075 lies outside Latin-1 while the superscript two above lies inside it, so the pair
        // covers both kinds of character on the way into a CString.
        QTest::newRow("superscript five") << "y = x\u2075 - 1" << false << "Write powers with ^, as in x^2";
        QTest::newRow("abs written out") << "y = abs(x - 2)" << true << QString();
        QTest::newRow("power written out") << "y = x^2" << true << QString();
        QTest::newRow("trailing plus") << "y = 2x +" << false << "The equation is incomplete";
        // Blanks and tabs after the operator must not hide that its operand is missing.
        QTest::newRow("trailing blanks") << "y = 2x - \t" << false << "The equation is incomplete";
        QTest::newRow("empty right side") << "y =" << false << "The equation is incomplete";
        QTest::newRow("empty left side") << "= 2x" << false << "The equation is incomplete";
        QTest::newRow("operand missing inside") << "y = 2x + * 3" << false << "The equation is incomplete";
        // An operator directly before a closing parenthesis lacks its operand as well, even though
        // the line goes on after it.
        QTest::newRow("before a parenthesis") << "y = 2(x -) + 1" << false << "The equation is incomplete";
        QTest::newRow("system part") << "system(y < x, y >)" << false << "The inequality is incomplete";
        QTest::newRow("inequality side") << "y < x/" << false << "The inequality is incomplete";
        // The wording follows the kind of text: equation for a plain line, inequality for a
        // comparison, expression for an argument of a figure.
        QTest::newRow("figure argument") << "circle(0, 0, 2 +)" << false << "The expression is incomplete";
        QTest::newRow("function domain") << "function(x^2, x >)" << false << "The inequality is incomplete";
        // A sign at the start, after another operator or in an exponent belongs to the number that
        // follows and must not be taken for a missing operand.
        QTest::newRow("signs still read") << "y = -x + -2^-1" << true << QString();
        // An empty line and plain words are no commands. They return no shape and also no message.
        QTest::newRow("empty line") << "" << false << QString();
        QTest::newRow("plain words") << "hello there" << false << QString();
    }
    void commands()
    {
        QFETCH(QString, line);
        QFETCH(bool, shape);
        QFETCH(QString, error);
        // The locale object stays in force until the end of the test, so both the reading of "0.5"
        // and the writing of messages run under it.
        GermanLocale german;
        auto plane = commandPlane();
        // Starting with old text proves that a run without an error clears the message.
        CString message("stale");
        MShape* result = plane->runGraphCommand(CString(line), 0x0000C8, 1.0, CString(" Mine "), message);
        QCOMPARE(message.toQString(), error);
        QCOMPARE(result != nullptr, shape);
        // The content flag must be set after every row, including those that fail or draw nothing.
        QVERIFY(plane->hasContent());
        // A failing line draws nothing at all.
        if (!error.isEmpty())
            QCOMPARE(plane->childCount(), commandPlane()->childCount());
        // The returned pointer is borrowed: the plane holds the shape among its children, and the
        // caller must not delete it.
        if (result)
            QVERIFY(plane->children().contains(result));
    }

    // Figures: one primitive in graph units, the pen scaled by the thickness, the plane's name, and
    // a sentence with numbers written with "." whatever the locale.
    void figureShapes()
    {
        GermanLocale german;
        auto plane = commandPlane();
        CString error;
        MShape* circle = plane->runGraphCommand("circle(0.5, -1, 2.5)", 0x00FF00, 2.0, CString("C"), error);
        QVERIFY(circle);
        // A figure carries the name of the plane and not the element name "C" passed in, unlike
        // the lines in elementNames below.
        QCOMPARE(circle->name().toQString(), QStringLiteral("Plane"));
        QCOMPARE(circle->childCount(), 1);
        auto* ellipse = dynamic_cast<MSimpleEllipse*>(circle->childAt(0));
        QVERIFY(ellipse);
        // A thickness of 2.0 gives a pen 40 wide, so 1.0 stands for 20.
        QCOMPARE(ellipse->style().width(), 40);
        QCOMPARE(ellipse->style().color(), QColor(0, 255, 0));
        QVERIFY2(plane->showingText().toQString().contains(
                     QStringLiteral("a circle centered at (0.5, -1) with radius 2.5")),
                 plane->showingText().data());

        MShape* arc = plane->runGraphCommand("arc(2, 2, 5, 180, 270)", 0x0000FF, 1.0, CString(), error);
        // The arc is returned as the spiral itself, while the circle and the rectangle come as a
        // shape that holds the primitive as its child.
        QVERIFY(dynamic_cast<MSpiral*>(arc));
        QVERIFY(plane->showingText().toQString().contains(
            QStringLiteral("an arc of a circle centered at (2, 2) with radius 5, from 180 to 270 degrees")));

        MShape* rect = plane->runGraphCommand("rectangle(-1, -1, 3, 5)", 0, 1.0, CString(), error);
        QVERIFY(rect);
        auto* polygon = dynamic_cast<MSimplePolygon*>(rect->childAt(0));
        QVERIFY(polygon);
        QCOMPARE(polygon->points().size(), 4);
        // The polygon is stored in logical units, so the corner is converted back first. Index 2
        // is the corner opposite the first: (450, 750) / 150 = (3, 5).
        const MPoint corner = plane->pointToUnits(polygon->points().at(2));
        QCOMPARE(corner.x, 3.0);
        QCOMPARE(corner.y, 5.0);
    }

    // Math lines take the element name; systems and shading take it and scale their lines.
    void elementNames()
    {
        auto plane = commandPlane();
        CString error;
        // The blanks and the tab around the name must be trimmed before the curve takes it.
        MShape* curve = plane->runGraphCommand("xx - 2", 0, 1.0, CString("  parabola\t"), error);
        QVERIFY(curve);
        QCOMPARE(curve->name().toQString(), QStringLiteral("parabola"));
        MShape* system = plane->runGraphCommand("system(y < x+1, y >= -2x)", 0, 1.0, CString("S"), error);
        QVERIFY(system);
        QCOMPARE(system->name().toQString(), QStringLiteral("S"));
    }

    // A function or piecewise command draws through a copy of the plane: the plane gains the
    // curve and nothing it already held, and no sentence.
    void functionDrawsThroughACopy()
    {
        auto plane = commandPlane();
        // The axes and grid are children already. New shapes are added after them, so this count
        // is also the index at which the curve's shapes begin.
        const int before = plane->childCount();
        const CString showing = plane->showingText();
        CString error;
        // Null is the normal result here, so success is read from the empty message and the larger
        // child count.
        QVERIFY(!plane->runGraphCommand("function(x^2, x > 0)", 0x0000C8, 2.0, CString("F"), error));
        QVERIFY(error.isEmpty());
        QCOMPARE(plane->showingText().toQString(), showing.toQString());
        QVERIFY(plane->childCount() > before);
        // Only the curve (and its open end at the origin) came over: every added polyline lies in x > 0.
        bool curveFound = false;
        for (int i = before; i < plane->childCount(); ++i) {
            auto* added = dynamic_cast<MShape*>(plane->childAt(i));
            if (!added)
                continue;
            // The polylines may be nested inside the added shape, so they are collected from it
            // before their points are checked in graph units.
            for (MSimplePolyLine* line : plotElementsOf<MSimplePolyLine>(added)) {
                curveFound = true;
                // The curve starts at the open end x = 0, so a small tolerance allows for rounding
                // in the conversion to logical units and back.
                for (const MPoint& p : plotPointsInUnits(*plane, *line))
                    QVERIFY(p.x >= -0.001);
                QCOMPARE(line->style().width() > 0, true);
            }
        }
        // Without this check the loop could pass simply because it met no polyline.
        QVERIFY(curveFound);
        // Drawing the same again brings nothing the plane does not hold already, not even the
        // emptied groups of its axes and grid.
        const int withCurve = plane->childCount();
        // The pen is 1.0 now and was 2.0 before, yet nothing may be added. What counts as already
        // held must not depend on the thickness.
        QVERIFY(!plane->runGraphCommand("function(x^2, x > 0)", 0x0000C8, 1.0, CString("F"), error));
        QCOMPARE(plane->childCount(), withCurve);
    }

    void userElementDefaultsRoundTrip()
    {
        MUserGraphElementList list;
        list.ensureCount(1);
        // The error text describes the last run and is not part of the stored element. Setting it
        // here shows that it reaches neither the bytes nor the loaded copy.
        list.elementAt(0)->errorText = "old";
        const QByteArray bytes = storeUserElements(list);
        // Version, count, then the element: version, empty command, colour, 1.0, empty name.
        QCOMPARE(bytes.toHex(), QByteArray("01000000"
                                           "01000000"
                                           "01000000"
                                           "00"
                                           "0000aa00"
                                           "000000000000f03f"
                                           "00"));
        MUserGraphElementList read;
        loadUserElements(bytes, read);
        QCOMPARE(read.count(), 1);
        const MUserGraphElement* e = read.elementAt(0);
        QVERIFY(e->command.isEmpty());
        // The default colour appears in the bytes as 0000aa00 because the integer is stored with
        // its low byte first.
        QCOMPARE(e->color, 0xAA0000);
        QCOMPARE(e->thickness, 1.0);
        QVERIFY(e->name.isEmpty());
        QVERIFY(e->errorText.isEmpty());
    }

    void userElementListReplacesAndCopies()
    {
        MUserGraphElementList source;
        source.ensureCount(2);
        // The setAll methods change every element in the list at once. Only the name is set on a
        // single element, to tell the second from the first.
        source.setAllCommands("circle(0, 0, 1)");
        source.setAllColors(0x123456);
        source.setAllThicknesses(2.5);
        source.elementAt(1)->name = "second";
        const QByteArray bytes = storeUserElements(source);

        MUserGraphElementList target;
        // The target starts with more elements than are stored. Ending with 2 and not 7 proves
        // that loading replaces the contents instead of appending to them.
        target.ensureCount(5);
        loadUserElements(bytes, target);
        QCOMPARE(target.count(), 2);
        QCOMPARE(target.elementAt(1)->command.toQString(), QStringLiteral("circle(0, 0, 1)"));
        QCOMPARE(target.elementAt(1)->color, 0x123456);
        QCOMPARE(target.elementAt(1)->thickness, 2.5);
        QCOMPARE(target.elementAt(1)->name.toQString(), QStringLiteral("second"));

        MUserGraphElementList copy(source);
        QCOMPARE(copy.count(), 2);
        // The copy owns elements of its own. Shared pointers would be deleted twice when both
        // lists go away.
        QVERIFY(copy.elementAt(0) != source.elementAt(0));
        // Self-assignment must not delete the elements before copying from them.
        copy = copy;
        QCOMPARE(copy.count(), 2);
        target = source;
        QCOMPARE(target.count(), 2);
        QCOMPARE(target.elementAt(1)->name.toQString(), QStringLiteral("second"));
    }

    void userElementListQueries()
    {
        MUserGraphElementList list;
        list.ensureCount(2);
        QCOMPARE(list.count(), 2);
        // ensureCount only ever adds elements. Asking for 1 when there are 2 leaves both in place.
        list.ensureCount(1);
        QCOMPARE(list.count(), 2);
        list.append(new MUserGraphElement);
        list.ensureCount(2);
        QCOMPARE(list.count(), 3);
        QVERIFY(!list.elementAt(-1));
        // With three elements, index 3 is the first one past the end. Indexes out of range give
        // null, so a caller can test the pointer.
        QVERIFY(!list.elementAt(3));
        QVERIFY(list.elementAt(2));

        std::vector<std::unique_ptr<MUserGraphElement>> taken;
        // The pointers are collected before detachAll, because afterwards the list can no longer
        // reach them. detachAll empties the list without deleting, which leaves the unique_ptrs as
        // the sole owners.
        for (int i = 0; i < list.count(); ++i)
            taken.emplace_back(list.elementAt(i));
        list.detachAll();
        QCOMPARE(list.count(), 0);
    }

    // A stored count is a plain int32: a negative one is a bad file, and a huge one reads only
    // what the bytes can hold.
    void userElementListCountIsBounded()
    {
        // List version 1 followed by a count of −1, stored as ffffffff.
        QByteArray negative = QByteArray::fromHex("01000000ffffffff");
        MUserGraphElementList list;
        QVERIFY_THROWS_EXCEPTION(MArchiveInvalidSchema, loadUserElements(negative, list));

        MUserGraphElementList one;
        one.ensureCount(1);
        QByteArray huge = storeUserElements(one);
        // Bytes 4 to 7 hold the count, after the version. It becomes 2147483647 while the data
        // still holds one element, so loading must stop at the end of the data and must not
        // reserve room for the claimed number.
        huge.replace(4, 4, QByteArray::fromHex("ffffff7f"));
        MUserGraphElementList read;
        loadUserElements(huge, read);
        QCOMPARE(read.count(), 1);

        // List version 2 with a count of 0, so the version alone has to cause the exception.
        QByteArray future = QByteArray::fromHex("0200000000000000");
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, loadUserElements(future, read));
        QByteArray futureElement = storeUserElements(one);
        // Byte 8 is the low byte of the first element's own version, after four bytes of list
        // version and four of count. Elements check their version separately from the list.
        futureElement[8] = 2;
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, loadUserElements(futureElement, read));
    }

    // Each element keeps the shape of its last run, borrowed from the plane; a function command
    // draws without a shape, a failing or empty line leaves null.
    void plotAll()
    {
        MUserGraphElementList list;
        list.ensureCount(3);
        list.elementAt(0)->command = "circle(2, 1, 3)";
        list.elementAt(1)->command = "function(x^2, x > 0)";
        list.elementAt(2)->errorText = "stale";
        // This plane lives until the test ends, so the borrowed shape stays valid. Giving it to
        // every element makes it visible whether plotAll replaces or clears the pointer.
        auto stale = commandPlane();
        CString error;
        MShape* staleShape = stale->runGraphCommand("circle(0, 0, 1)", 0, 1.0, CString(), error);
        QVERIFY(staleShape);
        for (int i = 0; i < 3; ++i)
            list.elementAt(i)->lastShape = staleShape;
        auto plane = commandPlane();
        const int before = int(plane->children().size());
        // The result counts the elements that gave a shape. The function command draws but returns
        // none, and the empty line draws nothing, so three elements give 1.
        QCOMPARE(list.plotAll(*plane), 1);
        QVERIFY(int(plane->children().size()) > before);
        QVERIFY(list.elementAt(0)->lastShape);
        QVERIFY(plane->children().contains(list.elementAt(0)->lastShape));
        QVERIFY(dynamic_cast<MSimpleEllipse*>(list.elementAt(0)->lastShape->childAt(0)));
        QVERIFY(list.elementAt(1)->errorText.isEmpty());
        QVERIFY(!list.elementAt(1)->lastShape);
        // An empty command still counts as a run: it clears the old error text and the old shape.
        QVERIFY(list.elementAt(2)->errorText.isEmpty());
        QVERIFY(!list.elementAt(2)->lastShape);

        // Copies carry the error text and the borrowed shape with the stored fields.
        list.elementAt(0)->name = "ring";
        list.elementAt(0)->errorText = "kept";
        const MUserGraphElementList copy(list);
        MUserGraphElement assigned;
        assigned = *list.elementAt(0);
        // Copying the list uses the element's copy constructor, while the other element was filled
        // by assignment. Both ways must carry the same fields.
        const MUserGraphElement* copies[] = {copy.elementAt(0), &assigned};
        for (const MUserGraphElement* element : copies) {
            QCOMPARE(element->command, CString("circle(2, 1, 3)"));
            QCOMPARE(element->color, 0xAA0000);
            QCOMPARE(element->thickness, 1.0);
            QCOMPARE(element->name, CString("ring"));
            QCOMPARE(element->errorText, CString("kept"));
            // The copies point to the very same shape and do not own it, so the pointer is valid
            // only as long as the plane keeps that shape.
            QCOMPARE(element->lastShape, list.elementAt(0)->lastShape);
        }

        list.elementAt(2)->command = "circle(0, 0)";
        auto second = commandPlane();
        // The failing third element does not stop the others and is not counted. It gets its own
        // error text and a null shape.
        QCOMPARE(list.plotAll(*second), 1);
        QCOMPARE(list.elementAt(2)->errorText.toQString(),
                 QStringLiteral("circle(xCenter, yCenter, radius)\nExactly three values required."));
        QVERIFY(!list.elementAt(2)->lastShape);
        // Each run points the elements at shapes of the plane just drawn on, so the first element
        // no longer refers to the earlier plane.
        QVERIFY(second->children().contains(list.elementAt(0)->lastShape));

        // Reading an element forgets its last run.
        MUserGraphElementList one;
        one.ensureCount(1);
        const QByteArray bytes = storeUserElements(one);
        // The element starts as a copy that has an error text and a shape, otherwise finding both
        // empty after loading would prove nothing.
        MUserGraphElement read(*list.elementAt(0));
        // The first eight bytes are the version and count of the list. What remains is a single
        // element, which can then be loaded without a list.
        QByteArray elementBytes = bytes.mid(8);
        CArchive ar(&elementBytes, CArchive::Load);
        read.serialize(ar);
        QVERIFY(read.errorText.isEmpty());
        QVERIFY(!read.lastShape);
    }

    void examplesPicture()
    {
        auto plane = std::make_unique<MGeometryGraph>(-10, 10, -10, 10, 6000, 6000, 1, 1, 0, 1,
                                                      CString("Examples"), 1, 1, 1);
        MUserGraphElementList list;
        static const int colours[] = {0x0000C8, 0xC80000, 0x00A000, 0xC800C8, 0x0080C0, 0x808000};
        int n = 0;
        for (const char* example : kCommandExamples) {
            auto* element = new MUserGraphElement;
            element->command = example;
            // The six colours repeat in order, so the seventh example has the first colour again.
            element->color = colours[n++ % 6];
            list.append(element);
        }
        // The number equals the length of kCommandExamples and has to change with it. Each example
        // must return a shape, so a function or piecewise line would not be counted here.
        QCOMPARE(list.plotAll(*plane), 14);
        for (int i = 0; i < list.count(); ++i)
            QVERIFY2(list.elementAt(i)->errorText.isEmpty(), list.elementAt(i)->errorText.data());

        // At 96 dpi one pixel is 15 twips. The plane is 6000 twips wide, and 200 on each side make
        // 6400, which integer division turns into 426 pixels.
        QImage image = imageAt96Dpi(6400 / 15, 6400 / 15, Qt::white);
        {
            // The inner block destroys the paint context before the image is saved, so that no
            // painting is still open on it.
            MPaintContext ctx(&image);
            ctx.setupTwipMapping(0, 1.0);
            // The offset leaves the margin of 200 twips. The vertical value is negative because y
            // grows upwards in this mapping and the plane has to move down from the top edge.
            plane->drawAt(&ctx, MIntPoint(200, -200), 0);
        }
        const QString file = veltoTestOutputDir() + QLatin1String("/graphcommands.png");
        // Only the saving is checked. Whether the picture looks right is left to the person who
        // opens the file named in the message below.
        QVERIFY(image.save(file));
        qInfo("picture written to %s", qPrintable(file));
    }
};

VELTO_TEST_CLASS(TstGraphCommands)
#include "tst_graphcommands.moc"
