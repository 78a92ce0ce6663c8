// Speed of one whole projection: CalcAO over the default horizon (482 months,
// 41 years) for each reference property R1 to R5 (tests/model), and the heap
// allocations inside the month loop. The counter "allocs" of BM_MonthLoop is
// the number of allocations during one FillMonthTimeArray: it must be 0.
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
#include "tests/model/reference_properties.h"

#include <QDateTime>

#include <benchmark/benchmark.h>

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

BENCHMARK(BM_Projection)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MonthLoop)->DenseRange(1, 5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
