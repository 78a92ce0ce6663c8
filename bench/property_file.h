/*
 * Builds a database of a chosen size by storing one property through the program's own insert,
 * then duplicating its prTbl1 row in SQL within one transaction.
 */
#pragma once
// A property file for the benchmarks: copies of a reference property (two
// loans, a rent roll) under their own addresses, written on the main
// connection, which stays open on it.

#include "database/db_obj.h"
#include "database/prop_rows.h"
#include "database/schema_maker.h"
#include "database/sql_builders.h"
#include "model/analysis_bundles.h"
#include "tests/model/reference_properties.h"

#include <QString>
#include <QStringList>

inline bool makePropertyFile(const QString& path, int properties) {
    if (!dbCheckTablesAndIndexes(path, DbOpenMode::CreateIfMissing))
        return false;
    TProperty prop = referenceProperty(4);
    TAllObj ao(&prop, nullptr, nullptr, nullptr, nullptr, nullptr);
    qint64 key = 0;
    if (!AddNewPropToDB(ao, dbObj().main(), key))
        return false;
    QStringList cols;
    SqlStatement info;
    if (!sqOpenQuery(info, SqlText(QStringLiteral("PRAGMA table_info(prTbl1)"))))
        return false;
    // Reads before the first next(), so it relies on sqOpenQuery leaving the query on its first
    // row. pr1ID is left out so that SQLite gives each copy a new key.
    for (; !info.eof(); info.next())
        if (info.asStr(QStringLiteral("name")) != QLatin1String("pr1ID"))
            cols << info.asStr(QStringLiteral("name"));
    const QString list = cols.join(QStringLiteral(", "));
    const SqlText copy(QStringLiteral("INSERT INTO prTbl1 (%1) SELECT %1 FROM prTbl1 WHERE pr1ID = ?").arg(list),
                       {SqlValue(key)});
    if (!dbObj().main().exec(SqlText(QStringLiteral("BEGIN"))))
        return false;
    // Starts at 1 because the original row counts: 1000 properties take 999 copies.
    for (int i = 1; i < properties; ++i)
        if (!dbObj().main().exec(copy))
            return false;
    // Until here every copy repeats the original's address; the key makes each distinct, so pr1ID
    // 7 becomes 'Prop 7' and 'PROP 7'.
    return dbObj().main().exec(
               SqlText(QStringLiteral("UPDATE prTbl1 SET Address = 'Prop ' || pr1ID, CapAddress = 'PROP ' || pr1ID"))) &&
           dbObj().main().exec(SqlText(QStringLiteral("COMMIT")));
}
