// The graphing topics: 20 and 1000 questions of graphing lines, finding slope, writing linear
// equations and systems by graphing at each preset in multiple choice, on the calling thread and
// on the thread pool. Every question of graphing lines draws five choice planes, the cost to watch.
#include "generationloop.h"
#include "mathfonts.h"
#include "meqsystemgraphinggenerator.h"
#include "mgraphlinegenerator.h"
#include "mlinearequationsgenerator.h"
#include "mslopegenerator.h"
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
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
