/*
 * Takes a document through the whole posting flow, from snapshot to final message. The constructor
 * builds the set records and queues their questions; post then exports them, refuses what cannot
 * be posted, asks for sign-in and options, adds extra questions, gathers images and starts the
 * task. The set records are the shared state that the steps fill and read, so their order matters.
 * A flow that stops early goes through stop, and a started one ends in postingFinished; both
 * schedule the deletion of the object.
 */
#include "mlumoassignment.h"

#include "applicationwindow.h"
#include "coblist.h"
#include "mathglyphs.h"
#include "mdocument.h"
#include "mgenerator.h"
#include "mlogfile.h"
#include "mlumoassignmentoptionsdlg.h"
#include "mlumogenerateadditionalquestions.h"
#include "mlumoimage.h"
#include "mlumointerface.h"
#include "mpostlumoassignmenttask.h"
#include "mreadonlygenerator.h"
#include "prompts.h"
#include "servicehelpers.h"

#include <QJsonArray>

namespace {

// Holds the one posting under way. A QPointer turns null when its object is deleted, so no path
// has to reset it.
QPointer<MLumoAssignment>& lumoPostingInFlight()
{
    static QPointer<MLumoAssignment> posting;
    return posting;
}

bool lumoSetTakesAdditionalQuestions(const MLumoQuestionSet* set)
{
    return set->generator && !dynamic_cast<MReadOnlyGenerator*>(set->generator) &&
           !set->generator->isCustomQuestionSet();
}

} // namespace

MLumoAssignment::MLumoAssignment(MDocument& document)
{
    m_title = document.heading().title.toQString();
    m_subtitle = document.heading().subtitle.toQString();
    CObList& sets = document.sets();
    for (CPosition pos = sets.headPosition(); pos;) {
        auto* generator = static_cast<MGenerator*>(sets.next(pos));
        MLumoQuestionSet* record = generator->buildExportSummary();
        // The record is shared: m_sets owns it, while the export controller keeps a plain pointer
        // for appending results.
        m_sets.append(record);
        m_exportController.addSet(generator, record);
    }
    setUseUnicodeGlyphs(true);
    m_glyphsOn = true;
    m_originalFile = document.serviceBytes();
}

MLumoAssignment::~MLumoAssignment()
{
    releaseGlyphs();
    // The export controller is a member and is destroyed after this body. Once its run has
    // finished it deletes just its work items, so the exported questions are freed here with their
    // sets and not twice.
    qDeleteAll(m_sets);
}

MLumoAssignment* MLumoAssignment::postingInFlight()
{
    return lumoPostingInFlight();
}

void MLumoAssignment::releaseGlyphs()
{
    // The flag makes repeated calls harmless: post, stop and the destructor may each get here, but
    // the global switch is turned back just once.
    if (!m_glyphsOn)
        return;
    m_glyphsOn = false;
    setUseUnicodeGlyphs(false);
}

// Returns false so that post can leave with "return stop()". Deletion is deferred because post is
// still running on this object.
bool MLumoAssignment::stop()
{
    releaseGlyphs();
    deleteLater();
    return false;
}

// The flow --------------------------------------------------------------------------------------

bool MLumoAssignment::post()
{
    QWidget* window = applicationMainWindow();
    // An earlier posting stays registered until it is really deleted, so a second one is refused
    // even though the first post call has long returned.
    MLumoAssignment* running = postingInFlight();
    if (running && running != this) {
        promptMessage(window, QMessageBox::Information, tr("Velto Works"),
                      tr("Another assignment is still being posted. Please try again when it has finished."),
                      QMessageBox::Ok);
        return stop();
    }
    lumoPostingInFlight() = this;

    // Extra questions are exported later with the same glyphs, so the switch stays on until then.
    runExport();
    // The export has to come first, as the checks read the records it fills. The chain stops at
    // the first refusal, so the user gets one message at most, and gets it before being asked to
    // sign in.
    if (!checkIdenticalQuestions() || !checkFreeResponseOnly() || !checkServiceKeys())
        return stop();

    MLumoInterface* lumo = MLumoInterface::instance();
    if (!lumo)
        return stop();
    if (!lumo->isSignedIn() && !lumo->runSignInDialog())
        return stop();

    {
        MLumoAssignmentOptionsDlg dialog(window);
        // The choice is withdrawn when every set is read-only, custom or without a generator.
        if (!canMakeAdditionalQuestions())
            dialog.setAdditionalQuestionsAvailable(false);
        if (dialog.exec() != QDialog::Accepted)
            return stop();
        startDate = dialog.startDate;
        dueDate = dialog.dueDate;
        options = dialog.options;
        courses.clear();
        for (const MLumoCourse* course : std::as_const(dialog.selectedCourses))
            courses.append(*course);
    }

    // Either option alone is enough to run the extra-question step, and cancelling it ends the
    // whole posting.
    if (options.differentQuestions == 1 || options.askAdditionalQuestions) {
        if (!generateAdditionalQuestions(options.differentQuestions == 1, options.askAdditionalQuestions))
            return stop();
    }
    releaseGlyphs();

    // Runs after the extra questions, so the table is built from the records in their final state.
    collectImages();
    if (!checkImages())
        return stop();

    // The task works on after post returns, so this object has to live until the finished signal.
    // m_task is a QPointer and turns null if the task is deleted first.
    auto* task = new MPostLumoAssignmentTask(this, nullptr, lumo);
    m_task = task;
    connect(task, &MPostLumoAssignmentTask::finished, this, &MLumoAssignment::postingFinished);
    task->start();
    return true;
}

void MLumoAssignment::runExport()
{
    MExportToLumoProgressDlg dialog(&m_exportController, applicationMainWindow());
    // Blocks until the dialog closes, which happens only after the results were merged; the
    // records can be read as soon as this returns.
    dialog.exec();
}

// Groups question numbers by identity: a table entry with more than one number is a set of
// identical questions. The table stays filled afterwards because generateAdditionalQuestions hands
// it to its controller, so this check has to run before that step.
bool MLumoAssignment::checkIdenticalQuestions()
{
    m_identicalGroups.clear();
    m_identityTable.clear();
    // One counter is passed to all sets in turn, so numbers run through the assignment and don't
    // restart with each set.
    int position = 0;
    for (const MLumoQuestionSet* set : std::as_const(m_sets))
        set->addIdentities(m_identityTable, position);
    QList<QList<int>> groups;
    for (auto it = m_identityTable.constBegin(); it != m_identityTable.constEnd(); ++it) {
        if (it.value().size() > 1)
            groups.append(it.value());
    }
    // The table's order is arbitrary; groups are listed by their first question.
    std::sort(groups.begin(), groups.end());
    for (const QList<int>& group : std::as_const(groups)) {
        QStringList numbers;
        for (int position : group)
            numbers.append(QString::number(position));
        m_identicalGroups.append(QLatin1Char('{') + numbers.join(QStringLiteral(", ")) + QLatin1Char('}'));
    }
    if (m_identicalGroups.isEmpty())
        return true;
    QString text = tr("The assignment cannot be posted because the following questions are identical to each other:");
    for (const QString& group : std::as_const(m_identicalGroups))
        text += QStringLiteral("\n\t\t\t") + group;
    promptMessage(applicationMainWindow(), QMessageBox::Information, tr("Identical Questions"), text, QMessageBox::Ok);
    return false;
}

bool MLumoAssignment::checkFreeResponseOnly()
{
    QStringList positions;
    int position = 0;
    for (const MLumoQuestionSet* set : std::as_const(m_sets))
        set->listFreeResponseOnly(positions, position);
    if (positions.isEmpty())
        return true;
    promptMessage(applicationMainWindow(), QMessageBox::Information, tr("Free Response Only"),
                  tr("The assignment cannot be posted because the following questions are only free response:\n") +
                      positions.join(QStringLiteral(", ")),
                  QMessageBox::Ok);
    return false;
}

bool MLumoAssignment::checkServiceKeys()
{
    // An empty string means that the keys can be used; otherwise it names the setting at fault,
    // which goes to the log and not into the user's message.
    const QString key = unusableServiceKey();
    if (key.isEmpty())
        return true;
    if (MLogFile* log = MLogFile::application())
        log->add(2, CString(QStringLiteral("Posting refused: the service key setting %1 is missing or unusable").arg(key)));
    promptMessage(applicationMainWindow(), QMessageBox::Warning, tr("Velto Works"),
                  tr("The assignment cannot be posted: the online service is not set up on this computer. "
                     "Please ask whoever installed Velto, for example your school's IT support, to set it up."),
                  QMessageBox::Ok);
    return false;
}

bool MLumoAssignment::checkImages()
{
    int failed = 0;
    // A null entry counts as a failure and is tested before failed() is called. A null, a failed
    // and a good image give 2.
    for (const MLumoImage* image : std::as_const(m_imageTable))
        failed += !image || image->failed();
    if (failed == 0)
        return true;
    promptMessage(applicationMainWindow(), QMessageBox::Warning, tr("Velto Works"),
                  tr("The assignment cannot be posted because %n of its images could not be made.", nullptr, failed),
                  QMessageBox::Ok);
    return false;
}

bool MLumoAssignment::canMakeAdditionalQuestions() const
{
    for (const MLumoQuestionSet* set : m_sets) {
        if (lumoSetTakesAdditionalQuestions(set))
            return true;
    }
    return false;
}

bool MLumoAssignment::generateAdditionalQuestions(bool differentQuestions, bool askAdditionalQuestions)
{
    // The controller is declared before the dialog that uses it, so it is destroyed after it. Both
    // can live on the stack because exec blocks.
    MLumoGenerateAdditionalQuestionsThreadController controller(&m_identityTable, differentQuestions,
                                                                askAdditionalQuestions);
    for (MLumoQuestionSet* set : std::as_const(m_sets)) {
        if (lumoSetTakesAdditionalQuestions(set))
            controller.addSet(set);
    }
    MLumoGenerateAdditionalQuestionsDialog dialog(applicationMainWindow());
    dialog.attachController(&controller);
    return dialog.exec() == QDialog::Accepted;
}

void MLumoAssignment::collectImages()
{
    // Cleared first, so a repeated call leaves no entries from an earlier one.
    m_imageTable.clear();
    for (const MLumoQuestionSet* set : std::as_const(m_sets))
        set->registerImages(m_imageTable);
}

QJsonObject MLumoAssignment::toJson() const
{
    QJsonObject object;
    object.insert(QStringLiteral("Title"), m_title);
    object.insert(QStringLiteral("Subtitle"), m_subtitle);
    object.insert(QStringLiteral("Options"), options.toJson());
    // Dates are written only along with courses, and only when valid. They go out in UTC: 08:00 in
    // a zone five hours behind becomes 13:00:00Z.
    if (!courses.isEmpty()) {
        QJsonArray ids;
        for (const MLumoCourse& course : courses)
            ids.append(course.courseId);
        object.insert(QStringLiteral("Courses"), ids);
        if (startDate.isValid())
            object.insert(QStringLiteral("StartDate"), startDate.toUTC().toString(Qt::ISODate));
        if (dueDate.isValid())
            object.insert(QStringLiteral("DueDate"), dueDate.toUTC().toString(Qt::ISODate));
    }
    QJsonArray generators;
    for (const MLumoQuestionSet* set : m_sets)
        generators.append(set->toJson());
    object.insert(QStringLiteral("Generator"), generators);
    return object;
}

void MLumoAssignment::postingFinished(bool success)
{
    QWidget* window = applicationMainWindow();
    if (success) {
        promptMessage(window, QMessageBox::Information, tr("Velto Works"), tr("Assignment successfully posted."),
                      QMessageBox::Ok);
    } else {
        MDetailedMessage message;
        message.icon = QMessageBox::Warning;
        message.title = tr("Velto Works");
        message.text = tr("There was an error posting the assignment.");
        // The task may be gone by now; the message then has no details.
        message.detailedText = m_task ? m_task->error() : QString();
        promptDetailedMessage(window, message);
    }
    // Deferred, since this slot is called from the task's signal. The deletion also frees the
    // place for the next posting.
    deleteLater();
}
