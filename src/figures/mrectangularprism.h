#pragma once

#include "mprism.h"

// A prism over a rectangle given by its two side lengths. Only the view is kept: the height stays 0
// and the stored base empty, so the file holds them so. The sides of the base and the top keep the
// names of the rectangle they were drawn from, "<name> Intial Base Side <i>" (spelt as stored
// figures carry it).
class MRectangularPrism : public MPrism
{
    VELTO_DECLARE_SERIAL(MRectangularPrism)

public:
    explicit MRectangularPrism(const CString& name = CString());
    // The rectangle (0, 0), (0, baseHeight), (baseWidth, baseHeight), (baseWidth, 0), centred at the
    // origin and turned by baseRotation degrees, as a prism; randomTilt views it from above at a
    // random angle from 30 to 80 whatever the tilts say.
    MRectangularPrism(double baseHeight, double baseWidth, double height, double baseRotation, double tiltX,
                      double tiltY, const CString& name, int randomTilt);
    MRectangularPrism(const MRectangularPrism& other);
    MRectangularPrism& operator=(const MRectangularPrism& other);
    ~MRectangularPrism() override;

    // int32 version 1, then the prism's form.
    void serialize(CArchive& ar) override;
};
