#pragma once
// Command-line words: single words on the command line that switch a
// behaviour on ("Debugging", "ShowPaths", "Doctor", ...). main() hands the
// arguments in once; tests set the parameters they need and reset them.

#include <QString>
#include <QStringList>

// True when one of the parameters (the program's own path not included)
// equals the word as a whole, ASCII case ignored.
bool syParamExists(const QString& word);

// The parameters after the program path, as main() received them.
void sySetCommandLine(int argc, const char* const* argv);
// Sets the parameters directly (without the program path).
void sySetParams(const QStringList& params);
// The parameters currently set.
const QStringList& syParams();
// No parameters (the state before main() hands them in).
void syResetParams();
