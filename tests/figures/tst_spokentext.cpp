// The spoken text of shapes: kind noun or description with the parts read from the children's
// classes and names, complete descriptions with their described children, and answers left out.

#include "figuretesthelpers.h"
#include "mathclasses.h"
#include "mcone.h"
#include "mcylinder.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mmathobject.h"
#include "mprism.h"
#include "mquadrilaterals.h"
#include "mrectangularpyramid.h"
#include "mshape.h"
#include "msimplearc.h"
#include "msimplelinesegment.h"
#include "msphere.h"
#include "mtriangle.h"
#include "testregistry.h"

#include <QTest>

#include <functional>
#include <memory>

namespace {

using ShapeBuilder = std::function<MShape*()>;

// The 3-4-5 triangle, unnamed and undescribed.
MTriangle* plainTriangle()
{
    // The empty name means that part names carry no prefix: answers() finds a vertex label of this
    // triangle as plain "Point 2 Label". The caller owns the result.
    return new MTriangle(3, 4, 5, 1, CString());
}

// A label of unstyled text, which reads as that text.
MLabel* plainLabel(const char* text, const char* name = "")
{
    // The name decides where the label is read: the rows below use "T Point 1 Label" for a vertex,
    // "T Angle 1 Label" for an angle and "T Label" for neither.
    return new MLabel(MMathObject(CString(text)), MPoint(), MLabel::AlignCentred, CString(name));
}

// Vertices count from 1. The temporary label is passed by reference and freed on return. The '('
// goes in as its character code, 40.
void labelVertex(MPolygon* polygon, int i, const char* text)
{
    const std::unique_ptr<MLabel> label(plainLabel(text));
    polygon->addVertexLabel(i, *label, 100, '(', 0);
}

void labelSide(MPolygon* polygon, int i, const char* text)
{
    const std::unique_ptr<MLabel> label(plainLabel(text));
    polygon->addSideLabel(i, *label, 60, '-', 0);
}

// Vertices A, B, C and side 1 labelled 5 with two ticks.
MTriangle* labelledTriangle()
{
    MTriangle* t = plainTriangle();
    labelVertex(t, 1, "A");
    labelVertex(t, 2, "B");
    labelVertex(t, 3, "C");
    labelSide(t, 1, "5");
    // Ticks go on the side itself, not on its label, yet both are spoken as one entry: 5 with 2
    // tick marks.
    t->side1()->addTicks(2, 0.5, 1, 0);
    return t;
}

MSimpleArc* arcNamed(const char* name)
{
    return new MSimpleArc(MPoint(0, 0), 100, 0, 60, CString(name));
}

// A plain shape, which has no kind noun, holding the children.
MShape* holding(std::initializer_list<MGeometryElement*> children, const char* description = "")
{
    // The name T is also the prefix in many child names below. The shape takes over the children,
    // which are passed as fresh heap objects.
    auto* shape = new MShape(CString("T"));
    shape->setDescription(CString(description));
    for (MGeometryElement* child : children)
        shape->addChild(child);
    return shape;
}

// Returns its argument so that a description can be set inside the list given to holding.
MGeometryElement* described(MGeometryElement* element, const char* description)
{
    element->setDescription(CString(description));
    return element;
}

// Appends a right-angle bracket shape of that name (its strokes are its own children).
MShape* withBracket(MShape* shape, const char* name)
{
    // The arms run from the origin along x and y, so the corner is a right angle. Returning the
    // shape lets calls nest, which puts several brackets on it.
    shape->addRightAngleBracket(MPoint(100, 0), MPoint(0, 0), MPoint(0, 100), 1, 0, CString(name));
    return shape;
}

// A label of the text on the segment, as the solids topic writes a measure on its line.
MLineSegment* measured(MLineSegment* segment, const char* text)
{
    const std::unique_ptr<MLabel> label(plainLabel(text));
    segment->addLabel(*label, 0, 0.5, 0, 40, CString(), 0);
    return segment;
}

// A callout arrow of that name pointing at (0, 0), its label at its tail.
MLineSegment* callout(const char* name, const char* text)
{
    auto* arrow = new MLineSegment(MPoint(500, 500), MPoint(0, 0), CString(name));
    const std::unique_ptr<MLabel> label(plainLabel(text));
    arrow->addStartLabel(*label, 40, CString());
    return arrow;
}

// The shape as a question holds it: a plain copy, read by the noun of its class.
MShape* asQuestionHoldsIt(MShape* solid)
{
    // The copy is made through MShape, so the solid's own class is gone while its children and
    // noun must survive. The argument is deleted and must not be used afterwards.
    auto* copy = new MShape(*solid);
    delete solid;
    return copy;
}

} // namespace

// Makes the builder type known to Qt's meta-type system, which the columns of the test table need.
// It has to stand at global scope and before the first use of the type there.
Q_DECLARE_METATYPE(ShapeBuilder)

class TstSpokenText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    // Rows hold builders, not shapes: a shape is made only when texts() runs its row, and is owned
    // there. The ShapeBuilder(...) wrapper is needed because a row's values must have exactly the
    // column's type, which a bare lambda does not.
    void texts_data()
    {
        QTest::addColumn<ShapeBuilder>("build");
        QTest::addColumn<QString>("expected");

        QTest::newRow("plain triangle") << ShapeBuilder(plainTriangle) << "a triangle";
        QTest::newRow("labelled triangle")
            << ShapeBuilder(labelledTriangle) << "a triangle with vertices labeled A, B, C; sides: 5 with 2 tick marks";
        // Side 2 has ticks but no label, so it is called unlabeled; sides 1 and 3 have neither and
        // are left out.
        QTest::newRow("one tick") << ShapeBuilder([] {
            MTriangle* t = plainTriangle();
            t->side2()->addTicks(1, 0.5, 1, 0);
            return t;
        }) << "a triangle with sides: an unlabeled side with 1 tick mark";
        // Side 3 is labelled before side 2, yet 4 is read first: the order is by side number. The
        // two texts on side 3 are joined by a space in the order they were added.
        QTest::newRow("two labels on one side") << ShapeBuilder([] {
            MTriangle* t = plainTriangle();
            labelSide(t, 3, "x");
            labelSide(t, 3, "cm");
            labelSide(t, 2, "4");
            return t;
        }) << "a triangle with sides: 4, x cm";
        QTest::newRow("numbered arcs") << ShapeBuilder([] {
            MTriangle* t = plainTriangle();
            t->setName(CString("T"));
            t->addAngleArcs(2, 2, 1.0, 0);
            return t;
        }) << "a triangle with 2 arc marks on angle 2";
        QTest::newRow("reflex arc") << ShapeBuilder([] { return holding({arcNamed("Reflex Angle Arc")}); })
                                    << "1 angle arc mark";
        // Compare the next row, where 12 is still an angle number: 13 is past the range, so the
        // arc is counted without a number.
        QTest::newRow("angle 13") << ShapeBuilder([] { return holding({arcNamed("T Angle 13 Arc")}); })
                                  << "1 angle arc mark";
        // Numbered arcs come first in ascending order although 12 was added before 1. "Arc" and
        // "Angle 0 Arc" yield no usable number and are added up: 1 + 1 = 2 angle arc marks.
        QTest::newRow("arcs counted together") << ShapeBuilder([] {
            return holding({arcNamed("T Angle 12 Arc"), arcNamed("Arc"), arcNamed("T Angle 1 Arc"), arcNamed("Angle 0 Arc")});
        }) << "1 arc mark on angle 1; 1 arc mark on angle 12; 2 angle arc marks";
        // The name alone is not enough: the element must also be an arc.
        QTest::newRow("arc name on a segment")
            << ShapeBuilder([] { return holding({new MSimpleLineSegment(0, 0, 1, 1, CString("T Angle 1 Arc"))}); })
            << "";
        QTest::newRow("numbered bracket")
            << ShapeBuilder([] { return withBracket(holding({}), "T Angle 3 Right Angle Bracket"); })
            << "a right-angle mark at angle 3";
        // Names ending in Part 1 or Part 2 are strokes, not brackets, so two loose strokes give no
        // text.
        QTest::newRow("bracket strokes alone") << ShapeBuilder([] {
            return holding({new MSimpleLineSegment(0, 0, 1, 0, CString("T Angle 3 Right Angle Bracket Part 1")),
                            new MSimpleLineSegment(1, 0, 1, 1, CString("T Angle 3 Right Angle Bracket Part 2"))});
        }) << "";
        QTest::newRow("unnumbered brackets") << ShapeBuilder([] {
            return withBracket(withBracket(holding({}), "Right Angle Bracket"), "B Right Angle Bracket");
        }) << "2 right-angle marks";
        // The children are added in an order unlike the spoken one, so the sections must be sorted
        // by kind: vertices, angle labels, numbered arcs, numbered brackets, unnumbered arcs,
        // unnumbered brackets, then described children. With no noun in front, no "with" is spoken
        // either.
        QTest::newRow("sections in order") << ShapeBuilder([] {
            MShape* shape = withBracket(holding({described(new MShape, "a dot")}), "Right Angle Bracket");
            shape->addChild(arcNamed("Reflex Angle Arc"));
            withBracket(shape, "T Angle 1 Right Angle Bracket");
            shape->addChild(plainLabel("40", "T Angle 1 Label"));
            shape->addChild(arcNamed("T Angle 1 Arc"));
            shape->addChild(plainLabel("P", "T Point 1 Label"));
            return shape;
        }) << "vertices labeled P; angles labeled 40; 1 arc mark on angle 1; a right-angle mark at angle 1; "
              "1 angle arc mark; 1 right-angle mark; a dot";
        QTest::newRow("other label") << ShapeBuilder([] {
            return holding({plainLabel("note", "T Label"),
                            arcNamed("Reflex Angle Arc")});
        }) << "1 angle arc mark; note";
        QTest::newRow("plain segments") << ShapeBuilder([] {
            return holding({new MLineSegment(0, 0, 10, 0, CString("A")), new MLineSegment(0, 0, 0, 10, CString("B"))});
        }) << "";
        // The name starts like that of side 1 but does not end there, so its ticks are not spoken
        // as side ticks.
        QTest::newRow("bisector is no side") << ShapeBuilder([] {
            auto* bisector = new MLineSegment(0, 0, 10, 0, CString("T Side 1 Bisector"));
            bisector->addTicks(1, 0.5, 1, 0);
            return holding({bisector});
        }) << "";
        // The joint depends on the text before it: after a full stop come two spaces, otherwise a
        // comma. "Picture" has no full stop, so it is followed by "with"; the segment is silent.
        QTest::newRow("children listed") << ShapeBuilder([] {
            return holding({described(new MShape, "One point."), new MLineSegment(0, 0, 1, 0, CString("S")),
                            described(new MShape, "two"), described(new MShape, "three")},
                           "Picture");
        }) << "Picture with One point.  two, three";
        // The head ends in a full stop, so it is complete and the child follows as its own
        // sentence, without "with". The word blank is dropped because the child says what is on
        // the line.
        QTest::newRow("number line") << ShapeBuilder([] {
            return holding({described(new MShape, "On the number line: an open circle at 3.")},
                           "A blank number line from 0 to 10.");
        }) << "A number line from 0 to 10.  On the number line: an open circle at 3.";
        // Here nothing is appended: the child's description has no full stop, and marks are not
        // listed after a complete head. The line therefore keeps its word blank.
        QTest::newRow("complete description without described children") << ShapeBuilder([] {
            return holding({described(new MShape, "no full stop"), arcNamed("Reflex Angle Arc")},
                           "A blank number line from 0 to 10.");
        }) << "A blank number line from 0 to 10.";
        QTest::newRow("number line in the parts") << ShapeBuilder([] {
            return holding({described(new MShape, "A blank number line from 0 to 5"),
                            described(new MShape, "On the number line: a dot at 1.")});
        }) << "A number line from 0 to 5, On the number line: a dot at 1.";
        // Altitude 1 stands on side 2, so its text borrows the label b. Three different labels
        // make it visible which side was chosen.
        QTest::newRow("height names its side") << ShapeBuilder([] {
            MTriangle* t = new MTriangle(4, 5, 6, 1, CString());
            labelSide(t, 1, "a");
            labelSide(t, 2, "b");
            labelSide(t, 3, "c");
            const std::unique_ptr<MLabel> label(plainLabel("h"));
            t->addAltitude(1, 0)->addLabel(*label, 1, 0.5, 0, 40, CString(), 0);
            return t;
        }) << "a triangle with sides: a, b, c and height h on the b side";
        // Solids read each length by what it measures: by the name of its line, callout arrow,
        // leader or label. A plain shape does not.
        QTest::newRow("cylinder, height and radius") << ShapeBuilder([] {
            auto* cylinder = new MCylinder(1200, 500, 60, CString("Cylinder"));
            // The unnamed unique_ptr lives to the end of the statement, so the label is valid
            // during the call and freed right after it.
            cylinder->labelHeight(*std::unique_ptr<MLabel>(plainLabel("7 km")), 1, 0, 40);
            measured(cylinder->addRadius(CString()), "10 km");
            return asQuestionHoldsIt(cylinder);
        }) << "a cylinder with height 7 km and radius 10 km";
        QTest::newRow("cylinder, diameter by callout") << ShapeBuilder([] {
            auto* cylinder = new MCylinder(1200, 500, 60, CString("Cylinder"));
            cylinder->labelHeight(*std::unique_ptr<MLabel>(plainLabel("8 in")), 0, 0, 40);
            // The diameter line has no label, so the value comes from the arrow alone and the
            // diameter is spoken once.
            cylinder->addDiameter(CString());
            cylinder->addChild(callout("Diameter Arrow", "24 in"));
            return cylinder;
        }) << "a cylinder with height 8 in and diameter 24 in";
        QTest::newRow("sphere, diameter") << ShapeBuilder([] {
            auto* sphere = new MSphere(500, 60, CString("Sphere"));
            measured(sphere->addDiameter(CString()), "4.4 cm");
            return asQuestionHoldsIt(sphere);
        }) << "a sphere with diameter 4.4 cm";
        QTest::newRow("cone, slant height and radius by leader") << ShapeBuilder([] {
            auto* cone = new MCone(1600, 400, 75, CString("Cone"));
            cone->labelSlantSide(*std::unique_ptr<MLabel>(plainLabel("13 cm")));
            cone->addRadiusLabel(*std::unique_ptr<MLabel>(plainLabel("5 cm, the radius of the base")));
            return cone;
        }) << "a cone with slant height 13 cm and radius 5 cm, the radius of the base";
        QTest::newRow("cone, height by callout") << ShapeBuilder([] {
            auto* cone = new MCone(1600, 400, 65, CString("Cone"));
            cone->addAltitude(1, 0.7, CString());
            cone->addChild(callout("Height Arrow", "12 ft"));
            cone->addChild(callout("Radius Arrow", "5 ft"));
            return cone;
        }) << "a cone with height 12 ft and radius 5 ft";
        // The base is read as a shape of its own and is still called a square after the conversion
        // to MPolygon and the copy by asQuestionHoldsIt. Its two equal labels are both spoken, not
        // merged.
        QTest::newRow("prism, height and base") << ShapeBuilder([] {
            MSquare square(1000, CString("Q"));
            square.centerAtOrigin();
            auto* prism = new MPrism(MPolygon(square), 500, 35, 0, CString("Prism"), 0);
            prism->labelHeightEdge(*std::unique_ptr<MLabel>(plainLabel("9 m")), 0.5, 0, 1);
            prism->labelBaseSide(4, *std::unique_ptr<MLabel>(plainLabel("4 m")), 0, MPrism::VisibleBaseOrTop);
            prism->labelBaseSide(2, *std::unique_ptr<MLabel>(plainLabel("4 m")), 0, MPrism::VisibleBaseOrTop);
            return asQuestionHoldsIt(prism);
        }) << "a prism with height 9 m; base: a square with sides: 4 m, 4 m";
        QTest::newRow("pyramid, base edge, base altitude and slant height") << ShapeBuilder([] {
            auto* pyramid = new MRectangularPyramid(6, 6, 4, -30, 60, CString("Pyramid"));
            pyramid->addChild(callout("Base Edge Arrow", "6 yd"));
            pyramid->addChild(callout("Base Altitude Arrow", "5.2 yd"));
            pyramid->addChild(callout("Slant Height Arrow", "5 yd"));
            return pyramid;
        }) << "a pyramid with base edge 6 yd, base altitude 5.2 yd and slant height 5 yd; base: a rectangle";
        // Outside a solid the name Radius means nothing special: the labelled line is described as
        // a line segment.
        QTest::newRow("plain shape, named lengths") << ShapeBuilder([] {
            return holding({measured(new MLineSegment(0, 0, 10, 0, CString("Radius")), "3")});
        }) << "a line segment with 3";
        // The description takes the place of the noun. It has no full stop, so the parts still
        // follow it after "with".
        QTest::newRow("description as head") << ShapeBuilder([] {
            MTriangle* t = labelledTriangle();
            t->setDescription(CString("a right triangle"));
            return t;
        }) << "a right triangle with vertices labeled A, B, C; sides: 5 with 2 tick marks";
    }

    void texts()
    {
        QFETCH(ShapeBuilder, build);
        QFETCH(QString, expected);
        // The builder's raw result is owned from here on. The argument 1 includes answer-coloured
        // parts; answers() covers 0.
        std::unique_ptr<MShape> shape(build());
        QCOMPARE(shape->accessibleText(1).toQString(), expected);
    }

    // Answer-coloured shapes are silent when answers are left out, and so are answer-coloured parts.
    void answers()
    {
        std::unique_ptr<MShape> answer(labelledTriangle());
        // The colour has red in its low byte: 0x0000C8 is red 200, green 0, blue 0, as the next
        // line checks.
        answer->setColorDeep(0x0000C8, nullptr, 0);
        QCOMPARE(answer->style().color(), QColor(200, 0, 0));
        QCOMPARE(answer->accessibleText(0).toQString(), QString());
        QVERIFY(answer->accessibleText(1).toQString().startsWith("a triangle with vertices labeled"));

        MShape holder(CString("Holder"));
        holder.setDescription(CString("A figure."));
        answer->setDescription(CString("The answer."));
        // release() hands the triangle to the holder; answer is null from here on.
        holder.addChild(answer.release());
        holder.addChild(described(new MShape, "Work."));
        QCOMPARE(holder.accessibleText(0).toQString(), QString("A figure.  Work."));
        QCOMPARE(holder.accessibleText(1).toQString(), QString("A figure.  The answer.  Work."));

        // A red label is not read as a vertex, so it makes no section of its own.
        std::unique_ptr<MTriangle> partly(plainTriangle());
        labelVertex(partly.get(), 1, "A");
        labelVertex(partly.get(), 2, "B");
        auto* label = dynamic_cast<MLabel*>(MShape::findByName(partly.get(), CString("Point 2 Label"), 0));
        QVERIFY(label);
        // style() gives access to the label's own style, so this recolours B alone and leaves A
        // and the triangle as they were.
        label->style().setColor(0x0000C8);
        QCOMPARE(partly->accessibleText(0).toQString(), QString("a triangle with vertices labeled A"));
    }

    // describeParts reports whether it recognised a part; it reads only the children.
    void describeParts_data()
    {
        QTest::addColumn<ShapeBuilder>("build");
        QTest::addColumn<int>("composed");
        QTest::addColumn<QString>("parts");

        // The flag tells recognised from spoken: plain sides are recognised, so it is 1, although
        // there is nothing to say about them.
        QTest::newRow("plain sides") << ShapeBuilder(plainTriangle) << 1 << "";
        QTest::newRow("nothing recognised") << ShapeBuilder([] {
            return holding({described(new MShape, "a dot"), new MLineSegment(0, 0, 1, 0, CString("S"))});
        }) << 0 << "";
        QTest::newRow("nested parts are not read") << ShapeBuilder([] {
            return holding({holding({arcNamed("T Angle 1 Arc")})});
        }) << 0 << "";
        QTest::newRow("arc") << ShapeBuilder([] { return holding({arcNamed("T Angle 4 Arc")}); }) << 1
                             << "1 arc mark on angle 4";
    }

    void describeParts()
    {
        QFETCH(ShapeBuilder, build);
        QFETCH(int, composed);
        QFETCH(QString, parts);
        std::unique_ptr<MShape> shape(build());
        // Starts at a value that is neither answer, so a call that leaves the flag unwritten
        // fails.
        int flag = -1;
        QCOMPARE(shape->describeParts(1, &flag).toQString(), parts);
        QCOMPARE(flag, composed);
    }
};

VELTO_TEST_CLASS(TstSpokenText)
#include "tst_spokentext.moc"
