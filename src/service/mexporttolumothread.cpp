/*
 * Turns queued questions into export records, on pool threads or in the calling thread, while a
 * small dialog shows the progress. addSet fills the queue; showing the dialog starts the run, and
 * each worker then loops through nextItem, which takes back the finished item and gives out
 * another under one mutex. The worker that leaves the active count at zero merges the results and
 * raises the finished flag, which closes the dialog through a signal or its timer.
 */
#include "mexporttolumothread.h"

#include "coblist.h"
#include "mgenerator.h"
#include "mlumoexport.h"
#include "mpreferences.h"
#include "mquestion.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMutexLocker>
#include <QProgressBar>
#include <QThreadPool>
#include <QVBoxLayout>

#include <algorithm>

// Controller ------------------------------------------------------------------------------------

MExportToLumoThreadController::MExportToLumoThreadController(QObject* parent)
    : QObject(parent)
{
}

MExportToLumoThreadController::~MExportToLumoThreadController()
{
    // The last worker may still be leaving nextItem.
    QMutexLocker lock(&m_mutex);
    // Until the merge the results belong to their items and are deleted here; afterwards the set
    // records own them, so just the items go. Pending items were never exported and carry no
    // result.
    for (MExportWorkItem* item : std::as_const(m_completed)) {
        if (!m_isFinished)
            delete item->result;
        delete item;
    }
    qDeleteAll(m_pending);
    m_completed.clear();
    m_pending.clear();
}

// Takes no lock, so it has to be called before any worker runs. The item borrows the question and
// the record; m_queued runs on across sets, so sets of 3 and 2 questions get positions 0 to 4.
void MExportToLumoThreadController::addSet(MGenerator* set, MLumoQuestionSet* record)
{
    const bool custom = set->isCustomQuestionSet();
    CObList& questions = set->questionList();
    for (CPosition pos = questions.headPosition(); pos;) {
        auto* item = new MExportWorkItem;
        item->set = record;
        item->question = static_cast<MQuestion*>(questions.next(pos));
        item->customSet = custom;
        item->position = m_queued++;
        m_pending.append(item);
    }
}

// Between two calls the item is on neither list and is the worker's alone, which lets it write the
// result without the lock. A null return tells the worker to leave its loop.
MExportWorkItem* MExportToLumoThreadController::nextItem(MExportWorkItem* done)
{
    QMutexLocker lock(&m_mutex);
    if (done)
        m_completed.append(done);
    MExportWorkItem* item = nullptr;
    int remaining = 0;
    if (!m_pending.isEmpty()) {
        item = m_pending.takeFirst();
        remaining = int(m_pending.size());
    } else {
        --m_activeWorkers;
    }
    // Each active worker counts as one item in hand. With three questions and a single worker the
    // first call gives 2 + 0 + 1 = 3 and the last 0 + 3 + 0 = 3.
    const int total = remaining + int(m_completed.size()) + std::max(0, m_activeWorkers);
    if (m_activeWorkers <= 0) {
        // Merging comes before the flag and the signal, so whoever sees either finds the sets
        // filled. Both signals go out with the mutex held: a directly connected slot must not call
        // a method that locks it.
        mergeLocked();
        m_isFinished = true;
        emit finished(total, total);
    } else {
        emit progress(int(m_completed.size()), total);
    }
    return item;
}

void MExportToLumoThreadController::mergeLocked()
{
    // Queue order is document order; numbers may repeat within a set, positions never do.
    std::sort(m_completed.begin(), m_completed.end(),
              [](const MExportWorkItem* a, const MExportWorkItem* b) { return a->position < b->position; });
    for (MExportWorkItem* item : std::as_const(m_completed)) {
        // A question that gave no record is left out of its set, though it still counted as
        // progress.
        if (item->result)
            item->set->questions.append(item->result);
    }
}

bool MExportToLumoThreadController::isFinished() const
{
    QMutexLocker lock(&m_mutex);
    return m_isFinished;
}

int MExportToLumoThreadController::pendingCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_pending.size());
}

int MExportToLumoThreadController::startedWorkers() const
{
    QMutexLocker lock(&m_mutex);
    return m_startedWorkers;
}

void MExportToLumoThreadController::start()
{
    // The lock is held until every worker is counted. Otherwise a quick first worker could empty
    // the queue, see the count reach zero and finish the run while others were still being
    // started.
    QMutexLocker lock(&m_mutex);
    const int n = std::min(int(m_pending.size()), QThreadPool::globalInstance()->maxThreadCount());
    if (n <= 0) {
        m_isFinished = true;
        emit finished(0, 0);
        return;
    }
    m_startedWorkers = n;
    for (int i = 0; i < n; ++i) {
        ++m_activeWorkers;
        QThreadPool::globalInstance()->start(new MExportToLumoThread(this), 1);
    }
}

void MExportToLumoThreadController::startSync()
{
    {
        // The lock has to end with this block, because exportLoop locks the same non-recursive
        // mutex in nextItem. An empty queue finishes on the first call with finished(0, 0).
        QMutexLocker lock(&m_mutex);
        m_activeWorkers = 1;
    }
    MExportToLumoThread::exportLoop(this, true);
}

// Worker ----------------------------------------------------------------------------------------

MExportToLumoThread::MExportToLumoThread(MExportToLumoThreadController* controller)
    : m_controller(controller)
{
    // The pool deletes the runnable after run, so start keeps no pointer to it.
    setAutoDelete(true);
}

void MExportToLumoThread::run()
{
    exportLoop(m_controller, false);
}

void MExportToLumoThread::exportLoop(MExportToLumoThreadController* controller, bool processEvents)
{
    MExportWorkItem* item = controller->nextItem(nullptr);
    while (item) {
        // Built outside the lock, so the workers can export in parallel.
        item->result = item->question->buildExport();
        if (item->result && item->customSet)
            item->result->setModifiedByUser(true);
        if (processEvents)
            QCoreApplication::processEvents();
        item = controller->nextItem(item);
    }
}

// Progress dialog -------------------------------------------------------------------------------

MExportToLumoProgressDlg::MExportToLumoProgressDlg(MExportToLumoThreadController* controller, QWidget* parent)
    : QDialog(parent)
    , m_controller(controller)
{
    setObjectName(QStringLiteral("MExportToLumoProgressDlg"));
    setWindowTitle(tr("Velto Works"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    resize(298, 58);
    auto* layout = new QVBoxLayout(this);
    m_label = new QLabel(tr("Preparing assignment..."), this);
    m_label->setObjectName(QStringLiteral("label"));
    m_label->setMinimumWidth(280);
    layout->addWidget(m_label);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    layout->addWidget(m_progressBar);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_controller, &MExportToLumoThreadController::progress, this, &MExportToLumoProgressDlg::progress);
    connect(m_controller, &MExportToLumoThreadController::finished, this, &MExportToLumoProgressDlg::finished);
    connect(&m_timer, &QTimer::timeout, this, &MExportToLumoProgressDlg::checkFinished);
    m_timer.start(100);
}

void MExportToLumoProgressDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once, but the export must start just once.
    if (m_started)
        return;
    m_started = true;
    // Started from the event loop, so that an export that ends at once still closes the dialog.
    if (MPreferences::global().multiThreaded)
        QTimer::singleShot(0, m_controller, &MExportToLumoThreadController::start);
    else
        QTimer::singleShot(0, m_controller, &MExportToLumoThreadController::startSync);
}

void MExportToLumoProgressDlg::progress(int done, int total)
{
    // The maximum goes first, since QProgressBar ignores a value outside its range.
    m_progressBar->setMaximum(total);
    m_progressBar->setValue(done);
}

void MExportToLumoProgressDlg::finished(int done, int total)
{
    progress(done, total);
    accept();
}

void MExportToLumoProgressDlg::checkFinished()
{
    if (m_controller->isFinished())
        accept();
}

// QDialog sends a window close through here as well as Escape, so accept is what ends the dialog.
void MExportToLumoProgressDlg::reject()
{
}
