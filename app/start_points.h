#pragma once
// What the main window's start timer runs: the program's start sequence
// (app/start_sequence.h).

class TcfTabFm;

// InitTabFmOnStartup on the window.
void RunStartSequence(TcfTabFm& fm);
