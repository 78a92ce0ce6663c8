#include "analysis/core/fixflip_calc.h"

#include "common/math/numeric.h"
#include "common/messages.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "model/level_payment.h"
#include "model/mortgage_amounts.h"
#include "model/mortgage_rates.h"

#include <algorithm>

using Mode = TcfAnnualMonthlyPctPurchasePrice;

double GetValueFromAnnualMonthlyPctPurchasePriceData(Mode mode, double purchasePrice, double holdMonths,
                                                     double value) {
    switch (mode) {
    case Mode::FixFlipAsAnnualDollars:
        return value * (holdMonths / 12.0);
    case Mode::FixFlipAsMonthlyDollars:
        return value * holdMonths;
    case Mode::FixFlipTaxesAsAnnualPctOfPurchasePrice:
        return holdMonths * ((value / 100.0 * purchasePrice) / 12.0);
    }
    // An unknown mode counts nothing: a made-up amount would flow into every total.
    viErrorMsg(QStringLiteral(
        "GetValueFromAnnualMonthlyPctPurchasePriceData, invalid AnnualMonthlyPctPurchasePriceType"));
    return 0;
}

QString GetFixFlipTaxesDescFromDR(Mode mode, double /*purchasePrice*/, double holdMonths, double value) {
    switch (mode) {
    case Mode::FixFlipAsAnnualDollars:
        return QStringLiteral("%1 * %2  (Annual Dollars * (Months/12))")
            .arg(stDTM0Nb(value), stDblToStrCommas1(holdMonths / 12.0));
    case Mode::FixFlipAsMonthlyDollars:
        return QStringLiteral("%1 x %2  (Months x Monthly Dollars)").arg(stDblToStrCommas0(holdMonths), stDTM0Nb(value));
    case Mode::FixFlipTaxesAsAnnualPctOfPurchasePrice:
        return QStringLiteral("%1 months at %2 of Purchase Price").arg(stDblToStrCommas0(holdMonths), stDTPct1Nb(value));
    }
    viErrorMsg(QStringLiteral("GetFixFlipTaxesDescFromDR, invalid ffFixFlipTaxesType"));
    return QStringLiteral("???");
}

double GetFixFlipTaxesFromDR(const TcfDataRec& dr) {
    return GetValueFromAnnualMonthlyPctPurchasePriceData(dr.ffTaxesType, dr.cfAcquirePrice, dr.ffEstHoldMonths,
                                                         dr.ffTaxesValue);
}

QString GetFixFlipTaxesNotesFromDR(const TcfDataRec& dr) {
    return GetFixFlipTaxesDescFromDR(dr.ffTaxesType, dr.cfAcquirePrice, dr.ffEstHoldMonths, dr.ffTaxesValue);
}

double GetFixFlipInsuranceFromDR(const TcfDataRec& dr) {
    return GetValueFromAnnualMonthlyPctPurchasePriceData(dr.ffInsuranceType, dr.cfAcquirePrice, dr.ffEstHoldMonths,
                                                         dr.ffInsuranceValue);
}

QString GetFixFlipInsuranceNotesFromDR(const TcfDataRec& dr) {
    return GetFixFlipTaxesDescFromDR(dr.ffInsuranceType, dr.cfAcquirePrice, dr.ffEstHoldMonths,
                                     dr.ffInsuranceValue);
}

namespace {

bool paysInterestOnly(TcfMtgType t) {
    return t == TcfMtgType::FixedInterestOnly || t == TcfMtgType::FixedInterestToAccrue;
}

void fillLoan(int n, const TcfDataRec& dr, double purchasePrice, int holdPayments, TffLoanRec& loan) {
    loan.DownPayment = GetMtgDownPmtDollarFromDR(n, dr);
    if (!MtgDataValidNoMsg(n, dr))
        return;
    const TMortgage& mtg = dr.cfMtgArr[n];
    loan.LoanAmount = GetMtgLoanAmountFromDR(n, dr);
    // The loan's own share of the price: a second mortgage is not "everything
    // but its down payment".
    loan.LoanLTV = maPercentOf(loan.LoanAmount, purchasePrice);
    loan.LoanInterestRate = GetMtgInterestPctAtMonth(n, dr, 1);
    loan.LoanAmortYears = maSafeTrunc(mtg.MtgAmortPeriod);
    loan.LoanAmortMonths = loan.LoanAmortYears * 12;
    if (paysInterestOnly(mtg.MtgType)) {
        loan.MonthlyInterest = (loan.LoanInterestRate * loan.LoanAmount / 100.0) / 12.0;
        loan.MonthlyPrincipal = 0;
        loan.LoanPayoff = loan.LoanAmount;
    } else {
        loan.MonthlyPrincipal = CalcPmtPrincipal(loan.LoanAmortMonths, 1, loan.LoanAmount, loan.LoanInterestRate);
        loan.MonthlyInterest = CalcPmtInterest(loan.LoanAmortMonths, 1, loan.LoanAmount, loan.LoanInterestRate);
        // Every payment of the hold repays principal, not only the first.
        const double balance =
            holdPayments <= 0 || loan.LoanAmortMonths <= 0 ? loan.LoanAmount
                              : CalcBalanceAfterPmt(loan.LoanAmortMonths, holdPayments, loan.LoanAmount,
                                                    loan.LoanInterestRate);
        loan.LoanPayoff = std::max(0.0, balance);
    }
    loan.MonthlyPAndI = loan.MonthlyInterest + loan.MonthlyPrincipal;
    loan.LoanPoints = GetMtgPointsPctFromDR(n, dr);
    loan.LoanPointsDollars = loan.LoanPoints / 100.0 * loan.LoanAmount;
    loan.LoanClosingCostsDollars = GetMtgClosingCostsDollarFromDR(n, dr);
    loan.LoanClosingCostsPct = GetMtgClosingCostsPctFromDR(n, dr);
}

}  // namespace

void CalcFixFlipRec(const TcfDataRec& dr, TffCalcRec& r) {
    RoundDollarsScope rounding(dr.cfRoundDollars);
    r = TffCalcRec{};
    r.PurchasePrice = dr.cfAcquirePrice;
    r.AfterRepairValue = dr.cfMarketPrice;
    r.EstimatedHoldMonths = dr.ffEstHoldMonths;
    const int holdPayments = maSafeTrunc(r.EstimatedHoldMonths);

    for (int n = 1; n <= 2; ++n) {
        TffLoanRec& loan = r.LoanRecArr[n];
        fillLoan(n, dr, r.PurchasePrice, holdPayments, loan);
        r.TotalLoanAmount += loan.LoanAmount;
        r.TotalLoanPayoff += loan.LoanPayoff;
        r.TotalLoanPointsDollars += loan.LoanPointsDollars;
        r.TotalDownPayment += loan.DownPayment;
        r.TotalMonthlyPrincipal += loan.MonthlyPrincipal;
        r.TotalMonthlyInterest += loan.MonthlyInterest;
        r.TotalMonthlyPAndI += loan.MonthlyPAndI;
    }
    r.TotalPrincipal = r.EstimatedHoldMonths * r.TotalMonthlyPrincipal;
    r.TotalInterest = r.EstimatedHoldMonths * r.TotalMonthlyInterest;
    r.TotalPAndI = r.EstimatedHoldMonths * r.TotalMonthlyPAndI;
    r.TotalLTV = maPercentOf(r.TotalLoanAmount, r.PurchasePrice);

    r.EstimatedRehabCosts = dr.ffRehabTotal;
    r.TotalLoanClosingCostsDollars = GetTotalClosingCostsDollar(dr);
    r.OtherPurchaseCosts = dr.ffOtherPurchaseCostsTotal;

    r.EstimatedPropertyTax = GetFixFlipTaxesFromDR(dr);
    r.TaxNotes = GetFixFlipTaxesNotesFromDR(dr);
    r.EstimatedInsurance = GetFixFlipInsuranceFromDR(dr);
    r.InsuranceNotes = GetFixFlipInsuranceNotesFromDR(dr);

    // The loans lend their part of the price and what they finance: it is
    // paid off from the sale, so the investment leaves it out and each loan
    // is counted once.
    r.Investment = GetPurchaseInvestmentParts(dr, r.OtherPurchaseCosts, r.EstimatedRehabCosts);
    r.InitialInvestment = r.Investment.Total();

    r.MarketingExpenses = dr.ffMarketingExpensesTotal;
    r.TitleAndEscrowSaleFees = dr.ffTitleEscrowSaleFeesTotal;
    r.AdditionalSaleFees = dr.ffAdditionalSaleFeesTotal;
    r.RECommissionOnSale = r.AfterRepairValue * dr.ffRECommissionPct / 100.0;
    r.RECommissionNotes = QStringLiteral(" %1 x %2").arg(stDTPct1(dr.ffRECommissionPct), stDTM0(r.AfterRepairValue));

    r.TotalHoldCosts = r.EstimatedInsurance + r.EstimatedPropertyTax + r.TotalPAndI;
    r.SaleCosts = r.MarketingExpenses + r.TitleAndEscrowSaleFees + r.AdditionalSaleFees + r.RECommissionOnSale;
    r.SaleProceeds =
        r.AfterRepairValue - r.TotalLoanPayoff - r.InitialInvestment - r.TotalHoldCosts - r.SaleCosts;
    r.CashOnCashReturnRate = maPercentOf(r.SaleProceeds, r.InitialInvestment);
    r.ReturnDesc = QStringLiteral("(%1 / %2) * 100;  (Net Profit / Purchase Costs)")
                       .arg(stDTM0(r.SaleProceeds), stDTM0(r.InitialInvestment));
}
