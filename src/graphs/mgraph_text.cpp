// The spoken description of a printable graph: its window and grid, then what it plots, in the
// words of the coordinate plane figures.

#include "mgraph.h"

#include "graphdescriptions.h"
#include "mgeometrygraph.h"
#include "mlinegraph.h"

#include <QStringList>

#include <cmath>

namespace {

// The stored style alone decides, and each value other than solid counts as dashed, as it does for
// the pen and brush.
bool isDashed(const MGraphFeature& feature)
{
    return feature.lineStyle() != GraphLineSolid;
}

// Meant for features that have a relation: GraphRelationNone also gives false here, so callers
// rule it out first. For a vertical line the same test means the left side.
bool isBelow(int relation)
{
    return relation == GraphRelationLess || relation == GraphRelationLessEqual;
}

CString regionShadedWords(const char* where)
{
    return CString(", with the region ") + where + " it shaded";
}

} // namespace

CString MGraph::accessibleText() const
{
    // A graph that cannot be drawn gets an empty description rather than a partial one.
    if (!isDrawable())
        return CString();
    // Counts stored features, not describable ones, so a graph whose curves all yield no words
    // still opens with "A coordinate plane" but gets no "Showing" sentence.
    const bool plots = !m_functions.isEmpty() || !m_verticalLines.isEmpty() || !m_points.isEmpty();
    const char* opening = plots ? "A coordinate plane" : "An empty coordinate plane";
    CString text;
    // A window from -10 to 10 in both directions reads "with both axes from -10 to 10"; if either
    // end differs, the axes are spelled out separately.
    if (m_xMin == m_yMin && m_xMax == m_yMax)
        text.format("%s with both axes from %i to %i", opening, int(m_xMin), int(m_xMax));
    else
        text.format("%s with x from %i to %i and y from %i to %i", opening, int(m_xMin), int(m_xMax), int(m_yMin),
                    int(m_yMax));
    if (m_showGrid) {
        // The grid is drawn at every tick step.
        const int sx = graphTickStep(m_width, double(m_xMax) - double(m_xMin));
        const int sy = graphTickStep(m_height, double(m_yMax) - double(m_yMin));
        if (sx == sy)
            text += ", gridlines every " + MGeometryGraph::unitPhrase(sx, GraphUnitsPlain);
        else
            text += ", x gridlines every " + MGeometryGraph::unitPhrase(sx, GraphUnitsPlain) + " and y gridlines every "
                    + MGeometryGraph::unitPhrase(sy, GraphUnitsPlain);
    }
    text += ".";

    // The curves are read as a plane of this window reads them.
    MGeometryGraph words;
    // The height goes before the width in this call.
    words.setWindow(m_xMin, m_xMax, m_yMin, m_yMax, m_height, m_width);
    QStringList shown;
    for (const MGraphFunction& function : m_functions) {
        const bool shaded = function.relation() != GraphRelationNone;
        // "solid" is spoken only for a shaded curve, where it contrasts with a dashed boundary; a
        // plain solid curve passes no word.
        const char* word = isDashed(function) ? "dashed" : shaded ? "solid" : nullptr;
        CString curve = words.describeCurve(function.expression(), 1, nullptr, word);
        if (curve.isEmpty())
            continue;
        if (shaded)
            curve += regionShadedWords(isBelow(function.relation()) ? "below" : "above");
        shown << curve.toQString();
    }
    for (const MVerticalLine& line : m_verticalLines) {
        if (!std::isfinite(line.x()))
            continue;
        const bool shaded = line.relation() != GraphRelationNone;
        // A line at 3 with GraphRelationLessEqual and a solid style becomes "a solid vertical line
        // at x = 3, with the region to the left of it shaded".
        CString vertical = CString("a ") + (isDashed(line) ? "dashed " : shaded ? "solid " : "")
                           + "vertical line at x = " + formatNumber(line.x());
        if (shaded)
            vertical += regionShadedWords(isBelow(line.relation()) ? "to the left of" : "to the right of");
        shown << vertical.toQString();
    }
    for (const MGraphPoint& point : m_points) {
        double x = 0;
        double y = 0;
        // Both coordinates must have numeric values, otherwise the point is left out of the list.
        if (point.point().x().approximate(&x, 0, 0.0) && point.point().y().approximate(&y, 0, 0.0))
            shown << (CString("a point at ") + formatPoint(x, y)).toQString();
    }
    if (!shown.isEmpty())
        text += "  Showing " + CString(shown.join(QStringLiteral("; "))) + ".";
    return text;
}
