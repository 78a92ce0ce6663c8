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
//
// Every dialog opens whole: at least at its size hint, its minimum size and
// its layout's minimum size, never larger than the available area of the
// screen it opens on, and inside that area. fmSizeDialog applies this when a
// dialog is created; the dialog fitting (fmInstallDialogFitting) applies it
// again to every dialog of the application as it shows, and hands the final
// geometry to the window system before Qt's own first placement of the
// dialog. Without that, a dialog whose native window exists before Qt sizes
// it (Qt sizes a dialog nobody sized only while it shows) is placed by
// QDialog's show handling with the native window's stale 640 x 480; when
// events run before Qt hands over the real size (Print Reports hides the
// main window and the please-wait window while it shows), the window
// system's answer of 640 x 480 becomes the widget's size. With no window
// manager to enforce the minimum size (a plain X server, as under xvfb-run)
// the dialog stays there, below its minimum, its layout squeezed into
// overlapping lines.
//
// A dialog sized from the main window is no larger than the main window (and
// the screen) where its controls allow. When its controls, even at their
// smallest, are larger than that room, when it is created or as it first
// shows, its body (the column of controls below its panels) goes into a
// scrolling area (DialogScrollArea, common/ui/dialog_frame.h) and its closing
// row of buttons (OK, Cancel, Help) stays below it, always in view. A shown
// dialog whose controls grow past its size (a list filled, a scroll bar
// shown) grows to them inside the screen.

#include <QMargins>
#include <QPoint>
#include <QRect>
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
// The size is at least the dialog's open size (below) and the dialog stays
// inside the screen's available area.
void fmSizeDialog(QWidget* dialog, QSize designSize);
void fmSizeDialogPrim(QWidget* dialog, QSize designSize, bool fixedBorder);

// The room kept round a window for the frame the window system draws (its
// title bar above all) while it has drawn none yet: the main window cut to a
// smaller screen, and a dialog that sizes itself cut to the screen, keep it.
QMargins fmFrameReserve();

// The available area of the screen under the point (the primary screen's
// when no screen is there).
QRect fmScreenAreaAt(QPoint point);
// The available area of the screen a dialog opens on: the one under the main
// window's recorded centre.
QRect fmDialogScreenArea();
// The size a dialog opens at for the wanted size: grown to the dialog's size
// hint, minimum size hint and minimum size, then cut to the area.
QSize fmDialogOpenSize(const QWidget* dialog, QSize wanted, const QRect& area);
// Gives the dialog the size (fixed, or a minimum and maximum that allow it),
// centred on the point and moved inside the area, and hands that geometry to
// the dialog's native window when it has one.
void fmPlaceDialog(QWidget* dialog, QSize size, QPoint centre, const QRect& area, bool fixedBorder);
// The same centred on the main window's recorded centre, inside the area of
// the screen there; the size is cut to that area.
void fmPlaceDialogOnMainCenter(QWidget* dialog, QSize size, bool fixedBorder);
// The fitting of a dialog that shows: its open size (the size hint counts on
// its first showing only, so a size the user chose is kept afterwards),
// centred where it was placed, or on its parent window, or on the main
// window's recorded centre, inside the available area of that screen.
void fmFitDialogOnShow(QWidget* dialog);
// Installs the fitting once on the application: every QDialog window runs
// fmFitDialogOnShow when it shows, before its own show handling.
void fmInstallDialogFitting();
