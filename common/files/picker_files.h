#pragma once
// The state files of the number pickers (the print dialogs name them).
//
// - A check-group file holds one line per item, in item order: "Y" for a
//   checked item, anything else for an unchecked one (the program writes "N").
// - A radio-group file's first line is the chosen number in decimal; a missing
//   or empty file means 5, a line that is no number reads as 0.
// Files are read and written whole as string lists (common/string_list.h).

#include "common/text/string_list.h"

#include <QList>
#include <QString>

// The checked flags of count items from the file's lines: line j checks item j
// when it is exactly "Y"; lines past the count are ignored. When nothing is
// checked the first item is, so at least one number is always chosen.
QList<bool> cgCheckedFromLines(const StringList& lines, int count);
// One "Y" or "N" line per item.
StringList cgLinesFromChecked(const QList<bool>& checked);
// The 1-based numbers of the checked items as decimal texts, in item order.
StringList cgNumbersOfChecked(const QList<bool>& checked);
// The checked flags stored at pf (every item's flag from cgCheckedFromLines;
// a missing file checks the first item only).
QList<bool> cgLoadCheckedFile(const QString& pf, int count);
bool cgSaveCheckedFile(const QString& pf, const QList<bool>& checked);

// The number to select, read from the file's lines: 5 without lines, else the
// first line as a whole number.
int rgNumberFromLines(const StringList& lines);
int rgLoadNumberFile(const QString& pf);
bool rgSaveNumberFile(const QString& pf, int number);
