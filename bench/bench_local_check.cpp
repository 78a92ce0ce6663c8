// The damage check at open ("PRAGMA quick_check" of the main database, as the
// local check runs it) against a start on the same file of 10,000
// properties, offscreen: the window made and shown, the connection opened,
// the property list loaded and its first property read, projected and shown.
// The start's other steps (help, users, tabs) are left out, so the share
// reported is an upper bound of the check's share of a whole start.
// Target: below 25 %.
#include "app/main_window.h"
#include "app/prop_tree.h"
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
#include "tests/model/reference_properties.h"

#include <QApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kProperties = 10000;

// 10,000 copies of a reference property; the connection closed after.
bool makeFile(const QString& path) {
    const bool ok = makePropertyFile(path, kProperties);
    dbObj().CloseMainConnection();
    return ok;
}

void BM_StartAndDamageCheck(benchmark::State& state) {
    QTemporaryDir dir;
    setFixedClock(QDateTime(projectionToday(), QTime(9, 0)));
    commonServices().messages.show = [](const MessageRequest&) { return 1; };
    const QString pf = dir.filePath(QStringLiteral("start.qadb"));
    if (!makeFile(pf)) {
        state.SkipWithError("the property file could not be made");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double startSeconds = 0, checkSeconds = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        bool ok = false;
        {
            TcfTabFm fm;
            fm.startSequence = [](TcfTabFm&) {};
            fm.FormShow();
            fm.FInitialized = true;
            cfRec.Initialized1 = true;
            cfRec.OrderBy = TcfOrderBy::cfOrderAddress;
            cfRec.cfShowInTree = TcfShowInTree::cfShowParentAndChildren;
            cfPropFilter = {kAllPropertyTypes, kAllAnalysisTypes, 0, 0};
            ok = dbObj().OpenMainConnection(pf);
            QTreeWidget* tree = fm.PropTree();
            LoadPropTree(tree, cfPropFilter);
            ok = ok && GetPropTreeRecordCount() == kProperties;
            if (ok)
                LocateAndShowProp(tree, GetItemPropID(tree->topLevelItem(0)));
            dbObj().CloseMainConnection();
        }
        const auto t1 = Clock::now();
        const bool sound = dbObj().OpenMainConnection(pf) && dbDamageLines(dbObj().main(), true, 5).isEmpty();
        dbObj().CloseMainConnection();
        const auto t2 = Clock::now();
        if (!ok || !sound) {
            state.SkipWithError(ok ? "the file is damaged" : "the start failed");
            break;
        }
        startSeconds += std::chrono::duration<double>(t1 - t0).count();
        checkSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    const double n = state.iterations() > 0 ? double(state.iterations()) : 1;
    state.counters["start_ms"] = 1000 * startSeconds / n;
    state.counters["check_ms"] = 1000 * checkSeconds / n;
    state.counters["check_pct_of_start"] = startSeconds > 0 ? 100 * checkSeconds / startSeconds : 0;
    state.counters["ratio"] = startSeconds > 0 ? 100 * checkSeconds / startSeconds / 25.0 : 0;  // target: below 25 %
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
