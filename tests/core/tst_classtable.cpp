/*
 * Checks the static class table against the classes registered at run time, along with a few
 * entries of the shared constants. QTest runs initTestCase before the other slots, and the lookups
 * depend on the registrations it makes. Table entries without a registered class are skipped, so
 * the walk covers just what has been registered by then.
 */
#include "classtable.h"
#include "cobject.h"
#include "coreclasses.h"
#include "sharedconstants.h"
#include "testregistry.h"

#include <QTest>
#include <cstring>

class TstClassTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerCoreClasses(); }

    // Every core name registered creates an object of its own class under its recorded base name.
    // That every built class is registered is checked where all libraries register theirs.
    void registeredClasses()
    {
        QCOMPARE(int(std::size(allClasses)), 223);
        for (const ClassTableEntry& entry : allClasses) {
            CRuntimeClass* record = findRuntimeClass(entry.name);
            if (!record)
                continue;
            QVERIFY2(record->baseClassName() == CString(entry.baseName), entry.name);
            if (std::strcmp(entry.name, "CObject") == 0)
                continue;
            // The caller owns the object that createObject returns. Comparing record pointers
            // catches a class that reports its base's record instead of its own.
            std::unique_ptr<CObject> made(record->createObject());
            QVERIFY2(made, entry.name);
            QVERIFY2(made->runtimeClass() == record, entry.name);
        }
        // Because the loop skips unknown names, it would pass with nothing registered; these two
        // lookups rule that out.
        QVERIFY(findRuntimeClass("CObject"));
        QVERIFY(findRuntimeClass("CObList"));
    }

    void namesThatAreNotClasses()
    {
        QVERIFY(!findRuntimeClass("MConicSection"));
        QVERIFY(!findRuntimeClass("MGenerator"));
    }

    void svgDefaults()
    {
        QCOMPARE(QByteArray(svgAttributeDefaults[0].name), QByteArray("fill"));
        QCOMPARE(QByteArray(svgAttributeDefaults[0].initialValue), QByteArray("#000"));
        int inherited = 0;
        for (const MSvgAttributeDefault& row : svgAttributeDefaults)
            inherited += row.inherited;
        // Adding up the flags counts the inherited rows, while the fixed indexes 0 and 18 pin the
        // row order.
        QCOMPARE(inherited, 16);
        QCOMPARE(QByteArray(svgAttributeDefaults[18].name), QByteArray("xml:space"));
        QCOMPARE(QByteArray(lastNotificationReceivedKey), QByteArray("Notifications/LastNotificationReceived"));
    }
};

VELTO_TEST_CLASS(TstClassTable)
#include "tst_classtable.moc"
