// The syndication's investor lines and the co-owner lines are two columns of
// their own (SyndicationSL and TICSL), checked on real files: the schema of a
// new file, an older file without the new column, saves of either list that
// leave the other's bytes alone, an empty list that stays empty, and a copy.
#include "database/db_obj.h"
#include "database/prop_read.h"
#include "database/prop_rows.h"
#include "database/prop_write.h"
#include "database/schema_defs.h"
#include "database/schema_maker.h"
#include "model/analysis_bundles.h"
#include "model/property.h"
#include "model/tic.h"
#include "tests/database/prop_fixture.h"
#include "tests/support/recording_messages.h"

#include <gtest/gtest.h>

namespace {

const QString kInvestorA = QStringLiteral("Investor A|25.00|30,000.00");

class SyndicationLines : public PropDbTest {
protected:
    QString column(qint64 key, const char* name) {
        return rawOne(m_path, QStringLiteral("SELECT quote(%1) FROM prTbl1 WHERE pr1ID = %2").arg(name).arg(key));
    }
    // A row of an older build: TICSL holds the syndication editor's line, the
    // new column is missing from the file.
    qint64 olderRow() {
        const qint64 key = newRow();
        setColumns(key, {{"Address", SqlValue("9 Old Rd")}, {"TICSL", SqlValue(kInvestorA)}});
        dbObj().CloseMainConnection();
        rawExec(m_path, "ALTER TABLE prTbl1 DROP COLUMN SyndicationSL");
        return key;
    }
};

}  // namespace

TEST_F(SyndicationLines, ANewFileHasTheColumnLast) {
    dbObj().CloseMainConnection();
    EXPECT_EQ(rawOne(m_path, "SELECT count(*) FROM pragma_table_info('prTbl1')"), "138");
    EXPECT_EQ(rawOne(m_path, "SELECT cid, name, type FROM pragma_table_info('prTbl1') ORDER BY cid DESC LIMIT 1"),
              "137|SyndicationSL|BLOB");
}

TEST_F(SyndicationLines, AnOlderFileGetsTheColumnAndStartsFromItsCoOwnerLines) {
    const qint64 key = olderRow();
    ASSERT_EQ(rawOne(m_path, "SELECT count(*) FROM pragma_table_info('prTbl1') WHERE name = 'SyndicationSL'"), "0");

    // Read as it is (a data file is read before it is completed): the copy.
    ASSERT_TRUE(dbObj().OpenMainConnection(m_path));
    EXPECT_EQ(read(key).PropSLObj.SyndicationSL.lines(), QStringList{kInvestorA});
    dbObj().CloseMainConnection();

    // Opened: the column is added, empty, and the rows keep their data.
    ASSERT_TRUE(dbCheckTablesAndIndexes(m_path));
    dbObj().CloseMainConnection();
    EXPECT_EQ(rawOne(m_path, "SELECT count(*) FROM pragma_table_info('prTbl1')"), "138");
    EXPECT_EQ(rawOne(m_path, "SELECT name FROM pragma_table_info('prTbl1') ORDER BY cid DESC LIMIT 1"), "SyndicationSL");
    EXPECT_EQ(column(key, "SyndicationSL"), "NULL");
    EXPECT_EQ(rawOne(m_path, QStringLiteral("SELECT TICSL FROM prTbl1 WHERE pr1ID = %1").arg(key)), kInvestorA);

    ASSERT_TRUE(dbObj().OpenMainConnection(m_path));
    TProperty p = read(key);
    EXPECT_EQ(p.PropSLObj.SyndicationSL.lines(), QStringList{kInvestorA});
    EXPECT_EQ(p.PropSLObj.TICSL.lines(), QStringList{kInvestorA});
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST_F(SyndicationLines, SavingOneListLeavesTheOtherAlone) {
    const qint64 key = olderRow();
    ASSERT_TRUE(dbCheckTablesAndIndexes(m_path));
    TProperty p = read(key);

    // The tenants-in-common dialog's save: Bob 50, Ann 50.
    TTicArr tic;
    tic[0] = {QStringLiteral("Bob"), 50};
    tic[1] = {QStringLiteral("Ann"), 50};
    TicArrToSL(p.PropSLObj.TICSL, tic);
    ASSERT_TRUE(save(p));
    // The lines as a memo writes them, one line feed after each.
    EXPECT_EQ(rawOne(m_path, QStringLiteral("SELECT SyndicationSL FROM prTbl1 WHERE pr1ID = %1").arg(key)),
              kInvestorA + QLatin1Char('\n'));
    TProperty back = read(key);
    EXPECT_EQ(back.PropSLObj.SyndicationSL.lines(), QStringList{kInvestorA});
    EXPECT_EQ(back.PropSLObj.TICSL[0], "Bob|50.0");
    EXPECT_EQ(GetTicCount(back), 2);

    // The syndication editor's save: the co-owners' bytes stay as they were.
    const QString ticBefore = column(key, "TICSL");
    StringList syndication;
    for (int i = 1; i <= 8; ++i)
        syndication.add(i == 1 ? QStringLiteral("Investor B|40.00|48,000.00") : QStringLiteral(" |0.00|0.00"));
    back.PropSLObj.SyndicationSL = syndication;
    ASSERT_TRUE(save(back));
    EXPECT_EQ(column(key, "TICSL"), ticBefore);
    const TProperty again = read(key);
    EXPECT_EQ(again.PropSLObj.SyndicationSL.lines(), syndication.lines());
    EXPECT_EQ(again.PropSLObj.TICSL.lines(), back.PropSLObj.TICSL.lines());
    EXPECT_EQ(GetTicCount(again), 2);  // the co-owners count, not the investors
}

TEST_F(SyndicationLines, AnEmptyListStaysEmptyAndACopyCarriesBoth) {
    const qint64 key = newRow();
    TProperty p = read(key);
    p.DR.cfAddress = QStringLiteral("1 New St");
    p.PropSLObj.TICSL = StringList{"Bob|50.0", "Ann|50.0"};
    ASSERT_TRUE(save(p));
    // Written as an empty text, not NULL: it does not take the co-owners on reading.
    EXPECT_EQ(column(key, "SyndicationSL"), "''");
    EXPECT_TRUE(read(key).PropSLObj.SyndicationSL.isEmpty());

    p.PropSLObj.SyndicationSL = StringList{kInvestorA};
    ASSERT_TRUE(save(p));
    TProperty copy = read(key);
    TAllObj ao(&copy, nullptr, nullptr, nullptr, nullptr, nullptr);
    qint64 copyKey = 0;
    ASSERT_TRUE(AddNewPropToDB(ao, db(), copyKey));
    ASSERT_NE(copyKey, key);
    const TProperty fromCopy = read(copyKey);
    EXPECT_EQ(fromCopy.PropSLObj.SyndicationSL.lines(), QStringList{kInvestorA});
    EXPECT_EQ(fromCopy.PropSLObj.TICSL.lines(), QStringList({"Bob|50.0", "Ann|50.0"}));
}
