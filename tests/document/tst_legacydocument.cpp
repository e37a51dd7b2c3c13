// Assignments in the two older layouts: the keyed list behind the magic numbers and the fixed record.
// Both convert into a document; anything cut short, of a wrong type or of another version fails with
// a clear reason, leaves the document as it was and rewinds the archive.

#include "carchive.h"
#include "craftedbodies.h"
#include "documentclasses.h"
#include "mdocument.h"
#include "mheading.h"
#include "mmfcdocument.h"
#include "mpreferences.h"
#include "mreadonlygenerator.h"
#include "mserializehelper.h"
#include "prompts.h"
#include "scopedlog.h"
#include "testgenerator.h"
#include "testregistry.h"

#include <QScopeGuard>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Sets = std::vector<std::unique_ptr<MGenerator>>;

// The four markers take 16 bytes, so in a keyed file the serial version sits at offset 16 and the
// stored list begins at offset 20. Tests that patch or skip bytes by position rely on these
// offsets.
void writeMagic(CArchive& ar)
{
    for (quint32 magic : {8012006u, 3132007u, 8152008u, 4082010u})
        ar.writeInt32(qint32(magic));
}

// The keyed layout: magic numbers, serial version, then the entries the filler adds. sets (if any)
// go into "GenericList".
QByteArray keyedBytes(const std::function<void(MSerializeHelper&)>& fill, const Sets& sets = Sets(),
                      qint32 version = 1)
{
    // The bytes come out in reading order: markers, version, then whatever the helper stores. The
    // version is a parameter so that a test can claim a newer one, and an empty filler with no
    // sets gives a file holding an entry list with nothing in it.
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    writeMagic(ar);
    ar.writeInt32(version);
    CObList list;
    // The list only borrows the sets, which stay owned by the caller's unique pointers. That is
    // why it is emptied at the end and its elements are not deleted here.
    for (const auto& set : sets)
        list.addTail(set.get());
    MSerializeHelper helper;
    // With no sets the key is left out altogether, which also lets a filler add a "GenericList"
    // entry of its own, such as one of the wrong class.
    if (!sets.empty())
        helper.addObject("GenericList", &list, false, 0);
    if (fill)
        fill(helper);
    // Storing has to come before the helper's entries are destroyed and before the list is
    // emptied, because the helper holds the list by pointer and the sets are reached through it.
    helper.store(ar);
    destroyOwningObList(&helper);
    list.removeAll();
    ar.detach();
    return bytes;
}

// The defaults make up a record that loads, so a test changes one field and any refusal comes from
// that field. They also differ from what prepare() puts in a document: start number 7 against 40,
// for example, shows that the value came from the file.
struct FixedRecord
{
    qint32 recordVersion = 1;
    qint32 startNumber = 7;
    MIntSize pageSize{10800, 14400};
    // In twips, 1440 to the inch, this is 8.5 by 14 inches, or Legal. The converted document gets
    // paper code 1 from this size, not the 5 written in paperSizeCode.
    MIntSize physical{12240, 20160};
    qint16 paperSizeCode = 5;
    // A stored 2 becomes orientation 1 in the document, and a stored 1 is accepted too.
    qint16 orientation = 2;
    CString subtitle = "Unit 2";
    CString title = "Ratios";
    qint32 docVersion = 4;
    qint32 include[4] = {1, 0, 1, 1}; // name, date, period, version
    MIntRect desired{720, 1080, 900, 360};
    MIntRect minimum{360, 360, 360, 360};
};

// The fixed record after a set list written as count and object references.
QByteArray fixedBytes(const FixedRecord& r, const std::vector<CObject*>& elements)
{
    // The order and width of the writes are the format itself: the paper code and orientation take
    // 16 bits while the numbers and flags around them take 32. Moving or widening one shifts
    // everything after it. The elements are borrowed and may be null, repeated or of a wrong
    // class, which the failure tests use.
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    ar.writeCount(quint32(elements.size()));
    for (CObject* element : elements)
        ar.writeObject(element);
    ar.writeInt32(r.recordVersion);
    ar.writeInt32(r.startNumber);
    ar.writePair(r.pageSize);
    ar.writePair(r.physical);
    ar.writeInt16(r.paperSizeCode);
    ar.writeInt16(r.orientation);
    ar.writeString(r.subtitle);
    ar.writeString(r.title);
    ar.writeInt32(r.docVersion);
    for (qint32 flag : r.include)
        ar.writeInt32(flag);
    ar.writeRect(r.desired);
    ar.writeRect(r.minimum);
    ar.detach();
    return bytes;
}

// A set of test questions stored as the read-only copy; foreign ones claim another edition.
std::unique_ptr<MGenerator> readOnlySet(int questions, int first, bool foreign, int answersRevealed = 0)
{
    std::unique_ptr<TestGenerator> live(newFilledSet(questions, first));
    // The state has to be set before the copy is made, as the copy is what gets stored and the
    // live set is gone when this function returns.
    live->setAnswersRevealed(answersRevealed);
    std::unique_ptr<MReadOnlyGenerator> copy(live->makeReadOnlyCopy());
    // A differing edition name is what keeps the set read-only after loading. Without it the
    // loader turns the copy back into a live TestGenerator.
    if (foreign)
        copy->setImportedFrom("Velto Some Other Edition");
    return copy;
}

// A document that is visibly not in the state a legacy load leaves.
void prepare(MDocument& document)
{
    // The tests of failed loads look for these exact leftovers: one set, start number 40 and the
    // title "Before". Change a value here and those checks have to change with it.
    MPreferences preferences;
    preferences.setDefaults();
    // The reset comes first so that the values set below it are the ones that stay.
    document.reset(preferences);
    document.setOrientation(1);
    document.setNumColumns(1);
    document.setStartNumber(40);
    // The new set is handed to the document's list, and nothing here keeps a pointer to it.
    document.sets().addTail(newFilledSet(2, 50));
    MHeading heading;
    heading.title = "Before";
    document.setHeading(heading);
}

// Counts the read-only notices while it lives, with the notice preference switched on.
struct NoticeCounter
{
    NoticeCounter()
    {
        MPreferences::global().showReadOnlyNotice = 1;
        // The prompt holds a pointer to this object, so a counter must stay where it was built,
        // and the destructor has to take the prompt away before the object goes.
        MDocument::setReadOnlyNoticePrompt([this](QWidget*) { ++shown; });
    }
    ~NoticeCounter()
    {
        MDocument::setReadOnlyNoticePrompt({});
        MPreferences::global().showReadOnlyNotice = saved;
    }
    // Member initializers run before the constructor's body, so this picks up the preference as it
    // was before the body switches it to 1, and the destructor can put the old value back.
    int saved = MPreferences::global().showReadOnlyNotice;
    int shown = 0;
};

} // namespace

// Each test builds a file in memory with the helpers above, loads it into a document that
// prepare() has filled with other values, and then looks at what changed. Successful loads must
// replace those values, while refused ones must leave them and give a reason. Most tests go
// through loadLegacyDocument; the message tests also use loadFromBytes or readLegacy, where a
// replaced prompt collects what the user would see.
class TstLegacyDocument : public QObject
{
    Q_OBJECT

private slots:
    // Stored objects are rebuilt by class, so the document classes and the test's own set class
    // are made known once, before the first load.
    void initTestCase()
    {
        registerDocumentClasses();
        TestGenerator::classRecord();
    }

    void keyedDocumentConverts()
    {
        Sets sets;
        // The two sets differ in every respect the loader has to tell apart: the first is from
        // this edition with its answers revealed, the second is foreign and was saved without
        // them.
        sets.push_back(readOnlySet(3, 10, false, 1));
        sets.push_back(readOnlySet(2, 20, true));
        const QByteArray bytes = keyedBytes(
            [](MSerializeHelper& h) {
                h.addString("ProductName", "Velto Old");
                h.addInt("StartNum", 5);
                h.addInt("DocVersion", 3);
                h.addInt("IncludeNameLine", 1);
                h.addInt("IncludeDateLine", 0);
                h.addInt("IncludePeriodLine", 1);
                h.addInt("IncludeVersion", 1);
                h.addInt("IncludeAdditionalField", 1);
                // 0x10002 is 65538; its low 16 bits are 2, which the document holds as orientation
                // 1.
                h.addInt("Orientation", 0x10002); // only the low 16 bits count
                h.addString("Subtitle", "Geometry");
                h.addString("Title", "Quiz 4");
                h.addString("NameLabel", "Name:");
                h.addString("DateLabel", "Date:");
                h.addString("PeriodLabel", "Hour:");
                h.addString("AdditionalLabel", "Seat:");
                // A few twips off the nominal 11906 by 16838 of A4, yet it still has to be taken
                // as A4, paper code 7.
                h.addSize("PhysicalPageSize", MIntSize(11900, 16840));
                h.addRect("DesiredMargins", MIntRect(700, 800, 900, 1000));
            },
            sets);

        ScopedLog log;
        NoticeCounter notices;
        MDocument document;
        prepare(document);
        QString error;
        QVERIFY(loadLegacyDocument(bytes, document, &error, QStringLiteral("/tmp/quiz.ovx-old")));
        QVERIFY(error.isEmpty());

        // The own edition's set is live again with its questions; the other edition's stays read-only.
        QCOMPARE(document.sets().count(), 2);
        CPosition pos = document.sets().headPosition();
        auto* first = dynamic_cast<TestGenerator*>(document.sets().next(pos));
        auto* second = dynamic_cast<MReadOnlyGenerator*>(document.sets().next(pos));
        QVERIFY(first);
        QVERIFY(second);
        QCOMPARE(first->questionCount(), 3);
        QCOMPARE(first->firstValue, 10);
        QCOMPARE(second->questionCount(), 2);
        // One foreign set gives one notice. The set that became live again must not add to the
        // count.
        QCOMPARE(notices.shown, 1);

        QVERIFY(document.answersRevealed()); // from the first set
        // Every set and question follows it, the one saved without answers too.
        for (MGenerator* set : {static_cast<MGenerator*>(first), static_cast<MGenerator*>(second)}) {
            QVERIFY(set->answersRevealed());
            for (int i = 0; i < set->questionCount(); ++i)
                QVERIFY(set->questionAt(i)->answersRevealed());
        }
        QCOMPARE(document.startNumber(), 5);
        QCOMPARE(document.orientation(), 1);
        QCOMPARE(document.margins(), MIntRect(700, 800, 900, 1000));
        // No key in the file speaks of columns. The document had 1 before, so the 2 is set by the
        // load itself.
        QCOMPARE(document.numColumns(), 2);
        QCOMPARE(document.pageSizeCode(), 7);
        QCOMPARE(document.pageSizeMm(), QSizeF(210.0, 297.0));
        // prepare() changed the document by hand, but after a load it has to count as unchanged,
        // or the user would be asked to save a file just opened.
        QVERIFY(!document.isModified());

        const MHeading& heading = document.heading();
        QCOMPARE(heading.subtitle, CString("Geometry"));
        QCOMPARE(heading.title, CString("Quiz 4"));
        QCOMPARE(heading.nameLabel, CString("Name:"));
        QCOMPARE(heading.dateLabel, CString("Date:"));
        QCOMPARE(heading.periodLabel, CString("Hour:"));
        QCOMPARE(heading.additionalLabel, CString("Seat:"));
        QCOMPARE(heading.version, 3);
        QVERIFY(heading.includeName && !heading.includeDate && heading.includePeriod && heading.includeAdditional &&
                heading.includeVersion);

        const QStringList messages = log.messages();
        QVERIFY(messages.contains(QStringLiteral("Loading from file - Using v2 logic")));
        QVERIFY(messages.contains(QStringLiteral("Loading from file - Finished")));
    }

    void keyedWithoutKeysTakesDefaults()
    {
        // Nothing but the magic numbers and an empty list: portrait, Letter, the preference heading.
        MPreferences& preferences = MPreferences::global();
        const MPreferences saved = preferences;
        preferences.title = "From the preferences";
        preferences.dateLine = 1;
        preferences.tightLayout = 1;

        MDocument document;
        prepare(document);
        // Paper code 7 is set so that the 0 expected below can only come from the load.
        document.setPageSizeCode(7);
        // The empty braces make an empty filler, which keyedBytes skips, so every value checked
        // below is a default or comes from the preferences.
        QVERIFY(loadLegacyDocument(keyedBytes({}), document));
        QCOMPARE(document.sets().count(), 0);
        QCOMPARE(document.orientation(), 0);
        QCOMPARE(document.pageSizeCode(), 0);
        QCOMPARE(document.startNumber(), 1);
        QCOMPARE(document.tightLayout(), 1);
        QVERIFY(!document.answersRevealed());
        QCOMPARE(document.heading().title, CString("From the preferences"));
        QVERIFY(document.heading().includeDate);
        QCOMPARE(document.heading().version, 1);
        preferences = saved;
    }

    // A4 is matched with some tolerance and Legal exactly: a width of 11977 is still A4 and 11978
    // is not, while 12241 already misses Legal at 12240. Whatever matches neither becomes code 0,
    // the same as Letter, and is not refused.
    void physicalPageSizeChoosesPaper_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("code");
        QTest::newRow("A4 as saved") << 11900 << 16840 << 7;
        QTest::newRow("A4 just inside") << 11977 << 16766 << 7;
        QTest::newRow("A4 just outside") << 11978 << 16838 << 0;
        QTest::newRow("Legal") << 12240 << 20160 << 1;
        QTest::newRow("Legal rounded") << 12241 << 20160 << 0;
        QTest::newRow("odd size") << 12240 << 18000 << 0;
        QTest::newRow("Letter") << 12240 << 15840 << 0;
    }
    void physicalPageSizeChoosesPaper()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, code);
        MDocument document;
        prepare(document);
        // 31 is not an expected result of any row, so a code that the load failed to set would
        // show up, even in the rows that expect the fallback 0.
        document.setPageSizeCode(31);
        const QByteArray bytes =
            keyedBytes([&](MSerializeHelper& h) { h.addSize("PhysicalPageSize", MIntSize(width, height)); });
        QVERIFY(loadLegacyDocument(bytes, document));
        QCOMPARE(document.pageSizeCode(), code);
    }

    void fixedRecordConverts()
    {
        MPreferences& preferences = MPreferences::global();
        const MPreferences saved = preferences;
        preferences.nameLineLabel = "Student:";
        preferences.additionalLine = 1;

        // Here the live set itself is stored, not a read-only copy, so it loads as a TestGenerator
        // and no notice is due.
        std::unique_ptr<TestGenerator> set(newFilledSet(2, 30));
        set->setAnswersRevealed(1);
        const QByteArray bytes = fixedBytes(FixedRecord(), {set.get()});

        NoticeCounter notices;
        MDocument document;
        prepare(document);
        QVERIFY(loadLegacyDocument(bytes, document));
        QCOMPARE(document.sets().count(), 1);
        auto* loaded = dynamic_cast<TestGenerator*>(document.sets().valueAt(document.sets().headPosition()));
        QVERIFY(loaded);
        QCOMPARE(loaded->questionCount(), 2);
        QVERIFY(document.answersRevealed());
        QCOMPARE(document.startNumber(), 7);
        QCOMPARE(document.orientation(), 1);
        // The record's physical size of 12240 by 20160 is Legal, code 1.
        QCOMPARE(document.pageSizeCode(), 1);
        QCOMPARE(document.margins(), MIntRect(720, 1080, 900, 360));
        const MHeading& heading = document.heading();
        QCOMPARE(heading.subtitle, CString("Unit 2"));
        QCOMPARE(heading.title, CString("Ratios"));
        QCOMPARE(heading.version, 4);
        // The flags are stored as 1, 0, 1, 1 for name, date, period and version, so the date line
        // alone is off.
        QVERIFY(heading.includeName && !heading.includeDate && heading.includePeriod && heading.includeVersion);
        // The record has no labels and no additional flag: those come from the preferences.
        QCOMPARE(heading.nameLabel, CString("Student:"));
        QVERIFY(heading.includeAdditional);
        QCOMPARE(notices.shown, 0);
        preferences = saved;
    }

    void implausibleValuesAreRefused_data()
    {
        // Values no release wrote: what a flipped bit makes of a field. Each fails the load as
        // damaged, with the one corrupted-file message, instead of loading different content.
        QTest::addColumn<QByteArray>("bytes");

        // Every row built with this carries one good set next to the single odd entry, so a
        // refusal cannot be put down to missing sets. The sets live until keyedBytes has copied
        // them into the bytes.
        const auto keyed = [](const std::function<void(MSerializeHelper&)>& fill) {
            Sets sets;
            sets.push_back(readOnlySet(2, 10, false));
            return keyedBytes(fill, sets);
        };
        const auto withInt = [&](const char* key, int value) {
            return keyed([=](MSerializeHelper& h) { h.addInt(key, value); });
        };
        // 0x40000005 is the plain start number 5 with bit 30 turned on.
        QTest::newRow("keyed: start number, high bit") << withInt("StartNum", 0x40000005);
        QTest::newRow("keyed: start number negative") << withInt("StartNum", -5);
        QTest::newRow("keyed: document version") << withInt("DocVersion", 0x01000003);
        QTest::newRow("keyed: include flag 3") << withInt("IncludeDateLine", 3);
        QTest::newRow("keyed: include flag 0x100") << withInt("IncludeAdditionalField", 0x100);
        // With 0 refused as well, only 1 and 2 are left as accepted orientations. The value is
        // checked after it has been cut to 16 bits, which is why 0x10002 passes elsewhere.
        QTest::newRow("keyed: orientation 3") << withInt("Orientation", 3);
        QTest::newRow("keyed: orientation 0") << withInt("Orientation", 0);
        QTest::newRow("keyed: paper of no size")
            << keyed([](MSerializeHelper& h) { h.addSize("PhysicalPageSize", MIntSize(12240, 0)); });
        // 0x3DE0 is 15840, the height of Letter, and the 4 in front is one extra bit. An ordinary
        // height thus becomes more than a billion twips.
        QTest::newRow("keyed: paper miles long")
            << keyed([](MSerializeHelper& h) { h.addSize("PhysicalPageSize", MIntSize(12240, 0x40003DE0)); });
        QTest::newRow("keyed: negative margin")
            << keyed([](MSerializeHelper& h) { h.addRect("DesiredMargins", MIntRect(720, -720, 720, 720)); });
        // Without a stored paper size the margins are measured against Letter. Left and right add
        // up to 16000, more than its width of 12240.
        QTest::newRow("keyed: margins wider than the paper")
            << keyed([](MSerializeHelper& h) { h.addRect("DesiredMargins", MIntRect(8000, 720, 8000, 720)); });
        // Each margin within the paper, together leaving a sliver of it.
        QTest::newRow("keyed: margins leaving 1 twip down")
            << keyed([](MSerializeHelper& h) { h.addRect("DesiredMargins", MIntRect(720, 14400, 720, 1439)); });
        QTest::newRow("keyed: margins leaving 1 twip across")
            << keyed([](MSerializeHelper& h) { h.addRect("DesiredMargins", MIntRect(11520, 720, 719, 720)); });
        QTest::newRow("keyed: value of the wrong type")
            << keyed([](MSerializeHelper& h) { h.addString("StartNum", "5"); });
        // One bit turns a key into one no release wrote: the field would fall back to its default.
        QByteArray renamed = withInt("StartNum", 5);
        // The new key is as long as the old one, so every length and offset in the file still fits
        // and the unknown key is the only thing left to object to.
        renamed.replace("StartNum", "StartNul");
        QTest::newRow("keyed: start number key flipped") << renamed;
        // ... or a set's question list into a key the set does not read: the set would come back empty.
        QByteArray noQuestions = keyed({});
        // Replacing text that is not there changes nothing and gives no error. This check makes
        // sure the row really holds a damaged file, should the stored key ever be renamed.
        QVERIFY(noQuestions.contains("questionList"));
        noQuestions.replace("questionList", "qwestionList");
        QTest::newRow("keyed: question list key flipped") << noQuestions;

        std::unique_ptr<TestGenerator> set(newFilledSet(2, 30));
        // Each call starts from a fresh default record, so changes do not pile up from row to row.
        // The one set is shared, since storing it leaves it usable.
        const auto fixed = [&](const std::function<void(FixedRecord&)>& change) {
            FixedRecord record;
            change(record);
            return fixedBytes(record, {set.get()});
        };
        QTest::newRow("fixed: start number, high bit")
            << fixed([](FixedRecord& r) { r.startNumber = 682819584; }); // from the earlier limits test
        QTest::newRow("fixed: document version") << fixed([](FixedRecord& r) { r.docVersion = -4; });
        QTest::newRow("fixed: include flag 2") << fixed([](FixedRecord& r) { r.include[3] = 2; });
        // 0x102 is 258. Its low byte alone would pass as a 2, so the field has to be judged by all
        // of its 16 bits.
        QTest::newRow("fixed: orientation 0x102") << fixed([](FixedRecord& r) { r.orientation = 0x102; });
        QTest::newRow("fixed: paper of negative size")
            << fixed([](FixedRecord& r) { r.physical = MIntSize(-12240, 20160); });
        QTest::newRow("fixed: margins of -1") << fixed([](FixedRecord& r) { r.desired = MIntRect(-1, -1, -1, -1); });
        // In landscape the long side of Legal, 20160, runs across. 11000 + 11000 = 22000 is wider
        // even than that.
        QTest::newRow("fixed: margins wider than Legal in landscape")
            << fixed([](FixedRecord& r) { r.desired = MIntRect(11000, 720, 11000, 720); });
        QTest::newRow("fixed: record version 0") << fixed([](FixedRecord& r) { r.recordVersion = 0; });
        QByteArray flippedSet = fixedBytes(FixedRecord(), {set.get()});
        QVERIFY(flippedSet.contains("questionList"));
        flippedSet.replace("questionList", "qwestionList");
        QTest::newRow("fixed: question list key flipped") << flippedSet;
    }
    void implausibleValuesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        MDocument document;
        prepare(document);
        // Starting from None means the check below passes only if the loader itself reports the
        // damage.
        MMFCDocument::Failure failure = MMFCDocument::Failure::None;
        QString error;
        QVERIFY(!loadLegacyDocument(bytes, document, &error, QString(), &failure));
        QCOMPARE(int(failure), int(MMFCDocument::Failure::Damaged));
        // One set and start number 40 are what prepare() left, so the refused load has touched
        // neither.
        QCOMPARE(document.sets().count(), 1);
        QCOMPARE(document.startNumber(), 40);

        // Opened as a file: one message, naming the damage.
        QStringList shown;
        // The replacement keeps a real message box from blocking the test and records title and
        // text as one string. It refers to a local list, so it has to be removed before this
        // function ends.
        setMessagePrompt([&](QWidget*, QMessageBox::Icon, const QString& title, const QString& text,
                             QMessageBox::StandardButtons) {
            shown << title + QLatin1Char('|') + text;
            return QMessageBox::Ok;
        });
        // The result is kept and checked only after the prompt has been removed, because a failing
        // QVERIFY returns at once and would leave the prompt pointing at a dead list.
        const bool loaded = document.loadFromBytes(bytes);
        setMessagePrompt({});
        QVERIFY(!loaded);
        // Comparing the whole list also proves that there was one message and not a second, more
        // general one after it.
        QCOMPARE(shown, QStringList{QStringLiteral("Corrupted File|The assignment you are trying to open has been corrupted.")});
        QCOMPARE(document.heading().title, CString("Before"));
    }

    // This is the counterpart of the refusals above: limits drawn too tightly would fail here. The
    // largest start number, document version 0 and margins of 0 are all valid, and so is a record
    // with no sets.
    void plausibleEdgesStillLoad()
    {
        // The largest values the program makes are not mistaken for damage.
        FixedRecord record;
        record.startNumber = MDocument::maxStartNumber;
        record.docVersion = 0;
        record.include[0] = 0;
        record.orientation = 1;
        record.desired = MIntRect(0, 0, 0, 0);
        MDocument document;
        prepare(document);
        QVERIFY(loadLegacyDocument(fixedBytes(record, {}), document));
        QCOMPARE(document.startNumber(), MDocument::maxStartNumber);
        QCOMPARE(document.margins(), MIntRect(0, 0, 0, 0));
    }

    void currentFileIsLeftToTheCurrentReader()
    {
        // A current file carries version 3 behind the same magic numbers.
        QByteArray bytes;
        {
            CArchive ar(&bytes, CArchive::Store);
            // These four bytes put the start of the read at position 4, so the test can tell
            // rewinding to where the reader began from rewinding to 0.
            ar.writeInt32(0x1234); // something before the reader's start
            writeMagic(ar);
            ar.writeInt32(3);
            ar.writeInt32(2);
            ar.writeInt16(0);
            ar.detach();
        }
        ScopedLog log;
        MDocument document;
        prepare(document);
        CArchive ar(&bytes, CArchive::Load);
        ar.readInt32();
        QString error;
        QVERIFY(!loadLegacyDocument(ar, document, &error, QStringLiteral("/tmp/current.ovx-alg")));
        // The archive has to be back at the first magic number, so that another reader can try the
        // same data from there.
        QCOMPARE(ar.position(), qint64(4));
        // The number after the dash is the version found in the file, here 3. A keyed file of
        // version 2 is reported as P2-2.
        QVERIFY(error.contains(QStringLiteral("(P2-3)")));
        QCOMPARE(document.sets().count(), 1);
        QVERIFY(log.messages().contains(QStringLiteral("Loading from file - Using v2 logic")));
        QVERIFY(log.messages("(W) ").contains(QStringLiteral("Loading from file - Version 3 is unknown. Failing.")));
    }

    void messagesUnlessQuiet_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("start");
        QTest::newRow("newer keyed version")
            << keyedBytes({}, Sets(), 2) << "Loading From a Newer Version"
            << "You are attempting to load an unknown version (P2-2).\n\nThis file was probably saved";
        QByteArray cut = keyedBytes([](MSerializeHelper& h) { h.addString("Title", "A long enough title"); });
        // The magic numbers and version stay whole, so the file is known to be keyed and fails
        // only further on. This gives a different text from the garbage row below, whose ten bytes
        // are too few even for the four magic numbers.
        cut.chop(6);
        QTest::newRow("keyed cut short") << cut << "Unexpected Error"
                                         << "Sorry, we were unable to open this assignment.\n\nThis may be";
        QTest::newRow("short garbage") << QByteArray("0123456789") << "Unexpected Error"
                                       << "Sorry, we were unable to open this assignment.\n\nIf it was created";
    }
    void messagesUnlessQuiet()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, title);
        QFETCH(QString, start);
        QStringList shown;
        setMessagePrompt([&](QWidget*, QMessageBox::Icon, const QString& t, const QString& text,
                             QMessageBox::StandardButtons) {
            shown << t << text;
            return QMessageBox::Ok;
        });
        for (bool quiet : {true, false}) {
            // Both passes use a new reader and a new archive over the same bytes, so the second
            // starts at the beginning and carries nothing over from the first.
            MMFCDocument legacy;
            CArchive ar(&bytes, CArchive::Load);
            QVERIFY(!legacy.readLegacy(ar, quiet, true));
            QVERIFY(legacy.errorText().startsWith(start));
        }
        setMessagePrompt({});
        // Each message adds two entries, title and text. Two passes leaving two entries means that
        // the quiet one showed nothing, although its error text was set all the same.
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown.at(0), title);
        QVERIFY(shown.at(1).startsWith(start));
    }

    void badFilesFailCleanly_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        std::unique_ptr<TestGenerator> set(newFilledSet(1, 3));
        MHeading heading;

        FixedRecord record;
        // The heading is a proper stored object, only of a class that is not a set, so the class
        // has to be checked after the object has been read.
        QTest::newRow("fixed: set list of a heading") << fixedBytes(record, {&heading});
        QTest::newRow("fixed: null set") << fixedBytes(record, {nullptr});
        // If this were accepted, the document's list would hold the same set in two places.
        QTest::newRow("fixed: one set twice") << fixedBytes(record, {set.get(), set.get()});
        record.recordVersion = 2;
        QTest::newRow("fixed: newer record") << fixedBytes(record, {set.get()});
        QByteArray huge;
        {
            CArchive ar(&huge, CArchive::Store);
            // The count claims 2147483647 sets and only four bytes follow. The load has to fail on
            // the missing data, not make room for that many entries first.
            ar.writeCount(0x7FFFFFFF);
            ar.writeInt32(1);
            ar.detach();
        }
        QTest::newRow("fixed: count beyond the data") << huge;
        QTest::newRow("empty") << QByteArray();

        QTest::newRow("keyed: list is a heading")
            << keyedBytes([&](MSerializeHelper& h) { h.addObject("GenericList", &heading, true, 1); });
        CObList strangers;
        strangers.addTail(&heading);
        QTest::newRow("keyed: list holds a heading")
            << keyedBytes([&](MSerializeHelper& h) { h.addObject("GenericList", &strangers, false, 0); });
        CObList twice;
        twice.addTail(set.get());
        twice.addTail(set.get());
        QTest::newRow("keyed: one set twice")
            << keyedBytes([&](MSerializeHelper& h) { h.addObject("GenericList", &twice, false, 0); });
        QByteArray badList = keyedBytes({});
        // Offset 20 comes from four magic numbers and the serial version, at four bytes each. The
        // serial version itself stays valid.
        badList[20] = 7; // the list's own version
        QTest::newRow("keyed: unknown list version") << badList;
        // The lists hold pointers to locals of this function and to a set with an owner of its
        // own. The rows already have their bytes, so the lists can be emptied before those objects
        // go.
        strangers.removeAll();
        twice.removeAll();
    }
    void badFilesFailCleanly()
    {
        QFETCH(QByteArray, bytes);
        MDocument document;
        prepare(document);
        CArchive ar(&bytes, CArchive::Load);
        QString error;
        QVERIFY(!loadLegacyDocument(ar, document, &error));
        QVERIFY(!error.isEmpty());
        // The archive started at 0 here, so a failed load has to bring it back to 0, however far
        // it had read.
        QCOMPARE(ar.position(), qint64(0));
        QCOMPARE(document.sets().count(), 1);
        QCOMPARE(document.startNumber(), 40);
        QCOMPARE(document.heading().title, CString("Before"));
    }

    void everyTruncationIsSafe()
    {
        // Cut at any length, either layout fails with a reason and leaves the document alone.
        Sets sets;
        sets.push_back(readOnlySet(1, 4, false));
        const QByteArray keyed = keyedBytes(
            [](MSerializeHelper& h) {
                h.addInt("StartNum", 9);
                h.addString("Title", "Cut");
            },
            sets);
        std::unique_ptr<TestGenerator> set(newFilledSet(1, 8));
        const QByteArray fixed = fixedBytes(FixedRecord(), {set.get()});
        for (const QByteArray& whole : {keyed, fixed}) {
            // The loop stops one byte short of the full file, which would load. Length 0 is
            // included, so an empty file needs a reason too.
            for (int length = 0; length < whole.size(); ++length) {
                MDocument document;
                prepare(document);
                QString error;
                // The length goes into the failure message, as it is the only clue to which of the
                // many cuts loaded by mistake.
                QVERIFY2(!loadLegacyDocument(whole.left(length), document, &error), qPrintable(QString::number(length)));
                QVERIFY(!error.isEmpty());
                QCOMPARE(document.sets().count(), 1);
                QCOMPARE(document.startNumber(), 40);
            }
        }
    }

    // A bit flipped anywhere but in a version the file itself gives is damage, never a file of a
    // newer version: in the two old layouts (no release after them wrote them again), and in the
    // current one's body under a checksum made right again, in a file whose header gives this version.
    // Each layout's bits in parts, a row each, so that no row comes near the test function time
    // limit on a slow machine.
    void flippedBitsAreDamageNotANewerVersion_data()
    {
        QTest::addColumn<QString>("layout");
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("parts");
        constexpr int parts = 8;
        for (const char* layout : {"keyed", "fixed", "current body"}) {
            for (int part = 0; part < parts; ++part)
                QTest::addRow("%s/%d of %d", layout, part + 1, parts) << QString::fromLatin1(layout) << part << parts;
        }
    }

    // Each row flips the bits of its slice one at a time in a fresh copy and loads the result. A
    // flip that still loads is accepted; what counts as an error is a refusal that speaks of a
    // newer version, since that would send the user looking for an update instead of a good copy.
    void flippedBitsAreDamageNotANewerVersion()
    {
        QFETCH(QString, layout);
        QFETCH(int, part);
        QFETCH(int, parts);
        QByteArray bytes;
        int versionAt = -1; // the keyed layout's version field, left alone
        int flips = 0xFF;   // which bits of each byte are flipped, one at a time
        const bool body = layout == QLatin1String("current body"); // each flipped body packed into a file of its own
        if (layout == QLatin1String("keyed")) {
            Sets sets;
            sets.push_back(readOnlySet(2, 4, false));
            bytes = keyedBytes([](MSerializeHelper& h) { h.addInt("StartNum", 9); }, sets);
            // The version follows the 16 bytes of magic numbers. A flip in bytes 16 to 19 may
            // rightly be reported as a newer version, so the loop passes over them.
            versionAt = 16;
        } else if (layout == QLatin1String("fixed")) {
            std::unique_ptr<TestGenerator> set(newFilledSet(2, 8));
            bytes = fixedBytes(FixedRecord(), {set.get()});
        } else {
            MDocument document;
            prepare(document);
            bytes = document.storeBody();
            // A version of 1 flipped to 3, or one flipped high; every other bit costs a load for little more.
            flips = 0x02;
        }
        QStringList shown;
        setMessagePrompt([&](QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                             QMessageBox::StandardButtons) {
            shown << text;
            return QMessageBox::Ok;
        });
        // The guard is declared after the list that the prompt writes to, so it runs first on the
        // way out, also when a check fails and returns early.
        const auto restorePrompt = qScopeGuard([] { setMessagePrompt({}); });
        NoticeCounter notices;
        const qsizetype bits = bytes.size() * 8;
        QStringList blamed;
        // Each slice ends where the next begins, so none overlap and none leave a gap. With 400
        // bytes there are 3200 bits, and part 2 of 8, counted from 0, runs from 800 to 1199.
        for (qsizetype bit = bits * part / parts; bit < bits * (part + 1) / parts; ++bit) {
            const qsizetype at = bit / 8;
            // Bit 161, for example, lies in byte 161 / 8 = 20 with 161 % 8 = 1, so its mask is 2.
            const int mask = 1 << (bit % 8);
            if ((at >= versionAt && at < versionAt + 4) || !(flips & mask))
                continue;
            QByteArray flipped = bytes;
            flipped[at] = char(flipped[at] ^ mask);
            shown.clear();
            MDocument document;
            prepare(document);
            // A flipped body would be stopped by its checksum before it was parsed, so it is
            // wrapped in a new file first. The old layouts are loaded as they are.
            if (!document.loadFromBytes(body ? fileAround(flipped) : flipped)
                && shown.join(u' ').contains(QLatin1String("newer version")))
                blamed << QString::number(bit);
        }
        // The bits are collected and reported together, so one run shows every place that is
        // blamed wrongly, not just the first.
        QVERIFY2(blamed.isEmpty(), qPrintable(QStringLiteral("%1, bits %2 blamed on a newer version")
                                                  .arg(layout, blamed.join(u' '))));
    }

    void headingFlagsCountAsBooleans()
    {
        MMFCDocument first;
        MMFCDocument second;
        // The two flags differ as numbers, but both are non-zero. The headings must come out
        // equal, or a document could seem changed merely because another number was stored for
        // "on".
        first.includeDateLine = 1;
        second.includeDateLine = 2;
        MHeading a;
        MHeading b;
        a.assignFromLegacy(first);
        b.assignFromLegacy(second);
        QVERIFY(!a.differs(b));
        QVERIFY(a.includeDate);
    }
};

VELTO_TEST_CLASS(TstLegacyDocument)
#include "tst_legacydocument.moc"
