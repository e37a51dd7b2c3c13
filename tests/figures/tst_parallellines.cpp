// Parallel lines cut by a transversal: layout and corrections, numbered angles, parallel marks,
// copies and what a loaded figure (without its line count) still does.

#include "archivehelpers.h"
#include "figuretesthelpers.h"
#include "mathclasses.h"
#include "mlinesegment.h"
#include "mparallelandtransversal.h"
#include "msimplepolygon.h"
#include "numberfunctions.h"
#include "testregistry.h"

#include <QTest>

#include <cmath>
#include <memory>

namespace {

// std::sin works in radians, while the figure's angles are given in degrees.
double sinDegrees(double degrees)
{
    return std::sin(degreesToRadians(degrees));
}

// The names of every descendant of the shape that contain part.
QStringList namesInTree(const MShape& shape, const QString& part)
{
    // Walks depth first and lists a child before its own descendants. The shape passed in is not
    // listed, so a group whose own name contains part does not add to the counts the tests make.
    QStringList names;
    for (MGeometryElement* child : shape.children()) {
        if (child->name().toQString().contains(part))
            names << child->name().toQString();
        if (auto* sub = dynamic_cast<MShape*>(child))
            names << namesInTree(*sub, part);
    }
    return names;
}

// Stores the figure and loads it as a new object owned by the caller. The result is null when the
// loaded object is of another class, so check it before use.
std::unique_ptr<MParallelAndTransversal> loadedFigure(MParallelAndTransversal& figure)
{
    return std::unique_ptr<MParallelAndTransversal>(
        dynamic_cast<MParallelAndTransversal*>(loadedObject(objectBytes(&figure))));
}

} // namespace

class TstParallelLines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerMathClasses(); }

    // The columns lines and usedAngle hold what the constructor settles on, which differs from the
    // request in the corrected rows. The span is the distance from the first line to the last: 0
    // for one line, gap1 for two, gap1 + gap2 for three.
    void construction_data()
    {
        QTest::addColumn<unsigned>("count");
        QTest::addColumn<double>("gap1");
        QTest::addColumn<double>("gap2");
        QTest::addColumn<double>("angle");
        QTest::addColumn<int>("lines");
        QTest::addColumn<double>("usedAngle");
        QTest::addColumn<double>("span");

        QTest::newRow("two lines") << 2u << 600.0 << 0.0 << 70.0 << 2 << 70.0 << 600.0;
        // At 0 or 180 degrees the transversal would be parallel to the lines and its length would
        // divide by a sine of zero. Both fall back to 70, while 1 degree is still accepted.
        QTest::newRow("angle 0 becomes 70") << 2u << 600.0 << 0.0 << 0.0 << 2 << 70.0 << 600.0;
        QTest::newRow("angle 180 becomes 70") << 2u << 600.0 << 0.0 << 180.0 << 2 << 70.0 << 600.0;
        QTest::newRow("angle 1 is kept") << 2u << 600.0 << 0.0 << 1.0 << 2 << 1.0 << 600.0;
        QTest::newRow("count 0 becomes 2") << 0u << 600.0 << 400.0 << 120.0 << 2 << 120.0 << 600.0;
        // A count outside 1 to 3 is not clamped to the nearest limit: 4 gives two lines, not
        // three, and the second gap is then ignored.
        QTest::newRow("count 4 becomes 2") << 4u << 600.0 << 400.0 << 120.0 << 2 << 120.0 << 600.0;
        QTest::newRow("one line") << 1u << 600.0 << 400.0 << 45.0 << 1 << 45.0 << 0.0;
        QTest::newRow("three lines") << 3u << 600.0 << 400.0 << 60.0 << 3 << 60.0 << 1000.0;
    }

    void construction()
    {
        QFETCH(unsigned, count);
        QFETCH(double, gap1);
        QFETCH(double, gap2);
        QFETCH(double, angle);
        QFETCH(int, lines);
        QFETCH(double, usedAngle);
        QFETCH(double, span);
        const double length = 2000;
        MParallelAndTransversal figure(count, gap1, gap2, length, angle, CString("P"));

        QCOMPARE(figure.name().toQString(), QString("P Group"));
        QCOMPARE(figure.lineCount(), lines);
        QCOMPARE(figure.kindNoun().toQString(), QString("parallel lines cut by a transversal"));
        QStringList names{"P Transversal Group"};
        for (int i = 1; i <= lines; ++i)
            names << QString("P Parallel Line %1 Group").arg(i);
        QCOMPARE(childNames(figure), names);

        // Each gap is measured from the line above, so gaps of 600 and 400 put the lines at 0,
        // -600 and -1000.
        const double levels[3] = {0, -gap1, -(gap1 + gap2)};
        for (int i = 1; i <= lines; ++i) {
            MLineSegment* line = figure.parallelLine(i);
            QVERIFY(line);
            COMPARE_POINT(line->startPoint(), MPoint(0, levels[i - 1]));
            COMPARE_POINT(line->endPoint(), MPoint(length, levels[i - 1]));
            QCOMPARE(namesInTree(*line, "Arrow").size(), 2);
        }
        // Both neighbours of the valid range 1 to lines must give null, not the transversal or
        // some other child.
        QVERIFY(figure.parallelLine(0) == nullptr);
        QVERIFY(figure.parallelLine(lines + 1) == nullptr);

        MLineSegment* transversal = figure.transversal();
        QVERIFY(transversal);
        QVERIFY(transversal == figure.childAt(0));
        QCOMPARE(namesInTree(*transversal, "Arrow").size(), 2);
        // The part between the outer lines is span / sin(angle), and half the line length is added
        // to it. As the midpoint lies halfway between the outer lines, that extra is shared
        // equally: for length 2000 the transversal reaches 500 past each of them.
        QVERIFY(qAbs(transversal->length() - (span / sinDegrees(usedAngle) + length / 2)) < 1e-6);
        COMPARE_POINT(transversal->midpoint(), MPoint(length / 2, -span / 2));
        QVERIFY(qAbs(transversal->direction().angle() - usedAngle) < 1e-9);
    }

    void documentedTransversal()
    {
        MParallelAndTransversal figure(2, 600, 0, 2000, 70, CString("P"));
        // 600 / sin(70) is about 638.5, and half of 2000 adds 1000.
        QVERIFY(qAbs(figure.transversal()->length() - 1638.5) < 0.05);
    }

    void angleSpec_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("line");
        QTest::addColumn<bool>("above");
        QTest::addColumn<bool>("right");

        for (int n = 1; n <= 8; ++n) {
            const int j = (n - 1) % 4;
            QTest::addRow("angle %d", n) << n << (n - 1) / 4 + 1 << (j < 2) << (j % 2 == 1);
        }
    }

    // Angle n sits at the crossing with its line, on its side of the line and of the transversal.
    void angleSpec()
    {
        QFETCH(int, n);
        QFETCH(int, line);
        QFETCH(bool, above);
        QFETCH(bool, right);
        const double angle = 70;
        MParallelAndTransversal figure(2, 600, 0, 2000, angle, CString("P"));
        MAngleSpec spec;
        // The method fills the caller's record and returns a reference to that same record.
        QCOMPARE(&figure.angleSpec(spec, n), &spec);

        const double y = line == 1 ? 0 : -600;
        COMPARE_POINT(spec.vertex, MPoint(1000 + (y + 300) / std::tan(degreesToRadians(angle)), y));
        QCOMPARE(spec.reflex, 0);
        // Above right and below left are vertical angles and measure the transversal's own angle;
        // the other two measure the rest of 180, here 110.
        QVERIFY(qAbs(spec.measure() - (above == right ? angle : 180 - angle)) < 1e-9);
        // The bisector points into the angle's own quarter.
        const MVector a = MVector(spec.vertex, spec.first).unit();
        const MVector b = MVector(spec.vertex, spec.second).unit();
        // The sum of two unit vectors points along the bisector, so this point lies inside the
        // angle, well clear of both arms.
        const MPoint inside = spec.vertex + (a + b) * 100;
        QCOMPARE(inside.y > y, above);
        // The transversal is directed upward at 70 degrees, so its left side is also the left side
        // of the picture.
        QCOMPARE(figure.transversal()->isPointOnLeft(inside) == 0, right);
        // The arms end at the ends of the line and of the transversal.
        const MLineSegment* own = figure.parallelLine(line);
        const MLineSegment* cross = figure.transversal();
        // On the right the first arm lies along the transversal and the second along the line; on
        // the left it is the other way round. Code that depends on the order of the arms needs
        // this.
        COMPARE_POINT(right ? spec.second : spec.first, right ? own->endPoint() : own->startPoint());
        COMPARE_POINT(right ? spec.first : spec.second, above ? cross->endPoint() : cross->startPoint());
    }

    // Angle 6 on two lines is the angle above line 2 to the right of the transversal.
    void angleSixOnTwoLines()
    {
        MParallelAndTransversal figure(2, 600, 0, 2000, 70, CString("P"));
        MAngleSpec spec;
        figure.angleSpec(spec, 6);
        // The expected ends are written out for one angle, so this does not lean on the numbering
        // formula in angleSpec_data().
        COMPARE_POINT(spec.first, figure.transversal()->endPoint());
        COMPARE_POINT(spec.second, MPoint(2000, -600));
        QCOMPARE(spec.vertex.y, -600.0);
    }

    // Valid numbers run from 1 to four times the line count: 4, 8 or 12. The rows take the first
    // number past the end, zero, a negative one and one far beyond.
    void angleSpecOutOfRange_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("n");

        QTest::newRow("0") << 2 << 0;
        QTest::newRow("negative") << 2 << -3;
        QTest::newRow("past two lines") << 2 << 9;
        QTest::newRow("past one line") << 1 << 5;
        QTest::newRow("far past") << 3 << 1000000;
    }

    // Angles beyond the lines there are leave the record as it was.
    void angleSpecOutOfRange()
    {
        QFETCH(int, count);
        QFETCH(int, n);
        MParallelAndTransversal figure(unsigned(count), 600, 400, 2000, 70, CString("P"));
        // The coordinates all differ and reflex is 1, where a found angle sets 0, so a write to
        // any field would show.
        const MAngleSpec before(MPoint(1, 2), MPoint(3, 4), MPoint(5, 6), 1);
        MAngleSpec spec = before;
        figure.angleSpec(spec, n);
        COMPARE_POINT(spec.first, before.first);
        COMPARE_POINT(spec.vertex, before.vertex);
        COMPARE_POINT(spec.second, before.second);
        QCOMPARE(spec.reflex, 1);
    }

    // A flat transversal crosses the lines beyond their drawn ends: the angles are read at the
    // crossing of the whole lines, with every arm pointing away from it.
    void angleAtFlatTransversal()
    {
        MParallelAndTransversal figure(2, 600, 0, 2000, 5, CString("P"));
        // The offset is about 3429, so the crossings lie at x of about 4429 and -2429, while the
        // drawn lines cover only 0 to 2000.
        const double offset = 300 / std::tan(degreesToRadians(5));
        QVERIFY(offset > 1000);
        // In numbering order for one line. An arm pointing back toward the drawn line would swap 5
        // and 175.
        const double measures[] = {175, 5, 5, 175};
        for (int n = 1; n <= 8; ++n) {
            MAngleSpec spec;
            figure.angleSpec(spec, n);
            const bool first = n <= 4;
            QVERIFY(near(spec.vertex, first ? MPoint(1000 + offset, 0) : MPoint(1000 - offset, -600), 1e-6));
            QVERIFY2(qAbs(spec.measure() - measures[(n - 1) % 4]) < 1e-9, QByteArray::number(n));
        }
    }

    // A fraction of -1 asks for an automatic place: 0.15 along the line for a steep transversal,
    // 0.5 for a flat one. The rows at 110 and 160 show that the choice is symmetric about 90
    // degrees. Where it switches between 20 and 70 is not pinned.
    void parallelMarks_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<double>("expected");

        QTest::newRow("automatic at 70") << 70.0 << -1.0 << 0.15;
        QTest::newRow("automatic at 20") << 20.0 << -1.0 << 0.5;
        QTest::newRow("automatic at 160") << 160.0 << -1.0 << 0.5;
        QTest::newRow("automatic at 110") << 110.0 << -1.0 << 0.15;
        QTest::newRow("given") << 70.0 << 0.3 << 0.3;
    }

    // Every line gets the marks its own addMarks makes at the chosen fraction.
    void parallelMarks()
    {
        QFETCH(double, angle);
        QFETCH(double, fraction);
        QFETCH(double, expected);
        const int red = 0x0000FF;
        MParallelAndTransversal figure(3, 600, 400, 2000, angle, CString("P"));
        // The copy must be taken before the marks are added. It then gets them line by line
        // through addMarks, and the two figures must come out equal.
        MParallelAndTransversal reference(figure);
        figure.addParallelMarks(2, fraction, 1.5, red);
        for (int i = 1; i <= 3; ++i)
            reference.parallelLine(i)->addMarks(2, expected, 1.5, MVector(), red);
        QVERIFY(figure.isEqual(&reference));
        // Two marks on each of three lines make 6, and the transversal gets none.
        QCOMPARE(namesInTree(figure, "Mark").size(), 6);
        QCOMPARE(namesInTree(*figure.parallelLine(3), "P Parallel Line 3 Group Mark").size(), 2);
        QCOMPARE(namesInTree(*figure.transversal(), "Mark").size(), 0);
        auto* mark = dynamic_cast<MSimplePolygon*>(MShape::findByName(&figure, CString("P Parallel Line 1 Group Mark 1"), 0));
        QVERIFY(mark);
        QCOMPARE(mark->style().colorBgr(), red);
    }

    // A shape holding the figure copies it as this class with its lines.
    void copies()
    {
        MShape holder(CString("Holder"));
        auto* figure = new MParallelAndTransversal(3, 500, 500, 2000, 60, CString("P"));
        holder.addChild(figure);
        // The copy is made through the holder, which knows its child only as a geometry element,
        // so the child's real class has to be kept.
        MShape copy(holder);
        auto* copied = dynamic_cast<MParallelAndTransversal*>(copy.childAt(0));
        QVERIFY(copied && copied != figure);
        QCOMPARE(copied->runtimeClass(), MParallelAndTransversal::classRecord());
        QCOMPARE(copied->lineCount(), 3);
        QCOMPARE(childNames(*copied), childNames(*figure));
        QVERIFY(copied->isEqual(figure));
        MAngleSpec original;
        MAngleSpec fromCopy;
        figure->angleSpec(original, 11);
        copied->angleSpec(fromCopy, 11);
        COMPARE_POINT(fromCopy.vertex, original.vertex);

        // From a plain shape there are no lines to count.
        const MParallelAndTransversal fromShape(static_cast<const MShape&>(*figure));
        // The reference is to the base type but the object behind it is still the full figure, so
        // the count is found. MShape(*figure) below makes a real plain shape, which has the 4
        // children but no count.
        QCOMPARE(fromShape.lineCount(), 3);
        // The braces matter: with parentheses this would declare a function taking an MShape
        // pointer.
        const MParallelAndTransversal fromPlain{MShape(*figure)};
        QCOMPARE(fromPlain.lineCount(), 0);
        QCOMPARE(fromPlain.childCount(), 4);

        // The target starts with another count and other children, so assignment has to replace
        // both.
        MParallelAndTransversal assigned(1, 100, 0, 500, 45, CString("Q"));
        assigned = *figure;
        QCOMPARE(assigned.lineCount(), 3);
        QCOMPARE(childNames(assigned), childNames(*figure));
    }

    // The line count is not stored: a loaded figure finds no lines, numbers no angles, adds no marks.
    void loaded()
    {
        MParallelAndTransversal figure(2, 600, 0, 2000, 70, CString("P"));
        figure.addParallelMarks(1, -1, 1, 0);
        std::unique_ptr<MParallelAndTransversal> back = loadedFigure(figure);
        QVERIFY(back);
        QCOMPARE(back->lineCount(), 0);
        QCOMPARE(childNames(*back), childNames(figure));
        QVERIFY(back->isEqual(&figure));
        QVERIFY(back->parallelLine(1) == nullptr);
        // The transversal is still found, as its lookup does not depend on the line count.
        QVERIFY(back->transversal());

        // The record starts with known points, so an unchanged vertex shows that even angle 1 is
        // refused.
        MAngleSpec spec(MPoint(1, 1), MPoint(2, 2), MPoint(3, 3), 0);
        back->angleSpec(spec, 1);
        COMPARE_POINT(spec.vertex, MPoint(2, 2));
        // Both the automatic and the given fraction are tried, and neither may add a leaf.
        const int leaves = back->leafCount();
        back->addParallelMarks(2, -1, 1, 0);
        back->addParallelMarks(2, 0.5, 1, 0);
        QCOMPARE(back->leafCount(), leaves);

        // The factory's object is as empty.
        std::unique_ptr<CObject> made(MParallelAndTransversal::classRecord()->createObject());
        auto* empty = dynamic_cast<MParallelAndTransversal*>(made.get());
        QVERIFY(empty);
        // With no prefix given the name is just "Group", where the other figures have "P Group".
        QCOMPARE(empty->name().toQString(), QString("Group"));
        QCOMPARE(empty->childCount(), 0);
        QVERIFY(empty->transversal() == nullptr);
        empty->addParallelMarks(1, -1, 1, 0);
        QCOMPARE(empty->childCount(), 0);
    }
};

VELTO_TEST_CLASS(TstParallelLines)
#include "tst_parallellines.moc"
