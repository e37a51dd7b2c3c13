#pragma once

#include "mintgeometry.h"
#include "mpoint.h"

#include <span>

class MSimpleLineSegment;

// The element transforms and measures applied to the defining points of a primitive: a point
// list, a fixed array of points or a single point.
namespace PointList {

void scale(std::span<MPoint> points, double factor);
void rotate(std::span<MPoint> points, const MPoint& centre, double degrees);
void translate(std::span<MPoint> points, double dx, double dy);
void reflect(std::span<MPoint> points, const MSimpleLineSegment& mirror);
void rotate3D(std::span<MPoint> points, double z, double angleX, double angleY);
void mapToBasis(std::span<MPoint> points, const MVector& a, const MVector& b);

// Min and max of the truncated coordinates plus origin; false for no points.
bool extents(std::span<const MPoint> points, MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY);
// Cubic pieces p[3k] … p[3k + 3], k < pieces, each sampled at 100 steps and rounded, plus origin;
// false for no pieces. The caller makes sure the points cover every piece.
bool cubicPieceExtents(std::span<const MPoint> points, int pieces, MIntPoint origin, int& minX, int& maxX, int& minY,
                       int& maxY);
// Grows the extents by half a pen of that width (integer half) on every side.
void growByHalfWidth(int width, int& minX, int& maxX, int& minY, int& maxY);

// Copy of the point at index; false when there is none.
bool pointAt(std::span<const MPoint> points, int index, MPoint& out);
// The first n points of a equal those of b in the same order or in reverse (both hold at least n).
bool sameOrReversed(std::span<const MPoint> a, std::span<const MPoint> b, int n);

} // namespace PointList
