// Writing program printables as optimised SVG documents, one printable per benchmark. The counters
// give the optimised size and the size of what Qt's SVG generator wrote before optimising.
#include "mathclasses.h"
#include "mathfonts.h"
#include "printablerender.h"
#include "svgprintables.h"

#include <QGuiApplication>
#include <QSvgRenderer>

#include <benchmark/benchmark.h>

namespace {

void BM_PrintableToSvg(benchmark::State& state)
{
    const std::unique_ptr<MMathList> printable = svgFixturePrintable(int(state.range(0)));
    state.SetLabel(svgFixtureNames[state.range(0)]);
    QByteArray svg;
    for (auto _ : state) {
        svg = printableToSvg(printable.get());
        benchmark::DoNotOptimize(svg.data());
    }
    if (svg.isEmpty() || !QSvgRenderer(svg).isValid()) {
        state.SkipWithError("no valid SVG document written");
        return;
    }
    state.counters["optimised_bytes"] = double(svg.size());
    state.counters["generated_bytes"] = double(generatedPrintableSvg(printable.get()).size());
}

BENCHMARK(BM_PrintableToSvg)
    ->Arg(SvgFixtureSymbolText)
    ->Arg(SvgFixtureExpression)
    ->Arg(SvgFixtureTriangle)
    ->Arg(SvgFixtureLargerExpression)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Fonts need a GUI application; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    pinFontSubstitutions();
    registerMathClasses();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
