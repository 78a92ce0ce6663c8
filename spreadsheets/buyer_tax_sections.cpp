// The tax, sale, equity, indicator and return sections of the buyer
// spreadsheet and its summary: yearly, then monthly.

#include "spreadsheets/buyer_sections.h"

#include "common/messages.h"
#include "model/month_loop.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "model/reserves.h"
#include "model/returns.h"
#include "spreadsheets/shared_blocks.h"

namespace {

using K = TgrDollarPctYear;

// Has the form .shown expects, and also serves as the first half of the combined gates for MIRR
// and NPV below.
bool taxesShown(const SheetLoadCtx& c) { return !c.in.hidesTaxes; }

// Opening basis plus additions less cost recovery gives the basis at sale. The monthly table
// copies rows 0, 1 and 5 by index, so keep the positions in step with it.
constexpr RowSpec AdjustedBasisRows[] = {
    {.op = RowOp::Separator},
    {.op = RowOp::Heading, .label = "ADJUSTED BASIS AT SALE", .help = 855},
    {.label = "  Basis at Beginning of Year", .help = 856, .source = "cfAdjustedBasisArrYearBalanceForward"},
    {.label = "+ Annual Capital Additions", .help = 858, .source = "cfCapAddCurrentArrYear"},
    {.label = "- Annual Cost Recovery Taken", .help = 859, .source = "cfCostRecImprovPersonalCapAddArrYear"},
    {.label = "= Adjusted Basis at Sale", .help = 860, .source = "cfAdjustedBasisArrYear"},
};


// Opens with the heading and not with a separator, because the block stands first in its own
// section but last in the summary; writeIndicators adds the separator where it is needed. Each
// rate of return names a second, NoResult array beside its values. The after-tax rows carry their
// own gates, so callers can write the table whether or not taxes are shown; MIRR and NPV also need
// their rates to be given.
constexpr RowSpec IndicatorRows[] = {
    {.op = RowOp::Heading, .label = "INDICATORS", .help = 945},
    {.label = "  Cap Rate", .help = 946, .source = "cfCapRateArrBeginYear", .kind = K::dpyPct2},
    {.label = "  Gross Rent Multiplier", .help = 947, .source = "cfGRMArrBeginYear", .kind = K::dpyDbl2},
    {.label = "  Cash on Cash", .help = 948, .source = "cfBeforeTaxCashOnCashArrYear", .kind = K::dpyPct2},
    {.label = "  Debt Coverage Ratio", .help = 949, .source = "cfDCRArrBeginYear", .kind = K::dpyDbl2},
    {.label = "  Modified DCR", .help = 982, .source = "cfDCRRepResArrBeginYear", .kind = K::dpyDbl2},
    {.label = "  Default Ratio (Break Even)", .help = 1245, .source = "cfDefaultRatioBeginYear", .kind = K::dpyPct2},
    {.label = "  IRR Before Tax",
     .help = 952,
     .source = "cfBeforeTaxIRREndYear",
     .kind = K::dpyPct2,
     .noResult = "cfBeforeTaxIRRNoResultEndYear"},
    {.label = "  IRR After Tax",
     .help = 952,
     .source = "cfAfterTaxIRREndYear",
     .kind = K::dpyPct2,
     .shown = taxesShown,
     .noResult = "cfAfterTaxIRRNoResultEndYear"},
    {.label = "  MIRR After Tax",
     .help = 966,
     .source = "cfAfterTaxMIRREndYear",
     .kind = K::dpyPct2,
     .shown = [](const SheetLoadCtx& c) { return taxesShown(c) && MIRRRatesGiven(c.prop); },
     .noResult = "cfAfterTaxMIRRNoResultEndYear"},
    {.label = "  NPV After Tax",
     .help = 954,
     .source = "cfNPVEndYear",
     .shown = [](const SheetLoadCtx& c) { return taxesShown(c) && NPVRateGiven(c.prop); }},
};

// Only the three rows with a period in their caption are replaced; the closing row is copied along
// with its yearly source name.
constexpr RowSpec MonthlyAdjustedBasisRows[] = {
    AdjustedBasisRows[0],
    AdjustedBasisRows[1],
    {.label = "  Basis at Beginning of Month", .help = 856, .source = "cfAdjustedBasisArrMonthBalanceForward"},
    {.label = "+ Monthly Capital Additions", .help = 858, .source = "cfCapAddCurrentArrMonth"},
    {.label = "- Monthly Cost Recovery Taken", .help = 859, .source = "cfCostRecImprovPersonalCapAddArrMonth"},
    AdjustedBasisRows[5],
};

// Decides in the same order as the short cash flow: all rows first, then funded reserves within
// the horizon, and capital additions as the remaining case. It looks at the yearly arrays, so the
// monthly loader uses MonthlyCashFlowVariant instead.
LongCashFlowVariant longCashFlowVariant(const SheetLoadCtx& ctx) {
    if (ShowAllGridRows(ctx))
        return LongCashFlowVariant::AllRows;
    return RepResFundedInYears(ctx.yar, ctx.in.horizon) ? LongCashFlowVariant::Reserves
                                                        : LongCashFlowVariant::CapitalAdditions;
}

void writeIndicators(SheetLoadCtx& ctx, GridYWriter& w, bool separated) {
    if (separated)
        w.AddGridBlockSeparator(ctx.printFlag);
    WriteYearRows(ctx, w, IndicatorRows);
}

}  // namespace

// Has no test of hidesTaxes of its own and ends with the after-tax block regardless; the dispatch
// has to rule that case out before calling.
void LoadAfterTaxCashFlowValues(SheetLoadCtx& ctx, GridYWriter& w) {
    WriteLongCashFlowBeforeTax(ctx, w, longCashFlowVariant(ctx), false);
    WriteTaxableIncomeBlock(ctx, w, false);
    WriteInvestorTaxBlocks(ctx, w);
    WriteCashFlowAfterTaxBlock(ctx, w, true);
}

// The basis at acquisition, cost recovery and adjusted basis come before the gain, so the reader
// meets the figures in the order they build on each other.
void LoadAfterTaxProceedsValues(SheetLoadCtx& ctx, GridYWriter& w) {
    WriteSaleProceedsBeforeTaxBlock(ctx, w, false);
    WriteBasisAtAcquisitionBlock(ctx, w, true);
    WriteCostRecoveryBlock(ctx, w);
    WriteYearRows(ctx, w, AdjustedBasisRows);
    WriteGainOnSaleBlock(ctx, w);
    WriteTaxedAsOrdinaryIncomeBlock(ctx, w);
    WriteSaleProceedsAfterTaxBlock(ctx, w, true);
}

void LoadEquityValues(SheetLoadCtx& ctx, GridYWriter& w) {
    WriteSaleProceedsBeforeTaxBlock(ctx, w, false);
    WriteGrossEquityAtPurchaseBlock(ctx, w, true);
    WriteGrossEquityEndOfYearBlock(ctx, w);
    WriteGrossEquityPlusReservesBlock(ctx, w);
    WriteReturnOnGrossEquityBlock(ctx, w);
    // Passes true here, where other blocks precede it, and false in the summaries, where net
    // equity comes first.
    WriteNetEquityBlock(ctx, w, true);
}

void LoadIndicatorsValues(SheetLoadCtx& ctx, GridYWriter& w) { writeIndicators(ctx, w, false); }

// False selects the full form; the summary passes true for the short one.
void LoadROIValues(SheetLoadCtx& ctx, GridYWriter& w) { WriteReturnOnInvestmentBlock(ctx, w, false); }

void LoadSummaryValues(SheetLoadCtx& ctx, GridYWriter& w) {
    // Must stay a named local: it marks the context as in the summary until the function returns,
    // and an unnamed temporary would end before the first block is written.
    InSummaryScope summary(ctx);
    WriteNetEquityBlock(ctx, w, false);
    // Both branches write the short return on investment, but in different places: directly after
    // net equity when taxes are hidden, otherwise after the sale proceeds. The cash flow switches
    // from before tax to after tax.
    if (ctx.in.hidesTaxes) {
        WriteReturnOnInvestmentBlock(ctx, w, true);
        WriteShortCashFlowBeforeTax(ctx, w);
    } else {
        WriteSaleProceedsAfterTaxBlock(ctx, w, true);
        WriteReturnOnInvestmentBlock(ctx, w, true);
        WriteCashFlowAfterTaxBlock(ctx, w, true);
    }
    // Shared by both branches, since the after-tax indicators drop out through their own gates.
    writeIndicators(ctx, w, true);
}

// --- Monthly sections -------------------------------------------------------

void BuyerMonth::LoadAfterTaxCashFlowValues(SheetLoadCtx& ctx, GridMWriter& w) {
    WriteLongCashFlowBeforeTax(ctx, w, MonthlyCashFlowVariant(ctx), false);
    WriteTaxableIncomeBlock(ctx, w, false);
    WriteInvestorTaxBlocks(ctx, w);
    // Unlike the yearly loader, this one can run with taxes hidden. Only the closing after-tax
    // block is then left out; the taxable income and the tax blocks are still written.
    if (!ctx.in.hidesTaxes)
        WriteCashFlowAfterTaxBlock(ctx, w, true);
}

void BuyerMonth::LoadAfterTaxProceedsValues(SheetLoadCtx& ctx, GridMWriter& w) {
    WriteSaleProceedsBeforeTaxBlock(ctx, w, false);
    WriteBasisAtAcquisitionBlock(ctx, w, true);
    WriteCostRecoveryBlock(ctx, w);
    WriteMonthRows(ctx, w, MonthlyAdjustedBasisRows);
    WriteGainOnSaleBlock(ctx, w);
    WriteTaxedAsOrdinaryIncomeBlock(ctx, w);
    // As in the cash flow section, hidden taxes remove just the final after-tax block.
    if (!ctx.in.hidesTaxes)
        WriteSaleProceedsAfterTaxBlock(ctx, w, true);
}

// Follows the yearly equity section block by block; the gross equity at the end of the period is
// the one with a separate monthly function.
void BuyerMonth::LoadEquityValues(SheetLoadCtx& ctx, GridMWriter& w) {
    WriteSaleProceedsBeforeTaxBlock(ctx, w, false);
    WriteGrossEquityAtPurchaseBlock(ctx, w, true);
    WriteGrossEquityEndOfMonthBlock(ctx, w);
    WriteGrossEquityPlusReservesBlock(ctx, w);
    WriteReturnOnGrossEquityBlock(ctx, w);
    WriteNetEquityBlock(ctx, w, true);
}

// Shorter than the yearly summary: neither branch has a return on investment, and no indicators
// follow.
void BuyerMonth::LoadSummaryValues(SheetLoadCtx& ctx, GridMWriter& w) {
    InSummaryScope summary(ctx);
    WriteNetEquityBlock(ctx, w, false);
    if (ctx.in.hidesTaxes) {
        WriteShortCashFlowBeforeTax(ctx, w);
    } else {
        WriteSaleProceedsAfterTaxBlock(ctx, w, true);
        WriteCashFlowAfterTaxBlock(ctx, w, true);
    }
}

// Ignores both arguments, so the grid and the context stay as they were and the message is the
// sole effect.
void BuyerMonth::ShowNoIndicatorsSection(SheetLoadCtx&, GridMWriter&) {
    viErrorMsg(QStringLiteral("FillGridWithMonthlyViewValuesPurchase, CGridIndicatorsIndex"));
}

// Differs from the one above only in the index named in the message, which tells the two sections
// apart.
void BuyerMonth::ShowNoROISection(SheetLoadCtx&, GridMWriter&) {
    viErrorMsg(QStringLiteral("FillGridWithMonthlyViewValuesPurchase, CGridROIIndex"));
}
