#pragma once

#include "mintgeometry.h"
#include "mpoint.h"

// Plane-geometry routines shared by figures, graphs and expression layout. Points and vectors
// are in figure units (twips, y upward); angles in degrees, counter-clockwise from the x axis.

// Directions and angles -------------------------------------------------------------------------

// The smallest difference between two directions, 0 … 180.
double angleBetweenDirections(double a, double b);
// The angle at vertex between the rays to a and to b, 0 … 180; 0 when a ray has no direction.
double angleAtVertex(const MPoint& a, const MPoint& vertex, const MPoint& b);
// Unit vector halving the angle at vertex: the one below 180 degrees, or with otherSide the reflex one.
MVector bisectorDirection(const MPoint& a, const MPoint& vertex, const MPoint& b, bool otherSide);
// Radius of an angle mark: 36000 / (π · degrees), kept within 170 … 600.
double angleMarkRadius(double degrees);
// Centre of a width × height label fitted into the angle at vertex (or its reflex side).
MPoint angleLabelPosition(const MPoint& a, const MPoint& vertex, const MPoint& b, int width, int height,
                          bool otherSide);
// √(width² + height²) / 2.
double halfDiagonal(int width, int height);

// Points ---------------------------------------------------------------------------------------

MPoint midpoint(const MPoint& p, const MPoint& q);
// p turned counter-clockwise about centre.
MPoint rotatePointAbout(const MPoint& p, const MPoint& centre, double degrees);
// Each coordinate moved to the nearer grid line; a tie goes to the greater line.
MPoint snapToGrid(const MPoint& p, double stepX, double stepY);
// p·A + q·B.
MPoint weightedPointSum(const MPoint& p, const MPoint& q, double A, double B);
// Where two circles meet: 0, 1 (touching) or 2 points; 0 for one circle given twice.
int circleIntersections(double x1, double y1, double r1, double x2, double y2, double r2, MPoint& first,
                        MPoint& second);

// Three dimensions -------------------------------------------------------------------------------

// (x, y, z) turned about the x axis, then the y axis, then seen in perspective from z = 9000.
MPoint projectPoint3D(const MPoint& point, double z, double angleAboutX, double angleAboutY);
MPoint projectPoint3DCoordinates(double x, double y, double z, double zOffset, double angleAboutX,
                                 double angleAboutY);
// Widens the narrower of two axis ranges (each made to include −1 … 1) until their lengths
// differ by less than 2.
void equalizeAxisRanges(int& xMin, int& xMax, int& yMin, int& yMax);

// Cubic Bezier pieces --------------------------------------------------------------------------

MPoint cubicBezierPoint(const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3, double t);
void cubicBezierDerivative(const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3, double t,
                           double& dx, double& dy);
// The box of the piece sampled at t = 1/steps, 2/steps, … and its two ends.
void cubicBezierBounds(const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3, double& minX,
                       double& maxX, double& minY, double& maxY, double steps);
// The point of the piece whose tangent passes through target (t in steps of 0.002). On failure
// found and residual hold the closest candidate seen (residual 100000 and found untouched when no
// slope was compared), so callers start found from a point of their own.
bool cubicBezierTangentPoint(const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3,
                             const MPoint& target, MPoint& found, double& residual);

// Small solvers and shapes ----------------------------------------------------------------------

// The five corner points of a radical sign of that height and width (integer arithmetic).
void radicalSignPoints(int height, int width, MIntPoint points[5]);
// Real roots of ax² + bx + c: 0 (nothing written), 1 (double root) or 2.
int solveQuadratic(double a, double b, double c, double& root1, double& root2);
// x·u + y·v = w; false (outputs untouched) when u and v are nearly parallel.
bool solveLinear2x2(const MVector& u, const MVector& v, const MVector& w, double& x, double& y);
