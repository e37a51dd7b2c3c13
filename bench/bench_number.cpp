// The number-sense topics: generating 20 and 1000 order-of-operations questions on the calling
// thread and on the thread pool, and making a new set with its options dialog; 20 and 1000
// questions of squares and square roots and of the two scientific-notation topics at each preset.
#include "questionclasses.h"
#include "mathfonts.h"
#include "generationloop.h"
#include "morderofopgenerator.h"
#include "mexpquestion.h"
#include "mpaintcontext.h"
#include "mpreferences.h"
#include "mscientificnotationgenerator.h"
#include "mscinotoperationsgenerator.h"
#include "msquarerootgenerator.h"
#include "randomfunctions.h"
#include "topicclasses.h"

#include <QApplication>
#include <QRunnable>
#include <QSemaphore>
#include <QThreadPool>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <utility>

namespace {

// Multiple choice over the widest range with five operations: room for a thousand distinct
// questions, and every question's choices are measured to fit the page.
void prepareWideSet(MOrderOfOpGenerator& set)
{
    set.multipleChoice = 1;
    set.sizeIndex = 5;
    set.stepsIndex = 3;
    set.settingsToDialog();
    set.setStartNumber(1);
}

void generate(benchmark::State& state, bool threaded)
{
    benchmarkGeneration<MOrderOfOpGenerator>(state, threaded, prepareWideSet);
}

// What the generation benchmarks leave out of their time.
void BM_OrderOfOpNewSet(benchmark::State& state)
{
    for (auto _ : state) {
        MOrderOfOpGenerator set;
        set.settingsToDialog();
        prepareWideSet(set);
        if (!set.optionsDialog() || set.questionCount() != 0) {
            state.SkipWithError("the new set has no options dialog or holds questions");
            return;
        }
    }
}

void BM_OrderOfOpSynchronously(benchmark::State& state)
{
    generate(state, false);
}

void BM_OrderOfOpOnThePool(benchmark::State& state)
{
    generate(state, true);
}

// Squares and square roots, writing scientific notation and operations in scientific notation at
// each preset. A set refuses duplicates, and the square-root presets hold fewer distinct questions
// than a thousand (Easy only 11), so these make their questions as a generation worker does
// (generateCheckedQuestion, then the printed text) on settings-only copies, without the set's
// duplicate check: on the calling thread, or split over the thread pool with a copy per thread.
enum NumberSensePreset { PresetEasy, PresetMedium, PresetHard };

template <class Set>
void makeNumberSenseQuestions(benchmark::State& state, NumberSensePreset preset, bool threaded)
{
    const int count = int(state.range(0));
    int threads = 1;
    for (auto _ : state) {
        state.PauseTiming();
        threadSrand(1);
        Set set;
        set.settingsToDialog();
        if (preset == PresetEasy)
            set.dialog()->setEasyOptions();
        else if (preset == PresetMedium)
            set.dialog()->setMediumOptions();
        else
            set.dialog()->setHardOptions();
        set.settingsFromDialog();
        set.multipleChoice = 1;
        const QByteArray snapshot = set.settingsSnapshot();
        state.ResumeTiming();
        std::atomic<int> made{0};
        auto makeShare = [&made](MGenerator* copy, int share, unsigned seed) {
            threadSrand(seed);
            // Measuring contexts lent from question to question, as a generation worker has them.
            MMeasuringContextReuse measuring;
            for (int i = 0; i < share; ++i) {
                std::unique_ptr<MExpQuestion> question(copy->generateCheckedQuestion());
                if (question) {
                    question->printedQuestionText();
                    made.fetch_add(1, std::memory_order_relaxed);
                }
            }
            delete copy;
        };
        if (!threaded) {
            makeShare(set.settingsOnlyCopy(snapshot), count, 2);
        } else {
            QThreadPool* pool = QThreadPool::globalInstance();
            threads = std::max(1, std::min(count, pool->maxThreadCount()));
            // Waited for with a semaphore: the pool's waitForDone would also end its threads,
            // and every iteration would pay for new threads with empty font caches.
            QSemaphore finished;
            for (int t = 0; t < threads; ++t) {
                const int share = count / threads + (t < count % threads ? 1 : 0);
                MGenerator* copy = set.settingsOnlyCopy(snapshot);
                // As a generation worker, the task gives its pool slot back while it runs: Qt's
                // raster engine fills on the same pool.
                pool->start(QRunnable::create([&makeShare, &finished, copy, share, t] {
                    QThreadPool::globalInstance()->releaseThread();
                    makeShare(copy, share, 2 + t);
                    QThreadPool::globalInstance()->reserveThread();
                    finished.release();
                }));
            }
            finished.acquire(threads);
        }
        if (made.load() != count) {
            state.SkipWithError(("made " + std::to_string(made.load()) + " of " + std::to_string(count)).c_str());
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["threads"] = threads;
}

// Registered by name: "SquareRoots/Easy/Synchronously/20", ... "SciNotationOperations/Hard/OnThePool/1000".
void registerNumberSensePresetBenchmarks()
{
    using Maker = void (*)(benchmark::State&, NumberSensePreset, bool);
    const std::pair<const char*, Maker> topics[] = {
        {"SquareRoots", &makeNumberSenseQuestions<MSquareRootGenerator>},
        {"WritingSciNotation", &makeNumberSenseQuestions<MScientificNotationGenerator>},
        {"SciNotationOperations", &makeNumberSenseQuestions<MSciNotOperationsGenerator>},
    };
    const std::pair<const char*, NumberSensePreset> presets[] = {
        {"Easy", PresetEasy}, {"Medium", PresetMedium}, {"Hard", PresetHard}};
    for (const auto& [topic, maker] : topics) {
        for (const auto& [presetName, preset] : presets) {
            for (const bool threaded : {false, true}) {
                const std::string name =
                    std::string(topic) + "/" + presetName + (threaded ? "/OnThePool" : "/Synchronously");
                auto* bench = benchmark::RegisterBenchmark(
                    name.c_str(), [maker = maker, preset = preset, threaded](benchmark::State& state) {
                        maker(state, preset, threaded);
                    });
                bench->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond);
                if (threaded)
                    bench->UseRealTime()->MeasureProcessCPUTime();
            }
        }
    }
}

} // namespace

BENCHMARK(BM_OrderOfOpSynchronously)->Arg(20)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderOfOpOnThePool)->Arg(20)->Arg(1000)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrderOfOpNewSet)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerQuestionClasses();
    registerTopicClasses();
    pinFontSubstitutions();
    registerNumberSensePresetBenchmarks();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
