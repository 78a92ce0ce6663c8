#include "database/db_obj.h"

#include "common/files/files.h"
#include "common/files/path_texts.h"
#include "common/message_helpers.h"
#include "common/program_records.h"
#include "common/reset_list.h"
#include "common/text/text_prims.h"

#include <sqlite3.h>


TDM& DM() {
    static TDM dm;
    return dm;
}

namespace {

TdbObj makeDbObj() {
    TdbObj o;
    o.Initialize(DM().MainConnection, DM().TempConnection, QStringLiteral("SQLite"));
    return o;
}

}  // namespace

TdbObj& dbObj() {
    static TdbObj o = makeDbObj();
    return o;
}

void resetDbGlobals() {
    TDM& dm = DM();
    for (SqliteDb* c : {&dm.MainConnection, &dm.TempConnection, &dm.HelpConnection, &dm.PresConnection}) {
        c->close();
        c->setReadOnlyMarked(false);
        c->setBusyBoundMs(SqliteDb::kDefaultBusyBoundMs);
        c->clearError();
    }
    dbObj() = makeDbObj();
}

void TdbObj::Initialize(SqliteDb& mainConnection, SqliteDb& tempConnection, const QString& providerName) {
    dbMainConnection = &mainConnection;
    dbTempConnection = &tempConnection;
    DataProviderName = providerName;
    dbQueryRunning = false;
}

bool TdbObj::OpenMainConnection(const QString& pathFile, DbOpenMode mode) {
    return dbOpenConnection(*dbMainConnection, DataProviderName, pathFile, mode);
}

void TdbObj::CloseMainConnection() { dbCloseConnection(*dbMainConnection); }

bool TdbObj::MainConnectionIsActive() const { return dbMainConnection && dbMainConnection->isOpen(); }

bool dbOpenConnection(SqliteDb& connection, const QString& providerName, const QString& pathFile,
                      DbOpenMode mode) {
    Q_UNUSED(providerName);  // SQLite is the only provider
    if (stBlank(pathFile)) {
        viInfoNoBeep(QStringLiteral("dbOpenConnection, PF is blank"));
        return false;
    }
    if (mode == DbOpenMode::CreateIfMissing)
        fiCreateDir(fiGetPath(pathFile), viShowMsg);  // the open itself tells whether it worked
    dbCloseConnection(connection);
    if (connection.open(pathFile, mode))
        return true;
    viBusyOff();
    viInfoNoBeep(dbOpenFailureText(pathFile, connection.lastErrorCode(), connection.lastError()));
    return false;
}

QString dbNotProgramDatabaseText(const QString& pathFile) {
    return QStringLiteral("The file \"%1\" is not a %2 database.").arg(pathFile, PgmRec.PgmName);
}

QString dbOpenFailureText(const QString& pathFile, int errorCode, const QString& errorText) {
    switch (errorCode & 0xff) {
    case SQLITE_NOTADB: return dbNotProgramDatabaseText(pathFile);
    case SQLITE_CORRUPT:
        return QStringLiteral("The database \"%1\" is damaged and cannot be opened (%2).").arg(pathFile, errorText);
    default: break;
    }
    return QStringLiteral("dbOpenConnection, Exception;;E.ClassName: ESqliteError;E.Message:   ") + errorText +
           QStringLiteral(";DbPF: ") + pathFile;
}

void dbCloseConnection(SqliteDb& connection) { connection.close(); }

namespace {
const ResetRegistration kResets{"dbGlobals", resetDbGlobals, ResetStage::Connections};
}  // namespace
