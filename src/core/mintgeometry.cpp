/*
 * Hit tests and centres for integer rectangles and page placements, plus the step that copies a
 * measured box's size into a placement.
 */
#include "mintgeometry.h"

#include "mlayoutbox.h"
#include "roundingfunctions.h"

#include <algorithm>

bool MIntRect::contains(const MIntPoint& point) const
{
    // Taking min and max makes swapped edges work; the smaller edge is inside and the larger
    // outside, so an empty rectangle contains nothing.
    return std::min(left, right) <= point.x && point.x < std::max(left, right)
        && std::min(top, bottom) <= point.y && point.y < std::max(top, bottom);
}

int MIntRect::centerX() const
{
    // Adding as doubles keeps two large edges from overflowing int.
    return roundToInt((double(left) + double(right)) * 0.5);
}

int MIntRect::centerY() const
{
    return roundToInt((double(top) + double(bottom)) * 0.5);
}

int MPlacement::setSize(const MLayoutBox& box)
{
    size = MIntSize(box.width(), box.height());
    return size.width;
}

bool MPlacement::contains(int onPage, const MIntPoint& point) const
{
    return onPage == page && position.x <= point.x && point.x <= position.x + size.width
        && position.y - size.height <= point.y && point.y <= position.y;
}
