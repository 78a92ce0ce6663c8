#pragma once
// Layout arithmetic of the program's message dialog (DialogMac), kept apart
// from the widgets so that it can be checked without a display: the dialog
// measures its texts and hands the widths and heights in; this file works out
// where the icon, the message and the buttons go and how large the window is.

#include <QString>
#include <QStringList>
#include <QVector>

// A text of the user's quoted in a message: its ";" show as typed, not as
// line breaks (they stand as dmQuotedSemicolon until the message is shown).
inline constexpr QChar dmQuotedSemicolon{0xE03B};
QString dmQuoted(const QString& text);
// The message with its quoted ";" as typed (for a reader that does not split it).
QString dmUnquoted(const QString& msg);

// The message split into the lines that are measured: every ";;" counts as an
// empty line measured as "abc", other empty runs are dropped (so a trailing ";"
// adds no line).
QStringList dmMeasureLines(const QString& msg);

// The message as it goes into the label: every ";" a carriage return, then the
// first "&" doubled when the text holds "&" but not "&&".
QString dmLabelText(const QString& msg);

// The label text as it shows on screen: carriage returns as line breaks, "&&"
// as "&", a lone "&" (an accelerator mark) dropped. 'A & B' and 'A && B' both
// show 'A & B'.
QString dmDisplayText(const QString& labelText);

// The most buttons the dialog has.
inline constexpr int dmMaxButtons = 7;

struct DialogMacMetrics {
    double widestLine = 0;          // widest measured line, each with one "W" appended
    int lineCount = 0;              // number of measured lines
    double lineHeight = 0;          // height of one line of text in the label's font
    double aHeight = 0;             // height of the text "A" in the dialog's font
    QVector<double> captionWidths;  // width of each button caption in the buttons' font
};

struct DialogMacLayout {
    // Message label.
    int labelLeft = 62;
    int labelTop = 21;
    double labelWidth = 0;   // W
    double labelHeight = 0;  // T
    // Icon.
    int iconLeft = 15;
    int iconTop = 15;
    int iconSize = 32;
    // Buttons: one column, shared left edge.
    int buttonLeft = 59;
    double buttonWidth = 80;  // B
    int buttonHeight = 27;
    int buttonGap = 6;
    QVector<double> buttonTops;  // one per shown button, first button first
    // Window (client area).
    int width = 0;
    int height = 0;
    // More captions were given than the dialog has buttons.
    bool tooManyButtons = false;
};

// Works out the layout from the measured texts. At most dmMaxButtons buttons
// show, and the height is worked out from the buttons that show.
DialogMacLayout dmComputeLayout(const DialogMacMetrics& m);

// "DialogMac, ButtonCount of 8 has exceeded 7" (without the "Error: " that the
// plain message routine puts in front).
QString dmTooManyButtonsText(int count);
