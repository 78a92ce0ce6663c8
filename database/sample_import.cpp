#include "database/sample_import.h"

#include "common/cmdline.h"
#include "common/files/folders.h"
#include "common/message_helpers.h"
#include "common/forms/message_questions.h"
#include "common/files/path_texts.h"
#include "common/program_records.h"
#include "database/db_obj.h"
#include "database/fixed_row.h"
#include "database/prop_read.h"
#include "database/prop_rows.h"
#include "database/prop_write.h"
#include "database/schema_defs.h"
#include "database/sql_builders.h"
#include "model/analysis_bundles.h"
#include "model/property.h"

#include <QList>

namespace {

// False after "Data Version Error" when the file is newer than the program.
bool sampleVersionAccepted(const QString& pf) {
    int pgmVerInt = 0;
    int dataVerInt = 0;
    QString dataVerStr;
    if (!TFxd::GetDataVerStrFromDBPF(pf, QStringLiteral("Fixed"), QStringLiteral("DataVersion"), pgmVerInt, dataVerInt,
                                     dataVerStr))
        return false;
    if (pgmVerInt >= dataVerInt)
        return true;
    DialogMac(QStringLiteral("Data Version Error"),
              QStringLiteral("The Program Version (%1) you are using;is less than the Data Version (%2) you "
                             "importing;;.You must download %3 V %2 or higher.")
                  .arg(PgmRec.PgmVersion, dataVerStr, PgmRec.PgmName),
              mtWarning, {QStringLiteral("Skip importing the property")}, 0, viNotBeep);
    return false;
}

QList<qint64> propKeys(SqliteDb& db) {
    QList<qint64> keys;
    SqlStatement st(db, SqlText(QStringLiteral("SELECT pr1ID FROM prTbl1 ORDER BY pr1ID")));
    while (st.next())
        keys << sqlToInt64(st.fieldValue(0));
    return keys;
}

// Both loans of the property as the reader gave them, each into its own row
// of the new property. A file that lacks a loan row is taken as the reader
// takes it (the loan is "No Loan" with every value 0): the new database still
// gets both rows, numbered 1 and 2, and no row the reader never reads.
bool addBothLoans(TProperty& prop, SqliteDb& target, qint64 newID) {
    DbRow mt;
    if (!dbOpenSchemaTable(target, mt, kMtTblDef))
        return false;
    for (int n = 1; n <= 2; ++n) {
        TMortgage loan = prop.DR.cfMtgArr[n];
        loan.mtID = 0;
        if (!MoveMtgToDB(mt, n, newID, loan))
            return false;
    }
    return true;
}

bool copyProperty(TAllObj& ao, SqliteDb& source, SqliteDb& target, qint64 sourceID) {
    TProperty& prop = *ao.Prop;
    if (!GetPropFromDB(prop, source, sourceID))
        return false;
    prop.DR.cfPersonID = 0;
    prop.DR.cfKeywordID = 0;
    qint64 newID = 0;
    return AddNewPropToDB(ao, target, newID) && addBothLoans(prop, target, newID) &&
           AddImagesToDbByPropID(source, target, sourceID, newID);
}

}  // namespace

bool dbCopyAllProperties(TAllObj& ao, SqliteDb& source, SqliteDb& target) {
    if (!ao.Prop)
        return false;
    PropGlobalsGuard guard;
    const QList<qint64> keys = propKeys(source);
    return !keys.isEmpty() && dbRunInTransaction(target, [&] {
        for (qint64 key : keys)
            if (!copyProperty(ao, source, target, key))
                return false;
        return true;
    });
}

bool ImportSampleFile(TAllObj& ao, const QString& samplePF) {
    if (syParamExists(QStringLiteral("ShowImportPF")))
        viInfoNoBeep(QStringLiteral("Import SourceDbPF = ") + samplePF);
    if (!fiFileExists(samplePF)) {
        viInfo(QStringLiteral("cfImport, Sample Props File \"%1\" does not exist").arg(samplePF));
        return false;
    }
    SqliteDb& target = dbObj().main();
    if (!ao.Prop || !target.isOpen() || target.isReadOnlyMarked() || sqGetRecCount(QStringLiteral("prTbl1")) > 0)
        return false;
    if (!sampleVersionAccepted(samplePF))
        return false;

    SqliteDb& source = dbObj().temp();
    if (!dbOpenConnection(source, dbObj().DataProviderName, samplePF))
        return false;
    source.setReadOnlyMarked(true);
    viPleaseWait(QStringLiteral("Importing Sample Properties"));
    const bool ok = dbCopyAllProperties(ao, source, target);
    source.setReadOnlyMarked(false);
    dbCloseConnection(source);
    viPleaseWaitOff();
    return ok;
}
