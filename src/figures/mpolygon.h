#pragma once

#include "mpoint.h"
#include "mmathlist.h"
#include "mshape.h"

class MLabel;
class MLineSegment;
class MSimpleLineSegment;
class MSimplePolygon;

// A polygon as a figure: the first count() children are its sides, each an MLineSegment named
// "<name> Side <i>"; every other child (marks, labels, dots, brackets) follows the sides. Vertex i is
// the start of side i, side i runs to vertex i + 1 and the last side closes back to vertex 1. The
// constructors lay the vertices out clockwise (y upward), so the interior lies to the right of every
// directed side; the reflex, containment and altitude rules rely on it.
//
// Indices of vertices, sides and angles are 1-based. Out-of-range indices and missing sides (a
// loaded polygon whose children do not match its count) are answered with 0, (0, 0) or null.
class MPolygon : public MShape
{
    VELTO_DECLARE_SERIAL(MPolygon)

public:
    // No vertices.
    explicit MPolygon(const CString& name = CString());
    // The regular polygon with n vertices and side length side: vertex 1 at (0, 0), the first side
    // leaving at 180 − 360/n degrees, each next side turned clockwise by 360/n.
    MPolygon(int n, double side, const CString& name);
    // An empty polygon, then assign().
    explicit MPolygon(const MShape& other);
    MPolygon(const MPolygon& other);
    MPolygon& operator=(const MShape& other);
    MPolygon& operator=(const MPolygon& other);
    ~MPolygon() override;

    // The shape part (style, names, deep copies of the children, layout mode), then the vertex
    // count of another polygon (0 for a shape that is no polygon).
    virtual void assign(const MShape& other);

    // Building and editing ---------------------------------------------------------------------
    // Appends a vertex after the last one (the closing side then runs from p to vertex 1).
    void addVertex(const MPoint& p);
    // Moves vertex i: the start of side i and the end of the side before it.
    void setVertex(int i, const MPoint& p);
    // Replaces the sides by those of the primitive's points.
    void setFromSimplePolygon(const MSimplePolygon& polygon);
    // Deletes the sides (the first count() children).
    void removeAllSides();

    // Access -----------------------------------------------------------------------------------
    int count() const { return m_count; }
    // Start of side i; (0, 0) when there is none.
    MPoint vertex(int i) const;
    // As vertex(); 1 when out was written.
    int getVertex(int i, MPoint& out) const;
    // Side i; null out of range or when that child is no segment figure.
    MLineSegment* side(int i) const;

    MPoint vertex1() const { return vertex(1); }
    MPoint vertex2() const { return vertex(2); }
    MPoint vertex3() const { return vertex(3); }
    MLineSegment* side1() const { return side(1); }
    MLineSegment* side2() const { return side(2); }
    MLineSegment* side3() const { return side(3); }
    void setVertex1(const MPoint& p) { setVertex(1, p); }
    void setVertex2(const MPoint& p) { setVertex(2, p); }
    void setVertex3(const MPoint& p) { setVertex(3, p); }

    // Angles -----------------------------------------------------------------------------------
    // Degrees between the rays to the previous and the next vertex, 0 to 180 (a reflex interior
    // angle reads as 360 minus it); 0 with fewer than three vertices.
    double angleAt(int i) const;
    double angleAt1() const { return angleAt(1); }
    double angleAt2() const { return angleAt(2); }
    double angleAt3() const { return angleAt(3); }
    // 1 when the interior angle at vertex i is reflex; always 0 for a triangle.
    int isReflexAt(int i) const;
    // The previous vertex, vertex i and the next vertex; 0 (nothing written) out of range or with
    // fewer than three vertices.
    int angleVertices(int i, MPoint& prev, MPoint& at, MPoint& next) const;
    // The angle at vertex i with its reflex flag; 0 (nothing written) as for angleVertices.
    int angleSpec(int i, MAngleSpec& out) const;

    // Measures and queries ---------------------------------------------------------------------
    // Sum of the side lengths.
    virtual double perimeter() const;
    // Fan of triangles from vertex 1; exact for polygons star-shaped from vertex 1.
    virtual double area() const;
    // Mean of the vertices; (0, 0) without vertices.
    virtual MPoint centroid() const;
    // Index of the extreme vertex, ties to the lower index; 1 without vertices.
    int highestVertex() const;
    int lowestVertex() const;
    int leftmostVertex() const;
    int rightmostVertex() const;
    int largestAngleVertex() const;
    int longestSide() const;
    // Length of the shortest side; 0 without sides.
    double shortestSideLength() const;
    // For vertices 1 to 3 that exist: roundToInt(x)·100 + roundToInt(y); the others stay as given.
    void vertexKeys(int& k1, int& k2, int& k3) const;

    // Shape tests ------------------------------------------------------------------------------
    // 1 when some angle is below minAngle or above 180 − margin.
    int hasExtremeAngle(double minAngle, double margin) const;
    int hasReflexAngle() const;
    // 1 when every angle lies in [minAngle, maxAngle] and every side length in [minSide, maxSide].
    int isWithinLimits(double minAngle, double maxAngle, double minSide, double maxSide) const;
    // 1 when p lies to the left of no side (inside or on a convex clockwise polygon).
    int containsPoint(const MPoint& p) const;
    // 1 when two sides that share no vertex cross; always 0 for three vertices or fewer.
    int isSelfIntersecting() const;

    // Transforms -------------------------------------------------------------------------------
    // Mirrors every child, then reverses every side so the vertices run clockwise again: vertex i
    // becomes the image of the former vertex i + 1.
    void reflect(const MSimpleLineSegment& mirror) override;
    // Translates by minus the centroid.
    void centerAtOrigin();
    // Turns the polygon about the start of side i until side i points from right to left.
    void makeSideBase(int i);
    // Moves every vertex to the nearest grid point; 0 when two vertices then coincide, else 1.
    int snapVerticesToGrid(double xStep, double yStep);

    // Marks and labels (added as children of the polygon or of one side) ----------------------
    // Index arguments out of range, and fewer than three vertices (except for addSideLabel), add
    // nothing and return null. Colours are 0x00BBGGRR.
    using MShape::addAngleArcs;
    // The bracket "<name> Angle <i> Right Angle Bracket" in the corner of vertex i.
    MShape* addRightAngleMark(int i, double size, int colour);
    // count arcs "<name> Angle <i> Arc" (with " <k>" appended when there are several) spanning the
    // interior angle; radiusFactor scales the automatic radius.
    void addAngleArcs(int i, int count, double radiusFactor, int colour);
    // A dot "<name> Point <i>" on every vertex; a dotSize of 0 keeps the default size.
    void addVertexPoints(int dotSize);
    // Label i reads letter i − 1 followed by suffix (italic "Times New Roman" at fontSize), placed
    // outside its vertex; vertices beyond the end of letters get no label.
    void labelVertices(const CString& letters, const CString& suffix, int fontSize, int distance);
    // Marks for four-sided polygons; missing sides add nothing and give null.
    // A right-angle bracket "<name> Angle <i> Right Angle Bracket" in each of the corners 1 to 4.
    void addAllRightAngleMarks(double size, int colour);
    // The altitude between the parallel sides of a trapezoid. With fraction 0 and a right angle at
    // vertex 1 the left leg is the altitude (red mark at vertex 1, side 1 returned); with fraction 1
    // and a right angle at vertex 3 the right leg is (red mark at vertex 4, side 3 returned). Otherwise
    // the perpendicular "<name> Altitude 2-4" from the point at fraction along side 2 onto side 4,
    // added to side 4.
    MLineSegment* addTrapezoidAltitude(double fraction, int withBracket, double size);
    // One parallel mark in the middle of side 2 and of side 4.
    void markParallelBases(int colour);
    // The altitude of a parallelogram between sides 1 and 3 (pair 1 or 3, "<name> Altitude 1-3", added
    // to side 3) or sides 2 and 4 (pair 2 or 4, "<name> Altitude 2-4", added to side 4), starting at
    // one end of the first side. Null for another pair.
    MLineSegment* addParallelogramAltitude(int pair, int withBracket);
    // With parallelMarks: one parallel mark on sides 1 and 3, two on sides 2 and 4. Otherwise arcs at
    // the vertices (one at 1 and 3, two at 2 and 4) and ticks on the sides (one on every side when
    // sides 1 and 2 are equally long, else one on sides 1 and 3 and two on sides 2 and 4).
    void markParallelogram(int parallelMarks, int colour);
    // "A(1, 2), B(3, 4)": each vertex's letter and suffix in italics with its coordinates, rounded
    // to integers with asIntegers, else as decimals. Vertices beyond the end of letters get no letter.
    MMathList vertexCoordinateList(const CString& letters, const CString& suffix, int asIntegers) const;
    // A copy of label "<name> Point <i> Label" outside vertex i on the outer bisector; with attach
    // the vertex becomes its attach point.
    MLabel* addVertexLabel(int i, const MLabel& label, double distance, int placement, int attach);
    // A copy of label "<name> Angle <i> Label" inside angle i; besideArcs keeps it clear of the
    // automatic arc radius.
    MLabel* addAngleLabel(int i, const MLabel& label, int besideArcs, double distance, int placement, int attach);
    // A copy of label outside the middle of side i, added to that side.
    MLabel* addSideLabel(int i, const MLabel& label, double distance, int placement, int attach);
    // The measure of every angle, or a right-angle bracket for 90 degrees when asked.
    void labelAllAngles(double roundingStep, int bracketForRightAngles);
    // The length of every side beside it, rounded to a multiple of step after dividing by scale.
    void labelSideLengths(double step, double scale);

    void serialize(CArchive& ar) override;

private:
    // Side i's name: "<name> Side <i>".
    CString sideName(int i) const;
    // Previous and next vertex index around the polygon.
    int previousIndex(int i) const { return i > 1 ? i - 1 : m_count; }
    int nextIndex(int i) const { return i < m_count ? i + 1 : 1; }
    bool validIndex(int i) const { return i >= 1 && i <= m_count; }

    std::int32_t m_count = 0;
};
