#pragma once

#include <QList>

class MExpression;

// Data sets are plain lists of values in the order given. Two values are the same value when
// nearlyEqual (4 ulps) holds, and a value is an integer when isNearlyInteger (400 ulps) holds.
// -99 is the no-value marker: every statistic of an empty data set gives it, and callers test for it.

constexpr double NoDataValue = -99.0;

// One run of equal values: the value and how often it occurs.
struct MValueFrequency
{
    double value = 0.0;
    int count = 0;

    bool operator==(const MValueFrequency& other) const = default;
};

// Statistics ------------------------------------------------------------------------------------
// None changes the data set; the median and quartiles work on a sorted copy.

double dataMinimum(const QList<double>& values);
double dataMaximum(const QList<double>& values);
double dataRange(const QList<double>& values);
double dataMean(const QList<double>& values);
double dataMedian(const QList<double>& values);
// which: 1 first quartile, 2 median, 3 third quartile (halves method: for odd n the median belongs
// to neither half); -99 for another selector, and for 1 or 3 when there are fewer than 2 values.
double dataQuartile(const QList<double>& values, int which);
// The same quartiles of values the caller has already sorted ascending; -99 for another selector
// or fewer than 2 values.
double quartileOfSorted(int which, QList<double> sorted);
// Q3 - Q1; 0 for fewer than 2 values (both quartiles are -99 then).
double dataInterquartileRange(const QList<double>& values);
// The values beyond 1.5 interquartile ranges (strictly; a value on a fence up to rounding is
// inside), in set order; empty when enabled is 0 or there are fewer than 3 values.
QList<double> dataOutliers(const QList<double>& values, int enabled, double q1, double q3);
// Population forms (divided by n).
double dataMeanAbsoluteDeviation(const QList<double>& values);
double dataStandardDeviation(const QList<double>& values);
// The values of the longest runs of equal values, ascending; {-99} when empty.
QList<double> dataModes(const QList<double>& values);
// One entry per run of equal values in sorted order, ascending.
QList<MValueFrequency> dataFrequencies(const QList<double>& values);
// How many values equal x; -99 when empty.
int dataCountOf(const QList<double>& values, double x);
bool dataContains(const QList<double>& values, double x);
// True when empty.
bool dataAllIntegers(const QList<double>& values);
// Adjacent pairs (in set order) whose values differ, divided by n - 1; 0 for fewer than 2 values.
double dataChangeRatio(const QList<double>& values);
// The smallest valueGranularity of the values; -1 when one has none, and when empty.
double dataGranularity(const QList<double>& values);
// Each value put through the expression (in its only variable) in order; values it cannot evaluate
// are skipped; empty when it has more than one variable besides e and pi.
QList<double> dataMappedThrough(const QList<double>& values, MExpression expression);

// Identities ------------------------------------------------------------------------------------
// How question generators recognise a data set they have used. Hundredths are roundToInt(100 x
// statistic), clamped to the int range; sums wrap as unsigned 32-bit values.

// The count and the hundredths of minimum, maximum, median, mean and standard deviation (-9900
// each when empty). Any pointer may be null.
void dataSummaryHundredths(const QList<double>& values, int* count, int* minimum, int* maximum, int* median,
                           int* mean, int* deviation);
// count·100000 + min·10000 + max·1000 + median·100 + mean·10 + sd over the hundredths.
int dataFingerprint(const QList<double>& values);
// a = count·10000 + min, b = max, c = median, d = mean, e = sd (hundredths); returns e.
int dataIdentity(const QList<double>& values, int* a, int* b, int* c, int* d, int* e);

// Changing a data set in place -----------------------------------------------------------------

void sortValues(QList<double>& values);
QList<double> sortedValues(const QList<double>& values);
void scaleValues(QList<double>& values, double factor);
void roundValuesToMultiple(QList<double>& values, double step);
void roundValuesToSignificantDigits(QList<double>& values, int digits);
// Keeps the first of equal values; returns how many were removed.
int removeDuplicateValues(QList<double>& values);
// Removes every value equal to one of others; returns how many were removed.
int removeValuesOf(QList<double>& values, const QList<double>& others);
