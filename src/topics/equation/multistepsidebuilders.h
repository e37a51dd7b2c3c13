#pragma once

// The two sides of a multi-step equation or inequality in one variable: like terms, distributing
// once or twice, the variable on one or both sides, and identities and contradictions. The first
// side (A) always holds the variable; the second (B) is the other. Each builder repeats its random
// draws until its conditions hold, taking an attempt from the budget before each, and returns
// false once the budget is spent.

class MAttemptBudget;
class MExpression;

// The six values (each × 1000, truncated) that identify a multi-step question.
using MultiStepRecord = int[6];

// The range of slider positions 0..13: 3, 4, 5, 6, 7, 8, 9, 10, 12, 14, 20, 40, 75, 100; any other
// position 13.
int rangeFromSizeSlider(int position);

// side = a term n·v or like terms that agrees with A at s (aAtS is A with s put in): the constant
// that makes them agree is added unless its size exceeds range × boundFactor, in which case
// another side is drawn, up to 11 sides. alwaysTerm: always n·v.
bool buildMatchingSide(MExpression* side, int range, int kind, const MExpression& v, const MExpression& s,
                       const MExpression& aAtS, int* record, double boundFactor, bool alwaysTerm,
                       MAttemptBudget& attempts);
// Like terms; with the variable on one side the constant side stays within 3 × range.
bool buildSidesNoDistributing(const MExpression& v, int range, int kind, bool bothSides, bool includeSpecial,
                              MExpression* a, MExpression* b, int* record, MAttemptBudget& attempts);
// A factor times a binomial (and a term); with the variable on one side the constant side exceeds
// 10 × range.
bool buildSidesDistributeOnce(const MExpression& v, int range, int kind, bool bothSides, bool includeSpecial,
                              MExpression* a, MExpression* b, int* record, MAttemptBudget& attempts);
// Two factor-times-binomial terms; with the variable on one side the constant side stays within
// 10 × range. With the variable on both sides an integer solution is a whole number of size at
// most 2 × range.
bool buildSidesDistributeTwice(const MExpression& v, int range, int kind, bool bothSides, bool includeSpecial,
                               MExpression* a, MExpression* b, int* record, MAttemptBudget& attempts);
// An identity or (half the calls) a contradiction with two distributions.
bool buildSidesWithoutUniqueSolution(const MExpression& v, int range, int kind, bool bothSides,
                                     bool includeSpecial, MExpression* a, MExpression* b, int* record,
                                     MAttemptBudget& attempts);
// The builder of complexity 0, 1 or 2 (any other value: 0).
bool buildMultiStepSides(int complexity, const MExpression& v, int range, int kind, bool bothSides,
                         bool includeSpecial, MExpression* a, MExpression* b, int* record, MAttemptBudget& attempts);
