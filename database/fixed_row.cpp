/*
 * Keeps the program's one Fxd object in step with the row of table Fixed, and turns version texts
 * into numbers that can be compared. Each load or save opens a row buffer of its own through
 * openFixed, and GetPutFixed then moves the fields in either direction, so reading and writing
 * share one field list. Saves end in WriteFixedRow, which edits the current row or goes on to
 * AddFixedRow. GetDataVerStrFromDBPF stands apart: it asks another database file for its version
 * and leaves the object alone.
 */
#include "database/fixed_row.h"

#include "common/files/folders.h"
#include "common/message_helpers.h"
#include "common/program_records.h"
#include "common/reset_list.h"
#include "common/text/text_prims.h"
#include "database/db_obj.h"
#include "database/db_row.h"
#include "database/schema_defs.h"
#include "database/sql_builders.h"

#include <QRegularExpression>

namespace {

const QString kFixedTbl = QStringLiteral("Fixed");
const QString kDataVersionFld = QStringLiteral("DataVersion");

// A row buffer on Fixed of the main database standing on its first row (when
// it has one).
bool openFixed(SqliteDb& db, DbRow& table) {
    return tbOpenTable(db, table, kFixedTbl) && table.select();
}

}  // namespace

int dbVersionStrToInt(const QString& versionStr) {
    static const CharSet digits = stCharRange('0', '9');
    bool ok = false;
    // The conversion fails both for a text without digits and for more digits than an int holds;
    // either way the result is 0.
    const int n = stKeepChars(versionStr, digits).toInt(&ok);
    return ok ? n : 0;
}

QString DataTooOldText(const QString& dataVerStr, const QString& telephone) {
    return stFillS(QStringLiteral("Program Version: %s;Data Version: %s;;You must install and run %s V 12.17;"
                                  "before you can use %s V %s.;;Call Tech Support at %s for help."),
                   {PgmRec.PgmVersion, dataVerStr, PgmRec.PgmName, PgmRec.PgmName, PgmRec.PgmVersion,
                    telephone});
}

bool dbDataVersionIsReadable(const QString& dataVerStr) {
    // At most four digits on each side of the point keep the number within an int. The form is
    // tested as well as the number because "1230" without a point would otherwise pass; "12.04"
    // gives 1204 and is refused, "12.05" gives 1205 and is accepted.
    static const QRegularExpression versionForm(QStringLiteral("^[0-9]{1,4}\\.[0-9]{1,4}[A-Za-z]*$"));
    const QString v = dataVerStr.trimmed();
    return versionForm.match(v).hasMatch() && dbVersionStrToInt(v) > 1204;
}

TFxd& Fxd() {
    static TFxd fxd;
    return fxd;
}

void resetFxd() { Fxd().Initialize(); }

void TFxd::Initialize() {
    fxID = 0;
    fxDataVersionStr.clear();
    fxUseInitialInvestment = true;
    fxWhenAdded = 0;
    fxWhenUpdated = 0;
}

bool TFxd::ReadFxdTbl() { return ReadFxdTbl(dbObj().main()); }

bool TFxd::ReadFxdTbl(SqliteDb& db) {
    // Runs before the open, so a failed open leaves the initial values and not those of an earlier
    // read.
    Initialize();
    DbRow table;
    if (!openFixed(db, table))
        return false;
    return !table.hasRow() || GetFixed(table);  // no row: the initial values
}

bool TFxd::UpdateFixed() {
    DbRow table;
    return openFixed(dbObj().main(), table) && WriteFixedRow(table);
}

bool TFxd::UpdateDataVersion() { return UpdateDataVersion(dbObj().main()); }

bool TFxd::UpdateDataVersion(SqliteDb& db) {
    DbRow table;
    if (!openFixed(db, table))
        return false;
    const QString stored = table.hasRow() ? table.asStr(kDataVersionFld) : QString();
    // A stored "12.40" gives 1240, so a program at 1230 keeps it and writes nothing.
    if (!stBlank(stored) && dbVersionStrToInt(stored) >= paGetPgmVerInt()) {
        fxDataVersionStr = stored;
        return true;
    }
    fxDataVersionStr = paGetPgmVerStrNoSuffix();
    // The whole object is written, not just the version, so its other fields should already hold
    // what belongs in this database.
    return WriteFixedRow(table);
}

bool TFxd::GetPutFixed(TdbGetPut direction, DbRow& table) {
    // Tested before the first field moves, so a row in the wrong state leaves both object and row
    // unchanged.
    if (!dbCheckGetPutState(direction, table, QStringLiteral("GetPutFixed")))
        return false;
    dbGetPutID(direction, table, QStringLiteral("fxID"), fxID);
    dbGetPutBool(direction, table, QStringLiteral("UseInitialInvestment"), fxUseInitialInvestment);
    dbGetPutStr(direction, table, kDataVersionFld, fxDataVersionStr);
    dbGetPutDateTime(direction, table, QStringLiteral("WhenAdded"), fxWhenAdded);
    dbGetPutDateTime(direction, table, QStringLiteral("WhenUpdated"), fxWhenUpdated);
    return true;
}

bool TFxd::AddFixedRow(DbRow& table) {
    // The closing GetFixed is what brings the key into fxID, since PutFixed never writes it and
    // SQLite gives it at the post. The first step that fails ends the chain.
    return dbInsert(table) && PutFixed(table) && dbTryPostOK(table, kFixedTbl) && GetFixed(table);
}

bool TFxd::WriteFixedRow(DbRow& table) {
    if (table.hasField(QStringLiteral("fxID")) && table.hasRow())
        return dbSetEditOK(table, kFixedTbl) && PutFixed(table) && dbTryPostOK(table, kFixedTbl);
    return AddFixedRow(table);
}

bool TFxd::GetPgmVerAndDataVer(int& pgmVerInt, int& dataVerInt, QString& dataVerStr) {
    auto read = [&] {
        // The result can be ignored: a failed read leaves the version blank, and the test at the
        // end of the lambda then gives false.
        ReadFxdTbl();
        pgmVerInt = paGetPgmVerInt();
        dataVerInt = GetDataVersionInt();
        dataVerStr = fxDataVersionStr;
        return dataVerInt != 0 && !stBlank(dataVerStr);
    };
    if (read())
        return true;
    // One attempt to write the program's version; a file that does not take
    // it (read-only, a failed post) is not tried again.
    fxDataVersionStr = paGetPgmVerStrNoSuffix();
    // Its status is not needed because the second read decides. The row's other fields keep their
    // values, as the first read has just loaded them.
    UpdateFixed();
    if (read())
        return true;
    dataVerInt = 0;
    dataVerStr.clear();
    return false;
}

bool TFxd::GetDataVerStrFromDBPF(const QString& dbPF, const QString& tblName, const QString& fldName,
                                 int& pgmVerInt, int& dataVerInt, QString& dataVerStr) {
    pgmVerInt = paGetPgmVerInt();
    dataVerInt = 0;
    dataVerStr.clear();
    SqliteDb connection;
    if (!connection.open(dbPF, DbOpenMode::OpenExisting)) {
        viAssert(false, QStringLiteral("GetDataVerStrFromDBPF, Could not open ") + dbPF);
        return false;
    }
    connection.setReadOnlyMarked(true);
    DbRow table;
    if (!tbOpenTableNoErrorMsg(connection, table, tblName) || !table.select()) {
        viAssert(false, QStringLiteral("GetDataVerStrFromDBPF, Could not open table ") + tblName);
        return false;
    }
    // True from here on means that the table could be read, not that a version was found: a text
    // without digits gives 0 and still true.
    dataVerStr = table.asStr(fldName);
    dataVerInt = dbVersionStrToInt(dataVerStr);
    return true;
}

namespace {
const ResetRegistration kResets{"Fxd", resetFxd};
}  // namespace
