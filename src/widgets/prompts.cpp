/*
 * Each question to the user goes through a replaceable function object: a prompt function calls
 * the installed one if it holds a target, and otherwise runs the Qt dialog and waits for it to
 * close. The function objects are statics behind the accessors below. Prompt functions read them
 * and setters assign to them, so a replacement stays in force for the whole process until its
 * setter is called again. The help page functions show a message only after opening the page
 * failed, and send it through promptMessage, so a message replacement receives it too.
 */
#include "prompts.h"

#include "displayhelpers.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QUrl>

namespace {

// The static is built, empty, on the first call, so a setter does not depend on the order in which
// statics of other source files are initialized. The non-const reference lets the setter assign to
// it; the other accessors work alike.
MSaveFileNamePrompt& saveFileNamePrompt()
{
    static MSaveFileNamePrompt prompt;
    return prompt;
}

MOpenFileNamePrompt& openFileNamePrompt()
{
    static MOpenFileNamePrompt prompt;
    return prompt;
}

MOpenFileNamesPrompt& openFileNamesPrompt()
{
    static MOpenFileNamesPrompt prompt;
    return prompt;
}

MMessagePrompt& messagePrompt()
{
    static MMessagePrompt prompt;
    return prompt;
}

MDetailedMessagePrompt& detailedMessagePrompt()
{
    static MDetailedMessagePrompt prompt;
    return prompt;
}

MIntPrompt& intPrompt()
{
    static MIntPrompt prompt;
    return prompt;
}

MPageSetupPrompt& pageSetupPrompt()
{
    static MPageSetupPrompt prompt;
    return prompt;
}

MPrintPrompt& printPrompt()
{
    static MPrintPrompt prompt;
    return prompt;
}

} // namespace

QString promptSaveFileName(QWidget* parent, const QString& caption, const QString& proposedName, const QString& filter)
{
    // The condition tests the function object, not the reference: an empty std::function is false,
    // and calling it would throw std::bad_function_call. The other prompt functions begin with the
    // same test.
    if (const MSaveFileNamePrompt& prompt = saveFileNamePrompt())
        return prompt(parent, caption, proposedName, filter);
    return QFileDialog::getSaveFileName(parent, caption, proposedName, filter);
}

QString promptOpenFileName(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    if (const MOpenFileNamePrompt& prompt = openFileNamePrompt())
        return prompt(parent, caption, folder, filter);
    return QFileDialog::getOpenFileName(parent, caption, folder, filter);
}

QStringList promptOpenFileNames(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    if (const MOpenFileNamesPrompt& prompt = openFileNamesPrompt())
        return prompt(parent, caption, folder, filter);
    return QFileDialog::getOpenFileNames(parent, caption, folder, filter);
}

namespace {

// Tells the address of a page that no browser opened.
void showPageAddress(QWidget* parent, const QString& title, const QString& text)
{
    promptMessage(parent, QMessageBox::Information, title.isEmpty() ? QGuiApplication::applicationDisplayName() : title,
                  text, QMessageBox::Ok);
}

} // namespace

void showHelpPage(QWidget* parent, int topic, const QString& title)
{
    if (openHelpPage(topic))
        return;
    showPageAddress(parent, title,
                    QCoreApplication::translate("MHelpPage",
                                                "The help could not be opened in a web browser. You can read it at:\n\n%1")
                        .arg(helpPageAddress(topic)));
}

void showHelpPage(QWidget* parent, const QUrl& page, const QString& title)
{
    if (openWebPage(page))
        return;
    showPageAddress(parent, title,
                    QCoreApplication::translate("MHelpPage",
                                                "The page could not be opened in a web browser. You can find it at:\n\n%1")
                        .arg(page.toString()));
}

QMessageBox::StandardButton promptMessage(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                          const QString& text, QMessageBox::StandardButtons buttons)
{
    if (const MMessagePrompt& prompt = messagePrompt())
        return prompt(parent, icon, title, text, buttons);
    QMessageBox box(icon, title, text, buttons, parent);
    return QMessageBox::StandardButton(box.exec());
}

void setSaveFileNamePrompt(MSaveFileNamePrompt prompt)
{
    // The prompt functions call the stored object through a reference, so a replacement must not
    // install another one of its own kind while it runs: the assignment would destroy the function
    // being executed.
    saveFileNamePrompt() = std::move(prompt);
}

void setOpenFileNamePrompt(MOpenFileNamePrompt prompt)
{
    openFileNamePrompt() = std::move(prompt);
}

void setOpenFileNamesPrompt(MOpenFileNamesPrompt prompt)
{
    openFileNamesPrompt() = std::move(prompt);
}

void setMessagePrompt(MMessagePrompt prompt)
{
    messagePrompt() = std::move(prompt);
}

QMessageBox::StandardButton promptDetailedMessage(QWidget* parent, const MDetailedMessage& message)
{
    if (const MDetailedMessagePrompt& prompt = detailedMessagePrompt())
        return prompt(parent, message);
    QMessageBox box(message.icon, message.title, message.text, message.buttons, parent);
    box.setInformativeText(message.informativeText);
    box.setDetailedText(message.detailedText);
    // The accessible name and the default button are passed on only when set, so that the box
    // otherwise keeps Qt's own choice.
    if (!message.accessibleName.isEmpty())
        box.setAccessibleName(message.accessibleName);
    if (message.defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(message.defaultButton);
    box.exec();
    // A box closed without a button gives its escape button, or none.
    QAbstractButton* clicked = box.clickedButton();
    return clicked ? box.standardButton(clicked) : QMessageBox::NoButton;
}

void setDetailedMessagePrompt(MDetailedMessagePrompt prompt)
{
    detailedMessagePrompt() = std::move(prompt);
}

bool promptInt(QWidget* parent, const QString& title, const QString& label, int value, int minimum, int maximum,
               int step, int* result, Qt::WindowFlags flags)
{
    // A replacement gets neither the window flags nor a checked result pointer: it has to store
    // the number itself and allow for null.
    if (const MIntPrompt& prompt = intPrompt())
        return prompt(parent, title, label, value, minimum, maximum, step, result);
    bool ok = false;
    const int chosen = QInputDialog::getInt(parent, title, label, value, minimum, maximum, step, &ok, flags);
    // On cancel *result keeps the caller's value, and a null result is allowed when only the yes
    // or no matters.
    if (ok && result)
        *result = chosen;
    return ok;
}

void setIntPrompt(MIntPrompt prompt)
{
    intPrompt() = std::move(prompt);
}

bool promptPageSetup(QWidget* parent, QPrinter* printer)
{
    if (const MPageSetupPrompt& prompt = pageSetupPrompt())
        return prompt(parent, printer);
    QPageSetupDialog dialog(printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void setPageSetupPrompt(MPageSetupPrompt prompt)
{
    pageSetupPrompt() = std::move(prompt);
}

bool promptPrint(QWidget* parent, QPrinter* printer, MPrintRange* range)
{
    if (const MPrintPrompt& prompt = printPrompt())
        return prompt(parent, printer, range);
    QPrintDialog dialog(printer, parent);
    // The range must have minimum <= maximum and from <= to. For example 1, 10, 2 and 4 offer
    // pages 1 to 10 with 2 to 4 filled in. Without a range, or with offered false, the page range
    // choice is switched off.
    if (range && range->offered) {
        dialog.setMinMax(range->minimum, range->maximum);
        dialog.setFromTo(range->from, range->to);
    } else {
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // A cancelled dialog has returned above, so it leaves the range as it was. Choosing pages 3 to
    // 5 stores 3 and 5. offered is not tested here, so from and to are overwritten even when it is
    // false.
    if (range) {
        range->from = dialog.fromPage();
        range->to = dialog.toPage();
    }
    return true;
}

void setPrintPrompt(MPrintPrompt prompt)
{
    printPrompt() = std::move(prompt);
}
