#include "common/services.h"
#include "database/db_obj.h"
#include "database/db_row.h"
#include "database/db_files.h"
#include "database/db_services.h"
#include "database/field_access.h"
#include "database/sqlite_db.h"
#include "tests/database/db_test_support.h"
#include "tests/support/recording_messages.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <sqlite3.h>

#include <functional>
#include <thread>

#include <gtest/gtest.h>

using Connection = DbTest;

TEST_F(Connection, CreateModeMakesAnSqliteFileAndOpenModeCreatesNothing) {
    const QString missing = pf("sub/folder/new.qadb");
    EXPECT_FALSE(dbObj().OpenMainConnection(missing));  // open mode
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_FALSE(QFileInfo::exists(pf("sub")));
    EXPECT_FALSE(dbObj().MainConnectionIsActive());
    ASSERT_EQ(testMessages().messages().size(), 1u);
    // The engine's words, one part a line.
    EXPECT_EQ(testMessages().texts().first(), "dbOpenConnection, Exception;;E.ClassName: ESqliteError;E.Message:   "
                                              "unable to open database file;DbPF: " + missing);

    testMessages().clear();
    ASSERT_TRUE(dbObj().OpenMainConnection(missing, DbOpenMode::CreateIfMissing));
    EXPECT_TRUE(dbObj().MainConnectionIsActive());
    EXPECT_TRUE(testMessages().texts().isEmpty());
    dbObj().CloseMainConnection();
    EXPECT_FALSE(dbObj().MainConnectionIsActive());
    ASSERT_TRUE(QFileInfo::exists(missing));
    EXPECT_EQ(rawOne(missing, "pragma integrity_check"), "ok");
    const QString cli = QStandardPaths::findExecutable("sqlite3");
    if (!cli.isEmpty()) {
        QProcess p;
        p.start(cli, {missing, "pragma integrity_check"});
        ASSERT_TRUE(p.waitForFinished(10000));
        EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), "ok");
    }
    // Now it exists, open mode opens it.
    EXPECT_TRUE(dbObj().OpenMainConnection(missing));
}

TEST_F(Connection, BlankPathIsRefusedWithItsMessage) {
    for (const QString& blank : {QString(), QString("  "), QString(" . ,")}) {
        testMessages().clear();
        EXPECT_FALSE(dbOpenConnection(DM().TempConnection, "SQLite", blank, DbOpenMode::CreateIfMissing));
        EXPECT_EQ(testMessages().texts(), QStringList{"dbOpenConnection, PF is blank"});
    }
}

TEST_F(Connection, AFileThatIsNotADatabaseIsRefusedAndLeftUnchanged) {
    // A real database cut short, random bytes, a text file.
    const QString good = pf("good.qadb");
    rawExec(good, "create table t(x); insert into t select randomblob(1000) from "
                  "(with recursive c(i) as (select 1 union all select i+1 from c where i<40) select i from c);");
    QFile g(good);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    const QByteArray whole = g.readAll();
    g.close();
    QByteArray random(3000, '\0');
    for (int i = 0; i < random.size(); ++i)
        random[i] = char((i * 7919 + 13) % 251);
    // Each with the one message it gives: the file named in full and what is wrong with it.
    const QString notOurs = QStringLiteral("The file \"%1\" is not a Quorvane Analyzer database.");
    const QString damaged =
        QStringLiteral("The database \"%1\" is damaged and cannot be opened (database disk image is malformed).");
    struct Case {
        QString name;
        QByteArray bytes;
        QString message;
    };
    const QList<Case> cases = {
        {"cut50.qadb", whole.left(50), damaged},
        {"cut8k.qadb", whole.left(8192), damaged},
        {"random.qadb", random, notOurs},
        {"text.qadb", QByteArray("this is not a database\n").repeated(40), notOurs},
    };
    for (const auto& [name, bytes, message] : cases) {
        SCOPED_TRACE(name.toStdString());
        const QString path = pf(name);
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        testMessages().clear();
        EXPECT_FALSE(dbObj().OpenMainConnection(path));
        EXPECT_FALSE(dbObj().MainConnectionIsActive());
        EXPECT_EQ(testMessages().texts(), QStringList{message.arg(path)});
        QFile back(path);
        ASSERT_TRUE(back.open(QIODevice::ReadOnly));
        EXPECT_EQ(back.readAll(), bytes);
        EXPECT_FALSE(QFileInfo::exists(path + "-journal"));
    }
}

TEST_F(Connection, OpeningAgainClosesTheFirstFileAndTheConnectionsAreSeparate) {
    const QString a = pf("a.qadb");
    const QString b = pf("b.qadb");
    rawExec(a, "create table A(x)");
    rawExec(b, "create table B(x)");
    ASSERT_TRUE(dbObj().OpenMainConnection(a));
    ASSERT_TRUE(dbOpenConnection(*dbObj().dbTempConnection, dbObj().DataProviderName, b));
    EXPECT_EQ(dbObj().main().pathFile(), a);
    ASSERT_TRUE(dbObj().OpenMainConnection(b));
    EXPECT_EQ(dbObj().main().pathFile(), b);
    EXPECT_TRUE(DM().TempConnection.isOpen());
    EXPECT_EQ(dbObj().dbTempConnection, &DM().TempConnection);
    EXPECT_EQ(dbObj().DataProviderName, "SQLite");
}

TEST_F(Connection, TransactionHelperCommitsOrRollsBackWholeAndNests) {
    const QString path = pf();
    ASSERT_TRUE(dbObj().OpenMainConnection(path, DbOpenMode::CreateIfMissing));
    SqliteDb& db = dbObj().main();
    ASSERT_TRUE(db.exec(SqlText("create table t(x)")));
    EXPECT_TRUE(dbRunInTransaction(db, [&] {
        return db.exec(SqlText("insert into t values (?)", {SqlValue(1)})) &&
               dbRunInTransaction(db, [&] { return db.exec(SqlText("insert into t values (2)")); });
    }));
    EXPECT_FALSE(dbRunInTransaction(db, [&] {
        return db.exec(SqlText("insert into t values (3)")) && db.exec(SqlText("insert into nowhere values (4)"));
    }));
    EXPECT_TRUE(db.lastError().contains("nowhere")) << db.lastError().toStdString();
    // An inner failure that the outer change accepts rolls back the inner part only.
    EXPECT_TRUE(dbRunInTransaction(db, [&] {
        db.exec(SqlText("insert into t values (5)"));
        dbRunInTransaction(db, [&] { return db.exec(SqlText("insert into t values (6)")) && false; });
        return true;
    }));
    EXPECT_FALSE(db.inTransaction());
    EXPECT_EQ(rawQuery(path, "select x from t order by x"), (QStringList{"1", "2", "5"}));
}

// Inside a whole-transaction scope the nested changes take no savepoints;
// one that gives up leaves the outermost transaction unable to commit, so
// neither its half nor anything else of the transaction reaches the file.
TEST_F(Connection, AWholeTransactionScopeNestsWithoutSavepointsAndAGivenUpChangeSpoilsTheCommit) {
    const QString path = pf();
    ASSERT_TRUE(dbObj().OpenMainConnection(path, DbOpenMode::CreateIfMissing));
    SqliteDb& db = dbObj().main();
    ASSERT_TRUE(db.exec(SqlText("create table t(x)")));
    auto savepointsOpen = [&] {
        // A savepoint of its own would let this release succeed.
        return db.exec(SqlText("RELEASE qa_change_1"));
    };
    struct Case {
        const char* name;
        bool innerGivesUp;
        QStringList stored;
    };
    for (const Case& c : {Case{"all committed", false, {"1", "2"}}, Case{"an inner change given up", true, {}}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db.exec(SqlText("delete from t")));
        SqlTransaction outer(db);
        ASSERT_TRUE(outer.begun());
        {
            SqlWholeTransactionScope whole(db);
            EXPECT_TRUE(db.exec(SqlText("insert into t values (1)")));
            EXPECT_EQ(dbRunInTransaction(db, [&] {
                          const bool inserted = db.exec(SqlText("insert into t values (2)"));
                          EXPECT_FALSE(savepointsOpen());
                          return inserted && !c.innerGivesUp;
                      }),
                      !c.innerGivesUp);
            EXPECT_EQ(whole.nestedRolledBack(), c.innerGivesUp);
        }
        EXPECT_EQ(outer.commit(), !c.innerGivesUp);
        EXPECT_FALSE(db.inTransaction());
        EXPECT_EQ(rawQuery(path, "select x from t order by x"), c.stored);
    }
    // Without the scope (and outside a transaction) nesting is as before.
    SqlWholeTransactionScope idle(db);
    EXPECT_TRUE(dbRunInTransaction(db, [&] {
        db.exec(SqlText("insert into t values (5)"));
        dbRunInTransaction(db, [&] { return db.exec(SqlText("insert into t values (6)")) && false; });
        return true;
    }));
    EXPECT_FALSE(idle.nestedRolledBack());
    EXPECT_EQ(rawQuery(path, "select x from t order by x"), (QStringList{"5"}));
}

// SQLite ends a transaction by itself after some errors (here a full file:
// no page may be added). Inside a whole-transaction scope nothing after that
// reaches the file: no nested change begins or commits, no write runs on its
// own, no transaction is begun by hand; reads go on, and the outermost
// transaction does not commit. The file is as it was, byte for byte.
TEST_F(Connection, AfterSQLiteEndsAWholeTransactionNothingMoreReachesTheFile) {
    const QString path = pf();
    ASSERT_TRUE(dbObj().OpenMainConnection(path, DbOpenMode::CreateIfMissing));
    SqliteDb& db = dbObj().main();
    ASSERT_TRUE(db.exec(SqlText("create table t(x); insert into t values (1)")));
    auto fileBytes = [](const QString& pf) {
        QFile f(pf);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray before = fileBytes(path);
    struct Case {
        const char* name;
        std::function<bool()> tryIt;  // true when it claims to have changed the file
    };
    const Case cases[] = {
        {"a nested change",
         [&] { return dbRunInTransaction(db, [&] { return db.exec(SqlText("insert into t values (2)")); }); }},
        {"a write on its own", [&] { return db.exec(SqlText("insert into t values (3)")); }},
        {"a write with bound values", [&] { return db.exec(SqlText("update t set x = ?", {SqlValue(qint64(4))})); }},
        {"a transaction by hand", [&] {
             return db.exec(SqlText("BEGIN IMMEDIATE")) && db.exec(SqlText("insert into t values (5)")) &&
                    db.exec(SqlText("COMMIT"));
         }},
        {"a savepoint by hand", [&] {
             return db.exec(SqlText(" savepoint s")) && db.exec(SqlText("insert into t values (6)")) &&
                    db.exec(SqlText("release s"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SqlTransaction outer(db);
        ASSERT_TRUE(outer.begun());
        {
            SqlWholeTransactionScope whole(db);
            ASSERT_TRUE(db.exec(SqlText("insert into t values (10)")));
            SqlTransaction begunBefore(db);  // a change under way when the error comes
            ASSERT_TRUE(begunBefore.begun());
            sqlite3_exec(db.handle(), "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
            EXPECT_FALSE(db.exec(SqlText("insert into t values (randomblob(1000000))")));
            sqlite3_exec(db.handle(), "PRAGMA max_page_count = 1073741823", nullptr, nullptr, nullptr);
            ASSERT_FALSE(db.inTransaction()) << "the error did not end the transaction";
            EXPECT_FALSE(begunBefore.commit());
            EXPECT_EQ(db.lastErrorCode() & 0xff, SQLITE_FULL) << db.lastError().toStdString();
            EXPECT_FALSE(c.tryIt());
            EXPECT_EQ(db.lastErrorCode() & 0xff, SQLITE_FULL) << db.lastError().toStdString();
            EXPECT_FALSE(db.inTransaction());
            // Reads go on.
            SqlStatement read(db, SqlText("select count(*) as n from t"));
            ASSERT_TRUE(read.next());
            EXPECT_EQ(read.asInt64("n"), 1);
            EXPECT_TRUE(whole.nestedRolledBack());
        }
        EXPECT_FALSE(outer.commit());
        EXPECT_EQ(fileBytes(path), before);
    }
    // Once the scope is gone, changes are as before.
    EXPECT_TRUE(dbRunInTransaction(db, [&] { return db.exec(SqlText("insert into t values (7)")); }));
    EXPECT_EQ(rawQuery(path, "select x from t order by x"), (QStringList{"1", "7"}));
}

TEST_F(Connection, AWriteWaitsForALockedDatabaseUpToItsBoundThenRollsBack) {
    const QString path = makePeopleDb();
    rawExec(path, "insert into People(peID, Name) values (1, 'Before')");
    DbRow row;
    ASSERT_TRUE(row.open(dbObj().main(), "People"));
    ASSERT_TRUE(row.loadById(1));
    dbObj().main().setBusyBoundMs(300);
    int repaints = 0;
    dbServices().repaintPleaseWait = [&] { ++repaints; };

    RawConnection other(path);
    ASSERT_TRUE(other.exec("BEGIN EXCLUSIVE"));
    ASSERT_TRUE(row.edit());
    ASSERT_TRUE(row.put("Name", SqlValue("After")));
    QElapsedTimer t;
    t.start();
    EXPECT_FALSE(dbTryPostOK(row, "People"));
    const qint64 ms = t.elapsed();
    EXPECT_GE(ms, 280);
    EXPECT_LT(ms, 3000);
    EXPECT_GT(repaints, 3);
    EXPECT_EQ(row.state(), DsState::Browse);
    EXPECT_EQ(row.asStr("Name"), "Before");  // the pending change was dropped
    // The message names the file and says in words why the change was refused.
    const QString busyText =
        "Error: The changes could not be saved in the database \"" + path + "\": another program or computer holds the database.";
    EXPECT_EQ(testMessages().count(busyText), 1);
    EXPECT_EQ(testMessages().texts().size(), 1);
    EXPECT_TRUE(testMessages().waitCalls().contains("pleaseWait: Opening Database"));
    EXPECT_EQ(testMessages().waitCalls().last(), "busyOff");
    EXPECT_TRUE(testMessages().waitCalls().contains("pleaseWaitOff"));
    EXPECT_FALSE(dbObj().main().inTransaction());

    ASSERT_TRUE(other.exec("ROLLBACK"));
    EXPECT_EQ(rawOne(path, "select Name, WhenUpdated from People"), "Before|NULL");
    // A reader on the other side lets the change begin but not commit: the
    // commit waits, fails, and the change is rolled back.
    ASSERT_TRUE(other.exec("BEGIN; SELECT count(*) FROM People;"));
    testMessages().clear();
    ASSERT_TRUE(row.edit());
    row.put("Name", SqlValue("After"));
    EXPECT_FALSE(row.post());
    EXPECT_EQ(testMessages().texts(), QStringList{busyText});
    EXPECT_FALSE(dbObj().main().inTransaction());
    ASSERT_TRUE(other.exec("COMMIT"));
    EXPECT_EQ(rawOne(path, "select Name from People"), "Before");

    // Once the other side lets go the same edit goes through.
    ASSERT_TRUE(row.edit());
    row.put("Name", SqlValue("After"));
    EXPECT_TRUE(row.post());
    EXPECT_EQ(rawOne(path, "select Name from People"), "After");
}

TEST_F(Connection, AReadOnlyMarkedConnectionRefusesEveryWriteSilently) {
    const QString path = makePeopleDb();
    rawExec(path, "insert into People(peID, Name) values (1, 'Kept')");
    SqliteDb& db = dbObj().main();
    db.setReadOnlyMarked(true);
    DbRow row;
    ASSERT_TRUE(row.open(db, "People"));
    ASSERT_TRUE(dbInsert(row));
    row.put("Name", SqlValue("New"));
    EXPECT_FALSE(dbTryPostOK(row, "People"));
    EXPECT_EQ(row.state(), DsState::Browse);
    ASSERT_TRUE(row.loadById(1));
    ASSERT_TRUE(row.edit());
    row.put("Name", SqlValue("Changed"));
    EXPECT_FALSE(row.post());
    EXPECT_FALSE(row.remove());
    EXPECT_FALSE(db.exec(SqlText("delete from People")));
    EXPECT_FALSE(dbRunInTransaction(db, [] { return true; }));
    EXPECT_TRUE(testMessages().texts().isEmpty());
    // Reading goes on.
    EXPECT_TRUE(row.loadById(1));
    EXPECT_EQ(row.asStr("Name"), "Kept");
    EXPECT_EQ(rawQuery(path, "select peID, Name from People"), QStringList{"1|Kept"});

    db.setReadOnlyMarked(false);
    ASSERT_TRUE(row.edit());
    row.put("Name", SqlValue("Changed"));
    EXPECT_TRUE(row.post());
    EXPECT_EQ(rawOne(path, "select Name from People"), "Changed");
}

// Statements are kept for reuse by their connection: a reused one starts
// afresh (no row, its own bound values), a statement may outlive its
// connection, and a reopened connection never takes a statement of the old one.
TEST_F(Connection, ReusedStatementsStartAfreshAndNeverOutliveTheirConnection) {
    SqliteDb db;
    ASSERT_TRUE(db.open(pf("reuse.qadb"), DbOpenMode::CreateIfMissing));
    ASSERT_TRUE(db.exec("create table T (ID integer primary key, Name text)"));
    const QString insert = QStringLiteral("insert into T (Name) values (?)");
    for (const char* name : {"a", "b", "c"})
        ASSERT_TRUE(db.exec(SqlText(insert, {SqlValue(QString::fromUtf8(name))})));
    const QString select = QStringLiteral("select Name from T where ID >= ? order by ID");
    for (int from : {1, 2, 3, 2}) {
        SqlStatement st(db, SqlText(select, {SqlValue(from)}));
        QStringList names;
        while (st.next())
            names << sqlToText(st.fieldValue(0));
        EXPECT_EQ(names.size(), 4 - from) << from;
        EXPECT_EQ(names.value(0), QString(QChar(u'a' + from - 1))) << from;
    }
    {
        // Stopped on its first row, then given back: the next use starts over.
        SqlStatement st(db, SqlText(select, {SqlValue(1)}));
        ASSERT_TRUE(st.next());
    }
    SqlStatement again(db, SqlText(select, {SqlValue(3)}));
    ASSERT_TRUE(again.next());
    EXPECT_EQ(sqlToText(again.fieldValue(0)), "c");
    EXPECT_FALSE(again.next());

    auto outliving = std::make_unique<SqlStatement>(db, SqlText(select, {SqlValue(1)}));
    db.close();
    ASSERT_TRUE(db.open(pf("other.qadb"), DbOpenMode::CreateIfMissing));
    outliving.reset();  // belongs to the closed handle: finalized, not kept
    EXPECT_FALSE(SqlStatement(db, SqlText(select, {SqlValue(1)})).isPrepared());  // no table T here
    {
        auto db2 = std::make_unique<SqliteDb>();
        ASSERT_TRUE(db2->open(pf("reuse.qadb"), DbOpenMode::OpenExisting));
        SqlStatement st(*db2, SqlText(select, {SqlValue(1)}));
        ASSERT_TRUE(st.next());
        db2.reset();  // the statement outlives its connection
    }
}

// A statement's columns are found by name in any mix of case; of names equal
// but for case the first column wins however the name is spelt, also after
// the statement is prepared again with other columns.
TEST_F(Connection, AStatementFindsItsColumnsByNameInAnyCaseTheFirstOfEqualNamesWinning) {
    SqliteDb db;
    ASSERT_TRUE(db.open(pf("names.qadb"), DbOpenMode::CreateIfMissing));
    SqlStatement st(db, SqlText("select 1 as Amount, 2 as AMOUNT, 3 as amount, 4 as Rate"));
    ASSERT_TRUE(st.next());
    const struct {
        const char* name;
        int index;
    } cases[] = {{"Amount", 0}, {"AMOUNT", 0}, {"amount", 0}, {"aMoUnT", 0},
                 {"Rate", 3},   {"RATE", 3},   {"Other", -1}, {"", -1}};
    for (const auto& c : cases) {
        EXPECT_EQ(st.fieldIndex(QString::fromLatin1(c.name)), c.index) << c.name;
        if (c.index >= 0) {
            EXPECT_EQ(st.asInt(QString::fromLatin1(c.name)), c.index + 1) << c.name;
        }
    }
    ASSERT_TRUE(st.prepare(db, SqlText("select 5 as Rate, 6 as Amount")));
    ASSERT_TRUE(st.next());
    EXPECT_EQ(st.fieldIndex("Amount"), 1);
    EXPECT_EQ(st.fieldIndex("rate"), 0);
    EXPECT_EQ(st.fieldIndex("AMOUNT"), 1);
}

// Row buffers keep each table's layout on the connection: a column that this
// or another connection adds later is seen by the next buffer opened, also
// with a restriction to named columns; another file opened on the same
// connection has its own layout.
TEST_F(Connection, RowBuffersSeeColumnsAddedLaterByEitherConnection) {
    const QString path = pf("layout.qadb");
    SqliteDb db;
    ASSERT_TRUE(db.open(path, DbOpenMode::CreateIfMissing));
    ASSERT_TRUE(db.exec("create table T (ID integer primary key, A text)"));
    const auto columns = [&](const QStringList& only) {
        DbRow row;
        EXPECT_TRUE(row.open(db, "T", only));
        QStringList names;
        for (int i = 0; i < row.columnCount(); ++i) names << row.column(i).name;
        return names;
    };
    EXPECT_EQ(columns({}), (QStringList{"ID", "A"}));
    ASSERT_TRUE(db.exec("alter table T add column B real"));
    EXPECT_EQ(columns({}), (QStringList{"ID", "A", "B"}));
    EXPECT_EQ(columns({"b", "C"}), (QStringList{"ID", "B"}));
    rawExec(path, "alter table T add column C integer");  // another connection
    EXPECT_EQ(columns({}), (QStringList{"ID", "A", "B", "C"}));
    EXPECT_EQ(columns({"b", "C"}), (QStringList{"ID", "B", "C"}));
    {
        DbRow row;
        ASSERT_TRUE(row.open(db, "T"));
        ASSERT_TRUE(row.insert());
        EXPECT_TRUE(row.put("c", 7));  // any case
        ASSERT_TRUE(row.post());
        EXPECT_EQ(row.asInt("C"), 7);
    }
    const QString other = pf("layout2.qadb");
    rawExec(other, "create table T (Z text)");
    ASSERT_TRUE(db.open(other, DbOpenMode::OpenExisting));
    EXPECT_EQ(columns({}), (QStringList{"Z"}));
}

// Reads in a read scope see one state of the file and leave no transaction
// open; inside an open transaction the scope changes nothing; a connection
// marked read-only reads in one as well.
TEST_F(Connection, AReadScopeSeesOneStateAndEndsWithTheScope) {
    const QString path = pf("scope.qadb");
    SqliteDb db;
    ASSERT_TRUE(db.open(path, DbOpenMode::CreateIfMissing));
    ASSERT_TRUE(db.exec("create table T (x); insert into T values (1)"));
    const auto count = [&] {
        SqlStatement st(db, SqlText("select count(*) from T"));
        return st.next() ? sqlToInt(st.fieldValue(0)) : -1;
    };
    {
        SqlReadScope reading(db);
        EXPECT_EQ(count(), 1);
        EXPECT_TRUE(db.inTransaction());
    }
    EXPECT_FALSE(db.inTransaction());
    rawExec(path, "insert into T values (2)");
    EXPECT_EQ(count(), 2);
    {
        SqlTransaction tx(db);
        ASSERT_TRUE(tx.begun());
        ASSERT_TRUE(db.exec("insert into T values (3)"));
        {
            SqlReadScope reading(db);
            EXPECT_EQ(count(), 3);
        }
        EXPECT_TRUE(db.inTransaction());
        EXPECT_TRUE(tx.commit());
    }
    EXPECT_EQ(rawOne(path, "select count(*) from T"), "3");
    db.setReadOnlyMarked(true);
    {
        SqlReadScope reading(db);
        EXPECT_EQ(count(), 3);
    }
    EXPECT_FALSE(db.inTransaction());
    EXPECT_FALSE(db.exec("insert into T values (4)"));
    db.setReadOnlyMarked(false);
}

// A write gate is asked before each statement that would change the file,
// never for reading or the transaction statements, and may refuse the write
// or take itself away; closing the connection takes it away too.
TEST_F(Connection, AWriteGateIsAskedBeforeEachWriteAndMayRefuseIt) {
    const QString path = makePeopleDb();
    SqliteDb& db = dbObj().main();
    int asked = 0;
    db.setWriteGate([&](SqliteDb&) {
        ++asked;
        return false;
    });
    const struct Case {
        const char* sql;
        bool asks;
    } cases[] = {
        {"select count(*) from People", false},
        {"begin", false},
        {"insert into People(peID, Name) values (1, 'A')", true},
        {"rollback", false},
        {"update People set Name = 'B'", true},
        {"delete from People", true},
        {"create index PeopleNameX on People(Name)", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        asked = 0;
        EXPECT_EQ(db.exec(SqlText(QString::fromLatin1(c.sql))), !c.asks);
        EXPECT_EQ(asked, c.asks ? 1 : 0);
        if (c.asks) {
            EXPECT_EQ(db.lastErrorCode(), SQLITE_READONLY);
        }
    }
    EXPECT_EQ(rawOne(path, "select count(*) from People"), "0");
    EXPECT_EQ(rawOne(path, "select count(*) from sqlite_master where name = 'PeopleNameX'"), "0");
    EXPECT_TRUE(testMessages().texts().isEmpty());

    // A gate that lets the first write through and takes itself away.
    asked = 0;
    db.setWriteGate([&](SqliteDb& d) {
        ++asked;
        d.setWriteGate({});
        return true;
    });
    EXPECT_TRUE(db.exec(SqlText("insert into People(peID, Name) values (1, 'A')")));
    EXPECT_TRUE(db.exec(SqlText("insert into People(peID, Name) values (2, 'B')")));
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(db.hasWriteGate());
    EXPECT_EQ(rawOne(path, "select count(*) from People"), "2");

    db.setWriteGate([](SqliteDb&) { return false; });
    dbObj().CloseMainConnection();
    ASSERT_TRUE(dbObj().OpenMainConnection(path));
    EXPECT_FALSE(dbObj().main().hasWriteGate());
    EXPECT_TRUE(dbObj().main().exec(SqlText("delete from People where peID = 2")));
}

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

// The check of a file on a read-only connection of its own, on another thread
// while the main connection reads: its answer for a sound, a damaged and a
// missing file, and for a check interrupted before it ran; the file is only read.
TEST_F(Connection, AFileCheckOfItsOwnAnswersOnAnotherThreadAndOnlyReads) {
    const QString path = makePeopleDb();
    SqliteDb& db = dbObj().main();
    ASSERT_TRUE(db.exec(SqlText("begin")));
    for (int i = 1; i <= 400; ++i)
        ASSERT_TRUE(db.exec(SqlText("insert into People(peID, Name) values (?, ?)",
                                    {SqlValue(qint64(i)), SqlValue(QStringLiteral("Person %1 ").arg(i).repeated(8))})));
    ASSERT_TRUE(db.exec(SqlText("commit")));

    // Sound, with the main connection reading meanwhile.
    DbFileCheck::Answer answer;
    {
        DbFileCheck check;
        std::thread worker([&] { answer = check.run(path, true, 5); });
        for (int i = 0; i < 20; ++i) {
            SqlStatement st(db, SqlText("select count(*) from People"));
            ASSERT_TRUE(st.next());
            EXPECT_EQ(st.asInt64(st.columnName(0)), 400);
        }
        worker.join();
    }
    EXPECT_TRUE(answer.answered) << answer.failure.toStdString();
    EXPECT_TRUE(answer.lines.isEmpty()) << answer.lines.join('|').toStdString();

    // Damaged: the header of the table's first page inverted.
    const int root = rawOne(path, "select rootpage from sqlite_master where name = 'People'").toInt();
    const int pageSize = rawOne(path, "pragma page_size").toInt();
    dbObj().CloseMainConnection();
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        for (qsizetype i = qsizetype(root - 1) * pageSize; i < qsizetype(root - 1) * pageSize + 8; ++i)
            bytes[i] = char(~bytes[i]);
        ASSERT_TRUE(f.seek(0));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    const QByteArray damaged = bytesOf(path);
    const struct Case {
        const char* what;
        QString file;
        bool interruptFirst;
        bool answered;
        bool damage;
    } cases[] = {
        {"damaged", path, false, true, true},
        {"missing", pf("missing.qadb"), false, false, false},
        {"interrupted", path, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DbFileCheck check;
        if (c.interruptFirst)
            check.interrupt();
        DbFileCheck::Answer a;
        std::thread worker([&] { a = check.run(c.file, true, 3); });
        worker.join();
        EXPECT_EQ(a.answered, c.answered) << a.failure.toStdString();
        EXPECT_EQ(!a.lines.isEmpty(), c.damage) << a.lines.join('|').toStdString();
        EXPECT_LE(a.lines.size(), 3);
        EXPECT_EQ(a.failure.isEmpty(), c.answered);
    }
    EXPECT_FALSE(QFileInfo::exists(pf("missing.qadb")));
    EXPECT_EQ(bytesOf(path), damaged);
}

TEST_F(Connection, TheStepwiseFileCheckLetsWritesInBetweenAndResumesWhereItStopped) {
    const QString path = makePeopleDb();
    dbObj().CloseMainConnection();
    // Tables of 300 rows with indexes: t2 of two (one on two columns, one of
    // them unique), t6 on expressions, t7 of a part of the rows (checked
    // whole, in one step); t3's and t5's are made to disagree with their
    // tables below (the quick check does not see that).
    rawExec(path, "create table t1(a, b, c); create index t1a on t1(a); "
                  "create table t2(a, b, c); create index t2ab on t2(a, b collate nocase desc); "
                  "create unique index t2c on t2(c); "
                  "create table t3(a, b, c); create index t3a on t3(a); "
                  "create table t4(a, b, c); create table t5(a, b, c); create index t4a on t4(a); "
                  "create table t6(a, b, c); create index t6e on t6(a + 1, lower(b) desc); "
                  "create table t7(a, b, c); create index t7p on t7(b) where a > 10; "
                  "with recursive n(i) as (select 1 union all select i + 1 from n where i < 300) "
                  "insert into t1 select i, 'B' || i, i from n; insert into t2 select a, b, c from t1; "
                  "insert into t3 select a, b, case a when 50 then -1 else a end from t1; "
                  "insert into t4 select a, b, c from t1; insert into t5 select a, b, c from t1 where a < 300; "
                  "insert into t6 select a, b, c from t1; insert into t7 select a, b, c from t1");
    // A table's step number: its place among the file's tables.
    auto tableNo = [&](const char* name) {
        return rawOne(path, QStringLiteral("select count(*) from sqlite_master where type = 'table' and name not like "
                                           "'sqlite%' and rowid <= (select rowid from sqlite_master where name = '%1')")
                                .arg(QLatin1String(name)))
                   .toInt() -
               1;
    };
    const int tables = tableNo("t7") + 1;
    const int t6 = tableNo("t6");
    const int t2 = tableNo("t2");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_busy_timeout(other, 0);  // a write that meets the check's lock fails at once
    int written = 0;
    auto write = [&] {
        const QByteArray sql = QByteArray("begin immediate; update t1 set b = 'w") + QByteArray::number(++written) +
                               "' where a = 7; commit;";
        return sqlite3_exec(other, sql.constData(), nullptr, nullptr, nullptr);
    };
    using Position = DbFileCheck::Position;

    // Sound, 100 rows a step: every step, inside a table too, lets a write of
    // another connection through.
    {
        DbFileCheck check;
        check.setRowsPerStep(100);
        QList<Position> reached;
        QList<int> writes;
        const DbFileCheck::Answer a = check.runInSteps(path, {}, 5, [&](const Position& p) {
            reached << p;
            writes << write();
        });
        EXPECT_TRUE(a.answered) << a.failure.toStdString();
        EXPECT_TRUE(a.lines.isEmpty()) << a.lines.join('|').toStdString();
        EXPECT_EQ(writes, QList<int>(reached.size(), SQLITE_OK));
        EXPECT_TRUE(reached.contains(Position{t2, 101, false}));
        EXPECT_TRUE(reached.contains(Position{t2, 201, false}));
        EXPECT_TRUE(reached.contains(Position{t2, std::numeric_limits<qint64>::min(), true}));
        EXPECT_TRUE(reached.contains(Position{t6, 101, false}));
        EXPECT_TRUE(reached.contains(Position{t6, std::numeric_limits<qint64>::min(), true}));
        ASSERT_GE(reached.size(), 2);
        EXPECT_EQ(reached.at(reached.size() - 2), Position{tables - 1});  // t7 in one step
        EXPECT_EQ(check.position(), Position{tables});
        EXPECT_EQ(check.stepsTaken(), reached.size());
    }
    // Interrupted inside t2 after its second step: no answer, and the next
    // run goes on from its 201st row.
    Position resume;
    {
        DbFileCheck check;
        check.setRowsPerStep(100);
        const DbFileCheck::Answer a = check.runInSteps(path, {}, 5, [&](const Position& p) {
            if (p == Position{t2, 201, false})
                check.interrupt();
        });
        EXPECT_FALSE(a.answered);
        resume = check.position();
        EXPECT_EQ(resume, (Position{t2, 201, false}));
    }
    {
        DbFileCheck check;
        check.setRowsPerStep(100);
        QList<Position> reached;
        const DbFileCheck::Answer a = check.runInSteps(path, resume, 5, [&](const Position& p) { reached << p; });
        EXPECT_TRUE(a.answered) << a.failure.toStdString();
        ASSERT_FALSE(reached.isEmpty());
        EXPECT_EQ(reached.front(), (Position{t2, 301, false}));
        EXPECT_EQ(reached.back(), Position{tables});
    }
    sqlite3_close(other);

    // t3's index made to hold another column, which differs from the indexed
    // one in the row of id 50 only; t4's index made t5's, which lacks its
    // last row. SQLite's own check tells both in the same words.
    rawExec(path, "pragma writable_schema = on; "
                  "update sqlite_master set sql = 'CREATE INDEX t3a ON t3(c)' where name = 't3a'; "
                  "update sqlite_master set sql = 'CREATE INDEX t4a ON t5(a)', tbl_name = 't5' where name = 't4a'; "
                  "pragma writable_schema = off");
    {
        DbFileCheck quick;
        EXPECT_TRUE(quick.run(path, true, 5).lines.isEmpty());
    }
    const QString missing = QStringLiteral("row 50 missing from index t3a");
    const QString count = QStringLiteral("wrong # of entries in index t4a");
    {
        DbFileCheck full;
        const QStringList lines = full.run(path, false, 20).lines;
        EXPECT_TRUE(lines.contains(missing)) << lines.join('|').toStdString();
        EXPECT_TRUE(lines.contains(count)) << lines.join('|').toStdString();
    }
    const int t3 = tableNo("t3");
    const int t5 = tableNo("t5");
    const struct {
        Position from;
        QStringList damage;
    } rows[] = {
        {{}, {missing}},
        {{t3, 50, false}, {missing}},
        {{t3, 51, false}, {count}},
        {{t5, std::numeric_limits<qint64>::min(), true}, {count}},
        {{t5 + 1}, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.from.table * 1000 + r.from.fromRowid);
        DbFileCheck check;
        check.setRowsPerStep(100);
        const DbFileCheck::Answer a = check.runInSteps(path, r.from, 3);
        EXPECT_TRUE(a.answered) << a.failure.toStdString();
        EXPECT_EQ(a.lines, r.damage) << a.lines.join('|').toStdString();
    }
}
