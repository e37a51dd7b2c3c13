/*
 * Declares the conic whose x² and y² coefficients are equal, with its exact features cached
 * separately from the stored coefficients.
 */
#pragma once

#include "mconicsection.h"
#include "morderedpair.h"

#include <cstdint>

// A·x² + B·x + A·y² + D·y + E = 0: (x − h)² + (y − k)² = r².
class MConicCircle : public MConicSection
{
    VELTO_DECLARE_SERIAL(MConicCircle)

public:
    MConicCircle();
    ~MConicCircle() override;

    void serialize(CArchive& ar) override;

    MOrderedPair center();
    MExpression radiusSquared();
    MExpression radius();

    bool isProper() override;
    bool fitsSquareWindow(int n) override;
    CString kindName() const override { return CString("Circle"); }
    MEquation standardEquation() override;
    MExpression eccentricity() override { return MExpression(0); }
    MShape* addCurveTo(MGeometryGraph* graph) override;
    MGeometryGraph* makeFittedGraph(double size) override;

private:
    // Centre and radius as doubles; false when one of them has no finite value, which is then 0.
    bool extentValues(double* h, double* k, double* r);

    MExpression m_radiusCache;
    MExpression m_radiusSquaredCache;
    MOrderedPair m_centerCache;
    // Each flag tells whether its cache holds a result for the present coefficients; the cache
    // must not be read while the flag is 0.
    std::int32_t m_radiusKnown = 0;
    std::int32_t m_radiusSquaredKnown = 0;
    std::int32_t m_centerKnown = 0;
};
