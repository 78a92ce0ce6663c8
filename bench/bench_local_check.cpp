// The damage check of the start on a file of 10,000 properties, offscreen, as
// the start runs it: the database check (RunCheckLocal) with the damage
// check ("PRAGMA quick_check" of the main database) on its worker thread,
// then the window made and shown, the property list loaded and its first
// property read, projected and shown. The check's share of the start is the
// time the start waited for its answer (check_ms, the mean) over the time from the
// database check to the window shown (start_ms, the median). The file is
// started once before the timed starts, as a file the program has opened before.
// The start's other steps (tabs, samples) are left out, so the share
// reported is an upper bound of the check's share of a whole start.
// Target: below 25 %.
// check_alone_ms is the check itself, run on its own (the worker's work).
#include "app/check_local.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "common/forms/form_sizes.h"
#include "common/services.h"
#include "database/db_files.h"
#include "database/db_obj.h"
#include "database/prop_filter.h"
#include "database/prop_rows.h"
#include "database/schema_maker.h"
#include "database/sql_builders.h"
#include "model/analysis_bundles.h"
#include "model/model_services.h"
#include "state/cf_recs.h"
#include "bench/property_file.h"
#include "bench/ratio.h"
#include "tests/model/reference_properties.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

constexpr int kProperties = 10000;

// 10,000 copies of a reference property and one user without a password;
// the connection closed after.
bool makeFile(const QString& path) {
    const bool ok = makePropertyFile(path, kProperties) &&
                    dbObj().main().exec(SqlText(QStringLiteral(
                        "INSERT INTO Agents (agNickID, agName, agNick) VALUES (1, 'Ann Lee', 'Ann')")));
    dbObj().CloseMainConnection();
    return ok;
}

using Clock = std::chrono::steady_clock;

// One start on the file: the time to the window shown and the time it waited
// for the damage check's answer, in ms; false when the start failed. The
// rest of the check (the index checks) runs after, untimed.
bool startOnce(const QString& pf, double& startMs, double& waitedMs) {
    const double waitedBefore = IntactCheckWaitedMs();
    const auto t0 = Clock::now();
    bool ok = false;
    {
        const TIntactCheckInBackground inBackground;
        ok = RunCheckLocal(pf, stAllowCheckTables);
    }
    TcfTabFm fm;
    fm.startSequence = [](TcfTabFm&) {};
    fm.FormShow();
    fm.FInitialized = true;
    cfRec.Initialized1 = true;
    cfRec.OrderBy = TcfOrderBy::cfOrderAddress;
    cfRec.cfShowInTree = TcfShowInTree::cfShowParentAndChildren;
    cfPropFilter = {kAllPropertyTypes, kAllAnalysisTypes, 0, 0};
    QTreeWidget* tree = fm.PropTree();
    if (ok) {
        LoadPropTree(tree, cfPropFilter);
        ok = GetPropTreeRecordCount() == kProperties;
    }
    if (ok)
        LocateAndShowProp(tree, GetItemPropID(tree->topLevelItem(0)));
    IntactCheckAfterWindowShows(fm);
    startMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    waitedMs = IntactCheckWaitedMs() - waitedBefore;
    FinishIntactCheck();
    ok = ok && !CloudReadOnly && !IntactCheckPending();
    dbObj().CloseMainConnection();
    return ok;
}

void BM_StartAndDamageCheck(benchmark::State& state) {
    QTemporaryDir dir;
    setFixedClock(QDateTime(projectionToday(), QTime(9, 0)));
    commonServices().messages.show = [](const MessageRequest&) { return 1; };
    const QString pf = dir.filePath(QStringLiteral("start.qadb"));
    double startMs = 0, waitedMs = 0;
    // The file as the program leaves it: its first start writes the data
    // version into the new file (that write waits for the answer).
    if (!makeFile(pf) || !startOnce(pf, startMs, waitedMs)) {
        state.SkipWithError("the property file could not be made");
        return;
    }
    double waitedSum = 0, aloneMs = 0;
    std::vector<double> startTimes;
    for (auto _ : state) {
        const bool ok = startOnce(pf, startMs, waitedMs);
        startTimes.push_back(startMs);
        waitedSum += waitedMs;
        const auto t2 = Clock::now();
        const bool sound = dbObj().OpenMainConnection(pf) && dbDamageLines(dbObj().main(), true, 5).isEmpty();
        dbObj().CloseMainConnection();
        aloneMs += std::chrono::duration<double, std::milli>(Clock::now() - t2).count();
        if (!ok || !sound) {
            state.SkipWithError(ok ? "the file is damaged" : "the start failed");
            break;
        }
    }
    const double n = state.iterations() > 0 ? double(state.iterations()) : 1;
    std::sort(startTimes.begin(), startTimes.end());
    const double medianStart = startTimes.empty() ? 0 : startTimes[startTimes.size() / 2];
    state.counters["start_ms"] = medianStart;
    state.counters["check_ms"] = waitedSum / n;
    state.counters["check_alone_ms"] = aloneMs / n;
    const double share = medianStart > 0 ? 100 * waitedSum / n / medianStart : 0;
    state.counters["check_pct_of_start"] = share;
    setRatio(state, share, 25.0);  // target: below 25 %
    state.counters["file_mb"] = double(QFileInfo(pf).size()) / 1e6;
    resetDbGlobals();
}
BENCHMARK(BM_StartAndDamageCheck)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir home;
    setenv("HOME", home.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
