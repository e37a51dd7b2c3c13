/*
 * Disturbs a solution pair in place through a fixed run of independent chance draws, several of
 * which can hit in one call, then writes the result or one of two fixed texts to out.
 */
#include "systemwronganswer.h"

#include "mexpression.h"
#include "mmathobject.h"
#include "morderedpair.h"
#include "randomfunctions.h"

void makeSystemWrongAnswer(MOrderedPair& pair, MMathObject& out, int range, bool xOnly)
{
    auto negate = [](MExpression& e) {
        e = MExpression::makeProduct(MExpression(-1), e);
        e.simplify(SIMPLIFY_STANDARD);
    };
    if (chance(20))
        negate(pair.x());
    if (chance(20))
        negate(pair.y());
    if (chance(10))
        pair.x() = MExpression(randomInt(-range, range, true));
    if (chance(10))
        pair.y() = MExpression(randomInt(-range, range, true));
    // Swapping comes after the sign changes and redraws: (2, 3) with x negated first ends as (3,
    // -2).
    if (chance(15)) {
        const MExpression x = pair.x();
        pair.x() = pair.y();
        pair.y() = x;
    }
    if (chance(5))
        out = MMathObject(chance(50) ? "No solution" : "Infinite number of solutions");
    else if (xOnly)
        out = MMathObject(pair.x());
    else
        out = MMathObject(pair);
}
