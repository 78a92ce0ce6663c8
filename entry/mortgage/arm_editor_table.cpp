/*
 * Holds the tables that describe the edit boxes of three adjustable-rate loan editors, and the
 * rules that fill, store and check those boxes without touching a widget. ArmControlTable picks
 * the table for an editor, and the other functions walk its rows and reach the loan's members
 * through the row's field. The loan being edited, mtg, is kept apart from its stored slot n in
 * TcfDataRec; where figures are computed from the record, a copy with mtg put into that slot is
 * used. Percent and dollar pairs are stored by ArmStorePairMember, and the remaining boxes by
 * ArmMoveEditsToMtg, which also updates the base loan. The checks return an empty string when all
 * is well, otherwise the text of the first problem.
 */
#include "entry/mortgage/arm_editor_table.h"

#include "common/math/numeric.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "model/mortgage_amounts.h"

#include <algorithm>
#include <cmath>

using F = ArmField;
using G = ArmGroup;
using X = ArmExit;

namespace {

// Builds one row by position, so the order of the values must match ArmControlSpec. An empty
// checkName takes the row out of ArmNegativeProblem.
ArmControlSpec row(F f, const char* edit, const char* captionName, const char* caption, int help, ArmFill fill,
                   TEdMode typing, int length, TEdMode exitMode, X exit, G group, const char* checkName) {
    return {f,
            QString::fromLatin1(edit),
            QString::fromLatin1(captionName),
            QString::fromLatin1(caption),
            help,
            fill,
            typing,
            length,
            exitMode,
            exit,
            group,
            QString::fromLatin1(checkName)};
}

// The general loan data; pctTyping is the filter of the percent, amortization
// and term edits.
std::vector<ArmControlSpec> loanRows(TEdMode pctTyping) {
    // Each of the three amounts has two rows, a percent and a dollar box, with the same check
    // name, so a message reads the same whichever half is negative. Typing and exit modes differ
    // so that a box can be typed plainly and formatted when left.
    return {
        row(F::DownPmtPct, "DownPmtPctEdit", "DownPmtDescLbl", "Down Payment", 354, ArmFill::Pct2, pctTyping, 7,
            edDTPct2, X::LinkedPct, G::Loan, "Down Payment"),
        row(F::DownPmtDollar, "DownPmtDollarEdit", "", "", 354, ArmFill::Money, edcfDTM2Nb, 14, edcfDTM2,
            X::LinkedDollar, G::Loan, "Down Payment"),
        row(F::ClosingCostsPct, "ClosingCostsPctEdit", "ClosingCostsDescLbl", "Cap. Closing Costs", 48, ArmFill::Pct2,
            pctTyping, 7, edDTPct2, X::LinkedPct, G::Loan, "Cap. Closing Costs"),
        row(F::ClosingCostsDollar, "ClosingCostsDollarEdit", "", "", 48, ArmFill::Money, edcfDTM2Nb, 14, edcfDTM2,
            X::LinkedDollar, G::Loan, "Cap. Closing Costs"),
        row(F::PointsPct, "LoanPointsPctEdit", "LoanPointsDescLbl", "Loan Points", 35, ArmFill::Pct2, pctTyping, 7,
            edDTPct2, X::LinkedPct, G::Loan, "Loan Points"),
        row(F::PointsDollar, "LoanPointsDollarEdit", "", "", 35, ArmFill::Money, edcfDTM2Nb, 14, edcfDTM2,
            X::LinkedDollar, G::Loan, "Loan Points"),
        row(F::AmortPeriod, "AmortPeriodEdit", "AmortPeriodDescLbl", "Amort. Period", 223, ArmFill::Years, pctTyping, 7,
            edDTC1Nb, X::Amort, G::Loan, "Amort. Period"),
        row(F::Term, "TermEdit", "TermDescLbl", "Term (Due Date)", 56, ArmFill::Years, pctTyping, 7, edDTC1Nb,
            X::FormatOnly, G::Loan, "Term (Due Date)"),
    };
}

// Rates share the fill, length and exit handling, and carry no check name: ArmNegativeProblem
// passes over them, and their limits come from ArmFieldRange.
ArmControlSpec rateRow(F f, const char* edit, const char* captionName, const char* caption, int help, TEdMode typing,
                       TEdMode exitMode, G group) {
    return row(f, edit, captionName, caption, help, ArmFill::Pct3, typing, 7, exitMode, X::Rate, group, "");
}

// The caption doubles as the check name, so a message about a negative number quotes the wording
// beside the box.
ArmControlSpec wholeRow(F f, const char* edit, const char* captionName, const char* caption, int help, X exit,
                        G group) {
    return row(f, edit, captionName, caption, help, ArmFill::WholeBlankZero, edIntNb, 7, edIntNb, exit, group, caption);
}

// The forecast: three rows of a month count and its percent.
std::vector<ArmControlSpec> forecastRows(TEdMode pctTyping, TEdMode pctExit, bool monthChecks) {
    // monthChecks attaches exit checks to the first two months only. The third is a distance
    // between adjustments and not a month of the loan, so it has no order to keep. The percent
    // rows have no caption of their own, as they belong to the month above.
    return {
        wholeRow(F::AdjMonth1, "MtgArmAdjMonth1Edit", "MtgArmAdjMonth1DescLbl", "Month of First Index Adjustment", 1136,
                 monthChecks ? X::Month1 : X::Nothing, G::Forecast),
        rateRow(F::AdjPct1, "MtgArmAdjPct1Edit", "", "", 0, pctTyping, pctExit, G::Forecast),
        wholeRow(F::AdjMonth2, "MtgArmAdjMonth2Edit", "MtgArmAdjMonth2DescLbl", "Month of Second Index Adjustment",
                 1137, monthChecks ? X::Month2 : X::Nothing, G::Forecast),
        rateRow(F::AdjPct2, "MtgArmAdjPct2Edit", "", "", 0, pctTyping, pctExit, G::Forecast),
        wholeRow(F::AdjMonth3, "MtgArmAdjMonth3Edit", "MtgArmAdjMonth3DescLbl",
                 "Months Between All Subsequent Adjustments", 1138, X::Nothing, G::Forecast),
        rateRow(F::AdjPct3, "MtgArmAdjPct3Edit", "", "", 0, pctTyping, pctExit, G::Forecast),
    };
}

template <class... Parts>
std::vector<ArmControlSpec> join(Parts&&... parts) {
    // The fold over the comma operator appends the parts from left to right, so rows keep the
    // order of the arguments. That order counts: the checks stop at the first problem they find.
    std::vector<ArmControlSpec> all;
    (all.insert(all.end(), parts.begin(), parts.end()), ...);
    return all;
}

std::vector<ArmControlSpec> armTable() {
    // Of the three tables only this one ends with the interest-only months. Rates are typed in
    // edDTPct3 and left in edDTPct3Nb, and the forecast months get no exit check.
    return join(
        loanRows(edDTPct3),
        std::vector<ArmControlSpec>{
            rateRow(F::Index, "IndexEdit", "IndexDescLbl", "Initial Index", 1131, edDTPct3, edDTPct3Nb, G::Rate),
            rateRow(F::Margin, "MarginEdit", "MarginDescLbl", "+ Margin", 1132, edDTPct3, edDTPct3Nb, G::Rate),
            rateRow(F::Floor, "FloorEdit", "FloorDescLbl", "Lifetime Floor", 1134, edDTPct3, edDTPct3Nb, G::Rate),
            rateRow(F::Cap, "CapEdit", "CapDescLbl", "Lifetime Cap", 1135, edDTPct3, edDTPct3Nb, G::Rate),
        },
        forecastRows(edDTPct3, edDTPct3Nb, false),
        std::vector<ArmControlSpec>{wholeRow(F::InterestOnlyMonths, "MtgArmInterestOnlyMonthsEdit",
                                             "MtgArmInterestOnlyMonthsDescLbl", "Interest Only Months", 426, X::Nothing,
                                             G::InterestOnly)});
}

// The rates are typed without "%" and show it again once left, as in the
// ARM editor (an empty box stays empty).
std::vector<ArmControlSpec> optionArmTable() {
    constexpr TEdMode shown = edDTPct3;
    // Takes the same rate and forecast fields as the ARM table and adds the minimum payment group.
    // Typing mode edDTC3 goes to the loan rows too, while the loan rows' own exit modes stay as
    // loanRows sets them.
    return join(loanRows(edDTC3),
                std::vector<ArmControlSpec>{
                    rateRow(F::Index, "IndexEdit", "IndexDescLbl", "Initial Index", 1131, edDTC3, shown, G::Rate),
                    rateRow(F::Margin, "MarginEdit", "MarginDescLbl", "+ Margin", 1132, edDTC3, shown, G::Rate),
                    rateRow(F::Floor, "FloorEdit", "FloorDescLbl", "Lifetime Floor", 1134, edDTC3, shown, G::Rate),
                    rateRow(F::Cap, "CapEdit", "CapDescLbl", "Lifetime Cap", 1135, edDTC3, shown, G::Rate),
                },
                forecastRows(edDTC3, shown, false),
                std::vector<ArmControlSpec>{
                    rateRow(F::MinPmtStartRate, "MinPmtStartRateEdit", "MinPmtStartRateDescLbl",
                            "Minimum Payment Start Rate", 1142, edDTC3, shown, G::MinPayment),
                    wholeRow(F::PmtAdjustMonths, "PmtAdjustsMonthsEdit", "PmtAdjustsMonthsDescLbl",
                             "Payment Adjusts Every", 1143, X::Nothing, G::MinPayment),
                    rateRow(F::PmtChangeCap, "PmtChangeCapEdit", "PmtChangeCapDescLbl", "Payment Change Cap", 1144,
                            edDTC3, shown, G::MinPayment),
                    wholeRow(F::PmtRecastYears, "PmtRecastPeriodEdit", "PmtRecastPeriodDescLbl",
                             "Payment Recast Period", 1145, X::Nothing, G::MinPayment),
                    rateRow(F::NegAmCap, "NegAmCapEdit", "NegAmCapDescLbl", "Negative Amortization Cap", 1146, edDTC3,
                            shown, G::MinPayment),
                });
}

std::vector<ArmControlSpec> interimArmTable() {
    // Adds the fixed period before the adjustable rates and is the only table that asks for the
    // month checks, since here the first adjustments have to fall after the fixed years.
    return join(loanRows(edDTC3),
                std::vector<ArmControlSpec>{
                    // Shown and left as a whole number of years.
                    row(F::FixedYears, "FixedYearsEdit", "FixedYearsDescLbl", "Fixed for the First ", 1148,
                        ArmFill::WholeBlankZero, edIntNb, 7, edIntNb, X::Rate, G::FixedRate, "Fixed for the First"),
                    rateRow(F::FixedRate, "FixedRateEdit", "FixedRateDescLbl", "Fixed Rate", 1149, edDTC3, edDTC3,
                            G::FixedRate),
                    rateRow(F::Index, "IndexEdit", "EstIndexLbl", "", 1151, edDTC3, edDTC3, G::Rate),
                    rateRow(F::Margin, "MarginEdit", "MarginDescLbl", "Margin", 1152, edDTC3, edDTC3, G::Rate),
                    rateRow(F::Floor, "FloorEdit", "FloorDescLbl", "Lifetime Floor", 1154, edDTC3, edDTC3, G::Rate),
                    rateRow(F::Cap, "CapEdit", "CapDescLbl", "Lifetime Cap", 1155, edDTC3, edDTC3, G::Rate),
                },
                forecastRows(edDTC3, edDTC3, true));
}

}  // namespace

// Each table is built once, on the first call, and lives until the program ends, so callers may
// keep the reference. The Arm case leaves the switch and shares the last return with any value
// that matches no case.
const std::vector<ArmControlSpec>& ArmControlTable(TArmEditorKind kind) {
    static const std::vector<ArmControlSpec> arm = armTable();
    static const std::vector<ArmControlSpec> optionArm = optionArmTable();
    static const std::vector<ArmControlSpec> interimArm = interimArmTable();
    switch (kind) {
    case TArmEditorKind::OptionArm:
        return optionArm;
    case TArmEditorKind::InterimArm:
        return interimArm;
    case TArmEditorKind::Arm:
        break;
    }
    return arm;
}

// These are the fields whose rows use ArmFill::WholeBlankZero. Amortization and term are years as
// well but not in the list, as they may hold a fraction. A new whole-number field has to be added
// here and in its table row.
bool ArmFieldIsWhole(ArmField f) {
    switch (f) {
    case F::FixedYears:
    case F::AdjMonth1:
    case F::AdjMonth2:
    case F::AdjMonth3:
    case F::InterestOnlyMonths:
    case F::PmtAdjustMonths:
    case F::PmtRecastYears:
        return true;
    default:
        return false;
    }
}

// Works because ArmPairPartner returns the field itself when it has no partner.
bool ArmFieldIsPairMember(ArmField f) { return ArmPairPartner(f) != f; }

// The mapping goes both ways, so the partner of a partner is the field again. A new pair needs
// both cases, or only one of its halves would count as a pair member.
ArmField ArmPairPartner(ArmField f) {
    switch (f) {
    case F::DownPmtPct:
        return F::DownPmtDollar;
    case F::DownPmtDollar:
        return F::DownPmtPct;
    case F::ClosingCostsPct:
        return F::ClosingCostsDollar;
    case F::ClosingCostsDollar:
        return F::ClosingCostsPct;
    case F::PointsPct:
        return F::PointsDollar;
    case F::PointsDollar:
        return F::PointsPct;
    default:
        return f;
    }
}

namespace {

// The stored field of a control; whole-number fields through a double.
template <class M, class Visit>
auto visitField(M& m, ArmField f, Visit visit) {
    // One switch serves reading and writing: M is deduced as a const loan for ArmFieldValue and a
    // changeable one for SetArmFieldValue. The members differ in type, so the visitor must be
    // generic and return the same type for all of them.
    switch (f) {
    case F::DownPmtPct:
        return visit(m.MtgDownPmtPct);
    case F::DownPmtDollar:
        return visit(m.MtgDownPmtDollar);
    case F::ClosingCostsPct:
        return visit(m.MtgClosingCostsPct);
    case F::ClosingCostsDollar:
        return visit(m.MtgClosingCostsDollar);
    case F::PointsPct:
        return visit(m.MtgPointsPct);
    case F::PointsDollar:
        return visit(m.MtgPointsDollar);
    case F::AmortPeriod:
        return visit(m.MtgAmortPeriod);
    case F::Term:
        return visit(m.MtgTerm);
    case F::FixedYears:
        return visit(m.MtgArmFixedYears);
    case F::FixedRate:
        return visit(m.MtgArmFixedYearsRate);
    case F::Index:
        return visit(m.MtgArmIndex);
    case F::Margin:
        return visit(m.MtgArmMargin);
    case F::Floor:
        return visit(m.MtgArmFloor);
    case F::Cap:
        return visit(m.MtgArmCap);
    case F::AdjMonth1:
        return visit(m.MtgArmAdjMonth1);
    case F::AdjPct1:
        return visit(m.MtgArmAdjPct1);
    case F::AdjMonth2:
        return visit(m.MtgArmAdjMonth2);
    case F::AdjPct2:
        return visit(m.MtgArmAdjPct2);
    case F::AdjMonth3:
        return visit(m.MtgArmAdjMonth3);
    case F::AdjPct3:
        return visit(m.MtgArmAdjPct3);
    case F::InterestOnlyMonths:
        return visit(m.MtgInterestOnlyMonths);
    case F::MinPmtStartRate:
        return visit(m.MtgArmMinPmtStartRate);
    case F::PmtAdjustMonths:
        return visit(m.MtgArmPmtAdjustMonths);
    case F::PmtChangeCap:
        return visit(m.MtgArmPmtChangeCap);
    case F::PmtRecastYears:
        return visit(m.MtgArmPmtRecastYears);
    case F::NegAmCap:
        return visit(m.MtgArmNegAmortCapPct);
    }
    // Gives a field value that matches no case a defined result, the index, and the function a
    // return on every path.
    return visit(m.MtgArmIndex);
}

}  // namespace

double ArmFieldValue(const TMortgage& mtg, ArmField f) {
    // The conversion in the visitor gives every case the same return type, though some members are
    // whole numbers.
    return visitField(mtg, f, [](const auto& field) { return double(field); });
}

void SetArmFieldValue(TMortgage& mtg, ArmField f, double value) {
    // The member is passed by reference, so the visitor writes straight into mtg. Only the one
    // field changes; a linked partner or the base loan is not updated here.
    visitField(mtg, f, [value](auto& field) {
        using T = std::remove_reference_t<decltype(field)>;
        // The reference has to be stripped from the type first, since is_integral is false for a
        // reference and whole-number members would then take the plain assignment. With it, they
        // go through maSafeTrunc and a cast, and other members keep their fraction.
        if constexpr (std::is_integral_v<T>)
            field = T(maSafeTrunc(value));
        else
            field = value;
    });
}

// Reads from two places: two-digit percents, dollars and years are computed from loan n inside dr,
// the other kinds straight from mtg. If mtg has unsaved changes, the caller must pass a dr whose
// slot n already holds it, or the texts would mix old and new values.
QString ArmFillText(const ArmControlSpec& spec, int n, const TMortgage& mtg, const TcfDataRec& dr) {
    RoundDollarsScope rounding(dr.cfRoundDollars);
    switch (spec.fill) {
    case ArmFill::Pct2:
        switch (spec.field) {
        case F::DownPmtPct:
            return stDTPct2Nb(GetMtgDownPmtPctFromDR(n, dr));
        case F::ClosingCostsPct:
            return stDTPct2Nb(GetMtgClosingCostsPctFromDR(n, dr));
        // The default stands for the points, here and in the dollar case below, so a further pair
        // would need its own case in both.
        default:
            return stDTPct2Nb(GetMtgPointsPctFromDR(n, dr));
        }
    case ArmFill::Money:
        switch (spec.field) {
        case F::DownPmtDollar:
            return stcfDTMNb(GetMtgDownPmtDollarFromDR(n, dr));
        case F::ClosingCostsDollar:
            return stcfDTMNb(GetMtgClosingCostsDollarFromDR(n, dr));
        default:
            return stcfDTMNb(GetMtgPointsDollarFromDR(n, dr));
        }
    case ArmFill::Years:
        return stDblToStrCommas1(spec.field == F::Term ? GetMtgTermFromDR(n, dr) : GetMtgAmortPeriodFromDR(n, dr));
    case ArmFill::Pct3:
        return stDTPct3Nb(ArmFieldValue(mtg, spec.field));
    case ArmFill::WholeBlankZero:
        // Zero gives a blank box, so for these fields an empty box and a stored 0 mean the same.
        return stIntToStrBlankZero(int(ArmFieldValue(mtg, spec.field)));
    }
    return QString();
}

// Stores one half of a percent and dollar pair through its Put function. Any other field returns
// before the base loan is touched, so a wrong call changes nothing.
void ArmStorePairMember(ArmField f, double number, TMortgage& mtg, const TcfDataRec& dr) {
    switch (f) {
    case F::DownPmtPct:
        PutMtgDownPmtPct(mtg, number);
        break;
    case F::DownPmtDollar:
        PutMtgDownPmtDollar(mtg, number);
        break;
    case F::ClosingCostsPct:
        PutMtgClosingCostsPct(mtg, number);
        break;
    case F::ClosingCostsDollar:
        PutMtgClosingCostsDollar(mtg, number);
        break;
    case F::PointsPct:
        PutMtgPointsPct(mtg, number);
        break;
    case F::PointsDollar:
        PutMtgPointsDollar(mtg, number);
        break;
    default:
        return;
    }
    // Of the three pairs only the down payment decides the base loan, so the loan is worked out
    // again after either of its halves and not after closing costs or points.
    if (f == F::DownPmtPct || f == F::DownPmtDollar)
        PutMtgBaseLoanFromDownPmt(mtg, dr);
}

void ArmMoveEditsToMtg(const std::vector<ArmControlSpec>& specs, const std::function<QString(const QString&)>& textOf,
                       bool closingCostsFinanced, bool pointsFinanced, int n, TMortgage& mtg, const TcfDataRec& dr) {
    RoundDollarsScope rounding(dr.cfRoundDollars);
    // A snapshot with the unsaved loan in slot n, so the comparison texts match what the boxes
    // were filled from. It is taken before the loop and isn't changed by fields stored on the way.
    TcfDataRec shown = dr;
    shown.cfMtgArr[n] = mtg;
    for (const ArmControlSpec& s : specs) {
        // The halves of a pair are left out because ArmStorePairMember takes them; reading both
        // texts again would store a rounded dollar figure over an exact percent, or the reverse.
        if (ArmFieldIsPairMember(s.field))
            continue;
        const QString text = textOf(s.edit);
        const QString asStored = ArmFillText(s, n, mtg, shown);
        // Both texts are brought to the exit format before they are compared, so only a real
        // change is stored. A stored 6.12345 that the box shows with fewer digits gives equal
        // texts and keeps all its digits; parsing the text would have cut them.
        if (edFormatStrByEdMode(text, s.exitMode) == edFormatStrByEdMode(asStored, s.exitMode))
            continue;
        SetArmFieldValue(mtg, s.field, stFmtStrToDbl(text));
    }
    // The flags and the base loan are set on every call, even if no text differed. The base loan
    // comes last, when the other values are in place.
    mtg.MtgClosingCostsInclude = closingCostsFinanced;
    mtg.MtgPointsInclude = pointsFinanced;
    PutMtgBaseLoanFromDownPmt(mtg, dr);
}

// Checks the stored numbers, not the box texts, so the edits must have been moved to mtg first.
// Rows without a check name are skipped, and the first negative one in table order is reported.
QString ArmNegativeProblem(const std::vector<ArmControlSpec>& specs, const TMortgage& mtg) {
    for (const ArmControlSpec& s : specs) {
        if (s.checkName.isEmpty())
            continue;
        const double v = ArmFieldValue(mtg, s.field);
        // A tiny negative left over from arithmetic that maIsZero takes for zero isn't reported.
        if (v < 0 && !maIsZero(v))
            return QStringLiteral("%1 can't be negative").arg(s.checkName);
    }
    return QString();
}

// Chooses the years that limit the month and year boxes: the term if there is one, else the
// amortization, else the largest number of years allowed. A term of 7 with an amortization of 30
// gives 7; a term of 0 gives 30.
double ArmRangeTermYears(double term, double amort) {
    if (term > 0 && !maIsZero(term))
        return term;
    if (amort > 0 && !maIsZero(amort))
        return amort;
    return BoxKindRange(TBoxKind::Years).max;
}

TBoxRange ArmFieldRange(ArmField f, double termYears, double price) {
    // A term beyond the allowed years would widen the month limits as well, so it is capped before
    // it is used.
    const double term = std::min(termYears, BoxKindRange(TBoxKind::Years).max);
    switch (f) {
    case F::DownPmtPct:
    case F::ClosingCostsPct:
    case F::PointsPct:
    case F::FixedRate:
    case F::Index:
    case F::Margin:
    case F::Floor:
    case F::Cap:
    case F::MinPmtStartRate:
    case F::PmtChangeCap:
        return BoxKindRange(TBoxKind::Share);
    case F::AdjPct1:
    case F::AdjPct2:
    case F::AdjPct3:
        return BoxKindRange(TBoxKind::Rate);
    case F::NegAmCap:
        // The upper limit is above 100, so this percent can't share the range of the others.
        return {0, 125};
    case F::DownPmtDollar:
        // A down payment can't exceed the price. While the price is missing or 0 the general money
        // limit applies, as a limit of 0 would refuse every amount.
        return {0, price > 0 ? price : BoxMoneyMax};
    case F::ClosingCostsDollar:
    case F::PointsDollar:
        return BoxKindRange(TBoxKind::Money);
    case F::AmortPeriod:
    case F::Term:
        return BoxKindRange(TBoxKind::Years);
    case F::FixedYears:
    case F::PmtRecastYears:
        // Whole years that fit in the term. The small addition guards against floating-point
        // error: 29.9999999 still gives 30, while a term of 7.5 gives 7.
        return {0, std::floor(term + 0.00001)};
    case F::AdjMonth1:
    case F::AdjMonth2:
    case F::AdjMonth3:
    case F::InterestOnlyMonths:
    case F::PmtAdjustMonths:
        // The same limit in months, rounded down after the multiplication so that part years
        // count: 7.5 years allow 90 months, and 30 years allow 360.
        return {0, std::floor(term * 12 + 0.00001)};
    }
    return BoxKindRange(TBoxKind::Money);
}

QString ArmRangeProblem(const ArmControlSpec& spec, double value, const QString& typed, double termYears,
                        double price) {
    // Gives an empty string if value fits the field, otherwise a message. The test uses value
    // alone; typed only goes into the text.
    const TBoxRange range = ArmFieldRange(spec.field, termYears, price);
    // A negative number in a box whose range starts at 0 is refused as well,
    // as OK refuses it: the exit tells the range.
    const bool negative = range.min >= 0 && value < 0 && !maIsZero(value);
    // The sign is tested apart from BoxRangeHolds, so a negative number is refused whatever the
    // 0.005 passed there lets through.
    if (!negative && BoxRangeHolds(range, value, 0.005))
        return QString();
    // Writes the limits in the style of the box they belong to, so a money box names money and a
    // month box a whole number. Both kinds of percent use the two-digit form.
    const auto shown = [&spec](double x) {
        switch (spec.fill) {
        case ArmFill::Pct2:
        case ArmFill::Pct3:
            return stDTPct2Nb(x);
        case ArmFill::Money:
            return stcfDTMNb(x);
        case ArmFill::Years:
            return stDblToStrCommas1(x);
        case ArmFill::WholeBlankZero:
            break;
        }
        return stIntToStr(int(x));
    };
    return BoxRangeText(typed, value, range, shown);
}

// Checks all boxes of the loan at once, with the limits taken from the loan as edited, so a
// shortened term can make a month count that was accepted before fail now.
QString ArmRangesProblem(const std::vector<ArmControlSpec>& specs, int n, const TMortgage& mtg, const TcfDataRec& dr) {
    RoundDollarsScope rounding(dr.cfRoundDollars);
    TcfDataRec shown = dr;
    shown.cfMtgArr[n] = mtg;
    // Term and amortization are read from the copy holding mtg; the record's own slot n may still
    // have the old ones.
    const double term = ArmRangeTermYears(GetMtgTermFromDR(n, shown), GetMtgAmortPeriodFromDR(n, shown));
    const double price = GetAcquirePriceFromDRDbl(dr);
    for (const ArmControlSpec& s : specs) {
        const QString text = ArmFillText(s, n, mtg, shown);
        // For dollars, two-digit percents and years the number comes from the text, because
        // ArmFillText computes them from the record and the member may not hold the same figure.
        // The other fields are taken from mtg with all their digits.
        const double value = s.fill == ArmFill::Money || s.fill == ArmFill::Pct2 || s.fill == ArmFill::Years
                                 ? stFmtStrToDbl(text)
                                 : ArmFieldValue(mtg, s.field);
        if (QString problem = ArmRangeProblem(s, value, text, term, price); !problem.isEmpty())
            return problem;
    }
    return QString();
}

// The first adjustment has to come after the fixed period, and 0 means it isn't filled in. With 5
// fixed years the limit is 60: month 60 is refused, 61 passes.
QString ArmFirstAdjustmentProblem(int fixedYears, int month1) {
    const int fixedMonths = fixedYears * 12;
    if (month1 == 0 || month1 > fixedMonths)
        return QString();
    return QStringLiteral("\"First Index Adjustment\" must be greater than %1").arg(fixedMonths);
}

// Compares with the fixed period first and then with the first adjustment, so the message names
// the limit that failed. With 5 fixed years and a first month of 61, a second month of 60 must
// exceed 60, and one of 61 must exceed 61.
QString ArmSecondAdjustmentProblem(int fixedYears, int month1, const QString& month1Text, int month2) {
    const int fixedMonths = fixedYears * 12;
    if (month2 == 0)
        return QString();
    if (month2 <= fixedMonths)
        return QStringLiteral("\"Second Index Adjustment\" must be greater than %1").arg(fixedMonths);
    // The message quotes the first month as it stands in its box, trimmed, while the comparison
    // uses the number. A first month of 0 doesn't limit the second.
    if (month2 <= month1)
        return QStringLiteral("\"Second Index Adjustment\" must be greater than %1").arg(month1Text.trimmed());
    return QString();
}

// The wording depends on when the caption is set: for year 6 it is "BOY 6 Estimated Index %" after
// a rate box is left and "Estimated Index BOY 6 %" otherwise. The percent sign is put in by arg,
// which keeps it apart from the numbered placeholders.
QString ArmEstIndexCaption(int year, bool afterRateExit) {
    return afterRateExit ? QStringLiteral("BOY %1 Estimated Index %2").arg(year).arg(QLatin1Char('%'))
                         : QStringLiteral("Estimated Index BOY %1 %2").arg(year).arg(QLatin1Char('%'));
}

// Follows the same two word orders as ArmEstIndexCaption, so both captions should be asked for
// with the same afterRateExit.
QString ArmFullIndexCaption(int year, bool afterRateExit) {
    return afterRateExit ? QStringLiteral("BOY %1 Fully Indexed Rate %2").arg(year).arg(QLatin1Char('%'))
                         : QStringLiteral("Fully Indexed Rate BOY %1 %2").arg(year).arg(QLatin1Char('%'));
}

// Overwrites the loan with sample values for trying out an editor. The clearing comes first, or it
// would wipe the sample, and the base loan is set right after the down payment it depends on.
void ArmFillDebugSample(TArmEditorKind kind, TMortgage& mtg, const TcfDataRec& dr) {
    ClearMtgKeepType(mtg);
    PutMtgDownPmtPct(mtg, 20);
    PutMtgBaseLoanFromDownPmt(mtg, dr);
    PutMtgClosingCostsPct(mtg, 2);
    mtg.MtgClosingCostsInclude = false;
    PutMtgPointsPct(mtg, 1);
    mtg.MtgPointsInclude = false;
    mtg.MtgInterest = 6;
    mtg.MtgAmortPeriod = 30;
    mtg.MtgTerm = 30;
    mtg.MtgExtraPayment = 0;
    mtg.MtgPMIUpFrontPct = 0;
    mtg.MtgPMIMonthlyPct = 0;
    // The rate and forecast samples fit only a fully amortized ARM in the ARM editor; other kinds
    // and types keep just the general loan data set above.
    if (kind != TArmEditorKind::Arm || mtg.MtgType != TcfMtgType::ArmFullyAmortized)
        return;
    // Index and margin add up to 4 + 1 = 5, which is exactly the cap, while the floor equals the
    // index.
    mtg.MtgArmIndex = 4;
    mtg.MtgArmMargin = 1;
    mtg.MtgArmFloor = 4;
    mtg.MtgArmCap = 5;
    mtg.MtgArmAdjMonth1 = 120;
    mtg.MtgArmAdjPct1 = 0.1;
    mtg.MtgArmAdjMonth2 = 12;
    mtg.MtgArmAdjPct2 = 0.2;
    mtg.MtgArmAdjMonth3 = 24;
    mtg.MtgArmAdjPct3 = 0.3;
}
