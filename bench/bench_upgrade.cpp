// Speed of the upgrade of an old database on a real file, by the number of
// properties: 1,000, 10,000 and 100,000 in one run (QA_BENCH_ROWS=n: that
// number alone). The rows are at data version 12.05 (two loans each, the memo
// layouts before 12.18); the whole upgrade runs as the start runs it: the copy
// beside the file, the fields and indexes, every step from 12.18 to 12.30 with
// its progress, the storing projection of every row, one transaction.
//
// The old file of each size is made outside the timing in seconds, even at
// 100,000: the test fixtures write 100 distinct properties at 12.05 once, and
// one SQL script copies their rows (and their loans) under new keys and
// addresses until the file holds the number asked for.
//
// Targets: 10,000 properties in at most 10 s; the time per property at any
// size at most 1.2 times that at 1,000 (counter "perRowTo1000", the growth
// is linear). The rows use their itemized expenses of five years
// (QA_BENCH_ITEMIZED=0: estimated expenses).
#include "common/services.h"
#include "database/db_obj.h"
#include "database/sqlite_db.h"
#include "database/upgrade.h"
#include "model/model_services.h"
#include "tests/model/reference_properties.h"
#include "tests/support/old_databases.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

// The distinct properties the files are made of.
constexpr int kSeedRows = 100;

struct OldFiles {
    QTemporaryDir dir;
    QString seedPF;
    bool ok = false;
    std::map<int, QString> made;

    OldFiles() {
        setFixedClock(QDateTime(projectionToday(), QTime(9, 0)));
        resetModelServices();
        commonServices().messages.show = [](const MessageRequest&) { return 1; };
        seedPF = dir.path() + QStringLiteral("/seed.qadb");
        std::vector<OldProperty> props;
        props.reserve(kSeedRows);
        // QA_BENCH_ITEMIZED=0: the rows project with estimated expenses (as
        // the doctor's benchmark does); the memos hold the itemized years all the same.
        const bool itemized = qEnvironmentVariable("QA_BENCH_ITEMIZED") != QLatin1String("0");
        for (int i = 1; i <= kSeedRows; ++i) {
            props.push_back(oldSampleProperty(i));
            props.back().mtg1InterestOnlyYears = i % 3;
            props.back().prop.ER.cfUseItemizedExpenses = itemized;
        }
        ok = writeOldDatabase(seedPF, 1205, props).isEmpty();
    }

    // The old file of that many properties (a whole number of seed copies),
    // made on first use; empty when it could not be made.
    QString fileWith(int rows) {
        if (const auto it = made.find(rows); it != made.end())
            return it->second;
        const QString pf = dir.path() + QStringLiteral("/old%1.qadb").arg(rows);
        QFile::remove(pf);
        const bool copied = ok && QFile::copy(seedPF, pf) && multiply(pf, rows / kSeedRows);
        return made[rows] = copied ? pf : QString();
    }

private:
    static QStringList columnsBut(SqliteDb& db, const QString& table, const QStringList& skip) {
        QStringList cols;
        SqlStatement info(db, SqlText(QStringLiteral("PRAGMA table_info(%1)").arg(table)));
        while (info.next())
            if (const QString name = info.asStr(QStringLiteral("name")); !skip.contains(name))
                cols << sqlQuoteIdent(name);
        return cols;
    }

    // One script of two statements in one transaction: the seed's rows and
    // their loans copied `times - 1` times under new keys.
    static bool multiply(const QString& pf, int times) {
        SqliteDb db;
        if (!db.open(pf, DbOpenMode::OpenExisting))
            return false;
        const QStringList prCols = columnsBut(db, QStringLiteral("prTbl1"), {QStringLiteral("pr1ID"), QStringLiteral("Address")});
        const QStringList mtCols = columnsBut(db, QStringLiteral("mtTbl"), {QStringLiteral("mtID"), QStringLiteral("prTbl1ID")});
        qint64 loans = 0;
        {
            SqlStatement q(db, SqlText(QStringLiteral("SELECT max(mtID) AS n FROM mtTbl")));
            if (!q.next())
                return false;
            loans = q.asInt64(QStringLiteral("n"));
        }
        const QString copies = QStringLiteral("WITH RECURSIVE c(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM c WHERE k < %1) ")
                                   .arg(times - 1);
        const QStringList script = {
            QStringLiteral("BEGIN"),
            copies + QStringLiteral("INSERT INTO prTbl1 (pr1ID, Address, %1) SELECT pr1ID + k * %2, "
                                    "(pr1ID + k * %2) || ' Elm Street', %1 FROM prTbl1, c ORDER BY k, pr1ID")
                         .arg(prCols.join(QStringLiteral(", ")))
                         .arg(kSeedRows),
            copies + QStringLiteral("INSERT INTO mtTbl (mtID, prTbl1ID, %1) SELECT mtID + k * %2, prTbl1ID + k * %3, %1 "
                                    "FROM mtTbl, c ORDER BY k, mtID")
                         .arg(mtCols.join(QStringLiteral(", ")))
                         .arg(loans)
                         .arg(kSeedRows),
            QStringLiteral("COMMIT")};
        bool ok = true;
        for (const QString& statement : script)
            ok = ok && (times <= 1 || db.exec(SqlText(statement)));
        db.close();
        return ok;
    }
};

OldFiles& oldFiles() {
    static OldFiles files;
    return files;
}

// The time per property of the 1,000-property run, for the growth counter.
double g_msPerRowAt1000 = 0;

void BM_UpgradeFrom1205(benchmark::State& state) {
    const int rows = int(state.range(0));
    OldFiles& f = oldFiles();
    QElapsedTimer setUp;
    setUp.start();
    const QString templatePF = f.fileWith(rows);
    const double setUpMs = double(setUp.elapsed());
    if (templatePF.isEmpty()) {
        state.SkipWithError("the database could not be made");
        return;
    }
    const QString workPF = f.dir.path() + QStringLiteral("/Rentals.qadb");
    int steps = 0;
    // The time from the start of the upgrade to the beginning of each step's
    // row loop, reported as counters (copyMs: to the first loop).
    QElapsedTimer clock;
    QList<QPair<QString, qint64>> marks;
    commonServices().messages.wait.progressBegin = [&](const QString& text, int) {
        marks.append({text.section(QLatin1Char(':'), 0, 0), clock.elapsed()});
    };
    std::vector<qint64> runsMs;
    qint64 upgradeMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dbObj().CloseMainConnection();
        for (const QString& name : QDir(f.dir.path()).entryList({QStringLiteral("Rentals.qadb*")}, QDir::Files))
            QFile::remove(f.dir.path() + QLatin1Char('/') + name);
        QFile::copy(templatePF, workPF);
        marks.clear();
        state.ResumeTiming();
        clock.start();
        const bool opened = dbObj().OpenMainConnection(workPF);
        const TUpgradeResult r = UpdateDataToPgmVersion(dbObj().main(), 1205, QStringLiteral("12.05"), true);
        if (!opened || !r.ok)
            state.SkipWithError("the upgrade failed");
        steps = int(r.steps.size());
        upgradeMs = clock.elapsed();
        runsMs.push_back(upgradeMs);
        marks.append({QStringLiteral("end"), upgradeMs});
    }
    dbObj().CloseMainConnection();
    // The median run (the steps' counters are those of the last).
    std::sort(runsMs.begin(), runsMs.end());
    if (!runsMs.empty())
        upgradeMs = runsMs[runsMs.size() / 2];
    for (int i = 0; i + 1 < marks.size(); ++i)
        state.counters[(marks[i].first.isEmpty() ? QStringLiteral("12.30") : marks[i].first.mid(12)).toStdString() + "ms"] =
            double(marks[i + 1].second - marks[i].second);
    if (!marks.isEmpty())
        state.counters["copyMs"] = double(marks.first().second);
    const double msPerRow = double(upgradeMs) / rows;
    if (rows == 1000)
        g_msPerRowAt1000 = msPerRow;
    state.counters["msPerRow"] = msPerRow;
    // 10 s at 10,000 allows 1 ms a property, at every size (the growth linear).
    state.counters["ratio"] = msPerRow / 1.0;
    if (g_msPerRowAt1000 > 0)
        state.counters["perRowTo1000"] = msPerRow / g_msPerRowAt1000;
    state.counters["setUpMs"] = setUpMs;
    state.counters["rows"] = rows;
    state.counters["steps"] = steps;
}

// The sizes asked for; the 1,000 of the growth counter's base runs five
// times (its median: one run of under a second varies by a third), before
// the others.
const bool kRegistered = [] {
    std::vector<int> sizes{1000, 10000, 100000};
    if (const int n = qEnvironmentVariableIntValue("QA_BENCH_ROWS"); n > 0)
        sizes = {std::max(kSeedRows, n / kSeedRows * kSeedRows)};
    for (int n : sizes)
        benchmark::RegisterBenchmark("BM_UpgradeFrom1205", BM_UpgradeFrom1205)
            ->Arg(n)
            ->ArgName("rows")
            ->Unit(benchmark::kMillisecond)
            ->Iterations(n == 1000 ? 5 : 1);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
