#pragma once

#include "mgeometryelement.h"

#include <QList>

// A curve of cubic Bezier pieces: p0, then control 1, control 2 and end of each piece, so piece k
// is points 3k … 3k + 3. Filled figures are filled with the style's brush and have no outline.
class MSimpleBezierFigure : public MGeometryElement
{
    VELTO_DECLARE_SERIAL(MSimpleBezierFigure)

public:
    explicit MSimpleBezierFigure(const CString& name = CString());
    MSimpleBezierFigure(const MSimpleBezierFigure& other);
    MSimpleBezierFigure& operator=(const MSimpleBezierFigure& other) = default;
    ~MSimpleBezierFigure() override;

    // All four points on an empty figure; otherwise c1, c2 and end (start is the last point).
    void addCurve(MPoint start, MPoint c1, MPoint c2, MPoint end);
    // Appends the three points; nothing on an empty figure.
    void continueCurve(MPoint c1, MPoint c2, MPoint end);
    void addPoint(const MPoint& point);

    // The point count without a last point that leaves it 2 above a multiple of 3.
    int usablePointCount() const;
    // On-curve points: (usable + 2) / 3.
    int knotCount() const;
    // Pieces: (usable − 1) / 3.
    int curveCount() const;
    // The point at index when 0 ≤ index ≤ usable count and the list holds it, else (0, 0).
    MPoint pointAt(int index) const;
    MPoint firstPoint() const;
    // Copies of the usable points.
    QList<MPoint> pointArray() const;
    const QList<MPoint>& points() const { return m_points; }
    void clearPoints();
    // Replaces the points by a rectangle with quarter-circle corners of the radius: 25 points,
    // 8 pieces, clockwise from the start of the bottom-left corner back to it.
    void setRoundedRect(double left, double right, double top, double bottom, double radius);

    int filled() const { return m_filled; }
    void setFilled(int filled) { m_filled = filled; }

    // Same usable points pairwise in order or in reverse order; filling is not compared.
    int equals(const MSimpleBezierFigure& other) const;

    // MGeometryElement
    void scale(double factor) override;
    void rotate(MPoint centre, double degrees) override;
    void translate(double dx, double dy) override;
    void reflect(const MSimpleLineSegment& mirror) override;
    void rotate3D(double z, double angleX, double angleY) override;
    void mapToBasis(const MVector& a, const MVector& b) override;
    // Draws the complete pieces only; nothing (size (0, 0)) without one.
    MIntSize draw(MPaintContext* ctx, MIntPoint origin, int measureOnly) override;
    // Over the complete pieces; false without one.
    bool extents(MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY, int ink) const override;
    int positionKey() const override;

    void serialize(CArchive& ar) override;

private:
    QList<MPoint> m_points;
    std::int32_t m_filled = 0;
};

// The cubic piece from p0 to p3 through p1 at parameter t1 and p2 at t2 (a parameter outside
// (0, 1) is taken from the chord lengths). False, outputs untouched, when there is no such piece.
bool fitCubicThroughPoints(const MPoint& p0, const MPoint& p1, const MPoint& p2, const MPoint& p3, MPoint& start,
                           MPoint& c1, MPoint& c2, MPoint& end, double t1, double t2);
// The cubic piece from p0 leaving along t0, through m at parameter t (outside (0, 1): from the
// chord lengths), arriving at p1 along t1. False, outputs untouched, when the system is singular
// or a control point would lie behind its end.
bool fitCubicWithTangents(const MPoint& p0, const MVector& t0, const MPoint& m, const MVector& t1, const MPoint& p1,
                          MPoint& start, MPoint& c1, MPoint& c2, MPoint& end, double t);
