// The main window's commands of the online service: signing in and out, posting the assignment,
// and its web site.

#include "mainwindow.h"

#include "mdocument.h"
#include "mglobalobject.h"
#include "mlumoassignment.h"
#include "mlumointerface.h"
#include "prompts.h"

#include <QAction>

void MainWindow::on_actionLumoSignIn_triggered()
{
    MGlobalObject::application().lumoInterface().runSignInDialog();
}

void MainWindow::on_actionLumoSignOut_triggered()
{
    MGlobalObject::application().lumoInterface().signOutAndForgetCourses();
}

void MainWindow::on_actionLumoPostAssignment_triggered()
{
    // The posting deletes itself when its flow ends.
    auto* assignment = new MLumoAssignment(MGlobalObject::application().document());
    assignment->post();
}

void MainWindow::updateLumoSignedInStatus()
{
    const bool signedIn = MGlobalObject::application().lumoInterface().isSignedIn();
    m_ui->actionLumoSignIn->setEnabled(!signedIn);
    m_ui->actionLumoSignOut->setEnabled(signedIn);
}

void MainWindow::on_actionAboutVeltoWorks_triggered()
{
    showHelpPage(this, MLumoInterface::webSiteUrl(), productName());
}
