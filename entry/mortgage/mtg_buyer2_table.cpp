/*
 * Describes the second-mortgage editor as one shared table, built on first call. The loan is typed
 * directly as an amount, not derived from a down payment.
 */
#include "entry/mortgage/mtg_buyer2_table.h"

#include "entry/mortgage/mortgage_dialog_parts.h"

using F = MtgEditField;
using namespace mtgdlg;

const std::vector<MtgEditSpec>& MtgBuyer2EditSpecs() {
    // Closing costs and points have dollar rows only, so no percent partner needs refreshing here.
    // Row order also decides which negative number is reported first.
    static const std::vector<MtgEditSpec> specs = {
        moneyRow(F::LoanAmount, "LoanAmountEdit", "LoanAmountDescLbl", "2nd Mtg. Loan Amount", 354, false,
                 "Loan Amount"),
        moneyRow(F::ClosingCostsDollar, "ClosingCostsDollarEdit", "ClosingCostsDescLbl", "+ Cap. Closing Costs", 48,
                 false, "Cap. Closing Costs"),
        moneyRow(F::PointsDollar, "LoanPointsDollarEdit", "LoanPointsDescLbl", "+ Loan Points", 35, false,
                 "Loan Points"),
        rateRow(),
        yearsRow(F::AmortPeriod, "AmortPeriodEdit", "AmortPeriodDescLbl", "Amort. Period", 223, "Amort. Period"),
        yearsRow(F::Term, "TermEdit", "TermDescLbl", "Term (Due Date)", 56, "Term (Due Date)"),
        interestOnlyMonthsRow(),
    };
    return specs;
}
