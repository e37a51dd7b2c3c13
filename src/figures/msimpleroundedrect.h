#pragma once

#include "msimplebezierfigure.h"

// A Bezier figure laid out as a rectangle with rounded corners.
class MSimpleRoundedRect : public MSimpleBezierFigure
{
    VELTO_DECLARE_SERIAL(MSimpleRoundedRect)

public:
    MSimpleRoundedRect(double left, double right, double top, double bottom, double radius,
                       const CString& name = CString());
    MSimpleRoundedRect(const MSimpleRoundedRect& other);
    MSimpleRoundedRect& operator=(const MSimpleRoundedRect& other) = default;
    ~MSimpleRoundedRect() override;

    int equals(const MSimpleRoundedRect& other) const { return MSimpleBezierFigure::equals(other); }

    // The Bezier figure's part, then this class's own version.
    void serialize(CArchive& ar) override;

private:
    // What loading reads into: no points.
    MSimpleRoundedRect() = default;
};
