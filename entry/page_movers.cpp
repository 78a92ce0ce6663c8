/*
 * Moves values between the texts of the entry pages and a TProperty, in both directions. Tables of
 * BoxMover rows tie a control name to a field, a display mode and a factor; MoveBoxes reads a page
 * through them and FillBoxes writes one. MoveEditsToProp picks the mover by analysis type and page
 * index, and FillPageTexts does the reverse. StoreBoxIfChanged writes a number only when the text
 * differs from what the stored value would show. Period and basis choices have to be stored before
 * the boxes, whose modes and factors are read from the property.
 */
#include "entry/page_movers.h"

#include "common/picture/picture_decode.h"
#include "common/time/dates.h"
#include "common/message_helpers.h"
#include "common/messages.h"
#include "common/text/money_texts.h"
#include "common/text/number_texts.h"
#include "common/math/numeric.h"
#include "model/analysis_bundles.h"
#include "model/calendar.h"
#include "model/mortgage_amounts.h"

#include <QBuffer>

#include <cmath>

namespace {

const QString kItemized = QStringLiteral("Itemized");

// A contained word is enough, so both "Itemized Income" and "Itemized Expenses", as FillPageTexts
// writes them, count.
bool comboIsItemized(const QString& text) { return text.contains(kItemized); }

// These modes ignore the property; they take it to share one signature with estExpenseMode and
// futureValueMode, which depend on it.
TEdMode money(const TProperty&) { return edcfDTM2Nb; }
TEdMode pct1(const TProperty&) { return edDTPct1Nb; }
TEdMode pct2(const TProperty&) { return edDTPct2Nb; }
TEdMode years(const TProperty&) { return edDTC1Nb; }

// Amounts are stored per year. In monthly mode a typed 1,000 is stored as 12,000, and 12,000 is
// shown as 1,000 again.
double incomeFactor(const TProperty& p) { return GetIncMonthYearFromProp(p) == TcfUseMonthYear::cfUseMonth ? 12 : 1; }
bool expensesMonthly(const TProperty& p) { return p.ER.cfUseExpMonthYear == TcfUseMonthYear::cfUseMonth; }
double expenseDollarFactor(const TProperty& p) { return expensesMonthly(p) ? 12 : 1; }
// A percent has no period: 40 stays 40 in monthly mode, while 500 dollars a month is stored as
// 6,000.
double estExpenseFactor(const TProperty& p) {
    return p.ER.cfUseEstExpensesAs == TUseEstExpensesAs::AsPctGOI ? 1 : expenseDollarFactor(p);
}
// The estimated expense box shows a whole percent or whole dollars.
TEdMode estExpenseMode(const TProperty& p) {
    return p.ER.cfUseEstExpensesAs == TUseEstExpensesAs::AsPctGOI ? edDTPct0Nb : edDTM0Nb;
}
// The future values are percents, but a gross rent multiplier is a plain number.
TEdMode futureValueMode(const TProperty& p) {
    return p.DR.cfUseFutureValue == TUseFutureValue::cfUseGRM ? edDTC2Nb : edDTPct1Nb;
}

// Makes an accessor that returns a reference to the field, so one table row serves both reading
// and writing.
#define FIELD(expr) [](TProperty& p) -> double& { return expr; }

// Only the two amounts carry the month factor; percents are the same in monthly and annual mode.
const BoxMover kIncome[] = {
    {"EstGSIEdit", FIELD(p.IR.cfEstGSI), money, incomeFactor},
    {"EstVacancyEdit", FIELD(p.IR.cfEstVacancyPct), pct1, {}},
    {"EstOIncomeEdit", FIELD(p.IR.cfEstOIncome), money, incomeFactor},
    {"EstGSIEscalatorEdit", FIELD(p.IR.cfEstRentEscPct), pct1, {}},
    {"EstOIncomeEscEdit", FIELD(p.IR.cfEstOIncomeEscPct), pct1, {}},
};

// Both the mode and the factor of EstExpEdit follow cfUseEstExpensesAs, so moveExpenses has to
// store the basis before it moves this table.
const BoxMover kExpenses[] = {
    {"EstExpensesEscEdit", FIELD(p.ER.cfEstExpenseEscPct), pct1, {}},
    {"EstExpEdit", FIELD(p.ER.cfEstExpenses), estExpenseMode, estExpenseFactor},
};

const BoxMover kAssumeTop[] = {
    {"CostToSellPctEdit", FIELD(p.DR.cfCostToSellPct), pct1, {}},
};
// AppreciationEdit and FutureValueEdit1 share the field cfFutureValue1. They sit in separate
// tables so that moveAssume moves only one of them, by the group on show.
const BoxMover kSimpleFutureValue[] = {
    {"AppreciationEdit", FIELD(p.FV.cfFutureValue1), pct1, {}},
};
const BoxMover kFutureValues[] = {
    {"FutureValueEdit1", FIELD(p.FV.cfFutureValue1), futureValueMode, {}},
    {"FutureValueEdit2", FIELD(p.FV.cfFutureValue2), futureValueMode, {}},
    {"FutureValueEdit3", FIELD(p.FV.cfFutureValue3), futureValueMode, {}},
    {"FutureValueEdit4", FIELD(p.FV.cfFutureValue4), futureValueMode, {}},
};
const BoxMover kAssumeRates[] = {
    {"BankCDPctEdit", FIELD(p.DR.cfBankCDPct), pct1, {}},
    {"MutualFundPctEdit", FIELD(p.DR.cfMutualFundPct), pct1, {}},
    {"NpvDiscountRateEdit", FIELD(p.DR.cfNpvDiscountRate), pct1, {}},
    {"MIRRFinanceRateEdit", FIELD(p.DR.cfMIrrFinanceRate), pct1, {}},
    {"MirrReinvestRateEdit", FIELD(p.DR.cfMIrrReinvestRate), pct1, {}},
};
// Page 4 as one table, for filling.
const BoxMover kAssumeAll[] = {
    kAssumeTop[0], kSimpleFutureValue[0], kFutureValues[0], kFutureValues[1], kFutureValues[2], kFutureValues[3],
    kAssumeRates[0], kAssumeRates[1], kAssumeRates[2], kAssumeRates[3], kAssumeRates[4],
};

const BoxMover kTaxes[] = {
    {"AssumeImprovCostRecYrsEdit", FIELD(p.DR.cfImprovCostRecoveryYrs), years, {}},
    {"AssumePersonalCostRecYrsEdit", FIELD(p.DR.cfPersonalCostRecoveryYrs), years, {}},
    {"MarginalTaxRateCombo", FIELD(p.DR.cfInvestorTaxPct), pct1, {}},
    {"BuyerIncomeEdit", FIELD(p.DR.cfInvestorAnnualIncome), money, {}},
    {"FedCapGainTaxRateEdit", FIELD(p.DR.cfFederalCapGainsTaxRate), pct1, {}},
    {"StateCapGainTaxRateEdit", FIELD(p.DR.cfStateCapGainsTaxRate), pct1, {}},
    {"CostRecTaxRateEdit", FIELD(p.DR.cfCostRecRecaptureRate), pct1, {}},
};

// Dollars and percent have a table each, because MoveCapAddResEditsToProp moves only the one that
// the annual mode uses.
const BoxMover kReserveDollars[] = {{"RepResDollarsEdit", FIELD(p.RRD.AnnualDollars), money, {}}};
const BoxMover kReservePct[] = {{"RepResPctGOIEdit", FIELD(p.RRD.AnnualPctGOI), pct2, {}}};
const BoxMover kReserveFunding[] = {
    {"RepResBuyerFundingEdit", FIELD(p.RRD.BuyerUpFrontDollars), money, {}},
    {"RepResSellerFundingEdit", FIELD(p.RRD.SellerUpFrontDollars), money, {}},
};
const BoxMover kReservesAll[] = {kReserveDollars[0], kReservePct[0], kReserveFunding[0], kReserveFunding[1]};

#undef FIELD

// A row with an empty factor stores the number just as it is shown.
double factorOf(const BoxMover& row, const TProperty& prop) { return row.factor ? row.factor(prop) : 1.0; }

// For single boxes outside the tables: no factor and no forcing, and a page without the control
// leaves the field alone.
void storeBox(const PageTexts& page, const char* control, TEdMode mode, double& field) {
    if (page.has(QLatin1String(control)))
        StoreBoxIfChanged(page.text(QLatin1String(control)), mode, 1, field, false, QLatin1String(control));
}

// Both check boxes feed the same flag, so the analysis type decides which one is believed. A type
// that is neither buyer nor seller leaves the flag as it is.
void moveFinancing(TProperty& prop, const PageTexts& page) {
    const QString box = AnalTypeIsBuyer(prop.DR.cfAnalType)   ? QStringLiteral("Buyer100PctDownCB")
                        : AnalTypeIsSeller(prop.DR.cfAnalType) ? QStringLiteral("Seller100PctDownCB")
                                                               : QString();
    if (!box.isEmpty() && page.hasCheck(box))
        prop.DR.cf100PctDown = page.isChecked(box);
}

void moveIncome(TProperty& prop, const PageTexts& page) {
    // Copied before the combos are applied, to tell below whether the period changed.
    const TProperty before = prop;
    if (page.has(QStringLiteral("IncEstItmCombo")))
        prop.IR.cfUseItemizedIncome = comboIsItemized(page.text(QStringLiteral("IncEstItmCombo")));
    if (page.has(QStringLiteral("IncMonthlyAnnualCombo")))
        PutIncMonthYearInProp(prop, GetMonthYearFromCombo(page.text(QStringLiteral("IncMonthlyAnnualCombo"))));
    // A changed entry mode changes what every amount box means: they are all read.
    const bool modeChanged = GetIncMonthYearFromProp(prop) != GetIncMonthYearFromProp(before);
    // The factor comes from the mode just stored: 1,000 left in the box while the combo goes from
    // annual to monthly becomes 12,000 a year. The force covers the whole table, the percents
    // included.
    MoveBoxes(prop, page, kIncome, modeChanged);
}

void moveExpenses(TProperty& prop, const PageTexts& page, int expItmTabYear) {
    const TExpenseDefRec before = prop.ER;
    if (page.has(QStringLiteral("ExpMonthlyAnnualCombo")))
        prop.ER.cfUseExpMonthYear = GetMonthYearFromCombo(page.text(QStringLiteral("ExpMonthlyAnnualCombo")));
    if (page.has(QStringLiteral("ExpEstItmCombo")))
        prop.ER.cfUseItemizedExpenses = comboIsItemized(page.text(QStringLiteral("ExpEstItmCombo")));
    // A text that is none of the three choices leaves the stored basis.
    if (page.has(QStringLiteral("EstExpCombo"))) {
        const QString basis = page.text(QStringLiteral("EstExpCombo"));
        if (basis == QLatin1String("Percent of Gross Operating Income"))
            prop.ER.cfUseEstExpensesAs = TUseEstExpensesAs::AsPctGOI;
        else if (basis == QLatin1String("Dollars"))
            prop.ER.cfUseEstExpensesAs = TUseEstExpensesAs::AsDollars;
        else if (basis == QLatin1String("Dollars per unit"))
            prop.ER.cfUseEstExpensesAs = TUseEstExpensesAs::AsPerUnit;
    }
    // Either change gives the number in EstExpEdit another meaning: a 40 that was a percent
    // becomes 40 dollars when the basis turns to dollars. The box is then stored even if its text
    // looks the same.
    const bool modeChanged = prop.ER.cfUseExpMonthYear != before.cfUseExpMonthYear ||
                             prop.ER.cfUseEstExpensesAs != before.cfUseEstExpensesAs;
    MoveBoxes(prop, page, kExpenses, modeChanged);
    // The hooks run last, so they find the new period and basis already in the property.
    auto& svc = entryServices();
    if (svc.moveItmExpEditsToProp)
        svc.moveItmExpEditsToProp(prop, expItmTabYear, page);
    if (svc.moveExpAsEditToProp)
        svc.moveExpAsEditToProp(prop, page);
}

// Moves the future values by the group on show: one appreciation box, or four boxes whose meaning
// the radio buttons set. The cost to sell and the rates are moved in both cases.
void moveAssume(TProperty& prop, const PageTexts& pageIn) {
    MoveBoxes(prop, pageIn, kAssumeTop);
    // The group's visibility alone selects simple appreciation; the radio buttons are not looked
    // at then.
    if (pageIn.isVisible(QStringLiteral("SimpleFutureValueEscGB"))) {
        // Has to be worked out before the next line overwrites the old choice.
        const bool changed = prop.DR.cfUseFutureValue != TUseFutureValue::cfUseSAppreciation;
        prop.DR.cfUseFutureValue = TUseFutureValue::cfUseSAppreciation;
        MoveBoxes(prop, pageIn, kSimpleFutureValue, changed);
    } else {
        const TUseFutureValue before = prop.DR.cfUseFutureValue;
        // One of the two buttons on the page is enough for the choice to be read; with neither
        // checked it is the gross rent multiplier. A page with neither button keeps the stored
        // choice.
        if (pageIn.hasCheck(QStringLiteral("AppreciationRB")) || pageIn.hasCheck(QStringLiteral("MktCapRateRB"))) {
            prop.DR.cfUseFutureValue = pageIn.isChecked(QStringLiteral("AppreciationRB")) ? TUseFutureValue::cfUseAppreciation
                                       : pageIn.isChecked(QStringLiteral("MktCapRateRB")) ? TUseFutureValue::cfUseCapRate
                                                                                           : TUseFutureValue::cfUseGRM;
        }
        if (pageIn.hasCheck(QStringLiteral("AutoPopulateRB")))
            prop.DR.cfFutureValuePopulate = pageIn.isChecked(QStringLiteral("AutoPopulateRB"))
                                                ? TFutureValuePopulate::AutoPopulate
                                                : TFutureValuePopulate::ManualPopulate;
        // The hook gets a copy to work on, so the caller's page stays as it came. The future
        // values are then read from the copy.
        PageTexts page = pageIn;
        if (entryServices().autoPopulateFutureValueEdits)
            entryServices().autoPopulateFutureValueEdits(prop.DR.cfUseFutureValue, prop.DR.cfFutureValuePopulate, page);
        // futureValueMode looks at the choice just stored, so an 8 is read as 8 percent or as a
        // multiplier of 8. A changed choice forces the boxes to be stored.
        MoveBoxes(prop, page, kFutureValues, prop.DR.cfUseFutureValue != before);
    }
    MoveBoxes(prop, pageIn, kAssumeRates);
}

void moveTaxes(TProperty& prop, const PageTexts& page) {
    // The split relies on the row order of kTaxes: rows 0 to 2 here and the rest after the status,
    // so that each row is moved once.
    MoveBoxes(prop, page, std::span<const BoxMover>(kTaxes).first(3));
    if (page.has(QStringLiteral("InvestorStatusDlg")))
        MoveInvestorStatus(prop, page.text(QStringLiteral("InvestorStatusDlg")));
    MoveBoxes(prop, page, std::span<const BoxMover>(kTaxes).subspan(3));
}

}  // namespace

// ---------------------------------------------------------------------------

QString ShownBoxText(double stored, TEdMode mode, double factor) {
    // A factor of 0 counts as 1, as in StoreBoxIfChanged, which avoids a division by zero.
    const double x = factor == 0 ? stored : stored / factor;
    // StoreBoxIfChanged compares the typed text with this result, so a percent keeps its extra
    // decimals here too; otherwise a finer stored percent would look changed in a box nobody
    // touched.
    return edPctModes(mode) ? edFormatDblKeepingDecimals(mode, x) : edFormatDblByEdMode(mode, x);
}

namespace {

// The boxes whose number is of another kind than their mode's: by name.
struct TNamedKind {
    const char* control;
    TBoxKind kind;
};

// Percent boxes that hold a share of a whole: of a price, of the income, of a
// gain, of a loan (its rate); the other percent boxes are rates a year.
constexpr const char* kShares[] = {
    "EstVacancyEdit",        "CostToSellPctEdit",       "ExpTaxPctEdit",       "ExpInsurancePctEdit",
    "ExpMgtFeePctEdit",      "RepResPctGOIEdit",        "EstExpEdit",          "MarginalTaxRateCombo",
    "FedCapGainTaxRateEdit", "StateCapGainTaxRateEdit", "CostRecTaxRateEdit",  "DiscountPctDlg",
    "ffRECommissionEdit",    "OccupancyEdit",           "QuickDownPmtPctEdit", "QuickExpensesEdit",
    "QuickVacancyEdit",      "QuickInterestEdit",       "VacancyPctCell",
};

// Boxes typed in an amount or plain-number mode that hold no amount.
constexpr TNamedKind kNamedKinds[] = {
    {"AssumeImprovCostRecYrsEdit", TBoxKind::Years},
    {"AssumePersonalCostRecYrsEdit", TBoxKind::Years},
    {"CostRecImprovCostRecYrsEdit", TBoxKind::Years},
    {"CostRecPersonalCostRecYrsEdit", TBoxKind::Years},
    {"QuickAmortPeriodEdit", TBoxKind::Years},
    {"QuickInterestOnlyMonthsEdit", TBoxKind::Months},
    {"FixFlipEstHoldMonthsEdit", TBoxKind::Months},
    {"retCurrentAgeEdit", TBoxKind::Age},
    {"retRetirementAgeEdit", TBoxKind::Age},
    {"QuickNumUnitsEdit", TBoxKind::Count},
    {"NumUnitsEdit", TBoxKind::Count},
    {"BuildingsEdit", TBoxKind::Count},
    {"StoriesEdit", TBoxKind::Count},
    {"ParkingEdit", TBoxKind::Count},
    {"GasMetersEdit", TBoxKind::Count},
    {"ElectricMetersEdit", TBoxKind::Count},
    {"SqFtEdit", TBoxKind::Area},
    {"YearBuiltEdit", TBoxKind::CalendarYear},
    {"ffRECommissionEdit", TBoxKind::Share},
    {"CapAddRecoveryPeriodCell", TBoxKind::Years},
    // The cells of the rent roll (unit mix) and the itemized-income grids, the
    // basis adjustments and the rent roll's month number.
    {"MixCountCell", TBoxKind::Count},
    {"MixAreaCell", TBoxKind::Area},
    {"IncomeMonthCell", TBoxKind::Months},
    {"RentRollMonthNumber", TBoxKind::Months},
    {"BasisAdjAmountEdit", TBoxKind::SignedMoney},
};

// The mode is asked before the name, so one control can have two kinds. EstExpEdit is a share
// while it shows a percent and money while it shows dollars; ffRECommissionEdit is a share either
// way, through kShares in a percent mode and through kNamedKinds in another.
std::optional<TBoxKind> boxKindOf(const QString& control, TEdMode mode) {
    if (edPctModes(mode)) {
        for (const char* name : kShares)
            if (control == QLatin1String(name))
                return TBoxKind::Share;
        // A percent box not listed in kShares counts as a yearly rate, so a new box that holds a
        // share has to be added there.
        return TBoxKind::Rate;
    }
    for (const TNamedKind& k : kNamedKinds)
        if (control == QLatin1String(k.control))
            return k.kind;
    // An amount or plain-number box with no entry above falls back to money, and so does a call
    // that passes no control name.
    if (edMoneyModes(mode) || edDTCModes(mode) || edIntModes(mode))
        return TBoxKind::Money;
    // Without a kind there is no range, and BoxRangeMessage lets the number pass.
    return std::nullopt;
}

}  // namespace

std::optional<TBoxKind> BoxKindOf(const QString& control, TEdMode mode) { return boxKindOf(control, mode); }

std::optional<TBoxRange> BoxRangeOf(const QString& control, TEdMode mode) {
    const std::optional<TBoxKind> kind = boxKindOf(control, mode);
    if (!kind)
        return std::nullopt;
    return BoxKindRange(*kind);
}

// Judges the number as it would be kept, not as it was typed, and returns an empty string when it
// is in range or the box has no range. The range applies to the number in the box, before any
// month factor.
QString BoxRangeMessage(const QString& control, const QString& text, TEdMode mode) {
    const std::optional<TBoxKind> kind = boxKindOf(control, mode);
    if (!kind)
        return {};
    const TBoxRange range = BoxKindRange(*kind);
    const double x = edReadNumberOfMode(text, mode);
    // A value that is kept as the bound is the bound: a percent box keeps three
    // decimals (100.0004 % is 100 %, 100.04 % is over), other boxes their format's.
    // (A whole-number box stores the number typed, its sign included.)
    const double shown = edPctModes(mode)   ? edReadNumberKeepingDecimals(text, mode)
                         : edIntModes(mode) ? stFmtStrToDbl(text)
                                            : stFmtStrToDbl(edFormatDblByEdMode(mode, x));
    if (BoxRangeHolds(range, shown))
        return {};
    // The bounds as the box writes numbers; a box typed as an amount that holds
    // no amount writes them as percents or plain numbers.
    const auto show = [&](double bound) {
        QString t;
        // Neither branch applies to an amount box that holds, say, a count; t then stays empty and
        // the bound is written as a plain number below.
        if (!edMoneyModes(mode) || *kind == TBoxKind::Money)
            t = edFormatDblByEdMode(mode, bound);
        else if (*kind == TBoxKind::Share || *kind == TBoxKind::Rate)
            t = edFormatDblByEdMode(edDTPct1Nb, bound);
        // A mode that writes 0 as a blank writes the bound as a number.
        return t.isEmpty() ? edFormatDblByEdMode(edDTC0Nb, bound) : t;
    };
    return BoxRangeText(text, shown, range, show);
}

// Returns True when the field was written, which under force can be the same number again. Without
// force, a text equal to the shown value writes nothing, and this protects what the format hides:
// a stored 1,234.56 in a whole-dollar box shows 1,235, and leaving the page must not turn it into
// 1,235.00. Unreadable or out-of-range text leaves the field as it was, with or without force.
bool StoreBoxIfChanged(const QString& text, TEdMode mode, double factor, double& field, bool force,
                       const QString& control) {
    if (factor == 0)
        factor = 1;
    // A percent box keeps the decimals typed; other boxes hold what their format shows.
    const bool keep = edPctModes(mode) && !edNumberTextIsBad(text, mode);
    // The typed text is put into the box's own format first, so 1000 and 1,000.00 compare as equal
    // in a two-decimal money box.
    const QString typed = keep ? edFormatDblKeepingDecimals(mode, edReadNumberKeepingDecimals(text, mode))
                               : edFormatStrByEdMode(text, mode);
    const QString stored = ShownBoxText(field, mode, factor);
    if (!force && typed == stored)
        return false;
    // An unreadable text is reported and the stored number kept; edBadDateText is passed over
    // without a message.
    if (edNumberTextIsBad(text, mode) || text.trimmed() == edBadDateText) {
        if (text.trimmed() != edBadDateText)
            viInfo(edUnreadableTextMessage(text, mode));
        return false;
    }
    // Tests the number as typed, before the factor: 1,000 a month is held against the range as
    // 1,000, not as 12,000.
    if (const QString refused = BoxRangeMessage(control, text, mode); !refused.isEmpty()) {
        viInfo(refused);
        return false;
    }
    // The factor turns the shown number into the stored one, the reverse of the division in
    // ShownBoxText.
    field = (edPctModes(mode) ? edReadNumberKeepingDecimals(text, mode) : stFmtStrToDbl(text)) * factor;
    return true;
}

bool StoreDateIfChanged(const QString& text, double& field) {
    // Compares texts, not dates: another spelling of the stored date passes on, is parsed, and is
    // stored again with True as the result.
    if (text.trimmed() == tdDateToStrLong(field))
        return false;
    bool error = false;
    const double date = tdStrToDateErr(text, error);
    if (error || text.trimmed() == edBadDateText)
        return false;  // a date of no calendar keeps the stored one (the box's exit told the user)
    field = date;
    return true;
}

void MoveBoxes(TProperty& prop, const PageTexts& page, std::span<const BoxMover> rows, bool force) {
    // FillBoxes opens the same scope, so both write a stored amount alike and an untouched box
    // compares as equal.
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    for (const BoxMover& row : rows) {
        const QString name = QLatin1String(row.control);
        if (!page.has(name))
            continue;
        // Mode and factor are asked from the property at this moment, so choices they depend on
        // must be stored before the call. The result is not used: a refused box does not keep the
        // rows after it from being moved.
        StoreBoxIfChanged(page.text(name), row.mode(prop), factorOf(row, prop), row.field(prop), force, name);
    }
}

void FillBoxes(const TProperty& prop, PageTexts& page, std::span<const BoxMover> rows) {
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    TProperty& p = const_cast<TProperty&>(prop);  // the field accessors are shared with the movers; read only here
    for (const BoxMover& row : rows) {
        const TEdMode mode = row.mode(prop);
        const double factor = factorOf(row, prop);
        // Uses the same formatting that StoreBoxIfChanged compares against, so a page filled here
        // and moved back without edits or force changes no field.
        page.setText(QLatin1String(row.control), ShownBoxText(row.field(p), mode, factor));
    }
}

std::span<const BoxMover> IncomeBoxMovers() { return kIncome; }
std::span<const BoxMover> ExpenseBoxMovers() { return kExpenses; }
// Holds two rows for cfFutureValue1, so it suits filling; moveAssume works with the separate
// tables instead.
std::span<const BoxMover> AssumeBoxMovers() { return kAssumeAll; }
std::span<const BoxMover> TaxesBoxMovers() { return kTaxes; }
std::span<const BoxMover> ReservesBoxMovers() { return kReservesAll; }

// The texts have to match those FillPageTexts writes; any other text leaves the stored status.
void MoveInvestorStatus(TProperty& prop, const QString& text) {
    if (text == QLatin1String("Passive Investor"))
        prop.DR.cfInvestorStatus = TInvestorStatus::PassiveInvestor;
    else if (text == QLatin1String("Active Investor"))
        prop.DR.cfInvestorStatus = TInvestorStatus::ActiveInvestor;
    else if (text == QLatin1String("Real Estate Professional"))
        prop.DR.cfInvestorStatus = TInvestorStatus::RealEstateProfessional;
}

void MovePictureToProp(TProperty& prop, const QImage& shown) {
    // A null image means that no picture is shown, and the stored one is dropped.
    if (shown.isNull()) {
        prop.PropImage.clear();
        return;
    }
    if (!prop.PropImage.isEmpty()) {
        QImage stored;
        // A picture that is still the stored one is not encoded again, since JPEG loses detail at
        // each save. The stored image is converted first because QImage treats images of different
        // formats as unequal. Bytes that cannot be decoded count as changed and are replaced.
        if (piDecodePicture(prop.PropImage, stored) &&
            stored.convertToFormat(shown.format()) == shown)
            return;
    }
    const QImage copy = shown.copy();  // a deep copy: the window's image may change or go
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The bytes are taken over only when the encoding succeeded; after a failure the old picture
    // stays.
    if (copy.save(&buffer, "JPG", 90))
        prop.PropImage = bytes;
}

// Stores a price and lets the loans follow it. False means that the box is absent, unchanged or
// refused, and then neither the price nor the loans change.
bool StorePriceBox(TcfDataRec& dr, const PageTexts& page, const QString& control, double& price, bool force) {
    if (!page.has(control))
        return false;
    // The new number goes into a copy because UpdateMtgsForNewPrice needs both prices. price is a
    // reference, in SavePrice to a field of dr itself, and has to keep the old value until that
    // call is done.
    double newPrice = price;
    if (!StoreBoxIfChanged(page.text(control), edcfDTM2Nb, 1, newPrice, force, control))
        return false;
    // The loans follow the price from the one they were set on.
    UpdateMtgsForNewPrice(dr, price, newPrice);
    price = newPrice;
    return true;
}

void SavePrice(TProperty& prop, const PageTexts& page) {
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    TcfDataRec& dr = prop.DR;
    // Only the boxes of the current analysis type are moved, although FillPageTexts fills them for
    // all types.
    switch (dr.cfAnalType) {
    case TcfAnalType::cfPurchase:
        StorePriceBox(dr, page, QStringLiteral("PropBuyerPurchasePriceEdit"), dr.cfBuyerPrice);
        break;
    case TcfAnalType::cfPortfolio: {
        StorePriceBox(dr, page, QStringLiteral("PropSellerPurchasePriceEdit"), dr.cfSellerPrice);
        storeBox(page, "PropSellerCurrentValueEdit", edcfDTM2Nb, dr.cfSellerCurrentValue);
        if (page.has(QStringLiteral("PropSellerPurchaseDateEdit")))
            StoreDateIfChanged(page.text(QStringLiteral("PropSellerPurchaseDateEdit")), dr.cfSellerPurchaseDate);
        break;
    }
    case TcfAnalType::cfDiscount: {
        // Only the acquisition price goes through StorePriceBox and moves the loans; the market
        // price and the discount are stored as plain numbers, with neither worked out from the
        // other here.
        StorePriceBox(dr, page, QStringLiteral("DiscountPriceDlg"), dr.cfAcquirePrice);
        storeBox(page, "MarketPriceDlg", edcfDTM2Nb, dr.cfMarketPrice);
        storeBox(page, "DiscountDollarsDlg", edcfDTM2Nb, dr.cfDiscountDollars);
        storeBox(page, "DiscountPctDlg", edDTPct2Nb, dr.cfDiscountPct);
        break;
    }
    // Nothing to move: MoveEditsToProp hands this type to its own mover before it would come here.
    case TcfAnalType::cfFixFlip:
        break;
    case TcfAnalType::cfRefinance:
        viErrorMsg(QStringLiteral("SavePrice: invalid cfAnalType = cfRefinance"));
        break;
    case TcfAnalType::cfRentVsBuy:
    case TcfAnalType::cfSpecHome:
        viErrorMsg(QStringLiteral("SavePrice: invalid cfAnalType = cfRentVsBuy"));
        break;
    case TcfAnalType::cfStayVsBuy:
        viErrorMsg(QStringLiteral("SavePrice: invalid cfAnalType = cfStayVsBuy"));
        break;
    case TcfAnalType::cfQuickAnalysis:
        viErrorMsg(QStringLiteral("Invalid cfAnalType SavePrice"));
        break;
    default:
        viErrorMsg(QStringLiteral("cfMoveEditsToProp, invalid cfAnalType"));
        break;
    }
}

void MoveCapAddResEditsToProp(TProperty& prop, const PageTexts& page) {
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    const QString future = QStringLiteral("CapAddFutureGrid");
    if (page.hasGrid(future)) {
        // Grid rows and record arrays both count from 1. The smaller count keeps a longer grid
        // from writing past the records.
        const int rows = qMin(page.rowCount(future), CapAddRowCount);
        for (int r = 1; r <= rows; ++r) {
            TcfCapAddFutureRec& rec = prop.DR.cfCapAddFutureRecArr[r];
            int year = stStrToInt(page.cell(future, r, 1));
            int month = stStrToInt(page.cell(future, r, 2));
            if (year < 1 || year > 40)
                year = 0;
            if (month < 1 || month > 12)
                month = 0;
            // Half a date counts as none: year 3 with month 13 first gives month 0, and then both
            // become 0. Year 41 with month 6 ends the same way.
            if (year == 0 || month == 0)
                year = month = 0;
            rec.cfCapAddMonth = GetMonthIndexOfYearAndMonth(year, month);
            rec.cfCapAddDesc = page.cell(future, r, 3);
            // The grid cells pass no control name, so their range follows from the mode alone.
            StoreBoxIfChanged(page.cell(future, r, 4), edcfDTM2Nb, 1, rec.cfCapAddAmount);
            StoreBoxIfChanged(page.cell(future, r, 5), edDTC1Nb, 1, rec.cfCapAddPeriod);
        }
    }
    const QString history = QStringLiteral("CapAddHistoryGrid");
    if (page.hasGrid(history)) {
        const int rows = qMin(page.rowCount(history), CapAddRowCount);
        for (int r = 1; r <= rows; ++r) {
            TcfCapAddHistoryRec& rec = prop.DR.cfCapAddHistoryRecArr[r];
            // Each cell is stored on its own, so a refused date does not hold back the description
            // or the amounts of its row.
            StoreDateIfChanged(page.cell(history, r, 1), rec.cfCapAddDate);
            rec.cfCapAddDesc = page.cell(history, r, 2);
            StoreBoxIfChanged(page.cell(history, r, 3), edcfDTM2Nb, 1, rec.cfCapAddAmount);
            StoreBoxIfChanged(page.cell(history, r, 4), edDTC1Nb, 1, rec.cfCapAddPeriod);
        }
    }
    // In a mode that is neither dollars nor percent no annual figure is moved. The upfront funding
    // below is moved in any mode.
    if (prop.RRD.AnnualMode == TRepResAnnualMode::mDollars)
        MoveBoxes(prop, page, kReserveDollars);
    else if (prop.RRD.AnnualMode == TRepResAnnualMode::mPctGOI)
        MoveBoxes(prop, page, kReservePct);
    MoveBoxes(prop, page, kReserveFunding);
}

// Fix-and-flip and quick analyses go to their own hooks and return; for the other types the page
// index picks the mover. Nothing happens without a property.
void MoveEditsToProp(TAllObj& ao, int pageIndex, const PageTexts& page, const TMoveContext& ctx) {
    if (!ao.Prop)
        return;
    TProperty& prop = *ao.Prop;
    auto& svc = entryServices();
    if (AnalTypeIsFixFlip(prop.DR.cfAnalType)) {
        // Tells the fix-and-flip mover which tab the texts belong to. If the page being moved is
        // still the notebook's current tab, the selected one counts; if the notebook has gone on
        // to another tab, the last one does. For other notebooks the selected tab is kept.
        TmvUseTabIndex use = TmvUseTabIndex::mvUseSelectedTabIndex;
        if (ctx.btnPage == TBtnNotebookPage::Entry)
            use = pageIndex == ctx.thisDataEntryTabIndex ? TmvUseTabIndex::mvUseSelectedTabIndex
                                                         : TmvUseTabIndex::mvUseLastTabIndex;
        else if (ctx.btnPage == TBtnNotebookPage::FixFlip)
            use = pageIndex == ctx.thisFixFlipTabIndex ? TmvUseTabIndex::mvUseSelectedTabIndex
                                                       : TmvUseTabIndex::mvUseLastTabIndex;
        if (svc.moveFixFlipEditsToProp)
            svc.moveFixFlipEditsToProp(prop, use, page);
        return;
    }
    if (AnalTypeIsQuickAnalysis(prop.DR.cfAnalType)) {
        if (svc.moveQuickEditsToProp)
            svc.moveQuickEditsToProp(prop, page);
        return;
    }
    // Covers the movers that format a box outside MoveBoxes, such as those for the capital
    // addition cells.
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    switch (pageIndex) {
    case dePropertyPage:
        // No picture pointer means that the page carries none, and the stored one stays. A pointer
        // to a null image is different: it clears the picture.
        if (page.picture)
            MovePictureToProp(prop, *page.picture);
        SavePrice(prop, page);
        break;
    case deFinancingPage:
        moveFinancing(prop, page);
        break;
    case deIncomePage:
        moveIncome(prop, page);
        break;
    case deExpensesPage:
        moveExpenses(prop, page, ctx.expItmTabYear);
        break;
    case deAssumePage:
        moveAssume(prop, page);
        break;
    case deCapAddResPage:
        MoveCapAddResEditsToProp(prop, page);
        break;
    case deTaxesPage:
        moveTaxes(prop, page);
        break;
    default:  // the cost-recovery page and any other index move nothing
        break;
    }
}

// The reverse of MoveEditsToProp for the pages with an index. Choice texts have to be written
// exactly as the movers read them, or a page that was filled and moved back would lose a choice.
PageTexts FillPageTexts(const TProperty& prop, int pageIndex) {
    PageTexts page;
    RoundDollarsScope rounding(prop.DR.cfRoundDollars);
    const TcfDataRec& dr = prop.DR;
    switch (pageIndex) {
    case dePropertyPage:
        page.setText(QStringLiteral("PropBuyerPurchasePriceEdit"), ShownBoxText(dr.cfBuyerPrice, edcfDTM2Nb, 1));
        page.setText(QStringLiteral("PropSellerPurchasePriceEdit"), ShownBoxText(dr.cfSellerPrice, edcfDTM2Nb, 1));
        page.setText(QStringLiteral("PropSellerCurrentValueEdit"), ShownBoxText(dr.cfSellerCurrentValue, edcfDTM2Nb, 1));
        page.setText(QStringLiteral("PropSellerPurchaseDateEdit"), tdDateToStrLong(dr.cfSellerPurchaseDate));
        page.setText(QStringLiteral("DiscountPriceDlg"), ShownBoxText(dr.cfAcquirePrice, edcfDTM2Nb, 1));
        page.setText(QStringLiteral("MarketPriceDlg"), ShownBoxText(dr.cfMarketPrice, edcfDTM2Nb, 1));
        page.setText(QStringLiteral("DiscountDollarsDlg"), ShownBoxText(dr.cfDiscountDollars, edcfDTM2Nb, 1));
        page.setText(QStringLiteral("DiscountPctDlg"), ShownBoxText(dr.cfDiscountPct, edDTPct2Nb, 1));
        break;
    case deFinancingPage:
        // Both boxes show the one flag; moveFinancing later reads the box that fits the analysis
        // type.
        page.setChecked(QStringLiteral("Buyer100PctDownCB"), dr.cf100PctDown);
        page.setChecked(QStringLiteral("Seller100PctDownCB"), dr.cf100PctDown);
        break;
    case deIncomePage:
        page.setText(QStringLiteral("IncEstItmCombo"), prop.IR.cfUseItemizedIncome ? QStringLiteral("Itemized Income")
                                                                                   : QStringLiteral("Estimated Income"));
        page.setText(QStringLiteral("IncMonthlyAnnualCombo"), MonthYearToStr(GetIncMonthYearFromProp(prop)));
        FillBoxes(prop, page, kIncome);
        break;
    case deExpensesPage:
        page.setText(QStringLiteral("ExpMonthlyAnnualCombo"), MonthYearToStr(prop.ER.cfUseExpMonthYear));
        page.setText(QStringLiteral("ExpEstItmCombo"), prop.ER.cfUseItemizedExpenses
                                                           ? QStringLiteral("Itemized Expenses")
                                                           : QStringLiteral("Estimated Expenses"));
        // These three texts are compared whole in moveExpenses, so a change of wording has to be
        // made in both places.
        page.setText(QStringLiteral("EstExpCombo"),
                     prop.ER.cfUseEstExpensesAs == TUseEstExpensesAs::AsDollars   ? QStringLiteral("Dollars")
                     : prop.ER.cfUseEstExpensesAs == TUseEstExpensesAs::AsPerUnit ? QStringLiteral("Dollars per unit")
                                                                                   : QStringLiteral("Percent of Gross Operating Income"));
        FillBoxes(prop, page, kExpenses);
        break;
    case deAssumePage:
        FillBoxes(prop, page, kAssumeAll);
        page.setVisible(QStringLiteral("SimpleFutureValueEscGB"),
                        dr.cfUseFutureValue == TUseFutureValue::cfUseSAppreciation);
        // For the gross rent multiplier neither button is checked, which moveAssume reads back as
        // that choice. Simple appreciation checks neither as well, but there the visible group
        // decides first.
        page.setChecked(QStringLiteral("AppreciationRB"), dr.cfUseFutureValue == TUseFutureValue::cfUseAppreciation);
        page.setChecked(QStringLiteral("MktCapRateRB"), dr.cfUseFutureValue == TUseFutureValue::cfUseCapRate);
        page.setChecked(QStringLiteral("AutoPopulateRB"), dr.cfFutureValuePopulate == TFutureValuePopulate::AutoPopulate);
        break;
    case deCapAddResPage:
        for (int r = 1; r <= CapAddRowCount; ++r) {
            const TcfCapAddFutureRec& f = dr.cfCapAddFutureRecArr[r];
            int y = 0, m = 0;
            // An entry without a month index keeps year and month at 0, and both cells are then
            // left blank.
            if (f.cfCapAddMonth > 0)
                GetYearAndMonthOfMonthIndex(f.cfCapAddMonth, y, m);
            const QString grid = QStringLiteral("CapAddFutureGrid");
            page.setCell(grid, r, 1, y ? stIntToStr(y) : QString());
            page.setCell(grid, r, 2, m ? stIntToStr(m) : QString());
            page.setCell(grid, r, 3, f.cfCapAddDesc);
            page.setCell(grid, r, 4, ShownBoxText(f.cfCapAddAmount, edcfDTM2Nb, 1));
            page.setCell(grid, r, 5, ShownBoxText(f.cfCapAddPeriod, edDTC1Nb, 1));
            const TcfCapAddHistoryRec& h = dr.cfCapAddHistoryRecArr[r];
            const QString hist = QStringLiteral("CapAddHistoryGrid");
            page.setCell(hist, r, 1, tdDateToStrLong(h.cfCapAddDate));
            page.setCell(hist, r, 2, h.cfCapAddDesc);
            page.setCell(hist, r, 3, ShownBoxText(h.cfCapAddAmount, edcfDTM2Nb, 1));
            page.setCell(hist, r, 4, ShownBoxText(h.cfCapAddPeriod, edDTC1Nb, 1));
        }
        // Dollars and percent are both filled whatever the annual mode is; the mode matters only
        // when the page is moved back.
        FillBoxes(prop, page, kReservesAll);
        break;
    case deTaxesPage:
        FillBoxes(prop, page, kTaxes);
        page.setText(QStringLiteral("InvestorStatusDlg"),
                     dr.cfInvestorStatus == TInvestorStatus::PassiveInvestor  ? QStringLiteral("Passive Investor")
                     : dr.cfInvestorStatus == TInvestorStatus::ActiveInvestor ? QStringLiteral("Active Investor")
                                                                              : QStringLiteral("Real Estate Professional"));
        break;
    default:
        break;
    }
    return page;
}
