// The upgrade of databases written by older programs, on real files built in
// code at each data version: the steps each version runs and their order, the
// worked conversions, the one transaction (a failing row, a Stop, a kill
// leave the file wholly old or wholly upgraded), the copy kept beside the file
// and the stored results of the storing projection.
//
// The killed process is this test program run again with QA_UPGRADE_CHILD set
// ("<file>|<fd>"): only UpgradeKillChild.ChildProcess then does anything.
#include "common/math/numeric.h"
#include "common/services.h"
#include "database/backup.h"
#include "database/db_files.h"
#include "database/db_obj.h"
#include "database/fixed_row.h"
#include "database/prop_read.h"
#include "database/prop_write.h"
#include "database/schema_maker.h"
#include "database/upgrade.h"
#include "database/upgrade_layouts.h"
#include "database/prop_lines.h"
#include "common/text/words.h"
#include "model/calc_entry.h"
#include "model/mortgage_amounts.h"
#include "model/analysis_bundles.h"
#include "tests/database/schema_test_support.h"
#include "tests/support/old_databases.h"
#include "tests/support/recording_messages.h"

#include <algorithm>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include "tests/support/test_child.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// An unreadable file gives an empty array, which differs from a real 32-byte digest. The tests
// hash the file before and after a run to show that not one byte changed, so the main connection
// is closed before the second hash.
QByteArray sha256(const QString& pf) {
    QFile f(pf);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// Samples are numbered from 1, so props[i] becomes the row with pr1ID = i + 1. The tests rely on
// this when they change props[1] and then query key 2.
std::vector<OldProperty> sampleProps(int n) {
    std::vector<OldProperty> props;
    for (int i = 1; i <= n; ++i) props.push_back(oldSampleProperty(i));
    return props;
}

// The usual course of a test is make() to write an old file, upgrade() to convert it through the
// program's main connection, then one() or read() to look at the result. A test that hashes or
// replaces the file closes the main connection first.
class Upgrade : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        m_path = pf(QStringLiteral("Rentals.qadb"));
        // This is a global of the program, and step 12.30 stamps no rows while it is true. It is
        // cleared before and after each test, so a test that sets it and then fails cannot change
        // the next one.
        ImportingSamplesFromMenu = false;
    }
    void TearDown() override {
        ImportingSamplesFromMenu = false;
        // The connection belongs to the global dbObj(), not to the fixture, so a test that ended
        // early could otherwise leave it open on this test's file.
        dbObj().CloseMainConnection();
        SchemaDbTest::TearDown();
    }
    // The assertion leaves this helper but not the test that called it, so after a failed write
    // the test runs on and reports further errors.
    void make(int v, const std::vector<OldProperty>& props) {
        const QString error = writeOldDatabase(m_path, v, props);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    }
    // The function returns a reference, so it cannot use a fatal assertion: a failed open is
    // recorded and the caller still gets the main connection.
    SqliteDb& open() {
        EXPECT_TRUE(dbObj().OpenMainConnection(m_path));
        return dbObj().main();
    }
    // v is the version the caller claims to have read, which may differ from the one stored in the
    // file. The recorded messages are cleared first, so what a test checks afterwards belongs to
    // this run alone. With keepCopy left at true, a run that changes the file also leaves a copy
    // beside it.
    TUpgradeResult upgrade(int v, bool keepCopy = true) {
        testMessages().clear();
        return UpdateDataToPgmVersion(open(), v, oldVersionText(v), keepCopy);
    }
    QString one(const QString& sql) { return rawOne(m_path, sql); }
    QString version() { return one(QStringLiteral("select DataVersion from Fixed")); }
    TProperty read(qint64 key) {
        TProperty p;
        EXPECT_TRUE(GetPropFromDB(p, open(), key));
        return p;
    }
    // One trailing line end is cut, because split() would turn it into an extra empty line:
    // "a\nb\n" gives two lines, not three. Blank lines before it still count, which matters where
    // a memo's exact line count is checked.
    QStringList memoLines(const QString& column, qint64 key) {
        QString text = one(QStringLiteral("select %1 from prTbl1 where pr1ID = %2").arg(column).arg(key));
        if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
        return text.split(QLatin1Char('\n'));
    }
    QString m_path;
};

}  // namespace

TEST_F(Upgrade, EachVersionRunsItsStepsInOrder) {
    struct Case {
        int version;
        QStringList steps;
        bool notice;
        bool flag;
    };
    const QStringList from1205{"12.18", "12.19", "12.23", "12.24", "12.26", "12.27", "12.30"};
    const Case cases[] = {
        {1205, from1205, true, true},
        {1217, from1205, true, true},
        {1218, {"12.24", "12.19", "12.23", "12.24", "12.26", "12.27", "12.30"}, true, true},
        {1219, {"12.24", "12.23", "12.24", "12.26", "12.27", "12.30"}, true, true},
        {1222, {"12.24", "12.23", "12.24", "12.26", "12.27", "12.30"}, false, true},
        {1223, {"12.24", "12.24", "12.26", "12.27", "12.30"}, false, true},
        {1225, {"12.26", "12.27", "12.30"}, false, true},
        {1226, {"12.27", "12.30"}, false, true},
        {1227, {"12.30"}, false, true},
        {1229, {"12.30"}, false, false},
        {1230, {}, false, false},
    };
    // Each round writes a new file over the same path, so the connection is closed and the kept
    // copy removed before the next version begins.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.version);
        make(c.version, sampleProps(3));
        const TUpgradeResult r = upgrade(c.version);
        dbObj().CloseMainConnection();
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_FALSE(r.tooOld);
        EXPECT_EQ(r.steps, c.steps);
        EXPECT_EQ(r.roundingNotice, c.notice);
        EXPECT_EQ(r.updatingTo1228, c.flag);
        EXPECT_EQ(version(), "12.30");
        const QString copy = UpgradeCopyPF(m_path, c.version);
        // A file already at 12.30 has nothing to convert, so no copy is made of it. For the others
        // the copy must still carry the old version, which shows it was taken before the first
        // change.
        EXPECT_EQ(QFile::exists(copy), c.version < 1230);
        if (c.version < 1230) {
            EXPECT_EQ(rawOne(copy, "pragma integrity_check"), "ok");
            EXPECT_EQ(rawOne(copy, "select DataVersion from Fixed"), oldVersionText(c.version));
            QFile::remove(copy);
        }
        // The file has every defined column and index.
        SqliteDb check;
        // This separate connection closes at the end of the round, before make() writes the next
        // file to the same path.
        ASSERT_TRUE(check.open(m_path, DbOpenMode::OpenExisting));
        EXPECT_TRUE(dbSchemaIsComplete(check));
        // Each row loop's text (the first row shows 0 of n).
        for (const QString& step : c.steps) {
            // Step 12.30 is left out because its progress has no "Updating to" text, and it has no
            // row loop at all when the first row is already stamped.
            if (step != "12.30") {
                // Three sample properties have two loans each, so the loan loop counts 6. The text
                // is recorded before its numbers are filled in, which gives "progressBegin:
                // Updating to V12.19: %d of %d 6".
                const QString rows = step == "12.19" ? "6" : "3";  // 12.19 walks the loans
                EXPECT_TRUE(testMessages().waitCalls().contains("progressBegin: Updating to V" + step + ": %d of %d " + rows))
                    << testMessages().waitCalls().join('\n').toStdString();
            }
        }
        EXPECT_TRUE(testMessages().texts().isEmpty()) << testMessages().texts().join('\n').toStdString();
    }
}

// 12.05 is the lowest version the tests upgrade, and 12.04 lies just below it. Refusal is reported
// by tooOld together with ok = false, and it must come before both the copy and the first write.
TEST_F(Upgrade, TooOldDataIsRefusedUntouchedAndWithoutACopy) {
    make(1204, sampleProps(2));
    const QByteArray before = sha256(m_path);
    const TUpgradeResult r = upgrade(1204);
    dbObj().CloseMainConnection();
    EXPECT_TRUE(r.tooOld);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.steps.isEmpty());
    EXPECT_EQ(sha256(m_path), before);
    EXPECT_FALSE(QFile::exists(UpgradeCopyPF(m_path, 1204)));
}

TEST_F(Upgrade, AnEmptyPropertyTableShowsNoRowProgress) {
    make(1205, {});
    const TUpgradeResult r = upgrade(1205);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    // For a 12.05 file this prefix covers the row loops of steps 12.23, 12.24, 12.26 and 12.27.
    for (const QString& call : testMessages().waitCalls()) EXPECT_FALSE(call.contains("Updating to V12.2")) << call.toStdString();
    EXPECT_EQ(version(), "12.30");
}

// --- Worked cases ----------------------------------------------------------------------------------

TEST_F(Upgrade, Step1227SetsTheLoanAmountsFromTheDownPayments) {
    std::vector<OldProperty> props = sampleProps(2);
    // The second loan is blanked, keeping just its number, so that the first loan's down payment
    // alone decides the amounts checked here.
    for (OldProperty& p : props) {
        p.prop.DR.cfMtgArr[2] = TMortgage{};
        p.prop.DR.cfMtgArr[2].MtgNum = 2;
    }
    props[0].prop.DR.cfBuyerPrice = 100000;  // 20 % down
    props[1].prop.DR.cfBuyerPrice = 0;
    props[1].prop.DR.cfMtgArr[1].MtgDownPmtPct = 0;
    props[1].prop.DR.cfMtgArr[1].MtgDownPmtDollar = 5000;
    make(1226, props);
    ASSERT_FALSE(UpdateTo1227(open()).has_value());
    const QString loan = "select MtgDownPmtDollars || ' ' || MtgLoanAmountNotInclude from mtTbl where prTbl1ID = %1 and MtgNumber = 1";
    // With 20 % down on 100,000 the loan is 80,000. The second property has a price of 0 and 5,000
    // down; its loan is held at 0 instead of going to -5,000, and its down payment dollars are
    // cleared.
    EXPECT_EQ(one(loan.arg(1)), "0.0 80000.0");
    EXPECT_EQ(one(loan.arg(2)), "0.0 0.0");
}

// From 12.18 the upgrade runs 12.24, then 12.19, then 12.23 and 12.24 again. Five years must come
// out as 5 × 12 = 60 months; a second conversion would give 720. Zero years stay 0.
TEST_F(Upgrade, Step1219TurnsInterestOnlyYearsIntoMonthsOnce) {
    std::vector<OldProperty> props = sampleProps(2);
    props[1].mtg1InterestOnlyYears = 5;
    make(1218, props);
    const TUpgradeResult r = upgrade(1218);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QString years = "select MtgArmInterestOnlyYears from mtTbl where prTbl1ID = %1 and MtgNumber = 1";
    EXPECT_EQ(one(years.arg(1)), "0");
    EXPECT_EQ(one(years.arg(2)), "60");
}

// The older columns hold one number and a flag that says whether it is a percentage or dollars.
// The step has to put the number in the matching loan column and leave 0 in the other.
TEST_F(Upgrade, Step1223MovesTheOlderColumnsIntoTheLoans) {
    std::vector<OldProperty> props = sampleProps(2);
    props[0].legacy.useDownPmtPct = true;
    props[0].legacy.downPmtDollarsPct = 20;
    props[0].legacy.mtg2DollarPct = 15;
    props[1].legacy.useDownPmtPct = false;
    props[1].legacy.downPmtDollarsPct = 25000;
    props[1].legacy.useClosingCostsPct = true;
    props[1].legacy.closingCosts = 2;
    make(1222, props);
    SqliteDb& db = open();
    ASSERT_TRUE(dbCheckTablesAndIndexes(db));
    ASSERT_FALSE(UpdateTo1223(db).has_value());
    const QString loan = "select MtgDownPmtPct || ' ' || MtgDownPmtDollars || ' ' || MtgClosingCostsPct || ' ' || "
                         "MtgClosingCostsDollars from mtTbl where prTbl1ID = %1 and MtgNumber = %2";
    // Row 1 has its flag on, so 20 goes to the percentage and the dollars are 0. Row 2 has it off,
    // so 25000 goes to the dollars, while its closing costs of 2 are flagged as a percentage. The
    // 3000 of row 1 comes from the sample, not from this test.
    EXPECT_EQ(one(loan.arg(1).arg(1)), "20.0 0.0 0.0 3000.0");
    EXPECT_EQ(one(loan.arg(2).arg(1)), "0.0 25000.0 2.0 0.0");
    // The second loan was stored as 15 percent of the price, which becomes a down payment of 100 -
    // 15 = 85. Just the first two of the four fields are compared here.
    EXPECT_EQ(one(loan.arg(1).arg(2)).section(' ', 0, 1), "85.0 0.0");
}

TEST_F(Upgrade, Step1223WithoutTheOlderColumnsKeepsTheLoans) {
    make(1223, sampleProps(1));  // the older down-payment columns are gone at 12.23
    // The down payment and type of every loan are joined into one string, so a change to a single
    // loan shows up in the comparison below.
    const QString before = one("select group_concat(MtgDownPmtPct || ' ' || MtgType) from mtTbl");
    SqliteDb& db = open();
    ASSERT_TRUE(dbCheckTablesAndIndexes(db));
    ASSERT_FALSE(UpdateTo1223(db).has_value());
    EXPECT_EQ(one("select group_concat(MtgDownPmtPct || ' ' || MtgType) from mtTbl"), before);
}

// Row 1 decides for the whole table. With a stamp in row 1 the two empty rows stay empty, which
// gives the count of 2; with row 1 empty, all three rows are stamped.
TEST_F(Upgrade, Step1230StampsOnlyWhenTheFirstRowHasNoStamp) {
    make(1229, sampleProps(3));
    rawExec(m_path, "update prTbl1 set WhenUpdated = '2020-01-01 00:00:00' where pr1ID = 1");
    ASSERT_TRUE(upgrade(1229).ok);
    EXPECT_EQ(one("select count(*) from prTbl1 where WhenUpdated is null"), "2");

    // Setting the stored version back to 12.29 makes the same file run step 12.30 again, now with
    // no row stamped.
    rawExec(m_path, "update prTbl1 set WhenUpdated = null; update Fixed set DataVersion = '12.29'");
    dbObj().CloseMainConnection();
    ASSERT_TRUE(upgrade(1229).ok);
    EXPECT_EQ(one("select count(*) from prTbl1 where WhenUpdated is null"), "0");
    // The progress text is empty here, which is why two spaces stand before the total of 3.
    EXPECT_TRUE(testMessages().waitCalls().contains("progressBegin:  3"));

    // Not while the sample properties are imported from the menu.
    rawExec(m_path, "update prTbl1 set WhenUpdated = null; update Fixed set DataVersion = '12.29'");
    dbObj().CloseMainConnection();
    // The upgrade still succeeds and moves the version on; it just leaves the three stamps empty.
    ImportingSamplesFromMenu = true;
    ASSERT_TRUE(upgrade(1229).ok);
    EXPECT_EQ(one("select count(*) from prTbl1 where WhenUpdated is null"), "3");
}

TEST_F(Upgrade, Step1218ReadsTheOldIncomeAndExpenseLines) {
    std::vector<OldProperty> props = sampleProps(1);
    QStringList income;
    for (int k = 1; k <= 8; ++k) income << QStringLiteral("%1.00|Item %1").arg(k);
    props[0].otherIncomeMemo = memoText(income);
    props[0].otherIncomeMemoSet = true;
    // Two years of expenses, then garbage that reads as zero.
    const QStringList expenseLines = oldExpenseMemoText(props[0].prop).split('\n').mid(0, 2);
    props[0].expenseMemo = memoText(expenseLines);
    props[0].expenseMemoSet = true;
    make(1217, props);
    ASSERT_TRUE(upgrade(1217).ok);
    const TProperty p = read(1);
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(p.OIRA[1][k], k) << k;
        EXPECT_EQ(p.IR.cfOtherIncomeDescArr[k], QStringLiteral("Item %1").arg(k));
    }
    EXPECT_EQ(p.OIRA[2][1], 7);
    EXPECT_EQ(p.OIRA[2][2], 8);
    EXPECT_EQ(p.OIRA[2][3], 0);
    EXPECT_EQ(p.IR.cfOtherIncomeDescArr[7], "");
    const TProperty& want = props[0].prop;
    for (int y = 1; y <= 2; ++y) {
        EXPECT_EQ(p.ERA[y].cfTaxesPctDol, want.ERA[y].cfTaxesPctDol) << y;
        EXPECT_EQ(p.ERA[y].cfUtilitiesAmountArr[6], want.ERA[y].cfUtilitiesAmountArr[6]) << y;
    }
    // The sample had expenses for these years too, but their lines were cut from the memo. The
    // zeros show that the values come from the memo and not from elsewhere.
    for (int y = 3; y <= 5; ++y) {
        EXPECT_EQ(p.ERA[y].cfTaxesPctDol, 0) << y;
        EXPECT_EQ(p.ERA[y].cfRepairMaint, 0) << y;
        EXPECT_EQ(p.ERA[y].cfOtherExpensesAmountArr[1], 0) << y;
    }
}

// In the old layout a year is 75 description or amount lines followed by six values. The current
// layout has seven values after the 75 lines, with a third True/False flag among them. The first
// property's memo is empty, so it shows the defaults the step writes.
TEST_F(Upgrade, Step1224WritesTheCurrentExpenseLayoutWithTheRowsRounding) {
    std::vector<OldProperty> props = sampleProps(3);
    props[0].expenseMemo = QString();
    props[0].expenseMemoSet = true;
    // The list starts with 75 empty strings, so "False" is at index 75 and the first amount at
    // index 76, the index that is checked after the conversion.
    QStringList year1(75);
    year1 << "False" << "1,234.56" << "0" << "False" << "0" << "0";
    for (int i = 1; i <= 2; ++i) {
        props[size_t(i)].expenseMemo = memoText(year1);
        props[size_t(i)].expenseMemoSet = true;
    }
    make(1223, props);
    // The rounding flag is set in the file after it was written, so rows 2 and 3 have the same
    // memo and differ in this flag alone. 1,234.56 becomes 1,235.00 where it is 1 and stays as it
    // was where it is 0.
    rawExec(m_path, "update prTbl1 set RoundDollars = 1 where pr1ID = 2; update prTbl1 set RoundDollars = 0 where pr1ID = 3");
    ASSERT_FALSE(UpdateTo1224Memos(open()).has_value());

    const QStringList empty = memoLines("ExpenseMemo", 1);
    // The count is fatal because the loops below index the list directly, and a shorter list would
    // be read past its end.
    ASSERT_EQ(empty.size(), 485);
    for (int i = 0; i < 75; ++i) EXPECT_EQ(empty[i], "") << i;
    EXPECT_EQ(empty.mid(75, 7), QStringList({"False", "0.00", "False", "0.00", "False", "0.00", "0.00"}));
    for (int i = 82; i < 157; ++i) EXPECT_EQ(empty[i], "") << i;
    EXPECT_EQ(memoLines("ExpenseMemo", 2).value(76), "1,235.00");
    EXPECT_EQ(memoLines("ExpenseMemo", 3).value(76), "1,234.56");

    // A memo of the current layout is never converted again.
    const QString converted = one("select ExpenseMemo from prTbl1 where pr1ID = 2");
    // The step is called without any version check, so it has to recognise the layout from the
    // memo itself. This matters because the full upgrade lists 12.24 twice for files from 12.18 to
    // 12.23.
    ASSERT_FALSE(UpdateTo1224Memos(dbObj().main()).has_value());
    EXPECT_EQ(one("select ExpenseMemo from prTbl1 where pr1ID = 2"), converted);
}

// Row 1 carries a loan in its own ff columns, row 2 has a first loan of type 11 and row 3 is left
// plain. The step must move the first, mark the second and leave the third as it was.
TEST_F(Upgrade, Step1224MovesTheFixAndFlipLoanAndMarksCashPurchases) {
    make(1223, sampleProps(3));
    QStringList other, title, added;
    // The amounts make each list's sum easy to tell apart: the ten title fees run from 201 to 210
    // and add up to 2,055.
    for (int k = 1; k <= 20; ++k) other << QStringLiteral("Cost %1|%2.00").arg(k).arg(100 + k);
    for (int k = 1; k <= 10; ++k) title << QStringLiteral("Title %1|%2.00").arg(k).arg(200 + k);
    for (int k = 1; k <= 5; ++k) added << QStringLiteral("Added %1|%2.00").arg(k).arg(300 + k);
    RawConnection raw(m_path);
    // The text is put between quotes without escaping, so the lines passed in must not contain an
    // apostrophe. The generated ones do not.
    auto quoted = [](const QStringList& lines) { return "'" + memoText(lines) + "'"; };
    ASSERT_TRUE(raw.exec("update prTbl1 set AnalysisType = 4, ffLoanPctOfMarketPrice = 80, ffLoanInterestRate = 9, "
                         "ffLoanAmortYears = 1, ffLoanPointsPct = 2, ffRECommissionPct = 5, RoundDollars = 0, "
                         "AnalHidesTaxes = 0, OtherCostsMemo = " + quoted(other) +
                         ", ffTitleEscrowPurchaseFees = " + quoted(title) + ", ffAdditionalPurchaseFees = " +
                         quoted(added) + " where pr1ID = 1"));
    ASSERT_TRUE(raw.exec("update mtTbl set MtgType = 11 where prTbl1ID = 2 and MtgNumber = 1"));
    // The flag starts at 0 in every row, so a 1 found later can only have been written by the
    // step.
    ASSERT_TRUE(raw.exec("update prTbl1 set PctDown100 = 0"));
    ASSERT_FALSE(UpdateTo1224(open()).has_value());

    // A loan of 80 % of the price turns into 20 % down, and the ten title fees into closing costs
    // of 2,055 dollars. The rate of 9 and the 2 points carry over, and the single year of
    // amortization fills both the term and the due years.
    EXPECT_EQ(one("select MtgType || ' ' || MtgDownPmtPct || ' ' || MtgDownPmtDollars || ' ' || MtgClosingCostsDollars "
                  "|| ' ' || MtgClosingCostsPct || ' ' || MtgClosingCostsInclude || ' ' || MtgPoints || ' ' || "
                  "MtgPointsDollar || ' ' || MtgPointsInclude || ' ' || MtgInterestPct || ' ' || MtgTerm || ' ' || "
                  "MtgDueYears from mtTbl where prTbl1ID = 1 and MtgNumber = 1"),
              "0 20.0 0.0 2055.0 0.0 0 2.0 0.0 0 9.0 1.0 1.0");
    // Both flags were set to 0 above and are now 1, so the step turns them on for this row. The
    // commission of 5 % has become the cost to sell.
    EXPECT_EQ(one("select AnalHidesTaxes || ' ' || RoundDollars || ' ' || CostToSellPct from prTbl1 where pr1ID = 1"),
              "1 1 5.0");
    // The merged list holds 25 lines. The 20 other costs come first and leave room for five title
    // fees; "Title 6" to "Title 10" and the five "Added" lines do not fit.
    QStringList merged;
    for (const QString& line : memoLines("ffTitleEscrowPurchaseFees", 1)) merged << line.section('|', 0, 0);
    QStringList want;
    for (int k = 1; k <= 20; ++k) want << QStringLiteral("Cost %1").arg(k);
    for (int k = 1; k <= 5; ++k) want << QStringLiteral("Title %1").arg(k);
    EXPECT_EQ(merged, want);
    // The inner select puts the rows in key order, so the text reads as the flags of rows 1, 2 and
    // 3. Row 2 is marked by its type 11 loan, and the loan keeps that type.
    EXPECT_EQ(one("select group_concat(PctDown100) from (select PctDown100 from prTbl1 order by pr1ID)"), "0,1,0");
    EXPECT_EQ(one("select MtgType from mtTbl where prTbl1ID = 2 and MtgNumber = 1"), "11");
}

TEST_F(Upgrade, ExpensesOfEveryYearReadBackInPlace) {
    // 12.10 lies in the range that begins with step 12.18, and 12.20 in the range that begins with
    // the additional 12.24. The same sample values must come out of both paths.
    for (int v : {1210, 1220}) {
        SCOPED_TRACE(v);
        const std::vector<OldProperty> props = sampleProps(2);
        make(v, props);
        const TUpgradeResult r = upgrade(v);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        for (int i = 0; i < 2; ++i) {
            const TProperty p = read(i + 1);
            const TProperty& want = props[size_t(i)].prop;
            // Each year and place is compared on its own, so a value shifted by one line or one
            // year fails with its year in the trace.
            for (int y = 1; y <= 5; ++y) {
                SCOPED_TRACE(y);
                const TExpenseRecYear& e = p.ERA[y];
                const TExpenseRecYear& w = want.ERA[y];
                EXPECT_EQ(e.cfUseTaxesPct, w.cfUseTaxesPct);
                EXPECT_EQ(e.cfTaxesPctDol, w.cfTaxesPctDol);
                EXPECT_EQ(e.cfInsurancePctDol, w.cfInsurancePctDol);
                EXPECT_EQ(e.cfUseMgtFeePct, w.cfUseMgtFeePct);
                EXPECT_EQ(e.cfMgtFeePctDol, w.cfMgtFeePctDol);
                EXPECT_EQ(e.cfRepairMaint, w.cfRepairMaint);
                for (int k = 1; k <= 6; ++k) {
                    EXPECT_EQ(e.cfUtilitiesAmountArr[k], w.cfUtilitiesAmountArr[k]);
                    EXPECT_EQ(e.cfServicesAmountArr[k], w.cfServicesAmountArr[k]);
                    EXPECT_EQ(e.cfOtherExpensesAmountArr[k], w.cfOtherExpensesAmountArr[k]);
                    EXPECT_EQ(p.OIRA[y][k], want.OIRA[y][k]);
                }
            }
            for (int k = 1; k <= 6; ++k) {
                EXPECT_EQ(p.ER.cfUtilitiesDescArr[k], want.ER.cfUtilitiesDescArr[k]);
                EXPECT_EQ(p.ER.cfOtherExpensesDescArr[k], want.ER.cfOtherExpensesDescArr[k]);
                EXPECT_EQ(p.IR.cfOtherIncomeDescArr[k], want.IR.cfOtherIncomeDescArr[k]);
            }
        }
        dbObj().CloseMainConnection();
        QFile::remove(UpgradeCopyPF(m_path, v));
    }
}

TEST_F(Upgrade, TheStoredResultsAreThoseOfAFreshProjection) {
    make(1205, sampleProps(4));
    ASSERT_TRUE(upgrade(1205).ok);
    for (qint64 key = 1; key <= 4; ++key) {
        SCOPED_TRACE(key);
        TProperty p = read(key);
        // The stored results are copied before the projection is run on p, so the comparison does
        // not depend on what that call does to p.
        const TcfDataRec stored = p.DR;
        THeadlineResults fresh;
        ASSERT_TRUE(CalcStoredResults(p, fresh));
        // Without this check, a projection that produced nothing could pass by comparing 0 with 0.
        EXPECT_NE(stored.cfCashFlow, 0);
        EXPECT_NEAR(stored.cfIRR, fresh.IRR, 1e-9);
        EXPECT_NEAR(stored.cfMIRR, fresh.MIRR, 1e-9);
        EXPECT_NEAR(stored.cfNPV, fresh.NPV, 1e-6);
        EXPECT_NEAR(stored.cfCapRate, fresh.CapRate, 1e-9);
        EXPECT_NEAR(stored.cfGRM, fresh.GRM, 1e-9);
        EXPECT_NEAR(stored.cfCashFlow, fresh.CashFlow, 1e-6);
        EXPECT_NEAR(stored.cfCashOnCash, fresh.CashOnCash, 1e-9);
    }
}

// --- One change --------------------------------------------------------------------------------------

TEST_F(Upgrade, AFailingRowLeavesTheFileAsItWasAndTheNextStartConvertsOnce) {
    std::vector<OldProperty> props = sampleProps(10);
    for (OldProperty& p : props) p.mtg1InterestOnlyYears = 5;
    make(1218, props);
    rawExec(m_path, "create trigger Refuse7 before update on prTbl1 when old.pr1ID = 7 "
                    "begin select raise(abort, 'row 7 is refused'); end");
    // The dump is taken after the trigger was added, so the trigger is part of the state that must
    // come back.
    const QString dump = sqliteCli(m_path, ".dump");
    const TUpgradeResult failed = upgrade(1218);
    dbObj().CloseMainConnection();
    EXPECT_FALSE(failed.ok);
    // A 12.18 file begins with 12.24, and that step's update of row 7 fires the trigger, so this
    // is the step named in the error.
    EXPECT_TRUE(failed.error.startsWith("Error: UpdateDataToPgmVersion, step 12.24: ")) << failed.error.toStdString();
    EXPECT_TRUE(failed.error.contains("row 7 is refused")) << failed.error.toStdString();
    EXPECT_TRUE(testMessages().has(failed.error)) << testMessages().texts().join('\n').toStdString();
    EXPECT_EQ(sqliteCli(m_path, ".dump"), dump);
    EXPECT_EQ(version(), "12.18");

    rawExec(m_path, "drop trigger Refuse7");
    const TUpgradeResult again = upgrade(1218);
    dbObj().CloseMainConnection();
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    // 60 shows that the years were converted once. If the failed run had left its work behind,
    // some loans could hold 5 × 12 × 12 = 720.
    EXPECT_EQ(one("select group_concat(distinct MtgArmInterestOnlyYears) from mtTbl where MtgNumber = 1"), "60");
    EXPECT_EQ(version(), "12.30");
    const QString copy = folder() + "/Rentals.qadb.v1218.bak";
    ASSERT_TRUE(QFile::exists(copy));
    EXPECT_EQ(rawOne(copy, "pragma integrity_check"), "ok");
    // The copy must show 5, the value from before the conversion, even though two runs have passed
    // over this file.
    EXPECT_EQ(rawOne(copy, "select group_concat(distinct MtgArmInterestOnlyYears) from mtTbl where MtgNumber = 1"), "5");
}

TEST_F(Upgrade, AStopInTheProgressWindowRollsBack) {
    make(1205, sampleProps(4));
    const QByteArray before = sha256(m_path);
    testMessages().clear();
    // Step 12.18 takes four progress steps for the four properties, so the sixth falls on the
    // second loan of step 12.19. The stop therefore comes after one step has finished and while
    // another is under way.
    testMessages().stopAfterSteps(6);
    const TUpgradeResult r = UpdateDataToPgmVersion(open(), 1205, "12.05", false);
    // The recorder is shared by the tests, so the stop is switched off again before anything else
    // runs.
    testMessages().stopAfterSteps(-1);
    dbObj().CloseMainConnection();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "Error: UpdateDataToPgmVersion, step 12.19: the upgrade was stopped");
    EXPECT_EQ(sha256(m_path), before);
}

TEST_F(Upgrade, AReadOnlyConnectionOrAFolderWithoutRoomRefusesBeforeWriting) {
    make(1218, sampleProps(2));
    const QByteArray before = sha256(m_path);
    SqliteDb& db = open();
    // The mark alone makes the upgrade refuse; the connection itself was opened normally. The
    // refusal must come before the copy, so no copy may exist afterwards.
    db.setReadOnlyMarked(true);
    testMessages().clear();
    TUpgradeResult r = UpdateDataToPgmVersion(db, 1218, "12.18", true);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(testMessages().texts(), QStringList{"Data Version 12.18 must be upgraded, which Read-Only mode does not allow."});
    // The mark is taken off so that the second half can fail for one reason only, the copy.
    db.setReadOnlyMarked(false);
    dbObj().CloseMainConnection();
    EXPECT_EQ(sha256(m_path), before);
    EXPECT_FALSE(QFile::exists(UpgradeCopyPF(m_path, 1218)));

    // The copy cannot be made: a directory holds its name.
    ASSERT_TRUE(QDir().mkpath(UpgradeCopyPF(m_path, 1218) + "/inside"));
    r = upgrade(1218);
    dbObj().CloseMainConnection();
    EXPECT_FALSE(r.ok);
    ASSERT_EQ(testMessages().texts().size(), 1) << testMessages().texts().join('\n').toStdString();
    EXPECT_TRUE(testMessages().texts()[0].startsWith("The database could not be copied before its upgrade:;\"" +
                                                     UpgradeCopyPF(m_path, 1218) + "\";;"))
        << testMessages().texts()[0].toStdString();
    EXPECT_EQ(sha256(m_path), before);
    // Only files are listed, so the blocking directory is not counted and any partly written copy
    // would show up.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList{"Rentals.qadb"});
}

TEST_F(Upgrade, TheVersionStoredUnderTheWriteLockDecidesTheSteps) {
    // The caller read 12.05 without the lock; before its transaction began,
    // another copy of the program upgraded the file: this program to 12.30,
    // or an older one to its own version.
    std::vector<OldProperty> props = sampleProps(3);
    // A loan with 5 interest-only years shows whether the stored version was respected. Starting
    // from 12.05 would run 12.19 on a file already past it and turn the 5 into 60.
    props[1].mtg1InterestOnlyYears = 5;
    struct Case {
        int stored;
        QStringList steps;
        bool notice;
        bool flag;
    };
    const Case cases[] = {
        {1230, {}, false, false},
        {1226, {"12.27", "12.30"}, false, true},
        {1219, {"12.24", "12.23", "12.24", "12.26", "12.27", "12.30"}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // A 12.30 file is made the way another copy of the program would leave it, by a full
        // upgrade from 12.05. The other cases are written directly at their stored version.
        if (c.stored == 1230) {
            make(1205, props);
            ASSERT_TRUE(upgrade(1205, false).ok);
            dbObj().CloseMainConnection();
        } else {
            make(c.stored, props);
        }
        // The same file upgraded once from where the other copy left it.
        const QString once = pf("once.qadb");
        // QFile::copy does not overwrite, so the file of the previous case has to go first.
        QFile::remove(once);
        ASSERT_TRUE(QFile::copy(m_path, once));
        {
            // The scope closes this connection before the two files are compared.
            SqliteDb db;
            ASSERT_TRUE(db.open(once, DbOpenMode::OpenExisting));
            ASSERT_TRUE(UpdateDataToPgmVersion(db, c.stored, oldVersionText(c.stored), false).ok);
        }
        const QByteArray before = sha256(m_path);

        // The call still claims 12.05, while the expected steps, notice and flag are those of the
        // version stored in the file.
        const TUpgradeResult r = upgrade(1205);
        dbObj().CloseMainConnection();
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        EXPECT_EQ(r.steps, c.steps);
        EXPECT_EQ(r.roundingNotice, c.notice);
        EXPECT_EQ(r.updatingTo1228, c.flag);
        for (const char* table : {"prTbl1", "mtTbl"}) {
            // The two files are upgraded at different moments, so their time stamps are left out
            // of the comparison.
            const QStringList rows = storedRowsWithoutStamps(m_path, table);
            // The row count keeps two empty lists from passing as equal. Three properties have two
            // loans each, which gives 6 loan rows.
            EXPECT_EQ(rows.size(), table == std::string("prTbl1") ? 3 : 6) << table;
            EXPECT_EQ(rows, storedRowsWithoutStamps(once, table)) << table;
        }
        EXPECT_EQ(version(), "12.30");
        // The kept copy is named after the version found in the file, so no copy may appear under
        // the version the caller passed.
        EXPECT_FALSE(QFile::exists(UpgradeCopyPF(m_path, 1205)));
        if (c.stored == 1230) {
            // Nothing done and nothing said.
            EXPECT_EQ(testMessages().texts(), QStringList{});
            EXPECT_EQ(sha256(m_path), before);
            EXPECT_EQ(QDir(folder()).entryList({"Rentals.qadb*"}, QDir::Files), QStringList{"Rentals.qadb"});
        } else {
            // The copy kept is of the file as the other copy left it.
            EXPECT_EQ(rawOne(UpgradeCopyPF(m_path, c.stored), "select DataVersion from Fixed"),
                      oldVersionText(c.stored));
            QFile::remove(UpgradeCopyPF(m_path, c.stored));
        }
    }
}

// Both functions return an error text on failure and nothing on success. The check has to catch a
// file that is no database at all, as well as a sound database that lacks one of the program's
// tables.
TEST_F(Upgrade, ACopyIsAWholeCheckedDatabase) {
    make(1230, sampleProps(2));
    SqliteDb& db = open();
    const QString target = pf("copy.qadb");
    EXPECT_FALSE(dbBackupToFile(db, target).has_value());
    EXPECT_FALSE(dbCheckDatabaseFile(target).has_value());
    EXPECT_EQ(rawOne(target, "select count(*) from prTbl1"), "2");
    writeBytes(pf("junk.qadb"), QByteArray(4096, 'x'));
    EXPECT_TRUE(dbCheckDatabaseFile(pf("junk.qadb")).has_value());
    rawExec(target, "drop table Keywords");
    EXPECT_EQ(dbCheckDatabaseFile(target).value_or(""), "the table Keywords is missing");
}

// SQLite ends the upgrade's transaction itself after some errors (a full
// disk, an I/O error): what the step does after that never reaches the file.
// The error is injected before a write of a middle row of a middle step, and
// the step's write then goes on as if nothing had happened.
TEST_F(Upgrade, AnErrorThatEndsTheTransactionInAMiddleStepLeavesTheFileAsItWas) {
    std::vector<OldProperty> props = sampleProps(6);
    for (OldProperty& p : props) p.mtg1InterestOnlyYears = 5;
    make(1205, props);
    const QByteArray before = sha256(m_path);
    SqliteDb& db = open();
    // injecting lets the fault's own statements through when they reach the gate again, and
    // injected makes the fault happen once.
    bool injecting = false, injected = false;
    // It starts at -1, so a gate that was never reached can be told from a transaction that ended
    // (0) or stayed open (1).
    int inTransactionAfter = -1;
    db.setWriteGate([&](SqliteDb& c) {
        if (injecting || injected) return true;
        // The third row of step 12.19.
        const QStringList& calls = testMessages().waitCalls();
        // On a string list this search has to match a whole entry, which is why the pattern ends
        // in ".*". It finds the row loop that is running now, or gives -1 before the first one.
        const qsizetype begin = calls.lastIndexOf(QRegularExpression("progressBegin: Updating to V.*"));
        if (begin < 0 || !calls[begin].startsWith("progressBegin: Updating to V12.19") ||
            calls.mid(begin).filter(QRegularExpression("^progressStep: ")).size() < 3)
            return true;
        injecting = true;
        // A write that finds the file full (no page may be added any more),
        // in a table of one column that SQLite then answers by ending the
        // whole transaction.
        EXPECT_TRUE(c.exec(SqlText("CREATE TABLE InjectedFault (x)")));
        // SQLite does not lower this limit below the present size of the file, so a value of 1
        // means no further page. The statement goes straight to the handle and so does not pass
        // through the gate.
        sqlite3_exec(c.handle(), "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
        EXPECT_FALSE(c.exec(SqlText("INSERT INTO InjectedFault VALUES (randomblob(1000000))")));
        // The mask keeps the primary result code if the connection reports extended codes.
        EXPECT_EQ(c.lastErrorCode() & 0xff, SQLITE_FULL) << c.lastError().toStdString();
        // The limit is lifted again so that the following writes could succeed. The upgrade then
        // has to notice the lost transaction itself, and cannot rely on a second full-disk error.
        sqlite3_exec(c.handle(), "PRAGMA max_page_count = 1073741823", nullptr, nullptr, nullptr);
        inTransactionAfter = c.inTransaction();
        injecting = false;
        injected = true;
        // The step's write is let through although no transaction is open. SQLite would commit
        // such a write at once, and the unchanged hash at the end shows that none reached the
        // file.
        return true;
    });
    testMessages().clear();
    const TUpgradeResult r = UpdateDataToPgmVersion(db, 1205, "12.05", false);
    // The gate refers to local variables of this test, while the connection belongs to the global
    // dbObj(), so it must be removed before the test ends.
    db.setWriteGate({});
    dbObj().CloseMainConnection();
    // If the fault was never injected, the checks below would say nothing, so the test stops here.
    ASSERT_TRUE(injected) << testMessages().waitCalls().join('\n').toStdString();
    EXPECT_EQ(inTransactionAfter, 0) << "the error did not end the transaction";
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_TRUE(testMessages().has(r.error)) << testMessages().texts().join('\n').toStdString();
    EXPECT_EQ(rawQuery(m_path, "pragma integrity_check"), QStringList{"ok"});
    EXPECT_EQ(sha256(m_path), before);
    EXPECT_EQ(version(), "12.05");
    EXPECT_EQ(QDir(folder()).entryList({"Rentals.qadb*"}, QDir::Files), QStringList{"Rentals.qadb"});
}

// --- Killed while upgrading ---------------------------------------------------------------------

namespace {

// The parent passes the child its argument in this variable and the child reads it back, so both
// sides use the one name.
constexpr const char* kChildVar = "QA_UPGRADE_CHILD";

}  // namespace

// In a normal run the variable is not set and the test is skipped. In the child it opens the
// database, writes 'r' to the pipe, upgrades, and writes 'd' after the commit. The parent measures
// its delay from the 'r', so the program's start-up time does not count.
TEST(UpgradeKillChild, ChildProcess) {
    const char* arg = std::getenv(kChildVar);
    if (!arg) GTEST_SKIP() << "the upgrading process of Upgrade.KilledWhileUpgradingLeavesOldOrUpgraded";
    // The argument is the path and the number of the pipe's write end. The path must contain no
    // '|', or there would be more than two parts.
    const QStringList parts = QString::fromUtf8(arg).split(QLatin1Char('|'));
    ASSERT_EQ(parts.size(), 2);
    ASSERT_TRUE(dbObj().OpenMainConnection(parts[0]));
    const char ready = 'r';
    ASSERT_EQ(::write(parts[1].toInt(), &ready, 1), 1);
    const TUpgradeResult r = UpdateDataToPgmVersion(dbObj().main(), 1205, "12.05", true);
    EXPECT_TRUE(r.ok);
    const char done = 'd';
    ASSERT_EQ(::write(parts[1].toInt(), &done, 1), 1);
    std::this_thread::sleep_for(std::chrono::seconds(60));  // killed here at the latest
}

// The sanitizers run the upgrade tens of times slower: their pass kills a
// smaller upgrade, the optimized pass the whole 2,000 rows.
#if defined(__SANITIZE_ADDRESS__)
constexpr int kKilledRows = 200;
#else
constexpr int kKilledRows = 2000;
#endif

// Ten rounds each start from the same old file, run the upgrade in a child process and kill it.
// The stored version then tells which state to expect: 12.05 must match the old dump, and anything
// else must be a complete 12.30.
TEST_F(Upgrade, KilledWhileUpgradingLeavesOldOrUpgraded) {
    std::vector<OldProperty> props = sampleProps(kKilledRows);
    for (OldProperty& p : props) p.mtg1InterestOnlyYears = 5;
    // Writing thousands of rows takes time, so the old file is built once and copied for each
    // round.
    const QString pristine = pf("pristine.qadb");
    auto tb = std::chrono::steady_clock::now();
    ASSERT_TRUE(writeOldDatabase(pristine, 1205, props).isEmpty());
    RecordProperty("buildMs", int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - tb).count()));
    const QString oldDump = sqliteCli(pristine, ".dump");
    // How long one upgrade takes here.
    ASSERT_TRUE(QFile::copy(pristine, m_path));
    const auto t0 = std::chrono::steady_clock::now();
    ASSERT_TRUE(upgrade(1205).ok);
    const int upgradeMs = int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count());
    dbObj().CloseMainConnection();
    RecordProperty("upgradeMs", upgradeMs);

    std::mt19937 rng(std::random_device{}());
    // The random seed is drawn first and then set again, so the number shown in a failure is the
    // one that produces the same delays.
    const unsigned seed = rng();
    rng.seed(seed);
    // The range goes a fifth beyond the measured time: for 500 ms the delays are 0 to 600 ms, so
    // some kills may come after the commit.
    std::uniform_int_distribution<int> delayMs(0, upgradeMs + upgradeMs / 5);
    int old = 0, upgraded = 0;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        // The leftovers of the last round go too. SQLite would otherwise take an old journal for
        // that of the new file and roll its pages back into it.
        for (const QString& name : QDir(folder()).entryList({"Rentals.qadb*"}, QDir::Files)) QFile::remove(folder() + "/" + name);
        ASSERT_TRUE(QFile::copy(pristine, m_path));
        // The child inherits the write end and finds it by its number in the argument. The parent
        // closes its own write end after the start, so that a child that dies shows up as end of
        // file.
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = spawnTestChild("UpgradeKillChild.ChildProcess", kChildVar,
                                         m_path.toStdString() + "|" + std::to_string(fds[1]), folder().toStdString(),
                                         pf("child.log").toStdString());
        ::close(fds[1]);
        ASSERT_GT(pid, 0);
        pollfd waitFor{fds[0], POLLIN, 0};
        char byte = 0;
        // A child that died early also wakes poll(), but read() then returns 0. Only a byte that
        // was really read counts as ready.
        const bool ready = ::poll(&waitFor, 1, 30000) == 1 && ::read(fds[0], &byte, 1) == 1;
        // The last round waits for the commit; the others kill at a random moment.
        if (ready && round == 9)
            (void)(::poll(&waitFor, 1, std::max(60000, 5 * upgradeMs)) == 1 && ::read(fds[0], &byte, 1) == 1);
        else if (ready)
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        ::close(fds[0]);
        ::kill(pid, SIGKILL);
        // The child is waited for before the file is looked at, so its locks are gone by then.
        int status = 0;
        ::waitpid(pid, &status, 0);
        // This is checked after the kill and the wait, so a failure here leaves no child running.
        ASSERT_TRUE(ready);
        // This is the first opening after the kill, and with it SQLite rolls back an unfinished
        // transaction. The version is read after that.
        EXPECT_EQ(rawQuery(m_path, "pragma integrity_check"), QStringList{"ok"});
        const QString v = version();
        if (v == "12.05") {
            ++old;
            EXPECT_EQ(sqliteCli(m_path, ".dump"), oldDump);
        } else {
            ++upgraded;
            EXPECT_EQ(v, "12.30");
            // A 12.30 file must be converted in every row: no first loan may hold anything but 60
            // months, and no property may lack its stored cash flow.
            EXPECT_EQ(one("select count(*) from mtTbl where MtgNumber = 1 and MtgArmInterestOnlyYears <> 60"), "0");
            EXPECT_EQ(one("select count(*) from prTbl1 where CashFlowActual = 0"), "0");
        }
    }
    RecordProperty("killedOld", old);
    RecordProperty("killedUpgraded", upgraded);
    // The last round waits for the child's 'd', so at least one upgrade is expected to have been
    // committed.
    EXPECT_GT(upgraded, 0);
}

// An upgrade killed at many moments, most of them while it writes the copy it
// keeps (its first tens of milliseconds): after the next start's clean-up the
// folder holds the database, maybe with the journal that opening it rolls
// back, and at most one kept copy, a whole one of the old data.
TEST_F(Upgrade, AKilledUpgradeLeavesOnlyTheDatabaseAndAWholeKeptCopyAfterTheNextStart) {
    std::vector<OldProperty> props = sampleProps(kKilledRows);
    for (OldProperty& p : props) p.mtg1InterestOnlyYears = 5;
    const QString pristine = pf("pristine.qadb");
    ASSERT_TRUE(writeOldDatabase(pristine, 1205, props).isEmpty());
    const QString oldDump = sqliteCli(pristine, ".dump");
    RecordProperty("fileBytes", int(QFileInfo(pristine).size()));
    // How long the copy takes here, and the whole upgrade.
    ASSERT_TRUE(QFile::copy(pristine, m_path));
    auto t0 = std::chrono::steady_clock::now();
    auto msSince = [](std::chrono::steady_clock::time_point t) {
        return int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t).count());
    };
    ASSERT_FALSE(dbBackupToFile(open(), pf("timing.qadb")).has_value());
    // At least 1 ms is used, because a measured time of 0 would make the evenly spread delays all
    // 0.
    const int copyMs = std::max(1, msSince(t0));
    t0 = std::chrono::steady_clock::now();
    // This run makes no copy, so its time can be added to copyMs to cover the child's whole run,
    // which does make one.
    ASSERT_TRUE(upgrade(1205, false).ok);
    const int upgradeMs = msSince(t0);
    dbObj().CloseMainConnection();
    QFile::remove(pf("timing.qadb"));
    RecordProperty("copyMs", copyMs);
    RecordProperty("upgradeMs", upgradeMs);

    // Kills spread evenly over twice the copy's time, then some anywhere in the upgrade.
    constexpr int kEven = 16, kAnywhere = 6;
    std::mt19937 rng(std::random_device{}());
    const unsigned seed = rng();
    rng.seed(seed);
    std::uniform_int_distribution<int> anywhereMs(0, copyMs + upgradeMs);
    const QString kept = UpgradeCopyPF(m_path, 1205);
    const QString keptName = QFileInfo(kept).fileName();
    int removed = 0, roundsWithWorkFiles = 0, keptCopies = 0;
    for (int round = 0; round < kEven + kAnywhere; ++round) {
        // With a copy time of 40 ms, round 4 waits 4 × 2000 × 40 / 16 = 20,000 microseconds and
        // round 15 waits 75,000, just short of twice the copy's time. Microseconds keep the rounds
        // apart even when the copy takes a few milliseconds.
        const int delayUs = round < kEven ? round * 2000 * copyMs / kEven : 1000 * anywhereMs(rng);
        SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(delayUs) + " us, seed " +
                     std::to_string(seed));
        for (const QString& name : QDir(folder()).entryList({"Rentals.qadb*"}, QDir::Files | QDir::Hidden))
            QFile::remove(folder() + "/" + name);
        ASSERT_TRUE(QFile::copy(pristine, m_path));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = spawnTestChild("UpgradeKillChild.ChildProcess", kChildVar,
                                         m_path.toStdString() + "|" + std::to_string(fds[1]), folder().toStdString(),
                                         pf("child.log").toStdString());
        ::close(fds[1]);
        ASSERT_GT(pid, 0);
        pollfd waitFor{fds[0], POLLIN, 0};
        char byte = 0;
        const bool ready = ::poll(&waitFor, 1, 30000) == 1 && ::read(fds[0], &byte, 1) == 1;
        if (ready) std::this_thread::sleep_for(std::chrono::microseconds(delayUs));
        ::close(fds[0]);
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(ready);

        // The next start, a while later: its clean-up first.
        const QStringList left = QDir(folder()).entryList({"Rentals.qadb*"}, QDir::Files | QDir::Hidden);
        // The clean-up is given a time five seconds ahead, so the files the killed child has just
        // written count as old without the test having to wait.
        const int n = RemoveStaleWorkCopies(folder(), QDateTime::currentDateTime().addSecs(5));
        removed += n;
        // The comparison adds 1 for a round in which something was removed, so this counts rounds
        // while removed counts files.
        roundsWithWorkFiles += n > 0;
        QStringList after = QDir(folder()).entryList({"Rentals.qadb*"}, QDir::Files | QDir::Hidden);
        for (const QString& name : after)
            EXPECT_TRUE(name == "Rentals.qadb" || name == "Rentals.qadb-journal" || name == keptName)
                << name.toStdString() << " of " << left.join(", ").toStdString();
        // The number removed must account for the whole difference, so the clean-up neither hides
        // a file it failed to delete nor deletes one it does not report.
        EXPECT_EQ(left.size() - n, after.size());
        // Opening the database rolls its journal back. A journal whose header
        // was never made valid (the transaction had not yet written to the
        // file) holds nothing to roll back: SQLite leaves it, and the next
        // write takes it away.
        ASSERT_TRUE(dbObj().OpenMainConnection(m_path));
        // A journal still present after the opening must be empty or begin with a zero byte. Any
        // other first byte would mean a valid header, and so changes that should have been rolled
        // back.
        if (QFile j(m_path + "-journal"); j.open(QIODevice::ReadOnly)) {
            const QByteArray head = j.read(1);
            EXPECT_TRUE(head.isEmpty() || head[0] == 0) << "a journal SQLite did not roll back";
            SqliteDb& db = dbObj().main();
            // The callback creates a table and then returns false, so the transaction is rolled
            // back. The write clears the journal away, while the table does not stay in the file
            // and cannot upset the dump compared below.
            EXPECT_FALSE(
                dbRunInTransaction(db, [&] { return db.exec(SqlText("CREATE TABLE NextWrite (x)")) && false; }));
        }
        dbObj().CloseMainConnection();
        EXPECT_EQ(rawQuery(m_path, "pragma integrity_check"), QStringList{"ok"});
        after = QDir(folder()).entryList({"Rentals.qadb*"}, QDir::Files | QDir::Hidden);
        EXPECT_TRUE(after == QStringList{"Rentals.qadb"} || after == (QStringList{"Rentals.qadb", keptName}))
            << after.join(", ").toStdString();
        const QString v = version();
        EXPECT_TRUE(v == "12.05" || v == "12.30") << v.toStdString();
        // A file still at 12.05 must equal the old dump in full, not just carry the old version
        // number.
        if (v == "12.05") {
            EXPECT_EQ(sqliteCli(m_path, ".dump"), oldDump);
        }
        // A child killed early may have left no copy, which is allowed. A copy that does exist
        // under the final name must be complete and hold the old data.
        if (QFile::exists(kept)) {
            ++keptCopies;
            EXPECT_FALSE(dbCheckDatabaseFile(kept).has_value());
            EXPECT_EQ(sqliteCli(kept, ".dump"), oldDump);
        }
        // The copy is finished before the upgrade commits, so an upgraded file without its copy
        // would break that order.
        if (v == "12.30") {
            EXPECT_TRUE(QFile::exists(kept));
        }
    }
    RecordProperty("workFilesRemoved", removed);
    RecordProperty("roundsWithWorkFiles", roundsWithWorkFiles);
    RecordProperty("keptCopies", keptCopies);
    // The kills fell while the copy was written, too.
    EXPECT_GT(roundsWithWorkFiles, 0);
}

// --- The old layouts ---------------------------------------------------------------------------------

TEST(OldLayouts, ExpenseLinesReadAsTheBarFieldRoutinesReadThem) {
    const QStringList lines = {
        "True|3.50|1,200.00|False|250|400|1|2|3|4|11|Water|12|Gas|13|Power|14|Trash|15|Sewer|16|Cable",
        "|2,000.75||900||x|",                      // a leading bar, runs of bars, garbage
        "False|1|2|True|3|4|5|6|7|8|9| |10|a/b",  // a blank description
        "   ",
    };
    xTExpenseYears years;
    ReadOldExpenseMemo(StringList(lines), years);
    for (int y = 1; y <= 4; ++y) {
        SCOPED_TRACE(y);
        const QString& line = lines[y - 1];
        const xTExpenseRec& e = years[size_t(y)];
        // The position starts at 1 and each call moves it past the field it read. The calls must
        // therefore follow the order of the fields in the line.
        int i = 1;
        EXPECT_EQ(e.cfUseTaxesPct, stExtractNextBarFieldBool(i, line));
        EXPECT_EQ(e.cfTaxesPctDol, stExtractNextBarFieldDbl(i, line));
        EXPECT_EQ(e.cfInsurancePctDol, stExtractNextBarFieldDbl(i, line));
        EXPECT_EQ(e.cfUseMgtFeePct, stExtractNextBarFieldBool(i, line));
        EXPECT_EQ(e.cfMgtFeePctDol, stExtractNextBarFieldDbl(i, line));
        EXPECT_EQ(e.cfRepairMaint, stExtractNextBarFieldDbl(i, line));
        // Four totals stand between the repair amount and the utilities. They are not compared,
        // but they must be read to bring the position to the first utility.
        for (int k = 0; k < 4; ++k) stExtractNextBarField(i, line);  // the totals
        for (int k = 1; k <= 6; ++k) {
            EXPECT_EQ(e.cfUtilitiesArr[size_t(k)], stExtractNextBarFieldDbl(i, line)) << k;
            EXPECT_EQ(e.cfUtilitiesDescArr[size_t(k)], DescFromField(stExtractNextBarField(i, line))) << k;
        }
    }
    // The comma in "1,200.00" is dropped when the number is read, giving 1200.
    EXPECT_EQ(years[1].cfInsurancePctDol, 1200);
    EXPECT_EQ(years[1].cfUtilitiesDescArr[6], "Cable");
    EXPECT_FALSE(years[2].cfUseTaxesPct);  // the blank first field
    EXPECT_EQ(years[2].cfTaxesPctDol, 2000.75);
    // In "|2,000.75||900|" the two bars count as one separator, so 900 is the very next field and
    // not the one after a blank.
    EXPECT_EQ(years[2].cfInsurancePctDol, 900);
    EXPECT_EQ(years[2].cfUseMgtFeePct, false);  // "x"
    // Four lines were given for five years, and the year without a line has to read as zero.
    EXPECT_EQ(years[5].cfTaxesPctDol, 0);  // no line
}

TEST_F(Upgrade, ValuesTheUpgradeCannotReadAreToldInOneMessageAtItsEnd) {
    // 20 properties of an analysis type no program has: the upgrade sets each
    // to a new property's type, says which rows it changed in its one
    // message, and no reading afterwards tells anything.
    std::vector<OldProperty> props = sampleProps(20);
    make(1205, props);
    // The odd type is written into the file after it was built, because the samples are made with
    // types the program has.
    rawExec(m_path, "update prTbl1 set AnalysisType = 99");
    const TUpgradeResult r = upgrade(1205, false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QStringList texts = testMessages().texts();
    ASSERT_EQ(texts.size(), 1) << texts.join("\n").toStdString();
    const QString address = props[0].prop.DR.cfAddress;
    EXPECT_TRUE(texts.front().startsWith("The database was upgraded. What the upgrade could not read as it was "
                                         "stored:;;the property \"" + address + "\" (row 1): AnalysisType held 99, now 0;"))
        << texts.front().toStdString();
    // Twelve rows are listed one by one and the other 20 - 12 = 8 are just counted, which keeps
    // the message short however many rows were changed.
    EXPECT_TRUE(texts.front().endsWith(";and 8 more")) << texts.front().toStdString();
    EXPECT_EQ(one("select group_concat(distinct AnalysisType) from prTbl1"), "0");
    EXPECT_EQ(version(), "12.30");
    for (int round = 0; round < 2; ++round)
        for (qint64 key = 1; key <= 20; ++key) {
            // The messages are cleared for each reading, so a failure names the key that caused
            // it.
            testMessages().clear();
            EXPECT_EQ(read(key).DR.cfAnalType, TcfAnalType::cfPurchase);
            EXPECT_EQ(testMessages().texts(), QStringList{}) << key;
        }
}

TEST_F(Upgrade, TypesTheProgramKnowsButDoesNotServeAreToldInTheOneMessageAndNotAgain) {
    // Eight properties of the four types the program knows by name but does
    // not serve (two of each): the upgrade keeps them and their prices, tells
    // each type's box in its one message, reckons nothing from the price they
    // do not have, and no reading or saving of the rows afterwards tells more.
    make(1205, sampleProps(8));
    // Keys 1 to 8 get the types 7, 8, 9, 6, 7, 8, 9, 6. Each of the four occurs twice, hence the
    // "(2 times)" in the message.
    rawExec(m_path, "update prTbl1 set AnalysisType = 6 + pr1ID % 4");
    const QString typesAndPrices =
        QStringLiteral("select group_concat(AnalysisType || ':' || Price) from (select * from prTbl1 order by pr1ID)");
    // Types and prices are joined into one text in key order. It is compared after the upgrade and
    // again after the saves, so a change to any row shows.
    const QString before = one(typesAndPrices);
    const TUpgradeResult r = upgrade(1205, false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QStringList texts = testMessages().texts();
    ASSERT_EQ(texts.size(), 1) << texts.join("\n").toStdString();
    for (const char* member : {"cfRefinance", "cfRentVsBuy", "cfStayVsBuy", "cfSpecHome"})
        EXPECT_TRUE(texts.front().contains(QStringLiteral("Error: SavePrice: invalid cfAnalType = %1 (2 times)").arg(member)))
            << member << ": " << texts.front().toStdString();
    EXPECT_FALSE(texts.front().contains("under construction")) << texts.front().toStdString();
    EXPECT_FALSE(texts.front().contains("GetMarketPriceOrCurrentValueDblFromDR")) << texts.front().toStdString();
    EXPECT_EQ(version(), "12.30");
    EXPECT_EQ(one(typesAndPrices), before);
    testMessages().clear();
    for (int round = 0; round < 3; ++round)
        for (qint64 key = 1; key <= 8; ++key) {
            TProperty p = read(key);
            EXPECT_EQ(int(p.DR.cfAnalType), 6 + key % 4);
            TAllObj ao(&p, nullptr, nullptr, nullptr, nullptr, nullptr);
            // Unlike a row whose type the program does not know, these rows may be saved, and the
            // save must leave type and price as they were.
            EXPECT_TRUE(UpdatePropInDB(ao, open())) << key;
        }
    EXPECT_EQ(testMessages().texts(), QStringList{}) << testMessages().texts().join("\n").toStdString();
    EXPECT_EQ(one(typesAndPrices), before);
}

TEST_F(Upgrade, ChoicesNoReadingTakesGoToANewRecordsValuesAndTheProgramsOwnTypesStay) {
    // Row by row: what is stored, and what the upgrade leaves.
    struct Case {
        const char* set;      // for the row's pr1ID
        const char* check;    // the row afterwards
        const char* told;     // its line in the message, empty for none
    };
    // The values sit around the edges of the known types: 6 and 11 are kept, while 10, between
    // them, and -3 are replaced. Row 2 has two bad values, and both must be told in the same
    // entry.
    const Case cases[] = {
        {"update prTbl1 set AnalysisType = 10 where pr1ID = 1", "select AnalysisType from prTbl1 where pr1ID = 1",
         "(row 1): AnalysisType held 10, now 0"},
        {"update prTbl1 set AnalysisType = -3, PropType = 7 where pr1ID = 2",
         "select AnalysisType || ',' || PropType from prTbl1 where pr1ID = 2",
         "(row 2): AnalysisType held -3, now 0, PropType held 7, now 0"},
        {"update prTbl1 set AnalysisType = 6 where pr1ID = 3", "select AnalysisType from prTbl1 where pr1ID = 3", ""},
        {"update prTbl1 set AnalysisType = 11 where pr1ID = 4", "select AnalysisType from prTbl1 where pr1ID = 4", ""},
        {"update mtTbl set MtgType = 200 where prTbl1ID = 5 and MtgNumber = 2",
         "select MtgType from mtTbl where prTbl1ID = 5 and MtgNumber = 2", "the loan 2 of the property row 5: MtgType held 200, now "},
    };
    // A 12.26 file runs just steps 12.27 and 12.30, so the bad choices must be found even on a
    // short upgrade.
    make(1226, sampleProps(5));
    for (const Case& c : cases)
        rawExec(m_path, c.set);
    const TUpgradeResult r = upgrade(1226, false);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    const QStringList texts = testMessages().texts();
    ASSERT_EQ(texts.size(), 1) << texts.join("\n").toStdString();
    // PropType 0, the older residential type, is written back by the steps as the type the units give.
    const QStringList expected = {"0", "0,3", "6", "11"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(one(cases[i].check), expected[i]) << i;
    // The loan's expected type is taken from a newly initialised loan instead of a fixed number,
    // so the test follows the program if that default changes.
    TMortgage fresh;
    InitMtg(fresh);
    EXPECT_EQ(one(cases[4].check), QString::number(MtgTypeCode(fresh.MtgType)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set);
        // Every text contains the empty string, so the rows with nothing to tell are skipped here
        // and checked by the absence of their row numbers below.
        if (*c.told) {
            EXPECT_TRUE(texts.front().contains(QString::fromLatin1(c.told))) << texts.front().toStdString();
        }
    }
    EXPECT_FALSE(texts.front().contains("(row 3)")) << texts.front().toStdString();
    EXPECT_FALSE(texts.front().contains("(row 4)")) << texts.front().toStdString();
}

TEST_F(Upgrade, AStoredTypeThatIsNoneOfTheProgramsIsToldOncePerRowHoweverOftenItIsRead) {
    // A current file, so no upgrade changes it: rows 1 and 3 hold types no
    // program has.
    make(1230, sampleProps(3));
    // Row 2 gets the valid type 0, so it shows that an ordinary row adds no message.
    rawExec(m_path, "update prTbl1 set AnalysisType = case pr1ID when 1 then 99 when 3 then 10 else 0 end");
    testMessages().clear();
    for (int round = 0; round < 3; ++round)
        for (qint64 key = 1; key <= 3; ++key)
            EXPECT_EQ(read(key).DR.cfAnalType, TcfAnalType::cfPurchase) << key;
    const QStringList texts = testMessages().texts();
    // Nine readings were made, three of each row, but each of the two bad rows is told once.
    ASSERT_EQ(texts.size(), 2) << texts.join("\n").toStdString();
    EXPECT_TRUE(texts[0].contains("holds the analysis type 99, which is none of this program's; it is read as "
                                  "\"Purchase and Hold\" and never saved over."))
        << texts[0].toStdString();
    EXPECT_TRUE(texts[1].contains("holds the analysis type 10,")) << texts[1].toStdString();
    // A save of what was read never writes over the row.
    const QString row1 = sqliteCli(m_path, "select * from prTbl1 where pr1ID = 1");
    // The property now carries the replacement type in memory. Saving it would put 0 over the
    // stored 99, so the save must be refused and the row must stay as it was in every column.
    TProperty p = read(1);
    TAllObj ao(&p, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(UpdatePropInDB(ao, open()));
    EXPECT_EQ(sqliteCli(m_path, "select * from prTbl1 where pr1ID = 1"), row1);
    EXPECT_EQ(one("select group_concat(AnalysisType) from (select AnalysisType from prTbl1 order by pr1ID)"), "99,0,10");
}

