#pragma once

#include <atomic>
#include <cstdint>

// The program's C-style generator: values 0 ... 32767, one state per thread, reseeded per thread.
// glibc's rand() is process-wide with another range, so it is never used.
constexpr int RandomMax = 32767;
int threadRand();
void threadSrand(unsigned int seed);
// The calling thread's generator state, to be given back with threadSrand.
unsigned int threadRandState();

// The value returned by a helper that cannot satisfy its request.
constexpr int RandomFailure = -99;

// Mirrors of the Units (0 either, 1 metric, 2 imperial) and VariablePreference preferences, read on
// generation threads.
extern std::atomic<int> currentUnits;
extern std::atomic<int> currentVariablePreference;

// Uniform draws on the per-thread generator.
// lo when lo >= hi; else lo + threadRand() mod (hi - lo + 1), drawn again while excludeZero and 0.
int randomInt(int lo, int hi, bool excludeZero = false);
// A uniform draw over lo ... hi of any width: lo when lo >= hi; exactly randomInt's one draw when the
// span has at most 32768 values; else 15-bit draws combined until they cover the span, redrawn when
// they fall in the incomplete top block, so that every value is equally likely.
int randomIntFullSpan(int lo, int hi);
// True with probability percent %.
bool chance(int percent);
// True with probability (100 - percent) %.
bool chanceAgainst(int percent);
// A divisor d of n with 2 <= d <= n, or 1 when allowOne (and always 1 when n <= 1).
int randomDivisor(int n, bool allowOne = false);
// A prime not above limit from 2 ... 109; 2 when limit <= 3.
int randomPrimeBelow(int limit);
// One of the relation codes 40 (<), 60 (<=), 50 (>), 70 (>=).
int randomInequalityRelation();

// 1 metric or 2 imperial after currentUnits; drawn evenly when it is 0 (either).
int chooseUnitSystem();
bool isMetricUnits();
bool isImperialUnits();

// The index of an enabled option chosen at random; 0 when none is enabled.
int randomEnabledOption7(bool option0, bool option1, bool option2, bool option3, bool option4, bool option5,
                         bool option6);
int randomEnabledOption11(bool option0, bool option1, bool option2, bool option3, bool option4, bool option5,
                          bool option6, bool option7, bool option8, bool option9, bool option10);

// Percentage ladders: one draw r in 1 ... 100 against the cumulative thresholds.
int pickOfThree(int p1, int p2);
int pickOfFour(int p1, int p2, int p3);
int pickOfFive(int p1, int p2, int p3, int p4);
int pickOfSix(int p1, int p2, int p3, int p4, int p5);
int pickOfSeven(int p1, int p2, int p3, int p4, int p5, int p6);

// One of the values chosen with the given weights; -99 when a weight is negative or they sum to 0.
int weightedChoice2(int weight1, int weight2, int value1, int value2);
int weightedChoice3(int weight1, int weight2, int weight3, int value1, int value2, int value3);
int weightedChoice4(int weight1, int weight2, int weight3, int weight4, int value1, int value2, int value3,
                    int value4);

// Index i with probability weights[i] / sum, drawn on the calling thread's generator; 0 when the sum is 0.
int weightedIndex(const std::uint32_t* weights, int count);
// weightedIndex given the running sums of the weights (cumulative[i] = weights[0] + ... + weights[i]):
// the same draw, the same index, found by halving rather than a walk.
int weightedIndexCumulative(const std::uint64_t* cumulative, int count);
// weightedIndex over count copies of weight, without the array: the same draw, the same index.
int weightedIndexEqual(std::uint32_t weight, int count);
// start + k for k in 0 ... end - start with weight k + 1; start when end == start, 0 when end < start.
int randomIntRising(int start, int end);
// Shuffles the array in place with the shared shuffle generator.
void shuffleIndices(int* indices, int count);

// Seeds the calling thread's generator from the time of day.
void seedRandomFromClock();
