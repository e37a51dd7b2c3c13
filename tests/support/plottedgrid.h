#pragma once

// What a plot draws on its grid: the grid's extent as its lines are drawn, and the dots and lines
// plotted inside it.

#include "mgeometrygraph.h"
#include "mpoint.h"
#include "mpointelement.h"
#include "mshape.h"
#include "msimplelinesegment.h"
#include "msimplepolyline.h"

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>

#include <algorithm>

// The grid of a figure as drawn: from its leftmost to its rightmost vertical line and from its
// lowest to its highest horizontal one, gridlines and axes alike (a gridline at zero is the axis);
// false for a figure without gridlines.
inline bool figureDrawnGrid(const MShape& figure, QRectF* grid)
{
    QList<double> across[2];
    const auto walk = [&across](auto& self, const MShape& shape) -> void {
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
            }
        }
    };
    walk(walk, figure);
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
