// The mortgage part of a projection: both loans over 482 months with their
// insurance, and one amortizing month early and late in its schedule (the
// same cost: the month's figures come from the closed form). Reports
// microseconds per call.

#include "common/math/numeric.h"
#include "model/calendar.h"
#include "model/mortgage_month.h"
#include "model/property.h"
#include "model/result_arrays.h"

#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<TProperty> twoLoans() {
    auto prop = TProperty::Create();
    prop->DR.cfAnalType = TcfAnalType::cfPurchase;
    prop->DR.cfBuyerPrice = 250000;
    TMortgage& first = prop->DR.cfMtgArr[1];
    first.MtgType = TcfMtgType::FixedFullyAmortized;
    first.MtgLoanAmountNotInclude = 200000;
    first.MtgDownPmtDollar = 50000;
    first.MtgInterest = 6;
    first.MtgAmortPeriod = 30;
    first.MtgTerm = 30;
    first.MtgPMIMonthlyPct = 0.5;
    TMortgage& second = prop->DR.cfMtgArr[2];
    second.MtgType = TcfMtgType::ArmFullyAmortized;
    second.MtgLoanAmountNotInclude = 30000;
    second.MtgArmIndex = 3;
    second.MtgArmMargin = 2.5;
    second.MtgArmAdjMonth1 = 61;
    second.MtgArmAdjPct1 = 2;
    second.MtgArmAdjMonth3 = 12;
    second.MtgArmAdjPct3 = 0.25;
    second.MtgAmortPeriod = 40;
    second.MtgTerm = 40;
    return prop;
}

void BM_MortgagesOf482Months(benchmark::State& state) {
    const auto prop = twoLoans();
    auto ar = TMonthArrObj::Create();
    TprMaxCalcVarsRec horizon;
    SetMaxCalcVars(482, horizon);
    for (auto _ : state) {
        ar->ClearMAObj();
        CalcMtgsForAllMonths(*prop, *ar, horizon);
        benchmark::DoNotOptimize(ar->cfAllMtgAnnualDebtSvcArrMonth[482]);
    }
}
BENCHMARK(BM_MortgagesOf482Months)->Unit(benchmark::kMicrosecond);

// One month of the fixed loan, computed in order after the month before.
void BM_OneAmortizedMonth(benchmark::State& state) {
    const int m = int(state.range(0));
    const auto prop = twoLoans();
    auto ar = TMonthArrObj::Create();
    TMtgLoanCalcState loan;
    for (int month = 1; month < m; ++month)
        CalcMtg(*prop, month, 1, ar->MMArr[1], loan);
    for (auto _ : state) {
        TMtgLoanCalcState copy = loan;
        CalcMtg(*prop, m, 1, ar->MMArr[1], copy);
        benchmark::DoNotOptimize(ar->MMArr[1].MtgLoanBalanceArrEndMonth[m]);
    }
}
BENCHMARK(BM_OneAmortizedMonth)->Arg(2)->Arg(359)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
