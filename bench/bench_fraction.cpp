// The fraction topics: generating 20 and 1000 questions of each generator at each preset (Easy,
// Medium, Hard) on the calling thread and on the thread pool.
#include "generationloop.h"
#include "maddrationalgenerator.h"
#include "mathfonts.h"
#include "mdividerationalgenerator.h"
#include "mfractionsdecimalspercentsgenerator.h"
#include "mmultiplyrationalgenerator.h"
#include "mpreferences.h"
#include "msimplifyingnumericfractionsgenerator.h"
#include "questionclasses.h"
#include "topicclasses.h"
#include "topicbenchmain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <initializer_list>

namespace {

// Registered with a type of numbers that leaves room for a thousand distinct questions, in
// multiple choice (every question's choices are measured to fit the page) with a preset applied as
// its button does, then taken by the set. A preset with fewer distinct questions than that (not in
// presetsWithRoom) is timed at 20 only.
template <class Set>
void registerGenerator(const char* name, int numberType,
                       std::initializer_list<BenchPreset> presetsWithRoom = {BenchEasy, BenchMedium, BenchHard})
{
    registerNamedPresetBenchmarks<Set>(name, presetsWithRoom, [numberType](Set& set, BenchPreset preset, int) {
        if constexpr (requires { set.m_nNumberType; })
            set.m_nNumberType = numberType;
        applyMultipleChoiceBenchPreset(set, preset);
    });
}

} // namespace

int main(int argc, char** argv)
{
    TopicBenchmarkApp app(argc, argv);
    registerGenerator<MAddRationalGenerator>("AddRational", 3);
    // Easy (limit 4, proper fractions, few common factors) has 55 distinct questions, Hard (limit 15,
    // improper fractions, many common factors) about 460.
    registerGenerator<MSimplifyingNumericFractionsGenerator>("SimplifyingNumericFractions", 0, {BenchMedium});
    registerGenerator<MMultiplyRationalGenerator>("MultiplyRational", 2);
    registerGenerator<MDivideRationalGenerator>("DivideRational", 2);
    // Easy (decimals below 1 to a tenth of a percent) has 999 distinct values.
    registerGenerator<MFractionsDecimalsPercentsGenerator>("FractionsDecimalsPercents", 0, {BenchMedium, BenchHard});
    return app.run(argc, argv);
}
