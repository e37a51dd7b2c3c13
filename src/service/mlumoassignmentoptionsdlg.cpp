/*
 * Runs the posting dialog as a loop around one check. The presets, the two date edits, the
 * scheduling box and the course list all lead to updatePostButton, which orders the dates,
 * compares them with the selected courses and sets the error text, the summary and the Post
 * button. selectedCourses is kept current while the dialog is open, whereas the dates and options
 * are written on acceptance. Several slots have no connect call here and rely on Qt's connection
 * by name during setupUi, so their names must match the object names in the form.
 */
#include "mlumoassignmentoptionsdlg.h"
#include "ui_mlumoassignmentoptionsdlg.h"

#include "colorscheme.h"
#include "mlumocourse.h"
#include "msystemwatcher.h"
#include "prompts.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

namespace {

const QTime lumoDueTime(22, 0, 0);

} // namespace

MLumoAssignmentOptionsDlg::MLumoAssignmentOptionsDlg(QWidget* parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::MLumoAssignmentOptionsDlg>())
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
    m_ui->setupUi(this);

    // Runs on_dueTomorrow_clicked through the connection by name, so it must follow setupUi. No
    // clock can have been set yet, so this first preset uses the system time. The date edits are
    // not connected to updatePostButton at this point, which is why that method is called by hand
    // further down.
    m_ui->dueTomorrow->click();

    m_postButton = m_ui->buttonBox->button(QDialogButtonBox::Ok);
    m_postButton->setText(tr("Post"));
    // An ActionRole button neither accepts nor rejects the dialog. Being the default, it makes
    // Enter turn the page instead of posting while no other push button has the focus.
    m_nextBackButton = m_ui->buttonBox->addButton(tr("Next"), QDialogButtonBox::ActionRole);
    m_nextBackButton->setDefault(true);
    updateNextBackButton();

    m_watcher = new MSystemWatcher(this, this);
    updateColors(int(platformColorScheme()));
    connect(m_watcher, &MSystemWatcher::paletteChanged, this, [this] { updateColors(int(platformColorScheme())); });

    // Read by hand because selectionChanged is connected further down, so a selection made before
    // that would go unnoticed.
    selectedCourses = m_ui->coursesWidget->selectedCourses();
    updatePostButton();

    for (QWidget* edit : {static_cast<QWidget*>(m_ui->startDateTimeEdit), static_cast<QWidget*>(m_ui->dueDateTimeEdit)}) {
        edit->installEventFilter(this);
        // Clicks land on the edit's own line edit.
        if (auto* line = edit->findChild<QLineEdit*>())
            line->installEventFilter(this);
    }
    connect(m_ui->tabWidget, &QTabWidget::currentChanged, this, &MLumoAssignmentOptionsDlg::updateNextBackButton);
    connect(m_ui->coursesWidget, &MLumoCourseListWidget::selectionChanged, this,
            &MLumoAssignmentOptionsDlg::selectedCoursesChanged);
    connect(m_nextBackButton, &QPushButton::clicked, this, &MLumoAssignmentOptionsDlg::nextBackButtonClicked);
    connect(m_ui->startDateTimeEdit, &QDateTimeEdit::dateTimeChanged, this, &MLumoAssignmentOptionsDlg::updatePostButton);
    connect(m_ui->dueDateTimeEdit, &QDateTimeEdit::dateTimeChanged, this, &MLumoAssignmentOptionsDlg::updatePostButton);
    connect(m_ui->schedulingGroupBox, &QGroupBox::clicked, this, &MLumoAssignmentOptionsDlg::updatePostButton);
}

MLumoAssignmentOptionsDlg::~MLumoAssignmentOptionsDlg() = default;

QDateTime MLumoAssignmentOptionsDlg::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

void MLumoAssignmentOptionsDlg::setAdditionalQuestionsAvailable(bool available)
{
    const QString tip = available ? QString() : tr("No question sets are capable to generating additional questions");
    // The casts give the initializer list a single element type, since the two widgets are of
    // different classes. Qt shows tooltips on disabled widgets too, so the reason stays readable;
    // the empty text removes it again.
    for (QWidget* widget : {static_cast<QWidget*>(m_ui->groupBoxAdditionalQuestions),
                            static_cast<QWidget*>(m_ui->differentQuestions)}) {
        widget->setEnabled(available);
        widget->setToolTip(tip);
    }
}

// Due-date presets -------------------------------------------------------------------------------

QDateTime MLumoAssignmentOptionsDlg::dueTomorrowFrom(const QDateTime& now)
{
    // Counts calendar days, not 24 hours: Monday 00:10 and Monday 23:30 both give Tuesday 22:00.
    return QDateTime(now.date().addDays(1), lumoDueTime, now.timeSpec());
}

QDateTime MLumoAssignmentOptionsDlg::dueFridayFrom(const QDateTime& now)
{
    // Needs a valid moment, as the loop below ends only on reaching a Friday. Friday 21:00 gives
    // the same day at 22:00. Friday 22:00 exactly already counts as past, so the day moves to
    // Saturday and the loop runs on to the next Friday. On other days the first step changes
    // nothing in the result: Wednesday 23:00 still gives the coming Friday.
    QDate day = now.date();
    if (QDateTime(day, lumoDueTime, now.timeSpec()) <= now)
        day = day.addDays(1);
    while (day.dayOfWeek() != Qt::Friday)
        day = day.addDays(1);
    return QDateTime(day, lumoDueTime, now.timeSpec());
}

void MLumoAssignmentOptionsDlg::setDates(const QDateTime& start, const QDateTime& due)
{
    m_ui->startDateTimeEdit->setDateTime(start);
    m_ui->dueDateTimeEdit->setDateTime(due);
}

void MLumoAssignmentOptionsDlg::on_dueIn30Min_clicked()
{
    // The clock is read once so that both values passed on derive from the same instant, 1800
    // seconds or 30 minutes apart.
    const QDateTime start = now();
    setDates(start, start.addSecs(1800));
}

void MLumoAssignmentOptionsDlg::on_dueTomorrow_clicked()
{
    const QDateTime start = now();
    setDates(start, dueTomorrowFrom(start));
}

void MLumoAssignmentOptionsDlg::on_dueFriday_clicked()
{
    const QDateTime start = now();
    setDates(start, dueFridayFrom(start));
}

bool MLumoAssignmentOptionsDlg::eventFilter(QObject* watched, QEvent* event)
{
    // Any input to a date edit selects the custom choice before the edit handles it. setChecked
    // does not emit clicked, so no preset slot runs, and the event itself is passed on to the
    // edit.
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        m_ui->dueCustom->setChecked(true);
        break;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Checking the dates -----------------------------------------------------------------------------

void MLumoAssignmentOptionsDlg::updatePostButton()
{
    QDateTime start = m_ui->startDateTimeEdit->dateTime();
    QDateTime due = m_ui->dueDateTimeEdit->dateTime();
    if (start > due) {
        // setDates would otherwise emit dateTimeChanged and enter this method again. The swapped
        // local values are the ones checked below, so from here on start is not later than due.
        const QSignalBlocker blockStart(m_ui->startDateTimeEdit);
        const QSignalBlocker blockDue(m_ui->dueDateTimeEdit);
        std::swap(start, due);
        setDates(start, due);
    }

    bool ok = true;
    m_ui->errorMsg->clear();
    m_incompatibilityDetails.clear();
    // Without scheduling or without courses there is nothing to compare, so ok stays true and
    // posting is allowed.
    if (m_ui->schedulingGroupBox->isChecked() && !selectedCourses.isEmpty()) {
        QStringList incompatible;
        for (const MLumoCourse* course : std::as_const(selectedCourses)) {
            // A course fits when it contains the whole span from start to due; both limits may
            // coincide with the course's own.
            if (course->start > start || course->expiration < due)
                incompatible.append(course->title);
        }
        if (!incompatible.isEmpty()) {
            ok = false;
            QString message;
            if (selectedCourses.size() == 1) {
                const QDateTime cs = selectedCourses.first()->start;
                const QDateTime ce = selectedCourses.first()->expiration;
                // Take a course from 1 September to 20 December. An assignment from 28 August to 5
                // September gets the first message, and one from 15 December to 5 January the
                // second. One from 28 August to 5 January encloses the course, matches no case and
                // falls through to the general message.
                if (start < cs && cs <= due && due <= ce)
                    message = tr("Assignment start date is before course starts.");
                else if (due > ce && cs <= start && start <= ce)
                    message = tr("Assignment due date is after course ends.");
                else if (due < cs)
                    message = tr("Assignment due date is before course starts.");
                else if (start > ce)
                    message = tr("Assignment starts after course ends.");
            }
            if (message.isEmpty()) {
                const bool dark = platformColorScheme() == MColorScheme::Dark;
                // The link carries its own colour because the label's style sheet does not reach
                // links. Its target "1" is not evaluated; activating it shows
                // m_incompatibilityDetails, which is filled only together with this message.
                message = tr("Assignment dates are incompatible with the selected courses. &nbsp;<a style=\"color:%1;\" "
                             "href=\"1\">More...</a>")
                              .arg(dark ? QStringLiteral("tomato") : QStringLiteral("red"));
                m_incompatibilityDetails =
                    (incompatible.size() == 1
                         ? tr("The assignment start date and due date do not occur during this course:\n   ")
                         : tr("The assignment start date and due date do not occur during these courses:\n   ")) +
                    incompatible.join(QStringLiteral("\n   "));
            }
            m_ui->errorMsg->setText(message);
        }
    }

    // Placed before the early return so that it follows the selection in both outcomes. Disabling
    // the box does not clear its check mark.
    m_ui->schedulingGroupBox->setEnabled(!selectedCourses.isEmpty());
    if (!ok) {
        m_ui->summary->clear();
        if (m_postButton)
            m_postButton->setEnabled(false);
        return;
    }
    m_ui->summary->setText(selectedCourses.isEmpty() ? tr("Posting to assignment bank only")
                                                     : tr("Posting to %n class(es)", nullptr, int(selectedCourses.size())));
    if (m_postButton)
        m_postButton->setEnabled(true);
}

void MLumoAssignmentOptionsDlg::selectedCoursesChanged()
{
    selectedCourses = m_ui->coursesWidget->selectedCourses();
    updatePostButton();
}

void MLumoAssignmentOptionsDlg::on_errorMsg_linkActivated(const QString&)
{
    if (!m_incompatibilityDetails.isEmpty())
        promptMessage(this, QMessageBox::Information, QString(), m_incompatibilityDetails, QMessageBox::Ok);
}

// Navigation and colours -------------------------------------------------------------------------

void MLumoAssignmentOptionsDlg::updateNextBackButton()
{
    m_nextBackButton->setText(m_ui->tabWidget->currentIndex() != 0 ? tr("Back") : tr("Next"));
}

void MLumoAssignmentOptionsDlg::nextBackButtonClicked()
{
    // Any page other than the first leads back to page 0. The change of page emits currentChanged,
    // which updates the button's text using the same test.
    m_ui->tabWidget->setCurrentIndex(m_ui->tabWidget->currentIndex() != 0 ? 0 : 1);
}

void MLumoAssignmentOptionsDlg::updateColors(int scheme)
{
    // The general error message has its link colour written into the text, so the colour word is
    // exchanged there as well. The replacement covers the whole text, so messages must not contain
    // "red" or "tomato" in any other sense.
    QString text = m_ui->errorMsg->text();
    if (scheme == int(MColorScheme::Dark)) {
        m_ui->errorMsg->setStyleSheet(QStringLiteral("color:tomato"));
        text.replace(QStringLiteral("red"), QStringLiteral("tomato"));
        m_ui->summary->setStyleSheet(QStringLiteral("color:lightblue"));
    } else {
        m_ui->errorMsg->setStyleSheet(QStringLiteral("color:red"));
        text.replace(QStringLiteral("tomato"), QStringLiteral("red"));
        m_ui->summary->setStyleSheet(QStringLiteral("color:blue"));
    }
    m_ui->errorMsg->setText(text);
}

// Results ----------------------------------------------------------------------------------------

void MLumoAssignmentOptionsDlg::on_MLumoAssignmentOptionsDlg_accepted()
{
    // The check mark alone decides, whether or not courses are selected. Invalid dates tell the
    // caller that no schedule was set.
    if (m_ui->schedulingGroupBox->isChecked()) {
        startDate = m_ui->startDateTimeEdit->dateTime();
        dueDate = m_ui->dueDateTimeEdit->dateTime();
    } else {
        startDate = QDateTime();
        dueDate = QDateTime();
    }
    options.scrambleQuestions = m_ui->scrambleQuestions->isChecked();
    options.scrambleChoices = m_ui->scrambleChoices->isChecked();
    options.delayChoices = m_ui->delayAppearanceOfChoices->isChecked();
    // With the delay switched off, the delay already stored in options is left as it was.
    if (options.delayChoices)
        options.setChoiceDelay(m_ui->choiceDelay->value());
    options.askAdditionalQuestions = m_ui->askAdditionalQuestions->isChecked();
    // Keeps the percentage in 1 to 100 whatever range the control allows: 0 becomes 1.
    options.percentRequired = std::clamp(m_ui->percentRequired->value(), 1, 100);
    options.differentQuestions = m_ui->sameQuestions->isChecked() ? 0 : 1;
    options.hideAnswers = m_ui->hideAnswers->isChecked();
}
