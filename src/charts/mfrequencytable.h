#pragma once

#include "mchart.h"

// How often each value occurs, as a two-column table. With one category label per integer from
// the smallest to the largest whole value, every integer gets a row (0 for those missing);
// otherwise the rows are the distinct values.
class MFrequencyTable : public MChart
{
public:
    // Title from the set's chartTitle, first column heading from its valueName; no labels.
    explicit MFrequencyTable(MRealWorldData& data);
    ~MFrequencyTable() override;

    // False for a missing or empty data set.
    bool build();
    // Counts too even (deviation below 0.8), too few changes between neighbouring counts, or more
    // than half of the values occurring once.
    bool isCrowded() const;
};
