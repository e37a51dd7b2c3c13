/*
 * Checks the table of run-time class records. A name looked up there yields a record with a schema
 * number, a base class name and possibly a factory, and an object made by that factory must report
 * the same record back. The table is shared state: initTestCase fills it before the first lookup,
 * and a record added by one test is still there for the tests that follow.
 */
#include "coblist.h"
#include "cobject.h"
#include "testobjects.h"
#include "testregistry.h"

#include <QTest>

class TstObjectModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerTestClasses(); }

    void rootRecord()
    {
        CRuntimeClass* record = findRuntimeClass("CObject");
        QVERIFY(record);
        QCOMPARE(record, CObject::classRecord());
        QCOMPARE(record->schema(), -1);
        QVERIFY(record->baseClassName().isEmpty());
        QVERIFY(record->createObject() == nullptr);
        CObject plain;
        QCOMPARE(plain.runtimeClass(), record);
    }

    void lookupIsCaseSensitive()
    {
        QVERIFY(findRuntimeClass("CObList"));
        QVERIFY(!findRuntimeClass("coblist"));
        QVERIFY(!findRuntimeClass("COBLIST"));
        QVERIFY(!findRuntimeClass(""));
    }

    // Constructing a record is enough to register it. Two records under one name share one entry:
    // the count rises by 1, not 2, and the lookup returns the second.
    void laterRegistrationWins()
    {
        const int before = registeredClassCount();
        // Records live as long as the table that points at them.
        static CRuntimeClass first("TstRegisteredTwice", "CObject", nullptr, 1);
        static CRuntimeClass second("TstRegisteredTwice", "CObject", nullptr, 1);
        QCOMPARE(findRuntimeClass("TstRegisteredTwice"), &second);
        QCOMPARE(registeredClassCount(), before + 1);
    }

    void obListRecord()
    {
        CRuntimeClass* record = findRuntimeClass("CObList");
        QCOMPARE(record->schema(), 0);
        QVERIFY(record->baseClassName() == CString("CObject"));
        std::unique_ptr<CObject> made(record->createObject());
        auto* list = dynamic_cast<CObList*>(made.get());
        QVERIFY(list && list->isEmpty());
        QCOMPARE(made->runtimeClass(), record);
    }

    // Every registered class makes an object that reports that same record.
    void everyRegisteredClassCreatesItself()
    {
        for (const CString& name : registeredClassNames()) {
            CRuntimeClass* record = findRuntimeClass(name);
            std::unique_ptr<CObject> made(record->createObject());
            if (!made)
                continue; // records without a factory (the root, test-only records)
            QVERIFY2(made->runtimeClass() == record, name.data());
        }
    }
};

VELTO_TEST_CLASS(TstObjectModel)
#include "tst_objectmodel.moc"
