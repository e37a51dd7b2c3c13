#pragma once

#include "mlumoexport.h"

#include <QDateTime>
#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace Ui {
class MLumoAssignmentOptionsDlg;
}
class MLumoCourse;
class MSystemWatcher;
class QPushButton;

// "Post Assignment": how the posted assignment behaves (same or different questions, additional
// questions, delayed choices, hidden answers), for which courses, and when it starts and is due.
// Post stays disabled while the dates do not fit the selected courses.
class MLumoAssignmentOptionsDlg : public QDialog
{
    Q_OBJECT

public:
    explicit MLumoAssignmentOptionsDlg(QWidget* parent = nullptr);
    ~MLumoAssignmentOptionsDlg() override;

    void setAdditionalQuestionsAvailable(bool available);

    // The clock of the due-date presets; the local time unless a test sets one.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    QDateTime now() const;

    // The presets' due dates for a moment: tomorrow at 22:00, and the first Friday whose 22:00 is
    // still ahead.
    static QDateTime dueTomorrowFrom(const QDateTime& now);
    static QDateTime dueFridayFrom(const QDateTime& now);

    QPushButton* postButton() const { return m_postButton; }
    QPushButton* nextBackButton() const { return m_nextBackButton; }
    const QString& incompatibilityDetails() const { return m_incompatibilityDetails; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Results, read after acceptance.
    QDateTime startDate;
    QDateTime dueDate;
    MLumoAssignmentOptions options;
    QList<MLumoCourse*> selectedCourses;

public slots:
    void on_MLumoAssignmentOptionsDlg_accepted();
    void updateNextBackButton();
    void selectedCoursesChanged();
    void nextBackButtonClicked();
    void updatePostButton();
    void on_errorMsg_linkActivated(const QString& link);
    void on_dueIn30Min_clicked();
    void on_dueTomorrow_clicked();
    void on_dueFriday_clicked();
    void updateColors(int scheme);

private:
    void setDates(const QDateTime& start, const QDateTime& due);

    std::unique_ptr<Ui::MLumoAssignmentOptionsDlg> m_ui;
    QPushButton* m_nextBackButton = nullptr;
    QPushButton* m_postButton = nullptr;
    QString m_incompatibilityDetails;
    MSystemWatcher* m_watcher = nullptr;
    std::function<QDateTime()> m_clock;
};
