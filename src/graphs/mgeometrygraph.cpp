/*
 * Keeps a coordinate plane's integer window and its size in pixels, and converts between units and
 * pixels. The conversions go through hasUsableWindow, directly or by way of xScale and yScale, so
 * an empty window or a bad size gives zeros or no change instead of a division by zero. They only
 * scale and do not shift: the origin stays at the origin whatever the window is. Setters that
 * change the ranges or axis names also renew the description.
 */
#include "mgeometrygraph.h"

#include "carchive.h"
#include "mexception.h"

#include <cmath>

VELTO_IMPLEMENT_SERIAL(MGeometryGraph, "MShape", 1)

namespace {

constexpr std::int32_t geometryGraphArchiveVersion = 2;

// A positive, finite length.
bool isPositiveLength(double value)
{
    // The finite test also turns away infinity, which would pass the comparison with 0.
    return std::isfinite(value) && value > 0;
}

} // namespace

// Construction

MGeometryGraph::MGeometryGraph(int xmin, int xmax, int ymin, int ymax, double height, double width, int labelAxes,
                               int drawGrid, int squareAspect, int labelScale, CString name, int xUnitKind,
                               int yUnitKind, int integerGridOnly)
    : MShape(name), m_width(width), m_height(height), m_xmin(xmin), m_xmax(xmax), m_ymin(ymin), m_ymax(ymax),
      m_xAxisName("x"), m_yAxisName("y")
{
    // The description and the axes are built from the window, so both calls have to follow the
    // member initialisers.
    updateDescription();
    buildAxes(labelAxes, drawGrid, squareAspect, labelScale, xUnitKind, yUnitKind, integerGridOnly);
}

// Only the names are set here; no axes are built and no description is made.
MGeometryGraph::MGeometryGraph(const CString& name) : MShape(name), m_xAxisName("x"), m_yAxisName("y") {}

// The base starts empty and receives its contents through the assignment in the body. The plot
// depth starts at 0 because it counts the PlotNesting objects alive on the other graph, and these
// will not count this one down. A new member must be added to this list by hand, or the copy gets
// its default.
MGeometryGraph::MGeometryGraph(const MGeometryGraph& other)
    : MShape(), m_width(other.m_width), m_height(other.m_height), m_xmin(other.m_xmin), m_xmax(other.m_xmax),
      m_ymin(other.m_ymin), m_ymax(other.m_ymax), m_xUnitKind(other.m_xUnitKind), m_yUnitKind(other.m_yUnitKind),
      m_xAxisName(other.m_xAxisName), m_yAxisName(other.m_yAxisName), m_xGridStep(other.m_xGridStep),
      m_yGridStep(other.m_yGridStep), m_xFineGridStep(other.m_xFineGridStep), m_yFineGridStep(other.m_yFineGridStep),
      m_showingText(other.m_showingText), m_hasContent(other.m_hasContent), m_plotDepth(0)
{
    MShape::operator=(other);
}

MGeometryGraph::~MGeometryGraph() = default;

// Raises the graph's plot depth for the lifetime of this object, so that every way out of a scope
// lowers it again. A null graph is allowed and counts nothing. The graph must outlive the object,
// whose destructor writes to it.
MGeometryGraph::PlotNesting::PlotNesting(MGeometryGraph* graph) : m_graph(graph)
{
    if (m_graph)
        ++m_graph->m_plotDepth;
}

MGeometryGraph::PlotNesting::~PlotNesting()
{
    // The depth is kept from falling below 0.
    if (m_graph && m_graph->m_plotDepth > 0)
        --m_graph->m_plotDepth;
}

// Setters and queries

bool MGeometryGraph::hasUsableWindow() const
{
    return m_xmin < m_xmax && m_ymin < m_ymax && isPositiveLength(m_width) && isPositiveLength(m_height);
}

void MGeometryGraph::setWindow(int xmin, int xmax, int ymin, int ymax, double height, double width)
{
    m_xmin = xmin;
    m_xmax = xmax;
    m_ymin = ymin;
    m_ymax = ymax;
    m_height = height;
    m_width = width;
    updateDescription();
}

void MGeometryGraph::setRanges(int xmin, int xmax, int ymin, int ymax)
{
    m_xmin = xmin;
    m_xmax = xmax;
    m_ymin = ymin;
    m_ymax = ymax;
    updateDescription();
}

// The description is not renewed here, unlike in the setters that change ranges or names.
void MGeometryGraph::setSize(double height, double width)
{
    m_height = height;
    m_width = width;
}

void MGeometryGraph::setXAxisName(const CString& name)
{
    m_xAxisName = name;
    updateDescription();
}

void MGeometryGraph::setYAxisName(const CString& name)
{
    m_yAxisName = name;
    updateDescription();
}

// A caller may pass null for a bound it does not need.
void MGeometryGraph::getWindow(int* xmin, int* xmax, int* ymin, int* ymax) const
{
    if (xmin)
        *xmin = m_xmin;
    if (xmax)
        *xmax = m_xmax;
    if (ymin)
        *ymin = m_ymin;
    if (ymax)
        *ymax = m_ymax;
}

double MGeometryGraph::xPixelsPerUnit() const
{
    return xScale();
}

// Pixels per unit, or 0 without a usable window. A width of 400 over −10 to 10 gives 400/20 = 20.
double MGeometryGraph::xScale() const
{
    // The span as a double: a window from INT_MIN to INT_MAX does not overflow.
    return hasUsableWindow() ? m_width / (double(m_xmax) - double(m_xmin)) : 0.0;
}

double MGeometryGraph::yScale() const
{
    return hasUsableWindow() ? m_height / (double(m_ymax) - double(m_ymin)) : 0.0;
}

// Conversions

void MGeometryGraph::scaleElementToUnits(MGeometryElement* element)
{
    if (!element || !hasUsableWindow())
        return;
    // These are the reciprocals of xScale and yScale: 20 units over 400 pixels shrink the
    // element's x by 0.05.
    element->mapToBasis(MVector((double(m_xmax) - double(m_xmin)) / m_width, 0),
                        MVector(0, (double(m_ymax) - double(m_ymin)) / m_height));
}

void MGeometryGraph::scaleElementToPixels(MGeometryElement* element)
{
    if (!element || !hasUsableWindow())
        return;
    element->mapToBasis(MVector(xScale(), 0), MVector(0, yScale()));
}

void MGeometryGraph::pointToUnits(MPoint* point)
{
    if (point)
        *point = pointToUnits(static_cast<const MPoint&>(*point));
}

MPoint MGeometryGraph::pointToUnits(const MPoint& point)
{
    // The scales would be 0 here, so the point is not divided by them and the origin is returned.
    if (!hasUsableWindow())
        return MPoint(0, 0);
    return MPoint(point.x / xScale(), point.y / yScale());
}

void MGeometryGraph::pointToPixels(MPoint* point)
{
    if (point)
        *point = pointToPixels(static_cast<const MPoint&>(*point));
}

// No check is needed here: without a usable window both scales are 0 and the result is the origin.
MPoint MGeometryGraph::pointToPixels(const MPoint& point)
{
    return MPoint(point.x * xScale(), point.y * yScale());
}

double MGeometryGraph::xToPixels(double x)
{
    return x * xScale();
}

double MGeometryGraph::yToPixels(double y)
{
    return y * yScale();
}

// The edges count as inside, and a NaN coordinate fails the comparisons and gives 0. The size
// plays no part, so this also works while the scales are 0.
int MGeometryGraph::contains(double x, double y)
{
    return x >= m_xmin && x <= m_xmax && y >= m_ymin && y <= m_ymax ? 1 : 0;
}

int MGeometryGraph::contains(const MPoint& point)
{
    return contains(point.x, point.y);
}

CString MGeometryGraph::accessibleText(int includeAnswers) const
{
    // The qualified call goes straight to the MGeometryElement version, so an override in MShape
    // would not take part.
    return MGeometryElement::accessibleText(includeAnswers);
}

// Archive

void MGeometryGraph::serialize(CArchive& ar)
{
    MShape::serialize(ar);
    if (ar.isStoring()) {
        ar.writeInt32(geometryGraphArchiveVersion);
        // The width is stored before the height, the reverse of the argument order in the
        // constructor and the setters; the reads below follow the same order. Grid steps and unit
        // kinds are not written here.
        ar.writeDouble(m_width);
        ar.writeDouble(m_height);
        ar.writeInt32(m_xmin);
        ar.writeInt32(m_xmax);
        ar.writeInt32(m_ymin);
        ar.writeInt32(m_ymax);
        ar.writeString(m_xAxisName);
        ar.writeString(m_yAxisName);
        return;
    }
    const std::int32_t version = ar.readInt32();
    if (version > geometryGraphArchiveVersion)
        throwFutureVersionError();
    m_width = ar.readDouble();
    m_height = ar.readDouble();
    m_xmin = ar.readInt32();
    m_xmax = ar.readInt32();
    m_ymin = ar.readInt32();
    m_ymax = ar.readInt32();
    if (version >= 2) {
        m_xAxisName = ar.readString();
        m_yAxisName = ar.readString();
    } else {
        // Version 1 holds no axis names. They are set explicitly because the object being loaded
        // may already carry others.
        m_xAxisName = CString("x");
        m_yAxisName = CString("y");
    }
}
