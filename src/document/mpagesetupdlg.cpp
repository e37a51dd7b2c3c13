/*
 * Builds the page setup form as a tree of named nodes and keeps its four margins in step with the
 * orientation and unit combos. The constructor attaches the tree; after that the code reaches each
 * control by name through node(). A change arrives at onFormEvent, which hands the new index to
 * the handler that turns or converts the margins in place. The unit is read back when the dialog
 * is constructed and written when it is destroyed, while the other values are left to whoever
 * opens the dialog.
 */
#include "mpagesetupdlg.h"

#include "ovxform.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mpagesetupdlg.h"

#include "marginunits.h"

namespace {

const QString pageSetupFormName = QStringLiteral("MPageSetupDialog");

constexpr double twipsPerInch = 1440.0;
// This is 1440 / 2.54. Only the ratio of the two constants is used, so both must count the same
// small unit.
constexpr double twipsPerCentimetre = 566.9291338582677;

OvxWidget* addPageCombo(OvxFormRecord* record, OvxWidget* parent, const char* name, const QStringList& items)
{
    OvxWidget* combo = record->addNode(parent, OvxWidget::ComboBox, QLatin1String(name));
    for (const QString& item : items)
        combo->addItem(item);
    combo->setCurrentIndex(0);
    return combo;
}

OvxWidget* addMargin(OvxFormRecord* record, OvxWidget* grid, const char* name, int row, int column)
{
    OvxWidget* spin = record->addNode(grid, OvxWidget::DoubleSpinBox, QLatin1String(name));
    spin->setDecimals(3);
    // The limits apply to the bare number, whichever unit is selected, so they also bound the
    // values written by the unit and orientation handlers.
    spin->setRange(0, 10);
    spin->setSingleStep(0.1);
    spin->setValue(0);
    spin->setGridCell(row, column);
    return spin;
}

void buildPageSetupTree(OvxFormRecord* record)
{
    OvxForm* form = record->form();
    form->setObjectName(pageSetupFormName);
    form->setClassName(pageSetupFormName);
    form->setTitle(MPageSetupDialog::tr("Page Setup"));
    form->setLayoutFlag(2, true);

    OvxWidget* column = record->addNode(form, OvxWidget::VBoxLayout, QStringLiteral("verticalLayout"));

    OvxWidget* paper = record->addNode(column, OvxWidget::GroupBox, QStringLiteral("groupBox_2"));
    OvxWidget* paperRows = record->addNode(paper, OvxWidget::GridLayout, QStringLiteral("formLayout"));
    record->addNode(paperRows, OvxWidget::Label, QStringLiteral("label_7"), MPageSetupDialog::tr("Paper Size:"))->setGridCell(0, 0);
    // The item order fixes the index a caller reads: 0 Letter, 1 A4, 2 Legal. These are not the
    // codes of MMFCDocument::pageSizeCodeFor, where A4 is 7 and Legal is 1.
    addPageCombo(record, paperRows, "paperSize",
             {MPageSetupDialog::tr("Letter (8.5\" - 11\")"), MPageSetupDialog::tr("A4 (210mm - 297mm)"),
              MPageSetupDialog::tr("Legal")})
        ->setGridCell(0, 1);
    record->addNode(paperRows, OvxWidget::Label, QStringLiteral("label_8"), MPageSetupDialog::tr("Page Orientation:"))
        ->setGridCell(1, 0);
    // Landscape has to stay at index 1, the value the orientation handler tests.
    addPageCombo(record, paperRows, "pageOrientation", {MPageSetupDialog::tr("Portrait"), MPageSetupDialog::tr("Landscape")})
        ->setGridCell(1, 1);

    OvxWidget* margins = record->addNode(column, OvxWidget::GroupBox, QStringLiteral("groupBox_3"), MPageSetupDialog::tr("Margins"));
    OvxWidget* grid = record->addNode(margins, OvxWidget::GridLayout, QStringLiteral("gridLayout"));
    grid->setGridColumnCount(4);
    record->addNode(grid, OvxWidget::Label, QStringLiteral("label_6"), MPageSetupDialog::tr("Units:"))->setGridCell(0, 0, 1, 2);
    // Centimeters has to stay at index 1. The conversion tests for it, and the index itself is
    // what gets saved, so a new order would change the meaning of stored settings.
    addPageCombo(record, grid, "unitsCombo", {MPageSetupDialog::tr("Inches"), MPageSetupDialog::tr("Centimeters")})
        ->setGridCell(0, 2, 1, 2);
    record->addNode(grid, OvxWidget::Label, QStringLiteral("label"), MPageSetupDialog::tr("Top"))->setGridCell(1, 1);
    addMargin(record, grid, "topMargin", 1, 2);
    // The left and right fields share this row with their labels on the outer sides, which is why
    // the grid has four columns.
    record->addNode(grid, OvxWidget::Label, QStringLiteral("label_3"), MPageSetupDialog::tr("Left"))->setGridCell(2, 0);
    addMargin(record, grid, "leftMargin", 2, 1);
    addMargin(record, grid, "rightMargin", 2, 2);
    record->addNode(grid, OvxWidget::Label, QStringLiteral("label_2"), MPageSetupDialog::tr("Right"))->setGridCell(2, 3);
    record->addNode(grid, OvxWidget::Label, QStringLiteral("label_4"), MPageSetupDialog::tr("Bottom"))->setGridCell(3, 1);
    addMargin(record, grid, "bottomMargin", 3, 2);

    record->addNode(column, OvxWidget::PlainWidget, QStringLiteral("buttonBox"));
    record->setButtonBoxName(QStringLiteral("buttonBox"));
}

} // namespace

MPageSetupDialog::MPageSetupDialog(QWidget* parent) : MFixedSizeDialog(parent)
{
    // Must come first, because node() goes through m_record.
    m_record = attachBuiltForm<Ui::MPageSetupDialog>(this, buildPageSetupTree);

    node("paperSize")->setAccessibleName(tr("Paper size"));
    node("pageOrientation")->setAccessibleName(tr("Page orientation"));
    node("unitsCombo")->setAccessibleName(tr("Margin units"));
    node("topMargin")->setAccessibleName(tr("Top margin"));
    node("bottomMargin")->setAccessibleName(tr("Bottom margin"));
    node("leftMargin")->setAccessibleName(tr("Left margin"));
    node("rightMargin")->setAccessibleName(tr("Right margin"));

    // The margins are still 0 here, so even if this sets off a conversion they stay 0.
    node("unitsCombo")->setCurrentIndex(readMarginUnits());
}

MPageSetupDialog::~MPageSetupDialog()
{
    // The index has to be read before the form is released, since node() needs the record.
    writeMarginUnits(node("unitsCombo")->currentIndex());
    releaseHostForm(m_record);
}

OvxForm* MPageSetupDialog::form() const
{
    return m_record->form();
}

OvxWidget* MPageSetupDialog::node(const char* name) const
{
    // Callers use the result without a null check, so the name must match one given in
    // buildPageSetupTree.
    return m_record->node(QLatin1String(name));
}

void MPageSetupDialog::onFormEvent(OvxWidget* changed, int)
{
    if (!changed)
        return;
    if (changed->objectName() == QLatin1String("pageOrientation"))
        on_pageOrientation_currentIndexChanged(changed->currentIndex());
    else if (changed->objectName() == QLatin1String("unitsCombo"))
        on_unitsCombo_currentIndexChanged(changed->currentIndex());
}

// The margins turn with the paper; the two turns undo each other.
void MPageSetupDialog::on_pageOrientation_currentIndexChanged(int index)
{
    OvxWidget* left = node("leftMargin");
    OvxWidget* top = node("topMargin");
    OvxWidget* right = node("rightMargin");
    OvxWidget* bottom = node("bottomMargin");
    // All four values are read before any is written, because each margin receives the former
    // value of a neighbour.
    const double oldLeft = left->value();
    const double oldTop = top->value();
    const double oldRight = right->value();
    const double oldBottom = bottom->value();
    // Landscape moves each margin one side clockwise. Left 1, top 2, right 3, bottom 4 become left
    // 4, top 1, right 2, bottom 3; the other branch turns them back to 1, 2, 3, 4.
    if (index == 1) {
        left->setValue(oldBottom);
        bottom->setValue(oldRight);
        right->setValue(oldTop);
        top->setValue(oldLeft);
    } else {
        left->setValue(oldTop);
        top->setValue(oldRight);
        right->setValue(oldBottom);
        bottom->setValue(oldLeft);
    }
}

// Each margin is converted into the new unit; the spin box rounds and clamps the result.
void MPageSetupDialog::on_unitsCombo_currentIndexChanged(int index)
{
    for (const char* name : {"leftMargin", "topMargin", "rightMargin", "bottomMargin"}) {
        OvxWidget* margin = node(name);
        const double value = margin->value();
        // To centimetres the factor is 1440 / 566.929 = 2.54, so 0.75 becomes 1.905. Any index
        // other than 1 converts back to inches.
        margin->setValue(index == 1 ? value * twipsPerInch / twipsPerCentimetre
                                    : value * twipsPerCentimetre / twipsPerInch);
    }
}
