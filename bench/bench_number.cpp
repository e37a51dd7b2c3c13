// The number-sense topics: generating 20 and 1000 order-of-operations questions on the calling
// thread and on the thread pool, and making a new set with its options dialog; the questions of
// every topic (order of operations, factors and multiples, place value, squares and square roots,
// scientific notation) at each preset, made as workers make them.
#include "questionclasses.h"
#include "mathfonts.h"
#include "generationloop.h"
#include "mexpquestion.h"
#include "morderofopgenerator.h"
#include "mpaintcontext.h"
#include "mpreferences.h"
#include "mqueryoptions.h"
#include "topicclasses.h"
#include "topicbenchmain.h"

#include <QApplication>
#include <QSemaphore>
#include <QThreadPool>

#include <string>

#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

// Multiple choice over the widest range with five operations: room for a thousand distinct
// questions, and every question's choices are measured to fit the page.
void prepareWideSet(MOrderOfOpGenerator& set)
{
    set.multipleChoice = 1;
    set.sizeIndex = 5;
    set.stepsIndex = 3;
    set.settingsToDialog();
    set.setStartNumber(1);
}

void generate(benchmark::State& state, bool threaded)
{
    benchmarkGeneration<MOrderOfOpGenerator>(state, threaded, prepareWideSet);
}

// What the generation benchmarks leave out of their time.
void BM_OrderOfOpNewSet(benchmark::State& state)
{
    for (auto _ : state) {
        MOrderOfOpGenerator set;
        set.settingsToDialog();
        prepareWideSet(set);
        if (!set.optionsDialog() || set.questionCount() != 0) {
            state.SkipWithError("the new set has no options dialog or holds questions");
            return;
        }
    }
}

void BM_OrderOfOpSynchronously(benchmark::State& state)
{
    generate(state, false);
}

void BM_OrderOfOpOnThePool(benchmark::State& state)
{
    generate(state, true);
}

// state.range(0) questions of the class at a preset (0 Easy, 1 Medium, 2 Hard) made straight on
// settings-only copies, as the workers make them: on the calling thread, or shared out over one
// copy per pool thread. The set's refusal of repeated questions is left out, since several presets
// hold fewer than 1000 different questions (factoring at Easy asks twelve numbers).
void BM_TopicAtPreset(benchmark::State& state, const char* className, int preset, bool threaded)
{
    const int count = int(state.range(0));
    std::unique_ptr<CObject> object(findRuntimeClass(className)->createObject());
    auto* set = dynamic_cast<MGenerator*>(object.get());
    set->settingsToDialog();
    MQueryOptions* dialog = set->optionsDialog();
    if (preset == 0)
        dialog->setEasyOptions();
    else if (preset == 1)
        dialog->setMediumOptions();
    else
        dialog->setHardOptions();
    set->settingsFromDialog();
    set->setQuestionFormat(8);
    const QByteArray snapshot = set->settingsSnapshot();
    const int threads = threaded ? std::max(1, QThreadPool::globalInstance()->maxThreadCount()) : 1;
    std::vector<std::unique_ptr<MGenerator>> copies;
    for (int t = 0; t < threads; ++t)
        copies.emplace_back(set->settingsOnlyCopy(snapshot));

    std::atomic<int> failed{0};
    auto make = [&failed](MGenerator* copy, unsigned seed, int n) {
        // As a worker does: the thread's measuring contexts are kept for the whole loop.
        MMeasuringContextReuse measuring;
        threadSrand(seed);
        for (int i = 0; i < n; ++i) {
            MExpQuestion* q = copy->generateQuestion();
            if (!q)
                ++failed;
            delete q;
        }
    };
    // A pool of its own: Qt's raster engine works on the global pool and waits for it, which a
    // global pool full of generation would hold up. Its threads (and their font caches) stay from
    // iteration to iteration: the end of an iteration is counted, not waited for with
    // waitForDone, which ends the threads.
    QThreadPool pool;
    pool.setMaxThreadCount(threads);
    QSemaphore finished;
    for (auto _ : state) {
        if (!threaded) {
            make(copies.front().get(), 1, count);
            continue;
        }
        for (int t = 0; t < threads; ++t) {
            const int share = count / threads + (t < count % threads ? 1 : 0);
            MGenerator* copy = copies[size_t(t)].get();
            pool.start([&make, &finished, copy, t, share] {
                make(copy, unsigned(t + 1), share);
                finished.release();
            });
        }
        finished.acquire(threads);
    }
    if (failed.load() > 0) {
        state.SkipWithError((std::to_string(failed.load()) + " questions not made").c_str());
        return;
    }
    state.SetItemsProcessed(state.iterations() * count);
    // Time per question in microseconds: the rate of millions of questions, inverted.
    state.counters["us_per_question"] = benchmark::Counter(double(state.iterations()) * count / 1e6,
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["threads"] = threads;
}

void registerTopicsAtPresets()
{
    static const char* const classes[] = {
        "MOrderOfOpGenerator",    "MDivisibilityGenerator", "MFactoringGenerator", "MFactoringMonomialsGenerator",
        "MGCFGenerator",          "MGCFMonomialsGenerator", "MLCMGenerator",       "MLCMMonomialsGenerator",
        "MRoundingGenerator",     "MRoundingIntegersGenerator", "MNamingPlacesGenerator",
        "MWritingWholeNumbersGenerator", "MReadingWholeNumbersGenerator", "MWritingDecimalsGenerator",
        "MReadingDecimalsGenerator", "MSquareRootGenerator", "MScientificNotationGenerator",
        "MSciNotOperationsGenerator",
    };
    static const char* const presets[] = {"Easy", "Medium", "Hard"};
    for (const char* className : classes) {
        for (int preset = 0; preset < 3; ++preset) {
            for (const bool threaded : {false, true}) {
                const std::string name = std::string("BM_TopicAtPreset/") + className + "/" + presets[preset]
                    + (threaded ? "/pool" : "/sync");
                auto* b = benchmark::RegisterBenchmark(name.c_str(), BM_TopicAtPreset, className, preset, threaded);
                b->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond);
                if (threaded)
                    b->UseRealTime()->MeasureProcessCPUTime();
            }
        }
    }
}

} // namespace

BENCHMARK(BM_OrderOfOpSynchronously)->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderOfOpOnThePool)->Arg(20)->Arg(1000)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderOfOpNewSet)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    TopicBenchmarkApp app(argc, argv);
    registerTopicsAtPresets();
    return app.run(argc, argv);
}
