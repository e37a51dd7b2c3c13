/*
 * Compares the signs of approximated values with no variable set, testing strict signs first and
 * near zero last.
 */
#include "expressionsigns.h"

#include "mexpression.h"
#include "numberfunctions.h"

bool haveSameSign(MExpression a, MExpression b)
{
    double x = 0;
    double y = 0;
    if (!a.approximate(&x, 0, 0.0) || !b.approximate(&y, 0, 0.0))
        return false;
    if ((x < 0 && y < 0) || (x > 0 && y > 0))
        return true;
    return nearlyEqual(x, 0, 4) && nearlyEqual(y, 0, 4);
}
