#pragma once

#include "cstring.h"
#include "mintgeometry.h"
#include "mshape.h"

#include <QList>
#include <QRegularExpression>
#include <QString>

class MGeometryGraph;
class MLabel;
class MLineGraph;
class MRealWorldData;
class MRegression;

// The number text of graph descriptions (formatNumber): "%li" of a value that is a whole int, else
// every digit of its 12 significant ones, never in exponent form: 3, -4, 2.5, 1234567, 2383030.5.
CString chartNumberText(double x);

// What a chart's spoken description (a built chart's own, or a stored copy's) names: its title and
// axis names, and its values in order with their labels where it gives them (none, or one each).
// The values are read as written, to 12 significant digits.
struct MChartReading
{
    CString title;
    CString horizontalAxisName;
    CString verticalAxisName;
    QList<QString> labels;
    QList<double> values;
};

// A statistics chart: a figure built from a data set it points to (never owns), with a title,
// axis names, category labels and one spoken description. Charts keep the shape's class record,
// so a stored chart reads back as a plain shape; they exist only while a figure is built.
//
// Each kind's build() returns false and builds nothing when it lacks values; otherwise it builds
// its figure as children, places its texts, aligns itself to the text baseline, sets `crowded`
// when the result would be hard to read, and stores its description. Building twice is not done.
class MChart : public MShape
{
public:
    MChart(MRealWorldData& data, const CString& name);
    MChart(QList<double>* values, const CString& name);
    MChart(const MChart&) = delete;
    MChart& operator=(const MChart&) = delete;
    ~MChart() override;

    // Labels around the figure; frame null means the chart's bounding rectangle now. Nothing for
    // an empty text.
    void addTitleLabel(const MIntRect* frame);
    void addHorizontalAxisLabel(const MIntRect* frame);
    void addVerticalAxisLabel(const MIntRect* frame, bool rotated);

    // lead + " titled " title + ", horizontal axis " name + ", vertical axis " name, each part only
    // when its text is set.
    CString describe(const char* lead) const;
    // The description of a stored chart that describe(lead) began, read back up to the match of
    // body after it: the title and axis names into out (those the chart drew as labels are the
    // texts it drew, which tells where a name holding body's text ends), the match into body's
    // captures, what follows it into rest. False when it starts otherwise or has no body.
    static bool readDescribed(const MShape& stored, const char* lead, const QRegularExpression& body,
                              MChartReading* out, QRegularExpressionMatch* match, QString* rest);
    // The number a description wrote (chartNumberText); false for other text.
    static bool readNumber(const QString& text, double* out);
    // The items of a description's list (without its closing full stop) joined by separator, each
    // a number or a label, then divider, then a number; a label may hold the separator itself.
    // The values, and the labels of those that have one, go into out; false for any other text.
    static bool readItems(const QString& items, const QString& separator, const QString& divider,
                          MChartReading* out);
    // One label per number: grouped ("1,234.5") or as QString::number(x, 'g', 6).
    void setCategoryLabelsFromValues(const QList<double>& numbers, bool grouped);

    QList<double>* values = nullptr;
    QList<QString> categoryLabels;
    double widthInches = 2.0;
    CString title;
    CString horizontalAxisName;
    CString verticalAxisName;
    // Points.
    int titleFontSize = 12;
    int horizontalAxisFontSize = 10;
    int verticalAxisFontSize = 10;
    int tickLabelFontSize = 8;
    // Twips.
    int titleGap = 100;
    int horizontalLabelGap = 90;
    int verticalLabelGap = 90;
    int categoryLabelDrop = 120;
    bool crowded = false;

protected:
    // A label holding the text as plain text at that size (points), added as a child.
    MLabel* addTextLabel(const QString& text, const MPoint& anchor, int alignment, int points,
                         const CString& labelName);
    MIntRect frameOrBounds(const MIntRect* frame) const;
    // The title's size (12 points without a title), in twentieths of a point.
    void alignToChartBaseline();
    // The chart's description; every descendant's description is emptied.
    void setChartDescription(const CString& text);
};

// A chart drawn along a number line.
class MOneAxisChart : public MChart
{
public:
    // Title from the set's chartTitle, horizontal axis name from its valueName.
    MOneAxisChart(MRealWorldData& data, const CString& name);
    MOneAxisChart(QList<double>* values, const CString& name);
    ~MOneAxisChart() override;

    // With one category label per whole tick of the line and whole values: the line's tick
    // labels give way to the category labels.
    void addCategoryTickLabels(const MLineGraph& line);

protected:
    // floor(minimum) … ceil(maximum) of the values, one unit wide when they meet; false without values.
    bool numberLineRange(int* lo, int* hi) const;
    // numberLineRange widened out to the ticks of a line widthInches long, so that the first and
    // last tick stand at the ends of the values or beyond them.
    bool tickedNumberLineRange(int* lo, int* hi) const;
};

// A chart drawn on a coordinate plane that it owns.
class MTwoAxisChart : public MChart
{
public:
    // Title, item name, value name and labels from the set.
    MTwoAxisChart(MRealWorldData& data, const CString& name);
    MTwoAxisChart(QList<double>* values, const CString& name);
    ~MTwoAxisChart() override;

    MGeometryGraph* graph() const { return m_graph; }
    // Deletes the owned plane and takes g.
    void setGraph(MGeometryGraph* g);
    // Labels under x = first … first + count − 1 of the plane (labels null: the chart's own), all
    // turned upright when one is too wide for its unit; nothing with fewer than count texts.
    void addCategoryLabels(int first, int count, const QList<QString>* labels);
    // Category labels, then the chart takes the plane's children and places its axis names and title.
    void finishLayout(int first, int count, const QList<QString>* labels);
    void addAxisLabelsAndTitle();
    // The values lie on the plane's horizontal gridlines (or are whole on a fine grid).
    bool valuesReadable() const;
    // The whole-number value window (ymin … ymax) of a plane xmin … xmax of this chart's size
    // widened, where it ends between two horizontal gridlines, to the next gridline out: the grid
    // then reaches past the values. Unchanged without a grid.
    void widenValueWindowToGrid(int xmin, int xmax, int* ymin, int* ymax, bool drawGrid, bool squareAspect,
                                bool integerGridOnly) const;
    // The model's curve on the plane, moved with the axes; null without a plane or a curve.
    MShape* addBestFitCurve(MRegression* model, int colour);

    double heightInches = 2.0;
    double xOffset = 0.0;
    double xScale = 1.0;
    double yOffset = 0.0;
    double yScale = 1.0;

private:
    MGeometryGraph* m_graph = nullptr;
};
