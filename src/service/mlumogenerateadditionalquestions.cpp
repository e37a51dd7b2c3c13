/*
 * Generates further questions for the sets of an assignment and shows the progress in a
 * modal-style dialog. The controller turns each set into a wanted number of questions, then turns
 * away duplicates and passes new ones to their set. The dialog starts the controller when first
 * shown, follows its progress and finished signals, and closes itself on success or asks the user
 * when questions are missing. Sets are added and the controller attached before the dialog is
 * shown, since showing it starts the work.
 */
#include "mlumogenerateadditionalquestions.h"

#include "mexpquestion.h"
#include "mgenerator.h"
#include "mlumoexport.h"
#include "mpreferences.h"
#include "prompts.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

// Controller ------------------------------------------------------------------------------------

MLumoGenerateAdditionalQuestionsThreadController::MLumoGenerateAdditionalQuestionsThreadController(
    QHash<QByteArray, QList<int>>* identityTable, bool differentQuestions, bool askAdditionalQuestions,
    QObject* parent)
    : MGeneratorThreadController(parent)
    , m_identityTable(identityTable)
    , m_differentQuestions(differentQuestions)
    , m_askAdditionalQuestions(askAdditionalQuestions)
{
    // Asking for additional questions without different questions gives 1.0, the same as choosing
    // neither.
    if (differentQuestions && askAdditionalQuestions)
        m_multiplier = 4.0;
    else if (differentQuestions)
        m_multiplier = 3.0;
    else
        m_multiplier = 1.0;
}

MLumoGenerateAdditionalQuestionsThreadController::~MLumoGenerateAdditionalQuestionsThreadController()
{
    // Has to happen here, while the members used by acceptQuestion still exist; by the time the
    // base destructor runs they are gone.
    stopWorkers();
}

void MLumoGenerateAdditionalQuestionsThreadController::addSet(MLumoQuestionSet* set)
{
    // The generator is the key by which later calls find the set, so a second set with the same
    // generator would replace the first in this table.
    m_setRecords.insert(set->generator, set);
    const int wanted = int(std::ceil(double(set->questions.size()) * m_multiplier));
    // At least 5 are requested: 1 question at 3.0 gives 3 and is raised to 5, while 10 questions
    // at 4.0 give 40.
    addWork(set->generator, std::max(5, wanted));
}

bool MLumoGenerateAdditionalQuestionsThreadController::acceptQuestion(MGenerator* generator, MExpQuestion* question)
{
    MLumoQuestionSet* set = m_setRecords.value(generator);
    // An unknown generator, a null question and a failed export all leave record null and are
    // refused below.
    MLumoQuestion* record = set && question ? question->buildExport() : nullptr;
    // Takes ownership of the question: it is deleted on every path, accepted or not, once the
    // export has been built.
    delete question;
    if (!record)
        return false;
    // Including the settings lets the same identity count as new under different settings. Entries
    // the caller placed in the table beforehand also count as duplicates.
    const QByteArray key = set->settings + record->identity;
    if (m_identityTable->contains(key)) {
        delete record;
        return false;
    }
    (*m_identityTable)[key].append(m_nextPosition++);
    // The record goes to the set and is not deleted here. Its running position has just been
    // entered in the identity table; refused questions use up no position.
    set->addAdditionalQuestion(record);
    return true;
}

int MLumoGenerateAdditionalQuestionsThreadController::questionsHeldBefore(const MGenerationWorkItem& item) const
{
    const MLumoQuestionSet* set = m_setRecords.value(item.set);
    return set ? int(set->questions.size()) : 0;
}

QStringList MLumoGenerateAdditionalQuestionsThreadController::shortfallList() const
{
    QStringList lines;
    for (const MGenerationWorkItem* item : items()) {
        // Complete items are left out. With 40 wanted and 33 accepted, the line ends in "Missing 7
        // of 40".
        if (item->accepted >= item->wanted)
            continue;
        const MLumoQuestionSet* set = m_setRecords.value(item->set);
        const QString description = set ? set->description : QString();
        lines.append(QStringLiteral("%1 -- Missing %2 of %3")
                         .arg(description)
                         .arg(item->wanted - item->accepted)
                         .arg(item->wanted));
    }
    return lines;
}

// Dialog ----------------------------------------------------------------------------------------

MLumoGenerateAdditionalQuestionsDialog::MLumoGenerateAdditionalQuestionsDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MLumoGenerateAdditionalQuestionsDialog"));
    setWindowTitle(tr("Additional Questions"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    resize(304, 64);
    auto* layout = new QVBoxLayout(this);
    m_status = new QLabel(tr("Generating additional question #1..."), this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setMinimumWidth(280);
    layout->addWidget(m_status);
    m_progressBar = new QProgressBar(this);
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setValue(0);
    m_progressBar->setTextVisible(false);
    layout->addWidget(m_progressBar);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void MLumoGenerateAdditionalQuestionsDialog::attachController(MLumoGenerateAdditionalQuestionsThreadController* controller)
{
    m_controller = controller;
    // Queued connections run the slots from the dialog's event loop, whichever thread emits. They
    // also keep onFinished, which may open a prompt, from running inside the controller's own
    // call.
    connect(controller, &MGeneratorThreadController::progress, this, &MLumoGenerateAdditionalQuestionsDialog::onProgress,
            Qt::QueuedConnection);
    connect(controller, &MGeneratorThreadController::finished, this, &MLumoGenerateAdditionalQuestionsDialog::onFinished,
            Qt::QueuedConnection);
}

// Deliberately empty: Escape and closing the window end in reject, so neither can dismiss the
// dialog during generation. It closes through onFinished.
void MLumoGenerateAdditionalQuestionsDialog::reject()
{
}

void MLumoGenerateAdditionalQuestionsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Showing the dialog again does not start a second run. Without a controller m_started stays
    // false, so a later showing can still start the work.
    if (m_started || !m_controller)
        return;
    m_started = true;
    if (MPreferences::global().multiThreaded) {
        const int total = m_controller->start();
        onProgress(0, total);
    } else {
        onProgress(0, m_controller->target());
        // Deferred so that the show event can finish before the work occupies this thread. With
        // the controller as context, the call is dropped if the controller is destroyed first.
        QTimer::singleShot(0, m_controller, [controller = m_controller] { controller->startSync(); });
    }
}

void MLumoGenerateAdditionalQuestionsDialog::onProgress(int done, int total)
{
    // Names the question being worked on, one past those done, but not beyond the total: 0 of 40
    // shows #1, and 40 of 40 stays at #40. A total of 0 shows #0.
    int shown = std::min(total, done + 1);
    if (shown < 1)
        shown = 0;
    m_status->setText(tr("Generating additional question #%1 of %2...").arg(shown).arg(total));
    m_progressBar->setMaximum(total);
    m_progressBar->setValue(done);
}

void MLumoGenerateAdditionalQuestionsDialog::onFinished(int done, int total)
{
    // A total of 0 also counts as success and closes without a prompt.
    if (done >= total) {
        accept();
        return;
    }
    onProgress(done, total);
    MDetailedMessage message;
    message.icon = QMessageBox::Information;
    message.title = tr("Velto Works");
    message.text = tr("Couldn't generate as many additional questions as intended.");
    message.informativeText = tr("Generated %1 of %2.").arg(done).arg(total);
    message.detailedText = m_controller ? m_controller->shortfallList().join(QLatin1Char('\n')) : QString();
    message.accessibleName = tr("Velto Works Couldn't generate as many additional questions as intended.");
    message.buttons = QMessageBox::Ok | QMessageBox::Retry | QMessageBox::Cancel;
    message.defaultButton = QMessageBox::Ok;
    // Retry leaves the dialog open, and the next finished signal leads back here. Ok accepts the
    // smaller number of questions. Any other answer calls QDialog::done with 0, the rejected
    // result, because reject does nothing in this class.
    switch (promptDetailedMessage(this, message)) {
    case QMessageBox::Retry:
        if (MPreferences::global().multiThreaded)
            m_controller->retry();
        else
            QTimer::singleShot(0, m_controller, [controller = m_controller] { controller->retrySync(); });
        break;
    case QMessageBox::Ok:
        accept();
        break;
    default:
        QDialog::done(0);
        break;
    }
}
