// The two course requests: the teacher's course list and the creation of a course.

#include "mlumointerface.h"

#include "mlogfile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>

void MLumoInterface::updateCourseList()
{
    send(buildRequest(GetCourses), "GET", QByteArray(), &MLumoInterface::replyFinishedUpdateCourseList);
}

void MLumoInterface::addCourse(const QString& title, const QDate& start, const QString& cloneFrom, int numSemesters)
{
    QJsonObject body = appInfoJson();
    body.insert(QStringLiteral("start"), QDateTime(start, QTime(0, 0)).toMSecsSinceEpoch());
    body.insert(QStringLiteral("title"), title);
    if (!cloneFrom.isEmpty())
        body.insert(QStringLiteral("cloneFrom"), cloneFrom);
    body.insert(QStringLiteral("numSemesters"), numSemesters);
    QNetworkRequest request = buildRequest(AddCourse);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    send(request, "POST", QJsonDocument(body).toJson(QJsonDocument::Compact), &MLumoInterface::replyFinishedAddCourse);
}

void MLumoInterface::replyFinishedUpdateCourseList()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    QJsonDocument document;
    const MLumoActionResult result = readReply(reply, document);
    // Only a list of courses replaces the cache; a reply of another shape leaves it as it was.
    const bool success = !result.failed && document.isArray();
    if (success)
        m_courseCache.update(document.array());
    else if (!result.failed)
        MLogFile::application()->add(2, CString("The course list reply is not a list of courses"));
    reply->deleteLater();
    emit doneUpdateCourseList(success);
}

void MLumoInterface::replyFinishedAddCourse()
{
    auto* reply = qobject_cast<QNetworkReply*>(sender());
    if (!reply)
        return;
    QJsonDocument document;
    const MLumoActionResult result = readReply(reply, document);
    // The new course comes back as one course of the list; anything else is no course.
    const bool success = !result.failed && document.isObject() &&
                         !document.object().value(QLatin1String("courseId")).toString().isEmpty();
    if (success)
        m_courseCache.append(document.object());
    else if (!result.failed)
        MLogFile::application()->add(2, CString("The new course reply holds no course"));
    reply->deleteLater();
    emit doneAddCourse(success);
}
