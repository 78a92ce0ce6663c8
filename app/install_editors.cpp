#include "app/install_editors.h"

#include "state/cf_recs.h"
#include "entry/edit_session.h"
#include "entry/entry_services.h"
#include "entry/guarded_writer.h"
#include "model/analysis_bundles.h"
#include "model/rep_reserves_data.h"
#include "model/calc_entry.h"
#include "model/property.h"
#include "common/picture/picture_decode.h"
#include "entry/income/income_services.h"
#include "entry/income/rent_roll_editor.h"
#include "entry/income/single_family_editor.h"
#include "entry/lists/desc_amount_editor.h"
#include "entry/lists/itm_expense_dialog.h"
#include "entry/lists/other_costs_dialog.h"
#include "entry/lists/other_income_dialog.h"
#include "entry/photos/ed_images.h"
#include "entry/mortgage/ed_arm.h"
#include "entry/mortgage/ed_arm6.h"
#include "entry/mortgage/ed_arm7.h"
#include "entry/mortgage/ed_mtg_buyer1.h"
#include "entry/mortgage/ed_mtg_buyer2.h"
#include "entry/mortgage/ed_mtg_hard_money.h"
#include "entry/mortgage/ed_mtg_seller.h"
#include "entry/mortgage/mortgage_services.h"
#include "entry/property/ed_deflt.h"
#include "entry/property/ed_discount.h"
#include "entry/property/ed_other.h"
#include "entry/property/ed_prop.h"
#include "entry/property/property_dialog_services.h"
#include "entry/tax/cost_rec_chart.h"
#include "entry/tax/ed_basis.h"
#include "entry/tax/ed_basis_adj.h"
#include "entry/tax/ed_investor.h"
#include "entry/tax/tax_fm.h"
#include "analysis/syndication/sy_ed_fm.h"
#include "app/handlers/window_targets.h"
#include "app/main_refresh.h"
#include "app/main_window.h"
#include "app/person_keyword_dialogs.h"
#include "app/user_dialogs.h"
#include "app/video_help.h"
#include "app/wiring/main_window_entry.h"
#include "app/wiring/main_window_page.h"
#include "reports/amortization_report.h"
#include "reports/blank_forms.h"
#include "reports/fixflip_report.h"
#include "reports/quick_report.h"
#include "reports/rent_roll_report.h"
#include "reports/retire_report.h"
#include "spreadsheets/view/spreadsheet_page.h"

#include <QPointer>
#include <QSlider>
#include <QTabWidget>
#include <QtCharts/QChartView>

namespace {

// The window's cost-recovery chart and what it is drawn from; empty without a
// window with a current property, or while it is being destroyed.
TCostRecChartWindow costRecChartWindow() {
    TCostRecChartWindow w;
    TcfTabFm* fm = cfTabFm();
    if (!fm || !fm->FProp || !fm->FAO || fm->FDestroyingCFTabsFm)
        return w;
    w.dataEntryTabs = fm->tabControl(QStringLiteral("DataEntryTabControl"));
    w.chart = fm->ctrl<QChartView>(QStringLiteral("CostRecChart"));
    w.trackBar = fm->ctrl<QSlider>(QStringLiteral("CostRecTrackBar"));
    w.ao = fm->FAO.get();
    w.settingTrackBarValue = &fm->FSettingTrackBarValue;
    return w;
}

void installTaxEditors(TWindowTargets& targets) {
    // The cost-recovery page: the basis allocation on the basis of the last
    // projection, the basis adjustments; the taxes page's two dialogs.
    targets.ExecuteEdBasis = [](TProperty& prop) { return ExecuteEdBasis(prop.DR, prop.CO.cfBasisAtAcquisition); };
    targets.ExecuteEdBasisAdj = [](TProperty& prop) { return EditBasisAdjustments(prop); };
    targets.ExecuteEdInvestor = [](TInvestorStatus& status) { return ExecuteEdInvestor(status); };
    targets.ExecuteTaxFm = [](double& pct) { return ExecuteTaxFm(pct); };
    // The cost-recovery chart on the window's CostRecChart, for the track
    // bar's handler and for the page routine.
    costRecChartHost().window = costRecChartWindow;
    costRecChartHost().refreshMainForm = [] { RefreshMainForm(); };
    targets.SetCostRecChartTitle = SetCostRecChartTitle;
    targets.RefreshCostRecChart = RefreshCostRecChart;
    entryServices().refreshCostRecChart = RefreshCostRecChart;
    entryServices().setCostRecChartTitle = SetCostRecChartTitle;
}

}  // namespace

void installEntryEditors() {
    // Every loan kind opens its editor; anything else goes to what was there before.
    auto others = entryServices().executeMtgEditor;
    entryServices().executeMtgEditor = [others](TMtgEditorKind kind, int mtgNum, TcfDataRec& dr) {
        switch (kind) {
            case TMtgEditorKind::Buyer1: return ExecuteEdMtgBuyer1(dr);
            case TMtgEditorKind::Buyer2: return ExecuteEdMtgBuyer2(dr);
            case TMtgEditorKind::HardMoney: return ExecuteEdMtgHardMoney(mtgNum, dr);
            case TMtgEditorKind::Seller: return ExecuteEdMtgSeller(mtgNum, dr);
            case TMtgEditorKind::Arm: return ExecuteEdARM(mtgNum, dr);
            case TMtgEditorKind::Arm6: return ExecuteEdArm6(mtgNum, dr);
            case TMtgEditorKind::Arm7: return ExecuteEdARM7(mtgNum, dr);
            default: break;
        }
        return others ? others(kind, mtgNum, dr) : false;
    };
    // The rent roll's training video and its print dialog (the month form).
    incomeEditorServices().showHelpVideo = [](const QString& videoName) { ShowHelpVideo(videoName); };
    incomeEditorServices().printRentRoll = [](TAllObj& ao) { TcfSelPrintRentRollFm::ExecuteSelPrintRentRoll(ao); };
    // The loan editors' "Print Amort. Table": the schedule of their mortgage.
    mortgageEditorServices().printMtgAmortization = PrintMtgAmortizationReport;
    mortgageEditorServices().setAmortTablePrinting = [](bool printing, int years) {
        cfRec.PrintingAmortTable = printing;
        cfRec.PrintingAmortTableYears = years;
    };
    // The property set-up dialogs and the pickers they open.
    TWindowTargets& targets = windowTargets();
    targets.ExecuteEdProp = ExecuteEdProp;
    targets.ExecuteEdDeflt = [] {
        ExecuteEdDeflt();
        return true;
    };
    targets.ExecuteEdDefltForProp = ExecuteEdDefltForProp;
    targets.ExecuteSyEdit = ExecuteSyEdit;
    targets.ExecuteEdOther = ExecuteEdOther;
    targets.ExecuteEdDiscount = [](TProperty& prop) { return ExecuteEdDiscount(prop.DR); };
    installTaxEditors(targets);
    // The itemized income dialogs work on the window's bundle, pointed at the
    // property being edited.
    targets.ExecuteEdInc1 = [](TProperty& prop) {
        TcfTabFm* fm = cfTabFm();
        if (!fm || !fm->FAO)
            return false;
        TAllObj ao = *fm->FAO;
        ao.Prop = &prop;
        return ExecuteEdInc1(ao);
    };
    // The photos of the property being edited, on the session's connection;
    // read-only while its writes are held back.
    targets.ExecuteEdImages = [](qint64 prID1) {
        MainWindowEntry* e = mainWindowEntry();
        SqliteDb* db = e ? e->session().db() : nullptr;
        if (!db)
            return false;
        const bool readOnly = e->session().writer().listGuard() != TPropWriteGuard::None;
        return ExecuteEdImages(prID1, *db, readOnly);
    };
    // The lists and the by-year dialogs of income and expenses, each in the
    // property's own monthly or annual mode.
    targets.ExecuteEdOtherIncome = [](TProperty& prop) {
        const TcfTabFm* fm = cfTabFm();
        const int year = fm && fm->FExpItmTabYear > 0 ? fm->FExpItmTabYear : 1;
        return ExecuteEdOtherIncome(GetIncMonthYearFromProp(prop), prop, year, false);
    };
    targets.ExecuteEdOInc = [](TProperty& prop) { return ExecuteEdOInc(GetIncMonthYearFromProp(prop), prop); };
    const auto expenseYear = [] {
        const TcfTabFm* fm = cfTabFm();
        return fm && fm->FExpItmTabYear > 0 ? fm->FExpItmTabYear : 1;
    };
    targets.ExecuteEdUtilities = [expenseYear](TProperty& prop) {
        return ExecuteEdUtilities(prop.ER.cfUseExpMonthYear, prop, expenseYear(), false);
    };
    targets.ExecuteEdServices = [expenseYear](TProperty& prop) {
        return ExecuteEdServices(prop.ER.cfUseExpMonthYear, prop, expenseYear(), false);
    };
    targets.ExecuteEdOtherExpenses = [expenseYear](TProperty& prop) {
        return ExecuteEdOtherExpenses(prop.ER.cfUseExpMonthYear, prop, expenseYear(), false);
    };
    targets.ExecuteEdCosts = [](TProperty& prop) {
        TRepReserves reserves(&prop.RRD);
        return ExecuteEdCosts(prop.DR.ffOtherPurchaseCostsRecArr, prop.DR.ffOtherPurchaseCostsTotal, reserves);
    };
    targets.ExecuteEdExp = [](TProperty& prop) { return ExecuteEdExp(prop.ER.cfUseExpMonthYear, prop); };
    targets.ExecuteEdInc = [](TProperty& prop, int x, int y, int width, int height) {
        TcfTabFm* fm = cfTabFm();
        if (!fm || !fm->FAO)
            return false;
        TAllObj ao = *fm->FAO;
        ao.Prop = &prop;
        return ExecuteEdInc(ao, x, y, width, height);
    };
    propertyDialogServices().editPerson = [](const QString& address, QString& person) {
        return ExecuteEdPerson(address, person);
    };
    propertyDialogServices().editKeyword = [](const QString& address, QString& keyword) {
        return ExecuteEdKeyword(address, keyword);
    };
    // The quick analysis report of the window's current property, and the blank data entry forms.
    targets.PrintQuickAnalysisReport = [](int year) {
        TcfTabFm* fm = cfTabFm();
        if (fm && fm->FAO && fm->FAO->Prop && fm->YAR)
            PrintQuickAnalysisReport(year, *fm->FAO, *fm->YAR);
    };
    targets.PrintQuickAnalysisBlankForm = PrintQuickAnalysisBlankForm;
    targets.PrintFixFlipBlankForm = PrintFixFlipBlankForm;
    // "Print Fix/Flip Report" for the window's property; the window is hidden while it shows.
    targets.ExecutePrintFixFlipFm = [] {
        TcfTabFm* fm = cfTabFm();
        if (!fm || !fm->FGO || !fm->FProp)
            return false;
        TPrintFormHost host;
        piDecodePicture(fm->FProp->PropImage, host.propImage);
        host.hideMainForm = [fm] { fm->hide(); };
        host.showMainFormAgain = [fm] { fm->ShowMainFormAgain(); };
        host.editUserInfo = [] {
            QString before, after;
            agEditUserInfo(before, after);
        };
        ExecutePrintFixFlipFm(*fm->FGO, std::move(host));
        CalcGO(*fm->FGO);
        return true;
    };
    // "Print Retire Report" of the Retire page's plan tabs: the report of the
    // tab shown, from the plan's last results; the window is hidden while it shows.
    targets.ExecuteRetirePrintFm = [] {
        TcfTabFm* fm = cfTabFm();
        if (!fm || !fm->FGO || !fm->FProp)
            return false;
        QPointer<TcfTabFm> window(fm);
        TRetirePrintHost host;
        host.go = fm->FGO.get();
        host.retireTabIndex = [window] {
            auto* tabs = window ? qobject_cast<QTabWidget*>(window->control(QStringLiteral("RetireTabControl"))) : nullptr;
            return tabs ? tabs->currentIndex() : -1;
        };
        host.hideMainForm = [window] {
            if (window)
                window->hide();
        };
        host.showMainFormAgain = [window] {
            if (window)
                window->ShowMainFormAgain();
        };
        host.editUserInfo = [] {
            QString before, after;
            agEditUserInfo(before, after);
        };
        const bool shown = ExecuteRetirePrintFm(std::move(host));
        if (window && window->FGO)
            CalcGO(*window->FGO);
        return shown;
    };
    // The change handlers' spreadsheet calls go to the window's Spreadsheets page.
    entryServices().saveGridTopRow = [](int section) {
        if (const TcfTabFm* fm = cfTabFm())
            if (SpreadsheetPage* page = SpreadsheetPageOf(*fm))
                page->SaveGridTopRow(section);
    };
    entryServices().showSpreadsheet = [](int section) {
        if (const TcfTabFm* fm = cfTabFm())
            if (SpreadsheetPage* page = SpreadsheetPageOf(*fm))
                page->ShowSpreadsheetSection(section);
    };
}
