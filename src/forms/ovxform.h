#pragma once

#include "ovxwidget.h"

#include <QHash>

// The root of a dialog's control tree, with the dialog's title, class name and radio groups.
class OvxForm : public OvxWidget
{
public:
    OvxForm();
    ~OvxForm() override;

    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    const QString& className() const { return m_className; }
    void setClassName(const QString& name) { m_className = name; }

    // Appends the node to the group named by its radio-group name; nothing for an empty name.
    void addToRadioGroup(OvxWidget* node);
    // The members of a group in the order they were added; empty for an unknown group.
    QList<OvxWidget*> radioGroup(const QString& name) const;
    QStringList radioGroupNames() const;

    // Binds the root to the host and every other node (not layouts or spacers) to the host's
    // child widget of the same object name. Returns the names for which no widget was found.
    QStringList bindWidgets(QWidget* host);

private:
    void removeFromRadioGroups(const OvxWidget* node);
    void bindSubtree(OvxWidget* node, QWidget* host, QStringList& missing);

    QString m_title;
    QString m_className;
    QHash<QString, QList<OvxWidget*>> m_radioGroups;

    friend class OvxWidget;
};
