// The loan blocks of the yearly buyer spreadsheet, one table per mortgage type.

#include "spreadsheets/buyer_year_sections.h"

#include "common/text/number_texts.h"
#include "common/math/numeric.h"
#include "model/data_rec.h"
#include "model/mortgage_amounts.h"
#include "model/mortgage_type_desc.h"

namespace {

using K = TgrDollarPctYear;

// Finds the mortgage through ctx.mtgNum, which lets the row tables below be constants whose
// functions capture nothing. LoadBuyerMtg must set that number before it writes the rows. It
// indexes cfMtgArr as it stands, without subtracting one and without a range check here.
const TMortgage& mtgOf(const SheetLoadCtx& c) { return c.dr.cfMtgArr[c.mtgNum]; }
// One test serves R8, R13 and R19, so the monthly input, the yearly amount and its deduction from
// the balance come and go together.
bool extraPaid(const SheetLoadCtx& c) { return !maIsZero(mtgOf(c).MtgExtraPayment); }
// R9 shows this percentage and hasPmi tests it, so the condition of the insurance rows cannot
// disagree with the number displayed.
double pmiPct(const SheetLoadCtx& c) { return GetMtgPMIMonthlyPctIfAllowed(c.mtgNum, c.dr); }
bool hasPmi(const SheetLoadCtx& c) { return !maIsZero(pmiPct(c)); }
// With 5 fixed years, add = 0 gives "5" for the fixed rate's label and add = 1 gives "6", the
// first year in which the index applies.
QString fixedYearsText(const SheetLoadCtx& c, int add) { return stIntToStr(mtgOf(c).MtgArmFixedYears + add); }

// A value row of one field of the block's mortgage.
#define QA_MTG_VALUE(lbl, hlp, knd, field)                                                              \
    RowSpec {                                                                                           \
        .op = RowOp::Value, .label = lbl, .help = hlp, .kind = knd,                                     \
        .value = [](const SheetLoadCtx& c) { return double(mtgOf(c).field); }                           \
    }

// The rows of the fixed fully amortized loan, numbered as its block.
constexpr RowSpec R1{.op = RowOp::Heading,
                     .labelOf = [](const SheetLoadCtx& c) {
                         // One call fills both the description and the help number. Only the text
                         // is used here, because helpOf supplies the help number of this heading.
                         QString desc;
                         int help = 0;
                         GetMtgTypeDescAndHelpNum(c.mtgNum, c.dr, desc, help);
                         return desc;
                     },
                     .helpOf = [](const SheetLoadCtx& c) { return GetMtgHelpNumFromDR(c.mtgNum, c.dr); }};
constexpr RowSpec R2{.op = RowOp::Value,
                     .label = "  Loan Amount",
                     .help = 705,
                     .value = [](const SheetLoadCtx& c) { return GetMtgLoanAmountFromDR(c.mtgNum, c.dr); }};
constexpr RowSpec R3{.op = RowOp::Value,
                     .label = "  Loan to Value (LTV)",
                     .help = 1106,
                     .kind = K::dpyPct2,
                     .value = [](const SheetLoadCtx& c) { return GetMtgLTVFromDR(c.mtgNum, c.dr); }};
// A row with a .source and no .op names a yearly array, while the Value rows compute one number
// from the mortgage. Members left out keep RowSpec's defaults, and those given must follow its
// declaration order.
constexpr RowSpec R4{.label = "  Interest Rate", .help = 704, .source = "MtgInterestPctArrYear", .kind = K::dpyPct3};
constexpr RowSpec R5 = QA_MTG_VALUE("  Amortization Period", 701, K::dpyYear, MtgAmortPeriod);
// Takes the place of R5 where the loan is interest-only throughout. In this Text row .source is
// the cell text itself, not the name of an array.
constexpr RowSpec R5NA{.op = RowOp::Text, .label = "  Amortization Period", .help = 701, .source = "N.A."};
constexpr RowSpec R6 = QA_MTG_VALUE("  Term (Due Date)", 702, K::dpyYear, MtgTerm);
// Points appear for the first mortgage only; the test is on the block's number, not on the
// percentage, so zero points on mortgage 1 still have a row.
constexpr RowSpec R7{.op = RowOp::Value,
                     .label = "  Points",
                     .help = 703,
                     .kind = K::dpyPct1,
                     .shown = [](const SheetLoadCtx& c) { return c.mtgNum == 1; },
                     .value = [](const SheetLoadCtx& c) { return mtgOf(c).MtgPointsPct; }};
constexpr RowSpec R8{.op = RowOp::Value,
                     .label = "  Extra Monthly Payment",
                     .shown = extraPaid,
                     .value = [](const SheetLoadCtx& c) { return mtgOf(c).MtgExtraPayment; }};
constexpr RowSpec R9{.op = RowOp::Value,
                     .label = "  Mtg. Ins. Monthly %",
                     .help = 1336,
                     .kind = K::dpyPct2,
                     .shown = hasPmi,
                     .value = pmiPct};
constexpr RowSpec Blank{.op = RowOp::Spacer};
// The leading character of a label is more than decoration: GetRowDescSign finds it and money and
// percent cells repeat it, so a changed label can change the printed amounts too.
constexpr RowSpec R11{.label = "  Annual Principal", .help = 708, .source = "MtgPrincipalArrYear"};
constexpr RowSpec R12{.label = "+ Annual Interest", .help = 707, .source = "MtgInterestArrYear"};
constexpr RowSpec R13{.label = "+ Annual Extra Paid", .help = 707, .source = "MtgExtraPaymentArrYear", .shown = extraPaid};
constexpr RowSpec R14{
    .label = "+ Annual Mtg. Ins. Monthly", .help = 1334, .source = "MtgPMIMonthlyDollarsArrYear", .shown = hasPmi};
// The "=" rows are not summed from the rows above them. This one, like R20, reads an array of its
// own, so adding or hiding a "+" row leaves the total unchanged.
constexpr RowSpec R15{.label = "= Annual Debt Service", .help = 706, .source = "MtgAnnualDebtSvcArrYear"};
constexpr RowSpec R17{.label = "  Loan Balance  (BOY)", .help = 1122, .source = "MtgLoanBalanceArrBeginYear"};
// Reads the same array as R11, now as a deduction. A balance of 100,000 less 1,200 principal and
// 300 extra paid ends the year at 98,500.
constexpr RowSpec R18{.label = "- Annual Principal", .help = 1123, .source = "MtgPrincipalArrYear"};
// The interim ARMs' label, spelled as it has always been.
constexpr RowSpec R18I{.label = "- AnnualPrincipal ", .help = 1123, .source = "MtgPrincipalArrYear"};
constexpr RowSpec R19{.label = "- Annual Extra Paid", .help = 1123, .source = "MtgExtraPaymentArrYear", .shown = extraPaid};
constexpr RowSpec R20{.label = "= Loan Balance  (EOY)", .help = 1124, .source = "MtgLoanBalanceArrEndYear"};

// The hyphen in "Interest-only" makes GetRowDescSign return "-", but month cells ignore the sign
// and show "60 Months". With a money or percent kind the same label would put a minus before the
// value.
constexpr RowSpec IOMonths = QA_MTG_VALUE("  Interest-only Months", 1109, K::dpyMonth, MtgInterestOnlyMonths);

// The ARM rows, in place of the interest rate.
constexpr RowSpec Index{.label = "  Index", .help = 1110, .source = "MtgFloatingIndexPctArrYear", .kind = K::dpyPct3};
constexpr RowSpec Margin = QA_MTG_VALUE("+ Margin", 1111, K::dpyPct3, MtgArmMargin);
// Shares its array with R4 and is not added up from the Index and Margin rows.
constexpr RowSpec FullyIndexed{
    .label = "= Fully Indexed Rate", .help = 1112, .source = "MtgInterestPctArrYear", .kind = K::dpyPct3};

// The only table with the extra payment and mortgage insurance rows. Without either amount the
// tests of R8, R9, R13, R14 and R19 fail, which leaves 15 of the 20 entries; for mortgage 2 the
// test of R7 fails as well and leaves 14.
constexpr RowSpec FixedFullyAmortizedRows[] = {R1,  R2,  R3,    R4,  R5,  R6,  R7,  R8,  R9,  Blank,
                                               R11, R12, R13,   R14, R15, Blank, R17, R18, R19, R20};
constexpr RowSpec HardMoneyRows[] = {R1, R2, R3, R4, R5, R6, R7, Blank, R11, R12, R15, Blank, R17, R18, R20};
constexpr RowSpec InterestOnlyRows[] = {R1, R2, R3, R5NA, R6, R7, R4, Blank, R11, R12, R15, Blank, R17, R18, R20};
// Keeps the real amortization period, unlike InterestOnlyRows, because principal is repaid once
// the interest-only months are over.
constexpr RowSpec InterestOnlyFirstRows[] = {R1,    R2,  R3,  R5,  R6,    R7,  IOMonths, R4,
                                             Blank, R11, R12, R15, Blank, R17, R18,      R20};
constexpr RowSpec ArmFullyAmortizedRows[] = {R1,    R2,  R3,  R5,  R6,    R7,  Index, Margin, FullyIndexed,
                                             Blank, R11, R12, R15, Blank, R17, R18,   R20};
// Differs from ArmFullyAmortizedRows only in R5NA, so a change to the one usually belongs in the
// other.
constexpr RowSpec ArmInterestOnlyRows[] = {R1,    R2,  R3,  R5NA, R6,    R7,  Index, Margin, FullyIndexed,
                                           Blank, R11, R12, R15,  Blank, R17, R18,   R20};
constexpr RowSpec InterimArmInterestOnlyFirstRows[] = {R1,    R2,  R3,  R5,  R6,    R7,  Index, Margin, FullyIndexed,
                                                       Blank, R11, R12, R15, Blank, R17, R18I,  R20};
// The rate rows come in two complementary parts. With 5 fixed years the fixed rate fills years 1
// to 5 and is blank afterwards, while the index, margin and fully indexed rate stay blank until
// year 6. Their labels carry the year, so they are built per mortgage by labelOf.
constexpr RowSpec InterimArmFixedFirstRows[] = {
    R1,
    R2,
    R3,
    R5,
    R6,
    R7,
    {.op = RowOp::Value,
     .help = 1115,
     .kind = K::dpyPct3,
     .value = [](const SheetLoadCtx& c) { return mtgOf(c).MtgArmFixedYearsRate; },
     .labelOf = [](const SheetLoadCtx& c) {
         return QStringLiteral("  Fixed Rate (Fixed First ") + fixedYearsText(c, 0) + QStringLiteral(" Yrs)");
     },
     .blank = CellBlank::AfterFixedPeriod},
    {.help = 1110,
     .source = "MtgFloatingIndexPctArrYear",
     .kind = K::dpyPct3,
     .labelOf = [](const SheetLoadCtx& c) { return QStringLiteral("  Index BOY ") + fixedYearsText(c, 1); },
     .blank = CellBlank::FixedPeriod},
    {.op = RowOp::Value,
     .help = 1111,
     .kind = K::dpyPct3,
     .value = [](const SheetLoadCtx& c) { return mtgOf(c).MtgArmMargin; },
     .labelOf = [](const SheetLoadCtx& c) { return QStringLiteral("+ Margin BOY ") + fixedYearsText(c, 1); },
     .blank = CellBlank::FixedPeriod},
    {.help = 1112,
     .source = "MtgInterestPctArrYear",
     .kind = K::dpyPct3,
     .labelOf =
         [](const SheetLoadCtx& c) { return QStringLiteral("= Fully Indexed Rate BOY ") + fixedYearsText(c, 1); },
     .blank = CellBlank::FixedPeriod},
    Blank,
    R11,
    R12,
    R15,
    Blank,
    R17,
    R18I,
    R20,
};
// Principal can be negative here: a minimum debt service of 9,000 against 12,000 interest gives
// -3,000, and deducting that raises a balance of 200,000 to 203,000. Hence the label "Interest
// Deferred" and separate rows with their own help numbers instead of R11 to R20.
constexpr RowSpec OptionArmMinPaymentRows[] = {
    R1,
    R2,
    R3,
    R5,
    R6,
    R7,
    Index,
    Margin,
    FullyIndexed,
    QA_MTG_VALUE("  Lifetime Cap", 1113, K::dpyPct3, MtgArmCap),
    QA_MTG_VALUE("  Lifetime Floor", 1114, K::dpyPct3, MtgArmFloor),
    Blank,
    QA_MTG_VALUE("  Minimum Payment Start Rate", 1116, K::dpyPct3, MtgArmMinPmtStartRate),
    QA_MTG_VALUE("  Payment Adjusts Every", 1117, K::dpyMonth, MtgArmPmtAdjustMonths),
    QA_MTG_VALUE("  Payment Change Cap (% of Payment)", 1118, K::dpyPct3, MtgArmPmtChangeCap),
    QA_MTG_VALUE("  Payment Recast Period", 1119, K::dpyYear, MtgArmPmtRecastYears),
    QA_MTG_VALUE("  Negative Amortization Cap", 1120, K::dpyPct3, MtgArmNegAmortCapPct),
    {.label = "  Loan Balance Tracking (BOY)", .help = 1180, .source = "LoanBalanceTrackingPctArrYear", .kind = K::dpyPct3},
    {.label = "  Payment Recast this Period", .help = 1121, .source = "MtgMinPmtWasRecastArrYear", .kind = K::dpyIntBool},
    Blank,
    {.label = "  Minimum Annual Debt Service", .help = 1125, .source = "MtgAnnualDebtSvcArrYear"},
    {.label = "- Annual Interest", .help = 1126, .source = "MtgInterestArrYear"},
    {.label = "= Principal Paid (Interest Deferred)", .help = 1127, .source = "MtgPrincipalArrYear"},
    Blank,
    {.label = "  Loan Balance  (BOY)", .help = 1128, .source = "MtgLoanBalanceArrBeginYear"},
    {.label = "- Principal Paid (Interest Deferred)", .help = 1129, .source = "MtgPrincipalArrYear"},
    {.label = "= Loan Balance  (EOY)", .help = 1130, .source = "MtgLoanBalanceArrEndYear"},
};
#undef QA_MTG_VALUE

// Returns a view of a table with static lifetime, so the caller owns nothing. An empty span means
// the type has no rows; an enum value added without a case also ends in the default.
std::span<const RowSpec> rowsOfType(TcfMtgType t) {
    using T = TcfMtgType;
    switch (t) {
    case T::FixedFullyAmortized: return FixedFullyAmortizedRows;
    case T::FixedInterestOnly:
    case T::FixedInterestToAccrue:
    case T::FixedInterestOnlyVariable: return InterestOnlyRows;
    case T::FixedInterestOnlyFirst: return InterestOnlyFirstRows;
    case T::ArmFullyAmortized: return ArmFullyAmortizedRows;
    case T::ArmInterestOnly: return ArmInterestOnlyRows;
    case T::OptionArmMinPayment: return OptionArmMinPaymentRows;
    case T::InterimArmFixedFirst: return InterimArmFixedFirstRows;
    case T::InterimArmInterestOnlyFirst: return InterimArmInterestOnlyFirstRows;
    case T::HardMoney: return HardMoneyRows;
    default: return {};
    }
}

}  // namespace

void LoadBuyerMtg(SheetLoadCtx& ctx, GridYWriter& w, int mtgNum) {
    // Tested before ShowAllGridRows gets a say, so showing all rows cannot bring up a loan block
    // for a cash purchase.
    if (Get100PctDownFromDR(ctx.dr))
        return;
    if (!MtgDataValidNoMsg(mtgNum, ctx.dr) && !ShowAllGridRows(ctx))
        return;
    // Written before the type is looked up, so NoLoan leaves the separator alone and an
    // unsupported type puts its message after it.
    w.AddGridBlockSeparator(ctx.printFlag);
    const TcfMtgType t = GetMtgTypeFromDR(mtgNum, ctx.dr);
    if (t == TcfMtgType::NoLoan)
        return;
    const std::span<const RowSpec> rows = rowsOfType(t);
    if (rows.empty()) {
        ShowMtgTypeError(t, QStringLiteral("cfGridY, LoadBuyerMtg"));
        return;
    }
    // The row functions know the mortgage only through ctx, so the number is set just for the
    // writing and then put back for the caller's later blocks. The checks above take mtgNum
    // directly, as ctx does not hold it yet.
    const int saved = ctx.mtgNum;
    ctx.mtgNum = mtgNum;
    WriteYearRows(ctx, w, rows);
    ctx.mtgNum = saved;
}
