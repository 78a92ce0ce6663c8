/*
 * Runs a change as one transaction and turns its failure into a single message. While the work
 * runs, a holder object replaces the program's message handler and collects plain messages;
 * afterwards they are shown in order if the change went through, or at most the first is shown if
 * it failed. The wording goes from result code to kind of failure, and from there to the reason
 * and to the advice when to save again.
 */
#include "database/write_failure.h"

#include "common/messages.h"
#include "database/sqlite_db.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

#include <sqlite3.h>
#include <unistd.h>

namespace {

const char* const kReadOnlyReason = "the file or its folder is read-only";

// Each text is a clause that completes "save again when ...", so it has no capital and no full
// stop.
QString whenToSaveAgain(DbWriteFailure kind) {
    switch (kind) {
    case DbWriteFailure::ReadOnly:
        return QStringLiteral("the file and its folder can be written");
    case DbWriteFailure::DiskFull:
        return QStringLiteral("there is room on the disk");
    case DbWriteFailure::Busy:
        return QStringLiteral("the other program or computer has let go of the database");
    case DbWriteFailure::Other:
        break;
    }
    return QStringLiteral("the cause is mended");
}

}  // namespace

DbWriteFailure dbWriteFailureOf(int resultCode) {
    // An extended code keeps its primary code in the low byte: SQLITE_BUSY_SNAPSHOT, 517 or 0x205,
    // becomes 5, SQLITE_BUSY.
    switch (resultCode & 0xff) {
    case SQLITE_READONLY:
    case SQLITE_PERM:
        return DbWriteFailure::ReadOnly;
    case SQLITE_CANTOPEN:
        // The rollback journal cannot be made beside the file: a folder that
        // takes no new file.
        return DbWriteFailure::ReadOnly;
    case SQLITE_FULL:
        return DbWriteFailure::DiskFull;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbWriteFailure::Busy;
    default:
        break;
    }
    return DbWriteFailure::Other;
}

QString dbWriteFailureReason(int resultCode, const QString& sqliteText) {
    switch (dbWriteFailureOf(resultCode)) {
    case DbWriteFailure::ReadOnly:
        return QString::fromLatin1(kReadOnlyReason);
    case DbWriteFailure::DiskFull:
        return QStringLiteral("the disk is full");
    case DbWriteFailure::Busy:
        return QStringLiteral("another program or computer holds the database");
    case DbWriteFailure::Other:
        break;
    }
    return sqliteText.isEmpty() ? QString::fromUtf8(sqlite3_errstr(resultCode)) : sqliteText;
}

QString dbWriteFailureText(const QString& pathFile, int resultCode, const QString& sqliteText, bool changesKept) {
    // Both values go in with one arg() call, so a "%2" inside the path is not taken for a
    // placeholder.
    QString text = QStringLiteral("The changes could not be saved in the database \"%1\": %2.")
                       .arg(QDir::toNativeSeparators(pathFile), dbWriteFailureReason(resultCode, sqliteText));
    if (changesKept)
        text += QStringLiteral(" Your changes are kept; save again when %1.")
                    .arg(whenToSaveAgain(dbWriteFailureOf(resultCode)));
    return text;
}

QString dbWriteFailureText(const SqliteDb& db, bool changesKept) {
    return dbWriteFailureText(db.pathFile(), db.lastErrorCode(), db.lastError(), changesKept);
}

bool dbRunWriteTold(SqliteDb& db, const std::function<bool()>& work, bool changesKept) {
    DbHeldMessages held;
    // These two flags tell the failures apart: work that never ran means the begin failed, and
    // work that succeeded without ok means the commit did.
    bool workRan = false;
    bool workOk = false;
    QString exceptionText;
    // An error code left from an earlier call would otherwise be read below as the reason for this
    // failure.
    db.clearError();
    bool ok = false;
    try {
        ok = dbRunInTransaction(db, [&] {
            workRan = true;
            workOk = work();
            return workOk;
        });
    } catch (const std::exception& e) {
        ok = false;
        workOk = false;
        exceptionText = QString::fromUtf8(e.what());
    }
    if (ok) {
        held.replay();
        return true;
    }
    // The handler must be back before the failure is told, or that message would be held too.
    held.release();
    const int code = db.lastErrorCode();
    // The most direct cause wins: the exception's text, then the connection's error at the begin
    // or commit, then the first message of a step. SQLITE_ERROR stands in when the connection
    // reports no code.
    if (!exceptionText.isEmpty())
        viErrorMsg(dbWriteFailureText(db.pathFile(), SQLITE_ERROR, exceptionText, changesKept));
    else if ((!workRan || workOk) && code != 0)
        viErrorMsg(dbWriteFailureText(db, changesKept));  // the begin or the commit
    else if (!held.held().empty())
        showMessage(held.held().front());
    else
        viErrorMsg(dbWriteFailureText(db.pathFile(), code != 0 ? code : SQLITE_ERROR, db.lastError(), changesKept));
    return false;
}

// A closed connection gives false without setting the reason, so a caller must not count on a
// text.
bool dbConnectionCanWrite(const SqliteDb& db, QString* reason) {
    if (!db.isOpen())
        return false;
    bool ok = sqlite3_db_readonly(db.handle(), "main") == 0;
    if (ok) {
        // The rollback journal is a new file beside the database.
        const QString folder = QFileInfo(db.pathFile()).absolutePath();
        ok = ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
    }
    if (!ok && reason)
        *reason = QString::fromLatin1(kReadOnlyReason);
    return ok;
}

// The handler captures this, so the object must stay where it is while it holds. A held message
// answers 1 to its caller at once; other kinds go on to the saved handler. Nested holders must end
// in reverse order, since each puts back the handler it found.
DbHeldMessages::DbHeldMessages() : m_saved(commonServices().messages.show) {
    commonServices().messages.show = [this](const MessageRequest& r) {
        if (r.kind != MsgKind::Plain)
            return m_saved ? m_saved(r) : 1;
        m_held.push_back(r);
        return 1;
    };
}

DbHeldMessages::~DbHeldMessages() { release(); }

// Works once: a second call, such as the destructor's after replay(), must not overwrite a handler
// installed since.
void DbHeldMessages::release() {
    if (!m_holding)
        return;
    m_holding = false;
    commonServices().messages.show = m_saved;
}

// Releasing comes first, because a message shown while still holding would be added to the list
// being walked.
void DbHeldMessages::replay() {
    release();
    for (const MessageRequest& r : m_held)
        showMessage(r);
    m_held.clear();
}
