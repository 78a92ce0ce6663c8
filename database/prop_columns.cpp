/*
 * Ties the columns of the property and loan tables to members of TProperty and TMortgage and moves
 * values between them. A map row names the column, the rules for reading and writing it, the types
 * it applies to, and a TColField whose accessor finds the member in a record. dbReadMappedColumn
 * and dbWriteMappedColumn handle one row per call and do not test the types, so the caller picks
 * the rows and keeps to table order, since some reads look at members that earlier rows filled.
 * dbStoredValueProblem can check a fetched row beforehand, without changing any record.
 */
#include "database/prop_columns.h"

#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/math/numeric.h"
#include "database/field_access.h"
#include "database/prop_lines.h"
#include "model/property.h"
#include "model/unit_mix_rows.h"
#include "model/unit_mix_slots.h"

#include <QStringDecoder>

#include <cmath>
#include <type_traits>
#include <utility>

namespace {

// Short form of all types, the default for reading and writing in the row makers below.
constexpr TAnalTypeSet A = kAllTypes;
constexpr TAnalTypeSet kDiscount = AnalTypeBit(TcfAnalType::cfDiscount);
constexpr TAnalTypeSet kFixFlip = AnalTypeBit(TcfAnalType::cfFixFlip);
constexpr TAnalTypeSet kPortfolio = AnalTypeBit(TcfAnalType::cfPortfolio);
// The types that save the Price column. The discount type is absent here; its own price goes to
// DiscountPrice.
constexpr TAnalTypeSet kPriceWrite =
    AnalTypeBit(TcfAnalType::cfPurchase) | AnalTypeBit(TcfAnalType::cfQuickAnalysis) | kFixFlip;
// Used to read AnalHidesTaxes, a column that every type writes but quick analysis does not load.
constexpr TAnalTypeSet kNotQuick = kAllTypes & ~AnalTypeBit(TcfAnalType::cfQuickAnalysis);

using R = TColRead;
using W = TColWrite;
using P = TColPropTypes;
using V = TColValue;

// ---------------------------------------------------------------------------
// Field accessors

template <typename T>
constexpr TColValue valueKind() {
    // Picks the storage kind from the member's C++ type at compile time, so a table row cannot
    // disagree with its member. A date is a plain double in the record and comes out as V::Double,
    // which is why drDate and mtDate set the kind afterwards.
    if constexpr (std::is_same_v<T, double>)
        return V::Double;
    else if constexpr (std::is_same_v<T, bool>)
        return V::Bool;
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return V::Int32;
    else if constexpr (std::is_same_v<T, std::int64_t>)
        return V::Int64;
    else if constexpr (std::is_same_v<T, QString>)
        return V::String;
    else if constexpr (std::is_same_v<T, StringList>)
        return V::Lines;
    else {
        // Enumerations are later read and written through a std::uint8_t reference to the member.
        // A wider one would have only one of its bytes changed, so it is refused when compiling.
        static_assert(std::is_enum_v<T> && sizeof(T) == 1, "a stored enumeration is one byte");
        return V::Enum;
    }
}

// Depends on T so that the static_assert using it fails only when that branch is instantiated; a
// plain false could stop every build.
template <typename T>
inline constexpr bool kAlwaysFalse = false;

// The largest defined ordinal of a stored enumeration.
template <typename T>
constexpr std::uint8_t maxOrdinal() {
    // Other kinds give 0, which is never looked at because dbStoredValueProblem compares ordinals
    // only for V::Enum. When an enumeration gains a choice at its end, the ordinal named here has
    // to move with it, or rows holding the new choice are reported as a problem. A stored
    // enumeration with no branch here fails to compile.
    if constexpr (!std::is_enum_v<T>)
        return 0;
    else if constexpr (std::is_same_v<T, TcfAnalType>)
        return std::uint8_t(TcfAnalType::cfQuickAnalysis);
    else if constexpr (std::is_same_v<T, TcfPropType>)
        return std::uint8_t(TcfPropType::cfMultiFamily);
    else if constexpr (std::is_same_v<T, TInvestorStatus>)
        return std::uint8_t(TInvestorStatus::RealEstateProfessional);
    else if constexpr (std::is_same_v<T, TLease>)
        return std::uint8_t(TLease::cfTripleNetLease);
    else if constexpr (std::is_same_v<T, TUseFutureValue>)
        return std::uint8_t(TUseFutureValue::cfUseSAppreciation);
    else if constexpr (std::is_same_v<T, TFutureValuePopulate>)
        return std::uint8_t(TFutureValuePopulate::ManualPopulate);
    else if constexpr (std::is_same_v<T, TcfAnnualMonthlyPctPurchasePrice>)
        return std::uint8_t(TcfAnnualMonthlyPctPurchasePrice::FixFlipTaxesAsAnnualPctOfPurchasePrice);
    else if constexpr (std::is_same_v<T, TsySponsorAcqFeeUse>)
        return std::uint8_t(TsySponsorAcqFeeUse::syUsePctOfPropertyValue);
    else if constexpr (std::is_same_v<T, TcfUseMonthYear>)
        return std::uint8_t(TcfUseMonthYear::cfUseOnce);
    else if constexpr (std::is_same_v<T, TUseEstExpensesAs>)
        return std::uint8_t(TUseEstExpensesAs::AsPerUnit);
    else if constexpr (std::is_same_v<T, TRepResAnnualMode>)
        return std::uint8_t(TRepResAnnualMode::mPctGOI);
    else if constexpr (std::is_same_v<T, TcfMtgType>)
        return std::uint8_t(MtgTypeCount - 1);
    else
        static_assert(kAlwaysFalse<T>, "a stored enumeration needs its largest ordinal here");
}

// The member expression yields a reference, perhaps const; both are stripped so that the exact
// type comparisons in valueKind and maxOrdinal match.
template <typename Rec, auto M>
using MemberType = std::remove_cvref_t<decltype(std::declval<Rec&>().*M)>;

// A member of one part of the property (DR, IR, ER, FV, RRD, PropSLObj).
template <auto Part, auto M>
TColField partField() {
    using PartT = std::remove_cvref_t<decltype(std::declval<TProperty&>().*Part)>;
    // Part and M are template arguments, so the lambda captures nothing and can serve as a plain
    // accessor. For cfLand in DR it returns the address of DR.cfLand in the given record. The cast
    // is unchecked: the void pointer has to come from a TProperty.
    return {valueKind<MemberType<PartT, M>>(),
            [](void* r) -> void* { return &((static_cast<TProperty*>(r)->*Part).*M); },
            maxOrdinal<MemberType<PartT, M>>()};
}
template <auto M>
TColField dr() { return partField<&TProperty::DR, M>(); }
template <auto M>
TColField drDate() {
    TColField f = dr<M>();
    // Only the kind changes, the accessor stays. As V::Date the column goes through the date
    // helper and is never rounded to dollars.
    f.value = V::Date;
    return f;
}
template <auto M>
TColField ir() { return partField<&TProperty::IR, M>(); }
template <auto M>
TColField er() { return partField<&TProperty::ER, M>(); }
template <auto M>
TColField fv() { return partField<&TProperty::FV, M>(); }
template <auto M>
TColField rrd() { return partField<&TProperty::RRD, M>(); }
template <auto M>
TColField sl() { return partField<&TProperty::PropSLObj, M>(); }
// A list of the property itself (VacancyDescSL, UnitMixRowSL).
template <auto M>
TColField top() {
    // The same as partField with one step less, for members that sit in TProperty itself.
    return {valueKind<MemberType<TProperty, M>>(), [](void* r) -> void* { return &(static_cast<TProperty*>(r)->*M); },
            maxOrdinal<MemberType<TProperty, M>>()};
}
template <auto M>
TColField mt() {
    // Casts to TMortgage, so rows built with this belong in the loan map and need a loan as their
    // record.
    return {valueKind<MemberType<TMortgage, M>>(), [](void* r) -> void* { return &(static_cast<TMortgage*>(r)->*M); },
            maxOrdinal<MemberType<TMortgage, M>>()};
}
template <auto M>
TColField mtDate() {
    TColField f = mt<M>();
    f.value = V::Date;
    return f;
}
// The property itself, for the list memos.
const TColField kWholeProperty{V::Memo, [](void* r) { return r; }};

// ---------------------------------------------------------------------------
// List codecs

template <auto List, auto Total>
TColMemo descAmount() {
    // Reading hands both the list and its total to the line reader, while writing needs only the
    // list. Each list has its own total member, so the two template arguments have to be a
    // matching pair.
    return {[](TProperty& p, const StringList& l) { DescAmountArrFromLines(l, p.DR.*List, p.DR.*Total); },
            [](const TProperty& p) { return DescAmountArrToLines(p.DR.*List); }};
}

// The total also has a column of its own, BasisAdjTotal, which is written but not read; on
// loading, the total is handed to the line reader together with the list.
const TColMemo kBasisAdj{[](TProperty& p, const StringList& l) {
                             BasisAdjFromLines(l, p.DR.cfBasisAdjRecArr, p.DR.cfBasisAdjTotal);
                         },
                         [](const TProperty& p) { return BasisAdjToLines(p.DR.cfBasisAdjRecArr); }};
// These lists have no total member, so the lines fill the array alone.
const TColMemo kCapAddFuture{[](TProperty& p, const StringList& l) { CapAddFutureFromLines(l, p.DR.cfCapAddFutureRecArr); },
                             [](const TProperty& p) { return CapAddFutureToLines(p.DR.cfCapAddFutureRecArr); }};
const TColMemo kCapAddHistory{
    [](TProperty& p, const StringList& l) { CapAddHistoryFromLines(l, p.DR.cfCapAddHistoryRecArr); },
    [](const TProperty& p) { return CapAddHistoryToLines(p.DR.cfCapAddHistoryRecArr); }};
// Residential rows are brought to the current line format on reading.
const TColMemo kResRows{[](TProperty& p, const StringList& l) {
                            // Copied into the property first because CleanResMixRowSL works on
                            // that list in place.
                            p.UnitMixRowSL = l;
                            CleanResMixRowSL(p.UnitMixRowSL);
                        },
                        [](const TProperty& p) { return p.UnitMixRowSL; }};
// Shares UnitMixRowSL with the residential rows but takes the lines unchanged. Only the row that
// fits the property type should be read; otherwise the second read would replace what the first
// one loaded.
const TColMemo kComRows{[](TProperty& p, const StringList& l) { p.UnitMixRowSL = l; },
                        [](const TProperty& p) { return p.UnitMixRowSL; }};
const TColMemo kMixMonths{[](TProperty& p, const StringList& l) { MoveSLToUnitMixMonthDataRec(p, l); },
                          [](const TProperty& p) {
                              // The helper fills a list passed to it, so a local one is filled and
                              // returned.
                              StringList sl;
                              MoveUnitMixMonthDataRecToSL(p, sl);
                              return sl;
                          }};
// One memo feeds two places, the descriptions in IR and the amounts in OIRA; a change to its line
// format concerns both.
const TColMemo kOtherIncome{
    [](TProperty& p, const StringList& l) { OtherIncomeFromLines(l, p.IR.cfOtherIncomeDescArr, p.OIRA); },
    [](const TProperty& p) { return OtherIncomeToLines(p.IR.cfOtherIncomeDescArr, p.OIRA); }};
// The expense years are cleared before the memo is read.
const TColMemo kExpenses{[](TProperty& p, const StringList& l) {
                             // Without this, a year the lines do not mention would keep the
                             // figures of whatever the record held before.
                             p.ERA = TExpenseYearsArr{};
                             ExpensesFromLines(l, p.ER, p.ERA);
                         },
                         [](const TProperty& p) { return ExpensesToLines(p.ER, p.ERA); }};

// ---------------------------------------------------------------------------
// Row makers

// Read and written for every type.
TDbColumnMapRow all(const char* c, const char* f, TColField t, bool r = false) {
    // The values are matched to the members of TDbColumnMapRow by position, here and in the other
    // makers: a member added or moved there has to be followed in each of them. The r argument
    // marks a dollar value that may be rounded on reading.
    return {c, f, R::Plain, r, A, A, W::Plain, P::All, t, {}, {}};
}
TDbColumnMapRow rule(const char* c, const char* f, TColRead rd, TColField t, TAnalTypeSet readTypes = A,
                     TAnalTypeSet writeTypes = A, TColWrite w = W::Plain, bool r = false) {
    // The general maker, for rows that need their own reading or writing rule or different types
    // for the two directions, such as CapAddress, which is written for all types and read for
    // none.
    return {c, f, rd, r, readTypes, writeTypes, w, P::All, t, {}, {}};
}
TDbColumnMapRow lines(const char* c, const char* f, TColField t) { return rule(c, f, R::Lines, t); }
TDbColumnMapRow list(const char* c, const char* f, TColMemo m, TAnalTypeSet t = A, P p = P::All) {
    // One set of types serves both directions. The target is the whole property because the codecs
    // reach into several members; its V::Memo kind makes readValue and writeValue do nothing, and
    // the memo functions do the work.
    return {c, f, R::ListMemo, false, t, t, W::Plain, p, kWholeProperty, {}, m};
}
TDbColumnMapRow only(const char* c, const char* f, TAnalTypeSet t, TColField target, bool r = false) {
    // Uses the same set for reading and writing, so for any other analysis type the column is
    // neither loaded nor overwritten, provided the caller honours the sets.
    return {c, f, R::Plain, r, t, t, W::Plain, P::All, target, {}, {}};
}
TDbColumnMapRow result(const char* c, const char* f, TColField t) {
    // W::Results has no case in dbWriteMappedColumn and is written there like a plain value; the
    // mark lets a caller tell calculated results from entered data.
    return {c, f, R::Plain, false, A, A, W::Results, P::All, t, {}, {}};
}
// The target stays empty. That works because NotRead and ByStamp make the read and write functions
// return before they use an accessor.
TDbColumnMapRow stamp(const char* c) { return {c, "", R::NotRead, false, kNoTypes, kNoTypes, W::ByStamp, P::All, {}, {}, {}}; }

TDbColumnMapRow priceRow() {
    // The only row with a second target. Reading puts the price into cfBuyerPrice and, for fix and
    // flip, into cfAcquirePrice as well; writing for fix and flip takes cfAcquirePrice. The read
    // set and the write set differ, so some types may load a price they do not save here.
    TDbColumnMapRow row{"Price", "cfBuyerPrice", R::Plain, true, kBuyerTypes, kPriceWrite, W::Plain, P::All,
                        dr<&TcfDataRec::cfBuyerPrice>(), dr<&TcfDataRec::cfAcquirePrice>(), {}};
    return row;
}

// The order of the rows is part of their meaning. ffTaxesType and ffInsuranceType stand before
// ffTaxesValue and ffInsuranceValue because the rounding of each value depends on the type already
// loaded. A closing true marks dollars rounded on reading. CapAddress has no member of its own: it
// is made from cfAddress in capitals on each write. Put a new column after every row whose member
// its reading rule looks at.
const std::vector<TDbColumnMapRow> kPropMap = {
    // The key, then the rounding option that governs every r$ below.
    rule("pr1ID", "prID1", R::Key, dr<&TcfDataRec::prID1>(), A, kNoTypes, W::Never),
    rule("RoundDollars", "cfRoundDollars", R::Rounding, dr<&TcfDataRec::cfRoundDollars>()),
    all("Address", "cfAddress", dr<&TcfDataRec::cfAddress>()),
    rule("CapAddress", "cfAddress", R::NotRead, dr<&TcfDataRec::cfAddress>(), kNoTypes, A, W::Upper),
    all("CSZ", "cfCSZ", dr<&TcfDataRec::cfCSZ>()),
    all("PropDesc", "cfPropDesc", dr<&TcfDataRec::cfPropDesc>()),
    all("CloneDesc", "cfCloneDesc", dr<&TcfDataRec::cfCloneDesc>()),
    all("CloneIndex", "cfCloneIndex", dr<&TcfDataRec::cfCloneIndex>()),
    result("IRRActual", "cfIRR", dr<&TcfDataRec::cfIRR>()),
    result("MIRRActual", "cfMIRR", dr<&TcfDataRec::cfMIRR>()),
    result("NPVActual", "cfNPV", dr<&TcfDataRec::cfNPV>()),
    result("CapRateActual", "cfCapRate", dr<&TcfDataRec::cfCapRate>()),
    result("GRMActual", "cfGRM", dr<&TcfDataRec::cfGRM>()),
    result("CashFlowActual", "cfCashFlow", dr<&TcfDataRec::cfCashFlow>()),
    result("CashOnCashActual", "cfCashOnCash", dr<&TcfDataRec::cfCashOnCash>()),
    all("PctDown100", "cf100PctDown", dr<&TcfDataRec::cf100PctDown>()),
    // The analysis type before every column that depends on it.
    rule("AnalysisType", "cfAnalType", R::ObsoleteType, dr<&TcfDataRec::cfAnalType>()),
    rule("AnalHidesTaxes", "cfAnalHidesTaxes", R::HidesTaxes, dr<&TcfDataRec::cfAnalHidesTaxes>(), kNotQuick, A),
    all("PersonID", "cfPersonID", dr<&TcfDataRec::cfPersonID>()),
    all("KeywordID", "cfKeywordID", dr<&TcfDataRec::cfKeywordID>()),
    all("LeaseType", "cfLeaseType", dr<&TcfDataRec::cfLeaseType>()),
    all("Parking", "cfParking", dr<&TcfDataRec::cfParking>()),
    all("YearBuilt", "cfYearBuilt", dr<&TcfDataRec::cfYearBuilt>()),
    all("Occupancy", "cfOccupancy", dr<&TcfDataRec::cfOccupancy>()),
    all("GasMeters", "cfGasMeters", dr<&TcfDataRec::cfGasMeters>()),
    all("ElectricMeters", "cfElectricMeters", dr<&TcfDataRec::cfElectricMeters>()),
    all("Buildings", "cfBuildings", dr<&TcfDataRec::cfBuildings>()),
    all("NumUnits", "cfNumUnits", dr<&TcfDataRec::cfNumUnits>()),
    // NumUnits decides the obsolete property type.
    rule("PropType", "cfPropType", R::ObsoleteProp, dr<&TcfDataRec::cfPropType>()),
    all("SqFt", "cfSqFt", dr<&TcfDataRec::cfSqFt>()),
    all("LandArea", "cfLandArea", dr<&TcfDataRec::cfLandArea>()),
    all("Zoning", "cfZoning", dr<&TcfDataRec::cfZoning>()),
    all("Roof", "cfRoof", dr<&TcfDataRec::cfRoof>()),
    rule("Stories", "cfStories", R::NumberText, dr<&TcfDataRec::cfStories>()),
    all("UseBasisPct", "cfUseBasisPct", dr<&TcfDataRec::cfUseBasisPct>()),
    all("Personal", "cfPersonal", dr<&TcfDataRec::cfPersonal>()),
    all("Land", "cfLand", dr<&TcfDataRec::cfLand>()),
    all("Improvements", "cfImprov", dr<&TcfDataRec::cfImprov>()),
    all("BldDeprecYrs", "cfImprovCostRecoveryYrs", dr<&TcfDataRec::cfImprovCostRecoveryYrs>()),
    all("PersonalDeprecYrs", "cfPersonalCostRecoveryYrs", dr<&TcfDataRec::cfPersonalCostRecoveryYrs>()),
    all("InvestorTaxRate", "cfInvestorTaxPct", dr<&TcfDataRec::cfInvestorTaxPct>()),
    all("BuyerAnnualIncome", "cfInvestorAnnualIncome", dr<&TcfDataRec::cfInvestorAnnualIncome>(), true),
    all("FederalCapGainsTaxRate", "cfFederalCapGainsTaxRate", dr<&TcfDataRec::cfFederalCapGainsTaxRate>()),
    all("StateCapGainsTaxRate", "cfStateCapGainsTaxRate", dr<&TcfDataRec::cfStateCapGainsTaxRate>()),
    all("CostRecRecaptureRate", "cfCostRecRecaptureRate", dr<&TcfDataRec::cfCostRecRecaptureRate>()),
    all("InvestorStatus", "cfInvestorStatus", dr<&TcfDataRec::cfInvestorStatus>()),
    all("BankCDPct", "cfBankCDPct", dr<&TcfDataRec::cfBankCDPct>()),
    all("MutualFundPct", "cfMutualFundPct", dr<&TcfDataRec::cfMutualFundPct>()),
    all("CostToSellPct", "cfCostToSellPct", dr<&TcfDataRec::cfCostToSellPct>()),
    // The price of a buyer or of an owner (a property just initialized holds 0 in the other family's).
    priceRow(),
    // Every owner type reads them; only the portfolio writes them.
    rule("PurchasePrice", "cfSellerPrice", R::Plain, dr<&TcfDataRec::cfSellerPrice>(), kOwnerTypes, kPortfolio,
         W::Plain, true),
    rule("PurchaseDate", "cfSellerPurchaseDate", R::Plain, drDate<&TcfDataRec::cfSellerPurchaseDate>(), kOwnerTypes,
         kPortfolio),
    rule("CurrentValue", "cfSellerCurrentValue", R::Plain, dr<&TcfDataRec::cfSellerCurrentValue>(), kOwnerTypes,
         kPortfolio, W::Plain, true),
    all("PropertyGrade", "cfPropGrade", dr<&TcfDataRec::cfPropGrade>()),
    all("LocationGrade", "cfLocationGrade", dr<&TcfDataRec::cfLocationGrade>()),
    lines("AmenitiesMemo", "PropSLObj.AmenitiesSL", sl<&TStringListObj::AmenitiesSL>()),
    lines("PrivateNotesMemo", "PropSLObj.PrivateNotesSL", sl<&TStringListObj::PrivateNotesSL>()),
    all("NpvDiscountRate", "cfNpvDiscountRate", dr<&TcfDataRec::cfNpvDiscountRate>()),
    all("MIrrFinanceRate", "cfMIrrFinanceRate", dr<&TcfDataRec::cfMIrrFinanceRate>()),
    all("MIrrReinvestRate", "cfMIrrReinvestRate", dr<&TcfDataRec::cfMIrrReinvestRate>()),
    list("RehabMemo", "ffRehabRecArr", descAmount<&TcfDataRec::ffRehabRecArr, &TcfDataRec::ffRehabTotal>()),
    list("ffTitleEscrowPurchaseFees", "ffOtherPurchaseCostsRecArr",
         descAmount<&TcfDataRec::ffOtherPurchaseCostsRecArr, &TcfDataRec::ffOtherPurchaseCostsTotal>()),
    list("ffAdditionalSalesFees", "ffAdditionalSaleFeesRecArr",
         descAmount<&TcfDataRec::ffAdditionalSaleFeesRecArr, &TcfDataRec::ffAdditionalSaleFeesTotal>()),
    rule("BasisAdjTotal", "cfBasisAdjTotal", R::NotRead, dr<&TcfDataRec::cfBasisAdjTotal>(), kNoTypes, A),
    list("BasisAdjMemo", "cfBasisAdjRecArr", kBasisAdj),
    list("CapAddFutureMemo", "cfCapAddFutureRecArr", kCapAddFuture),
    list("CapAddHistoryMemo", "cfCapAddHistoryRecArr", kCapAddHistory),
    // The unit mix of the property's type.
    list("ResUnitMix", "UnitMixRowSL", kResRows, A, P::Residential),
    list("ResMonthDataSL", "IR.cfUnitMixMonthDataArr", kMixMonths, A, P::Residential),
    list("ComUnitMix", "UnitMixRowSL", kComRows, A, P::Commercial),
    list("ComMonthDataSL", "IR.cfUnitMixMonthDataArr", kMixMonths, A, P::Commercial),
    all("UseFutureValue", "cfUseFutureValue", dr<&TcfDataRec::cfUseFutureValue>()),
    all("FutureValuePopulate", "cfFutureValuePopulate", dr<&TcfDataRec::cfFutureValuePopulate>()),
    all("FutureValue1", "FV.cfFutureValue1", fv<&TFutureValueRec::cfFutureValue1>()),
    all("FutureValue2", "FV.cfFutureValue2", fv<&TFutureValueRec::cfFutureValue2>()),
    all("FutureValue3", "FV.cfFutureValue3", fv<&TFutureValueRec::cfFutureValue3>()),
    all("FutureValue4", "FV.cfFutureValue4", fv<&TFutureValueRec::cfFutureValue4>()),
    lines("VacancySL", "VacancyDescSL", top<&TProperty::VacancyDescSL>()),
    all("UseItemizedIncome", "IR.cfUseItemizedIncome", ir<&TIncomeRec::cfUseItemizedIncome>()),
    all("UseResIncMonthYear", "IR.cfUseResIncMonthYear", ir<&TIncomeRec::cfUseResIncMonthYear>()),
    all("UseComIncMonthYear", "IR.cfUseComIncMonthYear", ir<&TIncomeRec::cfUseComIncMonthYear>()),
    all("EstGSI", "IR.cfEstGSI", ir<&TIncomeRec::cfEstGSI>(), true),
    all("EstVacancyPct", "IR.cfEstVacancyPct", ir<&TIncomeRec::cfEstVacancyPct>()),
    all("EstOIncome", "IR.cfEstOIncome", ir<&TIncomeRec::cfEstOIncome>(), true),
    all("EstOIncomeEscalator", "IR.cfEstOIncomeEscPct", ir<&TIncomeRec::cfEstOIncomeEscPct>()),
    all("xFutureOIncomeEscalator", "IR.cfItmOIncomeEscPct", ir<&TIncomeRec::cfItmOIncomeEscPct>()),
    all("EstimatedRentEscalator", "IR.cfEstRentEscPct", ir<&TIncomeRec::cfEstRentEscPct>()),
    all("ItemizedRentEscalator", "IR.cfUnitMixHighestMonthNumGsiEscalator",
        ir<&TIncomeRec::cfUnitMixHighestMonthNumGsiEscalator>()),
    list("OtherIncomeMemo", "IR.cfOtherIncomeDescArr+OIRA", kOtherIncome),
    all("UseItemizedExpenses", "ER.cfUseItemizedExpenses", er<&TExpenseDefRec::cfUseItemizedExpenses>()),
    all("UseExpMonthYear", "ER.cfUseExpMonthYear", er<&TExpenseDefRec::cfUseExpMonthYear>()),
    all("UseEstExpensesAs", "ER.cfUseEstExpensesAs", er<&TExpenseDefRec::cfUseEstExpensesAs>()),
    all("EstAnnualExpenses", "ER.cfEstExpenses", er<&TExpenseDefRec::cfEstExpenses>()),
    all("EstExpenseEscalator", "ER.cfEstExpenseEscPct", er<&TExpenseDefRec::cfEstExpenseEscPct>()),
    all("FutureExpenseEscalator", "ER.cfItmExpenseEscPct", er<&TExpenseDefRec::cfItmExpenseEscPct>()),
    list("ExpenseMemo", "ER+ERA", kExpenses),
    only("DiscountPrice", "cfAcquirePrice", kDiscount, dr<&TcfDataRec::cfAcquirePrice>(), true),
    only("DiscountDollars", "cfDiscountDollars", kDiscount, dr<&TcfDataRec::cfDiscountDollars>(), true),
    only("DiscountPercent", "cfDiscountPct", kDiscount, dr<&TcfDataRec::cfDiscountPct>()),
    only("MarketPrice", "cfMarketPrice", kDiscount | kFixFlip, dr<&TcfDataRec::cfMarketPrice>(), true),
    only("ffEstHoldMonths", "ffEstHoldMonths", kFixFlip, dr<&TcfDataRec::ffEstHoldMonths>()),
    only("ffTaxesType", "ffTaxesType", kFixFlip, dr<&TcfDataRec::ffTaxesType>()),
    rule("ffTaxesValue", "ffTaxesValue", R::TaxesDollars, dr<&TcfDataRec::ffTaxesValue>(), kFixFlip, kFixFlip),
    only("ffInsuranceType", "ffInsuranceType", kFixFlip, dr<&TcfDataRec::ffInsuranceType>()),
    rule("ffInsuranceValue", "ffInsuranceValue", R::InsuranceDollars, dr<&TcfDataRec::ffInsuranceValue>(), kFixFlip,
         kFixFlip),
    list("ffTitleEscrowSalesFees", "ffTitleEscrowSaleFeesRecArr",
         descAmount<&TcfDataRec::ffTitleEscrowSaleFeesRecArr, &TcfDataRec::ffTitleEscrowSaleFeesTotal>(), kFixFlip),
    list("ffMarketingExpenses", "ffMarketingExpensesRecArr",
         descAmount<&TcfDataRec::ffMarketingExpensesRecArr, &TcfDataRec::ffMarketingExpensesTotal>(), kFixFlip),
    only("ffRECommissionPct", "ffRECommissionPct", kFixFlip, dr<&TcfDataRec::ffRECommissionPct>()),
    rule("BuyerUpFrontDollars", "RRD.BuyerUpFrontDollars", R::Plain, rrd<&TRepReservesData::BuyerUpFrontDollars>(), A,
         A, W::WholeNumber, true),
    rule("SellerUpFrontDollars", "RRD.SellerUpFrontDollars", R::Plain, rrd<&TRepReservesData::SellerUpFrontDollars>(),
         A, A, W::WholeNumber, true),
    all("RepResAnnualMode", "RRD.AnnualMode", rrd<&TRepReservesData::AnnualMode>()),
    all("RepResAnnualPctGoi", "RRD.AnnualPctGOI", rrd<&TRepReservesData::AnnualPctGOI>()),
    all("RepResAnnualDollars", "RRD.AnnualDollars", rrd<&TRepReservesData::AnnualDollars>(), true),
    lines("RepResSL", "RRD.RepResSL", rrd<&TRepReservesData::RepResSL>()),
    all("syPayoutMonths", "syPayoutMonths", dr<&TcfDataRec::syPayoutMonths>()),
    all("syHoldingMonths", "syHoldingMonths", dr<&TcfDataRec::syHoldingMonths>()),
    all("sySponsorName", "sySponsorName", dr<&TcfDataRec::sySponsorName>()),
    all("sySponsorInitInvPct", "sySponsorInitInvPct", dr<&TcfDataRec::sySponsorInitInvPct>()),
    all("sySponsorAcqFeeUse", "sySponsorAcqFeeUse", dr<&TcfDataRec::sySponsorAcqFeeUse>()),
    all("sySponsorAcqFeeDbl", "sySponsorAcqFeeDbl", dr<&TcfDataRec::sySponsorAcqFeeDbl>()),
    all("sySponsorProfitSplitPct", "sySponsorProfitSplitPct", dr<&TcfDataRec::sySponsorProfitSplitPct>()),
    all("sySponsorAssetMtgFeePct", "sySponsorAssetMtgFeePct", dr<&TcfDataRec::sySponsorAssetMtgFeePct>()),
    all("syPreferredReturnPct", "syPreferredReturnPct", dr<&TcfDataRec::syPreferredReturnPct>()),
    lines("TICSL", "PropSLObj.TICSL", sl<&TStringListObj::TICSL>()),
    // After TICSL: an older row's syndication lines are its TICSL lines.
    rule("SyndicationSL", "PropSLObj.SyndicationSL", R::LinesOrTic, sl<&TStringListObj::SyndicationSL>()),
    stamp("WhenAdded"),
    stamp("WhenUpdated"),
};

// The loan columns. Three names do not say what they carry: MtgDueYears holds
// the term (years until the loan is due), MtgTerm the amortization period and
// MtgArmInterestOnlyYears the interest-only months.
const std::vector<TDbColumnMapRow> kMtgMap = {
    rule("mtID", "mtID", R::Key, mt<&TMortgage::mtID>(), A, kNoTypes, W::Never),
    all("prTbl1ID", "mtTbl1ID", mt<&TMortgage::mtTbl1ID>()),
    all("MtgNumber", "MtgNum", mt<&TMortgage::MtgNum>()),
    all("MtgType", "MtgType", mt<&TMortgage::MtgType>()),
    all("MtgFinancedRehabCosts", "MtgFinancedRehabCosts", mt<&TMortgage::MtgFinancedRehabCosts>()),
    all("MtgLoanAmountNotInclude", "MtgLoanAmountNotInclude", mt<&TMortgage::MtgLoanAmountNotInclude>()),
    all("MtgDownPmtDollars", "MtgDownPmtDollar", mt<&TMortgage::MtgDownPmtDollar>()),
    all("MtgDownPmtPct", "MtgDownPmtPct", mt<&TMortgage::MtgDownPmtPct>()),
    all("MtgClosingCostsDollars", "MtgClosingCostsDollar", mt<&TMortgage::MtgClosingCostsDollar>()),
    all("MtgClosingCostsPct", "MtgClosingCostsPct", mt<&TMortgage::MtgClosingCostsPct>()),
    all("MtgClosingCostsInclude", "MtgClosingCostsInclude", mt<&TMortgage::MtgClosingCostsInclude>()),
    all("MtgInterestPct", "MtgInterest", mt<&TMortgage::MtgInterest>()),
    all("MtgPointsDollar", "MtgPointsDollar", mt<&TMortgage::MtgPointsDollar>()),
    all("MtgPoints", "MtgPointsPct", mt<&TMortgage::MtgPointsPct>()),
    all("MtgPointsInclude", "MtgPointsInclude", mt<&TMortgage::MtgPointsInclude>()),
    rule("MtgDueYears", "MtgTerm", R::TermCheck, mt<&TMortgage::MtgTerm>()),
    all("MtgTerm", "MtgAmortPeriod", mt<&TMortgage::MtgAmortPeriod>()),
    all("MtgExtraPayment", "MtgExtraPayment", mt<&TMortgage::MtgExtraPayment>(), true),
    rule("MtgPMIUpFrontPct", "MtgPMIUpFrontPct", R::Plain, mt<&TMortgage::MtgPMIUpFrontPct>(), A, A, W::IfPresent),
    rule("MtgPMIUpFrontDollars", "MtgPMIUpFrontDollar", R::Plain, mt<&TMortgage::MtgPMIUpFrontDollar>(), A, A,
         W::IfPresent, true),
    rule("MtgPMIMonthlyPct", "MtgPMIMonthlyPct", R::Plain, mt<&TMortgage::MtgPMIMonthlyPct>(), A, A, W::IfPresent),
    rule("MtgPMIMonthlyDollars", "MtgPMIMonthlyDollar", R::Plain, mt<&TMortgage::MtgPMIMonthlyDollar>(), A, A,
         W::IfPresent),
    all("SellerMtgRefinanced", "MtgSellerRefinanced", mt<&TMortgage::MtgSellerRefinanced>()),
    rule("SellerMtgLoanObtained", "MtgSellerRefiLoanDate", R::Plain, mtDate<&TMortgage::MtgSellerRefiLoanDate>()),
    all("SellerMtgBegLoanAmount", "MtgSellerRefiLoanAmount", mt<&TMortgage::MtgSellerRefiLoanAmount>(), true),
    all("SellerMtgCurLoanBalance", "MtgSellerLoanBalance", mt<&TMortgage::MtgSellerLoanBalance>(), true),
    all("MtgArmIndex", "MtgArmIndex", mt<&TMortgage::MtgArmIndex>()),
    all("MtgArmMargin", "MtgArmMargin", mt<&TMortgage::MtgArmMargin>()),
    all("MtgArmFloor", "MtgArmFloor", mt<&TMortgage::MtgArmFloor>()),
    all("MtgArmCap", "MtgArmCap", mt<&TMortgage::MtgArmCap>()),
    all("MtgArmAdjMonth1", "MtgArmAdjMonth1", mt<&TMortgage::MtgArmAdjMonth1>()),
    rule("MtgArmAdjPct1", "MtgArmAdjPct1", R::IfPresent, mt<&TMortgage::MtgArmAdjPct1>()),
    all("MtgArmAdjMonth2", "MtgArmAdjMonth2", mt<&TMortgage::MtgArmAdjMonth2>()),
    rule("MtgArmAdjPct2", "MtgArmAdjPct2", R::IfPresent, mt<&TMortgage::MtgArmAdjPct2>()),
    all("MtgArmAdjMonth3", "MtgArmAdjMonth3", mt<&TMortgage::MtgArmAdjMonth3>()),
    rule("MtgArmAdjPct3", "MtgArmAdjPct3", R::IfPresent, mt<&TMortgage::MtgArmAdjPct3>()),
    all("MtgArmInterestOnlyYears", "MtgInterestOnlyMonths", mt<&TMortgage::MtgInterestOnlyMonths>()),
    all("MtgArmFixedForYearsNum", "MtgArmFixedYears", mt<&TMortgage::MtgArmFixedYears>()),
    all("MtgArmFixedForYearsRate", "MtgArmFixedYearsRate", mt<&TMortgage::MtgArmFixedYearsRate>()),
    all("MtgArmMinPmtStartRate", "MtgArmMinPmtStartRate", mt<&TMortgage::MtgArmMinPmtStartRate>()),
    all("MtgArmPmtAdjustMonths", "MtgArmPmtAdjustMonths", mt<&TMortgage::MtgArmPmtAdjustMonths>()),
    all("MtgArmPmtChangeCap", "MtgArmPmtChangeCap", mt<&TMortgage::MtgArmPmtChangeCap>()),
    all("MtgArmPmtRecastYears", "MtgArmPmtRecastYears", mt<&TMortgage::MtgArmPmtRecastYears>()),
    all("MtgArmNegAmortCap", "MtgArmNegAmortCapPct", mt<&TMortgage::MtgArmNegAmortCapPct>()),
    stamp("WhenAdded"),
    stamp("WhenUpdated"),
};

// Columns without a row in kPropMap, so reading and writing through the map leaves them alone. A
// column that gets a map row should leave this list.
const std::vector<const char*> kPropUnused = {
    "EstGrossSchedIncome", "ItmGrossSchedIncome", "ItemizedVacancyFactor", "PropImageSelected",
    "EquityAvilDownPmt",   "UseExpressFutureValue", "SellerInitLoanPoints", "UseSellerInitLoanPtPct",
    "OtherCosts",          "OtherCostsMemo",        "UseSmoothAdjustments",
};

// The same for loans: seller loan columns that have no row in kMtgMap.
const std::vector<const char*> kMtgUnused = {
    "SellerMtgPoints", "SellerMtgTerm", "SellerMtgAmortPeriod", "SellerMtgCurLoanPayment", "SellerMtgInterest",
};

const TDbColumnMapRow* findIn(const std::vector<TDbColumnMapRow>& map, const QString& column) {
    // A plain search from the top, ignoring case as SQLite does for column names. The pointer
    // refers to an entry of a constant table and stays valid for the whole run; an unknown name
    // gives nullptr, which the caller has to test.
    for (const auto& row : map)
        if (column.compare(QLatin1String(row.column), Qt::CaseInsensitive) == 0) return &row;
    return nullptr;
}

// Whether a value read is rounded: the row's r$, or for the two fix-and-flip
// values the kind their type gives.
bool roundsOnReading(const TDbColumnMapRow& col, const void* record) {
    using K = TcfAnnualMonthlyPctPurchasePrice;
    // For the two fix-and-flip values the row's own flag is not consulted, because the same column
    // may hold dollars or a percentage, and rounding a percentage such as 1.25 to whole dollars
    // would spoil it.
    switch (col.read) {
        case R::TaxesDollars: {
            // Relies on ffTaxesType having been read for this same record; before that, the answer
            // would follow the type of an earlier property or the start value.
            const K k = static_cast<const TProperty*>(record)->DR.ffTaxesType;
            return k == K::FixFlipAsAnnualDollars || k == K::FixFlipAsMonthlyDollars;
        }
        case R::InsuranceDollars:
            // Unlike taxes, only the monthly dollar kind leads to rounding here.
            return static_cast<const TProperty*>(record)->DR.ffInsuranceType == K::FixFlipAsMonthlyDollars;
        default:
            return col.roundDollars;
    }
}

void readValue(const TColField& f, FieldRow& row, const QString& name, void* record, bool roundDollars) {
    // Most cases start from zero, false or an empty text before the get. If the helper then leaves
    // the variable untouched, the member does not keep a value from a row loaded earlier into the
    // same record.
    switch (f.value) {
        case V::Double: {
            double v = 0;
            dbGetPutDbl(dbGet, row, name, v);
            // Rounding is applied only to this kind; the flag on a row of another kind has no
            // effect.
            f.in<double>(record) = roundDollars ? maRoundDollars(v) : v;
            break;
        }
        case V::Date:
            f.in<double>(record) = 0;
            dbGetPutDateTime(dbGet, row, name, f.in<double>(record));
            break;
        case V::Int32:
            f.in<std::int32_t>(record) = 0;
            dbGetPutInt(dbGet, row, name, f.in<std::int32_t>(record));
            break;
        case V::Int64: {
            // The helper works on an int, so the value is fetched with 32 bits and then widened.
            int v = 0;
            dbGetPutInt(dbGet, row, name, v);
            f.in<std::int64_t>(record) = v;
            break;
        }
        case V::Enum: {
            int v = 0;
            dbGetPutInt(dbGet, row, name, v);
            // Only the low byte is kept: a stored 260 would become 4, a choice that looks valid.
            // For that reason dbStoredValueProblem has to see the row before it is read.
            f.in<std::uint8_t>(record) = static_cast<std::uint8_t>(v);
            break;
        }
        case V::Bool:
            f.in<bool>(record) = false;
            dbGetPutBool(dbGet, row, name, f.in<bool>(record));
            break;
        case V::String:
            f.in<QString>(record).clear();
            dbGetPutStr(dbGet, row, name, f.in<QString>(record));
            break;
        case V::Lines:
            dbGetMemoSL(row, name, f.in<StringList>(record));
            break;
        // List memos are handled in dbReadMappedColumn and columns with no target return there
        // early, so nothing is left to do for these kinds.
        case V::Memo:
        case V::None:
            break;
    }
}

void writeValue(const TColField& f, FieldRow& row, const QString& name, void* record) {
    // Mirrors readValue kind by kind, and a new kind needs a case in both. Values go out as the
    // record holds them: dollars are rounded on reading, not here.
    switch (f.value) {
        case V::Double:
            dbGetPutDbl(dbPut, row, name, f.in<double>(record));
            break;
        case V::Date:
            dbGetPutDateTime(dbPut, row, name, f.in<double>(record));
            break;
        case V::Int32:
            dbGetPutInt(dbPut, row, name, f.in<std::int32_t>(record));
            break;
        case V::Int64: {
            // Narrowed because the helper takes an int; values above 2147483647 do not fit.
            int v = int(f.in<std::int64_t>(record));
            dbGetPutInt(dbPut, row, name, v);
            break;
        }
        case V::Enum: {
            // Widened into a local int, since the helper cannot work on the one-byte member
            // directly.
            int v = f.in<std::uint8_t>(record);
            dbGetPutInt(dbPut, row, name, v);
            break;
        }
        case V::Bool:
            dbGetPutBool(dbPut, row, name, f.in<bool>(record));
            break;
        case V::String:
            dbGetPutStr(dbPut, row, name, f.in<QString>(record));
            break;
        case V::Lines:
            dbPutMemoSL(row, name, f.in<StringList>(record));
            break;
        case V::Memo:
        case V::None:
            break;
    }
}

}  // namespace

bool TDbColumnMapRow::appliesToPropType(TcfPropType p) const {
    // There is no default case, so a compiler can warn when a new group is added without a rule. A
    // type that is neither commercial, single family nor multi-family gets only the rows marked
    // All.
    switch (propTypes) {
        case TColPropTypes::All:
            return true;
        case TColPropTypes::Commercial:
            return p == TcfPropType::cfCommercial;
        case TColPropTypes::Residential:
            return p == TcfPropType::cfSingleFamily || p == TcfPropType::cfMultiFamily;
    }
    // Reached only if propTypes holds a value outside its enumeration.
    return false;
}

// Returns the text of the first problem in map order, or an empty text when there is none. It is
// meant to run before the columns are read, because reading narrows enumerations to a byte and
// would hide a bad number.
QString dbStoredValueProblem(const std::vector<TDbColumnMapRow>& map, const FieldRow& row) {
    // The analysis type decides which columns are read; an undefined one is
    // the problem itself.
    TcfAnalType type = TcfAnalType::cfPurchase;
    const QString typeColumn = QStringLiteral("AnalysisType");
    // A row without this column, such as a loan, is checked as cfPurchase; the loan rows apply to
    // all types, so the choice makes no difference to them.
    if (row.hasField(typeColumn)) {
        const SqlValue v = row.value(typeColumn);
        // NULL counts as 0 and goes through the same test as a stored 0.
        const int n = v.isNull() ? 0 : sqlToInt(v);
        // Tested before the cast below, so only a defined ordinal becomes a TcfAnalType.
        // cfNoAnalType is part of the enumeration but is refused as a stored value.
        if (n < 0 || n > int(TcfAnalType::cfQuickAnalysis) || n == int(TcfAnalType::cfNoAnalType))
            return QStringLiteral("%1 holds %2, which is no analysis type of this program").arg(typeColumn).arg(n);
        type = TcfAnalType(n);
    }
    for (const TDbColumnMapRow& col : map) {
        const QString name = col.columnName();
        // Columns that will not be read cannot block a row: a bad ffTaxesType matters for fix and
        // flip but not for a purchase. The property type is not considered, so both the
        // residential and the commercial unit mix are checked.
        if (!col.readsFor(type) || col.read == R::NotRead || !row.hasField(name))
            continue;
        const SqlValue v = row.value(name);
        // NULL is accepted for every column but the analysis type, which was dealt with above.
        if (v.isNull())
            continue;
        if (col.target.value == V::Enum) {
            const int n = sqlToInt(v);
            // The limit itself is allowed: with a largest ordinal of 3, the values 0 to 3 pass and
            // 4 is reported.
            if (n < 0 || n > col.target.maxOrdinal)
                return QStringLiteral("%1 holds %2, which is no choice of this program").arg(name).arg(n);
        } else if (col.target.value == V::Lines || col.read == R::ListMemo || col.read == R::LinesOrTic) {
            QString text;
            if (v.type() == SqlValue::Type::Blob) {
                QStringDecoder decode(QStringDecoder::Utf8);
                // The bytes are converted when the result is assigned to the QString, so hasError
                // tells something only after this line.
                text = decode(v.bytes());
                if (decode.hasError())
                    return QStringLiteral("%1 holds no readable text").arg(name);
            } else {
                text = sqlToText(v);
            }
            const qsizetype length = slMemoTextLength(text);
            // A text of exactly kMemoMaxLength passes, and one character more is reported.
            // Stopping here keeps an overlong memo from being loaded at all.
            if (length > kMemoMaxLength)
                return QStringLiteral("%1 holds %2 characters, more than the %3 a memo keeps")
                    .arg(name, QString::number(length), QString::number(kMemoMaxLength));
        }
    }
    return QString();
}

// These tables are built during this file's static initialization, so static initializers in other
// files should not count on finding them filled.
const std::vector<TDbColumnMapRow>& PropColumnMap() { return kPropMap; }
const std::vector<TDbColumnMapRow>& MtgColumnMap() { return kMtgMap; }
const TDbColumnMapRow* FindPropColumn(const QString& column) { return findIn(kPropMap, column); }
const TDbColumnMapRow* FindMtgColumn(const QString& column) { return findIn(kMtgMap, column); }
const std::vector<const char*>& PropUnusedColumns() { return kPropUnused; }
const std::vector<const char*>& MtgUnusedColumns() { return kMtgUnused; }

// The record has to be a TProperty for a row of PropColumnMap and a TMortgage for a row of
// MtgColumnMap; nothing checks this. The special rules finish inside the switch and return, and
// the rest share readValue below. The type argument only decides whether the second target is
// filled.
void dbReadMappedColumn(const TDbColumnMapRow& col, FieldRow& row, void* record, TcfAnalType type) {
    const QString name = col.columnName();
    switch (col.read) {
        case R::NotRead:
            return;
        case R::Key: {
            int key = 0;
            dbGetPutID(dbGet, row, name, key);
            // The key arrives as an int, while the member may have 32 or 64 bits. Writing through
            // the wrong width would leave half of it unset or touch its neighbour.
            if (col.target.value == V::Int64)
                col.target.in<std::int64_t>(record) = key;
            else
                col.target.in<std::int32_t>(record) = key;
            return;
        }
        case R::ListMemo: {
            // Fetched into a local list because the codec, not the column, decides which members
            // the lines fill. The cast limits this rule to rows of the property map.
            StringList lines;
            dbGetMemoSL(row, name, lines);
            col.memo.fromLines(*static_cast<TProperty*>(record), lines);
            return;
        }
        case R::NumberText: {
            // The column holds text while the member is a double, as with Stories;
            // dbWriteMappedColumn turns it back into text.
            QString text;
            dbGetPutStr(dbGet, row, name, text);
            col.target.in<double>(record) = stFmtStrToDbl(text);
            return;
        }
        case R::LinesOrTic: {
            StringList& list = col.target.in<StringList>(record);
            // Only NULL falls back to TICSL. A memo that is stored but empty stays empty, so a
            // user who cleared the lines does not get the older ones back. TICSL has to be loaded
            // already.
            if (row.value(name).isNull())
                list = static_cast<TProperty*>(record)->PropSLObj.TICSL;
            else
                dbGetMemoSL(row, name, list);
            return;
        }
        // Rules such as Rounding, ObsoleteType, HidesTaxes, ObsoleteProp, TermCheck and IfPresent
        // arrive here too and are read as plain values; whatever else they call for is not done in
        // this function.
        default:
            break;
    }
    readValue(col.target, row, name, record, roundsOnReading(col, record));
    // Copied after the reading, so both members hold the same rounded price: a stored 250000 ends
    // up in cfBuyerPrice and in cfAcquirePrice.
    if (type == TcfAnalType::cfFixFlip && col.fixFlipTarget.isSet())
        col.fixFlipTarget.in<double>(record) = col.target.in<double>(record);
}

void dbWriteMappedColumn(const TDbColumnMapRow& col, FieldRow& row, const void* constRecord, TcfAnalType type) {
    // The accessors give mutable references; nothing below changes the record.
    void* record = const_cast<void*>(constRecord);
    const QString name = col.columnName();
    // For fix and flip the price is taken from cfAcquirePrice, so a change made only to
    // cfBuyerPrice is not saved for that type.
    const TColField& f = type == TcfAnalType::cfFixFlip && col.fixFlipTarget.isSet() ? col.fixFlipTarget : col.target;
    switch (col.write) {
        // Keys and time stamps are left alone here, even if the caller passes their rows.
        case W::Never:
        case W::ByStamp:
            return;
        case W::Upper: {
            // Works on a copy: the column gets "12 OAK ST" while the record keeps "12 Oak St".
            QString upper = f.in<QString>(record).toUpper();
            dbGetPutStr(dbPut, row, name, upper);
            return;
        }
        case W::WholeNumber: {
            // nearbyint follows the current rounding mode, by default halves to the even number:
            // 1250.5 becomes 1250 and 1251.5 becomes 1252. The result has to fit an int.
            int whole = int(std::nearbyint(f.in<double>(record)));
            dbGetPutInt(dbPut, row, name, whole);
            return;
        }
        // Results and IfPresent continue here together with Plain. Whether the table has the
        // column is not tested in this function.
        default:
            break;
    }
    // Tested by the reading rule, because the write rule of these rows is Plain; writeValue would
    // do nothing for their V::Memo target and the list would be lost without notice.
    if (col.read == R::ListMemo) {
        dbPutMemoSL(row, name, col.memo.toLines(*static_cast<const TProperty*>(constRecord)));
    } else if (col.read == R::NumberText) {
        // Kept in a variable because the same helper serves both directions and takes the text by
        // name.
        QString text = stDblToStr(0, 0, f.in<double>(record));
        dbGetPutStr(dbPut, row, name, text);
    } else {
        writeValue(f, row, name, record);
    }
}
