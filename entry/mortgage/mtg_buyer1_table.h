#pragma once
// The first-mortgage editor as data: its edits in tab order (caption, help
// topic, typing filter, exit format, how the refresh shows it) and the
// controls that depend on the mortgage type.

#include "entry/mortgage/mortgage_edit_model.h"

#include <QString>

#include <optional>
#include <vector>

const std::vector<MtgEditSpec>& MtgBuyer1EditSpecs();

// What SetMtgTypeControls shows for one type.
struct MtgBuyer1TypeControls {
    bool amortEditShown = true;
    QString amortYearsCaption;  // "Years" beside the edit, or "N/A" in its place
    bool interestOnlyMonthsShown = false;
    bool debtServiceNA = false;  // "N/A" instead of the first month's debt service
};

// The four fixed types; no value for any other type.
std::optional<MtgBuyer1TypeControls> MtgBuyer1TypeControlsOf(TcfMtgType type);

// The design size of the dialog, before the main window's ratios.
inline constexpr int MtgBuyer1DesignWidth = 600;
inline constexpr int MtgBuyer1DesignHeight = 600;
