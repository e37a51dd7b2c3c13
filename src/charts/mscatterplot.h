#pragma once

#include "mchart.h"
#include "melementstyle.h"

#include <QColor>

// One dot per (x, y) pair on a plane, optionally joined in data order. Its window either starts
// at whole numbers and includes the origin, or, per axis, follows the data exactly on a
// recentring plane.
class MScatterPlot : public MTwoAxisChart
{
public:
    // The inherited values are the x values; no texts.
    MScatterPlot(QList<double>* xValues, QList<double>* yValues, const QColor& colour);
    ~MScatterPlot() override;

    // False when a data set is missing, has fewer than 2 values, or the counts differ.
    bool build();

    QList<double>* yValues = nullptr;
    MElementStyle dotStyle;
    MElementStyle lineStyle;
    bool showGrid = true;
    bool equalScale = false;
    bool integerSpacing = false;
    bool connectPoints = false;
    bool xWindowFromData = false;
    bool yWindowFromData = false;
};
