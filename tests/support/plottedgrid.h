#pragma once

// What a plot draws on its grid: the grid's extent as its lines are drawn, and the dots and lines
// plotted inside it.

#include "mgeometrygraph.h"
#include "mlabel.h"
#include "mlinesegment.h"
#include "mpoint.h"
#include "mpointelement.h"
#include "mpolyline.h"
#include "mshape.h"
#include "msimplelinesegment.h"
#include "msimplepolygon.h"
#include "msimplepolyline.h"

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>

#include <algorithm>

// The grid of a figure as drawn: from its leftmost to its rightmost vertical line and from its
// lowest to its highest horizontal one, gridlines and axes alike (a gridline at zero is the axis);
// with the vertical axis the only vertical line (a bar graph's), across the horizontal gridlines'
// ends; false for a figure without gridlines.
inline bool figureDrawnGrid(const MShape& figure, QRectF* grid)
{
    QList<double> across[2];
    QList<double> horizontalEnds;
    const auto walk = [&across, &horizontalEnds](auto& self, const MShape& shape) -> void {
        for (const MGeometryElement* child : shape.children()) {
            if (const auto* sub = dynamic_cast<const MShape*>(child)) {
                self(self, *sub);
            } else if (const auto* line = dynamic_cast<const MSimpleLineSegment*>(child)) {
                const QByteArray name(line->name().data());
                const char kind = name.contains("Y-Axis") ? 'x' : name.contains("X-Axis") ? 'y' : planeGridlineAxis(*line);
                if (kind == 'x')
                    across[0] << line->start().x;
                else if (kind == 'y')
                    across[1] << line->start().y;
                if (kind == 'y' && !name.contains("X-Axis"))
                    horizontalEnds << line->start().x << line->end().x;
            }
        }
    };
    walk(walk, figure);
    if (across[0].size() == 1 && !horizontalEnds.isEmpty())
        across[0] << horizontalEnds;
    if (across[0].size() < 2 || across[1].size() < 2)
        return false;
    const auto [left, right] = std::minmax_element(across[0].cbegin(), across[0].cend());
    const auto [bottom, top] = std::minmax_element(across[1].cbegin(), across[1].cend());
    *grid = QRectF(QPointF(*left, *bottom), QPointF(*right, *top));
    return true;
}

// What a figure plots on its grid: the centres of its dots and the points of its lines (a fitted
// line or curve, a line joining the dots), its axes left out.
inline void figurePlottedPoints(const MShape& shape, QList<MPoint>* dots, QList<MPoint>* lines)
{
    const QByteArray name(shape.name().data());
    if (name.contains("X-Axis") || name.contains("Y-Axis"))
        return;
    for (const MGeometryElement* child : shape.children()) {
        if (const auto* sub = dynamic_cast<const MShape*>(child))
            figurePlottedPoints(*sub, dots, lines);
        else if (const auto* dot = dynamic_cast<const MPointElement*>(child))
            *dots << dot->point();
        else if (const auto* line = dynamic_cast<const MSimplePolyLine*>(child))
            *lines << line->points();
    }
}

// Every dot and every point of a plotted line of the figure lies inside its drawn grid
// (figureDrawnGrid), to a twip; empty when so or when the figure has no grid. *plotted counts the
// gridded figures that plot something.
inline QString figurePlotOffGridProblem(const MShape& figure, int* plotted)
{
    QRectF grid;
    if (!figureDrawnGrid(figure, &grid))
        return QString();
    QList<MPoint> dots, lines;
    figurePlottedPoints(figure, &dots, &lines);
    if (dots.isEmpty() && lines.isEmpty())
        return QString();
    ++*plotted;
    const QRectF inside = grid.adjusted(-1, -1, 1, 1);
    const auto off = [&](const QList<MPoint>& points, const char* what) {
        for (const MPoint& p : points) {
            if (!inside.contains(QPointF(p.x, p.y)))
                return QStringLiteral("%1 at (%2, %3) outside the grid %4..%5 by %6..%7")
                    .arg(QLatin1String(what))
                    .arg(p.x).arg(p.y)
                    .arg(grid.left()).arg(grid.right())
                    .arg(grid.top()).arg(grid.bottom());
        }
        return QString();
    };
    const QString dot = off(dots, "a dot");
    return dot.isEmpty() ? off(lines, "a plotted line") : dot;
}

// Charts ---------------------------------------------------------------------------------------------

// The kind of chart a figure is, by the name its build gives it: "line graph", "bar graph",
// "scatter plot", "dot plot", "box-and-whisker plot"; empty for any other figure.
inline QString chartKindOf(const MShape& figure)
{
    static const char* const kinds[][2] = {{"Line Graph Chart", "line graph"},
                                          {"Bar Graph", "bar graph"},
                                          {"Scatter Plot", "scatter plot"},
                                          {"Dot Plot", "dot plot"},
                                          {"Box and Whiskers Plot", "box-and-whisker plot"}};
    const QByteArray name(figure.name().data());
    for (const auto& kind : kinds)
        if (name == kind[0])
            return QLatin1String(kind[1]);
    return QString();
}

namespace plottedgrid {

// Every point of the figure's lines, polygons and dots, those of shapes named with a word of skip
// left out, and the arrowheads at a drawn line's ends (a fitted line's, running on past the grid).
inline void markPoints(const MShape& shape, const QList<QByteArray>& skip, QList<MPoint>* points)
{
    const bool line = dynamic_cast<const MPolyLine*>(&shape) || dynamic_cast<const MLineSegment*>(&shape);
    for (const MGeometryElement* child : shape.children()) {
        if (line && dynamic_cast<const MSimplePolygon*>(child))
            continue;
        const QByteArray name(child->name().data());
        if (std::any_of(skip.cbegin(), skip.cend(), [&name](const QByteArray& word) { return name.contains(word); }))
            continue;
        if (const auto* sub = dynamic_cast<const MShape*>(child))
            markPoints(*sub, skip, points);
        else if (const auto* dot = dynamic_cast<const MPointElement*>(child))
            *points << dot->point();
        else if (const auto* polyline = dynamic_cast<const MSimplePolyLine*>(child))
            *points << polyline->points();
        else if (const auto* polygon = dynamic_cast<const MSimplePolygon*>(child))
            *points << polygon->points();
        else if (const auto* segment = dynamic_cast<const MSimpleLineSegment*>(child))
            *points << segment->start() << segment->end();
    }
}

// The places across (x for "x = …", y for "y = …") of the figure's lines or labels whose name
// ends so.
inline QList<double> namedPlaces(const MShape& shape, char axis, const char* ending)
{
    QList<double> places;
    const QByteArray key = axis == 'x' ? QByteArray("x = ") : QByteArray("y = ");
    for (const MGeometryElement* child : shape.children()) {
        const QByteArray name(child->name().data());
        if (const auto* sub = dynamic_cast<const MShape*>(child)) {
            places << namedPlaces(*sub, axis, ending);
            continue;
        }
        if (!(name.startsWith(key) || name.contains(" " + key)) || !name.endsWith(ending))
            continue;
        if (const auto* line = dynamic_cast<const MSimpleLineSegment*>(child))
            places << (axis == 'x' ? line->start().x : line->start().y);
        else if (const auto* label = dynamic_cast<const MLabel*>(child))
            places << (axis == 'x' ? label->anchor().x : label->anchor().y);
    }
    return places;
}

inline QString offProblem(const QList<MPoint>& points, double low, double high, bool alongX, const char* what)
{
    for (const MPoint& p : points) {
        const double at = alongX ? p.x : p.y;
        if (at < low - 1 || at > high + 1)
            return QStringLiteral("a mark at (%1, %2) outside %3 %4..%5 %6")
                .arg(p.x).arg(p.y).arg(QLatin1String(what)).arg(low).arg(high).arg(QLatin1String(alongX ? "across" : "up"));
    }
    return QString();
}

} // namespace plottedgrid

// Every mark of a chart (chartKindOf) lies inside what the chart draws to read it by: a line
// graph's, bar graph's or scatter plot's dots, lines and bars inside its grid as drawn
// (figureDrawnGrid) and inside its axis numbers (with the axes, where no number stands at zero);
// a dot plot's dots and a box-and-whisker plot's box, whiskers and points between the first and
// the last tick of its number line and its first and last number. Empty when so or for a figure
// that is no chart.
inline QString chartMarksOffGridProblem(const MShape& chart)
{
    using namespace plottedgrid;
    const QString kind = chartKindOf(chart);
    if (kind.isEmpty())
        return QString();
    QList<MPoint> marks;
    if (kind == QLatin1String("dot plot") || kind == QLatin1String("box-and-whisker plot")) {
        markPoints(chart, {"Axis", "Tick", "Label"}, &marks);
        const QList<double> ticks = namedPlaces(chart, 'x', " Tick");
        if (ticks.isEmpty())
            return kind + QStringLiteral(" without ticks");
        const auto [firstTick, lastTick] = std::minmax_element(ticks.cbegin(), ticks.cend());
        const QString problem = offProblem(marks, *firstTick, *lastTick, true, "the ticks");
        return problem.isEmpty() ? QString() : kind + QStringLiteral(": ") + problem;
    }
    QRectF grid;
    if (!figureDrawnGrid(chart, &grid))
        return kind + QStringLiteral(" without a grid");
    markPoints(chart, {"Axis", "x = ", "y = ", "Label"}, &marks);
    QString problem = offProblem(marks, grid.left(), grid.right(), true, "the grid");
    if (problem.isEmpty())
        problem = offProblem(marks, grid.top(), grid.bottom(), false, "the grid");
    return problem.isEmpty() ? QString() : kind + QStringLiteral(": ") + problem;
}
