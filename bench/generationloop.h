#pragma once

// The generation benchmark loop shared by the topic benchmarks: a fresh set of type Set per
// iteration, seeded the same way each time, state.range(0) questions made on the calling thread or
// on the thread pool. Only the generation is timed, not making and deleting the set. An iteration
// whose set ends up short fails the benchmark.
//
// Register the pool variants with UseRealTime() and MeasureProcessCPUTime(): the time is then wall
// time, items/s questions per wall second and the CPU time that of the whole process.

#include "mgeneratorthread.h"
#include "randomfunctions.h"

#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

template <typename Set>
void benchmarkGeneration(benchmark::State& state, bool threaded, const std::function<void(Set&)>& prepare)
{
    const int count = int(state.range(0));
    int threads = 0;
    for (auto _ : state) {
        // Making the set builds its options dialog: set-up, timed by the topic benchmarks on its own.
        state.PauseTiming();
        threadSrand(1);
        auto set = std::make_unique<Set>();
        set->settingsToDialog();
        prepare(*set);
        state.ResumeTiming();
        {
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
            threads = controller.threadCount();
        }
        state.PauseTiming();
        const auto made = set->questionCount();
        set.reset();
        state.ResumeTiming();
        if (made != count) {
            state.SkipWithError(("the set holds " + std::to_string(made) + " of "
                                 + std::to_string(count) + " questions")
                                    .c_str());
            return;
        }
        benchmark::DoNotOptimize(made);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["threads"] = threads;
}
