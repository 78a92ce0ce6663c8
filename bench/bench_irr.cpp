// Internal rate of return of the two series the projection hands over: 41
// yearly flows and 494 monthly flows. Reports microseconds per call. No
// target of its own: the counter "ratio" is a search over its floor, one
// pass over the same flows (their net present value and its derivative at
// one rate, what each step of a search needs), measured in turn in the same
// loop; it tells how many passes a search costs.

#include "common/math/finance.h"

#include "bench/ratio.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

std::vector<double> series(int count, double first, double each, double last) {
    std::vector<double> flows(size_t(count), each);
    flows.front() = first;
    flows.back() = last;
    return flows;
}

// One pass: the value and the derivative at the rate.
double onePass(const std::vector<double>& flows, double rate) {
    const double v = 1 / (1 + rate);
    double f = 1, npv = 0, d = 0;
    for (size_t i = 0; i < flows.size(); ++i) {
        npv += flows[i] * f;
        d -= double(i) * flows[i] * f * v;
        f *= v;
    }
    return npv + d;
}

void run(benchmark::State& state, const std::vector<double>& flows) {
    using Clock = std::chrono::steady_clock;
    constexpr int kBatch = 32;
    Clock::duration search{}, floor{};
    double rate = 0.1 / 12;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int k = 0; k < kBatch; ++k)
            benchmark::DoNotOptimize(fiInternalRateOfReturn(flows, 0.1 / 12));
        const auto t1 = Clock::now();
        for (int k = 0; k < kBatch; ++k) {
            benchmark::DoNotOptimize(onePass(flows, rate));
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        search += t1 - t0;
        floor += t2 - t1;
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1)) * kBatch;
    state.counters["searchUs"] = std::chrono::duration<double, std::micro>(search).count() / n;
    state.counters["passUs"] = std::chrono::duration<double, std::micro>(floor).count() / n;
    state.counters["ratio"] = floor.count() > 0 ? double(search.count()) / double(floor.count()) : 0.0;
}

void BM_IrrYearly41(benchmark::State& state) { run(state, series(41, -100000, 8000, 138000)); }
BENCHMARK(BM_IrrYearly41)->Unit(benchmark::kMicrosecond);

void BM_IrrMonthly494(benchmark::State& state) { run(state, series(494, -100000, 800, 150800)); }
BENCHMARK(BM_IrrMonthly494)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
