#pragma once

// Pieces the graphing topics share: the planes their lines are drawn on.

class MGeometryGraph;
class MLinearEquation;
class MLinearInequality;
class MShape;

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

// What a plane made by newGraphingPlane(range, …) shows, read back from it or from a plain copy of
// it (its first child the x axis), in graph units: the line drawn on it (false when none is), and
// the inequality shaded on it, boundary and shaded side (false when none is). The coefficients come
// out normalised, as the line's own constructors leave them.
bool lineOnPlane(const MShape& plane, int range, MLinearEquation* line);
bool inequalityOnPlane(const MShape& plane, int range, MLinearInequality* inequality);
