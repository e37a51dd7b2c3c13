// Laying out a ten-page assignment and writing it to PDF.
#include "documentclasses.h"
#include "mathfonts.h"
#include "mdocument.h"
#include "mpaintcontext.h"
#include "mpreferences.h"
#include "testgenerator.h"

#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

// One set of test questions, grown until the assignment with its answer key fills ten pages.
std::unique_ptr<MDocument> tenPageDocument()
{
    MPreferences preferences;
    preferences.setDefaults();
    auto document = std::make_unique<MDocument>();
    document->reset(preferences);
    int questions = 40;
    for (;;) {
        document->deleteAllSets();
        document->sets().addTail(newFilledSet(questions));
        document->renumberQuestionSets();
        if (std::ceil(document->measurePages(true, false)) >= 10 || questions > 2000)
            return document;
        questions += 20;
    }
}

void BM_MeasureTenPages(benchmark::State& state)
{
    const auto document = tenPageDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(document->measurePages(true, false));
}

void BM_WriteTenPagesToPdf(benchmark::State& state)
{
    const auto document = tenPageDocument();
    const int pages = int(std::ceil(document->measurePages(true, false)));
    QTemporaryDir dir;
    const QString path = dir.filePath("assignment.pdf");
    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        MPaintContext ctx(&writer);
        ctx.setupTwipMapping(0, 1.0);
        document->printPages(&ctx, 1, pages, false, true);
    }
    state.counters["pages"] = pages;
}

} // namespace

BENCHMARK(BM_MeasureTenPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteTenPagesToPdf)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    // Fonts need a GUI application; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    pinFontSubstitutions();
    registerDocumentClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
