#pragma once

// The size-of-numbers table of the polynomial and distributive-property topics: slider index 0 to 8
// gives the largest coefficient 3, 5, 8, 10, 12, 14, 20, 50 or 100; any other index gives 13.
int coefficientLimitOfIndex(int index);

// A topic whose live settings carry a size-of-numbers index of that table.
class MCoefficientSizeSource
{
public:
    virtual ~MCoefficientSizeSource() = default;
    // The index as the options dialog holds it (the settings questions are made from).
    virtual int sizeOfNumbersIndex() const = 0;
};

// The largest coefficient of the topic's current settings.
int coefficientLimit(const MCoefficientSizeSource& topic);
