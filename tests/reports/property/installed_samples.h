#pragma once
// The sample properties the build installs, read the program's way, in file
// order: the reports' tests print each of them.

#include "database/prop_read.h"
#include "database/sqlite_db.h"
#include "model/property.h"

#include <QList>
#include <QString>

#include <gtest/gtest.h>

inline QString installedSamples() {
    return QStringLiteral(QA_BINARY_DIR "/share/QuorvaneAnalyzer/SampleProperties.qadb");
}

inline QList<TProperty> installedSampleProperties() {
    QList<TProperty> out;
    SqliteDb db;
    EXPECT_TRUE(db.open(installedSamples(), DbOpenMode::OpenExisting)) << installedSamples().toStdString();
    SqlStatement st(db, SqlText("select pr1ID from prTbl1 order by pr1ID"));
    QList<qint64> keys;
    while (st.next())
        keys << sqlToInt64(st.fieldValue(0));
    st.finalize();
    for (qint64 key : keys) {
        TProperty p;
        EXPECT_TRUE(GetPropFromDB(p, db, key));
        out << p;
    }
    db.close();
    return out;
}
