#include "mgeneratorthread.h"

#include "coblist.h"
#include "mexpquestion.h"
#include "mgenerator.h"
#include "mlogfile.h"
#include "mpaintcontext.h"
#include "randomfunctions.h"

#include <QCoreApplication>
#include <QMutexLocker>
#include <QSet>
#include <QThreadPool>

#include <cxxabi.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <typeinfo>

void logSwallowedGenerationException(const char* place)
{
    QByteArray kind = "unknown exception";
    QByteArray text;
    try {
        throw;
    } catch (const std::exception& error) {
        const char* mangled = typeid(error).name();
        int status = -1;
        char* readable = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
        kind = status == 0 && readable ? QByteArray(readable) : QByteArray(mangled);
        std::free(readable);
        text = error.what();
    } catch (...) {
    }
    // Process-wide and never destroyed: a worker may still log while the program ends.
    static auto* lock = new std::mutex;
    static auto* logged = new QSet<QByteArray>;
    {
        std::lock_guard<std::mutex> guard(*lock);
        const QByteArray key = QByteArray(place) + '\n' + kind;
        if (logged->contains(key))
            return;
        logged->insert(key);
    }
    MLogFile::application()->addFormatted(2, "%s - %s thrown and taken as a failed attempt: '%s' (later ones not logged)",
                                          place, kind.constData(), text.constData());
}

namespace {

// The pool always runs at least one thread, whatever its maximum says.
int poolMaximum()
{
    return std::max(1, QThreadPool::globalInstance()->maxThreadCount());
}

// Guards the workers' start and exit bookkeeping of every controller. Process-wide and never
// destroyed, so a worker may take it before it reads anything its controller wrote.
std::mutex& workerLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

// Questions a pool worker makes on one clone before it hands them back under one lock.
constexpr int MaxGenerationBatch = 8;

// Generators may throw (archive or arithmetic errors); a throwing attempt counts as a failed one.
// The printed text that duplicate checks compare, and the choice check, are done here, outside the
// controller's lock; *choicesChecked tells whether the question passed the check.
// *repeat: the generator dropped a repeat of an accepted question.
MExpQuestion* generateGuarded(MGenerator* clone, bool* choicesChecked, bool* repeat)
{
    *choicesChecked = false;
    *repeat = false;
    std::unique_ptr<MExpQuestion> question;
    try {
        question.reset(clone->generateCheckedQuestion());
        *repeat = !question && clone->droppedRepeat();
        if (question) {
            question->printedQuestionText();
            *choicesChecked = !question->failsChoiceCheck(clone->skipsChoiceCheck());
        }
    } catch (...) {
        logSwallowedGenerationException("Generation attempt");
        return nullptr;
    }
    return question.release();
}

} // namespace

struct MGeneratorThread::Exits
{
    std::condition_variable changed;
    int running = 0;
};

// Work item ---------------------------------------------------------------------------------------

MGenerationWorkItem::~MGenerationWorkItem()
{
    for (auto it = clones.cbegin(); it != clones.cend(); ++it)
        delete it.key();
}

int MGenerationWorkItem::remaining() const
{
    return exhausted ? 0 : wanted - accepted - inFlight;
}

// Worker ------------------------------------------------------------------------------------------

MGeneratorThread::MGeneratorThread(MGeneratorThreadController* controller, int seed)
    : m_seed(seed), m_controller(controller)
{
}

void MGeneratorThread::run()
{
    std::shared_ptr<Exits> exits;
    {
        std::lock_guard<std::mutex> lock(workerLock());
        exits = m_exits;
        m_begun = true;
    }
    threadSrand(static_cast<unsigned int>(m_seed));
    // A worker spends its life generating or parked; meanwhile its pool slot stays available to the
    // pool's other users. Qt's raster engine fills on the global pool and waits for the result on
    // the interface thread, so a pool full of workers would freeze or deadlock painting.
    QThreadPool::globalInstance()->releaseThread();
    {
        // Measuring contexts are lent again from question to question, and go before the thread ends.
        MMeasuringContextReuse measuring;
        for (;;) {
            m_semaphore.acquire();
            if (m_stop.load())
                break;
            int batch = 1;
            MGenerator* clone = m_controller->takeWork(this, &batch);
            if (!clone)
                continue;
            QList<MExpQuestion*> made;
            QList<bool> checked;
            QList<bool> repeats;
            made.reserve(batch);
            checked.reserve(batch);
            repeats.reserve(batch);
            for (int i = 0; i < batch && !m_stop.load(); ++i) {
                bool passed = false;
                bool repeat = false;
                made.append(generateGuarded(clone, &passed, &repeat));
                checked.append(passed);
                repeats.append(repeat);
            }
            m_controller->deliverQuestions(this, clone, made, batch, checked, repeats);
        }
    }
    QThreadPool::globalInstance()->reserveThread();
    {
        std::lock_guard<std::mutex> lock(workerLock());
        --exits->running;
    }
    exits->changed.notify_all();
}

// Controller --------------------------------------------------------------------------------------

MGeneratorThreadController::MGeneratorThreadController(QObject* parent)
    : QObject(parent), m_exits(std::make_shared<MGeneratorThread::Exits>())
{
}

MGeneratorThreadController::~MGeneratorThreadController()
{
    stopWorkers();
    if (m_syncThread) {
        m_threads.removeAll(m_syncThread);
        m_threadState.remove(m_syncThread);
        delete m_syncThread;
        m_syncThread = nullptr;
    }
    qDeleteAll(m_items);
    m_items.clear();
    for (MGenerator* set : std::as_const(m_markedSets))
        set->endGeneration();
}

void MGeneratorThreadController::stopWorkers()
{
    {
        QMutexLocker lock(&m_mutex);
        if (!m_stopping) {
            m_stopping = true;
            std::lock_guard<std::mutex> exitsLock(workerLock());
            // No worker can leave run() while this lock is held, so every pointer is valid here.
            for (MGeneratorThread* worker : std::as_const(m_threads)) {
                if (worker == m_syncThread)
                    continue;
                if (!worker->m_begun && QThreadPool::globalInstance()->tryTake(worker)) {
                    delete worker;
                    --m_exits->running;
                    continue;
                }
                worker->m_stop.store(true);
                worker->m_semaphore.release();
            }
            // The pool deletes the workers as they leave; only the synchronous one stays ours.
            QList<MGeneratorThread*> kept;
            if (m_syncThread)
                kept.append(m_syncThread);
            for (MGeneratorThread* worker : std::as_const(m_threads)) {
                if (worker != m_syncThread)
                    m_threadState.remove(worker);
            }
            m_threads = kept;
        }
    }
    std::unique_lock<std::mutex> exitsLock(workerLock());
    m_exits->changed.wait(exitsLock, [this] { return m_exits->running == 0; });
}

void MGeneratorThreadController::addWork(MGenerator* set, int count)
{
    if (!set || count <= 0)
        return;
    // One clone now, all the synchronous path needs; start adds one per further worker.
    QByteArray settings = set->settingsSnapshot();
    std::unique_ptr<MGenerator> clone(set->settingsOnlyCopy(settings));
    auto* item = new MGenerationWorkItem;
    item->set = set;
    item->wanted = count;
    item->settings = std::move(settings);
    {
        QMutexLocker lock(&m_mutex);
        std::shared_ptr<MAcceptedQuestions>& accepted = m_acceptedQuestions[set];
        if (!accepted)
            accepted = std::make_shared<MAcceptedQuestions>();
        item->acceptedQuestions = accepted;
        clone->setAcceptedQuestions(accepted);
        item->clones.insert(clone.release(), false);
        m_target += count;
        m_items.append(item);
    }
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MGeneratorThreadController::markSetsLocked()
{
    if (m_setsMarked)
        return;
    m_setsMarked = true;
    for (MGenerationWorkItem* item : std::as_const(m_items)) {
        item->set->beginGeneration();
        m_markedSets.append(item->set);
    }
}

void MGeneratorThreadController::makeClonesLocked(int threads)
{
    for (MGenerationWorkItem* item : std::as_const(m_items)) {
        const int wanted = std::min(item->wanted, threads);
        while (item->clones.size() < wanted) {
            MGenerator* clone = item->set->settingsOnlyCopy(item->settings);
            clone->setAcceptedQuestions(item->acceptedQuestions);
            item->clones.insert(clone, false);
        }
    }
}

bool MGeneratorThreadController::parkLocked(MGeneratorThread* worker)
{
    auto it = m_threadState.find(worker);
    if (it == m_threadState.end() || it.value() == WorkerState::Parked)
        return false;
    it.value() = WorkerState::Parked;
    --m_active;
    return true;
}

void MGeneratorThreadController::wakeLocked(MGeneratorThread* worker)
{
    m_threadState[worker] = WorkerState::Running;
    ++m_active;
    if (worker != m_syncThread)
        worker->m_semaphore.release();
}

int MGeneratorThreadController::start()
{
    QMutexLocker lock(&m_mutex);
    if (m_threadCount > 0 || m_stopping)
        return m_target;
    markSetsLocked();
    if (m_target <= 0) {
        // Nothing to do: report the end at once, or a waiting dialog would never close.
        emit finished(m_done, m_target);
        return m_target;
    }
    m_threadCount = std::min(m_target, poolMaximum());
    makeClonesLocked(m_threadCount);
    for (int i = 0; i < m_threadCount; ++i) {
        auto* worker = new MGeneratorThread(this, threadRand());
        worker->m_exits = m_exits;
        m_threads.append(worker);
        m_threadState.insert(worker, WorkerState::Running);
        ++m_active;
        {
            std::lock_guard<std::mutex> exitsLock(workerLock());
            ++m_exits->running;
        }
        QThreadPool::globalInstance()->start(worker, 1);
        worker->m_semaphore.release();
    }
    return m_target;
}

MGenerator* MGeneratorThreadController::takeWork(MGeneratorThread* worker, int* batch)
{
    QMutexLocker lock(&m_mutex);
    if (m_stopping)
        return nullptr;
    for (MGenerationWorkItem* item : std::as_const(m_items)) {
        if (item->remaining() <= 0)
            continue;
        MGenerator* clone = nullptr;
        for (auto it = item->clones.begin(); it != item->clones.end(); ++it) {
            if (!it.value()) {
                it.value() = true;
                clone = it.key();
                break;
            }
        }
        // Every clone busy: look further down the list.
        if (!clone)
            continue;
        // Batches shrink towards the end so that the last questions spread over the workers.
        const int reserved =
            batch ? std::clamp(item->remaining() / std::max(1, 2 * m_threadCount), 1, MaxGenerationBatch) : 1;
        if (batch)
            *batch = reserved;
        item->inFlight += reserved;
        m_cloneOwner.insert(clone, item);
        return clone;
    }
    if (parkLocked(worker) && m_active == 0)
        emit finished(m_done, m_target);
    return nullptr;
}

void MGeneratorThreadController::deliverQuestions(MGeneratorThread* worker, MGenerator* clone,
                                                  const QList<MExpQuestion*>& questions, int reserved,
                                                  const QList<bool>& choicesChecked, const QList<bool>& repeats)
{
    QMutexLocker lock(&m_mutex);
    MGenerationWorkItem* item = m_cloneOwner.take(clone);
    if (!item || m_stopping) {
        qDeleteAll(questions);
        if (item)
            item->clones[clone] = false;
        return;
    }
    item->clones[clone] = false;
    // Reserved questions the worker did not make (it was stopped) are free again.
    item->inFlight -= std::max(0, reserved - int(questions.size()));

    bool anyAccepted = false;
    for (qsizetype i = 0; i < questions.size(); ++i) {
        MExpQuestion* question = questions.at(i);
        --item->inFlight;
        m_choicesChecked = choicesChecked.value(i, false);
        const bool accepted = question && acceptQuestion(item->set, question);
        const bool passedCheck = m_choicesChecked;
        m_choicesChecked = false;
        if (!accepted) {
            if ((question && passedCheck) || repeats.value(i, false))
                ++item->repeatRun;
            else
                ++item->failureRun;
            const bool repeatsOnly = item->repeatRun >= repeatLimit(*item);
            if (!item->exhausted && (repeatsOnly || item->failureRun >= m_failureLimit)) {
                item->shortfall = item->remaining();
                item->exhausted = true;
                item->poolExhausted = repeatsOnly;
                m_givenUp += item->shortfall;
            } else if (item->exhausted) {
                // An attempt that was still under way when the item was given up.
                ++item->shortfall;
                ++m_givenUp;
            }
            continue;
        }
        anyAccepted = true;
        ++item->accepted;
        ++m_done;
        item->repeatRun = 0;
        item->failureRun = 0;
        if (item->exhausted) {
            item->exhausted = false;
            item->poolExhausted = false;
            m_givenUp -= item->shortfall;
            item->shortfall = 0;
            int wake = std::min(m_target - m_givenUp - m_done - m_active, m_threadCount - m_active);
            for (MGeneratorThread* parked : std::as_const(m_threads)) {
                if (wake <= 0)
                    break;
                if (m_threadState.value(parked) == WorkerState::Parked) {
                    wakeLocked(parked);
                    --wake;
                }
            }
        }
    }

    if (anyAccepted) {
        item->textsMade = true;
        item->directions = clone->directions();
        item->description = clone->description();
    }

    if (m_target - m_givenUp - m_done - m_active < 0)
        parkLocked(worker);
    else if (worker != m_syncThread)
        worker->m_semaphore.release();

    // The last question is reported by finished alone, even while other workers are still parking.
    if (anyAccepted && m_active > 0 && m_done < m_target)
        emit progress(m_done, m_target);
    else if (m_active == 0)
        emit finished(m_done, m_target);
}

void MGeneratorThreadController::retry()
{
    QMutexLocker lock(&m_mutex);
    if (m_stopping)
        return;
    m_failureLimit += DefaultFailureLimit / 2;
    for (MGenerationWorkItem* item : std::as_const(m_items)) {
        if (item->exhausted) {
            item->failureRun = 0;
            item->shortfall = 0;
            item->exhausted = false;
            item->poolExhausted = false;
            item->repeatRun = 0;
        }
    }
    m_givenUp = 0;
    // Only parked workers are woken, so a retry while some still run cannot count one twice.
    int wake = std::min(m_target - m_done - m_active, m_threadCount);
    for (MGeneratorThread* worker : std::as_const(m_threads)) {
        if (wake <= 0)
            break;
        if (m_threadState.value(worker) == WorkerState::Parked) {
            wakeLocked(worker);
            --wake;
        }
    }
}

void MGeneratorThreadController::beginSync()
{
    QMutexLocker lock(&m_mutex);
    if (m_syncThread || m_threadCount > 0 || m_stopping)
        return;
    markSetsLocked();
    m_threadCount = 1;
    m_active = 1;
    m_syncThread = new MGeneratorThread(this, threadRand());
    m_syncThread->setAutoDelete(false);
    m_syncThread->m_exits = m_exits;
    m_threads.append(m_syncThread);
    m_threadState.insert(m_syncThread, WorkerState::Running);
}

bool MGeneratorThreadController::stepSync()
{
    {
        QMutexLocker lock(&m_mutex);
        if (!m_syncThread || m_threadState.value(m_syncThread) != WorkerState::Running)
            return false;
    }
    MGenerator* clone = takeWork(m_syncThread);
    if (!clone)
        return false;
    MMeasuringContextReuse measuring;
    bool choicesChecked = false;
    bool repeat = false;
    MExpQuestion* question = generateGuarded(clone, &choicesChecked, &repeat);
    deliverQuestions(m_syncThread, clone, {question}, 1, {choicesChecked}, {repeat});
    return true;
}

void MGeneratorThreadController::runSync()
{
    MMeasuringContextReuse measuring;
    for (;;) {
        {
            QMutexLocker lock(&m_mutex);
            if (m_active == 0 || !m_syncThread)
                return;
        }
        stepSync();
        QCoreApplication::processEvents();
    }
}

int MGeneratorThreadController::startSync()
{
    beginSync();
    // With no work the first step parks the worker and reports the end.
    runSync();
    return target();
}

void MGeneratorThreadController::retrySync()
{
    retry();
    runSync();
}

int MGeneratorThreadController::target() const
{
    QMutexLocker lock(&m_mutex);
    return m_target;
}

int MGeneratorThreadController::done() const
{
    QMutexLocker lock(&m_mutex);
    return m_done;
}

int MGeneratorThreadController::givenUp() const
{
    QMutexLocker lock(&m_mutex);
    return m_givenUp;
}

int MGeneratorThreadController::threadCount() const
{
    QMutexLocker lock(&m_mutex);
    return m_threadCount;
}

int MGeneratorThreadController::active() const
{
    QMutexLocker lock(&m_mutex);
    return m_active;
}

int MGeneratorThreadController::failureLimit() const
{
    QMutexLocker lock(&m_mutex);
    return m_failureLimit;
}

void MGeneratorThreadController::setFailureLimit(int failures)
{
    QMutexLocker lock(&m_mutex);
    m_failureLimit = std::max(1, failures);
}

void MGeneratorThreadController::setRepeatLimit(int repeats)
{
    QMutexLocker lock(&m_mutex);
    m_repeatLimit = std::max(0, repeats);
}

void MGeneratorThreadController::recordAccepted(MGenerator* set, const MExpQuestion& question)
{
    if (const auto accepted = m_acceptedQuestions.value(set))
        accepted->add(question);
}

int MGeneratorThreadController::repeatLimit(const MGenerationWorkItem& item) const
{
    if (m_repeatLimit > 0)
        return m_repeatLimit;
    // With k different questions held, a run of 100 (k + 1) misses one drawn as often as those held
    // with a chance of e^-100, and one a hundred times rarer with e^-1 (pools of weighted draws hold
    // such): small pools end early. Large pools of weighted draws find their rarest questions ever
    // more slowly (order of operations with decimals: 909 different questions in 280,000 draws, 713
    // in 31,000), so no run is longer than MaxRepeatRun draws: a set that runs out ends in a
    // bounded number of draws. At that bound a pool of about a thousand that a set can fill (order of
    // operations with improper fractions) is still filled.
    const int held = item.accepted + questionsHeldBefore(item);
    return std::max(400, std::min({20 * item.wanted, 100 * (held + 1), MaxRepeatRun}));
}

int MGeneratorThreadController::questionsHeldBefore(const MGenerationWorkItem&) const
{
    return 0;
}

// Regeneration ------------------------------------------------------------------------------------

MRegenerateThreadController::MRegenerateThreadController(bool restoreOldSettings, QObject* parent)
    : MGeneratorThreadController(parent), m_restoreOldSettings(restoreOldSettings)
{
}

MRegenerateThreadController::~MRegenerateThreadController()
{
    stopWorkers();
    for (CObList* list : std::as_const(m_oldQuestions)) {
        while (CObject* question = list->takeHead())
            delete question;
        delete list;
    }
    m_oldQuestions.clear();
}

bool MRegenerateThreadController::acceptQuestion(MGenerator* set, MExpQuestion* question)
{
    CObList* old = m_oldQuestions.value(set);
    const bool first = !old;
    if (first) {
        old = new CObList;
        set->takeQuestions(*old);
        m_oldQuestions.insert(set, old);
    }
    if (set->addQuestionIfAcceptable(question, choicesChecked())) {
        recordAccepted(set, *question);
        return true;
    }
    delete question;
    if (first) {
        // Nothing accepted yet: the set keeps its old questions as they were.
        while (CObject* former = old->takeHead())
            set->questionList().addTail(former);
        m_oldQuestions.remove(set);
        delete old;
    }
    return false;
}

void MRegenerateThreadController::finish()
{
    QMutexLocker lock(&m_mutex);
    // In item order, so the interface thread's random sequence alone decides the outcome.
    QSet<MGenerator*> seen;
    for (MGenerationWorkItem* item : items()) {
        MGenerator* set = item->set;
        if (seen.contains(set))
            continue;
        seen.insert(set);
        CObList* old = m_oldQuestions.value(set);
        if (!old)
            continue;
        // The texts of the last item of the set that made questions.
        for (auto it = items().crbegin(); it != items().crend(); ++it) {
            if ((*it)->set == set && (*it)->textsMade) {
                set->takeGeneratedTexts((*it)->directions, (*it)->description);
                break;
            }
        }
        set->scrambleQuestionOrder();
        set->restoreQuestionSettings(m_restoreOldSettings ? old : nullptr);
    }
}

QList<QPair<MGenerator*, int>> MRegenerateThreadController::exhaustedSets() const
{
    QMutexLocker lock(&m_mutex);
    QList<QPair<MGenerator*, int>> sets;
    for (MGenerationWorkItem* item : items()) {
        if (!item->poolExhausted || !item->exhausted)
            continue;
        const bool listed =
            std::any_of(sets.cbegin(), sets.cend(), [item](const auto& entry) { return entry.first == item->set; });
        if (!listed)
            sets.append({item->set, item->set->questionCount()});
    }
    return sets;
}

bool MRegenerateThreadController::hasTimedOutSets() const
{
    QMutexLocker lock(&m_mutex);
    return std::any_of(items().cbegin(), items().cend(),
                       [](const MGenerationWorkItem* item) { return item->exhausted && !item->poolExhausted; });
}
