// Parsing, simplifying in the standard mode and writing back a file of textbook expressions.
//
// The file is named by the first argument left after the benchmark's own options, or by the
// environment variable VELTO_BENCH_EXPRESSIONS; otherwise the shared textbook file is read.
#include "mexpression.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const defaultPath = "/work/shared/bench/textbook-2000.txt";

std::vector<std::string>& lines()
{
    static std::vector<std::string> list;
    return list;
}

bool readLines(const std::string& path)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            lines().push_back(line);
    }
    return true;
}

void BM_SimplifyStandard(benchmark::State& state)
{
    std::size_t characters = 0;
    for (auto _ : state) {
        for (const std::string& line : lines()) {
            MExpression e(line.c_str());
            e.simplify(SIMPLIFY_STANDARD);
            const CString text = e.toLinearText(false);
            characters += static_cast<std::size_t>(text.length());
            benchmark::DoNotOptimize(characters);
        }
    }
    const double perPass = static_cast<double>(lines().size());
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * lines().size()));
    // Microseconds per line: the wall time of one pass over the file divided by its lines.
    state.counters["us_per_line"] = benchmark::Counter(
        perPass * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_SimplifyStandard)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::string path = defaultPath;
    if (const char* env = std::getenv("VELTO_BENCH_EXPRESSIONS"); env && *env)
        path = env;
    if (argc > 1)
        path = argv[1];
    if (!readLines(path)) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return 1;
    }
    benchmark::AddCustomContext("expressions", path);
    benchmark::AddCustomContext("lines", std::to_string(lines().size()));
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
