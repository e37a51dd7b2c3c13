/*
 * Edits the heading preferences: four optional lines, each with a check box and a label, plus a
 * title, a subtitle and a version line. The four lines share one table of widget names and member
 * pointers, and their slots all end in lineClicked() or labelEdited(). Typing a label moves its
 * check box until the user has clicked that box; m_touched records this for each line and lasts as
 * long as the page. Changes go straight into the edited preferences.
 */
#include "mpreferencepageheading.h"

#include "mpreferences.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mpreferencepageheading.h"

namespace {

// Describes one heading line: the names of its two widgets and the two preference fields they
// edit, so that loading, restoring and event handling can loop over the lines.
struct HeadingLineControls
{
    const char* check;
    const char* edit;
    int MPreferences::*shown;
    CString MPreferences::*label;
};

// The row order must match the HeadingLine enum, whose values index this table and m_touched.
// Swapping two rows would make the named slots edit the wrong line.
const HeadingLineControls headingLines[4] = {
    {"showNameLine", "nameLineEdit", &MPreferences::nameLine, &MPreferences::nameLineLabel},
    {"showDateLine", "dateLineEdit", &MPreferences::dateLine, &MPreferences::dateLineLabel},
    {"showPeriodLine", "periodLineEdit", &MPreferences::periodLine, &MPreferences::periodLineLabel},
    {"showAdditionalLine", "additionalLineEdit", &MPreferences::additionalLine, &MPreferences::additionalLineLabel},
};

} // namespace

MPreferencePageHeading::MPreferencePageHeading(MPreferences* edited, QWidget* parent) : MPreferencePage(edited, parent)
{
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MPreferencePageHeading"), uicFormFactory<Ui::MPreferencePageHeading, QWidget>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/preferences/mpreferencepageheading.ui"));
    loadControls();
}

MPreferencePageHeading::~MPreferencePageHeading()
{
    releaseHostForm(m_record);
}

OvxWidget* MPreferencePageHeading::node(const char* name) const
{
    return m_record->node(QLatin1String(name));
}

// Qt emits clicked and textEdited for user actions, not for setChecked() or setText(), so filling
// bound widgets here does not mark a line as touched.
void MPreferencePageHeading::loadControls()
{
    MPreferences* p = preferences();
    for (const HeadingLineControls& line : headingLines) {
        node(line.check)->setChecked((p->*line.shown) != 0);
        node(line.edit)->setText((p->*line.label).toQString());
    }
    node("showVersionNumber")->setChecked(p->versionLine != 0);
    node("subtitleLineEdit")->setText(p->subtitle.toQString());
    node("titleLineEdit")->setText(p->title.toQString());
}

// Only this page's fields are replaced. The touched marks stay, so a box the user has clicked
// remains independent of its label.
void MPreferencePageHeading::restoreDefaults()
{
    MPreferences defaults;
    defaults.setDefaults();
    MPreferences* p = preferences();
    for (const HeadingLineControls& line : headingLines) {
        p->*line.shown = defaults.*line.shown;
        p->*line.label = defaults.*line.label;
    }
    p->versionLine = defaults.versionLine;
    p->subtitle = defaults.subtitle;
    p->title = defaults.title;
    loadControls();
}

void MPreferencePageHeading::lineClicked(HeadingLine line, bool checked)
{
    preferences()->*headingLines[line].shown = checked ? 1 : 0;
    // Set on any click, even one that puts the box back as it was, because the click itself counts
    // as the user's decision.
    m_touched[line] = true;
}

// Until the teacher has clicked the line's box, a label shows the line and no label hides it.
void MPreferencePageHeading::labelEdited(HeadingLine line, const QString& text)
{
    const HeadingLineControls& controls = headingLines[line];
    // Stored before the touched check, so the label is kept even when the box no longer follows
    // it.
    preferences()->*controls.label = CString(text);
    if (m_touched[line])
        return;
    // Typing "N" into an empty label stores 1 and ticks the box; deleting it stores 0 and clears
    // the box. A single space is not empty, so it also shows the line.
    preferences()->*controls.shown = text.isEmpty() ? 0 : 1;
    node(controls.check)->setChecked(!text.isEmpty());
}

void MPreferencePageHeading::on_showNameLine_clicked(bool checked)
{
    lineClicked(NameLine, checked);
}

void MPreferencePageHeading::on_showDateLine_clicked(bool checked)
{
    lineClicked(DateLine, checked);
}

void MPreferencePageHeading::on_showPeriodLine_clicked(bool checked)
{
    lineClicked(PeriodLine, checked);
}

void MPreferencePageHeading::on_showAdditionalLine_clicked(bool checked)
{
    lineClicked(AdditionalLine, checked);
}

// The version line has no label to follow, so it needs no touched mark.
void MPreferencePageHeading::on_showVersionNumber_clicked(bool checked)
{
    preferences()->versionLine = checked ? 1 : 0;
}

// Titles have no check box, so the text is stored as typed, empty text included.
void MPreferencePageHeading::on_subtitleLineEdit_textEdited(const QString& text)
{
    preferences()->subtitle = CString(text);
}

void MPreferencePageHeading::on_titleLineEdit_textEdited(const QString& text)
{
    preferences()->title = CString(text);
}

void MPreferencePageHeading::on_nameLineEdit_textEdited(const QString& text)
{
    labelEdited(NameLine, text);
}

void MPreferencePageHeading::on_dateLineEdit_textEdited(const QString& text)
{
    labelEdited(DateLine, text);
}

void MPreferencePageHeading::on_periodLineEdit_textEdited(const QString& text)
{
    labelEdited(PeriodLine, text);
}

void MPreferencePageHeading::on_additionalLineEdit_textEdited(const QString& text)
{
    labelEdited(AdditionalLine, text);
}

void MPreferencePageHeading::onFormEvent(OvxWidget* changed, int)
{
    if (!changed)
        return;
    const QString& name = changed->objectName();
    // Compares the name with both widgets of each line; the loop index doubles as the HeadingLine
    // value. The controls outside the table are tried only after all four lines have failed to
    // match.
    for (int line = 0; line < 4; ++line) {
        if (name == QLatin1String(headingLines[line].check)) {
            lineClicked(HeadingLine(line), changed->isChecked());
            return;
        }
        if (name == QLatin1String(headingLines[line].edit)) {
            labelEdited(HeadingLine(line), changed->text());
            return;
        }
    }
    if (name == QLatin1String("showVersionNumber"))
        on_showVersionNumber_clicked(changed->isChecked());
    else if (name == QLatin1String("subtitleLineEdit"))
        on_subtitleLineEdit_textEdited(changed->text());
    else if (name == QLatin1String("titleLineEdit"))
        on_titleLineEdit_textEdited(changed->text());
}
