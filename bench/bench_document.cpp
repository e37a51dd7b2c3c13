// Laying out a ten-page assignment of order-of-operations sets from scratch, and writing it to PDF; opening
// (and refusing) a damaged file once the log has grown to its full length.
#include "documentclasses.h"
#include "mathfonts.h"
#include "mdocument.h"
#include "mgeneratorthread.h"
#include "morderofopgenerator.h"
#include "mpaintcontext.h"
#include "mpreferences.h"
#include "randomfunctions.h"
#include "scopedlog.h"
#include "topicclasses.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

constexpr int questionsPerSet = 20;

// A seeded set of order-of-operations questions made as the options dialog makes it.
MGenerator* orderOfOpSet(int round)
{
    auto* set = new MOrderOfOpGenerator;
    set->numberType = round % 4;
    set->algebraic = round % 5 == 4 ? 1 : 0;
    set->multipleChoice = round % 2;
    set->stepsIndex = round % 3;
    set->settingsToDialog();
    set->setStartNumber(1);
    threadSrand(unsigned(100 + round));
    MRegenerateThreadController controller(false);
    controller.addWork(set, questionsPerSet);
    controller.startSync();
    controller.finish();
    return set;
}

// Sets of varied settings added until the assignment with its answer key fills ten pages.
std::unique_ptr<MDocument> tenPageDocument()
{
    MPreferences preferences;
    preferences.setDefaults();
    auto document = std::make_unique<MDocument>();
    document->reset(preferences);
    for (int round = 0; round < 200; ++round) {
        document->sets().addTail(orderOfOpSet(round));
        document->renumberQuestionSets();
        if (std::ceil(document->measurePages(true, false)) >= 10)
            break;
    }
    return document;
}

// Drops every measured size, so the next measure lays the document out from scratch.
void forgetLayout(MDocument& document)
{
    for (CPosition pos = document.sets().headPosition(); pos;) {
        if (auto* set = dynamic_cast<MGenerator*>(document.sets().next(pos)))
            set->invalidateLayout();
    }
}

// Pages of a PDF file written by QPdfWriter (one page object each).
int pdfPageCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QString text = QString::fromLatin1(file.readAll());
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![s\\w])"));
    int count = 0;
    for (auto it = page.globalMatch(text); it.hasNext(); it.next())
        ++count;
    return count;
}

void BM_LayOutTenPages(benchmark::State& state)
{
    const auto document = tenPageDocument();
    double pages = 0.0;
    for (auto _ : state) {
        forgetLayout(*document);
        pages = document->measurePages(true, false);
        benchmark::DoNotOptimize(pages);
    }
    if (std::ceil(pages) < 10)
        state.SkipWithError("the assignment is shorter than ten pages");
    state.counters["pages"] = std::ceil(pages);
}

void BM_WriteTenPagesToPdf(benchmark::State& state)
{
    const auto document = tenPageDocument();
    const int pages = int(std::ceil(document->measurePages(true, false)));
    QTemporaryDir dir;
    const QString path = dir.filePath("assignment.pdf");
    for (auto _ : state) {
        forgetLayout(*document);
        QPdfWriter writer(path);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(QPageSize::Letter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        MPaintContext ctx(&writer);
        ctx.setupTwipMapping(0, 1.0);
        document->printPages(&ctx, 1, pages, false, true);
    }
    const int written = pdfPageCount(path);
    if (QFileInfo(path).size() <= 0 || written != pages)
        state.SkipWithError(qPrintable(QStringLiteral("the PDF holds %1 pages, not %2").arg(written).arg(pages)));
    state.counters["pages"] = pages;
}

// Argument 0: an old keyed-layout file with one bit flipped; 1: a geometry worksheet with one bit
// flipped in its body under a correct checksum. The log holds its 10,000 lines at every open.
void BM_OpenDamagedFileWithFullLog(benchmark::State& state)
{
    const QString file = QStringLiteral(VELTO_DAMAGED_FILES_DIR "/")
                         + QLatin1String(state.range(0) == 0 ? "damaged-keyed-layout.ovx-al"
                                                             : "damaged-geometry-body.ovx-al");
    bool refused = true;
    for (auto _ : state) {
        state.PauseTiming();
        ScopedLog scoped(1);
        scoped.fillWith(10000, "06/01/26 10:00:00  (I) Loading from file - Info about a file of the usual length ");
        MDocument document;
        document.reset();
        MDocument::LoadFailure failure;
        state.ResumeTiming();
        refused = !document.loadFromFile(file, &failure) && !failure.text.isEmpty() && refused;
    }
    if (!refused)
        state.SkipWithError("the damaged file was not refused with a message");
}

} // namespace

BENCHMARK(BM_LayOutTenPages)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteTenPagesToPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenDamagedFileWithFullLog)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // The topic's options dialog needs a widget application; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pinFontSubstitutions();
    registerDocumentClasses();
    registerTopicClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
