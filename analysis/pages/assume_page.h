#pragma once
// The "Assume" page of the main window (data-entry page 4): its boxes as a
// table (input_page_controls.h) and its routines. What the page shows is
// worked out by assume_page_fill.h; these put it on the window.

#include "analysis/pages/input_page_controls.h"
#include "model/property_enums.h"

#include <span>

std::span<const TInputCtrlDef> AssumePageControls();

// Refreshes the page: under the input-page guard (nothing when a page is
// being filled already).
void ShowAssumeTab();
// The same without taking the guard (the page dispatch holds it).
void ShowAssumeTabBody();

// Parts of the page for the window's handlers; the caller holds the guard.
void ShowFutureValueEscalator();
void ShowCapRateEdits();
void ShowGRMEdits();
// The yearly boxes of years 2 to 4 from the ones before them, on the boxes'
// texts as they are now (after the user left one of them).
void AutoPopulateFutureValueEdits(TUseFutureValue method);

// The next refresh counts as the first after a property load (the notice of
// the analysis types without an escalator comes once per load).
void NoteAssumePropertyLoaded();
