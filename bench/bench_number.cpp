// The number-sense topics: generating 20 and 1000 order-of-operations questions on the calling
// thread and on the thread pool, and making a new set with its options dialog; the place-value
// topics (rounding, naming places, numbers in words) at each preset.
#include "questionclasses.h"
#include "mathfonts.h"
#include "generationloop.h"
#include "morderofopgenerator.h"
#include "mroundinggenerator.h"
#include "mwritingwholenumbersgenerator.h"
#include "mpreferences.h"
#include "topicclasses.h"

#include <QApplication>

#include <string>

#include <benchmark/benchmark.h>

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

// A place-value set at a preset (0 easy, 1 medium, 2 hard), multiple choice.
template <typename Set>
void placeValueGeneration(benchmark::State& state, int preset, bool threaded)
{
    benchmarkGeneration<Set>(state, threaded, [preset](Set& set) {
        MQueryOptions* dialog = set.dialog();
        if (preset == 0)
            dialog->setEasyOptions();
        else if (preset == 1)
            dialog->setMediumOptions();
        else
            dialog->setHardOptions();
        set.settingsFromDialog();
        set.setQuestionFormat(8);
        set.setStartNumber(1);
    });
}

template <typename Set>
void registerPlaceValueBenchmarks(const char* name)
{
    static const char* const presets[] = {"Easy", "Medium", "Hard"};
    for (int preset = 0; preset < 3; ++preset) {
        const std::string base = std::string("BM_") + name + presets[preset];
        benchmark::RegisterBenchmark((base + "Synchronously").c_str(),
                                     [preset](benchmark::State& state) { placeValueGeneration<Set>(state, preset, false); })
            ->Arg(20)
            ->Arg(1000)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((base + "OnThePool").c_str(),
                                     [preset](benchmark::State& state) { placeValueGeneration<Set>(state, preset, true); })
            ->Arg(20)
            ->Arg(1000)
            ->UseRealTime()
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

BENCHMARK(BM_OrderOfOpSynchronously)->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderOfOpOnThePool)->Arg(20)->Arg(1000)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderOfOpNewSet)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerQuestionClasses();
    registerTopicClasses();
    pinFontSubstitutions();
    registerPlaceValueBenchmarks<MRoundingGenerator>("Rounding");
    registerPlaceValueBenchmarks<MRoundingIntegersGenerator>("RoundingIntegers");
    registerPlaceValueBenchmarks<MNamingPlacesGenerator>("NamingPlaces");
    registerPlaceValueBenchmarks<MWritingWholeNumbersGenerator>("WritingWholeNumbers");
    registerPlaceValueBenchmarks<MReadingWholeNumbersGenerator>("ReadingWholeNumbers");
    registerPlaceValueBenchmarks<MWritingDecimalsGenerator>("WritingDecimals");
    registerPlaceValueBenchmarks<MReadingDecimalsGenerator>("ReadingDecimals");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
