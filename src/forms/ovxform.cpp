/*
 * Indexes radio nodes by group name and ties control nodes to a host's widgets by object name. The
 * group lists hold plain node pointers, so a node has to leave them before it is deleted. Binding
 * walks the tree depth first and goes on below nodes that found no widget.
 */
#include "ovxform.h"

#include <QWidget>

OvxForm::OvxForm() : OvxWidget(FormRoot, QStringLiteral("dialog"))
{
    m_form = this;
}

OvxForm::~OvxForm()
{
    m_radioGroups.clear();
}

void OvxForm::addToRadioGroup(OvxWidget* node)
{
    if (!node || node->radioGroupName().isEmpty())
        return;
    m_radioGroups[node->radioGroupName()].append(node);
}

QList<OvxWidget*> OvxForm::radioGroup(const QString& name) const
{
    return m_radioGroups.value(name);
}

QStringList OvxForm::radioGroupNames() const
{
    QStringList names = m_radioGroups.keys();
    names.sort();
    return names;
}

void OvxForm::removeFromRadioGroups(const OvxWidget* node)
{
    // Scans each group instead of looking up the node's current group name, so a node renamed
    // since it was added is still found.
    for (auto it = m_radioGroups.begin(); it != m_radioGroups.end(); ++it)
        it->removeAll(const_cast<OvxWidget*>(node));
}

QStringList OvxForm::bindWidgets(QWidget* host)
{
    QStringList missing;
    bindTo(host);
    for (OvxWidget* child : children())
        bindSubtree(child, host, missing);
    return missing;
}

void OvxForm::bindSubtree(OvxWidget* node, QWidget* host, QStringList& missing)
{
    if (node->kind() != FormRoot && !isLayoutKind(node->kind())) {
        // An empty name would match any widget: such a node stays unbound.
        QWidget* widget = (host && !node->objectName().isEmpty())
                              ? host->findChild<QWidget*>(node->objectName())
                              : nullptr;
        if (widget)
            node->bindTo(widget);
        else
            missing.append(node->objectName());
    }
    for (OvxWidget* child : node->children())
        bindSubtree(child, host, missing);
}
