#pragma once
// The main window's input handlers as tables: each row names a handler, the
// event it answers and the controls (by objectName) it is bound to. The
// binder (window_handlers.h) connects every row whose control exists under
// the window, once, when the window is set up; a control that is not there
// yet is skipped. Rows marked boundElsewhere are answered by a binding that
// an earlier part of the window made (the change bodies, the notebook,
// track-bar and spin-box handlers of the data-entry layer, the page buttons,
// the loan-type combos and mortgage tabs of the input pages, the ROI page);
// they stand here so that the table is the whole list.

#include <QString>

#include <cstdint>
#include <span>
#include <vector>

class QObject;
class WindowHandlers;

// The close-up whose action the combo-box timer runs, in this order.
enum class THandlingComboBoxCloseup : uint8_t {
    HandlingAnalTypeComboCloseup,
    HandlingIncEstItmComboCloseup,
    HandlingIncMonthlyAnnualComboCloseup,
    HandlingExpEstItmComboCloseup,
    HandlingExpMonthlyAnnualComboCloseup,
    HandlingExpTaxComboClosePopup,
    HandlingExpInsuranceComboClosePopup,
    HandlingExpMgtFeeComboClosePopup,
    HandlingRepResFundingComboClosePopup,
    HandlingPropOrderByComboClosePopup,
    HandlingExpExpComboCloseup,
    HandlingBuyerMtgTypeComboClosePopup,
    HandlingSellerMtgTypeComboClosePopup,
    HandlingPropTypeSelComboClosePopup,
    HandlingAnalTypeSelComboClosePopup,
    HandlingSpreadsheetMonthlyAnnualComboCloseup,
    HandlngQuickRentComboClosePopup,
    HandlingQuickMtgTypeComboClosePopup,
};
inline constexpr int kHandlingComboBoxCloseupCount = 18;

enum class TRowEvent : uint8_t {
    Enter,          // focus into an edit box
    Change,         // a keystroke in an edit box
    Exit,           // focus out of an edit box
    ComboEnter,     // focus into a combo box
    ComboLeave,     // focus out of a combo box
    ComboPopup,     // a combo box's list opens
    ComboCloseup,   // a combo box's list closes (or a choice without the list)
    SliderCloseup,  // the same, for the slider combos (acted on at once)
    Page,           // a tab control's page changes
    GridValidate,   // a grid cell's typed text is accepted
    GridExit,       // the focus leaves a grid (or its cell editor)
    GridSelect,     // a grid's current cell moves
    TrackChanging,  // a track bar moves under the mouse
    TrackChanged,   // a track bar's move is over (released, or a key)
    TrackDown,      // mouse pressed on a track bar
    TrackUp,        // mouse released on a track bar
    Spin,           // a spin box's value changes
    Toggled,        // a radio button becomes checked
    Clicked,        // a radio button or check box is clicked
    CheckChanged,   // a check box changes
};

using THandlerFn = void (*)(WindowHandlers& h, QObject* sender);

struct THandlerRow {
    TRowEvent event;
    const char* handler;
    std::vector<const char*> controls;
    THandlerFn fn = nullptr;
    THandlingComboBoxCloseup closeup = THandlingComboBoxCloseup::HandlingAnalTypeComboCloseup;
    bool boundElsewhere = false;
};

struct TTimerRow {
    const char* timer;    // the window's timer (main_window_tables.h)
    const char* handler;  // its expiry
    THandlerFn fn;
};

std::span<const THandlerRow> HandlerRows();
std::span<const TTimerRow> TimerRows();

// The combo-box timer's table: the action of each value, by the value's
// ordinal; nullptr for the value without an action.
THandlerFn ComboCloseupAction(THandlingComboBoxCloseup value);
// The value's name ("HandlingIncEstItmComboCloseup").
const char* ComboCloseupName(THandlingComboBoxCloseup value);
