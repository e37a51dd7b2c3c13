#pragma once

#include "mpolygon.h"

class MLineSegment;

// The quadrilateral figures: polygons with four vertices that differ from MPolygon only in how they
// are built and in their class (kind noun, stored class name). Vertices are appended in the order
// the constructors list, so side i runs from vertex i to vertex i + 1 and side 4 closes the figure.
// The class factories make unnamed objects without vertices.

class MRectangle : public MPolygon
{
    VELTO_DECLARE_SERIAL(MRectangle)

public:
    // No vertices (also the factory's object).
    explicit MRectangle(const CString& name = CString());
    // (0, 0), (0, height), (width, height), (width, 0).
    MRectangle(double height, double width, const CString& name);
    // (x1, y1), (x2, y1), (x2, y2), (x1, y2), taken as given (counter-clockwise when x1 < x2 and
    // y1 < y2).
    MRectangle(double x1, double x2, double y1, double y2, const CString& name);
    // An unnamed polygon of this class, then assign().
    explicit MRectangle(const MShape& other);
    MRectangle(const MRectangle& other);
    MRectangle& operator=(const MShape& other);
    MRectangle& operator=(const MRectangle& other);
    ~MRectangle() override;

    // int32 version 1, then the polygon part.
    void serialize(CArchive& ar) override;
};

class MSquare : public MRectangle
{
    VELTO_DECLARE_SERIAL(MSquare)

public:
    // The rectangle of height side and width side.
    MSquare(double side, const CString& name);
    MSquare(const MSquare& other);
    MSquare& operator=(const MSquare& other);
    ~MSquare() override;

    // int32 version 1, then the rectangle's form (its own version 1, then the polygon part).
    void serialize(CArchive& ar) override;

private:
    // The factory's object: unnamed, no vertices.
    MSquare();
};

// Side 2 is the top and side 4 the bottom (the parallel sides); side 1 is the left leg, side 3 the
// right leg.
class MTrapezoid : public MPolygon
{
    VELTO_DECLARE_SERIAL(MTrapezoid)

public:
    // Height form: (0, 0); P = leg·(cos t, sin t) with t = arcsin(height / leg); P + (top, 0);
    // (bottom, 0). The int only selects this form. A height above the leg (or a leg of 0) takes
    // t = 90 degrees.
    MTrapezoid(double bottom, double height, double leg, double top, int tag, const CString& name);
    // Angle form: (0, 0); P = leg·(cos angle, sin angle); P + (top, 0); (bottom, 0).
    MTrapezoid(double bottom, double angle, double leg, double top, const CString& name);
    // An unnamed polygon of this class, then assign().
    explicit MTrapezoid(const MShape& other);
    MTrapezoid(const MTrapezoid& other);
    MTrapezoid& operator=(const MShape& other);
    MTrapezoid& operator=(const MTrapezoid& other);
    ~MTrapezoid() override;

    // int32 version 1, then the polygon part.
    void serialize(CArchive& ar) override;

private:
    // The factory's object: unnamed, no vertices.
    MTrapezoid();
};

// Sides 1 and 3 are parallel, and so are sides 2 and 4.
class MParallelogram : public MPolygon
{
    VELTO_DECLARE_SERIAL(MParallelogram)

public:
    // No vertices (also the factory's object).
    explicit MParallelogram(const CString& name = CString());
    // (0, 0); S = side·(cos angle, sin angle); S + (base, 0); (base, 0).
    MParallelogram(double base, double angle, double side, const CString& name);
    // An unnamed polygon of this class, then assign().
    explicit MParallelogram(const MShape& other);
    MParallelogram(const MParallelogram& other);
    MParallelogram& operator=(const MShape& other);
    MParallelogram& operator=(const MParallelogram& other);
    ~MParallelogram() override;

    // int32 version 1, then the polygon part.
    void serialize(CArchive& ar) override;
};

class MRhombus : public MParallelogram
{
    VELTO_DECLARE_SERIAL(MRhombus)

public:
    // An unnamed polygon of this class, then assign().
    explicit MRhombus(const MShape& other);
    MRhombus(const MRhombus& other);
    MRhombus& operator=(const MShape& other);
    MRhombus& operator=(const MRhombus& other);
    ~MRhombus() override;

    // int32 version 1, then the parallelogram's form.
    void serialize(CArchive& ar) override;

private:
    // The factory's object: unnamed, no vertices.
    MRhombus();
    friend MRhombus* makeRandomRhombus(int minAngle, int maxAngle, int minSide, int maxSide, int noOddAngle,
                                       int noNearRightAngle);
};

// A four-sided polygon of no special kind; made only by loading.
class MQuadrilateral : public MPolygon
{
    VELTO_DECLARE_SERIAL(MQuadrilateral)

public:
    MQuadrilateral(const MQuadrilateral& other);
    MQuadrilateral& operator=(const MQuadrilateral& other);
    ~MQuadrilateral() override;

    // int32 version 1, then the polygon part.
    void serialize(CArchive& ar) override;

private:
    // The factory's object: unnamed, no vertices.
    MQuadrilateral();
};

// A kite; made only by loading, with the vertices that were stored.
class MKite : public MPolygon
{
    VELTO_DECLARE_SERIAL(MKite)

public:
    MKite(const MKite& other);
    MKite& operator=(const MKite& other);
    ~MKite() override;

    // int32 version 1, then the polygon part.
    void serialize(CArchive& ar) override;

private:
    // The factory's object: unnamed, no vertices.
    MKite();
};

// Four random angles (three in [minAngle, maxAngle], mostly rounded to a multiple of 5 or 2, and a
// fourth that completes 360 and lies in the range) and four random sides (multiples of 50 from
// minSide / 50 to maxSide / 50 times 50). Returns 1, or 0 when no fitting fourth angle was drawn
// within a bounded number of tries (the arrays then hold the last draw).
int randomQuadrilateralMeasures(int angles[4], int sides[4], int minAngle, int maxAngle, int minSide, int maxSide);
// An unnamed rhombus of side s and angle g at vertex 1 (vertices (0, 0), s·(cos g, sin g), that
// plus (s, 0), (s, 0)), from random measures (g the first angle, s the fourth side), drawn again
// while g is odd (with noOddAngle), 85 < g < 95 (with noNearRightAngle), or the rhombus is not
// within the four bounds. Null when no draw fits within a bounded number of tries. The caller owns
// the result.
MRhombus* makeRandomRhombus(int minAngle, int maxAngle, int minSide, int maxSide, int noOddAngle,
                            int noNearRightAngle);
