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
#include "topicbenchmain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <initializer_list>

namespace {

// Multiple choice (every question's choices are measured to fit the page) with a preset applied
// as its button does, then taken by the set. A preset with fewer distinct questions than a
// thousand (not in presetsWithRoom) is timed at 20 only.
template <class Set>
void registerGenerator(const char* name,
                       std::initializer_list<BenchPreset> presetsWithRoom = {BenchEasy, BenchMedium, BenchHard})
{
    registerNamedPresetBenchmarks<Set>(name, presetsWithRoom, [](Set& set, BenchPreset preset, int) {
        applyMultipleChoiceBenchPreset(set, preset);
    });
}

} // namespace

int main(int argc, char** argv)
{
    TopicBenchmarkApp app(argc, argv);
    // Easy (terms 2 to 8) has a few hundred distinct proportions.
    registerGenerator<MProportionsGenerator>("Proportions", {BenchMedium, BenchHard});
    // Easy and Medium (terms 2 to 4 and 3 to 6) have fewer than 400 distinct pairs of ratios.
    registerGenerator<MCheckProportionGenerator>("CheckProportion", {BenchHard});
    registerGenerator<MPercentGenerator>("Percent");
    // Easy (values up to 20, changes from 2% to 100%) has a few hundred distinct pairs of whole values.
    registerGenerator<MPercentChangeGenerator>("PercentChange", {BenchMedium, BenchHard});
    registerGenerator<MInterestGenerator>("Interest");
    registerGenerator<MMarkupDiscountTaxGenerator>("MarkupDiscountTax");
    registerGenerator<MProportionWordProblemsGenerator>("ProportionWordProblems");
    // Easy (shadow problems with whole heights up to 10) has about 120 distinct questions.
    registerGenerator<MSimilarFigureWordProblemsGenerator>("SimilarFigureWordProblems", {BenchMedium, BenchHard});
    return app.run(argc, argv);
}
