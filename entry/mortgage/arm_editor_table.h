#pragma once
// The three ARM editors as data, without widgets: their controls (edit,
// caption and help topic, field, fill format, typing filter and length, exit
// format and what the exit does), the texts a fill writes, the linked
// dollar/percent stores, the copy of the edits into the working mortgage, and
// OK's checks (the forecast months of the interim ARM among them).

#include "common/forms/edit_modes.h"
#include "entry/box_ranges.h"
#include "model/data_rec.h"
#include "model/mortgage_record.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// The editor: ARM (types 4, 5 and 8), option ARM (6), interim ARM (7).
enum class TArmEditorKind : uint8_t { Arm, OptionArm, InterimArm };

enum class ArmField : uint8_t {
    DownPmtPct,
    DownPmtDollar,
    ClosingCostsPct,
    ClosingCostsDollar,
    PointsPct,
    PointsDollar,
    AmortPeriod,
    Term,
    FixedYears,
    FixedRate,
    Index,
    Margin,
    Floor,
    Cap,
    AdjMonth1,
    AdjPct1,
    AdjMonth2,
    AdjPct2,
    AdjMonth3,
    AdjPct3,
    InterestOnlyMonths,
    MinPmtStartRate,
    PmtAdjustMonths,
    PmtChangeCap,
    PmtRecastYears,
    NegAmCap,
};

// How a fill writes the field.
enum class ArmFill : uint8_t {
    Pct2,            // stDTPct2Nb of the pair's reader
    Money,           // stcfDTMNb of the pair's reader
    Years,           // stDblToStrCommas1 of the type's reader
    Pct3,            // stDTPct3Nb of the stored value
    WholeBlankZero,  // stIntToStrBlankZero
};

// What leaving the edit does after formatting it.
enum class ArmExit : uint8_t {
    LinkedPct,     // the pair's percent stored, the dollars rewritten
    LinkedDollar,  // the pair's dollars stored, the percent rewritten
    Rate,          // the fully indexed rate (and the interim ARM's captions)
    Amort,         // an empty term takes the amortization text
    Month1,        // the interim ARM's check of the first adjustment month
    Month2,        // and of the second
    FormatOnly,
    Nothing,  // not even formatted
};

// The group box that holds the control.
enum class ArmGroup : uint8_t { Loan, FixedRate, Rate, Forecast, InterestOnly, MinPayment };

struct ArmControlSpec {
    ArmField field;
    QString edit;         // objectName of the edit
    QString captionName;  // objectName of its caption; empty for the second edit of a row
    QString caption;
    int help = 0;
    ArmFill fill = ArmFill::Pct3;
    TEdMode typing = edDTPct3;
    int length = 7;
    TEdMode exitMode = edDTPct3Nb;
    ArmExit exit = ArmExit::FormatOnly;
    ArmGroup group = ArmGroup::Loan;
    QString checkName;  // named by "%s can't be negative"; empty: not range-checked
};

const std::vector<ArmControlSpec>& ArmControlTable(TArmEditorKind kind);

bool ArmFieldIsWhole(ArmField f);
bool ArmFieldIsPairMember(ArmField f);
// The other member of a pair (the field itself for any other).
ArmField ArmPairPartner(ArmField f);
double ArmFieldValue(const TMortgage& mtg, ArmField f);
// Whole-number fields take the number cut toward zero.
void SetArmFieldValue(TMortgage& mtg, ArmField f, double value);

// The text a fill writes into the edit; dr holds mtg as mortgage n. Money
// follows dr's dollar rounding.
QString ArmFillText(const ArmControlSpec& spec, int n, const TMortgage& mtg, const TcfDataRec& dr);

// A linked exit's store: the pair setter (the partner becomes 0), and after a
// down payment the base loan by the first-mortgage rule.
void ArmStorePairMember(ArmField f, double number, TMortgage& mtg, const TcfDataRec& dr);

// The edits into the working mortgage at OK or Save. The pairs keep the member
// their last linked exit stored; every other edit is stored only when its
// text differs from what a fill would show for the stored value (an untouched
// 3.1255 % stays 3.1255); the "Financed" boxes as they are; then the base loan
// from the down payment. textOf gives an edit's text by its objectName.
void ArmMoveEditsToMtg(const std::vector<ArmControlSpec>& specs, const std::function<QString(const QString&)>& textOf,
                       bool closingCostsFinanced, bool pointsFinanced, int n, TMortgage& mtg, const TcfDataRec& dr);

// The first checked field of the table that is negative in the mortgage:
// "Amort. Period can't be negative"; empty when none.
QString ArmNegativeProblem(const std::vector<ArmControlSpec>& specs, const TMortgage& mtg);

// The numbers a field may hold, as its box shows them (the kinds of
// entry/box_ranges.h): the percents of the down payment, closing costs and
// points and every rate (index, margin, floor, lifetime cap, fixed rate,
// minimum-payment start rate, payment change cap) 0 to 100 %; the forecast's
// index changes -100 to 100 %; the negative-amortization cap, the share of
// the loan amount the balance may grow to, 0 to 125 %; the down payment's
// dollars up to the price (when there is one), the other dollars money;
// amortization and term up to 100 years; the fixed and recast years within
// the term; the forecast, interest-only and payment-adjustment months within
// the term's months. termYears is the loan's term (its amortization when no
// term is given, 100 years when neither is).
TBoxRange ArmFieldRange(ArmField f, double termYears, double price);
// The message for a number outside the field's range, empty when it may: a
// negative number is outside a range that starts at 0 (what OK refuses as
// "Amort. Period can't be negative" is refused as the box is left, with the
// range). typed is what the box held.
QString ArmRangeProblem(const ArmControlSpec& spec, double value, const QString& typed, double termYears, double price);
// The term ArmFieldRange takes from a loan: its term, else its amortization.
double ArmRangeTermYears(double term, double amort);
// OK's range check of the mortgage about to be taken in: the first field
// outside its range, as ArmRangeProblem tells it; empty when none.
QString ArmRangesProblem(const std::vector<ArmControlSpec>& specs, int n, const TMortgage& mtg, const TcfDataRec& dr);

// The interim ARM's forecast months against the fixed months (years x 12). A
// month of 0 is no adjustment and passes. Empty when the month passes.
QString ArmFirstAdjustmentProblem(int fixedYears, int month1);
// The second month after the fixed months, then after the first month (named
// by month1Text, the first-month edit's text).
QString ArmSecondAdjustmentProblem(int fixedYears, int month1, const QString& month1Text, int month2);

// The interim ARM's captions of the index and the fully indexed rate for the
// first adjustable year: at filling, "Estimated Index BOY 6 %" and "Fully
// Indexed Rate BOY 6 %"; after a rate exit, "BOY 6 Estimated Index %" and
// "BOY 6 Fully Indexed Rate %".
QString ArmEstIndexCaption(int firstAdjustableYear, bool afterRateExit);
QString ArmFullIndexCaption(int firstAdjustableYear, bool afterRateExit);

// "Debug Populate": the mortgage cleared but for its keys and type, 20 % down,
// closing costs 2 % and points 1 % not financed, 6 %, 30 years' amortization
// and term, no extra payment or insurance; the ARM editor on an
// ArmFullyAmortized loan adds index 4, margin 1, floor 4, cap 5 and the
// forecast month 120 0.1 %, month 12 0.2 %, every 24 months 0.3 %.
void ArmFillDebugSample(TArmEditorKind kind, TMortgage& mtg, const TcfDataRec& dr);
