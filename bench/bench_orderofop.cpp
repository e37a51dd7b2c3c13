// Generating 20 and 1000 order-of-operations questions on the calling thread and on the thread pool.
#include "questionclasses.h"
#include "mathfonts.h"
#include "mgeneratorthread.h"
#include "morderofopgenerator.h"
#include "mpreferences.h"
#include "randomfunctions.h"
#include "topicclasses.h"

#include <QApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Each pass builds a new set and controller inside the timed loop, so construction and settings
// count towards the time and no pass starts with an earlier one's questions. The seed is set once,
// before the first pass.
void generate(benchmark::State& state, bool threaded)
{
    const int count = int(state.range(0));
    threadSrand(1);
    for (auto _ : state) {
        auto set = std::make_unique<MOrderOfOpGenerator>();
        set->settingsToDialog();
        set->setStartNumber(1);
        // Declared after the set, so it is destroyed first and the raw pointer given to addWork
        // outlives it.
        MRegenerateThreadController controller(false);
        controller.addWork(set.get(), count);
        if (threaded) {
            QEventLoop loop;
            // Queued, so a finish signalled before exec() begins still ends the loop; a direct
            // quit() at that point would be lost.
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
    // Counts questions, not passes: 50 passes at 20 report 1000 items.
    state.SetItemsProcessed(state.iterations() * count);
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
BENCHMARK(BM_OrderOfOpOnThePool)->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Must precede QApplication, whose constructor picks the platform plugin; offscreen needs no
    // display.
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
