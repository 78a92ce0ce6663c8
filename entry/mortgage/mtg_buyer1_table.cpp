#include "entry/mortgage/mtg_buyer1_table.h"

using F = MtgEditField;
using S = MtgEditShow;

namespace {

MtgEditSpec money(F f, const char* edit, const char* captionName, const char* caption, int help, bool pair,
                  const char* checkName) {
    return {f, QString::fromLatin1(edit), QString::fromLatin1(captionName), QString::fromLatin1(caption), help,
            edcfDTM2Nb, 14, edcfDTM2, S::Money, pair, QString::fromLatin1(checkName)};
}

MtgEditSpec pct2(F f, const char* edit, const char* captionName, const char* caption, int help, bool pair,
                 const char* checkName) {
    return {f, QString::fromLatin1(edit), QString::fromLatin1(captionName), QString::fromLatin1(caption), help,
            edDTPct2Nb, 7, edDTPct2, S::Pct2, pair, QString::fromLatin1(checkName)};
}

MtgEditSpec years(F f, const char* edit, const char* captionName, const char* caption, int help,
                  const char* checkName) {
    return {f, QString::fromLatin1(edit), QString::fromLatin1(captionName), QString::fromLatin1(caption), help,
            edcfDTM2Nb, 14, edDTC1Nb, S::Years, false, QString::fromLatin1(checkName)};
}

}  // namespace

const std::vector<MtgEditSpec>& MtgBuyer1EditSpecs() {
    static const std::vector<MtgEditSpec> specs = {
        money(F::DownPmtDollar, "DownPmtDollarEdit", "DownPmtDescLbl", "- Down Payment", 354, true, "Down Payment"),
        pct2(F::DownPmtPct, "DownPmtPctEdit", "", "", 354, true, "Down Payment"),
        money(F::ClosingCostsDollar, "ClosingCostsDollarEdit", "ClosingCostsDescLbl", "+ Cap. Closing Costs", 48, true,
              "Cap. Closing Costs"),
        pct2(F::ClosingCostsPct, "ClosingCostsPctEdit", "", "", 48, true, "Cap. Closing Costs"),
        money(F::PointsDollar, "LoanPointsDollarEdit", "LoanPointsDescLbl", "+ Loan Points", 35, true, "Loan Points"),
        pct2(F::PointsPct, "LoanPointsPctEdit", "", "", 35, true, "Loan Points"),
        money(F::FinancedRehabCosts, "FinancedRehabCostsEdit", "FinancedRehabCostsDescLbl", "+ Financed Rehab Costs",
              1407, false, "Financed Rehab Costs"),
        {F::InterestRate, QStringLiteral("InterestRateEdit"), QStringLiteral("InterestRateDescLbl"),
         QStringLiteral("Interest Rate"), 55, edDTPct3Nb, 7, edDTC3Nb, S::Pct3, false, QStringLiteral("Interest Rate")},
        years(F::AmortPeriod, "AmortPeriodEdit", "AmortPeriodDescLbl", "Amort. Period", 223, "Amort. Period"),
        years(F::Term, "TermEdit", "TermDescLbl", "Term (Due Date)", 56, "Term (Due Date)"),
        money(F::ExtraMonthlyPayment, "ExtraMonthlyPaymentEdit", "ExtraMonthlyPaymentDescLbl", "Extra Pmt. Monthly",
              1343, false, "Extra Pmt. Monthly"),
        pct2(F::MtgInsUpFrontPct, "MtgInsUpFrontPctEdit", "MtgInsUpFrontDescLbl", "Mtg. Ins. Upfront", 1331, false,
             "Mtg. Ins. Upfront"),
        money(F::MtgInsUpFrontDollar, "MtgInsUpFrontDollarEdit", "", "", 1331, false, "Mtg. Ins. Upfront"),
        pct2(F::MtgInsMonthlyPct, "MtgInsMonthlyPctEdit", "MtgInsMonthlyDescLbl", "Mtg. Ins. Monthly", 1332, false,
             "Mtg. Ins. Monthly"),
        money(F::MtgInsMonthlyDollar, "MtgInsMonthlyDollarEdit", "", "", 1332, false, "Mtg. Ins. Monthly"),
        {F::InterestOnlyMonths, QStringLiteral("InterestOnlyMonthsEdit"), QStringLiteral("InterestOnlyMonthsDescLbl"),
         QStringLiteral("Interest-only Months"), 56, edcfDTM2Nb, 14, edDTC0Nb, S::Months, false,
         QStringLiteral("Interest-only Months")},
    };
    return specs;
}

std::optional<MtgBuyer1TypeControls> MtgBuyer1TypeControlsOf(TcfMtgType type) {
    const QString years = QStringLiteral("Years");
    const QString na = QStringLiteral("N/A");
    switch (type) {
        case TcfMtgType::FixedFullyAmortized: return MtgBuyer1TypeControls{true, years, false, false};
        case TcfMtgType::FixedInterestOnly: return MtgBuyer1TypeControls{false, na, false, false};
        case TcfMtgType::FixedInterestOnlyFirst: return MtgBuyer1TypeControls{true, years, true, false};
        case TcfMtgType::FixedInterestToAccrue: return MtgBuyer1TypeControls{false, na, false, true};
        default: return std::nullopt;
    }
}
