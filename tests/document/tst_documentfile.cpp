// The assignment file: header bytes, storing for the service, failures that leave the open
// assignment alone, untrusted bodies, page sizes from older writers, read-only sets of other
// editions and saving through a save file.

#include "carchive.h"
#include "checksums.h"
#include "coblist.h"
#include "compression.h"
#include "craftedbodies.h"
#include "documentclasses.h"
#include "mdocument.h"
#include "mexpquestion.h"
#include "mpreferences.h"
#include "mreadonlygenerator.h"
#include "mserializehelper.h"
#include "prompts.h"
#include "graphquestion.h"
#include "scopedlog.h"
#include "testgenerator.h"
#include "testhelpers.h"
#include "testregistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <zlib.h>

#include <functional>
#include <memory>

namespace {

// Starts from setDefaults() rather than the global preferences, so what a test's document begins
// with does not depend on the settings of the user running it.
MPreferences testPreferences()
{
    MPreferences preferences;
    preferences.setDefaults();
    preferences.title = "Quiz 4";
    return preferences;
}

// An assignment of two sets on A4, landscape, one column, numbered from 5.
void fillDocument(MDocument& document)
{
    // reset() comes first, since the values set below are meant to replace those taken from the
    // preferences. The two sets hold 3 and 2 questions, which is the questionCount() of 5 that the
    // round-trip tests expect.
    document.reset(testPreferences());
    document.sets().addTail(newFilledSet(3, 10));
    document.sets().addTail(newFilledSet(2, 40));
    // The sets show answers as the document does, as sets added by the program do.
    document.setAnswersRevealed(document.answersRevealed());
    // Code 7 is A4. This and the layout values below are compared one by one after a reload, so a
    // change here has to be repeated in serviceBytesSurviveARoundTrip().
    document.setPageSizeCode(7);
    document.setOrientation(1);
    document.setMargins(MIntRect(700, 600, 500, 400));
    document.setNumColumns(1);
    document.setStartNumber(5);
    document.heading().title = "Fractions";
}

// Gives the bytes of an ordinary save, time included, so two calls need not agree; tests that
// compare documents use serviceBytes() instead. A failed store gives an empty array, dropping
// whatever was written before the failure.
QByteArray storedFile(MDocument& document)
{
    QByteArray bytes;
    if (!document.storeToBytes(bytes))
        return QByteArray();
    return bytes;
}


// qCompress-style bytes declaring `declared` bytes whose stream unpacks to `mebibytes` MiB of zeros.
// Made without the unpacked data: deflate's output for one MiB of zeros ended by a full flush
// refers to nothing before it, so it is repeated, and the trailer's checksum is combined.
QByteArray zeroBomb(int mebibytes, quint32 declared)
{
    constexpr int MiB = 1 << 20;
    const QByteArray zeros(MiB, '\0');
    z_stream stream{};
    if (deflateInit(&stream, 9) != Z_OK)
        return QByteArray();
    // deflateBound() allows for one finishing call; the 64 spare bytes leave room for the marker
    // that a flush adds. The whole output of a segment has to fit, because deflate() is called
    // once per segment and not in a loop.
    QByteArray buffer(qsizetype(deflateBound(&stream, MiB)) + 64, '\0');
    // Compresses one MiB of zeros and returns what was written. The stream keeps its state between
    // calls, so the first call also puts out the zlib header and the second does not. left()
    // copies the bytes, which lets both calls share the buffer. The full flush ends on a byte
    // boundary and clears the history, and that is what makes the second segment repeatable.
    const auto segment = [&] {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.constData()));
        stream.avail_in = MiB;
        stream.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream.avail_out = uInt(buffer.size());
        deflate(&stream, Z_FULL_FLUSH);
        return buffer.left(buffer.size() - qsizetype(stream.avail_out));
    };
    const QByteArray first = segment(); // behind the zlib header
    const QByteArray repeated = segment();
    deflateEnd(&stream);

    // Four big-endian bytes of unpacked size come before the zlib stream, as qCompress() writes
    // them. The size is the caller's claim and may differ from what the stream really holds.
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(declared, bytes.data());
    bytes += first;
    // Starts at 1 because the first segment already stands for one MiB: for mebibytes = 3 the
    // stream is first, repeated, repeated.
    for (int i = 1; i < mebibytes; ++i)
        bytes += repeated;
    bytes += hexBytes("03 00"); // the last block: empty, fixed codes
    // adler32() with a null buffer returns the checksum's starting value, 1. The checksum of one
    // MiB is worked out once and then combined once per MiB, so the total is reached without ever
    // holding the unpacked data.
    const uLong zerosChecksum = adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef*>(zeros.constData()), MiB);
    uLong checksum = adler32(0, nullptr, 0);
    for (int i = 0; i < mebibytes; ++i)
        checksum = adler32_combine(checksum, zerosChecksum, MiB);
    char trailer[4];
    // zlib ends its stream with the Adler-32 in big-endian order. It has to be right here, or
    // unpacking could fail for the trailer and not for the size under test.
    qToBigEndian<quint32>(quint32(checksum), trailer);
    bytes.append(trailer, 4);
    return bytes;
}

// A file holding an already compressed body, with its checksum.
QByteArray fileAroundCompressed(const QByteArray& compressed)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    // Four magic numbers take bytes 0 to 15. Then come the file version at 16, the count of header
    // bytes at 20, the checksum at 24, the body length at 26 and the body from 30 on;
    // headerLayout() checks the same offsets on a real save.
    for (quint32 magic : {8012006u, 3132007u, 8152008u, 4082010u})
        ar.writeInt32(qint32(magic));
    ar.writeInt32(3);
    // The count of 2 covers just the checksum that follows. A larger count announces further
    // header bytes, as in extraHeaderBytesAreSkipped().
    ar.writeInt32(2);
    // The checksum runs over the compressed bytes, including the four-byte size in front, so a
    // wrong size claim still passes it when the checksum is computed afterwards.
    ar.writeInt16(qint16(crc16X25(compressed.constData(), int(compressed.size()))));
    ar.writeByteArray(compressed);
    ar.detach();
    return bytes;
}

// A set saved by a later version: its data carries a version number this one does not know.
class LaterVersionTestGenerator : public TestGenerator
{
public:
    // The record is a function-local static, built on the first call; initTestCase() makes that
    // call before any test loads a file.
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("LaterVersionTestGenerator", "MGenerator",
                                    []() -> CObject* { return new LaterVersionTestGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    // Storing writes just what TestGenerator writes, while loading throws before it reads a byte.
    // The failure therefore comes from this class and not from damaged data.
    void serialize(CArchive& ar) override
    {
        if (ar.isLoading())
            throwFutureVersionError();
        TestGenerator::serialize(ar);
    }
};

QByteArray bodyWithLaterVersionSet()
{
    return bodyWith([](MSerializeHelper& list) {
        // The ordinary set stands first, so loading has already read one good set when the second
        // one throws. The open document must still be unchanged then.
        auto* sets = new CObList;
        sets->addTail(newFilledSet(2));
        sets->addTail(new LaterVersionTestGenerator);
        list.addObject("GenericList", sets, false, 1);
    });
}

// A file that can't be opened gives an empty array. In the rejection table that would bring the
// "not a valid assignment file" message where corruption is expected, so the row fails and does
// not pass unnoticed.
QByteArray documentDataFile(const char* name)
{
    QFile file(QStringLiteral(VELTO_DOCUMENT_TEST_DATA_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Lists the class names in document order, which tells live sets from read-only ones. next()
// returns the set at pos and moves pos on; the loop ends when pos becomes null, so an empty
// document gives an empty list.
QStringList setClasses(const MDocument& document)
{
    QStringList names;
    for (CPosition pos = document.sets().headPosition(); pos;)
        names << QString::fromUtf8(document.sets().next(pos)->runtimeClass()->className().data());
    return names;
}

} // namespace

// Each test builds its own documents. What the tests share is the pair of prompt handlers and the
// global notice preference, which init() sets up and cleanup() puts back around every data row as
// well as every test.
class TstDocumentFile : public QObject
{
    Q_OBJECT

    QStringList m_messages;
    // Counts how often the read-only notice was asked for; the handler set in init() shows
    // nothing.
    int m_notices = 0;
    int m_savedNoticePreference = 0;

private slots:
    void initTestCase()
    {
        // The class records are function-local statics, so these calls are made for their effect
        // of building them; the returned pointers are not needed.
        registerDocumentClasses();
        TestGenerator::classRecord();
        UnreadableTestGenerator::classRecord();
        LaterVersionTestGenerator::classRecord();
        // Read once before init() first overwrites the global value, so cleanup() can restore what
        // was really there.
        m_savedNoticePreference = MPreferences::global().showReadOnlyNotice;
    }

    void init()
    {
        m_messages.clear();
        m_notices = 0;
        // Messages are recorded as "title|text" and answered with Ok, so no dialog waits for a
        // user. Comparing the whole list also shows that a failure reports one message and not
        // two.
        setMessagePrompt([this](QWidget*, QMessageBox::Icon, const QString& title, const QString& text,
                                QMessageBox::StandardButtons) {
            m_messages << title + QLatin1Char('|') + text;
            return QMessageBox::Ok;
        });
        MDocument::setReadOnlyNoticePrompt([this](QWidget*) { ++m_notices; });
        // The notice is switched on for each row, whatever the preference was;
        // otherEditionsStayReadOnly() changes it after this point.
        MPreferences::global().showReadOnlyNotice = 1;
    }

    void cleanup()
    {
        // The handlers capture this, so they are replaced by empty ones before the test object can
        // go away.
        setMessagePrompt({});
        MDocument::setReadOnlyNoticePrompt({});
        MPreferences::global().showReadOnlyNotice = m_savedNoticePreference;
    }

    void headerLayout()
    {
        MDocument document;
        fillDocument(document);
        const QByteArray bytes = storedFile(document);
        QVERIFY(!bytes.isEmpty());
        // The 24 bytes are six little-endian 32-bit numbers: the four magic numbers, file version
        // 3 and header-byte count 2. The first one, 8012006, is 0x007A40E6 and is stored as e6 40
        // 7a 00.
        QCOMPARE(spacedHex(bytes.left(24)),
                 spacedHex(hexBytes("e6 40 7a 00 67 ca 2f 00 c8 63 7c 00 5a 49 3e 00 03 00 00 00 02 00 00 00")));
        // The length counts the bytes after itself: it occupies bytes 26 to 29, so it equals the
        // file size less 30.
        const qint32 length = qFromLittleEndian<qint32>(bytes.constData() + 26);
        QCOMPARE(length, bytes.size() - 30);
        const QByteArray compressed = bytes.mid(30);
        QCOMPARE(qFromLittleEndian<quint16>(bytes.constData() + 24),
                 crc16X25(compressed.constData(), int(compressed.size())));
        // The unpacked body opens with its own version number, 1, separate from the file version 3
        // in the header.
        QCOMPARE(spacedHex(qUncompress(compressed).left(4)), spacedHex(hexBytes("01 00 00 00")));
        // Only ordinary saves carry their time.
        QVERIFY(qUncompress(compressed).contains("SaveTime"));
        QVERIFY(!qUncompress(document.serviceBytes().mid(30)).contains("SaveTime"));
    }

    void serviceBytesSurviveARoundTrip()
    {
        MDocument document;
        fillDocument(document);
        const QByteArray first = document.serviceBytes();
        QVERIFY(!first.isEmpty());
        // Storing twice has to give the same bytes. Other tests rely on this when they compare
        // serviceBytes() before and after a failed load, and the save time would break it.
        QCOMPARE(document.serviceBytes(), first);

        MDocument loaded;
        loaded.reset(testPreferences());
        QVERIFY(loaded.loadFromBytes(first));
        QCOMPARE(m_messages, QStringList());
        QCOMPARE(m_notices, 0);
        // Sets of this edition come back live.
        QCOMPARE(setClasses(loaded), QStringList({"TestGenerator", "TestGenerator"}));
        QCOMPARE(loaded.questionCount(), 5);
        QCOMPARE(loaded.pageSizeCode(), 7);
        QCOMPARE(loaded.orientation(), 1);
        QCOMPARE(loaded.margins(), MIntRect(700, 600, 500, 400));
        QCOMPARE(loaded.numColumns(), 1);
        QCOMPARE(loaded.startNumber(), 5);
        QCOMPARE(loaded.heading().title, CString("Fractions"));
        // Loading sets the same fields that an edit does, yet a document just opened must not
        // count as changed.
        QVERIFY(!loaded.isModified());
        QCOMPARE(loaded.serviceBytes(), first);
    }

    // The log names where a current file was read from: a file, or bytes kept in memory.
    void logNamesWhatWasRead_data()
    {
        QTest::addColumn<bool>("fromFile");
        QTest::addColumn<QString>("line");
        QTest::newRow("file") << true << QStringLiteral("Loading from file - Using v3 logic");
        QTest::newRow("memory") << false << QStringLiteral("Loading from memory - Using v3 logic");
    }
    void logNamesWhatWasRead()
    {
        QFETCH(bool, fromFile);
        QFETCH(QString, line);
        MDocument document;
        fillDocument(document);
        const QByteArray bytes = storedFile(document);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("read.ovx-al"));
        QFile file(path);
        // The file is written and closed before the load, so that its content has left QFile's
        // buffer when loadFromFile() opens it by name.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        ScopedLog log;
        MDocument loaded;
        QVERIFY(fromFile ? loaded.loadFromFile(path) : loaded.loadFromBytes(bytes));
        // The filtered list must equal a single line, so a wrong source name fails and so does a
        // line logged twice.
        QCOMPARE(log.messages().filter(QStringLiteral("Using v3 logic")), QStringList{line});
    }

    void rejectedFileLeavesTheDocument_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");

        MDocument document;
        fillDocument(document);
        const QByteArray good = storedFile(document);
        // One message each, naming what was found; a newer version only where the stored version says so.
        const QString corrupted =
            QStringLiteral("Corrupted File|The assignment you are trying to open has been corrupted.");
        const QString truncated = QStringLiteral("Corrupted File|The assignment you are trying to open is incomplete: "
                                                 "the file ends before the assignment does.");
        const QString notAssignment = QStringLiteral(
            "Corrupted File|The assignment you are trying to open does not appear to be a valid assignment file.");
        const QString newer = QStringLiteral(
            "Unable to Open Assignment|The assignment you are trying to open was saved with a newer version of our "
            "software.  Please update your software and try again.");
        const QString unreadable = QStringLiteral(
            "Unable to Open Assignment|The assignment you are trying to open is intact, but this version of our "
            "software could not read part of it.");

        // Each row damages a copy of one good file, so the damage is the only difference. Byte 9
        // lies in the third magic number, so the first two still match.
        QByteArray badMagic = good;
        badMagic[9] = char(badMagic[9] ^ 0x01);
        QTest::newRow("bad magic number") << badMagic << notAssignment;
        QTest::newRow("not an assignment") << QByteArray("Dear parents, the trip is on Friday.") << notAssignment;
        QTest::newRow("empty") << QByteArray() << notAssignment;
        QByteArray newerVersion = good;
        // Byte 16 is the low byte of the version, which becomes 4. That is a believable next
        // version, so the message asks for an update and names both numbers, 3 and 4.
        newerVersion[16] = 4;
        QTest::newRow("newer file version") << newerVersion << newer + QStringLiteral("  (Error D2-3 <-- 4)");
        QByteArray absurdVersion = good;
        // Byte 19 is the high byte, which makes the version 0x40000003. A number that large is
        // taken as damage, and the user is not told to update.
        absurdVersion[19] = 0x40; // a bit flipped high in the version
        QTest::newRow("file version beyond any release") << absurdVersion << corrupted;
        QTest::newRow("body version beyond any release")
            << fileAround(bodyWith([](MSerializeHelper&) {}, 0x01000001)) << corrupted;
        QTest::newRow("body version 0") << fileAround(bodyWith([](MSerializeHelper&) {}, 0)) << corrupted;
        QByteArray fewHeaderBytes = good;
        // The checksum alone needs two header bytes, so a count of 1 can't be right.
        fewHeaderBytes[20] = 1;
        QTest::newRow("header-byte count 1") << fewHeaderBytes << corrupted;
        QByteArray hugeHeader = good;
        // The bytes f0 ff ff ff are -16 read as signed and 4294967280 as unsigned. Both readings
        // must be refused before the count is used to skip ahead.
        hugeHeader.replace(20, 4, hexBytes("f0 ff ff ff"));
        QTest::newRow("header longer than the file") << hugeHeader << corrupted;
        // The offsets are the first byte of the body, which belongs to its size prefix, one byte
        // inside the stream, and the last byte of the trailer. The file's checksum covers all
        // three.
        for (int offset : {30, 40, int(good.size()) - 1}) {
            QByteArray flipped = good;
            flipped[offset] = char(flipped[offset] ^ 0x20);
            QTest::newRow(qPrintable(QStringLiteral("body byte %1 flipped").arg(offset))) << flipped << corrupted;
        }
        // The length field still names the full body, which is 7 bytes more than are left. That is
        // how a cut file is told from a damaged one.
        QTest::newRow("cut short") << good.left(good.size() - 7) << truncated;
        // Ten bytes hold two whole magic numbers and half of the third. What is there matches, so
        // the file counts as cut short and not as something else.
        QTest::newRow("cut in the magic numbers") << good.left(10) << truncated;
        QTest::newRow("cut in the header") << good.left(22) << truncated;
        // Ends right behind the checksum, where the body length should begin.
        QTest::newRow("cut before the body") << good.left(26) << truncated;

        // Intact checksums over bodies that must not be trusted.
        QByteArray bigClaim = qCompress(document.storeBody());
        // The claim is 4026531840 bytes, while the stream itself is a normal body. The checksum
        // below is computed after this change, so it matches and the size has to be judged by
        // itself.
        qToBigEndian<quint32>(0xF0000000u, bigClaim.data());
        QByteArray claimFile;
        {
            CArchive ar(&claimFile, CArchive::Store);
            // Copies the magic numbers, the version and the header-byte count; the checksum and
            // the length must be written anew for the changed body.
            ar.writeBytes(good.constData(), 24);
            ar.writeInt16(qint16(crc16X25(bigClaim.constData(), int(bigClaim.size()))));
            ar.writeByteArray(bigClaim);
            ar.detach();
        }
        QTest::newRow("declared size beyond the cap") << claimFile << corrupted;
        // The header gives this version: a body, or a part of it, of a later version is sound, but
        // can't be read by this one; a newer program is not blamed for it.
        QTest::newRow("body of an unknown version")
            << fileAround(bodyWith([](MSerializeHelper&) {}, 2)) << unreadable;
        // The header, the checksum and the first set are all good here; the second set throws the
        // future-version error, which must be reported as unreadable and not as corrupted.
        QTest::newRow("a set of a later version") << fileAround(bodyWithLaterVersionSet()) << unreadable;
        // An intact body whose heading says it is of a later version, in a file of this version.
        QTest::newRow("heading of an unknown version")
            << fileAround(hexBytes("01000000 02000000 00000000")) << unreadable;
        // Bodies under a correct checksum that fail to read for any other cause are damaged.
        QTest::newRow("list of questions")
            << fileAround(bodyWith([](MSerializeHelper& list) {
                   auto* questions = new CObList;
                   questions->addTail(new MExpQuestion);
                   list.addObject("GenericList", questions, false, 1);
               }))
            << corrupted;
        QTest::newRow("not a list")
            << fileAround(bodyWith([](MSerializeHelper& list) { list.addObject("GenericList", new MExpQuestion, false, 1); }))
            << corrupted;
        QTest::newRow("one set twice")
            << fileAround(bodyWith([](MSerializeHelper& list) {
                   // The same pointer is added at two positions. Accepting such a list would put
                   // one set into the document twice, so that removing or deleting it in one place
                   // would leave the other dangling.
                   auto* twice = new CObList;
                   auto* set = newFilledSet(1);
                   twice->addTail(set);
                   twice->addTail(set);
                   list.addObject("GenericList", twice, false, 1);
               }))
            << corrupted;
        QTest::newRow("a set that cannot be read") << fileAround(bodyWithUnreadableSet()) << corrupted;
        // A saved worksheet with one bit flipped under a correct checksum: a figure's coordinate far
        // past any page.
        QTest::newRow("figure coordinate out of range") << documentDataFile("damaged-shape-extent.ovx-al")
                                                        << corrupted;
        // A valid header over a body that is no archive of ours.
        QTest::newRow("unreadable body") << fileAround(QByteArray(64, '\xEE')) << corrupted;
    }

    void rejectedFileLeavesTheDocument()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        MDocument document;
        fillDocument(document);
        // These bytes carry no save time, so comparing them again after the failed load covers the
        // stored content of the document and not just its number of sets.
        const QByteArray before = document.serviceBytes();

        QVERIFY(!document.loadFromBytes(bytes));
        QCOMPARE(m_messages, QStringList{message});
        QCOMPARE(document.serviceBytes(), before);
        QCOMPARE(document.sets().count(), 2);
    }

    // The teacher's case: a file that is whole but holds a set of a later version. The cause goes
    // to the log; the caller gets the one message, not called corruption.
    void unreadableIntactFileNamesItsCause()
    {
        ScopedLog log;
        MDocument document;
        fillDocument(document);
        const QByteArray before = document.serviceBytes();
        MDocument::LoadFailure failure;
        // With a LoadFailure passed in, the title and text go to the caller and no prompt is
        // shown, which is why m_messages must stay empty below. Without it, as in the rejection
        // table, the same text goes through the prompt.
        QVERIFY(!document.loadFromBytes(fileAround(bodyWithLaterVersionSet()), &failure));
        QCOMPARE(failure.title, QStringLiteral("Unable to Open Assignment"));
        QCOMPARE(failure.text, QStringLiteral("The assignment you are trying to open is intact, but this version of "
                                              "our software could not read part of it."));
        QCOMPARE(m_messages, QStringList());
        QCOMPARE(log.messages("(!) "),
                 QStringList{QStringLiteral("Loading EXCEPTION: Loading an assignment saved with a more recent version")});
        QCOMPARE(document.serviceBytes(), before);
    }

    void compressionBombIsRefused_data()
    {
        QTest::addColumn<quint32>("declared");
        // The first two claims are far below the real 1610612736 bytes, so unpacking has to stop
        // on its own count. The last claim is true, so comparing the claim with the stream would
        // find nothing wrong with it.
        QTest::newRow("declares 1 MiB") << quint32(1u << 20);
        QTest::newRow("declares 4 KB") << quint32(4096);
        QTest::newRow("declares its real size") << quint32(1536) * 1024 * 1024;
    }
    void compressionBombIsRefused()
    {
        // The body of 1.5 GiB of zeros is refused as soon as unpacking passes the declared size.
        QFETCH(quint32, declared);
        const QByteArray bomb = zeroBomb(1536, declared);
        // Keeps the fixture itself small: 1536 segments within 4 MiB leaves about 2730 bytes for
        // each. A segment that no longer compressed well would show up here.
        QVERIFY(bomb.size() < 4 * 1024 * 1024);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bomb.ovx-test"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(fileAroundCompressed(bomb));
        file.close();

        MDocument document;
        fillDocument(document);
        const QByteArray before = document.serviceBytes();
        QVERIFY(!document.loadFromFile(path));
        QCOMPARE(m_messages,
                 QStringList{QStringLiteral("Corrupted File|The assignment you are trying to open has been corrupted.")});
        // The same stream is given without a file header, so this way in must refuse it without
        // help from the header checks. The document is compared after both attempts.
        QVERIFY(!document.replaceFromCompressedBody(bomb));
        QCOMPARE(document.serviceBytes(), before);
    }

    void boundedUnpackingIsExact_data()
    {
        QTest::addColumn<QByteArray>("compressed");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<bool>("unpacks");
        constexpr quint32 threeMiB = 3 << 20;
        QTest::newRow("declared size, within the limit") << zeroBomb(3, threeMiB) << qint64(threeMiB) << true;
        // The limit is 3145727, one byte below the size. The stream is sound and its claim is
        // true, so only the limit can refuse it.
        QTest::newRow("declared size above the limit") << zeroBomb(3, threeMiB) << qint64(threeMiB - 1) << false;
        // Here the stream holds one byte more than declared, and in the next row one byte less.
        // Both fail, so the size must match exactly and is not just an upper bound.
        QTest::newRow("declares one byte less") << zeroBomb(3, threeMiB - 1) << qint64(threeMiB) << false;
        QTest::newRow("declares one byte more") << zeroBomb(3, threeMiB + 1) << qint64(threeMiB + 1) << false;
        QByteArray damaged = zeroBomb(3, threeMiB);
        damaged[damaged.size() - 1] = char(damaged[damaged.size() - 1] ^ 1);
        QTest::newRow("wrong trailer") << damaged << qint64(threeMiB) << false;
        // The last 6 bytes are the two of the closing block and the four of the checksum. All
        // three MiB of data are still there, but the stream never says that it ends.
        QTest::newRow("cut short") << zeroBomb(3, threeMiB).chopped(6) << qint64(threeMiB) << false;
        // An empty result is how zlibUncompressBounded() reports failure, so a body that declares
        // zero bytes can't be told from one and counts as refused.
        QTest::newRow("declares nothing") << qCompress(QByteArray()) << qint64(16) << false;
    }
    void boundedUnpackingIsExact()
    {
        QFETCH(QByteArray, compressed);
        QFETCH(qint64, limit);
        QFETCH(bool, unpacks);
        const QByteArray out = zlibUncompressBounded(compressed, qsizetype(limit));
        QCOMPARE(!out.isEmpty(), unpacks);
        if (unpacks) {
            // The first comparison fits zeros of any length; the one with qUncompress() also fixes
            // the length.
            QCOMPARE(out, QByteArray(out.size(), '\0'));
            QCOMPARE(out, qUncompress(compressed));
        }
    }

    void extraHeaderBytesAreSkipped()
    {
        MDocument source;
        fillDocument(source);
        MDocument document;
        document.reset(testPreferences());
        // The count of 5 is the two checksum bytes and the three letters. A reader that assumed 2
        // would take the letters for the start of the body length.
        QVERIFY(document.loadFromBytes(fileAround(source.storeBody(), 5, "xyz")));
        QCOMPARE(m_messages, QStringList());
        QCOMPARE(document.questionCount(), 5);
        QCOMPARE(document.heading().title, CString("Fractions"));
    }

    void pageSizeFromOlderWriters_data()
    {
        QTest::addColumn<QString>("productVersion");
        QTest::addColumn<int>("storedCode");
        QTest::addColumn<int>("pageSizeCode");

        // Writers before 3.00 used another numbering under "PageSize": 3 becomes 1 (Legal), 0
        // becomes 7 (A4) and 5 falls back to 0 (Letter). From 3.00 on the number is the code
        // itself, so 3 stays 3. The row with 2.99.99 sits just below that border.
        QTest::newRow("old writer, Legal") << "2.50" << 3 << 1;
        QTest::newRow("old writer, A4") << "2.99.99" << 0 << 7;
        QTest::newRow("old writer, other") << "1.0" << 5 << 0;
        QTest::newRow("3.00 stores the code itself") << "3.00" << 3 << 3;
        // With no version to go by, the number is treated as an old writer's, so 3 becomes 1 as it
        // does for 2.50.
        QTest::newRow("unreadable version maps") << "" << 3 << 1;
    }

    void pageSizeFromOlderWriters()
    {
        QFETCH(QString, productVersion);
        QFETCH(int, storedCode);
        QFETCH(int, pageSizeCode);
        const QByteArray body = bodyWith([&](MSerializeHelper& list) {
            list.addObject("GenericList", new CObList, false, 1);
            list.addString("ProductVersion", CString(productVersion));
            list.addInt("PageSize", storedCode);
        });
        MDocument document;
        document.reset(testPreferences());
        QVERIFY(document.loadFromBytes(fileAround(body)));
        QCOMPARE(document.pageSizeCode(), pageSizeCode);
        // "Crafted" is not set in this test, so finding it shows that the heading was read from
        // the crafted body and not left from the preferences.
        QCOMPARE(document.heading().title, CString("Crafted"));
    }

    // Margins that leave less than 3 in across or 2 in down on Letter are ignored as margins that
    // leave no room are: the document keeps its own.
    void marginsLeavingTooLittleRoomAreIgnored_data()
    {
        QTest::addColumn<QList<int>>("margins");
        QTest::addColumn<bool>("kept");
        // The numbers are left, top, right and bottom in twips, 1440 to the inch, on Letter's
        // 12240 by 15840. Here 15840 - 14400 - 1439 leaves a single twip of height: more than
        // nothing, but no usable page.
        QTest::newRow("10 in top, 0.9993 in bottom") << QList<int>{972, 14400, 720, 1439} << false;
        QTest::newRow("10 in top, 0.9 in bottom") << QList<int>{972, 14400, 720, 1296} << false;
        QTest::newRow("8 in left, 0.4993 in right") << QList<int>{11520, 576, 719, 432} << false;
        // 12240 - 3960 - 3960 leaves 4320 twips, exactly 3 in, so the limit itself is still
        // accepted; one twip more on the left in the next row is not.
        QTest::newRow("3 in across") << QList<int>{3960, 576, 3960, 432} << true;
        QTest::newRow("a twip under 3 in across") << QList<int>{3961, 576, 3960, 432} << false;
        // 15840 - 12528 - 432 leaves 2880 twips, exactly 2 in, and the next row is one twip short
        // of it.
        QTest::newRow("2 in down") << QList<int>{972, 12528, 720, 432} << true;
        QTest::newRow("a twip under 2 in down") << QList<int>{972, 12529, 720, 432} << false;
    }
    void marginsLeavingTooLittleRoomAreIgnored()
    {
        QFETCH(QList<int>, margins);
        QFETCH(bool, kept);
        const MIntRect stored(margins[0], margins[1], margins[2], margins[3]);
        const QByteArray body = bodyWith([&stored](MSerializeHelper& list) {
            list.addObject("GenericList", new CObList, false, 1);
            // Under "PageSize2" the value 1001 gives page code 0, Letter, the size that the rows
            // are worked out for.
            list.addInt("PageSize2", 1001);
            list.addRect("DesiredMargins", stored);
        });
        MDocument document;
        document.reset(testPreferences());
        // Taken before the load, because refused margins must leave these in place and not some
        // other default.
        const MIntRect own = document.margins();
        QVERIFY(document.loadFromBytes(fileAround(body)));
        QCOMPARE(document.pageSizeCode(), 0);
        QCOMPARE(document.margins(), kept ? stored : own);
    }

    void valuesOutOfRangeAreIgnored()
    {
        const QByteArray body = bodyWith([](MSerializeHelper& list) {
            list.addObject("GenericList", new CObList, false, 1);
            // 1003 is a valid value and gives code 7, A4. It shows that the rest of the body is
            // still used when the values below are ignored.
            list.addInt("PageSize2", 1003);
            list.addInt("StartNum", -2147483647);
            list.addInt("Orientation", 7);
            // 9000 and 9000 twips add up to 18000, wider than A4 in either orientation, so no text
            // width would be left.
            list.addRect("DesiredMargins", MIntRect(9000, 100, 9000, 100));
            list.addInt("NumColumns", 3);
        });
        MDocument document;
        document.reset(testPreferences());
        MDocument fresh;
        fresh.reset(MPreferences::global());
        QVERIFY(document.loadFromBytes(fileAround(body)));
        QCOMPARE(document.pageSizeCode(), 7);
        QCOMPARE(document.startNumber(), fresh.startNumber());
        QCOMPARE(document.orientation(), fresh.orientation());
        QCOMPARE(document.margins(), fresh.margins());
        QCOMPARE(document.numColumns(), fresh.numColumns());
    }

    void otherPageSizesReopenAsLetter()
    {
        MDocument document;
        fillDocument(document);
        // The document accepts the code and stores it, but on reopening it turns into 0. The
        // change shows up on loading, not when the size is set.
        document.setPageSizeCode(5);    // not Letter, Legal or A4
        MDocument loaded;
        loaded.reset(testPreferences());
        QVERIFY(loaded.loadFromBytes(storedFile(document)));
        QCOMPARE(loaded.pageSizeCode(), 0);
    }

    void otherEditionsStayReadOnly_data()
    {
        QTest::addColumn<int>("showNotice");
        QTest::addColumn<int>("notices");
        QTest::newRow("notice on") << 1 << 1;
        QTest::newRow("notice off") << 0 << 0;
    }

    void otherEditionsStayReadOnly()
    {
        QFETCH(int, showNotice);
        QFETCH(int, notices);
        MDocument document;
        document.reset(testPreferences());
        for (int i = 0; i < 3; ++i) {
            // The live set belongs to the unique_ptr and is deleted at the end of each pass, so
            // the document is given just the copy, which must not depend on the original.
            std::unique_ptr<TestGenerator> live(newFilledSet(2, 10 * i));
            MReadOnlyGenerator* copy = live->makeReadOnlyCopy();
            copy->setImportedFrom("Velto Geometry");
            document.sets().addTail(copy);
        }
        // A live set goes last, so one file holds both kinds and the load has to tell them apart
        // set by set.
        document.sets().addTail(newFilledSet(1));
        const QByteArray bytes = storedFile(document);

        // Set after storing, so that only the load below sees the row's choice.
        MPreferences::global().showReadOnlyNotice = showNotice;
        MDocument loaded;
        loaded.reset(testPreferences());
        QVERIFY(loaded.loadFromBytes(bytes));
        // Three read-only sets bring one notice, not three: it is shown per load, and not at all
        // when the preference is off.
        QCOMPARE(m_notices, notices);
        QCOMPARE(setClasses(loaded),
                 QStringList({"MReadOnlyGenerator", "MReadOnlyGenerator", "MReadOnlyGenerator", "TestGenerator"}));
        // Three copies of 2 questions and the live set's single one make 7, so read-only sets
        // count their questions too.
        QCOMPARE(loaded.questionCount(), 7);

        // An undo restore shows nothing.
        m_notices = 0;
        // The false argument asks for a load without the notice. This matters in the row with the
        // notice on, where the same body has just raised one.
        QVERIFY(loaded.loadCompressedBody(loaded.storeCompressedBody(), false));
        QCOMPARE(m_notices, 0);
    }

    // A question holding a graph, an answer graph and a number line saves and reopens whole.
    void graphQuestionSavesAndReopens()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("graphs.ovx-test"));
        MDocument document;
        fillDocument(document);
        auto* set = newFilledSet(1, 70);
        // Multiple choice is switched off before the graph question is offered, since
        // addQuestionIfAcceptable() can refuse a question and the test needs this one in the set.
        set->options.multipleChoice = 0;
        QVERIFY(set->addQuestionIfAcceptable(newGraphQuestion(80)));
        // The new set must show answers as the document does, like the sets from fillDocument(),
        // before the saved and reopened bytes are compared.
        set->setAnswersRevealed(document.answersRevealed());
        document.sets().addTail(set);
        QVERIFY(document.saveToFile(path));

        MDocument loaded;
        loaded.reset(testPreferences());
        QVERIFY(loaded.loadFromFile(path));
        // Equal bytes alone would not notice something lost while storing, since both sides would
        // lack it. The checks below therefore compare the reopened graph and number line with
        // freshly built ones.
        QCOMPARE(loaded.serviceBytes(), document.serviceBytes());
        auto* reopened = dynamic_cast<MGenerator*>(loaded.sets().at(loaded.sets().tailPosition()));
        QVERIFY(reopened);
        QCOMPARE(reopened->questionCount(), 2);
        // Index 1 is the second question, counted from 0; the first is the ordinary one from
        // newFilledSet().
        MExpQuestion* question = reopened->questionAt(1);
        QVERIFY(question->questionGraph() && question->numberLine() && question->answerGraph());
        QVERIFY(question->questionGraph()->hasSameFeatures(graphQuestionGraph()));
        QVERIFY(question->numberLine()->hasSameIntervals(graphQuestionNumberLine()));
        QVERIFY(question->correctChoiceHasNumberLine());
    }

    void savingThroughASaveFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("quiz.ovx-test"));
        MDocument document;
        fillDocument(document);
        QVERIFY(document.saveToFile(path));

        MDocument loaded;
        loaded.reset(testPreferences());
        QVERIFY(loaded.loadFromFile(path));
        QCOMPARE(loaded.serviceBytes(), document.serviceBytes());

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Keeps the file's exact bytes, to be compared after the failed save below.
        const QByteArray saved = file.readAll();
        file.close();

        // A set that cannot be stored fails the save and leaves the previous file.
        auto* failing = newFilledSet(1);
        // The failing set comes last, so the sets before it have been stored by the time it
        // throws. Neither a partial result from serviceBytes() nor a half-written file may come of
        // it.
        failing->throwOnStore = true;
        document.sets().addTail(failing);
        QByteArray partial;
        QVERIFY(!document.storeToBytes(partial));
        QVERIFY(document.serviceBytes().isEmpty());
        QVERIFY(!document.saveToFile(path));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), saved);
        file.close();

        // Nowhere to write.
        delete document.sets().takeTail();
        QVERIFY(!document.saveToFile(dir.filePath(QStringLiteral("missing/quiz.ovx-test"))));
        // A directory is given where a file name belongs, so the path exists but can't be written
        // as a file.
        QVERIFY(!document.saveToFile(dir.path()));
        QVERIFY(!loaded.loadFromFile(dir.filePath(QStringLiteral("absent.ovx-test"))));
        // The document loaded earlier keeps its two sets when a later load finds no file.
        QCOMPARE(loaded.sets().count(), 2);
    }
};

// Q_OBJECT stands in a .cpp file here, so the moc output has to be included in this same file,
// after the class it refers to.
VELTO_TEST_CLASS(TstDocumentFile)
#include "tst_documentfile.moc"
