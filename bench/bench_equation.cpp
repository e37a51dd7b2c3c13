// The equation topics: generating 20 and 1000 one-step equations at each preset on the calling
// thread and on the thread pool, and one refresh of the options dialog's four examples.
#include "questionclasses.h"
#include "mathfonts.h"
#include "generationloop.h"
#include "monestepequationsgenerator.h"
#include "mpreferences.h"
#include "topicclasses.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

enum Preset { Easy, Medium, Hard };

// The preset's settings in multiple choice, taken over by the set as an accepted dialog gives them.
void applyPreset(MOneStepEquationsGenerator& set, int preset)
{
    MOneStepEquationsOptions* dialog = set.dialog();
    if (preset == Easy)
        dialog->setEasyOptions();
    else if (preset == Medium)
        dialog->setMediumOptions();
    else
        dialog->setHardOptions();
    dialog->multipleChoice = 1;
    set.settingsFromDialog();
    set.setStartNumber(1);
}

void generate(benchmark::State& state, int preset, bool threaded)
{
    benchmarkGeneration<MOneStepEquationsGenerator>(
        state, threaded, [preset](MOneStepEquationsGenerator& set) { applyPreset(set, preset); });
}

void BM_OneStepEquationsSynchronously(benchmark::State& state)
{
    generate(state, int(state.range(1)), false);
}

void BM_OneStepEquationsOnThePool(benchmark::State& state)
{
    generate(state, int(state.range(1)), true);
}

// What the dialog does on every change of a control: four example questions made and shown.
void BM_OneStepEquationsPreviewRefresh(benchmark::State& state)
{
    threadSrand(1);
    MOneStepEquationsGenerator set;
    applyPreset(set, Medium);
    set.settingsToDialog();
    MOneStepEquationsOptions* dialog = set.dialog();
    for (auto _ : state) {
        dialog->updateExamples();
        if (!dialog->example(MQueryOptions::MaxExamples - 1)) {
            state.SkipWithError("the preview holds fewer than four examples");
            return;
        }
    }
}

} // namespace

// Arguments: questions, preset (0 Easy, 1 Medium, 2 Hard).
BENCHMARK(BM_OneStepEquationsSynchronously)
    ->ArgsProduct({{20, 1000}, {Easy, Medium, Hard}})
    ->ArgNames({"questions", "preset"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneStepEquationsOnThePool)
    ->ArgsProduct({{20, 1000}, {Easy, Medium, Hard}})
    ->ArgNames({"questions", "preset"})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneStepEquationsPreviewRefresh)->Unit(benchmark::kMillisecond);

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
