// Speed of one whole projection: CalcAO over the default horizon (482 months,
// 41 years) for each reference property R1 to R5 (tests/model), and the heap
// allocations inside the month loop. The counter "allocs" of BM_MonthLoop is
// the number of allocations during one FillMonthTimeArray: it must be 0.
//
// BM_ProjectionToFloor measures R1's projection against its floor: the least
// work any projection of R1 has to do, namely writing the same doubles the
// projection writes (each with one 8-byte store, counter "doubles") and the
// same IRR searches (before and after tax of every year end, through the one
// routine the engine calls, counter "irrs"). The two run in turn in one loop,
// so that a shared machine's load weighs on both alike; the counter "ratio"
// is the projection's time over the floor's. Target: ratio at most 1.5.
#include "common/math/finance.h"
#include "common/math/numeric.h"
#include "common/services.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/calendar.h"
#include "model/engine_messages.h"
#include "model/model_services.h"
#include "model/month_loop.h"
#include "model/property.h"
#include "model/result_arrays.h"
#include "model/returns.h"
#include "tests/model/reference_properties.h"

#include <QDateTime>

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "bench/counting_allocator.h"

namespace {

void setUp() {
    setFixedClock(QDateTime(projectionToday(), QTime(9, 0)));
    resetModelServices();
    // Messages of a projection would go to stderr; a reference property has none.
    commonServices().messages.show = [](const MessageRequest&) { return 1; };
}

// One CalcAO of reference property r.
void BM_Projection(benchmark::State& state) {
    setUp();
    TProperty prop = referenceProperty(int(state.range(0)));
    auto ar = TMonthArrObj::Create();
    auto yar = TYearArrObj::Create();
    TRepReserves holder(&prop.RRD);
    TAllObj ao(&prop, ar.get(), yar.get(), &holder, nullptr, nullptr);
    CalcAO(ao);  // fills the unit-mix cache once, as the first calculation of a property does
    for (auto _ : state) {
        CalcAO(ao);
        benchmark::DoNotOptimize(yar->cfAfterTaxIRREndYear[41]);
    }
    state.SetLabel("R" + std::to_string(state.range(0)));
}

// The month loop alone, with the allocations it makes.
void BM_MonthLoop(benchmark::State& state) {
    setUp();
    TProperty prop = referenceProperty(int(state.range(0)));
    auto ar = TMonthArrObj::Create();
    auto yar = TYearArrObj::Create();
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    CalcMessageScope messages;
    SetMaxCalcVars(482);
    prop.CO.Clear();
    CalcCalcObjInputs(prop);
    long allocs = 0;
    for (auto _ : state) {
        const long before = allocationCount();
        FillMonthTimeArray(prop, false, TprMaxCalcVars, *ar, *yar, nullptr);
        allocs = allocationCount() - before;
        benchmark::DoNotOptimize(ar->cfTotalProceedsAfterTaxArrMonth[482]);
    }
    state.counters["allocs"] = double(allocs);
    state.SetLabel("R" + std::to_string(state.range(0)));
}

// A run of consecutive doubles of a result object the projection writes.
struct WrittenRun {
    std::size_t first = 0;
    std::size_t count = 0;
};

// The doubles of an object from its first array to its end.
template <class Obj, class First>
std::span<double> doublesOf(Obj& obj, First& first) {
    auto* begin = reinterpret_cast<double*>(&first);
    auto* end = reinterpret_cast<double*>(reinterpret_cast<char*>(&obj) + sizeof(Obj));
    return {begin, std::size_t(end - begin)};
}

// Which doubles of the span a projection writes: each is filled with two
// patterns in turn before a projection; a double that differs from the
// pattern after either one was written.
template <class Project>
std::vector<WrittenRun> writtenRuns(std::span<double> words, Project&& project) {
    std::vector<bool> written(words.size(), false);
    for (const std::uint64_t pattern : {0x7ff4dead0000beefULL, 0xfff4beef0000deadULL}) {
        for (double& w : words)
            std::memcpy(&w, &pattern, sizeof w);
        project();
        for (std::size_t i = 0; i < words.size(); ++i) {
            std::uint64_t bits;
            std::memcpy(&bits, &words[i], sizeof bits);
            if (bits != pattern)
                written[i] = true;
        }
    }
    std::vector<WrittenRun> runs;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!written[i])
            continue;
        if (!runs.empty() && runs.back().first + runs.back().count == i)
            ++runs.back().count;
        else
            runs.push_back({i, 1});
    }
    return runs;
}

std::size_t countOf(const std::vector<WrittenRun>& runs) {
    std::size_t n = 0;
    for (const WrittenRun& r : runs)
        n += r.count;
    return n;
}

// The floor's stores: every written double of the runs, one 8-byte store each
// (not merged into wider vector stores, as the engine's own are not).
#if defined(__GNUC__) && !defined(__clang__)
#define QA_SCALAR_STORES __attribute__((optimize("no-tree-vectorize")))
#else
#define QA_SCALAR_STORES
#endif
QA_SCALAR_STORES void writeRuns(std::span<double> words, const std::vector<WrittenRun>& runs, double value) {
    for (const WrittenRun& r : runs) {
        double* p = words.data() + r.first;
#if defined(__clang__)
#pragma clang loop vectorize(disable)
#endif
        for (std::size_t i = 0; i < r.count; ++i)
            p[i] = value;
    }
    benchmark::ClobberMemory();
}

void BM_ProjectionToFloor(benchmark::State& state) {
    setUp();
    TProperty prop = referenceProperty(1);
    auto ar = TMonthArrObj::Create();
    auto yar = TYearArrObj::Create();
    TRepReserves holder(&prop.RRD);
    TAllObj ao(&prop, ar.get(), yar.get(), &holder, nullptr, nullptr);
    CalcAO(ao);
    const std::span<double> monthWords = doublesOf(*ar, ar->MMArr);
    const std::span<double> yearWords = doublesOf(*yar, yar->MYArr);
    const std::vector<WrittenRun> monthRuns = writtenRuns(monthWords, [&] { CalcAO(ao); });
    const std::vector<WrittenRun> yearRuns = writtenRuns(yearWords, [&] { CalcAO(ao); });
    CalcAO(ao);

    // The IRR searches of the projection, on the flows it searches.
    const int years = MaxYearArr;
    std::vector<TReturnFlows> flows(std::size_t(2 * years));
    std::vector<std::span<const double>> searched;
    for (int y = 1; y <= years; ++y) {
        flows[std::size_t(2 * (y - 1))] = GetIRRFlowsEndYear(prop, *yar, false, y, yar->cfBeforeTaxCashFlowArrYear);
        flows[std::size_t(2 * (y - 1) + 1)] = GetIRRFlowsEndYear(prop, *yar, true, y, yar->cfAfterTaxCashFlowArrYear);
    }
    for (const TReturnFlows& f : flows)
        if (!maAllZero(f.flows()))
            searched.push_back(f.flows());
    std::vector<std::optional<double>> rates(searched.size());
    auto floorMonths = TMonthArrObj::Create();
    auto floorYears = TYearArrObj::Create();
    const std::span<double> floorMonthWords = doublesOf(*floorMonths, floorMonths->MMArr);
    const std::span<double> floorYearWords = doublesOf(*floorYears, floorYears->MYArr);

    using Clock = std::chrono::steady_clock;
    Clock::duration projection{}, floor{};
    double value = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        CalcAO(ao);
        benchmark::DoNotOptimize(yar->cfAfterTaxIRREndYear[41]);
        const auto t1 = Clock::now();
        value += 1;
        writeRuns(floorMonthWords, monthRuns, value);
        writeRuns(floorYearWords, yearRuns, value);
        fiInternalRateOfReturnMany(searched, 0, rates);
        benchmark::DoNotOptimize(rates.data());
        const auto t2 = Clock::now();
        projection += t1 - t0;
        floor += t2 - t1;
    }
    const double n = double(state.iterations());
    state.counters["projUs"] = std::chrono::duration<double, std::micro>(projection).count() / n;
    state.counters["floorUs"] = std::chrono::duration<double, std::micro>(floor).count() / n;
    state.counters["ratio"] = floor.count() > 0 ? double(projection.count()) / double(floor.count()) : 0.0;
    state.counters["doubles"] = double(countOf(monthRuns) + countOf(yearRuns));
    state.counters["irrs"] = double(searched.size());
    state.SetLabel("R1");
}

BENCHMARK(BM_Projection)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ProjectionToFloor)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MonthLoop)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
