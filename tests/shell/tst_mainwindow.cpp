// The main window: its title and commands for an empty assignment, a topic activated from the
// catalogue all the way into the document, the set list and the pages, undo through the window,
// saving and opening, the save question on close, and a picture of the window.

#include "activationfixture.h"
#include "commandfixture.h"
#include "documentclasses.h"
#include "mainwindow.h"
#include "mdocument.h"
#include "mglobalobject.h"
#include "mgraphdialog.h"
#include "mpreferences.h"
#include "mscreenassignment.h"
#include "mscreenpage.h"
#include "prompts.h"
#include "testregistry.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>

#include <memory>
#include <utility>

namespace {

// The catalogue finds this class under the name of the order-of-operations topic.
CRuntimeClass* catalogueStandIn()
{
    static CRuntimeClass record("MOrderOfOpGenerator", "MGenerator",
                                []() -> CObject* { return new ActivationGenerator; }, 1);
    return &record;
}

QString shownProductName()
{
    return MGlobalObject::application().programInfo().fullNameTranslated;
}

// Message boxes answered from a list; what they said is kept.
struct ScriptedMessages
{
    explicit ScriptedMessages(QList<QMessageBox::StandardButton> answers) : answers(std::move(answers))
    {
        setMessagePrompt([this](QWidget*, QMessageBox::Icon, const QString&, const QString& text,
                                QMessageBox::StandardButtons) {
            shown << text;
            return this->answers.isEmpty() ? QMessageBox::Ok : this->answers.takeFirst();
        });
    }
    ~ScriptedMessages() { setMessagePrompt({}); }
    QList<QMessageBox::StandardButton> answers;
    QStringList shown;
};

// A main window whose next undo snapshot can be handed in, as a snapshot stored wrongly would be.
class SnapshotMainWindow : public MainWindow
{
public:
    QByteArray nextSnapshot;

protected:
    QByteArray makeDocumentSnapshot() override
    {
        return nextSnapshot.isEmpty() ? MainWindow::makeDocumentSnapshot() : std::exchange(nextSnapshot, {});
    }
};

// Stand-ins under the names of the topics the filter test opens, each noting its name when it
// makes a set; the records registered before come back afterwards.
constexpr const char* filterTopicNames[] = {"MOrderOfOpGenerator", "MReadingLineGraphGeneratorZPV",
                                            "MReadingBarGraphGeneratorZPV", "MStemLeafPlotGeneratorZPV",
                                            "MPercentChangeGenerator"};

QStringList& madeFilterTopics()
{
    static QStringList made;
    return made;
}

template <int N>
CRuntimeClass* filterTopicStandIn()
{
    static CRuntimeClass record(filterTopicNames[N], "MGenerator", []() -> CObject* {
        madeFilterTopics() << QLatin1String(filterTopicNames[N]);
        return new ActivationGenerator;
    }, 1);
    return &record;
}

struct FilterTopicStandIns
{
    FilterTopicStandIns()
    {
        for (const char* name : filterTopicNames)
            saved << findRuntimeClass(name);
        madeFilterTopics().clear();
        for (CRuntimeClass* record : {filterTopicStandIn<0>(), filterTopicStandIn<1>(), filterTopicStandIn<2>(),
                                      filterTopicStandIn<3>(), filterTopicStandIn<4>()})
            registerRuntimeClass(record->className(), record);
    }
    ~FilterTopicStandIns()
    {
        for (int i = 0; i < saved.size(); ++i)
            registerRuntimeClass(filterTopicNames[i], saved.at(i));
    }
    QList<CRuntimeClass*> saved;
    const QStringList& made = madeFilterTopics();
};

} // namespace

class TstMainWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> m_window;
    QTemporaryDir m_folder;

    MDocument& document() { return MGlobalObject::application().document(); }

    QListWidget* setList() { return m_window->ui()->currentGenerators; }

    // Activates the catalogue row of the stand-in topic by typing into the filter and pressing
    // Return, as a teacher would; the script answers the options dialogs.
    void activateTopic(ModalScript& script)
    {
        QLineEdit* filter = m_window->ui()->searchFilter;
        filter->setText(QStringLiteral("order of operations"));
        QListWidget* topics = m_window->ui()->listWidget;
        int row = -1;
        for (int i = 0; i < topics->count(); ++i) {
            if (topics->item(i)->data(Qt::UserRole).value<void*>() == catalogueStandIn()) {
                row = i;
                break;
            }
        }
        QVERIFY(row >= 0);
        topics->setCurrentRow(row);
        QTest::keyClick(filter, Qt::Key_Return);
        Q_UNUSED(script);
    }

private slots:
    void initTestCase()
    {
        CommandFixture::initOnce();
        ActivationGenerator::classRecord();
        catalogueStandIn();
    }

    void init()
    {
        m_window = CommandFixture::newWindow();
    }

    void cleanup()
    {
        setMessagePrompt({});
        setSaveFileNamePrompt({});
        setOpenFileNamePrompt({});
        m_window.reset();
    }

    void emptyAssignment()
    {
        QCOMPARE(m_window->windowTitle(), QStringLiteral("Assignment[*] - ") + shownProductName());
        QVERIFY(!m_window->isWindowModified());
        const MainWindowUi* ui = m_window->ui();
        for (QAction* action : {ui->actionToggleAnswers, ui->actionAllFreeResponse, ui->actionAllMultipleChoice,
                                ui->actionScrambleQuestionsBySet, ui->actionRegenerateAll, ui->actionScale,
                                ui->actionUndo, ui->actionRedo})
            QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
        // Letter paper has punch holes; the file commands are always there.
        QCOMPARE(document().pageSizeCode(), 0);
        QVERIFY(ui->actionPunchHoles->isEnabled());
        QVERIFY(ui->actionSave->isEnabled() && ui->actionOpen->isEnabled() && ui->actionNew->isEnabled());
        QCOMPARE(ui->statusNumSetsLabel->text(), QStringLiteral("Current question sets (0):"));
        // The heading page and the answer key's page.
        QCOMPARE(m_window->pageView()->pageWidgetCount(), 2);
    }

    // Every activation opens another graph window, which deletes itself when closed.
    void graphAndGraphPaper()
    {
        QAction* action = m_window->ui()->actionGraphAndGraphPaper;
        QVERIFY(action->isEnabled());
        action->trigger();
        action->trigger();
        const QList<MGraphDialog*> windows = m_window->findChildren<MGraphDialog*>();
        QCOMPARE(windows.size(), 2);
        QPointer<MGraphDialog> first = windows.first();
        QVERIFY(first->isVisible());
        QVERIFY(first->testAttribute(Qt::WA_DeleteOnClose));
        first->close();
        QTRY_VERIFY(first.isNull());
        delete windows.last();
    }

    void topicActivationReachesDocumentListAndPages()
    {
        ModalScript script({press("addContinue", 6, 3), press("ok", 4)});
        activateTopic(script);
        QCOMPARE(script.opened.size(), 2);
        QCOMPARE(script.opened.at(0).quantity, QString()); // the first dialog proposes no count
        QCOMPARE(script.opened.at(1).quantity, QStringLiteral("6"));

        QCOMPARE(document().sets().count(), 2);
        QCOMPARE(document().questionCount(), 10);
        QVERIFY(document().isModified());
        QVERIFY(m_window->isWindowModified());
        QCOMPARE(setList()->count(), 2);
        QVERIFY(setList()->item(0)->text().startsWith(QStringLiteral("6 \u00d7 ")));
        QVERIFY(setList()->item(1)->text().startsWith(QStringLiteral("4 \u00d7 ")));
        QCOMPARE(m_window->ui()->statusNumSetsLabel->text(), QStringLiteral("Current question sets (2):"));
        QVERIFY(m_window->ui()->actionUndo->isEnabled());
        QVERIFY(m_window->ui()->actionToggleAnswers->isEnabled());

        // The page view drew the new questions: the first page is no longer blank paper.
        MScreenPage* page = m_window->pageView()->pageWidget(1);
        QVERIFY(page);
        const QImage image = page->pagePixmap().toImage();
        int dark = 0;
        for (int y = 0; y < image.height(); y += 2) {
            for (int x = 0; x < image.width(); x += 2)
                dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
        }
        QVERIFY(dark > 100);

        // Undo through the window: one set again, and the list and labels follow.
        m_window->ui()->actionUndo->trigger();
        QCOMPARE(document().sets().count(), 1);
        QCOMPARE(setList()->count(), 1);
        QCOMPARE(m_window->ui()->statusNumSetsLabel->text(), QStringLiteral("Current question sets (1):"));
        QVERIFY(m_window->ui()->actionRedo->isEnabled());
        m_window->ui()->actionRedo->trigger();
        QCOMPARE(document().sets().count(), 2);
        QCOMPARE(setList()->count(), 2);
    }

    void returnInFilterActivatesFirstMatchingTopic()
    {
        // No row picked: Return takes the first row that matches and makes questions. In the
        // suggested order only the stand-in's row names the order of operations.
        ModalScript script({press("ok", 3)});
        m_window->show();
        m_window->ui()->listOrder->setCurrentIndex(1);
        const auto indexOrder = qScopeGuard([this] { m_window->ui()->listOrder->setCurrentIndex(0); });
        QLineEdit* filter = m_window->ui()->searchFilter;
        QTest::keyClicks(filter, QStringLiteral("order"));
        QTest::keyClick(filter, Qt::Key_Return);
        QCOMPARE(script.opened.size(), 1);
        QCOMPARE(script.notices, 0);
        QCOMPARE(document().sets().count(), 1);

        // Nothing that makes questions matches: Return does nothing.
        filter->setText(QStringLiteral("no such topic"));
        QTest::keyClick(filter, Qt::Key_Return);
        QCOMPARE(script.opened.size(), 1);
        QCOMPARE(script.notices, 0);
        QCOMPARE(document().sets().count(), 1);
    }

    // Typing into the filter marks one topic row (current and selected, in view); Return opens that
    // row: a topic whose label begins with the search text, or the first topic under such a heading.
    void filterMarksTheRowReturnOpens_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("heading"); // the marked row's heading ("" for a top-level row)
        QTest::addColumn<QString>("marked");  // "" when no row is marked
        QTest::addColumn<QString>("opened");  // the class of the set Return starts
        QTest::newRow("order") << 0 << "order" << "" << "Order of operations" << "MOrderOfOpGenerator";
        QTest::newRow("order, suggested") << 1 << "order" << "Beginning Algebra" << "Order of operations"
                                          << "MOrderOfOpGenerator";
        QTest::newRow("line graph") << 0 << "line graph" << "Line graphs" << "Reading"
                                    << "MReadingLineGraphGeneratorZPV";
        QTest::newRow("bar graph") << 0 << "bar graph" << "Bar graphs" << "Reading" << "MReadingBarGraphGeneratorZPV";
        QTest::newRow("stem") << 0 << "stem" << "Stem-and-leaf plots" << "Drawing" << "MStemLeafPlotGeneratorZPV";
        QTest::newRow("percent of change, suggested") << 1 << "percent of change" << "Percents"
                                                      << "Percent of change" << "MPercentChangeGenerator";
        // No row holds all three words in the index: nothing is marked and Return opens nothing.
        QTest::newRow("percent of change") << 0 << "percent of change" << "" << "" << "";
    }
    void filterMarksTheRowReturnOpens()
    {
        QFETCH(int, order);
        QFETCH(QString, typed);
        QFETCH(QString, heading);
        QFETCH(QString, marked);
        QFETCH(QString, opened);
        FilterTopicStandIns standIns;
        m_window.reset();
        m_window = CommandFixture::newWindow();
        m_window->show();
        m_window->ui()->listOrder->setCurrentIndex(order);
        const auto indexOrder = qScopeGuard([this] { m_window->ui()->listOrder->setCurrentIndex(0); });
        QLineEdit* filter = m_window->ui()->searchFilter;
        QListWidget* topics = m_window->ui()->listWidget;
        filter->setFocus();
        QTest::keyClicks(filter, typed);

        QListWidgetItem* current = topics->currentItem();
        if (marked.isEmpty()) {
            QVERIFY(topics->selectedItems().isEmpty());
        } else {
            QVERIFY(current);
            QCOMPARE(current->text().trimmed(), marked);
            QCOMPARE(topics->selectedItems(), QList<QListWidgetItem*>{current});
            QString shownHeading;
            for (int row = topics->currentRow(); row >= 0 && current->text().startsWith(QLatin1Char(' ')); --row) {
                if (!topics->item(row)->text().startsWith(QLatin1Char(' '))) {
                    shownHeading = topics->item(row)->text();
                    break;
                }
            }
            QCOMPARE(shownHeading, heading);
            QVERIFY(topics->viewport()->rect().intersects(topics->visualItemRect(current)));
        }

        // Return starts the marked row's topic; its options dialog is cancelled.
        ModalScript script({});
        ScriptedMessages messages({});
        QTest::keyClick(filter, Qt::Key_Return);
        QCOMPARE(standIns.made, opened.isEmpty() ? QStringList() : QStringList{opened});
        QCOMPARE(script.opened.size(), opened.isEmpty() ? 0 : 1);
        QCOMPARE(script.notices, 0);
        QCOMPARE(messages.shown, QStringList());
        QCOMPARE(document().sets().count(), 0);
    }

    // File > Open and File > Save start in the documents folder, made when it is missing (a file
    // dialog shown a missing folder starts in the working folder); after a file was saved or opened,
    // in that file's folder.
    void fileDialogsStartInDocumentsThenTheLastFolder()
    {
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(!documents.isEmpty());
        QDir().rmdir(documents); // only when empty
        QVERIFY(!QFileInfo(documents).isDir());
        QSettings().remove(QStringLiteral("lastDir"));
        m_window.reset();
        m_window = CommandFixture::newWindow();

        QString openFolder;
        QString proposed;
        setOpenFileNamePrompt([&openFolder](QWidget*, const QString&, const QString& folder, const QString&) {
            openFolder = folder;
            return QString();
        });
        setSaveFileNamePrompt([&proposed](QWidget*, const QString&, const QString& name, const QString&) {
            proposed = name;
            return QString();
        });
        m_window->ui()->actionOpen->trigger();
        QCOMPARE(openFolder, documents);
        QVERIFY(QFileInfo(openFolder).isDir());
        QVERIFY(!m_window->on_actionSave_triggered());
        QCOMPARE(QFileInfo(proposed).absolutePath(), documents);

        // A file saved elsewhere: both dialogs start in its folder.
        const QString used = m_folder.filePath(QStringLiteral("term 2"));
        QVERIFY(QDir().mkpath(used));
        const QString saved = used + QStringLiteral("/Quiz.") + MGlobalObject::application().programInfo().extension;
        QVERIFY(m_window->saveFile(saved));
        m_window->on_actionNew_triggered();
        m_window->ui()->actionOpen->trigger();
        QCOMPARE(openFolder, used);
        QVERIFY(!m_window->on_actionSave_triggered());
        QCOMPARE(QFileInfo(proposed).absolutePath(), used);

        // A file opened from another folder.
        const QString other = m_folder.filePath(QStringLiteral("term 3"));
        QVERIFY(QDir().mkpath(other));
        QVERIFY(QFile::copy(saved, other + QStringLiteral("/Copy.") + MGlobalObject::application().programInfo().extension));
        QVERIFY(m_window->openFile(other + QStringLiteral("/Copy.") + MGlobalObject::application().programInfo().extension));
        m_window->ui()->actionOpen->trigger();
        QCOMPARE(openFolder, other);
    }

    void cancelledActivationChangesNothing()
    {
        ModalScript script({});
        activateTopic(script);
        QCOMPARE(script.opened.size(), 1);
        QCOMPARE(document().sets().count(), 0);
        QVERIFY(!m_window->isWindowModified());
        QVERIFY(!m_window->ui()->actionUndo->isEnabled());
    }

    void saveAndOpen()
    {
        ModalScript script({press("ok", 5)});
        activateTopic(script);
        const QByteArray before = document().serviceBytes();
        const QString path = m_folder.filePath(QStringLiteral("Quiz"));
        setSaveFileNamePrompt([&](QWidget*, const QString&, const QString&, const QString&) { return path; });
        ScriptedMessages messages({});
        QVERIFY(m_window->on_actionSave_triggered());
        QCOMPARE(messages.shown, QStringList()); // a first save is no conversion
        const QString saved = path + QLatin1Char('.') + MGlobalObject::application().programInfo().extension;
        QVERIFY(QFileInfo::exists(saved));
        QCOMPARE(m_window->currentFile(), saved);
        QVERIFY(!m_window->isWindowModified());
        QVERIFY(m_window->windowTitle().startsWith(QFileInfo(saved).fileName() + QStringLiteral("[*]")));
        QCOMPARE(m_window->recentFiles().value(0), saved);
        QVERIFY(m_window->recentFileActions().at(0)->isVisible());

        // A damaged file leaves the open assignment and its name alone.
        const QString damaged = m_folder.filePath(QStringLiteral("damaged.ovx-test"));
        QFile file(damaged);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not an assignment");
        file.close();
        QVERIFY(!m_window->openFile(damaged));
        QCOMPARE(m_window->currentFile(), saved);
        QCOMPARE(document().serviceBytes(), before);

        m_window->on_actionNew_triggered();
        QCOMPARE(document().sets().count(), 0);
        QVERIFY(m_window->openFile(saved));
        QCOMPARE(document().serviceBytes(), before);
        QCOMPARE(setList()->count(), 1);
        QVERIFY(!m_window->ui()->actionUndo->isEnabled());
    }

    void undoBackToSavedStateIsUnmodified()
    {
        {
            ModalScript script({press("ok", 5)});
            activateTopic(script);
        }
        const QString path =
            m_folder.filePath(QStringLiteral("Undo.") + MGlobalObject::application().programInfo().extension);
        setSaveFileNamePrompt([&](QWidget*, const QString&, const QString&, const QString&) { return path; });
        QVERIFY(m_window->on_actionSave_triggered());
        // The file holds its save time: the comparison must not see the clock move on.
        const int savedSecond = QTime::currentTime().second();
        QTRY_VERIFY_WITH_TIMEOUT(QTime::currentTime().second() != savedSecond, 2000);
        {
            ModalScript script({press("ok", 2)});
            activateTopic(script);
        }
        QVERIFY(m_window->isWindowModified());

        // Undo and redo across the saved state: only the saved state is unmodified.
        const QList<std::pair<QAction*, bool>> steps = {{m_window->ui()->actionUndo, false},
                                                        {m_window->ui()->actionUndo, true},
                                                        {m_window->ui()->actionRedo, false},
                                                        {m_window->ui()->actionRedo, true}};
        for (const auto& [action, modified] : steps) {
            action->trigger();
            QCOMPARE(m_window->isWindowModified(), modified);
            QCOMPARE(document().isModified(), modified);
        }
        QCOMPARE(document().sets().count(), 2);
    }

    // An undo step that does not load: one warning, and Undo is no longer offered.
    void unreadableUndoStepTurnsUndoOff()
    {
        m_window.reset();
        m_window = std::make_unique<SnapshotMainWindow>();
        MGlobalObject::application().setMainWindow(m_window.get());
        auto* window = static_cast<SnapshotMainWindow*>(m_window.get());
        window->nextSnapshot = QByteArray("not a body");
        document().sets().addTail(newFilledSet(2));
        document().setModified(true);
        document().sets().addTail(newFilledSet(1, 50));
        document().setModified(true);
        const QByteArray before = document().serviceBytes();
        QVERIFY(m_window->ui()->actionUndo->isEnabled());

        ScriptedMessages messages({});
        m_window->ui()->actionUndo->trigger();
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(document().serviceBytes(), before);
        QVERIFY(!m_window->ui()->actionUndo->isEnabled());
        QVERIFY(!m_window->ui()->actionRedo->isEnabled());
    }

    void menusShowWholeTexts()
    {
        // Styles draw a menu's default entry in bold and size the menu from the action's font:
        // unless that font is bold too, the entry's text is cut short.
        int defaults = 0;
        for (QMenu* menu : m_window->findChildren<QMenu*>()) {
            if (QAction* action = menu->defaultAction()) {
                ++defaults;
                QVERIFY2(action->font().bold(), qPrintable(action->text()));
            }
        }
        QVERIFY(defaults > 0);
    }

    // A long assignment scrolled down, then a short file opened.
    void reopenedPageSitsAtTheTop()
    {
        m_window->resize(1000, 700);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        const QString path =
            m_folder.filePath(QStringLiteral("Blank.") + MGlobalObject::application().programInfo().extension);
        QVERIFY(document().saveToFile(path));
        {
            ModalScript script({press("ok", 60)});
            activateTopic(script);
        }
        QCoreApplication::processEvents();
        QVERIFY(m_window->pageView()->pageWidgetCount() > 2);
        m_window->ui()->scrollArea->verticalScrollBar()->setValue(400);
        ScriptedMessages discard({QMessageBox::No});
        QVERIFY(m_window->maybeSave());
        QVERIFY(m_window->openFile(path));
        QCoreApplication::processEvents();
        // The first page shows from its top edge, with the view sized to the pages it holds.
        MScreenAssignment* view = m_window->pageView();
        QCOMPARE(view->pageWidgetCount(), 2);
        QCOMPARE(m_window->ui()->scrollArea->verticalScrollBar()->value(), 0);
        QCOMPARE(view->size().height(), std::max(view->sizeHint().height(),
                                                 m_window->ui()->scrollArea->viewport()->height()));
        const QPoint top = view->pageWidget(1)->mapTo(m_window->ui()->scrollArea->viewport(), QPoint(0, 0));
        QCOMPARE(top.y(), 10);
        // For a person: the window as it shows the reopened file.
        const QString file = veltoTestOutputDir() + QStringLiteral("/reopened-file.png");
        QVERIFY(m_window->grab().save(file));
        qInfo("picture written to %s", qPrintable(file));
    }

    void closingAsksToSave()
    {
        ModalScript script({press("ok", 3)});
        activateTopic(script);
        QVERIFY(m_window->isWindowModified());
        m_window->show();
        {
            ScriptedMessages cancel({QMessageBox::Cancel});
            QVERIFY(!m_window->close());
            QCOMPARE(cancel.shown.size(), 1);
            QVERIFY(cancel.shown.at(0).startsWith(QStringLiteral("This assignment has been modified.")));
        }
        QVERIFY(m_window->isVisible());
        ScriptedMessages discard({QMessageBox::No});
        QVERIFY(m_window->close());
        QVERIFY(QSettings().contains(QStringLiteral("mwGeometry")));
    }

    void screenshot()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("A picture of the window is taken on an X display only.");
        ModalScript script({press("ok", 12)});
        activateTopic(script);
        m_window->resize(1235, 750);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        QTest::qWait(200);
        const QString file = QDir(veltoTestOutputDir()).filePath(QStringLiteral("main-window.png"));
        QVERIFY(m_window->grab().save(file));
    }
};

VELTO_TEST_CLASS(TstMainWindow)
#include "tst_mainwindow.moc"
