// Mouse gestures on the assignment view: clicks with modifiers, the right-click menu, the hover
// outline, dragging a question within its set (cursor, bracket, move) and the double-click
// dialogs.

#include "mheadingoptions.h"
#include "testregistry.h"
#include "viewfixture.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Turns a spot given in twips on one page into widget coordinates through the view's own mapping.
// Call it after adjustSize(), as the tests do, so that the mapping matches the layout being
// tested.
QPoint gestureViewPoint(const ViewFixture& f, int page, const MIntPoint& twips)
{
    const MIntPoint point = f.view->logicalToWidget(page, twips);
    return QPoint(point.x, point.y);
}

// Integer midpoint, exact enough to land inside a rectangle: left 100 and right 301 give 200. A
// rectangle of zero size gives back its own corner, which hoverOutline() uses to aim at a bare
// point.
MIntPoint gestureCentre(const MIntRect& rect)
{
    return MIntPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// The number counts through the whole document, not within a set: with sets of 3 and 3, number 5
// is the second question of the second set. The placement is read at the moment of the call, so a
// point taken before a new layout may no longer hit the question.
QPoint gestureQuestionPoint(const ViewFixture& f, int number)
{
    const MPlacement& placement = f.question(number)->placement();
    return gestureViewPoint(f, placement.page, gestureCentre(placement.rect()));
}

// Paper right of the content on a page: no heading, directions or question there.
QPoint gestureEmptyPaper(const ViewFixture& f, int page)
{
    // 200 twips in from the right edge of the paper. Heights in these coordinates are negative
    // going down the page, so -7000 lies below the top.
    return gestureViewPoint(f, page, MIntPoint(f.document->pageSizeInTwips().width - 200, -7000));
}

// Hands the view one mouse event without moving the real pointer. sendEvent() delivers at once, so
// the view's handler has finished when this returns and the result can be checked on the next
// line. The first button argument is the one that caused the event, the second those held
// afterwards: a drag move has no button and the left one held, a release has the left button and
// none held.
void gestureMouse(QWidget* view, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
               Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, QPointF(at), QPointF(view->mapToGlobal(at)), button, buttons, modifiers);
    QApplication::sendEvent(view, &event);
}

// Plays a whole left-button drag as press, one move and release. The callback runs between move
// and release, the point at which the drag cursor and the drop bracket can be seen; the release
// ends the drag. With equal numbers it becomes a click that includes a move.
void gestureDrag(ViewFixture& f, int from, int to, const std::function<void()>& whileOver = {})
{
    MScreenAssignment* view = f.view.get();
    gestureMouse(view, QEvent::MouseButtonPress, gestureQuestionPoint(f, from), Qt::LeftButton, Qt::LeftButton);
    gestureMouse(view, QEvent::MouseMove, gestureQuestionPoint(f, to), Qt::NoButton, Qt::LeftButton);
    if (whileOver)
        whileOver();
    gestureMouse(view, QEvent::MouseButtonRelease, gestureQuestionPoint(f, to), Qt::LeftButton, Qt::NoButton);
}

// Closes whatever popup or modal dialog opens, counting them.
struct GestureModalCloser
{
    // Create it before the gesture that opens something: a menu or modal dialog runs its own event
    // loop inside the mouse event, and the timer ticks in that loop. Dialogs are rejected unless
    // true is passed.
    explicit GestureModalCloser(bool acceptDialogs = false)
    {
        // A popup is looked for first, as it can stand above a modal dialog. One tick closes at
        // most one thing, so whatever opens next is met and counted by a later tick.
        QObject::connect(&timer, &QTimer::timeout, [this, acceptDialogs] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                ++popups;
                popup->close();
            } else if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                ++dialogs;
                acceptDialogs ? dialog->accept() : dialog->reject();
            }
        });
        timer.start(5);
    }
    QTimer timer;
    int popups = 0;
    int dialogs = 0;
};

// Lists the questions in their present order by a constant that travels with them. Question
// numbers would not show a move, because they are given out again by position. The constants run
// on through the sets: with sets of 3 and 3 the second one reads 4, 5, 6.
QList<int> gestureSetValues(MGenerator* set)
{
    QList<int> values;
    for (int i = 0; i < set->questionCount(); ++i)
        values << set->questionAt(i)->identityConstant(1);
    return values;
}

} // namespace

// Each test builds its own fixture, lays the document out with adjustSize(), and then sends events
// and compares selection, order, outline or modified flag. The override cursor belongs to the
// application rather than the fixture, so a test that sets one has to take it off again.
class TstMouseGestures : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test, so the document classes are registered by the
    // time a fixture builds a document.
    void initTestCase()
    {
        registerDocumentClasses();
        TestGenerator::classRecord();
    }

    void pressAndReleaseOnOneQuestionMovesNothing()
    {
        ViewFixture f({6});
        f.view->adjustSize();
        // Cleared after the layout, so that a set flag further down can come only from the
        // gesture.
        f.document->setModified(false);
        gestureDrag(f, 5, 5);
        QCOMPARE(gestureSetValues(f.set(0)), (QList<int>{1, 2, 3, 4, 5, 6}));
        QVERIFY(!f.document->isModified());
        // The press still selects the question, although nothing is moved.
        QCOMPARE(f.selectedNumbers(), QList<int>{5});
        QVERIFY(!f.view->isDragging());
        // overrideCursor() is null when the application's cursor stack is empty, so the drag has
        // left no cursor behind.
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    // The dragged question takes the place of the one it is dropped on. Going down, 2 dropped on 4
    // ends in fourth place, after 4: 1, 3, 4, 2, 5. Going up, 4 dropped on 2 ends in second place,
    // before 2: 1, 4, 2, 3, 5.
    void draggingMovesWithinTheSet_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("down") << 2 << 4 << QList<int>{1, 3, 4, 2, 5};
        QTest::newRow("up") << 4 << 2 << QList<int>{1, 4, 2, 3, 5};
    }
    void draggingMovesWithinTheSet()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, order);
        ViewFixture f({5, 2});
        f.view->adjustSize();
        f.document->setModified(false);
        // Puts the real pointer away from the questions, so the drag has to follow the positions
        // carried by the events and not the pointer on the screen.
        QCursor::setPos(0, 0);
        QRect bracket;
        // No Qt cursor shape is negative, so -1 stands for "no override cursor" and cannot match
        // an expected shape.
        int cursorShape = -1;
        gestureDrag(f, from, to, [&] {
            cursorShape = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : -1;
            bracket = f.page(f.question(to)->placement().page)->dropRect();
            // Inside the lambda a failing QVERIFY returns from the lambda alone. The failure is
            // recorded, and gestureDrag() still sends the release.
            QVERIFY(f.view->isDragging());
        });
        QCOMPARE(cursorShape, int(Qt::DragMoveCursor));
        QVERIFY(!bracket.isNull());
        // The constants show the new order, while the numbers below must again run 1 to 5 by
        // position. The second set still starts at 6, as its neighbour keeps five questions.
        QCOMPARE(gestureSetValues(f.set(0)), order);
        for (int i = 0; i < 5; ++i)
            QCOMPARE(f.set(0)->questionAt(i)->number(), i + 1);
        QCOMPARE(f.set(1)->questionAt(0)->number(), 6);
        QVERIFY(f.document->isModified());
        QVERIFY(!QGuiApplication::overrideCursor());
        // The bracket seen during the drag has to be gone after the drop.
        QVERIFY(f.page(1)->dropRect().isNull());
    }

    // Question 2 is in the first set and 5 in the second. Over the foreign set the cursor turns to
    // the forbidden shape and no bracket appears, and the release leaves both orders and the
    // modified flag alone.
    void noDropOnAnotherSet()
    {
        ViewFixture f({3, 3});
        f.view->adjustSize();
        f.document->setModified(false);
        int cursorShape = -1;
        gestureDrag(f, 2, 5, [&] {
            cursorShape = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->shape() : -1;
            QVERIFY(f.page(1)->dropRect().isNull());
        });
        QCOMPARE(cursorShape, int(Qt::ForbiddenCursor));
        QCOMPARE(gestureSetValues(f.set(0)), (QList<int>{1, 2, 3}));
        QCOMPARE(gestureSetValues(f.set(1)), (QList<int>{4, 5, 6}));
        QVERIFY(!f.document->isModified());
    }

    // A cursor set elsewhere (a wait cursor) outlives clicks and drags on the view.
    void overrideCursorStackIsKept_data()
    {
        QTest::addColumn<bool>("dragOver");
        QTest::newRow("click") << false;
        QTest::newRow("drag") << true;
    }
    void overrideCursorStackIsKept()
    {
        QFETCH(bool, dragOver);
        ViewFixture f({3, 3});
        f.view->adjustSize();
        // Puts one cursor on the stack before the view is touched. The view may take off only
        // cursors it has put there itself, or the wait cursor would be lost.
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        // The drag goes from the first set to the second, where a drop is refused. The other
        // branch sends a release with no press before it, so the view has no drag of its own to
        // end.
        if (dragOver)
            gestureDrag(f, 1, 5);
        else
            gestureMouse(f.view.get(), QEvent::MouseButtonRelease, gestureEmptyPaper(f, 1), Qt::LeftButton,
                         Qt::NoButton);
        QVERIFY(QGuiApplication::overrideCursor());
        QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Takes off the test's own cursor. If the stack is not empty after that, the view has left
        // one of its cursors on it.
        QGuiApplication::restoreOverrideCursor();
        QVERIFY(!QGuiApplication::overrideCursor());
    }

    void clicksOffQuestions_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("startEmpty");
        // A small code read by the test: a leading "kept" stands for the selection before the
        // click, a trailing "page2" for the questions on page 2. "kept+page2" matches both, "none"
        // matches neither and so means an empty selection.
        QTest::addColumn<QString>("expected");
        const int shift = int(Qt::ShiftModifier);
        const int both = int(Qt::ShiftModifier | Qt::ControlModifier);
        QTest::newRow("shift on page 2") << "page2" << shift << false << "page2";
        QTest::newRow("ctrl+shift on page 2 adds") << "page2" << both << false << "kept+page2";
        QTest::newRow("ctrl+shift on page 2 from nothing") << "page2" << both << true << "page2";
        QTest::newRow("plain on page 2") << "page2" << 0 << false << "none";
        QTest::newRow("shift on the heading") << "heading" << shift << false << "none";
        QTest::newRow("shift outside the pages") << "outside" << shift << false << "none";
        QTest::newRow("ctrl+shift outside the pages") << "outside" << both << false << "kept";
    }
    void clicksOffQuestions()
    {
        QFETCH(QString, where);
        QFETCH(int, modifiers);
        QFETCH(bool, startEmpty);
        QFETCH(QString, expected);
        // Forty questions run over onto a second page, which the checks below confirm before the
        // click relies on it.
        ViewFixture f({40, 2});
        f.document->heading().title = "Sums";
        f.document->setModified(true);
        f.view->adjustSize();
        QVERIFY(f.view->pageWidgetCount() >= 2);
        QList<MExpQuestion*> onPage2;
        f.document->questionsOnPage(2, onPage2);
        QVERIFY(!onPage2.isEmpty());
        if (!startEmpty)
            f.view->selectQuestionExclusive(f.question(1));
        // Copied before the click, as the click may replace the selection.
        const QList<MExpQuestion*> kept = f.view->selectedQuestions();

        // Stands for "page2"; the other two places overwrite it.
        QPoint at = gestureEmptyPaper(f, 2);
        if (where == "heading") {
            MIntRect heading;
            f.document->headingAt(1, MIntPoint(0, 0), &heading);
            at = gestureViewPoint(f, 1, gestureCentre(heading));
        } else if (where == "outside") {
            // Widget pixels in the top left corner, not twips on a page.
            at = QPoint(2, 2);
        }
        QTest::mouseClick(f.view.get(), Qt::LeftButton, Qt::KeyboardModifiers(modifiers), at);

        QList<MExpQuestion*> expectedSelection;
        if (expected.startsWith("kept"))
            expectedSelection = kept;
        if (expected.endsWith("page2"))
            expectedSelection += onPage2;
        // The lists are compared in order as well: the kept question comes first, then those of
        // page 2 as questionsOnPage() gives them.
        QCOMPARE(f.view->selectedQuestions(), expectedSelection);
    }

    // Questions 1 and 3 are selected before the press on 6. A plain press leaves 6 alone and
    // starts a drag. Shift selects from 3 to 6, across the border between the sets after 4, and
    // drops 1. With Ctrl as well, 1 stays. Ctrl alone adds just 6. With a modifier held, no drag
    // begins.
    void clicksOnQuestions_data()
    {
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<bool>("dragging");
        QTest::newRow("plain") << 0 << QList<int>{6} << true;
        QTest::newRow("shift") << int(Qt::ShiftModifier) << QList<int>{3, 4, 5, 6} << false;
        QTest::newRow("ctrl+shift") << int(Qt::ShiftModifier | Qt::ControlModifier) << QList<int>{1, 3, 4, 5, 6}
                                    << false;
        QTest::newRow("ctrl") << int(Qt::ControlModifier) << QList<int>{1, 3, 6} << false;
    }
    void clicksOnQuestions()
    {
        QFETCH(int, modifiers);
        QFETCH(QList<int>, after);
        QFETCH(bool, dragging);
        ViewFixture f({4, 3});
        f.view->adjustSize();
        // Question 3 is added last, and the shift rows expect the range to begin there.
        f.view->selectQuestionAdditional(f.question(1));
        f.view->selectQuestionAdditional(f.question(3));
        QTest::mousePress(f.view.get(), Qt::LeftButton, Qt::KeyboardModifiers(modifiers), gestureQuestionPoint(f, 6));
        QCOMPARE(f.selectedNumbers(), after);
        // Checked between press and release, since the release ends the drag.
        QCOMPARE(f.view->isDragging(), dragging);
        QTest::mouseRelease(f.view.get(), Qt::LeftButton, Qt::KeyboardModifiers(modifiers), gestureQuestionPoint(f, 6));
        QVERIFY(!f.view->isDragging());
    }

    // A right press on a selected question keeps the whole selection, so the menu can act on all
    // three. On an unselected question the selection becomes that question. On empty paper, marked
    // by 0 because questions count from 1, the selection is cleared and no menu opens.
    void rightClick_data()
    {
        QTest::addColumn<int>("on");
        QTest::addColumn<QList<int>>("after");
        QTest::addColumn<int>("menus");
        QTest::newRow("one of three selected") << 3 << QList<int>{1, 3, 5} << 1;
        QTest::newRow("unselected question") << 2 << QList<int>{2} << 1;
        QTest::newRow("empty paper") << 0 << QList<int>{} << 0;
    }
    void rightClick()
    {
        QFETCH(int, on);
        QFETCH(QList<int>, after);
        QFETCH(int, menus);
        ViewFixture f({6});
        f.view->adjustSize();
        for (int number : {1, 3, 5})
            f.view->selectQuestionAdditional(f.question(number));
        GestureModalCloser closer;
        const QPoint at = on > 0 ? gestureQuestionPoint(f, on) : gestureEmptyPaper(f, 1);
        QTest::mousePress(f.view.get(), Qt::RightButton, Qt::NoModifier, at);
        // The count is final here: the menu opened and was closed again inside the press.
        QCOMPARE(closer.popups, menus);
        QCOMPARE(f.selectedNumbers(), after);
        QTest::mouseRelease(f.view.get(), Qt::RightButton, Qt::NoModifier, at);
    }

    // Move up and the format entries after a menu on two questions.
    void enabledStatesAfterTheMenu()
    {
        ViewFixture f({4});
        f.view->adjustSize();
        const MScreenAssignment::QuestionActions& a = f.view->questionActions();
        f.view->selectQuestionAdditional(f.question(2));
        f.view->selectQuestionAdditional(f.question(3));
        // Both multiple choice already: "Change to multiple-choice" is disabled in the menu.
        bool multipleChoiceShownEnabled = true;
        // Fires in the menu's event loop, while the press below is still being handled, so it sees
        // the actions as the menu shows them. Closing the menu lets the press return, and the
        // locals captured by reference are still alive then.
        QTimer::singleShot(0, [&] {
            multipleChoiceShownEnabled = a.toMultipleChoice->isEnabled();
            f.view->contextMenu()->close();
        });
        QTest::mousePress(f.view.get(), Qt::RightButton, Qt::NoModifier, gestureQuestionPoint(f, 2));
        QVERIFY(!multipleChoiceShownEnabled);
        // After the menu has closed, the format actions are enabled again, while "move up" keeps
        // the disabled state it got for two questions.
        QVERIFY(!a.moveUp->isEnabled());
        QVERIFY(a.toFreeResponse->isEnabled());
        QVERIFY(a.toMultipleChoice->isEnabled());

        f.view->selectQuestionExclusive(f.question(3));
        // A disabled QAction ignores trigger(). Selecting a single question does not refresh the
        // action, so the order stays as it was.
        a.moveUp->trigger();
        QCOMPARE(gestureSetValues(f.set(0)), (QList<int>{1, 2, 3, 4}));
        // Works out the enabled states for the current selection. Now the trigger takes effect and
        // 3 moves ahead of 2.
        f.view->prepareContextMenu();
        a.moveUp->trigger();
        QCOMPARE(gestureSetValues(f.set(0)), (QList<int>{1, 3, 2, 4}));
    }

    void hoverOutline_data()
    {
        QTest::addColumn<QString>("over");
        QTest::addColumn<bool>("outlined");
        QTest::newRow("heading") << "heading" << true;
        QTest::newRow("printed directions") << "directions" << true;
        QTest::newRow("question") << "question" << true;
        QTest::newRow("directions shared with the set before") << "shared" << false;
        QTest::newRow("empty paper") << "paper" << false;
    }
    void hoverOutline()
    {
        QFETCH(QString, over);
        QFETCH(bool, outlined);
        ViewFixture f({3, 3});
        f.document->heading().title = "Sums";
        auto* second = static_cast<TestGenerator*>(f.set(1));
        // Directions equal to those of the set before are not printed again, so the second set
        // needs its own to have a place on the paper.
        second->setGeneratedDirections("Find each difference.");
        f.document->setModified(true);
        f.view->adjustSize();
        // Has to come before directionsPlacement() is read, as drawing is what records it.
        f.drawPages();

        MIntRect box;
        int page = 1;
        if (over == "heading") {
            f.document->headingAt(1, MIntPoint(0, 0), &box);
        } else if (over == "directions") {
            box = f.set(0)->directionsPlacement().rect();
            page = f.set(0)->directionsPlacement().page;
        } else if (over == "shared") {
            // Where the second set's directions were printed before they became the same as the first's.
            box = second->directionsPlacement().rect();
            page = second->directionsPlacement().page;
            // Changed after the place was read, so the box still holds the old spot.
            second->setGeneratedDirections("Find each sum.");
        } else if (over == "question") {
            box = f.question(5)->placement().rect();
            page = f.question(5)->placement().page;
        } else {
            box = MIntRect(11900, -7000, 11900, -7000);
        }
        QVERIFY(page >= 1);
        // A made-up outline to start from. Without it, a null outline over empty paper would also
        // pass if the hover did nothing at all.
        f.page(page)->setOutlineRect(QRect(1, 1, 5, 5));
        const QPoint at = gestureViewPoint(f, page, gestureCentre(box));
        gestureMouse(f.view.get(), QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        if (outlined)
            QCOMPARE(f.page(page)->outlineRect(), box.toQRect());
        else if (over == "shared") // a question laid out there since may be outlined, never those directions
            QVERIFY(f.page(page)->outlineRect() != box.toQRect());
        else
            QCOMPARE(f.page(page)->outlineRect(), QRect());
    }

    // Drawing a page records where its directions stand: after a change that moves them to a
    // later page, hovering where they stood outlines something else, and hovering where they
    // stand now (a page drawn before, not since the change) outlines them.
    void directionsMovedByAChangeAreFoundWhereTheyStand()
    {
        // The 60 questions at the end supply later pages, so the page the directions move to has
        // been drawn before.
        ViewFixture f({3, 3, 60});
        auto* second = static_cast<TestGenerator*>(f.set(1));
        second->setGeneratedDirections("Find each difference.");
        f.document->setModified(true);
        f.view->adjustSize();
        f.drawPages();
        const MIntRect before = second->directionsPlacement().rect();
        QCOMPARE(second->directionsPlacement().page, 1);
        const int pages = f.view->pageWidgetCount();

        // A long set in front, with the first set's directions.
        f.document->sets().addHead(newFilledSet(40));
        f.document->renumberQuestionSets();
        f.document->setModified(true);
        f.view->adjustSize();
        // The set is followed by pointer, since adding one at the head shifts the positions of
        // those behind it.
        const MPlacement& firstQuestion = second->questionAt(0)->placement();
        const int page = firstQuestion.page;
        QVERIFY(page >= 2 && page <= pages);
        QVERIFY(f.page(page)->isStale());

        f.page(1)->renderIfStale();
        gestureMouse(f.view.get(), QEvent::MouseMove, gestureViewPoint(f, 1, gestureCentre(before)), Qt::NoButton,
                     Qt::NoButton);
        QVERIFY(f.page(1)->outlineRect() != before.toQRect());

        // The gap below the directions lies right above their first question.
        const MIntPoint inGap(firstQuestion.position.x + 100, firstQuestion.position.y + 100);
        gestureMouse(f.view.get(), QEvent::MouseMove, gestureViewPoint(f, page, inGap), Qt::NoButton, Qt::NoButton);
        // Read after the hover on purpose: the page was stale, and the hover had to draw it for
        // the new place to be recorded.
        QCOMPARE(second->directionsPlacement().page, page);
        QVERIFY(second->directionsPlacement().rect().contains(inGap));
        QCOMPARE(f.page(page)->outlineRect(), second->directionsPlacement().rect().toQRect());
    }

    // Only a change of the document has a hover draw the page under the pointer at once; a new
    // outline waits for the paint.
    void hoverLeavesTheOutlineToThePaint()
    {
        ViewFixture f({3});
        f.view->adjustSize();
        f.drawPages();
        const QPoint over = gestureQuestionPoint(f, 2);
        gestureMouse(f.view.get(), QEvent::MouseMove, over, Qt::NoButton, Qt::NoButton);
        QCOMPARE(f.page(1)->outlineRect(), f.question(2)->placement().rect().toQRect());
        // Stale because the outline changed, though the document did not. The second move, at the
        // same point, must not draw the page either.
        QVERIFY(f.page(1)->isStale());
        gestureMouse(f.view.get(), QEvent::MouseMove, over, Qt::NoButton, Qt::NoButton);
        QVERIFY(f.page(1)->isStale());
    }

    void cancelledDialogsChangeNothing_data()
    {
        QTest::addColumn<QString>("on");
        QTest::newRow("heading") << "heading";
        QTest::newRow("directions") << "directions";
    }
    void cancelledDialogsChangeNothing()
    {
        QFETCH(QString, on);
        ViewFixture f({3});
        f.document->heading().title = "Sums";
        f.document->setModified(true);
        f.view->adjustSize();
        // The layout needed the flag set; it is cleared now so that the check after the dialog
        // sees changes made by the dialog alone.
        f.document->setModified(false);
        f.drawPages();
        MIntRect box;
        if (on == "heading")
            f.document->headingAt(1, MIntPoint(0, 0), &box);
        else
            box = f.set(0)->directionsPlacement().rect();
        const QPoint at = gestureViewPoint(f, 1, gestureCentre(box));
        gestureMouse(f.view.get(), QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton);
        // Makes sure there is an outline to lose, as the last check expects it gone once the
        // dialog has been shown.
        QVERIFY(!f.page(1)->outlineRect().isNull());

        GestureModalCloser closer;
        // Does not return until the closer has rejected the dialog, so the count can be read
        // straight after it.
        gestureMouse(f.view.get(), QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(closer.dialogs, 1);
        QVERIFY(!f.document->isModified());
        QCOMPARE(f.document->heading().title, CString("Sums"));
        QCOMPARE(f.set(0)->effectiveDirections(), CString("Find each sum."));
        QVERIFY(f.page(1)->outlineRect().isNull());
    }

    // Accepted directions reach the following sets that printed the same ones, without a question.
    void directionsDialogChangesFollowingSets()
    {
        // The first two sets share their directions and the third gets different ones, which shows
        // where the change has to stop.
        ViewFixture f({2, 2, 2});
        static_cast<TestGenerator*>(f.set(2))->setGeneratedDirections("Other");
        f.document->setModified(true);
        f.view->adjustSize();
        f.document->setModified(false);
        f.drawPages();
        const QPoint at = gestureViewPoint(f, 1, gestureCentre(f.set(0)->directionsPlacement().rect()));
        // Runs inside the dialog's own event loop, during the double-click sent below. It fires
        // once and handles one dialog, so a further question to the user would have nobody to
        // answer it.
        QTimer::singleShot(0, [] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* editor = dialog->findChild<QPlainTextEdit*>(QStringLiteral("plainTextEdit"));
            QVERIFY(editor);
            editor->setPlainText(QStringLiteral("Add."));
            dialog->accept();
        });
        gestureMouse(f.view.get(), QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(f.set(0)->effectiveDirections(), CString("Add."));
        QCOMPARE(f.set(1)->effectiveDirections(), CString("Add."));
        QCOMPARE(f.set(2)->effectiveDirections(), CString("Other"));
        QVERIFY(f.document->isModified());
    }
};

VELTO_TEST_CLASS(TstMouseGestures)
#include "tst_mousegestures.moc"
