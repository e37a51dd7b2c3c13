/*
 * Scales the recorded height along with the drawing, so that the two still agree afterwards;
 * everything else forwards to MPyramid.
 */
#include "mpyramidex.h"

MPyramidEx::MPyramidEx(const CString& name) : MPyramid(name) {}

MPyramidEx::MPyramidEx(const MPyramidEx& other) : MPyramid(other) {}

MPyramidEx& MPyramidEx::operator=(const MPyramidEx& other)
{
    MPyramid::operator=(other);
    return *this;
}

MPyramidEx::~MPyramidEx() = default;

void MPyramidEx::scale(double factor)
{
    setHeight(height() * factor);
    MShape::scale(factor);
}
