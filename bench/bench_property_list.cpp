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
// row listed less that with the list empty, divided by the number of rows).
//
// BM_ListKeyAfterResort: a key pressed on the list shown (End, Home, Ctrl+A),
// each time right after a re-sort (the list reloaded in the other order, not
// timed), until the list has drawn itself. Target: at most 100 ms whatever
// the number of properties.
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
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdlib>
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
        for (auto _ : state) {
            switch (step) {
            case Step::Reload: ReloadPropTree(tree); break;
            case Step::LoadOnly: LoadPropTree(tree, cfPropFilter); break;
            case Step::ShowFirst: LocateAndShowProp(tree, GetItemPropID(tree->topLevelItem(0))); break;
            }
            if (GetPropTreeRecordCount() != properties) {
                state.SkipWithError("the list is not complete");
                break;
            }
        }
        state.counters["heap/prop"] =
            after > before ? static_cast<double>(after - before) / properties : 0.0;
        state.counters["items"] = tree->topLevelItemCount();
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
        for (auto _ : state) {
            state.PauseTiming();
            byPrice = !byPrice;
            cfRec.OrderBy = byPrice ? TcfOrderBy::cfOrderPrice : TcfOrderBy::cfOrderAddress;
            ReloadPropTree(tree);
            QApplication::processEvents();
            state.ResumeTiming();
            const Qt::KeyboardModifiers mods = key == Qt::Key_A ? Qt::ControlModifier : Qt::NoModifier;
            QKeyEvent press(QEvent::KeyPress, key, mods);
            QKeyEvent release(QEvent::KeyRelease, key, mods);
            QApplication::sendEvent(tree, &press);
            QApplication::sendEvent(tree, &release);
            QApplication::processEvents();
            if (GetPropTreeRecordCount() != properties) {
                state.SkipWithError("the list is not complete");
                break;
            }
        }
        state.counters["selected"] = GetSelectedPropCount(tree);
        state.counters["items"] = tree->topLevelItemCount();
    }
    resetDbGlobals();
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
    }
    QTemporaryDir files;
    g_files = &files;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_files = nullptr;
    return 0;
}
