#pragma once

#include "mexporttolumothread.h"
#include "mlumocourse.h"
#include "mlumoexport.h"
#include "mpostlumoassignmenttask.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class MDocument;

// One posting of the open assignment: a snapshot of the document in export records, the export of
// every question, the refusals, sign-in, options, extra questions, images, and the post task whose
// outcome it reports. Deletes itself when the flow ends, whatever the outcome. GUI thread only.
class MLumoAssignment : public QObject
{
    Q_OBJECT

public:
    // The snapshot: one set record per set with its questions queued for export, math glyphs
    // switched to Unicode, and the document's bytes as the service keeps them.
    explicit MLumoAssignment(MDocument& document);
    ~MLumoAssignment() override;

    // Runs the flow: true when the post task was started; false when it stopped (deletion is then
    // scheduled).
    bool post();
    // The "Assignment" object the service receives.
    QJsonObject toJson() const;

    // The steps of post, each also run on its own by tests. The checks show their message and return
    // false when the assignment cannot be posted; nothing is deleted by them.
    void runExport();
    bool checkIdenticalQuestions();
    bool checkFreeResponseOnly();
    // Runs the extra-question dialog; false when the teacher cancelled.
    bool generateAdditionalQuestions(bool differentQuestions, bool askAdditionalQuestions);
    // Some set can make extra questions (neither read-only nor custom).
    bool canMakeAdditionalQuestions() const;
    void collectImages();
    // False, with a message, when the service keys are unusable or an image could not be made.
    bool checkServiceKeys();
    bool checkImages();

    // The posting whose flow is running, or null.
    static MLumoAssignment* postingInFlight();

    const QString& title() const { return m_title; }
    const QString& subtitle() const { return m_subtitle; }
    const QList<MLumoQuestionSet*>& sets() const { return m_sets; }
    const MLumoImageTable& imageTable() const { return m_imageTable; }
    const QHash<QByteArray, QList<int>>& identityTable() const { return m_identityTable; }
    const QStringList& identicalGroups() const { return m_identicalGroups; }
    MExportToLumoThreadController& exportController() { return m_exportController; }
    const QByteArray& originalFile() const { return m_originalFile; }
    MPostLumoAssignmentTask* task() const { return m_task; }

    // What the options dialog gives; set directly by tests.
    QDateTime startDate;
    QDateTime dueDate;
    MLumoAssignmentOptions options;
    // Copies of the selected courses: the course cache may be reloaded while the post is under way.
    QList<MLumoCourse> courses;

public slots:
    void postingFinished(bool success);

private:
    // Ends the flow before posting: glyphs back, deletion scheduled.
    bool stop();
    void releaseGlyphs();

    QString m_title;
    QString m_subtitle;
    QList<MLumoQuestionSet*> m_sets;
    MLumoImageTable m_imageTable;
    QPointer<MPostLumoAssignmentTask> m_task;
    QHash<QByteArray, QList<int>> m_identityTable;
    QStringList m_identicalGroups;
    MExportToLumoThreadController m_exportController;
    QByteArray m_originalFile;
    bool m_glyphsOn = false;
};
