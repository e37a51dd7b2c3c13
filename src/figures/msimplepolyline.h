#pragma once

#include "mgeometryelement.h"

#include <QList>
#include <QPolygonF>

class MSimplePolygon;

// An open polyline through its points in order.
class MSimplePolyLine : public MGeometryElement
{
    VELTO_DECLARE_SERIAL(MSimplePolyLine)

public:
    explicit MSimplePolyLine(const CString& name = CString());
    // Copies the points; the copy starts without a draw buffer.
    MSimplePolyLine(const MSimplePolyLine& other);
    // Copies style, name and points; the draw buffer stays this polyline's own.
    MSimplePolyLine& operator=(const MSimplePolyLine& other);
    ~MSimplePolyLine() override;

    // Takes ownership of point (null is ignored).
    void appendPoint(MPoint* point);
    void addPoint(const MPoint& point);
    // Copy of the point at a zero-based index; false when there is none.
    bool pointAt(int index, MPoint& out) const;
    // Copies of the first and the last point; false when empty.
    bool firstPoint(MPoint& out) const;
    bool lastPoint(MPoint& out) const;
    int count() const { return m_points.count(); }
    const QList<MPoint>& points() const { return m_points; }
    QList<MPoint>& points() { return m_points; }

    // Appends every point to the polygon (last first when reversed) and empties this polyline.
    void moveIntoPolygon(MSimplePolygon* polygon, int reversed);
    // Removes inner vertices whose angle (0 … 180 degrees) is above threshold; the two ends stay.
    void removeStraightVertices(double threshold);

    // Same points pairwise in order, or pairwise in reverse order.
    int equals(const MSimplePolyLine& other) const;

    // MGeometryElement
    void scale(double factor) override;
    void rotate(MPoint centre, double degrees) override;
    void translate(double dx, double dy) override;
    void reflect(const MSimpleLineSegment& mirror) override;
    void rotate3D(double z, double angleX, double angleY) override;
    void mapToBasis(const MVector& a, const MVector& b) override;
    MIntSize draw(MPaintContext* ctx, MIntPoint origin, int measureOnly) override;
    bool extents(MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY, int ink) const override;

    void serialize(CArchive& ar) override;

private:
    QList<MPoint> m_points;
    // Device points of the last draw, reused by the next; it only grows.
    QPolygonF m_drawBuffer;
};
