#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>

class QPrinter;
class QUrl;
class QWidget;

// File dialogs and message boxes go through these functions, so that tests can script the answers
// by installing a replacement. An empty replacement restores the real dialog.

// Asks for the name of a file to save; empty when the user cancels.
using MSaveFileNamePrompt =
    std::function<QString(QWidget* parent, const QString& caption, const QString& proposedName, const QString& filter)>;
// Asks for the name of an existing file to open; empty when the user cancels.
using MOpenFileNamePrompt =
    std::function<QString(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)>;
// Asks for several existing files; empty when the user cancels.
using MOpenFileNamesPrompt =
    std::function<QStringList(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)>;
// Shows a message box and returns the button that closed it.
using MMessagePrompt = std::function<QMessageBox::StandardButton(
    QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text, QMessageBox::StandardButtons buttons)>;

// A message box with more than a text: what the detailed prompt shows.
struct MDetailedMessage
{
    QMessageBox::Icon icon = QMessageBox::Information;
    QString title;
    QString text;
    QString informativeText;
    QString detailedText;
    QString accessibleName;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};
// Shows it and returns the button that closed it (Escape or closing: the escape button's).
using MDetailedMessagePrompt = std::function<QMessageBox::StandardButton(QWidget* parent, const MDetailedMessage& message)>;

// Asks for a whole number in a range; false when the user cancels.
using MIntPrompt = std::function<bool(QWidget* parent, const QString& title, const QString& label, int value, int minimum,
                                      int maximum, int step, int* result)>;
// Runs the platform's page setup dialog on the printer; false when the user cancels.
using MPageSetupPrompt = std::function<bool(QWidget* parent, QPrinter* printer)>;

// The page range a print dialog offers: with offered, minimum to maximum, starting as from to to.
// After acceptance from and to hold the chosen range, both 0 for all pages.
struct MPrintRange
{
    bool offered = true;
    int minimum = 0;
    int maximum = 0;
    int from = 0;
    int to = 0;
};
// Runs the print dialog on the printer (range null: no page range offered); false when the user
// cancels.
using MPrintPrompt = std::function<bool(QWidget* parent, QPrinter* printer, MPrintRange* range)>;

QString promptSaveFileName(QWidget* parent, const QString& caption, const QString& proposedName, const QString& filter);
QString promptOpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
QStringList promptOpenFileNames(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);
QMessageBox::StandardButton promptMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                          const QString& text, QMessageBox::StandardButtons buttons);
QMessageBox::StandardButton promptDetailedMessage(QWidget* parent, const MDetailedMessage& message);

// Opens a topic's help page (openHelpPage); when no browser could be started, a message gives the
// page's address instead. title: the message's title (empty: the application's name).
void showHelpPage(QWidget* parent, int topic, const QString& title = QString());
// The same for any web page the program opens (the online service, release notes, notices).
void showHelpPage(QWidget* parent, const QUrl& page, const QString& title = QString());

// flags are the real dialog's window flags (none: the default ones).
bool promptInt(QWidget* parent, const QString& title, const QString& label, int value, int minimum, int maximum,
               int step, int* result, Qt::WindowFlags flags = {});

bool promptPageSetup(QWidget* parent, QPrinter* printer);

bool promptPrint(QWidget* parent, QPrinter* printer, MPrintRange* range);

void setSaveFileNamePrompt(MSaveFileNamePrompt prompt);
void setOpenFileNamePrompt(MOpenFileNamePrompt prompt);
void setOpenFileNamesPrompt(MOpenFileNamesPrompt prompt);
void setMessagePrompt(MMessagePrompt prompt);
void setDetailedMessagePrompt(MDetailedMessagePrompt prompt);
void setIntPrompt(MIntPrompt prompt);
void setPageSetupPrompt(MPageSetupPrompt prompt);
void setPrintPrompt(MPrintPrompt prompt);
