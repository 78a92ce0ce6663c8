#pragma once
// Test environment shared by every test program: US English number and date
// texts, a temporary HOME (so nothing writes outside it), and before each
// test the program's reset list run and the recording message service
// reinstalled and cleared.

#include <QString>

// The temporary HOME of this test run (created by the test main).
QString testHome();

// Runs the common set-up; called by both test mains before RUN_ALL_TESTS.
void initTestEnvironment(int argc, char** argv);

// A second start of the program inside one test: the reset list run as
// before each test, the recording message service put back in place (the
// texts recorded so far and the scripted answers kept).
void restartProgramState();
