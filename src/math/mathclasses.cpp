#include "mathclasses.h"

#include "mmathobject.h"

void registerMathClasses()
{
    MMathObject::classRecord();
}
