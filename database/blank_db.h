#pragma once
// Database files made from nothing: the blank template that a new database is
// copied from. The build writes it with the qa-dbgen tool (database/tools/).

#include <QString>

#include <functional>

// Makes a new database file at pathFile: fill(tempPF) writes the contents of
// an empty temporary file beside it (through the main connection of dbObj),
// the file is checked (integrity, required tables) and closed, and it is
// renamed over pathFile. On any failure pathFile is left as it was, the temporary file is
// removed and the result is false. The main connection is closed afterwards.
bool dbWriteNewDatabaseFile(const QString& pathFile, const std::function<bool(const QString& tempPF)>& fill);

// The blank template: every table, column and index of the schema, and the
// Fixed row holding the program's data version ("12.30").
bool dbMakeBlankDatabase(const QString& pathFile);

// The blank template written over the destination: copied to a temporary
// file beside it, checked (integrity, required tables, data version) and
// renamed into place. A missing template shows its path-file and gives false;
// the destination is never half written. No connection is touched.
bool CopyBlankDbTo(const QString& destinationPF);
