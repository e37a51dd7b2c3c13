/*
 * Registers the core classes first and then both test classes, and passes the deletion of loaded
 * objects to destroyWithOwnedElements.
 */
#include "testobjects.h"

#include "coblist.h"
#include "coreclasses.h"

#include <QSet>

VELTO_IMPLEMENT_SERIAL(TestItem, "CObject", 1)
VELTO_IMPLEMENT_SERIAL(TestPair, "CObject", 1)

void registerTestClasses()
{
    registerCoreClasses();
    TestItem::classRecord();
    TestPair::classRecord();
}

void destroyLoadedTestObject(CObject* object)
{
    destroyWithOwnedElements(object);
}
