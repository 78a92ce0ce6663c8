#pragma once
// The sample properties that come with the program, added to a database that
// holds no property yet.

#include <QString>

class SqliteDb;
class TAllObj;

// Adds every property of the sample file, with its loans and pictures, to the
// main database when its prTbl1 is empty. The file is read on the second
// connection, marked read-only; a file of a newer data version is refused.
// All properties or none, in one transaction, with the dollar-rounding option
// and the selected analysis type put back afterwards. With "ShowImportPF" on
// the command line the path-file is shown first; a missing file shows
// "cfImport, Sample Props File "<pf>" does not exist". True when the samples
// were added.
bool ImportSampleFile(TAllObj& ao, const QString& samplePF);

// Appends every property of source (read in key order, with its loans and
// pictures, person and keyword cleared) to target in one transaction, each
// with the stored results of its own projection. All or none. Each property
// gets both loan rows, 1 and 2, as the reader gives its loans: a loan row the
// source lacks is read as "No Loan" and written so.
bool dbCopyAllProperties(TAllObj& ao, SqliteDb& source, SqliteDb& target);
