#pragma once

#include "mlumocourselistmodel.h"

#include <QIcon>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QWidget>

#include <memory>

namespace Ui {
class MLumoCourseListWidget;
}
class MLumoCourse;
class MLumoInterface;
class MSystemWatcher;

// The signed-in teacher's active and future courses with a filter, a refresh button and a button
// that creates a course. Selections survive a reload by course id.
class MLumoCourseListWidget : public QWidget
{
    Q_OBJECT

public:
    // Shows the courses of the application's interface (MLumoInterface::instance()).
    explicit MLumoCourseListWidget(QWidget* parent = nullptr);
    ~MLumoCourseListWidget() override;

    QList<MLumoCourse*> selectedCourses() const;
    QStringList selectedCourseIds() const;

    bool eventFilter(QObject* object, QEvent* event) override;

signals:
    void selectionChanged();

public slots:
    void courseListGotUpdated(bool success);
    void on_refreshButton_clicked();
    void on_newCourseButton_clicked();
    void on_filter_textChanged(const QString& text);
    void updateTopControls();
    void updateColors();

private:
    void runAddCourseDialog();

    MLumoCourseListModel m_model;
    QSortFilterProxyModel m_proxy;
    std::unique_ptr<Ui::MLumoCourseListWidget> m_ui;
    QStringList m_rememberedIds;
    QString m_pendingError;
    QIcon m_createIcon;
    QIcon m_refreshIcon;
    QIcon m_createIconDark;
    QIcon m_refreshIconDark;
    MSystemWatcher* m_watcher = nullptr;
    MLumoInterface* m_lumo = nullptr;
};
