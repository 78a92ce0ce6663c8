#include "app/handlers/handler_tables.h"

#include "analysis/pages/page_dispatch.h"
#include "app/handlers/window_actions.h"
#include "app/handlers/window_handlers.h"
#include "app/handlers/window_targets.h"
#include "app/main_window.h"
#include "app/wiring/entry_points.h"
#include "common/message_helpers.h"
#include "common/text/money_texts.h"
#include "common/time/dates.h"
#include "common/ui/edit_binding.h"
#include "common/ui/edit_get_put.h"
#include "common/ui/list_helpers.h"
#include "entry/change_handlers.h"
#include "entry/edit_session.h"
#include "entry/entry_services.h"
#include "entry/page_movers.h"
#include "model/analysis_bundles.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"
#include "state/cf_recs.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>

#include <cmath>

namespace {

using E = TRowEvent;
using C = THandlingComboBoxCloseup;
using T = TWindowTargets;

constexpr auto kSelected = TmvUseTabIndex::mvUseSelectedTabIndex;
constexpr int kPropertyPage = 0;
constexpr int kCostRecPage = 6;
constexpr int kTaxesPage = 7;

TProperty& prop(WindowHandlers& h) { return h.session().prop(); }
// The box's number into field, refused (field kept, user told) when the text
// can't be read or the number can't be true for the box.
bool storeNumber(QObject* sender, TEdMode mode, double& field) {
    return StoreBoxIfChanged(edGetStrFromSender(sender), mode, 1, field, false, sender->objectName());
}
const TWindowTargets& targets() { return windowTargets(); }

template <auto Member>
void target(WindowHandlers&, QObject*) {
    callTarget(targets().*Member);
}
template <auto Member>
void targetWithSender(WindowHandlers&, QObject* sender) {
    callTarget(targets().*Member, sender);
}

// Formats the box in the mode (edFormatSender).
template <TEdMode Mode>
void format(WindowHandlers&, QObject* sender) {
    edFormatSender(sender, Mode);
}
// The exit of a box that keeps the decimals typed, up to three ("4.95" in a
// one-decimal percent box stays 4.95 %, not 5.0 %).
template <TEdMode Mode>
void formatKeepingDecimals(WindowHandlers&, QObject* sender) {
    edFormatSenderKeepingDecimals(sender, Mode);
}
// Formats, then runs the target.
template <TEdMode Mode, auto Member>
void formatThen(WindowHandlers&, QObject* sender) {
    edFormatSender(sender, Mode);
    callTarget(targets().*Member);
}
// The same for a box that keeps the decimals typed.
template <TEdMode Mode, auto Member>
void formatKeepingDecimalsThen(WindowHandlers&, QObject* sender) {
    edFormatSenderKeepingDecimals(sender, Mode);
    callTarget(targets().*Member);
}

// --- entering ------------------------------------------------------------------

void EditEnter(WindowHandlers& h, QObject* sender) {
    auto* edit = qobject_cast<QLineEdit*>(sender);
    if (edit && edit->isEnabled() && !edit->isReadOnly())
        h.window().FOrigEditText = edit->text();
}

void DlgEnter(WindowHandlers& h, QObject* sender) {
    auto* edit = edLineEditOf(qobject_cast<QWidget*>(sender));
    if (edit && !edit->isReadOnly())
        h.window().FOrigEditText = edit->text();
}

// --- changing --------------------------------------------------------------------

void QuickNumUnitsEditChange(WindowHandlers& h, QObject*) {
    if (!h.session().IgnoreControlChange())
        callTarget(targets().HandleQuickNumUnitsEditChange);
}

// --- leaving ---------------------------------------------------------------------

void FutureValueEditExit(WindowHandlers& h, QObject* sender) {
    // A gross rent multiplier is a plain number ("8.25"), the other methods' figures percents.
    const bool grm = prop(h).DR.cfUseFutureValue == TUseFutureValue::cfUseGRM;
    edFormatSenderKeepingDecimals(sender, grm ? edDTC2Nb : edDTPct1Nb);
    callTarget(targets().AutoPopulateFutureValueEdits);
}

void EstIncomeEditExit(WindowHandlers& h, QObject* sender) {
    if (!h.editChanged(sender))
        return;
    h.session().MoveEditsToPropAndRecalc(kSelected);
    // The occupancy follows the vacancy as stored (a refused vacancy changes neither).
    prop(h).DR.cfOccupancy = 100 - prop(h).IR.cfEstVacancyPct;
    callTarget(targets().ShowEstIncome);
}

void EstExpEditExit(WindowHandlers& h, QObject* sender) {
    if (!h.editChanged(sender))
        return;
    h.session().MoveEditsToPropAndRecalc(kSelected);
    callTarget(targets().ShowEstExpenses);
}

void ItmExpensesEditExit(WindowHandlers& h, QObject* sender) {
    if (!h.editChanged(sender))
        return;
    h.session().MoveEditsToPropAndRecalc(kSelected);
    callTarget(targets().ShowItmExpenses, h.window().FExpItmTabYear);
}

void BuyerIncomeEditExit(WindowHandlers& h, QObject* sender) {
    if (!h.editChanged(sender))
        return;
    if (!edFormatSender(sender, edcfDTM2Nb) || !storeNumber(sender, edcfDTM2Nb, prop(h).DR.cfInvestorAnnualIncome))
        return;
    h.session().SetPropChanged();
    ShowEntryPage(kTaxesPage);
}

// A cost-recovery period typed on the cost-recovery page goes to the
// assumptions page's box and into the property.
void costRecYearsExit(WindowHandlers& h, QObject* sender, const char* assumeEdit, double TcfDataRec::*field) {
    if (!storeNumber(sender, edDTC1Nb, prop(h).DR.*field))
        return;
    if (auto* other = h.window().findChild<QLineEdit*>(QLatin1String(assumeEdit)))
        other->setText(edGetStrFromSender(sender));
    ShowEntryPage(kCostRecPage);
}
void CostRecImprovCostRecYrsEditExit(WindowHandlers& h, QObject* sender) {
    costRecYearsExit(h, sender, "AssumeImprovCostRecYrsEdit", &TcfDataRec::cfImprovCostRecoveryYrs);
}
void CostRecPersonalCostRecYrsEditExit(WindowHandlers& h, QObject* sender) {
    costRecYearsExit(h, sender, "AssumePersonalCostRecYrsEdit", &TcfDataRec::cfPersonalCostRecoveryYrs);
}
void assumeYearsExit(WindowHandlers& h, QObject* sender, const char* costRecEdit) {
    edFormatSender(sender, edDTC1Nb);
    if (auto* other = h.window().findChild<QLineEdit*>(QLatin1String(costRecEdit)))
        other->setText(edGetStrFromSender(sender));
}
void AssumeImprovCostRecYrsEditExit(WindowHandlers& h, QObject* sender) {
    assumeYearsExit(h, sender, "CostRecImprovCostRecYrsEdit");
}
void AssumePersonalCostRecYrsEditExit(WindowHandlers& h, QObject* sender) {
    assumeYearsExit(h, sender, "CostRecPersonalCostRecYrsEdit");
}

void UpFrontFundingEditExit(WindowHandlers&, QObject* sender) {
    edFormatSender(sender, edcfDTM2Nb);
    callTarget(targets().HandleUpFrontFundingEditExit, sender);
}

void ItmGsiEscEditExit(WindowHandlers& h, QObject* sender) { HandleItmGsiEscEditExit(h, sender); }
void ItmOtherIncEscEditExit(WindowHandlers& h, QObject* sender) { HandleItmOtherIncEscEditExit(h, sender); }
void ItmExpensesEscEditExit(WindowHandlers& h, QObject* sender) { HandleItmExpensesEscEditExit(h, sender); }
void FinancingTabDlgExit(WindowHandlers& h, QObject*) { FinancingTabCtrlEditExitHandler(h); }
void CloneDescEditExit(WindowHandlers& h, QObject*) { h.entryHandlers().EditCloneDesc(); }

void PropSellerPurchaseDateEditExit(WindowHandlers& h, QObject* sender) {
    const QString typed = edGetStrFromSender(sender);
    if (!edFormatDateSender(sender)) {
        // A date of no calendar: "???" in the box, the stored date kept.
        edPutStrInSender(sender, edBadDateText);
        if (typed.trimmed() != edBadDateText)
            viInfo(edUnreadableTextMessage(typed, edDate));
        return;
    }
    prop(h).DR.cfSellerPurchaseDate = tdStrToDate(edGetStrFromSender(sender));
    callTarget(targets().HandleSellerPurchaseDateChange);
    callTarget(targets().RefreshCostRecAfterPurchaseDate);
}

void PropSellerPurchasePriceEditExit(WindowHandlers& h, QObject* sender) {
    if (!storeNumber(sender, edcfDTM2Nb, prop(h).DR.cfSellerPrice))
        return;
    ShowEntryPage(kPropertyPage);
}

void PropSellerCurrentValueEditExit(WindowHandlers& h, QObject* sender) {
    if (!storeNumber(sender, edcfDTM2Nb, prop(h).DR.cfSellerCurrentValue))
        return;
    ShowEntryPage(kPropertyPage);
}

// The page fills the box at each refresh; only a typed amount is stored.
void BuyerClosingCostsDollarEditExit(WindowHandlers& h, QObject* sender) {
    if (auto* box = qobject_cast<QLineEdit*>(sender); box && !box->isModified())
        return;
    double closing = GetMtgClosingCostsDollarFromDR(1, prop(h).DR);
    if (edFormatSender(sender, edcfDTM2) && storeNumber(sender, edcfDTM2, closing))
        PutMtgClosingCostsDollarInDR(1, prop(h).DR, closing);
    if (auto* box = qobject_cast<QLineEdit*>(sender))
        box->setModified(false);
    // A typed amount: the property is changed and the page's totals follow it.
    HandleClosingCostsCustomDlg(h);
}

void FixFlipEstHoldMonthsEditExit(WindowHandlers& h, QObject*) { h.session().WriteEditsToPropAndDB(kSelected); }

// --- combo boxes -----------------------------------------------------------------

void ComboEnter(WindowHandlers&, QObject* sender) { coSaveSelText(qobject_cast<QComboBox*>(sender)); }

void ComboPopup(WindowHandlers& h, QObject* sender) {
    h.window().FOrigComboText = coGetSelText(qobject_cast<QComboBox*>(sender));
}

// The list of ComboBox10 records the text of BuyerMtgTypeCombo9, as the
// layouts it stands for share that combo's choice.
void BuyerMtgTypeCombo9Popup(WindowHandlers& h, QObject*) {
    h.window().FOrigComboText = coGetSelText(h.window().findChild<QComboBox*>(QStringLiteral("BuyerMtgTypeCombo9")));
}

void SliderComboClosePopup(WindowHandlers&, QObject* sender) {
    auto* combo = qobject_cast<QComboBox*>(sender);
    if (!combo)
        return;
    // The list hides before the box takes the clicked item: the row is set up
    // once the box shows the new choice.
    QTimer::singleShot(0, combo, [combo] {
        if (coRevertIfBlankItem(combo) || coOnChangeBlocked)
            return;
        coBlockOnChange();
        callTarget(targets().InitSliderFromCombo, combo);
        coUnblockOnChange();
    });
}

// --- page controls ---------------------------------------------------------------

int pageOf(QObject* sender) {
    auto* tabs = qobject_cast<QTabWidget*>(sender);
    return tabs ? tabs->currentIndex() : 0;
}

void SelectSlideTabControlChange(WindowHandlers& h, QObject* sender) {
    TcfTabFm& fm = h.window();
    if (!fm.TabFormCreatedAndShown())
        return;
    auto* entryBtn = fm.ctrl<QAbstractButton>(QStringLiteral("DataEntryBtn"));
    if (entryBtn && entryBtn->isChecked()) {
        SaveChangesBeforeAction(fm.PropTree());
        if (fm.FAO && fm.FOrigAO)
            SaveUndoSnapshot(*fm.FAO->Prop, *fm.FOrigAO);
    }
    h.entryHandlers().HandleSelectSlideTabChange(pageOf(sender));
}

template <auto Member>
void onceShown(WindowHandlers& h, QObject*) {
    if (h.window().TabFormCreatedAndShown())
        callTarget(targets().*Member);
}

void ChartsTabControlChange(WindowHandlers& h, QObject*) {
    if (h.window().TabFormCreatedAndShown())
        ShowChartsTab();
}

void BuyerMtgTabControlChange(WindowHandlers& h, QObject*) {
    TcfTabFm& fm = h.window();
    if (!fm.TabFormCreatedAndShown())
        return;
    if (entryServices().showFinancingTab)
        entryServices().showFinancingTab();
    fm.FLastBuyerMtgTabIndex = pageOf(fm.tabControl(QStringLiteral("BuyerMtgTabControl")));
}

// --- track bars ------------------------------------------------------------------

const TYearTrackBar* yearTrackBar(QObject* sender) {
    for (const TYearTrackBar& pair : kYearTrackBars)
        if (sender && sender->objectName() == QLatin1String(pair.trackBar))
            return &pair;
    return nullptr;
}

void TrackBarValueChanging(WindowHandlers& h, QObject* sender) {
    auto* slider = qobject_cast<QSlider*>(sender);
    if (const TYearTrackBar* pair = yearTrackBar(sender); pair && slider)
        h.entryHandlers().SetTrackBarYearsLabel(*pair, slider->value());
}

bool showPoints(WindowHandlers& h) {
    auto* cb = h.window().findChild<QCheckBox*>(QStringLiteral("ChartShowPointsCB"));
    return cb && cb->isChecked();
}

// The chart track bars: called once their shared position has moved.
template <auto Member>
void chartTrackBarChanged(WindowHandlers& h, QObject*) {
    if (!h.window().FSettingTrackBarValue)
        callTarget(targets().*Member, showPoints(h));
}

void CostRecTrackBarValueChanged(WindowHandlers& h, QObject*) {
    if (h.window().FSettingTrackBarValue)
        return;
    callTarget(targets().SetCostRecChartTitle);
    callTarget(targets().RefreshCostRecChart);
}

void CapAddTrackbarValueChanged(WindowHandlers& h, QObject*) {
    if (h.window().FSettingTrackBarValue)
        return;
    callTarget(targets().SetCapAddChartTitle);
    callTarget(targets().RefreshCapAddChart);
}

void IndicatorsTrackbarValueChanged(WindowHandlers&, QObject*) { callTarget(targets().ShowIndicatorsTab); }

void SliderTrackValueChanging(WindowHandlers& h, QObject* sender) {
    if (!h.window().FSettingTrackBarValue)
        callTarget(targets().HandleSliderTrackChange, qobject_cast<QSlider*>(sender));
}
void SliderTrackMouseDown(WindowHandlers& h, QObject*) { h.window().FSliderTrackMouseDown = true; }
void SliderTrack1MouseUp(WindowHandlers& h, QObject* sender) {
    h.window().FSliderTrackMouseDown = false;
    callTarget(targets().HandleSliderTrackChange, qobject_cast<QSlider*>(sender));
}

// --- spin boxes ------------------------------------------------------------------

template <int Which>
void retSpinBoxChange(WindowHandlers& h, QObject*) {
    const auto& guard = targets().RetireSettingSpinBox;
    if (guard && guard(Which))
        return;
    static const char* const kTimers[] = {"retTimer1", "retTimer2", "retTimer3", "retTimer4"};
    if (QTimer* t = h.timer(kTimers[Which - 1])) {
        t->setInterval(250);
        t->start();
    }
}

// --- radio buttons and check boxes ---------------------------------------------------

void unlessIgnoredShowIndicators(WindowHandlers& h, QObject*) {
    if (!h.session().IgnoreControlChange())
        callTarget(targets().ShowIndicatorsTab);
}

void EscalateUsingRBClick(WindowHandlers& h, QObject*) {
    if (!h.session().IgnoreControlChange())
        HandleUseFutureValueChange(h);
}

void AutoPopulateRBClick(WindowHandlers& h, QObject*) {
    if (!h.session().IgnoreControlChange())
        HandleFutureValuePopulateChange(h);
}

void OtherNetRBChange(WindowHandlers& h, QObject*) {
    if (h.session().IgnoreControlChange())
        return;
    h.session().MoveEditsToPropAndRecalc(kSelected);
    callTarget(targets().ShowItmExpenses, h.window().FExpItmTabYear);
}

void Handle100PctDownCBChange(WindowHandlers& h, QObject*) { h.entryHandlers().Handle100PctDownCBChange(); }
void ChartShowPointsCBChange(WindowHandlers&, QObject*) { ShowChartsTab(); }

void GroupShowSummaryCBChange(WindowHandlers& h, QObject*) {
    TcfTabFm& fm = h.window();
    const QSpinBox* year = fm.spinBox(QStringLiteral("GroupSpinbox"));
    if (entryServices().showGroupGrid)
        entryServices().showGroupGrid(year ? year->value() : 1, prop(h).DR.prID1, fm.GetGrIncludeSummaryFromCB());
}

void ExtendedViewCBChange(WindowHandlers&, QObject* sender) {
    auto* cb = qobject_cast<QCheckBox*>(sender);
    if (cb && cb->isChecked())
        viInfoNoBeep(QStringLiteral("You can now drag the right-hand edge;of the program further to the right;to view "
                                    "more years in the spreadsheet."));
}

// --- timers ----------------------------------------------------------------------

void ComboBoxTimerTimer(WindowHandlers& h, QObject*) { h.ComboBoxTimerTimer(); }
void SpreadSheetTimerTimer(WindowHandlers& h, QObject*) { h.SpreadSheetTimerTimer(); }

// --- the close-up actions, by value --------------------------------------------------

template <void (*Action)(WindowHandlers&, QComboBox*)>
void comboAction(WindowHandlers& h, QObject* sender) {
    Action(h, qobject_cast<QComboBox*>(sender));
}

template <auto Member>
void comboTarget(WindowHandlers&, QObject*) {
    callTarget(targets().*Member);
}

struct TCloseupAction {
    C value;
    const char* name;
    THandlerFn fn;
};

const TCloseupAction kCloseupActions[kHandlingComboBoxCloseupCount] = {
    {C::HandlingAnalTypeComboCloseup, "HandlingAnalTypeComboCloseup", nullptr},
    {C::HandlingIncEstItmComboCloseup, "HandlingIncEstItmComboCloseup", comboAction<HandleIncEstItmComboCloseup>},
    {C::HandlingIncMonthlyAnnualComboCloseup, "HandlingIncMonthlyAnnualComboCloseup",
     comboAction<HandleIncMonthlyAnnualComboCloseup>},
    {C::HandlingExpEstItmComboCloseup, "HandlingExpEstItmComboCloseup", comboAction<HandleExpEstItmComboCloseup>},
    {C::HandlingExpMonthlyAnnualComboCloseup, "HandlingExpMonthlyAnnualComboCloseup",
     comboAction<HandleExpMonthlyAnnualComboCloseup>},
    {C::HandlingExpTaxComboClosePopup, "HandlingExpTaxComboClosePopup", comboAction<HandleExpTaxComboCloseup>},
    {C::HandlingExpInsuranceComboClosePopup, "HandlingExpInsuranceComboClosePopup",
     comboAction<HandleExpInsuranceComboCloseup>},
    {C::HandlingExpMgtFeeComboClosePopup, "HandlingExpMgtFeeComboClosePopup", comboAction<HandleExpMgtFeeComboCloseup>},
    {C::HandlingRepResFundingComboClosePopup, "HandlingRepResFundingComboClosePopup",
     comboAction<HandleRepResFundingComboCloseup>},
    {C::HandlingPropOrderByComboClosePopup, "HandlingPropOrderByComboClosePopup",
     comboAction<HandlePropOrderByComboCloseup>},
    {C::HandlingExpExpComboCloseup, "HandlingExpExpComboCloseup", comboAction<HandleEstExpComboCloseup>},
    {C::HandlingBuyerMtgTypeComboClosePopup, "HandlingBuyerMtgTypeComboClosePopup",
     comboAction<HandleBuyerMtgTypeComboCloseup>},
    {C::HandlingSellerMtgTypeComboClosePopup, "HandlingSellerMtgTypeComboClosePopup",
     comboAction<HandleSellerMtgTypeComboCloseup>},
    {C::HandlingPropTypeSelComboClosePopup, "HandlingPropTypeSelComboClosePopup",
     comboAction<HandlePropTypeSelComboCloseup>},
    {C::HandlingAnalTypeSelComboClosePopup, "HandlingAnalTypeSelComboClosePopup",
     comboAction<HandleAnalTypeSelComboCloseup>},
    {C::HandlingSpreadsheetMonthlyAnnualComboCloseup, "HandlingSpreadsheetMonthlyAnnualComboCloseup",
     comboAction<HandleSpreadsheetMonthlyAnnualComboCloseup>},
    {C::HandlngQuickRentComboClosePopup, "HandlngQuickRentComboClosePopup", comboTarget<&T::HandleQuickComboChange>},
    {C::HandlingQuickMtgTypeComboClosePopup, "HandlingQuickMtgTypeComboClosePopup",
     comboTarget<&T::HandleQuickMtgTypeComboChange>},
};

// The 58 edit boxes of EditEnter.
const std::vector<const char*> kEditEnterBoxes = {
    "SliderEdit1",
    "SliderEdit2",
    "SliderEdit3",
    "PropBuyerPurchasePriceEdit",
    "PropSellerCurrentValueEdit",
    "EstOIncomeEscEdit",
    "EstGSIEscalatorEdit",
    "EstGSIEdit",
    "EstVacancyEdit",
    "EstOIncomeEdit",
    "ItmOtherIncEscEdit",
    "ItmGsiEscEdit",
    "EstExpensesEscEdit",
    "EstExpEdit",
    "ItmExpensesEscEdit",
    "ExpMgtFeeDolEdit",
    "ExpTaxDolEdit",
    "ExpTaxPctEdit",
    "ExpMgtFeePctEdit",
    "ExpRepairMaintEdit",
    "ExpInsurancePctEdit",
    "ExpInsuranceDolEdit",
    "MIRRFinanceRateEdit",
    "MirrReinvestRateEdit",
    "CostToSellPctEdit",
    "NpvDiscountRateEdit",
    "MutualFundPctEdit",
    "BankCDPctEdit",
    "FutureValueEdit1",
    "FutureValueEdit2",
    "FutureValueEdit3",
    "FutureValueEdit4",
    "AppreciationEdit",
    "RepResDollarsEdit",
    "RepResPctGOIEdit",
    "CostRecPersonalCostRecYrsEdit",
    "CostRecImprovCostRecYrsEdit",
    "AssumeImprovCostRecYrsEdit",
    "AssumePersonalCostRecYrsEdit",
    "BuyerIncomeEdit",
    "StateCapGainTaxRateEdit",
    "CostRecTaxRateEdit",
    "FedCapGainTaxRateEdit",
    "Edit1",
    "FixFlipPurchasePriceEdit",
    "FixFlipAfterRepairValueEdit",
    "ffRECommissionEdit",
    "FixFlipEstHoldMonthsEdit",
    "QuickAppreciationEdit",
    "QuickDownPmtPctEdit",
    "QuickExpensesEdit",
    "QuickAmortPeriodEdit",
    "QuickInterestEdit",
    "QuickPriceEdit",
    "QuickVacancyEdit",
    "QuickGSIEdit",
    "QuickNumUnitsEdit",
    "QuickInterestOnlyMonthsEdit",
};

const std::vector<const char*> kBuyerMtgTypeCombos = {
    "BuyerMtgTypeCombo0", "BuyerMtgTypeCombo1", "BuyerMtgTypeCombo2",  "BuyerMtgTypeCombo3",
    "BuyerMtgTypeCombo4", "BuyerMtgTypeCombo5", "BuyerMtgTypeCombo6",  "BuyerMtgTypeCombo7",
    "BuyerMtgTypeCombo8", "BuyerMtgTypeCombo9", "BuyerMtgTypeCombo10", "BuyerMtgTypeCombo11",
};

// A close-up row: the combo box's value for the timer.
THandlerRow closeup(const char* handler, std::vector<const char*> controls, C value, bool elsewhere = false) {
    return {E::ComboCloseup, handler, std::move(controls), nullptr, value, elsewhere};
}

const std::vector<THandlerRow>& rows() {
    static const std::vector<THandlerRow> r = [] {
        std::vector<THandlerRow> t = {
            // Entering an edit box.
            {E::Enter, "EditEnter", kEditEnterBoxes, EditEnter},
            {E::Enter, "RepResBuyerFundingEditEnter", {"RepResBuyerFundingEdit"}, EditEnter},
            {E::Enter, "RepResSellerFundingEditEnter", {"RepResSellerFundingEdit"}, EditEnter},
            {E::Enter,
             "DlgEnter",
             {"ffMarketingExpensesDlg", "ffEscrowSaleFeesDlg", "ffAdditionalSaleFeesDlg", "ffPropertyTaxDlg",
              "ffInsuranceDlg", "ffTicDlg"},
             DlgEnter},
            // Changing an edit box: the change bodies (entry/change_bodies.h), and
            // the quick analysis's unit count besides.
            {E::Change, "QuickNumUnitsEditChange", {"QuickNumUnitsEdit"}, QuickNumUnitsEditChange},
            // Leaving an edit box.
            {E::Exit,
             "Pct1Exit",
             {"EstExpensesEscEdit", "StateCapGainTaxRateEdit", "CostRecTaxRateEdit", "FedCapGainTaxRateEdit",
              "ffRECommissionEdit"},
             formatKeepingDecimals<edDTPct1Nb>},
            {E::Exit,
             "Dbl1Exit",
             {"CostToSellPctEdit", "NpvDiscountRateEdit", "MutualFundPctEdit", "BankCDPctEdit", "AppreciationEdit"},
             formatKeepingDecimals<edDTC1Nb>},
            {E::Exit, "Dbl2Exit", {"MIRRFinanceRateEdit", "MirrReinvestRateEdit"}, format<edcfDTM2Nb>},
            {E::Exit,
             "DollarExit",
             {"PropBuyerPurchasePriceEdit", "FixFlipPurchasePriceEdit", "FixFlipAfterRepairValueEdit"},
             format<edcfDTM2>},
            {E::Exit, "FutureValueEdit1Exit", {"FutureValueEdit1"}, FutureValueEditExit},
            {E::Exit, "FutureValueEdit2Exit", {"FutureValueEdit2"}, FutureValueEditExit},
            {E::Exit,
             "EstIncomeEditExit",
             {"EstOIncomeEscEdit", "EstGSIEscalatorEdit", "EstGSIEdit", "EstVacancyEdit", "EstOIncomeEdit"},
             EstIncomeEditExit},
            {E::Exit, "EstExpEditExit", {"EstExpEdit"}, EstExpEditExit},
            {E::Exit,
             "ItmExpensesEditExit",
             {"ExpMgtFeeDolEdit", "ExpTaxDolEdit", "ExpTaxPctEdit", "ExpMgtFeePctEdit", "ExpRepairMaintEdit",
              "ExpInsurancePctEdit", "ExpInsuranceDolEdit"},
             ItmExpensesEditExit},
            {E::Exit, "BuyerIncomeEditExit", {"BuyerIncomeEdit"}, BuyerIncomeEditExit},
            {E::Exit,
             "CostRecImprovCostRecYrsEditExit",
             {"CostRecImprovCostRecYrsEdit"},
             CostRecImprovCostRecYrsEditExit},
            {E::Exit,
             "CostRecPersonalCostRecYrsEditExit",
             {"CostRecPersonalCostRecYrsEdit"},
             CostRecPersonalCostRecYrsEditExit},
            {E::Exit, "AssumeImprovCostRecYrsEditExit", {"AssumeImprovCostRecYrsEdit"}, AssumeImprovCostRecYrsEditExit},
            {E::Exit,
             "AssumePersonalCostRecYrsEditExit",
             {"AssumePersonalCostRecYrsEdit"},
             AssumePersonalCostRecYrsEditExit},
            {E::Exit,
             "UpFrontFundingEditExit",
             {"RepResSellerFundingEdit", "RepResBuyerFundingEdit"},
             UpFrontFundingEditExit},
            {E::Exit, "RepResPctGOIEditExit", {"RepResPctGOIEdit"}, target<&T::HandleRepResPctGOIEditExit>},
            {E::Exit, "RepResDollarsEditExit", {"RepResDollarsEdit"}, target<&T::HandleRepResDollarsEditExit>},
            {E::Exit, "ItmGsiEscEditExit", {"ItmGsiEscEdit"}, ItmGsiEscEditExit},
            {E::Exit, "ItmOtherIncEscEditExit", {"ItmOtherIncEscEdit"}, ItmOtherIncEscEditExit},
            {E::Exit, "ItmExpensesEscEditExit", {"ItmExpensesEscEdit"}, ItmExpensesEscEditExit},
            {E::Exit,
             "FinancingTabDlgExit",
             {"BuyerOtherCostsDlg", "SellerInitOthercostsDlg", "Edit2"},
             FinancingTabDlgExit},
            {E::Exit, "CloneDescEditExit", {"Edit1"}, CloneDescEditExit},
            {E::Exit, "PropSellerPurchaseDateEditExit", {"PropSellerPurchaseDateEdit"}, PropSellerPurchaseDateEditExit},
            {E::Exit,
             "PropSellerPurchasePriceEditExit",
             {"PropSellerPurchasePriceEdit"},
             PropSellerPurchasePriceEditExit},
            {E::Exit, "PropSellerCurrentValueEditExit", {"PropSellerCurrentValueEdit"}, PropSellerCurrentValueEditExit},
            {E::Exit,
             "BuyerClosingCostsDollarEditExit",
             {"BuyerClosingCostsDollarEdit"},
             BuyerClosingCostsDollarEditExit},
            {E::Exit,
             "SliderEditExit",
             {"SliderEdit1", "SliderEdit2", "SliderEdit3"},
             targetWithSender<&T::HandleSliderEditExit>},
            {E::Exit, "FixFlipEstHoldMonthsEditExit", {"FixFlipEstHoldMonthsEdit"}, FixFlipEstHoldMonthsEditExit},
            {E::Exit,
             "RetPersonalIntegerEditExit",
             {"retRetirementAgeEdit", "retCurrentAgeEdit"},
             formatThen<edIntNb, &T::StoreRetirePersonalData>},
            {E::Exit,
             "RetPersonalDollarEditExit",
             {"retInvestingDollarsEdit", "retDollarsToRetireEdit"},
             formatThen<edcfDTM2, &T::StoreRetirePersonalData>},
            {E::Exit,
             "QuickPct1EditExit",
             {"QuickInterestEdit"},
             formatKeepingDecimalsThen<edDTPct2, &T::UpdateQuickAnalysis>},
            {E::Exit,
             "QuickPct0EditExit",
             {"QuickAppreciationEdit", "QuickDownPmtPctEdit", "QuickExpensesEdit", "QuickVacancyEdit"},
             formatKeepingDecimalsThen<edDTPct0, &T::UpdateQuickAnalysis>},
            {E::Exit,
             "QuickDbl0EditExit",
             {"QuickAmortPeriodEdit", "QuickNumUnitsEdit"},
             formatThen<edDTC0, &T::UpdateQuickAnalysis>},
            {E::Exit,
             "QuickMoney0EditExit",
             {"QuickPriceEdit", "QuickGSIEdit"},
             formatThen<edDTM0, &T::UpdateQuickAnalysis>},
            {E::Exit,
             "QuickInterestOnlyMonthsEditExit",
             {"QuickInterestOnlyMonthsEdit"},
             formatThen<edDTC0Nb, &T::UpdateQuickAnalysis>},
        };
        // Combo boxes: entering, the lists opening.
        std::vector<const char*> enter = {"PropOrderByCombo", "AnalTypeSelCombo", "PropTypeSelCombo",
                                          "SliderCombo1",     "SliderCombo2",     "SliderCombo3"};
        enter.insert(enter.end(), kBuyerMtgTypeCombos.begin() + 1, kBuyerMtgTypeCombos.end());
        for (const char* name :
             {"SellerMtgTypeCombo", "IncMonthlyAnnualCombo", "IncEstItmCombo", "ExpEstItmCombo",
              "ExpMonthlyAnnualCombo", "EstExpCombo", "ExpMgtFeeCombo", "ExpTaxCombo", "ExpInsuranceCombo",
              "SpreadsheetMonthlyAnnualCombo", "QuickRentCombo", "QuickMtgTypeComboBox"})
            enter.push_back(name);
        t.push_back({E::ComboEnter, "ComboEnter", enter, ComboEnter});
        t.push_back({E::ComboLeave, "ComboEnter", {"BuyerMtgTypeCombo0"}, ComboEnter});
        std::vector<const char*> popup = {"PropOrderByCombo", "AnalTypeSelCombo", "PropTypeSelCombo"};
        popup.insert(popup.end(), kBuyerMtgTypeCombos.begin(), kBuyerMtgTypeCombos.end());
        for (const char* name : {"SellerMtgTypeCombo", "IncMonthlyAnnualCombo", "IncEstItmCombo", "ExpEstItmCombo",
                                 "ExpMonthlyAnnualCombo", "EstExpCombo", "ExpMgtFeeCombo", "ExpTaxCombo",
                                 "ExpInsuranceCombo", "RepResFundingCombo", "SpreadsheetMonthlyAnnualCombo"})
            popup.push_back(name);
        t.push_back({E::ComboPopup, "ComboPopup", popup, ComboPopup});
        t.push_back({E::ComboPopup, "BuyerMtgTypeCombo9Popup", {"ComboBox10"}, BuyerMtgTypeCombo9Popup});
        t.push_back({E::ComboPopup, "QuickMtgTypeComboBoxPopup", {"QuickMtgTypeComboBox"}, ComboPopup});
        // Close-ups, recorded for the combo-box timer. The loan-type combos of
        // the Financing page are bound by the input pages, which run the same
        // type change after the list has closed.
        t.push_back(closeup("IncEstItmComboClosePopup", {"IncEstItmCombo"}, C::HandlingIncEstItmComboCloseup));
        t.push_back(closeup("IncEstItmMonthlyAnnualComboClosePopup", {"IncMonthlyAnnualCombo"},
                            C::HandlingIncMonthlyAnnualComboCloseup));
        t.push_back(closeup("ExpEstItmComboClosePopup", {"ExpEstItmCombo"}, C::HandlingExpEstItmComboCloseup));
        t.push_back(closeup("ExpEstItmMonthlyAnnualComboClosePopup", {"ExpMonthlyAnnualCombo"},
                            C::HandlingExpMonthlyAnnualComboCloseup));
        t.push_back(closeup("ExpTaxComboClosePopup", {"ExpTaxCombo"}, C::HandlingExpTaxComboClosePopup));
        t.push_back(
            closeup("ExpInsuranceComboClosePopup", {"ExpInsuranceCombo"}, C::HandlingExpInsuranceComboClosePopup));
        t.push_back(closeup("ExpMgtFeeComboClosePopup", {"ExpMgtFeeCombo"}, C::HandlingExpMgtFeeComboClosePopup));
        t.push_back(
            closeup("RepResFundingComboClosePopup", {"RepResFundingCombo"}, C::HandlingRepResFundingComboClosePopup));
        t.push_back(closeup("PropOrderByComboClosePopup", {"PropOrderByCombo"}, C::HandlingPropOrderByComboClosePopup));
        t.push_back(closeup("EstExpComboClosePopup", {"EstExpCombo"}, C::HandlingExpExpComboCloseup));
        t.push_back(
            closeup("BuyerMtgTypeComboClosePopup", kBuyerMtgTypeCombos, C::HandlingBuyerMtgTypeComboClosePopup, true));
        t.push_back(closeup("BuyerMtgTypeComboClosePopup",
                            {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5", "ComboBox6", "ComboBox7",
                             "ComboBox8", "ComboBox9", "ComboBox10", "ComboBox11"},
                            C::HandlingBuyerMtgTypeComboClosePopup));
        t.push_back(closeup("SellerMtgTypeComboClosePopup", {"SellerMtgTypeCombo"},
                            C::HandlingSellerMtgTypeComboClosePopup, true));
        t.push_back(closeup("PropTypeSelComboClosePopup", {"PropTypeSelCombo"}, C::HandlingPropTypeSelComboClosePopup));
        t.push_back(closeup("AnalTypeSelComboClosePopup", {"AnalTypeSelCombo"}, C::HandlingAnalTypeSelComboClosePopup));
        t.push_back(closeup("SpreadsheetMonthlyAnnualComboClosePopup", {"SpreadsheetMonthlyAnnualCombo"},
                            C::HandlingSpreadsheetMonthlyAnnualComboCloseup));
        t.push_back(closeup("QuickRentComboClosePopup", {"QuickRentCombo"}, C::HandlngQuickRentComboClosePopup));
        t.push_back(closeup("QuickMtgTypeComboBoxClosePopup", {"QuickMtgTypeComboBox"},
                            C::HandlingQuickMtgTypeComboClosePopup));
        t.push_back({E::SliderCloseup,
                     "SliderComboClosePopup",
                     {"SliderCombo1", "SliderCombo2", "SliderCombo3"},
                     SliderComboClosePopup});
        // Page controls.
        const std::vector<THandlerRow> pages = {
            {E::Page, "BtnNotebookChange", {"BtnNotebook"}, nullptr, {}, true},
            {E::Page, "DataEntryTabControlChange", {"DataEntryTabControl"}, nullptr, {}, true},
            {E::Page, "DataAnalysisTabControlChange", {"DataAnalysisTabControl"}, nullptr, {}, true},
            {E::Page, "FixFlipTabControlChange", {"FixFlipTabControl"}, nullptr, {}, true},
            {E::Page, "SelectSlideTabControlChange", {"SelectSlideTabControl"}, SelectSlideTabControlChange},
            {E::Page, "SpreadGridTabControlChange", {"SpreadGridTabControl"}, nullptr, {}, true},
            {E::Page, "ChartsTabControlChange", {"ChartsTabControl"}, ChartsTabControlChange},
            {E::Page, "CapAddTabControlChange", {"CapAddTabControl"}, onceShown<&T::HandleCapAddTabChange>},
            {E::Page, "BuyerMtgTabControlChange", {"BuyerMtgTabControl"}, nullptr, {}, true},
            {E::Page, "BuyerMtgTabControlChange", {"ffBuyerMtgTabControl"}, BuyerMtgTabControlChange},
            {E::Page, "SellerMtgTabControlChange", {"SellerMtgTabControl"}, nullptr, {}, true},
            {E::Page,
             "RepResAnnualUpfrontTabControlChange",
             {"RepResAnnualUpfrontTabControl"},
             onceShown<&T::HandleRepResAnnualUpfrontTabControlChange>},
            {E::Page, "RetireTabControlChange", {"RetireTabControl"}, target<&T::HandleRetireTabChange>},
        };
        t.insert(t.end(), pages.begin(), pages.end());
        // Grids: the cell validations (the other events go to the grid objects themselves).
        t.push_back({E::GridValidate, "CapAddHistoryGridCellEditValidateData", {"CapAddHistoryGrid"}, nullptr});
        t.push_back({E::GridValidate, "CapAddFutureGridCellEditValidateData", {"CapAddFutureGrid"}, nullptr});
        t.push_back({E::GridValidate, "RepResGridCellEditValidateData", {"RepResGrid"}, nullptr});
        t.push_back({E::GridSelect, "CapAddFutureGridSelectCell", {"CapAddFutureGrid"}, nullptr});
        // Track bars.
        const std::vector<THandlerRow> tracks = {
            {E::TrackChanging, "IndicatorsTrackbarValueChanging", {"IndicatorsTrackbar"}, TrackBarValueChanging},
            {E::TrackChanging, "CostRecTrackBarValueChanging", {"CostRecTrackBar"}, TrackBarValueChanging},
            {E::TrackChanging, "CapAddTrackbarValueChanging", {"CapAddTrackbar"}, TrackBarValueChanging},
            {E::TrackChanging, "AnnualTrackBarValueChanging", {"AnnualTrackBar"}, TrackBarValueChanging},
            {E::TrackChanging, "EquityTrackBarValueChanging", {"EquityTrackBar"}, TrackBarValueChanging},
            {E::TrackChanging, "ComparisonTrackbarValueChanging", {"ComparisonTrackbar"}, TrackBarValueChanging},
            {E::TrackChanged,
             "AnnualTrackBarValueChanged",
             {"AnnualTrackBar"},
             chartTrackBarChanged<&T::ShowAnnualChart>},
            {E::TrackChanged,
             "EquityTrackBarValueChanged",
             {"EquityTrackBar"},
             chartTrackBarChanged<&T::ShowEquityChart>},
            {E::TrackChanged,
             "ComparisonTrackbarValueChanged",
             {"ComparisonTrackbar"},
             chartTrackBarChanged<&T::ShowComparisonChart>},
            {E::TrackChanged, "CostRecTrackBarValueChanged", {"CostRecTrackBar"}, CostRecTrackBarValueChanged},
            {E::TrackChanged, "CapAddTrackbarValueChanged", {"CapAddTrackbar"}, CapAddTrackbarValueChanged},
            {E::TrackChanged, "IndicatorsTrackbarValueChanged", {"IndicatorsTrackbar"}, IndicatorsTrackbarValueChanged},
            {E::TrackChanging,
             "SliderTrackValueChanging",
             {"SliderTrack1", "SliderTrack2", "SliderTrack3"},
             SliderTrackValueChanging},
            {E::TrackDown,
             "SliderTrackMouseDown",
             {"SliderTrack1", "SliderTrack2", "SliderTrack3"},
             SliderTrackMouseDown},
            {E::TrackUp, "SliderTrack1MouseUp", {"SliderTrack1", "SliderTrack2", "SliderTrack3"}, SliderTrack1MouseUp},
        };
        t.insert(t.end(), tracks.begin(), tracks.end());
        // Spin boxes.
        const std::vector<THandlerRow> spins = {
            {E::Spin, "ApodSpinBoxChangeTracking", {"ApodSpinBox"}, nullptr, {}, true},
            {E::Spin, "ReturnSpinBoxChangeTracking", {"ReturnSpinBox"}, nullptr, {}, true},
            {E::Spin, "SpreadsheetSpinBoxChangeTracking", {"SpreadsheetSpinBox"}, nullptr, {}, true},
            {E::Spin, "GroupSpinboxChangeTracking", {"GroupSpinbox"}, target<&T::HandleGroupSpinboxChange>},
            {E::Spin, "EstIncSpinBoxChangeTracking", {"EstIncSpinBox"}, nullptr, {}, true},
            {E::Spin, "ItmIncSpinBoxChangeTracking", {"ItmIncSpinBox"}, nullptr, {}, true},
            {E::Spin, "QuickSpinboxChangeTracking", {"QuickSpinbox"}, target<&T::HandleQuickSpinboxChange>},
            {E::Spin,
             "retPHNumPropsToPurchaseSpinBoxChangeTracking",
             {"retPHNumPropsToPurchaseSpinBox"},
             retSpinBoxChange<1>},
            {E::Spin,
             "retPHPurchaseCycleYearsSpinBoxChangeTracking",
             {"retPHPurchaseCycleYearsSpinBox"},
             retSpinBoxChange<2>},
            {E::Spin,
             "retPSInitialPurchasesSpinBoxChangeTracking",
             {"retPSInitialPurchasesSpinBox"},
             retSpinBoxChange<3>},
            {E::Spin,
             "retPSRepeatPurchasesSpinBoxChangeTracking",
             {"retPSRepeatPurchasesSpinBox"},
             retSpinBoxChange<4>},
        };
        t.insert(t.end(), spins.begin(), spins.end());
        // Radio buttons and check boxes.
        const std::vector<THandlerRow> buttons = {
            {E::Toggled,
             "IndicatorsRBChange",
             {"rbCapRate", "rbGRM", "rbCashOnCash", "rbDCR", "rbDefaultRatio", "rbReturnOnGrossEquity",
              "rbIrrBeforeTax", "rbIrrAfterTax", "rbNpvAfterTax"},
             unlessIgnoredShowIndicators},
            {E::Clicked, "IndicatorsAnnualRBClick", {"IndicatorsAnnualRB"}, unlessIgnoredShowIndicators},
            {E::Clicked, "IndicatorsRawRBClick", {"IndicatorsRawRB"}, target<&T::ShowIndicatorsTab>},
            {E::Clicked, "EscalateUsingRBClick", {"AppreciationRB", "MktCapRateRB", "MktGrmRB"}, EscalateUsingRBClick},
            {E::Clicked, "AutoPopulateRBClick", {"AutoPopulateRB", "ManualEditRB"}, AutoPopulateRBClick},
            {E::Toggled,
             "OtherNetRBChange",
             {"SingleNetRB", "DoubleNetRB", "TripleNetRB", "OtherNetRB"},
             OtherNetRBChange},
            {E::Toggled,
             "ROIRBChange",
             {"roiUseAccumulatedInvestmentRB", "roiUseInitialInvestmentRB"},
             nullptr,
             {},
             true},
            {E::CheckChanged, "Buyer100PctDownCBChange", {"Buyer100PctDownCB", "CheckBox1"}, Handle100PctDownCBChange},
            {E::CheckChanged, "Seller100PctDownCBChange", {"Seller100PctDownCB"}, Handle100PctDownCBChange},
            {E::CheckChanged, "ChartShowPointsCBChange", {"ChartShowPointsCB"}, ChartShowPointsCBChange},
            {E::CheckChanged, "retPHShowPointsCBChange", {"retPHShowPointsCB"}, target<&T::ShowRetirePHResultsChart>},
            {E::CheckChanged, "retPSShowPointsCBChange", {"retPSShowPointsCB"}, target<&T::ShowRetirePSResultsChart>},
            {E::Toggled,
             "retPurchaseRBChange",
             {"retPurchaseNowRB", "retPurchaseAtIntervalsRB"},
             target<&T::HandleRetPurchaseRBChange>},
            {E::CheckChanged,
             "GroupShowFullAddressCBChange",
             {"GroupShowFullAddressCB"},
             target<&T::HandleGroupShowFullAddressChange>},
            {E::CheckChanged, "GroupShowSummaryCBChange", {"GroupShowSummaryCB"}, GroupShowSummaryCBChange},
            {E::CheckChanged, "ExtendedViewCBChange", {"ExtendedViewCB"}, ExtendedViewCBChange},
        };
        t.insert(t.end(), buttons.begin(), buttons.end());
        return t;
    }();
    return r;
}

const TTimerRow kTimers[] = {
    {"ComboBoxTimer", "ComboBoxTimerTimer", ComboBoxTimerTimer},
    {"SpreadSheetTimer", "SpreadSheetTimerTimer", SpreadSheetTimerTimer},
    {"GroupTimer", "GroupTimerTimer", target<&T::RefreshGroupGridForSpinYear>},
    {"CapAddHistGT", "CapAddHistGTTimer", target<&T::HandleCapAddHistGridTimer>},
    {"CapAddFutureGT", "CapAddFutureGTTimer", target<&T::HandleCapAddFutureGridTimer>},
    {"RepResGT", "RepResGTTimer", target<&T::HandleRepResGTTimer>},
    {"retTimer1", "retTimer1Timer", target<&T::HandleRetTimer1>},
    {"retTimer2", "retTimer2Timer", target<&T::HandleRetTimer2>},
    {"retTimer3", "retTimer3Timer", target<&T::HandleRetTimer3>},
    {"retTimer4", "retTimer4Timer", target<&T::HandleRetTimer4>},
};

}  // namespace

std::span<const THandlerRow> HandlerRows() { return rows(); }
std::span<const TTimerRow> TimerRows() { return kTimers; }

THandlerFn ComboCloseupAction(THandlingComboBoxCloseup value) {
    const auto i = size_t(value);
    return i < std::size(kCloseupActions) ? kCloseupActions[i].fn : nullptr;
}

const char* ComboCloseupName(THandlingComboBoxCloseup value) {
    const auto i = size_t(value);
    return i < std::size(kCloseupActions) ? kCloseupActions[i].name : "";
}
