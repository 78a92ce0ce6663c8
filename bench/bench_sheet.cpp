// Speed of the spreadsheet rows: the yearly buyer sheet (all eight sections)
// over a 40-year horizon for a property with both loans and reserves, the
// yearly owner sheet (all eight sections) of an owned property with two
// loans, and 60 array rows through the monthly writer at 480 month columns.
// The projections run once, before timing.
#include "common/services.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/model_services.h"
#include "model/property.h"
#include "model/result_arrays.h"
#include "spreadsheets/row_writers.h"
#include "spreadsheets/sheet.h"
#include "tests/model/reference_properties.h"

#include <QDateTime>

#include <benchmark/benchmark.h>

namespace {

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
Projected& projectedOwner() {
    static Projected p = [] {
        TProperty prop = referenceR3();
        TMortgage& m2 = fixedLoan(prop.DR, 2, 7, 15);
        m2.MtgSellerLoanBalance = 20000;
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
    for (auto _ : state) {
        rows = 0;
        for (int section = 0; section < SheetSectionCount; ++section) {
            const Sheet s = buildSection(in, section, TSheetPeriod::Year);
            rows += s.rows.size();
            benchmark::DoNotOptimize(s.rows.data());
        }
    }
    state.counters["rows"] = double(rows);
}

void BM_YearlyBuyerSheet(benchmark::State& state) { runYearlySheet(state, input()); }

void BM_YearlyOwnerSheet(benchmark::State& state) { runYearlySheet(state, input(projectedOwner())); }

void BM_MonthlyWriter60Rows(benchmark::State& state) {
    Projected& p = projected();
    const QStringList names = TMonthArrObj::MonthArrayNames().mid(0, 60);
    std::vector<const TDblMonthArr*> arrays;
    for (const QString& n : names)
        arrays.push_back(p.ar->FindMonthArray(n, 1));
    for (auto _ : state) {
        Sheet s;
        GridMWriter w(s, 480, true, false);
        for (size_t i = 0; i < arrays.size(); ++i)
            w.AddGridArrayRow(0, QStringLiteral("= Row"), *arrays[i], TgrDollarPctYear::dpyDollar, names[int(i)]);
        benchmark::DoNotOptimize(s.rows.data());
    }
}

}  // namespace

BENCHMARK(BM_YearlyBuyerSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_YearlyOwnerSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthlyWriter60Rows)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
