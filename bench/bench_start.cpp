// The program's start by the number of properties in its database, side by
// side in one run: each start is a new process that runs the whole program
// (runApplication, offscreen) on a documents folder of its own, and the time
// is taken from launching it to the main window showing with its title and
// the first property; the process's peak memory, once the whole list is read,
// is reported with it.
//
// Each folder is made once, outside the timing, by a first start of the
// program itself (the "No Data" question answered with "Create a database",
// "Welcome" with a name), which gives the 9 sample properties; for a larger
// size its property table is then filled with copies of the first
// "Purchase and Hold" sample under addresses of their own.
// Targets: a start on 100,000 properties within 1.5 times a start on 9, with
// a peak of at most 80 MiB. checkWaitMs: the longest time a start waited for
// the answer of its damage check (which runs beside the start).
//
// The program runs this file again as `bench_start --child prepare|start
// <home> <properties>`; these runs are its own and print one line each.
#include "app/check_local.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "app/run_application.h"
#include "app/start_sequence.h"
#include "common/services.h"
#include "database/db_obj.h"
#include "database/sqlite_db.h"
#include "common/files/folders.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

QString g_self;
QTemporaryDir* g_homes = nullptr;
std::map<int, QString> g_prepared;

// --- The child runs -----------------------------------------------------------

void useHome(const QString& home) {
    qputenv("HOME", home.toLocal8Bit());
    setFolderRoots({home + QStringLiteral("/Documents"), QStringLiteral(QA_BINARY_DIR)});
}

// Answers the first start's two questions and closes any other message.
void answerDialogs(QTimer& timer) {
    QObject::connect(&timer, &QTimer::timeout, [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible())
                continue;
            if (top->objectName() == QLatin1String("DialogMacFm")) {
                bool pressed = false;
                if (top->windowTitle() == QLatin1String("No Data"))
                    for (QPushButton* b : top->findChildren<QPushButton*>())
                        if (b->text() == QLatin1String("Create a database")) {
                            b->click();
                            pressed = true;
                        }
                if (!pressed) {
                    std::fprintf(stderr, "closed: %s\n", qPrintable(top->windowTitle()));
                    top->close();
                }
                return;
            }
            if (top->objectName() == QLatin1String("TWelcomeFm")) {
                if (auto* edit = top->findChild<QLineEdit*>(QStringLiteral("NameEdit")))
                    edit->setText(QStringLiteral("Pat Doe"));
                if (auto* ok = top->findChild<QPushButton*>(QStringLiteral("OKBtn")))
                    ok->click();
                return;
            }
        }
    });
    timer.start(20);
}

// Runs the program until its window shows with its title and first property,
// and then until the whole list is read, then closes it. The lines printed:
// "ready <ms from the process's start>" and "done <peak KiB> <rows listed>".
int runChild(const QString& home, QElapsedTimer& sinceStart) {
    useHome(home);
    // The program's own application, made before its timers (runApplication takes it).
    int argc = 1;
    char name0[] = "quorvane-analyzer";
    char* argv0[] = {name0, nullptr};
    QApplication app(argc, argv0);
    QTimer answerer;
    QTimer ready;
    answerDialogs(answerer);
    QObject::connect(&ready, &QTimer::timeout, [&] {
        TcfTabFm* fm = cfTabFm();
        if (!fm || !fm->isVisible() || !startState().FFinishedWithFormShow ||
            !fm->windowTitle().startsWith(QLatin1String("Quorvane Analyzer")))
            return;
        ready.stop();
        const qint64 ms = sinceStart.elapsed();
        // With the time the start waited for its damage check's answer.
        std::printf("ready %lld %.3f\n", static_cast<long long>(ms), IntactCheckWaitedMs());
        std::fflush(stdout);
        // The peak memory once the whole list is read (the rest of a long
        // list is read after the window shows).
        QTimer* whole = new QTimer(qApp);
        QObject::connect(whole, &QTimer::timeout, [fm, whole] {
            if (PropTreeRowsPending())
                return;
            whole->stop();
            struct rusage usage {};
            getrusage(RUSAGE_SELF, &usage);
            std::printf("done %ld %d\n", usage.ru_maxrss, GetPropTreeRecordCount());
            std::fflush(stdout);
            fm->FForceClose = true;
            fm->close();
        });
        whole->start(5);
    });
    ready.start(5);
    QTimer::singleShot(600000, [] { QCoreApplication::exit(9); });  // never hang the run
    char name[] = "quorvane-analyzer";
    char* argv[] = {name, nullptr};
    return runApplication(1, argv);
}

// Fills DB1 with copies of its first "Purchase and Hold" sample.
bool fillDb1(int properties) {
    SqliteDb db;
    if (!db.open(paGetDbPfFromDBName(QStringLiteral("DB1")), DbOpenMode::OpenExisting))
        return false;
    QStringList cols;
    {
        SqlStatement info(db, SqlText(QStringLiteral("PRAGMA table_info(prTbl1)")));
        for (info.next(); !info.eof(); info.next())
            if (info.asStr(QStringLiteral("name")) != QLatin1String("pr1ID"))
                cols << info.asStr(QStringLiteral("name"));
    }
    const QString list = cols.join(QStringLiteral(", "));
    qint64 key = 0;
    {
        SqlStatement first(db, SqlText(QStringLiteral("SELECT pr1ID FROM prTbl1 WHERE AnalysisType = 0 ORDER BY CapAddress LIMIT 1")));
        if (!first.next())
            return false;
        key = first.asInt64(QStringLiteral("pr1ID"));
    }
    if (!db.exec(SqlText(QStringLiteral("BEGIN"))) ||
        !db.exec(SqlText(QStringLiteral("CREATE TEMP TABLE One AS SELECT %1 FROM prTbl1 WHERE pr1ID = ?").arg(list), {SqlValue(key)})) ||
        !db.exec(SqlText(QStringLiteral("DELETE FROM prTbl1"))))
        return false;
    SqlStatement copy(db, SqlText(QStringLiteral("INSERT INTO prTbl1 (%1) SELECT %1 FROM One").arg(list)));
    for (int i = 0; i < properties; ++i) {
        if (!copy.run() || !copy.reset())
            return false;
    }
    return db.exec(SqlText(QStringLiteral("UPDATE prTbl1 SET Address = 'Prop ' || pr1ID, CapAddress = 'PROP ' || pr1ID"))) &&
           db.exec(SqlText(QStringLiteral("COMMIT")));
}

int childMain(int argc, char** argv, QElapsedTimer& sinceStart) {
    const QString what = QString::fromLocal8Bit(argv[2]);
    const QString home = QString::fromLocal8Bit(argv[3]);
    const int properties = argc > 4 ? std::atoi(argv[4]) : 9;
    if (what == QLatin1String("start"))
        return runChild(home, sinceStart);
    // prepare: a first start, then the properties.
    const int rc = runChild(home, sinceStart);
    if (rc != 0)
        return rc;
    if (properties != 9 && !fillDb1(properties)) {
        std::fprintf(stderr, "DB1 could not be filled\n");
        return 3;
    }
    return 0;
}

// --- The benchmark ------------------------------------------------------------

struct ChildResult {
    bool ok = false;
    double wallMs = 0;
    double peakMiB = 0;
    int listed = 0;
    double checkWaitMs = 0;  // the start's wait for the damage check's answer
};

ChildResult launch(const QStringList& args) {
    ChildResult r;
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer wall;
    wall.start();
    p.start(g_self, args);
    if (!p.waitForStarted())
        return r;
    QByteArray out;
    while (p.state() != QProcess::NotRunning || p.bytesAvailable() > 0) {
        if (p.canReadLine() || p.waitForReadyRead(100)) {
            out += p.readAll();
            if (out.contains('\n') && r.wallMs == 0 && out.startsWith("ready "))
                r.wallMs = double(wall.nsecsElapsed()) / 1e6;
        }
        if (p.state() == QProcess::NotRunning && p.bytesAvailable() == 0)
            break;
    }
    p.waitForFinished(-1);
    bool ready = false;
    for (const QByteArray& line : out.split('\n')) {
        const QList<QByteArray> parts = line.trimmed().split(' ');
        if (parts.size() >= 2 && parts[0] == "ready") {
            ready = true;
            r.checkWaitMs = parts.size() >= 3 ? parts[2].toDouble() : 0;
        }
        if (parts.size() >= 3 && parts[0] == "done" && ready && p.exitCode() == 0) {
            r.ok = true;
            r.peakMiB = parts[1].toDouble() / 1024.0;
            r.listed = parts[2].toInt();
        }
    }
    return r;
}

QString preparedHome(int properties) {
    auto it = g_prepared.find(properties);
    if (it != g_prepared.end())
        return it->second;
    const QString home = g_homes->filePath(QStringLiteral("home%1").arg(properties));
    QDir().mkpath(home);
    const ChildResult r = launch({QStringLiteral("--child"), QStringLiteral("prepare"), home, QString::number(properties)});
    return g_prepared[properties] = r.ok ? home : QString();
}

// The median start on the 9 samples, once measured.
double g_medianMsOf9 = 0;

void BM_Start(benchmark::State& state) {
    const int properties = static_cast<int>(state.range(0));
    const QString home = preparedHome(properties);
    if (home.isEmpty()) {
        state.SkipWithError("the documents folder could not be prepared");
        return;
    }
    double peak = 0;
    int listed = 0;
    std::vector<double> walls;
    double checkWait = 0;
    for (auto _ : state) {
        const ChildResult r = launch({QStringLiteral("--child"), QStringLiteral("start"), home, QString::number(properties)});
        if (!r.ok) {
            state.SkipWithError("the program did not come up");
            break;
        }
        state.SetIterationTime(r.wallMs / 1000.0);
        walls.push_back(r.wallMs);
        peak = std::max(peak, r.peakMiB);
        listed = r.listed;
        checkWait = std::max(checkWait, r.checkWaitMs);
    }
    state.counters["peakMiB"] = peak;
    state.counters["listed"] = listed;
    state.counters["checkWaitMs"] = checkWait;  // the longest of the runs
    // Against the targets: 1.5 times the start on the samples, 80 MiB.
    std::sort(walls.begin(), walls.end());
    const double median = walls.empty() ? 0 : walls[walls.size() / 2];
    if (properties == 9)
        g_medianMsOf9 = median;
    if (g_medianMsOf9 > 0)
        state.counters["ratio"] = median / (1.5 * g_medianMsOf9);
    state.counters["peakRatio"] = peak / 80.0;
}

BENCHMARK(BM_Start)->Arg(9)->Arg(1000)->Arg(100000)->ArgName("props")->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    if (argc > 3 && std::strcmp(argv[1], "--child") == 0)
        return childMain(argc, argv, sinceStart);
    g_self = QString::fromLocal8Bit(argv[0]);
    QCoreApplication app(argc, argv);
    g_self = QCoreApplication::applicationFilePath();
    benchmark::Initialize(&argc, argv);
    QTemporaryDir homes;
    g_homes = &homes;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_homes = nullptr;
    return 0;
}
