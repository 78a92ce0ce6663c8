#pragma once
// The second-mortgage editor as data: its edits in tab order. The controls
// that depend on the mortgage type are those of the first-mortgage editor
// (MtgBuyer1TypeControlsOf).

#include "entry/mortgage/mortgage_edit_model.h"

#include <vector>

const std::vector<MtgEditSpec>& MtgBuyer2EditSpecs();

// The design size of the dialog, before the main window's ratios.
inline constexpr int MtgBuyer2DesignWidth = 560;
inline constexpr int MtgBuyer2DesignHeight = 470;
