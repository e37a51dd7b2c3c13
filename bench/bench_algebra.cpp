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
#include "topicbenchmain.h"

#include <QApplication>

#include <string>
#include <type_traits>

#include <benchmark/benchmark.h>

namespace {

// name_preset_sync and name_preset_pool, each with 20 and 1000 questions; prepare(set, preset,
// count) applies the preset.
template <typename Set, typename Prepare>
void registerAlgebraTopic(const char* name, Prepare prepare)
{
    registerPresetBenchmarks<Set>(
        [name](BenchPreset preset, bool threaded) {
            static const char* const presets[] = {"easy", "medium", "hard"};
            return std::string(name) + "_" + presets[preset] + (threaded ? "_pool" : "_sync");
        },
        [](BenchPreset) { return true; }, prepare);
}

// The preset as its button sets it, in multiple choice. Easy multiplying admits only 200 distinct
// questions (its identity constants are three coefficients in small ranges): for 1000 of them its
// numbers go up to 100.
template <typename Set>
void registerTopic(const char* name)
{
    registerAlgebraTopic<Set>(name, [](Set& set, BenchPreset preset, int count) {
        applyBenchPreset(set, preset, [preset, count](auto& dialog) {
            dialog.questionType = 1;
            if constexpr (std::is_same_v<Set, MMultiplyPolyGenerator>) {
                if (preset == BenchEasy && count > 200)
                    dialog.sizeOfNumbers = 8;
            }
        });
    });
}

// The exponent and verbal-expression topics name their multiple-choice setting multipleChoice.
// Hard verbal expressions (equations and inequalities in X only) admit fewer than 900 distinct
// questions: for 1000 of them bare expressions are allowed too.
template <typename Set>
void registerChoiceTopic(const char* name)
{
    registerAlgebraTopic<Set>(name, [](Set& set, BenchPreset preset, int count) {
        applyBenchPreset(set, preset, [preset, count](auto& dialog) {
            dialog.multipleChoice = 1;
            if constexpr (std::is_same_v<Set, MVerbalExpressionGenerator>) {
                if (preset == BenchHard && count > 200)
                    dialog.canBeExpression = 1;
            }
        });
    });
}

} // namespace

int main(int argc, char** argv)
{
    TopicBenchmarkApp app(argc, argv);
    registerTopic<MAddPolynomialGenerator>("AddPolynomials");
    registerTopic<MMultiplyPolyGenerator>("MultiplyPolynomials");
    registerTopic<MDistributivePropGenerator>("DistributiveProperty");
    registerChoiceTopic<MExponentGenerator>("Exponents");
    registerChoiceTopic<MVerbalExpressionGenerator>("VerbalExpressions");
    return app.run(argc, argv);
}
