#pragma once

// Pieces the distance and midpoint topics share: the small plane with a segment between two points.

class MGeometryGraph;

// A plane −5..5 on both axes, 1800 twips a side, with a dot at each point and the segment between
// them (width 24), unlabelled, described as that segment; the caller owns it.
MGeometryGraph* newSegmentGraph(int x1, int y1, int x2, int y2);
