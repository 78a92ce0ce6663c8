/*
 * Connects the main window's controls with the commands they run. One table pairs a handler name
 * with its controls, a routine name and two flags; a second table leads names the window lacks to
 * the control that plays their part. Binding gives actions and buttons a signal connection and
 * other widgets an event filter, and both end in RunWindowCommand, which finds the row, saves
 * first where the row asks for it, and calls the routine from a hash whose entries can be
 * replaced. While a command runs, a file-level pointer holds the control that started it, so that
 * a routine can put the caret back into the clicked box.
 */
#include "app/commands/window_commands.h"

#include "analysis/fixflip/fixflip_page.h"
#include "analysis/pages/indicators_page.h"

#include "analysis/analysis_points.h"
#include "analysis/syndication/syndication_page.h"
#include "app/commands/help_commands.h"
#include "app/commands/print_commands.h"
#include "app/commands/property_commands.h"
#include "app/commands/property_editors.h"
#include "app/handlers/window_actions.h"
#include "app/handlers/window_handlers.h"
#include "app/handlers/window_targets.h"
#include "app/main_refresh.h"
#include "app/main_window.h"
#include "app/presentations/presentations.h"
#include "app/prop_tree.h"
#include "app/video_help.h"
#include "app/wiring/entry_points.h"
#include "app/wiring/main_window_entry.h"
#include "common/forms/message_questions.h"
#include "common/math/numeric.h"
#include "common/message_helpers.h"
#include "common/reset_list.h"
#include "common/services.h"
#include "common/ui/form_helpers.h"
#include "common/ui/list_helpers.h"
#include "entry/change_handlers.h"
#include "entry/entry_services.h"
#include "entry/input_pages.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/desc_amount.h"
#include "model/mortgage_amounts.h"
#include "model/property.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QSet>
#include <QTreeWidget>

#include <cmath>

// The handler name is the key of a row: rowOf returns the first match, so a second row with the
// same name would not be reached. Routine names may repeat: NewBtnClick, ProAddBtnClick,
// NewMenuClick and AddNewProperty1Click all run HandleNewBtnClick. A routine name must also be a
// key of windowCommandTargets(), or the row does nothing, without a message.
const std::vector<TWindowCommandDef>& windowCommandTable() {
    // handler, controls, saves first, routine, a key opens it
    static const std::vector<TWindowCommandDef> t = {
        // Top row and page buttons
        {"NewBtnClick", {"NewBtn"}, true, "HandleNewBtnClick"},
        {"ProAddBtnClick", {"ProAddBtn"}, true, "HandleNewBtnClick"},
        {"CopyBtnClick", {"CopyBtn"}, true, "HandleCopyBtnClick"},
        {"UndoBtnClick", {"UndoBtn"}, false, "HandleUndoClick"},
        {"cfTabsDelBtnClick", {"cfTabsDelBtn"}, true, "DeleteSelectedProperties"},
        {"cfTabsHelpBtnClick", {"cfTabsHelpBtn", "TMSFMXBitmap4"}, false, "PopUpHelpMenu"},
        {"MainPrintBtn", {"cfTabsPrintBtn", "cfTabsPrintBtnBmp", "TMSFMXImage4", "TMSFMXImage6"}, true, "PrintCommand"},
        {"BlankFormsBtnClick", {"BlankFormsBtn"}, false, "BlankFormsCommand"},
        {"PropertyDataEditBtnClick",
         {"PropertyDataEditBtn",
          "PropertyDataBitmap",
          "Panel20",
          "Label151",
          "Panel24",
          "Label153",
          "Panel31",
          "Label155",
          "Panel44",
          "Label157",
          "Panel46",
          "Label158",
          "Panel48",
          "Label159",
          "Panel52",
          "Label160",
          "Panel53",
          "Label161",
          "Panel56",
          "Label162",
          "Button3",
          "TMSFMXBitmap7",
          "QuickPropertyDataEditBtn",
          "TMSFMXBitmap12"},
         false,
         "EditPropertyMainData"},
        {"OtherDataEditBtnClick", {"OtherDataEditBtn", "OtherDataEditBmp"}, false, "EditPropertyOtherData"},
        {"EditRepResBtnClick", {"Button1", "TMSFMXBitmap2"}, false, "AskEditFundedReserves"},
        {"CapAddChartHelpBtnClick", {"CapAddChartHelpBtn"}, false, "ShowCapAddChartHelp"},
        {"PropImageClick",
         {"PropImagePanel", "PropImage", "ClickForPhotoLbl", "FixFlipPropImagePanelDummy", "Label99"},
         false,
         "EditPropertyPhotos"},
        // Edit boxes that open a dialog
        {"PersonSelComboClick", {"PersonSelCombo", "PersonSelComboBtn"}, false, "SelectPersonFilter", true},
        {"KeywordSelComboClick", {"KeywordSelCombo", "KeywordSelComboBtn"}, false, "SelectKeywordFilter", true},
        {"DiscounPriceDlgClick",
         {"DiscountPriceDlg", "DiscountPriceDlgBtn", "MarketPriceDlg", "MarketPriceDlgBtn", "DiscountDollarsDlg",
          "DiscountDollarsDlgBtn", "DiscountPctDlg", "DiscountPctDlgBtn"},
         false,
         "EditDiscount",
         true},
        {"LandDollarDlgClick",
         {"LandDollarDlg", "LandDollarDlgBtn", "ImprovDollarDlg", "ImprovDollarDlgBtn", "PersonalDollarDlg",
          "PersonalDollarDlgBtn", "LandPctDlg", "LandPctDlgBtn", "ImprovPctDlg", "ImprovPctDlgBtn", "PersonalPctDlg",
          "PersonalPctDlgBtn"},
         false,
         "EditBasisAllocation",
         true},
        {"BasisAdjDlgClick", {"BasisAdjDlg", "EllipsesEditButton48"}, false, "EditBasisAdjustments", true},
        {"InvestorStatusDlgClick", {"InvestorStatusDlg", "InvestorStatusDlgBtn"}, false, "EditInvestorStatus", true},
        {"MarginalTaxRateComboClick",
         {"MarginalTaxRateCombo", "MarginalTaxRateComboBtn"},
         false,
         "EditTaxBracket",
         true},
        {"ItmOtherIncomeDlgClick", {"ItmOtherIncomeDlg", "ItmOtherIncomeDlgBtn"}, false, "EditOtherIncomeList", true},
        {"EditFutureOtherIncomeBtnClick", {"EditFutureOtherIncomeBtn"}, false, "EditOtherIncomeByYear"},
        {"EditFutureExpensesBtnClick",
         {"EditFutureExpensesBtn", "TMSFMXBitmap15", "TMSFMXBitmap6"},
         false,
         "EditExpensesByYear"},
        {"ItmGSIDlgClick", {"ItmGSIDlg", "ItmGSIDlgBtn"}, false, "EditItemizedIncomeFromGSI", true},
        {"ItmVacancyDlgClick", {"ItmVacancyDlg", "ItmVacancyDlgBtn"}, false, "EditItemizedIncomeFromVacancy", true},
        {"ExpUtilitiesEditClick", {"ExpUtilitiesEdit", "ExpUtilitiesEditBtn"}, false, "EditUtilities", true},
        {"ExpServicesEditClick", {"ExpServicesEdit", "ExpServicesEditBtn"}, false, "EditServices", true},
        {"ExpOtherExpensesEditClick", {"ExpOtherExpensesEdit", "ExpOtherExpensesEditBtn"}, false, "EditOtherExpenses", true},
        {"BuyerOtherCostsDlgClick",
         {"BuyerOtherCostsDlg", "BuyerOtherCostsDlgBtn", "SellerInitOthercostsDlg", "SellerInitOthercostsDlgBtn"},
         false,
         "EditOtherCosts",
         true},
        // Help buttons of the analysis pages
        {"retInputDataHelpBtnClick", {"retInputDataHelpBtn", "TMSFMXImage7"}, false, "RetireInputDataHelp"},
        {"retPHHelpBtnClick", {"retPHHelpBtn", "TMSFMXImage5"}, false, "RetirePurchaseHoldHelp"},
        {"retPSHelpBtnClick", {"retPSHelpBtn", "TMSFMXImage8"}, false, "RetirePurchaseSellHelp"},
        {"retPrintPHReportBtnClick", {"retPrintPHReportBtn"}, false, "ExecuteRetirePrintFm"},
        {"retPrintPSReportBtnClick", {"retPrintPSReportBtn"}, false, "ExecuteRetirePrintFm"},
        {"SyndicationEditBtnClick", {"SyndicationEditBtn", "SyndicationEditBtnBmp"}, false, "EditSyndication"},
        {"SyndicationTabHelpBtnClick",
         {"SyndicationTabHelpBtn", "SyndicationTabHelpBtnImage"},
         false,
         "SyndicationHelp"},
        // Main menu
        {"ShowHelpClick", {"AboutQuorvaneAnalyzerMenu"}, false, "ShowVideoHelpFm"},
        {"PrintMenuClick", {"PrintMenu"}, true, "PrintCommand"},
        {"NewMenuClick", {"NewMenu"}, true, "HandleNewBtnClick"},
        {"SaveAsMenuClick", {"SaveAsMenu"}, true, "HandleCopyBtnClick"},
        {"ActualProformaMenuClick", {"ActualProformaMenu"}, true, "AskCreateActualProformaPair"},
        {"DeleteMenuClick", {"DeleteMenu"}, true, "DeleteSelectedProperties"},
        {"UndoMenuClick", {"UndoMenu"}, false, "HandleUndoClick"},
        {"MenuItem2Click", {"MenuItem2"}, false, "EditUserInfo"},
        {"MenuItem4Click", {"MenuItem4"}, false, "EditNewPropertyDefaults"},
        // The property list's popup menu
        {"AddNewProperty1Click", {"AddNewProperty1"}, true, "HandleNewBtnClick"},
        {"AddCopyofProperty1Click", {"AddCopyofProperty1"}, true, "HandleCopyBtnClick"},
        {"ActualProformaMenuPopClick", {"ActualProformaMenuPop"}, true, "AskCreateActualProformaPair"},
        {"PopDeleteMenuClick", {"PopDeleteMenu"}, true, "DeleteSelectedProperties"},
        // The presentation panel (its keys run these rows too)
        {"TabFmPresNextBtnClick", {"TabFmPresNextBtn", "TMSFMXBitmap1"}, true, "PresNextFromMainForm"},
        {"TabFmPresPrevBtnClick", {"TabFmPresPrevBtn", "TMSFMXBitmap3"}, true, "PresPrevFromMainForm"},
        {"TabFmPresCloseBtnClick", {"TabFmPresCloseBtn", "TMSFMXBitmap5"}, true, "ClosePresentation"},
        // The copy's description and the Financing page's rehab costs
        {"CloneDescEditBtnClick", {"CloneDescEditBtn", "CloneDescEditBtnBtn"}, false, "EditCloneDesc"},
        {"BuyerRehabCostsDlgClick",
         {"BuyerRehabCostsDlg", "FinancingTabRehabCostsDlgBtn", "Edit3", "EllipsesEditButton3"},
         false,
         "EditRehabCosts",
         true},
        // The fix-and-flip page's dialog boxes (their "..." buttons are connected with the page)
        {"ffPropertyTaxDlgClick", {"ffPropertyTaxDlg"}, false, "ffPropertyTaxDlg", true},
        {"ffInsuranceDlgClick", {"ffInsuranceDlg"}, false, "ffInsuranceDlg", true},
        {"ffMarketingExpensesDlgClick", {"ffMarketingExpensesDlg"}, false, "ffMarketingExpensesDlg", true},
        {"ffEscrowSaleFeesDlgClick", {"ffEscrowSaleFeesDlg"}, false, "ffEscrowSaleFeesDlg", true},
        {"ffAdditionalSaleFeesDlgClick", {"ffAdditionalSaleFeesDlg"}, false, "ffAdditionalSaleFeesDlg", true},
        {"ffTicDlgClick", {"ffTicDlg"}, false, "ffTicDlg", true},
        // The indicators page's title (its help button is connected with the page)
        {"IndicatorsHelpBtnClick", {"IndicatorsLBRG", "Label178"}, false, "ShowIndicatorsHelp"},
    };
    return t;
}

const std::vector<TWindowControlStandIn>& windowControlStandIns() {
    // name, the window's control that plays its part
    static const std::vector<TWindowControlStandIn> t = {
        // Images drawn on their button
        {"TMSFMXBitmap4", "cfTabsHelpBtn"},
        {"cfTabsPrintBtnBmp", "cfTabsPrintBtn"},
        {"TMSFMXImage4", "cfTabsPrintBtn"},
        {"TMSFMXImage6", "cfTabsPrintBtn"},
        {"TMSFMXBitmap8", "DataEntryBtn"},
        {"TMSFMXBitmap9", "DataAnalysisBtn"},
        {"TMSFMXBitmap1", "TabFmPresNextBtn"},
        {"TMSFMXBitmap3", "TabFmPresPrevBtn"},
        {"TMSFMXBitmap5", "TabFmPresCloseBtn"},
        {"PropertyDataBitmap", "PropertyDataEditBtn"},
        {"TMSFMXBitmap12", "QuickPropertyDataEditBtn"},
        {"OtherDataEditBmp", "OtherDataEditBtn"},
        {"TMSFMXBitmap2", "Button1"},
        {"TMSFMXBitmap15", "EditFutureExpensesBtn"},
        {"TMSFMXBitmap6", "EditFutureExpensesBtn"},
        {"EditBuyerMtgBmp", "EditBuyerMtgBtn1"},
        {"TMSFMXImage1", "EditBuyerMtgBtn2"},
        {"TMSFMXImage2", "ffEditBuyerMtgBtn"},
        {"TMSFMXImage7", "retInputDataHelpBtn"},
        {"TMSFMXImage5", "retPHHelpBtn"},
        {"TMSFMXImage8", "retPSHelpBtn"},
        {"SyndicationEditBtnBmp", "SyndicationEditBtn"},
        {"SyndicationTabHelpBtnImage", "SyndicationTabHelpBtn"},
        {"TMSFMXBitmap13", "EditSellerMtgBtn"},
        {"IndicatorsHelpBMP", "IndicatorsHelpBtn"},
        {"Label178", "IndicatorsLBRG"},
        {"GroupAddBmp", "GroupAddBtn"},
        {"GroupPrintBmp", "GroupPrintBtn"},
        {"GroupClearBmp", "GroupClearBtn"},
        // The fix-and-flip page shows the property page's data, photo and
        // financing boxes themselves
        {"Button3", "PropertyDataEditBtn"},
        {"TMSFMXBitmap7", "PropertyDataEditBtn"},
        {"Label99", "FixFlipPropImagePanelDummy"},
        {"Edit2", "BuyerOtherCostsDlg"},
        {"EllipsesEditButton2", "BuyerOtherCostsDlgBtn"},
        {"Edit3", "BuyerRehabCostsDlg"},
        {"EllipsesEditButton3", "BuyerRehabCostsDlgBtn"},
        // Ellipsis buttons, named after their box on this window
        {"EllipsesEditButton48", "BasisAdjDlgBtn"},
        {"EllipsesEditButton1", "SellerInitOthercostsDlgBtn"},
        {"FinancingTabRehabCostsDlgBtn", "BuyerRehabCostsDlgBtn"},
        {"CloneDescEditBtnBtn", "CloneDescEditBtn"},
        // The value panels of the property data: its value labels, and the group
        {"Panel20", "AddressPanelLbl"},
        {"Label151", "AddressPanelLbl"},
        {"Panel24", "CityStateZipLbl"},
        {"Label153", "CityStateZipLbl"},
        {"Panel31", "DescPanelLbl"},
        {"Label155", "DescPanelLbl"},
        {"Panel44", "AnalTypePanelLbl"},
        {"Label157", "AnalTypePanelLbl"},
        {"Panel46", "PersonPanelLbl"},
        {"Label158", "PersonPanelLbl"},
        {"Panel48", "KeywordPanelLbl"},
        {"Label159", "KeywordPanelLbl"},
        {"Panel52", "FeaturesLbl"},
        {"Label160", "FeaturesLbl"},
        {"Panel53", "PrivateLbl"},
        {"Label161", "PrivateLbl"},
        {"Panel56", "PropertyDataGB"},
        {"Label162", "PropertyDataGB"},
        // The loan-type help: one button on the buyer's loans, the seller's loan label
        {"BuyerMtgDescLbl", "BuyerMtg0HelpBtn"},
        {"TMSFMXSpeedButton5", "BuyerMtg0HelpBtn"},
        {"Label90", "BuyerMtg0HelpBtn"},
        {"Label3", "SellerMtgLbl"},
        {"TMSFMXSpeedButton1", "SellerMtgLbl"},
        {"TMSFMXSpeedButton2", "SellerMtgLbl"},
        {"Label311", "SellerMtgLbl"},
    };
    return t;
}

QObject* ResolveWindowControl(const TcfTabFm& fm, const QString& name) {
    if (QObject* c = fm.control(name))
        return c;
    for (const TWindowControlStandIn& s : windowControlStandIns())
        if (name == QLatin1String(s.name))
            return fm.control(QString::fromLatin1(s.standIn));
    return nullptr;
}

namespace {

// A box of the window's tables, or one a page routine has put on the window.
QLineEdit* boxNamed(TcfTabFm& fm, const QString& name) {
    // The window's own lookup comes first; the search through the child widgets by object name
    // then finds boxes that were added to the window afterwards. The result is nullptr when both
    // fail.
    auto* e = fm.ctrl<QLineEdit>(name);
    return e ? e : fm.findChild<QLineEdit*>(name);
}

void caretToEnd(TcfTabFm& fm, const char* name) { fmEditCaretToEnd(boxNamed(fm, QString::fromLatin1(name))); }

// The box whose click or key runs the command: the box itself, or the box of
// its ellipsis button ("<box>Btn"); nullptr when run from code.
QLineEdit* clickedBox(TcfTabFm& fm) {
    // The sender is valid only while a command runs, so a routine that opens a dialog should ask
    // for the clicked box before the dialog, not after it.
    QObject* sender = WindowCommandSender();
    if (!sender)
        return nullptr;
    if (auto* e = qobject_cast<QLineEdit*>(sender))
        return e;
    QString name = sender->objectName();
    if (!name.endsWith(QLatin1String("Btn")))
        return nullptr;
    // Drops the three letters of "Btn": a click on "LandPctDlgBtn" gives "LandPctDlg", the box
    // beside it. A sender with another ending has already been answered with nullptr, which makes
    // the caller use its fallback box.
    name.chop(3);
    return boxNamed(fm, name);
}

// The caret to the end of the clicked box, else of the fallback box.
void caretToEndOfClicked(TcfTabFm& fm, QLineEdit* clicked, const char* fallback) {
    fmEditCaretToEnd(clicked ? clicked : boxNamed(fm, QString::fromLatin1(fallback)));
}

// An itemized expense list of the shown year: on OK the year's panel again.
void EditExpenseList(TcfTabFm& fm, const char* routine, const char* box) {
    // The year panel is shown again only after a confirmed edit, while the caret returns to the
    // box after a cancel as well.
    if (RunPropertyEditor(fm, QString::fromLatin1(routine)))
        callTarget(windowTargets().ShowItmExpenses, fm.FExpItmTabYear);
    caretToEnd(fm, box);
}

// The retirement page's help: written or video.
void AskRetirementHelp(const QString& text, int topic) {
    // The answer is the number of the chosen button counted from 1, so the cases follow the order
    // of the captions: 1 is the written help, 2 the video, and 3, Cancel, falls to the default and
    // does nothing. Inserting a caption means renumbering the cases.
    switch (viAskDlg(QStringLiteral("Retirement Calculator Help"), text,
                     {QStringLiteral("Show written help"), QStringLiteral("Show video help"), QStringLiteral("Cancel")},
                     3, viNotBeep)) {
    case 1:
        ShowHelpNum(topic);
        break;
    case 2:
        ShowHelpVideo(QStringLiteral("qaRetirementCalculator"));
        break;
    default:
        break;
    }
}

// A dialog box of the fix-and-flip page, on the shown property.
TWindowCommandTarget fixFlipDialogBox(const char* box) {
    // The name is captured as a string of its own, because the returned routine is stored in the
    // hash and called long after this function has ended. The window argument is not needed: the
    // page's routine is given just the box name, and without a property nothing is run.
    return [name = QString::fromLatin1(box)](TcfTabFm&) {
        if (InputPagesHaveProperty())
            RunFixFlipDialogEdit(name);
    };
}

// The syndication editor on the current property, freshly calculated so that
// it shows the current initial investment; after OK the property is marked
// changed and the analysis page and the listing are shown again.
void EditSyndication(TcfTabFm& fm) {
    if (IgnoreControlChange() || !fm.FProp || !fm.FAO)
        return;
    // The calculation comes before the dialog because the dialog shows calculated values. It
    // therefore runs even when the user cancels afterwards, and it needs FAO, which is why the
    // check above covers it.
    CalcAO(*fm.FAO);
    if (!RunPropertyEditor(fm, QStringLiteral("EditSyndication")))
        return;
    // Reached only after OK. The listing is refreshed only if the page is found on the window by
    // its object name; otherwise showing the tab is all that happens.
    ShowDataAnalysisTab();
    if (auto* page = fm.findChild<SyndicationPage*>(QStringLiteral("SyndicationPage")))
        page->ShowListing();
}

// Builds the complete hash anew at every call, which lets a reset bring back the program's
// routines whatever had been put in their place. The keys must match the routine column of
// windowCommandTable() letter for letter. Routines that already take the window are entered
// directly; the others are wrapped in a lambda that passes what they need, such as the property
// tree.
QHash<QString, TWindowCommandTarget> programTargets() {
    QHash<QString, TWindowCommandTarget> targets = {
        {QStringLiteral("HandleNewBtnClick"), [](TcfTabFm& fm) { HandleNewBtnClick(fm.PropTree()); }},
        {QStringLiteral("HandleCopyBtnClick"), [](TcfTabFm& fm) { HandleCopyBtnClick(fm.PropTree()); }},
        {QStringLiteral("AskCreateActualProformaPair"),
         [](TcfTabFm& fm) { AskCreateActualProformaPair(fm.PropTree()); }},
        {QStringLiteral("DeleteSelectedProperties"), [](TcfTabFm& fm) { DeleteSelectedProperties(fm.PropTree()); }},
        {QStringLiteral("HandleUndoClick"),
         [](TcfTabFm&) {
             // The undo belongs to the entry's session, so without a main window entry the command
             // does nothing. The other routines here that use the entry test it in the same way.
             if (MainWindowEntry* entry = mainWindowEntry())
                 entry->session().HandleUndoClick();
         }},
        {QStringLiteral("PopUpHelpMenu"), PopUpHelpMenu},
        {QStringLiteral("PrintCommand"), PrintCommand},
        {QStringLiteral("BlankFormsCommand"), [](TcfTabFm&) { BlankFormsCommand(); }},
        {QStringLiteral("SelectPersonFilter"),
         [](TcfTabFm& fm) {
             if (MainWindowEntry* entry = mainWindowEntry())
                 HandlePersonSelect(entry->windowHandlers());
             // Outside the condition: the caret goes to the end of the box whether or not a
             // selection was made, or could be made.
             caretToEnd(fm, "PersonSelCombo");
         }},
        {QStringLiteral("SelectKeywordFilter"),
         [](TcfTabFm& fm) {
             if (MainWindowEntry* entry = mainWindowEntry())
                 HandleKeywordSelect(entry->windowHandlers());
             caretToEnd(fm, "KeywordSelCombo");
         }},
        {QStringLiteral("EditCloneDesc"),
         [](TcfTabFm&) {
             if (MainWindowEntry* entry = mainWindowEntry())
                 entry->windowHandlers().entryHandlers().EditCloneDesc();
         }},
        {QStringLiteral("EditRehabCosts"),
         [](TcfTabFm& fm) {
             // The list on the property; on OK the box shows its total and the property is saved.
             if (!mainWindowEntry() || !fm.FProp || !fm.FAO)
                 return;
             TcfDataRec& dr = fm.FProp->DR;
             // The sum is taken before the dialog so that a change can be seen afterwards. With
             // 10,000 before and 8,000 after, the difference is -2,000 and the financing is
             // checked; with an equal sum the check is skipped. A raised total is checked too, but
             // a message appears only when the check returns a text.
             const double before = daSumRecArr(dr.ffRehabRecArr);
             EditFixFlipDescAmountList(boxNamed(fm, QStringLiteral("BuyerRehabCostsDlg")),
                                       QStringLiteral("Estimated Rehab Costs"), dr.ffRehabRecArr, dr.ffRehabTotal);
             // A list lowered below what the first loan finances is told at once.
             if (!maIsZero(daSumRecArr(fm.FProp->DR.ffRehabRecArr) - before))
                 if (const QString problem = FinancedRehabExceedsRehabProblem(fm.FProp->DR); !problem.isEmpty())
                     viInfoNoBeep(problem);
         }},
        {QStringLiteral("ShowIndicatorsHelp"), [](TcfTabFm&) { ShowIndicatorsHelp(); }},
        {QStringLiteral("PresNextFromMainForm"), PresNextFromMainForm},
        {QStringLiteral("PresPrevFromMainForm"), PresPrevFromMainForm},
        {QStringLiteral("ClosePresentation"), ClosePresentation},
        {QStringLiteral("ShowVideoHelpFm"), [](TcfTabFm&) { ShowVideoHelpFm(0); }},
        {QStringLiteral("EditUserInfo"), [](TcfTabFm&) { EditUserInfo(); }},
        {QStringLiteral("EditNewPropertyDefaults"), EditNewPropertyDefaults},
        {QStringLiteral("EditPropertyMainData"), EditPropertyMainData},
        {QStringLiteral("RetireInputDataHelp"),
         [](TcfTabFm&) { AskRetirementHelp(QStringLiteral("Input Data"), RetireInputHelpTopic); }},
        {QStringLiteral("RetirePurchaseHoldHelp"),
         [](TcfTabFm&) { AskRetirementHelp(QStringLiteral("Purchase and Hold"), RetirePurchaseHoldHelpTopic); }},
        {QStringLiteral("RetirePurchaseSellHelp"),
         [](TcfTabFm&) { AskRetirementHelp(QStringLiteral("Purchase-Sell-Purchase"), RetirePurchaseSellHelpTopic); }},
        {QStringLiteral("ExecuteRetirePrintFm"),
         [](TcfTabFm&) { callDialogTarget(windowTargets().ExecuteRetirePrintFm); }},
        {QStringLiteral("SyndicationHelp"), [](TcfTabFm&) { ShowHelpNum(SyndicationHelpTopic); }},
        {QStringLiteral("EditSyndication"), EditSyndication},
        {QStringLiteral("EditPropertyOtherData"), EditPropertyOtherData},
        {QStringLiteral("AskEditFundedReserves"), AskEditFundedReserves},
        {QStringLiteral("ShowCapAddChartHelp"), [](TcfTabFm& fm) { ShowCapAddChartHelp(fm); }},
        {QStringLiteral("EditPropertyPhotos"), EditPropertyPhotos},
        {QStringLiteral("EditDiscount"),
         [](TcfTabFm& fm) {
             // After OK the caret goes into the box that was clicked.
             QPointer<QLineEdit> clicked = clickedBox(fm);
             // On a cancel the caret is left where it is. After OK it goes to the clicked box; the
             // QPointer turns null if that box was deleted during the dialog, and DiscountPriceDlg
             // is used instead.
             if (RunPropertyEditor(fm, QStringLiteral("EditDiscount")))
                 caretToEndOfClicked(fm, clicked, "DiscountPriceDlg");
         }},
        {QStringLiteral("EditBasisAllocation"),
         [](TcfTabFm& fm) {
             // Found before the dialog opens and held weakly, so a box deleted meanwhile gives
             // null and the caret goes to LandDollarDlg. Unlike in EditDiscount, the caret is set
             // after a cancel as well.
             QPointer<QLineEdit> clicked = clickedBox(fm);
             RunPropertyEditor(fm, QStringLiteral("EditBasisAllocation"));
             caretToEndOfClicked(fm, clicked, "LandDollarDlg");
         }},
        {QStringLiteral("EditBasisAdjustments"),
         [](TcfTabFm& fm) {
             RunPropertyEditor(fm, QStringLiteral("EditBasisAdjustments"));
             caretToEnd(fm, "BasisAdjDlg");
         }},
        {QStringLiteral("EditInvestorStatus"),
         [](TcfTabFm& fm) {
             // The result is not needed here, because EditInvestorStatus refreshes the page itself
             // when confirmed; the caret returns to the box in both cases.
             EditInvestorStatus(fm);
             caretToEnd(fm, "InvestorStatusDlg");
         }},
        {QStringLiteral("EditTaxBracket"),
         [](TcfTabFm& fm) {
             EditTaxBracket(fm);
             caretToEnd(fm, "MarginalTaxRateCombo");
         }},
        {QStringLiteral("EditOtherIncomeList"),
         [](TcfTabFm& fm) {
             RunPropertyEditor(fm, QStringLiteral("EditOtherIncomeList"));
             caretToEnd(fm, "ItmOtherIncomeDlg");
         }},
        {QStringLiteral("EditUtilities"), [](TcfTabFm& fm) { EditExpenseList(fm, "EditUtilities", "ExpUtilitiesEdit"); }},
        {QStringLiteral("EditServices"), [](TcfTabFm& fm) { EditExpenseList(fm, "EditServices", "ExpServicesEdit"); }},
        {QStringLiteral("EditOtherExpenses"),
         [](TcfTabFm& fm) { EditExpenseList(fm, "EditOtherExpenses", "ExpOtherExpensesEdit"); }},
        {QStringLiteral("EditOtherCosts"),
         [](TcfTabFm& fm) {
             // The costs, then the Financing page's edits as its exit takes them.
             if (RunPropertyEditor(fm, QStringLiteral("EditOtherCosts"))) {
                 // The edits go into the property before the Financing page is shown again, so
                 // that what was typed in its other boxes is already in the property by then.
                 // Swapping the two steps could show the page without those edits.
                 if (MainWindowEntry* e = mainWindowEntry())
                     e->session().MoveEditsToPropAndMarkChanged(TmvUseTabIndex::mvUseSelectedTabIndex);
                 callTarget(entryServices().showFinancingTab);
             }
             // The row serves a buyer's and a seller's box, and the kind of analysis decides
             // between them, not the click: a portfolio gets the caret in the seller's box, any
             // other analysis in the buyer's.
             caretToEnd(fm, fm.FProp->DR.cfAnalType == TcfAnalType::cfPortfolio ? "SellerInitOthercostsDlg"
                                                                                 : "BuyerOtherCostsDlg");
         }},
        {QStringLiteral("EditOtherIncomeByYear"),
         [](TcfTabFm& fm) { RunPropertyEditor(fm, QStringLiteral("EditOtherIncomeByYear")); }},
        {QStringLiteral("EditExpensesByYear"),
         [](TcfTabFm& fm) {
             // Two views depend on these amounts: the expense panel of the year on show, and the
             // main form. Both are refreshed only after OK, since a cancel leaves the property as
             // it was.
             if (RunPropertyEditor(fm, QStringLiteral("EditExpensesByYear"))) {
                 callTarget(windowTargets().ShowItmExpenses, fm.FExpItmTabYear);
                 RefreshMainForm();
             }
         }},
        {QStringLiteral("EditItemizedIncomeFromGSI"),
         [](TcfTabFm& fm) {
             EditItemizedIncome(fm);
             caretToEnd(fm, "ItmGSIDlg");
         }},
        {QStringLiteral("EditItemizedIncomeFromVacancy"),
         [](TcfTabFm& fm) {
             // The same editor as for the gross-income box. The two routines exist separately so
             // that the caret returns to the box the user came from.
             EditItemizedIncome(fm);
             caretToEnd(fm, "ItmVacancyDlg");
         }},
    };
    // For these boxes the routine name is the box name itself, so one string serves as the key and
    // as the argument. Another such box needs its row in windowCommandTable() and its name in this
    // list; with the row alone, a click would find no routine.
    for (const char* box : {"ffPropertyTaxDlg", "ffInsuranceDlg", "ffMarketingExpensesDlg", "ffEscrowSaleFeesDlg",
                            "ffAdditionalSaleFeesDlg", "ffTicDlg"})
        targets.insert(QString::fromLatin1(box), fixFlipDialogBox(box));
    return targets;
}

// Compares names from the top of the table and stops at the first match. The pointer leads into
// the static table, so it stays valid after the call; it is nullptr for an unknown handler.
const TWindowCommandDef* rowOf(const QString& handler) {
    for (const TWindowCommandDef& row : windowCommandTable())
        if (handler == QLatin1String(row.handler))
            return &row;
    return nullptr;
}

// Runs a row's handler on a click of a control that is no button, and on a
// key pressed in it when the row says so.
class CommandClickFilter : public QObject {
public:
    // The window becomes the parent and deletes the filter with its other children, so whoever
    // installs it has nothing to free. A filter serves one row; a widget named in two rows gets
    // two filters.
    CommandClickFilter(TcfTabFm& fm, QString handler, bool keyOpens)
        : QObject(&fm), m_fm(fm), m_handler(std::move(handler)), m_keyOpens(keyOpens) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // The release of the left button counts as the click. Other buttons, and the press itself,
        // go on to the widget as usual.
        if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // Consumed: a click on a child of another bound control runs its row once.
            auto* w = qobject_cast<QWidget*>(watched);
            // Returning false hands the event on, so a disabled control does not start its
            // command.
            if (!w || !w->isEnabled())
                return false;
            RunWindowCommand(m_fm, m_handler, w);
            return true;
        }
        // The key is consumed: it opens the dialog and its character is not typed into the box. In
        // rows without the flag, keys reach the widget unchanged.
        if (m_keyOpens && type == QEvent::KeyPress && opensOnKey(static_cast<QKeyEvent*>(event)->key())) {
            RunWindowCommand(m_fm, m_handler, watched);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Every key but those that move the focus or only modify another.
    static bool opensOnKey(int key) {
        // Without these exceptions the user could not move past the box with the keyboard.
        // Shift+Tab, for instance, arrives as Key_Shift and then Key_Backtab, and either would
        // open the dialog. All other keys do open it, Enter, Escape and the arrows included.
        switch (key) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_Meta:
            return false;
        default:
            return true;
        }
    }

    TcfTabFm& m_fm;
    // The name is kept, not the row: RunWindowCommand looks the row up each time.
    QString m_handler;
    bool m_keyOpens;
};

// Makes the general reset undo replaced routines as well, so that a replacement does not last
// beyond it.
const ResetRegistration kResets{"windowCommandTargets", resetWindowCommandTargets, ResetStage::Services};

// The control of the command now running.
QPointer<QObject> s_commandSender;

}  // namespace

// Filled at the first call, not at program start, so it does not depend on the order in which
// other static objects are set up. The hash is returned as a changeable reference: an entry put in
// under a routine name is used by every row with that name until the next reset.
QHash<QString, TWindowCommandTarget>& windowCommandTargets() {
    static QHash<QString, TWindowCommandTarget> targets = programTargets();
    return targets;
}

// Assigns new contents to the same hash, so a reference obtained earlier from
// windowCommandTargets() remains valid and sees the restored routines.
void resetWindowCommandTargets() { windowCommandTargets() = programTargets(); }

// Gives nullptr when no command is running, when the command was run from code without a control,
// and when the control was deleted while its command was still at work.
QObject* WindowCommandSender() { return s_commandSender.data(); }

// The one way by which buttons, menu actions, clicked widgets and keys reach a routine. An unknown
// handler returns before the sender is touched, so a command already running keeps its own.
void RunWindowCommand(TcfTabFm& fm, const QString& handler, QObject* sender) {
    const TWindowCommandDef* row = rowOf(handler);
    if (!row)
        return;
    // A command run from inside another's dialog has its own control.
    const QPointer<QObject> outer = s_commandSender;
    // Set before the save below, so that anything run from there already sees this command's
    // control.
    s_commandSender = sender;
    // The destructor puts the former sender back on every way out, including the early return
    // after a refused save. If a command from box A opens a dialog that runs a command from button
    // B, the sender is B during the inner call and A again after it; after the outermost command
    // it is what it was before, normally null.
    struct Restore {
        const QPointer<QObject>& outer;
        ~Restore() { s_commandSender = outer; }
    } restore{outer};
    // The save is attempted only for rows that ask for it, and a result of false drops the
    // command. This keeps actions such as copying or deleting from running while changes are still
    // unsaved.
    if (row->savesFirst && !SaveChangesBeforeAction(fm.PropTree()))
        return;
    // A copy is taken, so the running routine is not destroyed if the hash is changed or reset
    // during the call. A name without an entry yields an empty routine, which the test below
    // skips.
    const TWindowCommandTarget target = windowCommandTargets().value(QString::fromLatin1(row->target));
    if (target)
        target(fm);
}

QPoint HelpPopPosition(const QWidget* form, const QWidget* helpBtn) {
    int x = 0, y = 0;
    fmGetScreenPosBelowCtrl(form, helpBtn, x, y);
    // Adds the button's own y within its parent, plus 4, to the position found. If the helper
    // gives y = 200 and the button lies at y = 10, the menu opens at 214. Without a button the
    // helper's result is used unchanged.
    if (helpBtn)
        y += int(std::lround(helpBtn->y() + 1 + 3));
    return {x, y};
}

void PopUpHelpMenu(TcfTabFm& fm) {
    QMenu* pop = fm.menu(QStringLiteral("HelpPop"));
    if (!pop)
        return;
    // popup() returns at once and does not wait for a choice. The help command is thus over while
    // the menu is still open, and the chosen item runs later on its own.
    pop->popup(HelpPopPosition(&fm, fm.ctrl<QWidget>(QStringLiteral("cfTabsHelpBtn"))));
}

void EditNewPropertyDefaults(TcfTabFm&) {
    // The focus is parked before the save and again after the dialog, whichever way the dialog
    // ended. When the save returns false the dialog is not opened, so the defaults are not edited
    // while changes are still pending.
    ParkMainFormFocus();
    if (!SaveChangesIfChanged())
        return;
    callDialogTarget(windowTargets().ExecuteEdDeflt);
    ParkMainFormFocus();
}

void PropTreeChange(QTreeWidget* tree) {
    TcfTabFm* fm = cfTabFm();
    // FHandlingPropTreeClick stops this routine from entering itself: if handling a change moves
    // the selection, the nested call ends here. Changes during the loading of the tree, with
    // nothing selected or in a disabled tree are ignored too.
    if (!fm || !tree || !tvHasSelected(tree) || fm->FHandlingPropTreeClick || fm->FLoadingPropTree ||
        !tree->isEnabled())
        return;
    // With Shift or Ctrl held, the user is marking several rows, and the handler must not run for
    // each of them. Both the window's own flags and Qt's keyboard state are asked, and either one
    // is enough to stop here.
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
    if (fm->FShiftKeyDown || fm->FControlKeyDown || (held & (Qt::ShiftModifier | Qt::ControlModifier)))
        return;
    // The flag must be cleared again after the handler; left set, it would make every later change
    // of the selection be ignored.
    fm->FHandlingPropTreeClick = true;
    HandlePropTreeChange(tree);
    fm->FHandlingPropTreeClick = false;
}

void BindWindowCommandControls(TcfTabFm& fm) {
    // Each control is marked with the rows it runs: a row binds it once (a
    // stand-in and the control it stands for), a second pass binds only what
    // came since.
    static const char* const kBoundRows = "qaWindowCommandRows";
    // A name that resolves to nothing is passed over silently, which is what makes a later pass
    // useful: a page built afterwards has its controls bound then.
    for (const TWindowCommandDef& row : windowCommandTable()) {
        const QString handler = QString::fromLatin1(row.handler);
        for (const char* name : row.controls) {
            QObject* c = ResolveWindowControl(fm, QString::fromLatin1(name));
            if (!c)
                continue;
            // The marks are kept on the control itself, so they vanish with it, and a control
            // created anew is bound again. Example: if "Panel20" and "Label151" both resolve to
            // AddressPanelLbl, the first adds PropertyDataEditBtnClick to its list; the second
            // finds it there and is skipped, so a click opens the dialog once.
            QStringList rows = c->property(kBoundRows).toStringList();
            if (rows.contains(handler))
                continue;
            rows << handler;
            c->setProperty(kBoundRows, rows);
            // The order of the tests matters: a button is a QWidget too, and in the last branch it
            // would react to the mouse release alone and miss the space bar. The window is the
            // context of both connections, so they end with it.
            if (auto* a = qobject_cast<QAction*>(c)) {
                QObject::connect(a, &QAction::triggered, &fm, [&fm, handler, a] { RunWindowCommand(fm, handler, a); });
            } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
                QObject::connect(b, &QAbstractButton::clicked, &fm,
                                 [&fm, handler, b] { RunWindowCommand(fm, handler, b); });
            } else if (auto* w = qobject_cast<QWidget*>(c)) {
                // The keyOpens flag has an effect only here; for buttons and actions Qt itself
                // decides which keys trigger them.
                w->installEventFilter(new CommandClickFilter(fm, handler, row.keyOpens));
            }
        }
    }
}

// To be called once for a window. The binding could be repeated because of its marks, but the menu
// connection has none, and a second call would run UpdateFileMenu twice at each opening.
void installWindowCommands(TcfTabFm& fm) {
    BindWindowCommandControls(fm);
    // aboutToShow comes just before the menu appears, so its items are brought up to date at every
    // opening and need no refresh in between.
    if (QMenu* file = fm.menu(QStringLiteral("FileMenu")))
        QObject::connect(file, &QMenu::aboutToShow, &fm, [] { UpdateFileMenu(); });
}
