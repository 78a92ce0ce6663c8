// Speed of the database doctor on a real file of 10,000 properties with two
// loans each: the structural part (every index dropped and made again) and
// the recomputation of every row's stored results (a projection per row), in
// one run as the menu starts it. Target: 5 s for the pair.
#include "common/program_records.h"
#include "common/services.h"
#include "database/db_obj.h"
#include "database/doctor.h"
#include "database/prop_write.h"
#include "database/schema_maker.h"
#include "database/sql_builders.h"
#include "database/sqlite_db.h"
#include "model/analysis_bundles.h"
#include "model/mortgage_amounts.h"
#include "model/model_services.h"
#include "tests/model/reference_properties.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include "bench/ratio.h"

#include <benchmark/benchmark.h>

namespace {

// Builds one template database on first use and then runs the doctor on a fresh copy of it in each
// iteration, so a run never meets a file that the run before has already repaired. DoctorFile
// saves one full property through the program's own code and multiplies it with SQL; its flag ok
// tells BM_DoctorRun whether the template can be used. The doctor calls take no path: the copy is
// named in DataRec.DatabasePF, with the main connection closed beforehand.
constexpr int kRows = 10000;

// The columns of a table but its key.
QStringList columnsBut(SqliteDb& db, const QString& table, const QString& key) {
    QStringList out;
    SqlStatement q(db, SqlText(QStringLiteral("PRAGMA table_info(") + sqlQuoteIdent(table) + QLatin1Char(')')));
    // SQLite compares column names without regard to case, so the key is matched that way too. The
    // names go out quoted, which a search in the list must allow for.
    while (q.next())
        if (q.asStr(QStringLiteral("name")).compare(key, Qt::CaseInsensitive) != 0)
            out << sqlQuoteIdent(q.asStr(QStringLiteral("name")));
    return out;
}

struct DoctorFile {
    QTemporaryDir dir;
    QString templatePF;
    QString workPF;
    // Stays false on every early return of the constructor; only its last check can set it.
    bool ok = false;

    DoctorFile() {
        setFixedClock(QDateTime(projectionToday(), QTime(9, 0)));
        resetModelServices();
        commonServices().messages.show = [](const MessageRequest&) { return 1; };
        templatePF = dir.path() + QStringLiteral("/template.qadb");
        workPF = dir.path() + QStringLiteral("/work.qadb");
        if (!dbCheckTablesAndIndexes(templatePF, DbOpenMode::CreateIfMissing))
            return;
        SqliteDb& db = dbObj().main();
        // One property with two loans (reference property 1 and a second,
        // 15-year loan), then copies of its row and loans up to kRows properties.
        TProperty prop = referenceR1();
        TMortgage& second = fixedLoan(prop.DR, 2, 7, 15);
        PutMtgLoanAmountNotInclude(second, 15000);
        prop.DR.cfAddress = QStringLiteral("1 Elm Street");
        TAllObj ao(&prop, nullptr, nullptr, nullptr, nullptr, nullptr);
        DbRow row;
        if (!tbOpenTable(db, row, QStringLiteral("prTbl1")) || !row.insert() || !row.post())
            return;
        // The property takes the key of the row just inserted, so that UpdatePropInDB finds a row
        // to fill.
        prop.DR.prID1 = int(row.key());
        if (!UpdatePropInDB(ao, db))
            return;
        const QStringList pr = columnsBut(db, QStringLiteral("prTbl1"), QStringLiteral("pr1ID"));
        QStringList mt = columnsBut(db, QStringLiteral("mtTbl"), QStringLiteral("mtID"));
        QStringList mtFrom = mt;
        // The empty match at the start puts "m." before each name. Both lists must keep one order
        // because INSERT pairs them by position; the loan's property column is then swapped for
        // p.pr1ID, so a copied loan belongs to its new property.
        mtFrom.replaceInStrings(QRegularExpression(QStringLiteral("^")), QStringLiteral("m."));
        const int prIdAt = int(mt.indexOf(QStringLiteral("\"prTbl1ID\"")));
        if (prIdAt < 0)
            return;
        mtFrom[prIdAt] = QStringLiteral("p.pr1ID");
        // Counting from 2 to 10,000 adds 9,999 properties, which relies on the first one having
        // key 1. Each of them then gets the first one's two loans: 19,998 new rows and 20,000 in
        // all, the number checked below.
        const QString sql =
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO prTbl1 (pr1ID, %2) SELECT n.i, %2 FROM n, prTbl1 WHERE prTbl1.pr1ID = %3;"
                           "UPDATE prTbl1 SET Address = pr1ID || ' Elm Street', IRRActual = 0;"
                           "INSERT INTO mtTbl (%4) SELECT %5 FROM prTbl1 p, mtTbl m WHERE m.prTbl1ID = %3 AND p.pr1ID <> %3;")
                .arg(kRows)
                .arg(pr.join(QStringLiteral(", ")))
                .arg(prop.DR.prID1)
                .arg(mt.join(QStringLiteral(", ")), mtFrom.join(QStringLiteral(", ")));
        ok = db.exec(SqlText(sql)) && sqGetRecCount(QStringLiteral("mtTbl")) == 2 * kRows;
        dbObj().CloseMainConnection();
    }
};

DoctorFile& doctorFile() {
    static DoctorFile file;
    return file;
}

void BM_DoctorRun(benchmark::State& state) {
    DoctorFile& f = doctorFile();
    if (!f.ok) {
        state.SkipWithError("the database could not be made");
        return;
    }
    RunTimes runs;
    for (auto _ : state) {
        state.PauseTiming();
        dbObj().CloseMainConnection();
        // QFile::copy does not overwrite, so the old work file has to go first.
        QFile::remove(f.workPF);
        QFile::copy(f.templatePF, f.workPF);
        DataRec.DatabasePF = f.workPF;
        state.ResumeTiming();
        runs.start();
        const bool ok = drRunDoctor() && drFixCalcFields();
        runs.stop();
        if (!ok)
            state.SkipWithError("the doctor failed");
    }
    setRatio(state, runs.medianMs(), 5000.0);  // target: 5 s
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_DoctorRun)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
