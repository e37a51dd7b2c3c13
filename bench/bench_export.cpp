// Exporting a 20-question assignment with figures for the online service: every question into its
// export record with its images, on the thread pool and on the calling thread (no network).
#include "mathfonts.h"
#include "mexporttolumothread.h"
#include "mlinesegment.h"
#include "mlumoexport.h"
#include "mshape.h"
#include "testgenerator.h"

#include <QApplication>
#include <QThread>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Times the step from finished questions to export records and an image table. The assignment is
// built once outside the timed loop; each iteration makes fresh summaries, hands them with their
// sets to a new controller, and registers images and counts records only after the controller is
// done. Both benchmarks share this body and differ only in how the controller is started.
constexpr int exportSets = 2;
constexpr int exportQuestionsPerSet = 10;

// Two sets of ten questions; every other question carries a work figure of its own size.
std::vector<std::unique_ptr<TestGenerator>> exportAssignment()
{
    std::vector<std::unique_ptr<TestGenerator>> sets;
    for (int s = 0; s < exportSets; ++s) {
        auto set = std::make_unique<TestGenerator>();
        set->firstValue = set->options.firstValue = 1 + 100 * s;
        set->fill(exportQuestionsPerSet);
        for (int q = 0; q < exportQuestionsPerSet; q += 2) {
            auto* shape = new MShape(CString("work"));
            // Runs from 1440 to 2592 in the first set and from 2880 to 4032 in the second, so no
            // two figures are alike, which the image count checked later relies on. Index 4 of the
            // second set gets 1440 + 144 * 14 = 3456.
            const int length = 1440 + 144 * (q + exportQuestionsPerSet * s);
            shape->addChild(new MLineSegment(0, 0, length, length / 2, CString("w")));
            set->questionAt(q)->setWorkShape(shape);
            set->questionAt(q)->setWorkShapePlacement(1);
        }
        sets.push_back(std::move(set));
    }
    return sets;
}

void exportAll(benchmark::State& state, bool threaded)
{
    const auto sets = exportAssignment();
    int records = 0;
    int distinctImages = 0;
    for (auto _ : state) {
        // Declared before the controller and so destroyed after it, since the controller is given
        // plain pointers to the summaries. Growth of the vector moves only the unique_ptrs, not
        // the summaries.
        std::vector<std::unique_ptr<MLumoQuestionSet>> summaries;
        MExportToLumoThreadController controller;
        for (const auto& set : sets) {
            summaries.push_back(std::unique_ptr<MLumoQuestionSet>(set->buildExportSummary()));
            controller.addSet(set.get(), summaries.back().get());
        }
        if (threaded) {
            controller.start();
            while (!controller.isFinished())
                QThread::usleep(200);
        } else {
            controller.startSync();
        }
        MLumoImageTable images;
        records = 0;
        for (const auto& summary : summaries) {
            summary->registerImages(images);
            records += int(summary->questions.size());
        }
        distinctImages = int(images.size());
    }
    // Expects 2 * 10 = 20 records and 20 / 2 = 10 images. Both counts describe the last iteration
    // alone, as each one sets them anew.
    if (records != exportSets * exportQuestionsPerSet || distinctImages != exportSets * exportQuestionsPerSet / 2) {
        state.SkipWithError("the export did not give one record per question and one image per figure");
        return;
    }
    state.counters["distinct_images"] = double(distinctImages);
}

void BM_ExportOnThePool(benchmark::State& state)
{
    exportAll(state, true);
}

void BM_ExportSynchronously(benchmark::State& state)
{
    exportAll(state, false);
}

} // namespace

// The calling thread mostly sleeps while the pool works, so wall time and the CPU time of the
// whole process are measured.
BENCHMARK(BM_ExportOnThePool)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportSynchronously)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pinFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
