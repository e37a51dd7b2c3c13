// The attempt budget ends a question on its attempts or on the processor time its attempts take.
#include "busywork.h"
#include "mattemptbudget.h"
#include "scopedlog.h"
#include "testregistry.h"

#include <QTest>
#include <QThread>

#include <chrono>

class TstAttemptBudget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void attemptsEndTheBudget()
    {
        MAttemptBudget budget(3);
        QVERIFY(budget.next() && budget.next() && budget.next());
        QVERIFY(!budget.next());
        QVERIFY(budget.spent());
        QVERIFY(!budget.timedOut());
        budget.restart();
        QVERIFY(budget.next());
        QCOMPARE(budget.used(), 1);
    }

    // Costly attempts end on time long before the attempts run out, and the warning says so.
    void costlyAttemptsEndOnTime()
    {
        ScopedLog log;
        MAttemptBudget budget(MAttemptBudget::DefaultLimit, 60);
        // Quick restarts (questions dropped early) reuse the thread's last processor-time reading.
        for (int i = 0; i < 1000; ++i)
            budget.restart();
        int attempts = 0;
        while (budget.next() && attempts < 1000) {
            keepProcessorBusy(std::chrono::milliseconds(5));
            ++attempts;
        }
        QVERIFY(budget.timedOut());
        QVERIFY(budget.spent());
        QVERIFY2(attempts >= 11 && attempts < 1000, qPrintable(QString::number(attempts)));
        QVERIFY(!budget.next());
        QCOMPARE(budget.cannotMakeQuestion("SlowTopic"), nullptr);
        QCOMPARE(log.messages("(W) ").filter(QStringLiteral("SlowTopic - cannot make a question (gave up after 60 ms of attempts)")).size(), 1);

        // A restart gives the time back.
        budget.restart();
        QVERIFY(budget.next());
        QVERIFY(!budget.timedOut());
    }

    // Time the thread spends waiting (a loaded machine) is not counted.
    void waitingIsNotCounted()
    {
        MAttemptBudget budget(MAttemptBudget::DefaultLimit, 30);
        for (int i = 0; i < 6; ++i) {
            QVERIFY2(budget.next(), qPrintable(QString::number(i)));
            QThread::msleep(15);
        }
        QVERIFY(!budget.timedOut());
    }
};

VELTO_TEST_CLASS(TstAttemptBudget)
#include "tst_attemptbudget.moc"
