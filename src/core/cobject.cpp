/*
 * Keeps the process-wide table that maps class names to class records, and gives the root object
 * its default behaviour. Constructing a record enters it in the table, and lookups by name then
 * lead to a factory that makes the object. The table holds plain pointers and does not own the
 * records. Nothing here locks the table.
 */
#include "cobject.h"

#include "carchive.h"
#include "coreclasses.h"

#include <QHash>

namespace {

using ClassTable = QHash<CString, CRuntimeClass*>;

ClassTable*& classTable()
{
    // Created on the first registration and kept until the process ends.
    static ClassTable* table = nullptr;
    return table;
}

} // namespace

CRuntimeClass::CRuntimeClass(const char* className, const char* baseClassName, CObjectFactory factory, int schema)
    : m_className(className)
    , m_baseClassName(baseClassName)
    , m_schema(schema)
    , m_factory(factory)
{
    registerRuntimeClass(m_className, this);
}

CRuntimeClass::~CRuntimeClass() = default;

CString CRuntimeClass::className() const
{
    return m_className;
}

CString CRuntimeClass::baseClassName() const
{
    return m_baseClassName;
}

CObject* CRuntimeClass::createObject() const
{
    // A record without a factory, such as that of CObject itself, yields null, so callers must
    // check the result.
    return m_factory ? m_factory() : nullptr;
}

void registerRuntimeClass(const CString& name, CRuntimeClass* record)
{
    ClassTable*& table = classTable();
    if (!table)
        table = new ClassTable;
    // Inserting a name again replaces the earlier record.
    table->insert(name, record);
}

CRuntimeClass* findRuntimeClass(const CString& name)
{
    const ClassTable* table = classTable();
    if (!table)
        return nullptr;
    return table->value(name, nullptr);
}

void freeRuntimeClassTable()
{
    ClassTable*& table = classTable();
    // Only the table goes, not the records; a later registration starts a new table without the
    // earlier names.
    delete table;
    table = nullptr;
}

int registeredClassCount()
{
    const ClassTable* table = classTable();
    return table ? int(table->size()) : 0;
}

QList<CString> registeredClassNames()
{
    const ClassTable* table = classTable();
    return table ? table->keys() : QList<CString>();
}

CObject::~CObject() = default;

void CObject::serialize(CArchive&)
{
}

CRuntimeClass* CObject::classRecord()
{
    static CRuntimeClass record("CObject", nullptr, nullptr, -1);
    return &record;
}

CRuntimeClass* CObject::runtimeClass() const
{
    return classRecord();
}

void CObject::selfTest()
{
}

QByteArray CObject::toByteArray(bool compress, int level)
{
    QByteArray bytes;
    {
        // The inner block ends the archive's life before the bytes are compressed or returned.
        CArchive ar(&bytes, CArchive::Store);
        serialize(ar);
        ar.detach();
    }
    return compress ? qCompress(bytes, level) : bytes;
}
