// Speed of the upgrade of an old database on a real file: 10,000 properties
// at data version 12.05 (two loans each, the memo layouts before 12.18), the
// whole upgrade as the start runs it: the copy beside the file, the fields
// and indexes, every step from 12.18 to 12.30 with its progress, the storing
// projection of every row, one transaction. Target: 10 s. The rows use their
// itemized expenses of five years (QA_BENCH_ITEMIZED=0: estimated expenses).
#include "common/services.h"
#include "database/db_obj.h"
#include "database/upgrade.h"
#include "model/model_services.h"
#include "tests/model/reference_properties.h"
#include "tests/support/old_databases.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QPair>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

// QA_BENCH_ROWS may ask for fewer rows (profiling).
int rowCount() {
    const int n = qEnvironmentVariableIntValue("QA_BENCH_ROWS");
    return n > 0 ? n : 10000;
}
const int kRows = rowCount();

struct OldFile {
    QTemporaryDir dir;
    QString templatePF;
    QString workPF;
    bool ok = false;

    OldFile() {
        setFixedClock(QDateTime(projectionToday(), QTime(9, 0)));
        resetModelServices();
        commonServices().messages.show = [](const MessageRequest&) { return 1; };
        templatePF = dir.path() + QStringLiteral("/template.qadb");
        workPF = dir.path() + QStringLiteral("/Rentals.qadb");
        std::vector<OldProperty> props;
        props.reserve(kRows);
        // QA_BENCH_ITEMIZED=0: the rows project with estimated expenses (as
        // the doctor's benchmark does); the memos hold the itemized years all the same.
        const bool itemized = qEnvironmentVariable("QA_BENCH_ITEMIZED") != QLatin1String("0");
        for (int i = 1; i <= kRows; ++i) {
            props.push_back(oldSampleProperty(i));
            props.back().mtg1InterestOnlyYears = i % 3;
            props.back().prop.ER.cfUseItemizedExpenses = itemized;
        }
        ok = writeOldDatabase(templatePF, 1205, props).isEmpty();
    }
};

OldFile& oldFile() {
    static OldFile file;
    return file;
}

void BM_UpgradeFrom1205(benchmark::State& state) {
    OldFile& f = oldFile();
    if (!f.ok) {
        state.SkipWithError("the database could not be made");
        return;
    }
    int steps = 0;
    // The time from the start of the upgrade to the beginning of each step's
    // row loop, reported as counters (copyMs: to the first loop).
    QElapsedTimer clock;
    QList<QPair<QString, qint64>> marks;
    commonServices().messages.wait.progressBegin = [&](const QString& text, int) {
        marks.append({text.section(QLatin1Char(':'), 0, 0), clock.elapsed()});
    };
    for (auto _ : state) {
        state.PauseTiming();
        dbObj().CloseMainConnection();
        for (const QString& name : QDir(f.dir.path()).entryList({QStringLiteral("Rentals.qadb*")}, QDir::Files))
            QFile::remove(f.dir.path() + QLatin1Char('/') + name);
        QFile::copy(f.templatePF, f.workPF);
        marks.clear();
        state.ResumeTiming();
        clock.start();
        const bool opened = dbObj().OpenMainConnection(f.workPF);
        const TUpgradeResult r = UpdateDataToPgmVersion(dbObj().main(), 1205, QStringLiteral("12.05"), true);
        if (!opened || !r.ok)
            state.SkipWithError("the upgrade failed");
        steps = int(r.steps.size());
        marks.append({QStringLiteral("end"), clock.elapsed()});
    }
    for (int i = 0; i + 1 < marks.size(); ++i)
        state.counters[(marks[i].first.isEmpty() ? QStringLiteral("12.30") : marks[i].first.mid(12)).toStdString() + "ms"] =
            double(marks[i + 1].second - marks[i].second);
    if (!marks.isEmpty())
        state.counters["copyMs"] = double(marks.first().second);
    state.counters["rows"] = kRows;
    state.counters["steps"] = steps;
}
BENCHMARK(BM_UpgradeFrom1205)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
