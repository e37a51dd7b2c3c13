#pragma once

#include "mgeometryelement.h"
#include "mpoint.h"

// A circle outline.
class MSimpleCircle : public MGeometryElement
{
    VELTO_DECLARE_SERIAL(MSimpleCircle)

public:
    // Centre (0, 0), radius 0.
    explicit MSimpleCircle(const CString& name = CString());
    MSimpleCircle(const MPoint& centre, double radius, const CString& name = CString());
    MSimpleCircle(double x, double y, double radius, const CString& name = CString());
    MSimpleCircle(const MSimpleCircle& other);
    MSimpleCircle& operator=(const MSimpleCircle& other);

    const MPoint& centre() const { return m_centre; }
    MPoint& centre() { return m_centre; }
    void setCentre(const MPoint& p) { m_centre = p; }
    double radius() const { return m_radius; }
    void setRadius(double r) { m_radius = r; }

    // Radii exactly equal and centres equal.
    int equals(const MSimpleCircle& other) const;

    // MGeometryElement (rotate3D and mapToBasis move the centre only)
    void scale(double factor) override;
    void rotate(MPoint centre, double degrees) override;
    void translate(double dx, double dy) override;
    void reflect(const MSimpleLineSegment& mirror) override;
    void rotate3D(double z, double angleX, double angleY) override;
    void mapToBasis(const MVector& a, const MVector& b) override;
    // A circle smaller than its own pen is drawn as a ring of half the pen's width.
    MIntSize draw(MPaintContext* ctx, MIntPoint origin, int measureOnly) override;
    // With ink each side grows by half the style width.
    bool extents(MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY, int ink) const override;
    int positionKey() const override;

    void serialize(CArchive& ar) override;

private:
    MPoint m_centre;
    double m_radius = 0;
};
