#pragma once
// Edit modes (headless): what a data-entry box or an editable grid column
// accepts while the user types, how a typed text is rewritten when the user
// leaves it, and how a number is shown in the mode's format.
//
// Every mode is one row of a single table (edit_modes.cpp): its accepted
// characters, its case rule and its formatter. The widget side (binding the
// filter to a QLineEdit, reading and writing boxes) is in common/ui/.
//
// Typing filter (edFilterChange): every character a change adds is tested
// against the mode's set (plus the space in the whole-text modes; nothing
// above code 255); characters already in the box are never retested, so a box
// the program filled in its own format ("($1,234.00)", "7 Yrs") stays
// editable. A refused change (a paste too) restores the text before it, with
// the caret where the change began. Growth past the maximum length (0 = no
// limit) is refused with a beep; a longer text the program wrote is never cut.
// In the whole-text modes the case rule and the removal of leading codes 0 to
// 32 apply to the whole text; a blank text is left as it is.
#include "common/text/text_prims.h"

#include <QString>

enum TEdMode : int {
    edInt,         // 0: whole number, blank for zero
    edIntComma,    // 1: whole number with "," groups, blank for zero
    edIntNb,       // 2: whole number, zero shown
    edIntCommaNb,  // 3: whole number with "," groups, zero shown
    edWord,        // 4
    edDigit,       // 5
    edYears,       // 6: "7 Yrs"
    edDTC0Nb,      // 7..10: 0 to 3 decimals, zero shown
    edDTC1Nb,
    edDTC2Nb,
    edDTC3Nb,
    edDTC0,  // 11..15: 0 to 4 decimals, blank for zero
    edDTC1,
    edDTC2,
    edDTC3,
    edDTC4,
    edDTC4Nb,    // 16
    edcfDTM2Nb,  // 17: money by the dollar-rounding flag, zero shown
    edcfDTM2,    // 18: the same, blank for zero
    edDTM2Nb,    // 19: money with cents, zero shown
    edDTM2,      // 20
    edDTM0,      // 21: whole dollars, blank for zero
    edDTM0Nb,    // 22
    edDTM5Nb,    // 23: money with 2 to 5 decimals, zero shown
    edDTM5,      // 24
    edDTPct0,    // 25..28: percent with 0 to 3 decimals, blank for zero
    edDTPct1,
    edDTPct2,
    edDTPct3,
    edDTPct0Nb,  // 29..32: the same, zero shown
    edDTPct1Nb,
    edDTPct2Nb,
    edDTPct3Nb,
    edStr,           // 33: printable characters, unchanged
    edCapFirstWord,  // 34
    edCapAllWords,   // 35
    edCapAllChrs,    // 36
    edWinPath,       // 37
    edWebPath,       // 38
    edDbName,        // 39
    edIPOrHost,      // 40
    edZip,           // 41
    edSql,           // 42: no "'" (values reach the database as bound parameters anyway)
    edCategory,      // 43
    edCatTagDesc,    // 44
    edPages,         // 45
    edDate,          // 46: "mmm d, yyyy"
    edDigDate,       // 47: "mm/dd/yyyy"
    edTime,          // 48: "h:nn AMPM"
    edCustFld,       // 49
    edCustTxtVar,    // 50
    edCustNumVar,    // 51
    edComboBox,      // 52: not typed into
    edNoEdit,        // 53: not typed into
};

inline constexpr int edModeCount = 54;

// The member's name ("edDTM5"); "edMode<code>" for a value outside 0..53.
QString edModeName(TEdMode mode);
// A code 0..53 as its mode; any other code gives edStr.
TEdMode edModeFromCode(int code);

// ---------------------------------------------------------------------------
// Groups
bool edIntModes(TEdMode mode);    // 0..6
bool edDTCModes(TEdMode mode);    // 7..16
bool edMoneyModes(TEdMode mode);  // 17..24
bool edPctModes(TEdMode mode);    // 25..32
bool edTextModes(TEdMode mode);   // 33..45
bool edDateModes(TEdMode mode);   // 46, 47
bool edTimeModes(TEdMode mode);   // 48
// The four number groups (0..32).
bool edNumberModes(TEdMode mode);

// The characters the mode accepts while typing; every code for a mode
// without a character test (46, 48), none for 52 and 53.
CharSet edAcceptedChars(TEdMode mode);

// ---------------------------------------------------------------------------
// Formatting

// The failure text of a typed date that forms no date of the calendar.
inline const QString edBadDateText = QStringLiteral("???");

// The text as a box or cell of the mode shows it. Numbers are read with
// stFmtStrToDbl (whole-number modes with stStrToInt), so an unreadable number
// gives the mode's zero form; a date that forms no date gives "???". The
// money modes 17 and 18 follow stRoundDollars at the moment of the call.
QString edFormatStrByEdMode(const QString& st, TEdMode mode);
// A number in the format of a number mode (the whole-number modes cut it
// toward zero first); an empty text for every other mode.
QString edFormatDblByEdMode(TEdMode mode, double dbl);
// A number of a percent or plain-number mode with the decimals it has, up to
// three, where the mode shows fewer ("4.95%" in a one-decimal percent mode,
// not "5.0%"); every other mode as edFormatDblByEdMode.
QString edFormatDblKeepingDecimals(TEdMode mode, double dbl);
// What a box of the mode keeps of its text's number: in a percent mode
// rounded to three decimals (what edFormatDblKeepingDecimals can show),
// otherwise as edReadNumberOfMode reads it.
double edReadNumberKeepingDecimals(const QString& text, TEdMode mode);
// The two numbers, each in its own mode, joined by two spaces.
QString edFormatTwoDbls(TEdMode mode1, double dbl1, TEdMode mode2, double dbl2);

// The value a box of the mode shows for its text: stStrToInt for the
// whole-number modes, stFmtStrToDbl otherwise.
double edReadNumberOfMode(const QString& text, TEdMode mode);
// True when the text of a number mode is no number ("1.2.3", "5-"): the exit
// routines leave such a text as typed and report False.
bool edNumberTextIsBad(const QString& text, TEdMode mode);
// The message for a typed text that can't be read in the mode ("\"5-\" can't
// be read as a number.", then that the value stays as it was).
QString edUnreadableTextMessage(const QString& typed, TEdMode mode);

// ---------------------------------------------------------------------------
// Typing filter

struct EdFilterResult {
    QString text;          // the text the box is to hold
    int caret = 0;         // the caret position, 0-based, nothing selected
    bool refused = false;  // the change was undone
    bool beep = false;     // the bell is to sound
    QString error;         // an internal-error text for a mode that is not typed into
    QChar refusedChar;     // the first character the mode refused (none for the length or the mode)
};

// One change of a box's text from before to after, the caret (0-based) after
// it. refusedChars are refused in addition to what the mode refuses (a text
// that becomes a "|" field, for instance).
EdFilterResult edFilterChange(const QString& before, const QString& after, int caret, TEdMode mode, int maxLength,
                              QStringView refusedChars = {});

// What a number box says of a change its filter refused for a character
// (typed: the text the change would have made, a paste or a drop as much as a
// key): a "-" in a box of whole numbers can't be negative, any other
// character leaves a text that can't be read as a number. Empty for the text,
// date and time modes and for a change refused by the box's length.
QString edRefusedTextMessage(const QString& typed, const EdFilterResult& r, TEdMode mode);
