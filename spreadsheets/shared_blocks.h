#pragma once
// The blocks that the spreadsheets of both families write alike: the income
// and expense blocks of the before-tax section and the tax, sale, equity and
// return blocks of the later sections and the summary, yearly (GridYWriter)
// and monthly (GridMWriter). Each writer puts the block separator first when
// separated is true (every block but the first of its section); a block
// whose rows differ between the families says so.
//
// A monthly block that is the yearly one on month arrays writes the yearly
// table (WriteMonthRows reads its sources with Month for Year); the others
// have their monthly table beside the yearly one.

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

// GROSS EQUITY AT PURCHASE: the buyer's market price, loan amount and gross
// equity (help 0), the owner's down payment (997, 999); one value in every cell.
void WriteGrossEquityAtPurchaseBlock(SheetLoadCtx& ctx, GridYWriter& w, bool buyer);
void WriteGrossEquityAtPurchaseBlock(SheetLoadCtx& ctx, GridMWriter& w, bool buyer);

// The rows of the initial investment, one value in every cell: what the
// investor brings, part by part (what a loan finances left out; the buyer's
// down payment with both loans taken off), so that they add up to the
// calculation's initial investment. The buyer's rehab and up-front mortgage
// insurance rows come and go as the callers say.
double InvestmentDownPayment(const SheetLoadCtx& c);
double InvestmentClosingCosts(const SheetLoadCtx& c);
double InvestmentPoints(const SheetLoadCtx& c);
double InvestmentPMIUpFront(const SheetLoadCtx& c);
double InvestmentOtherCosts(const SheetLoadCtx& c);
double InvestmentRehab(const SheetLoadCtx& c);
double InvestmentTotal(const SheetLoadCtx& c);  // CO.cfInitialInvestment
// Mortgage insurance paid up front in cash (a second loan's): a row of its own.
bool InvestmentPMIUpFrontShown(const SheetLoadCtx& c);

// --- Monthly blocks ---------------------------------------------------------

// MONTHLY INCOME: its heading and the rows of ANNUAL INCOME on month arrays.
void WriteMonthlyIncomeBlock(SheetLoadCtx& ctx, GridMWriter& w);
// MONTHLY OPERATING EXPENSES, itemized or estimated ("= Estimated
// Expenses"). everyItem (the buyer's): all seven itemized rows whatever the
// lease; else only the rows the owner pays.
void WriteOperatingExpensesBlock(SheetLoadCtx& ctx, GridMWriter& w, bool everyItem);
void WriteNetOperatingIncomeBlock(SheetLoadCtx& ctx, GridMWriter& w);
// MONTHLY DEBT SERVICE: a row per valid mortgage; the total only when
// mortgage 2 is valid.
void WriteMonthlyDebtServiceBlock(SheetLoadCtx& ctx, GridMWriter& w);
// MONTHLY CASH FLOW BEFORE TAX, short form, behind a separator: variant C
// with every row, A with reserves funded in the months, else B.
void WriteShortCashFlowBeforeTax(SheetLoadCtx& ctx, GridMWriter& w);
// The variant of both monthly cash flow forms: C (AllRows) with every row, A
// (Reserves) with reserves funded in the months, else B (CapitalAdditions).
LongCashFlowVariant MonthlyCashFlowVariant(const SheetLoadCtx& ctx);
void WriteLongCashFlowBeforeTax(SheetLoadCtx& ctx, GridMWriter& w, LongCashFlowVariant variant, bool separated);
void WriteTaxableIncomeBlock(SheetLoadCtx& ctx, GridMWriter& w, bool historicalCapAdd);
// The monthly tax blocks: "Monthly SUSPENDED LOSSES", and CUMULATIVE
// SUSPENDED LOSSES unless all 494 months are zero (or every row is shown).
void WriteInvestorTaxBlocks(SheetLoadCtx& ctx, GridMWriter& w);
// MONTHLY CASH FLOW AFTER TAX; row 902 is a rate row ("@ 28.00%").
void WriteCashFlowAfterTaxBlock(SheetLoadCtx& ctx, GridMWriter& w, bool separated);

void WriteSaleProceedsBeforeTaxBlock(SheetLoadCtx& ctx, GridMWriter& w, bool separated);
// BASIS AT ACQUISITION with the closing costs as one value; the buyer's has
// "+ Rehab Costs" (help 0).
void WriteBasisAtAcquisitionBlock(SheetLoadCtx& ctx, GridMWriter& w, bool rehabCosts);
void WriteCostRecoveryBlock(SheetLoadCtx& ctx, GridMWriter& w);
void WriteGainOnSaleBlock(SheetLoadCtx& ctx, GridMWriter& w);
void WriteTaxedAsOrdinaryIncomeBlock(SheetLoadCtx& ctx, GridMWriter& w);
void WriteSaleProceedsAfterTaxBlock(SheetLoadCtx& ctx, GridMWriter& w, bool separated);

void WriteGrossEquityEndOfMonthBlock(SheetLoadCtx& ctx, GridMWriter& w);
// GROSS EQUITY PLUS RESERVES on the gross equity at the beginning of the month.
void WriteGrossEquityPlusReservesBlock(SheetLoadCtx& ctx, GridMWriter& w);
void WriteReturnOnGrossEquityBlock(SheetLoadCtx& ctx, GridMWriter& w);
void WriteNetEquityBlock(SheetLoadCtx& ctx, GridMWriter& w, bool separated);

// The label of row 902: "- Tax Liability (Savings) @ 28 %" ("@  %" for no rate).
QString TaxLiabilityAtRateLabel(double taxPct);
