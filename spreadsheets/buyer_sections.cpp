// The financing and before-tax sections of the buyer spreadsheet: the yearly
// tables, then the monthly ones.

#include "spreadsheets/buyer_sections.h"

#include "model/data_rec.h"
#include "model/desc_amount.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "model/reserves.h"
#include "model/returns.h"
#include "spreadsheets/shared_blocks.h"

namespace {

using K = TgrDollarPctYear;

// The mortgage tests are plain functions of the context, so the constant row tables below can name
// them directly in .shown. mtg2Valid gates more than the second loan's own rows: the totals and
// the spacer that only make sense with two loans hang on it too.
bool mtg1Valid(const SheetLoadCtx& c) { return MtgDataValidNoMsg(1, c.dr); }
bool mtg2Valid(const SheetLoadCtx& c) { return MtgDataValidNoMsg(2, c.dr); }
// Escalator asks this twice, for its help topic and its number format. Keeping the test in one
// place makes sure the two can't disagree.
bool usesGrm(const SheetLoadCtx& c) { return c.dr.cfUseFutureValue == TUseFutureValue::cfUseGRM; }

QString acquirePriceLabel(const SheetLoadCtx& c) { return QStringLiteral("  ") + GetAcquirePriceStrFromDR(c.dr); }
// Paired with acquirePriceLabel: both derive from the same data record, so the caption and the
// amount of the acquisition row change together.
double acquirePrice(const SheetLoadCtx& c) { return GetAcquirePriceFromDRDbl(c.dr); }

// Label, help and format depend on the analysis, so they are callbacks evaluated at load time, not
// fixed fields. With cfUseGRM the row gets help 750 and dpyDbl2; any other method gives 751 and
// dpyPct2. The same spec closes all six price tables, monthly ones included, so a change here
// shows in each of them.
constexpr RowSpec Escalator{
    .source = "cfFutureValueArrYear",
    .labelOf = [](const SheetLoadCtx& c) { return QStringLiteral("  Price Escalator:  ") + GetFutureValueMethodStr(c.dr); },
    .helpOf = [](const SheetLoadCtx& c) { return usesGrm(c) ? 750 : 751; },
    .kindOf = [](const SheetLoadCtx& c) { return usesGrm(c) ? K::dpyDbl2 : K::dpyPct2; }};

// The monthly purchase table copies rows 0 and 1 by index. Insert new rows after them, or adjust
// those indices, otherwise the monthly sheet silently picks up the wrong row.
constexpr RowSpec PurchasePriceRows[] = {
    {.op = RowOp::Heading, .label = "PRICE", .help = 746},
    {.op = RowOp::Value, .help = 747, .value = acquirePrice, .labelOf = acquirePriceLabel},
    {.label = "  Escalated Price  (BOY)", .help = 749, .source = "cfAppreciatedPriceArrBeginYear"},
    {.label = "  Escalated Price  (EOY)", .help = 1078, .source = "cfAppreciatedPriceArrEndYear"},
    Escalator,
};

// Reads the same two price arrays as the purchase table; only the captions and the help of the
// acquisition row (985, not 747) differ. Rows 0 and 1 are again copied by index into the monthly
// table.
constexpr RowSpec DiscountPriceRows[] = {
    {.op = RowOp::Heading, .label = "PRICE", .help = 746},
    {.op = RowOp::Value, .help = 985, .value = acquirePrice, .labelOf = acquirePriceLabel},
    {.label = "  Market Price  (BOY)", .help = 749, .source = "cfAppreciatedPriceArrBeginYear"},
    {.label = "  Market Price  (EOY)", .help = 1078, .source = "cfAppreciatedPriceArrEndYear"},
    Escalator,
};

// Two headed groups in one table, parted by the Blank row at index 4. The monthly table takes rows
// 0 to 5 as they are, that is everything down to the second heading, so the order of these six
// matters there as well.
constexpr RowSpec FixFlipPriceRows[] = {
    {.op = RowOp::Heading, .label = "FIX AND FLIP", .help = 1314},
    {.op = RowOp::Value, .help = 1315, .value = acquirePrice, .labelOf = acquirePriceLabel},
    {.op = RowOp::Value,
     .label = "  Rehab Costs",
     .help = 1316,
     .value = [](const SheetLoadCtx& c) { return daSumRecArr(c.dr.ffRehabRecArr); }},
    {.op = RowOp::Value,
     .help = 1317,
     .value = [](const SheetLoadCtx& c) { return GetMarketPriceFromDRDbl(c.dr); },
     .labelOf = [](const SheetLoadCtx& c) { return QStringLiteral("  ") + GetMarketPriceFromDRStr(c.dr); }},
    {.op = RowOp::Blank},
    {.op = RowOp::Heading, .label = "ESCALATED PRICE", .help = 746},
    {.label = "  Market Price  (BOY)", .help = 749, .source = "cfAppreciatedPriceArrBeginYear"},
    {.label = "  Market Price  (EOY)", .help = 1078, .source = "cfAppreciatedPriceArrEndYear"},
    Escalator,
};

// Mixes rows read from yearly arrays (.source) with rows computed from the context (.value). Loan
// points disappear when the purchase is 100 percent down, and the upfront insurance has its own
// test. A new cost row belongs above the total, and needs a counterpart in MonthlyInvestmentRows,
// which shares only rows 0 and 1.
constexpr RowSpec InvestmentRows[] = {
    {.op = RowOp::Separator},
    {.op = RowOp::Heading,
     .help = 752,
     .labelOf = [](const SheetLoadCtx& c) { return GetInitialInvestmentLabelUpperFromDR(c.dr); }},
    {.label = "  Down Payment", .help = 754, .source = "cfDownPmtArrYear"},
    {.op = RowOp::Value, .label = "+ Closing Costs", .help = 755, .value = InvestmentClosingCosts},
    {.op = RowOp::Value,
     .label = "+ Loan Points",
     .help = 756,
     .shown = [](const SheetLoadCtx& c) { return !Get100PctDownFromDR(c.dr); },
     .value = InvestmentPoints},
    {.op = RowOp::Value, .label = "+ Mtg. Ins. Upfront", .shown = InvestmentPMIUpFrontShown, .value = InvestmentPMIUpFront},
    {.label = "+ Other Costs", .help = 757, .source = "cfOtherCostsArrYear"},
    {.op = RowOp::Value, .label = "+ Rehab Costs", .value = InvestmentRehab},
    {.label = "= Total Investment", .help = 758, .source = "cfInitialInvestmentArrYear"},
};

// Both balance rows name the same source; .mtg alone tells them which loan to read. When the
// second mortgage is not valid, its amount, the total, the spacer and its balance all drop out
// together. The monthly table copies rows 0 to 3, 5 and 8 by index, so moving a row here also
// changes that table.
constexpr RowSpec PrincipalTrackingRows[] = {
    {.op = RowOp::Separator},
    {.op = RowOp::Heading, .label = "PRINCIPAL TRACKING", .help = 1049},
    {.op = RowOp::Value,
     .label = "  1st Mortgage Loan Amount",
     .help = 1051,
     .shown = mtg1Valid,
     .value = [](const SheetLoadCtx& c) { return GetCountedMtgLoanAmountFromDR(1, c.dr); }},
    {.op = RowOp::Value,
     .label = "+ 2nd Mortgage Loan Amount",
     .help = 1052,
     .shown = mtg2Valid,
     .value = [](const SheetLoadCtx& c) { return GetCountedMtgLoanAmountFromDR(2, c.dr); }},
    {.op = RowOp::Value,
     .label = "= Total Loan Amount",
     .help = 1053,
     .shown = mtg2Valid,
     .value = [](const SheetLoadCtx& c) { return GetCountedTotalLoanAmount(c.dr); }},
    {.op = RowOp::Spacer, .shown = mtg2Valid},
    {.label = "- 1st Mortgage Loan Balance (EOY)", .help = 1054, .source = "MtgLoanBalanceArrEndYear", .mtg = 1},
    {.label = "- 2nd Mortgage Loan Balance (EOY)",
     .help = 1067,
     .source = "MtgLoanBalanceArrEndYear",
     .shown = mtg2Valid,
     .mtg = 2},
    {.label = "= Principal Paid (Interest Deferred)", .help = 1050, .source = "cfAllMtgPrincipalPaidInterestDeferredArrYear"},
};

// As in principal tracking, .mtg separates two rows with one source name. The total is gated by
// the second mortgage, because with a single loan it would only repeat the row above.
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
    {.label = "= Annual Debt Service", .help = 812, .source = "cfAllMtgAnnualDebtSvcArrYear", .shown = mtg2Valid},
};

// Lets a row appear when every row is requested or when its test finds something within the
// horizon. The test isn't run in the first case. It is taken as a plain function pointer, so a
// lambda passed here must not capture anything.
bool showAllOr(const SheetLoadCtx& c, bool (*test)(const TYearArrObj&, const TprMaxCalcVarsRec&)) {
    return ShowAllGridRows(c) || test(c.yar, c.in.horizon);
}

// The rows add up in two stages: opening balance plus the three kinds of funding make the
// subtotal, then additions are taken off and the shortfall added back to reach the balance. Only
// the two up-front rows have their own gate; whether the block appears at all is decided in
// LoadBeforeTaxValues. Rows 0, 1 and 6 to 9 are reused by index in the monthly table.
constexpr RowSpec FundedReservesRows[] = {
    {.op = RowOp::Separator},
    {.op = RowOp::Heading, .label = "FUNDED RESERVES", .help = 788},
    {.label = "  At Beginning of Year", .help = 789, .source = "cfRepResArrYearBalanceGt0Forward"},
    {.label = "+ Buyer Funded Up-front",
     .help = 790,
     .source = "cfRepResArrYearBuyerFunded",
     .shown = [](const SheetLoadCtx& c) { return showAllOr(c, RepResBuyerFundedInYears); }},
    {.label = "+ Seller Funded Up-front",
     .help = 791,
     .source = "cfRepResArrYearSellerFunded",
     .shown = [](const SheetLoadCtx& c) { return showAllOr(c, RepResSellerFundedInYears); }},
    {.label = "+ Annual Funded", .help = 792, .source = "cfRepResArrYearAnnualFunded"},
    {.label = "= Subtotal", .help = 793, .source = "cfRepResArrYearBalanceGt0Subtotal"},
    {.label = "- Capital Additions", .help = 794, .source = "cfCapAddCurrentArrYear"},
    // What the reserves lack for the additions the cash flow pays in.
    {.label = "+ Funded Reserves Shortfall", .help = 796, .source = "cfRepResArrYearShortfall"},
    {.label = "= Funded Reserves Balance", .help = 795, .source = "cfRepResArrYearBalanceGt0"},
};

// The short cash flow before tax; the help topics by variant A, B, C
// (0: the variant has no such row).
struct CashFlowRow {
    const char* label;
    // Null marks the heading: WriteShortCashFlowBeforeTax then builds a Heading row, which needs
    // no array.
    const char* source;
    // Indexed 0 for variant A, 1 for B, 2 for C. What leaves a row out is a negative entry. Zero
    // does not: the row is still written, with help 0, as Rehab Costs is in variant C.
    int help[3];
};
// Read down a column to see a variant. A has six rows, with the two reserve rows but no capital
// additions; B has five, with capital additions instead of reserves; C has all eight. The heading
// and the result must keep a topic of 0 or more in every column, or that variant loses them.
constexpr CashFlowRow ShortCashFlowRows[] = {
    {"ANNUAL CASH FLOW BEFORE TAX", nullptr, {813, 819, 813}},
    {"  Net Operating Income", "cfNOIArrYear", {814, 820, 814}},
    {"- Annual Debt Service", "cfAllMtgAnnualDebtSvcArrYear", {815, 821, 815}},
    {"- Capital Additions", "cfCapAddCurrentArrYear", {-1, 822, 822}},
    {"- Rehab Costs", "cfRehabCostsArrYear", {-1, -1, 0}},
    {"- Annual Funded Reserves", "cfRepResArrYearAnnualFunded", {816, -1, 816}},
    {"- Funded Reserves Shortfall", "cfRepResArrYearShortfall", {817, -1, 817}},
    {"= Annual Cash Flow Before Tax", "cfBeforeTaxCashFlowArrYear", {818, 823, 818}},
};

// --- Monthly tables ---------------------------------------------------------

constexpr RowSpec MonthlyPurchasePriceRows[] = {
    PurchasePriceRows[0],
    PurchasePriceRows[1],
    {.label = "  Escalated Price  (BOM)", .help = 749, .source = "cfAppreciatedPriceArrBeginMonth"},
    {.label = "  Escalated Price  (EOM)", .help = 1078, .source = "cfAppreciatedPriceArrEndMonth"},
    Escalator,
};

// Row 1 is copied with its help topic 985, so the discount sheet keeps its own topic without
// repeating it here.
constexpr RowSpec MonthlyDiscountPriceRows[] = {
    DiscountPriceRows[0],
    DiscountPriceRows[1],
    {.label = "  Market Price  (BOM)", .help = 749, .source = "cfAppreciatedPriceArrBeginMonth"},
    {.label = "  Market Price  (EOM)", .help = 1078, .source = "cfAppreciatedPriceArrEndMonth"},
    Escalator,
};

// Only the two escalated prices change to month arrays; the acquisition, rehab and market prices
// are single values and need no monthly form.
constexpr RowSpec MonthlyFixFlipPriceRows[] = {
    FixFlipPriceRows[0],
    FixFlipPriceRows[1],
    FixFlipPriceRows[2],
    FixFlipPriceRows[3],
    FixFlipPriceRows[4],
    FixFlipPriceRows[5],
    {.label = "  Market Price  (BOM)", .help = 749, .source = "cfAppreciatedPriceArrBeginMonth"},
    {.label = "  Market Price  (EOM)", .help = 1078, .source = "cfAppreciatedPriceArrEndMonth"},
    Escalator,
};

// Single values of the purchase, the same in every month.
constexpr RowSpec MonthlyInvestmentRows[] = {
    InvestmentRows[0],
    InvestmentRows[1],
    {.op = RowOp::Value, .label = "  Down Payment", .help = 754, .value = InvestmentDownPayment},
    {.op = RowOp::Value, .label = "+ Closing Costs", .help = 755, .value = InvestmentClosingCosts},
    {.op = RowOp::Value,
     .label = "+ Loan Points",
     .help = 756,
     .shown = [](const SheetLoadCtx& c) { return !Get100PctDownFromDR(c.dr); },
     .value = InvestmentPoints},
    {.op = RowOp::Value, .label = "+ Mtg. Ins. Upfront", .shown = InvestmentPMIUpFrontShown, .value = InvestmentPMIUpFront},
    {.op = RowOp::Value, .label = "+ Other Costs", .help = 757, .value = InvestmentOtherCosts},
    // Help 757 as the row above, as the monthly sheet has always had it.
    {.op = RowOp::Value, .label = "+ Rehab Costs", .help = 757, .value = InvestmentRehab},
    {.op = RowOp::Value, .label = "= Sale Investment", .help = 758, .value = InvestmentTotal},
};

// Row 4 is written out anew only for its caption; help, gate and value match the yearly total.
// Rows 6 and 7 are replaced to read the month balances, while row 8 is copied with its yearly
// source name.
constexpr RowSpec MonthlyPrincipalTrackingRows[] = {
    PrincipalTrackingRows[0],
    PrincipalTrackingRows[1],
    PrincipalTrackingRows[2],
    PrincipalTrackingRows[3],
    {.op = RowOp::Value,
     .label = "= Sale Loan Amount",
     .help = 1053,
     .shown = mtg2Valid,
     .value = [](const SheetLoadCtx& c) { return GetCountedTotalLoanAmount(c.dr); }},
    PrincipalTrackingRows[5],
    {.label = "- 1st Mortgage Loan Balance (EOM)", .help = 1054, .source = "MtgLoanBalanceArrEndMonth", .mtg = 1},
    {.label = "- 2nd Mortgage Loan Balance (EOM)",
     .help = 1067,
     .source = "MtgLoanBalanceArrEndMonth",
     .shown = mtg2Valid,
     .mtg = 2},
    PrincipalTrackingRows[8],
};

// The monthly counterpart of showAllOr: the test looks through the month arrays from SheetMonths,
// but the horizon handed over is the same one. It serves single rows and also the gate of the
// whole block in the monthly LoadBeforeTaxValues.
bool showAllOrMonths(const SheetLoadCtx& c, bool (*test)(const TMonthArrObj&, const TprMaxCalcVarsRec&)) {
    return ShowAllGridRows(c) || test(SheetMonths(c), c.in.horizon);
}

// Rows 2 to 5 are replaced because they read month arrays or carry a period in their caption. The
// remaining captions name no period and are copied.
constexpr RowSpec MonthlyFundedReservesRows[] = {
    FundedReservesRows[0],
    FundedReservesRows[1],
    {.label = "  At Beginning of Month", .help = 789, .source = "cfRepResArrMonthBalanceGt0Forward"},
    {.label = "+ Buyer Funded Up-front",
     .help = 790,
     .source = "cfRepResArrMonthBuyerFunded",
     .shown = [](const SheetLoadCtx& c) { return showAllOrMonths(c, RepResBuyerFundedInMonths); }},
    {.label = "+ Seller Funded Up-front",
     .help = 791,
     .source = "cfRepResArrMonthSellerFunded",
     .shown = [](const SheetLoadCtx& c) { return showAllOrMonths(c, RepResSellerFundedInMonths); }},
    {.label = "+ Monthly Funded", .help = 792, .source = "cfRepResArrMonthAnnualFunded"},
    FundedReservesRows[6],
    FundedReservesRows[7],
    FundedReservesRows[8],
    FundedReservesRows[9],
};

}  // namespace

void LoadFinancingValues(SheetLoadCtx& ctx, GridYWriter& w) {
    switch (ctx.dr.cfAnalType) {
    case TcfAnalType::cfPurchase: WriteYearRows(ctx, w, PurchasePriceRows); break;
    case TcfAnalType::cfDiscount: WriteYearRows(ctx, w, DiscountPriceRows); break;
    case TcfAnalType::cfFixFlip: WriteYearRows(ctx, w, FixFlipPriceRows); break;
    // Any other analysis type gets no price block; the sheet then goes on with the investment
    // rows.
    default: break;
    }
    WriteYearRows(ctx, w, InvestmentRows);
    // Called without a test, since the loan block decides for itself whether it has anything to
    // write.
    LoadBuyerMtg(ctx, w, 1);
    // Tested here as well, so an invalid second mortgage gets no block even when all rows are
    // requested, unlike the first.
    if (MtgDataValidNoMsg(2, ctx.dr))
        LoadBuyerMtg(ctx, w, 2);
    WriteYearRows(ctx, w, PrincipalTrackingRows);
}

void WriteShortCashFlowBeforeTax(SheetLoadCtx& ctx, GridYWriter& w) {
    // The request for all rows wins over the reserves: 2 (C) if it is set, otherwise 0 (A) with
    // funded reserves in the horizon and 1 (B) without.
    const int variant = ShowAllGridRows(ctx) ? 2 : RepResFundedInYears(ctx.yar, ctx.in.horizon) ? 0 : 1;
    w.AddGridBlockSeparator(ctx.printFlag);
    for (const CashFlowRow& r : ShortCashFlowRows) {
        const int help = r.help[variant];
        if (help < 0)
            continue;
        // The table holds only what varies between the variants, so a full row spec is assembled
        // here for each line.
        const RowSpec spec = r.source ? RowSpec{.label = r.label, .help = help, .source = r.source}
                                      : RowSpec{.op = RowOp::Heading, .label = r.label, .help = help};
        // The span points at a local that ends with this pass of the loop, so the rows are written
        // one at a time and not collected.
        WriteYearRows(ctx, w, std::span<const RowSpec>(&spec, 1));
    }
}

void LoadBeforeTaxValues(SheetLoadCtx& ctx, GridYWriter& w) {
    WriteAnnualIncomeBlock(ctx, w);
    WriteOperatingExpensesBlock(ctx, w);
    WriteNetOperatingIncomeBlock(ctx, w);
    WriteYearRows(ctx, w, DebtServiceRows);
    // Comes down to: all rows requested, or the grid has funded reserves and they are funded
    // within the horizon.
    if ((ShowAllGridRows(ctx) || GridHasFundedReserves(ctx)) &&
        (ShowAllGridRows(ctx) || RepResFundedInYears(ctx.yar, ctx.in.horizon)))
        WriteYearRows(ctx, w, FundedReservesRows);
    WriteShortCashFlowBeforeTax(ctx, w);
}

// --- Monthly sections -------------------------------------------------------

void BuyerMonth::LoadFinancingValues(SheetLoadCtx& ctx, GridMWriter& w) {
    // Same choice as the yearly loader, with the month tables. A new analysis type needs a case in
    // both.
    switch (ctx.dr.cfAnalType) {
    case TcfAnalType::cfPurchase: WriteMonthRows(ctx, w, MonthlyPurchasePriceRows); break;
    case TcfAnalType::cfDiscount: WriteMonthRows(ctx, w, MonthlyDiscountPriceRows); break;
    case TcfAnalType::cfFixFlip: WriteMonthRows(ctx, w, MonthlyFixFlipPriceRows); break;
    default: break;
    }
    WriteMonthRows(ctx, w, MonthlyInvestmentRows);
    // Inside BuyerMonth this name finds the monthly loan block, which takes the month writer.
    LoadBuyerMtg(ctx, w, 1);
    if (MtgDataValidNoMsg(2, ctx.dr))
        LoadBuyerMtg(ctx, w, 2);
    WriteMonthRows(ctx, w, MonthlyPrincipalTrackingRows);
}

void BuyerMonth::LoadBeforeTaxValues(SheetLoadCtx& ctx, GridMWriter& w) {
    WriteMonthlyIncomeBlock(ctx, w);
    WriteOperatingExpensesBlock(ctx, w, true);
    WriteNetOperatingIncomeBlock(ctx, w);
    WriteMonthlyDebtServiceBlock(ctx, w);
    // The same gate as in the yearly loader, with the funding test run over the months.
    if ((ShowAllGridRows(ctx) || GridHasFundedReserves(ctx)) && showAllOrMonths(ctx, RepResFundedInMonths))
        WriteMonthRows(ctx, w, MonthlyFundedReservesRows);
    WriteShortCashFlowBeforeTax(ctx, w);
}
