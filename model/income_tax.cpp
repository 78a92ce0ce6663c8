/*
 * Works out the income tax of a month or a year and the taxes of a sale at each year end. One
 * template, calcTaxPeriod, serves both calendars: monthTaxArrays and yearTaxArrays bind the
 * matching arrays, a rule function computes a TTaxPeriodResult without touching an array, and
 * storePeriod writes it back. What passes from one period to the next is carriedOut, so periods
 * must run upwards from 1. CalcSaleYears reads year arrays filled beforehand and the sale figures
 * of each year's last month, so the sale by month has to come first.
 */
#include "model/income_tax.h"

#include "common/math/numeric.h"
#include "model/engine_messages.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "model/result_arrays.h"

#include <algorithm>

namespace {

// The arrays one tax step writes, for a month or a year.
template <class Arr>
struct TaxArrays {
    // The rules' input, hence const. The other members are written, and carriedOut is also read
    // back one period later.
    const Arr& taxableIncome;
    Arr& taxableIncomeMin0;
    Arr& suspendedLoss;
    Arr& carriedIn;
    Arr& carriedOut;
    Arr& suspendedUsed;
    Arr& allowanceDeducted;
    Arr& adjustedIncome;
    Arr& tax;
};

// The list is positional and its arrays share one type, so a swapped pair would still compile;
// keep the order of TaxArrays. The result holds references, so ar must outlive it.
TaxArrays<TDblMonthArr> monthTaxArrays(TMonthArrObj& ar) {
    return {ar.cfRETaxableIncomeArrMonth,          ar.cfRETaxableIncomeMin0ArrMonth,
            ar.cfMonthlySuspendedLossesArrMonth,   ar.cfCumSuspendedLossesAvailArrBeginMonth,
            ar.cfCumSuspendedLossesAvailArrEndMonth, ar.cfSuspendedLossesAllowedArrMonth,
            ar.cfPassiveLossesAllowedArrMonth,     ar.cfAdjustedRETaxableIncomeArrMonth,
            ar.cfTaxLiabilitySavingsArrMonth};
}

TaxArrays<TDblYearArr> yearTaxArrays(TYearArrObj& yar) {
    return {yar.cfRETaxableIncomeArrYear,           yar.cfRETaxableIncomeMin0ArrYear,
            yar.cfAnnualSuspendedLossesArrYear,     yar.cfCumSuspendedLossesAvailArrBeginYear,
            yar.cfCumSuspendedLossesAvailArrEndYear, yar.cfSuspendedLossesAllowedArrYear,
            yar.cfPassiveLossesAllowedArrYear,      yar.cfAdjustedRETaxableIncomeArrYear,
            yar.cfTaxLiabilitySavingsArrYear};
}

template <class Arr>
void storePeriod(const TaxArrays<Arr>& a, int i, const TTaxPeriodResult& r, bool active) {
    a.taxableIncomeMin0[i] = r.taxableIncomeMin0;
    a.suspendedLoss[i] = r.suspendedLoss;
    a.carriedIn[i] = r.carriedIn;
    a.carriedOut[i] = r.carriedOut;
    a.suspendedUsed[i] = r.suspendedUsed;
    // The passive rule leaves this array alone, so its element keeps what it held before the call.
    if (active)
        a.allowanceDeducted[i] = r.allowanceDeducted;
    a.adjustedIncome[i] = r.adjustedIncome;
    a.tax[i] = r.tax;
}

// Period i (a month or a year) by the investor's status; periodsPerYear
// divides the active investor's allowance (12 for a month, 1 for a year).
template <class Arr>
void calcTaxPeriod(const TProperty& prop, const TaxArrays<Arr>& a, int i, int periodsPerYear) {
    const TcfDataRec& dr = prop.DR;
    const double income = a.taxableIncome[i];
    // The passive and active rules take a fraction (28 becomes 0.28); the professional's rule
    // below gets the percent itself.
    const double rate = dr.cfInvestorTaxPct / 100;
    // Reads the element that the previous call wrote, so a skipped or repeated period would carry
    // a stale amount forward. Period 1 has no predecessor and starts from 0.
    const double carriedIn = i == 1 ? 0.0 : a.carriedOut[i - 1];
    switch (dr.cfInvestorStatus) {
    case TInvestorStatus::PassiveInvestor:
        storePeriod(a, i, CalcPassiveInvestorTax(income, carriedIn, rate), false);
        return;
    case TInvestorStatus::ActiveInvestor: {
        // The year's allowance is split evenly: 24,000 gives 2,000 a month. What one month leaves
        // unused is not moved to another month.
        const double allowance =
            GetPassiveLossAllowance(dr.cfInvestorStatus, dr.cfInvestorAnnualIncome) / periodsPerYear;
        storePeriod(a, i, CalcActiveInvestorTax(income, carriedIn, rate, allowance), true);
        return;
    }
    case TInvestorStatus::RealEstateProfessional:
        // Nothing is suspended for this status, so only the tax is stored and the period's other
        // elements stay as they were.
        a.tax[i] = CalcRealEstateProfessionalTax(income, dr.cfInvestorTaxPct);
        return;
    }
    engErrorMsg(QStringLiteral("CalcTaxLiability, cfInvestorStatus"));
}

}  // namespace

// Income of 1,000 with 1,500 carried in uses 1,000, carries out 500 and pays no tax. A loss of 400
// with 1,500 carried in is suspended whole, carries out 1,900 and gives no saving.
TTaxPeriodResult CalcPassiveInvestorTax(double income, double carriedIn, double rate) {
    TTaxPeriodResult r;
    r.carriedIn = carriedIn;
    r.suspendedLoss = income > 0 ? 0.0 : -income;
    if (income >= 0) {
        r.suspendedUsed = std::min(income, carriedIn);
        r.carriedOut = carriedIn - r.suspendedUsed;
    } else {
        // income is negative here, so subtracting it adds the loss to the amount carried.
        r.carriedOut = carriedIn - income;
    }
    r.taxableIncomeMin0 = std::max(income, 0.0);
    // suspendedUsed is at most the income and stays 0 for a loss, so the taxed income cannot fall
    // below 0.
    r.adjustedIncome = r.taxableIncomeMin0 - r.suspendedUsed;
    r.tax = r.adjustedIncome * rate;
    return r;
}

TTaxPeriodResult CalcActiveInvestorTax(double income, double carriedIn, double rate, double allowance) {
    if (income >= 0)
        return CalcPassiveInvestorTax(income, carriedIn, rate);
    TTaxPeriodResult r;
    r.carriedIn = carriedIn;
    // The allowance covers this period's loss only; losses carried in pass on untouched. With an
    // allowance of 2,000 and a rate of 0.28, a loss of 3,000 deducts 2,000, suspends 1,000 and
    // gives a tax of -560.
    r.allowanceDeducted = std::min(-income, allowance);
    r.suspendedLoss = -income - r.allowanceDeducted;
    r.carriedOut = carriedIn + r.suspendedLoss;
    r.adjustedIncome = -r.allowanceDeducted;
    r.tax = r.adjustedIncome * rate;
    return r;
}

double CalcRealEstateProfessionalTax(double income, double taxPct) { return taxPct * income / 100; }

void CalcTaxLiability(const TProperty& prop, TMonthArrObj& ar, int m) {
    // A month outside the arrays is passed over without a message.
    if (!TDblMonthArr::InRange(m))
        return;
    calcTaxPeriod(prop, monthTaxArrays(ar), m, 12);
}

void CalcTaxLiabilityYears(const TProperty& prop, const TprMaxCalcVarsRec& horizon, TYearArrObj& yar) {
    const auto a = yearTaxArrays(yar);
    const int years = std::min(horizon.MaxCalcYears, MaxYearArr);
    for (int y = 1; y <= years; ++y)
        calcTaxPeriod(prop, a, y, 1);
}

double CalcTaxOnOrdinaryIncomeAtSale(const TProperty& prop, const TMonthArrObj& ar, int m) {
    return ar.cfOrdinaryTaxableIncomeArrMonthNeg[m] * prop.DR.cfInvestorTaxPct / 100;
}

double CalcTaxOnCostRecAtSale(const TProperty& prop, const TMonthArrObj& ar, int m) {
    return ar.cfTotalCostRecTakenLTGArrMonth[m] * prop.DR.cfCostRecRecaptureRate / 100;
}

double CalcFedTaxOnGainAtSale(const TProperty& prop, const TMonthArrObj& ar, int m) {
    return ar.cfCapGainFromApprecArrMonthGt0[m] * prop.DR.cfFederalCapGainsTaxRate / 100;
}

double CalcStateTaxOnGainAtSale(const TProperty& prop, const TMonthArrObj& ar, int m) {
    return ar.cfCapGainFromApprecArrMonthGt0[m] * prop.DR.cfStateCapGainsTaxRate / 100;
}

double CalcUnamortizedLoanPointsNeg(const TProperty& prop, const TMonthArrObj& ar, int m) {
    // Points of 3,600 recovered at 10 a month stand at -3,590 after month 1 and -3,580 after month
    // 2. Later months build on the stored value of the month before, so that one must be written
    // first.
    if (m <= 1)
        return -GetCountedTotalPointsDollar(prop.DR) +
               ar.cfAllMtgPointsCostRecoveryArrMonth[1];
    return ar.cfUnamortizedLoanPointsArrMonthNeg[m - 1] + ar.cfAllMtgPointsCostRecoveryArrMonth[m];
}

void CalcSaleYears(const TProperty& prop, const TprMaxCalcVarsRec& horizon, const TMonthArrObj& ar,
                   TYearArrObj& yar) {
    const TcfDataRec& dr = prop.DR;
    const int years = std::min(horizon.MaxCalcYears, MaxYearArr);
    for (int y = 1; y <= years; ++y) {
        const double price = yar.cfAppreciatedPriceArrEndYear[y];
        const double costToSell = yar.cfCostToSellArrEndYear[y];

        // The reserve balance is left out here and added only to the total proceeds below.
        const double beforeTax = price - costToSell - yar.MYArr[1].MtgLoanBalanceArrEndYear[y] -
                                 yar.MYArr[2].MtgLoanBalanceArrEndYear[y] + yar.cfReleasedSavingsArrEndYear[y];
        yar.cfSaleProceedsBeforeTaxArrYear[y] = beforeTax;
        yar.cfTotalProceedsBeforeTaxArrYear[y] = beforeTax + yar.cfRepResArrYearBalanceGt0[y];

        const double gain = price - costToSell - yar.cfAdjustedBasisArrYear[y];
        yar.cfTotalGainLossArrYear[y] = gain;
        double recapture = 0;
        double fromApprec = 0;
        // A gain of 50,000 with 20,000 of recovery taken splits into 20,000 of recapture and
        // 30,000 of appreciation. With a loss both parts stay 0.
        if (gain > 0) {
            recapture = std::min(gain, yar.cfTotalCostRecTakenArrYear[y]);
            fromApprec = gain - recapture;
        }
        yar.cfTotalCostRecTakenLTGArrYear[y] = recapture;
        yar.cfCapGainFromApprecArrYear[y] = fromApprec;
        yar.cfCapGainFromApprecArrYearGt0[y] = std::max(fromApprec, 0.0);
        yar.cfLossAtDispositionArrYear[y] = gain < 0 ? gain : 0.0;

        // Month 12 stands for year 1, month 24 for year 2. Both figures are taken over with the
        // sign CalcSaleAtMonths gave them.
        const int lastMonth = 12 * y;
        yar.cfUnamortizedLoanPointsArrYearNeg[y] = ar.cfUnamortizedLoanPointsArrMonthNeg[lastMonth];
        yar.cfCumSuspendedLossesAvailArrEndYearNeg[y] = ar.cfCumSuspendedLossesAvailArrEndMonthNeg[lastMonth];
        yar.cfOrdinaryTaxableIncomeArrYearNeg[y] = yar.cfUnamortizedLoanPointsArrYearNeg[y] +
                                                   yar.cfCumSuspendedLossesAvailArrEndYearNeg[y] +
                                                   yar.cfLossAtDispositionArrYear[y];

        // Each tax is rounded on its own before it is deducted, so the proceeds after tax agree
        // with the four stored amounts.
        yar.cfTaxOnOrdinaryIncomeArrYear[y] =
            maRoundDollars(yar.cfOrdinaryTaxableIncomeArrYearNeg[y] * dr.cfInvestorTaxPct / 100);
        yar.cfTaxOnCostRecArrYearCombinedLTG[y] = maRoundDollars(recapture * dr.cfCostRecRecaptureRate / 100);
        yar.cfFedTaxOnGainArrYear[y] =
            maRoundDollars(yar.cfCapGainFromApprecArrYearGt0[y] * dr.cfFederalCapGainsTaxRate / 100);
        yar.cfStateTaxOnGainArrYear[y] =
            maRoundDollars(yar.cfCapGainFromApprecArrYearGt0[y] * dr.cfStateCapGainsTaxRate / 100);

        // A negative tax on ordinary income is a saving, and subtracting it raises the proceeds.
        const double afterTax = beforeTax - yar.cfTaxOnOrdinaryIncomeArrYear[y] -
                                yar.cfTaxOnCostRecArrYearCombinedLTG[y] - yar.cfFedTaxOnGainArrYear[y] -
                                yar.cfStateTaxOnGainArrYear[y];
        yar.cfSaleProceedsAfterTaxArrYear[y] = afterTax;
        yar.cfTotalProceedsAfterTaxArrYear[y] = afterTax + yar.cfRepResArrYearBalanceGt0[y];
    }
}
