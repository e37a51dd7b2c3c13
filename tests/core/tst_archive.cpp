/*
 * Checks the bytes CArchive writes and how it reads good, old, short and damaged data. Many tests
 * store through a helper, compare the result as spaced hex and load it again; others start from
 * hand-written hex. Classes and objects share one table of indices, counted from 1 in stream
 * order, and the expected bytes depend on that count. TestItem and TestPair count their live
 * instances, and the failure tests compare those counts before and after a load to show that
 * nothing made by it is left over.
 */
#include "carchive.h"
#include "coblist.h"
#include "testhelpers.h"
#include "testobjects.h"
#include "testregistry.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTest>
#include <functional>
#include <typeinfo>

namespace {

// Runs write on an archive that stores into a local byte array and returns what it produced. The
// archive works on the address of bytes, so it is detached before the array is handed back.
QByteArray store(const std::function<void(CArchive&)>& write)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    write(ar);
    ar.detach();
    return bytes;
}

const char* testItemRecord = "ff ff 01 00 08 00 54 65 73 74 49 74 65 6d"; // new class "TestItem", schema 1

// A graph that uses every kind of reference (classes again, objects again, nulls, a nested list), in
// owning form: every list element is new or repeats one of its own list.
CObList* ownedGraph()
{
    // Six items are made in all: the shared 42, one each for pairs 1 to 4, and the 7 in the inner
    // list. The outer list gets seven entries but only six distinct elements, because the first
    // pair is added twice.
    auto* list = new CObList;
    auto* shared = new TestItem(42);
    TestPair* firstPair = nullptr;
    for (int i = 0; i < 5; ++i) {
        auto* pair = new TestPair;
        pair->first = i == 0 ? static_cast<CObject*>(shared) : new TestItem(i);
        pair->second = shared;
        // Pairs 1 to 4 own the item made for them just above. No pair sets ownsSecond, since
        // second points at the shared item in every one of them.
        pair->ownsFirst = i > 0;
        if (!firstPair) {
            firstPair = pair;
            // Pair 0 holds the shared item in both members and is its single owner. A load gives
            // the same flags: reading pair 0's first makes the item, and each later reference to
            // it only repeats it. A second owner here would delete the item twice.
            pair->ownsFirst = true;
        }
        list->addTail(pair);
    }
    auto* inner = new CObList;
    inner->addTail(new TestItem(7));
    inner->addTail(nullptr);
    list->addTail(inner);
    // The repeat stays within the list that already holds the pair, which an owning list accepts;
    // the same pair inside the inner list would be refused on load.
    list->addTail(firstPair);
    return list;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot whose name ends in _data supplies the rows
// for the slot of the same name without that ending.
class TstArchive : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test. A load turns the class name in the stream into a class, so
    // an unregistered TestItem would end in MArchiveUnknownClass.
    void initTestCase() { registerTestClasses(); }

    // The length takes one byte up to 254. From 255 a ff byte is followed by 16 bits, and from
    // 0xFFFE another ff ff is followed by 32 bits, all low byte first. 0xFFFE has to use the long
    // form because ff fe ff is a marker of its own, as the reading rows show.
    void stringPrefixes_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QByteArray>("prefix");
        QTest::newRow("empty") << 0 << hexBytes("00");
        QTest::newRow("254") << 254 << hexBytes("fe");
        QTest::newRow("255") << 255 << hexBytes("ff ff 00");
        QTest::newRow("0xFFFD") << 0xFFFD << hexBytes("ff fd ff");
        QTest::newRow("0xFFFE") << 0xFFFE << hexBytes("ff ff ff fe ff 00 00");
    }

    void stringPrefixes()
    {
        QFETCH(int, length);
        QFETCH(QByteArray, prefix);
        const CString text(QByteArray(length, 'x').constData());
        const QByteArray bytes = store([&](CArchive& ar) { ar.writeString(text); });
        QCOMPARE(spacedHex(bytes.left(prefix.size())), spacedHex(prefix));
        // The total size proves that nothing but the prefix surrounds the text: no terminator, no
        // padding. For length 255 it is 3 + 255 = 258 bytes.
        QCOMPARE(bytes.size(), prefix.size() + length);

        QByteArray in = bytes;
        CArchive ar(&in, CArchive::Load);
        QVERIFY(ar.readString() == text);
        QCOMPARE(ar.bytesRemaining(), 0);
    }

    // Each row also fixes how far the reader moves, since a wrong step would shift everything that
    // follows in a stream. The negative length uses 1 + 2 + 4 = 7 bytes and leaves the 41 unread.
    // The huge one announces 0x7FFFFFFF bytes but finds one, so it ends at 7 + 1 = 8. In the
    // repaired row, 93 and 94 are the curly quotes of Windows-1252 and are not valid UTF-8, so
    // three stored bytes become seven.
    void stringReading_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<int>("consumed");
        QTest::newRow("0xFFFE marker is empty") << hexBytes("ff fe ff 41 41") << QByteArray() << 3;
        QTest::newRow("negative 32-bit length") << hexBytes("ff ff ff ff ff ff ff 41") << QByteArray() << 7;
        QTest::newRow("short data keeps what arrived") << hexBytes("0a 61 62 63 64") << QByteArray("abcd") << 5;
        QTest::newRow("huge length, little data") << hexBytes("ff ff ff ff ff ff 7f 61") << QByteArray("a") << 8;
        QTest::newRow("Windows-1252 repaired") << hexBytes("03 93 61 94") << QByteArray("\xe2\x80\x9c" "a" "\xe2\x80\x9d")
                                               << 4;
        QTest::newRow("valid UTF-8 kept") << hexBytes("02 c3 a9") << QByteArray("\xc3\xa9") << 3;
        QTest::newRow("C0 80 counts as valid") << hexBytes("02 c0 80") << QByteArray("\xc0\x80") << 3;
    }

    void stringReading()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, expected);
        QFETCH(int, consumed);
        CArchive ar(&bytes, CArchive::Load);
        const CString text = ar.readString();
        QCOMPARE(text.toByteArray(), expected);
        QCOMPARE(ar.position(), qint64(consumed));
    }

    // Fixes the width and byte order of the basic types: 0x1234 is stored as 34 12. A count takes
    // 16 bits up to 0xFFFE; 0xFFFF is the escape itself, so that value is written as ff ff and
    // then 32 bits. A byte array has a 32-bit length in front, here 02 00 00 00 for "ab".
    void primitivesAreLittleEndian()
    {
        const QByteArray bytes = store([](CArchive& ar) {
            ar.writeInt8(true);
            ar.writeInt16(0x1234);
            ar.writeInt32(-2);
            ar.writeInt64(0x0102030405060708LL);
            ar.writeDouble(1.0);
            ar.writeCount(0xFFFE);
            ar.writeCount(0xFFFF);
            ar.writeRect(MIntRect(1, 2, 3, 4));
            ar.writePair(MIntPoint(5, 6));
            ar.writeByteArray("ab");
        });
        QCOMPARE(spacedHex(bytes),
            spacedHex(hexBytes("01 34 12 fe ff ff ff 08 07 06 05 04 03 02 01 00 00 00 00 00 00 f0 3f"
                               " fe ff ff ff ff ff 00 00"
                               " 01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 06 00 00 00"
                               " 02 00 00 00 61 62")));

        // Reads must come in the order of the writes, because the primitives carry no type mark in
        // the stream and a skipped one would misread all the rest.
        QByteArray in = bytes;
        CArchive ar(&in, CArchive::Load);
        QCOMPARE(ar.readBool(), true);
        QCOMPARE(ar.readInt16(), qint16(0x1234));
        QCOMPARE(ar.readInt32(), -2);
        QCOMPARE(ar.readInt64(), 0x0102030405060708LL);
        QCOMPARE(ar.readDouble(), 1.0);
        QCOMPARE(ar.readCount(), 0xFFFEu);
        QCOMPARE(ar.readCount(), 0xFFFFu);
        QVERIFY(ar.readRect() == MIntRect(1, 2, 3, 4));
        MIntPoint point;
        ar.readPair(point);
        QVERIFY(point == MIntPoint(5, 6));
        QCOMPARE(ar.readByteArray(), QByteArray("ab"));
    }

    // Running out of data is no error for primitives: the bytes that exist fill the low end and
    // the missing ones count as zero. So 01 02 03 read as 32 bits gives 0x030201, and the position
    // stops at 3 however much more is asked for.
    void shortDataReadsAsZeros()
    {
        QByteArray bytes = hexBytes("01 02 03");
        CArchive ar(&bytes, CArchive::Load);
        QCOMPARE(ar.readInt32(), 0x030201);
        QCOMPARE(ar.position(), 3);
        QCOMPARE(ar.readBool(), false);
        QCOMPARE(ar.readDouble(), 0.0);
        QCOMPARE(ar.readByteArray(), QByteArray());
        QCOMPARE(ar.position(), 3);

        // The same through a device.
        QByteArray deviceBytes = hexBytes("01 02 03");
        QBuffer buffer(&deviceBytes);
        buffer.open(QIODevice::ReadOnly);
        CArchive onDevice(&buffer, CArchive::Load);
        // The device archive reports itself as in memory when loading from this buffer, and the
        // reads below must then give the same zeros as the byte array did.
        QVERIFY(onDevice.isInMemory());
        QCOMPARE(onDevice.readInt32(), 0x030201);
        QCOMPARE(onDevice.readInt16(), qint16(0));
    }

    void buffers()
    {
        // The first four bytes give a length of 0x80000000, which is not plausible, so the result
        // is empty. Only the 8 header bytes are consumed, and 61 62 stay unread.
        QByteArray implausible = hexBytes("00 00 00 80 00 00 00 00 61 62");
        CArchive ar(&implausible, CArchive::Load);
        // Given a null pointer, readBuffer creates the array and leaves it to the caller, hence
        // the delete below.
        QByteArray* array = nullptr;
        ar.readBuffer(array);
        QVERIFY(array && array->isEmpty());
        QCOMPARE(ar.position(), 8);
        delete array;

        // The header promises 5 bytes but 2 follow, and those 2 are kept.
        QByteArray early = hexBytes("05 00 00 00 00 00 00 00 61 62");
        CArchive ar2(&early, CArchive::Load);
        QByteArray kept("old");
        // With a pointer that is already set, the array it points at is filled in place. It lives
        // on the stack here, so its old content must be replaced and the object itself must not
        // be.
        QByteArray* keptPointer = &kept;
        ar2.readBuffer(keptPointer);
        QCOMPARE(kept, QByteArray("ab"));

        QByteArray written = store([](CArchive& out) {
            const QByteArray none;
            // A null pointer and an empty array together give eight zero bytes, so a reader cannot
            // tell which of the two was written.
            out.writeBuffer(nullptr);
            out.writeBuffer(&none);
        });
        QCOMPARE(spacedHex(written), spacedHex(hexBytes("00 00 00 00 00 00 00 00")));
    }

    // A transform is stored as one version byte and nine doubles, 1 + 9 * 8 = 73 bytes. Versions 0
    // and 1 must read alike, while 2 is newer than the reader knows and throws. The test patches
    // byte 0 of the same stored data, so each load needs a new archive that starts at the
    // beginning.
    void transforms()
    {
        const QTransform t(1, 2, 3, 4, 5, 6, 7, 8, 9);
        QByteArray bytes = store([&](CArchive& ar) { ar.writeTransform(t); });
        QCOMPARE(bytes.size(), 1 + 9 * 8);
        QCOMPARE(bytes.at(0), char(1));
        {
            CArchive ar(&bytes, CArchive::Load);
            QCOMPARE(ar.readTransform(), t);
        }
        bytes[0] = 0;
        {
            CArchive ar(&bytes, CArchive::Load);
            QCOMPARE(ar.readTransform(), t);
        }
        bytes[0] = 2;
        CArchive ar(&bytes, CArchive::Load);
        QVERIFY_THROWS_EXCEPTION(MLoadingFutureVersionException, ar.readTransform());
    }

    // Traces the table: class TestItem takes index 1, a takes 2 and b takes 3. Null is 00 00 and
    // takes no index. For b the class is named by 01 80, which is index 1 with the top bit 0x8000
    // set, and the second a is just its index, 02 00, with no content.
    void objectAndClassTags()
    {
        TestItem a(7), b(8);
        const QByteArray bytes = store([&](CArchive& ar) {
            ar.writeObject(nullptr);
            ar.writeObject(&a);
            ar.writeObject(&b);
            ar.writeObject(&a);
        });
        const QByteArray expected = hexBytes("00 00") + hexBytes(testItemRecord) + hexBytes("01 07 00 00 00")
            + hexBytes("01 80 01 08 00 00 00") + hexBytes("02 00");
        QCOMPARE(spacedHex(bytes), spacedHex(expected));

        QByteArray in = bytes;
        CArchive ar(&in, CArchive::Load);
        QVERIFY(ar.readObject() == nullptr);
        std::unique_ptr<TestItem> first(ar.readObjectAs<TestItem>());
        std::unique_ptr<TestItem> second(ar.readObjectAs<TestItem>());
        QCOMPARE(first->value, 7);
        QCOMPARE(second->value, 8);
        // The repeat yields the pointer handed out earlier, so it must not get an owner of its
        // own; first already deletes that object.
        QVERIFY(ar.readObject() == first.get());
    }

    // Bytes written for a second object of the class and for the first object again,
    // with the reference table preset so that the indices land on the 16/32-bit boundary.
    void indexBoundaries_data()
    {
        // The preset is the index the next entry gets: the class takes preset, a takes preset + 1.
        // With 0x7FFE the class still fits as fe ff, but a has 0x7FFF and needs the escape ff 7f
        // with 32 bits behind it. With 0x7FFF the class needs the escape too, because 0x7FFF with
        // the class bit would be ff ff, the tag for a new class. In the 32-bit form the class bit
        // is the top bit, so the index is stored as ff 7f 00 80.
        QTest::addColumn<int>("preset");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("object 0x7FFE") << 0x7FFD << hexBytes("fd ff 01 08 00 00 00  fe 7f");
        QTest::newRow("class 0x7FFE, object 0x7FFF") << 0x7FFE << hexBytes("fe ff 01 08 00 00 00  ff 7f ff 7f 00 00");
        QTest::newRow("class 0x7FFF") << 0x7FFF << hexBytes("ff 7f ff 7f 00 80 01 08 00 00 00  ff 7f 00 80 00 00");
    }

    void indexBoundaries()
    {
        QFETCH(int, preset);
        QFETCH(QByteArray, expected);
        TestItem a(7), b(8);
        QByteArray bytes;
        CArchive ar(&bytes, CArchive::Store);
        ar.setMapCountForTesting(preset);
        ar.writeObject(&a);
        // Drops the first record, which holds the class name and a. The size is read while the
        // archive is still in use, so this counts on stored bytes reaching the array at once.
        const int head = int(bytes.size());
        ar.writeObject(&b);
        ar.writeObject(&a);
        QCOMPARE(spacedHex(bytes.mid(head)), spacedHex(expected));
    }

    void manyObjectsRoundTrip()
    {
        // Past 0x7FFF references, so the 32-bit forms are read back too.
        CObList list;
        QList<TestItem*> items;
        for (int i = 0; i < 40000; ++i) {
            items.append(new TestItem(i));
            list.addTail(items.last());
        }
        // The list ends with two repeats, 40000 + 2 = 40002 entries. One refers back to the newest
        // item, whose index needs 32 bits, the other to the oldest, whose index fits in 16.
        list.addTail(items.last());
        list.addTail(items.first());
        auto* copy = static_cast<CObList*>(cloneByArchive(&list));
        QCOMPARE(copy->count(), 40002);
        auto* lastCopy = static_cast<TestItem*>(copy->valueAt(copy->findIndex(39999)));
        QCOMPARE(lastCopy->value, 39999);
        QVERIFY(copy->valueAt(copy->findIndex(40000)) == lastCopy);
        QVERIFY(copy->valueAt(copy->findIndex(40001)) == copy->valueAt(copy->headPosition()));
        // Deletes the elements, each once in spite of the repeats, but not the list object. The
        // copy is on the heap and needs its own delete; the original list is a local variable.
        destroyOwningObList(copy);
        delete copy;
        destroyOwningObList(&list);
    }

    // The child and the pair are local variables, so the pair's owning flags stay false. In the
    // copy the read of first makes the child and sets ownsFirst, and the read of second finds it
    // in the table and leaves ownsSecond false.
    void cloneKeepsSharedChildShared()
    {
        TestItem child(5);
        TestPair pair;
        pair.first = &child;
        pair.second = &child;
        std::unique_ptr<TestPair> copy(cloneByArchiveAs(&pair));
        QVERIFY(copy->first && copy->first != &child);
        QVERIFY(copy->first == copy->second);
        QCOMPARE(static_cast<TestItem*>(copy->first)->value, 5);
        QVERIFY(copy->ownsFirst && !copy->ownsSecond); // deleted once, with the pair
    }

    // Values (elements of a value list) are written whole every time, even one object twice, as
    // copies of a list share their elements; a reference back to a value, as older files hold them,
    // reads as a copy of it, and values and ordinary objects never stand in for each other.
    void valueObjects()
    {
        TestItem a(7);
        const QByteArray bytes = store([&](CArchive& ar) {
            ar.writeValueObject(a);
            ar.writeValueObject(a);
            ar.writeObject(&a);
        });
        const QByteArray expected = hexBytes(testItemRecord) + hexBytes("01 07 00 00 00") // index 1 class, 2 value
            + hexBytes("01 80 01 07 00 00 00")                                         // index 3 value
            + hexBytes("01 80 01 07 00 00 00");                                        // index 4 object
        QCOMPARE(spacedHex(bytes), spacedHex(expected));

        // The counts are compared after the inner block, when the archive and the three local
        // items are gone. Any further item kept for the back reference would show up here.
        const int aliveBefore = TestItem::alive;
        {
            // Older files: the second value refers back to the first; then a null value.
            QByteArray in = hexBytes(testItemRecord) + hexBytes("01 07 00 00 00") + hexBytes("02 00 00 00");
            CArchive ar(&in, CArchive::Load);
            // Start values differ from 7 so that a real read can be told from an untouched object.
            // The null value makes readValueObject return false and leaves third at 3.
            TestItem first, second(1), third(3);
            QVERIFY(ar.readValueObject(first));
            QVERIFY(ar.readValueObject(second));
            QVERIFY(!ar.readValueObject(third));
            QCOMPARE(first.value, 7);
            QCOMPARE(second.value, 7);
            QCOMPARE(third.value, 3);
        }
        QCOMPARE(TestItem::alive, aliveBefore); // what the archive kept goes with it

        // An object reference to a value, and a value reference to an object, are bad files.
        QByteArray toValue = hexBytes(testItemRecord) + hexBytes("01 07 00 00 00") + hexBytes("02 00");
        CArchive valueAr(&toValue, CArchive::Load);
        TestItem item;
        QVERIFY(valueAr.readValueObject(item));
        QVERIFY_THROWS_EXCEPTION(MArchiveBadIndex, valueAr.readObject());
        QByteArray toObject = hexBytes(testItemRecord) + hexBytes("01 07 00 00 00") + hexBytes("02 00");
        CArchive objectAr(&toObject, CArchive::Load);
        std::unique_ptr<CObject> object(objectAr.readObject());
        QVERIFY_THROWS_EXCEPTION(MArchiveBadIndex, objectAr.readValueObject(item));
        // A value of another class is refused.
        TestPair pair;
        QByteArray wrong = hexBytes(testItemRecord) + hexBytes("01 07 00 00 00");
        CArchive wrongAr(&wrong, CArchive::Load);
        QVERIFY_THROWS_EXCEPTION(MArchiveWrongClass, wrongAr.readValueObject(pair));
    }

    // The list's class takes index 1, the list 2, TestItem's class 3 and x 4. The elements are
    // therefore a full record for x, 00 00 for null and 04 00 for the repeat, after a count of 03
    // 00.
    void obListWithRepeatedElement()
    {
        TestItem x(3);
        CObList list;
        list.addTail(&x);
        list.addTail(nullptr);
        list.addTail(&x);
        const QByteArray bytes = store([&](CArchive& ar) { ar.writeObject(&list); });
        const QByteArray expected = hexBytes("ff ff 00 00 07 00 43 4f 62 4c 69 73 74") + hexBytes("03 00")
            + hexBytes(testItemRecord) + hexBytes("01 03 00 00 00") + hexBytes("00 00") + hexBytes("04 00");
        QCOMPARE(spacedHex(bytes), spacedHex(expected));

        const int aliveBefore = TestItem::alive;
        QByteArray in = bytes;
        CArchive ar(&in, CArchive::Load);
        ar.setListsOwnElements(true); // repeating its own element is fine for an owning list
        std::unique_ptr<CObList> loaded(ar.readObjectAs<CObList>());
        QCOMPARE(loaded->count(), 3);
        // next returns the element at pos and moves pos on, so the three calls must stay in this
        // order to see x, null and x again.
        CPosition pos = loaded->headPosition();
        CObject* first = loaded->next(pos);
        QVERIFY(loaded->next(pos) == nullptr);
        QVERIFY(loaded->next(pos) == first);
        // Three entries give only one new item, as null makes nothing and the repeat returns the
        // same pointer.
        QCOMPARE(TestItem::alive, aliveBefore + 1);
        destroyOwningObList(loaded.get()); // the repeated element is deleted once
        QCOMPARE(TestItem::alive, aliveBefore);
    }

    void hugeCountIsBounded()
    {
        // The count is in the long form and says 0xFFFFFFFF, while only two bytes follow, enough
        // for one null element. The loader has to stop with the data and not trust the count.
        QByteArray bytes = hexBytes("ff ff 00 00 07 00 43 4f 62 4c 69 73 74 ff ff ff ff ff ff 00 00");
        CArchive ar(&bytes, CArchive::Load);
        std::unique_ptr<CObList> loaded(ar.readObjectAs<CObList>());
        QVERIFY(loaded->count() <= 1);
    }

    void errors()
    {
        // The schema 0xFFFF is what marks this class as not serializable; it also has no factory.
        static CRuntimeClass notSerializable("TestNotSerializable", "CObject", nullptr, 0xFFFF);
        // One expected failure: run must throw an exception of exactly the class in typeName with
        // the text in message. The name only identifies the case in a failure report.
        struct Case
        {
            const char* name;
            std::function<void()> run;
            const char* typeName;
            const char* message;
        };
        // Works on a copy because the archive takes a pointer to an array that is not const. The
        // copy lives until read returns or throws.
        auto load = [](const QByteArray& bytes, const std::function<void(CArchive&)>& read) {
            QByteArray in = bytes;
            CArchive ar(&in, CArchive::Load);
            read(ar);
        };
        // Reads objects to the end; the ones read before the error are deleted after it.
        auto readAll = [](CArchive& ar) {
            QList<CObject*> made;
            // The guard runs when an exception leaves the loop as well. It covers the objects that
            // earlier reads handed out; the read that fails deletes its own.
            const auto destroy = qScopeGuard([&made] {
                for (CObject* object : std::as_const(made))
                    destroyLoadedTestObject(object);
            });
            while (ar.bytesRemaining() > 0) {
                // Only objects made by this read are collected. A back reference returns an object
                // that is in the list already, and adding it again would delete it twice.
                bool created = false;
                CObject* object = ar.readObject(nullptr, &created);
                if (created)
                    made.append(object);
            }
        };
        // Reads as the key/value lists of stored files do, where lists own their elements.
        auto readOwning = [load, readAll](const QByteArray& bytes) {
            // The returned function runs later, from the table of cases, when the bytes argument
            // may be gone. It therefore captures everything by value.
            return [load, readAll, bytes] {
                load(bytes, [readAll](CArchive& ar) {
                    ar.setListsOwnElements(true);
                    readAll(ar);
                });
            };
        };
        auto readObject = [load, readAll](const QByteArray& bytes) {
            return [load, readAll, bytes] { load(bytes, readAll); };
        };
        const QByteArray item = hexBytes(testItemRecord) + hexBytes("01 07 00 00 00");
        TestItem a(1);
        CObList list;

        // Two kinds of index error are kept apart. An index outside the table, such as 05 00 with
        // nothing read yet, gives MArchiveInvalidIndex. An index that exists but has the wrong
        // kind gives MArchiveBadIndex: after one item, index 1 is the class and 2 the object, so
        // 02 80 and 01 00 both fail. The owning cases refuse references to a valid object: the
        // list at index 2 that contains 02 00 would own itself, and a list that contains an item
        // read before it would own something already handed out.
        const QList<Case> cases = {
            {"read in store mode", [&] { QByteArray b; CArchive ar(&b, CArchive::Store); ar.readObject(); },
                typeid(MArchiveWrongMode).name(), "Attempting to read from archive in write mode or write in read mode"},
            {"write in load mode", [&] { load({}, [&](CArchive& ar) { ar.writeObject(&a); }); },
                typeid(MArchiveWrongMode).name(), "Attempting to read from archive in write mode or write in read mode"},
            {"store map full", [&] { QByteArray b; CArchive ar(&b, CArchive::Store); ar.setMapCountForTesting(0x3FFFFFFE); ar.writeObject(&a); },
                typeid(MArchiveMapFull).name(), "Archive's object map is full"},
            {"load map full", [&] { load(item, [](CArchive& ar) { ar.setMapCountForTesting(0x3FFFFFFE); ar.readObject(); }); },
                typeid(MArchiveMapFull).name(), "Archive's object map is full"},
            {"null class", [&] { QByteArray b; CArchive ar(&b, CArchive::Store); ar.writeClass(nullptr); },
                typeid(MArchiveNullClass).name(), "Called WriteClass() with NULL value"},
            {"write unserialisable", [&] { QByteArray b; CArchive ar(&b, CArchive::Store); ar.writeClass(&notSerializable); },
                typeid(MArchiveInvalidSchema).name(), "Invalid schema: Attempt to read/write a class that is not serializable"},
            {"require unserialisable", [&] { load(item, [](CArchive& ar) { quint32 tag; ar.readClass(&notSerializable, &tag); }); },
                typeid(MArchiveInvalidSchema).name(), "Invalid schema: Attempt to read/write a class that is not serializable"},
            {"other schema", readObject(hexBytes("ff ff 02 00 08 00 54 65 73 74 49 74 65 6d")),
                typeid(MArchiveUnknownSchema).name(), "Schema being loaded does not match that of runtime class and class is not versionable"},
            {"object tag for class", [&] { load(hexBytes("01 00"), [](CArchive& ar) { ar.readClass(nullptr, nullptr); }); },
                typeid(MArchiveUnexpectedTagType).name(), "Object tag found when class tag was expected"},
            {"name of 64 bytes", readObject(hexBytes("ff ff 01 00 40 00") + QByteArray(64, 'A')),
                typeid(MArchiveUnknownClass).name(), "Unknown class stored in archive"},
            {"unregistered name", readObject(hexBytes("ff ff 01 00 03 00 58 59 5a")),
                typeid(MArchiveUnknownClass).name(), "Unknown class stored in archive"},
            {"name in other case", readObject(hexBytes("ff ff 01 00 08 00 74 65 73 74 69 74 65 6d")),
                typeid(MArchiveUnknownClass).name(), "Unknown class stored in archive"},
            {"name cut short", readObject(hexBytes("ff ff 01 00 08 00 54 65 73")),
                typeid(MArchiveUnknownClass).name(), "Unknown class stored in archive"},
            {"class index 0", readObject(hexBytes("00 80")),
                typeid(MArchiveInvalidIndex).name(), "Class or object index not in array"},
            {"object index outside", readObject(hexBytes("05 00")),
                typeid(MArchiveInvalidIndex).name(), "Class or object index not in array"},
            {"32-bit index outside", readObject(hexBytes("ff 7f ff ff ff ff")),
                typeid(MArchiveInvalidIndex).name(), "Class or object index not in array"},
            {"class index names an object", readObject(item + hexBytes("02 80")),
                typeid(MArchiveBadIndex).name(), "Class or object index refers to incorrect type"},
            {"object index names a class", readObject(item + hexBytes("01 00")),
                typeid(MArchiveBadIndex).name(), "Class or object index refers to incorrect type"},
            {"owned list holding itself", readOwning(hexBytes("ff ff 00 00 07 00 43 4f 62 4c 69 73 74 01 00 02 00")),
                typeid(MArchiveBadIndex).name(), "Class or object index refers to incorrect type"},
            {"owned list holding an object read before it",
                readOwning(item + hexBytes("ff ff 00 00 07 00 43 4f 62 4c 69 73 74 01 00 02 00")),
                typeid(MArchiveBadIndex).name(), "Class or object index refers to incorrect type"},
            {"class without factory", readObject(hexBytes("ff ff ff ff 07 00 43 4f 62 6a 65 63 74")),
                typeid(MArchiveCreateObjectFailed).name(), "Failed to create object from class name"},
            {"newer object version", readObject(hexBytes(testItemRecord) + hexBytes("02 07 00 00 00")),
                typeid(MLoadingFutureVersionException).name(), "Loading an assignment saved with a more recent version"},
            {"list where an item is needed", [&] {
                 // Here the expected class is passed to readObject as a record, while the next
                 // case names it through the template. Both must end in the same exception.
                 QByteArray b = store([&](CArchive& ar) { ar.writeObject(&list); });
                 load(b, [](CArchive& ar) { ar.readObject(TestItem::classRecord()); }); },
                typeid(MArchiveWrongClass).name(), "Object stored in archive is not of the expected class"},
            {"typed read of another class", [&] {
                 load(item, [](CArchive& ar) { delete ar.readObjectAs<CObList>(); }); },
                typeid(MArchiveWrongClass).name(), "Object stored in archive is not of the expected class"},
        };

        // The handler takes the base class by reference, so typeid gives the class really thrown
        // and a related exception does not pass for the expected one. The caught flag turns a run
        // that throws nothing into a failure.
        for (const Case& c : cases) {
            bool caught = false;
            try {
                c.run();
            } catch (MArchiveException& e) {
                caught = true;
                QVERIFY2(QByteArray(typeid(e).name()) == c.typeName, c.name);
                QVERIFY2(QByteArray(e.what()) == c.message, c.name);
            }
            QVERIFY2(caught, c.name);
        }
    }

    void deepNestingIsRefused()
    {
        // Each pair holds the next: deeper than any real document.
        QList<TestPair*> chain;
        // Links each pair to the one before it through first and leaves ownsFirst false. The chain
        // list is thus the sole owner, and qDeleteAll deletes every pair once.
        for (int i = 0; i < CArchive::MaxNestingDepth + 10; ++i) {
            chain.append(new TestPair);
            if (i > 0)
                chain[i - 1]->first = chain[i];
        }
        // Storing has no such limit at this depth and must succeed. The bytes are complete before
        // the pairs are deleted, and the limit of MaxNestingDepth strikes in the load.
        const QByteArray bytes = store([&](CArchive& ar) { ar.writeObject(chain.first()); });
        qDeleteAll(chain);
        QByteArray in = bytes;
        CArchive ar(&in, CArchive::Load);
        QVERIFY_THROWS_EXCEPTION(MArchiveTooDeep, ar.readObject());
    }

    void exceptionFamily()
    {
        // An exception must keep its real class when it is copied or thrown again through a base
        // reference. A plain throw of a const MException& would throw an MException and lose the
        // derived class, which is why duplicate and throwSelf are tested through the base.
        MArchiveUnknownClass original;
        std::unique_ptr<MException> copy(original.duplicate());
        QVERIFY(dynamic_cast<MArchiveUnknownClass*>(copy.get()));
        QCOMPARE(QByteArray(copy->what()), QByteArray(original.what()));
        try {
            static_cast<const MException&>(original).throwSelf();
        } catch (MArchiveUnknownClass&) {
        } catch (...) {
            QFAIL("throwSelf lost the exception's type");
        }
        try {
            // The same exception must also be catchable as std::exception with its text intact.
            MArchiveMapFull().throwSelf();
        } catch (std::exception& e) {
            QCOMPARE(QByteArray(e.what()), QByteArray("Archive's object map is full"));
        }
    }

    // Every cut and many corruptions of a valid stream give an archive exception or a result, never a
    // crash; a failed load deletes what it made, and a result owns all the rest.
    void damagedStreamsNeverCrash()
    {
        CObList* graph = ownedGraph();
        const QByteArray valid = store([&](CArchive& ar) { ar.writeObject(graph); });
        destroyLoadedTestObject(graph);
        // Taken after the graph is destroyed, so each trial load has to come back to exactly these
        // numbers.
        const int itemsBefore = TestItem::alive;
        const int pairsBefore = TestPair::alive;

        // Returns true when the load gave an object or an archive exception and the live counts
        // are back where they were. Any other exception counts as a failure. The counts are
        // compared while the archive still exists, so a failed read has to delete its objects
        // itself and cannot leave that to the archive's destructor.
        auto tryLoad = [&](QByteArray bytes) {
            CArchive ar(&bytes, CArchive::Load);
            ar.setListsOwnElements(true);
            try {
                destroyLoadedTestObject(ar.readObject());
            } catch (MArchiveException&) {
            } catch (...) {
                return false;
            }
            return TestItem::alive == itemsBefore && TestPair::alive == pairsBefore;
        };
        // Tries every proper prefix, from no bytes at all up to one byte short of the full stream.
        for (int n = 0; n < valid.size(); ++n)
            QVERIFY2(tryLoad(valid.left(n)), qPrintable(QString::number(n)));

        // The fixed seed makes each run try the same corruptions, so a reported round number is
        // enough to repeat a failure.
        QRandomGenerator random(1234);
        for (int round = 0; round < 3000; ++round) {
            QByteArray bytes = valid;
            // Gives 1 to 4 overwritten bytes. A round may change fewer, since a position can be
            // drawn twice or the new byte can equal the old one.
            const int flips = 1 + int(random.bounded(4));
            for (int f = 0; f < flips; ++f)
                bytes[int(random.bounded(bytes.size()))] = char(random.bounded(256));
            QVERIFY2(tryLoad(bytes), qPrintable(QString::number(round)));
        }
    }

    // A load that fails part way deletes every object it made, each once, and what it made can no
    // longer be referred to; objects handed out before stay.
    void failedLoadDeletesWhatItMade_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("owning");
        // The test puts one good item in front, which takes indices 1 and 2, so every row starts
        // at 3 for its class and 4 for its outer object. A class record written again takes a new
        // index. In the shared child row the pairs are 4 and 6 and the item is 8, which is why 08
        // 00 repeats it. 03 80 names the list class at 3, and 01 80 in the last row names TestItem
        // from the leading item.
        const QByteArray pair = hexBytes("ff ff 01 00 08 00 54 65 73 74 50 61 69 72"); // new class "TestPair"
        const QByteArray list = hexBytes("ff ff 00 00 07 00 43 4f 62 4c 69 73 74"); // new class "CObList"
        const QByteArray item = hexBytes(testItemRecord) + hexBytes("01 07 00 00 00");
        const QByteArray bad = hexBytes("00 80"); // class index 0
        QTest::newRow("pair, second bad") << pair + item + bad << false;
        QTest::newRow("pair holding a pair, bad below") << pair + pair + item + bad << false;
        QTest::newRow("shared child, bad after") << pair + pair + item + hexBytes("08 00") + bad << false;
        QTest::newRow("list, bad element") << list + hexBytes("03 00") + item + hexBytes("06 00") + bad << false;
        QTest::newRow("owning list with a repeat, bad element")
            << list + hexBytes("03 00") + item + hexBytes("06 00") + bad << true;
        QTest::newRow("owning list in a list, bad after")
            << list + hexBytes("02 00") + hexBytes("03 80 01 00") + item + bad << true;
        QTest::newRow("pair holding a list, bad after")
            << list + hexBytes("02 00") + pair + hexBytes("03 80 01 00") + item + hexBytes("00 00") + bad << false;
        QTest::newRow("newer version inside") << pair + hexBytes("01 80 02") << false;
    }

    void failedLoadDeletesWhatItMade()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, owning);
        const int itemsBefore = TestItem::alive;
        const int pairsBefore = TestPair::alive;
        // One good item first: it is handed out and stays.
        QByteArray in = hexBytes(testItemRecord) + hexBytes("01 05 00 00 00") + bytes + hexBytes("04 00");
        CArchive ar(&in, CArchive::Load);
        ar.setListsOwnElements(owning);
        // Deleting this item is up to the test, as the read that returned it succeeded. It is the
        // one extra item in the count below.
        std::unique_ptr<CObject> first(ar.readObject());
        QVERIFY_THROWS_EXCEPTION(MArchiveException, ar.readObject());
        QCOMPARE(TestItem::alive, itemsBefore + 1);
        QCOMPARE(TestPair::alive, pairsBefore);
        // The first object made by the failed read is gone from the table.
        QVERIFY_THROWS_EXCEPTION(MArchiveBadIndex, ar.readObject());
    }

    void wrongClassMadeByTheReadIsDeleted()
    {
        const int itemsBefore = TestItem::alive;
        // A list with a single item in it. Deleting only the list after the class check fails
        // would leave that item alive, so the item count shows whether the elements went too.
        QByteArray bytes = hexBytes("ff ff 00 00 07 00 43 4f 62 4c 69 73 74 01 00") + hexBytes(testItemRecord)
            + hexBytes("01 05 00 00 00");
        {
            CArchive ar(&bytes, CArchive::Load);
            ar.setListsOwnElements(true);
            QVERIFY_THROWS_EXCEPTION(MArchiveWrongClass, ar.readObjectAs<TestPair>());
            QCOMPARE(TestItem::alive, itemsBefore);
        }
        {
            CArchive ar(&bytes, CArchive::Load);
            ar.setListsOwnElements(true);
            // Repeats the check with the expected class passed as a record, on a new archive over
            // the same bytes.
            QVERIFY_THROWS_EXCEPTION(MArchiveWrongClass, ar.readObject(TestItem::classRecord()));
            QCOMPARE(TestItem::alive, itemsBefore);
        }
    }

    void deviceModeRoundTrip()
    {
        CObList* graph = ownedGraph();
        // The graph is needed again for the comparison of bytes and counts below, so it is
        // destroyed by a guard, which also runs when a failed check returns early.
        const auto destroyGraph = qScopeGuard([graph] { destroyLoadedTestObject(graph); });
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            // The block ends the storing archive before the buffer is looked at and reopened for
            // reading.
            CArchive ar(&buffer, CArchive::Store);
            ar.writeObject(graph);
            ar.writeString(CString("tail"));
            ar.detach();
        }
        // A device and a byte array must receive identical streams, so the same calls are made
        // once more in memory.
        QCOMPARE(buffer.data(), store([&](CArchive& ar) {
            ar.writeObject(graph);
            ar.writeString(CString("tail"));
        }));
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        CArchive ar(&buffer, CArchive::Load);
        CObList* copy = ar.readObjectAs<CObList>();
        // Declared after the archive, so the copy is destroyed before the archive is.
        const auto destroyCopy = qScopeGuard([copy] { destroyLoadedTestObject(copy); });
        QCOMPARE(copy->count(), graph->count());
        // The string behind the graph reads correctly only if the graph consumed exactly its own
        // bytes.
        QVERIFY(ar.readString() == CString("tail"));
        QCOMPARE(ar.bytesRemaining(), 0);
    }

    // toByteArray gives just what serialize writes: the version byte 01 and the value 09 00 00 00,
    // without class record or index. The compressed form must be readable by qUncompress and give
    // the same five bytes.
    void toByteArrayHasNoTag()
    {
        TestItem item(9);
        QCOMPARE(spacedHex(item.toByteArray()), spacedHex(hexBytes("01 09 00 00 00")));
        QCOMPARE(qUncompress(item.toByteArray(true, 9)), item.toByteArray());
    }
};

VELTO_TEST_CLASS(TstArchive)
#include "tst_archive.moc"
