#pragma once
// What the "Income" page shows, worked out without widgets: the "View" and
// "Using" choices with the tab page they pick, the estimated page (income
// lines, escalators, statistics for the year of EstIncSpinBox) and the
// itemized page (the year or month of ItmIncSpinBox). The boxes the movers
// read carry the movers' texts (FillBoxes), so a page shown and read back
// stores nothing. The thin page (income_page.h) recalculates, builds and
// applies these under the input-page guard.

#include "analysis/pages/page_fill.h"

#include <QHash>
#include <QString>
#include <QStringList>

class TMonthArrObj;
class TProperty;
class TYearArrObj;

// A fill of the income or expense page with what a PageFill does not carry:
// the written-help topics of caption labels (by property type) and the
// internal errors to report (shown after "Error: ").
struct TIncExpFill {
    PageFill page;
    QHash<QString, int> helpTopics;
    QStringList errors;
};

// The arrays a page reads, after the projection ran.
struct TIncExpArrays {
    const TMonthArrObj& ar;
    const TYearArrObj& yar;
};

// "View" ("Estimated Income" / "Itemized Income"), "Using" ("Monthly
// Numbers" / "Annual Numbers", the commercial or the other mode) and the tab
// page (1 "Itemized" when the property uses itemized income, else 0).
void AddIncomeChoices(TIncExpFill& fill, const TProperty& prop);

// The estimated page. usingText: the selected text of IncMonthlyAnnualCombo
// (the mode); year: EstIncSpinBox's value (the statistics' year).
void AddEstIncome(TIncExpFill& fill, const TProperty& prop, const TIncExpArrays& arrays, const QString& usingText,
                  int year);

// The itemized page for n: a year in annual mode, a month in monthly mode
// (ItmIncSpinBox's value).
void AddItmIncome(TIncExpFill& fill, const TProperty& prop, const TIncExpArrays& arrays, const QString& usingText,
                  int n);

// The whole page as its routine shows it: the choices, then (when the window
// has finished its first showing) the itemized page, then the estimated page,
// both in the mode of the property.
TIncExpFill BuildIncomePageFill(const TProperty& prop, const TIncExpArrays& arrays, int estYear, int itmN,
                                bool initialized);

// The cap-rate and GRM lines of a statistics panel for year y: captions "Cap
// Rate" and "GRM" ("Market " in front for a discounted purchase), the begin-
// of-year cap rate (two decimals) and GRM (commas, two decimals).
void AddCapRateAndGRM(TIncExpFill& fill, const TProperty& prop, const TYearArrObj& yar, int year,
                      const QString& capCaption, const QString& grmCaption, const QString& capValue,
                      const QString& grmValue);

// A year or month index kept inside the arrays (at least 1).
int IncExpYearIndex(int y);
int IncExpMonthIndex(int m);
