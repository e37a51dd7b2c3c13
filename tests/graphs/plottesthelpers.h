#pragma once

// Planes to plot on and queries of what the plotting left on them.

#include "figuretesthelpers.h"
#include "mgeometrygraph.h"
#include "mpolyline.h"
#include "msimplepolyline.h"

#include <QList>

#include <memory>

// No axes, both ways from −bound to bound, 3000 logical units wide and high.
inline std::unique_ptr<MGeometryGraph> plotTestPlane(int xmin = -10, int xmax = 10, int ymin = -10, int ymax = 10)
{
    auto plane = std::make_unique<MGeometryGraph>(CString("P"));
    plane->setWindow(xmin, xmax, ymin, ymax, 3000, 3000);
    return plane;
}

// Every element of the class at any depth below the shape, in order.
template <typename Element>
QList<Element*> plotElementsOf(const MShape* shape)
{
    QList<Element*> found;
    if (!shape)
        return found;
    for (MGeometryElement* child : shape->children()) {
        if (auto* element = dynamic_cast<Element*>(child))
            found.append(element);
        if (auto* inner = dynamic_cast<MShape*>(child))
            found += plotElementsOf<Element>(inner);
    }
    return found;
}

// The points of a polyline primitive in graph units.
inline QList<MPoint> plotPointsInUnits(MGeometryGraph& plane, const MSimplePolyLine& line)
{
    QList<MPoint> points;
    MPoint p;
    for (int i = 0; line.pointAt(i, p); ++i)
        points.append(plane.pointToUnits(p));
    return points;
}

// The direct child with that name, or null.
inline MShape* plotChildNamed(const MShape* shape, const char* name)
{
    for (MGeometryElement* child : shape->children()) {
        if (child->name() == CString(name))
            return dynamic_cast<MShape*>(child);
    }
    return nullptr;
}
