#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

class QWidget;

// File dialogs and message boxes go through these functions, so that tests can script the answers
// by installing a replacement. An empty replacement restores the real dialog.

// Asks for the name of a file to save; empty when the user cancels.
using MSaveFileNamePrompt =
    std::function<QString(QWidget* parent, const QString& caption, const QString& proposedName, const QString& filter)>;
// Shows a message box and returns the button that closed it.
using MMessagePrompt = std::function<QMessageBox::StandardButton(
    QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text, QMessageBox::StandardButtons buttons)>;

QString promptSaveFileName(QWidget* parent, const QString& caption, const QString& proposedName, const QString& filter);
QMessageBox::StandardButton promptMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                          const QString& text, QMessageBox::StandardButtons buttons);

void setSaveFileNamePrompt(MSaveFileNamePrompt prompt);
void setMessagePrompt(MMessagePrompt prompt);
