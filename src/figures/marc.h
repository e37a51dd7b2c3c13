#pragma once

#include "mpoint.h"
#include "mshape.h"

class MLineSegment;
class MSimpleArc;

// An arc as a figure: a shape named base name + " Group" whose first child is the arc primitive
// (named with the base name); the sides of the sector can be added beside it. Without a primitive
// (a loaded shape with no children) the operations add nothing and return null.
class MArc : public MShape
{
    VELTO_DECLARE_SERIAL(MArc)

public:
    // With minorArc set, an arc sweeping more than 180 degrees becomes the complementary one.
    MArc(const MPoint& centre, double radius, double startAngle, double endAngle, int minorArc, const CString& name);
    explicit MArc(const MShape& other);
    MArc(const MArc& other);
    MArc& operator=(const MShape& other);
    MArc& operator=(const MArc& other);
    ~MArc() override;

    // The primitive (child 0); null when there is none.
    MSimpleArc* arc() const { return m_arc; }

    // The segment from the centre to the arc's start (end) point, named G + " Start Side"
    // (" End Side").
    MLineSegment* addStartSide();
    MLineSegment* addEndSide();

    void serialize(CArchive& ar) override;

private:
    // The factory's object: an unnamed arc with everything 0.
    MArc();
    void attachArc();
    MLineSegment* addSide(double angle, const char* suffix);

    MSimpleArc* m_arc = nullptr;
};
