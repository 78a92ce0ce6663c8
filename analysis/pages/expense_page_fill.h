#pragma once
// What the "Expenses" page shows, worked out without widgets: the "View" and
// "Using" choices with the tab page they pick, the estimated page (the
// expense with its basis, the escalator, the statistics of year 1) and the
// itemized page of one expense year (the panel of itm_expense_panel_fill.h,
// the lease type, the escalator and the statistics). The boxes the movers
// read carry the movers' texts, so a page shown and read back stores nothing.

#include "analysis/pages/income_page_fill.h"
#include "model/property_enums.h"

#include <QString>
#include <QStringList>

class TProperty;

// The items of EstExpCombo.
QStringList EstExpBasisItems();
// The item of a basis ("" for an undefined one).
QString EstExpBasisStr(TUseEstExpensesAs basis);
// The basis of an item; AsPctGOI for an unknown text.
TUseEstExpensesAs EstExpBasisFromStr(const QString& text);

// The estimated expense in dollars of the mode: for AsPctGOI the year-1 GOI
// x amount / 100, for AsDollars and AsPerUnit the amount itself, a twelfth in
// monthly mode. Another basis gives 0 and sets `valid` false.
double GetcfEstExpeneseAndExpDollars(const TProperty& prop, TcfUseMonthYear mode, TUseEstExpensesAs basis,
                                     double amount, bool* valid = nullptr);

// The message of an undefined basis (shown after "Error: ").
inline const QString EstExpInvalidBasisMsg =
    QStringLiteral("cfShowEstExp, GetcfEstExpeneseAndExpDollars, Invalid UseExpensesAs");

void AddExpenseChoices(TIncExpFill& fill, const TProperty& prop);

// The estimated page in the mode of usingText (ExpMonthlyAnnualCombo's
// text). An undefined basis leaves EstExpEdit out (the box keeps its text)
// and reports EstExpInvalidBasisMsg.
void AddEstExpenses(TIncExpFill& fill, const TProperty& prop, const TIncExpArrays& arrays, const QString& usingText);

// The itemized page of expense year `year` (1 to 5): brings that year's
// totals up to date first.
void AddItmExpenses(TIncExpFill& fill, TProperty& prop, const TIncExpArrays& arrays, int year);

// The whole page as its routine shows it: the choices, the itemized page of
// year 1 and the estimated page.
TIncExpFill BuildExpensePageFill(TProperty& prop, const TIncExpArrays& arrays);

// The basis change: the expenses shown ("Expenses" statistic, read back) in
// the new basis as EstExpEdit shows it. goiYear1: the year-1 gross operating
// income (GetGOIForYear).
QString EstExpEditForBasis(const TProperty& prop, TUseEstExpensesAs basis, bool monthly, const QString& expensesShown,
                           double goiYear1);
