#include "app/commands/window_commands.h"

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
#include "app/prop_tree.h"
#include "app/video_help.h"
#include "app/wiring/entry_points.h"
#include "app/wiring/main_window_entry.h"
#include "common/forms/message_questions.h"
#include "common/reset_list.h"
#include "common/services.h"
#include "common/ui/form_helpers.h"
#include "common/ui/list_helpers.h"
#include "entry/entry_services.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"
#include "model/property.h"

#include <QAbstractButton>
#include <QAction>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QSet>
#include <QTreeWidget>

#include <cmath>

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
    };
    return t;
}

namespace {

// A box of the window's tables, or one a page routine has put on the window.
void caretToEnd(TcfTabFm& fm, const char* name) {
    auto* e = fm.ctrl<QLineEdit>(QString::fromLatin1(name));
    if (!e)
        e = fm.findChild<QLineEdit*>(QString::fromLatin1(name));
    if (e)
        e->setCursorPosition(int(e->text().size()));
}

// An itemized expense list of the shown year: on OK the year's panel again.
void EditExpenseList(TcfTabFm& fm, const char* routine, const char* box) {
    if (RunPropertyEditor(fm, QString::fromLatin1(routine)))
        callTarget(windowTargets().ShowItmExpenses, fm.FExpItmTabYear);
    caretToEnd(fm, box);
}

// The retirement page's help: written or video.
void AskRetirementHelp(const QString& text, int topic) {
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

// The syndication editor on the current property, freshly calculated so that
// it shows the current initial investment; after OK the property is marked
// changed and the analysis page and the listing are shown again.
void EditSyndication(TcfTabFm& fm) {
    if (IgnoreControlChange() || !fm.FProp || !fm.FAO)
        return;
    CalcAO(*fm.FAO);
    if (!RunPropertyEditor(fm, QStringLiteral("EditSyndication")))
        return;
    ShowDataAnalysisTab();
    if (auto* page = fm.findChild<SyndicationPage*>(QStringLiteral("SyndicationPage")))
        page->ShowListing();
}

QHash<QString, TWindowCommandTarget> programTargets() {
    return {
        {QStringLiteral("HandleNewBtnClick"), [](TcfTabFm& fm) { HandleNewBtnClick(fm.PropTree()); }},
        {QStringLiteral("HandleCopyBtnClick"), [](TcfTabFm& fm) { HandleCopyBtnClick(fm.PropTree()); }},
        {QStringLiteral("AskCreateActualProformaPair"),
         [](TcfTabFm& fm) { AskCreateActualProformaPair(fm.PropTree()); }},
        {QStringLiteral("DeleteSelectedProperties"), [](TcfTabFm& fm) { DeleteSelectedProperties(fm.PropTree()); }},
        {QStringLiteral("HandleUndoClick"),
         [](TcfTabFm&) {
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
             caretToEnd(fm, "PersonSelCombo");
         }},
        {QStringLiteral("SelectKeywordFilter"),
         [](TcfTabFm& fm) {
             if (MainWindowEntry* entry = mainWindowEntry())
                 HandleKeywordSelect(entry->windowHandlers());
             caretToEnd(fm, "KeywordSelCombo");
         }},
        {QStringLiteral("ShowVideoHelpFm"), [](TcfTabFm&) { ShowVideoHelpFm(0); }},
        {QStringLiteral("EditUserInfo"), [](TcfTabFm&) { EditUserInfo(); }},
        {QStringLiteral("EditNewPropertyDefaults"), EditNewPropertyDefaults},
        {QStringLiteral("EditPropertyMainData"), EditPropertyMainData},
        {QStringLiteral("RetireInputDataHelp"),
         [](TcfTabFm&) { AskRetirementHelp(QStringLiteral("Input Data"), 1415); }},
        {QStringLiteral("RetirePurchaseHoldHelp"),
         [](TcfTabFm&) { AskRetirementHelp(QStringLiteral("Purchase and Hold"), 1416); }},
        {QStringLiteral("RetirePurchaseSellHelp"),
         [](TcfTabFm&) { AskRetirementHelp(QStringLiteral("Purchase-Sell-Purchase"), 1417); }},
        {QStringLiteral("SyndicationHelp"), [](TcfTabFm&) { ShowHelpNum(1389); }},
        {QStringLiteral("EditSyndication"), EditSyndication},
        {QStringLiteral("EditPropertyOtherData"), EditPropertyOtherData},
        {QStringLiteral("AskEditFundedReserves"), AskEditFundedReserves},
        {QStringLiteral("EditPropertyPhotos"), EditPropertyPhotos},
        {QStringLiteral("EditDiscount"), [](TcfTabFm& fm) { RunPropertyEditor(fm, QStringLiteral("EditDiscount")); }},
        {QStringLiteral("EditBasisAllocation"),
         [](TcfTabFm& fm) {
             RunPropertyEditor(fm, QStringLiteral("EditBasisAllocation"));
             caretToEnd(fm, "LandDollarDlg");
         }},
        {QStringLiteral("EditBasisAdjustments"),
         [](TcfTabFm& fm) {
             RunPropertyEditor(fm, QStringLiteral("EditBasisAdjustments"));
             caretToEnd(fm, "BasisAdjDlg");
         }},
        {QStringLiteral("EditInvestorStatus"),
         [](TcfTabFm& fm) {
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
                 if (MainWindowEntry* e = mainWindowEntry())
                     e->session().MoveEditsToPropAndMarkChanged(TmvUseTabIndex::mvUseSelectedTabIndex);
                 callTarget(entryServices().showFinancingTab);
             }
             caretToEnd(fm, fm.FProp->DR.cfAnalType == TcfAnalType::cfPortfolio ? "SellerInitOthercostsDlg"
                                                                                 : "BuyerOtherCostsDlg");
         }},
        {QStringLiteral("EditOtherIncomeByYear"),
         [](TcfTabFm& fm) { RunPropertyEditor(fm, QStringLiteral("EditOtherIncomeByYear")); }},
        {QStringLiteral("EditExpensesByYear"),
         [](TcfTabFm& fm) {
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
             EditItemizedIncome(fm);
             caretToEnd(fm, "ItmVacancyDlg");
         }},
    };
}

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
    CommandClickFilter(TcfTabFm& fm, QString handler, bool keyOpens)
        : QObject(&fm), m_fm(fm), m_handler(std::move(handler)), m_keyOpens(keyOpens) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            // Consumed: a click on a child of another bound control runs its row once.
            auto* w = qobject_cast<QWidget*>(watched);
            if (!w || !w->isEnabled())
                return false;
            RunWindowCommand(m_fm, m_handler);
            return true;
        }
        if (m_keyOpens && type == QEvent::KeyPress && opensOnKey(static_cast<QKeyEvent*>(event)->key())) {
            RunWindowCommand(m_fm, m_handler);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Every key but those that move the focus or only modify another.
    static bool opensOnKey(int key) {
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
    QString m_handler;
    bool m_keyOpens;
};

const ResetRegistration kResets{"windowCommandTargets", resetWindowCommandTargets, ResetStage::Services};

}  // namespace

QHash<QString, TWindowCommandTarget>& windowCommandTargets() {
    static QHash<QString, TWindowCommandTarget> targets = programTargets();
    return targets;
}

void resetWindowCommandTargets() { windowCommandTargets() = programTargets(); }

void RunWindowCommand(TcfTabFm& fm, const QString& handler) {
    const TWindowCommandDef* row = rowOf(handler);
    if (!row)
        return;
    if (row->savesFirst && !SaveChangesBeforeAction(fm.PropTree()))
        return;
    const TWindowCommandTarget target = windowCommandTargets().value(QString::fromLatin1(row->target));
    if (target)
        target(fm);
}

QPoint HelpPopPosition(const QWidget* form, const QWidget* helpBtn) {
    int x = 0, y = 0;
    fmGetScreenPosBelowCtrl(form, helpBtn, x, y);
    if (helpBtn)
        y += int(std::lround(helpBtn->y() + 1 + 3));
    return {x, y};
}

void PopUpHelpMenu(TcfTabFm& fm) {
    QMenu* pop = fm.menu(QStringLiteral("HelpPop"));
    if (!pop)
        return;
    pop->popup(HelpPopPosition(&fm, fm.ctrl<QWidget>(QStringLiteral("cfTabsHelpBtn"))));
}

void EditNewPropertyDefaults(TcfTabFm&) {
    ParkMainFormFocus();
    if (!SaveChangesIfChanged())
        return;
    callDialogTarget(windowTargets().ExecuteEdDeflt);
    ParkMainFormFocus();
}

void PropTreeChange(QTreeWidget* tree) {
    TcfTabFm* fm = cfTabFm();
    if (!fm || !tree || !tvHasSelected(tree) || fm->FHandlingPropTreeClick || fm->FLoadingPropTree ||
        !tree->isEnabled())
        return;
    const Qt::KeyboardModifiers held = QGuiApplication::keyboardModifiers();
    if (fm->FShiftKeyDown || fm->FControlKeyDown || (held & (Qt::ShiftModifier | Qt::ControlModifier)))
        return;
    fm->FHandlingPropTreeClick = true;
    HandlePropTreeChange(tree);
    fm->FHandlingPropTreeClick = false;
}

void installWindowCommands(TcfTabFm& fm) {
    for (const TWindowCommandDef& row : windowCommandTable()) {
        const QString handler = QString::fromLatin1(row.handler);
        for (const char* name : row.controls) {
            QObject* c = fm.control(QString::fromLatin1(name));
            if (auto* a = qobject_cast<QAction*>(c)) {
                QObject::connect(a, &QAction::triggered, &fm, [&fm, handler] { RunWindowCommand(fm, handler); });
            } else if (auto* b = qobject_cast<QAbstractButton*>(c)) {
                QObject::connect(b, &QAbstractButton::clicked, &fm, [&fm, handler] { RunWindowCommand(fm, handler); });
            } else if (auto* w = qobject_cast<QWidget*>(c)) {
                w->installEventFilter(new CommandClickFilter(fm, handler, row.keyOpens));
            }
        }
    }
    if (QMenu* file = fm.menu(QStringLiteral("FileMenu")))
        QObject::connect(file, &QMenu::aboutToShow, &fm, [] { UpdateFileMenu(); });
}
