// The number-sense topics: generating 20 and 1000 order-of-operations questions on the calling
// thread and on the thread pool, and making a new set with its options dialog.
#include "questionclasses.h"
#include "mathfonts.h"
#include "generationloop.h"
#include "morderofopgenerator.h"
#include "mpreferences.h"
#include "topicclasses.h"

#include <QApplication>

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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
