/*
 * Describes the hard-money editor as one shared read-only table, built on first call. The loan
 * follows from the down payment, entered in dollars or percent.
 */
#include "entry/mortgage/mtg_hard_money_table.h"

#include "entry/mortgage/mortgage_dialog_parts.h"

using F = MtgEditField;
using namespace mtgdlg;

const std::vector<MtgEditSpec>& MtgHardMoneyEditSpecs() {
    // Each dollar row is followed by its percent partner, which has no caption and repeats the
    // help topic and check name. There is no row for interest-only months, so the amortization and
    // term rows alone describe the loan's periods.
    static const std::vector<MtgEditSpec> specs = {
        moneyRow(F::DownPmtDollar, "DownPmtDollarEdit", "DownPmtDescLbl", "- Down Payment", 354, false, "Down Payment"),
        pct2Row(F::DownPmtPct, "DownPmtPctEdit", "", "", 354, false, "Down Payment"),
        moneyRow(F::ClosingCostsDollar, "ClosingCostsDollarEdit", "ClosingCostsDescLbl", "+ Cap. Closing Costs", 48,
                 false, "Cap. Closing Costs"),
        pct2Row(F::ClosingCostsPct, "ClosingCostsPctEdit", "", "", 48, false, "Cap. Closing Costs"),
        moneyRow(F::PointsDollar, "LoanPointsDollarEdit", "LoanPointsDescLbl", "+ Loan Points", 35, false,
                 "Loan Points"),
        pct2Row(F::PointsPct, "LoanPointsPctEdit", "", "", 35, false, "Loan Points"),
        rateRow(),
        yearsRow(F::AmortPeriod, "AmortPeriodEdit", "AmortPeriodDescLbl", "Amort. Period", 223, "Amort. Period"),
        yearsRow(F::Term, "TermEdit", "TermDescLbl", "Term (Due Date)", 56, "Term (Due Date)"),
    };
    return specs;
}
