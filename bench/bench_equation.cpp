// The equation topics: generating 20 and 1000 one-step equations at each preset on the calling
// thread and on the thread pool, and one refresh of the options dialog's four examples; the same
// generation for the one-step inequalities, the multi-step equations and the multi-step
// inequalities, the multi-step ones also at their slowest settings, for the one-step word
// problems, for the two-step topics and for the systems topics.
#include "questionclasses.h"
#include "mathfonts.h"
#include "meqsystemsubstitutiongenerator.h"
#include "meqsystemwordproblemsgenerator.h"
#include "generationloop.h"
#include "mmultistepequationsgenerator.h"
#include "mmultistepinequalitiesgenerator.h"
#include "monestepequationsgenerator.h"
#include "monestepinequalitiesgenerator.h"
#include "monestepwordproblemsgenerator.h"
#include "mpreferences.h"
#include "mtwostepequationsgenerator.h"
#include "mtwostepinequalitiesgenerator.h"
#include "mtwostepwordproblemsgenerator.h"
#include "topicclasses.h"
#include "topicbenchmain.h"

#include <QApplication>

#include <string>
#include <type_traits>

#include <benchmark/benchmark.h>

namespace {

// Slowest: distributing twice with the variable on both sides, special answers and decimals.
enum Preset { Easy, Medium, Hard, Slowest };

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

// A preset (or the slowest settings) of one of the other equation topics in multiple choice.
template <class Set>
void applyEquationPreset(Set& set, int preset)
{
    auto* dialog = set.dialog();
    if (preset == Easy) {
        dialog->setEasyOptions();
    } else if (preset == Medium) {
        dialog->setMediumOptions();
    } else {
        dialog->setHardOptions();
        if constexpr (!std::is_same_v<Set, MOneStepInequalitiesGenerator>) {
            if (preset == Slowest) {
                dialog->complexity = 2;
                dialog->bothSides = 1;
                dialog->includeSpecial = 1;
                dialog->numberFormat = 2;
            }
        }
    }
    dialog->multipleChoice = 1;
    set.settingsFromDialog();
    set.setStartNumber(1);
}

template <class Set>
void generateEquations(benchmark::State& state, bool threaded)
{
    const int preset = int(state.range(1));
    benchmarkGeneration<Set>(state, threaded, [preset](Set& set) { applyEquationPreset(set, preset); });
}

void BM_OneStepInequalitiesSynchronously(benchmark::State& state)
{
    generateEquations<MOneStepInequalitiesGenerator>(state, false);
}

void BM_OneStepInequalitiesOnThePool(benchmark::State& state)
{
    generateEquations<MOneStepInequalitiesGenerator>(state, true);
}

void BM_MultiStepEquationsSynchronously(benchmark::State& state)
{
    generateEquations<MMultiStepEquationsGenerator>(state, false);
}

void BM_MultiStepEquationsOnThePool(benchmark::State& state)
{
    generateEquations<MMultiStepEquationsGenerator>(state, true);
}

void BM_MultiStepInequalitiesSynchronously(benchmark::State& state)
{
    generateEquations<MMultiStepInequalitiesGenerator>(state, false);
}

void BM_MultiStepInequalitiesOnThePool(benchmark::State& state)
{
    generateEquations<MMultiStepInequalitiesGenerator>(state, true);
}

} // namespace

// Arguments: questions, preset (0 Easy, 1 Medium, 2 Hard, 3 the slowest settings).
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
BENCHMARK(BM_OneStepInequalitiesSynchronously)
    ->ArgsProduct({{20, 1000}, {Easy, Medium, Hard}})
    ->ArgNames({"questions", "preset"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneStepInequalitiesOnThePool)
    ->ArgsProduct({{20, 1000}, {Easy, Medium, Hard}})
    ->ArgNames({"questions", "preset"})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiStepEquationsSynchronously)
    ->ArgsProduct({{20, 1000}, {Easy, Medium, Hard, Slowest}})
    ->ArgNames({"questions", "preset"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiStepEquationsOnThePool)
    ->ArgsProduct({{20, 1000}, {Easy, Medium, Hard, Slowest}})
    ->ArgNames({"questions", "preset"})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiStepInequalitiesSynchronously)
    ->ArgsProduct({{20, 1000}, {Easy, Medium, Hard, Slowest}})
    ->ArgNames({"questions", "preset"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MultiStepInequalitiesOnThePool)
    ->ArgsProduct({{20, 1000}, {Easy, Medium, Hard, Slowest}})
    ->ArgNames({"questions", "preset"})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The word-problem, two-step and systems topics: 20 and 1000 questions at each preset in multiple
// choice, on the calling thread ("BM_<name>Synchronously") and on the pool ("BM_<name>OnThePool").
// markMultipleChoice(dialog) sets the dialog's own multiple-choice field after the preset.
namespace {

template <class Set, class MarkMultipleChoice>
void registerMultipleChoicePresetBenchmarks(const std::string& name, MarkMultipleChoice markMultipleChoice)
{
    for (bool threaded : {false, true}) {
        const std::string label = "BM_" + name + (threaded ? "OnThePool" : "Synchronously");
        auto* bench = benchmark::RegisterBenchmark(label.c_str(), [=](benchmark::State& state) {
            const BenchPreset preset = BenchPreset(state.range(1));
            benchmarkGeneration<Set>(state, threaded, [=](Set& set) {
                applyBenchPreset(set, preset, markMultipleChoice);
            });
        });
        bench->ArgsProduct({{20, 1000}, {Easy, Medium, Hard}})->ArgNames({"questions", "preset"});
        if (threaded)
            bench->UseRealTime()->MeasureProcessCPUTime();
        bench->Unit(benchmark::kMillisecond);
    }
}

void registerWordProblemTwoStepAndSystemBenchmarks()
{
    const auto plainField = [](auto& dialog) { dialog.multipleChoice = 1; };
    const auto prefixedField = [](auto& dialog) { dialog.p_bMultipleChoice = 1; };
    registerMultipleChoicePresetBenchmarks<MOneStepWordProblemsGenerator>("OneStepWordProblems", plainField);
    registerMultipleChoicePresetBenchmarks<MTwoStepEquationsGenerator>("TwoStepEquations", prefixedField);
    registerMultipleChoicePresetBenchmarks<MTwoStepInequalitiesGenerator>("TwoStepInequalities", prefixedField);
    registerMultipleChoicePresetBenchmarks<MTwoStepWordProblemsGenerator>("TwoStepWordProblems", prefixedField);
    registerMultipleChoicePresetBenchmarks<MEqSystemSubstitutionGenerator>("EqSystemSubstitution", plainField);
    registerMultipleChoicePresetBenchmarks<MEqSystemWordProblemsGenerator>("EqSystemWordProblems", plainField);
}

} // namespace

int main(int argc, char** argv)
{
    TopicBenchmarkApp app(argc, argv);
    registerWordProblemTwoStepAndSystemBenchmarks();
    return app.run(argc, argv);
}
