#pragma once
// Entry points of the printed reports that the main window reaches.

// The "Print Reports" dialog of the main window's current property
// (reports/property/print_form.h); nothing without the window.
void ExecutePrintFm();
