// The reset list of the whole program (every layer is linked into this test
// program): each registered reset, run as the test listener runs it, puts its
// globals and seams back to their defaults. A reset registered without a case
// here fails the first test.
#include "analysis/core/comparison_group.h"
#include "analysis/pages/page_dispatch.h"
#include "analysis/retire/retire_page.h"
#include "app/backup_commands.h"
#include "app/cloud/cloud_backup_dialog.h"
#include "app/commands/spreadsheet_export.h"
#include "app/data_file_commands.h"
#include "app/commands/window_commands.h"
#include "app/handlers/window_targets.h"
#include "app/help_view.h"
#include "app/help_writer.h"
#include "app/presentations/pres_jumps.h"
#include "app/main_window.h"
#include "app/start_sequence.h"
#include "app/start_services.h"
#include "app/wiring/main_window_entry.h"
#include "app/wiring/main_window_page.h"
#include "common/cmdline.h"
#include "common/common_hooks.h"
#include "common/files/ini.h"
#include "common/forms/form_sizes.h"
#include "common/forms/please_wait.h"
#include "common/halt.h"
#include "common/math/numeric.h"
#include "common/messages.h"
#include "common/program_records.h"
#include "common/reset_list.h"
#include "common/services.h"
#include "common/ui/edit_binding.h"
#include "common/ui/list_helpers.h"
#include "database/agent.h"
#include "database/cloud_session.h"
#include "database/cloud_settings.h"
#include "database/cloud_tokens.h"
#include "database/data_files.h"
#include "database/db_obj.h"
#include "database/db_services.h"
#include "database/doctor.h"
#include "database/fixed_row.h"
#include "database/network.h"
#include "database/prop_read.h"
#include "database/prop_filter.h"
#include "database/upgrade.h"
#include "entry/entry_services.h"
#include "entry/income/income_services.h"
#include "entry/input_pages.h"
#include "entry/mortgage/mortgage_services.h"
#include "entry/property/property_dialog_services.h"
#include "model/calendar.h"
#include "model/model_services.h"
#include "reports/engine/rp_output.h"
#include "reports/property/print_run.h"
#include "spreadsheets/sheet_services.h"
#include "spreadsheets/view/spreadsheet_page.h"
#include "state/cf_recs.h"
#include "tests/support/test_env.h"

#include <QApplication>
#include <QDir>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// A routine of a type of its own: a seam holds one only when the test put it
// there, so a reset seam no longer does.
template <class R, class... A>
struct Marker {
    // Ignores its arguments and returns a default value of R. The if constexpr drops the return
    // statement for void routines, where R{} could not be returned; any other R must be default
    // constructible.
    R operator()(A...) const {
        if constexpr (!std::is_void_v<R>)
            return R{};
    }
};
// Deduces the signature from the seam itself, so a case only names the seam and gets a marker of
// the matching type.
template <class R, class... A>
void mark(std::function<R(A...)>& f) {
    f = Marker<R, A...>{};
}
// True while the seam still holds the marker of its own signature. An empty seam and one with a
// normal routine both give false, so cases whose default is a routine, such as edBeepHook, also
// test that the seam is not empty.
template <class R, class... A>
bool marked(const std::function<R(A...)>& f) {
    // target() returns null unless the stored callable has exactly the type asked for. The word
    // template is required because the type of f depends on the template parameters.
    return f.template target<Marker<R, A...>>() != nullptr;
}

// The main window of the one case that needs it (the editing session lives
// on a window); it outlives the reset and goes at the end of the test.
std::unique_ptr<TcfTabFm>& window() {
    // Made on the first call and kept between calls, so the set and isDefault routines of one
    // case, and TearDown, reach the same window.
    static std::unique_ptr<TcfTabFm> w;
    return w;
}

// Returns the page's own handler by reference, or a shared empty one when there is no window or no
// page. Both branches are objects of the same type, so no copy is made.
std::function<void(int)>& sheetTabHandler() {
    // Static because the function returns a reference to it, which a plain local would leave
    // dangling.
    static std::function<void(int)> none;
    SpreadsheetPage* page = window() ? SpreadsheetPageOf(*window()) : nullptr;
    return page ? page->tabChangeHandler : none;
}

QString testDatabase() { return testHome() + QStringLiteral("/reset-list.qadb"); }

// One registered reset and how to test it. After set, isDefault must give false, and after the
// reset it must give true. The default need not be empty: windowCommandTargets is changed by
// clearing it and is back when it contains HandleNewBtnClick.
struct Case {
    // Must match the registered name letter for letter, since the first test compares the two
    // lists of names.
    const char* name;
    std::function<void()> set;        // a value other than the default
    std::function<bool()> isDefault;  // the default is back
};

// Built once, on the first call. Building the list only stores the routines; no global changes
// until a test calls set. The cases are set in this order, so a set must not move a later case off
// its default.
const std::vector<Case>& cases() {
    static const std::vector<Case> v = {
        // common
        {"commonServices", [] { mark(commonServices().upward.showHelpNum); },
         [] { return !marked(commonServices().upward.showHelpNum); }},
        {"folderRoots",
         [] {
             // Two roots that differ from the test home. The check compares the documents folder
             // with the one below testHome(), cleaned by QDir so that spelling differences in the
             // path do not count.
             setFolderRoots({QStringLiteral("/tmp/x"), QStringLiteral("/tmp/y")});
         },
         [] { return folderRoots().documents == QDir::cleanPath(testHome() + QStringLiteral("/Documents")); }},
        {"commonHooks", [] { mark(commonHooks().quitApplication); },
         [] { return !marked(commonHooks().quitApplication); }},
        {"PgmConfigRec", [] { PgmConfigRec.LastAgentID = 3; }, [] { return PgmConfigRec.LastAgentID == 0; }},
        {"haltState", [] { erProgramHalting = true; }, [] { return !erProgramHalting; }},
        {"stRoundDollars", [] { stRoundDollars = true; }, [] { return !stRoundDollars; }},
        {"cursorValue", [] { crSetHourGlassCursor(); }, [] { return crCursor() == CursorShape::Default; }},
        {"programRecords",
         [] {
             // One reset covers two records here. As in the other cases with several values,
             // isDefault joins them with &&, so after the reset a single value left behind fails
             // the case.
             DataRec.drDatabaseName = QStringLiteral("DB7");
             gl2.WriteHelpMenuChecked = true;
         },
         [] { return DataRec.drDatabaseName.isEmpty() && !gl2.WriteHelpMenuChecked; }},
        {"commandLine", [] { sySetParams({QStringLiteral("Debugging")}); },
         [] { return !syParamExists(QStringLiteral("Debugging")); }},
        {"formSizes",
         [] {
             // Takes a value from both size records and both flags, as all four belong to the one
             // reset named formSizes.
             fmResizeRec.MainFormWidth = 999;
             fmMaxMinFormSizeRec.fmInitMainFormWidth = 640;
             fmSkipDialogSizing = true;
             CloudReadOnly = true;
         },
         [] {
             return fmResizeRec.MainFormWidth == 0 && fmMaxMinFormSizeRec.fmInitMainFormWidth == 0 &&
                    !fmSkipDialogSizing && !CloudReadOnly;
         }},
        {"pleaseWaitState", [] { pleaseWaitState().busyOnAbs(); }, [] { return !pleaseWaitState().absShowing(); }},
        // common/ui
        {"edBeepHook", [] { mark(edBeepHook()); }, [] { return edBeepHook() && !marked(edBeepHook()); }},
        {"comboGlobals",
         [] {
             coOnChangeBlocked = true;
             coSavedSelText = QStringLiteral("Duplex");
         },
         [] { return !coOnChangeBlocked && coSavedSelText.isEmpty(); }},
        // model
        {"modelGlobals",
         [] {
             // The default of this limit is 482 months, not zero, so the value set is another
             // nonzero number and the check asks for 482 itself.
             SetMaxCalcVars(362);
             TprVars.LastMaxCalcMonths = 362;
         },
         [] { return TprMaxCalcVars.MaxCalcMonths == 482 && TprVars.LastMaxCalcMonths == 0; }},
        {"modelServices", [] { mark(modelServices().calcPeriodMonths); },
         [] { return !marked(modelServices().calcPeriodMonths); }},
        // database
        {"dbGlobals",
         [] {
             // Opens a real file so that the reset has a live connection to close. ADD_FAILURE
             // records a failed open without leaving the routine, so the flag below is still set.
             if (!dbObj().OpenMainConnection(testDatabase(), DbOpenMode::CreateIfMissing))
                 ADD_FAILURE() << "no database opened";
             dbObj().dbQueryRunning = true;
         },
         [] {
             // Three things must hold: the connection is closed, the running flag is cleared, and
             // the pointer leads to the data module's own main connection again.
             return !DM().MainConnection.isOpen() && !dbObj().dbQueryRunning &&
                    dbObj().dbMainConnection == &DM().MainConnection;
         }},
        {"dbServices", [] { mark(dbServices().reloadPropList); }, [] { return !marked(dbServices().reloadPropList); }},
        {"dataFileServices",
         [] {
             // Marks two seams of the same service, so a reset that restored just one of them
             // would be noticed.
             mark(dataFileServices().haltForUpdate);
             mark(dataFileServices().versionsOfImport);
         },
         [] { return !marked(dataFileServices().haltForUpdate) && !marked(dataFileServices().versionsOfImport); }},
        {"clCloudOffThisRun", [] { clCloudOffThisRun = true; }, [] { return !clCloudOffThisRun; }},
        {"cloudTokens", [] { clKeyringAllowed = false; }, [] { return clKeyringAllowed; }},
        {"clSelectCloudDb", [] { clSelectCloudDb = [](const QStringList&) { return QString("x"); }; },
         [] { return !clSelectCloudDb; }},
        {"cloudNetwork",
         [] {
             // Static because cloudNetwork returns a reference to it long after this routine has
             // ended. It has no parent, while the default manager is recognised by having the
             // application object as its parent.
             static QNetworkAccessManager other;
             cloudNetwork = []() -> QNetworkAccessManager& { return other; };
         },
         [] { return cloudNetwork().parent() == qApp; }},
        {"cloudDialogTargets", [] { mark(cloudDialogTargets().ShowCloudBackupDlg); },
         [] { return !marked(cloudDialogTargets().ShowCloudBackupDlg); }},
        {"Fxd",
         [] {
             // The second value has true as its default, so it is set to false; setting it to true
             // would change nothing.
             Fxd().fxDataVersionStr = QStringLiteral("12.18");
             Fxd().fxUseInitialInvestment = false;
         },
         [] { return Fxd().fxDataVersionStr.isEmpty() && Fxd().fxUseInitialInvestment; }},
        {"curAgent", [] { curAgent().agName = QStringLiteral("Ann Lee"); }, [] { return curAgent().agName.isEmpty(); }},
        {"networkGlobals",
         [] {
             // Changes the path, the choice between local and network data, and both counts,
             // because the check afterwards asks for all four.
             NetworkConfig.ServerDataPath = QStringLiteral("/srv/data");
             UseLocalOrNetworkData = ntUseNetworkData;
             LocalDbCount = 2;
             TotalDbCount = 3;
         },
         [] {
             return NetworkConfig.ServerDataPath.isEmpty() && UseLocalOrNetworkData == ntUseLocalData &&
                    LocalDbCount == 0 && TotalDbCount == 0;
         }},
        {"networkServices", [] { mark(networkServices().execEdDBPath); },
         [] { return !marked(networkServices().execEdDBPath); }},
        {"cfPropFilter",
         [] {
             // The keyword number alone makes this filter count as not empty, although both texts
             // are blank and the person is 0.
             cfPropFilter = TcfPropFilter{QString(), QString(), 0, 3};
         },
         [] { return PropFilterIsEmpty(cfPropFilter); }},
        {"TablesAndIndexesChecked", [] { TablesAndIndexesChecked = true; }, [] { return !TablesAndIndexesChecked; }},
        {"ImportingSamplesFromMenu", [] { ImportingSamplesFromMenu = true; }, [] { return !ImportingSamplesFromMenu; }},
        // spreadsheets, state, reports
        {"sheetServices", [] { mark(sheetServices().testGrid); }, [] { return !marked(sheetServices().testGrid); }},
        {"cfRec",
         [] {
             // A flag and a number of the same record, whose defaults are false and 0.
             cfRec.UpdatingTo1228 = true;
             cfRec.BtnNotebookTabIndex = 3;
         },
         [] { return !cfRec.UpdatingTo1228 && cfRec.BtnNotebookTabIndex == 0; }},
        {"reportServices", [] { mark(reportServices().outputSink); },
         [] { return !marked(reportServices().outputSink); }},
        {"propReportSections", [] { mark(propReportSections().fn[0]); },
         [] { return propReportSections().fn[0] && !marked(propReportSections().fn[0]); }},
        // entry, analysis pages
        {"entryServices", [] { mark(entryServices().showFinancingTab); },
         [] { return !marked(entryServices().showFinancingTab); }},
        {"mortgageEditorServices",
         [] {
             // The seam, the printing flag and the list of recorded prints share one reset. An
             // empty record is enough, since the check looks at whether the list has entries and
             // not at what they hold.
             mark(mortgageEditorServices().setAmortTablePrinting);
             amortTablePrinting().PrintingAmortTable = true;
             recordedAmortPrints().push_back(AmortPrintRecord{});
         },
         [] {
             return !marked(mortgageEditorServices().setAmortTablePrinting) &&
                    !amortTablePrinting().PrintingAmortTable && recordedAmortPrints().empty();
         }},
        {"incomeEditorServices",
         [] {
             // Fills both recording lists and the export folder besides the seam, so the reset has
             // to clear what earlier tests recorded as well as the routine they replaced.
             mark(incomeEditorServices().printRentRoll);
             recordedRentRollPrints().push_back(RentRollPrintRecord{});
             recordedIncomeHelpVideos().push_back(QStringLiteral("video"));
             rentRollExportDir() = QStringLiteral("/tmp");
         },
         [] {
             return !marked(incomeEditorServices().printRentRoll) && recordedRentRollPrints().empty() &&
                    recordedIncomeHelpVideos().empty() && rentRollExportDir().isEmpty();
         }},
        {"propertyDialogServices", [] { mark(propertyDialogServices().editPerson); },
         [] { return !marked(propertyDialogServices().editPerson); }},
        {"inputPagesHost", [] { mark(inputPagesHost().fitPropertyPhoto); },
         [] { return !marked(inputPagesHost().fitPropertyPhoto); }},
        {"pageDispatch", [] { mark(pageDispatch().showGroupGrid); },
         [] { return !marked(pageDispatch().showGroupGrid); }},
        {"pageDispatchHost", [] { mark(pageDispatchHost().ignoreControlChange); },
         [] { return !marked(pageDispatchHost().ignoreControlChange); }},
        // app
        {"startState",
         [] {
             // A flag and a position from the start state; the window position counts as default
             // at 0.
             startState().FLoadingFirstProperty = true;
             startState().FOrigTFLeft = 40;
         },
         [] { return !startState().FLoadingFirstProperty && startState().FOrigTFLeft == 0; }},
        {"startServices", [] { mark(startServices().runCheckLocal); },
         [] { return !marked(startServices().runCheckLocal); }},
        {"comparisonGroup",
         [] {
             // Fills the id and the record of one slot, which are separate arrays and must both be
             // cleared. The rounding flag has true as its default and is therefore switched off.
             comparisonGroup().GroupSlotIDs[1] = 7;
             comparisonGroup().GroupSlotRecs[1].prID = 7;
             comparisonGroup().FGroupCol1DollarRoundingType = false;
         },
         [] {
             return comparisonGroup().GetGroupPropCount() == 0 && comparisonGroup().GroupSlotRecs[1].prID == 0 &&
                    comparisonGroup().FGroupCol1DollarRoundingType;
         }},
        {"lastRetireResults", [] { lastRetireResults().purchaseHold.calculated = true; },
         [] { return !lastRetireResults().purchaseHold.calculated; }},
        {"retirePage",
         [] {
             // The age belongs to the page's data and the seam to its host; the one reset named
             // retirePage has to restore both.
             RetirePageDataRec().CurrentAge = 55;
             mark(retirePageHost().settingTabControlIndex);
         },
         [] { return RetirePageDataRec().CurrentAge == 0 && !marked(retirePageHost().settingTabControlIndex); }},
        {"windowTargets", [] { mark(windowTargets().ShowEstIncome); },
         [] { return !marked(windowTargets().ShowEstIncome); }},
        {"windowCommandTargets", [] { windowCommandTargets().clear(); },
         [] { return windowCommandTargets().contains(QStringLiteral("HandleNewBtnClick")); }},
        {"spreadsheetExportDir", [] { spreadsheetExportDir() = QStringLiteral("/exports"); },
         [] { return spreadsheetExportDir().isEmpty(); }},
        {"dataFileDir", [] { dataFileDir() = QStringLiteral("/data files"); }, [] { return dataFileDir().isEmpty(); }},
        {"toldUnknownAnalysisTypes", [] { toldUnknownAnalysisTypes().insert(QStringLiteral("file|1|99")); },
         [] { return toldUnknownAnalysisTypes().isEmpty(); }},
        {"helpWriterReadOnlyTold", [] { helpWriterReadOnlyTold() = true; },
         [] { return !helpWriterReadOnlyTold(); }},
        {"presVars", [] { PresVars.presSelectedPresentationName = QStringLiteral("PresShort"); },
         [] { return PresVars.presSelectedPresentationName.isEmpty() && PresVars.SelectedPresPF.isEmpty(); }},
        {"helpWriterHook", [] { mark(helpWriterHook().executeHelpEditFm); },
         [] { return !marked(helpWriterHook().executeHelpEditFm); }},
        // The session of the window holds the spreadsheet page's tab handler
        // while it lives and hands it back when it goes.
        {"mainWindowEntry",
         [] {
             // Kept in window() because the reset acts on a living window. Before this line there
             // is none, and isDefault then gives true without asking for a handler.
             window() = std::make_unique<TcfTabFm>();
             // Set before FormShow, so that the window is shown with a start sequence that does
             // nothing.
             window()->startSequence = [](TcfTabFm&) {};
             window()->FormShow();
             // Without a session the case would have nothing to reset, so its absence is recorded
             // as a failure of its own.
             if (!mainWindowEntry())
                 ADD_FAILURE() << "no session on the window";
         },
         [] { return !window() || bool(sheetTabHandler()); }},
    };
    return v;
}

// Works on a copy taken by value, so the caller's list keeps its order.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Exists for its TearDown, which also runs when an ASSERT ends a test early, so the window does
// not stay alive into the next test.
class ResetListCoverage : public testing::Test {
protected:
    void TearDown() override { window().reset(); }
};

// Compares sorted lists and not sets, so that duplicates count: a, a, b registered against cases
// a, b is a failure. It fails in both directions, for a reset without a case and for a case whose
// reset is gone.
TEST_F(ResetListCoverage, EveryRegisteredResetHasACaseAndNoneRegistersTwice) {
    std::vector<std::string> covered;
    for (const Case& c : cases())
        covered.push_back(c.name);
    EXPECT_EQ(sorted(covered), sorted(registeredResetNames()));
}

// Runs in three steps: move each case off its default, run the resets once, then check all the
// cases. Because they are all changed before the single run, a reset that disturbs the value of
// another one shows up too.
TEST_F(ResetListCoverage, TheListPutsEveryGlobalAndSeamBackToItsDefault) {
    for (const Case& c : cases()) {
        // Stops the test at once. A value already off its default here was left by something
        // earlier or changed by the set of a previous case, and the later checks would then say
        // little.
        ASSERT_TRUE(c.isDefault()) << c.name << " is not at its default before the test";
        c.set();
        // Proves that the check can fail at all. Without it, a set that changes nothing would let
        // the case pass even if its reset did no work.
        EXPECT_FALSE(c.isDefault()) << c.name << " kept no other value";
    }
    runAllResets();
    // Uses EXPECT in this loop so that one run names all the cases whose default did not come
    // back.
    for (const Case& c : cases())
        EXPECT_TRUE(c.isDefault()) << c.name;
}

// Reads the registered names in the order they are returned and checks positions. A reset moved to
// another place in that order can fail here even when it still restores its own values.
TEST_F(ResetListCoverage, ConnectionsCloseBeforeTheGlobalsAndTheSeamsComeLast) {
    const std::vector<std::string> names = registeredResetNames();
    // Gives the position of a name, or the size of the list when it is not found. A missing
    // dbGlobals therefore lands behind every real entry and fails the first comparison below.
    const auto at = [&](const char* name) { return std::find(names.begin(), names.end(), name) - names.begin(); };
    // Checks a chain for each of these five globals: dbGlobals comes before it, and it comes
    // before the three seams. That makes four comparisons per global.
    for (const char* global : {"cfRec", "Fxd", "curAgent", "programRecords", "folderRoots"}) {
        EXPECT_LT(at("dbGlobals"), at(global)) << global;
        for (const char* seam : {"commonServices", "dbServices", "startServices"})
            EXPECT_LT(at(global), at(seam)) << global << " " << seam;
    }
}

}  // namespace
