#pragma once

#include "mintgeometry.h"

// A point on a numbered page: the point in page twips (y upward), a second point that callers
// may use for a companion position, and the page number (from 1; -1 for none). Hit tests read
// only the point and the page.
class MPagePosition
{
public:
    MPagePosition() = default;
    MPagePosition(int page, const MIntPoint& point) : point(point), page(page) {}

    MIntPoint point;
    MIntPoint secondPoint;
    int page = -1;
};
