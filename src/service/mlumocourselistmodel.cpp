/*
 * Presents a filtered copy of the cache's course pointers as a read-only table. Display values are
 * formatted text, while the sort role returns the raw values, so a sorting proxy must be set to
 * that role. The courses stay the cache's property, so the model has to be reloaded after the
 * cache has replaced them and before its rows are read again.
 */
#include "mlumocourselistmodel.h"

#include "mlumocourse.h"
#include "mlumointerface.h"

#include <QApplication>
#include <QLocale>

namespace {

// The order fixes the meaning of the columns. The count of four is repeated in columnCount, data
// and headerData, and the column cases in data must change along with it.
const char* const lumoCourseHeaderTitles[] = {"Title", "Start Date", "Last Day", "Status"};

QString lumoShortDate(const QDate& date)
{
    return date.isValid() ? QLocale::system().toString(date, QLocale::ShortFormat) : QString();
}

} // namespace

MLumoCourseListModel::MLumoCourseListModel(QObject* parent, const MLumoCourseCache* cache)
    : QAbstractTableModel(parent)
    , m_cache(cache)
{
    // A cache passed in takes precedence over the interface's. With neither, the model stays
    // empty.
    if (!m_cache && MLumoInterface::instance())
        m_cache = &MLumoInterface::instance()->courseCache();
    if (m_cache)
        m_courses = m_cache->activeOrFutureCourses();
}

int MLumoCourseListModel::rowCount(const QModelIndex&) const
{
    return int(m_courses.size());
}

int MLumoCourseListModel::columnCount(const QModelIndex&) const
{
    return 4;
}

QVariant MLumoCourseListModel::data(const QModelIndex& index, int role) const
{
    // Indexes of a proxy are turned away because their rows follow the proxy's order; they must be
    // mapped to this model first.
    if (!index.isValid() || index.model() != this)
        return QVariant();
    const MLumoCourse* course = courseAt(index.row());
    const int column = index.column();
    if (!course || column < 0 || column >= 4)
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case 0:
            return course->title;
        case 1:
            // A course without a start date gets a blank cell. The next column behaves the same,
            // as an invalid date stays invalid when days are added.
            return lumoShortDate(course->start.date());
        case 2:
            // The last day is the one before the expiration.
            return lumoShortDate(course->expiration.date().addDays(-1));
        default:
            return courseStatusText(course->status);
        }
    // Dates are returned as dates because their text would sort wrongly: "10/1/2024" comes before
    // "9/1/2024" as text. Status sorts by its enum value, so Active (0) comes before Future (1).
    case SortRole:
        switch (column) {
        case 0:
            return course->title;
        case 1:
            return course->start;
        case 2:
            return course->expiration;
        default:
            return int(course->status);
        }
    case Qt::TextAlignmentRole:
        return column == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    case Qt::FontRole:
        return QApplication::font("QLabel");
    default:
        return QVariant();
    }
}

QVariant MLumoCourseListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= 4)
        return QVariant();
    if (role == Qt::DisplayRole)
        return QString::fromLatin1(lumoCourseHeaderTitles[section]);
    if (role == Qt::TextAlignmentRole)
        return section == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignCenter);
    return QVariant();
}

void MLumoCourseListModel::reloadFromCache()
{
    // The reset tells views and proxies that all indexes are void. Views lose their selection with
    // it, so a caller who wants to keep it must note the course ids first.
    beginResetModel();
    m_courses = m_cache ? m_cache->activeOrFutureCourses() : QList<MLumoCourse*>();
    endResetModel();
}

MLumoCourse* MLumoCourseListModel::courseAt(int row) const
{
    return row >= 0 && row < m_courses.size() ? m_courses.at(row) : nullptr;
}

QModelIndex MLumoCourseListModel::rowOfCourseId(const QString& id) const
{
    for (int row = 0; row < m_courses.size(); ++row) {
        // The comparison is case-sensitive. The index belongs to this model, so a view on a proxy
        // needs it mapped.
        if (m_courses.at(row)->courseId == id)
            return index(row, 0);
    }
    return QModelIndex();
}
