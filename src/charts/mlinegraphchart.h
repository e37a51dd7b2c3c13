#pragma once

#include "mchart.h"
#include "melementstyle.h"

#include <QColor>

class MGeometryGraph;

// One line of a line graph: its values (not owned) and the styles of its line and dots. Copies
// share nothing; destruction releases the dot style, then the line style.
struct MChartSeries
{
    MChartSeries() = default;
    // Line: the colour, width 16, pen code 0x2100; dots: the colour, width 80, pen code 0.
    MChartSeries(QList<double>* values, const QColor& colour);

    QList<double>* values = nullptr;
    MElementStyle lineStyle;
    MElementStyle dotStyle;
};

// One polyline per series against a value axis that always includes 0, with a dot at every point.
class MLineGraphChart : public MTwoAxisChart
{
public:
    // Texts and labels from the set; the set's values are the first series.
    MLineGraphChart(MRealWorldData& data, const QColor& colour);
    ~MLineGraphChart() override;
    // A line graph's description (its own, or a stored copy's) read back: title, axis names, the values of its one line and
    // their labels; false for a graph of two lines.
    static bool read(const MShape& stored, MChartReading* out);

    // False without values or when a series has fewer than 2 values.
    bool build();
    // 100 twips a point, 200 when every point has a label.
    double preferredWidth() const;
    double preferredHeight() const;
    // The largest maximum of all series.
    double largestValue() const;
    // Every series on the gridlines of the build's plane, worked out without making it.
    bool valuesReadable() const;
    bool isCrowded() const;

    bool showGrid = true;
    bool showDots = true;
    bool wholeVerticalGridLines = true;
    bool equalScale = false;
    bool integerSpacing = false;
    MChartSeries firstSeries;
    QList<MChartSeries> furtherSeries;

private:
    QList<const MChartSeries*> allSeries() const;
    // The largest series count.
    int pointCount() const;
    // Points across: the count, or one less when every point has a label.
    int windowWidth() const;
    bool labelled() const;
    bool seriesUsable() const;
    // The vertical extent of the plane: floor of the smallest value ... ceil of the largest, with 0,
    // out to the gridlines beyond them.
    void verticalWindow(int* ymin, int* ymax) const;
    MGeometryGraph* makeGraph(const CString& graphName) const;
};
