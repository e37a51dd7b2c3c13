#pragma once

#include "mpoint.h"

#include <QList>

class CArchive;

// A point list in the object-list form: the count, then one object reference per point.
void writePointList(CArchive& ar, const QList<MPoint>& points);
// Reads that form into points (replacing what was there). Every entry must be a point of its own;
// a null reference is skipped, and a reference back to an object read earlier is refused.
void readPointList(CArchive& ar, QList<MPoint>& points);
