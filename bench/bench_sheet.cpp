// Speed of the spreadsheet rows: the yearly buyer sheet (all eight sections)
// over a 40-year horizon for a property with both loans and reserves, the
// yearly owner sheet (all eight sections) of an owned property with two
// loans, and the monthly buyer and owner sheets at 480 month columns, one
// section per run (sections 0 to 5; both loans, funded reserves, itemized
// expenses, an active investor). The projections run once, before timing.
// No time target: the counter "ratio" is the time over its floor, the same
// cell texts written into rows of their own (each text copied, none worked
// out), measured in turn in the same loop.
#include "common/services.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/model_services.h"
#include "model/property.h"
#include "model/result_arrays.h"
#include "spreadsheets/sheet.h"
#include "tests/model/reference_properties.h"

#include <QDateTime>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The floor of a sheet: its rows' cell texts appended, one by one, into
// lists of rows of their own (the rows written, without working out a text).
void copyRows(const Sheet& sheet) {
    std::vector<QStringList> rows(sheet.rows.size());
    for (size_t r = 0; r < sheet.rows.size(); ++r) {
        rows[r].reserve(sheet.rows[r].cells.size());
        for (const QString& c : sheet.rows[r].cells)
            rows[r] << QString(c.constData(), c.size());
    }
    benchmark::DoNotOptimize(rows.data());
}

void setFloorRatio(benchmark::State& state, Clock::duration measured, Clock::duration floor) {
    state.counters["ratio"] = floor.count() > 0 ? double(measured.count()) / double(floor.count()) : 0.0;
}

struct Projected {
    TProperty prop;
    std::unique_ptr<TMonthArrObj> ar = TMonthArrObj::Create();
    std::unique_ptr<TYearArrObj> yar = TYearArrObj::Create();
};

Projected project(TProperty prop) {
    Projected q;
    setFixedClock(QDateTime(projectionToday(), QTime(9, 0)));
    resetModelServices();
    commonServices().messages.show = [](const MessageRequest&) { return 1; };
    q.prop = std::move(prop);
    TRepReserves holder(&q.prop.RRD);
    TAllObj ao(&q.prop, q.ar.get(), q.yar.get(), &holder, nullptr, nullptr);
    CalcAO(ao);
    return q;
}

// R4 (two loans, reserves, a capital addition), projected over 480 months.
Projected& projected() {
    static Projected p = project(referenceR4());
    return p;
}

// R3 (Existing Portfolio) with a second existing loan.
TProperty ownerWithTwoLoans() {
    TProperty prop = referenceR3();
    TMortgage& m2 = fixedLoan(prop.DR, 2, 7, 15);
    m2.MtgSellerLoanBalance = 20000;
    return prop;
}

Projected& projectedOwner() {
    static Projected p = project(ownerWithTwoLoans());
    return p;
}

// Itemized yearly expenses and an active investor with 120,000 of income.
TProperty itemizedActive(TProperty p) {
    p.ER.cfUseItemizedExpenses = true;
    p.ER.cfUseExpMonthYear = TcfUseMonthYear::cfUseYear;
    TExpenseRecYear& y1 = p.ERA[1];
    y1.cfTaxesPctDol = 3000;
    y1.cfInsurancePctDol = 1200;
    y1.cfUseMgtFeePct = true;
    y1.cfMgtFeePctDol = 6;
    y1.cfRepairMaint = 1500;
    y1.cfUtilitiesTotal = 900;
    y1.cfServicesTotal = 400;
    y1.cfOtherExpensesTotal = 250;
    p.ER.cfItmExpenseEscPct = 3;
    p.DR.cfInvestorStatus = TInvestorStatus::ActiveInvestor;
    p.DR.cfInvestorAnnualIncome = 120000;
    return p;
}

// The monthly buyer: R4 with itemized expenses and an active investor.
Projected& projectedMonthlyBuyer() {
    static Projected p = project(itemizedActive(referenceR4()));
    return p;
}

// The monthly owner: two existing loans, reserves of 1,200 a year, itemized
// expenses and an active investor.
Projected& projectedMonthlyOwner() {
    static Projected p = [] {
        TProperty prop = itemizedActive(ownerWithTwoLoans());
        prop.RRD.AnnualMode = TRepResAnnualMode::mDollars;
        prop.RRD.AnnualDollars = 1200;
        return project(std::move(prop));
    }();
    return p;
}

SheetInput input(Projected& p = projected()) {
    SheetInput in;
    in.prop = &p.prop;
    in.yar = p.yar.get();
    in.ar = p.ar.get();
    SetMaxCalcVars(482, in.horizon);
    return in;
}

// Every section of the yearly sheet, built anew each iteration.
void runYearlySheet(benchmark::State& state, const SheetInput& in) {
    size_t rows = 0;
    Clock::duration measured{}, floor{};
    for (auto _ : state) {
        rows = 0;
        std::vector<Sheet> sheets;
        const auto t0 = Clock::now();
        for (int section = 0; section < SheetSectionCount; ++section) {
            sheets.push_back(buildSection(in, section, TSheetPeriod::Year));
            rows += sheets.back().rows.size();
            benchmark::DoNotOptimize(sheets.back().rows.data());
        }
        const auto t1 = Clock::now();
        for (const Sheet& s : sheets)
            copyRows(s);
        const auto t2 = Clock::now();
        measured += t1 - t0;
        floor += t2 - t1;
    }
    state.counters["rows"] = double(rows);
    setFloorRatio(state, measured, floor);
}

void BM_YearlyBuyerSheet(benchmark::State& state) { runYearlySheet(state, input()); }

void BM_YearlyOwnerSheet(benchmark::State& state) { runYearlySheet(state, input(projectedOwner())); }

// One section of the monthly sheet (the benchmark's argument), built anew each iteration.
void runMonthlySection(benchmark::State& state, const SheetInput& in) {
    const int section = int(state.range(0));
    size_t rows = 0;
    Clock::duration measured{}, floor{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const Sheet s = buildSection(in, section, TSheetPeriod::Month);
        rows = s.rows.size();
        benchmark::DoNotOptimize(s.rows.data());
        const auto t1 = Clock::now();
        copyRows(s);
        const auto t2 = Clock::now();
        measured += t1 - t0;
        floor += t2 - t1;
    }
    setFloorRatio(state, measured, floor);
    state.counters["rows"] = double(rows);
    state.counters["cells"] = double(rows * size_t(SheetColumns(in.horizon, TSheetPeriod::Month)));
}

void BM_MonthlyBuyerSheet(benchmark::State& state) { runMonthlySection(state, input(projectedMonthlyBuyer())); }

void BM_MonthlyOwnerSheet(benchmark::State& state) { runMonthlySection(state, input(projectedMonthlyOwner())); }

}  // namespace

BENCHMARK(BM_YearlyBuyerSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearlyOwnerSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthlyBuyerSheet)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthlyOwnerSheet)->DenseRange(0, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
