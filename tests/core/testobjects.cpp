#include "testobjects.h"

#include "coreclasses.h"

VELTO_IMPLEMENT_SERIAL(TestItem, "CObject", 1)
VELTO_IMPLEMENT_SERIAL(TestPair, "CObject", 1)

void registerTestClasses()
{
    registerCoreClasses();
    TestItem::classRecord();
    TestPair::classRecord();
}
