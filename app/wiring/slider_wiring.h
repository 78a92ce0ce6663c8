#pragma once
// The what-if slider mode (analysis/sliders/slider_mode.h) on the main window.

class TcfTabFm;

// Fills the mode's host from the window (its controls, session, slider
// object, the "Slide" tab, the page shown, the refreshes, the hidden
// commands, the list's selection and the changed copy), the data-entry seams
// (sliding, stopSliding, beginSliding), the window targets of the rows
// (InitSliderFromCombo, HandleSliderEditExit, HandleSliderTrackChange), the
// track bars' range 0 to 400 and the "Stop Sliding" and "Reset" buttons.
// Once, in the window's set-up.
void AttachSliderMode(TcfTabFm& fm);
