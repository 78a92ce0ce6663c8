#pragma once
// Form and control helpers (prefix fm): how every window prepares itself when
// it is created, switches groups of controls, lines up buttons, focuses safely,
// finds the help number of a control and measures its own texts.
//
// Qt stand-ins for the toolkit's terms:
// - a control's Tag and help context are the dynamic properties "tag" and
//   "helpContext" (whole numbers; missing reads as 0);
// - label: QLabel (an image is a QLabel too); edit box: QLineEdit; memo:
//   QPlainTextEdit or QTextEdit; button: QPushButton; speed button:
//   QToolButton; panel: QFrame or a plain QWidget; group box: QGroupBox; track
//   bar: QSlider; list box: QListWidget; tree view: QTreeWidget; grid:
//   QAbstractItemView other than those two; menu item: QAction;
// - "visible" is the control's own flag (!isHidden()), whatever its parents do.
// Font sizes are pixel sizes.

#include <QColor>
#include <QFont>
#include <QList>
#include <QPoint>
#include <QString>

class QAbstractButton;
class QCheckBox;
class QGroupBox;
class QPoint;
class QLabel;
class QLineEdit;
class QObject;
class QRadioButton;
class QSpinBox;
class QWidget;

// A label or edit box with this tag exists only for the designer: it is hidden.
inline constexpr int fmDesignTimeTag = 123456789;

int fmTag(const QObject* obj);
void fmSetTag(QObject* obj, int tag);
int fmHelpContextProp(const QObject* obj);
void fmSetHelpContext(QObject* obj, int helpContext);

// The font "Arial" at a pixel size, no style.
QFont fmArialFont(int pixelSize);

// --- Form preparation --------------------------------------------------------

// Help labels, read-only mode when CloudReadOnly is set, hidden design-time
// controls, caption cut at "^", in this order.
void fmInitFormControls(QWidget* form);
// Every label with a non-zero tag gets the help cursor and opens its topic
// (ShowHelpNum) when clicked; a label tagged 123456789 is also hidden. A group
// box with a tag opens its topic when its title is clicked.
void fmInitHelpLabels(QWidget* form);
// Whether a point of the group box (its own coordinates) is on its title.
bool fmIsGroupBoxTitleAt(const QGroupBox* box, const QPoint& pos);
// Hides every label and edit box tagged 123456789.
void fmHideTaggedCtrls(QWidget* form);
// Cloud read-only mode: edit boxes disabled and read-only; buttons and speed
// buttons with a non-zero tag disabled (OK and Cancel, tagged 0, stay usable);
// grids, combo boxes and radio buttons disabled.
void fmSetFormReadOnly(QWidget* form);
// "Edit Defaults ^ note" becomes "Edit Defaults"; "^x" becomes "".
void fmTrimCaptionAtCaret(QWidget* form);
// The caption rule on a text.
QString fmCaptionBeforeCaret(const QString& caption);

// --- Screen and form geometry ------------------------------------------------

// The primary screen's size in whole pixels; 0 and an error message without a screen.
int fmGetScreenPixelWidth();
int fmGetScreenPixelHeight();
void fmCenterFormOnScreen(QWidget* form);
void fmGetFormCenter(const QWidget* form, int& x, int& y);
// 20 for a window with a title bar, else 0.
int fmGetTitleBarHeight(const QWidget* form);
// The screen point just below a control, where a popup opens.
void fmGetScreenPosBelowCtrl(const QWidget* form, const QWidget* ctrl, int& x, int& y);
int fmGetPixelAdjust();

// --- Groups of controls ------------------------------------------------------

void fmSetVisibleArr(bool visible, const QList<QObject*>& ctrls);
void fmShowArr(const QList<QObject*>& ctrls);
void fmHideArr(const QList<QObject*>& ctrls);
void fmSetEnabledArr(bool enabled, const QList<QObject*>& ctrls);
void fmEnableArr(const QList<QObject*>& ctrls);
void fmDisableArr(const QList<QObject*>& ctrls);
// Edit boxes and labels only; another class shows its error and ends the loop.
void fmSetStrikeOutFontArr(const QList<QWidget*>& ctrls);
void fmSetNormalFontArr(const QList<QWidget*>& ctrls);
void fmMoveCtrlArr(int dx, int dy, const QList<QWidget*>& ctrls);
// The visible controls from the parent's right edge leftwards, margin and gap 6.
void fmRightAlignArr(const QWidget* parent, const QList<QWidget*>& ctrls);
// Each visible control moves left by the width of the next visible control,
// so a hidden control between two visible ones leaves no overlap and no gap.
void fmRightAlignArrPrim(int margin, int gap, const QWidget* parent, const QList<QWidget*>& ctrls);
void fmAlignRightToCtrl(const QWidget* reference, const QList<QWidget*>& ctrls);
void fmAlignRightToCtrlAndFocus(QWidget* focusCtrl, const QWidget* reference, const QList<QWidget*>& ctrls);
void fmSetParentArr(QWidget* parent, const QList<QWidget*>& ctrls);
void fmSetCheckedArr(bool checked, const QList<QCheckBox*>& boxes);
// True when one box is both checked and enabled.
bool fmAnyCheckedArr(const QList<QCheckBox*>& boxes);
void fmCheckRadioBtnArr(int index, const QList<QRadioButton*>& radios);
// The index (from 0) of the first checked radio button; 0 when none is checked.
int fmGetCheckedRadioIndex(const QList<QRadioButton*>& radios);
// Visible radio buttons: the colour when checked, opaque black otherwise.
void fmColorCheckedRadioArr(const QList<QRadioButton*>& radios, const QColor& color);

// --- Single controls ---------------------------------------------------------

void fmSetFocus(QWidget* ctrl);
void fmSetCtrlRightAt(QWidget* ctrl, int x);
void fmSetChildCtrlsEnabled(bool enabled, QWidget* parent);
void fmShowFirstInTabOrder(QWidget* ctrl);
void fmEditCaretToEnd(QWidget* ctrl);
void fmSetBtnPressed(QAbstractButton* button);
void fmSetBtnNotPressed(QAbstractButton* button);
// Labels and images: the tag; buttons, radio buttons, edit boxes, menu items,
// group boxes and panels: the help context, else the tag; other classes 0 and
// "Debug: fmGetHelpContext, invalid Obj type".
int fmGetHelpContext(const QObject* obj);
// From a spin box's change handler: the typed number brought into
// [minimum, maximum] and written back, guarded by the caller's busy flag.
void fmCheckSpinBoxRange(QSpinBox* spin, bool& busy, double minimum, double maximum);

// --- Text measuring ----------------------------------------------------------

// A hidden label with the control's font, for measuring; the control must be a
// memo or a button. The caller deletes it.
QLabel* fmCreateCanvasLbl(QWidget* ctrl);
double fmGetCtrlTextWidth(const QWidget* ctrl);   // button or label
double fmGetCtrlTextHeight(const QWidget* ctrl);  // button or label
double fmGetCanvasTextHeight(const QFont& font);  // height of "A"
