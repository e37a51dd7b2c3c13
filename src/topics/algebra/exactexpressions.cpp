/*
 * Checks the form of the whole expression, then walks down to its terms and stops at the first
 * illegal coefficient.
 */
#include "exactexpressions.h"

#include "mexpression.h"
#include "mnumber.h"
#include "mterm.h"

namespace {

bool numbersAreLegal(const MExpression& e)
{
    if (e.kind() == KindTerm)
        return e.term().coefficient().kind() != MNumber::Illegal;
    for (const MExpression* operand : e.operands()) {
        if (!numbersAreLegal(*operand))
            return false;
    }
    return true;
}

} // namespace

bool isExactlyWritten(const MExpression& e)
{
    return e.isWellFormed() && numbersAreLegal(e);
}
