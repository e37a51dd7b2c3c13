/*
 * Builds small pointer lists and string arrays and reads them back to check order, positions and
 * return values. The list tests store the addresses of file-level ints, which are compared and not
 * dereferenced, so the ints need no values. contents() copies a list out so that a whole sequence
 * can be compared in one step. Each test makes its own containers, so none depends on another
 * having run.
 */
#include "coblist.h"
#include "testobjects.h"
#include "testregistry.h"

#include <QTest>

namespace {

// nextValue() returns the value at pos and moves pos on. It becomes null past the tail, which ends
// the loop, and an empty list starts with null, so the result is empty too.
QList<void*> contents(const CPtrList& list)
{
    QList<void*> out;
    for (CPosition pos = list.headPosition(); pos;)
        out.append(list.nextValue(pos));
    return out;
}

int a, b, c, d; // addresses to store

} // namespace

class TstLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void emptyList()
    {
        CPtrList list;
        QVERIFY(list.takeHead() == nullptr);
        QVERIFY(list.takeTail() == nullptr);
        QCOMPARE(list.count(), 0);
        QVERIFY(list.headPosition() == nullptr);
        QVERIFY(list.findIndex(0) == nullptr);
    }

    void insertAndRemove()
    {
        CPtrList list;
        CPosition pb = list.addTail(&b);
        list.addHead(&a);
        list.insertAfter(pb, &d);
        // The list is a, b, d here, so index 2 is d and c lands between b and d.
        list.insertBefore(list.findIndex(2), &c);
        QCOMPARE(contents(list), (QList<void*>{&a, &b, &c, &d}));

        // pb was taken before three insertions and must still name b: positions have to survive
        // changes around them.
        list.removeAt(pb);
        QCOMPARE(contents(list), (QList<void*>{&a, &c, &d}));
        QCOMPARE(list.takeTail(), &d);
        QCOMPARE(list.takeHead(), &a);
        QCOMPARE(contents(list), (QList<void*>{&c}));
        QCOMPARE(list.tailPosition(), list.headPosition());

        CPosition back = list.tailPosition();
        // previous() returns the value and steps towards the head, so with one element left the
        // position turns null.
        QCOMPARE(list.previous(back), static_cast<void*>(&c));
        QVERIFY(back == nullptr);
    }

    void findIndexFromBothEnds()
    {
        CPtrList list;
        int values[7];
        for (int& v : values)
            list.addTail(&v);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(list.valueAt(list.findIndex(i)), static_cast<void*>(&values[i]));
        QCOMPARE(list.findIndex(6), list.tailPosition());
        QVERIFY(list.findIndex(7) == nullptr);
        QVERIFY(list.findIndex(-1) == nullptr);
    }

    void findWithStart()
    {
        CPtrList list;
        list.addTail(&a);
        CPosition first = list.addTail(&b);
        list.addTail(&c);
        CPosition second = list.addTail(&b);
        QCOMPARE(list.find(&b), first);
        // The search begins after the given position; if it included it, this would find first
        // again.
        QCOMPARE(list.find(&b, first), second);
        QVERIFY(list.find(&b, second) == nullptr);
        QVERIFY(list.find(&d) == nullptr);
    }

    void addAll()
    {
        CPtrList front, back;
        front.addTail(&a);
        front.addTail(&b);
        back.addTail(&c);
        // front must arrive as a, b and not reversed, and stay unchanged, since it is used again
        // below.
        back.addHeadAll(front);
        QCOMPARE(contents(back), (QList<void*>{&a, &b, &c}));
        back.addTailAll(front);
        QCOMPARE(contents(back), (QList<void*>{&a, &b, &c, &a, &b}));
        front.addTailAll(front); // onto itself: doubles once
        QCOMPARE(contents(front), (QList<void*>{&a, &b, &a, &b}));
    }

    void setThroughPositions()
    {
        CPtrList list;
        CPosition pos = list.addTail(&a);
        list.setAt(pos, &b);
        QCOMPARE(list.valueAt(pos), static_cast<void*>(&b));
        list.at(pos) = &c;
        CPosition walk = list.headPosition();
        QCOMPARE(list.next(walk), static_cast<void*>(&c));
        QVERIFY(walk == nullptr);
    }

    void ownership()
    {
        const int before = TestItem::alive;
        auto* x = new TestItem(1);
        {
            CObList list;
            list.addTail(x);
        }
        QCOMPARE(TestItem::alive, before + 1); // a list never deletes what it holds

        CObList owning;
        // x is entered twice and a null once: x must be deleted a single time and the null passed
        // over, or the count of living items would not return to its start.
        owning.addTail(x);
        owning.addTail(nullptr);
        owning.addTail(x);
        owning.addTail(new TestItem(2));
        destroyOwningObList(&owning);
        QCOMPARE(TestItem::alive, before);
        QVERIFY(owning.isEmpty());
    }

    void removeDuplicates_data()
    {
        QTest::addColumn<bool>("exact");
        QTest::addColumn<QStringList>("expected");
        // The first spelling stays: aB and AB match Ab without case and go.
        QTest::newRow("ignoring case") << false << QStringList{"Ab", "c"};
        QTest::newRow("exact") << true << QStringList{"Ab", "aB", "c", "AB"};
    }

    void removeDuplicates()
    {
        QFETCH(bool, exact);
        QFETCH(QStringList, expected);
        CStringArray array;
        for (const char* text : {"Ab", "aB", "c", "AB"})
            array.add(CString(text));
        array.removeDuplicates(exact);
        QCOMPARE(array.toQStringList(), expected);
    }

    void stringArray()
    {
        CStringArray first, second;
        QCOMPARE(first.add(CString("one")), 0);
        QCOMPARE(first.add(CString("two")), 1);
        second.add(CString("zero"));
        // addAll() returns the index of the first element it appended, 1 behind "zero".
        QCOMPARE(second.addAll(first), 1);
        second.removeAt(0);
        QCOMPARE(second.toQStringList(), (QStringList{"one", "two"}));
        QCOMPARE(CStringArray().addAll(CStringArray()), 0);
    }
};

VELTO_TEST_CLASS(TstLists)
#include "tst_lists.moc"
