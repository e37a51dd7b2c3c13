#pragma once

#include "mgeometryelement.h"
#include "mpoint.h"

// A straight segment between two points; also the mirror line of every reflection.
class MSimpleLineSegment : public MGeometryElement
{
    VELTO_DECLARE_SERIAL(MSimpleLineSegment)

public:
    // Both end points at (0, 0).
    explicit MSimpleLineSegment(const CString& name = CString());
    MSimpleLineSegment(const MPoint& start, const MPoint& end, const CString& name = CString());
    MSimpleLineSegment(double x1, double y1, double x2, double y2, const CString& name = CString());
    MSimpleLineSegment(const MSimpleLineSegment& other);
    MSimpleLineSegment& operator=(const MSimpleLineSegment& other);

    const MPoint& start() const { return m_start; }
    MPoint& start() { return m_start; }
    const MPoint& end() const { return m_end; }
    MPoint& end() { return m_end; }
    void setStart(const MPoint& p) { m_start = p; }
    void setEnd(const MPoint& p) { m_end = p; }

    // Same end points, in either order.
    int equals(const MSimpleLineSegment& other) const;

    // Unit vector from start to end; (0, 0) for a zero-length segment.
    MVector direction() const;
    double length() const;
    MPoint midpoint() const;
    // start + (end − start)·t.
    MPoint pointAt(double t) const;
    // Grows the segment by d at its start (shrinks for negative d).
    void extendStart(double d);
    // Grows the segment by d at its end.
    void extendEnd(double d);
    void swapEnds();
    // Distance from p to the whole line through the segment; for a zero-length segment the
    // distance to its one point.
    double distanceToLine(const MPoint& p) const;
    // p lies strictly on the counter-clockwise side of the directed segment.
    bool isOnLeft(const MPoint& p) const;
    // Where the two segments cross (bounds inclusive). Two vertical or two parallel segments never
    // cross and leave out untouched; otherwise out holds the crossing of the two lines.
    bool intersect(const MSimpleLineSegment& other, MPoint& out) const;
    // Mirror image of p across the whole line through the segment; a zero-length segment mirrors
    // in the horizontal line through it.
    MPoint reflectPoint(const MPoint& p) const;

    // MGeometryElement
    void scale(double factor) override;
    void rotate(MPoint centre, double degrees) override;
    void translate(double dx, double dy) override;
    void reflect(const MSimpleLineSegment& mirror) override;
    void rotate3D(double z, double angleX, double angleY) override;
    void mapToBasis(const MVector& a, const MVector& b) override;
    // Returns (|x1 − x2| + 1, |y1 − y2| + 1), each difference truncated.
    MIntSize draw(MPaintContext* ctx, MIntPoint origin, int measureOnly) override;
    bool extents(MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY, int ink) const override;
    int positionKey() const override;

    void serialize(CArchive& ar) override;

private:
    MPoint m_start;
    MPoint m_end;
};
