#pragma once

#include "mpoint.h"
#include "mshape.h"

class MLineSegment;
class MPointElement;
class MSimpleCircle;

// A circle as a figure: a shape named base name + " Group" whose first child is the circle
// primitive (named with the base name); radii, diameters and the centre dot are added beside it.
// Without a primitive (a loaded shape with no children) the centre is (0, 0), the radius 0, and the
// adding operations add nothing and return null.
class MCircle : public MShape
{
    VELTO_DECLARE_SERIAL(MCircle)

public:
    MCircle(double x, double y, double radius, const CString& name);
    explicit MCircle(const MShape& other);
    MCircle(const MCircle& other);
    MCircle& operator=(const MShape& other);
    MCircle& operator=(const MCircle& other);
    ~MCircle() override;

    // The primitive (child 0); null when there is none.
    MSimpleCircle* circle() const { return m_circle; }

    // centre + the unit vector at angle (degrees) times the radius.
    MPoint pointOnCircle(double angle) const;
    // From the centre to pointOnCircle(angle); the segment's base name is name.
    MLineSegment* addRadius(double angle, const CString& name);
    // From pointOnCircle(angle + 180) to pointOnCircle(angle).
    MLineSegment* addDiameter(double angle, const CString& name);
    // A dot of the default size at the centre, named name or G + " Center" when name is empty.
    MPointElement* addCenter(const CString& name);

    void serialize(CArchive& ar) override;

private:
    // The factory's object: an unnamed circle with every value 0.
    MCircle();
    void attachCircle();

    MSimpleCircle* m_circle = nullptr;
};
