/*
 * Collects the settings for a new course in a form and keeps them in public fields for the caller.
 * The constructor limits the start date, fills the list of courses to copy and keeps the summary
 * in step with date and duration. Slots named after form objects are connected by setupUi through
 * their names, so renaming one breaks its connection without a compile error.
 */
#include "mlumoaddcoursedlg.h"
#include "ui_mlumoaddcoursedlg.h"

#include "colorscheme.h"
#include "mlumocourse.h"
#include "mlumointerface.h"
#include "msystemwatcher.h"

#include <QPushButton>

MLumoAddCourseDlg::MLumoAddCourseDlg(QWidget* parent, const MLumoCourseCache* cache)
    : MFixedSizeDialog(parent)
    , m_ui(std::make_unique<Ui::MLumoAddCourseDlg>())
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_watcher = new MSystemWatcher(this, this);

    const QDate today = QDate::currentDate();
    // The start date can run from today to one year ahead.
    m_ui->startDate->setMinimumDate(today);
    m_ui->startDate->setMaximumDate(today.addYears(1));
    m_ui->startDate->setDate(today);

    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!m_ui->title->text().isEmpty());
    // Measured on the form's own text, before updateDurationText replaces it.
    m_ui->summaryLabel->setMinimumWidth(m_ui->summaryLabel->sizeHint().width());

    // Without a cache or an interface the course list is empty and the copy row is disabled.
    if (!cache && MLumoInterface::instance())
        cache = &MLumoInterface::instance()->courseCache();
    const QList<MLumoCourse*> courses = cache ? cache->validCoursesByTitle() : QList<MLumoCourse*>();
    for (const MLumoCourse* course : courses)
        m_ui->cloneComboBox->addItem(course->title, course->courseId);
    if (courses.isEmpty()) {
        m_ui->cloneLabel->setEnabled(false);
        m_ui->cloneComboBox->setEnabled(false);
    }

    resize(sizeHint());
    connect(m_ui->duration, &QComboBox::currentIndexChanged, this, &MLumoAddCourseDlg::updateDurationText);
    connect(m_ui->startDate, &QDateEdit::dateChanged, this, &MLumoAddCourseDlg::updateDurationText);
    updateDurationText();
    setColors();
    connect(m_watcher, &MSystemWatcher::paletteChanged, this, &MLumoAddCourseDlg::setColors);
}

// Defined here because the unique_ptr needs the complete Ui type to delete it.
MLumoAddCourseDlg::~MLumoAddCourseDlg() = default;

QString MLumoAddCourseDlg::durationText(const QDate& start, int semesters)
{
    // 182 calendar days a semester: the end date does not move with a change of daylight saving.
    const QDate end = start.addDays(qint64(semesters) * 182 - 1);
    return QStringLiteral("Course good through %1.  Requires %2.")
        .arg(end.toString(QStringLiteral("M/d/yy")),
             semesters == 1 ? QStringLiteral("1 seat/student") : QStringLiteral("2 seats/student"));
}

void MLumoAddCourseDlg::updateDurationText()
{
    m_ui->summaryLabel->setText(durationText(m_ui->startDate->date(), m_ui->duration->currentIndex() == 1 ? 2 : 1));
}

void MLumoAddCourseDlg::on_MLumoAddCourseDlg_accepted()
{
    title = m_ui->title->text();
    start = m_ui->startDate->date();
    numSemesters = m_ui->duration->currentIndex() + 1;
    // Index 0 means no copy and gives an empty id; other entries carry the course id as their
    // data.
    cloneFrom = m_ui->cloneComboBox->currentIndex() != 0 ? m_ui->cloneComboBox->currentData().toString() : QString();
}

void MLumoAddCourseDlg::on_title_textChanged(const QString& val)
{
    m_ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(!val.isEmpty());
}

void MLumoAddCourseDlg::setColors()
{
    m_ui->summaryLabel->setStyleSheet(platformIsDarkColorScheme() ? QStringLiteral("color:lightblue")
                                                                  : QStringLiteral("color:blue"));
}
