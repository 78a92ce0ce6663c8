// Speed of reading and saving one property on a real file: GetPropFromDB
// (the row, both loans, a 100 KB picture) followed by UpdatePropInDB (the
// storing projection over the whole horizon, the row and both loans in one
// transaction). Target: 2 ms for the pair.
//
// BM_ReadAndSave saves through a bundle without page arrays (the storing
// projection only); BM_ReadAndSaveWithPage through one with them, as the main
// window saves (its page projection runs as well).
#include "common/services.h"
#include "database/db_row.h"
#include "database/field_access.h"
#include "database/prop_read.h"
#include "database/prop_write.h"
#include "database/schema_defs.h"
#include "database/schema_maker.h"
#include "database/sqlite_db.h"
#include "model/analysis_bundles.h"
#include "model/model_services.h"
#include "model/result_arrays.h"
#include "tests/model/reference_properties.h"

#include <QDateTime>
#include <QTemporaryDir>

#include "bench/ratio.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

struct PropFile {
    QTemporaryDir dir;
    SqliteDb db;
    qint64 key = 0;
    bool ok = false;

    PropFile() {
        setFixedClock(QDateTime(projectionToday(), QTime(9, 0)));
        resetModelServices();
        commonServices().messages.show = [](const MessageRequest&) { return 1; };
        const QString path = dir.path() + QStringLiteral("/bench.qadb");
        if (!dbCheckTablesAndIndexes(path, DbOpenMode::CreateIfMissing) || !db.open(path, DbOpenMode::OpenExisting))
            return;
        DbRow row;
        if (!dbOpenSchemaTable(db, row, kPrTbl1Def) || !row.insert() || !row.post()) return;
        key = row.key();
        // A 100 KB picture at position 0.
        QByteArray picture(100 * 1024, '\0');
        std::mt19937 rng(7);
        for (char& c : picture) c = char(rng());
        DbRow im;
        if (!dbOpenSchemaTable(db, im, kImTblDef) || !im.insert()) return;
        im.put(QStringLiteral("prTbl1ID"), key);
        im.put(QStringLiteral("ImagePos"), 0);
        im.put(QStringLiteral("ImageDesc"), QStringLiteral("Front"));
        dbPutBlob(im, QStringLiteral("Image"), picture);
        if (!im.post()) return;
        // A property with two loans (reference property 4: two loans, a rent roll).
        TProperty prop = referenceProperty(4);
        prop.DR.prID1 = int(key);
        prop.DR.cfAddress = QStringLiteral("12 Elm Street");
        TAllObj ao(&prop, nullptr, nullptr, nullptr, nullptr, nullptr);
        ok = UpdatePropInDB(ao, db);
    }
};

PropFile& propFile() {
    static PropFile file;
    return file;
}

// The target of a read and a save together.
constexpr double kPairTargetMs = 2.0;

void readAndSave(benchmark::State& state, bool withPage) {
    PropFile& f = propFile();
    if (!f.ok) {
        state.SkipWithError("the property file could not be made");
        return;
    }
    TProperty prop;
    auto ar = TMonthArrObj::Create();
    auto yar = TYearArrObj::Create();
    TRepReserves holder(&prop.RRD);
    TAllObj ao = withPage ? TAllObj(&prop, ar.get(), yar.get(), &holder, nullptr, nullptr)
                          : TAllObj(&prop, nullptr, nullptr, nullptr, nullptr, nullptr);
    const LoopClock clock;
    for (auto _ : state) {
        if (!GetPropFromDB(prop, f.db, f.key) || prop.PropImage.size() != 100 * 1024) {
            state.SkipWithError("reading failed");
            break;
        }
        prop.DR.cfPropDesc = prop.DR.cfPropDesc == QLatin1String("A") ? QStringLiteral("B") : QStringLiteral("A");
        if (!UpdatePropInDB(ao, f.db)) {
            state.SkipWithError("saving failed");
            break;
        }
    }
    setRatio(state, clock.meanMs(state), kPairTargetMs);
}

void BM_ReadAndSave(benchmark::State& state) { readAndSave(state, false); }
void BM_ReadAndSaveWithPage(benchmark::State& state) { readAndSave(state, true); }

void BM_Read(benchmark::State& state) {
    PropFile& f = propFile();
    TProperty prop;
    const LoopClock clock;
    for (auto _ : state) benchmark::DoNotOptimize(GetPropFromDB(prop, f.db, f.key));
    setRatio(state, clock.meanMs(state), kPairTargetMs);  // its share of the pair's target
}

void BM_StoringProjection(benchmark::State& state) {
    TProperty prop = referenceProperty(4);
    THeadlineResults results;
    const LoopClock clock;
    for (auto _ : state) benchmark::DoNotOptimize(CalcStoredResults(prop, results));
    setRatio(state, clock.meanMs(state), kPairTargetMs);  // its share of the pair's target
}

BENCHMARK(BM_ReadAndSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadAndSaveWithPage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Read)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StoringProjection)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
