#pragma once

#include "mlabel.h"
#include "mprismex.h"

// A prism over a triangle given by its three side lengths (side i runs from vertex i to vertex
// i + 1 of the base) and its height, which can also draw its flattened net.
class MTriangularPrismEx : public MPrismEx
{
    VELTO_DECLARE_SERIAL(MTriangularPrismEx)

public:
    // The triangle with those sides, turned so that the bisector at vertex 1 points up give or take
    // a third of that angle, seen from above at a random tilt from 45 to 75 degrees. The children are
    // named "Base", "Top" and "<name> Edge <i>".
    MTriangularPrismEx(double side1, double side2, double side3, double prismHeight, const CString& name);
    MTriangularPrismEx(const MTriangularPrismEx& other);
    MTriangularPrismEx& operator=(const MTriangularPrismEx& other);
    ~MTriangularPrismEx() override;

    double side1() const { return m_side1; }
    double side2() const { return m_side2; }
    double side3() const { return m_side3; }
    double prismHeight() const { return m_prismHeight; }

    // The net: three rectangles side by side along the negative x axis (side 1's leftmost, side 3's
    // ending at x = 0), a triangle hanging below and a triangle standing above. attachMode 0
    // attaches both triangles by the longest side, 2 by side 2, any other value up to 2 by random
    // sides; above 2 there is no net (null, outline untouched). A label counts when it holds
    // something: side labels go on the rectangles and the triangles' free sides, the height label
    // beside the leftmost rectangle, and the altitude label on a dashed red altitude in the lower
    // triangle. The description names the net and the labelled measurements. With outline, a second
    // figure, the net without labels and altitude, is written there; both figures are the caller's.
    MShape* makeNet(MLabel side1Label, MLabel side2Label, MLabel side3Label, MLabel heightLabel,
                    MLabel altitudeLabel, int attachMode, MShape** outline);

    // The prism's form, then int32 version 1 and the three sides and the height.
    void serialize(CArchive& ar) override;

private:
    // The factory's object: named " Ex" (trimmed), every number 0, no children.
    MTriangularPrismEx();

    double m_side1 = 0;
    double m_side2 = 0;
    double m_side3 = 0;
    double m_prismHeight = 0;
};
