// One preview redraw of the graph window for each advanced example: the plane built from the
// settings and every row plotted on it, as happens on every keystroke. Then the custom question
// editor: the first one of the process (which fills the palette's entry table and loads its 1530
// pictures) and every further one.

#include "mathfonts.h"
#include "mathpalette.h"
#include "mcustomquestionoptions.h"
#include "mgeometrygraph.h"
#include "mgraphdialog.h"
#include "mgraphsettings.h"
#include "musergraphelement.h"

#include <QApplication>
#include <QMenu>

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

// Only the process's first editor builds the palette tables: one iteration.
void BM_FirstCustomQuestionEditor(benchmark::State& state)
{
    if (!mathPaletteEntries().isEmpty()) {
        state.SkipWithError("an editor was made before");
        return;
    }
    for (auto _ : state) {
        MCustomQuestionOptions editor;
        benchmark::DoNotOptimize(&editor);
    }
    if (mathPaletteEntries().size() != 85 || mathPaletteIcon(QStringLiteral("[sqrt( x )]"), true).isNull())
        state.SkipWithError("the palette tables were not filled");
}

BENCHMARK(BM_FirstCustomQuestionEditor)->Iterations(1)->Unit(benchmark::kMillisecond);

// A further editor with its menus, as shown the first time.
void BM_NextCustomQuestionEditor(benchmark::State& state)
{
    int entries = 0;
    for (auto _ : state) {
        MCustomQuestionOptions editor;
        editor.buildMathMenus();
        entries = int(editor.symbolMenu()->actions().size());
    }
    if (entries != 10)
        state.SkipWithError("the Symbol menu lacks entries");
}

BENCHMARK(BM_NextCustomQuestionEditor)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Fonts and the editors need an application; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    pinFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
