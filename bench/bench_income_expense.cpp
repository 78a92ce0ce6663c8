// Speed of the income, expense and reserve month steps over a whole horizon
// (482 months), which every projection runs before anything else. The
// counter "allocs" is the number of heap allocations during one horizon: the
// month steps must make none. No time target: the counter "ratio" is the
// time of the steps over their floor, the same months as bare arithmetic
// (six doubles a month), measured in turn in the same loop.
#include "common/math/numeric.h"
#include "model/calendar.h"
#include "model/expense_month.h"
#include "model/income_month.h"
#include "model/property.h"
#include "model/reserves.h"
#include "model/result_arrays.h"
#include "model/unit_mix_rows.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "bench/counting_allocator.h"

namespace {

constexpr int kMonths = 482;

// Estimated income, expenses as a percent of GOI, reserves as a percent of GOI.
TProperty estimatedProperty() {
    TProperty p;
    p.DR.cfPropType = TcfPropType::cfMultiFamily;
    p.DR.cfBuyerPrice = 200000;
    p.IR.cfEstGSI = 24000;
    p.IR.cfEstVacancyPct = 5;
    p.IR.cfEstRentEscPct = 3;
    p.IR.cfEstOIncome = 1200;
    p.IR.cfEstOIncomeEscPct = 2;
    p.ER.cfUseEstExpensesAs = TUseEstExpensesAs::AsPctGOI;
    p.ER.cfEstExpenses = 35;
    p.RRD.AnnualMode = TRepResAnnualMode::mPctGOI;
    p.RRD.AnnualPctGOI = 2;
    return p;
}

// A rent roll of two slots, other income and expenses by year, a management fee in percent.
TProperty itemizedProperty() {
    TProperty p;
    p.DR.cfPropType = TcfPropType::cfMultiFamily;
    p.DR.cfBuyerPrice = 500000;
    p.IR.cfUseItemizedIncome = true;
    p.IR.cfUnitMixHighestMonthNumGsiEscalator = 3;
    p.IR.cfItmOIncomeEscPct = 2;
    p.IR.cfUnitMixMonthDataArr[0].mxMonthNum = 1;
    p.IR.cfUnitMixMonthDataArr[0].mxTotalVacancyPct = 5;
    p.IR.cfUnitMixMonthDataArr[1].mxMonthNum = 13;
    p.IR.cfUnitMixMonthDataArr[1].mxTotalVacancyPct = 4;
    p.UnitMixRowSL.add("1|2Bd|10|2|1|850|1,100.00|1,150.00| | | | | | | | |0|0|0|0|0|0|0|0|0|0");
    p.UnitMixRowSL.add("2|3Bd|4|3|2|1,100|1,400.00|1,450.00| | | | | | | | |0|0|0|0|0|0|0|0|0|0");
    CalcMixGSIArr(p);
    p.OIRA[1][1] = 2400;
    p.OIRA[2][1] = 2600;
    p.ER.cfUseItemizedExpenses = true;
    p.ER.cfItmExpenseEscPct = 3;
    for (int y = 1; y <= 3; ++y) {
        p.ERA[y].cfTaxesPctDol = 1.2;
        p.ERA[y].cfInsurancePctDol = 0.4;
        p.ERA[y].cfMgtFeePctDol = 6;
        p.ERA[y].cfRepairMaint = 3000 + 100 * y;
        p.ERA[y].cfUtilitiesAmountArr[1] = 4000;
        p.ERA[y].cfServicesAmountArr[1] = 1500;
        p.ERA[y].cfOtherExpensesAmountArr[1] = 800;
    }
    for (int n = 1; n <= ItemizedYearCount; ++n)
        CalcItemizedExpenseYearTotals(p, n);
    p.RRD.AnnualMode = TRepResAnnualMode::mDollars;
    p.RRD.AnnualDollars = 3000;
    return p;
}

void runHorizon(benchmark::State& state, const TProperty& prop) {
    RoundDollarsScope rounding(true);
    SetMaxCalcVars(kMonths);
    auto ar = TMonthArrObj::Create();
    long allocs = 0;
    using Clock = std::chrono::steady_clock;
    Clock::duration measured{}, floor{};
    std::vector<double> gsi(kMonths + 1), vacancy(gsi), other(gsi), expenses(gsi), noi(gsi), reserves(gsi);
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const long before = allocationCount();
        for (int m = 1; m <= kMonths; ++m)
            CalcNOIMonth(prop, m, *ar);
        for (int m = 1; m <= kMonths; ++m)
            CalcRepResForMonth(prop, *ar, m);
        allocs = allocationCount() - before;
        benchmark::DoNotOptimize(ar->cfNOIArrMonth[kMonths]);
        const auto t1 = Clock::now();
        // The floor: the same months as bare arithmetic, an escalated rent
        // less vacancy plus other income, expenses and reserves in percent of
        // the operating income, six doubles written per month.
        const double rentEsc = std::pow(1.03, 1.0 / 12), otherEsc = std::pow(1.02, 1.0 / 12);
        double rent = 2000, oi = 100;
        for (int m = 1; m <= kMonths; ++m) {
            gsi[size_t(m)] = rent;
            vacancy[size_t(m)] = rent * 0.05;
            other[size_t(m)] = oi;
            const double goi = rent - vacancy[size_t(m)] + oi;
            expenses[size_t(m)] = goi * 0.35;
            noi[size_t(m)] = goi - expenses[size_t(m)];
            rent *= rentEsc;
            oi *= otherEsc;
        }
        for (int m = 1; m <= kMonths; ++m)
            reserves[size_t(m)] = (gsi[size_t(m)] - vacancy[size_t(m)] + other[size_t(m)]) * 0.02;
        benchmark::DoNotOptimize(noi.back() + reserves.back());
        const auto t2 = Clock::now();
        measured += t1 - t0;
        floor += t2 - t1;
    }
    state.counters["allocs"] = double(allocs);
    state.counters["ratio"] = floor.count() > 0 ? double(measured.count()) / double(floor.count()) : 0.0;
}

void BM_EstimatedHorizon(benchmark::State& state) { runHorizon(state, estimatedProperty()); }
void BM_ItemizedHorizon(benchmark::State& state) { runHorizon(state, itemizedProperty()); }

BENCHMARK(BM_EstimatedHorizon)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemizedHorizon)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
