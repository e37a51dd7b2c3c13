/*
 * Supplies random draws, weighted picks and shuffles from one small generator whose state belongs
 * to the calling thread. Each draw comes down to threadRand, so seeding a thread with threadSrand
 * makes its later results repeatable. That also makes the number and order of draws part of the
 * behaviour: an extra or missing call changes everything that follows for the same seed. Another
 * thread's draws have no effect on the sequence.
 */
#include "randomfunctions.h"

#include "coblist.h"

#include <QTime>
#include <algorithm>

#include <limits>

#include <vector>

// 1 selects metric and 2 imperial; at 0 chooseUnitSystem draws one of them, while isMetricUnits
// and isImperialUnits are both false.
std::atomic<int> currentUnits{0};
std::atomic<int> currentVariablePreference{0};

namespace {

// Each thread starts as if seeded with 1.
thread_local std::uint32_t randomState = 1;

// Redraw loops give up after this many tries; with any acceptable outcome in reach this never happens.
constexpr int MaxRedraws = 10000;

// Thresholds are percentages added up in turn: with 20 and 30, r from 1 to 20 gives 0, 21 to 50
// gives 1 and the rest gives 2. The last outcome gets whatever remains up to 100.
int pickFromLadder(const int* thresholds, int count)
{
    const int r = threadRand() % 100 + 1;
    int limit = 0;
    for (int i = 0; i < count; ++i) {
        limit += thresholds[i];
        if (r <= limit)
            return i;
    }
    return count;
}

int weightedChoice(const int* weights, const int* values, int count)
{
    long long sum = 0;
    for (int i = 0; i < count; ++i) {
        if (weights[i] < 0)
            return RandomFailure;
        sum += weights[i];
    }
    if (sum <= 0)
        return RandomFailure;
    // Draws r from 1 to sum: weights 1 and 3 give the first value for r = 1 and the second for 2
    // to 4. A sum of 1 takes no draw, which matters to the seeded sequence.
    const long long r = sum == 1 ? 1 : threadRand() % sum + 1;
    long long limit = 0;
    for (int i = 0; i < count - 1; ++i) {
        limit += weights[i];
        if (r <= limit)
            return values[i];
    }
    return values[count - 1];
}

// Draws over all options and repeats until it hits an enabled one, which leaves the enabled ones
// about equally likely. The result is 0 both when option 0 is picked and when nothing is enabled.
int randomEnabledOption(const bool* options, int count)
{
    int firstOn = -1;
    for (int i = 0; i < count && firstOn < 0; ++i) {
        if (options[i])
            firstOn = i;
    }
    if (firstOn < 0)
        return 0;
    for (int tries = 0; tries < MaxRedraws; ++tries) {
        const int r = threadRand() % count;
        if (options[r])
            return r;
    }
    return firstOn;
}

} // namespace

int threadRand()
{
    // The unsigned product wraps modulo 2^32 by design. The result is bits 16 to 30 of the new
    // state, so 0 to 32767: a state of 1 becomes 2745024 and returns 41.
    randomState = randomState * 214013u + 2531011u;
    return int((randomState >> 16) & 0x7FFF);
}

void threadSrand(unsigned int seed)
{
    randomState = seed;
}

// Handing this value back to threadSrand later resumes the sequence at the same point.
unsigned int threadRandState()
{
    return randomState;
}

// An empty or single-value range returns lo without a draw, even if lo is 0 and excludeZero is
// set. One draw reaches at most lo + 32767; randomIntFullSpan covers wider ranges.
int randomInt(int lo, int hi, bool excludeZero)
{
    if (lo >= hi)
        return lo;
    const long long span = (long long)hi - lo + 1;
    for (int tries = 0; tries < MaxRedraws; ++tries) {
        const int value = int(lo + threadRand() % span);
        if (!excludeZero || value != 0)
            return value;
    }
    // lo < hi always leaves a non-zero value in reach; this only guards the loop.
    return lo != 0 ? lo : hi;
}

int randomIntFullSpan(int lo, int hi)
{
    if (lo >= hi)
        return lo;
    const std::int64_t span = std::int64_t(hi) - lo + 1;
    // Narrow spans use one draw and the same formula as randomInt, so both give the same value
    // from the same state.
    if (span <= RandomMax + 1)
        return int(lo + threadRand() % span);
    std::int64_t value = 0;
    // Rejection happens with a chance below one half; the bound only guards the loop.
    for (int tries = 0; tries < 64; ++tries) {
        std::int64_t range = RandomMax + 1;
        value = threadRand();
        // Each further draw appends 15 bits until the range covers the span. A span of 100000
        // needs two draws, for a range of 1073741824.
        while (range < span) {
            value = value * (RandomMax + 1) + threadRand();
            range *= RandomMax + 1;
        }
        // Values in the incomplete last block are redrawn, since the remainder would otherwise
        // favour low results. For a span of 100000 that means 1073700000 and above.
        if (value < range - range % span)
            break;
    }
    return int(lo + value % span);
}

// The draw runs from 0 to 99, so 0 is never true and 100 always is.
bool chance(int percent)
{
    return threadRand() % 100 < percent;
}

// The complement of chance: 30 is true for draws 31 to 100, about 70 times in 100.
bool chanceAgainst(int percent)
{
    return percent < threadRand() % 100 + 1;
}

int randomDivisor(int n, bool allowOne)
{
    if (n <= 1)
        return 1;
    // The divisors 2 ... n / 2 in ascending order, found in pairs up to the square root.
    std::vector<int> divisors;
    std::vector<int> upper;
    for (int d = 2; std::int64_t(d) * d <= n; ++d) {
        if (n % d != 0)
            continue;
        divisors.push_back(d);
        if (d != n / d)
            upper.push_back(n / d);
    }
    // upper was filled from large to small, so it is appended in reverse. For 12 the list is 2, 3,
    // 4, 6, then 12, then 1 if allowed; a prime without allowOne leaves only itself. Changing this
    // order would change the picks for a given seed.
    divisors.insert(divisors.end(), upper.rbegin(), upper.rend());
    divisors.push_back(n);
    if (allowOne)
        divisors.push_back(1);
    return divisors[threadRand() % int(divisors.size())];
}

// The limit itself may be returned: 7 chooses among 2, 3, 5 and 7. Limits of 3 or less give 2
// without a draw, and above 109 the table sets the bound.
int randomPrimeBelow(int limit)
{
    static constexpr int primes[] = {2,  3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37, 41, 43,
                                     47, 53, 59, 61, 67, 71, 73, 79, 83, 89, 97, 101, 103, 107, 109};
    constexpr int primeCount = int(sizeof(primes) / sizeof(primes[0]));
    if (limit <= 3)
        return 2;
    int count = 0;
    while (count < primeCount && primes[count] <= limit)
        ++count;
    return primes[threadRand() % count];
}

int randomInequalityRelation()
{
    static constexpr int relations[] = {40, 60, 50, 70};
    return relations[threadRand() % 4];
}

int chooseUnitSystem()
{
    const int units = currentUnits.load(std::memory_order_relaxed);
    if (units == 1)
        return 1;
    if (units != 0)
        return 2;
    // Only the undecided setting uses a draw, so the unit setting affects the sequence that
    // follows.
    return threadRand() % 100 < 50 ? 1 : 2;
}

bool isMetricUnits()
{
    return currentUnits.load(std::memory_order_relaxed) == 1;
}

bool isImperialUnits()
{
    return currentUnits.load(std::memory_order_relaxed) == 2;
}

int randomEnabledOption7(bool option0, bool option1, bool option2, bool option3, bool option4, bool option5,
                         bool option6)
{
    const bool options[] = {option0, option1, option2, option3, option4, option5, option6};
    return randomEnabledOption(options, 7);
}

int randomEnabledOption11(bool option0, bool option1, bool option2, bool option3, bool option4, bool option5,
                          bool option6, bool option7, bool option8, bool option9, bool option10)
{
    const bool options[] = {option0, option1, option2, option3, option4, option5,
                            option6, option7, option8, option9, option10};
    return randomEnabledOption(options, 11);
}

int pickOfThree(int p1, int p2)
{
    const int thresholds[] = {p1, p2};
    return pickFromLadder(thresholds, 2);
}

int pickOfFour(int p1, int p2, int p3)
{
    const int thresholds[] = {p1, p2, p3};
    return pickFromLadder(thresholds, 3);
}

int pickOfFive(int p1, int p2, int p3, int p4)
{
    const int thresholds[] = {p1, p2, p3, p4};
    return pickFromLadder(thresholds, 4);
}

int pickOfSix(int p1, int p2, int p3, int p4, int p5)
{
    const int thresholds[] = {p1, p2, p3, p4, p5};
    return pickFromLadder(thresholds, 5);
}

int pickOfSeven(int p1, int p2, int p3, int p4, int p5, int p6)
{
    const int thresholds[] = {p1, p2, p3, p4, p5, p6};
    return pickFromLadder(thresholds, 6);
}

int weightedChoice2(int weight1, int weight2, int value1, int value2)
{
    const int weights[] = {weight1, weight2};
    const int values[] = {value1, value2};
    return weightedChoice(weights, values, 2);
}

int weightedChoice3(int weight1, int weight2, int weight3, int value1, int value2, int value3)
{
    const int weights[] = {weight1, weight2, weight3};
    const int values[] = {value1, value2, value3};
    return weightedChoice(weights, values, 3);
}

int weightedChoice4(int weight1, int weight2, int weight3, int weight4, int value1, int value2, int value3,
                    int value4)
{
    const int weights[] = {weight1, weight2, weight3, weight4};
    const int values[] = {value1, value2, value3, value4};
    return weightedChoice(weights, values, 4);
}

namespace {

// A draw uniform on 0 ... sum - 1 (sum > 0), on the calling thread's generator, so a seed repeats
// the picks like every other draw.
std::uint64_t weightedPickTarget(std::uint64_t sum)
{
    if (sum <= std::uint64_t(std::numeric_limits<int>::max()) + 1)
        return std::uint64_t(randomIntFullSpan(0, int(sum - 1)));
    // Three 15-bit draws cover 45 bits; a draw in the incomplete top block is drawn again.
    constexpr std::uint64_t range = std::uint64_t(1) << 45;
    // The largest multiple of sum within the range; keeping targets below it makes the remainder
    // even.
    const std::uint64_t limit = range - range % sum;
    std::uint64_t target = 0;
    for (int tries = 0; tries < 64; ++tries) {
        // One draw per statement: the order of the three is fixed on every compiler.
        const std::uint64_t high = std::uint64_t(threadRand());
        const std::uint64_t middle = std::uint64_t(threadRand());
        const std::uint64_t low = std::uint64_t(threadRand());
        target = (high << 30) | (middle << 15) | low;
        if (target < limit)
            break;
    }
    return target % sum;
}

} // namespace

int weightedIndex(const std::uint32_t* weights, int count)
{
    std::uint64_t sum = 0;
    for (int i = 0; i < count; ++i)
        sum += weights[i];
    if (sum == 0)
        return 0;

    const std::uint64_t target = weightedPickTarget(sum);
    std::uint64_t running = 0;
    for (int i = 0; i < count; ++i) {
        running += weights[i];
        // The strict comparison keeps zero weights from being picked: with 0, 3, 1, targets 0 to 2
        // give index 1 and target 3 gives index 2.
        if (running > target)
            return i;
    }
    return count - 1;
}

// Expects running sums in ascending order, such as 0, 3, 4 for weights 0, 3, 1. Equal totals use
// the same draws, so it picks the same index as weightedIndex without adding the weights again.
int weightedIndexCumulative(const std::uint64_t* cumulative, int count)
{
    if (count <= 0 || cumulative[count - 1] == 0)
        return 0;
    const std::uint64_t target = weightedPickTarget(cumulative[count - 1]);
    // The first running sum past the target, as weightedIndex's walk finds it.
    const std::uint64_t* found = std::upper_bound(cumulative, cumulative + count, target);
    return found == cumulative + count ? count - 1 : int(found - cumulative);
}

int weightedIndexEqual(std::uint32_t weight, int count)
{
    if (count <= 0 || weight == 0)
        return 0;
    // Dividing replaces the walk over equal weights: with weight 5 and count 3, target 7 gives
    // index 1, as weightedIndex would.
    return int(weightedPickTarget(std::uint64_t(weight) * std::uint64_t(count)) / weight);
}

int randomIntRising(int start, int end)
{
    if (end < start)
        return 0;
    if (end == start)
        return start;
    // Weights 1, 2, 3 and so on make later values likelier: from 4 to 6 the chances are 1/6, 2/6
    // and 3/6.
    std::vector<std::uint32_t> weights(std::size_t(end - start) + 1);
    for (std::size_t k = 0; k < weights.size(); ++k)
        weights[k] = std::uint32_t(k + 1);
    return start + weightedIndex(weights.data(), int(weights.size()));
}

// On the calling thread's generator, as the weighted picks: a question set made again from its seed
// orders its lists the same way.
void shuffleIndices(int* indices, int count)
{
    if (count < 2)
        return;
    for (int i = 0; i < count - 1; ++i) {
        // j comes from the positions not yet fixed, i included, so an element may stay put.
        // Drawing from the whole array each time would make some orders likelier.
        const int j = i + randomIntFullSpan(0, count - 1 - i);
        std::swap(indices[i], indices[j]);
    }
}

void CObList::shuffle()
{
    const int n = count();
    if (n < 2)
        return;
    // The pointers are saved before removeAll empties the list, then added back in shuffled order;
    // the objects themselves are not copied.
    std::vector<CObject*> elements;
    elements.reserve(std::size_t(n));
    for (CPosition pos = headPosition(); pos;)
        elements.push_back(nextValue(pos));
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        order[std::size_t(i)] = i;
    shuffleIndices(order.data(), n);
    removeAll();
    for (int index : order)
        addTail(elements[std::size_t(index)]);
}

void seedRandomFromClock()
{
    const QTime now = QTime::currentTime();
    // Seeds the calling thread only. At 14:30:20.500 the seed is 500 * 20 + 30 * 14 = 10420.
    threadSrand(unsigned(now.msec() * now.second() + now.minute() * now.hour()));
}
