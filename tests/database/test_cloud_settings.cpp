// The cloud and backup settings of CloudRec.ini, the computer's name asked at
// reading, and the connection rule on the local authorisation port.
#include "common/files/folders.h"
#include "common/files/ini.h"
#include "common/program_records.h"
#include "database/cloud_settings.h"
#include "database/db_services.h"
#include "tests/database/schema_test_support.h"
#include "tests/support/recording_messages.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <deque>

namespace {

// Runs the cloud settings code against a CloudRec.ini inside the fixture's own folder, with no
// real dialogs or network. Scripted buttons in testMessages() and the askCptrName hook stand in
// for the user, and FakeCloud stands in for the connection. A typical test prepares the file,
// reads a TclCloudRec, passes it to the write or retry code, then compares the record, the message
// log and the file. The message log and the hook are shared state, so tests script their answers
// before the call that asks and clear the log between parts.
class CloudSettings : public SchemaDbTest {
protected:
    // The base set-up comes first, and the log is cleared last, so that nothing reported during
    // set-up counts in tests that compare the whole list of messages.
    void SetUp() override {
        SchemaDbTest::SetUp();
        setFolderRoots({folder() + "/Documents", folder() + "/exe"});
        testMessages().clear();
    }
    // Gives the whole file as text, so a comparison also catches a rewrite that leaves every key's
    // value the same.
    static QString iniText() { return QString::fromUtf8(fileBytes(paGetCloudIniPF())); }
    // The folder is made first because a test may write the file before other code has created its
    // folder; mkpath also succeeds when the folder is already there.
    static void writeIni(const QString& text) {
        QDir().mkpath(paGetIniFilesPath());
        writeBytes(paGetCloudIniPF(), text.toUtf8());
    }
};

// Attempts that fail a given number of times, then succeed; each one logged.
struct FakeCloud {
    int failuresLeft = 0;
    QStringList attempts;
    // The returned function captures this object by pointer, so the FakeCloud must outlive it. An
    // empty optional means connected; a text is the reason for the failure.
    CloudConnectAttempt fn() {
        return [this](qint32 port, const QString& url) -> std::optional<QString> {
            attempts << QStringLiteral("%1 %2").arg(port).arg(url);
            // The count drops on successes too. Starting from 1, the first call fails and leaves
            // 0, the second succeeds and leaves -1, so a test that reuses the object has to set
            // the count again.
            if (failuresLeft-- > 0)
                return QStringLiteral("the port is taken");
            return std::nullopt;
        };
    }
};

const QString kPortMsg = QStringLiteral("We can't connect to the web on Port %1,;so we'll try again on Port %2.");
const QString kGiveUp = QStringLiteral("After trying several times we can't connect to the web.");
const QString kNotConnected =
    QStringLiteral("1. Please connect your computer to the web.;;2. Then try to connect to the cloud again.");

}  // namespace

TEST_F(CloudSettings, AMissingOrDamagedFileReadsTheDefaults) {
    // The empty text stands for no file at all. The second has a proper section whose port and
    // switch cannot be parsed, which must give 0 and false; the third is not ini text.
    for (const char* text : {"", "[Backup]\nCallBackPort=eighty\nUsingDropbox=maybe\n", "\x01\x02garbage=\n[["}) {
        SCOPED_TRACE(text);
        QFile::remove(paGetCloudIniPF());
        if (*text)
            writeIni(QString::fromLatin1(text));
        const TclCloudRec rec = clReadCloudRec();
        EXPECT_EQ(rec.CloudService, "Dropbox");
        EXPECT_EQ(rec.CloudNumCptrs, "1 Computer");
        EXPECT_EQ(rec.CallBackPort, 0);
        EXPECT_EQ(rec.CallBackURL, "");
        EXPECT_FALSE(rec.UsingDropBox);
        EXPECT_FALSE(rec.UsingDrive);
    }
    // The log is not cleared inside the loop, so this covers all three reads.
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST_F(CloudSettings, TheEightKeysGoOutAndComeBack) {
    TclCloudRec rec;
    rec.BackupInitDir = "/media/usb";
    rec.UsingDrive = false;
    rec.UsingDropBox = true;
    rec.CloudService = "Dropbox";
    rec.CloudNumCptrs = "2 or 3 Computers";
    // With the cloud on, a blank name would make the read below ask for one.
    rec.CptrName = "Office PC";
    rec.CallBackPort = 8887;
    rec.CallBackURL = "http://127.0.0.1:8887/";
    ASSERT_TRUE(clWriteCloudRec(rec));
    const IniFile ini(paGetCloudIniPF());
    // The order of the keys is compared too. The file spells the key UsingDropbox, while the field
    // is UsingDropBox.
    EXPECT_EQ(ini.keys("Backup"), (QStringList{"BackupInitDir", "UsingDrive", "UsingDropbox", "CloudService",
                                               "CloudNumCptrs", "CptrName", "CallBackPort", "CallBackURL"}));
    const TclCloudRec back = clReadCloudRec();
    EXPECT_EQ(back.BackupInitDir, rec.BackupInitDir);
    EXPECT_EQ(back.UsingDropBox, true);
    EXPECT_EQ(back.CptrName, rec.CptrName);
    EXPECT_EQ(back.CallBackPort, 8887);
    EXPECT_EQ(back.CallBackURL, rec.CallBackURL);
    EXPECT_TRUE(clUsingCloud(back));
    EXPECT_TRUE(clUsingMultipleCptrs(back));
    // The setting is matched exactly: a small letter, a doubled space or a leading space is enough
    // to make it count as not multiple.
    for (const char* other : {"2 or 3 computers", "2 or 3  Computers", " 2 or 3 Computers", "1 Computer"}) {
        rec.CloudNumCptrs = other;
        EXPECT_FALSE(clUsingMultipleCptrs(rec)) << other;
    }
}

TEST_F(CloudSettings, TheCloudNeedsAComputerNameOrIsOffForTheRun) {
    // A name made of spaces, commas and dots counts as blank.
    writeIni("[Backup]\nUsingDropbox=1\nCptrName= , .\n");
    const QString before = iniText();
    std::deque<std::optional<QString>> answers;
    QStringList asked;
    // Each question takes one answer from the front of the queue, which must not be empty then, so
    // every part queues as many answers as it expects questions. An empty optional is Cancel.
    dbServices().askCptrName = [&](const QString& caption, const QString& prompt, int maxLen, const QString&) {
        asked << QStringLiteral("%1|%2|%3").arg(caption, prompt).arg(maxLen);
        std::optional<QString> a = answers.front();
        answers.pop_front();
        return a;
    };
    const QString why =
        "Because you are using the Cloud for Backup and Restore,;we need a unique name for this computer.";

    // A blank answer asks again; a name is kept and written.
    answers = {QString(" . "), QString("Den")};
    TclCloudRec rec = clReadCloudRec();
    EXPECT_EQ(rec.CptrName, "Den");
    EXPECT_TRUE(rec.UsingDropBox);
    EXPECT_EQ(asked, QStringList(2, "Computer Name|Give this Computer a Unique Name.|30"));
    // The reason is given once, before the first question; the reminder follows the blank answer.
    EXPECT_EQ(testMessages().texts(), (QStringList{why, "This computer must have a unique name."}));
    EXPECT_EQ(IniFile(paGetCloudIniPF()).readString("Backup", "CptrName", ""), "Den");

    // Cancel ends the asking: the cloud is off in memory, the file unchanged.
    writeBytes(paGetCloudIniPF(), before.toUtf8());
    testMessages().clear();
    asked.clear();
    answers = {std::nullopt};
    rec = clReadCloudRec();
    EXPECT_FALSE(rec.UsingDropBox);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(testMessages().texts(),
              (QStringList{why, "Without a name for this computer the cloud is not used this time."}));
    EXPECT_EQ(iniText(), before);
    // Writes of this run keep the file's choice of the cloud.
    rec.BackupInitDir = "/media/usb";
    ASSERT_TRUE(clWriteCloudRec(rec));
    // The record written here has the cloud off, yet the file still says on, while the changed
    // folder is stored.
    EXPECT_TRUE(IniFile(paGetCloudIniPF()).readBool("Backup", "UsingDropbox", false));
    EXPECT_EQ(IniFile(paGetCloudIniPF()).readString("Backup", "BackupInitDir", ""), "/media/usb");

    // Without the cloud a blank name is never asked for.
    writeIni("[Backup]\nUsingDropbox=0\n");
    asked.clear();
    clReadCloudRec();
    EXPECT_TRUE(asked.isEmpty());
}

// Button 1 at the first question lowers the port. Button 2 leads to a second question, where 1
// tries the same port again and 2 quits. Later failures lower the port without asking, and a
// repeat on the same port counts as one of the four attempts: answers 2, 1 with lasting failure
// give 8888, 8888, 8887, 8886.
TEST_F(CloudSettings, TheRetryRuleLowersThePortAndGivesUpAfterFourAttempts) {
    struct Case {
        const char* name;
        // 99 is more than the attempts allowed, so such a case never connects.
        int failures;
        std::initializer_list<int> answers;  // buttons of the questions, in order
        QStringList ports;                   // the port of each attempt
        bool connected;
        QStringList lowered;  // "from>to" of each port message
        bool gaveUp;
    };
    const Case cases[] = {
        {"connected, four failures",
         99,
         {1},
         {"8888", "8887", "8886", "8885"},
         false,
         {"8888>8887", "8887>8886", "8886>8885"},
         true},
        {"try again, then success", 1, {2, 1}, {"8888", "8888"}, true, {}, false},
        {"try again, three more failures",
         99,
         {2, 1},
         {"8888", "8888", "8887", "8886"},
         false,
         {"8888>8887", "8887>8886"},
         true},
        {"quit trying", 99, {2, 2}, {"8888"}, false, {}, false},
        {"success at 8887", 1, {1}, {"8888", "8887"}, true, {"8888>8887"}, false},
        {"first try", 0, {}, {"8888"}, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a file the record starts with port 0, so each case begins at the component's
        // 8888 and not at a port stored by the case before.
        QFile::remove(paGetCloudIniPF());
        testMessages().clear();
        testMessages().answers(c.answers);
        TclCloudRec rec = clReadCloudRec();
        CloudCallBack component;
        FakeCloud cloud{c.failures, {}};
        EXPECT_EQ(ConnectCloudWithRetry(component, rec, cloud.fn()), c.connected);
        QStringList ports;
        for (const QString& a : cloud.attempts)
            ports << a.section(' ', 0, 0);
        EXPECT_EQ(ports, c.ports);
        QStringList lowered;
        for (const QString& t : testMessages().texts())
            for (int p = 8888; p > 8880; --p)
                if (t == kPortMsg.arg(p).arg(p - 1))
                    lowered << QStringLiteral("%1>%2").arg(p).arg(p - 1);
        EXPECT_EQ(lowered, c.lowered);
        EXPECT_EQ(testMessages().has(kGiveUp), c.gaveUp);
        // A question beyond the scripted answers would show up here, which proves that later
        // failures do not ask.
        EXPECT_TRUE(testMessages().unscripted().isEmpty()) << testMessages().unscripted().join('\n').toStdString();
        // The lowered port stays in memory even when nothing connected.
        EXPECT_EQ(rec.CallBackPort, 8888 - c.lowered.size());
    }
}

TEST_F(CloudSettings, OnlyTheFirstAdoptionAndASuccessAfterAFailureWrite) {
    // A missing file: the first attempt adopts and writes the component's defaults.
    TclCloudRec rec = clReadCloudRec();
    CloudCallBack component;
    FakeCloud cloud;
    ASSERT_TRUE(ConnectCloudWithRetry(component, rec, cloud.fn()));
    IniFile first(paGetCloudIniPF());
    EXPECT_EQ(first.readString("Backup", "CallBackPort", ""), "8888");
    EXPECT_EQ(first.readString("Backup", "CallBackURL", ""), "http://127.0.0.1:8888");

    // A success at once writes nothing.
    const QString written = iniText();
    // The extra line end changes no setting but marks the file, so that a rewrite can be noticed
    // by comparing the text.
    writeIni(written + "\n");
    const QString marked = iniText();
    ASSERT_TRUE(ConnectCloudWithRetry(component, rec, cloud.fn()));
    EXPECT_EQ(iniText(), marked);

    // A success at 8887 writes the port and the address that worked.
    testMessages().answer(1);
    // The two earlier successes took the count below zero, so it is set again to make just the
    // next attempt fail.
    cloud.failuresLeft = 1;
    ASSERT_TRUE(ConnectCloudWithRetry(component, rec, cloud.fn()));
    const IniFile after(paGetCloudIniPF());
    EXPECT_EQ(after.readString("Backup", "CallBackPort", ""), "8887");
    EXPECT_EQ(after.readString("Backup", "CallBackURL", ""), "http://127.0.0.1:8887");
    // The port inside the address is lowered along with the port itself.
    EXPECT_EQ(cloud.attempts.last(), "8887 http://127.0.0.1:8887");

    // An address without the old port's text stays as it is.
    rec.CallBackURL = "http://localhost/auth";
    // The address does not contain 9000, so only the port changes, to 8999.
    rec.CallBackPort = 9000;
    testMessages().answer(1);
    cloud.failuresLeft = 1;
    ASSERT_TRUE(ConnectCloudWithRetry(component, rec, cloud.fn()));
    EXPECT_EQ(cloud.attempts.last(), "8999 http://localhost/auth");
}

TEST_F(CloudSettings, TheNumberOfComputersQuestion) {
    // Buttons 3 and 4 give no answer, which differs from choosing one computer.
    const struct {
        int button;
        std::optional<QString> answer;
    } cases[] = {{1, "1 Computer"}, {2, "2 or 3 Computers"}, {3, std::nullopt}, {4, std::nullopt}};
    for (const auto& c : cases) {
        testMessages().clear();
        testMessages().answer(c.button);
        EXPECT_EQ(clAskNumberOfCptrs(), c.answer) << c.button;
        // This has to stop the test on failure, because the next check reads the first message.
        ASSERT_EQ(testMessages().messages().size(), 1u);
        EXPECT_EQ(testMessages().messages()[0].text,
                  "Will you be using just one computer with Quorvane Analzyer;or will you be synchronizing two or "
                  "three computers?");
    }
}
