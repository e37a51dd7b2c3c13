#include "questionclasses.h"

#include "mathclasses.h"
#include "mexpquestion.h"

void registerQuestionClasses()
{
    registerMathClasses();
    MExpQuestion::classRecord();
}
