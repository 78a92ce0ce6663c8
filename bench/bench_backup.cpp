// Speed of one backup of a 100 MB database on local disk: the online copy
// into a file beside the target, its whole check and the rename over the
// target, from the open main connection. Target: 2 s.
#include "common/program_records.h"
#include "common/services.h"
#include "database/db_files.h"
#include "database/db_obj.h"
#include "database/schema_maker.h"
#include "database/sqlite_db.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "bench/ratio.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int kMegabytes = 100;

struct BigDatabase {
    QTemporaryDir dir;
    QString pf;
    bool ok = false;

    BigDatabase() {
        resetProgramRecords();
        commonServices().messages.show = [](const MessageRequest&) { return 1; };
        pf = dir.path() + QStringLiteral("/Rentals.qadb");
        if (!dbCheckTablesAndIndexes(pf, DbOpenMode::CreateIfMissing))
            return;
        SqliteDb& db = dbObj().main();
        SqlStatement count(db, SqlText(QStringLiteral("SELECT COUNT(*) AS n FROM Fixed")));
        if (count.next() && count.asInt(QStringLiteral("n")) == 0)
            db.exec(SqlText(QStringLiteral("INSERT INTO Fixed (DataVersion) VALUES ('12.30')")));
        // Pictures stand for the bulk of a real file.
        ok = db.exec(SqlText(QStringLiteral("CREATE TABLE BenchFiller (b BLOB)"))) &&
             db.exec(SqlText(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                            "WHERE i < %1) INSERT INTO BenchFiller SELECT randomblob(1048576) FROM n")
                                 .arg(kMegabytes)));
    }
};

void BM_BackupOf100MB(benchmark::State& state) {
    static BigDatabase big;
    if (!big.ok) {
        state.SkipWithError("the database could not be made");
        return;
    }
    const QString target = big.dir.path() + QStringLiteral("/backup.qadb");
    RunTimes runs;
    for (auto _ : state) {
        runs.start();
        const std::optional<QString> error = dbBackupToFile(dbObj().main(), target);
        if (error) {
            state.SkipWithError(error->toStdString().c_str());
            return;
        }
        runs.stop();
    }
    setRatio(state, runs.medianMs(), 2000.0);  // target: 2 s
    state.counters["MB"] = double(QFileInfo(target).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_BackupOf100MB)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
