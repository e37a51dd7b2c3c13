#pragma once

#include "mlabel.h"
#include "mshape.h"

class MLineSegment;

// A cone as a line figure: the base circle "<name> Base" seen at the tilt, and the straight sides
// "<name> Left Side" (from the base to the apex) and "<name> Right Side" (from the apex to the base),
// tangent to the base. Measurement lines, brackets and leaders added later follow in the order of
// the calls.
class MCone : public MShape
{
    VELTO_DECLARE_SERIAL(MCone)

public:
    explicit MCone(const CString& name = CString());
    // A tilt of 0 draws one from 50 to 80 degrees.
    MCone(double height, double radius, double tilt, const CString& name);
    MCone(const MCone& other);
    MCone& operator=(const MCone& other);
    ~MCone() override;

    double height() const { return m_height; }
    double radius() const { return m_radius; }
    double tilt() const { return m_tilt; }

    // Dashed red lines: from the base's centre to the apex, with a red right-angle bracket
    // "<line name> Bracket" at the foot when asked; across the base; from its centre to its right end.
    // An empty name gives the cone's name + " Altitude" (" Diameter", " Radius").
    MLineSegment* addAltitude(int withBracket, double bracketSize, const CString& name);
    MLineSegment* addDiameter(const CString& name);
    MLineSegment* addRadius(const CString& name);
    // Adds a radius and a copy of label beside it inside the base (on its near side), or, when the
    // label does not fit there, at the end of a curved leader whose arrow points at the middle of
    // the radius. Returns the placed label.
    MLabel* addRadiusLabel(MLabel label);
    // A copy of label beside the left side, outside the cone.
    void labelSlantSide(const MLabel& label);
    // 1 when the drawn apex lies within the base's box (the cone is too flat to read).
    int apexOverBase() const;

    // The shape part, then int32 version 1, height, radius and tilt.
    void serialize(CArchive& ar) override;

private:
    // The end of the left side; (0, 0) without one.
    MPoint drawnApex() const;

    double m_height = 0;
    double m_radius = 0;
    double m_tilt = 0;
};
