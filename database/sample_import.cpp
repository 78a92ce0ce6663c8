#include "database/sample_import.h"

#include "common/files/folders.h"
#include "common/files/path_texts.h"
#include "database/data_files.h"
#include "database/db_obj.h"
#include "database/prop_read.h"
#include "database/prop_rows.h"
#include "database/prop_write.h"
#include "database/schema_defs.h"
#include "database/sql_builders.h"
#include "model/analysis_bundles.h"
#include "model/property.h"

#include <QList>

namespace {

QList<qint64> propKeys(SqliteDb& db) {
    QList<qint64> keys;
    SqlStatement st(db, SqlText(QStringLiteral("SELECT pr1ID FROM prTbl1 ORDER BY pr1ID")));
    while (st.next())
        keys << sqlToInt64(st.fieldValue(0));
    return keys;
}

bool copyProperty(TAllObj& ao, SqliteDb& source, SqliteDb& target, qint64 sourceID) {
    TProperty& prop = *ao.Prop;
    if (!GetPropFromDB(prop, source, sourceID))
        return false;
    prop.DR.cfPersonID = 0;
    prop.DR.cfKeywordID = 0;
    qint64 newID = 0;
    return AddNewPropToDB(ao, target, newID) && AddBothLoansToDB(prop, target, newID) &&
           AddImagesToDbByPropID(source, target, sourceID, newID);
}

}  // namespace

bool AddBothLoansToDB(const TProperty& prop, SqliteDb& target, qint64 newPr1ID) {
    DbRow mt;
    if (!dbOpenSchemaTable(target, mt, kMtTblDef))
        return false;
    for (int n = 1; n <= 2; ++n) {
        TMortgage loan = prop.DR.cfMtgArr[n];
        loan.mtID = 0;
        if (!MoveMtgToDB(mt, n, newPr1ID, loan))
            return false;
    }
    return true;
}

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
    // A database that cannot take the samples has said so at its open.
    SqliteDb& target = dbObj().main();
    if (!ao.Prop || !target.isOpen() || target.isReadOnlyMarked())
        return false;
    if (fiFileExists(samplePF) && sqGetRecCount(QStringLiteral("prTbl1")) != 0)
        return false;
    return ImportSampleDataFile(samplePF);
}
