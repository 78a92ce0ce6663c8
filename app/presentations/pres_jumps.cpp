/*
 * Carries out the jump stored with a presentation page: it loads a sample property and then opens
 * an editor or turns the main window to a page. CheckJumpTo is the entry point; it looks the jump
 * up in presJumpTable through presJumpDef and acts on the row's kind. For a page it works from the
 * outside in: the side button, BtnNotebook, the tab control of that side, then a nested tab
 * control if the row names one. The remaining routines map presentation types, names and sample
 * numbers to texts and file paths.
 */
#include "app/presentations/pres_jumps.h"

#include "app/commands/property_editors.h"
#include "app/main_refresh.h"
#include "app/main_window.h"
#include "app/prop_tree.h"
#include "common/files/folders.h"
#include "common/messages.h"
#include "common/reset_list.h"
#include "common/ui/list_helpers.h"
#include "database/db_obj.h"
#include "database/sql_builders.h"

#include <QAbstractButton>
#include <QStackedWidget>
#include <QTabWidget>

// Filled by the constructor of the presentation viewer.
TPresVars PresVars;

namespace {
// Registers its reset while the program starts. Assigning a fresh TPresVars also covers fields
// added to the struct later.
const ResetRegistration kResets{"presVars", [] { PresVars = TPresVars{}; }, ResetStage::Globals};
}  // namespace

namespace {

using K = TPresJumpKind;

void selectPage(TcfTabFm& fm, const char* control, int page) {
    // A control the form does not have is skipped silently, here and in the two helpers below.
    if (QTabWidget* tc = fm.tabControl(QString::fromLatin1(control)))
        tcShowAndSelectTab(tc, page);
}

// The button of a side pressed when it is not, running its click.
void pressSide(TcfTabFm& fm, const char* button) {
    auto* b = fm.ctrl<QAbstractButton>(QString::fromLatin1(button));
    // Clicking a checkable button that is already down could release it or run its click handler
    // again. A button that is not checkable has no state to test and is clicked each time.
    if (b && !(b->isCheckable() && b->isChecked()))
        b->click();
}

void showBtnNotebook(TcfTabFm& fm, int page) {
    // BtnNotebook may be either widget class. findChild matches the class as well as the name, and
    // the two classes share no base with setCurrentIndex, so they are tried in turn.
    if (auto* nb = fm.findChild<QTabWidget*>(QStringLiteral("BtnNotebook"))) {
        nb->setCurrentIndex(page);
        return;
    }
    if (auto* nb = fm.findChild<QStackedWidget*>(QStringLiteral("BtnNotebook")))
        nb->setCurrentIndex(page);
}

// The sample property by address (case ignored): loaded when the list's
// table stands elsewhere, then its item selected.
void loadSampleProperty(TcfTabFm& fm, const QString& address) {
    if (!dbObj().MainConnectionIsActive())
        return;
    // 0 stands for "not found".
    qint64 found = 0;
    SqlStatement q;
    // With several properties at one address, the lowest pr1ID wins, so the choice is the same
    // each time. SQLite's NOCASE ignores case for the letters A to Z alone.
    if (sqOpenQueryOnConnection(dbObj().main(), q,
                                SqlText(QStringLiteral("SELECT pr1ID FROM prTbl1 WHERE Address = ? COLLATE NOCASE "
                                                       "ORDER BY pr1ID LIMIT 1"),
                                        {SqlValue(address)})) &&
        !q.eof())
        found = q.asInt64(QStringLiteral("pr1ID"));
    // An address that is not found leaves the current property standing, and one that is already
    // current is not loaded again.
    if (found != 0 && found != PropTbl1CurrentID())
        ShowPropByID(found);
    // The ID is read afresh, since ShowPropByID may have changed it.
    SelectPropTreeItemByID(fm.PropTree(), PropTbl1CurrentID());
}

void runEditor(TcfTabFm& fm, const QString& routine) {
    // This one editor is called directly; the others are started by their name.
    if (routine == QLatin1String("EditItemizedIncome"))
        EditItemizedIncome(fm);
    else
        RunPropertyEditor(fm, routine);
}

}  // namespace

// The row's position is what counts: presJumpDef indexes the table with the jump's value and does
// not compare the jump member. A new jump must therefore take the same place here and in
// TcfPresJumpTo. For example, cfJtExpensesEdit has the value 4, and row 4 leads to entry page 3.
const std::vector<TPresJumpDef>& presJumpTable() {
    // jump, member, kind, page, sub control, sub page, charts filled, editor
    static const std::vector<TPresJumpDef> t = {
        {cfJtNextPresScn, "cfJtNextPresScn", K::None, 0, "", 0, false, ""},
        {cfJtPropertyTab, "cfJtPropertyTab", K::Entry, 0, "", 0, false, ""},
        {cfJtIncomeEdit, "cfJtIncomeEdit", K::Editor, 0, "", 0, false, "EditItemizedIncome"},
        {cfJtOIncomeEdit, "cfJtOIncomeEdit", K::Editor, 0, "", 0, false, "EditOtherIncomeList"},
        {cfJtExpensesEdit, "cfJtExpensesEdit", K::Entry, 3, "", 0, false, ""},
        {cfJtFinancingTab, "cfJtFinancingTab", K::Entry, 1, "", 0, false, ""},
        {cfJtOtherCostsEdit, "cfJtOtherCostsEdit", K::Editor, 0, "", 0, false, "EditDiscount"},
        {cfJtLandValueEdit, "cfJtLandValueEdit", K::Editor, 0, "", 0, false, "EditBasisAllocation"},
        {cfJtAssumptionsTab, "cfJtAssumptionsTab", K::Entry, 4, "", 0, false, ""},
        {cfJtIncomeEscalatorEdit, "cfJtIncomeEscalatorEdit", K::Entry, 4, "", 0, false, ""},
        {cfJtExpenseEscalatorEdit, "cfJtExpenseEscalatorEdit", K::Entry, 4, "", 0, false, ""},
        {cfJtTaxBracketEdit, "cfJtTaxBracketEdit", K::Entry, 4, "", 0, false, ""},
        {cfJtVacancyFactorEdit, "cfJtVacancyFactorEdit", K::Entry, 2, "", 0, false, ""},
        {cfJtCapAddTabHistory, "cfJtCapAddTabHistory", K::Entry, 5, "CapAddTabControl", 0, false, ""},
        {cfJtApodTab, "cfJtApodTab", K::Analysis, 0, "", 0, false, ""},
        {cfJtSpreadTabBeforeTaxCashFlow, "cfJtSpreadTabBeforeTaxCashFlow", K::Analysis, 2, "SpreadGridTabControl", 2,
         false, ""},
        {cfJtWhatIfTab, "cfJtWhatIfTab", K::Error, 0, "", 0, false, ""},
        {cfJtAnnualChart, "cfJtAnnualChart", K::Analysis, 3, "ChartsTabControl", 0, true, ""},
        {cfJtEquityChart, "cfJtEquityChart", K::Analysis, 3, "ChartsTabControl", 1, true, ""},
        {cfJtReturnOnEquityChart, "cfJtReturnOnEquityChart", K::Error, 0, "", 0, false, ""},
        {cfJtComparisonChart, "cfJtComparisonChart", K::Analysis, 3, "ChartsTabControl", 2, true, ""},
        {cfJtIndicators, "cfJtIndicators", K::Analysis, 4, "", 0, false, ""},
        {cfJtInvestTab, "cfJtInvestTab", K::NoPageChange, 0, "", 0, false, ""},
        {cfJtGroupAnalysisTab, "cfJtGroupAnalysisTab", K::Error, 0, "", 0, false, ""},
        {cfJtTICAnalysisTab, "cfJtTICAnalysisTab", K::Error, 0, "", 0, false, ""},
        {cfJtCostRecoveryTab, "cfJtCostRecoveryTab", K::Entry, 6, "", 0, false, ""},
        {cfJtObsSlidersTab, "cfJtObsSlidersTab", K::Error, 0, "", 0, false, ""},
        {cfJtIncomeTab, "cfJtIncomeTab", K::Entry, 2, "", 0, false, ""},
        {cfJtExpensesTab, "cfJtExpensesTab", K::Entry, 3, "", 0, false, ""},
        {cfJtCapAddTabFuture, "cfJtCapAddTabFuture", K::Entry, 5, "CapAddTabControl", 1, false, ""},
        {cfJtCapAddTabFunding, "cfJtCapAddTabFunding", K::Entry, 5, "CapAddTabControl", 2, false, ""},
        {cfJtTaxesTab, "cfJtTaxesTab", K::Entry, 7, "", 0, false, ""},
        {cfJtSpreadTabSummary, "cfJtSpreadTabSummary", K::Analysis, 2, "SpreadGridTabControl", 0, false, ""},
        {cfJtSpreadTabFinancing, "cfJtSpreadTabFinancing", K::Analysis, 2, "SpreadGridTabControl", 1, false, ""},
        {cfJtSpreadTabAfterTaxCashFlow, "cfJtSpreadTabAfterTaxCashFlow", K::Analysis, 2, "SpreadGridTabControl", 3,
         false, ""},
        {cfJtSpreadTabAfterTaxProceeds, "cfJtSpreadTabAfterTaxProceeds", K::Analysis, 2, "SpreadGridTabControl", 4,
         false, ""},
        {cfJtSpreadTabEquity, "cfJtSpreadTabEquity", K::Analysis, 2, "SpreadGridTabControl", 5, false, ""},
        {cfJtObsSelectTab, "cfJtObsSelectTab", K::Error, 0, "", 0, false, ""},
        {cfJtObsToolsTab, "cfJtObsToolsTab", K::Error, 0, "", 0, false, ""},
        {cfJtSpreadTabAll, "cfJtSpreadTabAll", K::Error, 0, "", 0, false, ""},
        {cfJtSpreadTabFixFlip, "cfJtSpreadTabFixFlip", K::Error, 0, "", 0, false, ""},
    };
    return t;
}

const TPresJumpDef* presJumpDef(int jump) {
    const auto& t = presJumpTable();
    // The range test comes before the cast, so a negative value from a database is refused instead
    // of becoming a huge index. 40 gives the last row, 41 gives nullptr.
    return jump >= 0 && jump < static_cast<int>(t.size()) ? &t[static_cast<size_t>(jump)] : nullptr;
}

bool PresJumpIsEditor(int jump) {
    const TPresJumpDef* d = presJumpDef(jump);
    // A value outside the table counts as no editor.
    return d && d->kind == TPresJumpKind::Editor;
}

QString PresTypeName(TPresentationType type) {
    switch (type) {
    case PresAPI: return QStringLiteral("PresAPI");
    case PresLong: return QStringLiteral("PresLong");
    case PresShort: return QStringLiteral("PresShort");
    case PresNone: break;
    }
    return QString();
}

QString PresDatabasePF(const QString& name) {
    // No separator is put between folder and name, so the folder path must end with one. Passing
    // the three texts to a single arg call keeps a "%1" inside a path from being replaced in turn.
    return QStringLiteral("%1%2.%3").arg(paGetSourceDBFilesPath(), name, QStringLiteral("qadb"));
}

const QStringList& PresSampleAddresses() {
    // The positions here are not the sample numbers of PresGetAddressFromPropNum: "Ten-unit" is at
    // index 2 in this list but has the number 3.
    static const QStringList a = {QStringLiteral("Single-family"), QStringLiteral("Four-plex"),
                                  QStringLiteral("Ten-unit"), QStringLiteral("Comparison")};
    return a;
}

QString PresGetAddressFromPropNum(int propNum) {
    // The numbering skips 2, which therefore takes the message and the fallback like an unknown
    // number.
    switch (propNum) {
    case 0: return QStringLiteral("Single-family");
    case 1: return QStringLiteral("Four-plex");
    case 3: return QStringLiteral("Ten-unit");
    case 4: return QStringLiteral("Comparison");
    default: break;
    }
    viErrorMsg(QStringLiteral("PresGetAddressFromPropNum, PropNum = %1").arg(propNum));
    return QStringLiteral("Single-family");
}

void ShowFirstPresPages(TcfTabFm& fm) {
    selectPage(fm, "DataEntryTabControl", 0);
    selectPage(fm, "SelectSlideTabControl", 0);
}

void CheckJumpTo(TcfTabFm& fm, int jump, int selectTab, int sampleProp) {
    // May be nullptr for a value outside the table; the Error test below catches that before the
    // row is used.
    const TPresJumpDef* d = presJumpDef(jump);
    // Leaves before the sample property is loaded, so this jump changes nothing in the main
    // window.
    if (jump == cfJtNextPresScn)
        return;
    // Loaded before the editor or page opens, so that they show the sample. It happens for Error
    // and NoPageChange rows too.
    loadSampleProperty(fm, PresGetAddressFromPropNum(sampleProp));
    if (!d || d->kind == K::Error) {
        viErrorMsg(QStringLiteral("CheckJumpTo"));
        return;
    }
    switch (d->kind) {
    case K::Editor:
        // The main form stays hidden until the editor routine returns. The early return leaves the
        // tab pages, SelectSlideTabControl included, as they were.
        HideMainForm();
        runEditor(fm, QString::fromLatin1(d->editor));
        ShowMainFormAgain();
        return;
    case K::Entry:
        // The side is switched first; notebook page 0 belongs to data entry and page 1 to
        // analysis.
        pressSide(fm, "DataEntryBtn");
        showBtnNotebook(fm, 0);
        selectPage(fm, "DataEntryTabControl", d->page);
        break;
    case K::Analysis:
        pressSide(fm, "DataAnalysisBtn");
        showBtnNotebook(fm, 1);
        selectPage(fm, "DataAnalysisTabControl", d->page);
        break;
    default: break;
    }
    // An empty subControl starts with the terminating zero, so the row has no nested page.
    // cfJtSpreadTabBeforeTaxCashFlow has one: analysis page 2, then page 2 of
    // SpreadGridTabControl.
    if (*d->subControl)
        selectPage(fm, d->subControl, d->subPage);
    // cfJtSlidersTab gives page 1; any other value, cfJtToolsTab among them, gives page 0. A
    // NoPageChange jump does no more than load the property.
    if (d->kind != K::NoPageChange)
        selectPage(fm, "SelectSlideTabControl", selectTab == cfJtSlidersTab ? 1 : 0);
}
