#pragma once

#include "cobject.h"
#include "cstring.h"
#include "mbinaryrelation.h"
#include "mexpression.h"

#include <cstdint>

class CArchive;
class MGeometryGraph;
class MOrderedPair;
class MSolveDomain;

// Outcomes of randomSystem.
enum MLinearSystemOutcome : int {
    LinearSystemFailed = 0,     // no system could be drawn with the given options
    LinearSystemOneSolution = 25,
    LinearSystemSameLine = 30,
    LinearSystemParallel = 35,
};

// A straight line A·x + B·y = C with integer coefficients. Built from expressions or points it is
// normalised: lowest terms and A ≥ 0. B = 0 is a vertical line, A = 0 a horizontal one; A = B = 0
// is no line at all (the default, and what a failed build or an exhausted random draw leaves).
class MLinearEquation : public CObject
{
    VELTO_DECLARE_SERIAL(MLinearEquation)

public:
    // 0, 0, 0.
    MLinearEquation() = default;
    MLinearEquation(const MLinearEquation& other) = default;
    MLinearEquation& operator=(const MLinearEquation& other) = default;
    MLinearEquation(int a, int b, int c, int normalizeFlag);
    MLinearEquation(const MExpression& a, const MExpression& b, const MExpression& c);
    // y = slope·x + intercept; an illegal slope gives x = 0.
    MLinearEquation(const MExpression& slope, const MExpression& intercept);
    // The line through both points; the vertical line x = x1 when the x coordinates agree.
    MLinearEquation(const MOrderedPair& p1, const MOrderedPair& p2);
    // The line through the point with the slope; vertical for an illegal slope.
    MLinearEquation(const MOrderedPair& point, const MExpression& slope);

    // Integer coefficients from three constant expressions, scaled by their denominators, then
    // normalised. False (numbers unchanged) when one holds a variable or a root, or a scaled
    // coefficient is not an integer.
    bool setFromExpressions(const MExpression& a, const MExpression& b, const MExpression& c);
    void normalize();
    void setZero();
    void coefficients(int* a, int* b, int* c) const;
    int a() const { return m_a; }
    int b() const { return m_b; }
    int c() const { return m_c; }

    // −A/B and C/B, simplified; not legal for B = 0.
    MExpression slope() const;
    MExpression yIntercept() const;

    // y = m·x + b (x replaced when a replacement is given), or x = C/A for a vertical line.
    MEquation slopeInterceptForm(const MExpression* xReplacement = nullptr) const;
    MEquation pointSlopeForm(const MOrderedPair& point) const;
    MEquation standardForm() const;
    // An equivalent equation in a random arrangement.
    MEquation scrambledForm() const;
    // A wrong line made from this one; never A = B = 0 (only a bounded run of passes that all
    // failed, which does not happen in practice, would give the zero line).
    MLinearEquation makeDistractor(int restricted) const;

    // A random line through two points with coordinates from −range to range, left in first and
    // second. The zero line when no second point can be drawn (range 0).
    static MLinearEquation randomLine(MOrderedPair* first, MOrderedPair* second, int percentSpecial,
                                      int firstOnYAxis, int range);
    static MLinearEquation randomLine(int percentSpecial, int firstOnYAxis, int range);
    // Two lines with a known solution; outcome 25, 30 or 35. False, with outcome 0 and both lines
    // zero, when the options leave no system to draw (range below 2, minAngle above 90, …).
    static bool randomSystem(MLinearEquation* first, MLinearEquation* second, int* outcome, MOrderedPair* solution,
                             int percentParallel, int percentSameLine, int percentSpecial, int pointsOnYAxis,
                             int range, int minAngle);

    // A new plane with the window, sizes and axis flags, holding this line in the colour. The
    // caller owns it.
    MGeometryGraph* graphOfLine(double pixelHeight, double pixelWidth, int colour, int xmin, int xmax, int ymin,
                                int ymax, int flag1, int flag2, int flag3, int flag4, const CString& name) const;

    // Version 1, A, B, C.
    void serialize(CArchive& ar) override;

protected:
    std::int32_t m_a = 0;
    std::int32_t m_b = 0;
    std::int32_t m_c = 0;
};

// A line with one of the four order relations: A·x + B·y relation C.
class MLinearInequality : public MLinearEquation
{
    VELTO_DECLARE_SERIAL(MLinearInequality)

public:
    // 0·x + 0·y < 0.
    MLinearInequality() = default;
    MLinearInequality(const MLinearInequality& other) = default;
    MLinearInequality& operator=(const MLinearInequality& other) = default;
    // The relation is stored as given.
    MLinearInequality(const MLinearEquation& line, int relation);
    // A random line and a random relation (40, 60, 50 or 70).
    MLinearInequality(int percentSpecial, int firstOnYAxis, int range);

    int relation() const { return m_relation; }

    // y relation m·x + b; the relation flips when B < 0 (an unknown code becomes 80).
    MInequality slopeInterceptForm() const;
    // A·x + B·y relation C, unflipped.
    MInequality standardForm() const;

    // The line's layout, then version 1 and the relation.
    void serialize(CArchive& ar) override;

private:
    std::int32_t m_relation = RELATION_LESS;
};

// A random slope: undefined (1/0) or 0 for the special ones, else n/d with n, d in −5..5, not 0.
MExpression randomSlope(int percentSpecial);
