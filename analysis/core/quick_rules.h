#pragma once
// The quick-analysis page's rules without widgets: what the page shows of a
// property (its inputs and the results of a year), how the page's texts move
// back into the property, the unit-count change and the year range. The page
// (quick_page.h) puts these texts on its controls and reads them back; the
// quick analysis report uses the mortgage-type texts.
//
// Money follows the property's own dollar-rounding option.

#include "analysis/core/page_texts.h"
#include "model/mortgage_record.h"
#include "model/property_enums.h"

#include <QString>
#include <QStringList>

class TMonthArrObj;
class TProperty;
class TYearArrObj;
struct TcfDataRec;

// The names of the page's controls.
namespace quick_names {
inline const QString PriceEdit = QStringLiteral("QuickPriceEdit");
inline const QString NumUnitsEdit = QStringLiteral("QuickNumUnitsEdit");
inline const QString RentCombo = QStringLiteral("QuickRentCombo");
inline const QString GSIEdit = QStringLiteral("QuickGSIEdit");
inline const QString VacancyEdit = QStringLiteral("QuickVacancyEdit");
inline const QString ExpensesEdit = QStringLiteral("QuickExpensesEdit");
inline const QString AppreciationEdit = QStringLiteral("QuickAppreciationEdit");
inline const QString DownPmtPctEdit = QStringLiteral("QuickDownPmtPctEdit");
inline const QString InterestEdit = QStringLiteral("QuickInterestEdit");
inline const QString AmortPeriodEdit = QStringLiteral("QuickAmortPeriodEdit");
inline const QString MtgTypeCombo = QStringLiteral("QuickMtgTypeComboBox");
inline const QString InterestOnlyMonthsEdit = QStringLiteral("QuickInterestOnlyMonthsEdit");
inline const QString InterestOnlyMonthsLbl = QStringLiteral("QuickInterestOnlyMonthsLbl1");
inline const QString Spinbox = QStringLiteral("QuickSpinbox");
inline const QString AddressLbl = QStringLiteral("QuickAddressLbl");
inline const QString DescLbl = QStringLiteral("QuickDescLbl");
inline const QString TypeLbl = QStringLiteral("QuickTypeLbl");
inline const QString PILbl = QStringLiteral("QuickAnalysisPILbl");
inline const QString LoanAmountLbl = QStringLiteral("QuickLoanAmountLbl");
inline const QString GSIDollarsLbl = QStringLiteral("GSIDollarsLbl");
inline const QString VacancyDollarsLbl = QStringLiteral("VacancyDollarsLbl");
inline const QString ExpensesDollarsLbl = QStringLiteral("ExpensesDollarsLbl");
inline const QString CashOnCashLbl = QStringLiteral("QuickCashOnCashBTLbl");
inline const QString GRMLbl = QStringLiteral("QuickGRMBTLbl");
inline const QString CapRateLbl = QStringLiteral("QuickCapRateBTLbl");
inline const QString CashFlowLbl = QStringLiteral("QuickCashFlowBTLbl");
inline const QString DCRLbl = QStringLiteral("QuickDCRLbl");
inline const QString EditBtn = QStringLiteral("QuickPropertyDataEditBtn");
inline const QString HelpBtn = QStringLiteral("QuickHelpBtn");
}  // namespace quick_names

// The written-help topic of the Quick Analysis page (its Help button).
inline constexpr int QuickHelpTopic = 1422;

// The years the page can show: the year arrays hold 41.
inline constexpr int QuickMaxYears = 41;

// ---- The mortgage combo: "Fully Amortized", "Interest-only",
// "Interest-only First 'n' Months".
const QStringList& QuickMtgTypeItems();
// Item 0 FixedFullyAmortized, 1 FixedInterestOnly, any other index (2, or -1
// for no selection) FixedInterestOnlyFirst.
TcfMtgType GetQuickMtgTypeIndex(int comboIndex);
// The combo's item of a type: 0, 1, 2 for the three, -1 for any other.
int QuickMtgTypeItemOf(TcfMtgType type);
// The item text of a type; a type outside the three gives its own name.
QString GetQuickMtgTypeText(TcfMtgType type);
// The item index of a combo text (-1 when it is none of the three).
int QuickMtgTypeItemOfText(const QString& text);

// ---- The rent combo: "Monthly Rent" / "Annual Rent" for one unit, "Monthly
// Rent per Unit" / "Annual Rent per Unit" for any other count.
QStringList QuickRentItems(double numUnits);
// Item 0 cfUseMonth, item 1 or no selection cfUseYear.
TcfUseMonthYear GetQuickRentBasis(int rentIndex);
// The basis of a combo text: a "Monthly ..." item cfUseMonth, else cfUseYear.
TcfUseMonthYear GetQuickRentBasisOfText(const QString& text);
// cfEstGSI / cfNumUnits, then / 12 under cfUseMonth; 0 for no units.
double GetQuickRentPerUnit(const TProperty& prop);
// The rent in the edit times the units, times 12 under cfUseMonth.
double GetQuickAnnualGSI(double rent, double numUnits, TcfUseMonthYear basis);

// ---- What the page shows.
struct TQuickInputs {
    // The edits' and labels' texts by control name.
    PageTexts texts;
    // The mortgage combo's item; -1 leaves the combo as it is.
    int mtgItem = -1;
    // The months edit and its label; unset (a type outside the three) leaves them.
    int monthsVisible = -1;  // -1 leave, 0 hidden, 1 shown
    QStringList rentItems;
    // -1 leaves the selection.
    int rentItem = -1;
};
// The inputs of the property (already calculated; ar gives the first month's
// debt service). For the two types without interest-only months, mortgage 1's
// MtgInterestOnlyMonths is set to 0.
TQuickInputs BuildQuickInputs(TProperty& prop, const TMonthArrObj& ar);
// The result labels of year y (clamped to 1..41).
PageTexts BuildQuickResults(const TProperty& prop, const TYearArrObj& yar, int year);

// ---- Moving the page into the property. Returns whether the months edit
// and its label show (the third mortgage type).
//
// A blank or zero amortization period stores a term and an amortization
// period of 30 years (a zero amortization would give a payment of 0).
//
// shown: the texts the page was last filled with (BuildQuickInputs). A box
// that still holds its shown text keeps the stored value: the boxes show
// rounded values (a price in whole dollars, a percent with three decimals at
// most), and the move of one changed box must not round the others. Without it every
// box is read.
bool MoveQuickTextsToProp(TProperty& prop, const PageTexts& page, const PageTexts* shown = nullptr);

// ---- The quick analysis's percents as its boxes and its report show them:
// whole percents and a two-decimal interest rate, with the decimals typed
// beyond that kept, up to three ("7.5%", not "8%").
QString QuickPctText(double pct);
QString QuickInterestText(double pct);

// ---- The unit-count edit changed from orig (its text when entered) to now.
struct TQuickUnitsChange {
    int units = 0;         // the count kept (the old one for 0 or blank)
    QString text;          // what the edit shows
    bool typeChanged = false;
    TcfPropType type = TcfPropType::cfSingleFamily;
};
TQuickUnitsChange QuickUnitsChange(const QString& orig, const QString& now, TcfPropType current);

// ---- The year box: 1 to the longer loan term in whole years (30 when both
// terms are 0), never above 41.
int QuickMaxYear(const TcfDataRec& dr);
int QuickClampYear(int year, const TcfDataRec& dr);
