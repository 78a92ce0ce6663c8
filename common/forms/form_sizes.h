#pragma once
// Form-size records: what every window knows of the main window's size.
//
// The main window fills TfmMaxMinFormSizeRec once when it is created and keeps
// TfmResizeRec up to date on every resize and move; dialogs are scaled by the
// ratios, capped at the main window's size and centred on its centre. This file
// holds the records and the arithmetic on them; the widgets that read and set
// them live in common/ui/form_sizing.h.
//
// Also here, as the other global that every form reads when it is created: the
// cloud read-only flag.

#include <QRect>
#include <QSize>
#include <QString>

struct TfmMaxMinFormSizeRec {
    int fmInitMainFormWidth = 0;   // 830 once set
    int fmInitMainFormHeight = 0;  // 662
    int fmMinMainFormWidth = 0;    // 400
    int fmMinMainFormHeight = 0;   // 300
};

struct TfmResizeRec {
    float ResizeWidthRatio = 1.0f;  // current main-window width / initial width (running product)
    float ResizeHeightRatio = 1.0f;
    int UserResizedMainFmWidth = 0;  // main-window size at the last ratio update
    int UserResizedMainFmHeight = 0;
    int UserResizedMainFmCenterX = 0;  // the main window's centre in screen pixels
    int UserResizedMainFmCenterY = 0;
    int MainFormWidth = 0;   // cap for dialog widths; 0 until the main window first shows
    int MainFormHeight = 0;  // cap for dialog heights
};

extern TfmMaxMinFormSizeRec fmMaxMinFormSizeRec;
extern TfmResizeRec fmResizeRec;
// While set, dialog sizing does nothing.
extern bool fmSkipDialogSizing;

// Cloud read-only mode: set once by the start when the user chooses to work on
// the shared cloud copy read-only; never cleared while the program runs. Forms
// created afterwards disable their inputs.
extern bool CloudReadOnly;

// The start values: centre on the screen's centre (each half cut to a whole
// number), ratios 1, everything else 0, fmSkipDialogSizing and CloudReadOnly
// False. The program calls it (through common/ui) before any window exists;
// test fixtures call it to start clean.
void resetFormSizeRecs(int screenWidth, int screenHeight);

// The design size of the main window and its smallest accepted stored size.
inline constexpr int fmDefaultMainFormWidth = 830;
inline constexpr int fmDefaultMainFormHeight = 662;
inline constexpr int fmDefaultMinMainFormWidth = 400;
inline constexpr int fmDefaultMinMainFormHeight = 300;

// Fills TfmMaxMinFormSizeRec; the last ratio-update size becomes the initial size.
void fmInitFormSizeRecs(int initWidth, int initHeight, int minWidth, int minHeight);

// Shows "Error: fmInitFormSizeRecsErrCheck;must be initialized by callingfmInitFormSizeRecs"
// while fmInitFormSizeRecs has not run; returns whether it has. Callers go on either way.
bool fmInitFormSizeRecsErrCheck();

// The size the main window takes from its stored size: the stored one, or the
// initial size when either stored dimension is below its minimum (a missing
// key reads as 0).
QSize fmChooseMainFormSize(int storedWidth, int storedHeight);

// Ratios, centre and caps from the main window's current geometry (left, top
// and size in screen pixels). Each factor and product in single precision.
void fmUpdateResizeRatios(int left, int top, int width, int height);

// The centre alone follows a move of the main window.
void fmUpdateMainFormCenter(int left, int top, int width, int height);

// Where a dialog of the given design size goes: scaled by the ratios, never
// larger than the main window (a dimension designed larger takes the main
// window's), centred on the main window's centre. While the main window has
// not shown yet (caps 0) the dialog keeps its design size on the recorded
// centre, which is then the screen's centre.
QRect fmScaledDialogRect(int designWidth, int designHeight);

// The rectangle of the given size centred on the recorded main-window centre.
QRect fmRectOnMainCenter(int width, int height);

// The rectangle cut to the area's size and moved the least distance that puts
// it inside the area (an empty area leaves it as it is). A dialog centred on
// a main window near a screen edge still opens whole on that screen.
QRect fmRectInsideArea(const QRect& rect, const QRect& area);

// The stored main-window size: keys FormWidth and FormHeight of the section in
// User.ini (a missing key or one that is not a number reads as 0). False, with
// nothing read, when the settings folder can't be made.
bool fmReadMainFormSize(const QString& section, int& width, int& height);
// Writes the two keys; False when the folder can't be made or the file not written.
bool fmWriteFormSizeToIni(const QString& section, int width, int height);
