#pragma once
// Puts the program's own editors behind the data-entry seams: the mortgage
// editors the Financing page opens and the amortization-table printing flags
// of the state record.

void installEntryEditors();
