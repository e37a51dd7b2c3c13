#pragma once

#include "mpyramid.h"

// A pyramid that also keeps the measurements it was made from (in its subclasses). It has no class
// record of its own: it stores and names itself as the pyramid variant it is, or as MPyramid.
class MPyramidEx : public MPyramid
{
public:
    MPyramidEx(const MPyramidEx& other);
    MPyramidEx& operator=(const MPyramidEx& other);
    ~MPyramidEx() override;

    // The height and the drawing scale; the stored base and the tilt stay.
    void scale(double factor) override;

protected:
    explicit MPyramidEx(const CString& name);
};
