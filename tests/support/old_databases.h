#pragma once
// Databases as older programs wrote them, built in code for the upgrade tests
// and the upgrade benchmark (nothing binary is kept).
//
// A fixture starts from properties written by the current writer into a new
// file of the whole schema, and is then turned into the file of its data
// version: the indexes and the columns that later versions added are dropped,
// the older columns of the version are added with their values, the memos are
// rewritten in the version's layouts, the stored results are zeroed and the
// Fixed row gets the version's text. The old layouts are written here on
// their own, not by the code under test.
//
// Layouts by data version V:
//   V <= 1217         OtherIncomeMemo "amount|description" lines (6 a year),
//                     ExpenseMemo one line of 46 "|" fields a year
//   1218 <= V <= 1223 ExpenseMemo of the 12.23 layout (75 descriptions, 81 lines a year)
//   V >= 1224         the current layouts
// Older columns: UseDownPmtPct, DownPmtDollarsPct, UseClosingCostsPct,
// ClosingCosts, Mtg2DollarPct up to 1222; ffLoanPctOfMarketPrice,
// ffLoanInterestRate, ffLoanAmortYears, ffLoanPointsPct and
// ffAdditionalPurchaseFees up to 1223. MtgLoanAmountNotInclude (mtTbl) is
// missing before 1226.

#include "model/property.h"

#include <QString>
#include <QStringList>

#include <vector>

// 1205 -> "12.05".
QString oldVersionText(int dataVerInt);

// The values of the older columns of one property row.
struct OldColumns {
    bool useDownPmtPct = true;
    double downPmtDollarsPct = 20;
    bool useClosingCostsPct = false;
    double closingCosts = 3000;
    double mtg2DollarPct = 0;
    double ffLoanPctOfMarketPrice = 0;
    double ffLoanInterestRate = 0;
    double ffLoanAmortYears = 0;
    double ffLoanPointsPct = 0;
    QStringList ffAdditionalPurchaseFees;  // "description|amount" lines
};

struct OldProperty {
    TProperty prop;     // the values of the current model, written in the version's layouts
    OldColumns legacy;  // the version's older columns
    // Replaces a memo after the layouts are written (empty: as written).
    QString otherIncomeMemo;
    bool otherIncomeMemoSet = false;
    QString expenseMemo;
    bool expenseMemoSet = false;
    int mtg1InterestOnlyYears = 0;  // MtgArmInterestOnlyYears of loan 1 as stored (years before 12.19)
};

// A property of the fixtures: R1's purchase (200,000, 20 % down, 6 % 30/30,
// closing 3,000) with an address of its own, a second loan of 10,000 + i,
// and itemized expenses and other income whose values differ in every year.
OldProperty oldSampleProperty(int i);

// Writes the file (replacing it) with the properties at data version V; the
// rows get pr1ID 1, 2, ... in order. The main connection of dbObj is closed
// afterwards. The error, or empty when the file was written.
QString writeOldDatabase(const QString& pf, int dataVerInt, const std::vector<OldProperty>& props);

// The layouts, one memo text each (lines ended by a line feed).
QString oldOtherIncomeMemoText(const TProperty& prop);     // before 12.18
QString oldExpenseMemoText(const TProperty& prop);         // before 12.18
QString expenseMemo1223Text(const TProperty& prop);        // 1218 to 1223
// Lines joined as the memos store them.
QString memoText(const QStringList& lines);

// Every row of a table of the file in key order, as "column=value" texts
// joined by "|", without the row stamps WhenAdded and WhenUpdated (which
// tell when, not what): two upgrades of one file compare equal by it when
// they stored the same values. Empty when the table cannot be read.
QStringList storedRowsWithoutStamps(const QString& pf, const QString& table);
