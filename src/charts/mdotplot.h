#pragma once

#include "mchart.h"

class MLineGraph;

// One dot per value stacked above its place on a number line.
class MDotPlot : public MOneAxisChart
{
public:
    // Title and horizontal axis name from the set.
    explicit MDotPlot(MRealWorldData& data);
    explicit MDotPlot(QList<double>* values);
    ~MDotPlot() override;
    // A dot plot's description (its own, or a stored copy's) read back: title and axis name, and its values, each as often as
    // it has dots, from the smallest.
    static bool read(const MShape& stored, MChartReading* out);

    // False for an empty data set.
    bool build();
    // Inches for 25 twips between ticks and one dot per whole unit; 2.0 when that is negative.
    double preferredWidth() const;
    // Ticks closer than a dot and a little; true without values.
    bool isCrowded() const;

    // Twips: height of the lowest dot's band above the axis, dot diameter, vertical gap between
    // stacked dots, and how far the axis reaches past its end ticks.
    int axisGap = 72;
    int dotSize = 180;
    int dotSpacing = 45;
    int axisOverhang = 185;
};
