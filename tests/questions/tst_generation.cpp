// Generating question sets on the thread pool and on the calling thread: thread and clone counts,
// acceptance under the controller's lock, give-up and retry, late successes, seeding, and
// stopping the workers when the controller goes.

#include "coblist.h"
#include "mexpquestion.h"
#include "mgenerator.h"
#include "mgeneratorthread.h"
#include "mmathobject.h"
#include "mpaintcontext.h"
#include "mpreferences.h"
#include "randomfunctions.h"
#include "testgenerator.h"
#include "testregistry.h"

#include <QSet>
#include <QTest>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <limits>
#include <memory>

namespace {

// Upper limit in milliseconds for the waits in these tests. The QTRY macros poll and go on as soon
// as their condition holds, so the limit is spent only when something hangs or fails.
constexpr int WaitMs = 60000;

// The global pool's maximum while this lives.
class PoolMaximum
{
public:
    // The old maximum is read in the initialiser list, before the body changes it, so the
    // destructor can put back what was there even when a check returns early from the test.
    explicit PoolMaximum(int n) : m_saved(QThreadPool::globalInstance()->maxThreadCount())
    {
        QThreadPool::globalInstance()->setMaxThreadCount(n);
    }
    ~PoolMaximum() { QThreadPool::globalInstance()->setMaxThreadCount(m_saved); }
    // A copy would restore the maximum a second time, at the end of its own life, possibly while
    // the first object still needs its value.
    PoolMaximum(const PoolMaximum&) = delete;
    PoolMaximum& operator=(const PoolMaximum&) = delete;

private:
    int m_saved;
};

// The signals of a controller as the interface thread receives them (queued, like the dialog).
class SignalLog : public QObject
{
    Q_OBJECT
public:
    // Queued delivery means that the slots run only when this object's thread processes events. A
    // test must therefore wait with a QTRY macro, or call processEvents, before it reads the
    // lists. The tests declare the log after the controller, so it is destroyed first and its
    // connections go with it.
    explicit SignalLog(MGeneratorThreadController* controller)
    {
        connect(controller, &MGeneratorThreadController::progress, this, &SignalLog::onProgress,
                Qt::QueuedConnection);
        connect(controller, &MGeneratorThreadController::finished, this, &SignalLog::onFinished,
                Qt::QueuedConnection);
    }
    QList<QPair<int, int>> progress;
    QList<QPair<int, int>> finished;

public slots:
    // Runs on the log's own thread because of the queued connection, so neither list needs a lock
    // although workers may cause the signals.
    void onProgress(int done, int total) { progress.append({done, total}); }
    void onFinished(int done, int total) { finished.append({done, total}); }
};

// Records the order in which sets accept questions and whether the lock was held every time.
class RecordingController : public MRegenerateThreadController
{
public:
    RecordingController() : MRegenerateThreadController(false) {}
    // The workers have to stop here, not in a base destructor: by then the members below would be
    // destroyed and a call to acceptQuestion would no longer reach this override.
    ~RecordingController() override { stopWorkers(); }

    QList<MGenerator*> order;
    bool lockHeldEveryTime = true;

protected:
    bool acceptQuestion(MGenerator* set, MExpQuestion* question) override
    {
        // tryLock succeeds only when the mutex is free, so success proves that the caller came
        // without the lock. It is released at once, since the base call below expects the state
        // the caller left. A failure shows that somebody holds the lock, not who.
        if (m_mutex.tryLock()) {
            m_mutex.unlock();
            lockHeldEveryTime = false;
        }
        // The append has no protection of its own; it relies on the very lock that is being
        // checked. Tests read the list after the workers are parked.
        order.append(set);
        return MRegenerateThreadController::acceptQuestion(set, question);
    }
};

// Unique questions, slowly, noticing a clone used by two workers at once or deleted while in use.
class WatchedGenerator : public UniqueTestGenerator
{
public:
    // Code that creates copies through the runtime class gets this type, with its checks, and not
    // the base. The record is a function-local static, which C++ initialises once even when
    // several threads ask for it first.
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("WatchedTestGenerator", "MGenerator",
                                    []() -> CObject* { return new WatchedGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    // A count other than zero means that some thread is still inside generateQuestion of this very
    // object. The result goes to a static flag, since the object itself cannot be asked
    // afterwards.
    ~WatchedGenerator() override
    {
        if (m_busy.load() != 0)
            deletedWhileBusy = true;
    }
    MExpQuestion* generateQuestion() override
    {
        // fetch_add returns the count before the addition. The first worker in gets 0; a second
        // one entering the same clone before the first has left gets 1 and sets the flag.
        if (m_busy.fetch_add(1) != 0)
            sharedByTwo = true;
        // The pauses on both sides of the real work keep the object marked busy for longer, so
        // that an overlap or an early deletion has time to show. With 300, one question takes at
        // least 600 microseconds.
        QThread::usleep(sleepUs.load());
        MExpQuestion* question = UniqueTestGenerator::generateQuestion();
        QThread::usleep(sleepUs.load());
        m_busy.fetch_sub(1);
        return question;
    }
    // The flags are static and outlive a test, so this has to run before the workers start;
    // otherwise a flag left from an earlier run would count against the new one.
    static void reset(int pauseUs)
    {
        sharedByTwo = false;
        deletedWhileBusy = false;
        sleepUs = pauseUs;
    }
    // Static, because the clones that do the work are other objects than the set the test holds,
    // and atomic, because workers on different threads write them.
    static inline std::atomic<bool> sharedByTwo{false};
    static inline std::atomic<bool> deletedWhileBusy{false};
    static inline std::atomic<int> sleepUs{0};

private:
    // Belongs to one object: two clones working at the same time are normal, two workers in one
    // clone are not.
    std::atomic<int> m_busy{0};
};

// Every question fails the choice check, so the set refuses each one that arrives.
class RefusedGenerator : public UniqueTestGenerator
{
public:
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("RefusedTestGenerator", "MGenerator",
                                    []() -> CObject* { return new RefusedGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    MExpQuestion* generateQuestion() override
    {
        // The cast is unchecked and relies on the base generator returning a TestQuestion. The
        // flag is set before the question is handed on, so the set already sees it at its first
        // check.
        auto* question = static_cast<TestQuestion*>(UniqueTestGenerator::generateQuestion());
        question->failing = true;
        QThread::usleep(100);
        return question;
    }
};

// Three values at random, each looked up before its choices are built; counts what the copies made.
class EarlyDroppingGenerator : public ThreeValuesTestGenerator
{
public:
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("EarlyDroppingTestGenerator", "MGenerator",
                                    []() -> CObject* { return new EarlyDroppingGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    bool dropsRepeatsEarly() const override { return true; }
    MExpQuestion* generateQuestion() override
    {
        MExpQuestion* question = ThreeValuesTestGenerator::generateQuestion();
        // Both counters are lvalues of the same type, so the conditional yields the counter itself
        // and the increment applies to the chosen one. A null result means that the draw was
        // dropped as a repeat before its choices were built.
        ++(question ? built : dropped);
        return question;
    }
    // Static so that draws of the clones are counted together. They keep their values between
    // tests, and each test that reads them sets them to 0 first.
    static inline std::atomic<int> built{0};
    static inline std::atomic<int> dropped{0};
};

// Values 1 and 2 by turns, and 3 once, at the 300th draw of a copy; until then each draw can be
// made to wait on the clock, as on a loaded machine.
class LateThirdGenerator : public TestGenerator
{
public:
    static CRuntimeClass* classRecord()
    {
        static CRuntimeClass record("LateThirdTestGenerator", "MGenerator",
                                    []() -> CObject* { return new LateThirdGenerator; }, 1);
        return &record;
    }
    CRuntimeClass* runtimeClass() const override { return classRecord(); }
    MExpQuestion* generateQuestion() override
    {
        ++m_draws;
        // Draws 1 to 299 wait. With a pause of 8000 microseconds that is 299 x 8 ms, about 2.4 s,
        // before the third value can appear.
        if (m_draws < 300)
            QThread::usleep(pauseUs);
        // The counter is set to one less than the value wanted. Draw 1 gives counter 1 and value
        // 2, draw 2 gives counter 0 and value 1, and so on by turns; draw 300 gives counter 2 and
        // value 3, and draw 301 is back at value 2.
        counter = m_draws == 300 ? 2 : m_draws % 2;
        return TestGenerator::generateQuestion();
    }
    // A plain int is enough here: the test that sets it generates with startSync, on the same
    // thread that writes it.
    static inline int pauseUs = 0;

private:
    // Counted for each copy, so the 300th draw is well defined only when one copy does all the
    // drawing.
    int m_draws = 0;
};

// Builds a set ready for a controller, with its first value and first number at 1, and fills it
// with the wanted number of old questions. The loop counts accepted questions, not attempts, so it
// ends only when that many are in the list.
template<class Generator>
std::unique_ptr<Generator> newSet(int oldQuestions = 0)
{
    auto set = std::make_unique<Generator>();
    set->firstValue = 1;
    set->settingsToDialog();
    set->setStartNum(1);
    // The old questions come from the plain test generator: values 1, 2, ...
    for (int made = 0; made < oldQuestions;) {
        // The qualified call goes past the override. A generator that fails, pauses or counts in
        // its own generateQuestion still gets its old questions, and its counters are not touched
        // by them.
        MExpQuestion* question = set->TestGenerator::generateQuestion();
        // On true the set has taken the question over; on false it still belongs to this loop,
        // which deletes it.
        if (set->addQuestionIfAcceptable(question))
            ++made;
        else
            delete question;
    }
    return set;
}

// Reads the values in list order. Entry 1 of the identity constants is the value, entry 0 the
// kind, in the order in which setIdentityConstants takes them further down. next returns the
// current question and moves the position on.
QList<int> valuesOf(const MGenerator& set)
{
    QList<int> values;
    for (CPosition pos = set.questionList().headPosition(); pos;)
        values.append(static_cast<MQuestion*>(set.questionList().next(pos))->identityConstants()[1]);
    return values;
}

// Collects the pointers, not copies, so comparing two such lists tells whether the same objects
// stand in the same order. The set keeps ownership; once it drops a question, its pointer may
// serve for comparing only.
QList<CObject*> questionsOf(const MGenerator& set)
{
    QList<CObject*> list;
    for (CPosition pos = set.questionList().headPosition(); pos;)
        list.append(set.questionList().next(pos));
    return list;
}

// A QSet keeps one of equal values, so the sizes differ as soon as one value occurs twice: {4, 5,
// 4} gives 2 against 3.
bool allDistinct(const QList<int>& values)
{
    return QSet<int>(values.begin(), values.end()).size() == values.size();
}

// Lets one test body cover both ways of generating. Both calls return the number of questions
// asked for, which several tests compare with their target.
int run(MGeneratorThreadController& controller, bool threaded)
{
    return threaded ? controller.start() : controller.startSync();
}

} // namespace

// Qt Test calls init before and cleanup after each test function, and again for each row of its
// data. A slot whose name ends in _data supplies the rows for the function of the same name.
class TstGeneration : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void addWorkIgnoresNothingToDo_data();
    void addWorkIgnoresNothingToDo();
    void threadAndCloneCounts_data();
    void threadAndCloneCounts();
    void uniqueQuestionsReachTheCount_data();
    void uniqueQuestionsReachTheCount();
    void shortfallGivesUp_data();
    void shortfallGivesUp();
    void repeatsDroppedBeforeTheirChoices_data();
    void repeatsDroppedBeforeTheirChoices();
    void runOfRepeatsFollowsWhatTheSetHolds();
    void slowDrawsMakeTheSameSet();
    void nothingAcceptedKeepsOldQuestions_data();
    void nothingAcceptedKeepsOldQuestions();
    void itemsFillInOrderUnderTheLock();
    void stepSyncMakesOneQuestionPerStep();
    void emptyControllerFinishesAtOnce_data();
    void emptyControllerFinishesAtOnce();

    void retryWidensTheWindow();
    void retryResumesAfterAShortfall_data();
    void retryResumesAfterAShortfall();
    void lateSuccessRevivesTheItem();

    void workerSeedsFollowTheInterfaceSeed();
    void singleWorkerRepeatsExactly_data();
    void singleWorkerRepeatsExactly();

    void poolStaysOpenToOthers();
    void destroyAfterFinishedLeavesThePoolIdle();
    void destroyWhileRunningStopsTheWorkers();
    void finishScramblesAndRestoresSettings();
    void duplicateChecksFollowTheListDuringGeneration();
    void measuringContextsAreLentFresh();
};

// Gives each test the same random state on the calling thread, whatever ran before it. Tests that
// depend on a particular sequence seed again just before they start.
void TstGeneration::init()
{
    MPreferences::global().noneOfThese = 0;
    threadSrand(1);
}

// The preferences are reset first because a failing QVERIFY returns at once and would skip what
// follows. The wait keeps workers of one test from running on into the next, where they would
// disturb thread counts and static flags.
void TstGeneration::cleanup()
{
    MPreferences::global().setDefaults();
    QVERIFY(QThreadPool::globalInstance()->waitForDone(WaitMs));
}

void TstGeneration::addWorkIgnoresNothingToDo_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -1;
}

// The first call gives a known state of 2 questions in one item. The second must leave both alone:
// a count of -1 that was simply added would lower the target to 1, and a count of 0 would leave an
// item with no work in it.
void TstGeneration::addWorkIgnoresNothingToDo()
{
    QFETCH(int, count);
    auto set = newSet<UniqueTestGenerator>();
    MRegenerateThreadController controller(false);
    controller.addWork(set.get(), 2);
    controller.addWork(set.get(), count);
    QCOMPARE(controller.target(), 2);
    QCOMPARE(controller.items().size(), 1);
}

// The expected threads are the smaller of the pool maximum and the total wanted, and the expected
// clones of a set the smaller of its own count and the threads. For {2, 10} with a maximum of 4:
// min(4, 12) = 4 threads, min(2, 4) = 2 clones for the first set and min(10, 4) = 4 for the
// second.
void TstGeneration::threadAndCloneCounts_data()
{
    QTest::addColumn<bool>("threaded");
    QTest::addColumn<int>("poolMaximum");
    QTest::addColumn<QList<int>>("wanted");
    QTest::addColumn<int>("threads");
    QTest::addColumn<QList<int>>("clones");
    QTest::newRow("fewer questions than threads") << true << 8 << QList<int>{3} << 3 << QList<int>{3};
    QTest::newRow("more questions than threads") << true << 8 << QList<int>{100} << 8 << QList<int>{8};
    QTest::newRow("two sets") << true << 4 << QList<int>{2, 10} << 4 << QList<int>{2, 4};
    QTest::newRow("one thread") << true << 1 << QList<int>{5, 5} << 1 << QList<int>{1, 1};
    // The calling thread needs one clone per set, however many threads the pool has.
    QTest::newRow("synchronous") << false << 8 << QList<int>{100, 3} << 1 << QList<int>{1, 1};
}

void TstGeneration::threadAndCloneCounts()
{
    QFETCH(bool, threaded);
    QFETCH(int, poolMaximum);
    QFETCH(QList<int>, wanted);
    QFETCH(int, threads);
    QFETCH(QList<int>, clones);
    PoolMaximum pool(poolMaximum);
    // Workers pause so that their calls overlap and a shared clone would be noticed. On the
    // calling thread nothing can overlap, so the pause would only cost time.
    WatchedGenerator::reset(threaded ? 300 : 0);

    // Declared before the controller, so destroyed after it: the controller holds plain pointers
    // to these sets.
    std::vector<std::unique_ptr<WatchedGenerator>> sets;
    MRegenerateThreadController controller(false);
    SignalLog log(&controller);
    int total = 0;
    for (int count : wanted) {
        sets.push_back(newSet<WatchedGenerator>());
        controller.addWork(sets.back().get(), count);
        total += count;
    }
    // Made for the workers that will use them: one while the run has not started.
    for (int i = 0; i < clones.size(); ++i)
        QCOMPARE(controller.items().at(i)->clones.size(), 1);

    QCOMPARE(run(controller, threaded), total);
    QCOMPARE(controller.threadCount(), threads);
    QCOMPARE(controller.threads().size(), threads);
    for (int i = 0; i < clones.size(); ++i) {
        QCOMPARE(controller.items().at(i)->clones.size(), clones.at(i));
        // The clones are the keys of this container, hence it.key().
        for (auto it = controller.items().at(i)->clones.cbegin(); it != controller.items().at(i)->clones.cend(); ++it)
            QVERIFY(!it.key()->optionsDialog());
    }
    // The results are read only after the finished signal has come in. Until then workers may
    // still be adding questions, and the counts below would depend on timing.
    QTRY_VERIFY_WITH_TIMEOUT(!log.finished.isEmpty(), WaitMs);
    QCOMPARE(controller.active(), 0);
    QCOMPARE(log.finished, (QList<QPair<int, int>>{{total, total}}));
    QVERIFY(!WatchedGenerator::sharedByTwo);
    for (size_t i = 0; i < sets.size(); ++i)
        QCOMPARE(sets.at(i)->questionCount(), wanted.at(int(i)));
}

void TstGeneration::uniqueQuestionsReachTheCount_data()
{
    QTest::addColumn<bool>("threaded");
    QTest::addColumn<int>("count");
    QTest::newRow("threaded") << true << 60;
    QTest::newRow("synchronous") << false << 25;
}

// The set starts with values 1 to 3, so new questions must both replace the old ones and not
// repeat their values. The generation state is checked before and after the start: it begins with
// the run and is not left to the first accepted question.
void TstGeneration::uniqueQuestionsReachTheCount()
{
    QFETCH(bool, threaded);
    QFETCH(int, count);
    PoolMaximum pool(4);
    auto set = newSet<UniqueTestGenerator>(3);
    MRegenerateThreadController controller(false);
    SignalLog log(&controller);
    controller.addWork(set.get(), count);

    QVERIFY(!set->isBeingGenerated());
    QCOMPARE(run(controller, threaded), count);
    QVERIFY(set->isBeingGenerated());
    QTRY_VERIFY_WITH_TIMEOUT(!log.finished.isEmpty(), WaitMs);
    QCOMPARE(controller.done(), count);
    QCOMPARE(log.finished, (QList<QPair<int, int>>{{count, count}}));

    const QList<int> values = valuesOf(*set);
    QCOMPARE(values.size(), count);
    QVERIFY(allDistinct(values));
    // The old questions (values 1 to 3) are gone.
    QVERIFY(std::all_of(values.begin(), values.end(), [](int v) { return v > 3; }));
    // Progress counts up, one accepted question at a time, and always against the target.
    QVERIFY(!log.progress.isEmpty());
    // The last acceptance is reported by finished and not by progress, so the first number stays
    // below the target. For 25 questions made on the calling thread, progress runs from 1 to 24.
    for (int i = 0; i < log.progress.size(); ++i) {
        QCOMPARE(log.progress.at(i).second, count);
        QVERIFY(log.progress.at(i).first < count);
        if (i > 0)
            QVERIFY(log.progress.at(i).first > log.progress.at(i - 1).first);
    }
    if (!threaded)
        QCOMPARE(log.progress.size(), count - 1);
}

void TstGeneration::shortfallGivesUp_data()
{
    QTest::addColumn<bool>("threaded");
    QTest::addColumn<bool>("failing");
    QTest::addColumn<int>("done");
    QTest::newRow("three distinct, threaded") << true << false << 3;
    QTest::newRow("three distinct, synchronous") << false << false << 3;
    QTest::newRow("always failing, threaded") << true << true << 0;
    QTest::newRow("always failing, synchronous") << false << true << 0;
}

// Ten questions are asked of a generator that can give three or none, so the run has to end by
// giving up. What was given up is the rest: 10 - 3 = 7, or 10 - 0 = 10.
void TstGeneration::shortfallGivesUp()
{
    QFETCH(bool, threaded);
    QFETCH(bool, failing);
    QFETCH(int, done);
    PoolMaximum pool(4);
    std::unique_ptr<TestGenerator> set;
    if (failing)
        set = newSet<FailingTestGenerator>(2);
    else
        set = newSet<ThreeValuesTestGenerator>(2);
    // Taken before the run, so that afterwards it can be told whether the old objects are still in
    // the set.
    const QList<CObject*> old = questionsOf(*set);
    MRegenerateThreadController controller(false);
    SignalLog log(&controller);
    controller.addWork(set.get(), 10);

    run(controller, threaded);
    QTRY_VERIFY_WITH_TIMEOUT(!log.finished.isEmpty(), WaitMs);
    QCOMPARE(controller.active(), 0);
    QCOMPARE(log.finished, (QList<QPair<int, int>>{{done, 10}}));
    QCOMPARE(controller.givenUp(), 10 - done);
    MGenerationWorkItem* item = controller.items().at(0);
    // Once the run has ended, the item must say so consistently: marked exhausted, with its
    // accepted questions counted and no attempt still out with a worker.
    QVERIFY(item->exhausted);
    QCOMPARE(item->accepted, done);
    QCOMPARE(item->inFlight, 0);
    if (failing) {
        QCOMPARE(questionsOf(*set), old);
    } else {
        // Sorted because questions arrive in the order in which they are completed, which differs
        // between runs.
        QList<int> values = valuesOf(*set);
        std::sort(values.begin(), values.end());
        QCOMPARE(values, (QList<int>{1, 2, 3}));
        // The old questions had values 1 and 2 as well, so values alone would not show a
        // replacement. The search goes by address: the old question must be gone, even though the
        // run fell short of its count.
        QVERIFY(!set->questionList().find(old.at(0)));
    }
}

void TstGeneration::repeatsDroppedBeforeTheirChoices_data()
{
    QTest::addColumn<bool>("threaded");
    QTest::newRow("threaded") << true;
    QTest::newRow("synchronous") << false;
}

// A copy drops a repeat of an accepted question before building its choices, and the drops count
// as repeats: only the repeat limit can end this run.
void TstGeneration::repeatsDroppedBeforeTheirChoices()
{
    QFETCH(bool, threaded);
    PoolMaximum pool(4);
    auto set = newSet<EarlyDroppingGenerator>(2);
    // Reset before any worker starts. The two old questions do not count, because newSet makes
    // them with the plain generator.
    EarlyDroppingGenerator::built = 0;
    EarlyDroppingGenerator::dropped = 0;
    MRegenerateThreadController controller(false);
    SignalLog log(&controller);
    // Only three values exist, so after the third acceptance each further draw is a repeat and 200
    // of them are enough to end the run.
    controller.setRepeatLimit(200);
    controller.addWork(set.get(), 10);

    run(controller, threaded);
    QTRY_VERIFY_WITH_TIMEOUT(!log.finished.isEmpty(), WaitMs / 2);
    QCOMPARE(log.finished, (QList<QPair<int, int>>{{3, 10}}));
    QList<int> values = valuesOf(*set);
    std::sort(values.begin(), values.end());
    QCOMPARE(values, (QList<int>{1, 2, 3}));
    // An exhausted set is reported together with the number of questions it did get, here 3 of 10.
    QCOMPARE(controller.exhaustedSets(), (QList<QPair<MGenerator*, int>>{{set.get(), 3}}));
    QVERIFY(EarlyDroppingGenerator::dropped >= 200);
    // Copies working at the same time may build a repeat before its first comes in; one copy never.
    if (threaded)
        QVERIFY(EarlyDroppingGenerator::built < EarlyDroppingGenerator::dropped);
    else
        QCOMPARE(EarlyDroppingGenerator::built.load(), 3);
}

// Three different questions asked for a thousand: the run of repeats that ends the set is sized by
// the three it holds (400), not by the thousand wanted (20,000 draws).
void TstGeneration::runOfRepeatsFollowsWhatTheSetHolds()
{
    auto set = newSet<EarlyDroppingGenerator>();
    EarlyDroppingGenerator::built = 0;
    EarlyDroppingGenerator::dropped = 0;
    MRegenerateThreadController controller(false);
    SignalLog log(&controller);
    controller.addWork(set.get(), 1000);
    // Asked before the start, when the set holds nothing, and again after the run, when it holds
    // three. Both give 400, so the limit did not shift under the run that it ended.
    QCOMPARE(controller.repeatLimit(*controller.items().at(0)), 400);
    controller.startSync();
    // No wait is needed here: the queued signals must already have been delivered when startSync
    // returns.
    QCOMPARE(log.finished, (QList<QPair<int, int>>{{3, 1000}}));
    QVERIFY(controller.items().at(0)->poolExhausted);
    QCOMPARE(controller.repeatLimit(*controller.items().at(0)), 400);
    // The drops are the closing run of 400 plus the repeats met before the third value turned up.
    // Staying below 1000 shows that the wanted count did not size the run.
    QVERIFY2(EarlyDroppingGenerator::dropped < 1000, qPrintable(QString::number(EarlyDroppingGenerator::dropped)));
}

// A set ends after a number of draws, never after a time: drawn slowly (2.4 s of waiting before the
// third value), it is the set drawn at full speed.
void TstGeneration::slowDrawsMakeTheSameSet()
{
    // Draws 1 and 2 bring two new values, then draws 3 to 299 are 297 repeats. The third value
    // appears only if the repeat limit is above that, and a limit based on time would end the slow
    // round before draw 300.
    for (const int pauseUs : {0, 8000}) {
        LateThirdGenerator::pauseUs = pauseUs;
        auto set = newSet<LateThirdGenerator>();
        MRegenerateThreadController controller(false);
        controller.addWork(set.get(), 10);
        controller.startSync();
        QList<int> values = valuesOf(*set);
        std::sort(values.begin(), values.end());
        QCOMPARE(values, (QList<int>{1, 2, 3}));
        QCOMPARE(controller.exhaustedSets(), (QList<QPair<MGenerator*, int>>{{set.get(), 3}}));
    }
    // The pause is static, and cleanup does not reset it.
    LateThirdGenerator::pauseUs = 0;
}

void TstGeneration::nothingAcceptedKeepsOldQuestions_data()
{
    QTest::addColumn<bool>("threaded");
    QTest::newRow("threaded") << true;
    QTest::newRow("synchronous") << false;
}

void TstGeneration::nothingAcceptedKeepsOldQuestions()
{
    // Questions arrive but the set refuses every one: its old questions stay, in order and numbered.
    QFETCH(bool, threaded);
    PoolMaximum pool(3);
    auto set = newSet<RefusedGenerator>(3);
    const QList<CObject*> old = questionsOf(*set);
    {
        // With true, finish shuffles the questions, as the scrambling test below shows. Here
        // nothing was accepted, so even then the old order has to stay.
        MRegenerateThreadController controller(true);
        SignalLog log(&controller);
        controller.addWork(set.get(), 4);
        run(controller, threaded);
        QTRY_VERIFY_WITH_TIMEOUT(!log.finished.isEmpty(), WaitMs);
        QCOMPARE(log.finished, (QList<QPair<int, int>>{{0, 4}}));
        QCOMPARE(controller.active(), 0);
        controller.finish();
        // Compared after finish and once more after the controller is destroyed, since both end
        // the generation and either could disturb the list.
        QCOMPARE(questionsOf(*set), old);
    }
    QCOMPARE(questionsOf(*set), old);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(set->questionAt(i)->number(), i + 1);
}

void TstGeneration::itemsFillInOrderUnderTheLock()
{
    // One worker takes from the first item until it is full, then from the next; a set may be in
    // several items.
    PoolMaximum pool(1);
    auto a = newSet<UniqueTestGenerator>();
    auto b = newSet<UniqueTestGenerator>();
    RecordingController controller;
    SignalLog log(&controller);
    controller.addWork(a.get(), 3);
    controller.addWork(b.get(), 2);
    controller.addWork(a.get(), 1);
    controller.start();
    QTRY_VERIFY_WITH_TIMEOUT(!log.finished.isEmpty(), WaitMs);
    QCOMPARE(controller.active(), 0);
    QCOMPARE(log.finished, (QList<QPair<int, int>>{{6, 6}}));
    // Read only after finished has arrived and no worker is active, so nothing appends to the list
    // any more. The last entry is the third item, which returns to the first set: 3 + 1 = 4
    // questions there.
    QCOMPARE(controller.order,
             (QList<MGenerator*>{a.get(), a.get(), a.get(), b.get(), b.get(), a.get()}));
    QVERIFY(controller.lockHeldEveryTime);
    QCOMPARE(a->questionCount(), 4);
    QCOMPARE(b->questionCount(), 2);
}

void TstGeneration::stepSyncMakesOneQuestionPerStep()
{
    auto set = newSet<UniqueTestGenerator>();
    MRegenerateThreadController controller(false);
    SignalLog log(&controller);
    controller.addWork(set.get(), 3);
    // Without beginSync there is no worker to take a step, so the call must return false and make
    // nothing.
    QVERIFY(!controller.stepSync());
    controller.beginSync();
    QVERIFY(set->isBeingGenerated());
    for (int i = 1; i <= 3; ++i) {
        QVERIFY(controller.stepSync());
        QCOMPARE(set->questionCount(), i);
    }
    // The last question parked the only worker.
    QCOMPARE(controller.active(), 0);
    QVERIFY(!controller.stepSync());
    // The signals are queued and nothing has waited since, so they are delivered here. Steps 1 and
    // 2 report progress; step 3 reports the end instead.
    QCoreApplication::processEvents();
    QCOMPARE(log.progress, (QList<QPair<int, int>>{{1, 3}, {2, 3}}));
    QCOMPARE(log.finished, (QList<QPair<int, int>>{{3, 3}}));
}

void TstGeneration::emptyControllerFinishesAtOnce_data()
{
    QTest::addColumn<bool>("threaded");
    QTest::newRow("threaded") << true;
    QTest::newRow("synchronous") << false;
}

void TstGeneration::emptyControllerFinishesAtOnce()
{
    // A dialog waiting for the end must not wait forever when there was nothing to make.
    QFETCH(bool, threaded);
    MRegenerateThreadController controller(false);
    SignalLog log(&controller);
    QCOMPARE(run(controller, threaded), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!log.finished.isEmpty(), WaitMs);
    QCOMPARE(log.finished, (QList<QPair<int, int>>{{0, 0}}));
}

// Each retry adds half the default limit: from D to D + D/2, then to 2D. The halves are integer
// divisions, so the second comparison holds only while the default is even.
void TstGeneration::retryWidensTheWindow()
{
    auto set = newSet<UniqueTestGenerator>();
    MRegenerateThreadController controller(false);
    SignalLog log(&controller);
    controller.addWork(set.get(), 3);
    const int failures = MGeneratorThreadController::DefaultFailureLimit;
    QCOMPARE(controller.failureLimit(), failures);
    controller.start();
    QTRY_VERIFY_WITH_TIMEOUT(!log.finished.isEmpty(), WaitMs);
    QCOMPARE(log.finished, (QList<QPair<int, int>>{{3, 3}}));

    // After a full success a retry has nothing to do and wakes nobody.
    controller.retry();
    QCOMPARE(controller.failureLimit(), failures + failures / 2);
    QCOMPARE(controller.active(), 0);
    controller.retry();
    QCOMPARE(controller.failureLimit(), 2 * failures);
    QCOMPARE(controller.active(), 0);
    QCOMPARE(set->questionCount(), 3);
}

void TstGeneration::retryResumesAfterAShortfall_data()
{
    QTest::addColumn<bool>("threaded");
    QTest::newRow("threaded") << true;
    QTest::newRow("synchronous") << false;
}

void TstGeneration::retryResumesAfterAShortfall()
{
    QFETCH(bool, threaded);
    PoolMaximum pool(3);
    // The gate starts closed, so each attempt fails and the set is given up with nothing accepted.
    GatedTestGenerator::reset(false);
    auto set = newSet<GatedTestGenerator>();
    MRegenerateThreadController controller(false);
    SignalLog log(&controller);
    // A small limit lets the first run give up after a few attempts. It is also the base to which
    // the retry adds below.
    controller.setFailureLimit(3);
    controller.addWork(set.get(), 5);
    run(controller, threaded);
    QTRY_VERIFY_WITH_TIMEOUT(!log.finished.isEmpty(), WaitMs);
    QCOMPARE(log.finished.last(), qMakePair(0, 5));
    QCOMPARE(controller.givenUp(), 5);

    // Opened before the retry; the other way round the woken workers could fail again and give up
    // a second time.
    GatedTestGenerator::open = true;
    if (threaded)
        controller.retry();
    else
        controller.retrySync();
    QCOMPARE(controller.failureLimit(), 3 + MGeneratorThreadController::DefaultFailureLimit / 2);
    QCOMPARE(controller.givenUp(), 0);
    // The retry ends with a finished signal of its own, so the log must reach two entries before
    // its last one is read.
    QTRY_COMPARE_WITH_TIMEOUT(log.finished.size(), 2, WaitMs);
    QCOMPARE(log.finished.last(), qMakePair(5, 5));
    QCOMPARE(controller.active(), 0);
    QCOMPARE(set->questionCount(), 5);
}

void TstGeneration::lateSuccessRevivesTheItem()
{
    // Two workers: the first holds its attempt until the gate opens, the second keeps failing and
    // gives the set up. The held attempt then succeeds, revives the set and wakes the second again.
    PoolMaximum pool(2);
    GatedTestGenerator::reset(true);
    auto set = newSet<GatedTestGenerator>();
    MRegenerateThreadController controller(false);
    SignalLog log(&controller);
    controller.setFailureLimit(2);
    controller.addWork(set.get(), 3);
    controller.start();
    // Three are wanted and one attempt is held at the gate, so only the other 3 - 1 = 2 can be
    // given up for now.
    QTRY_COMPARE_WITH_TIMEOUT(controller.givenUp(), 2, WaitMs);
    // One worker is parked and the other still waits in its attempt. As long as that attempt is
    // out the run is not over, which is why finished must not have been sent yet.
    QTRY_COMPARE_WITH_TIMEOUT(controller.active(), 1, WaitMs);
    QVERIFY(log.finished.isEmpty());

    GatedTestGenerator::open = true;
    QTRY_VERIFY_WITH_TIMEOUT(!log.finished.isEmpty(), WaitMs);
    QCOMPARE(log.finished, (QList<QPair<int, int>>{{3, 3}}));
    QCOMPARE(controller.givenUp(), 0);
    QVERIFY(!controller.items().at(0)->exhausted);
    QCOMPARE(set->questionCount(), 3);
}

void TstGeneration::workerSeedsFollowTheInterfaceSeed()
{
    PoolMaximum pool(4);
    QList<int> seeds[2];
    for (QList<int>& list : seeds) {
        auto set = newSet<UniqueTestGenerator>();
        MRegenerateThreadController controller(false);
        SignalLog log(&controller);
        controller.addWork(set.get(), 12);
        // Seeded right before start, after the set and its clone exist, so both rounds begin to
        // draw the worker seeds from the same state.
        threadSrand(77);
        controller.start();
        for (MGeneratorThread* worker : controller.threads())
            list.append(worker->seed());
        QTRY_VERIFY_WITH_TIMEOUT(!log.finished.isEmpty(), WaitMs);
    }
    QCOMPARE(seeds[0].size(), 4);
    QCOMPARE(seeds[0], seeds[1]);
    // Twelve questions and a pool of four give four workers. Equal seeds would make some of them
    // draw the same sequence, so all four have to differ.
    QCOMPARE(QSet<int>(seeds[0].begin(), seeds[0].end()).size(), 4);
}

void TstGeneration::singleWorkerRepeatsExactly_data()
{
    QTest::addColumn<bool>("threaded");
    QTest::newRow("one pool thread") << true;
    QTest::newRow("synchronous") << false;
}

// Holds for one worker only: with several, the order in which questions are accepted depends on
// how the threads are scheduled. The lists are compared unsorted, so values and order must both
// repeat.
void TstGeneration::singleWorkerRepeatsExactly()
{
    QFETCH(bool, threaded);
    PoolMaximum pool(1);
    QList<int> runs[2];
    for (QList<int>& values : runs) {
        auto set = newSet<UniqueTestGenerator>();
        MRegenerateThreadController controller(false);
        SignalLog log(&controller);
        controller.addWork(set.get(), 15);
        // Set after the preparations, so that random numbers used while building the set cannot
        // shift the sequence of the run.
        threadSrand(4242);
        run(controller, threaded);
        QTRY_VERIFY_WITH_TIMEOUT(!log.finished.isEmpty(), WaitMs);
        QCOMPARE(controller.active(), 0);
        controller.finish();
        values = valuesOf(*set);
    }
    QCOMPARE(runs[0].size(), 15);
    QCOMPARE(runs[0], runs[1]);
}

void TstGeneration::poolStaysOpenToOthers()
{
    // Painting hands work to the global pool and waits for it on the interface thread: workers,
    // busy or parked, must not keep it from running.
    PoolMaximum pool(2);
    GatedTestGenerator::reset(false);
    auto set = newSet<GatedTestGenerator>();
    MRegenerateThreadController controller(false);
    SignalLog log(&controller);
    // The gate is closed at first and attempts fail, so without a practically unlimited number of
    // failures the set would be given up before the pool has been tried with busy workers.
    controller.setFailureLimit(std::numeric_limits<int>::max());
    controller.addWork(set.get(), 2);
    controller.start();
    QTRY_VERIFY_WITH_TIMEOUT(set->isBeingGenerated(), WaitMs);
    // The first round tests the pool while workers are busy and, at its end, opens the gate and
    // waits until they are parked. The second round then repeats the test in that state.
    for (const bool parked : {false, true}) {
        std::atomic<bool> ran{false};
        QThreadPool::globalInstance()->start([&ran] { ran = true; });
        QTRY_VERIFY_WITH_TIMEOUT(ran.load(), WaitMs);
        // Confirms that the round tested what it was meant to: in the first the log must still be
        // empty, in the second it must not.
        QVERIFY(log.finished.isEmpty() != parked);
        if (!parked) {
            GatedTestGenerator::open = true;
            QTRY_VERIFY_WITH_TIMEOUT(!log.finished.isEmpty(), WaitMs);
            QCOMPARE(controller.active(), 0);
        }
    }
}

// The controller goes at the end of the inner block, after its work is done. Workers that are
// merely parked must then leave the pool, and the set must be out of its generation state with its
// questions kept.
void TstGeneration::destroyAfterFinishedLeavesThePoolIdle()
{
    PoolMaximum pool(4);
    auto set = newSet<UniqueTestGenerator>();
    {
        MRegenerateThreadController controller(false);
        SignalLog log(&controller);
        controller.addWork(set.get(), 10);
        controller.start();
        QTRY_VERIFY_WITH_TIMEOUT(!log.finished.isEmpty(), WaitMs);
        controller.finish();
    }
    QVERIFY(QThreadPool::globalInstance()->waitForDone(WaitMs));
    QCOMPARE(QThreadPool::globalInstance()->activeThreadCount(), 0);
    QVERIFY(!set->isBeingGenerated());
    QCOMPARE(set->questionCount(), 10);
}

void TstGeneration::destroyWhileRunningStopsTheWorkers()
{
    // As when an exception unwinds the caller: no worker may go on with a clone that is deleted.
    PoolMaximum pool(4);
    // Two pauses of 2000 microseconds make each question take at least 4 ms. Four workers need at
    // least half a second for 500 questions, so the run is still under way when the controller is
    // destroyed after the first few.
    WatchedGenerator::reset(2000);
    auto set = newSet<WatchedGenerator>(2);
    {
        // No finish is called: the destructor alone, at the end of this block, has to stop the
        // workers before it deletes the clones.
        MRegenerateThreadController controller(false);
        controller.addWork(set.get(), 500);
        controller.start();
        QTRY_VERIFY_WITH_TIMEOUT(controller.done() >= 2, WaitMs);
        QVERIFY(set->isBeingGenerated());
    }
    QVERIFY(!WatchedGenerator::deletedWhileBusy);
    QVERIFY(!WatchedGenerator::sharedByTwo);
    QVERIFY(!set->isBeingGenerated());
    QVERIFY(QThreadPool::globalInstance()->waitForDone(WaitMs));
    // Questions accepted before the stop stay in the set, and the loop above waited for at least
    // two.
    QVERIFY(set->questionCount() >= 2);
    QVERIFY(allDistinct(valuesOf(*set)));
}

void TstGeneration::finishScramblesAndRestoresSettings()
{
    // The questions arrive in completion order; finish shuffles and renumbers them and carries
    // the old questions' settings over position by position.
    auto set = newSet<UniqueTestGenerator>(3);
    // Marks on two different positions and two different settings, so a transfer to the wrong
    // position or of the wrong setting would show.
    set->questionAt(0)->setSpaceAfter(1234);
    set->questionAt(1)->setFormat(9);
    MRegenerateThreadController controller(true);
    SignalLog log(&controller);
    controller.addWork(set.get(), 12);
    // Fixes the shuffle as well. The check that the order has changed needs this, since a random
    // shuffle may by chance leave the list as it was.
    threadSrand(9);
    controller.startSync();
    QCOMPARE(log.finished, (QList<QPair<int, int>>{{12, 12}}));
    const QList<int> arrived = valuesOf(*set);
    controller.finish();

    QList<int> shuffled = valuesOf(*set);
    QVERIFY(shuffled != arrived);
    for (int i = 0; i < 12; ++i)
        QCOMPARE(set->questionAt(i)->number(), i + 1);
    QCOMPARE(set->questionAt(0)->spaceAfter(), 1234);
    QCOMPARE(set->questionAt(1)->format(), 9);
    QCOMPARE(set->questionAt(2)->format(), 8);
    // There were only three old questions, so position 5 has none to take settings from and must
    // have the set's own trailing space.
    QCOMPARE(set->questionAt(5)->spaceAfter(), set->spaceTrailing());
    // Sorted, both lists must be equal: the shuffle may move questions but not lose, repeat or
    // replace one.
    std::sort(shuffled.begin(), shuffled.end());
    QList<int> sorted = arrived;
    std::sort(sorted.begin(), sorted.end());
    QCOMPARE(shuffled, sorted);
}

void TstGeneration::duplicateChecksFollowTheListDuringGeneration()
{
    // While a set is generated its duplicate checks and numbering come from an index of the list:
    // a question removed meanwhile may come again, and the numbers go on from the list as it is.
    auto set = newSet<UniqueTestGenerator>(3);
    set->beginGeneration();
    // Makes a question with a chosen value: the counter is set one below it, so copyOf(2) sets 1.
    // The result belongs to the caller until the set accepts it.
    const auto copyOf = [&set](int value) {
        set->counter = value - 1;
        return set->TestGenerator::generateQuestion();
    };
    std::unique_ptr<MExpQuestion> again(copyOf(2));
    QVERIFY(set->isDuplicate(again.get()));
    std::unique_ptr<MExpQuestion> fresh(copyOf(4));
    QVERIFY(set->addQuestionIfAcceptable(fresh.get()));
    // The set has taken the question over in the line before, so the unique_ptr has to let go of
    // it. Had it been refused, the check would have returned and the pointer would have deleted
    // it.
    QCOMPARE(fresh.release()->number(), 4);
    QVERIFY(set->isDuplicate(again.get()));

    // The list holds values 1, 2, 3, 4. Three removals leave value 1, so value 2 is free again and
    // its question gets number 2, not 5.
    QVERIFY(set->removeLastQuestion());
    QVERIFY(set->removeLastQuestion());
    QVERIFY(set->removeLastQuestion());
    QVERIFY(!set->isDuplicate(again.get()));
    QVERIFY(set->addQuestionIfAcceptable(again.get()));
    QCOMPARE(again.release()->number(), 2);
    std::unique_ptr<MExpQuestion> repeated(copyOf(2));
    QVERIFY(!set->addQuestionIfAcceptable(repeated.get()));
    set->endGeneration();

    // Outside a generation the list itself is read: an edited question counts as it now prints.
    QVERIFY(set->isDuplicate(repeated.get()));
    // Position 1 holds value 2. Both its identity constants and its printed text are changed, so
    // nothing is left that would match the refused copy.
    set->questionAt(1)->setIdentityConstants(TestGenerator::Kind, 77, 0, 0, 0, 0, 0);
    set->questionAt(1)->setQuestionMath(MMathList(MMathObject(testtrees::num(78))));
    QVERIFY(!set->isDuplicate(repeated.get()));
    // A new generation must index the list as it is now. An index kept from the first one would
    // still know value 2 and report a duplicate.
    set->beginGeneration();
    QVERIFY(!set->isDuplicate(repeated.get()));
    set->endGeneration();
}

void TstGeneration::measuringContextsAreLentFresh()
{
    MMathObject sum(testtrees::sum({testtrees::num(12), testtrees::num(7)}));
    // The reference result, measured before reuse begins. Later measurements must give the same
    // box, whatever earlier borrowers did to the context.
    const MLayoutBox alone = sum.measure();

    // Lives to the end of the function, so that a context given back is kept and can be lent
    // again.
    MMeasuringContextReuse reuse;
    MPaintContext* lent = nullptr;
    {
        MScratchContext outer;
        // Only the address is kept, to recognise the same context when it is lent once more after
        // this block.
        lent = outer.get();
        // A measurement while the context is lent gets another one.
        MScratchContext inner;
        QVERIFY(inner.get() != lent);
        // What a borrower leaves behind does not reach the next one.
        outer->setupTwipMapping(0, 1.0);
        outer->translate(500, 700);
        QFont big = outer->font();
        big.setPixelSize(90);
        outer->setFont(big);
    }
    MScratchContext again;
    QCOMPARE(again.get(), lent);
    // Its pen and brush are its own: the process-wide defaults would share their counts with every
    // generation thread.
    QPen lentPen = again->pen();
    QPen defaultPen;
    QVERIFY(lentPen.data_ptr() != defaultPen.data_ptr());
    QBrush lentBrush = again->brush();
    QBrush defaultBrush;
    QVERIFY(lentBrush.data_ptr() != defaultBrush.data_ptr());
    MPaintContext fresh;
    QCOMPARE(again->transform(), fresh.transform());
    QCOMPARE(again->font(), fresh.font());
    QCOMPARE(again->window(), fresh.window());
    QCOMPARE(sum.measure(), alone);

    // A measuring context saves and restores on its own stack what its setters change.
    again->setupTwipMapping(0, 1.0);
    const QTransform transform = again->transform();
    const QFont font = again->font();
    const QPen pen = again->pen();
    const QRect window = again->window();
    const QRect viewport = again->viewport();
    // Two levels are saved so that nesting is tested too: the first restore has to undo the
    // changes below, the second has to return to the state read above.
    again->save();
    again->save();
    again->translate(30, 40);
    QFont small = font;
    small.setPixelSize(7);
    again->setFont(small);
    again->setPen(QPen(Qt::red, 5));
    again->setWindow(QRect(0, 0, 10, 10));
    again->restore();
    // Set between the two restores, so only the outer level can undo it. A restore that brought
    // back just what had changed since the inner save would leave this viewport behind.
    again->setViewport(QRect(0, 0, 20, 20));
    again->restore();
    QCOMPARE(again->transform(), transform);
    QCOMPARE(again->font(), font);
    QCOMPARE(again->pen(), pen);
    QCOMPARE(again->window(), window);
    QCOMPARE(again->viewport(), viewport);
    QCOMPARE(sum.measure(), alone);
}

// The moc output is included below because the Q_OBJECT classes are defined in this source file;
// it has to come after them, since it needs their full definitions.
VELTO_TEST_CLASS(TstGeneration)
#include "tst_generation.moc"
