// The ratio topics: generating 20 and 1000 questions of each generator at each preset (Easy,
// Medium, Hard) on the calling thread and on the thread pool.
#include "generationloop.h"
#include "mathfonts.h"
#include "mcheckproportiongenerator.h"
#include "minterestgenerator.h"
#include "mmarkupdiscounttaxgenerator.h"
#include "mpercentchangegenerator.h"
#include "mpercentgenerator.h"
#include "mpreferences.h"
#include "mproportionsgenerator.h"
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

enum Preset { Easy, Medium, Hard };

// Multiple choice (every question's choices are measured to fit the page) with a preset applied
// as its button does, then taken by the set.
template <class Set>
void applyBenchPreset(Set& set, Preset preset)
{
    set.m_bMultipleChoice = 1;
    set.settingsToDialog();
    auto* dialog = set.dialog();
    if (preset == Easy)
        dialog->setEasyOptions();
    else if (preset == Medium)
        dialog->setMediumOptions();
    else
        dialog->setHardOptions();
    set.settingsFromDialog();
    set.setStartNumber(1);
}

// A preset with fewer distinct questions than a thousand (not in presetsWithRoom) is timed at 20
// only.
template <class Set>
void registerGenerator(const char* name, std::initializer_list<Preset> presetsWithRoom = {Easy, Medium, Hard})
{
    static const char* const presetNames[] = {"Easy", "Medium", "Hard"};
    for (Preset preset : {Easy, Medium, Hard}) {
        for (bool threaded : {false, true}) {
            const std::string label = std::string("BM_") + name + "/" + presetNames[preset]
                                      + (threaded ? "/OnThePool" : "/Synchronously");
            auto* bench = benchmark::RegisterBenchmark(label.c_str(), [=](benchmark::State& state) {
                benchmarkGeneration<Set>(state, threaded, [=](Set& set) { applyBenchPreset(set, preset); });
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
    // Easy (terms 2 to 8) has a few hundred distinct proportions.
    registerGenerator<MProportionsGenerator>("Proportions", {Medium, Hard});
    // Easy and Medium (terms 2 to 4 and 3 to 6) have fewer than 400 distinct pairs of ratios.
    registerGenerator<MCheckProportionGenerator>("CheckProportion", {Hard});
    registerGenerator<MPercentGenerator>("Percent");
    // Easy (values up to 20, changes from 2% to 100%) has a few hundred distinct pairs of whole values.
    registerGenerator<MPercentChangeGenerator>("PercentChange", {Medium, Hard});
    registerGenerator<MInterestGenerator>("Interest");
    registerGenerator<MMarkupDiscountTaxGenerator>("MarkupDiscountTax");
    registerGenerator<MProportionWordProblemsGenerator>("ProportionWordProblems");
    // Easy (shadow problems with whole heights up to 10) has about 120 distinct questions.
    registerGenerator<MSimilarFigureWordProblemsGenerator>("SimilarFigureWordProblems", {Medium, Hard});
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
