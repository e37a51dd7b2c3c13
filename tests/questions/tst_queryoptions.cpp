// The options-dialog base on a small topic dialog, bound to its Qt form and on its control tree
// alone: the quantity check, "Add & Continue", custom directions and their highlight, presets,
// the refresh of the example preview, the common wiring, fitting to the screen, and the generator's
// round trip through the dialog.

#include "mexpquestion.h"
#include "mgeneratorchain.h"
#include "mgenerator.h"
#include "mlogfile.h"
#include "mpreferences.h"
#include "mpreviewwidget.h"
#include "mstandardqueryoptions.h"
#include "examplewait.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "testgenerator.h"
#include "testregistry.h"
#include "testtopicoptions.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace {

// Runs the dialog's form without Qt widgets while alive.
class SuppressedForms
{
public:
    // The previous setting is saved, so nested uses restore correctly. Declare it before the
    // generator whose dialog should have no widgets: the form is made with the generator, and
    // locals are destroyed in reverse order, so the switch is put back after that generator is
    // gone. A generator made earlier keeps its widgets.
    SuppressedForms() : m_saved(formWidgetsSuppressed()) { setFormWidgetsSuppressed(true); }
    ~SuppressedForms() { setFormWidgetsSuppressed(m_saved); }

private:
    bool m_saved;
};

// Once the modal dialog is up and its first examples are shown, runs the action (once).
void whenShown(MQueryOptions* dialog, std::function<void()> action)
{
    // Call this before exec() or runOptionsDialog(), which block the caller in their own event
    // loop; the timer polls from inside that loop. The timer holds copies of the dialog pointer
    // and the action, but whatever the action captures by reference must live until the dialog has
    // closed.
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, dialog, action] {
        if (!dialog->isVisible() || !dialog->isFitted() || QApplication::activeModalWidget() != dialog)
            return;
        // Stopped before the action runs, because an action may wait for examples in a further
        // event loop for longer than the 5 ms interval, and the timer would then start the action
        // a second time.
        timer->stop();
        timer->deleteLater();
        action();
    });
    timer->start();
}

template <class T>
T* child(QWidget* dialog, const char* name)
{
    // Looks the control up by both type and object name. A missing one ends the program through
    // qFatal, so callers can use the result without a null check.
    T* widget = dialog->findChild<T*>(QLatin1String(name));
    if (!widget)
        qFatal("the test form lacks %s", name);
    return widget;
}

// Gives one word for each example slot, with a dash for an empty one, so a whole preview can be
// compared as a single text. "1 - - -" means that the first example was made and the other three
// slots are empty.
QString exampleTexts(const MQueryOptions& dialog)
{
    QStringList values;
    for (int i = 0; i < MQueryOptions::MaxExamples; ++i)
        values.append(dialog.example(i) ? QString::number(dialog.example(i)->identityConstant(1)) : QStringLiteral("-"));
    return values.join(QLatin1Char(' '));
}

// Holds the questions of the test set's settings-only copies at their start while closed (at
// most a minute, so that a dialog waiting for its worker fails instead of hanging).
class WorkerGate
{
public:
    // Installs a hook in the script shared by the settings-only copies, which a worker runs when
    // it starts a question. The hook captures the shared state by value and not the gate itself,
    // so the state lives as long as either of them needs it. The script has its own mutex,
    // separate from the one guarding the gate's state.
    WorkerGate() : m_state(std::make_shared<State>())
    {
        auto state = m_state;
        TopicTestGenerator::CopyScript& script = TopicTestGenerator::copies();
        QMutexLocker lock(&script.mutex);
        script.onGenerate = [state] {
            std::unique_lock<std::mutex> lock(state->mutex);
            // A closed gate stops as many questions as close() was told and lets later ones
            // through. After close(1) the first question waits, while a second refresh can make
            // its four examples with the gate still closed.
            if (!state->closed || state->toHold <= 0)
                return;
            // The place is used up and the question counted as held under one lock, so
            // waitUntilHeld() sees both changes together. The notification wakes the thread
            // waiting there.
            --state->toHold;
            ++state->held;
            state->changed.notify_all();
            // The wait gives up the mutex, which lets close(), open() and isHeld() run meanwhile.
            // The condition is tested again at each wake-up, so the notifications about held
            // questions don't release a worker early. After a minute the question goes on even if
            // the gate is still closed.
            state->changed.wait_for(lock, std::chrono::minutes(1), [&state] { return !state->closed; });
            --state->held;
            state->changed.notify_all();
        };
    }
    ~WorkerGate()
    {
        // The order matters: a worker still held would keep its copy alive, and the wait for the
        // copies would run to its limit. The hook is taken out last, when no copy is left to call
        // it.
        open();
        waitForCopiesGone();
        TopicTestGenerator::CopyScript& script = TopicTestGenerator::copies();
        QMutexLocker lock(&script.mutex);
        script.onGenerate = nullptr;
    }
    WorkerGate(const WorkerGate&) = delete;
    WorkerGate& operator=(const WorkerGate&) = delete;

    // The next count questions wait until open.
    void close(int count)
    {
        // Close the gate before the action that starts the worker; a question that has already
        // passed the hook isn't stopped any more.
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->closed = true;
        m_state->toHold = count;
    }
    void open()
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->closed = false;
        m_state->changed.notify_all();
    }
    bool isHeld() const
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        return m_state->held > 0;
    }
    bool waitUntilHeld()
    {
        // Blocks the calling thread for up to 20 seconds without handling events. A refresh that
        // begins from a posted event or a zero-delay timer therefore needs processEvents() first,
        // or no worker would ever arrive.
        std::unique_lock<std::mutex> lock(m_state->mutex);
        return m_state->changed.wait_for(lock, std::chrono::seconds(20), [this] { return m_state->held > 0; });
    }
    // Every copy deleted, so no worker is left.
    static bool waitForCopiesGone()
    {
        // Unlike waitUntilHeld(), this keeps the event loop running, which matters because the
        // copies are deleted on the interface thread. It returns false if one is still alive after
        // 30 seconds.
        return QTest::qWaitFor([] { return TopicTestGenerator::copiesAlive() == 0; }, 30000);
    }

private:
    struct State
    {
        std::mutex mutex;
        std::condition_variable changed;
        bool closed = false;
        int toHold = 0;
        int held = 0;
    };
    std::shared_ptr<State> m_state;
};

class DarkPalette
{
public:
    // Swaps in light text on a dark window for a scope. Both the swap and the restoring deliver
    // the posted events at once, so a check right after either of them sees widgets that have
    // already reacted.
    DarkPalette() : m_saved(QApplication::palette())
    {
        QPalette dark = m_saved;
        dark.setColor(QPalette::Window, QColor(30, 30, 30));
        dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
        QApplication::setPalette(dark);
        // Widgets hear of it through posted events.
        QCoreApplication::sendPostedEvents();
    }
    ~DarkPalette()
    {
        QApplication::setPalette(m_saved);
        QCoreApplication::sendPostedEvents();
    }

private:
    QPalette m_saved;
};

// A dialog whose layout the test builds in code, for the column-wrapping rules.
class CodeLayoutOptions : public MQueryOptions
{
public:
    // Standard is the layout that can be wrapped, and each of the next four departs from it in one
    // respect that must prevent wrapping. ShortWithPreview serves another purpose: it has no tall
    // group but a tiny preview, for the growing of the dialog.
    enum Variant { Standard, VerticalDialog, OkBelowFirstItem, DirectionsInColumn, OneItemColumn, ShortWithPreview };

    // Builds a left column, whose first item holds a field and normally the OK button, beside a
    // right column. The object names "ok", "directions" and "preview" are the ones the common
    // controls go by, so they are set before initCommonControls() runs as the last step.
    explicit CodeLayoutOptions(Variant variant, QWidget* parent = nullptr) : MQueryOptions(parent)
    {
        auto* column = new QVBoxLayout;
        auto* top = new QVBoxLayout;
        auto* ok = new QPushButton(QStringLiteral("OK"));
        ok->setObjectName(QStringLiteral("ok"));
        top->addWidget(new QLineEdit);
        if (variant != OkBelowFirstItem)
            top->addWidget(ok);
        column->addLayout(top);
        if (variant != OneItemColumn && variant != ShortWithPreview) {
            tall = new QGroupBox(QStringLiteral("Options"));
            auto* inner = new QVBoxLayout(tall);
            combo = new QComboBox;
            combo->addItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
            inner->addWidget(combo);
            bottom = new QCheckBox(QStringLiteral("last"));
            // The spacing makes the group taller than the screen and puts the check box far below
            // the top, so that reaching it in a small dialog needs scrolling.
            inner->addSpacing(1200);
            inner->addWidget(bottom);
            // The stretch factors 3 and 2 differ from each other and from the default 0, so that
            // wrapColumnConditions can tell whether wrapping carried them over in the right order.
            column->addWidget(tall, 3);
            column->addStretch(2);
        }
        if (variant == OkBelowFirstItem)
            column->addWidget(ok);
        auto* directions = new QLineEdit;
        directions->setObjectName(QStringLiteral("directions"));
        if (variant == DirectionsInColumn)
            column->addWidget(directions);

        // Both branches are cast because the conditional operator needs one common pointer type.
        // Constructing the layout with this also makes it the dialog's own layout.
        QBoxLayout* main = variant == VerticalDialog ? static_cast<QBoxLayout*>(new QVBoxLayout(this))
                                                     : static_cast<QBoxLayout*>(new QHBoxLayout(this));
        main->addLayout(column);
        auto* right = new QVBoxLayout;
        if (variant != DirectionsInColumn)
            right->addWidget(directions);
        right->addWidget(new QLabel(QStringLiteral("right")));
        if (variant == ShortWithPreview) {
            auto* preview = new QScrollArea;
            preview->setObjectName(QStringLiteral("preview"));
            // A minimum of 10 by 10 leaves the preview far too small for an example, so fitting
            // has a reason to enlarge the dialog.
            preview->setMinimumSize(10, 10);
            right->addWidget(preview, 1);
            column->addWidget(new QLabel(QStringLiteral("left")));
        }
        main->addLayout(right);
        initCommonControls();
    }

    // These three stay null for OneItemColumn and ShortWithPreview, which have no tall group.
    QGroupBox* tall = nullptr;
    QComboBox* combo = nullptr;
    QCheckBox* bottom = nullptr;
};

// A modern topic whose questions take their format from its standard options dialog.
class StandardTopic : public MModernGenerator<MStandardQueryOptions>
{
public:
    // The dialog is created without a parent, and questionFormatFollowsQuestionType deletes it
    // itself.
    StandardTopic() { setOptions(new MStandardQueryOptions); }
    // The question and the answer are fixed, so the format is what the dialog can still influence
    // in the generated question.
    void buildProblem(bool) override
    {
        m_questionMath = MMathList(MMathObject(testtrees::num(2)));
        m_answerMath = MMathList(MMathObject(testtrees::num(3)));
    }
    void setDirectionsAndTitle() override {}
    void settingsToDialog() override {}
    void settingsFromDialog() override {}
};

} // namespace

// Most tests make a TopicTestGenerator and work on its dialog, either through real widgets found
// by child() or, under SuppressedForms, through the nodes of the control tree. Examples are made
// by workers on copies of the generator, so a test calls waitForExamples() before it reads them.
// The counts and the plan of those copies are static and shared, which is why several tests note a
// count first and compare the difference.
class TstQueryOptions : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Qt Test calls this after each test function and data row. A modal window left open would
        // keep input from the dialogs of the tests that follow.
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    }

    void quantityEnablesOkAndAddContinue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("zero") << QStringLiteral("0") << false;
        QTest::newRow("not a number") << QStringLiteral("ab") << false;
        QTest::newRow("negative") << QStringLiteral("-3") << false;
        QTest::newRow("one") << QStringLiteral("1") << true;
        QTest::newRow("ninety-nine") << QStringLiteral("99") << true;
    }
    void quantityEnablesOkAndAddContinue()
    {
        QFETCH(QString, text);
        QFETCH(bool, enabled);

        TopicTestGenerator bound;
        auto* edit = child<QLineEdit>(bound.dialog(), "quantity");
        // A valid 5 goes in first so that the text under test is a real change. A line edit sends
        // no change signal when it is given the text it already has, and the empty row could
        // otherwise pass without the check having run.
        edit->setText(QStringLiteral("5"));
        edit->setText(text);
        QCOMPARE(child<QPushButton>(bound.dialog(), "ok")->isEnabled(), enabled);
        QCOMPARE(child<QPushButton>(bound.dialog(), "addContinue")->isEnabled(), enabled);

        // From here on the dialog has no widgets to send signals, so the test changes the node and
        // then calls the handler itself. The outcome must match that of the bound form.
        SuppressedForms suppressed;
        TopicTestGenerator unbound;
        MQueryOptions* dialog = unbound.dialog();
        dialog->findFormNode(QStringLiteral("quantity"))->setText(QStringLiteral("5"));
        dialog->onQuantityChanged();
        dialog->findFormNode(QStringLiteral("quantity"))->setText(text);
        dialog->onQuantityChanged();
        QCOMPARE(dialog->findFormNode(QStringLiteral("ok"))->isEnabled(), enabled);
        QCOMPARE(dialog->findFormNode(QStringLiteral("addContinue"))->isEnabled(), enabled);
    }

    void quantityValidatorStopsAtNinetyNine()
    {
        TopicTestGenerator set;
        auto* edit = child<QLineEdit>(set.dialog(), "quantity");
        QVERIFY(edit->validator());
        int pos = 0;
        QString text = QStringLiteral("99");
        QCOMPARE(edit->validator()->validate(text, pos), QValidator::Acceptable);
        text = QStringLiteral("100");
        QVERIFY(edit->validator()->validate(text, pos) != QValidator::Acceptable);
        // Typing goes through the validator key by key: 1 and 12 are accepted, 120 is refused, and
        // the field keeps 12.
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("120"));
        QCOMPARE(edit->text(), QStringLiteral("12"));

        SuppressedForms suppressed;
        TopicTestGenerator unbound;
        OvxWidget* node = unbound.dialog()->findFormNode(QStringLiteral("quantity"));
        QVERIFY(node->hasValidatorRange());
        // The lower end is 0 and not 1, so a 0 can be typed; it is the quantity check, not the
        // validator, that then disables OK.
        QCOMPARE(node->validatorBottom(), 0);
        QCOMPARE(node->validatorTop(), 99);
    }

    // However a refused count comes, the dialog says "at most 99" beside the field until the
    // next accepted change.
    void refusedCountSaysTheLimit_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("typed") << "typed";
        QTest::newRow("pasted with the keyboard") << "pasted with the keyboard";
        QTest::newRow("pasted from the menu") << "pasted from the menu";
        QTest::newRow("set by the program") << "set by the program";
    }
    void refusedCountSaysTheLimit()
    {
        QFETCH(QString, how);
        TopicTestGenerator set;
        TestTopicOptions* dialog = set.dialog();
        dialog->show();
        QVERIFY(waitForExamples(dialog));
        auto* edit = child<QLineEdit>(dialog, "quantity");
        auto* notice = child<QLabel>(dialog, "quantityLimit");
        QVERIFY(!notice->isVisible());
        edit->setFocus();
        // The clipboard is filled for all rows, though the two pasting rows are the ones that use
        // it. In the typed row 3 and 30 are accepted, and the last 0 is the key that gets refused.
        QApplication::clipboard()->setText(QStringLiteral("300"));
        if (how == QLatin1String("typed"))
            QTest::keyClicks(edit, QStringLiteral("300"));
        else if (how == QLatin1String("pasted with the keyboard"))
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        else if (how == QLatin1String("pasted from the menu"))
            edit->paste();
        else
            edit->setText(QStringLiteral("300"));
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("at most 99"));
        // Both rectangles are mapped to the dialog, since the field and the notice may have
        // different parents. The notice counts as beside the field when its vertical centre lies
        // within the field's height and it starts to the right of the field's edge.
        const QRect field(edit->mapTo(dialog, QPoint(0, 0)), edit->size());
        const QRect said(notice->mapTo(dialog, QPoint(0, 0)), notice->size());
        QVERIFY(said.center().y() >= field.top() && said.center().y() <= field.bottom());
        QVERIFY(said.left() > field.right());

        edit->setText(QStringLiteral("12"));
        QVERIFY(!notice->isVisible());
        dialog->hide();
    }

    // A count of 0 is typed without a refusal but greys OK: the notice gives the lower end, and the
    // upper end again when a refused value follows.
    void zeroCountSaysTheLowerLimit()
    {
        TopicTestGenerator set;
        TestTopicOptions* dialog = set.dialog();
        dialog->show();
        QVERIFY(waitForExamples(dialog));
        auto* edit = child<QLineEdit>(dialog, "quantity");
        auto* notice = child<QLabel>(dialog, "quantityLimit");
        auto* ok = child<QPushButton>(dialog, "ok");
        edit->setFocus();
        // Selecting all makes the typed 0 replace whatever the field held.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("0"));
        QCOMPARE(edit->text(), QStringLiteral("0"));
        QVERIFY(!ok->isEnabled());
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("at least 1"));
        // The 5 is added behind the 0, and the resulting 05 counts as 5: a valid number, so OK
        // comes back and the notice goes.
        QTest::keyClicks(edit, QStringLiteral("5"));
        QVERIFY(ok->isEnabled());
        QVERIFY(!notice->isVisible());
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("0"));
        QCOMPARE(notice->text(), QStringLiteral("at least 1"));
        // The digits follow the 0 again: 03 and 030 are within the range, and the last key would
        // make 300. The notice must change from the lower limit to the upper one.
        QTest::keyClicks(edit, QStringLiteral("300"));
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("at most 99"));
        // Emptying the field is no mistake to point out.
        edit->clear();
        QVERIFY(!notice->isVisible());
        QVERIFY(!ok->isEnabled());
        dialog->hide();
    }

    void showLoadsFieldsAndMakesExamples_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("offer");
        QTest::addColumn<QString>("quantity");
        QTest::newRow("no questions yet, no continue") << 0 << 0 << QString();
        QTest::newRow("twelve, offered") << 12 << 1 << QStringLiteral("12");
    }
    void showLoadsFieldsAndMakesExamples()
    {
        QFETCH(int, count);
        QFETCH(int, offer);
        QFETCH(QString, quantity);

        TopicTestGenerator set;
        // The generator's first value reaches the level slider through settingsToDialog(). The
        // examples count up from it, which gives 7 8 9 10 below and "from 7" in the directions.
        set.firstValue = 7;
        set.settingsToDialog();
        TestTopicOptions* dialog = set.dialog();
        // The count, the offer and the caption are set before show(), because the fields are
        // filled from them when the dialog appears.
        dialog->setNumQuestions(count);
        dialog->setOfferAddAndContinue(offer);
        dialog->setAddAndContinueCaption(CString("Edit && Continue"));
        dialog->show();
        QVERIFY(waitForExamples(dialog));

        auto* edit = child<QLineEdit>(dialog, "quantity");
        auto* addContinue = child<QPushButton>(dialog, "addContinue");
        QCOMPARE(edit->text(), quantity);
        // A proposed count is selected so that typing replaces it. With a count of 0 the field
        // stays empty and OK is disabled.
        QCOMPARE(edit->hasSelectedText(), count > 0);
        QCOMPARE(child<QPushButton>(dialog, "ok")->isEnabled(), count > 0);
        QCOMPARE(addContinue->isVisibleTo(dialog), offer != 0);
        if (offer)
            QCOMPARE(addContinue->text(), QStringLiteral("Edit && Continue"));
        QCOMPARE(child<QSlider>(dialog, "level")->value(), 7);

        // Four numbered examples with answers shown, made with the dialog's settings, in the preview.
        QCOMPARE(exampleTexts(*dialog), QStringLiteral("7 8 9 10"));
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(dialog->example(i)->number(), i + 1);
            QVERIFY(dialog->example(i)->answersRevealed());
            // The preview shows the dialog's own example objects and not copies, so the pointers
            // must be equal. A refresh that replaces an example has to update the preview with it.
            QCOMPARE(dialog->previewWidget()->widgetAt(i)->question(), dialog->example(i));
        }
        QCOMPARE(child<QLineEdit>(dialog, "directions")->text(), QStringLiteral("Find each sum (from 7)."));
        QVERIFY(dialog->isFitted());
        dialog->hide();
    }

    void examplesStopAtFailureOrWhenHidden_data()
    {
        QTest::addColumn<bool>("hide");
        QTest::addColumn<int>("exampleCount");
        QTest::addColumn<QList<int>>("plan");
        QTest::addColumn<QString>("examples");
        // The plan lets the first question succeed and the second fail. A failure ends the
        // refresh, so the third and fourth slots stay empty as well instead of being tried.
        QTest::newRow("second fails") << false << 4 << QList<int>{TestGenerator::Fresh, TestGenerator::Fail}
                                      << QStringLiteral("1 - - -");
        QTest::newRow("two slots") << false << 2 << QList<int>{} << QStringLiteral("1 2 - -");
        QTest::newRow("out of range count means four") << false << 9 << QList<int>{} << QStringLiteral("1 2 3 4");
        QTest::newRow("hidden") << true << 4 << QList<int>{} << QStringLiteral("- - - -");
    }
    void examplesStopAtFailureOrWhenHidden()
    {
        QFETCH(bool, hide);
        QFETCH(int, exampleCount);
        QFETCH(QList<int>, plan);
        QFETCH(QString, examples);

        TopicTestGenerator set;
        set.hideExamples = hide;
        set.dialog()->setExampleCount(exampleCount);
        for (int step : plan)
            TopicTestGenerator::copies().plan.append(TestGenerator::Step(step));
        set.dialog()->updateExamples();
        QVERIFY(waitForExamples(set.dialog()));
        QCOMPARE(exampleTexts(*set.dialog()), examples);
        // The directions are shown all the same.
        QCOMPARE(child<QLineEdit>(set.dialog(), "directions")->text(), set.directions().toQString());
        // Makes sure that the comparison above wasn't between two empty texts, which matters most
        // for the hidden row, where no example is made.
        QVERIFY(!set.directions().isEmpty());
    }

    void addAndContinueSavesAndReturns909()
    {
        TopicTestGenerator set;
        TestTopicOptions* dialog = set.dialog();
        dialog->setNumQuestions(5);
        dialog->setOfferAddAndContinue(1);
        QSignalSpy accepted(dialog, &QDialog::accepted);
        QSignalSpy rejected(dialog, &QDialog::rejected);
        // The action has to be prepared before exec(), which doesn't return until the button has
        // closed the dialog. The new count and the check mark must then be in the dialog's
        // members, although the dialog was not accepted in Qt's sense.
        whenShown(dialog, [dialog] {
            child<QLineEdit>(dialog, "quantity")->setText(QStringLiteral("8"));
            child<QCheckBox>(dialog, "showWork")->setChecked(true);
            QTest::mouseClick(child<QPushButton>(dialog, "addContinue"), Qt::LeftButton);
        });
        // QDialog emits accepted for a result of 1 and rejected for 0. With 909 neither signal
        // comes, so code that depends on either of them isn't told of this way of closing.
        QCOMPARE(dialog->exec(), 909);
        QCOMPARE(dialog->numQuestions(), 8);
        QCOMPARE(dialog->showWork, 1);
        QCOMPARE(accepted.count(), 0);
        QCOMPARE(rejected.count(), 0);
    }

    void directionsTypedByTheTeacherAreHighlighted()
    {
        TopicTestGenerator set;
        TestTopicOptions* dialog = set.dialog();
        dialog->updateExamples();
        QVERIFY(waitForExamples(dialog));
        auto* edit = child<QLineEdit>(dialog, "directions");
        const QString generated = set.directions().toQString();
        // The field starts with the generated directions. Whether they count as custom is decided
        // by comparing the text with these, so the generated text is kept for the way back at the
        // end.
        QCOMPARE(edit->text(), generated);
        QCOMPARE(dialog->useCustomDirections(), 0);
        QVERIFY(edit->styleSheet().isEmpty());

        // Any text that differs from the generated one turns the custom flag on, stores the text
        // and colours the field. The accented letters check that the text survives the conversion
        // to CString and back.
        edit->setText(QStringLiteral("Add. Écris la réponse."));
        QCOMPARE(dialog->useCustomDirections(), 1);
        QCOMPARE(dialog->customDirections().toQString(), QStringLiteral("Add. Écris la réponse."));
        QCOMPARE(edit->styleSheet(), QStringLiteral("QLineEdit{background:#FFFAE0;}"));

        // Custom directions survive a refresh of the examples.
        dialog->updateExamples();
        QVERIFY(waitForExamples(dialog));
        QCOMPARE(edit->text(), QStringLiteral("Add. Écris la réponse."));

        {
            DarkPalette dark;
            // The highlight changes with the palette alone, without an edit. The test counts on
            // starting with a light palette, since the first colour it expects is the light one.
            QCOMPARE(edit->styleSheet(), QStringLiteral("QLineEdit{background:#0069B4;}"));
            edit->setText(QStringLiteral("Other"));
            QCOMPARE(edit->styleSheet(), QStringLiteral("QLineEdit{background:#0069B4;}"));
        }
        QCOMPARE(edit->styleSheet(), QStringLiteral("QLineEdit{background:#FFFAE0;}"));

        // Typing the generated sentence again switches custom directions off, empties the stored
        // text and removes the highlight.
        edit->setText(generated);
        QCOMPARE(dialog->useCustomDirections(), 0);
        QVERIFY(dialog->customDirections().isEmpty());
        QVERIFY(edit->styleSheet().isEmpty());
        {
            // Without a highlight a change of scheme sets none.
            DarkPalette dark;
            QVERIFY(edit->styleSheet().isEmpty());
        }
    }

    void presetsKeepUntouchedFields_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("numberKind");
        QTest::newRow("easy") << QStringLiteral("easy") << 1 << 0;
        QTest::newRow("medium") << QStringLiteral("medium") << 5 << 1;
        QTest::newRow("hard") << QStringLiteral("hard") << 10 << 2;
    }
    void presetsKeepUntouchedFields()
    {
        QFETCH(QString, button);
        QFETCH(int, level);
        QFETCH(int, numberKind);

        {
            TopicTestGenerator set;
            TestTopicOptions* dialog = set.dialog();
            // The combo box starts at an index other than the one the preset chooses: 2 for easy,
            // which sets 0, and 0 for medium and hard, which set 1 and 2. A preset that left it
            // alone would be noticed.
            child<QComboBox>(dialog, "numberKind")->setCurrentIndex(numberKind == 0 ? 2 : 0);
            child<QCheckBox>(dialog, "showWork")->setChecked(true);
            child<QPlainTextEdit>(dialog, "note")->setPlainText(QStringLiteral("kept"));
            // The edits above may already have started refreshes of their own, so the number of
            // questions made is noted here and compared as a difference.
            const int before = TopicTestGenerator::copiesGenerated();
            dialog->findChild<QPushButton*>(button)->click();
            QVERIFY(waitForExamples(dialog));
            QCOMPARE(dialog->level, level);
            QCOMPARE(dialog->numberKind, numberKind);
            QCOMPARE(dialog->showWork, 1);
            QCOMPARE(dialog->note.toQString(), QStringLiteral("kept"));
            QCOMPARE(child<QSlider>(dialog, "level")->value(), level);
            QCOMPARE(child<QComboBox>(dialog, "numberKind")->currentIndex(), numberKind);
            QVERIFY(child<QCheckBox>(dialog, "showWork")->isChecked());
            QCOMPARE(child<QLabel>(dialog, "rangeLabel")->text(), QStringLiteral("(\u00B1%1)").arg(level));
            QVERIFY(TopicTestGenerator::copiesGenerated() > before);
            // An example's constant is the level plus a counter that goes up by one per question
            // and runs on between refreshes. The first of the last four was therefore made at the
            // counter's final value minus 4: with level 5 and a counter of 12 it is 13.
            QCOMPARE(dialog->example(0)->identityConstant(1), level + TopicTestGenerator::copiesCounter() - 4);
        }

        SuppressedForms suppressed;
        TopicTestGenerator set;
        TestTopicOptions* dialog = set.dialog();
        dialog->findFormNode(QStringLiteral("showWork"))->setChecked(true);
        dialog->findFormNode(QStringLiteral("multipleChoice"))->setChecked(true);
        // Without widgets there is no button to click, so the handlers are called directly. The
        // values set on the nodes just before must be read into the dialog first, or the preset
        // would overwrite them with the old ones.
        if (button == QLatin1String("easy"))
            dialog->onEasyClicked();
        else if (button == QLatin1String("medium"))
            dialog->onMediumClicked();
        else
            dialog->onHardClicked();
        QVERIFY(waitForExamples(dialog));
        QCOMPARE(dialog->level, level);
        QCOMPARE(dialog->showWork, 1);
        QCOMPARE(dialog->questionType(), 1);
        QCOMPARE(dialog->findFormNode(QStringLiteral("level"))->intValue(), level);
        QCOMPARE(dialog->findFormNode(QStringLiteral("numberKind"))->currentIndex(), numberKind);
        QVERIFY(dialog->findFormNode(QStringLiteral("multipleChoice"))->isChecked());
        QVERIFY(!dialog->findFormNode(QStringLiteral("freeResponse"))->isChecked());
        QVERIFY(dialog->example(3));
        // Format 8 is multiple choice and 9 is free response, so the question type chosen before
        // the preset reached the examples too.
        QCOMPARE(dialog->example(0)->format(), 8);
    }

    void previewRefreshesOnChanges_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("refreshes");
        QTest::newRow("check box") << QStringLiteral("check box") << true;
        QTest::newRow("radio button") << QStringLiteral("radio button") << true;
        QTest::newRow("combo box") << QStringLiteral("combo box") << true;
        QTest::newRow("plain text") << QStringLiteral("plain text") << true;
        QTest::newRow("slider released") << QStringLiteral("slider released") << true;
        QTest::newRow("slider key") << QStringLiteral("slider key") << true;
        QTest::newRow("slider page click") << QStringLiteral("slider page") << true;
        QTest::newRow("slider dragged") << QStringLiteral("slider dragged") << false;
        QTest::newRow("more samples link") << QStringLiteral("more link") << true;
        QTest::newRow("more samples Return") << QStringLiteral("more Return") << true;
        QTest::newRow("more samples Enter") << QStringLiteral("more Enter") << true;
        QTest::newRow("more samples Space") << QStringLiteral("more Space") << true;
        QTest::newRow("more samples other key") << QStringLiteral("more A") << false;
        QTest::newRow("preset") << QStringLiteral("preset") << true;
        QTest::newRow("directions typed") << QStringLiteral("directions") << false;
        QTest::newRow("quantity typed") << QStringLiteral("quantity") << false;
    }
    void previewRefreshesOnChanges()
    {
        QFETCH(QString, change);
        QFETCH(bool, refreshes);

        TopicTestGenerator set;
        TestTopicOptions* dialog = set.dialog();
        dialog->setNumQuestions(3);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QCoreApplication::processEvents();
        // The refresh caused by showing the dialog must be over before the count is noted, or its
        // examples would be added to those of the change under test.
        QVERIFY(waitForExamples(dialog));
        const int before = TopicTestGenerator::copiesGenerated();
        const QString shown = exampleTexts(*dialog);
        auto* slider = child<QSlider>(dialog, "level");
        auto* more = child<QLabel>(dialog, "moreExamples");

        if (change == QLatin1String("check box"))
            child<QCheckBox>(dialog, "showWork")->click();
        else if (change == QLatin1String("radio button"))
            child<QRadioButton>(dialog, "multipleChoice")->click();
        else if (change == QLatin1String("combo box"))
            child<QComboBox>(dialog, "numberKind")->setCurrentIndex(2);
        else if (change == QLatin1String("plain text"))
            child<QPlainTextEdit>(dialog, "note")->setPlainText(QStringLiteral("x"));
        else if (change == QLatin1String("slider released")) {
            // Pressing, moving and releasing is a whole drag. The refresh belongs to the release;
            // the "slider dragged" row stops before it and must make no examples.
            slider->setSliderDown(true);
            slider->setSliderPosition(6);
            slider->setSliderDown(false);
        } else if (change == QLatin1String("slider key"))
            QTest::keyClick(slider, Qt::Key_Right);
        else if (change == QLatin1String("slider page"))
            slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
        else if (change == QLatin1String("slider dragged")) {
            slider->setSliderDown(true);
            slider->setSliderPosition(8);
        } else if (change == QLatin1String("more link"))
            emit more->linkActivated(QStringLiteral("More"));
        else if (change == QLatin1String("more Return"))
            QTest::keyClick(more, Qt::Key_Return);
        else if (change == QLatin1String("more Enter"))
            QTest::keyClick(more, Qt::Key_Enter);
        else if (change == QLatin1String("more Space"))
            QTest::keyClick(more, Qt::Key_Space);
        else if (change == QLatin1String("more A"))
            QTest::keyClick(more, Qt::Key_A);
        else if (change == QLatin1String("preset"))
            child<QPushButton>(dialog, "medium")->click();
        else if (change == QLatin1String("directions"))
            child<QLineEdit>(dialog, "directions")->setText(QStringLiteral("Add."));
        else if (change == QLatin1String("quantity"))
            child<QLineEdit>(dialog, "quantity")->setText(QStringLiteral("7"));
        // Slider steps refresh through a zero-delay timer.
        QCoreApplication::processEvents();
        // The first pass can start the timer, and the second lets it fire.
        QCoreApplication::processEvents();
        QVERIFY(waitForExamples(dialog));

        // One refresh makes exactly four examples, so 8 would mean that a single change had
        // refreshed the preview twice.
        QCOMPARE(TopicTestGenerator::copiesGenerated() - before, refreshes ? 4 : 0);
        // The examples differ even when the settings don't, as with the link for more samples,
        // because the counter runs on: 1 2 3 4 is followed by 5 6 7 8 at the same level.
        if (refreshes)
            QVERIFY(exampleTexts(*dialog) != shown);
        if (change.startsWith(QLatin1String("slider")) && refreshes)
            QCOMPARE(dialog->level, slider->value());
        // The dragged row still holds the slider down at this point, so it is released before the
        // dialog is hidden.
        slider->setSliderDown(false);
        dialog->hide();
    }

    void refreshAskedForDuringRefreshRunsAfterIt()
    {
        // A slider step while the worker makes the first example drops that refresh: its example is
        // discarded and the examples shown all come from the new settings, numbered in order.
        TopicTestGenerator set;
        TestTopicOptions* dialog = set.dialog();
        WorkerGate gate;
        // Holds just the first question, so the worker of the second refresh can pass while the
        // first one still waits.
        gate.close(1);
        dialog->updateExamples();
        QVERIFY(gate.waitUntilHeld());
        child<QSlider>(dialog, "level")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        QCoreApplication::processEvents();
        // The step takes the level from 1 to 2, and the new value must be in the dialog before the
        // examples are done.
        QCOMPARE(dialog->level, 2);
        // The new refresh ends while the first worker is still held; that one's example comes last.
        QVERIFY(waitForExamples(dialog));
        QVERIFY(gate.isHeld());
        gate.open();
        QVERIFY(gate.waitForCopiesGone());
        QCoreApplication::processEvents();
        // Four questions from the second refresh and the late one from the first make five. The
        // late one has been made and counted, but it must not show up in the examples checked
        // next.
        QCOMPARE(TopicTestGenerator::copiesGenerated(), 5);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(dialog->example(i)->number(), i + 1);
            QCOMPARE(dialog->previewWidget()->widgetAt(i)->question(), dialog->example(i));
            // The held question had not yet taken a number, so the second refresh counted from the
            // start: level 2 gives 2 3 4 5.
            QCOMPARE(dialog->example(i)->identityConstant(1), 2 + i);
        }
        QCOMPARE(set.directions().toQString(), QStringLiteral("Find each sum (from 2)."));
        // Both copies went on the interface thread (a topic may give its copy objects living there).
        QMutexLocker lock(&TopicTestGenerator::copies().mutex);
        QCOMPARE(TopicTestGenerator::copies().deletedElsewhere, 0);
    }

    void workerNeverHoldsTheDialog_data()
    {
        QTest::addColumn<QString>("action");
        QTest::newRow("control change") << QStringLiteral("change");
        QTest::newRow("Cancel") << QStringLiteral("cancel");
        QTest::newRow("OK") << QStringLiteral("ok");
    }
    void workerNeverHoldsTheDialog()
    {
        // While the worker is stuck in a question the dialog answers: a control change returns at
        // once with the last examples kept, and the dialog closes without waiting for it; what the
        // worker makes afterwards is dropped and its copy deleted.
        QFETCH(QString, action);
        QWidget mainWindow;
        TopicTestGenerator set(&mainWindow);
        set.setStartNum(1);
        set.fill(2);
        TestTopicOptions* dialog = set.dialog();
        WorkerGate gate;
        QString before;
        whenShown(dialog, [&] {
            before = exampleTexts(*dialog);
            // The gate is closed after the first examples have been shown, so the question held is
            // the one started by the click below.
            gate.close(1);
            child<QCheckBox>(dialog, "showWork")->click();
            QVERIFY(dialog->isRefreshingExamples());
            QVERIFY(gate.waitUntilHeld());
            QCOMPARE(exampleTexts(*dialog), before);
            QCOMPARE(dialog->cursor().shape(), Qt::BusyCursor);
            if (action == QLatin1String("change")) {
                // The second change starts a worker of its own while the first is still stuck. Its
                // examples arrive with the gate still holding the first question, and format 9
                // shows that they use the new question type.
                child<QRadioButton>(dialog, "freeResponse")->click();
                QVERIFY(dialog->isRefreshingExamples());
                QVERIFY(waitForExamples(dialog));
                QVERIFY(gate.isHeld());
                QCOMPARE(dialog->example(0)->format(), 9);
                // These examples have replaced the earlier ones, so they are now what must remain
                // once the held worker finishes.
                before = exampleTexts(*dialog);
                dialog->reject();
            } else if (action == QLatin1String("cancel")) {
                child<QPushButton>(dialog, "cancel")->click();
            } else {
                child<QLineEdit>(dialog, "quantity")->setText(QStringLiteral("3"));
                child<QPushButton>(dialog, "ok")->click();
            }
        });
        const int result = set.runOptionsDialog(1, 0, -1, CString("Add && Continue"));
        // The worker is still held after the dialog has returned, which shows that closing didn't
        // wait for it.
        QVERIFY(gate.isHeld());
        QVERIFY(!dialog->isVisible());
        QVERIFY(!dialog->isRefreshingExamples());
        QVERIFY(dialog->cursor().shape() != Qt::BusyCursor);
        // The busy cursor belongs to the dialog alone. An application-wide override would remain
        // after closing and affect the main window too.
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(result, action == QLatin1String("ok") ? 1 : 0);
        // OK fills the set up to the 3 asked for, while the other two actions leave the 2
        // questions it had.
        QCOMPARE(set.questionCount(), action == QLatin1String("ok") ? 3 : 2);
        gate.open();
        QVERIFY(gate.waitForCopiesGone());
        QCoreApplication::processEvents();
        // The worker has finished by now and its result had the chance to arrive, yet the examples
        // must be the same as before.
        QCOMPARE(exampleTexts(*dialog), before);
    }

    // OK or Add & Continue while the examples of a change are still being made: the set still gets
    // the directions of the settings it keeps, not those of the examples before the change.
    void closedBeforeItsExamplesTheSetHasItsDirections_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("OK") << QStringLiteral("ok");
        QTest::newRow("Add & Continue") << QStringLiteral("addContinue");
    }
    void closedBeforeItsExamplesTheSetHasItsDirections()
    {
        QFETCH(QString, button);
        QWidget mainWindow;
        TopicTestGenerator set(&mainWindow);
        set.setStartNum(1);
        TestTopicOptions* dialog = set.dialog();
        WorkerGate gate;
        int level = 0;
        whenShown(dialog, [&] {
            gate.close(1);
            child<QSlider>(dialog, "level")->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            QCoreApplication::processEvents();
            QVERIFY(gate.waitUntilHeld());
            // Read here, while the dialog is open, because the directions expected after closing
            // are built from the level at this moment. The slider step takes it from 1 to 2.
            level = dialog->level;
            // Confirms that the set still has the directions for the old level. Without this the
            // check after closing could pass on directions that an ordinary refresh had already
            // delivered.
            QVERIFY(set.directions().toQString() != QStringLiteral("Find each sum (from %1).").arg(level));
            child<QLineEdit>(dialog, "quantity")->setText(QStringLiteral("2"));
            child<QPushButton>(dialog, qPrintable(button))->click();
        });
        // The second argument offers Add & Continue, which the second row needs in order to click
        // its button.
        set.runOptionsDialog(1, 1, -1, CString("Add && Continue"));
        QCOMPARE(set.directions().toQString(), QStringLiteral("Find each sum (from %1).").arg(level));
        gate.open();
        QVERIFY(gate.waitForCopiesGone());
    }

    void dialogDestroyedWhileWorkerRuns()
    {
        // Created on the heap so that the set can be deleted in the middle of the test.
        auto* set = new TopicTestGenerator;
        TestTopicOptions* dialog = set->dialog();
        dialog->show();
        QVERIFY(waitForExamples(dialog));
        WorkerGate gate;
        gate.close(1);
        child<QCheckBox>(dialog, "showWork")->click();
        QVERIFY(gate.waitUntilHeld());
        // Deleted while its worker is held in a question. Opening the gate then lets the worker
        // finish for a set that no longer exists; the test passes when the copy is deleted and the
        // late events are handled without a crash.
        delete set;
        gate.open();
        QVERIFY(gate.waitForCopiesGone());
        QCoreApplication::processEvents();
    }

    void commonControlsWiring()
    {
        TopicTestGenerator set;
        TestTopicOptions* dialog = set.dialog();
        QVERIFY(!dialog->isUnbound());
        QVERIFY(!(dialog->windowFlags() & Qt::WindowContextHelpButtonHint));
        QCOMPARE(child<QGroupBox>(dialog, "detailsGroup")->accessibleName(), QStringLiteral("Numbers, Details"));
        QCOMPARE(child<QLineEdit>(dialog, "quantity")->accessibleName(), QStringLiteral("Number of questions"));
        QCOMPARE(child<QLineEdit>(dialog, "directions")->accessibleName(), QStringLiteral("Directions"));
        QCOMPARE(child<QScrollArea>(dialog, "preview")->accessibleName(), QStringLiteral("Question preview"));
        // The scroll area named in the form holds the preview widget, which has one question
        // widget for each of the four examples.
        QCOMPARE(child<QScrollArea>(dialog, "preview")->widget(), dialog->previewWidget());
        QCOMPARE(dialog->previewWidget()->count(), 4);
        auto* more = child<QLabel>(dialog, "moreExamples");
        QCOMPARE(more->text(), QStringLiteral("<a href=\"More\">More samples</a>"));
        QCOMPARE(more->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(child<QSlider>(dialog, "level")->pageStep(), 2);
        QCOMPARE(child<QPushButton>(dialog, "addContinue")->text(), QStringLiteral("Add && Continue"));
        QCOMPARE(child<QGroupBox>(dialog, "presetsGroup")->title(), QStringLiteral("Preset choices"));
        auto* range = child<QLabel>(dialog, "rangeLabel");
        QCOMPARE(range->text(), QStringLiteral("(\u00B11)"));
        // The label has room for the longest range, so the controls around it don't shift as the
        // slider changes the number of digits.
        QVERIFY(range->minimumWidth() >= range->fontMetrics().horizontalAdvance(QStringLiteral("(\u00B1100)")));
        auto* quantity = child<QLineEdit>(dialog, "quantity");
        // Equal minimum and maximum sizes fix the field's size; its width is that of six x
        // characters in its own font.
        QCOMPARE(quantity->minimumSize(), quantity->maximumSize());
        QCOMPARE(quantity->minimumWidth(), quantity->fontMetrics().horizontalAdvance(QStringLiteral("xxxxxx")));

        SuppressedForms suppressed;
        TopicTestGenerator unbound;
        QVERIFY(unbound.dialog()->isUnbound());
        QVERIFY(!unbound.dialog()->findChild<QLineEdit*>());
        QCOMPARE(unbound.dialog()->findFormNode(QStringLiteral("detailsGroup"))->accessibleName(),
                 QStringLiteral("Numbers, Details"));
        QCOMPARE(unbound.dialog()->findFormNode(QStringLiteral("optionsGroup"))->accessibleName(), QString());
        QCOMPARE(unbound.dialog()->findFormNode(QStringLiteral("directions"))->accessibleName(),
                 QStringLiteral("Directions"));
    }

    void dataExchangeBoundAndUnbound()
    {
        for (bool withWidgets : {true, false}) {
            // Held by a pointer so that widgets are suppressed in the second round only. It is
            // declared before the set and so is destroyed after it in each round.
            std::unique_ptr<SuppressedForms> suppressed;
            if (!withWidgets)
                suppressed = std::make_unique<SuppressedForms>();
            TopicTestGenerator set;
            TestTopicOptions* dialog = set.dialog();
            dialog->setNumQuestions(14);
            dialog->setQuestionType(1);
            dialog->level = 6;
            dialog->note = CString(QStringLiteral("größer"));
            // With false the dialog's members are written to the form, and with true the form is
            // read back into the members. Both rounds use the nodes of the control tree, so a
            // bound and an unbound form must give the same results.
            dialog->transferData(false);
            QCOMPARE(dialog->findFormNode(QStringLiteral("quantity"))->text(), QStringLiteral("14"));
            QVERIFY(dialog->findFormNode(QStringLiteral("multipleChoice"))->isChecked());
            QCOMPARE(dialog->findFormNode(QStringLiteral("note"))->text(), QStringLiteral("größer"));

            // Text that is not a number is read as a count of 0, replacing the 14 set before, and
            // the rest of the form is still read.
            dialog->findFormNode(QStringLiteral("quantity"))->setText(QStringLiteral("x"));
            dialog->findFormNode(QStringLiteral("freeResponse"))->setChecked(true);
            dialog->findFormNode(QStringLiteral("level"))->setValue(9);
            dialog->transferData(true);
            QCOMPARE(dialog->numQuestions(), 0);
            QCOMPARE(dialog->questionType(), 0);
            QCOMPARE(dialog->level, 9);
            QCOMPARE(dialog->note.toQString(), QStringLiteral("größer"));
        }
    }

    void disconnectWarnsAboutFailures()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("debug.log"));
        MLogFile log{CString(path)};
        MLogFile* saved = MLogFile::application();
        // The application's log is replaced by a file in a temporary folder, so that the warnings
        // can be read back. The previous one is put back further down, because the file object is
        // a local and the global pointer must not outlive it.
        MLogFile::setApplication(&log);

        TopicTestGenerator set;
        TestTopicOptions* dialog = set.dialog();
        // The first disconnect finds its connections, so nothing is logged, and the changes below
        // must not start a refresh.
        dialog->disconnectComboBoxes();
        dialog->disconnectTextEdits();
        const int before = TopicTestGenerator::copiesGenerated();
        child<QComboBox>(dialog, "numberKind")->setCurrentIndex(1);
        child<QPlainTextEdit>(dialog, "note")->setPlainText(QStringLiteral("x"));
        QVERIFY(!dialog->isRefreshingExamples());
        QCOMPARE(TopicTestGenerator::copiesGenerated(), before);
        QVERIFY(!readAll(path).contains("Failed"));

        // The signals are already disconnected, so this second call fails for the one combo box
        // and the one text edit, and each failure is logged with its count. Connecting the text
        // edits afterwards must still work, as the four new examples show.
        dialog->disconnectComboBoxes();
        dialog->disconnectTextEdits();
        dialog->connectTextEdits();
        child<QPlainTextEdit>(dialog, "note")->setPlainText(QStringLiteral("y"));
        QVERIFY(waitForExamples(dialog));
        MLogFile::setApplication(saved);
        QCOMPARE(TopicTestGenerator::copiesGenerated() - before, 4);
        const QByteArray text = readAll(path);
        QVERIFY2(text.contains("Failed to disconnect signal for 1 out of 1 combo boxes"), text.constData());
        QVERIFY2(text.contains("Failed to disconnect signal for 1 out of 1 plain text edits"), text.constData());
    }

    void wrapColumnConditions_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("wraps");
        QTest::newRow("left column below OK") << int(CodeLayoutOptions::Standard) << true;
        QTest::newRow("dialog laid out vertically") << int(CodeLayoutOptions::VerticalDialog) << false;
        QTest::newRow("OK not in the first item") << int(CodeLayoutOptions::OkBelowFirstItem) << false;
        QTest::newRow("directions in the column") << int(CodeLayoutOptions::DirectionsInColumn) << false;
        QTest::newRow("column of one item") << int(CodeLayoutOptions::OneItemColumn) << false;
    }
    void wrapColumnConditions()
    {
        QFETCH(int, variant);
        QFETCH(bool, wraps);
        CodeLayoutOptions dialog{CodeLayoutOptions::Variant(variant)};
        QCOMPARE(dialog.wrapColumnInScrollArea(), wraps);
        QCOMPARE(dialog.wrappingScrollArea() != nullptr, wraps);
        if (!wraps)
            return;
        // A column that is already wrapped is refused, so the scroll area can't end up inside
        // another one.
        QVERIFY(!dialog.wrapColumnInScrollArea());
        QScrollArea* area = dialog.wrappingScrollArea();
        QVERIFY(area->widget()->isAncestorOf(dialog.tall));
        // The first item of the column stays outside the scroll area, so the OK button remains
        // visible however far the options are scrolled.
        QVERIFY(!area->widget()->isAncestorOf(dialog.findChild<QPushButton*>(QStringLiteral("ok"))));
        QCOMPARE(area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(area->focusPolicy(), Qt::NoFocus);
        // The moved widget and the stretch keep their stretch factors.
        auto* content = qobject_cast<QVBoxLayout*>(area->widget()->layout());
        // The group and the stretch have moved, which makes two items; the layout with the field
        // and the OK button is not among them.
        QCOMPARE(content->count(), 2);
        QCOMPARE(content->stretch(0), 3);
        QCOMPARE(content->stretch(1), 2);
        // The horizontal scroll bar is off, so a narrower area would cut off controls with no way
        // to reach them.
        QVERIFY(area->minimumWidth() >= area->widget()->sizeHint().width());
    }

    void wrappedColumnScrollsToFocusAndIgnoresWheel()
    {
        CodeLayoutOptions dialog{CodeLayoutOptions::Standard};
        dialog.show();
        // Too tall for the screen: wrapped when first fitted.
        QVERIFY(dialog.wrappingScrollArea());
        // At a height of 300 the check box lies well below the visible part of the column, because
        // of the 1200 pixels of spacing above it.
        dialog.resize(400, 300);
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCoreApplication::processEvents();
        QScrollBar* bar = dialog.wrappingScrollArea()->verticalScrollBar();
        QCOMPARE(bar->value(), 0);

        // The focus events are sent directly, which lets the test choose the reason and doesn't
        // depend on the window being active. Focus by mouse must not scroll, while focus by Tab
        // has to bring the control into view.
        QFocusEvent byClick(QEvent::FocusIn, Qt::MouseFocusReason);
        QApplication::sendEvent(dialog.bottom, &byClick);
        QCOMPARE(bar->value(), 0);
        QFocusEvent byTab(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(dialog.bottom, &byTab);
        QVERIFY(bar->value() > 0);

        bar->setValue(0);
        const QPointF at(5, 5);
        // An angle of -120 is one notch of the wheel downwards, which would normally move the
        // combo box on to its next entry. The index must stay at 0, and the event must be left
        // unaccepted so that it can go on to the scroll area.
        QWheelEvent wheel(at, dialog.combo->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCOMPARE(dialog.combo->currentIndex(), 0);
        QApplication::sendEvent(dialog.combo, &wheel);
        QCOMPARE(dialog.combo->currentIndex(), 0);
        QVERIFY(!wheel.isAccepted());
    }

    void fitToScreenShrinksTallDialog()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget mainWindow;
        mainWindow.setGeometry(available.adjusted(40, 40, -40, -40));
        TopicTestGenerator set(&mainWindow);
        TestTopicOptions* dialog = set.dialog();
        auto* preview = child<QScrollArea>(dialog, "preview");
        // Both the preview and the options get a minimum of twice the screen's height, for example
        // 1600 on a screen with 800 available. Wrapping the options alone is then not enough, and
        // the minimum of the preview has to be lowered too.
        preview->setMinimumHeight(2 * available.height());
        child<QGroupBox>(dialog, "optionsGroup")->setMinimumHeight(2 * available.height());
        dialog->adjustSize();
        // Checks the starting point: without a dialog that is too tall the rest would prove
        // nothing.
        QVERIFY(dialog->layout()->totalMinimumSize().height() > available.height());

        dialog->fitToScreen();
        QVERIFY(dialog->wrappingScrollArea());
        QVERIFY(dialog->wrappingScrollArea()->widget()->isAncestorOf(child<QGroupBox>(dialog, "optionsGroup")));
        QVERIFY(preview->minimumHeight() >= 100);
        QVERIFY(preview->minimumHeight() < 2 * available.height());
        // The preview gives up just as much as needed, so the dialog's minimum ends up exactly at
        // the available height.
        QCOMPARE(dialog->layout()->totalMinimumSize().height(), available.height());
        QVERIFY(dialog->height() <= available.height());
        QVERIFY(available.contains(dialog->frameGeometry()));
    }

    void fitToScreenCentresOnParent()
    {
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        QWidget mainWindow;
        mainWindow.setGeometry(available);
        TopicTestGenerator set(&mainWindow);
        TestTopicOptions* dialog = set.dialog();
        // Examples made while the dialog is off the screen leave the fitting to its first show.
        dialog->updateExamples();
        QVERIFY(waitForExamples(dialog));
        QVERIFY(!dialog->isFitted());
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        QVERIFY(waitForExamples(dialog));
        QVERIFY(dialog->isFitted());
        const QRect placed = dialog->geometry();
        QVERIFY(available.contains(dialog->frameGeometry()));
        // One pixel is allowed because a centre has to be rounded when a size is even.
        QVERIFY(qAbs(placed.center().x() - available.center().x()) <= 1);
        QVERIFY(qAbs(placed.center().y() - available.center().y()) <= 1);

        // Kept inside the screen when the parent sits at its edge.
        mainWindow.setGeometry(available.right() - 100, available.bottom() - 100, 200, 200);
        dialog->fitToScreen();
        QVERIFY(available.contains(dialog->frameGeometry()));
        // Centred on the small window in the corner, the dialog would reach past the right and
        // bottom edges. It is moved back just far enough for its frame to end in the same corner
        // as the available area.
        QCOMPARE(dialog->frameGeometry().bottomRight(), available.bottomRight());
        dialog->hide();
    }

    void fitToScreenGrowsTowardTheExamples()
    {
        QWidget mainWindow;
        mainWindow.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        TestGenerator examples;
        CodeLayoutOptions dialog(CodeLayoutOptions::ShortWithPreview, &mainWindow);
        // The dialog is built without a topic, so it borrows a generator for its examples. The
        // generator is declared first and is therefore destroyed after the dialog.
        dialog.setGenerator(&examples);
        dialog.resize(300, 100);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(waitForExamples(&dialog));
        QVERIFY(dialog.isFitted());
        // The first example needs more room than the preview had: the dialog grows, by at most
        // 30 percent of its height, and is centred on its parent.
        QVERIFY(dialog.previewWidget()->sizeForCount(1).height() > 30);
        // Growth is limited to 30 percent of the starting height, so 100 becomes 130. The width
        // has no such round figure, because it follows from the measured text, so it is only
        // checked to have grown.
        QCOMPARE(dialog.height(), 130);
        QVERIFY(dialog.width() > 300);
        QVERIFY(qAbs(dialog.geometry().center().x() - mainWindow.geometry().center().x()) <= 1);
        dialog.hide();
    }

    void runOptionsDialogResults_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("threaded");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("questions");
        QTest::newRow("OK") << QStringLiteral("ok") << false << 1 << 6;
        QTest::newRow("OK, pool threads") << QStringLiteral("ok") << true << 1 << 6;
        QTest::newRow("Add & Continue") << QStringLiteral("addContinue") << false << 909 << 6;
        QTest::newRow("Cancel") << QStringLiteral("cancel") << false << 0 << 2;
        QTest::newRow("OK with no questions") << QStringLiteral("zero") << false << 0 << 2;
    }
    void runOptionsDialogResults()
    {
        QFETCH(QString, action);
        QFETCH(bool, threaded);
        QFETCH(int, result);
        QFETCH(int, questions);

        const int savedThreading = MPreferences::global().multiThreaded;
        MPreferences::global().multiThreaded = threaded ? 1 : 0;
        // The threading preference is global, and a failing check returns from the function at
        // once. The guard restores the preference on that path as well.
        const auto restore = qScopeGuard([savedThreading] { MPreferences::global().multiThreaded = savedThreading; });
        QWidget mainWindow;
        TopicTestGenerator set(&mainWindow);
        // Gives the set a known state, with first value 2, two questions and its own directions
        // and description, which Cancel and the empty count are later compared with.
        set.firstValue = 2;
        set.setStartNum(1);
        set.settingsToDialog();
        set.fill(2);
        set.setGeneratedDirections(CString("Find each sum."));
        set.setDescriptionText(CString("adding one"));
        set.setCustomDirections(CString(), 0);
        TestTopicOptions* dialog = set.dialog();

        QString proposed;
        whenShown(dialog, [&] {
            // The proposal is read before it is overwritten. A count of -1 passed to
            // runOptionsDialog() stands for the number of questions in the set, so 2 is expected.
            proposed = child<QLineEdit>(dialog, "quantity")->text();
            child<QLineEdit>(dialog, "quantity")->setText(action == QLatin1String("zero") ? QString()
                                                                                         : QStringLiteral("6"));
            child<QSlider>(dialog, "level")->setValue(8);
            child<QRadioButton>(dialog, "freeResponse")->click();
            child<QLineEdit>(dialog, "directions")->setText(QStringLiteral("Add one."));
            // An empty count disables the OK button, so accept() is called directly to reach the
            // closing code with no questions. In the other rows the name of the action is also the
            // object name of the button.
            if (action == QLatin1String("zero"))
                dialog->accept();
            else
                child<QPushButton>(dialog, action.toLatin1().constData())->click();
        });
        QCOMPARE(set.runOptionsDialog(1, 1, -1, CString("Edit && Continue")), result);
        QCOMPARE(proposed, QStringLiteral("2"));
        QCOMPARE(set.questionCount(), questions);
        // OK and Add & Continue both keep the changes and differ just in the value returned: 1 or
        // 909.
        if (result != 0) {
            QCOMPARE(set.firstValue, 8);
            QCOMPARE(set.multipleChoice, 0);
            QVERIFY(set.usesCustomDirections());
            QCOMPARE(set.customDirections().toQString(), QStringLiteral("Add one."));
            QCOMPARE(set.questionAt(0)->format(), 9);
            // The constant is the new level of 8 plus a counter, so 8 is the smallest value it can
            // have.
            QVERIFY(set.questionAt(0)->identityConstant(1) >= 8);
        } else {
            // Settings, directions and description as before, and back in the dialog.
            QCOMPARE(set.firstValue, 2);
            QCOMPARE(set.multipleChoice, 1);
            QCOMPARE(dialog->level, 2);
            QCOMPARE(dialog->questionType(), 1);
            QVERIFY(!set.usesCustomDirections());
            QCOMPARE(set.directions().toQString(), QStringLiteral("Find each sum."));
            QCOMPARE(set.description().toQString(), QStringLiteral("adding one"));
            QCOMPARE(set.questionAt(0)->identityConstant(1), 2);
        }
    }

    void dialogGoneWithItsWindow()
    {
        auto* mainWindow = new QWidget;
        TopicTestGenerator set(mainWindow);
        set.setStartNum(1);
        set.fill(2);
        delete mainWindow;
        // The dialog is a child of the window and was deleted with it. The set must notice this
        // and give null instead of the old pointer.
        QVERIFY(!set.optionsDialog());
        // Nothing opens and the set keeps its questions.
        QCOMPARE(set.runOptionsDialog(1, 1, -1, CString("Edit && Continue")), 0);
        QCOMPARE(set.questionCount(), 2);
    }

    void runOptionsDialogCaptionAndCount()
    {
        QWidget mainWindow;
        TopicTestGenerator set(&mainWindow);
        set.setStartNum(1);
        set.fill(3);
        TestTopicOptions* dialog = set.dialog();
        QString proposed;
        QString caption;
        bool offered = false;
        // The first run passes a count of 10, which is proposed in place of the set's 3 questions,
        // and 1 as the second argument, which makes the extra button visible.
        whenShown(dialog, [&] {
            proposed = child<QLineEdit>(dialog, "quantity")->text();
            caption = child<QPushButton>(dialog, "addContinue")->text();
            offered = child<QPushButton>(dialog, "addContinue")->isVisible();
            child<QPushButton>(dialog, "cancel")->click();
        });
        QCOMPARE(set.runOptionsDialog(0, 1, 10, CString("Add && Continue")), 0);
        QCOMPARE(proposed, QStringLiteral("10"));
        QCOMPARE(caption, QStringLiteral("Add && Continue"));
        QVERIFY(offered);

        whenShown(dialog, [&] {
            offered = child<QPushButton>(dialog, "addContinue")->isVisible();
            proposed = child<QLineEdit>(dialog, "quantity")->text();
            child<QPushButton>(dialog, "ok")->click();
        });
        // The second run uses the same dialog again, now without the offer, so the button must be
        // hidden. The proposed 4 is accepted unchanged, which brings the set from 3 questions to
        // 4.
        QCOMPARE(set.runOptionsDialog(0, 0, 4, CString("Add && Continue")), 1);
        QVERIFY(!offered);
        QCOMPARE(set.questionCount(), 4);
    }

    void questionFormatFollowsQuestionType_data()
    {
        QTest::addColumn<int>("questionType");
        QTest::addColumn<int>("storedOption");
        QTest::addColumn<int>("format");
        QTest::newRow("free response") << 0 << 1 << 9;
        QTest::newRow("multiple choice") << 1 << 0 << 8;
    }
    void questionFormatFollowsQuestionType()
    {
        QFETCH(int, questionType);
        QFETCH(int, storedOption);
        QFETCH(int, format);
        StandardTopic set;
        // The stored format is the opposite of what the dialog says: with question type 0 the set
        // holds 8 and the question must still come out as 9. This shows that the dialog decides.
        set.setQuestionFormat(storedOption ? 8 : 9);
        set.options()->setQuestionType(questionType);
        std::unique_ptr<MExpQuestion> question(set.generateQuestion());
        QVERIFY(question);
        QCOMPARE(question->format(), format);
        delete set.options();
    }

    void runOptionsDialogWithoutDialog()
    {
        TestGenerator set;
        set.fill(2);
        // A set without a dialog returns the same 0 as a cancelled one, and the count of 5 passed
        // in changes nothing.
        QCOMPARE(set.runOptionsDialog(0, 1, 5, CString("Add && Continue")), 0);
        QCOMPARE(set.questionCount(), 2);
    }

private:
    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        // A file that can't be opened gives an empty text. A check that a warning is missing
        // therefore also passes when no log was written at all, while a check that it is present
        // fails.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

VELTO_TEST_CLASS(TstQueryOptions)
#include "tst_queryoptions.moc"
