// The main window's Presentation View command: where the window opens, and that only Replace and
// Add in it leave undo steps.

#include "commandfixture.h"
#include "mpresentationview.h"
#include "mscreenassignment.h"
#include "testregistry.h"

#include <QAction>
#include <QPointer>
#include <QSettings>
#include <QSlider>
#include <QTest>

// The tests reach the view only through the main window: the command opens it as a child of that
// window, and its actions are found by name and triggered. The main window's undo count then shows
// which of them touched the assignment.
class TstPresentationCommand : public QObject
{
    Q_OBJECT

    CommandFixture f;

    MDocument& document() { return CommandFixture::document(); }
    QAction* command() { return f.window->ui()->actionPresentation_View; }
    // Gives null when no view is open, which the tests use as the sign that nothing was opened.
    MPresentationView* openedView() { return f.window->findChild<MPresentationView*>(); }
    // Needs an open view, since the result of openedView() is used without a check.
    QAction* viewAction(const char* name) { return openedView()->findChild<QAction*>(QLatin1String(name)); }

private slots:
    void initTestCase() { CommandFixture::initOnce(); }
    void init()
    {
        QSettings().remove(QStringLiteral("Isolate"));
        f.start();
    }
    void cleanup()
    {
        // The view is a child of the window, so it is deleted before the fixture stops. Deleting
        // null does nothing, so tests without a view need no special case.
        delete openedView();
        f.stop();
    }

    void emptyAssignmentOpensNothing()
    {
        QVERIFY(!command()->isEnabled());
        QCOMPARE(command()->shortcut(), QKeySequence(QStringLiteral("F11")));
        // Calls the slot directly because trigger() on a disabled action has no effect; the slot
        // itself must cope with an empty assignment.
        f.window->on_actionPresentation_View_triggered();
        QVERIFY(!openedView());
    }

    void opensAtTheFirstSelectedOrTheStartNumber_data()
    {
        QTest::addColumn<int>("startNumber");
        QTest::addColumn<QList<int>>("selected");
        QTest::addColumn<int>("shown");
        QTest::newRow("no selection") << 1 << QList<int>{} << 1;
        QTest::newRow("no selection, numbers from 5") << 5 << QList<int>{} << 5;
        // Question 4 was selected before 2, so 4 is shown: the order of selecting decides, not the
        // lowest number.
        QTest::newRow("selection in selection order") << 1 << QList<int>{4, 2} << 4;
    }
    void opensAtTheFirstSelectedOrTheStartNumber()
    {
        QFETCH(int, startNumber);
        QFETCH(QList<int>, selected);
        QFETCH(int, shown);
        f.addSet(3, 'A');
        f.addSet(2, 'B');
        // Five questions starting at 5 are numbered 5 to 9, so the view has to open at 5 and not
        // at 1.
        document().setStartNumber(startNumber);
        f.settle();
        QVERIFY(command()->isEnabled());
        for (int number : selected)
            f.window->pageView()->selectQuestionAdditional(document().findQuestionByNumber(number));

        command()->trigger();
        MPresentationView* view = openedView();
        QVERIFY(view);
        QCOMPARE(view->currentNumber(), shown);
        // Although it has the main window as its parent, the view must be a window of its own.
        QVERIFY(view->isVisible() && view->isWindow());
        QVERIFY(view->windowState() & Qt::WindowMaximized);
    }

    void onlyReplaceAndAddTakeUndoSteps()
    {
        f.addSet(4, 'A');
        f.settle();
        command()->trigger();
        MPresentationView* view = openedView();
        QVERIFY(view);

        // Display actions change nothing of the assignment.
        for (const char* name : {"actionShowAnswers", "actionShowNumbers", "actionShowLines", "actionShowDirections",
                                 "actionShowFourQuestions", "actionNext", "actionPrevious"})
            viewAction(name)->trigger();
        view->zoomSlider()->setValue(3);
        // A regenerated question that is discarded never reaches the document, so there is still
        // no undo step.
        viewAction("actionRegenerate")->trigger();
        viewAction("actionDiscard")->trigger();
        QCOMPARE(f.window->undoCount(), 0);
        QVERIFY(!document().isModified());

        const MExpQuestion* oldFirst = document().findQuestionByNumber(1);
        // Keeps a copy of the text, not the question object, because Replace puts another question
        // in its place.
        const QByteArray before = oldFirst->printedQuestionText().toQString().toUtf8();
        // Regenerate supplies the new question and Replace puts it into the assignment; the pair
        // makes one undo step and the count stays at 4.
        viewAction("actionRegenerate")->trigger();
        viewAction("actionReplace")->trigger();
        QCOMPARE(f.window->undoCount(), 1);
        QCOMPARE(document().questionCount(), 4);
        QVERIFY(document().isModified());

        viewAction("actionRegenerate")->trigger();
        viewAction("actionAdd")->trigger();
        QCOMPARE(f.window->undoCount(), 2);
        // Add brings in four more questions, so 4 becomes 8.
        QCOMPARE(document().questionCount(), 8);

        // Undo goes back through Add, then Replace.
        view->close();
        // The closed view is deleted through a posted event, and no event loop runs here to
        // deliver it, so it is sent explicitly.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!openedView());
        // The first undo takes the four added questions away; the second brings back the text
        // saved before Replace.
        f.window->on_actionUndo_triggered();
        QCOMPARE(document().questionCount(), 4);
        f.window->on_actionUndo_triggered();
        QCOMPARE(document().findQuestionByNumber(1)->printedQuestionText().toQString().toUtf8(), before);
    }
};

VELTO_TEST_CLASS(TstPresentationCommand)
#include "tst_presentationcommand.moc"
