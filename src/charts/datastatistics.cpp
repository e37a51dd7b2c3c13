/*
 * Computes statistics, outliers, modes and integer identities of a list of doubles, and edits such
 * lists in place. Values are matched through statSameValue, so runs, counts and duplicates treat
 * nearly equal numbers as the same. Statistics that depend on order work on the copy made by
 * sortedValues and leave the caller's list alone. Where an empty list yields NoDataValue, callers
 * must test for it before calculating further.
 */
#include "datastatistics.h"

#include "mexpression.h"
#include "numberfunctions.h"
#include "roundingfunctions.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

bool statSameValue(double a, double b)
{
    return nearlyEqual(a, b, 4);
}

// The lengths of the runs of equal values of an ascending list, in order.
QList<int> statRunLengths(const QList<double>& sorted)
{
    // Each value is compared with its neighbour, not with the start of its run, so a chain of
    // close values forms one run. For 1, 1, 2, 5, 5, 5 the lengths are 2, 1, 3, and they add up to
    // the list's size.
    QList<int> runs;
    for (int i = 0; i < sorted.size(); ++i) {
        if (i > 0 && statSameValue(sorted.at(i), sorted.at(i - 1)))
            ++runs.last();
        else
            runs.append(1);
    }
    return runs;
}

// The list must be ascending already. With an even count the two middle values are averaged: 1, 3,
// 5, 9 gives (3 + 5) / 2 = 4.
double statMedianOfSorted(const QList<double>& sorted)
{
    const qsizetype n = sorted.size();
    if (n == 0)
        return NoDataValue;
    if (n % 2 == 1)
        return sorted.at(n / 2);
    return (sorted.at(n / 2 - 1) + sorted.at(n / 2)) / 2.0;
}

// Whole hundredths keep tiny floating-point differences out of the identities: 2.3456 becomes 235.
int statHundredths(double statistic)
{
    return roundToInt(100.0 * statistic);
}

} // namespace

// Statistics ------------------------------------------------------------------------------------

double dataMinimum(const QList<double>& values)
{
    if (values.isEmpty())
        return NoDataValue;
    double low = values.first();
    for (double v : values)
        low = std::min(low, v);
    return low;
}

double dataMaximum(const QList<double>& values)
{
    if (values.isEmpty())
        return NoDataValue;
    double high = values.first();
    for (double v : values)
        high = std::max(high, v);
    return high;
}

double dataRange(const QList<double>& values)
{
    if (values.isEmpty())
        return NoDataValue;
    return dataMaximum(values) - dataMinimum(values);
}

double dataMean(const QList<double>& values)
{
    if (values.isEmpty())
        return NoDataValue;
    double sum = 0.0;
    for (double v : values)
        sum += v;
    return sum / values.size();
}

double dataMedian(const QList<double>& values)
{
    return statMedianOfSorted(sortedValues(values));
}

double dataQuartile(const QList<double>& values, int which)
{
    // Tested before the size, so that a single value still has a middle quartile.
    if (which == 2)
        return dataMedian(values);
    if ((which != 1 && which != 3) || values.size() < 2)
        return NoDataValue;
    return quartileOfSorted(which, sortedValues(values));
}

// Expects an ascending list; dataQuartile sorts before it calls this.
double quartileOfSorted(int which, QList<double> sorted)
{
    const qsizetype n = sorted.size();
    if (which == 2)
        return statMedianOfSorted(sorted);
    // Fewer than two values have no halves to take a median of.
    if ((which != 1 && which != 3) || n < 2)
        return NoDataValue;
    // The lower half is the first n / 2 values and the upper half the last n / 2; with an odd n
    // the middle value belongs to neither. For n = 7, half is 3 and the quartiles sit at indexes 1
    // and 5. For n = 8, half is 4, so indexes 1 and 2 are averaged for the first quartile and 5
    // and 6 for the third.
    const qsizetype half = n / 2;
    const qsizetype index = which == 1 ? n / 4 : n / 4 + n - half;
    if (half % 2 == 1)
        return sorted.at(index);
    return (sorted.at(index - 1) + sorted.at(index)) / 2.0;
}

double dataInterquartileRange(const QList<double>& values)
{
    return dataQuartile(values, 3) - dataQuartile(values, 1);
}

// Outliers keep their input order and their repeats. The quartiles come from the caller and are
// not checked against the values.
QList<double> dataOutliers(const QList<double>& values, int enabled, double q1, double q3)
{
    QList<double> outliers;
    if (enabled == 0 || values.size() < 3)
        return outliers;
    // With quartiles 10 and 20 the reach is 15, so the fences are −5 and 35: 35 stays in and 36 is
    // an outlier.
    const double reach = 1.5 * (q3 - q1);
    // The fences carry the rounding of the quartiles they are made from: a value within a few
    // rounding steps lies on its fence and stays in (29 and 34.8 give 43.49999999999999, not 43.5).
    const double slack = 16 * std::numeric_limits<double>::epsilon() * (std::fabs(q1) + std::fabs(q3));
    for (double v : values) {
        if (v < q1 - reach - slack || v > q3 + reach + slack)
            outliers.append(v);
    }
    return outliers;
}

// Deviations are taken from the mean, not the median: 2, 4, 6, 8 has mean 5 and gives (3 + 1 + 1 +
// 3) / 4 = 2.
double dataMeanAbsoluteDeviation(const QList<double>& values)
{
    if (values.isEmpty())
        return NoDataValue;
    const double mean = dataMean(values);
    double sum = 0.0;
    for (double v : values)
        sum += std::fabs(mean - v);
    return sum / values.size();
}

// Divides by n, not n − 1, so this is the population deviation and a single value gives 0. For 2,
// 4, 4, 4, 5, 5, 7, 9 the squares add up to 32, and the root of 32 / 8 is 2.
double dataStandardDeviation(const QList<double>& values)
{
    if (values.isEmpty())
        return NoDataValue;
    const double mean = dataMean(values);
    double sum = 0.0;
    for (double v : values)
        sum += (mean - v) * (mean - v);
    return std::sqrt(sum / values.size());
}

// Ties are all returned in ascending order, so a list without repeats returns all its values. An
// empty list gives one entry, NoDataValue, and not an empty result.
QList<double> dataModes(const QList<double>& values)
{
    if (values.isEmpty())
        return {NoDataValue};
    const QList<double> sorted = sortedValues(values);
    const QList<int> runs = statRunLengths(sorted);
    const int longest = *std::max_element(runs.begin(), runs.end());
    QList<double> modes;
    int end = 0;
    for (int length : runs) {
        // Now one past the run, so end - 1 is its last value. For 1, 1, 3, 4, 4 end takes the
        // values 2, 3 and 5, and the modes are 1 and 4.
        end += length;
        if (length == longest)
            modes.append(sorted.at(end - 1));
    }
    return modes;
}

// A run is represented by its first value here but by its last in dataModes, so the two can differ
// slightly for nearly equal data.
QList<MValueFrequency> dataFrequencies(const QList<double>& values)
{
    const QList<double> sorted = sortedValues(values);
    QList<MValueFrequency> frequencies;
    int start = 0;
    for (int length : statRunLengths(sorted)) {
        frequencies.append({sorted.at(start), length});
        start += length;
    }
    return frequencies;
}

// An empty list gives NoDataValue as an int; 0 means that the list has values but none matches x.
int dataCountOf(const QList<double>& values, double x)
{
    if (values.isEmpty())
        return int(NoDataValue);
    int count = 0;
    for (double v : values)
        count += statSameValue(v, x) ? 1 : 0;
    return count;
}

bool dataContains(const QList<double>& values, double x)
{
    return std::any_of(values.begin(), values.end(), [x](double v) { return statSameValue(v, x); });
}

// True for an empty list, so callers that need actual data must check the size themselves.
bool dataAllIntegers(const QList<double>& values)
{
    return std::all_of(values.begin(), values.end(), [](double v) { return isNearlyInteger(v, 400); });
}

// The share of neighbouring pairs that differ, so the list's order matters: 1, 1, 2, 2, 3 has 2
// changes in 4 pairs and gives 0.5.
double dataChangeRatio(const QList<double>& values)
{
    if (values.size() < 2)
        return 0.0;
    int changes = 0;
    for (int i = 1; i < values.size(); ++i)
        changes += statSameValue(values.at(i - 1), values.at(i)) ? 0 : 1;
    return double(changes) / double(values.size() - 1);
}

double dataGranularity(const QList<double>& values)
{
    if (values.isEmpty())
        return -1.0;
    double smallest = 0.0;
    for (int i = 0; i < values.size(); ++i) {
        const double g = valueGranularity(values.at(i));
        // One value without a granularity settles the answer for the whole list.
        if (g == -1.0)
            return -1.0;
        // The first value seeds the minimum; otherwise the initial 0.0 would win against any
        // positive granularity.
        smallest = i == 0 ? g : std::min(smallest, g);
    }
    return smallest;
}

// Values for which the approximation fails are dropped, so the result can be shorter than the
// input and its indexes need not match.
QList<double> dataMappedThrough(const QList<double>& values, MExpression expression)
{
    QList<double> mapped;
    if (expression.variableCount(true, true) > 1)
        return mapped;
    const char variable = expression.onlyVariable();
    for (double v : values) {
        double result = 0.0;
        if (expression.approximate(&result, variable, v))
            mapped.append(result);
    }
    return mapped;
}

// Identities ------------------------------------------------------------------------------------

void dataSummaryHundredths(const QList<double>& values, int* count, int* minimum, int* maximum, int* median,
                           int* mean, int* deviation)
{
    // Null pointers skip their statistic. The count is stored as it is, the rest as hundredths, so
    // a mean of 2.5 arrives as 250.
    if (count)
        *count = int(values.size());
    if (minimum)
        *minimum = statHundredths(dataMinimum(values));
    if (maximum)
        *maximum = statHundredths(dataMaximum(values));
    if (median)
        *median = statHundredths(dataMedian(values));
    if (mean)
        *mean = statHundredths(dataMean(values));
    if (deviation)
        *deviation = statHundredths(dataStandardDeviation(values));
}

// For 1, 2, 3 the six figures are 3, 100, 300, 200, 200 and 82, which combine to 1622082. Lists
// that agree in these rounded figures share a fingerprint, so equal results do not prove equal
// data.
int dataFingerprint(const QList<double>& values)
{
    int count = 0, minimum = 0, maximum = 0, median = 0, mean = 0, deviation = 0;
    dataSummaryHundredths(values, &count, &minimum, &maximum, &median, &mean, &deviation);
    // Wraps like the stored hashes: unsigned arithmetic, the bits kept as an int.
    const std::uint32_t sum = std::uint32_t(count) * 100000u + std::uint32_t(minimum) * 10000u +
                              std::uint32_t(maximum) * 1000u + std::uint32_t(median) * 100u +
                              std::uint32_t(mean) * 10u + std::uint32_t(deviation);
    return std::int32_t(sum);
}

int dataIdentity(const QList<double>& values, int* a, int* b, int* c, int* d, int* e)
{
    int count = 0, minimum = 0, maximum = 0, median = 0, mean = 0, deviation = 0;
    dataSummaryHundredths(values, &count, &minimum, &maximum, &median, &mean, &deviation);
    // Packs two figures into one: 3 values with minimum 1 give 3 * 10000 + 100 = 30100.
    if (a)
        *a = std::int32_t(std::uint32_t(count) * 10000u + std::uint32_t(minimum));
    if (b)
        *b = maximum;
    if (c)
        *c = median;
    if (d)
        *d = mean;
    if (e)
        *e = deviation;
    return deviation;
}

// Changing a data set in place -----------------------------------------------------------------

void sortValues(QList<double>& values)
{
    // The values must not include NaN, which has no place in the ordering std::sort relies on.
    std::sort(values.begin(), values.end());
}

QList<double> sortedValues(const QList<double>& values)
{
    QList<double> sorted = values;
    sortValues(sorted);
    return sorted;
}

// A negative factor turns an ascending list into a descending one, so sort again before using it
// as sorted data.
void scaleValues(QList<double>& values, double factor)
{
    for (double& v : values)
        v *= factor;
}

void roundValuesToMultiple(QList<double>& values, double step)
{
    for (double& v : values)
        v = roundToMultiple(v, step);
}

void roundValuesToSignificantDigits(QList<double>& values, int digits)
{
    for (double& v : values)
        v = roundToSignificant(v, digits);
}

// The first of several matching values stays, in its original position: 3, 1, 3, 2, 1 becomes 3,
// 1, 2 and the result is 2.
int removeDuplicateValues(QList<double>& values)
{
    QList<double> kept;
    kept.reserve(values.size());
    for (double v : values) {
        if (!dataContains(kept, v))
            kept.append(v);
    }
    const int removed = int(values.size() - kept.size());
    values = kept;
    return removed;
}

// The others must be a separate list object, because it is read while values is being changed.
int removeValuesOf(QList<double>& values, const QList<double>& others)
{
    const qsizetype before = values.size();
    values.removeIf([&others](double v) { return dataContains(others, v); });
    return int(before - values.size());
}
