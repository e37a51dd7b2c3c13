// The statistics topics: generating 20 and 200 questions of the default center-and-spread set, of
// each display it reads and of each chart the drawing topics ask for, on the calling thread and on
// the thread pool; and the problems built per accepted question of each display (the data-set
// searches retry, so this is where the time goes). The same for the default scatter-plot set,
// whose wrong choices are whole varied problems, and for the default statistical-model set, whose
// wrong choices are drawn from pools. The scatter-plot and correlation sets also as 20 and 1000
// questions on the calling thread, in each format.
#include "generationloop.h"
#include "mathfonts.h"
#include "mcenterandspreadgenerator.h"
#include "mrepresentingdatagenerator.h"
#include "mscatterplotsgenerator.h"
#include "mapplyingstatmodelsgenerator.h"
#include "mexpquestion.h"
#include "mpreferences.h"
#include "questionclasses.h"
#include "topicclasses.h"
#include "topicbenchmain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

// Display -1: the default settings; otherwise that display alone, every measure asked.
void prepareCenterAndSpread(MCenterAndSpreadGeneratorZPV& set, int display)
{
    if (display >= 0) {
        set.givenFlags = {};
        set.givenFlags[display] = 1;
        set.findFlags = {1, 1, 1, 1, 1, 1, 1, 1};
    }
    set.m_bMultipleChoice = 1;
    set.settingsToDialog();
    set.setStartNumber(1);
}

template <class Set, class Prepare>
void registerBoth(const std::string& name, Prepare prepare)
{
    for (bool threaded : {false, true}) {
        const std::string full = "BM_" + name + (threaded ? "/OnThePool" : "/Synchronously");
        auto* bench = benchmark::RegisterBenchmark(full.c_str(), [=](benchmark::State& state) {
            benchmarkGeneration<Set>(state, threaded, prepare);
        });
        bench->Arg(20)->Arg(200)->Unit(benchmark::kMillisecond);
        if (threaded)
            bench->UseRealTime()->MeasureProcessCPUTime();
    }
}

// The set asked for 20 and for 1000 questions on the calling thread (processor time): the long set
// shows what each kept question costs the ones made after it.
template <class Set, class Prepare>
void registerLongSet(const std::string& name, Prepare prepare)
{
    const std::string full = "BM_" + name + "/LongSet";
    benchmark::RegisterBenchmark(full.c_str(),
                                 [=](benchmark::State& state) { benchmarkGeneration<Set>(state, false, prepare); })
        ->Arg(20)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(full.c_str(),
                                 [=](benchmark::State& state) { benchmarkGeneration<Set>(state, false, prepare); })
        ->Arg(1000)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

// Problems built per question made, on the calling thread.
void problemsPerQuestion(benchmark::State& state, int display)
{
    const int count = int(state.range(0));
    double perQuestion = 0;
    for (auto _ : state) {
        state.PauseTiming();
        threadSrand(1);
        MCenterAndSpreadGeneratorZPV set;
        prepareCenterAndSpread(set, display);
        state.ResumeTiming();
        int made = 0;
        for (int i = 0; i < count; ++i) {
            MExpQuestion* q = set.generateQuestion();
            made += q ? 1 : 0;
            delete q;
        }
        if (made != count) {
            state.SkipWithError("a question was not made");
            return;
        }
        perQuestion = double(set.problemsBuilt()) / count;
    }
    state.counters["problems_per_question"] = perQuestion;
    state.SetItemsProcessed(state.iterations() * count);
}

// Problems built (wrong-choice variants included) per question made, on the calling thread, for a
// set with a problemsBuilt() count.
template <class Set>
void setProblemsPerQuestion(benchmark::State& state)
{
    const int count = int(state.range(0));
    double perQuestion = 0;
    for (auto _ : state) {
        state.PauseTiming();
        threadSrand(1);
        Set set;
        set.m_bMultipleChoice = 1;
        set.settingsToDialog();
        state.ResumeTiming();
        int made = 0;
        for (int i = 0; i < count; ++i) {
            MExpQuestion* q = set.generateQuestion();
            made += q ? 1 : 0;
            delete q;
        }
        if (made != count) {
            state.SkipWithError("a question was not made");
            return;
        }
        perQuestion = double(set.problemsBuilt()) / count;
    }
    state.counters["problems_per_question"] = perQuestion;
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

int main(int argc, char** argv)
{
    TopicBenchmarkApp app(argc, argv);
    static const char* const displays[] = {"List", "Table", "DotPlot", "StemAndLeafPlot", "BarGraph", "LineGraph",
                                           "FrequencyTable"};
    for (int display = -1; display < 7; ++display) {
        const std::string name = std::string("CenterAndSpread/") + (display < 0 ? "Default" : displays[display]);
        registerBoth<MCenterAndSpreadGeneratorZPV>(
            name, [display](MCenterAndSpreadGeneratorZPV& set) { prepareCenterAndSpread(set, display); });
        benchmark::RegisterBenchmark(("BM_" + name + "/ProblemsPerQuestion").c_str(),
                                     [display](benchmark::State& state) { problemsPerQuestion(state, display); })
            ->Arg(20)
            ->Unit(benchmark::kMillisecond);
    }
    static const char* const charts[] = {"DotPlot", "StemAndLeafPlot", "BoxAndWhiskerPlot"};
    for (int draw = 0; draw < 3; ++draw) {
        registerBoth<MRepresentingDataGeneratorZPV>(std::string("RepresentingData/") + charts[draw],
                                                    [draw](MRepresentingDataGeneratorZPV& set) {
                                                        set.drawKind = draw;
                                                        set.m_bMultipleChoice = 1;
                                                        set.settingsToDialog();
                                                        set.setStartNumber(1);
                                                    });
    }
    registerBoth<MScatterPlotsZPVGenerator>("ScatterPlots/Default", [](MScatterPlotsZPVGenerator& set) {
        set.m_bMultipleChoice = 1;
        set.settingsToDialog();
        set.setStartNumber(1);
    });
    for (int format : {0, 1}) {
        const std::string suffix = format ? "/MultipleChoice" : "/FreeResponse";
        registerLongSet<MScatterPlotsZPVGenerator>("ScatterPlots/Default" + suffix,
                                                   [format](MScatterPlotsZPVGenerator& set) {
                                                       set.m_bMultipleChoice = format;
                                                       set.settingsToDialog();
                                                       set.setStartNumber(1);
                                                   });
        registerLongSet<MCorrelationZPVGenerator>("Correlation/Default" + suffix,
                                                  [format](MCorrelationZPVGenerator& set) {
                                                      set.m_bMultipleChoice = format;
                                                      set.settingsToDialog();
                                                      set.setStartNumber(1);
                                                  });
    }
    benchmark::RegisterBenchmark("BM_ScatterPlots/Default/ProblemsPerQuestion",
                                 setProblemsPerQuestion<MScatterPlotsZPVGenerator>)
        ->Arg(20)
        ->Unit(benchmark::kMillisecond);
    registerBoth<MApplyingStatModelsZPVGenerator>("StatisticalModels/Default",
                                                  [](MApplyingStatModelsZPVGenerator& set) {
                                                      set.m_bMultipleChoice = 1;
                                                      set.settingsToDialog();
                                                      set.setStartNumber(1);
                                                  });
    benchmark::RegisterBenchmark("BM_StatisticalModels/Default/ProblemsPerQuestion",
                                 setProblemsPerQuestion<MApplyingStatModelsZPVGenerator>)
        ->Arg(20)
        ->Unit(benchmark::kMillisecond);
    return app.run(argc, argv);
}
