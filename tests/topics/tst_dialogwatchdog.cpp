// Every registered topic's options dialog stays answerable: each preset, each question type and
// every enabled check box and unchecked radio button clicked once must come back to the event loop
// within a watchdog of a few seconds of processor time (only a freeze trips it; the benchmark
// measures the time), and the examples of the last settings arrive in the end.

#include "topictestkit.h"

#include <QCheckBox>
#include <QRadioButton>

namespace {

// Far above any click's work: only a dialog that waits for its examples trips it. Processor time of
// the whole process, so that a wait for examples made on a worker counts, and a loaded machine's
// waits do not.
constexpr qint64 WatchdogMs = 5000;
constexpr int ExamplesMs = 30000;

// The click, then the events it queued (slider steps refresh through a zero-delay timer): null when
// that came back within the watchdog, else what was clicked and how much processor time it took.
QString clickProblem(QAbstractButton* button)
{
    const qint64 start = processProcessorMs();
    button->click();
    QCoreApplication::processEvents();
    const qint64 used = processProcessorMs() - start;
    if (used <= WatchdogMs)
        return QString();
    return QStringLiteral("%1 kept the window busy for %2 ms of processor time").arg(button->objectName()).arg(used);
}

} // namespace

class TstDialogWatchdog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        registerTopicClasses();
    }

    void everyControlReturnsAtOnce_data() { addTopicClassRows(); }
    void everyControlReturnsAtOnce()
    {
        QFETCH(QByteArray, className);
        QString problem;
        std::unique_ptr<MGenerator> set = newTopicSet(className, &problem);
        QVERIFY2(set, qPrintable(problem));
        MQueryOptions* dialog = set->optionsDialog();
        QVERIFY(dialog);
        dialog->show();
        QVERIFY(waitForExamples(dialog, ExamplesMs));

        const QList<QAbstractButton*> buttons = dialogOptionControls(dialog);
        for (QAbstractButton* button : std::as_const(buttons)) {
            // Controls the clicks before disabled or hid are left alone, as a teacher would.
            const bool option = qobject_cast<QCheckBox*>(button) || qobject_cast<QRadioButton*>(button);
            if (!button->isEnabled() || !button->isVisibleTo(dialog)
                || (option && qobject_cast<QRadioButton*>(button) && button->isChecked()))
                continue;
            const QString problem = clickProblem(button);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }

        QVERIFY2(waitForExamples(dialog, ExamplesMs), "the examples of the last settings did not come");
        if (!set->hidesExamples() && dialog->exampleCount() > 0)
            QVERIFY2(dialog->example(0), "no example for the last settings");
        dialog->hide();
    }
};

VELTO_TEST_CLASS(TstDialogWatchdog)
#include "tst_dialogwatchdog.moc"
