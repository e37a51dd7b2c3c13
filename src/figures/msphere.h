#pragma once

#include "mshape.h"

class MLineSegment;

// A sphere as a line figure: its outline "<name> Outline" and its equator seen at the tilt, the
// dashed grey ellipse "<name> Ring". Measurement lines added later follow in the order of the calls.
class MSphere : public MShape
{
    VELTO_DECLARE_SERIAL(MSphere)

public:
    explicit MSphere(const CString& name = CString());
    // A tilt of 0 draws one from 50 to 80 degrees.
    MSphere(double radius, double tilt, const CString& name);
    MSphere(const MSphere& other);
    MSphere& operator=(const MSphere& other);
    ~MSphere() override;

    double radius() const { return m_radius; }
    double tilt() const { return m_tilt; }

    // Dashed red lines on the ring: across it from its left to its right end, or from its centre
    // to its right end. An empty name gives the sphere's name + " Diameter" (" Radius").
    MLineSegment* addDiameter(const CString& name);
    MLineSegment* addRadius(const CString& name);

    // The shape part, then int32 version 1, radius and tilt.
    void serialize(CArchive& ar) override;

private:
    double m_radius = 0;
    double m_tilt = 0;
};
