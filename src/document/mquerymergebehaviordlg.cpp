/*
 * Asks whether merged assignments are grouped by topic or placed end to end, and whether that
 * choice should stick. installAsMergeMethodQuestion hands MPreferences a callback that shows the
 * dialog and packs its state into an answer; the dialog itself saves nothing.
 */
#include "mquerymergebehaviordlg.h"

#include "applicationwindow.h"
#include "mpreferences.h"
#include "ovxform.h"
#include "ovxformhost.h"
#include "ovxformrecord.h"
#include "ovxwidget.h"
#include "ui_mquerymergebehaviordlg.h"

namespace {

const QString mergeBehaviorFormName = QStringLiteral("MQueryMergeBehaviorDlg");
const QString groupName = QStringLiteral("buttonGroup");

void buildMergeBehaviorTree(OvxFormRecord* record)
{
    OvxForm* form = record->form();
    form->setObjectName(mergeBehaviorFormName);
    form->setClassName(mergeBehaviorFormName);
    form->setTitle(MQueryMergeBehaviorDlg::tr("Merge Method"));
    form->setLayoutFlag(2, true);

    OvxWidget* column = form->addChild(createOvxNode(OvxWidget::VBoxLayout, QStringLiteral("verticalLayout")));
    OvxWidget* organize = column->addChild(createOvxNode(OvxWidget::RadioButton, QStringLiteral("organize")));
    organize->setText(MQueryMergeBehaviorDlg::tr("Group similar topics together"));
    OvxWidget* append = column->addChild(createOvxNode(OvxWidget::RadioButton, QStringLiteral("append")));
    append->setText(MQueryMergeBehaviorDlg::tr("Place the assignments end to end"));
    for (OvxWidget* radio : {organize, append}) {
        radio->setRadioGroup(groupName);
        form->addToRadioGroup(radio);
    }
    // Grouping is the default, so an untouched dialog gives 0 from appendChosen.
    organize->setChecked(true);
    OvxWidget* remember = column->addChild(createOvxNode(OvxWidget::CheckBox, QStringLiteral("remember")));
    remember->setText(MQueryMergeBehaviorDlg::tr("Always do it this way"));
    OvxWidget* box = column->addChild(createOvxNode(OvxWidget::PlainWidget, QStringLiteral("buttonBox")));

    // These nodes are created directly and not through the record, so they are registered by hand.
    // The lookups of append and remember below depend on it.
    for (OvxWidget* node : {organize, append, remember, box})
        record->setNode(node->objectName(), node);
    record->setButtonBoxName(box->objectName());
}

} // namespace

MQueryMergeBehaviorDlg::MQueryMergeBehaviorDlg(QWidget* parent) : QDialog(parent)
{
    m_record = attachBuiltForm<Ui::MQueryMergeBehaviorDlg>(this, buildMergeBehaviorTree);
}

MQueryMergeBehaviorDlg::~MQueryMergeBehaviorDlg()
{
    releaseHostForm(m_record);
}

OvxForm* MQueryMergeBehaviorDlg::form() const
{
    return m_record->form();
}

int MQueryMergeBehaviorDlg::appendChosen() const
{
    const OvxWidget* append = m_record->node(QStringLiteral("append"));
    // A missing node counts as not chosen.
    return append && append->isChecked() ? 1 : 0;
}

int MQueryMergeBehaviorDlg::rememberedMethod() const
{
    const OvxWidget* remember = m_record->node(QStringLiteral("remember"));
    // 0 or 1 is the method to keep; 2 means that nothing is to be remembered.
    return remember && remember->isChecked() ? appendChosen() : 2;
}

void MQueryMergeBehaviorDlg::installAsMergeMethodQuestion()
{
    MPreferences::setMergeMethodQuestion([] {
        // The dialog is created when the question is asked, not at installation, so the main
        // window is looked up at that moment.
        MQueryMergeBehaviorDlg dialog(applicationMainWindow());
        MMergeMethodAnswer answer;
        answer.accepted = dialog.exec() == QDialog::Accepted;
        // Filled in even after Cancel, so accepted must be checked first. Append with remember
        // ticked gives method 1 and always true.
        answer.method = dialog.appendChosen();
        answer.always = dialog.rememberedMethod() != 2;
        return answer;
    });
}
