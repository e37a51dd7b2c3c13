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

#include <QApplication>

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

// One-step word problems: 20 and 1000 questions at each preset, on the calling thread and on the
// pool.
namespace {

void applyOneStepWordPreset(MOneStepWordProblemsGenerator& set, int preset)
{
    MOneStepWordProblemsOptions* dialog = set.dialog();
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

void generateOneStepWordProblems(benchmark::State& state, bool threaded)
{
    const int preset = int(state.range(1));
    benchmarkGeneration<MOneStepWordProblemsGenerator>(
        state, threaded, [preset](MOneStepWordProblemsGenerator& set) { applyOneStepWordPreset(set, preset); });
}

void BM_OneStepWordProblemsSynchronously(benchmark::State& state)
{
    generateOneStepWordProblems(state, false);
}

void BM_OneStepWordProblemsOnThePool(benchmark::State& state)
{
    generateOneStepWordProblems(state, true);
}

} // namespace

BENCHMARK(BM_OneStepWordProblemsSynchronously)
    ->ArgsProduct({{20, 1000}, {Easy, Medium, Hard}})
    ->ArgNames({"questions", "preset"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneStepWordProblemsOnThePool)
    ->ArgsProduct({{20, 1000}, {Easy, Medium, Hard}})
    ->ArgNames({"questions", "preset"})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The two-step topics at their presets in multiple choice.
namespace {

template <class Set>
void applyTwoStepPreset(Set& set, int preset)
{
    auto* dialog = set.dialog();
    if (preset == Easy)
        dialog->setEasyOptions();
    else if (preset == Medium)
        dialog->setMediumOptions();
    else
        dialog->setHardOptions();
    dialog->p_bMultipleChoice = 1;
    set.settingsFromDialog();
    set.setStartNumber(1);
}

template <class Set>
void generateTwoStep(benchmark::State& state, bool threaded)
{
    const int preset = int(state.range(1));
    benchmarkGeneration<Set>(state, threaded, [preset](Set& set) { applyTwoStepPreset(set, preset); });
}

void BM_TwoStepEquationsSynchronously(benchmark::State& state)
{
    generateTwoStep<MTwoStepEquationsGenerator>(state, false);
}

void BM_TwoStepEquationsOnThePool(benchmark::State& state)
{
    generateTwoStep<MTwoStepEquationsGenerator>(state, true);
}

void BM_TwoStepInequalitiesSynchronously(benchmark::State& state)
{
    generateTwoStep<MTwoStepInequalitiesGenerator>(state, false);
}

void BM_TwoStepInequalitiesOnThePool(benchmark::State& state)
{
    generateTwoStep<MTwoStepInequalitiesGenerator>(state, true);
}

void BM_TwoStepWordProblemsSynchronously(benchmark::State& state)
{
    generateTwoStep<MTwoStepWordProblemsGenerator>(state, false);
}

void BM_TwoStepWordProblemsOnThePool(benchmark::State& state)
{
    generateTwoStep<MTwoStepWordProblemsGenerator>(state, true);
}

} // namespace

// Arguments: questions, preset (0 Easy, 1 Medium, 2 Hard).
BENCHMARK(BM_TwoStepEquationsSynchronously)
    ->ArgsProduct({{20, 1000}, {Easy, Medium, Hard}})
    ->ArgNames({"questions", "preset"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoStepEquationsOnThePool)
    ->ArgsProduct({{20, 1000}, {Easy, Medium, Hard}})
    ->ArgNames({"questions", "preset"})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoStepInequalitiesSynchronously)
    ->ArgsProduct({{20, 1000}, {Easy, Medium, Hard}})
    ->ArgNames({"questions", "preset"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoStepInequalitiesOnThePool)
    ->ArgsProduct({{20, 1000}, {Easy, Medium, Hard}})
    ->ArgNames({"questions", "preset"})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoStepWordProblemsSynchronously)
    ->ArgsProduct({{20, 1000}, {Easy, Medium, Hard}})
    ->ArgNames({"questions", "preset"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwoStepWordProblemsOnThePool)
    ->ArgsProduct({{20, 1000}, {Easy, Medium, Hard}})
    ->ArgNames({"questions", "preset"})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The systems topics (substitution and word problems) at their presets in multiple choice.
namespace {

template <class Set>
void applyEqSystemPreset(Set& set, int preset)
{
    auto* dialog = set.dialog();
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

template <class Set>
void generateEqSystems(benchmark::State& state, bool threaded)
{
    const int preset = int(state.range(1));
    benchmarkGeneration<Set>(state, threaded, [preset](Set& set) { applyEqSystemPreset(set, preset); });
}

void BM_EqSystemSubstitutionSynchronously(benchmark::State& state)
{
    generateEqSystems<MEqSystemSubstitutionGenerator>(state, false);
}

void BM_EqSystemSubstitutionOnThePool(benchmark::State& state)
{
    generateEqSystems<MEqSystemSubstitutionGenerator>(state, true);
}

void BM_EqSystemWordProblemsSynchronously(benchmark::State& state)
{
    generateEqSystems<MEqSystemWordProblemsGenerator>(state, false);
}

void BM_EqSystemWordProblemsOnThePool(benchmark::State& state)
{
    generateEqSystems<MEqSystemWordProblemsGenerator>(state, true);
}

} // namespace

// Arguments: questions, preset (0 Easy, 1 Medium, 2 Hard).
BENCHMARK(BM_EqSystemSubstitutionSynchronously)
    ->ArgsProduct({{20, 1000}, {Easy, Medium, Hard}})
    ->ArgNames({"questions", "preset"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EqSystemSubstitutionOnThePool)
    ->ArgsProduct({{20, 1000}, {Easy, Medium, Hard}})
    ->ArgNames({"questions", "preset"})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EqSystemWordProblemsSynchronously)
    ->ArgsProduct({{20, 1000}, {Easy, Medium, Hard}})
    ->ArgNames({"questions", "preset"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EqSystemWordProblemsOnThePool)
    ->ArgsProduct({{20, 1000}, {Easy, Medium, Hard}})
    ->ArgNames({"questions", "preset"})
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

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
