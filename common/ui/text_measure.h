#pragma once
// Text widths in a font, and string lists into list boxes: the widget side of
// the text primitives and string-list routines, which measure through a width
// function (common/text_prims.h) that this file binds to a font.

#include "common/text/string_list.h"
#include "common/text/text_prims.h"

#include <QFont>
#include <QString>

class QListWidget;

// The width function of a font (QFontMetricsF::horizontalAdvance).
TextWidthFn fontWidthFn(const QFont& font);

// The width of the text drawn in the font.
double stTextWidth(const QString& text, const QFont& font);
// The text cut and ended with "..." until it fits the width in the font.
QString stEllipsisToWidth(const QFont& font, const QString& text, double width);

// The largest width, in the font, of a line followed by one "W" (0 for an empty list).
double slMaxTextWidth(const StringList& list, const QFont& font);

// Clears the list box and fills it with the name part of each line (the text
// before "=", the whole line when it has none); then the first item is selected.
void slToListBoxNames(const StringList& list, QListWidget* listBox);
// Sorts the list (case of a to z ignored), then as slToListBoxNames.
void slToListBoxNamesSorted(StringList& list, QListWidget* listBox);
