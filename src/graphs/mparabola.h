#pragma once

#include "mconicsection.h"

class MOrderedPair;
class MPoint;

// A·x² + B·x + D·y + E = 0 (opening up or down) or C·y² + B·x + D·y + E = 0 (left or right).
// A and C both non-zero count as a horizontal parabola.
class MParabola : public MConicSection
{
    VELTO_DECLARE_SERIAL(MParabola)

public:
    MParabola();
    ~MParabola() override;

    void serialize(CArchive& ar) override;

    bool opensVertically() const;
    bool opensUp() const;
    bool opensRight() const;

    double yAt(double x) const;
    double xAt(double y) const;
    // Where the curve meets y = v (x roots) or x = v (y roots); nothing written when improper.
    void xRootsAtY(double v, double& root1, double& root2);
    void yRootsAtX(double v, double& root1, double& root2);

    MOrderedPair vertex() const;
    // y = … (or x = …) solved for the dependent variable.
    MEquation solvedEquation() const;

    // The vertical parabola through three points; false (coefficients kept) when two share an x.
    bool fitThroughPoints(const MPoint& p1, const MPoint& p2, const MPoint& p3);
    // The vertical parabola with vertex v through q.
    bool setVertexAndPoint(const MPoint& v, const MPoint& q);

    bool isProper() override;
    bool fitsSquareWindow(int n) override;
    CString kindName() const override { return CString("Parabola"); }
    // The vertex form.
    MEquation standardEquation() override;
    MExpression eccentricity() override { return MExpression(1); }
    // One cubic piece with arrowheads at both ends, named "Parabola".
    MShape* addCurveTo(MGeometryGraph* graph) override;
    MGeometryGraph* makeFittedGraph(double size) override;

private:
    bool isProperConst() const;
    // The vertex's values; false when one has none.
    bool vertexValues(double* h, double* k) const;
};
