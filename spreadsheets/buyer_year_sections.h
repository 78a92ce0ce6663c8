#pragma once
// The yearly spreadsheet of a buyer analysis: its section loaders and the
// loan block of a mortgage. Each loader writes its blocks in order (every
// block after the first behind a separator); the section frame around them is
// RunSectionLoader's.

#include "spreadsheets/sheet_blocks.h"

// Section 1: PRICE (Purchase and Hold, Discounted Purchase, Fix and Flip),
// INVESTMENT, the loan blocks, PRINCIPAL TRACKING.
void LoadFinancingValues(SheetLoadCtx& ctx, GridYWriter& w);
// Section 2: ANNUAL INCOME, EXPENSES, NET OPERATING INCOME, ANNUAL DEBT
// SERVICE, FUNDED RESERVES (optional), ANNUAL CASH FLOW BEFORE TAX.
void LoadBeforeTaxValues(SheetLoadCtx& ctx, GridYWriter& w);

// The loan block of mortgage mtgNum: nothing for a cash purchase or (unless
// every row is shown) an invalid mortgage; else a separator and the rows of
// the mortgage's type. A HELOC or MTA loan shows
// "ShowMtgTypeError: cfGridY, LoadBuyerMtg, MtgType = 9" after its separator.
void LoadBuyerMtg(SheetLoadCtx& ctx, GridYWriter& w, int mtgNum);

// The short cash flow before tax (section 2 and the summary): variant C with
// every row, A with funded reserves, else B.
void WriteShortCashFlowBeforeTax(SheetLoadCtx& ctx, GridYWriter& w);
