/*
 * Holds one shared set of replaceable callbacks through which callers ask whether a question set
 * is custom and whether a question can be edited as one. With the defaults, which reset() puts
 * back, the set itself answers the first question and editing is refused.
 */
#include "mcustomquestionhook.h"

#include "mgenerator.h"

namespace {

MCustomQuestionHook defaultCustomQuestionHook()
{
    MCustomQuestionHook hook;
    hook.isCustomQuestionSet = [](const MGenerator* set) { return set && set->isCustomQuestionSet(); };
    hook.canEditAsCustomQuestion = [](MQuestion*) { return false; };
    hook.editAsCustomQuestion = [](MQuestion*) { return false; };
    return hook;
}

} // namespace

MCustomQuestionHook& MCustomQuestionHook::instance()
{
    static MCustomQuestionHook hook = defaultCustomQuestionHook();
    return hook;
}

void MCustomQuestionHook::reset()
{
    instance() = defaultCustomQuestionHook();
}

// An emptied callback falls back to the same test the default makes, in which a null set is not
// custom.
bool MCustomQuestionHook::isCustomSet(const MGenerator* set) const
{
    if (isCustomQuestionSet)
        return isCustomQuestionSet(set);
    return set && set->isCustomQuestionSet();
}

bool MCustomQuestionHook::canEdit(MQuestion* question) const
{
    return canEditAsCustomQuestion ? canEditAsCustomQuestion(question) : false;
}

bool MCustomQuestionHook::edit(MQuestion* question) const
{
    return editAsCustomQuestion ? editAsCustomQuestion(question) : false;
}
