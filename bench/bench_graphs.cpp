// Painting a number line with five intervals and a printable graph with three shaded curves and
// two vertical lines onto an image: the time per number line and per graph.
#include "mathfonts.h"
#include "mexpression.h"
#include "mgraph.h"
#include "mlinegraph.h"
#include "mpaintcontext.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace {

constexpr double benchRayEnd = 9999999.9;

QImage whiteImage(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    return image;
}

// Pixels darker than light grey.
int inkedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) < 200 ? 1 : 0;
    }
    return count;
}

void BM_PaintNumberLine(benchmark::State& state)
{
    MLineGraph line;
    line.addInterval(MInterval(0, -benchRayEnd, -7, 0));
    line.addInterval(MInterval(1, -5, -2, 0));
    line.addInterval(MInterval(1, 0, 0, 1));
    line.addInterval(MInterval(0, 3, 4, 1));
    line.addInterval(MInterval(1, 6, benchRayEnd, 0));
    QImage image = whiteImage(260, 60);
    MLayoutBox box;
    {
        MPaintContext ctx(&image);
        ctx.setupTwipMapping(0, 1.0);
        for (auto _ : state) {
            int origin[2] = {150, -150};
            box = line.paint(&ctx, origin, 0);
            benchmark::DoNotOptimize(box);
        }
    }
    if (box.width() != 3380 || inkedPixels(image) < 500)
        state.SkipWithError("the number line was not drawn");
    state.SetItemsProcessed(state.iterations());
}

void BM_PaintGraph(benchmark::State& state)
{
    MGraph graph;
    graph.addFunction(MGraphFunction(MExpression("x"), 0xFF0000, 18, 10, 70));
    graph.addFunction(MGraphFunction(MExpression("x^2-4"), 0x00A000, 18, 10, 50));
    graph.addFunction(MGraphFunction(MExpression("-0.5x+3"), 0x0000FF, 18, 10, 60));
    graph.addVerticalLine(MVerticalLine(-3, 0, 18, 10, 70));
    graph.addVerticalLine(MVerticalLine(2.5, 0, 18, 10, 40));
    QImage image = whiteImage(340, 340);
    MLayoutBox box;
    {
        MPaintContext ctx(&image);
        ctx.setupTwipMapping(0, 1.0);
        for (auto _ : state) {
            int origin[2] = {100, -100};
            box = graph.paint(&ctx, origin, 0);
            benchmark::DoNotOptimize(box);
        }
    }
    if (box.width() != 4820 || inkedPixels(image) < 5000)
        state.SkipWithError("the graph was not drawn");
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BM_PaintNumberLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintGraph)->Unit(benchmark::kMicrosecond);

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
