#pragma once

#include "mchart.h"

// The values as a stem-and-leaf table with a key below it. The leaf unit (what one leaf digit
// counts) is chosen so that the table has about seven stems unless the caller sets it.
class MStemAndLeafPlot : public MChart
{
public:
    // Title from the set's displayTitle.
    explicit MStemAndLeafPlot(MRealWorldData& data);
    explicit MStemAndLeafPlot(QList<double>* values);
    ~MStemAndLeafPlot() override;

    // False for fewer than 2 values, and when a value counted in leaf units does not fit an int.
    bool build();
    // The power of ten from 10^-7 to 10^5 whose stem count is nearest 7, the smaller on a tie;
    // units whose leaf counts do not fit an int take no part. 0 when none qualifies.
    double chooseLeafUnit() const;
    // The build's crowding rule without building; true when the plot cannot be built. Values below
    // zero count as crowded: their stems lose the sign.
    bool isCrowded() const;

    // Value of one leaf digit; 0 or less: the build chooses it.
    double leafUnit = -1.0;
};

// A value split by a leaf unit: its count of leaf units, stem (toward zero) and leaf digit. False
// when the count does not fit an int.
bool splitStemAndLeaf(double value, double unit, int* units, int* stem, int* leaf);
