// The upgrade of older databases as the start runs it (the local database
// check on real files built at old data versions), and the command that sets
// dollar rounding in all properties, through the real main window.
#include "state/cf_recs.h"
#include "app/check_local.h"
#include "app/db_select.h"
#include "app/dollar_rounding.h"
#include "app/main_window.h"
#include "app/run_application.h"
#include "app/start_sequence.h"
#include "common/common_hooks.h"
#include "common/forms/form_sizes.h"
#include "database/network.h"
#include "database/upgrade.h"
#include "model/calendar.h"
#include "model/model_services.h"
#include "app/start_services.h"
#include "common/cmdline.h"
#include "common/files/folders.h"
#include "common/halt.h"
#include "common/program_records.h"
#include "common/services.h"
#include "database/db_obj.h"
#include "database/fixed_row.h"
#include "database/prop_filter.h"
#include "model/property.h"
#include "tests/support/recording_messages.h"
#include "tests/support/test_env.h"
#include "tests/database/test_agent_support.h"
#include "tests/support/old_databases.h"
#include "tests/support/test_child.h"

#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QElapsedTimer>
#include <QLabel>
#include <QCryptographicHash>
#include <QTreeWidget>
#include <QUrl>

#include <chrono>
#include <thread>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A file that cannot be opened gives an empty array, which differs from the 32 bytes of a real
// hash.
QByteArray sha256(const QString& pf) {
    QFile f(pf);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// What the check said, without the notes of the help database's open.
QStringList checkTexts() {
    QStringList out;
    for (const QString& t : testMessages().texts())
        if (!t.contains("OpenHelpFilesConnectionAndTable") && !t.startsWith("dbOpenConnection"))
            out << t;
    return out;
}

// Runs the local check on a database file the test builds at a chosen data version. The executable
// folder is a temporary one with its own help database, and messages are recorded and answered by
// the test, so no dialog has to be pressed.
class UpgradeStart : public AgentDbTest {
protected:
    void SetUp() override {
        AgentDbTest::SetUp();
        // The check is to open the file itself, so a test starts without a main connection.
        dbObj().CloseMainConnection();
        // Kept before the roots are replaced; TearDown puts them back for the tests that follow in
        // this process.
        m_roots = folderRoots();
        const QString exe = m_dir->filePath("exe");
        ASSERT_TRUE(QDir().mkpath(exe + "/share/" + PgmRec.PgmExeDir));
        setFolderRoots({m_roots.documents, exe});
        // An empty help table is enough for the check to open. This has to come after
        // setFolderRoots, because the path is asked for under the new executable folder.
        sqliteCliOut(paGetHelpDbPF(), "create table cfHelp (HelpNum INTEGER, HelpDesc VARCHAR(50), HelpBlobIs INTEGER, HelpBlob BLOB)");
        // Tests compare exact message counts, so whatever the set-up recorded must not be among
        // them.
        testMessages().clear();
    }
    void TearDown() override {
        // The help database is closed while the temporary folder still exists and the test's roots
        // are still set; the base class is torn down last.
        dbCloseConnection(DM().HelpConnection);
        setFolderRoots(m_roots);
        AgentDbTest::TearDown();
    }
    // The file at an old version with three properties and one user.
    void make(int v) {
        std::vector<OldProperty> props;
        for (int i = 1; i <= 3; ++i) props.push_back(oldSampleProperty(i));
        // The second property gets five interest-only years, which the upgrade has to turn into 60
        // months in the loan of prTbl1ID 2.
        props[1].mtg1InterestOnlyYears = 5;
        const QString error = writeOldDatabase(m_path, v, props);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        addUserRow(1, "Ann Lee", "Ann");
    }
    bool run() { return RunCheckLocal(m_path, stAllowCheckTables); }
    QStringList texts() { return checkTexts(); }
    // For version 1218 this is the database path followed by ".v1218.bak", the name under which
    // the upgrade keeps the old file.
    QString copyPF(int v) const { return m_path + QStringLiteral(".v%1.bak").arg(v); }
    FolderRoots m_roots;
};

const QString kNoticeCaption = QStringLiteral("Dollar Rounding");
// The semicolons belong to the text as the message recorder holds it, so they have to stay for the
// comparisons to match.
const QString kNoticeText = QStringLiteral(
    "In Quorvane Analyzer you now have the option;of rounding data to the nearest dollar.;;You can set dollar "
    "rounding in two places:;1. When you add a new property.;2. When you click the \"Edit Property Data\" button;   "
    "for an existing property.");

}  // namespace

TEST_F(UpgradeStart, TooOldDataIsRefusedAndTheFileIsUntouched) {
    make(1204);
    const QByteArray before = sha256(m_path);
    EXPECT_FALSE(run());
    const QStringList t = texts();
    // The refusal and the halt, nothing else: no step of the upgrade may have been tried before
    // the version was judged.
    ASSERT_EQ(t.size(), 2) << t.join('\n').toStdString();
    EXPECT_TRUE(t[0].startsWith("Program Version: 12.30N;Data Version: 12.04;;You must install and run Quorvane "
                                "Analyzer V 12.17;before you can use Quorvane Analyzer V 12.30N."))
        << t[0].toStdString();
    EXPECT_EQ(t[1], "Halting the program.");
    // Closed before the second hash, so that anything the connection still had to write would be
    // in the file and change the hash.
    dbObj().CloseMainConnection();
    EXPECT_EQ(sha256(m_path), before);
    // The refusal comes before the old file is copied, so no kept copy may appear either.
    EXPECT_FALSE(QFile::exists(copyPF(1204)));
}

TEST_F(UpgradeStart, An1218FileIsUpgradedThenTheNoticeAndTheV1228FlagFollow) {
    make(1218);
    QString versionAtNotice;
    auto recorder = commonServices().messages.show;
    // The wrapper reads the version from the file by its path at the moment the notice is shown,
    // then hands the request on to the recorder, which notes it and gives the queued answer. A
    // notice shown inside the transaction would still read 12.18.
    commonServices().messages.show = [&, recorder](const MessageRequest& r) {
        if (r.caption == kNoticeCaption)
            versionAtNotice = sqliteCliOut(m_path, "select DataVersion from Fixed");
        return recorder(r);
    };
    testMessages().answer(2);  // the videos later
    const bool ok = run();
    // Put back before the first ASSERT, which could leave the function: the wrapper refers to
    // locals of this test and must not outlive it.
    commonServices().messages.show = recorder;
    ASSERT_TRUE(ok) << texts().join('\n').toStdString();
    EXPECT_EQ(versionAtNotice, "12.30");  // after the commit
    ASSERT_EQ(texts().size(), 1) << texts().join('\n').toStdString();
    const RecordedMessage& notice = testMessages().messages().back();
    EXPECT_EQ(notice.caption, kNoticeCaption);
    EXPECT_EQ(notice.text, kNoticeText);
    EXPECT_EQ(notice.buttons, QStringList({"View a short video now on dollar rounding.",
                                           "View the help videos later for rounding help."}));
    EXPECT_TRUE(cfRec.UpdatingTo1228);
    // Five years times twelve. A value of 5 would mean the step was skipped, 720 that it ran
    // twice.
    EXPECT_EQ(cli("select MtgArmInterestOnlyYears from mtTbl where prTbl1ID = 2 and MtgNumber = 1"), "60");
    EXPECT_EQ(cli("select DataVersion from Fixed"), "12.30");
    ASSERT_TRUE(QFile::exists(copyPF(1218)));
    // The kept copy must be from before the upgrade, so its own version is still the old one.
    EXPECT_EQ(sqliteCliOut(copyPF(1218), "select DataVersion from Fixed"), "12.18");
}

TEST_F(UpgradeStart, AFailedStepHaltsAndLeavesTheOldFile) {
    make(1218);
    // The trigger refuses row 2 alone, at step 12.24. By then earlier steps such as 12.19 have
    // already changed the loans, so the test shows that the whole upgrade is rolled back and not
    // just the failing step.
    cli("create trigger Refuse2 before update on prTbl1 when old.pr1ID = 2 begin select raise(abort, 'refused'); end");
    // Dumped after the trigger is created, so the trigger is in both dumps and only changes by the
    // upgrade can make them differ.
    const QString dump = cli(".dump");
    EXPECT_FALSE(run());
    const QStringList t = texts();
    ASSERT_GE(t.size(), 2) << t.join('\n').toStdString();
    EXPECT_TRUE(t.contains("Error: UpdateDataToPgmVersion, step 12.24: the row 2 of prTbl1 could not be written: refused"))
        << t.join('\n').toStdString();
    EXPECT_EQ(t.last(), "Halting the program.");
    // The flag asks the later start for its V12.28 work, so it must stay off when the upgrade did
    // not take place.
    EXPECT_FALSE(cfRec.UpdatingTo1228);
    dbObj().CloseMainConnection();
    EXPECT_EQ(cli(".dump"), dump);
}

TEST_F(UpgradeStart, AFileUsedReadOnlyIsNotUpgraded) {
    make(1218);
    const QByteArray before = sha256(m_path);
    // Set before the database is opened, so that both the opening and the check run in read-only
    // mode.
    CloudReadOnly = true;
    DataRec.DatabasePF = m_path;
    ASSERT_TRUE(siOpenQuorvaneDatabaseLocalOrRemote());
    EXPECT_FALSE(run());
    EXPECT_EQ(texts(), QStringList({"Data Version 12.18 must be upgraded, which Read-Only mode does not allow.",
                                    "Halting the program."}));
    dbObj().CloseMainConnection();
    EXPECT_EQ(sha256(m_path), before);
    // The refusal must also leave no new file beside the database.
    EXPECT_FALSE(QFile::exists(copyPF(1218)));
}

TEST_F(UpgradeStart, AnImportedCopyIsUpgradedWithoutACopyOfItsOwn) {
    make(1219);
    ASSERT_TRUE(dbObj().OpenMainConnection(m_path));
    testMessages().answer(2);
    // The import's road calls the two checks itself and not through RunCheckLocal: first the
    // structure, then the version, with the numbers read from the Fixed row in between.
    ASSERT_TRUE(CheckDataStructure(stAllowCheckTables));
    int pgmVer = 0, dataVer = 0;
    QString dataVerStr;
    Fxd().GetPgmVerAndDataVer(pgmVer, dataVer, dataVerStr);
    // The upgrade, the notice and the flag are the same as at a start; only the kept copy is
    // missing, as the last line of the test checks.
    EXPECT_TRUE(CheckDataVersion(1, pgmVer, dataVer, dataVerStr));
    EXPECT_EQ(testMessages().messages().back().caption, kNoticeCaption);
    EXPECT_TRUE(cfRec.UpdatingTo1228);
    EXPECT_EQ(cli("select DataVersion from Fixed"), "12.30");
    EXPECT_FALSE(QFile::exists(copyPF(1219)));
}

TEST_F(UpgradeStart, TheNoticesFirstButtonOpensTheRoundingVideo) {
    QStringList opened;
    // Takes the place of the browser: the address is noted and reported as opened.
    commonHooks().openAddress = [&](const QUrl& address) {
        opened << address.toString();
        return true;
    };
    testMessages().answer(1);
    ShowDollarRoundingNotice();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith("qaDollarRounding.mp4")) << opened[0].toStdString();
    testMessages().answer(2);
    ShowDollarRoundingNotice();
    // Still one address, the one from the first showing: the second button opens nothing.
    EXPECT_EQ(opened.size(), 1);
}

// --- Set Dollar Rounding in All Properties -------------------------------------------------------------

namespace {

// Adds a real main window on a checked database to the upgrade fixture, so that the tests trigger
// the menu command as a user does and answer its questions from the queue.
class DollarRoundingMenu : public UpgradeStart {
protected:
    void SetUp() override {
        UpgradeStart::SetUp();
        addUserRow(1, "Ann Lee", "Ann");
        // The file must have passed the check before a window works on it. The main connection is
        // then opened again for the window and the command.
        ASSERT_TRUE(run());
        ASSERT_TRUE(dbObj().OpenMainConnection(m_path));
        m_fm = std::make_unique<TcfTabFm>();
        // An empty start sequence keeps FormShow from running the program's own start steps, whose
        // dialogs and changes would disturb the counts.
        m_fm->startSequence = [](TcfTabFm&) {};
        m_fm->FormShow();
        m_item = m_fm->menuItem("RoundDollarsMenu");
        ASSERT_NE(m_item, nullptr);
        // Drops what the check and the window's opening recorded, so that the command's first
        // question is message 0.
        testMessages().clear();
    }
    void TearDown() override {
        // The window goes first, while the database and the folders it works with are still there.
        m_fm.reset();
        UpgradeStart::TearDown();
    }
    // Rows of the analysis types (0 purchase, 4 fix and flip, 11 quick analysis), all rounding, old stamps.
    void addRows() {
        // The order gives the ids: types 0, 4, 11 and 2 become rows 1 to 4 of an empty table. Type
        // 2 starts without rounding, so rounding() reads "1,1,1,0" before a command runs.
        for (int type : {0, 4, 11, 2})
            cli(QStringLiteral("insert into prTbl1 (Address, AnalysisType, RoundDollars, WhenUpdated) values ('%1 Oak', "
                               "%1, %2, '2001-01-01 00:00:00')")
                    .arg(type)
                    .arg(type == 2 ? 0 : 1));
    }
    // The inner query sorts by id before the values are joined, so position n of the text belongs
    // to row n.
    QString rounding() { return cli("select group_concat(RoundDollars, ',') from (select RoundDollars from prTbl1 order by pr1ID)"); }
    // Counts the rows that still carry the stamp from addRows. A row written by the command gets a
    // new time and drops out, even when its rounding value stays the same.
    QString oldStamps() { return cli("select count(*) from prTbl1 where WhenUpdated = '2001-01-01 00:00:00'"); }
    std::unique_ptr<TcfTabFm> m_fm;
    QAction* m_item = nullptr;
};

}  // namespace

TEST_F(DollarRoundingMenu, DoNothingWritesAndAsksNothingMore) {
    addRows();
    EXPECT_TRUE(m_item->isEnabled());
    // Answers are button numbers counted from 1, so 3 is the last of the three buttons, "Do
    // nothing".
    testMessages().answer(3);
    m_item->trigger();
    ASSERT_EQ(testMessages().messages().size(), 1u);
    const RecordedMessage& q = testMessages().messages()[0];
    EXPECT_EQ(q.caption, "Round Dollars In All Properties");
    EXPECT_EQ(q.text, "Many users want Quorvane Analyzer to round the data;in their properties to the nearest dollar.;;"
                      "You can always set individual properties;to round or not to round.");
    EXPECT_EQ(q.buttons, QStringList({"Set rounding to the nearest dollar in all my properties",
                                      "Cancel rounding to the nearest dollar in all my properties", "Do nothing"}));
    EXPECT_EQ(rounding(), "1,1,1,0");
    EXPECT_EQ(oldStamps(), "4");
}

TEST_F(DollarRoundingMenu, NoToAllPropertiesStillSetsFixAndFlipAndQuickAnalysis) {
    addRows();
    testMessages().answers({2, 1, 2, 2});  // cancel rounding, yes, no backup, then No to every property
    m_item->trigger();
    const QStringList t = testMessages().texts();
    // The choice, its confirmation, the backup question, the question for all properties and the
    // closing message, which is the same after No as after Yes.
    ASSERT_EQ(t.size(), 5) << t.join('\n').toStdString();
    EXPECT_EQ(t[1], "Cancel rounding to the nearest dollar in all my properties?");
    EXPECT_EQ(t[2], "Would you like to backup your data first?");
    EXPECT_EQ(t[3], "Set all properties to NOT rounded dollars?");
    EXPECT_EQ(t[4], "Dollar rounding has been canceled in all your properties.");
    // Rows 2 and 3, of types 4 and 11, lose their rounding in spite of the No. Row 1 keeps its 1,
    // and row 4 had 0 from the beginning.
    EXPECT_EQ(rounding(), "1,0,0,0");
    EXPECT_EQ(oldStamps(), "2");  // rows 1 and 4 untouched
}

TEST_F(DollarRoundingMenu, CancellingWritesEveryRowAgainWithNewStamps) {
    addRows();
    // The same answers as in the test before except the last, now Yes to all properties, so rows 1
    // and 4 are written as well.
    testMessages().answers({2, 1, 2, 1});
    m_item->trigger();
    EXPECT_EQ(testMessages().texts().value(4), "Dollar rounding has been canceled in all your properties.");
    EXPECT_EQ(rounding(), "0,0,0,0");
    EXPECT_EQ(oldStamps(), "0");  // the row already False too
    // The list is reloaded with the rows.
    EXPECT_EQ(m_fm->PropTree()->topLevelItemCount() > 0, true);
}

TEST_F(DollarRoundingMenu, SettingOnAnEmptyTableStillCloses) {
    // addRows is not called, so there is no row to change; the command must still ask all its
    // questions and end with its closing message.
    testMessages().answers({1, 1, 2, 1});
    m_item->trigger();
    const QStringList t = testMessages().texts();
    ASSERT_EQ(t.size(), 5) << t.join('\n').toStdString();
    EXPECT_EQ(t[1], "Set rounding to the nearest dollar in all my properties?");
    EXPECT_EQ(t[2], "Would you like to backup your data first?");
    EXPECT_EQ(t[3], "Set all properties to rounded dollars?");
    EXPECT_EQ(t[4], "Dollar rounding has been set in all your properties.");
    // No at the first confirmation stops there.
    testMessages().clear();
    // Choosing to set rounding and then answering No leaves two messages: no backup question and
    // no closing message follow.
    testMessages().answers({1, 2});
    m_item->trigger();
    EXPECT_EQ(testMessages().texts().size(), 2);
}

TEST_F(UpgradeStart, TheKeptCopyIsNoDatabaseOfTheList) {
    ASSERT_TRUE(QDir().mkpath(paGetDatabasesPath()));
    const QString rentals = paGetDatabasesPath() + "Rentals.qadb";
    ASSERT_TRUE(writeOldDatabase(rentals, 1218, {oldSampleProperty(1)}).isEmpty());
    ASSERT_TRUE(dbObj().OpenMainConnection(rentals));
    // The upgrade is called directly on the open connection, without the check around it, because
    // only the copy it leaves in the databases folder matters here.
    ASSERT_TRUE(UpdateDataToPgmVersion(dbObj().main(), 1218, "12.18", true).ok);
    dbObj().CloseMainConnection();
    // Without this the count of one database below would prove nothing, as there might be no copy
    // to leave out.
    ASSERT_TRUE(QFile::exists(rentals + ".v1218.bak"));
    TntUseLocalOrNetworkData location = ntUseLocalData;
    QString chosen;
    EXPECT_EQ(ntSelectDatabase("use", location, chosen), dbSelectOK);
    EXPECT_EQ(LocalDbCount, 1);
    // Compared as files and not as strings, so a different spelling of the same path does not fail
    // the test.
    EXPECT_EQ(QFileInfo(chosen), QFileInfo(rentals));
}

TEST_F(UpgradeStart, ACurrentFileLackingADefinedColumnOrIndexIsCompleted) {
    make(1230);
    // The version is already the current one, so no upgrade step runs. The missing index and
    // column have to be found by comparing the file with the defined structure.
    cli("drop index IrrInd; alter table prTbl1 drop column TICSL");
    ASSERT_TRUE(run()) << texts().join('\n').toStdString();
    EXPECT_EQ(cli("select count(*) from sqlite_master where name = 'IrrInd'"), "1");
    EXPECT_EQ(cli("select count(*) from pragma_table_info('prTbl1') where name = 'TICSL'"), "1");
    // Completing the structure is no upgrade of the version, so no old file is kept.
    EXPECT_FALSE(QFile::exists(copyPF(1230)));
}

// --- Two copies of the program on one old file -------------------------------------------------------

namespace {

// Carries the arguments of the child process. Where it is not set, as in an ordinary run of all
// tests, ChildProcess skips itself.
constexpr const char* kTwoCopiesVar = "QA_TWO_COPIES_CHILD";

// The sanitizers run the upgrade tens of times slower: a copy waits for the
// other one's upgrade for 8.6 s at most.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSharedRows = 20;
#else
// The number of rows sets how long an upgrade lasts, and with it how much time the second copy has
// to start in the middle of the first one's.
constexpr int kSharedRows = 200;
#endif

// What one copy's check did, as its child process wrote it.
struct CopyReport {
    // Stays false when the report is missing or has fewer than its two fixed lines, so a child
    // that ended early is not taken for one whose check failed.
    bool ran = false;
    bool ok = false;
    bool updatingTo1228 = false;
    QStringList texts;
};

CopyReport readCopyReport(const QString& pf) {
    CopyReport r;
    QFile f(pf);
    if (!f.open(QIODevice::ReadOnly))
        return r;
    // The first line is "ok" or "failed", the second "V12.28" or "-", and each further line is one
    // message. A report of "ok", "-" and nothing more is a copy that found the work done and said
    // nothing.
    const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    r.ran = lines.size() >= 2;
    r.ok = lines.value(0) == "ok";
    r.updatingTo1228 = lines.value(1) == "V12.28";
    // Turns the escaped line breaks back into real ones, undoing what the child did to keep a
    // message on one line.
    for (const QString& line : lines.mid(2))
        r.texts << QString(line).replace("\\n", "\n");
    return r;
}

QString fileText(const QString& pf) {
    QFile f(pf);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The file's inode and the time of its last change of inode data: a file
// written again and renamed over it has another.
std::pair<ino_t, qint64> fileIdentity(const QString& pf) {
    struct stat st {};
    if (::stat(QFile::encodeName(pf).constData(), &st) != 0)
        return {0, 0};
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2000000005. The zero pair above
    // stands for a file that cannot be read.
    return {st.st_ino, qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

// False on a timeout, on a closed pipe and on a wrong byte. At the end of the pipe poll reports it
// ready but read returns 0, so a lost partner is not mistaken for a signal.
bool waitForByte(int fd, char expected, int ms) {
    pollfd p{fd, POLLIN, 0};
    char byte = 0;
    return ::poll(&p, 1, ms) == 1 && ::read(fd, &byte, 1) == 1 && byte == expected;
}

// Waits for the child's end (killed after `ms`); true when it ended by itself with 0.
bool waitForChild(pid_t pid, int ms) {
    QElapsedTimer t;
    t.start();
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        // A child over its time is killed and then waited for without WNOHANG, so that it does not
        // remain as a zombie.
        if (t.elapsed() > ms) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A child ended by a signal fails the first test; one whose own checks failed has a status
    // other than 0 and fails the second.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// One copy of the program's check on the shared file, in a process of its
// own: "<documents>|<executable dir>|<file>|<report>|<signal fd>|<go fd>|<role>".
// Role "hold": once its upgrade holds the file's write lock (at the first
// write inside its transaction), it writes 'w' to the signal fd and goes on when a byte comes on the
// go fd. Role "wait": it writes 'b' once a write of its own waits for another
// copy's lock. Role "none": neither.
TEST(TwoCopiesCheck, ChildProcess) {
    const char* arg = std::getenv(kTwoCopiesVar);
    if (!arg)
        GTEST_SKIP() << "a copy of UpgradeStart.TwoCopiesStartingOnOneOldFileUpgradeItOnce";
    const QStringList parts = QString::fromUtf8(arg).split(QLatin1Char('|'));
    ASSERT_EQ(parts.size(), 7);
    // The child is a new process and knows nothing of the parent's folders, so they are set before
    // anything is opened.
    setFolderRoots({parts[0], parts[1]});
    const QString file = parts[2];
    const int signalFd = parts[4].toInt();
    const int goFd = parts[5].toInt();
    ASSERT_TRUE(dbObj().OpenMainConnection(file));
    // Once only (the connection calls a copy of its gate).
    bool signalled = false;
    if (parts[6] == "hold") {
        // The gate is called before a write. Writes outside a transaction pass at once; the first
        // one inside stops here, with the lock held, until the parent sends its byte. Returning
        // true lets the write go on.
        dbObj().main().setWriteGate([signalFd, goFd, &signalled](SqliteDb& db) {
            if (!signalled && db.inTransaction()) {
                signalled = true;
                const char w = 'w';
                EXPECT_EQ(::write(signalFd, &w, 1), 1);
                EXPECT_TRUE(waitForByte(goFd, 'g', 30000));
            }
            return true;
        });
    } else if (parts[6] == "wait") {
        // This hook runs again and again while a write waits for a lock, so its first call tells
        // the parent that this copy is blocked; later calls send nothing.
        dbServices().repaintPleaseWait = [signalFd, &signalled] {
            if (!signalled) {
                signalled = true;
                const char b = 'b';
                EXPECT_EQ(::write(signalFd, &b, 1), 1);
            }
        };
    }
    testMessages().answer(2);  // the dollar-rounding notice: the videos later
    const bool ok = RunCheckLocal(file, stAllowCheckTables);
    // Closed before the report is written, so that a parent reading the report finds the database
    // released by this copy.
    dbObj().CloseMainConnection();
    QStringList lines{ok ? "ok" : "failed", cfRec.UpdatingTo1228 ? "V12.28" : "-"};
    // A message may have several lines while the report has one line for each message, so line
    // breaks are written as a backslash and an n.
    for (const QString& t : checkTexts())
        lines << QString(t).replace("\n", "\\n");
    QFile report(parts[3]);
    ASSERT_TRUE(report.open(QIODevice::WriteOnly));
    report.write((lines.join('\n') + '\n').toUtf8());
}

TEST_F(UpgradeStart, TwoCopiesStartingOnOneOldFileUpgradeItOnce) {
    // A 12.05 file whose first loans have interest-only years (12.19 makes
    // months of them once: 5 gives 60, twice 720).
    std::vector<OldProperty> props;
    for (int i = 1; i <= kSharedRows; ++i) {
        props.push_back(oldSampleProperty(i));
        // Odd properties get 5 years and even ones 0, so the comparison covers loans that the step
        // changes and loans that it leaves at zero.
        props.back().mtg1InterestOnlyYears = i % 2 ? 5 : 0;
    }
    ASSERT_TRUE(writeOldDatabase(m_path, 1205, props).isEmpty());
    addUserRow(1, "Ann Lee", "Ann");
    const QString pristine = m_dir->filePath("pristine.qadb");
    // Copied before the check below upgrades m_path. Every trial starts from this untouched 12.05
    // file.
    ASSERT_TRUE(QFile::copy(m_path, pristine));
    // The file upgraded once, by one check.
    testMessages().answer(2);
    ASSERT_TRUE(run()) << texts().join('\n').toStdString();
    dbObj().CloseMainConnection();
    const QStringList tables{"prTbl1", "mtTbl"};
    QList<QStringList> once;
    // The rows of a single upgrade are the measure for all trials. Stamps are left out because
    // each upgrade writes its own times.
    for (const QString& table : tables)
        once << storedRowsWithoutStamps(m_path, table);
    ASSERT_EQ(once[0].size(), kSharedRows);
    ASSERT_EQ(cli("select MtgArmInterestOnlyYears from mtTbl where prTbl1ID = 1 and MtgNumber = 1"), "60");

    const FolderRoots roots = folderRoots();
    const QString shared = m_dir->filePath("Shared.qadb");
    const QString kept = shared + ".v1205.bak";
    int trial = 0;
    auto logPF = [&] { return m_dir->filePath(QStringLiteral("copy%1.log").arg(trial)); };
    auto copyLog = [&] { return fileText(logPF()).toStdString(); };
    auto startCopy = [&](const char* role, int signalFd, int goFd, const QString& report) {
        // A report left from the trial before would pass for this child's. With it removed, a
        // child that writes nothing reads as not run.
        QFile::remove(report);
        const QString value = QStringList{roots.documents, roots.executableDir, shared, report,
                                          QString::number(signalFd), QString::number(goFd), role}
                                  .join('|');
        return spawnTestChild("TwoCopiesCheck.ChildProcess", kTwoCopiesVar, value.toStdString(),
                              m_dir->path().toStdString(), logPF().toStdString());
    };
    auto freshFile = [&] {
        ++trial;
        // The kept copy goes too, or an old one could satisfy the next trial. A journal left
        // beside a fresh file could be played back into it by SQLite.
        for (const QString& f : {shared, kept, shared + "-journal"})
            QFile::remove(f);
        ASSERT_TRUE(QFile::copy(pristine, shared));
    };
    // The file holds one upgrade; one copy upgraded it and told it, the
    // other said nothing; the kept copy is of the old file.
    auto expectOneUpgrade = [&](const CopyReport& a, const CopyReport& b) {
        ASSERT_TRUE(a.ran && b.ran) << copyLog();
        EXPECT_TRUE(a.ok && b.ok) << (a.texts + b.texts).join('\n').toStdString();
        for (int k = 0; k < tables.size(); ++k)
            EXPECT_EQ(storedRowsWithoutStamps(shared, tables[k]), once[k]) << tables[k].toStdString();
        EXPECT_EQ(sqliteCliOut(shared, "select DataVersion from Fixed"), "12.30");
        // Exactly one of the two has the flag. Both would mean two upgrades, neither would mean
        // none.
        EXPECT_NE(a.updatingTo1228, b.updatingTo1228);
        const CopyReport& upgraded = a.updatingTo1228 ? a : b;
        const CopyReport& second = a.updatingTo1228 ? b : a;
        EXPECT_TRUE(upgraded.texts.contains(kNoticeText)) << upgraded.texts.join('\n').toStdString();
        EXPECT_EQ(second.texts, QStringList{});
        // A copy made after the upgrade would hold 12.30, so 12.05 shows that it was taken from
        // the old file and not replaced later.
        EXPECT_EQ(sqliteCliOut(kept, "select DataVersion from Fixed"), "12.05");
    };
    const QString reportA = m_dir->filePath("a.report"), reportB = m_dir->filePath("b.report");

    // Overlap made certain: the first copy holds its upgrade's write lock
    // until the second has read the old version and waits for that lock.
    {
        SCOPED_TRACE("the second waits for the first's lock");
        freshFile();
        int aSignal[2], aGo[2], bSignal[2];
        ASSERT_EQ(::pipe(aSignal), 0);
        ASSERT_EQ(::pipe(aGo), 0);
        ASSERT_EQ(::pipe(bSignal), 0);
        // The first child writes to aSignal and reads from aGo; the parent uses the other ends.
        const pid_t a = startCopy("hold", aSignal[1], aGo[0], reportA);
        ASSERT_GT(a, 0);
        const bool holding = waitForByte(aSignal[0], 'w', 30000);
        // Taken while the first copy stands still inside its transaction. The kept copy is already
        // there, and any later rewriting by the second would change its inode or time.
        const std::pair<ino_t, qint64> keptThen = fileIdentity(kept);
        // Started only when the lock is known to be held; otherwise -1 makes the steps for the
        // second copy fall away. The role "wait" does not use a go fd.
        const pid_t b = holding ? startCopy("wait", bSignal[1], -1, reportB) : -1;
        const bool waiting = b > 0 && waitForByte(bSignal[0], 'b', 30000);
        const char go = 'g';
        // Sent whether or not the second copy got as far as waiting, so that the first does not
        // stand at its gate until its own 30 s are over.
        EXPECT_EQ(::write(aGo[1], &go, 1), 1);
        EXPECT_TRUE(waitForChild(a, 60000));
        if (b > 0) {
            EXPECT_TRUE(waitForChild(b, 60000));
        }
        // Closed before the ASSERT, which may leave the function with the pipes still open.
        for (int fd : {aSignal[0], aSignal[1], aGo[0], aGo[1], bSignal[0], bSignal[1]})
            ::close(fd);
        ASSERT_TRUE(holding && waiting) << copyLog();
        const CopyReport first = readCopyReport(reportA), second = readCopyReport(reportB);
        expectOneUpgrade(first, second);
        EXPECT_TRUE(first.updatingTo1228);
        // The second copy made no copy of its own over the first's.
        EXPECT_NE(keptThen.first, ino_t(0));
        EXPECT_EQ(fileIdentity(kept), keptThen);
    }

    // Started at gaps from none to while the first is in the middle of its
    // upgrade (a copy's check takes `whole` here).
    freshFile();
    QElapsedTimer clock;
    // The time includes the start of the process as well as its check, as it does for the copies
    // below, so fractions of it fall within a copy's run.
    clock.start();
    const pid_t alone = startCopy("none", -1, -1, reportA);
    ASSERT_TRUE(waitForChild(alone, 60000));
    const qint64 whole = clock.elapsed();
    ASSERT_TRUE(readCopyReport(reportA).updatingTo1228);
    RecordProperty("checkMs", int(whole));
    // With a whole of 400 ms the last three gaps are 100, 200 and 300 ms. The fixed gaps cover two
    // copies that start almost together.
    for (const qint64 gapMs : {qint64(0), qint64(1), qint64(2), qint64(5), qint64(10), qint64(20), qint64(50),
                               whole / 4, whole / 2, whole * 3 / 4}) {
        SCOPED_TRACE("gap " + std::to_string(gapMs) + " ms");
        freshFile();
        const pid_t a = startCopy("none", -1, -1, reportA);
        std::this_thread::sleep_for(std::chrono::milliseconds(gapMs));
        // Nothing holds either copy back here, so either may be the one that upgrades;
        // expectOneUpgrade accepts both orders.
        const pid_t b = startCopy("none", -1, -1, reportB);
        ASSERT_TRUE(a > 0 && b > 0);
        EXPECT_TRUE(waitForChild(a, 60000));
        EXPECT_TRUE(waitForChild(b, 60000));
        expectOneUpgrade(readCopyReport(reportA), readCopyReport(reportB));
    }
}

// --- The real start --------------------------------------------------------------------------------

TEST(UpgradeRealStart, AnOldDatabaseIsUpgradedAtStartAndTheWindowShowsItsProperties) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    setFolderRoots({home.filePath("Documents"), QStringLiteral(QA_BINARY_DIR)});
    const QString rentals = home.filePath("Documents/QuorvaneAnalyzer/Databases/Rentals.qadb");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(rentals).absolutePath()));
    std::vector<OldProperty> props;
    for (int i = 1; i <= 3; ++i) props.push_back(oldSampleProperty(i));
    // The first property has five interest-only years, for the 60 months looked up at the end.
    props[0].mtg1InterestOnlyYears = 5;
    ASSERT_TRUE(writeOldDatabase(rentals, 1218, props).isEmpty());
    sqliteCliOut(rentals, "insert into Agents (agNickID, agName, agNick) values (1, 'Pat Doe', 'Pat')");
    restartProgramState();
    // Given again after the state was restarted, so that runApplication works in this test's
    // folders whatever the restart did to the roots.
    setFolderRoots({home.filePath("Documents"), QStringLiteral(QA_BINARY_DIR)});

    char name[] = "quorvane-analyzer";
    char* argv[] = {name, nullptr};
    QStringList dialogs;
    QString versionAtNotice;
    int rows = -1;
    // runApplication does not return until the program ends, so a timer plays the user. Its ticks
    // also arrive in the event loop of a modal dialog, which is how the dialogs get answered.
    auto* driver = new QTimer(qApp);
    driver->setInterval(25);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(driver, &QTimer::timeout, [&] {
        // A start that hangs is ended after 90 s with exit code 9, which the check of rc then
        // reports.
        if (clock.elapsed() > 90000) {
            driver->stop();
            QCoreApplication::exit(9);
            return;
        }
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top->objectName() != "DialogMacFm")
                continue;
            const QLabel* text = top->findChild<QLabel*>("MsgLbl");
            // The title and the text are joined with a colon; the rounding notice is noted by its
            // title alone, which is why dialogs[0] is compared without a text.
            dialogs << top->windowTitle() + (text && top->windowTitle() != "Dollar Rounding" ? ": " + text->text() : QString());
            if (top->windowTitle() == "Dollar Rounding") {
                // Read while the notice is still open, before its button is pressed, so the value
                // shows that the upgrade was already committed.
                versionAtNotice = sqliteCliOut(rentals, "select DataVersion from Fixed");
                for (QPushButton* b : top->findChildren<QPushButton*>())
                    if (b->text() == "View the help videos later for rounding help.")
                        b->click();
            } else {
                // The V12.28 question: "No, I am not"; any other message: its first button.
                QPushButton* press = nullptr;
                for (QPushButton* b : top->findChildren<QPushButton*>())
                    if (b->objectName().startsWith("Button") && (!press || b->text() == "No, I am not"))
                        press = b;
                if (press)
                    press->click();
                else
                    top->close();
            }
            // One dialog for each tick: the press may open or destroy windows, and the list being
            // walked would no longer be true.
            return;
        }
        TcfTabFm* fm = cfTabFm();
        // A visible window is not enough, since the start goes on after it is shown. The rows are
        // counted once the start has finished and before the window closes.
        if (fm && fm->isVisible() && startState().FFinishedWithFormShow) {
            driver->stop();
            rows = fm->PropTree()->topLevelItemCount();
            fm->FForceClose = true;
            fm->close();
        }
    });
    driver->start();
    const int rc = runApplication(1, argv);
    delete driver;
    // Closed before the file is read by its path below.
    dbObj().CloseMainConnection();
    EXPECT_EQ(rc, 0);
    // The notice after the upgrade, then the start's V12.28 question that the upgrade's flag asks for.
    ASSERT_GE(dialogs.size(), 3) << dialogs.join('\n').toStdString();
    EXPECT_EQ(dialogs[0], "Dollar Rounding");
    EXPECT_EQ(dialogs[1], "Information: We will update your Sample Properties\nto make them compatible with V12.28.")
        << dialogs.join('\n').toStdString();
    // The part before the first colon is the title, so the wording of the question is not tied
    // down.
    EXPECT_EQ(dialogs[2].section(':', 0, 0), "V12.28");
    EXPECT_EQ(versionAtNotice, "12.30");
    // The three upgraded properties and the four "Purchase and Hold" samples
    // that the V12.28 question imported: the list is reloaded after the import.
    EXPECT_EQ(rows, 7);
    // Counts the upgraded properties apart from the imported samples, so that three of the seven
    // rows are known to be the user's own.
    EXPECT_EQ(sqliteCliOut(rentals, "select count(*) from prTbl1 where Address like '% Elm Street'"), "3");
    EXPECT_EQ(sqliteCliOut(rentals, "select DataVersion from Fixed"), "12.30");
    EXPECT_EQ(sqliteCliOut(rentals, "select MtgArmInterestOnlyYears from mtTbl where prTbl1ID = 1 and MtgNumber = 1"), "60");
    EXPECT_EQ(sqliteCliOut(rentals + ".v1218.bak", "pragma integrity_check"), "ok");
}
