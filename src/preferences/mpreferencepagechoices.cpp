/*
 * Edits the multiple-choice settings held by the object that preferences() returns. The
 * constructor assembles the form, loadControls() copies the stored values into widgets found by
 * name, and the slots write changes straight back; onFormEvent() reaches the same slots by object
 * name. A new number of choices reloads the widgets, because the noneOfThese box depends on it.
 * Which letters radio button is chosen is kept apart from the preferences, in QSettings: it is
 * read during construction and written during destruction.
 */
#include "mpreferencepagechoices.h"

#include "applicationwindow.h"
#include "mpreferences.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "prompts.h"
#include "ui_mpreferencepagechoices.h"

#include <QRegularExpressionValidator>
#include <QSettings>

#include <algorithm>

namespace {

const QString customLettersKey = QStringLiteral("Defaults/CustomLetters");

// Five letters, or five and five with an optional " - " between them.
const QString choiceLettersPattern = QStringLiteral(
    "[A-Za-z][A-Za-z][A-Za-z][A-Za-z][A-Za-z][ ]?[-]?[ ]?[A-Za-z][A-Za-z][A-Za-z][A-Za-z][A-Za-z]");

// Works on its own copy, so the caller's text stays as typed: "ABCDE - PQRST", 13 characters,
// comes back as the 10 letters "ABCDEPQRST".
QString withoutLetterSeparators(QString text)
{
    text.remove(QLatin1Char(' '));
    text.remove(QLatin1Char('-'));
    return text;
}

} // namespace

MPreferencePageChoices::MPreferencePageChoices(MPreferences* edited, QWidget* parent) : MPreferencePage(edited, parent)
{
    // The static initialiser runs once, when the first page is built; later pages skip the
    // registration.
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MPreferencePageChoices"), uicFormFactory<Ui::MPreferencePageChoices, QWidget>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/preferences/mpreferencepagechoices.ui"));

    // The pattern itself asks for ten letters. Five are a partial match, which this validator
    // class reports as Intermediate rather than Invalid, and okToAccept() is where five letters
    // count as complete.
    m_validator = new QRegularExpressionValidator(QRegularExpression(choiceLettersPattern), this);
    node("customLetters")->setValidator(m_validator);
    // Has to come before loadControls(), which looks at presetLettersRadio to decide which widget
    // receives the stored letters.
    if (QSettings().value(customLettersKey, false).toBool())
        node("customLettersRadio")->setChecked(true);
    loadControls();
}

MPreferencePageChoices::~MPreferencePageChoices()
{
    // The radio button is read through m_record, so this must happen before the form is released.
    QSettings().setValue(customLettersKey, node("customLettersRadio")->isChecked());
    releaseHostForm(m_record);
}

// Callers use the result without a null check, so a widget renamed in the form must be renamed
// here too.
OvxWidget* MPreferencePageChoices::node(const char* name) const
{
    return m_record->node(QLatin1String(name));
}

// May be entered again from within: moving the numChoices box can run its slot, which calls this
// method. The inner call finds the index already set, so it does not go round again.
void MPreferencePageChoices::loadControls()
{
    MPreferences* p = preferences();
    OvxWidget* numChoices = node("numChoices");
    OvxWidget* noneOfThese = node("noneOfThese");

    // A stored number the box does not offer is shown as the nearest one it does, and nothing is
    // written back until the teacher picks; an offered one is written back by the combo boxes' slots.
    const bool offered = p->numChoices >= 2 && p->numChoices <= 5;
    auto show = [offered](OvxWidget* combo, int index) {
        if (offered) {
            combo->setCurrentIndex(index);
            return;
        }
        // Blocking keeps the slot from storing the substitute index. The earlier state is put
        // back, rather than plain false, so that an outer block stays in force.
        const bool wasBlocked = combo->blockSignals(true);
        combo->setCurrentIndex(index);
        combo->blockSignals(wasBlocked);
    };
    // Index 0 means two choices: a stored 4 gives index 2, while a stored 9 is clamped to 3 and a
    // stored 0 to index 0.
    show(numChoices, std::clamp(p->numChoices - 2, 0, 3));

    node("alwaysChangeAnswers")->setChecked(p->scramble != 0);

    // With two choices, or nothing selected, the noneOfThese box is switched off. Its preference
    // is cleared only if the stored number was a valid one.
    if (numChoices->currentIndex() <= 0) {
        noneOfThese->setEnabled(false);
        if (offered)
            p->noneOfThese = 0;
        show(noneOfThese, 0);
    } else {
        noneOfThese->setEnabled(true);
        show(noneOfThese, p->noneOfThese == 0 ? 0 : p->noneOfThese == 1 ? 1 : 2);
    }

    // Only the widget of the chosen radio button is filled; the other keeps what it showed.
    if (node("presetLettersRadio")->isChecked())
        node("letterChoices")->setCurrentText(p->letters.toQString());
    else
        node("customLetters")->setText(p->letters.toQString());
}

// The bounds also drop -1, which a combo box reports when nothing is selected. Index 3 is stored
// as 5 choices.
void MPreferencePageChoices::on_numChoices_currentIndexChanged(int index)
{
    if (index < 0 || index > 3)
        return;
    preferences()->numChoices = index + 2;
    loadControls();
}

void MPreferencePageChoices::on_noneOfThese_currentIndexChanged(int index)
{
    if (index >= 0 && index <= 2)
        preferences()->noneOfThese = index;
}

// Takes up the preset already showing in the box, since choosing the radio button does not change
// the box's index.
void MPreferencePageChoices::on_presetLettersRadio_clicked(bool)
{
    preferences()->letters = CString(node("letterChoices")->currentText());
}

// The letters follow the custom text only once it is edited.
void MPreferencePageChoices::on_customLettersRadio_clicked(bool)
{
}

void MPreferencePageChoices::on_letterChoices_currentIndexChanged(int)
{
    node("presetLettersRadio")->setChecked(true);
    preferences()->letters = CString(node("letterChoices")->currentText());
}

void MPreferencePageChoices::on_alwaysChangeAnswers_clicked(bool checked)
{
    preferences()->scramble = checked ? 1 : 0;
}

// Five letters typed with separators are stored as the letters alone; longer texts as typed.
void MPreferencePageChoices::on_customLetters_textEdited(const QString& text)
{
    node("customLettersRadio")->setChecked(true);
    // Eight is five letters plus the three characters of " - ": "ABCDE - " is stored as "ABCDE",
    // but "ABCDE - P" has nine characters and keeps its separators.
    preferences()->letters = CString(text.size() <= 8 ? withoutLetterSeparators(text) : text);
}

// Copies only this page's four fields, so edits made to other preferences survive. The preset
// button is checked before the reload so that the default letters go to letterChoices.
void MPreferencePageChoices::restoreDefaults()
{
    MPreferences defaults;
    defaults.setDefaults();
    MPreferences* p = preferences();
    p->numChoices = defaults.numChoices;
    p->letters = defaults.letters;
    p->scramble = defaults.scramble;
    p->noneOfThese = defaults.noneOfThese;
    node("presetLettersRadio")->setChecked(true);
    node("customLetters")->setText(QString());
    loadControls();
}

// Only the count without spaces and hyphens matters, and only while the custom button is checked;
// leftover custom text does not block a preset.
bool MPreferencePageChoices::okToAccept()
{
    const qsizetype letters = withoutLetterSeparators(node("customLetters")->text()).size();
    if (!node("customLettersRadio")->isChecked() || letters == 5 || letters == 10)
        return true;
    promptMessage(applicationMainWindow(), QMessageBox::Warning, tr("Multiple Choice Custom Letters"),
                  tr("The multiple-choice letters you entered will not be used.  You must enter\n"
                     "five characters (like \"ABCDE\") or ten characters (like \"ABCDE - PQSRT\")"),
                  QMessageBox::Ok);
    return false;
}

void MPreferencePageChoices::onFormEvent(OvxWidget* changed, int)
{
    if (!changed)
        return;
    const QString& name = changed->objectName();
    if (name == QLatin1String("numChoices"))
        on_numChoices_currentIndexChanged(changed->currentIndex());
    else if (name == QLatin1String("noneOfThese"))
        on_noneOfThese_currentIndexChanged(changed->currentIndex());
    else if (name == QLatin1String("presetLettersRadio"))
        on_presetLettersRadio_clicked(changed->isChecked());
    else if (name == QLatin1String("customLettersRadio"))
        on_customLettersRadio_clicked(changed->isChecked());
    else if (name == QLatin1String("letterChoices"))
        on_letterChoices_currentIndexChanged(changed->currentIndex());
    else if (name == QLatin1String("alwaysChangeAnswers"))
        on_alwaysChangeAnswers_clicked(changed->isChecked());
    else if (name == QLatin1String("customLetters"))
        on_customLetters_textEdited(changed->text());
}
