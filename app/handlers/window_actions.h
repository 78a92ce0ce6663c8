#pragma once
// The main window's actions after a combo box has closed, after certain edit
// boxes of the financing and itemized pages are left, the future-value mode
// of the "Assumptions" page, the list-filter commands and the page queries
// of the routines that move edits into the property.
//
// Most combo actions run only when the text changed (differs from
// FOrigComboText) and only while the combo-change lock is free; they take
// the lock for their length, so that selections they make start nothing.

#include "model/data_rec.h"

class QComboBox;
class QObject;
class TcfTabFm;
class WindowHandlers;

// --- combo actions (by their close-up value, see handler_tables.h) -----------
void HandleIncEstItmComboCloseup(WindowHandlers& h, QComboBox* combo);
void HandleIncMonthlyAnnualComboCloseup(WindowHandlers& h, QComboBox* combo);
void HandleExpEstItmComboCloseup(WindowHandlers& h, QComboBox* combo);
void HandleExpMonthlyAnnualComboCloseup(WindowHandlers& h, QComboBox* combo);
void HandleExpTaxComboCloseup(WindowHandlers& h, QComboBox* combo);
void HandleExpInsuranceComboCloseup(WindowHandlers& h, QComboBox* combo);
void HandleExpMgtFeeComboCloseup(WindowHandlers& h, QComboBox* combo);
void HandleRepResFundingComboCloseup(WindowHandlers& h, QComboBox* combo);
void HandleEstExpComboCloseup(WindowHandlers& h, QComboBox* combo);
void HandlePropOrderByComboCloseup(WindowHandlers& h, QComboBox* combo);
void HandleBuyerMtgTypeComboCloseup(WindowHandlers& h, QComboBox* combo);
void HandleSellerMtgTypeComboCloseup(WindowHandlers& h, QComboBox* combo);
void HandlePropTypeSelComboCloseup(WindowHandlers& h, QComboBox* combo);
void HandleAnalTypeSelComboCloseup(WindowHandlers& h, QComboBox* combo);
void HandleSpreadsheetMonthlyAnnualComboCloseup(WindowHandlers& h, QComboBox* combo);

// --- list-filter commands ----------------------------------------------------
// "All Analysis Types" in AnalTypeSelCombo, the filter's analysis type, the
// list reloaded with its first property current.
void ShowAllAnalysisTypes(TcfTabFm& fm);
// The person (keyword) chosen in its dialog filters the list.
void HandlePersonSelect(WindowHandlers& h);
void HandleKeywordSelect(WindowHandlers& h);

// --- edit-box actions ----------------------------------------------------------
// By the property's analysis type: the owner family saves the seller loans,
// the buyer family the buyer loans; a quick analysis is an internal error
// and nothing is saved.
void FinancingTabCtrlEditExitHandler(WindowHandlers& h);
void SaveBuyerFinancingEdits(WindowHandlers& h);
void SaveSellerFinancingEdits(WindowHandlers& h);
// The escalators of the itemized pages: reformatted, stored, and the
// projection rerun when the text changed.
void HandleItmGsiEscEditExit(WindowHandlers& h, QObject* sender);
void HandleItmOtherIncEscEditExit(WindowHandlers& h, QObject* sender);
void HandleItmExpensesEscEditExit(WindowHandlers& h, QObject* sender);
// A typed closing-cost amount (the cash purchase's box, after its store):
// marked changed and the Financing page refreshed. The other-costs box's
// command does the same itself after its dialog.
void HandleClosingCostsCustomDlg(WindowHandlers& h);

// --- future-value mode -------------------------------------------------------------
TUseFutureValue GetUseFutureValueFromRBs(const TcfTabFm& fm);
void CheckUseFutureValueRB(TcfTabFm& fm, TUseFutureValue use);
bool FutureValueIsManual(const TcfTabFm& fm);
void CheckFutureValuePopulateRB(TcfTabFm& fm, bool manual);
// "Switch to ... mode"; on No the radio button of the property's mode again.
bool ConfirmFutureValueModeSwitch(WindowHandlers& h, TUseFutureValue use);
void HandleUseFutureValueChange(WindowHandlers& h);
void HandleFutureValuePopulateChange(WindowHandlers& h);
void SwitchToFutureValueEscalator(WindowHandlers& h);
void SwitchToSimpleAppreciation(WindowHandlers& h);

// --- page queries ----------------------------------------------------------------------
// True when the data-entry (fix-and-flip) page is not the one shown. On the
// quick-analysis page only page 3 is current; on the analysis page and the
// no-property page no input page is.
bool IsNotCurrentEntryPage(int pageIndex);
// Page 0 of DataEntryTabControl and of SelectSlideTabControl shown and selected.
void SelectFirstEntryAndSelectTabs(TcfTabFm& fm);

// --- shared steps --------------------------------------------------------------------
// The routine of a data-entry page (0 "Property" .. 7 "Taxes") from the page
// dispatch, under the input-page guard.
void ShowEntryPage(int page);
