#pragma once
// The check every opened database passes before the program works with it:
// the main connection, the required tables (and the doctor when asked for),
// the help database, the data version, the analysis tables, the users, and
// the program's data version written back into Fixed.
//
// Failures are raised as EStartDatErr with a text for the user; RunCheckLocal
// shows the text and gives false.

#include "database/doctor.h"

#include <QString>

#include <stdexcept>

class EStartDatErr : public std::runtime_error {
public:
    explicit EStartDatErr(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// The texts EStartDatErr carries.
namespace startdat {
inline const QString kCannotOpen = QStringLiteral("CheckLocal, unable to siOpenQuorvaneDatabaseLocalOrRemote");
inline const QString kRequiredTablesMissing = QStringLiteral("Required tables are missing");
inline const QString kOneOrMoreMissing = QStringLiteral("One or more required tables are missing");
inline const QString kCouldNotRepair = QStringLiteral("Could not repair tables and indexes");
inline const QString kCouldNotCheckFields = QStringLiteral("Could not check data fields and indexes.");
inline const QString kHalting = QStringLiteral("Halting the program.");
inline const QString kNoUserCreated = QStringLiteral("No user was created.");
inline const QString kNoUsersExist = QStringLiteral("No Users Exist");
}  // namespace startdat

class TcfTabFm;

enum class TstCheckTables { stAllowCheckTables, stForceCheckTables, stBlockCheckTables };
using enum TstCheckTables;

// Sets DataRec.DatabasePF, clears TablesAndIndexesChecked, runs CheckLocal
// under the please-wait text "Checking data files;<database name>", clears the
// flag again. An EStartDatErr is shown (unless its text is blank) and gives
// false.
bool RunCheckLocal(const QString& databasePF, TstCheckTables checkTables);

// The three choices when the database is found damaged at open.
inline const QString kDamagedRunDoctor = QStringLiteral("Run the Database Doctor");
inline const QString kDamagedReadOnly = QStringLiteral("Open it read-only");
inline const QString kDamagedHalt = QStringLiteral("Halt the program");

// The steps; true or EStartDatErr. Right after the open, "PRAGMA quick_check"
// of the main database (CheckDatabaseIntact, or in the background during the
// program's start, see TIntactCheckInBackground) and the test that the file
// and its folder can be written (CheckDatabaseWritable).
bool CheckLocal(TstCheckTables checkTables);

// While one lives (the program's start: the database choice and its check),
// CheckLocal does not wait for "PRAGMA quick_check": it runs on a read-only
// connection of its own on a worker thread, started right after the open,
// while the start goes on reading and builds and shows the window.
// Until the answer is "ok" nothing is written: the main connection's write
// gate makes a write wait for the answer, and refuses it when the file is
// damaged. A damaged file gets the message and the choices of
// CheckDatabaseIntact at the first moment no statement is under way: at the
// end of RunCheckLocal when the answer is there by then (a step whose write
// was refused is then checked again), else once the start has shown the
// window (IntactCheckAfterWindowShows), else as soon as the answer comes.
class TIntactCheckInBackground {
public:
    TIntactCheckInBackground();
    ~TIntactCheckInBackground();
    TIntactCheckInBackground(const TIntactCheckInBackground&) = delete;
    TIntactCheckInBackground& operator=(const TIntactCheckInBackground&) = delete;
};
// The start's window shows: an answer already there is acted on now, a later
// one when it comes. After the window, "Run the Database Doctor" reloads the
// list, read-only use applies the window's read-only mode, and a failed repair
// or halting ends the program.
void IntactCheckAfterWindowShows(TcfTabFm& fm);
// True while a background check has not been acted on.
bool IntactCheckPending();
// The time the program has waited for the answers of background checks
// (a write held back until the answer, a step that writes, the answer taken
// at once), in ms since it began.
double IntactCheckWaitedMs();
// Waits for the answer of a background check and acts on it as after the
// window; nothing when there is none.
void FinishIntactCheck();

// A damaged database (quick_check not "ok") shows "The database <file> is
// damaged." with SQLite's first lines and three choices: the Database Doctor
// (a failed repair raises "Could not repair tables and indexes"), read-only
// use (UseDatabaseReadOnly), or halting ("Halting the program.").
void CheckDatabaseIntact();
// A database that cannot be written gives one notice naming the file and the
// reason, and the program runs read-only (UseDatabaseReadOnly).
void CheckDatabaseWritable();
// The read-only mode of the start: CloudReadOnly set and the main connection
// marked read-only, so that nothing is written and no edit reaches a save.
void UseDatabaseReadOnly();

// The required tables, then the doctor when the command line asks for it or
// the improper-shutdown flag file is there (unless NoErrorChecks). False when
// the required tables cannot be made.
bool CheckDataStructure(TstCheckTables checkTables);
// True when CheckDataStructure is going to write nothing: every required
// table is there, and neither the doctor nor its question is due.
bool CheckDataStructureReadsOnly();
// True when every required table exists, else the result of the check of
// fields and indexes (which creates what is missing).
bool CheckRequiredTables();


// Compares the versions (mode 0: the main database, 1: an import's copy).
// Newer data asks "Program Version Error"; data of 101..1204 is too old
// ("Halting the program.", nothing written). Data of 1205..1229 is upgraded
// (UpdateDataToPgmVersion; the main database keeps a copy of its old file, an
// import's copy does not); a failed upgrade raises "Halting the program.",
// after the commit the dollar-rounding notice and cfRec.UpdatingTo1228 follow
// as the upgrade asks. Otherwise the fields and indexes are checked when the
// data is older or the file lacks a defined column or index.
bool CheckDataVersion(int upgradeMode, int pgmVerInt, int dataVerInt, const QString& dataVerStr);

// Makes sure a user exists (the welcome dialog on an empty table) and makes
// one current: the one user (after its password when it has one), or the
// choice among several.
void CheckUsers();

class TcfTabFm;
// Enables the main window's "Database Doctor" item and connects it to the
// doctor's question (drAskRunDoctor); the Setup menu's dollar rounding
// command (installDollarRoundingMenu) is installed with it.
void installDatabaseDoctorMenu(TcfTabFm& fm);
