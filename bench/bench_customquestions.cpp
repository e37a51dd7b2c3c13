// One preview redraw of the graph window for each advanced example: the plane built from the
// settings and every row plotted on it, as happens on every keystroke.

#include "mathfonts.h"
#include "mgeometrygraph.h"
#include "mgraphdialog.h"
#include "mgraphsettings.h"
#include "musergraphelement.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_RedrawAdvancedExample(benchmark::State& state)
{
    const int number = int(state.range(0));
    MGraphSettings settings;
    MUserGraphElementList elements;
    if (!MGraphDialog::advancedExampleGraph(number, settings, elements)) {
        state.SkipWithError("no such example");
        return;
    }
    int plotted = 0;
    for (auto _ : state) {
        std::unique_ptr<MGeometryGraph> plane(settings.makeGraph());
        plotted = elements.plotAll(*plane);
        benchmark::DoNotOptimize(plane.get());
    }
    if (plotted != elements.count())
        state.SkipWithError("not every row of the example was plotted");
}

BENCHMARK(BM_RedrawAdvancedExample)->DenseRange(1, 9)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Fonts need a GUI application; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    pinFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
