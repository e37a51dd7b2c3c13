/*
 * Registers the math classes first, then calls each question class's record function.
 */
#include "questionclasses.h"

#include "mathclasses.h"
#include "mexpquestion.h"
#include "mreadonlygenerator.h"

void registerQuestionClasses()
{
    registerMathClasses();
    MExpQuestion::classRecord();
    MReadOnlyGenerator::classRecord();
}
