/*
 * Registers class records in a fixed order: questions, then heading, then document.
 */
#include "documentclasses.h"

#include "mheading.h"
#include "mmfcdocument.h"
#include "questionclasses.h"

void registerDocumentClasses()
{
    registerQuestionClasses();
    MHeading::classRecord();
    MMFCDocument::classRecord();
}
