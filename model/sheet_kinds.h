#pragma once
// The small enumerations of the spreadsheet that the main window's state
// record also stores.

#include <cstdint>

// How the grid is laid out: the print members lay out and load exactly like
// their view counterparts.
enum class TInitSpreadGridHow : uint8_t {
    InitForViewAnnual = 0,
    InitForViewMonthly = 1,
    InitForPrintAnnual = 2,
    InitForPrintMonthly = 3,
};

// What a load is for. Only GridLoadPrint changes the rows (no block
// separators, no section end).
enum class TGridLoad : uint8_t { GridLoadView, GridLoadPrint, GridLoadExport };

enum class TSheetPeriod : uint8_t { Year, Month };
