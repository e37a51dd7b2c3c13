#pragma once

#include "cobject.h"
#include "cstring.h"
#include "mexpression.h"
#include "morderedpair.h"

#include <cstdint>

class MEquation;
class MGeometryGraph;
class MGeometryElement;
class MShape;

// The exact features of an ellipse or a hyperbola, each computed on first use; construction and
// loading clear them (nothing else changes the coefficients).
struct MConicFeatures
{
    MExpression xSemiAxis;
    MExpression xDenominator;
    MExpression ySemiAxis;
    MExpression yDenominator;
    MExpression focalDistance;
    MOrderedPair center;
    std::int32_t xSemiAxisKnown = 0;
    std::int32_t xDenominatorKnown = 0;
    std::int32_t ySemiAxisKnown = 0;
    std::int32_t yDenominatorKnown = 0;
    std::int32_t focalDistanceKnown = 0;
    std::int32_t centerKnown = 0;

    void clear()
    {
        xSemiAxisKnown = xDenominatorKnown = ySemiAxisKnown = yDenominatorKnown = focalDistanceKnown = centerKnown = 0;
    }
};

// A conic A·x² + B·x + C·y² + D·y + E = 0 with axes parallel to the coordinate axes. The
// coefficients stay exact expressions; the kinds derive their features from them.
class MConicSection : public CObject
{
public:
    MConicSection();
    ~MConicSection() override;

    // Version 2: six coefficients (version 1 had five; the sixth then reads as 0).
    void serialize(CArchive& ar) override;

    // All six coefficients the integer 0.
    void resetCoefficients();

    virtual void keyTriple(int& key1, int& key2, int& key3);
    virtual bool isProper() = 0;
    virtual bool fitsSquareWindow(int n) = 0;
    virtual CString kindName() const = 0;
    virtual MEquation standardEquation() = 0;
    virtual MExpression eccentricity() = 0;
    // The window −n..n both ways; null when the conic cannot be drawn there.
    virtual MGeometryGraph* makeSquareGraph(int n, double size);
    // A new plane with the conic drawn in (the caller owns it), or null.
    virtual MGeometryGraph* makeGraph(int xmin, int xmax, int ymin, int ymax, double height, double width,
                                      int labelAxes, int drawGrid, int squareAspect, int labelScale);
    // The figure added to the plane (owned by it), or null when nothing was drawn.
    virtual MShape* addCurveTo(MGeometryGraph* graph) = 0;
    virtual MGeometryGraph* makeFittedGraph(double size) = 0;

    MExpression xSquaredCoefficient;
    MExpression xCoefficient;
    MExpression ySquaredCoefficient;
    MExpression yCoefficient;
    MExpression constantTerm;
    // Carried through storage and reset, never read.
    MExpression sixthCoefficient;

protected:
    // The value of e; false (value 0) when it has none or it is not finite.
    static bool valueOf(const MExpression& e, double* value);
    // A, B, C, D, E; false when one has no value (that one is 0).
    bool coefficientValues(double* a, double* b, double* c, double* d, double* e) const;
    // The window around the curve squared up and drawn into; null when a bound is not finite.
    MGeometryGraph* makeWindowGraph(double xLow, double xHigh, double yLow, double yHigh, double size);
    // The shifted square (v + (−c))² of a variable and a centre coordinate, or v² when c is 0.
    static MExpression shiftedSquare(const char* variable, const MExpression& centre);
    // Colour blue, alpha 255, width 20; a shape passes it on to its parts.
    static void applyCurveStyle(MGeometryElement* element);
    // Builders of exact values from copies of the coefficients.
    static MExpression simplified(MExpression e, int mode = SIMPLIFY_STANDARD);
    static MExpression constant(int n) { return MExpression(n); }
    static bool isZero(const MExpression& e);
    static bool isOne(const MExpression& e);
    // N = (B·B)·C + (A·D)·D − ((4·A)·C)·E, unsimplified.
    MExpression discriminantN() const;
    // The equation 0 = 0.
    static MEquation zeroEquation();
    // N/(4·A·A·C) and N/(4·A·C·C), unsimplified.
    MExpression rawXDenominator() const;
    MExpression rawYDenominator() const;
    // (−B/(2·xSquare), −D/(2·ySquare)), each simplified.
    MOrderedPair centreFrom(const MExpression& xSquare, const MExpression& ySquare) const;
    // The simplified square root of e.
    static MExpression squareRoot(const MExpression& e);
    // value, made by make() the first time it is asked for.
    template <class T, class Make>
    static const T& cached(T& value, std::int32_t& known, Make make)
    {
        if (!known) {
            value = make();
            known = 1;
        }
        return value;
    }
};
