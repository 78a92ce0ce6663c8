// Speed of the spreadsheet rows: the yearly buyer sheet (every section built
// so far) over a 40-year horizon for a property with both loans and
// reserves, and 60 array rows through the monthly writer at 480 month
// columns. The projection runs once, before timing.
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

// R4 (two loans, reserves, a capital addition), projected over 480 months.
Projected& projected() {
    static Projected p = [] {
        Projected q;
        setFixedClock(QDateTime(projectionToday(), QTime(9, 0)));
        resetModelServices();
        commonServices().messages.show = [](const MessageRequest&) { return 1; };
        q.prop = referenceR4();
        TRepReserves holder(&q.prop.RRD);
        TAllObj ao(&q.prop, q.ar.get(), q.yar.get(), &holder, nullptr, nullptr);
        CalcAO(ao);
        return q;
    }();
    return p;
}

SheetInput input() {
    Projected& p = projected();
    SheetInput in;
    in.prop = &p.prop;
    in.yar = p.yar.get();
    in.ar = p.ar.get();
    SetMaxCalcVars(482, in.horizon);
    return in;
}

void BM_YearlyBuyerSheet(benchmark::State& state) {
    const SheetInput in = input();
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
BENCHMARK(BM_MonthlyWriter60Rows)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
