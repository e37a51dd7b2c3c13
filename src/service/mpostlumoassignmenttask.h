#pragma once

#include "mlumoactionresult.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

class MLumoAssignment;
class MLumoInterface;

// The network part of one posting: asks which images the service lacks, uploads those, then posts
// the assignment. Reports once through finished and deletes itself afterwards. Only the replies
// to its own requests move it on.
class MPostLumoAssignmentTask : public QObject
{
    Q_OBJECT

public:
    // lumo: the interface to send through; the application's when null.
    explicit MPostLumoAssignmentTask(MLumoAssignment* assignment, QObject* parent = nullptr,
                                     MLumoInterface* lumo = nullptr);

    void start();
    const QString& error() const { return m_error; }
    const QList<QByteArray>& neededImages() const { return m_neededImages; }

signals:
    void finished(bool success);

public slots:
    void doneQueryImages(MLumoActionResult result, QList<QByteArray> neededImages);
    void doneUploadImages(MLumoActionResult result);
    void donePostAssignment(MLumoActionResult result);

private:
    void post();
    void finish(bool success);
    // The reply being reported answers the request this task is waiting for.
    bool isOwnReply() const;

    MLumoAssignment* m_assignment = nullptr;
    QList<QByteArray> m_neededImages;
    QString m_error;
    MLumoInterface* m_lumo = nullptr;
    quint64 m_waitingFor = 0;
    bool m_finished = false;
};
