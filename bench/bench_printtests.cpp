// Printing the print-test pages into a PDF: "All tests above" (24 pages, most of the typesetting
// and drawing) and each page on its own, to find the slowest.

#include "mathclasses.h"
#include "mathfonts.h"
#include "mpaintcontext.h"
#include "mprintablewidgetgroup.h"
#include "printtestpages.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// Prints the viewer's entry into a PDF; the file's size, 0 when nothing was written.
qint64 printEntryToPdf(MPrintableWidgetGroup& viewer, int entry, const QString& path)
{
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        MPaintContext ctx(&printer);
        if (ctx.painter() == nullptr || !ctx.painter()->isActive())
            return 0;
        viewer.printEntry(&ctx, entry);
    }
    return QFileInfo(path).size();
}

void BM_PrintAllTests(benchmark::State& state)
{
    QTemporaryDir dir;
    MPrintableWidgetGroup viewer;
    const QString path = dir.filePath(QStringLiteral("all.pdf"));
    qint64 size = 0;
    for (auto _ : state)
        size = printEntryToPdf(viewer, MPrintableWidgetGroup::AllTests, path);
    // 24 pages of text and drawing make far more than a few kilobytes.
    if (size < 50000)
        state.SkipWithError("the PDF of the 24 pages was not written");
    state.counters["bytes"] = double(size);
}
BENCHMARK(BM_PrintAllTests)->Unit(benchmark::kMillisecond);

void BM_PrintTestPage(benchmark::State& state)
{
    QTemporaryDir dir;
    MPrintableWidgetGroup viewer;
    const QString path = dir.filePath(QStringLiteral("page.pdf"));
    qint64 size = 0;
    for (auto _ : state)
        size = printEntryToPdf(viewer, int(state.range(0)), path);
    if (size < 1000)
        state.SkipWithError("the page was not written");
}
BENCHMARK(BM_PrintTestPage)->DenseRange(1, printTestCount)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pinFontSubstitutions();
    registerMathClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
