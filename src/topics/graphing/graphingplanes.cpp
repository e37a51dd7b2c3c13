#include "graphingplanes.h"

#include "cstring.h"
#include "mgeometrygraph.h"
#include "mlinearequation.h"

#include <cstdint>

MGeometryGraph* newGraphingPlane(int range, double size)
{
    auto* plane = new MGeometryGraph(CString());
    plane->setWindow(-range, range, -range, range, size, size);
    plane->buildAxes(1, 1, 1, 1, GraphUnitsPlain, GraphUnitsPlain, 0);
    return plane;
}

MGeometryGraph* newPlaneWithLine(const MGeometryGraph& plane, const MLinearEquation& line, int colour)
{
    auto* copy = new MGeometryGraph(plane);
    if (const MShape* drawn = copy->plotLinearEquation(&line, colour, 0.01, nullptr))
        copy->moveTickLabelsOffLineArt(*drawn);
    return copy;
}

bool linesCoincide(const MLinearEquation& p, const MLinearEquation& q)
{
    const auto cross = [](int u, int v, int s, int t) { return std::int64_t(u) * t - std::int64_t(v) * s; };
    return cross(p.a(), p.b(), q.a(), q.b()) == 0 && cross(p.a(), p.c(), q.a(), q.c()) == 0
           && cross(p.b(), p.c(), q.b(), q.c()) == 0;
}
