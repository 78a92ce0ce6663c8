#include "app/commands/one_change.h"

#include "common/messages.h"
#include "common/services.h"
#include "database/sqlite_db.h"
#include "database/write_failure.h"

#include <exception>

// Runs work as one transaction on the connection with the messages of its
// steps held back. A failure (or an exception) rolls everything back and is
// told once: the first step's message, else the connection's reason, else
// the fallback text.
bool RunOneChange(SqliteDb& db, const QString& fallback, const std::function<bool()>& work) {
    bool ok = false;
    QString exceptionText;
    DbHeldMessages held;
    try {
        ok = dbRunInTransaction(db, work);
    } catch (const std::exception& e) {
        ok = false;
        exceptionText = QString::fromUtf8(e.what());
    }
    held.release();
    if (ok)
        return true;
    if (!held.held().empty())
        showMessage(held.held().front());
    else if (!exceptionText.isEmpty())
        viErrorMsg(fallback + QStringLiteral(";;") + exceptionText);
    else if (!db.lastError().isEmpty())
        viErrorMsg(dbWriteFailureText(db, false));
    else
        viErrorMsg(fallback);
    return false;
}
