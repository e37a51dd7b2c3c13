// The main window's file commands beyond the basics: PDF output with answer keys, several versions
// with their version files, merging, the recent-file list across runs, the file-name rule and a
// failed save.

#include "activationfixture.h"
#include "commandfixture.h"
#include "mprintoptionsdlg.h"
#include "prompts.h"
#include "testregistry.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

namespace {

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
        connect(&m_timer, &QTimer::timeout, this, [=, this] {
            auto* dialog = qobject_cast<MPrintOptionsDlg*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible())
                return;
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

QString pdfText(const QString& path)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!process.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class TstFileCommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<QTemporaryDir> m_folder;

    MDocument& document() { return MGlobalObject::application().document(); }

    // An assignment of two sets: 3 questions from 7, 2 from 40.
    void fillTwoSets()
    {
        document().heading().title = "Fractions";
        document().sets().addTail(newFilledSet(3, 7));
        document().sets().addTail(newFilledSet(2, 40));
        document().renumberQuestionSets();
        document().setModified(true);
    }

    QString savedFile(const QString& name)
    {
        const QString path = m_folder->filePath(name);
        setSaveFileNamePrompt([path](QWidget*, const QString&, const QString&, const QString&) { return path; });
        setMessagePrompt([](QWidget*, QMessageBox::Icon, const QString&, const QString&, QMessageBox::StandardButtons) {
            return QMessageBox::Ok;
        });
        return path;
    }

private slots:
    void initTestCase()
    {
        CommandFixture::initOnce();
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            qWarning("pdftotext is missing: the PDF tests will be skipped");
    }

    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        QSettings().clear();
        m_window = CommandFixture::newWindow();
    }

    void cleanup()
    {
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
        PrintOptionsScript script(1, 0, 0, false); // the assignment and an answer sheet
        m_window->ui()->actionPrint_to_PDF->trigger();
        const QString text = pdfText(path);
        QVERIFY2(text.contains(QStringLiteral("Fractions")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("7 + 1")));
        QVERIFY(text.contains(QStringLiteral("40 + 1")));
        QVERIFY(text.contains(QStringLiteral("Answers to Fractions")));

        // The assignment alone: no key.
        PrintOptionsScript alone(1, 1, 0, false);
        m_window->ui()->actionPrint_to_PDF->trigger();
        const QString assignmentOnly = pdfText(path);
        QVERIFY(assignmentOnly.contains(QStringLiteral("7 + 1")));
        QVERIFY(!assignmentOnly.contains(QStringLiteral("Answers to")));
    }

    void versionsArePrintedSavedAndUndone()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext is not installed");
        fillTwoSets();
        document().heading().version = 1;
        // Saved first, so the versions go next to the assignment.
        const QString assignment = savedFile(QStringLiteral("Quiz.") + extension());
        QVERIFY(m_window->on_actionSave_triggered());
        document().setModified(true);
        const QByteArray before = document().serviceBytes();

        // A version file that is already there is replaced only when the teacher agrees.
        const QString existing = m_folder->filePath(QStringLiteral("Quiz 2.") + extension());
        QFile keep(existing);
        QVERIFY(keep.open(QIODevice::WriteOnly));
        keep.write("keep me");
        keep.close();
        const QString pdf = m_folder->filePath(QStringLiteral("versions.pdf"));
        setSaveFileNamePrompt([pdf](QWidget*, const QString&, const QString&, const QString&) { return pdf; });
        QStringList questions;
        setMessagePrompt([&questions](QWidget*, QMessageBox::Icon icon, const QString&, const QString& text,
                                      QMessageBox::StandardButtons) {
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
        QCOMPARE(text.count(QStringLiteral("Answers to Fractions (ID: 1)")), 1);
        QCOMPARE(text.count(QStringLiteral("Answers to Fractions (ID: 2)")), 1);
        QCOMPARE(text.count(QStringLiteral("Answers to Fractions (ID: 3)")), 1);
        QVERIFY(!QFileInfo::exists(m_folder->filePath(QStringLiteral("Quiz 1.") + extension())));
        QVERIFY(QFileInfo::exists(m_folder->filePath(QStringLiteral("Quiz 3.") + extension())));
        // The assignment on screen is the one printed first, still modified.
        QCOMPARE(document().serviceBytes(), before);
        QVERIFY(document().isModified());
        QCOMPARE(document().heading().version, 1);
        Q_UNUSED(assignment);
    }

    void mergeAppendsTheOtherFilesSets()
    {
        // A file of one set to merge.
        {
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
        MPreferences::global().mergeMethod = 1; // end to end, without asking
        const QStringList chosen = {m_folder->filePath(QStringLiteral("other.") + extension()), damaged};
        setOpenFileNamesPrompt([chosen](QWidget*, const QString&, const QString&, const QString&) { return chosen; });
        QStringList shown;
        setMessagePrompt([&shown](QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                  QMessageBox::StandardButtons) {
            shown << text;
            return QMessageBox::Ok;
        });
        m_window->ui()->actionMerge->trigger();
        QCOMPARE(document().sets().count(), 3);
        QCOMPARE(document().questionCount(), 9);
        QVERIFY(document().isModified());
        QVERIFY(shown.last().contains(QStringLiteral("damaged.")));
        QVERIFY(shown.last().startsWith(QStringLiteral("The following file(s) could not be merged:")));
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
            saved.prepend(path);
        }
        QCOMPARE(m_window->recentFiles(), saved);
        int visible = 0;
        for (QAction* action : m_window->recentFileActions())
            visible += action->isVisible() ? 1 : 0;
        QCOMPARE(visible, 4);
        QCOMPARE(m_window->recentFileActions().at(0)->text(), QStringLiteral("&1 file5.") + extension());

        m_window->saveSettings();
        m_window = std::make_unique<MainWindow>();
        m_window->loadSettings();
        QCOMPARE(m_window->recentFiles(), saved);
        QVERIFY(!m_window->isFirstRun());
    }

    void fileNameRule_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("notice");
        QTest::newRow("no suffix") << QStringLiteral("Quiz") << QStringLiteral("Quiz.") + extension() << true;
        QTest::newRow("other suffix") << QStringLiteral("Quiz.txt") << QStringLiteral("Quiz.") + extension() << true;
        QTest::newRow("prefix in other case") << QStringLiteral("Quiz.OVX-Other") << QStringLiteral("Quiz.OVX-Other")
                                              << false;
    }
    void fileNameRule()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, written);
        QFETCH(bool, notice);
        int notices = 0;
        setMessagePrompt([&notices](QWidget*, QMessageBox::Icon, const QString& title, const QString&,
                                    QMessageBox::StandardButtons) {
            notices += title == QStringLiteral("New File Name") ? 1 : 0;
            return QMessageBox::Ok;
        });
        QVERIFY(m_window->saveFile(m_folder->filePath(chosen)));
        QVERIFY(QFileInfo::exists(m_folder->filePath(written)));
        QCOMPARE(notices, notice ? 1 : 0);
    }

    void failedSaveKeepsTheOldFile()
    {
        fillTwoSets();
        // A set that cannot be stored makes the save fail part way.
        auto* failing = newFilledSet(1, 90);
        failing->throwOnStore = true;
        document().sets().addTail(failing);
        const QString path = m_folder->filePath(QStringLiteral("kept.") + extension());
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("previous contents");
        old.close();
        QStringList shown;
        setMessagePrompt([&shown](QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                  QMessageBox::StandardButtons) {
            shown << text;
            return QMessageBox::Ok;
        });
        QVERIFY(!m_window->saveFile(path));
        QCOMPARE(shown.value(0), QStringLiteral("Could not save file %1\n\nThe file may be incomplete.").arg(path));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("previous contents"));
        QVERIFY(m_window->isWindowModified());
        QVERIFY(m_window->currentFile().isEmpty());
    }
};

VELTO_TEST_CLASS(TstFileCommands)
#include "tst_filecommands.moc"
