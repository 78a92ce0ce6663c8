// Speed of the number texts that fill the spreadsheets: a 494-month sheet
// shows about 50,000 cells, so each text should take well under 1 µs
// (counter "ratio": the time of one text over 1 µs).
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/math/numeric.h"

#include "bench/ratio.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QStringList>

#include <random>
#include <vector>

namespace {

constexpr int kValues = 100000;
constexpr double kTargetUsPerText = 1.0;

// Mixed magnitudes and signs, as a projection produces them.
const std::vector<double>& mixedValues() {
    // Built once, on the first call, and shared afterwards; the fixed seed gives every benchmark
    // in the run the same values.
    static const std::vector<double> v = [] {
        std::mt19937_64 rng(12345);
        std::uniform_real_distribution<double> unit(-1.0, 1.0);
        std::uniform_int_distribution<int> scale(0, 9);
        std::vector<double> out;
        out.reserve(kValues);
        for (int i = 0; i < kValues; ++i) {
            // The power of ten is drawn evenly from 0 to 9, so small and large amounts are equally
            // frequent. No magnitude exceeds 1e9, which keeps the int conversion below in range; a
            // higher top power could overflow it.
            const int s = scale(rng);
            double x = unit(rng);
            for (int k = 0; k < s; ++k)
                x *= 10;
            // Zero wins where both tests match, as at i = 0 and i = 221.
            if (i % 17 == 0)
                x = 0;
            else if (i % 13 == 0)
                x = double(int(x));  // whole amounts
            out.push_back(x);
        }
        return out;
    }();
    return v;
}

const QStringList& mixedTexts() {
    static const QStringList t = [] {
        QStringList out;
        const auto& v = mixedValues();
        for (int i = 0; i < kValues; ++i) {
            // Since 4 shares no factor with 17, the zeros reach all four formats: i = 0, 17, 34
            // and 51 fall in cases 0, 1, 2 and 3.
            switch (i % 4) {
            case 0: out << stcfDTMNb(v[i]); break;
            case 1: out << stDblToStrCommas2(v[i]); break;
            case 2: out << stDTPct2Nb(v[i] / 1000); break;
            default: out << stDTM0Nb(v[i]); break;
            }
        }
        return out;
    }();
    return t;
}

void BM_stcfDTMNb(benchmark::State& state) {
    // Must outlive the loop, because the rounding setting applies to the calls made while it is in
    // scope.
    RoundDollarsScope scope(state.range(0) != 0);
    const auto& v = mixedValues();
    const LoopClock clock;
    for (auto _ : state)
        for (double x : v)
            benchmark::DoNotOptimize(stcfDTMNb(x));
    state.SetItemsProcessed(state.iterations() * kValues);
    // Milliseconds per pass become microseconds per text: a pass of 50 ms over 100,000 values is
    // 0.5 µs, a ratio of 0.5.
    setRatio(state, clock.meanMs(state) * 1000 / kValues, kTargetUsPerText);
}
BENCHMARK(BM_stcfDTMNb)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_stDblToStrCommas2(benchmark::State& state) {
    const auto& v = mixedValues();
    const LoopClock clock;
    for (auto _ : state)
        for (double x : v)
            benchmark::DoNotOptimize(stDblToStrCommas2(x));
    state.SetItemsProcessed(state.iterations() * kValues);
    setRatio(state, clock.meanMs(state) * 1000 / kValues, kTargetUsPerText);
}
BENCHMARK(BM_stDblToStrCommas2)->Unit(benchmark::kMillisecond);

void BM_stFmtStrToDbl(benchmark::State& state) {
    // Fetched before the clock is made, so that formatting the texts on first use is not counted
    // as parsing time.
    const auto& t = mixedTexts();
    const LoopClock clock;
    for (auto _ : state)
        for (const QString& s : t)
            benchmark::DoNotOptimize(stFmtStrToDbl(s));
    state.SetItemsProcessed(state.iterations() * kValues);
    setRatio(state, clock.meanMs(state) * 1000 / kValues, kTargetUsPerText);
}
BENCHMARK(BM_stFmtStrToDbl)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
