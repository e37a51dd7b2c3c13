// The page view's question commands inside the main window: every key with the view focused, its
// effect and its undo steps, and the set list following clicks on the pages.

#include "activationfixture.h"
#include "commandfixture.h"
#include "mchangedirectionsdlg.h"
#include "mcustomquestionhook.h"
#include "mscreenassignment.h"
#include "testregistry.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace {

// Answers the dialogs the commands open: options dialogs with OK for three questions, the
// directions dialog with "New"; popups are closed.
class PageViewDialogAnswerer : public QObject
{
public:
    // Starts polling at once. An answerer must exist before the key or click is sent, because a
    // modal dialog holds up that call and only the timer, firing inside the dialog's event loop,
    // can end it.
    PageViewDialogAnswerer()
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            // Popups are looked at first, and the tick ends after closing one, so a popup and a
            // dialog are not handled in the same tick.
            if (QWidget* popup = QApplication::activePopupWidget()) {
                ++popups;
                popup->close();
                return;
            }
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (auto* options = qobject_cast<ActivationOptions*>(modal)) {
                // An options dialog that is not fitted yet is left alone; the next tick, 5 ms
                // later, looks again. It is counted only when it is answered.
                if (options->isFitted()) {
                    ++optionsDialogs;
                    // The call press("ok", 3) returns a callable, which is then applied to the
                    // dialog. The count of three keeps set A at its size.
                    press("ok", 3)(options);
                }
            } else if (auto* directions = qobject_cast<MChangeDirectionsDlg*>(modal)) {
                auto* editor = directions->findChild<QPlainTextEdit*>(QStringLiteral("plainTextEdit"));
                editor->setPlainText(QStringLiteral("New"));
                directions->accept();
            }
        });
        m_timer.start(5);
    }
    // The counters are read by the tests afterwards: they tell that a menu or an options dialog
    // really appeared, and how many times.
    int popups = 0;
    int optionsDialogs = 0;

private:
    QTimer m_timer;
};

// Lists one identifying value for each question in set order. A fresh set A gives 1, 2, 3, so a
// move shows up as a changed order.
QList<int> pageViewSetValues(MGenerator* set)
{
    QList<int> values;
    for (int i = 0; i < set->questionCount(); ++i)
        values << set->questionAt(i)->identityConstant(1);
    return values;
}

} // namespace

// Each test builds the same two sets, sends real key or mouse events to the page view, and
// compares the document, the selection and the window's undo count. Dialogs opened on the way are
// answered by a PageViewDialogAnswerer living in the test.
class TstPageViewCommands : public QObject
{
    Q_OBJECT

    CommandFixture f;

    MScreenAssignment* view() { return f.window->pageView(); }

    // Set A: three questions with an options dialog; set B: two free-response questions.
    void twoSets()
    {
        auto* a = new ActivationGenerator;
        // The start number is set before fill(3); the tests rely on the three questions then
        // carrying the values 1, 2 and 3.
        a->setStartNum(1);
        a->fill(3);
        a->setDescriptionText(CString("set A"));
        CommandFixture::document().sets().addTail(a);
        // Added after set A, so its two questions get the numbers 4 and 5 that the test rows use.
        f.addSet(2, 'B', false);
        f.settle();
    }

private slots:
    void initTestCase()
    {
        CommandFixture::initOnce();
        ActivationGenerator::classRecord();
    }
    void init() { f.start(); }
    void cleanup()
    {
        // The hook's functions refer to locals of the double-click test. Resetting here as well
        // covers a test that returned early from a failed check.
        MCustomQuestionHook::reset();
        f.stop();
    }

    // The selected column holds question numbers: 1 to 3 are set A, 4 and 5 are set B. The effect
    // text chooses the branch of checks in keys(), so a new text needs a branch there or only the
    // final checks apply.
    void keys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<QString>("effect");
        QTest::addColumn<int>("undoSteps");

        using L = QList<int>;
        // Questions 1 and 2 share a set, which is regenerated as a whole; in the next row 1 and 4
        // lie in different sets and the same command does nothing.
        QTest::newRow("Enter, two questions of one set") << int(Qt::Key_Enter) << L{1, 2} << "regenerated set" << 1;
        QTest::newRow("Return, two sets") << int(Qt::Key_Return) << L{1, 4} << "nothing" << 0;
        QTest::newRow("I") << int(Qt::Key_I) << L{1} << "directions" << 1;
        QTest::newRow("I, two questions") << int(Qt::Key_I) << L{1, 2} << "nothing" << 0;
        QTest::newRow("E, generated question") << int(Qt::Key_E) << L{1} << "nothing" << 0;
        QTest::newRow("Space") << int(Qt::Key_Space) << L{2} << "regenerated question" << 1;
        QTest::newRow("U") << int(Qt::Key_U) << L{2} << "moved up" << 1;
        // Question 4 has a question before it in the document, but it is the first of set B, and a
        // move does not cross into another set.
        QTest::newRow("U, first of a set") << int(Qt::Key_U) << L{4} << "nothing" << 0;
        QTest::newRow("D") << int(Qt::Key_D) << L{2} << "moved down" << 1;
        // Selecting all questions of set B removes the set itself, not just its contents.
        QTest::newRow("Delete, a whole set") << int(Qt::Key_Delete) << L{4, 5} << "set removed" << 1;
        QTest::newRow("Delete, nothing selected") << int(Qt::Key_Delete) << L{} << "nothing" << 0;
        QTest::newRow("F") << int(Qt::Key_F) << L{1} << "free response" << 1;
        QTest::newRow("M") << int(Qt::Key_M) << L{4} << "multiple choice" << 1;
        QTest::newRow("S") << int(Qt::Key_S) << L{1} << "modified" << 1;
        QTest::newRow("+") << int(Qt::Key_Plus) << L{1} << "more space" << 1;
        QTest::newRow("=") << int(Qt::Key_Equal) << L{1} << "more space" << 1;
        QTest::newRow("-") << int(Qt::Key_Minus) << L{1} << "less space" << 1;
        // Copying leaves the document as it was, so no undo step is expected; the same goes for
        // the selection and menu rows below.
        QTest::newRow("X") << int(Qt::Key_X) << L{1} << "clipboard" << 0;
        QTest::newRow("Right, nothing selected") << int(Qt::Key_Right) << L{} << "first selected" << 0;
        QTest::newRow("Left") << int(Qt::Key_Left) << L{2} << "first selected" << 0;
        // The column is a plain int, so key and modifier are packed into one value here and taken
        // apart again in keys().
        QTest::newRow("Shift+F10") << (Qt::SHIFT | Qt::Key_F10).toCombined() << L{1} << "menu" << 0;
    }
    void keys()
    {
        QFETCH(int, key);
        QFETCH(QList<int>, selected);
        QFETCH(QString, effect);
        QFETCH(int, undoSteps);
        twoSets();
        MDocument& doc = CommandFixture::document();
        f.window->show();
        f.window->activateWindow();
        // A widget gets the keyboard focus only in an active window, so the activation is awaited
        // before setFocus() is checked.
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        view()->setFocus();
        QVERIFY(view()->hasFocus());
        for (int number : selected)
            view()->selectQuestionAdditional(doc.findQuestionByNumber(number));
        // Taken before the key is sent, so that the checks can compare the set's questions after
        // the command with those from before it.
        MGenerator* a = CommandFixture::setAt(0);
        MExpQuestion* first = a->questionAt(0);
        MExpQuestion* second = a->questionAt(1);
        // Emptied first, so that a picture found afterwards can only come from this key.
        QApplication::clipboard()->clear();

        PageViewDialogAnswerer answerer;
        const QKeyCombination combination = QKeyCombination::fromCombined(key);
        QTest::keyClick(view(), combination.key(), combination.keyboardModifiers());

        if (effect == "nothing") {
            // A command that does nothing must leave the order, the number of sets and the
            // directions of set A alone; the undo count is checked at the end.
            QCOMPARE(pageViewSetValues(a), (QList<int>{1, 2, 3}));
            QCOMPARE(doc.sets().count(), 2);
            QCOMPARE(a->effectiveDirections(), CString("Find each sum."));
        } else if (effect == "regenerated set") {
            // The new questions' values are not compared, only that one dialog was answered and
            // the set still has three questions.
            QCOMPARE(answerer.optionsDialogs, 1);
            QCOMPARE(a->questionCount(), 3);
        } else if (effect == "directions") {
            QCOMPARE(a->effectiveDirections(), CString("New"));
        } else if (effect == "regenerated question") {
            // Space puts a new question object in the old one's place, and the selection has to
            // move to the new object.
            QVERIFY(a->questionAt(1) != second);
            QCOMPARE(view()->selectedQuestions(), QList<MExpQuestion*>{a->questionAt(1)});
        } else if (effect == "moved up") {
            // Question 2 changes places with question 1, so 1, 2, 3 becomes 2, 1, 3.
            QCOMPARE(pageViewSetValues(a), (QList<int>{2, 1, 3}));
        } else if (effect == "moved down") {
            QCOMPARE(pageViewSetValues(a), (QList<int>{1, 3, 2}));
        } else if (effect == "set removed") {
            QCOMPARE(CommandFixture::order(), QStringLiteral("A"));
            QCOMPARE(f.setList()->count(), 1);
        } else if (effect == "free response") {
            QCOMPARE(first->format(), 9);
        } else if (effect == "multiple choice") {
            QCOMPARE(doc.findQuestionByNumber(4)->format(), 8);
        } else if (effect == "more space") {
            // One press changes the space by 144 from the initial 480, giving 624 here and 336 for
            // the minus key.
            QCOMPARE(first->spaceAfter(), 480 + 144);
        } else if (effect == "less space") {
            QCOMPARE(first->spaceAfter(), 480 - 144);
        } else if (effect == "clipboard") {
            QVERIFY(QApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/png")));
        } else if (effect == "first selected") {
            QCOMPARE(view()->selectedQuestions(), QList<MExpQuestion*>{first});
        } else if (effect == "menu") {
            QCOMPARE(answerer.popups, 1);
        }
        // Runs for each row. For the "modified" effect, which has no branch above, these two lines
        // are the whole check.
        QCOMPARE(doc.isModified(), undoSteps > 0);
        QCOMPARE(f.window->undoCount(), undoSteps);
    }

    // A double-click on a question edits it through the custom-question hook: a custom set in its
    // options dialog, an editable question in the editor.
    void doubleClickOnAQuestion_data()
    {
        QTest::addColumn<QString>("hook");
        QTest::addColumn<int>("optionsDialogs");
        QTest::addColumn<int>("edits");
        QTest::addColumn<int>("undoSteps");
        // The hook column says which of the hook's two questions is answered with yes; "refused"
        // gets no from both, so neither a dialog nor an edit may follow.
        QTest::newRow("custom set") << "custom" << 1 << 0 << 1;
        QTest::newRow("editable") << "editable" << 0 << 1 << 1;
        QTest::newRow("refused") << "refused" << 0 << 0 << 0;
    }
    void doubleClickOnAQuestion()
    {
        QFETCH(QString, hook);
        QFETCH(int, optionsDialogs);
        QFETCH(int, edits);
        QFETCH(int, undoSteps);
        twoSets();
        MGenerator* a = CommandFixture::setAt(0);
        MExpQuestion* second = a->questionAt(1);
        int edited = 0;
        MCustomQuestionHook& installed = MCustomQuestionHook::instance();
        // The functions capture the test's locals by reference, so they must be reset before the
        // test ends.
        installed.isCustomQuestionSet = [&](const MGenerator* set) { return hook == "custom" && set == a; };
        installed.canEditAsCustomQuestion = [&](MQuestion*) { return hook == "editable"; };
        installed.editAsCustomQuestion = [&](MQuestion*) {
            // Returning true reports that the question was edited; the "editable" row expects one
            // undo step from it.
            ++edited;
            return true;
        };
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        const MPlacement& placement = second->placement();
        const MIntRect box = placement.rect();
        // The placement is in page coordinates, so the middle of the box, for example 200 for
        // edges at 100 and 300, is converted to a widget position before it can be clicked.
        const MIntPoint centre = view()->logicalToWidget(
            placement.page, MIntPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
        const QPoint at(centre.x, centre.y);

        PageViewDialogAnswerer answerer;
        QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, at);
        // A real double-click arrives as press, release, double-click, release. The first pair
        // comes from mouseClick, and the third event is sent by hand so that no additional press
        // slips in.
        QMouseEvent doubleClick(QEvent::MouseButtonDblClick, QPointF(at), QPointF(view()->mapToGlobal(at)),
                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        // sendEvent() returns only when the event has been handled, including a modal dialog run
        // from it, so the hook can be reset right after the release.
        QApplication::sendEvent(view(), &doubleClick);
        QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, at);
        MCustomQuestionHook::reset();

        QCOMPARE(answerer.optionsDialogs, optionsDialogs);
        QCOMPARE(edited, edits);
        QCOMPARE(f.window->undoCount(), undoSteps);
        if (hook == "editable")
            QVERIFY(second->lastModifiedDateTime().isValid());
    }

    // A click on a question makes its set the current row of the set list.
    void clickSelectsTheSetRow()
    {
        twoSets();
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // Starts on the row of set A, so that row 1 at the end can only be the result of the
        // click.
        f.setList()->setCurrentRow(0);
        MExpQuestion* fourth = CommandFixture::document().findQuestionByNumber(4);
        const MPlacement& placement = fourth->placement();
        const MIntRect box = placement.rect();
        const MIntPoint centre = view()->logicalToWidget(
            placement.page, MIntPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
        QTest::mouseClick(view(), Qt::LeftButton, Qt::ControlModifier, QPoint(centre.x, centre.y));
        QCOMPARE(view()->selectedQuestions(), QList<MExpQuestion*>{fourth});
        // Question 4 is the first of set B, whose row is 1 because rows count from zero.
        QCOMPARE(f.setList()->currentRow(), 1);
    }
};

VELTO_TEST_CLASS(TstPageViewCommands)
#include "tst_pageviewcommands.moc"
