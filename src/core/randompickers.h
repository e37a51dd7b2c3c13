#pragma once

#include <vector>

// Pickers of realistic-looking numbers for word problems, data sets and wrong answers. All draw from
// threadRand(); each returns -99 for a request it cannot satisfy.

// A number with few significant digits at or above x (limits and capacities).
int randomRoundNumberAbove(double x);

// A price-like amount between lo and hi: whole amounts, halves or twentieths, often lowered to .99, .95 or .50.
double randomPrice(int lo, int hi);

// A multiple of step within about fraction * target of target, inside (lo, hi), other than target itself; the
// window is widened to hold at least minSteps steps, toward bias when it cannot grow within (lo, hi).
double randomValueNear(double target, double step, double fraction, double lo, double hi, bool roundToFiveOrTen,
                       double bias, int minSteps);

// A value in one of the slots 2 * gap apart on either side of centre, pulled toward it by up to one gap, at
// least gap away from it; the window is widened until it holds minCount such values.
double randomSpacedValueNear(double centre, double gap, double step, double fraction, double lo, double hi,
                             double bias, int minCount);

// randomSpacedValueNear split in two: the window is worked out once, then each draw takes the same
// random numbers and gives the same value as a call with these arguments.
class MSpacedValuePicker
{
public:
    MSpacedValuePicker(double centre, double gap, double step, double fraction, double lo, double hi, double bias,
                       int minCount);

    // One value; -99 when the window holds too few values or no draw lands.
    double draw() const;

private:
    double slotValue(int k) const;

    double m_centre;
    double m_gap;
    double m_step;
    double m_lower = 0.0;
    double m_upper = 0.0;
    int m_slotsAbove = 0;
    int m_slotsBelow = 0;
    bool m_ready = false;
};

// An approximately normal value with the given mean and deviation, rounded to a multiple of step.
double randomNormalRounded(double deviation, double mean, double step);

// Round money handed over for a price (in dollars), never below it: under $10 the next whole dollar,
// $10 or the next $5; under $100 the next $5, $10, $20 or $100; from $100 the next $20, $50 or $100,
// or the price itself when it is a whole multiple of $100 (randomRoundNumberAbove of the price).
double amountTendered(double price);
