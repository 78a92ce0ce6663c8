#pragma once
// The hard-money editor as data: its edits in tab order.

#include "entry/mortgage/mortgage_edit_model.h"

#include <vector>

const std::vector<MtgEditSpec>& MtgHardMoneyEditSpecs();

// The design size of the dialog, before the main window's ratios.
inline constexpr int MtgHardMoneyDesignWidth = 600;
inline constexpr int MtgHardMoneyDesignHeight = 470;
