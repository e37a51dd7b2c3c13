// The presentation window over the application's document: opening, layouts, moving, answers and
// auto-hide, Jump, Regenerate with Replace, Add and Discard, zoom, splitters, settings and closing.

#include "mcustomquestionhook.h"
#include "mpaintcontext.h"
#include "mpresentationview.h"
#include "mpresentationviewwidget.h"
#include "cobject.h"
#include "mreadonlygenerator.h"
#include "prompts.h"
#include "recordingsink.h"
#include "testpalettes.h"
#include "testregistry.h"
#include "viewfixture.h"

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QSlider>
#include <QSplitter>
#include <QTest>
#include <QToolBar>

namespace {

// A set whose every new question is its first one again.
class SameQuestionGenerator : public TestGenerator
{
public:
    // Rewinds the counter before the base class makes its question, so each call yields the
    // question for counter 0. Regenerate can then not find a different one, which
    // regenerateGivesUpAfterTwentyTries needs.
    MExpQuestion* generateQuestion() override
    {
        counter = 0;
        return TestGenerator::generateQuestion();
    }
};

// A set of the custom-question class, known to the views by its class name alone.
class PresentedCustomStandIn : public TestGenerator
{
public:
    // The record is built once, on the first call, and shared by all objects of the class
    // afterwards.
    static CRuntimeClass* classRecord()
    {
        // Registered under the real class's name; whatever the table held for it before stays.
        static CRuntimeClass* record = [] {
            // Looked up before own is constructed, because own takes the same name and the earlier
            // entry could not be found afterwards.
            CRuntimeClass* before = findRuntimeClass(CString("MCustomQuestionGenerator"));
            static CRuntimeClass own("MCustomQuestionGenerator", "MGenerator",
                                     []() -> CObject* { return new PresentedCustomStandIn; }, 1);
            if (before)
                registerRuntimeClass(CString("MCustomQuestionGenerator"), before);
            return &own;
        }();
        return record;
    }
    // Sets report the borrowed class name through this override, which is how the default
    // custom-set test recognises them.
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
};

// The application's document with sets of test questions and one presentation window over it.
struct PresentationFixture
{
    explicit PresentationFixture(const QList<int>& setSizes) : f(setSizes) {}
    // The window goes before the document in f that it shows. After close() the QPointer is null
    // and the delete does nothing.
    ~PresentationFixture() { delete window.data(); }

    // The window is created but not shown; tests that need real sizes, focus or mouse input call
    // show() themselves. Call it once per fixture, since a second call would overwrite the pointer
    // to the first window.
    MPresentationView* open(int first)
    {
        window = new MPresentationView(nullptr, first);
        return window;
    }
    // Closes the window and lets it delete itself.
    void close()
    {
        window->close();
        // Closing only posts the deletion, and a test function does not return to an event loop
        // that would carry it out. Sending the deferred deletes here makes window null by the time
        // close() returns.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Finds the action by object name. A wrong name gives null, which the callers dereference
    // unchecked.
    QAction* action(const char* name) const { return window->findChild<QAction*>(QLatin1String(name)); }
    QFrame* frame(const char* name) const { return window->findChild<QFrame*>(QLatin1String(name)); }
    MPresentationViewWidget* widget(const char* name) const
    {
        return window->findChild<MPresentationViewWidget*>(QLatin1String(name));
    }
    // The numbers the slots show (0 for an empty slot).
    QList<int> shownNumbers() const
    {
        QList<int> numbers;
        // Asks for as many slots as the current setup shows. With setup 4 opened at question 5 of
        // 6, the result is 5, 6, 0, 0.
        for (int k = 0; k < MPresentationView::shownCount(window->problemSetup()); ++k) {
            MQuestion* question = window->slotWidget(k)->question();
            numbers << (question ? question->number() : 0);
        }
        return numbers;
    }
    QList<QAction*> layoutActions() const
    {
        // The position in this list is the setup code the action chooses, which layouts() relies
        // on when it compares indexes with problemSetup().
        return {action("actionShowOneQuestion"), action("actionShowTwoQuestionsLeftRight"),
                action("actionShowTwoQuestionsTopBottom"), action("actionShowThreeQuestions"),
                action("actionShowFourQuestions")};
    }
    bool navigationShown() const
    {
        // Tests both groups of actions, so true means that navigation is offered and the pending
        // commands are gone. It reads the actions' own visibility and therefore works on a window
        // that was not shown.
        return action("actionNext")->isVisible() && action("actionPrevious")->isVisible()
               && action("actionJump")->isVisible() && !action("actionReplace")->isVisible()
               && !action("actionAdd")->isVisible() && !action("actionDiscard")->isVisible();
    }

    ViewFixture f;
    QPointer<MPresentationView> window;
};

// Call this before open(): the window takes its settings over when it is constructed.
void writeIsolate(const QString& key, const QVariant& value)
{
    QSettings settings;
    settings.setValue(QStringLiteral("Isolate/") + key, value);
}

QVariant readIsolate(const QString& key)
{
    return QSettings().value(QStringLiteral("Isolate/") + key);
}

// Takes a snapshot of the pointers, so comparing two lists tells whether the very same objects
// stand in the same order, not just equal questions.
QList<MExpQuestion*> questionsOf(MGenerator* set)
{
    QList<MExpQuestion*> list;
    for (int i = 0; i < set->questionCount(); ++i)
        list << set->questionAt(i);
    return list;
}

} // namespace

// The tests share a pattern: store settings, build a PresentationFixture, open the window, trigger
// actions by their object names, then compare the slots with the document's sets. Actions are
// triggered directly, so most tests need no visible window.
class TstPresentationView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerDocumentClasses();
        TestGenerator::classRecord();
        QApplication::setPalette(lightPalette());
    }
    // Runs before each test and each data row. Windows write their settings when they close, so
    // without this a row would start from what the one before had left.
    void init() { QSettings().remove(QStringLiteral("Isolate")); }
    void cleanup()
    {
        // The scripted prompt in jump() captures that function's locals by reference and must not
        // outlive it. Doing this in cleanup() also covers a test that returned early at a failed
        // check.
        setIntPrompt({});
        // Drops predicates such as the one in readOnlyAndCustomSetsGetNoNewQuestions, which holds
        // a pointer to a set that dies with its fixture.
        MCustomQuestionHook::reset();
    }

    void opensAtTheGivenNumber_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("shown");
        QTest::newRow("number 0 shows question 1") << 0 << 1;
        // With sets of three and three, number 4 is the first question of the second set, so
        // numbers run on across sets.
        QTest::newRow("question 4") << 4 << 4;
    }
    void opensAtTheGivenNumber()
    {
        QFETCH(int, first);
        QFETCH(int, shown);
        PresentationFixture p({3, 3});
        MPresentationView* w = p.open(first);
        QCOMPARE(w->currentNumber(), shown);
        QCOMPARE(w->slotWidget(0)->question(), p.f.question(shown));
        QCOMPARE(w->objectName(), QStringLiteral("MPresentationView"));
        QVERIFY(w->windowTitle().startsWith(QStringLiteral("Velto")));
        QCOMPARE(w->windowModality(), Qt::ApplicationModal);
        // The state flag is already set by the constructor, without show().
        QVERIFY(w->windowState() & Qt::WindowMaximized);
        QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
        // The defaults: one question at 275 % with numbers, directions and lines, answers hidden.
        QCOMPARE(w->problemSetup(), 0);
        // The text starts with a space. The default slider value 7 gives 100 + 25 * 7 = 275.
        QCOMPARE(w->zoomLabel()->text(), QStringLiteral(" 275%"));
        QCOMPARE(p.widget("questionWidgetTL")->zoom(), 275);
        QVERIFY(p.action("actionShowNumbers")->isChecked() && p.action("actionShowDirections")->isChecked());
        QVERIFY(p.action("actionShowLines")->isChecked() && p.action("actionAutoHide")->isChecked());
        QVERIFY(!p.action("actionShowAnswers")->isChecked());
        QCOMPARE(p.widget("questionWidgetTL")->directions(), CString("Find each sum."));
        QVERIFY(p.navigationShown());
    }

    void layouts_data()
    {
        QTest::addColumn<int>("setup");
        QTest::addColumn<QString>("frames");   // shown frames
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<int>("checked");      // layout action, -1 none
        QTest::newRow("one") << 0 << "TL" << QList<int>{2} << 0;
        QTest::newRow("two left/right") << 1 << "TL TR" << QList<int>{2, 3} << 1;
        QTest::newRow("two top/bottom") << 2 << "TL BL" << QList<int>{2, 3} << 2;
        QTest::newRow("three") << 3 << "TL TR BL" << QList<int>{2, 3, 4} << 3;
        QTest::newRow("four") << 4 << "TL TR BL BR" << QList<int>{2, 3, 4, 5} << 4;
        // A stored code outside 0 to 4 is kept as it is: the window shows all four slots,
        // problemSetup() still returns 7, and no layout action is checked.
        QTest::newRow("stored code 7") << 7 << "TL TR BL BR" << QList<int>{2, 3, 4, 5} << -1;
    }
    void layouts()
    {
        QFETCH(int, setup);
        QFETCH(QString, frames);
        QFETCH(QList<int>, numbers);
        QFETCH(int, checked);
        writeIsolate(QStringLiteral("N-up"), setup);
        PresentationFixture p({3, 3});
        MPresentationView* w = p.open(2);
        QCOMPARE(w->problemSetup(), setup);
        QCOMPARE(p.shownNumbers(), numbers);
        // The window is not shown here, so isVisible() would be false for all four frames.
        // isHidden() tells which ones were hidden explicitly.
        for (const QString& name : {QStringLiteral("TL"), QStringLiteral("TR"), QStringLiteral("BL"), QStringLiteral("BR")})
            QCOMPARE(!p.frame(qPrintable("frame" + name))->isHidden(), frames.split(' ').contains(name));
        const QList<QAction*> layouts = p.layoutActions();
        for (int i = 0; i < layouts.size(); ++i)
            QCOMPARE(layouts[i]->isChecked(), i == checked);
        // Directions for each shown slot.
        for (int k = 0; k < numbers.size(); ++k)
            QCOMPARE(w->slotWidget(k)->directions(), CString("Find each sum."));

        // The layout actions choose the setup.
        for (int i = 0; i < layouts.size(); ++i) {
            // Each trigger starts from the layout before it, the first from the stored setup, so
            // the loop also covers leaving code 7.
            layouts[i]->trigger();
            QCOMPARE(w->problemSetup(), i);
            QCOMPARE(p.shownNumbers().size(), MPresentationView::shownCount(i));
            for (int j = 0; j < layouts.size(); ++j)
                QCOMPARE(layouts[j]->isChecked(), i == j);
        }
    }

    void lastQuestionsLeaveSlotsEmpty()
    {
        writeIsolate(QStringLiteral("N-up"), 4);
        PresentationFixture p({3, 3});
        MPresentationView* w = p.open(5);
        // Slots past the last question hold null, which shownNumbers() reports as 0.
        QCOMPARE(p.shownNumbers(), (QList<int>{5, 6, 0, 0}));
        QVERIFY(!p.widget("questionWidgetBL")->question() && !p.widget("questionWidgetBR")->question());
        // Next depends on the first slot's number, not on the last question shown: question 6 is
        // already visible, but 5 can still move on to 6.
        QVERIFY(p.action("actionNext")->isEnabled() && p.action("actionPrevious")->isEnabled());
        p.action("actionNext")->trigger();
        QCOMPARE(w->currentNumber(), 6);
        QVERIFY(!p.action("actionNext")->isEnabled());
        // Triggering a disabled action does nothing, so the number stays at 6.
        p.action("actionNext")->trigger();
        QCOMPARE(w->currentNumber(), 6);
        // Two steps back lead from 6 to 4, and the slots fill again to 4, 5, 6 with one left
        // empty.
        p.action("actionPrevious")->trigger();
        p.action("actionPrevious")->trigger();
        QCOMPARE(p.shownNumbers(), (QList<int>{4, 5, 6, 0}));
    }

    // Four questions at the default zoom in a 1600 x 1000 window: every slot shows its question
    // whole, and Next still steps one question.
    void fourQuestionsShowWhole()
    {
        writeIsolate(QStringLiteral("N-up"), 4);
        PresentationFixture p({6});
        // Directions of several lines above each question, as a topic with a graph has.
        static_cast<TestGenerator*>(p.f.set(0))->setCustomDirections(
            "Find each sum. Write the answer in lowest terms, then check it by working backwards from the "
            "answer to the question. Show every step of your work on the lines below the question.",
            1);
        // Five choices make each question taller, which together with the long directions strains
        // the height of a slot. The layout is invalidated last, after all the changes it depends
        // on.
        for (int n = 1; n <= 6; ++n) {
            MExpQuestion* question = p.f.question(n);
            question->setAvailableChoices(5);
            question->setNumChoices(5);
            question->setFormat(8);
            question->invalidateLayout();
        }
        MPresentationView* w = p.open(1);
        // Leaves the maximized state first, so that the window really takes the 1600 x 1000 size.
        w->setWindowState(Qt::WindowNoState);
        w->resize(1600, 1000);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // zoom() is the chosen setting and stays at 275; the size a slot actually paints at comes
        // from shownZoom() below.
        QCOMPARE(p.widget("questionWidgetTL")->zoom(), 275);
        for (int k = 0; k < 4; ++k) {
            MPresentationViewWidget* slot = w->slotWidget(k);
            // Paints into an image of the slot's own size, with a sink recording each text and its
            // position, so the check needs no pixel comparison.
            QImage image = imageAt96Dpi(slot->width(), slot->height(), Qt::white);
            MPaintContext ctx(&image);
            RecordingSink sink;
            ctx.setSink(&sink);
            slot->paintQuestion(&ctx, slot->width(), slot->height());
            QVERIFY(!sink.texts.isEmpty());
            const int zoom = slot->shownZoom(slot->width(), slot->height());
            // An inch has 1440 twips, and zooming shrinks the twips per pixel. At 96 dpi and 200 %
            // it is 1440 / 192 = 7.5, so a slot 400 pixels high reaches down to 3000 twips. Text
            // positioned below that limit would be cut off.
            const double twipsPerPixel = 1440.0 / (slot->logicalDpiY() * zoom / 100.0);
            for (const RecordingSink::Text& text : sink.texts)
                QVERIFY2(text.point.y() <= slot->height() * twipsPerPixel, qPrintable(text.text));
        }
        p.action("actionNext")->trigger();
        QCOMPARE(p.shownNumbers(), (QList<int>{2, 3, 4, 5}));
    }

    void autoHide_data()
    {
        QTest::addColumn<bool>("autoHide");
        QTest::addColumn<QString>("command");
        QTest::newRow("on, next") << true << "actionNext";
        QTest::newRow("on, previous") << true << "actionPrevious";
        QTest::newRow("on, regenerate") << true << "actionRegenerate";
        QTest::newRow("off, next") << false << "actionNext";
        QTest::newRow("off, regenerate") << false << "actionRegenerate";
    }
    void autoHide()
    {
        QFETCH(bool, autoHide);
        QFETCH(QString, command);
        PresentationFixture p({5});
        MPresentationView* w = p.open(3);
        p.action("actionAutoHide")->setChecked(autoHide);
        // Answers are switched on after auto-hide is set, and the next check makes sure they show,
        // so a later hidden state can only come from the command.
        p.action("actionShowAnswers")->setChecked(true);
        QVERIFY(p.widget("questionWidgetTL")->showsAnswers());
        p.action(qPrintable(command))->trigger();
        // Next leads to 4 and Previous to 2. Regenerate keeps the number, so it is exempt from the
        // check.
        QVERIFY(w->currentNumber() != 3 || command == QLatin1String("actionRegenerate"));
        // With auto-hide on, the command unchecks the answers action; with it off, the action
        // stays checked. The slot has to agree with the action in both cases.
        QCOMPARE(p.action("actionShowAnswers")->isChecked(), !autoHide);
        QCOMPARE(p.widget("questionWidgetTL")->showsAnswers(), !autoHide);
    }

    void openingWithAutoHideNeverRevealsAnswers_data()
    {
        QTest::addColumn<int>("autoHide");
        QTest::addColumn<int>("printAnswer");
        QTest::addColumn<bool>("answers");
        QTest::newRow("auto-hide, answers stored") << 1 << 1 << false;
        QTest::newRow("auto-hide, no answers stored") << 1 << 0 << false;
        // The one combination that opens with answers: auto-hide wins over a stored PrintAnswer of
        // 1.
        QTest::newRow("no auto-hide, answers stored") << 0 << 1 << true;
        QTest::newRow("no auto-hide, no answers stored") << 0 << 0 << false;
    }
    void openingWithAutoHideNeverRevealsAnswers()
    {
        QFETCH(int, autoHide);
        QFETCH(int, printAnswer);
        QFETCH(bool, answers);
        writeIsolate(QStringLiteral("AutoHideAnswer"), autoHide);
        writeIsolate(QStringLiteral("PrintAnswer"), printAnswer);
        PresentationFixture p({2});
        p.open(1);
        QCOMPARE(p.action("actionShowAnswers")->isChecked(), answers);
        QCOMPARE(p.action("actionAutoHide")->isChecked(), autoHide != 0);
        QCOMPARE(p.widget("questionWidgetTL")->showsAnswers(), answers);
    }

    void settingsWrittenOnCloseAreReadByTheNextWindow()
    {
        {
            // The first window closes untouched with the group empty, so the values it writes are
            // the defaults.
            PresentationFixture p({4});
            p.open(1);
            p.close();
            QVERIFY(!p.window);
        }
        // These are the stored forms: Size is the slider value, not the percentage, and N-up is
        // the setup code.
        const QList<QPair<QString, int>> defaults = {
            {"PrintNumber", 1}, {"PrintDirections", 1}, {"PrintAnswer", 0}, {"AutoHideAnswer", 1},
            {"DrawLines", 1},   {"Size", 7},            {"N-up", 0},        {"DefaultPrintOrientation", 0}};
        for (const auto& [key, value] : defaults)
            QCOMPARE(readIsolate(key).toInt(), value);
        QVERIFY(!readIsolate(QStringLiteral("Window/Geometry")).toByteArray().isEmpty());
        QVERIFY(!readIsolate(QStringLiteral("Window/State")).toByteArray().isEmpty());

        {
            PresentationFixture p({4});
            MPresentationView* w = p.open(1);
            // Each setting is moved away from its default, so the next window cannot pass by
            // ignoring what was stored.
            p.action("actionShowNumbers")->setChecked(false);
            p.action("actionShowDirections")->setChecked(false);
            p.action("actionShowLines")->setChecked(false);
            // Auto-hide has to go off as well, or the next window would open with its answers
            // hidden despite the stored value.
            p.action("actionAutoHide")->setChecked(false);
            p.action("actionShowAnswers")->setChecked(true);
            p.action("actionShowThreeQuestions")->trigger();
            // Slider value 12 stands for 100 + 25 * 12 = 400 %, which the last window must show.
            w->zoomSlider()->setValue(12);
            p.close();
        }
        // A new document and a new window: the stored settings are all that connects them with the
        // block above.
        PresentationFixture p({4});
        MPresentationView* w = p.open(1);
        QVERIFY(!p.action("actionShowNumbers")->isChecked() && !p.action("actionShowDirections")->isChecked());
        QVERIFY(!p.action("actionShowLines")->isChecked() && !p.action("actionAutoHide")->isChecked());
        QVERIFY(p.action("actionShowAnswers")->isChecked());
        QCOMPARE(w->problemSetup(), 3);
        QCOMPARE(w->zoomSlider()->value(), 12);
        QCOMPARE(w->zoomLabel()->text(), QStringLiteral(" 400%"));
        QVERIFY(!p.widget("questionWidgetTL")->printsNumber() && !p.widget("questionWidgetTL")->showsLines());
        // With directions switched off, the slot is given an empty text.
        QVERIFY(p.widget("questionWidgetTL")->directions().isEmpty());
    }

    void jump()
    {
        PresentationFixture p({10, 10});
        MPresentationView* w = p.open(4);
        p.action("actionShowAnswers")->setChecked(true);
        QString asked;
        QList<int> offered;   // value, minimum, maximum, step
        bool accept = false;
        setIntPrompt([&](QWidget*, const QString&, const QString& label, int value, int minimum, int maximum, int step,
                         int* result) {
            asked = label;
            offered = {value, minimum, maximum, step};
            *result = 17;
            return accept;
        });
        QVERIFY(p.action("actionJump")->isEnabled());
        p.action("actionJump")->trigger();
        // The range covers the whole document, 10 + 10 questions, and not just the set being
        // shown.
        QCOMPARE(asked, QStringLiteral("Jump to problem # (1-20):"));
        QCOMPARE(offered, (QList<int>{4, 1, 20, 1}));
        // Cancelled: nothing changes, the answers stay revealed.
        QCOMPARE(w->currentNumber(), 4);
        QVERIFY(p.action("actionShowAnswers")->isChecked());

        // The same prompt now accepts, so 17 takes effect. It lies in the second set, and a jump
        // has to cross sets.
        accept = true;
        p.action("actionJump")->trigger();
        QCOMPARE(w->currentNumber(), 17);
        QCOMPARE(p.shownNumbers(), QList<int>{17});
        // Auto-hide is on by default, so a jump that takes place hides the answers again; the
        // cancelled one above did not.
        QVERIFY(!p.action("actionShowAnswers")->isChecked());
    }

    void jumpNeedsTwoQuestions()
    {
        PresentationFixture p({1});
        p.open(1);
        QVERIFY(!p.action("actionJump")->isEnabled());
        // With a single question there is no neighbour on either side, so all three ways of moving
        // are disabled.
        QVERIFY(!p.action("actionNext")->isEnabled() && !p.action("actionPrevious")->isEnabled());
    }

    void regenerateGivesUpAfterTwentyTries()
    {
        PresentationFixture p({});
        auto* same = new SameQuestionGenerator;
        same->settingsToDialog();
        same->setStartNum(1);
        same->fill(1);
        p.f.document->sets().addTail(same);
        // The set was added to the document's list directly, so the numbers have to be brought up
        // to date before a window opens on them.
        p.f.document->renumberQuestionSets();
        MPresentationView* w = p.open(1);
        // fill() has already counted a question. Clearing the count here leaves just the tries
        // made by Regenerate.
        same->generated = 0;
        p.action("actionRegenerate")->trigger();
        // Each try repeats question 1, so all twenty are used up. The last one is kept and shown
        // although it equals the old question.
        QCOMPARE(same->generated, 20);
        MExpQuestion* pending = w->pendingQuestion(0);
        QVERIFY(pending);
        QVERIFY(pending->identityEquals(*p.f.question(1)));
        // A pending question takes the number of the question it would replace, although it is not
        // in the set yet.
        QCOMPARE(pending->number(), 1);
        QCOMPARE(w->slotWidget(0)->question(), pending);
        QVERIFY(w->isPending() && !p.navigationShown());
        // Regenerate stays available while questions are pending, so the user can ask again
        // without discarding first.
        QVERIFY(p.action("actionRegenerate")->isVisible() && p.action("actionRegenerate")->isEnabled());
    }

    void regenerateShowsNewQuestionsUntilDiscarded()
    {
        writeIsolate(QStringLiteral("N-up"), 1);
        PresentationFixture p({4});
        MPresentationView* w = p.open(2);
        const QList<MExpQuestion*> before = questionsOf(p.f.set(0));
        p.action("actionRegenerate")->trigger();
        MExpQuestion* first = w->pendingQuestion(0);
        // Two slots are shown, so slots 0 and 1 get a pending question and slot 2 has none.
        QVERIFY(first && w->pendingQuestion(1) && !w->pendingQuestion(2));
        QVERIFY(!first->identityEquals(*p.f.question(2)));
        QCOMPARE(w->pendingQuestion(1)->number(), 3);
        QCOMPARE(p.widget("questionWidgetTR")->question(), w->pendingQuestion(1));
        // Again: new pending questions in place of the first ones.
        p.action("actionRegenerate")->trigger();
        QVERIFY(w->pendingQuestion(0));

        p.action("actionDiscard")->trigger();
        QVERIFY(!w->pendingQuestion(0) && !w->pendingQuestion(1));
        QVERIFY(!w->isPending() && p.navigationShown());
        // Pointer comparison: after Discard the set holds the very objects it had before, which
        // means the pending ones never entered it.
        QCOMPARE(questionsOf(p.f.set(0)), before);
        QCOMPARE(p.shownNumbers(), (QList<int>{2, 3}));
        QCOMPARE(p.widget("questionWidgetTL")->question(), p.f.question(2));
    }

    void replaceKeepsListPositions()
    {
        writeIsolate(QStringLiteral("N-up"), 4);
        // Four slots from question 1 cover both questions of the first set and the first two of
        // the second. Question 5 is not shown and must stay.
        PresentationFixture p({2, 3});
        MPresentationView* w = p.open(1);
        MExpQuestion* last = p.f.question(5);
        p.action("actionRegenerate")->trigger();
        // The pointers are collected before Replace, because the window gives the pending
        // questions up and pendingQuestion() returns null afterwards.
        QList<MExpQuestion*> made;
        for (int k = 0; k < 4; ++k)
            made << w->pendingQuestion(k);
        QVERIFY(!made.contains(nullptr));
        p.action("actionReplace")->trigger();
        QVERIFY(p.navigationShown() && !w->pendingQuestion(0));
        // The new objects themselves move into the sets, each at the place of the question it
        // replaces, and each set keeps its length.
        QCOMPARE(questionsOf(p.f.set(0)), (QList<MExpQuestion*>{made[0], made[1]}));
        QCOMPARE(questionsOf(p.f.set(1)), (QList<MExpQuestion*>{made[2], made[3], last}));
        QCOMPARE(p.widget("questionWidgetBR")->question(), made[3]);
        QVERIFY(p.f.document->isModified());
    }

    void addAppendsToTheSlotsOwnSets()
    {
        // Slot 0 shows the last question of the first set, slot 1 the first of the second: the
        // question added to the first set takes number 3 before the second slot is served.
        writeIsolate(QStringLiteral("N-up"), 2);
        PresentationFixture p({2, 3});
        MPresentationView* w = p.open(2);
        p.action("actionRegenerate")->trigger();
        MExpQuestion* forFirst = w->pendingQuestion(0);
        MExpQuestion* forSecond = w->pendingQuestion(1);
        p.action("actionAdd")->trigger();
        QVERIFY(p.navigationShown());
        QCOMPARE(p.f.set(0)->questionCount(), 3);
        QCOMPARE(p.f.set(1)->questionCount(), 4);
        QCOMPARE(p.f.set(0)->questionAt(2), forFirst);
        QCOMPARE(p.f.set(1)->questionAt(3), forSecond);
        // Renumbered through the document; the shown numbers stay.
        QCOMPARE(forFirst->number(), 3);
        // The first set now has numbers 1 to 3 and the second 4 to 7, so the question added at the
        // end of the second gets 7.
        QCOMPARE(forSecond->number(), 7);
        QCOMPARE(w->currentNumber(), 2);
        QVERIFY(p.f.document->isModified());
    }

    void addRefusingADuplicateLeavesTheSetAlone()
    {
        PresentationFixture p({3});
        MPresentationView* w = p.open(1);
        auto* set = static_cast<TestGenerator*>(p.f.set(0));
        // The next question repeats the set's third one.
        set->counter = 2;
        const QList<MExpQuestion*> before = questionsOf(set);
        p.action("actionRegenerate")->trigger();
        // Regenerate accepts this one because it differs from question 1 in the slot; that it
        // repeats another question of the set matters only to Add.
        QVERIFY(w->pendingQuestion(0) && w->pendingQuestion(0)->identityEquals(*p.f.question(3)));
        p.action("actionAdd")->trigger();
        QCOMPARE(questionsOf(set), before);
        // The refused question is dropped, and the window still leaves the pending state as after
        // a successful Add.
        QVERIFY(!w->isPending() && p.navigationShown() && !w->pendingQuestion(0));
        QCOMPARE(p.widget("questionWidgetTL")->question(), p.f.question(1));
    }

    void readOnlyAndCustomSetsGetNoNewQuestions()
    {
        writeIsolate(QStringLiteral("N-up"), 3);
        PresentationFixture p({1, 1, 1});
        MGenerator* live = p.f.set(0);
        MReadOnlyGenerator* readOnly = live->makeReadOnlyCopy();
        // The copy takes the live set's place in the list first, and the live set is deleted
        // afterwards, so the list does not hold a pointer to a deleted set.
        p.f.document->sets().setAt(p.f.document->sets().findIndex(0), readOnly);
        delete live;
        MGenerator* custom = p.f.set(1);
        // Marks the second set as custom by its address, without needing a set of that class.
        // cleanup() removes the predicate.
        MCustomQuestionHook::instance().isCustomQuestionSet = [custom](const MGenerator* set) { return set == custom; };
        p.f.document->renumberQuestionSets();

        MPresentationView* w = p.open(1);
        // One question that can be regenerated is enough to enable the command; here it is
        // question 3.
        QVERIFY(p.action("actionRegenerate")->isEnabled());
        p.action("actionRegenerate")->trigger();
        // The read-only and the custom slot are passed over, and the third alone gets a pending
        // question.
        QVERIFY(!w->pendingQuestion(0) && !w->pendingQuestion(1) && w->pendingQuestion(2));
        p.action("actionDiscard")->trigger();

        // Only read-only and custom questions shown: nothing to regenerate.
        p.action("actionShowTwoQuestionsLeftRight")->trigger();
        QVERIFY(!p.action("actionRegenerate")->isEnabled());
        // One step on, the slots show questions 2 and 3, and question 3 comes from an ordinary
        // set.
        p.action("actionNext")->trigger();
        QVERIFY(p.action("actionRegenerate")->isEnabled());
    }

    void customQuestionSetsByDefault()
    {
        PresentationFixture p({});
        auto* custom = new PresentedCustomStandIn;
        custom->settingsToDialog();
        custom->fill(1);
        p.f.document->sets().addTail(custom);
        p.f.document->renumberQuestionSets();
        const MCustomQuestionHook& hook = MCustomQuestionHook::instance();
        // No predicate is installed here, so this checks the hook's default: it goes by the class
        // name the set reports, and null counts as not custom.
        QVERIFY(hook.isCustomSet(custom) && !hook.isCustomSet(nullptr));
        // Nothing can be edited as a custom question until that editor installs itself.
        QVERIFY(!hook.canEdit(p.f.question(1)) && !hook.edit(p.f.question(1)));
        p.open(1);
        QVERIFY(!p.action("actionRegenerate")->isEnabled());
    }

    void arrowKeysWaitWhileQuestionsArePending()
    {
        writeIsolate(QStringLiteral("N-up"), 1);
        PresentationFixture p({5});
        MPresentationView* w = p.open(1);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QSlider* slider = w->zoomSlider();
        // The keys go to the slider, which would by itself take Left and Right as changes of its
        // value. The window has to catch them first and move between questions.
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(w->currentNumber(), 2);
        QTest::keyClick(slider, Qt::Key_Left);
        QCOMPARE(w->currentNumber(), 1);

        const QList<MExpQuestion*> before = questionsOf(p.f.set(0));
        p.action("actionRegenerate")->trigger();
        MExpQuestion* made0 = w->pendingQuestion(0);
        MExpQuestion* made1 = w->pendingQuestion(1);
        // Moving on now would leave the pending questions standing for slots that show other
        // numbers, so the key is ignored until they are resolved.
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(w->currentNumber(), 1);
        p.action("actionReplace")->trigger();
        // The new questions land at positions 0 and 1, which shows that the ignored key did not
        // shift the target. The other three are the old objects.
        QCOMPARE(questionsOf(p.f.set(0)), (QList<MExpQuestion*>{made0, made1, before[2], before[3], before[4]}));
    }

    void zoom_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("after");
        QTest::newRow("0, minus") << 0 << " 100%" << int(Qt::Key_Minus) << 0;
        QTest::newRow("0, down") << 0 << " 100%" << int(Qt::Key_Down) << 0;
        QTest::newRow("0, plus") << 0 << " 100%" << int(Qt::Key_Plus) << 1;
        QTest::newRow("7, equals") << 7 << " 275%" << int(Qt::Key_Equal) << 8;
        QTest::newRow("7, up") << 7 << " 275%" << int(Qt::Key_Up) << 8;
        // 24 is the top of the slider, 100 + 25 * 24 = 700 %. At either end a further key leaves
        // the value where it is.
        QTest::newRow("24, plus") << 24 << " 700%" << int(Qt::Key_Plus) << 24;
        QTest::newRow("24, up") << 24 << " 700%" << int(Qt::Key_Up) << 24;
        QTest::newRow("24, minus") << 24 << " 700%" << int(Qt::Key_Minus) << 23;
    }
    void zoom()
    {
        QFETCH(int, value);
        QFETCH(QString, label);
        QFETCH(int, key);
        QFETCH(int, after);
        PresentationFixture p({2});
        MPresentationView* w = p.open(1);
        w->zoomSlider()->setValue(value);
        QCOMPARE(w->zoomLabel()->text(), label);
        // The bottom-right slot is hidden in the default layout, yet it follows the zoom and is
        // ready when a larger layout shows it.
        QCOMPARE(p.widget("questionWidgetBR")->zoom(), 100 + 25 * value);
        QTest::keyClick(w->zoomSlider(), Qt::Key(key));
        QCOMPARE(w->zoomSlider()->value(), after);
        // For an end value of 8 the expected text is " 300%"; the doubled percent sign prints one.
        QCOMPARE(w->zoomLabel()->text(), QString::asprintf(" %i%%", 100 + 25 * after));
        QCOMPARE(w->currentNumber(), 1);
    }

    void altArrowsZoomOnToolBarButtons()
    {
        PresentationFixture p({3});
        MPresentationView* w = p.open(1);
        QWidget* button = w->findChild<QToolBar*>(QStringLiteral("toolBar"))->widgetForAction(p.action("actionPrint"));
        // Sent to a tool bar button instead of the slider: with Alt the arrow zooms from the
        // default 7 to 8, without it the arrow changes the question.
        QTest::keyClick(button, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(w->zoomSlider()->value(), 8);
        QCOMPARE(w->currentNumber(), 1);
        QTest::keyClick(button, Qt::Key_Right);
        QCOMPARE(w->currentNumber(), 2);
        QTest::keyClick(button, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(w->zoomSlider()->value(), 7);
        // Escape closes the window.
        QTest::keyClick(button, Qt::Key_Escape);
        // Escape closes the window like close() does, so the posted deletion has to be delivered
        // here too before the pointer is tested.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!p.window);
    }

    void columnSplittersMoveTogether()
    {
        writeIsolate(QStringLiteral("N-up"), 4);
        PresentationFixture p({4});
        MPresentationView* w = p.open(1);
        // The splitters get their real sizes and accept the mouse once the window is laid out and
        // exposed.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto* left = w->findChild<QSplitter*>(QStringLiteral("splitter"));
        auto* right = w->findChild<QSplitter*>(QStringLiteral("splitter_2"));
        QCOMPARE(left->sizes(), right->sizes());
        // Drag the left column's handle up by 60 pixels.
        QSplitterHandle* handle = left->handle(1);
        const QPoint middle = handle->rect().center();
        QTest::mousePress(handle, Qt::LeftButton, {}, middle);
        QTest::mouseMove(handle, middle - QPoint(0, 60));
        QTest::mouseRelease(handle, Qt::LeftButton, {}, middle - QPoint(0, 60));
        // Dragging up shrinks the upper pane and enlarges the lower one, so this proves that the
        // drag took effect before the columns are compared.
        QVERIFY(left->sizes().at(0) < left->sizes().at(1));
        QCOMPARE(right->sizes(), left->sizes());
    }

    void closingRestoresTheAnswersFlagOfTheOpening()
    {
        PresentationFixture p({3});
        p.f.document->setAnswersRevealed(false);
        MPresentationView* w = p.open(1);
        p.action("actionShowAnswers")->setChecked(true);
        QImage image(200, 200, QImage::Format_RGB32);
        MPaintContext ctx(&image);
        // Painting hands the window's answers state on to the question, so the question's flag is
        // set although the document's is still false.
        w->slotWidget(0)->paintQuestion(&ctx, 200, 200);
        QVERIFY(p.f.question(1)->answersRevealed());
        // The document's own flag changes meanwhile (Replace follows it); closing restores the old one.
        p.f.document->setAnswersRevealed(true);
        p.close();
        QVERIFY(!p.window);
        QVERIFY(!p.f.document->answersRevealed());
        // Looks at all three questions, also the two that this window did not paint.
        for (int n = 1; n <= 3; ++n)
            QVERIFY(!p.f.question(n)->answersRevealed());
    }

    void closingDeletesPendingQuestions()
    {
        PresentationFixture p({2});
        MPresentationView* w = p.open(1);
        p.action("actionRegenerate")->trigger();
        QVERIFY(w->pendingQuestion(0));
        p.close();
        QVERIFY(!p.window);
        // Pending questions belong to the window until Replace or Add, so closing it leaves the
        // set with its two.
        QCOMPARE(p.f.set(0)->questionCount(), 2);
    }

    void darkModeGreysTheFrames()
    {
        PresentationFixture p({2});
        MPresentationView* w = p.open(1);
        QCOMPARE(p.frame("frameTL")->palette().color(QPalette::Window), QColor(255, 255, 255));
        QApplication::setPalette(darkPalette());
        // Delivers the palette change to the window, which recolours its frames in response.
        QCoreApplication::processEvents();
        // The bottom-right frame is hidden in the one-question layout and is recoloured all the
        // same.
        QCOMPARE(p.frame("frameBR")->palette().color(QPalette::Window), QColor(240, 240, 240));
        // Without this flag the frame would not paint the Window colour set in its palette.
        QVERIFY(p.frame("frameTL")->autoFillBackground());
        QApplication::setPalette(lightPalette());
        QCoreApplication::processEvents();
        QCOMPARE(p.frame("frameTL")->palette().color(QPalette::Window), QColor(255, 255, 255));
        Q_UNUSED(w);
    }

    void toolBarOrderAndKeys()
    {
        PresentationFixture p({3});
        MPresentationView* w = p.open(1);
        auto* bar = w->findChild<QToolBar*>(QStringLiteral("toolBar"));
        QStringList order;
        // Turns the tool bar into a line of words. The actions that hold the slider, the
        // percentage and the spacer have no name starting with "action" and are told apart by
        // their widgets; the others lose those six letters, so actionPrint becomes Print.
        for (QAction* action : bar->actions()) {
            if (action->isSeparator())
                order << QStringLiteral("|");
            else if (QWidget* widget = bar->widgetForAction(action); widget && !action->objectName().startsWith("action"))
                order << (widget == w->zoomSlider() ? QStringLiteral("slider")
                          : widget == w->zoomLabel() ? QStringLiteral("percent")
                                                     : qobject_cast<QLabel*>(widget)->accessibleName());
            else
                order << action->objectName().mid(6);
        }
        // actions() also lists the hidden ones, so Discard, Replace and Add appear here although
        // nothing is pending.
        QCOMPARE(order.join(' '),
                 QStringLiteral("Print | ShowNumbers ShowDirections ShowLines ShowAnswers AutoHide Spacer1 slider "
                                "percent | Regenerate | Discard Replace Add Previous Jump Next | ShowOneQuestion "
                                "ShowTwoQuestionsLeftRight ShowTwoQuestionsTopBottom ShowThreeQuestions "
                                "ShowFourQuestions"));
        // A visible toggle action would let the user hide the tool bar from a context menu.
        QVERIFY(!bar->toggleViewAction()->isVisible());
        QCOMPARE(p.action("actionShowAnswers")->shortcut(), QKeySequence(QStringLiteral("A")));
        QCOMPARE(p.action("actionDiscard")->shortcut(), QKeySequence(QStringLiteral("Del")));
        QCOMPARE(p.action("actionPrint")->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));

        // Return on a focused button triggers its action; tab moves along the tool bar.
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QWidget* next = bar->widgetForAction(p.action("actionNext"));
        next->setFocus();
        QTest::keyClick(next, Qt::Key_Return);
        QCOMPARE(w->currentNumber(), 2);
        QWidget* autoHide = bar->widgetForAction(p.action("actionAutoHide"));
        // Tab goes from the AutoHide button straight to the slider, passing over the spacer label
        // between them.
        QCOMPARE(autoHide->nextInFocusChain(), w->zoomSlider());
        QCOMPARE(bar->widgetForAction(p.action("actionJump"))->nextInFocusChain(), next);
    }
};

VELTO_TEST_CLASS(TstPresentationView)
#include "tst_presentationview.moc"
