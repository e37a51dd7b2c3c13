#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QModelIndex>

class MLumoCourse;
class MLumoCourseCache;

// The active and future courses of a course cache as a table of title, start date, last day and
// status. A snapshot: it follows the cache only through reloadFromCache.
class MLumoCourseListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The sort role: title, start, expiration and status as they compare.
    static constexpr int SortRole = Qt::UserRole;

    // cache: the interface's unless given (not owned; must outlive the model).
    explicit MLumoCourseListModel(QObject* parent = nullptr, const MLumoCourseCache* cache = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void reloadFromCache();
    // Null outside the rows.
    MLumoCourse* courseAt(int row) const;
    // Column 0 of the first course with exactly this id; invalid when there is none.
    QModelIndex rowOfCourseId(const QString& id) const;

private:
    const MLumoCourseCache* m_cache = nullptr;
    QList<MLumoCourse*> m_courses;
};
