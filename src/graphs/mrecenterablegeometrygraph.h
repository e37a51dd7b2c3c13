#pragma once

#include "mgeometrygraph.h"

// A plane that takes the range of its data instead of a window. Along an axis whose data lie on
// one side of zero the window starts at 0 and everything plotted is shifted by an offset; the
// tick labels of that axis show the true values. It stores, copies and loads as a plain plane.
class MRecenterableGeometryGraph : public MGeometryGraph
{
public:
    MRecenterableGeometryGraph(double dataXmin, double dataXmax, double dataYmin, double dataYmax, double height,
                               double width, int labelAxes, int drawGrid, int squareAspect, int labelScale,
                               CString name, int xUnitKind, int yUnitKind, int integerGridOnly);
    ~MRecenterableGeometryGraph() override;

    double dataXmin() const { return m_dataXmin; }
    double dataXmax() const { return m_dataXmax; }
    double dataYmin() const { return m_dataYmin; }
    double dataYmax() const { return m_dataYmax; }
    double xOffset() const { return m_xOffset; }
    double yOffset() const { return m_yOffset; }

    // Chooses the window and the offsets, builds the axes and relabels the shifted ones.
    void recentre(int labelAxes, int drawGrid, int squareAspect, int labelScale, int xUnitKind, int yUnitKind,
                  int integerGridOnly);
    // The tick labels of a shifted axis between the true bounds first and last.
    void relabelXAxis(double first, double last);
    void relabelYAxis(double first, double last);

    // Conversions take true values: the offsets are applied before or after the plane's own.
    void scaleElementToUnits(MGeometryElement* element) override;
    void scaleElementToPixels(MGeometryElement* element) override;
    void pointToUnits(MPoint* point) override;
    MPoint pointToUnits(const MPoint& point) override;
    void pointToPixels(MPoint* point) override;
    MPoint pointToPixels(const MPoint& point) override;
    double xToPixels(double x) override;
    double yToPixels(double y) override;
    int contains(double x, double y) override;
    int contains(const MPoint& point) override;
    // The expression shifted by the offsets; a range record comes back shifted by xOffset.
    MShape* plotFunction(MExpression expression, int curveColour, int markerColour, int isFunctionOfX, int holes,
                         int verticalAsymptotes, int horizontalAsymptote, double minStep,
                         MSolveDomain* range) override;

    // Most probe rounds while the grid step settles.
    static constexpr int maxProbeRounds = 16;

private:
    struct AxisChoice
    {
        int low = 0;
        int high = 0;
        double offset = 0;
        int first = 0;
        int last = 0;
        bool shifted = false;
    };
    // One axis: the data range (never of zero width), the other axis's window for the probes.
    AxisChoice chooseAxis(double dataMin, double dataMax, bool horizontal, int otherLow, int otherHigh,
                          int drawGrid, int squareAspect, int integerGridOnly);
    double probeStep(int span, bool horizontal, int otherLow, int otherHigh, int drawGrid, int squareAspect,
                     int integerGridOnly);
    void greyAxis(MShape* axis);

    double m_dataXmin = 0;
    double m_dataXmax = 0;
    double m_dataYmin = 0;
    double m_dataYmax = 0;
    double m_xOffset = 0;
    double m_yOffset = 0;
};
