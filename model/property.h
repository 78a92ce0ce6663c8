#pragma once
// TProperty: one property in memory: the record DR with the income,
// other-income, expense, future-value, reserve and text-list data, the
// unit-mix rows, the main photo (JPEG bytes) and the calculation object.
//
// Every part is held by value, so a copy (Assign, or the copy operations) is a
// deep copy: data-entry dialogs edit copies and the main window keeps an undo
// copy. Qt's containers share their data until one side changes, so copies
// are cheap.

#include "common/text/string_list.h"
#include "model/calc_objects.h"
#include "model/checked_array.h"
#include "model/data_rec.h"
#include "model/desc_amount.h"
#include "model/property_enums.h"
#include "model/rep_reserves_data.h"
#include "model/unit_mix_slot.h"

#include <QByteArray>
#include <QString>

#include <memory>

class TMonthArrObj;

inline constexpr int ItemizedYearCount = 5;  // itemized income and expense years 1..5

struct TIncomeRec {
    bool cfUseItemizedIncome = false;  // income from the unit mix rather than estimated
    TcfUseMonthYear cfUseComIncMonthYear = TcfUseMonthYear::cfUseMonth;  // commercial rows: monthly or yearly
    TcfUseMonthYear cfUseResIncMonthYear = TcfUseMonthYear::cfUseMonth;  // residential rows
    double cfEstGSI = 0;           // estimated gross scheduled income, per year
    double cfEstVacancyPct = 0;
    double cfEstRentEscPct = 0;    // yearly rent escalation
    double cfEstOIncome = 0;       // estimated other income, per year
    double cfEstOIncomeEscPct = 0;
    double cfItmOIncomeEscPct = 0;  // itemized other income beyond its last given year
    double cfUnitMixHighestMonthNumGsiEscalator = 0;  // unit-mix income beyond the highest slot month
    TUnitMixMonthDataArr cfUnitMixMonthDataArr;       // slots 0..9
    TdaDescArr cfOtherIncomeDescArr;                  // 25 descriptions of other income

    bool operator==(const TIncomeRec&) const = default;
};

struct TExpenseDefRec {
    bool cfUseItemizedExpenses = false;
    TcfUseMonthYear cfUseExpMonthYear = TcfUseMonthYear::cfUseMonth;
    TUseEstExpensesAs cfUseEstExpensesAs = TUseEstExpensesAs::AsPctGOI;
    double cfEstExpenses = 0;  // percent of GOI, dollars per year or dollars per unit per year
    double cfEstExpenseEscPct = 0;
    double cfItmExpenseEscPct = 0;  // beyond the last itemized year
    TdaDescArr cfUtilitiesDescArr;
    TdaDescArr cfServicesDescArr;
    TdaDescArr cfOtherExpensesDescArr;

    bool operator==(const TExpenseDefRec&) const = default;
};

// One itemized expense year. Taxes and insurance are a percent of the acquire
// price when their flag is set, else dollars per year; the management fee a
// percent of the year's gross operating income, else dollars.
struct TExpenseRecYear {
    bool cfUseTaxesPct = false;
    double cfTaxesPctDol = 0;
    bool cfUseInsurancePct = false;
    double cfInsurancePctDol = 0;
    bool cfUseMgtFeePct = false;
    double cfMgtFeePctDol = 0;
    double cfRepairMaint = 0;
    double cfUtilitiesTotal = 0;
    TdaAmountArr cfUtilitiesAmountArr;
    double cfServicesTotal = 0;
    TdaAmountArr cfServicesAmountArr;
    double cfOtherExpensesTotal = 0;
    TdaAmountArr cfOtherExpensesAmountArr;
    double cfItemizedAnnualExpensesYearTotal = 0;

    bool operator==(const TExpenseRecYear&) const = default;
};

// For appreciation by year: the rates of years 1, 2, 3 and 4 onward; for a
// single appreciation rate only cfFutureValue1 counts; for cap rate and gross
// rent multiplier cfFutureValue1 is the current figure (0: fill automatically)
// and 2, 3, 4 serve years 1, 2 and 3 onward.
struct TFutureValueRec {
    double cfFutureValue1 = 0;
    double cfFutureValue2 = 0;
    double cfFutureValue3 = 0;
    double cfFutureValue4 = 0;

    bool operator==(const TFutureValueRec&) const = default;
};

// Itemized other income: 25 amounts for each of the years 1 to 5.
using TOtherIncomeYearsArr = TCheckedArr<TdaAmountArr, 1, ItemizedYearCount, TArrKind::ExpenseYear>;
// Itemized expenses of the years 1 to 5.
using TExpenseYearsArr = TCheckedArr<TExpenseRecYear, 1, ItemizedYearCount, TArrKind::ExpenseYear>;

class TProperty {
public:
    // A new property (Initialize).
    TProperty();
    static std::unique_ptr<TProperty> Create() { return std::make_unique<TProperty>(); }

    QByteArray PropImage;  // the main photo, JPEG bytes; empty when none
    QString ImageDesc;     // caption of the photo
    TcfDataRec DR;
    TRepReservesData RRD;
    TStringListObj PropSLObj;
    StringList UnitMixRowSL;   // one line per tenant or unit type (the rent-roll formats)
    StringList VacancyDescSL;  // the six vacancy categories after "Occupied"
    TIncomeRec IR;
    TOtherIncomeYearsArr OIRA;
    TExpenseDefRec ER;
    TExpenseYearsArr ERA;
    TFutureValueRec FV;
    TCalcObj CO;

    // Back to the state of a new property: DR cleared with its defaults,
    // reserves, lists, photo, future values, income and expenses cleared, the
    // taxes, insurance and management fee of each expense year marked as
    // percents, and CO cleared (its unit-mix cache invalidated).
    void Initialize();
    // Copies every part, the calculation object included.
    void Assign(const TProperty& source) { *this = source; }

    // Partial resets.
    // IR, the unit-mix rows, the vacancy descriptions and OIRA cleared.
    void InitializeActiveIncome();
    // As InitializeActiveIncome, keeping cfUseItemizedIncome, both month/year
    // modes and the five estimated fields.
    void InitializeItmActiveIncome();
    // Zeroes only the five estimated income fields.
    void InitializeEstActiveIncome();
    // InitializeItmActiveExpenses followed by InitializeEstActiveExpenses.
    void InitializeActiveExpenses();
    // ERA and cfItmExpenseEscPct zeroed.
    void InitializeItmActiveExpenses();
    // cfEstExpenses and cfEstExpenseEscPct zeroed.
    void InitializeEstActiveExpenses();

    bool operator==(const TProperty& o) const;
};

// ---------------------------------------------------------------------------
// Classification

bool PropTypeIsCommercial(const TProperty& prop);
bool GetAnalHidesTaxes(const TProperty& prop);
TInvestorStatus GetInvestorStatus(const TProperty& prop);

// ---------------------------------------------------------------------------
// Income and expense modes

bool UsesItemizedIncome(const TProperty& prop);
bool UsesEstimatedIncome(const TProperty& prop);
bool UsesItemizedExpenses(const TProperty& prop);
// cfUseComIncMonthYear for a commercial property, else cfUseResIncMonthYear.
TcfUseMonthYear GetIncMonthYearFromProp(const TProperty& prop);
void PutIncMonthYearInProp(TProperty& prop, TcfUseMonthYear mode);
// "Monthly Numbers", "Annual Numbers", empty for cfUseOnce (and undefined values).
QString IncMonthYearToStr(TcfUseMonthYear mode);
// The text of the property's mode: also the item that an income-mode combo selects.
QString GetIncMonthYearStrFromProp(const TProperty& prop);
// "Monthly", "Annual", or empty.
QString MonthYearToStr(TcfUseMonthYear mode);
QString GetExpMonthYearStr(const TProperty& prop);

// From a combo box's selected text: it means monthly when it contains
// "Monthly" (ASCII case ignored).
struct TMonthYearInfo {
    TcfUseMonthYear mode;  // cfUseMonth or cfUseYear
    QString word;          // "Monthly" or "Annual"
    QString columnWord;    // "Month" or "Year"
};
TcfUseMonthYear GetMonthYearFromCombo(const QString& selectedText);
QString GetMonthYearWordFromCombo(const QString& selectedText);
QString GetMonthYearColumnWordFromCombo(const QString& selectedText);
TMonthYearInfo GetMonthYearInfoFromCombo(const QString& selectedText);

// ---------------------------------------------------------------------------
// Net leases. The lease is a commercial one: any other property type is
// treated as cfOtherLease everywhere (the expense totals included).

TLease EffectiveLeaseType(const TProperty& prop);
// False under a single, double or triple net lease.
bool OwnerPaysTaxes(const TProperty& prop);
// False under a double or triple net lease.
bool OwnerPaysInsurance(const TProperty& prop);
// False under a triple net lease.
bool OwnerPaysRepairMaint(const TProperty& prop);

// ---------------------------------------------------------------------------
// Escalators and future values

double GetRentEscalatorPct(const TProperty& prop);
double GetOtherIncomeEscalatorPct(const TProperty& prop);
double GetExpenseEscalatorPct(const TProperty& prop);
// cfFutureValue1, 2 or 3 for n = 1, 2 or 3, cfFutureValue4 for any other n.
double GetFutureValueForPeriod(int n, const TProperty& prop);
// The cap rate from month 1's NOI or the gross rent multiplier from month 1's
// GSI over the market price or current value, rounded to 2 decimals; 0 for
// the appreciation methods. The month arrays must hold month 1's income.
double GetAutoFutureValueRate(const TProperty& prop, const TMonthArrObj& ar);
// The future-value figure of period n by the property's method.
double GetFutureValueRateForYear(int n, const TProperty& prop, const TMonthArrObj& ar);

// ---------------------------------------------------------------------------
// Percent and dollar conversions (a zero base or divisor gives 0)

// base x value / 100 when the value is a percent, else the value.
double GetDollarsFromPctOrDollars(bool isPct, double value, double base);
// As above, divided by 12 when the percent form is not annual.
double GetDollarsFromPctOrDollarsByPeriod(bool isPct, bool isAnnual, double value, double base);
// The value when it is a percent; otherwise value x 100 / base.
double GetPctFromDollarsOrPct(bool isPct, double value, double base);
// Expense year n (1 to 5): taxes and insurance in dollars, a percent taken of
// the acquire price.
double GetTaxesDollarsForYear(const TProperty& prop, int n);
double GetInsuranceDollarsForYear(const TProperty& prop, int n);
// The year total of expense year n: taxes + insurance + management fee +
// repairs + utilities + services + other expenses, leaving out what the
// tenant pays under the property's effective lease. A management fee in
// percent is taken of goiOfYear (the gross operating income of year n).
double CalcExpenseYearTotal(const TProperty& prop, int n, double goiOfYear);
// "% of " + GetAcquirePriceStrFromDR ("% of Purchase Price", ...).
QString GetTaxesPctOfPriceStr(const TProperty& prop);
QString GetInsurancePctOfPriceStr(const TProperty& prop);
bool TaxesStrIsPctOfPrice(const TProperty& prop, const QString& text);
bool InsuranceStrIsPctOfPrice(const TProperty& prop, const QString& text);
// Equality with "% of GOI".
bool IsPctOfGOIStr(const QString& text);

// ---------------------------------------------------------------------------
// Other income, capital additions, basis and reserves

// The 25 amounts of other-income year n (1 to 5).
double GetOtherIncomeYearTotal(const TProperty& prop, int n);
// Planned capital addition n (1 to 12).
const TcfCapAddFutureRec& GetCapAddFutureRec(const TProperty& prop, int n);
// The planned additions made in projection month m.
double GetCapAddCurrentForMonth(const TProperty& prop, int m);
double GetBasisAdjTotal(const TProperty& prop);
double GetRepResBuyerUpFrontDollars(const TProperty& prop);
double GetRepResSellerUpFrontDollars(const TProperty& prop);
// cfBasisAdjTotal less the seller's up-front reserve.
double GetBasisAdjTotalLessSellerReserves(const TProperty& prop);
// True when one of the 25 rehab descriptions is not blank.
bool AnyRehabDescGiven(const TProperty& prop);

// ---------------------------------------------------------------------------
// Tax

// For ActiveInvestor: 25,000 below an income of 100,000, then less half of
// the income above 100,000, 0 above 150,000. Any other status: 0.
double GetPassiveLossAllowance(TInvestorStatus status, double annualIncome);

// ---------------------------------------------------------------------------
// Texts

// cfAddress with tabs as blanks, runs of blanks as one, both ends trimmed.
QString GetTrimmedAddressFromProp(const TProperty& prop);
QString GetPropDescFromProp(const TProperty& prop);
QString GetCloneDescFromProp(const TProperty& prop);
