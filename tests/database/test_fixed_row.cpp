/*
 * Runs the single row of the Fixed table through its reads, writes and version rules on real
 * database files. Each file is built by the helper below, which closes the main connection, plants
 * a row by raw SQL and opens the connection again. The tests then call the shared Fxd() object and
 * compare three things: its fields, the row as a raw query reads it, and the messages shown.
 * Because Fxd() keeps its values between calls, a test that goes through several files has to
 * reset it or read again.
 */
#include "common/services.h"
#include "database/db_obj.h"
#include "database/fixed_row.h"
#include "database/schema_maker.h"
#include "tests/database/schema_test_support.h"
#include "tests/support/recording_messages.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using FixedRow = SchemaDbTest;

namespace {

// A file with the whole schema whose Fixed row holds the version (none when null).
QString fixedDb(const QString& path, const char* version) {
    // The schema is made through the main connection, which is closed before the raw insert. The
    // open at the end therefore meets a file that already holds its row.
    EXPECT_TRUE(dbCheckTablesAndIndexes(path, DbOpenMode::CreateIfMissing));
    dbObj().CloseMainConnection();
    // This tests the pointer, not the text: "" still inserts a row, one with a blank DataVersion,
    // while nullptr leaves the table empty.
    if (version)
        rawExec(path, QStringLiteral("INSERT INTO Fixed (fxID, DataVersion, UseInitialInvestment, WhenAdded, "
                                     "WhenUpdated) VALUES (7, '%1', 0, '2020-01-02 03:04:05', "
                                     "'2020-01-02 03:04:05')")
                          .arg(version));
    EXPECT_TRUE(dbObj().OpenMainConnection(path));
    return path;
}

}  // namespace

TEST(FixedVersion, VersionTextsAsIntegers) {
    // The digits are joined and the rest is dropped, so "1.2.3x4" gives 1234 and "12.30N" equals
    // "12.30". Nothing is padded: " 9.5 " gives 95, not 950. A text without digits gives 0, which
    // ranks below any real version.
    const std::pair<const char*, int> cases[] = {
        {"12.18", 1218}, {"12.30", 1230}, {"12.30N", 1230}, {"", 0}, {"abc", 0}, {" 9.5 ", 95}, {"1.2.3x4", 1234},
    };
    for (const auto& [text, n] : cases) {
        EXPECT_EQ(dbVersionStrToInt(text), n) << text;
        TFxd fxd;
        fxd.fxDataVersionStr = text;
        EXPECT_EQ(fxd.GetDataVersionInt(), n) << text;
    }
}

TEST_F(FixedRow, ABlankDataVersionIsWrittenAsTheProgramsOnce) {
    const QString path = fixedDb(pf(), "");
    // The start values differ from the expected ones, so a call that leaves its results unset
    // cannot pass.
    int pgm = -1, data = -1;
    QString text = "x";
    ASSERT_TRUE(Fxd().GetPgmVerAndDataVer(pgm, data, text));
    EXPECT_EQ(pgm, 1230);
    EXPECT_EQ(data, 1230);
    EXPECT_EQ(text, "12.30");
    EXPECT_TRUE(testMessages().texts().isEmpty());
    // The row keeps its key and its other values; only the version changed.
    EXPECT_EQ(rawQuery(path, "SELECT fxID, DataVersion, UseInitialInvestment, WhenAdded FROM Fixed"),
              QStringList{"7|12.30|0|2020-01-02 03:04:05"});
    EXPECT_EQ(Fxd().fxID, 7);
    EXPECT_FALSE(Fxd().fxUseInitialInvestment);
}

TEST_F(FixedRow, ATableWithoutARowGetsOneAndTheObjectHoldsItsKey) {
    // The clock is fixed because the new row takes both of its time stamps from it.
    setFixedClock(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    const QString path = fixedDb(pf(), nullptr);
    ASSERT_TRUE(Fxd().ReadFxdTbl());  // an empty table reads as the initial values
    EXPECT_EQ(Fxd().fxID, 0);
    Fxd().fxDataVersionStr = "12.30";
    ASSERT_TRUE(Fxd().UpdateFixed());
    // The 1 in UseInitialInvestment was never set here; it is one of the initial values that the
    // read of the empty table put into the object.
    EXPECT_EQ(rawQuery(path, "SELECT fxID, DataVersion, UseInitialInvestment, WhenAdded, WhenUpdated FROM Fixed"),
              QStringList{"1|12.30|1|2024-03-05 10:20:30|2024-03-05 10:20:30"});
    EXPECT_EQ(Fxd().fxID, 1);
    EXPECT_GT(Fxd().fxWhenAdded, 45000.0);

    // GetPgmVerAndDataVer appends the row too.
    rawExec(path, "DELETE FROM Fixed");
    int pgm = 0, data = 0;
    QString text;
    ASSERT_TRUE(Fxd().GetPgmVerAndDataVer(pgm, data, text));
    EXPECT_EQ(data, 1230);
    // With one row, the bare DataVersion beside count(*) comes from that row. With no row it would
    // be null and the whole text with it, so this checks the count and the version together.
    EXPECT_EQ(rawOne(path, "SELECT count(*) || '|' || DataVersion FROM Fixed"), "1|12.30");
}

TEST_F(FixedRow, TheKeyNeverChanges) {
    const QString path = fixedDb(pf(), "12.18");
    ASSERT_TRUE(Fxd().ReadFxdTbl());
    EXPECT_EQ(Fxd().fxID, 7);
    EXPECT_EQ(Fxd().fxDataVersionStr, "12.18");
    // The key in the object is changed on purpose. The update must still reach row 7, and the
    // changed UseInitialInvestment proves that it wrote there rather than matching no row.
    Fxd().fxID = 99;
    Fxd().fxUseInitialInvestment = true;
    ASSERT_TRUE(Fxd().UpdateFixed());
    EXPECT_EQ(rawQuery(path, "SELECT fxID, DataVersion, UseInitialInvestment FROM Fixed"),
              QStringList{"7|12.18|1"});
}

TEST_F(FixedRow, UpdateDataVersionNeverLowersTheStoredVersion) {
    setFixedClock(QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
    struct Case {
        const char* stored;
        const char* after;
        bool written;
    };
    // Read as integers against the program's 1230: 1231 and 1300 are newer and stay, 1230 is equal
    // and needs no write, 1218 is older and is raised. "" and "abc" count as 0, so they are raised
    // as well.
    const Case cases[] = {
        {"12.31", "12.31", false}, {"13.00", "13.00", false}, {"12.30", "12.30", false},
        {"12.18", "12.30", true},  {"", "12.30", true},       {"abc", "12.30", true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // A numbered file for each case, so the insert of row 7 never meets the row of the case
        // before.
        const QString path = fixedDb(pf(QStringLiteral("v%1.qadb").arg(++n)), c.stored);
        // Drops the values the shared object still holds from the previous case, so the version
        // has to come from this file.
        Fxd().Initialize();
        // True is expected for the cases that write nothing too: a version that is already high
        // enough is a success.
        ASSERT_TRUE(Fxd().UpdateDataVersion());
        EXPECT_EQ(Fxd().fxDataVersionStr, c.after);
        // WhenUpdated shows whether a write took place. The planted 2020 stamp survives when the
        // row was left alone, and the fixed clock's stamp replaces it when the version was raised.
        EXPECT_EQ(rawQuery(path, "SELECT fxID, DataVersion, WhenUpdated FROM Fixed"),
                  QStringList{QStringLiteral("7|%1|%2")
                                  .arg(c.after, c.written ? "2024-03-05 10:20:30" : "2020-01-02 03:04:05")});
    }
    EXPECT_TRUE(testMessages().texts().isEmpty());
}

TEST_F(FixedRow, AReadOnlyFileIsTriedOnce) {
    // The cloud's read-only mark, and a connection that SQLite itself refuses to write.
    for (const bool sqliteRefuses : {false, true}) {
        SCOPED_TRACE(sqliteRefuses ? "query_only" : "marked read-only");
        const QString path = fixedDb(pf(sqliteRefuses ? "q.qadb" : "m.qadb"), "");
        // Taken after the file is open and before the call, so the comparison below covers just
        // what the call does to the file.
        const QByteArray before = fileBytes(path);
        if (sqliteRefuses)
            ASSERT_TRUE(dbObj().main().exec(SqlText("PRAGMA query_only = 1")));
        else
            dbObj().main().setReadOnlyMarked(true);
        testMessages().clear();
        int pgm = 0, data = -1;
        QString text = "x";
        // The blank version asks for a write, which fails here. The call then reports false, still
        // gives the program version, and resets the other two results to 0 and "".
        EXPECT_FALSE(Fxd().GetPgmVerAndDataVer(pgm, data, text));
        EXPECT_EQ(pgm, 1230);
        EXPECT_EQ(data, 0);
        EXPECT_EQ(text, "");
        // The marked connection refuses silently; a failed write shows its one message.
        EXPECT_EQ(testMessages().texts(),
                  sqliteRefuses ? QStringList{"Error: The changes could not be saved in the database \"" + path +
                                              "\": the file or its folder is read-only."}
                                : QStringList());
        EXPECT_EQ(fileBytes(path), before);

        // A failed append is reported as such.
        rawExec(path, "DELETE FROM Fixed");
        EXPECT_FALSE(Fxd().UpdateFixed());
        EXPECT_FALSE(Fxd().UpdateDataVersion());
        dbObj().main().setReadOnlyMarked(false);
    }
}

TEST_F(FixedRow, TheDataVersionOfAnotherFile) {
    const QString mainPath = fixedDb(pf("main.qadb"), "12.30");
    const QString other = pf("other.qadb");
    fixedDb(other, "12.18");
    // The helper leaves the file it made last as the main one, so the main file has to be opened
    // again before the other is read.
    ASSERT_TRUE(dbObj().OpenMainConnection(mainPath));
    const QByteArray otherBytes = fileBytes(other);

    int pgm = 0, data = 0;
    QString text;
    ASSERT_TRUE(TFxd::GetDataVerStrFromDBPF(other, "Fixed", "DataVersion", pgm, data, text));
    EXPECT_EQ(pgm, 1230);
    // The older 12.18 is reported as it stands. Reading another file must not raise its version,
    // which the byte comparison below confirms.
    EXPECT_EQ(data, 1218);
    EXPECT_EQ(text, "12.18");
    EXPECT_EQ(fileBytes(other), otherBytes);
    EXPECT_EQ(dbObj().main().pathFile(), mainPath);
    EXPECT_TRUE(testMessages().texts().isEmpty());

    // Failures set the results to (program version, 0, "") and say why.
    const QString noFixed = pf("nofixed.qadb");
    rawExec(noFixed, "CREATE TABLE prTbl1 (pr1ID INTEGER PRIMARY KEY)");
    const QString notDb = pf("notes.qadb");
    // These bytes are no SQLite header. SQLite notices that at the first read rather than at the
    // open itself, yet the message must be the one for a file that could not be opened.
    writeBytes(notDb, QByteArray(4096, 'n'));
    const std::pair<QString, QString> failures[] = {
        {pf("missing.qadb"), "GetDataVerStrFromDBPF, Could not open " + pf("missing.qadb")},
        {notDb, "GetDataVerStrFromDBPF, Could not open " + notDb},
        {noFixed, "GetDataVerStrFromDBPF, Could not open table Fixed"},
    };
    for (const auto& [file, message] : failures) {
        SCOPED_TRACE(file.toStdString());
        testMessages().clear();
        // The values of an earlier good read are put back each time, so a failure that forgets to
        // reset them is noticed.
        pgm = 5, data = 1218, text = "12.18";
        EXPECT_FALSE(TFxd::GetDataVerStrFromDBPF(file, "Fixed", "DataVersion", pgm, data, text));
        EXPECT_EQ(pgm, 1230);
        EXPECT_EQ(data, 0);
        EXPECT_EQ(text, "");
        EXPECT_EQ(testMessages().texts(), QStringList{message});
    }
    // SQLite can create a missing file when it opens one; a mere look at a version must not do so.
    EXPECT_FALSE(QFileInfo::exists(pf("missing.qadb")));
}
