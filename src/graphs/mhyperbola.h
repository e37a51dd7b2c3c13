#pragma once

#include "mconicsection.h"
#include "morderedpair.h"

class MBezierFigure;
class MPoint;
class MVector;

// A·x² + B·x + C·y² + D·y + E = 0 with A and C of opposite signs. Its features are exact
// expressions computed on first use and cached; only construction and loading clear the caches.
class MHyperbola : public MConicSection
{
    VELTO_DECLARE_SERIAL(MHyperbola)

public:
    MHyperbola();
    ~MHyperbola() override;

    void serialize(CArchive& ar) override;

    MOrderedPair center();
    MExpression xDenominator();
    MExpression yDenominator();
    MExpression xSemiAxis();
    MExpression ySemiAxis();
    MExpression focalDistance();
    bool isHorizontal();
    // Untouched when improper.
    void vertices(MOrderedPair& first, MOrderedPair& second);
    // The gradient turned a quarter turn clockwise.
    MVector tangentAt(const MPoint& p);
    int xRootsAtY(double y, double& root1, double& root2);
    int yRootsAtX(double x, double& root1, double& root2);

    void keyTriple(int& key1, int& key2, int& key3) override;
    bool isProper() override;
    bool fitsSquareWindow(int n) override;
    CString kindName() const override { return CString("Hyperbola"); }
    MEquation standardEquation() override;
    MExpression eccentricity() override;
    // Both branches as chains of fitted cubic pieces with arrowheads, grouped in a shape "".
    MShape* addCurveTo(MGeometryGraph* graph) override;
    MGeometryGraph* makeFittedGraph(double size) override;

    // Branch tracers: flag 1 the left (upper) branch, 0 the right (lower) one.
    MBezierFigure* traceBranchByY(double a, double b, double c, int flag, int depth);
    MBezierFigure* traceBranchByX(double a, double b, double c, int flag, int depth);
    void refineByY(const MPoint& p0, const MVector& t0, const MVector& t1, const MPoint& p1, MBezierFigure* figure,
                   int level, int depth, int flag);
    void refineByX(const MPoint& p0, const MVector& t0, const MVector& t1, const MPoint& p1, MBezierFigure* figure,
                   int level, int depth, int flag);

private:
    double branchX(double y, int flag);
    double branchY(double x, int flag);
    static void appendPiece(MBezierFigure* figure, const MPoint& p0, const MVector& t0, const MPoint& m,
                            const MVector& t1, const MPoint& p1);

    MConicFeatures m_features;
};
