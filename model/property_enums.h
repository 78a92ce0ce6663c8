#pragma once
// The enumerations that classify a property and the tests and texts built on
// them. Every enumeration is held in one byte; its ordinals are stored in the
// database, so the order of the members never changes. A damaged row may hold
// an ordinal beyond the last member: every routine here answers such a value
// with its stated default (and its message where it has one), never a crash.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

enum class TcfAnalType : uint8_t {
    cfPurchase = 0,
    cfObsListX = 1,     // obsolete, kept for its ordinal
    cfPortfolio = 2,
    cfDiscount = 3,
    cfFixFlip = 4,
    cfObsFixHold = 5,   // obsolete, kept for its ordinal
    cfRefinance = 6,
    cfRentVsBuy = 7,
    cfStayVsBuy = 8,
    cfSpecHome = 9,
    cfNoAnalType = 10,  // every analysis type (the property-list filter)
    cfQuickAnalysis = 11,
};

enum class TcfPropType : uint8_t {
    cfObsResidential = 0,  // obsolete; shown as "Single-family"
    cfCommercial = 1,
    cfSingleFamily = 2,
    cfMultiFamily = 3,
};

enum class TInvestorStatus : uint8_t { PassiveInvestor = 0, ActiveInvestor = 1, RealEstateProfessional = 2 };

enum class TLease : uint8_t { cfOtherLease = 0, cfSingleNetLease = 1, cfDoubleNetLease = 2, cfTripleNetLease = 3 };

// cfUseSAppreciation: one appreciation rate for every year; cfUseAppreciation: rates by year.
enum class TUseFutureValue : uint8_t { cfUseAppreciation = 0, cfUseCapRate = 1, cfUseGRM = 2, cfUseSAppreciation = 3 };

enum class TFutureValuePopulate : uint8_t { AutoPopulate = 0, ManualPopulate = 1 };

enum class TcfAnnualMonthlyPctPurchasePrice : uint8_t {
    FixFlipAsAnnualDollars = 0,
    FixFlipAsMonthlyDollars = 1,
    FixFlipTaxesAsAnnualPctOfPurchasePrice = 2,
};

enum class TprApplyTo : uint8_t { ApplyToNothing = 0, ApplyToSavings = 1, ApplyToProperties = 2 };

enum class TsySponsorAcqFeeUse : uint8_t { syUseDollars = 0, syUsePctOfInitInvestment = 1, syUsePctOfPropertyValue = 2 };

enum class TcfUseMonthYear : uint8_t { cfUseMonth = 0, cfUseYear = 1, cfUseOnce = 2 };

enum class TUseEstExpensesAs : uint8_t { AsPctGOI = 0, AsDollars = 1, AsPerUnit = 2 };

// Any stored ordinal as the enumeration (a damaged row may hold an undefined one).
template <class E>
constexpr E EnumFromOrdinal(int ordinal) {
    return static_cast<E>(static_cast<uint8_t>(ordinal));
}
template <class E>
constexpr int EnumOrdinal(E e) {
    return static_cast<int>(e);
}

// ---------------------------------------------------------------------------
// Analysis families

// The member name of an analysis type ("cfRefinance"); "TcfAnalType <n>" beyond the last.
QString AnalTypeMemberName(TcfAnalType t);

// True for the buyer family (Purchase and Hold, Discounted Purchase, Fix and
// Flip, Rent vs. Buy, Spec Home, Quick Analysis), false for the owner family.
// Any other value reports "AnalTypeIsBuyer, invalid cfAnalType" and gives true.
bool AnalTypeIsBuyer(TcfAnalType t);
// True for the owner family (Existing Portfolio, Refinance, Stay vs. Buy),
// false for the buyer family. Any other value reports "AnalTypeIsSeller,
// invalid cfAnalType" and gives false, so an invalid type is treated as a
// buyer analysis by every caller.
bool AnalTypeIsSeller(TcfAnalType t);
// The five types in use: Purchase and Hold, Existing Portfolio, Discounted
// Purchase, Fix and Flip, Quick Analysis.
bool AnalTypeIsInUse(TcfAnalType t);
bool AnalTypeIsFixFlip(TcfAnalType t);
bool AnalTypeIsDiscount(TcfAnalType t);
bool AnalTypeIsQuickAnalysis(TcfAnalType t);

// "Purchase and Hold", ...; empty for cfObsListX, cfObsFixHold, cfNoAnalType and undefined values.
QString GetAnalTypeStr(TcfAnalType t);
// Exact, case-sensitive match with the nine texts; a text that matches none gives cfPurchase.
TcfAnalType GetAnalTypeFromStr(const QString& text);
// The same match for importers: no value when the text matches none.
std::optional<TcfAnalType> TryGetAnalTypeFromStr(const QString& text);

// ---------------------------------------------------------------------------
// Property types

bool PropTypeIsSingleFamily(TcfPropType t);
bool PropTypeIsCommercial(TcfPropType t);
// "Commercial", "Multi-family", any other value "Single-family".
QString GetPropTypeStr(TcfPropType t);
// "Single-family", "Multi-family", "Commercial"; any other text cfSingleFamily.
TcfPropType GetPropTypeFromStr(const QString& text);
std::optional<TcfPropType> TryGetPropTypeFromStr(const QString& text);

// ---------------------------------------------------------------------------
// Lists for choosing. The model gives the items and the text to select; the
// interface toolkit's combo routine fills the widget (and adds its blank item).

struct TComboChoices {
    QStringList items;
    QString select;  // the item to select; empty selects the first
};

inline constexpr const char* ComboSeparator = "----------------------";

// "Single-family", "Multi-family", "Commercial", separator, "All Property Types";
// selects "All Property Types".
TComboChoices LoadPropTypeFilterCombo();
// "Purchase and Hold", "Discounted Purchase", "Fix and Flip", "Quick Analysis",
// "Existing Portfolio", separator, "All Analysis Types"; selects the first.
TComboChoices LoadAnalTypeFilterCombo();

// After an import: asks which analysis type to view. Button 2 gives
// cfPurchase, 3 cfDiscount, 4 cfFixFlip, 5 cfPortfolio; 1 or any other answer
// cfNoAnalType (every analysis type).
TcfAnalType AskAnalTypeAfterImport();
