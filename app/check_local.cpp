#include "app/check_local.h"

#include "database/agent.h"
#include "state/cf_recs.h"
#include "app/dollar_rounding.h"
#include "app/help_view.h"
#include "app/video_help.h"
#include "app/user_dialogs.h"
#include "common/cmdline.h"
#include "common/files/files.h"
#include "common/files/folders.h"
#include "common/message_helpers.h"
#include "common/forms/message_questions.h"
#include "common/files/path_texts.h"
#include "common/messages.h"
#include "common/program_records.h"
#include "common/text/text_prims.h"
#include "database/db_files.h"
#include "database/db_obj.h"
#include "database/db_row.h"
#include "database/fixed_row.h"
#include "database/schema_maker.h"
#include "database/sql_builders.h"
#include "database/upgrade.h"
#include "database/write_failure.h"
#include "common/forms/form_sizes.h"

#include "app/main_window.h"
#include "app/start_services.h"
#include "common/halt.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>

namespace {



bool mainIsOnDatabasePF() {
    SqliteDb& db = dbObj().main();
    return db.isOpen() && (DataRec.DatabasePF.isEmpty() || QFileInfo(db.pathFile()) == QFileInfo(DataRec.DatabasePF));
}

void ShowDataTooOldMsg(const QString& dataVerStr) {
    viInfoNoBeep(DataTooOldText(dataVerStr, HelpAddresses().Telephone));
}

}  // namespace

void UseDatabaseReadOnly() {
    CloudReadOnly = true;
    dbObj().main().setReadOnlyMarked(true);
}

namespace {

enum class DamageChoice { RunDoctor = 1, ReadOnly = 2, Halt = 3 };

DamageChoice AskDamagedChoice(const QString& pathFile, const QStringList& damage) {
    viBusyOffAll();
    const int answer =
        DialogMac(QStringLiteral("Damaged Database"),
                  QStringLiteral("The database %1 is damaged.;;%2;;You may run the Database Doctor to repair it, "
                                 "open it read-only, or halt the program.")
                      .arg(pathFile, damage.join(QLatin1Char(';'))),
                  mtWarning, {kDamagedRunDoctor, kDamagedReadOnly, kDamagedHalt}, 3, viBeep);
    if (answer == 1)
        return DamageChoice::RunDoctor;
    return answer == 2 ? DamageChoice::ReadOnly : DamageChoice::Halt;
}

// The choice acted on while the check's steps run: the doctor repairs the file
// (and the tables count as checked), read-only mode, or the halt.
void ActOnDamageChoice(DamageChoice choice) {
    switch (choice) {
    case DamageChoice::RunDoctor:
        if (!drRunDoctor())
            throw EStartDatErr(startdat::kCouldNotRepair);
        TablesAndIndexesChecked = true;
        break;
    case DamageChoice::ReadOnly:
        UseDatabaseReadOnly();
        break;
    case DamageChoice::Halt:
        throw EStartDatErr(startdat::kHalting);
    }
}

// --- The damage check in the background ------------------------------------------

// One check of the main database's file on the worker thread.
struct BackgroundCheck {
    QString pathFile;
    DbFileCheck check;
    DbFileCheck::Answer answer;  // written by the worker before `done`
    std::atomic<bool> done{false};
    std::thread worker;
    bool settled = false;        // the answer has been taken (damage below)
    QStringList damage;
    bool refusedWrite = false;   // a write was refused while the file was damaged
    ~BackgroundCheck() {
        check.interrupt();
        if (worker.joinable())
            worker.join();
    }
};

struct BackgroundState {
    int depth = 0;             // living TIntactCheckInBackground
    bool windowShown = false;  // the start has shown its window
    bool acting = false;       // the choice is being asked or carried out
    bool skipOnce = false;     // the steps run again after the choice was made
    bool inCheck = false;      // RunCheckLocal's steps are under way
    // The choice made when a step of RunCheckLocal was about to write to the
    // damaged file (0 for none): carried out once the steps are over.
    int gateChoice = 0;
    std::unique_ptr<BackgroundCheck> check;
    // Once the quick check found nothing: the index checks of the full
    // check, with writes let through meanwhile.
    std::unique_ptr<BackgroundCheck> indexCheck;
    QString indexPendingPF;  // given way to a write: started again a second later
    // Where index checks that gave way stopped: the next run of that file
    // resumes there (inside a table too) instead of at the first.
    QString indexResumePF;
    DbFileCheck::Position indexResumeAt;
    QPointer<QTimer> poll;
    // The time this thread has waited for the worker of a check, in ms.
    double waitedMs = 0;
};

BackgroundState& bg() {
    static BackgroundState s;
    return s;
}

// Counts the time this thread waits for an answer while it lives.
class WaitClock {
public:
    WaitClock() : m_t0(std::chrono::steady_clock::now()) {}
    ~WaitClock() {
        bg().waitedMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - m_t0).count();
    }
    WaitClock(const WaitClock&) = delete;
    WaitClock& operator=(const WaitClock&) = delete;

private:
    std::chrono::steady_clock::time_point m_t0;
};

void joinWorker(BackgroundCheck& c) {
    if (!c.worker.joinable())
        return;
    const WaitClock clock;
    c.worker.join();
}

bool onCheckedFile(const BackgroundCheck& c) {
    SqliteDb& db = dbObj().main();
    return db.isOpen() && db.pathFile() == c.pathFile;
}

void startIndexCheck(const QString& pathFile);
void startPendingIndexCheck();

// The index checks start a second later, on the window's own time.
void scheduleIndexCheck(const QString& pathFile) {
    bg().indexPendingPF = pathFile;
    QTimer::singleShot(1000, QCoreApplication::instance(), [] { startPendingIndexCheck(); });
}

// The check is over: the gate goes and the worker is let go. A file the quick
// check found sound gets the index checks next.
void endBackgroundCheck() {
    BackgroundState& s = bg();
    const bool sound = s.check && s.check->settled && s.check->damage.isEmpty() && onCheckedFile(*s.check);
    const QString pathFile = s.check ? s.check->pathFile : QString();
    if (s.check && onCheckedFile(*s.check))
        dbObj().main().setWriteGate({});
    s.check.reset();
    if (sound)
        scheduleIndexCheck(pathFile);  // not under a write that is about to run
    else if (s.poll && !s.indexCheck)
        s.poll->stop();
}

// Takes the answer, waiting for it. A check that could not run on its own
// connection runs now on the main one.
void settle(BackgroundCheck& c) {
    if (c.settled)
        return;
    const WaitClock clock;
    if (c.worker.joinable())
        c.worker.join();
    c.settled = true;
    if (c.answer.answered)
        c.damage = c.answer.lines;
    else if (onCheckedFile(c))
        c.damage = dbDamageLines(dbObj().main(), true, 5);
}

void scheduleAct();

// Asked by the main connection before each write while the answer is open.
bool writeGate(SqliteDb& db) {
    BackgroundState& s = bg();
    if (!s.check || db.pathFile() != s.check->pathFile) {
        db.setWriteGate({});
        return true;
    }
    settle(*s.check);
    if (s.check->damage.isEmpty()) {
        endBackgroundCheck();
        return true;
    }
    s.check->refusedWrite = true;
    if (s.inCheck && !s.acting && s.gateChoice == 0) {
        // A step of the check is about to write: the choice comes now, before
        // the refused write can be told; the doctor runs after the steps.
        s.acting = true;
        const DamageChoice choice = AskDamagedChoice(s.check->pathFile, s.check->damage);
        s.acting = false;
        s.gateChoice = int(choice);
        if (choice != DamageChoice::RunDoctor) {
            UseDatabaseReadOnly();
            endBackgroundCheck();
        }
        return false;
    }
    if (s.gateChoice == 0)
        scheduleAct();
    return false;
}

void actAfterWindow();
void carryOutAfterWindow(DamageChoice choice);

void scheduleAct() {
    BackgroundState& s = bg();
    if (s.windowShown && !s.acting)
        QTimer::singleShot(0, QCoreApplication::instance(), [] { actAfterWindow(); });
}

void actOnIndexCheck();

void pollAnswer() {
    BackgroundState& s = bg();
    if (!s.check && !s.indexCheck) {
        if (s.poll)
            s.poll->stop();
        return;
    }
    if (s.check && s.check->done.load(std::memory_order_acquire) && s.windowShown && !s.acting)
        actAfterWindow();
    else if (!s.check && s.indexCheck && s.indexCheck->done.load(std::memory_order_acquire) && s.windowShown &&
             !s.acting)
        actOnIndexCheck();
}

void ensurePolling() {
    BackgroundState& s = bg();
    if (!s.poll) {
        s.poll = new QTimer(QCoreApplication::instance());
        s.poll->setInterval(20);
        QObject::connect(s.poll, &QTimer::timeout, s.poll, [] { pollAnswer(); });
    }
    s.poll->start();
}

// A write while the index checks run: the check's read lock would hold the
// write back, so the check gives way (and says nothing).
bool indexCheckGate(SqliteDb& db) {
    BackgroundState& s = bg();
    db.setWriteGate({});
    if (s.indexCheck && db.pathFile() == s.indexCheck->pathFile) {
        const QString pathFile = s.indexCheck->pathFile;
        s.indexCheck->check.interrupt();
        if (s.indexCheck->worker.joinable())
            s.indexCheck->worker.join();
        // The tables checked stay checked: the next run goes on from here.
        s.indexResumePF = pathFile;
        s.indexResumeAt = s.indexCheck->check.position();
        s.indexCheck.reset();
        scheduleIndexCheck(pathFile);
    }
    return true;
}

void startPendingIndexCheck() {
    BackgroundState& s = bg();
    if (s.indexPendingPF.isEmpty() || s.check || s.indexCheck)
        return;
    SqliteDb& db = dbObj().main();
    if (!db.isOpen() || db.pathFile() != s.indexPendingPF) {
        s.indexPendingPF.clear();
        return;
    }
    // A change under way would wait for the check's read lock at its commit.
    if (db.inTransaction()) {
        scheduleIndexCheck(s.indexPendingPF);
        return;
    }
    startIndexCheck(std::exchange(s.indexPendingPF, QString()));
}

void startIndexCheck(const QString& pathFile) {
    BackgroundState& s = bg();
    s.indexCheck.reset();
    s.indexPendingPF.clear();
    if (dbObj().main().isOpen() && dbObj().main().pathFile() == pathFile)
        dbObj().main().setWriteGate(indexCheckGate);
    auto c = std::make_unique<BackgroundCheck>();
    c->pathFile = pathFile;
    BackgroundCheck* raw = c.get();
    const DbFileCheck::Position from = s.indexResumePF == pathFile ? s.indexResumeAt : DbFileCheck::Position{};
    // In short steps, the read lock let go between them: a save of another
    // computer on a shared file waits for one step at most.
    raw->worker = std::thread([raw, from] {
        raw->answer = raw->check.runInSteps(raw->pathFile, from, 5);
        raw->done.store(true, std::memory_order_release);
    });
    s.indexCheck = std::move(c);
    ensurePolling();
}

void startBackgroundCheck(SqliteDb& db) {
    BackgroundState& s = bg();
    endBackgroundCheck();
    auto c = std::make_unique<BackgroundCheck>();
    c->pathFile = db.pathFile();
    BackgroundCheck* raw = c.get();
    raw->worker = std::thread([raw] {
        raw->answer = raw->check.run(raw->pathFile, true, 5);
        raw->done.store(true, std::memory_order_release);
    });
    s.check = std::move(c);
    s.indexCheck.reset();
    s.indexPendingPF.clear();
    db.setWriteGate(writeGate);
    ensurePolling();
}

// The answer after the window shows; the choice is carried out at once.
void actAfterWindow() {
    BackgroundState& s = bg();
    if (!s.check || s.acting)
        return;
    if (!onCheckedFile(*s.check)) {
        endBackgroundCheck();
        return;
    }
    settle(*s.check);
    if (s.check->damage.isEmpty()) {
        endBackgroundCheck();
        return;
    }
    s.acting = true;
    const QString pathFile = s.check->pathFile;
    const DamageChoice choice = AskDamagedChoice(pathFile, s.check->damage);
    endBackgroundCheck();
    carryOutAfterWindow(choice);
    s.acting = false;
}

// The index checks' answer: damage offers the same choices. A check that
// could not run to its end says nothing.
void actOnIndexCheck() {
    BackgroundState& s = bg();
    if (!s.indexCheck || s.acting)
        return;
    std::unique_ptr<BackgroundCheck> c = std::move(s.indexCheck);
    joinWorker(*c);
    if (onCheckedFile(*c))
        dbObj().main().setWriteGate({});
    if (s.poll)
        s.poll->stop();
    if (c->answer.answered && s.indexResumePF == c->pathFile) {
        s.indexResumePF.clear();  // checked to its end: a later run begins again
        s.indexResumeAt = {};
    }
    if (!c->answer.answered || c->answer.lines.isEmpty() || !onCheckedFile(*c))
        return;
    s.acting = true;
    carryOutAfterWindow(AskDamagedChoice(c->pathFile, c->answer.lines));
    s.acting = false;
}

// The choice on damage found after the window shows, carried out at once.
void carryOutAfterWindow(DamageChoice choice) {
    TcfTabFm* fm = cfTabFm();
    switch (choice) {
    case DamageChoice::RunDoctor:
        if (!drRunDoctor()) {
            UseDatabaseReadOnly();
            viPlainMsg(startdat::kCouldNotRepair);
            erHaltProgram();
        } else if (fm) {
            startServices().loadPropTreeAndSelect(*fm);
        }
        break;
    case DamageChoice::ReadOnly:
        UseDatabaseReadOnly();
        if (fm)
            fm->ApplyReadOnlyMode();
        break;
    case DamageChoice::Halt:
        UseDatabaseReadOnly();
        viPlainMsg(startdat::kHalting);
        erHaltProgram();
        break;
    }
}

// At the end of RunCheckLocal during the start: an answer that is there (or
// that a refused write waited for) is acted on now. True when the check
// stands; `again` is set when the steps must run once more (a write of theirs
// was refused while the file was neither repaired nor used read-only).
bool actAtCheckEnd(bool checkOk, bool& again) {
    again = false;
    BackgroundState& s = bg();
    if (const int chosen = std::exchange(s.gateChoice, 0); chosen != 0) {
        endBackgroundCheck();
        switch (DamageChoice(chosen)) {
        case DamageChoice::RunDoctor:
            if (!drRunDoctor())
                throw EStartDatErr(startdat::kCouldNotRepair);
            TablesAndIndexesChecked = true;
            again = true;
            break;
        case DamageChoice::ReadOnly:
            again = !checkOk;  // a step that failed on the refused write runs again read-only
            break;
        case DamageChoice::Halt:
            throw EStartDatErr(startdat::kHalting);
        }
        return checkOk;
    }
    if (!s.check || !onCheckedFile(*s.check))
        return checkOk;
    if (!s.check->refusedWrite && !s.check->done.load(std::memory_order_acquire))
        return checkOk;  // still running: acted on after the window shows
    settle(*s.check);
    if (s.check->damage.isEmpty()) {
        endBackgroundCheck();
        return checkOk;
    }
    const bool refused = s.check->refusedWrite;
    s.acting = true;
    const DamageChoice choice = AskDamagedChoice(s.check->pathFile, s.check->damage);
    endBackgroundCheck();
    s.acting = false;
    ActOnDamageChoice(choice);
    again = refused;
    return checkOk;
}

// Before a step that writes: the background answer is waited for and acted on
// here, outside any statement, as CheckDatabaseIntact does at the open.
void settleBeforeWrites() {
    BackgroundState& s = bg();
    if (!s.inCheck || !s.check || s.gateChoice != 0)
        return;
    if (!onCheckedFile(*s.check)) {
        endBackgroundCheck();
        return;
    }
    settle(*s.check);
    const QStringList damage = s.check->damage;
    const QString pathFile = s.check->pathFile;
    endBackgroundCheck();
    if (damage.isEmpty())
        return;
    s.acting = true;
    const DamageChoice choice = AskDamagedChoice(pathFile, damage);
    s.acting = false;
    ActOnDamageChoice(choice);
}

}  // namespace

bool RunCheckLocal(const QString& databasePF, TstCheckTables checkTables) {
    DataRec.DatabasePF = databasePF;
    if (!databasePF.isEmpty())
        DataRec.drDatabaseName = paGetDbNameFromDbPF(databasePF);
    TablesAndIndexesChecked = false;
    viPleaseWait(QStringLiteral("Checking data files;") + DataRec.drDatabaseName);
    bool ok = false;
    try {
        bool failed = false;
        QString failure;
        bg().gateChoice = 0;
        bg().inCheck = bg().depth > 0;
        try {
            ok = CheckLocal(checkTables);
        } catch (const EStartDatErr& e) {
            failed = true;
            failure = e.text();
        }
        bg().inCheck = false;
        // A damage check in the background: its answer, when there, comes
        // before the failure of a step (which may be its refused write).
        bool again = false;
        ok = actAtCheckEnd(ok && !failed, again);
        if (again) {
            bg().skipOnce = true;
            ok = CheckLocal(checkTables);
        } else if (failed) {
            throw EStartDatErr(failure);
        }
    } catch (const EStartDatErr& e) {
        viBusyOffAll();
        if (stNotBlank(e.text()))
            viPlainMsg(e.text());
        ok = false;
    }
    TablesAndIndexesChecked = false;
    viBusyOffAll();
    return ok;
}

TIntactCheckInBackground::TIntactCheckInBackground() {
    if (bg().depth++ == 0)
        bg().windowShown = false;
}

TIntactCheckInBackground::~TIntactCheckInBackground() { --bg().depth; }

void IntactCheckAfterWindowShows(TcfTabFm& fm) {
    Q_UNUSED(fm);
    BackgroundState& s = bg();
    s.windowShown = true;
    if (s.check && (s.check->done.load(std::memory_order_acquire) || s.check->refusedWrite))
        actAfterWindow();
}

double IntactCheckWaitedMs() { return bg().waitedMs; }

bool IntactCheckPending() { return bool(bg().check) || bool(bg().indexCheck) || !bg().indexPendingPF.isEmpty(); }

void FinishIntactCheck() {
    if (bg().check)
        actAfterWindow();
    if (!bg().check && !bg().indexCheck)
        startPendingIndexCheck();
    if (!bg().check && bg().indexCheck)
        actOnIndexCheck();
}

void CheckDatabaseIntact() {
    SqliteDb& db = dbObj().main();
    const QStringList damage = dbDamageLines(db, true, 5);
    if (damage.isEmpty())
        return;
    ActOnDamageChoice(AskDamagedChoice(db.pathFile(), damage));
}

void CheckDatabaseWritable() {
    SqliteDb& db = dbObj().main();
    QString reason;
    if (db.isReadOnlyMarked() || dbConnectionCanWrite(db, &reason))
        return;
    viBusyOffAll();
    viInfo(QStringLiteral("The database %1 cannot be written: %2.;;The program runs in read-only mode: you can "
                          "look at every property, but no change is saved.")
               .arg(db.pathFile(), reason));
    UseDatabaseReadOnly();
}

bool CheckLocal(TstCheckTables checkTables) {
    if (!mainIsOnDatabasePF() && !dbObj().OpenMainConnection(DataRec.DatabasePF))
        throw EStartDatErr(startdat::kCannotOpen);
    // A damaged or unwritable file is told before anything is written to it.
    if (bg().skipOnce) {
        bg().skipOnce = false;  // the choice about this file was made
    } else if (bg().depth > 0) {
        startBackgroundCheck(dbObj().main());
    } else {
        endBackgroundCheck();
        CheckDatabaseIntact();
    }
    CheckDatabaseWritable();
    // With the damage check in the background, the steps that are going to
    // write wait for its answer first.
    if (bg().check && !CheckDataStructureReadsOnly())
        settleBeforeWrites();
    viPleaseWait(QStringLiteral("Checking data structure"));
    if (!CheckDataStructure(checkTables))
        throw EStartDatErr(startdat::kRequiredTablesMissing);
    OpenHelpFilesConnectionAndTable();
    int pgmVer = 0, dataVer = 0;
    QString dataVerStr;
    Fxd().GetPgmVerAndDataVer(pgmVer, dataVer, dataVerStr);
    if (bg().check && (pgmVer != dataVer || !dbSchemaIsComplete(dbObj().main())))
        settleBeforeWrites();
    viPleaseWait(QStringLiteral("Checking data files"));
    CheckDataVersion(0, pgmVer, dataVer, dataVerStr);
    OpenAnalTables();
    if (bg().check && sqGetRecCount(QStringLiteral("Agents")) != 1)
        settleBeforeWrites();
    CheckUsers();
    // Refused on a file used read-only; the check goes on all the same.
    Fxd().UpdateDataVersion();
    return true;
}

bool CheckRequiredTables() {
    StringList names;
    dbLoadRequiredQATblNameSL(names, dbClearRequiredTblNameSL);
    if (dbRequiredTablesExist(names))
        return true;
    return drCheckFieldsAndIndexes();
}

bool CheckDataStructureReadsOnly() {
    StringList names;
    dbLoadRequiredQATblNameSL(names, dbClearRequiredTblNameSL);
    if (!dbRequiredTablesExist(names))
        return false;
    if (syParamExists(QStringLiteral("NoErrorChecks")))
        return true;
    return !syParamExists(QStringLiteral("Doctor")) &&
           !fiFileExists(paGetTempDataFilesPath() + QString::fromLatin1(paAppExceptionFlagFName));
}

bool CheckDataStructure(TstCheckTables checkTables) {
    Q_UNUSED(checkTables);  // every caller allows the check
    if (!CheckRequiredTables())
        return false;
    if (syParamExists(QStringLiteral("NoErrorChecks")))
        return true;
    if (syParamExists(QStringLiteral("Doctor"))) {
        if (!drRunDoctor())
            throw EStartDatErr(startdat::kOneOrMoreMissing);
        TablesAndIndexesChecked = true;
        return true;
    }
    const QString flag = paGetTempDataFilesPath() + QString::fromLatin1(paAppExceptionFlagFName);
    if (fiFileExists(flag)) {
        fiDeleteFile(flag);
        viBusyOffAll();
        const int answer = DialogMac(QStringLiteral("Run the Doctor?"),
                                     QStringLiteral("The last time the program ran it shut down improperly.;;"
                                                    "Most likely there is no problem,;but you may run the Doctor if "
                                                    "you wish."),
                                     mtConfirmation, {QStringLiteral("Ignore the problem"), QStringLiteral("Run the doctor")},
                                     0, viNotBeep);
        if (answer == 2 && !drRunDoctor())
            throw EStartDatErr(startdat::kCouldNotRepair);
        TablesAndIndexesChecked = true;
    }
    return true;
}

bool CheckDataVersion(int upgradeMode, int pgmVerInt, int dataVerInt, const QString& dataVerStr) {
    if (pgmVerInt < dataVerInt) {
        const int answer = DialogMac(
            QStringLiteral("Program Version Error"),
            stFillS(QStringLiteral("Program Version: %s;Data Version: %s;;The program version is lower than the data "
                                 "version.;To prevent problems, you should install %s V %s"),
                  {PgmRec.PgmVersion, dataVerStr, PgmRec.PgmName, dataVerStr}),
            mtWarning, {QStringLiteral("Halt program"), QStringLiteral("Risk database damage by running current program")},
            0, viNotBeep);
        if (answer != 2) {
            viInfoNoBeep(stFillS(QStringLiteral("Please download and install %s V %s or higher;from the Support page of %s"),
                               {PgmRec.PgmName, dataVerStr, QUrl(HelpAddresses().WebSiteURL).host()}));
            throw EStartDatErr(startdat::kHalting);
        }
        if (!viYesNo(QStringLiteral("Risk database damage")))
            throw EStartDatErr(startdat::kHalting);
    }
    // Too old: refused before anything is written.
    if (dataVerInt >= 101 && dataVerInt <= 1204) {
        ShowDataTooOldMsg(dataVerStr);
        throw EStartDatErr(startdat::kHalting);
    }
    SqliteDb& db = dbObj().main();
    if (dataVerInt >= 1205 && dataVerInt < pgmVerInt) {
        // The completion of the schema is part of the upgrade's one change.
        const TUpgradeResult result = UpdateDataToPgmVersion(db, dataVerInt, dataVerStr, upgradeMode == 0);
        if (result.tooOld)
            ShowDataTooOldMsg(dataVerStr);
        if (!result.ok)
            throw EStartDatErr(startdat::kHalting);
        TablesAndIndexesChecked = true;
        viBusyOffAll();
        if (result.roundingNotice)
            ShowDollarRoundingNotice();
        if (result.updatingTo1228)
            cfRec.UpdatingTo1228 = true;
        return true;
    }
    // Older data, or a file that lacks a defined column or index (one appended
    // to the definitions without a new data version). A file used read-only
    // reads a missing column as empty and is not changed.
    const bool incomplete = !db.isReadOnlyMarked() && !dbSchemaIsComplete(db);
    if ((dataVerInt < pgmVerInt || incomplete) && !TablesAndIndexesChecked) {
        if (!drCheckFieldsAndIndexes())
            throw EStartDatErr(startdat::kCouldNotCheckFields);
        TablesAndIndexesChecked = true;
    }
    return true;
}

void CheckUsers() {
    const QString agents = QStringLiteral("Agents");
    if (sqGetRecCount(agents) == 0) {
        viBusyOffAll();
        if (!ShowWelcome())
            throw EStartDatErr(startdat::kNoUserCreated);
    }
    const int n = sqGetRecCount(agents);
    if (n == 0)
        throw EStartDatErr(startdat::kNoUsersExist);
    TAgent& cur = curAgent();
    if (n == 1) {
        DbRow row;
        if (!agOpenAgentsTbl(row) || !row.select() || !cur.LoadAgentByID(&row, 0))
            throw EStartDatErr(startdat::kNoUsersExist);
        if (!cur.agPassword.isEmpty()) {
            viBusyOffAll();
            if (!agAskPassword(cur))
                throw EStartDatErr(startdat::kHalting);
        }
        SelectAgentByNick(cur.agUserName);
    } else if (!agChooseUserAtStart()) {
        throw EStartDatErr(startdat::kHalting);
    }
    viPleaseWait(QStringLiteral("Checking data files;") + DataRec.DatabasePF);
    RefreshNickList();
}

void installDatabaseDoctorMenu(TcfTabFm& fm) {
    QAction* item = fm.menuItem(QStringLiteral("DatabaseDoctorMenu"));
    if (!item)
        return;
    item->setEnabled(true);
    QObject::connect(item, &QAction::triggered, &fm, [] { drAskRunDoctor(); });
    installDollarRoundingMenu(fm);
}
