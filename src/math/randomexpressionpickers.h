#pragma once

// Random expressions of given shapes for the topic generators: linear combinations, linear expressions,
// monomials, quadratic forms, square roots and linear expressions with a prescribed value. Coefficients
// come from randomNumberExpression; every draw from the calling thread's threadRand(). A coefficient
// reported through a value output is its value times 1000, truncated toward zero (3/4 gives 750).

class MExpression;

// The six values a picker reports its coefficients through, each times 1000.
using expressionValueRecord = int[6];

// c1·P + c2·Q with nonzero coefficients of the kind in lo ... hi; left in coefficient1 and coefficient2.
// c1 is 1 when firstIsOne; with firstFromZero it is drawn from 0 ... hi, or is a prime not above hi when
// firstIsPrime. For kind 2 at least one coefficient is not whole.
MExpression& randomLinearCombination(MExpression& out, const MExpression& p, const MExpression& q, int& value1,
                                     int& value2, MExpression& coefficient1, MExpression& coefficient2, int lo,
                                     int hi, int kind, bool firstFromZero, bool firstIsOne, bool firstIsPrime);

// A linear expression in x: form 0 like terms (randomLikeTermsExpression), 1 a scaled binomial, 2 a scaled
// binomial and one further term, any other form the sum of two scaled binomials. values receives up to six
// coefficients.
MExpression& randomLinearExpressionOfForm(MExpression& out, const MExpression& x, int form, int range, int* values,
                                          int kind, bool allowVariableFactor, bool negativeFactor,
                                          bool factorFirst);
// c1·x + c2·x, a binomial plus a constant or an x term, or the sum of two binomials (binomialOnly: never the
// first and last).
MExpression& randomLikeTermsExpression(MExpression& out, const MExpression& x, int range, int kind, int* values,
                                       bool binomialOnly);

// c·F1^i·F2^j with at most maxFactors factors; c in lo ... hi (0 ... hi when fromZero), never 0 or 1, or 1
// when coefficientIsOne. A copy of c goes to coefficient.
MExpression& randomMonomial(MExpression& out, const MExpression& f1, const MExpression& f2, int& value,
                            MExpression& coefficient, int lo, int hi, int kind, bool fromZero,
                            bool coefficientIsOne, int maxFactors);

// c0·X·X + c1·X·Y + c2·Y·Y; coefficients as in randomLinearCombination.
MExpression& randomQuadraticForm(MExpression& out, const MExpression& x, const MExpression& y, int& value0,
                                 int& value1, int& value2, MExpression& coefficient0, MExpression& coefficient1,
                                 MExpression& coefficient2, int lo, int hi, int kind, bool firstFromZero,
                                 bool firstIsOne);

// [k·]√(n·F1^e1·F2^e2·F3^e3). With squareFreePercent % chance n is square-free (never when squareFactor is
// given or max < 5); else n = q·t with the square q (squareFactor, or s² with s in 2 ... max) and the factor t
// (secondFactor, or drawn in 2 ... max). Exponents lie in 1 ... maxExponent (0 ... 1 when square-free; none
// when maxExponent <= 0). With a coefficient k in 2 ... max (positiveCoefficient) or -max ... max, never
// 0 or 1, value is k·1000; without, value is 1. code = n·100000 + 101·E1 + 10·E2 identifies the radical.
MExpression& randomSquareRootWithFactors(MExpression& out, const MExpression& f1, const MExpression& f2,
                                         const MExpression& f3, int& code, int& value, int squareFreePercent,
                                         bool withCoefficient, int max, int maxExponent, int squareFactor,
                                         int secondFactor, bool positiveCoefficient);
// The same with F1 = F2 = F3 = 1.
MExpression& randomSquareRoot(MExpression& out, int& code, int& value, int squareFreePercent, bool withCoefficient,
                              int max, int maxExponent, int squareFactor, int secondFactor,
                              bool positiveCoefficient = false);

// l·X + k (sometimes k + l·X) whose value is target when X is xValue; l lies within spread / 8 of
// target / xValue (and is positive when positiveOnly pushes the low end past 0), never 0.
MExpression& randomLinearExpressionWithValue(MExpression& out, const MExpression& x, int xValue, int target,
                                             int spread, int& coefficient, int& constant, bool positiveOnly);
MExpression& randomLinearExpressionWithValue(MExpression& out, const MExpression& x, int xValue, int target,
                                             int spread, bool positiveOnly);
