#pragma once

#include "mfixedsizedialog.h"

#include <QDate>
#include <QString>

#include <memory>

namespace Ui {
class MLumoAddCourseDlg;
}
class MLumoCourseCache;
class MSystemWatcher;

// Asks for a new course: title, start date, one or two semesters and a course to copy.
class MLumoAddCourseDlg : public MFixedSizeDialog
{
    Q_OBJECT

public:
    // cache: the courses offered for copying; the interface's unless given.
    explicit MLumoAddCourseDlg(QWidget* parent = nullptr, const MLumoCourseCache* cache = nullptr);
    ~MLumoAddCourseDlg() override;

    // Read after the dialog was accepted.
    QString title;
    QDate start;
    qint32 numSemesters = 1;
    QString cloneFrom;

    // The summary text for a start date and one or two semesters.
    static QString durationText(const QDate& start, int semesters);

public slots:
    void on_MLumoAddCourseDlg_accepted();
    void on_title_textChanged(const QString& val);
    void updateDurationText();
    void setColors();

private:
    std::unique_ptr<Ui::MLumoAddCourseDlg> m_ui;
    MSystemWatcher* m_watcher = nullptr;
};
