#pragma once

#include <QDialog>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QRunnable>
#include <QTimer>

class MGenerator;
class MLumoQuestion;
class MLumoQuestionSet;
class MQuestion;
class QLabel;
class QProgressBar;

// One question to export: where its record goes and, once exported, the record.
struct MExportWorkItem
{
    MLumoQuestionSet* set = nullptr;
    MQuestion* question = nullptr;
    bool customSet = false;
    // Place in the queue, which is document order; the merge sorts by it.
    int position = 0;
    MLumoQuestion* result = nullptr;
};

// Exports every question of an assignment into its set's record: one work item per question,
// taken by workers on the global thread pool (or by the calling thread alone). When the last
// worker runs out of items the results are appended to their sets in document order.
class MExportToLumoThreadController : public QObject
{
    Q_OBJECT

public:
    explicit MExportToLumoThreadController(QObject* parent = nullptr);
    // Deletes the items (the records belong to the sets by then).
    ~MExportToLumoThreadController() override;

    // GUI thread, before the run: one item per question of set, in order.
    void addSet(MGenerator* set, MLumoQuestionSet* record);

    // The one synchronised step of every worker: hands back done (or null), takes the next item.
    MExportWorkItem* nextItem(MExportWorkItem* done);
    bool isFinished() const;
    int pendingCount() const;
    // Workers the last start put on the pool.
    int startedWorkers() const;

signals:
    void progress(int done, int total);
    void finished(int done, int total);

public slots:
    void start();
    void startSync();

protected:
    // Appends the results to their sets in queue order (mutex held).
    void mergeLocked();

    mutable QMutex m_mutex;
    QList<MExportWorkItem*> m_pending;
    QList<MExportWorkItem*> m_completed;
    bool m_isFinished = false;
    int m_activeWorkers = 0;
    int m_startedWorkers = 0;
    int m_queued = 0;

    friend class MExportToLumoThread;
};

// The pool runnable: exports items until none is left.
class MExportToLumoThread : public QRunnable
{
public:
    explicit MExportToLumoThread(MExportToLumoThreadController* controller);
    void run() override;

    // The loop shared with the synchronous run; processEvents between questions when asked.
    static void exportLoop(MExportToLumoThreadController* controller, bool processEvents);

private:
    MExportToLumoThreadController* m_controller = nullptr;
};

// "Preparing assignment...": starts the export when shown, follows it and closes at its end.
class MExportToLumoProgressDlg : public QDialog
{
    Q_OBJECT

public:
    MExportToLumoProgressDlg(MExportToLumoThreadController* controller, QWidget* parent = nullptr);

    QProgressBar* progressBar() const { return m_progressBar; }

public slots:
    void progress(int done, int total);
    void finished(int done, int total);
    void checkFinished();
    // Escape must not close the dialog.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QLabel* m_label = nullptr;
    QProgressBar* m_progressBar = nullptr;
    MExportToLumoThreadController* m_controller = nullptr;
    QTimer m_timer;
    bool m_started = false;
};
