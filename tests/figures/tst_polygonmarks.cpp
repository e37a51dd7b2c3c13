/*
 * Checks the marks that MPolygon draws on itself: right-angle brackets, angle arcs, vertex dots
 * and labels for vertices, angles and sides. A test builds a clockwise polygon with
 * markedPolygonOf, calls one of the marking methods, then looks the new elements up by position or
 * name and checks their text and geometry. Marks on vertices and angles become children of the
 * polygon after its sides, so the first one sits at index count(). Side labels go into the side's
 * own group instead and leave the polygon's child count unchanged.
 */
#include "geometryhelpers.h"
#include "mathclasses.h"
#include "melementstyle.h"
#include "mfancytext.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpointelement.h"
#include "mpolygon.h"
#include "msimplearc.h"
#include "msimplelinesegment.h"
#include "figuretesthelpers.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <memory>

namespace {

using Points = QList<MPoint>;

// The caller takes ownership. The name is required here, since the names of the marks are built
// from it.
MPolygon* markedPolygonOf(const Points& points, const char* name)
{
    auto* polygon = new MPolygon(CString(name));
    for (const MPoint& p : points)
        polygon->addVertex(p);
    return polygon;
}

// Passing the number of sides as the starting index skips them and leaves the names of the marks,
// in the order they were added.
QStringList childNames(const MShape& shape, int from)
{
    QStringList names;
    for (int k = from; k < shape.childCount(); ++k)
        names << shape.childAt(k)->name().toQString();
    return names;
}

// Anything that is not a label, null included, gives a placeholder text, so a wrong element shows
// up as a readable mismatch instead of a crash.
QString labelText(const MGeometryElement* element)
{
    const auto* label = dynamic_cast<const MLabel*>(element);
    return label ? QString::fromUtf8(label->content().toPlainText().data()) : QString("<no label>");
}

MLabel textLabel(const char* text)
{
    return MLabel(text, MPoint(), MLabel::AlignCentred);
}

// Clockwise figures.
const Points triangle = {MPoint(0, 0), MPoint(0, 300), MPoint(400, 0)};
// The sides are long compared with the marks, so marks and labels placed at a corner stay well
// clear of the other corners.
const Points bigSquare = {MPoint(0, 0), MPoint(0, 1000), MPoint(1000, 1000), MPoint(1000, 0)};
// Reflex corner at vertex 4.
const Points bigDart = {MPoint(0, 0), MPoint(500, 1000), MPoint(1000, 0), MPoint(500, 400)};

} // namespace

// Marks are looked up by index in most tests: with n sides, the mark for vertex i is at n - 1 + i
// when it is the first set of marks added. For the triangle that is 2 + i.
class TstPolygonMarks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerMathClasses();
        MPolygon::classRecord();
    }

    // Index out of range, or too few vertices: nothing added, null returned.
    void refusedIndices_data()
    {
        QTest::addColumn<Points>("vertices");
        QTest::addColumn<int>("index");
        QTest::newRow("index 0") << triangle << 0;
        QTest::newRow("index 4") << triangle << 4;
        QTest::newRow("two vertices") << Points{MPoint(0, 0), MPoint(100, 0)} << 1;
        QTest::newRow("one vertex") << Points{MPoint(5, 5)} << 1;
        QTest::newRow("empty") << Points{} << 1;
    }

    // Passes the same bad index to all four marking methods. Those that return a mark answer null,
    // and addAngleArcs, which returns nothing here, is judged by the child count.
    void refusedIndices()
    {
        QFETCH(Points, vertices);
        QFETCH(int, index);
        std::unique_ptr<MPolygon> p(markedPolygonOf(vertices, "T"));
        const int before = p->childCount();
        const MLabel label = textLabel("x");
        QVERIFY(p->addRightAngleMark(index, 1, 0) == nullptr);
        p->addAngleArcs(index, 2, 1, 0);
        QVERIFY(p->addVertexLabel(index, label, 20, '(', 1) == nullptr);
        QVERIFY(p->addAngleLabel(index, label, 1, 20, '<', 1) == nullptr);
        QCOMPARE(p->childCount(), before);
        // A side starts with one child, its segment, so a count of 1 shows that no mark was put
        // into a side's group either.
        for (int i = 1; i <= p->count(); ++i)
            QCOMPARE(p->side(i)->childCount(), 1);
    }

    void rightAngleMark()
    {
        std::unique_ptr<MPolygon> p(markedPolygonOf(bigSquare, "S"));
        MShape* bracket = p->addRightAngleMark(1, 0.5, 0x00FF00);
        QVERIFY(bracket);
        QVERIFY(p->childAt(p->childCount() - 1) == bracket);
        QCOMPARE(bracket->name().toQString(), QString("S Angle 1 Right Angle Bracket"));
        // The mask keeps the low 24 bits, so the comparison covers the colour alone and ignores
        // anything stored above them.
        QCOMPARE(bracket->style().colorBgr() & 0xFFFFFF, 0x00FF00);
        // A small square closed inside the corner: arms toward vertex 4 and vertex 2.
        auto* arm1 = dynamic_cast<MSimpleLineSegment*>(bracket->childAt(0));
        auto* arm2 = dynamic_cast<MSimpleLineSegment*>(bracket->childAt(1));
        QVERIFY(arm1 && arm2);
        // Factor 0.5 gives arms of 70 here. Both arms end at the inner corner (70, 70): the first
        // starts on the bottom side, the second on the left side.
        COMPARE_POINT(arm1->start(), MPoint(70, 0));
        COMPARE_POINT(arm1->end(), MPoint(70, 70));
        COMPARE_POINT(arm2->start(), MPoint(0, 70));
        COMPARE_POINT(arm2->end(), MPoint(70, 70));

        std::unique_ptr<MPolygon> t(markedPolygonOf(triangle, "T"));
        QCOMPARE(t->addRightAngleMark(2, 1, 0)->name().toQString(), QString("T Angle 2 Right Angle Bracket"));
    }

    // A single arc has no number in its name, while several are numbered from 1, so code that
    // looks an arc up by name has to know how many were drawn.
    void angleArcs_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("one") << 1 << QStringList{"T Angle 1 Arc"};
        QTest::newRow("two") << 2 << QStringList{"T Angle 1 Arc 1", "T Angle 1 Arc 2"};
        QTest::newRow("none") << 0 << QStringList{};
    }

    void angleArcs()
    {
        QFETCH(int, count);
        QFETCH(QStringList, names);
        std::unique_ptr<MPolygon> p(markedPolygonOf(triangle, "T"));
        p->addAngleArcs(1, count, 1, 0x0000FF);
        QCOMPARE(childNames(*p, 3), names);
        for (int k = 3; k < p->childCount(); ++k) {
            auto* arc = dynamic_cast<MSimpleArc*>(p->childAt(k));
            QVERIFY(arc);
            COMPARE_POINT(arc->centre(), MPoint(0, 0));
            // The right angle between the side up the y axis and the side along the x axis.
            QVERIFY(std::fabs(arc->endAngle() - arc->startAngle() - 90) < 1e-6);
        }
    }

    // At a reflex corner the arcs span the interior (reflex) side; elsewhere the smaller angle.
    void angleArcsSpanTheInterior()
    {
        std::unique_ptr<MPolygon> p(markedPolygonOf(bigDart, "D"));
        p->addAngleArcs(4, 1, 2, 0);
        p->addAngleArcs(2, 1, 2, 0);
        auto* reflexArc = dynamic_cast<MSimpleArc*>(p->findByName(p.get(), "D Angle 4 Arc", 0));
        auto* plainArc = dynamic_cast<MSimpleArc*>(p->findByName(p.get(), "D Angle 2 Arc", 0));
        QVERIFY(reflexArc && plainArc);
        // The notch measures about 102.7 degrees the short way, so its arc has to sweep about
        // 257.3. The tip at vertex 2 is about 53.1 and is drawn as it is.
        const double reflexSweep = reflexArc->endAngle() - reflexArc->startAngle();
        QVERIFY(std::fabs(reflexSweep - (360 - p->angleAt(4))) < 1e-6);
        QVERIFY(std::fabs(plainArc->endAngle() - plainArc->startAngle() - p->angleAt(2)) < 1e-6);
        // The middle of the reflex arc lies inside the polygon.
        const double middle = (reflexArc->startAngle() + reflexArc->endAngle()) / 2 * M_PI / 180;
        const MPoint inside(500 + reflexArc->radius() * std::cos(middle), 400 + reflexArc->radius() * std::sin(middle));
        QCOMPARE(p->containsPoint(inside), 1);
        // The radius factor scales the automatic radius.
        QVERIFY(std::fabs(plainArc->radius() - 2 * angleMarkRadius(p->angleAt(2))) < 1e-6);
    }

    void vertexPoints_data()
    {
        QTest::addColumn<int>("dotSize");
        QTest::newRow("sized") << 33;
        QTest::newRow("default") << 0;
    }

    void vertexPoints()
    {
        QFETCH(int, dotSize);
        std::unique_ptr<MPolygon> p(markedPolygonOf(triangle, "T"));
        p->addVertexPoints(dotSize);
        QCOMPARE(childNames(*p, 3), (QStringList{"T Point 1", "T Point 2", "T Point 3"}));
        // The expected default comes from a freshly made point element, so the test follows the
        // default width if it changes. A dot size of 0 means that width is kept.
        const int defaultWidth = MPointElement(MPoint()).style().width();
        for (int i = 1; i <= 3; ++i) {
            auto* dot = dynamic_cast<MPointElement*>(p->childAt(2 + i));
            QVERIFY(dot);
            COMPARE_POINT(dot->point(), triangle[i - 1]);
            QCOMPARE(dot->style().width(), dotSize ? dotSize : defaultWidth);
        }

        // Dots need no angle: a two-vertex polygon gets two.
        std::unique_ptr<MPolygon> two(markedPolygonOf({MPoint(0, 0), MPoint(9, 9)}, "L"));
        two->addVertexPoints(dotSize);
        QCOMPARE(childNames(*two, 2), (QStringList{"L Point 1", "L Point 2"}));
    }

    // Takes one letter per vertex in order and appends the same suffix to each. The suffix is
    // passed as UTF-8 bytes, so it has to be decoded as such before comparing; a byte-wise reading
    // would yield three characters instead of one.
    void labelVerticesWithSuffix()
    {
        std::unique_ptr<MPolygon> p(markedPolygonOf(triangle, "T"));
        p->labelVertices("ABC", "\xe2\x80\xb2", 9, 30);
        QCOMPARE(childNames(*p, 3), (QStringList{"T Point 1 Label", "T Point 2 Label", "T Point 3 Label"}));
        const QString prime = QString::fromUtf8("\xe2\x80\xb2");
        const QString letters = "ABC";
        for (int i = 1; i <= 3; ++i) {
            auto* label = dynamic_cast<MLabel*>(p->childAt(2 + i));
            QVERIFY(label);
            QCOMPARE(labelText(label), letters.mid(i - 1, 1) + prime);
            // Outside the triangle, 40 from its vertex, along the outer bisector.
            QCOMPARE(p->containsPoint(label->anchor()), 0);
            // The distance is the last argument plus 10: 30 gives 40 here, as 20 gives 30 in
            // vertexLabelPlacement.
            QVERIFY(std::fabs(MVector(p->vertex(i), label->anchor()).length() - 40) < 1e-9);
            QCOMPARE(label->alignment(), int(MLabel::AlignAlong));
            QVERIFY(!label->hasAttachPoint());
        }
    }

    // With the last argument 1 the coordinates are rounded to whole numbers, halves away from
    // zero: 2.5 becomes 3 and -2.5 becomes -3. With 0 they keep their decimals. The suffix goes
    // between the letter and the pair.
    void vertexCoordinateList()
    {
        std::unique_ptr<MPolygon> p(markedPolygonOf({MPoint(0.4, 2.5), MPoint(-2.5, 1)}, "C"));
        QCOMPARE(p->vertexCoordinateList("AB", "", 1).toPlainText(), CString("A(0, 3), B(-3, 1)"));
        QCOMPARE(p->vertexCoordinateList("PQ", "'", 0).toPlainText(), CString("P'(0.4, 2.5), Q'(-2.5, 1)"));
        // One letter for two vertices: the second pair is still listed, just without a name in
        // front of it.
        const MMathList list = p->vertexCoordinateList("A", "", 0);
        // Kinds in order: letter, pair, separator, pair (no letter left for the second vertex).
        QCOMPARE(list.count(), 4);
        QCOMPARE(list.at(0)->kind(), int(MathObjectRichText));
        QVERIFY(list.at(0)->fancyText()->style() & FancyTextItalic);
        QCOMPARE(list.at(1)->kind(), int(MathObjectOrderedPair));
        QCOMPARE(list.at(3)->kind(), int(MathObjectOrderedPair));
    }

    // Labelling stops when the letters run out, so two letters mark the first two of four corners.
    // An empty string then adds nothing, and the count stays at four sides plus two labels.
    void labelVerticesFewLetters()
    {
        std::unique_ptr<MPolygon> p(markedPolygonOf(bigSquare, "S"));
        p->labelVertices("AB", "", 9, 30);
        QCOMPARE(childNames(*p, 4), (QStringList{"S Point 1 Label", "S Point 2 Label"}));
        p->labelVertices("", "", 9, 30);
        QCOMPARE(p->childCount(), 6);
    }

    // With a single vertex there is no corner to give a direction, so the label is pushed 40 away
    // from the origin. For (-300, -400), at distance 500, the step is 40 · (-0.6, -0.8) = (-24,
    // -32). A vertex at the origin has no such direction, and the label stays on it.
    void labelVerticesSinglePoint_data()
    {
        QTest::addColumn<MPoint>("vertex");
        QTest::addColumn<MPoint>("anchor");
        QTest::newRow("right of origin") << MPoint(100, 0) << MPoint(140, 0);
        QTest::newRow("below left") << MPoint(-300, -400) << MPoint(-324, -432);
        QTest::newRow("at origin") << MPoint(0, 0) << MPoint(0, 0);
    }

    void labelVerticesSinglePoint()
    {
        QFETCH(MPoint, vertex);
        QFETCH(MPoint, anchor);
        std::unique_ptr<MPolygon> p(markedPolygonOf({vertex}, "P"));
        p->labelVertices("Q", "", 9, 30);
        QCOMPARE(p->childCount(), 2);
        auto* label = dynamic_cast<MLabel*>(p->childAt(1));
        QVERIFY(label);
        QCOMPARE(label->name().toQString(), QString("P Single Point Label"));
        QCOMPARE(labelText(label), QString("Q"));
        COMPARE_POINT(label->anchor(), anchor);
        // Normalising a zero vector would give NaN, which is the risk in the "at origin" row.
        QVERIFY(std::isfinite(label->direction().x) && std::isfinite(label->direction().y));

        // Two vertices make no corner to label.
        std::unique_ptr<MPolygon> two(markedPolygonOf({MPoint(0, 0), MPoint(100, 0)}, "L"));
        two->labelVertices("AB", "", 9, 30);
        QCOMPARE(two->childCount(), 2);
    }

    void vertexLabelPlacement_data()
    {
        QTest::addColumn<int>("placement");
        QTest::addColumn<int>("alignment");
        QTest::newRow("along") << int('(') << int(MLabel::AlignAlong);
        QTest::newRow("centred") << int('-') << int(MLabel::AlignCentred);
    }

    void vertexLabelPlacement()
    {
        QFETCH(int, placement);
        QFETCH(int, alignment);
        std::unique_ptr<MPolygon> p(markedPolygonOf(bigSquare, "S"));
        const MLabel label = textLabel("A");
        MLabel* placed = p->addVertexLabel(1, label, 20, placement, 1);
        QVERIFY(placed);
        QCOMPARE(placed->name().toQString(), QString("S Point 1 Label"));
        QCOMPARE(placed->alignment(), alignment);
        // Outward on the bisector at the lower left corner.
        QVERIFY(placed->anchor().x < 0);
        // The outer bisector of the lower left corner is the diagonal, so both coordinates are
        // equal and negative.
        QVERIFY(std::fabs(placed->anchor().x - placed->anchor().y) < 1e-9);
        QVERIFY(placed->hasAttachPoint());
        COMPARE_POINT(placed->attachPoint(), MPoint(0, 0));
        // The distance is checked for the '(' placement alone; for the centred one the test checks
        // just the direction.
        if (placement == '(')
            QVERIFY(std::fabs(MVector(MPoint(), placed->anchor()).length() - 30) < 1e-9);
    }

    // A reflex corner's label goes out of the notch, 60 further.
    void vertexLabelAtReflexCorner()
    {
        std::unique_ptr<MPolygon> p(markedPolygonOf(bigDart, "D"));
        MLabel* placed = p->addVertexLabel(4, textLabel("E"), 20, '(', 0);
        QVERIFY(placed);
        QCOMPARE(p->containsPoint(placed->anchor()), 0);
        // The usual 20 + 10 is extended by 60 to 90. The notch opens downward, so the anchor is
        // (500, 400 - 90) = (500, 310).
        QVERIFY(std::fabs(MVector(MPoint(500, 400), placed->anchor()).length() - 90) < 1e-9);
        COMPARE_POINT(placed->anchor(), MPoint(500, 310));
        QVERIFY(!placed->hasAttachPoint());
    }

    // Angle labels go to the interior side of the corner, the opposite of vertex labels. At the
    // notch that means upward, along the bisector of the reflex angle. The last argument decides
    // whether the label keeps an attach point at its vertex.
    void angleLabel()
    {
        std::unique_ptr<MPolygon> p(markedPolygonOf(bigDart, "D"));
        const MLabel label = textLabel("x");
        MLabel* atTip = p->addAngleLabel(2, label, 0, 20, '(', 1);
        MLabel* atNotch = p->addAngleLabel(4, label, 1, 20, '(', 0);
        QVERIFY(atTip && atNotch);
        QCOMPARE(atTip->name().toQString(), QString("D Angle 2 Label"));
        QCOMPARE(atNotch->name().toQString(), QString("D Angle 4 Label"));
        // Both inside the polygon, the reflex one above the notch.
        QCOMPARE(p->containsPoint(atTip->anchor()), 1);
        QCOMPARE(p->containsPoint(atNotch->anchor()), 1);
        QVERIFY(atNotch->anchor().y > 400);
        QVERIFY(atTip->hasAttachPoint());
        COMPARE_POINT(atTip->attachPoint(), MPoint(500, 1000));
        QVERIFY(!atNotch->hasAttachPoint());
        // Beside the arcs the label moves further out along the bisector.
        QVERIFY(MVector(MPoint(500, 400), atNotch->anchor()).length() > 70);
    }

    void sideLabel()
    {
        std::unique_ptr<MPolygon> p(markedPolygonOf(bigSquare, "S"));
        MLabel* placed = p->addSideLabel(2, textLabel("7"), 10, '(', 1);
        QVERIFY(placed);
        QCOMPARE(p->childCount(), 4);
        // The label is the last child of side 2 and not of the polygon, so it takes its name from
        // the side's group, and the polygon keeps four children.
        QVERIFY(p->side(2)->childAt(p->side(2)->childCount() - 1) == placed);
        QCOMPARE(placed->name().toQString(), QString("S Side 2 Group Label"));
        // Side 2 runs along the top from left to right: its left is above the square.
        QVERIFY(placed->anchor().y > 1000);
        // The attach point is the middle of the side.
        COMPARE_POINT(placed->attachPoint(), MPoint(500, 1000));
        QVERIFY(p->addSideLabel(5, textLabel("7"), 10, '(', 1) == nullptr);

        // A side label needs no corner.
        std::unique_ptr<MPolygon> two(markedPolygonOf({MPoint(0, 0), MPoint(100, 0)}, "L"));
        QVERIFY(two->addSideLabel(1, textLabel("a"), 10, '(', 0) != nullptr);
    }

    void labelAllAngles_data()
    {
        QTest::addColumn<Points>("vertices");
        QTest::addColumn<int>("brackets");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("bracketCount");
        const QString degree = QString::fromUtf8("\xc2\xb0");
        QTest::newRow("square, brackets") << bigSquare << 1 << QStringList{} << 4;
        QTest::newRow("square, numbers") << bigSquare << 0 << QStringList{"90" + degree, "90" + degree, "90" + degree,
                                                                         "90" + degree}
                                         << 0;
        // 3-4-5 triangle: 36.87 and 53.13 degrees rounded to whole degrees.
        QTest::newRow("triangle") << triangle << 1 << QStringList{"53" + degree, "37" + degree} << 1;
    }

    // Labels are collected in vertex order, so the expected texts for the triangle begin at vertex
    // 2 when the right angle at vertex 1 gets a bracket in place of a number.
    void labelAllAngles()
    {
        QFETCH(Points, vertices);
        QFETCH(int, brackets);
        QFETCH(QStringList, texts);
        QFETCH(int, bracketCount);
        std::unique_ptr<MPolygon> p(markedPolygonOf(vertices, "P"));
        p->labelAllAngles(1, brackets);
        QStringList found;
        int bracketsFound = 0;
        for (int k = p->count(); k < p->childCount(); ++k) {
            MGeometryElement* child = p->childAt(k);
            if (dynamic_cast<MLabel*>(child))
                found << labelText(child);
            else if (dynamic_cast<MShape*>(child) && child->name().isEmpty())
                ++bracketsFound;
        }
        QCOMPARE(found, texts);
        QCOMPARE(bracketsFound, bracketCount);
    }

    // The second argument is the number of drawing units per unit of length: sides of 300, 500 and
    // 400 are labelled 3, 5 and 4. The segment is child 0 of a side, so its label is child 1.
    void labelSideLengths()
    {
        // Sides 3, 5 and 4 in drawing units of 100.
        std::unique_ptr<MPolygon> p(markedPolygonOf(triangle, "T"));
        p->labelSideLengths(1, 100);
        const QStringList expected = {"3", "5", "4"};
        for (int i = 1; i <= 3; ++i) {
            MLineSegment* s = p->side(i);
            QCOMPARE(s->childCount(), 2);
            MGeometryElement* label = s->childAt(1);
            QCOMPARE(label->name().toQString(), QString("T Side %1 Group Label").arg(i));
            QCOMPARE(labelText(label), expected[i - 1]);
            // The static_cast relies on the text comparison above: for anything but a label the
            // text would not match, and the test would have returned already.
            QCOMPARE(p->containsPoint(static_cast<MLabel*>(label)->anchor()), 0);
        }
        QCOMPARE(p->childCount(), 3);
    }
};

VELTO_TEST_CLASS(TstPolygonMarks)
#include "tst_polygonmarks.moc"
