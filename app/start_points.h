#pragma once
// The start of the program as far as the main window needs it today: open a
// database and let the window work. The full start sequence (program files,
// database choice, cloud check, start-up checks, users, samples) replaces
// these two routines.

class TcfTabFm;

// Opens the main connection on DataRec.DatabasePF when it is set, else on
// the first database of the databases folder, else on a new "DB1" made from
// the blank template (or built when the template is missing). DataRec's
// database name and path-file follow. False (after the message) on failure.
bool OpenStartDatabase();

// What ShowTimer runs once: the temporary folders made and emptied, the database opened, the start-up checks marked
// passed, calculations allowed, "Assume" shown as "Assumptions", the
// read-only mode applied and the window shown. A database that cannot be
// opened halts the program.
void RunStartSequence(TcfTabFm& fm);
