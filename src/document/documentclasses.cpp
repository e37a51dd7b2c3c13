#include "documentclasses.h"

#include "mheading.h"
#include "questionclasses.h"

void registerDocumentClasses()
{
    registerQuestionClasses();
    MHeading::classRecord();
}
