// The progress dialog behind generation and the failure dialog that offers to keep trying.

#include "mgenerateprogress.h"
#include "mgeneratorthread.h"
#include "mpreferences.h"
#include "prompts.h"
#include "testgenerator.h"
#include "testregistry.h"

#include <QAbstractButton>
#include <QLabel>
#include <QProgressBar>
#include <QTest>
#include <QThreadPool>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>

namespace {

// An upper bound rather than a delay: waitForDone() returns as soon as the pool is idle, so the
// full 60 seconds pass only when a worker fails to stop.
constexpr int DialogWaitMs = 60000;

// The label puts this after a blank line, the accessible name after a single space, so the
// expected texts join it themselves. Changing the wording here changes what several tests demand
// of the dialog.
const QString SecondSentence = QStringLiteral(
    "This must be near the theoretical maximum for the selected options.  To generate more questions, "
    "relax the options or keep trying.");

// Calls act with each failure dialog that shows up below parent, once per dialog, while it lives.
class FailureDialogWatcher : public QObject
{
public:
    // The parent is held as a plain pointer and must outlive the watcher. The tests declare the
    // watcher after the dialog, so it is destroyed first.
    FailureDialogWatcher(QWidget* parent, std::function<void(MRegenerateFailedDlg*)> act)
        : m_parent(parent), m_act(std::move(act))
    {
        // Connecting by member pointer lets look() be private and the class do without Q_OBJECT.
        connect(&m_timer, &QTimer::timeout, this, &FailureDialogWatcher::look);
        // The test itself is blocked inside exec() while a dialog is up, but the dialog's event
        // loop still delivers timeouts. That is how act gets to press a button.
        m_timer.start(5);
    }
    int seen = 0;
    QStringList texts;

private:
    // Finds the dialog by type among all descendants of the parent. One that exists but is not yet
    // visible is left for a later tick, so act meets a dialog that can take clicks.
    void look()
    {
        auto* dialog = m_parent->findChild<MRegenerateFailedDlg*>();
        if (!dialog || !dialog->isVisible() || dialog == m_last)
            return;
        // The dialog is remembered and its text copied before act runs. Act usually closes it, and
        // a tick arriving meanwhile must not count the same dialog twice.
        m_last = dialog;
        ++seen;
        texts.append(dialog->findChild<QLabel*>(QStringLiteral("label"))->text());
        m_act(dialog);
    }

    QWidget* m_parent;
    std::function<void(MRegenerateFailedDlg*)> m_act;
    QTimer m_timer;
    MRegenerateFailedDlg* m_last = nullptr;
};

// Three different questions, then only failed draws (each copy alike): such a set ends on its
// failures, not on repeats, and may be offered another round.
class ThreeThenFailingGenerator : public TestGenerator
{
public:
    // The static record is built once, even with several threads calling. Its factory makes this
    // class, so a generator created through the record also stops after three questions.
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("ThreeThenFailingTestGenerator", "MGenerator",
                                    []() -> CObject* { return new ThreeThenFailingGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    MExpQuestion* generateQuestion() override
    {
        // The counter is inherited, and this override only reads it. Once it has reached 3, the
        // calls return null, which stands for a failed draw rather than a repeat.
        if (counter >= 3) {
            // Makes a failed draw cost at least 200 microseconds, so a thousand failures in a row
            // on one thread take at least 0.2 seconds instead of rushing through the limit.
            QThread::usleep(200);
            return nullptr;
        }
        return TestGenerator::generateQuestion();
    }
};

// Changes the global preferences, so the choice outlasts the test body until cleanup() puts the
// defaults back.
void setMultiThreaded(bool on)
{
    MPreferences::global().multiThreaded = on ? 1 : 0;
}

template<class Generator>
std::unique_ptr<Generator> newDialogSet()
{
    auto set = std::make_unique<Generator>();
    set->settingsToDialog();
    set->setStartNum(1);
    // The marker that finishRan() looks for on each question; the two numbers must be changed
    // together.
    set->setSpaceTrailing(777);
    return set;
}

// Every question carries the set's spacing once the controller's finish has run.
bool finishRan(const MGenerator& set)
{
    for (int i = 0; i < set.questionCount(); ++i) {
        if (set.questionAt(i)->spaceAfter() != 777)
            return false;
    }
    // An empty set would pass the loop without a single comparison, so it is ruled out here.
    return set.questionCount() > 0;
}

} // namespace

class TstGenerationDialogs : public QObject
{
    Q_OBJECT

    QStringList m_messages;

private slots:
    void init();
    void cleanup();

    void progressText_data();
    void progressText();
    void progressDialogCannotBeClosed();
    void endsWithoutAskingWhenComplete_data();
    void endsWithoutAskingWhenComplete();
    void keepTryingStartsAnotherRound_data();
    void keepTryingStartsAnotherRound();
    void okAfterShortfallKeepsWhatWasMade();
    void exhaustedSetSaysHowMany_data();
    void exhaustedSetSaysHowMany();

    void failedDialogResults_data();
    void failedDialogResults();
    void failedDialogTexts_data();
    void failedDialogTexts();
};

// Runs before every test row. The recording prompt takes the place of real message boxes, which
// would block the run waiting for a click.
void TstGenerationDialogs::init()
{
    MPreferences::global().noneOfThese = 0;
    m_messages.clear();
    setMessagePrompt([this](QWidget*, QMessageBox::Icon, const QString& title, const QString& text,
                            QMessageBox::StandardButtons) {
        // Title and text are joined with a bar so that one string comparison covers both, as in
        // "Possibilities Exhausted|Only 3 different...".
        m_messages << title + QLatin1Char('|') + text;
        return QMessageBox::Ok;
    });
}

// The prompt goes first because its lambda holds this object. The wait matters after
// progressDialogCannotBeClosed(), whose workers may still be running and must not reach into the
// next test.
void TstGenerationDialogs::cleanup()
{
    setMessagePrompt({});
    MPreferences::global().setDefaults();
    QVERIFY(QThreadPool::globalInstance()->waitForDone(DialogWaitMs));
}

// The label counts the question being worked on, which is done + 1 but at most total: 4 of 10
// gives #5, 10 of 10 stays at #10, and 3 of 0 gives #0.
void TstGenerationDialogs::progressText_data()
{
    QTest::addColumn<int>("done");
    QTest::addColumn<int>("total");
    QTest::addColumn<QString>("text");
    QTest::newRow("start") << 0 << 10 << "Generating question #1 of 10...";
    QTest::newRow("half-way") << 4 << 10 << "Generating question #5 of 10...";
    QTest::newRow("all done") << 10 << 10 << "Generating question #10 of 10...";
    QTest::newRow("nothing wanted") << 3 << 0 << "Generating question #0 of 0...";
    QTest::newRow("large") << 1234 << 5000 << "Generating question #1235 of 5000...";
}

void TstGenerationDialogs::progressText()
{
    QFETCH(int, done);
    QFETCH(int, total);
    QFETCH(QString, text);
    MRegenerateThreadController controller(false);
    MGenerateProgress dialog(&controller, nullptr, true);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Generating..."));
    dialog.onProgress(done, total);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label"))->text(), text);
    auto* bar = dialog.findChild<QProgressBar*>(QStringLiteral("progressBar"));
    // The bar takes the unadjusted numbers. In the "large" row 1234 is accepted only if the
    // maximum is raised first, since a QProgressBar starts with a maximum of 100. With total 0 the
    // range is 0 to 0, where it still takes the value 3.
    QCOMPARE(bar->maximum(), total);
    QCOMPARE(bar->value(), done);
    QVERIFY(!bar->isTextVisible());
}

void TstGenerationDialogs::progressDialogCannotBeClosed()
{
    setMultiThreaded(true);
    // Declared before the controller so that it is destroyed after it; the work handed to the
    // controller points at this set.
    auto set = newDialogSet<FailingTestGenerator>();
    MRegenerateThreadController controller(false);
    // With the largest possible limit the failing draws do not end the run, so the dialog has no
    // reason of its own to close during the checks.
    controller.setFailureLimit(std::numeric_limits<int>::max());
    controller.addWork(set.get(), 3);
    {
        MGenerateProgress dialog(&controller, nullptr, true);
        QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(dialog.windowFlags() & Qt::CustomizeWindowHint);
        dialog.show();
        // One worker per question, as far as the pool's threads go.
        QCOMPARE(controller.threadCount(), std::min(3, QThreadPool::globalInstance()->maxThreadCount()));
        // Escape and a direct reject() are the two ways a QDialog is normally dismissed.
        // Visibility is the telling check, because result() is 0 both before any result and after
        // a rejection.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isVisible());
        dialog.reject();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 0);
    }
    // The controller goes while its workers still run.
}

// Both short rows withhold the offer. With it, the same shortfall opens the failure dialog, as
// okAfterShortfallKeepsWhatWasMade() shows.
void TstGenerationDialogs::endsWithoutAskingWhenComplete_data()
{
    QTest::addColumn<bool>("threaded");
    QTest::addColumn<bool>("limited");
    QTest::addColumn<bool>("offerRetry");
    QTest::addColumn<int>("made");
    QTest::newRow("complete, threaded") << true << false << true << 10;
    QTest::newRow("complete, synchronous") << false << false << true << 10;
    QTest::newRow("short without offer, threaded") << true << true << false << 3;
    QTest::newRow("short without offer, synchronous") << false << true << false << 3;
}

void TstGenerationDialogs::endsWithoutAskingWhenComplete()
{
    QFETCH(bool, threaded);
    QFETCH(bool, limited);
    QFETCH(bool, offerRetry);
    QFETCH(int, made);
    setMultiThreaded(threaded);
    std::unique_ptr<TestGenerator> set;
    if (limited)
        set = newDialogSet<ThreeThenFailingGenerator>();
    else
        set = newDialogSet<UniqueTestGenerator>();
    MRegenerateThreadController controller(false);
    // The short set ends on its failed draws: without the offer it passes silently.
    controller.addWork(set.get(), 10);
    MGenerateProgress dialog(&controller, nullptr, offerRetry);
    // No failure dialog is expected. Should one appear, it is closed at once, so the test fails on
    // watcher.seen instead of hanging in exec().
    FailureDialogWatcher watcher(&dialog, [](MRegenerateFailedDlg* failed) { failed->done(1); });

    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(watcher.seen, 0);
    QCOMPARE(m_messages, QStringList());
    QCOMPARE(set->questionCount(), made);
    QVERIFY(finishRan(*set));
}

void TstGenerationDialogs::keepTryingStartsAnotherRound_data()
{
    QTest::addColumn<bool>("threaded");
    QTest::newRow("threaded") << true;
    QTest::newRow("synchronous") << false;
}

void TstGenerationDialogs::keepTryingStartsAnotherRound()
{
    QFETCH(bool, threaded);
    setMultiThreaded(threaded);
    // The gate is static and so shared by all copies of the generator; it is closed here so that
    // the first round makes nothing.
    GatedTestGenerator::reset(false);
    auto set = newDialogSet<GatedTestGenerator>();
    MRegenerateThreadController controller(false);
    // Three failures are enough to end the first round quickly with 0 of 4 questions made.
    controller.setFailureLimit(3);
    controller.addWork(set.get(), 4);
    MGenerateProgress dialog(&controller, nullptr, true);
    FailureDialogWatcher watcher(&dialog, [&dialog](MRegenerateFailedDlg* failed) {
        // The progress dialog shows how far the first round got.
        QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label"))->text(),
                 QStringLiteral("Generating question #1 of 4..."));
        // The gate must open before the click, since the click starts the next round.
        GatedTestGenerator::open = true;
        QTest::mouseClick(failed->keepTryingButton(), Qt::LeftButton);
    });

    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(watcher.seen, 1);
    QCOMPARE(watcher.texts.value(0),
             QStringLiteral("Only 0 unique question(s) could be generated.\n\n") + SecondSentence);
    // Keeping on trying raises the limit by half the default on top of the 3 set above, so the
    // second round has more patience than the first.
    QCOMPARE(controller.failureLimit(), 3 + MGeneratorThreadController::DefaultFailureLimit / 2);
    QCOMPARE(set->questionCount(), 4);
    QVERIFY(finishRan(*set));
}

// Pressing OK still ends the progress dialog as accepted. The unchanged failure limit shows that
// no further round was granted, and the spacing check that the finish ran for the three questions.
void TstGenerationDialogs::okAfterShortfallKeepsWhatWasMade()
{
    setMultiThreaded(true);
    auto set = newDialogSet<ThreeThenFailingGenerator>();
    MRegenerateThreadController controller(false);
    controller.addWork(set.get(), 10);
    MGenerateProgress dialog(&controller, nullptr, true);
    FailureDialogWatcher watcher(
        &dialog, [](MRegenerateFailedDlg* failed) { QTest::mouseClick(failed->okButton(), Qt::LeftButton); });

    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(watcher.seen, 1);
    QVERIFY(watcher.texts.value(0).startsWith(QStringLiteral("Only 3 unique question(s) could be generated.")));
    QCOMPARE(controller.failureLimit(), MGeneratorThreadController::DefaultFailureLimit);
    QCOMPARE(set->questionCount(), 3);
    QVERIFY(finishRan(*set));
}

void TstGenerationDialogs::exhaustedSetSaysHowMany_data()
{
    QTest::addColumn<bool>("threaded");
    QTest::addColumn<bool>("offerRetry");
    QTest::newRow("threaded, with the offer") << true << true;
    QTest::newRow("threaded, without") << true << false;
    QTest::newRow("synchronous, with the offer") << false << true;
    QTest::newRow("synchronous, without") << false << false;
}

// A set whose options allow fewer questions than it wants ends on its run of repeats, well before
// the give-up window, keeps what it made and says so once; keeping on trying could not help.
void TstGenerationDialogs::exhaustedSetSaysHowMany()
{
    QFETCH(bool, threaded);
    QFETCH(bool, offerRetry);
    setMultiThreaded(threaded);
    auto set = newDialogSet<ThreeValuesTestGenerator>();
    MRegenerateThreadController controller(false);
    // Takes failures out of the picture: only the run of repeats can end this set.
    controller.setFailureLimit(std::numeric_limits<int>::max());
    controller.addWork(set.get(), 10);
    MGenerateProgress dialog(&controller, nullptr, offerRetry);
    FailureDialogWatcher watcher(&dialog, [](MRegenerateFailedDlg* failed) { failed->done(1); });

    QCOMPARE(dialog.exec(), int(QDialog::Accepted));
    QCOMPARE(watcher.seen, 0);
    QCOMPARE(m_messages, QStringList{QStringLiteral(
                             "Possibilities Exhausted|Only 3 different questions are possible with these options.")});
    QCOMPARE(set->questionCount(), 3);
    QVERIFY(finishRan(*set));
}

// Keep trying has a result of its own, apart from QDialog's 1 for accepted and 0 for rejected, so
// a caller can tell another round from both. Escape and closing the window count the same.
void TstGenerationDialogs::failedDialogResults_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<int>("result");
    QTest::newRow("keep trying") << "keep" << 56;
    QTest::newRow("ok") << "ok" << 1;
    QTest::newRow("escape") << "escape" << 0;
    QTest::newRow("closed") << "close" << 0;
}

void TstGenerationDialogs::failedDialogResults()
{
    QFETCH(QString, action);
    QFETCH(int, result);
    MRegenerateFailedDlg dialog;
    // The zero timer fires once exec() has started its event loop, so the action meets an open
    // dialog. Capturing by reference works because exec() keeps this function's variables alive.
    QTimer::singleShot(0, &dialog, [&] {
        if (action == QLatin1String("keep"))
            QTest::mouseClick(dialog.keepTryingButton(), Qt::LeftButton);
        else if (action == QLatin1String("ok"))
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        else if (action == QLatin1String("escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.close();
    });
    QCOMPARE(dialog.exec(), result);
}

void TstGenerationDialogs::failedDialogTexts_data()
{
    QTest::addColumn<int>("n");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("seven") << 7;
}

void TstGenerationDialogs::failedDialogTexts()
{
    QFETCH(int, n);
    MRegenerateFailedDlg dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Possibilities Exhausted"));
    QCOMPARE(dialog.keepTryingButton()->text(), QStringLiteral("Keep trying..."));
    // The button must be wider than its text alone, leaving room for its frame and margins.
    QVERIFY(dialog.keepTryingButton()->minimumWidth() > dialog.keepTryingButton()->fontMetrics().horizontalAdvance(
                                                           QStringLiteral("Keep trying...")));
    dialog.setNumGenerated(n);
    const QString first = QStringLiteral("Only %1 unique question(s) could be generated.").arg(n);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("label"))->text(),
             first + QStringLiteral("\n\n") + SecondSentence);
    QCOMPARE(dialog.accessibleName(),
             QStringLiteral("Possibilities exhausted. ") + first + QLatin1Char(' ') + SecondSentence);
}

VELTO_TEST_CLASS(TstGenerationDialogs)
#include "tst_generationdialogs.moc"
