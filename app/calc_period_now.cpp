/*
 * Collects the inputs of the calculation horizon from cfRec and the main window and hands them to
 * the rule in model/calc_period.h. CalcPeriodStateNow takes a fresh snapshot on every call, and
 * the functions after it pass that on, so nothing has to be kept in step when the user changes a
 * page or a spin box.
 */
#include "app/calc_period_now.h"

#include "app/main_window.h"
#include "model/model_services.h"
#include "model/property.h"
#include "state/cf_recs.h"

#include <QSpinBox>
#include <QTabWidget>

namespace {

// Each inner notebook has its own page index, so the outer index decides which one counts: page 5
// under outer index 0 reads CapAddTabControl, under outer index 1 GroupSpinbox.
bool entryPage(const TCalcPeriodState& s, int p) {
    return s.BtnNotebookTabIndex == 0 && s.ThisDataEntryNotebookTabIndex == p;
}
bool analysisPage(const TCalcPeriodState& s, int p) {
    return s.BtnNotebookTabIndex == 1 && s.ThisAnalysisNotebookTabIndex == p;
}

}  // namespace

TCalcPeriodState CalcPeriodStateNow() {
    TCalcPeriodState s;
    s.PrintingReports = cfRec.PrintingReports;
    s.PrintingAmortTable = cfRec.PrintingAmortTable;
    s.PrintingAmortTableYears = cfRec.PrintingAmortTableYears;
    s.BtnNotebookTabIndex = cfRec.BtnNotebookTabIndex;
    s.ThisDataEntryNotebookTabIndex = cfRec.ThisDataEntryNotebookTabIndex;
    s.ThisAnalysisNotebookTabIndex = cfRec.ThisAnalysisNotebookTabIndex;
    s.TrackbarPos = cfRec.TrackbarPos;
    s.SpreadsheetSpinboxValue = cfRec.SpreadsheetSpinboxValue;
    TcfTabFm* fm = cfTabFm();
    if (!fm)
        return s;
    s.FinancingTabPrintBtnClicked = fm->FFinancingTabPrintBtnClicked;
    // Only the one control that the shown page's rule reads.
    const auto text = [fm](const char* name) {
        const QSpinBox* sb = fm->spinBox(QString::fromLatin1(name));
        // A missing spin box counts as "1"; cleanText leaves out any prefix or suffix.
        return sb ? sb->cleanText() : QStringLiteral("1");
    };
    if (entryPage(s, 2)) {
        if (const QSpinBox* sb = fm->spinBox(QStringLiteral("ItmIncSpinBox")))
            s.ItmIncSpinBoxValue = sb->value();
    } else if (entryPage(s, 5)) {
        if (const QTabWidget* tc = fm->tabControl(QStringLiteral("CapAddTabControl")))
            s.CapAddTabIndex = tc->currentIndex();
    } else if (analysisPage(s, 5)) {
        s.GroupSpinboxText = text("GroupSpinbox");
    } else if (analysisPage(s, 1)) {
        s.ReturnSpinBoxText = text("ReturnSpinBox");
    } else if (analysisPage(s, 0)) {
        s.ApodSpinBoxText = text("ApodSpinBox");
    }
    return s;
}

void GetCalcPeriod(const TProperty&, TprMaxCalcVarsRec& rec) { GetCalcPeriod(CalcPeriodStateNow(), rec); }

int GetCalcPeriodMonths(const TProperty& prop) {
    // The result passes through the global TprMaxCalcVars, so each call also replaces what other
    // readers of that record see.
    GetCalcPeriod(prop, TprMaxCalcVars);
    return TprMaxCalcVars.MaxCalcMonths;
}

int GetCalcPeriodYears(const TProperty& prop) {
    GetCalcPeriod(prop, TprMaxCalcVars);
    return TprMaxCalcVars.MaxCalcYears;
}

bool IsCapAddHistoryTabShowing(const TProperty& prop) {
    return IsCapAddHistoryTabShowing(prop.DR.cfAnalType, CalcPeriodStateNow());
}

void installCalcPeriodServices() {
    // Evaluated at each call, so the projection gets the horizon of that moment, not that of
    // installation.
    modelServices().calcPeriodMonths = [] { return GetCalcPeriodMonthCount(CalcPeriodStateNow()); };
    modelServices().calcInitialized = [] { return cfRec.Initialized1; };
}
