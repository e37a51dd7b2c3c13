#pragma once

#include "mshape.h"

class MLabel;
class MLineSegment;

// A cylinder as a line figure: the base circle "<name> Base" seen at the tilt, the top "<name> Top"
// the same ellipse moved up by the full height, and the straight sides "<name> Left Side" (running
// up) and "<name> Right Side" (running down), tangent to the base. Measurement lines added later
// follow in the order of the calls.
class MCylinder : public MShape
{
    VELTO_DECLARE_SERIAL(MCylinder)

public:
    explicit MCylinder(const CString& name = CString());
    // A tilt of 0 draws one from 50 to 80 degrees.
    MCylinder(double height, double radius, double tilt, const CString& name);
    MCylinder(const MCylinder& other);
    MCylinder& operator=(const MCylinder& other);
    ~MCylinder() override;

    double height() const { return m_height; }
    double radius() const { return m_radius; }
    double tilt() const { return m_tilt; }

    // Dashed red lines on the base: across it, or from its centre to its right end. An empty name
    // gives the cylinder's name + " Diameter" (" Radius").
    MLineSegment* addDiameter(const CString& name);
    MLineSegment* addRadius(const CString& name);
    // 1 when the drawn base and top come closer than 80 (the view is too flat).
    int facesTooClose() const;
    // A copy of label beside the middle of the right (rightFlag) or left side, outside the cylinder.
    void labelHeight(const MLabel& label, int rightFlag, double distance, int placement);

    // The shape part, then int32 version 1, height, radius and tilt.
    void serialize(CArchive& ar) override;

private:
    double m_height = 0;
    double m_radius = 0;
    double m_tilt = 0;
};
