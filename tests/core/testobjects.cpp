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
    if (auto* list = dynamic_cast<CObList*>(object)) {
        QSet<CObject*> deleted;
        while (!list->isEmpty()) {
            CObject* element = list->takeHead();
            if (element && element != list && !deleted.contains(element)) {
                deleted.insert(element);
                destroyLoadedTestObject(element);
            }
        }
    }
    delete object;
}
