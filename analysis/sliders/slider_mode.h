#pragma once
// The what-if slider mode of the main window's "Slide" tab: three rows of a
// combo box (the variable), a track bar (0 to 400 around the value) and an
// edit box (the value, or a typed one). While sliding, the controls that
// could contradict the slid values are disabled and the commands that add,
// copy, delete, print or export properties are hidden; leaving with changes
// asks what to do with them.
//
// The mode reaches the window through TSliderModeHost, which the window's
// wiring fills (app/wiring/slider_wiring.h); with an empty host every routine
// does nothing. The variables themselves are analysis/sliders/slider_vars.h.

#include <QString>
#include <QStringList>

#include <functional>

class EditSession;
class QComboBox;
class QLineEdit;
class QObject;
class QSlider;
class QWidget;
class TSliderObj;

struct TSliderModeHost {
    // A control of the window by its name (null when there is none).
    std::function<QWidget*(const QString& name)> control;
    // The window's data-entry session and slider object.
    std::function<EditSession*()> session;
    std::function<TSliderObj*()> sliderObj;
    // Tab 1 ("Slide") of SelectSlideTabControl is selected.
    std::function<bool()> slideTabSelected;
    // The data-entry view ("Data Entry") is shown.
    std::function<bool()> dataEntryShown;
    // Gross scheduled income of year 1 from the window's year arrays.
    std::function<double()> year1Gsi;
    // The projection of the window's bundle.
    std::function<void()> recalc;
    std::function<void()> refreshMainForm;
    std::function<void()> refreshRecalcAndShow;
    // Hides (true) or shows the commands that must not run while sliding.
    std::function<void(bool sliding)> setCommandsHidden;
    // Selects the property list's entry of the key.
    std::function<void(qint64 propID)> selectPropByID;
    // Saves the changed property as a new copy under its address.
    std::function<bool()> cloneChangedProperty;
};

TSliderModeHost& sliderModeHost();
// Empties the host and forgets the remembered row texts.
void resetSliderMode();

// Slider mode is on.
bool IsSliding();
// Enters the mode (only while the "Slide" tab is selected and the mode is off).
void BeginSliding();
// Leaves the mode, asking about changes; always false.
bool StopSliding();
// "Reset": the snapshot back without asking, then EndSliding.
void ResetSliding();
// Leaves without asking; begins again while the "Slide" tab is selected.
void EndSliding();
// The mode flag, the hidden commands and the locked controls.
void SetSlidingState(bool on);
// A row's combo box was closed, or sliding begins.
void InitSliderFromCombo(QComboBox* combo);
// A row's track bar moved (the program's own moves are not sent here).
void SliderTrackChanged(QSlider* track);
// The user left a row's edit box.
void HandleSliderEditExit(QObject* edit);
// "Property Data Changed": discard, save, or save as a changed copy.
void AskSlidingChangesAction();

// The remembered texts of the three rows.
const QStringList& RememberedSliderTexts();
// The controls that are disabled while sliding, by name.
const QStringList& SlidingLockedControls();
