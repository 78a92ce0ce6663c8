/*
 * Decides how many year tabs are needed and whether the filled years are free of gaps, scanning
 * from the last year down, and supplies the blank expense year.
 */
#include "entry/lists/itm_expense_years.h"

#include "model/expense_month.h"
#include "model/income_month.h"

int ExpenseYearTabCount(const TExpenseYearsArr& years) {
    // With years 1, 2 and 4 filled the result is 4, so blank year 3 keeps its tab.
    for (int y = ItemizedYearCount; y >= 2; --y)
        if (!ExpenseYearIsBlank(years, y))
            return y;
    return 1;
}

int OtherIncomeYearTabCount(const TOtherIncomeYearsArr& years) {
    for (int y = ItemizedYearCount; y >= 2; --y)
        if (!OtherIncomeYearIsBlank(years, y))
            return y;
    return 1;
}

bool ExpenseYearsAreValid(const TExpenseYearsArr& years) {
    bool higherFilled = false;
    // With years 1 and 3 filled, year 3 sets the flag and blank year 2 fails. If all are blank the
    // result is true.
    for (int y = ItemizedYearCount; y >= 1; --y) {
        const bool blank = ExpenseYearIsBlank(years, y);
        if (blank && higherFilled)
            return false;
        if (!blank)
            higherFilled = true;
    }
    return true;
}

TExpenseRecYear BlankExpenseYear() {
    TExpenseRecYear y;
    y.cfUseTaxesPct = true;
    y.cfUseInsurancePct = false;
    y.cfUseMgtFeePct = true;
    return y;
}

int YearOfTabIndex(int index) { return index >= 0 && index <= 3 ? index + 1 : 5; }
