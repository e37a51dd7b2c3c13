/*
 * Turns the service's JSON into course objects and keeps them in a cache that owns them through
 * raw pointers. Parsing does not fail: odd input ends up as empty text, an invalid or epoch date,
 * or the status Unrecognised, and callers filter afterwards. The lists the cache returns are new,
 * but their pointers still refer to its own courses and are dead after update or clear.
 */
#include "mlumocourse.h"

#include <QJsonValue>

#include <algorithm>

namespace {

// Milliseconds since the epoch as the service writes them (a JSON number), in local time.
QDateTime courseDateFromJson(const QJsonObject& object, const QString& key)
{
    const auto it = object.constFind(key);
    if (it == object.constEnd())
        return QDateTime();
    // A key that is present with a null or a text reads as 0 and so gives the epoch, unlike a
    // missing key, which gives an invalid date.
    const double ms = it->toDouble(0.0);
    // Far outside any calendar Qt can hold: read as the epoch, as a value of the wrong type is.
    if (!(ms > -8.64e18 && ms < 8.64e18))
        return QDateTime::fromMSecsSinceEpoch(0);
    // The check above keeps the value within 64 bits, without which this conversion would be
    // undefined; written as a negated range, it catches NaN as well. A fraction of a millisecond
    // is cut off.
    return QDateTime::fromMSecsSinceEpoch(qint64(ms));
}

} // namespace

MLumoCourse::MLumoCourse(const QJsonObject& object)
{
    courseId = object.value(QLatin1String("courseId")).toString();
    title = object.value(QLatin1String("title")).toString();
    expiration = courseDateFromJson(object, QStringLiteral("expirationDate"));
    start = courseDateFromJson(object, QStringLiteral("startDate"));
    // Two hex digits make one byte, so "0aff" becomes the two bytes 0A and FF.
    teacherId = QByteArray::fromHex(object.value(QLatin1String("teacherId")).toString().toLatin1());
    status = statusFromText(object.value(QLatin1String("courseStatus")).toString());
}

MLumoCourse::Status MLumoCourse::statusFromText(const QString& text)
{
    static const struct
    {
        const char* text;
        Status status;
    } names[] = {{"ACTIVE", Active}, {"FUTURE", Future}, {"ARCHIVED", Archived}, {"EXPIRED", Expired},
                 {"DELETED", Deleted}};
    // The whole text must match: "active" is Active, while "ACTIVE " with a trailing space is
    // Unrecognised.
    for (const auto& name : names) {
        if (text.compare(QLatin1String(name.text), Qt::CaseInsensitive) == 0)
            return name.status;
    }
    return Unrecognised;
}

QString courseStatusText(int status)
{
    switch (status) {
    case MLumoCourse::Active:
        return QStringLiteral("Active");
    case MLumoCourse::Future:
        return QStringLiteral("Future");
    case MLumoCourse::Archived:
        return QStringLiteral("Archived");
    case MLumoCourse::Expired:
        return QStringLiteral("Expired");
    case MLumoCourse::Deleted:
        return QStringLiteral("Deleted");
    default:
        return QStringLiteral("Unknown");
    }
}

// Cache ---------------------------------------------------------------------------------------------

MLumoCourseCache::~MLumoCourseCache()
{
    clear();
}

void MLumoCourseCache::update(const QJsonArray& array)
{
    qDeleteAll(m_courses);
    m_courses.clear();
    // An element that is not an object still produces a course, with empty fields and the status
    // Unrecognised, so the list has as many entries as the array.
    for (const QJsonValue& element : array)
        m_courses.append(new MLumoCourse(element.toObject()));
    // Stamped even for an empty array, so a teacher without courses counts as up to date. append
    // leaves the stamp alone.
    m_lastUpdate = QDateTime::currentDateTime();
}

void MLumoCourseCache::append(const QJsonObject& object)
{
    m_courses.append(new MLumoCourse(object));
}

void MLumoCourseCache::clear()
{
    qDeleteAll(m_courses);
    m_courses.clear();
    m_lastUpdate = QDateTime();
}

double MLumoCourseCache::minutesSinceUpdate() const
{
    // The early date makes an unfilled cache tens of millions of minutes old, which exceeds any
    // practical age limit without a special case in the caller.
    const QDateTime from = m_lastUpdate.isValid() ? m_lastUpdate : QDateTime(QDate(1970, 1, 5), QTime(1, 0));
    return double(from.secsTo(QDateTime::currentDateTime())) / 60.0;
}

QList<MLumoCourse*> MLumoCourseCache::validCoursesByTitle() const
{
    QList<MLumoCourse*> valid;
    for (MLumoCourse* course : m_courses) {
        if (course->isValid())
            valid.append(course);
    }
    // Titles differing only in case, such as "Algebra" and "algebra", compare as equal and keep
    // the service's order.
    std::stable_sort(valid.begin(), valid.end(), [](const MLumoCourse* a, const MLumoCourse* b) {
        return a->title.compare(b->title, Qt::CaseInsensitive) < 0;
    });
    return valid;
}

QList<MLumoCourse*> MLumoCourseCache::activeOrFutureCourses() const
{
    QList<MLumoCourse*> shown;
    // Tests the status alone, so a course with an empty title or id can be included.
    for (MLumoCourse* course : m_courses) {
        if (course->isActiveOrFuture())
            shown.append(course);
    }
    return shown;
}
