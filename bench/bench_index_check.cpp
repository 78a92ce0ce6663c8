// The background index check against a save of another connection on one
// file: a generated database of the program's schema of about 500 MB (an
// argument "--mb=N" sets another size), properties with long notes and a
// picture table. The check runs on its own thread, whole ("PRAGMA
// integrity_check" in one statement, as it ran before) and in steps (rows of
// a table for about DbFileCheck::kStepMs a step, then the table's counts, the
// lock let go between steps); meanwhile another connection saves every 20 ms.
// Counters: `maxWaitMs`, the longest a save waited for the check, `ofBound`,
// that wait as a part of the busy bound (SqliteDb::kDefaultBusyBoundMs),
// `checkMs`, the check's own time, `steps`, and `longestStepMs`, the longest
// time between the ends of two steps (a save between them included). Target:
// `ofBound` far below 1 in steps: a save never waits for a table or the whole
// check (counter "ratio": `ofBound`; the whole check shows what the steps
// mend).
#include "bench/ratio.h"
#include "common/services.h"
#include "database/db_files.h"
#include "database/schema_maker.h"
#include "database/sqlite_db.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>

namespace {

int g_mb = 500;

struct CheckFile {
    QTemporaryDir dir;
    QString pf;
    bool ok = false;
    CheckFile() {
        commonServices().messages.show = [](const MessageRequest&) { return 1; };
        pf = dir.path() + QStringLiteral("/shared.qadb");
        {
            SqliteDb db;
            if (!db.open(pf, DbOpenMode::CreateIfMissing) || !dbCheckTablesAndIndexes(db))
                return;
        }
        sqlite3* h = nullptr;
        if (sqlite3_open_v2(pf.toUtf8().constData(), &h, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            return;
        // About 40 % of the size in properties (2 KB of notes each), the rest
        // in pictures of 100 KB.
        const qint64 bytes = qint64(g_mb) * 1024 * 1024;
        const qint64 props = bytes * 4 / 10 / 2300;
        const qint64 pictures = bytes * 6 / 10 / 102400;
        const std::string sql =
            "BEGIN; INSERT INTO Fixed(DataVersion) VALUES ('12.30');"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(props) +
            ") INSERT INTO prTbl1(Address, Price, PrivateNotesMemo) SELECT 'Street ' || i, i * 1000.0, "
            "substr(replace(hex(randomblob(1100)), '0', 'a'), 1, 2000) FROM n;"
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(pictures) +
            ") INSERT INTO imTbl(prTbl1ID, ImagePos, Image) SELECT i, 0, randomblob(102400) FROM n; COMMIT;";
        ok = sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close(h);
    }
};

CheckFile& file() {
    static CheckFile f;
    return f;
}

// Runs the check on a thread while another connection saves every 20 ms; the
// longest wait of a save.
double longestSaveWait(bool stepped, int& steps, double& checkMs, double& longestStepMs) {
    std::atomic<bool> done{false};
    DbFileCheck check;
    std::thread worker([&] {
        QElapsedTimer t;
        t.start();
        QElapsedTimer step;
        step.start();
        if (stepped)
            check.runInSteps(file().pf, {}, 5, [&](const DbFileCheck::Position&) {
                longestStepMs = std::max(longestStepMs, double(step.nsecsElapsed()) / 1e6);
                step.restart();
            });
        else
            check.run(file().pf, false, 5);
        checkMs = double(t.nsecsElapsed()) / 1e6;
        done = true;
    });
    sqlite3* other = nullptr;
    sqlite3_open_v2(file().pf.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_busy_timeout(other, 60000);
    double longest = 0;
    int n = 0;
    while (!done) {
        QElapsedTimer t;
        t.start();
        sqlite3_exec(other,
                     ("BEGIN IMMEDIATE; UPDATE prTbl1 SET Price = " + std::to_string(++n) +
                      " WHERE pr1ID = 1; COMMIT;")
                         .c_str(),
                     nullptr, nullptr, nullptr);
        longest = std::max(longest, double(t.nsecsElapsed()) / 1e6);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    worker.join();
    sqlite3_close(other);
    steps = stepped ? check.stepsTaken() : 1;
    return longest;
}

void BM_IndexCheckWithASave(benchmark::State& state) {
    if (!file().ok) {
        state.SkipWithError("the file could not be made");
        return;
    }
    const bool stepped = state.range(0) == 1;
    double longest = 0;
    int steps = 0;
    double checkMs = 0;
    double slowest = 0;
    double longestStepMs = 0;
    for (auto _ : state) {
        longest = std::max(longest, longestSaveWait(stepped, steps, checkMs, longestStepMs));
        slowest = std::max(slowest, checkMs);
    }
    state.SetLabel(stepped ? "in steps" : "whole");
    state.counters["maxWaitMs"] = longest;
    state.counters["steps"] = steps;
    state.counters["busyBoundMs"] = SqliteDb::kDefaultBusyBoundMs;
    state.counters["ofBound"] = longest / SqliteDb::kDefaultBusyBoundMs;
    setRatio(state, longest, SqliteDb::kDefaultBusyBoundMs);
    state.counters["checkMs"] = slowest;
    if (stepped)
        state.counters["longestStepMs"] = longestStepMs;
}
BENCHMARK(BM_IndexCheckWithASave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--mb=", 5) == 0)
            g_mb = std::max(1, std::atoi(argv[i] + 5));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
