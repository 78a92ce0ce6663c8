/*
 * Describes the first-mortgage editor as a table of edits and a choice of controls by mortgage
 * type. The table is built once and shared read-only, while the type lookup makes a fresh value on
 * each call and keeps no state.
 */
#include "entry/mortgage/mtg_buyer1_table.h"

#include "entry/mortgage/mortgage_dialog_parts.h"

using F = MtgEditField;
using namespace mtgdlg;

const std::vector<MtgEditSpec>& MtgBuyer1EditSpecs() {
    // Row order matters beyond the tab order: the negative-value check reports the first offending
    // row. The two rows of a dollar/percent pair share a help topic and check name, so a negative
    // number in either reads "Down Payment can't be negative", without the caption's leading dash.
    // The second row of a pair has no caption of its own.
    static const std::vector<MtgEditSpec> specs = {
        moneyRow(F::DownPmtDollar, "DownPmtDollarEdit", "DownPmtDescLbl", "- Down Payment", 354, true, "Down Payment"),
        pct2Row(F::DownPmtPct, "DownPmtPctEdit", "", "", 354, true, "Down Payment"),
        moneyRow(F::ClosingCostsDollar, "ClosingCostsDollarEdit", "ClosingCostsDescLbl", "+ Cap. Closing Costs", 48,
                 true, "Cap. Closing Costs"),
        pct2Row(F::ClosingCostsPct, "ClosingCostsPctEdit", "", "", 48, true, "Cap. Closing Costs"),
        moneyRow(F::PointsDollar, "LoanPointsDollarEdit", "LoanPointsDescLbl", "+ Loan Points", 35, true,
                 "Loan Points"),
        pct2Row(F::PointsPct, "LoanPointsPctEdit", "", "", 35, true, "Loan Points"),
        moneyRow(F::FinancedRehabCosts, "FinancedRehabCostsEdit", "FinancedRehabCostsDescLbl", "+ Financed Rehab Costs",
                 1407, false, "Financed Rehab Costs"),
        rateRow(),
        yearsRow(F::AmortPeriod, "AmortPeriodEdit", "AmortPeriodDescLbl", "Amort. Period", 223, "Amort. Period"),
        yearsRow(F::Term, "TermEdit", "TermDescLbl", "Term (Due Date)", 56, "Term (Due Date)"),
        moneyRow(F::ExtraMonthlyPayment, "ExtraMonthlyPaymentEdit", "ExtraMonthlyPaymentDescLbl", "Extra Pmt. Monthly",
                 1343, false, "Extra Pmt. Monthly"),
        pct2Row(F::MtgInsUpFrontPct, "MtgInsUpFrontPctEdit", "MtgInsUpFrontDescLbl", "Mtg. Ins. Upfront", 1331, false,
                "Mtg. Ins. Upfront"),
        moneyRow(F::MtgInsUpFrontDollar, "MtgInsUpFrontDollarEdit", "", "", 1331, false, "Mtg. Ins. Upfront"),
        pct2Row(F::MtgInsMonthlyPct, "MtgInsMonthlyPctEdit", "MtgInsMonthlyDescLbl", "Mtg. Ins. Monthly", 1332, false,
                "Mtg. Ins. Monthly"),
        moneyRow(F::MtgInsMonthlyDollar, "MtgInsMonthlyDollarEdit", "", "", 1332, false, "Mtg. Ins. Monthly"),
        interestOnlyMonthsRow(),
    };
    return specs;
}

std::optional<MtgBuyer1TypeControls> MtgBuyer1TypeControlsOf(TcfMtgType type) {
    const QString years = QStringLiteral("Years");
    const QString na = QStringLiteral("N/A");
    switch (type) {
    case TcfMtgType::FixedFullyAmortized:
        return MtgBuyer1TypeControls{true, years, false, false};
    // Interest-only payments repay no principal, so there is no amortization period to enter and
    // N/A takes the place of Years.
    case TcfMtgType::FixedInterestOnly:
        return MtgBuyer1TypeControls{false, na, false, false};
    // Needs both edits: with 24 interest-only months and 30 years, the first sets the opening
    // phase and the second the amortization.
    case TcfMtgType::FixedInterestOnlyFirst:
        return MtgBuyer1TypeControls{true, years, true, false};
    // Interest accrues instead of being paid monthly, so the debt service shows N/A too.
    case TcfMtgType::FixedInterestToAccrue:
        return MtgBuyer1TypeControls{false, na, false, true};
    // Callers must test for a value before reading it.
    default:
        return std::nullopt;
    }
}
