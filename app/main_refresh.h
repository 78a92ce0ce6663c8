#pragma once
// The main window as a whole: showing and hiding it, its caption, the About
// list, and rebuilding it for the item selected in the property list (which
// pages, tabs, buttons and commands show, the standard, fix-and-flip and
// quick-analysis layouts, the address line above the pages).
//
// Every routine works on the one main window (cfTabFm()); without it they do
// nothing (RefreshMainForm gives False).

#include "model/property_enums.h"

#include <QString>

class QTreeWidgetItem;

// Focuses HelpBtnFocusGB when the window is visible (no edit keeps the focus).
void ParkMainFormFocus();
void HideMainForm();
// Visible, normal state, pending events run.
void ShowMainForm();
// ShowMainForm, the caption, the focus on FocusEdit.
void ShowMainFormAgain();
void MinimizeMainForm();
void CloseMainForm();
// Sets the help-writing flag and writes the caption.
void SetMainFormCaption();
// The caption SetMainFormCaption writes, for a window of that size.
QString MainFormCaption(int width, int height);
// "About this program": version, database name and the data folders.
void ShowAboutList();
// Lets pending events run, then SetMainFormCaption.
void RefreshCaptionAfterEvents();

// Rebuilds the window for the selected list item; True when an item is selected.
bool RefreshMainForm();
void RefreshLayout();
void SetLayoutForAnalType(TcfAnalType analType);
// The analysis type SetLayoutForAnalType last ran for.
TcfAnalType LastLayoutAnalType();
void ShowStandardLayout();
void ShowFixFlipLayout();
void ShowQuickAnalysisLayout();
// RefreshMainForm, the projection of the current property, the visible pages, ShowMainForm.
void RefreshRecalcAndShow();
// The current property re-initialised, its picture and the slider address emptied.
void ClearCurrentProperty();

// Hides (while sliding) or shows the commands that must wait for the sliders.
void SetSlidingControlsVisible(bool sliding);
void SetUndoControlsEnabled(bool enabled);
// Undo and copy follow the changed mark and a single selection.
void UpdateFileMenu();
void HidePropAddressLabels();
void FitPropertyPhoto();
void RightAlignHelpBtn();
void SetPropControlStates(const QTreeWidgetItem* item);
void ShowPropAddressLabels(const QTreeWidgetItem* item);
// The address text of the labels: the type texts in parentheses removed.
QString PropAddressLabelText(const QString& address, const QString& cloneDesc, const QString& propTypeStr,
                             const QString& analTypeStr);
void SetDeleteMenuText();
void SetTaxTabsVisible();
void SetRetireTabVisible();

// Connects the window's commands of the list, the About list and the videos,
// and the refresh calls of the data-entry session. Once, after the window's set-up.
void InstallMainRefresh();
