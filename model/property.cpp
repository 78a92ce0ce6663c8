/*
 * Resets and compares the in-memory property and answers the questions that calculations and
 * screens put to it. The free functions take the property by reference and, apart from
 * PutIncMonthYearInProp, only read it. Mode choices feed the figures: the effective lease decides
 * which costs CalcExpenseYearTotal adds, and the itemized flags pick the escalators. Partial
 * resets share the work of Initialize, so an income field is cleared in one place. Expense and
 * other-income years count from 1 to 5, and an automatic future-value rate needs month 1 of the
 * arrays filled beforehand.
 */
#include "model/property.h"

#include "common/math/numeric.h"
#include "common/text/text_prims.h"
#include "model/result_arrays.h"

TProperty::TProperty() { Initialize(); }

void TProperty::Initialize() {
    ClearDataRec(DR);
    RRD.Clear();
    PropSLObj.Clear();
    PropImage.clear();
    ImageDesc.clear();
    FV = TFutureValueRec{};
    InitializeActiveIncome();
    ER = TExpenseDefRec{};
    ERA = TExpenseYearsArr{};
    // Must follow the assignment to ERA, which sets these flags to false, meaning dollars. The
    // year array starts at 1, not 0.
    for (int n = 1; n <= ItemizedYearCount; ++n) {
        ERA[n].cfUseTaxesPct = true;
        ERA[n].cfUseInsurancePct = true;
        ERA[n].cfUseMgtFeePct = true;
    }
    CO.Clear();
    // The unit-mix rows were emptied above, so a figure cached from the former rows must not be
    // reused.
    CO.InvalidateMixCalcGSI();
}

// Written out by hand, so a new data member must be added here too, while Assign copies it without
// a change. CO takes part, so the calculation state counts as well as the entered data.
bool TProperty::operator==(const TProperty& o) const {
    return PropImage == o.PropImage && ImageDesc == o.ImageDesc && DR == o.DR && RRD == o.RRD &&
           PropSLObj == o.PropSLObj && SameStringList(UnitMixRowSL, o.UnitMixRowSL) &&
           SameStringList(VacancyDescSL, o.VacancyDescSL) && IR == o.IR && OIRA == o.OIRA && ER == o.ER &&
           ERA == o.ERA && FV == o.FV && CO == o.CO;
}

void TProperty::InitializeActiveIncome() {
    IR = TIncomeRec{};
    UnitMixRowSL.clear();
    VacancyDescSL.clear();
    OIRA = TOtherIncomeYearsArr{};
}

void TProperty::InitializeItmActiveIncome() {
    // The copy has to be taken before the reset, which replaces the whole of IR. A field not
    // copied back below, such as cfItmOIncomeEscPct, ends at its default.
    const TIncomeRec kept = IR;
    InitializeActiveIncome();
    IR.cfUseItemizedIncome = kept.cfUseItemizedIncome;
    IR.cfUseComIncMonthYear = kept.cfUseComIncMonthYear;
    IR.cfUseResIncMonthYear = kept.cfUseResIncMonthYear;
    IR.cfEstGSI = kept.cfEstGSI;
    IR.cfEstVacancyPct = kept.cfEstVacancyPct;
    IR.cfEstRentEscPct = kept.cfEstRentEscPct;
    IR.cfEstOIncome = kept.cfEstOIncome;
    IR.cfEstOIncomeEscPct = kept.cfEstOIncomeEscPct;
}

void TProperty::InitializeEstActiveIncome() {
    IR.cfEstGSI = 0;
    IR.cfEstVacancyPct = 0;
    IR.cfEstRentEscPct = 0;
    IR.cfEstOIncome = 0;
    IR.cfEstOIncomeEscPct = 0;
}

void TProperty::InitializeActiveExpenses() {
    InitializeItmActiveExpenses();
    InitializeEstActiveExpenses();
}

// Touches only the escalator in ER: the expense descriptions, the itemized flag and the month/year
// mode stay as they were.
void TProperty::InitializeItmActiveExpenses() {
    ERA = TExpenseYearsArr{};
    ER.cfItmExpenseEscPct = 0;
}

void TProperty::InitializeEstActiveExpenses() {
    ER.cfEstExpenses = 0;
    ER.cfEstExpenseEscPct = 0;
}

// ---------------------------------------------------------------------------

bool PropTypeIsCommercial(const TProperty& prop) { return PropTypeIsCommercial(prop.DR.cfPropType); }
bool GetAnalHidesTaxes(const TProperty& prop) { return prop.DR.cfAnalHidesTaxes; }
TInvestorStatus GetInvestorStatus(const TProperty& prop) { return prop.DR.cfInvestorStatus; }

bool UsesItemizedIncome(const TProperty& prop) { return prop.IR.cfUseItemizedIncome; }
bool UsesEstimatedIncome(const TProperty& prop) { return !prop.IR.cfUseItemizedIncome; }
bool UsesItemizedExpenses(const TProperty& prop) { return prop.ER.cfUseItemizedExpenses; }

TcfUseMonthYear GetIncMonthYearFromProp(const TProperty& prop) {
    return PropTypeIsCommercial(prop) ? prop.IR.cfUseComIncMonthYear : prop.IR.cfUseResIncMonthYear;
}

// Writes only the mode that belongs to the current property type. The other one keeps its value
// and applies again if the type changes back.
void PutIncMonthYearInProp(TProperty& prop, TcfUseMonthYear mode) {
    if (PropTypeIsCommercial(prop))
        prop.IR.cfUseComIncMonthYear = mode;
    else
        prop.IR.cfUseResIncMonthYear = mode;
}

QString IncMonthYearToStr(TcfUseMonthYear mode) {
    switch (mode) {
    case TcfUseMonthYear::cfUseMonth: return QStringLiteral("Monthly Numbers");
    case TcfUseMonthYear::cfUseYear: return QStringLiteral("Annual Numbers");
    default: return QString();
    }
}

QString GetIncMonthYearStrFromProp(const TProperty& prop) { return IncMonthYearToStr(GetIncMonthYearFromProp(prop)); }

QString MonthYearToStr(TcfUseMonthYear mode) {
    switch (mode) {
    case TcfUseMonthYear::cfUseMonth: return QStringLiteral("Monthly");
    case TcfUseMonthYear::cfUseYear: return QStringLiteral("Annual");
    default: return QString();
    }
}

QString GetExpMonthYearStr(const TProperty& prop) { return MonthYearToStr(prop.ER.cfUseExpMonthYear); }

// The first argument is the word sought, the second the text searched. "Monthly" and "Monthly
// Numbers" therefore both give cfUseMonth, so one routine reads the texts of both MonthYearToStr
// and IncMonthYearToStr. Anything else, an empty selection included, counts as annual.
TMonthYearInfo GetMonthYearInfoFromCombo(const QString& selectedText) {
    if (stContainsText(QStringLiteral("Monthly"), selectedText))
        return {TcfUseMonthYear::cfUseMonth, QStringLiteral("Monthly"), QStringLiteral("Month")};
    return {TcfUseMonthYear::cfUseYear, QStringLiteral("Annual"), QStringLiteral("Year")};
}

TcfUseMonthYear GetMonthYearFromCombo(const QString& t) { return GetMonthYearInfoFromCombo(t).mode; }
QString GetMonthYearWordFromCombo(const QString& t) { return GetMonthYearInfoFromCombo(t).word; }
QString GetMonthYearColumnWordFromCombo(const QString& t) { return GetMonthYearInfoFromCombo(t).columnWord; }

// ---------------------------------------------------------------------------

TLease EffectiveLeaseType(const TProperty& prop) {
    return PropTypeIsCommercial(prop) ? prop.DR.cfLeaseType : TLease::cfOtherLease;
}

// Each wider net lease takes one more cost off the owner: taxes first, then insurance, then
// repairs. An undefined lease value lands in the default, so the owner pays.
bool OwnerPaysTaxes(const TProperty& prop) {
    switch (EffectiveLeaseType(prop)) {
    case TLease::cfSingleNetLease:
    case TLease::cfDoubleNetLease:
    case TLease::cfTripleNetLease: return false;
    default: return true;
    }
}

bool OwnerPaysInsurance(const TProperty& prop) {
    switch (EffectiveLeaseType(prop)) {
    case TLease::cfDoubleNetLease:
    case TLease::cfTripleNetLease: return false;
    default: return true;
    }
}

bool OwnerPaysRepairMaint(const TProperty& prop) { return EffectiveLeaseType(prop) != TLease::cfTripleNetLease; }

// ---------------------------------------------------------------------------

double GetRentEscalatorPct(const TProperty& prop) {
    // Both rates stay stored side by side; the flag only chooses between them, so switching modes
    // loses neither.
    return UsesItemizedIncome(prop) ? prop.IR.cfUnitMixHighestMonthNumGsiEscalator : prop.IR.cfEstRentEscPct;
}

double GetOtherIncomeEscalatorPct(const TProperty& prop) {
    return UsesItemizedIncome(prop) ? prop.IR.cfItmOIncomeEscPct : prop.IR.cfEstOIncomeEscPct;
}

double GetExpenseEscalatorPct(const TProperty& prop) {
    // Estimates given as a percent of GOI share the itemized escalator. cfEstExpenseEscPct counts
    // only for estimates in dollars or per unit.
    if (UsesItemizedExpenses(prop) || prop.ER.cfUseEstExpensesAs == TUseEstExpensesAs::AsPctGOI)
        return prop.ER.cfItmExpenseEscPct;
    return prop.ER.cfEstExpenseEscPct;
}

double GetFutureValueForPeriod(int n, const TProperty& prop) {
    switch (n) {
    case 1: return prop.FV.cfFutureValue1;
    case 2: return prop.FV.cfFutureValue2;
    case 3: return prop.FV.cfFutureValue3;
    default: return prop.FV.cfFutureValue4;
    }
}

// Annualizes month 1 alone, so later changes in income have no effect. With a price of 300,000, an
// NOI of 2,000 a month gives 24,000 a year and a cap rate of 8; a GSI of 2,500 a month gives
// 30,000 a year and a multiplier of 10. The two divide in opposite directions: income by price,
// then price by income.
double GetAutoFutureValueRate(const TProperty& prop, const TMonthArrObj& ar) {
    const double price = GetMarketPriceOrCurrentValueDblFromDR(prop.DR);
    switch (prop.DR.cfUseFutureValue) {
    case TUseFutureValue::cfUseCapRate: return maRoundTo2(maPercentOf(ar.cfNOIArrMonth[1] * 12, price));
    case TUseFutureValue::cfUseGRM: return maRoundTo2(maSafeDiv(price, ar.cfGSIArrMonth[1] * 12));
    default: return 0;
    }
}

double GetFutureValueRateForYear(int n, const TProperty& prop, const TMonthArrObj& ar) {
    switch (prop.DR.cfUseFutureValue) {
    case TUseFutureValue::cfUseSAppreciation: return prop.FV.cfFutureValue1;
    case TUseFutureValue::cfUseAppreciation: return GetFutureValueForPeriod(n, prop);
    case TUseFutureValue::cfUseCapRate:
    case TUseFutureValue::cfUseGRM:
        // A zero cfFutureValue1 means automatic even in manual mode, whatever the other three
        // fields hold. In manual mode n counts the stored figures, not years: n = 1 reads the
        // current figure and n = 2 the one kept for year 1.
        if (prop.DR.cfFutureValuePopulate == TFutureValuePopulate::ManualPopulate && !maIsZero(prop.FV.cfFutureValue1))
            return GetFutureValueForPeriod(n, prop);
        return GetAutoFutureValueRate(prop, ar);
    }
    // Reached only when cfUseFutureValue holds an undefined ordinal.
    return 0;
}

// ---------------------------------------------------------------------------

double GetDollarsFromPctOrDollars(bool isPct, double value, double base) {
    // Percents are whole figures, not fractions: 1.5 on a base of 200,000 gives 3,000.
    return isPct ? base * value / 100 : value;
}

double GetDollarsFromPctOrDollarsByPeriod(bool isPct, bool isAnnual, double value, double base) {
    const double d = GetDollarsFromPctOrDollars(isPct, value, base);
    // Only the percent form is divided, because its base is a yearly one; a dollar value is taken
    // as already given for the period. On a base of 200,000, 1.2 percent is 2,400 a year or 200 a
    // month, while 200 dollars stays 200.
    return isPct && !isAnnual ? d / 12 : d;
}

double GetPctFromDollarsOrPct(bool isPct, double value, double base) {
    return isPct ? value : maSafeDiv(value * 100, base);
}

// The percent applies to the same acquire price in every year, so these taxes change from year to
// year only through the year's own entry.
double GetTaxesDollarsForYear(const TProperty& prop, int n) {
    const TExpenseRecYear& y = prop.ERA[n];
    return GetDollarsFromPctOrDollars(y.cfUseTaxesPct, y.cfTaxesPctDol, GetAcquirePriceFromDRDbl(prop.DR));
}

double GetInsuranceDollarsForYear(const TProperty& prop, int n) {
    const TExpenseRecYear& y = prop.ERA[n];
    return GetDollarsFromPctOrDollars(y.cfUseInsurancePct, y.cfInsurancePctDol, GetAcquirePriceFromDRDbl(prop.DR));
}

// Adds up the single amounts and does not read the stored totals in the year record. With a GOI of
// 40,000, a 5 percent fee gives 2,000; utilities of 1,200 and repairs of 500 make 3,700 under a
// double net lease. A triple net lease drops the repairs as well and leaves 3,200.
double CalcExpenseYearTotal(const TProperty& prop, int n, double goiOfYear) {
    const TExpenseRecYear& y = prop.ERA[n];
    double total = GetDollarsFromPctOrDollars(y.cfUseMgtFeePct, y.cfMgtFeePctDol, goiOfYear) +
                   daSumAmountArr(y.cfUtilitiesAmountArr) + daSumAmountArr(y.cfServicesAmountArr) +
                   daSumAmountArr(y.cfOtherExpensesAmountArr);
    if (OwnerPaysTaxes(prop))
        total += GetTaxesDollarsForYear(prop, n);
    if (OwnerPaysInsurance(prop))
        total += GetInsuranceDollarsForYear(prop, n);
    if (OwnerPaysRepairMaint(prop))
        total += y.cfRepairMaint;
    return total;
}

QString GetTaxesPctOfPriceStr(const TProperty& prop) {
    return QStringLiteral("% of ") + GetAcquirePriceStrFromDR(prop.DR);
}

QString GetInsurancePctOfPriceStr(const TProperty& prop) { return GetTaxesPctOfPriceStr(prop); }

// Compares with a label built afresh from the property. A text made before the acquire price label
// changed no longer matches and is taken as not being the percent form.
bool TaxesStrIsPctOfPrice(const TProperty& prop, const QString& text) { return text == GetTaxesPctOfPriceStr(prop); }

bool InsuranceStrIsPctOfPrice(const TProperty& prop, const QString& text) {
    return text == GetInsurancePctOfPriceStr(prop);
}

bool IsPctOfGOIStr(const QString& text) { return text == QLatin1String("% of GOI"); }

// ---------------------------------------------------------------------------

double GetOtherIncomeYearTotal(const TProperty& prop, int n) { return daSumAmountArr(prop.OIRA[n]); }

// The reference points into prop, so it must not outlive the property.
const TcfCapAddFutureRec& GetCapAddFutureRec(const TProperty& prop, int n) { return prop.DR.cfCapAddFutureRecArr[n]; }

double GetCapAddCurrentForMonth(const TProperty& prop, int m) {
    double s = 0;
    // Several additions may fall in the same month, so the loop runs through all records: 5,000
    // and 2,000 in month 6 give 7,000. A month without additions gives 0.
    for (const auto& r : prop.DR.cfCapAddFutureRecArr)
        if (r.cfCapAddMonth == m)
            s += r.cfCapAddAmount;
    return s;
}

double GetBasisAdjTotal(const TProperty& prop) { return prop.DR.cfBasisAdjTotal; }
double GetRepResBuyerUpFrontDollars(const TProperty& prop) { return prop.RRD.BuyerUpFrontDollars; }
double GetRepResSellerUpFrontDollars(const TProperty& prop) { return prop.RRD.SellerUpFrontDollars; }

// Not held at zero: a total of 10,000 with a seller reserve of 12,000 gives -2,000.
double GetBasisAdjTotalLessSellerReserves(const TProperty& prop) {
    return prop.DR.cfBasisAdjTotal - prop.RRD.SellerUpFrontDollars;
}

// A row counts by its description alone; the first one that is not blank ends the search.
bool AnyRehabDescGiven(const TProperty& prop) {
    for (const auto& r : prop.DR.ffRehabRecArr)
        if (stNotBlank(r.daDesc))
            return true;
    return false;
}

// The pieces meet without a jump: 100,000 still gives 25,000, 120,000 gives 25,000 - 20,000 / 2 =
// 15,000, and 150,000 gives 0. RealEstateProfessional also gets 0 here.
double GetPassiveLossAllowance(TInvestorStatus status, double annualIncome) {
    if (status != TInvestorStatus::ActiveInvestor)
        return 0;
    if (annualIncome < 100000)
        return 25000;
    if (annualIncome <= 150000)
        return 25000 - (annualIncome - 100000) / 2;
    return 0;
}

// Tabs are turned into blanks first, so that a tab at either end is trimmed too.
QString GetTrimmedAddressFromProp(const TProperty& prop) { return stTrim(stTabsToSingleSpaces(prop.DR.cfAddress)); }
QString GetPropDescFromProp(const TProperty& prop) { return prop.DR.cfPropDesc; }
QString GetCloneDescFromProp(const TProperty& prop) { return prop.DR.cfCloneDesc; }
