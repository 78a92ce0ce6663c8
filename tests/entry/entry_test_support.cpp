/*
 * Builds the data-entry tests' ground: a sample property, a schema-complete database file per
 * test, and readers that check the file from outside. SetUp makes the folder and file before the
 * property and arrays that the TAllObj bundle points at, so tests add rows and load them only
 * after it. addProperty and loadCurrent go through the main connection, while fileRows, fileExec
 * and storedRows open a short-lived sqlite connection of their own. They therefore see what has
 * been committed, not changes still pending on the main connection.
 */
#include "tests/entry/entry_test_support.h"

#include "common/forms/form_sizes.h"
#include "common/math/numeric.h"
#include "database/db_obj.h"
#include "database/prop_read.h"
#include "database/prop_write.h"
#include "database/schema_defs.h"
#include "database/schema_maker.h"
#include "entry/entry_services.h"
#include "model/calendar.h"
#include "model/model_services.h"
#include "tests/support/test_env.h"

#include <sqlite3.h>

TProperty purchaseWithTwoLoans() {
    TProperty p;
    TcfDataRec& dr = p.DR;
    dr.cfAnalType = TcfAnalType::cfPurchase;
    dr.cfPropType = TcfPropType::cfMultiFamily;
    dr.cfRoundDollars = false;
    dr.cfAddress = "12 Elm Street";
    dr.cfBuyerPrice = 100000;
    // The index equals MtgNum, so mortgage 1 sits in slot 1 and slot 0 stays at its defaults.
    TMortgage& m1 = dr.cfMtgArr[1];
    m1.MtgNum = 1;
    m1.MtgType = TcfMtgType::FixedFullyAmortized;
    m1.MtgDownPmtPct = 20;
    m1.MtgInterest = 6;
    m1.MtgAmortPeriod = 30;
    m1.MtgTerm = 30;
    TMortgage& m2 = dr.cfMtgArr[2];
    m2.MtgNum = 2;
    m2.MtgType = TcfMtgType::FixedFullyAmortized;
    // This loan is given as a dollar amount, where mortgage 1 is given by its percentage down.
    m2.MtgLoanAmountNotInclude = 30000;
    m2.MtgInterest = 7;
    m2.MtgAmortPeriod = 15;
    m2.MtgTerm = 15;
    p.IR.cfEstGSI = 100000;
    p.IR.cfEstVacancyPct = 7.26;
    p.IR.cfUseResIncMonthYear = TcfUseMonthYear::cfUseMonth;
    // Makes the 35 below a percentage of gross operating income, not 35 dollars.
    p.ER.cfUseEstExpensesAs = TUseEstExpensesAs::AsPctGOI;
    p.ER.cfEstExpenses = 35;
    return p;
}

namespace {
struct RawDb {
    explicit RawDb(const QString& path) {
        // Without the CREATE flag a wrong path fails here instead of leaving a new empty file. The
        // failure is recorded but does not stop the caller, which goes on to its own sqlite call.
        if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path.toStdString();
    }
    // sqlite3_close refuses a handle with unfinalized statements, so users of this struct must
    // finalize theirs before it goes out of scope. A null handle is a harmless no-op.
    ~RawDb() { sqlite3_close(db); }
    sqlite3* db = nullptr;
};
}  // namespace

QStringList fileRows(const QString& path, const QString& sql) {
    RawDb raw(path);
    QStringList rows;
    sqlite3_stmt* st = nullptr;
    // Compiles only the first statement in the text. On an error no statement exists to finalize,
    // and the empty list returned looks like a query without rows apart from the recorded failure.
    if (sqlite3_prepare_v2(raw.db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << sqlite3_errmsg(raw.db);
        return rows;
    }
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList cells;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            // The text is copied at once because sqlite may reuse its buffer on the next step. SQL
            // null becomes the word NULL, which keeps it apart from an empty string: the values 5,
            // null and '' give "5|NULL|".
            cells << (text ? QString::fromUtf8(text) : QStringLiteral("NULL"));
        }
        rows << cells.join(QLatin1Char('|'));
    }
    sqlite3_finalize(st);
    return rows;
}

void fileExec(const QString& path, const QString& sql) {
    RawDb raw(path);
    char* err = nullptr;
    if (sqlite3_exec(raw.db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        ADD_FAILURE() << (err ? err : "sqlite3_exec failed");
        // sqlite allocates the message, so it has to be released with its own function; freeing
        // null is allowed.
        sqlite3_free(err);
    }
}

void EntryDbTest::SetUp() {
    resetFormSizeRecs(1920, 1080);
    m_dir = std::make_unique<QTemporaryDir>(testHome() + QStringLiteral("/entry-XXXXXX"));
    // A fatal failure in SetUp keeps gtest from running the test body, so tests need not check the
    // folder or file again.
    ASSERT_TRUE(m_dir->isValid());
    m_path = m_dir->path() + QStringLiteral("/entry.qadb");
    ASSERT_TRUE(dbCheckTablesAndIndexes(m_path, DbOpenMode::CreateIfMissing));
    if (!DM().MainConnection.isOpen()) {
        ASSERT_TRUE(dbObj().OpenMainConnection(m_path));
    }
    m_prop = std::make_unique<TProperty>();
    m_ar = TMonthArrObj::Create();
    m_yar = TYearArrObj::Create();
    // The bundle gets raw pointers, and the fixture keeps ownership. Replacing m_prop, m_ar or
    // m_yar later would leave m_ao pointing at a deleted object.
    m_ao = std::make_unique<TAllObj>(m_prop.get(), m_ar.get(), m_yar.get(), nullptr, nullptr, nullptr);
}

void EntryDbTest::TearDown() {
    // Destroying the QTemporaryDir removes the folder with the database in it.
    m_dir.reset();
}

qint64 EntryDbTest::addProperty(TProperty& prop) {
    DbRow row;
    // EXPECT is used throughout because gtest's ASSERT macros need a function returning void.
    EXPECT_TRUE(dbOpenSchemaTable(DM().MainConnection, row, kPrTbl1Def));
    EXPECT_TRUE(row.insert());
    EXPECT_TRUE(row.post());
    // The empty row is posted first to obtain its key, which the property must carry before
    // UpdatePropInDB is called to store it.
    prop.DR.prID1 = int(row.key());
    TAllObj ao(&prop, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(UpdatePropInDB(ao, DM().MainConnection));
    // Reading fills derived fields (the occupancy of month 1): one more round
    // trip leaves the row as every later save of the loaded property writes it.
    EXPECT_TRUE(GetPropFromDB(prop, DM().MainConnection, row.key()));
    EXPECT_TRUE(UpdatePropInDB(ao, DM().MainConnection));
    return row.key();
}

namespace {
// The rows of a table as "column=value" lines without the stamp columns.
QStringList rowsWithoutStamps(const QString& path, const QString& table, const QString& where) {
    const QStringList cols = fileRows(path, QStringLiteral("select name from pragma_table_info('%1')").arg(table));
    QStringList out;
    for (const QString& r : fileRows(path, QStringLiteral("select * from %1 where %2").arg(table, where))) {
        const QStringList cells = r.split(QLatin1Char('|'));
        QStringList kept;
        for (int i = 0; i < cells.size() && i < cols.size(); ++i)
            if (!cols[i].startsWith(QLatin1String("When")))
                kept << cols[i] + QLatin1Char('=') + cells[i];
        out << kept.join(QLatin1Char('|'));
    }
    return out;
}
}  // namespace

// The property row comes first, then its loans by number. The fixed order lets a test compare two
// snapshots as plain lists.
QStringList EntryDbTest::storedRows(qint64 key) const {
    return rowsWithoutStamps(m_path, QStringLiteral("prTbl1"), QStringLiteral("pr1ID=%1").arg(key)) +
           rowsWithoutStamps(m_path, QStringLiteral("mtTbl"),
                             QStringLiteral("prTbl1ID=%1 order by MtgNumber").arg(key));
}

// Reads into the existing object so that m_ao keeps pointing at the current property. A failed
// ASSERT returns from this helper only; the calling test continues.
void EntryDbTest::loadCurrent(qint64 key) { ASSERT_TRUE(GetPropFromDB(*m_prop, DM().MainConnection, key)); }
