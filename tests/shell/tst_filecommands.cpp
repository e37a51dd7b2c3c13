// The main window's file commands beyond the basics: PDF output with answer keys, several versions
// with their version files, merging, the recent-file list across runs, the file-name rule and a
// failed save.

#include "activationfixture.h"
#include "carchive.h"
#include "checksums.h"
#include "commandfixture.h"
#include "mprintoptionsdlg.h"
#include "mreadonlygenerator.h"
#include "mserializehelper.h"
#include "pagecheck.h"
#include "prompts.h"
#include "scopedlog.h"
#include "testregistry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// Both file layouts built below begin with these four numbers. They take 16 bytes, which puts the
// version number at byte 16, where a test further down changes it.
void writeMagicNumbers(CArchive& ar)
{
    for (quint32 magic : {8012006u, 3132007u, 8152008u, 4082010u})
        ar.writeInt32(qint32(magic));
}

// A current file around a compressed body, with its checksum.
QByteArray currentFileAround(const QByteArray& compressed, qint32 version = 3)
{
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    writeMagicNumbers(ar);
    ar.writeInt32(version);
    ar.writeInt32(2);
    ar.writeInt16(qint16(crc16X25(compressed.constData(), int(compressed.size()))));
    ar.writeByteArray(compressed);
    // The archive writes into the local array, so it is detached before the array is returned.
    ar.detach();
    return bytes;
}

// An assignment in the older keyed layout holding one set of three questions.
QByteArray oldKeyedFile()
{
    std::unique_ptr<TestGenerator> live(newFilledSet(3, 5));
    CObList sets;
    sets.addTail(live->makeReadOnlyCopy());
    QByteArray bytes;
    CArchive ar(&bytes, CArchive::Store);
    writeMagicNumbers(ar);
    ar.writeInt32(1);
    MSerializeHelper list;
    list.addObject("GenericList", &sets, false, 0);
    list.addString("Title", "Old quiz");
    list.store(ar);
    // Clears the helper's own entries. The stored set is not freed by this and is deleted
    // separately below, after the archive is done with it.
    destroyOwningObList(&list);
    ar.detach();
    delete sets.takeHead();
    return bytes;
}

// While it lives, files may grow to only `bytes` bytes: a write beyond fails as on a full disk.
class FileSizeLimit
{
public:
    // The limit holds for the whole process, so the object should live no longer than the save
    // under test; output of the test run redirected to a file would be cut off too.
    explicit FileSizeLimit(rlim_t bytes)
    {
        // By default the system ends a process that writes past the limit. With the signal ignored
        // the write fails with EFBIG instead, which the program can report. This must come before
        // the limit is set.
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        // Lowers the soft limit and keeps the hard one, because an ordinary process may raise its
        // soft limit again up to the hard one. Lowering both could not be undone by the
        // destructor.
        limit.rlim_cur = bytes;
        m_active = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        // The limit goes first and the signal handling second, so there is no moment in which a
        // long write could end the process.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_signal);
    }
    // Tells whether the limit was really set. Without this check a save that succeeds would be
    // blamed on the program when it was the system that refused the limit.
    bool active() const { return m_active; }

private:
    rlimit m_saved{};
    void (*m_signal)(int) = nullptr;
    bool m_active = false;
};

// Taken from the program's own information, so the file names in these tests follow the extension
// the program uses.
QString extension()
{
    return MGlobalObject::application().programInfo().extension;
}

// Answers the print options dialog once it is shown: versions, what to print, the answer format and
// whether versions are saved.
class PrintOptionsScript : public QObject
{
public:
    PrintOptionsScript(int versions, int toPrint, int answerFormat, bool saveVersions)
    {
        // Create the script before triggering the print: the trigger blocks in the modal dialog,
        // and this timer keeps running in the dialog's event loop. The arguments are captured by
        // value because they are gone when the timer fires.
        connect(&m_timer, &QTimer::timeout, this, [=, this] {
            auto* dialog = qobject_cast<MPrintOptionsDlg*>(QApplication::activeModalWidget());
            // The dialog may not be up yet, so the timer simply tries again 5 ms later.
            if (!dialog || !dialog->isVisible())
                return;
            // Stopped before the dialog is filled in, so one script answers one dialog. A second
            // print needs a second script.
            m_timer.stop();
            dialog->findChild<QComboBox*>(QStringLiteral("toPrint"))->setCurrentIndex(toPrint);
            dialog->findChild<QComboBox*>(QStringLiteral("ansFormat"))->setCurrentIndex(answerFormat);
            dialog->findChild<QLineEdit*>(QStringLiteral("numVersions"))->setText(QString::number(versions));
            dialog->findChild<QCheckBox*>(QStringLiteral("saveVersions"))->setChecked(saveVersions);
            dialog->accept();
        });
        m_timer.start(5);
    }

private:
    QTimer m_timer;
};

// Runs pdftotext with its output sent to standard output. If the program cannot be started or
// takes longer than 30 seconds the text is empty, so a test that looks for the absence of words
// should first look for some that must be there.
QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

// Runs the file commands against a fresh temporary folder, cleared settings and a new window for
// each test. Prompts are scripted through callbacks that supply file names and collect messages,
// so a test can compare the exact messages shown, and the print options dialog is answered by
// PrintOptionsScript. The failing cases check three things together: what the user is told, that
// the document or file on disk is unchanged, and that the window's idea of its current file is
// right. The document belongs to the application and is shared, so cleanup() empties it between
// tests.
class TstFileCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> m_window;
    // Deleted with its contents when the next test replaces it, so files from one test cannot be
    // found by another.
    std::unique_ptr<QTemporaryDir> m_folder;

    MDocument& document() { return MGlobalObject::application().document(); }

    // An assignment of two sets: 3 questions from 7, 2 from 40.
    void fillTwoSets()
    {
        document().heading().title = "Fractions";
        document().sets().addTail(newFilledSet(3, 7));
        document().sets().addTail(newFilledSet(2, 40));
        // The sets show answers as the document does, as sets added by the program do.
        document().setAnswersRevealed(document().answersRevealed());
        // Numbers the questions 1 to 5 across both sets. The warning about questions that are cut
        // off is checked against these numbers.
        document().renumberQuestionSets();
        document().setModified(true);
    }

    // Saves nothing itself. It makes the next file dialogs answer with this path and messages
    // answer OK. As it replaces the message prompt, a test that wants to see the messages must
    // install its own afterwards.
    QString savedFile(const QString& name)
    {
        const QString path = m_folder->filePath(name);
        // The path is captured by value because the callback is used after this function has
        // returned.
        setSaveFileNamePrompt([path](QWidget*, const QString&, const QString&, const QString&) { return path; });
        setMessagePrompt([](QWidget*, QMessageBox::Icon, const QString&, const QString&, QMessageBox::StandardButtons) {
            return QMessageBox::Ok;
        });
        return path;
    }

    // The texts of the messages shown from now on, answered with OK.
    void collectMessages(QStringList* shown)
    {
        setMessagePrompt([shown](QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                 QMessageBox::StandardButtons) {
            *shown << text;
            return QMessageBox::Ok;
        });
    }

    // A file at path that holds "previous contents".
    static void writeOldFile(const QString& path)
    {
        // The file is closed when the function ends, so the text is on disk before the save under
        // test begins.
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("previous contents");
    }

private slots:
    void initTestCase()
    {
        CommandFixture::initOnce();
        // Only a warning here, as most tests do not need the tool. Those that do check for it
        // again and skip themselves.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            qWarning("pdftotext is missing: the PDF tests will be skipped");
    }

    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        // Recent files and other settings saved by an earlier test would still be there, so they
        // are cleared before the window is made.
        QSettings().clear();
        m_window = CommandFixture::newWindow();
    }

    void cleanup()
    {
        // The prompts go first because they refer to local variables of the finished test. The
        // window then goes before the document is emptied, so no window is left to react to the
        // reset.
        setMessagePrompt({});
        setSaveFileNamePrompt({});
        setOpenFileNamesPrompt({});
        m_window.reset();
        document().reset();
        document().setModified(false);
    }

    void pdfHoldsAssignmentAndAnswerKey()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        fillTwoSets();
        const QString path = savedFile(QStringLiteral("quiz.pdf"));
        // The first index prints the assignment with its answers and the second, used below, the
        // assignment alone.
        PrintOptionsScript script(1, 0, 0, false); // the assignment and an answer sheet
        m_window->ui()->actionPrint_to_PDF->trigger();
        const QString text = pdfText(path);
        QVERIFY2(text.contains(QStringLiteral("Fractions")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("7 + 1")));
        QVERIFY(text.contains(QStringLiteral("40 + 1")));
        QVERIFY(text.contains(QStringLiteral("Answers to Fractions")));
        // The page check returns a description of what it finds, so an empty text is the good
        // result, and a failure prints the description.
        QString collisions = pdfPageCheck(path);
        QVERIFY2(collisions.isEmpty(), qPrintable(collisions));

        // The assignment alone: no key.
        PrintOptionsScript alone(1, 1, 0, false);
        m_window->ui()->actionPrint_to_PDF->trigger();
        const QString assignmentOnly = pdfText(path);
        // Comes before the check for the missing key. An unreadable PDF gives an empty text, which
        // would satisfy the second check by itself.
        QVERIFY(assignmentOnly.contains(QStringLiteral("7 + 1")));
        QVERIFY(!assignmentOnly.contains(QStringLiteral("Answers to")));
        collisions = pdfPageCheck(path);
        QVERIFY2(collisions.isEmpty(), qPrintable(collisions));
    }

    // A name without an extension gets ".pdf", while an extension the user typed is kept even if
    // it is a different one.
    void pdfNameAndStatusMessage_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << QStringLiteral("ws1") << QStringLiteral("ws1.pdf");
        QTest::newRow("pdf") << QStringLiteral("ws1.pdf") << QStringLiteral("ws1.pdf");
        QTest::newRow("other extension") << QStringLiteral("ws1.out") << QStringLiteral("ws1.out");
    }

    void pdfNameAndStatusMessage()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        fillTwoSets();
        savedFile(chosen);
        PrintOptionsScript script(1, 0, 0, false);
        m_window->ui()->actionPrint_to_PDF->trigger();
        const QString path = m_folder->filePath(written);
        QVERIFY(QFileInfo::exists(path));
        // Exactly one file rules out a second one under the name as chosen, for instance an empty
        // "ws1" beside "ws1.pdf".
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files).size(), 1);
        QVERIFY2(m_window->statusBar()->currentMessage().contains(QDir::toNativeSeparators(path)),
                 qPrintable(m_window->statusBar()->currentMessage()));
    }

    // Questions larger than the room inside the margins: the teacher is told which questions would
    // be cut off and nothing is printed unless the teacher says to print anyway. Margins that leave
    // this little room are refused everywhere they are set; here they make every test question too
    // large, as a wide expression or a tall figure is for margins that are allowed.
    void questionsBeyondTheMarginsAreReported_data()
    {
        QTest::addColumn<QList<int>>("margins");
        QTest::addColumn<bool>("printAnyway");
        // At 1440 to the inch, 15264 is 10.6 in and 432 is 0.3 in, which leaves 0.1 in of an 11 in
        // sheet.
        const QList<int> lowTop{972, 15264, 720, 432}; // 0.1 in of room down
        // Here 7200 is 5 in and 4320 is 3 in, which leaves 0.5 in of an 8.5 in sheet.
        const QList<int> narrow{7200, 576, 4320, 432}; // 0.5 in of room across
        QTest::newRow("10 in top, not printed") << lowTop << false;
        QTest::newRow("10 in top, printed anyway") << lowTop << true;
        QTest::newRow("8 in across, not printed") << narrow << false;
    }
    void questionsBeyondTheMarginsAreReported()
    {
        QFETCH(QList<int>, margins);
        QFETCH(bool, printAnyway);
        fillTwoSets();
        document().setMargins(MIntRect(margins[0], margins[1], margins[2], margins[3]));
        const QString path = savedFile(QStringLiteral("cut.pdf"));
        QStringList warnings;
        setMessagePrompt([&warnings, printAnyway](QWidget*, QMessageBox::Icon icon, const QString&, const QString& text,
                                                  QMessageBox::StandardButtons buttons) {
            // Counts only warnings that offer Yes, which is the question whether to print anyway.
            // Other messages get an answer too but are not recorded.
            if (icon == QMessageBox::Warning && buttons.testFlag(QMessageBox::Yes))
                warnings << text;
            return printAnyway ? QMessageBox::Yes : QMessageBox::No;
        });
        PrintOptionsScript script(1, 1, 0, false);
        m_window->ui()->actionPrint_to_PDF->trigger();
        QCOMPARE(warnings.size(), 1);
        // Both sets are affected, so the list runs over the set boundary: 1 to 3 from the first
        // set, 4 and 5 from the second.
        QVERIFY2(warnings.at(0).contains(QStringLiteral("(questions 1, 2, 3, 4, 5)")), qPrintable(warnings.at(0)));
        // The file's presence must follow the answer. A refused print may not leave an empty or
        // partial PDF behind.
        QCOMPARE(QFileInfo::exists(path), printAnyway);
    }

    // Prints versions 1 to 3 of a saved assignment with saving switched on. Versions 2 and 3 get
    // files named after the assignment, such as "Quiz 3", while version 1 is the assignment itself
    // and gets none. The file for version 2 exists already and the question about it is answered
    // with No.
    void versionsArePrintedSavedAndUndone()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        fillTwoSets();
        document().heading().version = 1;
        // Saved first, so the versions go next to the assignment.
        const QString assignment = savedFile(QStringLiteral("Quiz.") + extension());
        QVERIFY(m_window->on_actionSave_triggered());
        // Saving cleared the modified mark. It is set again so that the end of the test can tell
        // whether printing preserves it.
        document().setModified(true);
        const QByteArray before = document().serviceBytes();

        // A version file that is already there is replaced only when the teacher agrees.
        const QString existing = m_folder->filePath(QStringLiteral("Quiz 2.") + extension());
        QFile keep(existing);
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.write("keep me");
        keep.close();
        const QString pdf = m_folder->filePath(QStringLiteral("versions.pdf"));
        // Replaces the answer used for saving the assignment, so the next file dialog yields the
        // PDF's path. The version files take their names from the assignment and not from here.
        setSaveFileNamePrompt([pdf](QWidget*, const QString&, const QString&, const QString&) { return pdf; });
        QStringList questions;
        setMessagePrompt([&questions](QWidget*, QMessageBox::Icon icon, const QString&, const QString& text,
                                      QMessageBox::StandardButtons) {
            // Plain notices are answered with OK and left out, so the count below covers questions
            // alone.
            if (icon != QMessageBox::Question)
                return QMessageBox::Ok;
            questions << text;
            return QMessageBox::No;
        });
        PrintOptionsScript script(3, 0, 0, true);
        m_window->ui()->actionPrint_to_PDF->trigger();
        QCOMPARE(questions.size(), 1);
        QVERIFY(questions.at(0).contains(QStringLiteral("Quiz 2.")));
        QVERIFY(keep.open(QIODevice::ReadOnly));
        QCOMPARE(keep.readAll(), QByteArray("keep me"));

        const QString text = pdfText(pdf);
        // One answer key per version, told apart by its ID. A count of 1 also catches a version
        // that is printed twice.
        QCOMPARE(text.count(QStringLiteral("Answers to Fractions (ID: 1)")), 1);
        QCOMPARE(text.count(QStringLiteral("Answers to Fractions (ID: 2)")), 1);
        QCOMPARE(text.count(QStringLiteral("Answers to Fractions (ID: 3)")), 1);
        const QString collisions = pdfPageCheck(pdf);
        QVERIFY2(collisions.isEmpty(), qPrintable(collisions));
        QVERIFY(!QFileInfo::exists(m_folder->filePath(QStringLiteral("Quiz 1.") + extension())));
        QVERIFY(QFileInfo::exists(m_folder->filePath(QStringLiteral("Quiz 3.") + extension())));
        // The assignment on screen is the one printed first, still modified.
        QCOMPARE(document().serviceBytes(), before);
        QVERIFY(document().isModified());
        QCOMPARE(document().heading().version, 1);
        Q_UNUSED(assignment);
    }

    // Printing several versions leaves nothing to undo or redo that was not there before: undo and
    // redo step through the teacher's own changes as before the print. The log says the original
    // was read back from memory.
    void versionsLeaveTheUndoHistoryAsItWas()
    {
        fillTwoSets();
        m_window->resetUndoHistory();
        // Makes two undoable changes on top of the start number 1. Undoing one of them leaves the
        // history in the middle, at 5, with one step to undo and one to redo, so damage on either
        // side would show.
        for (const int start : {5, 9}) {
            document().setStartNumber(start);
            document().renumberQuestionSets();
            document().setModified(true);
        }
        m_window->ui()->actionUndo->trigger();
        QCOMPARE(document().startNumber(), 5);
        const QByteArray before = document().serviceBytes();
        savedFile(QStringLiteral("versions.pdf"));
        PrintOptionsScript script(3, 0, 0, false);
        {
            // The log covers the print alone, as the undo and redo steps that follow are outside
            // this block. Exactly one matching entry means that the document is loaded once,
            // although three versions are printed.
            ScopedLog log;
            m_window->ui()->actionPrint_to_PDF->trigger();
            // The original is read back from memory.
            QCOMPARE(log.messages().filter(QStringLiteral("Using v3 logic")),
                     QStringList{QStringLiteral("Loading from memory - Using v3 logic")});
        }
        QVERIFY(QFileInfo::exists(m_folder->filePath(QStringLiteral("versions.pdf"))));
        QCOMPARE(document().serviceBytes(), before);
        QCOMPARE(m_window->undoCount(), 1);
        QCOMPARE(m_window->redoCount(), 1);
        QVERIFY(m_window->ui()->actionUndo->isEnabled());
        QVERIFY(m_window->ui()->actionRedo->isEnabled());
        m_window->ui()->actionUndo->trigger();
        QCOMPARE(document().startNumber(), 1);
        // Two steps forward, from 1 to 5 and from 5 to 9. The second shows that the redo step from
        // before the print still exists.
        m_window->ui()->actionRedo->trigger();
        m_window->ui()->actionRedo->trigger();
        QCOMPARE(document().startNumber(), 9);
    }

    // The original cannot be read back after the versions (damaged bytes): one message says so,
    // not the load's own as well, and the modified flag is set back all the same.
    void failedRestoreAfterVersionsSaysSoOnce()
    {
        fillTwoSets();
        // Starts unmodified, so the mark found at the end can only come from the value true passed
        // to the restore.
        document().setModified(false);
        QByteArray damaged;
        QVERIFY(document().storeToBytes(damaged));
        // Half of the bytes keeps the beginning intact, so the load starts normally and fails on
        // the way.
        damaged.truncate(damaged.size() / 2);
        QStringList shown;
        collectMessages(&shown);
        // Called directly with damaged bytes, since an ordinary print would hand over good ones.
        m_window->restoreAfterVersions(damaged, true);
        QCOMPARE(shown, QStringList{QStringLiteral("Could not restore the original document after printing.\n\n"
                                                   "Your assignment may have been modified.")});
        QVERIFY(document().isModified());
    }

    void mergeAppendsTheOtherFilesSets()
    {
        // A file of one set to merge.
        {
            // A document of its own, apart from the application's, so preparing the file does not
            // touch the assignment the test merges into. It is gone before the merge begins.
            MDocument other;
            other.reset();
            other.sets().addTail(newFilledSet(4, 70));
            other.renumberQuestionSets();
            QVERIFY(other.saveToFile(m_folder->filePath(QStringLiteral("other.") + extension())));
        }
        const QString damaged = m_folder->filePath(QStringLiteral("damaged.") + extension());
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not an assignment at all");
        file.close();

        fillTwoSets();
        // The preference is global. It is set to 2 at the end, so the tests that follow do not
        // merge by this method.
        MPreferences::global().mergeMethod = 1; // end to end, without asking
        // The good file comes first and the bad one second. The bad file must be reported without
        // spoiling the merge of the other.
        const QStringList chosen = {m_folder->filePath(QStringLiteral("other.") + extension()), damaged};
        setOpenFileNamesPrompt([chosen](QWidget*, const QString&, const QString&, const QString&) { return chosen; });
        QStringList shown;
        collectMessages(&shown);
        m_window->ui()->actionMerge->trigger();
        QCOMPARE(document().sets().count(), 3);
        // The three sets hold 3 + 2 + 4 questions. The unreadable file adds no set.
        QCOMPARE(document().questionCount(), 9);
        QVERIFY(document().isModified());
        // One summary naming each file and what was found in it.
        QCOMPARE(shown, QStringList{QStringLiteral("The following file(s) could not be merged:\n\ndamaged.%1: The "
                                                   "assignment you are trying to open does not appear to be a valid "
                                                   "assignment file.")
                                        .arg(extension())});
        MPreferences::global().mergeMethod = 2;
    }

    void recentFilesSurviveARestart()
    {
        setMessagePrompt([](QWidget*, QMessageBox::Icon, const QString&, const QString&, QMessageBox::StandardButtons) {
            return QMessageBox::Ok;
        });
        QStringList saved;
        for (int i = 0; i < 6; ++i) {
            const QString path = m_folder->filePath(QStringLiteral("file%1.").arg(i) + extension());
            QVERIFY(m_window->saveFile(path));
            // The newest file goes to the front, the order in which the window is expected to list
            // them.
            saved.prepend(path);
        }
        QCOMPARE(m_window->recentFiles(), saved);
        int visible = 0;
        for (QAction* action : m_window->recentFileActions())
            visible += action->isVisible() ? 1 : 0;
        // Six files are remembered but four are shown in the menu. The first entry is the file
        // saved last.
        QCOMPARE(visible, 4);
        QCOMPARE(m_window->recentFileActions().at(0)->text(), QStringLiteral("&1 file5.") + extension());

        // Saving the settings and loading them into a new window plays through a restart of the
        // program within one test.
        m_window->saveSettings();
        m_window = std::make_unique<MainWindow>();
        m_window->loadSettings();
        QCOMPARE(m_window->recentFiles(), saved);
        QVERIFY(!m_window->isFirstRun());
    }

    // A name without a suffix gets the program's extension. A different suffix is replaced and the
    // user is told. A suffix that begins like the program's own is kept, whatever its letter case.
    // If the final name exists already, the question about replacing it is asked for that name and
    // not for the one typed.
    void fileNameRule_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("existing");
        QTest::addColumn<QStringList>("messages");
        const QString ours = QStringLiteral("Quiz.") + extension();
        const QString converted = QStringLiteral("This file is being saved in a new format with the extension '%1'.")
                                      .arg(extension());
        QTest::newRow("no suffix") << QStringLiteral("Quiz") << ours << false << QStringList();
        QTest::newRow("no suffix, file there")
            << QStringLiteral("Quiz") << ours << true
            << QStringList{QStringLiteral("'%1' already exists.  Do you want to replace it?").arg(ours)};
        QTest::newRow("other suffix") << QStringLiteral("Quiz.txt") << ours << false << QStringList{converted};
        // The notice and the question are joined into one message, so the user answers once.
        QTest::newRow("other suffix, file there")
            << QStringLiteral("Quiz.txt") << ours << true
            << QStringList{converted + QStringLiteral("\n\n'%1' already exists.  Do you want to replace it?").arg(ours)};
        QTest::newRow("prefix in other case") << QStringLiteral("Quiz.OVX-Other") << QStringLiteral("Quiz.OVX-Other")
                                              << false << QStringList();
    }
    void fileNameRule()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(bool, existing);
        QFETCH(QStringList, messages);
        const QString path = m_folder->filePath(written);
        if (existing)
            writeOldFile(path);
        QStringList shown;
        setMessagePrompt([&shown](QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                  QMessageBox::StandardButtons buttons) {
            shown << text;
            // Messages that offer Yes are the ones asking to replace a file, and agreeing lets the
            // save go on. The rest are notices and take OK.
            return buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
        });
        QVERIFY(m_window->saveFile(m_folder->filePath(chosen)));
        QCOMPARE(shown, messages);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // For the rows with an earlier file this shows that it was really replaced, not just that
        // the save reported success.
        QVERIFY(file.readAll() != QByteArray("previous contents"));
    }

    void failedSaveKeepsTheOldFile()
    {
        fillTwoSets();
        // A set that cannot be stored makes the save fail part way.
        auto* failing = newFilledSet(1, 90);
        // The two sets before this one store normally, so the failure comes after part of the
        // assignment has been handled.
        failing->throwOnStore = true;
        document().sets().addTail(failing);
        const QString path = m_folder->filePath(QStringLiteral("kept.") + extension());
        writeOldFile(path);
        QFile old(path);
        QStringList shown;
        collectMessages(&shown);
        QVERIFY(!m_window->saveFile(path));
        QCOMPARE(shown, QStringList{QStringLiteral("Could not save file %1\n\nPart of the assignment could not be "
                                                   "stored.\n\nThe previous version of the file is unchanged.")
                                        .arg(path)});
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("previous contents"));
        // After a failed save the changes are still unsaved, and the path must not become the
        // current file, or a later save would go there without asking.
        QVERIFY(m_window->isWindowModified());
        QVERIFY(m_window->currentFile().isEmpty());
    }

    void failedWriteNamesTheSystemsReason()
    {
        // The disk fills up part way through the write: the message gives the system's reason and
        // says that the previous file is unchanged, and no temporary file is left behind.
        fillTwoSets();
        const QString path = m_folder->filePath(QStringLiteral("full.") + extension());
        writeOldFile(path);
        QFile old(path);
        QStringList shown;
        collectMessages(&shown);
        // Starts as true, so that the check below can pass only if the save ran and reported a
        // failure.
        bool saved = true;
        {
            // The limit is 64 bytes, less than the assignment needs. The block ends the limit
            // before anything is compared or read.
            FileSizeLimit limit(64);
            QVERIFY(limit.active());
            saved = m_window->saveFile(path);
        }
        QVERIFY(!saved);
        // EFBIG is the error the system gives for a write past the limit, and its text depends on
        // the system and language, so it is looked up and not written out.
        QCOMPARE(shown, QStringList{QStringLiteral("Could not save file %1\n\n%2\n\nThe previous version of the file is "
                                                   "unchanged.")
                                        .arg(path, QString::fromLocal8Bit(std::strerror(EFBIG)))});
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("previous contents"));
        // Hidden files are listed too, so a temporary file with a leading dot would be noticed.
        QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(path).fileName()});
        QVERIFY(m_window->isWindowModified());

        // With no earlier file, nothing is left either.
        shown.clear();
        const QString fresh = m_folder->filePath(QStringLiteral("new.") + extension());
        {
            FileSizeLimit limit(64);
            saved = m_window->saveFile(fresh);
        }
        QVERIFY(!saved);
        // Reads an empty text if no message was shown, which fails the check cleanly where
        // indexing an empty list would not. The ending differs from the first case because there
        // is no earlier file to speak of.
        QVERIFY(shown.value(0).endsWith(QStringLiteral("\n\nNo file was written.")));
        QVERIFY(!QFileInfo::exists(fresh));
    }

    // Damages good files in different places and pairs each result with the title and text
    // expected, joined by a bar. This function runs before init(), so it builds its bytes from a
    // document of its own and not from the shared one.
    void failedOpenShowsOneMessage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");

        const QString corrupted =
            QStringLiteral("Corrupted File|The assignment you are trying to open has been corrupted.");
        const QString truncated = QStringLiteral("Corrupted File|The assignment you are trying to open is incomplete: "
                                                 "the file ends before the assignment does.");
        MDocument source;
        source.reset();
        source.sets().addTail(newFilledSet(3, 7));
        QByteArray good;
        QVERIFY(source.storeToBytes(good));

        QByteArray flipped = good;
        // Flips a single bit behind the header numbers, which take 16 + 4 + 4 + 2 = 26 bytes. The
        // length stays the same, so this counts as corrupted and not as incomplete.
        flipped[40] = char(flipped[40] ^ 0x04);
        QTest::newRow("current file, damaged") << flipped << corrupted;
        QTest::newRow("current file, cut short") << good.left(good.size() / 2) << truncated;
        QTest::newRow("not an assignment")
            << QByteArray("%PDF-1.4 not an assignment")
            << QStringLiteral("Corrupted File|The assignment you are trying to open does not appear to be a valid "
                              "assignment file.");
        QByteArray newer = good;
        // Byte 16 is the low byte of the version number, right after the four opening numbers. The
        // 5 appears again at the end of the expected message.
        newer[16] = 5;
        QTest::newRow("current file of a newer version")
            << newer
            << QStringLiteral("Unable to Open Assignment|The assignment you are trying to open was saved with a newer "
                              "version of our software.  Please update your software and try again.  (Error D2-3 <-- 5)");
        // The checksum is right and the body can be decompressed, but what comes out is no
        // assignment. The failure therefore comes later than in the damaged row and must still
        // give the same message.
        QTest::newRow("valid header over an unreadable body")
            << currentFileAround(qCompress(QByteArray(200, '\x7F'))) << corrupted;

        const QByteArray old = oldKeyedFile();
        // Makes sure the key is there to be replaced. Otherwise the next step would change nothing
        // and the row would test an undamaged file.
        QVERIFY(old.contains("questionList"));
        QByteArray lostList = old;
        // Both spellings have 12 letters, so everything after the key stays in its place and the
        // lost key is the one difference.
        lostList.replace("questionList", "qwestionList");
        QTest::newRow("old keyed file, question list key flipped") << lostList << corrupted;
        QTest::newRow("old keyed file, cut short") << old.left(old.size() - 9) << truncated;
    }
    // Opens the damaged file over a filled document. A failed load must show one message, leave
    // the present assignment byte for byte as it was, and not take over the file's name.
    void failedOpenShowsOneMessage()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        fillTwoSets();
        const QString path = m_folder->filePath(QStringLiteral("opened.") + extension());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        const QByteArray before = document().serviceBytes();
        QStringList shown;
        setMessagePrompt([&shown](QWidget*, QMessageBox::Icon, const QString& title, const QString& text,
                                  QMessageBox::StandardButtons) {
            shown << title + QLatin1Char('|') + text;
            return QMessageBox::Ok;
        });
        QVERIFY(!m_window->openFile(path));
        QCOMPARE(shown, QStringList{message});
        QCOMPARE(document().serviceBytes(), before);
        QVERIFY(m_window->currentFile().isEmpty());
    }

    // Also backs up the failing rows: since the undamaged bytes open, those rows fail because of
    // their damage and not because oldKeyedFile() builds something unreadable.
    void oldKeyedFileStillOpens()
    {
        // The same old file, undamaged, opens with its questions.
        const QString path = m_folder->filePath(QStringLiteral("old.") + extension());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(oldKeyedFile());
        file.close();
        QVERIFY(m_window->openFile(path));
        QCOMPARE(document().questionCount(), 3);
        QCOMPARE(document().heading().title, CString("Old quiz"));
    }
};

VELTO_TEST_CLASS(TstFileCommands)
#include "tst_filecommands.moc"
