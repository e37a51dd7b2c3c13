/*
 * Drives one posting as a chain of requests, each started by the reply to the one before. Every
 * request stores its id in m_waitingFor, and each reply slot first asks isOwnReply, because the
 * interface's signals also reach this task for requests made elsewhere. An assignment without
 * images, or one whose images are all known to the service, goes straight to post. The assignment
 * is read again at each stage, so it must live until finished is emitted.
 */
#include "mpostlumoassignmenttask.h"

#include "mlumoassignment.h"
#include "mlumointerface.h"

MPostLumoAssignmentTask::MPostLumoAssignmentTask(MLumoAssignment* assignment, QObject* parent, MLumoInterface* lumo)
    : QObject(parent)
    , m_assignment(assignment)
    , m_lumo(lumo ? lumo : MLumoInterface::instance())
{
    // The deletion waits for the event loop, so receivers of finished can still read error and
    // neededImages.
    connect(this, &MPostLumoAssignmentTask::finished, this, &QObject::deleteLater);
    if (m_lumo) {
        connect(m_lumo, &MLumoInterface::doneQueryImages, this, &MPostLumoAssignmentTask::doneQueryImages);
        connect(m_lumo, &MLumoInterface::doneUploadImages, this, &MPostLumoAssignmentTask::doneUploadImages);
        connect(m_lumo, &MLumoInterface::donePostAssignment, this, &MPostLumoAssignmentTask::donePostAssignment);
    }
}

bool MPostLumoAssignmentTask::isOwnReply() const
{
    // An id of 0 means no request is open. Ids are stored after the request call returns, so
    // replies have to arrive later than that.
    return !m_finished && m_lumo && m_waitingFor != 0 && m_lumo->currentReplyId() == m_waitingFor;
}

void MPostLumoAssignmentTask::finish(bool success)
{
    // Set before the signal, so that a reply arriving while receivers run is ignored.
    m_finished = true;
    m_waitingFor = 0;
    emit finished(success);
}

void MPostLumoAssignmentTask::start()
{
    if (!m_lumo) {
        m_error = tr("The online service is not available.");
        finish(false);
        return;
    }
    const QList<QByteArray> names = m_assignment->imageTable().keys();
    if (names.isEmpty()) {
        post();
        return;
    }
    m_waitingFor = m_lumo->queryImages(names);
}

void MPostLumoAssignmentTask::doneQueryImages(MLumoActionResult result, QList<QByteArray> neededImages)
{
    if (!isOwnReply())
        return;
    if (result.failed) {
        m_error = result.error;
        finish(false);
        return;
    }
    if (neededImages.isEmpty()) {
        post();
        return;
    }
    m_neededImages = neededImages;
    MLumoImageTable needed = m_assignment->imageTable();
    // Keeps just the requested images: with A, B and C in the table and B needed, only B is
    // uploaded. erase returns the next position, hence no increment in that branch.
    for (auto it = needed.begin(); it != needed.end();) {
        if (m_neededImages.contains(it.key()))
            ++it;
        else
            it = needed.erase(it);
    }
    m_waitingFor = m_lumo->uploadImages(needed);
}

void MPostLumoAssignmentTask::doneUploadImages(MLumoActionResult result)
{
    if (!isOwnReply())
        return;
    if (result.failed) {
        m_error = result.error;
        finish(false);
        return;
    }
    post();
}

void MPostLumoAssignmentTask::post()
{
    m_waitingFor = m_lumo->postAssignment(m_assignment->toJson(), m_assignment->originalFile());
}

void MPostLumoAssignmentTask::donePostAssignment(MLumoActionResult result)
{
    if (!isOwnReply())
        return;
    if (result.failed)
        m_error = result.error;
    finish(!result.failed);
}
