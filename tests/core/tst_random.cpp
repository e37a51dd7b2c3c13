/*
 * Checks the per-thread random generator and the draws built on it: ranges, chances, weighted
 * picks, divisors, primes and shuffles. Two methods are used. Exact tests seed the thread, note
 * what the generator gives, seed it again and compare the result of a call, which also shows how
 * many draws it took. Statistical tests count many results with tally and compare the set of
 * values, or their shares, within wide limits. Because init seeds the generator before each test,
 * these counts repeat from run to run.
 */
#include "coblist.h"
#include "randomfunctions.h"
#include "testobjects.h"
#include "testregistry.h"

#include <QMap>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <atomic>
#include <functional>
#include <latch>
#include <thread>
#include <vector>

namespace {

// How often each result of a call comes out over n calls.
QMap<int, int> tally(int n, const std::function<int()>& draw)
{
    // Only results that came out get a key, so the key set can be compared with the set of
    // expected values. Reading a missing key from a const QMap gives 0 and adds nothing.
    QMap<int, int> counts;
    for (int i = 0; i < n; ++i)
        ++counts[draw()];
    return counts;
}

// Turns the ordered keys into a set so that the expected values can be written in any order.
QSet<int> keySet(const QMap<int, int>& counts)
{
    const QList<int> keys = counts.keys();
    return QSet<int>(keys.begin(), keys.end());
}

// True when the generator has not been advanced since threadSrand(seed).
bool untouchedSince(unsigned seed)
{
    // If something had drawn since the seeding, this would be a later number of the sequence and
    // would differ from the first one after reseeding. The call leaves the generator one draw past
    // the seed.
    const int next = threadRand();
    threadSrand(seed);
    return threadRand() == next;
}

// Seeds the generator of the calling thread, so the result depends only on the seed and the count,
// whichever thread runs it.
std::vector<int> drawSequence(unsigned seed, int n)
{
    threadSrand(seed);
    std::vector<int> values;
    for (int i = 0; i < n; ++i)
        values.push_back(randomInt(-1000, 1000, true));
    return values;
}

} // namespace

class TstRandom : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before each test function and before each of its data rows. The tests
    // that end with untouchedSince(7) rely on this seed, so the two numbers must change together.
    void init() { threadSrand(7); }

    void threadRandCoversItsRange()
    {
        // Both start at the opposite end of the range, so the first draw already moves them.
        int low = RandomMax;
        int high = 0;
        for (int i = 0; i < 200000; ++i) {
            const int r = threadRand();
            QVERIFY(r >= 0 && r <= 32767);
            low = std::min(low, r);
            high = std::max(high, r);
        }
        // 200000 draws over 32768 values are about six for each value, so missing all of the
        // lowest 50 or highest 50 is practically impossible.
        QVERIFY(low < 50);
        QVERIFY(high > 32717);
    }

    void eachThreadHasItsOwnSequence()
    {
        // Taken on the main thread before the others start, as the reference for both of them.
        const std::vector<int> expected = drawSequence(1234, 2000);

        std::vector<int> first;
        std::vector<int> second;
        std::atomic<bool> stop{false};
        // Three threads wait here for each other, so that their draws overlap. Run one after
        // another, they could pass even with a shared generator.
        std::latch start(3);
        std::thread noise([&] {
            // The noise thread seeds and draws from its own generator. If the state were shared,
            // these draws would upset the sequences of the other two threads.
            threadSrand(99);
            start.arrive_and_wait();
            while (!stop.load())
                randomInt(0, 100);
        });
        std::thread a([&] {
            start.arrive_and_wait();
            first = drawSequence(1234, 2000);
        });
        std::thread b([&] {
            start.arrive_and_wait();
            second = drawSequence(1234, 2000);
        });
        a.join();
        b.join();
        // Set only after both sequences are finished, so the noise lasts throughout. It must come
        // before noise.join(), which would otherwise wait forever.
        stop = true;
        noise.join();

        // The checks come after all joins, because a failing QVERIFY returns and destroying a
        // thread that is still joinable ends the program.
        QVERIFY(first == expected);
        QVERIFY(second == expected);
        QVERIFY(drawSequence(1235, 2000) != expected);
    }

    void randomIntWithoutDraw_data()
    {
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        QTest::addColumn<bool>("excludeZero");
        QTest::newRow("equal ends") << 5 << 5 << false;
        QTest::newRow("reversed ends") << 7 << 3 << false;
        // No permitted value is left here, and the call still returns lo, so 0 can come out
        // although it is excluded.
        QTest::newRow("only zero, excluded") << 0 << 0 << true;
    }

    void randomIntWithoutDraw()
    {
        QFETCH(int, lo);
        QFETCH(int, hi);
        QFETCH(bool, excludeZero);
        QCOMPARE(randomInt(lo, hi, excludeZero), lo);
        // A call with nothing to choose must not use up a draw, or the numbers that follow under a
        // given seed would shift.
        QVERIFY(untouchedSince(7));
    }

    void randomIntRangeAndExclusion_data()
    {
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        QTest::addColumn<bool>("excludeZero");
        QTest::newRow("-3..3 without 0") << -3 << 3 << true;
        QTest::newRow("-3..3") << -3 << 3 << false;
        QTest::newRow("0..1 without 0") << 0 << 1 << true;
        QTest::newRow("-1..0 without 0") << -1 << 0 << true;
        QTest::newRow("10..20") << 10 << 20 << false;
    }

    void randomIntRangeAndExclusion()
    {
        QFETCH(int, lo);
        QFETCH(int, hi);
        QFETCH(bool, excludeZero);
        // At most 11 values are possible in these rows, so with 5000 draws each permitted value is
        // certain to appear in practice.
        const QMap<int, int> counts = tally(5000, [&] { return randomInt(lo, hi, excludeZero); });
        QSet<int> expected;
        for (int v = lo; v <= hi; ++v) {
            if (!excludeZero || v != 0)
                expected.insert(v);
        }
        QCOMPARE(keySet(counts), expected);
    }

    void randomIntOverTheWholeIntRange()
    {
        // The span exceeds int; the draw must still land in range.
        for (int i = 0; i < 100; ++i) {
            // The lowest int is written as a subtraction because 2147483648 does not fit in an
            // int. The upper limit is lo + 32767: one draw ends at 32767, so randomInt reaches
            // only the lowest 32768 values of a wide span.
            const int v = randomInt(-2147483647 - 1, 2147483647);
            QVERIFY(v <= -2147483647 - 1 + 32767);
        }
    }

    void narrowSpansTakeOneDrawModuloTheSpan_data()
    {
        QTest::addColumn<int>("lo");
        QTest::addColumn<int>("hi");
        QTest::newRow("-10..100") << -10 << 100;
        QTest::newRow("0..25000") << 0 << 25000;
        // The widest span a single draw can cover: r % 32768 is r itself, so the result is r + 1.
        QTest::newRow("exactly 32768 values") << 1 << 32768;
    }

    void narrowSpansTakeOneDrawModuloTheSpan()
    {
        QFETCH(int, lo);
        QFETCH(int, hi);
        // Seed 10016 draws 32746 first, in the top block that a rejecting draw would throw away.
        for (unsigned seed : {1u, 99u, 31337u, 10016u}) {
            threadSrand(seed);
            // Reads the first two numbers of the sequence ahead. The first predicts the result and
            // the second shows where the generator must stand afterwards. With 32746 and the range
            // -10..100, the span is 111, 32746 % 111 is 1 and the result is -9.
            const int r = threadRand();
            const int next = threadRand();
            threadSrand(seed);
            QCOMPARE(randomInt(lo, hi), lo + r % (hi - lo + 1));
            threadSrand(seed);
            QCOMPARE(randomIntFullSpan(lo, hi), lo + r % (hi - lo + 1));
            // One draw only.
            QCOMPARE(threadRand(), next);
        }
        // The loop has left another seed behind, and untouchedSince(7) below needs 7 in force.
        threadSrand(7);
        QCOMPARE(randomIntFullSpan(9, 9), 9);
        QCOMPARE(randomIntFullSpan(9, 2), 9);
        QVERIFY(untouchedSince(7));
    }

    void fullSpanDrawIsUniformOverAWideSpan()
    {
        // randomInt(5000, 95000) would stay below 5000 + 32768; the full-span draw covers it all.
        threadSrand(2024);
        // About 11 draws fall on each of the 90001 values. That is enough to expect both end
        // values exactly, and the fixed seed keeps the outcome the same in each run.
        constexpr int Draws = 1000000;
        constexpr int Buckets = 18;
        int counts[Buckets] = {};
        int low = 95000;
        int high = 5000;
        for (int i = 0; i < Draws; ++i) {
            const int v = randomIntFullSpan(5000, 95000);
            QVERIFY(v >= 5000 && v <= 95000);
            low = std::min(low, v);
            high = std::max(high, v);
            // The value 95000 gives (95000 - 5000) / 5000 = 18, one past the last index, so it is
            // counted in bucket 17.
            ++counts[std::min((v - 5000) / 5000, Buckets - 1)];
        }
        QCOMPARE(low, 5000);
        QCOMPARE(high, 95000);
        // Buckets of 5000 values (the last also holds 95000): about 55,555 draws each, deviation 230.
        for (int b = 0; b < Buckets; ++b) {
            const double expected = Draws * (b == Buckets - 1 ? 5001.0 : 5000.0) / 90001.0;
            // The limit of 1200 is a little over five deviations, wide enough for chance but
            // narrow enough to show a skewed draw.
            QVERIFY2(std::abs(counts[b] - expected) < 1200, qPrintable(QString::number(counts[b])));
        }

        // The whole int range stays in range and reaches both signs.
        bool negative = false;
        bool positive = false;
        for (int i = 0; i < 1000; ++i) {
            const int v = randomIntFullSpan(-2147483647 - 1, 2147483647);
            // Roughly a quarter of all int values lie beyond each of these two marks, so 1000
            // draws reach both sides.
            negative = negative || v < -1000000000;
            positive = positive || v > 1000000000;
        }
        QVERIFY(negative && positive);
    }

    void chanceExtremesAndRate()
    {
        for (int i = 0; i < 1000; ++i) {
            // The ends must hold for each roll: 0 never succeeds and 100 always does, and
            // chanceAgainst is the reverse of chance.
            QVERIFY(!chance(0));
            QVERIFY(chance(100));
            QVERIFY(!chanceAgainst(100));
            QVERIFY(chanceAgainst(0));
        }
        int hits = 0;
        int against = 0;
        for (int i = 0; i < 20000; ++i) {
            hits += chance(30) ? 1 : 0;
            against += chanceAgainst(30) ? 1 : 0;
        }
        // 30 percent of 20000 is 6000, and the opposite chance gives 14000. The margin of 600 is
        // about nine deviations.
        QVERIFY(hits > 5400 && hits < 6600);
        QVERIFY(against > 13400 && against < 14600);
    }

    void randomDivisorChoices_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("allowOne");
        QTest::addColumn<QList<int>>("choices");
        QTest::newRow("12") << 12 << false << QList<int>{2, 3, 4, 6, 12};
        QTest::newRow("12 with 1") << 12 << true << QList<int>{1, 2, 3, 4, 6, 12};
        QTest::newRow("prime 7") << 7 << false << QList<int>{7};
        QTest::newRow("1") << 1 << true << QList<int>{1};
        // Zero and negative numbers have no divisors to choose from here and give 1, even though
        // allowOne is false.
        QTest::newRow("0") << 0 << false << QList<int>{1};
        QTest::newRow("-6") << -6 << false << QList<int>{1};
    }

    void randomDivisorChoices()
    {
        QFETCH(int, n);
        QFETCH(bool, allowOne);
        QFETCH(QList<int>, choices);
        const int draws = 6000;
        const QMap<int, int> counts = tally(draws, [&] { return randomDivisor(n, allowOne); });
        QCOMPARE(keySet(counts), QSet<int>(choices.begin(), choices.end()));
        // Each divisor should be equally likely. For 12 without 1 there are five choices, so the
        // share is 1200 and counts between 960 and 1440 pass.
        const double share = double(draws) / choices.size();
        for (int count : counts)
            QVERIFY(count > share * 0.8 && count < share * 1.2);
    }

    void randomPrimeBelowLimits_data()
    {
        QTest::addColumn<int>("limit");
        QTest::addColumn<QList<int>>("choices");
        // The 29 primes up to 109 are all that can come out; a limit of 1000 gives the same set as
        // 109.
        const QList<int> all = {2,  3,  5,  7,  11, 13, 17, 19, 23, 29, 31, 37, 41, 43, 47,
                                53, 59, 61, 67, 71, 73, 79, 83, 89, 97, 101, 103, 107, 109};
        // A limit below the first prime still gives 2, so the caller gets a prime in any case.
        QTest::newRow("-5") << -5 << QList<int>{2};
        // A limit of 3 gives only 2, while 5 and 109 can themselves come out in the rows below.
        QTest::newRow("3") << 3 << QList<int>{2};
        QTest::newRow("5") << 5 << QList<int>{2, 3, 5};
        QTest::newRow("10") << 10 << QList<int>{2, 3, 5, 7};
        QTest::newRow("109") << 109 << all;
        QTest::newRow("1000") << 1000 << all;
    }

    void randomPrimeBelowLimits()
    {
        QFETCH(int, limit);
        QFETCH(QList<int>, choices);
        const QMap<int, int> counts = tally(6000, [&] { return randomPrimeBelow(limit); });
        QCOMPARE(keySet(counts), QSet<int>(choices.begin(), choices.end()));
    }

    void randomInequalityRelationCodes()
    {
        const QMap<int, int> counts = tally(2000, [] { return randomInequalityRelation(); });
        // The extra parentheses around the set keep the preprocessor from taking its commas as
        // separators between macro arguments.
        QCOMPARE(keySet(counts), (QSet<int>{40, 50, 60, 70}));
    }

    void unitSystem_data()
    {
        QTest::addColumn<int>("units");
        QTest::addColumn<QList<int>>("systems");
        QTest::addColumn<bool>("metric");
        QTest::addColumn<bool>("imperial");
        QTest::newRow("either") << 0 << QList<int>{1, 2} << false << false;
        QTest::newRow("metric") << 1 << QList<int>{1} << true << false;
        QTest::newRow("imperial") << 2 << QList<int>{2} << false << true;
        // A value other than 0, 1 and 2 draws system 2, yet neither isMetricUnits nor
        // isImperialUnits is true for it.
        QTest::newRow("other") << 5 << QList<int>{2} << false << false;
    }

    void unitSystem()
    {
        QFETCH(int, units);
        QFETCH(QList<int>, systems);
        QFETCH(bool, metric);
        QFETCH(bool, imperial);
        // currentUnits is shared state, so all results are collected while it is changed and it is
        // restored before the first check, which may return early.
        const int saved = currentUnits;
        currentUnits = units;
        const QMap<int, int> counts = tally(1000, [] { return chooseUnitSystem(); });
        const bool isMetric = isMetricUnits();
        const bool isImperial = isImperialUnits();
        currentUnits = saved;
        QCOMPARE(keySet(counts), QSet<int>(systems.begin(), systems.end()));
        QCOMPARE(isMetric, metric);
        QCOMPARE(isImperial, imperial);
    }

    void enabledOptions()
    {
        // With no option enabled the result is 0, which is also the index of the first option, so
        // a caller cannot tell the two cases apart.
        QCOMPARE(randomEnabledOption7(false, false, false, false, false, false, false), 0);
        QCOMPARE(randomEnabledOption11(false, false, false, false, false, false, false, false, false, false, false), 0);
        // Both calls above must return without a draw.
        QVERIFY(untouchedSince(7));

        // The result is the zero-based place of an enabled flag: here only the fifth is set, so 4
        // comes out each time.
        QCOMPARE(keySet(tally(500, [] { return randomEnabledOption7(false, false, false, false, true, false, false); })),
                 QSet<int>{4});
        QCOMPARE(keySet(tally(500, [] { return randomEnabledOption7(false, true, false, false, false, false, true); })),
                 (QSet<int>{1, 6}));
        QCOMPARE(keySet(tally(500, [] {
                     return randomEnabledOption11(false, false, false, false, false, false, false, false, false,
                                                  false, true);
                 })),
                 QSet<int>{10});
        QCOMPARE(keySet(tally(2000, [] {
                     return randomEnabledOption11(true, false, true, false, false, false, false, false, true, false,
                                                  false);
                 })),
                 (QSet<int>{0, 2, 8}));
    }

    void percentageLadders()
    {
        // The two arguments are percentages for outcomes 0 and 1, and outcome 2 takes the rest. Of
        // 20000 picks that makes about 6000, 6000 and 8000.
        const QMap<int, int> counts = tally(20000, [] { return pickOfThree(30, 30); });
        QCOMPARE(keySet(counts), (QSet<int>{0, 1, 2}));
        QVERIFY(counts[0] > 5400 && counts[0] < 6600);
        QVERIFY(counts[1] > 5400 && counts[1] < 6600);
        QVERIFY(counts[2] > 7300 && counts[2] < 8700);

        // Thresholds past 100 leave the later outcomes out.
        QCOMPARE(keySet(tally(2000, [] { return pickOfThree(80, 50); })), (QSet<int>{0, 1}));
        // With all percentages at zero only the last outcome is left, and a 100 behind zeros takes
        // each pick: in third place it gives index 2.
        QCOMPARE(keySet(tally(500, [] { return pickOfFour(0, 0, 0); })), QSet<int>{3});
        QCOMPARE(keySet(tally(500, [] { return pickOfFive(0, 0, 100, 0); })), QSet<int>{2});
        QCOMPARE(keySet(tally(500, [] { return pickOfSix(0, 0, 0, 0, 100); })), QSet<int>{4});
        QCOMPARE(keySet(tally(500, [] { return pickOfSeven(0, 0, 0, 0, 0, 0); })), QSet<int>{6});
        // Six outcomes share 60 percent and the last has the other 40, so all seven must appear.
        QCOMPARE(keySet(tally(5000, [] { return pickOfSeven(10, 10, 10, 10, 10, 10); })),
                 (QSet<int>{0, 1, 2, 3, 4, 5, 6}));
    }

    void weightedChoices()
    {
        // The answer is -99 when the weights add up to zero and also when one of them is negative,
        // even if the sum is positive, as with -1 + 5 = 4. A caller whose own values include -99
        // could not tell the difference.
        QCOMPARE(weightedChoice2(0, 0, 10, 20), -99);
        QCOMPARE(weightedChoice2(-1, 5, 10, 20), -99);
        QCOMPARE(weightedChoice3(1, -1, 1, 10, 20, 30), -99);
        QCOMPARE(weightedChoice4(1, 1, 1, -3, 10, 20, 30, 40), -99);

        // A choice with weight zero must not come out, wherever it stands in the list.
        QCOMPARE(keySet(tally(500, [] { return weightedChoice2(1, 0, 10, 20); })), QSet<int>{10});
        QCOMPARE(keySet(tally(500, [] { return weightedChoice2(0, 5, 10, 20); })), QSet<int>{20});
        QCOMPARE(keySet(tally(500, [] { return weightedChoice4(0, 0, 0, 2, 10, 20, 30, 40); })), QSet<int>{40});

        // Weights 1, 2 and 3 add up to 6, so 12000 picks split into about 2000, 4000 and 6000.
        const QMap<int, int> counts = tally(12000, [] { return weightedChoice3(1, 2, 3, 10, 20, 30); });
        QCOMPARE(keySet(counts), (QSet<int>{10, 20, 30}));
        QVERIFY(counts[10] > 1700 && counts[10] < 2300);
        QVERIFY(counts[20] > 3600 && counts[20] < 4400);
        QVERIFY(counts[30] > 5400 && counts[30] < 6600);
    }

    void weightedIndexPicks()
    {
        // A sum of zero gives index 0, and so does an empty table, where no element 0 exists. The
        // caller has to know the count before using the index.
        const std::uint32_t zeros[] = {0, 0, 0};
        QCOMPARE(weightedIndex(zeros, 3), 0);
        QCOMPARE(weightedIndex(zeros, 0), 0);

        // Zero weights before and after the only positive one must not be chosen.
        const std::uint32_t single[] = {0, 0, 7, 0};
        QCOMPARE(keySet(tally(500, [&] { return weightedIndex(single, 4); })), QSet<int>{2});

        const std::uint32_t oneToThree[] = {1, 3};
        const QMap<int, int> counts = tally(8000, [&] { return weightedIndex(oneToThree, 2); });
        QVERIFY(counts[0] > 1600 && counts[0] < 2400);
        QCOMPARE(counts[0] + counts[1], 8000);

        // The first weight does not fit in a signed int, and the sum, 0xFFFFFFFF, is the largest
        // 32-bit value. Each half should get about 2000 of the 4000 picks.
        const std::uint32_t large[] = {0x80000000u, 0x7FFFFFFFu};
        const QMap<int, int> halves = tally(4000, [&] { return weightedIndex(large, 2); });
        QVERIFY(halves[0] > 1700 && halves[0] < 2300);

        // Equal weights without the array: the same draw, the same index.
        for (const auto& [weight, n] : {std::pair<std::uint32_t, int>{1, 7}, {13, 100001}, {0x40000000u, 5}}) {
            // The array version is the reference for weightedIndexEqual. The last pair sums to 5 *
            // 0x40000000 = 5368709120, which is more than 32 bits hold, so it covers a total that
            // needs the wider type.
            const std::vector<std::uint32_t> equal(std::size_t(n), weight);
            for (unsigned seed = 1; seed <= 50; ++seed) {
                threadSrand(seed);
                const int fromArray = weightedIndex(equal.data(), n);
                threadSrand(seed);
                QCOMPARE(weightedIndexEqual(weight, n), fromArray);
            }
        }

        // From running sums: the same draw, the same index, zero weights and ends included.
        const std::vector<std::vector<std::uint32_t>> tables = {
            {0, 0, 7, 0}, {1, 3}, {0x80000000u, 0x7FFFFFFFu, 0x12345u}, {0, 5, 0, 0, 1, 9, 0, 3, 0}, {0, 0, 0}};
        for (const std::vector<std::uint32_t>& weights : tables) {
            // Builds the running sums that weightedIndexCumulative expects: {0, 0, 7, 0} becomes
            // 0, 0, 7, 7. A zero weight repeats the sum before it, and such a place must not be
            // picked. The sums are 64 bits wide because the third table goes past 32 bits.
            std::vector<std::uint64_t> cumulative;
            std::uint64_t sum = 0;
            for (const std::uint32_t w : weights)
                cumulative.push_back(sum += w);
            const int n = int(weights.size());
            for (unsigned seed = 1; seed <= 200; ++seed) {
                threadSrand(seed);
                // The index found from the plain weights is the reference, so both versions must
                // map the same draw to the same place.
                const int walked = weightedIndex(weights.data(), n);
                threadSrand(seed);
                QCOMPARE(weightedIndexCumulative(cumulative.data(), n), walked);
            }
        }
    }

    // Weighted picks and shuffles repeat with the thread's seed, on any thread, like every other
    // draw.
    void weightedPicksFollowTheSeed()
    {
        // Seeds on each call, so each run stands alone and can be repeated on another thread.
        auto picks = [] {
            threadSrand(424242);
            const std::uint32_t weights[] = {5, 1, 9, 3};
            const std::uint32_t large[] = {0x80000000u, 0x7FFFFFFFu, 0x12345u};
            QList<int> out;
            for (int i = 0; i < 40; ++i) {
                // Different kinds of draw are mixed, so one that took an extra number would shift
                // all that follow. The operands of << are evaluated from left to right since
                // C++17, which keeps the order of the draws fixed.
                out << weightedIndex(weights, 4) << weightedIndex(large, 3) << randomIntRising(2, 30) << threadRand();
                int order[] = {0, 1, 2, 3, 4, 5, 6};
                shuffleIndices(order, 7);
                out << order[0] << order[3] << order[6];
            }
            return out;
        };
        const QList<int> first = picks();
        QCOMPARE(picks(), first);
        QList<int> onWorker;
        // The worker has not drawn before, so equal lists show that nothing but the seed matters.
        // The result is read only after the join.
        std::thread worker([&] { onWorker = picks(); });
        worker.join();
        QCOMPARE(onWorker, first);
    }

    void randomIntRisingWeights()
    {
        // Reversed ends give 0, not the lower argument as with randomInt.
        QCOMPARE(randomIntRising(3, 1), 0);
        QCOMPARE(randomIntRising(4, 4), 4);

        // The chance grows with the value: 1, 2 and 3 come out in the ratio 1:2:3, about 2000,
        // 4000 and 6000 times.
        const QMap<int, int> counts = tally(12000, [] { return randomIntRising(1, 3); });
        QCOMPARE(keySet(counts), (QSet<int>{1, 2, 3}));
        QVERIFY(counts[1] > 1700 && counts[1] < 2300);
        QVERIFY(counts[2] > 3600 && counts[2] < 4400);
        QVERIFY(counts[3] > 5400 && counts[3] < 6600);
    }

    void shuffleIndicesPermutes()
    {
        // Lengths 0 and 1 leave nothing to exchange, so the element must stay as it is.
        int none[] = {42};
        shuffleIndices(none, 0);
        shuffleIndices(none, 1);
        QCOMPARE(none[0], 42);

        // Every element reaches every place at about the same rate.
        int landed[4][4] = {};
        // landed[value][place] counts where each value ends up. With 8000 rounds and four places,
        // about 2000 are expected in each cell.
        for (int round = 0; round < 8000; ++round) {
            int values[] = {0, 1, 2, 3};
            shuffleIndices(values, 4);
            int sorted[4];
            // Sorts a copy, because the shuffled order is still needed to count the places.
            std::copy(values, values + 4, sorted);
            std::sort(sorted, sorted + 4);
            // The sorted copy is 0, 1, 2, 3 only if the shuffle neither lost nor doubled a value.
            QVERIFY((sorted[0] == 0 && sorted[1] == 1 && sorted[2] == 2 && sorted[3] == 3));
            for (int place = 0; place < 4; ++place)
                ++landed[values[place]][place];
        }
        for (const auto& element : landed) {
            for (int count : element)
                QVERIFY(count > 1600 && count < 2400);
        }
    }

    void sharedGeneratorsFromManyThreads()
    {
        // The workers count their failures here instead of using QVERIFY, which on failure would
        // only return from the lambda. The main thread checks the total at the end.
        std::atomic<int> bad{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            // t is captured by value because the loop variable changes while the threads run. bad
            // is captured by reference and outlives them, since all are joined before the function
            // ends.
            threads.emplace_back([&bad, t] {
                threadSrand(unsigned(t + 1));
                const std::uint32_t weights[] = {1, 0, 2, 3};
                for (int i = 0; i < 2000; ++i) {
                    const int index = weightedIndex(weights, 4);
                    // Index 1 has weight zero, so it counts as a failure just like an index
                    // outside the table.
                    if (index < 0 || index > 3 || index == 1)
                        ++bad;
                    int values[] = {0, 1, 2, 3, 4, 5};
                    shuffleIndices(values, 6);
                    std::sort(values, values + 6);
                    for (int k = 0; k < 6; ++k) {
                        if (values[k] != k)
                            ++bad;
                    }
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        QCOMPARE(bad.load(), 0);
    }

    void obListShuffle()
    {
        // The lists in this test hold pointers to local objects. Here the list is declared before
        // its item and so outlives it when the function returns, which is why removeAll empties it
        // while the item still exists.
        CObList single;
        TestItem only(1);
        single.addTail(&only);
        single.shuffle();
        QCOMPARE(single.count(), 1);
        QCOMPARE(single.at(single.headPosition()), static_cast<CObject*>(&only));

        CObList empty;
        empty.shuffle();
        QVERIFY(empty.isEmpty());

        // The vector gets its full size at once, since growing it later would move the items and
        // leave the list with stale pointers.
        std::vector<TestItem> items(6);
        CObList list;
        for (TestItem& item : items)
            list.addTail(&item);
        QList<CObject*> original;
        // nextValue returns the current element and moves pos on; pos tests false after the last
        // one, which ends the loop.
        for (CPosition pos = list.headPosition(); pos;)
            original.append(list.nextValue(pos));

        // A single shuffle may give back the original order, one time in 720 for six items. It is
        // enough that one of the 20 rounds differs.
        bool reordered = false;
        for (int round = 0; round < 20; ++round) {
            list.shuffle();
            QList<CObject*> now;
            for (CPosition pos = list.headPosition(); pos;)
                now.append(list.nextValue(pos));
            QCOMPARE(now.size(), 6);
            reordered = reordered || now != original;
            // Sorting both lists by address removes the order, so they match only if the same six
            // items are still there, each once.
            std::sort(now.begin(), now.end());
            QList<CObject*> expected = original;
            std::sort(expected.begin(), expected.end());
            QCOMPARE(now, expected);
        }
        QVERIFY(reordered);
        list.removeAll();
        single.removeAll();
    }
};

VELTO_TEST_CLASS(TstRandom)
#include "tst_random.moc"
