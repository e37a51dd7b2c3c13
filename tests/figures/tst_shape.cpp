/*
 * Builds small shape trees by hand and checks how MShape compares, copies, searches, draws,
 * measures and stores them. The helpers segment and segmentsShape make the trees, drawing goes to
 * a RecordingSink so that coordinates can be compared as numbers, and archive tests store into a
 * QByteArray that is then read back. The tests share no state beyond the class registration done
 * first in initTestCase. In data-driven tests the slot ending in _data supplies the rows that the
 * slot of the same name fetches. Elements passed to addChild then belong to the shape, so they are
 * created with new and deleted by hand just where a test has detached them.
 */
#include "carchive.h"
#include "figuretesthelpers.h"
#include "mathclasses.h"
#include "mlabel.h"
#include "mexception.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "mpointelement.h"
#include "mquadrilaterals.h"
#include "mshape.h"
#include "msimplebezierfigure.h"
#include "msimplecircle.h"
#include "msimplelinesegment.h"
#include "msimpleroundedrect.h"
#include "mtriangle.h"
#include "recordingsink.h"
#include "archivehelpers.h"
#include "testregistry.h"

#include <QTest>

#include <memory>

namespace {

// Returns a new segment without an owner; the caller must add it to a shape or delete it.
MSimpleLineSegment* segment(double x1, double y1, double x2, double y2, const char* name = "")
{
    return new MSimpleLineSegment(x1, y1, x2, y2, CString(name));
}

// A shape of segments named by the letters of `letters`, each letter one fixed segment.
MShape* segmentsShape(const char* letters)
{
    auto* shape = new MShape(CString("Shape"));
    for (const char* c = letters; *c; ++c) {
        // The letter sets the height: 'A' gives k = 0 and the segment (0, 0) to (10, 0), 'B' gives
        // k = 1 and (0, 1) to (10, 1). Repeating a letter adds a second leaf at the same place,
        // which the multiplicity checks rely on.
        const double k = *c - 'A';
        const char name[2] = {*c, 0};
        shape->addChild(segment(0, k, 10, k, name));
    }
    return shape;
}

// The bytes come by value because the archive works on a pointer to them, while callers pass
// temporaries or a const array. An exception from readObject passes through to the caller, which
// archiveOwnership depends on.
std::unique_ptr<CObject> loaded(QByteArray bytes)
{
    CArchive ar(&bytes, CArchive::Load);
    return std::unique_ptr<CObject>(ar.readObject(nullptr));
}

} // namespace

// A failed QVERIFY or QCOMPARE returns from its slot at once, so casts and index accesses that
// follow a check may rely on it.
class TstShape : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot once before the first test, so the classes are registered when
    // objects are loaded from an archive.
    void initTestCase() { registerMathClasses(); }

    // Leaf equality ignores nesting, order, names and multiplicity beyond the leaf count.
    void equality()
    {
        // AAB and ABB both have three leaves and the same two distinct ones, so they are equal. AB
        // has the same distinct leaves but a count of two, and that alone makes it unequal.
        std::unique_ptr<MShape> aab(segmentsShape("AAB"));
        std::unique_ptr<MShape> abb(segmentsShape("ABB"));
        std::unique_ptr<MShape> ab(segmentsShape("AB"));
        QVERIFY(aab->isEqual(abb.get()));
        QVERIFY(!aab->isEqual(ab.get()));
        QVERIFY(aab->isNotEqual(ab.get()));
        QVERIFY(MShape().isEqual(std::make_unique<MShape>().get()));

        // The same leaves nested differently, reversed and renamed.
        MShape nested;
        auto* inner = new MShape(CString("Inner"));
        inner->addChild(segment(10, 1, 0, 1, "other"));
        nested.addChild(inner);
        nested.addChild(segment(0, 0, 10, 0));
        std::unique_ptr<MShape> flat(segmentsShape("BA"));
        QVERIFY(nested.isEqual(flat.get()));

        // Leaves of different classes never match, even at one place.
        MShape dot;
        dot.addChild(new MPointElement(0, 0));
        MShape circle;
        circle.addChild(new MSimpleCircle(0, 0, 72));
        QVERIFY(!dot.isEqual(&circle));
        // A rounded rectangle and the Bezier figure with its points are one kind of leaf.
        MShape rounded;
        rounded.addChild(new MSimpleRoundedRect(0, 100, 50, 0, 10));
        // The copy holds an MSimpleBezierFigure in place of the rounded rectangle, as copying()
        // checks, so two different leaf classes are compared here.
        MShape copied(rounded);
        QVERIFY(rounded.isEqual(&copied));
    }

    // Copies keep each child's listed class; subclasses without an entry copy as their base.
    void copying()
    {
        MShape source(CString("Figure"));
        source.addChild(segment(0, 0, 1, 1, "Side"));
        source.addChild(new MSimpleRoundedRect(0, 100, 50, 0, 10, CString("Box")));
        // addShapeCopy stores its own copy of the temporary shape and returns a pointer to it. The
        // layout mode set through that pointer is therefore part of source and has to reach the
        // next copy as well.
        auto* inner = source.addShapeCopy(MShape(new MPointElement(3, 4, CString("Dot")), CString("Inner")));
        inner->setLayoutMode(MShape::StandOnBaseline);
        source.setLayoutMode(MShape::KeepOwnCoordinates);

        MShape copy(source);
        QCOMPARE(copy.name(), CString("Figure"));
        QCOMPARE(copy.layoutMode(), int(MShape::KeepOwnCoordinates));
        QCOMPARE(copy.description(), CString());   // a plain shape has no kind noun
        QCOMPARE(childNames(copy), QStringList({"Side", "Box", "Inner"}));
        QCOMPARE(copy.childAt(0)->runtimeClass()->className(), CString("MSimpleLineSegment"));
        QCOMPARE(copy.childAt(1)->runtimeClass()->className(), CString("MSimpleBezierFigure"));
        auto* innerCopy = dynamic_cast<MShape*>(copy.childAt(2));
        QVERIFY(innerCopy && innerCopy != inner);
        QCOMPARE(innerCopy->layoutMode(), int(MShape::StandOnBaseline));
        QVERIFY(copy.isEqual(&source));

        // Assignment replaces the children it had.
        MShape target;
        target.addChild(new MSimpleCircle(0, 0, 5));
        target = source;
        QCOMPARE(childNames(target), childNames(source));
        // Self-assignment has to leave the three children in place. Clearing the children before
        // reading the right-hand side would end with none.
        target = target;
        QCOMPARE(target.childCount(), 3);
    }

    // Emptying a figure into a plain shape gives what the copy constructor gives: leaves of their
    // own listed class move over as they are; other leaves and sub-shapes are copied.
    void plainTakingChildren()
    {
        MTriangle figure(3, 4, 5, 1, CString("T"));
        figure.labelVertices(CString("ABC"), CString(), 12, 100);
        figure.addChild(new MSimpleRoundedRect(0, 100, 50, 0, 10, CString("Box")));
        figure.addShapeCopy(MShape(new MPointElement(3, 4, CString("Dot")), CString("Inner")));
        figure.setLayoutMode(MShape::KeepOwnCoordinates);
        MShape copied(static_cast<const MShape&>(figure));

        MTriangle donor(figure);
        int labelAt = 0;
        // The loop stops at childCount() if there is no label, and the check after it keeps the
        // test from going on with such an index.
        while (labelAt < donor.childCount() && !dynamic_cast<MLabel*>(donor.childAt(labelAt)))
            ++labelAt;
        QVERIFY(labelAt < donor.childCount());
        // The address is saved while the donor still owns the label. Finding the same address at
        // the same index in the result proves that the label was moved and not copied.
        const MGeometryElement* label = donor.childAt(labelAt);
        std::unique_ptr<MShape> taken = MShape::plainTakingChildren(donor);
        QCOMPARE(donor.childCount(), 0);
        QCOMPARE(taken->runtimeClass(), MShape::classRecord());
        QCOMPARE(taken->description().toQString(), QString("a triangle"));
        QCOMPARE(taken->childAt(labelAt), label);
        // Inner was added last and the box just before it, so the box sits at count - 2.
        QCOMPARE(taken->childAt(taken->childCount() - 2)->runtimeClass()->className(), CString("MSimpleBezierFigure"));
        QCOMPARE(objectBytes(taken.get()), objectBytes(&copied));
    }

    // The typed copies keep the class, the vertices and the children, unlike addShapeCopy.
    void typedCopies()
    {
        MTriangle triangle(3, 4, 5, 1, CString("T"));
        triangle.labelVertices(CString("ABC"), CString(), 12, 100);
        MSquare square(200, CString("S"));
        square.addAllRightAngleMarks(1, 0);

        MShape shape;
        shape.addChild(segment(0, 0, 1, 0, "First"));
        MTriangle* t = shape.addTriangleCopy(triangle);
        MRectangle* r = shape.addRectangleCopy(square);
        QCOMPARE(shape.childCount(), 3);
        QVERIFY(shape.childAt(1) == t && t != &triangle);
        QVERIFY(shape.childAt(2) == r);
        QCOMPARE(t->runtimeClass(), MTriangle::classRecord());
        QCOMPARE(t->count(), 3);
        // Vertices are numbered from 1, so the loop runs from 1 to 3.
        for (int i = 1; i <= 3; ++i)
            QVERIFY(t->vertex(i) == triangle.vertex(i));
        QCOMPARE(childNames(*t), childNames(triangle));
        QVERIFY(t->isEqual(&triangle));
        // An MSquare goes through the rectangle's copy constructor.
        QCOMPARE(r->runtimeClass(), MRectangle::classRecord());
        QCOMPARE(r->count(), 4);
        QCOMPARE(r->area(), 40000.0);
        QCOMPARE(childNames(*r), childNames(square));

        MShape* plain = shape.addShapeCopy(triangle);
        QCOMPARE(plain->runtimeClass(), MShape::classRecord());
        QCOMPARE(plain->description().toQString(), QString("a triangle"));

        // addCopy keeps the class of whatever it copies.
        MGeometryElement* any = shape.addCopy(triangle);
        QCOMPARE(shape.childAt(shape.childCount() - 1), any);
        QVERIFY(any != &triangle);
        QCOMPARE(any->runtimeClass(), MTriangle::classRecord());
        QVERIFY(static_cast<MTriangle*>(any)->isEqual(&triangle));
        QCOMPARE(childNames(*static_cast<MTriangle*>(any)), childNames(triangle));
    }

    void childList()
    {
        MShape shape;
        shape.addChild(segment(0, 0, 1, 0, "B"));
        shape.insertChild(0, segment(0, 0, 1, 0, "A"));
        // Index 2 equals the current child count and so appends, and -1 appends as well. The list
        // grows from A B to A B C and then to A B C D.
        shape.insertChild(2, segment(0, 0, 1, 0, "C"));
        shape.insertChild(-1, segment(0, 0, 1, 0, "D"));
        QCOMPARE(childNames(shape), QStringList({"A", "B", "C", "D"}));
        // With four children the valid indexes are 0 to 3. An index outside that range gives a
        // null pointer, for reading and for detaching.
        QVERIFY(!shape.childAt(4));
        QVERIFY(!shape.detachChildAt(-1));

        auto* sub = new MShape(CString("Sub"));
        MGeometryElement* deep = sub->addChild(segment(0, 0, 1, 0, "Deep"));
        shape.addChild(sub);
        QCOMPARE(shape.leafCount(), 5);
        QVERIFY(!shape.detachChild(&shape));
        // The search goes down into sub-shapes and takes Deep out of Sub. After that no shape owns
        // it, hence the delete below.
        QCOMPARE(shape.detachChild(deep), deep);
        QCOMPARE(sub->childCount(), 0);
        delete deep;
        QCOMPARE(shape.deleteChild(shape.childAt(0)), 1);
        QCOMPARE(shape.deleteChild(nullptr), 0);

        MShape other;
        other.takeChildren(&shape);
        QCOMPARE(shape.childCount(), 0);
        QCOMPARE(childNames(other), QStringList({"B", "C", "D", "Sub"}));
    }

    void lookupByName()
    {
        MShape shape(CString("Top"));
        auto* sub = new MShape(CString("Group"));
        sub->addChild(segment(0, 0, 1, 0, "Side 1"));
        shape.addChild(sub);
        MGeometryElement* later = shape.addChild(segment(0, 0, 1, 0, "Side 1"));

        // The search includes the starting shape itself, while detachByName below does not match
        // the shape it is called on. In both, a last argument of 1 ignores case and 0 compares it
        // exactly.
        QCOMPARE(MShape::findByName(&shape, CString("Top"), 0), &shape);
        // The sub-shape is searched before the next sibling.
        QCOMPARE(MShape::findByName(&shape, CString("side 1"), 1), sub->childAt(0));
        QVERIFY(!MShape::findByName(&shape, CString("side 1"), 0));

        QVERIFY(!shape.detachByName(CString("Top"), 0));
        QCOMPARE(shape.childCount(), 2);
        // The nested segment is found first, so later stays where it is. The unique_ptr takes over
        // the detached element.
        std::unique_ptr<MGeometryElement> first(shape.detachByName(CString("Side 1"), 0));
        QVERIFY(first && first.get() != later);
        QCOMPARE(sub->childCount(), 0);
        std::unique_ptr<MGeometryElement> group(shape.detachByName(CString("GROUP"), 1));
        QCOMPARE(group.get(), sub);
        QCOMPARE(shape.childCount(), 1);

        // Segments come depth first in child order.
        MShape tree;
        auto* branch = new MShape;
        branch->addChild(segment(0, 0, 2, 0, "2"));
        tree.addChild(segment(0, 0, 1, 0, "1"));
        tree.addChild(new MPointElement(0, 0));
        tree.addChild(branch);
        tree.addChild(segment(0, 0, 3, 0, "3"));
        QStringList order;
        for (MSimpleLineSegment* s : MShape::lineSegmentList(&tree))
            order << s->name().toQString();
        QCOMPARE(order, QStringList({"1", "2", "3"}));
    }

    // Sub-shapes whose names contain the text move to the target in walk order; a shape that does
    // not match is searched, other elements stay; without a target the matches are deleted.
    void moveElementsNamed_data()
    {
        QTest::addColumn<int>("caseSensitive");
        QTest::addColumn<bool>("withTarget");
        QTest::addColumn<QStringList>("moved");
        QTest::addColumn<QStringList>("kept");
        QTest::newRow("case-sensitive") << 1 << true << QStringList{"Answer 1", "inner Answer", "Answer 2"}
                                        << QStringList{"Row", "answer low", "Answer leaf"};
        QTest::newRow("folded") << 0 << true << QStringList{"Answer 1", "inner Answer", "answer low", "Answer 2"}
                                << QStringList{"Row", "Answer leaf"};
        QTest::newRow("deleted") << 1 << false << QStringList{}
                                 << QStringList{"Row", "answer low", "Answer leaf"};
    }
    void moveElementsNamed()
    {
        QFETCH(int, caseSensitive);
        QFETCH(bool, withTarget);
        QFETCH(QStringList, moved);
        QFETCH(QStringList, kept);
        MShape work(CString("Work"));
        auto* first = work.addChild(new MShape(CString("Answer 1")));
        // This name contains the text too, but the parent already matches and moves whole, so the
        // nested shape is not listed in the moved column.
        static_cast<MShape*>(first)->addChild(new MShape(CString("Answer nested")));
        auto* row = new MShape(CString("Row"));
        row->addChild(new MShape(CString("inner Answer")));
        row->addChild(new MShape(CString("answer low")));
        row->addChild(segment(0, 0, 1, 0, "Answer leaf"));
        work.addChild(row);
        work.addChild(new MShape(CString("Answer 2")));
        MShape target;
        // Here 1 asks for exact case, the reverse of the flag in findByName. With a null target
        // the matches are deleted, so target stays empty in the third row.
        work.moveElementsNamed(CString("Answer"), caseSensitive, withTarget ? &target : nullptr);

        QStringList got;
        for (MGeometryElement* child : target.children())
            got << child->name().toQString();
        QCOMPARE(got, moved);
        // A moved shape keeps its own children.
        if (withTarget)
            QCOMPARE(static_cast<MShape*>(target.childAt(0))->childCount(), 1);
        QStringList left;
        for (MGeometryElement* child : work.children()) {
            left << child->name().toQString();
            if (auto* sub = dynamic_cast<MShape*>(child)) {
                for (MGeometryElement* grand : sub->children())
                    left << grand->name().toQString();
            }
        }
        QCOMPARE(left, kept);
    }

    void drawingAndMeasuring()
    {
        MShape empty;
        int minX = 7, maxX = 7, minY = 7, maxY = 7;
        QVERIFY(!empty.extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 0));
        QCOMPARE(empty.size(), MIntSize(0, 0));

        MShape shape;
        shape.addChild(segment(100, -50, 300, -50));
        shape.addChild(segment(100, 40, 300, 40));
        QVERIFY(shape.extents(MIntPoint(0, 0), minX, maxX, minY, maxY, 0));
        QCOMPARE(QList<int>({minX, maxX, minY, maxY}), QList<int>({100, 300, -50, 40}));

        // drawAt puts the top-left corner of the box on the position.
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);
        const MIntSize size = shape.drawAt(&ctx, MIntPoint(0, 0), 0);
        QCOMPARE(size, MIntSize(201, 91));
        QCOMPARE(sink.lines.size(), 2);
        // The size counts both borders: 300 - 100 + 1 = 201 and 40 + 50 + 1 = 91. Moving the
        // corner (100, 40) to (0, 0) subtracts 100 from x and 40 from y, so (100, -50) lands on
        // (0, -90).
        QCOMPARE(sink.lines[0].points[0], QPointF(0, -90));
        QCOMPARE(sink.lines[1].points[1], QPointF(200, 0));
        sink.lines.clear();
        // A last argument of 1 measures without drawing. The sink is cleared first so that the
        // earlier lines do not count.
        shape.drawAt(&ctx, MIntPoint(0, 0), 1);
        QVERIFY(sink.lines.isEmpty());
    }

    void paintInline_data()
    {
        QTest::addColumn<int>("minY");
        QTest::addColumn<int>("maxY");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("descent");
        QTest::addColumn<int>("drawnTop");   // where the shape's top lands, baseline at 1000

        // The height is 0 + 100 + 1 = 101 in both of the first rows. Hanging puts the top on the
        // baseline, so the whole height is descent. Standing puts the bottom, y = -100, on the
        // baseline, so the top lands at 1100 and the descent is 0.
        QTest::newRow("hang") << -100 << 0 << 1 << 101 << 101 << 1000;
        QTest::newRow("stand") << -100 << 0 << 2 << 101 << 0 << 1100;
        QTest::newRow("own, across") << -100 << 0 << 3 << 101 << 100 << 1000;
        // Mode 3 keeps the shape's own y relative to the baseline and stretches the box to reach
        // it. For 20 to 80 the height is therefore 80 and not 61, with the top at 1000 + 80. For
        // -80 to -20 height and descent are both 80, with the top at 1000 - 20.
        QTest::newRow("own, above") << 20 << 80 << 3 << 80 << 0 << 1080;
        QTest::newRow("own, below") << -80 << -20 << 3 << 80 << 80 << 980;
        // Mode 7 is treated like hanging: the height is 80 - 20 + 1 = 61, and the offset of 20 is
        // dropped.
        QTest::newRow("other mode hangs") << 20 << 80 << 7 << 61 << 61 << 1000;
    }

    void paintInline()
    {
        QFETCH(int, minY);
        QFETCH(int, maxY);
        QFETCH(int, mode);
        QFETCH(int, height);
        QFETCH(int, descent);
        QFETCH(int, drawnTop);

        MShape shape;
        // The first segment ends at maxY, so its second point marks the shape's top. The second
        // segment has no length and just widens the box: x from 10 to 60 gives 60 - 10 + 1 = 51.
        shape.addChild(segment(10, minY, 10, maxY));
        shape.addChild(segment(60, minY, 60, minY));
        shape.setLayoutMode(mode);
        MPaintContext ctx;
        RecordingSink sink;
        ctx.setSink(&sink);

        int position[2] = {500, 1000};
        // Measuring leaves the pen at 500 and the sink empty. The drawing call after it must
        // report the same height and then moves the pen by the width, 500 + 51 = 551.
        const MLayoutBox measured = shape.paintInline(&ctx, position, 1);
        QCOMPARE(position[0], 500);
        QVERIFY(sink.lines.isEmpty());
        const MLayoutBox box = shape.paintInline(&ctx, position, 0);
        QCOMPARE(box.width(), 51);
        QCOMPARE(box.height(), height);
        QCOMPARE(box.descent(), descent);
        QCOMPARE(measured.height(), height);
        QCOMPARE(position[0], 551);
        QCOMPARE(sink.lines[0].points[1].y(), double(drawnTop));
        QCOMPARE(sink.lines[0].points[0].x(), 500.0);
    }

    void positionKeyAndDump()
    {
        MShape shape;
        auto* a = segment(0, 0, 1, 1);
        auto* b = segment(2, 0, 5, 1);
        shape.addChild(a);
        auto* sub = new MShape;
        sub->addChild(b);
        shape.addChild(sub);
        // The expected key is built from the leaf keys, so b adds its own key and not one computed
        // for sub. The arithmetic is unsigned because sum and product may overflow, which wraps
        // for unsigned values but is undefined for int.
        const std::uint32_t sum = std::uint32_t(a->positionKey()) + std::uint32_t(b->positionKey());
        QCOMPARE(shape.positionKey(), int(21u * sum + 2u));

        MSimpleLineSegment plain(0, 0, 10, 0);
        const CString line = plain.debugText(2);
        QVERIFY2(line.startsWith(" | | (MSimpleLineSegment)\t [10 x Black x Solid-Miter-Round]   "), line.data());
        QVERIFY(line.endsWith(" bytes\n"));

        MShape named(CString("Figure"));
        named.setStyle(MElementStyle::answerStyle());
        named.addChild(new MSimpleLineSegment(CString("Side")));
        // Skipping empty parts drops the piece after the final line break, which leaves one line
        // for the shape and one for its child.
        const QStringList lines = named.debugText(0).toQString().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[0].startsWith(" Figure (MShape)  - Answer Element\t *15 x RGBA(200, 0, 0, 255) x Solid-Miter-Flat*"));
        QVERIFY(lines[1].startsWith(" | Side (MSimpleLineSegment)\t ["));
    }

    void archive()
    {
        MShape shape(CString("Figure"));
        shape.addChild(segment(0, 0, 10, 0, "Base"));
        auto* sub = new MShape(CString("Group"));
        sub->addChild(new MSimpleCircle(5, 5, 3, CString("Ring")));
        shape.addChild(sub);
        shape.setLayoutMode(MShape::KeepOwnCoordinates);

        std::unique_ptr<CObject> object = loaded(objectBytes(&shape));
        auto* back = dynamic_cast<MShape*>(object.get());
        QVERIFY(back);
        QCOMPARE(back->name(), CString("Figure"));
        QCOMPARE(back->layoutMode(), int(MShape::KeepOwnCoordinates));
        QCOMPARE(childNames(*back), QStringList({"Base", "Group"}));
        QVERIFY(back->isEqual(&shape));

        // Loading replaces the children; version 1 data has no layout mode.
        QByteArray bytes;
        {
            CArchive ar(&bytes, CArchive::Store);
            MShape old(CString("Old"));
            // Writes the version 1 layout by hand: the base class part, the version, then a child
            // count of 0. The qualified call bypasses the MShape override, which would write its
            // own part as well.
            static_cast<MGeometryElement&>(old).MGeometryElement::serialize(ar);
            ar.writeInt32(1);
            ar.writeCount(0);
            ar.detach();
        }
        {
            CArchive ar(&bytes, CArchive::Load);
            // The bytes were written without readObject's framing, so serialize is called on the
            // existing shape. It still has two children and KeepOwnCoordinates here, so the checks
            // below show that both are reset and not left over.
            back->serialize(ar);
        }
        QCOMPARE(back->childCount(), 0);
        QCOMPARE(back->layoutMode(), int(MShape::HangBelowBaseline));
        QCOMPARE(back->name(), CString("Old"));
    }

    // Broken data never gives one child two owners or a shape itself as a child.
    void archiveOwnership()
    {
        MShape twice(CString("Twice"));
        MSimpleLineSegment* shared = segment(0, 0, 1, 1);
        twice.addChild(shared);
        // The shape now lists one object at index 0 and 1. It is stored in that state, and the
        // second entry is detached before the next check can leave the test, because the
        // destructor would otherwise delete the segment twice.
        twice.addChild(shared);
        const QByteArray bytes = objectBytes(&twice);
        twice.detachChildAt(1);
        QVERIFY_THROWS_EXCEPTION(MArchiveBadIndex, loaded(bytes));

        MShape* self = new MShape(CString("Self"));
        // This cycle has to be undone before the delete, which would otherwise reach the same
        // object again through its child list.
        self->addChild(self);
        const QByteArray cyclic = objectBytes(self);
        self->detachChildAt(0);
        delete self;
        QVERIFY_THROWS_EXCEPTION(MArchiveBadIndex, loaded(cyclic));
    }

    // A figure as a math item: a plain shape copy, compared leaf by leaf, stored whole.
    void mathItem()
    {
        MShape figure(CString("Figure"));
        figure.addChild(segment(0, 0, 100, 0));
        // The text is kept in the name as ManualEdit=[segment AB] and replaces Figure, as the
        // check on the reloaded item shows.
        figure.setManualEditName(CString("[segment AB]"));
        MMathObject item(figure);
        QCOMPARE(item.kind(), int(MathObjectShape));
        QVERIFY(item.shape() && item.shape() != &figure);
        QCOMPARE(item.hash(), 1208);
        QCOMPARE(item.plainText(), CString("(Shape)"));
        QCOMPARE(item.linearText(), CString("[segment AB]"));
        QVERIFY(item.hasLinearText());

        MMathObject same(new MShape(figure));
        QVERIFY(item.isEquivalent(same));
        MShape other;
        other.addChild(segment(0, 0, 50, 0));
        QVERIFY(item.isNotEquivalent(MMathObject(other)));
        QVERIFY(!MMathObject(MShape()).hasLinearText());

        QByteArray bytes;
        {
            CArchive ar(&bytes, CArchive::Store);
            item.serialize(ar);
            ar.detach();
        }
        MMathObject back;
        {
            CArchive ar(&bytes, CArchive::Load);
            back.serialize(ar);
        }
        QCOMPARE(back.kind(), int(MathObjectShape));
        QVERIFY(back.isEquivalent(item));
        QCOMPARE(back.shape()->name(), CString("ManualEdit=[segment AB]"));

        // Painted as an item it hangs below the baseline and advances the pen.
        MPaintContext ctx;
        int origin[2] = {0, 0};
        const MLayoutBox box = back.paint(&ctx, origin, 0);
        // The segment from x = 0 to 100 gives a width of 101, which is also how far the pen moves.
        QCOMPARE(box.width(), 101);
        QCOMPARE(box.descent(), box.height());
        QCOMPARE(origin[0], 101);
    }
};

// Q_OBJECT in a source file needs the moc output included after the class, or its meta-object code
// would not be compiled.
VELTO_TEST_CLASS(TstShape)
#include "tst_shape.moc"
