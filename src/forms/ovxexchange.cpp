/*
 * Moves values between dialog controls and plain fields, in a direction set by context.saving:
 * true copies from the control to the field, false from the field to the control. The exchange
 * functions take either an OvxWidget node or a Qt widget directly, and a null control leaves the
 * field alone. Radio buttons are handled as an index into a group, found through a QButtonGroup or
 * from neighbouring siblings. The quiet setters block the control's signals while they write, so
 * that loading does not look like a user's edit to connected slots.
 */
#include "ovxexchange.h"

#include "ovxform.h"
#include "ovxwidget.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace {

int textAsInt(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    // Text that is empty, not a decimal integer or out of int range counts as 0.
    return ok ? n : 0;
}

// The run of consecutive radio buttons among the parent's children that holds the button.
QList<QAbstractButton*> siblingRun(QRadioButton* button)
{
    // Walks back to the first radio button of the run, then forward to its end. With the children
    // label, A, B, C, edit and the button B, the result is A, B, C. Another kind of child between
    // two radio buttons splits them into separate runs, so the order of the children matters.
    QObject* parent = button->parent();
    if (!parent)
        return {button};
    const QObjectList& siblings = parent->children();
    const qsizetype at = siblings.indexOf(button);
    qsizetype first = at;
    while (first > 0 && qobject_cast<QRadioButton*>(siblings.at(first - 1)))
        --first;
    QList<QAbstractButton*> run;
    for (qsizetype i = first; i < siblings.size(); ++i) {
        auto* radio = qobject_cast<QRadioButton*>(siblings.at(i));
        if (!radio)
            break;
        run.append(radio);
    }
    return run;
}

QList<QAbstractButton*> radioGroupMembers(QRadioButton* button)
{
    // An explicit button group takes precedence over the sibling order.
    if (QButtonGroup* group = button->group())
        return group->buttons();
    return siblingRun(button);
}

} // namespace

void exchangeCurrentIndex(const ExchangeContext& context, OvxWidget* node, int& field)
{
    if (!node)
        return;
    if (context.saving)
        field = node->currentIndex();
    else
        setCurrentIndexQuietly(node, field);
}

void exchangeCheck(const ExchangeContext& context, OvxWidget* node, int& field)
{
    if (!node)
        return;
    // Loading treats each non-zero value as checked, but saving writes only 0 or 1, so a field of
    // 5 becomes 1 when a checked node is saved.
    if (context.saving)
        field = node->isChecked() ? 1 : 0;
    else
        node->setChecked(field != 0);
}

void exchangeCheckFlag(const ExchangeContext& context, OvxWidget* node, bool& flag)
{
    if (!node)
        return;
    if (context.saving)
        flag = node->isChecked();
    else
        node->setChecked(flag);
}

void exchangeRadioIndex(const ExchangeContext& context, OvxWidget* node, int& field)
{
    if (!node)
        return;
    // A node bound to a real QRadioButton uses the Qt grouping; other nodes fall back to the
    // form's named radio group below.
    if (auto* button = qobject_cast<QRadioButton*>(node->boundWidget())) {
        if (context.saving) {
            // Negative results mean that there is no single answer; the field then keeps its old
            // value.
            const int index = radioGroupCheckedIndex(button);
            if (index >= 0)
                field = index;
        } else {
            checkRadioGroupIndex(button, field);
        }
        return;
    }
    // Without a form the list is empty, and neither direction changes anything.
    const QList<OvxWidget*> members =
        node->form() ? node->form()->radioGroup(node->radioGroupName()) : QList<OvxWidget*>();
    if (context.saving) {
        // The first checked member wins; with none checked the field is left as it was.
        for (qsizetype i = 0; i < members.size(); ++i) {
            if (members.at(i)->isChecked()) {
                field = int(i);
                return;
            }
        }
    } else if (field >= 0 && field < members.size()) {
        // Reached only for an index within the group; other values leave the members' states
        // unchanged.
        members.at(field)->setChecked(true);
    }
}

void exchangeValue(const ExchangeContext& context, OvxWidget* node, int& field)
{
    if (!node)
        return;
    if (context.saving)
        field = node->intValue();
    else
        node->setValue(field);
}

void exchangeTextAsInt(const ExchangeContext& context, OvxWidget* node, int& field)
{
    if (!node)
        return;
    // Unreadable text does not keep the old value here: saving "abc" stores 0.
    if (context.saving)
        field = textAsInt(node->text());
    else
        node->setText(QString::number(field));
}

void exchangeText(const ExchangeContext& context, OvxWidget* node, CString& field)
{
    if (!node)
        return;
    if (context.saving) {
        field = CString(node->text());
    } else {
        // The previous state is kept and restored rather than set to false, so a node whose
        // signals the caller had already blocked stays blocked.
        const bool wasBlocked = node->blockSignals(true);
        node->setText(field.decodeToQString("UTF-8"));
        node->blockSignals(wasBlocked);
    }
}

void setCurrentIndexQuietly(OvxWidget* node, int index)
{
    if (!node)
        return;
    const bool wasBlocked = node->blockSignals(true);
    node->setCurrentIndex(index);
    node->blockSignals(wasBlocked);
}

void exchangeRadioButtonIndex(const ExchangeContext& context, QRadioButton* button, int& field)
{
    if (!button)
        return;
    if (context.saving) {
        // As with nodes, a group with nothing checked does not overwrite the field.
        const int index = radioGroupCheckedIndex(button);
        if (index >= 0)
            field = index;
    } else {
        checkRadioGroupIndex(button, field);
    }
}

void exchangeLineEditInt(const ExchangeContext& context, QLineEdit* edit, int& field)
{
    if (!edit)
        return;
    if (context.saving)
        field = textAsInt(edit->text());
    else
        edit->setText(QString::number(field));
}

void setComboIndexQuietly(QComboBox* combo, int index)
{
    if (!combo)
        return;
    // Keeps currentIndexChanged from reaching slots while the index is set by code.
    const bool wasBlocked = combo->blockSignals(true);
    combo->setCurrentIndex(index);
    combo->blockSignals(wasBlocked);
}

void setLineEditTextQuietly(QLineEdit* edit, const CString& text)
{
    if (!edit)
        return;
    const bool wasBlocked = edit->blockSignals(true);
    edit->setText(text.decodeToQString("UTF-8"));
    edit->blockSignals(wasBlocked);
}

// Gives the position of the checked button in its group, not its QButtonGroup id. Negative values
// tell the failures apart: -1 for several checked in a sibling run, -2 for a null button or a run
// with none checked, -3 for a group with none checked, -4 for a checked button absent from the
// group's list. The callers here test only for index >= 0.
int radioGroupCheckedIndex(QRadioButton* button)
{
    if (!button)
        return -2;
    if (QButtonGroup* group = button->group()) {
        QAbstractButton* checked = group->checkedButton();
        if (!checked)
            return -3;
        const qsizetype index = group->buttons().indexOf(checked);
        return index < 0 ? -4 : int(index);
    }
    const QList<QAbstractButton*> run = siblingRun(button);
    int found = -2;
    for (qsizetype i = 0; i < run.size(); ++i) {
        if (!run.at(i)->isChecked())
            continue;
        // The scan goes on after the first hit to notice a second one, as siblings need not be
        // exclusive.
        if (found >= 0)
            return -1;
        found = int(i);
    }
    return found;
}

bool checkRadioGroupIndex(QRadioButton* button, int index)
{
    if (!button)
        return false;
    // Uses the same member order as radioGroupCheckedIndex, so an index read there selects the
    // same button here while the group is unchanged.
    const QList<QAbstractButton*> members = radioGroupMembers(button);
    if (index < 0 || index >= members.size())
        return false;
    QAbstractButton* member = members.at(index);
    if (!member->isChecked())
        member->setChecked(true);
    // True means that the index was valid, even when the button was already checked.
    return true;
}
