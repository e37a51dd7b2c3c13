/*
 * Maps five radio buttons to two codes in the edited preferences: units (0, 1 or 2) and
 * variablePreference (0 or 1). checkButtons turns codes into checked buttons when the page is
 * built or reset. In the other direction, onFormEvent finds the slot by object name and the slot
 * stores the code.
 */
#include "mpreferencepageproblems.h"

#include "mpreferences.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mpreferencepageproblems.h"

MPreferencePageProblems::MPreferencePageProblems(MPreferences* edited, QWidget* parent) : MPreferencePage(edited, parent)
{
    // Runs for the first page built in the program, since the form can be assembled only after its
    // factory is known.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MPreferencePageProblems"), uicFormFactory<Ui::MPreferencePageProblems, QWidget>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/preferences/mpreferencepageproblems.ui"));
    checkButtons();
}

MPreferencePageProblems::~MPreferencePageProblems()
{
    releaseHostForm(m_record);
}

OvxWidget* MPreferencePageProblems::node(const char* name) const
{
    return m_record->node(QLatin1String(name));
}

void MPreferencePageProblems::checkButtons()
{
    const MPreferences* p = preferences();
    // Every code other than 0 and 1 shows as imperial, so a stray 5 looks like 2 until a button is
    // clicked.
    const char* unit = p->units == 0 ? "radioButtonUnitsEither" : p->units == 1 ? "radioButtonUnitsMetric" : "radioButtonUnitsImperial";
    // Just the matching button is checked; nothing here unchecks the others of its group.
    node(unit)->setChecked(true);
    node(p->variablePreference == 0 ? "radioButtonDefaultVar" : "radioButtonPreferX")->setChecked(true);
}

void MPreferencePageProblems::restoreDefaults()
{
    MPreferences defaults;
    defaults.setDefaults();
    // The other pages share this preferences object, so only the two fields shown here are reset.
    preferences()->units = defaults.units;
    preferences()->variablePreference = defaults.variablePreference;
    checkButtons();
}

void MPreferencePageProblems::on_radioButtonUnitsEither_clicked()
{
    preferences()->units = 0;
}

void MPreferencePageProblems::on_radioButtonUnitsMetric_clicked()
{
    preferences()->units = 1;
}

void MPreferencePageProblems::on_radioButtonUnitsImperial_clicked()
{
    preferences()->units = 2;
}

void MPreferencePageProblems::on_radioButtonDefaultVar_clicked()
{
    preferences()->variablePreference = 0;
}

void MPreferencePageProblems::on_radioButtonPreferX_clicked()
{
    preferences()->variablePreference = 1;
}

void MPreferencePageProblems::onFormEvent(OvxWidget* changed, int)
{
    if (!changed)
        return;
    const QString& name = changed->objectName();
    // A button renamed in the form must be renamed here too, and in checkButtons if it is listed
    // there, or its clicks store nothing.
    if (name == QLatin1String("radioButtonUnitsEither"))
        on_radioButtonUnitsEither_clicked();
    else if (name == QLatin1String("radioButtonUnitsMetric"))
        on_radioButtonUnitsMetric_clicked();
    else if (name == QLatin1String("radioButtonUnitsImperial"))
        on_radioButtonUnitsImperial_clicked();
    else if (name == QLatin1String("radioButtonDefaultVar"))
        on_radioButtonDefaultVar_clicked();
    else if (name == QLatin1String("radioButtonPreferX"))
        on_radioButtonPreferX_clicked();
}
