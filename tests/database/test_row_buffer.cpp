/*
 * Checks an open table's row buffer through its life: opening with columns and key, loading and
 * locating rows, editing, inserting, posting, cancelling, stepping and deleting. Each test builds
 * a small People database, works on it through DbRow and the db helper functions, and then reads
 * the file with raw SQL, so that buffer and stored data are compared separately. Raw SQL also
 * plays another writer that changes rows behind the buffer. The message recorder and the fixed
 * clock are shared state: failures are judged by the recorded texts, and row stamps by the time
 * set before a post.
 */
#include "common/services.h"
#include "database/db_obj.h"
#include "database/db_row.h"
#include "database/field_access.h"
#include "database/sql_builders.h"
#include "tests/database/db_test_support.h"
#include "tests/support/recording_messages.h"

#include <gtest/gtest.h>

using RowBuffer = DbTest;

namespace {

// Two different moments, so that a stamp in the file tells which of two posts wrote it.
// Single-digit parts such as month 3 and second 9 also show the zero padding of the stored text,
// 2024-03-07 14:05:09.
const QDateTime kAddTime(QDate(2024, 3, 7), QTime(14, 5, 9));
const QDateTime kEditTime(QDate(2024, 3, 8), QTime(9, 30, 0));

}  // namespace

TEST_F(RowBuffer, ColumnsKeyAndKindsComeFromTheFile) {
    makePeopleDb();
    DbRow row;
    ASSERT_TRUE(row.open(dbObj().main(), "people"));  // table names ignore case
    EXPECT_EQ(row.keyName(), "peID");
    EXPECT_EQ(row.state(), DsState::Browse);
    EXPECT_FALSE(row.hasRow());
    EXPECT_EQ(row.columnCount(), 12);
    const struct {
        const char* name;
        ColumnKind kind;
    } kinds[] = {{"peID", ColumnKind::Integer},   {"Name", ColumnKind::FixedText}, {"CSZ", ColumnKind::FixedText},
                 {"Active", ColumnKind::Boolean}, {"Born", ColumnKind::Date},      {"Amount", ColumnKind::Real},
                 {"Notes", ColumnKind::Blob},     {"Plain", ColumnKind::Text},     {"WhenAdded", ColumnKind::DateTime}};
    // Kinds are found by column name, not by position, and the streamed name tells which entry of
    // the table failed.
    for (const auto& k : kinds)
        EXPECT_EQ(row.column(row.fieldIndex(k.name)).kind, k.kind) << k.name;
    EXPECT_EQ(row.fieldIndex("NAME"), row.fieldIndex("name"));
    EXPECT_EQ(row.fieldIndex("NoSuchColumn"), -1);

    // Restricted to the schema's columns that the file has.
    DbRow some;
    // The wanted list has three names, but the file lacks Missing and the list lacks the key: Name
    // and WhenUpdated plus the added peID make the three columns expected below.
    ASSERT_TRUE(some.open(dbObj().main(), "People", {"Name", "Missing", "WhenUpdated"}));
    EXPECT_EQ(some.columnCount(), 3);  // the key always stays
    EXPECT_TRUE(some.hasField("peID"));
    EXPECT_FALSE(some.hasField("Missing"));

    DbRow none;
    EXPECT_FALSE(none.open(dbObj().main(), "NoSuchTable"));
    EXPECT_EQ(none.state(), DsState::Inactive);
    // The buffer is opened again without being closed first; a second open replaces the restricted
    // column set.
    EXPECT_TRUE(tbOpenMainTable(some, "People"));
    EXPECT_FALSE(tbOpenTable(dbObj().main(), none, "NoSuchTable"));
    // A single text after two failed opens shows that DbRow::open itself fails silently and that
    // reporting belongs to tbOpenTable.
    ASSERT_EQ(testMessages().texts().size(), 1);
    EXPECT_TRUE(testMessages().texts().first().startsWith("Debug: tb.m, OpenTablePrim, Number of trys up, "));
    // A buffer opened on one table and then on another names the second.
    ASSERT_TRUE(dbObj().main().exec(SqlText("create table Other(x)")));
    // Other has no integer primary key, so the key name falls back to SQLite's own rowid.
    EXPECT_TRUE(tbOpenMainTable(some, "Other"));
    EXPECT_EQ(some.tableName(), "Other");
    EXPECT_EQ(some.keyName(), "rowid");
}

TEST_F(RowBuffer, InsertCleansTextsStampsFromTheClockAndTakesTheNewKey) {
    const QString path = makePeopleDb();
    // Key 40 fixes the next one: SQLite gives a new row the largest key plus one, hence the 41
    // expected below.
    rawExec(path, "insert into People(peID, Name) values (40, 'Existing')");
    // The stamps are taken from this clock during the post, so it has to be set before the row is
    // posted.
    setFixedClock(kAddTime);
    DbRow row;
    ASSERT_TRUE(row.open(dbObj().main(), "People"));
    ASSERT_TRUE(dbInsert(row));
    EXPECT_EQ(row.state(), DsState::Insert);
    // Runs of tabs and blanks shrink to one blank and the blanks at the end go, which turns this
    // text into "a b c". The same text put into Plain below stays whole, as the declared type
    // decides.
    EXPECT_TRUE(row.put("Name", SqlValue("a\t\tb   c  ")));
    EXPECT_TRUE(row.put("CSZ", SqlValue("  x\ty ")));
    EXPECT_TRUE(row.put("Plain", SqlValue("a\t\tb   c  ")));  // TEXT has no declared length: kept
    EXPECT_TRUE(row.put("Notes", SqlValue("memo  \t")));       // memos are kept as they are
    EXPECT_FALSE(row.put("peID", SqlValue(7)));                 // keys come from SQLite
    EXPECT_FALSE(row.put("NoSuchColumn", SqlValue(7)));
    bool active = true;
    dbGetPutBool(dbPut, row, "Active", active);
    ASSERT_TRUE(dbTryPostOK(row, "People"));
    EXPECT_EQ(row.state(), DsState::Browse);
    EXPECT_EQ(row.key(), 41);
    EXPECT_EQ(dbObj().main().lastInsertRowId(), 41);
    EXPECT_EQ(row.asStr("Name"), "a b c");
    EXPECT_EQ(rawOne(path, "select Name, CSZ, Plain, Notes from People where peID = 41"),
              "a b c|x y|a\t\tb   c  |memo  \t");
    // typeof proves that the stamp is stored as text in this form and not as a number; both stamps
    // are equal after an insert.
    EXPECT_EQ(rawOne(path, "select typeof(WhenAdded), WhenAdded, WhenUpdated from People where peID = 41"),
              "text|2024-03-07 14:05:09|2024-03-07 14:05:09");
    EXPECT_EQ(rawOne(path, "select typeof(Active), Active from People where peID = 41"), "integer|1");
    EXPECT_TRUE(testMessages().texts().isEmpty());

    // An edit stamps only WhenUpdated and writes only what changed.
    setFixedClock(kEditTime);
    // The buffer still holds the old Plain. If the post wrote all columns, it would put that old
    // text back over this change.
    rawExec(path, "update People set Plain = 'changed elsewhere' where peID = 41");
    ASSERT_TRUE(dbSetEditOK(row, "People"));
    row.put("Count", SqlValue(3));
    ASSERT_TRUE(row.post());
    EXPECT_EQ(rawOne(path, "select WhenAdded, WhenUpdated, Count, Plain from People where peID = 41"),
              "2024-03-07 14:05:09|2024-03-08 09:30:00|3|changed elsewhere");
    EXPECT_EQ(row.asStr("Plain"), "changed elsewhere");  // read back after the post
    EXPECT_EQ(rawOne(path, "select count(*) from People"), "2");
    // The neighbouring row keeps its NULL stamp, so the update was limited to the key of the
    // current row.
    EXPECT_EQ(rawOne(path, "select Name, WhenUpdated from People where peID = 40"), "Existing|NULL");
}

TEST_F(RowBuffer, LoadByIdLocateAndCancel) {
    const QString path = makePeopleDb();
    rawExec(path, "insert into People(peID, Name, Count) values (1, 'One', 10), (2, 'Two', 20), (3, 'Three', 20)");
    DbRow row;
    ASSERT_TRUE(row.open(dbObj().main(), "People"));
    // Key 0 stands for no row and is refused, both here and through dbLocateID.
    EXPECT_FALSE(row.loadById(0));
    EXPECT_FALSE(dbLocateID(row, "peID", 0));
    EXPECT_FALSE(row.loadById(99));
    EXPECT_FALSE(row.hasRow());
    ASSERT_TRUE(dbLocateID(row, "peID", 2));
    EXPECT_EQ(row.asStr("Name"), "Two");
    // Rows 2 and 3 both have Count 20; the lower key wins.
    ASSERT_TRUE(dbLocateID(row, "Count", 20));  // the first such row, by key
    EXPECT_EQ(row.key(), 2);
    EXPECT_FALSE(dbLocateID(row, "Count", 30));
    EXPECT_EQ(row.key(), 2);  // a failed locate leaves the row where it was

    ASSERT_TRUE(row.edit());
    row.put("Name", SqlValue("Changed"));
    EXPECT_TRUE(row.isChanged("Name"));
    // Loading another row now would lose the typed name, so the buffer refuses until the edit is
    // posted or cancelled.
    EXPECT_FALSE(row.loadById(1));  // not while a change is pending
    row.cancel();
    EXPECT_EQ(row.state(), DsState::Browse);
    EXPECT_EQ(row.asStr("Name"), "Two");
    EXPECT_FALSE(row.isChanged("Name"));
    // Cancelling an insert has to bring back the row that was current before it, here key 2, and
    // leave the table at three rows.
    ASSERT_TRUE(row.insert());
    row.put("Name", SqlValue("Dropped"));
    row.cancel();
    EXPECT_EQ(row.key(), 2);
    EXPECT_EQ(rawOne(path, "select count(*) from People"), "3");
}

TEST_F(RowBuffer, SteppingAndDeletingThroughASelection) {
    const QString path = makePeopleDb();
    rawExec(path, "insert into People(peID, Name, Count) values (1, 'd', 1), (2, 'c', 0), (3, 'b', 1), (4, 'a', 1)");
    DbRow row;
    ASSERT_TRUE(row.open(dbObj().main(), "People"));
    // Rows 1, 3 and 4 have Count 1. Ordered by Name they come as a (4), b (3), d (1), the reverse
    // of key order, so the order cannot come from the keys by chance.
    ASSERT_TRUE(row.select(sqWhereAndClause({sqFieldEqualsInt("Count", 1)}), sqOrderByClause({"Name"})));
    EXPECT_EQ(row.rowCount(), 3);
    QStringList seen;
    for (; !dbEof(row); dbNext(row))
        seen << row.asStr("Name");
    EXPECT_EQ(seen, (QStringList{"a", "b", "d"}));
    // The loop above left the buffer past the last row; jumping to the last row must work from
    // there.
    dbLastRec(row);
    EXPECT_EQ(row.asStr("Name"), "d");
    dbPrior(row);
    EXPECT_EQ(row.asStr("Name"), "b");
    dbFirstRec(row);
    EXPECT_EQ(row.asStr("Name"), "a");

    // Deleting every row while stepping: each delete moves on to the next row.
    rawExec(path, "delete from People where peID = 3");  // gone meanwhile: skipped
    int deleted = 0;
    while (!dbEof(row)) {
        // The assertion also ends the loop: a failed delete would not move on, and dbEof would
        // never become true.
        ASSERT_TRUE(dbDeleteRecOK(row, "People"));
        ++deleted;
    }
    // Deleting row 4 moves past the vanished row 3 to row 1, and deleting that one reaches the
    // end: two deletions for a selection of three. Row 2 was outside the selection and survives.
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(rawQuery(path, "select peID from People"), QStringList{"2"});

    ASSERT_TRUE(row.select());
    EXPECT_EQ(row.key(), 2);
    // Skipping further than the single remaining row stops at the end and is no error.
    dbSkip(row, 5);
    EXPECT_TRUE(row.eof());
}

TEST_F(RowBuffer, StateChecksAndFailuresShowTheirTexts) {
    const QString path = makePeopleDb();
    rawExec(path, "insert into People(peID, Name) values (1, 'One')");
    DbRow row;
    EXPECT_EQ(dbGetStateStr(row), "dsInactive");
    // On a closed buffer dbEof answers true besides reporting, so a loop that runs until the end
    // stops at once.
    EXPECT_TRUE(dbEof(row));
    EXPECT_EQ(testMessages().texts(), QStringList{"Error: Not browsing; dbEof"});
    EXPECT_FALSE(dbCloseDSet(row));
    ASSERT_TRUE(row.open(dbObj().main(), "People"));
    EXPECT_FALSE(dbSetEditOK(row, "People"));  // no current row
    ASSERT_TRUE(row.loadById(1));
    ASSERT_TRUE(dbSetEditOK(row, "People"));
    EXPECT_EQ(dbGetStateStr(row), "dsEdit");
    // The refused edit above may have left a text; clearing here ties the next comparison to
    // dbInsert alone.
    testMessages().clear();
    EXPECT_FALSE(dbInsert(row));
    EXPECT_EQ(testMessages().texts(),
              QStringList{"TrySetEditInsert, TrySetEditInsert, WriteStat = dbInsert, DSet.State = dsEdit"});
    row.cancel();
    testMessages().clear();
    EXPECT_FALSE(dbTryPostOK(row, "People"));
    EXPECT_EQ(testMessages().texts(), QStringList{"TryPostInsert, State <> dsInsert"});

    // A row deleted by someone else cannot be updated: a status, not a silent success.
    ASSERT_TRUE(row.edit());
    row.put("Name", SqlValue("Lost"));
    // The row goes after the edit has begun, so the update finds no row with that key although the
    // statement itself is valid.
    rawExec(path, "delete from People");
    testMessages().clear();
    EXPECT_FALSE(dbTryPostOK(row, "People"));
    EXPECT_EQ(testMessages().texts(), QStringList{"Error: The changes could not be saved in the database \"" + path +
                                                  "\": the row is no longer in the table."});
    EXPECT_EQ(rawOne(path, "select count(*) from People"), "0");

    // An insert that the database refuses (a UNIQUE column) reports too.
    ASSERT_TRUE(dbObj().main().exec(SqlText("create table U(id INTEGER PRIMARY KEY, code VARCHAR(5) UNIQUE)")));
    DbRow u;
    ASSERT_TRUE(u.open(dbObj().main(), "U"));
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(u.insert());
        u.put("code", SqlValue("A"));
        // The first pass stores code A; the second repeats it and must fail on the UNIQUE column.
        EXPECT_EQ(u.post(), i == 0);
    }
    EXPECT_EQ(testMessages().texts().last(), "Error: The changes could not be saved in the database \"" + path +
                                                 "\": UNIQUE constraint failed: U.code.");
    EXPECT_EQ(rawOne(path, "select count(*) from U"), "1");
    // The buffer can still be closed after its last post was refused.
    EXPECT_TRUE(dbCloseDSet(u));
}
