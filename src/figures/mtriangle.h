#pragma once

#include "mpolygon.h"

class MLineSegment;

// A triangle as a polygon figure. The constructors place vertex 1 at the origin, vertex 3 on the
// positive x axis and vertex 2 above it, so the vertices run clockwise: side 1 runs from vertex 1
// to vertex 2, side 2 from vertex 2 to vertex 3 and side 3 from vertex 3 back to the origin.
//
// The area and altitude operations act only while the polygon has exactly three vertices; on any
// other count they answer 0 or null.
class MTriangle : public MPolygon
{
    VELTO_DECLARE_SERIAL(MTriangle)

public:
    // From three side lengths: side 3 (a) along the x axis, side 1 of length b and side 2 of
    // length c. Lengths that make no triangle (one at least the sum of the other two, which also
    // covers zero and negative lengths) give the vertices (0, 0), (0, 100), (100, 0). The int only
    // selects this form.
    MTriangle(double a, double b, double c, int tag, const CString& name);
    // From two sides and the included angle (degrees) at vertex 1: side 3 of length a along the x
    // axis and side 1 of length b at the given angle.
    MTriangle(double a, double angle, double b, const CString& name);
    // From a side and two angles (degrees): the base a along the x axis, angle b at vertex 1 and
    // angle c at vertex 2, opposite the base. The double only selects this form. Arguments that
    // make no triangle (a, b or c not above 0, b + c not below 180) give the same stand-in
    // vertices as impossible side lengths.
    MTriangle(double a, double b, double c, double tag, const CString& name);
    // An unnamed polygon, then assign().
    explicit MTriangle(const MShape& other);
    MTriangle(const MTriangle& other);
    MTriangle& operator=(const MShape& other);
    MTriangle& operator=(const MTriangle& other);
    ~MTriangle() override;

    // Appends the three points as vertices, in order.
    void addVertices(const MPoint& p1, const MPoint& p2, const MPoint& p3);

    // Half of side 3 times the distance of vertex 2 from its line; 0 unless there are 3 vertices.
    double area() const override;

    // The altitude from vertex (1 to 3) onto the opposite side. When an angle at an end of that
    // side is a right angle, the side through it is the altitude: a red right-angle mark goes
    // into that corner (for vertex 3 only with withBracket) and the side is returned. Otherwise a
    // perpendicular "<name> Point <vertex> Altitude" is dropped onto the opposite side and becomes
    // its child. Null for another vertex index, a count other than 3 or a missing side.
    MLineSegment* addAltitude(int vertex, int withBracket);
    // addAltitude(2, withBracket).
    MLineSegment* addAltitude2(int withBracket);
    // Where the foot of the altitude from vertex lies on the opposite side: the fraction from its
    // start for a foot on the side, negative before its start; 0 for a degenerate triangle, a
    // vertex index out of range or a count other than 3.
    double altitudeFootFraction(int vertex) const;

    void serialize(CArchive& ar) override;

private:
    // The factory's object: unnamed, no vertices.
    MTriangle();
};
