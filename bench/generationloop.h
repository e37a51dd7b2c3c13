#pragma once

// The generation benchmark loop shared by the topic benchmarks: a fresh set of type Set per
// iteration, state.range(0) questions made on the calling thread or on the thread pool.

#include "mgeneratorthread.h"
#include "randomfunctions.h"

#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

template <typename Set>
void benchmarkGeneration(benchmark::State& state, bool threaded, const std::function<void(Set&)>& prepare)
{
    const int count = int(state.range(0));
    threadSrand(1);
    for (auto _ : state) {
        auto set = std::make_unique<Set>();
        set->settingsToDialog();
        prepare(*set);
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
