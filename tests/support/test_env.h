#pragma once
// Test environment shared by every test program: US English number and date
// texts, a temporary HOME (so nothing writes outside it), the recording
// message service reinstalled and cleared before each test.

#include <QString>

// The temporary HOME of this test run (created by the test main).
QString testHome();

// Runs the common set-up; called by both test mains before RUN_ALL_TESTS.
void initTestEnvironment(int argc, char** argv);
