// The spreadsheets of an owner analysis: yearly, then monthly.

#include "spreadsheets/owner_sections.h"

#include "common/math/numeric.h"
#include "common/messages.h"
#include "common/time/dates.h"
#include "model/data_rec.h"
#include "model/mortgage_amounts.h"
#include "model/mortgage_type_desc.h"
#include "model/property.h"
#include "model/returns.h"
#include "model/reserves.h"
#include "spreadsheets/buyer_sections.h"
#include "spreadsheets/shared_blocks.h"

namespace OwnerYear {

namespace {

using K = TgrDollarPctYear;

// Names its mortgage outright instead of reading c.mtgNum, because the debt service block shows
// both loans side by side and belongs to neither.
bool mtg1Valid(const SheetLoadCtx& c) { return MtgDataValidNoMsg(1, c.dr); }
bool mtg2Valid(const SheetLoadCtx& c) { return MtgDataValidNoMsg(2, c.dr); }
// Decides both the help number and the cell kind of the price escalator row, so the two always
// match: a multiplier prints as a bare number, any other method as a percentage.
bool usesGrm(const SheetLoadCtx& c) { return c.dr.cfUseFutureValue == TUseFutureValue::cfUseGRM; }
// Depends on c.mtgNum, so it is meaningful only inside a MtgScope. The yearly and the monthly
// payment tables both use it.
bool extraPaid(const SheetLoadCtx& c) { return !maIsZero(c.dr.cfMtgArr[c.mtgNum].MtgExtraPayment); }

// The monthly table copies entries 0, 1 and 3 by position. Inserting or moving a row here
// therefore changes the monthly sheet too, and its indexes must be adjusted. As the first block of
// its section, this table has no separator row.
constexpr RowSpec PriceRows[] = {
    {.op = RowOp::Heading, .label = "PRICE", .help = 746},
    {.op = RowOp::Value,
     .help = 748,
     .value = [](const SheetLoadCtx& c) { return GetMarketPriceOrCurrentValueDblFromDR(c.dr); },
     .labelOf =
         [](const SheetLoadCtx& c) { return QStringLiteral("  ") + GetMarketPriceOrCurrentValueStrFromDR(c.dr); }},
    {.label = "  Escalated Price", .help = 749, .source = "cfAppreciatedPriceArrBeginYear"},
    {.source = "cfFutureValueArrYear",
     .labelOf =
         [](const SheetLoadCtx& c) { return QStringLiteral("  Price Escalator:  ") + GetFutureValueMethodStr(c.dr); },
     .helpOf = [](const SheetLoadCtx& c) { return usesGrm(c) ? 750 : 751; },
     .kindOf = [](const SheetLoadCtx& c) { return usesGrm(c) ? K::dpyDbl2 : K::dpyPct2; }},
};

// Brings its own separator as entry 0, so callers add none. The monthly table reuses entries 0 and
// 1, the separator and the heading. The points row drops out for a cash purchase, which has no
// loan to pay points on.
constexpr RowSpec InitialInvestmentRows[] = {
    {.op = RowOp::Separator},
    {.op = RowOp::Heading,
     .help = 753,
     .labelOf = [](const SheetLoadCtx& c) { return GetInitialInvestmentLabelUpperFromDR(c.dr); }},
    {.label = "  Down Payment", .help = 754, .source = "cfDownPmtArrYear"},
    {.op = RowOp::Value, .label = "+ Closing Costs", .help = 755, .value = InvestmentClosingCosts},
    {.op = RowOp::Value,
     .label = "+ Loan Points",
     .help = 756,
     .shown = [](const SheetLoadCtx& c) { return !c.dr.cf100PctDown; },
     .value = InvestmentPoints},
    {.label = "+ Other Costs", .help = 757, .source = "cfOtherCostsArrYear"},
    {.label = "= Total Investment", .help = 758, .source = "cfInitialInvestmentArrYear"},
};

// Kept apart from LoanPaymentRows because ShowLoan writes it for two loan types only. dpyDbl1
// gives one decimal without a percent sign, as in "22.5".
constexpr RowSpec RemainingTermRow[] = {
    {.label = "  Remaining Term", .help = 712, .source = "MtgSellerRemainingTerm", .kind = K::dpyDbl1},
};

// Principal and extra paid appear twice, first as parts of the payment and then as deductions from
// the balance. With 2,400 principal, 9,600 interest and 600 extra, the debt service is 12,600 and
// a balance of 150,000 falls to 147,000. The "=" rows read arrays of their own, so the figures
// agree only if the model keeps them in step.
constexpr RowSpec LoanPaymentRows[] = {
    {.op = RowOp::Blank},
    {.label = "  Annual Principal", .help = 716, .source = "MtgPrincipalArrYear"},
    {.label = "+ Annual Interest", .help = 715, .source = "MtgInterestArrYear"},
    {.label = "+ Annual Extra Paid", .help = 707, .source = "MtgExtraPaymentArrYear", .shown = extraPaid},
    {.label = "= Annual Debt Service", .help = 714, .source = "MtgAnnualDebtSvcArrYear"},
    {.op = RowOp::Blank},
    {.label = "  Loan Balance  (BOY)", .help = 713, .source = "MtgLoanBalanceArrBeginYear"},
    {.label = "- Annual Principal", .help = 716, .source = "MtgPrincipalArrYear"},
    {.label = "- Annual Extra Paid", .help = 1123, .source = "MtgExtraPaymentArrYear", .shown = extraPaid},
    {.label = "= Loan Balance  (EOY)", .help = 718, .source = "MtgLoanBalanceArrEndYear"},
};

// The monthly sheet writes this same table, so its values are single facts about the loan and not
// yearly arrays. They read c.mtgNum, which the ShowLoanHistory functions set through a MtgScope.
constexpr RowSpec LoanHistoryRows[] = {
    {.op = RowOp::Separator},
    {.op = RowOp::Heading,
     .label = "LOAN HISTORY",
     .helpOf =
         [](const SheetLoadCtx& c) {
             // The heading text is fixed, but its help page follows the loan type. The description
             // comes with the same call and is dropped.
             QString desc;
             int help = 0;
             GetMtgTypeDescAndHelpNum(c.mtgNum, c.dr, desc, help);
             return help;
         }},
    {.op = RowOp::Value,
     .label = "  Date Loan Obtained",
     .help = 719,
     .kind = K::dpyDate,
     .value = [](const SheetLoadCtx& c) { return GetSellerMtgLoanDate(c.mtgNum, c.dr); }},
    {.op = RowOp::Value,
     .label = "  Loan Amount",
     .help = 720,
     .value = [](const SheetLoadCtx& c) { return GetMtgBaseLoanAmountFromDR(c.mtgNum, c.dr); }},
    {.op = RowOp::Value,
     .label = "  Term (Due Date)",
     .help = 721,
     .kind = K::dpyYear,
     .value = [](const SheetLoadCtx& c) { return c.dr.cfMtgArr[c.mtgNum].MtgTerm; }},
    {.op = RowOp::Value,
     .label = "  Points Paid",
     .help = 722,
     .value = [](const SheetLoadCtx& c) { return GetClosingCostsForSellerMtg(c.mtgNum, c.dr); }},
};

// No MtgScope is active for this block, so the two loan rows name their mortgage with .mtg, and
// the total reads an array that covers all mortgages. Separator and heading carry no condition and
// remain when neither mortgage is valid.
constexpr RowSpec DebtServiceRows[] = {
    {.op = RowOp::Separator},
    {.op = RowOp::Heading, .label = "ANNUAL DEBT SERVICE", .help = 809},
    {.label = "  Principal and Int. 1st Mortgage",
     .help = 810,
     .source = "MtgAnnualDebtSvcArrYear",
     .shown = mtg1Valid,
     .mtg = 1},
    {.label = "+ Principal and Int. 2nd Mortgage",
     .help = 811,
     .source = "MtgAnnualDebtSvcArrYear",
     .shown = mtg2Valid,
     .mtg = 2},
    {.label = "= Annual Debt Service",
     .help = 812,
     .source = "cfAllMtgAnnualDebtSvcArrYear",
     .shown = [](const SheetLoadCtx& c) { return mtg1Valid(c) || mtg2Valid(c); }},
};

// Entries 0, 1 and 6 to 9 are reused by position in the monthly table, so keep their places or
// adjust the indexes there. As an example, 1,000 at the beginning, 500 of previous funding and
// 1,200 funded this year make a subtotal of 2,700. Capital additions of 3,000 exceed it by 300,
// and that shortfall is added back to bring the balance to 0.
constexpr RowSpec FundedReservesRows[] = {
    {.op = RowOp::Separator},
    {.op = RowOp::Heading, .label = "FUNDED RESERVES", .help = 797},
    {.label = "  At Beginning of Year", .help = 798, .source = "cfRepResArrYearBalanceGt0Forward"},
    {.label = "+ Previous Funding", .help = 799, .source = "cfRepResArrYearBuyerFunded"},
    {.label = "+ Seller Funded Up-front",
     .help = 791,
     .source = "cfRepResArrYearSellerFunded",
     .shown = [](const SheetLoadCtx& c) { return ShowAllGridRows(c) || RepResSellerFundedInYears(c.yar, c.in.horizon); }},
    {.label = "+ Annual Funded", .help = 800, .source = "cfRepResArrYearAnnualFunded"},
    {.label = "= Subtotal", .help = 801, .source = "cfRepResArrYearBalanceGt0Subtotal"},
    {.label = "- Capital Additions", .help = 802, .source = "cfCapAddCurrentArrYear"},
    // What the reserves lack for the additions the cash flow pays in.
    {.label = "+ Funded Reserves Shortfall", .help = 804, .source = "cfRepResArrYearShortfall"},
    {.label = "= Funded Reserves Balance", .help = 803, .source = "cfRepResArrYearBalanceGt0"},
};

// The total in the last row comes from the array that AdjustedBasisRows deducts, so both blocks
// show the same amount. Entries 0 and 1 also serve the monthly table.
constexpr RowSpec HistoricalCostRecoveryRows[] = {
    {.op = RowOp::Separator},
    {.op = RowOp::Heading, .label = "HISTORICAL COST RECOVERY (CR)", .help = 973},
    {.label = "  Historical CR (Improvements)", .help = 974, .source = "cfCostRecImprovHistArrYear"},
    {.label = "+ Historical CR (Personal)", .help = 975, .source = "cfCostRecPersonalHistArrYear"},
    {.label = "+ Historical CR (Cap. Add.)", .help = 976, .source = "cfCostRecCapAddHistArrYear"},
    {.label = "= Historical Cost Recovery Taken", .help = 977, .source = "cfCostRecImprovPersonalCapAddHistArrYear"},
};

// Starting from 200,000, historical additions of 10,000 and annual ones of 5,000 less cost
// recovery of 30,000 and 6,000 give an adjusted basis of 179,000. The monthly table takes entries
// 0, 1 and 7 from here by position.
constexpr RowSpec AdjustedBasisRows[] = {
    {.op = RowOp::Separator},
    {.op = RowOp::Heading, .label = "ADJUSTED BASIS AT SALE", .help = 855},
    {.label = "  Basis at Beginning of Year", .help = 856, .source = "cfAdjustedBasisArrYearBalanceForward"},
    {.label = "+ Historical Capital Additions", .help = 857, .source = "cfCapAddHistoryArrYear"},
    {.label = "+ Annual Capital Additions", .help = 858, .source = "cfCapAddCurrentArrYear"},
    {.label = "- Historical Cost Recovery Taken", .help = 978, .source = "cfCostRecImprovPersonalCapAddHistArrYear"},
    {.label = "- Annual Cost Recovery Taken", .help = 979, .source = "cfCostRecImprovPersonalCapAddArrYear"},
    {.label = "= Adjusted Basis at Sale", .help = 980, .source = "cfAdjustedBasisArrYear"},
};

// Written by the indicators section and again at the end of the yearly summary, so a change shows
// in both. Rates print as percentages, while the multiplier and the coverage ratios use dpyDbl2
// and print as bare numbers.
constexpr RowSpec IndicatorRows[] = {
    {.op = RowOp::Separator},
    {.op = RowOp::Heading, .label = "INDICATORS", .help = 945},
    {.label = "  Cap Rate", .help = 946, .source = "cfCapRateArrBeginYear", .kind = K::dpyPct2},
    {.label = "  Gross Rent Multiplier", .help = 947, .source = "cfGRMArrBeginYear", .kind = K::dpyDbl2},
    {.label = "  Cash on Original Cash", .help = 970, .source = "cfBeforeTaxCashOnCashArrYear", .kind = K::dpyPct2},
    {.label = "  Debt Coverage Ratio", .help = 949, .source = "cfDCRArrBeginYear", .kind = K::dpyDbl2},
    {.label = "  Modified DCR", .help = 982, .source = "cfDCRRepResArrBeginYear", .kind = K::dpyDbl2},
    {.label = "  Default Ratio (Break Even)", .help = 1245, .source = "cfDefaultRatioBeginYear", .kind = K::dpyPct2},
};

// Selects how the long cash flow accounts for capital spending: through the reserves when any are
// funded within the horizon, otherwise as capital additions.
LongCashFlowVariant longCashFlowVariant(const SheetLoadCtx& ctx) {
    return RepResFundedInYears(ctx.yar, ctx.in.horizon) ? LongCashFlowVariant::Reserves
                                                        : LongCashFlowVariant::CapitalAdditions;
}

// The block being written belongs to mortgage n.
struct MtgScope {
    // The old number is saved in the initializer list, before the body overwrites it. Scopes can
    // therefore nest, each putting back the number it found.
    MtgScope(SheetLoadCtx& c, int n) : ctx(c), before(c.mtgNum) { ctx.mtgNum = n; }
    // Runs on every way out of the block, including the early return in ShowLoanHistory, so later
    // blocks never see a leftover mortgage number.
    ~MtgScope() { ctx.mtgNum = before; }
    // A copy would restore the number a second time, possibly after another scope had set it.
    MtgScope(const MtgScope&) = delete;
    MtgScope& operator=(const MtgScope&) = delete;
    // A reference, so the context must outlive the scope; a local variable in a function that
    // receives the context meets this.
    SheetLoadCtx& ctx;
    int before;
};

}  // namespace

// Writes the heading, then the remaining term where it applies, then the payments. It adds no
// separator of its own, which is why LoadSellerMtg writes one first.
void ShowLoan(SheetLoadCtx& ctx, GridYWriter& w, int mtgNum) {
    // Has to be a named variable: an unnamed temporary would be destroyed at the end of this
    // statement, and the rows below would be read for the wrong mortgage.
    MtgScope mtg(ctx, mtgNum);
    QString desc;
    int help = 0;
    GetMtgTypeDescAndHelpNum(mtgNum, ctx.dr, desc, help);
    w.AddGridHeadingRow(help, desc);
    const TcfMtgType type = GetMtgTypeFromDR(mtgNum, ctx.dr);
    // Three outcomes: these two types get the remaining term, HELOC, MTA and types with a code
    // above FixedInterestOnlyVariable are reported, and the rest pass silently.
    if (type == TcfMtgType::FixedFullyAmortized || type == TcfMtgType::FixedInterestToAccrue)
        WriteYearRows(ctx, w, RemainingTermRow);
    else if (type == TcfMtgType::ArmHeloc || type == TcfMtgType::ArmMTA ||
             MtgTypeCode(type) > MtgTypeCode(TcfMtgType::FixedInterestOnlyVariable))
        ShowMtgTypeError(type, QStringLiteral("cfGridYP, ShowLoan"));
    // Outside the branches above, so a reported type still gets its payment rows.
    WriteYearRows(ctx, w, LoanPaymentRows);
}

// The date the loan was obtained decides whether there is a history to show. With a blank date
// nothing is written, not even a separator, since that is the first row of the table.
void ShowLoanHistory(SheetLoadCtx& ctx, GridYWriter& w, int mtgNum) {
    MtgScope mtg(ctx, mtgNum);
    if (tdDateIsBlank(GetSellerMtgLoanDate(mtgNum, ctx.dr)))
        return;
    WriteYearRows(ctx, w, LoanHistoryRows);
}

// An invalid mortgage writes nothing at all. ShowAllGridRows is not asked here, unlike in the
// buyer's LoadBuyerMtg, so an owner's sheet has no block for an unused loan even when all rows are
// shown.
void LoadSellerMtg(SheetLoadCtx& ctx, GridYWriter& w, int mtgNum) {
    if (!MtgDataValidNoMsg(mtgNum, ctx.dr))
        return;
    w.AddGridBlockSeparator(ctx.printFlag);
    ShowLoan(ctx, w, mtgNum);
    ShowLoanHistory(ctx, w, mtgNum);
}

void LoadFinancingValues(SheetLoadCtx& ctx, GridYWriter& w) {
    WriteYearRows(ctx, w, PriceRows);
    WriteYearRows(ctx, w, InitialInvestmentRows);
    LoadSellerMtg(ctx, w, 1);
    if (MtgDataValidNoMsg(2, ctx.dr))
        LoadSellerMtg(ctx, w, 2);
}

// Follows the calculation from income through expenses to net operating income, then takes off the
// debt service to arrive at the cash flow.
void LoadBeforeTaxValues(SheetLoadCtx& ctx, GridYWriter& w) {
    WriteAnnualIncomeBlock(ctx, w);
    WriteOperatingExpensesBlock(ctx, w);
    WriteNetOperatingIncomeBlock(ctx, w);
    WriteYearRows(ctx, w, DebtServiceRows);
    // Both conditions must hold: the sheet has to include reserves, and some must be funded within
    // the horizon. Otherwise the whole block is left out together with its separator.
    if (GridHasFundedReserves(ctx) && RepResFundedInYears(ctx.yar, ctx.in.horizon))
        WriteYearRows(ctx, w, FundedReservesRows);
    WriteShortCashFlowBeforeTax(ctx, w);
}

// Cash flow before tax comes first and cash flow after tax last, with the taxable income and the
// investor's tax between them as the steps that lead from one to the other.
void LoadAfterTaxCashFlowValues(SheetLoadCtx& ctx, GridYWriter& w) {
    WriteLongCashFlowBeforeTax(ctx, w, longCashFlowVariant(ctx), false);
    WriteTaxableIncomeBlock(ctx, w, true);
    WriteInvestorTaxBlocks(ctx, w);
    WriteCashFlowAfterTaxBlock(ctx, w, true);
}

// The blocks build on one another for the reader: historical and yearly cost recovery precede the
// adjusted basis that deducts them, the basis precedes the gain on sale, and the taxed gain
// precedes the proceeds after tax.
void LoadAfterTaxProceedsValues(SheetLoadCtx& ctx, GridYWriter& w) {
    WriteSaleProceedsBeforeTaxBlock(ctx, w, false);
    WriteBasisAtAcquisitionBlock(ctx, w, false);
    WriteYearRows(ctx, w, HistoricalCostRecoveryRows);
    WriteCostRecoveryBlock(ctx, w);
    WriteYearRows(ctx, w, AdjustedBasisRows);
    WriteGainOnSaleBlock(ctx, w);
    WriteTaxedAsOrdinaryIncomeBlock(ctx, w);
    WriteSaleProceedsAfterTaxBlock(ctx, w, true);
}

// Opens with the same before-tax proceeds block as LoadAfterTaxProceedsValues, called with the
// same arguments, and ends with net equity.
void LoadEquityValues(SheetLoadCtx& ctx, GridYWriter& w) {
    WriteSaleProceedsBeforeTaxBlock(ctx, w, false);
    WriteGrossEquityAtPurchaseBlock(ctx, w, false);
    WriteGrossEquityEndOfYearBlock(ctx, w);
    WriteGrossEquityPlusReservesBlock(ctx, w);
    WriteReturnOnGrossEquityBlock(ctx, w);
    WriteNetEquityBlock(ctx, w, true);
}

void LoadIndicatorsValues(SheetLoadCtx& ctx, GridYWriter& w) { WriteYearRows(ctx, w, IndicatorRows); }

void LoadROIValues(SheetLoadCtx& ctx, GridYWriter& w) { WriteReturnOnInvestmentBlock(ctx, w, true); }

void LoadSummaryValues(SheetLoadCtx& ctx, GridYWriter& w) {
    // Declared before the first block and alive until the function returns, so all blocks of the
    // summary are written under it.
    InSummaryScope summary(ctx);
    WriteNetEquityBlock(ctx, w, false);
    // With taxes hidden, the after-tax proceeds are left out and the short before-tax cash flow
    // replaces the after-tax one. Net equity before this branch and the indicators after it appear
    // either way.
    if (ctx.in.hidesTaxes) {
        WriteReturnOnInvestmentBlock(ctx, w, true);
        WriteShortCashFlowBeforeTax(ctx, w);
    } else {
        WriteSaleProceedsAfterTaxBlock(ctx, w, true);
        WriteReturnOnInvestmentBlock(ctx, w, true);
        WriteCashFlowAfterTaxBlock(ctx, w, true);
    }
    WriteYearRows(ctx, w, IndicatorRows);
}

}  // namespace OwnerYear

// --- Monthly ----------------------------------------------------------------

namespace OwnerMonth {

namespace {

using K = TgrDollarPctYear;
using OwnerYear::MtgScope;

// The yearly entries are copied at compile time by position: heading, market price and price
// escalator. The single yearly row for the escalated price becomes two, for the beginning and the
// end of the month.
constexpr RowSpec PriceRows[] = {
    OwnerYear::PriceRows[0],
    OwnerYear::PriceRows[1],
    {.label = "  Escalated Price  (BOM)", .help = 749, .source = "cfAppreciatedPriceArrBeginMonth"},
    {.label = "  Escalated Price  (EOM)", .help = 1078, .source = "cfAppreciatedPriceArrEndMonth"},
    OwnerYear::PriceRows[3],
};

// Single values of the property, the same in every month.
constexpr RowSpec InitialInvestmentRows[] = {
    OwnerYear::InitialInvestmentRows[0],
    OwnerYear::InitialInvestmentRows[1],
    {.op = RowOp::Value, .label = "  Down Payment", .help = 754, .value = InvestmentDownPayment},
    {.op = RowOp::Value, .label = "+ Closing Costs", .help = 755, .value = InvestmentClosingCosts},
    {.op = RowOp::Value,
     .label = "+ Loan Points",
     .help = 756,
     .shown = [](const SheetLoadCtx& c) { return !c.dr.cf100PctDown; },
     .value = InvestmentPoints},
    {.op = RowOp::Value, .label = "+ Other Costs", .help = 757, .value = InvestmentOtherCosts},
    {.op = RowOp::Value, .label = "= Sale Investment", .help = 758, .value = InvestmentTotal},
};

// Same layout as the yearly table, read from the monthly arrays. A balance of 100,000 with 200
// principal and 50 extra paid ends the month at 99,750.
constexpr RowSpec LoanPaymentRows[] = {
    {.op = RowOp::Blank},
    {.label = "  Monthly Principal", .help = 716, .source = "MtgPrincipalArrMonth"},
    {.label = "+ Monthly Interest", .help = 715, .source = "MtgInterestArrMonth"},
    {.label = "+ Monthly Extra Paid", .help = 707, .source = "MtgExtraPaymentArrMonth", .shown = OwnerYear::extraPaid},
    {.label = "= Monthly Debt Service", .help = 714, .source = "MtgDebtSvcArrMonth"},
    {.op = RowOp::Blank},
    {.label = "  Loan Balance  (BOM)", .help = 713, .source = "MtgLoanBalanceArrBeginMonth"},
    {.label = "- Monthly Principal", .help = 716, .source = "MtgPrincipalArrMonth"},
    {.label = "- Monthly Extra Paid", .help = 1123, .source = "MtgExtraPaymentArrMonth", .shown = OwnerYear::extraPaid},
    {.label = "= Loan Balance  (EOM)", .help = 718, .source = "MtgLoanBalanceArrEndMonth"},
};

// The seller-funded row tests the span in months, through SheetMonths, where the yearly row passes
// c.yar. ShowAllGridRows is asked first, so that row appears without the test when all rows are
// wanted.
constexpr RowSpec FundedReservesRows[] = {
    OwnerYear::FundedReservesRows[0],
    OwnerYear::FundedReservesRows[1],
    {.label = "  At Beginning of Month", .help = 798, .source = "cfRepResArrMonthBalanceGt0Forward"},
    {.label = "+ Previous Funding", .help = 799, .source = "cfRepResArrMonthBuyerFunded"},
    {.label = "+ Seller Funded Up-front",
     .help = 791,
     .source = "cfRepResArrMonthSellerFunded",
     .shown =
         [](const SheetLoadCtx& c) { return ShowAllGridRows(c) || RepResSellerFundedInMonths(SheetMonths(c), c.in.horizon); }},
    {.label = "+ Monthly Funded", .help = 800, .source = "cfRepResArrMonthAnnualFunded"},
    OwnerYear::FundedReservesRows[6],
    OwnerYear::FundedReservesRows[7],
    OwnerYear::FundedReservesRows[8],
    OwnerYear::FundedReservesRows[9],
};

// The history of the property before the projection: one amount, shown in month 1.
constexpr RowSpec HistoricalCostRecoveryRows[] = {
    OwnerYear::HistoricalCostRecoveryRows[0],
    OwnerYear::HistoricalCostRecoveryRows[1],
    {.op = RowOp::FirstMonth,
     .label = "  Historical CR (Improvements)",
     .help = 974,
     .value = [](const SheetLoadCtx& c) { return c.prop.CO.cfCostRecImprovHistory; }},
    {.op = RowOp::FirstMonth,
     .label = "+ Historical CR (Personal)",
     .help = 975,
     .value = [](const SheetLoadCtx& c) { return c.prop.CO.cfCostRecPersonalHistory; }},
    {.op = RowOp::FirstMonth,
     .label = "+ Historical CR (Cap. Add.)",
     .help = 976,
     .value = [](const SheetLoadCtx& c) { return c.prop.CO.cfCostRecCapAddHistory; }},
    {.op = RowOp::FirstMonth,
     .label = "= Historical Cost Recovery Taken",
     .help = 977,
     .value = [](const SheetLoadCtx& c) { return c.prop.CO.cfCostRecImprovPersonalCapAddHistory; }},
};

// The historical cost recovery is a single property amount put in the first month, the same field
// that closes HistoricalCostRecoveryRows, so the two blocks agree. The recovery taken month by
// month has its own row and array.
constexpr RowSpec AdjustedBasisRows[] = {
    OwnerYear::AdjustedBasisRows[0],
    OwnerYear::AdjustedBasisRows[1],
    {.label = "  Basis at Beginning of Month", .help = 856, .source = "cfAdjustedBasisArrMonthBalanceForward"},
    {.label = "+ Historical Capital Additions", .help = 857, .source = "cfCapAddHistoryArrMonth"},
    {.label = "+ Monthly Capital Additions", .help = 858, .source = "cfCapAddCurrentArrMonth"},
    {.op = RowOp::FirstMonth,
     .label = "- Historical Cost Recovery Taken",
     .help = 978,
     .value = [](const SheetLoadCtx& c) { return c.prop.CO.cfCostRecImprovPersonalCapAddHistory; }},
    {.label = "- Monthly Cost Recovery Taken", .help = 979, .source = "cfCostRecImprovPersonalCapAddArrMonth"},
    OwnerYear::AdjustedBasisRows[7],
};

}  // namespace

// Simpler than the yearly version: there is no remaining term and no report of unsupported types,
// so any loan type gets its heading and payments.
void ShowLoan(SheetLoadCtx& ctx, GridMWriter& w, int mtgNum) {
    MtgScope mtg(ctx, mtgNum);
    QString desc;
    int help = 0;
    GetMtgTypeDescAndHelpNum(mtgNum, ctx.dr, desc, help);
    w.AddGridHeadingRow(help, desc);
    WriteMonthRows(ctx, w, LoanPaymentRows);
}

// Reuses the yearly history table as it is, since its values do not depend on the period. A blank
// loan date suppresses the block, separator included.
void ShowLoanHistory(SheetLoadCtx& ctx, GridMWriter& w, int mtgNum) {
    MtgScope mtg(ctx, mtgNum);
    if (tdDateIsBlank(GetSellerMtgLoanDate(mtgNum, ctx.dr)))
        return;
    WriteMonthRows(ctx, w, OwnerYear::LoanHistoryRows);
}

// The validity test comes before the separator, so an invalid mortgage leaves no empty gap in the
// sheet.
void LoadSellerMtg(SheetLoadCtx& ctx, GridMWriter& w, int mtgNum) {
    if (!MtgDataValidNoMsg(mtgNum, ctx.dr))
        return;
    w.AddGridBlockSeparator(ctx.printFlag);
    ShowLoan(ctx, w, mtgNum);
    ShowLoanHistory(ctx, w, mtgNum);
}

// PriceRows must come first, because it alone starts without a separator; the blocks after it
// bring or receive one.
void LoadFinancingValues(SheetLoadCtx& ctx, GridMWriter& w) {
    WriteMonthRows(ctx, w, PriceRows);
    WriteMonthRows(ctx, w, InitialInvestmentRows);
    LoadSellerMtg(ctx, w, 1);
    if (MtgDataValidNoMsg(2, ctx.dr))
        LoadSellerMtg(ctx, w, 2);
}

void LoadBeforeTaxValues(SheetLoadCtx& ctx, GridMWriter& w) {
    WriteMonthlyIncomeBlock(ctx, w);
    WriteOperatingExpensesBlock(ctx, w, false);
    WriteNetOperatingIncomeBlock(ctx, w);
    WriteMonthlyDebtServiceBlock(ctx, w);
    // The same pair of conditions as in the yearly section, but the funding is looked for in the
    // sheet's months instead of its years.
    if (GridHasFundedReserves(ctx) && RepResFundedInMonths(SheetMonths(ctx), ctx.in.horizon))
        WriteMonthRows(ctx, w, FundedReservesRows);
    WriteShortCashFlowBeforeTax(ctx, w);
}

// Takes its variant from the shared MonthlyCashFlowVariant, not from longCashFlowVariant, which
// tests years.
void LoadAfterTaxCashFlowValues(SheetLoadCtx& ctx, GridMWriter& w) {
    WriteLongCashFlowBeforeTax(ctx, w, MonthlyCashFlowVariant(ctx), false);
    WriteTaxableIncomeBlock(ctx, w, true);
    WriteInvestorTaxBlocks(ctx, w);
    WriteCashFlowAfterTaxBlock(ctx, w, true);
}

// Keeps the block order of the yearly section, so a reader finds the same steps in both sheets; a
// block added to one probably belongs in the other.
void LoadAfterTaxProceedsValues(SheetLoadCtx& ctx, GridMWriter& w) {
    WriteSaleProceedsBeforeTaxBlock(ctx, w, false);
    WriteBasisAtAcquisitionBlock(ctx, w, false);
    WriteMonthRows(ctx, w, HistoricalCostRecoveryRows);
    WriteCostRecoveryBlock(ctx, w);
    WriteMonthRows(ctx, w, AdjustedBasisRows);
    WriteGainOnSaleBlock(ctx, w);
    WriteTaxedAsOrdinaryIncomeBlock(ctx, w);
    WriteSaleProceedsAfterTaxBlock(ctx, w, true);
}

// Matches the yearly section except for the third block, which shows gross equity at the end of
// each month.
void LoadEquityValues(SheetLoadCtx& ctx, GridMWriter& w) {
    WriteSaleProceedsBeforeTaxBlock(ctx, w, false);
    WriteGrossEquityAtPurchaseBlock(ctx, w, false);
    WriteGrossEquityEndOfMonthBlock(ctx, w);
    WriteGrossEquityPlusReservesBlock(ctx, w);
    WriteReturnOnGrossEquityBlock(ctx, w);
    WriteNetEquityBlock(ctx, w, true);
}

// Leaves out the return on investment and the indicators that the yearly summary contains, since
// neither has a monthly section. With taxes hidden, only net equity and the short before-tax cash
// flow remain.
void LoadSummaryValues(SheetLoadCtx& ctx, GridMWriter& w) {
    InSummaryScope summary(ctx);
    WriteNetEquityBlock(ctx, w, false);
    if (ctx.in.hidesTaxes) {
        WriteShortCashFlowBeforeTax(ctx, w);
    } else {
        WriteSaleProceedsAfterTaxBlock(ctx, w, true);
        WriteCashFlowAfterTaxBlock(ctx, w, true);
    }
}

// Takes the same parameters as the real section loaders but leaves them unnamed and unused. It
// writes no rows and only reports that the indicators section was asked for in a monthly view.
void ShowNoIndicatorsSection(SheetLoadCtx&, GridMWriter&) {
    viErrorMsg(QStringLiteral("FillGridWithMonthlyViewValuesPortfolio, CGridIndicatorsIndex"));
}

// The counterpart for the return on investment section; its message names that section's index, so
// the two reports can be told apart.
void ShowNoROISection(SheetLoadCtx&, GridMWriter&) {
    viErrorMsg(QStringLiteral("FillGridWithMonthlyViewValuesPortfolio, CGridROIIndex"));
}

}  // namespace OwnerMonth
