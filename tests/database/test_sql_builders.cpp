/*
 * Checks the builders that assemble SQL text and its bound values, then runs their output on real
 * database files through the query, count, timestamp and catalogue helpers. The first test needs
 * no database and compares text exactly, spaces included. The others use the fixture's shared
 * connection from dbObj(), while rawExec and rawQuery work on the same file by path. Reported
 * messages gather in testMessages(), so the order of steps matters wherever a test expects none
 * and later exactly one.
 */
#include "common/services.h"
#include "database/db_obj.h"
#include "database/sql_builders.h"
#include "tests/database/db_test_support.h"
#include "tests/support/recording_messages.h"

#include <gtest/gtest.h>

TEST(SqlBuilders, ClauseTexts) {
    // A number goes straight into the text, while a string becomes a ? with its value beside it.
    // Joining a and b therefore shows that values survive a join in which just one side has any.
    const SqlText a = sqFieldEqualsInt("PersonID", 7);
    const SqlText b = sqFieldEqualsStr("Address", "12 Oak St");
    // Zero and blank text also match NULL, and " . " counts as blank, but -3 gets a plain
    // comparison. Empty conditions drop out of a join without leaving a stray AND or OR. When none
    // remains, WHERE disappears too, so the resulting query covers every row.
    const struct {
        SqlText built;
        SqlText expected;
    } cases[] = {
        {sqFieldEqualsInt("PersonID", 0), SqlText(" (PersonID = 0 or PersonID IS NULL ) ")},
        {a, SqlText("PersonID = 7")},
        {sqFieldEqualsInt("KeywordID", -3), SqlText("KeywordID = -3")},
        {b, SqlText(" Address = ? ", {SqlValue("12 Oak St")})},
        {sqFieldEqualsStr("Address", ""), SqlText(" ( Address = ?  or Address IS NULL ) ", {SqlValue("")})},
        {sqFieldEqualsStr("Address", " . "), SqlText(" ( Address = ?  or Address IS NULL ) ", {SqlValue(" . ")})},
        {sqAndConditions({a, SqlText(), b}), SqlText("PersonID = 7 AND  Address = ? ", {SqlValue("12 Oak St")})},
        {sqOrConditions({SqlText(), a, b}), SqlText("PersonID = 7 OR  Address = ? ", {SqlValue("12 Oak St")})},
        {sqWhereAndClause({a}), SqlText(" WHERE PersonID = 7")},
        {sqWhereOrClause({a, a}), SqlText(" WHERE PersonID = 7 OR PersonID = 7")},
        {sqWhereAndClause({}), SqlText()},
        {sqWhereAndClause({SqlText(), SqlText(" ")}), SqlText()},
        {sqWhereOrClause({SqlText(), SqlText()}), SqlText()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.text.toStdString());
        EXPECT_EQ(c.built.text, c.expected.text);
        EXPECT_EQ(c.built.values, c.expected.values);
    }
    // An empty name is skipped here, whereas in ORDER BY below an empty first name cancels the
    // whole clause, even though CloneIndex follows it.
    EXPECT_EQ(sqSelectClause({"pr1ID", "", "Address"}), " SELECT pr1ID, Address");
    EXPECT_EQ(sqFromClause({"prTbl1"}), " FROM prTbl1");
    EXPECT_EQ(sqOrderByClause({"Address", "CloneIndex"}), " ORDER BY Address, CloneIndex");
    EXPECT_EQ(sqOrderByClause({"", "CloneIndex"}), "");
    EXPECT_EQ(sqOrderByClause({}), "");
    // A quote inside the text is doubled: single quotes for string literals, double quotes for
    // identifiers.
    EXPECT_EQ(sqQuoteStr("O'Brien's"), "'O''Brien''s'");
    EXPECT_EQ(sqlQuoteIdent("a\"b"), "\"a\"\"b\"");
}

using SqlQueries = DbTest;

TEST_F(SqlQueries, BoundEqualityFindsExactlyItsOwnRow) {
    const QString path = makePeopleDb();
    // Five names that would go wrong if pasted into the SQL: one equals a column name, others hold
    // quotes, and the last would end the statement and drop the table.
    const QStringList names = {"Zoning", "CSZ", "12 \"Oak\" St", "O'Brien's", "x'); DROP TABLE People; --"};
    DbRow row;
    ASSERT_TRUE(row.open(dbObj().main(), "People"));
    for (const QString& n : names) {
        ASSERT_TRUE(row.insert());
        row.put("Name", SqlValue(n));
        ASSERT_TRUE(row.post());
    }
    // A value equal to a column name ("CSZ") is not a column: it is a value.
    rawExec(path, "update People set CSZ = 'CSZ' where Name = 'Zoning'");
    for (const QString& n : names) {
        SCOPED_TRACE(n.toStdString());
        const SqlText where = sqWhereAndClause({sqFieldEqualsStr("Name", n)});
        EXPECT_EQ(sqGetRecCountWhereStr("People", where), 1);
        SqlStatement q;
        // The WHERE text begins with its own space, which is why it can be appended directly to
        // the table name.
        ASSERT_TRUE(sqOpenQuery(q, SqlText("SELECT Name, peID FROM People") + where));
        ASSERT_FALSE(q.eof());
        // The column is declared as Name but asked for as "name", so lookup by name ignores case.
        EXPECT_EQ(q.asStr("name"), n);
        EXPECT_EQ(sqQueryRecCount(q), 1);
        dbNext(q);
        EXPECT_TRUE(dbEof(q));
    }
    // The table still exists with its five rows, so the DROP TABLE text was stored and searched
    // for purely as data.
    EXPECT_TRUE(dbTableExists("People"));
    EXPECT_EQ(sqGetRecCount("People"), 5);
    // The same names compared in a NOCASE column.
    EXPECT_EQ(sqGetRecCountWhereStr("People", sqWhereAndClause({sqFieldEqualsStr("Name", "zoning")})), 1);
    EXPECT_EQ(sqGetRecCountWhereStr("People", sqWhereOrClause({sqFieldEqualsStr("Name", "Zoning"),
                                                                sqFieldEqualsStr("Name", "CSZ")})),
              2);
    // This must come before the deliberate mistake below, whose check expects its own message to
    // be the only one.
    EXPECT_TRUE(testMessages().texts().isEmpty());
    // A condition without WHERE is a caller's mistake: it is said, and gives 0.
    EXPECT_EQ(sqGetRecCountWhereStr("People", sqFieldEqualsInt("peID", 1)), 0);
    EXPECT_EQ(testMessages().texts(), QStringList{"sqGetRecCountWhereStr, leading \"Where\" is missing"});
}

TEST_F(SqlQueries, QueriesReportFailureByTheirResult) {
    makePeopleDb();
    SqlStatement q;
    // A failed open returns false and leaves the statement at its end with a count of 0, so a loop
    // that runs until eof does nothing.
    EXPECT_FALSE(sqOpenQuery(q, SqlText("SELECT * FROM NoSuchTable")));
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(sqQueryRecCount(q), 0);
    EXPECT_FALSE(sqExecSql(SqlText("UPDATE NoSuchTable SET x = 1")));
    EXPECT_EQ(sqGetRecCount("NoSuchTable"), 0);
    EXPECT_EQ(sqGetMaxDateTime("NoSuchTable", "WhenUpdated"), "");
    // These helpers stay silent on failure, so the caller has to look at the result to notice it.
    // The running flag must also be down again afterwards.
    EXPECT_TRUE(testMessages().texts().isEmpty());
    EXPECT_FALSE(dbObj().dbQueryRunning);
    // A missing column reads as the type's empty value.
    ASSERT_TRUE(sqOpenQuery(q, SqlText("SELECT 5 AS n")));
    EXPECT_EQ(q.asInt("N"), 5);
    EXPECT_EQ(q.asInt("missing"), 0);
    EXPECT_EQ(q.asStr("missing"), "");
    EXPECT_FALSE(q.asBool("missing"));
}

TEST_F(SqlQueries, LatestStampAsTextAndDayNumber) {
    const QString path = makePeopleDb();
    // With no rows there is no latest stamp: the text form gives an empty string and the number
    // form 0.
    EXPECT_EQ(sqGetMaxDateTime("People", "WhenUpdated"), "");
    EXPECT_EQ(sqGetMaxDateTimeDbl("People", "WhenUpdated"), 0.0);
    // The latest stamp comes first and a NULL last, so neither row order nor the NULL may decide
    // the result. Day 45358 is 2024-03-07, and noon adds 0.5.
    rawExec(path, "insert into People(WhenUpdated) values ('2024-03-07 12:00:00'), ('2023-12-31 23:59:59'), (NULL)");
    EXPECT_EQ(sqGetMaxDateTime("People", "WhenUpdated"), "2024-03-07 12:00:00");
    EXPECT_DOUBLE_EQ(sqGetMaxDateTimeDbl("People", "WhenUpdated"), 45358.5);
    // The old rows go first because SQLite orders text above numbers, and a text stamp left behind
    // could win over the number. The fraction 0.25 is six hours, hence 06:00:00 below.
    rawExec(path, "delete from People; insert into People(WhenUpdated) values (45358.25)");  // a legacy day number
    EXPECT_EQ(sqGetMaxDateTime("People", "WhenUpdated"), "2024-03-07 06:00:00");
    EXPECT_DOUBLE_EQ(sqGetMaxDateTimeDbl("People", "WhenUpdated"), 45358.25);
}

TEST_F(SqlQueries, CatalogueAndDroppingIndexes) {
    const QString path = pf();
    ASSERT_TRUE(dbObj().OpenMainConnection(path, DbOpenMode::CreateIfMissing));
    // The leftover entry shows that the list is replaced, not added to.
    StringList names{"stale"};
    sqGetTableNames(dbObj().main(), names);
    EXPECT_TRUE(names.isEmpty());
    // UNIQUE makes SQLite create an index of its own, sqlite_autoindex_prTbl1_1. The last index
    // has a double quote in its name, so dropping it works only if the identifier is quoted
    // properly.
    ASSERT_TRUE(dbObj().main().exec(SqlText(
        "CREATE TABLE prTbl1 (pr1ID INTEGER PRIMARY KEY, Code VARCHAR(10) UNIQUE, IRR FLOAT, Address VARCHAR(35));"
        "CREATE INDEX \"AutoIndex0x\" ON prTbl1 (Address);"
        "CREATE INDEX \"IrrInd\" ON prTbl1 (IRR DESC);"
        "CREATE TABLE mtTbl (mtID INTEGER PRIMARY KEY, prTbl1ID INTEGER);"
        "CREATE INDEX \"odd \"\"name\" ON mtTbl (prTbl1ID);")));
    sqGetTableNames(dbObj().main(), names);
    EXPECT_EQ(names.lines(), (QStringList{"prTbl1", "mtTbl"}));
    sqGetIndexNames("PRTBL1", names);
    // Sorted so that the comparison does not depend on the order in which the catalogue lists the
    // indexes.
    names.sort();
    EXPECT_EQ(names.lines(), (QStringList{"AutoIndex0x", "IrrInd", "sqlite_autoindex_prTbl1_1"}));
    EXPECT_TRUE(dbTableHasField("prTbl1", "irr"));
    EXPECT_FALSE(dbTableHasField("prTbl1", "Missing"));

    // IrrInd and the index with the quote in its name go. AutoIndex0x stays, and so does SQLite's
    // own index, which it refuses to drop because the UNIQUE constraint relies on it.
    EXPECT_TRUE(sqDropAllIndexes());
    EXPECT_TRUE(testMessages().texts().isEmpty());
    EXPECT_EQ(rawQuery(path, "select name from sqlite_master where type = 'index' order by name"),
              (QStringList{"AutoIndex0x", "sqlite_autoindex_prTbl1_1"}));

    // A drop that fails is reported.
    dbObj().main().setReadOnlyMarked(true);
    // A read still succeeds while the connection is marked read-only. The mark is lifted just long
    // enough to create an index, then set again so that the drop is refused.
    ASSERT_TRUE(dbObj().main().exec(SqlText("SELECT 1")));
    dbObj().main().setReadOnlyMarked(false);
    ASSERT_TRUE(dbObj().main().exec(SqlText("CREATE INDEX Again ON mtTbl (prTbl1ID)")));
    dbObj().main().setReadOnlyMarked(true);
    EXPECT_FALSE(sqDropAllIndexes());
    // Again is the sole index the function tries to drop at this point, hence exactly one message.
    ASSERT_EQ(testMessages().texts().size(), 1);
    EXPECT_TRUE(testMessages().texts().first().startsWith("Error: sqDropAllIndexes, Index \"Again\" was not dropped"));
}
