// Generating random scatter-plot data of every correlation and form on one thread: the time and the
// number of candidates per accepted set (the acceptance loops are the cost). Drawing 10,000 values
// from a normal density given as an expression: the time per 10,000 values. Building each built-in
// real-world set whole (samples at 23 values), and choosing 23 values of a random set.
#include "datastatistics.h"
#include "mexpression.h"
#include "mrealworlddata.h"
#include "mscatterplotdata.h"
#include "randomdata.h"
#include "randomfunctions.h"

#include <benchmark/benchmark.h>

#include <QHash>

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

// The rows of every table and series; samples are built at the size the statistics topics ask for.
int realWorldBenchRows(int setId)
{
    static const QHash<int, int> rows{
        {2, 192},  {3, 190},  {4, 189},  {5, 51},   {6, 45},   {7, 84},   {8, 56},   {9, 51},   {10, 101},
        {11, 150}, {12, 68},  {13, 44},  {14, 100}, {15, 85},  {16, 109}, {17, 90},  {18, 51},  {19, 298},
        {20, 33},  {21, 28},  {22, 314}, {23, 35},  {201, 146}, {202, 25}, {203, 43}, {204, 65}, {205, 154},
        {206, 66}, {207, 40}, {208, 35}, {209, 35}, {210, 12},  {211, 105}, {212, 35}, {213, 35}, {214, 24},
        {215, 55}, {216, 45}, {217, 114}, {218, 115}};
    return rows.value(setId, 23);
}

void BM_RealWorldSet(benchmark::State& state)
{
    const int setId = int(state.range(0));
    const int count = realWorldBenchRows(setId);
    threadSrand(99);
    MRealWorldData data;
    for (auto _ : state) {
        if (MRealWorldData::isSeriesId(setId))
            data.chooseSeriesDataSet(count, setId);
        else
            data.chooseDataSet(count, 0, setId);
        if (data.setId != setId || data.values.size() != count) {
            state.SkipWithError("wrong set built");
            break;
        }
        benchmark::DoNotOptimize(data.values.data());
    }
}

void BM_ChooseDataSet(benchmark::State& state)
{
    threadSrand(2024);
    MRealWorldData data;
    for (auto _ : state) {
        data.chooseDataSet(23, 50, -1);
        if (data.values.size() != 23 || data.setId == 0) {
            state.SkipWithError("no set of 23 values");
            break;
        }
        benchmark::DoNotOptimize(data.values.data());
    }
}

void realWorldSetIds(benchmark::internal::Benchmark* benchmark)
{
    for (int id = 2; id <= 23; ++id)
        benchmark->Arg(id);
    for (int id = 101; id <= 116; ++id)
        benchmark->Arg(id);
    for (int id = 201; id <= 218; ++id)
        benchmark->Arg(id);
}

BENCHMARK(BM_ScatterPlotData)
    ->ArgNames({"correlation", "form"})
    ->ArgsProduct({{1, -1, 2, 0}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValuesFromDensity)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RealWorldSet)->ArgName("set")->Apply(realWorldSetIds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChooseDataSet)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
