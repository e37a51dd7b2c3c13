#pragma once

#include "cstring.h"

#include <QByteArray>

class CArchive;
class CObject;

using CObjectFactory = CObject* (*)();

// Class record of a serialisable class: its name, the family it belongs to, its schema and a factory.
// Constructing a record registers it by name in the process-wide class table.
class CRuntimeClass
{
public:
    CRuntimeClass(const char* className, const char* baseClassName, CObjectFactory factory, int schema);
    virtual ~CRuntimeClass();

    CRuntimeClass(const CRuntimeClass&) = delete;
    CRuntimeClass& operator=(const CRuntimeClass&) = delete;

    virtual CString className() const;
    virtual CString baseClassName() const;
    virtual CObject* createObject() const;

    const CString& name() const { return m_className; }
    int schema() const { return m_schema; }
    CObjectFactory factory() const { return m_factory; }

private:
    CString m_className;
    CString m_baseClassName;
    int m_schema;
    CObjectFactory m_factory;
};

void registerRuntimeClass(const CString& name, CRuntimeClass* record);
CRuntimeClass* findRuntimeClass(const CString& name);
// Number of names in the class table (0 before the first registration).
int registeredClassCount();
// Every registered name, in no particular order.
QList<CString> registeredClassNames();

// Root of every serialisable class.
class CObject
{
public:
    CObject() = default;
    virtual ~CObject();

    virtual void serialize(CArchive& ar);
    virtual CRuntimeClass* runtimeClass() const;
    virtual void selfTest();

    static CRuntimeClass* classRecord();

    // The object's own fields written into a fresh in-memory archive (no tag or class record first),
    // optionally through qCompress at the given level.
    QByteArray toByteArray(bool compress = false, int level = -1);
};

// Declares the class record and the runtime-class override of a registered class.
#define VELTO_DECLARE_SERIAL(ClassName)        \
public:                                        \
    static CRuntimeClass* classRecord();       \
    CRuntimeClass* runtimeClass() const override;

// Defines the record (built and registered on first use) with the class's own factory.
#define VELTO_IMPLEMENT_SERIAL_FACTORY(ClassName, BaseName, Schema, Factory)             \
    CRuntimeClass* ClassName::classRecord()                                             \
    {                                                                                   \
        static CRuntimeClass record(#ClassName, BaseName, Factory, Schema);             \
        return &record;                                                                 \
    }                                                                                   \
    CRuntimeClass* ClassName::runtimeClass() const { return ClassName::classRecord(); }

// Defines the record with a factory that makes a default-constructed object.
#define VELTO_IMPLEMENT_SERIAL(ClassName, BaseName, Schema) \
    VELTO_IMPLEMENT_SERIAL_FACTORY(ClassName, BaseName, Schema, []() -> CObject* { return new ClassName; })
