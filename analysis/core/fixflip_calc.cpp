#include "analysis/core/fixflip_calc.h"

#include "common/math/numeric.h"
#include "common/messages.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "model/mortgage_amounts.h"
#include "model/mortgage_month.h"
#include "model/mortgage_rates.h"
#include "model/property.h"
#include "model/result_arrays.h"

#include <algorithm>
#include <cmath>
#include <memory>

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

// The hold of one loan, month by month on the loan's own schedule (the
// projection's month arithmetic for every type: interest-only months,
// interest-only ARMs, accruing loans, extra payments), so that the sheet and
// the projection of one loan agree: payment 1's parts, the payments of the
// hold and the balance after them. A hold of 5.5 months pays months 1 to 5
// and half of month 6; the sale pays off the balance after month 5.
struct THoldSchedule {
    double firstPrincipal = 0;  // payment 1's principal with its extra principal
    double firstInterest = 0;
    double principal = 0;       // over the hold, extra principal included
    double interest = 0;
    double payments = 0;        // debt service over the hold
    double payoff = 0;          // the balance after the hold's whole months
};

THoldSchedule holdSchedule(const TProperty& prop, int n, double holdMonths, double loanAmount) {
    THoldSchedule h;
    h.payoff = loanAmount;
    const double hold = std::isfinite(holdMonths) ? std::clamp(holdMonths, 0.0, double(MaxMonthArr)) : 0.0;
    const int wholeMonths = maSafeTrunc(hold);
    const double fraction = hold - wholeMonths;  // of the month after the whole ones
    const int months = std::min(std::max(wholeMonths + (fraction > 0 ? 1 : 0), 1), MaxMonthArr);
    auto a = std::make_unique<TMtgMonthArrRec>();
    a->Clear();
    TMtgLoanCalcState state;
    for (int m = 1; m <= months; ++m)
        CalcMtg(prop, m, n, *a, state);
    h.firstPrincipal = a->MtgPrincipalArrMonth[1] + a->MtgExtraPaymentArrMonth[1];
    h.firstInterest = a->MtgInterestArrMonth[1];
    auto add = [&](int m, double share) {
        h.principal += share * (a->MtgPrincipalArrMonth[m] + a->MtgExtraPaymentArrMonth[m]);
        h.interest += share * a->MtgInterestArrMonth[m];
        h.payments += share * a->MtgDebtSvcArrMonth[m];
    };
    for (int m = 1; m <= wholeMonths; ++m)
        add(m, 1.0);
    if (fraction > 0)
        add(wholeMonths + 1, fraction);
    if (wholeMonths > 0)
        h.payoff = std::max(0.0, a->MtgLoanBalanceArrEndMonth[wholeMonths]);
    return h;
}

void fillLoan(int n, const TProperty& prop, double purchasePrice, double holdMonths, TffLoanRec& loan,
              THoldSchedule& hold) {
    const TcfDataRec& dr = prop.DR;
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
    hold = holdSchedule(prop, n, holdMonths, loan.LoanAmount);
    loan.MonthlyPrincipal = hold.firstPrincipal;
    loan.MonthlyInterest = hold.firstInterest;
    loan.LoanPayoff = hold.payoff;
    loan.MonthlyPAndI = loan.MonthlyInterest + loan.MonthlyPrincipal;
    loan.LoanPoints = GetMtgPointsPctFromDR(n, dr);
    loan.LoanPointsDollars = loan.LoanPoints / 100.0 * loan.LoanAmount;
    loan.LoanClosingCostsDollars = GetMtgClosingCostsDollarFromDR(n, dr);
    loan.LoanClosingCostsPct = GetMtgClosingCostsPctFromDR(n, dr);
}

}  // namespace

void CalcFixFlipRec(const TProperty& prop, TffCalcRec& r) {
    const TcfDataRec& dr = prop.DR;
    RoundDollarsScope rounding(dr.cfRoundDollars);
    r = TffCalcRec{};
    r.PurchasePrice = dr.cfAcquirePrice;
    r.AfterRepairValue = dr.cfMarketPrice;
    r.EstimatedHoldMonths = dr.ffEstHoldMonths;

    for (int n = 1; n <= 2; ++n) {
        TffLoanRec& loan = r.LoanRecArr[n];
        THoldSchedule hold;
        fillLoan(n, prop, r.PurchasePrice, r.EstimatedHoldMonths, loan, hold);
        r.TotalLoanAmount += loan.LoanAmount;
        r.TotalLoanPayoff += loan.LoanPayoff;
        r.TotalLoanPointsDollars += loan.LoanPointsDollars;
        r.TotalDownPayment += loan.DownPayment;
        r.TotalMonthlyPrincipal += loan.MonthlyPrincipal;
        r.TotalMonthlyInterest += loan.MonthlyInterest;
        r.TotalMonthlyPAndI += loan.MonthlyPAndI;
        r.TotalPrincipal += hold.principal;
        r.TotalInterest += hold.interest;
        r.TotalPAndI += hold.payments;
    }
    r.TotalLTV = maPercentOf(r.TotalLoanAmount, r.PurchasePrice);

    r.EstimatedRehabCosts = dr.ffRehabTotal;
    r.TotalLoanClosingCostsDollars = GetTotalClosingCostsDollar(dr);
    // The other costs of every page: the listed costs and the buyer's
    // up-front reserves.
    r.OtherPurchaseCosts = GetOtherCosts(prop);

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
