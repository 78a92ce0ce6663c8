// The check of an opened database on real files: required tables, the
// improper-shutdown question and the doctor, versions, users and passwords.
#include "app/check_local.h"
#include "app/main_window.h"
#include "app/user_dialogs.h"
#include "common/files/ini.h"
#include "database/fixed_row.h"
#include "common/services.h"
#include "model/property.h"
#include "tests/database/test_agent_support.h"
#include "tests/common/ui/modal_helpers.h"
#include "tests/support/scratch_mount.h"
#include "common/forms/form_sizes.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <sqlite3.h>

namespace {

// Runs the check made when a database is opened, RunCheckLocal, on real SQLite files and judges it
// by its result, the recorded messages and the content of the file. A test prepares the file
// through cli, then queues its message answers or dialog handlers, and calls run() last, because
// run() asks its questions before it returns. CloudReadOnly, the read-only mark, the folder roots
// and the user settings outlive a single run, so tests set them before a run or put them back
// after it. The later tests damage index and table pages and compare the check at the open with
// the one in the background.
class CheckLocalTest : public AgentDbTest {
protected:
    // The base set-up comes first, because the steps below use the folder and the connection it
    // provides.
    void SetUp() override {
        AgentDbTest::SetUp();
        dbObj().CloseMainConnection();  // the check opens DataRec's database itself
        // An installed folder of this test's own, with a help database.
        m_roots = folderRoots();
        const QString exe = m_dir->filePath("exe");
        ASSERT_TRUE(QDir().mkpath(exe + "/share/" + PgmRec.PgmExeDir));
        // The documents root stays as it was; only the program folder moves into the test's
        // directory.
        setFolderRoots({m_roots.documents, exe});
        // Made after the roots are switched, so that the path leads into the test's own folder.
        sqliteCliOut(paGetHelpDbPF(), "create table cfHelp (HelpNum INTEGER, HelpDesc VARCHAR(50), HelpBlobIs INTEGER, HelpBlob BLOB)");
    }
    // Undoes SetUp in reverse: the help database is closed and the roots are restored before the
    // base cleans up.
    void TearDown() override {
        dbCloseConnection(DM().HelpConnection);
        setFolderRoots(m_roots);
        AgentDbTest::TearDown();
    }
    FolderRoots m_roots;
    QString flag() const { return paGetTempDataFilesPath() + "AppException.flg"; }
    // An empty file is enough, since its existence is the signal.
    void writeFlag() {
        QFile f(flag());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Leaves exactly one row in Fixed. The text goes between single quotes as it stands, so it
    // must not contain one.
    void setVersion(const QString& v) { cli("delete from Fixed; insert into Fixed (DataVersion) values ('" + v + "')"); }
    // The first message of a caption (an empty one when none came).
    RecordedMessage question(const QString& caption) {
        for (const RecordedMessage& m : testMessages().messages())
            if (m.caption == caption)
                return m;
        // The test is marked as failed but goes on, with an empty record to compare.
        ADD_FAILURE() << "no message " << caption.toStdString();
        return {};
    }
    bool run() { return RunCheckLocal(m_path, stAllowCheckTables); }
    // The messages but the help database's (there is none in the tests).
    QStringList texts() {
        QStringList out;
        for (const QString& t : testMessages().texts())
            if (!t.contains("OpenHelpFilesConnectionAndTable") && !t.startsWith("dbOpenConnection"))
                out << t;
        return out;
    }
    int countCaption(const QString& caption) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const RecordedMessage& m : testMessages().messages()) n += m.caption == caption;
        return n;
    }
};

// Arms a handler for the password dialog and returns at once, so it has to be called before run().
// The entries are copied into the handler, which runs after this function has ended. A refused
// entry leaves the dialog open for the next one.
void typePassword(const QStringList& entries) {
    whenModalOfClass<TagPasswordFm>([entries](TagPasswordFm* fm) {
        for (const QString& e : entries) {
            fm->PasswordEdit->setText(e);
            fm->OKBtn->click();
        }
    });
}

}  // namespace

TEST_F(CheckLocalTest, AMissingTableIsCreatedWithoutTheDoctorQuestion) {
    // A single user without a password is logged in without a dialog, which the tests that are not
    // about users rely on.
    addUserRow(1, "Ann Lee", "Ann");
    // One table and one index go missing; the count of 2 below means that both were made again.
    cli("drop table Keywords; drop index IrrInd");
    ASSERT_TRUE(run());
    EXPECT_EQ(cli("select count(*) from sqlite_master where name in ('Keywords', 'IrrInd')"), "2");
    EXPECT_EQ(countCaption("Run the Doctor?"), 0);
    EXPECT_EQ(cli("select DataVersion from Fixed"), "12.30");
    EXPECT_EQ(curAgent().agName, "Ann Lee");
    EXPECT_EQ(gl2.UserFilterIDStr, "01");
    EXPECT_FALSE(TablesAndIndexesChecked);  // cleared after the check
    EXPECT_TRUE(texts().isEmpty()) << texts().join('\n').toStdString();
}

TEST_F(CheckLocalTest, AMissingHelpDatabaseOnlyShowsAnInternalError) {
    addUserRow(1, "Ann Lee", "Ann");
    // Closed first, so that the next check has to look for the file instead of using an open
    // connection.
    dbCloseConnection(DM().HelpConnection);
    const QString help = paGetHelpDbPF();
    ASSERT_TRUE(QFile::remove(help));
    ASSERT_TRUE(run());
    // Read from the full message list, because texts() filters this very message out.
    EXPECT_TRUE(testMessages().has("Error: OpenHelpFilesConnectionAndTable, Could not find \"" + help + "\""))
        << testMessages().texts().join('\n').toStdString();
    EXPECT_EQ(curAgent().agName, "Ann Lee");
}

TEST_F(CheckLocalTest, TheFlagFileBringsTheDoctorQuestionOnceAndIsGoneBeforeIt) {
    addUserRow(1, "Ann Lee", "Ann");
    // The program's schema has no such index. The doctor drops it, so whether it is still there
    // tells whether the doctor ran.
    cli("create index Extra on mtTbl (MtgNumber)");
    writeFlag();
    // Starts as true, so that false can only come from the wrapper below finding the flag gone.
    bool flagThereAtQuestion = true;
    auto recorder = commonServices().messages.show;
    // Wraps the recorder to look at the flag file at the moment the question appears. The recorder
    // is held by copy and still records the message and gives the queued answer.
    commonServices().messages.show = [&, recorder](const MessageRequest& r) {
        if (r.caption == "Run the Doctor?")
            flagThereAtQuestion = QFile::exists(flag());
        return recorder(r);
    };
    // Answers count the buttons from 1, so 2 is the second one listed below.
    testMessages().answer(2);  // Run the doctor
    ASSERT_TRUE(run());
    // The wrapper refers to local variables, so it must be gone before the test returns.
    commonServices().messages.show = recorder;
    EXPECT_EQ(countCaption("Run the Doctor?"), 1);
    EXPECT_FALSE(flagThereAtQuestion);
    EXPECT_EQ(cli("select count(*) from sqlite_master where name = 'Extra'"), "0");  // the doctor ran
    const RecordedMessage q = question("Run the Doctor?");
    EXPECT_EQ(q.buttons, QStringList({"Ignore the problem", "Run the doctor"}));
    EXPECT_EQ(q.text, "The last time the program ran it shut down improperly.;;Most likely there is no problem,;"
                      "but you may run the Doctor if you wish.");

    // The next check finds no flag and asks nothing.
    testMessages().clear();
    ASSERT_TRUE(run());
    EXPECT_EQ(countCaption("Run the Doctor?"), 0);
}

TEST_F(CheckLocalTest, NoErrorChecksLeavesTheFlagAndDoctorRunsTheDoctor) {
    addUserRow(1, "Ann Lee", "Ann");
    writeFlag();
    // With this parameter the flag is not looked at: nothing is asked and the file stays for the
    // second half of the test.
    sySetParams({"NoErrorChecks"});
    ASSERT_TRUE(run());
    EXPECT_TRUE(QFile::exists(flag()));
    EXPECT_EQ(countCaption("Run the Doctor?"), 0);

    cli("create index Extra on mtTbl (MtgNumber)");
    // This parameter runs the doctor without asking, and the flag left by the first run is removed
    // as well.
    sySetParams({"doctor"});
    ASSERT_TRUE(run());
    EXPECT_FALSE(QFile::exists(flag()));
    EXPECT_EQ(cli("select count(*) from sqlite_master where name = 'Extra'"), "0");
    EXPECT_EQ(countCaption("Run the Doctor?"), 0);
}

TEST_F(CheckLocalTest, NewerDataAsksAndHaltingShowsTheDownloadText) {
    addUserRow(1, "Ann Lee", "Ann");
    setVersion("12.31");
    testMessages().answer(1);  // Halt program
    EXPECT_FALSE(run());
    // The three messages are the version question, the download text and the halt notice, in that
    // order.
    ASSERT_EQ(texts().size(), 3) << texts().join('\n').toStdString();
    const RecordedMessage q = question("Program Version Error");
    EXPECT_EQ(q.text, "Program Version: 12.30N;Data Version: 12.31;;The program version is lower than the data "
                      "version.;To prevent problems, you should install Quorvane Analyzer V 12.31");
    EXPECT_EQ(q.buttons, QStringList({"Halt program", "Risk database damage by running current program"}));
    EXPECT_TRUE(texts()[1].startsWith("Please download and install Quorvane Analyzer V 12.31 or higher;from the "
                                      "Support page of "))
        << texts()[1].toStdString();
    EXPECT_EQ(texts().last(), "Halting the program.");
    EXPECT_EQ(cli("select DataVersion from Fixed"), "12.31");

    // Risking it, and Yes: the check goes on and the newer version stays.
    testMessages().clear();
    // The first answer takes the risk, the second says Yes to the confirmation.
    testMessages().answers({2, 1});
    EXPECT_TRUE(run());
    ASSERT_EQ(texts().size(), 2) << texts().join('\n').toStdString();
    EXPECT_EQ(texts()[1], "Risk database damage?");
    EXPECT_EQ(cli("select DataVersion from Fixed"), "12.31");
    // ... and No halts.
    testMessages().clear();
    testMessages().answers({2, 2});
    EXPECT_FALSE(run());
    EXPECT_EQ(texts().last(), "Halting the program.");
}

TEST_F(CheckLocalTest, OlderDataIsRefusedOrUpgraded) {
    addUserRow(1, "Ann Lee", "Ann");
    // Too old: refused, the version kept.
    setVersion("12.04");
    // 12.04 lies below the 12.17 named in the message, so the data must pass through that version
    // first and is not touched here.
    EXPECT_FALSE(run());
    QStringList t = texts();
    ASSERT_EQ(t.size(), 2) << t.join('\n').toStdString();
    EXPECT_TRUE(t[0].startsWith("Program Version: 12.30N;Data Version: 12.04;;You must install and run Quorvane "
                                "Analyzer V 12.17;before you can use Quorvane Analyzer V 12.30N.;;Call Tech Support at "))
        << t[0].toStdString();
    EXPECT_EQ(t[1], "Halting the program.");
    EXPECT_EQ(cli("select DataVersion from Fixed"), "12.04");
    // 12.29 is upgraded (its copy kept beside it) and the check goes on.
    testMessages().clear();
    // 12.29 is near enough to be upgraded in place. The copy carries the old version without its
    // dot, hence ".v1229.bak".
    setVersion("12.29");
    EXPECT_TRUE(run()) << texts().join('\n').toStdString();
    EXPECT_TRUE(texts().isEmpty()) << texts().join('\n').toStdString();
    EXPECT_EQ(cli("select DataVersion from Fixed"), "12.30");
    EXPECT_TRUE(QFile::exists(m_path + ".v1229.bak"));
    QFile::remove(m_path + ".v1229.bak");
}

TEST_F(CheckLocalTest, TheVersionMessagesGiveTheSupportAddressesOfTheUserSettings) {
    addUserRow(1, "Ann Lee", "Ann");
    // The folder of the settings file has to exist before the file is written.
    ASSERT_TRUE(paCheckCreateIniFilesPath());
    {
        IniFile ini(paGetUserIniPF());
        // The message must show the host alone, so this address also has a scheme, a port, a path
        // and a query that have to be dropped.
        ini.writeString("Help", "WebSiteURL", "https://help.example.test:8443/start?from=qa");
        ini.writeString("Help", "Telephone", "+1 (555) 014-9900");
    }
    struct Case {
        const char* version;
        const char* message;
    };
    const Case cases[] = {
        {"12.31", "Please download and install Quorvane Analyzer V 12.31 or higher;from the Support page of "
                  "help.example.test"},
        {"12.04", "Program Version: 12.30N;Data Version: 12.04;;You must install and run Quorvane Analyzer V 12.17;"
                  "before you can use Quorvane Analyzer V 12.30N.;;Call Tech Support at +1 (555) 014-9900 for help."},
    };
    for (const Case& c : cases) {
        testMessages().clear();
        testMessages().answer(1);  // a newer version: Halt program
        // The two versions lead to different messages, one naming the web host and the other the
        // telephone number, and the check stops for both.
        setVersion(c.version);
        EXPECT_FALSE(run()) << c.version;
        EXPECT_TRUE(texts().contains(c.message)) << texts().join('\n').toStdString();
    }
    // Removed so that later tests do not see these settings.
    QFile::remove(paGetUserIniPF());
}

TEST_F(CheckLocalTest, AnEmptyUserTableShowsWelcomeAndClosingItStopsTheStart) {
    // Closing the welcome dialog creates no user, so the check fails and Agents stays empty.
    whenModalOfClass<TWelcomeFm>([](TWelcomeFm* fm) { fm->reject(); });
    EXPECT_FALSE(run());
    EXPECT_EQ(texts(), QStringList({"No user was created."}));
    EXPECT_EQ(userCount(), 0);

    whenModalOfClass<TWelcomeFm>([](TWelcomeFm* fm) {
        fm->NameEdit->setText("Bob Smith");
        fm->OKBtn->click();
    });
    EXPECT_TRUE(run());
    // The nickname is the first word of the name entered, and the first user gets ID 1.
    EXPECT_EQ(cli("select agNickID, agNick from Agents"), "1|Bob");
    EXPECT_EQ(curAgent().agUserName, "Bob");
}

TEST_F(CheckLocalTest, AClearPasswordLogsInOnceAndIsThenKeptAsAHash) {
    // The password is stored in clear here, as the starting point for the change to a hash.
    addUserRow(1, "Ann Lee", "Ann", "secret", "cat");
    typePassword({"secret"});
    ASSERT_TRUE(run());
    // Read after the login, which has replaced the clear text; the value is kept to compare with
    // the next login.
    const QString stored = cli("select agPw from Agents");
    EXPECT_TRUE(stored.startsWith("pbkdf2-sha256$")) << stored.toStdString();
    EXPECT_FALSE(stored.contains("secret"));
    EXPECT_EQ(curAgent().agName, "Ann Lee");

    // The next start accepts the same password against the hash.
    curAgent().Initialize();
    // The first entry differs just in its capital letter and is refused; the second is accepted in
    // the same dialog.
    typePassword({"Secret", "secret"});
    ASSERT_TRUE(run());
    EXPECT_EQ(curAgent().agID, 1);
    // Logging in against a hash leaves the stored value as it is.
    EXPECT_EQ(cli("select agPw from Agents"), stored);

    // Three wrong entries halt.
    curAgent().Initialize();
    testMessages().clear();
    // The third wrong entry ends the dialog, and the halt notice is the one message.
    typePassword({"a", "b", "c"});
    EXPECT_FALSE(run());
    EXPECT_EQ(texts(), QStringList({"Halting the program."}));
}

TEST_F(CheckLocalTest, SeveralUsersStartWithLastAgentIdAndTheChoiceIsWrittenBack) {
    addUserRow(1, "Zoe Adams", "Zoe");
    addUserRow(2, "Al Brown", "Al");
    {
        // The block ends this settings object before run() reads the same file.
        IniFile ini(paGetUserIniPF());
        ini.writeInt64("Network", "LastAgentID", 2);
    }
    QString preselected;
    whenModalOfClass<TusSelFm>([&preselected](TusSelFm* fm) {
        // Read before the selection is changed, so this is the user the dialog offered by itself.
        preselected = fm->LB->currentItem()->text();
        fm->LB->setCurrentItem(fm->LB->findItems("Zoe", Qt::MatchExactly).first());
        fm->OKBtn->click();
    });
    ASSERT_TRUE(run());
    EXPECT_EQ(preselected, "Al");
    EXPECT_EQ(curAgent().agID, 1);
    // The choice replaces the 2 written above; a result of 0 would mean the entry is missing.
    EXPECT_EQ(IniFile(paGetUserIniPF()).readInt64("Network", "LastAgentID", 0), 1);
    EXPECT_FALSE(testMessages().has("TAgent.UpdateAgent, Could not locate agID = 0"));
}

TEST_F(CheckLocalTest, AReadOnlyFileIsCheckedWithoutWrites) {
    addUserRow(1, "Ann Lee", "Ann");
    // An empty version must still be empty at the end, which shows that the check did not stamp
    // the file.
    setVersion("");
    ASSERT_TRUE(dbObj().OpenMainConnection(m_path));
    // The mark is set on the connection before the check, which has to respect it.
    dbObj().main().setReadOnlyMarked(true);
    EXPECT_TRUE(run()) << texts().join('\n').toStdString();
    EXPECT_EQ(cli("select DataVersion is null or DataVersion = '' from Fixed"), "1");
    EXPECT_EQ(curAgent().agName, "Ann Lee");
}

TEST_F(CheckLocalTest, AFileThatCannotBeOpenedOrRepairedStopsTheCheck) {
    const QString missing = m_dir->filePath("gone.qadb");
    // A missing file is an error at this point.
    EXPECT_FALSE(RunCheckLocal(missing, stAllowCheckTables));
    EXPECT_EQ(texts().last(), "CheckLocal, unable to siOpenQuorvaneDatabaseLocalOrRemote");

    // A required table that cannot be made: a view holds its name.
    testMessages().clear();
    // Tables and views share their names in SQLite, so the table cannot be created while the view
    // exists. The view must also survive the attempt.
    cli("drop table People; create view People as select 1 as x");
    EXPECT_FALSE(run());
    EXPECT_EQ(texts().last(), "Required tables are missing");
    EXPECT_EQ(cli("select type from sqlite_master where name = 'People'"), "view");
}

TEST_F(CheckLocalTest, TheDoctorMenuLeavesTheShownPropertyAsItWas) {
    addUserRow(1, "Ann Lee", "Ann");
    ASSERT_TRUE(run());
    ASSERT_TRUE(dbObj().OpenMainConnection(m_path));
    TcfTabFm fm;
    // Replaces the start sequence with an empty one, since the check has already run above.
    fm.startSequence = [](TcfTabFm&) {};
    fm.FormShow();
    QAction* item = fm.menuItem("DatabaseDoctorMenu");
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->isEnabled());
    // These edits exist in memory alone. If the doctor loaded the property again from the
    // database, they would be lost.
    fm.FProp->DR.cfAddress = "Unsaved Edit Lane";
    fm.FProp->DR.cfBuyerPrice = 123456;
    cli("create index Extra on mtTbl (MtgNumber)");
    testMessages().clear();
    testMessages().answer(1);
    // The extra index shows that the doctor ran, and the unchanged fields show that it left the
    // property on screen alone.
    item->trigger();
    EXPECT_EQ(testMessages().texts().value(0), "Run the database doctor to fix tables and indexes?");
    EXPECT_EQ(cli("select count(*) from sqlite_master where name = 'Extra'"), "0");
    EXPECT_EQ(fm.FProp->DR.cfAddress, "Unsaved Edit Lane");
    EXPECT_EQ(fm.FProp->DR.cfBuyerPrice, 123456);
}

TEST_F(CheckLocalTest, AFailedAddInWelcomeClosesWithOkAndTheStartStopsWithNoUsers) {
    // The trigger makes each insert into Agents fail, while reading and the rest of the check
    // still work.
    cli("create trigger NoUsers before insert on Agents begin select raise(abort, 'no new users'); end");
    whenModalOfClass<TWelcomeFm>([](TWelcomeFm* fm) {
        fm->NameEdit->setText("Bob Smith");
        fm->OKBtn->click();
    });
    EXPECT_FALSE(run());
    const QStringList t = texts();
    ASSERT_FALSE(t.isEmpty());
    EXPECT_TRUE(t.first().startsWith("Error: The changes could not be saved in the database \""))
        << t.join('\n').toStdString();
    // The trigger's own text has to reach the user, so that the cause is visible.
    EXPECT_TRUE(t.first().endsWith("\": no new users.")) << t.join('\n').toStdString();
    // The dialog closed with OK although nothing was stored, so the check counts the users again
    // and stops here.
    EXPECT_EQ(t.last(), "No Users Exist");
}

// The data-version check in its import mode (upgrade mode 1).
static bool checkAsImport() {
    // The structure is checked before the versions are read, because they come from the Fixed
    // table.
    if (!CheckDataStructure(stAllowCheckTables))
        return false;
    int pgmVer = 0, dataVer = 0;
    QString dataVerStr;
    Fxd().GetPgmVerAndDataVer(pgmVer, dataVer, dataVerStr);
    return CheckDataVersion(1, pgmVer, dataVer, dataVerStr);
}

TEST_F(CheckLocalTest, AnImportedCopyWithNewerDataIsAskedAboutToo) {
    setVersion("12.31");
    ASSERT_TRUE(dbObj().OpenMainConnection(m_path));
    testMessages().answer(1);  // Halt program
    // Called directly, the version check halts by throwing; through RunCheckLocal the same halt
    // shows as false.
    try {
        checkAsImport();
        // Reached only when nothing was thrown.
        ADD_FAILURE() << "no halt";
    } catch (const EStartDatErr& e) {
        EXPECT_EQ(e.text(), "Halting the program.");
    }
    EXPECT_EQ(question("Program Version Error").buttons.size(), 2);

    // Going on: the copy passes and no user is asked for (its Agents is empty).
    testMessages().clear();
    testMessages().answers({2, 1});
    EXPECT_TRUE(checkAsImport());
    EXPECT_EQ(countCaption("Welcome"), 0);
    EXPECT_EQ(cli("select DataVersion from Fixed"), "12.31");
}

namespace {

// True when SQLite's integrity check of the file says "ok".
bool integrityOk(const QString& pf) {
    // Starts as null so that the close below is harmless if no handle was made; after a failed
    // open that did make one, it still has to be closed.
    sqlite3* db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(pf.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        // A sound file gives exactly one row, "ok". The second step must therefore report the end,
        // since a damaged file can list several problems.
        if (sqlite3_prepare_v2(db, "pragma integrity_check", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            ok = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok" &&
                 sqlite3_step(st) == SQLITE_DONE;
        // The statement goes first, because sqlite3_close refuses to close a connection that still
        // has one.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return ok;
}

// Gives an empty array when the file cannot be opened.
QByteArray fileContent(const QString& pf) {
    QFile f(pf);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Inverts bytes of the page of an index or table: the page's own header
// (bytes 0..7), or the whole page past it.
void damagePage(const QString& pf, int page, int pageSize, bool wholePage) {
    QFile f(pf);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    QByteArray bytes = f.readAll();
    // SQLite numbers its pages from 1: with 4096-byte pages, page 3 starts at 2 * 4096 = 8192.
    const qsizetype at = qsizetype(page - 1) * pageSize;
    ASSERT_LE(at + pageSize, bytes.size());
    const qsizetype from = wholePage ? at + 8 : at, to = wholePage ? at + pageSize : at + 8;
    // Inverting changes each byte in the range whatever it held, so the damage is certain, and the
    // file keeps its size.
    for (qsizetype i = from; i < to; ++i) bytes[i] = char(~bytes[i]);
    ASSERT_TRUE(f.seek(0));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

}  // namespace

TEST_F(CheckLocalTest, ADamagedDatabaseOffersTheDoctorReadOnlyUseOrHalting) {
    struct Case {
        const char* what;      // the index or table whose page is damaged
        bool wholePage;
        int answer;            // 1 doctor, 2 read-only, 3 halt
        bool ok;               // the check's result
        bool sound;            // integrity_check "ok" afterwards
    } cases[] = {
        {"ImageInd", true, 1, true, true},    // an index the doctor builds again
        {"ImageInd", false, 2, true, false},  // left as it is, used read-only
        {"prTbl1", false, 3, false, false},   // a table's page: halting
    };
    // Kept as the undamaged source, from which each case makes a fresh file.
    const QString intact = m_dir->filePath("intact.qadb");
    addUserRow(1, "Ann Lee", "Ann");
    for (int i = 0; i < 40; ++i)
        cli(QStringLiteral("insert into imTbl (prTbl1ID, ImagePos, ImageDesc) values (%1, 0, 'Front %1'); "
                           "insert into prTbl1 (Address) values ('%1 Oak St')").arg(i + 1));
    ASSERT_TRUE(QFile::copy(m_path, intact));
    const int pageSize = cli("pragma page_size").toInt();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " answer " + std::to_string(c.answer));
        // QFile::copy does not overwrite an existing file, so the old one has to go first.
        QFile::remove(m_path);
        ASSERT_TRUE(QFile::copy(intact, m_path));
        const int page = cli(QStringLiteral("select rootpage from sqlite_master where name = '%1'").arg(c.what)).toInt();
        // Page 1 holds the schema; damage there would make the file unreadable rather than harm
        // one index or table.
        ASSERT_GT(page, 1);
        damagePage(m_path, page, pageSize, c.wholePage);
        // Taken after the damage and before the check, to prove below that two of the answers
        // write nothing.
        const QByteArray damaged = fileContent(m_path);
        CloudReadOnly = false;
        testMessages().clear();
        testMessages().answer(c.answer);
        EXPECT_EQ(run(), c.ok) << texts().join('\n').toStdString();
        // Closed before the file is examined from outside.
        dbObj().CloseMainConnection();

        const RecordedMessage q = question("Damaged Database");
        EXPECT_TRUE(q.text.startsWith("The database " + m_path + " is damaged.;;*** in database main ***;"))
            << q.text.toStdString();
        EXPECT_EQ(q.buttons, QStringList({"Run the Database Doctor", "Open it read-only", "Halt the program"}));
        EXPECT_EQ(countCaption("Damaged Database"), 1);
        EXPECT_EQ(integrityOk(m_path), c.sound);
        EXPECT_EQ(CloudReadOnly, c.answer == 2);
        // The doctor must keep all 40 images while it rebuilds their index. With the other answers
        // the file must be the same byte for byte.
        if (c.answer == 1) {
            EXPECT_EQ(cli("select count(*) from imTbl"), "40");
        } else {
            EXPECT_EQ(fileContent(m_path), damaged);
        }
        if (c.answer == 3) {
            EXPECT_TRUE(testMessages().has("Halting the program."));
        }
    }
    CloudReadOnly = false;

    // The intact file: no word of damage.
    QFile::remove(m_path);
    ASSERT_TRUE(QFile::copy(intact, m_path));
    testMessages().clear();
    EXPECT_TRUE(run());
    EXPECT_EQ(countCaption("Damaged Database"), 0);
    EXPECT_FALSE(CloudReadOnly);
}

TEST_F(CheckLocalTest, AnIndexThatLostRowsIsFoundInTheBackgroundAndOffersTheSameChoices) {
    // ImageInd without the entries of property 1: the quick check passes it.
    addUserRow(1, "Ann Lee", "Ann");
    for (int i = 0; i < 40; ++i)
        cli(QStringLiteral("insert into prTbl1 (Address) values ('%1 Oak St'); insert into imTbl (prTbl1ID, ImagePos, "
                           "ImageDesc) values (%1, 0, 'Front %1')")
                .arg(i + 1));
    // Builds the index without property 1, then rewrites its stored definition to that of a full
    // index. The schema now promises entries that the index does not hold, although its pages are
    // well formed.
    cli("drop index ImageInd; create index ImageInd on imTbl (prTbl1ID, ImagePos) where prTbl1ID <> 1; "
        "pragma writable_schema = on; update sqlite_master set sql = 'CREATE INDEX \"ImageInd\" ON \"imTbl\" "
        "(\"prTbl1ID\" , \"ImagePos\")' where name = 'ImageInd'; pragma writable_schema = off;");
    // The quick check does not compare an index with its table, while the full check does. The
    // damage can therefore be found by the background check alone.
    ASSERT_EQ(cli("pragma quick_check"), "ok");
    ASSERT_NE(cli("pragma integrity_check"), "ok");
    ASSERT_EQ(cli("select count(*) from imTbl where prTbl1ID = 1"), "0");  // read through the index
    const QString damagedPF = m_dir->filePath("damaged.qadb");
    ASSERT_TRUE(QFile::copy(m_path, damagedPF));

    for (int answer : {1, 2}) {
        SCOPED_TRACE("answer " + std::to_string(answer));
        QFile::remove(m_path);
        ASSERT_TRUE(QFile::copy(damagedPF, m_path));
        CloudReadOnly = false;
        testMessages().clear();
        testMessages().answer(answer);
        {
            // Lives just around run(), so that this check alone puts the full test in the
            // background.
            const TIntactCheckInBackground inBackground;
            EXPECT_TRUE(run()) << texts().join('\n').toStdString();
        }
        // Waits for the background check, so its question has been asked and answered by the time
        // the messages are read.
        FinishIntactCheck();
        EXPECT_FALSE(IntactCheckPending());
        // No hold on writes may be left behind, or later saves would be blocked.
        EXPECT_FALSE(dbObj().main().hasWriteGate());
        dbObj().CloseMainConnection();
        const RecordedMessage q = question("Damaged Database");
        EXPECT_TRUE(q.text.startsWith("The database " + m_path + " is damaged.")) << q.text.toStdString();
        EXPECT_EQ(q.buttons, QStringList({"Run the Database Doctor", "Open it read-only", "Halt the program"}));
        EXPECT_EQ(countCaption("Damaged Database"), 1);
        EXPECT_EQ(CloudReadOnly, answer == 2);
        // The start's own writes went through meanwhile (only the quick
        // check holds writes back); read-only use leaves the damage as it is.
        EXPECT_EQ(integrityOk(m_path), answer == 1);
        // The query reads through the index: after the doctor it finds the row again, while
        // read-only use still misses it.
        EXPECT_EQ(cli("select count(*) from imTbl where prTbl1ID = 1"), answer == 1 ? "1" : "0");
    }
    CloudReadOnly = false;
    dbObj().main().setReadOnlyMarked(false);
}

TEST_F(CheckLocalTest, AFileThatCannotBeWrittenIsToldOnceAndUsedReadOnly) {
    ScratchMount mount(4 * 1024 * 1024);
    // Not each machine allows such a mount, so the test is skipped there instead of failing.
    if (!mount.mounted())
        GTEST_SKIP() << mount.reason().toStdString();
    addUserRow(1, "Ann Lee", "Ann");
    const QString pf = mount.filePath("props.qadb");
    ASSERT_TRUE(QFile::copy(m_path, pf));
    // Switched after the copy, which needs to write.
    ASSERT_TRUE(mount.setReadOnly(true));
    const QByteArray before = fileContent(pf);
    CloudReadOnly = false;
    testMessages().clear();
    EXPECT_TRUE(RunCheckLocal(pf, stAllowCheckTables));
    // Comparing the whole list shows that the user is told once and asked nothing.
    EXPECT_EQ(texts(), QStringList{"The database " + pf +
                                   " cannot be written: the file or its folder is read-only.;;The program runs in "
                                   "read-only mode: you can look at every property, but no change is saved."});
    EXPECT_TRUE(CloudReadOnly);
    EXPECT_TRUE(dbObj().main().isReadOnlyMarked());
    EXPECT_EQ(curAgent().agName, "Ann Lee");
    dbObj().CloseMainConnection();
    EXPECT_EQ(fileContent(pf), before);
    CloudReadOnly = false;
}


// During the program's start the damage check runs in the background while
// the check goes on. On a damaged file the outcome is that of the check at the
// open, for each choice: the question comes first, before any step writes
// (here the upgrade of older data), and the file, the messages and the result
// are the same.
TEST_F(CheckLocalTest, InTheBackgroundADamagedFileEndsAsWithTheCheckAtTheOpen) {
    // The doctor stamps each row it recomputes with the time: both runs at one
    // moment, so that their files can be compared byte for byte.
    setFixedClock(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    const QString intact = m_dir->filePath("intact.qadb");
    addUserRow(1, "Ann Lee", "Ann");
    for (int i = 0; i < 40; ++i)
        cli(QStringLiteral("insert into imTbl (prTbl1ID, ImagePos, ImageDesc) values (%1, 0, 'Front %1'); "
                           "insert into prTbl1 (Address) values ('%1 Oak St')").arg(i + 1));
    // Older data makes the check want to write an upgrade. A write made before the damage question
    // would show up as a difference in the file.
    setVersion("12.29");
    ASSERT_TRUE(QFile::copy(m_path, intact));
    const int pageSize = cli("pragma page_size").toInt();
    const int page = cli("select rootpage from sqlite_master where name = 'ImageInd'").toInt();
    // Holds all that one run leaves behind, so that the two ways of checking can be compared field
    // by field.
    struct Outcome {
        bool ok = false;
        QStringList told;  // caption | text, in order
        QByteArray file;
        bool readOnly = false;
        bool sound = false;
        bool pending = false;
        bool gate = false;
    };
    // Puts everything back to the same start: no backup copies, a fresh file with the same damage,
    // no read-only marks and one queued answer. Anything left from an earlier run would make the
    // comparison meaningless.
    const auto runOn = [&](int answer, bool inBackground) {
        for (const QString& f : QDir(m_dir->path()).entryList({"*.bak"}))
            QFile::remove(m_dir->filePath(f));
        QFile::remove(m_path);
        EXPECT_TRUE(QFile::copy(intact, m_path));
        damagePage(m_path, page, pageSize, true);
        CloudReadOnly = false;
        dbObj().main().setReadOnlyMarked(false);
        testMessages().clear();
        testMessages().answer(answer);
        Outcome o;
        // The object works for as long as it exists, so it needs a block of its own around run().
        if (inBackground) {
            const TIntactCheckInBackground background;
            o.ok = run();
        } else {
            o.ok = run();
        }
        // Both are read before the connection is closed, while they still describe the state after
        // the run.
        o.pending = IntactCheckPending();
        o.gate = dbObj().main().hasWriteGate();
        dbObj().CloseMainConnection();
        for (const RecordedMessage& m : testMessages().messages())
            o.told << m.caption + " | " + m.text;
        o.file = fileContent(m_path);
        o.readOnly = CloudReadOnly;
        o.sound = integrityOk(m_path);
        return o;
    };
    for (int answer : {1, 2, 3}) {
        SCOPED_TRACE("answer " + std::to_string(answer));
        // The check at the open serves as the reference for the background run with the same
        // answer.
        const Outcome atOpen = runOn(answer, false);
        const Outcome background = runOn(answer, true);
        ASSERT_FALSE(background.told.isEmpty());
        // The damage question must be the first message, ahead of anything the upgrade has to say.
        EXPECT_TRUE(background.told.first().startsWith("Damaged Database | The database " + m_path + " is damaged."))
            << background.told.join('\n').toStdString();
        EXPECT_EQ(background.told, atOpen.told);
        EXPECT_EQ(background.ok, atOpen.ok);
        EXPECT_EQ(background.file, atOpen.file);
        EXPECT_EQ(background.readOnly, atOpen.readOnly);
        EXPECT_EQ(background.sound, atOpen.sound);
        EXPECT_FALSE(background.pending);
        EXPECT_FALSE(background.gate);
        if (answer != 2) {  // read-only data of an older version is not upgraded
            EXPECT_EQ(background.ok, answer == 1);
        }
        // The file is sound after the doctor and stays damaged with the other two answers.
        EXPECT_EQ(background.sound, answer == 1);
    }
    CloudReadOnly = false;
    dbObj().main().setReadOnlyMarked(false);

    // An intact file: no word of damage, and the upgrade is written.
    QFile::remove(m_path);
    ASSERT_TRUE(QFile::copy(intact, m_path));
    testMessages().clear();
    {
        const TIntactCheckInBackground inBackground;
        EXPECT_TRUE(run()) << texts().join('\n').toStdString();
    }
    FinishIntactCheck();
    EXPECT_FALSE(IntactCheckPending());
    EXPECT_EQ(countCaption("Damaged Database"), 0);
    EXPECT_FALSE(CloudReadOnly);
    // The version has moved on from 12.29, so holding writes back during the check did not lose
    // the upgrade.
    EXPECT_NE(cli("select DataVersion from Fixed"), "12.29");
}
