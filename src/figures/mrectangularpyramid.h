#pragma once

#include "mpyramid.h"

// A pyramid over a rectangle given by its two side lengths. Only the tilt is kept: the height stays
// 0 and the stored base empty, so the file holds them so. The base's sides keep the names of the
// rectangle it was drawn from, "<name> Intial Base Side <i>" (spelt as stored figures carry it).
class MRectangularPyramid : public MPyramid
{
    VELTO_DECLARE_SERIAL(MRectangularPyramid)

public:
    explicit MRectangularPyramid(const CString& name = CString());
    // The rectangle (0, 0), (0, baseHeight), (baseWidth, baseHeight), (baseWidth, 0), centred at the
    // origin and turned by baseRotation degrees, as a pyramid.
    MRectangularPyramid(double baseHeight, double baseWidth, double height, double baseRotation, double tilt,
                        const CString& name);
    MRectangularPyramid(const MRectangularPyramid& other);
    MRectangularPyramid& operator=(const MRectangularPyramid& other);
    ~MRectangularPyramid() override;

    // int32 version 1, then the pyramid's form.
    void serialize(CArchive& ar) override;
};
