/*
 * Builds the start values of the global records with the same functions at load and in
 * resetProgramRecords(), which the reset list calls, so both give the same state. The rest is
 * small hooks, most of them around the event loop. libDelay() and libProcessPaint() both run
 * events through libProcessMessages(), which looks at a file-local count, raised by living
 * LibHoldUserInputScope objects, to decide whether mouse and keys take part.
 */
#include "common/program_records.h"

#include "common/cmdline.h"
#include "common/reset_list.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>

#include <unistd.h>

namespace {

TPgmRec initialPgmRec() {
    TPgmRec r;
    r.PgmVersion = QStringLiteral("12.30N");
    r.PgmName = QStringLiteral("Quorvane Analyzer");
    r.PgmExeDir = QStringLiteral("QuorvaneAnalyzer");
    r.PgmExeFName = r.PgmExeDir;
    return r;
}

TDataRec initialDataRec() {
    TDataRec r;
    r.DataProviderName = QStringLiteral("SQLite");
    r.DBExt = QStringLiteral("qadb");
    r.DBDotExt = QStringLiteral(".qadb");
    r.DBFNameMask = QStringLiteral("*.qadb");
    r.DBFilter = QStringLiteral("QA Database (*.qadb)|*.qadb");
    r.DataFilesDir = QStringLiteral("DataFiles");
    r.BackupMaxDTTblName = QStringLiteral("prTbl1");
    r.UseLocalOrNetworkData = paUseLocalData;
    return r;
}

THelpRec initialHelpRec() {
    THelpRec r;
    r.HelpTblName = QStringLiteral("cfHelp");
    r.HelpBlobFldName = QStringLiteral("HelpBlob");
    r.HelpBlobIsFldName = QStringLiteral("HelpBlobIs");
    r.HelpNumFldName = QStringLiteral("HelpNum");
    r.HelpDescFldName = QStringLiteral("HelpDesc");
    r.HelpDescLen = 50;
    return r;
}

}  // namespace

// Filled when the program (or a test program) loads, before main() runs.
TPgmRec PgmRec = initialPgmRec();
TDataRec DataRec = initialDataRec();
THelpRec HelpRec = initialHelpRec();
TclCloudRec CloudRec;
Tgl2 gl2;

void resetProgramRecords() {
    PgmRec = initialPgmRec();
    DataRec = initialDataRec();
    HelpRec = initialHelpRec();
    CloudRec = TclCloudRec{};
    // gl2 is cleared member by member, while the records above are replaced whole: a member added
    // to Tgl2 needs its own line here.
    gl2.UserFilterIDStr.clear();
    gl2.WriteHelpMenuChecked = false;
    gl2.TmpSL = StringList{};
}

void libBeep() {
    static const char bell = 7;
    int fd = -1;
    if (isatty(STDERR_FILENO))
        fd = STDERR_FILENO;
    else if (isatty(STDOUT_FILENO))
        fd = STDOUT_FILENO;
    // With neither stream a terminal, fd stays -1 and the bell byte is not written into a
    // redirected file or pipe.
    if (fd >= 0) {
        ssize_t written = write(fd, &bell, 1);
        (void)written;  // a bell that cannot sound is no error
    }
}

void libDelay(quint16 count) {
    // One unit is 0.864 ms (a day is 100,000,000 units).
    const qint64 waitNs = qint64(count) * 864000;
    QElapsedTimer timer;
    timer.start();
    while (timer.nsecsElapsed() < waitNs) {
        libProcessMessages();
        // Measured again after the events, which may have used up the wait. Sleeping at most 1000
        // µs at a time keeps events running: with 2,500,000 ns left, leftUs is 2500 and the sleep
        // is 1000.
        const qint64 leftUs = (waitNs - timer.nsecsElapsed()) / 1000;
        if (leftUs > 0)
            QThread::usleep(quint64(std::min<qint64>(leftUs, 1000)));
    }
}

namespace {
// A count, not a flag, so that scopes may nest: when an inner one ends it falls from 2 to 1 and
// input stays held.
int s_userInputHeld = 0;
}  // namespace

LibHoldUserInputScope::LibHoldUserInputScope() { ++s_userInputHeld; }
LibHoldUserInputScope::~LibHoldUserInputScope() { --s_userInputHeld; }
bool LibHoldUserInputScope::holding() { return s_userInputHeld > 0; }

void libProcessPaint() {
    const LibHoldUserInputScope holdInput;
    libProcessMessages();
}

void libProcessMessages() {
    if (!QCoreApplication::instance())
        return;
    if (LibHoldUserInputScope::holding())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    else
        QCoreApplication::processEvents();
}

void libDoNothing() {}

bool libInDebugMode() { return false; }

bool glDebuggingOrCreateBlankDb() {
    return syParamExists(QStringLiteral("Debugging")) || syParamExists(QStringLiteral("CreateBlankDb"));
}

namespace {
const ResetRegistration kResets{"programRecords", resetProgramRecords};
}  // namespace
