#include "database/upgrade.h"

#include "common/reset_list.h"
#include "common/text/text_prims.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/math/numeric.h"
#include "common/forms/please_wait.h"
#include "common/services.h"
#include "database/db_files.h"
#include "database/db_row.h"
#include "database/field_access.h"
#include "database/fixed_row.h"
#include "database/prop_columns.h"
#include "database/prop_lines.h"
#include "database/pragma_scope.h"
#include "database/prop_read.h"
#include "database/prop_write.h"
#include "database/schema_defs.h"
#include "database/schema_maker.h"
#include "database/sql_builders.h"
#include "database/upgrade_layouts.h"
#include "database/write_failure.h"
#include "model/analysis_bundles.h"
#include "model/mortgage_amounts.h"
#include "model/property_enums.h"

#include <QHash>
#include <QSet>

#include <exception>
#include <functional>
#include <memory>

bool ImportingSamplesFromMenu = false;

namespace {

const QString kPrTbl1 = QStringLiteral("prTbl1");
const QString kMtTbl = QStringLiteral("mtTbl");

// The page cache of the upgrade's connection, in KiB. Its pages are heap
// blocks that come and stay among the short-lived texts of every row: a cache
// the size of a large file spreads those texts over hundreds of megabytes of
// heap, and each allocation then costs more the larger the file (the time per
// property grew with the number of properties). A modest cache keeps the heap
// small; the pages a later step reads again come from the system's file cache,
// and the changed pages written out early add no syncs worth counting.
constexpr int kUpgradeCacheKiB = 16 * 1024;


QString stepText(const char* step) { return QStringLiteral("Updating to V%1: %d of %d").arg(QLatin1String(step)); }


QString errorOf(SqliteDb& db, const QString& what) {
    return db.lastError().isEmpty() ? what : what + QStringLiteral(": ") + db.lastError();
}

// The keys of a table in key order; false when they cannot be read.
bool readKeys(SqliteDb& db, const QString& table, const QString& key, QList<qint64>& keys) {
    keys.clear();
    SqlStatement q(db, SqlText(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(sqlQuoteIdent(key), sqlQuoteIdent(table))));
    while (q.next())
        keys << q.asInt64(key);
    return !q.failed() && q.isPrepared();
}

bool tableHasColumns(SqliteDb& db, const QString& table, std::initializer_list<const char*> names) {
    DbRow row;
    if (!tbOpenTableNoErrorMsg(db, row, table))
        return false;
    for (const char* name : names)
        if (!row.hasField(QString::fromLatin1(name)))
            return false;
    return true;
}

using RowStep = std::function<std::optional<QString>(qint64 key)>;

// The row loop the steps share: every row of the table in key order, with the
// step's progress text. The first failing row, or a Stop, ends the loop.
std::optional<QString> rowLoop(SqliteDb& db, const QString& table, const QString& keyName, const QString& text,
                               const RowStep& step) {
    QList<qint64> keys;
    if (!readKeys(db, table, keyName, keys))
        return errorOf(db, QStringLiteral("the rows of %1 could not be read").arg(table));
    const int n = int(keys.size());
    if (n == 0)
        return std::nullopt;
    int counter = 0;
    viProgressBegin(text, n, counter);
    std::optional<QString> error;
    for (qint64 key : keys) {
        viProgressStep(pwFillCount(text, counter, n), counter);
        try {
            error = step(key);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        if (!error && viStopRequested())
            error = QStringLiteral("the upgrade was stopped");
        if (error)
            break;
    }
    viProgressEnd();
    return error;
}

// Loads a row for a step; the error when it is gone.
std::optional<QString> load(DbRow& row, qint64 key) {
    if (row.loadById(key))
        return std::nullopt;
    return errorOf(*row.db(), QStringLiteral("the row %1 of %2 could not be read").arg(key).arg(row.tableName()));
}

std::optional<QString> post(DbRow& row) {
    if (row.post(row.tableName()))
        return std::nullopt;
    return errorOf(*row.db(), QStringLiteral("the row %1 of %2 could not be written").arg(row.key()).arg(row.tableName()));
}

std::optional<QString> openRow(SqliteDb& db, DbRow& row, const QString& table) {
    if (tbOpenTable(db, row, table))
        return std::nullopt;
    return errorOf(db, QStringLiteral("the table %1 could not be opened").arg(table));
}

// A whole-property conversion of one row: the property read (row, loans; the
// picture is never written), changed in memory, written back with its loans. A failed read,
// change or write is the error; nothing half-changed is written.
class PropertyConverter {
public:
    PropertyConverter(SqliteDb& db, bool storeResults) : m_db(db), m_store(storeResults) {}

    std::optional<QString> convert(qint64 key, const std::function<void(TProperty&)>& change) {
        return convertDeciding(key, [&](TProperty& prop) {
            change(prop);
            return m_store;
        });
    }

    // The change tells whether the write stores the results.
    std::optional<QString> convertDeciding(qint64 key, const std::function<bool(TProperty&)>& change) {
        // The buffers stay open from row to row; the row read is the row written.
        if (!m_prTbl1.isOpen() && !dbOpenSchemaTable(m_db, m_prTbl1, kPrTbl1Def))
            return errorOf(m_db, QStringLiteral("the table prTbl1 could not be opened"));
        if (!m_mtTbl.isOpen())
            dbOpenSchemaTable(m_db, m_mtTbl, kMtTblDef);
        if (!GetPropFromDBNoPicture(*m_prop, key, m_prTbl1, m_mtTbl))
            return errorOf(m_db, QStringLiteral("the property %1 could not be read").arg(key));
        const bool store = change(*m_prop);
        TAllObj ao(m_prop.get(), nullptr, nullptr, nullptr, nullptr, nullptr);
        const bool ok = UpdatePropInReadRow(ao, m_prTbl1, m_mtTbl, store);
        if (!ok)
            return errorOf(m_db, QStringLiteral("the property %1 could not be written").arg(key));
        return std::nullopt;
    }

private:
    SqliteDb& m_db;
    bool m_store;
    std::unique_ptr<TProperty> m_prop = std::make_unique<TProperty>();
    DbRow m_prTbl1, m_mtTbl;
};

// A description-and-amount memo, read with the row's rounding in force.
void readList(const FieldRow& row, const QString& field, TdaDescAmountRecArr& rows, double& total) {
    StringList lines;
    if (row.hasField(field))
        dbGetMemoSL(row, field, lines);
    DescAmountArrFromLines(lines, rows, total);
}

}  // namespace

QString UpgradeCopyPF(const QString& databasePF, int dataVerInt) { return dbKeptCopyPF(databasePF, dataVerInt); }

// ---------------------------------------------------------------------------
// 12.18

std::optional<QString> UpdateTo1218(SqliteDb& db) {
    SqlStatement select(db, SqlText(QStringLiteral("SELECT OtherIncomeMemo, ExpenseMemo FROM prTbl1 WHERE pr1ID = ?")));
    SqlStatement update(db, SqlText(QStringLiteral(
                                "UPDATE prTbl1 SET OtherIncomeMemo = ?, ExpenseMemo = ?, WhenUpdated = ? WHERE pr1ID = ?")));
    if (!select.isPrepared() || !update.isPrepared())
        return errorOf(db, QStringLiteral("prTbl1 could not be read"));
    return rowLoop(db, kPrTbl1, QStringLiteral("pr1ID"), stepText("12.18"), [&](qint64 key) -> std::optional<QString> {
        select.reset();
        select.bind(1, SqlValue(key));
        if (!select.next())
            return errorOf(db, QStringLiteral("the row %1 of prTbl1 could not be read").arg(key));
        StringList incomeLines, expenseLines;
        dbGetMemoSL(select, QStringLiteral("OtherIncomeMemo"), incomeLines);
        dbGetMemoSL(select, QStringLiteral("ExpenseMemo"), expenseLines);
        select.reset();
        xTOIncomeYears oldIncome;
        xTExpenseYears oldExpenses;
        ReadOldOtherIncomeMemo(incomeLines, oldIncome);
        ReadOldExpenseMemo(expenseLines, oldExpenses);
        TdaDescArr incomeDescs;
        TOtherIncomeYearsArr income;
        TExpenseDefRec er;
        TExpenseYearsArr expenses;
        OldOtherIncomeToCurrent(oldIncome, incomeDescs, income);
        OldExpensesToCurrent(oldExpenses, er, expenses);
        update.reset();
        update.bind(1, SqlValue(OtherIncomeToLines(incomeDescs, income).text()));
        update.bind(2, SqlValue(ExpensesToLines(er, expenses).text()));
        update.bind(3, sqlFromDayNumber(sqlDayNumberOf(clockNow()), false));
        update.bind(4, SqlValue(key));
        if (update.run() && db.changes() == 1)
            return std::nullopt;
        return errorOf(db, QStringLiteral("the row %1 of prTbl1 could not be written").arg(key));
    });
}

// ---------------------------------------------------------------------------
// 12.19

std::optional<QString> UpdateTo1219(SqliteDb& db) {
    DbRow row;
    if (auto e = openRow(db, row, kMtTbl))
        return e;
    const QString field = QStringLiteral("MtgArmInterestOnlyYears");
    return rowLoop(db, kMtTbl, QStringLiteral("mtID"), stepText("12.19"), [&](qint64 key) -> std::optional<QString> {
        if (auto e = load(row, key))
            return e;
        const qint64 years = row.asInt64(field);
        if (years == 0)
            return std::nullopt;
        if (!row.edit() || !row.put(field, SqlValue(years * 12)))
            return QStringLiteral("the row %1 of mtTbl could not be edited").arg(key);
        return post(row);
    });
}

// ---------------------------------------------------------------------------
// 12.23

namespace {

// The older columns step 12.23 reads, of one row.
struct Legacy1223 {
    bool loan1 = false;  // the file has the columns of loan 1 ...
    bool loan2 = false;  // ... and of loan 2
    bool useDownPct = false;
    double down = 0;
    bool useClosingPct = false;
    double closing = 0;
    double mtg2Pct = 0;
};

// A type the program does not serve has no price to reckon a loan from: its
// loans are neither reckoned nor judged by it and stay as stored.
bool hasPrice(const TProperty& prop) { return AnalTypeIsInUse(prop.DR.cfAnalType); }

void change1223(TProperty& prop, const Legacy1223& l) {
    TcfDataRec& dr = prop.DR;
    if (l.loan1) {
        TMortgage m = dr.cfMtgArr[1];
        m.MtgDownPmtPct = l.useDownPct ? l.down : 0;
        m.MtgDownPmtDollar = l.useDownPct ? 0 : l.down;
        m.MtgClosingCostsPct = l.useClosingPct ? l.closing : 0;
        m.MtgClosingCostsDollar = l.useClosingPct ? 0 : l.closing;
        m.MtgPointsDollar = 0;
        m.MtgPMIMonthlyDollar = 0;
        dr.cfMtgArr[1] = m;
        if (hasPrice(prop) && !MtgDataValidNoMsg(1, dr))
            dr.cfMtgArr[1].MtgType = TcfMtgType::NoLoan;
    }
    if (l.loan2) {
        TMortgage m = dr.cfMtgArr[2];
        m.MtgDownPmtPct = maIsZero(l.mtg2Pct) ? 0 : 100 - l.mtg2Pct;
        m.MtgDownPmtDollar = 0;
        dr.cfMtgArr[2] = m;
        if (hasPrice(prop) && !MtgDataValidNoMsg(2, dr))
            dr.cfMtgArr[2].MtgType = TcfMtgType::NoLoan;
    }
}

void change1226(TProperty& prop) {
    if (!hasPrice(prop))
        return;
    TcfDataRec& dr = prop.DR;
    for (int n = 1; n <= 2; ++n)
        dr.cfMtgArr[n].MtgLoanAmountNotInclude = GetMtgBaseLoanAmountFromDR(n, dr);
}

void change1227(TProperty& prop) {
    if (!hasPrice(prop))
        return;
    TcfDataRec& dr = prop.DR;
    for (int n = 1; n <= 2; ++n) {
        if (!MtgDataValidNoMsg(n, dr))
            continue;
        const double price = GetAcquirePriceFromDRDbl(dr);
        TMortgage& m = dr.cfMtgArr[n];
        if (!maIsZero(m.MtgDownPmtPct)) {
            m.MtgDownPmtDollar = 0;
            m.MtgLoanAmountNotInclude = price - m.MtgDownPmtPct / 100 * price;
        } else {
            const double down = maIsZero(price) ? 0 : m.MtgDownPmtDollar;
            m.MtgDownPmtDollar = down;
            m.MtgLoanAmountNotInclude = price - down;
        }
    }
}

// What a write and a new reading would make of the loans: a loan without a
// row that the writer does not want is not written, and reads as none.
void asWrittenAndRead(TProperty& prop) {
    for (int n = 1; n <= 2; ++n) {
        TMortgage& m = prop.DR.cfMtgArr[n];
        if (m.mtID == 0 && !MtgRowWanted(m))
            InitMtg(m);
    }
}

Legacy1223 legacyColumns(SqliteDb& db) {
    Legacy1223 l;
    l.loan1 = tableHasColumns(db, kPrTbl1, {"UseDownPmtPct", "DownPmtDollarsPct", "UseClosingCostsPct", "ClosingCosts"});
    l.loan2 = tableHasColumns(db, kPrTbl1, {"Mtg2DollarPct"});
    return l;
}

void readLegacy(const FieldRow& row, Legacy1223& l) {
    l.useDownPct = row.asBool(QStringLiteral("UseDownPmtPct"));
    l.down = row.asDbl(QStringLiteral("DownPmtDollarsPct"));
    l.useClosingPct = row.asBool(QStringLiteral("UseClosingCostsPct"));
    l.closing = row.asDbl(QStringLiteral("ClosingCosts"));
    l.mtg2Pct = row.asDbl(QStringLiteral("Mtg2DollarPct"));
}

bool hasFlipColumns(SqliteDb& db) {
    return tableHasColumns(db, kPrTbl1, {"ffLoanPctOfMarketPrice", "ffLoanInterestRate", "ffLoanAmortYears", "ffLoanPointsPct"});
}

}  // namespace

std::optional<QString> UpdateTo1223(SqliteDb& db) {
    // A file without the older columns keeps its loans as they are.
    Legacy1223 legacy = legacyColumns(db);
    if (!legacy.loan1 && !legacy.loan2)
        return rowLoop(db, kPrTbl1, QStringLiteral("pr1ID"), stepText("12.23"), [](qint64) { return std::optional<QString>(); });
    DbRow row;
    if (auto e = openRow(db, row, kPrTbl1))
        return e;
    PropertyConverter converter(db, false);
    return rowLoop(db, kPrTbl1, QStringLiteral("pr1ID"), stepText("12.23"), [&](qint64 key) -> std::optional<QString> {
        if (auto e = load(row, key))
            return e;
        readLegacy(row, legacy);
        return converter.convert(key, [&](TProperty& prop) { change1223(prop, legacy); });
    });
}

// ---------------------------------------------------------------------------
// 12.24

std::optional<QString> UpdateTo1224Memos(SqliteDb& db) {
    DbRow row;
    if (auto e = openRow(db, row, kPrTbl1))
        return e;
    const QString field = QStringLiteral("ExpenseMemo");
    return rowLoop(db, kPrTbl1, QStringLiteral("pr1ID"), stepText("12.24"), [&](qint64 key) -> std::optional<QString> {
        if (auto e = load(row, key))
            return e;
        StringList lines;
        dbGetMemoSL(row, field, lines);
        if (ExpenseMemoIsCurrentLayout(lines))
            return std::nullopt;
        // The row's own rounding decides the whole-dollar values.
        RoundDollarsScope rounding(row.asBool(QStringLiteral("RoundDollars")));
        TExpenseDefRec er;
        TExpenseYearsArr years;
        ReadExpenseMemo1223(lines, er, years);
        if (!row.edit())
            return QStringLiteral("the row %1 of prTbl1 could not be edited").arg(key);
        dbPutMemoSL(row, field, ExpensesToLines(er, years));
        return post(row);
    });
}

std::optional<QString> UpdateTo1224(SqliteDb& db) {
    DbRow pr, mt;
    if (auto e = openRow(db, pr, kPrTbl1))
        return e;
    if (auto e = openRow(db, mt, kMtTbl))
        return e;
    const bool flipColumns = hasFlipColumns(db);
    // Most rows need nothing: their type and first loan are looked at first.
    SqlStatement kind(db, SqlText(QStringLiteral("SELECT AnalysisType FROM prTbl1 WHERE pr1ID = ?")));
    SqlStatement loan1(db, SqlText(QStringLiteral("SELECT mtID, MtgType FROM mtTbl WHERE prTbl1ID = ? AND MtgNumber = 1 "
                                                  "ORDER BY mtID LIMIT 1")));
    if (!kind.isPrepared() || !loan1.isPrepared())
        return errorOf(db, QStringLiteral("the rows could not be read"));
    // The first loan's key and type; key 0 when there is none.
    auto firstLoan = [&](qint64 key, int& type) {
        loan1.reset();
        loan1.bind(1, SqlValue(key));
        qint64 id = 0;
        if (loan1.next()) {
            id = loan1.asInt64(QStringLiteral("mtID"));
            type = loan1.asInt(QStringLiteral("MtgType"));
        }
        loan1.reset();
        return id;
    };
    return rowLoop(db, kPrTbl1, QStringLiteral("pr1ID"), stepText("12.24"), [&](qint64 key) -> std::optional<QString> {
        kind.reset();
        kind.bind(1, SqlValue(key));
        if (!kind.next())
            return errorOf(db, QStringLiteral("the row %1 of prTbl1 could not be read").arg(key));
        const int analysisType = kind.asInt(QStringLiteral("AnalysisType"));
        kind.reset();
        int loanType = 0;
        qint64 loanID = firstLoan(key, loanType);
        if (flipColumns && analysisType == int(TcfAnalType::cfFixFlip) && loanID != 0) {
            if (auto e = load(pr, key))
                return e;
            if (auto e = load(mt, loanID))
                return e;
            RoundDollarsScope rounding(pr.asBool(QStringLiteral("RoundDollars")));
            const double loanPct = pr.asDbl(QStringLiteral("ffLoanPctOfMarketPrice"));
            const double rate = pr.asDbl(QStringLiteral("ffLoanInterestRate"));
            const double years = pr.asDbl(QStringLiteral("ffLoanAmortYears"));
            const double points = pr.asDbl(QStringLiteral("ffLoanPointsPct"));
            TdaDescAmountRecArr other, title, added;
            double otherTotal = 0, titleTotal = 0, addedTotal = 0;
            readList(pr, QStringLiteral("OtherCostsMemo"), other, otherTotal);
            readList(pr, QStringLiteral("ffTitleEscrowPurchaseFees"), title, titleTotal);
            readList(pr, QStringLiteral("ffAdditionalPurchaseFees"), added, addedTotal);
            TdaDescAmountRecArr merged;
            int n = 0;
            for (const TdaDescAmountRecArr* list : {&other, &title, &added})
                for (int i = 1; i <= DescAmountRowCount && n < DescAmountRowCount; ++i)
                    if (!maIsZero((*list)[i].daAmount))
                        merged[++n] = (*list)[i];
            if (!mt.edit())
                return QStringLiteral("the row %1 of mtTbl could not be edited").arg(mt.key());
            mt.put(QStringLiteral("MtgType"), SqlValue(MtgTypeCode(TcfMtgType::FixedFullyAmortized)));
            mt.put(QStringLiteral("MtgDownPmtDollars"), SqlValue(0.0));
            mt.put(QStringLiteral("MtgDownPmtPct"), SqlValue(100 - loanPct));
            mt.put(QStringLiteral("MtgClosingCostsDollars"), SqlValue(titleTotal));
            mt.put(QStringLiteral("MtgClosingCostsPct"), SqlValue(0.0));
            mt.put(QStringLiteral("MtgClosingCostsInclude"), sqlFromBool(false));
            mt.put(QStringLiteral("MtgPointsDollar"), SqlValue(0.0));
            mt.put(QStringLiteral("MtgPoints"), SqlValue(points));
            mt.put(QStringLiteral("MtgPointsInclude"), sqlFromBool(false));
            mt.put(QStringLiteral("MtgInterestPct"), SqlValue(rate));
            mt.put(QStringLiteral("MtgTerm"), SqlValue(years));
            mt.put(QStringLiteral("MtgDueYears"), SqlValue(years));
            if (!pr.edit())
                return QStringLiteral("the row %1 of prTbl1 could not be edited").arg(key);
            pr.put(QStringLiteral("AnalHidesTaxes"), sqlFromBool(true));
            pr.put(QStringLiteral("RoundDollars"), sqlFromBool(true));
            pr.put(QStringLiteral("CostToSellPct"), SqlValue(pr.asDbl(QStringLiteral("ffRECommissionPct"))));
            dbPutMemoSL(pr, QStringLiteral("ffTitleEscrowPurchaseFees"), DescAmountArrToLines(merged));
            if (auto e = post(mt))
                return e;
            if (auto e = post(pr))
                return e;
        }
        // A first loan of no loan: bought for cash.
        loanID = firstLoan(key, loanType);
        if (loanID != 0 && loanType == MtgTypeCode(TcfMtgType::NoLoan)) {
            if (auto e = load(pr, key))
                return e;
            if (!pr.edit())
                return QStringLiteral("the row %1 of prTbl1 could not be edited").arg(key);
            pr.put(QStringLiteral("PctDown100"), sqlFromBool(true));
            return post(pr);
        }
        return std::nullopt;
    });
}

// ---------------------------------------------------------------------------
// 12.26, 12.27

std::optional<QString> UpdateTo1226(SqliteDb& db, bool storeResults) {
    PropertyConverter converter(db, storeResults);
    return rowLoop(db, kPrTbl1, QStringLiteral("pr1ID"), stepText("12.26"),
                   [&](qint64 key) { return converter.convert(key, change1226); });
}

std::optional<QString> UpdateTo1227(SqliteDb& db, bool storeResults) {
    PropertyConverter converter(db, storeResults);
    return rowLoop(db, kPrTbl1, QStringLiteral("pr1ID"), stepText("12.27"),
                   [&](qint64 key) { return converter.convert(key, change1227); });
}

// ---------------------------------------------------------------------------
// 12.30

std::optional<QString> UpdateTo1230(SqliteDb& db) {
    if (ImportingSamplesFromMenu)
        return std::nullopt;
    {
        // The first row decides.
        SqlStatement first(db, SqlText(QStringLiteral("SELECT WhenUpdated FROM prTbl1 ORDER BY pr1ID LIMIT 1")));
        if (!first.next())
            return first.failed() ? std::optional<QString>(errorOf(db, QStringLiteral("prTbl1 could not be read")))
                                  : std::nullopt;
        if (first.asDateTime(QStringLiteral("WhenUpdated")) >= 1.0)
            return std::nullopt;
    }
    SqlStatement stamp(db, SqlText(QStringLiteral("UPDATE prTbl1 SET WhenUpdated = ? WHERE pr1ID = ?")));
    return rowLoop(db, kPrTbl1, QStringLiteral("pr1ID"), QString(), [&](qint64 key) -> std::optional<QString> {
        stamp.reset();
        stamp.bind(1, sqlFromDayNumber(sqlDayNumberOf(clockNow()), false));
        stamp.bind(2, SqlValue(key));
        if (stamp.isPrepared() && stamp.run())
            return std::nullopt;
        return errorOf(db, QStringLiteral("the row %1 of prTbl1 could not be written").arg(key));
    });
}

// ---------------------------------------------------------------------------
// The whole-property steps of the driver
//
// Steps 12.23, 12.26 and 12.27 each read a whole property, change it and
// write it back, and step 12.24 (loan, cash) changes some rows between 12.23
// and 12.26. A row that 12.24 leaves alone (not a fix and flip, first loan not
// "no loan") goes through its three changes in memory one after the other and
// is written once, with the results of the storing projection; the loans are
// taken as a write and a new reading would give them between the changes.
// The other rows take each step on its own, as the steps are written.

namespace {

std::optional<QString> runPropertySteps(SqliteDb& db, int v, QStringList& steps) {
    const bool s1223 = v <= 1222, s1224 = v <= 1223, s1226 = v <= 1225, s1227 = v <= 1226;
    QSet<qint64> done;  // rows whose 12.26 and 12.27 are made
    PropertyConverter converter(db, false);
    if (s1223) {
        steps << QStringLiteral("12.23");
        Legacy1223 legacy = legacyColumns(db);
        const bool flipColumns = s1224 && hasFlipColumns(db);
        // Of the row itself only its older columns and its type are read
        // here (the property is read whole by the converter).
        QString columns = QStringLiteral("AnalysisType");
        if (legacy.loan1)
            columns += QStringLiteral(", UseDownPmtPct, DownPmtDollarsPct, UseClosingCostsPct, ClosingCosts");
        if (legacy.loan2)
            columns += QStringLiteral(", Mtg2DollarPct");
        SqlStatement older(db, SqlText(QStringLiteral("SELECT %1 FROM prTbl1 WHERE pr1ID = ?").arg(columns)));
        if (!older.isPrepared())
            return errorOf(db, QStringLiteral("prTbl1 could not be read"));
        auto e = rowLoop(db, kPrTbl1, QStringLiteral("pr1ID"), stepText("12.23"), [&](qint64 key) -> std::optional<QString> {
            older.reset();
            older.bind(1, SqlValue(key));
            if (!older.next())
                return errorOf(db, QStringLiteral("the row %1 of prTbl1 could not be read").arg(key));
            if (legacy.loan1) {
                legacy.useDownPct = older.asBool(QStringLiteral("UseDownPmtPct"));
                legacy.down = older.asDbl(QStringLiteral("DownPmtDollarsPct"));
                legacy.useClosingPct = older.asBool(QStringLiteral("UseClosingCostsPct"));
                legacy.closing = older.asDbl(QStringLiteral("ClosingCosts"));
            }
            if (legacy.loan2)
                legacy.mtg2Pct = older.asDbl(QStringLiteral("Mtg2DollarPct"));
            const bool flip = flipColumns && older.asInt(QStringLiteral("AnalysisType")) == int(TcfAnalType::cfFixFlip);
            older.reset();
            return converter.convertDeciding(key, [&](TProperty& prop) {
                change1223(prop, legacy);
                asWrittenAndRead(prop);
                if (flip || prop.DR.cfMtgArr[1].MtgType == TcfMtgType::NoLoan)
                    return false;  // step 12.24 may change it: the steps one by one
                change1226(prop);
                asWrittenAndRead(prop);
                change1227(prop);
                done.insert(key);
                return true;
            });
        });
        if (e)
            return e;
    }
    if (s1224) {
        steps << QStringLiteral("12.24");
        if (auto e = UpdateTo1224(db))
            return e;
    }
    if (s1226) {
        steps << QStringLiteral("12.26");
        auto e = rowLoop(db, kPrTbl1, QStringLiteral("pr1ID"), stepText("12.26"), [&](qint64 key) -> std::optional<QString> {
            if (done.contains(key))
                return std::nullopt;
            return converter.convertDeciding(key, [&](TProperty& prop) {
                change1226(prop);
                asWrittenAndRead(prop);
                change1227(prop);  // 12.27 follows at once
                done.insert(key);
                return true;
            });
        });
        if (e)
            return e;
    }
    if (s1227) {
        steps << QStringLiteral("12.27");
        auto e = rowLoop(db, kPrTbl1, QStringLiteral("pr1ID"), stepText("12.27"), [&](qint64 key) -> std::optional<QString> {
            if (done.contains(key))
                return std::nullopt;
            return converter.convertDeciding(key, [&](TProperty& prop) {
                change1227(prop);
                return true;
            });
        });
        if (e)
            return e;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// Stored choices no reading can take

namespace {

// An analysis type of this program (the obsolete ones read as purchases).
bool isAnalysisType(int n) { return n >= 0 && n <= int(TcfAnalType::cfQuickAnalysis) && n != int(TcfAnalType::cfNoAnalType); }

// Every stored choice of the table's rows that no reading can take (an
// analysis type or a choice of a list that the program does not have) is set
// to what a new record holds, before any step reads a row: the steps and
// every later reading then read the row as it is. Each change is told as a
// line: "<row>: <column> held <n>, now <m>".
std::optional<QString> resetUnreadableChoices(SqliteDb& db, const TdbTableDef& def, const QString& key,
                                              const std::vector<TDbColumnMapRow>& map, void* fresh,
                                              const QStringList& nameColumns,
                                              const std::function<QString(const FieldRow&)>& rowName,
                                              QStringList& told) {
    const QString typeColumn = QStringLiteral("AnalysisType");
    const bool typed = &map == &PropColumnMap() && def.findField(typeColumn) != nullptr;
    // Only the key, the columns that name the row and the choices are read:
    // one pass over the table, and a write only for a row that changes.
    QStringList columns{sqlQuoteIdent(key)};
    for (const QString& c : nameColumns)
        columns << sqlQuoteIdent(c);
    std::vector<const TDbColumnMapRow*> choices;
    for (const TDbColumnMapRow& col : map)
        if (col.target.value == TColValue::Enum && col.read != TColRead::NotRead &&
            def.findField(col.columnName()) != nullptr) {
            choices.push_back(&col);
            columns << sqlQuoteIdent(col.columnName());
        }
    if (choices.empty())
        return std::nullopt;
    struct Change {
        QString column;
        int held;
        int now;
    };
    struct RowChanges {
        qint64 id;
        QString name;
        std::vector<Change> changes;
    };
    std::vector<RowChanges> rows;
    {
        SqlStatement q(db, SqlText(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                       .arg(columns.join(QStringLiteral(", ")), sqlQuoteIdent(def.name()),
                                            sqlQuoteIdent(key))));
        while (q.next()) {
            TcfAnalType type = TcfAnalType::cfPurchase;
            std::vector<Change> changes;
            for (const TDbColumnMapRow* col : choices) {
                const QString name = col->columnName();
                const SqlValue v = q.value(name);
                const bool isType = typed && name.compare(typeColumn, Qt::CaseInsensitive) == 0;
                if (isType) {
                    const int n = v.isNull() ? 0 : sqlToInt(v);
                    if (isAnalysisType(n))
                        type = TcfAnalType(n);
                    else
                        changes.push_back({name, n, int(col->target.in<std::uint8_t>(fresh))});
                }
            }
            for (const TDbColumnMapRow* col : choices) {
                const QString name = col->columnName();
                if ((typed && name.compare(typeColumn, Qt::CaseInsensitive) == 0) || (typed && !col->readsFor(type)))
                    continue;
                const SqlValue v = q.value(name);
                if (v.isNull())
                    continue;
                const int n = sqlToInt(v);
                if (n < 0 || n > col->target.maxOrdinal)
                    changes.push_back({name, n, int(col->target.in<std::uint8_t>(fresh))});
            }
            if (!changes.empty())
                rows.push_back({q.asInt64(key), rowName(q), std::move(changes)});
        }
        if (q.failed() || !q.isPrepared())
            return errorOf(db, QStringLiteral("the rows of %1 could not be read").arg(def.name()));
    }
    for (const RowChanges& row : rows) {
        QStringList sets, parts;
        QList<SqlValue> values;
        for (const Change& c : row.changes) {
            sets << sqlQuoteIdent(c.column) + QStringLiteral(" = ?");
            values << SqlValue(c.now);
            parts << QStringLiteral("%1 held %2, now %3").arg(c.column).arg(c.held).arg(c.now);
        }
        values << SqlValue(row.id);
        if (!db.exec(SqlText(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                                 .arg(sqlQuoteIdent(def.name()), sets.join(QStringLiteral(", ")), sqlQuoteIdent(key)),
                             values)) ||
            db.changes() != 1)
            return errorOf(db, QStringLiteral("the row %1 of %2 could not be written").arg(row.id).arg(def.name()));
        told << row.name + QStringLiteral(": ") + parts.join(QStringLiteral(", "));
    }
    return std::nullopt;
}

std::optional<QString> resetUnreadableValues(SqliteDb& db, QStringList& told) {
    TProperty prop;
    prop.Initialize();
    auto propName = [](const FieldRow& row) {
        const QString address = row.asStr(QStringLiteral("Address")).trimmed();
        return QStringLiteral("the property %1(row %2)")
            .arg(address.isEmpty() ? QString() : QLatin1Char('"') + address + QStringLiteral("\" "))
            .arg(row.asInt64(QStringLiteral("pr1ID")));
    };
    if (auto e = resetUnreadableChoices(db, kPrTbl1Def, QStringLiteral("pr1ID"), PropColumnMap(), &prop,
                                        {QStringLiteral("Address")}, propName, told))
        return e;
    TMortgage mtg;
    InitMtg(mtg);
    auto loanName = [](const FieldRow& row) {
        return QStringLiteral("the loan %1 of the property row %2")
            .arg(row.asInt64(QStringLiteral("MtgNumber")))
            .arg(row.asInt64(QStringLiteral("prTbl1ID")));
    };
    return resetUnreadableChoices(db, kMtTblDef, QStringLiteral("mtID"), MtgColumnMap(), &mtg,
                                  {QStringLiteral("MtgNumber"), QStringLiteral("prTbl1ID")}, loanName, told);
}

}  // namespace

// The held messages of the steps in one text: each distinct text once, in the
// order met, with how often it came; at most kGatheredTexts of them.
constexpr int kGatheredTexts = 12;

QString gatheredUpgradeText(const QStringList& changed, const std::vector<MessageRequest>& held) {
    QStringList texts;
    QHash<QString, int> counts;
    for (const QString& line : changed) {
        texts << line;
        counts[line] = 1;
    }
    for (const MessageRequest& r : held) {
        const QString t = r.text.trimmed();
        if (t.isEmpty())
            continue;
        if (!counts.contains(t))
            texts << t;
        ++counts[t];
    }
    if (texts.isEmpty())
        return QString();
    QStringList lines;
    for (qsizetype i = 0; i < texts.size() && i < kGatheredTexts; ++i) {
        const int n = counts.value(texts.at(i));
        lines << (n > 1 ? QStringLiteral("%1 (%2 times)").arg(texts.at(i)).arg(n) : texts.at(i));
    }
    if (texts.size() > kGatheredTexts)
        lines << QStringLiteral("and %1 more").arg(texts.size() - kGatheredTexts);
    return QStringLiteral("The database was upgraded. What the upgrade could not read as it was stored:;;") +
           lines.join(QLatin1Char(';'));
}

}  // namespace

// ---------------------------------------------------------------------------
// The driver

namespace {

enum class VersionNeed { TooOld, Nothing, Upgrade };

VersionNeed versionNeed(int v) {
    if (v >= 101 && v <= 1204)
        return VersionNeed::TooOld;
    return v < 1205 || v >= 1230 ? VersionNeed::Nothing : VersionNeed::Upgrade;
}

// The kept copy of the file as it is, made under the upgrade's write lock:
// through a read connection of its own (a connection's own write transaction
// can't be the source of a copy), which reads what the upgrade is about to
// change, since no other program can change it meanwhile.
std::optional<QString> keepCopyOf(SqliteDb& db, const QString& copyPF) {
    SqliteDb reader;
    if (!reader.open(db.pathFile(), DbOpenMode::OpenExisting))
        return reader.lastError();
    reader.setReadOnlyMarked(true);
    return dbBackupToFile(reader, copyPF);
}

}  // namespace

TUpgradeResult UpdateDataToPgmVersion(SqliteDb& db, int dataVerInt, const QString& dataVerStr, bool keepCopy) {
    TUpgradeResult result;
    int v = dataVerInt;
    switch (versionNeed(v)) {
    case VersionNeed::TooOld:
        result.tooOld = true;
        return result;
    case VersionNeed::Nothing:
        result.ok = true;
        return result;
    case VersionNeed::Upgrade:
        break;
    }
    if (db.isReadOnlyMarked()) {
        result.error = stFillS(QStringLiteral("Data Version %s must be upgraded, which Read-Only mode does not allow."),
                             {dataVerStr});
        viInfoNoBeep(result.error);
        return result;
    }

    PropGlobalsGuard globals;  // the rounding flag and the selected analysis type as they were
    // The upgrade's one transaction touches every page of the file several
    // times; a larger page cache than the default spares most reads again.
    SqlPragmaScope cache(db, "cache_size", -kUpgradeCacheKiB);
    // The file's pages read in place (up to 1 GiB of it) rather than copied in
    // by a read each: the new fields and indexes, each a pass over a table
    // larger than the cache, take half the time. The upgrade's transaction
    // holds the file's write lock, so no other program changes it under the map.
    SqlPragmaScope mapped(db, "mmap_size", qint64(1) << 30);
    // What SQLite keeps aside while a statement runs (a statement journal, a
    // sort) stays in memory instead of a temporary file (set before the
    // transaction begins).
    SqlPragmaScope journal(db, "temp_store", 2);
    SqlTransaction tx(db);
    // The steps' own messages (with their SQL) are held back once the kept
    // copy is made: a failure is told once.
    std::optional<DbHeldMessages> held;
    auto fail = [&](const QString& step, const QString& error) {
        const int code = db.lastErrorCode();
        const QString text = db.lastError();
        tx.rollback();
        if (held)
            held->release();
        viBusyOffAll();
        result.error = QStringLiteral("UpdateDataToPgmVersion, step ") + step + QStringLiteral(": ") + error;
        // A refusal of the file system or of another program is told in words.
        if (code != 0 && dbWriteFailureOf(code) != DbWriteFailure::Other)
            result.error = dbWriteFailureText(db.pathFile(), code, text, false);
        viErrorMsg(result.error);
        result.error = QStringLiteral("Error: ") + result.error;
        return result;
    };
    if (!tx.begun())
        return fail(QStringLiteral("begin"), db.lastError());
    // The version the caller read was read without the write lock: another
    // copy of the program may have upgraded the file since (its transaction
    // ended as this one began). The version stored now decides the steps;
    // none when the file needs none any more, and then nothing is said.
    TFxd stored;
    if (!stored.ReadFxdTbl(db))
        return fail(QStringLiteral("begin"), errorOf(db, QStringLiteral("the data version could not be read")));
    v = stored.GetDataVersionInt();
    switch (versionNeed(v)) {
    case VersionNeed::TooOld:
        tx.rollback();
        result.tooOld = true;
        return result;
    case VersionNeed::Nothing:
        tx.rollback();
        result.ok = true;
        return result;
    case VersionNeed::Upgrade:
        break;
    }
    if (keepCopy) {
        const QString copyPF = UpgradeCopyPF(db.pathFile(), v);
        if (const std::optional<QString> e = keepCopyOf(db, copyPF)) {
            tx.rollback();
            result.error = stFillS(QStringLiteral("The database could not be copied before its upgrade:;\"%s\";;%s"),
                                 {copyPF, *e});
            viInfo(result.error);
            return result;
        }
    }
    held.emplace();
    if (!dbCheckTablesAndIndexes(db))
        return fail(QStringLiteral("fields and indexes"), errorOf(db, QStringLiteral("the check failed")));
    // What no reading can take is set to a new record's value first, and told.
    QStringList changed;
    if (auto e = resetUnreadableValues(db, changed))
        return fail(QStringLiteral("values"), *e);
    // Every failure below rolls the whole upgrade back: the rows' writes take
    // no savepoints of their own (no copies of their pages to undo them by).
    SqlWholeTransactionScope whole(db);

    struct Step {
        const char* name;
        int from;
        int upTo;
        std::function<std::optional<QString>()> run;
    };
    // The memos of the 12.23 layout first, before any step reads a whole property.
    const Step steps[] = {
        {"12.24", 1218, 1223, [&] { return UpdateTo1224Memos(db); }},
        {"12.18", 1205, 1217, [&] { return UpdateTo1218(db); }},
        {"12.19", 1205, 1218, [&] { return UpdateTo1219(db); }},
        {"", 1205, 1226, [&] { return runPropertySteps(db, v, result.steps); }},  // 12.23, 12.24, 12.26, 12.27
        {"12.30", 1205, 1229, [&] { return UpdateTo1230(db); }},
    };
    for (const Step& step : steps) {
        if (v < step.from || v > step.upTo)
            continue;
        std::optional<QString> error;
        if (*step.name)
            result.steps << QString::fromLatin1(step.name);
        try {
            error = step.run();
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        // A change of the step given up inside it: nothing of the upgrade may
        // commit any more, so it ends here, naming the step.
        if (!error && whole.nestedRolledBack())
            error = errorOf(db, QStringLiteral("a change of this step could not be written"));
        if (error)
            return fail(result.steps.value(result.steps.size() - 1), *error);
    }
    if (!Fxd().UpdateDataVersion(db))
        return fail(QStringLiteral("12.30"), errorOf(db, QStringLiteral("the data version could not be written")));
    if (!tx.commit())
        return fail(QStringLiteral("commit"), db.lastError());
    // What the steps could not read (a value of every property, maybe) is
    // told in one message at the end.
    held->release();
    if (const QString told = gatheredUpgradeText(changed, held->held()); !told.isEmpty())
        viInfo(told);
    result.ok = true;
    result.roundingNotice = v <= 1219;
    result.updatingTo1228 = v <= 1227;
    return result;
}

namespace {
const ResetRegistration kResets{"ImportingSamplesFromMenu", [] { ImportingSamplesFromMenu = false; }};
}  // namespace
