#pragma once

#include "mconicsection.h"
#include "morderedpair.h"

// A·x² + B·x + C·y² + D·y + E = 0 with A and C of one sign: (x − h)²/p + (y − k)²/q = 1. The
// features are exact expressions cached on first use; only construction and loading clear them.
class MEllipse : public MConicSection
{
    VELTO_DECLARE_SERIAL(MEllipse)

public:
    MEllipse();
    ~MEllipse() override;

    void serialize(CArchive& ar) override;

    MOrderedPair center();
    // p = N/(4·A·A·C) and q = N/(4·A·C·C).
    MExpression xDenominator();
    MExpression yDenominator();
    MExpression xSemiAxis();
    MExpression ySemiAxis();
    // Equal denominators count as a vertical major axis.
    bool isMajorAxisHorizontal();
    MExpression focalDistance();

    bool isProper() override;
    bool fitsSquareWindow(int n) override;
    CString kindName() const override { return CString("Ellipse"); }
    MEquation standardEquation() override;
    MExpression eccentricity() override;
    // One ellipse primitive in a shape "", when the whole curve lies in the window.
    MShape* addCurveTo(MGeometryGraph* graph) override;
    MGeometryGraph* makeFittedGraph(double size) override;

private:
    // Centre and semi-axes as values; false when one has none.
    bool extentValues(double* h, double* k, double* a, double* b);

    MConicFeatures m_features;
};
