// Program records, the global object, the low-level hooks and the
// command-line words.
#include "common/cmdline.h"
#include "common/program_records.h"
#include "common/reset_list.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

class ProgramRecords : public ::testing::Test {
protected:
};

TEST_F(ProgramRecords, StartValues) {
    EXPECT_EQ(PgmRec.PgmVersion, "12.30N");
    EXPECT_EQ(PgmRec.PgmName, "Quorvane Analyzer");
    EXPECT_EQ(PgmRec.PgmExeDir, "QuorvaneAnalyzer");
    EXPECT_EQ(PgmRec.PgmExeFName, "QuorvaneAnalyzer");
    // The display name has a blank, the folder name must not.
    EXPECT_FALSE(PgmRec.PgmExeDir.contains(' '));

    EXPECT_EQ(DataRec.DataProviderName, "SQLite");
    EXPECT_EQ(DataRec.DBExt, "qadb");
    EXPECT_EQ(DataRec.DBDotExt, ".qadb");
    // The four values build on one another: "qadb", ".qadb", "*.qadb", and a filter that joins a
    // label and the mask with "|". A new extension has to change in all of them.
    EXPECT_EQ(DataRec.DBFNameMask, "*.qadb");
    EXPECT_EQ(DataRec.DBFilter, "QA Database (*.qadb)|*.qadb");
    EXPECT_EQ(DataRec.DataFilesDir, "DataFiles");
    EXPECT_EQ(DataRec.BackupMaxDTTblName, "prTbl1");
    EXPECT_TRUE(DataRec.DataConfigFName.isEmpty());

    EXPECT_EQ(HelpRec.HelpTblName, "cfHelp");
    EXPECT_EQ(HelpRec.HelpBlobFldName, "HelpBlob");
    EXPECT_EQ(HelpRec.HelpBlobIsFldName, "HelpBlobIs");
    EXPECT_EQ(HelpRec.HelpNumFldName, "HelpNum");
    EXPECT_EQ(HelpRec.HelpDescFldName, "HelpDesc");
    EXPECT_EQ(HelpRec.HelpDescLen, 50);

    EXPECT_TRUE(CloudRec.BackupInitDir.isEmpty());
    EXPECT_FALSE(CloudRec.UsingDrive);
    EXPECT_FALSE(CloudRec.UsingDropBox);
    EXPECT_TRUE(CloudRec.CloudService.isEmpty());
    EXPECT_TRUE(CloudRec.CloudNumCptrs.isEmpty());
    EXPECT_TRUE(CloudRec.CptrName.isEmpty());
    EXPECT_EQ(CloudRec.CallBackPort, 0);
    EXPECT_TRUE(CloudRec.CallBackURL.isEmpty());

    EXPECT_TRUE(gl2.UserFilterIDStr.isEmpty());
    EXPECT_FALSE(gl2.WriteHelpMenuChecked);
    EXPECT_TRUE(gl2.TmpSL.isEmpty());
}

TEST_F(ProgramRecords, NoDatabaseRightAfterStartAndResetBringsThatBack) {
    EXPECT_TRUE(DataRec.drDatabaseName.isEmpty());
    EXPECT_TRUE(DataRec.DatabasePF.isEmpty());
    EXPECT_EQ(DataRec.UseLocalOrNetworkData, paUseLocalData);

    // Something is changed in each of the records and in the global object, so a reset routine
    // that misses one of them shows up below.
    DataRec.drDatabaseName = "Mine";
    DataRec.DatabasePF = "/tmp/Mine.qadb";
    DataRec.UseLocalOrNetworkData = paUseNetworkData;
    PgmRec.PgmName = "changed";
    CloudRec.UsingDrive = true;
    CloudRec.CallBackPort = 8080;
    gl2.UserFilterIDStr = "07";
    gl2.WriteHelpMenuChecked = true;
    gl2.TmpSL.add("scratch");
    // The list has a sort flag besides its contents; emptying it alone would not bring back the
    // start state.
    gl2.TmpSL.setSorted(true);

    runAllResets();
    EXPECT_TRUE(DataRec.drDatabaseName.isEmpty());
    EXPECT_TRUE(DataRec.DatabasePF.isEmpty());
    EXPECT_EQ(DataRec.UseLocalOrNetworkData, paUseLocalData);
    EXPECT_EQ(PgmRec.PgmName, "Quorvane Analyzer");
    EXPECT_FALSE(CloudRec.UsingDrive);
    EXPECT_EQ(CloudRec.CallBackPort, 0);
    EXPECT_TRUE(gl2.UserFilterIDStr.isEmpty());
    EXPECT_FALSE(gl2.WriteHelpMenuChecked);
    EXPECT_TRUE(gl2.TmpSL.isEmpty());
    EXPECT_FALSE(gl2.TmpSL.sorted());
}

// Pins the numbers behind the names. Inserting or moving an enumerator shifts the values after it,
// and code that relies on the number would then change its meaning without a compile error.
TEST_F(ProgramRecords, EnumerationsKeepTheirOrder) {
    EXPECT_EQ(int(paUseLocalData), 0);
    EXPECT_EQ(int(paUseNetworkData), 1);
    EXPECT_EQ(int(cfHelpBlobIsRte), 1);
    EXPECT_EQ(int(viShowMsg), 0);
    EXPECT_EQ(int(viNotShowMsg), 1);
    EXPECT_EQ(int(coSetItem0), 2);
    EXPECT_EQ(int(slNotSort), 1);
    EXPECT_EQ(int(dbSelectOK), 2);
    EXPECT_EQ(int(SortNewestFirst), 1);
    EXPECT_EQ(int(TAddUpdate::Update), 1);
    EXPECT_EQ(int(wbShowAll), 2);
    EXPECT_EQ(int(wbNoTrace), 1);
    TIDRec id;
    EXPECT_EQ(id.OrigID + id.NextID + id.PrevID, 0);
    TFormSizeRec fs;
    EXPECT_FALSE(fs.fsrResizeEnabled);
    // Qt treats a null QString and an empty one as equal, so the search for QString() finds the ""
    // entry. The assignment also shows that a lambda fits the function type.
    TStrArrFun anyBlank = [](const QStringList& t) { return t.contains(QString()); };
    EXPECT_TRUE(anyBlank({"a", ""}));
}

// Points a standard stream at another file for the life of the object.
class StreamRedirect {
public:
    // The copy of the stream is taken in the initializer list, before dup2 replaces the stream in
    // the body. The other way round, the original would be lost.
    StreamRedirect(int stream, int target) : m_stream(stream), m_saved(dup(stream)) {
        dup2(target, stream);
    }
    // Puts the saved stream back first and closes the spare copy after that. The target descriptor
    // stays open and remains the caller's to close.
    ~StreamRedirect() {
        dup2(m_saved, m_stream);
        close(m_saved);
    }

private:
    int m_stream;
    int m_saved;
};

// An unreadable file gives a marker instead of no bytes, so it cannot pass for the empty file the
// tests expect.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

TEST_F(ProgramRecords, BeepWritesNothingWhenNeitherStreamIsATerminal) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath("out.txt");
    const QString err = dir.filePath("err.txt");
    int outFd = open(out.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int errFd = open(err.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(outFd, 0);
    ASSERT_GE(errFd, 0);
    {
        // The inner block ends both redirections before any expectation runs; otherwise the test
        // report itself would be written into the files.
        StreamRedirect r1(STDOUT_FILENO, outFd);
        StreamRedirect r2(STDERR_FILENO, errFd);
        libBeep();
    }
    close(outFd);
    close(errFd);
    // Both files are opened again by path, so the bytes come from the files and not from the
    // descriptors used for writing.
    EXPECT_EQ(fileBytes(out), QByteArray());
    EXPECT_EQ(fileBytes(err), QByteArray());
}

// A pseudo terminal: what the program writes to its slave side is read back
// from the master side.
class PseudoTerminal {
public:
    // The slave can be opened only after grantpt and unlockpt have succeeded on the master. Any
    // failure leaves m_slave at -1, which valid() reports, as a constructor has no return value.
    // O_NOCTTY keeps the terminal from becoming the controlling one of the test process.
    PseudoTerminal() {
        m_master = posix_openpt(O_RDWR | O_NOCTTY);
        if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0)
            return;
        if (const char* name = ptsname(m_master))
            m_slave = open(name, O_RDWR | O_NOCTTY);
    }
    // Handles a half-finished set-up: each side is closed only if it was opened.
    ~PseudoTerminal() {
        if (m_slave >= 0)
            close(m_slave);
        if (m_master >= 0)
            close(m_master);
    }
    bool valid() const { return m_master >= 0 && m_slave >= 0; }
    int slave() const { return m_slave; }
    // Reading without blocking matters here: with no bell written, a plain read would wait
    // forever, whereas this returns an empty array and the comparison fails. One call gives at
    // most 64 bytes, ample for a single bell.
    QByteArray readAvailable() {
        int flags = fcntl(m_master, F_GETFL);
        fcntl(m_master, F_SETFL, flags | O_NONBLOCK);
        char buf[64];
        ssize_t n = read(m_master, buf, sizeof buf);
        return n > 0 ? QByteArray(buf, int(n)) : QByteArray();
    }

private:
    int m_master = -1;
    int m_slave = -1;
};

TEST_F(ProgramRecords, BeepGoesToTheFirstStreamThatIsATerminal) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("plain.txt");
    int fileFd = open(file.toLocal8Bit().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fileFd, 0);

    {  // stderr a terminal: the bell goes there, stdout stays untouched
        PseudoTerminal tty;
        // A system without pseudo terminals skips the test, since a missing device says nothing
        // about the beep.
        if (!tty.valid())
            GTEST_SKIP() << "no pseudo terminal available";
        {
            StreamRedirect r1(STDOUT_FILENO, fileFd);
            StreamRedirect r2(STDERR_FILENO, tty.slave());
            libBeep();
        }
        // Read while the object still holds the slave side open. Exactly one byte is expected,
        // with no line end after it.
        EXPECT_EQ(tty.readAvailable(), QByteArray("\a"));
    }
    {  // only stdout a terminal
        PseudoTerminal tty;
        // A hard check this time: a pseudo terminal was available a moment ago.
        ASSERT_TRUE(tty.valid());
        {
            StreamRedirect r1(STDOUT_FILENO, tty.slave());
            StreamRedirect r2(STDERR_FILENO, fileFd);
            libBeep();
        }
        EXPECT_EQ(tty.readAvailable(), QByteArray("\a"));
    }
    close(fileFd);
    // The same file stood in for stdout in the first case and for stderr in the second, so its
    // emptiness covers both.
    EXPECT_EQ(fileBytes(file), QByteArray());
}

// Counts the events posted to it.
class EventCounter : public QObject {
public:
    int seen = 0;
    // Counts the user events and consumes them; other events go on to QObject, whose own handling
    // must keep working.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) {
            ++seen;
            return true;
        }
        return QObject::event(e);
    }
};

TEST_F(ProgramRecords, DelayOfZeroRunsNoEventAndADelayRunsThemWhileWaiting) {
    ASSERT_NE(QCoreApplication::instance(), nullptr);
    EventCounter counter;
    // Posting only queues the event, and Qt takes ownership of it. It stays uncounted until
    // something processes events.
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));

    QElapsedTimer t;
    t.start();
    // Must come before the longer delay: it has to leave the event in the queue, and the second
    // delay then has to deliver that same one.
    libDelay(0);
    EXPECT_EQ(counter.seen, 0);
    EXPECT_LT(t.elapsed(), 50);

    t.restart();
    libDelay(100);
    const qint64 ms = t.elapsed();
    // The waiting time is spent processing events, so callers of libDelay must expect other
    // handlers to run in the middle of it.
    EXPECT_EQ(counter.seen, 1);
    // Leaves 14 ms below the 100 asked for, while the wide upper bound allows for a loaded
    // machine.
    EXPECT_GE(ms, 86);
    EXPECT_LT(ms, 2000);
}

TEST_F(ProgramRecords, ProcessMessagesRunsPendingEvents) {
    EventCounter counter;
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    QCoreApplication::postEvent(&counter, new QEvent(QEvent::User));
    libProcessMessages();
    // One call empties the queue: both events are handled, not just the first.
    EXPECT_EQ(counter.seen, 2);
    libDoNothing();
    EXPECT_FALSE(libInDebugMode());
}

TEST_F(ProgramRecords, DebugModeFollowsTheCommandLine) {
    EXPECT_FALSE(glDebuggingOrCreateBlankDb());
    // Either word is enough, at any position and in any case.
    sySetParams({"ShowPaths", "DEBUGGING"});
    EXPECT_TRUE(glDebuggingOrCreateBlankDb());
    sySetParams({"createblankdb"});
    EXPECT_TRUE(glDebuggingOrCreateBlankDb());
    // Neither a longer word nor the beginning of one counts as a match.
    sySetParams({"DebuggingX", "Create"});
    EXPECT_FALSE(glDebuggingOrCreateBlankDb());
}

TEST_F(ProgramRecords, ParamExistsComparesWholeParametersCaseIgnored) {
    EXPECT_FALSE(syParamExists("debugging"));  // no parameters at all
    sySetParams({"DebuggingX"});
    EXPECT_FALSE(syParamExists("debugging"));
    sySetParams({"DEBUGGING"});
    EXPECT_TRUE(syParamExists("debugging"));

    // Five entries give four parameters, because the first is the program path. The last is
    // written with doubled backslashes and reads \\server\db.
    const char* argv[] = {"/usr/bin/debugging", "DEBUGGING", "DebuggingX", "Doctor", "\\\\server\\db"};
    sySetCommandLine(5, argv);
    EXPECT_EQ(syParams().size(), 4);
    // "Doc" and "Doctors" lie on either side of the parameter "Doctor", so neither a shorter nor a
    // longer word may match. An empty word matches nothing.
    struct Row {
        const char* word;
        bool found;
    } rows[] = {
        {"debugging", true},  {"Debugging", true},   {"debuggingx", true}, {"doctor", true},
        {"Doc", false},       {"Doctors", false},    {"", false},          {"ShowPaths", false},
        {"\\\\SERVER\\DB", true},
    };
    for (const Row& r : rows)
        EXPECT_EQ(syParamExists(r.word), r.found) << r.word;

    // The program's own path is no parameter.
    const char* only[] = {"/usr/bin/ShowPaths"};
    sySetCommandLine(1, only);
    // The path ends in the very word looked for, so a search that included the first entry would
    // find it.
    EXPECT_FALSE(syParamExists("ShowPaths"));
    EXPECT_TRUE(syParams().isEmpty());

    // Only ASCII letters fold.
    sySetParams({QString::fromUtf8("ÉTAT")});
    // "é" and "É" stay different, so the first word fails. The second differs from the parameter
    // only in "tat" against "TAT", which folds.
    EXPECT_FALSE(syParamExists(QString::fromUtf8("état")));
    EXPECT_TRUE(syParamExists(QString::fromUtf8("État")));
}

}  // namespace
