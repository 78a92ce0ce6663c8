#pragma once
// The sample properties that come with the program, added to a database that
// holds no property yet.

#include <QString>

class SqliteDb;
class TAllObj;
class TProperty;

// Adds every property of the sample file, with its loans and pictures, to the
// main database when its prTbl1 is empty, through the data-file import
// (ImportSampleDataFile, database/data_files.h): the file is read through a
// checked copy, a file of a newer data version is refused, all properties or
// none, with the dollar-rounding option and the selected analysis type put
// back afterwards. An empty database asks nothing. With "ShowImportPF" on the
// command line the path-file is shown first; a missing file shows "cfImport,
// Sample Props File "<pf>" does not exist". True when the samples were added.
bool ImportSampleFile(TAllObj& ao, const QString& samplePF);

// Both loans of the property as the reader gave them, each into its own row
// of the new property (numbered 1 and 2). A file that lacks a loan row is
// taken as the reader takes it (the loan is "No Loan" with every value 0):
// the new database still gets both rows, and no row the reader never reads.
bool AddBothLoansToDB(const TProperty& prop, SqliteDb& target, qint64 newPr1ID);

// Appends every property of source (read in key order, with its loans and
// pictures, person and keyword cleared) to target in one transaction, each
// with the stored results of its own projection. All or none. Each property
// gets both loan rows, 1 and 2, as the reader gives its loans: a loan row the
// source lacks is read as "No Loan" and written so.
bool dbCopyAllProperties(TAllObj& ao, SqliteDb& source, SqliteDb& target);
