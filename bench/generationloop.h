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

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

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

// A topic's preset buttons.
enum BenchPreset { BenchEasy, BenchMedium, BenchHard };

// The preset applied to the set's dialog copy as its button does, adjust(dialog) after it, then
// taken by the set, numbered from 1.
template <typename Set, typename Adjust>
void applyBenchPreset(Set& set, BenchPreset preset, Adjust adjust)
{
    auto* dialog = set.dialog();
    if (preset == BenchEasy)
        dialog->setEasyOptions();
    else if (preset == BenchMedium)
        dialog->setMediumOptions();
    else
        dialog->setHardOptions();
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
