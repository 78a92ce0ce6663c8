#include "app/start_sequence.h"
#include "spreadsheets/xlsx_export.h"

#include "analysis/analysis_points.h"
#include "common/reset_list.h"
#include "state/cf_recs.h"
#include "app/check_local.h"
#include "app/data_file_commands.h"
#include "app/db_select.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "app/start_services.h"
#include "common/cmdline.h"
#include "common/files/folders.h"
#include "common/program_records.h"
#include "common/halt.h"
#include "common/message_helpers.h"
#include "common/forms/message_questions.h"
#include "common/forms/please_wait.h"
#include "common/ui/form_helpers.h"
#include "common/ui/list_helpers.h"
#include "database/backup.h"
#include "database/db_obj.h"
#include "database/network.h"
#include "database/prop_filter.h"
#include "database/sql_builders.h"
#include "model/calendar.h"
#include "model/property.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

const QString kPurchase = QStringLiteral("Purchase and Hold");
const QString kPortfolio = QStringLiteral("Existing Portfolio");
// The rows of the start's first list read before the window shows.
constexpr int kFirstListRows = 1000;

// The tab controls that get the standard tab fonts, in this order.
constexpr const char* kStdFontTabControls[] = {
    "DataAnalysisTabControl", "BtnNotebook",        "DataEntryTabControl",      "FixFlipTabControl",
    "IncomeTabControl",       "ExpensesTabControl", "FinancingTabControl",      "CapAddTabControl",
    "SpreadGridTabControl",   "ChartsTabControl",   "SelectSlideTabControl",    "BuyerMtgTabControl",
    "SellerMtgTabControl",    "FundingMethodTabControl", "RetireTabControl",    "retPhCalcChartTabControl",
    "retPspCalcChartTabControl"};

constexpr const char* kEntryTabCaptions[] = {"Property",   "Financing", "Income",  "Expenses",
                                             "Assumptions", "CapAdd/Res", "CostRec", "Taxes"};

struct IndexedCaption {
    int index;
    const char* caption;
};
// Tab 6 keeps its caption.
constexpr IndexedCaption kAnalysisTabCaptions[] = {{0, "APOD"},       {1, "ROI"},     {2, "Spreadsheets"},
                                                   {3, "Charts"},     {4, "Indicators"}, {5, "Compare"},
                                                   {7, "Syndication"}};

QTabWidget* tab(TcfTabFm& fm, const char* name) { return fm.tabControl(QString::fromLatin1(name)); }

}  // namespace

void ConnectNetworkMenu(TcfTabFm& fm) {
    QAction* edit = fm.menuItem(QStringLiteral("EditNetworkSettingsMenu"));
    QAction* help = fm.menuItem(QStringLiteral("NetworkHelpMenu"));
    if (!edit || !help || edit->property("connected").toBool())
        return;
    edit->setProperty("connected", true);
    edit->setEnabled(true);
    help->setEnabled(true);
    TcfTabFm* window = &fm;
    QObject::connect(edit, &QAction::triggered, &fm, [window] { EditNetworkSettingsCommand(*window); });
    QObject::connect(help, &QAction::triggered, &fm, [] { ntShowNetworkHelp(); });
}

void EditNetworkSettingsCommand(TcfTabFm& fm) {
    if (!ntEditNetworkSettings())
        return;
    if (!ReselectDatabase()) {
        erHaltProgram();
        return;
    }
    startServices().loadPropTreeAndSelect(fm);
}

TStartState& startState() {
    static TStartState s;
    return s;
}

void resetStartState() { startState() = TStartState{}; }

bool RunStartupChecksOnce(TcfTabFm& fm) {
    if (fm.FStartupchecksPerformed)
        return true;
    startState().FPgmStartupChecksOK = CheckPgmFiles();
    if (startState().FPgmStartupChecksOK != stStartupPgmChecksOK)
        return false;
    // What a killed backup or restore left; a minute's work copies may be
    // another running copy's.
    const QDateTime staleBefore = StaleWorkCopiesBefore();
    RemoveStaleWorkCopies(paGetDatabasesPath(), staleBefore);
    RemoveStaleWorkCopies(paGetLocalBackupsPath(), staleBefore);
    // And what a killed spreadsheet export left beside its file.
    RemoveXlsxWorkFilesOfUnfinishedExports();
    {
        // The damage check of the chosen file runs on while the window is built.
        const TIntactCheckInBackground inBackground;
        if (SelectAndOpenDatabase() != stSelOpenOK)
            return false;
    }
    // A database of a network folder has its work copies beside it.
    if (const QString folder = QFileInfo(DataRec.DatabasePF).absolutePath();
        !DataRec.DatabasePF.isEmpty() && QDir(folder) != QDir(paGetDatabasesPath()))
        RemoveStaleWorkCopies(folder, staleBefore);
    fm.FStartupchecksPerformed = true;
    return true;
}

bool StartupChecksPassed(TcfTabFm& fm) { return RunStartupChecksOnce(fm); }

void InitMainFormTabs(TcfTabFm& fm) {
    // The "Purchase-Sell-Purchase" plan and the "Syndication" page used to be
    // hidden here while they were unfinished; both are complete now, so their
    // tabs stay for the user.
    for (const char* name : kStdFontTabControls)
        if (QTabWidget* tc = tab(fm, name))
            tcSetStdTabFonts(tc);
    QTabWidget* entry = tab(fm, "DataEntryTabControl");
    for (int i = 0; i < int(std::size(kEntryTabCaptions)); ++i)
        tcSetTabText(entry, i, QString::fromLatin1(kEntryTabCaptions[i]));
    QTabWidget* analysis = tab(fm, "DataAnalysisTabControl");
    for (const IndexedCaption& c : kAnalysisTabCaptions)
        tcSetTabText(analysis, c.index, QString::fromLatin1(c.caption));
    EndLoadingInputTab();
    SelectCapAddFirstTab();
    SelectRepResAnnualTab();
    fm.FSettingTabControlIndex = true;
    tcShowAndSelectTab(tab(fm, "ChartsTabControl"), 0);
    fm.FSettingTabControlIndex = false;
    fm.FSettingMainTabControlIndex = true;
    tcShowAndSelectTab(entry, 0);
    fm.FSettingMainTabControlIndex = false;
}

void ImportSamplesIfNoProperties(TcfTabFm& fm) {
    if (syParamExists(QStringLiteral("NoSamples")))
        return;
    // Whether there is a property at all, without counting a long table.
    SqlStatement any(dbObj().main(), SqlText(QStringLiteral("SELECT EXISTS (SELECT 1 FROM prTbl1) AS n")));
    if (any.next() && any.asInt64(QStringLiteral("n")) != 0)
        return;
    // The samples are written only to a file known to be sound.
    FinishIntactCheck();
    if (erProgramHalting)
        return;
    ImportSamplesAtFirstStart(fm);
}

void SelectInitialAnalTypeFilter(TcfTabFm& fm, const QString& analTypeText, TcfAnalType analType) {
    TStartState& s = startState();
    s.FLoadingFirstProperty = true;
    TprVars.SelectedAnalType = analType;
    s.FLastAnalType = analType;
    coSelectStr(fm.comboBox(QStringLiteral("AnalTypeSelCombo")), analTypeText);
    cfPropFilter.pfAnalTypeStr = analTypeText;
    TprVars.SelectedAnalType = analType;
    // The window and the first property show before the rest of a long list
    // is read (InitTabFmOnStartup reads it once the window shows).
    LimitNextPropTreeLoad(kFirstListRows);
    startServices().reloadPropTree(fm);
    LimitNextPropTreeLoad(0);
    s.FLoadingFirstProperty = false;
}

void ImportSamplesAndRefresh(TcfTabFm& fm, bool consentGiven) {
    ImportSampleProperties(fm, consentGiven);
    startServices().selectFirstProp(fm);
}

void AskV1228PortfolioQuestion(TcfTabFm& fm) {
    if (!cfRec.UpdatingTo1228)
        return;
    cfRec.UpdatingTo1228 = false;
    viInfoNoBeep(QStringLiteral("We will update your Sample Properties;to make them compatible with V12.28."));
    ImportSamplesAndRefresh(fm, true);
    const int answer = DialogMac(
        QStringLiteral("V12.28"),
        QStringLiteral("We have updated your Quorvane Analyzer data to V12.28,;and need to ask you a question.;;Are you "
                       "using Existing Portfolio properties Quorvane Analyzer?"),
        mtConfirmation,
        {QStringLiteral("Yes, I am using Existing Portfolio properties"), QStringLiteral("No, I am not"),
         QStringLiteral("I don't know")},
        0, viBeep);
    if (answer != 2)
        viInfoNoBeep(QStringLiteral("In Quorvane Analyzer V12.28 we have made major changes;to Portfolio properties "
                                    "financing tab data.;;On each of your portfolio properties you will need to do "
                                    "this:;1. Select the Portfolio Property;2. Click the Financing Tab;3. Click the "
                                    "Edit button;4. Edit the Loan Data"));
}

void InitTabFmOnStartup(TcfTabFm& fm) {
    // 1. Once.
    if (fm.FDestroyingCFTabsFm || fm.FInitialized)
        return;
    fm.FInitialized = true;
    ConnectNetworkMenu(fm);
    // 2. The start-up checks; the database is chosen, so the read-only mode applies.
    if (!RunStartupChecksOnce(fm)) {
        if (!erProgramHalting)
            erHaltProgram();
        return;
    }
    fm.ApplyReadOnlyMode();
    // 3. Tabs.
    viPleaseWaitLocked(QStringLiteral("Initializing Tabs"));
    InitMainFormTabs(fm);
    // 4. Samples into an empty database.
    ImportSamplesIfNoProperties(fm);
    // 5. Calculations allowed from here on.
    cfRec.Initialized1 = true;
    // 6. The first list load.
    viPleaseWait(QStringLiteral("Initializing Queries"));
    SelectInitialAnalTypeFilter(fm, kPurchase, TcfAnalType::cfPurchase);
    // 7.
    viPleaseWait(QStringLiteral("Initializing Controls"));
    startServices().refreshMainForm(fm);
    // 8.
    AskV1228PortfolioQuestion(fm);
    // 9.-11.
    startState().FFinishedWithFormShow = true;
    fm.setWindowTitle(QStringLiteral("Quorvane Analyzer"));
    if (auto* bg = fm.ctrl<QWidget>(QStringLiteral("MainbgPanel")))
        bg->setVisible(true);
    // 12.
    viPleaseWait(QStringLiteral("Initializing Properties List"));
    startServices().selectPropTreeItemByID(fm, fm.FProp ? fm.FProp->DR.prID1 : 0);
    // 13.-15.
    fmSetBtnPressed(fm.ctrl<QAbstractButton>(QStringLiteral("DataEntryBtn")));
    startState().FOrigTFLeft = fm.x();
    fm.ShowMainFormAgain();
    startServices().setMainFormCaption(fm);
    viPleaseWaitUnlock();
    viPleaseWaitOff();
    // The damage check's answer, now or when it comes.
    IntactCheckAfterWindowShows(fm);
    if (erProgramHalting)
        return;
    // The rest of the list, once the window has shown.
    QTimer::singleShot(0, &fm, [tree = QPointer<QTreeWidget>(fm.PropTree())] {
        if (tree)
            CompletePropTreeRows(tree);
    });
    // 16. Portfolio: the "Existing Portfolio" filter once the window shows.
    if (syParamExists(QStringLiteral("Portfolio"))) {
        fm.comboBox(QStringLiteral("AnalTypeSelCombo"))->setCurrentIndex(4);
        cfPropFilter.pfAnalTypeStr = kPortfolio;
        TprVars.SelectedAnalType = TcfAnalType::cfPortfolio;
        startServices().loadPropTreeAndSelect(fm);
    }
}

namespace {
const ResetRegistration kResets{"startState", resetStartState};
}  // namespace
