#pragma once
// The main window's page buttons, "Data Entry" and "Data Analysis", and the
// change handler of BtnNotebook, the notebook of the top pages (0 "Entry",
// 1 "Analysis", 2 fix and flip, 3 quick analysis, 4 no property).
//
// A button selects its page of BtnNotebook, shows itself pressed and the
// other released, and has the page shown refreshed through the page dispatch
// (analysis/pages/page_dispatch.h): the data-entry page through the data-entry
// page-change handler and ShowBtnNotebookTab, the analysis page through the
// analysis page-change handler and ShowDataAnalysisTab. Every change of
// BtnNotebook's page, by a button or by the window's own code, is remembered
// in cfRec.BtnNotebookTabIndex (the horizon of the projection reads it).
//
// Every routine works on the one main window (cfTabFm()); without it they do
// nothing.

class TcfTabFm;

// The published handlers of the controls.
void DataEntryBtnClick();
void DataAnalysisBtnClick();
void BtnNotebookChange(int page);

// Nothing while the property list is empty. By the current property's
// analysis type: the "Entry" page (purchase, portfolio, discount), the
// fix-and-flip page, the "under construction" notice (refinance, rent vs.
// buy, stay vs. buy, spec home) or an internal error (quick analysis).
void HandleDataEntryBtnClick();
// Saves a changed property first (not while sliding); nothing while the
// property list is empty; otherwise the "Analysis" page.
void HandleDataAnalysisBtnClick();

// Connects DataEntryBtn, DataAnalysisBtn and BtnNotebook to their handlers.
// Once, in the window's set-up.
void InstallPageButtons(TcfTabFm& fm);
