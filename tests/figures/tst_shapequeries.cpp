/*
 * Checks the queries and bulk edits that MShape runs over a whole tree: finding kinds of leaves,
 * reading labels, recolouring, restyling, scaling, turning and removing elements. The tests place
 * elements both directly in a shape and inside a nested one, so that a method which stopped at the
 * first level would fail. They keep raw pointers to elements that the shape owns and read the
 * changed values through them after the call. boxLabel and numberLabel build labels with a known
 * box or value, and near compares scaled coordinates.
 */
#include "mathclasses.h"
#include "mexpression.h"
#include "mlabel.h"
#include "mmathlist.h"
#include "mmathobject.h"
#include "mpointelement.h"
#include "mshape.h"
#include "msimplearc.h"
#include "msimplecircle.h"
#include "msimpleellipse.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "msimplepolyline.h"
#include "msimpleroundedrect.h"
#include "randomfunctions.h"
#include "testregistry.h"

#include <QSet>
#include <QTest>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// A label at x whose content box is w wide and 100 high, its left edge on x (code 65).
MLabel* boxLabel(double x, int w)
{
    // The size of a shape counts both borders, so the diagonal ends at w - 1 and 99. For w = 100
    // that gives 99 - 0 + 1 = 100 in both directions.
    MShape box;
    box.addChild(new MSimpleLineSegment(0, 0, w - 1, 99));
    return new MLabel(MMathObject(box), MPoint(x, 0), 65);
}

MLabel* numberLabel(double value)
{
    return new MLabel(MMathObject(MExpression(value)), MPoint(0, 0), 68);
}

// Scaled coordinates carry rounding errors, so they are compared with an absolute tolerance.
bool near(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

} // namespace

class TstShapeQueries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    void lineArt_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("lineArt");
        QTest::newRow("labels and a dot") << 0 << false;
        QTest::newRow("rounded rectangle") << 1 << true;
        QTest::newRow("nested segment") << 2 << true;
        QTest::newRow("arc") << 3 << true;
        QTest::newRow("ellipse") << 4 << true;
        QTest::newRow("polyline") << 5 << true;
        QTest::newRow("polygon") << 6 << true;
        QTest::newRow("circle") << 7 << true;
    }
    void lineArt()
    {
        QFETCH(int, which);
        QFETCH(bool, lineArt);
        MShape shape;
        shape.addChild(new MLabel("A", MPoint(0, 0), 68));
        shape.addChild(new MPointElement(5, 5));
        auto* inner = static_cast<MShape*>(shape.addChild(new MShape));
        // Stays null for row 0, where the tree holds just a label, a point and an empty shape,
        // none of which counts as line art. In the other rows the element goes into inner, so the
        // queries have to descend to find it.
        MGeometryElement* art = nullptr;
        switch (which) {
        case 1: art = new MSimpleRoundedRect(0, 100, 100, 0, 10); break;
        case 2: art = new MSimpleLineSegment(0, 0, 1, 1); break;
        case 3: art = new MSimpleArc(MPoint(0, 0), 10, 0, 90); break;
        case 4: art = new MSimpleEllipse(MPoint(0, 0), 10, 5); break;
        case 5: {
            auto* polyLine = new MSimplePolyLine;
            polyLine->addPoint(MPoint(0, 0));
            polyLine->addPoint(MPoint(1, 1));
            art = polyLine;
            break;
        }
        case 6: art = new MSimplePolygon(3, 100, 0); break;
        case 7: art = new MSimpleCircle(MPoint(0, 0), 10); break;
        default: break;
        }
        if (art)
            inner->addChild(art);
        QCOMPARE(shape.hasLineArt() != 0, lineArt);
        // These comparisons also check that kinds are kept apart: a circle, for example, must not
        // be reported as an ellipse, nor a polygon as a polyline.
        QCOMPARE(shape.hasBezierFigure() != 0, which == 1);
        QCOMPARE(shape.hasSegment() != 0, which == 2);
        QCOMPARE(shape.hasArc() != 0, which == 3);
        QCOMPARE(shape.hasEllipse() != 0, which == 4);
        QCOMPARE(shape.hasPolyLine() != 0, which == 5);
        QCOMPARE(shape.hasPolygon() != 0, which == 6);
        QCOMPARE(shape.hasCircle() != 0, which == 7);
    }

    void largestMagnitude()
    {
        MShape shape;
        // A leaf that is not a label is passed over and does not spoil the result, unlike the
        // empty sub-shape added further down.
        shape.addChild(new MSimpleLineSegment(0, 0, 1, 1));
        shape.addChild(numberLabel(12));
        auto* inner = static_cast<MShape*>(shape.addChild(new MShape));
        inner->addChild(numberLabel(7.5));
        double out = 0;
        QCOMPARE(shape.largestMagnitude(&out), 1);
        QCOMPARE(out, 12.0);

        // The sign is dropped before comparing, so -40 beats 12 and is returned as 40.
        inner->addChild(numberLabel(-40));
        QCOMPARE(shape.largestMagnitude(&out), 1);
        QCOMPARE(out, 40.0);

        // A sub-shape without labels yields no value, and so does the whole.
        shape.addChild(new MShape);
        QCOMPARE(shape.largestMagnitude(&out), 0);
        // No labels at all: no value.
        MShape bare;
        bare.addChild(new MSimpleLineSegment(0, 0, 1, 1));
        QCOMPARE(bare.largestMagnitude(&out), 0);
    }

    void labelContentQueries()
    {
        MShape shape;
        shape.addChild(numberLabel(3));
        auto* inner = static_cast<MShape*>(shape.addChild(new MShape));
        inner->addChild(new MLabel(MMathObject(MExpression("x+2")), MPoint(0, 0), 68));
        // The x is part of an expression inside a nested label, so the query has to go through the
        // sub-shape and into the label's content.
        QCOMPARE(shape.labelsContainKind('x'), 1);
        QCOMPARE(shape.labelsContainKind('y'), 0);
        QCOMPARE(shape.labelsHaveIllFormedItem(), 0);
        inner->addChild(new MLabel(MMathObject(MExpression(std::nan(""))), MPoint(0, 0), 68));   // an illegal node
        QCOMPARE(shape.labelsHaveIllFormedItem(), 1);
    }

    void labelListsDepthFirst()
    {
        MShape shape;
        MLabel* a = numberLabel(1);
        MLabel* b = numberLabel(2);
        MLabel* c = numberLabel(3);
        auto* segment = new MSimpleLineSegment(0, 0, 1, 1);
        shape.addChild(a);
        auto* inner = static_cast<MShape*>(shape.addChild(new MShape));
        inner->addChild(b);
        inner->addChild(segment);
        shape.addChild(c);
        // The nested b comes before c because a sub-shape is walked where it stands among its
        // siblings. The segment is left out of the labels.
        const QList<MLabel*> expected{a, b, c};
        QCOMPARE(MShape::labelList(&shape), expected);

        std::unique_ptr<CObList> labels = shape.collectLabels();
        QCOMPARE(labels->count(), 3);
        QCOMPARE(labels->valueAt(labels->findIndex(1)), static_cast<CObject*>(b));
        CObList segments;
        shape.collectSegmentsInto(&segments);
        QCOMPARE(segments.count(), 1);
        QCOMPARE(segments.valueAt(segments.headPosition()), static_cast<CObject*>(segment));
    }

    void labelsOverlap_data()
    {
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("overlap");
        // The margin counts on both sides of the gap between 100 and 110. With 5 the edges become
        // 105 and 105, and touching is already an overlap. With 4 they are 104 and 106, which
        // leaves a gap.
        QTest::newRow("edges meet") << 5 << 1;
        QTest::newRow("apart") << 4 << 0;
    }
    void labelsOverlap()
    {
        QFETCH(int, margin);
        QFETCH(int, overlap);
        // First label spans x 0 … 100, the second starts 10 twips further at 110.
        MShape shape;
        shape.addChild(boxLabel(0, 100));
        // This segment runs across both labels but is not a label itself, so it must not cause an
        // overlap in the second row.
        shape.addChild(new MSimpleLineSegment(0, 0, 500, 0));
        auto* inner = static_cast<MShape*>(shape.addChild(new MShape));
        inner->addChild(boxLabel(110, 100));
        QCOMPARE(shape.labelsOverlap(margin, 0), overlap);
    }

    void setColorDeep()
    {
        MShape shape;
        auto* line = new MSimpleLineSegment(0, 0, 1, 1);
        line->style().setColor(0, 128);
        auto* fill = new MPointElement(0, 0);
        fill->style().setColor(0xFFFEFE, 90);
        auto* inner = new MShape;
        inner->style().setColor(0xFFFEFE, 50);
        auto* label = new MLabel(MMathObject(MExpression(5)), MPoint(0, 0), 68);
        label->style().setColor(0xFFFEFE);
        inner->addChild(label);
        shape.addChild(line);
        shape.addChild(fill);
        shape.addChild(inner);
        const int except = 0xFFFEFE;
        // The pointer names a colour to spare, and the last argument of 1 keeps the alpha of
        // recoloured leaves. So line takes the new colour with its alpha of 128, while fill keeps
        // both its colour and its alpha of 90.
        shape.setColorDeep(0x0000F0, &except, 1);

        QCOMPARE(shape.style().colorBgr(), 0x0000F0);
        QCOMPARE(line->style().colorBgr(), 0x0000F0);
        QCOMPARE(line->style().color().alpha(), 128);
        QCOMPARE(fill->style().colorBgr(), 0xFFFEFE);
        QCOMPARE(fill->style().color().alpha(), 90);
        // The nested shape ends in the colour with full alpha, whatever the exception.
        QCOMPARE(inner->style().colorBgr(), 0x0000F0);
        QCOMPARE(inner->style().color().alpha(), 255);
        // A spared label still gets its text recoloured.
        QCOMPARE(label->style().colorBgr(), 0xFFFEFE);
        QCOMPARE(label->content().at(0)->color(), 0x0000F0);

        // Without an exception or alpha keeping, everything turns opaque.
        shape.setColorDeep(0x00FF00, nullptr, 0);
        QCOMPARE(fill->style().colorBgr(), 0x00FF00);
        QCOMPARE(line->style().color().alpha(), 255);
    }

    void styleAndDescriptionEdits()
    {
        MShape shape;
        shape.setDescription(CString("a figure"));
        auto* line = new MSimpleLineSegment(0, 0, 1, 1);
        line->setDescription(CString("side"));
        auto* inner = new MShape;
        inner->setDescription(CString("part"));
        auto* dot = new MPointElement(0, 0);
        dot->setDescription(CString("dot"));
        inner->addChild(dot);
        shape.addChild(line);
        shape.addChild(inner);

        // Clears the descriptions below the shape at both levels but leaves the shape's own,
        // whereas setStyleDeep further down includes the shape itself.
        shape.clearDescriptions();
        QCOMPARE(shape.description(), CString("a figure"));
        QVERIFY(line->description().isEmpty());
        QVERIFY(inner->description().isEmpty());
        QVERIFY(dot->description().isEmpty());

        const MElementStyle work = MElementStyle::workStyle();
        shape.setStyleDeep(work);
        QVERIFY(shape.style() == work);
        QVERIFY(inner->style() == work);
        QVERIFY(dot->style() == work);

        // Line widths scale on leaves only; a factor nearly 1 changes nothing.
        line->style().setWidth(10);
        // The widths are set after setStyleDeep, which would overwrite them. Doubling then gives
        // 20 and 144, while shape and inner keep the width of the work style.
        dot->style().setWidth(72);
        const int shapeWidth = shape.style().width();
        shape.scaleLineWidths(1 + 1e-13);
        QCOMPARE(line->style().width(), 10);
        shape.scaleLineWidths(2);
        QCOMPARE(line->style().width(), 20);
        QCOMPARE(dot->style().width(), 144);
        QCOMPARE(shape.style().width(), shapeWidth);
        QCOMPARE(inner->style().width(), work.width());
    }

    void shrinkToFit_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("maxArea");
        QTest::addColumn<double>("maxHeight");
        QTest::addColumn<double>("maxWidth");
        QTest::addColumn<double>("factor");
        // Segment from (0, 0) to (100, height): size 101 × (height + 1).
        QTest::newRow("height limit") << 2000.0 << 0.0 << 1000.0 << 0.0 << 1000.0 / 2001;
        QTest::newRow("already small") << 899.0 << 0.0 << 1000.0 << 0.0 << 1.0;
        QTest::newRow("width limit") << 10.0 << 0.0 << 0.0 << 50.0 << 50.0 / 101;
        // The size is 101 × 101 = 10201, and 2550.25 / 10201 = 0.25. Area changes with the square
        // of the factor, so the factor is the root, 0.5.
        QTest::newRow("area limit") << 100.0 << 2550.25 << 0.0 << 0.0 << 0.5;
        // Zero and negative values both mean that there is no limit.
        QTest::newRow("no limits") << 5000.0 << -1.0 << 0.0 << -3.0 << 1.0;
    }
    void shrinkToFit()
    {
        QFETCH(double, height);
        QFETCH(double, maxArea);
        QFETCH(double, maxHeight);
        QFETCH(double, maxWidth);
        QFETCH(double, factor);
        MShape shape;
        auto* line = static_cast<MSimpleLineSegment*>(shape.addChild(new MSimpleLineSegment(0, 0, 100, height)));
        shape.shrinkToFit(maxArea, maxHeight, maxWidth);
        // The segment starts at the origin and stays there, so its end is simply multiplied by the
        // factor. Checking x as well shows that the proportions are kept.
        QVERIFY2(near(line->end().y, height * factor), qPrintable(QString::number(line->end().y)));
        QVERIFY(near(line->end().x, 100 * factor));
    }

    void scalingAnEmptyShapeChangesNothing()
    {
        MShape shape;
        shape.addChild(new MShape);
        // The tree has a child but no leaf, so its size is 0 × 0. Scaling must handle that without
        // dividing by the size.
        shape.scaleToHeight(100);
        shape.scaleToWidth(100);
        shape.shrinkToFit(10, 10, 10);
        QCOMPARE(shape.size(), MIntSize(0, 0));
        QCOMPARE(shape.center(), MPoint(0, 0));

        // A flat figure has height 1: scaling to a height still works.
        MShape flat;
        auto* line = static_cast<MSimpleLineSegment*>(flat.addChild(new MSimpleLineSegment(0, 0, 100, 0)));
        flat.scaleToHeight(3);
        QCOMPARE(line->end().x, 300.0);
    }

    void center()
    {
        MShape shape;
        shape.addChild(new MSimpleLineSegment(-10, 0, 100, 51));
        // The middle is taken between the borders, (-10 + 100) / 2 = 45 and 51 / 2 = 25.5, without
        // the extra 1 that size adds and without rounding to whole numbers.
        QCOMPARE(shape.center(), MPoint(45, 25.5));
    }

    void alignToTextBaseline()
    {
        MShape shape;
        shape.addChild(new MSimpleLineSegment(300, -200, 500, 100));
        shape.alignToTextBaseline(240);
        QCOMPARE(shape.layoutMode(), int(MShape::KeepOwnCoordinates));
        // The left edge moves from 300 to 0 and the height stays 100 + 200 = 300. As the top ends
        // between 0 and 240, the bottom lies below -60, so the figure crosses the baseline.
        const MIntRect r = shape.boundingRect(MIntPoint(0, 0));
        QCOMPARE(r.left, 0);
        QVERIFY(r.top > 0 && r.top < 240);
        QCOMPARE(r.top - r.bottom, 300);
    }

    void randomlyReflectAndRotate()
    {
        // Turns by multiples of 90 only: the point (1000, 300) lands on one of four places.
        const QList<MPoint> turned{MPoint(1000, 300), MPoint(-300, 1000), MPoint(-1000, -300), MPoint(300, -1000)};
        // The fixed seed makes the run repeatable, which matters because the test expects 200
        // tries to reach the four positions, the unturned one included.
        threadSrand(7);
        QSet<int> seen;
        for (int i = 0; i < 200; ++i) {
            MShape shape;
            auto* dot = static_cast<MPointElement*>(shape.addChild(new MPointElement(1000, 300)));
            // The first two arguments are the chances in percent to reflect and to turn, and the
            // third is the step of the angle. Here the shape is not reflected and may turn by 0,
            // 90, 180 or 270 degrees.
            shape.randomlyReflectAndRotate(0, 100, 90);
            const int index = turned.indexOf(dot->point());
            // indexOf returns -1 for a point that is not in the list, so a reflected point or
            // another angle fails here.
            QVERIFY(index >= 0);
            seen.insert(index);
        }
        QCOMPARE(seen.size(), 4);

        // Always reflected, never turned: one of the two mirror images.
        for (int i = 0; i < 50; ++i) {
            MShape shape;
            auto* dot = static_cast<MPointElement*>(shape.addChild(new MPointElement(1000, 300)));
            shape.randomlyReflectAndRotate(100, 0, 10);
            QVERIFY(dot->point() == MPoint(-1000, 300) || dot->point() == MPoint(1000, -300));
        }

        // A step of 0 never turns.
        MShape shape;
        auto* dot = static_cast<MPointElement*>(shape.addChild(new MPointElement(1000, 300)));
        shape.randomlyReflectAndRotate(0, 100, 0);
        QCOMPARE(dot->point(), MPoint(1000, 300));
    }

    void removeEqualElements()
    {
        MShape shape;
        shape.addChild(new MSimpleLineSegment(0, 0, 10, 10));
        shape.addChild(new MPointElement(3, 3));
        auto* inner = static_cast<MShape*>(shape.addChild(new MShape));
        inner->addChild(new MSimpleLineSegment(10, 10, 0, 0));
        auto* deeper = static_cast<MShape*>(inner->addChild(new MShape));
        deeper->addChild(new MSimpleLineSegment(0, 0, 10, 10));
        deeper->addChild(new MSimpleLineSegment(0, 0, 10, 10));

        const MSimpleLineSegment pattern(0, 0, 10, 10);
        // Four leaves match, one of them with its end points swapped, and they lie on three
        // levels. The result of 1 reports that something was removed and is not a count; the point
        // is the leaf that stays.
        QCOMPARE(shape.removeEqualElements(&pattern), 1);
        QCOMPARE(shape.leafCount(), 1);
        QCOMPARE(shape.removeEqualElements(&pattern), 0);

        // A leaf of the tree itself may be given.
        MShape own;
        own.addChild(new MPointElement(1, 1));
        own.addChild(new MPointElement(1, 1));
        // The pattern is itself one of the elements to remove, and its twin has to go too. The
        // comparison must therefore not depend on the argument after it has been deleted.
        QCOMPARE(own.removeEqualElements(own.childAt(0)), 1);
        QCOMPARE(own.leafCount(), 0);
    }

    void removeMatchingElements()
    {
        MShape shape;
        shape.addChild(new MSimpleLineSegment(0, 0, 10, 10));
        shape.addChild(new MPointElement(3, 3));
        shape.addChild(new MSimpleCircle(MPoint(0, 0), 5));

        MShape other;
        other.addChild(new MPointElement(3, 3));
        other.addChild(new MPointElement(9, 9));   // absent
        // The result is 0 because (9, 9) has no match, yet the matching point (3, 3) is removed
        // all the same, which leaves two of three leaves. A result of 1 means that the whole of
        // the other shape was found.
        QCOMPARE(shape.removeMatchingElements(&other), 0);
        QCOMPARE(shape.leafCount(), 2);

        MShape present;
        present.addChild(new MSimpleCircle(MPoint(0, 0), 5));
        QCOMPARE(shape.removeMatchingElements(&present), 1);
        QCOMPARE(shape.leafCount(), 1);

        // Subtracting a figure from itself empties it.
        QCOMPARE(shape.removeMatchingElements(&shape), 1);
        QCOMPARE(shape.leafCount(), 0);
    }
};

// The moc output for the Q_OBJECT class above has to be included after its definition.
VELTO_TEST_CLASS(TstShapeQueries)
#include "tst_shapequeries.moc"
