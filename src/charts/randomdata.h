#pragma once

#include <QList>

class MExpression;

// Random changes to data sets and random data sets drawn from a distribution. The draws come from
// the calling thread's generator; the density-based fills pick grid points through weightedIndex.

// Every value times randomNormalRounded(percent / 100, 1, 0.00001).
void scaleByRandomFactors(QList<double>& values, double percent);
// Every value plus randomNormalRounded(sd, mean, 0.1).
void addRandomOffsets(QList<double>& values, double mean, double sd);
// Every value v moves by a whole number of thousandths within relative·v (drawn over the whole
// span), then is rounded to a multiple of step when step > 0.
void jitterValues(QList<double>& values, double relative, double step);
// Normal noise (sd <= 0: the set's own deviation; step <= 0: one hundredth of sd's power of ten)
// added to each value with chance percent; a changed value below floor becomes floor, values left
// alone keep theirs.
void addNormalNoise(QList<double>& values, double sd, double step, double floor, int percent);

// The fills append count values that lie on the grid of multiples of step.

void appendNormalValues(QList<double>& values, int count, double mean, double sd, double step);
// Values drawn from the grid points in [low, high] with weights proportional to the density (an
// expression in x). Nothing is appended when the density is negative at a grid point, zero at all
// of them, or when step is not positive or the grid is empty.
void appendValuesFromDensity(QList<double>& values, int count, const MExpression& density, double low,
                             double high, double step);
// The densities the fills weight their grid by, in closed form: the normal density at x, and the
// Gumbel density (1/scale)·e^(-(z + e^(-z))) at z = (x - location)/scale.
double normalDensity(double x, double mean, double sd);
double gumbelDensity(double z, double scale);
// The normal density on mean ± 10 sd.
void appendNormalDensityValues(QList<double>& values, int count, double mean, double sd, double step);
// The right-skewed Gumbel density (1/scale)·e^(-(z + e^(-z))), z = (x - location) / scale, on
// location ± 3·scale·pi/√6.
void appendGumbelValues(QList<double>& values, int count, double location, double scale, double step);
// appendGumbelValues with scale = sd·√6/pi.
void appendGumbelValuesWithSpread(QList<double>& values, int count, double location, double sd, double step);
// The mirrored, left-skewed density: z = (location - x) / scale on the same range.
void appendReversedGumbelValues(QList<double>& values, int count, double location, double scale, double step);
// The constant density on [low, high].
void appendUniformValues(QList<double>& values, int count, double low, double high, double step);
