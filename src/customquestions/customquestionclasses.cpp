/*
 * Fills the shared hook with callbacks through which its users can recognise a custom question set
 * and edit questions without depending on the generator class or editing functions themselves.
 */
#include "customquestionclasses.h"

#include "mcustomquestiongenerator.h"
#include "mcustomquestionhook.h"

void registerCustomQuestionClasses()
{
    MCustomQuestionGenerator::classRecord();
    MCustomQuestionHook& hook = MCustomQuestionHook::instance();
    hook.isCustomQuestionSet = [](const MGenerator* set) {
        return dynamic_cast<const MCustomQuestionGenerator*>(set) != nullptr;
    };
    hook.canEditAsCustomQuestion = [](MQuestion* question) { return canEditAsCustomQuestion(question); };
    hook.editAsCustomQuestion = [](MQuestion* question) { return editAsCustomQuestion(question); };
}
