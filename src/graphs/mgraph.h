#pragma once

#include "cobject.h"
#include "mgraphfeature.h"
#include "mprintable.h"

#include <QList>
#include <QRectF>

#include <cstdint>
#include <vector>

class CArchive;
class MLinearEquation;
class MPaintContext;

// A small printable coordinate graph drawn straight onto the paint context: an integer window
// at a size in inches, a light grid, axes with arrowheads, numeric labels, and its features
// (curves, vertical lines and points), with the inequality regions of curves and vertical lines
// shaded.
//
// Drawing needs xMin < xMax, yMin < yMax, positive sizes of at most GraphMaxDrawnTwips and the
// origin inside the window; any other graph measures as an empty box and draws nothing.
class MGraph : public CObject, public MPrintable
{
    VELTO_DECLARE_SERIAL(MGraph)

public:
    static constexpr int LightGreyShade = 0xDCDCDC;

    // -5..5 on both axes, 3 x 3 inches, grid and labels shown.
    MGraph();
    MGraph(int xMin, int xMax, int yMin, int yMax, double height, double width);
    // Every field, answer colours and shade included, and copies of the features.
    MGraph(const MGraph& other) = default;
    MGraph& operator=(const MGraph& other) = default;
    ~MGraph() override;

    int xMin() const { return m_xMin; }
    int xMax() const { return m_xMax; }
    int yMin() const { return m_yMin; }
    int yMax() const { return m_yMax; }
    double height() const { return m_height; }
    double width() const { return m_width; }
    bool showGrid() const { return m_showGrid != 0; }
    void setShowGrid(bool show) { m_showGrid = show ? 1 : 0; }
    bool showLabels() const { return m_showLabels != 0; }
    void setShowLabels(bool show) { m_showLabels = show ? 1 : 0; }
    int answerColors() const { return m_answerColors; }
    // 0x00BBGGRR.
    int shadeColor() const { return m_shadeColor; }

    // Features
    const QList<MGraphFunction>& functions() const { return m_functions; }
    const QList<MVerticalLine>& verticalLines() const { return m_verticalLines; }
    const QList<MGraphPoint>& points() const { return m_points; }
    void addFunction(const MGraphFunction& function);
    void addVerticalLine(const MVerticalLine& line);
    void addPoint(const MGraphPoint& point);
    // For Ax + By = C: B != 0 adds the right side of the slope-intercept form as a function,
    // otherwise the vertical line x = C / A, either in colour 0xD20000, width 25, solid, without
    // shading. A = B = 0 is no line and adds nothing.
    void addLinearEquation(const MLinearEquation& line);
    void deleteAllFeatures();
    // The other graph's features and shade in place of this graph's; window, sizes and flags stay.
    void replaceFeaturesWith(const MGraph& other);
    // Red features on a light red shade; grid, axes and labels keep their colours.
    void makeAnswerColors();
    // A change of the flag is stored; turning it on also recolours as makeAnswerColors does.
    void setAnswerColors(int flag);
    // The same number of features of each kind, each equal to one of the same kind in the other.
    // Window, sizes, flags and colours are not compared.
    bool hasSameFeatures(const MGraph& other) const;

    // Whether the window and sizes allow drawing.
    bool isDrawable() const;

    // The graph in words, as a coordinate plane figure reads: window and grid, then what it plots
    // ("Showing a dashed line passing through ..., with the region below it shaded; a point at
    // (1, 2)."); empty for a graph that cannot be drawn (mgraph_text.cpp).
    CString accessibleText() const;

    // Printable: origin is the top-left corner; the box hangs wholly below it (descent = height).
    // Painting does not move the origin.
    MLayoutBox paint(MPaintContext* ctx, int* origin, int measureOnly) override;

    // Version 1, window, height, width, grid and label flags, then the three feature lists.
    // Answer colours and shade are not stored.
    void serialize(CArchive& ar) override;

private:
    // mgraph_paint.cpp
    struct Frame;
    struct CurveSamples;
    // The samples of every function, in list order.
    std::vector<CurveSamples> sampleFunctions(const Frame& frame) const;
    QList<QRectF> shadedRegion(const Frame& frame, const std::vector<CurveSamples>& curves, bool* exists) const;
    void paintGrid(MPaintContext* ctx, const Frame& frame) const;
    void paintAxes(MPaintContext* ctx, const Frame& frame) const;
    void paintLabels(MPaintContext* ctx, const Frame& frame) const;
    void paintFunctions(MPaintContext* ctx, const std::vector<CurveSamples>& curves) const;

    std::int32_t m_xMin = -5;
    std::int32_t m_xMax = 5;
    std::int32_t m_yMin = -5;
    std::int32_t m_yMax = 5;
    double m_height = 3.0;
    double m_width = 3.0;
    QList<MGraphFunction> m_functions;
    QList<MVerticalLine> m_verticalLines;
    QList<MGraphPoint> m_points;
    std::int32_t m_showGrid = 1;
    std::int32_t m_showLabels = 1;
    std::int32_t m_answerColors = 0;
    std::int32_t m_shadeColor = LightGreyShade;
};
