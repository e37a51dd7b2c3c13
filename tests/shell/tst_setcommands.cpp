// The question-set list of the main window: its rows, the context menu's enabled states, every set
// command through its action (effect, kept row, one undo step or none), drag and drop, the
// shortcuts the window's event filter routes, and the options and directions dialogs of a set.

#include "activationfixture.h"
#include "commandfixture.h"
#include "mchangedirectionsdlg.h"
#include "mmathlistwidget.h"
#include "mreadonlygenerator.h"
#include "mscreenassignment.h"
#include "testregistry.h"

#include <QAction>
#include <QApplication>
#include <QDataStream>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QShortcutEvent>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Also true for a set without questions, because the loop then never runs, so a caller has to pass
// a set that has some.
bool allHaveFormat(MGenerator* set, int format)
{
    for (int i = 0; i < set->questionCount(); ++i) {
        if (set->questionAt(i)->format() != format)
            return false;
    }
    return true;
}

// Values in question order, so index i of a snapshot taken before a command and of one taken after
// it mean the same question as long as the command does not reorder the set.
QList<int> spaces(MGenerator* set)
{
    QList<int> result;
    for (int i = 0; i < set->questionCount(); ++i)
        result << set->questionAt(i)->spaceAfter();
    return result;
}

// The list holds pointers, not copies, so comparing two of these lists tells whether the same
// objects stand in the same order, not whether their contents are equal.
QList<MExpQuestion*> questionsOf(MGenerator* set)
{
    QList<MExpQuestion*> result;
    for (int i = 0; i < set->questionCount(); ++i)
        result << set->questionAt(i);
    return result;
}

} // namespace

// Qt Test calls init() and cleanup() around each data row, so each row starts the fixture anew.
// The document comes from a static accessor of the fixture, while the actions and the list belong
// to the window held by f.
class TstSetCommands : public QObject
{
    Q_OBJECT

    CommandFixture f;

    MDocument& document() { return CommandFixture::document(); }
    // Goes through f.window at each call, so it needs the fixture to be started.
    const MainWindow::SetActions& actions() { return f.window->setActions(); }

    // Sets A (3 multiple choice), B (1 free response), C (5 multiple choice).
    void threeSets()
    {
        // With 3 + 1 + 5 questions the numbers run from 1 to 9, which dragAndDrop checks at both
        // ends. The data tables rely on B having a single free-response question, so changing a
        // size here changes what several rows expect.
        f.addSet(3, 'A');
        f.addSet(1, 'B', false);
        f.addSet(5, 'C');
        f.settle();
    }

    // Opens the context menu on a row; returns the enabled states it showed, in menu order.
    QList<bool> menuStates(int row)
    {
        // Filled from the timer below while the menu is open. questionSetContextMenu() holds
        // control until the menu closes, so code placed after that call would come too late to
        // read the states.
        QList<bool> states;
        QMenu* menu = f.window->setContextMenu();
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Ticks that come before the menu is up are skipped and the next one tries again 5 ms
            // later. This also keeps a tick after the close from appending the states a second
            // time.
            if (QApplication::activePopupWidget() != menu)
                return;
            const MainWindow::SetActions& a = actions();
            // This order is the order of the 13 booleans in contextMenuStates_data(); an action
            // added or moved here needs the same change in each row there.
            for (QAction* action : {a.modify, a.regenerate, a.remove, a.changeDirections, a.toFreeResponse,
                                    a.toMultipleChoice, a.scrambleQuestions, a.scrambleChoices, a.increaseSpace,
                                    a.decreaseSpace, a.moveUp, a.moveDown, a.highlight})
                states << action->isEnabled();
            // Closing the menu is what lets questionSetContextMenu() return to this function.
            menu->close();
        });
        poll.start(5);
        QListWidget* list = f.setList();
        // visualItemRect() gives viewport coordinates, and the centre of the row's rectangle makes
        // the handler find exactly that row.
        f.window->questionSetContextMenu(list->visualItemRect(list->item(row)).center());
        return states;
    }

private slots:
    void initTestCase()
    {
        CommandFixture::initOnce();
        ActivationGenerator::classRecord();
    }
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void rowsAndLabels()
    {
        threeSets();
        // A set without questions still gets its row, so the list has 4 rows while the status
        // label speaks of 3 sets.
        f.addSet(0, 'D');
        f.settle();
        QListWidget* list = f.setList();
        QCOMPARE(list->count(), 4);
        QCOMPARE(list->item(0)->text(), QStringLiteral("3 \u00d7 Set a"));
        QCOMPARE(list->item(0)->toolTip(), list->item(0)->text());
        QCOMPARE(list->item(3)->text(), QStringLiteral("0 \u00d7 Set D"));
        // Each row keeps the pointer to its set under Qt::UserRole; dragAndDrop() relies on the
        // same link to compare rows with the document.
        QCOMPARE(list->item(2)->data(Qt::UserRole).value<MGenerator*>(), CommandFixture::setAt(2));
        // Only sets with questions count.
        QCOMPARE(f.window->ui()->statusNumSetsLabel->text(), QStringLiteral("Current question sets (3):"));
        // 3 + 1 + 5 + 0 questions make 9.
        QVERIFY(f.window->ui()->statusNumQuestionsLabel->text().startsWith(QStringLiteral("9 question")));
        QVERIFY(f.window->ui()->statusNumPagesLabel->text().contains(QRegularExpression(QStringLiteral("^\\d+\\.\\d\\d pages$"))));

        // A dragged row carries its set through the stream under the registered name.
        QCOMPARE(QMetaType::fromName("MGenerator*"), QMetaType::fromType<MGenerator*>());
        QByteArray bytes;
        {
            // The inner scope ends the writing stream before the bytes are read back.
            QDataStream out(&bytes, QIODevice::WriteOnly);
            out << list->item(1)->data(Qt::UserRole);
        }
        QDataStream in(bytes);
        QVariant back;
        in >> back;
        QCOMPARE(in.status(), QDataStream::Ok);
        // The very same pointer comes back, not a copy of the set, so streamed row data has a
        // meaning only inside the running process.
        QCOMPARE(back.value<MGenerator*>(), CommandFixture::setAt(1));

        // The rows hold pointers to the sets, so once the sets are deleted the list must be
        // refreshed; a count of 0 shows that no row is left pointing at one of them.
        document().deleteAllSets();
        f.window->onDocumentChanged(false);
        QCOMPARE(list->count(), 0);
    }

    void contextMenuStates_data()
    {
        QTest::addColumn<int>("row");
        // modify, regenerate, delete, directions, free response, multiple choice, scramble questions,
        // scramble choices, increase, decrease, up, down, highlight
        QTest::addColumn<QList<bool>>("states");
        // Row 0 is already multiple choice, so that conversion is off, and as the first row it
        // cannot move up.
        QTest::newRow("first, multiple choice")
            << 0 << QList<bool>{true, true, true, true, true, false, true, true, true, true, false, true, true};
        // A single question leaves nothing to reorder and a free-response set has no choices to
        // shuffle, so both scramble entries are off. Row 1 has neighbours on both sides, so both
        // moves are on.
        QTest::newRow("one free-response question")
            << 1 << QList<bool>{true, true, true, true, false, true, false, false, true, true, true, true, true};
        // Being read-only switches off modify and regenerate, but deleting, converting, scrambling
        // and spacing stay on. Moving down is off because the set is the last of four.
        QTest::newRow("last, read-only")
            << 3 << QList<bool>{false, false, true, true, true, false, true, true, true, true, true, false, true};
    }
    void contextMenuStates()
    {
        QFETCH(int, row);
        QFETCH(QList<bool>, states);
        threeSets();
        // The unique_ptr keeps the source set until the test ends; only its read-only copy goes
        // into the document, where it becomes row 3 behind A, B and C.
        std::unique_ptr<TestGenerator> live(newFilledSet(4));
        document().sets().addTail(live->makeReadOnlyCopy());
        f.settle();
        QCOMPARE(menuStates(row), states);
        // The shortcuts of moving and scrambling work again after the menu.
        QVERIFY(actions().moveUp->isEnabled() && actions().moveDown->isEnabled());
        // A disabled QAction does not react to its shortcut. The menu has just shown moveUp
        // disabled for row 0, scrambleQuestions for row 1 and moveDown for row 3, so leaving those
        // states in place would silence the keys for other rows too.
        QVERIFY(actions().scrambleQuestions->isEnabled());
    }

    void commands_data()
    {
        // The command column is a key of the byName table in commands(). The order column has one
        // letter per remaining set, and rowAfter is the row expected to be current once the
        // command is done.
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("modifies");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("rowAfter");
        QTest::newRow("free response") << "toFreeResponse" << 0 << true << "ABC" << 0;
        // Row 1 is B, the one free-response set, so this conversion has something to change.
        QTest::newRow("multiple choice") << "toMultipleChoice" << 1 << true << "ABC" << 1;
        QTest::newRow("scramble questions") << "scrambleQuestions" << 2 << true << "ABC" << 2;
        // One question has no other order, so the command must leave the document unmodified and
        // record no undo step.
        QTest::newRow("scramble one question") << "scrambleQuestions" << 1 << false << "ABC" << 1;
        QTest::newRow("scramble choices") << "scrambleChoices" << 2 << true << "ABC" << 2;
        QTest::newRow("increase space") << "increaseSpace" << 1 << true << "ABC" << 1;
        QTest::newRow("decrease space") << "decreaseSpace" << 2 << true << "ABC" << 2;
        // The current row follows the set that moved: B goes from row 1 to row 0, and the order
        // ABC becomes BAC.
        QTest::newRow("move up") << "moveUp" << 1 << true << "BAC" << 0;
        QTest::newRow("move up the first") << "moveUp" << 0 << false << "ABC" << 0;
        QTest::newRow("move down") << "moveDown" << 0 << true << "BAC" << 1;
        QTest::newRow("move down the last") << "moveDown" << 2 << false << "ABC" << 2;
        // C slides up into the freed row 1, so the current row keeps its index; in the next case
        // row 2 no longer exists and the selection falls back to row 1.
        QTest::newRow("delete the middle") << "remove" << 1 << true << "AC" << 1;
        QTest::newRow("delete the last") << "remove" << 2 << true << "AB" << 1;
        QTest::newRow("regenerate") << "regenerate" << 2 << true << "ABC" << 2;
        // Highlighting changes the selection in the page view, not the document, so there is
        // nothing to undo.
        QTest::newRow("highlight") << "highlight" << 2 << false << "ABC" << 2;
    }
    void commands()
    {
        QFETCH(QString, command);
        QFETCH(int, row);
        QFETCH(bool, modifies);
        QFETCH(QString, order);
        QFETCH(int, rowAfter);
        threeSets();
        // Taken before the command runs, because afterwards the same row may hold another set:
        // after moving row 1 up, row 1 is A.
        MGenerator* set = CommandFixture::setAt(row);
        const QList<MExpQuestion*> before = questionsOf(set);
        const QList<int> spaceBefore = spaces(set);
        const QByteArray settingsBefore = set->settingsKey();
        f.setList()->setCurrentRow(row);
        // One selected question gives the remove case a selection that has to disappear. It also
        // shows that the spacing actions work on the whole set: C has one question selected, yet
        // all five are expected to lose space.
        f.window->pageView()->selectQuestionExclusive(set->questionAt(0));

        const MainWindow::SetActions& a = actions();
        const QHash<QString, QAction*> byName = {
            {"toFreeResponse", a.toFreeResponse}, {"toMultipleChoice", a.toMultipleChoice},
            {"scrambleQuestions", a.scrambleQuestions}, {"scrambleChoices", a.scrambleChoices},
            {"increaseSpace", a.increaseSpace}, {"decreaseSpace", a.decreaseSpace}, {"moveUp", a.moveUp},
            {"moveDown", a.moveDown}, {"remove", a.remove}, {"regenerate", a.regenerate}, {"highlight", a.highlight}};
        // A name missing from the table would give a null action here, so a new data row needs a
        // matching entry in byName.
        byName.value(command)->trigger();

        QCOMPARE(CommandFixture::order(), order);
        QCOMPARE(document().isModified(), modifies);
        QCOMPARE(f.window->isWindowModified(), modifies);
        // One command is one undo step however many questions it touches, and a command without
        // effect adds none.
        QCOMPARE(f.window->undoCount(), modifies ? 1 : 0);
        QCOMPARE(f.setList()->currentRow(), rowAfter);
        QCOMPARE(f.setList()->count(), order.size());
        // Every change renumbers the questions from the start.
        QCOMPARE(CommandFixture::numbers(), [] {
            // The expected numbers follow the count left in the document: removing B leaves 3 + 5
            // questions, so 1 to 8, and removing C leaves 1 to 4.
            QList<int> expected;
            for (int n = 1; n <= CommandFixture::document().questionCount(); ++n)
                expected << n;
            return expected;
        }());

        // The checks particular to one command start here. The moves need none, since order() and
        // the current row have already covered them.
        if (command == QLatin1String("toFreeResponse"))
            QVERIFY(allHaveFormat(set, 9));
        else if (command == QLatin1String("toMultipleChoice"))
            QVERIFY(allHaveFormat(set, 8));
        else if (command == QLatin1String("scrambleQuestions") && modifies)
            QVERIFY(questionsOf(set) != before);
        else if (command == QLatin1String("increaseSpace") || command == QLatin1String("decreaseSpace")) {
            // The spacing changes by 144 per command and stops at 0: a question with 100 would go
            // to max(0, 100 - 144) = 0, not to a negative value.
            const int step = command == QLatin1String("increaseSpace") ? 144 : -144;
            const QList<int> after = spaces(set);
            for (int i = 0; i < after.size(); ++i)
                QCOMPARE(after.at(i), std::max(0, spaceBefore.at(i) + step));
        } else if (command == QLatin1String("regenerate")) {
            // Regenerating keeps the number of questions and the settings of the set but must
            // replace each question object, which the loop below checks by address.
            QCOMPARE(set->questionCount(), before.size());
            QCOMPARE(set->settingsKey(), settingsBefore);
            for (MExpQuestion* question : questionsOf(set))
                QVERIFY(!before.contains(question));
        } else if (command == QLatin1String("highlight")) {
            // The selection made before the command is replaced by the whole set, in question
            // order.
            QCOMPARE(f.window->pageView()->selectedQuestions(), before);
        } else if (command == QLatin1String("remove")) {
            // No question of the deleted set stays selected.
            QVERIFY(f.window->pageView()->selectedQuestions().isEmpty());
        }

        if (modifies) {
            // A single undo has to bring back the original order and three rows, also after a
            // removal. The set pointer from above is not used again here.
            f.window->ui()->actionUndo->trigger();
            QCOMPARE(CommandFixture::order(), QStringLiteral("ABC"));
            QCOMPARE(f.setList()->count(), 3);
        }
    }

    // Tries the three ways in: activating the row, the modify action and the regenerate action.
    // None may open a dialog, replace a question or leave an undo step.
    void readOnlySetIsNeitherEditedNorRegenerated()
    {
        std::unique_ptr<TestGenerator> live(newFilledSet(4));
        document().sets().addTail(live->makeReadOnlyCopy());
        f.settle();
        MGenerator* set = CommandFixture::setAt(0);
        const QList<MExpQuestion*> before = questionsOf(set);
        f.setList()->setCurrentRow(0);
        ModalScript script({});
        // Emitting the signal directly avoids depending on the platform's setting for whether a
        // single or a double click activates an item.
        emit f.setList()->itemActivated(f.setList()->item(0));
        actions().modify->trigger();
        actions().regenerate->trigger();
        QVERIFY(script.opened.isEmpty());
        QCOMPARE(questionsOf(set), before);
        QVERIFY(!document().isModified());
        QCOMPARE(f.window->undoCount(), 0);
    }

    void regeneratingAnEmptySetShowsNoProgress()
    {
        f.addSet(0, 'A');
        f.settle();
        f.setList()->setCurrentRow(0);
        QStringList modals;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // A modal window is noted by class name and closed at once, so an unexpected one fails
            // the check below instead of blocking the test.
            if (QWidget* modal = QApplication::activeModalWidget()) {
                modals << QString::fromLatin1(modal->metaObject()->className());
                modal->close();
            }
        });
        poll.start(5);
        actions().regenerate->trigger();
        QVERIFY(modals.isEmpty());
        // Regenerating still counts as a command when the set has no questions, so one undo step
        // is recorded.
        QCOMPARE(f.window->undoCount(), 1);
    }

    void doubleClickEditsTheSet()
    {
        // The pointer is kept to show later that the dialog edits this very object: setAt(0) must
        // still be it, now with 4 questions instead of 3.
        auto* set = new ActivationGenerator;
        set->fill(3);
        document().sets().addTail(set);
        f.addSet(2, 'B');
        f.settle();
        f.setList()->setCurrentRow(0);
        // The first dialog edits the set; "Add & Continue" adds a copy right after it.
        ModalScript script({press("addContinue", 4, 7), press("ok", 2)});
        emit f.setList()->itemActivated(f.setList()->item(0));
        QCOMPARE(script.opened.size(), 2);
        QCOMPARE(document().sets().count(), 3);
        QCOMPARE(CommandFixture::setAt(0), set);
        QCOMPARE(set->questionCount(), 4);
        QCOMPARE(CommandFixture::setAt(1)->questionCount(), 2);
        // The edited set has 4 questions, the added copy 2 and B 2, so the numbers run to 8.
        QCOMPARE(CommandFixture::numbers(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8}));
        // The edit and the set added by continuing from it are undone together, as one step.
        QCOMPARE(f.window->undoCount(), 1);
        QCOMPARE(f.setList()->count(), 3);
    }

    void dragAndDrop_data()
    {
        // As in QAbstractItemModel::moveRow(), "to" is the row the item is put in front of,
        // counted before it is taken out. Moving 0 to 3 therefore puts A behind C, and moving 0 to
        // 2 puts it between B and C.
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("current");
        QTest::newRow("first below the third") << 0 << 3 << "BCA" << 0;
        QTest::newRow("first below the second") << 0 << 2 << "BAC" << 0;
        QTest::newRow("last to the top") << 2 << 0 << "CAB" << 2;
        QTest::newRow("last above the second") << 2 << 1 << "ACB" << 2;
        // The document follows the row that moved, whichever row is current.
        QTest::newRow("another row current") << 0 << 2 << "BAC" << 2;
    }
    void dragAndDrop()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, order);
        QFETCH(int, current);
        threeSets();
        QListWidget* list = f.setList();
        list->setCurrentRow(current);
        // What the list widget does on an internal drop.
        QVERIFY(list->model()->moveRow(QModelIndex(), from, QModelIndex(), to));
        // Nothing is called between the move and this check, so the document must have followed
        // the model's own signal.
        QCOMPARE(CommandFixture::order(), order);
        // Rows and document must agree set by set; a row tied to the wrong set would send later
        // commands to that one.
        for (int i = 0; i < list->count(); ++i)
            QCOMPARE(list->item(i)->data(Qt::UserRole).value<MGenerator*>(), CommandFixture::setAt(i));
        QCOMPARE(CommandFixture::numbers().first(), 1);
        QCOMPARE(CommandFixture::numbers().last(), 9);
        QCOMPARE(f.window->undoCount(), 1);
    }

    void shortcutsThroughTheEventFilter()
    {
        threeSets();
        f.setList()->setCurrentRow(0);
        // Alt+F is also the File menu's mnemonic: the window gives it to the set command.
        QShortcutEvent freeResponse(QKeySequence(Qt::ALT | Qt::Key_F), 0, true);
        // The event goes to the menu bar, as it would for a mnemonic, and is marked ambiguous
        // because two owners claim the key. The filter has to take it before the menu opens.
        QApplication::sendEvent(f.window->ui()->menuBar, &freeResponse);
        QVERIFY(allHaveFormat(CommandFixture::setAt(0), 9));
        QCOMPARE(f.window->undoCount(), 1);

        const QList<int> before = spaces(CommandFixture::setAt(0));
        QShortcutEvent increase(QKeySequence(Qt::ALT | Qt::Key_Equal), 0, true);
        // With questions selected in the page view, Alt+= is theirs.
        f.window->pageView()->selectQuestionExclusive(CommandFixture::setAt(2)->questionAt(0));
        // The selected question belongs to C while row 0 is current, so a wrongly routed key would
        // show up as changed spacing in A.
        QApplication::sendEvent(f.window.get(), &increase);
        QCOMPARE(spaces(CommandFixture::setAt(0)), before);
        f.window->pageView()->clearSelectedQuestions();
        QApplication::sendEvent(f.window.get(), &increase);
        QCOMPARE(spaces(CommandFixture::setAt(0)).first(), before.first() + 144);
        // One step is the conversion and one the increase sent after the selection was cleared.
        QCOMPARE(f.window->undoCount(), 2);
    }

    void changeDirections_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("expected");
        // The expected text joins the directions of A, B and C. A and B start with the same
        // directions, so Yes changes both, while No changes just the set whose dialog was opened.
        QTest::newRow("shared, yes") << true << int(QMessageBox::Yes) << "New|New|Other";
        QTest::newRow("shared, no") << true << int(QMessageBox::No) << "New|Find each sum.|Other";
        QTest::newRow("cancelled") << false << int(QMessageBox::Yes) << "Find each sum.|Find each sum.|Other";
    }
    void changeDirections()
    {
        QFETCH(bool, accept);
        QFETCH(int, answer);
        QFETCH(QString, expected);
        f.addSet(2, 'A');
        f.addSet(2, 'B');
        // Directions of its own keep C out of the sharing, so it must read "Other" in each case.
        f.addSet(2, 'C')->setGeneratedDirections("Other");
        f.settle();
        f.setList()->setCurrentRow(0);
        QStringList asked;
        setMessagePrompt([&](QWidget*, QMessageBox::Icon, const QString& title, const QString&,
                             QMessageBox::StandardButtons) {
            asked << title;
            return QMessageBox::StandardButton(answer);
        });
        QString shown;
        bool previewShown = false;
        // Queued before the action is triggered, because trigger() does not return while the
        // dialog is open; the lambda runs inside the dialog's event loop.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<MChangeDirectionsDlg*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* editor = dialog->findChild<QPlainTextEdit*>(QStringLiteral("plainTextEdit"));
            shown = editor->toPlainText();
            previewShown = !dialog->preview()->list().isEmpty();
            editor->setPlainText(QStringLiteral("New"));
            // The new text is typed in before rejecting too, so the cancelled case proves that an
            // edit is dropped.
            accept ? dialog->accept() : dialog->reject();
        });
        actions().changeDirections->trigger();

        QCOMPARE(shown, QStringLiteral("Find each sum."));
        QVERIFY(previewShown);
        QStringList now;
        for (int i = 0; i < 3; ++i)
            now << QString::fromUtf8(CommandFixture::setAt(i)->effectiveDirections().data());
        QCOMPARE(now.join(QLatin1Char('|')), expected);
        // The question about sharing comes once after accepting, whatever the answer is, and not
        // at all after cancelling.
        QCOMPARE(asked, accept ? QStringList{QStringLiteral("Shared Directions")} : QStringList());
        QCOMPARE(f.window->undoCount(), accept ? 1 : 0);
    }
};

// Because the Q_OBJECT class is declared in a source file, the generated .moc file has to be
// included after it.
VELTO_TEST_CLASS(TstSetCommands)
#include "tst_setcommands.moc"
