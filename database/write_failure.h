#pragma once
// What a refused write means to the user. A write that SQLite refuses is told
// once, in words the user can act on, from the extended result code of the
// connection: the file (or its folder) is read-only, the disk is full, or
// another program or computer holds the database past the busy bound; any
// other failure gives SQLite's own text.

#include "common/services.h"

#include <QString>

#include <functional>
#include <vector>

class SqliteDb;

enum class DbWriteFailure { ReadOnly, DiskFull, Busy, Other };

// The kind of failure an extended (or primary) result code stands for.
DbWriteFailure dbWriteFailureOf(int resultCode);

// The reason in words: "the file or its folder is read-only", "the disk is
// full", "another program or computer holds the database", or SQLite's text.
QString dbWriteFailureReason(int resultCode, const QString& sqliteText);

// The message of a write that failed on the connection's file, from its last
// error: "The changes could not be saved in the database "<file>": <reason>."
// With changesKept, " Your changes are kept; save again when ..." follows.
// Shown with viErrorMsg ("Error: " before it).
QString dbWriteFailureText(const SqliteDb& db, bool changesKept);
// The same for a code and text held from before (the connection's last error
// may have been replaced by a rollback since).
QString dbWriteFailureText(const QString& pathFile, int resultCode, const QString& sqliteText, bool changesKept);

// Runs work as one transaction on the connection (a savepoint inside an open
// one) with the plain messages of its steps held back. A failure, at the
// begin, in a step or at the commit, rolls everything back and is told once:
// the connection's reason when the begin or the commit failed, else the first
// step's message, else the connection's reason. The messages of a change that
// went through are shown afterwards. True when the change is in the file.
bool dbRunWriteTold(SqliteDb& db, const std::function<bool()>& work, bool changesKept);

// True when the open connection can write its file: SQLite opened it for
// writing and its folder takes the rollback journal. Otherwise the reason in
// words.
bool dbConnectionCanWrite(const SqliteDb& db, QString* reason = nullptr);

// While it lives, the plain messages ("Error: ...") of the routines it calls
// are held back instead of shown, so that a write that fails in several steps
// is told once; questions still reach the user. replay() shows what was held.
class DbHeldMessages {
public:
    DbHeldMessages();
    ~DbHeldMessages();
    DbHeldMessages(const DbHeldMessages&) = delete;
    DbHeldMessages& operator=(const DbHeldMessages&) = delete;

    // Ends the holding (the destructor does it too).
    void release();
    const std::vector<MessageRequest>& held() const { return m_held; }
    // Releases, then shows every held message in order.
    void replay();

private:
    std::function<int(const MessageRequest&)> m_saved;
    std::vector<MessageRequest> m_held;
    bool m_holding = true;
};
