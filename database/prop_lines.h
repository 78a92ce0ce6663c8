#pragma once
// The line formats of the list memos of a property's row: description and
// amount lists, basis adjustments, capital additions, other income (150
// lines) and itemized expenses (485 lines). Fields are joined by "|"; numbers
// are written "1,234.50"; the other-income and expense amounts leave 0 empty.
//
// Writing puts "/" for a "|" inside a description, so that it cannot split
// into two fields. Reading never goes past the rows a list has: lines beyond
// them are dropped. Money read back goes through maRoundDollars.

#include "common/text/string_list.h"
#include "model/data_rec.h"
#include "model/desc_amount.h"
#include "model/property.h"

inline constexpr int OtherIncomeMemoLineCount = 25 + 5 * 25;            // 150
inline constexpr int ExpenseYearLineCount = 7 + 3 * 25;                 // 82
inline constexpr int ExpenseMemoLineCount = 3 * 25 + 5 * ExpenseYearLineCount;  // 485

// A description as it goes into a field: "|" becomes "/".
QString DescFieldText(const QString& desc);
// A field as read back: one blank (a blank field) reads as empty.
QString DescFromField(const QString& field);

// One line per row with a description or an amount (at most 25); rows with
// neither are skipped.
StringList DescAmountArrToLines(const TdaDescAmountRecArr& rows);
// Rows packed from row 1 in line order, amounts rounded; total := their sum.
void DescAmountArrFromLines(const StringList& lines, TdaDescAmountRecArr& rows, double& total);

// Six lines, blank rows included.
StringList BasisAdjToLines(const TcfBasisAdjRecArr& rows);
// Amounts rounded; the total adds the amounts as the text holds them.
void BasisAdjFromLines(const StringList& lines, TcfBasisAdjRecArr& rows, double& total);

// Twelve lines: month, description, amount, period.
StringList CapAddFutureToLines(const TcfCapAddFutureRecArr& rows);
void CapAddFutureFromLines(const StringList& lines, TcfCapAddFutureRecArr& rows);
// Twelve lines: date ("mmm d, yyyy", empty for a blank date), description,
// amount, period. A date that reads as 0 is held as -1.
StringList CapAddHistoryToLines(const TcfCapAddHistoryRecArr& rows);
void CapAddHistoryFromLines(const StringList& lines, TcfCapAddHistoryRecArr& rows);

// 150 lines: the 25 descriptions, then the 25 amounts of each year 1 to 5.
StringList OtherIncomeToLines(const TdaDescArr& descs, const TOtherIncomeYearsArr& years);
// The years are cleared; an empty list leaves the descriptions as they are;
// a year whose block is missing stays 0.
void OtherIncomeFromLines(const StringList& lines, TdaDescArr& descs, TOtherIncomeYearsArr& years);

// 485 lines: 75 descriptions, then 82 lines for each year 1 to 5.
StringList ExpensesToLines(const TExpenseDefRec& er, const TExpenseYearsArr& years);
// The descriptions and the years are read (callers clear them first); an
// empty list reads nothing; years whose block is missing stay as cleared.
void ExpensesFromLines(const StringList& lines, TExpenseDefRec& er, TExpenseYearsArr& years);
