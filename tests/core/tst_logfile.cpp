/*
 * Writes records through a log or the Qt message handler and compares the raw bytes of the
 * resulting file. Most tests take a fresh ScopedLog, which holds the log and the path of its file,
 * while a few build an MLogFile in a temporary folder. The message handler tests do not pass the
 * log along, so they rely on a living ScopedLog being the one the handler writes to. Filler lines
 * are put into the file without going through the log, which lets the cap tests start from a full
 * file.
 */
#include "mlogfile.h"
#include "processio.h"
#include "scopedlog.h"
#include "testregistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

namespace {

// A file that is missing or cannot be opened gives an empty array, so a test can expect "nothing
// written" with the same comparison as any content.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QList<QByteArray> lines(const QString& path)
{
    // Splitting "a\nb\n" gives three pieces, the last one empty. Dropping that one leaves the two
    // real lines, and an empty file ends up with none.
    QList<QByteArray> out = readAll(path).split('\n');
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

// Counts line feeds, so a last line without one would not be included.
qsizetype lineCount(const QString& path)
{
    return readAll(path).count('\n');
}

} // namespace

class TstLogFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void recordFormat_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("information") << 1 << QByteArray("hello") << QByteArray("(I) hello");
        QTest::newRow("warning") << 2 << QByteArray("careful") << QByteArray("(W) careful");
        QTest::newRow("error") << 3 << QByteArray("broken") << QByteArray("(!) broken");
        // A level without a marker gets four blanks, the width of "(I) ", so the texts stay in one
        // column.
        QTest::newRow("unknown level") << 7 << QByteArray("odd") << QByteArray("    odd");
        QTest::newRow("line feeds trimmed, inner kept") << 1 << QByteArray("\n\nfirst\nsecond\n")
                                                        << QByteArray("(I) first\nsecond");
        // add() must not treat its text as a format: %s and %n would then look for arguments
        // nobody passed.
        QTest::newRow("percent signs are text") << 1 << QByteArray("100% %s %n") << QByteArray("(I) 100% %s %n");
    }

    void recordFormat()
    {
        QFETCH(int, level);
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, line);
        ScopedLog scoped;
        QCOMPARE(scoped.log.add(level, CString(text.constData())), 1);
        QCOMPARE(readAll(scoped.path), line + '\n');
    }

    void timeStampAndPrefix()
    {
        // The argument 1 gives records a time stamp; a ScopedLog without it writes none, which
        // lets other tests compare exact bytes.
        ScopedLog scoped(1);
        scoped.log.appendToPrefix(CString("   "));
        scoped.log.addFormatted(1, "value %d of %s", 3, "five");
        const QByteArray content = readAll(scoped.path);
        // The time is not known beforehand, so only its shape is matched. Of the four blanks after
        // the marker, one belongs to the marker and three are the prefix.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d \\d\\d:\\d\\d:\\d\\d  \\(I\\)    value 3 of five\\n$"))
                     .match(QString::fromUtf8(content))
                     .hasMatch(),
            content.constData());
    }

    void skippedRecords()
    {
        ScopedLog scoped;
        // A level 0 record is dropped but still returns 1: the result tells of a failure to write,
        // not of whether a line was written. The file must not even be created.
        QCOMPARE(scoped.log.add(0, CString("debug")), 1);
        QCOMPARE(scoped.log.addFormatted(0, "%s", "debug"), 1);
        QVERIFY(!QFile::exists(scoped.path));

        // A log without a path drops its records in the same way, even errors.
        MLogFile noPath(CString(), 1, 1);
        QCOMPARE(noPath.add(3, CString("nowhere")), 1);
    }

    void missingFolderIsCreated()
    {
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/a/b/c/debug.log");
        // None of a, b and c exists yet, so the whole chain of folders has to be made, not just
        // the last one.
        MLogFile log(CString(path), 1, 0);
        QCOMPARE(log.add(1, CString("first")), 1);
        QCOMPARE(readAll(path), QByteArray("(I) first\n"));
    }

    void unwritableFileIsReported()
    {
        QTemporaryDir dir;
        // A folder where the file should be: opening it fails.
        const QString path = dir.path() + QStringLiteral("/debug.log");
        QDir().mkpath(path);
        MLogFile log(CString(path), 1, 0);
        // Unlike a dropped record, one that should have been written and was not returns 0.
        QCOMPARE(log.add(1, CString("lost")), 0);
    }

    void lineCap_data()
    {
        // The lines the file keeps after a cut: a tenth of the cap beyond it, so cuts are rare.
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<int>("kept");
        // The tenth is an integer division: 10000 / 10 is 1000, which leaves 9000, while 5 / 10 is
        // 0, so a cap of five keeps five lines.
        QTest::newRow("the application's cap") << 10000 << 9000;
        QTest::newRow("a cap of five") << 5 << 5;
    }

    void lineCap()
    {
        QFETCH(int, maxLines);
        QFETCH(int, kept);
        ScopedLog scoped;
        scoped.log.setMaxLines(maxLines);
        scoped.fillWith(maxLines);
        // Checks the file after a cut, where newest is the number of the last "new" record. The
        // size is the kept lines plus the two marker lines, so with a cap of 5 the file holds 7
        // lines, more than the cap itself.
        const auto expectCut = [&](int newest) {
            const QList<QByteArray> content = lines(scoped.path);
            QCOMPARE(content.size(), kept + 2);
            QCOMPARE(content[0], QByteArray("...Beginning has been removed..."));
            QCOMPARE(content[1], QByteArray(32, '-'));
            // The oldest lines and the old marker went; the newest ones stayed in order.
            for (int back = 1; back <= std::min(newest, kept); ++back)
                QCOMPARE(content[content.size() - back], "(I) new " + QByteArray::number(newest + 1 - back));
            // If old lines remain, the first one follows from the total: with cap 10000 and one
            // new record there are 10001 lines, 9000 stay, and the first is old 1002. With 1000
            // new records it is old 2001.
            if (kept > newest)
                QCOMPARE(content[2], "old " + QByteArray::number(maxLines + newest - kept + 1));
        };

        // The file is exactly full, so this one record goes past the cap and starts the first cut.
        scoped.log.add(1, CString("new 1"));
        expectCut(1);
        // The file grows to its cap and no further: the record past it cuts again.
        int newest = 1;
        // With cap 10000 the file has 9002 lines after the cut, so 998 more records fill it and
        // newest reaches 999. With cap 5 it already has 7 lines, so the loop does not run and the
        // next record cuts at once.
        while (lineCount(scoped.path) < maxLines) {
            scoped.log.add(1, CString(("new " + QByteArray::number(++newest)).constData()));
            QVERIFY(lineCount(scoped.path) <= maxLines);
        }
        scoped.log.add(1, CString(("new " + QByteArray::number(++newest)).constData()));
        expectCut(newest);
    }

    void fullLogCostsTheRecordNotTheFile()
    {
        // A record appends its line: the log keeps its line count rather than reading the file back,
        // and it rewrites the file once in many records. Counted in bytes the process reads and writes.
        if (!ProcessIo::now().known())
            QSKIP("this system does not count a process's input and output");
        ScopedLog scoped(1);
        scoped.fillWith(10000, "06/01/26 10:00:00  (I) Loading from file - Info about a file of the usual length ");
        const qint64 fullSize = QFileInfo(scoped.path).size();
        // The first record cuts the full file to 9002 lines, the next 998 fill it again, and
        // record 1000 cuts a second time. The last 200 leave 9202 lines, so 1200 records meet
        // exactly two cuts.
        constexpr int records = 1200;
        // The counters cover the whole process, so only differences count. This snapshot comes
        // after the filling, which would otherwise be charged to the records.
        const ProcessIo before = ProcessIo::now();
        for (int i = 0; i < records; ++i)
            scoped.log.addFormatted(1, "Loading from file - record %d of a test of the log's cost", i);
        const ProcessIo after = ProcessIo::now();
        const qint64 read = after.read - before.read;
        const qint64 written = after.written - before.written;
        // Two cuts at most, each a pass over the whole file.
        QVERIFY2(read < 3 * fullSize, qPrintable(QStringLiteral("%1 bytes read").arg(read)));
        // Two passes cost about two file sizes, and the third is room for the records and marker
        // lines. Reading or rewriting the file for each record would cost some 1200 file sizes.
        QVERIFY2(written < 3 * fullSize, qPrintable(QStringLiteral("%1 bytes written").arg(written)));
        QVERIFY(lineCount(scoped.path) <= 10000);
    }

    void anotherWriterIsCounted()
    {
        // Lines another copy of the program appended are counted before the next record.
        ScopedLog scoped;
        scoped.log.setMaxLines(10);
        scoped.log.add(1, CString("first"));
        // These nine lines do not pass through the log. With "first" the file now holds ten lines,
        // its cap, though the log itself wrote one.
        scoped.fillWith(9);
        scoped.log.add(1, CString("second"));
        const QList<QByteArray> content = lines(scoped.path);
        // The eleventh line causes a cut to 10 - 1 = 9 lines, so "first" and "old 1" go. A log
        // that trusted its own count would see two lines and not cut.
        QCOMPARE(content.size(), 2 + 9);
        QCOMPARE(content[2], QByteArray("old 2"));
        QCOMPARE(content.last(), QByteArray("(I) second"));
    }

    void removeFromPrefix()
    {
        ScopedLog scoped;
        MLogFile& log = scoped.log;
        log.appendToPrefix(CString("      "));
        // Takes the given text off the end once: six blanks become three. Removing an empty text
        // also succeeds and changes nothing.
        QCOMPARE(log.removeFromPrefix(CString("   ")), 1);
        QVERIFY(log.prefix() == CString("   "));
        QCOMPARE(log.removeFromPrefix(CString("")), 1);
        QCOMPARE(log.removeFromPrefix(CString("   ")), 1);
        QVERIFY(log.prefix().isEmpty());
        // Successful removals must leave no trace in the log, so no file exists up to here.
        QVERIFY(!QFile::exists(scoped.path));

        // The prefix is empty by now, so nothing matches: the call returns 0, leaves the prefix
        // alone and writes a warning.
        QCOMPARE(log.removeFromPrefix(CString("   ")), 0);
        QVERIFY(log.prefix().isEmpty());
        QCOMPARE(readAll(scoped.path),
            QByteArray("(W) MLogFile::removeFromPrefix: Unable to find '   ' at end of ''\n"));
    }

    void toolkitMessages_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("bare warning") << int(QtWarningMsg) << QByteArray() << 0 << QStringLiteral("careful")
                                      << QByteArray("(W) careful\n");
        QTest::newRow("warning with line") << int(QtWarningMsg) << QByteArray() << 12 << QStringLiteral("careful")
                                           << QByteArray("(W) careful    (line 12)\n");
        QTest::newRow("file and line") << int(QtInfoMsg) << QByteArray("/src/views/page.cpp") << 7
                                       << QStringLiteral("note") << QByteArray("(I) note    (page.cpp:7)\n");
        // Only a forward slash separates folders here, so a path with a backslash is written
        // whole.
        QTest::newRow("file only") << int(QtInfoMsg) << QByteArray("src\\page.cpp") << 0 << QStringLiteral("note")
                                   << QByteArray("(I) note    (src\\page.cpp)\n");
        QTest::newRow("toolkit debug by message") << int(QtDebugMsg) << QByteArray() << 0
                                                  << QStringLiteral("qt.text: font") << QByteArray("(I) qt.text: font\n");
        // The message has no "qt." at its start, so it is the file that marks it as the toolkit's;
        // debug output with neither sign is dropped, as the "own debug" row shows.
        QTest::newRow("toolkit debug by file") << int(QtDebugMsg) << QByteArray("/qt/qwidget.cpp") << 3
                                               << QStringLiteral("x") << QByteArray("(I) x    (qwidget.cpp:3)\n");
        QTest::newRow("own debug not written") << int(QtDebugMsg) << QByteArray() << 0 << QStringLiteral("mine")
                                               << QByteArray();
        QTest::newRow("critical is an error, not the end") << int(QtCriticalMsg) << QByteArray() << 0
                                                           << QStringLiteral("bad") << QByteArray("(!) bad\n");
    }

    void toolkitMessages()
    {
        QFETCH(int, type);
        QFETCH(QByteArray, file);
        QFETCH(int, line);
        QFETCH(QString, message);
        QFETCH(QByteArray, written);
        ScopedLog scoped;
        // The context keeps the pointer and not a copy, so file has to outlive the call. An empty
        // name is passed as null, which is how Qt reports a message without a source file.
        const QMessageLogContext context(file.isEmpty() ? nullptr : file.constData(), line, nullptr, nullptr);
        logQtMessage(QtMsgType(type), context, message);
        QCOMPARE(readAll(scoped.path), written);
    }

    void installedHandlerCatchesQtMessages()
    {
        ScopedLog scoped;
        const QtMessageHandler previous = installLogMessageHandler();
        qWarning("through the handler");
        qCritical("still running");
        // The old handler goes back before the checks: a failing check returns at once and would
        // leave the log's handler installed for later tests.
        qInstallMessageHandler(previous);
        const QList<QByteArray> content = lines(scoped.path);
        QCOMPARE(content.size(), 2);
        // Only the start is compared, because Qt may supply the source file and line, depending on
        // the build, and the log appends them.
        QVERIFY(content[0].startsWith("(W) through the handler"));
        QVERIFY(content[1].startsWith("(!) still running"));
    }

    void severalThreadsAtOnce()
    {
        ScopedLog scoped;
        constexpr int threads = 8;
        constexpr int records = 150;
        QList<QThread*> workers;
        for (int t = 0; t < threads; ++t) {
            // t is captured by value because it changes with the loop. scoped can be a reference
            // since all threads are waited for before it goes out of scope.
            workers.append(QThread::create([&scoped, t] {
                for (int i = 0; i < records; ++i) {
                    scoped.log.appendToPrefix(CString(" "));
                    scoped.log.addFormatted(1, "thread %d record %d", t, i);
                    // The threads share one log, so a record may carry blanks that other threads
                    // added. The prefix holds nothing but blanks and each thread takes off as many
                    // as it put on, so a removal finds one in any order.
                    scoped.log.removeFromPrefix(CString(" "));
                }
            }));
        }
        for (QThread* w : workers)
            w->start();
        for (QThread* w : workers) {
            // A QThread must have finished before it is deleted.
            w->wait();
            delete w;
        }
        const QList<QByteArray> content = lines(scoped.path);
        // A lost or torn record, or a warning from a failed removal, would change this count of
        // 1200 or break the pattern below.
        QCOMPARE(content.size(), threads * records);
        const QRegularExpression pattern(QStringLiteral("^\\(I\\) +thread \\d record \\d+$"));
        for (const QByteArray& line : content)
            QVERIFY2(pattern.match(QString::fromUtf8(line)).hasMatch(), line.constData());
    }
};

VELTO_TEST_CLASS(TstLogFile)
#include "tst_logfile.moc"
