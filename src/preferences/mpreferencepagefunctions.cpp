/*
 * Stores one choice for each of three notations, picked by clicking picture buttons. The table
 * below ties a button's name to the preference it sets, the value and the light picture;
 * onFormEvent() and updateWidgets() walk it. loadControls() and the click slots spell out the same
 * values by hand, so a changed value must be changed in all of these places. Pictures are chosen
 * at construction and again whenever the colour scheme watcher reports a change.
 */
#include "mpreferencepagefunctions.h"

#include "colorscheme.h"
#include "mpreferences.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mpreferencepagefunctions.h"

namespace {

struct NotationButton
{
    const char* name;
    // A pointer to member names the field without an object; onFormEvent() applies it to the
    // preferences being edited.
    int MPreferences::*preference;
    int value;
    const char* picture;
};

// Rows are found by name, so their order is free, but each name must exist in the form because
// updateWidgets() uses the node unchecked.
const NotationButton notationButtons[7] = {
    {"floor", &MPreferences::greatIntStyle, 3, ":/res/Images/Int Floor.png"},
    {"bracket", &MPreferences::greatIntStyle, 1, ":/res/Images/Int Bracket.png"},
    {"hollow", &MPreferences::greatIntStyle, 2, ":/res/Images/Int Hollow.png"},
    {"combSubscript", &MPreferences::combinatoricsStyle, 0, ":/res/Images/Combinatorics Subscript.png"},
    {"combFunction", &MPreferences::combinatoricsStyle, 1, ":/res/Images/Combinatorics Function.png"},
    {"vectBold", &MPreferences::vectorStyle, 0, ":/res/Images/Vector Bold.png"},
    {"vectArrow", &MPreferences::vectorStyle, 1, ":/res/Images/Vector Arrow.png"},
};

} // namespace

MPreferencePageFunctions::MPreferencePageFunctions(MPreferences* edited, QWidget* parent) : MPreferencePage(edited, parent)
{
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MPreferencePageFunctions"), uicFormFactory<Ui::MPreferencePageFunctions, QWidget>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/preferences/mpreferencepagefunctions.ui"));
    // Sets the first pictures itself, since the signal connected below reports only later changes.
    updateWidgets(int(platformColorScheme()));
    // There may be no watcher. Passing this as the context object ends the connection when the
    // page is destroyed.
    if (MColorSchemeWatcher* watcher = MColorSchemeWatcher::application())
        connect(watcher, &MColorSchemeWatcher::colorSchemeChanged, this,
                [this](MColorScheme scheme) { updateWidgets(int(scheme)); });
    loadControls();
}

MPreferencePageFunctions::~MPreferencePageFunctions()
{
    releaseHostForm(m_record);
}

OvxWidget* MPreferencePageFunctions::node(const char* name) const
{
    return m_record->node(QLatin1String(name));
}

// Values the buttons do not offer (a greatest-integer style of 0 or 4) show as Hollow bracket and
// stay stored until a button is clicked.
void MPreferencePageFunctions::loadControls()
{
    const MPreferences* p = preferences();
    node(p->greatIntStyle == 3 ? "floor" : p->greatIntStyle == 1 ? "bracket" : "hollow")->setChecked(true);
    // Any value other than 0 counts as the second style here and for vectors: a stored 5 checks
    // combFunction and stays 5 until a click.
    node(p->combinatoricsStyle != 0 ? "combFunction" : "combSubscript")->setChecked(true);
    node(p->vectorStyle != 0 ? "vectArrow" : "vectBold")->setChecked(true);
}

void MPreferencePageFunctions::updateWidgets(int scheme)
{
    const bool dark = scheme == int(MColorScheme::Dark);
    for (const NotationButton& button : notationButtons) {
        // Starts from the light path each time, so going dark and back restores the original
        // picture.
        const QString light = QLatin1String(button.picture);
        node(button.name)->setIcon(dark ? darkPicturePath(light) : light);
    }
}

// Resets the three fields of this page only, then moves the buttons to match.
void MPreferencePageFunctions::restoreDefaults()
{
    MPreferences defaults;
    defaults.setDefaults();
    MPreferences* p = preferences();
    p->greatIntStyle = defaults.greatIntStyle;
    p->combinatoricsStyle = defaults.combinatoricsStyle;
    p->vectorStyle = defaults.vectorStyle;
    loadControls();
}

// Like the slots after it, does what the matching table row does in onFormEvent(), for a click
// that arrives as a signal.
void MPreferencePageFunctions::on_floor_clicked()
{
    preferences()->greatIntStyle = 3;
}

void MPreferencePageFunctions::on_bracket_clicked()
{
    preferences()->greatIntStyle = 1;
}

void MPreferencePageFunctions::on_hollow_clicked()
{
    preferences()->greatIntStyle = 2;
}

void MPreferencePageFunctions::on_combSubscript_clicked()
{
    preferences()->combinatoricsStyle = 0;
}

void MPreferencePageFunctions::on_combFunction_clicked()
{
    preferences()->combinatoricsStyle = 1;
}

void MPreferencePageFunctions::on_vectBold_clicked()
{
    preferences()->vectorStyle = 0;
}

void MPreferencePageFunctions::on_vectArrow_clicked()
{
    preferences()->vectorStyle = 1;
}

void MPreferencePageFunctions::onFormEvent(OvxWidget* changed, int)
{
    if (!changed)
        return;
    // The first matching name wins: "vectArrow" sets vectorStyle to 1. A widget that is not in the
    // table changes nothing.
    for (const NotationButton& button : notationButtons) {
        if (changed->objectName() == QLatin1String(button.name)) {
            preferences()->*button.preference = button.value;
            return;
        }
    }
}
