#pragma once

#include "mchart.h"

#include <QColor>

class MGeometryGraph;

// The values of a bar graph and the colour of its bars.
struct MBarSeries
{
    QList<double>* values = nullptr;
    QColor fillColor;
};

// One filled bar per value on a plane whose value axis always includes 0.
class MBarGraph : public MTwoAxisChart
{
public:
    // Texts and labels from the set; "Sample" names the horizontal axis of an unlabelled set without one.
    MBarGraph(MRealWorldData& data, const QColor& colour);
    ~MBarGraph() override;
    // A bar graph's description (its own, or a stored copy's) read back: title, axis names, values and labels.
    static bool read(const MShape& stored, MChartReading* out);

    // False for fewer than 2 values.
    bool build();
    // count × 17/108 inch.
    double preferredWidth() const;
    // One 171-twip step per grid step up to the largest value.
    double preferredHeight() const;
    // On the gridlines of the build's plane (its window and flags), worked out without making it.
    bool valuesReadable() const;
    bool isCrowded() const;

    bool showGrid = true;
    bool equalScale = false;
    bool integerSpacing = false;
    MBarSeries series;

private:
    // The vertical extent of the plane: floor(min) ... ceil(max) of the values, with 0, out to the
    // gridlines beyond them.
    void verticalWindow(int* ymin, int* ymax) const;
    // The plane build() draws on, unbuilt parts aside; null without values.
    MGeometryGraph* makeGraph(const CString& graphName) const;
    bool crowdedForBarWidth(double barWidth) const;
};
