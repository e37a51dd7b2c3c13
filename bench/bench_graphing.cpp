// The graphing topics: 20 and 1000 questions of graphing lines, finding slope, writing linear
// equations and systems by graphing at each preset in multiple choice, on the calling thread and
// on the thread pool. Every question of graphing lines draws five choice planes, the cost to watch.
#include "generationloop.h"
#include "mathfonts.h"
#include "mexpquestion.h"
#include "meqsystemgraphinggenerator.h"
#include "mgraphlinegenerator.h"
#include "mlinearequationsgenerator.h"
#include "mslopegenerator.h"
// Inequalities and transformations
#include "mgraphinequalitiesgenerator.h"
#include "mgraphlinearinequalitygenerator.h"
#include "mtransformationsgenerator.h"
#include "questionclasses.h"
#include "topicclasses.h"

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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerQuestionClasses();
    registerTopicClasses();
    pinFontSubstitutions();
    // A set refuses repeats: graphing lines from intercepts knows 100 lines, and the lines through
    // a whole y-intercept within ±5 (graphing lines from an equation, slope from an equation,
    // writing equations from a graph or from slope and intercept) about 630, so those presets
    // are timed at 20 only.
    registerGraphingBenchmarks<MGraphLineGenerator>("GraphLine", {});
    registerGraphingBenchmarks<MSlopeGenerator>("Slope", {BenchEasy, BenchMedium});
    registerGraphingBenchmarks<MLinearEquationsGenerator>("LinearEquations", {BenchHard});
    registerGraphingBenchmarks<MEqSystemGraphingGenerator>("EqSystemGraphing", {BenchEasy, BenchMedium, BenchHard});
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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
