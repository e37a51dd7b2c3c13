/*
 * Builds a small notice as a control tree, binds the Qt form to it, and on acceptance turns the
 * check box into a stored preference. The record returned by attachBuiltForm() links these steps:
 * form() and dialogAccepted() read through it, and the destructor releases it.
 */
#include "mjustaheadingdlg.h"

#include "mpreferences.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mjustaheadingdlg.h"

namespace {

const QString headingFormName = QStringLiteral("MJustAHeadingDlg");

// The control tree of the form: the message, the check box and the button box, one below the other.
void buildHeadingTree(OvxFormRecord* record)
{
    OvxForm* form = record->form();
    form->setObjectName(headingFormName);
    form->setClassName(headingFormName);
    form->setTitle(MJustAHeadingDlg::tr("Not a Topic"));
    form->setLayoutFlag(2, true);

    OvxWidget* column = form->addChild(createOvxNode(OvxWidget::VBoxLayout, QStringLiteral("verticalLayout")));
    OvxWidget* label = column->addChild(createOvxNode(OvxWidget::Label, QStringLiteral("label")));
    label->setText(MJustAHeadingDlg::tr(
        "What you selected is just a heading.  Please select a topic below this heading to generate questions."));
    label->setLayoutFlag(3, true);
    OvxWidget* check = column->addChild(createOvxNode(OvxWidget::CheckBox, QStringLiteral("dontShowAgain")));
    check->setText(MJustAHeadingDlg::tr("Don't show this again"));
    check->setChecked(false);
    OvxWidget* box = column->addChild(createOvxNode(OvxWidget::PlainWidget, QStringLiteral("buttonBox")));

    // Registers each control under its object name; dialogAccepted() finds the check box by that
    // name, so the two spellings must stay equal.
    for (OvxWidget* node : {label, check, box})
        record->setNode(node->objectName(), node);
    record->setButtonBoxName(box->objectName());
}

} // namespace

MJustAHeadingDlg::MJustAHeadingDlg(QWidget* parent) : MFixedSizeDialog(parent)
{
    m_record = attachBuiltForm<Ui::MJustAHeadingDlg>(this, buildHeadingTree);

    connect(this, &QDialog::accepted, this, &MJustAHeadingDlg::dialogAccepted);
    // The size hint is meaningful only after the form has been attached.
    resize(sizeHint());
}

MJustAHeadingDlg::~MJustAHeadingDlg()
{
    releaseHostForm(m_record);
}

OvxForm* MJustAHeadingDlg::form() const
{
    return m_record->form();
}

void MJustAHeadingDlg::dialogAccepted()
{
    OvxWidget* check = m_record->node(QStringLiteral("dontShowAgain"));
    // A missing check box counts as unchecked, which gives 1 and keeps the notice on.
    const int warn = check && check->isChecked() ? 0 : 1;
    MPreferences& preferences = MPreferences::global();
    // An unchanged value returns here, so the preferences are not written for nothing.
    if (warn == preferences.warnOnHeadingClick)
        return;
    preferences.warnOnHeadingClick = warn;
    preferences.save();
}
