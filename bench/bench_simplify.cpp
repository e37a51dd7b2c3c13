// Parsing, simplifying in the standard mode and writing back a file of textbook expressions, and
// simplifying generated sums of k fractions and products of k binomials.
//
// The file is named by the first argument left after the benchmark's own options, or by the
// environment variable VELTO_BENCH_EXPRESSIONS; otherwise the textbook file of the shared folder
// beside the source tree is read. Lines that simplify to an illegal expression are counted and
// left out of the timed pass.
#include "mexpression.h"
#include "randomfunctions.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const defaultPath = VELTO_SOURCE_DIR "/../shared/bench/textbook-2000.txt";

std::vector<std::string>& lines()
{
    static std::vector<std::string> list;
    return list;
}

// Lines of the file that simplify to an illegal expression.
int& illegalLines()
{
    static int count = 0;
    return count;
}

bool simplifiesToLegal(const std::string& line)
{
    MExpression e(line.c_str());
    e.simplify(SIMPLIFY_STANDARD);
    return e.isLegal();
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
        if (line.empty())
            continue;
        if (simplifiesToLegal(line))
            lines().push_back(line);
        else
            ++illegalLines();
    }
    return true;
}

void BM_SimplifyStandard(benchmark::State& state)
{
    if (lines().empty()) {
        state.SkipWithError("no line simplifies to a legal expression");
        return;
    }
    std::size_t characters = 0;
    std::int64_t wallNs = 0;
    for (auto _ : state) {
        const auto begin = std::chrono::steady_clock::now();
        for (const std::string& line : lines()) {
            MExpression e(line.c_str());
            e.simplify(SIMPLIFY_STANDARD);
            const CString text = e.toLinearText(false);
            characters += static_cast<std::size_t>(text.length());
            benchmark::DoNotOptimize(characters);
        }
        wallNs += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - begin).count();
    }
    const double timedLines = double(state.iterations()) * double(lines().size());
    state.SetItemsProcessed(static_cast<int64_t>(timedLines));
    // Wall microseconds per timed line, as a plain value (no rate conversion).
    state.counters["us_per_line"] = benchmark::Counter(double(wallNs) / 1e3 / timedLines);
    state.counters["illegal_lines"] = benchmark::Counter(double(illegalLines()));
}

BENCHMARK(BM_SimplifyStandard)->UseRealTime()->Unit(benchmark::kMillisecond);

// Expressions per generated corpus.
constexpr int corpusSize = 20;

// Sums of k fractions c/(x + d), the d drawn from four distinct values per expression.
std::vector<std::string> sumsOfFractions(int k)
{
    threadSrand(7 + unsigned(k));
    std::vector<std::string> corpus;
    for (int n = 0; n < corpusSize; ++n) {
        int shifts[4];
        for (int i = 0; i < 4; ++i) {
            bool fresh = false;
            while (!fresh) {
                shifts[i] = randomInt(-9, 9, true);
                fresh = true;
                for (int j = 0; j < i; ++j)
                    fresh = fresh && shifts[j] != shifts[i];
            }
        }
        std::string text;
        for (int i = 0; i < k; ++i) {
            if (i > 0)
                text += '+';
            text += std::to_string(randomInt(-9, 9, true)) + "/(x+" + std::to_string(shifts[randomInt(0, 3)]) + ")";
        }
        corpus.push_back(text);
    }
    return corpus;
}

// Products of k binomials (a x + b).
std::vector<std::string> productsOfBinomials(int k)
{
    threadSrand(11 + unsigned(k));
    std::vector<std::string> corpus;
    for (int n = 0; n < corpusSize; ++n) {
        std::string text;
        for (int i = 0; i < k; ++i) {
            if (i > 0)
                text += '*';
            text += "(" + std::to_string(randomInt(1, 5)) + "*x+" + std::to_string(randomInt(-9, 9, true)) + ")";
        }
        corpus.push_back(text);
    }
    return corpus;
}

// Simplifies every expression of the corpus in the standard mode; reports microseconds per expression.
void simplifyCorpus(benchmark::State& state, const std::vector<std::string>& corpus)
{
    std::int64_t cpuNs = 0;
    for (auto _ : state) {
        const std::clock_t begin = std::clock();
        for (const std::string& text : corpus) {
            MExpression e(text.c_str());
            e.simplify(SIMPLIFY_STANDARD);
            if (!e.isLegal()) {
                state.SkipWithError("a result is illegal");
                return;
            }
            benchmark::DoNotOptimize(e);
        }
        cpuNs += std::int64_t(double(std::clock() - begin) * 1e9 / CLOCKS_PER_SEC);
    }
    const double expressions = double(state.iterations()) * double(corpus.size());
    state.SetItemsProcessed(static_cast<int64_t>(expressions));
    // CPU microseconds per expression, as a plain value (a rate counter would print it in seconds).
    state.counters["us_per_expression"] = benchmark::Counter(double(cpuNs) / 1e3 / expressions);
}

void BM_SumOfFractions(benchmark::State& state)
{
    simplifyCorpus(state, sumsOfFractions(int(state.range(0))));
}

void BM_ProductOfBinomials(benchmark::State& state)
{
    simplifyCorpus(state, productsOfBinomials(int(state.range(0))));
}

BENCHMARK(BM_SumOfFractions)->RangeMultiplier(2)->Range(2, 32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProductOfBinomials)->DenseRange(2, 9)->Unit(benchmark::kMillisecond);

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
    benchmark::AddCustomContext("lines", std::to_string(lines().size() + std::size_t(illegalLines())));
    benchmark::AddCustomContext("illegal_lines", std::to_string(illegalLines()));
    if (illegalLines() > 0)
        std::fprintf(stderr, "%d lines of %s simplify to an illegal expression and are not timed\n", illegalLines(),
                     path.c_str());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
