/*
 * Reports a given-up question in the log, where spendAll makes used equal the limit too.
 */
#include "mattemptbudget.h"

#include "mlogfile.h"

MExpQuestion* MAttemptBudget::cannotMakeQuestion(const char* topic) const
{
    MLogFile::application()->addFormatted(2, "%s - cannot make a question (%i of %i attempts used)", topic, m_used,
                                          m_limit);
    return nullptr;
}
