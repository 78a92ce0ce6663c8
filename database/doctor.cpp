#include "database/doctor.h"

#include "common/cmdline.h"
#include "common/files.h"
#include "common/folders.h"
#include "common/message_helpers.h"
#include "common/message_questions.h"
#include "common/path_texts.h"
#include "common/messages.h"
#include "common/please_wait.h"
#include "common/program_records.h"
#include "common/text_prims.h"
#include "database/db_obj.h"
#include "database/db_row.h"
#include "database/db_services.h"
#include "database/prop_read.h"
#include "database/prop_write.h"
#include "database/schema_defs.h"
#include "database/schema_maker.h"
#include "database/sql_builders.h"
#include "model/property.h"

#include <QFileInfo>

#include <memory>

bool TablesAndIndexesChecked = false;

namespace {

const QString kPrTbl1 = QStringLiteral("prTbl1");

// The main connection, on DataRec.DatabasePF when that is set. A connection
// already open on that file is kept (and with it any open transaction).
bool mainOnDatabasePF() {
    SqliteDb& db = dbObj().main();
    const QString& pf = DataRec.DatabasePF;
    if (db.isOpen() && (pf.isEmpty() || QFileInfo(db.pathFile()) == QFileInfo(pf)))
        return true;
    return dbObj().OpenMainConnection(pf);
}

// Every index that the doctor may drop: not SQLite's own, not "autoindex0...".
void dropIndexes(SqliteDb& db) {
    StringList tables;
    sqGetTableNames(db, tables);
    for (const QString& table : tables) {
        StringList indexes;
        sqGetIndexNames(db, table, indexes);
        for (const QString& index : indexes) {
            if (stStartsWithText(QStringLiteral("sqlite_"), index) ||
                stStartsWithText(QStringLiteral("autoindex0"), index))
                continue;
            // A drop that fails leaves that index as it was.
            db.exec(SqlText(QStringLiteral("DROP INDEX IF EXISTS ") + sqlQuoteIdent(index)));
        }
    }
    db.clearError();
}

// The schema completed on the open main connection: the tables and their
// columns, then the indexes. Inside the caller's transaction.
bool completeSchema() {
    viPleaseWait(QStringLiteral("Checking Tables"));
    for (const TdbTableDef* def : kSchemaTables)
        if (!dbCreateOrUpdateTable(*def))
            return false;
    viPleaseWait(QStringLiteral("Checking Indexes"));
    for (const TdbTableDef* def : kSchemaTables)
        if (!CheckAddIndexes(dbObj().main(), *def))
            return false;
    return true;
}

// The structural part inside the caller's transaction.
bool structuralPart() {
    if (!syParamExists(QStringLiteral("RawDoctor")))
        dropIndexes(dbObj().main());
    return completeSchema();
}

// The recomputation inside the caller's transaction: false after the
// message of the row that could not be written.
bool recomputeRows() {
    SqliteDb& db = dbObj().main();
    const int n = sqGetRecCount(kPrTbl1);
    int counter = 0;
    viProgressBegin(QStringLiteral("Checking Calc Fields"), n, counter);
    DbRow pr;
    DbRow mt;
    bool ok = tbOpenTable(db, pr, kPrTbl1) && tbOpenTable(db, mt, QStringLiteral("mtTbl"));
    if (ok && n > 0) {
        PropGlobalsGuard guard;  // the rounding flag and the analysis type as they were
        auto prop = std::make_unique<TProperty>();
        for (pr.select(); ok && !pr.eof(); pr.next()) {
            viProgressStep(pwFillCount(QStringLiteral("Checking Record %d of %d"), counter, n), counter);
            if (!GetPropFromDB(*prop, pr, &mt, nullptr))
                continue;  // its message shown; the row keeps its results
            THeadlineResults results;
            if (!CalcStoredResults(*prop, results))
                continue;
            ok = pr.edit();
            if (ok) {
                PutCalcResultsInTbl1(results, pr);
                ok = pr.post(kPrTbl1);
            }
        }
    }
    viProgressEnd();
    return ok;
}

// Runs the work in one transaction on the main connection; a failed commit
// is reported. True when committed.
bool runAsOneChange(const std::function<bool()>& work) {
    SqliteDb& db = dbObj().main();
    SqlTransaction tx(db);
    if (!tx.begun()) {
        viErrorMsg(QStringLiteral("Database Doctor, could not begin;") + db.lastError());
        return false;
    }
    if (!work())
        return false;  // rolled back by tx
    if (!tx.commit()) {
        viErrorMsg(QStringLiteral("Database Doctor, the changes were not saved;") + db.lastError());
        return false;
    }
    return true;
}

void deleteFlagFile() {
    const QString flag = paGetTempDataFilesPath() + QString::fromLatin1(paAppExceptionFlagFName);
    if (fiFileExists(flag))
        fiDeleteFile(flag);
}

}  // namespace

bool OpenAnalTables() {
    for (const char* name : {"imTbl", "prTbl1", "People", "Keywords", "Agents", "mtTbl"}) {
        DbRow row;
        if (!tbOpenTable(dbObj().main(), row, QString::fromLatin1(name)))
            return false;
    }
    return true;
}

bool drCheckTablesAndReopen() {
    bool ok = mainOnDatabasePF() && runAsOneChange(completeSchema);
    if (ok && OpenAnalTables())
        TablesAndIndexesChecked = true;
    viBusyOffAll();
    return ok;
}

bool drCheckFieldsAndIndexes() {
    viPleaseWait(QStringLiteral("Checking fields and indexes"));
    return drCheckTablesAndReopen();
}

bool drRunDoctor() {
    bool ok = mainOnDatabasePF() && runAsOneChange(structuralPart);
    if (ok && OpenAnalTables())
        TablesAndIndexesChecked = true;
    viBusyOffAll();
    deleteFlagFile();
    return ok;
}

bool drFixCalcFields() {
    const bool ok = dbObj().MainConnectionIsActive() && runAsOneChange(recomputeRows);
    dbServices().reloadPropList();
    return ok;
}

bool drAskRunDoctor() {
    if (!viYesNoNoBeep(QStringLiteral("Run the database doctor to fix tables and indexes")))
        return false;
    bool ok = mainOnDatabasePF() && runAsOneChange([] { return structuralPart() && recomputeRows(); });
    if (ok && OpenAnalTables())
        TablesAndIndexesChecked = true;
    viBusyOffAll();
    deleteFlagFile();
    dbServices().reloadPropList();
    return ok;
}
