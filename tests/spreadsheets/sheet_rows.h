#pragma once
// A sheet row built in one call, for the tests that write sheets out.

#include "spreadsheets/sheet.h"

#include <QString>
#include <QStringList>

// A row of a number, a help topic, a label and its cells.
inline SheetRow sheetRow(int number, int help, const QString& label, const QStringList& cells) {
    SheetRow r;
    r.number = number;
    r.help = help;
    r.label = label;
    r.cells = cells;
    return r;
}
