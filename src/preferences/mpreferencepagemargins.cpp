/*
 * Edits the default paper size, orientation and margins, which are stored as codes and whole twips
 * while the boxes show inches or centimetres. Loading divides twips by the current unit's factor,
 * and a change multiplies back and truncates. Changing the unit sets new limits and shows the
 * stored twips again without altering them. Turning the paper moves the four margins round the
 * page. The chosen unit is no part of the edited preferences: it is read in the constructor and
 * written in the destructor.
 */
#include "mpreferencepagemargins.h"

#include "applicationwindow.h"
#include "marginunits.h"
#include "mpreferences.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "papersize.h"
#include "prompts.h"
#include "roundingfunctions.h"
#include "ui_mpreferencepagemargins.h"

namespace {

constexpr double pageTwipsPerInch = 1440.0;
constexpr double pageTwipsPerCentimetre = 566.9291338582677; // 1440 / 2.54

// A shown value times the unit, truncated toward zero. The small allowance keeps a value that is
// a whole number of twips (0.175 inch = 252 twips) from losing a twip to binary rounding.
int shownToTwips(double shown, double factor)
{
    // Truncation makes 1 cm (566.93 twips) 566 twips, while 0.5 inch gives exactly 720.
    return truncateToInt(shown * factor + 1e-6);
}

// Pairs a spin box's object name with the MIntRect member it edits, so that loading, limits and
// change events can share one table instead of four copies of the code.
struct MarginBox
{
    const char* name;
    int MIntRect::*side;
};

const MarginBox marginBoxes[4] = {
    {"leftMargin", &MIntRect::left},
    {"topMargin", &MIntRect::top},
    {"rightMargin", &MIntRect::right},
    {"bottomMargin", &MIntRect::bottom},
};

} // namespace

MPreferencePageMargins::MPreferencePageMargins(MPreferences* edited, QWidget* parent) : MPreferencePage(edited, parent)
{
    static const bool factorySet = [] {
        setFormFactory(QStringLiteral("MPreferencePageMargins"), uicFormFactory<Ui::MPreferencePageMargins, QWidget>());
        return true;
    }();
    Q_UNUSED(factorySet);
    m_record = assembleHostForm(this, QStringLiteral(":/preferences/mpreferencepagemargins.ui"));

    // The reader gives 0 or 1 only, so the box always has a valid item.
    OvxWidget* units = node("unitsCombo");
    // Blocked so that showing the remembered unit does not run the unit slot before the margins
    // are loaded. applyUnit is called openly below; it loads the margins a second time, because
    // limits still set by the form could have clamped the first load.
    const bool wasBlocked = units->blockSignals(true);
    units->setCurrentIndex(readMarginUnits());
    units->blockSignals(wasBlocked);
    loadControls();
    applyUnit();
}

MPreferencePageMargins::~MPreferencePageMargins()
{
    // The combo box has to be read while the form record still exists, because node() looks it up
    // through m_record.
    writeMarginUnits(node("unitsCombo")->currentIndex());
    releaseHostForm(m_record);
}

OvxWidget* MPreferencePageMargins::node(const char* name) const
{
    return m_record->node(QLatin1String(name));
}

double MPreferencePageMargins::twipsPerUnit() const
{
    // Any index other than the one for inches, even -1, counts as centimetres.
    return node("unitsCombo")->currentIndex() == MarginUnitsInches ? pageTwipsPerInch : pageTwipsPerCentimetre;
}

void MPreferencePageMargins::loadControls()
{
    const MPreferences* p = preferences();
    const double factor = twipsPerUnit();
    for (const MarginBox& box : marginBoxes) {
        OvxWidget* spin = node(box.name);
        // Without the block, setMargin would store the shown value back, and that can differ from
        // the exact twips once the box has rounded or clamped it. For example, 720 twips show as
        // 0.5 inch or 1.27 cm.
        const bool wasBlocked = spin->blockSignals(true);
        spin->setValue((p->margins.*box.side) / factor);
        spin->blockSignals(wasBlocked);
    }

    // Shown with the slot connected, which writes the same code back.
    OvxWidget* paper = node("paperSize");
    // Size codes 0, 7 and 1 sit at list positions 0, 1 and 2. Any other code leaves both the box
    // and the stored size as they are. Keep this mapping in step with
    // on_paperSize_currentIndexChanged.
    if (p->defaultPageSize == 0)
        paper->setCurrentIndex(0);
    else if (p->defaultPageSize == 7)
        paper->setCurrentIndex(1);
    else if (p->defaultPageSize == 1)
        paper->setCurrentIndex(2);

    OvxWidget* orientation = node("pageOrientation");
    // Blocked because the orientation slot would turn the margins, although the stored ones
    // already belong to this orientation.
    const bool wasBlocked = orientation->blockSignals(true);
    orientation->setCurrentIndex(p->defaultPageOrientation != 0 ? 1 : 0);
    orientation->blockSignals(wasBlocked);
}

// New limits and the margins shown again in the unit; nothing is stored, even where a smaller
// limit clamps what a box held.
void MPreferencePageMargins::applyUnit()
{
    const bool inches = node("unitsCombo")->currentIndex() == MarginUnitsInches;
    for (const MarginBox& box : marginBoxes) {
        OvxWidget* spin = node(box.name);
        const bool across = box.side == &MIntRect::left || box.side == &MIntRect::right;
        const bool wasBlocked = spin->blockSignals(true);
        // The limits change before the values are loaded. A top margin of 7200 twips goes from 5
        // inches to 12.7 cm, which the old limit of 10 would clamp.
        spin->setRange(0, inches ? (across ? 8 : 10) : (across ? 20 : 25));
        spin->blockSignals(wasBlocked);
    }
    loadControls();
}

void MPreferencePageMargins::setMargin(int MIntRect::*side, double shown)
{
    preferences()->margins.*side = shownToTwips(shown, twipsPerUnit());
}

void MPreferencePageMargins::on_leftMargin_valueChanged(double value)
{
    setMargin(&MIntRect::left, value);
}

void MPreferencePageMargins::on_topMargin_valueChanged(double value)
{
    setMargin(&MIntRect::top, value);
}

void MPreferencePageMargins::on_rightMargin_valueChanged(double value)
{
    setMargin(&MIntRect::right, value);
}

void MPreferencePageMargins::on_bottomMargin_valueChanged(double value)
{
    setMargin(&MIntRect::bottom, value);
}

void MPreferencePageMargins::on_unitsCombo_currentIndexChanged(int)
{
    applyUnit();
}

void MPreferencePageMargins::on_paperSize_currentIndexChanged(int index)
{
    // An index outside 0 to 2, such as -1 for no selection, keeps the stored size.
    if (index == 0)
        preferences()->defaultPageSize = 0;
    else if (index == 1)
        preferences()->defaultPageSize = 7;
    else if (index == 2)
        preferences()->defaultPageSize = 1;
}

void MPreferencePageMargins::moveIntoBox(const char* name, double value)
{
    OvxWidget* spin = node(name);
    // The value is compared after setValue, so the box's own limits decide both whether anything
    // changed and what gets stored.
    const double before = spin->value();
    spin->setValue(value);
    // A bound box reports the change through its own signal; an unbound one is stored here.
    if (!spin->isBound() && spin->value() != before)
        onFormEvent(spin, 0);
}

// The margins turn with the paper: to landscape the old bottom edge becomes the left edge, and
// back to portrait the quarter turn is undone.
void MPreferencePageMargins::on_pageOrientation_currentIndexChanged(int index)
{
    // Saved first because the first move overwrites the left box; each later move reads a box that
    // is still untouched. Left 1, top 2, right 3, bottom 4 become left 4, top 1, right 2, bottom 3
    // in landscape, and the other branch restores them. A clamped value does not come back: 9
    // inches at the top becomes 8 at the right.
    const double left = node("leftMargin")->value();
    if (index == 1) {
        moveIntoBox("leftMargin", node("bottomMargin")->value());
        moveIntoBox("bottomMargin", node("rightMargin")->value());
        moveIntoBox("rightMargin", node("topMargin")->value());
        moveIntoBox("topMargin", left);
    } else {
        moveIntoBox("leftMargin", node("topMargin")->value());
        moveIntoBox("topMargin", node("rightMargin")->value());
        moveIntoBox("rightMargin", node("bottomMargin")->value());
        moveIntoBox("bottomMargin", left);
    }
    preferences()->defaultPageOrientation = index == 1 ? 1 : 0;
}

void MPreferencePageMargins::restoreDefaults()
{
    MPreferences defaults;
    defaults.setDefaults();
    MPreferences* p = preferences();
    // Copied as twips straight into the preferences rather than through the boxes, so no rounding
    // or turning takes place.
    p->margins = defaults.margins;
    p->defaultPageSize = defaults.defaultPageSize;
    p->defaultPageOrientation = defaults.defaultPageOrientation;
    loadControls();
}

bool MPreferencePageMargins::okToAccept()
{
    // The check covers the whole edited copy, so margins, paper and orientation are judged
    // together. On false, MPreferencesDlg::accept brings this page to the front and stays open.
    if (defaultMarginsFitPage(*preferences()))
        return true;
    promptMessage(applicationMainWindow(), QMessageBox::Warning, tr("Default Page Settings"),
                  tr("The margins leave no room on the page for the questions.  Make them smaller, or choose "
                     "larger paper or another orientation."),
                  QMessageBox::Ok);
    return false;
}

void MPreferencePageMargins::onFormEvent(OvxWidget* changed, int)
{
    if (!changed)
        return;
    const QString& name = changed->objectName();
    for (const MarginBox& box : marginBoxes) {
        // The names in marginBoxes must match the object names in the form, or a change to that
        // box is dropped without notice.
        if (name == QLatin1String(box.name)) {
            setMargin(box.side, changed->value());
            return;
        }
    }
    if (name == QLatin1String("unitsCombo"))
        on_unitsCombo_currentIndexChanged(changed->currentIndex());
    else if (name == QLatin1String("paperSize"))
        on_paperSize_currentIndexChanged(changed->currentIndex());
    else if (name == QLatin1String("pageOrientation"))
        on_pageOrientation_currentIndexChanged(changed->currentIndex());
}
