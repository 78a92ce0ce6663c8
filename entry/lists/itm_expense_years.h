#pragma once
// The rules of the year tabs of the itemized-year dialogs, without widgets:
// which years get a tab, whether the years may be kept, and the blank
// expense year a Delete writes.

#include "model/property.h"

// The number of year tabs: every year up to the last year that is not blank,
// at least 1. A blank year between filled ones keeps its tab, so it can be
// reached and filled.
int ExpenseYearTabCount(const TExpenseYearsArr& years);
int OtherIncomeYearTabCount(const TOtherIncomeYearsArr& years);

// False when a blank year lies below a year that is not blank.
bool ExpenseYearsAreValid(const TExpenseYearsArr& years);

// Every field zero; taxes and management fee as a percent, insurance in dollars.
TExpenseRecYear BlankExpenseYear();

// The year of a tab index: 0 to 3 give years 1 to 4, any other index year 5.
int YearOfTabIndex(int index);

inline constexpr const char* kLowerYearsBlankMsg =
    "Error: One of the lower years has blank data,;while a higher year has data filled in.";
