// Every control and menu item that a command of the main window is bound to
// exists on the real window (itself, or the control standing in for it): the
// rows of the command table, and the buttons, boxes and menu items of the
// window's other command handlers.

#include "app/commands/window_commands.h"
#include "tests/app/prop_tree_fixture.h"

#include <QAction>
#include <QMenu>

#include <string>
#include <vector>

namespace {

// The other command handlers' controls, by handler.
struct THandlerControls {
    // A label for failure messages only; nothing looks it up. That is why rows of menu items can
    // carry a plain title such as "File menu" in place of a handler's name.
    const char* handler;
    // Object names as the window knows them. A name may belong to a control that is not there
    // itself, as long as ResolveWindowControl finds another one for it.
    std::vector<const char*> controls;
};

// Kept by hand, unlike the command table, which the program itself supplies: a control bound by
// another handler is checked only if its name is entered here. A name may appear both as a label
// and as a control, as HelpPop does: once as the title of the row of its items and once among the
// menus themselves.
const std::vector<THandlerControls>& otherHandlerControls() {
    static const std::vector<THandlerControls> t = {
        {"DataEntryBtnClick", {"DataEntryBtn", "TMSFMXBitmap8"}},
        {"DataAnalysisBtnClick", {"DataAnalysisBtn", "TMSFMXBitmap9"}},
        {"ProSampleBtnClick", {"ProSampleBtn"}},
        {"ProImportBtnClick", {"ProImportBtn"}},
        {"ProShowAllPropsBtnClick", {"ProShowAllPropsBtn"}},
        {"StopSlidingBtnClick", {"StopSlidingBtn"}},
        {"ResetSlidingBtnClick", {"ResetSlidingBtn"}},
        {"TabFmPresNextBtnClick", {"TabFmPresNextBtn", "TMSFMXBitmap1"}},
        {"TabFmPresPrevBtnClick", {"TabFmPresPrevBtn", "TMSFMXBitmap3"}},
        {"TabFmPresCloseBtnClick", {"TabFmPresCloseBtn", "TMSFMXBitmap5"}},
        {"EditBuyerMtgBtn1Click",
         {"EditBuyerMtgBtn1", "EditBuyerMtgBmp", "EditBuyerMtgBtn2", "TMSFMXImage1", "ffEditBuyerMtgBtn",
          "TMSFMXImage2"}},
        {"EditSellerMtgBtnClick", {"EditSellerMtgBtn", "TMSFMXBitmap13"}},
        {"ShowFutureValueEscBtnClick", {"ShowFutureValueEscBtn"}},
        {"HideFutureValueEscBtnClick", {"HideFutureValueEscBtn"}},
        {"CalcCurrentValueBtnClick", {"CalcCurrentValueBtn"}},
        {"SpreadsheetExportBtnClick", {"SpreadsheetExportBtn"}},
        {"SyndicationEditBtnClick", {"SyndicationEditBtn", "SyndicationEditBtnBmp"}},
        {"IndicatorsHelpBtnClick", {"IndicatorsLBRG", "Label178", "IndicatorsHelpBtn", "IndicatorsHelpBMP"}},
        {"IndicatorsPrintBtnClick", {"IndicatorsPrintBtn"}},
        {"GroupAddBtnClick", {"GroupAddBtn", "GroupAddBmp"}},
        {"GroupPrintBtnClick", {"GroupPrintBtn", "GroupPrintBmp"}},
        {"GroupClearBtnClick", {"GroupClearBtn", "GroupClearBmp"}},
        {"retPrintPHReportBtnClick", {"retPrintPHReportBtn"}},
        {"retPrintPSReportBtnClick", {"retPrintPSReportBtn"}},
        {"CloneDescEditBtnClick", {"CloneDescEditBtn", "CloneDescEditBtnBtn"}},
        {"BuyerOtherCostsDlgClick",
         {"BuyerOtherCostsDlg", "BuyerOtherCostsDlgBtn", "SellerInitOthercostsDlg", "EllipsesEditButton1", "Edit2",
          "EllipsesEditButton2"}},
        {"BuyerRehabCostsDlgClick",
         {"BuyerRehabCostsDlg", "FinancingTabRehabCostsDlgBtn", "Edit3", "EllipsesEditButton3"}},
        {"ffPropertyTaxDlgClick", {"ffPropertyTaxDlg"}},
        {"ffInsuranceDlgClick", {"ffInsuranceDlg", "ffInsuranceDlgBtn"}},
        {"ffMarketingExpensesDlgClick", {"ffMarketingExpensesDlg"}},
        {"ffEscrowSaleFeesDlgClick", {"ffEscrowSaleFeesDlg"}},
        {"ffAdditionalSaleFeesDlgClick", {"ffAdditionalSaleFeesDlg", "ffAdditionalSaleFeesDlgBtn"}},
        {"ffTicDlgClick", {"ffTicDlg", "ffTicDlgBtn"}},
        {"BuyerMortgageTypeHelpClick",
         {"BuyerMtgDescLbl", "BuyerMtg0HelpBtn", "TMSFMXSpeedButton5", "Label90", "SellerMtgLbl", "Label3",
          "TMSFMXSpeedButton1", "TMSFMXSpeedButton2", "Label311"}},
        {"PropTreeChange", {"PropTree"}},
        // The main menu and the popup menus
        {"Program menu", {"AboutQuorvaneAnalyzerMenu", "HideQuorvaneAnalyzerMenu", "QuitQuorvaneAnalyzerMenu"}},
        {"File menu",
         {"PrintMenu", "NewMenu", "SaveAsMenu", "ActualProformaMenu", "DeleteMenu", "UndoMenu", "ClearSelectionsMenu1",
          "MenuItem23", "ExportMenu"}},
        {"Setup menu", {"ScreenSizeMenu", "MenuItem2", "MenuItem4", "ImportSamplePropsMenu", "RoundDollarsMenu"}},
        {"Database menu",
         {"BackupDatabase1", "RestoreDatabase1", "ViewCloudStatusMenu", "DebugCloudMenu", "DatabaseDoctorMenu",
          "ShowDatabaseStats1"}},
        {"Network menu", {"EditNetworkSettingsMenu", "NetworkHelpMenu"}},
        {"Presentations menu",
         {"PresHelpMenu", "Pres1031Menu", "PresCaseStudyMenu", "PresAbbreviatedMenu", "ImportPresSamplesMenu"}},
        {"Help menu",
         {"HelpVideosMenu", "MouseOverHelpMenu2", "HowToContactUsMenu", "BasicAnalysisCourse1", "RealEstateGlossary1"}},
        {"Help writer menu", {"ShowHelpMenu", "WriteHelpMenu"}},
        {"HelpPop",
         {"VideoTutorials1", "MouseOverHelpMenu1", "MenuItem5", "InvestmentAnalysisCourseMenu",
          "RealEstateGlossaryMenu"}},
        {"PropTreePop",
         {"AddNewProperty1", "AddCopyofProperty1", "ActualProformaMenuPop", "PopDeleteMenu", "ClearSelectionsMenu",
          "SelectAllPropertiesMenu", "ExpandMenu", "CollapseMenu"}},
        {"Menus",
         {"MainMenu", "QuorvaneAnalyzerMenu", "FileMenu", "SetupMenu", "DatabaseMenu", "NetworkMenu",
          "PresentationsMenu", "MainHelpMenu", "HelpWriterMenu", "TestMenu", "HelpPop", "PropTreePop"}},
    };
    // The table is a static local, built on the first call, so the reference stays valid for the
    // rest of the run.
    return t;
}

// Checks only that names can be resolved; no control is activated and no property is added. One
// helper serves both tests: missing is a template because the command table and the list above
// have different row types, and it needs no more of a row than a handler and a range of control
// names.
class WindowControls : public WindowOnFile {
protected:
    // The names of the rows that the window does not find, as "handler: name".
    template <class Rows>
    QStringList missing(const Rows& rows) const {
        // Gathers every miss instead of stopping at the first, so one run shows all the names to
        // be put right. If ProSampleBtn could not be found, the entry would read
        // "ProSampleBtnClick: ProSampleBtn".
        QStringList out;
        for (const auto& row : rows)
            for (const char* name : row.controls) {
                const QString n = QString::fromLatin1(name);
                if (!ResolveWindowControl(*fm, n))
                    out << QString::fromLatin1(row.handler) + QStringLiteral(": ") + n;
            }
        return out;
    }
};

TEST_F(WindowControls, EveryRowOfTheCommandTableFindsItsControls) {
    // The list is joined into one text and compared with an empty one, so a failure prints the
    // missing names, one to a line, rather than just a count. An empty table would pass as well;
    // the lower limits on the number of controls run are in the tests that activate them.
    EXPECT_EQ(missing(windowCommandTable()).join(QLatin1Char('\n')).toStdString(), "");
}

TEST_F(WindowControls, EveryOtherCommandHandlerFindsItsControls) {
    // Shows only that the names are found. Whether a handler is connected to them, and what it
    // does, is left to the tests that run the commands.
    EXPECT_EQ(missing(otherHandlerControls()).join(QLatin1Char('\n')).toStdString(), "");
}

}  // namespace
