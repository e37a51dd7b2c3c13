// Generating random scatter-plot data of every correlation and form on one thread: the time and the
// number of candidates per accepted set (the acceptance loops are the cost). Drawing 10,000 values
// from a normal density given as an expression: the time per 10,000 values.
#include "datastatistics.h"
#include "mexpression.h"
#include "mscatterplotdata.h"
#include "randomdata.h"
#include "randomfunctions.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

void BM_ScatterPlotData(benchmark::State& state)
{
    const int correlation = int(state.range(0));
    const int form = int(state.range(1));
    threadSrand(12345);
    long long attempts = 0;
    long long sets = 0;
    for (auto _ : state) {
        MScatterPlotData data;
        data.pointCount = 10;
        data.correlation = correlation;
        data.form = form;
        if (!data.generate() || data.xValues.size() != 10 || data.yValues.size() != 10) {
            state.SkipWithError("no accepted data set");
            break;
        }
        attempts += data.attemptsUsed();
        ++sets;
        benchmark::DoNotOptimize(data.yValues.data());
    }
    state.counters["attempts_per_set"] = sets > 0 ? double(attempts) / double(sets) : 0.0;
}

void BM_ValuesFromDensity(benchmark::State& state)
{
    threadSrand(777);
    // The normal density with mean 50 and deviation 10 on 0 ... 100 in steps of 0.1.
    const MExpression density("(1/(10*sqrt(2*pi)))*e^(-(x-50)^2/200)");
    for (auto _ : state) {
        QList<double> values;
        appendValuesFromDensity(values, 10000, density, 0, 100, 0.1);
        if (values.size() != 10000 || std::fabs(dataMean(values) - 50) > 1) {
            state.SkipWithError("wrong values drawn");
            break;
        }
        benchmark::DoNotOptimize(values.data());
    }
}

BENCHMARK(BM_ScatterPlotData)
    ->ArgNames({"correlation", "form"})
    ->ArgsProduct({{1, -1, 2, 0}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValuesFromDensity)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
