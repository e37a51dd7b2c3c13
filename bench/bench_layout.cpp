// Laying out a fixed set of typical worksheet expressions: measuring only, and measuring and
// drawing each onto an image.
#include "mathfonts.h"
#include "mexpression.h"
#include "mintgeometry.h"
#include "mpaintcontext.h"
#include "printablerender.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

const char* const corpus[] = {
    "1/2",
    "3x^2+2x-5",
    "(x+1)/(x-1)",
    "sqrt(12)",
    "root(3,x^4)",
    "abs(2x-1)",
    "(a+b)^2",
    "x^(2/3)",
    "sin(x)^2+cos(x)^2",
    "log(2,8)",
    "ln(x+1)",
    "lim(x,0,sin(x)/x)",
    "(x^2+3x+5)/(x+1)",
    "2/3+5/6-7/12",
    "1/(1+sqrt(3))",
    "factorial(5)",
    "comb(5,2)",
    "perm(7,3)",
    "floor(x/2)",
    "arctan(sqrt(3))",
    "(2x+3y)(2x-3y)",
    "x^3-3x^2+3x-1",
    "(1/2)^(-2)",
    "sqrt(x^2+y^2)",
};

// Each call parses the corpus afresh, so the two benchmarks share no expression objects or sizes
// cached in them.
std::vector<std::unique_ptr<MExpression>> parsedCorpus()
{
    std::vector<std::unique_ptr<MExpression>> list;
    for (const char* text : corpus)
        list.push_back(std::make_unique<MExpression>(text));
    return list;
}

void BM_LayoutMeasure(benchmark::State& state)
{
    // Parsing happens before the timed loop, so the result covers layout alone.
    auto expressions = parsedCorpus();
    MPaintContext ctx;
    QFont font(*defaultMathFont());
    for (auto _ : state) {
        for (auto& e : expressions) {
            // Without this, sizes kept from the previous iteration could be reused, and later
            // passes would time cache hits instead of measuring.
            e->clearCachedSizes();
            MLayoutBox box;
            int origin[2] = {0, 0};
            e->layout(&box, &ctx, origin, &font, false, false, false, true, false);
            benchmark::DoNotOptimize(box);
        }
    }
    // One iteration lays out the whole corpus, so items are expressions: with 24 entries, 10
    // iterations count as 240 items. The reported time per iteration is still for all 24.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * expressions.size()));
}

void BM_LayoutAndPaintToImage(benchmark::State& state)
{
    auto expressions = parsedCorpus();
    for (auto _ : state) {
        for (auto& e : expressions) {
            e->clearCachedSizes();
            // A new image for each expression keeps the cost of creating it inside the timing, and
            // no pixels carry over from the one before.
            QImage image;
            MIntRect margins(20, 20, 20, 20);
            renderPrintableToImage(e.get(), &image, 100, &margins, 18, 10);
            benchmark::DoNotOptimize(image);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * expressions.size()));
}

BENCHMARK(BM_LayoutMeasure)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutAndPaintToImage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Fonts need a GUI application; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The benchmark bodies run only inside RunSpecifiedBenchmarks, so pinning here takes effect
    // before an expression is parsed or the default font is copied.
    pinFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
