/*
 * Checks the bytes MSerializeHelper writes for a list of named, typed data and how it reads them
 * back, damaged input included. storeHelper runs the real store, while datumBytes and listBytes
 * build the same layout by hand, so the expected bytes do not come from the helper itself. Loaded
 * runs the real load and keeps its return value and the unread byte count. Data added to a helper
 * are released through destroyOwningObList.
 */
#include "carchive.h"
#include "mlogfile.h"
#include "mserializehelper.h"
#include "scopedlog.h"
#include "testhelpers.h"
#include "testobjects.h"
#include "testregistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

namespace {

QByteArray storeHelper(MSerializeHelper& helper)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    helper.store(ar);
    ar.detach();
    return bytes;
}

// A datum as written: version 1, type, name, then the payload bytes.
QByteArray datumBytes(int type, const char* name, const QByteArray& payload)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    ar.writeInt32(1);
    ar.writeInt32(type);
    ar.writeString(CString(name));
    ar.writeBytes(payload.constData(), payload.size());
    return bytes;
}

// Puts the list header, version 1 and the count, before data that are already encoded. The count
// is not checked against the data, so a test can promise more than it supplies.
QByteArray listBytes(int count, const QByteArray& data)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    ar.writeInt32(1);
    ar.writeInt32(count);
    ar.writeBytes(data.constData(), data.size());
    return bytes;
}

// Loads in the constructor and frees in the destructor. When load throws, the constructor has not
// finished, so ~Loaded does not run and the test sees just the exception.
struct Loaded
{
    explicit Loaded(QByteArray bytes) : bytes(std::move(bytes))
    {
        // The parameter hides the member and has been moved from, so this-> is needed to reach the
        // bytes.
        CArchive ar(&this->bytes, CArchive::Load);
        result = helper.load(ar);
        remaining = ar.bytesRemaining();
    }
    ~Loaded() { destroyOwningObList(&helper); }

    QByteArray bytes;
    MSerializeHelper helper;
    int result = 0;
    qint64 remaining = 0;
};

} // namespace

class TstSerializeHelper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerTestClasses(); }

    // An empty list still has its header, two four-byte numbers with the low byte first, and
    // loading it counts as a success.
    void emptyList()
    {
        MSerializeHelper helper;
        QCOMPARE(spacedHex(storeHelper(helper)), spacedHex(hexBytes("01 00 00 00 00 00 00 00")));
        Loaded loaded(hexBytes("01 00 00 00 00 00 00 00"));
        QCOMPARE(loaded.result, 1);
        QCOMPARE(loaded.helper.count(), 0);
    }

    void goldenPayloads_data()
    {
        QTest::addColumn<QByteArray>("datum");
        QTest::addColumn<QByteArray>("payload");
        MSerializeHelper h;
        QTest::newRow("INT") << QByteArray("int") << hexBytes("d2 04 00 00");
        QTest::newRow("STRING") << QByteArray("string") << hexBytes("02 68 69");
        // The test stores left 1, top 2, right 3, bottom 4, but the bytes go 2, 4, 1, 3. A round
        // trip alone would not notice a changed order.
        QTest::newRow("RECT top, bottom, left, right") << QByteArray("rect")
                                                       << hexBytes("02 00 00 00 04 00 00 00 01 00 00 00 03 00 00 00");
        QTest::newRow("SIZE") << QByteArray("size") << hexBytes("05 00 00 00 06 00 00 00");
        QTest::newRow("BUFFER") << QByteArray("buffer") << hexBytes("02 00 00 00 00 00 00 00 61 62");
        // An invalid time has its own pattern, which must stay distinct from the all-zero epoch in
        // the next row.
        QTest::newRow("invalid DATETIME") << QByteArray("never") << hexBytes("ff ff ff ff 00 00 00 00");
        QTest::newRow("DATETIME epoch") << QByteArray("epoch") << hexBytes("00 00 00 00 00 00 00 00");
        QTest::newRow("BOOL") << QByteArray("bool") << hexBytes("01");
    }

    void goldenPayloads()
    {
        QFETCH(QByteArray, datum);
        QFETCH(QByteArray, payload);
        MSerializeHelper helper;
        const CString name(datum.constData());
        int type = 0;
        // The type codes are written out as numbers, so renumbering them fails the test. A row
        // without a branch here leaves the helper empty, and its count of 0 fails against the
        // expected 1.
        if (datum == "int") {
            helper.addInt(name, 1234);
            type = 12001;
        } else if (datum == "string") {
            helper.addString(name, CString("hi"));
            type = 12002;
        } else if (datum == "rect") {
            helper.addRect(name, MIntRect(1, 2, 3, 4));
            type = 12004;
        } else if (datum == "size") {
            helper.addSize(name, MIntSize(5, 6));
            type = 12005;
        } else if (datum == "buffer") {
            helper.addBufferCopy(name, QByteArray("ab"));
            type = 12006;
        } else if (datum == "never") {
            helper.addDateTime(name, QDateTime());
            type = 12008;
        } else if (datum == "epoch") {
            helper.addDateTime(name, QDateTime::fromSecsSinceEpoch(0));
            type = 12008;
        } else if (datum == "bool") {
            helper.addBool(name, 1);
            type = 12012;
        }
        const QByteArray expected = listBytes(1, datumBytes(type, datum.constData(), payload));
        QCOMPARE(spacedHex(storeHelper(helper)), spacedHex(expected));
        destroyOwningObList(&helper);

        // And back.
        Loaded loaded(expected);
        QCOMPARE(loaded.helper.count(), 1);
        QCOMPARE(loaded.remaining, 0);
        MSerializeHelper& in = loaded.helper;
        if (type == 12004) {
            MIntRect rect;
            QCOMPARE(in.getRect(name, rect), 1);
            QVERIFY(rect == MIntRect(1, 2, 3, 4));
        } else if (type == 12008) {
            // Starts out valid, so the never row passes only if the getter overwrites it.
            QDateTime when = QDateTime::currentDateTime();
            QCOMPARE(in.getDateTime(name, when), 1);
            QCOMPARE(when.isValid(), datum == "epoch");
        }
    }

    // Seven data go in through the adders, at indexes 0 to 6, and four straight into the list, at
    // 7 to 10. The last four are looked up by index below, so the order matters.
    void roundTripOfEveryType()
    {
        MSerializeHelper helper;
        helper.addInt("count", -7);
        helper.addString("title", CString("Fractions \xe2\x80\x93 review"));
        helper.addSize("size", MIntSize(3, 4));
        helper.addBufferCopy("bytes", QByteArray("\x00\x01\x02", 3));
        helper.addBool("flag", 1);
        const QDateTime when = QDateTime::fromSecsSinceEpoch(1700000000);
        helper.addDateTime("saved", when);
        auto* list = new CObList;
        list->addTail(new TestItem(11));
        // The final 1 gives the list and its item to the helper, which is why the test does not
        // delete them.
        helper.addObject("GenericList", list, false, 1);
        // Types that only arise from loading still travel.
        helper.addTail(new MSerializableData("double", 2.5));
        helper.addTail(new MSerializableData("long long", qint64(1) << 40));
        helper.addTail(new MSerializableData("long", qint32(9), MSerializableData::Long));
        helper.addTail(new MSerializableData("point", MIntPoint(-1, 2)));

        Loaded loaded(storeHelper(helper));
        destroyOwningObList(&helper);
        MSerializeHelper& in = loaded.helper;
        QCOMPARE(in.count(), 11);
        int count = 0;
        QCOMPARE(in.getInt("count", count), 1);
        QCOMPARE(count, -7);
        CString title;
        QCOMPARE(in.getString("title", title), 1);
        QVERIFY(title == CString("Fractions \xe2\x80\x93 review"));
        QByteArray bytes;
        QCOMPARE(in.getBuffer("bytes", bytes, false), 1);
        QCOMPARE(bytes, QByteArray("\x00\x01\x02", 3));
        quint8 flag = 0;
        QCOMPARE(in.getBool("flag", flag), 1);
        QCOMPARE(flag, quint8(1));
        QDateTime saved;
        QCOMPARE(in.getDateTime("saved", saved), 1);
        QCOMPARE(saved, when);
        // With false the getter returns a separate copy. The unique_ptr and ~Loaded both delete
        // what they hold, so a shared list would be deleted twice.
        std::unique_ptr<CObList> copy(in.getObjectAs<CObList>("GenericList", false));
        QVERIFY(copy);
        QCOMPARE(static_cast<TestItem*>(copy->valueAt(copy->headPosition()))->value, 11);
        destroyOwningObList(copy.get());

        CPosition pos = in.findIndex(7);
        auto* d = static_cast<MSerializableData*>(in.valueAt(pos));
        QCOMPARE(d->type(), int(MSerializableData::Double));
        QCOMPARE(*static_cast<double*>(d->payload()), 2.5);
        d = static_cast<MSerializableData*>(in.valueAt(in.findIndex(8)));
        QCOMPARE(*static_cast<qint64*>(d->payload()), qint64(1) << 40);
        d = static_cast<MSerializableData*>(in.valueAt(in.findIndex(9)));
        QCOMPARE(d->type(), int(MSerializableData::Long));
        d = static_cast<MSerializableData*>(in.valueAt(in.findIndex(10)));
        QVERIFY(*static_cast<MIntPoint*>(d->payload()) == MIntPoint(-1, 2));
    }

    // The string named n comes first, so getInt has to pass over it by type before it reaches 5. A
    // miss returns 0 and leaves the caller's variable at -1.
    void gettersMatchTypeAndName()
    {
        MSerializeHelper helper;
        helper.addString("n", CString("text"));
        helper.addInt("n", 5);
        helper.addInt("n", 6);
        int value = -1;
        QCOMPARE(helper.getInt("N", value), 0); // names are case-sensitive
        QCOMPARE(value, -1);
        QCOMPARE(helper.getInt("n", value), 1);
        QCOMPARE(value, 5); // the first datum of the type wins

        MSerializeHelper onlyString;
        onlyString.addString("x", CString("text"));
        value = -1;
        QCOMPARE(onlyString.getInt("x", value), 0);
        QCOMPARE(value, -1);
        destroyOwningObList(&helper);
        destroyOwningObList(&onlyString);
    }

    // A getter called with true hands the payload to the caller, who must delete it. The next call
    // for that name finds nothing.
    void takingGetters()
    {
        MSerializeHelper helper;
        helper.addObject("item", new TestItem(3), false, 1);
        helper.addBufferCopy("buffer", "xyz");
        QVERIFY(helper.getObjectAs<CObList>("item", true) == nullptr); // another class stays put
        std::unique_ptr<CObject> taken(helper.getObject("item", true));
        QVERIFY(dynamic_cast<TestItem*>(taken.get()));
        QVERIFY(helper.getObject("item", true) == nullptr);
        std::unique_ptr<QByteArray> buffer(helper.getBuffer("buffer", true));
        QCOMPARE(*buffer, QByteArray("xyz"));
        QVERIFY(helper.getBuffer("buffer", false) == nullptr);

        // Emptied data write nothing and are not counted.
        helper.addInt("left", 1);
        Loaded loaded(storeHelper(helper));
        // Three data were added, but item and buffer were taken, so the stored count is 1.
        QCOMPARE(loaded.helper.count(), 1);
        QCOMPARE(loaded.remaining, 0);
        destroyOwningObList(&helper);
    }

    // The unknown payload starts with an eight-byte length, here 5, so skipping 8 + 5 = 13 bytes
    // reaches the next datum. Load still returns 1, though the list ends up shorter than its
    // count.
    void unknownTypeIsSkipped()
    {
        QByteArray data = datumBytes(12099, "future", hexBytes("05 00 00 00 00 00 00 00 aa bb cc dd ee"));
        data += datumBytes(12001, "next", hexBytes("2a 00 00 00"));
        Loaded loaded(listBytes(2, data));
        QCOMPARE(loaded.result, 1);
        QCOMPARE(loaded.helper.count(), 1);
        int value = 0;
        QCOMPARE(loaded.helper.getInt("next", value), 1);
        QCOMPARE(value, 42);
    }

    void damagedLists()
    {
        QTemporaryDir dir;
        MLogFile log(CString(dir.path() + QStringLiteral("/debug.log")), 1, 0);
        MLogFile::setApplication(&log);
        Loaded wrongVersion(hexBytes("02 00 00 00 00 00 00 00"));
        // Unset before the log goes out of scope, so later messages cannot reach a destroyed
        // object.
        MLogFile::setApplication(nullptr);
        QCOMPARE(wrongVersion.result, 0);
        // Four of the eight bytes are left: load stopped after the version and did not read the
        // count.
        QCOMPARE(wrongVersion.remaining, 4);
        QFile file(dir.path() + QStringLiteral("/debug.log"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Written while the list's indentation is in the prefix.
        QVERIFY(file.readAll().contains("(W)    MSerializeHelper::load: Can't load data because version is 2\n"));

        // A count far beyond the data, and an object datum that claims more bytes than there are.
        Loaded hugeCount(hexBytes("01 00 00 00 ff ff ff 7f"));
        QCOMPARE(hugeCount.result, 1);
        QCOMPARE(hugeCount.helper.count(), 0);
        Loaded shortObject(listBytes(1, datumBytes(12007, "o", hexBytes("ff ff ff ff ff ff ff 7f 01 00"))));
        QCOMPARE(shortObject.result, 1);
    }

    void damagedDatumEndsTheList()
    {
        // Past a datum of another version nothing can be found again: the list ends there with one
        // line for the cause, however many data its count promised.
        ScopedLog scoped;
        // The filler makes the next version 0xEEEEEEEE, which is -286331154 as a signed 32-bit
        // number, the value in the message below.
        const QByteArray data = datumBytes(12001, "first", hexBytes("2a 00 00 00")) + QByteArray(900, '\xEE');
        QVERIFY_THROWS_EXCEPTION(MArchiveUnknownSchema, Loaded(listBytes(1000, data)));
        QCOMPARE(scoped.messages("(W) "),
                 QStringList{QStringLiteral("   loadSerializableDatum: Can't load datum because version (-286331154) is not 1")});
        // The list's indentation must be taken back even when an exception leaves load.
        QVERIFY(scoped.log.prefix().isEmpty());
    }

    void loadedListPayloadOwnsItsElements()
    {
        const int before = TestItem::alive;
        {
            TestItem x(1);
            CObList list;
            list.addTail(&x);
            list.addTail(&x);
            MSerializeHelper helper;
            helper.addObject("list", &list, false, 0);
            Loaded loaded(storeHelper(helper));
            destroyOwningObList(&helper); // owns nothing: x and list survive
            // One more for x and one for its loaded copy. Both list entries load as the same
            // object; a total of three would mean they had been split.
            QCOMPARE(TestItem::alive, before + 2);
        }
        QCOMPARE(TestItem::alive, before); // the loaded copy of x was deleted once
    }

    void listPayloadHoldingItselfIsRefused()
    {
        // Its owner would delete the list while emptying it.
        const QByteArray nested = hexBytes("01 00 00 00 ff ff 00 00 07 00 43 4f 62 4c 69 73 74 01 00 02 00");
        QByteArray length(8, 0);
        qToLittleEndian<qint64>(nested.size(), length.data());
        QVERIFY_THROWS_EXCEPTION(MArchiveBadIndex, Loaded(listBytes(1, datumBytes(12007, "o", length + nested))));
    }
};

VELTO_TEST_CLASS(TstSerializeHelper)
#include "tst_serializehelper.moc"
