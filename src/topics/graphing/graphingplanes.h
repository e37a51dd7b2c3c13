#pragma once

// Pieces the graphing topics share: the planes their lines are drawn on.

class MGeometryGraph;
class MLinearEquation;

// Colours are 0x00BBGGRR.
constexpr int GraphingBlue = 0xFF0000;
constexpr int GraphingRed = 0x0000FF;

// A bare plane with the window −range..range on both axes, size × size twips, axes with names,
// gridlines, equal scale and numbers along them; the caller owns it.
MGeometryGraph* newGraphingPlane(int range, double size);

// A copy of the bare plane with the line drawn on it in colour, its tick labels off the line; the
// caller owns it.
MGeometryGraph* newPlaneWithLine(const MGeometryGraph& plane, const MLinearEquation& line, int colour);

// Both state the same line (the coefficients of one a multiple of the other's).
bool linesCoincide(const MLinearEquation& p, const MLinearEquation& q);
