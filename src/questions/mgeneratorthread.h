#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QPair>
#include <QRunnable>
#include <QSemaphore>

#include "cstring.h"

#include <atomic>
#include <memory>

class CObList;
class MAcceptedQuestions;
class MExpQuestion;
class MGenerator;
class MGeneratorThreadController;

// One request for questions: a target set, how many it wants, its settings as they were when the
// work was added and the private settings-only clones that workers generate with (made when the
// generation starts, one per worker that can use them). Every field is guarded by the
// controller's mutex.
struct MGenerationWorkItem
{
    MGenerationWorkItem() = default;
    // Deletes the clones (interface thread).
    ~MGenerationWorkItem();
    MGenerationWorkItem(const MGenerationWorkItem&) = delete;
    MGenerationWorkItem& operator=(const MGenerationWorkItem&) = delete;

    // 0 when exhausted, else wanted - accepted - inFlight.
    int remaining() const;

    MGenerator* set = nullptr;
    int wanted = 0;
    int inFlight = 0;
    int accepted = 0;
    int shortfall = 0;
    bool exhausted = false;
    // Draws since the last accepted question (or the first hand-out) that repeated an accepted
    // question, and those that were refused by the choice check or made no question.
    int repeatRun = 0;
    int failureRun = 0;
    // Given up because only repeats came: the options allow no further different question.
    bool poolExhausted = false;
    // The set stored without its questions, which the clones are made from.
    QByteArray settings;
    // What the generation has accepted into the set, shared with the clones (one per set).
    std::shared_ptr<MAcceptedQuestions> acceptedQuestions;
    // Private copies of the set (owned) and whether a worker holds each.
    QHash<MGenerator*, bool> clones;
    // The directions and description the clone of the last accepted batch wrote: what the set's
    // settings generate, whatever the options dialog's examples did meanwhile.
    bool textsMade = false;
    CString directions;
    CString description;
};

// A generation worker. On the pool it seeds its thread's generator, then takes clones from the
// controller, generates a batch of questions on each and hands the batch back under one lock
// until it is stopped. It blocks on its semaphore while parked.
class MGeneratorThread : public QRunnable
{
public:
    MGeneratorThread(MGeneratorThreadController* controller, int seed);

    void run() override;

    int seed() const { return m_seed; }

private:
    friend class MGeneratorThreadController;

    // How many of a controller's workers are still inside run(), and a condition to wait on; the
    // worker keeps its own reference so it can signal after the controller has stopped waiting.
    struct Exits;

    QSemaphore m_semaphore;
    int m_seed = 0;
    std::atomic<bool> m_stop{false};
    MGeneratorThreadController* m_controller = nullptr;
    std::shared_ptr<Exits> m_exits;
    // Whether run() has begun (guarded by the workers' lock).
    bool m_begun = false;
};

// Runs the generation of one or more question sets: workers on the global thread pool (or the same
// steps on the calling thread), a give-up rule per set counted in draws (never in time, so a set
// made from a seed is the same on a loaded machine), and queued progress and end signals.
// A subclass decides what happens to each finished question in acceptQuestion.
class MGeneratorThreadController : public QObject
{
    Q_OBJECT
public:
    explicit MGeneratorThreadController(QObject* parent = nullptr);
    // Stops the workers and waits until each has left its loop, then deletes the items and clones.
    ~MGeneratorThreadController() override;

    // Interface thread, before start: a work item of count questions for the set (nothing when
    // count <= 0) holding the set's settings. start makes min(count, threads) settings-only clones
    // of it, the synchronous path one.
    void addWork(MGenerator* set, int count);

    // Worker side: a free clone of the first item with work left, or null after parking the worker.
    // With batch, up to that many questions of the item are reserved (the number goes to *batch);
    // without, one.
    MGenerator* takeWork(MGeneratorThread* worker, int* batch = nullptr);
    // Worker side: hands back the clone and the questions of a batch (entries may be null; ownership
    // passes), one lock for all. Fewer than were reserved is allowed: the rest are released.
    // choicesChecked[i] (where given): questions[i] passed its set's choice check on the worker.
    // repeats[i]: questions[i] is null because the generator dropped a repeat of an accepted one.
    void deliverQuestions(MGeneratorThread* worker, MGenerator* clone, const QList<MExpQuestion*>& questions,
                          int reserved, const QList<bool>& choicesChecked = {}, const QList<bool>& repeats = {});

    int target() const;
    int done() const;
    int givenUp() const;
    int threadCount() const;
    int active() const;
    // Draws refused by the choice check or without a question (each may have spent a generator's
    // whole attempt budget) since an item's last accepted question, after which it is given up
    // (DefaultFailureLimit; each retry adds half of that).
    int failureLimit() const;
    void setFailureLimit(int failures);
    static constexpr int DefaultFailureLimit = 10;
    // Repeats since an item's last accepted question after which it counts as exhausted: the options
    // allow no further different question. 0 (the default) scales it with the item:
    // max(400, min(20 * wanted, 100 * (k + 1), MaxRepeatRun)), k being the different questions the
    // set holds that a new one may repeat.
    void setRepeatLimit(int repeats);
    int repeatLimit(const MGenerationWorkItem& item) const;
    static constexpr int MaxRepeatRun = 2000;
    // The items in addWork order; read their fields only after finished.
    const QList<MGenerationWorkItem*>& items() const { return m_items; }
    // Every worker started, in start order.
    const QList<MGeneratorThread*>& threads() const { return m_threads; }

signals:
    void progress(int done, int total);
    void finished(int done, int total);

public slots:
    int start();
    void retry();
    int startSync();
    void retrySync();
    void beginSync();
    bool stepSync();

protected:
    // Called with the mutex held, on a worker thread or in a synchronous step; takes ownership of
    // the question: keeps it (true) or deletes it (false).
    virtual bool acceptQuestion(MGenerator* set, MExpQuestion* question) = 0;
    // Questions the item's set held before this generation that a new one may repeat (none here:
    // a regenerated set starts empty).
    virtual int questionsHeldBefore(const MGenerationWorkItem& item) const;
    // During acceptQuestion: the question passed its set's choice check on the worker, outside the
    // lock, and need not be checked again.
    bool choicesChecked() const { return m_choicesChecked; }
    // During acceptQuestion: the set now holds the question under its own duplicate rule, so its
    // clones may drop repeats of it early.
    void recordAccepted(MGenerator* set, const MExpQuestion& question);

    // Stops every worker and waits for them; a subclass calls it first in its destructor, before
    // its own state goes. Safe to call again.
    void stopWorkers();

    mutable QMutex m_mutex;

private:
    enum class WorkerState { Running, Parked };

    void markSetsLocked();
    // Gives every item min(wanted, threads) clones, made from its settings on the calling thread.
    void makeClonesLocked(int threads);
    // False when the worker was parked already.
    bool parkLocked(MGeneratorThread* worker);
    void wakeLocked(MGeneratorThread* worker);
    void runSync();

    int m_target = 0;
    int m_done = 0;
    int m_givenUp = 0;
    int m_threadCount = 0;
    int m_active = 0;
    QList<MGeneratorThread*> m_threads;
    QList<MGenerationWorkItem*> m_items;
    QHash<MGeneratorThread*, WorkerState> m_threadState;
    int m_failureLimit = DefaultFailureLimit;
    int m_repeatLimit = 0;
    QHash<MGenerator*, MGenerationWorkItem*> m_cloneOwner;
    QHash<MGenerator*, std::shared_ptr<MAcceptedQuestions>> m_acceptedQuestions;
    MGeneratorThread* m_syncThread = nullptr;

    // Pool workers that have not left run() yet, shared with them.
    std::shared_ptr<MGeneratorThread::Exits> m_exits;
    bool m_stopping = false;
    bool m_setsMarked = false;
    bool m_choicesChecked = false;
    QList<MGenerator*> m_markedSets;
};

// Fills sets with new questions in place of their old ones; finish puts them in random order and
// carries the old questions' settings over.
class MRegenerateThreadController : public MGeneratorThreadController
{
    Q_OBJECT
public:
    explicit MRegenerateThreadController(bool restoreOldSettings, QObject* parent = nullptr);
    // Deletes the former questions of the sets that got new ones.
    ~MRegenerateThreadController() override;

    // Interface thread, after the last finished.
    void finish();
    // After finished: the sets left short because every further question repeated one they hold,
    // each with the number of questions it got, in addWork order.
    QList<QPair<MGenerator*, int>> exhaustedSets() const;
    // After finished: some set was left short because its draws kept failing (not repeating).
    bool hasTimedOutSets() const;

protected:
    bool acceptQuestion(MGenerator* set, MExpQuestion* question) override;

private:
    bool m_restoreOldSettings = false;
    // The former questions of every set that has accepted a new question (lists and questions owned).
    QHash<MGenerator*, CObList*> m_oldQuestions;
};

// Call only inside a catch block, where generation swallows what a generator threw (an attempt
// counts as failed). The first exception of each kind caught at that place gets one log line;
// later ones of the same kind are not logged. Thread-safe.
void logSwallowedGenerationException(const char* place);
