/*
 * Stores point lists as a count followed by objects; the reader's loop counts archive entries
 * rather than points kept, so a skipped null still uses up its turn.
 */
#include "figurearchive.h"

#include "carchive.h"

void writePointList(CArchive& ar, const QList<MPoint>& points)
{
    ar.writeCount(quint32(points.size()));
    for (const MPoint& point : points)
        ar.writeValueObject(point);
}

void readPointList(CArchive& ar, QList<MPoint>& points)
{
    points.clear();
    // Every entry takes at least its two-byte reference tag.
    const quint32 count = ar.readBoundedCount(2);
    for (quint32 i = 0; i < count; ++i) {
        MPoint point;
        if (ar.readValueObject(point))
            points.append(point);
    }
}
