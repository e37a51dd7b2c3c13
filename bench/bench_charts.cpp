// Generating random scatter-plot data of every correlation and form on one thread: the time and the
// number of candidates per accepted set (the acceptance loops are the cost). Drawing 10,000 values
// from a normal density given as an expression: the time per 10,000 values. Building each built-in
// real-world set whole (samples at 23 values), and choosing 23 values of a random set. Building each
// chart kind from 23 values on one thread (generators build charts on the pool, each from its own
// data), the stem-and-leaf plot's leaf unit and the data list laid out to a width. Generating a
// modelled real-world situation of each category with 6 points: the time and the attempts per
// accepted situation.
#include "datastatistics.h"
#include "mathfonts.h"
#include "mbargraph.h"
#include "mboxwhiskersplot.h"
#include "mdatalist.h"
#include "mdotplot.h"
#include "mexpression.h"
#include "mfrequencytable.h"
#include "mlinegraphchart.h"
#include "mrealworlddata.h"
#include "mrealworldscatterplotdata.h"
#include "mscatterplot.h"
#include "mscatterplotdata.h"
#include "mstemandleafplot.h"
#include "randomdata.h"
#include "randomfunctions.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QHash>

#include <cmath>
#include <memory>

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

void BM_RealWorldScatterData(benchmark::State& state)
{
    const int category = int(state.range(0));
    threadSrand(4242);
    long long attempts = 0;
    long long sets = 0;
    for (auto _ : state) {
        MRealWorldScatterPlotData data;
        if (!data.generate(6, category, 0) || data.xValues.size() != 6 || data.inverseAnswers.isEmpty()) {
            state.SkipWithError("no accepted situation");
            break;
        }
        attempts += data.attemptsUsed();
        ++sets;
        benchmark::DoNotOptimize(data.interpolationAnswer);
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

// 23 values from 12 to 96 with repeats, the same for every chart.
QList<double> chartBenchValues()
{
    return {12, 15, 18, 22, 25, 25, 27, 30, 31, 35, 38, 41, 44, 47, 52, 55, 58, 61, 66, 70, 74, 83, 96};
}

enum ChartBenchKind : int {
    ChartBenchBox,
    ChartBenchDot,
    ChartBenchBar,
    ChartBenchLine,
    ChartBenchScatter,
    ChartBenchStemAndLeaf,
    ChartBenchFrequency,
    ChartBenchDataList,
};

// Builds one chart of the kind; false when it did not build or came out empty.
bool buildBenchChart(int kind, MRealWorldData& data, QList<double>& xs)
{
    std::unique_ptr<MChart> chart;
    bool built = false;
    switch (kind) {
    case ChartBenchBox: {
        auto box = std::make_unique<MBoxWhiskersPlot>(&data.values);
        built = box->build();
        chart = std::move(box);
        break;
    }
    case ChartBenchDot: {
        auto dots = std::make_unique<MDotPlot>(data);
        dots->widthInches = 4;
        built = dots->build();
        chart = std::move(dots);
        break;
    }
    case ChartBenchBar: {
        auto bars = std::make_unique<MBarGraph>(data, Qt::blue);
        bars->widthInches = bars->preferredWidth();
        built = bars->build();
        chart = std::move(bars);
        break;
    }
    case ChartBenchLine: {
        auto lines = std::make_unique<MLineGraphChart>(data, Qt::blue);
        built = lines->build();
        chart = std::move(lines);
        break;
    }
    case ChartBenchScatter: {
        auto points = std::make_unique<MScatterPlot>(&xs, &data.values, Qt::blue);
        built = points->build();
        chart = std::move(points);
        break;
    }
    case ChartBenchStemAndLeaf: {
        auto stems = std::make_unique<MStemAndLeafPlot>(data);
        built = stems->build();
        chart = std::move(stems);
        break;
    }
    case ChartBenchFrequency: {
        auto table = std::make_unique<MFrequencyTable>(data);
        built = table->build();
        chart = std::move(table);
        break;
    }
    default: {
        auto list = std::make_unique<MDataList>(data);
        built = list->buildWithColumns(5);
        chart = std::move(list);
        break;
    }
    }
    return built && chart->childCount() > 0 && chart->description().endsWith(".");
}

void BM_BuildChart(benchmark::State& state)
{
    MRealWorldData data;
    data.values = chartBenchValues();
    QList<double> xs;
    for (int i = 0; i < data.values.size(); ++i)
        xs.append(i + 1);
    for (auto _ : state) {
        if (!buildBenchChart(int(state.range(0)), data, xs)) {
            state.SkipWithError("chart not built");
            break;
        }
    }
}

void BM_ChooseLeafUnit(benchmark::State& state)
{
    QList<double> values = chartBenchValues();
    MStemAndLeafPlot plot(&values);
    for (auto _ : state) {
        const double unit = plot.chooseLeafUnit();
        if (unit != 1.0) {
            state.SkipWithError("wrong leaf unit");
            break;
        }
        benchmark::DoNotOptimize(unit);
    }
}

void BM_DataListToWidth(benchmark::State& state)
{
    QList<double> values = chartBenchValues();
    for (auto _ : state) {
        MDataList list(&values);
        if (!list.buildToWidth(4) || list.size().width >= 4 * 1440) {
            state.SkipWithError("list not laid out to the width");
            break;
        }
    }
}

BENCHMARK(BM_BuildChart)
    ->ArgName("kind")
    ->DenseRange(ChartBenchBox, ChartBenchDataList)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChooseLeafUnit);
BENCHMARK(BM_DataListToWidth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScatterPlotData)
    ->ArgNames({"correlation", "form"})
    ->ArgsProduct({{1, -1, 2, 0}, {0, 1, 2}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RealWorldScatterData)->ArgName("category")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ValuesFromDensity)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RealWorldSet)->ArgName("set")->Apply(realWorldSetIds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChooseDataSet)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // Charts measure their labels: fonts need a GUI application; no window is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    pinFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
