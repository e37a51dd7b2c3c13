// The main window's commands of the online service: signing in and out, and its web site.

#include "mainwindow.h"

#include "mglobalobject.h"
#include "mlumointerface.h"

#include <QAction>
#include <QDesktopServices>

void MainWindow::on_actionLumoSignIn_triggered()
{
    MGlobalObject::application().lumoInterface().runSignInDialog();
}

void MainWindow::on_actionLumoSignOut_triggered()
{
    MGlobalObject::application().lumoInterface().signOutAndForgetCourses();
}

void MainWindow::updateLumoSignedInStatus()
{
    const bool signedIn = MGlobalObject::application().lumoInterface().isSignedIn();
    m_ui->actionLumoSignIn->setEnabled(!signedIn);
    m_ui->actionLumoSignOut->setEnabled(signedIn);
}

void MainWindow::on_actionAboutVeltoWorks_triggered()
{
    QDesktopServices::openUrl(MLumoInterface::webSiteUrl());
}
