/*
 * Ties two check boxes to the integer flags lumoRememberEmail and lumoAutoSignOut in the edited
 * preferences. The constructor builds the form and then shows the flags. A changed box reaches its
 * slot by object name through onFormEvent, and the slot stores 0 or 1.
 */
#include "mpreferencepagelumo.h"

#include "mpreferences.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mpreferencepagelumo.h"

MPreferencePageLumo::MPreferencePageLumo(MPreferences* edited, QWidget* parent) : MPreferencePage(edited, parent)
{
    // A function-local static is initialised once per program, so the factory is registered by the
    // first page built, ahead of the assembleHostForm call below.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MPreferencePageLumo"), uicFormFactory<Ui::MPreferencePageLumo, QWidget>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/preferences/mpreferencepagelumo.ui"));
    loadControls();
}

MPreferencePageLumo::~MPreferencePageLumo()
{
    releaseHostForm(m_record);
}

OvxWidget* MPreferencePageLumo::node(const char* name) const
{
    return m_record->node(QLatin1String(name));
}

void MPreferencePageLumo::loadControls()
{
    node("rememberEmail")->setChecked(preferences()->lumoRememberEmail != 0);
    node("autoSignOut")->setChecked(preferences()->lumoAutoSignOut != 0);
}

void MPreferencePageLumo::on_rememberEmail_clicked(bool checked)
{
    preferences()->lumoRememberEmail = checked ? 1 : 0;
}

void MPreferencePageLumo::on_autoSignOut_clicked(bool checked)
{
    preferences()->lumoAutoSignOut = checked ? 1 : 0;
}

void MPreferencePageLumo::restoreDefaults()
{
    MPreferences defaults;
    defaults.setDefaults();
    // Just this page's two fields are replaced, so edits made on the other pages survive. The
    // boxes are reloaded after the fields, since loadControls reads them.
    preferences()->lumoAutoSignOut = defaults.lumoAutoSignOut;
    preferences()->lumoRememberEmail = defaults.lumoRememberEmail;
    loadControls();
}

void MPreferencePageLumo::onFormEvent(OvxWidget* changed, int)
{
    if (!changed)
        return;
    if (changed->objectName() == QLatin1String("rememberEmail"))
        on_rememberEmail_clicked(changed->isChecked());
    else if (changed->objectName() == QLatin1String("autoSignOut"))
        on_autoSignOut_clicked(changed->isChecked());
}
