// Node tree: construction, linking, destruction and lookup by name or kind.
#include "ovxwidget.h"

#include "ovxform.h"

#include <utility>

// A new node stands alone: parent and form stay null until insertChild links it. From then on the
// parent owns the node and deletes it in its own destructor.
OvxWidget::OvxWidget(Kind kind, const QString& objectName) : m_kind(kind), m_objectName(objectName)
{
}

OvxWidget::~OvxWidget()
{
    // A node deleted on its own leaves its parent and its form's radio groups. Children are cut
    // loose first so that none of them reaches back into this node or a form being destroyed.
    if (m_parent) {
        m_parent->m_children.removeOne(this);
        // A form root can have itself as its form. By the time this base destructor runs its
        // OvxForm part is already gone, so it must not be called.
        if (m_form && m_form != this)
            m_form->removeFromRadioGroups(this);
    }
    const QList<OvxWidget*> children = std::exchange(m_children, {});
    for (OvxWidget* child : children) {
        child->m_parent = nullptr;
        child->m_form = nullptr;
        delete child;
    }
}

OvxWidget* OvxWidget::addChild(OvxWidget* child)
{
    return insertChild(int(m_children.size()), child);
}

// Takes ownership of the child on success. On null the child was refused, nothing has changed and
// the caller still owns it.
OvxWidget* OvxWidget::insertChild(int index, OvxWidget* child)
{
    // Linking a node under itself or under one of its descendants would close a loop, and the
    // recursive walks and the destructor would never end.
    if (!child || child->isAncestorOrSelf(this))
        return nullptr;
    // Must come before the new parent and form are set, because leaving the old radio groups needs
    // the old form pointer.
    child->detachFromParent();
    child->m_parent = this;
    child->setFormOfSubtree(m_form);
    // The index counts the siblings left after the detach. Moving A to index 3 in [A, B, C] finds
    // two nodes, is limited to 2 and gives [B, C, A]; a negative index inserts at the front.
    m_children.insert(qBound(0, index, int(m_children.size())), child);
    return child;
}

bool OvxWidget::isAncestorOrSelf(const OvxWidget* node) const
{
    for (const OvxWidget* n = node; n; n = n->m_parent) {
        if (n == this)
            return true;
    }
    return false;
}

// Leaves the node without an owner and with its old form pointer; insertChild replaces both right
// afterwards.
void OvxWidget::detachFromParent()
{
    if (!m_parent)
        return;
    m_parent->m_children.removeOne(this);
    if (m_form && m_form != this)
        m_form->removeFromRadioGroups(this);
    m_parent = nullptr;
}

void OvxWidget::setFormOfSubtree(OvxForm* form)
{
    m_form = form;
    for (OvxWidget* child : std::as_const(m_children))
        child->setFormOfSubtree(form);
}

// Flag 0 has its own field and flags 1 to 3 sit at which - 1 in the array, so flag 3 is element 2.
// Other numbers read as false and are ignored when set.
bool OvxWidget::layoutFlag(int which) const
{
    if (which == 0)
        return m_layoutFlag != 0;
    if (which >= 1 && which <= 3)
        return m_furtherLayoutFlags[which - 1] != 0;
    return false;
}

void OvxWidget::setLayoutFlag(int which, bool on)
{
    if (which == 0)
        m_layoutFlag = on ? 1 : 0;
    else if (which >= 1 && which <= 3)
        m_furtherLayoutFlags[which - 1] = on ? 1 : 0;
}

void OvxWidget::setGridCell(int row, int column, int rowSpan, int columnSpan)
{
    m_row = row;
    m_column = column;
    m_rowSpan = rowSpan;
    m_columnSpan = columnSpan;
}

void OvxWidget::setSpacerSize(int width, int height)
{
    m_spacerWidth = width;
    m_spacerHeight = height;
}

// The separate mark tells a real range of 0 to 0 from one that was never set.
void OvxWidget::setValidatorRange(int bottom, int top)
{
    m_validatorBottom = bottom;
    m_validatorTop = top;
    m_hasValidatorRange = 1;
}

// Changes only the node's side; the form's member table is not touched here. An empty name ends
// the membership.
void OvxWidget::setRadioGroup(const QString& name)
{
    m_radioGroupName = name;
    m_inRadioGroup = !name.isEmpty();
}

namespace {

// Pre-order walk over the nodes that can be found by name.
template <typename Visit>
bool visitFindable(const OvxWidget* node, Visit& visit)
{
    // A layout or spacer is passed over, but its children are still searched. The first visit that
    // returns true ends the whole walk.
    if (!OvxWidget::isLayoutKind(node->kind()) && visit(node))
        return true;
    for (const OvxWidget* child : node->children()) {
        if (visitFindable(child, visit))
            return true;
    }
    return false;
}

// A decimal integer made of ASCII digits only, within int range; -1 otherwise.
int parseIndexSuffix(QStringView text)
{
    if (text.isEmpty())
        return -1;
    // Checked by hand because toInt would also take a sign or surrounding spaces, as in "+1".
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return -1;
    }
    // Digits alone can still overflow: "99999999999" passes the loop but fails here and gives -1.
    bool ok = false;
    const int n = text.toInt(&ok, 10);
    return ok ? n : -1;
}

} // namespace

OvxWidget* OvxWidget::findByName(const QString& name) const
{
    const OvxWidget* found = nullptr;
    auto exact = [&](const OvxWidget* node) {
        if (node->m_objectName == name) {
            found = node;
            return true;
        }
        return false;
    };
    if (visitFindable(this, exact))
        return const_cast<OvxWidget*>(found);

    // Refuses a name without '#' as well as one that starts with it. The first '#' splits the
    // name, so "a#b#1" fails on the suffix "b#1".
    const qsizetype hash = name.indexOf(u'#');
    if (hash <= 0)
        return nullptr;
    const QStringView prefix = QStringView(name).left(hash);
    int remaining = parseIndexSuffix(QStringView(name).mid(hash + 1));
    if (remaining < 0)
        return nullptr;
    auto nth = [&](const OvxWidget* node) {
        if (node->m_objectName != prefix)
            return false;
        // Counts down over the matches. For "ok#1" the first "ok" lowers remaining from 1 to 0 and
        // the second is the result; with too few matches found stays null.
        if (remaining-- == 0) {
            found = node;
            return true;
        }
        return false;
    };
    visitFindable(this, nth);
    return const_cast<OvxWidget*>(found);
}

// Unlike findByName this also returns layouts and spacers, in pre-order.
QList<OvxWidget*> OvxWidget::findAllOfKind(Kind kind) const
{
    QList<OvxWidget*> out;
    findAllOfKindInto(kind, out);
    return out;
}

void OvxWidget::findAllOfKindInto(Kind kind, QList<OvxWidget*>& out) const
{
    if (m_kind == kind)
        out.append(const_cast<OvxWidget*>(this));
    for (const OvxWidget* child : m_children)
        child->findAllOfKindInto(kind, out);
}

// The caller owns the node until it is added to a parent. Stacked widgets must get their own
// class, since the page methods look for it with dynamic_cast.
OvxWidget* createOvxNode(OvxWidget::Kind kind, const QString& objectName)
{
    switch (kind) {
    case OvxWidget::GroupBox: return new OvxGroupBox(objectName);
    case OvxWidget::Label: return new OvxLabel(objectName);
    case OvxWidget::CheckBox: return new OvxCheckBox(objectName);
    case OvxWidget::RadioButton: return new OvxRadioButton(objectName);
    case OvxWidget::PushButton: return new OvxPushButton(objectName);
    case OvxWidget::ToolButton: return new OvxToolButton(objectName);
    case OvxWidget::ComboBox: return new OvxComboBox(objectName);
    case OvxWidget::Slider: return new OvxSlider(objectName);
    case OvxWidget::SpinBox: return new OvxSpinBox(objectName);
    case OvxWidget::DoubleSpinBox: return new OvxDoubleSpinBox(objectName);
    case OvxWidget::LineEdit: return new OvxLineEdit(objectName);
    case OvxWidget::PlainTextEdit: return new OvxPlainTextEdit(objectName);
    case OvxWidget::ListWidget: return new OvxListWidget(objectName);
    case OvxWidget::StackedWidget: return new OvxStackedWidget(objectName);
    case OvxWidget::DateEdit: return new OvxDateEdit(objectName);
    default: return new OvxWidget(kind, objectName);
    }
}
