#pragma once

#include "mchart.h"

// The five-number summary along a number line: box from the first to the third quartile with the
// median line, whiskers to the extremes that are not outliers, and the outliers as separate dots.
class MBoxWhiskersPlot : public MOneAxisChart
{
public:
    explicit MBoxWhiskersPlot(QList<double>* values);
    ~MBoxWhiskersPlot() override;

    // False (nothing built) for fewer than 4 values.
    bool build();
    // The build's crowding rule on the gaps between the quartiles, without building: true when a
    // build would be crowded whatever its number line's labels (and for fewer than 4 values).
    bool gapsCrowded() const;

    int showOutliers = 1;
    // Twips: between the number line's figure and the box, and the box's height.
    int boxGap = 72;
    int boxHeight = 360;
};
