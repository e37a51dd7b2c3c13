// The graphing topics: 20 and 1000 questions of graphing lines, finding slope, writing linear
// equations and systems by graphing at each preset in multiple choice, on the calling thread and
// on the thread pool. Every question of graphing lines draws five choice planes, the cost to watch.
// Plotting points, distance and midpoint at each preset in their own question type; plotting points
// also reports how many label layouts a question draws. Inequalities and transformations at each
// preset, and the distractor attempts a transformation question takes.
#include "generationloop.h"
#include "mathfonts.h"
#include "mdistancegenerator.h"
#include "meqsystemgraphinggenerator.h"
#include "mexpquestion.h"
#include "mgraphinequalitiesgenerator.h"
#include "mgraphlinearinequalitygenerator.h"
#include "mgraphlinegenerator.h"
#include "mlinearequationsgenerator.h"
#include "mmidpointgenerator.h"
#include "mplottingpointsgenerator.h"
#include "mslopegenerator.h"
#include "mtransformationsgenerator.h"
#include "questionclasses.h"
#include "topicclasses.h"
#include "topicbenchmain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

// Multiple choice first, so that the systems' presets also set "Solve for x only".
template <class Set>
void registerGraphingBenchmarks(const char* name, std::initializer_list<BenchPreset> presetsWithRoom)
{
    registerNamedPresetBenchmarks<Set>(name, presetsWithRoom, [](Set& set, BenchPreset preset, int) {
        set.p_bMultipleChoice = 1;
        set.settingsToDialog();
        applyBenchPreset(set, preset);
    });
}

// Questions made directly on the set at the preset; the counter is the label layouts drawn per
// question (a plot question draws its points again while labels overlap).
void plottingPointsLayouts(benchmark::State& state, BenchPreset preset)
{
    constexpr int count = 200;
    double perQuestion = 0;
    for (auto _ : state) {
        state.PauseTiming();
        threadSrand(1);
        MPlottingPointsGenerator set;
        applyBenchPreset(set, preset);
        state.ResumeTiming();
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<MExpQuestion> q(set.generateQuestion());
            if (!q) {
                state.SkipWithError("no question made");
                return;
            }
        }
        perQuestion = double(set.labelLayoutCount()) / count;
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["layouts_per_question"] = perQuestion;
}

// Inequalities and transformations ---------------------------------------------------------------

// Distractor attempts per transformation question at each preset: 200 questions made on the set
// itself, the attempts of each added up.
template <class Set>
void registerTransformationAttemptBenchmarks(const char* name)
{
    for (BenchPreset preset : {BenchEasy, BenchMedium, BenchHard}) {
        static const char* const presetNames[] = {"Easy", "Medium", "Hard"};
        const std::string label = std::string("BM_") + name + "DistractorAttempts/" + presetNames[preset];
        benchmark::RegisterBenchmark(label.c_str(), [preset](benchmark::State& state) {
            long long attempts = 0;
            long long questions = 0;
            for (auto _ : state) {
                Set set;
                set.p_bMultipleChoice = 1;
                set.settingsToDialog();
                applyBenchPreset(set, preset);
                threadSrand(2);
                for (int i = 0; i < 200; ++i) {
                    std::unique_ptr<MExpQuestion> q(set.generateQuestion());
                    if (!q) {
                        state.SkipWithError("a transformation question was not made");
                        return;
                    }
                    attempts += set.distractorAttempts();
                    ++questions;
                }
            }
            state.counters["attempts/question"] = double(attempts) / double(std::max(1LL, questions));
        })->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    TopicBenchmarkApp app(argc, argv);
    // A set refuses repeats: graphing lines from intercepts knows 100 lines, and the lines through
    // a whole y-intercept within ±5 (graphing lines from an equation, slope from an equation,
    // writing equations from a graph or from slope and intercept) about 630, so those presets
    // are timed at 20 only.
    registerGraphingBenchmarks<MGraphLineGenerator>("GraphLine", {});
    registerGraphingBenchmarks<MSlopeGenerator>("Slope", {BenchEasy, BenchMedium});
    registerGraphingBenchmarks<MLinearEquationsGenerator>("LinearEquations", {BenchHard});
    registerGraphingBenchmarks<MEqSystemGraphingGenerator>("EqSystemGraphing", {BenchEasy, BenchMedium, BenchHard});
    // Plotting points in free response: the easy preset knows 120 points, so it is timed at 20 only.
    registerNamedPresetBenchmarks<MPlottingPointsGenerator>(
        "PlottingPoints", {BenchMedium, BenchHard},
        [](MPlottingPointsGenerator& set, BenchPreset preset, int) { applyBenchPreset(set, preset); });
    registerNamedPresetBenchmarks<MDistanceGenerator>(
        "Distance", {BenchEasy, BenchMedium, BenchHard},
        [](MDistanceGenerator& set, BenchPreset preset, int) { applyBenchPreset(set, preset); });
    registerNamedPresetBenchmarks<MMidpointGenerator>(
        "Midpoint", {BenchEasy, BenchMedium, BenchHard},
        [](MMidpointGenerator& set, BenchPreset preset, int) { applyBenchPreset(set, preset); });
    for (BenchPreset preset : {BenchEasy, BenchMedium, BenchHard}) {
        static const char* const names[] = {"Easy", "Medium", "Hard"};
        benchmark::RegisterBenchmark((std::string("BM_PlottingPointsLabelLayouts/") + names[preset]).c_str(),
                                     [preset](benchmark::State& state) { plottingPointsLayouts(state, preset); })
            ->Unit(benchmark::kMillisecond);
    }
    // Inequalities and transformations: one-variable inequalities know few questions at the easy
    // preset (13 integers and 4 relations) and the hard one (fractions of -2..2).
    registerGraphingBenchmarks<MGraphInequalitiesGenerator>("GraphInequalities", {BenchMedium});
    registerGraphingBenchmarks<MInequalityForGraphGenerator>("InequalityForGraph", {BenchMedium});
    registerGraphingBenchmarks<MGraphLinearInequalityGenerator>("GraphLinearInequality",
                                                                {BenchEasy, BenchMedium, BenchHard});
    registerGraphingBenchmarks<MTransformationsGenerator>("Transformations", {BenchEasy, BenchMedium, BenchHard});
    registerGraphingBenchmarks<MTransformationTranslationGenerator>("TransformationTranslation",
                                                                    {BenchEasy, BenchMedium, BenchHard});
    registerGraphingBenchmarks<MTransformationReflectionGenerator>("TransformationReflection", {BenchMedium, BenchHard});
    registerGraphingBenchmarks<MTransformationRotationGenerator>("TransformationRotation", {BenchMedium, BenchHard});
    registerTransformationAttemptBenchmarks<MTransformationsGenerator>("Transformations");
    return app.run(argc, argv);
}
