#pragma once

#include "mpoint.h"

#include <algorithm>

// The segment p–q passes through the box [left, right] × [bottom, top] (clipped to it,
// Liang–Barsky).
inline bool segmentMeetsBox(const MPoint& p, const MPoint& q, double left, double right, double bottom, double top)
{
    double t0 = 0;
    double t1 = 1;
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    const double along[4] = {-dx, dx, -dy, dy};
    const double room[4] = {p.x - left, right - p.x, p.y - bottom, top - p.y};
    for (int i = 0; i < 4; ++i) {
        if (along[i] == 0) {
            if (room[i] < 0)
                return false;
            continue;
        }
        const double t = room[i] / along[i];
        if (along[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}
