#include "database/blank_db.h"

#include "common/files/folders.h"
#include "common/messages.h"
#include "database/db_obj.h"
#include "database/fixed_row.h"
#include "database/schema_maker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace {

bool integrityOk(SqliteDb& db) {
    SqlStatement st(db, SqlText("PRAGMA integrity_check"));
    return st.next() && st.asStr(QStringLiteral("integrity_check")) == QLatin1String("ok") && !st.next();
}

void fail(const QString& pathFile, const QString& why) {
    viErrorMsg(QStringLiteral("dbWriteNewDatabaseFile, ") + pathFile + QStringLiteral(": ") + why);
}

}  // namespace

bool dbWriteNewDatabaseFile(const QString& pathFile, const std::function<bool(const QString& tempPF)>& fill) {
    const QFileInfo target(pathFile);
    if (!QDir().mkpath(target.absolutePath())) {
        fail(pathFile, QStringLiteral("the folder could not be created"));
        return false;
    }
    QTemporaryFile temp(target.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!temp.open()) {
        fail(pathFile, QStringLiteral("no temporary file: ") + temp.errorString());
        return false;
    }
    const QString tempPF = temp.fileName();
    temp.close();  // the empty file stays; SQLite makes it a database
    // A temporary file is private to its owner; the new file gets the
    // permissions of the file it replaces, or the usual ones.
    temp.setPermissions(target.exists() ? target.permissions()
                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther);

    bool ok = fill(tempPF) && dbObj().OpenMainConnection(tempPF);
    if (ok && !integrityOk(dbObj().main())) {
        fail(pathFile, QStringLiteral("the integrity check failed"));
        ok = false;
    }
    if (ok) {
        StringList required;
        dbLoadRequiredQATblNameSL(required, dbClearRequiredTblNameSL);
        if (!dbRequiredTablesExist(required)) {
            fail(pathFile, QStringLiteral("required tables are missing"));
            ok = false;
        }
    }
    dbObj().CloseMainConnection();
    if (ok) {
        std::error_code ec;
        std::filesystem::rename(tempPF.toStdString(), target.absoluteFilePath().toStdString(), ec);
        if (ec) {
            fail(pathFile, QString::fromStdString(ec.message()));
            ok = false;
        }
    }
    if (!ok)
        QFile::remove(tempPF + QStringLiteral("-journal"));
    return ok;  // the temporary file, when still there, goes with `temp`
}

bool dbMakeBlankDatabase(const QString& pathFile) {
    return dbWriteNewDatabaseFile(pathFile, [](const QString& tempPF) {
        return dbCheckTablesAndIndexes(tempPF, DbOpenMode::CreateIfMissing) && Fxd().UpdateDataVersion() &&
               Fxd().GetDataVersionInt() == paGetPgmVerInt();
    });
}
