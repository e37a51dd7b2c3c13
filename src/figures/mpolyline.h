#pragma once

#include "mshape.h"

class MSimplePolygon;
class MSimplePolyLine;

// A polyline held as a shape around one polyline primitive (child 0), with arrowheads and point
// access. The shape is named name + " Group", the primitive name.
class MPolyLine : public MShape
{
    VELTO_DECLARE_SERIAL(MPolyLine)

public:
    explicit MPolyLine(const CString& name = CString());
    explicit MPolyLine(const MShape& other);
    MPolyLine(const MPolyLine& other);
    MPolyLine& operator=(const MShape& other);
    MPolyLine& operator=(const MPolyLine& other);
    ~MPolyLine() override;

    // The primitive (child 0); null when the shape has no polyline primitive first.
    MSimplePolyLine* line() const { return m_line; }

    // Appends a copy.
    void addPoint(const MPoint& p);
    // Appends the point itself; the polyline takes ownership (deleted here without a primitive).
    void appendPoint(MPoint* p);
    int pointCount() const;
    // Copy of the first (last) point and 1, or 0 with out unchanged.
    int firstPoint(MPoint& out) const;
    int lastPoint(MPoint& out) const;

    // Arrowheads with their tips 1.75 line widths beyond the ends (empty name); null with fewer
    // than 2 points.
    MSimplePolygon* addStartArrow(double size);
    MSimplePolygon* addEndArrow(double size);

    // Deletes inner points whose angle between their neighbours is above maxAngle.
    void simplify(double maxAngle);

    void serialize(CArchive& ar) override;

protected:
    void refreshLine();

private:
    MSimplePolyLine* m_line = nullptr;
};
