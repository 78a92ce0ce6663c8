#pragma once
// The blocks that the yearly spreadsheets of both families write alike: the
// income and expense blocks of the before-tax section and the tax, sale,
// equity and return blocks of the later sections and the summary. Each
// writer puts the block separator first when separated is true (every block
// but the first of its section); a block whose rows differ between the
// families says so.

#include "spreadsheets/sheet_blocks.h"

// ANNUAL INCOME (never separated: it opens the before-tax section).
void WriteAnnualIncomeBlock(SheetLoadCtx& ctx, GridYWriter& w);
// ANNUAL OPERATING EXPENSES, itemized (only the rows the owner pays) or estimated.
void WriteOperatingExpensesBlock(SheetLoadCtx& ctx, GridYWriter& w);
void WriteNetOperatingIncomeBlock(SheetLoadCtx& ctx, GridYWriter& w);

// The long cash flow before tax: the seven income rows, then the rows of the
// variant.
enum class LongCashFlowVariant { Reserves, CapitalAdditions, AllRows };
void WriteLongCashFlowBeforeTax(SheetLoadCtx& ctx, GridYWriter& w, LongCashFlowVariant variant, bool separated);
// REAL ESTATE TAXABLE INCOME; the owner's has "- Historical CR (Cap. Add.)".
void WriteTaxableIncomeBlock(SheetLoadCtx& ctx, GridYWriter& w, bool historicalCapAdd);
// The tax blocks of the investor status (each separated); none for a status
// outside the three.
void WriteInvestorTaxBlocks(SheetLoadCtx& ctx, GridYWriter& w);
void WriteCashFlowAfterTaxBlock(SheetLoadCtx& ctx, GridYWriter& w, bool separated);

void WriteSaleProceedsBeforeTaxBlock(SheetLoadCtx& ctx, GridYWriter& w, bool separated);
// BASIS AT ACQUISITION; the buyer's has "+ Rehab Costs".
void WriteBasisAtAcquisitionBlock(SheetLoadCtx& ctx, GridYWriter& w, bool rehabCosts);
void WriteCostRecoveryBlock(SheetLoadCtx& ctx, GridYWriter& w);
void WriteGainOnSaleBlock(SheetLoadCtx& ctx, GridYWriter& w);
void WriteTaxedAsOrdinaryIncomeBlock(SheetLoadCtx& ctx, GridYWriter& w);
void WriteSaleProceedsAfterTaxBlock(SheetLoadCtx& ctx, GridYWriter& w, bool separated);

void WriteGrossEquityEndOfYearBlock(SheetLoadCtx& ctx, GridYWriter& w);
void WriteGrossEquityPlusReservesBlock(SheetLoadCtx& ctx, GridYWriter& w);
void WriteReturnOnGrossEquityBlock(SheetLoadCtx& ctx, GridYWriter& w);
void WriteNetEquityBlock(SheetLoadCtx& ctx, GridYWriter& w, bool separated);

// RETURN ON INVESTMENT: the short form in the summary (ctx.inSummary), else
// the full form with the initial and accumulated investment returns; the tax
// rows unless the analysis hides taxes. The owner's accumulated investment
// reads "Accumulated Investment", the buyer's "ACCUMULATED INVESTMENT".
void WriteReturnOnInvestmentBlock(SheetLoadCtx& ctx, GridYWriter& w, bool separated);

// The label of row 902: "- Tax Liability (Savings) @ 28 %" ("@  %" for no rate).
QString TaxLiabilityAtRateLabel(double taxPct);
