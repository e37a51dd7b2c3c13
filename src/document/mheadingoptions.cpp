/*
 * Lets the user edit an assignment's heading on a working copy, so that cancelling costs nothing.
 * The constructor builds the control tree, copies the document's heading, hands the preview the
 * address of that copy and fills the controls from it. After that a change in a control arrives at
 * onFormEvent, which picks the slot by object name; the slot writes one field of the copy and
 * calls update(). Only editHeading passes the copy back to the document, once the dialog has been
 * accepted.
 */
#include "mheadingoptions.h"

#include "mdocument.h"
#include "mheadingwidget.h"
#include "ovxform.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mheadingoptions.h"

namespace {

const QString headingOptionsFormName = QStringLiteral("MHeadingOptions");

// The control tree: the title boxes, the student-information box, the version controls and the
// button box, as the Qt form lays them out below the preview.
void buildHeadingOptionsTree(OvxFormRecord* record)
{
    OvxForm* form = record->form();
    form->setObjectName(headingOptionsFormName);
    form->setClassName(headingOptionsFormName);
    form->setTitle(MHeadingOptions::tr("Modify Heading"));
    form->setLayoutFlag(2, true);

    OvxWidget* column = record->addNode(form, OvxWidget::VBoxLayout, QStringLiteral("verticalLayout"));
    OvxWidget* row = record->addNode(column, OvxWidget::HBoxLayout, QStringLiteral("horizontalLayout"));

    // Title 1 edits the heading's subtitle and Title 2 its title: the heading paints the subtitle
    // on the top line and the title, in the larger font, beneath it.
    OvxWidget* titles = record->addNode(row, OvxWidget::VBoxLayout, QStringLiteral("titleColumn"));
    OvxWidget* box1 = record->addNode(titles, OvxWidget::GroupBox, QStringLiteral("groupBox"), MHeadingOptions::tr("Title 1"));
    record->addNode(box1, OvxWidget::LineEdit, QStringLiteral("title1"));
    OvxWidget* box2 = record->addNode(titles, OvxWidget::GroupBox, QStringLiteral("groupBox_2"), MHeadingOptions::tr("Title 2"));
    record->addNode(box2, OvxWidget::LineEdit, QStringLiteral("title2"));

    OvxWidget* box3 =
        record->addNode(row, OvxWidget::GroupBox, QStringLiteral("groupBox_3"), MHeadingOptions::tr("Student Information"));
    OvxWidget* grid = record->addNode(box3, OvxWidget::GridLayout, QStringLiteral("gridLayout"));
    grid->setGridColumnCount(2);
    // One entry per grid row. The object names must match the strings used in loadControls and
    // onFormEvent. QT_TRANSLATE_NOOP only marks the texts for extraction; the tr call in the loop
    // translates them.
    const struct
    {
        const char* check;
        const char* edit;
        const char* text;
    } lines[] = {
        {"showName", "nameLabel", QT_TRANSLATE_NOOP("MHeadingOptions", "Show name line and label it")},
        {"showDate", "dateLabel", QT_TRANSLATE_NOOP("MHeadingOptions", "Show date line and label it")},
        {"showPeriod", "periodLabel", QT_TRANSLATE_NOOP("MHeadingOptions", "Show period line and label it")},
        {"showAdditional", "additionalLabel", QT_TRANSLATE_NOOP("MHeadingOptions", "Show additional line and label it")},
    };
    int line = 0;
    for (const auto& l : lines) {
        // The check box goes in column 0 and its label edit in column 1, so the third entry,
        // showPeriod, fills cells (2, 0) and (2, 1).
        record->addNode(grid, OvxWidget::CheckBox, QLatin1String(l.check), MHeadingOptions::tr(l.text))->setGridCell(line, 0);
        record->addNode(grid, OvxWidget::LineEdit, QLatin1String(l.edit))->setGridCell(line, 1);
        ++line;
    }

    OvxWidget* versionColumn = record->addNode(row, OvxWidget::VBoxLayout, QStringLiteral("versionColumn"));
    OvxWidget* versionRow = record->addNode(versionColumn, OvxWidget::HBoxLayout, QStringLiteral("versionRow"));
    record->addNode(versionRow, OvxWidget::Label, QStringLiteral("label"), MHeadingOptions::tr("Version:"));
    // A default-constructed heading has version 0, which lies outside this range; loadControls
    // deals with that.
    record->addNode(versionRow, OvxWidget::SpinBox, QStringLiteral("version"))->setRange(1, 99);
    record->addNode(versionColumn, OvxWidget::CheckBox, QStringLiteral("showVersion"), MHeadingOptions::tr("Include the version number"));

    record->addNode(column, OvxWidget::PlainWidget, QStringLiteral("buttonBox"));
    record->setButtonBoxName(QStringLiteral("buttonBox"));
}

} // namespace

MHeadingOptions::MHeadingOptions(MDocument* document, QWidget* parent) : MFixedSizeDialog(parent)
{
    // Must come first: node() looks controls up through this record, and loadControls and the
    // lines after it depend on that.
    m_record = attachBuiltForm<Ui::MHeadingOptions>(this, buildHeadingOptionsTree);
    // The form may already hold a preview; one is created only when it does not, with the dialog
    // as its parent.
    m_preview = findChild<MHeadingWidget*>(QStringLiteral("preview"));
    if (!m_preview) {
        m_preview = new MHeadingWidget(this);
        m_preview->setObjectName(QStringLiteral("preview"));
    }

    // Without a document the working copy keeps its initial contents and the preview is given no
    // document.
    if (document) {
        m_heading = document->heading();
        m_preview->setDocument(document);
    }
    m_preview->setHeading(&m_heading);

    // Runs after the heading has been copied, or the controls would show the initial contents
    // instead of the document's.
    loadControls();

    // Selecting the whole title lets the first keystroke replace it.
    OvxWidget* title2 = node("title2");
    title2->setFocus();
    title2->selectAll();

    // These controls carry no caption of their own, as it sits on a group box, check box or label
    // next to them, so assistive tools get a name here.
    node("title1")->setAccessibleName(tr("Title 1"));
    title2->setAccessibleName(tr("Title 2"));
    node("nameLabel")->setAccessibleName(tr("Name label"));
    node("dateLabel")->setAccessibleName(tr("Date label"));
    node("periodLabel")->setAccessibleName(tr("Period label"));
    node("additionalLabel")->setAccessibleName(tr("Additional label"));
    node("version")->setAccessibleName(tr("Version"));

    resize(sizeHint());
}

MHeadingOptions::~MHeadingOptions()
{
    releaseHostForm(m_record);
}

OvxForm* MHeadingOptions::form() const
{
    return m_record->form();
}

// Callers use the result without a null check, so the name must be one that
// buildHeadingOptionsTree added.
OvxWidget* MHeadingOptions::node(const char* name) const
{
    return m_record->node(QLatin1String(name));
}

// Bound controls report their changes through the slots, which write the same values back.
void MHeadingOptions::loadControls()
{
    node("title1")->setText(m_heading.subtitle.toQString());
    node("title2")->setText(m_heading.title.toQString());
    node("nameLabel")->setText(m_heading.nameLabel.toQString());
    node("dateLabel")->setText(m_heading.dateLabel.toQString());
    node("periodLabel")->setText(m_heading.periodLabel.toQString());
    node("additionalLabel")->setText(m_heading.additionalLabel.toQString());
    node("showName")->setChecked(m_heading.includeName);
    node("showDate")->setChecked(m_heading.includeDate);
    node("showPeriod")->setChecked(m_heading.includePeriod);
    node("showAdditional")->setChecked(m_heading.includeAdditional);
    OvxWidget* version = node("version");
    // Version 0 becomes 1 here and 150 becomes 99, so accepting the dialog stores the clamped
    // number even if no control was touched.
    version->setValue(m_heading.version);
    // The spin box may have clamped the identifier without reporting a change (it already showed
    // the clamped value); keep the copy on what the teacher sees.
    m_heading.version = version->intValue();
    node("showVersion")->setChecked(m_heading.includeVersion);
}

// Routes a change by the control's object name and passes on the state read from the control
// itself; the int argument is unused. Names without a branch are ignored, so a new control needs a
// node in the tree, a line in loadControls and a branch here.
void MHeadingOptions::onFormEvent(OvxWidget* changed, int)
{
    if (!changed)
        return;
    const QString& name = changed->objectName();
    if (name == QLatin1String("title1"))
        on_title1_textChanged(changed->text());
    else if (name == QLatin1String("title2"))
        on_title2_textChanged(changed->text());
    else if (name == QLatin1String("nameLabel"))
        on_nameLabel_textChanged(changed->text());
    else if (name == QLatin1String("dateLabel"))
        on_dateLabel_textChanged(changed->text());
    else if (name == QLatin1String("periodLabel"))
        on_periodLabel_textChanged(changed->text());
    else if (name == QLatin1String("additionalLabel"))
        on_additionalLabel_textChanged(changed->text());
    else if (name == QLatin1String("version"))
        on_version_valueChanged(changed->intValue());
    else if (name == QLatin1String("showName"))
        on_showName_toggled(changed->isChecked());
    else if (name == QLatin1String("showDate"))
        on_showDate_toggled(changed->isChecked());
    else if (name == QLatin1String("showPeriod"))
        on_showPeriod_toggled(changed->isChecked());
    else if (name == QLatin1String("showAdditional"))
        on_showAdditional_toggled(changed->isChecked());
    else if (name == QLatin1String("showVersion"))
        on_showVersion_toggled(changed->isChecked());
}

void MHeadingOptions::on_title1_textChanged(const QString& text)
{
    m_heading.subtitle = CString(text);
    update();
}

void MHeadingOptions::on_title2_textChanged(const QString& text)
{
    m_heading.title = CString(text);
    update();
}

// An emptied label drops its blank from the painted heading even while its check box stays set.
void MHeadingOptions::on_nameLabel_textChanged(const QString& text)
{
    m_heading.nameLabel = CString(text);
    update();
}

void MHeadingOptions::on_dateLabel_textChanged(const QString& text)
{
    m_heading.dateLabel = CString(text);
    update();
}

void MHeadingOptions::on_periodLabel_textChanged(const QString& text)
{
    m_heading.periodLabel = CString(text);
    update();
}

void MHeadingOptions::on_additionalLabel_textChanged(const QString& text)
{
    m_heading.additionalLabel = CString(text);
    update();
}

// Stored whether or not the version is shown; includeVersion alone decides that.
void MHeadingOptions::on_version_valueChanged(int value)
{
    m_heading.version = value;
    update();
}

// Leaves the label text alone, so ticking the box again brings the same line back.
void MHeadingOptions::on_showName_toggled(bool checked)
{
    m_heading.includeName = checked;
    update();
}

void MHeadingOptions::on_showDate_toggled(bool checked)
{
    m_heading.includeDate = checked;
    update();
}

void MHeadingOptions::on_showPeriod_toggled(bool checked)
{
    m_heading.includePeriod = checked;
    update();
}

void MHeadingOptions::on_showAdditional_toggled(bool checked)
{
    m_heading.includeAdditional = checked;
    update();
}

// The identifier shares the first row with the name blank and still appears there when the name
// line is off.
void MHeadingOptions::on_showVersion_toggled(bool checked)
{
    m_heading.includeVersion = checked;
    update();
}

// Returns true whenever the dialog is accepted, even if no field was changed; on false the
// document's heading has not been set.
bool MHeadingOptions::editHeading(MDocument& document, QWidget* parent)
{
    MHeadingOptions dialog(&document, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The heading is read while the dialog, a local object, still exists.
    document.setHeading(dialog.heading());
    return true;
}
