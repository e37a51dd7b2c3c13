// Generating a set of 20, 100 and 1000 test questions on the calling thread and on the thread pool.
#include "mathfonts.h"
#include "mgeneratorthread.h"
#include "mpreferences.h"
#include "randomfunctions.h"
#include "testgenerator.h"

#include <QEventLoop>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void generate(benchmark::State& state, bool threaded)
{
    const int count = int(state.range(0));
    threadSrand(1);
    for (auto _ : state) {
        auto set = std::make_unique<UniqueTestGenerator>();
        set->settingsToDialog();
        set->setStartNum(1);
        MRegenerateThreadController controller(false);
        controller.addWork(set.get(), count);
        if (threaded) {
            QEventLoop loop;
            QObject::connect(&controller, &MGeneratorThreadController::finished, &loop, &QEventLoop::quit,
                             Qt::QueuedConnection);
            controller.start();
            loop.exec();
        } else {
            controller.startSync();
        }
        controller.finish();
        benchmark::DoNotOptimize(set->questionCount());
    }
    state.SetItemsProcessed(state.iterations() * count);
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
BENCHMARK(BM_GenerateOnThePool)->Arg(20)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    pinFontSubstitutions();
    MPreferences::global().noneOfThese = 0;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
