#pragma once
// One-page text printouts: a title, the lines of a string list and a memo
// text, shown in the preview. Long lists and memo texts continue on further
// pages (the memo text is wrapped into lines in the printed font).

#include "common/text/string_list.h"

#include <QString>

// Prints Title (when not blank), every line of SL (when given) and the memo
// text, in FontFamily ("Arial" when blank) at FontSize, then shows the report.
void PrintSLWithFont(const QString& fontFamily, int fontSize, const QString& title, const StringList* SL,
                     const QString& memo);

// Points the PrintSL seam of common/services.h at PrintSLWithFont with
// "Arial" 12 (app/ calls it at start-up).
void installPrintSL();
