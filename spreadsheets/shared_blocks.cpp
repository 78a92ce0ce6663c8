// The blocks that both families of the spreadsheet share, yearly and monthly.

#include "spreadsheets/shared_blocks.h"

#include "common/math/numeric.h"
#include "common/text/number_texts.h"
#include "model/data_rec.h"
#include "model/desc_amount.h"
#include "model/month_loop.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "model/property_enums.h"
#include "model/reserves.h"
#include "model/returns.h"

namespace {

using K = TgrDollarPctYear;

// Writes a table, after a separator when separated is set; the separator gives no row when the
// load prints. Tables that open with their own RowOp::Separator are written with separated left at
// false, otherwise the block would ask for two blank rows. The year and month overloads share one
// name so that the template writeInvestorTaxBlocks can call either.
void writeRows(SheetLoadCtx& ctx, GridYWriter& w, std::span<const RowSpec> rows, bool separated = false) {
    if (separated)
        w.AddGridBlockSeparator(ctx.printFlag);
    WriteYearRows(ctx, w, rows);
}

// The month counterpart. It accepts the same RowSpec tables, which is why several tables below
// serve both periods without a copy.
void writeRows(SheetLoadCtx& ctx, GridMWriter& w, std::span<const RowSpec> rows, bool separated = false) {
    if (separated)
        w.AddGridBlockSeparator(ctx.printFlag);
    WriteMonthRows(ctx, w, rows);
}

// The test behind the rows of the second mortgage. In the monthly debt service it also governs the
// total.
bool mtg2Valid(const SheetLoadCtx& c) { return MtgDataValidNoMsg(2, c.dr); }

// The extra principal of either loan goes into the equity with the regular.
bool extraPrincipalPaid(const SheetLoadCtx& c) {
    // One loan with an extra payment is enough: 0 on loan 1 and 100 on loan 2 shows the row. With
    // both at zero the row is left out of the equity and return blocks.
    return !maIsZero(GetMtgExtraPaymentFromDR(1, c.dr)) || !maIsZero(GetMtgExtraPaymentFromDR(2, c.dr));
}
// Governs the reserve balance and the second proceeds total together. Both rows must use this same
// test, or a total would appear without the balance that explains it.
bool fundedReservesRows(const SheetLoadCtx& c) { return ShowAllGridRows(c) || GridHasFundedReserves(c); }
bool taxesShown(const SheetLoadCtx& c) { return !c.in.hidesTaxes; }
bool notInSummary(const SheetLoadCtx& c) { return !c.inSummary; }
// A RowSpec carries one shown function, so the two conditions of the tax return rows are joined
// here instead of being listed side by side.
bool notInSummaryTaxesShown(const SheetLoadCtx& c) { return !c.inSummary && !c.in.hidesTaxes; }

// Supplies the rate of the "Cost of Sale" rows. The amounts of those rows come from their source
// array and are not computed from this percentage here.
double costToSellPct(const SheetLoadCtx& c) { return c.dr.cfCostToSellPct; }
double investorTaxPct(const SheetLoadCtx& c) { return c.dr.cfInvestorTaxPct; }

// The heading must stay the first entry and the only one that names the period:
// WriteMonthlyIncomeBlock drops entry 0 and writes the other five under its own heading. Their
// source names therefore also go to WriteMonthRows, although they are spelled for years.
constexpr RowSpec AnnualIncomeRows[] = {
    {.op = RowOp::Heading, .label = "ANNUAL INCOME", .help = 759},
    {.label = "  Gross Scheduled Income", .help = 760, .source = "cfGSIArrYear"},
    {.label = "- Vacancy", .help = 761, .source = "cfVacancyArrYear"},
    {.label = "= Effective Rental Income", .help = 762, .source = "cfEffectiveRentalIncomeArrYear"},
    {.label = "+ Other Income", .help = 763, .source = "cfOtherIncomeArrYear"},
    {.label = "= Gross Operating Income", .help = 764, .source = "cfGOIArrYear"},
};

// Three items depend on whether the owner pays them under the lease. When the owner pays none of
// the three, 7 of the 10 entries remain: the separator, the heading, four items and the total. The
// total reads its own array and is not added up from the rows shown, so hiding an item does not
// change it.
constexpr RowSpec ItemizedExpenseRows[] = {
    {.op = RowOp::Separator},
    {.op = RowOp::Heading, .label = "ANNUAL OPERATING EXPENSES", .help = 765},
    {.label = "  Taxes",
     .help = 766,
     .source = "cfTaxesArrYearItm",
     .shown = [](const SheetLoadCtx& c) { return OwnerPaysTaxes(c.prop); }},
    {.label = "+ Insurance",
     .help = 767,
     .source = "cfInsuranceArrYearItm",
     .shown = [](const SheetLoadCtx& c) { return OwnerPaysInsurance(c.prop); }},
    {.label = "+ Property Management", .help = 768, .source = "cfMgtFeeArrYearItm"},
    {.label = "+ Maintenance & Repair",
     .help = 769,
     .source = "cfRepairMaintArrYearItm",
     .shown = [](const SheetLoadCtx& c) { return OwnerPaysRepairMaint(c.prop); }},
    {.label = "+ Utilities", .help = 770, .source = "cfUtilitiesArrYearItm"},
    {.label = "+ Services", .help = 771, .source = "cfServicesArrYearItm"},
    {.label = "+ Other Expenses", .help = 772, .source = "cfOtherExpensesArrYearItm"},
    {.label = "= Annual Operating Expenses", .help = 773, .source = "cfTotalExpensesArrYear"},
};

// The short form for a property without itemized expenses. Its one amount reads the same array as
// the total of the itemized form, so the blocks further down need not know which form was written.
constexpr RowSpec EstimatedExpenseRows[] = {
    {.op = RowOp::Separator},
    {.op = RowOp::Heading, .label = "ANNUAL OPERATING EXPENSES", .help = 774},
    {.label = "  Estimated Expenses", .help = 775, .source = "cfTotalExpensesArrYear"},
};

// Brings its own separator, so it is written without the separated flag. The two operands repeat
// totals of the income and expense blocks by reading the same arrays, which keeps the figures
// equal between blocks.
constexpr RowSpec NetOperatingIncomeRows[] = {
    {.op = RowOp::Separator},
    {.op = RowOp::Heading, .label = "NET OPERATING INCOME", .help = 805},
    {.label = "  Gross Operating Income", .help = 806, .source = "cfGOIArrYear"},
    {.label = "- Annual Operating Expenses", .help = 807, .source = "cfTotalExpensesArrYear"},
    {.label = "= Net Operating Income", .help = 808, .source = "cfNOIArrYear"},
};

// The long cash flow before tax: the help topics by variant (reserves,
// capital additions, all rows; -1: the variant has no such row).
struct CashFlowRow {
    // Doubles as the heading text for the entry that has no source.
    const char* label;
    // Null marks the heading; WriteLongCashFlowBeforeTax builds a heading row from it instead of
    // looking up an array.
    const char* source;
    // Indexed by the numeric value of LongCashFlowVariant, so the order of these three must match
    // that enum. Any negative value drops the row, while 0 still writes it, as for the rehab costs
    // with all rows.
    int help[3];
};
// Of the 14 entries the reserves variant writes 12, without capital additions and rehab costs. The
// capital additions variant writes 11, without rehab costs and the two reserve rows. The third
// variant writes all 14. The closing total reads the same array in each variant, so a row left out
// does not alter it.
constexpr CashFlowRow LongCashFlowRows[] = {
    {"ANNUAL CASH FLOW BEFORE TAX", nullptr, {831, 836, 831}},
    {"  Gross Scheduled Income", "cfGSIArrYear", {824, 824, 824}},
    {"- Vacancy", "cfVacancyArrYear", {825, 825, 825}},
    {"= Effective Rental Income", "cfEffectiveRentalIncomeArrYear", {826, 826, 826}},
    {"+ Other Income", "cfOtherIncomeArrYear", {827, 827, 827}},
    {"= Gross Operating Income", "cfGOIArrYear", {828, 828, 828}},
    {"- Annual Operating Expenses", "cfTotalExpensesArrYear", {829, 829, 829}},
    {"= Net Operating Income", "cfNOIArrYear", {830, 830, 830}},
    {"- Annual Debt Service", "cfAllMtgAnnualDebtSvcArrYear", {832, 837, 832}},
    {"- Capital Additions", "cfCapAddCurrentArrYear", {-1, 838, 838}},
    {"- Rehab Costs", "cfRehabCurrentArrYear", {-1, -1, 0}},
    {"- Annual Funded Reserves", "cfRepResArrYearAnnualFunded", {833, -1, 833}},
    {"- Funded Reserves Shortfall", "cfRepResArrYearShortfall", {834, -1, 834}},
    {"= Annual Cash Flow Before Tax", "cfBeforeTaxCashFlowArrYear", {835, 839, 835}},
};

// The deductions only; the total sits in a table of its own so that the historical cost recovery
// can be put between them. Both mortgage rows name the same source and differ by mtg, which
// selects the loan. The row of the first mortgage has no condition and is written even without
// such a loan. Year and month sheets share this table.
constexpr RowSpec TaxableIncomeRows[] = {
    {.op = RowOp::Heading, .label = "REAL ESTATE TAXABLE INCOME ", .help = 840},
    {.label = "  Net Operating Income", .help = 841, .source = "cfNOIArrYear"},
    {.label = "- Interest 1st Mortgage", .help = 842, .source = "MtgInterestArrYear", .mtg = 1},
    {.label = "- Interest 2nd Mortgage", .help = 843, .source = "MtgInterestArrYear", .shown = mtg2Valid, .mtg = 2},
    {.label = "- Points Amortization", .help = 844, .source = "cfAllMtgPointsCostRecoveryArrYear"},
    {.label = "- Cost Recovery (Improvements)", .help = 845, .source = "cfCostRecImprovArrYear"},
    {.label = "- Cost Recovery (Personal)", .help = 846, .source = "cfCostRecPersonalArrYear"},
    {.label = "- Cost Recovery (Cap. Add.)", .help = 847, .source = "cfCostRecCapAddArrYear"},
};
// Written between the deductions and the total when the caller asks for it. As a separate table it
// leaves the choice to the caller's flag and needs no shown test.
constexpr RowSpec HistoricalCapAddRow[] = {
    {.label = "- Historical CR (Cap. Add.)", .help = 972, .source = "cfCostRecCapAddHistoryArrYear"},
};
// Must be written last, after the optional historical row, because it closes the list of
// deductions.
constexpr RowSpec TaxableIncomeTotalRow[] = {
    {.label = "= R.E. Taxable Income (Loss)", .help = 848, .source = "cfRETaxableIncomeArrYear"},
};

// Written for passive and active investors alike, in both periods. The first row is a computed
// value and the second an array, so the sheet shows the allowance next to the losses allowed.
constexpr RowSpec PassiveLossExemptionRows[] = {
    {.op = RowOp::Heading, .label = "PASSIVE LOSS EXEMPTION", .help = 874},
    {.op = RowOp::Value,
     .label = "  Passive Loss Exemption Available",
     .help = 875,
     .value =
         [](const SheetLoadCtx& c) {
             // The allowance depends on both the investor status and the annual income, so a
             // change of either one can change this row.
             return GetPassiveLossAllowance(GetInvestorStatus(c.prop), c.dr.cfInvestorAnnualIncome);
         }},
    {.label = "  Passive Losses Allowed", .help = 876, .source = "cfPassiveLossesAllowedArrYear"},
};

// The labels carry no plus, minus or equals sign: the block sets three arrays side by side and
// does not present them as a sum. The last row reappears as the addition in the cumulative block.
constexpr RowSpec AnnualSuspendedLossesRows[] = {
    {.op = RowOp::Heading, .label = "ANNUAL SUSPENDED LOSSES", .help = 888},
    {.label = "  R.E. Taxable Income (Loss)", .help = 889, .source = "cfRETaxableIncomeArrYear"},
    {.label = "  Passive Losses Allowed", .help = 890, .source = "cfPassiveLossesAllowedArrYear"},
    {.label = "  Annual Suspended Losses", .help = 891, .source = "cfAnnualSuspendedLossesArrYear"},
};

// The opening balance, the addition, the use and the closing balance are four separate arrays.
// Nothing is carried forward here, so the agreement of one year's closing balance with the next
// year's opening one rests on the model. writeInvestorTaxBlocks may leave this block out.
constexpr RowSpec CumulativeSuspendedLossesRows[] = {
    {.op = RowOp::Heading, .label = "CUMULATIVE SUSPENDED LOSSES", .help = 878},
    {.label = "  Suspended Losses (BOY)", .help = 879, .source = "cfCumSuspendedLossesAvailArrBeginYear"},
    {.label = "+ Annual Suspended Losses", .help = 880, .source = "cfAnnualSuspendedLossesArrYear"},
    {.label = "- Suspended Losses Allowed", .help = 881, .source = "cfSuspendedLossesAllowedArrYear"},
    {.label = "= Suspended Losses (EOY)", .help = 882, .source = "cfCumSuspendedLossesAvailArrEndYear"},
};

// The passive form has no row for passive losses allowed, which is what sets it apart from the
// active form below. Its last row shows the investor's tax rate in the label, while the amounts
// come from the array.
constexpr RowSpec PassiveTaxLiabilityRows[] = {
    {.op = RowOp::Heading, .label = "TAX LIABILITY (SAVINGS)", .help = 883},
    {.label = "  R.E. Taxable Income (Min 0)", .help = 884, .source = "cfRETaxableIncomeMin0ArrYear"},
    {.label = "- Suspended Losses Allowed", .help = 885, .source = "cfSuspendedLossesAllowedArrYear"},
    {.label = "= Adjusted R.E. Taxable Income", .help = 886, .source = "cfAdjustedRETaxableIncomeArrYear"},
    {.op = RowOp::Rate,
     .label = "  Tax Liability (Savings)",
     .help = 887,
     .source = "cfTaxLiabilitySavingsArrYear",
     .value = investorTaxPct},
};

// Has one entry more than the passive form, the passive losses allowed. The two arrays therefore
// differ in type, and writeInvestorTaxBlocks has to turn both into spans before it can choose
// between them.
constexpr RowSpec ActiveTaxLiabilityRows[] = {
    {.op = RowOp::Heading, .label = "TAX LIABILITY (SAVINGS)", .help = 892},
    {.label = "  R.E. Taxable Income (Min 0)", .help = 893, .source = "cfRETaxableIncomeMin0ArrYear"},
    {.label = "- Passive Losses Allowed", .help = 894, .source = "cfPassiveLossesAllowedArrYear"},
    {.label = "- Suspended Losses Allowed", .help = 895, .source = "cfSuspendedLossesAllowedArrYear"},
    {.label = "= Adjusted R.E. Taxable Income", .help = 896, .source = "cfAdjustedRETaxableIncomeArrYear"},
    {.op = RowOp::Rate,
     .label = "  Tax Liability (Savings)",
     .help = 897,
     .source = "cfTaxLiabilitySavingsArrYear",
     .value = investorTaxPct},
};

// A real estate professional gets the tax alone: writeInvestorTaxBlocks writes no exemption and no
// suspended loss block for this status, so there are no loss rows to deduct here.
constexpr RowSpec ProfessionalTaxLiabilityRows[] = {
    {.op = RowOp::Heading, .label = "TAX LIABILITY (SAVINGS)", .help = 898},
    {.op = RowOp::Rate,
     .label = "  Tax Liability (Savings)",
     .help = 899,
     .source = "cfTaxLiabilitySavingsArrYear",
     .value = investorTaxPct},
};

// The tax row has no fixed label. Its text is built by TaxLiabilityAtRateLabel at load time, since
// the rate is part of it; the monthly table gets its rate through RowOp::Rate instead.
constexpr RowSpec CashFlowAfterTaxRows[] = {
    {.op = RowOp::Heading, .label = "ANNUAL CASH FLOW AFTER TAX", .help = 900},
    {.label = "  Annual Cash Flow Before Tax", .help = 901, .source = "cfBeforeTaxCashFlowArrYear"},
    {.help = 902,
     .source = "cfTaxLiabilitySavingsArrYear",
     .labelOf = [](const SheetLoadCtx& c) { return TaxLiabilityAtRateLabel(c.dr.cfInvestorTaxPct); }},
    {.label = "= Cash Flow After Tax", .help = 903, .source = "cfAfterTaxCashFlowArrYear"},
};

// Holds two totals with the same label. The first excludes the reserves; the balance of funded
// reserves and the second total follow only when fundedReservesRows holds. Without a second loan
// and without reserve rows 5 of the 8 entries remain, and the first total is then the last row.
// The help topics 919 and 983 tell the two totals apart.
constexpr RowSpec SaleProceedsBeforeTaxRows[] = {
    {.op = RowOp::Heading, .label = "SALE PROCEEDS BEFORE TAX", .help = 913},
    {.label = "  Sale Price (EOY)", .help = 914, .source = "cfAppreciatedPriceArrEndYear"},
    {.op = RowOp::Rate,
     .label = "- Cost of Sale",
     .help = 915,
     .source = "cfCostToSellArrEndYear",
     .value = costToSellPct},
    {.label = "- 1st Mortgage Loan Balance", .help = 916, .source = "MtgLoanBalanceArrEndYear", .mtg = 1},
    {.label = "- 2nd Mortgage Loan Balance",
     .help = 917,
     .source = "MtgLoanBalanceArrEndYear",
     .shown = mtg2Valid,
     .mtg = 2},
    {.label = "= Sale Proceeds before Tax", .help = 919, .source = "cfSaleProceedsBeforeTaxArrYear"},
    {.label = "+ Balance of Funded Reserves",
     .help = 918,
     .source = "cfRepResArrYearBalanceGt0",
     .shown = fundedReservesRows},
    {.label = "= Sale Proceeds before Tax",
     .help = 983,
     .source = "cfTotalProceedsBeforeTaxArrYear",
     .shown = fundedReservesRows},
};

// A named constant because the yearly and the monthly head both start with it; a change here
// reaches both sheets.
constexpr RowSpec BasisHeading{.op = RowOp::Heading, .label = "BASIS AT ACQUISITION", .help = 904};
// Both the label and the value come from the data record, through a pair of functions that must
// agree on which price is meant. The two spaces stand where the other rows have their sign, which
// keeps the labels aligned.
constexpr RowSpec BasisAcquirePrice{
    .op = RowOp::Value,
    .help = 905,
    .value = [](const SheetLoadCtx& c) { return GetAcquirePriceFromDRDbl(c.dr); },
    .labelOf = [](const SheetLoadCtx& c) { return QStringLiteral("  ") + GetAcquirePriceStrFromDR(c.dr); }};
// The basis block is cut into head, rehab row and tail so that the rehab costs can be written or
// left out between them. The closing costs read an array here, whereas the monthly head computes
// them as a single value.
constexpr RowSpec BasisAtAcquisitionHead[] = {
    BasisHeading,
    BasisAcquirePrice,
    {.label = "+ Capitalized Closing Costs", .help = 906, .source = "cfClosingCostsArrYear"},
};
// Optional, at the caller's choice. No help topic is set, unlike in the neighbouring rows.
constexpr RowSpec BasisRehabRow[] = {
    {.label = "+ Rehab Costs", .source = "cfRehabCostsArrYear"},
};
// Closes the block in both periods. The basis is the value stored in the property's results, not a
// sum of the rows above, so leaving out the rehab row does not change it. That result must be
// calculated before the block is written.
constexpr RowSpec BasisAtAcquisitionTail[] = {
    {.label = "+ Basis Adjustments", .help = 907, .source = "cfBasisAdjustmentsArrYear"},
    {.op = RowOp::Value,
     .label = "= Basis at Acquisition",
     .help = 908,
     .value = [](const SheetLoadCtx& c) { return c.prop.CO.cfBasisAtAcquisition; }},
};

// The total cost recovery after the spacer is a separate array, set apart from the annual sum
// above it. The historical row is hidden for a buyer, so a buyer gets 7 of the 8 entries.
constexpr RowSpec CostRecoveryRows[] = {
    {.op = RowOp::Heading, .label = "COST RECOVERY (CR)", .help = 849},
    {.label = "  Annual CR (Improvements)", .help = 850, .source = "cfCostRecImprovArrYear"},
    {.label = "+ Annual CR (Personal)", .help = 851, .source = "cfCostRecPersonalArrYear"},
    {.label = "+ Annual CR (Cap. Add.)", .help = 852, .source = "cfCostRecCapAddArrYear"},
    // An owner's year also recovers past capital additions (the month rows
    // hold them in "+ Monthly CR (Cap. Add.)").
    {.label = "+ Historical CR (Cap. Add.)",
     .help = 972,
     .source = "cfCostRecCapAddHistoryArrYear",
     .shown = [](const SheetLoadCtx& c) { return !AnalTypeIsBuyer(c.dr.cfAnalType); }},
    {.label = "= Annual Cost Recovery Taken", .help = 853, .source = "cfCostRecImprovPersonalCapAddArrYear"},
    {.op = RowOp::Spacer},
    {.label = "Total Cost Recovery Taken", .help = 1216, .source = "cfTotalCostRecTakenArrYear"},
};

// Sale price and cost of sale read the same arrays as the proceeds before tax, so both blocks
// start from equal figures. The last row reads an array of its own that is already limited at
// zero, which is why it need not equal the two rows above it when the difference is negative.
constexpr RowSpec GainOnSaleRows[] = {
    {.op = RowOp::Heading, .label = "GAIN (LOSS) ON SALE", .help = 861},
    {.label = "  Sale Price (EOY)", .help = 862, .source = "cfAppreciatedPriceArrEndYear"},
    {.op = RowOp::Rate,
     .label = "- Cost of Sale",
     .help = 863,
     .source = "cfCostToSellArrEndYear",
     .value = costToSellPct},
    {.label = "- Adjusted Basis at Sale", .help = 864, .source = "cfAdjustedBasisArrYear"},
    {.label = "= Total Gain (Loss)", .help = 865, .source = "cfTotalGainLossArrYear"},
    {.label = "- Total Cost Recovery Taken (LTG)", .help = 866, .source = "cfTotalCostRecTakenLTGArrYear"},
    {.label = "= Capital Gain from Apprec. (Min 0)", .help = 868, .source = "cfCapGainFromApprecArrYearGt0"},
};

// Shared by the yearly and the monthly sheet. Three of the four sources are the arrays whose names
// end in Neg, while the loss at disposition is read without such a variant. Take care to keep
// these names when editing, as the plain arrays are different sources.
constexpr RowSpec TaxedAsOrdinaryIncomeRows[] = {
    {.op = RowOp::Heading, .label = "TAXED AS ORDINARY INCOME", .help = 869},
    {.label = "  Unamortized Loan Points", .help = 870, .source = "cfUnamortizedLoanPointsArrYearNeg"},
    {.label = "+ Suspended Losses (from ATCF)", .help = 981, .source = "cfCumSuspendedLossesAvailArrEndYearNeg"},
    {.label = "+ Loss at Disposition", .help = 872, .source = "cfLossAtDispositionArrYear"},
    {.label = "= Taxed as Ordinary Income", .help = 873, .source = "cfOrdinaryTaxableIncomeArrYearNeg"},
};

// Serves both periods, and starts from the proceeds without reserves. Each of the four tax rows
// takes the rate in its label from a separate field: investor tax, recapture, federal gain and
// state gain. The amounts come from arrays, so the rates shown do not recompute them. The reserve
// balance and the second total follow the same test as in the block before tax.
constexpr RowSpec SaleProceedsAfterTaxRows[] = {
    {.op = RowOp::Heading, .label = "SALE PROCEEDS AFTER TAX", .help = 920},
    {.label = " Sale Proceeds before Tax", .help = 921, .source = "cfSaleProceedsBeforeTaxArrYear"},
    {.op = RowOp::Rate,
     .label = "- Tax (Savings) Ord. Inc.",
     .help = 922,
     .source = "cfTaxOnOrdinaryIncomeArrYear",
     .value = investorTaxPct},
    {.op = RowOp::Rate,
     .label = "- Cost Recovery Recapture",
     .help = 923,
     .source = "cfTaxOnCostRecArrYearCombinedLTG",
     .value = [](const SheetLoadCtx& c) { return c.dr.cfCostRecRecaptureRate; }},
    {.op = RowOp::Rate,
     .label = "- Federal Tax on Gain",
     .help = 924,
     .source = "cfFedTaxOnGainArrYear",
     .value = [](const SheetLoadCtx& c) { return c.dr.cfFederalCapGainsTaxRate; }},
    {.op = RowOp::Rate,
     .label = "- State Tax on Gain",
     .help = 925,
     .source = "cfStateTaxOnGainArrYear",
     .value = [](const SheetLoadCtx& c) { return c.dr.cfStateCapGainsTaxRate; }},
    {.label = "= Sale Proceeds after Tax", .help = 926, .source = "cfSaleProceedsAfterTaxArrYear"},
    {.label = "+ Balance of Funded Reserves",
     .help = 918,
     .source = "cfRepResArrYearBalanceGt0",
     .shown = fundedReservesRows},
    {.label = "= Sale Proceeds after Tax",
     .help = 984,
     .source = "cfTotalProceedsAfterTaxArrYear",
     .shown = fundedReservesRows},
};

// The row for extra principal appears only when one of the loans has an extra payment. The closing
// equity is read from its array either way, so hiding the row affects the presentation and not the
// result.
constexpr RowSpec GrossEquityEndOfYearRows[] = {
    {.op = RowOp::Heading, .label = "GROSS EQUITY (EOY)", .help = 1000},
    {.label = "  Gross Equity (BOY)", .help = 1001, .source = "cfGrossEquityArrBeginYear"},
    {.label = "+ Appreciation Equity", .help = 1002, .source = "cfAnnualAppreciationArrYear"},
    {.label = "+ Principal Paydown Equity", .help = 1003, .source = "cfAllMtgPrincipalArrYear"},
    {.label = "+ Extra Principal Paid", .source = "cfAllMtgExtraPaymentArrYear", .shown = extraPrincipalPaid},
    {.label = "= Gross Equity (EOY)", .help = 932, .source = "cfGrossEquityArrEndYear"},
};

// Starts from the equity at the end of the year, the closing row of the block above. The total is
// the array that also opens the net equity block.
constexpr RowSpec GrossEquityPlusReservesRows[] = {
    {.op = RowOp::Heading, .label = "GROSS EQUITY PLUS RESERVES", .help = 1004},
    {.label = "  Gross Equity (EOY)", .help = 1005, .source = "cfGrossEquityArrEndYear"},
    {.label = "+ Reserve Balance", .help = 1006, .source = "cfRepResArrYearBalanceGt0"},
    {.label = "= Total Gross Equity", .help = 1007, .source = "cfGrossEquityPlusRepResArrEndYear"},
};

// The divisor is the gross equity without the reserves, not the total of the block on equity plus
// reserves. The ratio itself is an array formatted as a percentage; the rows above it only show
// its two parts.
constexpr RowSpec ReturnOnGrossEquityRows[] = {
    {.op = RowOp::Heading, .label = "RETURN ON GROSS EQUITY (EOY)", .help = 937},
    {.label = "  Annual Cash Flow Before Tax", .help = 938, .source = "cfBeforeTaxCashFlowArrYear"},
    {.label = "  div Gross Equity (EOY)", .help = 939, .source = "cfGrossEquityArrEndYear"},  // the ratio's own divisor
    {.label = "= Return on Gross Equity",
     .help = 940,
     .source = "cfBeforeTaxCashFlowPctReturnOnGrossEquityEndYear",
     .kind = K::dpyPct2},
};

// The first row reads the equity including the reserve balance, although its label is the plain
// gross equity. Where reserves are held it therefore shows more than the row of the same name in
// the return on gross equity.
constexpr RowSpec NetEquityRows[] = {
    {.op = RowOp::Heading, .label = "NET EQUITY (EOY)", .help = 933},
    {.label = "  Gross Equity (EOY)", .help = 934, .source = "cfGrossEquityPlusRepResArrEndYear"},
    {.op = RowOp::Rate,
     .label = "- Cost of Sale",
     .help = 935,
     .source = "cfCostToSellArrEndYear",
     .value = costToSellPct},
    {.label = "= Net Equity (EOY)", .help = 936, .source = "cfCostToSellNetEquityArrEndYear"},
};

// One table for the short and the full form. The summary stops after the seventh entry, because
// each later one requires notInSummary; the full form adds 14 entries, which relate the return
// first to the initial and then to the accumulated investment. A new row for the full form needs
// that test too, or it will show up in the summary. Hidden taxes remove the tax row from the
// dollar part and from both percentage parts.
constexpr RowSpec ReturnOnInvestmentRows[] = {
    {.op = RowOp::Heading, .label = "RETURN ON INVESTMENT"},
    {.label = "Cash Flow Before Tax", .source = "cfBeforeTaxCashFlowArrYear"},
    {.label = "+ Appreciation", .source = "cfAnnualAppreciationArrYear"},
    {.label = "+ Principal Paydown", .source = "cfAllMtgPrincipalArrYear"},
    {.label = "+ Extra Principal Paid", .source = "cfAllMtgExtraPaymentArrYear", .shown = extraPrincipalPaid},
    {.label = "+ Tax Liability/Savings", .source = "cfNegativeTaxLiabilitySavingsArrYear", .shown = taxesShown},
    {.label = "= Total Investment Return", .source = "cfTotalReturnDollarsArrEndYear"},
    // The full form.
    {.op = RowOp::Spacer, .shown = notInSummary},
    {.op = RowOp::Value,
     .shown = notInSummary,
     .value = [](const SheetLoadCtx& c) { return c.yar.cfAccumulatedInvestmentArrBeginYear[1]; },
     .labelOf = [](const SheetLoadCtx& c) { return GetInitialInvestmentLabelUpperFromDR(c.dr); }},
    {.label = "Return on Cash Flow Before Tax",
     .source = "cfPctReturnOnCashFlowInitInvestmentArrYear",
     .kind = K::dpyPct2,
     .shown = notInSummary},
    {.label = "+ Return on Appreciation",
     .source = "cfPctReturnOnAppreciationInitInvestmentArrYear",
     .kind = K::dpyPct2,
     .shown = notInSummary},
    {.label = "+ Return on Principal Paydown",
     .source = "cfPctReturnOnMtgPaydownInitInvestmentArrYear",
     .kind = K::dpyPct2,
     .shown = notInSummary},
    {.label = "+ Return Tax Liability/Savings",
     .source = "cfNegativePctReturnOnTaxesInitInvestmentArrYear",
     .kind = K::dpyPct2,
     .shown = notInSummaryTaxesShown},
    {.label = "= Return on Initial Investment",
     .source = "cfPctReturnOnTotalInitInvestmentArrYear",
     .kind = K::dpyPct2,
     .shown = notInSummary},
    {.op = RowOp::Spacer, .shown = notInSummary},
    {.source = "cfAccumulatedInvestmentArrBeginYear",
     .shown = notInSummary,
     .labelOf =
         [](const SheetLoadCtx& c) {
             // Only the case of the letters depends on the family; the source and the amounts are
             // the same for both.
             return AnalTypeIsBuyer(c.dr.cfAnalType) ? QStringLiteral("ACCUMULATED INVESTMENT")
                                                     : QStringLiteral("Accumulated Investment");
         }},
    {.label = "Return on Cash Flow Before Tax",
     .source = "cfPctReturnOnCashFlowAccumInvestmentArrYear",
     .kind = K::dpyPct2,
     .shown = notInSummary},
    {.label = "+ Return on Appreciation",
     .source = "cfPctReturnOnAppreciationAccumInvestmentArrYear",
     .kind = K::dpyPct2,
     .shown = notInSummary},
    {.label = "+ Return on Principal Paydown",
     .source = "cfPctReturnOnMtgPaydownAccumInvestmentArrYear",
     .kind = K::dpyPct2,
     .shown = notInSummary},
    {.label = "+ Return Tax Liability/Savings",
     .source = "cfNegativePctReturnOnTaxesAccumInvestmentArrYear",
     .kind = K::dpyPct2,
     .shown = notInSummaryTaxesShown},
    {.label = "= Return on Accumulated Investment",
     .source = "cfPctReturnOnTotalAccumInvestmentArrYear",
     .kind = K::dpyPct2,
     .shown = notInSummary},
};


// The rows of a gross equity at purchase, by family.
constexpr RowSpec BuyerGrossEquityAtPurchaseRows[] = {
    {.op = RowOp::Separator},
    {.op = RowOp::Heading, .label = "GROSS EQUITY AT PURCHASE", .help = 927},
    {.op = RowOp::Value,
     .value = [](const SheetLoadCtx& c) { return GetMarketPriceOrCurrentValueDblFromDR(c.dr); },
     .labelOf =
         [](const SheetLoadCtx& c) { return QStringLiteral("  ") + GetMarketPriceOrCurrentValueStrFromDR(c.dr); }},
    {.op = RowOp::Value,
     .label = "- Loan Amount",
     .value = [](const SheetLoadCtx& c) { return GetCountedTotalLoanAmount(c.dr); }},
    {.op = RowOp::Value,
     .label = "= Gross Equity at Purchase",
     .value = [](const SheetLoadCtx& c) { return CalcGrossEquityAtPurchase(c.prop); }},
};

// Feeds both value rows of the owner's table, so the down payment and the resulting equity are
// equal by construction.
double totalDownPmt(const SheetLoadCtx& c) { return GetTotalDownPmt(c.dr); }

// The owner's form shows no price and no loan, unlike the buyer's, which derives its rows from
// price and loan amount. Both tables consist of single values and no arrays, which lets the yearly
// and the monthly sheet share them. The separator is part of the table.
constexpr RowSpec OwnerGrossEquityAtPurchaseRows[] = {
    {.op = RowOp::Separator},
    {.op = RowOp::Heading, .label = "GROSS EQUITY AT PURCHASE", .help = 927},
    {.op = RowOp::Value, .label = "  Down Payment", .help = 997, .value = totalDownPmt},
    {.op = RowOp::Value, .label = "= Gross Equity at Purchase", .help = 999, .value = totalDownPmt},
};

// --- Monthly tables ---------------------------------------------------------

double rehabCosts(const SheetLoadCtx& c) { return daSumRecArr(c.dr.ffRehabRecArr); }

// Replaces the first entry of AnnualIncomeRows in the monthly sheet; the amounts below it come
// from that table.
constexpr RowSpec MonthlyIncomeHeading[] = {
    {.op = RowOp::Heading, .label = "MONTHLY INCOME", .help = 759},
};

// The owner's rows; the buyer writes each of them whatever the lease.
constexpr RowSpec MonthlyItemizedExpenseRows[] = {
    {.op = RowOp::Separator},
    {.op = RowOp::Heading, .label = "MONTHLY OPERATING EXPENSES", .help = 765},
    {.label = "  Taxes",
     .help = 766,
     .source = "cfTaxesArrMonthItm",
     .shown = [](const SheetLoadCtx& c) { return OwnerPaysTaxes(c.prop); }},
    {.label = "+ Insurance",
     .help = 767,
     .source = "cfInsuranceArrMonthItm",
     .shown = [](const SheetLoadCtx& c) { return OwnerPaysInsurance(c.prop); }},
    {.label = "+ Property Management", .help = 768, .source = "cfMgtFeeArrMonthItm"},
    {.label = "+ Maintenance & Repair",
     .help = 769,
     .source = "cfRepairMaintArrMonthItm",
     .shown = [](const SheetLoadCtx& c) { return OwnerPaysRepairMaint(c.prop); }},
    {.label = "+ Utilities", .help = 770, .source = "cfUtilitiesArrMonthItm"},
    {.label = "+ Services", .help = 771, .source = "cfServicesArrMonthItm"},
    {.label = "+ Other Expenses", .help = 772, .source = "cfOtherExpensesArrMonthItm"},
    {.label = "= Monthly Operating Expenses", .help = 773, .source = "cfTotalExpensesArrMonth"},
};

// Reads the same monthly total as the itemized form, under one row. WriteOperatingExpensesBlock
// chooses between the two and never writes both.
constexpr RowSpec MonthlyEstimatedExpenseRows[] = {
    {.op = RowOp::Separator},
    {.op = RowOp::Heading, .label = "MONTHLY OPERATING EXPENSES", .help = 774},
    {.label = "= Estimated Expenses", .help = 775, .source = "cfTotalExpensesArrMonth"},
};

// Carries its own separator like the expense tables, so the block can follow either of them
// without further spacing.
constexpr RowSpec MonthlyNetOperatingIncomeRows[] = {
    {.op = RowOp::Separator},
    {.op = RowOp::Heading, .label = "NET OPERATING INCOME", .help = 805},
    {.label = "  Gross Operating Income", .help = 806, .source = "cfGOIArrMonth"},
    {.label = "- Monthly Operating Expenses", .help = 807, .source = "cfTotalExpensesArrMonth"},
    {.label = "= Net Operating Income", .help = 808, .source = "cfNOIArrMonth"},
};

// Each loan row requires a valid loan, the first one included. The total depends on the second
// loan: with loan 1 alone it would repeat the row above, so only the heading and one amount are
// written. With neither loan the heading stands alone. The total's source says Annual in its name
// but is a month array.
constexpr RowSpec MonthlyDebtServiceRows[] = {
    {.op = RowOp::Separator},
    {.op = RowOp::Heading, .label = "MONTHLY DEBT SERVICE", .help = 809},
    {.label = "  Principal and Int. 1st Mortgage",
     .help = 810,
     .source = "MtgDebtSvcArrMonth",
     .shown = [](const SheetLoadCtx& c) { return MtgDataValidNoMsg(1, c.dr); },
     .mtg = 1},
    {.label = "+ Principal and Int. 2nd Mortgage",
     .help = 811,
     .source = "MtgDebtSvcArrMonth",
     .shown = mtg2Valid,
     .mtg = 2},
    {.label = "= Monthly Debt Service", .help = 812, .source = "cfAllMtgAnnualDebtSvcArrMonth", .shown = mtg2Valid},
};

// A row of a cash flow before tax with its help topic in each variant (A
// reserves, B capital additions, C every row; -1: not in the variant).
struct VariantRow {
    // A whole RowSpec, where the yearly CashFlowRow holds only label and source. This allows the
    // rehab costs to be a computed value here. The help of this member is left unset in the
    // tables, because writeVariantRows replaces it.
    RowSpec row;
    // Same order and meaning as in CashFlowRow: indexed by the variant, negative leaves the row
    // out, 0 keeps it.
    int help[3];
};

// The short form starts at the net operating income. Of the 8 entries the reserves variant writes
// 6, the capital additions variant 5 and the variant with every row all 8. The rehab costs are one
// computed amount, not a month array.
constexpr VariantRow MonthlyShortCashFlowRows[] = {
    {{.op = RowOp::Heading, .label = "MONTHLY CASH FLOW BEFORE TAX"}, {813, 819, 813}},
    {{.label = "  Net Operating Income", .source = "cfNOIArrMonth"}, {814, 820, 814}},
    {{.label = "- Monthly Debt Service", .source = "cfAllMtgAnnualDebtSvcArrMonth"}, {815, 821, 815}},
    {{.label = "- Capital Additions", .source = "cfCapAddCurrentArrMonth"}, {-1, 822, 822}},
    {{.op = RowOp::Value, .label = "- Rehab Costs", .value = rehabCosts}, {-1, -1, 1288}},
    {{.label = "- Monthly Funded Reserves", .source = "cfRepResArrMonthAnnualFunded"}, {816, -1, 816}},
    {{.label = "- Funded Reserves Shortfall", .source = "cfRepResArrMonthShortfall"}, {817, -1, 817}},
    {{.label = "= Monthly Cash Flow Before Tax", .source = "cfBeforeTaxCashFlowArrMonth"}, {818, 823, 818}},
};

// The long form begins with the rents and repeats the income and expense rows, with the same three
// variants as the short one: 12, 11 or 14 rows. Its help topics match the yearly long form entry
// by entry, so a change of topic in one table is likely to concern the other.
constexpr VariantRow MonthlyLongCashFlowRows[] = {
    {{.op = RowOp::Heading, .label = "MONTHLY CASH FLOW BEFORE TAX"}, {831, 836, 831}},
    {{.label = "  Gross Scheduled Income", .source = "cfGSIArrMonth"}, {824, 824, 824}},
    {{.label = "- Vacancy", .source = "cfVacancyArrMonth"}, {825, 825, 825}},
    {{.label = "= Effective Rental Income", .source = "cfEffectiveRentalIncomeArrMonth"}, {826, 826, 826}},
    {{.label = "+ Other Income", .source = "cfOtherIncomeArrMonth"}, {827, 827, 827}},
    {{.label = "= Gross Operating Income", .source = "cfGOIArrMonth"}, {828, 828, 828}},
    {{.label = "- Monthly Operating Expenses", .source = "cfTotalExpensesArrMonth"}, {829, 829, 829}},
    {{.label = "= Net Operating Income", .source = "cfNOIArrMonth"}, {830, 830, 830}},
    {{.label = "- Monthly Debt Service", .source = "cfAllMtgAnnualDebtSvcArrMonth"}, {832, 837, 832}},
    {{.label = "- Capital Additions", .source = "cfCapAddCurrentArrMonth"}, {-1, 838, 838}},
    {{.op = RowOp::Value, .label = "- Rehab Costs", .value = rehabCosts}, {-1, -1, 0}},
    {{.label = "- Monthly Funded Reserves", .source = "cfRepResArrMonthAnnualFunded"}, {833, -1, 833}},
    {{.label = "- Funded Reserves Shortfall", .source = "cfRepResArrMonthShortfall"}, {834, -1, 834}},
    {{.label = "= Monthly Cash Flow Before Tax", .source = "cfBeforeTaxCashFlowArrMonth"}, {835, 839, 835}},
};

// The label reads "Monthly" in capitals only after its first word, as it
// always has.
constexpr RowSpec MonthlySuspendedLossesRows[] = {
    {.op = RowOp::Heading, .label = "Monthly SUSPENDED LOSSES", .help = 888},
    {.label = "  R.E. Taxable Income (Loss)", .help = 889, .source = "cfRETaxableIncomeArrMonth"},
    {.label = "  Passive Losses Allowed", .help = 890, .source = "cfPassiveLossesAllowedArrMonth"},
    {.label = "  Monthly Suspended Losses", .help = 891, .source = "cfMonthlySuspendedLossesArrMonth"},
};

// The monthly counterpart of the cumulative block, with balances at the beginning and end of the
// month. It is subject to the same rule in writeInvestorTaxBlocks and is left out when there are
// no suspended losses, unless all rows are asked for.
constexpr RowSpec MonthlyCumulativeSuspendedLossesRows[] = {
    {.op = RowOp::Heading, .label = "CUMULATIVE SUSPENDED LOSSES", .help = 878},
    {.label = "  Suspended Losses (BOM)", .help = 879, .source = "cfCumSuspendedLossesAvailArrBeginMonth"},
    {.label = "+ Monthly Suspended Losses", .help = 880, .source = "cfMonthlySuspendedLossesArrMonth"},
    {.label = "- Suspended Losses Allowed", .help = 881, .source = "cfSuspendedLossesAllowedArrMonth"},
    {.label = "= Suspended Losses (EOM)", .help = 882, .source = "cfCumSuspendedLossesAvailArrEndMonth"},
};

// The tax row uses RowOp::Rate with the investor's rate, while the yearly table builds that label
// itself. The wording of the rate can therefore differ between the two sheets, and a change to
// TaxLiabilityAtRateLabel does not reach this row.
constexpr RowSpec MonthlyCashFlowAfterTaxRows[] = {
    {.op = RowOp::Heading, .label = "MONTHLY CASH FLOW AFTER TAX", .help = 900},
    {.label = "  Monthly Cash Flow Before Tax", .help = 901, .source = "cfBeforeTaxCashFlowArrMonth"},
    {.op = RowOp::Rate,
     .label = "- Tax Liability (Savings)",
     .help = 902,
     .source = "cfTaxLiabilitySavingsArrMonth",
     .value = investorTaxPct},
    {.label = "= Cash Flow After Tax", .help = 903, .source = "cfAfterTaxCashFlowArrMonth"},
};

// Follows the yearly table entry by entry with end-of-month arrays: the second loan and the two
// reserve rows depend on the same tests and the help topics are the same. Keep the two tables in
// step when a row is added.
constexpr RowSpec MonthlySaleProceedsBeforeTaxRows[] = {
    {.op = RowOp::Heading, .label = "SALE PROCEEDS BEFORE TAX", .help = 913},
    {.label = "  Sale Price (EOM)", .help = 914, .source = "cfAppreciatedPriceArrEndMonth"},
    {.op = RowOp::Rate,
     .label = "- Cost of Sale",
     .help = 915,
     .source = "cfCostToSellArrEndMonth",
     .value = costToSellPct},
    {.label = "- 1st Mortgage Loan Balance", .help = 916, .source = "MtgLoanBalanceArrEndMonth", .mtg = 1},
    {.label = "- 2nd Mortgage Loan Balance",
     .help = 917,
     .source = "MtgLoanBalanceArrEndMonth",
     .shown = mtg2Valid,
     .mtg = 2},
    {.label = "= Sale Proceeds before Tax", .help = 919, .source = "cfSaleProceedsBeforeTaxArrMonth"},
    {.label = "+ Balance of Funded Reserves",
     .help = 918,
     .source = "cfRepResArrMonthBalanceGt0",
     .shown = fundedReservesRows},
    {.label = "= Sale Proceeds before Tax",
     .help = 983,
     .source = "cfTotalProceedsBeforeTaxArrMonth",
     .shown = fundedReservesRows},
};

// Shares the heading and the price with the yearly head. The closing costs are a total taken from
// the data record, since this table names no month array for them.
constexpr RowSpec MonthlyBasisAtAcquisitionHead[] = {
    BasisHeading,
    BasisAcquirePrice,
    {.op = RowOp::Value,
     .label = "+ Capitalized Closing Costs",
     .help = 906,
     .value = [](const SheetLoadCtx& c) { return GetTotalClosingCostsDollar(c.dr); }},
};
// The same computed sum of the rehab entries that the monthly cash flow tables show.
constexpr RowSpec MonthlyBasisRehabRow[] = {
    {.op = RowOp::Value, .label = "+ Rehab Costs", .value = rehabCosts},
};

// The capital additions row reads an array that covers historical and future additions together.
// That is why there is no separate historical row here, and why adding one would show those
// amounts twice.
constexpr RowSpec MonthlyCostRecoveryRows[] = {
    {.op = RowOp::Heading, .label = "COST RECOVERY (CR)", .help = 849},
    {.label = "  Monthly CR (Improvements)", .help = 850, .source = "cfCostRecImprovArrMonth"},
    {.label = "+ Monthly CR (Personal)", .help = 851, .source = "cfCostRecPersonalArrMonth"},
    {.label = "+ Monthly CR (Cap. Add.)", .help = 852, .source = "cfCostRecCapAddHistFutureArrMonth"},
    {.label = "= Monthly Cost Recovery Taken", .help = 853, .source = "cfCostRecImprovPersonalCapAddArrMonth"},
    {.op = RowOp::Spacer},
    {.label = "Sale Cost Recovery Taken", .help = 1216, .source = "cfTotalCostRecTakenArrMonth"},
};

// Matches the yearly gain block row by row with month arrays, including the last row, which reads
// an array limited at zero.
constexpr RowSpec MonthlyGainOnSaleRows[] = {
    {.op = RowOp::Heading, .label = "GAIN (LOSS) ON SALE", .help = 861},
    {.label = "  Sale Price (EOM)", .help = 862, .source = "cfAppreciatedPriceArrEndMonth"},
    {.op = RowOp::Rate,
     .label = "- Cost of Sale",
     .help = 863,
     .source = "cfCostToSellArrEndMonth",
     .value = costToSellPct},
    {.label = "- Adjusted Basis at Sale", .help = 864, .source = "cfAdjustedBasisArrMonth"},
    {.label = "= Sale Gain (Loss)", .help = 865, .source = "cfTotalGainLossArrMonth"},
    {.label = "- Sale Cost Recovery Taken (LTG)", .help = 866, .source = "cfTotalCostRecTakenLTGArrMonth"},
    {.label = "= Capital Gain from Apprec. (Min 0)", .help = 868, .source = "cfCapGainFromApprecArrMonthGt0"},
};

// The extra principal depends on the same test as in the yearly block. The source of the
// appreciation says Annual in its name but ends in ArrMonth and holds the monthly figures.
constexpr RowSpec GrossEquityEndOfMonthRows[] = {
    {.op = RowOp::Heading, .label = "GROSS EQUITY (EOM)", .help = 1000},
    {.label = "  Gross Equity (BOM)", .help = 1001, .source = "cfGrossEquityArrBeginMonth"},
    {.label = "+ Appreciation Equity", .help = 1002, .source = "cfAnnualAppreciationArrMonth"},
    {.label = "+ Principal Pay-down Equity", .help = 1003, .source = "cfAllMtgPrincipalArrMonth"},
    {.label = "+ Extra Principal Paid", .source = "cfAllMtgExtraPaymentArrMonth", .shown = extraPrincipalPaid},
    {.label = "= Gross Equity (EOM)", .help = 932, .source = "cfGrossEquityArrEndMonth"},
};

// Unlike the yearly block, this one works with figures at the beginning of the month: opening
// equity, a reserve balance from the array named Forward, and a total for the beginning of the
// month. The total is thus not the array that opens the net equity block, which is taken at the
// end of the month.
constexpr RowSpec MonthlyGrossEquityPlusReservesRows[] = {
    {.op = RowOp::Heading, .label = "GROSS EQUITY PLUS RESERVES", .help = 1004},
    {.label = "  Gross Equity (BOM)", .help = 1005, .source = "cfGrossEquityArrBeginMonth"},
    {.label = "+ Reserve Balance", .help = 1006, .source = "cfRepResArrMonthBalanceGt0Forward"},
    {.label = "= Sale Gross Equity", .help = 1007, .source = "cfGrossEquityPlusRepResArrBeginMonth"},
};

// As in the yearly block, the divisor leaves out the reserves. The ratio is read as a finished
// percentage from its own array.
constexpr RowSpec MonthlyReturnOnGrossEquityRows[] = {
    {.op = RowOp::Heading, .label = "RETURN ON GROSS EQUITY (EOM)", .help = 937},
    {.label = "  Monthly Cash Flow Before Tax", .help = 938, .source = "cfBeforeTaxCashFlowArrMonth"},
    {.label = "  div Gross Equity (EOM)", .help = 939, .source = "cfGrossEquityArrEndMonth"},  // the ratio's own divisor
    {.label = "= Return on Gross Equity",
     .help = 940,
     .source = "cfCashFlowPctReturnOnGrossEquityEndMonth",
     .kind = K::dpyPct2},
};

// Opens with the equity that includes the reserves, at the end of the month, and closes with the
// array from which the cost of sale is already deducted.
constexpr RowSpec MonthlyNetEquityRows[] = {
    {.op = RowOp::Heading, .label = "NET EQUITY (EOM)", .help = 933},
    {.label = "  Gross Equity (EOM)", .help = 934, .source = "cfGrossEquityPlusRepResArrEndMonth"},
    {.op = RowOp::Rate,
     .label = "- Cost of Sale",
     .help = 935,
     .source = "cfCostToSellArrEndMonth",
     .value = costToSellPct},
    {.label = "= Net Equity (EOM)", .help = 936, .source = "cfCostToSellNetEquityArrEndMonth"},
};

// The rows of a variant, one at a time (-1: left out).
void writeVariantRows(SheetLoadCtx& ctx, GridMWriter& w, std::span<const VariantRow> rows, size_t variant) {
    // The rows go out one by one because each needs the help topic of its variant, which the
    // constant table cannot hold in its RowSpec.
    for (const VariantRow& v : rows) {
        if (v.help[variant] < 0)
            continue;
        // Works on a copy, since the table is constant and serves all three variants.
        RowSpec r = v.row;
        r.help = v.help[variant];
        // The span points at the local copy and is valid only during this call.
        WriteMonthRows(ctx, w, std::span<const RowSpec>(&r, 1));
    }
}

// The tax blocks of the investor status, in either period.
template <class Writer>
void writeInvestorTaxBlocks(SheetLoadCtx& ctx, Writer& w, std::span<const RowSpec> suspended,
                            std::span<const RowSpec> cumulative, bool noSuspendedLosses) {
    // Read once and used twice: it selects the blocks here and the tax liability table inside the
    // shared case.
    const TInvestorStatus status = GetInvestorStatus(ctx.prop);
    // There is no default branch, so a status outside these three cases writes nothing. A new
    // status needs its own case.
    switch (status) {
    case TInvestorStatus::PassiveInvestor:
    case TInvestorStatus::ActiveInvestor:
        writeRows(ctx, w, PassiveLossExemptionRows, true);
        writeRows(ctx, w, suspended, true);
        // The cumulative block is skipped when the suspended losses are zero throughout, unless
        // all rows are asked for. The callers work out noSuspendedLosses, because the year and
        // month arrays have different types and tests. A passive investor without such losses thus
        // gets three blocks: exemption, suspended losses and tax liability.
        if (ShowAllGridRows(ctx) || !noSuspendedLosses)
            writeRows(ctx, w, cumulative, true);
        // Both tables are converted to spans because arrays of different length have no common
        // type in a conditional expression.
        writeRows(ctx, w,
                  status == TInvestorStatus::PassiveInvestor ? std::span<const RowSpec>(PassiveTaxLiabilityRows)
                                                             : std::span<const RowSpec>(ActiveTaxLiabilityRows),
                  true);
        break;
    case TInvestorStatus::RealEstateProfessional:
        writeRows(ctx, w, ProfessionalTaxLiabilityRows, true);
        break;
    }
}

}  // namespace

// Builds the label of the yearly tax row at load time. The sign at the front belongs to the text,
// and so does the space before the percent sign.
QString TaxLiabilityAtRateLabel(double taxPct) {
    return QStringLiteral("- Tax Liability (Savings) @ ") + stDblToStrCommas0BlankZero(taxPct) + QStringLiteral(" %");
}

void WriteAnnualIncomeBlock(SheetLoadCtx& ctx, GridYWriter& w) { WriteYearRows(ctx, w, AnnualIncomeRows); }

// Writes exactly one of the two expense tables. Both begin with a separator entry, so the caller
// adds none.
void WriteOperatingExpensesBlock(SheetLoadCtx& ctx, GridYWriter& w) {
    if (UsesItemizedExpenses(ctx.prop))
        WriteYearRows(ctx, w, ItemizedExpenseRows);
    else
        WriteYearRows(ctx, w, EstimatedExpenseRows);
}

void WriteNetOperatingIncomeBlock(SheetLoadCtx& ctx, GridYWriter& w) { WriteYearRows(ctx, w, NetOperatingIncomeRows); }

// Builds each row from the compact table at load time. The caller chooses the variant, and the
// separator is optional so that the block can also open a section.
void WriteLongCashFlowBeforeTax(SheetLoadCtx& ctx, GridYWriter& w, LongCashFlowVariant variant, bool separated) {
    if (separated)
        w.AddGridBlockSeparator(ctx.printFlag);
    const size_t v = size_t(variant);
    for (const CashFlowRow& r : LongCashFlowRows) {
        // Picks the topic and at the same time decides whether the row belongs to the variant: for
        // capital additions v is 1, the funded reserves have -1 there and are skipped.
        const int help = r.help[v];
        if (help < 0)
            continue;
        // An entry without a source becomes a heading; the others become array rows with the help
        // topic of the variant.
        const RowSpec spec = r.source ? RowSpec{.label = r.label, .help = help, .source = r.source}
                                      : RowSpec{.op = RowOp::Heading, .label = r.label, .help = help};
        WriteYearRows(ctx, w, std::span<const RowSpec>(&spec, 1));
    }
}

// The three tables must be written in this order to read as one block. Only the first gets a
// separator, since a blank row before the others would split the sum.
void WriteTaxableIncomeBlock(SheetLoadCtx& ctx, GridYWriter& w, bool historicalCapAdd) {
    writeRows(ctx, w, TaxableIncomeRows, true);
    if (historicalCapAdd)
        WriteYearRows(ctx, w, HistoricalCapAddRow);
    WriteYearRows(ctx, w, TaxableIncomeTotalRow);
}

// Passes the yearly tables and the test of the yearly array; the choice of blocks is left to the
// shared template.
void WriteInvestorTaxBlocks(SheetLoadCtx& ctx, GridYWriter& w) {
    writeInvestorTaxBlocks(ctx, w, AnnualSuspendedLossesRows, CumulativeSuspendedLossesRows,
                           YearArrIsZero(ctx.yar.cfAnnualSuspendedLossesArrYear));
}

void WriteCashFlowAfterTaxBlock(SheetLoadCtx& ctx, GridYWriter& w, bool separated) {
    writeRows(ctx, w, CashFlowAfterTaxRows, separated);
}

void WriteSaleProceedsBeforeTaxBlock(SheetLoadCtx& ctx, GridYWriter& w, bool separated) {
    writeRows(ctx, w, SaleProceedsBeforeTaxRows, separated);
}

// The separator belongs to the head alone, and the rehab row has to come between head and tail.
// The flag affects only the display, as the basis in the tail is a stored result.
void WriteBasisAtAcquisitionBlock(SheetLoadCtx& ctx, GridYWriter& w, bool rehabCosts) {
    writeRows(ctx, w, BasisAtAcquisitionHead, true);
    if (rehabCosts)
        WriteYearRows(ctx, w, BasisRehabRow);
    WriteYearRows(ctx, w, BasisAtAcquisitionTail);
}

void WriteCostRecoveryBlock(SheetLoadCtx& ctx, GridYWriter& w) { writeRows(ctx, w, CostRecoveryRows, true); }
void WriteGainOnSaleBlock(SheetLoadCtx& ctx, GridYWriter& w) { writeRows(ctx, w, GainOnSaleRows, true); }
void WriteTaxedAsOrdinaryIncomeBlock(SheetLoadCtx& ctx, GridYWriter& w) {
    writeRows(ctx, w, TaxedAsOrdinaryIncomeRows, true);
}

void WriteSaleProceedsAfterTaxBlock(SheetLoadCtx& ctx, GridYWriter& w, bool separated) {
    writeRows(ctx, w, SaleProceedsAfterTaxRows, separated);
}

void WriteGrossEquityEndOfYearBlock(SheetLoadCtx& ctx, GridYWriter& w) {
    writeRows(ctx, w, GrossEquityEndOfYearRows, true);
}
void WriteGrossEquityPlusReservesBlock(SheetLoadCtx& ctx, GridYWriter& w) {
    writeRows(ctx, w, GrossEquityPlusReservesRows, true);
}
void WriteReturnOnGrossEquityBlock(SheetLoadCtx& ctx, GridYWriter& w) {
    writeRows(ctx, w, ReturnOnGrossEquityRows, true);
}
void WriteNetEquityBlock(SheetLoadCtx& ctx, GridYWriter& w, bool separated) {
    writeRows(ctx, w, NetEquityRows, separated);
}

// Whether the short or the full form appears is not decided by a parameter but by inSummary in the
// context, which the rows test themselves. It has to be set before this call.
void WriteReturnOnInvestmentBlock(SheetLoadCtx& ctx, GridYWriter& w, bool separated) {
    writeRows(ctx, w, ReturnOnInvestmentRows, separated);
}

void WriteGrossEquityAtPurchaseBlock(SheetLoadCtx& ctx, GridYWriter& w, bool buyer) {
    // The separator is already in both tables, so separated keeps its default. One explicit span
    // is enough here, because the other array converts to it.
    writeRows(ctx, w, buyer ? std::span<const RowSpec>(BuyerGrossEquityAtPurchaseRows) : OwnerGrossEquityAtPurchaseRows);
}

void WriteGrossEquityAtPurchaseBlock(SheetLoadCtx& ctx, GridMWriter& w, bool buyer) {
    writeRows(ctx, w, buyer ? std::span<const RowSpec>(BuyerGrossEquityAtPurchaseRows) : OwnerGrossEquityAtPurchaseRows);
}

// --- Monthly blocks ---------------------------------------------------------

void WriteMonthlyIncomeBlock(SheetLoadCtx& ctx, GridMWriter& w) {
    writeRows(ctx, w, MonthlyIncomeHeading);
    // Skips the yearly heading at index 0 and writes the remaining five rows. If another entry
    // were placed before or directly after that heading, this offset would have to be checked.
    writeRows(ctx, w, std::span<const RowSpec>(AnnualIncomeRows).subspan(1));
}

// The flag everyItem ignores the lease and writes each expense; it has no effect when the property
// does not use itemized expenses, as that case returns first.
void WriteOperatingExpensesBlock(SheetLoadCtx& ctx, GridMWriter& w, bool everyItem) {
    if (!UsesItemizedExpenses(ctx.prop)) {
        writeRows(ctx, w, MonthlyEstimatedExpenseRows);
        return;
    }
    if (!everyItem) {
        writeRows(ctx, w, MonthlyItemizedExpenseRows);
        return;
    }
    // Takes each entry by value, so clearing the condition changes the copy and not the table.
    // With a lease that leaves taxes to the tenant, the taxes row is still written here.
    for (RowSpec r : MonthlyItemizedExpenseRows) {
        r.shown = nullptr;
        WriteMonthRows(ctx, w, std::span<const RowSpec>(&r, 1));
    }
}

void WriteNetOperatingIncomeBlock(SheetLoadCtx& ctx, GridMWriter& w) { writeRows(ctx, w, MonthlyNetOperatingIncomeRows); }

void WriteMonthlyDebtServiceBlock(SheetLoadCtx& ctx, GridMWriter& w) { writeRows(ctx, w, MonthlyDebtServiceRows); }

// Determines the variant itself, unlike the long form, which takes it as a parameter. To show
// matching rows in both, callers of the long form can pass the result of MonthlyCashFlowVariant.
void WriteShortCashFlowBeforeTax(SheetLoadCtx& ctx, GridMWriter& w) {
    w.AddGridBlockSeparator(ctx.printFlag);
    writeVariantRows(ctx, w, MonthlyShortCashFlowRows, size_t(MonthlyCashFlowVariant(ctx)));
}

// The request for all rows comes first and wins over the state of the reserves. Otherwise reserves
// funded in the months up to the horizon select the reserve rows, and without them the capital
// additions are shown. Reserves and capital additions thus appear together only with all rows.
LongCashFlowVariant MonthlyCashFlowVariant(const SheetLoadCtx& ctx) {
    if (ShowAllGridRows(ctx))
        return LongCashFlowVariant::AllRows;
    return RepResFundedInMonths(SheetMonths(ctx), ctx.in.horizon) ? LongCashFlowVariant::Reserves
                                                                   : LongCashFlowVariant::CapitalAdditions;
}

// The variant is converted to the index of the help topics, so it must be one of the three values
// those arrays cover.
void WriteLongCashFlowBeforeTax(SheetLoadCtx& ctx, GridMWriter& w, LongCashFlowVariant variant, bool separated) {
    if (separated)
        w.AddGridBlockSeparator(ctx.printFlag);
    writeVariantRows(ctx, w, MonthlyLongCashFlowRows, size_t(variant));
}

// Same tables and same order as in the yearly sheet; the month values are found by WriteMonthRows,
// not by separate monthly tables.
void WriteTaxableIncomeBlock(SheetLoadCtx& ctx, GridMWriter& w, bool historicalCapAdd) {
    writeRows(ctx, w, TaxableIncomeRows, true);
    if (historicalCapAdd)
        writeRows(ctx, w, HistoricalCapAddRow);
    writeRows(ctx, w, TaxableIncomeTotalRow);
}

// The month arrays come from SheetMonths, where the yearly version reads them from the context
// directly. The zero test covers the monthly suspended losses.
void WriteInvestorTaxBlocks(SheetLoadCtx& ctx, GridMWriter& w) {
    writeInvestorTaxBlocks(ctx, w, MonthlySuspendedLossesRows, MonthlyCumulativeSuspendedLossesRows,
                           MonthArrIsZero(SheetMonths(ctx).cfMonthlySuspendedLossesArrMonth));
}

void WriteCashFlowAfterTaxBlock(SheetLoadCtx& ctx, GridMWriter& w, bool separated) {
    writeRows(ctx, w, MonthlyCashFlowAfterTaxRows, separated);
}

void WriteSaleProceedsBeforeTaxBlock(SheetLoadCtx& ctx, GridMWriter& w, bool separated) {
    writeRows(ctx, w, MonthlySaleProceedsBeforeTaxRows, separated);
}

// Head and rehab row are monthly tables, while the tail is the yearly one, so an edit to
// BasisAtAcquisitionTail changes this sheet as well.
void WriteBasisAtAcquisitionBlock(SheetLoadCtx& ctx, GridMWriter& w, bool rehabCosts) {
    writeRows(ctx, w, MonthlyBasisAtAcquisitionHead, true);
    if (rehabCosts)
        writeRows(ctx, w, MonthlyBasisRehabRow);
    writeRows(ctx, w, BasisAtAcquisitionTail);
}

void WriteCostRecoveryBlock(SheetLoadCtx& ctx, GridMWriter& w) { writeRows(ctx, w, MonthlyCostRecoveryRows, true); }
void WriteGainOnSaleBlock(SheetLoadCtx& ctx, GridMWriter& w) { writeRows(ctx, w, MonthlyGainOnSaleRows, true); }
void WriteTaxedAsOrdinaryIncomeBlock(SheetLoadCtx& ctx, GridMWriter& w) {
    writeRows(ctx, w, TaxedAsOrdinaryIncomeRows, true);
}

// Writes the same table as the yearly block, reserve rows included.
void WriteSaleProceedsAfterTaxBlock(SheetLoadCtx& ctx, GridMWriter& w, bool separated) {
    writeRows(ctx, w, SaleProceedsAfterTaxRows, separated);
}

void WriteGrossEquityEndOfMonthBlock(SheetLoadCtx& ctx, GridMWriter& w) {
    writeRows(ctx, w, GrossEquityEndOfMonthRows, true);
}
void WriteGrossEquityPlusReservesBlock(SheetLoadCtx& ctx, GridMWriter& w) {
    writeRows(ctx, w, MonthlyGrossEquityPlusReservesRows, true);
}
void WriteReturnOnGrossEquityBlock(SheetLoadCtx& ctx, GridMWriter& w) {
    writeRows(ctx, w, MonthlyReturnOnGrossEquityRows, true);
}
void WriteNetEquityBlock(SheetLoadCtx& ctx, GridMWriter& w, bool separated) {
    writeRows(ctx, w, MonthlyNetEquityRows, separated);
}

// ---------------------------------------------------------------------------
// The initial investment's rows

double InvestmentDownPayment(const SheetLoadCtx& c) { return GetInitialInvestmentParts(c.prop).downPayment; }
// This function and its neighbours each fetch the parts again and return one of them. They take
// the context alone, which is the form that the value entry of a RowSpec expects.
double InvestmentClosingCosts(const SheetLoadCtx& c) { return GetInitialInvestmentParts(c.prop).closingCosts; }
double InvestmentPoints(const SheetLoadCtx& c) { return GetInitialInvestmentParts(c.prop).points; }
double InvestmentPMIUpFront(const SheetLoadCtx& c) { return GetInitialInvestmentParts(c.prop).pmiUpFront; }
double InvestmentOtherCosts(const SheetLoadCtx& c) { return GetInitialInvestmentParts(c.prop).otherCosts; }
double InvestmentRehab(const SheetLoadCtx& c) { return GetInitialInvestmentParts(c.prop).rehab; }
// Reads the stored total instead of adding the parts above, so it reflects the last calculation of
// the property. A part added to the rows does not enter this figure by itself.
double InvestmentTotal(const SheetLoadCtx& c) { return c.prop.CO.cfInitialInvestment; }
// Hides the row when the up-front PMI is zero. It asks the same function that supplies the amount,
// so the condition and the value shown cannot disagree.
bool InvestmentPMIUpFrontShown(const SheetLoadCtx& c) { return !maIsZero(InvestmentPMIUpFront(c)); }
