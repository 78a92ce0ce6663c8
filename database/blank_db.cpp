/*
 * Builds a database in a temporary file beside its destination and renames it into place once it
 * has passed the checks. dbWriteNewDatabaseFile leaves the contents to a fill function and checks
 * them through the shared main connection, which must be closed again before the rename.
 * dbMakeBlankDatabase supplies such a function for the empty schema. CopyBlankDbTo starts from the
 * finished template instead, copying its bytes and checking the copy as a file.
 */
#include "database/blank_db.h"

#include "common/files/folders.h"
#include "common/files/path_texts.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "database/db_files.h"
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

// An intact database answers with the single row "ok", a damaged one with rows that describe the
// damage. The last next() makes sure that nothing follows the "ok".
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
    // temp owns the file and deletes it at each return before the rename, so the early exits need
    // no clean-up of their own.
    QTemporaryFile temp(dbWorkFileTemplate(target.absoluteFilePath(), DbWorkKind::Part));
    if (!temp.open()) {
        fail(pathFile, QStringLiteral("no temporary file: ") + temp.errorString());
        return false;
    }
    const QString tempPF = temp.fileName();
    temp.close();  // the empty file stays; SQLite makes it a database
    // A temporary file is private to its owner; the new file gets the
    // permissions of the file it replaces, or the usual ones.
    temp.setPermissions(target.exists() ? target.permissions()
                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ReadOther);

    // A fill that fails skips the opening and the checks, but control still reaches the close and
    // the clean-up below, since fill may have left the main connection open.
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
    // Closed on success and failure alike, so that SQLite has finished with the file before it
    // gets its final name.
    dbObj().CloseMainConnection();
    if (ok) {
        std::error_code ec;
        std::filesystem::rename(tempPF.toStdString(), target.absoluteFilePath().toStdString(), ec);
        if (ec) {
            fail(pathFile, QString::fromStdString(ec.message()));
            ok = false;
        }
    }
    // temp deletes only its own file; a journal that SQLite left beside it has to be removed by
    // name.
    if (!ok)
        QFile::remove(tempPF + QStringLiteral("-journal"));
    return ok;  // the temporary file, when still there, goes with `temp`
}

bool dbMakeBlankDatabase(const QString& pathFile) {
    return dbWriteNewDatabaseFile(pathFile, [](const QString& tempPF) {
        // The version is read back after the update and must equal the program's, so a template
        // with any other version is not renamed into place.
        return dbCheckTablesAndIndexes(tempPF, DbOpenMode::CreateIfMissing) && Fxd().UpdateDataVersion() &&
               Fxd().GetDataVersionInt() == paGetPgmVerInt();
    });
}

bool CopyBlankDbTo(const QString& destinationPF) {
    const QString tpl = paGetBlankDbPF();
    if (!fiFileExists(tpl)) {
        viInfo(QStringLiteral("CopyBlankDbTo, the blank database \"%1\" does not exist").arg(tpl));
        return false;
    }
    const QFileInfo target(destinationPF);
    if (!paCreateDir(target.absolutePath()))
        return false;
    QTemporaryFile temp(dbWorkFileTemplate(target.absoluteFilePath(), DbWorkKind::Part));
    if (!temp.open()) {
        viErrorMsg(QStringLiteral("CopyBlankDbTo, no temporary file beside ") + destinationPF);
        return false;
    }
    QFile source(tpl);
    bool ok = source.open(QIODevice::ReadOnly);
    // Pieces of 1 << 20 = 1,048,576 bytes. An empty piece before the end counts as a failed read
    // and ends the loop through ok.
    while (ok && !source.atEnd()) {
        const QByteArray chunk = source.read(1 << 20);
        ok = !chunk.isEmpty() && temp.write(chunk) == chunk.size();
    }
    ok = ok && temp.flush();
    temp.close();
    // The copy of the template is a whole program database: intact, every
    // required table there, not newer than the program.
    const std::optional<QString> problem =
        ok ? dbCheckDatabaseFile(temp.fileName()) : std::optional<QString>(QStringLiteral("the copy failed"));
    if (problem) {
        viErrorMsg(QStringLiteral("CopyBlankDbTo, %1: %2").arg(tpl, *problem));
        return false;
    }
    // QTemporaryFile makes its file private to the owner. The rights are widened before the
    // rename, so that the file appears at the destination with its final ones.
    temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
    std::error_code ec;
    std::filesystem::rename(temp.fileName().toStdString(), target.absoluteFilePath().toStdString(), ec);
    if (ec) {
        viErrorMsg(QStringLiteral("CopyBlankDbTo, %1: %2").arg(destinationPF, QString::fromStdString(ec.message())));
        return false;
    }
    // The automatic removal stays on until here, so that each failed return above deletes the
    // copy. Now the file belongs to the destination and its old name is free.
    temp.setAutoRemove(false);
    return true;
}
