#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// One course of the signed-in teacher, as the service lists it.
class MLumoCourse
{
public:
    enum Status : qint32 { Active = 0, Future = 1, Archived = 2, Expired = 3, Deleted = 4, Unrecognised = 5 };

    MLumoCourse() = default;
    // Missing keys leave their fields empty; values of the wrong type read as empty text or 0.
    explicit MLumoCourse(const QJsonObject& object);

    // courseId and title are both non-empty.
    bool isValid() const { return !courseId.isEmpty() && !title.isEmpty(); }
    bool isActiveOrFuture() const { return status == Active || status == Future; }

    // The status of a "courseStatus" text, compared without regard to case.
    static Status statusFromText(const QString& text);

    QString courseId;
    QString title;
    QDateTime expiration;
    QDateTime start;
    QByteArray teacherId;
    Status status = Unrecognised;
};

// "Active", "Future", "Archived", "Expired", "Deleted" or "Unknown"; not translated.
QString courseStatusText(int status);

// The signed-in teacher's courses in the service's order, later additions at the end. Owns them.
class MLumoCourseCache
{
public:
    MLumoCourseCache() = default;
    ~MLumoCourseCache();
    MLumoCourseCache(const MLumoCourseCache&) = delete;
    MLumoCourseCache& operator=(const MLumoCourseCache&) = delete;

    // Replaces every course by those of the array and stamps the update.
    void update(const QJsonArray& array);
    void append(const QJsonObject& object);
    // Deletes every course and forgets the time of the last update.
    void clear();

    // Minutes since the last complete update; a cache never filled counts from 1970-01-05.
    double minutesSinceUpdate() const;
    // Valid courses, stably sorted by title without regard to case.
    QList<MLumoCourse*> validCoursesByTitle() const;
    QList<MLumoCourse*> activeOrFutureCourses() const;

    const QList<MLumoCourse*>& courses() const { return m_courses; }
    const QDateTime& lastUpdate() const { return m_lastUpdate; }

private:
    QList<MLumoCourse*> m_courses;
    QDateTime m_lastUpdate;
};
