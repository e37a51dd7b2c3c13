// The main window's side of software updates: the start-up check, the notice of a newer version,
// the check-for-updates command and the hand-off of a downloaded package to its installer.

#include "installerlauncher.h"
#include "mainwindow.h"
#include "mdocument.h"
#include "mlogfile.h"
#include "mpreferences.h"
#include "mwinupdateavailabledlg.h"
#include "mwinupdatechecktask.h"
#include "mwinupdatewizard.h"

// Starts a check when at least seven days have passed since the last one. With the last check on 1
// March, 7 March gives 6 days and no check, while 8 March gives 7 days and a check. With no valid
// date stored it checks at once. A date ahead of the clock is stored as today, which gives 0 days
// and no check.
void MainWindow::startUpdateCheckIfDue()
{
    MLogFile* log = MLogFile::application();
    MPreferences& preferences = MPreferences::global();
    if (preferences.autoCheckForUpdates == 0) {
        log->add(1, "Not checking for updates.  Option is off.");
        return;
    }
    preferences.reloadLastUpdateCheck();
    QDate last = preferences.lastUpdateCheck;
    const QDate today = MWinUpdateCheckTask::today();
    if (last.isValid() && last > today) {
        // A date ahead of the clock (a clock set back, a copied settings file) counts as today.
        last = today;
        preferences.setLastUpdateCheck(today);
    }
    bool check = true;
    if (!last.isValid()) {
        log->add(1, "Never checked for updates.  Checking now...");
    } else {
        const qint64 days = last.daysTo(today);
        check = days > 6;
        if (check)
            log->addFormatted(1, "Last checked for updates %lld days ago.  Checking...", static_cast<long long>(days));
        else
            log->addFormatted(1, "Last checked for updates %lld days ago.  Not checking.", static_cast<long long>(days));
    }
    if (!check)
        return;
    m_updateCheckStarted = true;
    m_updateCheckTask = new MWinUpdateCheckTask(this);
    // Connected before start(), so that an early result cannot be missed.
    connect(m_updateCheckTask, &MWinUpdateCheckTask::updateAvailable, this, &MainWindow::updateAvailable);
    m_updateCheckTask->start();
}

MWinUpdateCheckTask* MainWindow::updateCheckTask() const
{
    return m_updateCheckTask;
}

void MainWindow::updateAvailable()
{
    if (!m_updateCheckTask)
        return;
    // The path and hash are copied out because the wizard ends with its block, before
    // closeAndRunInstaller() may close this window. Declining either dialog leaves the window and
    // its document as they are.
    QString path;
    QByteArray sha256;
    {
        MWinUpdateAvailableDlg notice(this);
        notice.setNewVersion(m_updateCheckTask->newestVersion().print(2).toQString());
        if (notice.exec() != QDialog::Accepted)
            return;
    }
    {
        MWinUpdateWizard wizard(this, m_updateCheckTask);
        if (wizard.exec() != QDialog::Accepted)
            return;
        path = wizard.installerPath();
        sha256 = wizard.installerSha256();
    }
    if (!path.isEmpty())
        closeAndRunInstaller(path, sha256);
}

// Runs the same wizard on request, whatever the date of the last check. It passes nullptr where
// updateAvailable() passes its check task.
void MainWindow::on_actionCheckForUpdates_triggered()
{
    QString path;
    QByteArray sha256;
    {
        MWinUpdateWizard wizard(this, nullptr);
        if (wizard.exec() != QDialog::Accepted)
            return;
        path = wizard.installerPath();
        sha256 = wizard.installerSha256();
    }
    if (!path.isEmpty())
        closeAndRunInstaller(path, sha256);
}

// The order matters: a false result from maybeSave() stops the hand-off before anything is
// launched, and the document is reset only once the installer has started. After a failed launch
// the window stays open with its document intact.
void MainWindow::closeAndRunInstaller(const QString& msiFileName, const QByteArray& sha256)
{
    if (!maybeSave())
        return;
    if (launchInstaller(msiFileName, sha256)) {
        MLogFile::application()->add(1, "Starting installer for new version and quitting");
        // The question of saving is settled by now, so the document is emptied and the
        // confirmation switched off before close().
        document().reset();
        m_confirmOnClose = false;
        close();
        return;
    }
    MLogFile::application()->add(3, "Failed to start installer");
    warn(tr("Failed to start installer.  Please try downloading and installing the update manually."));
}
