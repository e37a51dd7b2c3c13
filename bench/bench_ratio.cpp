// The ratio topics: generating 20 and 1000 questions of each generator at each preset (Easy,
// Medium, Hard) on the calling thread and on the thread pool.
#include "generationloop.h"
#include "mathfonts.h"
#include "mpreferences.h"
#include "mproportionwordproblemsgenerator.h"
#include "msimilarfigurewordproblemsgenerator.h"
#include "questionclasses.h"
#include "topicclasses.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <initializer_list>
#include <string>

namespace {

enum RatioPreset { RatioEasy, RatioMedium, RatioHard };

// Multiple choice (every question's choices are measured to fit the page) with a preset applied
// as its button does, then taken by the set.
template <class Set>
void applyRatioBenchPreset(Set& set, RatioPreset preset)
{
    set.m_bMultipleChoice = 1;
    set.settingsToDialog();
    auto* dialog = set.dialog();
    if (preset == RatioEasy)
        dialog->setEasyOptions();
    else if (preset == RatioMedium)
        dialog->setMediumOptions();
    else
        dialog->setHardOptions();
    set.settingsFromDialog();
    set.setStartNumber(1);
}

// A preset with fewer distinct questions than a thousand (not in presetsWithRoom) is timed at 20
// only.
template <class Set>
void registerRatioGenerator(const char* name,
                            std::initializer_list<RatioPreset> presetsWithRoom = {RatioEasy, RatioMedium, RatioHard})
{
    static const char* const presetNames[] = {"Easy", "Medium", "Hard"};
    for (RatioPreset preset : {RatioEasy, RatioMedium, RatioHard}) {
        for (bool threaded : {false, true}) {
            const std::string label = std::string("BM_") + name + "/" + presetNames[preset]
                                      + (threaded ? "/OnThePool" : "/Synchronously");
            auto* bench = benchmark::RegisterBenchmark(label.c_str(), [=](benchmark::State& state) {
                benchmarkGeneration<Set>(state, threaded, [=](Set& set) { applyRatioBenchPreset(set, preset); });
            });
            bench->Arg(20)->Unit(benchmark::kMillisecond);
            if (std::find(presetsWithRoom.begin(), presetsWithRoom.end(), preset) != presetsWithRoom.end())
                bench->Arg(1000);
            if (threaded)
                bench->UseRealTime()->MeasureProcessCPUTime();
        }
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
    registerRatioGenerator<MProportionWordProblemsGenerator>("ProportionWordProblems");
    // Easy (shadow problems with whole heights up to 10) has about 120 distinct questions.
    registerRatioGenerator<MSimilarFigureWordProblemsGenerator>("SimilarFigureWordProblems", {RatioMedium, RatioHard});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
