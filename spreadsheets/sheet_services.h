#pragma once
// The spreadsheet layer's seam upward: the TestGrid switch of the main
// window's state record. app/ installs the real answer; the default reads the
// command line ("TestGrid", any case). resetSheetServices() for fixtures.

#include <functional>

struct SheetServices {
    // True when every optional row and block is to be written.
    std::function<bool()> testGrid;
};

SheetServices& sheetServices();
void resetSheetServices();
// The switch: the installed answer, or the command-line word.
bool sheetTestGrid();
