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

// 1,000 copies of a reference property (two loans, a rent roll) under their own addresses.
bool makeFile(const QString& path) {
    if (!dbCheckTablesAndIndexes(path, DbOpenMode::CreateIfMissing))
        return false;
    TProperty prop = referenceProperty(4);
    TAllObj ao(&prop, nullptr, nullptr, nullptr, nullptr, nullptr);
    qint64 key = 0;
    if (!AddNewPropToDB(ao, dbObj().main(), key))
        return false;
    QStringList cols;
    SqlStatement info;
    if (!sqOpenQuery(info, SqlText(QStringLiteral("PRAGMA table_info(prTbl1)"))))
        return false;
    for (; !info.eof(); info.next())
        if (info.asStr(QStringLiteral("name")) != QLatin1String("pr1ID"))
            cols << info.asStr(QStringLiteral("name"));
    const QString list = cols.join(QStringLiteral(", "));
    const SqlText copy(QStringLiteral("INSERT INTO prTbl1 (%1) SELECT %1 FROM prTbl1 WHERE pr1ID = ?").arg(list), {SqlValue(key)});
    if (!dbObj().main().exec(SqlText(QStringLiteral("BEGIN"))))
        return false;
    for (int i = 1; i < kProperties; ++i)
        if (!dbObj().main().exec(copy))
            return false;
    return dbObj().main().exec(SqlText(QStringLiteral("UPDATE prTbl1 SET Address = 'Prop ' || pr1ID, CapAddress = 'PROP ' || pr1ID"))) &&
           dbObj().main().exec(SqlText(QStringLiteral("COMMIT")));
}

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
