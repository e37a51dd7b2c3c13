// The main window's side of notifications: the start-up check and the dialog that shows a notice.

#include "mainwindow.h"
#include "mlogfile.h"
#include "mnotificationsdlg.h"
#include "mnotificationstask.h"
#include "mpreferences.h"

// Starts a check for a notice when one is due and shows the result. The check is skipped if an
// update check has started, the option is off or the next date lies ahead. Otherwise a task runs,
// and its finished signal brings control back to show the dialog and release the task.
void MainWindow::startNotificationsCheckIfDue()
{
    MLogFile* log = MLogFile::application();
    if (m_updateCheckStarted) {
        log->add(1, "Not checking for notifications because we're checking for updates.");
        return;
    }
    MPreferences& preferences = MPreferences::global();
    if (preferences.showNotifications == 0) {
        log->add(1, "Not checking for notifications.  The option is off.");
        return;
    }
    preferences.reloadNextNotificationCheck();
    const QDate next = preferences.nextNotificationCheck;
    // An invalid date counts as due, and so does today, since only a later date puts the check
    // off.
    if (next.isValid() && next > MNotificationsTask::today()) {
        log->add(1, "Not checking for notifications.  It hasn't been long enough.");
        return;
    }
    log->add(1, "Checking for notifications");
    m_notificationsTask = new MNotificationsTask(this);
    connect(m_notificationsTask, &MNotificationsTask::finished, this, &MainWindow::notificationsTaskFinished);
    m_notificationsTask->start();
}

MNotificationsTask* MainWindow::notificationsTask() const
{
    return m_notificationsTask;
}

void MainWindow::notificationsTaskFinished()
{
    MNotificationsTask* task = m_notificationsTask;
    if (!task)
        return;
    if (task->outcome() == MNotificationsTask::Success) {
        MNotificationsDlg dialog(task->image(), task->clickUrl(), this);
        dialog.exec();
    }
    // This slot runs during the task's own signal, so the task may be deleted only after control
    // has returned to the event loop.
    task->deleteLater();
    m_notificationsTask = nullptr;
}
