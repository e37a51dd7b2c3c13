#pragma once

#include "mgeometryelement.h"
#include "mpoint.h"

// A circular arc running counter-clockwise from startAngle to endAngle (degrees). The angles are
// kept normalised: startAngle in (−180, 180], endAngle in [startAngle, startAngle + 360).
class MSimpleArc : public MGeometryElement
{
    VELTO_DECLARE_SERIAL(MSimpleArc)

public:
    // Everything 0.
    explicit MSimpleArc(const CString& name = CString());
    // With minor set, a sweep above 180 degrees is replaced by the complementary, smaller arc.
    MSimpleArc(const MPoint& centre, double radius, double startAngle, double endAngle,
               const CString& name = CString(), int minor = 0);
    MSimpleArc(const MSimpleArc& other);
    MSimpleArc& operator=(const MSimpleArc& other);

    const MPoint& centre() const { return m_centre; }
    MPoint& centre() { return m_centre; }
    void setCentre(const MPoint& p) { m_centre = p; }
    double radius() const { return m_radius; }
    void setRadius(double r) { m_radius = r; }
    double startAngle() const { return m_startAngle; }
    double endAngle() const { return m_endAngle; }
    // Sets and normalises both angles.
    void setAngles(double startAngle, double endAngle);

    // Angles exactly equal and centres equal; the radius takes no part.
    int equals(const MSimpleArc& other) const;
    // The points at startAngle and at endAngle.
    void endPoints(MPoint& start, MPoint& end) const;
    // Exchanges the angles: the complementary arc of the same circle.
    void reverse();

    // MGeometryElement
    void scale(double factor) override;
    void rotate(MPoint centre, double degrees) override;
    void translate(double dx, double dy) override;
    // Mirrors centre and end points; the mirrored end point becomes the start.
    void reflect(const MSimpleLineSegment& mirror) override;
    // Projects the end points (centre and radius stay); like a reflection, the projected end
    // point gives the new start angle.
    void rotate3D(double z, double angleX, double angleY) override;
    // Does nothing.
    void mapToBasis(const MVector& a, const MVector& b) override;
    MIntSize draw(MPaintContext* ctx, MIntPoint origin, int measureOnly) override;
    // Samples the arc one degree at a time from its start; ink is ignored.
    bool extents(MIntPoint origin, int& minX, int& maxX, int& minY, int& maxY, int ink) const override;
    int positionKey() const override;

    void serialize(CArchive& ar) override;

private:
    // Angles as the directions from the centre to two points, then normalised.
    void setAnglesTowards(const MPoint& startPoint, const MPoint& endPoint);

    MPoint m_centre;
    double m_radius = 0;
    double m_startAngle = 0;
    double m_endAngle = 0;
};
