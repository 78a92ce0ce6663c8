/*
 * Chooses what the print command prints and opens the matching dialog or report target.
 * PrintCommand tries the compare page first and otherwise goes by the number of selected
 * properties. A single property is then sorted by the top page into fix and flip, quick analysis
 * or the general print dialog. The comparison and single-property paths first pass
 * AskBlankUserData, whose true answer means stop. After the comparison or the general dialog the
 * window's figures are calculated again.
 */
#include "app/commands/print_commands.h"

#include "app/handlers/window_actions.h"
#include "app/handlers/window_targets.h"
#include "app/main_refresh.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "app/user_dialogs.h"
#include "app/wiring/entry_points.h"
#include "app/wiring/print_command.h"
#include "common/forms/message_questions.h"
#include "database/agent.h"
#include "model/analysis_bundles.h"
#include "model/calc_entry.h"

#include <QAbstractButton>
#include <QSpinBox>
#include <QTabWidget>

namespace {

// Pages of BtnNotebook and DataAnalysisTabControl.
constexpr int kFixFlipPage = 2;
constexpr int kQuickAnalysisPage = 3;
// Compared with the index of DataAnalysisTabControl, while the two pages above are compared with
// BtnNotebook. All three count from 0.
constexpr int kComparePage = 5;

// A missing tab control gives -1, which equals none of the page constants, so the callers take
// their general path.
int pageOf(const TcfTabFm& fm, const char* tabControl) {
    const QTabWidget* tc = fm.tabControl(QString::fromLatin1(tabControl));
    return tc ? tc->currentIndex() : -1;
}

bool analysisButtonPressed(const TcfTabFm& fm) {
    const auto* b = fm.ctrl<QAbstractButton>(QStringLiteral("DataAnalysisBtn"));
    return b && b->isChecked();
}

// Does nothing while the window has no FGO.
void recalculate(TcfTabFm& fm) {
    if (fm.FGO)
        CalcGO(*fm.FGO);
}

}  // namespace

void EditUserInfo() {
    QString before, after;
    agEditUserInfo(before, after);
}

void EditUserInfoAndRefresh() {
    EditUserInfo();
    RefreshRecalcAndShow();
}

bool AskBlankUserData() {
    if (!AgentReportDataBlank())
        return false;
    const int r = viMsgDlg(QStringLiteral("Blank User Data"),
                           QStringLiteral("Reports normally include your name, address, phones, and images.;;Your "
                                          "personal information is blank.;;Note: You can also edit this data from the "
                                          "Print Screen."),
                           {QStringLiteral("Edit my personal information before printing"),
                            QStringLiteral("Print without my personal data"), QStringLiteral("Cancel")},
                           3, viNotBeep, mtConfirmation);
    // Editing goes on to print without asking again, even if the data is still blank afterwards.
    if (r == 1)
        EditUserInfoAndRefresh();
    // Answers 1 and 2 give false and printing continues. Any other answer, such as 3 for Cancel,
    // gives true and the caller stops.
    return r != 1 && r != 2;
}

void PrintComparison(TcfTabFm& fm) {
    if (AskBlankUserData())
        return;
    callDialogTarget(windowTargets().ExecuteComparePrintFm);
    recalculate(fm);
}

void PrintFixFlipChoice(TcfTabFm&) {
    ParkMainFormFocus();
    SaveChangesIfChanged();
    switch (viAskDlg(
        QStringLiteral("Fix and Flip"), QStringLiteral("Select a Fix/Flip Report."),
        {QStringLiteral("Preview / PDF / Print Report"), QStringLiteral("Data Entry Form"), QStringLiteral("&Cancel")},
        3, viNotBeep)) {
    case 1:
        callDialogTarget(windowTargets().ExecutePrintFixFlipFm);
        break;
    case 2:
        callTarget(windowTargets().PrintFixFlipBlankForm);
        break;
    default:
        break;
    }
}

void PrintQuickAnalysisChoice(TcfTabFm& fm) {
    ParkMainFormFocus();
    SaveChangesIfChanged();
    // Only the choice to edit the agent data comes back to the question: its break leaves the
    // switch but not the loop. The other answers return.
    for (;;) {
        const int r =
            viAskDlg(QStringLiteral("Quick Analysis"), QStringLiteral("What to you want to do?"),
                     {QStringLiteral("Print Quick Analysis Report"), QStringLiteral("Print Quick Analysis Blank Form"),
                      QStringLiteral("Edit printed agent data"), QStringLiteral("&Cancel")},
                     4, viNotBeep);
        switch (r) {
        case 1: {
            const QSpinBox* years = fm.spinBox(QStringLiteral("QuickSpinbox"));
            // Without the spin box the report is asked for 1 year.
            callTarget(windowTargets().PrintQuickAnalysisReport, years ? years->value() : 1);
            return;
        }
        case 2:
            callTarget(windowTargets().PrintQuickAnalysisBlankForm);
            return;
        case 3:
            EditUserInfo();
            break;
        default:
            return;
        }
    }
}

void PrintSingleProperty(TcfTabFm& fm) {
    if (AskBlankUserData())
        return;
    switch (pageOf(fm, "BtnNotebook")) {
    case kFixFlipPage:
        PrintFixFlipChoice(fm);
        break;
    case kQuickAnalysisPage:
        PrintQuickAnalysisChoice(fm);
        break;
    default:
        ExecutePrintFmForWindow(fm);
        recalculate(fm);
        break;
    }
}

void PrintCommand(TcfTabFm& fm) {
    // The target is tested before it is called because it may be unset. With one property or none
    // in the group the page does not count, and the selection in the list decides below.
    if (analysisButtonPressed(fm) && pageOf(fm, "DataAnalysisTabControl") == kComparePage &&
        windowTargets().GetGroupPropCount && windowTargets().GetGroupPropCount() > 1) {
        PrintComparison(fm);
        return;
    }
    // Runs before the count is read, so the selection it leaves is the one that decides the
    // report.
    SelectFirstEntryAndSelectTabs(fm);
    QTreeWidget* tree = fm.PropTree();
    switch (GetSelectedPropCount(tree)) {
    // Nothing is printed here; CheckPropSelected deals with the empty selection.
    case 0:
        CheckPropSelected(tree);
        break;
    case 1:
        PrintSingleProperty(fm);
        break;
    default:
        PrintComparison(fm);
        break;
    }
}
