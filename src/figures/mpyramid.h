#pragma once

#include "mpolygon.h"
#include "mshape.h"

// A right pyramid over a polygon as a line figure: the base tilted about the x axis and seen in
// perspective, and an edge from every base vertex to the apex above the centroid of the base.
// Children: 0 the drawn base "<name> Base", then the edges "<own name> Edge <i>" from vertex i to
// the apex. Base sides whose lateral face turns away from the eye are dashed grey, and so are edges
// where two such faces meet. The base polygon is taken to run clockwise.
class MPyramid : public MShape
{
    VELTO_DECLARE_SERIAL(MPyramid)

public:
    explicit MPyramid(const CString& name = CString());
    // An empty pyramid with the name, then build().
    MPyramid(const MPolygon& base, double height, double tilt, const CString& name);
    MPyramid(const MPyramid& other);
    MPyramid& operator=(const MPyramid& other);
    ~MPyramid() override;

    // Run once on an empty pyramid; a tilt of 0 draws one from 20 to 65 degrees.
    void build(const MPolygon& base, double height, double tilt, const CString& name);

    double height() const { return m_height; }
    double tilt() const { return m_tilt; }
    // The polygon given to build, before the turn.
    const MPolygon& storedBase() const { return m_storedBase; }

    // The apex as drawn: the end of the first edge; (0, 0) without one.
    virtual MPoint apex() const;
    // The child at a zero-based index; null when there is none.
    MGeometryElement* part(int index) const { return childAt(index); }
    // 1 when an edge meets a base side at limit degrees or less in the drawing.
    int hasNarrowBaseAngle(double limit) const;
    // 1 when the drawn apex lies inside the drawn base or on its outline.
    int apexInsideBase() const;

    // The shape part, then int32 version 1, height, tilt and the stored base.
    void serialize(CArchive& ar) override;

protected:
    void setTilt(double tilt) { m_tilt = tilt; }
    void setHeight(double height) { m_height = height; }

private:
    double m_height = 0;
    double m_tilt = 0;
    MPolygon m_storedBase;
};
