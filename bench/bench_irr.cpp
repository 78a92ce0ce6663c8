// Internal rate of return of the two series the projection hands over: 41
// yearly flows and 494 monthly flows. Reports microseconds per call.

#include "common/math/finance.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

std::vector<double> series(int count, double first, double each, double last) {
    std::vector<double> flows(size_t(count), each);
    flows.front() = first;
    flows.back() = last;
    return flows;
}

void BM_IrrYearly41(benchmark::State& state) {
    const auto flows = series(41, -100000, 8000, 138000);
    for (auto _ : state)
        benchmark::DoNotOptimize(fiInternalRateOfReturn(flows, 0.1 / 12));
}
BENCHMARK(BM_IrrYearly41)->Unit(benchmark::kMicrosecond);

void BM_IrrMonthly494(benchmark::State& state) {
    const auto flows = series(494, -100000, 800, 150800);
    for (auto _ : state)
        benchmark::DoNotOptimize(fiInternalRateOfReturn(flows, 0.1 / 12));
}
BENCHMARK(BM_IrrMonthly494)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
