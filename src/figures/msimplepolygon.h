#pragma once

#include "mgeometryelement.h"

#include <QList>

// A closed polygon, outlined or filled (the outline is drawn too). The closing edge is implied.
class MSimplePolygon : public MGeometryElement
{
    VELTO_DECLARE_SERIAL(MSimplePolygon)

public:
    explicit MSimplePolygon(int filled = 0, const CString& name = CString());
    // Regular polygon of count sides of length side: the first vertex at (0, 0), the vertices
    // clockwise, the last edge on the x axis and the figure above it. No vertices when count ≤ 0.
    MSimplePolygon(int count, double side, int filled, const CString& name = CString());
    MSimplePolygon(const MSimplePolygon& other);
    MSimplePolygon& operator=(const MSimplePolygon& other) = default;
    ~MSimplePolygon() override;

    void addPoint(const MPoint& point);
    void addPoint(double x, double y);
    // Copy of the vertex at a zero-based index; false when there is none.
    bool pointAt(int index, MPoint& out) const;
    int count() const { return m_points.count(); }
    const QList<MPoint>& points() const { return m_points; }
    QList<MPoint>& points() { return m_points; }

    int filled() const { return m_filled; }
    void setFilled(int filled) { m_filled = filled; }

    // Same number of vertices, each found among the other's; order, repeats and filling ignored.
    int equals(const MSimplePolygon& other) const;

    // MGeometryElement
    void scale(double factor) override;
    void rotate(MPoint centre, double degrees) override;
    void translate(double dx, double dy) override;
    void reflect(const MSimpleLineSegment& mirror) override;
    void rotate3D(double z, double angleX, double angleY) override;
    void mapToBasis(const MVector& a, const MVector& b) override;
    MIntSize draw(MPaintContext* ctx, MIntPoint origin, int measureOnly) override;
    bool extents(MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY, int ink) const override;
    int positionKey() const override;

    void serialize(CArchive& ar) override;

private:
    QList<MPoint> m_points;
    std::int32_t m_filled = 0;
};
