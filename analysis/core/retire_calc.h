#pragma once
// The retirement calculator without widgets: the personal and property inputs,
// one property's value series as the plans read them, the purchase-and-hold
// and purchase-sell-purchase plans, their texts and their charts.
//
// Every plan works on one property's projection (the month and year arrays of
// the main analysis bundle). Year j of a series is month 12j - 11, the first
// month of year j; year Y + 1 (Y the years to retirement) is the value at
// retirement. Y is at most 40, so nothing here reads past year 41 or month 494.
//
// The results of the last calculation of each plan (texts with their bold and
// colour, the plan record and the chart) are kept in lastRetireResults(): the
// page shows them and the printed report prints them, never widget contents.
// Money texts follow the property's own dollar-rounding option.

#include "analysis/core/chart_points.h"
#include "model/property_enums.h"
#include "model/result_arrays.h"

#include <QString>
#include <QtGlobal>

#include <cstdint>
#include <vector>

class TAllObj;
class TProperty;

// The most years between the current and the retirement age that a
// 41-year projection can answer.
inline constexpr int RetireMaxYearsToRetirement = 40;

inline constexpr quint32 RetireBlack = 0xFF000000;
inline constexpr quint32 RetireGreen = 0xFF008000;
inline constexpr quint32 RetireRed = 0xFFFF0000;

// The inputs of both plans.
struct TRetireDataRec {
    QString PropAddress;
    double PurchasePrice = 0;
    double MarketPrice = 0;
    double InitialInvestment = 0;
    double AnnualCashFlow = 0;
    double CapRate = 0;           // percent
    double AppreciationRate = 0;  // percent
    int32_t CurrentAge = 0;
    int32_t RetirementAge = 0;
    double DollarsToRetire = 0;
    double InvestingDollars = 0;
    int32_t YearsToRetirement = 1;  // 1 .. RetireMaxYearsToRetirement
    int32_t MaxNumPropsFromInvestingDollars = 0;
    bool EnoughInvestingDollarsForOneProp = false;
};

// The lines of the personal-data block.
struct TPersonalDataStringsRec {
    QString PersonalData;
    QString CurrentAge;
    QString RetirementAge;
    QString DesiredDollarsAtRetirement;
    QString AvailableInvestingDollars;
};

// The lines of the property-data block (a price line is empty when the
// analysis type has none).
struct TPropertyDataStringsRec {
    QString SelectedInvestmentPropertyData;
    QString PurchasePrice;
    QString MarketPrice;
    QString InitialInvestment;
    QString AnnualCashFlow;
    QString CapAndAppreciationRate;
};

// The purchase-and-hold plan's working record.
struct TPurchaseHoldDataRec {
    int32_t NumPropsToPurchase = 0;  // n, as chosen
    int32_t PurchaseCycleYears = 0;
    int32_t MaxCyclesFromYearsToRetirement = 0;
    double TotalInitialInvestment = 0;
    TDblYearArr BankCDArr;
    TDblYearArr MutualFundArr;
    TDblYearArr NetEquityOrSaleProceedsArr;
    bool EnoughEquityToRetire = false;
    double AdditionalDollarsNeededForRetirement = 0;
    double ExcessDollarsAtRetirement = 0;
    double TotalNetEquityOrSaleProceedsAtRetirement = 0;
    // The properties actually bought before retirement (at most n).
    int32_t NumPropsPurchased = 0;
    // The before-tax cash flow of the properties held in year Y.
    double TotalAnnualCashFlowAtRetirement = 0;
};

// The purchase-and-hold result texts.
struct TretPHRichRec {
    QString ResultsatRetirementAge;
    QString TotalPropertiesPurchased;
    QString TotalInitialInvestment;
    QString TotalDollarsatRetirement;
    QString TotalAnnualCashFlowAtRetirement;
    QString BottomLine;
};

// The purchase-sell-purchase plan's working record.
struct TPurchaseSellDataRec {
    int32_t MaxNumberSellBuyCycles = 0;
    int32_t YearsToSellBuyPoint = 0;
    int32_t TotalNumProps = 0;
    int32_t SelectedNumPropsPurchased = 0;
    int32_t SelectedNumSellBuyCycles = 0;
    double TotalInitialInvestment = 0;
    TDblYearArr BankCDArr;
    TDblYearArr MutualFundArr;
    TDblYearArr NetEquityOrSaleProceedsArr;
    bool EnoughEquityToRetire = false;
    double AdditionalDollarsNeededForRetirement = 0;
    double ExcessDollarsAtRetirement = 0;
    double TotalNetEquityOrSaleProceedsAtRetirement = 0;
    // The sell-buy cycles performed: min(SelectedNumSellBuyCycles, MaxNumberSellBuyCycles).
    int32_t SellBuyCyclesPerformed = 0;
    // The before-tax cash flow of the properties held in year Y.
    double TotalAnnualCashFlowAtRetirement = 0;
};

// The purchase-sell-purchase result texts.
struct TretPSRichRec {
    QString NumberofSellBuyCycles;
    QString InitialPropertiesPurchased;
    QString ResultsatRetirementAge;
    QString TotalPropertiesPurchased;
    QString TotalInitialInvestment;
    QString TotalDollarsatRetirement;
    QString TotalAnnualCashFlowAtRetirement;
    QString BottomLine;
};

// --- One property's series -------------------------------------------------

// What the plans read of one property's projection.
struct TRetireSource {
    const TMonthArrObj* ar = nullptr;
    const TYearArrObj* yar = nullptr;
    bool hidesTaxes = true;
    // (federal + state capital-gains rate) / 100 of the property.
    double capGainsRate = 0;
    // The total after-tax proceeds of a sale at purchase (the start of month 1).
    double afterTaxAtPurchase = 0;
};
TRetireSource RetireSourceOf(const TProperty& prop, const TMonthArrObj& ar, const TYearArrObj& yar);

// One property's retirement value at the beginning of month m (1..494; 0
// outside), a sale at that moment: the net equity after the cost to sell
// when taxes are hidden, else the total after-tax proceeds. The beginning of
// month m is the end of month m - 1, where the month's sale stands (month 1:
// the sale at purchase), so the value at the beginning of year Y + 1 is the
// sale of year Y on the yearly sheet.
double GetRetireValueForMonth(const TRetireSource& src, int m);
// The value at month 12j - 11 (j 1..41).
double GetRetireValueForYear(const TRetireSource& src, int j);
// The month series GetRetireValueForMonth reads.
TDblMonthArr RetireValueSeries(const TRetireSource& src);
// A bank CD or mutual fund series at period k: S[k] with taxes hidden, else
// S[1] + (S[k] - S[1]) x (1 - capGainsRate).
double GetAfterTaxComparisonValue(const TRetireSource& src, const TDblMonthArr& s, int k);
double GetAfterTaxComparisonValue(const TRetireSource& src, const TDblYearArr& s, int k);
QString GetRetireChartTitle(bool hidesTaxes);
QString GetRetireTotalLabel(bool hidesTaxes);

// --- Inputs -----------------------------------------------------------------

// The property fields of rec from the bundle (recalculated for year 1):
// address, acquire price, market price, initial investment, cash flow of
// year 1, cap rate, appreciation rate. False (fields cleared) without a
// property or arrays.
bool LoadRetireDataFromProperty(TAllObj& ao, TRetireDataRec& rec);
// Trunc(RetirementAge - CurrentAge) limited to 1 .. RetireMaxYearsToRetirement.
int RetireYearsBetween(int currentAge, int retirementAge);
// YearsToRetirement and MaxNumPropsFromInvestingDollars from the other fields.
void DeriveRetireCounts(TRetireDataRec& rec);
// The retirement age the page accepts: at most CurrentAge + 40.
bool RetirementAgeTooFar(int currentAge, int retirementAge);
// "Retirement Age can be at most 40 years after Current Age.;;Retirement Age is set to %d."
QString RetirementAgeTooFarMessage(int correctedAge);

// --- Text blocks --------------------------------------------------------------

QString RetireListLine(const QString& label, const QString& value);  // "    %s: %s"
QString RetireListLine(const QString& label, int value);             // "    %s: %d"
// "Results at Retirement Age %d"
QString RetireResultsLabel(int retirementAge);
// Money texts follow prop's rounding; the price lines follow its analysis type.
void FillPersonalDataStrings(const TRetireDataRec& rec, const TProperty& prop, TPersonalDataStringsRec& out);
void FillPropertyDataStrings(const TRetireDataRec& rec, const TProperty& prop, TPropertyDataStringsRec& out);
// "You must increase your Available Investing Dollars to %s before you can
// purchase any properties." (the money empty for zero).
QString NotEnoughInvestingDollarsLine(const TRetireDataRec& rec, const TProperty& prop);
// "Success: ..." or "Warning: ..." of a plan.
QString RetireBottomLine(bool goalMet, double goal, int retirementAge, double difference, const TProperty& prop);

// --- The plans ----------------------------------------------------------------

// The purchase-and-hold choices on the tab.
struct TRetirePHChoice {
    bool purchaseNow = true;
    int numProps = 1;    // 0 or less counts as 1
    int cycleYears = 1;  // 0 or less counts as 1
};
// The purchase-sell-purchase choices.
struct TRetirePSChoice {
    int numProps = 1;       // 0 or less counts as 1
    int sellBuyCycles = 0;  // below 0 counts as 0
};

// Each clears out first. rec.EnoughInvestingDollarsForOneProp is set by the
// plan; without enough dollars nothing else is computed.
void CalcRetirePHPurchaseNow(TRetireDataRec& rec, const TRetireSource& src, int n, TPurchaseHoldDataRec& out);
void CalcRetirePHPurchaseAtIntervals(TRetireDataRec& rec, const TRetireSource& src, int n, int k,
                                     TPurchaseHoldDataRec& out);
// The first year i (1..41) in which half of one property's before-tax net
// equity after the cost to sell at the end of year i covers the initial
// investment of year i; 0 when none does.
int FindSellBuyYear(const TYearArrObj& yar);
void CalcRetirePSPlan(TRetireDataRec& rec, const TRetireSource& src, int n, int K, TPurchaseSellDataRec& out);
// The plan without cycles for n properties (out is not cleared first).
void CalcRetirePSNoCycles(const TRetireDataRec& rec, const TRetireSource& src, int n, TPurchaseSellDataRec& out);

void FillRetirePHRichRec(const TRetireDataRec& rec, const TPurchaseHoldDataRec& ph, const TRetireSource& src,
                         const TProperty& prop, TretPHRichRec& out);
void FillRetirePSRichRec(const TRetireDataRec& rec, const TPurchaseSellDataRec& ps, const TRetireSource& src,
                         const TProperty& prop, TretPSRichRec& out);

// The plan's chart: three series of Y + 1 points labelled CurrentAge ..
// RetirementAge, "Property", "Bank CD", "Mutual Fund".
ChartData FillThreeSeriesChart(int count, int firstLabel, const QString& title, const TDblYearArr& property,
                               const TDblYearArr& bankCD, const TDblYearArr& mutualFund);

// --- The last results -----------------------------------------------------------

enum class TRetirePlan : uint8_t { None = 0, PurchaseHold = 1, PurchaseSellPurchase = 2 };

// One line of a plan's rich text; an empty text is an empty line.
struct TRetireRichLine {
    QString text;
    bool bold = false;
    quint32 colour = RetireBlack;
    bool operator==(const TRetireRichLine&) const = default;
};

// Everything one plan calculation showed.
struct TRetirePlanResults {
    TRetirePlan plan = TRetirePlan::None;
    bool calculated = false;
    bool showsTaxes = false;
    TRetireDataRec data;
    TPersonalDataStringsRec personal;
    TPropertyDataStringsRec property;
    QString resultsLabel;  // "Results at Retirement Age %d"
    bool enoughInvestingDollars = false;
    // The purchasing plan's line without its indent (purchase and hold only).
    QString purchasingPlan;
    TPurchaseHoldDataRec ph;
    TretPHRichRec phTexts;
    TPurchaseSellDataRec ps;
    TretPSRichRec psTexts;
    // The bottom line (empty without enough investing dollars) and its colour.
    QString bottomLine;
    quint32 bottomLineColour = RetireBlack;
    bool goalMet = false;
    // The rich text in order.
    std::vector<TRetireRichLine> lines;
    QString chartTitle;
    ChartData chart;
    // "The maximum number of properties you can purchase is %d." and, for
    // purchase-sell-purchase, "The maximum number of times ...".
    QString maxPropsLabel;
    QString maxTimesLabel;
};

// A whole plan run: the plan record, its texts, its lines and its chart.
// rec's property fields must be loaded; rec.EnoughInvestingDollarsForOneProp
// is set.
TRetirePlanResults RetirePHResults(TRetireDataRec& rec, const TProperty& prop, const TRetireSource& src,
                                   const TRetirePHChoice& choice);
TRetirePlanResults RetirePSResults(TRetireDataRec& rec, const TProperty& prop, const TRetireSource& src,
                                   const TRetirePSChoice& choice);

struct TRetireResults {
    TRetirePlanResults purchaseHold;
    TRetirePlanResults purchaseSell;
    // The plan of a tab (1 or 2); nullptr for another.
    const TRetirePlanResults* forPlan(TRetirePlan plan) const;
};
// The last calculation of each plan (emptied by the reset list).
TRetireResults& lastRetireResults();
void resetLastRetireResults();
