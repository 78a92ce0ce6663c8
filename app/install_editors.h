#pragma once
// Puts the program's own editors behind the data-entry seams: the mortgage
// editors the Financing page opens, the amortization-table printing flags of
// the state record, the property set-up dialogs of the window targets with
// the person and keyword pickers they open, and the change handlers' calls
// to the Spreadsheets page.

void installEntryEditors();
