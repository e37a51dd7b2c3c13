// The options-dialog round trip that creates or regenerates a set.

#include "applicationwindow.h"
#include "mgenerateprogress.h"
#include "mgenerator.h"
#include "mgeneratorthread.h"
#include "mqueryoptions.h"

#include <QCoreApplication>

// Moves settings from set to dialog; takeAcceptedDialog is the way back, and runOptionsDialog
// wraps the two around a modal run, then generates on OK or restores the set's texts.
bool MGenerator::fillOptionsDialog(int showAddButton, int count, const CString& addCaption)
{
    MQueryOptions* dialog = m_optionsDialog;
    // The guarded pointer also reads null once the dialog has been destroyed with its parent.
    if (!dialog)
        return false;
    dialog->setCustomDirections(m_customDirections);
    dialog->setUseCustomDirections(m_useCustomDirections);
    settingsToDialog();
    // With 12 questions in the set, a count of -1 proposes 12, while 0 stays 0.
    dialog->setNumQuestions(count < 0 ? questionCount() : count);
    dialog->setOfferAddAndContinue(showAddButton);
    dialog->setAddAndContinueCaption(addCaption);
    return true;
}

void MGenerator::takeAcceptedDialog()
{
    m_customDirections = m_optionsDialog->customDirections();
    m_useCustomDirections = m_optionsDialog->useCustomDirections();
    settingsFromDialog();
}

int MGenerator::runOptionsDialog(int editing, int showAddButton, int count, CString addCaption)
{
    if (addCaption == "Add && Continue")
        addCaption = CString(QCoreApplication::translate("MGenerator", "Add && Continue"));
    const CString savedDescription = m_description;
    const CString savedDirections = m_directions;
    if (!fillOptionsDialog(showAddButton, count, addCaption))
        return 0;
    MQueryOptions* dialog = m_optionsDialog;

    const int result = dialog->exec();
    // Accepting with 0 questions takes the cancel path below, so the old questions stay.
    if ((result == QDialog::Accepted || result == MQueryOptions::ResultAddAndContinue) && dialog->numQuestions() > 0) {
        // Has to come before addWork, because workers generate from copies of the set's option
        // fields.
        takeAcceptedDialog();
        // The progress dialog belongs to the main window (the options dialog's own parent when
        // there is none, as in tests).
        MRegenerateThreadController controller(editing == 0);
        controller.addWork(this, dialog->numQuestions());
        QWidget* parent = applicationMainWindow() ? applicationMainWindow() : dialog->parentWidget();
        // Declared after the controller, so it is destroyed first and its controller pointer stays
        // valid throughout.
        MGenerateProgress progress(&controller, parent, true);
        progress.exec();
        return result;
    }

    // The option fields were not taken from the dialog on this path, so copying them back discards
    // the edits.
    settingsToDialog();
    m_description = savedDescription;
    m_directions = savedDirections;
    return 0;
}
