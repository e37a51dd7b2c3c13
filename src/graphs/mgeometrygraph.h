#pragma once

#include "cstring.h"
#include "mshape.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class MEquation;
class MExpression;
class MInequality;
class MLinearEquation;
class MLineSegment;
class MMathObject;
class MOrderedPair;
class MPiecewiseFunction;
class MPointElement;
class MSimplePolyLine;
class MSolveDomain;
class MUserGraphElement;

// Unit kind of an axis: how its grid steps are chosen and its tick labels written.
enum GraphUnitKind : int {
    GraphUnitsPlain = 1,
    GraphUnitsDegrees = 2,
    GraphUnitsRadians = 3,
};

// The coordinate plane: a shape whose children (axes, gridlines, tick labels and everything
// plotted) are in logical units. A point (x, y) in graph units lies at (x·sx, y·sy) with
// sx = width/(xmax − xmin) and sy = height/(ymax − ymin); the graph origin is the logical origin.
//
// A plane without a usable window (xmin ≥ xmax, ymin ≥ ymax, or a size that is not positive, as
// the name constructor leaves it) has no mapping: the conversions give 0, the element maps leave
// the element alone, and the axis builder and the shading build nothing.
class MGeometryGraph : public MShape
{
    VELTO_DECLARE_SERIAL(MGeometryGraph)

public:
    // The plane with its description, axes, grid and tick labels as the options ask.
    MGeometryGraph(int xmin, int xmax, int ymin, int ymax, double height, double width, int labelAxes, int drawGrid,
                   int squareAspect, int labelScale, CString name, int xUnitKind, int yUnitKind, int integerGridOnly);
    // An empty plane: window and size 0, no children, an empty description.
    explicit MGeometryGraph(const CString& name = CString());
    // Deep copy; the plot-nesting depth starts at 0.
    MGeometryGraph(const MGeometryGraph& other);
    MGeometryGraph& operator=(const MGeometryGraph& other) = delete;
    ~MGeometryGraph() override;

    // Raises the plot-nesting depth while it lives (lowered again also when an exception leaves).
    class PlotNesting
    {
    public:
        explicit PlotNesting(MGeometryGraph* graph);
        ~PlotNesting();
        PlotNesting(const PlotNesting&) = delete;
        PlotNesting& operator=(const PlotNesting&) = delete;

    private:
        MGeometryGraph* m_graph;
    };

    // Fields
    double width() const { return m_width; }
    double height() const { return m_height; }
    int xmin() const { return m_xmin; }
    int xmax() const { return m_xmax; }
    int ymin() const { return m_ymin; }
    int ymax() const { return m_ymax; }
    int xUnitKind() const { return m_xUnitKind; }
    int yUnitKind() const { return m_yUnitKind; }
    const CString& xAxisName() const { return m_xAxisName; }
    const CString& yAxisName() const { return m_yAxisName; }
    double xGridStep() const { return m_xGridStep; }
    double yGridStep() const { return m_yGridStep; }
    double xFineGridStep() const { return m_xFineGridStep; }
    double yFineGridStep() const { return m_yFineGridStep; }
    const CString& showingText() const { return m_showingText; }
    int hasContent() const { return m_hasContent; }
    int plotDepth() const { return m_plotDepth; }
    // Both spans and both sizes positive: the mapping between the two units exists.
    bool hasUsableWindow() const;
    // Sets the content flag; the description is rebuilt when it was clear.
    void markHasContent();

    // Setters (existing children are not moved)
    // The window and size; rebuilds the description.
    void setWindow(int xmin, int xmax, int ymin, int ymax, double height, double width);
    // The window; rebuilds the description.
    void setRanges(int xmin, int xmax, int ymin, int ymax);
    void setSize(double height, double width);
    void setXAxisName(const CString& name);
    void setYAxisName(const CString& name);
    void getWindow(int* xmin, int* xmax, int* ymin, int* ymax) const;
    // width/(xmax − xmin); 0 without a usable window.
    double xPixelsPerUnit() const;

    // Conversions between graph units and logical units
    virtual void scaleElementToUnits(MGeometryElement* element);
    virtual void scaleElementToPixels(MGeometryElement* element);
    virtual void pointToUnits(MPoint* point);
    virtual MPoint pointToUnits(const MPoint& point);
    virtual void pointToPixels(MPoint* point);
    virtual MPoint pointToPixels(const MPoint& point);
    virtual double xToPixels(double x);
    virtual double yToPixels(double y);
    // 1 when xmin ≤ x ≤ xmax and ymin ≤ y ≤ ymax.
    virtual int contains(double x, double y);
    virtual int contains(const MPoint& point);

    // Spoken description -----------------------------------------------------------------------
    // Window, grid steps, units and axis names, then the showing list; empty without a window.
    void updateDescription();
    // A grid step in words: "1 unit", "45 degrees", "π/2", "2π", "0.5 radians".
    static CString unitPhrase(double step, int unitKind);
    // Appends a plotted item to the showing list; during a plot only when forced.
    void addShowing(const CString& text, int force);
    // A line or curve in words with some of its whole-numbered points inside the window; empty
    // for an expression of two or more variables.
    CString describeCurve(MExpression expression, int isFunctionOfX, const MSolveDomain* range,
                          const char* word) const;

    // Axes and grid ----------------------------------------------------------------------------
    void buildAxes(int labelAxes, int drawGrid, int squareAspect, int labelScale, int xUnitKind, int yUnitKind,
                   int integerGridOnly);
    // Gridlines that run through a tick label leave a gap around it, on both axes.
    void clearGridlinesUnderTickLabels();
    // Gridlines that run through one of the boxes are cut there.
    void clearGridlinesUnder(const QList<MIntRect>& boxes);
    // An axis name that meets a tick label goes to the other side of its axis, where that is free.
    void moveAxisNamesOffTickLabels();
    // A tick label that the line art of drawn (in the plane's units) runs through goes to the
    // other side of its axis; crossed there too, or meeting another label, it is left out. The
    // gridlines then leave their gaps where the labels stand. Its shading is no line art.
    void moveTickLabelsOffLineArt(const MShape& drawn);
    // The step of one axis whose drawn length exceeds 170, as a value and exactly in *stepOut;
    // −1 (stepOut untouched) when the extent or the span is not a positive length.
    static double chooseGridStep(double extent, double span, MExpression* stepOut, int unitKind,
                                 int integerGridOnly);
    // The fine step when there is one, else the major step, else −1.
    double xGridSpacing() const;
    double yGridSpacing() const;
    int isOnYGridline(double v) const;
    // Every value lies on a horizontal gridline; failing that, all values are whole and the
    // gridlines are at most 2 apart.
    bool valuesReadable(const QList<double>& values) const;
    // The xGridSpacing and yGridSpacing of a plane made with these constructor arguments, without
    // making it.
    static double xGridSpacingFor(int xmin, int xmax, int ymin, int ymax, double height, double width, int drawGrid,
                                  int squareAspect, int xUnitKind, int yUnitKind, int integerGridOnly);
    static double yGridSpacingFor(int xmin, int xmax, int ymin, int ymax, double height, double width, int drawGrid,
                                  int squareAspect, int xUnitKind, int yUnitKind, int integerGridOnly);
    // The whole-number window widened, where it ends between two gridlines, to the next gridline out
    // of a plane made with these constructor arguments: its grid then reaches its edges. Unchanged
    // without a grid.
    static void widenWindowToGrid(int* xmin, int* xmax, int* ymin, int* ymax, double height, double width,
                                  int drawGrid, int squareAspect, int xUnitKind, int yUnitKind, int integerGridOnly);
    // valuesReadable on horizontal gridlines spacing apart (none for spacing <= 0).
    static bool valuesReadableOnGrid(const QList<double>& values, double spacing);
    // The axis figures (children 0 and 1 when so named), else null.
    MShape* xAxis() const;
    MShape* yAxis() const;
    void removeAxisArrowheads();
    // Delete the vertical gridlines (x tick labels) whose value, read back from the name, is not
    // whole; a label's name may give the value as a fraction "p / q".
    void removeFractionalXGridlines();
    void removeFractionalXLabels();
    // Detached into target, or deleted when target is null.
    void takeXGridlines(MShape* target);
    void takeXLabels(MShape* target);
    void takeYLabels(MShape* target);
    // Horizontal gridlines grow by atStart before their start and atEnd after their end.
    void extendYGridlines(double atStart, double atEnd);

    // Shaded regions (each returns the appended group of polygons, or null) ---------------------
    // side 0: above the curve (right of it for x = f(y)); 1: below (left of it).
    MShape* shadeBesideCurve(MExpression curve, int side, double start, double end, int isFunctionOfX, int colour,
                             int alpha);
    MShape* shadeBetweenCurves(MExpression first, MExpression second, double start, double end, int isFunctionOfX,
                               int colour, int alpha);
    // sides[i] 1: curve i bounds the region from above; 0: from below.
    MShape* shadeBoundedRegion(const MExpression* curves, const int* sides, int count, double start, double end,
                               int isFunctionOfX, int colour, int alpha);

    // Most columns one shading sweeps: 0.01 apart over up to 200 units (several columns to a
    // logical unit on any page-sized plane); wider ranges get a wider step.
    static constexpr int maxShadeColumns = 20000;

    // Function curves (mgeometrygraph_curves.cpp) -----------------------------------------------
    // Most samples one curve takes: far more than a page-sized plane needs at any step; a range
    // that would need more is sampled with a wider step.
    static constexpr int maxCurveSamples = 100000;
    // The visible pieces of the graph of E as polylines in a shape "Curve" (not appended), or null.
    MShape* traceCurve(MExpression expression, int curveColour, double sampleLength, int isFunctionOfX,
                       double minStep, const MSolveDomain* range, int markJumps, int markColour);
    // One step on, snapped onto a multiple of the axis's snap unit that the step passes.
    void advanceSample(double* t, double* previous, double step, int isFunctionOfX) const;
    // Where the segment from a to b (graph units) first crosses the window border: 1, or 0.
    int edgeCrossing(double ax, double ay, double bx, double by, double* x, double* y) const;
    // p (graph units) lies within margin logical units of the window border.
    int isNearEdge(const MPoint& p, double margin) const;
    // Dots or open circles on the sides of a jump between previous and t; kinds 0 open, 1 dot, 2 none.
    void addJumpMarkers(const MExpression& expression, int isFunctionOfX, char letter, double t, double previous,
                        int colour, int markJumps, int jumpFound, int kindBefore, int kindAfter, double high);
    // Dashed vertical asymptotes and open circles at removable gaps in a shape "Discontinuities"
    // (not appended), or null.
    MShape* addDiscontinuities(MExpression expression, int markColour, int isFunctionOfX, int showHoles,
                               int showVerticalAsymptotes, const MSolveDomain* range);
    // The dashed "Horizontal Asymptote" across the window (not appended), or null.
    MLineSegment* addHorizontalAsymptote(MExpression expression, int markColour, int isFunctionOfX);

    // Plotting (mgeometrygraph_plot.cpp); every result is owned by the plane --------------------
    // The curve of y = f(x) (isFunctionOfX 1) or x = f(y), with its discontinuities and, on
    // request, its horizontal asymptote; null when nothing could be traced.
    virtual MShape* plotFunction(MExpression expression, int curveColour, int markerColour, int isFunctionOfX,
                                 int holes, int verticalAsymptotes, int horizontalAsymptote, double minStep,
                                 MSolveDomain* range);
    // The line of an equation of degree 1 in x and y across the window, or null.
    MLineSegment* plotEquationLine(MEquation equation);
    MShape* plotLinearEquation(const MLinearEquation* line, int colour, double minStep, MSolveDomain* range);
    MPointElement* plotPoint(const MOrderedPair* pair, int swap);
    MPointElement* plotPointAt(MPoint point);
    MShape* plotOpenCircle(MOrderedPair pair, int colour, int swap);
    MShape* plotOpenCircleAt(MPoint point, int colour);
    // The boundary and the shaded side of y or x compared with an expression, grouped as
    // "Inequality", or null.
    MShape* plotInequality(const MInequality* inequality, int curveColour, int markerColour, int shadingColour,
                           int shadingAlpha, int holes, int verticalAsymptotes, int horizontalAsymptote,
                           double minStep);
    // A figure in graph units; the plane takes it over.
    MShape* addFigure(MShape* figure);
    // Whatever the math object holds, in the colour with its lines scaled by thickness, or null.
    MShape* plotMath(const MMathObject* object, int colour, double thickness);
    // Every boundary and the region where all inequalities hold, grouped as "System of
    // Inequalities"; null when one cannot be split.
    MShape* plotInequalitySystem(const MInequality* inequalities, int count, int curveColour, int markerColour,
                                 int shadingColour, int shadingAlpha, int holes, int verticalAsymptotes,
                                 int horizontalAsymptote, double minStep, int angleMode);

    // Graph commands (mgeometrygraph_commands.cpp) ---------------------------------------------
    // Draws one typed line (a figure, system, shadebetween, function or piecewise command, or
    // plain mathematics) and returns its shape (owned by the plane), or null. error is empty after
    // a success and after a line that drew nothing without matching a command. A line the
    // expression reader would misread (bars, superscripts, a missing operand) draws nothing and
    // says why.
    MShape* runGraphCommand(CString command, int colour, double thickness, CString name, CString& error);
    MShape* runFigureCommand(CString command, int colour, double thickness, CString name, CString& error);
    MShape* runSystemCommand(CString command, int colour, double thickness, CString name, CString& error);
    MShape* runShadeBetweenCommand(CString command, int colour, double thickness, CString name, CString& error);
    // True when the function was drawn (no shape is returned for it).
    bool runFunctionCommand(CString command, int colour, double thickness, CString name, CString& error);
    bool runPiecewiseCommand(CString command, int colour, double thickness, CString name, CString& error);
    // The figure handlers: numbers (null when they could not be read) and their count.
    MShape* commandLine(const double* numbers, int count, int colour, double thickness, CString& error);
    MShape* commandRect(const double* numbers, int count, int colour, double thickness, CString& error);
    MShape* commandTriangle(const double* numbers, int count, int colour, double thickness, CString& error);
    MShape* commandCircle(const double* numbers, int count, int colour, double thickness, CString& error);
    MShape* commandEllipse(const double* numbers, int count, int colour, double thickness, CString& error);
    MShape* commandArc(const double* numbers, int count, int colour, double thickness, CString& error);
    // Runs the element's command; its last shape and error text are kept on the element.
    MShape* plotUserElement(MUserGraphElement& element, CString& error);

    // MGeometryElement: the plane's own description alone.
    CString accessibleText(int includeAnswers) const override;

    // Version 2: size, window and axis names after the shape part.
    void serialize(CArchive& ar) override;

private:
    friend class PlotNesting;

    // One column of a sweep at t: false when it has no strip, else its bottom and top.
    using ShadeColumn = std::function<bool(double t, double* bottom, double* top)>;
    // Clamps the range to the sweep axis of the window; false when it collapses.
    bool clampShadeRange(double* start, double* end, int isFunctionOfX) const;
    // The sentence and its range suffix, while no plot is in progress.
    void addShadeSentence(const CString& text, double start, double end, int isFunctionOfX);
    // Sweeps the columns, closing every run of strips into a polygon; the group is appended.
    MShape* sweepShading(double start, double end, int isFunctionOfX, int colour, int alpha,
                         const ShadeColumn& column);
    // A straight bound of a region: its values at the two ends of the sweep; side 0 bounds the
    // region from below, 1 from above.
    struct StraightBound
    {
        double atStart = 0;
        double atEnd = 0;
        int side = 0;
    };
    // The region within the window between straight bounds, drawn exactly without sweeping
    // columns; the group is appended.
    MShape* shadeStraightBounds(const std::vector<StraightBound>& bounds, double start, double end,
                                int isFunctionOfX, int colour, int alpha);
    // Appends the group of shading polygons; null stays null.
    MShape* adoptShading(std::unique_ptr<MShape> group);
    // The curve of the letter is a straight line over lo..hi (degree 0 or 1, defined): its values
    // at both ends.
    static bool isStraightOver(const MExpression& curve, char letter, double lo, double hi, double* atLo,
                               double* atHi);

    // Draws the piecewise function on a copy of the plane and moves what is new onto this plane.
    void plotPiecewiseThroughCopy(const MPiecewiseFunction& function, int colour, double thickness);
    // The wrapped primitive, styled, described and added as a figure.
    MShape* addCommandFigure(MGeometryElement* element, int colour, double thickness, const CString& sentence);

    // Graph-unit factors; 0 without a usable window.
    double xScale() const;
    double yScale() const;

    double m_width = 0;
    double m_height = 0;
    std::int32_t m_xmin = 0;
    std::int32_t m_xmax = 0;
    std::int32_t m_ymin = 0;
    std::int32_t m_ymax = 0;
    std::int32_t m_xUnitKind = GraphUnitsPlain;
    std::int32_t m_yUnitKind = GraphUnitsPlain;
    CString m_xAxisName;
    CString m_yAxisName;
    double m_xGridStep = -1.0;
    double m_yGridStep = -1.0;
    double m_xFineGridStep = -1.0;
    double m_yFineGridStep = -1.0;
    CString m_showingText;
    std::int32_t m_hasContent = 0;
    std::int32_t m_plotDepth = 0;
};

// A plane's elements found by their names, in any shape that holds them as children: a plane, or
// a copy of one made as a plain shape.
// The axis numbers.
QList<MLabel*> planeTickLabels(const MShape& plane);
// Logical units to one graph unit along x of a plane whose window ends at xmax > 0, read from its
// x axis (its first child), which reaches a fixed overhang past the window; 0 without one.
double planeXUnit(const MShape& plane, int xmax);
// The whole-number window along x of a plane read back: its x axis, and a vertical gridline (named
// for its value) for the unit; false without them.
bool planeXWindow(const MShape& plane, int* xmin, int* xmax, double* unit);
// 'x' for a vertical gridline (or a piece of one), 'y' for a horizontal one, else 0.
char planeGridlineAxis(const MSimpleLineSegment& line);
// The pieces each gridline was cut into become one segment again.
void planeRejoinGridlines(MShape& plane);
// Gridlines that run through one of the boxes are cut there.
void clearPlaneGridlinesUnder(MShape& plane, const QList<MIntRect>& boxes);
// After labels moved: the gridlines whole again, then cut under every label of the plane, so that
// no gap is left where a label stood.
void recutPlaneGridlines(MShape& plane);
