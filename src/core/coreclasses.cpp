/*
 * Calls classRecord on CObject and then CObList, so both are registered.
 */
#include "coreclasses.h"

#include "coblist.h"
#include "cobject.h"

void registerCoreClasses()
{
    CObject::classRecord();
    CObList::classRecord();
}
