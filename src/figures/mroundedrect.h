#pragma once

#include "mbezierfigure.h"

// A Bezier figure kind that stored documents carry, made only by loading; it behaves as its base.
class MRoundedRect : public MBezierFigure
{
    VELTO_DECLARE_SERIAL(MRoundedRect)

public:
    MRoundedRect(const MRoundedRect& other);
    MRoundedRect& operator=(const MRoundedRect& other);
    ~MRoundedRect() override;

    // The Bezier figure's form, then int32 version 1.
    void serialize(CArchive& ar) override;

private:
    // The factory's object: the Bezier figure for the empty name.
    MRoundedRect();
};
