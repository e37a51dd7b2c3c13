/*
 * Holds the state that hosted forms share: a table from host object to form and a flag that turns
 * Qt forms off. The first registration creates the table; until then lookups give null and
 * unregistering does nothing.
 */
#include "ovxformhost.h"

#include <QHash>

OvxFormHost::~OvxFormHost() = default;

bool OvxFormHost::formHook(OvxWidget*, int)
{
    return false;
}

namespace {

QHash<const QObject*, OvxForm*>*& hostTable()
{
    static QHash<const QObject*, OvxForm*>* table = nullptr;
    return table;
}

int& suppressedFlag()
{
    static int flag = 0;
    return flag;
}

} // namespace

void registerHostForm(const QObject* host, OvxForm* form)
{
    if (!host)
        return;
    QHash<const QObject*, OvxForm*>*& table = hostTable();
    if (!table)
        table = new QHash<const QObject*, OvxForm*>;
    // A host has one entry, so registering it again replaces the earlier form.
    table->insert(host, form);
}

void unregisterHostForm(const QObject* host)
{
    if (QHash<const QObject*, OvxForm*>* table = hostTable())
        table->remove(host);
}

OvxForm* hostForm(const QObject* host)
{
    const QHash<const QObject*, OvxForm*>* table = hostTable();
    return table ? table->value(host, nullptr) : nullptr;
}

bool formWidgetsSuppressed()
{
    return suppressedFlag() != 0;
}

void setFormWidgetsSuppressed(bool suppressed)
{
    suppressedFlag() = suppressed ? 1 : 0;
}
