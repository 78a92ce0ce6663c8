// Speed of reloading the property list on a real file offscreen: the list
// query over 1,000 properties, the tree fill, and reading and projecting the
// first property with the window refreshed (ReloadPropTree). Target: 50 ms.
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
#include <QTemporaryDir>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr int kProperties = 1000;

// 1,000 copies of a reference property, the connection left open on them.
bool makeFile(const QString& path) { return makePropertyFile(path, kProperties); }

enum class Step { Reload, LoadOnly, ShowFirst };

void run(benchmark::State& state, Step step) {
    QTemporaryDir dir;
    setFixedClock(QDateTime(projectionToday(), QTime(9, 0)));
    commonServices().messages.show = [](const MessageRequest&) { return 1; };
    if (!makeFile(dir.filePath(QStringLiteral("list.qadb")))) {
        state.SkipWithError("the property file could not be made");
        return;
    }
    TcfTabFm fm;
    fm.startSequence = [](TcfTabFm&) {};
    fm.FormShow();
    fm.FInitialized = true;
    cfRec.Initialized1 = true;
    cfRec.OrderBy = static_cast<TcfOrderBy>(state.range(0));
    cfRec.cfShowInTree = TcfShowInTree::cfShowParentAndChildren;
    cfPropFilter = {kAllPropertyTypes, kAllAnalysisTypes, 0, 0};
    QTreeWidget* tree = fm.PropTree();
    LoadPropTree(tree, cfPropFilter);
    for (auto _ : state) {
        switch (step) {
        case Step::Reload: ReloadPropTree(tree); break;
        case Step::LoadOnly: LoadPropTree(tree, cfPropFilter); break;
        case Step::ShowFirst: LocateAndShowProp(tree, GetItemPropID(tree->topLevelItem(0))); break;
        }
        if (tree->topLevelItemCount() != kProperties) {
            state.SkipWithError("the list is not complete");
            break;
        }
    }
    resetDbGlobals();
}

// The whole reload, by address and by price.
void BM_ReloadPropTree(benchmark::State& state) { run(state, Step::Reload); }
// Its two halves: the query with the tree fill and refresh, and showing the first property.
void BM_LoadPropTree(benchmark::State& state) { run(state, Step::LoadOnly); }
void BM_ShowFirstProp(benchmark::State& state) { run(state, Step::ShowFirst); }

BENCHMARK(BM_ReloadPropTree)
    ->Arg(static_cast<int>(TcfOrderBy::cfOrderAddress))
    ->Arg(static_cast<int>(TcfOrderBy::cfOrderPrice))
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadPropTree)->Arg(static_cast<int>(TcfOrderBy::cfOrderAddress))->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowFirstProp)->Arg(static_cast<int>(TcfOrderBy::cfOrderAddress))->Unit(benchmark::kMillisecond);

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
