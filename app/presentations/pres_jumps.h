#pragma once
// What a presentation page does in the program when Next or Previous reaches
// it: the 41 jumps as a table (which page of the main window to show, which
// editor to open, or none), the four sample properties they load, and the
// presentation types and their databases.

#include <QString>
#include <QStringList>

#include <vector>

class TcfTabFm;

enum TPresentationType { PresNone, PresAPI, PresLong, PresShort };

enum TcfSelectTab { cfJtSelectTab, cfJtSlidersTab, cfJtToolsTab };

enum TcfPresJumpTo {
    cfJtNextPresScn, cfJtPropertyTab, cfJtIncomeEdit, cfJtOIncomeEdit, cfJtExpensesEdit, cfJtFinancingTab,
    cfJtOtherCostsEdit, cfJtLandValueEdit, cfJtAssumptionsTab, cfJtIncomeEscalatorEdit, cfJtExpenseEscalatorEdit,
    cfJtTaxBracketEdit, cfJtVacancyFactorEdit, cfJtCapAddTabHistory, cfJtApodTab, cfJtSpreadTabBeforeTaxCashFlow,
    cfJtWhatIfTab, cfJtAnnualChart, cfJtEquityChart, cfJtReturnOnEquityChart, cfJtComparisonChart, cfJtIndicators,
    cfJtInvestTab, cfJtGroupAnalysisTab, cfJtTICAnalysisTab, cfJtCostRecoveryTab, cfJtObsSlidersTab, cfJtIncomeTab,
    cfJtExpensesTab, cfJtCapAddTabFuture, cfJtCapAddTabFunding, cfJtTaxesTab, cfJtSpreadTabSummary,
    cfJtSpreadTabFinancing, cfJtSpreadTabAfterTaxCashFlow, cfJtSpreadTabAfterTaxProceeds, cfJtSpreadTabEquity,
    cfJtObsSelectTab, cfJtObsToolsTab, cfJtSpreadTabAll, cfJtSpreadTabFixFlip
};
inline constexpr int kPresJumpCount = 41;

// The presentation in progress: its name and database file; empty between
// presentations.
struct TPresVars {
    QString presSelectedPresentationName;
    QString SelectedPresPF;
};
extern TPresVars PresVars;

enum class TPresJumpKind { None, Entry, Editor, Analysis, NoPageChange, Error };

struct TPresJumpDef {
    TcfPresJumpTo jump;
    const char* member;
    TPresJumpKind kind;
    int page;                 // the entry or analysis page
    const char* subControl;   // a tab control of that page to turn, or ""
    int subPage;
    bool fillsCharts;
    const char* editor;       // the editor routine of an editor jump
};
// One row per jump, in the order of the values 0 to 40.
const std::vector<TPresJumpDef>& presJumpTable();
// The row of a value; nullptr outside 0 to 40.
const TPresJumpDef* presJumpDef(int jump);
// The four editor jumps.
bool PresJumpIsEditor(int jump);

// "PresAPI", "PresLong", "PresShort"; "" for PresNone.
QString PresTypeName(TPresentationType type);
// The installed database of a presentation name: "<installed folder><name>.qadb".
QString PresDatabasePF(const QString& name);
// 0 "Single-family", 1 "Four-plex", 3 "Ten-unit", 4 "Comparison"; any other
// number "Single-family" after "PresGetAddressFromPropNum, PropNum = <n>".
QString PresGetAddressFromPropNum(int propNum);
const QStringList& PresSampleAddresses();

// The jump of a page: the sample property loaded and selected, then the
// page or editor of the table (an editor with the main window hidden).
// Nothing for jump 0.
void CheckJumpTo(TcfTabFm& fm, int jump, int selectTab, int sampleProp);
// The "Property" entry page and the "Select" page.
void ShowFirstPresPages(TcfTabFm& fm);
