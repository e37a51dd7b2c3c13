#pragma once

#include "mgeometryelement.h"
#include "mpoint.h"

#include <array>

// An ellipse held as four cubic Bezier quarters p0 … p12 (p12 = p0), so that every transform,
// rotation and shear included, stays exact. The curve starts at the left end and runs over the
// top to the right end and back under the bottom.
class MSimpleEllipse : public MGeometryElement
{
    VELTO_DECLARE_SERIAL(MSimpleEllipse)

public:
    static constexpr int PointCount = 13;

    // An upright ellipse of the given axes; a zero height and width give 13 points at the centre.
    MSimpleEllipse(const MPoint& centre, double height, double width, const CString& name = CString());
    MSimpleEllipse(const MSimpleEllipse& other);
    MSimpleEllipse& operator=(const MSimpleEllipse& other);

    const std::array<MPoint, PointCount>& points() const { return m_points; }
    // Point i (0 … 12).
    const MPoint& pointAt(int i) const { return m_points[i]; }
    void setPointAt(int i, const MPoint& p) { m_points[i] = p; }

    // The 13 points pairwise equal in order.
    int equals(const MSimpleEllipse& other) const;
    // (p0 + p3 + p6 + p9) / 4.
    MPoint centre() const;
    // Distance p0–p6.
    double width() const;
    // Distance p3–p9.
    double height() const;
    // The point of one quarter (1 to 4, counter-clockwise from the upper right) whose tangent
    // passes through external. False for another quarter number (outputs untouched), or when no
    // tangent matches: then the closest candidate and its slope difference (found untouched when no
    // slope could be compared, as on an ellipse of no size).
    bool tangentPoint(int quarter, const MPoint& external, MPoint& found, double& residual) const;

    // MGeometryElement
    void scale(double factor) override;
    void rotate(MPoint centre, double degrees) override;
    void translate(double dx, double dy) override;
    void reflect(const MSimpleLineSegment& mirror) override;
    void rotate3D(double z, double angleX, double angleY) override;
    void mapToBasis(const MVector& a, const MVector& b) override;
    // A stroked path; while Unicode glyphs are in use an upright ellipse draws as a true ellipse.
    MIntSize draw(MPaintContext* ctx, MIntPoint origin, int measureOnly) override;
    // With ink each side grows by half the style width.
    bool extents(MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY, int ink) const override;
    int positionKey() const override;

    void serialize(CArchive& ar) override;

private:
    // Draws through drawEllipseAt at the midpoint of p0 and p6 with the style's pen and no brush.
    void drawUpright(MPaintContext* ctx, MIntPoint origin, double rx, double ry);

    std::array<MPoint, PointCount> m_points;
};
