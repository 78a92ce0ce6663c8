// Speed of reloading the property list on a real file offscreen, by the
// number of properties: the list query, the tree, and reading and projecting
// the first property with the window refreshed (ReloadPropTree).
//
// Each benchmark takes the number of properties as its first argument; the
// default run measures 1,000, 10,000 and 100,000 side by side. The files are
// generated once per size, outside the timing, and reused by every benchmark.
// Targets: a reload by address or by price at 100,000 takes at most 20 times
// the time at 1,000 and at most 300 ms; the list keeps at most 0.2 KiB of
// memory per listed property (counter "heap/prop": the heap in use with every
// row listed less that with the list empty, divided by the number of rows;
// "heapMade/prop" the same once every item is made, as a list shown for a
// moment holds, since it makes its items ahead in idle time).
//
// BM_ListKeyAfterResort: a key pressed on the list shown (End, Home, Ctrl+A),
// each time right after a re-sort (the list reloaded in the other order, not
// timed), until the list has drawn itself. BM_FirstKeyOfFreshList: End or
// Ctrl+A as the first key on the list of a window just made (no re-sort, no
// key before it), each in a process of its own, as after a start (its
// counter "keyMs": the median), or at once (atOnce:1, the key with the
// window's first events, before the list had idle time to make its items
// ahead). Target: at most 100 ms whatever the number of properties.
//
// Counter "ratio": the median over its target (a reload: the larger of its
// time over 300 ms and over 20 times the reload of 1,000; its halves: over
// 300 ms); "heapRatio" and "heapMadeRatio": the heap per property over 0.2 KiB.
#include "state/cf_recs.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "common/services.h"
#include "database/db_obj.h"
#include "database/prop_filter.h"
#include "database/prop_rows.h"
#include "database/schema_maker.h"
#include "database/sql_builders.h"
#include "model/analysis_bundles.h"
#include "model/model_services.h"
#include "bench/property_file.h"
#include "tests/model/reference_properties.h"

#include <QApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QProcess>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "bench/ratio.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

namespace {

// The generated files, one per number of properties, made on first use.
QTemporaryDir* g_files = nullptr;
std::map<int, QString> g_made;

QString fileWith(int properties) {
    auto it = g_made.find(properties);
    if (it != g_made.end())
        return it->second;
    const QString path = g_files->filePath(QStringLiteral("list%1.qadb").arg(properties));
    const bool ok = makePropertyFile(path, properties);
    dbObj().CloseMainConnection();
    return g_made[properties] = ok ? path : QString();
}

// The median reload of 1,000 properties, by order, once measured.
std::map<int, double> g_reloadMsAt1000;

std::size_t heapInUse() {
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// A file of `properties` properties as the main database; false (the
// benchmark skipped) when it cannot be made.
bool openPropertyFile(benchmark::State& state, int properties) {
    setFixedClock(QDateTime(projectionToday(), QTime(9, 0)));
    commonServices().messages.show = [](const MessageRequest&) { return 1; };
    const QString path = fileWith(properties);
    if (path.isEmpty() || !dbObj().OpenMainConnection(path)) {
        state.SkipWithError("the property file could not be made");
        return false;
    }
    return true;
}

// The main window shown without its start, as the list sees it.
void showListWindow(TcfTabFm& fm) {
    fm.startSequence = [](TcfTabFm&) {};
    fm.FormShow();
    fm.FInitialized = true;
    cfRec.Initialized1 = true;
}

enum class Step { Reload, LoadOnly, ShowFirst };

// A key pressed and let go on the list, until the list has drawn itself.
void pressKey(QTreeWidget* tree, int key) {
    const Qt::KeyboardModifiers mods = key == Qt::Key_A ? Qt::ControlModifier : Qt::NoModifier;
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QKeyEvent release(QEvent::KeyRelease, key, mods);
    QApplication::sendEvent(tree, &press);
    QApplication::sendEvent(tree, &release);
    QApplication::processEvents();
}

void run(benchmark::State& state, Step step) {
    const int properties = static_cast<int>(state.range(0));
    if (!openPropertyFile(state, properties))
        return;
    {
        TcfTabFm fm;
        showListWindow(fm);
        cfRec.OrderBy = static_cast<TcfOrderBy>(state.range(1));
        cfRec.cfShowInTree = TcfShowInTree::cfShowParentAndChildren;
        cfPropFilter = {kAllPropertyTypes, kAllAnalysisTypes, 0, 0};
        QTreeWidget* tree = fm.PropTree();
        // The heap with the list empty (a person no row has), then with every row listed.
        LoadPropTree(tree, {kAllPropertyTypes, kAllAnalysisTypes, -1, 0});
        LoadPropTree(tree, cfPropFilter);
        LoadPropTree(tree, {kAllPropertyTypes, kAllAnalysisTypes, -1, 0});
        malloc_trim(0);
        const std::size_t before = heapInUse();
        LoadPropTree(tree, cfPropFilter);
        const std::size_t after = heapInUse();
        // Once shown for a moment the list has made every item ahead: the
        // heap with every item made.
        MakeAllPropTreeItems(tree);
        const std::size_t made = heapInUse();
        LoadPropTree(tree, cfPropFilter);
        RunTimes runs;
        for (auto _ : state) {
            runs.start();
            switch (step) {
            case Step::Reload: ReloadPropTree(tree); break;
            case Step::LoadOnly: LoadPropTree(tree, cfPropFilter); break;
            case Step::ShowFirst: LocateAndShowProp(tree, GetItemPropID(tree->topLevelItem(0))); break;
            }
            runs.stop();
            if (GetPropTreeRecordCount() != properties) {
                state.SkipWithError("the list is not complete");
                break;
            }
        }
        const double heapPerProp = after > before ? static_cast<double>(after - before) / properties : 0.0;
        state.counters["heap/prop"] = heapPerProp;
        state.counters["heapRatio"] = heapPerProp / (0.2 * 1024);  // target: at most 0.2 KiB
        const double madePerProp = made > before ? static_cast<double>(made - before) / properties : 0.0;
        state.counters["heapMade/prop"] = madePerProp;
        state.counters["heapMadeRatio"] = madePerProp / (0.2 * 1024);
        state.counters["items"] = tree->topLevelItemCount();
        // A reload against its targets: 300 ms, and 20 times the reload of
        // 1,000 in the same order (the larger of the two ratios).
        const double ms = runs.medianMs();
        if (step == Step::Reload) {
            double& at1000 = g_reloadMsAt1000[int(state.range(1))];
            if (properties == 1000)
                at1000 = ms;
            double ratio = ms / 300.0;
            if (at1000 > 0) {
                state.counters["to1000Ratio"] = ms / (20 * at1000);
                ratio = std::max(ratio, ms / (20 * at1000));
            }
            state.counters["ratio"] = ratio;
        } else {
            state.counters["ratio"] = ms / 300.0;  // its share of the reload's 300 ms
        }
    }
    resetDbGlobals();
}

// A key on the shown list, right after a re-sort.
void BM_ListKeyAfterResort(benchmark::State& state) {
    const int properties = static_cast<int>(state.range(0));
    const int key = static_cast<int>(state.range(1));
    if (!openPropertyFile(state, properties))
        return;
    {
        TcfTabFm fm;
        showListWindow(fm);
        cfRec.cfShowInTree = TcfShowInTree::cfShowParentAndChildren;
        cfPropFilter = {kAllPropertyTypes, kAllAnalysisTypes, 0, 0};
        QTreeWidget* tree = fm.PropTree();
        fm.show();
        tree->setFocus();
        bool byPrice = false;
        RunTimes runs;
        for (auto _ : state) {
            state.PauseTiming();
            byPrice = !byPrice;
            cfRec.OrderBy = byPrice ? TcfOrderBy::cfOrderPrice : TcfOrderBy::cfOrderAddress;
            ReloadPropTree(tree);
            QApplication::processEvents();
            state.ResumeTiming();
            runs.start();
            pressKey(tree, key);
            runs.stop();
            if (GetPropTreeRecordCount() != properties) {
                state.SkipWithError("the list is not complete");
                break;
            }
        }
        state.counters["selected"] = GetSelectedPropCount(tree);
        state.counters["items"] = tree->topLevelItemCount();
        state.counters["ratio"] = runs.medianMs() / 100.0;  // target: 100 ms
    }
    resetDbGlobals();
}

// The first key on the list of a window just made, with nothing pressed
// before it and no re-sort: each run a new process (as a start is, its heap
// fresh) that opens the file, shows the window with its list and presses the
// key; the time is from the key to the list drawn, as the process reports it.
QString g_self;

// The child's part: prints "key <ms> <selected> <listed>".
int firstKeyChild(const QString& path, int key, bool atOnce) {
    setFixedClock(QDateTime(projectionToday(), QTime(9, 0)));
    commonServices().messages.show = [](const MessageRequest&) { return 1; };
    if (!dbObj().OpenMainConnection(path))
        return 2;
    {
        TcfTabFm fm;
        showListWindow(fm);
        cfRec.OrderBy = TcfOrderBy::cfOrderAddress;
        cfRec.cfShowInTree = TcfShowInTree::cfShowParentAndChildren;
        cfPropFilter = {kAllPropertyTypes, kAllAnalysisTypes, 0, 0};
        QTreeWidget* tree = fm.PropTree();
        ReloadPropTree(tree);
        fm.show();
        tree->setFocus();
        // As after a start: the window's first events run (the list then
        // makes its items ahead in idle time); at once: the key comes with
        // the first events, before any idle time.
        if (atOnce) {
            QApplication::sendPostedEvents();
        } else {
            for (int i = 0; i < 5; ++i)
                QApplication::processEvents();
        }
        RunTimes run;
        run.start();
        pressKey(tree, key);
        QApplication::processEvents();
        run.stop();
        std::printf("key %.3f %d %d\n", run.medianMs(), GetSelectedPropCount(tree), GetPropTreeRecordCount());
        std::fflush(stdout);
    }
    dbObj().CloseMainConnection();
    return 0;
}

void BM_FirstKeyOfFreshList(benchmark::State& state) {
    const int properties = static_cast<int>(state.range(0));
    const int key = static_cast<int>(state.range(1));
    const bool atOnce = state.range(2) != 0;
    const QString path = fileWith(properties);
    if (path.isEmpty()) {
        state.SkipWithError("the property file could not be made");
        return;
    }
    std::vector<double> ms;
    for (auto _ : state) {
        QProcess p;
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(g_self, {QStringLiteral("--child-first-key"), path, QString::number(key), QString::number(int(atOnce))});
        p.waitForFinished(-1);
        const QList<QByteArray> parts = p.readAllStandardOutput().trimmed().split(' ');
        if (p.exitCode() != 0 || parts.size() < 4 || parts[0] != "key" || parts[3].toInt() != properties) {
            state.SkipWithError("the list is not complete");
            break;
        }
        ms.push_back(parts[1].toDouble());
        state.SetIterationTime(ms.back() / 1000.0);
        state.counters["selected"] = parts[2].toInt();
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms.empty() ? 0 : ms[ms.size() / 2];
    state.counters["keyMs"] = median;
    state.counters["ratio"] = median / 100.0;  // target: 100 ms
}

// The whole reload, by address and by price.
void BM_ReloadPropTree(benchmark::State& state) { run(state, Step::Reload); }
// Its two halves: the query with the tree and refresh, and showing the first property.
void BM_LoadPropTree(benchmark::State& state) { run(state, Step::LoadOnly); }
void BM_ShowFirstProp(benchmark::State& state) { run(state, Step::ShowFirst); }

constexpr int kSizes[] = {1000, 10000, 100000};
constexpr auto kAddress = static_cast<int>(TcfOrderBy::cfOrderAddress);
constexpr auto kPrice = static_cast<int>(TcfOrderBy::cfOrderPrice);

void reloadArgs(benchmark::internal::Benchmark* b) {
    for (int order : {kAddress, kPrice})
        for (int n : kSizes)
            b->Args({n, order});
}
void addressArgs(benchmark::internal::Benchmark* b) {
    for (int n : kSizes)
        b->Args({n, kAddress});
}

BENCHMARK(BM_ReloadPropTree)->Apply(reloadArgs)->ArgNames({"props", "order"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPropTree)->Apply(addressArgs)->ArgNames({"props", "order"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowFirstProp)->Apply(addressArgs)->ArgNames({"props", "order"})->Unit(benchmark::kMillisecond);
void keyArgs(benchmark::internal::Benchmark* b) {
    for (int n : kSizes)
        for (int key : {int(Qt::Key_End), int(Qt::Key_Home), int(Qt::Key_A)})
            b->Args({n, key});
}
// A few presses each: every one waits for a whole reload before it.
BENCHMARK(BM_ListKeyAfterResort)->Apply(keyArgs)->ArgNames({"props", "key"})->Unit(benchmark::kMillisecond)->Iterations(6);
void firstKeyArgs(benchmark::internal::Benchmark* b) {
    for (int n : kSizes)
        for (int key : {int(Qt::Key_End), int(Qt::Key_A)})
            for (int atOnce : {0, 1})
                b->Args({n, key, atOnce});
}
BENCHMARK(BM_FirstKeyOfFreshList)->Apply(firstKeyArgs)->ArgNames({"props", "key", "atOnce"})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

}  // namespace

// Arguments: Google Benchmark's own, then optionally numbers of properties;
// with numbers, the three benchmarks run at those sizes only (by address and
// by price for the reload).
int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QTemporaryDir home;
    setenv("HOME", home.path().toLocal8Bit().constData(), 1);
    QApplication app(argc, argv);
    if (argc == 5 && std::strcmp(argv[1], "--child-first-key") == 0)
        return firstKeyChild(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]) != 0);
    g_self = QCoreApplication::applicationFilePath();
    benchmark::Initialize(&argc, argv);
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        if (const int n = std::atoi(argv[i]); n > 0)
            sizes.push_back(n);
    if (!sizes.empty()) {
        benchmark::ClearRegisteredBenchmarks();
        for (const auto& [name, fn] : {std::pair{"BM_ReloadPropTree", &BM_ReloadPropTree},
                                       std::pair{"BM_LoadPropTree", &BM_LoadPropTree},
                                       std::pair{"BM_ShowFirstProp", &BM_ShowFirstProp}}) {
            auto* b = benchmark::RegisterBenchmark(name, fn);
            for (int n : sizes) {
                b->Args({n, kAddress});
                if (fn == &BM_ReloadPropTree)
                    b->Args({n, kPrice});
            }
            b->ArgNames({"props", "order"})->Unit(benchmark::kMillisecond);
        }
        auto* keys = benchmark::RegisterBenchmark("BM_ListKeyAfterResort", &BM_ListKeyAfterResort);
        for (int n : sizes)
            for (int key : {int(Qt::Key_End), int(Qt::Key_Home), int(Qt::Key_A)})
                keys->Args({n, key});
        keys->ArgNames({"props", "key"})->Unit(benchmark::kMillisecond)->Iterations(6);
        auto* first = benchmark::RegisterBenchmark("BM_FirstKeyOfFreshList", &BM_FirstKeyOfFreshList);
        for (int n : sizes)
            for (int key : {int(Qt::Key_End), int(Qt::Key_A)})
                first->Args({n, key});
        first->ArgNames({"props", "key"})->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
    }
    QTemporaryDir files;
    g_files = &files;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_files = nullptr;
    return 0;
}
