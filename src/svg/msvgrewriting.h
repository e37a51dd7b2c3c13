#pragma once

#include <QString>
#include <QStringList>

// Shorter texts for SVG attribute values that draw the same. They understand what Qt's SVG
// generator writes (absolute M, L and C segments, polyline points, matrix transforms, colours)
// and return anything else unchanged.

// Path data of one subpath of M, L and C segments rewritten as the shortest mix of absolute and
// relative segments, with repeated command letters dropped. With closeIfReturning, a final line
// back to the starting point becomes "z".
QString optimizePathData(const QString& data, bool closeIfReturning);

// One "Lx,y" segment from the current point as the shorter of its absolute and relative forms
// (h/H and v/V for axis-parallel lines); the current point moves to its end. A segment that does
// not parse comes back unchanged and leaves the current point alone.
QString shortenLineSegment(const QString& segment, double& currentX, double& currentY);

// One "Cx1,y1 x2,y2 x,y" segment likewise, as "C…" or "c…".
QString shortenCurveSegment(const QString& segment, double& currentX, double& currentY);

// Path data cut before every letter after the first character; each piece trimmed.
QStringList splitPathSegments(const QString& data);

// Polyline points "x,y x,y …" as path data "Mx,y Lx,y …".
QString pointsToPathData(const QString& points);

// pointsToPathData, then optimizePathData without closing.
QString polylinePointsToPathData(const QString& points);

// A pure scale matrix as "scale(a)" or "scale(a,d)"; any other transform unchanged.
QString shortenTransform(const QString& transform);

// The shortest equivalent of a colour value: black -> #000, #ff0000 -> red, #aabbcc -> #ABC.
QString shortenColor(const QString& color);
