/*
 * Assembles a dialog's form and takes it down again. A record gets its node tree, its host is
 * registered, and the factory found by class name then creates the Qt form and binds nodes to
 * widgets. The factory table serves the whole process, so a class's factory has to be registered
 * before a host of that class is attached.
 */
#include "ovxformrecord.h"

#include "ovxformhost.h"
#include "ovxuireader.h"

#include <QDialogButtonBox>
#include <QPushButton>

namespace {

QHash<QString, OvxFormFactory>& factoryTable()
{
    static QHash<QString, OvxFormFactory> table;
    return table;
}

} // namespace

void setFormFactory(const QString& className, const OvxFormFactory& factory)
{
    factoryTable().insert(className, factory);
}

OvxFormFactory formFactory(const QString& className)
{
    // An unknown class gives a factory with two null pointers, which attachHostForm takes as no Qt
    // form.
    return factoryTable().value(className);
}

OvxFormRecord::OvxFormRecord() : m_form(new OvxForm)
{
}

OvxFormRecord::~OvxFormRecord()
{
    deleteButtonBoxNodes();
    delete m_form;
}

void OvxFormRecord::setNode(const QString& name, OvxWidget* node)
{
    if (!m_nodes.contains(name))
        m_nodes.insert(name, node);
}

OvxWidget* OvxFormRecord::addNode(OvxWidget* parent, OvxWidget::Kind kind, const QString& name, const QString& text)
{
    OvxWidget* node = parent->addChild(createOvxNode(kind, name));
    if (!text.isEmpty())
        node->setText(text);
    if (!OvxWidget::isLayoutKind(kind))
        setNode(node->objectName(), node);
    return node;
}

void OvxFormRecord::createButtonBoxNodes()
{
    // Frees the nodes of an earlier call, which the assignments below would otherwise leak.
    deleteButtonBoxNodes();
    // Same order as ButtonBoxRole and as the button list in bindButtonBoxNodes; the three share
    // their indexes.
    static const char* const suffixes[3] = {"_ok", "_cancel", "_restore"};
    for (int i = 0; i < 3; ++i) {
        m_buttonBoxNodes[i] = new OvxPushButton(m_buttonBoxName + QLatin1String(suffixes[i]));
        m_buttonBoxNodes[i]->setCommandButton(true);
    }
}

void OvxFormRecord::deleteButtonBoxNodes()
{
    // By reference, so the null reaches the array: releaseHostForm calls this and the record's
    // destructor calls it again.
    for (OvxWidget*& node : m_buttonBoxNodes) {
        delete node;
        node = nullptr;
    }
}

void OvxFormRecord::bindButtonBoxNodes(QWidget* host)
{
    if (!host || m_buttonBoxName.isEmpty())
        return;
    auto* box = host->findChild<QDialogButtonBox*>(m_buttonBoxName);
    if (!box)
        return;
    static const QDialogButtonBox::StandardButton buttons[3] = {
        QDialogButtonBox::Ok, QDialogButtonBox::Cancel, QDialogButtonBox::RestoreDefaults};
    for (int i = 0; i < 3; ++i) {
        if (!m_buttonBoxNodes[i])
            continue;
        if (QPushButton* button = box->button(buttons[i]))
            m_buttonBoxNodes[i]->bindTo(button);
    }
}

void bindFormRecord(QWidget* host, OvxFormRecord* record)
{
    if (!record)
        return;
    record->form()->bindWidgets(host);
    record->bindButtonBoxNodes(host);
}

OvxFormRecord* assembleHostForm(QWidget* host, const QString& uiPath)
{
    auto* record = new OvxFormRecord;
    QString error;
    if (!readUiForm(uiPath, record, &error))
        qWarning("Form %s: %s", qPrintable(uiPath), qPrintable(error));
    attachHostForm(host, record);
    return record;
}

void attachHostForm(QWidget* host, OvxFormRecord* record)
{
    record->setHost(host);
    registerHostForm(host, record->form());
    // Has to come before the factory's create, whose bindFormRecord call skips button-box nodes
    // that are still null.
    if (!record->buttonBoxName().isEmpty())
        record->createButtonBoxNodes();
    record->setFactory(formFactory(record->form()->className()));
    if (!formWidgetsSuppressed() && record->factory().create)
        record->setQtForm(record->factory().create(host, record));
}

void releaseHostForm(OvxFormRecord* record)
{
    if (!record)
        return;
    // Comes first so that hostForm no longer returns a form whose parts are being deleted.
    unregisterHostForm(record->host());
    record->deleteButtonBoxNodes();
    if (record->qtForm() && record->factory().destroy)
        record->factory().destroy(record->qtForm());
    record->setQtForm(nullptr);
    delete record;
}
