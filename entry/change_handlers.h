#pragma once
// The bodies behind the main window's notebook, track-bar, spin-box,
// cash-purchase, copy-description and slide-tab handlers: which page indexes
// to remember, when the page just left is written, what is recalculated and
// which page is redrawn. Every body first asks IgnoreControlChange.

#include "entry/edit_session.h"

#include <QString>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>

// The five year spin boxes; they differ only in the page they redraw.
enum class TYearSpinBox : uint8_t { Spreadsheet, EstInc, ItmInc, Return, Apod };

// The six track bars with their labels, in the order they are synchronized.
struct TYearTrackBar {
    const char* trackBar;
    const char* label;
};
inline constexpr TYearTrackBar kYearTrackBars[] = {
    {"AnnualTrackBar", "AnnualTrackBarLbl"},       {"ComparisonTrackbar", "ComparisonTrackbarLbl"},
    {"EquityTrackBar", "EquityTrackBarLbl"},       {"CostRecTrackBar", "CostRecTrackBarLbl"},
    {"CapAddTrackbar", "CapAddTrackbarLbl"},       {"IndicatorsTrackbar", "IndicatorsTrackbarLbl"},
};

// "%s Years" with value x 5 ("10 Years").
QString TrackBarYearsText(int value);
// A spin box's typed text as a whole number held in 1 to the longer mortgage
// term (30 when neither has one); a text that is no number gives 1.
int SpinBoxYearsInRange(const QString& typed, const TcfDataRec& dr);

class EntryChangeHandlers {
public:
    explicit EntryChangeHandlers(EditSession& session);

    // Notebooks.
    void HandleDataEntryTabChange(int newIndex);
    void HandleDataAnalysisTabChange(int newIndex);
    void HandleFixFlipTabChange(int newIndex);
    void HandleSpreadGridTabChange(int section);
    void HandleSelectSlideTabChange(int newIndex);

    // Track bars.
    void SetTrackBarYearsLabel(const TYearTrackBar& pair, int value);
    void SyncYearTrackBars();
    // True when the shared position changed (the caller redraws its chart).
    bool HandleYearTrackBarChange(int value);

    // A spin box's change: the value to write back into the box (held in
    // range), or nothing when the change is ignored. putInBox, when given,
    // puts the held value into the box before the page is shown, so that the
    // page shows the year the box shows.
    std::optional<int> HandleSpinBoxChange(TYearSpinBox box, const QString& typed,
                                           const std::function<void(int)>& putInBox = {});
    // One load of the spreadsheet 750 ms after the last change of its spin box.
    // The window hands in its own timer (whose expiry it handles); without
    // one the handlers' own timer shows the section.
    QTimer& spreadSheetTimer() { return m_externalTimer ? *m_externalTimer : m_spreadSheetTimer; }
    void setSpreadSheetTimer(QTimer* timer) { m_externalTimer = timer; }

    // Called when a track bar's move (by key, by code or at its release)
    // gave the shared position a new value, with the track bar's name.
    std::function<void(const QString& trackBar)> onYearTrackBarMoved;

    // The "Cash Purchase" boxes of the Financing page.
    void Handle100PctDownCBChange();
    void SetCashPurchase();
    // The description of a copy of the property.
    void EditCloneDesc();

private:
    EditSession& m_s;
    QTimer m_spreadSheetTimer;
    QPointer<QTimer> m_externalTimer;
};
