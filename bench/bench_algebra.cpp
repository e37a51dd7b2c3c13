// The algebraic-expression topics: generating 20 and 1000 questions of each generator at each
// preset (multiple choice, so the distractors are timed too) on the calling thread and on the
// thread pool.
#include "questionclasses.h"
#include "mathfonts.h"
#include "generationloop.h"
#include "maddpolynomialgenerator.h"
#include "mdistributivepropgenerator.h"
#include "mexponentgenerator.h"
#include "mmultiplypolygenerator.h"
#include "mpreferences.h"
#include "mverbalexpressiongenerator.h"
#include "topicclasses.h"

#include <QApplication>

#include <string>
#include <type_traits>

#include <benchmark/benchmark.h>

namespace {

enum BenchPreset { EasyPreset, MediumPreset, HardPreset };

// The preset as its button sets it, in multiple choice. Easy multiplying admits only 200 distinct
// questions (its identity constants are three coefficients in small ranges): for 1000 of them its
// numbers go up to 100.
template <typename Set>
void applyPreset(Set& set, int preset, int count)
{
    auto* dialog = set.dialog();
    if (preset == EasyPreset)
        dialog->setEasyOptions();
    else if (preset == MediumPreset)
        dialog->setMediumOptions();
    else
        dialog->setHardOptions();
    dialog->questionType = 1;
    if constexpr (std::is_same_v<Set, MMultiplyPolyGenerator>) {
        if (preset == EasyPreset && count > 200)
            dialog->sizeOfNumbers = 8;
    }
    set.settingsFromDialog();
    set.setStartNumber(1);
}

template <typename Set>
void generate(benchmark::State& state, int preset, bool threaded)
{
    const int count = int(state.range(0));
    benchmarkGeneration<Set>(state, threaded, [preset, count](Set& set) { applyPreset(set, preset, count); });
}

// The exponent and verbal-expression topics name their multiple-choice setting multipleChoice.
// Hard verbal expressions (equations and inequalities in X only) admit fewer than 900 distinct
// questions: for 1000 of them bare expressions are allowed too.
template <typename Set>
void applyChoicePreset(Set& set, int preset, int count)
{
    auto* dialog = set.dialog();
    if (preset == EasyPreset)
        dialog->setEasyOptions();
    else if (preset == MediumPreset)
        dialog->setMediumOptions();
    else
        dialog->setHardOptions();
    dialog->multipleChoice = 1;
    if constexpr (std::is_same_v<Set, MVerbalExpressionGenerator>) {
        if (preset == HardPreset && count > 200)
            dialog->canBeExpression = 1;
    }
    set.settingsFromDialog();
    set.setStartNumber(1);
}

template <typename Set>
void generateWithChoices(benchmark::State& state, int preset, bool threaded)
{
    const int count = int(state.range(0));
    benchmarkGeneration<Set>(state, threaded, [preset, count](Set& set) { applyChoicePreset(set, preset, count); });
}

template <typename Set>
void registerChoiceTopic(const char* name)
{
    static const char* const presets[] = {"easy", "medium", "hard"};
    for (int preset = EasyPreset; preset <= HardPreset; ++preset) {
        const std::string base = std::string(name) + "_" + presets[preset];
        benchmark::RegisterBenchmark((base + "_sync").c_str(),
                                     [preset](benchmark::State& state) { generateWithChoices<Set>(state, preset, false); })
            ->Arg(20)
            ->Arg(1000)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((base + "_pool").c_str(),
                                     [preset](benchmark::State& state) { generateWithChoices<Set>(state, preset, true); })
            ->Arg(20)
            ->Arg(1000)
            ->UseRealTime()
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

namespace {

// name_preset_sync and name_preset_pool, each with 20 and 1000 questions.
template <typename Set>
void registerTopic(const char* name)
{
    static const char* const presets[] = {"easy", "medium", "hard"};
    for (int preset = EasyPreset; preset <= HardPreset; ++preset) {
        const std::string base = std::string(name) + "_" + presets[preset];
        benchmark::RegisterBenchmark((base + "_sync").c_str(),
                                     [preset](benchmark::State& state) { generate<Set>(state, preset, false); })
            ->Arg(20)
            ->Arg(1000)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((base + "_pool").c_str(),
                                     [preset](benchmark::State& state) { generate<Set>(state, preset, true); })
            ->Arg(20)
            ->Arg(1000)
            ->UseRealTime()
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerQuestionClasses();
    registerTopicClasses();
    pinFontSubstitutions();
    registerTopic<MAddPolynomialGenerator>("AddPolynomials");
    registerTopic<MMultiplyPolyGenerator>("MultiplyPolynomials");
    registerTopic<MDistributivePropGenerator>("DistributiveProperty");
    registerChoiceTopic<MExponentGenerator>("Exponents");
    registerChoiceTopic<MVerbalExpressionGenerator>("VerbalExpressions");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
