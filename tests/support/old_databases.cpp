/*
 * Builds database files that look as earlier data versions left them. writeOldDatabase makes a
 * current blank file and writeOld fills it through the current writers, then removes or adds
 * columns, rewrites the memos in their old text layouts and sets the version. The text functions
 * are usable on their own to form the same memos, and oldSampleProperty supplies properties with
 * telling values. Failures travel as thrown QStrings up to writeOldDatabase, which returns them as
 * text. storedRowsWithoutStamps reads a table back in a form that can be compared.
 */
#include "tests/support/old_databases.h"

#include "database/blank_db.h"
#include "database/db_obj.h"
#include "database/prop_rows.h"
#include "database/prop_write.h"
#include "database/sqlite_db.h"
#include "model/analysis_bundles.h"
#include "tests/model/reference_properties.h"

#include <QFile>


namespace {

// Fixed notation with two decimals, so 7 becomes "7.00" and large amounts never turn into
// exponents.
QString num(double x) { return QString::number(x, 'f', 2); }
QString flag(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

// Throws the statement and its error.
void exec(SqliteDb& db, const QString& sql, const QList<SqlValue>& values = {}) {
    const bool ok = values.isEmpty() ? db.exec(SqlText(sql)) : db.exec(SqlText(sql, values));
    if (!ok) throw QString(sql + QStringLiteral(": ") + db.lastError());
}

void writeOld(SqliteDb& db, int v, const std::vector<OldProperty>& props);

}  // namespace

// The part after the point is padded to two digits: 1217 gives "12.17" and 1205 gives "12.05".
QString oldVersionText(int v) { return QStringLiteral("%1.%2").arg(v / 100).arg(v % 100, 2, 10, QLatin1Char('0')); }

QString memoText(const QStringList& lines) {
    QString text;
    // The last line ends with a newline too, and an empty list gives an empty text.
    for (const QString& line : lines) text += line + QLatin1Char('\n');
    return text;
}

OldProperty oldSampleProperty(int i) {
    OldProperty old;
    TProperty& p = old.prop;
    // The reference property replaces everything in p, so the changes below must come after it.
    p = referenceR1();
    p.DR.cfAddress = QStringLiteral("%1 Elm Street").arg(i);
    // Address, price and the second loan's amount depend on i, so rows of different properties
    // cannot be confused.
    p.DR.cfBuyerPrice = 200000 + 1000 * i;
    TMortgage& m2 = fixedLoan(p.DR, 2, 7, 15);
    PutMtgLoanAmountNotInclude(m2, 10000 + i);
    p.ER.cfUseItemizedExpenses = true;
    // Slots 1 to 6 are filled because the older memo layouts hold six items per group.
    for (int k = 1; k <= 6; ++k) {
        p.IR.cfOtherIncomeDescArr[k] = QStringLiteral("Income %1").arg(k);
        p.ER.cfUtilitiesDescArr[k] = QStringLiteral("Utility %1").arg(k);
        p.ER.cfServicesDescArr[k] = QStringLiteral("Service %1").arg(k);
        p.ER.cfOtherExpensesDescArr[k] = QStringLiteral("Other %1").arg(k);
    }
    for (int y = 1; y <= 5; ++y) {
        // The value names its place: year 3, item 4 gives 304.
        for (int k = 1; k <= 6; ++k) p.OIRA[y][k] = 100 * y + k;
        TExpenseRecYear& e = p.ERA[y];
        e.cfUseTaxesPct = false;
        e.cfTaxesPctDol = 2000 + 10 * y;
        e.cfInsurancePctDol = 800 + y;
        e.cfUseMgtFeePct = true;
        e.cfMgtFeePctDol = 5 + y;
        e.cfRepairMaint = 300 + y;
        // Within each group an amount belongs to one year and item; year 2, item 3 gives 23, 43
        // and 63 for the three groups.
        for (int k = 1; k <= 6; ++k) {
            e.cfUtilitiesAmountArr[k] = 10 * y + k;
            e.cfServicesAmountArr[k] = 20 * y + k;
            e.cfOtherExpensesAmountArr[k] = 30 * y + k;
        }
    }
    // These values have no place in the current property; writeOld stores them only for versions
    // that had the columns.
    old.legacy.downPmtDollarsPct = 20;
    old.legacy.closingCosts = 3000;
    old.legacy.mtg2DollarPct = 0;
    return old;
}

// Thirty lines, year by year, each with an amount and its description, so descriptions repeat for
// every year. The sample's first line is "101.00|Income 1".
QString oldOtherIncomeMemoText(const TProperty& p) {
    QStringList lines;
    for (int y = 1; y <= 5; ++y)
        for (int k = 1; k <= 6; ++k) lines << num(p.OIRA[y][k]) + QLatin1Char('|') + p.IR.cfOtherIncomeDescArr[k];
    return memoText(lines);
}

QString oldExpenseMemoText(const TProperty& p) {
    QStringList lines;
    for (int y = 1; y <= 5; ++y) {
        const TExpenseRecYear& e = p.ERA[y];
        // Each year is one line of 46 fields: these ten, the last four of them fixed zeros, then
        // three groups of six amount and description pairs. The sample's first year starts
        // "False|2010.00|801.00|True|6.00|301.00".
        QStringList f{flag(e.cfUseTaxesPct), num(e.cfTaxesPctDol), num(e.cfInsurancePctDol), flag(e.cfUseMgtFeePct),
                      num(e.cfMgtFeePctDol), num(e.cfRepairMaint), num(0), num(0), num(0), num(0)};
        auto items = [&](const TdaAmountArr& a, const TdaDescArr& d) {
            for (int k = 1; k <= 6; ++k) f << num(a[k]) << d[k];
        };
        items(e.cfUtilitiesAmountArr, p.ER.cfUtilitiesDescArr);
        items(e.cfServicesAmountArr, p.ER.cfServicesDescArr);
        items(e.cfOtherExpensesAmountArr, p.ER.cfOtherExpensesDescArr);
        lines << f.join(QLatin1Char('|'));
    }
    return memoText(lines);
}

// The later layout has one value per line and each description once: 75 descriptions, then 81
// lines for each of five years, 480 in all.
QString expenseMemo1223Text(const TProperty& p) {
    QStringList lines;
    for (const TdaDescArr* d : {&p.ER.cfUtilitiesDescArr, &p.ER.cfServicesDescArr, &p.ER.cfOtherExpensesDescArr})
        for (int k = 1; k <= 25; ++k) lines << (*d)[k];
    for (int y = 1; y <= 5; ++y) {
        const TExpenseRecYear& e = p.ERA[y];
        lines << flag(e.cfUseTaxesPct) << num(e.cfTaxesPctDol) << num(e.cfInsurancePctDol) << flag(e.cfUseMgtFeePct)
              << num(e.cfMgtFeePctDol) << num(e.cfRepairMaint);
        // A zero amount is written as an empty line rather than left out, because a value is known
        // only by its position.
        for (const TdaAmountArr* a : {&e.cfUtilitiesAmountArr, &e.cfServicesAmountArr, &e.cfOtherExpensesAmountArr})
            for (int k = 1; k <= 25; ++k) lines << ((*a)[k] == 0 ? QString() : num((*a)[k]));
    }
    return memoText(lines);
}

QString writeOldDatabase(const QString& pf, int v, const std::vector<OldProperty>& props) {
    // An earlier file at this path is removed first, so nothing from it can end up in the new one.
    QFile::remove(pf);
    if (!dbMakeBlankDatabase(pf)) return QStringLiteral("no blank database");
    SqliteDb db;
    if (!db.open(pf, DbOpenMode::OpenExisting)) return db.lastError();
    // Both ways out close the two connections before returning. The result is the error text, or
    // an empty string on success.
    try {
        writeOld(db, v, props);
    } catch (const QString& e) {
        db.close();
        dbObj().CloseMainConnection();
        return e;
    }
    db.close();
    dbObj().CloseMainConnection();
    return {};
}

namespace {

void writeOld(SqliteDb& db, int v, const std::vector<OldProperty>& props) {
    // All changes form one transaction that is committed at the very end, so an exception on the
    // way leaves them uncommitted.
    exec(db, QStringLiteral("BEGIN"));
    for (const OldProperty& old : props) {
        // The writers take a pointer to a changeable property, so they work on a copy and the
        // caller's list stays as it is.
        TProperty p = old.prop;
        TAllObj ao(&p, nullptr, nullptr, nullptr, nullptr, nullptr);
        qint64 key = 0;
        if (!AddNewPropToDB(ao, db, key) || !UpdatePropInDB(ao, db))  // the loans too
            throw QStringLiteral("the property %1 was not written").arg(p.DR.cfAddress);
    }
    // The indexes, then the columns later versions added.
    if (v < 1230) {
        // Indexes without SQL text are those SQLite makes itself for UNIQUE and PRIMARY KEY, and
        // these cannot be dropped.
        SqlStatement q(db, SqlText("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
        QStringList names;
        while (q.next()) names << q.asStr(QStringLiteral("name"));
        // SQLite refuses to drop an index while a query is still being read, so the names are
        // collected and the statement is finished first.
        q.finalize();
        for (const QString& name : names) exec(db, QStringLiteral("DROP INDEX ") + sqlQuoteIdent(name));
    }
    // SQLite will not drop a column that an index uses. Every version below 1226 is also below
    // 1230, so the indexes are already gone here.
    if (v < 1226) exec(db, QStringLiteral("ALTER TABLE mtTbl DROP COLUMN MtgLoanAmountNotInclude"));
    // Version 1222 and older get both sets of old columns, 1223 only the second, and later
    // versions neither.
    const bool has1222 = v <= 1222, has1223 = v <= 1223;
    if (has1222)
        for (const char* c : {"UseDownPmtPct BOOLEAN", "DownPmtDollarsPct FLOAT", "UseClosingCostsPct BOOLEAN",
                              "ClosingCosts FLOAT", "Mtg2DollarPct FLOAT"})
            exec(db, QStringLiteral("ALTER TABLE prTbl1 ADD ") + QLatin1String(c));
    if (has1223)
        for (const char* c : {"ffLoanPctOfMarketPrice FLOAT", "ffLoanInterestRate FLOAT", "ffLoanAmortYears FLOAT",
                              "ffLoanPointsPct FLOAT", "ffAdditionalPurchaseFees BLOB"})
            exec(db, QStringLiteral("ALTER TABLE prTbl1 ADD ") + QLatin1String(c));
    qint64 key = 0;
    for (const OldProperty& old : props) {
        // Counting from 1 relies on the rows having been added to an empty table in the order of
        // props, so the number matches pr1ID.
        ++key;
        const TProperty& p = old.prop;
        const OldColumns& l = old.legacy;
        if (has1222)
            exec(db,
                 QStringLiteral("UPDATE prTbl1 SET UseDownPmtPct = ?, DownPmtDollarsPct = ?, UseClosingCostsPct = ?, "
                                "ClosingCosts = ?, Mtg2DollarPct = ? WHERE pr1ID = ?"),
                 {SqlValue(l.useDownPmtPct ? 1 : 0), SqlValue(l.downPmtDollarsPct), SqlValue(l.useClosingCostsPct ? 1 : 0),
                  SqlValue(l.closingCosts), SqlValue(l.mtg2DollarPct), SqlValue(key)});
        if (has1223)
            exec(db,
                 QStringLiteral("UPDATE prTbl1 SET ffLoanPctOfMarketPrice = ?, ffLoanInterestRate = ?, "
                                "ffLoanAmortYears = ?, ffLoanPointsPct = ?, ffAdditionalPurchaseFees = ? WHERE pr1ID = ?"),
                 {SqlValue(l.ffLoanPctOfMarketPrice), SqlValue(l.ffLoanInterestRate), SqlValue(l.ffLoanAmortYears),
                  SqlValue(l.ffLoanPointsPct), SqlValue(memoText(l.ffAdditionalPurchaseFees)), SqlValue(key)});
        QString income, expenses;
        bool setIncome = false, setExpenses = false;
        // Up to 1217 both memos have the layout with bars; from 1218 to 1223 only the expenses are
        // rewritten, one value per line; after that the current writers' memos stay.
        if (v <= 1217) {
            income = oldOtherIncomeMemoText(p);
            expenses = oldExpenseMemoText(p);
            setIncome = setExpenses = true;
        } else if (v <= 1223) {
            expenses = expenseMemo1223Text(p);
            setExpenses = true;
        }
        // A text given by the test wins over the generated one. The separate flag allows even an
        // empty memo to be forced in.
        if (old.otherIncomeMemoSet) {
            income = old.otherIncomeMemo;
            setIncome = true;
        }
        if (old.expenseMemoSet) {
            expenses = old.expenseMemo;
            setExpenses = true;
        }
        if (setIncome)
            exec(db, QStringLiteral("UPDATE prTbl1 SET OtherIncomeMemo = ? WHERE pr1ID = ?"), {SqlValue(income), SqlValue(key)});
        if (setExpenses)
            exec(db, QStringLiteral("UPDATE prTbl1 SET ExpenseMemo = ? WHERE pr1ID = ?"), {SqlValue(expenses), SqlValue(key)});
        // The years belong to the first loan only; other loans of the property keep what the
        // writers stored.
        exec(db, QStringLiteral("UPDATE mtTbl SET MtgArmInterestOnlyYears = ? WHERE prTbl1ID = ? AND MtgNumber = 1"),
             {SqlValue(old.mtg1InterestOnlyYears), SqlValue(key)});
    }
    // Older programs stored no results and no stamps.
    exec(db, QStringLiteral("UPDATE prTbl1 SET IRRActual = 0, MIRRActual = 0, NPVActual = 0, CapRateActual = 0, "
                            "GRMActual = 0, CashFlowActual = 0, CashOnCashActual = 0, WhenUpdated = NULL"));
    exec(db, QStringLiteral("UPDATE mtTbl SET WhenUpdated = NULL"));
    // The stamp is what marks the file as old, for example "12.17" for 1217.
    exec(db, QStringLiteral("UPDATE Fixed SET DataVersion = ?"), {SqlValue(oldVersionText(v))});
    exec(db, QStringLiteral("COMMIT"));
}

}  // namespace

QStringList storedRowsWithoutStamps(const QString& pf, const QString& table) {
    SqliteDb db;
    // A file that does not open gives an empty list, just like an empty table, so a comparison of
    // two lists should also check that rows are there.
    if (!db.open(pf, DbOpenMode::OpenExisting))
        return {};
    db.setReadOnlyMarked(true);
    QStringList rows;
    // A fixed row order lets two results be compared line by line.
    SqlStatement st(db, SqlText(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(sqlQuoteIdent(table))));
    while (st.next()) {
        QStringList fields;
        for (int i = 0; i < st.columnCount(); ++i) {
            const QString name = st.columnName(i);
            // The stamp columns depend on when a row was written and would make equal data look
            // different. Each remaining field carries its column name, so an added, missing or
            // renamed column shows up as well.
            if (name.compare(QLatin1String("WhenAdded"), Qt::CaseInsensitive) != 0 &&
                name.compare(QLatin1String("WhenUpdated"), Qt::CaseInsensitive) != 0)
                fields << name + QLatin1Char('=') + sqlToText(st.fieldValue(i));
        }
        rows << fields.join(QLatin1Char('|'));
    }
    return rows;
}
