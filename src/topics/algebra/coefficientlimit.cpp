/*
 * Looks an index up in a fixed table, checking the range before the array is touched.
 */
#include "coefficientlimit.h"

int coefficientLimitOfIndex(int index)
{
    static const int limits[] = {3, 5, 8, 10, 12, 14, 20, 50, 100};
    if (index < 0 || index > 8)
        return 13;
    return limits[index];
}

int coefficientLimit(const MCoefficientSizeSource& topic)
{
    return coefficientLimitOfIndex(topic.sizeOfNumbersIndex());
}
