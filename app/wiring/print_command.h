#pragma once
// The main window's print command for the current property: the "Print
// Reports" dialog, then a fresh calculation of the property (the dialog's run
// calculates with the 480-month printing horizon).

class TcfTabFm;

void RunPropertyPrintCommand(TcfTabFm& fm);
// The dialog for the window's bundle, with the window as its host.
void ExecutePrintFmForWindow(TcfTabFm& fm);
