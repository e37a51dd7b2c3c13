#pragma once

#include "ovxform.h"

#include <QDialog>
#include <QHash>
#include <QString>
#include <QWidget>

class OvxFormRecord;

// A dialog class's pair of functions that make its Qt form on a host and bind the host's control
// tree to it, and that delete such a Qt form. Unset pointers mean the dialog gets no Qt form.
using OvxFormCreateFunction = void* (*)(QWidget* host, OvxFormRecord* record);
using OvxFormDestroyFunction = void (*)(void* qtForm);

struct OvxFormFactory
{
    OvxFormCreateFunction create = nullptr;
    OvxFormDestroyFunction destroy = nullptr;
};

// The factories by dialog class name (the class name of the form description).
void setFormFactory(const QString& className, const OvxFormFactory& factory);
OvxFormFactory formFactory(const QString& className);

// What a dialog that owns a form keeps: the named nodes its code uses, the control tree, the host,
// the Qt form object and the nodes of the button box's standard buttons. Nodes belong to the tree
// (button-box nodes to the record).
class OvxFormRecord
{
public:
    enum ButtonBoxRole { ButtonBoxOk = 0, ButtonBoxCancel = 1, ButtonBoxRestore = 2 };

    OvxFormRecord();
    ~OvxFormRecord();

    OvxFormRecord(const OvxFormRecord&) = delete;
    OvxFormRecord& operator=(const OvxFormRecord&) = delete;

    OvxForm* form() const { return m_form; }
    QWidget* host() const { return m_host; }
    void setHost(QWidget* host) { m_host = host; }
    void* qtForm() const { return m_qtForm; }
    void setQtForm(void* qtForm) { m_qtForm = qtForm; }
    const OvxFormFactory& factory() const { return m_factory; }
    void setFactory(const OvxFormFactory& factory) { m_factory = factory; }

    // The node the builder stored under the name; null when none.
    OvxWidget* node(const QString& name) const { return m_nodes.value(name, nullptr); }
    // Stores the node unless one is stored under that name already.
    void setNode(const QString& name, OvxWidget* node);
    // Builds a tree in code: a new node of the kind under parent, with the text when one is given,
    // stored under its name unless it is a layout.
    OvxWidget* addNode(OvxWidget* parent, OvxWidget::Kind kind, const QString& name, const QString& text = QString());

    // The object name of the form's standard button box (empty when it has none).
    const QString& buttonBoxName() const { return m_buttonBoxName; }
    void setButtonBoxName(const QString& name) { m_buttonBoxName = name; }
    // Three push-button nodes named after the box with "_ok", "_cancel" and "_restore".
    void createButtonBoxNodes();
    void deleteButtonBoxNodes();
    OvxWidget* buttonBoxNode(ButtonBoxRole role) const { return m_buttonBoxNodes[role]; }
    // Binds them to the box's OK, Cancel and Restore Defaults buttons where the box has them.
    void bindButtonBoxNodes(QWidget* host);

private:
    QHash<QString, OvxWidget*> m_nodes;
    OvxForm* m_form;
    QWidget* m_host = nullptr;
    void* m_qtForm = nullptr;
    OvxFormFactory m_factory;
    QString m_buttonBoxName;
    OvxWidget* m_buttonBoxNodes[3] = {nullptr, nullptr, nullptr};
};

// Binding done by every create function after the Qt form's setup: the tree by object name (the
// names not found are dropped), then the button-box nodes.
void bindFormRecord(QWidget* host, OvxFormRecord* record);

// The factory of a uic-generated form class whose setupUi takes a Host.
template <typename UiForm, typename Host = QWidget>
OvxFormFactory uicFormFactory()
{
    OvxFormFactory factory;
    factory.create = [](QWidget* host, OvxFormRecord* record) -> void* {
        auto* ui = new UiForm;
        ui->setupUi(static_cast<Host*>(host));
        bindFormRecord(host, record);
        return ui;
    };
    factory.destroy = [](void* qtForm) { delete static_cast<UiForm*>(qtForm); };
    return factory;
}

// Construction of a dialog's form: a new record, its tree read from the form description at
// uiPath, the host registered for the form, the button-box nodes when the form has a button box,
// and, unless form widgets are suppressed, the Qt form made by the class's factory. A description
// that cannot be read is reported as a warning and leaves the tree as far as it was read.
OvxFormRecord* assembleHostForm(QWidget* host, const QString& uiPath);
// The same for a record whose node tree is already built: host, registration, button-box nodes and
// the Qt form from the factory registered under the form's class name.
void attachHostForm(QWidget* host, OvxFormRecord* record);
// A dialog whose node tree is built in code: a new record filled by buildTree, the uic form class
// registered (once) as the Qt form of the tree's class name, the record attached to the host, and
// the tree's title as the host's window title.
template <typename UiForm>
OvxFormRecord* attachBuiltForm(QWidget* host, void (*buildTree)(OvxFormRecord* record))
{
    auto* record = new OvxFormRecord;
    buildTree(record);
    static const bool registered = [record] {
        setFormFactory(record->form()->className(), uicFormFactory<UiForm, QDialog>());
        return true;
    }();
    Q_UNUSED(registered);
    attachHostForm(host, record);
    host->setWindowTitle(record->form()->title());
    return record;
}
// Destruction in the reverse order: unregistered host, button-box nodes, Qt form (through the
// factory), tree, record. Null does nothing.
void releaseHostForm(OvxFormRecord* record);
