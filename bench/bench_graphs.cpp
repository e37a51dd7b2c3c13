// Painting a number line with five intervals and a printable graph with three shaded curves and
// two vertical lines onto an image: the time per number line and per graph. Building a coordinate
// plane with grid and tick labels, and shading beside a curve on it: the time per plane and per
// shading. Plotting typical curves and a system of three inequalities on a plane: the time per
// curve and per system. Drawing a hyperbola as 64 fitted pieces into a plane and building a
// recentring plane for data from 1990 to 2010: the time per hyperbola and per plane. Running the
// fourteen example graph command lines as user graph elements on a fresh plane: the time for all
// fourteen.
#include "mathfonts.h"
#include "mbinaryrelation.h"
#include "mexpression.h"
#include "mgeometrygraph.h"
#include "mgraph.h"
#include "mbezierfigure.h"
#include "mhyperbola.h"
#include "mrecenterablegeometrygraph.h"
#include "musergraphelement.h"
#include "mlinegraph.h"
#include "mpolyline.h"
#include "mpaintcontext.h"
#include "msimplepolygon.h"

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

// A −10..10 plane as a graphing generator builds one per question, on a thread that reuses its
// measuring contexts.
void BM_BuildCoordinatePlane(benchmark::State& state)
{
    MMeasuringContextReuse reuse;
    int children = 0;
    double step = 0;
    for (auto _ : state) {
        MGeometryGraph plane(-10, 10, -10, 10, 3000, 3000, 1, 1, 0, 1, CString("Graph"), 1, 1, 1);
        children = plane.childCount();
        step = plane.xGridStep();
        benchmark::DoNotOptimize(children);
    }
    // Two axes, twenty gridlines and their tick labels.
    if (step != 2 || children < 30)
        state.SkipWithError("the plane was not built");
    state.SetItemsProcessed(state.iterations());
}

// Each shading on a fresh plane, so that the showing list does not grow from one to the next.
void BM_ShadeBesideCurve(benchmark::State& state)
{
    MMeasuringContextReuse reuse;
    const MGeometryGraph blank(-10, 10, -10, 10, 3000, 3000, 1, 1, 0, 1, CString("Graph"), 1, 1, 1);
    const MExpression curve("0.5x+2");
    int polygons = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MGeometryGraph plane(blank);
        state.ResumeTiming();
        MShape* group = plane.shadeBesideCurve(curve, 1, -10, 10, 1, 0xFF0000, 90);
        polygons = group && group->childCount() == 1 && dynamic_cast<MSimplePolygon*>(group->childAt(0)) ? 1 : 0;
    }
    if (polygons != 1)
        state.SkipWithError("nothing was shaded");
    state.SetItemsProcessed(state.iterations());
}

// One curve on a fresh −10..10 plane without axes, with the marks a graphing question asks for.
void BM_PlotCurve(benchmark::State& state, const char* expression, int expectedPieces)
{
    MExpression curve(expression);
    curve.setDisplayOption(AngleRadians);
    MGeometryGraph blank(CString("Graph"));
    blank.setWindow(-10, 10, -10, 10, 3000, 3000);
    int pieces = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MGeometryGraph plane(blank);
        state.ResumeTiming();
        MShape* traced = plane.plotFunction(curve, 0xFF0000, 0x0000FF, 1, 1, 1, 0, 0.01, nullptr);
        pieces = 0;
        for (MGeometryElement* child : traced ? traced->children() : QList<MGeometryElement*>())
            pieces += dynamic_cast<MPolyLine*>(child) ? 1 : 0;
        benchmark::DoNotOptimize(pieces);
    }
    if (pieces != expectedPieces)
        state.SkipWithError("the curve was not traced in its pieces");
    state.SetItemsProcessed(state.iterations());
}

void BM_PlotInequalitySystem(benchmark::State& state)
{
    const MInequality system[] = {MInequality("y < x+1"), MInequality("y >= -2x"), MInequality("y > x^2/4-6")};
    MGeometryGraph blank(CString("Graph"));
    blank.setWindow(-10, 10, -10, 10, 3000, 3000);
    int parts = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MGeometryGraph plane(blank);
        state.ResumeTiming();
        MShape* group = plane.plotInequalitySystem(system, 3, 0xFF0000, 0xFF0000, 0xFF0000, 60, 0, 0, 0, 0.01, 1);
        parts = group && group->childCount() == 3 ? group->childAt(0)->name() == CString("Curve Group") : 0;
        if (parts && dynamic_cast<MShape*>(group->childAt(2))->childCount() == 0)
            parts = 0;
        benchmark::DoNotOptimize(parts);
    }
    if (parts != 1)
        state.SkipWithError("the system was not plotted");
    state.SetItemsProcessed(state.iterations());
}

// x² − y² − 1 = 0 into −4..4 both ways: two branches of 32 pieces each.
void BM_DrawHyperbola(benchmark::State& state)
{
    MMeasuringContextReuse reuse;
    MGeometryGraph plane(-4, 4, -4, 4, 3000, 3000, 1, 1, 1, 1, CString(""), 1, 1, 0);
    int pieces = 0;
    for (auto _ : state) {
        MHyperbola hyperbola;
        hyperbola.xSquaredCoefficient = MExpression(1);
        hyperbola.ySquaredCoefficient = MExpression(-1);
        hyperbola.constantTerm = MExpression(-1);
        MShape* group = hyperbola.addCurveTo(&plane);
        pieces = 0;
        if (group) {
            for (MGeometryElement* branch : group->children())
                pieces += static_cast<MBezierFigure*>(branch)->curveCount();
            plane.deleteChild(group);
        }
        benchmark::DoNotOptimize(pieces);
    }
    if (pieces != 64)
        state.SkipWithError("the hyperbola was not drawn in 64 pieces");
    state.SetItemsProcessed(state.iterations());
}

// Data x from 1990 to 2010: the horizontal axis is shifted and relabelled with years.
void BM_BuildRecentredPlane(benchmark::State& state)
{
    MMeasuringContextReuse reuse;
    double offset = 0;
    int children = 0;
    for (auto _ : state) {
        MRecenterableGeometryGraph plane(1990, 2010, 0, 10, 3000, 3000, 1, 1, 0, 1, CString("Years"), 1, 1, 1);
        offset = plane.xOffset();
        children = plane.childCount();
        benchmark::DoNotOptimize(children);
    }
    if (offset != -1988 || children < 10)
        state.SkipWithError("the plane was not recentred");
    state.SetItemsProcessed(state.iterations());
}

// The example lines of the graph command language, each drawn on the −10..10 plane.
void BM_PlotUserElements(benchmark::State& state)
{
    MMeasuringContextReuse reuse;
    static const char* const lines[] = {
        "xx - 2", "x = (y+2)(y-1)(y-3)/2", "y < -x/2 + 1", "circle(2, 1, 3)", "triangle(4, 4, 5, -5, -3, 3)",
        "(1, 1)", "line(-5, -4, 7, 3)", "rectangle(-1, -1, 3, 5)", "ellipse(2, 2, 4, 2)",
        "system(y < x+1, y >= -2x)", "arc(2, 2, 5, 180, 270)", "shadebetween(e^-xx, 0, -3, 0)",
        "circle(11/4, -5/4, 10^(3/2)/8)", "line(0, 0, 4sqrt(2), 4sqrt(2))",
    };
    MUserGraphElementList list;
    for (const char* line : lines) {
        auto* element = new MUserGraphElement;
        element->command = line;
        list.append(element);
    }
    const MGeometryGraph blank(-10, 10, -10, 10, 3000, 3000, 1, 1, 0, 1, CString("Plane"), 1, 1, 1);
    int shapes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        MGeometryGraph plane(blank);
        state.ResumeTiming();
        shapes = list.plotAll(plane);
        benchmark::DoNotOptimize(shapes);
    }
    if (shapes != 14)
        state.SkipWithError("not every example line drew a shape");
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK_CAPTURE(BM_PlotCurve, line, "2x-3", 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlotCurve, parabola, "x^2/2-5", 1)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlotCurve, reciprocal, "1/x", 2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlotCurve, tangent, "tan(x)", 7)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PlotCurve, greatestInteger, "floor(x)", 20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlotInequalitySystem)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintNumberLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintGraph)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildCoordinatePlane)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShadeBesideCurve)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawHyperbola)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildRecentredPlane)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlotUserElements)->Unit(benchmark::kMillisecond);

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
