#pragma once

#include "mgeometryelement.h"
#include "mpoint.h"

// A filled dot whose diameter is the style's width (72 twips unless changed).
class MPointElement : public MGeometryElement
{
    VELTO_DECLARE_SERIAL(MPointElement)

public:
    MPointElement(const MPoint& point, const CString& name = CString());
    // Also sets the pen code 0x2000.
    MPointElement(double x, double y, const CString& name = CString());
    MPointElement(const MPointElement& other);
    MPointElement& operator=(const MPointElement& other);

    const MPoint& point() const { return m_point; }
    MPoint& point() { return m_point; }
    void setPoint(const MPoint& p) { m_point = p; }

    int equals(const MPointElement& other) const;

    // MGeometryElement (scaling leaves the dot's width alone)
    void scale(double factor) override;
    void rotate(MPoint centre, double degrees) override;
    void translate(double dx, double dy) override;
    void reflect(const MSimpleLineSegment& mirror) override;
    void rotate3D(double z, double angleX, double angleY) override;
    void mapToBasis(const MVector& a, const MVector& b) override;
    // Returns (2h + 1, 2h + 1) with h = (width − 1) / 2.
    MIntSize draw(MPaintContext* ctx, MIntPoint origin, int measureOnly) override;
    bool extents(MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY, int ink) const override;
    int positionKey() const override;

    void serialize(CArchive& ar) override;

    static constexpr int DefaultWidth = 72;

private:
    MPoint m_point;
};
