#include "database/db_obj.h"

#include "common/files.h"
#include "common/path_texts.h"
#include "common/message_helpers.h"
#include "common/text_prims.h"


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
    viInfoNoBeep(QStringLiteral("dbOpenConnection, Exception;;E.ClassName: ") + QStringLiteral("ESqliteError") +
                    QStringLiteral("E.Message:   ") + connection.lastError() + QStringLiteral("DbPF: ") + pathFile);
    return false;
}

void dbCloseConnection(SqliteDb& connection) { connection.close(); }
