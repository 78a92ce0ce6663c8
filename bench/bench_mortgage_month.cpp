// The mortgage part of a projection: both loans over 482 months with their
// insurance, and one amortizing month early and late in its schedule (the
// same cost: the month's figures come from the closed form). Reports
// microseconds per call. No target of its own: the counter "ratio" is the
// time over its floor, the bare arithmetic of the same months (balance,
// interest, principal and insurance of a level payment, written to arrays of
// doubles), measured in turn in the same loop.

#include "common/math/numeric.h"
#include "model/calendar.h"
#include "model/mortgage_month.h"
#include "model/property.h"
#include "model/result_arrays.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The level payment of a loan of the balance at the month rate over n months.
double levelPayment(double balance, double rate, int n) { return balance * rate / (1 - std::pow(1 + rate, -n)); }

// The bare months of one loan: four doubles written per month.
struct BareMonths {
    std::vector<double> balance, interest, principal, insurance;
    explicit BareMonths(int months) : balance(size_t(months) + 1), interest(balance), principal(balance), insurance(balance) {}
    void run(double amount, double rate, int n, double pmiRate, int months) {
        const double pmt = levelPayment(amount, rate, n);
        double b = amount;
        for (int m = 1; m <= months; ++m) {
            const double i = b * rate;
            interest[size_t(m)] = i;
            principal[size_t(m)] = pmt - i;
            b -= pmt - i;
            balance[size_t(m)] = b;
            insurance[size_t(m)] = b * pmiRate;
        }
    }
};

void setFloorRatio(benchmark::State& state, Clock::duration measured, Clock::duration floor, int perIteration = 1) {
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1)) * perIteration;
    state.counters["floorUs"] = std::chrono::duration<double, std::micro>(floor).count() / n;
    state.counters["ratio"] = floor.count() > 0 ? double(measured.count()) / double(floor.count()) : 0.0;
}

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
    BareMonths first(482), second(482);
    Clock::duration measured{}, floor{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        ar->ClearMAObj();
        CalcMtgsForAllMonths(*prop, *ar, horizon);
        benchmark::DoNotOptimize(ar->cfAllMtgAnnualDebtSvcArrMonth[482]);
        const auto t1 = Clock::now();
        first.run(200000, 0.06 / 12, 360, 0.005 / 12, 482);
        second.run(30000, 0.055 / 12, 480, 0, 482);
        benchmark::DoNotOptimize(first.balance.back() + second.balance.back());
        const auto t2 = Clock::now();
        measured += t1 - t0;
        floor += t2 - t1;
    }
    setFloorRatio(state, measured, floor);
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
    constexpr int kBatch = 64;
    Clock::duration measured{}, floor{};
    const double rate = 0.06 / 12, pmt = levelPayment(200000, rate, 360);
    double out[4] = {};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int k = 0; k < kBatch; ++k) {
            TMtgLoanCalcState copy = loan;
            CalcMtg(*prop, m, 1, ar->MMArr[1], copy);
            benchmark::DoNotOptimize(ar->MMArr[1].MtgLoanBalanceArrEndMonth[m]);
        }
        const auto t1 = Clock::now();
        for (int k = 0; k < kBatch; ++k) {
            // The month from the closed form: the balance before it, then its figures.
            const double g = std::pow(1 + rate, m - 1);
            const double before = 200000 * g - pmt * (g - 1) / rate;
            out[0] = before * rate;
            out[1] = pmt - out[0];
            out[2] = before - out[1];
            out[3] = out[2] * 0.005 / 12;
            benchmark::DoNotOptimize(out);
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        measured += t1 - t0;
        floor += t2 - t1;
    }
    setFloorRatio(state, measured, floor, kBatch);
}
BENCHMARK(BM_OneAmortizedMonth)->Arg(2)->Arg(359)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
