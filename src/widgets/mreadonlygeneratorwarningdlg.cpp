/*
 * Writes the notice's check box back to the global preferences when the dialog is accepted;
 * dismissing it changes nothing.
 */
#include "mreadonlygeneratorwarningdlg.h"

#include "mpreferences.h"
#include "ui_mreadonlygeneratorwarningdlg.h"

MReadOnlyGeneratorWarningDlg::MReadOnlyGeneratorWarningDlg(QWidget* parent)
    : MFixedSizeDialog(parent)
    , m_ui(new Ui::MReadOnlyGeneratorWarningDlg)
{
    m_ui->setupUi(this);
}

MReadOnlyGeneratorWarningDlg::~MReadOnlyGeneratorWarningDlg()
{
    delete m_ui;
}

// setupUi connects this slot by its name, which must match the form's object name.
void MReadOnlyGeneratorWarningDlg::on_MReadOnlyGeneratorWarningDlg_accepted()
{
    MPreferences& preferences = MPreferences::global();
    const int showAgain = m_ui->dontShowAgain->isChecked() ? 0 : 1;
    if (showAgain == preferences.showReadOnlyNotice)
        return;
    preferences.showReadOnlyNotice = showAgain;
    preferences.save();
}
