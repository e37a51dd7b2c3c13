#pragma once

#include "mpoint.h"

#include <QList>

class CArchive;

// A point list in the object-list form: the count, then one object per point, each written whole
// (copies of a list share their points, which must not come out as references to each other).
void writePointList(CArchive& ar, const QList<MPoint>& points);
// Reads that form into points (replacing what was there). A null reference is skipped; a reference
// back to a point read earlier (as older files have them) reads as that point.
void readPointList(CArchive& ar, QList<MPoint>& points);
