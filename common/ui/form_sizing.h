#pragma once
// Main-window size and dialog sizing on the form-size records
// (common/form_sizes.h).
//
// The main window is sized before it first shows (no off-screen move), keeps
// its size per user in User.ini (section = its objectName(), keys FormWidth and
// FormHeight) and reports every resize and move, so that the ratios, the caps
// and the centre stay current. Each dialog, when it is created, takes its
// design size scaled by the ratios, never larger than the main window, centred
// on the main window's centre; its layouts scale its contents.

#include <QSize>

class QWidget;

// The records' start values from the screen (before any window exists).
void fmInitFormSizeRecsAtStart();

// Creation of the main window: the form preparation runs on it and it takes
// the initial size.
void fmHideMainFormOffScreen(QWidget* mainForm);
// First showing: the stored size (or the initial size when a stored dimension
// is below its minimum), the ratios, the window centred on the screen.
void fmRestoreMainFormSize(QWidget* mainForm);
// Every resize: ratios, centre and caps.
void fmMainFormResized(QWidget* mainForm);
// Every move: the centre.
void fmMainFormMoved(QWidget* mainForm);
// Calls fmMainFormResized and fmMainFormMoved from the window's own resize and
// move events.
void fmFollowMainForm(QWidget* mainForm);
// Destruction: the current size into User.ini.
void fmSaveMainFormSize(const QWidget* mainForm);
// The screen-size command: back to the initial size, centred on the screen.
void fmSetDefaultMainFormSize(QWidget* mainForm);

// The creation step of every dialog: the form preparation, a title bar
// without buttons and a fixed size, the design size scaled by the main
// window's ratios and capped at its size, centred on its centre. Nothing
// while fmSkipDialogSizing is set.
void fmSizeDialog(QWidget* dialog, QSize designSize);
void fmSizeDialogPrim(QWidget* dialog, QSize designSize, bool fixedBorder);
