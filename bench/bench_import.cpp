// Speed of importing a data file: 1,000 properties, each with two loans and
// one 50 KB picture, into an empty database. One iteration is the whole
// import: the copy of the file, its check, the planning pass and the one
// transaction that writes every property. Target: 3 s.
#include "common/services.h"
#include "database/data_files.h"
#include "database/db_obj.h"
#include "database/db_row.h"
#include "database/field_access.h"
#include "database/prop_rows.h"
#include "database/prop_write.h"
#include "database/schema_defs.h"
#include "database/schema_maker.h"
#include "database/sqlite_db.h"
#include "model/analysis_bundles.h"
#include "model/model_services.h"
#include "tests/model/reference_properties.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include "bench/ratio.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Fills one exchange database on first use, then imports it into a newly made, empty main database
// in each iteration. The import call names just its source; the target is the main connection that
// dbCheckTablesAndIndexes leaves open, so that call has to come before it, and the connection is
// closed before the target is deleted. Making and deleting the target stay outside the measured
// time.
constexpr int kProperties = 1000;

struct DataFile {
    QTemporaryDir dir;
    QString path;
    bool ok = false;

    DataFile() {
        setFixedClock(QDateTime(projectionToday(), QTime(9, 0)));
        resetModelServices();
        commonServices().messages.show = [](const MessageRequest&) { return 1; };
        setFolderRoots({dir.path(), dir.path()});
        path = dir.path() + QStringLiteral("/Exchange.qadb");
        SqliteDb db;
        if (!dbCheckTablesAndIndexes(path, DbOpenMode::CreateIfMissing))
            return;
        // The schema check left the new file open as the main database; it is let go here and the
        // file is filled through a connection of its own.
        dbObj().CloseMainConnection();
        if (!db.open(path, DbOpenMode::OpenExisting))
            return;
        QByteArray picture(50 * 1024, '\0');
        // The fixed seed gives the same 51,200 bytes in every run, and each property gets this
        // same picture.
        std::mt19937 rng(11);
        for (char& c : picture)
            c = char(rng());
        ok = dbRunInTransaction(db, [&] {
            for (int i = 0; i < kProperties; ++i) {
                TProperty prop = referenceProperty(4);  // two loans
                prop.DR.cfAddress = QStringLiteral("%1 Elm Street").arg(i + 1);
                TAllObj ao(&prop, nullptr, nullptr, nullptr, nullptr, nullptr);
                qint64 key = 0;
                // AddNewPropToDB hands back the new row's key, which ties the picture row below to
                // its property.
                if (!AddNewPropToDB(ao, db, key) || !UpdatePropInDB(ao, db))
                    return false;
                DbRow im;
                if (!dbOpenSchemaTable(db, im, kImTblDef) || !im.insert())
                    return false;
                im.put(QStringLiteral("prTbl1ID"), key);
                im.put(QStringLiteral("ImagePos"), 0);
                dbPutBlob(im, QStringLiteral("Image"), picture);
                if (!im.post())
                    return false;
            }
            return true;
        });
    }
};

void BM_ImportDataFile(benchmark::State& state) {
    static DataFile file;
    if (!file.ok) {
        state.SkipWithError("the data file could not be made");
        return;
    }
    int run = 0;
    RunTimes runs;
    for (auto _ : state) {
        state.PauseTiming();
        const QString target = file.dir.path() + QStringLiteral("/Main%1.qadb").arg(++run);
        const bool made = dbCheckTablesAndIndexes(target, DbOpenMode::CreateIfMissing);
        state.ResumeTiming();
        runs.start();
        // A target that could not be made skips the import and is reported as a failed one.
        const bool imported = made && ImportPropertiesFromDbPF(file.path);
        runs.stop();
        if (!imported) {
            state.SkipWithError("the import failed");
            break;
        }
        state.PauseTiming();
        dbObj().CloseMainConnection();
        QFile::remove(target);
        // The timer has to run again here, since the next iteration begins by pausing it.
        state.ResumeTiming();
    }
    setRatio(state, runs.medianMs(), 3000.0);  // target: 3 s
}

BENCHMARK(BM_ImportDataFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
