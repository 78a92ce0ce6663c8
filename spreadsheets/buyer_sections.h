#pragma once
// The spreadsheets of a buyer analysis, yearly and monthly (BuyerMonth::):
// their section loaders and the loan block of a mortgage. Each loader writes
// its blocks in order (every block after the first behind a separator); the
// section frame around them is RunSectionLoader's.

#include "spreadsheets/sheet_blocks.h"

// Section 1: PRICE (Purchase and Hold, Discounted Purchase, Fix and Flip),
// INVESTMENT, the loan blocks, PRINCIPAL TRACKING.
void LoadFinancingValues(SheetLoadCtx& ctx, GridYWriter& w);
// Section 2: ANNUAL INCOME, EXPENSES, NET OPERATING INCOME, ANNUAL DEBT
// SERVICE, FUNDED RESERVES (optional), ANNUAL CASH FLOW BEFORE TAX.
void LoadBeforeTaxValues(SheetLoadCtx& ctx, GridYWriter& w);

// Section 3 (empty when the analysis hides taxes or its tab is hidden; the
// dispatch tests that): the long cash flow before tax, REAL ESTATE TAXABLE
// INCOME, the tax blocks of the investor status, ANNUAL CASH FLOW AFTER TAX.
void LoadAfterTaxCashFlowValues(SheetLoadCtx& ctx, GridYWriter& w);
// Section 4 (gated as section 3): the sale before and after tax with basis,
// cost recovery, gain and ordinary income.
void LoadAfterTaxProceedsValues(SheetLoadCtx& ctx, GridYWriter& w);
// Section 5: sale proceeds before tax and the equity blocks.
void LoadEquityValues(SheetLoadCtx& ctx, GridYWriter& w);
// Section 6: INDICATORS; the after-tax rates of return only with taxes shown.
void LoadIndicatorsValues(SheetLoadCtx& ctx, GridYWriter& w);
// Section 7: RETURN ON INVESTMENT, full form.
void LoadROIValues(SheetLoadCtx& ctx, GridYWriter& w);
// Section 0, the summary (ctx.inSummary while it writes): NET EQUITY, the
// short RETURN ON INVESTMENT, the short cash flow before tax and INDICATORS
// when the analysis hides taxes; else NET EQUITY, SALE PROCEEDS AFTER TAX,
// the short RETURN ON INVESTMENT, ANNUAL CASH FLOW AFTER TAX, INDICATORS.
void LoadSummaryValues(SheetLoadCtx& ctx, GridYWriter& w);

// The loan block of mortgage mtgNum: nothing for a cash purchase or (unless
// every row is shown) an invalid mortgage; else a separator and the rows of
// the mortgage's type. A HELOC or MTA loan shows
// "ShowMtgTypeError: cfGridY, LoadBuyerMtg, MtgType = 9" after its separator.
void LoadBuyerMtg(SheetLoadCtx& ctx, GridYWriter& w, int mtgNum);

// The short cash flow before tax (section 2 and the summary): variant C with
// every row, A with funded reserves, else B.
void WriteShortCashFlowBeforeTax(SheetLoadCtx& ctx, GridYWriter& w);

// The monthly spreadsheet of a buyer analysis: one cell per month, the
// yearly blocks on month arrays where they are the same, monthly labels
// where they differ. There is no monthly indicators or return section.
namespace BuyerMonth {

// Section 1: PRICE, INVESTMENT (single values in every month, "= Sale
// Investment"), the loan blocks, PRINCIPAL TRACKING ("= Sale Loan Amount").
void LoadFinancingValues(SheetLoadCtx& ctx, GridMWriter& w);
// Section 2: MONTHLY INCOME, the expenses (all seven itemized rows whatever
// the lease), NET OPERATING INCOME, MONTHLY DEBT SERVICE, FUNDED RESERVES
// (optional), the short MONTHLY CASH FLOW BEFORE TAX.
void LoadBeforeTaxValues(SheetLoadCtx& ctx, GridMWriter& w);
// Section 3 (empty when its tab is hidden; the dispatch tests that, not the
// analysis's hiding of taxes): the long cash flow before tax, REAL ESTATE
// TAXABLE INCOME, the tax blocks, and MONTHLY CASH FLOW AFTER TAX unless the
// analysis hides taxes.
void LoadAfterTaxCashFlowValues(SheetLoadCtx& ctx, GridMWriter& w);
// Section 4 (gated as section 3): the sale before tax, basis, cost recovery,
// adjusted basis, gain, ordinary income, and SALE PROCEEDS AFTER TAX unless
// the analysis hides taxes.
void LoadAfterTaxProceedsValues(SheetLoadCtx& ctx, GridMWriter& w);
// Section 5: sale proceeds before tax and the equity blocks (EOM).
void LoadEquityValues(SheetLoadCtx& ctx, GridMWriter& w);
// Section 0: NET EQUITY (EOM), then the short cash flow before tax when the
// analysis hides taxes, else SALE PROCEEDS AFTER TAX and MONTHLY CASH FLOW
// AFTER TAX.
void LoadSummaryValues(SheetLoadCtx& ctx, GridMWriter& w);
// Sections 6 and 7 have no monthly form: "FillGridWithMonthlyViewValuesPurchase,
// CGridIndicatorsIndex" (CGridROIIndex) as an error message, and no row.
void ShowNoIndicatorsSection(SheetLoadCtx& ctx, GridMWriter& w);
void ShowNoROISection(SheetLoadCtx& ctx, GridMWriter& w);

// The monthly loan block: as the yearly one with monthly payment and balance
// rows and the interim ARM's fixed period emptied by months (its labels keep
// years). A loan type without rows (HELOC, MTA) shows "cfGrid.m, invalid
// MtgType" after its separator.
void LoadBuyerMtg(SheetLoadCtx& ctx, GridMWriter& w, int mtgNum);

}  // namespace BuyerMonth
