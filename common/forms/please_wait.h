#pragma once
// The please-wait state: the one window that shows what a long operation is
// doing, with an optional progress bar and a Cancel button.
//
// The keep-showing flags and the hide-if-free rule live here, headless. The
// window itself (uVideoFm, common/ui/please_wait_window.h) is a view that
// mirrors PleaseWaitShown whenever it changes; without a view the state still
// keeps what the window would show, so the rules can be checked without a
// display. Every change lets pending events run afterwards (libProcessMessages),
// which is how the Cancel button can be pressed while a long loop runs.
//
// The calls of commonServices().messages.wait reach this state once
// installPleaseWaitCalls() has run (installQtMessageService() does it).

#include "common/program_records.h"

#include <QString>

// Layouts of the window, in this order. The last two are never applied.
enum TshSetHeight {
    shShowProgressBarShowCancelBtn,  // progress run: bar and Cancel, design height
    shHideProgressBarHideCancelBtn,  // please-wait message: both hidden, window shortened
    shHideProgressBar,
    shHideCancelBtn,
};

// The window's design places (client area 386 by 237).
namespace pw {
inline constexpr int clientWidth = 386;
inline constexpr int clientHeight = 237;
inline constexpr int rectangleLeft = 18;  // Rectangle1, the frame of the message
inline constexpr int rectangleTop = 51;
inline constexpr int rectangleWidth = 351;
inline constexpr int rectangleHeight = 118;
inline constexpr int progressBarLeft = 18;
inline constexpr int progressBarTop = 175;
inline constexpr int progressBarWidth = 351;
inline constexpr int progressBarHeight = 14;
inline constexpr int cancelLeft = 142;
inline constexpr int cancelTop = 200;
inline constexpr int cancelWidth = 80;
inline constexpr int cancelHeight = 26;
// The please-wait layout's height: bar top + bar height + frame left + 20 = 227.
inline constexpr int messageOnlyHeight = progressBarTop + progressBarHeight + rectangleLeft + 20;
}  // namespace pw

// What the window shows.
struct PleaseWaitShown {
    bool visible = false;
    QString message;  // ";" of the caller's text already turned into line breaks
    TshSetHeight layout = shShowProgressBarShowCancelBtn;
    int clientHeight = pw::clientHeight;
    bool progressBarVisible = true;
    bool cancelVisible = true;
    bool cancelEnabled = true;
    int progressMaximum = 100;
    int progressPosition = 0;
};

class PleaseWaitView {
public:
    virtual ~PleaseWaitView() = default;
    // Shows what the state now holds, repainted at once.
    virtual void pleaseWaitChanged(const PleaseWaitShown& shown) = 0;
};

class PleaseWaitState {
public:
    // The routines of the message helpers (vi* prefix dropped).
    void busyOn();
    void busyOff();
    void busyOffAll();
    void busyOnAbs();
    void busyOffAbs();
    void pleaseWait(const QString& text);
    void pleaseWaitOff();
    void pleaseWaitLocked(const QString& text);
    void pleaseWaitUnlock();
    void showMsgForTime(const QString& text, quint16 time);  // time in libDelay units
    // A progress run. The text may hold up to two "%d": the first becomes the
    // step, the second the total ("Checking Record %d of %d").
    void progressBegin(const QString& text, int maximum);
    void progressStep(int position);                       // the begin text, filled
    void progressStep(const QString& text, int position);  // a text of the caller's
    // The text that the next steps of the run fill and show.
    void setProgressText(const QString& text);
    void progressEnd();

    // The Cancel button: asks "Cancel" (Yes/No); after Yes warns that stopping
    // takes a moment, disables the button and records the stop request.
    void cancelClicked();
    // The user asked to stop the running operation (FStopBtnPressed).
    bool stopRequested() const { return m_stopBtnPressed; }

    bool absShowing() const { return m_absShowing; }
    bool absLocked() const { return m_absLocked; }
    bool progressShowing() const { return m_progressShowing; }
    TviAskCancel askCancel() const { return m_askCancel; }
    TviExpectDelay expectDelay() const { return m_expectDelay; }
    const PleaseWaitShown& shown() const { return m_shown; }

    // The window that mirrors the state (none: headless). The view must stay
    // alive until it is detached with setView(nullptr).
    void setView(PleaseWaitView* view);
    PleaseWaitView* view() const { return m_view; }

    // Flags and window contents back to their start values; the view stays.
    void reset();

private:
    void hideIfFree();
    void hideWindow();
    void showText(const QString& text);
    void applyPleaseWaitLayout();
    void applyProgressLayout();
    void changed();

    bool m_stopBtnPressed = false;
    TviAskCancel m_askCancel = viAskCancel;
    TviExpectDelay m_expectDelay = viExpectDelay;
    bool m_absLocked = false;
    bool m_absShowing = false;
    bool m_progressShowing = false;
    QString m_progressText;
    PleaseWaitShown m_shown;
    PleaseWaitView* m_view = nullptr;
};

// The one please-wait state of the program.
PleaseWaitState& pleaseWaitState();

// Routes the please-wait calls of commonServices().messages.wait into
// pleaseWaitState().
void installPleaseWaitCalls();

// "Checking Record %d of %d" with the step and the total filled in; a text
// without "%d" comes back unchanged.
QString pwFillCount(const QString& text, int step, int total);

// The message helpers that the service's please-wait calls do not carry act on
// pleaseWaitState() directly; the progress routines go through the service.
void viBusyOnAbs();
void viBusyOffAbs();
void viPleaseWaitLocked(const QString& text);
void viPleaseWaitUnlock();
void viShowMsgForTime(const QString& text, quint16 time);
// Starts a progress run; sets the caller's counter to 0.
void viProgressBegin(const QString& text, int maximum, int& counter);
// Adds 1 to the counter and shows it on the bar. With a text, that text shows
// (a text holding "%d" is filled as in progressBegin).
void viProgressStep(int& counter);
void viProgressStep(const QString& text, int& counter);
void viProgressEnd();
// True once the user has pressed Cancel and confirmed. A loop that shows a
// progress run checks it after each step and stops.
bool viStopRequested();
