#pragma once

// The generation benchmark loop shared by the topic benchmarks: a fresh set of type Set per
// iteration, seeded the same way each time, state.range(0) questions made on the calling thread or
// on the thread pool. Only the generation is timed, not making and deleting the set. An iteration
// whose set ends up short fails the benchmark.
//
// Register the pool variants with UseRealTime() and MeasureProcessCPUTime(): the time is then wall
// time, items/s questions per wall second and the CPU time that of the whole process.

#include "mgenerator.h"
#include "mgeneratorthread.h"
#include "mqueryoptions.h"
#include "randomfunctions.h"

#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Generations left running after their time limit; every row measured after one shares the
// machine with it.
inline std::atomic<int>& abandonedGenerations()
{
    static std::atomic<int> count{0};
    return count;
}

// Fills set with count questions through the regenerating controller, on the pool (threaded) or
// on one thread, and reports the workers used in *threads. Without a time limit (limitMs <= 0)
// the one-thread generation runs on the calling thread. With one it runs on a worker thread seeded
// with 1, and a generation still running after limitMs is abandoned: false, and its controller
// and set stay alive (set is released) since a generator that never returns cannot be stopped.
inline bool generateWithin(std::unique_ptr<MGenerator>& set, int count, bool threaded, int limitMs, int* threads)
{
    auto controller = std::make_unique<MRegenerateThreadController>(false);
    controller->addWork(set.get(), count);
    bool ended = true;
    if (threaded) {
        QEventLoop loop;
        QObject::connect(
            controller.get(), &MGeneratorThreadController::finished, &loop,
            [&] {
                ended = true;
                loop.quit();
            },
            Qt::QueuedConnection);
        if (limitMs > 0) {
            ended = false;
            QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
        }
        controller->start();
        loop.exec();
    } else if (limitMs <= 0) {
        controller->startSync();
    } else {
        struct Shared
        {
            std::mutex mutex;
            std::condition_variable changed;
            bool done = false;
        };
        auto shared = std::make_shared<Shared>();
        controller->beginSync();
        std::thread worker([shared, steps = controller.get()] {
            threadSrand(1);
            while (steps->stepSync()) {
            }
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->done = true;
            shared->changed.notify_all();
        });
        std::unique_lock<std::mutex> lock(shared->mutex);
        ended = shared->changed.wait_for(lock, std::chrono::milliseconds(limitMs), [&] { return shared->done; });
        lock.unlock();
        if (ended)
            worker.join();
        else
            worker.detach();
    }
    *threads = controller->threadCount();
    if (!ended) {
        controller.release();
        set.release();
        ++abandonedGenerations();
        return false;
    }
    controller->finish();
    return true;
}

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
        std::unique_ptr<MGenerator> generated(std::move(set));
        state.ResumeTiming();
        generateWithin(generated, count, threaded, 0, &threads);
        state.PauseTiming();
        const auto made = generated->questionCount();
        generated.reset();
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

// A topic's preset buttons.
enum BenchPreset { BenchEasy, BenchMedium, BenchHard };

// The preset's button pressed on an options dialog: its copy of the settings changes.
inline void pressBenchPreset(MQueryOptions& dialog, BenchPreset preset)
{
    if (preset == BenchEasy)
        dialog.setEasyOptions();
    else if (preset == BenchMedium)
        dialog.setMediumOptions();
    else
        dialog.setHardOptions();
}

// The preset applied to the set's dialog copy as its button does, adjust(dialog) after it, then
// taken by the set, numbered from 1.
template <typename Set, typename Adjust>
void applyBenchPreset(Set& set, BenchPreset preset, Adjust adjust)
{
    auto* dialog = set.dialog();
    pressBenchPreset(*dialog, preset);
    adjust(*dialog);
    set.settingsFromDialog();
    set.setStartNumber(1);
}

template <typename Set>
void applyBenchPreset(Set& set, BenchPreset preset)
{
    applyBenchPreset(set, preset, [](auto&) {});
}

// The same in multiple choice (every question's choices are measured to fit the page), the set's
// other settings given to its dialog first.
template <typename Set>
void applyMultipleChoiceBenchPreset(Set& set, BenchPreset preset)
{
    set.m_bMultipleChoice = 1;
    set.settingsToDialog();
    applyBenchPreset(set, preset);
}

// For each preset in turn, a benchmark on the calling thread, then one on the pool, named
// label(preset, threaded), with 20 questions and, where withRoom(preset), 1000 as well.
// prepare(set, preset, count) readies each fresh set.
template <typename Set, typename Label, typename WithRoom, typename Prepare>
void registerPresetBenchmarks(Label label, WithRoom withRoom, Prepare prepare)
{
    for (BenchPreset preset : {BenchEasy, BenchMedium, BenchHard}) {
        for (bool threaded : {false, true}) {
            const std::string name = label(preset, threaded);
            auto* bench = benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
                const int count = int(state.range(0));
                benchmarkGeneration<Set>(state, threaded, [=](Set& set) { prepare(set, preset, count); });
            });
            bench->Arg(20);
            if (withRoom(preset))
                bench->Arg(1000);
            bench->Unit(benchmark::kMillisecond);
            if (threaded)
                bench->UseRealTime()->MeasureProcessCPUTime();
        }
    }
}

// The same named "BM_name/Easy/Synchronously", "BM_name/Easy/OnThePool" and so on, with 1000
// questions only at the presets in presetsWithRoom.
template <typename Set, typename Prepare>
void registerNamedPresetBenchmarks(const char* name, std::initializer_list<BenchPreset> presetsWithRoom,
                                   Prepare prepare)
{
    const std::vector<BenchPreset> withRoom(presetsWithRoom);
    registerPresetBenchmarks<Set>(
        [name](BenchPreset preset, bool threaded) {
            static const char* const presetNames[] = {"Easy", "Medium", "Hard"};
            return std::string("BM_") + name + "/" + presetNames[preset] + (threaded ? "/OnThePool" : "/Synchronously");
        },
        [withRoom](BenchPreset preset) {
            return std::find(withRoom.begin(), withRoom.end(), preset) != withRoom.end();
        },
        prepare);
}
