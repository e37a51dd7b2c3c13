// The rotate-and-scale label demo: the two copies side by side, full turns, keyboard moves and
// a rhombus of its own per dialog.

#include "mathclasses.h"
#include "mpolygon.h"
#include "mprintablewidget.h"
#include "mprintablewidgetgroup.h"
#include "mquadrilaterals.h"
#include "mrotatescalelabeldemo.h"
#include "randomfunctions.h"
#include "testregistry.h"

#include <QSlider>
#include <QTest>

namespace {

// Looks the slider up by object name. An unknown name gives null, which the callers do not check,
// so the names here must match those in the dialog.
QSlider* demoSlider(MRotateScaleLabelDemo& demo, const char* name)
{
    return demo.findChild<QSlider*>(QLatin1String(name));
}

// Moves the slider as a drag does: sliderMoved is emitted.
void dragDemoSlider(QSlider* slider, int value)
{
    // Qt emits sliderMoved only while the slider is down and only when the position really
    // changes. Dragging to the position the slider already has therefore emits nothing, and some
    // tests below make a detour for that reason.
    slider->setSliderDown(true);
    slider->setSliderPosition(value);
    slider->setSliderDown(false);
}

// Index 0 is the copy on the left and 1 the one on the right. The result is null when the child is
// not an MPolygon.
const MPolygon* demoCopy(const MRotateScaleLabelDemo& demo, int index)
{
    return dynamic_cast<const MPolygon*>(demo.figure().childAt(index));
}

// Vertices are numbered from 1. The coordinates are copied out, so the list remains usable after a
// drag has rebuilt the figure.
QList<QPointF> demoVertices(const MPolygon* rhombus)
{
    QList<QPointF> points;
    for (int i = 1; i <= 4; ++i)
        points << QPointF(rhombus->vertex(i).x, rhombus->vertex(i).y);
    return points;
}

// Compares vertex by vertex in order and each coordinate by itself, so the same outline started
// from another corner does not count as near.
bool demoPointsNear(const QList<QPointF>& a, const QList<QPointF>& b, double tolerance)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (std::abs(a[i].x() - b[i].x()) > tolerance || std::abs(a[i].y() - b[i].y()) > tolerance)
            return false;
    }
    return true;
}

} // namespace

class TstRotateScaleLabelDemo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    // At scale 100 and rotation 0 the two copies are equal and stand 180 twips apart, centred on
    // each other; the viewer shows the figure.
    void identityShowsTwoEqualCopies()
    {
        MRotateScaleLabelDemo demo;
        QVERIFY(demo.modelRhombus() != nullptr);
        QCOMPARE(demo.letters().length(), 4);
        QCOMPARE(demo.figure().childCount(), 2);
        QVERIFY(demo.widgetGroup()->printableWidget()->printable() == &demo.figure());
        const MPolygon* first = demoCopy(demo, 0);
        const MPolygon* second = demoCopy(demo, 1);
        QVERIFY(first && second);
        // Top is the larger y here, which is why heights are taken as top minus bottom below.
        const MIntRect a = first->boundingRect(MIntPoint());
        const MIntRect b = second->boundingRect(MIntPoint());
        QVERIFY2(std::abs(b.left - a.right - 180) <= 1, qPrintable(QStringLiteral("%1 %2").arg(a.right).arg(b.left)));
        // Each sum is twice the middle of a rectangle, so a difference of 2 lets the middles lie
        // one twip apart.
        QVERIFY(std::abs((a.top + a.bottom) - (b.top + b.bottom)) <= 2);
        QVERIFY(std::abs((b.right - b.left) - (a.right - a.left)) <= 1);
        QVERIFY(std::abs((b.top - b.bottom) - (a.top - a.bottom)) <= 1);
        const QList<QPointF> firstPoints = demoVertices(first);
        QList<QPointF> shifted = demoVertices(second);
        // Moving the second copy by the distance between the first vertices takes out its place,
        // and what is left to compare is shape, size and turn.
        const QPointF offset = shifted.first() - firstPoints.first();
        for (QPointF& point : shifted)
            point -= offset;
        QVERIFY(demoPointsNear(shifted, firstPoints, 1e-6));
    }

    void fullTurnsGiveRotationZero_data()
    {
        QTest::addColumn<int>("rotation");
        QTest::newRow("-360") << -360;
        QTest::newRow("360") << 360;
    }
    void fullTurnsGiveRotationZero()
    {
        QFETCH(int, rotation);
        MRotateScaleLabelDemo demo;
        // Taken before the drag, while rotation is still 0, as the positions that a full turn has
        // to come back to.
        const QList<QPointF> first = demoVertices(demoCopy(demo, 0));
        const QList<QPointF> second = demoVertices(demoCopy(demo, 1));
        dragDemoSlider(demoSlider(demo, "rotationSlider"), rotation);
        QVERIFY(demoPointsNear(demoVertices(demoCopy(demo, 0)), first, 1e-6));
        QVERIFY(demoPointsNear(demoVertices(demoCopy(demo, 1)), second, 1e-6));
    }

    // Labels made before the transform grow with the first copy; the second copy's are made on the
    // grown rhombus, so the two copies differ in size.
    void labelsBeforeAndAfterTheTransform()
    {
        MRotateScaleLabelDemo demo;
        dragDemoSlider(demoSlider(demo, "scaleSlider"), 300);
        const MIntRect a = demoCopy(demo, 0)->boundingRect(MIntPoint());
        const MIntRect b = demoCopy(demo, 1)->boundingRect(MIntPoint());
        // Either dimension may show the difference: labels can widen a rhombus and leave its
        // height alone, or the other way round.
        QVERIFY(a.right - a.left != b.right - b.left || a.top - a.bottom != b.top - b.bottom);
        QVERIFY(std::abs(b.left - a.right - 180) <= 1);
    }

    // The keyboard moves a slider without rebuilding; the next drag rebuilds from both values.
    void keyboardDoesNotRebuild()
    {
        MRotateScaleLabelDemo demo;
        QSlider* rotation = demoSlider(demo, "rotationSlider");
        // The address of the first child serves as a mark: a rebuild would put another element
        // there. The vertices are compared as well, to notice a change made in place.
        const MGeometryElement* before = demo.figure().childAt(0);
        const QList<QPointF> unturned = demoVertices(demoCopy(demo, 0));
        rotation->setFocus();
        // Each key press moves the slider by one step, so thirty of them take it from 0 to 30.
        for (int i = 0; i < 30; ++i)
            QTest::keyClick(rotation, Qt::Key_Right);
        QCOMPARE(rotation->value(), 30);
        QCOMPARE(demo.figure().childAt(0), before);
        QVERIFY(demoPointsNear(demoVertices(demoCopy(demo, 0)), unturned, 1e-9));

        // Scale is already 100, and a drag to 100 alone would emit nothing. Going to 101 and back
        // forces a rebuild that ends at the old scale, so only the 30 degrees from the keys can
        // have moved the vertices.
        dragDemoSlider(demoSlider(demo, "scaleSlider"), 101);
        dragDemoSlider(demoSlider(demo, "scaleSlider"), 100);
        QVERIFY(!demoPointsNear(demoVertices(demoCopy(demo, 0)), unturned, 1));
        const QList<QPointF> turnedByKeys = demoVertices(demoCopy(demo, 0));
        // The slider still stands at 30 from the keys, so it has to leave that value before a drag
        // to 30 can emit. The result must match the figure that the keys and the scale drag gave.
        dragDemoSlider(rotation, 0);
        dragDemoSlider(rotation, 30);
        QVERIFY(demoPointsNear(demoVertices(demoCopy(demo, 0)), turnedByKeys, 1e-6));
    }

    // Each dialog draws its own rhombus and letters, which stay while it is open.
    void eachDialogHasItsOwnRhombus()
    {
        // A seed is set right before each dialog is built, since the rhombus and the letters are
        // there once the constructor returns. Fixed seeds give the same two dialogs on each run.
        threadSrand(11);
        MRotateScaleLabelDemo first;
        threadSrand(12);
        MRotateScaleLabelDemo second;
        const QList<QPointF> firstModel = demoVertices(first.modelRhombus());
        // One difference is enough, as two draws may share their letters or come close in shape.
        QVERIFY(first.letters() != second.letters() || !demoPointsNear(firstModel, demoVertices(second.modelRhombus()), 1));

        const CString letters = first.letters();
        dragDemoSlider(demoSlider(first, "rotationSlider"), 45);
        dragDemoSlider(demoSlider(first, "scaleSlider"), 250);
        QCOMPARE(first.letters(), letters);
        // Tolerance 0 accepts equal coordinates only: turning and scaling must leave the model
        // itself alone, or errors would add up from drag to drag.
        QVERIFY(demoPointsNear(demoVertices(first.modelRhombus()), firstModel, 0));
    }
};

VELTO_TEST_CLASS(TstRotateScaleLabelDemo)
#include "tst_rotatescalelabeldemo.moc"
