// The loan blocks of the buyer spreadsheet, one table per mortgage type: the
// yearly tables, then the monthly ones. Both share the rows of the loan's
// terms (a monthly load reads their arrays by month); the payment and balance
// rows have their monthly labels.

#include "spreadsheets/buyer_sections.h"

#include "common/math/numeric.h"
#include "common/messages.h"
#include "common/text/number_texts.h"
#include "model/data_rec.h"
#include "model/mortgage_amounts.h"
#include "model/mortgage_type_desc.h"

namespace {

using K = TgrDollarPctYear;

// Reads the mortgage that ctx.mtgNum selects, without a range check. MtgScope sets that number
// before the rows are written, so the row functions must not run outside it.
const TMortgage& mtgOf(const SheetLoadCtx& c) { return c.dr.cfMtgArr[c.mtgNum]; }
// One test for the terms row, the payment row and the balance row of the extra payment, so the
// three appear or vanish together.
bool extraPaid(const SheetLoadCtx& c) { return !maIsZero(mtgOf(c).MtgExtraPayment); }
// Serves as both the value of the insurance row and, through hasPmi, the test for showing it and
// the insurance dollars, so the rows cannot disagree.
double pmiPct(const SheetLoadCtx& c) { return GetMtgPMIMonthlyPctIfAllowed(c.mtgNum, c.dr); }
bool hasPmi(const SheetLoadCtx& c) { return !maIsZero(pmiPct(c)); }
// In 64 bits: a stored count near the int limit plus one cannot overflow.
QString fixedYearsText(const SheetLoadCtx& c, int add) {
    // With 5 fixed years, add 0 gives "5" for the fixed rate's label and add 1 gives "6", the
    // first year of the floating rate.
    return QString::number(qint64(mtgOf(c).MtgArmFixedYears) + add);
}

// A value row of one field of the block's mortgage.
#define QA_MTG_VALUE(lbl, hlp, knd, field)                                                              \
    RowSpec {                                                                                           \
        .op = RowOp::Value, .label = lbl, .help = hlp, .kind = knd,                                     \
        .value = [](const SheetLoadCtx& c) { return double(mtgOf(c).field); }                           \
    }

// The rows of the fixed fully amortized loan, numbered as its block.
constexpr RowSpec R1{.op = RowOp::Heading,
                     .labelOf = [](const SheetLoadCtx& c) {
                         // The heading depends on the mortgage's type, so it is looked up at load
                         // time. The call also fills in a help number, which is dropped here
                         // because helpOf supplies it.
                         QString desc;
                         int help = 0;
                         GetMtgTypeDescAndHelpNum(c.mtgNum, c.dr, desc, help);
                         return desc;
                     },
                     .helpOf = [](const SheetLoadCtx& c) { return GetMtgHelpNumFromDR(c.mtgNum, c.dr); }};
// Value rows compute their figure from the context through a function. The lambdas capture
// nothing, so one constant table serves whichever mortgage is being written.
constexpr RowSpec R2{.op = RowOp::Value,
                     .label = "  Loan Amount",
                     .help = 705,
                     .value = [](const SheetLoadCtx& c) { return GetMtgLoanAmountFromDR(c.mtgNum, c.dr); }};
constexpr RowSpec R3{.op = RowOp::Value,
                     .label = "  Loan to Value (LTV)",
                     .help = 1106,
                     .kind = K::dpyPct2,
                     .value = [](const SheetLoadCtx& c) { return GetMtgLTVFromDR(c.mtgNum, c.dr); }};
// Rows without an op take the default of RowSpec and name their data array as a string. The
// compiler does not check that name, so a misspelling would still build.
constexpr RowSpec R4{.label = "  Interest Rate", .help = 704, .source = "MtgInterestPctArrYear", .kind = K::dpyPct3};
// The macro casts the field to double, so whole-number fields and fractional ones fit the same
// value function.
constexpr RowSpec R5 = QA_MTG_VALUE("  Amortization Period", 701, K::dpyYear, MtgAmortPeriod);
// For the interest-only tables. In a Text row the source is the text to show, not the name of an
// array.
constexpr RowSpec R5NA{.op = RowOp::Text, .label = "  Amortization Period", .help = 701, .source = "N.A."};
constexpr RowSpec R6 = QA_MTG_VALUE("  Term (Due Date)", 702, K::dpyYear, MtgTerm);
// The row stands in every table, but its test passes only for mortgage 1.
constexpr RowSpec R7{.op = RowOp::Value,
                     .label = "  Points",
                     .help = 703,
                     .kind = K::dpyPct1,
                     .shown = [](const SheetLoadCtx& c) { return c.mtgNum == 1; },
                     .value = [](const SheetLoadCtx& c) { return GetMtgPointsPctFromDR(c.mtgNum, c.dr); }};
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
// The signs in the labels read downwards as a sum: principal, interest, extra paid and insurance
// make the debt service. The total comes from its own array and is not added up here, so a change
// to these rows does not change it.
constexpr RowSpec R11{.label = "  Annual Principal", .help = 708, .source = "MtgPrincipalArrYear"};
constexpr RowSpec R12{.label = "+ Annual Interest", .help = 707, .source = "MtgInterestArrYear"};
constexpr RowSpec R13{.label = "+ Annual Extra Paid", .help = 707, .source = "MtgExtraPaymentArrYear", .shown = extraPaid};
constexpr RowSpec R14{
    .label = "+ Annual Mtg. Ins. Monthly", .help = 1334, .source = "MtgPMIMonthlyDollarsArrYear", .shown = hasPmi};
constexpr RowSpec R15{.label = "= Annual Debt Service", .help = 706, .source = "MtgAnnualDebtSvcArrYear"};
// The balance rows read as a subtraction: 100,000 at the start of the year, less 1,200 principal
// and 600 extra, leaves 98,200. The principal is the same array as in the payment rows, under
// another label and help number.
constexpr RowSpec R17{.label = "  Loan Balance  (BOY)", .help = 1122, .source = "MtgLoanBalanceArrBeginYear"};
constexpr RowSpec R18{.label = "- Annual Principal", .help = 1123, .source = "MtgPrincipalArrYear"};
// The interim ARMs' label, spelled as it has always been.
constexpr RowSpec R18I{.label = "- AnnualPrincipal ", .help = 1123, .source = "MtgPrincipalArrYear"};
constexpr RowSpec R19{.label = "- Annual Extra Paid", .help = 1123, .source = "MtgExtraPaymentArrYear", .shown = extraPaid};
constexpr RowSpec R20{.label = "= Loan Balance  (EOY)", .help = 1124, .source = "MtgLoanBalanceArrEndYear"};

// This term is in months, while the amortization period and the due date are in years.
constexpr RowSpec IOMonths = QA_MTG_VALUE("  Interest-only Months", 1109, K::dpyMonth, MtgInterestOnlyMonths);

// The ARM rows, in place of the interest rate.
constexpr RowSpec Index{.label = "  Index", .help = 1110, .source = "MtgFloatingIndexPctArrYear", .kind = K::dpyPct3};
// Index plus margin reads as the fully indexed rate: 4.25 and 2.5 give 6.75. That total uses the
// same array as the plain interest rate row, so a table holds one or the other, not both.
constexpr RowSpec Margin = QA_MTG_VALUE("+ Margin", 1111, K::dpyPct3, MtgArmMargin);
constexpr RowSpec FullyIndexed{
    .label = "= Fully Indexed Rate", .help = 1112, .source = "MtgInterestPctArrYear", .kind = K::dpyPct3};

// The order here is the order of the rows in the block. Of the yearly tables only this one has the
// extra payment and mortgage insurance rows, and those appear only when their tests pass.
constexpr RowSpec FixedFullyAmortizedRows[] = {R1,  R2,  R3,    R4,  R5,  R6,  R7,  R8,  R9,  Blank,
                                               R11, R12, R13,   R14, R15, Blank, R17, R18, R19, R20};
constexpr RowSpec HardMoneyRows[] = {R1, R2, R3, R4, R5, R6, R7, Blank, R11, R12, R15, Blank, R17, R18, R20};
// The amortization period reads "N.A." and the rate moves below the points, unlike in the fixed
// amortized table.
constexpr RowSpec InterestOnlyRows[] = {R1, R2, R3, R5NA, R6, R7, R4, Blank, R11, R12, R15, Blank, R17, R18, R20};
constexpr RowSpec InterestOnlyFirstRows[] = {R1,    R2,  R3,  R5,  R6,    R7,  IOMonths, R4,
                                             Blank, R11, R12, R15, Blank, R17, R18,      R20};
// The three tables from here on differ little: the interest-only one shows "N.A." for the
// amortization period, and the interim one uses the R18I label.
constexpr RowSpec ArmFullyAmortizedRows[] = {R1,    R2,  R3,  R5,  R6,    R7,  Index, Margin, FullyIndexed,
                                             Blank, R11, R12, R15, Blank, R17, R18,   R20};
constexpr RowSpec ArmInterestOnlyRows[] = {R1,    R2,  R3,  R5NA, R6,    R7,  Index, Margin, FullyIndexed,
                                           Blank, R11, R12, R15,  Blank, R17, R18,   R20};
constexpr RowSpec InterimArmInterestOnlyFirstRows[] = {R1,    R2,  R3,  R5,  R6,    R7,  Index, Margin, FullyIndexed,
                                                       Blank, R11, R12, R15, Blank, R17, R18I,  R20};
// The loan has a fixed phase and a floating phase, and the rate rows blank out in opposite phases,
// so a column shows either the fixed rate or the index, margin and total. The monthly table copies
// elements 0 to 9 by position, so a row added or moved among them must be matched there.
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
         // For 5 fixed years this reads "Fixed Rate (Fixed First 5 Yrs)", and the rows after it
         // say "BOY 6".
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
// A minimum payment can be less than the interest due. Then the principal is negative and the
// balance grows: 12,000 paid against 15,000 interest gives -3,000, and 300,000 less -3,000 becomes
// 303,000. The monthly table copies elements 0 to 16 by position, up to the negative amortization
// cap, so a row inserted above that point would shift what it picks up.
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

// The monthly payment and balance rows.
constexpr RowSpec M11{.label = "  Monthly Principal", .help = 708, .source = "MtgPrincipalArrMonth"};
constexpr RowSpec M12{.label = "+ Monthly Interest", .help = 707, .source = "MtgInterestArrMonth"};
constexpr RowSpec M13{.label = "+ Monthly Extra Paid", .source = "MtgExtraPaymentArrMonth", .shown = extraPaid};
constexpr RowSpec M14{.label = "+ Mtg. Ins. Monthly", .help = 1335, .source = "MtgPMIMonthlyDollarsArrMonth", .shown = hasPmi};
// The monthly array names do not always follow from the yearly ones by swapping the last word: the
// yearly source is MtgAnnualDebtSvcArrYear.
constexpr RowSpec M15{.label = "= Monthly Debt Service", .help = 706, .source = "MtgDebtSvcArrMonth"};
constexpr RowSpec M17{.label = "  Loan Balance  (BOM)", .help = 1122, .source = "MtgLoanBalanceArrBeginMonth"};
constexpr RowSpec M18{.label = "- Monthly Principal", .help = 1123, .source = "MtgPrincipalArrMonth"};
// The interim ARMs' label, spelled as it has always been.
constexpr RowSpec M18I{.label = "- MonthlyPrincipal ", .help = 1123, .source = "MtgPrincipalArrMonth"};
// The yearly label, kept in the monthly block as it has always read.
constexpr RowSpec M19{.label = "- Annual Extra Paid", .help = 1123, .source = "MtgExtraPaymentArrMonth", .shown = extraPaid};
constexpr RowSpec M20{.label = "= Loan Balance  (EOM)", .help = 1124, .source = "MtgLoanBalanceArrEndMonth"};

// Each monthly table matches its yearly twin row for row: the same R terms on top, with the M rows
// in place of the payment and balance rows. A row added to one belongs in the other as well.
constexpr RowSpec MonthlyFixedFullyAmortizedRows[] = {R1,  R2,  R3,    R4,  R5,  R6,  R7,  R8,  R9,  Blank,
                                                      M11, M12, M13,   M14, M15, Blank, M17, M18, M19, M20};
constexpr RowSpec MonthlyHardMoneyRows[] = {R1, R2, R3, R4, R5, R6, R7, Blank, M11, M12, M15, Blank, M17, M18, M20};
constexpr RowSpec MonthlyInterestOnlyRows[] = {R1, R2, R3, R5NA, R6, R7, R4, Blank, M11, M12, M15, Blank, M17, M18, M20};
constexpr RowSpec MonthlyInterestOnlyFirstRows[] = {R1,    R2,  R3,  R5,  R6,    R7,  IOMonths, R4,
                                                    Blank, M11, M12, M15, Blank, M17, M18,      M20};
constexpr RowSpec MonthlyArmFullyAmortizedRows[] = {R1,    R2,  R3,  R5,  R6,    R7,  Index, Margin, FullyIndexed,
                                                    Blank, M11, M12, M15, Blank, M17, M18,   M20};
constexpr RowSpec MonthlyArmInterestOnlyRows[] = {R1,    R2,  R3,  R5NA, R6,    R7,  Index, Margin, FullyIndexed,
                                                  Blank, M11, M12, M15,  Blank, M17, M18,   M20};
constexpr RowSpec MonthlyInterimArmInterestOnlyFirstRows[] = {R1,    R2,  R3,  R5,  R6,    R7,  Index, Margin, FullyIndexed,
                                                              Blank, M11, M12, M15, Blank, M17, M18I,  M20};
// The yearly terms rows (the fixed rate and the three index rows emptied by
// the fixed period, in months for a monthly load), then the monthly payments.
constexpr RowSpec MonthlyInterimArmFixedFirstRows[] = {
    InterimArmFixedFirstRows[0], InterimArmFixedFirstRows[1], InterimArmFixedFirstRows[2],
    InterimArmFixedFirstRows[3], InterimArmFixedFirstRows[4], InterimArmFixedFirstRows[5],
    InterimArmFixedFirstRows[6], InterimArmFixedFirstRows[7], InterimArmFixedFirstRows[8],
    InterimArmFixedFirstRows[9], Blank, M11, M12, M15, Blank, M17, M18I, M20,
};
// The yearly rows down to "  Negative Amortization Cap", then the monthly tracking and payments.
constexpr RowSpec MonthlyOptionArmMinPaymentRows[] = {
    OptionArmMinPaymentRows[0],
    OptionArmMinPaymentRows[1],
    OptionArmMinPaymentRows[2],
    OptionArmMinPaymentRows[3],
    OptionArmMinPaymentRows[4],
    OptionArmMinPaymentRows[5],
    OptionArmMinPaymentRows[6],
    OptionArmMinPaymentRows[7],
    OptionArmMinPaymentRows[8],
    OptionArmMinPaymentRows[9],
    OptionArmMinPaymentRows[10],
    OptionArmMinPaymentRows[11],
    OptionArmMinPaymentRows[12],
    OptionArmMinPaymentRows[13],
    OptionArmMinPaymentRows[14],
    OptionArmMinPaymentRows[15],
    OptionArmMinPaymentRows[16],
    {.label = "  Loan Balance Tracking (BOM)", .help = 1180, .source = "LoanBalanceTrackingPctArrMonth", .kind = K::dpyPct3},
    {.label = "  Payment Recast this Period", .help = 1121, .source = "MtgMinPmtWasRecastArrMonth", .kind = K::dpyIntBool},
    Blank,
    {.label = "  Minimum Monthly Debt Service", .help = 1125, .source = "MtgDebtSvcArrMonth"},
    {.label = "- Monthly Interest", .help = 1126, .source = "MtgInterestArrMonth"},
    {.label = "= Principal Paid (Interest Deferred)", .help = 1127, .source = "MtgPrincipalArrMonth"},
    Blank,
    {.label = "  Loan Balance  (BOM)", .help = 1128, .source = "MtgLoanBalanceArrBeginMonth"},
    {.label = "- Principal Paid (Interest Deferred)", .help = 1129, .source = "MtgPrincipalArrMonth"},
    {.label = "= Loan Balance  (EOM)", .help = 1130, .source = "MtgLoanBalanceArrEndMonth"},
};
#undef QA_MTG_VALUE

// The tables have static storage, so the returned span stays valid after the call. Both arms of
// each choice must be arrays of the same length: with different lengths they would turn into plain
// pointers, which do not convert to a span, and the code would not compile.
std::span<const RowSpec> rowsOfType(TcfMtgType t, TSheetPeriod period) {
    using T = TcfMtgType;
    const bool m = period == TSheetPeriod::Month;
    switch (t) {
    case T::FixedFullyAmortized: return m ? MonthlyFixedFullyAmortizedRows : FixedFullyAmortizedRows;
    // Three types share one table; the heading row still names each by its own description.
    case T::FixedInterestOnly:
    case T::FixedInterestToAccrue:
    case T::FixedInterestOnlyVariable: return m ? MonthlyInterestOnlyRows : InterestOnlyRows;
    case T::FixedInterestOnlyFirst: return m ? MonthlyInterestOnlyFirstRows : InterestOnlyFirstRows;
    case T::ArmFullyAmortized: return m ? MonthlyArmFullyAmortizedRows : ArmFullyAmortizedRows;
    case T::ArmInterestOnly: return m ? MonthlyArmInterestOnlyRows : ArmInterestOnlyRows;
    case T::OptionArmMinPayment: return m ? MonthlyOptionArmMinPaymentRows : OptionArmMinPaymentRows;
    case T::InterimArmFixedFirst: return m ? MonthlyInterimArmFixedFirstRows : InterimArmFixedFirstRows;
    case T::InterimArmInterestOnlyFirst:
        return m ? MonthlyInterimArmInterestOnlyFirstRows : InterimArmInterestOnlyFirstRows;
    case T::HardMoney: return m ? MonthlyHardMoneyRows : HardMoneyRows;
    // NoLoan and any value without a case end here. The callers test for NoLoan first, so for them
    // an empty span means an unknown type.
    default: return {};
    }
}

// The first steps of both periods: whether the block is written at all (a
// cash purchase, or an invalid mortgage unless every row is shown: not), its
// separator, and the rows of the mortgage's type (empty: none or NoLoan).
bool beginLoanBlock(SheetLoadCtx& ctx, GridWriterBase& w, int mtgNum) {
    // A cash purchase has no loan block, even when every row is to be shown; only the validity
    // test below gives way to that setting.
    if (Get100PctDownFromDR(ctx.dr))
        return false;
    if (!MtgDataValidNoMsg(mtgNum, ctx.dr) && !ShowAllGridRows(ctx))
        return false;
    // Called before the type is known, so a NoLoan mortgage that gets this far has its separator
    // step done and no rows. The base class parameter lets the yearly and monthly writers share
    // this function.
    w.AddGridBlockSeparator(ctx.printFlag);
    return true;
}

// The block being written belongs to mortgage n.
struct MtgScope {
    // The old number is kept before the new one is set, and the destructor puts it back on every
    // way out, an exception included, so the caller's context is unchanged afterwards.
    MtgScope(SheetLoadCtx& c, int n) : ctx(c), before(c.mtgNum) { ctx.mtgNum = n; }
    ~MtgScope() { ctx.mtgNum = before; }
    // A copy would restore the number a second time, possibly after it had been set to something
    // else.
    MtgScope(const MtgScope&) = delete;
    MtgScope& operator=(const MtgScope&) = delete;
    SheetLoadCtx& ctx;
    int before;
};

}  // namespace

void LoadBuyerMtg(SheetLoadCtx& ctx, GridYWriter& w, int mtgNum) {
    if (!beginLoanBlock(ctx, w, mtgNum))
        return;
    // The number is passed explicitly up to this point, because ctx.mtgNum still holds the
    // caller's value.
    const TcfMtgType t = GetMtgTypeFromDR(mtgNum, ctx.dr);
    if (t == TcfMtgType::NoLoan)
        return;
    const std::span<const RowSpec> rows = rowsOfType(t, TSheetPeriod::Year);
    // A type with no table is reported and no rows are written, after the separator step.
    if (rows.empty()) {
        ShowMtgTypeError(t, QStringLiteral("cfGridY, LoadBuyerMtg"));
        return;
    }
    // Needs a name: an unnamed object would be destroyed at the end of this statement, and the
    // rows would then be written for the wrong mortgage.
    MtgScope mtg(ctx, mtgNum);
    WriteYearRows(ctx, w, rows);
}

// Follows the same steps as the yearly load, with the monthly tables and writer. A new mortgage
// type needs a case with both tables in rowsOfType, or it ends in the error branch of both loads.
void BuyerMonth::LoadBuyerMtg(SheetLoadCtx& ctx, GridMWriter& w, int mtgNum) {
    if (!beginLoanBlock(ctx, w, mtgNum))
        return;
    const TcfMtgType t = GetMtgTypeFromDR(mtgNum, ctx.dr);
    if (t == TcfMtgType::NoLoan)
        return;
    const std::span<const RowSpec> rows = rowsOfType(t, TSheetPeriod::Month);
    if (rows.empty()) {
        viErrorMsg(QStringLiteral("cfGrid.m, invalid MtgType"));
        return;
    }
    // The row tests, labels and values all read ctx.mtgNum, so it must be set before the rows are
    // written.
    MtgScope mtg(ctx, mtgNum);
    WriteMonthRows(ctx, w, rows);
}
