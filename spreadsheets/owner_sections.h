#pragma once
// The spreadsheets of an owner analysis (Existing Portfolio, Refinance, Stay
// vs. Buy), yearly (OwnerYear::) and monthly (OwnerMonth::): their section
// loaders and the block of an existing loan. The owner sheet writes no extra
// rows under TestGrid.
//
// The dispatch leaves sections 3 to 7 empty (no row, no section end) when
// their tab is hidden; the owner sheet does not skip them for an analysis
// that hides taxes. The indicators and return sections begin with a block
// separator, so on screen with a blank row.

#include "spreadsheets/sheet_blocks.h"

namespace OwnerYear {

// Section 0: NET EQUITY (EOY), then by SheetInput::hidesTaxes either the
// short RETURN ON INVESTMENT, the short cash flow before tax and INDICATORS,
// or SALE PROCEEDS AFTER TAX, the short RETURN ON INVESTMENT, ANNUAL CASH
// FLOW AFTER TAX and INDICATORS.
void LoadSummaryValues(SheetLoadCtx& ctx, GridYWriter& w);
// Section 1: PRICE, INITIAL INVESTMENT, the loans of mortgages 1 and 2.
void LoadFinancingValues(SheetLoadCtx& ctx, GridYWriter& w);
// Section 2: income, expenses, NOI, debt service, FUNDED RESERVES when
// reserves are funded, the short cash flow before tax.
void LoadBeforeTaxValues(SheetLoadCtx& ctx, GridYWriter& w);
void LoadAfterTaxCashFlowValues(SheetLoadCtx& ctx, GridYWriter& w);
void LoadAfterTaxProceedsValues(SheetLoadCtx& ctx, GridYWriter& w);
void LoadEquityValues(SheetLoadCtx& ctx, GridYWriter& w);
void LoadIndicatorsValues(SheetLoadCtx& ctx, GridYWriter& w);
void LoadROIValues(SheetLoadCtx& ctx, GridYWriter& w);

// The existing loan n, when MtgDataValidNoMsg: a separator, ShowLoan, ShowLoanHistory.
void LoadSellerMtg(SheetLoadCtx& ctx, GridYWriter& w, int mtgNum);
// The loan's heading, its remaining term (fixed fully amortized and interest
// to accrue), its payments and its balance, with a blank row before each
// group also when printing. A HELOC, MTA or hard-money loan shows
// "ShowMtgTypeError: cfGridYP, ShowLoan, MtgType = <code>" and the rows follow.
void ShowLoan(SheetLoadCtx& ctx, GridYWriter& w, int mtgNum);
// LOAN HISTORY: the day the loan was obtained (GetSellerMtgLoanDate), its
// amount, term and points; nothing when that day is blank.
void ShowLoanHistory(SheetLoadCtx& ctx, GridYWriter& w, int mtgNum);

}  // namespace OwnerYear

// The monthly owner spreadsheet: six sections (no indicators, no return on
// investment), one cell per month. The dispatch leaves sections 3 to 5 empty
// when their tab is hidden.
namespace OwnerMonth {

// Section 0: NET EQUITY (EOM), then by SheetInput::hidesTaxes either the
// short cash flow before tax, or SALE PROCEEDS AFTER TAX and MONTHLY CASH
// FLOW AFTER TAX.
void LoadSummaryValues(SheetLoadCtx& ctx, GridMWriter& w);
// Section 1: PRICE (BOM and EOM), the initial investment as single values
// ("= Sale Investment"), the loans of mortgages 1 and 2.
void LoadFinancingValues(SheetLoadCtx& ctx, GridMWriter& w);
// Section 2: income, expenses, NOI, MONTHLY DEBT SERVICE (its total only with
// mortgage 2), FUNDED RESERVES when reserves are funded, the short cash flow.
void LoadBeforeTaxValues(SheetLoadCtx& ctx, GridMWriter& w);
void LoadAfterTaxCashFlowValues(SheetLoadCtx& ctx, GridMWriter& w);
// Section 4; its historical cost recovery rows show their value in month 1.
void LoadAfterTaxProceedsValues(SheetLoadCtx& ctx, GridMWriter& w);
void LoadEquityValues(SheetLoadCtx& ctx, GridMWriter& w);
// Sections 6 and 7: "FillGridWithMonthlyViewValuesPortfolio,
// CGridIndicatorsIndex" (CGridROIIndex) as an error message, and no row.
void ShowNoIndicatorsSection(SheetLoadCtx& ctx, GridMWriter& w);
void ShowNoROISection(SheetLoadCtx& ctx, GridMWriter& w);

// The existing loan n, when MtgDataValidNoMsg: a separator, ShowLoan, ShowLoanHistory.
void LoadSellerMtg(SheetLoadCtx& ctx, GridMWriter& w, int mtgNum);
// The loan's heading, then its monthly payments and balance, a blank row
// before each group also when printing; no remaining term, whatever the type.
void ShowLoan(SheetLoadCtx& ctx, GridMWriter& w, int mtgNum);
// LOAN HISTORY as in the yearly sheet, its values in every month.
void ShowLoanHistory(SheetLoadCtx& ctx, GridMWriter& w, int mtgNum);

}  // namespace OwnerMonth
