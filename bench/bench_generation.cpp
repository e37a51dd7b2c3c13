// Generating a set of 20, 100 and 1000 test questions on the calling thread and on the thread pool.
#include "mathfonts.h"
#include "generationloop.h"
#include "mpreferences.h"
#include "testgenerator.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

void generate(benchmark::State& state, bool threaded)
{
    // The lambda gives the set its start number; only the threaded flag differs between the two
    // benchmarks, so their times can be compared directly.
    benchmarkGeneration<UniqueTestGenerator>(state, threaded, [](UniqueTestGenerator& set) { set.setStartNum(1); });
}

void BM_GenerateSynchronously(benchmark::State& state)
{
    generate(state, false);
}

void BM_GenerateOnThePool(benchmark::State& state)
{
    generate(state, true);
}

} // namespace

BENCHMARK(BM_GenerateSynchronously)->Arg(20)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
// Pool work runs off the calling thread, whose own CPU time would miss it. Wall-clock time
// therefore decides the iteration count, and the CPU column covers the whole process.
BENCHMARK(BM_GenerateOnThePool)->Arg(20)->Arg(100)->Arg(1000)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while the application object is constructed, so this must come
    // first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    pinFontSubstitutions();
    MPreferences::global().noneOfThese = 0;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
