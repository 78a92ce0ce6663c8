// Databases on this computer and in a server folder: the settings in
// User.ini, the choice at start, an unreachable server folder, the server
// folder check of "Network Client Setup", and leaving the server.
#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/program_records.h"
#include "common/services.h"
#include "database/network.h"
#include "tests/database/schema_test_support.h"
#include "tests/support/recording_messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

// Makes the missing parent folders and a file of two bytes. Such a file is no SQLite database, so
// the routines under test must find databases without opening them.
void touch(const QString& pf) {
    QDir().mkpath(QFileInfo(pf).absolutePath());
    QFile f(pf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("db");
}

// Reads the file anew at each call, so it sees what was saved and not what is held in memory. The
// marker text tells an absent key from one whose value is empty.
QString userIni(const QString& section, const QString& key) {
    const IniFile ini(paGetUserIniPF());
    return ini.valueExists(section, key) ? ini.readString(section, key, QString()) : QStringLiteral("<missing>");
}

class Network : public DbTest {
protected:
    void SetUp() override {
        DbTest::SetUp();
        setFolderRoots({folder() + "/Documents", folder() + "/exe"});
        networkServices().execSelNet1 = [this](TntUseLocalOrNetworkData at, const QString& wishTo,
                                               const StringList& pfs, QString& chosen) {
            calls << QStringLiteral("Net1 %1 %2 %3")
                         .arg(at == ntUseLocalData ? "local" : "network", wishTo)
                         .arg(pfs.count());
            // Takes the last entry, while the other dialog takes the first local one. The chosen
            // name therefore shows which dialog made the choice: two local files give Local2 here,
            // but Local1 when both places have files.
            chosen = pfs[pfs.count() - 1];
            return dbSelectOK;
        };
        networkServices().execSelNet2 = [this](const QString& wishTo, const StringList& local,
                                               const StringList& network, TntUseLocalOrNetworkData& at,
                                               QString& chosen) {
            calls << QStringLiteral("Net2 %1 %2 %3").arg(wishTo).arg(local.count()).arg(network.count());
            at = ntUseLocalData;
            chosen = local[0];
            return dbSelectOK;
        };
        server = folder() + "/server/Databases";
    }
    void TearDown() override {
        testMessages().install();
        DbTest::TearDown();
    }
    // Adds files without removing earlier ones. The server folder is made even when network is 0,
    // so the server then counts as reachable but empty. The setting is changed in memory and is
    // not saved here.
    void makeDatabases(int local, int network) {
        for (int i = 1; i <= local; ++i)
            touch(paGetDbPfFromDBName(QStringLiteral("Local%1").arg(i)));
        QDir().mkpath(server);
        for (int i = 1; i <= network; ++i)
            touch(server + QStringLiteral("/Office%1.qadb").arg(i));
        NetworkConfig.ServerDataPath = server;
    }
    QStringList calls;
    QString server;
};

}  // namespace

TEST_F(Network, TheChoiceFollowsTheCountsOfBothPlaces) {
    struct Case {
        int local, network;
        TdbSelectNewDb result;
        const char* dialog;  // "" when none opens
        TntUseLocalOrNetworkData location;
        const char* chosen;  // the database name chosen
    };
    // When both places hold a database, the two-place dialog opens, even for one of each. When
    // just one place has any, two or more open the simple dialog, and a single one is taken
    // without asking.
    const Case cases[] = {
        {0, 0, dbSelectNoData, "", ntUseLocalData, ""},
        {1, 1, dbSelectOK, "Net2 use 1 1", ntUseLocalData, "Local1"},
        {2, 3, dbSelectOK, "Net2 use 2 3", ntUseLocalData, "Local1"},
        {0, 2, dbSelectOK, "Net1 network use 2", ntUseNetworkData, "Office2"},
        {2, 0, dbSelectOK, "Net1 local use 2", ntUseLocalData, "Local2"},
        {0, 1, dbSelectOK, "", ntUseNetworkData, "Office1"},
        {1, 0, dbSelectOK, "", ntUseLocalData, "Local1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.local << " local, " << c.network << " network");
        // Both places are cleared, because files left by the previous case would be counted again.
        QDir(folder() + "/Documents").removeRecursively();
        QDir(folder() + "/server").removeRecursively();
        calls.clear();
        makeDatabases(c.local, c.network);
        // Starts at the opposite of the expected place, so a call that does not set it fails.
        TntUseLocalOrNetworkData location = c.location == ntUseLocalData ? ntUseNetworkData : ntUseLocalData;
        // With no database anywhere there is no place to pick, so this case starts at the value it
        // expects to find afterwards.
        if (c.result == dbSelectNoData)
            location = ntUseLocalData;
        QString chosen;
        EXPECT_EQ(ntSelectDatabase(QStringLiteral("use"), location, chosen), c.result);
        EXPECT_EQ(calls.join(","), QString::fromLatin1(c.dialog));
        EXPECT_EQ(location, c.location);
        EXPECT_EQ(paGetDbNameFromDbPF(chosen), QString::fromLatin1(c.chosen));
        EXPECT_EQ(LocalDbCount, c.local);
        EXPECT_EQ(NetworkDbCount, c.network);
        EXPECT_EQ(TotalDbCount, c.local + c.network);
    }
    // A cancelled dialog gives the cancel and leaves the chosen path alone.
    makeDatabases(2, 0);
    networkServices().execSelNet1 = [](TntUseLocalOrNetworkData, const QString&, const StringList&, QString&) {
        return dbSelectCancel;
    };
    QString chosen = QStringLiteral("before");
    TntUseLocalOrNetworkData location = ntUseLocalData;
    EXPECT_EQ(ntSelectDatabase(QStringLiteral("use"), location, chosen), dbSelectCancel);
    EXPECT_EQ(chosen, QStringLiteral("before"));
}

TEST_F(Network, AnUnreachableServerIsReportedAndItsFolderNeverMade) {
    installNetworkServices();
    struct Case {
        // Positions in the button list checked below, counted from 1: 1 tries again, 2 ignores the
        // server, 3 never checks again and 4 is help. Each "try again" reports the failure once
        // more, so {1, 1, 2} gives three reports.
        std::initializer_list<int> answers;
        const char* serverAfter;  // the setting after the check
        int reports;
    };
    const QString missing = folder() + "/unmounted/share/Databases";
    const Case cases[] = {
        {{2}, "same", 1},     // ignore the server this time
        {{4}, "same", 1},     // help: the list stays empty
        {{1, 1, 2}, "same", 3},  // try again twice, then ignore
        {{3}, "", 1},         // never check again: the setting cleared and saved
    };
    for (const Case& c : cases) {
        testMessages().clear();
        testMessages().answers(c.answers);
        // The single local database is chosen without a dialog, so the messages recorded here come
        // from the server check.
        touch(paGetDbPfFromDBName(QStringLiteral("DB1")));
        NetworkConfig.ServerDataPath = missing;
        // Set and saved for each case, so that the file holds the path before the check and the
        // cleared value can be told from one that was never there.
        ntSaveNetworkSettings(NetworkConfig);
        TntUseLocalOrNetworkData location = ntUseLocalData;
        QString chosen;
        EXPECT_EQ(ntSelectDatabase(QStringLiteral("use"), location, chosen), dbSelectOK);
        EXPECT_EQ(paGetDbNameFromDbPF(chosen), QStringLiteral("DB1"));
        EXPECT_EQ(NetworkDbCount, 0);
        EXPECT_EQ(testMessages().count(QStringLiteral("We are unable to connect with the network server.;;Server DB "
                                                      "Path: ") +
                                       missing),
                  c.reports);
        const RecordedMessage& m = testMessages().messages().front();
        EXPECT_EQ(m.caption, QStringLiteral("Network Server Unavailable"));
        EXPECT_EQ(m.buttons, (QStringList{"Try again", "Ignore the Server this time", "Never check the Server again",
                                          "Help"}));
        EXPECT_EQ(m.cancelButton, 0);
        // "same" stands for the missing path, which is known at run time only.
        const QString expected = QString::fromLatin1(c.serverAfter) == "same" ? missing : QString();
        EXPECT_EQ(NetworkConfig.ServerDataPath, expected);
        EXPECT_EQ(userIni("Network", "ServerName"), expected);
        // Looks at the topmost missing folder, since creating any folder on the way to the server
        // path would have made this one first.
        EXPECT_FALSE(QFileInfo::exists(folder() + "/unmounted"));
        EXPECT_TRUE(testMessages().unscripted().isEmpty());
    }
    // After "Never check the Server again" the next listing asks nothing.
    testMessages().clear();
    // Reads the setting back from the file, to show that it was cleared there and not just in
    // memory. This relies on the case with answer 3 being the last in the table.
    ntReadNetworkSettings(NetworkConfig);
    TntUseLocalOrNetworkData location = ntUseLocalData;
    QString chosen;
    EXPECT_EQ(ntSelectDatabase(QStringLiteral("use"), location, chosen), dbSelectOK);
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST_F(Network, FoldersInsideTheServerFolderAreOnlyTested) {
    installNetworkServices();
    // Set with a trailing slash, while the paths below come with and without one; both must match.
    NetworkConfig.ServerDataPath = folder() + "/mnt/office/";
    struct Case {
        QString path;
        bool server;
    };
    // A path that starts with a host name belongs to a server whatever the setting says. Others
    // must be the server folder or lie inside it: office2 merely begins with the same letters, and
    // /mnt is its parent, so neither counts.
    const Case cases[] = {
        {"\\\\host\\share\\Databases", true},
        {folder() + "/mnt/office", true},
        {folder() + "/mnt/office/", true},
        {folder() + "/mnt/office/Databases/sub", true},
        {folder() + "/mnt/office2", false},
        {folder() + "/mnt", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ntIsUNCPath(c.path), c.server) << c.path.toStdString();
    // The common folder routines never create a server folder: a missing one is unavailable.
    EXPECT_FALSE(paCreateDir(folder() + "/mnt/office/Databases/"));
    EXPECT_FALSE(QFileInfo::exists(folder() + "/mnt"));
    // The same routine does create a folder outside the server folder, so the refusal above is due
    // to the place and not to the missing parents.
    EXPECT_TRUE(paCreateDir(folder() + "/local/Databases/"));

    // The location texts.
    UseLocalOrNetworkData = ntUseNetworkData;
    // Without network databases the caption is empty, although the location text still names the
    // network. One database is enough to bring the caption back.
    NetworkDbCount = 0;
    EXPECT_EQ(ntGetDbLocationStr(), QStringLiteral("on the Network"));
    EXPECT_EQ(ntGetDbLocationCaption(), QString());
    NetworkDbCount = 1;
    EXPECT_EQ(ntGetDbLocationCaption(), QStringLiteral("on the Network"));
    UseLocalOrNetworkData = ntUseLocalData;
    EXPECT_EQ(ntGetDbLocationCaption(), QStringLiteral("on this Computer"));
}

TEST_F(Network, TheSettingsAreReadAndWrittenBackInUserIni) {
    QDir().mkpath(paGetIniFilesPath());
    {
        // Saved in a block of its own, so that this writer is gone before the settings routines
        // open the file.
        IniFile ini(paGetUserIniPF());
        ini.writeString("Network", "ServerName", "/srv/qa");
        ini.writeInteger("Network", "LastAgentID", 7);
        // A key the network settings do not know. It must still be there after they rewrite the
        // file.
        ini.writeString("Other", "Kept", "yes");
        ASSERT_TRUE(ini.save());
    }
    TntConfigRec rec;
    ntReadNetworkSettings(rec);
    EXPECT_EQ(rec.ServerDataPath, QStringLiteral("/srv/qa"));
    EXPECT_EQ(rec.LastAgentID, 7);
    rec.ServerDataPath.clear();
    ntSaveNetworkSettings(rec);
    // Empty but present: clearing the server writes an empty value and does not remove the key, or
    // userIni would return its marker.
    EXPECT_EQ(userIni("Network", "ServerName"), QString());
    EXPECT_EQ(userIni("Network", "LastAgentID"), QStringLiteral("7"));
    EXPECT_EQ(userIni("Other", "Kept"), QStringLiteral("yes"));
    // A missing file: both keys written at once with their defaults.
    QFile::remove(paGetUserIniPF());
    // The record still holds agent 7 from before, so the 0 below shows that reading resets the
    // fields instead of keeping them when the file is missing.
    ntReadNetworkSettings(rec);
    EXPECT_EQ(rec.ServerDataPath, QString());
    EXPECT_EQ(rec.LastAgentID, 0);
    EXPECT_EQ(userIni("Network", "LastAgentID"), QStringLiteral("0"));
}

TEST_F(Network, TheTypedServerFolderMustExistAndHoldADatabase) {
    QDir().mkpath(folder() + "/empty");
    touch(folder() + "/full/Office.qadb");
    touch(folder() + "/other/notes.txt");
    struct Case {
        QString path;
        // An empty text means that the path is accepted.
        const char* problem;
    };
    // A path to a database file is not a folder, so it is refused as not existing. A folder that
    // holds other files but no database gets the same text as an empty one. A trailing slash makes
    // no difference.
    const Case cases[] = {
        {folder() + "/missing/Databases", "The path you specified does not exist."},
        {"", "The path you specified does not exist."},
        {folder() + "/full/Office.qadb", "The path you specified does not exist."},
        {folder() + "/empty", "No valid Quorvane Analyzer databases exist;on the path you specified."},
        {folder() + "/other/", "No valid Quorvane Analyzer databases exist;on the path you specified."},
        {folder() + "/full", ""},
        {folder() + "/full/", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ntCheckServerPathEntry(c.path), QString::fromLatin1(c.problem)) << c.path.toStdString();
    // Checking a typed path must not create it.
    EXPECT_FALSE(QFileInfo::exists(folder() + "/missing"));
}

TEST_F(Network, LeavingTheLocalDatabasesMovesThemIntoLocalBackups) {
    // The fixed time becomes part of the backup names, which makes them predictable and lets the
    // last step below force a clash.
    setFixedClock(QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7)));
    touch(paGetDbPfFromDBName("DB1"));
    touch(paGetDbPfFromDBName("Deals"));
    // Not a database, so it has to stay behind when the databases move.
    touch(paGetDatabasesPath() + "readme.txt");
    // Set by hand, because no listing has run in this test that would count the files.
    LocalDbCount = 2;
    NetworkDbCount = 1;

    // "Leave the database on this computer", and Delete followed by No: nothing moves.
    for (std::initializer_list<int> answers : {std::initializer_list<int>{2}, std::initializer_list<int>{1, 2}}) {
        testMessages().clear();
        testMessages().answers(answers);
        ntAskDeleteLocalDb();
        EXPECT_TRUE(QFileInfo::exists(paGetDbPfFromDBName("DB1")));
        EXPECT_TRUE(testMessages().unscripted().isEmpty());
    }
    // The recorder was cleared at the start of each pass, so this is the first message of the {1,
    // 2} pass and the last one is its confirmation.
    const RecordedMessage& ask = testMessages().messages().front();
    EXPECT_EQ(ask.caption, QStringLiteral("Local Database Status"));
    EXPECT_EQ(ask.buttons, (QStringList{"Delete the database from this computer", "Leave the database on this computer"}));
    EXPECT_EQ(testMessages().messages().back().text, QStringLiteral("Delete the database on this computer?"));

    testMessages().clear();
    testMessages().answers({1, 1});
    ntAskDeleteLocalDb();
    QStringList left = QDir(paGetDatabasesPath()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(left, QStringList{"readme.txt"});
    EXPECT_EQ(QDir(paGetLocalBackupsPath()).entryList(QDir::Files, QDir::Name),
              (QStringList{"DB1_2026-03-04_05-06-07.qadb", "Deals_2026-03-04_05-06-07.qadb"}));
    // The two bytes written by touch show that the backup is the moved file itself and not an
    // empty one under its name.
    EXPECT_EQ(fileBytes(paGetLocalBackupsPath() + "DB1_2026-03-04_05-06-07.qadb"), QByteArray("db"));
    EXPECT_EQ(LocalDbCount, 0);
    // The total follows the move: no local database is left, and the one on the network still
    // counts.
    EXPECT_EQ(TotalDbCount, 1);

    // A second move in the same second keeps both copies.
    touch(paGetDbPfFromDBName("DB1"));
    StringList moved;
    EXPECT_TRUE(ntMoveLocalDatabasesToBackups(moved));
    // Asserted rather than expected, because the next line reads the first entry.
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(QFileInfo(moved[0]).fileName(), QStringLiteral("DB1_2_2026-03-04_05-06-07.qadb"));
    EXPECT_EQ(QDir(paGetLocalBackupsPath()).entryList(QDir::Files).size(), 3);
}

TEST_F(Network, StoppingTheServerClearsItAndWarnsWhenNoLocalDatabaseIsLeft) {
    const QString notice = QStringLiteral("Because you stopped using the network server;and there are no databases "
                                          "on this computer,;we will create a new blank database for you.");
    // With 0 local databases the notice must appear; with 2 it must not.
    for (int local : {0, 2}) {
        testMessages().clear();
        NetworkConfig.ServerDataPath = "/srv/qa";
        NetworkConfig.LastAgentID = 3;
        UseLocalOrNetworkData = ntUseNetworkData;
        LocalDbCount = local;
        NetworkDbCount = 4;
        ntStopUsingServer();
        EXPECT_EQ(NetworkDbCount, 0);
        // The four network databases drop out of the total, which leaves the local ones.
        EXPECT_EQ(TotalDbCount, local);
        EXPECT_EQ(UseLocalOrNetworkData, ntUseLocalData);
        EXPECT_EQ(NetworkConfig.ServerDataPath, QString());
        EXPECT_EQ(userIni("Network", "ServerName"), QString());
        // Just the server path is cleared. The agent id is written back as it was.
        EXPECT_EQ(userIni("Network", "LastAgentID"), QStringLiteral("3"));
        EXPECT_EQ(testMessages().has(notice), local == 0);
    }
}

TEST_F(Network, TheNetworkMenuEditsSetsOrStopsTheServer) {
    int edits = 0;
    // Plays a user who accepts the setup dialog with a new path, and counts how often the dialog
    // is opened.
    networkServices().execEdDBPath = [&](TntConfigRec& rec) {
        ++edits;
        rec.ServerDataPath = QStringLiteral("/srv/new");
        return true;
    };
    // No server yet: the setup dialog; with a local database the offer to leave it.
    LocalDbCount = 1;
    // With a local database present, a newly set server leads to the question about it. Answer 2
    // leaves it on this computer, so no file is touched.
    testMessages().answers({2});
    EXPECT_TRUE(ntEditNetworkSettings());
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(NetworkConfig.ServerDataPath, QStringLiteral("/srv/new"));
    EXPECT_EQ(testMessages().messages().back().caption, QStringLiteral("Local Database Status"));

    // A server set: "Server Database Path" with its four answers.
    struct Case {
        int answer;
        bool result;
        const char* serverAfter;
    };
    // Edit opens the setup dialog again and stop clears the path; both return true. Help and
    // Cancel return false and leave the setting alone.
    const Case cases[] = {{1, true, "/srv/new"}, {2, true, ""}, {3, false, "/srv/new"}, {4, false, "/srv/new"}};
    for (const Case& c : cases) {
        // Set back to 1 before each case, so that 2 afterwards means the dialog was opened once in
        // this case.
        edits = 1;
        NetworkConfig.ServerDataPath = QStringLiteral("/srv/new");
        testMessages().clear();
        testMessages().answer(c.answer);
        EXPECT_EQ(ntEditNetworkSettings(), c.result) << c.answer;
        EXPECT_EQ(edits, c.answer == 1 ? 2 : 1);
        EXPECT_EQ(NetworkConfig.ServerDataPath, QString::fromLatin1(c.serverAfter));
        // The first message is taken because others may follow it, depending on the answer.
        const RecordedMessage& m = testMessages().messages().front();
        EXPECT_EQ(m.caption, QStringLiteral("Server Database Path"));
        EXPECT_EQ(m.text, QStringLiteral("Server DB Path: /srv/new"));
        EXPECT_EQ(m.buttons, (QStringList{"Edit the Server DB Path", "Stop using the network server", "Help", "&Cancel"}));
    }
}
