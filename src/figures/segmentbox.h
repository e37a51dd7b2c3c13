#pragma once

#include "mpoint.h"

#include <QList>

#include <algorithm>

// The part [*t0, *t1] of the segment p–q (0 at p, 1 at q) inside the box [left, right] ×
// [bottom, top], clipped by Liang–Barsky; false when the segment misses the box.
inline bool segmentPartInBox(const MPoint& p, const MPoint& q, double left, double right, double bottom, double top,
                             double* t0, double* t1)
{
    *t0 = 0;
    *t1 = 1;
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
            *t0 = std::max(*t0, t);
        else
            *t1 = std::min(*t1, t);
        if (*t0 > *t1)
            return false;
    }
    return true;
}

// The segment p–q passes through the box [left, right] × [bottom, top].
inline bool segmentMeetsBox(const MPoint& p, const MPoint& q, double left, double right, double bottom, double top)
{
    // A segment a whole unit clear of the box on one side misses it (clipping would say so too,
    // far above its rounding): most segments tried end here.
    constexpr double clear = 1;
    if (std::max(p.x, q.x) < left - clear || std::min(p.x, q.x) > right + clear
        || std::max(p.y, q.y) < bottom - clear || std::min(p.y, q.y) > top + clear)
        return false;
    double t0 = 0;
    double t1 = 1;
    return segmentPartInBox(p, q, left, right, bottom, top, &t0, &t1);
}

// The chain through points (closed: back to the first) passes through the box.
inline bool pointsMeetBox(const QList<MPoint>& points, bool closed, double left, double right, double bottom,
                          double top)
{
    for (int i = 0; i + 1 < points.size(); ++i) {
        if (segmentMeetsBox(points[i], points[i + 1], left, right, bottom, top))
            return true;
    }
    return closed && points.size() > 2 && segmentMeetsBox(points.last(), points.first(), left, right, bottom, top);
}
